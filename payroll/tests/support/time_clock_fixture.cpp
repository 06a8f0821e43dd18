// The time-clock import's test installation.
#include "time_clock_fixture.h"

#include <fstream>

#include "import/import_tables.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/testing/program_files.h"
#include "platform/value/utf8.h"
#include "service/service_tables.h"

namespace torq::payroll::testing {

namespace {

const TaxYearTable& figures() {
    static const TaxYearTable table =
        TaxYearTable::load(torq::testing::programFiles() / "tax" / "payroll_deductions.txt");
    return table;
}

}  // namespace

std::shared_ptr<db::Catalogue> timeClockCatalogue() {
    auto catalogue = payrollCatalogue();
    import::declareTables(*catalogue);
    service::declareTables(*catalogue);
    return catalogue;
}

void TimeClockTest::SetUp() {
    PayrollTest::SetUp();
    struct Staff {
        const char* number;
        const char* clockId;
        const char* payCode;
        const char* rate;
        const char* annual;
    } staff[] = {
        {kHourly, "C1", "H", "20.00", "0"},   {kNew, "C2", "W", "15.00", "0"},
        {kSalaried, "C3", "W", "0", "52000"}, {kWithEntries, "C4", "W", "10.00", "0"},
        {kNoClockId, "", "W", "12.00", "0"},
    };
    for (const Staff& s : staff)
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character(s.number)},
                         {"py102", Value::character("EMPLOYEE")},
                         {"py104", Value::character(s.number)},
                         {"py123", Value::character("Y")},
                         {"py124", Value::character(s.payCode)},
                         {"py1f1", Value::character(s.clockId)},
                         {"py167", Value::character("ON ")},
                         {"py137", Value::character("Y")},
                         {"py138", Value::character("Y")},
                         {"py135", Value::numeric(money("15000"))},
                         {"py136", Value::numeric(money("12000"))},
                         {"py126", Value::numeric(money("40.00"))},
                         {"py127", Value::numeric(money(s.rate))},
                         {"py128", Value::numeric(money(s.annual))}});
    // The other company's employee with the same id never gets a punch.
    append("py001", {{"py100", Value::character(kOtherCompany)},
                     {"py101", Value::character("000009")},
                     {"py123", Value::character("Y")},
                     {"py1f1", Value::character("C1")},
                     {"py167", Value::character("ON ")}});
    for (auto [number, registerNumber] :
         {std::pair{kFile, ""}, std::pair{kSameRun, ""}, std::pair{kRegisteredFile, "300001"}})
        append("py003", {{"py300", Value::character(kCompany)},
                         {"py301", Value::character(number)},
                         {"py303", Value::character(" ")},
                         {"py304", Value::date(Date::fromYmd(2024, 3, 1))},
                         {"py305", Value::date(kPayEnding)},
                         {"py306", Value::date(Date::fromYmd(2024, 3, 15))},
                         {"py307", Value::character(registerNumber)}});
    // Net pays of 1.00 show whether the deductions were worked out again.
    const auto line = [&](const char* number, const char* employee, const char* hours,
                          const char* rate, const char* salary) {
        append("py004", {{"py400", Value::character(kCompany)},
                         {"py401", Value::character(number)},
                         {"py402", Value::character(employee)},
                         {"py403", Value::numeric(money(hours))},
                         {"py410", Value::numeric(money("1.00"))},
                         {"py404", Value::numeric(money(rate))},
                         {"py405", Value::numeric(money(salary))},
                         {"py443", Value::character("W")},
                         {"py408", Value::numeric(money("1.00"))}});
    };
    line(kFile, kHourly, "10.00", "20.00", "200.00");
    line(kFile, kSalaried, "0", "0", "1000.00");
    line(kFile, kWithEntries, "5.00", "10.00", "50.00");
    line(kRegisteredFile, kHourly, "10.00", "20.00", "200.00");
    const auto entry = [&](const char* at10, const char* at20) {
        return append("py008", {{"py800", Value::character(kCompany)},
                                {"py801", Value::character(kFile)},
                                {"py803", Value::character(kWithEntries)},
                                {"py804", Value::date(Date::fromYmd(2024, 3, 4))},
                                {"py805", Value::numeric(money(at10))},
                                {"py807", Value::numeric(money(at20))}});
    };
    entry("0", "3.00");
    // A deleted entry counts for nothing.
    const long long gone = entry("100.00", "0");
    db::Cursor& entries = session_->use("py008", "fixture_gone");
    entries.go(gone);
    entries.markDeleted();
    session_->close("fixture_gone");
    calculation_.figures = &figures();
}

std::optional<std::array<std::string, 4>> TimeClockTest::hoursOf(const char* employee,
                                                                 const char* number) {
    db::Cursor& c = session_->use("py004", "hours_of");
    c.setOrder("PY004A");
    std::optional<std::array<std::string, 4>> hours;
    if (c.seek(utf8::fitField(kCompany, 5) + utf8::fitField(number, 6) +
               utf8::fitField(employee, 6)))
        hours = std::array<std::string, 4>{
            c.decimal("py403").toString(2), c.decimal("py410").toString(2),
            c.decimal("py411").toString(2), c.decimal("py412").toString(2)};
    session_->close("hours_of");
    return hours;
}

std::string TimeClockTest::lineField(const char* employee, const char* field, const char* number) {
    db::Cursor& c = session_->use("py004", "line_field");
    c.setOrder("PY004A");
    std::string text;
    if (c.seek(utf8::fitField(kCompany, 5) + utf8::fitField(number, 6) +
               utf8::fitField(employee, 6))) {
        const Value v = c.value(field);
        text = v.isNumber() ? v.asDecimal().toString(2) : textOf(v);
    }
    session_->close("line_field");
    return text;
}

std::filesystem::path TimeClockTest::exportFile(const std::vector<std::string>& lines,
                                                const std::string& name) {
    const std::filesystem::path path = root_ / name;
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
    return path;
}

void TimeClockTest::punch(const char* id, Date day, const char* hours, const char* category,
                          bool deleted, const char* company) {
    const long long recno = append("tm001", {{"tm100", Value::character(company)},
                                             {"tm101", Value::character(id)},
                                             {"tm102", Value::date(day)},
                                             {"tm105", Value::numeric(money(hours))},
                                             {"tm106", Value::character(category)}});
    if (!deleted) return;
    db::Cursor& c = session_->use("tm001", "fixture_punch");
    c.go(recno);
    c.markDeleted();
    session_->close("fixture_punch");
}

std::string personRecord(const std::string& id, const std::string& code) {
    return "P" + utf8::padRight(id, 8) + code;
}

std::string hoursRecord(const std::string& regular, const std::string& half) {
    return "M" + utf8::padLeft(regular, 8) + utf8::padLeft(half, 8);
}

}  // namespace torq::payroll::testing
