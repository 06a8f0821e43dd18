// The payroll test installation.
#include "payroll_fixture.h"

#include "customers/commission_records.h"
#include "customers/customer_tables.h"
#include "framework/errorlog.h"
#include "ledger/ledger_tables.h"
#include "payroll/payroll_tables.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/testing/program_files.h"
#include "platform/testing/room_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::payroll::testing {

namespace {

std::shared_ptr<db::Catalogue> catalogueWith(void (*commissionTables)(db::Catalogue&)) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    ledger::declareTables(*catalogue);
    declareTables(*catalogue);
    commissionTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
    return catalogue;
}

}  // namespace

std::shared_ptr<db::Catalogue> payrollCatalogue() {
    return catalogueWith(customers::declareCommissionTables);
}

std::shared_ptr<db::Catalogue> payrollCustomerCatalogue() {
    return catalogueWith(customers::declareTables);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\r')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

Decimal money(const char* text) {
    return Decimal::parse(text);
}

const TaxYearTable& deductionFigures() {
    static const TaxYearTable table =
        TaxYearTable::load(torq::testing::programFiles() / "tax" / "payroll_deductions.txt");
    return table;
}

long long PayrollTest::append(const std::string& table, const db::FieldValues& values) {
    db::Cursor& c = session_->use(table, "fixture_append");
    c.append(values);
    const long long recno = c.recno();
    session_->close("fixture_append");
    return recno;
}

void PayrollTest::setPieceWork(bool on) {
    db::Cursor& s = session_->use("de001", "piece_work_switch");
    s.goTop();
    if (s.eof()) s.appendBlank();
    s.replace("de1b5", on);
    session_->close("piece_work_switch");
}

void PayrollTest::addEmployees() {
    const auto employee = [&](const char* company, const char* number, const char* first,
                              const char* middle, const char* last) {
        append("py001", {{"py100", Value::character(company)},
                         {"py101", Value::character(number)},
                         {"py102", Value::character(first)},
                         {"py103", Value::character(middle)},
                         {"py104", Value::character(last)},
                         {"py123", Value::character("Y")},
                         {"py124", Value::character("B")}});
    };
    employee(kCompany, kFirst, "ANNE", "B.", "ROY");
    employee(kCompany, kSecond, "PAUL", "", "LEE");
    employee(kOtherCompany, kFirst, "OTTO", "", "OTHER");
}

void PayrollTest::addWeeklyEmployee() {
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character(kWeekly)},
                     {"py102", Value::character("WENDY")},
                     {"py104", Value::character("WEEKS")},
                     {"py123", Value::character("Y")},
                     {"py124", Value::character("W")},
                     {"py167", Value::character("ON ")},
                     {"py137", Value::character("Y")},
                     {"py138", Value::character("Y")},
                     {"py135", Value::numeric(money("15000"))},
                     {"py136", Value::numeric(money("12000"))},
                     {"py126", Value::numeric(money("40.00"))},
                     {"py128", Value::numeric(money("52000"))},
                     {"py145", Value::numeric(money("30.00"))},
                     {"py146", Value::numeric(money("10.00"))},
                     {"py147", Value::numeric(money("5.00"))},
                     {"py129", Value::numeric(money("4.00"))},
                     {"py168", Value::character("A")}});
}

void PayrollTest::addFile(const std::string& company, const std::string& number, int lines,
                          const char* net, bool isPrivate) {
    db::Session::Transaction unit(*session_);
    session_->use("py003", "fixture_file")
        .append({{"py300", Value::character(company)},
                 {"py301", Value::character(number)},
                 {"py303", Value::character(" ")},
                 {"py305", Value::date(Date::fromYmd(2024, 5, 31))},
                 {"py308", Value::character("P" + number)},
                 {"py309", Value::logical(isPrivate)}});
    db::Cursor& l = session_->use("py004", "fixture_lines");
    for (int i = 0; i < lines; ++i)
        l.append({{"py400", Value::character(company)},
                  {"py401", Value::character(number)},
                  {"py402", Value::character(std::to_string(100000 + i))},
                  {"py408", Value::numeric(money(net))}});
    unit.commit();
    session_->close("fixture_file");
    session_->close("fixture_lines");
}

}  // namespace torq::payroll::testing
