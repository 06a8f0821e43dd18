// The commission report's rows: each figure of a deal (R.O. cost by the
// stock and by the sold lines, the marked lines, the we-owe amounts, the
// carrying cost, the fee deduction, the incomes and the company switches),
// which deals and slots the deal part takes for each choice of person, the
// "From Other" part's marks and names, and the batch number it shows
// without writing the counter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "customers/commission_records.h"
#include "customers/commission_report.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "shell/counters.h"

namespace torq::customers {
namespace {

using namespace customers::testing;

// Both ends of the range count: a deal delivered on April 1 (C-6) and one on April 30 (C-7) are
// expected in the report, while March 31 and May 1 fall outside. kDelivered lies well inside, so a
// deal built without a date of its own is always in range.
const Date kStart = Date::fromYmd(2026, 4, 1);
const Date kEnd = Date::fromYmd(2026, 4, 30);
const Date kDelivered = Date::fromYmd(2026, 4, 20);

Value day(const Date& d) {
    return Value::date(d);
}

// A company with counter "002" at `last`, or without the row.
void addBatchCounter(CustomerCompany& company, std::optional<long long> last) {
    // An empty `last` adds nothing, so the table exists but holds no "002" row, which is the case
    // where the report has to start the numbering by itself.
    if (last)
        company.add("bc001",
                    {{"bc100", text(kCompany)}, {"bc101", text("002")}, {"bc102", number(*last)}});
}

// The counter stays as it was: missing, or at its number.
void expectCounter(CustomerCompany& company, std::optional<long long> last) {
    // Opened after the report has been closed, so what is read here is what the run left behind.
    // Only the first row is looked at, which is enough because addBatchCounter adds one row at
    // most.
    db::Cursor& bc = company.session().use("bc001", "bc");
    bc.goTop();
    if (last) {
        EXPECT_FALSE(bc.eof());
        // EXPECT_FALSE does not stop the test, so this check keeps bc102 from being read when
        // there is no row; a missing counter then shows as one plain failure.
        if (!bc.eof()) {
            EXPECT_EQ(*last, bc.integer("bc102"));
        }
    } else {
        EXPECT_TRUE(bc.eof());
    }
    company.session().close("bc");
}

// Holds one company with people in both files: salespeople AL, BO and OLD in sp002 and manager MG
// in sp001. GoogleTest builds a new fixture for each test, so deals, marks and choices made in one
// test never reach the next. "ZZ" and "NOBODY" are deliberately on neither file; the tests use
// them for a person who cannot be found.
class CommissionReportTest : public ::testing::Test {
  protected:
    CommissionReportTest() {
        company.add("de001", {{"de100", text(kCompany)}});
        company.add("sp002", {{"sp200", text(kCompany)},
                              {"sp201", text("AL")},
                              {"sp202", text("ALICE ADAMS")},
                              {"sp218", text("alice@dealer.example")}});
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("BO")}, {"sp202", text("BOB BROWN")}});
        // sp224 is what sets OLD apart from AL and BO: with it true he is left out of the choice
        // list, which is expected to hold two salespeople and not three.
        company.add("sp002", {{"sp200", text(kCompany)},
                              {"sp201", text("OLD")},
                              {"sp202", text("OLIVER OLD")},
                              {"sp224", Value::logical(true)}});
        company.add("sp001", {{"sp100", text(kCompany)},
                              {"sp101", text("MG")},
                              {"sp102", text("MARY GRANT")},
                              {"sp114", text("mary@dealer.example")}});
        // Only the company and the dates are set here. The deal part is on and the "From Other"
        // part off unless a test changes them, so tests of the other part must set both switches.
        selection.company = kCompany;
        selection.start = kStart;
        selection.end = kEnd;
    }

    // A delivered deal with its slots and one commission row per filled
    // slot, written as the deal's save writes them.
    long long deal(const std::string& customer, const std::string& first, const std::string& second,
                   const std::string& manager, db::FieldValues more = {},
                   Date delivered = kDelivered) {
        // The defaults describe a deal that the report takes: delivered, flagged in cu188 and
        // dated in cu160. Values in `more` are appended after them, and tests count on the later
        // of two values for one field winning: C-3 carries cu188 first as true and then as false,
        // and must be left out.
        db::FieldValues values = {{"cu171", text(first)},          {"cu172", text(second)},
                                  {"cu169", text(manager)},        {"cu160", day(delivered)},
                                  {"cu188", Value::logical(true)}, {"cu104", text("LAST")},
                                  {"cu102", text("FIRST")}};
        values.insert(values.end(), more.begin(), more.end());
        const long long recno = company.customer(customer, "VIN" + customer, values);
        // The slots repeat the people and date just stored in the customer record, since the
        // commission rows are written from this structure and not read back from the record. The
        // deal text becomes "ST" plus the customer, so C-1 gives "STC-1", which a later test finds
        // in cm122.
        DealCommissionSlots filled{kCompany, customer,  first,           second,
                                   manager,  delivered, "ST" + customer, Decimal::parse("1.00")};
        // The share is worked out from the stored deal, so a cursor has to stand on the new record
        // first. This is how an amount given through `more`, such as cu1a6, ends up in the
        // commission rows.
        db::Cursor& saved = company.session().use("cu001", "fixture_saved");
        saved.go(recno);
        write_deal_commission_rows(company.session(), filled,
                                   deal_commission_share(company.session(), saved, ""));
        company.session().close("fixture_saved");
        return recno;
    }

    // The deal part's lines as person code/name/customer/commission.
    std::vector<std::string> dealLines() {
        // The report gives its result twice, as the returned listing and as a result table in the
        // session. The lines are read from the table and its row count is compared with the
        // listing, so the two cannot drift apart unnoticed. The table must be read before
        // close_commission_report, and closing it lets a test call this again with other choices.
        const CommissionListing listed = commission_report(company.session(), selection, {});
        std::vector<std::string> lines;
        db::Cursor& results = company.session().cursor(kCommissionDeals);
        for (results.goTop(); !results.eof(); results.skip())
            lines.push_back(results.text("sp201") + "/" + results.text("sp202") + "/" +
                            results.text("cu1d9"));
        EXPECT_EQ(lines.size(), listed.deals.size());
        close_commission_report(company.session());
        return lines;
    }

    // Finds the cm001 record number for one customer and person, passing over deleted rows. It
    // returns 0 when nothing matches, and the last match visited if the same person fills two
    // slots of a deal, so callers should use a different person in each slot.
    long long rowOf(const std::string& customer, const std::string& person) {
        long long found = 0;
        db::Cursor& c = company.session().use("cm001", "find");
        c.scan([&](db::Cursor& r) {
            if (!r.isDeleted() && r.text("cm104") == customer && r.text("cm101") == person)
                found = r.recno();
        });
        company.session().close("find");
        return found;
    }

    // Initialised before the constructor body runs, which adds rows to it. The counter tables are
    // declared as well because the report looks up its batch number in bc001.
    CustomerCompany company{shell::declareCounterTables};
    CommissionSelection selection;
};

// Three deals must stay out whoever is chosen: C-3 has cu188 false, C-4 is delivered one day after
// the range and C-5 one day before it. C-6 and C-7 sit exactly on the first and last day and must
// be taken.
TEST_F(CommissionReportTest, EachChoiceOfPersonTakesItsSlotsOfTheDeliveredDealsInTheRange) {
    deal("C-1", "AL", "BO", "MG");
    deal("C-2", "ZZ", "BO", "");  // ZZ is on no file
    deal("C-3", "AL", "", "", {{"cu188", Value::logical(false)}});
    deal("C-4", "AL", "", "", {}, Date::fromYmd(2026, 5, 1));
    deal("C-5", "", "", "MG", {}, Date::fromYmd(2026, 3, 31));
    deal("C-6", "BO", "", "", {}, kStart);
    deal("C-7", "AL", "", "", {}, kEnd);

    // Two empty choices mean everyone, but one filled choice shuts out the other kind: "MG" alone
    // brings no salespeople and "BO" alone no managers. Lines run by person and then by delivery
    // date, so BO's C-6 of April 1 comes before C-1 and C-2 of April 20, although C-6 was entered
    // after them.
    struct Case {
        const char* manager;
        const char* salesperson;
        std::vector<std::string> lines;
    } cases[] = {
        // Everyone: a person not on file prints blank and sorts first.
        {"",
         "",
         {"//C-2", "AL/ALICE ADAMS/C-1", "AL/ALICE ADAMS/C-7", "BO/BOB BROWN/C-6",
          "BO/BOB BROWN/C-1", "BO/BOB BROWN/C-2", "MG/MARY GRANT/C-1"}},
        // The second salesperson of two deals and the first of a third.
        {"", "BO", {"BO/BOB BROWN/C-6", "BO/BOB BROWN/C-1", "BO/BOB BROWN/C-2"}},
        {"MG", "AL", {"AL/ALICE ADAMS/C-1", "AL/ALICE ADAMS/C-7", "MG/MARY GRANT/C-1"}},
        {"MG", "", {"MG/MARY GRANT/C-1"}},
        {"", "NOBODY", {}},
    };
    // Both choices are set on every pass, because the selection belongs to the fixture and would
    // otherwise keep the person of the case before.
    for (const Case& c : cases) {
        selection.manager = c.manager;
        selection.salesperson = c.salesperson;
        EXPECT_EQ(c.lines, dealLines()) << c.manager << "/" << c.salesperson;
    }
}

// Walks one deal through the two marks. With AL cleared and BO voided, a normal run is empty; a
// reprint brings back AL but not BO; once the void is lifted, a normal run shows BO while AL,
// still cleared, stays out.
TEST_F(CommissionReportTest, ClearedRowsComeBackOnARePrintAndVoidedRowsNever) {
    deal("C-1", "AL", "BO", "");
    const long long al = rowOf("C-1", "AL");
    const long long bo = rowOf("C-1", "BO");
    mark_commissions_cleared(company.session(), {al}, false);
    set_commission_void(company.session(), bo, true);
    EXPECT_EQ(std::vector<std::string>{}, dealLines());
    selection.reprint = true;
    EXPECT_EQ(std::vector<std::string>{"AL/ALICE ADAMS/C-1"}, dealLines());
    set_commission_void(company.session(), bo, false);
    selection.reprint = false;
    EXPECT_EQ(std::vector<std::string>{"BO/BOB BROWN/C-1"}, dealLines());
}

TEST_F(CommissionReportTest, TheDealLineCarriesTheNameTheRowAndTheFigures) {
    // With cu105 empty the printed name is put together from cu104, cu102 and cu103 as "LAST,
    // FIRST Q". Price less cost, 30000 - 20000, gives the 10000 expected both as gross and as
    // comm_calc, since no pack, repair cost or income is present.
    deal("C-1", "AL", "", "",
         {{"cu105", text("")},
          {"cu103", text("Q")},
          {"cu190", money("30000.00")},
          {"cu1a4", money("20000.00")}});
    // The amount is changed on the commission row itself after the deal was saved. The report must
    // show this 250.00, which proves that it prints the stored commission and does not work it out
    // again from the deal.
    change_commission(company.session(), rowOf("C-1", "AL"), Decimal::parse("250.00"));
    const CommissionListing listed = commission_report(company.session(), selection, {});
    ASSERT_EQ(1u, listed.deals.size());
    EXPECT_EQ(Decimal::parse("250.00"), listed.deals[0].commission);
    db::Cursor& r = company.session().cursor(kCommissionDeals);
    r.goTop();
    EXPECT_EQ("LAST, FIRST Q", r.text("custname"));
    EXPECT_EQ("INV", r.text("cm105"));
    EXPECT_EQ(kDelivered, r.date("cm123"));
    EXPECT_EQ(Decimal::parse("250.00"), r.decimal("comm_amount"));
    EXPECT_EQ(Decimal::parse("10000.00"), r.decimal("gross"));
    EXPECT_EQ(Decimal::parse("10000.00"), r.decimal("comm_calc"));
    EXPECT_EQ(Decimal::parse("20000.00"), r.decimal("total_cost"));
    EXPECT_EQ("STC-1", r.text("cm122"));
    close_commission_report(company.session());
}

TEST_F(CommissionReportTest, TheDealLineShowsTheCommissionTheDealSaveGaveItsRow) {
    // cu1a6 goes to the first salesperson's row in full: AL is expected with 350.00, while BO, in
    // the second slot, still gets a line but with 0.00.
    deal("C-1", "AL", "BO", "", {{"cu1a6", money("350.00")}});
    const CommissionListing listed = commission_report(company.session(), selection, {});
    ASSERT_EQ(2u, listed.deals.size());
    std::vector<std::string> lines;
    db::Cursor& r = company.session().cursor(kCommissionDeals);
    for (r.goTop(); !r.eof(); r.skip())
        lines.push_back(r.text("sp201") + "/" + r.decimal("comm_amount").toString(2));
    EXPECT_EQ((std::vector<std::string>{"AL/350.00", "BO/0.00"}), lines);
    close_commission_report(company.session());
}

// One deal, one figure at a time: what each step adds or takes away.
TEST_F(CommissionReportTest, EachStepOfTheDealFiguresCounts) {
    // `setup` adds rows to the side tables before the deal is stored and may be empty. The last
    // five members are the expected figures as text, parsed when compared. In these cases the
    // total is 20000 plus repair cost plus carrying cost, the gross leaves out the incomes, and
    // the commissionable amount is the gross with the incomes and switched items applied.
    struct Case {
        const char* what;
        std::function<void(CustomerCompany&)> setup;
        db::FieldValues deal;
        std::string options;
        std::string dealerType;
        const char *ro, *carrying, *total, *gross, *commissionable;
    };
    // 30000 price, 20000 cost, 500 pack: a gross of 9500 before anything else.
    const db::FieldValues base = {
        {"cu190", money("30000.00")}, {"cu1a4", money("20000.00")}, {"cu1h5", money("500.00")}};
    // Appends a case's own fields to the base deal. The 500 pack in that base lowers the gross but
    // not the total cost, which stays at 20000.00 in the first case.
    const auto with = [&](db::FieldValues more) {
        db::FieldValues v = base;
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    // Returns a setup step that adds one line for the sold vehicle SOLD1. The inner lambda copies
    // the two pointers because it runs later, after this call has ended; they point to string
    // literals, which outlive it.
    const auto soldLine = [](const char* amount, const char* mark) {
        return [=](CustomerCompany& c) {
            c.add("ve003",
                  {{"ve300", text("SOLD1")}, {"ve305", money(amount)}, {"ve312", text(mark)}});
        };
    };
    // An option is a character position counted from 1, with "1" switching it on: here 140 zeros
    // put the "1" at position 141. The empty string used by most cases leaves all three options
    // off.
    const std::string opt141 = std::string(140, '0') + "1";
    const std::string opt7 = "0000001";
    const std::string opt8 = "00000001";
    // Two cases below need their sums spelled out. Carrying cost is cost x rate x days / 365:
    // 20000 x 10% x 73 / 365 = 400; it always joins the total cost but lowers the gross only with
    // option 8, 9500 - 400 = 9100. For the trade-ins, 5000 allowed against 4000 takes 1000 off and
    // cu1f0 gives 300 back: 9500 - 1000 + 300 = 8800.
    const std::vector<Case> cases = {
        {"nothing else", {}, base, "", "", "0.00", "0.00", "20000.00", "9500.00", "9500.00"},
        {"sold lines by the vehicle id, a marked one left out",
         [&](CustomerCompany& c) {
             // cu1k3 of the deal leads to these lines. The two unmarked ones make 300 + 200 = 500,
             // and the 100.00 marked "*" is left out; the next case switches option 141 on and
             // expects that same kind of line to count.
             soldLine("300.00", "")(c);
             soldLine("200.00", "")(c);
             soldLine("100.00", "*")(c);
         },
         with({{"cu1k3", text("SOLD1")}}), "", "", "500.00", "0.00", "20500.00", "9000.00",
         "9000.00"},
        {"the marked line with option 141", soldLine("100.00", "*"),
         with({{"cu1k3", text("SOLD1")}}), opt141, "", "100.00", "0.00", "20100.00", "9400.00",
         "9400.00"},
        {"stock lines through the pending VIN of a customer-number record",
         [](CustomerCompany& c) {
             // The lookup goes from cu1i5 to the stock record with that VIN in ve107, then by its
             // number STK1 to the lines in ve002, giving 75.00. The 900.00 sold line is a decoy:
             // cu1k3 names it, but it must not count when cu101 holds a customer number.
             c.add("ve001", {{"ve100", text("STK1")}, {"ve107", text("PENDINGVIN0000001")}});
             c.add("ve002", {{"ve200", text("STK1")}, {"ve205", money("75.00")}});
             c.add("ve003", {{"ve300", text("SOLD1")}, {"ve305", money("900.00")}});
         },
         with({{"cu101", text("C-0000009")},
               {"cu1i5", text("PENDINGVIN0000001")},
               {"cu1k3", text("SOLD1")}}),
         "", "", "75.00", "0.00", "20075.00", "9425.00", "9425.00"},
        {"a customer-number record whose pending VIN is in no stock has none",
         [](CustomerCompany& c) {
             // Same decoy, but no ve001 row matches the pending VIN. The repair cost must then be
             // zero and not fall back on the 900.00 of the sold lines.
             c.add("ve003", {{"ve300", text("SOLD1")}, {"ve305", money("900.00")}});
         },
         with({{"cu101", text("C-0000009")},
               {"cu1i5", text("NOSUCHVIN00000001")},
               {"cu1k3", text("SOLD1")}}),
         "", "", "0.00", "0.00", "20000.00", "9500.00", "9500.00"},
        {"we-owe amounts and the fee deduction of cu002",
         [](CustomerCompany& c) {
             // cu205 and cu225 add up to 50 and count as cost, so they raise the total and lower
             // the gross. cu2l8 is only a deduction from the gross: 9500 - 50 - 60 = 9390, with
             // the total at 20050.
             c.add("cu002", {{"cu200", text(kCompany)},
                             {"cu201", text("C-1")},
                             {"cu205", money("40.00")},
                             {"cu225", money("10.00")},
                             {"cu2l8", money("60.00")}});
         },
         base, "", "", "50.00", "0.00", "20050.00", "9390.00", "9390.00"},
        {"carrying cost: 73 days at 10%",
         {},
         with({{"cu1m9", money("10.00")}, {"cu1n0", day(kDelivered.addDays(-73))}}),
         "",
         "",
         "0.00",
         "400.00",
         "20400.00",
         "9500.00",
         "9500.00"},
        {"carrying cost taken off the gross with option 8",
         {},
         with({{"cu1m9", money("10.00")}, {"cu1n0", day(kDelivered.addDays(-73))}}),
         opt8,
         "",
         "0.00",
         "400.00",
         "20400.00",
         "9100.00",
         "9100.00"},
        {"no receipt date: no carrying cost",
         {},
         with({{"cu1m9", money("10.00")}}),
         "",
         "",
         "0.00",
         "0.00",
         "20000.00",
         "9500.00",
         "9500.00"},
        {"trade-ins and their allowance",
         {},
         with({{"cu1d0", money("5000.00")},
               {"cu181", money("4000.00")},
               {"cu1f0", money("300.00")}}),
         "",
         "",
         "0.00",
         "0.00",
         "20000.00",
         "8800.00",
         "8800.00"},
        {"income B; income A only with option 7",
         [](CustomerCompany& c) {
             // Only cu397 is added: 9500 + 40 = 9540. The 100.00 of cu391 needs option 7, and the
             // 30.00 of cu387 matters only for a dealer of type "UV"; both are present to show
             // that they are ignored here.
             c.add("cu003", {{"cu300", text(kCompany)},
                             {"cu301", text("C-1")},
                             {"cu391", money("100.00")},
                             {"cu397", money("40.00")},
                             {"cu387", money("30.00")}});
         },
         base, "", "", "0.00", "0.00", "20000.00", "9500.00", "9540.00"},
        {"income A with option 7",
         [](CustomerCompany& c) {
             // With option 7 on, both incomes count: 9500 + 100 + 40 = 9640. The gross itself
             // stays at 9500, because incomes reach only the commissionable amount.
             c.add("cu003", {{"cu300", text(kCompany)},
                             {"cu301", text("C-1")},
                             {"cu391", money("100.00")},
                             {"cu397", money("40.00")}});
         },
         base, opt7, "", "0.00", "0.00", "20000.00", "9500.00", "9640.00"},
        {"a used-vehicle dealer's income B is minus cu387 and cu389",
         [](CustomerCompany& c) {
             // For type "UV" the 40.00 of cu397 is ignored and the other two are taken away: 9500
             // - 30 - 5 = 9465.
             c.add("cu003", {{"cu300", text(kCompany)},
                             {"cu301", text("C-1")},
                             {"cu397", money("40.00")},
                             {"cu387", money("30.00")},
                             {"cu389", money("5.00")}});
         },
         base, "", "UV", "0.00", "0.00", "20000.00", "9500.00", "9465.00"},
        {"switched items, cu1c8 less its fee-not-gross share",
         [](CustomerCompany& c) {
             // Turns two company switches on in the existing de001 row. cu1c5 then counts in full
             // and cu1c8 less the 25 percent held in cu2n0: 9500 + 200 + (1000 - 250) = 10450. The
             // 7.00 in cu1c4 is not among the items counted.
             db::Cursor& de = c.session().use("de001", "sw");
             de.goTop();
             de.replace({{"de1f9", Value::logical(true)}, {"de1l7", Value::logical(true)}});
             c.session().close("sw");
             c.add("cu002",
                   {{"cu200", text(kCompany)}, {"cu201", text("C-1")}, {"cu2n0", money("25.000")}});
         },
         with({{"cu1c5", money("200.00")}, {"cu1c8", money("1000.00")}, {"cu1c4", money("7.00")}}),
         "", "", "0.00", "0.00", "20000.00", "9500.00", "10450.00"},
    };
    for (const Case& c : cases) {
        // Each case gets a company of its own, since rows in ve002, ve003, cu002 or cu003 left by
        // one case would change the sums of the next.
        CustomerCompany fresh(shell::declareCounterTables);
        fresh.add("de001", {{"de100", text(kCompany)}});
        // Runs after the de001 row is added, because the switch case edits that row and does not
        // create it.
        if (c.setup) c.setup(fresh);
        // The delivery date is the end of the carrying period: cu1n0 lies 73 days before it, which
        // gives the day count used in the carrying cases.
        db::FieldValues values = {{"cu160", day(kDelivered)}};
        values.insert(values.end(), c.deal.begin(), c.deal.end());
        const long long recno = fresh.customer("C-1", "1HGCM82633A000001", values);
        CommissionSelection s = selection;
        s.companyOptions = c.options;
        s.dealerType = c.dealerType;
        db::Cursor& d = fresh.session().use("cu001", "deal");
        // The figures are worked out for the record the cursor stands on, so it must be placed on
        // the new deal before the call.
        d.go(recno);
        const DealCommissionFigures f = deal_commission_figures(fresh.session(), s, d);
        fresh.session().close("deal");
        EXPECT_EQ(Decimal::parse(c.ro), f.roCost) << c.what;
        EXPECT_EQ(Decimal::parse(c.carrying), f.carryingCost) << c.what;
        EXPECT_EQ(Decimal::parse(c.total), f.totalCost) << c.what;
        EXPECT_EQ(Decimal::parse(c.gross), f.gross) << c.what;
        EXPECT_EQ(Decimal::parse(c.commissionable), f.commissionable) << c.what;
    }
}

TEST_F(CommissionReportTest, FromOtherTakesUnpostedUnclearedRowsAndEveryRowOnARePrint) {
    db::Session& s = company.session();
    const Date d = Date::fromYmd(2025, 1, 5);  // outside the range: the part takes any date
    // Writes one adjustment row and returns its record number, which the void and clear steps
    // below need to find the row again.
    const auto adjustment = [&](const char* person, const char* control, const char* type,
                                const char* commission) {
        return append_commission_record(
            s,
            adjustment_record(kCompany, person, control, type, d, "CAN", Decimal::parse(commission),
                              Decimal::parse("100.00"), {}, {}, {}, {}));
    };
    // Entered out of order on purpose: the report is expected to sort by person and then by
    // control number, so AL's 0000001 comes before 0000009 and both before BO.
    adjustment("BO", "0000002", "INV", "80.00");
    adjustment("AL", "0000009", "C/N", "-50.00");
    adjustment("AL", "0000001", "INV", "100.00");
    // A person on no file is shown here under the code itself, "ZZ/ZZ", whereas the deal part
    // leaves both code and name blank.
    adjustment("ZZ", "0000003", "INV", "5.00");
    const long long voided = adjustment("AL", "0000004", "INV", "7.00");
    set_commission_void(s, voided, true);
    CommissionRecord invoice = adjustment_record(kCompany, "AL", "0000005", "INV", d, "CAN",
                                                 Decimal::parse("9.00"), {}, {}, {}, {}, {});
    // Posted and not an adjustment, so a normal run skips it. On a reprint it appears as 0000005,
    // while the voided 0000004 stays out even then.
    invoice.posted = "*";
    invoice.adjusted = "";
    append_commission_record(s, invoice);
    const long long cleared = adjustment("BO", "0000006", "INV", "3.00");
    mark_commissions_cleared(s, {cleared}, true);
    // Another company's row.
    append_commission_record(s, adjustment_record(kOtherCompany, "AL", "0000007", "INV", d, "CAN",
                                                  Decimal::parse("1.00"), {}, {}, {}, {}, {}));

    selection.vehicleSales = false;
    selection.other = true;
    // Captures by reference, so each call runs the report with the selection as it is at that
    // moment; the changes between the calls below are what separates the cases. partFoundNothing
    // must be true exactly when the part was asked for and gave no rows.
    const auto lines = [&] {
        const CommissionListing listed = commission_report(s, selection, {});
        std::vector<std::string> out;
        db::Cursor& c = s.cursor(kCommissionOther);
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("salescode") + "/" + c.text("salesperson") + "/" +
                          c.text("invoice") + "/" + c.decimal("commission").toString(2));
        EXPECT_EQ(out.size(), listed.other.size());
        EXPECT_EQ(out.empty(), listed.partFoundNothing);
        close_commission_report(s);
        return out;
    };
    EXPECT_EQ(
        (std::vector<std::string>{"AL/ALICE ADAMS/0000001/100.00", "AL/ALICE ADAMS/0000009/-50.00",
                                  "BO/BOB BROWN/0000002/80.00", "ZZ/ZZ/0000003/5.00"}),
        lines());
    selection.salesperson = "AL";
    EXPECT_EQ((std::vector<std::string>{"AL/ALICE ADAMS/0000001/100.00",
                                        "AL/ALICE ADAMS/0000009/-50.00"}),
              lines());
    selection.reprint = true;
    EXPECT_EQ(
        (std::vector<std::string>{"AL/ALICE ADAMS/0000001/100.00", "AL/ALICE ADAMS/0000005/9.00",
                                  "AL/ALICE ADAMS/0000009/-50.00"}),
        lines());
    selection.salesperson = "ZZ";
    // The reprint choice has to be taken back, or it would carry over from the step before into
    // this normal run.
    selection.reprint = false;
    EXPECT_EQ((std::vector<std::string>{"ZZ/ZZ/0000003/5.00"}), lines());
    const CommissionListing listed = commission_report(s, selection, {});
    EXPECT_EQ("ZZ", listed.other.at(0).name);
    close_commission_report(s);
}

TEST_F(CommissionReportTest, TheHeaderShowsTheNextBatchNumberAndWritesNoCounter) {
    // The number shown is the counter plus one, so 12345 gives 12346. Without a row it starts at
    // 10000, and at 999999 it goes round to 10001; the payroll report differs in that last case
    // and shows 10000.
    struct Case {
        std::optional<long long> counter;
        long long shown;
    } cases[] = {{std::nullopt, 10000}, {999999, 10001}, {12345, 12346}};
    for (const Case& c : cases) {
        CustomerCompany fresh(shell::declareCounterTables);
        addBatchCounter(fresh, c.counter);
        // With both parts off the header must still be filled, and the deal table must not be
        // opened at all. The name is passed with spaces around it and expected trimmed.
        selection.vehicleSales = false;
        const CommissionListing listed =
            commission_report(fresh.session(), selection, {"  Lakeside Motors ", "1 Shore Rd"});
        EXPECT_EQ(c.shown, listed.batch);
        EXPECT_FALSE(listed.partFoundNothing);  // neither part ticked
        db::Cursor& h = fresh.session().cursor(kCommissionHeader);
        h.goTop();
        EXPECT_EQ(c.shown, h.integer("rpt104"));
        EXPECT_EQ("COMMISSION REPORT", h.text("rpt100"));
        EXPECT_EQ("Lakeside Motors", h.text("rpt101"));
        EXPECT_EQ("From 04/01/2026 To 04/30/2026", h.text("rpt103"));
        EXPECT_FALSE(fresh.session().isOpen(kCommissionDeals));
        close_commission_report(fresh.session());
        expectCounter(fresh, c.counter);
    }
}

TEST_F(CommissionReportTest, TheChoiceListsHoldTheActivePeopleWithTheirAddresses) {
    // The last argument chooses the file: false reads the salespeople in sp002, true the managers
    // in sp001. ASSERT_EQ on the size stops the test before an element that is not there is read.
    const auto people = active_commission_people(company.session(), kCompany, false);
    ASSERT_EQ(2u, people.size());
    EXPECT_EQ("AL", people[0].code);
    EXPECT_EQ("alice@dealer.example", people[0].email);
    EXPECT_EQ("BO", people[1].code);
    const auto managers = active_commission_people(company.session(), kCompany, true);
    ASSERT_EQ(1u, managers.size());
    EXPECT_EQ("MARY GRANT", managers[0].name);
    EXPECT_EQ("mary@dealer.example", managers[0].email);
}

// The commission payable report of one payroll line.
class PayrollCommissionReportTest : public ::testing::Test {
  protected:
    // The two customers cover both ways a name is built. C-PRIVATE has spaces around SMITH that
    // must go, giving "SMITH, JOHN A"; C-FIRM has cu105 filled, which wins over its cu104, so it
    // prints as "ACME LEASING".
    PayrollCommissionReportTest() {
        company.add("sp002",
                    {{"sp200", text(kCompany)}, {"sp201", text("AL")}, {"sp202", text("ALICE ADAMS")}});
        company.add("sp001",
                    {{"sp100", text(kCompany)}, {"sp101", text("MG")}, {"sp102", text("MARY GRANT")}});
        company.customer("C-PRIVATE", "", {{"cu104", text(" SMITH ")}, {"cu102", text("JOHN")},
                                           {"cu103", text("A")}, {"cu191", text("CERTIFIED")},
                                           {"cu160", day(kDelivered)}});
        company.customer("C-FIRM", "", {{"cu105", text("ACME LEASING")}, {"cu104", text("SMITH")}});
        selection.company = kCompany;
        selection.payRun = "200001";
        selection.employee = "000101";
        // Used as the payable name when a record's salesperson is not on file, as with ZZ; its
        // inner spaces are kept as they are.
        selection.listedName = "ANNE B. ROY          (B)";
    }

    // Adds a record already paid through payroll. The defaults match the selection's pay run,
    // employee and company, so a test passes another value only to make a record that must be left
    // out. The running document number keeps the records apart.
    long long paid(const char* person, const char* role, const char* customer, const char* amount,
                   const char* payRun = "200001", const char* employee = "000101",
                   const char* companyCode = kCompany) {
        CommissionRecord r;
        r.company = companyCode;
        r.salesperson = person;
        r.document = "D" + std::to_string(++documents);
        r.sequence = "  1";
        r.customer = customer;
        r.type = "INV";
        r.date = kDelivered;
        r.commission = Decimal::parse(amount);
        r.role = role;
        r.dealText = "ST1";
        r.payroll = "*";
        r.payRun = payRun;
        r.employee = employee;
        return append_commission_record(company.session(), r);
    }

    // code/payable name/customer name/commission of each row of `results`.
    std::vector<std::string> rows() {
        // Reads the result table, so it works only between a payroll_commission_report call and
        // close_commission_report.
        std::vector<std::string> out;
        db::Cursor& r = company.session().cursor(kCommissionDeals);
        for (r.goTop(); !r.eof(); r.skip())
            out.push_back(r.text("sp201") + "/" + r.text("sp202") + "/" + r.text("custname") + "/" +
                          r.decimal("comm_amount").toString(2));
        return out;
    }

    CustomerCompany company{shell::declareCounterTables};
    PayrollCommissionSelection selection;
    int documents = 0;
};

TEST_F(PayrollCommissionReportTest, TheRowsAreTheRecordsPaidToTheLineWithTheirNames) {
    paid("AL", "SMAN1", "C-PRIVATE", "100.00");
    paid("ZZ", "SMAN1", "C-FIRM", "20.00");     // salesperson not on file
    paid("MG", "-MGR-", "C-FIRM", "30.00");
    paid("AL", "SMAN2", "C-MISSING", "40.00");  // customer not on file
    // Without a role no name is looked up: the payable name stays blank even though AL is on file,
    // and the listed name does not step in either.
    paid("AL", "", "C-PRIVATE", "50.00");       // no role
    // These three records each differ from the selection in a single key, pay run, employee or
    // company, so each proves that its key is checked.
    paid("AL", "SMAN1", "C-PRIVATE", "1.00", "200002");              // another file
    paid("AL", "SMAN1", "C-PRIVATE", "2.00", "200001", "000102");    // another employee
    paid("AL", "SMAN1", "C-PRIVATE", "4.00", "200001", "000101", "CUSX");  // another company
    const long long gone = paid("AL", "SMAN1", "C-PRIVATE", "8.00");
    {
        db::Cursor& c = company.session().use("cm001", "gone");
        c.go(gone);
        // This record matches every key and differs only in being marked deleted, so a sixth row
        // would mean that deleted records are counted.
        c.markDeleted();
        company.session().close("gone");
    }
    ASSERT_EQ(5, payroll_commission_report(company.session(), selection, {"LAKESIDE", "1 SHORE"}));
    EXPECT_EQ((std::vector<std::string>{"AL/ALICE ADAMS/SMITH, JOHN A/100.00",
                                        "AL/ALICE ADAMS/,/40.00",
                                        "AL//SMITH, JOHN A/50.00",
                                        "MG/MARY GRANT/ACME LEASING/30.00",
                                        "ZZ/ANNE B. ROY          (B)/ACME LEASING/20.00"}),
              rows());
    db::Cursor& r = company.session().cursor(kCommissionDeals);
    r.goTop();
    // The result column keeps seven characters, so "CERTIFIED" is cut to "CERTIFI".
    EXPECT_EQ("CERTIFI", r.text("cu191"));
    EXPECT_EQ(kDelivered, r.date("cu160"));
    EXPECT_EQ("ST1", r.text("cm122"));
    EXPECT_EQ(Decimal::parse("0.00"), r.decimal("gross"));
    // Moves to the C-MISSING row. A record whose customer is not found is still listed with its
    // amount; its name is only the comma left between two empty parts.
    r.skip();
    EXPECT_EQ("", r.text("cu1d9"));  // the missing customer's columns are empty
    db::Cursor& h = company.session().cursor(kCommissionHeader);
    h.goTop();
    EXPECT_EQ("Payroll No.: 200001", h.text("rpt103"));
    EXPECT_EQ("LAKESIDE", h.text("rpt101"));
    close_commission_report(company.session());

    // An employee with no records gives a count of 0, and the report is closed in the same way as
    // after a full run.
    selection.employee = "000999";
    EXPECT_EQ(0, payroll_commission_report(company.session(), selection, {}));
    close_commission_report(company.session());
}

TEST_F(PayrollCommissionReportTest, TheBatchNumberIsTheRegistersNextAndNoCounterIsWritten) {
    struct Case {
        std::optional<long long> counter;
        long long shown;
    } cases[] = {{std::nullopt, 10000}, {999999, 10000}, {12345, 12346}};
    for (const Case& c : cases) {
        CustomerCompany fresh(shell::declareCounterTables);
        addBatchCounter(fresh, c.counter);
        // The new company holds no commission records at all, so this also shows that the header
        // and its batch number are written when there are no rows.
        payroll_commission_report(fresh.session(), selection, {});
        db::Cursor& h = fresh.session().cursor(kCommissionHeader);
        h.goTop();
        EXPECT_EQ(c.shown, h.integer("rpt104"));
        close_commission_report(fresh.session());
        expectCounter(fresh, c.counter);
    }
}

TEST_F(PayrollCommissionReportTest, ThePrintShowsEachRecordUnderItsPayableName) {
    paid("AL", "SMAN1", "C-PRIVATE", "100.00");
    paid("MG", "-MGR-", "C-FIRM", "30.00");
    ASSERT_EQ(2, payroll_commission_report(company.session(), selection, {"LAKESIDE", "1 SHORE"}));
    const std::filesystem::path pdf = company.root() / "pa303.pdf";
    {
        // The block ends before close_commission_report, so the data object reading the result
        // table is gone by the time that table is closed.
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = pdf.string();
        report::SessionData rows(company.session(), kCommissionDeals);
        // Replaces the message display with one that does nothing, so the test does not depend on
        // anyone answering a message.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        const report::OutputResult written = report::runReport(store.load("PA303"), rows, request);
        // Taken off before the assertion: a failing ASSERT_EQ leaves the test at once, and the
        // hook would then stay in place for the tests that follow.
        report::setMessageHook({});
        ASSERT_EQ(report::OutputResult::Done, written);
    }
    close_commission_report(company.session());
    const std::string printed = torq::testing::pdfText(pdf.string());
    // The batch shows 10000 because this company has no counter row, and 130.00 is the total of
    // the two records, 100.00 + 30.00, which no single row contains.
    for (const char* phrase : {"Payroll No.: 200001", "Batch # 10000", "AL ALICE ADAMS",
                               "SMITH, JOHN A", "100.00", "MG MARY GRANT", "ACME LEASING", "130.00"})
        EXPECT_TRUE(torq::testing::hasPhrase(printed, phrase)) << phrase << "\n" << printed;
}

}  // namespace
}  // namespace torq::customers
