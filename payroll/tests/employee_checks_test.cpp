// The employee screen's checks: the social insurance number and the bank
// account as stored, the provinces of employment, and the removal of an
// employee refused while a payroll file not yet posted holds a line of the
// employee.
#include "payroll/employee_checks.h"

#include <gtest/gtest.h>

#include "payroll/employees.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

TEST(EmployeeChecks, ASinIsNineDigitsInThreeGroupsWithAValidCheckDigit) {
    const struct {
        const char* typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"123-456-782", "123-456-782"},
        {"123456782", "123-456-782"},
        {"123 456 782", "123-456-782"},
        {"046-454-286", "046-454-286"},
        {"123-456-789", std::nullopt},   // check digit off by one
        {"123-456-78", std::nullopt},    // eight digits
        {"1234567820", std::nullopt},    // ten digits
        {"12-3456-782", std::nullopt},   // groups misplaced
        {"123--456-782", std::nullopt},  // two separators
        {"123-45A-782", std::nullopt},   // a letter
        {"000-000-000", "000-000-000"},  // the check digit rule alone
    };
    for (const auto& c : cases) EXPECT_EQ(c.stored, storedSin(c.typed)) << c.typed;
}

TEST(EmployeeChecks, ABankAccountIsInstitutionTransitAndAccountDigits) {
    const struct {
        const char* typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"", ""},
        {"001-12345-123456789012", "001-12345-123456789012"},
        {"001 12345 1234567", "001-12345-1234567     "},
        {"00112345123456789012", "001-12345-123456789012"},
        {"001-12345-1234567890123", std::nullopt},  // thirteen account digits
        {"01-12345-1234567", std::nullopt},
        {"001-1234-1234567", std::nullopt},
        {"001-12345-", std::nullopt},
        {"001-12345-12X4567", std::nullopt},
        {"0011234512345", std::nullopt},  // digits alone must be all twenty
    };
    for (const auto& c : cases) {
        const auto stored = storedBankAccount(c.typed);
        EXPECT_EQ(c.stored, stored) << c.typed;
        if (stored && !stored->empty()) {
            EXPECT_EQ(22u, stored->size()) << c.typed;
        }
    }
}

TEST(EmployeeChecks, TheProvincesOfEmploymentIncludeNunavutAndNothingElse) {
    const struct {
        const char* typed;
        bool taken;
        const char* stored;
    } cases[] = {
        {"ON", true, "ON "}, {"qc", true, "QC "}, {"PEI", true, "PEI"}, {"NU", true, "NU "},
        {"NF", true, "NF "}, {"NL", true, "NL "}, {"YUK", true, "YUK"}, {"NWT", true, "NWT"},
        {"", true, ""},      {"PE", false, ""},   {"YT", false, ""},    {"NT", false, ""},
        {"QUE", false, ""},  {"O", false, ""},
    };
    for (const auto& c : cases) {
        std::string stored;
        EXPECT_EQ(c.taken, isProvinceOfEmployment(c.typed, &stored)) << c.typed;
        if (c.taken) {
            EXPECT_EQ(c.stored, stored) << c.typed;
        }
    }
    EXPECT_EQ(14u, provincesOfEmployment().size());
}

TEST(EmployeeChecks, NoRefusalQuotesWhatWasTyped) {
    for (const char* message : {kBadSinMessage, kBadBankAccountMessage})
        for (const char* secret : {"123", "456", "782", "12345"})
            EXPECT_EQ(std::string::npos, std::string(message).find(secret)) << message;
}

class EmployeeRemovalTest : public PayrollTest {};

// Only a line of a file that is not posted holds the employee: a posted
// line, a line of another employee or of another company does not.
TEST_F(EmployeeRemovalTest, AnEmployeeIsRemovedUnlessAFileNotPostedHoldsALineOfTheEmployee) {
    const struct {
        const char* name;
        const char* lineCompany;
        const char* lineEmployee;
        const char* linePosted;
        const char* filePosted;
        EmployeeRemoval expected;
    } cases[] = {
        {"no line", nullptr, "", "", "", EmployeeRemoval::Removed},
        {"an open line", kCompany, kFirst, " ", " ", EmployeeRemoval::OpenLine},
        {"a posted line", kCompany, kFirst, "*", "*", EmployeeRemoval::Removed},
        {"a line of the other employee", kCompany, kSecond, " ", " ", EmployeeRemoval::Removed},
        {"a line of the other company", kOtherCompany, kFirst, " ", " ", EmployeeRemoval::Removed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        addEmployees();
        if (c.lineCompany) {
            append("py003", {{"py300", Value::character(c.lineCompany)},
                             {"py301", Value::character("100000")},
                             {"py303", Value::character(c.filePosted)}});
            append("py004", {{"py400", Value::character(c.lineCompany)},
                             {"py401", Value::character("100000")},
                             {"py402", Value::character(c.lineEmployee)},
                             {"py409", Value::character(c.linePosted)}});
        }
        EXPECT_EQ(c.expected, removeEmployee(*session_, kCompany, kFirst));
        const bool removed = c.expected == EmployeeRemoval::Removed;
        EXPECT_EQ(removed, employeeRecno(*session_, kCompany, kFirst) == 0);
        // The removal blanks the company code and deletes the row; the
        // other employees stay.
        const auto all = rows("py001", true);
        int deleted = 0;
        for (const auto& row : all)
            if (row.at("_deleted").asBool()) {
                ++deleted;
                EXPECT_EQ("", textOf(row.at("py100")));
                EXPECT_EQ(kFirst, textOf(row.at("py101")));
            }
        EXPECT_EQ(removed ? 1 : 0, deleted);
        EXPECT_NE(0, employeeRecno(*session_, kCompany, kSecond));
        EXPECT_NE(0, employeeRecno(*session_, kOtherCompany, kFirst));
    }
    EXPECT_EQ(EmployeeRemoval::Missing, removeEmployee(*session_, kCompany, "999999"));
}

}  // namespace
}  // namespace torq::payroll
