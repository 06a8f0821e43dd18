// The payables by supplier as of a date: which open and history lines are
// selected for today and for a past date, the ageing limits and unticked
// buckets in both formats, the suppliers missing from the master, the
// zero invoices and suppliers, one supplier alone and another company's
// lines, and the cursors the layouts print.
#include "payables/ap_by_supplier.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// Every request passes this date as its today, so the ages worked out below do not depend on the
// clock of the machine that runs the test.
const Date kToday = day(2024, 6, 30);
// Exactly 30 days before kToday, so a line that is 5 days old on this date is 35 days old today
// and moves up one ageing bucket.
const Date kPast = day(2024, 5, 31);

// One row for either the open table or the history table. The two defaulted members come last so
// that a test names them only when currency or company matters to it.
struct Line {
    const char* supplier;
    const char* invoice;
    int line;
    const char* type;
    Date date;
    const char* amount;
    const char* currency = "CAN";
    const char* company = kCompany;
};

Date ago(Date from, int days) {
    return from.addDays(-days);
}

class BySupplier : public PayableTest {
  protected:
    // Fills pa001 or pa002 from the same list, which works because the two tables number their
    // fields alike and differ in the prefix alone. Rows are appended in the order given, so a test
    // can write them out of key order to show that the report sorts them.
    void write(bool history, const std::vector<Line>& lines) {
        db::Cursor& c = session_->use(history ? "pa002" : "pa001", "fixture");
        const std::string p = history ? "pa2" : "pa1";
        // Pads the field number to two digits behind the prefix: with history set, 3 gives pa203
        // and 10 gives pa210; without it, 3 gives pa103.
        const auto f = [&](int n) { return p + std::to_string(n).insert(0, n < 10 ? "0" : ""); };
        for (const Line& l : lines)
            c.append({{f(0), Value::character(l.company)},
                      {f(1), Value::character(l.supplier)},
                      {f(2), Value::character(l.invoice)},
                      {f(3), Value::character(lineNumberText(l.line))},
                      {f(4), Value::character(l.type)},
                      {f(5), Value::date(l.date)},
                      {f(6), Value::numeric(money(l.amount))},
                      {f(7), Value::character(l.currency)},
                      {f(8), Value::character("CHQ" + std::to_string(l.line))},
                      {f(9), Value::character("REF" + std::string(l.invoice))},
                      {f(10), Value::character("remark of " + std::string(l.invoice))}});
        // The same alias serves both helpers and both tables, so it is closed before returning and
        // no fixture cursor stays open while a report runs.
        session_->close("fixture");
    }
    // All suppliers get the same two telephone numbers, but the numbers differ from each other, so
    // a swap of su109 and su110 in the report would show.
    void suppliers(const std::vector<std::pair<const char*, const char*>>& list,
                   const char* company = kCompany) {
        db::Cursor& c = session_->use("su001", "fixture");
        for (const auto& [code, name] : list)
            c.append({{"su100", Value::character(company)},
                      {"su101", Value::character(code)},
                      {"su102", Value::character(name)},
                      {"su109", Value::character("905-555-0101")},
                      {"su110", Value::character("905-555-0102")}});
        session_->close("fixture");
    }

    // Leaves the supplier and the buckets at their defaults, which means all suppliers and all
    // four buckets. Only asOf varies: equal to today it makes the report read the open table
    // alone, while an earlier date brings in history as well.
    SupplierReportRequest request(Date asOf = kToday) const {
        SupplierReportRequest r;
        r.company = kCompany;
        r.country = "CANADA";
        r.asOf = asOf;
        r.today = kToday;
        return r;
    }

    // The total comes first and the buckets follow from youngest to oldest, so one string shows
    // both where an amount went and whether it was counted in the total.
    static std::string text(const ledger::AgedAmounts& a) {
        return a.totaldue.toString(2) + " " + a.current.toString(2) + "/" +
               a.over30days.toString(2) + "/" + a.over60days.toString(2) + "/" +
               a.over90days.toString(2);
    }
    // "code total current/30/60/90" of each summary row.
    std::vector<std::string> summary(const SupplierReportRequest& r) {
        // Rows are kept in the order the report returns them, so each comparison with an expected
        // list checks the sort order too.
        std::vector<std::string> out;
        for (const SupplierSummaryRow& row : payablesBySupplier(*session_, r))
            out.push_back(row.suppliercode + " " + text(row.amounts));
        return out;
    }
    // "code invoice/type amount-text" of each detail row.
    std::vector<std::string> detail(const SupplierReportRequest& r) {
        // The amount is the printed text, 12 characters wide with the last two kept for CR. That
        // is why expected debits end in two blanks, as in "     300.00  ", and credits in CR, as
        // in "     30.00CR".
        std::vector<std::string> out;
        for (const SupplierDetailRow& row : payablesBySupplierDetail(*session_, r).rows)
            out.push_back(row.suppliercode + " " + row.invoice + "/" + row.transtype + " " +
                          row.amount);
        return out;
    }
    // "supplier invoice line" of each selected line.
    std::vector<std::string> selected(const SupplierReportRequest& r) {
        // The stored line number is three characters wide and right-aligned, hence the run of
        // three blanks before a one-digit number in the expected strings. The table name tells
        // open lines from history lines.
        std::vector<std::string> out;
        for (const PayableLine& l : payablesAsOf(*session_, r))
            out.push_back(l.supplier + " " + l.document + " " + l.line + " " + l.table);
        return out;
    }
};

TEST_F(BySupplier, TodayReadsTheOpenItemsOnlyAndLeavesOutLaterLines) {
    suppliers({{kSupplier, "ACME PARTS"}});
    write(false, {{kSupplier, "0000001", 0, "INV", ago(kToday, 5), "100.00"},
                  {kSupplier, "0000002", 0, "INV", kToday.addDays(1), "40.00"}});
    // Both history lines are dated before today and leave 50.00 unpaid, so reading history here
    // would add two lines and raise the total from 100.00 to 150.00.
    write(true, {{kSupplier, "0000003", 0, "INV", ago(kToday, 50), "70.00"},
                 {kSupplier, "0000003", 1, "PAY", ago(kToday, 40), "-20.00"}});
    EXPECT_EQ((std::vector<std::string>{"ACME 0000001   0 pa001"}), selected(request()));
    EXPECT_EQ((std::vector<std::string>{"ACME 100.00 100.00/0.00/0.00/0.00"}), summary(request()));
}

// The past date needs both tables, because an invoice settled since then has moved to history
// although it was still owing on that day. Lines dated after the date are dropped from either
// table.
TEST_F(BySupplier, APastDateMergesHistoryByKeyAndShowsTheBalanceOfThatDay) {
    suppliers({{kSupplier, "ACME PARTS"}, {kOtherSupplier, "DECOR SUPPLY"}});
    write(false, {{kSupplier, "0000002", 0, "INV", ago(kPast, 10), "40.00"},
                  {kOtherSupplier, "0000001", 0, "INV", ago(kPast, 3), "5.00"},
                  // Written after the date: not there yet.
                  {kSupplier, "0000004", 0, "INV", kPast.addDays(2), "900.00"}});
    write(true, {// Paid after the date: its full balance of that day.
                 {kSupplier, "0000001", 0, "INV", ago(kPast, 35), "300.00"},
                 {kSupplier, "0000001", 1, "PAY", kPast.addDays(5), "-300.00"},
                 // Paid before: nothing left.
                 {kSupplier, "0000003", 0, "INV", ago(kPast, 70), "80.00"},
                 {kSupplier, "0000003", 1, "PAY", ago(kPast, 1), "-80.00"}});
    // Invoice 0000003 sums to zero, yet both its lines are selected. Selection looks at dates,
    // company and supplier; leaving out settled invoices is the job of the two formats that work
    // on these lines.
    EXPECT_EQ((std::vector<std::string>{"ACME 0000001   0 pa002", "ACME 0000002   0 pa001",
                                        "ACME 0000003   0 pa002", "ACME 0000003   1 pa002",
                                        "DECOR 0000001   0 pa001"}),
              selected(request(kPast)));
    // ACME is 300.00 + 40.00. The 300.00 is 35 days old on the past date and falls in the 30-day
    // bucket, and its payment five days after that date does not reduce it.
    EXPECT_EQ((std::vector<std::string>{"ACME 340.00 40.00/300.00/0.00/0.00",
                                        "DECOR 5.00 5.00/0.00/0.00/0.00"}),
              summary(request(kPast)));
    EXPECT_EQ(
        (std::vector<std::string>{"ACME 0000001/INV     300.00  ", "ACME 0000002/INV      40.00  ",
                                  "DECOR 0000001/INV       5.00  "}),
        detail(request(kPast)));
}

TEST_F(BySupplier, OpenLinesComeFirstOnEqualKeys) {
    suppliers({{kSupplier, "ACME PARTS"}});
    write(true, {{kSupplier, "0000001", 0, "INV", ago(kPast, 20), "50.00"}});
    write(false, {{kSupplier, "0000001", 1, "ADJ", ago(kPast, 2), "5.00"}});
    EXPECT_EQ((std::vector<std::string>{"ACME 0000001   1 pa001", "ACME 0000001   0 pa002"}),
              selected(request(kPast)));
}

// Each limit belongs to the older bucket: 29 days is current and 30 is not, 89 days is in the
// 60-day bucket and 90 in the last one.
TEST_F(BySupplier, InvoicesAgeByTheirEarliestLineAtTheBucketLimits) {
    // One supplier per age; a payment of today does not make an invoice younger.
    const struct {
        const char* supplier;
        int daysBack;
    } ages[] = {{"S29", 29}, {"S30", 30}, {"S89", 89}, {"S90", 90}};
    // A supplier for each age gives each its own summary row, so a wrong limit shows up against
    // the age that caused it.
    for (const auto& a : ages) {
        suppliers({{a.supplier, a.supplier}});
        write(false, {{a.supplier, "0000001", 0, "INV", ago(kToday, a.daysBack), "15.00"},
                      {a.supplier, "0000001", 1, "PAY", kToday, "-5.00"}});
    }
    EXPECT_EQ((std::vector<std::string>{
                  "S29 10.00 10.00/0.00/0.00/0.00", "S30 10.00 0.00/10.00/0.00/0.00",
                  "S89 10.00 0.00/0.00/10.00/0.00", "S90 10.00 0.00/0.00/0.00/10.00"}),
              summary(request()));
    // The grand total adds up the four suppliers, 10.00 in each bucket.
    EXPECT_EQ("40.00 10.00/10.00/10.00/10.00",
              text(payablesBySupplierDetail(*session_, request()).totals));
}

TEST_F(BySupplier, AnUntickedBucketIsInNeitherFormatAndItsLinesAreNotPrinted) {
    suppliers({{kSupplier, "ACME PARTS"}});
    // Invoice 0000002 is 400.00 - 50.00 = 350.00 at 65 days, all of it in the unticked bucket. Its
    // payment is only 5 days old, but it follows the invoice and must not appear as -50.00 in the
    // current bucket.
    write(false, {{kSupplier, "0000001", 0, "INV", ago(kToday, 10), "100.00"},
                  {kSupplier, "0000002", 0, "INV", ago(kToday, 65), "400.00"},
                  {kSupplier, "0000002", 1, "PAY", ago(kToday, 5), "-50.00"},
                  {kSupplier, "0000003", 0, "INV", ago(kToday, 95), "800.00"}});
    SupplierReportRequest r = request();
    // The flags run in bucket order: current, 30, 60 and 90 days. An unticked bucket is taken out
    // of the total as well, giving 900.00 and not 1250.00.
    r.buckets = {true, true, false, true};
    EXPECT_EQ((std::vector<std::string>{"ACME 900.00 100.00/0.00/0.00/800.00"}), summary(r));
    const SupplierDetailReport d = payablesBySupplierDetail(*session_, r);
    EXPECT_EQ("900.00 100.00/0.00/0.00/800.00", text(d.totals));
    EXPECT_EQ((std::vector<std::string>{"ACME 0000001/INV     100.00  ",
                                        "ACME 0000003/INV     800.00  "}),
              detail(r));
    // Stops the test here when there are no rows, since front() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(d.rows.empty());
    // A detail row carries the sums of its whole supplier: the first row belongs to the 100.00
    // invoice but shows 900.00.
    EXPECT_EQ("900.00 100.00/0.00/0.00/800.00", text(d.rows.front().amounts));
}

// The summary drops a supplier by its total, not by its buckets: 60.00 current and -60.00 at 100
// days make zero. The detail applies the zero test to each invoice by itself, so the two formats
// can list different suppliers.
TEST_F(BySupplier, ASupplierWhoseCountedInvoicesSumToZeroIsNotInTheSummary) {
    suppliers({{kSupplier, "ACME PARTS"}, {kOtherSupplier, "DECOR SUPPLY"}});
    write(false, {// Current and 90+ days cancel out, though neither bucket is zero.
                  {kSupplier, "0000001", 0, "INV", ago(kToday, 5), "60.00"},
                  {kSupplier, "0000002", 0, "C/N", ago(kToday, 100), "-60.00"},
                  {kOtherSupplier, "0000003", 0, "INV", ago(kToday, 5), "1.00"}});
    EXPECT_EQ((std::vector<std::string>{"DECOR 1.00 1.00/0.00/0.00/0.00"}), summary(request()));
    // The detail lists both of its invoices, each not zero.
    EXPECT_EQ(
        (std::vector<std::string>{"ACME 0000001/INV      60.00  ", "ACME 0000002/C/N      60.00CR",
                                  "DECOR 0000003/INV       1.00  "}),
        detail(request()));
}

// The grand total of the detail includes the unknown supplier, 10.00 + 20.00 = 30.00, while the
// summary adds up to 10.00. The totals of the two formats therefore agree only when every supplier
// is in the master.
TEST_F(BySupplier, ASupplierMissingFromTheMasterIsInTheDetailOnlyUnderItsCodeInBraces) {
    suppliers({{kSupplier, "ACME PARTS"}});
    write(false, {{kSupplier, "0000001", 0, "INV", ago(kToday, 5), "10.00"},
                  {"GONE", "0000002", 0, "INV", ago(kToday, 5), "20.00"}});
    EXPECT_EQ((std::vector<std::string>{"ACME 10.00 10.00/0.00/0.00/0.00"}), summary(request()));
    const SupplierDetailReport d = payablesBySupplierDetail(*session_, request());
    ASSERT_EQ(2u, d.rows.size());
    EXPECT_EQ("ACME PARTS", d.rows[0].suppliername);
    EXPECT_EQ("905-555-0101", d.rows[0].restel);
    EXPECT_EQ("905-555-0102", d.rows[0].bustel);
    EXPECT_EQ("{GONE}", d.rows[1].suppliername);
    EXPECT_EQ("", d.rows[1].restel);
    EXPECT_EQ("", d.rows[1].bustel);
    EXPECT_EQ("30.00 30.00/0.00/0.00/0.00", text(d.totals));
}

// The zero test takes the invoice as a whole: 0000001 nets 50.00 - 50.00 and loses both lines,
// while 0000002 nets 50.00 and keeps both, its payment included.
TEST_F(BySupplier, DetailPrintsAnInvoiceWithItsLinesUnlessItSumsToZeroOrItsAgeIsUnticked) {
    suppliers({{kSupplier, "ACME PARTS"}});
    write(false, {// Paid off up to the date: not printed, nor its payment.
                  {kSupplier, "0000001", 0, "INV", ago(kToday, 10), "50.00"},
                  {kSupplier, "0000001", 1, "PAY", ago(kToday, 2), "-50.00"},
                  // Printed with its payment.
                  {kSupplier, "0000002", 0, "INV", ago(kToday, 12), "80.00"},
                  {kSupplier, "0000002", 1, "PAY", ago(kToday, 1), "-30.00"},
                  // A line whose document line is not there: printed as it comes.
                  {kSupplier, "0000003", 1, "ADJ", ago(kToday, 3), "7.00"}});
    EXPECT_EQ(
        (std::vector<std::string>{"ACME 0000002/INV      80.00  ", "ACME 0000002/PAY      30.00CR",
                                  "ACME 0000003/ADJ       7.00  "}),
        detail(request()));
}

TEST_F(BySupplier, DetailTestsTheDocumentLinesOwnAgeNotItsInvoices) {
    // The invoice's earliest line (a debit note before its document line)
    // puts it in "30 Days", which is ticked; its document line is 20 days
    // old and "Current" is not ticked, so nothing of it is printed.
    suppliers({{kSupplier, "ACME PARTS"}});
    write(false, {{kSupplier, "0000001", 0, "INV", ago(kToday, 20), "50.00"},
                  {kSupplier, "0000001", 1, "D/N", ago(kToday, 40), "5.00"}});
    SupplierReportRequest r = request();
    r.buckets = {false, true, true, true};
    EXPECT_EQ((std::vector<std::string>{}), detail(r));
    // The totals go by the invoice's age of 40 days and still count 50.00 + 5.00, although no row
    // is printed. The debit note is old enough for a ticked bucket itself, but it is left out
    // along with its document line.
    EXPECT_EQ("55.00 0.00/55.00/0.00/0.00", text(payablesBySupplierDetail(*session_, r).totals));
}

TEST_F(BySupplier, AnEmptyAsOfDateSelectsNothing) {
    suppliers({{kSupplier, "ACME PARTS"}});
    write(false, {{kSupplier, "0000001", 0, "INV", ago(kToday, 5), "10.00"}});
    // Date() is the empty date. It is not taken to mean today, which would have listed the 10.00.
    EXPECT_TRUE(summary(request(Date())).empty());
    EXPECT_TRUE(detail(request(Date())).empty());
}

TEST_F(BySupplier, OneSupplierAloneAndNeverAnotherCompanysLines) {
    suppliers({{kSupplier, "ACME PARTS"}, {kOtherSupplier, "DECOR SUPPLY"}});
    // The same supplier code exists in both companies under different names, so a name lookup by
    // code alone could return the wrong one.
    suppliers({{kSupplier, "ACME ELSEWHERE"}}, kOtherCompany);
    const std::vector<Line> lines = {
        {kSupplier, "0000001", 0, "INV", ago(kPast, 5), "10.00"},
        {kOtherSupplier, "0000002", 0, "INV", ago(kPast, 5), "20.00"},
        {kSupplier, "0000009", 0, "INV", ago(kPast, 5), "99.00", "CAN", kOtherCompany},
    };
    write(false, lines);
    // The foreign line in the open table is there for both dates; this one matters for the past
    // date, when history is read too.
    write(true, {{kSupplier, "0000008", 0, "INV", ago(kPast, 5), "77.00", "CAN", kOtherCompany}});
    // Five days old on the past date, 35 today.
    const struct {
        Date asOf;
        std::vector<std::string> summary;
    } cases[] = {
        {kPast, {"ACME 10.00 10.00/0.00/0.00/0.00", "DECOR 20.00 20.00/0.00/0.00/0.00"}},
        {kToday, {"ACME 10.00 0.00/10.00/0.00/0.00", "DECOR 20.00 0.00/20.00/0.00/0.00"}},
    };
    for (const auto& [asOf, expected] : cases) {
        SCOPED_TRACE(asOf.toDtos());
        EXPECT_EQ(expected, summary(request(asOf)));
        SupplierReportRequest one = request(asOf);
        // Narrows the request to one code. The row of the other supplier must go, and the name
        // must still come from this company's master.
        one.supplier = kSupplier;
        EXPECT_EQ((std::vector<std::string>{"ACME 0000001/INV      10.00  "}), detail(one));
        EXPECT_EQ("ACME PARTS", payablesBySupplierDetail(*session_, one).rows.at(0).suppliername);
    }
}

// The country is CANADA, so a blank code prints as CAN$. A two-letter code is right-aligned in
// three places before the dollar sign, so US gives " US$" and the signs line up.
TEST_F(BySupplier, ABlankCurrencyBecomesTheCountrysFirstThreeCharacters) {
    suppliers({{kSupplier, "ACME PARTS"}});
    write(false, {{kSupplier, "0000001", 0, "INV", ago(kToday, 5), "10.00", ""},
                  {kSupplier, "0000002", 0, "INV", ago(kToday, 5), "10.00", "US"}});
    const SupplierDetailReport d = payablesBySupplierDetail(*session_, request());
    ASSERT_EQ(2u, d.rows.size());
    EXPECT_EQ("CAN$", d.rows[0].currencycd);
    EXPECT_EQ(" US$", d.rows[1].currencycd);
}

TEST_F(BySupplier, TheCursorsHoldTheHeaderRowsAndGrandTotals) {
    suppliers({{kSupplier, "ACME PARTS"}, {kOtherSupplier, "DECOR SUPPLY"}});
    write(false, {{kSupplier, "0000001", 0, "INV", ago(kToday, 5), "10.00"},
                  {kOtherSupplier, "0000002", 0, "INV", ago(kToday, 45), "20.00"}});
    SupplierReportHeader header;
    header.dealerName = "ABC MOTORS";
    header.selection = supplierReportSelection(true, kToday);
    EXPECT_EQ("Detail Listing  AsOf: 06/30/2024", header.selection);
    EXPECT_EQ("Summary Listing  AsOf: 06/30/2024", supplierReportSelection(false, kToday));
    // For the detail layout, summary_rpt holds a single row with the grand totals. The values read
    // below come from the first record of each cursor, where the build leaves the record pointer.
    buildSupplierDetailCursors(*session_, header, payablesBySupplierDetail(*session_, request()));
    db::Cursor& h = session_->cursor("header1");
    EXPECT_EQ("ACCOUNTS PAYABLE BY SUPPLIER", textOf(h.value("rpt100")));
    EXPECT_EQ("Detail Listing  AsOf: 06/30/2024", textOf(h.value("rpt103")));
    db::Cursor& d = session_->cursor("detail_rpt");
    EXPECT_EQ(2, d.count());
    EXPECT_EQ("ACME PARTS", textOf(d.value("suppliername")));
    EXPECT_EQ("10.00", textOf(d.value("totaldue")));
    db::Cursor& s = session_->cursor("summary_rpt");
    EXPECT_EQ(1, s.count());
    // 10.00 at 5 days and 20.00 at 45 days, so the 30-day bucket holds 20.00 of the 30.00.
    EXPECT_EQ("30.00", textOf(s.value("totaldue")));
    EXPECT_EQ("20.00", textOf(s.value("over30days")));
    // Runs in the same session on purpose: the summary build has to close the detail cursor of the
    // earlier print and refill summary_rpt with one row per supplier. The cursors are then looked
    // up by name again, because the references above belong to the earlier build.
    buildSupplierSummaryCursors(*session_, header, payablesBySupplier(*session_, request()));
    EXPECT_FALSE(session_->isOpen("detail_rpt"));
    EXPECT_EQ(2, session_->cursor("summary_rpt").count());
}

}  // namespace
}  // namespace torq::payables
