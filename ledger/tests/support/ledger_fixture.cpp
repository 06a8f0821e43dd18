// The ledger test installation and its two companies' charts of accounts.
#include "ledger_fixture.h"

#include <unistd.h>

#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"

namespace torq::ledger::testing {

namespace fs = std::filesystem;

std::shared_ptr<db::Catalogue> ledgerCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Vehicles});
    return catalogue;
}

Decimal amount(const char* text) {
    return Decimal::parse(text);
}

void LedgerTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "torq-ledger-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    catalogue_ = makeCatalogue();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);
    for (const char* company : {kCompany, kOtherCompany}) {
        addAccount(company, kBank, "CURRENT ASSETS");
        addAccount(company, kReceivable, "CURRENT ASSETS");
        addAccount(company, kRetained, "SHAREHOLDER'S EQUITY");
        addAccount(company, kSales, "  INCOME ");
        addAccount(company, kExpense, "EXPENSE");
    }
    db::Cursor& gl005 = session_->use("gl005", "setup");
    for (const char* company : {kCompany, kOtherCompany})
        gl005.append({{"gl500", Value::character(company)},
                      {"gl501", Value::numeric(Decimal::fromInt(1))},
                      {"gl502", Value::character(kRetained)}});
    session_->close("setup");
    db::Cursor& gl008 = session_->use("gl008", "setup");
    gl008.appendBlank();
    session_->close("setup");
}

void LedgerTest::TearDown() {
    session_.reset();
    location_.reset();
    installation_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::unique_ptr<db::Session> LedgerTest::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

PostingContext LedgerTest::context(const std::string& company) const {
    PostingContext c;
    c.company = company;
    c.userId = "CLERK";
    c.dealerType = "NV";
    c.retainedEarnings = kRetained;
    c.integrationOn = true;
    return c;
}

EntryLine LedgerTest::line(const std::string& debit, const std::string& credit, const char* value,
                           const std::string& description) {
    EntryLine l;
    l.date = Date::fromYmd(2024, 5, 15);
    l.type = "J/E";
    l.description = description;
    l.debitAccount = debit;
    l.creditAccount = credit;
    if (!debit.empty()) l.debitAmount = amount(value);
    if (!credit.empty()) l.creditAmount = amount(value);
    return l;
}

void LedgerTest::addAccount(const std::string& company, const std::string& account,
                            const std::string& type) {
    db::Cursor& c = session_->use("gl001", "setup");
    // Counters that are not zero, so that a sequence taken from the wrong
    // counter or company shows.
    const long long seed = company == kCompany ? 7 : 40;
    c.append({{"gl100", Value::character(company)},
              {"gl101", Value::character(account)},
              {"gl102", Value::character("ACCOUNT " + account)},
              {"gl103", Value::character(type)},
              {"gl153", Value::numeric(Decimal::fromInt(seed))},
              {"gl154", Value::numeric(Decimal::fromInt(seed + 5))}});
    session_->close("setup");
}

namespace {
bool seekAccount(db::Cursor& c, const std::string& company, const std::string& account) {
    c.setOrder("GL001A");
    std::string key = company;
    key.resize(5, ' ');
    std::string code = account;
    code.resize(8, ' ');
    return c.seek(key + code);
}
}  // namespace

void LedgerTest::setAccountField(const std::string& company, const std::string& account,
                                 const std::string& field, const Value& value) {
    db::Cursor& c = session_->use("gl001", "setup");
    EXPECT_TRUE(seekAccount(c, company, account)) << company << " " << account;
    c.replace(field, value);
    session_->close("setup");
}

Value LedgerTest::accountField(const std::string& company, const std::string& account,
                               const std::string& field) {
    db::Cursor& c = session_->use("gl001", "look");
    EXPECT_TRUE(seekAccount(c, company, account)) << company << " " << account;
    Value v = c.value(field);
    session_->close("look");
    return v;
}

void LedgerTest::setClosed(const std::string& flag, bool closed) {
    db::Cursor& c = session_->use("gl008", "setup");
    c.goTop();
    c.replace(flag, closed);
    session_->close("setup");
}

void LedgerTest::addVehicle(const std::string& table, const std::string& vin,
                            const std::string& stock, bool deleted) {
    db::Cursor& c = session_->use(table, "setup");
    c.append({{"ve100", Value::character(std::string(15, '0'))},
              {"ve107", Value::character(vin)},
              {"ve111", Value::character(stock)}});
    if (deleted) c.markDeleted();
    session_->close("setup");
}

void LedgerTest::setCounter(const std::string& company, const std::string& code, long long number) {
    db::Cursor& c = session_->use("bc001", "setup");
    c.append({{"bc100", Value::character(company)},
              {"bc101", Value::character(code)},
              {"bc102", Value::numeric(Decimal::fromInt(number))}});
    session_->close("setup");
}

std::optional<long long> LedgerTest::counter(const std::string& company, const std::string& code) {
    std::optional<long long> out;
    for (const auto& row : rows("bc001"))
        if (row.at("bc100").asString() == company + std::string(5 - company.size(), ' ') &&
            row.at("bc101").asString() == code)
            out = row.at("bc102").asDecimal().scaled(0);
    return out;
}

AccountSnapshot LedgerTest::snapshot() {
    AccountSnapshot out;
    for (auto& row : rows("gl001")) {
        const std::string key = row.at("gl100").asString() + row.at("gl101").asString();
        out[key] = std::move(row);
    }
    return out;
}

AccountChanges LedgerTest::changes(const AccountSnapshot& before, const AccountSnapshot& after) {
    AccountChanges out;
    for (const auto& [key, fields] : after) {
        auto old = before.find(key);
        for (const auto& [field, value] : fields) {
            if (old == before.end()) {
                ADD_FAILURE() << "account row " << key << " appeared";
                continue;
            }
            const Value& was = old->second.at(field);
            if (was == value) continue;
            if (value.isNumber())
                out[key][field] = value.asDecimal() - was.asDecimal();
            else
                ADD_FAILURE() << key << " " << field << " changed from " << was << " to " << value;
        }
    }
    return out;
}

std::vector<std::map<std::string, Value>> LedgerTest::rows(const std::string& table,
                                                           bool withDeleted) {
    db::Session::SettingsGuard guard(*session_);
    session_->setDeleted(!withDeleted);
    db::Cursor& c = session_->use(table, "dump");
    std::vector<std::map<std::string, Value>> out;
    c.scan([&](db::Cursor& r) {
        std::map<std::string, Value> row;
        for (int f = 0; f < r.fieldCount(); ++f) row[r.structure().fields[f].name] = r.value(f);
        row["_deleted"] = Value::logical(r.isDeleted());
        row["_recno"] = Value::integer(r.recno());
        out.push_back(std::move(row));
    });
    session_->close("dump");
    return out;
}

std::map<std::string, long long> LedgerTest::rowCounts() {
    std::map<std::string, long long> out;
    for (const char* table :
         {"gl001", "gl003", "gl004", "gl004x2", "gl004x3", "gl004x4", "gl007", "gl006", "bc001"})
        out[table] = static_cast<long long>(rows(table, true).size());
    return out;
}

}  // namespace torq::ledger::testing
