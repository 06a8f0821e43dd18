// Test support for the payroll remittance forms and the workplace-insurance
// journal: four employees of "ABC" and one of "ABCD" sharing a number, two
// payrolls a month in November and December 2024, and the company's payroll
// and workplace-insurance settings. Header only.
//
//   000101 ANNE B ROY   6311-000                  Nov 8, Dec 6, Dec 20 (CPP2 on Nov 8)
//   000102 PAUL LEE     6351-000, py1g4           Nov 22 (50.00 other earnings), Dec 6
//   000103 IRIS IDLE    6312-000, py1g0, inactive Dec 6
//   000104 NOEL NOCODE  no classification         Dec 20
//   ABCD 000101 OTTO    6311-000                  Dec 6 (ABCD's history)
// besides ANNE's October row, her voided December row, her January and
// February 2024 rows and her January 2025 row, which the November to
// December range leaves out. py007: 6311-000 at 1.500 then 2.250 (the last
// counts), 6351-000 at 2.125.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::glreports::testing {

// This number also belongs to OTTO in "ABCD", so an employee is identified only by company and
// number together.
inline constexpr const char* kAnne = "000101";
inline constexpr const char* kPaul = "000102";
inline constexpr const char* kIris = "000103";
inline constexpr const char* kNoel = "000104";
inline constexpr const char* kAnneSin = "046-454-286";

using RemittanceAmounts = std::vector<std::pair<const char*, const char*>>;

// Appends one py005 row: the identifying fields first, then the given amounts. Amount fields that
// are not listed are not set. A `voidMark` of "V" makes the row a voided one.
inline void addPayrollHistory(db::Session& s, const char* company, const char* employee,
                              const char* reg, Date deposit, const RemittanceAmounts& amounts,
                              const char* voidMark = "") {
    // py503 is made from the register number by dropping its first three characters, so "100001"
    // gives "C001". The number needs at least three characters, or substr throws. "099001" gives
    // "C001" as well, so py503 alone does not identify a row.
    db::FieldValues values = {{"py500", Value::character(company)},
                              {"py501", Value::character(reg)},
                              {"py502", Value::character(employee)},
                              {"py503", Value::character("C" + std::string(reg).substr(3))},
                              {"py543", Value::date(deposit)},
                              {"py548", Value::character(voidMark)}};
    for (const auto& [field, text] : amounts)
        values.emplace_back(field, Value::numeric(Decimal::parse(text)));
    s.use("py005", "fixture_py005").append(values);
    s.close("fixture_py005");
}

// Changes every row that matches both company and number, so "ABC" with "000101" leaves OTTO
// alone. When nothing matches, it returns without a sign, and a wrong number shows only in the
// test's results.
inline void setEmployeeField(db::Session& s, const char* company, const char* employee,
                             const db::FieldValues& values) {
    db::Cursor& c = s.use("py001", "fixture_py001");
    for (c.goTop(); !c.eof(); c.skip())
        if (c.text("py100") == company && c.text("py101") == employee) c.replace(values);
    s.close("fixture_py001");
}

// The wsib settings row of "ABC": three code and rate pairs and the account.
inline void setWsibRates(db::Session& s,
                         const std::vector<std::pair<const char*, const char*>>& pairs) {
    db::Cursor& c = s.use("py007", "fixture_py007");
    db::FieldValues values = {{"py700", Value::character("ABC")},
                              {"py709", Value::character("WSIB-778899")}};
    const char* fields[][2] = {{"py703", "py704"}, {"py705", "py706"}, {"py707", "py708"}};
    // Pairs fill the three slots in order and a fourth is ignored. On an existing row, unused
    // slots keep their values: one pair given after addRemittanceCompany replaces py703 and py704
    // and leaves the other two pairs.
    for (size_t i = 0; i < pairs.size() && i < 3; ++i) {
        values.emplace_back(fields[i][0], Value::character(pairs[i].first));
        values.emplace_back(fields[i][1], Value::numeric(Decimal::parse(pairs[i].second)));
    }
    bool found = false;
    // An existing row is updated and a new one appended only when there is none, so a test can
    // call this again to change rates without getting a second settings row.
    for (c.goTop(); !c.eof(); c.skip())
        if (c.text("py700") == "ABC") {
            c.replace(values);
            found = true;
        }
    if (!found) c.append(values);
    s.close("fixture_py007");
}

// Fills py001, py005, py007 and py002 of one database, whose catalogue must declare the payroll
// tables. Employees, history and the py002 row are appended without a check, so a second call on
// the same database would double them.
inline void addRemittanceCompany(db::Session& s) {
    const auto day = [](int y, int m, int d) { return Date::fromYmd(y, m, d); };
    struct Employee {
        const char *company, *number, *first, *initial, *last, *active, *wsib, *sin;
        bool notAssessable, nonPayroll;
    };
    // PAUL alone has py1g4 set, IRIS alone has py1g0, and NOEL alone has an empty py1a6. OTTO
    // repeats ANNE's number and classification, so a lookup that leaves out the company finds
    // both.
    const Employee employees[] = {
        {"ABC", kAnne, "ANNE", "B", "ROY", "Y", "6311-000", kAnneSin, false, false},
        {"ABC", kPaul, "PAUL", "", "LEE", "Y", "6351-000", "130-692-544", true, false},
        {"ABC", kIris, "IRIS", "", "IDLE", "N", "6312-000", "", false, true},
        {"ABC", kNoel, "NOEL", "", "NOCODE", "Y", "", "", false, false},
        {"ABCD", kAnne, "OTTO", "", "OTHER", "Y", "6311-000", "", false, false},
    };
    {
        db::Cursor& c = s.use("py001", "fixture_py001");
        for (const Employee& e : employees)
            c.append({{"py100", Value::character(e.company)},
                      {"py101", Value::character(e.number)},
                      {"py102", Value::character(e.first)},
                      {"py103", Value::character(e.initial)},
                      {"py104", Value::character(e.last)},
                      {"py112", Value::character(e.sin)},
                      {"py123", Value::character(e.active)},
                      {"py1a6", Value::character(e.wsib)},
                      {"py1g4", Value::logical(e.notAssessable)},
                      {"py1g0", Value::logical(e.nonPayroll)}});
        s.close("fixture_py001");
    }
    // Used for both December payrolls, so ANNE's month is twice these figures: 2000.00 in py504
    // and 0.02 in py579.
    const RemittanceAmounts anneDecember = {
        {"py504", "1000.00"}, {"py505", "700.00"}, {"py539", "100.00"}, {"py540", "50.00"},
        {"py536", "40.00"},   {"py535", "20.00"},  {"py579", "0.01"}};
    addPayrollHistory(s, "ABC", kAnne, "100001", day(2024, 11, 8),
                      {{"py504", "1000.00"},
                       {"py505", "650.00"},
                       {"py584", "100.00"},
                       {"py539", "100.00"},
                       {"py529", "10.00"},
                       {"py540", "50.00"},
                       {"py530", "5.00"},
                       {"py538", "8.00"},
                       {"py536", "40.00"},
                       {"py585", "6.00"},
                       {"py535", "20.00"}});
    // Registers are shared between employees: 100003 holds ANNE, PAUL and IRIS on December 6, and
    // 100004 holds ANNE and NOEL on December 20. For "ABC" py504 comes to 2300.00 and 1700.00, or
    // 4000.00 for December.
    addPayrollHistory(s, "ABC", kAnne, "100003", day(2024, 12, 6), anneDecember);
    addPayrollHistory(s, "ABC", kAnne, "100004", day(2024, 12, 20), anneDecember);
    addPayrollHistory(s, "ABC", kAnne, "100000", day(2024, 10, 25), {{"py504", "5000.00"}});
    // The date lies inside the November to December range, so only the mark keeps this row out.
    // Counting it would raise December's py504 from 4000.00 to 13999.00.
    addPayrollHistory(s, "ABC", kAnne, "100005", day(2024, 12, 13), {{"py504", "9999.00"}}, "V");
    // This row and the February one fall in the same calendar year as the range, so they matter to
    // year totals: ANNE's py535 for 2024 is 10 + 100 + 3 x 20 = 170.00.
    addPayrollHistory(
        s, "ABC", kAnne, "099001", day(2024, 1, 12),
        {{"py504", "1000.00"}, {"py535", "10.00"}, {"py579", "5.00"}, {"py537", "20.00"}});
    addPayrollHistory(s, "ABC", kAnne, "099002", day(2024, 2, 9),
                      {{"py504", "1000.00"}, {"py535", "100.00"}, {"py536", "100.00"}});
    addPayrollHistory(s, "ABC", kAnne, "100006", day(2025, 1, 10), {{"py504", "400.00"}});
    addPayrollHistory(s, "ABC", kPaul, "100002", day(2024, 11, 22),
                      {{"py504", "1000.00"},
                       {"py505", "800.00"},
                       {"py507", "50.00"},
                       {"py539", "80.00"},
                       {"py540", "40.00"},
                       {"py536", "30.00"},
                       {"py535", "10.00"}});
    addPayrollHistory(s, "ABC", kPaul, "100003", day(2024, 12, 6),
                      {{"py504", "800.00"},
                       {"py505", "640.00"},
                       {"py539", "60.00"},
                       {"py540", "30.00"},
                       {"py536", "25.00"},
                       {"py535", "8.00"}});
    addPayrollHistory(s, "ABC", kIris, "100003", day(2024, 12, 6),
                      {{"py504", "500.00"}, {"py539", "20.00"}, {"py535", "5.00"}});
    // With no classification, NOEL matches no code in py007, yet his amounts still belong to
    // December's totals: py579 is 0.02 from ANNE plus 3.00 here, 3.02 in all.
    addPayrollHistory(
        s, "ABC", kNoel, "100004", day(2024, 12, 20),
        {{"py504", "700.00"}, {"py539", "50.00"}, {"py535", "7.00"}, {"py579", "3.00"}});
    // Has the register number and date of "ABC"'s December 6 payroll, so only the company
    // separates them. Mixed in, it would turn that day's 2300.00 into 10077.00.
    addPayrollHistory(s, "ABCD", kAnne, "100003", day(2024, 12, 6),
                      {{"py504", "7777.00"}, {"py539", "777.00"}, {"py535", "77.00"}});
    // Slots 1 and 3 hold the same code with different rates, so the order of the pairs matters.
    // IRIS's 6312-000 has no pair at all.
    setWsibRates(s, {{"6311-000", "1.500"}, {"6351-000", "2.125"}, {"6311-000", "2.250"}});
    db::Cursor& p = s.use("py002", "fixture_py002");
    p.append({{"py200", Value::character("ABC")}, {"py208", Value::character("123456789RP0001")}});
    s.close("fixture_py002");
}

}  // namespace torq::glreports::testing
