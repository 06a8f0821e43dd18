// The payroll benchmarks' company: the whole company's catalogue, and a
// company ready to post a register (integration on, the chart of the
// payroll accounts, the payroll integration record). Header only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::payroll::bench {

// A field's value from a text and from an amount's text.
inline Value text(const std::string& t) {
    return Value::character(t);
}
inline Value money(const char* t) {
    return Value::numeric(Decimal::parse(t));
}

// Every table of the company (the bench company), the cheque registers among them.
inline std::shared_ptr<db::Catalogue> benchCatalogue() {
    return torq::testing::benchCompanyCatalogue();
}

// The company settings, the integration record (period 3, retained earnings
// 39000), the chart (bank 10000, advances 12000, the liabilities 21000 to
// 22000, salaries 50000) and `py006`, in the session's open unit; the
// caller closes the four tables.
inline void addPostingCompany(db::Session& session, const char* company) {
    const auto text = [](const char* t) { return Value::character(t); };
    session.use("de001").append({{"de100", text(company)}, {"de1g9", Value::logical(true)}});
    session.use("gl005").append({{"gl500", text(company)},
                                 {"gl501", Value::numeric(Decimal::fromInt(3))},
                                 {"gl502", text("39000")}});
    db::Cursor& chart = session.use("gl001");
    for (const char* code :
         {"10000", "12000", "21000", "21100", "21200", "21300", "22000", "39000", "50000"})
        chart.append({{"gl100", text(company)},
                      {"gl101", text(code)},
                      {"gl103", text(code[0] == '5' ? "EXPENSE" : "LIABILITIES")}});
    session.use("py006").append({{"py600", text(company)},
                                 {"py604", text("21000")},
                                 {"py605", text("21100")},
                                 {"py610", text("21200")},
                                 {"py612", text("21300")},
                                 {"py614", text("10000")},
                                 {"py615", text("22000")},
                                 {"py619", text("12000")}});
}

// The extra fields each bench gives the rows of its register.
struct RegisterRows {
    db::FieldValues employee;  // after the company, number and names
    db::FieldValues line;      // after the company, register, employee and pay figures
    db::FieldValues history;   // after the company, register, employee, date and figures
    // More rows of the employee numbered so, in the same unit.
    std::function<void(const std::string& number)> more;
    // The bench's own rows, first in the unit.
    std::function<void()> before;
    // The tables those rows open, closed with the register's.
    std::vector<const char*> opened;
};

// The register 300000 (number 100000, pay ending 31 May 2024, deposit 5
// June) of `employees` payroll lines, one an employee numbered from 200000,
// each employee with `history` rows of the year, in the session's open
// unit; the caller closes py003, py001, py004 and py005.
inline void appendBenchRegister(db::Session& session, const char* company, int employees,
                                int history, const RegisterRows& extra);

// The company of the register benches, and the history rows of each of
// its employees.
inline constexpr const char* kCompany = "BENCH";
inline constexpr int kHistory = 50;

// The register of kCompany in a unit of its own, kHistory rows of history
// each, the bench's rows (`extra.before`) first, every table it opened
// closed again afterwards.
inline void fillBenchRegister(db::Session& session, int employees, const RegisterRows& extra) {
    db::Session::Transaction unit(session);
    if (extra.before) extra.before();
    appendBenchRegister(session, kCompany, employees, kHistory, extra);
    unit.commit();
    for (const char* t : {"py003", "py001", "py004", "py005"}) session.close(t);
    for (const char* t : extra.opened) session.close(t);
}

// A register bench's installation `name` of the whole company on
// `backend`, its register of `employees` filled by fillBenchRegister with
// the bench's own rows, `rows` of its session.
struct RegisterBench {
    RegisterBench(const char* name, const char* backend, int employees,
                  const std::function<RegisterRows(db::Session&)>& rows)
        : installation(name, backend, benchCatalogue()) {
        fillBenchRegister(installation.session, employees, rows(installation.session));
    }
    testing::BenchInstallation installation;
};

inline void appendBenchRegister(db::Session& session, const char* company, int employees,
                                int history, const RegisterRows& extra) {
    session.use("py003").append({{"py300", text(company)},
                                 {"py301", text("300000")},
                                 {"py305", Value::date(Date::fromYmd(2024, 5, 31))},
                                 {"py306", Value::date(Date::fromYmd(2024, 6, 5))},
                                 {"py307", text("100000")}});
    db::Cursor& py001 = session.use("py001");
    db::Cursor& py004 = session.use("py004");
    db::Cursor& py005 = session.use("py005");
    const auto with = [](db::FieldValues row, const db::FieldValues& more) {
        row.insert(row.end(), more.begin(), more.end());
        return row;
    };
    for (int e = 0; e < employees; ++e) {
        const std::string number = std::to_string(200000 + e);
        py001.append(with({{"py100", text(company)},
                           {"py101", text(number)},
                           {"py102", text("FIRST" + std::to_string(e))},
                           {"py104", text("LAST")}},
                          extra.employee));
        py004.append(with({{"py400", text(company)},
                           {"py401", text("300000")},
                           {"py402", text(number)},
                           {"py403", money("40.00")},
                           {"py410", money("5.00")},
                           {"py404", money("20.00")},
                           {"py405", money("950.00")},
                           {"py415", money("150.00")}},
                          extra.line));
        for (int h = 0; h < history; ++h)
            py005.append(with({{"py500", text(company)},
                               {"py501", text(std::to_string(110000 + h))},
                               {"py502", text(number)},
                               {"py543", Value::date(Date::fromYmd(2024, 1, 1 + h % 28))},
                               {"py513", money("40.00")},
                               {"py514", money("20.00")},
                               {"py515", money("800.00")},
                               {"py539", money("150.00")}},
                              extra.history));
        if (extra.more) extra.more(number);
    }
}

}  // namespace torq::payroll::bench
