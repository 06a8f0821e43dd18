// The wholesale-invoice search screen: the search box and its options,
// "Search ALL", the count line and the result list.
#include "vehicles/ui/ve_srch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/lookup_count.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

// Lets the user find wholesale invoices and hands the chosen invoice number back to the opener.
// The constructor only builds the widgets and ties them to the search methods. Init has to succeed
// before a search, because it sets the company and checks the session that the searches use. Both
// searches end in showRows, which keeps the rows beside the table so that a double-click can turn
// a table row back into its invoice number.
VE_SRCH::VE_SRCH(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Customer Search Utility - {Wholesale Invoice No.}");
    setObjectName("frmVE_SRCH");
    lAutoCenter = true;
    lSavePosition = false;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new clabel("Vehicles SOLD Wholesale to Dealerships, Auctions, Fleet Customers etc.", this));
    auto* search = new QHBoxLayout;
    search->addWidget(new clabel("Search Key", this));
    txtSearchKey = new ctextbox(this);
    txtSearchKey->setObjectName("txtSearchKey");
    search->addWidget(txtSearchKey);
    optSearchBy = new coptiongroup(this);
    optSearchBy->setObjectName("optSearchBy");
    // A click on an option repeats the search at once under the new field, but only with a key
    // typed; otherwise the list stays as it is.
    for (const char* option : {"Invoice No.", "Company Name", "V.I.N."})
        connect(optSearchBy->addButton(option), &QRadioButton::clicked, this, [this] {
            if (!txtSearchKey->text().trimmed().isEmpty()) searchEntered();
        });
    optSearchBy->setValue(1);
    search->addWidget(optSearchBy);
    cmdSearchAll = new ccommandbutton("DISPLAY ALL", this);
    cmdSearchAll->setObjectName("cmdSearchAll");
    cmdSearchAll->setToolTip("Search ALL");
    // In a Qt dialog Enter can press an auto-default button; here that would run searchAll, which
    // clears the key just typed.
    cmdSearchAll->setAutoDefault(false);
    search->addWidget(cmdSearchAll);
    layout->addLayout(search);
    lblCount = new clabel(QString(), this);
    lblCount->setObjectName("lblCount");
    layout->addWidget(lblCount);
    lstResults = new QTableWidget(0, 5, this);
    lstResults->setObjectName("lstResults");
    lstResults->setHorizontalHeaderLabels(
        {"Invoice No.", "Company", "Address I & II", "Stock No.", "Vehicle Description"});
    lstResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lstResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstResults->verticalHeader()->hide();
    layout->addWidget(lstResults);
    connect(txtSearchKey, &QLineEdit::returnPressed, this, [this] {
        if (!txtSearchKey->text().trimmed().isEmpty()) searchEntered();
    });
    connect(cmdSearchAll, &QPushButton::clicked, this, [this] { searchAll(); });
    connect(lstResults, &QAbstractItemView::doubleClicked, this, [this] { chooseSelected(); });
}

bool VE_SRCH::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    // The result is empty from the start, so closing without a choice returns the empty text.
    setRetVal(QString());
    company_ = toStd(application->globals().gcdealercode);
    recordCount_ = customerRecordCount(*data);
    showRows({});
    txtSearchKey->setFocus();
    return true;
}

void VE_SRCH::searchEntered() {
    // Option values count from 1; the clamp keeps the cast within the three kinds, so a value of 0
    // searches as 1.
    const InvoiceSearch by = InvoiceSearch(std::clamp(optSearchBy->value(), 1, 3));
    searched_ = true;
    showRows(searchInvoices(*session(), company_, by, toStd(txtSearchKey->text())));
}

void VE_SRCH::searchAll() {
    // With the key gone, a later click on an option does not replace the full list.
    txtSearchKey->clear();
    searched_ = true;
    showRows(allInvoices(*session(), company_));
}

void VE_SRCH::showRows(std::vector<InvoiceRow> rows) {
    // Table row r and rows_[r] must stay the same invoice, as chooseSelected relies on it; sorting
    // the table alone would break this.
    rows_ = std::move(rows);
    lstResults->clearContents();
    lstResults->setRowCount(int(rows_.size()));
    int r = 0;
    for (const InvoiceRow& row : rows_) {
        const std::string cells[5] = {row.xinvoice, row.xcompany, row.xaddress, row.xstockno,
                                      row.xvehicle};
        for (int c = 0; c < 5; ++c) lstResults->setItem(r, c, new QTableWidgetItem(toQt(cells[c])));
        ++r;
    }
    // No value means that nothing was searched yet, which differs from a search that found 0 rows.
    lblCount->setText(framework::ui::lookupCount(
        searched_ ? std::optional<long long>(static_cast<long long>(rows_.size())) : std::nullopt,
        recordCount_));
    // An empty result leaves the focus where it was, so the user can go on typing.
    if (!rows_.empty()) {
        lstResults->setFocus();
        lstResults->selectRow(0);
    }
}

void VE_SRCH::chooseSelected() {
    const QList<QModelIndex> selected = lstResults->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.front().row();
    if (row < 0 || size_t(row) >= rows_.size()) return;
    setRetVal(toQt(rows_[size_t(row)].xinvoice));
    release();
}

}  // namespace torq::vehicles::ui
