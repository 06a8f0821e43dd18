// The ledger reports' test company and its locations.
#include "glreports/tests/support/glreports_fixture.h"

#include "customers/customer_tables.h"
#include "ledger/chart_tables.h"
#include "ledger/ledger_tables.h"
#include "payables/payable_tables.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_tables.h"
#include "service/service_tables.h"
#include "shell/company_setup.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/postal_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::glreports::testing {

namespace {

// The two lists run side by side: index 0 of both belongs to location position 1. The numbers in
// the names do not line up with positions, since position 2 is net_path with comp_desc2 and
// position 3 is net_path2 with comp_desc3.
constexpr const char* kPathFields[] = {"local_path", "net_path", "net_path2", "net_path3",
                                       "net_path4"};
constexpr const char* kNameFields[] = {"comp_desc", "comp_desc2", "comp_desc3", "comp_desc4",
                                       "comp_desc5"};

// Fills a key part with blanks to its fixed width, so that the next part of a joined index key
// starts at the right column.
std::string padded(const std::string& text, size_t width) {
    return utf8::padRight(text, width);
}

// Leaves the cursor on the account's row when it returns true, and callers write to that row. The
// key is 13 wide, five for the company and eight for the account: "ABC" and "1000" become "ABC
// 1000    ". The padding also keeps "ABC" apart from "ABCD". The exact setting is changed under a
// guard local to this call.
bool seekAccount(db::Cursor& c, const std::string& company, const std::string& account) {
    db::Session::SettingsGuard guard(c.session());
    c.session().setExact(true);
    c.setOrder("GL001A");
    return c.seek(padded(company, 5) + padded(account, 8));
}

// Goes from text straight to a decimal, so that cents such as "0.01" do not pass through binary
// floating point.
Value amount(const char* text) {
    return Value::numeric(Decimal::parse(text));
}

// Writes the settings records of one company in the database of `session`. An empty name becomes
// "COMPANY " and the code. The year end and fiscal year given here are the ones a test has until
// it calls setCalendar.
void settings(db::Session& session, const std::string& company, const std::string& name) {
    shell::NewCompany c;
    c.code = QString::fromStdString(company);
    c.name = QString::fromStdString(name.empty() ? "COMPANY " + company : name);
    c.yearEndMonth = 12;
    c.fiscalYear = 2024;
    shell::ensureCompanySettings(session, c);
}

}  // namespace

// Builds a new catalogue on each call, so a caller may declare further tables in its copy without
// changing another test's.
std::shared_ptr<db::Catalogue> reportCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    ledger::declareTables(*catalogue);
    ledger::declareChartTables(*catalogue);
    customers::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    vehicles::declareTables(*catalogue);
    payables::declareTables(*catalogue);
    payroll::declareTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    shell::declareConnectionTables(*catalogue);
    return catalogue;
}

// Extends a fresh reportCatalogue. GlReportsTest::makeCatalogue returns the smaller one, so a
// fixture that needs these tables has to override makeCatalogue to return this.
std::shared_ptr<db::Catalogue> taxReportCatalogue() {
    auto catalogue = reportCatalogue();
    service::declareTables(*catalogue);
    receivables::declareTables(*catalogue);
    shell::declarePostalCodeTables(*catalogue);
    return catalogue;
}

// The base class goes first because the steps after it work through its session_. The location
// path is written last and also creates the DE_SETUP row that later locations share.
void GlReportsTest::SetUp() {
    LedgerTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // lines below would run on a session that may not be there.
    if (HasFatalFailure()) return;
    settings(*session_, kCompany, "LAKESIDE MOTORS");
    setLocationPath(1, "LOC1/", "Lakeside Motors");
}

// The other locations were built on the base fixture's installation_, so they are let go before
// the base class tears down.
void GlReportsTest::TearDown() {
    others_.clear();
    LedgerTest::TearDown();
}

// LOC1 is answered from session_ because it has no entry in others_. Other folders must be spelled
// as they were given to addLocation, without the slash that DE_SETUP's path carries. An unknown
// folder throws, which stops the test instead of letting it write to the wrong company.
db::Session& GlReportsTest::sessionOf(const std::string& folder) {
    if (folder == "LOC1") return *session_;
    const auto at = others_.find(folder);
    if (at == others_.end()) throw std::out_of_range("no location " + folder);
    return *at->second.session;
}

// Appends without looking for an existing row, so a second call for the same account gives a
// second row. An empty name becomes "ACCOUNT " and the code, for example "ACCOUNT 2000".
void GlReportsTest::addAccountAt(const std::string& folder, const std::string& company,
                                 const std::string& account, const std::string& type,
                                 const std::string& name) {
    db::Session& s = sessionOf(folder);
    db::Cursor& c = s.use("gl001", "fixture_gl001");
    c.append({{"gl100", Value::character(company)},
              {"gl101", Value::character(account)},
              {"gl102", Value::character(name.empty() ? "ACCOUNT " + account : name)},
              {"gl103", Value::character(type)}});
    s.close("fixture_gl001");
}

// Writes the brought-forward value and as many periods as the list holds; later periods keep what
// they had. With {"200.00", "150.00"} only periods 1 and 2 change, and with {} only the
// brought-forward value does.
void GlReportsTest::setAmounts(const std::string& company, const std::string& account,
                               FiscalYear year, const char* broughtForward,
                               const std::vector<const char*>& periods, const std::string& folder) {
    db::Session& s = sessionOf(folder);
    {
        db::Cursor& c = s.use("gl001", "fixture_gl001");
        const bool found = seekAccount(c, company, account);
        // Closed before the account is added, because addAccountAt opens gl001 under this same
        // alias. The table is then opened and searched again, since the first cursor is no longer
        // usable.
        s.close("fixture_gl001");
        if (!found) addAccountAt(folder, company, account, "CURRENT ASSETS");
    }
    db::Cursor& c = s.use("gl001", "fixture_gl001");
    // A failed assertion leaves only this helper; the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_TRUE(seekAccount(c, company, account)) << company << " " << account;
    db::FieldValues values = {{ledger::broughtForwardField(year), amount(broughtForward)}};
    // The list counts from 0 and periods from 1, so periods[0] goes to the total of period 1.
    for (size_t p = 0; p < periods.size(); ++p)
        values.push_back({ledger::periodTotalField(year, int(p + 1)), amount(periods[p])});
    c.replace(values);
    s.close("fixture_gl001");
}

// The account must exist: a missing one fails the test, so a mistyped code does not pass for a
// deletion. The row is marked, not taken out of the table.
void GlReportsTest::deleteAccount(const std::string& company, const std::string& account,
                                  const std::string& folder) {
    db::Session& s = sessionOf(folder);
    db::Cursor& c = s.use("gl001", "fixture_gl001");
    ASSERT_TRUE(seekAccount(c, company, account)) << company << " " << account;
    c.markDeleted();
    s.close("fixture_gl001");
}

// A short form of addLine. The line number, control, cheque and user fields keep the defaults of
// Line, 0 and empty.
void GlReportsTest::addJournalLine(FiscalYear year, const std::string& company,
                                   const std::string& account, int period, const char* value,
                                   Date date, const std::string& type,
                                   const std::string& description, const std::string& batch,
                                   const std::string& folder) {
    Line l;
    l.year = year;
    l.company = company;
    l.account = account;
    l.period = period;
    l.amount = value;
    l.date = date;
    l.type = type;
    l.description = description;
    l.batch = batch;
    addLine(l, folder);
}

// Only the journal table is written. The account totals in gl001 do not follow, so a test that
// compares the two must also call setAmounts with matching figures.
void GlReportsTest::addLine(const Line& l, const std::string& folder) {
    db::Session& s = sessionOf(folder);
    // Table and field names both come from the line's year, which lets one list of field numbers
    // serve every year's table. For the current year field(11) is gl311, the control.
    const auto field = [&](int n) { return ledger::journalField(l.year, n); };
    db::Cursor& c = s.use(ledger::journalTable(l.year), "fixture_lines");
    c.append({{field(0), Value::character(l.company)},
              {field(1), Value::character(l.account)},
              {field(2), Value::numeric(Decimal::fromInt(l.period))},
              {field(3), Value::numeric(Decimal::fromInt(l.line))},
              {field(4), Value::date(l.date)},
              {field(5), Value::character(l.type)},
              {field(6), Value::character(l.description)},
              {field(7), amount(l.amount)},
              {field(8), Value::character(l.batch)},
              {field(11), Value::character(l.control)},
              {field(12), Value::character(l.cheque)},
              {field(19), Value::character(l.user)},
              {field(20), Value::character(l.changedBy)}});
    s.close("fixture_lines");
}

// Works in LOC1 only. Calling it twice for one customer with "VIN1" and "VIN2" gives two cu001
// rows but one cu002 row, and the date, batch and override of the second call are not stored.
void GlReportsTest::addDeal(const std::string& company, const std::string& customer, Date posted,
                            const std::string& batch, Date overrideDate, int overridePeriod,
                            const std::string& vin, bool fourthRecord) {
    db::Session& s = *session_;
    db::Cursor& deals = s.use("cu001", "fixture_cu001");
    deals.append({{"cu100", Value::character(company)},
                  {"cu101", Value::character(vin)},
                  {"cu1d9", Value::character(customer)}});
    s.close("fixture_cu001");
    db::Cursor& second = s.use("cu002", "fixture_cu002");
    bool known = false;
    // Reads the whole table instead of seeking, and compares trimmed text so that blanks filling
    // the fields do not matter.
    for (second.goTop(); !second.eof(); second.skip())
        known = known || (utf8::trimmed(second.text("cu200")) == company &&
                          utf8::trimmed(second.text("cu201")) == customer);
    if (!known)
        second.append({{"cu200", Value::character(company)},
                       {"cu201", Value::character(customer)},
                       {"cu258", Value::date(posted)},
                       {"cu280", Value::character(batch)}});
    s.close("fixture_cu002");
    // A customer already in cu002 stops here, before cu004, so an earlier call's override date and
    // period stand.
    if (known || !fourthRecord) return;
    db::Cursor& fourth = s.use("cu004", "fixture_cu004");
    fourth.append({{"cu400", Value::character(company)},
                   {"cu401", Value::character(customer)},
                   {"cu429", Value::date(overrideDate)},
                   {"cu430", Value::numeric(Decimal::fromInt(overridePeriod))}});
    s.close("fixture_cu004");
}

// Changes an existing gl005 row and does not add one; a company without the record fails the
// assertion. The company is padded to five because that is the width of the GL005A key used here.
void GlReportsTest::setCurrentPeriod(const std::string& company, int period) {
    db::Cursor& c = session_->use("gl005", "fixture_gl005");
    db::Session::SettingsGuard guard(*session_);
    session_->setExact(true);
    c.setOrder("GL005A");
    ASSERT_TRUE(c.seek(padded(company, 5))) << company;
    c.replace("gl501", Value::numeric(Decimal::fromInt(period)));
    session_->close("fixture_gl005");
}

// Finds the record as setCurrentPeriod does. `field` is used as given and must name a character
// field of gl005.
void GlReportsTest::setIntegrationAccount(const std::string& company, const std::string& field,
                                          const std::string& account) {
    db::Cursor& c = session_->use("gl005", "fixture_gl005");
    db::Session::SettingsGuard guard(*session_);
    session_->setExact(true);
    c.setOrder("GL005A");
    ASSERT_TRUE(c.seek(padded(company, 5))) << company;
    c.replace(field, Value::character(account));
    session_->close("fixture_gl005");
}

void GlReportsTest::addCurrency(const std::string& company, const std::string& currency,
                                const std::vector<std::string>& rates) {
    db::Cursor& c = session_->use("cr001", "fixture_cr001");
    db::FieldValues values = {{"cr100", Value::character(company)},
                              {"cr101", Value::character(currency)}};
    // All sixty fields are written whatever the length of the list. rates[0] goes to cr104,
    // rates[12] to cr116, the first period of LY, and rates[59] to cr163; entries past the
    // sixtieth are ignored.
    for (size_t k = 0; k < 60; ++k)
        values.push_back({"cr" + std::to_string(104 + k),
                          Value::numeric(Decimal::parse(k < rates.size() ? rates[k] : "1"))});
    c.append(values);
    session_->close("fixture_cr001");
}

// Changes the row at the top of de001, which the settings step of SetUp or addLocation has put
// there, replacing its 12 and 2024.
void GlReportsTest::setCalendar(int yearEndMonth, int fiscalYear, const std::string& folder) {
    db::Session& s = sessionOf(folder);
    db::Cursor& c = s.use("de001", "fixture_de001");
    c.goTop();
    c.replace({{"de1g6", Value::numeric(Decimal::fromInt(yearEndMonth))},
               {"de1g7", Value::numeric(Decimal::fromInt(fiscalYear))}});
    s.close("fixture_de001");
}

void GlReportsTest::addLocation(int position, const std::string& folder, const std::string& company,
                                const std::string& name) {
    Other other;
    // The session is opened on the location, so the location must exist first and outlive it.
    // Other declares them in this order, so destroying an entry ends the session before its
    // location.
    other.location = std::make_unique<db::Location>(*installation_, folder, true);
    other.session = std::make_unique<db::Session>(*other.location);
    settings(*other.session, company, name);
    others_[folder] = std::move(other);
    // DE_SETUP gets the folder with a slash, "LOC2/", while others_ is keyed by plain "LOC2". With
    // no name, the settings say "COMPANY " and the code, but the location list says "Location
    // LOC2".
    setLocationPath(position, folder + "/", name.empty() ? "Location " + folder : name);
}

// Writes to LOC1's session whichever location is described. `position` indexes the field lists
// directly and must be 1 to 5.
void GlReportsTest::setLocationPath(int position, const std::string& path,
                                    const std::string& name) {
    db::Cursor& c = session_->use("de_setup", "fixture_de_setup");
    c.goTop();
    // All positions share one row. The first call creates it and later calls fill in their own two
    // fields, leaving the others.
    if (c.eof()) c.appendBlank();
    c.replace({{kPathFields[position - 1], Value::character(path)},
               {kNameFields[position - 1], Value::character(name)}});
    session_->close("fixture_de_setup");
}

// Debits are positive and credits negative, and every column adds up to zero: brought forward 1000
// - 400 - 600, period 1 200 - 200, period 2 150 - 150, period 3 220 - 100 - 200 + 80. A changed
// amount needs a balancing change in the same column.
void GlReportsTest::sampleCompany() {
    using ledger::testing::kExpense;
    using ledger::testing::kReceivable;
    using ledger::testing::kRetained;
    using ledger::testing::kSales;
    deleteAccount(kCompany, kReceivable);
    deleteAccount(kCompany, kRetained);
    const FiscalYear cy = FiscalYear::Current;
    setAmounts(kCompany, "1000", cy, "1000.00", {"200.00", "150.00", "220.00"});
    // Added before its amounts are set, because setAmounts would create a missing account as
    // "CURRENT ASSETS". The same holds for 3000.
    addAccountAt("LOC1", kCompany, "2000", "CURRENT LIABILITIES", "PAYABLES");
    setAmounts(kCompany, "2000", cy, "-400.00", {"-200.00", "0.00", "-100.00"});
    addAccountAt("LOC1", kCompany, "3000", "SHAREHOLDER'S EQUITY", "CAPITAL");
    setAmounts(kCompany, "3000", cy, "-600.00", {});
    setAmounts(kCompany, kSales, cy, "0.00", {"0.00", "-150.00", "-200.00"});
    setAmounts(kCompany, kExpense, cy, "0.00", {"0.00", "0.00", "80.00"});
    setAccountField(kCompany, kSales, "gl157", Value::character("SALES OF GOODS"));
    setAccountField(kCompany, kExpense, "gl157", Value::character("COST OF SALES"));
    std::vector<const char*> every(12, "999.00");
    // "ABC" is the beginning of "ABCD", so a report that compares company codes by prefix would
    // pick up these amounts.
    setAmounts(kOtherCompany, "1000", cy, "999.00", every);
}

void GlReportsTest::sampleLines() {
    using ledger::testing::kExpense;
    using ledger::testing::kSales;
    // Company, year and type stay at the defaults of Line: "ABC", the current year and "J/E".
    const auto line = [&](const std::string& account, int period, int number, const char* value,
                          Date date, const std::string& description, const std::string& batch,
                          const std::string& control = {}) {
        Line l;
        l.account = account;
        l.period = period;
        l.line = number;
        l.amount = value;
        l.date = date;
        l.description = description;
        l.batch = batch;
        l.control = control;
        l.user = "CLERK";
        addLine(l);
    };
    // The three lines of 1000 equal its period totals in sampleCompany. The other accounts have
    // lines for period 3 only, so 2000's -200.00 in period 1 and 4000's -150.00 in period 2 stand
    // in the totals without a line.
    line("1000", 1, 1, "200.00", Date::fromYmd(2024, 1, 15), "CASH SALE - C100", "   101", "C100");
    line("1000", 2, 2, "150.00", Date::fromYmd(2024, 2, 10), "DEPOSIT", "   102");
    // Batch "   103" balances over four accounts: 220 - 100 - 200 + 80 = 0. Batch numbers are
    // right-aligned in six characters, and the leading blanks are part of the stored value.
    line("1000", 3, 3, "220.00", Date::fromYmd(2024, 3, 5), "RO 123", "   103");
    line("2000", 3, 1, "-100.00", Date::fromYmd(2024, 3, 5), "RO 123", "   103");
    line(kSales, 3, 2, "-200.00", Date::fromYmd(2024, 3, 5), "RO 123", "   103");
    line(kExpense, 3, 3, "80.00", Date::fromYmd(2024, 3, 5), "RO 123", "   103");
    // These lines share account 1000 and batch "   103" with "ABC", so only the company code tells
    // them apart.
    for (int p = 1; p <= 3; ++p) {
        Line other;
        other.company = kOtherCompany;
        other.account = "1000";
        other.period = p;
        other.amount = "999.00";
        other.date = Date::fromYmd(2024, p, 1);
        other.description = "ABCD LINE";
        other.batch = "   103";
        addLine(other);
    }
}

}  // namespace torq::glreports::testing
