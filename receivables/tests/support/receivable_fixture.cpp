// The receivable test installation.
#include "receivable_fixture.h"

#include "customers/customer_tables.h"
#include "platform/db/cursor.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/followup_rows.h"
#include "shell/postal_tables.h"

namespace torq::receivables::testing {

std::shared_ptr<db::Catalogue> receivableCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    shell::declarePostalCodeTables(*catalogue);
    shell::declareFollowUpRows(*catalogue);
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
