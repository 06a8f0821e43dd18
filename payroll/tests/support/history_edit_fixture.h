// Test support for the history edit: a posted register "200000" of three
// employees (kFirst, kSecond and kWeekly, each with its year-to-date
// totals), the audit table, and a snapshot of every table the edit may touch.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "payroll/history_edit.h"
#include "register_fixture.h"

namespace torq::payroll::testing {

inline constexpr const char* kEditFile = "700010";
inline constexpr const char* kEditRegister = "200000";

std::shared_ptr<db::Catalogue> historyEditCatalogue();

class HistoryEditTest : public RegisterTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        return historyEditCatalogue();
    }
    void SetUp() override;

    HistoryChoice choice(const std::string& employee, const std::string& file = kEditFile,
                         const std::string& reg = kEditRegister) const;
    // The amounts read for `employee` with `changes` (history field, amount) typed.
    HistoryAmounts typed(const HistoryEdit& opened,
                         const std::vector<std::pair<const char*, const char*>>& changes) const;
    // Opens and saves as "SUPERVISOR".
    HistorySaveResult edit(const std::string& employee,
                           const std::vector<std::pair<const char*, const char*>>& changes);

    // Marks `employee`'s line and history row paid by `reference`, as the
    // cheque update leaves them.
    void payBy(const std::string& employee, const std::string& reference);

    // Every row of the payroll tables and the audit table, as text.
    std::map<std::string, std::vector<std::map<std::string, std::string>>> snapshot();
    // A field of the employee's line, history row and employee record.
    Decimal lineField(const std::string& employee, const char* field);
    Decimal historyField(const std::string& employee, const char* field);
    Decimal employeeField(const std::string& employee, const char* field);
};

}  // namespace torq::payroll::testing
