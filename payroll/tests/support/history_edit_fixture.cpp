// The history edit's posted test register.
#include "history_edit_fixture.h"

#include <gtest/gtest.h>

#include "framework/app_ids.h"
#include "platform/db/cursor.h"

namespace torq::payroll::testing {

// Adds the audit and id tables to the catalogue object that payrollCatalogue() returned.
// HistoryEditTest::makeCatalogue() hands the result to the base fixture, and snapshot() later
// reads APPAUDIT from the session.
std::shared_ptr<db::Catalogue> historyEditCatalogue() {
    auto catalogue = payrollCatalogue();
    framework::declareAuditAndIdTables(*catalogue);
    return catalogue;
}

// Accounts and employee settings are written first, then the file is added and its register
// posted, so that the posting finds them in place. The other helpers work on what this posting
// leaves: edit() and payBy() open its rows, and the field readers look them up by employee.
void HistoryEditTest::SetUp() {
    RegisterTest::SetUp();
    if (HasFatalFailure()) return;
    // Every payroll account the lines' amounts post to.
    for (const char* field : {"py601", "py602", "py603", "py606", "py607", "py608", "py609",
                              "py611", "py613", "py616", "py617", "py618", "py621", "py622",
                              "py623", "py624"})
        setPayrollAccount(field, kAccrued);
    // The weekly employee has to exist before the next call can set a field on it.
    addWeeklyEmployee();
    setEmployee(kWeekly, {{"py125", Value::character(kSalary)}});
    setEmployee(kFirst, {{"py163", amount("500.00")},
                         {"py166", amount("100.00")},
                         {"py1e4", amount("50.00")},
                         {"py142", amount("300.00")},
                         {"py143", Value::character(kAdvances)}});
    setEmployee(kSecond, {{"py1e0", Value::character(kSalary)},
                          {"py1e1", Value::character(kAccrued)},
                          {"py1d9", amount("2.50")}});
    // kFirst: a salaried line with the contributions, levy, QPIP and a
    // loan repayment; kSecond: salary on a rate of 0 and a company medical
    // plan taken off its net pay (option 70); kWeekly: 40 hours at 25.00.
    addRegisterFile(kEditFile, kEditRegister, payEnding(), deposit(),
                    {{kFirst,
                      {{"py405", amount("1000.00")},
                       {"py415", amount("100.00")},
                       {"py417", amount("50.00")},
                       {"py419", amount("20.00")},
                       {"py420", amount("10.00")},
                       {"py444", amount("5.00")},
                       {"py430", amount("25.00")},
                       {"py408", amount("800.00")}}},
                     {kSecond,
                      {{"py403", amount("40.00")},
                       {"py405", amount("1200.00")},
                       {"py417", amount("60.00")},
                       {"py442", amount("30.00")},
                       {"py408", amount("1110.00")}}},
                     {kWeekly,
                      {{"py403", amount("40.00")},
                       {"py404", amount("25.00")},
                       {"py405", amount("1000.00")},
                       {"py417", amount("45.00")},
                       {"py408", amount("955.00")}}}});
    RegisterUpdateRun r = run(kEditRegister);
    // Sixty-nine zeros and a "1" switch on position 70 alone, counting from one. That is the
    // option kSecond's line relies on: 1200.00 less 60.00 and the medical 30.00 gives its net of
    // 1110.00. It must be set before the run is posted.
    r.companyOptions = std::string(69, '0') + "1";
    const RegisterUpdateResult posted = post_payroll_register(*session_, r);
    ASSERT_TRUE(posted.posted) << (posted.messages.empty() ? "" : posted.messages[0].text);
    // A posting can succeed with fewer lines than expected, so the count is checked too; later
    // lookups need all three employees.
    ASSERT_EQ(3, posted.lines);
}

HistoryChoice HistoryEditTest::choice(const std::string& employee, const std::string& file,
                                      const std::string& reg) const {
    // The values go in as company, file, register, employee, which is not the order of the
    // parameters. All are strings here, so a swap could go unnoticed by the compiler.
    return {kCompany, file, reg, employee};
}

HistoryAmounts HistoryEditTest::typed(
    const HistoryEdit& opened,
    const std::vector<std::pair<const char*, const char*>>& changes) const {
    // Starting from the amounts as read means that fields not named in the changes are saved with
    // their opened values.
    HistoryAmounts amounts = opened.amounts;
    for (const auto& [field, value] : changes) {
        const int i = historyAmountIndex(field);
        // An ASSERT cannot be used in a function that returns a value, so an unknown field is
        // reported here and then skipped below. Without that skip, a negative index cast to size_t
        // would reach far outside the amounts.
        EXPECT_LE(0, i) << field;
        if (i >= 0) amounts[size_t(i)] = money(value);
    }
    return amounts;
}

// The same opened record supplies the starting amounts and is passed to the save beside the typed
// ones. A record that is not found fails the test but does not stop the save from being called.
HistorySaveResult HistoryEditTest::edit(
    const std::string& employee, const std::vector<std::pair<const char*, const char*>>& changes) {
    const HistoryEdit opened = readHistoryEdit(*session_, choice(employee));
    EXPECT_TRUE(opened.found) << employee;
    return saveHistoryEdit(*session_, choice(employee), opened, typed(opened, changes),
                           "SUPERVISOR", deposit());
}

// Writes the reference straight into both rows, without going through saveHistoryEdit(). The
// record is opened first only to learn the two record numbers.
void HistoryEditTest::payBy(const std::string& employee, const std::string& reference) {
    const HistoryEdit opened = readHistoryEdit(*session_, choice(employee));
    // Stops before the cursors are moved, since the record numbers mean nothing when no record was
    // found.
    ASSERT_TRUE(opened.found) << employee;
    db::Cursor& lines = session_->use("py004", "fixture_pay_line");
    lines.go(opened.lineRecno);
    lines.replace("py436", Value::character(reference));
    session_->close("fixture_pay_line");
    db::Cursor& history = session_->use("py005", "fixture_pay_row");
    history.go(opened.historyRecno);
    history.replace("py503", Value::character(reference));
    session_->close("fixture_pay_row");
}

std::map<std::string, std::vector<std::map<std::string, std::string>>>
HistoryEditTest::snapshot() {
    // Rows are kept in the order read, so two snapshots compare equal only if that order matches
    // as well. A table without rows gets no key at all, because its entry is made when the first
    // row is pushed.
    std::map<std::string, std::vector<std::map<std::string, std::string>>> out;
    for (const char* table : {"py001", "py003", "py004", "py005", "APPAUDIT"})
        for (const auto& row : rows(table)) {
            std::map<std::string, std::string> texts;
            for (const auto& [field, value] : row) texts[field] = textOf(value);
            out[table].push_back(std::move(texts));
        }
    return out;
}

// Filters on kEditFile as well, so lines the employee has in other files are passed over. With no
// match the test fails, but the caller goes on with a default Decimal.
Decimal HistoryEditTest::lineField(const std::string& employee, const char* field) {
    for (const auto& r : rowsWhere("py004", "py402", employee))
        if (textOf(r.at("py401")) == kEditFile) return r.at(field).asDecimal();
    ADD_FAILURE() << "no line of " << employee;
    return {};
}

Decimal HistoryEditTest::historyField(const std::string& employee, const char* field) {
    // Takes the first row found for the employee, whatever its file or register, so it suits tests
    // where each employee has one history row.
    for (const auto& r : rowsWhere("py005", "py502", employee)) return r.at(field).asDecimal();
    ADD_FAILURE() << "no history row of " << employee;
    return {};
}

// The company is checked as well as the number, so a record with the same number in another
// company is not read by mistake.
Decimal HistoryEditTest::employeeField(const std::string& employee, const char* field) {
    for (const auto& r : rowsWhere("py001", "py101", employee))
        if (textOf(r.at("py100")) == kCompany) return r.at(field).asDecimal();
    ADD_FAILURE() << "no employee " << employee;
    return {};
}

}  // namespace torq::payroll::testing
