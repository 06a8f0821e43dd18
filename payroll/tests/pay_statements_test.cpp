// The pay statements on a register of two files: which lines give a
// statement (private files, one employee, a missing file), the statement
// rows and both summary texts as whole values, the history rows that count
// (not those of the register, void or, for other users, private ones), the
// balances over every date, the advance balance in the year-to-date gross
// and net, severance, options 68 and 70, piece work and messages, the
// vacation days, and the cursors with the layout choice.
#include "payroll/pay_statements.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

std::string option(int n) {
    return std::string(size_t(n - 1), '0') + "1";
}

// Register 100000: file 700001 with Anne's line, file 700002 with Anne's and
// Paul's; a private file 700003 of the same register with Paul's line, and
// file 700009 of another register.
class PayStatementTest : public RegisterTest {
  protected:
    static constexpr const char* kReg = "100000";

    void SetUp() override {
        RegisterTest::SetUp();
        if (HasFatalFailure()) return;
        addRegisterFile("700001", kReg, payEnding(), deposit(),
                        {{kFirst,
                          {{"py403", amount("40.00")},
                           {"py410", amount("3.00")},
                           {"py404", amount("20.13")},
                           {"py405", amount("900.00")},
                           {"py415", amount("100.00")},
                           {"py417", amount("40.00")},
                           {"py442", amount("12.00")},
                           {"py445", amount("50.00")},
                           {"py408", amount("710.00")}}}});
        addRegisterFile("700002", kReg, payEnding(), deposit(),
                        {{kFirst, {{"py405", amount("200.00")}, {"py406", amount("25.00")},
                                   {"py408", amount("225.00")}}},
                         {kSecond, {{"py405", amount("300.00")}, {"py408", amount("300.00")}}}});
        addRegisterFile("700003", kReg, payEnding(), deposit(),
                        {{kSecond, {{"py405", amount("1.00")}}}}, true);
        addRegisterFile("700009", "100001", payEnding(), deposit(),
                        {{kFirst, {{"py405", amount("1.00")}}}});
    }

    void history(const char* reg, Date depositDate, const char* salary, const char* voidMark = "",
                 bool isPrivate = false, const char* employee = kFirst) {
        append("py005", {{"py500", Value::character(kCompany)},
                         {"py501", Value::character(reg)},
                         {"py502", Value::character(employee)},
                         {"py543", Value::date(depositDate)},
                         {"py548", Value::character(voidMark)},
                         {"py581", Value::logical(isPrivate)},
                         {"py513", amount("10.00")},
                         {"py514", amount("20.00")},
                         {"py515", amount(salary)},
                         {"py539", amount("10.00")},
                         {"py578", amount("3.00")}});
    }

    StatementRequest request(const char* payroll = "700002", const char* employee = "",
                             bool manager = false, std::string options = {}) {
        StatementRequest r;
        r.company = kCompany;
        r.payrollNumber = payroll;
        r.employee = employee;
        r.payrollManager = manager;
        r.companyOptions = std::move(options);
        return r;
    }

    std::vector<StatementRow> statements(const StatementRequest& r) {
        std::vector<StatementRow> out;
        for (const StatementLine& line : statementLines(*session_, r))
            out.push_back(buildStatement(readStatementInput(*session_, r, line)));
        return out;
    }
};

TEST_F(PayStatementTest, TheRegisterOfTheChosenFileGivesOneStatementALineInFileOrder) {
    // Anne's two lines give two statements; the private file is left out for
    // a user who is no payroll manager and taken for one.
    const struct Case {
        StatementRequest request;
        std::vector<std::string> lines;  // payroll number + employee
    } cases[] = {
        {request("700001"), {"700001 000101", "700002 000101", "700002 000102"}},
        {request("700002", "", true),
         {"700001 000101", "700002 000101", "700002 000102", "700003 000102"}},
        {request("700002", kFirst), {"700001 000101", "700002 000101"}},
        {request("700002", "000999"), {}},
        {request("799999"), {}},
        {request("700009"), {"700009 000101"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const StatementLine& l : statementLines(*session_, c.request)) {
            db::Cursor& lines = session_->use("py004", "check");
            lines.go(l.lineRecno);
            got.push_back(l.file.py301 + " " + lines.text("py402"));
            session_->close("check");
        }
        EXPECT_EQ(c.lines, got) << c.request.payrollNumber << " " << c.request.employee;
    }
}

TEST_F(PayStatementTest, TheStatementRowHoldsThePeriodTheYearToDateAndTheBalances) {
    const Date earlier = Date::fromYmd(2024, 2, 15);
    history("099990", earlier, "250.00");                        // counts
    history(kReg, earlier, "9000.00");                           // same register: never
    history("099991", earlier, "9000.00", "V");                  // void
    history("099992", earlier, "9000.00", "", true);             // private: managers only
    history("099993", Date::fromYmd(2023, 12, 1), "9000.00");    // the year before
    history("099994", deposit(), "9000.00");                     // the same deposit day
    // Balances of every date, later pays included.
    append("py00c", {{"pyc00", Value::character(kCompany)}, {"pyc01", Value::character(kFirst)},
                     {"pyc02", Value::date(Date::fromYmd(2025, 1, 1))},
                     {"pyc03", amount("300.00")}});
    append("py00c", {{"pyc00", Value::character(kCompany)}, {"pyc01", Value::character(kFirst)},
                     {"pyc03", amount("-100.00")}});
    append("py00b", {{"pyb00", Value::character(kCompany)}, {"pyb01", Value::character(kFirst)},
                     {"pyb07", Value::character("*")}, {"pyb04", amount("80.00")},
                     {"pyb02", Value::date(Date::fromYmd(2026, 1, 1))}});

    const std::vector<StatementRow> rows = statements(request("700001", kFirst));
    ASSERT_EQ(2u, rows.size());
    const StatementRow& r = rows[0];
    EXPECT_EQ("ANNE B. ROY", r.t1);
    EXPECT_EQ(kFirst, r.t6);
    EXPECT_EQ(deposit(), r.t16);
    EXPECT_EQ(payEnding(), r.t77);
    const auto& a = r.amounts;
    // 3 hours at 1.5 x 20.13 = 90.585, written as 90.59 in t25; the salary
    // remainder goes to the 1.0 x share.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"t8", "43.00"},    {"t10", "900.00"},  {"t17", "40.00"},   {"t18", "50.00"},
        {"t19", "809.41"},  {"t20", "1059.415"}, {"t21", "100.00"}, {"t22", "110.00"},
        {"t25", "90.59"},   {"t26", "90.585"},  {"t37", "40.00"},   {"t38", "40.00"},
        // Gross 900; the year to date adds the 250 of February and the
        // advance balance of 200.
        {"t65", "900.00"},  {"t66", "1350.00"}, {"t69", "140.00"},  {"t70", "150.00"},
        // Net: less the 50.00 repaid; the year to date less the balance again.
        {"t73", "710.00"},  {"t74", "1000.00"}, {"t84", "12.00"},   {"t85", "15.00"},
        {"t86", "80.00"},   {"t87", "0"},       {"t88", "50.00"},   {"t89", "200.00"},
        {"t90", "0"},       {"t91", "0"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(money(value), a.at(name)) << name;
    // The second statement does not count the first: both are of the register.
    EXPECT_EQ(money("450.00"), rows[1].amounts.at("t20"));
    EXPECT_EQ(money("675.00"), rows[1].amounts.at("t66"));  // with the commission

    // A payroll manager counts the private row too.
    const std::vector<StatementRow> manager = statements(request("700001", kFirst, true));
    EXPECT_EQ(money("10350.00"), manager.at(0).amounts.at("t66"));
}

TEST_F(PayStatementTest, TheSummaryTextsAreTheStubMemoWithTheAdvanceLineAndTheYearToDate) {
    history("099990", Date::fromYmd(2024, 2, 15), "250.00");
    append("py00c", {{"pyc00", Value::character(kCompany)}, {"pyc01", Value::character(kFirst)},
                     {"pyc03", amount("200.00")}});
    {
        db::Cursor& h = session_->use("py003", "msg");
        for (h.goTop(); !h.eof(); h.skip())
            if (h.text("py301") == "700001") h.replace({{"py310", Value::memo("  FILE NOTE  ")}});
        session_->close("msg");
        db::Cursor& l = session_->use("py004", "msg");
        for (l.goTop(); !l.eof(); l.skip())
            if (l.text("py401") == "700001")
                l.replace({{"py456", Value::memo("LINE NOTE")}, {"py454", Value::logical(true)}});
        session_->close("msg");
    }
    const StatementRow r = statements(request("700001", kFirst)).at(0);
    EXPECT_EQ((std::vector<std::string>{
                  "  EMPLOYEE: (000101)  ANNE B. ROY",
                  "PAY ENDING: 05/31/2024",
                  "      DATE: 06/05/2024",
                  "",
                  " HOURS: 1.0 x 40.00 HOURS: 1.5 x 3.00",
                  "SALARY: $900.00",
                  "   ADVANCE, RE-PAYMENT: $50.00",
                  "",
                  "   FEDERAL TAX: $100.00",
                  "   FEDERAL PENSION PLAN: $40.00",
                  "",
                  "GROSS EARNINGS: $900.00",
                  "LESS DEDUCTIONS: $140.00",
                  "LESS ADVANCES: $50.00",
                  "NET PAY: $710.00",
                  "",
                  "COMPANY MEDICAL PLAN: $0.00   [PERIOD: $12.00]",
                  "",
                  "FILE NOTE",
                  "",
                  "LINE NOTE"}),
              linesOf(r.tsummarymemo));
    EXPECT_EQ((std::vector<std::string>{"",
                                        " HOURS: 1.0 x 50.00 HOURS: 1.5 x 3.00",
                                        "",
                                        "",
                                        "   FEDERAL TAX: $110.00",
                                        "   FEDERAL PENSION PLAN: $40.00",
                                        "",
                                        "GROSS EARNINGS: $1350.00",
                                        "LESS DEDUCTIONS: $150.00",
                                        "LESS ADVANCES: $200.00",
                                        "NET PAY: $1000.00"}),
              linesOf(r.tsummarymemoytd));
    // Severance without commission, benefit, bonus or other: only in t92.
    EXPECT_EQ("SEVERANCE PAY", r.t92);
    EXPECT_EQ(std::string::npos, r.tsummarymemo.find("SEVERANCE"));
    EXPECT_EQ(std::string::npos, r.tsummarymemoytd.find("SEVERANCE"));
    // No piece work: the messages alone.
    EXPECT_EQ("\r\rFILE NOTE\r\rLINE NOTE", r.tmemox);
    // The second statement has no message and no piece work.
    EXPECT_EQ("", statements(request("700001", kFirst)).at(1).tmemox);
}

// A Quebec employee's parental insurance is one of the year's deductions:
// it is listed in the year-to-date summary beside the employment
// insurance, and the listed deductions add up to "LESS DEDUCTIONS".
TEST_F(PayStatementTest, TheYearToDateListsTheParentalInsuranceItsTotalCounts) {
    addRegisterFile("700020", "100020", payEnding(), deposit(),
                    {{kSecond,
                      {{"py405", amount("2000.00")},
                       {"py416", amount("150.00")},
                       {"py418", amount("117.52")},
                       {"py419", amount("26.00")},
                       {"py444", amount("8.60")},
                       {"py408", amount("1697.88")}}}});
    append("py005", {{"py500", Value::character(kCompany)},
                     {"py501", Value::character("099995")},
                     {"py502", Value::character(kSecond)},
                     {"py543", Value::date(Date::fromYmd(2024, 5, 17))},
                     {"py515", amount("2000.00")},
                     {"py579", amount("8.60")}});
    const StatementRow r = statements(request("700020", kSecond)).at(0);
    const std::vector<std::string> ytd = linesOf(r.tsummarymemoytd);
    const auto at = std::find(ytd.begin(), ytd.end(), "   PARENTAL INSURANCE PLAN: $17.20");
    ASSERT_NE(ytd.end(), at) << r.tsummarymemoytd;
    EXPECT_EQ("   EMPLOYMENT INSURANCE: $26.00", *(at - 1));
    // 150.00 + 117.52 + 26.00 + 17.20
    EXPECT_EQ(money("310.72"), r.amounts.at("t70"));
    EXPECT_NE(ytd.end(), std::find(ytd.begin(), ytd.end(), "LESS DEDUCTIONS: $310.72"));
}

TEST_F(PayStatementTest, SeveranceWithCommissionEndsTheCommissionLineOfBothTexts) {
    db::Cursor& l = session_->use("py004", "sev");
    for (l.goTop(); !l.eof(); l.skip())
        if (l.text("py401") == "700002" && l.text("py402") == kFirst)
            l.replace({{"py454", Value::logical(true)}});
    session_->close("sev");
    const StatementRow r = statements(request("700002", kFirst)).at(1);
    EXPECT_EQ("   COMMISSION: $25.00   {SEVERANCE PAY}", linesOf(r.tsummarymemo).at(6));
    EXPECT_EQ("   COMMISSION: $25.00   {SEVERANCE PAY}", linesOf(r.tsummarymemoytd).at(3));
}

TEST_F(PayStatementTest, OptionSeventyCountsTheMedicalPlanInTheDeductionsAndFillsItsColumns) {
    history("099990", Date::fromYmd(2024, 2, 15), "250.00");
    const StatementRow off = statements(request("700001", kFirst)).at(0);
    const StatementRow on = statements(request("700001", kFirst, false, option(70))).at(0);
    EXPECT_EQ(money("140.00"), off.amounts.at("t69"));
    EXPECT_EQ(money("152.00"), on.amounts.at("t69"));
    EXPECT_EQ(money("165.00"), on.amounts.at("t70"));  // 150 + 12 + 3
    EXPECT_EQ(money("698.00"), on.amounts.at("t73"));
    EXPECT_EQ(money("985.00"), on.amounts.at("t74"));  // 1150 - 165
    EXPECT_EQ(money("12.00"), on.amounts.at("t90"));
    EXPECT_EQ(money("15.00"), on.amounts.at("t91"));
    EXPECT_EQ("LESS DEDUCTIONS: $152.00", linesOf(on.tsummarymemo).at(12));
    EXPECT_EQ("NET PAY: $698.00", linesOf(on.tsummarymemo).at(14));
}

TEST_F(PayStatementTest, VacationDaysAndTheAccruedBalanceFollowTheMethodAndOptionSixtyEight) {
    {
        db::Cursor& l = session_->use("py004", "vac");
        for (l.goTop(); !l.eof(); l.skip())
            if (l.text("py401") == "700001") l.replace({{"py435", Value::character("A")}});
        session_->close("vac");
    }
    const auto vacation = [&](Date on, const char* reg, Date from, Date to, Date day,
                              const char* accrued, const char* paid, const char* mark) {
        append("py009", {{"py900", Value::character(kCompany)},
                         {"py901", Value::character(kFirst)},
                         {"py902", Value::date(on)},
                         {"py906", Value::character(reg)},
                         {"py907", Value::character(mark)},
                         {"py908", Value::date(from)},
                         {"py909", Value::date(to)},
                         {"py910", Value::date(day)},
                         {"py914", amount(accrued)},
                         {"py905", amount(paid)}});
    };
    const Date none;
    vacation(Date::fromYmd(2024, 3, 1), "100000", Date::fromYmd(2024, 3, 4),
             Date::fromYmd(2024, 3, 8), none, "0", "30.00", "");
    vacation(Date::fromYmd(2024, 4, 1), "100001", none, none, Date::fromYmd(2024, 4, 2), "0", "0",
             "");
    vacation(Date::fromYmd(2023, 4, 1), "099999", none, none, Date::fromYmd(2023, 4, 2), "0", "0",
             "");                                                                  // last year
    vacation(Date::fromYmd(2024, 1, 1), "099998", none, none, none, "140.00", "0", "*");  // no day
    const std::string blank(10, ' ');
    const StatementRow off = statements(request("700001", kFirst)).at(0);
    EXPECT_EQ("PAYROLL #100000  DAYS: 03/04/2024 to 03/08/2024  " + blank + " " + blank + " " +
                  blank + "\rPAYROLL #100001  DAYS: 04/02/2024 " + blank + " " + blank,
              off.tmemo);
    EXPECT_EQ(money("0"), off.amounts.at("t87"));
    EXPECT_EQ(std::string::npos, off.tsummarymemo.find("VACATION ACCRUED"));
    const StatementRow on = statements(request("700001", kFirst, false, option(68))).at(0);
    EXPECT_EQ(money("110.00"), on.amounts.at("t87"));
    EXPECT_EQ("VACATION ACCRUED: $110.00", linesOf(on.tsummarymemo).back());
    // Another method: no balance even with the option.
    EXPECT_EQ(money("0"),
              statements(request("700001", kFirst, false, option(68))).at(1).amounts.at("t87"));
}

TEST_F(PayStatementTest, PieceWorkRowsMakeTheBlockBeforeTheMessages) {
    append("py008", {{"py800", Value::character(kCompany)},
                     {"py801", Value::character("700001")},
                     {"py803", Value::character(kFirst)},
                     {"py804", Value::date(Date::fromYmd(2024, 5, 28))},
                     {"py812", Value::character("SN-1")},
                     {"py813", Value::character("BRAKES")},
                     {"py805", amount("2.00")},
                     {"py811", amount("42.50")}});
    const StatementRow r = statements(request("700001", kFirst)).at(0);
    EXPECT_EQ((std::vector<std::string>{
                  "   DATE    SERIAL NO.        DESCRIPTION             HOURS $PIECEWORK    "
                  "$EARNED       $PAY",
                  "05/28/2024 SN-1              BRAKES                   2.00       0.00       "
                  "0.00      42.50",
                  std::string(51, ' ') + "======= ========== ========== ==========",
                  std::string(51, ' ') + "   2.00       0.00       0.00      42.50"}),
              linesOf(r.tmemox));
}

TEST_F(PayStatementTest, AMissingEmployeeGivesABlankNameAndStillAStatement) {
    db::Cursor& c = session_->use("py001", "drop");
    for (c.goTop(); !c.eof(); c.skip())
        if (c.text("py100") == kCompany && c.text("py101") == kSecond) c.markDeleted();
    session_->close("drop");
    const StatementRow r = statements(request("700002", kSecond)).at(0);
    EXPECT_EQ("", r.t1);
    EXPECT_EQ("", r.t3);
    EXPECT_EQ("  EMPLOYEE: (000102)  ", linesOf(r.tsummarymemo).at(0));
    EXPECT_EQ("E-MAIL ADDRESS missing and/or non-recognizable for\nEmployee No: ()   ",
              statementAddressWarning("", "", "", ""));
    EXPECT_EQ("E-MAIL ADDRESS missing and/or non-recognizable for\nEmployee No: (000102)  PAUL LEE",
              statementAddressWarning("000102", "PAUL", " ", "LEE "));
}

TEST_F(PayStatementTest, TheCursorsHoldTheHeaderAndOneRowAStatementAndTheLayoutFollowsTheBoxes) {
    createStatementCursors(*session_, "TORQ MOTORS", "1 MAIN ST");
    EXPECT_EQ(3, fillStatements(*session_, request("700002")));
    db::Cursor& h = session_->cursor("header1");
    EXPECT_EQ(kStatementTitle, h.text("rpt100"));
    db::Cursor& e = session_->cursor("EmpList");
    e.goTop();
    EXPECT_EQ("ANNE B. ROY", e.text("t1"));
    EXPECT_EQ(money("900.00"), e.decimal("t65"));
    EXPECT_EQ(money("809.42"), e.decimal("t20"));  // 809.415 at cents
    closeStatementCursors(*session_);
    EXPECT_FALSE(session_->isOpen("EmpList"));
    EXPECT_EQ("PY501", statementLayout(true, option(130)));
    EXPECT_EQ("PY500", statementLayout(false, option(130)));
    EXPECT_EQ("PY500a", statementLayout(false, ""));
}

}  // namespace
}  // namespace torq::payroll::testing
