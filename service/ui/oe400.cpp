// The invoice void screen: notice, list, sort buttons and double-click.
#include "service/ui/oe400.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/date_entry.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "service/ui/ro_history_forms.h"
#include "shell/ui/connect_form.h"

namespace torq::service::ui {

namespace {

std::string s(const QString& text) {
    return text.trimmed().toStdString();
}

constexpr const char* kWarning = "Warning";

}  // namespace

frmInvoiceVoidList::frmInvoiceVoidList(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
}

// The layout has to be built before showList, which fills the grid. The first list is in number
// order.
bool frmInvoiceVoidList::Init() {
    if (!cbaseform::Init() || !app() || !session()) return false;
    setWindowTitle("Invoice Void");
    buildLayout();
    shell::ui::warnWithoutCompanyLocation(*this);
    showList(ReprintListKey::Number);
    return true;
}

void frmInvoiceVoidList::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* notice = new QLabel(
        "INVOICE VOID WILL ONLY PERMIT TO [DELETE] INVOICES THAT HAVE YET TO BE POSTED TO "
        "GENERAL LEDGER");
    notice->setWordWrap(true);
    QFont bold = notice->font();
    bold.setBold(true);
    notice->setFont(bold);
    layout->addWidget(notice);
    auto* sorts = new QGridLayout;
    cmdSortNumber = new QPushButton("...", this);
    cmdSortNumber->setObjectName("cmdSortNumber");
    cmdSortName = new QPushButton("...", this);
    cmdSortName->setObjectName("cmdSortName");
    for (QPushButton* b : {cmdSortNumber, cmdSortName}) b->setFixedWidth(32);
    sorts->addWidget(cmdSortNumber, 0, 0);
    sorts->addWidget(new QLabel("SORT by RO NUMBER"), 0, 1);
    sorts->addWidget(cmdSortName, 1, 0);
    sorts->addWidget(new QLabel("SORT by LAST NAME"), 1, 1);
    sorts->setColumnStretch(2, 1);
    layout->addLayout(sorts);
    layout->addWidget(new QLabel("Invoices"));
    grdInvoices = new QTreeWidget(this);
    grdInvoices->setObjectName("grdInvoices");
    grdInvoices->setRootIsDecorated(false);
    grdInvoices->setColumnCount(5);
    grdInvoices->setHeaderLabels({"RO#", "RO Date", "VIN", "First Name", "Last Name"});
    // The five widths add up to 640, which fits inside the grid's minimum width of 680.
    const int widths[] = {80, 90, 170, 140, 160};
    for (int i = 0; i < 5; ++i) grdInvoices->setColumnWidth(i, widths[i]);
    grdInvoices->setMinimumWidth(680);
    layout->addWidget(grdInvoices, 1);
    connect(cmdSortNumber, &QPushButton::clicked, this, &frmInvoiceVoidList::sortByNumber);
    connect(cmdSortName, &QPushButton::clicked, this, &frmInvoiceVoidList::sortByName);
    // The clicked item is turned into its position in the grid, which is also its index in rows_.
    // An item that is not at the top level gives -1, which voidRow ignores.
    connect(grdInvoices, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { voidRow(grdInvoices->indexOfTopLevelItem(item)); });
}

// Reads the rows afresh and fills the grid in the same order. voidRow finds a document by grid
// position alone, so the grid must not be sorted or filtered apart from rows_. The key is kept so
// that the refresh after a void stays in the order the user chose.
void frmInvoiceVoidList::showList(ReprintListKey key) {
    key_ = key;
    rows_ = voidList(*session(), s(app()->globals().gcdealercode), key);
    grdInvoices->clear();
    const DateFormat format = session()->settings().dateFormat;
    for (const ReprintListRow& r : rows_) {
        // Naming the grid as parent both appends the item and gives the grid ownership, so clear()
        // deletes the old items.
        auto* item = new QTreeWidgetItem(grdInvoices);
        item->setText(0, toQt(r.number));
        item->setText(1, framework::ui::dateEntryText(r.date, format, true));
        item->setText(2, toQt(r.vin));
        item->setText(3, toQt(r.firstName));
        item->setText(4, toQt(r.lastName));
    }
    if (grdInvoices->topLevelItemCount() > 0)
        grdInvoices->setCurrentItem(grdInvoices->topLevelItem(0));
    grdInvoices->setFocus();
}

void frmInvoiceVoidList::sortByNumber() {
    showList(ReprintListKey::Number);
}

void frmInvoiceVoidList::sortByName() {
    showList(ReprintListKey::LastName);
}

// Checks the receivable, asks, voids and then reads the list again. A stop at the check or a
// refusal at the question leaves the data and the list as they were.
void frmInvoiceVoidList::voidRow(int row) {
    if (row < 0 || size_t(row) >= rows_.size()) return;
    db::Session& data = *session();
    const std::string company = s(app()->globals().gcdealercode);
    // A copy, because showList replaces rows_ at the end of this method.
    const std::string number = rows_[size_t(row)].number;
    const std::string customer = voidCustomer(data, company, number);
    const QString payment =
        "NOTE: Customer payment must be DELETED prior to performing this function";
    // Exactly one receivable row lets the void go on. A count of 0 stops with the payment message
    // just as a count of 2 does.
    if (receivableRows(data, company, customer, number) != 1) {
        messages().messageBox(payment, framework::mb::kStop, kWarning);
        return;
    }
    // The second button, No, is the default, so pressing Enter straight away does not void the
    // invoice.
    const int answer = messages().messageBox(
        "DO YOU WISH TO  V O I D  THIS INVOICE?\n {$RECEIVABLE$ WILL BE DELETED} ",
        framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
        kWarning);
    if (answer != framework::mb::kAnswerYes) return;
    InvoiceVoidRequest request{company, number, s(app()->globals().gcid), midway};
    // The data may have changed while the question was on screen, so voidInvoice reports its own
    // outcome. A payment found at this point gets the same message as the check above.
    switch (voidInvoice(data, request)) {
        case InvoiceVoidOutcome::Voided:
            break;
        case InvoiceVoidOutcome::PaymentExists:
            messages().messageBox(payment, framework::mb::kStop, kWarning);
            break;
        case InvoiceVoidOutcome::NoLongerOpen:
            messages().messageBox(kVoidChangedMessage, framework::mb::kStop, kWarning);
            break;
    }
    // Runs after all three outcomes, so the list also catches up when the void was turned down
    // because something had changed.
    showList(key_);
}

}  // namespace torq::service::ui
