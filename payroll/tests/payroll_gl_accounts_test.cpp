// The payroll G/L integration record: the five lists drawn from the chart,
// the record made at the first opening (one per company), and the save of all 24 accounts.
#include "payroll/payroll_gl_accounts.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

class PayrollGlAccountsTest : public PayrollTest {
  protected:
    void account(const char* company, const char* code, const char* type, bool inactive = false,
                 bool deleted = false, const char* name = "ACCOUNT") {
        db::Cursor& c = session_->use("gl001", "chart_add");
        c.append({{"gl100", Value::character(company)},
                  {"gl101", Value::character(code)},
                  {"gl102", Value::character(name)},
                  {"gl103", Value::character(type)},
                  {"gl1d8", Value::logical(inactive)}});
        if (deleted) c.markDeleted();
        session_->close("chart_add");
    }
    // The codes of one list, trimmed, the blank entry as "".
    std::vector<std::string> codes(AccountKind kind) {
        std::vector<std::string> out;
        const auto lists = payrollAccountLists(*session_, kCompany);
        for (const AccountChoice& a : listOf(lists, kind))
            out.push_back(std::string(utf8::trimRight(a.code)));
        return out;
    }
    void chart() {
        account(kCompany, "1000", "CURRENT ASSETS");
        account(kCompany, "1010", "FIXED ASSET");
        account(kCompany, "12345678", "CURRENT ASSETS");           // wider than five
        account(kCompany, "1100", "CURRENT ASSETS", true);         // in-active
        account(kCompany, "1200", "CURRENT ASSETS", false, true);  // deleted
        account(kCompany, "2000", "CURRENT LIABILITIES");
        account(kCompany, "3000", "SHAREHOLDER'S EQUITY");
        account(kCompany, "4000", "INCOME");
        account(kCompany, "5000", "EXPENSE");
        account(kCompany, "5100", "PAYROLL EXPENSE");
        account(kOtherCompany, "1001", "CURRENT ASSETS");
        account(kOtherCompany, "5001", "EXPENSE");
    }
    std::map<std::string, Value> record(const char* company) {
        const auto found = rowsWhere("py006", "py600", company);
        EXPECT_EQ(1u, found.size()) << company;
        return found.empty() ? std::map<std::string, Value>{} : found.front();
    }
};

TEST_F(PayrollGlAccountsTest, EachListOffersTheLiveAccountsOfItsKindThenTheBlankEntry) {
    chart();
    const struct {
        AccountKind kind;
        std::vector<std::string> codes;
    } cases[] = {
        {AccountKind::Asset, {"1000", "1010", ""}},
        {AccountKind::Liability, {"2000", ""}},
        {AccountKind::Expense, {"5000", "5100", ""}},
        {AccountKind::AnyType, {"1000", "1010", "2000", "4000", "5000", "5100", ""}},
        {AccountKind::BalanceSheet, {"1000", "1010", "2000", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.codes, codes(c.kind)) << static_cast<int>(c.kind);
}

// One account read by its code is the entry its kind's list holds, or none
// when the list leaves it out; a code that is the prefix of another, or
// that another company has, finds nothing of its own.
TEST_F(PayrollGlAccountsTest, AnAccountReadByItsCodeIsTheEntryOfItsKindsList) {
    chart();
    account(kCompany, "50", "EXPENSE", false, false, "SHORT CODE");
    const auto lists = payrollAccountLists(*session_, kCompany);
    const char* const probes[] = {"1000", "1010", "12345678", "1100", "1200", "2000", "3000",
                                  "4000", "5000", "5100", "50",   "500",  "5",   "1001",
                                  "5001", "9999", "",     " 1000"};
    for (int k = 0; k < 5; ++k) {
        const auto kind = static_cast<AccountKind>(k);
        for (const char* code : probes) {
            std::optional<AccountChoice> listed;
            for (const AccountChoice& a : listOf(lists, kind))
                if (utf8::trimRight(a.code) == utf8::trimRight(code)) listed = a;
            EXPECT_EQ(listed, payrollAccountChoice(*session_, kCompany, kind, code))
                << k << " '" << code << "'";
        }
    }
}

TEST_F(PayrollGlAccountsTest, AnEntryIsFiveCharactersOfCodeAndThirtyOfName) {
    account(kCompany, "2000", "CURRENT LIABILITIES", false, false,
            "FEDERAL INCOME TAX PAYABLE TO THE RECEIVER GENERAL");
    const auto lists = payrollAccountLists(*session_, kCompany);
    const auto& list = listOf(lists, AccountKind::Liability);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ((AccountChoice{"2000 ", "FEDERAL INCOME TAX PAYABLE TO "}), list[0]);
    EXPECT_EQ((AccountChoice{"     ", std::string(30, ' ')}), list[1]);
}

TEST_F(PayrollGlAccountsTest, TheFieldsOfferTheListsOfTheirRoles) {
    const auto& fields = payrollAccountFields();
    std::set<std::string> names;
    for (const auto& f : fields) names.insert(f.field);
    EXPECT_EQ(24u, names.size());
    EXPECT_EQ(std::string("py601"), fields.front().field);
    EXPECT_EQ(std::string("py624"), fields.back().field);
    const struct {
        int index;
        const char* caption;
        AccountKind kind;
    } cases[] = {
        {0, "Union Fees", AccountKind::Expense},
        {1, "Insurance #1", AccountKind::AnyType},
        {13, "Bank Account {Payroll}", AccountKind::Asset},
        {14, "Default", AccountKind::Liability},
        {16, "Other", AccountKind::AnyType},
        {18, "Salary Advance", AccountKind::BalanceSheet},
        {23, "Department-E", AccountKind::Liability},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(c.caption), fields[c.index].caption);
        EXPECT_EQ(c.kind, fields[c.index].kind) << c.caption;
    }
}

TEST_F(PayrollGlAccountsTest, TheFirstOpeningMakesTheRecordOfTheCompanyWithBlankAccounts) {
    append("py006",
           {{"py600", Value::character(kOtherCompany)}, {"py601", Value::character("5001")}});
    const auto opened = openPayrollAccounts(*session_, kCompany);
    for (const std::string& code : opened) EXPECT_EQ("", code);
    const auto made = record(kCompany);
    for (const auto& f : payrollAccountFields()) EXPECT_EQ("", textOf(made.at(f.field)));
    // A second opening reads it and makes nothing more.
    openPayrollAccounts(*session_, kCompany);
    EXPECT_EQ(2u, rows("py006").size());
    EXPECT_EQ("5001", openPayrollAccounts(*session_, kOtherCompany)[0]);
}

TEST_F(PayrollGlAccountsTest, ASaveWritesAll24Fields) {
    std::array<std::string, kPayrollAccountCount> first;
    for (int n = 0; n < kPayrollAccountCount; ++n) first[n] = std::to_string(1000 + n);
    savePayrollAccounts(*session_, kCompany, first);
    reopen();
    EXPECT_EQ(first, openPayrollAccounts(*session_, kCompany));
    std::array<std::string, kPayrollAccountCount> second = first;
    second[3] = "2000";
    second[23] = "";
    savePayrollAccounts(*session_, kCompany, second);
    const auto saved = record(kCompany);
    const auto& fields = payrollAccountFields();
    for (int n = 0; n < kPayrollAccountCount; ++n)
        EXPECT_EQ(second[n], textOf(saved.at(fields[n].field))) << fields[n].field;
}

}  // namespace
}  // namespace torq::payroll
