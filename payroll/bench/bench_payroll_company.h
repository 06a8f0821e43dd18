// The payroll benchmarks' company: the whole company's catalogue, and a
// company ready to post a register (integration on, the chart of the
// payroll accounts, the payroll integration record). Header only.
#pragma once

#include <memory>
#include <string>

#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_company.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::payroll::bench {

// A field's value from a text and from an amount's text.
inline Value text(const std::string& t) { return Value::character(t); }
inline Value money(const char* t) { return Value::numeric(Decimal::parse(t)); }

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

}  // namespace torq::payroll::bench
