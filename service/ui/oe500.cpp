// The invoice reprint screen: list, searches and double-click.
#include "service/ui/oe500.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/ui/connect_form.h"

namespace torq::service::ui {

namespace {

std::string s(const QString& text) {
    return text.trimmed().toStdString();
}
// Month, day and year padded with zeros, whatever date format the session uses: 5 March 2024 gives
// 03/05/2024. An empty date gives an empty cell.
QString dateText(Date d) {
    if (d.isEmpty()) return {};
    return QString("%1/%2/%3")
        .arg(d.month(), 2, 10, QChar('0'))
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(d.year(), 4, 10, QChar('0'));
}

}  // namespace

frmInvoiceList::frmInvoiceList(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    // reprintRow uses this callback on each double-click, so replacing it after construction
    // redirects the later reprints.
    preview = reportPreview(this);
}

// buildLayout has to come before showList, which fills the grid. The first list is by number with
// no search text.
bool frmInvoiceList::Init() {
    if (!cbaseform::Init() || !app() || !session()) return false;
    setWindowTitle("Invoice Reprint");
    buildLayout();
    shell::ui::warnWithoutCompanyLocation(*this);
    showList(ReprintListKey::Number, QString());
    return true;
}

void frmInvoiceList::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("RO Number"), 0, 0);
    txtNumber = new QLineEdit(this);
    txtNumber->setObjectName("txtNumber");
    txtNumber->setMaxLength(7);
    fields->addWidget(txtNumber, 0, 1);
    cmdNumber = new QPushButton("Search", this);
    cmdNumber->setObjectName("cmdNumber");
    fields->addWidget(cmdNumber, 0, 2);
    fields->addWidget(new QLabel("Last Name"), 1, 0);
    txtLastName = new QLineEdit(this);
    txtLastName->setObjectName("txtLastName");
    txtLastName->setMaxLength(20);
    fields->addWidget(txtLastName, 1, 1);
    cmdName = new QPushButton("Search", this);
    cmdName->setObjectName("cmdName");
    fields->addWidget(cmdName, 1, 2);
    layout->addLayout(fields);
    layout->addWidget(new QLabel("Invoices"));
    grdInvoices = new QTreeWidget(this);
    grdInvoices->setObjectName("grdInvoices");
    grdInvoices->setRootIsDecorated(false);
    grdInvoices->setColumnCount(5);
    grdInvoices->setHeaderLabels({"RO#", "RO Date", "VIN", "First Name", "Last Name"});
    layout->addWidget(grdInvoices, 1);
    connect(cmdNumber, &QPushButton::clicked, this, &frmInvoiceList::searchByNumber);
    connect(cmdName, &QPushButton::clicked, this, &frmInvoiceList::searchByName);
    connect(txtNumber, &QLineEdit::returnPressed, this, &frmInvoiceList::searchByNumber);
    connect(txtLastName, &QLineEdit::returnPressed, this, &frmInvoiceList::searchByName);
    // Leaving either field empties the other.
    connect(txtNumber, &QLineEdit::editingFinished, this, [this] {
        // The test for text matters: passing through an empty box must not wipe what was typed in
        // the other. clear() does not raise editingFinished, so the two handlers cannot set each
        // other off.
        if (!txtNumber->text().isEmpty()) txtLastName->clear();
    });
    connect(txtLastName, &QLineEdit::editingFinished, this, [this] {
        if (!txtLastName->text().isEmpty()) txtNumber->clear();
    });
    // The grid position serves as the index into rows_, and an item not found at the top level
    // gives -1, which reprintRow ignores.
    connect(grdInvoices, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { reprintRow(grdInvoices->indexOfTopLevelItem(item)); });
}

// Replaces rows_ and the grid together and in the same order, which reprintRow relies on. The
// search text is trimmed first, so a box of blanks searches like an empty one.
void frmInvoiceList::showList(ReprintListKey key, const QString& text) {
    rows_ = reprintList(*session(), s(app()->globals().gcdealercode), key, s(text));
    grdInvoices->clear();
    for (const ReprintListRow& r : rows_) {
        auto* item = new QTreeWidgetItem(grdInvoices);
        item->setText(0, toQt(r.number));
        item->setText(1, dateText(r.date));
        item->setText(2, toQt(r.vin));
        item->setText(3, toQt(r.firstName));
        item->setText(4, toQt(r.lastName));
    }
    // Focus moves to the grid only when there is something in it. After a search without a match
    // it stays where it was, ready for another try.
    if (grdInvoices->topLevelItemCount() > 0) {
        grdInvoices->setCurrentItem(grdInvoices->topLevelItem(0));
        grdInvoices->setFocus();
    }
}

// The other box is emptied first, so the text left on screen is the one the list was made from.
void frmInvoiceList::searchByNumber() {
    txtLastName->clear();
    showList(ReprintListKey::Number, txtNumber->text());
}

void frmInvoiceList::searchByName() {
    txtNumber->clear();
    showList(ReprintListKey::LastName, txtLastName->text());
}

// Reads the number from rows_ and changes neither the rows nor the grid, so the selected row stays
// and further copies can be made from the same list.
void frmInvoiceList::reprintRow(int row) {
    if (row < 0 || size_t(row) >= rows_.size()) return;
    reprint(*session(), companyReprintSettings(*this), rows_[size_t(row)].number, {}, preview);
}

}  // namespace torq::service::ui
