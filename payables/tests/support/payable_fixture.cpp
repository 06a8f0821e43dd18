// The payables test installation.
#include "payable_fixture.h"

#include <unistd.h>

#include "framework/errorlog.h"
#include "payables/payable_tables.h"
#include "payroll/payroll_tables.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::payables::testing {

namespace fs = std::filesystem;

std::shared_ptr<db::Catalogue> payableCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    declareTables(*catalogue);
    payroll::declareTables(*catalogue);
    return catalogue;
}

Decimal money(const char* text) {
    return Decimal::parse(text);
}

Date day(int year, int month, int d) {
    return Date::fromYmd(year, month, d);
}

PayableLine line(const std::string& company, const std::string& supplier,
                 const std::string& document, const std::string& type, const char* amount) {
    PayableLine l;
    l.company = company;
    l.supplier = supplier;
    l.document = document;
    l.type = type;
    l.date = day(2024, 5, 15);
    l.amount = money(amount);
    l.currency = "CAN";
    return l;
}

std::string textOf(const Value& value) {
    if (value.isText()) return std::string(utf8::trimRight(value.asString()));
    if (value.isNumber()) return value.asDecimal().toString();
    if (value.type() == Type::Date) return value.asDate().toDtos();
    if (value.type() == Type::Logical) return value.asBool() ? ".T." : ".F.";
    return "?";
}

void PayableTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "torq-payables-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    catalogue_ = makeCatalogue();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);
}

void PayableTest::TearDown() {
    session_.reset();
    location_.reset();
    installation_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::unique_ptr<db::Session> PayableTest::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

void PayableTest::reopen() {
    session_.reset();
    location_.reset();
    installation_.reset();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, false));
    location_.emplace(*installation_, "LOC1");
    session_ = std::make_unique<db::Session>(*location_);
}

void PayableTest::setCounter(const std::string& company, const std::string& code,
                             long long number) {
    db::changeCounter(*session_, shell::counterRow(company, code),
                      [&](std::optional<long long>) -> std::optional<long long> { return number; });
}

std::optional<long long> PayableTest::counter(const std::string& company, const std::string& code) {
    return db::readCounter(*session_, shell::counterRow(company, code));
}

std::vector<std::map<std::string, Value>> PayableTest::rows(const std::string& table,
                                                            bool withDeleted) {
    db::Session::SettingsGuard guard(*session_);
    session_->setDeleted(!withDeleted);
    db::Cursor& c = session_->use(table, "dump");
    std::vector<std::map<std::string, Value>> out;
    for (c.goTop(); !c.eof(); c.skip()) {
        std::map<std::string, Value> row;
        for (const db::FieldDecl& f : c.structure().fields) row[f.name] = c.value(f.name);
        row["_deleted"] = Value::logical(c.isDeleted());
        out.push_back(std::move(row));
    }
    session_->close("dump");
    return out;
}

std::vector<std::map<std::string, Value>> PayableTest::rowsWhere(const std::string& table,
                                                                 const std::string& field,
                                                                 const std::string& value) {
    std::vector<std::map<std::string, Value>> out;
    for (auto& row : rows(table))
        if (textOf(row.at(field)) == value) out.push_back(std::move(row));
    return out;
}

void PayableTest::writeDocument(const std::string& company, const std::string& supplier,
                                const std::string& document,
                                const std::vector<std::pair<std::string, const char*>>& lines) {
    db::Session::Transaction unit(*session_);
    db::Cursor& items = session_->use("pa001", "write_document");
    int number = 0;
    for (const auto& [type, amount] : lines) {
        const PayableLine l = line(company, supplier, document, type, amount);
        items.append({{"pa100", Value::character(l.company)},
                      {"pa101", Value::character(l.supplier)},
                      {"pa102", Value::character(l.document)},
                      {"pa103", Value::character(lineNumberText(number++))},
                      {"pa104", Value::character(l.type)},
                      {"pa105", Value::date(l.date)},
                      {"pa106", Value::numeric(l.amount)},
                      {"pa107", Value::character(l.currency)}});
    }
    session_->close("write_document");
    unit.commit();
}

}  // namespace torq::payables::testing
