// The supplier look-up screen.
#include "payables/ui/su_srch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/value/qt_text.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

const char* const kOptions[] = {"Supplier Code", "Supplier Name", "Check Printing Name",
                                "Supplier's Acct No."};
// The list's columns; those from "Company Name" on sort (Alt+1 to Alt+6),
// the province's heading is empty.
const char* const kHeadings[] = {"Code", "Company Name", "Address", "City",
                                 "",     "Postal",       "Tel#",    "Fax#"};
SupplierSort sortOfColumn(int column, bool& sorts) {
    static const int columns[] = {1, 2, 3, 5, 6, 7};
    for (int i = 0; i < 6; ++i)
        if (columns[i] == column) {
            sorts = true;
            return static_cast<SupplierSort>(i + 1);
        }
    sorts = false;
    return SupplierSort::Name;
}

}  // namespace

frm_Supplier_srch::frm_Supplier_srch(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Supplier Look-Up");
    setObjectName("frm_Supplier_srch");
    lAutoCenter = true;
    lSavePosition = false;
    lccaller =
        argument && argument->typeId() == QMetaType::QString ? argument->toString() : QString();

    auto* layout = new QVBoxLayout(this);
    auto* key = new QHBoxLayout;
    key->addWidget(new clabel("Search Key", this));
    txtSearchKey = new ctextbox(this);
    txtSearchKey->setObjectName("txtSearchKey");
    key->addWidget(txtSearchKey);
    cmdDisplayAll = new ccommandbutton("DISPLAY ALL", this);
    cmdDisplayAll->setObjectName("cmdDisplayAll");
    cmdDisplayAll->setAutoDefault(false);
    key->addWidget(cmdDisplayAll);
    chkCards = new ccheckbox("Credit Card Accounts", this);
    chkCards->setObjectName("chkCards");
    key->addWidget(chkCards);
    layout->addLayout(key);

    optSearch = new coptiongroup(this);
    optSearch->setObjectName("optSearch");
    for (const char* caption : kOptions) optSearch->addButton(caption);
    layout->addWidget(optSearch);

    lstSuppliers = new QTableWidget(0, 8, this);
    lstSuppliers->setObjectName("lstSuppliers");
    QStringList headings;
    for (const char* h : kHeadings) headings << h;
    lstSuppliers->setHorizontalHeaderLabels(headings);
    lstSuppliers->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstSuppliers->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSuppliers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstSuppliers->verticalHeader()->hide();
    layout->addWidget(lstSuppliers);
    lblCount = new clabel(QString(), this);
    lblCount->setObjectName("lblCount");
    layout->addWidget(lblCount);

    auto* details = new QGridLayout;
    for (size_t i = 0; i < panel_.size(); ++i) {
        const int row = int(i % 11), column = int(i / 11) * 2;
        details->addWidget(new clabel(QString::fromStdString(panel_[i].first), this), row, column);
        auto* value = new clabel("-", this);
        value->setObjectName(QString("lblDetail%1").arg(i + 1));
        details->addWidget(value, row, column + 1);
        lblDetails.push_back(value);
    }
    layout->addLayout(details);

    connect(txtSearchKey, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) searchrecords();
    });
    connect(txtSearchKey, &QLineEdit::returnPressed, this, [this] {
        if (txtSearchKey->text().isEmpty()) return;
        searchrecords();
        focusNextChild();
    });
    for (int n = 1; n <= optSearch->buttonCount(); ++n)
        connect(optSearch->button(n), &QRadioButton::clicked, this, [this] {
            searchrecords();
            txtSearchKey->setFocus();
        });
    connect(chkCards, &QCheckBox::clicked, this, [this] { searchrecords(); });
    connect(cmdDisplayAll, &QPushButton::clicked, this, [this] { displayAll(); });
    connect(lstSuppliers->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) {
                bool sorts = false;
                const SupplierSort sort = sortOfColumn(column, sorts);
                if (sorts) sortBy(sort);
            });
    for (int n = 1; n <= 6; ++n) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + n)), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, n] { sortBy(static_cast<SupplierSort>(n)); });
    }
    connect(lstSuppliers, &QTableWidget::itemSelectionChanged, this, [this] { showDetails(); });
    connect(lstSuppliers, &QAbstractItemView::doubleClicked, this, [this] { choose(); });
}

bool frm_Supplier_srch::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    setRetVal(QString(kLookupExit));
    company_ = toStd(application->globals().gcdealercode);
    optSearch->setValue(int(startingSearchOption(*data)));
    onFile_ = supplierRecordCount(*data);
    showCount();
    txtSearchKey->setFocus();
    return true;
}

void frm_Supplier_srch::searchrecords() {
    rows_ =
        search_suppliers(*session(), company_, static_cast<SupplierSearchBy>(optSearch->value()),
                         toStd(txtSearchKey->text()), chkCards->isChecked());
    showRows();
    showCount();
}

void frm_Supplier_srch::displayAll() {
    {
        const QSignalBlocker quiet(txtSearchKey);
        txtSearchKey->clear();
    }
    searchrecords();
    if (!rows_.empty()) {
        lstSuppliers->clearSelection();
        lstSuppliers->setFocus();
    }
}

void frm_Supplier_srch::sortBy(SupplierSort sort) {
    sortHits(rows_, sort);
    showRows();
}

void frm_Supplier_srch::showRows() {
    const QSignalBlocker quiet(lstSuppliers);
    lstSuppliers->clearContents();
    lstSuppliers->setRowCount(int(rows_.size()));
    int r = 0;
    for (const SupplierHit& h : rows_) {
        const std::string cells[8] = {h.supplier, h.companyname, h.address,   h.city,
                                      h.province, h.postal,      h.telephone, h.fax};
        for (int c = 0; c < 8; ++c)
            lstSuppliers->setItem(r, c, new QTableWidgetItem(toQt(cells[c])));
        ++r;
    }
}

void frm_Supplier_srch::showCount() {
    lblCount->setText(toQt(hitCountText(rows_.size(), onFile_)));
}

void frm_Supplier_srch::showDetails() {
    const QList<QModelIndex> selected = lstSuppliers->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.front().row();
    if (row < 0 || size_t(row) >= rows_.size()) return;
    if (!fillDetailPanel(*session(), company_, rows_[size_t(row)].supplier, panel_)) return;
    for (size_t i = 0; i < panel_.size(); ++i) lblDetails[i]->setText(toQt(panel_[i].second));
}

void frm_Supplier_srch::choose() {
    const QList<QModelIndex> selected = lstSuppliers->selectionModel()->selectedRows();
    if (rows_.empty() || selected.isEmpty()) return;
    const int row = selected.front().row();
    if (row < 0 || size_t(row) >= rows_.size()) return;
    lcpart = toQt(rows_[size_t(row)].supplier);
    QVariant argument(lcpart);
    switch (choiceForMode(toStd(lccaller))) {
        case LookupChoice::ReturnAtOnce:
            break;
        case LookupChoice::InquiryHidingLookup:
            stepAside([&] { DoForm(context(), "misc/pa1_frm", argument); });
            break;
        case LookupChoice::InquiryOverLookup:
            DoForm(context(), "misc/pa1_frm", argument);
            break;
    }
    finish(lcpart);
}

void frm_Supplier_srch::finish(const QString& result) {
    setRetVal(result);
    release();
}

void registerSupplierLookup(FormRegistry& forms) {
    forms.add<frm_Supplier_srch>("su_srch");
    forms.add<frm_Supplier_srch>("misc/su_srch");
}

}  // namespace torq::payables::ui
