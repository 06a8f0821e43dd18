// The option sheets screen: the in-stock list and its orders, the price
// choices, the messages, the logo and the sheet's preview.
#include "vehicles/ui/ve200.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "vehicles/company_texts.h"
#include "vehicles/ui/ms200.h"
#include "vehicles/vehicle_picker.h"
#include "vehicles/vehicle_stock.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

namespace {

constexpr const char* kVehicles = "vehicles";

struct Order {
    const char* caption;
    const char* tag;
};
constexpr Order kOrders[] = {
    {"V.I.N.", "VE001F"},    {"Vehicle Year", "VE001B"},      {"Vehicle Make & Model", "VE001G"},
    {"Stock No.", "VE001C"}, {"V.I.N. (8-Digits)", "VE001H"}, {"V.I.N. (6-Digits)", "VE001I"}};

const char* const kHeadings[] = {"",     "V.I.N.", "Year",      "Make",     "Model",
                                 "Type", "Color",  "Stock No.", "Picture?", ""};

const char* const kPrices[] = {"VEHICLE\nPRICE", "SELLING\nPRICE", "KELLY BLUE\nBOOK PRICE",
                               "BLACK BOOK\nPRICE", "NO HAGGLE\nPRICE"};

}  // namespace

VE200::VE200(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Vehicle Option Sheets");
    setObjectName("frmVE200");
    lAutoCenter = true;
    lSavePosition = false;

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    for (const char* t : {"Print-Out", "Format", "and Options"})
        texts->addWidget(new clabel(t, this));
    top->addLayout(texts);
    imgLogo = new cimage(this);
    imgLogo->setObjectName("imgLogo");
    imgLogo->setScaledContents(true);
    imgLogo->setFixedSize(160, 80);
    top->addWidget(imgLogo);
    cmdChooseLogo = new ccommandbutton("...", this);
    cmdChooseLogo->setObjectName("cmdChooseLogo");
    cmdClearLogo = new ccommandbutton("X", this);
    cmdClearLogo->setObjectName("cmdClearLogo");
    for (ccommandbutton* b : {cmdChooseLogo, cmdClearLogo}) {
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    connect(cmdChooseLogo, &QPushButton::clicked, this, [this] { chooseLogo(); });
    connect(cmdClearLogo, &QPushButton::clicked, this, [this] { clearLogo(); });
    cmdTopMessage = new ccommandbutton("TOP\nMESSAGE", this);
    cmdTopMessage->setObjectName("cmdTopMessage");
    cmdBottomMessage = new ccommandbutton("BOTTOM\nMESSAGE", this);
    cmdBottomMessage->setObjectName("cmdBottomMessage");
    for (ccommandbutton* b : {cmdTopMessage, cmdBottomMessage}) {
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    connect(cmdTopMessage, &QPushButton::clicked, this, [this] { editMessage(kSheetTopCode); });
    connect(cmdBottomMessage, &QPushButton::clicked, this,
            [this] { editMessage(kSheetBottomCode); });
    layout->addLayout(top);

    auto* prices = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    int choice = 1;
    for (const char* caption : kPrices) {
        auto* b = new QRadioButton(caption, this);
        group->addButton(b, choice);
        priceButtons.push_back(b);
        prices->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, choice] { choosePrice(choice); });
        ++choice;
    }
    priceButtons.front()->setChecked(true);
    layout->addLayout(prices);

    auto* orders = new QHBoxLayout;
    for (const Order& order : kOrders) {
        auto* b = new ccommandbutton(order.caption, this);
        b->setAutoDefault(false);
        orderButtons.push_back(b);
        orders->addWidget(b);
        const char* tag = order.tag;
        connect(b, &QPushButton::clicked, this, [this, tag] { sortBy(tag); });
    }
    chkInActive = new ccheckbox(QString(), this);
    chkInActive->setObjectName("chkInActive");
    chkInActive->setToolTip("Display {InActive} Vehicles");
    orders->addWidget(chkInActive);
    connect(chkInActive, &QCheckBox::clicked, this, [this] { inactiveToggled(); });
    layout->addLayout(orders);

    layout->addWidget(new clabel("Inventory of Vehicles {All Lots}", this));
    lstVehicles = new QTableWidget(0, 10, this);
    lstVehicles->setObjectName("lstVehicles");
    QStringList headings;
    for (const char* h : kHeadings) headings << h;
    lstVehicles->setHorizontalHeaderLabels(headings);
    lstVehicles->setColumnHidden(9, true);
    lstVehicles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstVehicles->setSelectionMode(QAbstractItemView::SingleSelection);
    lstVehicles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstVehicles->verticalHeader()->hide();
    layout->addWidget(lstVehicles);
    connect(lstVehicles, &QAbstractItemView::doubleClicked, this, [this] { printSelected(); });
}

bool VE200::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = {toStd(g.gcdealercode), toStd(g.gccountry)};
    stockPrefix_ = toStd(g.gcvehicleinventory);
    data->setDeleted(true);
    letter_ = openSheetHeader(*data, company_);
    logo_ = companyText(*data, company_.company, kSheetTopCode).picture;
    showLogo();
    openVehicles();
    calc_vehicles();
    return true;
}

void VE200::openVehicles() {
    db::Session& data = *session();
    if (data.isOpen(kVehicles)) data.close(kVehicles);
    db::Cursor& v = openStockTable(data, stockPrefix_, "VE001", kVehicles);
    long long order = 0;
    {
        db::Cursor& de001 = data.use("de001", "ve200_order");
        de001.goTop();
        if (!de001.eof()) order = de001.integer("de1o1");
        data.close("ve200_order");
    }
    v.setOrder(defaultOrderTag(order));
}

std::string VE200::currentOrder() const {
    db::Session* data = const_cast<VE200*>(this)->session();
    return data && data->isOpen(kVehicles) ? data->cursor(kVehicles).order() : std::string();
}

void VE200::calc_vehicles() {
    rows_ = sheetList(session()->cursor(kVehicles), chkInActive->isChecked());
    showList();
}

void VE200::showList() {
    lstVehicles->clearContents();
    lstVehicles->setRowCount(int(rows_.size()));
    int r = 0;
    for (const SheetRow& row : rows_) {
        const QString cells[10] = {toQt(row.type),
                                   toQt(row.vin),
                                   row.year ? QString::number(row.year) : QString(),
                                   toQt(row.make),
                                   toQt(row.model),
                                   toQt(row.series),
                                   toQt(row.colour),
                                   toQt(row.stock),
                                   toQt(row.picture),
                                   QString::number(row.recnum)};
        for (int c = 0; c < 10; ++c) lstVehicles->setItem(r, c, new QTableWidgetItem(cells[c]));
        ++r;
    }
}

void VE200::sortBy(const char* tag) {
    session()->cursor(kVehicles).setOrder(tag);
    calc_vehicles();
}

void VE200::inactiveToggled() {
    openVehicles();
    calc_vehicles();
}

void VE200::choosePrice(int choice) {
    if (choice < 1 || choice > 5) return;
    price_ = PriceChoice(choice);
    priceButtons[size_t(choice - 1)]->setChecked(true);
}

std::string VE200::logoFile() const {
    db::Session* data = const_cast<VE200*>(this)->session();
    if (!data || logo_.empty()) return {};
    const auto file = companyPictureFile(data->location(), logo_);
    return file ? file->string() : std::string();
}

void VE200::printSelected() {
    const QList<QModelIndex> selected = lstVehicles->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.front().row();
    if (row < 0 || size_t(row) >= rows_.size()) return;
    db::Session& data = *session();
    db::Cursor& v = data.cursor(kVehicles);
    v.go(rows_[size_t(row)].recnum);
    fillSheet(data, v, price_, company_, logo_, logoFile());
    struct Pictures {
        db::Session& data;
        ~Pictures() { closeSheetPictures(data); }
    } pictures{data};
    const std::string layoutName = sheetLayout(letter_);
    if (layoutName.empty()) return;
    const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
    const report::Layout layout = layouts.load(layoutName);
    data.select("header1");
    report::SessionData rows(data, "header1");
    report::OutputRequest request;
    request.destination = report::Destination::Preview;
    report::runReport(layout, rows, request);
}

void VE200::editMessage(const char* code) {
    setWindowOpacity(0.0);
    QVariant argument(QString::fromLatin1(code));
    DoForm(context(), "misc/ms200", argument);
    setWindowOpacity(1.0);
}

void VE200::showLogo() {
    const std::string file = logoFile();
    if (file.empty() || !imgLogo->setPicture(toQt(file))) {
        imgLogo->clear();
        imgLogo->hide();
        return;
    }
    imgLogo->show();
}

void VE200::storeLogo() {
    setCompanyPicture(*session(), company_.company, kSheetTopCode, logo_);
}

void VE200::chooseLogo() {
    const QString chosen =
        chooserDialogs().file(this, "Filename:", "Pictures (*.bmp *.BMP)", "Select");
    if (chosen.isEmpty()) {
        showLogo();
        return;
    }
    if (chosen.contains("Untitled")) {
        logo_.clear();
    } else {
        const auto kept = keepCompanyPicture(session()->location(), toStd(chosen));
        if (!kept) {
            showLogo();
            return;
        }
        logo_ = *kept;
    }
    storeLogo();
    showLogo();
}

void VE200::clearLogo() {
    logo_.clear();
    storeLogo();
    showLogo();
}

void registerVe200Forms(FormRegistry& forms) {
    forms.add<VE200>("misc/ve200");
    forms.add<MS200>("misc/ms200");
    // As the sheet set-up's two message buttons open it, on the message code.
    forms.opening("misc/ms200", "misc/ve200: top message", QVariant(QString(kSheetTopCode)));
    forms.opening("misc/ms200", "misc/ve200: bottom message", QVariant(QString(kSheetBottomCode)));
}

}  // namespace torq::vehicles::ui
