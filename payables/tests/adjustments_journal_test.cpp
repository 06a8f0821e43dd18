// The payment adjustments journal on the journal panel: the print of a
// range and its layout read back from PDF, the count question, the posting
// of the unposted rows into the chosen period and year, the rows saved with
// their own code while the integration was off, the closed-period, lock
// and integration refusals, and two runs that post every row once.
#include <gtest/gtest.h>

#include <filesystem>

#include "ledger/tests/support/adjustments_journal_test.h"
#include "payables/adjustments_journal.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/adjustment_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

class PaymentAdjustmentsJournal
    : public ledger::testing::AdjustmentsJournalTest<AdjustmentTest,
                                                     PaymentAdjustmentsJournalHost> {
  protected:
    void SetUp() override {
        AdjustmentTest::SetUp();
        // Beside the fixture's -12.50 of 15 March: a discount on a whole
        // payment (no control number) of 1 March, one of 31 March, one of
        // April, one of the other company, and an adjustment already posted.
        discount(kVendor, "", "-4.00", day(2024, 3, 1));
        discount(kSecondVendor, kDecorInvoice, "-1.60", day(2024, 3, 31));
        discount(kVendor, kInvoice, "-10.00", day(2024, 4, 2));
        discount(kVendor, kInvoice, "-9.00", day(2024, 3, 6), kOtherCompany);
        appendRow(paymentAdjustments(), {0, kCompany, kVendor, kThreeLines, day(2024, 3, 20),
                                         money("5.00"), "", "POSTED", kPayable, kExpense});
    }
    std::unique_ptr<PaymentAdjustmentsJournalHost> makeHost() override {
        return std::make_unique<PaymentAdjustmentsJournalHost>(company(), ui.listingPreview());
    }
    const char* program() const override { return "progs/pa600"; }

    // Prints and then posts through the panel with the spinner at `period`.
    ledger::GlUpdatePanel& run(Date start = {}, Date end = {}, int period = 3,
                               bool previous = false) {
        return runPanel({start, end, period, previous});
    }
    std::vector<std::string> printedControls(const Shown& print) {
        std::vector<std::string> out;
        for (const auto& r : print.rows) out.push_back(r.at("pa602") + "@" + r.at("pa603"));
        return out;
    }
};

TEST_F(PaymentAdjustmentsJournal, WithoutARangeEveryRowIsPrintedAndTheUnpostedArePostedInOneBatch) {
    run();
    const Shown print = ui.last("PA600");
    ASSERT_EQ(5u, print.rows.size());  // the company's rows, posted or not, in stored order
    EXPECT_EQ("PAYMENT ADJUSTMENTS AND DISCOUNTS", print.header.at("rpt100"));
    EXPECT_EQ("MAPLE MOTORS", print.header.at("rpt101"));
    EXPECT_EQ("", print.header.at("rpt103"));
    EXPECT_EQ("ACME SUPPLY", print.rows[0].at("cname"));
    EXPECT_EQ(kVendor, print.rows[0].at("vin"));
    EXPECT_EQ("-12.50", print.rows[0].at("pa604"));
    EXPECT_EQ("000451 DISCOUNT", print.rows[0].at("pa606"));
    EXPECT_EQ("", print.rows[0].at("pa607"));  // printed before the posting
    // The accounts the posting gives a blank control and offset account.
    EXPECT_EQ("2000", print.header.at("rpt104"));
    EXPECT_EQ("4900", print.header.at("rpt105"));
    ASSERT_EQ(1u, ui.questions.size());
    EXPECT_EQ(
        "(4) ADJUSTMENTs and/or DISCOUNTs EXIST THAT HAVE YET TO BE POSTED.\nDO YOU WISH TO "
        "PERFORM UPDATE TO THE GENERAL LEDGER?",
        ui.questions[0]);
    // Each discount: the discount account with its amount, the control
    // account with minus it, in one batch.
    EXPECT_EQ((std::vector<std::string>{"4900 -12.50", "2000 12.50", "4900 -4.00", "2000 4.00",
                                        "4900 -1.60", "2000 1.60", "4900 -10.00", "2000 10.00"}),
              ledgerLines());
    const auto gl = rows("gl003");
    EXPECT_EQ("ACME SUPPLY - 1000003", textOf(gl[0].at("gl306")));
    EXPECT_EQ("ACME SUPPLY -", textOf(gl[2].at("gl306")));   // a whole payment's discount
    EXPECT_EQ(day(2024, 3, 1), gl[2].at("gl304").asDate());  // each with its own date
    for (const auto& line : gl) {
        EXPECT_EQ("010000", textOf(line.at("gl308")));
        EXPECT_EQ("3", textOf(line.at("gl302")));
        EXPECT_EQ("ADJ", textOf(line.at("gl305")));
    }
    EXPECT_EQ((std::vector<std::string>{"2000/4900", "2000/4900", "2000/4900", "2000/4900", "/",
                                        "2000/6200"}),
              rowAccounts());
    ASSERT_TRUE(panel_->lastPosting());
    EXPECT_TRUE(panel_->lastPosting()->posted);
}

// OK cancelled before the commit writes nothing (no journal line, no row
// marked posted) and says so; the next OK posts every row.
TEST_F(PaymentAdjustmentsJournal, ACancelBeforeTheCommitWritesNothing) {
    expectCancelBeforeTheCommitWritesNothing(
        {{}, {}, 3}, [this] { return rowAccounts(); }, 8);
}

TEST_F(PaymentAdjustmentsJournal, FromTheFirstToTheLastOfMarchTakesBothEndsAndOneDateIsNoRange) {
    run(day(2024, 3, 1), day(2024, 3, 31));
    Shown print = ui.last("PA600");
    EXPECT_EQ((std::vector<std::string>{"1000003@20240315", "@20240301", "2000001@20240331",
                                        "1000002@20240320"}),
              printedControls(print));
    EXPECT_EQ("Between 03/01/2024 AND 03/31/2024", print.header.at("rpt103"));
    ASSERT_EQ(1u, ui.questions.size());
    EXPECT_EQ(0u, ui.questions[0].find("(3) ADJUSTMENTs"));
    EXPECT_EQ("/", rowAccounts()[3]);  // April's waits

    ui = RecordingUi();
    run(day(2024, 4, 1), Date());
    print = ui.last("PA600");
    EXPECT_EQ(5u, print.rows.size());
    EXPECT_EQ("", print.header.at("rpt103"));
}

TEST_F(PaymentAdjustmentsJournal, ASecondPrintFindsNothingToPostAndAsksNothing) {
    run();
    ui = RecordingUi();
    run();
    EXPECT_EQ(5u, ui.last("PA600").rows.size());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(8u, ledgerLines().size());
}

TEST_F(PaymentAdjustmentsJournal, NoRowInTheRangeShowsAndPostsNothing) {
    run(day(2023, 1, 1), day(2023, 1, 31));
    expectNothingDone();
}

TEST_F(PaymentAdjustmentsJournal, AnAdjustmentSavedWithItsOwnCodeWhileOffIsPostedLaterToThatCode) {
    setSwitch(false);
    AdjustmentEntry e = entry("-20.00");
    e.glCode = kExpense;
    ASSERT_TRUE(save(e).saved);
    EXPECT_EQ("/6200", rowAccounts().back());
    setSwitch(true);
    run(day(2024, 3, 20), day(2024, 3, 20));
    EXPECT_EQ(0u, ui.questions[0].find("(1) ADJUSTMENTs"));
    EXPECT_EQ((std::vector<std::string>{"6200 -20.00", "2000 20.00"}), ledgerLines());
    EXPECT_EQ("2000/6200", rowAccounts().back());
}

TEST_F(PaymentAdjustmentsJournal, TheRefusalsPostNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;  // the first line of the one box shown
        bool asked;
    };
    const std::vector<Case> cases = {
        {"integration off", [this] { setSwitch(false); }, " :GENERAL LEDGER: ", false},
        {"closed period", [this] { closePeriod(false, 3); }, "", false},
        {"locked discount account",
         [this] { setAccountField(kDiscount, "gl1d9", Value::numeric(Decimal::fromInt(3))); },
         "[ SYSTEM INTEGRITY ]", false},
        {"a row's own code locked",
         [this] {
             AdjustmentEntry e = entry("-20.00");
             e.glCode = kOtherExpense;
             setSwitch(false);
             save(e);
             setSwitch(true);
             setAccountField(kOtherExpense, "gl1d9", Value::numeric(Decimal::fromInt(5)));
         },
         "[ SYSTEM INTEGRITY ]", false},
        {"a row's own code missing from the chart",
         [this] {
             db::Cursor& pa006 = session_->use("pa006", "setup");
             pa006.goTop();
             pa006.replace("pa608", Value::character("9999"));
             session_->close("setup");
         },
         "Unable to update journal with G/L Code: 9999", true},
        {"No to the question", [this] { ui.answer = false; }, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        c.arrange();
        const std::vector<std::string> before = rowAccounts();
        const auto counterBefore = counter(kCompany, "002");
        run();
        EXPECT_EQ(c.asked, !ui.questions.empty());
        if (!c.message.empty()) {
            ASSERT_FALSE(ui.messages.empty());
            EXPECT_EQ(c.message, ui.messages[0].substr(0, ui.messages[0].find('\n')));
        }
        EXPECT_TRUE(ledgerLines().empty());
        EXPECT_EQ(before, rowAccounts());
        EXPECT_EQ(counterBefore, counter(kCompany, "002"));
    }
}

TEST_F(PaymentAdjustmentsJournal, ClosedPeriodIsRefusedWithItsMessage) {
    closePeriod(false, 3);
    run();
    ASSERT_EQ(1u, ui.messages.size());
    EXPECT_NE(std::string::npos, ui.messages[0].find("FISCAL PERIOD #3"));
    EXPECT_TRUE(ledgerLines().empty());
}

TEST_F(PaymentAdjustmentsJournal, ThePreviousYearPostsToItsTableAndCarriesEarnings) {
    run(Date(), Date(), 3, true);
    EXPECT_TRUE(ledgerLines("gl003").empty());
    EXPECT_EQ(8u, ledgerLines("gl004").size());
    // 4900 is an income account: its -28.10 goes to retained earnings once.
    EXPECT_EQ(money("-28.10"), account(kRetained).at("gl104").asDecimal());
    EXPECT_EQ(money("0.00"), account(kDiscount).at("gl104").asDecimal());
}

TEST_F(PaymentAdjustmentsJournal, RowsAddedAfterThePrintWaitForTheNextRun) {
    runPanel({{}, {}, 3}, [this] { discount(kVendor, kInvoice, "-3.00", day(2024, 3, 21)); });
    EXPECT_EQ(0u, ui.questions[0].find("(4) ADJUSTMENTs"));
    EXPECT_EQ("/", rowAccounts().back());
}

TEST_F(PaymentAdjustmentsJournal, TwoRunsAtOncePostEveryRowOnce) {
    // The second session counts the same rows, then the first posts them
    // before the second answers: the second claims none.
    auto other = newSession();
    PaymentAdjustmentsJournalHost second(company(), {});
    RecordingUi secondUi;
    second.setAsk([&](const ledger::LedgerMessage& m) {
        run();
        return secondUi.ask(m);
    });
    ledger::GlUpdatePanel panel(*other, ledger::journalHost("progs/pa600"), second, secondUi,
                                panelCompany());
    panel.setPeriod(3);
    panel.firstClick();
    panel.setUpdateJournal(true);
    panel.secondClick();
    EXPECT_EQ(8u, ledgerLines().size());
    EXPECT_EQ(10000, counter(kCompany, "002").value_or(0));
}

TEST(Pa600Parameters, AParameterThatIsNoDateIsToday) {
    const Date today = day(2024, 3, 20);
    EXPECT_EQ(day(2024, 3, 1), pa600Date(Value::date(day(2024, 3, 1)), today));
    EXPECT_EQ(Date(), pa600Date(Value::date(Date()), today));
    EXPECT_EQ(today, pa600Date(Value::character("03/01/2024"), today));
    EXPECT_EQ(today, pa600Date(Value::logical(false), today));
}

TEST_F(PaymentAdjustmentsJournal, TheLayoutPrintsItsTitleRangeAndRowsToPdf) {
    std::string said;
    report::setMessageHook([&](report::MessageIcon, const std::string& title,
                               const std::string& m) { said += title + ": " + m + "\n"; });
    const std::string pdf = (root_ / "pa600.pdf").string();
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    const auto bound =
        print_pa600(*session_, company(), day(2024, 3, 1), day(2024, 3, 31),
                    [&](db::Session& s, const std::string& layout, const std::string& alias) {
                        report::OutputRequest request;
                        request.destination = report::Destination::Pdf;
                        request.fileName = pdf;
                        report::SessionData rows(s, alias);
                        EXPECT_EQ(report::OutputResult::Done,
                                  report::runReport(store.load(layout), rows, request));
                    });
    report::setMessageHook(nullptr);
    EXPECT_NE(std::string::npos, said.find("COMPLETED SUCCESSFULLY")) << said;
    ASSERT_TRUE(bound);
    EXPECT_FALSE(session_->isOpen("Receipts"));
    EXPECT_FALSE(session_->isOpen("header1"));
    const std::string text = torq::testing::pdfText(pdf);
    for (const char* phrase :
         {"PAYMENT ADJUSTMENTS AND DISCOUNTS", "MAPLE MOTORS", "Between 03/01/2024 AND 03/31/2024",
          // an unposted row shows the accounts its posting takes
          "03/15/2024 1000003 ACME1 ACME SUPPLY 000451 DISCOUNT 2000 4900", "-12.50",
          "2000001 DECOR DECOR SUPPLY", "1000002 ACME1 ACME SUPPLY POSTED 2000 6200", "-13.10"})
        EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
    EXPECT_FALSE(torq::testing::hasPhrase(text, "04/02/2024"));
}

}  // namespace
}  // namespace torq::payables
