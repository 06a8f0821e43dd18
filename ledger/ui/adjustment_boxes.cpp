// The adjustment screens' shared boxes, lists and date steps.
#include "ledger/ui/adjustment_boxes.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <initializer_list>
#include <optional>

#include "framework/ui/ccontrls.h"
#include "ledger/adjustment_entry.h"
#include "ledger/gl_update_panel.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/ui/calc_dt.h"

namespace torq::ledger::ui {

using framework::ui::ccombobox;
using framework::ui::ctextbox;

// Takes the code from the item's data, as the shown text also carries the description. No
// selection gives an empty string.
std::string comboCode(const QComboBox* box) {
    return box->currentIndex() < 0 ? std::string() : box->currentData().toString().toStdString();
}

// A code that is not in the list gives index -1, which clears the selection, so comboCode() then
// returns an empty string.
void selectComboCode(QComboBox* box, const std::string& code) {
    box->setCurrentIndex(box->findData(toQt(utf8::trimmed(code))));
}

// The handlers run later, on each check, and ask for the user and read the balance at that moment.
// A balance loaded after this call is therefore the one compared, and the balance box must outlive
// the amount box's handler.
void checkAdjustmentBoxes(ctextbox* date, ctextbox* amount, const ctextbox* balance,
                          std::function<std::string()> user,
                          std::function<void(const LedgerMessage&)> show) {
    date->valid = [user, show](ctextbox& box) {
        // Message and verdict are separate: a date can be accepted and still bring up a message.
        const DateCheck check = adjustment_date_check(boxDate(&box), Date::today(), user());
        if (check.message) show(*check.message);
        return check.accepted;
    };
    amount->valid = [balance, show](ctextbox& box) {
        const auto refusal = adjustment_amount_refusal(boxDecimal(&box), boxDecimal(balance));
        if (refusal) show(*refusal);
        return !refusal;
    };
}

// Currencies are added at once, without clearing the box, so a second call would list them twice.
// G/L codes are read through the row reader when the list asks for them.
void fillAdjustmentLists(db::Session& session, const std::string& company, QComboBox* currency,
                         ccombobox* glCode) {
    for (const AccountChoice& c : adjustment_currencies(session, company))
        currency->addItem(toQt(c.account + "  " + c.description), toQt(c.account));
    // The shown text of a code is the code and its description.
    const auto row = [](const AccountChoice& c) {
        // An empty code gets an empty text rather than the two separating blanks. The second
        // column holds the bare code.
        return QStringList{
            toQt(c.account.empty() ? std::string() : c.account + "  " + c.description),
            toQt(c.account)};
    };
    // The reader keeps this pointer, so the session must outlive the list; the company is copied
    // into the lambdas.
    db::Session* data = &session;
    ccombobox::RowReader codes;
    codes.all = [data, company, row] {
        QList<QStringList> rows;
        for (const AccountChoice& c : adjustment_gl_codes(*data, company)) rows << row(c);
        return rows;
    };
    codes.one = [data, company, row](const QString& code) -> std::optional<QStringList> {
        const std::optional<AccountChoice> c =
            adjustment_gl_code(*data, company, code.toStdString());
        if (!c) return std::nullopt;
        return row(*c);
    };
    glCode->setRowReader(codes);
}

void pickEntryDate(const framework::ui::FormContext& context, const QString& title,
                   ctextbox* date) {
    const Date chosen = shell::ui::calc_dt::pick(context, title);
    // An empty choice leaves the box as it was; the focus returns to it either way.
    if (!chosen.isEmpty()) date->setValue(Value::date(chosen));
    date->setFocus();
}

// Only the direction counts, not the distance: from 0 to 1 moves a day forward, from 1 back to 0 a
// day back. The value is remembered even when the date is empty, so the next step is still
// compared with the right one.
void stepEntryDate(ctextbox* date, int value, int& previous) {
    const Date day = boxDate(date);
    if (!day.isEmpty()) date->setValue(Value::date(day.addDays(value < previous ? -1 : 1)));
    previous = value;
}

// Hands both dates to the journal before asking it, so its answer rests on what the boxes show
// now. On refusal only the box being left is emptied.
bool leaveJournalDate(GlUpdatePanel& journal, ctextbox* start, ctextbox* end, bool leavingStart) {
    journal.setStart(boxDate(start));
    journal.setEnd(boxDate(end));
    if (leavingStart ? journal.leaveStart() : journal.leaveEnd()) return true;
    (leavingStart ? start : end)->setValue(Value::date(Date()));
    return false;
}

namespace {

void restSpinner(const AdjustmentEntryBoxes& boxes) {
    {
        // Without the blocker, a return from 5 to 0 would be signalled like a user's step down and
        // could move the date just set. The remembered value goes to 0 as well, so that the next
        // click up counts as up.
        const QSignalBlocker quiet(boxes.dateSpinner);
        boxes.dateSpinner->setValue(0);
    }
    *boxes.spun = 0;
}

}  // namespace

void openAdjustmentEntry(const AdjustmentEntryBoxes& boxes, const AdjustedInvoice& invoice) {
    boxes.invoice->setText(toQt(invoice.document));
    boxes.type->setText(toQt(invoice.type));
    boxes.invoiceDate->setValue(Value::date(invoice.date));
    boxes.invoiceCurrency->setText(toQt(invoice.currency));
    boxes.date->setValue(Value::date(Date::today()));
    restSpinner(boxes);
    boxes.amount->setValue(Value::numeric(Decimal()));
    // If the invoice's currency is not in the list, none is selected.
    selectComboCode(boxes.currency, invoice.currency);
    boxes.remark->clear();
    boxes.glCode->setValue(QString());
    boxes.balance->setValue(Value::numeric(invoice.balance));
    enableAdjustmentEntry(boxes, true);
}

// Leaves the entry in its resting state: empty texts and dates, zero amounts, no currency, and the
// input boxes disabled until openAdjustmentEntry() enables them again.
void clearAdjustmentEntry(const AdjustmentEntryBoxes& boxes) {
    for (ctextbox* b : {boxes.invoice, boxes.type, boxes.invoiceCurrency, boxes.remark}) b->clear();
    for (ctextbox* b : {boxes.invoiceDate, boxes.date}) b->setValue(Value::date(Date()));
    for (ctextbox* b : {boxes.balance, boxes.amount}) b->setValue(Value::numeric(Decimal()));
    restSpinner(boxes);
    boxes.currency->setCurrentIndex(-1);
    boxes.glCode->setValue(QString());
    enableAdjustmentEntry(boxes, false);
}

void enableAdjustmentEntry(const AdjustmentEntryBoxes& boxes, bool enabled) {
    // The list type is spelled out because the pointers have different widget types and none could
    // be deduced. The boxes that describe the invoice are not switched here.
    for (QWidget* w :
         std::initializer_list<QWidget*>{boxes.date, boxes.dateSpinner, boxes.amount,
                                         boxes.currency, boxes.remark, boxes.glCode, boxes.save})
        w->setEnabled(enabled);
}

// Calls the checks that checkAdjustmentBoxes() installs, so a box the user never left is checked
// too. It stops at the first refusal, so a bad date hides a bad amount until it is corrected.
bool adjustmentEntryAccepted(const AdjustmentEntryBoxes& boxes) {
    for (ctextbox* box : {boxes.date, boxes.amount})
        if (!box->valid(*box)) {
            box->setFocus();
            return false;
        }
    return true;
}

// True means that both dates were accepted, not that the journal was updated. Period and year
// choice are taken from the entry panel, so the journal covers what the entry was made for.
bool runAdjustmentsJournal(GlUpdatePanel& journal, const GlUpdatePanel& entry, ctextbox* start,
                           ctextbox* end,
                           const std::function<void(const std::function<void()>&)>& aside) {
    for (ctextbox* box : {start, end})
        if (!box->validate()) {
            box->setFocus();
            return false;
        }
    journal.setStart(boxDate(start));
    journal.setEnd(boxDate(end));
    journal.setPeriod(entry.period());
    journal.setPreviousYear(entry.previousYear());
    journal.setFutureYear(entry.futureYear());
    aside([&] {
        journal.firstClick();
        // The second click follows only if the first one brought the journal to its panel;
        // otherwise the run ends there.
        if (journal.stage() == GlUpdatePanel::Stage::Panel) {
            journal.setUpdateJournal(true);
            journal.secondClick();
        }
    });
    return true;
}

}  // namespace torq::ledger::ui
