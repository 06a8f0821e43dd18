// The bank reconciliation screens' shared boxes, buttons and batch view.
#include "ledger/ui/bank_screen_parts.h"

#include <algorithm>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_context.h"
#include "ledger/bank_reconciliation.h"
#include "ledger/ui/gl100_print.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

using namespace framework::ui;

ctextbox* amountBox(QWidget* parent, const char* name, bool readOnly) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Numeric, 13, 2);
    box->setReadOnly(readOnly);
    // A figure that is only shown is left out of the tab order and cannot be clicked into.
    if (readOnly) box->setFocusPolicy(Qt::NoFocus);
    return box;
}

FigureBoxes figureBoxes(QWidget* parent, bool bankBalanceTyped) {
    FigureBoxes b;
    // The flag is turned round on its way in: a balance the user types must not be read-only.
    b.txtBankBalance = amountBox(parent, "txtBankBalance", !bankBalanceTyped);
    // Replaces the width of 13 that amountBox() has just set, so it must come after it. Eleven
    // matches the mask below: eight digits, the point and two decimals.
    b.txtBankBalance->setValueType(Type::Numeric, 11, 2);
    b.txtBankBalance->setInputMaskText("99999999.99");
    b.txtBookBalance = amountBox(parent, "txtBookBalance", true);
    b.txtOutstandingChecks = amountBox(parent, "txtOutstandingChecks", true);
    b.txtDepositsInTransit = amountBox(parent, "txtDepositsInTransit", true);
    b.txtAddedDeducted = amountBox(parent, "txtAddedDeducted", true);
    b.txtDifference = amountBox(parent, "txtDifference", true);
    return b;
}

// txtBankBalance is left untouched, since on some uses the user types it; the caller looks after
// that box. The other boxes must exist, as figureBoxes() makes them.
void showFigures(const FigureBoxes& boxes, const ReconciliationFigures& f) {
    boxes.txtBookBalance->setValue(Value::numeric(f.bookBalance));
    boxes.txtOutstandingChecks->setValue(Value::numeric(f.outstandingCheques));
    boxes.txtDepositsInTransit->setValue(Value::numeric(f.deposits));
    boxes.txtAddedDeducted->setValue(Value::numeric(f.addedDeducted));
    boxes.txtDifference->setValue(Value::numeric(f.difference));
}

ccommandbutton* screenButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The values are told apart by position alone, so the order must stay the same as in
// reconcileChoiceOf(). The balance travels as text with two decimals: 1234.5 goes as "1234.50".
QVariant reconcileValues(const ReconciliationChoice& c, const Decimal& balance) {
    return QVariantList{c.period,
                        QVariant::fromValue(c.asOf),
                        c.previousYear ? 1 : 0,
                        c.futureYear ? 1 : 0,
                        QString::fromStdString(c.bank),
                        QString::fromStdString(balance.rounded(2).toString(2))};
}

// Reads what reconcileValues() packs. A null pointer, another type or a shorter list is accepted:
// whatever is missing keeps the default of ReconciliationChoice, so a form can be opened without
// values.
ReconciliationChoice reconcileChoiceOf(const QVariant* values, Decimal* bankBalance) {
    ReconciliationChoice c;
    // Set before the early return, so the caller's balance is defined on every path.
    if (bankBalance) *bankBalance = Decimal();
    if (!values || values->typeId() != QMetaType::QVariantList) return c;
    const QVariantList v = values->toList();
    // Out-of-range periods are pulled to the nearest end: 0, which toInt() also gives for
    // unreadable text, becomes 1, and 15 becomes 12.
    if (v.size() > 0) c.period = std::clamp(v[0].toInt(), 1, 12);
    if (v.size() > 1 && v[1].canConvert<Date>()) c.asOf = v[1].value<Date>();
    if (v.size() > 2) c.previousYear = v[2].toInt() != 0;
    if (v.size() > 3) c.futureYear = v[3].toInt() != 0;
    if (v.size() > 4) c.bank = std::string(utf8::trim(v[4].toString().toStdString()));
    if (v.size() > 5 && bankBalance) {
        const std::string text(utf8::trim(v[5].toString().toStdString()));
        try {
            if (!text.empty()) *bankBalance = Decimal::parse(text);
        } catch (const ValueError&) {
            // An unreadable balance stays 0.00.
        }
    }
    return c;
}

bool previewBatchView(const FormContext& context, db::Session& session, const std::string& company,
                      const std::string& reference) {
    const auto text = [](const QString& t) { return std::string(utf8::trim(t.toStdString())); };
    const framework::AppGlobals& g = context.app->globals();
    // The layout prints the lines from the alias the journal listings use.
    const int lines = ledger::display_glbatch(session, company,
                                              {text(g.gcdealername), text(g.gcaddress)}, reference,
                                              "tmp_listing");
    // A reference without lines shows no preview. The two aliases may be open all the same, so
    // each is closed if it is, and false tells the caller that nothing was shown.
    if (lines == 0) {
        for (const char* alias : {"header1", "tmp_listing"})
            if (session.isOpen(alias)) session.close(alias);
        return false;
    }
    // The lines are handed over by alias name, so "tmp_listing" has to match the name given to
    // display_glbatch() above and must still be open here.
    previewListing(context, session, "gl100", "tmp_listing");
    return true;
}

}  // namespace torq::ledger::ui
