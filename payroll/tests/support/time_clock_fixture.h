// Test support for the time-clock imports: the payroll installation with
// the staging table and the punches, five employees with their time-clock
// ids, two open files of one pay period and a registered one, and writers
// of small export files and punches.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "payroll/line_save.h"
#include "payroll_fixture.h"

namespace torq::payroll::testing {

inline constexpr const char* kFile = "200001";     // open, lines of three employees
inline constexpr const char* kSameRun = "200002";  // open, the same pay ending date
inline constexpr const char* kRegisteredFile = "200003";
// The employees: "123456" hourly at 20.00 (id C1, a line of 10.00 hours),
// "42" weekly at 15.00 (id C2, no line), "000003" salaried at rate 0 (id
// C3, a line of 1000.00), "000004" at 10.00 (id C4, a line and an entry of
// 3.00 hours at 2.0 x), "000005" at 12.00 without an id.
inline constexpr const char* kHourly = "123456";
inline constexpr const char* kNew = "42";
inline constexpr const char* kSalaried = "000003";
inline constexpr const char* kWithEntries = "000004";
inline constexpr const char* kNoClockId = "000005";
// The pay ending date of kFile and kSameRun.
inline const Date kPayEnding = Date::fromYmd(2024, 3, 9);

std::shared_ptr<db::Catalogue> timeClockCatalogue();

class TimeClockTest : public PayrollTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return timeClockCatalogue(); }
    void SetUp() override;

    // The four hours of the employee's line in `number` as "40.00" texts;
    // none when the file has no line of the employee.
    std::optional<std::array<std::string, 4>> hoursOf(const char* employee,
                                                      const char* number = kFile);
    // A field of the line as text ("860.00").
    std::string lineField(const char* employee, const char* field, const char* number = kFile);
    // An export file of these lines in the test's folder.
    std::filesystem::path exportFile(const std::vector<std::string>& lines,
                                     const std::string& name = "export.txt");
    // A punch of `id` on `day` (of `company`).
    void punch(const char* id, Date day, const char* hours, const char* category = "SHOP TIME",
               bool deleted = false, const char* company = kCompany);

    LineCalculation calculation_;
};

// An export file's person record: "P", the id in eight columns, the code.
std::string personRecord(const std::string& id, const std::string& code = "00");
// An hours record: "M", the regular and the time-and-a-half hours in eight
// columns each, right-aligned.
std::string hoursRecord(const std::string& regular, const std::string& half);

}  // namespace torq::payroll::testing
