// The payroll cheque run: the forms of the typed numbers, the print checks,
// the lines a run takes and their numbers, the files the picker offers, and
// the update checked table by table on a file posted in cheque mode.
#include <gtest/gtest.h>

#include "payroll/payroll_files.h"
#include "platform/db/cursor.h"
#include "support/cheque_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

TEST(PayrollChequeNumbers, TheStartingNumberIsAChequeNumberOrADepositReference) {
    const struct {
        const char* typed;
        StartNumberForm form;
    } cases[] = {
        {"1001", StartNumberForm::Cheque},       {" 1001 ", StartNumberForm::Cheque},
        {"0", StartNumberForm::Cheque},          {"00123", StartNumberForm::Refused},
        {"12A", StartNumberForm::Refused},       {"DEFT1234", StartNumberForm::Reference},
        {"DEFT123", StartNumberForm::Refused},   {"DEFT12345", StartNumberForm::Refused},
        {"PAY12", StartNumberForm::Reference},   {"PAY12A", StartNumberForm::Reference},
        {"PAY12A99", StartNumberForm::Reference}, {"PAY1A", StartNumberForm::Refused},
        {"pay12a", StartNumberForm::Refused},    {"PAY12a", StartNumberForm::Refused},
        {"123456789", StartNumberForm::Refused}, {"", StartNumberForm::Empty},
    };
    for (const auto& c : cases) EXPECT_EQ(c.form, startNumberForm(c.typed)) << c.typed;
}

// Each refusal says why (nullptr: the entry is taken).
TEST(PayrollChequeNumbers, TheFieldsRefuseWhatALineCouldNotStoreAndARangeOutOfOrderSayingWhy) {
    const char* const notEither =
        " is neither a cheque number nor a deposit reference: type the first cheque number "
        "(digits, no leading zeros), or DEFT and four digits, or PAY, two digits and a capital "
        "letter.";
    const std::string tooLarge = "\"12345678\" is too large: a cheque number has at most 7 digits.";
    const struct {
        const char* start;
        const char* end;
        std::optional<std::string> startWhy, endWhy;
    } cases[] = {
        {"1001", "", {}, {}},
        {"1001", "1003", {}, {}},
        {"1004", "1003", "The first cheque number 1004 is above the last, 1003.",
         "The last cheque number 1003 is below the first, 1004."},
        {"9999999", "", {}, {}},
        {"12345678", "", tooLarge, {}},
        {"123456789", "", "\"123456789\" is too large: a cheque number has at most 7 digits.", {}},
        {"1001", "12345678", {}, tooLarge},
        {"DEFT1234", "5", {}, std::string(kReferenceOnly)},
        {"PAY12A", "", {}, {}},
        {"00123", "", "\"00123\" is not a cheque number: a cheque number has no leading zeros.", {}},
        {"PAY1A", "", "\"PAY1A\"" + std::string(notEither), {}},
        {"1001", "10A", {}, "\"10A\" is not a cheque number: the last cheque number is digits only."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        EXPECT_EQ(c.startWhy, startNumberRefusal(c.start, c.end));
        EXPECT_EQ(c.endWhy, endNumberRefusal(c.start, c.end));
        EXPECT_EQ(!c.startWhy, startNumberAccepted(c.start, c.end));
        EXPECT_EQ(!c.endWhy, endNumberAccepted(c.start, c.end));
    }
}

TEST(PayrollChequeNumbers, ThePrintChecksStopTheRunWithTheirMessagesInOrder) {
    const struct {
        const char* start;
        const char* end;
        const char* message;  // nullptr: the run goes on
    } cases[] = {
        {"", "", kChequeNumberMissing},          {"", "1003", kChequeNumberMissing},
        {"0", "", kChequeNumberNotValid},        {"1001", "0", kChequeNumberNotValid},
        {"12345678", "", kChequeNumberNotValid}, {"1001", "12345678", kChequeNumberNotValid},
        {"DEFT1234", "5", kReferenceOnly},       {"1005", "1001", kChequeRangeNotValid},
        {"1001", "1003", nullptr},               {"1001", "", nullptr},
        {"DEFT1234", "", nullptr},               {"PAY12", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        ChequeRunRequest r;
        r.start = c.start;
        r.end = c.end;
        const auto refusal = chequeRunRefusal(r);
        if (c.message) {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(c.message, *refusal);
        } else {
            EXPECT_FALSE(refusal.has_value()) << *refusal;
        }
    }
}

class PayrollChequeTest : public ChequeRunTest {};

TEST_F(PayrollChequeTest, ARunNumbersTheLinesInEmployeeOrderUpToItsEnd) {
    postFiveLines();
    const struct {
        const char* start;
        const char* end;
        std::vector<std::string> numbers;
    } cases[] = {
        {"1001", "", {"1001", "1002", "1003", "1004", "1005"}},
        {"1001", "1003", {"1001", "1002", "1003"}},
        {"DEFT1234", "", {"DEFT1234", "DEFT1234", "DEFT1234", "DEFT1234", "DEFT1234"}},
        {"PAY12A", "", {"PAY12A", "PAY12A", "PAY12A", "PAY12A", "PAY12A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const ChequeRunPlan p = plan(request(c.start, c.end));
        ASSERT_TRUE(p.fileFound);
        std::vector<std::string> numbers, employees;
        for (const PlannedCheque& l : p.lines) {
            numbers.push_back(l.number);
            employees.push_back(l.employee);
        }
        EXPECT_EQ(c.numbers, numbers);
        const std::vector<std::string> order = {kFirst, kSecond, kThird, kFourth, kFifth};
        EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + long(numbers.size())),
                  employees);
    }
    EXPECT_EQ("1001 to 1003", plannedNumbersText(plan(request("1001", "1003"))));
    EXPECT_EQ("DEFT1234", plannedNumbersText(plan(request("DEFT1234"))));
}

TEST_F(PayrollChequeTest, TheExclusionPassesOverBankDepositsWithoutUsingANumber) {
    postFiveLines();
    setEmployee(kSecond, {{"py118", Value::character("004-12345-678")}});
    ChequeRunRequest r = request("1001", "1003");
    std::vector<std::string> taken;
    for (const PlannedCheque& l : plan(r).lines) taken.push_back(l.employee + "=" + l.number);
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=1002", "000103=1003"}), taken);
    r.excludeDeposits = true;
    taken.clear();
    for (const PlannedCheque& l : plan(r).lines) taken.push_back(l.employee + "=" + l.number);
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000103=1002", "000104=1003"}), taken);
}

TEST_F(PayrollChequeTest, APickerOffersFilesWithChequesDueAndAReprintTheFilesCarryingItsNumber) {
    postFiveLines();
    postFile("700101", "200101", {{kFirst, {{"py405", amount("50.00")}, {"py408", amount("50.00")}}}});
    addRegisterFile("700102", "200102", payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("60.00")}, {"py408", amount("60.00")}}}}, true);
    post_payroll_register(*session_, RegisterTest::run("200102"));
    const auto offered = [&](bool manager, bool reprint, const std::string& number) {
        PayrollFileList list{kCompany, manager, FileSelection::ChequesDue, reprint, number};
        std::vector<std::string> out;
        for (const PayrollFileRow& f : payrollFiles(*session_, list)) out.push_back(f.number);
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"700102", "700101", "700100"}), offered(true, false, ""));
    // A private file is only the payroll manager's.
    EXPECT_EQ((std::vector<std::string>{"700101", "700100"}), offered(false, false, ""));
    ASSERT_TRUE(run("5001").updated);  // numbers kChequeFile whole
    ASSERT_TRUE(update(plan(request("6001", "", "700101"))).updated);
    EXPECT_EQ((std::vector<std::string>{"700102"}), offered(true, false, ""));
    EXPECT_EQ((std::vector<std::string>{"700100"}), offered(true, true, "5003"));
    // The reprint of 5003 takes the one line carrying it, numbered 5003.
    ChequeRunRequest reprint = request("5003");
    reprint.reprint = true;
    const ChequeRunPlan again = plan(reprint);
    ASSERT_EQ(1u, again.lines.size());
    EXPECT_EQ(kThird, again.lines[0].employee);
    EXPECT_EQ("5003", again.lines[0].number);
}

// Scenario: 1001 to 1003 over the first three of five lines, then 2001 on.
TEST_F(PayrollChequeTest, AChequeRunEntersEachNumberInEveryTableAndALaterRunTheRest) {
    postFiveLines();
    EXPECT_EQ(5, placeholders("gl003"));
    const ChequeUpdateResult first = run("1001", "1003");
    ASSERT_TRUE(first.updated) << first.message;
    EXPECT_EQ(3, first.lines);
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=1002", "000103=1003", "000104=",
                                        "000105="}),
              lineNumbers());
    std::vector<std::string> history;
    for (const auto& h : rows("py005"))
        history.push_back(textOf(h.at("py502")) + "=" + textOf(h.at("py503")));
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=1002", "000103=1003", "000104=",
                                        "000105="}),
              history);
    for (const char* n : {"1001", "1002", "1003"}) EXPECT_EQ(1, numbered("gl003", n)) << n;
    EXPECT_EQ(2, placeholders("gl003"));

    const auto bank = rows("gl006");
    ASSERT_EQ(3u, bank.size());
    const std::string batch = textOf(rowsWhere("gl003", "gl312", "1001").at(0).at("gl308"));
    EXPECT_EQ("OUTSTANDING CHECK", textOf(bank[0].at("gl601")));
    EXPECT_EQ("1001", textOf(bank[0].at("gl606")));
    EXPECT_EQ("20240605", textOf(bank[0].at("gl602")));
    EXPECT_EQ(batch, textOf(bank[0].at("gl603")));
    EXPECT_EQ(money("101.00"), bank[0].at("gl605").asDecimal());
    EXPECT_EQ(kBank, textOf(bank[0].at("gl607")));
    EXPECT_EQ("", textOf(bank[0].at("gl608")));
    EXPECT_EQ("ANNE B. ROY", textOf(bank[0].at("gl604")));

    const auto cheques = rows("pa008");
    ASSERT_EQ(3u, cheques.size());
    EXPECT_EQ("", textOf(cheques[2].at("pa801")));
    EXPECT_EQ("1003", textOf(cheques[2].at("pa802")));
    EXPECT_EQ("CARL DION", textOf(cheques[2].at("pa804")));
    EXPECT_EQ(money("103.00"), cheques[2].at("pa808").asDecimal());
    EXPECT_EQ("CA", textOf(cheques[2].at("pa809")));
    EXPECT_EQ("Y", textOf(cheques[2].at("pa810")));
    EXPECT_EQ(kBank, textOf(cheques[2].at("pa813")));
    EXPECT_EQ("", textOf(cheques[2].at("pa814")));

    // The file is still offered; the next run numbers the two lines left.
    PayrollFileList list{kCompany, true, FileSelection::ChequesDue};
    ASSERT_EQ(1u, payrollFiles(*session_, list).size());
    const ChequeUpdateResult second = run("2001");
    ASSERT_TRUE(second.updated);
    EXPECT_EQ(2, second.lines);
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=1002", "000103=1003",
                                        "000104=2001", "000105=2002"}),
              lineNumbers());
    EXPECT_EQ(5u, rows("gl006").size());
    EXPECT_EQ(5u, rows("pa008").size());
    EXPECT_EQ(0, placeholders("gl003"));
    EXPECT_TRUE(payrollFiles(*session_, list).empty());
}

TEST_F(PayrollChequeTest, WithTheExclusionTheOtherLinesTakeTheNumbersInTurn) {
    postFiveLines();
    setEmployee(kSecond, {{"py118", Value::character("004-12345-678")}});
    ChequeRunRequest r = request("1001", "1003");
    r.excludeDeposits = true;
    ASSERT_TRUE(update(plan(r)).updated);
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=", "000103=1002", "000104=1003",
                                        "000105="}),
              lineNumbers());
    EXPECT_EQ(3u, rows("gl006").size());
}

TEST_F(PayrollChequeTest, ADepositReferenceIsStoredWholeOnEveryRowAndTheOneBankItemCarriesTheTotal) {
    postFiveLines();
    // Lines of another run of the register do not count in its total.
    ASSERT_TRUE(run("1001", "1002").updated);
    const ChequeUpdateResult r = run("DEFT1234");
    ASSERT_TRUE(r.updated);
    EXPECT_EQ(3, r.lines);
    EXPECT_EQ(1, r.bankItems);
    // Whole, so that the deposits DEFT1234 and DEFT1235 are told apart.
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=1002", "000103=DEFT1234",
                                        "000104=DEFT1234", "000105=DEFT1234"}),
              lineNumbers());
    EXPECT_EQ(3, numbered("gl003", "DEFT1234"));
    EXPECT_EQ(3u, rowsWhere("py005", "py503", "DEFT1234").size());
    EXPECT_EQ(3u, rowsWhere("pa008", "pa802", "DEFT1234").size());
    const auto summary = rowsWhere("gl006", "gl606", "DEFT1234");
    ASSERT_EQ(1u, summary.size());
    EXPECT_EQ("PAYROLL REGISTER #200100", textOf(summary[0].at("gl604")));
    EXPECT_EQ(money("312.00"), summary[0].at("gl605").asDecimal());  // 103 + 104 + 105
    EXPECT_EQ(textOf(rowsWhere("gl003", "gl312", "DEFT1234").back().at("gl308")),
              textOf(summary[0].at("gl603")));
    EXPECT_EQ(3u, rows("gl006").size());  // two cheques and the summary
}

TEST_F(PayrollChequeTest, AReferenceOfSevenIsStoredWholeAndARunTakingNoLineAddsNothing) {
    postFiveLines();
    ASSERT_TRUE(run("PAY12A").updated);
    EXPECT_EQ(5u, rowsWhere("pa008", "pa802", "PAY12A").size());
    EXPECT_EQ(1u, rowsWhere("gl006", "gl606", "PAY12A").size());
    const ChequeUpdateResult empty = run("DEFT9999");
    EXPECT_TRUE(empty.updated);
    EXPECT_EQ(0, empty.lines);
    EXPECT_EQ(1u, rows("gl006").size());
}

TEST_F(PayrollChequeTest, TheNetPayAndTheAdvanceLinesOfALineBothTakeItsNumber) {
    postFile(kChequeFile, kChequeRegister,
             {{kFirst,
               {{"py405", amount("862.34")},
                {"py445", amount("50.00")},
                {"py408", amount("812.34")}}}});
    ASSERT_EQ(2, placeholders("gl003"));
    ASSERT_TRUE(run("1001").updated);
    EXPECT_EQ(2, numbered("gl003", "1001"));
    EXPECT_EQ(0, placeholders("gl003"));
}

TEST_F(PayrollChequeTest, AnotherFilesPayrollLinesAndOtherYearsAreLeftOrNumberedByTheirTests) {
    // The employee's line of another file: other dates and another amount.
    postFile("700109", "200109",
             {{kFirst, {{"py405", amount("77.00")}, {"py408", amount("77.00")}}}},
             Date::fromYmd(2024, 5, 15), Date::fromYmd(2024, 5, 20));
    postFiveLines();
    // A future-year line of the file waits too; the future table has no tag.
    append("gl007", {{"gl700", Value::character(kCompany)},
                     {"gl701", Value::character(kBank)},
                     {"gl704", Value::date(deposit())},
                     {"gl705", Value::character("CHK")},
                     {"gl707", amount("-101.00")},
                     {"gl708", Value::character("FUT001")},
                     {"gl711", Value::character(kFirst)},
                     {"gl712", Value::character(".Payroll")}});
    ASSERT_TRUE(run("1001", "1001").updated);
    EXPECT_EQ(1, numbered("gl003", "1001"));
    EXPECT_EQ(1, numbered("gl007", "1001"));
    // The other file's line keeps its placeholder: 4 of this file and it.
    EXPECT_EQ(5, placeholders("gl003"));
    // The bank item's batch is the last ledger line's numbered: the future one.
    EXPECT_EQ("FUT001", textOf(rowsWhere("gl006", "gl606", "1001").at(0).at("gl603")));
}

TEST_F(PayrollChequeTest, TwoFilesOfOneRegisterWithOneNetPayNumberTheirHistoryInTurn) {
    const std::vector<TestLine> one = {
        {kFirst, {{"py405", amount("250.00")}, {"py408", amount("250.00")}}}};
    addRegisterFile("700110", "200110", payEnding(), deposit(), one);
    addRegisterFile("700111", "200110", payEnding(), deposit(), one);
    ASSERT_TRUE(post_payroll_register(*session_, RegisterTest::run("200110")).posted);
    ASSERT_TRUE(update(plan(request("1001", "", "700110"))).updated);
    ASSERT_TRUE(update(plan(request("2001", "", "700111"))).updated);
    std::vector<std::string> numbers;
    for (const auto& h : rowsWhere("py005", "py502", kFirst)) numbers.push_back(textOf(h.at("py503")));
    EXPECT_EQ((std::vector<std::string>{"1001", "2001"}), numbers);
}

TEST_F(PayrollChequeTest, ARegisterPostedAfterABankFileNumbersNoLedgerLineAndBatchesPay) {
    setDepositMode();
    postFiveLines();
    const long long before = static_cast<long long>(rows("gl003").size());
    ASSERT_TRUE(run("1001").updated);
    EXPECT_EQ(0, numbered("gl003", "1001"));
    EXPECT_EQ(before, static_cast<long long>(rows("gl003").size()));
    for (const auto& item : rows("gl006")) EXPECT_EQ("PAY", textOf(item.at("gl603")));
}

TEST_F(PayrollChequeTest, ASecondUpdateOfLinesAnotherRunNumberedRefusesNamingThemAndWritesNothing) {
    postFiveLines();
    // Two users print the file at once; the first one's update lands.
    const ChequeRunPlan mine = plan(request("1001", "1003"));
    const ChequeRunPlan theirs = plan(request("3001", "3002"));
    ASSERT_TRUE(update(mine).updated);
    const ChequeUpdateResult refused = update(theirs);
    EXPECT_FALSE(refused.updated);
    EXPECT_EQ((std::vector<std::string>{kFirst, kSecond}), refused.alreadyNumbered);
    EXPECT_EQ(alreadyNumberedMessage({kFirst, kSecond}), refused.message);
    EXPECT_EQ(3u, rows("gl006").size());
    EXPECT_EQ(3u, rows("pa008").size());
    EXPECT_EQ(0, numbered("gl003", "3001"));
    // Each line keeps the number its cheque was printed with.
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=1002", "000103=1003", "000104=",
                                        "000105="}),
              lineNumbers());
}

TEST_F(PayrollChequeTest, AFileGoneSinceThePrintWritesNothing) {
    postFiveLines();
    ChequeRunPlan p = plan(request("1001"));
    p.request.payrollNumber = "799999";
    const ChequeUpdateResult r = update(p);
    EXPECT_FALSE(r.updated);
    EXPECT_TRUE(r.message.empty());
    EXPECT_TRUE(rows("gl006").empty());
    EXPECT_TRUE(rows("pa008").empty());
}

}  // namespace
}  // namespace torq::payroll
