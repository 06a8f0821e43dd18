// The history look-up screen: opening, grid, copy and listing.
#include "service/ui/oe700.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"

namespace torq::service::ui {

namespace {

std::string s(const QString& text) {
    return text.trimmed().toStdString();
}
QString dateText(Date d) {
    if (d.isEmpty()) return {};
    return QString("%1/%2/%3")
        .arg(d.month(), 2, 10, QChar('0'))
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(d.year(), 4, 10, QChar('0'));
}
// A date typed mm/dd/yyyy; empty text is no bound, anything else unreadable
// is none too.
std::optional<Date> typedDate(const QString& text) {
    const QStringList parts = text.trimmed().split('/');
    if (parts.size() != 3) return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int m = parts[0].toInt(&ok1), d = parts[1].toInt(&ok2), y = parts[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || y < 100) return std::nullopt;
    try {
        return Date::fromYmd(y, m, d);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

frm_oe700::frm_oe700(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    currentYear = Date::today().year();
    preview = reportPreview(this);
    // The appointment book hands a list of texts.
    if (argument && (argument->typeId() == QMetaType::QVariantList ||
                     argument->typeId() == QMetaType::QStringList)) {
        const QVariantList list = argument->toList();
        auto textAt = [&](int i) {
            return i < list.size() && list[i].typeId() == QMetaType::QString
                       ? list[i].toString().toStdString()
                       : std::string();
        };
        customer_ = textAt(0);
        vin_ = textAt(1);
        type_ = textAt(2);
    }
}

bool frm_oe700::Init() {
    if (!cbaseform::Init() || !app() || !session()) return false;
    buildLayout();
    const std::string company = s(app()->globals().gcdealercode);
    customerName_ = historyCustomerName(*session(), company, customer_, vin_);
    setWindowTitle(toQt(customerName_));
    customerVin_ = "{VIN: " + vin_ + "}";
    try {
        sources_ = historySources(*session(), s(app()->globals().gcserviceros), currentYear);
    } catch (const HistoryFolderError& e) {
        messages().messageBox(toQt(e.what()), framework::mb::kStop, "History Look-Up");
        return false;
    }
    load_grid(customer_, vin_, type_);
    return true;
}

void frm_oe700::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    Grid1 = new QTreeWidget(this);
    Grid1->setObjectName("Grid1");
    Grid1->setRootIsDecorated(false);
    Grid1->setColumnCount(10);
    Grid1->setHeaderLabels({"", "Date", "Type", "Code", "Description", "Qty", "U/M", "Price",
                            "RO Number", "Comments"});
    const int widths[] = {16, 80, 40, 160, 300, 60, 40, 80, 80, 300};
    for (int i = 0; i < 10; ++i) Grid1->setColumnWidth(i, widths[i]);
    layout->addWidget(Grid1, 1);
    auto* buttons = new QHBoxLayout;
    cmdPrint = new QPushButton("Print", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setToolTip("Preview HISTORY INVOICE w/PRINT option");
    buttons->addWidget(cmdPrint);
    buttons->addWidget(new QLabel("Preview HISTORY INVOICE w/PRINT option"));
    buttons->addStretch();
    buttons->addWidget(new QLabel("From:"));
    txtDate1 = new QLineEdit(this);
    txtDate1->setObjectName("txtDate1");
    txtDate1->setInputMask("99/99/9999;_");
    txtDate1->clear();
    buttons->addWidget(txtDate1);
    buttons->addWidget(new QLabel("To:"));
    txtDate2 = new QLineEdit(this);
    txtDate2->setObjectName("txtDate2");
    txtDate2->setInputMask("99/99/9999;_");
    txtDate2->clear();
    buttons->addWidget(txtDate2);
    cmdList = new QPushButton("List", this);
    cmdList->setObjectName("cmdList");
    cmdList->setToolTip("Preview JOURNAL LISTING w/PRINT option");
    buttons->addWidget(cmdList);
    buttons->addWidget(new QLabel("Preview JOURNAL LISTING w/PRINT option"));
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, &frm_oe700::cmdPrintClick);
    connect(cmdList, &QPushButton::clicked, this, &frm_oe700::cmdListClick);
}

void frm_oe700::load_grid(const std::string& customer, const std::string& vin,
                          const std::string& type) {
    const std::string company = s(app()->globals().gcdealercode);
    grid_ = historyGrid(*session(), company,
                        historyWalk(*session(), company, sources_, customer, vin, type));
    Grid1->clear();
    for (const HistoryGridRow& r : grid_) {
        auto* item = new QTreeWidgetItem(Grid1);
        item->setText(0, toQt(r.current));
        item->setText(1, dateText(r.roDate));
        item->setText(2, toQt(r.roType));
        item->setText(3, toQt(r.code));
        item->setText(4, toQt(r.description));
        item->setText(5, toQt(r.quantity));
        item->setText(6, toQt(r.unit));
        item->setText(7, toQt(r.price.toString(2)));
        item->setText(8, toQt(r.roNumber));
        item->setText(9, toQt(r.comments));
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(7, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (Grid1->topLevelItemCount() > 0) Grid1->setCurrentItem(Grid1->topLevelItem(0));
}

void frm_oe700::cmdPrintClick() {
    const int row = Grid1->currentItem() ? Grid1->indexOfTopLevelItem(Grid1->currentItem()) : -1;
    if (row < 0 || size_t(row) >= grid_.size() || utf8::trim(grid_[size_t(row)].roNumber).empty())
        return;
    const HistoryGridRow& r = grid_[size_t(row)];
    const ReprintSettings settings = companyReprintSettings(*this);
    // The header's record number in its own table makes the filter.
    long long recno = 0;
    std::string type;
    try {
        db::Session& data = *session();
        OpenedTable h(data, r.source.table(RoTable::Header), "oe700_oe001");
        data.setDeleted(true);
        h->setOrder("OE001A");
        if (h->seek(utf8::padRight(settings.company, 5) + utf8::padRight(r.roNumber, 7))) {
            recno = h->recno();
            type = std::string(utf8::trim(h->text("oe146")));
        }
    } catch (const db::DbError&) {
        return;  // the row's set has become unreadable since the screen opened
    }
    if (recno == 0) return;
    const ReprintSource where{r.source, reprintFilter(recno, r.source.generation), true};
    if (type == "PT" || type == "RT")
        parts_invoice_reprint(*session(), settings, r.roNumber, where, preview);
    else
        invoice_reprint(*session(), settings, r.roNumber, where, preview);
}

void frm_oe700::cmdListClick() {
    const auto& g = app()->globals();
    HistoryListingRequest request;
    request.company = s(g.gcdealercode);
    request.customerName = customerName_;
    request.customerVin = customerVin_;
    request.dealerName = s(g.gcdealername);
    request.address = s(g.gcaddress);
    const std::string options = g.gccompaccessoptions.toStdString();
    request.tax = {s(g.gccountry), s(g.gcprovince), options};
    request.from = typedDate(txtDate1->text());
    request.to = typedDate(txtDate2->text());
    std::vector<HistorySource> sources;
    try {
        sources = historySources(*session(), s(g.gcserviceros), currentYear);
    } catch (const HistoryFolderError&) {
        return;
    }
    if (prepareHistoryListing(*session(), sources, grid_, request) && preview)
        preview(kListingLayout, kListingDetail);
    closeHistoryListing(*session());
}

}  // namespace torq::service::ui
