// The temporary company of the general transaction entry tests.
#include "journal_company.h"

#include <unistd.h>

#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/shell_tables.h"

namespace torq::ledger::testing {

namespace fs = std::filesystem;

namespace {

// Builds a throwaway company on disk for one test and removes it afterwards. The constructor makes
// a temporary folder, declares the tables, opens installation, location and session, then writes
// the settings, this chart of accounts and the integration row. The helpers that add, change or
// read rows open a short-lived session of their own on the same location, so they work apart from
// the fixture's session_. The remaining functions fill in posting, costing and batch values that
// use the same account constants as the chart.
struct ChartAccount {
    const char* code;
    const char* name;
    const char* type;
};
constexpr ChartAccount kChart[] = {
    {kBank, "BANK", "CURRENT ASSETS"},
    {kReceivable, "ACCOUNTS RECEIVABLE", "CURRENT ASSETS"},
    {kNewCars, "NEW VEHICLE INVENTORY", "CURRENT ASSETS"},
    {kUsedCars, "USED VEHICLE INVENTORY", "CURRENT ASSETS"},
    {kPayables, "ACCOUNTS PAYABLE", "CURRENT LIABILITIES"},
    {kRetained, "RETAINED EARNINGS", "SHAREHOLDER'S EQUITY"},
    {kSales, "SALES", "INCOME"},
    {kExpense, "OFFICE EXPENSE", "EXPENSE"},
};

}  // namespace

Decimal amount(const char* text) {
    return Decimal::parse(text);
}

JournalCompany::JournalCompany() {
    std::string pattern = (fs::temp_directory_path() / "torq-gl110-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern has to be a modifiable string; each
    // fixture gets a folder of its own.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    catalogue_ = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue_);
    shell::declareCounterTables(*catalogue_);
    ledger::declareTables(*catalogue_);
    torq::testing::declareRoomTables(
        *catalogue_, {torq::testing::RoomTables::Customers, torq::testing::RoomTables::Vehicles,
                      torq::testing::RoomTables::Receivables, torq::testing::RoomTables::Payables,
                      torq::testing::RoomTables::Statements});
    // Each object is built from the one before it, so the order is fixed: installation, location,
    // session. The destructor takes them down in reverse.
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);

    shell::NewCompany company;
    company.code = kCompany;
    company.name = "TEST MOTORS";
    // A year ending in December makes the period equal the calendar month, which currentPeriod()
    // relies on: a day in May is period 5.
    company.yearEndMonth = 12;
    company.fiscalYear = Date::today().year();
    shell::ensureCompanySettings(*session_, company);
    for (const ChartAccount& a : kChart)
        add("gl001", {{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character(a.code)},
                      {"gl102", Value::character(a.name)},
                      {"gl103", Value::character(a.type)},
                      {"gl156", Value::character("CAN")}});
    // The account codes come from the constants used in kChart, so each account named here also
    // has a gl001 row. gl501 holds the current period.
    add("gl005", {{"gl500", Value::character(kCompany)},
                  {"gl501", Value::numeric(Decimal::fromInt(currentPeriod()))},
                  {"gl502", Value::character(kRetained)},
                  {"gl503", Value::character(kBank)},
                  {"gl505", Value::character(kReceivable)},
                  {"gl523", Value::character(kPayables)},
                  {"gl530", Value::character(kNewCars)},
                  {"gl531", Value::character(kUsedCars)}});
    add("gl008", {});
}

JournalCompany::~JournalCompany() {
    // Session, location and installation go before the folder, so nothing here still holds its
    // tables when they are deleted. The error_code overload reports a failed removal in ec instead
    // of throwing from the destructor.
    session_.reset();
    location_.reset();
    installation_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

// The caller owns the session and should drop it before the fixture ends, because the destructor
// deletes the folder it works on.
std::unique_ptr<db::Session> JournalCompany::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

int JournalCompany::currentPeriod() const {
    return Date::today().month();
}

long long JournalCompany::add(const std::string& table, const db::FieldValues& values) const {
    db::Session writer(*location_);
    db::Cursor& c = writer.use(table);
    c.append(values);
    // Read while the cursor is still on the appended row; the number is what change() and row()
    // take.
    return c.recno();
}

void JournalCompany::change(const std::string& table, long long recno,
                            const db::FieldValues& values) const {
    db::Session writer(*location_);
    db::Cursor& c = writer.use(table);
    c.go(recno);
    c.replace(values);
}

std::vector<Row> JournalCompany::rows(const std::string& table, bool withDeleted) const {
    db::Session reader(*location_);
    // The setting hides deleted rows when true, hence the negation: the default withDeleted =
    // false passes true.
    reader.setDeleted(!withDeleted);
    db::Cursor& c = reader.use(table);
    std::vector<Row> out;
    c.scan([&](db::Cursor& r) {
        Row row;
        for (const db::FieldDecl& f : r.structure().fields) row[f.name] = r.value(f.name);
        out.push_back(std::move(row));
    });
    return out;
}

Row JournalCompany::row(const std::string& table, long long recno) const {
    db::Session reader(*location_);
    db::Cursor& c = reader.use(table);
    c.go(recno);
    Row row;
    for (const db::FieldDecl& f : c.structure().fields) row[f.name] = c.value(f.name);
    return row;
}

Value JournalCompany::account(const std::string& code, const std::string& field) const {
    // Stored codes may be padded with blanks, so "1000" matches "1000    " as well as an exact
    // "1000", but not "10001". The first match wins; a field name the table lacks makes at()
    // throw.
    for (const Row& r : rows("gl001"))
        if (r.at("gl101").asString().rfind(code + " ", 0) == 0 || r.at("gl101").asString() == code)
            return r.at(field);
    ADD_FAILURE() << "no account " << code;
    return Value();
}

long long JournalCompany::addVehicle(const std::string& id, const std::string& stock,
                                     const std::string& vin, const db::FieldValues& more) const {
    db::FieldValues values = {{"ve100", Value::character(id)},
                              {"ve111", Value::character(stock)},
                              {"ve107", Value::character(vin)}};
    values.insert(values.end(), more.begin(), more.end());
    return add("ve001", values);
}

PostingContext JournalCompany::postingContext(const std::string& user) const {
    PostingContext c;
    c.company = kCompany;
    c.userId = user;
    c.dealerType = "NV";
    c.retainedEarnings = kRetained;
    c.drawer = shell::Drawer::JournalEntry;
    return c;
}

VehicleCostContext JournalCompany::vehicleContext(const std::string& options) const {
    VehicleCostContext c;
    c.company = kCompany;
    c.country = "CAN";
    c.dealerType = "NV";
    c.companyOptions = options;
    c.inventoryAccounts = {kNewCars, kUsedCars, "", ""};
    return c;
}

JournalAccounts JournalCompany::accounts() {
    return get_bankcodes(*session_, kCompany);
}

BatchRow batchRow(const std::string& debit, const std::string& credit, const char* value, Date date,
                  const std::string& description) {
    BatchRow row;
    row.date = date;
    row.type = "J/E";
    row.description = description;
    row.debitAccount = debit;
    row.creditAccount = credit;
    // An empty account leaves its side's amount untouched: debit "1000", credit "" and value
    // "50.00" set only debitAmount.
    if (!debit.empty()) row.debitAmount = amount(value);
    if (!credit.empty()) row.creditAmount = amount(value);
    return row;
}

}  // namespace torq::ledger::testing
