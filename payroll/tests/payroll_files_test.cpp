// Payroll numbers from counter "015" with the wrap that passes over a number
// still on file, and the payroll file pick list: its columns, its order and
// windows, the line count in five characters and the private files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/employees.h"
#include "payroll/payroll_files.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

class PayrollFilesTest : public PayrollTest {};

TEST_F(PayrollFilesTest, PayrollNumbersBeginAt100000AndWrapPastANumberStillOnFile) {
    EXPECT_EQ("100000", drawPayrollNumber(*session_, kCompany));
    EXPECT_EQ("100001", drawPayrollNumber(*session_, kCompany));
    // Each company counts on its own.
    EXPECT_EQ("100000", drawPayrollNumber(*session_, kOtherCompany));

    setCounter(kCompany, "015", 999998);
    EXPECT_EQ("999999", drawPayrollNumber(*session_, kCompany));
    EXPECT_EQ("100000", drawPayrollNumber(*session_, kCompany));

    // After the wrap 100000 and 100001 are still held by files of the
    // company; the other company's 100002 holds nothing here.
    addFile(kCompany, "100000", 1);
    addFile(kCompany, "100001", 1);
    addFile(kOtherCompany, "100002", 1);
    setCounter(kCompany, "015", 999999);
    EXPECT_EQ("100002", drawPayrollNumber(*session_, kCompany));
    EXPECT_EQ(100002, counter(kCompany, "015").value_or(0));

    // A removed file holds its number no more.
    db::Cursor& headers = session_->use("py003");
    headers.setOrder("PY003A");
    ASSERT_TRUE(headers.seek(std::string("ABC  100000")));
    removePayrollRecord(headers);
    session_->close("py003");
    setCounter(kCompany, "015", 999999);
    EXPECT_EQ("100000", drawPayrollNumber(*session_, kCompany));
}

TEST(PayrollFileCount, TheLineCountIsCutToFiveCharacters) {
    const std::pair<long long, const char*> cases[] = {
        {0, "(0)"}, {1, "(1)"}, {12, "(12)"}, {999, "(999)"}, {1234, "(1234"}, {100000, "(1000"}};
    for (const auto& [lines, text] : cases) EXPECT_EQ(text, lineCountText(lines)) << lines;
}

TEST_F(PayrollFilesTest, ThePickListShowsTheCompanysFilesNewestFirstWithTheirTotals) {
    addFile(kCompany, "100003", 12, "150.25");
    addFile(kCompany, "100001", 1, "99.99");
    addFile(kCompany, "100002", 1234, "10.00");
    addFile(kCompany, "100004", 2, "5.00", true);  // private
    addFile(kOtherCompany, "100009", 3);
    // A header without a number and a deleted one are no files of the list.
    append("py003", {{"py300", Value::character(kCompany)}});
    addFile(kCompany, "100005", 1);
    {
        db::Cursor& headers = session_->use("py003");
        headers.setOrder("PY003A");
        ASSERT_TRUE(headers.seek(std::string("ABC  100005")));
        headers.markDeleted();
        session_->close("py003");
    }
    const struct {
        bool manager;
        std::vector<std::string> numbers;
        std::vector<std::string> counts;
        std::vector<const char*> totals;
    } cases[] = {
        {false, {"100003", "100002", "100001"}, {"(12)", "(1234", "(1)"},
         {"1803.00", "12340.00", "99.99"}},
        {true, {"100004", "100003", "100002", "100001"}, {"(2)", "(12)", "(1234", "(1)"},
         {"10.00", "1803.00", "12340.00", "99.99"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manager ? "payroll manager" : "other user");
        const std::vector<PayrollFileRow> rows =
            payrollFiles(*session_, PayrollFileList{kCompany, c.manager});
        std::vector<std::string> numbers, counts;
        std::vector<Decimal> totals, expected;
        for (const PayrollFileRow& r : rows) {
            numbers.push_back(r.number);
            counts.push_back(r.count);
            totals.push_back(r.total);
        }
        for (const char* t : c.totals) expected.push_back(money(t));
        EXPECT_EQ(c.numbers, numbers);
        EXPECT_EQ(c.counts, counts);
        EXPECT_EQ(expected, totals);
    }
    const PayrollFileRow first = payrollFiles(*session_, {kCompany, false}).front();
    EXPECT_EQ("P100003", first.internalNumber);
    EXPECT_EQ(Date::fromYmd(2024, 5, 31), first.payEnding);
    EXPECT_EQ(" ", first.status);
}

TEST_F(PayrollFilesTest, ThePickListIsReadAWindowAtATimeFromEitherEnd) {
    for (int n = 100001; n <= 100007; ++n) addFile(kCompany, std::to_string(n), 1, "1.00", n == 100004);
    const PayrollFileList clerk{kCompany, false};
    const auto numbers = [](const std::vector<PayrollFileRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.number);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ((V{"100007", "100006"}), numbers(payrollFilesAfter(*session_, clerk, "", 2)));
    EXPECT_EQ((V{"100005", "100003", "100002"}),
              numbers(payrollFilesAfter(*session_, clerk, "100006", 3)));
    EXPECT_EQ((V{"100001"}), numbers(payrollFilesAfter(*session_, clerk, "100002", 3)));
    EXPECT_EQ((V{"100001", "100002"}), numbers(payrollFilesBefore(*session_, clerk, "", 2)));
    EXPECT_EQ((V{"100005", "100006", "100007"}),
              numbers(payrollFilesBefore(*session_, clerk, "100003", 5)));
    // The private file is found by its record number by a manager only.
    const long long recno = payrollFiles(*session_, {kCompany, true})[3].recno;
    EXPECT_FALSE(payrollFileRow(*session_, clerk, recno).has_value());
    ASSERT_TRUE(payrollFileRow(*session_, {kCompany, true}, recno).has_value());
    EXPECT_EQ("100004", payrollFileRow(*session_, {kCompany, true}, recno)->number);
    EXPECT_FALSE(payrollFileRow(*session_, {kOtherCompany, true}, recno).has_value());
}

}  // namespace
}  // namespace torq::payroll
