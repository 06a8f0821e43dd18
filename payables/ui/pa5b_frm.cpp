// The payment take-back screen: the caption of the mode, the list, the two
// boxes and the take-back.
#include "payables/ui/pa5b_frm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/pick_list_form.h"
#include "ledger/ui/reversal_rows.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;
namespace mb = framework::mb;
using F = db::FieldDecl;

namespace {

// Only trailing blanks are cut, so a value with leading blanks keeps them when it goes into the
// take-back request.
std::string trimmedText(const Value& v) {
    return std::string(utf8::trimRight(v.asString()));
}

// Modify leaves the switch by break and shares the final return, so a mode the switch does not
// list would also be captioned as Modify.
const char* captionOf(ReversalMode mode) {
    switch (mode) {
        case ReversalMode::Current:
            return "Delete Function {Current Payments}";
        case ReversalMode::History:
            return "Delete Function {History Payments}";
        case ReversalMode::Card:
            return "Delete Function {Credit Card Payments}";
        case ReversalMode::Modify:
            break;
    }
    return "Modify Payment Function {Current Payments}";
}

// The fields of oGrid in their order.
std::vector<F> gridFields() {
    std::vector<F> fields = ledger::ui::reversalHeadFields();
    // These four follow the shared head fields. Their order must match both the tail of the Field
    // enum and the values pushed in gridRows, because rows are read by position.
    for (F f : {F::character("c13", 5), F::numeric("recnum", 10, 0), F::numeric("c15", 10, 0),
                F::character("c16", 5)})
        fields.push_back(std::move(f));
    return fields;
}
// Positions in ListRow::values, not grid columns. The entries from kTick to kName stand for the
// ten values of reversalHeadValues and the last four for those gridRows appends, so kSupplier is
// 10. A change in the shared head moves every later index.
enum Field {
    kTick,
    kSync,
    kCheque,
    kDate,
    kCurrency,
    kAmount,
    kSigned,
    kCr,
    kDirty,
    kName,
    kSupplier,
    kCardLine,
    kPaymentLine,
    kPaymentTable
};

std::vector<ListRow> gridRows(const std::vector<ListedPayment>& payments) {
    std::vector<ListRow> rows;
    rows.reserve(payments.size());
    for (const ListedPayment& p : payments) {
        // A payment that names a payment table counts as a card line, and only then does its id go
        // into kCardLine. With id 57 and a table the field holds 57; with id 57 and no table it
        // holds 0.
        const bool card = !p.paymentTable.empty();
        ListRow r;
        // The window readers get this id back as the point from which to read on or back.
        r.id = p.id;
        r.values = ledger::ui::reversalHeadValues(p.syncId, p.cheque, p.date, p.currency, p.amount,
                                                  p.name);
        for (Value v :
             {Value::character(p.supplier), Value::numeric(Decimal::fromInt(card ? p.id : 0)),
              Value::numeric(Decimal::fromInt(p.paymentLine)), Value::character(p.paymentTable)})
            r.values.push_back(std::move(v));
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

frmPA_ReversePayment::frmPA_ReversePayment(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frmPA_ReversePayment");
    setWindowTitle("Payment Entry {Delete}");
    // Without a text argument the mode stays Modify and the plain title stands. The mode has to be
    // settled here, before the VOID box is laid out and before Init decides whether to list
    // anything.
    if (argument && argument->typeId() == QMetaType::QString) {
        mode = reversalModeOf(toStd(argument->toString()));
        setWindowTitle(captionOf(mode));
    }
    lblPayment = new clabel("PAYMENT ENTRY", this);
    lblPayment->setObjectName("lblPayment");
    lblFunction = new clabel("FUNCTION", this);
    lblFunction->setObjectName("lblFunction");
    Grid1 = new cgrid(this);
    Grid1->setObjectName("Grid1");
    Grid1->setAccessibleName("Payments");
    // Wide enough for its eight columns without a scroll bar.
    Grid1->setMinimumSize(780, 260);
    chkNONCHEQUENO = new ccheckbox("INCLUDE NON-CHEQUES {ie BANK TRANSFERS}", this);
    chkNONCHEQUENO->setObjectName("chkNONCHEQUENO");
    chkVOID = new ccheckbox("VOID", this);
    chkVOID->setObjectName("chkVOID");
    cmdDelete = new ccommandbutton("Delete", this);
    cmdDelete->setObjectName("cmdDelete");
    // In a dialog an auto-default button is pressed by Enter, so this keeps a stray Enter from
    // starting the take-back.
    cmdDelete->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    auto* labels = new QHBoxLayout;
    labels->addWidget(lblPayment);
    labels->addWidget(lblFunction);
    labels->addStretch();
    l->addLayout(labels);
    l->addWidget(Grid1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkNONCHEQUENO);
    boxes->addWidget(chkVOID);
    boxes->addStretch();
    boxes->addWidget(cmdDelete);
    l->addLayout(boxes);
    // Card payments have no void choice. cmdDeleteClick tests the mode again when it fills the
    // request, so the hidden box cannot count there either.
    if (mode == ReversalMode::Card) {
        chkVOID->setVisible(false);
        chkVOID->setEnabled(false);
    }
    // The signal is clicked, not toggled, so only the user's own click reads the list again;
    // setting the box from code does not.
    connect(chkNONCHEQUENO, &QCheckBox::clicked, this, [this] {
        if (mode != ReversalMode::Modify) refreshlist();
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
}

bool frmPA_ReversePayment::Init() {
    // Without an application or a session the form refuses to start, since the company code and
    // the list depend on them.
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    // Must come before refreshlist, which copies the company into the list request.
    company_ = std::string(utf8::trim(toStd(application->globals().gcdealercode)));
    if (mode != ReversalMode::Modify) refreshlist();
    return true;
}

void frmPA_ReversePayment::refreshlist() {
    // The grid lets go of the old source before payments_ does. The ticks are asked of the source,
    // so each refresh starts with none.
    Grid1->setRowSource(nullptr, {});
    payments_.reset();
    db::Session* data = session();
    // Both readers capture this request by value. Windows read later therefore keep the company,
    // mode, box state and day of this moment, and a changed box takes effect only through another
    // refresh.
    ReversalListRequest request;
    request.company = company_;
    request.mode = mode;
    request.nonCheques = chkNONCHEQUENO->isChecked();
    request.today = today;
    // The readers hold the session as a plain pointer, so it must outlive this source. The last
    // argument gives no total, which spares counting the whole list.
    payments_ = std::make_shared<TickedWindowSource>(
        gridFields(), TickedWindowSource::Read([data, request](long long id, int n) {
            return gridRows(reversal_list_after(*data, request, id, n));
        }),
        TickedWindowSource::Read([data, request](long long id, int n) {
            return gridRows(reversal_list_before(*data, request, id, n));
        }),
        [] { return std::optional<long long>(); });
    // Asking for one row from the start tells whether the list is empty without reading the rest.
    const bool empty = payments_->after(nullptr, 1).empty();
    const QList<cgridcolumn> columns =
        ledger::ui::reversalColumns({{"c13", "Code", 6}, {"c12", "Supplier", 30}});
    Grid1->lcentury = true;
    Grid1->setRowSource(payments_, columns);
    // With no payments there is nothing to tick, so the grid is locked.
    Grid1->setreadonly(empty);
    Grid1->setFocus();
    cmdDelete->setEnabled(true);
}

// Row 1 is model row 0. A row of 0 or one past the rows held gives an invalid index and is
// ignored. The tick goes in through the model's check state in column 0.
void frmPA_ReversePayment::tick(int row, bool on) {
    const QModelIndex cell = Grid1->model()->index(row - 1, 0);
    if (!cell.isValid()) return;
    Grid1->model()->setData(cell, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

int frmPA_ReversePayment::listed() const {
    return Grid1->model() ? Grid1->model()->rowCount() : 0;
}

void frmPA_ReversePayment::cmdDeleteClick() {
    // The second button is the default, so Enter alone does not confirm.
    if (messages().messageBox("ARE YOU SURE YOU WANT TO UPDATE?",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    Grid1->writebuffer();
    TakeBackRequest request;
    request.company = company_;
    request.user = std::string(utf8::trim(toStd(app()->globals().gcid)));
    request.mode = mode;
    request.voidCheques = mode != ReversalMode::Card && chkVOID->isChecked();
    // The ticked payments in the list's order.
    std::vector<ListRow> ticked = payments_ ? payments_->ticked() : std::vector<ListRow>();
    // ticked() hands the rows over in the opposite order, and the request is filled in the order
    // left here.
    std::reverse(ticked.begin(), ticked.end());
    for (const ListRow& r : ticked) {
        PaymentToTakeBack p;
        p.supplier = trimmedText(r.values[kSupplier]);
        p.syncId = r.values[kSync].asDecimal().scaled(0);
        p.cheque = trimmedText(r.values[kCheque]);
        p.date = r.values[kDate].asDate();
        p.amount = r.values[kAmount].asDecimal();
        // Carries the line id for a card payment and 0 for the others, as gridRows set it.
        p.cardLine = r.values[kCardLine].asDecimal().scaled(0);
        request.payments.push_back(std::move(p));
    }
    // In Modify mode, or with nothing ticked, no take-back is run and no summary noted: the form
    // simply closes after the question.
    if (mode != ReversalMode::Modify && !request.payments.empty()) {
        TakeBackResult result;
        try {
            // On an exception the message is shown and the list read afresh, so the screen stays
            // open with what is on file now and the user has to tick again.
            result = take_back_payments(*session(), request);
        } catch (const std::exception& e) {
            messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
            refreshlist();
            return;
        }
        // Refusals do not stop the close: each is shown in turn, then the summary is noted and the
        // form released.
        for (const ledger::LedgerMessage& m : result.refusals)
            messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
        // Said again as the screen closes, and kept as the payment entry
        // comes back.
        note(toQt(takeBackSummary(result)));
        release();
        return;
    }
    release();
}

void registerReversePaymentForm(FormRegistry& registry) {
    // The mode texts registered below are what the constructor hands to reversalModeOf, so the two
    // must agree.
    registry.add<frmPA_ReversePayment>("misc/pa5b_frm");
    // As payment entry's reversal buttons open it, each with its mode.
    for (const char* mode : {"CURRENT", "HISTORY", "CREDIT CARD", "MODIFY"})
        registry.opening("misc/pa5b_frm", QString("misc/pa5_frm: ") + mode, QVariant(QString(mode)));
}

}  // namespace torq::payables::ui
