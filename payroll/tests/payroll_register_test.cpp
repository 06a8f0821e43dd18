// Creating a payroll register: the number from counter "016" with its first
// number, its wrap and the numbers still held passed over, the files that
// can take it, one number for every file ticked together, and a file that
// keeps the number it got first when two users create registers at once.
#include "payroll/payroll_register.h"

#include <gtest/gtest.h>

#include "payroll/payroll_files.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll::testing {
namespace {

class PayrollRegisterTest : public PayrollTest {
  protected:
    long long file(const std::string& number, const std::string& status = " ",
                   const std::string& reg = "", bool isPrivate = false,
                   const std::string& company = kCompany) {
        return append("py003", {{"py300", Value::character(company)},
                                {"py301", Value::character(number)},
                                {"py303", Value::character(status)},
                                {"py305", Value::date(Date::fromYmd(2024, 5, 31))},
                                {"py307", Value::character(reg)},
                                {"py309", Value::logical(isPrivate)}});
    }
    std::string registerOf(long long recno) {
        db::Cursor& c = session_->use("py003", "check");
        c.go(recno);
        const std::string reg = c.text("py307");
        session_->close("check");
        return reg;
    }
    std::vector<std::string> listed(bool manager) {
        std::vector<std::string> numbers;
        for (const PayrollFileRow& r :
             payrollFilesBefore(*session_, {kCompany, manager, FileSelection::Unregistered}, "", 50))
            numbers.push_back(textOf(Value::character(r.number)));
        return numbers;
    }
};

TEST_F(PayrollRegisterTest, RegisterNumbersStartAt100000WrapAndPassOverNumbersStillHeld) {
    EXPECT_EQ("100000", get_register_no(*session_, kCompany));
    EXPECT_EQ("100001", get_register_no(*session_, kCompany));
    // Another company's counter is its own.
    EXPECT_EQ("100000", get_register_no(*session_, kOtherCompany));

    setCounter(kCompany, "016", 999999);
    EXPECT_EQ("100000", get_register_no(*session_, kCompany));

    // After the wrap, a number a file of the company still holds (posted or
    // not) is passed over; another company's file does not hold it.
    file("200001", "*", "100000");
    file("200002", " ", "100001");
    file("200003", " ", "100002", false, kOtherCompany);
    setCounter(kCompany, "016", 999999);
    EXPECT_EQ("100002", get_register_no(*session_, kCompany));
}

TEST_F(PayrollRegisterTest, OnlyOpenFilesWithoutARegisterAreListedAndPrivateOnesForManagers) {
    file("300001");
    file("300002", "*");
    file("300003", " ", "100000");
    file("300004", " ", "", true);
    file("300000");
    file("300009", " ", "", false, kOtherCompany);
    EXPECT_EQ((std::vector<std::string>{"300000", "300001"}), listed(false));
    EXPECT_EQ((std::vector<std::string>{"300000", "300001", "300004"}), listed(true));
}

TEST_F(PayrollRegisterTest, FilesTickedTogetherShareOneNumberAndTheCounterRisesByOne) {
    const long long a = file("400001"), b = file("400002"), c = file("400003");
    const long long taken = file("400004", " ", "123456");
    const long long posted = file("400005", "*");
    ASSERT_TRUE(anyFileUnregistered(*session_, kCompany, {c, taken}));
    EXPECT_FALSE(anyFileUnregistered(*session_, kCompany, {taken, posted}));

    const std::optional<RegisterCreated> created =
        createPayrollRegister(*session_, kCompany, {c, a, b, taken, posted});
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ("100000", created->number);
    EXPECT_EQ((std::vector<std::string>{"400001", "400002", "400003"}), created->payrolls);
    for (long long f : {a, b, c}) EXPECT_EQ("100000", registerOf(f));
    EXPECT_EQ("123456", registerOf(taken));
    EXPECT_EQ("", registerOf(posted));
    EXPECT_EQ(100000, counter(kCompany, "016"));
}

TEST_F(PayrollRegisterTest, AFileKeepsItsFirstNumberAndNoNumberIsSpentWithoutAFreeFile) {
    const long long a = file("500001"), b = file("500002");
    // Two users listed both files; the first creates a register of them.
    std::unique_ptr<db::Session> other = newSession();
    ASSERT_TRUE(createPayrollRegister(*other, kCompany, {a}).has_value());
    // The second ticked both: only the file still free takes its number.
    const std::optional<RegisterCreated> second = createPayrollRegister(*session_, kCompany, {a, b});
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ("100001", second->number);
    EXPECT_EQ("100000", registerOf(a));
    EXPECT_EQ("100001", registerOf(b));
    // Nothing left free: no register, and the counter stays.
    EXPECT_FALSE(createPayrollRegister(*other, kCompany, {a, b}).has_value());
    EXPECT_EQ(100001, counter(kCompany, "016"));
}

}  // namespace
}  // namespace torq::payroll::testing
