// The customer look-up: its set-up by mode, the lists and their header
// sorts, the detail panel, the filters, the special accounts, the R.O.
// number, Add, the right-click and the dispatch of a chosen row.
#include "customers/ui/cu_srch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "customers/lookup_rows.h"
#include "customers/quotation_register.h"
#include "customers/register_charts.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/utility.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

// One width for each entry of kListColumns, in the same order. The first six are also the fixed
// widths of the heading buttons, so a column and its heading change together: the third, 200, is
// both the address column and the "Address I & II" button.
constexpr int kWidths[10] = {175, 225, 200, 80, 215, 55, 24, 10, 128, 70};
// The form's width, and the lists' heights: the main list's is shorter by
// the row of the basis boxes in the modes that show them.
constexpr int kDesignWidth = 1000;
constexpr int kListHeight = 164;
constexpr int kListHeightWithOptions = 144;
constexpr int kTradeListHeight = 64;

// The comparison is exact, case, blanks and hyphens included. "AR INQUIRE" with a blank and
// "AR-INVOICE" with a hyphen are different modes, and a mode spelled otherwise falls into no
// group.
bool isOneOf(const QString& mode, std::initializer_list<const char*> modes) {
    return std::any_of(modes.begin(), modes.end(), [&](const char* m) { return mode == m; });
}

// The mode groups of the set-up.
bool quoteModes(const QString& m) {
    // A name ending in "x" gets the same set-up as the plain one. The difference comes in
    // chooseRow(), which tests the plain names only, so with "SHOWROOMQUOTEx" a chosen row is
    // handed back without opening a master form.
    return isOneOf(m, {"SHOWROOMQUOTE", "SHOWROOMQUOTEx"});
}
bool editModes(const QString& m) {
    return isOneOf(m, {"SHOWROOMEDIT", "SHOWROOMEDITx"});
}
bool salesModes(const QString& m) {
    // These modes get the period and basis boxes and are searched as soon as the form opens.
    return isOneOf(m, {"SALESEDIT", "SALESEDITx", "SALESADD", "SALESADDx", "SALESINQUIRY",
                       "SALESINQUIRYx", "QUOTEADD", "QUOTEADDx", "F10"});
}
bool inquiryModes(const QString& m) {
    // These modes get the period and basis boxes as well as the account panel and the R.O. number,
    // but Init() runs no search for them.
    return isOneOf(m, {"AR INQUIRE", "AR INQUIREx", "ORDER INQUIRY", "ORDER INQUIRYx", "AR-INVOICE",
                       "AR-RECEIPT", "AR-ADJUSTMENT"});
}
bool ledgerModes(const QString& m) {
    // These modes get the account panel and the R.O. number only. Their period boxes stay
    // disabled, which periodsEnabled() reports to afterSearchFocus().
    return isOneOf(m, {"FI-QUICKQUOTE", "GL-CHEQUES", "GL-JOURNAL-ENTRY"});
}

// The list cursors' columns, as column() numbers them from 1.
constexpr const char* kListColumns[] = {"vin",         "first",    "address", "stocknum", "vehicle",
                                        "salesperson", "glupdate", "status1", "cu1d9",    "srecno"};

// The members stand in the order of kListColumns, and the two tables must be changed together, or
// values land under the wrong heading. Number 4 gives stocknum; 10, like any number outside 1 to
// 9, gives srecno, so the index never leaves the array.
const std::string& column(const LookupRow& r, int number) {
    static const std::string LookupRow::*const fields[] = {
        &LookupRow::vin,      &LookupRow::first,   &LookupRow::address,
        &LookupRow::stocknum, &LookupRow::vehicle, &LookupRow::salesperson,
        &LookupRow::glupdate, &LookupRow::status1, &LookupRow::cu1d9};
    return number >= 1 && number <= 9 ? r.*fields[number - 1] : r.srecno;
}

using utf8::trimmed;

// The special accounts of the account panel, 17 characters each.
std::string accountValue(const char* name) {
    // The width is part of the value handed back: "[C.O.D.]" has 8 characters and gets 9 blanks
    // after it, "[INTERNAL]" has 10 and gets 7.
    return utf8::padRight(name, 17);
}

}  // namespace

// Builds every control in its most restricted state, with the mode-dependent ones disabled or
// hidden; setUpMode() later only switches things on. No table is read here, as that waits for
// Init(). An argument that is null or not a QString leaves hasMode_ false, and the look-up then
// chooses nothing and returns nothing.
CU_SRCH::CU_SRCH(const FormContext& context, QVariant* argument)
    : CustomerLookupScreen(context, argument) {
    hasMode_ = argument && argument->typeId() == QMetaType::QString;

    const auto box = [&](const char* caption, const char* name) {
        return named(new ccheckbox(caption, this), name);
    };

    makeSearchText();
    static const char* const optionNames[11] = {
        "optLast",    "optFirst", "optVIN",  "optLic",         "optCompany",     "optStockNo",
        "optPhoneNo", "optVIN8",  "optVIN6", "optVehicleMake", "optVehicleModel"};
    static const char* const captions[11] = {
        "Last Name",         "First Name",   "V.I.N.",       "License Number",
        "Company Name",      "Stock Number", "Phone Number", "V.I.N. (8-Digits)",
        "V.I.N. (6-Digits)", "Vehicle Make", "Vehicle Model"};
    // The callback runs before chk_cobuyer is created further down. That works because the inner
    // lambda reads the member through this at the time of the click, not when it is connected.
    makeKeyOptions(optionNames, captions, [this](QRadioButton* option, int i) {
        connect(option, &QRadioButton::clicked, this, [this, i] {
            // Options 0 and 1 are the last and first name, the keys a co-buyer can be searched by.
            // For another key the box is unticked before it is disabled, because request() reads
            // the tick whether or not the box is enabled.
            const bool nameKey = i < 2;
            if (!nameKey) chk_cobuyer->setChecked(false);
            chk_cobuyer->setEnabled(nameKey);
            txtSearch->setFocus();
            searchrecords();
        });
    });
    optSearch->setValue(1);
    chk_cobuyer = box("", "chk_cobuyer");
    chk_cobuyer->setToolTip("Search by Co-Buyer");
    const char* periods[] = {"Today", "Yesterday", "Last Week", "Last Month", "Last Year", "All"};
    for (int i = 0; i < 6; ++i) {
        Check[size_t(i)] = box(periods[i], ("Check" + std::to_string(i + 1)).c_str());
        Check[size_t(i)]->setEnabled(false);
        // The boxes are numbered from 1 for clickPeriod() but stored from 0. Qt sends clicked
        // after the box has changed its state, and not for setChecked(), so the handlers see the
        // new state and may set other boxes without starting further searches.
        connect(Check[size_t(i)], &QCheckBox::clicked, this, [this, i] { clickPeriod(i + 1); });
    }
    cntIndex = named(new ccontainer(this), "cntIndex");
    chkAsOfDate = named(new ccheckbox("AsOf Date", cntIndex), "chkAsOfDate");
    chkLastUpdated = named(new ccheckbox("Last Updated", cntIndex), "chkLastUpdated");
    {
        auto* basis = new QHBoxLayout(cntIndex);
        basis->addWidget(new clabel("Search Based On:", cntIndex));
        basis->addWidget(chkAsOfDate);
        basis->addWidget(chkLastUpdated);
    }
    cntIndex->hide();
    for (ccheckbox* b : {chkAsOfDate, chkLastUpdated})
        connect(b, &QCheckBox::clicked, this, [this, b] { clickBasis(b); });
    cmbSman = named(new ccombobox(this), "cmbSman");
    cmbSman->setMaxVisibleItems(15);
    // Qt sends activated for a choice the user makes, not for setCurrentIndex(), so filling the
    // box in buildSalespeople() starts no search.
    connect(cmbSman, &QComboBox::activated, this, [this] { search(); });
    cntAR = named(new ccontainer(this), "cntAR");
    chkCOD = named(new ccheckbox("C.O.D.", cntAR), "chkCOD");
    chkMisc = named(new ccheckbox("Other Account", cntAR), "chkMisc");
    chkCIA = named(new ccheckbox("C.I.A.", cntAR), "chkCIA");
    chkInternal = named(new ccheckbox("Internal", cntAR), "chkInternal");
    {
        auto* accounts = new QHBoxLayout(cntAR);
        for (ccheckbox* b : {chkCOD, chkMisc, chkCIA, chkInternal}) {
            accounts->addWidget(b);
            connect(b, &QCheckBox::clicked, this, [this, b] { clickAccount(b); });
        }
    }
    cntAR->hide();
    chkSalesCustomer =
        box("Include ALL Customer UPS with NO VIN Defined and/or Updated", "chkSalesCustomer");
    chkSalesCustomer->setEnabled(false);
    chkSalesCustomer->hide();
    connect(chkSalesCustomer, &QCheckBox::clicked, this, [this] { searchrecords(); });
    txtRO = named(new ctextbox(this), "txtRO");
    // Seven is also the width findRepairOrder() fills a shorter number to with zeros.
    txtRO->setValueType(Type::Character, 7);
    txtRO->setEnabled(false);
    txtRO->hide();
    lblRO = named(new clabel("R.O. NUMBER", this), "lblRO");
    lblRO->hide();
    connect(txtRO, &QLineEdit::returnPressed, this, [this] { findRepairOrder(); });
    cmdAdd = button("", "cmdAdd");
    cmdAdd->setToolTip("Add");
    // A picture button: the toolbar's picture for a new record, its name
    // for a reader of the screen.
    cmdAdd->setIcon(
        QIcon(QString::fromStdString((framework::programFolder("graphics") / "new.png").string())));
    cmdAdd->setAccessibleName("Add");
    cmdAdd->setEnabled(false);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { add(); });
    txtDate1 = named(new ctextbox(this), "txtDate1");
    txtDate2 = named(new ctextbox(this), "txtDate2");
    for (ctextbox* date : {txtDate1, txtDate2}) {
        date->setValueType(Type::Date);
        date->setEnabled(false);
    }
    cmdPrint = button("Print", "cmdPrint");
    cmdImport = button("Import", "cmdImport");
    cmdExport = button("Export", "cmdExport");
    for (ccommandbutton* b : {cmdPrint, cmdImport, cmdExport}) b->setEnabled(false);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { exportRegister(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { import(); });
    // The chart buttons: pictures without a caption, never a tab stop.
    const char* charts[] = {"Command7", "Command8", "Command9"};
    const char* chartTips[] = {"Line Chart", "Bar Chart", "Pie Chart"};
    std::array<ccommandbutton*, 3> chartButtons{};
    for (int i = 0; i < 3; ++i) {
        ccommandbutton* b = button("", charts[i]);
        b->setToolTip(chartTips[i]);
        keepOutOfTabOrder(b);
        b->setIcon(QIcon(QString::fromStdString(
            (framework::programFolder("graphics") / "ifcombo.png").string())));
        // The buttons pass 7, 8 and 9, the numbers in their names, and drawChart() turns these
        // into the kind of chart.
        connect(b, &QPushButton::clicked, this, [this, i] { drawChart(7 + i); });
        chartButtons[size_t(i)] = b;
    }
    Command7 = chartButtons[0];
    Command8 = chartButtons[1];
    Command9 = chartButtons[2];
    Command1 = button("Search", "Command1");
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, [this] { search(); });
    Command3 = button("DISPLAY ALL", "Command3");
    Command3->setToolTip("Search ALL");
    connect(Command3, &QPushButton::clicked, this, [this] { displayAll(); });

    // Both lists are wired alike, and each handler is told which grid it serves, from which it
    // picks shown_ or trade_. The selection signal belongs to the selection model the grid has at
    // this moment; Qt's setModel() would bring a new one without this connection.
    const auto list = [&](const char* name) {
        auto* grid = named(new cgrid(this), name);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        grid->horizontalHeader()->hide();
        grid->setreadonly(true);
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid] { chooseRow(grid); });
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid] { rightClick(grid); });
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, grid] { showDetail(grid); });
        return grid;
    };
    lstResults = list("lstResults");
    lstResults->setFixedHeight(kListHeight);
    lstResultsTRADE = list("lstResultsTRADE");
    lstResultsTRADE->setFixedHeight(kTradeListHeight);

    const char* headerNames[] = {"lblVIN",     "lblCUSTOMER", "lblADDRESS",
                                 "lblSTOCKNO", "lblVEHICLE",  "lblSMAN"};
    const char* headerCaptions[] = {"VIN",       "Customer Name",       "Address I & II",
                                    "Stock No.", "Vehicle Description", "Sman"};
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        headers[size_t(i)] = button(headerCaptions[i], headerNames[i]);
        headers[size_t(i)]->setFlat(true);
        headers[size_t(i)]->setFixedWidth(kWidths[i]);
        headerRow->addWidget(headers[size_t(i)]);
        // Heading i sorts by column i + 1, so the headings must keep the order of the first six
        // list columns.
        connect(headers[size_t(i)], &QPushButton::clicked, this, [this, i] { sortBy(i + 1); });
    }
    // A customer without a vehicle stands in the list by its number.
    headers[0]->setToolTip("VIN, or the customer number of a customer without a vehicle");
    headerRow->addWidget(new clabel("G/L?", this));
    headerRow->addStretch();

    // The detail panel in three columns of seven, under the lists.
    QGridLayout* detail = makeDetailPanel([](int i) { return std::pair(i % 7, (i / 7) * 2); }, 0);
    detail->setVerticalSpacing(0);
    // The entries were placed in columns 0, 2 and 4, seven to a column: entry 9 goes to row 2,
    // column 2. The spare width goes to the odd columns between and after them.
    for (int c : {1, 3, 5}) detail->setColumnStretch(c, 1);
    lblRecCount = named(new clabel("", this), "lblRecCount");

    // The ways out: the chosen row, as a double-click takes it, and none.
    cmdSelect = button("Select", "cmdSelect");
    cmdSelect->setToolTip("Choose the selected customer");
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        // The main list wins when both lists have a selection. With none in either, the main list
        // is passed on and chooseRow() returns without doing anything.
        chooseRow(selectedRow(lstResults) || !selectedRow(lstResultsTRADE) ? lstResults
                                                                           : lstResultsTRADE);
    });
    cmdCancel = button("Cancel", "cmdCancel");
    cmdCancel->setToolTip("Close without choosing a customer");
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    // Opened without a mode the look-up only browses.
    cmdSelect->setEnabled(hasMode_);

    // The co-buyer box has no caption of its own: its tip names it.
    chk_cobuyer->setAccessibleName("Search by Co-Buyer");

    auto* keys = new QHBoxLayout;
    keys->addWidget(new clabel("Search Key", this));
    keys->addWidget(txtSearch, 1);
    keys->addWidget(chk_cobuyer);
    // The caption goes with the list after it, apart from the co-buyer box
    // before it, which has none of its own.
    keys->addSpacing(16);
    auto* filterCaption = new clabel("Filter?", this);
    filterCaption->setBuddy(cmbSman);
    keys->addWidget(filterCaption);
    keys->addWidget(cmbSman);
    keys->addWidget(Command3);
    keys->addWidget(cmdAdd);
    // The eleven keys in two rows.
    {
        // The buttons already stand in the group's own layout, so each is taken out of it before
        // it goes into the grid. Six fit in a row: the seventh, with i = 6, opens the second row
        // at column 0. The cast holds only while the group's layout is a box layout.
        auto* choices = new QGridLayout;
        choices->setVerticalSpacing(2);
        static_cast<QBoxLayout*>(optSearch->layout())->addLayout(choices);
        for (int i = 0; i < 11; ++i) {
            QRadioButton* choice = optSearch->button(i + 1);
            optSearch->layout()->removeWidget(choice);
            choices->addWidget(choice, i / 6, i % 6);
        }
        optSearch->layout()->setContentsMargins(6, 4, 6, 4);
    }
    auto* filters = new QHBoxLayout;
    for (ccheckbox* c : Check) filters->addWidget(c);
    filters->addWidget(cntIndex);
    filters->addStretch();
    auto* accounts = new QHBoxLayout;
    accounts->addWidget(cntAR);
    accounts->addWidget(chkSalesCustomer);
    accounts->addWidget(lblRO);
    accounts->addWidget(txtRO);
    accounts->addStretch();
    auto* tradeRow = new QHBoxLayout;
    tradeRow->addWidget(new clabel("Trade-In Vehicles", this));
    tradeRow->addStretch();
    tradeRow->addWidget(lblRecCount);
    auto* quotes = new QHBoxLayout;
    for (const char* caption : {"Quotations", "By Sman", "Units"})
        quotes->addWidget(new clabel(caption, this));
    quotes->addWidget(new clabel("From", this));
    quotes->addWidget(txtDate1);
    quotes->addWidget(new clabel("To", this));
    quotes->addWidget(txtDate2);
    quotes->addWidget(cmdPrint);
    quotes->addWidget(cmdImport);
    quotes->addWidget(cmdExport);
    for (ccommandbutton* b : {Command7, Command8, Command9}) quotes->addWidget(b);
    quotes->addStretch();
    quotes->addWidget(cmdSelect);
    quotes->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addLayout(keys);
    layout->addWidget(optSearch);
    layout->addLayout(filters);
    layout->addLayout(accounts);
    layout->addLayout(headerRow);
    layout->addWidget(lstResults);
    layout->addLayout(tradeRow);
    layout->addWidget(lstResultsTRADE);
    layout->addLayout(detail);
    layout->addLayout(quotes);
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        if (!txtSearch->text().trimmed().isEmpty()) searchrecords();
    });
    // As wide as the list's columns up to the salesperson's and the marks;
    // as tall as the rows need.
    resize(kDesignWidth, minimumSizeHint().height());
}

QRadioButton* CU_SRCH::option(SearchKey key) const {
    // The keys count from 0 and the buttons from 1. The enumerators must therefore follow the
    // order of the option names in the constructor; chosenKey() makes the same step backwards.
    return optSearch->button(int(key) + 1);
}

// The order of the steps matters: the tables are opened before anything counts or seeks in them,
// and the mode and the default key and period are set before the first search reads them. A failed
// start returns false before any table is touched.
bool CU_SRCH::Init() {
    const framework::AppGlobals* started = startLookup();
    if (!started) return false;
    const framework::AppGlobals& globals = *started;
    db::Session* data = session();
    data->setDeleted(true);
    data->setCentury(true);
    buildSalespeople();
    // 1. the status letter
    db::Cursor& de002 = data->use("de002", "cu_srch_de002");
    de002.goTop();
    const std::string letter = trimmed(de002.padded("de2b0"));
    // Only the first letter counts, and a blank field stands for "A".
    vehiclestatus1 = letter.empty() ? "A" : q(letter.substr(0, 1));
    data->close("cu_srch_de002");
    // 2. the stock-number captions of a boat dealer
    const bool boats = globals.gcdealertype == "MA";
    headers[3]->setText(boats ? "Invoice#" : "Stock No.");
    // Only the captions change for this dealer type; the key behind the button remains
    // SearchKey::StockNo.
    option(SearchKey::StockNo)->setText(boats ? "Dealer Code" : "Stock Number");
    txtDate1->setValue(Value::date(Date::today().addDays(-365)));
    txtDate2->setValue(Value::date(Date::today()));
    // 3. the tables, shared
    for (const char* table : {"cu001", "cu002", "cu003"}) data->use(table);
    // 4. the mode, 5. the value to hand back
    setUpMode();
    // As tall as the rows the mode shows need.
    if (QLayout* rows = layout()) rows->activate();
    // The constructor's size was taken with the mode's rows still hidden. The layout has to be
    // activated first, so that the minimum height counts the rows setUpMode() has just shown.
    resize(kDesignWidth, minimumSizeHint().height());
    lcvin.clear();
    // 6. the defaults, 7. the lists, 8. the count
    getdefaultsearch();
    bind(SearchResult{});
    // bind() has just set this to true, so the line must come after it. The headings then sort
    // nothing until a search or a repair order has filled the list.
    lrelease = false;
    queryhitcount(QString("INIT"));
    // 9. the search at once
    if (quoteModes(lccaller) || editModes(lccaller) || salesModes(lccaller) ||
        lccaller == "CONTRACTS")
        search();
    // 10.
    lcprintername.clear();
    // Set in advance for the ways out that do not pass through finish(), such as Cancel, which
    // only closes the form. The caller then gets "EXIT" rather than no answer.
    if (hasMode_) setRetVal(QString("EXIT"));
    setStatusHint(noCustomerHint());
    txtSearch->setFocus();
    return true;
}

// The groups add to each other: "AR INQUIRE" gets the options and the account panel, "GL-CHEQUES"
// the account panel alone. A mode outside every group, such as "MAIN-REMINDERS", leaves the form
// as the constructor built it.
void CU_SRCH::setUpMode() {
    const QString& m = lccaller;
    if (m == "CONTRACTS") setWindowTitle("F&I Contracts");
    const bool options =
        quoteModes(m) || editModes(m) || salesModes(m) || m == "CONTRACTS" || inquiryModes(m);
    if (options) showoptions();
    if (quoteModes(m)) {
        for (QWidget* w : std::initializer_list<QWidget*>{cmdAdd, txtDate1, txtDate2, cmdPrint,
                                                          cmdImport, cmdExport})
            w->setEnabled(true);
    }
    if (editModes(m)) cmdAdd->setEnabled(true);
    if (inquiryModes(m) || ledgerModes(m)) {
        cntAR->show();
        chkSalesCustomer->show();
        chkSalesCustomer->setEnabled(true);
        lblRO->show();
        txtRO->show();
        txtRO->setEnabled(true);
    }
}

// Exactly one basis box starts ticked: Last Updated for the contracts, AsOf Date for the other
// modes. clickBasis() keeps it that way afterwards. Setting the ticks from code starts no search.
void CU_SRCH::showoptions() {
    cntIndex->show();
    lstResults->setFixedHeight(kListHeightWithOptions);
    for (ccheckbox* c : Check) c->setEnabled(true);
    const bool contracts = lccaller == "CONTRACTS";
    chkLastUpdated->setChecked(contracts);
    chkAsOfDate->setChecked(!contracts);
}

// Sets the key and the period from the stored settings. Each settings table is opened under an
// alias of its own and closed again at once, which leaves a de001 or de002 opened elsewhere under
// its own name alone.
void CU_SRCH::getdefaultsearch() {
    db::Cursor& de001 = session()->use("de001", "cu_srch_de001");
    de001.goTop();
    const long long key = de001.integer("de1j8");
    session()->close("cu_srch_de001");
    optSearch->setValue(int(defaultSearchKey(key)) + 1);
    // This asks chosenKey(), so the option must have been set first.
    chk_cobuyer->setEnabled(chosenKey() == SearchKey::Last || chosenKey() == SearchKey::First);
    db::Cursor& de002 = session()->use("de002", "cu_srch_de002");
    de002.goTop();
    long long period = de002.integer("de2f0");
    session()->close("cu_srch_de002");
    // A period outside 1 to 6 becomes 5, Last Year: a stored 0 ticks the fifth box. One box is
    // thus ticked from the start, even in the modes where the boxes stay disabled, and request()
    // reads it there too.
    if (period < 1 || period > 6) period = 5;
    for (int i = 0; i < 6; ++i) Check[size_t(i)]->setChecked(i + 1 == period);
}

// Counts the records of cu001, not the rows found. The question before a search of everything and
// the hint about an empty file both rest on it.
long long CU_SRCH::tableCount() {
    return session()->cursor("cu001").recordCount();
}

QString CU_SRCH::noCustomerHint() {
    // isEnabledTo() looks at the button's state within the form, so the answer stays the same
    // while the form itself is disabled. Where Add is offered no hint is needed, and the table is
    // not counted.
    if (cmdAdd->isEnabledTo(this) || tableCount() > 0) return QString();
    return QString(
        "No customer is on file yet: customers are added in Sales > Customer and Deal Master "
        "File.");
}

// Only the presence of the status matters, not its text: with one, as Init() passes, no number is
// given. Otherwise the number is that of the main list's rows, with the trade-ins left out.
void CU_SRCH::queryhitcount(const std::optional<QString>& status) {
    showHitCount(status ? std::nullopt : std::optional<size_t>(custs_.size()));
}

// A value outside 1 to 11, such as an option group with nothing chosen, counts as the last name,
// so the callers always get a valid key.
SearchKey CU_SRCH::chosenKey() const {
    const int v = optSearch->value();
    return v >= 1 && v <= 11 ? SearchKey(v - 1) : SearchKey::Last;
}

// showoptions() enables the six boxes together, so the first answers for all of them.
bool CU_SRCH::periodsEnabled() const {
    return Check[0]->isEnabled();
}

// Built anew for each search, so the date is right even in a form left open past midnight, and the
// user's right is asked again each time.
SearchContext CU_SRCH::searchContext() const {
    const framework::AppGlobals& globals = app()->globals();
    SearchContext context;
    context.company = company_;
    context.dealerType = s(globals.gcdealertype);
    context.userId = s(globals.gcid);
    context.allSalespeople = globals.userMay(72);
    context.statusLetter = s(vehiclestatus1);
    context.today = Date::today();
    return context;
}

// Collects what the controls say at this moment. The text comes from the field of the key, not
// from txtSearch, so search() has to copy it there before it calls this.
SearchRequest CU_SRCH::request() const {
    SearchRequest r;
    r.mode = s(lccaller);
    r.key = chosenKey();
    ctextbox* holder = r.key == SearchKey::Last    ? txtLast
                       : r.key == SearchKey::First ? txtFirst
                                                   : txtVIN;
    r.text = s(holder->text());
    r.coBuyer = chk_cobuyer->isChecked();
    r.salesCustomers = chkSalesCustomer->isChecked();
    for (int i = 0; i < 6; ++i) {
        if (!Check[size_t(i)]->isChecked()) continue;
        // The first five boxes map straight to the periods, so Last Week, at i = 2, is Period(2).
        // The sixth, All, sets nothing and leaves the request's period at its default.
        if (i < 5) r.period = Period(i);
        break;
    }
    r.lastUpdated = chkLastUpdated->isChecked();
    r.salesperson = s(cmbSman->value());
    return r;
}

// Runs one search from start to end. When it is refused for want of a text it returns before
// anything is cleared, so the rows of the last search remain in the lists.
void CU_SRCH::search() {
    // 1. an empty text searches nothing outside the sales modes
    if (txtSearch->text().trimmed().isEmpty() && !searchesWithoutText(s(lccaller))) {
        txtSearch->setFocus();
        return;
    }
    // 2. to 4.
    clearForSearch(lstResults, lstResultsTRADE);
    // The last and first name have fields of their own, and the other nine keys share txtVIN.
    // request() makes the same choice; if the two differed, the search would read a field the text
    // was never copied to.
    const SearchKey key = chosenKey();
    ctextbox* holder = key == SearchKey::Last    ? txtLast
                       : key == SearchKey::First ? txtFirst
                                                 : txtVIN;
    holder->setText(txtSearch->text());
    resetfields(holder);
    // 5. to 7.
    bind(searchCustomers(*session(), searchContext(), request()));
    // A key that finds nobody is said on the status bar, not left blank;
    // one that reaches customers the search keeps out says so instead.
    const QString typed = txtSearch->text().trimmed();
    // The hints have a rank: an empty customer file comes first, then customers the search kept
    // out, then nobody found for the typed text. The last two look at what bind() stored, so they
    // come after it. A search that finds rows and leaves nobody out clears the old hint.
    const QString none = noCustomerHint();
    const QString leftOut = leftOutHint();
    setStatusHint(!none.isEmpty()      ? none
                  : !leftOut.isEmpty() ? leftOut
                  : shown_.empty() && trade_.empty() && !typed.isEmpty()
                      ? QString("No customer found for \"%1\".").arg(typed)
                      : QString());
}

// Hands the base class the one box of this form that can bring the left-out customers in. The
// class name in the call picks the base's method of the same name.
QString CU_SRCH::leftOutHint() const {
    LeftOutWays ways;
    ways.withoutVehicle = chkSalesCustomer;
    return CustomerLookupScreen::leftOutHint(leftOut_, custs_.empty(), false, ways);
}

// Takes over a result as a whole. custs_ keeps the order of the search, while shown_ holds the
// rows as the main list shows them and is replaced by each sort. The count reads custs_, so it
// comes after the assignment.
void CU_SRCH::bind(const SearchResult& result) {
    leftOut_ = result.leftOut;
    custs_ = result.main;
    shown_ = result.main;
    trade_ = result.trade;
    fillList(kCusts, lstResults, shown_);
    fillList(kTrade, lstResultsTRADE, trade_);
    queryhitcount();
    lrelease = true;
}

void CU_SRCH::fillList(const char* alias, cgrid* list, const std::vector<LookupRow>& rows) {
    db::Cursor& cursor = startList(alias, list, listDecl(alias, kListColumns));
    // The rows go in exactly as the vector holds them, so row n of the grid is rows[n].
    // selectedRow() and showDetail() look rows up by that number, which is why the vector and the
    // list must always be replaced together.
    for (const LookupRow& r : rows) {
        db::FieldValues values;
        for (int c = 0; c < 10; ++c)
            values.push_back({kListColumns[c], Value::character(column(r, c + 1))});
        cursor.append(values);
    }
    cursor.goTop();
    list->setRecordSource(&cursor);
    endList(list, kWidths, 10);
}

// Moves the focus to where the user is likely to go on: the main list if it has rows, else the
// ticked period box, or the first if none is ticked. In the modes without period boxes it goes to
// the search keys.
void CU_SRCH::afterSearchFocus() {
    lstResults->clearSelection();
    if (!shown_.empty()) {
        lstResults->setFocus();
    } else if (periodsEnabled()) {
        const auto ticked =
            std::find_if(Check.begin(), Check.end(), [](ccheckbox* c) { return c->isChecked(); });
        (ticked == Check.end() ? Check[0] : *ticked)->setFocus();
    } else {
        optSearch->setfocus();
    }
}

// An empty text stops here in every mode. In the sales modes an empty text can still search, but
// only by the ways that call search() directly, such as the period boxes or the salesperson
// filter.
void CU_SRCH::searchrecords() {
    if (txtSearch->text().isEmpty()) return;
    search();
    afterSearchFocus();
}

void CU_SRCH::displayAll() {
    // The question comes first, so that a refusal leaves the text, the lists and the detail panel
    // untouched.
    if (!askDisplayAll(tableCount())) return;
    lstResults->setRecordSource(nullptr);
    lstResultsTRADE->setRecordSource(nullptr);
    txtSearch->setText("");
    resetfields(nullptr);
    bind(displayAllCustomers(*session(), searchContext(), request()));
    const QString none = noCustomerHint();
    setStatusHint(!none.isEmpty() ? none : leftOutHint());
    if (!shown_.empty()) {
        lstResults->setFocus();
        // The list starts without a chosen row, so Select and the right-click do nothing until the
        // user picks one.
        lstResults->clearSelection();
    }
}

// Several rows can be selected, and Qt does not promise their order, so they are sorted and the
// topmost is taken: with rows 5 and 2 selected it is row 2. The row is returned as a copy and
// stays valid when a new search replaces the vectors.
std::optional<LookupRow> CU_SRCH::selectedRow(cgrid* list) const {
    const std::vector<LookupRow>& rows = list == lstResults ? shown_ : trade_;
    if (rows.empty() || !list->selectionModel()) return std::nullopt;
    QModelIndexList selected = list->selectionModel()->selectedRows();
    if (selected.isEmpty()) return std::nullopt;
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const int row = selected.first().row();
    if (row < 0 || size_t(row) >= rows.size()) return std::nullopt;
    return rows[size_t(row)];
}

void CU_SRCH::showDetail(cgrid* list) {
    // While a list is being filled its grid and its vector may not match yet, so selection changes
    // are ignored for as long as binding_ is set.
    if (binding_ || !list->selectionModel()) return;
    const std::vector<LookupRow>& rows = list == lstResults ? shown_ : trade_;
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    // With several rows selected the last one Qt reports is shown, which need not be the topmost
    // one that selectedRow() would choose.
    const int row = selected.last().row();
    if (row < 0 || size_t(row) >= rows.size()) return;
    db::Cursor& c = session()->cursor("cu001");
    c.setOrder("CU001E");
    // The key is the company followed by the customer number. If no record has it, the panel keeps
    // what it showed before. The seek moves the shared cu001 cursor and leaves it in this order,
    // so other users of the cursor set their own order first.
    if (!c.seek(company_ + rows[size_t(row)].cu1d9)) return;
    const std::array<std::string, 21> values = detailValues(c);
    for (int i = 0; i < 21; ++i) lblSTATUS[size_t(i)]->setText(q(values[i]));
}

// Sorts upwards only, and always from custs_, so rows with equal values stand in the order of the
// search, whichever heading was used before. The values are compared as text: "10" comes before
// "9", and capitals come before small letters. The trade-in list is not sorted.
void CU_SRCH::sortBy(int number) {
    if (!lrelease || !session()->isOpen(kCusts)) return;
    std::vector<LookupRow> sorted = custs_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [number](const LookupRow& a, const LookupRow& b) {
                         return column(a, number) < column(b, number);
                     });
    shown_ = sorted;
    fillList(kSorted, lstResults, shown_);
}

// An unknown dealer type gives an empty name. The callers then open no form but still finish the
// look-up.
QString CU_SRCH::masterForm() const {
    const QString type = app()->globals().gcdealertype;
    if (type == "NV" || type == "UV" || type == "CY") return "CU_AUTO";
    if (type == "RV") return "CU_RV";
    if (type == "MA") return "CU_BOAT";
    return {};
}

void CU_SRCH::openAside(const QString& form, QVariant argument) {
    // The look-up steps aside while the form it opened is open: it stays
    // in its own modal loop, out of sight.
    setWindowOpacity(0.0);
    DoForm(context(), form, argument);
    setWindowOpacity(1.0);
}

// Every completed choice ends here, and lcvin decides the answer: a customer number or special
// account if it is filled, "EXIT" if it is empty. It must therefore be set or cleared before the
// call.
void CU_SRCH::finish() {
    if (hasMode_) setRetVal(lcvin.isEmpty() ? QString("EXIT") : lcvin);
    release();
}

// Hands back the chosen customer, after opening the form that belongs to the mode. Modes without a
// form of their own, such as "AR-RECEIPT", go straight to finish(), and the caller gets the
// number.
void CU_SRCH::chooseRow(cgrid* list) {
    if (!hasMode_) return;
    const std::optional<LookupRow> row = selectedRow(list);
    if (!row) return;
    // Set before any form opens, because the same value is the argument of the account forms and
    // the answer finish() gives.
    lcvin = q(row->cu1d9);
    const QString& m = lccaller;
    const QString recno = q(row->srecno);
    QString masterMode;
    // The adding modes open a chosen record like their sister modes: "QUOTEADD" counts as
    // "SHOWROOMQUOTE" and "SALESADD" as "SALESEDIT". The master forms get the record number and
    // this mode; the two account forms below get the customer number instead.
    if (m == "SHOWROOMQUOTE" || m == "QUOTEADD") masterMode = "SHOWROOMQUOTE";
    if (m == "SHOWROOMEDIT") masterMode = "SHOWROOMEDIT";
    if (m == "SALESEDIT" || m == "SALESADD") masterMode = "SALESEDIT";
    if (m == "SALESINQUIRY") masterMode = "SALESINQUIRY";
    if (!masterMode.isEmpty()) {
        const QString master = masterForm();
        if (!master.isEmpty()) openAside(master, QStringList{recno, masterMode});
    } else if (m == "AR INQUIRE") {
        openAside("ar1_frm", lcvin);
    } else if (m == "ORDER INQUIRY") {
        openAside("OE800", lcvin);
    }
    finish();
}

// Acts on the selected row, not on the one under the pointer, and does nothing without a
// selection.
void CU_SRCH::rightClick(cgrid* list) {
    const std::optional<LookupRow> row = selectedRow(list);
    if (!row || trimmed(row->srecno).empty()) return;
    // rfind() from position 0 tests how the text begins: "Q-123" is turned away here, "1Q-23" is
    // not.
    if (row->vin.rfind("Q-", 0) == 0 || row->vin.rfind("S-", 0) == 0) return;
    // std::stoll throws on a text that does not begin with a number. The blank record number was
    // already turned away above, and any other must be numeric.
    openAside("CU_FRM20", QVariant::fromValue(std::stoll(trimmed(row->srecno))));
    // The form may have changed the record, so the search runs again to show it as it is now.
    searchrecords();
}

// Keeps exactly one box ticked. Clicking the ticked box again leaves it ticked and repeats the
// search.
void CU_SRCH::clickPeriod(int box) {
    ccheckbox* clicked = Check[size_t(box - 1)];
    if (box == 6 && !askDisplayAll(tableCount())) {
        clicked->setChecked(false);
        // On a refusal the other boxes have not been touched yet. If Last Year was ticked, it
        // still is, and All simply goes off again. If no other is ticked, All was the period
        // already and gets its tick back.
        const bool other = std::any_of(Check.begin(), Check.begin() + 5,
                                       [](ccheckbox* c) { return c->isChecked(); });
        if (!other) clicked->setChecked(true);
        return;
    }
    for (ccheckbox* c : Check) c->setChecked(c == clicked);
    search();
}

void CU_SRCH::clickBasis(ccheckbox* box) {
    ccheckbox* other = box == chkAsOfDate ? chkLastUpdated : chkAsOfDate;
    // The two boxes work as a pair, so unticking one ticks the other and one basis always applies.
    other->setChecked(!box->isChecked());
    search();
}

// A special account counts as a complete choice: the click opens the account form in the two
// inquiry modes and then ends the look-up in every mode, without a row from the list.
void CU_SRCH::clickAccount(ccheckbox* box) {
    if (box->isChecked())
        for (ccheckbox* b : {chkCOD, chkMisc, chkCIA, chkInternal})
            if (b != box) b->setChecked(false);
    const char* value = box == chkCOD    ? "[C.O.D.]"
                        : box == chkMisc ? "[OTHER]"
                        : box == chkCIA  ? "[C.I.A.]"
                                         : "[INTERNAL]";
    lcvin = q(accountValue(value));
    if (lccaller == "AR INQUIRE") openAside("ar1_frm", lcvin);
    if (lccaller == "ORDER INQUIRY") openAside("OE800", lcvin);
    finish();
}

void CU_SRCH::findRepairOrder() {
    std::string number = trimmed(s(txtRO->text()));
    if (number.empty()) return;
    utf8::toUpper(number);
    // Shorter numbers are filled with zeros on the left, so "1234" becomes "0001234". The larger
    // of 7 and the text's own length is the width, so a longer number is not cut.
    number = utf8::padLeft(number, std::max<size_t>(7, utf8::charCount(number)), "0");
    db::Session& data = *session();
    std::string customer;
    // oe001h is looked through first, and the first table that has the number decides. The alias
    // is the same for both, so each is closed before the next is opened, and the customer is read
    // before the close.
    for (const char* table : {"oe001h", "oe001"}) {
        db::Cursor& orders = data.use(table, "cu_srch_ro");
        orders.setOrder("OE001A");
        // The number is compared again after the seek, so a record whose number merely begins the
        // same way does not count as found.
        const bool found = orders.seek(company_ + number) && orders.text("oe101") == number;
        if (found) customer = orders.padded("oe154");
        data.close("cu_srch_ro");
        if (found) break;
    }
    if (customer.empty()) return;
    db::Cursor& c = data.cursor("cu001");
    c.setOrder("CU001E");
    if (!c.seek(company_ + customer)) return;
    // The single customer replaces the search's rows in custs_ as well as in shown_, so the count
    // and the heading sorts work on this row and not on the earlier ones.
    custs_ = {customerRow(data, searchContext(), c.recno())};
    shown_ = custs_;
    fillList(kCusts, lstResults, shown_);
    queryhitcount();
    lrelease = true;
    // Whatever the last search said is not of this customer.
    leftOut_ = {};
    setStatusHint(QString());
}

// "00000" stands where chooseRow() passes a record number. The quotation modes add a quotation,
// all others a sales customer. lcvin is cleared afterwards, so the caller gets "EXIT" even if a
// customer was added.
void CU_SRCH::add() {
    const QString master = masterForm();
    const QString mode =
        isOneOf(lccaller, {"SHOWROOMQUOTE", "SHOWROOMQUOTEx", "QUOTEADD", "QUOTEADDx"})
            ? "QUOTEADD"
            : "SALESADD";
    if (!master.isEmpty()) openAside(master, QStringList{"00000", mode});
    lcvin.clear();
    finish();
}

// Builds the quotation register for the two dates, then takes one of two ways: a preview when
// lcprintername is blank, a file when exportRegister() has set it.
void CU_SRCH::print() {
    db::Session& data = *session();
    framework::WaitWindow* wait = app()->waitWindow();
    // 10. the run's cursors go and the export name is cleared on every way out
    struct Finish {
        CU_SRCH& form;
        framework::WaitWindow* wait;
        bool companyOpened = false;
        // Runs on every return and when an exception leaves the method. Clearing the name matters
        // for the next run, as a name left over would turn a later Print into an export.
        // register_, created later, is destroyed first, so its cursor is still open until then.
        ~Finish() {
            db::Session& data = *form.session();
            if (data.isOpen(kQuotationResults)) data.close(kQuotationResults);
            if (companyOpened && data.isOpen("de001")) data.close("de001");
            form.lcprintername.clear();
            if (wait) wait->clear();
        }
    } cleanup{*this, wait};
    // 1. the range as it stands
    const auto dateOf = [](ctextbox* box) {
        const std::optional<Value> v = box->value();
        // An empty box gives an empty Date rather than an error, and the register receives it as
        // it is.
        return v && v->type() == Type::Date ? v->asDate() : Date();
    };
    // 2. to 7.
    const long long rows = buildQuotationRegister(
        data, company_, dateOf(txtDate1), dateOf(txtDate2), [wait](const std::string& text) {
            if (wait) wait->show(q(text));
        });
    // 8. nothing in the range: no preview, no file, no message
    if (rows == 0) return;
    // 9.
    if (lcprintername.trimmed().isEmpty()) {
        // the layout's page header reads the company's name
        if (!data.isOpen("de001")) {
            data.use("de001");
            // Notes that this run opened the table, so that the clean-up closes it only then and
            // leaves one opened by others alone.
            cleanup.companyOpened = true;
        }
        data.cursor("de001").goTop();
        const report::Layout layout =
            report::LayoutStore(framework::layoutFolders(&data.location())).load("CU300");
        report::SessionData register_(data, kQuotationResults);
        report::OutputRequest request;
        request.destination = report::Destination::Preview;
        report::runReport(layout, register_, request);
        return;
    }
    try {
        writeQuotationExport(data, s(lcprintername));
    } catch (const report::OutputError& e) {
        messages().messageBox(q(e.what()), framework::mb::kOk + framework::mb::kStop, "Warning");
    }
}

void CU_SRCH::exportRegister() {
    // 1. to 3. the dialog comes back while the name holds a blank
    const std::string name = report::askReportFileName("CSV");
    // No name means the dialog was given up: nothing is written and the look-up stays open.
    if (name.empty()) return;
    // 4. and 5.
    lcprintername = q(name);
    // print() reads the name just set and clears it on its way out. The look-up then closes with
    // "EXIT", also when the range was empty or the file could not be written.
    print();
    lcvin.clear();
    finish();
}

void CU_SRCH::import() {}

// The texts follow the order of the period boxes, and the first ticked box decides: the third
// gives "{Last Week}". With none ticked the text is empty.
QString CU_SRCH::periodText() const {
    static const char* texts[] = {"{Today}",      "{Yesterday}", "{Last Week}",
                                  "{Last Month}", "{Last Year}", "{All}"};
    for (int i = 0; i < 6; ++i)
        if (Check[size_t(i)]->isChecked()) return texts[i];
    return {};
}

void CU_SRCH::drawChart(int button) {
    const framework::AppGlobals& globals = app()->globals();
    ChartSettings settings;
    settings.dealerName = s(globals.gcdealername);
    settings.period = s(periodText());
    for (const QString& colour : globals.gcChartColor) settings.colours.push_back(s(colour));
    settings.folder = trimmed(s(globals.gcusertempfiles));
    settings.year = Date::today().year();
    const ChartKind kind = button == 7   ? ChartKind::Line
                           : button == 8 ? ChartKind::Bar
                                         : ChartKind::Pie;
    try {
        // The chart is drawn for the rows of the main list as they stand, in the order of the last
        // sort and without the trade-ins. An output error is shown as a message, and the look-up
        // stays open.
        drawRegisterChart(*session(), company_, shown_, kind, settings);
    } catch (const report::OutputError& e) {
        messages().messageBox(q(e.what()), framework::mb::kOk + framework::mb::kStop, "Warning");
    }
}

void CU_SRCH::buildSalespeople() {
    QList<QStringList> rows;
    db::Cursor& sp002 = session()->use("sp002", "salesperson_source");
    sp002.setOrder("SP002A");
    if (sp002.seek(company_)) {
        // The order keeps a company's salespeople together, so the walk starts at the first and
        // stops at the first record of another company. Without any, only the blank row below
        // remains.
        for (; !sp002.eof() && sp002.padded("sp200") == company_; sp002.skip())
            rows << QStringList{q(sp002.padded("sp201")), q(sp002.padded("sp202"))};
    }
    session()->close("salesperson_source");
    // The blank row, 5 and 45 spaces for the code and the name, lets the user take the filter off
    // again. At the start no row is chosen at all.
    rows << QStringList{QString(5, ' '), QString(45, ' ')};
    cmbSman->setRows(rows);
    cmbSman->setColumnCount(2);
    cmbSman->setCurrentIndex(-1);
}

// A Qt line edit passes Enter on to its parent after sending returnPressed, so the key arrives
// here even when a search has just run. It is dropped before the base class can act on it.
void CU_SRCH::keyPressEvent(QKeyEvent* event) {
    // Enter belongs to the key and R.O. number boxes; it never closes the
    // look-up.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    cbaseform::keyPressEvent(event);
}

void registerCuSrchForm(FormRegistry& forms) {
    forms.add<CU_SRCH>("cu_srch");
    // The master of the dealer type, for the sales and quotation modes.
    forms.opens("cu_srch", {"CU_AUTO", "CU_RV", "CU_BOAT"});
    // The look-up as its callers open it, each with the mode it passes.
    forms.opening("cu_srch", "misc/sa300: FI-QUICKQUOTE", QVariant("FI-QUICKQUOTE"));
    // This mode belongs to none of the groups, so the look-up opens with the plain search, and a
    // chosen row is simply handed back.
    forms.opening("cu_srch", "misc/re_lu: MAIN-REMINDERS", QVariant("MAIN-REMINDERS"));
    forms.opening("cu_srch", "misc/ar3_frm: AR-INVOICE", QVariant("AR-INVOICE"));
    forms.opening("cu_srch", "misc/ar5_frm: AR-RECEIPT", QVariant("AR-RECEIPT"));
    forms.opening("cu_srch", "misc/ar4_frm: AR-ADJUSTMENT", QVariant("AR-ADJUSTMENT"));
}

// The last text of each entry is the mode, and it must match the names in the mode groups letter
// for letter. The same form thus serves four menu entries and differs only in what setUpMode()
// switches on and what chooseRow() opens.
void registerCuSrchScreens(shell::ScreenRegistry& screens) {
    // The master file edits the sales customers and adds them: the showroom
    // edit mode opens a chosen record for editing and offers Add, which adds
    // a sales customer.
    screens.add({"Sales", "Customer and Deal Master File", 0, "cu_srch", shell::MenuFamily::Both,
                 "SHOWROOMEDIT"});
    screens.add(
        {"Sales", "Showroom Quotations", 0, "cu_srch", shell::MenuFamily::Both, "SHOWROOMQUOTE"});
    screens.add({"Sales", "Sales Inquiry", 0, "cu_srch", shell::MenuFamily::Both, "SALESINQUIRY"});
    screens.add(
        {"Accounting", "Customer \\<Inquiry", 0, "cu_srch", shell::MenuFamily::Both, "AR INQUIRE"});
}

}  // namespace torq::customers::ui
