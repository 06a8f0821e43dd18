// The register update on a small chart: the journal of deposit and cheque
// mode line by line with its batch numbers, the previous and the future
// year, the history, year-to-date and ledger rows of each line with the
// dates of its own file, the lines left out, and the refusals that leave
// nothing written and no number used.
#include "payroll/payroll_register_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "platform/db/cursor.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

using Journal = std::vector<std::tuple<std::string, std::string, std::string, std::string,
                                       std::string, std::string, std::string>>;

// Runs post_payroll_register against a small company and reads the tables back through rows(),
// accountField() and written(). A test first sets accounts, employee fields or counters, then adds
// files carrying a register number, and then posts that number, because the posting finds its
// lines through the register. The helper post() goes through session_, the session the fixture
// also reads with, and hands the result back unjudged, so refusals can be tested as well as
// postings. Tests that loop over cases must either use a new register number per case or rebuild
// the company, since a posted line is not taken twice.
class RegisterUpdateTest : public RegisterTest {
  protected:
    // The journal rows of `table` as (batch, account, amount, type, text,
    // employee, cheque number), in batch and posting order.
    Journal journal(const std::string& table = "gl003") {
        // Field names are the table's prefix plus a two-digit suffix, so the batch is "gl308" in
        // gl003 and "gl408" in gl004. Any other table name falls through to "gl7", which suits
        // gl007; a further journal table would need its own branch here.
        const std::string p = table == "gl003" ? "gl3" : table == "gl004" ? "gl4" : "gl7";
        Journal out;
        for (const auto& r : rows(table))
            out.emplace_back(textOf(r.at(p + "08")), textOf(r.at(p + "01")),
                             r.at(p + "07").asDecimal().toString(2), textOf(r.at(p + "05")),
                             textOf(r.at(p + "06")), textOf(r.at(p + "11")),
                             textOf(r.at(p + "12")));
        // The sort compares the batch number alone and has to be stable: rows of one batch then
        // stay in the order rows() gave them, and that order is part of what the expected journals
        // check. The batch numbers compare correctly as text because they are zero-filled to six
        // digits.
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return std::get<0>(a) < std::get<0>(b);
        });
        return out;
    }
    RegisterUpdateResult post(const RegisterUpdateRun& r) {
        return post_payroll_register(*session_, r);
    }
};

TEST_F(RegisterUpdateTest, DepositModePaysTheRegisterInOneBankLineAndClearsTheClassAccount) {
    setDepositMode();
    // Both employees get class "A", so their net pay is credited to kClassA instead of kAccrued,
    // the account used in the cheque test where no class is set.
    for (const char* e : {kFirst, kSecond}) setEmployee(e, {{"py1f7", Value::character("A")}});
    addRegisterFile("700001", "100000", payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("1500.00")}, {"py408", amount("1500.00")}}},
                     {kSecond, {{"py405", amount("2300.00")}, {"py408", amount("2300.00")}}}});
    // The counter holds the last number used, so 10020 makes the register batch 010021 and the
    // payment batch 010022.
    setCounter(kCompany, "002", 10020);
    const RegisterUpdateResult r = post(run("100000"));
    // The message list is tested before its first element is read, because a run that finds
    // nothing to post returns posted false with no message at all, and indexing the empty list
    // would be undefined.
    ASSERT_TRUE(r.posted) << (r.messages.empty() ? "" : r.messages[0].text);
    EXPECT_EQ(1, r.files);
    EXPECT_EQ(2, r.lines);
    EXPECT_EQ("010021", r.registerBatch);
    EXPECT_EQ("010022", r.paymentBatch);
    const std::string text = "PAYROLL REGISTER #100000";
    // Deposit mode sums the employees: 1500.00 + 2300.00 gives one salary line of 3800.00 and one
    // bank line of -3800.00, with no employee or cheque number on them. Each batch adds up to zero
    // by itself.
    EXPECT_EQ((Journal{{"010021", kSalary, "3800.00", "***", text, "", ""},
                       {"010021", kClassA, "-3800.00", "***", text, "", ""},
                       {"010022", kBank, "-3800.00", "***", text, "", ""},
                       {"010022", kClassA, "3800.00", "***", text, "", ""}}),
              journal());
    // The == binds tighter than the ?:, so the batch picks the expected date: the register batch
    // is dated at the pay ending and the payment batch at the deposit.
    for (const auto& row : rows("gl003"))
        EXPECT_EQ(textOf(row.at("gl308")) == "010021" ? "20240531" : "20240605",
                  textOf(row.at("gl304")));
    // kClassA is credited 3800.00 by the register batch and debited 3800.00 by the payment batch,
    // so its period total returns to zero while salary and bank keep their amounts.
    EXPECT_EQ(Decimal(), accountField(kClassA, "gl107").asDecimal());
    EXPECT_EQ(money("3800.00"), accountField(kSalary, "gl107").asDecimal());
    EXPECT_EQ(money("-3800.00"), accountField(kBank, "gl107").asDecimal());
}

TEST_F(RegisterUpdateTest, ChequeModeGivesEachEmployeeLinesAwaitingTheirChequeNumber) {
    // The net 812.34 is the salary 862.34 less the advance repayment of 50.00. The parts must
    // agree with py408, since the expected batches balance only then.
    addRegisterFile("700002", "100001", payEnding(), deposit(),
                    {{kFirst,
                      {{"py405", amount("862.34")},
                       {"py445", amount("50.00")},
                       {"py408", amount("812.34")}}}});
    setCounter(kCompany, "002", 10050);
    const RegisterUpdateResult r = post(run("100001"));
    ASSERT_TRUE(r.posted) << (r.messages.empty() ? "" : r.messages[0].text);
    EXPECT_EQ("010051", r.registerBatch);
    EXPECT_EQ("010052", r.paymentBatch);
    const std::string name = "ANNE B. ROY - 100001";
    const std::string text = "PAYROLL REGISTER #100001";
    // Lines that belong to a person carry the name, the employee number and, for type "CHK",
    // ".Payroll" where the cheque number will stand. The salary line and the line clearing
    // kAccrued are totals and carry the register text instead. The register batch balances as
    // 862.34 - 812.34 - 50.00 = 0.
    EXPECT_EQ((Journal{{"010051", kAccrued, "-812.34", "***", name, kFirst, ""},
                       {"010051", kAdvances, "-50.00", "CHK", name, kFirst, ".Payroll"},
                       {"010051", kSalary, "862.34", "***", text, "", ""},
                       {"010052", kBank, "-812.34", "CHK", name, kFirst, ".Payroll"},
                       {"010052", kAccrued, "812.34", "***", text, "", ""}}),
              journal());
    // Period 3's totals and every account's line counter moved.
    EXPECT_EQ(Decimal(), accountField(kAccrued, "gl107").asDecimal());
    EXPECT_EQ(money("-50.00"), accountField(kAdvances, "gl107").asDecimal());
    // kAccrued received two journal lines and kBank one, which is why their line counters end one
    // apart.
    EXPECT_EQ(Decimal::fromInt(9), accountField(kAccrued, "gl153").asDecimal());
    EXPECT_EQ(Decimal::fromInt(8), accountField(kBank, "gl153").asDecimal());
    for (const auto& row : rows("gl003")) EXPECT_EQ(Decimal(), row.at("gl314").asDecimal());
}

TEST_F(RegisterUpdateTest, APreviousYearMovesBroughtForwardAndEarningsAFutureYearOnlyItsTable) {
    // The same amounts serve two registers, one for each year tested, because lines posted by the
    // first run could not be posted again by the second. The net is 1000.00 - 400.00 = 600.00.
    const db::FieldValues line = {
        {"py405", amount("1000.00")}, {"py415", amount("400.00")}, {"py408", amount("600.00")}};
    addRegisterFile("700003", "100002", payEnding(), deposit(), {{kFirst, line}});
    addRegisterFile("700004", "100003", payEnding(), deposit(), {{kSecond, line}});

    ASSERT_TRUE(post(run("100002", 3, ledger::FiscalYear::Previous)).posted);
    // An earnings account does not carry its own balance into the current year: the salary of
    // 1000.00 stays in last year's period field and reaches gl104 through kRetained. kFederal is
    // carried forward on itself, hence -400.00 in its own gl104 and zero in that of kSalary.
    EXPECT_EQ(money("1000.00"), accountField(kSalary, "gl119").asDecimal());
    EXPECT_EQ(money("1000.00"), accountField(kRetained, "gl104").asDecimal());
    EXPECT_EQ(money("-400.00"), accountField(kFederal, "gl104").asDecimal());
    EXPECT_EQ(Decimal(), accountField(kSalary, "gl104").asDecimal());
    EXPECT_EQ(Decimal::fromInt(13), accountField(kSalary, "gl154").asDecimal());
    // Five rows are three in the register batch (salary, federal tax, accrued pay) and two in the
    // payment batch (bank, accrued pay). They go to gl004, and the current year's gl003 stays
    // empty.
    EXPECT_EQ(5u, rows("gl004").size());
    EXPECT_TRUE(rows("gl003").empty());

    // The snapshot is taken after the previous-year run, whose changes to the chart are expected.
    // Comparing whole rows then shows that the future-year run changed no field of any account,
    // not just the period totals.
    const auto before = rows("gl001");
    ASSERT_TRUE(post(run("100003", 3, ledger::FiscalYear::Future)).posted);
    EXPECT_EQ(before.size(), rows("gl001").size());
    EXPECT_EQ(before, rows("gl001"));
    ASSERT_EQ(5u, rows("gl007").size());
    for (const auto& row : rows("gl007")) EXPECT_EQ(Decimal(), row.at("gl703").asDecimal());
}

TEST_F(RegisterUpdateTest, EachLineWritesHistoryTotalsAndLedgersWithTheDatesOfItsOwnFile) {
    setDepositMode();
    setEmployee(kFirst, {{"py118", Value::character("12345-678")},
                         {"py143", Value::character(kAdvances)},
                         {"py142", amount("500.00")},
                         {"py163", amount("100.00")}});
    // A flat commission rate on this employee takes the commission out of the vacation base, which
    // decides the 44.00 expected further down.
    setEmployee(kSecond, {{"py130", Value::numeric(money("10.000"))}});
    // Two files of one register with dates of their own; the run is dated
    // as the chosen one.
    addRegisterFile("700010", "100004", payEnding(), deposit(),
                    {{kFirst,
                      {{"py443", Value::character("W")},
                       {"py435", Value::character("A")},
                       {"py434", amount("4.00")},
                       {"py405", amount("1000.00")},
                       {"py406", amount("100.00")},
                       {"py432", amount("40.00")},
                       {"py413", Value::numeric(money("1.0"))},
                       {"py457", amount("200.00")},
                       {"py445", amount("50.00")},
                       {"py430", amount("25.00")},
                       {"py417", amount("55.00")},
                       {"py442", amount("12.00")},
                       {"py408", amount("1210.00")}}}});
    // These dates differ from the run's own, so a row that took its date from the run instead of
    // its file would show up. The final true comes back as ".T." in py581 of this file's history
    // row.
    addRegisterFile("700011", "100004", Date::fromYmd(2024, 6, 14), Date::fromYmd(2024, 6, 19),
                    {{kSecond,
                      {{"py443", Value::character("B")},
                       {"py435", Value::character("B")},
                       {"py434", amount("4.00")},
                       {"py405", amount("1000.00")},
                       {"py406", amount("500.00")},
                       {"py433", amount("100.00")},
                       {"py408", amount("1600.00")}}}},
                    true);
    const RegisterUpdateResult r = post(run("100004"));
    ASSERT_TRUE(r.posted) << (r.messages.empty() ? "" : r.messages[0].text);
    EXPECT_EQ(2, r.files);

    const auto history = rows("py005");
    ASSERT_EQ(2u, history.size());
    EXPECT_EQ(kFirst, textOf(history[0].at("py502")));
    EXPECT_EQ("20240605", textOf(history[0].at("py543")));
    EXPECT_EQ("20240619", textOf(history[1].at("py543")));
    EXPECT_EQ(".T.", textOf(history[1].at("py581")));
    EXPECT_EQ("100004", textOf(history[0].at("py501")));
    // 1000.00 + 100.00 + 40.00 + 200.00 = 1340.00. Taking off the repayment 50.00, py430 25.00 and
    // py417 55.00 gives the line's net of 1210.00; the medical amount of 12.00 is not part of it.
    EXPECT_EQ("1340.00", textOf(history[0].at("py504")));  // salary, commission, vacation, advance
    EXPECT_EQ("12345-678", textOf(history[0].at("py508")));
    EXPECT_EQ(kSalary, textOf(history[0].at("py512")));

    const auto anne = rowsWhere("py001", "py101", kFirst);
    // The two balances move in opposite directions: py142 falls by the line's py430, 500.00 -
    // 25.00, and py163 rises by its py417, 100.00 + 55.00.
    EXPECT_EQ("475.00", textOf(anne[0].at("py142")));
    EXPECT_EQ("155.00", textOf(anne[0].at("py163")));

    // Method "A", weekly: accrual on salary + advance + commission (no flat
    // rates), 5 x 4 / 2 / 52 days; the payment row with the register.
    // Method "B": the flat commission rate keeps the commission out.
    const auto vacation = rows("py009");
    // The first employee gets two rows, one for the accrual and one for the vacation paid, and the
    // second employee gets one. The accrual is 4% of 1000.00 + 200.00 + 100.00, or 52.00, and its
    // days 5 x 4 / 2 / 52 = 0.19 round to 0.2.
    ASSERT_EQ(3u, vacation.size());
    EXPECT_EQ("*", textOf(vacation[0].at("py907")));
    EXPECT_EQ("0.2", textOf(vacation[0].at("py913")));
    EXPECT_EQ("52.00", textOf(vacation[0].at("py914")));
    EXPECT_EQ("", textOf(vacation[0].at("py906")));
    EXPECT_EQ("20240531", textOf(vacation[0].at("py902")));
    EXPECT_EQ("40.00", textOf(vacation[1].at("py905")));
    EXPECT_EQ("1.0", textOf(vacation[1].at("py903")));
    EXPECT_EQ("100004", textOf(vacation[1].at("py906")));
    // 4% of 1000.00 + 100.00 is 44.00. Had the 500.00 commission counted, this would read 64.00.
    EXPECT_EQ("44.00", textOf(vacation[2].at("py904")));
    EXPECT_EQ("20240614", textOf(vacation[2].at("py902")));

    const auto medical = rows("py00b");
    ASSERT_EQ(1u, medical.size());
    EXPECT_EQ("12.00", textOf(medical[0].at("pyb04")));
    EXPECT_EQ("*", textOf(medical[0].at("pyb07")));
    const auto advances = rows("py00c");
    // Both rows come from the first employee's line: the new advance is stored as a positive
    // amount and the repayment as a negative one, so the ledger can be summed as it stands.
    ASSERT_EQ(2u, advances.size());
    EXPECT_EQ("200.00", textOf(advances[0].at("pyc03")));
    EXPECT_EQ("-50.00", textOf(advances[1].at("pyc03")));
    EXPECT_EQ("100004", textOf(advances[1].at("pyc04")));

    // The journal carries the chosen file's dates on both batches.
    for (const auto& row : rows("gl003"))
        EXPECT_EQ(textOf(row.at("gl308")) == r.registerBatch ? "20240531" : "20240605",
                  textOf(row.at("gl304")));
}

TEST_F(RegisterUpdateTest, VacationAndMedicalPlanRowsByMethodPayCodeAndOptions) {
    struct Case {
        const char* name;
        const char* payCode;
        const char* method;
        const char* salary;
        const char* vacationPay;
        const char* medical;
        const char* options;
        std::vector<std::string> vacation;  // py907/py913/py914/py904/py905 of each row
        std::vector<std::string> medicalRows;  // pyb04 of each row
    };
    // Options are a string of flags in which option n stands at index n - 1, so 70 and 71 are at
    // 69 and 70. Both strings must outlive the cases, which keep bare pointers from c_str().
    const std::string off(139, '0');
    std::string on70and71 = off;
    on70and71[69] = on70and71[70] = '1';
    // The first case accrues 4% of 1000.00 = 40.00 with no days. The last two have a blank
    // vacation method and expect no vacation row, which differs from method "B" with no earnings,
    // where a row of zeros is written. In the last one 35.00 is the line's own 5.00 plus 30.00
    // added through the options.
    const std::vector<Case> cases = {
        {"hourly method A accrues dollars at no days", "H", "A", "1000.00", "0.00", "0.00", "",
         {"*/0.0/40.00/0.00/0.00"}, {}},
        {"another pay code accrues nothing, pays what was paid", "O", "A", "1000.00", "30.00",
         "0.00", "", {"/0.0/0.00/0.00/30.00"}, {}},
        {"method B with no earnings still writes its row", "W", "B", "0.00", "0.00", "0.00", "",
         {"/0.0/0.00/0.00/0.00"}, {}},
        {"no medical plan row without the line's amount, options 70 and 71 on", "W", "", "1000.00",
         "0.00", "0.00", on70and71.c_str(), {}, {}},
        {"options 70 and 71 add the company's contribution", "W", "", "1000.00", "0.00", "5.00",
         on70and71.c_str(), {}, {"35.00"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case posts a register and file of its own, starting at 200000 and 710000, because
        // the company is not rebuilt between cases and the earlier lines are already posted.
        const std::string reg = std::to_string(200000 + n), number = std::to_string(710000 + n);
        ++n;
        {
            db::Cursor& rates = session_->use("de002", "rates");
            // The table may still be empty, and replace() needs a record to write to, so one is
            // appended first. Later cases find that record and overwrite it.
            rates.goTop();
            if (rates.eof()) rates.appendBlank();
            rates.replace("de2c0", Value::numeric(money("3.00")));
            session_->close("rates");
        }
        // Rows of the earlier cases are marked deleted, since the comparisons below take whatever
        // rows() returns from the two tables as the work of the current case.
        for (const char* table : {"py009", "py00b"}) {
            db::Cursor& t = session_->use(table, "clear");
            for (t.goTop(); !t.eof(); t.skip()) t.markDeleted();
            session_->close("clear");
        }
        // The net is salary plus vacation pay, for example 1000.00 + 30.00 in the second case. The
        // medical amount stays out of it, as in the test of histories and ledgers.
        const Decimal net = money(c.salary) + money(c.vacationPay);
        addRegisterFile(number, reg, payEnding(), deposit(),
                        {{kFirst,
                          {{"py443", Value::character(c.payCode)},
                           {"py435", Value::character(c.method)},
                           {"py434", amount("4.00")},
                           {"py405", amount(c.salary)},
                           {"py432", amount(c.vacationPay)},
                           {"py442", amount(c.medical)},
                           {"py408", Value::numeric(net)}}}});
        RegisterUpdateRun r = run(reg);
        r.companyOptions = c.options;
        const RegisterUpdateResult posted = post(r);
        ASSERT_TRUE(posted.posted) << (posted.messages.empty() ? "" : posted.messages[0].text);
        std::vector<std::string> vacation;
        for (const auto& v : rows("py009"))
            vacation.push_back(textOf(v.at("py907")) + "/" + textOf(v.at("py913")) + "/" +
                               textOf(v.at("py914")) + "/" + textOf(v.at("py904")) + "/" +
                               textOf(v.at("py905")));
        EXPECT_EQ(c.vacation, vacation);
        std::vector<std::string> medical;
        for (const auto& m : rows("py00b")) medical.push_back(textOf(m.at("pyb04")));
        EXPECT_EQ(c.medicalRows, medical);
    }
}

TEST_F(RegisterUpdateTest, DeletedAndPostedLinesAreSkippedAndASecondRunFindsNothing) {
    setDepositMode();
    addRegisterFile("700020", "100005", payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("100.00")}, {"py408", amount("100.00")}}},
                     {kSecond,
                      {{"py405", amount("900.00")},
                       {"py408", amount("900.00")},
                       {"py409", Value::character("*")}}},
                     {"000103", {{"py405", amount("700.00")}, {"py408", amount("700.00")}}}});
    {
        // The third line is first added like the others and then marked deleted here, so the
        // posting meets a deleted record in the register and not merely a missing one.
        db::Cursor& l = session_->use("py004", "remove");
        for (l.goTop(); !l.eof(); l.skip())
            if (l.text("py402") == "000103") l.markDeleted();
        session_->close("remove");
    }
    const RegisterUpdateResult r = post(run("100005"));
    ASSERT_TRUE(r.posted) << (r.messages.empty() ? "" : r.messages[0].text);
    EXPECT_EQ(1, r.lines);
    EXPECT_EQ(1u, rows("py005").size());
    // The bank shows the first line alone: neither the 900.00 already marked "*" nor the 700.00 of
    // the deleted line was added.
    EXPECT_EQ(money("-100.00"), accountField(kBank, "gl107").asDecimal());

    // An empty message list with posted false means there was nothing to post, as opposed to a
    // refusal, which gives a reason. written() also covers the counters, so the second run took no
    // batch number either.
    const auto before = written();
    const RegisterUpdateResult again = post(run("100005"));
    EXPECT_FALSE(again.posted);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(before, written());
}

TEST_F(RegisterUpdateTest, ARefusedRunWritesNothingAndUsesNoNumber) {
    struct Case {
        const char* name;
        std::function<void(RegisterUpdateRun&)> make;
        std::string message;  // the start of the first message; empty: the run posts
        bool halvex;
    };
    // The lambdas capture this and stay valid through the TearDown() and SetUp() of the loop,
    // which rebuild the company inside the same test object.
    const std::vector<Case> cases = {
        {"nothing wrong", [](RegisterUpdateRun&) {}, "", false},
        {"an account missing from the chart",
         [this](RegisterUpdateRun&) {
             setEmployee(kSecond, {{"py125", Value::character("59999")}});
         },
         "GENERAL LEDGER has NOT been UPDATED due to MISSING CODES", false},
        {"the federal tax account unset",
         [this](RegisterUpdateRun&) { setPayrollAccount("py604", ""); },
         "General-ledger integration is on, but these accounts of the posting are not named:\n"
         "Federal Tax\n",
         false},
        {"an employee's salary account left blank",
         [this](RegisterUpdateRun&) {
             setEmployee(kSecond, {{"py125", Value::character("")}});
         },
         "GENERAL LEDGER has NOT been UPDATED due to MISSING CODES in PAYROLL MASTER FILE.\n"
         "Please VERIFY the PAYROLL INTEGRATION FILE.\nNot in the chart of accounts: 00000 (an "
         "account left blank on the Accounts page of the Employee Master File: (000102) PAUL "
         "LEE: Salary account)",
         false},
        {"an employee not on file",
         [this](RegisterUpdateRun&) {
             // The unknown employee is in a second file of the same register. The good lines of
             // file 700030 must then stay unposted too, because a register is refused as a whole.
             addRegisterFile("700032", "100006", payEnding(), deposit(),
                             {{"000199", {{"py408", amount("5.00")}}}});
         },
         "EMPLOYEE 000199 OF PAYROLL FILE 700032 IS NOT ON FILE", false},
        {"the retained-earnings account missing for the previous year",
         [this](RegisterUpdateRun& r) {
             // The account is removed and the year changed together, since a previous-year posting
             // moves earnings into kRetained and needs it in the chart. The last case blanks gl502
             // for a current-year run, which posts.
             r.year = ledger::FiscalYear::Previous;
             db::Cursor& c = session_->use("gl001", "drop");
             for (c.goTop(); !c.eof(); c.skip())
                 if (c.text("gl101") == kRetained) c.markDeleted();
             session_->close("drop");
         },
         "GENERAL LEDGER has NOT been UPDATED", false},
        {"a closed period, for the supervisor too",
         [this](RegisterUpdateRun& r) {
             r.userId = "SUPERVISOR";
             db::Cursor& c = session_->use("gl008", "close");
             c.goTop();
             c.replace("gl803", Value::logical(true));
             session_->close("close");
         },
         "   :SYSTEM MESSAGE:\nFISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED", true},
        {"the integration switched off",
         [this](RegisterUpdateRun&) {
             db::Cursor& c = session_->use("de001", "off");
             c.goTop();
             c.replace("de1g9", Value::logical(false));
             session_->close("off");
         },
         // Whole: the message says where the switch is turned on.
         "   :SYSTEM MESSAGE:\nG/L INTEGRATION FLAG = 'OFF' AND REQUIRES TO BE 'ON' TO PROCEED "
         "WITH UPDATE\nSwitch it on with the \"General-ledger integration\" box of the \"Fiscal "
         "Year and G/L\" page of Company Settings (System menu).",
         true},
        // No line of a payroll posting goes to the retained earnings.
        {"the switch on and no retained-earnings account: posted",
         [this](RegisterUpdateRun&) {
             db::Cursor& c = session_->use("gl005", "blank");
             c.goTop();
             c.replace("gl502", Value::character(""));
             session_->close("blank");
         },
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already called SetUp() once, so the company is torn down before it is
        // built again. Without this, a blanked account or closed period of one case would also
        // refuse the next.
        TearDown();
        SetUp();
        addRegisterFile("700030", "100006", payEnding(), deposit(),
                        {{kFirst,
                          {{"py405", amount("1000.00")},
                           {"py415", amount("100.00")},
                           {"py417", amount("50.00")},
                           {"py432", amount("40.00")},
                           {"py443", Value::character("W")},
                           {"py435", Value::character("A")},
                           {"py434", amount("4.00")},
                           {"py408", amount("890.00")}}},
                         {kSecond, {{"py405", amount("10.00")}, {"py408", amount("10.00")}}}});
        // The run is built before make() so that a case can change its year or user, and the
        // snapshot is taken after make() so that the case's own edits do not count as something
        // the posting wrote.
        RegisterUpdateRun r = run("100006");
        c.make(r);
        const auto before = written();
        const RegisterUpdateResult result = post(r);
        if (c.message.empty()) {
            EXPECT_TRUE(result.posted);
            EXPECT_NE(before, written());
            continue;
        }
        EXPECT_FALSE(result.posted);
        ASSERT_FALSE(result.messages.empty());
        // The actual text is cut to the length of the expected one, so a case may give just the
        // start of a message. An actual message that is shorter still fails the comparison.
        EXPECT_EQ(c.message, result.messages[0].text.substr(0, c.message.size()));
        EXPECT_EQ(c.halvex, result.messages[0].halvex);
        EXPECT_EQ(before, written());
    }
}

// A new company names its payroll accounts as the refusals ask: every
// account the run needs and the record leaves blank is named at once, by
// its caption on G/L Integration Accounts (never by its field), and an
// account no line of the run posts to is not asked for.
TEST_F(RegisterUpdateTest, ARefusalNamesEveryBlankAccountTheRunNeedsByItsCaption) {
    for (const char* field : {"py604", "py610", "py614", "py615", "py620"})
        setPayrollAccount(field, "");
    // One employee in class "A" and one without a class make the run need both the Department-A
    // and the default accrued account, so both must be named in the refusal.
    setEmployee(kFirst, {{"py1f7", Value::character("A")}});
    addRegisterFile("700050", "100008", payEnding(), deposit(),
                    {{kFirst,
                      {{"py405", amount("1000.00")},
                       {"py415", amount("100.00")},
                       {"py417", amount("50.00")},
                       {"py408", amount("850.00")}}},
                     {kSecond, {{"py405", amount("10.00")}, {"py408", amount("10.00")}}}});
    const auto before = written();
    const RegisterUpdateResult r = post(run("100008"));
    EXPECT_FALSE(r.posted);
    EXPECT_EQ(before, written());
    // The result carries the field names for the program and the message carries the captions for
    // the user, in the same order.
    EXPECT_EQ((std::vector<std::string>{"py604", "py610", "py614", "py615", "py620"}),
              r.unnamedAccounts);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ(
        "General-ledger integration is on, but these accounts of the posting are not named:\n"
        "Federal Tax\nFederal Pension Plan\nBank Account {Payroll}\n"
        "Default, under Accrued Payroll Account\nDepartment-A, under Accrued Payroll Account\n"
        "Name them in the G/L Integration Accounts on the Payroll page of the main menu, then "
        "post again.\nNothing was posted.",
        r.messages[0].text);
    EXPECT_TRUE(payrollAccountsOffer(r.unnamedAccounts)
                    .text.ends_with("Open the G/L Integration Accounts at the first of them now?"));

    // Named, the run posts.
    for (const auto& [field, code] : std::vector<std::pair<const char*, const char*>>{
             {"py604", kFederal}, {"py610", kPension}, {"py614", kBank}, {"py615", kAccrued},
             {"py620", kClassA}})
        setPayrollAccount(field, code);
    // The same register can be posted now because the refusal marked none of its lines.
    const RegisterUpdateResult again = post(run("100008"));
    EXPECT_TRUE(again.posted) << (again.messages.empty() ? "" : again.messages[0].text);
    EXPECT_TRUE(again.unnamedAccounts.empty());
}

TEST_F(RegisterUpdateTest, OptionOneThirtyNineNamesEachEmployeesCommissionLine) {
    setDepositMode();
    // Commission is sent to kSalary, and the lines below have no salary amount, so picking the
    // journal rows by that account yields commission lines and nothing else.
    setEmployee(kFirst, {{"py1b1", Value::character(kSalary)}});
    setEmployee(kSecond, {{"py1b1", Value::character(kSalary)}});
    addRegisterFile("700040", "100007", payEnding(), deposit(),
                    {{kFirst, {{"py406", amount("100.00")}, {"py408", amount("100.00")}}},
                     {kSecond, {{"py406", amount("300.00")}, {"py408", amount("300.00")}}}});
    RegisterUpdateRun r = run("100007");
    // 138 zeros followed by "1" switch on the option at position 139.
    r.companyOptions = std::string(138, '0') + "1";
    ASSERT_TRUE(post(r).posted);
    std::vector<std::pair<std::string, std::string>> commission;
    for (const auto& row : journal())
        if (std::get<1>(row) == kSalary) commission.emplace_back(std::get<4>(row), std::get<2>(row));
    // Although this is deposit mode, which sums salaries into one line, the option keeps 100.00
    // and 300.00 apart and adds the employee's name to the register text.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"PAYROLL REGISTER #100007 - ANNE B. ROY", "100.00"},
                  {"PAYROLL REGISTER #100007 - PAUL LEE", "300.00"}}),
              commission);
}

}  // namespace
}  // namespace torq::payroll::testing
