// The general ledger report: the accounts taken, the lines listed, the
// descriptions shown, the starting and running balances, the balance-only
// rows, the future year, the offsetting accounts, the sorts, the range texts
// and the cursors, on the reports' test company.
#include "glreports/gl_report.h"

#include <gtest/gtest.h>

#include "glreports/posting_override.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

Date day(int year, int month, int d) {
    return Date::fromYmd(year, month, d);
}

class GlReportTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        sampleLines();
    }
    GlReportRequest request(int from, int to, const std::string& account = {}) const {
        GlReportRequest r;
        r.from = from;
        r.to = to;
        r.account = account;
        r.company = kCompany;
        r.dealerName = "LAKESIDE MOTORS";
        return r;
    }
    GlReport run(const GlReportRequest& r) {
        return computeGlReport(*session_, calendar, r);
    }
    // Each row as "code period description amount (starting -> running)".
    static std::vector<std::string> rows(const GlReport& report) {
        std::vector<std::string> out;
        for (const GlReportRow& r : report.rows)
            out.push_back(std::string(utf8::trimRight(r.code)) + " " + std::to_string(r.period) +
                          " " + std::string(utf8::trimRight(r.description)) + " " +
                          r.amount.toString(2) + " (" + r.startingBalance.toString(2) + " -> " +
                          r.runningBalance.toString(2) + ")" + (r.firstOfFutureYear ? " *" : ""));
        return out;
    }
    shell::FiscalCalendar calendar{12, 2024};
};

TEST_F(GlReportTest, PeriodsTwoToThreeOfAccount1000ListItsLinesFromItsStartingBalances) {
    GlReportRequest r = request(2, 3, "1000");
    GlReport report = run(r);
    EXPECT_EQ("Current Year From Period 2 [01FEB'24]  To Period3 [31MAR'24] ", report.rangeText);
    EXPECT_EQ((std::vector<std::string>{"1000 2 DEPOSIT 150.00 (1200.00 -> 1350.00)",
                                        "1000 3 RO 123 220.00 (1350.00 -> 1570.00)"}),
              rows(report));
    EXPECT_EQ("   103", report.rows[1].batch);
    EXPECT_EQ("CLERK", utf8::trimmed(report.rows[1].user));
    EXPECT_EQ("", report.rows[1].offsetting);

    // Extended Print names the batch's other accounts of the same text.
    r.extended = true;
    report = run(r);
    ASSERT_EQ(2u, report.rows.size());
    EXPECT_EQ("2000, 4000, 5000", report.rows[1].offsetting);
    EXPECT_EQ("GL300XEX", glReportLayout(r));

    // Period 1 alone: the control number is stripped from the description;
    // the one-period text names the account.
    report = run(request(1, 1, "1000"));
    EXPECT_EQ((std::vector<std::string>{"1000 1 CASH SALE 200.00 (1000.00 -> 1200.00)"}),
              rows(report));
    EXPECT_EQ("C100", utf8::trimmed(report.rows[0].control));
    EXPECT_EQ("Current Year For Period 01 [AsOf 31JAN'24]  G/L Code: 1000    ", report.rangeText);

    // Every account of periods 1 to 3; ABCD's lines of 1000 never appear,
    // and an account without lines shows its balance alone.
    report = run(request(1, 3));
    EXPECT_EQ((std::vector<std::string>{
                  "1000 1 CASH SALE 200.00 (1000.00 -> 1200.00)",
                  "1000 2 DEPOSIT 150.00 (1200.00 -> 1350.00)",
                  "1000 3 RO 123 220.00 (1350.00 -> 1570.00)",
                  "2000 3 RO 123 -100.00 (-600.00 -> -700.00)",
                  "3000 3  0.00 (-600.00 -> -600.00)",
                  "4000 3 RO 123 -200.00 (-150.00 -> -350.00)",
                  "5000 3 RO 123 80.00 (0.00 -> 80.00)"}),
              rows(report));
    EXPECT_TRUE(report.rows[4].date.isEmpty());
}

TEST_F(GlReportTest, TheRowsFollowTheEdgeCasesOfTheListing) {
    // 2500: lines only outside the range, 250.00 at the start of period 4.
    addAccountAt("LOC1", kCompany, "2500", "CURRENT ASSETS", "PREPAID");
    setAmounts(kCompany, "2500", FiscalYear::Current, "100.00", {"150.00"});
    addJournalLine(FiscalYear::Current, kCompany, "2500", 1, "150.00", day(2024, 1, 3));
    // 2600: nothing and a zero balance.
    addAccountAt("LOC1", kCompany, "2600", "CURRENT ASSETS", "EMPTY");
    // 2700: lines in periods 2 and 4, and the closing rows of period 12.
    addAccountAt("LOC1", kCompany, "2700", "CURRENT ASSETS", "SPREAD");
    setAmounts(kCompany, "2700", FiscalYear::Current, "10.00",
               {"1.00", "2.00", "3.00", "4.00", "0", "0", "0", "0", "0", "0", "0", "7.00"});
    addJournalLine(FiscalYear::Current, kCompany, "2700", 2, "2.00", day(2024, 2, 2));
    addJournalLine(FiscalYear::Current, kCompany, "2700", 4, "4.00", day(2024, 4, 4));
    addJournalLine(FiscalYear::Current, kCompany, "2700", 12, "5.00", day(2024, 12, 31), "***",
                   "YEAR-END PROCEDURE", "AUTO");
    addJournalLine(FiscalYear::Current, kCompany, "2700", 12, "2.00", day(2024, 12, 31), "***",
                   "YEAR-END ADJUSTMENT", "AUTO");

    const struct {
        int from, to;
        std::string account;
        std::vector<std::string> rows;
    } cases[] = {
        {4, 4, "2500", {"2500 4  0.00 (250.00 -> 250.00)"}},
        {4, 4, "2600", {}},
        {2, 4, "2700", {"2700 2 TEST LINE 2.00 (11.00 -> 13.00)",
                        "2700 4 TEST LINE 4.00 (16.00 -> 17.00)"}},
        {12, 12, "2700", {"2700 12 YEAR-END ADJUSTMENT 2.00 (20.00 -> 22.00)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rows, rows(run(request(c.from, c.to, c.account))))
            << c.account << " " << c.from << "-" << c.to;
}

TEST_F(GlReportTest, AccountsAreTakenByTheChoiceTheListAndTheClassBoxes) {
    GlReportRequest r = request(1, 1);
    const auto taken = [&](const char* code, const char* type = "CURRENT ASSETS") {
        return glReportTakes(r, code, type);
    };
    r.multiple = true;
    r.multipleList = "1000    ,2000    ";
    for (const char* code : {"1000", "1000A", "1000F", "2000", "2000C"})
        EXPECT_TRUE(taken(code)) << code;
    for (const char* code : {"1000G", "10001", "100", "3000"})
        EXPECT_FALSE(taken(code)) << code;
    r.multipleList.clear();
    EXPECT_FALSE(taken("1000"));

    const struct {
        const char* name;
        bool balanceSheet, assets, liabilities, equity, income;
        std::vector<const char*> kept;
    } classes[] = {
        {"all", true, true, true, true, true,
         {"CURRENT ASSETS", "FIXED ASSETS", "CURRENT LIABILITIES", "SHAREHOLDER'S EQUITY",
          "INCOME", "EXPENSE", "OTHER"}},
        {"no balance sheet", false, true, true, true, true, {"INCOME", "EXPENSE"}},
        {"no assets", true, false, true, true, true,
         {"CURRENT LIABILITIES", "SHAREHOLDER'S EQUITY", "INCOME", "EXPENSE", "OTHER"}},
        {"no liabilities", true, true, false, true, true,
         {"CURRENT ASSETS", "FIXED ASSETS", "SHAREHOLDER'S EQUITY", "INCOME", "EXPENSE",
          "OTHER"}},
        {"no equity, no income", true, true, true, false, false,
         {"CURRENT ASSETS", "FIXED ASSETS", "CURRENT LIABILITIES", "OTHER"}},
        {"nothing", false, true, true, true, false, {}},
    };
    const std::vector<const char*> types = {
        "CURRENT ASSETS", "FIXED ASSETS", "CURRENT LIABILITIES", "SHAREHOLDER'S EQUITY",
        "INCOME",         "EXPENSE",      "OTHER"};
    for (const auto& c : classes) {
        GlReportRequest k = request(1, 1);
        k.balanceSheet = c.balanceSheet;
        k.assets = c.assets;
        k.liabilities = c.liabilities;
        k.equity = c.equity;
        k.incomeExpense = c.income;
        std::vector<const char*> kept;
        for (const char* t : types)
            if (glReportTakes(k, "1000", std::string(" ") + t + "  ")) kept.push_back(t);
        EXPECT_EQ(c.kept, kept) << c.name;
    }

    // MULTIPLE with an empty list takes no account; with 1000 listed the
    // report brings 1000's departments.
    addAccountAt("LOC1", kCompany, "1000A", "CURRENT ASSETS", "DEPT A");
    addAccountAt("LOC1", kCompany, "1000G", "CURRENT ASSETS", "DEPT G");
    setAmounts(kCompany, "1000A", FiscalYear::Current, "5.00", {});
    setAmounts(kCompany, "1000G", FiscalYear::Current, "5.00", {});
    GlReportRequest m = request(1, 1);
    m.multiple = true;
    EXPECT_TRUE(run(m).rows.empty());
    m.multipleList = "1000    ";
    std::vector<std::string> codes;
    for (const GlReportRow& row : run(m).rows) codes.emplace_back(utf8::trimRight(row.code));
    EXPECT_EQ((std::vector<std::string>{"1000", "1000A"}), codes);
}

TEST_F(GlReportTest, ManyBatchesFindTheirOffsettingAccountsAsFewDo) {
    // 250 batches of period 4, each 2000 against 3000 and 1000 with a line
    // of another text; ABCD's line of the same batch and text never counts.
    for (int n = 0; n < 250; ++n) {
        const std::string batch = std::to_string(100000 + n).substr(1);
        const std::string text = "PAYMENT " + std::to_string(n);
        addJournalLine(FiscalYear::Current, kCompany, "2000", 4, "-1.00", day(2024, 4, 2), "J/E",
                       text, batch);
        addJournalLine(FiscalYear::Current, kCompany, "3000", 4, "1.00", day(2024, 4, 2), "J/E",
                       text, batch);
        addJournalLine(FiscalYear::Current, kCompany, "1000", 4, "0.00", day(2024, 4, 2), "J/E",
                       "OTHER", batch);
        addJournalLine(FiscalYear::Current, kOtherCompany, "2500", 4, "1.00", day(2024, 4, 2),
                       "J/E", text, batch);
    }
    GlReportRequest r = request(4, 4, "2000");
    r.extended = true;
    const GlReport report = run(r);
    ASSERT_EQ(250u, report.rows.size());
    for (const GlReportRow& row : report.rows) EXPECT_EQ("3000", row.offsetting) << row.batch;
    r.account = "3000";
    r.from = r.to = 4;
    const GlReport back = run(r);
    ASSERT_EQ(250u, back.rows.size());
    EXPECT_EQ("2000", back.rows.front().offsetting);
}

TEST_F(GlReportTest, TheDescriptionLosesItsOwnControlAndChequeNumbers) {
    const struct {
        const char *description, *control, *cheque, *shown;
    } cases[] = {
        {"CASH SALE - C100", "C100", "", "CASH SALE"},
        {"CASH SALE - C100", " C100 ", "", "CASH SALE"},
        {"CHEQUE 77 - 5512", "C1", "5512", "CHEQUE 77"},
        {"C100 - C100", "C100", "", "C100"},
        {"SALE - C1000", "C100", "", "SALE - C1000"},
        {"SALE - C100", "", "", "SALE - C100"},
        {"NO NUMBER", "", "", "NO NUMBER"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, utf8::trimRight(shownDescription(c.description, c.control, c.cheque)))
            << c.description;
    EXPECT_EQ(100u, shownDescription(std::string(120, 'X'), "", "").size());
}

TEST_F(GlReportTest, TheFutureYearStartsAtTheCurrentClosingAndMarksEachAccountsFirstRow) {
    addJournalLine(FiscalYear::Future, kCompany, "1000", 2, "30.00", day(2025, 2, 20), "J/E",
                   "LATE", "   201");
    addJournalLine(FiscalYear::Future, kCompany, "1000", 2, "10.00", day(2025, 2, 5), "J/E",
                   "EARLY", "   202");
    addJournalLine(FiscalYear::Future, kCompany, "4000", 1, "-40.00", day(2025, 1, 9), "J/E",
                   "SALE", "   203");
    addJournalLine(FiscalYear::Future, kOtherCompany, "1000", 1, "-1.00", day(2025, 1, 9));
    GlReportRequest r = request(1, 2);
    r.year = FiscalYear::Future;
    r.byDate = false;  // the future year is sorted by date all the same
    const GlReport report = run(r);
    EXPECT_EQ((std::vector<std::string>{"1000 2 EARLY 10.00 (1570.00 -> 1580.00) *",
                                        "1000 2 LATE 30.00 (1570.00 -> 1610.00)",
                                        "2000 2  0.00 (-700.00 -> -700.00) *",
                                        "3000 2  0.00 (-600.00 -> -600.00) *",
                                        "4000 1 SALE -40.00 (0.00 -> -40.00) *"}),
              rows(report));
    EXPECT_EQ("Future Year From Period 1 [01JAN'25]  To Period2 [28FEB'25] ", report.rangeText);
}

TEST_F(GlReportTest, TheYearChoiceReadsItsOwnJournalAndFields) {
    setAmounts(kCompany, "1000", FiscalYear::SecondBack, "50.00", {"5.00", "6.00"});
    addJournalLine(FiscalYear::SecondBack, kCompany, "1000", 2, "6.00", day(2022, 2, 2), "J/E",
                   "OLD", "   301");
    GlReportRequest r = request(2, 2, "1000");
    r.year = FiscalYear::SecondBack;
    const GlReport report = run(r);
    EXPECT_EQ((std::vector<std::string>{"1000 2 OLD 6.00 (55.00 -> 61.00)"}), rows(report));
    EXPECT_EQ("Previous Year For Period 02 [AsOf 28FEB'22]  G/L Code: 1000    ", report.rangeText);
    r.multiple = true;
    EXPECT_EQ("Previous Year For Period 02 [AsOf 28FEB'22]  G/L Code: Multiple...",
              glReportRangeText(calendar, r));
}

TEST_F(GlReportTest, TheSortsOrderEachAccountsRows) {
    addJournalLine(FiscalYear::Current, kCompany, "2000", 3, "-5.00", day(2024, 3, 1), "J/E",
                   "FIRST", "   401");
    GlReportRequest r = request(3, 3, "2000");
    const auto order = [&](bool byDate, bool byAmount) {
        r.byDate = byDate;
        r.byAmount = byAmount;
        std::vector<std::string> out;
        for (const GlReportRow& row : run(r).rows)
            out.push_back(std::string(utf8::trimRight(row.description)) + " " +
                          row.runningBalance.toString(2));
        return out;
    };
    // Line 1 (RO 123, 5 MAR) then line 0 (FIRST, 1 MAR): as built by line.
    EXPECT_EQ((std::vector<std::string>{"FIRST -605.00", "RO 123 -705.00"}), order(false, false));
    EXPECT_EQ((std::vector<std::string>{"FIRST -605.00", "RO 123 -705.00"}), order(true, false));
    EXPECT_EQ((std::vector<std::string>{"RO 123 -700.00", "FIRST -705.00"}), order(false, true));
}

TEST_F(GlReportTest, TheOverrideMovesTheDealsBatchIntoItsPeriod) {
    // The deal of batch "   103", posted in March, overridden to period 5.
    addDeal(kCompany, "C1", day(2024, 3, 5), "   103", Date(), 5);
    GlReportRequest r = request(3, 3, "1000");
    PostingOverride three = prepareOverride(*session_, calendar, FiscalYear::Current, 3, kCompany);
    r.postingOverride = &three;
    // Period 3 loses the batch: 1000 shows its balance alone.
    EXPECT_EQ((std::vector<std::string>{"1000 3  0.00 (1350.00 -> 1350.00)"}), rows(run(r)));
    GlReportRequest five = request(5, 5, "1000");
    PostingOverride moved = prepareOverride(*session_, calendar, FiscalYear::Current, 5, kCompany);
    five.postingOverride = &moved;
    // Period 5 lists the batch with its posting date and starts from the
    // balance without it: 1570.00 - 220.00.
    const GlReport report = run(five);
    EXPECT_EQ((std::vector<std::string>{"1000 5 RO 123 220.00 (1350.00 -> 1570.00)"}),
              rows(report));
    EXPECT_EQ(day(2024, 3, 5), report.rows[0].date);
}

TEST_F(GlReportTest, TheCursorsHoldTheHeaderTheRowsAndTheExportWithItsOpeningRows) {
    GlReportRequest r = request(2, 3);
    r.account = "1000";
    const GlReport report = run(r);
    fillGlReportCursors(*session_, r, report);
    db::Cursor& h = session_->cursor("header1");
    EXPECT_EQ("General Ledger Report", utf8::trimmed(h.text("rpt100")));
    EXPECT_EQ("LAKESIDE MOTORS", utf8::trimmed(h.text("rpt101")));
    EXPECT_EQ("Current Year From Period 2 [01FEB'24]  To Period3 [31MAR'24]",
              utf8::trimmed(h.text("rpt103")));
    db::Cursor& rows = session_->cursor(kGlReportRows);
    EXPECT_EQ(2, rows.recordCount());
    fillGlExportCursor(*session_, report);
    db::Cursor& x = session_->cursor(kGlReportExport);
    std::vector<std::string> lines;
    for (x.goTop(); !x.eof(); x.skip())
        lines.push_back(utf8::trimmed(x.text("trans_desc")) + " " +
                        x.decimal("trans_amt").toString(2) + " " +
                        x.decimal("running_bal").toString(2) + " " +
                        std::to_string(x.integer("gl_period")));
    EXPECT_EQ((std::vector<std::string>{"OPENING BALANCE 0.00 1200.00 2", "DEPOSIT 150.00 1350.00 2",
                                        "RO 123 220.00 1570.00 3"}),
              lines);
    closeGlReportCursors(*session_);
    EXPECT_FALSE(session_->isOpen(kGlReportRows));
    EXPECT_FALSE(session_->isOpen(kGlReportExport));
}

}  // namespace
}  // namespace torq::glreports::testing
