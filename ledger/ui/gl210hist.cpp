// The closed reconciliation's screen: its balances, its items and their
// preview.
#include "ledger/ui/gl210hist.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/reconcile_previews.h"
#include "ledger/ui/windowed_rows.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

// Cuts surrounding blanks, so that the company and the bank are looked up without the padding a
// fixed-width field may bring.
std::string s(const QString& t) {
    return std::string(utf8::trim(t.toStdString()));
}

// Accepts the program's own Date or a Qt date inside the variant. A Qt date that is not valid,
// such as 31 February, and a variant of another type both give an empty Date, so callers need no
// check of their own before using the result.
Date dateOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Date>()) return v.value<Date>();
    if (v.typeId() == QMetaType::QDate) {
        const QDate d = v.toDate();
        return d.isValid() ? Date::fromYmd(d.year(), d.month(), d.day()) : Date();
    }
    return Date();
}

// The same order as the values in placed(). The items here are closed and there is no tick to
// change, so the list has no tick field.
std::vector<F> itemFields() {
    return {F::date("gl602"),         F::character("gl603", 6),   F::character("gl604", 50),
            F::character("gl606", 8), F::numeric("gl605", 13, 2), F::character("gl601", 30)};
}

// A closed item as a list row, placed by its record number.
WindowedRowSource::Placed placed(const ReconcileItem& i) {
    // The record number serves twice, as the row's id and as the place the next window is read
    // from. The readers in closedItemRows() take the first number of that place as their starting
    // point.
    return {i.recno,
            {Value::date(i.date), Value::character(i.reference), Value::character(i.description),
             Value::character(i.cheque), Value::numeric(i.amount), Value::character(i.kind)},
            {i.recno}};
}

// The closed items, a window at a time in record order.
std::shared_ptr<WindowedRowSource> closedItemRows(db::Session& session, const ClosedItems& which) {
    // Makes the reader for one direction. The readers live on in the row source after this
    // function returns, so they hold their own copy of `which`; the session is held by reference
    // and has to outlive the list.
    const auto read = [&session, which](bool backwards) {
        return [&session, which, backwards](const std::vector<long long>* place, int n) {
            // With no place to continue from, the reading starts from record number 0.
            const long long from = place && !place->empty() ? place->front() : 0;
            std::vector<WindowedRowSource::Placed> rows;
            for (const ReconcileItem& i : backwards ? closedItemsBefore(session, which, from, n)
                                                    : closedItemsAfter(session, which, from, n))
                rows.push_back(placed(i));
            return rows;
        };
    };
    // The forward reader comes first and the backward one second. The count is asked of the
    // session each time, so it does not depend on the windows read so far.
    return std::make_shared<WindowedRowSource>(
        itemFields(), read(false), read(true),
        [&session, which] { return closedItemCount(session, which); });
}

// For values that are shown and not typed. Width and decimals matter only for a numeric box; the
// other types ignore them.
ctextbox* shownBox(QWidget* parent, const char* name, Type type, int width = 0, int decimals = 0) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    if (type == Type::Numeric)
        box->setValueType(type, width, decimals);
    else
        box->setValueType(type);
    box->setReadOnly(true);
    return box;
}

}  // namespace

frm_gl210hist::frm_gl210hist(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frm_gl210hist");
    setWindowTitle("Bank Reconciliation {History}");
    // An argument that is missing or of another type becomes an empty list, and the members below
    // then keep their initial values.
    const QVariantList values = argument && argument->typeId() == QMetaType::QVariantList
                                    ? argument->toList()
                                    : QVariantList{};
    // The order is that of reconcileValues(): period, as-of date, the two year flags, bank. Values
    // after the fifth are ignored, so the list the reconcile screen sends can carry its balance
    // along.
    if (values.size() >= 5) {
        lnperiod = values[0].toInt();
        ldasofdate = dateOf(values[1]);
        lnpreviousyear = values[2].toInt();
        lnfutureyear = values[3].toInt();
        lcbank = s(values[4].toString());
    }

    txtBank = shownBox(this, "txtBank", Type::Character);
    txtAsOfDate = shownBox(this, "txtAsOfDate", Type::Date);
    txtAsOfDate->setCentury(true);
    txtPeriod = shownBox(this, "txtPeriod", Type::Numeric, 2, 0);
    txtBankBalance = shownBox(this, "txtBankBalance", Type::Numeric, 13, 2);
    txtBookBalance = shownBox(this, "txtBookBalance", Type::Numeric, 13, 2);
    grdItems = new cgrid(this);
    grdItems->setObjectName("grdItems");
    grdItems->setAccessibleName("(HISTORY) BANK RECONCILIATION");
    grdItems->setMinimumSize(900, 300);
    cmdPreview = new ccommandbutton("Preview", this);
    cmdPreview->setObjectName("cmdPreview");
    cmdPreview->setToolTip("The items this reconciliation closed, on the statement's layout");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    // Keeps Enter from pressing one of these buttons merely because it has become the dialog's
    // automatic default.
    for (ccommandbutton* b : {cmdPreview, cmdExit}) b->setAutoDefault(false);

    auto* figures = new QGridLayout;
    const auto labelled = [&](int row, int column, const char* caption, QWidget* w) {
        auto* l = new clabel(caption, this);
        l->setBuddy(w);
        figures->addWidget(l, row, column);
        figures->addWidget(w, row, column + 1);
    };
    labelled(0, 0, "Bank", txtBank);
    labelled(1, 0, "Reconciliation AsOf:", txtAsOfDate);
    labelled(2, 0, "Period", txtPeriod);
    labelled(0, 2, "Balance per Bank Statement", txtBankBalance);
    labelled(1, 2, "Balance per General Ledger", txtBookBalance);
    figures->setColumnStretch(4, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(figures);
    auto* heading = new clabel("(HISTORY) BANK RECONCILIATION", this);
    heading->setBuddy(grdItems);
    l->addWidget(heading);
    l->addWidget(grdItems, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPreview);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreviewClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// The company, bank and date are put together in which_ first, because the closing, the list and
// the preview are all looked up by them. The base class must accept the form before any of that.
bool frm_gl210hist::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    db::Session& data = *session();
    data.setCentury(true);
    which_.company = s(application->globals().gcdealercode);
    which_.bank = lcbank;
    which_.asOf = ldasofdate;
    closing = findReconcileClosing(data, which_.company, lcbank, ldasofdate);
    txtBank->setValue(Value::character(lcbank));
    txtAsOfDate->setValue(Value::date(ldasofdate));
    // Period and balances come from the stored closing and not from the opening argument. Without
    // a closing those three boxes stay empty, the status line says why, and the screen still
    // opens.
    if (closing) {
        txtPeriod->setValue(Value::numeric(Decimal::fromInt(closing->period)));
        txtBankBalance->setValue(Value::numeric(closing->bankBalance));
        txtBookBalance->setValue(Value::numeric(closing->ledgerBalance));
    } else {
        setStatusHint("No reconciliation of this bank closed on this date is on file.");
    }
    const QList<cgridcolumn> columns = {
        readOnlyColumn("gl602", "Date", 10, Qt::AlignCenter),
        readOnlyColumn("gl603", "Ref. No.", 7),
        readOnlyColumn("gl604", "Description", 30),
        readOnlyColumn("gl606", "Check No.", 9),
        readOnlyColumn("gl605", "Amount ", 12, Qt::AlignRight | Qt::AlignVCenter),
        readOnlyColumn("gl601", "Type", 24)};
    grdItems->lcentury = true;
    // The list gets its own copy of which_ and reads its rows in windows, so a long reconciliation
    // is not read whole just to open the screen.
    grdItems->setRowSource(closedItemRows(data, which_), columns);
    // Without a closing there is nothing to print; cmdPreviewClick() makes the same check for
    // calls that do not come through the button.
    cmdPreview->setEnabled(closing.has_value());
    return true;
}

int frm_gl210hist::listed() const {
    return grdItems->model() ? grdItems->model()->rowCount() : 0;
}

void frm_gl210hist::cmdPreviewClick() {
    if (!closing) return;
    db::Session& data = *session();
    // Reads the items afresh and in one go. The grid holds only windows, so rows the user has not
    // scrolled to would be missing if they were taken from there.
    const std::vector<ReconcileItem> items = closedItems(data, which_);
    if (items.empty()) {
        note("This reconciliation closed no items: nothing to preview.");
        return;
    }
    // The items were closed by this reconciliation, so they are asked for as the reconciled ones.
    previewBankItems(context(), data, itemPreviewHeader(context(), lcbank, ldasofdate), items,
                     ItemPreview::Reconciled);
    // A copy, so that the four-digit year applies to this message alone and the session's settings
    // stay as they are.
    ValueSettings dates = data.valueSettings();
    dates.century = true;
    note(toQt(std::to_string(items.size()) + " items closed on " + dtoc(ldasofdate, dates) +
              " shown."));
}

// The name has to match the one the reconcile screen passes to DoForm() and the one its
// registration gives an opening for.
void registerGl210HistForm(FormRegistry& registry) {
    registry.add<frm_gl210hist>("misc/gl210hist");
}

}  // namespace torq::ledger::ui
