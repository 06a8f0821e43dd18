// The receipt reversal screen: the listing, the NSF box and the update.
#include "receivables/ui/ar5a_frm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/pick_list_form.h"
#include "ledger/integration_record.h"
#include "ledger/ui/reversal_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "receivables/receipt_reversal.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::receivables::ui {

using namespace framework::ui;
namespace mb = framework::mb;
using F = db::FieldDecl;

namespace {

// Shows the waiting receipts with a tick each and reverses the ticked ones in one request. The
// record type taken by the constructor and the company set in Init decide what refreshlist reads,
// so both must be in place before it runs. The list source also holds the ticks, and
// cmdDeleteClick turns them into a ReversalRequest for reverse_receipts. The form closes after a
// successful reversal or when nothing is ticked, and stays open after a refusal or an error.
// Company option 104 keeps users who are not supervisors from reversing.
constexpr int kDeletionOption = 104;

using utf8::trimmed;

}  // namespace

frmAR_DeleteInvoice::frmAR_DeleteInvoice(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frmAR_DeleteInvoice");
    setWindowTitle("Reciept Entry {Delete}");
    // An argument that is absent or not a QString leaves lcrecordtype empty. Otherwise its first
    // character is kept, so "*" stays "*" and an empty string stays empty.
    if (argument && argument->typeId() == QMetaType::QString)
        lcrecordtype = toStd(argument->toString()).substr(0, 1);
    Grid1 = new cgrid(this);
    Grid1->setObjectName("Grid1");
    Grid1->setMinimumSize(760, 260);
    chkNSF = new ccheckbox("Cancel Receipt as NSF (Non-Sufficient Funds)", this);
    chkNSF->setObjectName("chkNSF");
    txtNSFdate = new ctextbox(this);
    txtNSFdate->setObjectName("txtNSFdate");
    txtNSFdate->setAccessibleName("NSF date");
    txtNSFdate->setValueType(Type::Date);
    txtNSFdate->setCentury(true);
    cmdDelete = new ccommandbutton("Reverse & Cancel Receipt", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    // In a Qt dialog an auto-default button can be pressed by Enter from another field. With this
    // off, Enter in the date box does not start a reversal.
    for (ccommandbutton* b : {cmdDelete, cmdExit}) b->setAutoDefault(false);
    // The list above its own row of the NSF box and its date, so that the
    // form is no wider than the list.
    auto* l = new QVBoxLayout(this);
    l->addWidget(Grid1);
    auto* nsf = new QHBoxLayout;
    nsf->addWidget(chkNSF);
    nsf->addWidget(txtNSFdate);
    nsf->addStretch();
    l->addLayout(nsf);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    // The signal comes only when the tick changes, so the state at opening has to be set
    // separately in Init.
    connect(chkNSF, &QCheckBox::toggled, this, [this](bool on) { txtNSFdate->setEnabled(on); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// Returns false before touching any data when there is no application or session. company_ must be
// filled before refreshlist, which copies it into the list's readers.
bool frmAR_DeleteInvoice::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    company_ = trimmed(toStd(application->globals().gcdealercode));
    txtNSFdate->setValue(Value::date(Date::today()));
    // chkNSF starts unticked and has sent no toggled signal yet, so the date is disabled by hand
    // to match it.
    txtNSFdate->setEnabled(false);
    refreshlist();
    return true;
}

// The grid lets go of the source before the form drops its own reference. Until refreshlist makes
// a new source, cmdDeleteClick finds a null pointer and treats it as no ticks.
void frmAR_DeleteInvoice::clearform() {
    Grid1->setRowSource(nullptr, {});
    receipts_.reset();
}

namespace {

// The two fields added here must stay in step with the two values receiptRows adds. cmdDeleteClick
// reads the row by position, so a field put in earlier would shift what it sends.
std::vector<F> receiptFields() {
    std::vector<F> fields = ledger::ui::reversalHeadFields();
    fields.push_back(F::character("c13", 17));
    fields.push_back(F::character("c14", 1));
    return fields;
}

// Turns receipts into list rows, in the order they were read. Each row takes the receipt's recno
// as its id, and its values must follow the order of receiptFields.
std::vector<ListRow> receiptRows(const std::vector<WaitingReceipt>& receipts) {
    std::vector<ListRow> rows;
    rows.reserve(receipts.size());
    for (const WaitingReceipt& w : receipts) {
        ListRow r;
        r.id = w.recno;
        r.values = ledger::ui::reversalHeadValues(w.syncId, w.payment, w.date, trimmed(w.currency),
                                                  w.amount, w.name);
        r.values.push_back(Value::character(w.account));
        r.values.push_back(Value::character(w.flag));
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

// Builds a new source each time, so ticks set on the previous list are gone after a refresh.
void frmAR_DeleteInvoice::refreshlist() {
    clearform();
    db::Session* data = session();
    // The readers get their own copies of these strings. A later change of lcrecordtype therefore
    // has no effect on the list until refreshlist runs again.
    const std::string company = company_, type = lcrecordtype;
    receipts_ = std::make_shared<TickedWindowSource>(
        receiptFields(), TickedWindowSource::Read([data, company, type](long long id, int n) {
            return receiptRows(waiting_receipts_after(*data, company, type, id, n));
        }),
        TickedWindowSource::Read([data, company, type](long long id, int n) {
            return receiptRows(waiting_receipts_before(*data, company, type, id, n));
        }),
        [] { return std::optional<long long>(); });
    // One row is asked for from the start of the list, just to learn whether there is any. An
    // empty list makes the grid read-only.
    const bool empty = receipts_->after(nullptr, 1).empty();
    const QList<cgridcolumn> columns = ledger::ui::reversalColumns({{"c12", "Customer", 30}});
    Grid1->lcentury = true;
    Grid1->setRowSource(receipts_, columns);
    Grid1->setreadonly(empty);
}

// The model counts from 0, so row 1 becomes model row 0. Row 0 or a row past the end gives an
// invalid index and is ignored.
void frmAR_DeleteInvoice::tick(int row, bool on) {
    const QModelIndex cell = Grid1->model()->index(row - 1, 0);
    if (!cell.isValid()) return;
    Grid1->model()->setData(cell, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void frmAR_DeleteInvoice::showMessage(const ledger::LedgerMessage& m) {
    if (m.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(context(), toQt(m.text), m.icon, toQt(m.title));
        return;
    }
    messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
}

// Checks the right to delete, asks, builds the request from the screen and hands it over. Each
// refusal, error or "No" returns before release, so the user keeps the list and can try again.
void frmAR_DeleteInvoice::cmdDeleteClick() {
    const framework::AppGlobals& g = app()->globals();
    if (!framework::isSupervisor(g.gcid) && g.companyHas(kDeletionOption)) {
        showMessage(receiptDeletionDisabledMessage());
        return;
    }
    // The second button is the default, so pressing Enter at once does not confirm the reversal.
    if (messages().messageBox("ARE YOU SURE YOU WANT TO UPDATE?",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    // Must come before ticked() is read below, so that a tick still held in the grid's buffer is
    // counted.
    Grid1->writebuffer();
    ReversalRequest request;
    request.ledger.company = company_;
    request.ledger.userId = trimmed(toStd(g.gcid));
    request.ledger.dealerType = trimmed(toStd(g.gcdealertype));
    request.ledger.vehicleInventory = toStd(g.gcvehicleinventory);
    // Without an integration record the request keeps its default retainedEarnings.
    if (const auto integration = ledger::readIntegrationRecord(*session(), company_))
        request.ledger.retainedEarnings = integration->retainedEarnings;
    request.nsf = chkNSF->isChecked();
    const std::optional<Value> date = txtNSFdate->value();
    // The date is sent whether or not the NSF box is ticked; request.nsf tells the two cases
    // apart. An empty date box gives a default Date.
    request.nsfDate = date ? date->asDate() : Date();
    // The ticked receipts in the list's order.
    std::vector<ListRow> ticked = receipts_ ? receipts_->ticked() : std::vector<ListRow>();
    std::reverse(ticked.begin(), ticked.end());
    // The positions 10, 1, 2 and 11 depend on the field order of the list. Trailing blanks are cut
    // from the two texts, while the last value is padded to one character, so an empty one is sent
    // as a single blank.
    for (const ListRow& r : ticked)
        request.receipts.push_back({std::string(utf8::trimRight(r.values[10].asString())),
                                    r.values[1].asDecimal().scaled(0),
                                    std::string(utf8::trimRight(r.values[2].asString())),
                                    utf8::padRight(r.values[11].asString(), 1)});
    if (!request.receipts.empty()) {
        ReversalResult result;
        try {
            result = reverse_receipts(*session(), request);
        } catch (const std::exception& e) {
            messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
            return;
        }
        // A refusal comes back as messages rather than an exception. All of them are shown, and
        // the ticks stay for another attempt.
        if (!result.reversed) {
            for (const ledger::LedgerMessage& m : result.messages) showMessage(m);
            return;
        }
    }
    release();
}

// The name must match the one other screens pass to DoForm, such as the cmdRemove button of
// gl700_frm.
void registerAr5aForm(FormRegistry& registry) {
    registry.add<frmAR_DeleteInvoice>("misc/ar5a_frm");
    // The receipts' delete opens it on receipts (" "), the deposits' remove
    // on deposits ("*"); the bank item's sub-ledger delete passes either.
    registry.opening("misc/ar5a_frm", "misc/ar5_frm: receipts", QVariant(QStringLiteral(" ")));
    registry.opening("misc/ar5a_frm", "misc/ar5b_frm: deposits", QVariant(QStringLiteral("*")));
}

}  // namespace torq::receivables::ui
