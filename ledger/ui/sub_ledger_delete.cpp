// The sub-ledger screens of the bank reconciliation: the reference box,
// the entries and the door to the reversal screen.
#include "ledger/ui/sub_ledger_delete.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "ledger/ui/windowed_rows.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

// Lists the entries that a supplied query finds for one reference and opens, for the highlighted
// entry, the screen whose name that entry carries. The constructor takes the reference from the
// argument and builds the controls, Init reads the company code and fills the grid, and later the
// grid is refilled when the reference box is validated or a reversal screen closes. Each refill
// replaces entries_ and numbers the grid rows by position in it, which is how a highlighted row
// leads back to its entry. The row values must keep the field order declared here.
std::vector<F> entryFields() {
    return {F::character("where", 20),
            F::character("account", 17),
            F::character("document", 7),
            F::character("type", 3),
            F::date("date"),
            F::numeric("amount", 13, 2),
            F::character("cheque", 10),
            F::numeric("sync", 7, 0)};
}

}  // namespace

SubLedgerDeleteForm::SubLedgerDeleteForm(const FormContext& context, QVariant* argument,
                                         SubLedgerDeleteSetup setup)
    : cbaseform(context), setup_(std::move(setup)) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName(setup_.formName);
    setWindowTitle(setup_.caption);
    // A null argument, or one that is not a text, leaves the reference empty, and the screen then
    // starts by asking for one. Only blanks on the right are cut, so leading ones stay part of the
    // reference.
    if (argument && argument->typeId() == QMetaType::QString)
        reference = std::string(utf8::trimRight(argument->toString().toStdString()));

    txtReference = new ctextbox(this);
    txtReference->setObjectName("txtReference");
    txtReference->setValueType(Type::Character, setup_.referenceWidth);
    grdEntries = new cgrid(this);
    grdEntries->setObjectName("grdEntries");
    grdEntries->setAccessibleName("Sub-ledger entries");
    grdEntries->setMinimumSize(900, 260);
    cmdReverse = new ccommandbutton("Reverse...", this);
    cmdReverse->setObjectName("cmdReverse");
    cmdReverse->setToolTip("Opens the screen that takes the highlighted entry back");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    // In a Qt dialog Enter can press an auto-default button; turning this off keeps Enter in the
    // reference box from starting a reversal or closing the screen.
    for (ccommandbutton* b : {cmdReverse, cmdExit}) b->setAutoDefault(false);
    notAnEdit(txtReference);
    // What the window is for, since the bank reconciliation opens it by
    // itself after a delete.
    lblPurpose = new clabel(purposeText(), this);
    lblPurpose->setObjectName("lblPurpose");
    lblPurpose->setWordWrap(true);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblPurpose);
    auto* top = new QHBoxLayout;
    auto* label = new clabel(setup_.referenceLabel, this);
    label->setBuddy(txtReference);
    top->addWidget(label);
    top->addWidget(txtReference);
    top->addStretch();
    l->addLayout(top);
    l->addWidget(grdEntries, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReverse);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    // Returns true even when nothing is found: an unknown reference is accepted and simply gives
    // an empty grid with a status hint.
    txtReference->valid = [this](ctextbox& box) {
        reference = std::string(utf8::trimRight(box.text().toStdString()));
        refreshlist();
        return true;
    };
    connect(cmdReverse, &QPushButton::clicked, this, [this] { cmdReverseClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// Reads setup_ and reference, so the constructor may call it only after both are filled. With the
// label "Ref #" and no reference it asks for a Ref #; with reference 1234 it speaks of the item of
// "Ref # 1234".
QString SubLedgerDeleteForm::purposeText() const {
    const std::string label = setup_.referenceLabel.toStdString();
    const std::string reverse =
        "Reverse... takes the highlighted entry back in the sub-ledger as well (an entry no "
        "screen takes back, as a history entry, is only shown); Exit goes back.";
    if (reference.empty())
        return toQt("Type a " + label + " to list the sub-ledger entries that carry it. " + reverse);
    return toQt("The bank reconciliation item of " + label + " " + reference +
                " is deleted from the bank reconciliation only. The sub-ledger entries that carry "
                "it are listed below. " + reverse);
}

// The program and the session are checked first because the code below uses both without another
// test. The company code must be set before refreshlist, which passes it to the query.
bool SubLedgerDeleteForm::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = std::string(utf8::trim(application->globals().gcdealercode.toStdString()));
    session()->setCentury(true);
    txtReference->setValue(Value::character(reference));
    refreshlist();
    return true;
}

// Runs the query afresh each time, so pointers obtained earlier from highlighted() must not be
// used after this call.
void SubLedgerDeleteForm::refreshlist() {
    entries_ = setup_.entries(*session(), company_, reference);
    std::vector<ListRow> rows;
    rows.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        const SubLedgerEntry& e = entries_[i];
        ListRow r;
        // Row ids start at 1: the third entry, at index 2, gets id 3, and highlighted() subtracts
        // the 1 again.
        r.id = static_cast<long long>(i) + 1;
        r.values = {Value::character(e.where),    Value::character(e.account),
                    Value::character(e.document), Value::character(e.type),
                    Value::date(e.date),          Value::numeric(e.amount),
                    Value::character(e.cheque),   Value::numeric(Decimal::fromInt(e.syncId))};
        rows.push_back(std::move(r));
    }
    const QList<cgridcolumn> columns = {readOnlyColumn("where", "Entry", 20),
                                        readOnlyColumn("account", setup_.accountHeader, 17),
                                        readOnlyColumn("document", "Document", 8),
                                        readOnlyColumn("type", "Type", 4),
                                        readOnlyColumn("date", "Date", 10),
                                        readOnlyColumn("amount", "Amount", 12),
                                        readOnlyColumn("cheque", "Check No.", 10),
                                        readOnlyColumn("sync", "Sync Id", 7)};
    grdEntries->lcentury = true;
    grdEntries->setRowSource(std::make_shared<VectorRowSource>(entryFields(), std::move(rows)),
                             columns);
    // Connected after the rows are set, since a Qt view that is given another model also gets
    // another selection model, and an earlier connection could stay on the old one.
    if (grdEntries->selectionModel())
        connect(grdEntries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { rowChanged(); });
    // Called directly as well, because the new list may bring no row change, for instance when it
    // is empty, and the Reverse button would keep the state of the old list.
    rowChanged();
    if (!reference.empty() && entries_.empty())
        setStatusHint(toQt("No sub-ledger entry carries " + reference + "."));
}

int SubLedgerDeleteForm::listed() const {
    return grdEntries->model() ? grdEntries->model()->rowCount() : 0;
}

// Without a current row the first listed row counts as highlighted, so Reverse works on a fresh
// list. The id is checked against entries_ before it is used as an index; an id outside 1 to the
// entry count gives null.
const SubLedgerEntry* SubLedgerDeleteForm::highlighted() const {
    const ListRow* row = grdEntries->currentListRow();
    if (!row && !entries_.empty()) row = grdEntries->listRow(0);
    if (!row || row->id < 1 || row->id > static_cast<long long>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(row->id - 1)];
}

// An entry with an empty reversalForm is one that no screen takes back, so it is listed with the
// button off.
void SubLedgerDeleteForm::rowChanged() {
    const SubLedgerEntry* e = highlighted();
    cmdReverse->setEnabled(e && !e->reversalForm.empty());
}

void SubLedgerDeleteForm::cmdReverseClick() {
    const SubLedgerEntry* e = highlighted();
    if (!e || e->reversalForm.empty()) return;
    // The form name and the argument are copied out while the entry is at hand; the refill further
    // down replaces entries_ and leaves `e` dangling.
    const std::string form = e->reversalForm;
    QVariant value = toQt(e->reversalArgument);
    stepAside([&] { DoForm(context(), toQt(form), value); });
    // The list is read again whatever was done in the reversal screen, so the count in the note is
    // the current one.
    refreshlist();
    note(toQt("Back from the reversal screen: " + std::to_string(entries_.size()) +
              " entries still carry " + reference + "."));
}

}  // namespace torq::ledger::ui
