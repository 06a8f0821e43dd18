// One supplier's print-out: the header with its address lines moved up,
// the open items' running balances, remarks and ageing from today, the
// paid-off invoices with their cheque numbers last first, the history
// range and the order by the supplier's invoice number, and the
// transaction listing with its open range, deal customers and contracts;
// never another company's lines, suppliers, deals or a stock number that
// is not a vehicle.
#include "payables/ap_printout.h"

#include <gtest/gtest.h>

#include "customers/customer_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables {
namespace {

using namespace testing;
using utf8::trimmed;

// Passed to supplierCurrent as its today and used as the base of the dates written below, so the
// ages stay fixed whatever the clock says.
const Date kToday = day(2024, 6, 30);

// One open or history row, dated by its age in days. The texts are plain pointers, so a string
// built by a test must live until write() has returned.
struct Line {
    const char* invoice;
    int line;
    const char* type;
    int daysBack;
    const char* amount;
    const char* cheque = "";
    const char* reference = "";
    const char* remark = "";
    const char* company = kCompany;
    const char* supplier = kSupplier;
};

class SupplierPrintout : public PayableTest {
  protected:
    // Adds the customer and vehicle tables to the payable ones, because the print-out looks up
    // VINs by stock number and the transaction listing looks up deals.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = payableCatalogue();
        customers::declareTables(*c);
        vehicles::declareTables(*c);
        return c;
    }
    // Opens and closes the table for each row, so no cursor is left on it when the code under test
    // opens the same table.
    void add(const char* table, const db::FieldValues& fields) {
        session_->use(table, "fixture").append(fields);
        session_->close("fixture");
    }
    // Both tables take the same list, as their fields differ only in the prefix. Dates count back
    // from kToday, so a larger daysBack is an older line.
    void write(bool history, const std::vector<Line>& lines) {
        const std::string p = history ? "pa2" : "pa1";
        for (const Line& l : lines)
            add(history ? "pa002" : "pa001", {{p + "00", Value::character(l.company)},
                                              {p + "01", Value::character(l.supplier)},
                                              {p + "02", Value::character(l.invoice)},
                                              {p + "03", Value::character(lineNumberText(l.line))},
                                              {p + "04", Value::character(l.type)},
                                              {p + "05", Value::date(kToday.addDays(-l.daysBack))},
                                              {p + "06", Value::numeric(money(l.amount))},
                                              {p + "07", Value::character("CAN")},
                                              {p + "08", Value::character(l.cheque)},
                                              {p + "09", Value::character(l.reference)},
                                              {p + "10", Value::character(l.remark)}});
    }
    // The stock table and the history table share their field names, so one helper serves ve001
    // and ve001h.
    void vehicle(const char* table, const char* stock, const char* vin) {
        add(table, {{"ve111", Value::character(stock)}, {"ve107", Value::character(vin)}});
    }
    const PrintoutPlace place{kCompany, ""};
};

// "invoice|type|balance|remarks" of each row.
std::vector<std::string> shown(const std::vector<PrintoutLine>& rows) {
    // The invoice number is blank on the later rows of an invoice, so those strings start with the
    // bar. Remarks are compared untrimmed, which catches stray blanks left when their parts are
    // joined.
    std::vector<std::string> out;
    for (const PrintoutLine& r : rows)
        out.push_back(r.invoice + "|" + r.transtype + "|" + r.balance.rounded(2).toString() + "|" +
                      r.remarks);
    return out;
}

TEST_F(SupplierPrintout, TheHeaderMovesBlankAddressLinesUp) {
    // The third line is the city line, built from city, province and postal code with two blanks
    // before the code. It moves up when a line above it is blank, and the last line is then left
    // empty.
    const struct {
        const char *code, *line1, *line2;
        std::vector<std::string> lines;
    } cases[] = {
        {"S1", "12 MILL RD", "UNIT 4", {"12 MILL RD", "UNIT 4", "GUELPH, ON  N1H 2K3"}},
        {"S2", "", "UNIT 4", {"UNIT 4", "GUELPH, ON  N1H 2K3", ""}},
        {"S3", "12 MILL RD", "", {"12 MILL RD", "GUELPH, ON  N1H 2K3", ""}},
        // Line 1 takes the blank line 2; line 2 then holds the city line.
        {"S4", "", "", {"", "GUELPH, ON  N1H 2K3", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        add("su001", {{"su100", Value::character(kCompany)},
                      {"su101", Value::character(c.code)},
                      {"su102", Value::character("  ACME PARTS ")},
                      {"su103", Value::character(c.line1)},
                      {"su104", Value::character(c.line2)},
                      {"su105", Value::character("GUELPH")},
                      {"su106", Value::character("ON")},
                      {"su108", Value::character("N1H 2K3")},
                      {"su109", Value::character("519-555-0100")},
                      {"su110", Value::character("519-555-0101")}});
        const PrintoutSupplier s = printoutSupplier(*session_, kCompany, c.code);
        EXPECT_EQ(c.lines, (std::vector<std::string>{s.address1, s.address2, s.address3}));
        EXPECT_EQ("ACME PARTS", s.name);
        EXPECT_EQ(c.code, s.code);
        EXPECT_EQ("519-555-0101", s.fax);
    }
    // Another company's supplier of the same code is not this one's.
    add("su001", {{"su100", Value::character(kOtherCompany)},
                  {"su101", Value::character(kSupplier)},
                  {"su102", Value::character("ELSEWHERE")}});
    // This company has only S1 to S4, so the code is found solely under the other company and the
    // result must equal a default supplier.
    EXPECT_EQ(PrintoutSupplier{}, printoutSupplier(*session_, kCompany, kSupplier));
    // The default name is one blank, not an empty string, so code that tests for a missing
    // supplier cannot rely on empty().
    EXPECT_EQ(" ", PrintoutSupplier{}.name);
}

// The balance starts afresh with each invoice: 100.00, 70.00, 50.00, and then -15.00 for the
// credit note rather than 35.00. The 999.00 and 888.00 lines would change the rows if the company
// or the supplier were ignored.
TEST_F(SupplierPrintout, OpenItemsRunTheirBalanceAndShowTheControlNumberOnce) {
    write(false, {{"0000001", 0, "INV", 40, "100.00", "", "INV-77", "BRAKES"},
                  {"0000001", 1, "PAY", 10, "-30.00", "1001"},
                  {"0000001", 2, "PAY", 5, "-20.00", "1002", "", "PART"},
                  {"0000002", 0, "C/N", 3, "-15.00", "", "CN-1"},
                  {"0000009", 0, "INV", 3, "999.00", "", "", "", kOtherCompany},
                  {"0000008", 0, "INV", 3, "888.00", "", "", "", kCompany, kOtherSupplier}});
    const SupplierCurrent c = supplierCurrent(*session_, place, kSupplier, kToday);
    EXPECT_EQ((std::vector<std::string>{"0000001|INV|100.00|BRAKES", "|PAY|70.00|#1001",
                                        "|PAY|50.00|#1002 PART", "0000002|C/N|-15.00|"}),
              shown(c.rows));
    // The key is the reference padded to 15 characters, the 7-character invoice number and the
    // 3-character line number. Its fixed widths make a plain text sort group the rows properly.
    EXPECT_EQ("INV-77         0000001  0", c.rows[0].transkey);
    EXPECT_EQ("INV-77         0000001  2", c.rows[2].transkey);  // the invoice's reference
    EXPECT_EQ("CN-1           0000002  0", c.rows[3].transkey);
    // Among the open items the memo of a payment is its cheque number, unlike in the history,
    // where it is the row's own reference.
    EXPECT_EQ("1002", trimmed(c.rows[2].transmemo));
    EXPECT_EQ("     30.00CR", c.rows[1].amount);
}

TEST_F(SupplierPrintout, TheAgeingCountsEveryOpenInvoiceFromTodayByItsEarliestDate) {
    // The net amounts are 1, 2, 4, 8 and 16, so any sum shows which invoices went into it. The
    // last one is 50.00 - 34.00 = 16.00.
    write(false, {{"0000029", 0, "INV", 29, "1.00"},
                  {"0000030", 0, "INV", 30, "2.00"},
                  {"0000089", 0, "INV", 89, "4.00"},
                  {"0000090", 0, "INV", 90, "8.00"},
                  // A payment of today on a 95-day invoice ages with its invoice.
                  {"0000095", 0, "INV", 95, "50.00"},
                  {"0000095", 1, "PAY", 0, "-34.00", "1003"},
                  {"0000099", 0, "INV", 200, "500.00", "", "", "", kOtherCompany}});
    const ledger::AgedAmounts a = supplierCurrent(*session_, place, kSupplier, kToday).ageing;
    EXPECT_EQ(money("1.00"), a.current);
    EXPECT_EQ(money("2.00"), a.over30days);
    EXPECT_EQ(money("4.00"), a.over60days);
    // 8.00 + 16.00. Had the payment aged by its own date, this bucket would hold 58.00 and the
    // current one -33.00.
    EXPECT_EQ(money("24.00"), a.over90days);
    EXPECT_EQ(money("31.00"), a.totaldue);
}

// A reference counts as a stock number only on a full match with a vehicle, looked up in ve001
// first and in ve001h after that. The VIN goes to the end of the remarks, and without a match the
// remarks stay as they were.
TEST_F(SupplierPrintout, RemarksEndWithTheVinOfAStockNumberFromStockOrHistory) {
    vehicle("ve001", "STK1", "1FTEW1EP5KFA00001");
    vehicle("ve001h", "STK2", "2HGFC2F59KH500002");
    // STK1 is now in both tables, so the result shows which one wins.
    vehicle("ve001h", "STK1", "SOLD-BEFORE");  // the stock comes first
    vehicle("ve001", "STK30", "3VWFE21C04M000003");  // STK3 is only its beginning
    // A named string, because the Line below keeps just a pointer to its characters.
    const std::string long40(40, 'R');
    write(false, {{"0000001", 0, "INV", 5, "10.00", "", "STK1", "PREP"},
                  {"0000002", 0, "INV", 5, "10.00", "", "STK2"},
                  {"0000003", 0, "INV", 5, "10.00", "", "STK3", "NOT A VEHICLE"},
                  {"0000004", 0, "INV", 5, "10.00", "77", "STK1", long40.c_str()}});
    const SupplierCurrent c = supplierCurrent(*session_, place, kSupplier, kToday);
    ASSERT_EQ(4u, c.rows.size());
    EXPECT_EQ("PREP VIN:1FTEW1EP5KFA00001", c.rows[0].remarks);
    // With neither cheque nor remark, the text starts at VIN: without a leading blank.
    EXPECT_EQ("VIN:2HGFC2F59KH500002", c.rows[1].remarks);
    EXPECT_EQ("NOT A VEHICLE", c.rows[2].remarks);
    // "#77 " + 40 + " VIN:" + 17 cut at 60.
    EXPECT_EQ(("#77 " + long40 + " VIN:1FTEW1EP5KFA00001").substr(0, 60), c.rows[3].remarks);
    EXPECT_EQ(60u, c.rows[3].remarks.size());
}

// The document row gathers the cheque numbers of its payments, the highest line first, ahead of
// its own remark and VIN. The last argument decides whether rows other than documents and credit
// notes are listed; the cheques are gathered either way.
TEST_F(SupplierPrintout, HistoryPutsTheLastChequeFirstAndListsCreditNotesOrEveryLine) {
    vehicle("ve001h", "STK9", "VIN9");
    write(true, {{"0000001", 0, "INV", 60, "100.00", "", "STK9", "ROOF"},
                 {"0000001", 1, "PAY", 50, "-40.00", "1001", "", "FIRST"},
                 {"0000001", 2, "C/N", 45, "-10.00", "", "CN-5", "RETURN"},
                 {"0000001", 3, "PAY", 40, "-50.00", "1002"},
                 {"0000001", 4, "ADJ", 40, "0.00", "", "", ""},
                 {"0000002", 0, "INV", 30, "25.00", "", "INV-2"},
                 {"0000002", 1, "PAY", 20, "-25.00", ""},  // no cheque number
                 {"0000009", 0, "INV", 30, "99.00", "", "", "", kOtherCompany}});
    // The balance here does not run: the document row shows the invoice amount and the later rows
    // show zero.
    EXPECT_EQ((std::vector<std::string>{"0000001|INV|100.00|#1002 #1001 ROOF VIN:VIN9",
                                        "|C/N|0.00|RETURN", "0000002|INV|25.00|"}),
              shown(supplierHistory(*session_, place, kSupplier, false)));
    // Now payments and adjustments are listed too, the zero adjustment included, and the document
    // row is the same as before.
    const std::vector<PrintoutLine> all = supplierHistory(*session_, place, kSupplier, true);
    EXPECT_EQ(
        (std::vector<std::string>{"0000001|INV|100.00|#1002 #1001 ROOF VIN:VIN9",
                                  "|PAY|0.00|#1001 FIRST", "|C/N|0.00|RETURN", "|PAY|0.00|#1002",
                                  "|ADJ|0.00|", "0000002|INV|25.00|", "|PAY|0.00|"}),
        shown(all));
    // Later rows show their own reference as the memo, payments too.
    EXPECT_EQ("CN-5", trimmed(all[2].transmemo));
    // The payment was made by cheque 1001, but it has no reference, so its memo is empty.
    EXPECT_EQ("", trimmed(all[1].transmemo));
    EXPECT_EQ("STK9           0000001  3", all[3].transkey);
}

TEST_F(SupplierPrintout, TheHistoryRangeTestsEachRowsOwnDateAndTheOrderFollowsTheTranskey) {
    // The references run against the control numbers, so the two print orders cannot be confused:
    // AAA-1 belongs to 0000002 and ZZZ-9 to 0000001.
    write(true, {{"0000001", 0, "INV", 60, "100.00", "", "ZZZ-9"},
                 {"0000001", 1, "C/N", 10, "-100.00"},
                 {"0000002", 0, "INV", 30, "25.00", "", "AAA-1"},
                 {"0000002", 1, "C/N", 5, "-25.00"}});
    // Built once and then filtered for each case. Invoice numbers are blanked at this stage, so a
    // credit note whose document row falls outside the range prints with no invoice number.
    const std::vector<PrintoutLine> rows = supplierHistory(*session_, place, kSupplier, false);
    const ValueSettings dates{false, true, DateFormat::American};
    // Writes the date month first, to match the American format in the settings above: 10 days
    // back gives 06/20/2024.
    const auto mdy = [](int daysBack) {
        const Date d = kToday.addDays(-daysBack);
        char b[16];
        std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.month(), d.day(), d.year());
        return std::string(b);
    };
    // Both ends are inclusive. From 40 to 10 days back keeps the credit note of day 10 and the
    // invoice of day 30, and drops the invoice of day 60 and the credit note of day 5. Text that
    // is not a date leaves that end open and adds nothing to the heading.
    const struct {
        std::string from, to, text;
        std::vector<std::string> rows;  // "invoice|type" in print order
    } cases[] = {
        {"", "", "", {"0000001|INV", "|C/N", "0000002|INV", "|C/N"}},
        {mdy(40), mdy(10), "From " + mdy(40) + " To " + mdy(10), {"|C/N", "0000002|INV"}},
        {mdy(30), "", "From " + mdy(30), {"|C/N", "0000002|INV", "|C/N"}},
        {"", mdy(30), "Up To " + mdy(30), {"0000001|INV", "0000002|INV"}},
        {"not a day", "", "", {"0000001|INV", "|C/N", "0000002|INV", "|C/N"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from + "-" + c.to);
        const ledger::HistoryPeriod period = ledger::historyPeriod(c.from, c.to, dates);
        EXPECT_EQ(c.text, period.text);
        std::vector<std::string> got;
        for (const PrintoutLine& r : printoutRows(rows, period, false))
            got.push_back(r.invoice + "|" + r.transtype);
        EXPECT_EQ(c.rows, got);
    }
    // By the supplier's invoice number: AAA-1 before ZZZ-9.
    std::vector<std::string> ordered;
    // The empty period sets no limits, and the flag sorts by transkey. Each credit note shares the
    // reference of its invoice and has a higher line number, so it stays right behind it.
    for (const PrintoutLine& r : printoutRows(rows, {}, true))
        ordered.push_back(r.invoice + "|" + r.transtype);
    EXPECT_EQ((std::vector<std::string>{"0000002|INV", "|C/N", "0000001|INV", "|C/N"}), ordered);
}

TEST_F(SupplierPrintout, TheCursorsCarryAnAgeingRowForTheCurrentPrintOutOnly) {
    write(false, {{"0000001", 0, "INV", 5, "10.00"}});
    const SupplierCurrent c = supplierCurrent(*session_, place, kSupplier, kToday);
    SupplierPrintoutHeader header;
    header.title = "SUPPLIER PAYABLES TRANSACTION PRINT-OUT";
    // No supplier was written in this test, so the header carries the blank default supplier.
    header.supplier = printoutSupplier(*session_, kCompany, kSupplier);
    buildSupplierPrintoutCursors(*session_, header, c.ageing, c.rows, "CURRENT_RPT");
    EXPECT_EQ(1, session_->cursor("ageing").recordCount());
    EXPECT_EQ(money("10.00"), session_->cursor("ageing").decimal("owning"));
    EXPECT_EQ(money("10.00"), session_->cursor("CURRENT_RPT").decimal("balance"));
    // Skips the 15 characters of the reference, which are blanks here. Trimming the key on the
    // left would shift the invoice number out of its place.
    EXPECT_EQ("0000001  0", session_->cursor("CURRENT_RPT").text("transkey").substr(15));
    // Without ageing, the ageing cursor must still exist but hold no rows. It is filled from the
    // first build, so this also shows that the row of an earlier print does not remain.
    buildSupplierPrintoutCursors(*session_, header, std::nullopt, c.rows, "HISTORY_RPT");
    EXPECT_EQ(0, session_->cursor("ageing").recordCount());
    EXPECT_EQ(1, session_->cursor("HISTORY_RPT").recordCount());
}

// With no personal name the trimmed company stands alone; otherwise it follows in brackets. A
// missing initial leaves one blank, not two, but the blank before the last name stays even without
// a first name, which gives " SMITH" and, with everything blank, " ".
TEST_F(SupplierPrintout, TheDealCustomerIsTheCompanyOrThePersonWithTheCompanyBehind) {
    const struct {
        const char *first, *initial, *last, *company, *name;
    } cases[] = {
        {"", "", "", " NORTH FLEET ", "NORTH FLEET"},
        {"ANNE", "B", "SMITH", "", "ANNE B SMITH"},
        {"ANNE", "", "SMITH", "NORTH FLEET", "ANNE SMITH [NORTH FLEET]"},
        {"", "", "SMITH", "", " SMITH"},
        {"", "", "", "", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, dealCustomerName(c.first, c.initial, c.last, c.company)) << c.name;
}

TEST_F(SupplierPrintout, TransactionsTakeOpenThenHistoryLinesOfAnOpenEndedRange) {
    add("su001", {{"su100", Value::character(kCompany)},
                  {"su101", Value::character(kSupplier)},
                  {"su102", Value::character("ACME PARTS")}});
    // The deal is found by company and stock number. Its contract number and dates are shown only
    // on a line whose remarks name the product, here LIFEGUARD.
    add("cu001", {{"cu100", Value::character(kCompany)},
                  {"cu1a7", Value::character("STK1")},
                  {"cu102", Value::character("ANNE")},
                  {"cu104", Value::character("SMITH")},
                  {"cu1k5", Value::character("LIFEGUARD")},
                  {"cu1h0", Value::character("WC-77")},
                  {"cu165", Value::date(day(2025, 1, 31))},
                  {"cu168", Value::date(day(2027, 1, 31))}});
    // STK2 exists as a deal of the other company alone, so the open line that refers to it must
    // stay without a customer.
    add("cu001", {{"cu100", Value::character(kOtherCompany)},
                  {"cu1a7", Value::character("STK2")},
                  {"cu104", Value::character("ELSEWHERE")}});
    write(false, {{"0000005", 0, "INV", 10, "30.00", "", "STK1", "LIFEGUARD 36M"},
                  {"0000005", 1, "PAY", 2, "-30.00", "1005", "STK1", "CHEQUE"},
                  {"0000006", 0, "INV", 40, "5.00", "", "STK2"},
                  {"0000009", 0, "INV", 10, "99.00", "", "", "", kOtherCompany}});
    write(true, {{"0000001", 0, "INV", 20, "50.00"}, {"0000001", 1, "PAY", 15, "-50.00", "999"}});
    // Gives "invoice/line" for each row in the order returned, so each case checks the range and
    // the sort at once.
    const auto listed = [&](Date start, Date end, PayableTransactionOrder order) {
        std::vector<std::string> out;
        for (const SupplierTransaction& r :
             supplierTransactions(*session_, kCompany, kSupplier, start, end, order))
            out.push_back(r.invoice + "/" + std::to_string(r.seqno));
        return out;
    };
    using O = PayableTransactionOrder;
    // An empty date leaves that end open, and a given date is included. Starting 20 days back
    // keeps the history invoice of that very day and drops 0000006 at 40 days; ending 15 days back
    // keeps the payment of that day.
    const struct {
        Date start, end;
        O order;
        std::vector<std::string> rows;
    } cases[] = {
        {kToday.addDays(-20),
         Date(),
         O::Date,
         {"0000001/0", "0000001/1", "0000005/0", "0000005/1"}},
        {Date(), kToday.addDays(-15), O::Date, {"0000006/0", "0000001/0", "0000001/1"}},
        {Date(),
         Date(),
         O::InvoiceNo,
         {"0000001/0", "0000001/1", "0000005/0", "0000005/1", "0000006/0"}},
        {kToday.addDays(-3), kToday, O::Supplier, {"0000005/1"}},
    };
    for (const auto& c : cases) {
        // The number of rows identifies the case in a failure message, as the four counts 4, 3, 5
        // and 1 all differ. A new case should keep its count distinct.
        SCOPED_TRACE(c.rows.size());
        EXPECT_EQ(c.rows, listed(c.start, c.end, c.order));
    }
    // By invoice number, rows 0 and 1 are the history invoice, 2 and 3 the invoice and payment of
    // 0000005, and 4 is 0000006. The indexes below depend on this order.
    const std::vector<SupplierTransaction> rows =
        supplierTransactions(*session_, kCompany, kSupplier, Date(), Date(), O::InvoiceNo);
    ASSERT_EQ(5u, rows.size());
    // The supplier code is put in brackets before the name from the master.
    EXPECT_EQ("(ACME) ACME PARTS", rows[2].suppliername);
    EXPECT_EQ("ANNE SMITH", rows[2].custname);
    EXPECT_EQ("WC-77", rows[2].contractno);
    EXPECT_EQ(day(2025, 1, 31), rows[2].contractdate1);
    EXPECT_EQ(day(2027, 1, 31), rows[2].contractdate2);
    // The same deal, remarks naming no product: the name without a contract.
    EXPECT_EQ("ANNE SMITH", rows[3].custname);
    EXPECT_EQ("", rows[3].contractno);
    EXPECT_TRUE(rows[3].contractdate1.isEmpty());
    // Another company's deal of that stock number is not this one's.
    EXPECT_EQ("", rows[4].custname);
}

}  // namespace
}  // namespace torq::payables
