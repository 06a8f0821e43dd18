// The service and parts customer look-up: its set-up by mode, the second
// company's tables, the searches and their events, the vehicle list,
// "DISPLAY ALL", the heading sorts, the detail panel and the choices.
#include "customers/ui/cu_srch2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <span>

#include "customers/lookup_rows.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "vehicles/vehicle_picker.h"
#include "vehicles/vehicle_stock.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

// Alias of the cursor behind the service list. A sorted list is built under the separate alias
// kServiceSorted, so the cursor of the last search stays open, and sortBy checks for that one
// before it sorts.
constexpr const char* kService = "CustsSRV";
constexpr const char* kServiceSorted = "tmp_SORTx2";
// The vehicle stock is opened under this alias once, in Init; calc_vehicles and chooseVehicle both
// fetch the cursor by it and so must not run before that.
constexpr const char* kVehicles = "VEHICLES";
// The width the constructor gives the window. Init fixes it at kNarrowWidth instead for dealer
// type "MA" and for the main-menu and customer-info modes.
constexpr int kDesignWidth = 1240;
constexpr int kNarrowWidth = 900;
// The widths of the seven shown columns of the customer lists.
constexpr int kWidths[7] = {140, 200, 160, 160, 50, 100, 120};
// The widths of the vehicle list's twelve columns.
constexpr int kVehicleWidths[12] = {20, 150, 45, 120, 120, 100, 80, 110, 60, 45, 20, 60};

// The headings and grids scroll sideways only where the window has not the
// room for them: the area asks for their whole width.
class ListsArea : public QScrollArea {
  public:
    QSize sizeHint() const override {
        QSize hint = QScrollArea::sizeHint();
        // widget() is null until setWidget has run, and then the plain hint stands. Only the width
        // is replaced; the frame is counted on both sides, so the pane fits without a sideways bar
        // when the window grants the hint.
        if (const QWidget* pane = widget())
            hint.setWidth(pane->sizeHint().width() + 2 * frameWidth());
        return hint;
    }
};

// The options in their order on the form, and the key each searches.
constexpr SearchKey kOptionKeys[11] = {SearchKey::Last,    SearchKey::First,   SearchKey::Vin,
                                       SearchKey::Licence, SearchKey::Company, SearchKey::Vin6,
                                       SearchKey::Vin8,    SearchKey::StockNo, SearchKey::Phone,
                                       SearchKey::Make,    SearchKey::Model};

// Compares whole texts, case included, so a mode and its "xIC" form are two entries:
// "APPOINTMENTx" does not match "APPOINTMENTxIC".
bool isOneOf(const QString& mode, std::initializer_list<const char*> modes) {
    return std::any_of(modes.begin(), modes.end(), [&](const char* m) { return mode == m; });
}

// The vehicle list's fields, in its columns' order.
const std::vector<db::FieldDecl>& vehicleFields() {
    using F = db::FieldDecl;
    // The order binds three other places: the values built in listRows, the headings in
    // calc_vehicles and kVehicleWidths. A field added or moved here must be added or moved there
    // too, or values land under the wrong heading.
    static const std::vector<db::FieldDecl> fields = {
        F::character("ve124", 1),  F::character("ve107", 17), F::numeric("ve101", 4, 0),
        F::character("ve102", 20), F::character("ve103", 20), F::character("ve104", 15),
        F::character("ve106", 10), F::character("ve111", 15), F::character("ve108", 3),
        F::character("ve121", 4),  F::character("ve128", 1),  F::numeric("recnum", 8, 0)};
    return fields;
}

// The vehicle list a window at a time; a row's id is the vehicle's record
// number.
class VehicleListSource : public RowSource {
  public:
    // Takes over the window of rows; each call of calc_vehicles builds a new source, because the
    // search key and text are fixed when the window is made.
    explicit VehicleListSource(std::unique_ptr<VehicleWindow> rows) : rows_(std::move(rows)) {}

    const std::vector<db::FieldDecl>& fields() const override { return vehicleFields(); }
    // Without a row to start from, the window is asked with id 0; otherwise with the record number
    // that listRows stored as the row's id.
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return listRows(rows_->after(row ? row->id : 0, n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return listRows(rows_->before(row ? row->id : 0, n));
    }
    // No total is given: the rows are fetched n at a time and never counted here.
    std::optional<long long> count() override { return std::nullopt; }
    std::optional<ListRow> find(long long id) override {
        // An id that is not in the present list gives no row. Otherwise listRows gets exactly one
        // element, so taking front() of its answer is valid.
        const std::optional<StockRow> row = rows_->listed(id);
        if (!row) return std::nullopt;
        return listRows({*row}).front();
    }

  private:
    static std::vector<ListRow> listRows(const std::vector<StockRow>& rows) {
        std::vector<ListRow> out;
        out.reserve(rows.size());
        for (const StockRow& r : rows) {
            ListRow row;
            // The record number serves twice: as the row's id, which chooseVehicle uses to move to
            // the record, and as the value of the last column.
            row.id = r.recnum;
            row.values = {Value::character(r.type),
                          Value::character(r.vin),
                          Value::numeric(Decimal::fromInt(r.year)),
                          Value::character(r.make),
                          Value::character(r.model),
                          Value::character(r.series),
                          Value::character(r.colour),
                          Value::character(r.stock),
                          Value::character(r.picture),
                          Value::character(r.lot),
                          Value::character(r.pending),
                          Value::numeric(Decimal::fromInt(r.recnum))};
            out.push_back(std::move(row));
        }
        return out;
    }

    std::unique_ptr<VehicleWindow> rows_;
};

// The list cursors' columns: the first seven shown, the record number
// riding along unseen.
constexpr const char* kListColumns[] = {"vin",         "first",    "address", "vehicle",
                                        "salesperson", "stocknum", "cu1d9",   "srecno"};

// The sortable columns, 1-based, of a list row.
const std::string& column(const ServiceRow& r, int number) {
    // Pointers to members turn a heading's number into a field: 1 is vin, 2 first, 3 address, 4
    // vehicle. Number 5, and any number out of range, gives salesperson, so the function always
    // has a string to refer to.
    static const std::string ServiceRow::*const fields[] = {
        &ServiceRow::vin, &ServiceRow::first, &ServiceRow::address, &ServiceRow::vehicle};
    return number >= 1 && number <= 4 ? r.*fields[number - 1] : r.salesperson;
}

// The dealer-type groups of the master screens.
bool carDealer(const QString& type) {
    // Types are compared exactly. The same three types decide the service master in serviceMaster
    // and the sales master in chooseRow.
    return type == "NV" || type == "UV" || type == "CY";
}

// The service customer master of a dealer type; none for an unknown type.
QString serviceMaster(const QString& type) {
    // "RV" and "MA" share one screen here, while the sales masters in chooseRow keep them apart.
    // An empty text means there is no screen to open, and callers test for it before openAside.
    return carDealer(type) ? "CU_AUTOX" : type == "RV" || type == "MA" ? "CU_RVX" : "";
}

}  // namespace

// Builds and connects the controls only; no table is touched until Init. The boxes and options are
// connected to clicked, which Qt sends for a user's click but not for setChecked, so setting them
// from the program starts no search.
CU_SRCH2::CU_SRCH2(const FormContext& context, QVariant* argument)
    : CustomerLookupScreen(context, argument) {
    makeSearchText();
    lblRecCount = named(new clabel("", this), "lblRecCount");

    static const char* const optionNames[11] = {
        "optLast", "optFirst",   "optVIN",     "optLic",         "optCompany",     "optVIN6",
        "optVIN8", "optStockNo", "optPhoneNo", "optVehicleMake", "optVehicleModel"};
    static const char* const captions[11] = {
        "Last Name",         "First Name",        "V.I.N.",       "License Number", "Company Name",
        "V.I.N. (6-Digits)", "V.I.N. (8-Digits)", "Stock Number", "Phone Number",   "Vehicle Make",
        "Vehicle Model"};
    makeKeyOptions(optionNames, captions, [this](QRadioButton* option, int) {
        // Tab stays with the search key; an option is picked by the mouse.
        framework::ui::keepOutOfTabOrder(option, Qt::ClickFocus);
        connect(option, &QRadioButton::clicked, this, [this] {
            // The focus goes to the key box first; a search that finds customers then moves it on
            // to the list. With a blank key searchrecords does nothing, but the vehicle list is
            // still rebuilt for the newly chosen key.
            txtSearch->setFocus();
            searchrecords();
            calc_vehicles();
        });
    });
    // Starts on "Last Name" so that a key is always chosen; getdefaultsearch replaces it with the
    // company's own default during Init.
    optSearch->setValue(1);
    {
        // The options stand in four columns rather than one tall row.
        delete optSearch->layout();
        // A Qt widget holds one layout, so the old one has to be gone before this grid is made;
        // the buttons survive, as a layout does not own its widgets. Buttons count from 1: i = 5
        // puts button 6, "V.I.N. (6-Digits)", in row 1, column 1.
        auto* grid = new QGridLayout(optSearch);
        for (int i = 0; i < 11; ++i) grid->addWidget(optSearch->button(i + 1), i / 4, i % 4);
    }

    cntDatabase = named(new ccontainer(this), "cntDatabase");
    chkService = named(new ccheckbox("Service Customers", cntDatabase), "chkService");
    chkParts = named(new ccheckbox("Parts Customers + OTHER", cntDatabase), "chkParts");
    {
        auto* boxes = new QHBoxLayout(cntDatabase);
        for (ccheckbox* b : {chkService, chkParts}) {
            // Both kinds are ticked at first; setUpMode narrows them to what the mode needs.
            b->setChecked(true);
            framework::ui::keepOutOfTabOrder(b, Qt::ClickFocus);
            boxes->addWidget(b);
            connect(b, &QCheckBox::clicked, this, [this] { clickDatabase(); });
        }
    }
    cntDatabase->hide();
    chkSalesCustomer =
        named(new ccheckbox("Include ALL Customer UPS with NO VIN Defined and/or Updated", this),
              "chkSalesCustomer");
    // Stays hidden, disabled and unticked except in the modes where setUpMode brings it out.
    // kinds() reads it all the same, so in the other modes it counts as not ticked.
    chkSalesCustomer->setEnabled(false);
    chkSalesCustomer->hide();
    connect(chkSalesCustomer, &QCheckBox::clicked, this, [this] { searchrecords(); });

    // Captioned beside its picture: a user sees the Add without pointing at it.
    cmdAdd = button("Add", "cmdAdd");
    cmdAdd->setToolTip("Add");
    cmdAdd->setIcon(
        QIcon(QString::fromStdString((framework::programFolder("graphics") / "new.png").string())));
    cmdAdd->hide();
    connect(cmdAdd, &QPushButton::clicked, this, [this] { add(); });
    // Command1 and Command2 are never shown; searchrecords and clickDatabase click them in turn.
    // click() has no effect on a disabled button, so disabling either one would silently drop its
    // search.
    Command1 = button("Search", "Command1");
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, [this] { search(); });
    Command2 = button("Search", "Command2");
    Command2->hide();
    connect(Command2, &QPushButton::clicked, this, [this] { searchService(); });
    Command3 = button("DISPLAY ALL", "Command3");
    Command3->setToolTip("Search ALL");
    framework::ui::keepOutOfTabOrder(Command3, Qt::ClickFocus);
    connect(Command3, &QPushButton::clicked, this, [this] { displayAll(); });

    const auto list = [&](const char* name) {
        auto* grid = named(new cgrid(this), name);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setreadonly(true);
        // The grid is captured by value, and the comparison is made at the double-click, when
        // lstResultsVEHICLES has long been set. One lambda can therefore serve all four lists
        // although the member is still unset when the first ones are made.
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid] {
            if (grid == lstResultsVEHICLES)
                chooseVehicle();
            else
                chooseRow(grid);
        });
        return grid;
    };
    lstResults = list("lstResults");
    lstResultsTRADE = list("lstResultsTRADE");
    lstResultsSRV = list("lstResultsSRV");
    lstResultsVEHICLES = list("lstResultsVEHICLES");
    framework::ui::keepOutOfTabOrder(lstResultsVEHICLES, Qt::ClickFocus);
    // These names are also read by headingRow to name the sort buttons ("Sort Customers by VIN"),
    // so they have to be set before the heading rows are built.
    lstResults->setAccessibleName("Customers");
    lstResultsTRADE->setAccessibleName("Trade-In Vehicles");
    lstResultsSRV->setAccessibleName("Dealership -- Service Customers");
    lstResultsVEHICLES->setAccessibleName("Inventory of Vehicles {All Lots}");
    // The three customer lists hide their built-in header, since buttons and labels above them
    // take its place, and each feeds the one detail panel. The vehicle list keeps its header and
    // has no part in the panel.
    for (cgrid* grid : {lstResults, lstResultsTRADE, lstResultsSRV}) {
        grid->horizontalHeader()->hide();
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, grid] { showDetail(grid); });
    }
    // The heights are fixed before the scrolling area is set up, because that area takes its own
    // height from the pane holding the first three lists.
    lstResults->setFixedHeight(200);
    lstResultsTRADE->setFixedHeight(90);
    lstResultsSRV->setFixedHeight(120);
    lstResultsVEHICLES->setFixedHeight(150);

    // A heading sorts its list; the two lists' headings are told apart by
    // their lists' names.
    const auto headingRow = [&](std::array<ccommandbutton*, 5>& into, cgrid* grid,
                                const char* const names[5]) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        const QString listName = grid->accessibleName();
        // The captions stand in the order that column() counts: "Address I & II" has i = 2, so its
        // button calls sortBy with 3, which sorts on address.
        const char* sorted[] = {"VIN", "Customer Name", "Address I & II", "Vehicle Description",
                                "Sman"};
        for (int i = 0; i < 5; ++i) {
            // A caption's "&" is shown as it stands: the button escapes it.
            into[size_t(i)] = button(sorted[i], names[i]);
            into[size_t(i)]->setFlat(true);
            framework::ui::keepOutOfTabOrder(into[size_t(i)]);
            into[size_t(i)]->setAccessibleName(QString("Sort %1 by %2").arg(listName, sorted[i]));
            into[size_t(i)]->setFixedWidth(kWidths[i]);
            row->addWidget(into[size_t(i)]);
            connect(into[size_t(i)], &QPushButton::clicked, this,
                    [this, grid, i] { sortBy(grid, i + 1); });
        }
        // The last two columns get plain labels rather than buttons, so they cannot be sorted.
        for (auto [caption, width] :
             {std::pair{"Stock No.", kWidths[5]}, std::pair{"Customer No.", kWidths[6]}}) {
            auto* heading = new clabel(caption, this);
            heading->setFixedWidth(width);
            row->addWidget(heading);
        }
        row->addStretch();
        return row;
    };
    const char* const mainNames[5] = {"lblVIN", "Label5", "Label6", "Label7", "Label9"};
    const char* const serviceNames[5] = {"Label40", "Label41", "Label42", "Label44", "Label46"};
    QHBoxLayout* mainHeadings = headingRow(headers, lstResults, mainNames);
    QHBoxLayout* serviceHeadings = headingRow(serviceHeaders, lstResultsSRV, serviceNames);

    // The panel in three columns of seven, the name first, then the
    // company: whole on a small screen under the lists.
    QGridLayout* detail = makeDetailPanel(
        [](int i) {
            // Items 0 and 1 change places and the rest keep their order. Each block of seven
            // starts two grid columns further right: item 8 gives row 1, column 2, and the last,
            // item 20, gives row 6, column 4.
            const int at = i == 0 ? 1 : i == 1 ? 0 : i;
            return std::pair(at % 7, (at / 7) * 2);
        },
        0);
    detail->setVerticalSpacing(0);
    // The items begin in columns 0, 2 and 4; the columns beside them share the spare width.
    for (int c : {1, 3, 5}) detail->setColumnStretch(c, 1);

    auto* keys = new QHBoxLayout;
    keys->addWidget(new clabel("Search Key", this));
    keys->addWidget(txtSearch, 1);
    keys->addWidget(Command3);
    keys->addWidget(lblRecCount);
    // Add stands at the left beside the boxes, in view however wide the
    // search row grows.
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(cntDatabase);
    boxes->addWidget(cmdAdd);
    boxes->addWidget(chkSalesCustomer);
    boxes->addStretch();
    // The headings stand at the widths of the grid columns below them, wider
    // than a small screen: headings and grids scroll sideways together in an
    // area of their own, and the detail panel stands below them.
    auto* listsPane = new QWidget;
    listsPane->setObjectName(QStringLiteral("listsPane"));
    auto* lists = new QVBoxLayout(listsPane);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->addLayout(mainHeadings);
    lists->addWidget(lstResults);
    lists->addWidget(new clabel("Trade-In Vehicles", this));
    lists->addWidget(lstResultsTRADE);
    lists->addWidget(new clabel("Dealership -- Service Customers", this));
    lists->addLayout(serviceHeadings);
    lists->addWidget(lstResultsSRV);
    auto* listsArea = new ListsArea;
    listsArea->setObjectName(QStringLiteral("listsArea"));
    listsArea->setFrameShape(QFrame::NoFrame);
    listsArea->setFocusPolicy(Qt::NoFocus);
    listsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The pane grows with the area when the window is wide, and keeps its minimum width and
    // scrolls when it is not.
    listsArea->setWidgetResizable(true);
    listsArea->setWidget(listsPane);
    listsArea->setMinimumWidth(0);
    // Room for the sideways bar is added to the pane's height. The vertical bar is switched off,
    // so without that room the bar would cover the foot of the service list with no way to scroll
    // to it.
    listsArea->setFixedHeight(listsPane->minimumSizeHint().height() +
                              listsArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    auto* middle = new QVBoxLayout;
    middle->addWidget(listsArea);
    middle->addLayout(detail);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(optSearch);
    layout->addLayout(boxes);
    layout->addLayout(middle);
    layout->addWidget(new clabel("Inventory of Vehicles {All Lots}", this));
    layout->addWidget(lstResultsVEHICLES);
    // Enter on a blank key leaves the customers and the vehicles as they are. Otherwise the
    // customers are searched first and the vehicle list is rebuilt on the same key.
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        if (txtSearch->text().trimmed().isEmpty()) return;
        searchrecords();
        calc_vehicles();
    });
    resize(kDesignWidth, minimumSizeHint().height());
}

// The counterpart of chosenKey: position i in kOptionKeys is button i + 1. A key that has no
// option on this form falls back to "Last Name".
QRadioButton* CU_SRCH2::option(SearchKey key) const {
    for (int i = 0; i < 11; ++i)
        if (kOptionKeys[i] == key) return optSearch->button(i + 1);
    return optSearch->button(1);
}

SearchKey CU_SRCH2::chosenKey() const {
    // A value outside 1 to 11, as when no option is ticked, counts as a search by last name, so
    // the table is never read out of bounds.
    const int v = optSearch->value();
    return v >= 1 && v <= 11 ? kOptionKeys[v - 1] : SearchKey::Last;
}

ctextbox* CU_SRCH2::holderOf(SearchKey key) const {
    // Only the two name keys have a box of their own; the other nine, a phone number or a licence
    // plate for example, all go through txtVIN.
    return key == SearchKey::Last ? txtLast : key == SearchKey::First ? txtFirst : txtVIN;
}

// The order matters: the mode and the folder prefix are worked out before the customer tables are
// opened, setUpMode ticks the boxes before setHeading reads them, and the empty lists are bound
// last. Returns false only when startLookup gives no globals.
bool CU_SRCH2::Init() {
    const framework::AppGlobals* started = startLookup();
    if (!started) return false;
    const framework::AppGlobals& globals = *started;
    db::Session* data = session();
    stockPrefix_ = s(globals.gcvehicleinventory);
    interCompany_ = isInterCompanyMode(s(lccaller));
    // Outside the inter-company modes the prefix is empty, and cu001 then names the same table as
    // cu001_srv.
    customerPrefix_ = interCompany_ ? s(globals.gcintercompanyap) : std::string();
    // Set before anything can fail, so a look-up that is closed without a choice, or whose second
    // company cannot be opened, hands back "EXIT".
    setRetVal(QString("EXIT"));
    // 1. deleted rows hidden, exact comparisons
    data->setDeleted(true);
    data->setExact(true);
    // 2. the width
    if (globals.gcdealertype == "MA" ||
        isOneOf(lccaller, {"MAIN_MENU", "MAIN_MENUxIC", "CUSTOMER_INFO", "CUSTOMER_INFOx"}))
        setFixedWidth(kNarrowWidth);
    // 3. the vehicle order
    db::Cursor& own = data->use("de001", "de001alt");
    own.goTop();
    // This setting comes from the de001 opened without a prefix, whereas getdefaultsearch reads
    // the one under customerPrefix_. An empty table gives 0. The alias is closed as soon as the
    // value is read.
    const long long order = own.eof() ? 0 : own.integer("de1o1");
    data->close("de001alt");
    // 4. the vehicle stock and its list
    db::Cursor& stock = vehicles::openStockTable(*data, stockPrefix_, "VE001", kVehicles);
    // The order is set before calc_vehicles builds its window on this cursor.
    stock.setOrder(vehicles::defaultOrderTag(order));
    calc_vehicles();
    // 5. the customer tables
    data->use("cu001", "cu001_srv");
    // These two stay open beside cu001 and cu002, which openSecondCompany opens with the prefix.
    // showDetail reads cu001_srv for the service list and cu001 for the other two lists.
    data->use("cu002", "cu002_srv");
    if (!openSecondCompany()) {
        // The form is released from the event loop, after Init has returned, and not in the middle
        // of its own start. Init still answers true, and the result is already "EXIT".
        QTimer::singleShot(0, this, [this] { release(); });
        return true;
    }
    // 6. the mode, 7. the heading
    setUpMode();
    setHeading();
    // 8. the result and the default key
    lcvin.clear();
    getdefaultsearch();
    // 9. the lists
    fillList(kCusts, lstResults, {});
    fillList(kTrade, lstResultsTRADE, {});
    fillList(kService, lstResultsSRV, {});
    queryhitcount(QString("INIT"));
    txtSearch->setFocus();
    return true;
}

// Returns false only when a file is missing under a non-empty prefix, after telling the user. Any
// other database error, and a missing file of the look-up's own company, is thrown on.
bool CU_SRCH2::openSecondCompany() {
    db::Session& data = *session();
    try {
        data.use(customerPrefix_ + "cu001", "cu001");
        data.use(customerPrefix_ + "cu002", "cu002");
        return true;
    } catch (const db::DbError& e) {
        if (e.number() != db::err::kFileNotFound || customerPrefix_.empty()) throw;
        messages().messageBox(
            "The customer files of the second company cannot be opened from the folder \"" +
                q(customerPrefix_) + "\".",
            framework::mb::kExclamation, "Customer Look-Up");
        return false;
    }
}

void CU_SRCH2::setUpMode() {
    const QString& m = lccaller;
    // A mode that none of the branches names, such as "MAIN_MENU" or "OTHER", keeps both boxes
    // ticked and open to change. usable false fixes the choice: "SHIPTO_FORM" lists parts
    // customers only, while "PARTS_EDIT" starts that way but lets the user tick the other box.
    bool service = true, parts = true, usable = true;
    if (isOneOf(m, {"APPOINTMENTx", "APPOINTMENTxIC", "SERVICE_EDIT", "SERVICE_EDITx",
                    "SERVICE_EDITxIC", "PURCHASE_ENTRY", "PURCHASE_ENTRYxIC"})) {
        parts = false;
        usable = false;
    } else if (isOneOf(m, {"PARTS_EDIT", "PARTS_EDITx", "ARwarranty"})) {
        service = false;
    } else if (m == "ARcustomerpay") {
        parts = false;
    } else if (m == "SHIPTO_FORM") {
        service = false;
        usable = false;
    }
    chkService->setChecked(service);
    chkParts->setChecked(parts);
    chkService->setEnabled(usable);
    chkParts->setEnabled(usable);
    cntDatabase->show();
    // A customer a document needs can be added where it is looked up: a
    // walk-in buyer of parts too.
    if (isOneOf(m,
                {"SERVICE_EDIT", "SERVICE_EDITx", "SERVICE_EDITxIC", "PARTS_EDIT", "PARTS_EDITx"}))
        cmdAdd->show();
    // Here the box is offered unticked; the appointment modes below offer it ticked.
    if (isOneOf(m, {"PARTS_EDIT", "PARTS_EDITx"})) {
        chkSalesCustomer->show();
        chkSalesCustomer->setEnabled(true);
    }
    if (isOneOf(m, {"APPOINTMENTx", "APPOINTMENTxIC"})) {
        // A booking may be for a customer whose vehicle is not on file yet
        // (its record holds the customer number for a VIN): the book's
        // look-up lists them unless the box is cleared.
        chkSalesCustomer->show();
        chkSalesCustomer->setEnabled(true);
        chkSalesCustomer->setChecked(true);
    }
}

void CU_SRCH2::setHeading() {
    // The heading follows the parts box alone, so it reads "Customer No." when both boxes are
    // ticked too. Only the main list's first heading changes; the service list keeps "VIN".
    headers[0]->setText(chkParts->isChecked() ? "Customer No." : "VIN");
}

void CU_SRCH2::getdefaultsearch() {
    db::Session& data = *session();
    db::Cursor& de001 = data.use(customerPrefix_ + "de001", "de001");
    de001.goTop();
    // An empty table gives key 0, and defaultSearchKey turns the number into a search key.
    // setChecked sends no click, so choosing the default starts no search.
    const long long key = de001.eof() ? 0 : de001.integer("de1j8");
    data.close("de001");
    option(defaultSearchKey(key))->setChecked(true);
}

void CU_SRCH2::queryhitcount(const std::optional<QString>& status) {
    // The text of `status` is not used; its presence alone means that there is no count to show.
    // Otherwise the count is that of the main list: trade-ins and service rows are not in it, not
    // even when searchService calls this.
    showHitCount(status ? std::nullopt : std::optional<size_t>(custs_.size()));
}

KindBoxes CU_SRCH2::kinds() const {
    // Read afresh at each search, so the three boxes count as they stand at that moment.
    return {chkService->isChecked(), chkParts->isChecked(), chkSalesCustomer->isChecked()};
}

ServiceSearchContext CU_SRCH2::searchContext() const {
    const framework::AppGlobals& globals = app()->globals();
    return {company_, s(globals.gcdealertype), s(globals.gcid), globals.userMay(72)};
}

void CU_SRCH2::search() {
    // Emptied first, so that a search stopped by a blank key leaves no earlier text behind for
    // searchService to run on.
    typed_.clear();
    // 1. a blank key searches nothing
    if (txtSearch->text().trimmed().isEmpty()) {
        txtSearch->setFocus();
        return;
    }
    // 2. to 4.
    typed_ = txtSearch->text();
    clearForSearch(lstResults, lstResultsTRADE);
    ctextbox* holder = holderOf(chosenKey());
    // The key goes into the box that belongs to the chosen option, resetfields is told which box
    // that is, and the request then reads its text back from the same box.
    holder->setText(txtSearch->text());
    resetfields(holder);
    // 5. to 7.
    ServiceSearchRequest request;
    request.prefix = customerPrefix_;
    request.text = s(holder->text());
    request.key = chosenKey();
    request.kinds = kinds();
    // Marks the search of the main list, the one that runs under customerPrefix_ and fills the
    // trade-ins and leftOut_. searchService passes false, sets no prefix and keeps only the rows.
    request.mainSearch = true;
    ServiceLists found = searchServiceCustomers(*session(), searchContext(), request);
    leftOut_ = found.leftOut;
    custs_ = std::move(found.rows);
    // custs_ keeps the order of the search, while shown_ is what the grid displays and may be
    // re-sorted. The two must hold the same rows, and shown_ must match the grid row for row,
    // because selectedRow uses the grid's row number as its index.
    shown_ = custs_;
    trade_ = std::move(found.trade);
    // 8. and 9.
    queryhitcount();
    fillList(kCusts, lstResults, shown_);
    fillList(kTrade, lstResultsTRADE, trade_);
    lrelease = true;
}

void CU_SRCH2::searchService() {
    // The text the main search has just run on, before its double quotes
    // became blanks: a key of quotes only lists both companies alike.
    const QString typed = typed_.isEmpty() ? txtSearch->text() : typed_;
    // The saved text serves one call only; a later call without a main search before it takes the
    // text of the box.
    typed_.clear();
    if (typed.trimmed().isEmpty()) {
        txtSearch->setFocus();
        return;
    }
    // The list is emptied before the mode is tested, so outside the inter-company modes it stays
    // blank, and in them no rows of an earlier search remain.
    lstResultsSRV->setRecordSource(nullptr);
    service_.clear();
    serviceShown_.clear();
    fillList(kService, lstResultsSRV, {});
    if (!interCompany_) return;
    // The box shows the key without double quotes, but the request below gets the text as it was
    // typed.
    txtSearch->setText(q(withoutDoubleQuotes(s(typed))));
    ctextbox* holder = holderOf(chosenKey());
    holder->setText(txtSearch->text());
    resetfields(holder);
    ServiceSearchRequest request;
    request.text = s(typed);
    request.key = chosenKey();
    request.kinds = kinds();
    request.mainSearch = false;
    service_ = searchServiceCustomers(*session(), searchContext(), request).rows;
    serviceShown_ = service_;
    queryhitcount();
    fillList(kService, lstResultsSRV, serviceShown_);
    lrelease = true;
}

void CU_SRCH2::searchrecords() {
    // The old hint is removed before the blank test, so it does not outlive the search it belonged
    // to.
    setStatusHint(QString());
    if (txtSearch->text().trimmed().isEmpty()) return;
    // click() runs the connected search before it returns, so both lists are complete when the
    // hint is worked out. The order must stay: the first search saves the text that the second one
    // takes.
    Command1->click();
    Command2->click();
    setStatusHint(leftOutHint(false));
    // The main list alone decides: when it is empty the focus returns to the key, even if the
    // service list has rows.
    if (custs_.empty()) {
        txtSearch->setFocus();
        return;
    }
    selectFirst();
}

void CU_SRCH2::selectFirst() {
    // All three lists are cleared so that one row at most is selected among them. Selecting row 0
    // then fills the detail panel through selectionChanged.
    for (cgrid* grid : {lstResults, lstResultsTRADE, lstResultsSRV}) grid->clearSelection();
    if (shown_.empty()) return;
    lstResults->setFocus();
    lstResults->selectRow(0);
}

void CU_SRCH2::clickDatabase() {
    setStatusHint(QString());
    // One kind at least must be ticked: clearing the last ticked box ticks both. This comes before
    // setHeading, which reads the boxes, and sends no further click.
    if (!chkService->isChecked() && !chkParts->isChecked()) {
        chkService->setChecked(true);
        chkParts->setChecked(true);
    }
    setHeading();
    // With a blank key, as after "DISPLAY ALL", only the boxes and the heading change and the
    // lists stay as they are. The vehicle list does not depend on the boxes and is not rebuilt
    // here.
    if (txtSearch->text().trimmed().isEmpty()) return;
    Command1->click();
    Command2->click();
    setStatusHint(leftOutHint(false));
    if (!shown_.empty()) selectFirst();
}

void CU_SRCH2::calc_vehicles() {
    // While binding_ is set showDetail returns at once, so selection changes during the rebuild do
    // not touch the panel.
    binding_ = true;
    db::Cursor& stock = session()->cursor(kVehicles);
    const std::string text = s(txtSearch->text());
    // The old source is taken off the grid before a new window is made on the same stock cursor.
    lstResultsVEHICLES->setRowSource(nullptr, {});
    auto source = std::make_shared<VehicleListSource>(
        std::make_unique<VehicleWindow>(stock, chosenKey(), text));
    QList<cgridcolumn> columns;
    for (const db::FieldDecl& f : vehicleFields()) {
        cgridcolumn c;
        c.field = QString::fromStdString(f.name);
        columns << c;
    }
    const char* headings[] = {"",      "V.I.N.",    "Year",     "Make",  "Model", "Type",
                              "Color", "Stock No.", "Picture?", "LotNo", "",      ""};
    // Headings and widths go by position, so both arrays must have an entry for each of the twelve
    // fields.
    for (int i = 0; i < 12; ++i) columns[i].header = headings[i];
    lstResultsVEHICLES->setRowSource(source, columns);
    for (int i = 0; i < 12; ++i) lstResultsVEHICLES->setColumnWidth(i, kVehicleWidths[i]);
    // No vehicle is selected beforehand; chooseVehicle acts on a row the user has picked.
    lstResultsVEHICLES->clearSelection();
    binding_ = false;
}

void CU_SRCH2::fillList(const char* alias, cgrid* list, const std::vector<ServiceRow>& rows) {
    // Rebuilds the cursor under `alias` and binds it to the grid. `rows` should be the vector that
    // rowsOf gives for this list, otherwise a chosen row would stand for another customer.
    db::Cursor& cursor = startList(alias, list, listDecl(alias, kListColumns));
    for (const ServiceRow& r : rows)
        cursor.append({{"vin", Value::character(r.vin)},
                       {"first", Value::character(r.first)},
                       {"address", Value::character(r.address)},
                       {"vehicle", Value::character(r.vehicle)},
                       {"salesperson", Value::character(r.salesperson)},
                       {"stocknum", Value::character(r.stocknum)},
                       {"cu1d9", Value::character(r.cu1d9)},
                       {"srecno", Value::character(r.srecno)}});
    // Appending leaves the cursor on the last row; it goes back to the top before the grid is
    // bound.
    cursor.goTop();
    QList<cgridcolumn> columns;
    // Only the first seven fields become columns. srecno stays in the cursor, and chooseRow takes
    // it from the row vectors instead.
    for (const char* field : std::span(kListColumns).first(7)) {
        cgridcolumn c;
        c.field = field;
        columns << c;
    }
    list->setRecordSource(&cursor, columns);
    endList(list, kWidths, 7);
}

void CU_SRCH2::displayAll() {
    // When the user declines, nothing has been changed yet: key, lists and count all stay.
    if (!askDisplayAll(session()->cursor("cu001").recordCount())) return;
    for (cgrid* grid : {lstResults, lstResultsTRADE, lstResultsSRV}) grid->setRecordSource(nullptr);
    txtSearch->setText("");
    // Uses the ticked kinds and the company prefix but no key. Trade-ins and service rows are not
    // part of the answer, so both lists are emptied below and only the main list is filled.
    ServiceLists found =
        displayAllServiceCustomers(*session(), searchContext(), customerPrefix_, kinds());
    custs_ = std::move(found.rows);
    leftOut_ = found.leftOut;
    shown_ = custs_;
    trade_.clear();
    service_.clear();
    serviceShown_.clear();
    fillList(kService, lstResultsSRV, {});
    queryhitcount();
    fillList(kCusts, lstResults, shown_);
    fillList(kTrade, lstResultsTRADE, trade_);
    lrelease = true;
    selectFirst();
    // Set after the lists, since the hint depends on leftOut_ and on whether custs_ is empty.
    setStatusHint(leftOutHint(true));
}

QString CU_SRCH2::leftOutHint(bool afterDisplayAll) const {
    LeftOutWays ways;
    ways.withoutVehicle = chkSalesCustomer;
    ways.parts = chkParts;
    ways.notParts = chkService;
    // Add is mentioned only while its button can be seen, that is, in the modes where setUpMode
    // shows it.
    ways.partsListed = QStringLiteral("this look-up lists service customers") +
                       (cmdAdd->isVisible() ? QStringLiteral("; Add makes one") : QString());
    ways.notPartsListed = QStringLiteral("this look-up lists parts customers");
    return CustomerLookupScreen::leftOutHint(leftOut_, custs_.empty(), afterDisplayAll, ways);
}

const std::vector<ServiceRow>& CU_SRCH2::rowsOf(const cgrid* list) const {
    // Any list other than the main and the trade-in list is taken for the service list, so
    // lstResultsVEHICLES must not be passed.
    return list == lstResults ? shown_ : list == lstResultsTRADE ? trade_ : serviceShown_;
}

std::optional<ServiceRow> CU_SRCH2::selectedRow(cgrid* list) const {
    const std::vector<ServiceRow>& rows = rowsOf(list);
    if (rows.empty() || !list->selectionModel()) return std::nullopt;
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    if (selected.isEmpty()) return std::nullopt;
    const int row = selected.first().row();
    // A row number beyond the vector counts as no selection. The row is returned as a copy, so it
    // stays valid even if the lists are refilled while the caller works with it.
    if (row < 0 || size_t(row) >= rows.size()) return std::nullopt;
    return rows[size_t(row)];
}

void CU_SRCH2::showDetail(cgrid* list) {
    if (binding_) return;
    const std::optional<ServiceRow> row = selectedRow(list);
    if (!row) return;
    db::Cursor& c = session()->cursor(list == lstResultsSRV ? "cu001_srv" : "cu001");
    // The order is set at each call because the seek depends on it: the key is the company
    // followed by the customer number. If the record is missing or deleted, the panel keeps what
    // it showed before.
    c.setOrder("CU001E");
    if (!c.seek(company_ + row->cu1d9) || c.isDeleted()) return;
    const std::array<std::string, 21> values = detailValues(c);
    for (int i = 0; i < 21; ++i) lblSTATUS[size_t(i)]->setText(q(values[size_t(i)]));
}

void CU_SRCH2::sortBy(cgrid* list, int number) {
    const bool main = list == lstResults;
    const char* source = main ? kCusts : kService;
    if (!lrelease || !session()->isOpen(source)) return;
    // Sorting starts from the search's own order and not from the order on screen, so rows with
    // equal values stand as the search found them, whatever heading was clicked before. The order
    // is always ascending and compares bytes: "Z" comes before "a".
    std::vector<ServiceRow> sorted = main ? custs_ : service_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [number](const ServiceRow& a, const ServiceRow& b) {
                         return column(a, number) < column(b, number);
                     });
    (main ? shown_ : serviceShown_) = std::move(sorted);
    fillList(main ? kSorted : kServiceSorted, list, main ? shown_ : serviceShown_);
}

void CU_SRCH2::openAside(const QString& form, const QStringList& argument) {
    // The look-up steps aside while the screen it opened is open.
    setWindowOpacity(0.0);
    QVariant value(argument);
    DoForm(context(), form, value);
    setWindowOpacity(1.0);
}

void CU_SRCH2::prepare(const QString& result) {
    // Keeps lcvin and the form's return value in step; an empty result is handed back as "EXIT".
    lcvin = result;
    setRetVal(lcvin.isEmpty() ? QString("EXIT") : lcvin);
}

void CU_SRCH2::finish() {
    // Hands back what lcvin holds at this moment, then closes the look-up.
    prepare(lcvin);
    release();
}

void CU_SRCH2::chooseRow(cgrid* list) {
    const std::optional<ServiceRow> row = selectedRow(list);
    if (!row) return;
    // The number is what the caller gets, while the record number goes to the master screens
    // opened below.
    const QString number = q(row->cu1d9);
    const QString recno = q(row->srecno);
    const QString type = app()->globals().gcdealertype;
    const QString& m = lccaller;
    if (list == lstResultsSRV) {
        // The first character tells the caller where a result comes from: "!" a service customer,
        // "+" a vehicle, "?" a customer to add; a row of the main or trade-in list gives the bare
        // number. In mode "ADJUSTMENTxIC" the result is set but the look-up stays open.
        prepare("!" + number);
        if (m == "ADJUSTMENTxIC") return;
        if (m == "MAIN_MENUxIC") {
            QString screen;
            // A number that starts with "P-" goes to the parts screen only while the parts box is
            // ticked; with the box cleared, the same number opens the service master of the dealer
            // type.
            if (chkParts->isChecked() && number.startsWith("P-"))
                screen = "CU_PART";
            else
                screen = serviceMaster(type);
            if (!screen.isEmpty()) openAside(screen, {recno, "SERVICE_EDIT"});
        }
        finish();
        return;
    }
    prepare(number);
    // A mode not named here opens nothing and just hands the number back. The look-up closes in
    // every case, also when the dealer type has no master screen.
    if (m == "MAIN_MENU") {
        const QString screen = carDealer(type) ? "CU_AUTO"
                               : type == "MA"  ? "CU_BOAT"
                               : type == "RV"  ? "CU_RV"
                                               : "";
        if (!screen.isEmpty()) openAside(screen, {recno, "SALESINQUIRYx"});
    } else if (m == "MAIN_MENUxIC") {
        if (carDealer(type)) openAside("CU_AUTO", {recno, "MAIN_MENUxIC"});
    } else if (m == "SERVICE_EDIT") {
        const QString screen = serviceMaster(type);
        if (!screen.isEmpty()) openAside(screen, {recno, "SERVICE_EDIT"});
    } else if (m == "PARTS_EDIT") {
        openAside("CU_PART", {recno, "PARTS_EDIT"});
    } else if (m == "SHIPTO_FORM") {
        openAside("SH_FRM", {"0", "SHIP-TO_MASTER", number});
    }
    finish();
}

void CU_SRCH2::chooseVehicle() {
    if (!lstResultsVEHICLES->selectionModel()) return;
    const QModelIndexList selected = lstResultsVEHICLES->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    // The grid may have no row to give for this position; then the double-click does nothing.
    const ListRow* row = lstResultsVEHICLES->listRow(selected.first().row());
    if (!row) return;
    db::Cursor& stock = session()->cursor(kVehicles);
    // ve100 is not one of the listed fields, so the stock cursor is moved to the record by its
    // number and the value is read there, at its padded width.
    stock.go(row->id);
    prepare("+" + q(stock.padded("ve100")));
    finish();
}

void CU_SRCH2::add() {
    // Opened from the main menu, the look-up adds the customer itself, on
    // the master a double-click opens (the service or the parts customers');
    // every other caller adds it on the "?" it is handed back.
    if (lccaller == "SERVICE_EDIT") {
        // "00000" stands where chooseRow passes a record number, and "SALESADD" in the place of
        // the mode. With an unknown dealer type no screen opens, yet "?" is still handed back
        // below.
        const QString screen = serviceMaster(app()->globals().gcdealertype);
        if (!screen.isEmpty()) openAside(screen, {"00000", "SALESADD"});
    } else if (lccaller == "PARTS_EDIT") {
        openAside("CU_PART", {"00000", "SALESADD"});
    }
    prepare("?");
    finish();
}

void CU_SRCH2::keyPressEvent(QKeyEvent* event) {
    // Enter belongs to the search key box; it never closes the look-up.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    cbaseform::keyPressEvent(event);
}

void registerCuSrch2Screens(shell::ScreenRegistry& screens) {
    // The menu passes mode "SERVICE_EDIT", so a chosen row and the Add button both open the
    // service master of the dealer type.
    screens.add({"Service", "Service Customers", 0, "misc/cu_srch2", shell::MenuFamily::Both,
                 "SERVICE_EDIT"});
}

void registerCuSrch2Form(FormRegistry& forms) {
    // The form is added under its name first, and the openings below refer to that name. A mode
    // must be spelled as setUpMode and chooseRow compare it; an unknown text would simply get both
    // kinds ticked and the bare number back.
    forms.add<CU_SRCH2>("misc/cu_srch2");
    // The look-up as its callers open it, each with the mode it passes.
    forms.opening("misc/cu_srch2", "misc/ar5b_frm: OE2FORM", QVariant("OE2FORM"));
    forms.opening("misc/cu_srch2", "misc/ar4_frm: ADJUSTMENTxIC", QVariant("ADJUSTMENTxIC"));
    forms.opening("misc/cu_srch2", "app_frm: APPOINTMENTx", QVariant("APPOINTMENTx"));
    forms.opening("misc/cu_srch2", "app_frm: APPOINTMENTxIC", QVariant("APPOINTMENTxIC"));
    forms.opening("misc/cu_srch2", "misc/oe300: OTHER", QVariant("OTHER"));
    forms.opening("misc/cu_srch2", "oeform: PARTS_EDITx", QVariant("PARTS_EDITx"));
    forms.opening("misc/cu_srch2", "oeform: SERVICE_EDITx", QVariant("SERVICE_EDITx"));
}

}  // namespace torq::customers::ui
