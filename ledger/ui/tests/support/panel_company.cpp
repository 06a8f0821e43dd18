// The temporary company of the journal panel tests.
#include "panel_company.h"

#include <unistd.h>

#include <algorithm>

#include "ledger/integration_accounts.h"
#include "ledger/journal_hosts.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/shell_tables.h"

namespace torq::ledger::paneltest {

namespace fs = std::filesystem;

namespace {

// Sets up a temporary company in a fixed fiscal year for journal panel tests and stands in for the
// user while a panel runs. The constructor opens the database and writes settings, chart and
// default accounts; tests then add documents and adjust locks, periods or defaults through small
// writers. RecordingUi answers questions from a queue and keeps copies of what was previewed.
// Afterwards marks, postedLines and everyTable read the results back in fresh sessions.
struct ChartAccount {
    const char* code;
    const char* type;
};
constexpr ChartAccount kChart[] = {
    {kBank, "CURRENT ASSETS"},
    {kReceivable, "CURRENT ASSETS"},
    {kPayables, "CURRENT LIABILITIES"},
    {kRetained, "SHAREHOLDER'S EQUITY"},
    {kSales, "INCOME"},
    {kExpense, "EXPENSE"},
};

// Copies the cursor's current row by field name, so the result stays usable after the cursor moves
// or its session closes.
Row rowOf(const db::Cursor& c) {
    Row row;
    for (const db::FieldDecl& f : c.structure().fields) row[f.name] = c.value(f.name);
    return row;
}

}  // namespace

Date day(int month, int dayOfMonth) {
    return Date::fromYmd(kYear, month, dayOfMonth);
}

std::shared_ptr<db::Catalogue> panelCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    ledger::declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Vehicles});
    declareJournalTestTables(*catalogue);
    return catalogue;
}

// The question is recorded before it is answered, so unanswered ones show up in asked too. Answers
// are used up from the front and an empty queue means no: with answers {true}, two questions get
// yes, then no.
bool RecordingUi::ask(const LedgerMessage& question) {
    asked.push_back(question);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

// Needs cursors open under "header1" and detailAlias in the session passed in. Only the first
// header row is kept, but each detail row the scan visits is copied. Both cursors are moved by
// this.
void RecordingUi::preview(db::Session& session, const std::string& layout,
                          const std::string& detailAlias) {
    Preview p;
    p.layout = layout;
    p.alias = detailAlias;
    db::Cursor& header = session.cursor("header1");
    header.goTop();
    p.header = rowOf(header);
    db::Cursor& detail = session.cursor(detailAlias);
    // The count comes from the cursor itself, separately from the number of rows the scan below
    // collects in details.
    p.rows = detail.recordCount();
    detail.scan([&](db::Cursor& row) { p.details.push_back(rowOf(row)); });
    previews.push_back(std::move(p));
}

PanelCompanyTest::PanelCompanyTest() {
    std::string pattern = (fs::temp_directory_path() / "torq-panel-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    catalogue_ = panelCatalogue();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, root_ / "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);

    shell::NewCompany settings;
    settings.code = kCompany;
    settings.name = "MAPLE MOTORS";
    settings.yearEndMonth = 12;
    // The year is the constant that day() also uses, not today's, so test dates stay inside the
    // fiscal year whenever the tests run.
    settings.fiscalYear = kYear;
    shell::ensureCompanySettings(*session_, settings);
    for (const ChartAccount& a : kChart)
        add("gl001", {{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character(a.code)},
                      {"gl102", Value::character(std::string("ACCOUNT ") + a.code)},
                      {"gl103", Value::character(a.type)}});
    db::FieldValues integration = {{"gl500", Value::character(kCompany)},
                                   {"gl501", Value::numeric(Decimal::fromInt(kPeriod))},
                                   {"gl502", Value::character(kRetained)}};
    // Every default account a journal screen of the table reads, on the
    // chart's bank, receivable and payable accounts (none on the expense).
    for (const char* field : {"gl503", "gl504", "gl518", "gl521", "gl510", "gl511", "gl513"})
        integration.push_back({field, Value::character(kBank)});
    for (const char* field : {"gl505", "gl506", "gl507", "gl509", "gl514", "gl515", "gl517",
                              "gl519", "gl5b7", "gl5f7", "gl5f9"})
        integration.push_back({field, Value::character(kReceivable)});
    for (const char* field : {"gl520", "gl522", "gl523", "gl530"})
        integration.push_back({field, Value::character(kPayables)});
    // The others a screen's posting may need (the repair-order register's)
    // on the receivable account.
    for (const IntegrationAccount& account : integrationAccounts())
        if (std::none_of(integration.begin(), integration.end(),
                         [&](const auto& set) { return set.first == account.field; }))
            integration.push_back({account.field, Value::character(kReceivable)});
    // The list holds each field once by now: the loop above adds an account's field only if it is
    // not already set, so gl503 stays on the bank account. This must be the first gl005 row, since
    // setDefault() addresses record 1.
    add("gl005", integration);
    // One row with no values given; closePeriod() later sets its flags by record number 1.
    add("gl008", {});
}

PanelCompanyTest::~PanelCompanyTest() {
    // The reverse of the order of opening, with the folder removed last, once the fixture's own
    // database objects are gone.
    session_.reset();
    location_.reset();
    installation_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::unique_ptr<db::Session> PanelCompanyTest::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

// Forwards to the free function, so code outside the fixture can get the same company values.
PanelCompany PanelCompanyTest::company(const std::string& user) const {
    return panelCompany(user);
}

PanelCompany panelCompany(const std::string& user) {
    PanelCompany c;
    c.code = kCompany;
    c.name = "MAPLE MOTORS";
    c.address = "12 KING STREET EAST";
    c.country = "CAN";
    c.dealerType = "NV";
    c.userId = user;
    return c;
}

long long PanelCompanyTest::add(const std::string& table, const db::FieldValues& values) const {
    db::Session writer(*location_);
    db::Cursor& c = writer.use(table);
    c.append(values);
    return c.recno();
}

void PanelCompanyTest::change(const std::string& table, long long recno,
                              const db::FieldValues& values) const {
    db::Session writer(*location_);
    db::Cursor& c = writer.use(table);
    c.go(recno);
    c.replace(values);
}

std::vector<Row> PanelCompanyTest::rows(const std::string& table) const {
    db::Session reader(*location_);
    // Rows marked deleted are included here, so marks(), postedLines() and everyTable() see them
    // as well.
    reader.setDeleted(false);
    db::Cursor& c = reader.use(table);
    std::vector<Row> out;
    c.scan([&](db::Cursor& r) { out.push_back(rowOf(r)); });
    return out;
}

// The number also makes the description: "17" is stored with "DOCUMENT 17". The amount is decimal
// text, parsed exactly as given.
long long PanelCompanyTest::document(const std::string& number, Date date, const char* amount,
                                     const std::string& debit, const std::string& credit) const {
    db::Session writer(*location_);
    return TestJournalHost::addDocument(
        writer, kCompany,
        {number, date, debit, credit, Decimal::parse(amount), "DOCUMENT " + number});
}

// Maps each jt101 to its jt106, both without trailing blanks, so tests can compare with plain
// strings. If a jt101 occurs twice, the row scanned last wins.
std::map<std::string, std::string> PanelCompanyTest::marks() const {
    std::map<std::string, std::string> out;
    for (const Row& r : rows("jt001"))
        out[std::string(utf8::trimRight(r.at("jt101").asString()))] =
            std::string(utf8::trimRight(r.at("jt106").asString()));
    return out;
}

std::map<std::string, int> PanelCompanyTest::postedLines(const std::string& table) const {
    // The field prefix follows the table: gl003 counts by gl311, gl007 by gl711, and other names
    // fall to gl411, which suits gl004. Two rows holding "A" and one holding "B" give {A: 2, B:
    // 1}.
    const std::string prefix = table == "gl003" ? "gl3" : (table == "gl007" ? "gl7" : "gl4");
    std::map<std::string, int> out;
    for (const Row& r : rows(table))
        ++out[std::string(utf8::trimRight(r.at(prefix + "11").asString()))];
    return out;
}

void PanelCompanyTest::lockAccount(const std::string& account, const std::string& field,
                                   int period) const {
    db::Session writer(*location_);
    db::Cursor& c = writer.use("gl001");
    c.setOrder("GL001A");
    // The seek key is made of fixed-width parts, the company in 5 characters and the account in 8.
    // Account "1000" becomes "1000    "; without the blanks the parts would not line up with the
    // index.
    std::string key = kCompany;
    key.resize(5, ' ');
    std::string code = account;
    code.resize(8, ' ');
    EXPECT_TRUE(c.seek(key + code)) << account;
    c.replace(field, Value::numeric(Decimal::fromInt(period)));
}

void PanelCompanyTest::closePeriod(int flag) const {
    // Flag fields have two digits, so 3 gives gl803 and 12 gives gl812.
    std::string field = "gl8" + std::string(flag < 10 ? "0" : "") + std::to_string(flag);
    change("gl008", 1, {{field, Value::logical(true)}});
}

void PanelCompanyTest::setIntegrationSwitch(bool on) const {
    change("de001", 1, {{"de1g9", Value::logical(on)}});
}

void PanelCompanyTest::setDefault(const std::string& field, const std::string& account) const {
    change("gl005", 1, {{field, Value::character(account)}});
}

// Changes only the year end and fiscal year in the settings; gl501 in gl005 keeps the period the
// constructor wrote.
void PanelCompanyTest::setFiscalYear(int yearEndMonth, int fiscalYear) const {
    change("de001", 1,
           {{"de1g6", Value::numeric(Decimal::fromInt(yearEndMonth))},
            {"de1g7", Value::numeric(Decimal::fromInt(fiscalYear))}});
}

// A snapshot for comparing the tables before and after an action. A table not listed here goes
// unnoticed, so one that postings start to write has to be added.
std::map<std::string, std::vector<Row>> PanelCompanyTest::everyTable() const {
    std::map<std::string, std::vector<Row>> out;
    for (const char* table :
         {"jt001", "gl001", "gl003", "gl004", "gl007", "gl006", "bc001", "gl005", "gl008"})
        out[table] = rows(table);
    return out;
}

}  // namespace torq::ledger::paneltest
