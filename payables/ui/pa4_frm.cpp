// The payment adjustment screen: its layout, the supplier and its open
// lines, the entry and its Save, the transfer, the leaving button's roles
// and the journal button.
#include "payables/ui/pa4_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/grid_columns.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"
#include "ledger/ui/adjustment_boxes.h"
#include "ledger/ui/entry_panel.h"
#include "ledger/ui/gl100_print.h"
#include "ledger/ui/open_item_screen.h"
#include "payables/adjustments.h"
#include "payables/adjustments_journal.h"
#include "payables/invoice_transfer.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/ui/pa500frm.h"
#include "payables/ui/pa600.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/calc_dt.h"

namespace torq::payables::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

// Lists a supplier's open lines and lets the user adjust one document or move an invoice to
// another supplier. Init() opens the session, builds the two hosts and hands them to the base's
// panels. Choosing a supplier sets lcfilter, which the list, the ageing figures and the Save read.
// A double click on a row transfers its invoice when a target supplier is filled in, and otherwise
// opens the entry, which Save hands to host_ and runs through the panel. exitState_ is moved along
// with these steps for the leaving button.
constexpr const char* kCaption = "Payment Adjustments and Discounts";

// The order is shared with rowsOf() and CurrentField and has to change in all three together. The
// last three fields are not shown; rowKey() takes a document's key from pa101 and pa102.
std::vector<F> currentFields() {
    return {
        F::character("invoice", 7), F::character("transtype", 3),  F::date("transdate"),
        F::date("paymentdate"),     F::character("discount", 6),   F::character("transmemo", 15),
        F::character("amount", 13), F::character("currencycd", 4), F::character("remarks", 60),
        F::character("pa101", 17),  F::character("pa102", 7),      F::character("pa103", 3)};
}
// Positions in currentFields(), counted from 0: the nine shown fields take 0 to 8, so pa101 is 9
// and pa102 is 10.
enum CurrentField { kSupplierField = 9, kInvoiceField = 10 };
// The list's column widths, "Remarks" taking what is left of the list's
// width; "Payment Terms" stands over the fourth and fifth.
constexpr int kColumnWidths[] = {62, 36, 78, 78, 44, 100, 90, 56};
// The first three column widths and 2 more, 178 pixels in all. A change to those widths in
// kColumnWidths has to be repeated here.
constexpr int kTermsIndent = 62 + 36 + 78 + 2;

// The supplier's open lines (the list CURRENT), a window at a time.
class CurrentSource : public RowSource {
  public:
    // Holds the session by reference, so the session must outlive the source. The supplier is
    // fixed for the source's life; another one needs a new source, which showList() makes.
    CurrentSource(db::Session& session, std::string company, std::string supplier)
        : session_(session),
          company_(std::move(company)),
          supplier_(std::move(supplier)),
          fields_(currentFields()) {}
    const std::vector<F>& fields() const override { return fields_; }
    // Reads on from the record number kept in row->id. A null row means there is no starting point
    // and is passed on as 0.
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return rowsOf(
            adjustment_open_items_after(session_, company_, supplier_, row ? row->id : 0, n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return rowsOf(
            adjustment_open_items_before(session_, company_, supplier_, row ? row->id : 0, n));
    }
    // Reports the total as unknown instead of running a query to count the lines.
    std::optional<long long> count() override { return std::nullopt; }

  private:
    // Values are matched to fields by position alone, so they must stand in the order of
    // currentFields(). The id carries the record number from which after() and before() continue.
    static std::vector<ListRow> rowsOf(const std::vector<AdjustmentListRow>& list) {
        std::vector<ListRow> rows;
        rows.reserve(list.size());
        for (const AdjustmentListRow& r : list) {
            ListRow row;
            row.id = r.recno;
            row.values = {Value::character(r.invoice),  Value::character(r.transtype),
                          Value::date(r.transdate),     Value::date(r.paymentdate),
                          Value::character(r.discount), Value::character(r.transmemo),
                          Value::character(r.amount),   Value::character(r.currencycd),
                          Value::character(r.remarks),  Value::character(r.pa101),
                          Value::character(r.pa102),    Value::character(r.pa103)};
            rows.push_back(std::move(row));
        }
        return rows;
    }
    db::Session& session_;
    std::string company_, supplier_;
    std::vector<F> fields_;
};

}  // namespace

// Defined here, where the headers of both host classes are included: a unique_ptr can destroy only
// a complete type.
frmAP_Adjustment::~frmAP_Adjustment() = default;

// The body only makes, places and connects controls; the supplier, the choice lists and the hosts
// come in Init(). Within it, the base's make functions must run before the lay functions that
// place the same boxes.
frmAP_Adjustment::frmAP_Adjustment(const FormContext& context, QVariant* argument)
    : AdjustmentForm(context, argument,
                     {.journalCaption = "Print Payment Adjustments",
                      .noteJournal = true,
                      .party = "supplier"}) {
    setObjectName("frmAP_Adjustment");
    setWindowTitle(kCaption);
    // Read-only, because these boxes only show what fillSupplier() and cmdTransferClick() put
    // there.
    const auto text = [](QWidget* parent, const char* name, int width) {
        ctextbox* box = characterBox(parent, name, width);
        box->setReadOnly(true);
        return box;
    };

    // The supplier and its summary.
    auto* supplier = new QGroupBox(" Supplier ", this);
    txtName = text(supplier, "txtName", 60);
    txtAddress = text(supplier, "txtAddress", 100);
    txtPhone = text(supplier, "txtPhone", 20);
    txtFax = text(supplier, "txtFax", 20);
    txtName->setAccessibleName("Supplier name");
    txtAddress->setAccessibleName("Supplier address");
    {
        auto* l = new QGridLayout(supplier);
        l->addWidget(new clabel("Name", supplier), 0, 0);
        l->addWidget(txtName, 0, 1, 1, 3);
        l->addWidget(new clabel("Address", supplier), 1, 0);
        l->addWidget(txtAddress, 1, 1, 1, 3);
        l->addWidget(new clabel("Tel:", supplier), 2, 0);
        l->addWidget(txtPhone, 2, 1);
        l->addWidget(new clabel("Fax:", supplier), 2, 2);
        l->addWidget(txtFax, 2, 3);
    }
    auto* summary = new QGroupBox(" Summary  ", this);
    ledger::ui::addAgeingBoxes(summary,
                               {"txtOwing", "txtCurrent", "txt30Days", "txt60Days", "txt90Days"},
                               {"Owing", "Current", "30 Days", "60 Days", "90+ Days"}, txtAgeing);

    // The open lines.
    lstResults = named(new cgrid(this), "lstResults");

    // The adjustment entry.
    auto* entry = new QGroupBox(" Adjustments and Discounts ", this);
    makeInvoiceBoxes(entry);
    // Under the control number and type: the invoice's date and currency.
    txtInvDate->setAccessibleName("Invoice date");
    txtInvCurrency->setAccessibleName("Invoice currency");
    makeAdjustmentBoxes(entry, 30);
    {
        auto* l = new QGridLayout(entry);
        layInvoiceBoxes(l, 0, "Control #", "Inv. Date", "Inv. Curr.");
        layAdjustmentBoxes(l, 2, 5);
        l->addWidget(cmdSave, 2, 6, 3, 1);
    }

    // The period, and the journal.
    QGroupBox* ledgerBox = makeJournalBox();

    // The transfer.
    auto* transfer = new QGroupBox("Transfer INVOICE to another Supplier Account", this);
    cmdTransfer = named(new ccommandbutton("Transfer", transfer), "cmdTransfer");
    txtSupplierTXFR = text(transfer, "txtSupplierTXFR", 5);
    // Object names count from 1, txtInfo1TXFR to txtInfo5TXFR, while the array counts from 0.
    for (size_t i = 0; i < 5; ++i)
        txtInfoTXFR[i] = text(transfer, ("txtInfo" + std::to_string(i + 1) + "TXFR").c_str(), 60);
    // The supplier the invoice goes to, each line beside its caption.
    static const char* const kTransferLines[5] = {"Name", "Address", "City", "Phone", "E-mail"};
    txtSupplierTXFR->setAccessibleName("Supplier code to transfer to");
    for (size_t i = 0; i < 5; ++i)
        txtInfoTXFR[i]->setAccessibleName(
            QString("Supplier to transfer to: %1").arg(QString(kTransferLines[i]).toLower()));
    {
        auto* l = new QGridLayout(transfer);
        l->addWidget(new clabel("Supplier #", transfer), 0, 0);
        l->addWidget(txtSupplierTXFR, 0, 1);
        l->addWidget(cmdTransfer, 0, 2);
        for (int i = 0; i < 5; ++i) {
            l->addWidget(new clabel(kTransferLines[i], transfer), 1 + i, 0);
            l->addWidget(txtInfoTXFR[size_t(i)], 1 + i, 1, 1, 2);
        }
        addTransferMethod(l, 6, 3, "supplier");
        l->setColumnStretch(1, 1);
    }

    QHBoxLayout* buttons = makeLeavingButtons();

    // Both boxes on the right keep this width. With the stretch on column 0 below, widening the
    // window gives the extra room to the list's side.
    transfer->setFixedWidth(380);
    ledgerBox->setFixedWidth(380);
    auto* main = new QGridLayout(this);
    main->addWidget(supplier, 0, 0);
    main->addWidget(summary, 1, 0);
    // Over the list's second "Date" and "Disc%": where those columns begin.
    lblTerms = named(new clabel("Payment Terms", this), "lblTerms");
    lblTerms->setIndent(kTermsIndent);
    main->addWidget(lblTerms, 2, 0);
    main->addWidget(lstResults, 3, 0);
    main->addWidget(entry, 4, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(transfer);
    right->addWidget(ledgerBox);
    main->addLayout(right, 0, 1, 5, 1);
    main->addLayout(buttons, 5, 0, 1, 2);
    main->setColumnStretch(0, 1);
    resize(1000, 740);

    // Qt counts rows from 0 and this class's row handlers from 1, so the top row arrives as 1;
    // rowKey() takes the 1 off again.
    connect(lstResults, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { doubleClickRow(index.row() + 1); });
    connect(cmdTransfer, &QPushButton::clicked, this, [this] { cmdTransferClick(); });
}

bool frmAP_Adjustment::Init() {
    if (!openAdjustmentSession()) return false;
    ledger::ui::fillAdjustmentLists(*session(), company_, cmbCurrency, cmbBank);

    host_ = std::make_unique<PaymentAdjustmentEntryHost>(adjustmentCompany<AdjustmentCompany>());
    // A copy for the lambda below, which the journal host keeps and may call after Init() has
    // returned; a reference to a local would be dead by then.
    const FormContext shown = context();
    journalHost_ = std::make_unique<PaymentAdjustmentsJournalHost>(
        paJournalCompany(context()),
        [shown](db::Session& session, const std::string& layout, const std::string& alias) {
            ledger::ui::previewListing(shown, session, layout, alias);
        });
    // The panels work with both hosts, so these must have been built by now.
    openPanels(*host_, *journalHost_, "misc/pa4_frm", "progs/pa600");
    // The state without a supplier is set first; a supplier given by the opener then overrides it
    // below.
    showNothingChosen();
    cmdTransfer->setEnabled(false);
    const std::string given = givenParty();
    if (!given.empty()) {
        lcfilter = given;
        fillSupplier(given, false);
        exitState_ = "Exit";
        cmdTransfer->setEnabled(true);
    }
    return true;
}

// --- the supplier -------------------------------------------------------------------------

void frmAP_Adjustment::cmdAddClick() {
    // Add, Save and printing are held while the picker is open, so that none of them starts on a
    // supplier about to change. An empty pick means nothing was chosen: Add and printing come back
    // and the leaving button returns to "Close".
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(false);
    holdPrint(true);
    exitState_ = "Exit";
    const std::string picked = pickParty("su_srch", "AP-ADJUSTMENT-ENTRY");
    if (picked.empty()) {
        cmdAdd->setEnabled(true);
        holdPrint(false);
        exitState_ = "Close";
        return;
    }
    chooseSupplier(picked);
}

// With withCode the name box reads like "(A12) Name" and the address is shown; without it the name
// stands alone and the address box is emptied. An unknown code returns early and leaves the boxes
// as they were.
void frmAP_Adjustment::fillSupplier(const std::string& code, bool withCode) {
    const auto found = adjustment_supplier(*session(), company_, code);
    if (!found) return;
    txtName->setText(toQt(withCode ? "(" + found->code + ") " + found->name : found->name));
    txtAddress->setText(toQt(withCode ? found->address : std::string()));
    txtPhone->setText(toQt(found->telephone));
    txtFax->setText(toQt(found->fax));
}

// lcfilter must be set before refreshlist(), which reads both the list and the ageing by it. The
// transfer is enabled last, once there is a supplier to transfer from.
void frmAP_Adjustment::chooseSupplier(const std::string& code) {
    lcfilter = code;
    fillSupplier(code, true);
    exitState_ = "Exit";
    refreshlist();
    cmdTransfer->setEnabled(true);
}

// --- the open lines --------------------------------------------------------------------------

void frmAP_Adjustment::showList(bool listed) {
    // The old source goes first, so the list ends up empty when nothing is to be listed. Otherwise
    // a new source is set below, as the old one is bound to the supplier it was made for.
    lstResults->setRowSource(nullptr, {});
    if (listed) {
        lstResults->lcentury = true;
        // Two columns are headed "Date": the document's comes first, and the payment date is the
        // one under the "Payment Terms" caption.
        const QList<cgridcolumn> columns = shownColumns({{"invoice", "Control #"},
                                                         {"transtype", "Type"},
                                                         {"transdate", "Date"},
                                                         {"paymentdate", "Date"},
                                                         {"discount", "Disc%"},
                                                         {"transmemo", "Inv #"},
                                                         {"amount", "Amount"},
                                                         {"currencycd", "Currency"},
                                                         {"remarks", "Remarks"}});
        lstResults->setreadonly(true);
        lstResults->setRowSource(std::make_shared<CurrentSource>(*session(), company_, lcfilter),
                                 columns);
        // Runs after setRowSource(), which brings the columns. The bound 8 is the number of
        // entries in kColumnWidths, one fewer than the columns shown.
        for (int c = 0; c < 8; ++c) lstResults->setColumnWidth(c, kColumnWidths[c]);
        lstResults->horizontalHeader()->setStretchLastSection(true);
    }
    // Without a list, a default-made ageing replaces the figures of the supplier shown before.
    const AdjustmentAgeing ageing =
        listed ? adjustment_ageing(*session(), company_, lcfilter, Date::today())
               : AdjustmentAgeing();
    // The order must match the boxes that addAgeingBoxes() put into txtAgeing, from Owing to 90+
    // Days.
    const Decimal figures[] = {ageing.owing, ageing.current, ageing.days30, ageing.days60,
                               ageing.days90};
    for (size_t i = 0; i < 5; ++i) txtAgeing[i]->setValue(Value::numeric(figures[i]));
}

void frmAP_Adjustment::refreshlist() {
    showList(true);
}

// Rows count from 1, and 0 or less gives false. The result is also false for a row whose invoice
// is blank, when both outputs have already been written, so callers may use them only on true.
bool frmAP_Adjustment::rowKey(int row, std::string* supplier, std::string* invoice) {
    const ListRow* listed = row >= 1 ? lstResults->listRow(row - 1) : nullptr;
    if (!listed) return false;
    *supplier = utf8::trimmed(listed->values[kSupplierField].asString());
    *invoice = utf8::trimmed(listed->values[kInvoiceField].asString());
    return !invoice->empty();
}

// The target supplier's box decides what a double click means. Filled in, the click transfers the
// row, or does nothing while an adjustment is open; empty, it opens the row for adjustment.
void frmAP_Adjustment::doubleClickRow(int row) {
    if (lcfilter.empty()) return;
    if (!utf8::trimmed(toStd(txtSupplierTXFR->text())).empty()) {
        if (!entryOpen()) transferRow(row);
        return;
    }
    // Another invoice drops the adjustment being entered only when the user
    // agrees; the screen stays open on that invoice.
    if (entryOpen()) {
        // The key is read before the question is put, both to name the invoice in it and to avoid
        // asking over a row that cannot be opened.
        std::string supplier, invoice;
        if (!rowKey(row, &supplier, &invoice)) return;
        if (!mayDropEdits(
                QString("Discard this adjustment and open invoice %1?").arg(toQt(invoice))))
            return;
    }
    openEntry(row);
}

void frmAP_Adjustment::openEntry(int row) {
    std::string supplier, invoice;
    if (!rowKey(row, &supplier, &invoice)) return;
    const auto lines = document_lines(*session(), company_, supplier, invoice);
    // A document without lines stops here, since front() on an empty vector is undefined. The
    // transfer button is switched off only after this test, so a failed open leaves it as it was.
    if (lines.empty()) return;
    cmdTransfer->setEnabled(false);
    const PayableLine& first = lines.front();
    // A row of the list is one line, but the adjustment is made against the whole document: lines
    // of 500.00 and -200.00 open the entry with a balance of 300.00. Type, currency and date are
    // those of the first line.
    Decimal balance;
    for (const PayableLine& l : lines) balance = balance + l.amount;
    openEntryOn({first.document, first.type, first.currency, first.date, balance});
    txtDate->setFocus();
}

// The supplier comes from lcfilter, as the entry boxes do not supply it. prepare() must hand over
// the entry before savedThroughPanel() runs the save, and lastSave() is read only after a save
// that succeeded.
void frmAP_Adjustment::cmdSaveClick() {
    // A refused date or amount holds the Save back.
    if (!entryOpen() || !ledger::ui::adjustmentEntryAccepted(entryBoxes())) return;
    AdjustmentEntry e = enteredAdjustment<AdjustmentEntry>();
    e.supplier = lcfilter;
    host_->prepare(e);
    if (savedThroughPanel<PayableError>()) showSaved(host_->lastSave(), e.invoice);
}

// --- the transfer ----------------------------------------------------------------------------

void frmAP_Adjustment::cmdTransferClick() {
    // This only chooses the target; no invoice moves until a row is double-clicked, which leads to
    // transferRow().
    if (lcfilter.empty()) return;
    const std::string picked = pickParty("su_srch", "AP-ADJUSTMENT-ENTRY");
    if (picked.empty()) return;
    if (picked == lcfilter) {
        // Nothing changes; the status bar says why.
        if (context().host)
            context().host->setStatusText(
                toQt("The invoices are on supplier " + picked + " already: choose another one."));
        return;
    }
    const auto found = adjustment_supplier(*session(), company_, picked);
    if (!found) return;
    // A filled code box is what turns double clicks into transfers, so it is set only once the
    // supplier's record has been found.
    txtSupplierTXFR->setText(toQt(found->code));
    for (size_t i = 0; i < 5; ++i) txtInfoTXFR[i]->setText(toQt(found->info[i]));
}

// The source supplier is read from the row's own key and the target from the box. Nothing is moved
// until transferConfirmed() has agreed.
void frmAP_Adjustment::transferRow(int row) {
    std::string supplier, invoice;
    if (!rowKey(row, &supplier, &invoice)) return;
    if (!transferConfirmed()) return;
    const std::string target = utf8::trimmed(toStd(txtSupplierTXFR->text()));
    const InvoiceTransferResult result =
        transfer_supplier_invoice(*session(), company_, supplier, invoice, target);
    // Messages are shown whether or not the transfer was done; the note with the line count
    // follows only when it was.
    for (const ledger::LedgerMessage& m : result.messages) showMessage(m);
    if (result.done)
        note(toQt("Invoice " + invoice + " transferred to supplier " + target + ": " +
                  std::to_string(result.lines) + (result.lines == 1 ? " line." : " lines.")));
    // Reached after a refused transfer too, so the list and the ageing are read again in either
    // case.
    clear_fields();
    refreshlist();
}

// --- the states ------------------------------------------------------------------------------

void frmAP_Adjustment::clear_fields() {
    // Watching stops first, so that emptying the boxes is not taken for an edit by the user.
    stopWatchingEdits();
    ledger::ui::clearAdjustmentEntry(entryBoxes());
    cmdTransfer->setEnabled(false);
    exitState_ = "Exit";
}

void frmAP_Adjustment::clearform() {
    // Emptying txtSupplierTXFR also returns double clicks to opening the entry. lcfilter is not
    // changed here.
    for (ctextbox* b : {txtName, txtAddress, txtPhone, txtFax, txtSupplierTXFR}) b->clear();
    for (ctextbox* b : txtInfoTXFR) b->clear();
    showList(false);
}

// Brings in the registrations of registerPa600() as well, since Init() names progs/pa600 to the
// panels.
void registerPaymentAdjustments(FormRegistry& forms) {
    forms.add<frmAP_Adjustment>("misc/pa4_frm");
    registerPa600(forms);
}

// The last text must equal the key the form is registered under, or the menu entry finds no form.
void addPaymentAdjustmentsScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", kCaption, 0, "misc/pa4_frm"});
}

}  // namespace torq::payables::ui
