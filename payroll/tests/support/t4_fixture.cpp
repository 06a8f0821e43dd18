// The T4 fixture's rows and readers.
#include "t4_fixture.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payroll::testing {

void T4Test::SetUp() {
    PayrollTest::SetUp();
    addEmployees();
}

void T4Test::addHistory(const std::string& employee, Date deposit, const db::FieldValues& values,
                        const std::string& company) {
    db::FieldValues row = {{"py500", Value::character(company)},
                           {"py501", Value::character("100000")},
                           {"py502", Value::character(employee)},
                           {"py543", Value::date(deposit)}};
    row.insert(row.end(), values.begin(), values.end());
    append("py005", row);
}

long long T4Test::putT4(const std::string& employee, int year, const db::FieldValues& values,
                        const std::string& company) {
    db::FieldValues row = {{"pya00", Value::character(company)},
                           {"pya01", Value::character(std::to_string(year))},
                           {"pya02", Value::character(employee)}};
    row.insert(row.end(), values.begin(), values.end());
    return append("py00a", row);
}

std::optional<T4Amounts> T4Test::t4(const std::string& employee, int year) {
    return readT4(*session_, kCompany, year, employee);
}

long long T4Test::liveT4s(int year, const std::string& company) {
    long long n = 0;
    for (const auto& row : rows("py00a"))
        if (textOf(row.at("pya00")) == company && textOf(row.at("pya01")) == std::to_string(year))
            ++n;
    return n;
}

}  // namespace torq::payroll::testing
