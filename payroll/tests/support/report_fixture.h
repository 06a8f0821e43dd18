// Test support for the payroll reports: the payroll fixture's employees with
// an inactive one and one whose pays are private, and writers of history and
// vacation ledger rows. Header only.
#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "payroll_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payroll::testing {

inline constexpr const char* kInactive = "000103";
inline constexpr const char* kPrivate = "000104";

class PayrollReportTest : public PayrollTest {
  protected:
    using Amounts = std::vector<std::pair<const char*, const char*>>;

    // addEmployees, then kInactive "IRIS IDLE" (py123 "N") and kPrivate
    // "PRIA SHAW" of kCompany.
    void addReportEmployees() {
        addEmployees();
        for (const auto& [number, first, last, active] :
             {std::tuple{kInactive, "IRIS", "IDLE", "N"},
              std::tuple{kPrivate, "PRIA", "SHAW", "Y"}})
            append("py001", {{"py100", Value::character(kCompany)},
                             {"py101", Value::character(number)},
                             {"py102", Value::character(first)},
                             {"py104", Value::character(last)},
                             {"py123", Value::character(active)}});
    }
    void setEmployee(const char* number, const db::FieldValues& values) {
        db::Cursor& c = session_->use("py001", "report_fixture_edit");
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("py100") == kCompany && c.text("py101") == number) c.replace(values);
        session_->close("report_fixture_edit");
    }
    // A history row of `number` of `company`, register `reg`.
    long long history(const char* company, const char* number, const char* reg, Date deposit,
                      const Amounts& amounts, const char* cheque, const char* voidMark = "",
                      bool isPrivate = false) {
        db::FieldValues values = {
            {"py500", Value::character(company)}, {"py501", Value::character(reg)},
            {"py502", Value::character(number)},  {"py503", Value::character(cheque)},
            {"py543", Value::date(deposit)},      {"py548", Value::character(voidMark)},
            {"py581", Value::logical(isPrivate)}};
        for (const auto& [field, text] : amounts)
            values.emplace_back(field, Value::numeric(money(text)));
        return append("py005", values);
    }
    // A vacation ledger row; `star` "*" makes it an accrual row of method "A".
    long long ledger(const char* company, const char* number, Date date, const char* star,
                     const Amounts& amounts) {
        db::FieldValues values = {{"py900", Value::character(company)},
                                  {"py901", Value::character(number)},
                                  {"py902", Value::date(date)},
                                  {"py907", Value::character(star)}};
        for (const auto& [field, text] : amounts)
            values.emplace_back(field, Value::numeric(money(text)));
        return append("py009", values);
    }
};

}  // namespace torq::payroll::testing
