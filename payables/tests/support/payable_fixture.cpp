// The payables test installation.
#include "payable_fixture.h"

#include "framework/errorlog.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/testing/room_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::payables::testing {

// Provides the catalogue, value helpers and document writer on which the other payables fixtures
// build. payableCatalogue returns a new catalogue on each call, which derived fixtures extend with
// their own tables before handing it on. line makes a payable line in memory with a fixed date and
// currency, and writeDocument stores such lines directly in pa001.
std::shared_ptr<db::Catalogue> payableCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payroll});
    return catalogue;
}

// Takes text instead of a double, so an amount such as 0.10 is not rounded by binary floating
// point first.
Decimal money(const char* text) {
    return Decimal::parse(text);
}

Date day(int year, int month, int d) {
    return Date::fromYmd(year, month, d);
}

// Writes nothing; fields not set here, such as the reference and cheque, are left to the caller.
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

void PayableTest::writeDocument(const std::string& company, const std::string& supplier,
                                const std::string& document,
                                const std::vector<std::pair<std::string, const char*>>& lines) {
    // All lines go into one unit, committed only after the last is appended and the cursor closed.
    db::Session::Transaction unit(*session_);
    db::Cursor& items = session_->use("pa001", "write_document");
    // Numbering starts at 0 on each call without looking at pa001, so a second call for the same
    // document repeats its line numbers.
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
