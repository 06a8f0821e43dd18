// The payroll deduction and workplace-insurance remittance forms and the
// workplace-insurance payroll journal over four employees with two payrolls
// a month and another company sharing an employee number: the rows each
// counts, the employer's shares summed unrounded, the as-of dates, the
// classes with their rates and the overflow line, the journal's list and
// totals with the Quebec split.
#include "glreports/payroll_remittance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "framework/run_progress.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "glreports/tests/support/payroll_remittance_fixture.h"
#include "payroll/employees.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

class PayrollRemittanceTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        if (HasFatalFailure()) return;
        addRemittanceCompany(*session_);
    }
    // The values OK works out for periods `from` to `to`, with the as-of
    // dates of those periods unless given.
    TaxReportValues values(int from, int to, std::optional<Date> asOf1 = std::nullopt,
                           std::optional<Date> asOf2 = std::nullopt,
                           FiscalYear year = FiscalYear::Current) {
        const auto cal = shell::FiscalCalendar::ofCompany(*session_);
        EXPECT_TRUE(cal.has_value());
        TaxReportValues v;
        v.year = year;
        v.from = from;
        v.to = to;
        std::tie(v.asOf1, v.asOf2) = taxAsOfDates(*cal, year, from, to);
        if (asOf1) v.asOf1 = *asOf1;
        if (asOf2) v.asOf2 = *asOf2;
        v.company = kCompany;
        v.dealerName = "LAKESIDE MOTORS";
        v.address = "1 LAKE ROAD";
        fillTaxReportValues(*session_, *cal, v);
        return v;
    }
    // Every column of the selected row of `alias` that is not zero or blank,
    // as "name value".
    std::vector<std::string> row(const char* alias) {
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor(alias);
        for (const db::FieldDecl& f : c.structure().fields) {
            const Value v = c.value(f.name);
            if (f.type == Type::Numeric) {
                if (!v.asDecimal().isZero())
                    out.push_back(f.name + " " + v.asDecimal().toString(f.decimals));
            } else if (!utf8::trimmed(v.asString()).empty()) {
                out.push_back(f.name + " " + utf8::trimmed(v.asString()));
            }
        }
        return out;
    }
    std::vector<std::string> deductionForm(const TaxReportValues& v) {
        fillDeductionRemittanceCursors(*session_, v, computeDeductionRemittance(*session_, v));
        std::vector<std::string> out = row("TAXRPT");
        out.push_back("rpt107 " + utf8::trimmed(session_->cursor("header1").text("rpt107")));
        return out;
    }
};

TEST_F(PayrollRemittanceTest, TheDeductionFormCountsEachEmployeeAndRegisterOnce) {
    const TaxReportValues v = values(11, 12);
    // ANNE's three pays (one with CPP2) and PAUL's two count, each employee
    // once; IRIS (py1g0) takes no part; OTTO's history and ANNE's void,
    // October and January rows are left out. The employer's parental share
    // is 1.4 x 3.02 = 4.228, not the sum of the rounded 0.014s.
    EXPECT_EQ((std::vector<std::string>{
                  "tax101 5400.00", "tax102 3", "tax103 225.00", "tax104 500.00", "tax105 8.00",
                  "tax106 181.00", "tax106qc 3.02", "tax107 181.00", "tax107qc 4.23",
                  "tax108 369.25", "tax109 85.00", "tax110 119.00", "tax111 204.00",
                  "tax112 1306.25", "rpt107 100001,100003,100004,100002"}),
              deductionForm(v));
    db::Cursor& h = session_->cursor("header1");
    EXPECT_EQ("Tax Report", utf8::trimmed(h.text("rpt100")));
    EXPECT_EQ("Current Year From Period 11 To 12  [ 11/01/2024  TO  12/31/2024 ]",
              utf8::trimmed(h.text("rpt103")));
    EXPECT_EQ("123456789RP0001", utf8::trimmed(h.text("rpt104")));
    EXPECT_EQ("01NOV'24", h.text("rpt105"));
    EXPECT_EQ("31DEC'24", h.text("rpt106"));
}

TEST_F(PayrollRemittanceTest, TheAsOfDatesNarrowTheDeductionFormOnly) {
    struct Case {
        const char* name;
        std::optional<Date> asOf1, asOf2;
        std::vector<std::string> deduction;
    };
    const Case cases[] = {
        {"1 to 10 December",
         day(2024, 12, 1),
         day(2024, 12, 10),
         {"tax101 1800.00", "tax102 2", "rpt107 100003"}},
        {"from 7 December, open after",
         day(2024, 12, 7),
         Date(),
         {"tax101 1700.00", "tax102 2", "rpt107 100004"}},
        {"to 30 November, open before",
         Date(),
         day(2024, 11, 30),
         {"tax101 1900.00", "tax102 2", "rpt107 100001,100002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TaxReportValues v = values(11, 12, c.asOf1, c.asOf2);
        std::vector<std::string> got = deductionForm(v);
        got.erase(std::remove_if(got.begin(), got.end(),
                                 [](const std::string& s) {
                                     return s.rfind("tax101 ", 0) != 0 &&
                                            s.rfind("tax102 ", 0) != 0 &&
                                            s.rfind("rpt107 ", 0) != 0;
                                 }),
                  got.end());
        EXPECT_EQ(c.deduction, got);
        // The workplace-insurance form counts the whole months all the same.
        EXPECT_EQ("5150.00", computeWsibRemittance(*session_, v).tax100.toString(2));
    }
    EXPECT_EQ("Current Year From Period 11 To 12  [ 12/07/2024  TO   ]",
              deductionRemittanceRange(values(11, 12, day(2024, 12, 7), Date())));
    EXPECT_EQ("Current Year For Period 12",
              deductionRemittanceRange(values(12, 12, Date(), Date())));
}

TEST_F(PayrollRemittanceTest, TheWsibFormTotalsEarningsAndPremiumsByClass) {
    const TaxReportValues v = values(11, 12);
    fillWsibRemittanceCursors(*session_, v, computeWsibRemittance(*session_, v));
    // ANNE 900 + 1000 + 1000 at 2.25 (the last pair naming 6311-000); PAUL
    // 950 (less his 50.00 other earnings) + 800 at 2.125; IRIS, py1g0 and
    // inactive, at no rate; NOEL without a code is left out.
    EXPECT_EQ(
        (std::vector<std::string>{
            "tax100 5150.00", "tax101 65.25", "tax101a 6311-000", "tax101b 657",
            "tax101c AUTO/TRUCK (NEW), SALES", "tax101d 2900.00", "tax101e 2.250", "tax102 37.19",
            "tax102a 6351-000", "tax102b 630", "tax102c GARAGES (GENERAL REPAIRS)",
            "tax102d 1750.00", "tax102e 2.125", "tax103a 6312-000", "tax103b 657",
            "tax103c AUTO/TRUCK (USED), SALES", "tax103d 500.00", "tax200 102.44"}),
        row("TAXRPT"));
    EXPECT_EQ(1, session_->cursor("TAXRPT").recordCount());
    db::Cursor& h = session_->cursor("header1");
    EXPECT_EQ("WSIB-778899", utf8::trimmed(h.text("rpt104")));
    EXPECT_EQ("Current Year From Period 11 To 12", utf8::trimmed(h.text("rpt103")));

    struct Months {
        int from, to;
        const char* text;
    };
    for (const Months& m : {Months{12, 12, "DEC-2024"}, Months{11, 12, "NOV-2024 To DEC-2024"},
                            Months{1, 3, "JAN-2024 To MAR-2024"}})
        EXPECT_EQ(m.text, wsibMonthsText(values(m.from, m.to)));
}

TEST_F(PayrollRemittanceTest, AFourthClassGoesToTheOtherClassificationsAndCounts) {
    setEmployeeField(*session_, kCompany, kNoel, {{"py1a6", Value::character("6322-099")}});
    setWsibRates(*session_, {{"6311-000", "1.500"}, {"6351-000", "2.125"}, {"6322-099", "4.000"}});
    const TaxReportValues v = values(11, 12);
    const WsibRemittance w = computeWsibRemittance(*session_, v);
    ASSERT_EQ(4u, w.classes.size());
    fillWsibRemittanceCursors(*session_, v, w);
    db::Cursor& t = session_->cursor("TAXRPT");
    ASSERT_EQ(2, t.recordCount());
    t.goTop();
    EXPECT_EQ("43.50", t.decimal("tax101").toString(2));
    EXPECT_EQ("6312-000", utf8::trimmed(t.text("tax103a")));
    t.skip();
    EXPECT_EQ(
        (std::vector<std::string>{"tax100 5850.00", "tax101 28.00", "tax101a 6322-099",
                                  "tax101b 670", "tax101c MARINE EQUIPMENT, SALES",
                                  "tax101d 700.00", "tax101e 4.000", "tax200 108.69", "taxline 1"}),
        row("TAXRPT"));
}

TEST_F(PayrollRemittanceTest, NoHistoryOrSettingsGiveZerosAndBlanks) {
    {
        db::Cursor& c = session_->use("py007", "test_py007");
        for (c.goTop(); !c.eof(); c.skip()) c.replace({{"py700", Value::character("ZZZ")}});
        session_->close("test_py007");
        db::Cursor& p = session_->use("py002", "test_py002");
        for (p.goTop(); !p.eof(); p.skip()) p.replace({{"py200", Value::character("ZZZ")}});
        session_->close("test_py002");
    }
    // March has no history: zeros, no register, and the note says so.
    const TaxReportValues march = values(3, 3);
    const DeductionRemittance d = computeDeductionRemittance(*session_, march);
    EXPECT_EQ(0, d.rows);
    EXPECT_EQ("rpt107 ", deductionForm(march).back());
    EXPECT_EQ(
        "Payroll Deduction Remittance Form: no payroll history was found for the range; the form "
        "shows zeros.",
        remittanceNote(kDeductionRemittanceTitle, d.rows));
    EXPECT_EQ("", utf8::trimmed(session_->cursor("header1").text("rpt104")));
    // Without py007 every rate is 0, and no row is made for it.
    const TaxReportValues v = values(11, 12);
    fillWsibRemittanceCursors(*session_, v, computeWsibRemittance(*session_, v));
    EXPECT_EQ("0.00", session_->cursor("TAXRPT").decimal("tax200").toString(2));
    EXPECT_EQ("5150.00", session_->cursor("TAXRPT").decimal("tax100").toString(2));
    EXPECT_EQ("", utf8::trimmed(session_->cursor("header1").text("rpt104")));
    db::Cursor& c = session_->use("py007", "test_py007");
    long long ours = 0;
    for (c.goTop(); !c.eof(); c.skip()) ours += utf8::trimmed(c.text("py700")) == kCompany;
    EXPECT_EQ(0, ours);
    session_->close("test_py007");
}

TEST_F(PayrollRemittanceTest, ACancelledFormStopsBetweenEmployees) {
    struct StopAfterOne : framework::RunProgress {
        void changed() override {
            if (completed() >= 1) requestStop();
        }
    } progress;
    EXPECT_THROW(computeDeductionRemittance(*session_, values(11, 12), &progress), RunStopped);
    EXPECT_EQ(1, progress.completed());
}

class WsibJournalTest : public PayrollRemittanceTest {
  protected:
    // Each row of emplist as "class employee name sin cheque date gross other".
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor("emplist");
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(utf8::trimmed(c.text("py1a6")) + " " + c.text("py101") + " " +
                          utf8::trimmed(c.text("cname")) + " " + utf8::trimmed(c.text("py112")) +
                          " [" + utf8::trimmed(c.text("py503")) + "] [" +
                          (c.date("py543").isEmpty() ? "" : "dated") + "] " +
                          c.decimal("py504").toString(2) + " " + c.decimal("py507").toString(2));
        return out;
    }
    std::string header(std::initializer_list<const char*> fields) {
        db::Cursor& h = session_->cursor("header1");
        std::string out;
        for (const char* f : fields)
            out += std::string(out.empty() ? "" : " ") + f + " " + h.decimal(f).toString(2);
        return out;
    }
};

TEST_F(WsibJournalTest, ListsTheClassifiedEmployeesOfTheMonthsOnePerRow) {
    const payroll::JournalRun run = buildWsibJournal(*session_, values(11, 12), false, false);
    EXPECT_EQ("PY602WSIB", run.layout);
    EXPECT_EQ(3, run.employees);
    // By class, then employee: IRIS inactive and listed, NOEL without a code
    // never; PAUL's other earnings off his gross; one row each, without
    // cheque or date; the number masked.
    EXPECT_EQ((std::vector<std::string>{"6311-000 000101 ANNE B ROY ***-***-286 [] [] 3000.00 0.00",
                                        "6312-000 000103 IRIS IDLE  [] [] 500.00 0.00",
                                        "6351-000 000102 PAUL LEE ***-***-544 [] [] 1750.00 0.00"}),
              listed());
    EXPECT_EQ("***-***-544", payroll::maskedSin("130-692-544"));
    // ANNE's CPP2 counts in the pension with the employer's share; t01 is
    // net of her advance and of PAUL's other earnings twice; t05 keeps them.
    EXPECT_EQ("rpt205 362.00 rpt206 199.20 rpt208 5250.00 rpt209 3.00 t01 5100.00 t05 50.00",
              header({"rpt205", "rpt206", "rpt208", "rpt209", "t01", "t05"}));
    db::Cursor& h = session_->cursor("header1");
    EXPECT_EQ("PAYROLL JOURNAL {WORKPLACE SAFETY & INSURANCE BOARD}",
              utf8::trimmed(h.text("rpt100")));
    EXPECT_EQ("Current Year From Period 11 To 12", utf8::trimmed(h.text("rpt103")));
    EXPECT_EQ(6, session_->cursor("XempList").recordCount());
    payroll::closePayrollJournal(*session_);
}

TEST_F(WsibJournalTest, TheFactorsAndTheQuebecSplit) {
    struct Case {
        const char* name;
        int period;
        bool quebec;
        const char* layout;
        const char* totals;
    };
    const Case cases[] = {
        {"EI and CPP of 100.00", 2, false, "PY602WSIB",
         "rpt205 200.00 rpt206 240.00 t10 100.00 t11 100.00 t12 0.00"},
        {"Quebec", 1, true, "PY602QCWSIB", "rpt205 0.00 rpt206 24.00 t10 10.00 t11 5.00 t12 20.00"},
        {"Ontario", 1, false, "PY602WSIB", "rpt205 0.00 rpt206 24.00 t10 15.00 t11 0.00 t12 20.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const payroll::JournalRun run =
            buildWsibJournal(*session_, values(c.period, c.period), c.quebec, false);
        EXPECT_EQ(c.layout, run.layout);
        EXPECT_EQ(c.totals, header({"rpt205", "rpt206", "t10", "t11", "t12"}));
    }
    // Nothing taken: no layout, the header built all the same.
    const payroll::JournalRun none = buildWsibJournal(*session_, values(3, 3), false, false);
    EXPECT_EQ("", none.layout);
    EXPECT_EQ(0, none.rows);
    payroll::closePayrollJournal(*session_);
}

TEST_F(WsibJournalTest, AYearEndingInMarchCoversTheMonthsAcrossTheNewYear) {
    setCalendar(3, 2025);
    // Periods 8 to 10 of the year ending March 2025: November 2024 to
    // January 2025.
    const TaxReportValues v = values(8, 10);
    EXPECT_EQ(11 + 12 * 2024, v.fromMonth);
    EXPECT_EQ(1 + 12 * 2025, v.toMonth);
    buildWsibJournal(*session_, v, false, false);
    EXPECT_EQ("6311-000 000101 ANNE B ROY ***-***-286 [] [] 3400.00 0.00", listed().front());
    EXPECT_EQ("NOV-2024 To JAN-2025", wsibMonthsText(v));
    EXPECT_EQ("3300.00", computeWsibRemittance(*session_, v).classes.front().earnings.toString(2));
    payroll::closePayrollJournal(*session_);
}

TEST_F(WsibJournalTest, ACancelledJournalLeavesNoCursor) {
    struct StopAtOnce : framework::RunProgress {
        void changed() override { requestStop(); }
    } progress;
    const payroll::JournalRun run =
        buildWsibJournal(*session_, values(11, 12), false, false, &progress);
    EXPECT_TRUE(run.cancelled);
    EXPECT_FALSE(session_->isOpen("emplist"));
    EXPECT_FALSE(session_->isOpen("header1"));
}

}  // namespace
}  // namespace torq::glreports::testing
