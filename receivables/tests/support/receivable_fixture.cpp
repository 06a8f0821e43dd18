// The receivable test installation.
#include "receivable_fixture.h"

#include <unistd.h>

#include "customers/customer_tables.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/postal_tables.h"

namespace torq::receivables::testing {

namespace fs = std::filesystem;

std::shared_ptr<db::Catalogue> receivableCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    shell::declarePostalCodeTables(*catalogue);
    customers::declareTables(*catalogue);
    declareTables(*catalogue);
    return catalogue;
}

Decimal money(const char* text) {
    return Decimal::parse(text);
}

Date day(int year, int month, int d) {
    return Date::fromYmd(year, month, d);
}

ReceivableLine line(const std::string& company, const std::string& account,
                    const std::string& document, const std::string& type, const char* amount) {
    ReceivableLine l;
    l.company = company;
    l.account = account;
    l.document = document;
    l.type = type;
    l.date = day(2024, 5, 15);
    l.amount = money(amount);
    l.currency = "CAN";
    l.receivableAccount = kReceivable;
    return l;
}

std::string textOf(const Value& value) {
    if (value.isText()) return std::string(utf8::trimRight(value.asString()));
    if (value.isNumber()) return value.asDecimal().toString();
    if (value.type() == Type::Date) return value.asDate().toDtos();
    if (value.type() == Type::Logical) return value.asBool() ? ".T." : ".F.";
    return "?";
}

void ReceivableTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "torq-receivables-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    catalogue_ = makeCatalogue();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);
}

void ReceivableTest::TearDown() {
    session_.reset();
    location_.reset();
    installation_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::unique_ptr<db::Session> ReceivableTest::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

void ReceivableTest::reopen() {
    session_.reset();
    location_.reset();
    installation_.reset();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, false));
    location_.emplace(*installation_, "LOC1");
    session_ = std::make_unique<db::Session>(*location_);
}

void ReceivableTest::setCounter(const std::string& company, const std::string& code,
                                long long number) {
    db::changeCounter(*session_, shell::counterRow(company, code),
                      [&](std::optional<long long>) -> std::optional<long long> { return number; });
}

std::optional<long long> ReceivableTest::counter(const std::string& company,
                                                 const std::string& code) {
    return db::readCounter(*session_, shell::counterRow(company, code));
}

std::vector<std::map<std::string, Value>> ReceivableTest::rows(const std::string& table,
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

std::vector<std::map<std::string, Value>> ReceivableTest::rowsWhere(const std::string& table,
                                                                    const std::string& field,
                                                                    const std::string& value) {
    std::vector<std::map<std::string, Value>> out;
    for (auto& row : rows(table))
        if (textOf(row.at(field)) == value) out.push_back(std::move(row));
    return out;
}

void ReceivableTest::addDocument(const std::string& company, const std::string& account,
                                 const std::string& document,
                                 const std::vector<std::pair<std::string, const char*>>& lines) {
    db::Session::Transaction unit(*session_);
    bool first = true;
    for (const auto& [type, amount] : lines) {
        ReceivableLine l = line(company, account, document, type, amount);
        if (first)
            add_document_line(*session_, l);
        else
            add_line(*session_, l);
        first = false;
    }
    unit.commit();
}

}  // namespace torq::receivables::testing

namespace torq::receivables::testing {

void ReceivableTest::writeDocument(const std::string& company, const std::string& account,
                                   const std::string& document,
                                   const std::vector<std::pair<std::string, const char*>>& lines) {
    db::Session::Transaction unit(*session_);
    db::Cursor& items = session_->use("ar001", "write_document");
    int number = 0;
    for (const auto& [type, amount] : lines) {
        const ReceivableLine l = line(company, account, document, type, amount);
        items.append({{"ar100", Value::character(l.company)},
                      {"ar101", Value::character(l.account)},
                      {"ar102", Value::character(l.document)},
                      {"ar103", Value::character(lineNumberText(number++))},
                      {"ar104", Value::character(l.type)},
                      {"ar105", Value::date(l.date)},
                      {"ar106", Value::numeric(l.amount)},
                      {"ar107", Value::character(l.currency)},
                      {"ar112", Value::character(l.receivableAccount)}});
    }
    session_->close("write_document");
    unit.commit();
}

}  // namespace torq::receivables::testing
