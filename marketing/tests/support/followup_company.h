// Test support for the follow-up runs: the customer company of the
// customer tests with the follow-up tables, the company's settings row
// (Monday to Friday open), the four-step schedule of the type CAR in
// English, and writers of vehicles, holidays, repair orders and history.
#pragma once

#include <string>
#include <vector>

#include "customers/tests/support/customer_company.h"
#include "framework/run_progress.h"
#include "marketing/followup_tables.h"
#include "marketing/next_due_date.h"
#include "shell/counters.h"
#include "shell/followup_rows.h"

namespace torq::marketing::testing {

using customers::testing::kCompany;
using customers::testing::number;
using customers::testing::text;

inline Date ymd(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}
// Wednesday 15 January 2025.
inline const Date kToday = Date::fromYmd(2025, 1, 15);

// A watcher that presses Cancel once `after` units are done, and keeps
// what the run told it.
class CancelAfter : public framework::RunProgress {
  public:
    explicit CancelAfter(long long after) : after_(after) {}
    std::vector<QString> shown;

  protected:
    void changed() override {
        shown.push_back(text());
        if (completed() >= after_) requestStop();
    }

  private:
    long long after_;
};

class FollowUpCompany : public customers::testing::CustomerCompany {
  public:
    FollowUpCompany()
        : CustomerCompany([](db::Catalogue& c) {
              declareTables(c);
              shell::declareCounterTables(c);
          }) {
        add("de001", {{"de100", text(kCompany)},
                      {"de143", Value::logical(true)},
                      {"de144", Value::logical(true)},
                      {"de145", Value::logical(true)},
                      {"de146", Value::logical(true)},
                      {"de147", Value::logical(true)}});
        for (auto [months, distance] : {std::pair{6, 8000}, {12, 16000}, {18, 24000}, {24, 32000}})
            step("CAR", "EN", months, distance);
    }

    void step(const char* type, const char* language, int months, long long distance) {
        add("in001", {{"in100", text(kCompany)},
                      {"in101", text(type)},
                      {"in102", text(language)},
                      {"in103", number(months)},
                      {"in104", number(distance)}});
    }
    void holiday(const char* country, Date date) {
        add("dt001",
            {{"dt100", text(kCompany)}, {"dt101", text(country)}, {"dt102", Value::date(date)}});
    }
    // A CAR in English, habit AAA, 16000 a year, odometer 10, delivered
    // 19 October 2024, appointment letters on; `more` overrides.
    long long vehicle(const std::string& customer, const std::string& vin,
                      db::FieldValues more = {}) {
        db::FieldValues values = {{"cu110", text("CAN")},
                                  {"cu118", text("EN")},
                                  {"cu133", text("AAA")},
                                  {"cu150", text("CAR")},
                                  {"cu158", number(16000)},
                                  {"cu1c0", number(10)},
                                  {"cu160", Value::date(ymd(2024, 10, 19))},
                                  {"cu137", Value::logical(true)}};
        for (auto& [field, value] : more) {
            bool replaced = false;
            for (auto& [f, v] : values)
                if (f == field) {
                    v = value;
                    replaced = true;
                }
            if (!replaced) values.push_back({field, value});
        }
        return customer_(customer, vin, values);
    }
    void repairOrder(const std::string& customer, Date closed, const char* type = "RO") {
        add("oe001h", {{"oe100", text(kCompany)},
                       {"oe101", text(std::to_string(++orders_))},
                       {"oe154", text(customer)},
                       {"oe146", text(type)},
                       {"oe147", text("H")},
                       {"oe132", Value::date(closed)}});
    }
    void history(const std::string& vin, const std::string& customer, const char* code, Date on) {
        shell::appendHistoryRow(session(), {kCompany, vin, customer, code, on, on, "TEST", {}});
    }
    void retirement(const std::string& customer, Date date, const std::string& reason) {
        add("cu002", {{"cu200", text(kCompany)},
                      {"cu201", text(customer)},
                      {"cu2g6", Value::date(date)},
                      {"cu2g7", text(reason)}});
    }
    // A field of the cu001 row `recno`, as stored now.
    Value field(long long recno, const char* name) {
        auto reader = newSession();
        db::Cursor& c = reader->use("cu001");
        c.go(recno);
        return c.value(name);
    }
    DueDateSettings settings(bool option59 = false) const {
        return {kCompany, false, option59, kToday};
    }

  private:
    long long customer_(const std::string& number, const std::string& vin, db::FieldValues more) {
        return customer(number, vin, std::move(more));
    }
    int orders_ = 0;
};

}  // namespace torq::marketing::testing
