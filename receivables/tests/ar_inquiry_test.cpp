// The customer inquiry's rules: the record choice (number, group, the two
// consolidation walks), the open-item rows and their ageing, the totals with
// repair orders and deals, the condensed history, the payment dates and deal
// texts, the name and vehicle texts, the OTHER sequence, the ledger batch and
// the receipt details.
#include "receivables/ar_inquiry.h"

#include <algorithm>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "platform/db/backend.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_tables.h"
#include "receivables/tests/support/receivable_fixture.h"
#include "service/service_tables.h"

namespace torq::receivables {
namespace {

using namespace testing;

// Gives the tests an empty set of tables and helpers that write records straight into them, so
// each test states its own data. The helpers share the alias "fixture" and close it before they
// return; a cursor a test keeps open across helper calls needs another alias.
class Inquiry : public ReceivableTest {
  protected:
    // The inquiry's totals read repair orders and its batch view reads the journals, so the
    // service and ledger tables are declared on top of the receivable ones.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = receivableCatalogue();
        service::declareTables(*catalogue);
        ledger::declareTables(*catalogue);
        return catalogue;
    }

    // A customer record; returns its record number.
    long long customer(const std::string& number, const std::string& company,
                       const std::string& last, db::FieldValues more = {}) {
        db::Cursor& c = session_->use("cu001", "fixture");
        db::FieldValues values = {{"cu100", Value::character(kCompany)},
                                  {"cu1d9", Value::character(number)},
                                  {"cu105", Value::character(company)},
                                  {"cu104", Value::character(last)}};
        for (auto& v : more) values.push_back(v);
        c.append(values);
        // The number has to be taken while the cursor still stands on the appended record, before
        // the close.
        const long long recno = c.recno();
        session_->close("fixture");
        return recno;
    }

    // A line straight into ar001 or ar002.
    void item(bool history, const std::string& account, const std::string& document, int line,
              const std::string& type, Date date, const char* amount, const char* payment = "",
              const char* remarks = "", const char* currency = "", const char* batch = "",
              const char* company = kCompany) {
        db::Cursor& c = session_->use(history ? "ar002" : "ar001", "fixture");
        // Columns go by number and lineField turns them into the names of the chosen table, so the
        // same list fills both. Column 9 gets REF plus the document, which lets a test tell from a
        // row's reference which document it came from.
        const auto f = [&](int n) { return lineField(n, history); };
        c.append({{f(0), Value::character(company)},
                  {f(1), Value::character(account)},
                  {f(2), Value::character(document)},
                  {f(3), Value::character(lineNumberText(line))},
                  {f(4), Value::character(type)},
                  {f(5), Value::date(date)},
                  {f(6), Value::numeric(money(amount))},
                  {f(7), Value::character(currency)},
                  {f(8), Value::character(payment)},
                  {f(9), Value::character("REF" + document)},
                  {f(10), Value::character(remarks)},
                  {f(15), Value::character(batch)}});
        session_->close("fixture");
    }

    // The order number comes from a counter raised before each use, so several orders for one
    // account never share a number within a test.
    void repairOrder(const std::string& account, const char* type, const char* labour) {
        db::Cursor& c = session_->use("oe001", "fixture");
        c.append({{"oe100", Value::character(kCompany)},
                  {"oe101", Value::character(std::to_string(++orders_))},
                  {"oe154", Value::character(account)},
                  {"oe146", Value::character(type)},
                  {"oe150", Value::numeric(money(labour))}});
        session_->close("fixture");
    }

    // Leaves the group and the consolidation fields at their defaults, so the choice goes by
    // customer number alone until a test sets more.
    InquirySelection one(const std::string& number) {
        InquirySelection s;
        s.company = kCompany;
        s.number = number;
        return s;
    }

    // Turns the chosen record numbers back into customer numbers in the order they came, so a test
    // can compare both the choice and its order.
    std::vector<std::string> numbers(const InquirySelection& s) {
        std::vector<std::string> out;
        db::Cursor& c = session_->use("cu001", "check");
        for (long long r : inquiryRecords(*session_, s)) {
            c.go(r);
            out.push_back(c.text("cu1d9"));
        }
        session_->close("check");
        return out;
    }

    // The inquiry gets this fixed day as its today, and test dates are counted back from it, so
    // ages stay the same on any run.
    const Date today = day(2024, 6, 30);
    int orders_ = 0;
};

// Each bucket starts on its multiple of 30, so the cases stand on both sides of every edge. A
// document leaves 10.00 - 4.00 = 6.00: two documents make 12.00 in current, 30 and 60, one makes
// 6.00 in 90, and all seven 42.00. Ageing the receipts by their own date would pull all seven
// -4.00 lines into current.
TEST_F(Inquiry, LinesAgeByTheirInvoicesDocumentLineIntoOneBucket) {
    customer("C1", "", "DOE");
    const struct {
        int age;
        const char* bucket;
    } cases[] = {{-1, "Current"}, {29, "Current"}, {30, "30"}, {59, "30"},
                 {60, "60"},      {89, "60"},      {90, "90"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        const std::string doc = "D" + std::to_string(n++);
        item(false, "C1", doc, 0, "INV", today.addDays(-c.age), "10.00");
        // A later line dated today ages with its document line.
        item(false, "C1", doc, 1, "REC", today, "-4.00", "CHQ1");
    }
    const InquiryLists lists = refresh_list(*session_, one("C1"), {}, today);
    const InquiryFigures& f = lists.figures;
    EXPECT_EQ(money("12.00"), f.current);
    EXPECT_EQ(money("12.00"), f.days30);
    EXPECT_EQ(money("12.00"), f.days60);
    EXPECT_EQ(money("6.00"), f.days90);
    EXPECT_EQ(money("42.00"), f.owing);
    // No repair order or deal exists here, so the total due is just what the lines owe.
    EXPECT_EQ(money("42.00"), f.totalDue());
}

// The receipt and adjustments are dated today but reduce the bucket of the 95 day old invoice:
// 500.00 - 200.00 - 5.00 = 295.00 in 90, nothing in current.
TEST_F(Inquiry, AReceiptTodayOnAnOldInvoiceLowersNinetyPlusAndShowsCr) {
    customer("C1", "", "DOE");
    item(false, "C1", "0000001", 0, "INV", today.addDays(-95), "500.00", "", "", "USA");
    item(false, "C1", "0000001", 1, "REC", today, "-200.00", "111", "PAYMENT");
    item(false, "C1", "0000001", 2, "ADJ", today, "-5.00");
    item(false, "C1", "0000001", 3, "ADJ", today, "0.00");
    const InquiryLists lists = refresh_list(*session_, one("C1"), {}, today);
    ASSERT_EQ(4u, lists.current.size());
    EXPECT_EQ(money("295.00"), lists.figures.days90);
    EXPECT_EQ(money("295.00"), lists.figures.totalDue());
    EXPECT_TRUE(lists.figures.current.isZero());
    const std::vector<InquiryRow>& r = lists.current;
    EXPECT_EQ("0000001", r[0].invoice);
    // Only the first row of a document carries its number; the rows under it stay blank so the
    // list reads as groups.
    EXPECT_EQ("", r[1].invoice);
    EXPECT_EQ("", r[2].invoice);
    // The figure is right-aligned in ten places and followed by two more, CR for a credit or two
    // blanks, so the digits line up in both cases. A zero amount counts as no credit.
    EXPECT_EQ("    500.00  ", r[0].amount);
    EXPECT_EQ("USA$", r[0].currencycd);
    // A line without a currency still fills the four places that USA$ takes.
    EXPECT_EQ("    ", r[1].currencycd);
    EXPECT_EQ("    200.00CR", r[1].amount);
    // The payment number goes in front of the remark behind a number sign.
    EXPECT_EQ("#111 PAYMENT", r[1].remarks);
    EXPECT_EQ("      5.00CR", r[2].amount);
    EXPECT_EQ("      0.00  ", r[3].amount);
}

// The unposted deal comes to 1000.00 + 30.00 - 10.00 + 110.00 = 1130.00, so cu1d0 is taken off
// while cu1d7 and cu130 are added. Without cu1d7 it is 1100.00, and with cu1h4 1137.00.
TEST_F(Inquiry, RepairOrdersAndUnpostedDealsJoinTheTotals) {
    // A posted deal adds nothing; option 9 leaves cu1d7 out; an owed
    // further charge adds cu1h4.
    const struct {
        bool posted;
        const char* options;
        bool further;
        const char* price;
    } cases[] = {
        {true, "", false, "0.00"},
        {false, "", false, "1130.00"},
        {false, "000000001", false, "1100.00"},
        {false, "", true, "1137.00"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // A fresh customer for each case keeps one case's deal and cu002 record out of the next
        // one's total.
        const std::string number = "S-" + std::to_string(n++);
        customer(number, "", "DOE",
                 {{"cu144", Value::logical(c.posted)},
                  {"cu190", Value::numeric(money("1000.00"))},
                  {"cu1d7", Value::numeric(money("30.00"))},
                  {"cu1d0", Value::numeric(money("10.00"))},
                  {"cu130", Value::numeric(money("110.00"))},
                  {"cu1h4", Value::numeric(money("7.00"))}});
        if (c.further) {
            // The flag for the further charge stands in cu002 while its amount cu1h4 stands in
            // cu001, so this case needs a record in both tables under the same number.
            db::Cursor& second = session_->use("cu002", "fixture");
            second.append({{"cu200", Value::character(kCompany)},
                           {"cu201", Value::character(number)},
                           {"cu2l2", Value::logical(true)}});
            session_->close("fixture");
        }
        InquiryCompany company;
        company.options = c.options;
        EXPECT_EQ(money(c.price),
                  refresh_list(*session_, one(number), company, today).figures.sellingPrice);
    }
    customer("R1", "", "ROE");
    repairOrder("R1", "RO", "120.00");
    // CR and RT orders are stored with positive amounts and subtracted by their type: 120.00 -
    // 50.00 - 20.00 = 50.00.
    repairOrder("R1", "CR", "50.00");
    repairOrder("R1", "RT", "20.00");
    repairOrder("R1", "IN", "0.00");
    item(false, "R1", "0000009", 0, "INV", today, "10.00");
    const InquiryFigures f = refresh_list(*session_, one("R1"), {"", "CAN", "ON"}, today).figures;
    EXPECT_EQ(money("50.00"), f.openRepairOrders);
    // The open repair orders join the one 10.00 invoice: 50.00 + 10.00 = 60.00.
    EXPECT_EQ(money("60.00"), f.totalDue());
}

// Names match without regard to case or trailing blanks but must match in full: "acme ltd  "
// belongs to ACME LTD and ACME LTDX does not, so A4 comes in only through its last name.
TEST_F(Inquiry, RecordsComeByNumberGroupOrTheTwoConsolidationWalks) {
    customer("A1", "Acme Ltd", "SMITH");
    customer("A2", "ACME LTD", "JONES", {{"cu1a0", Value::character("FLEET")}});
    customer("A3", "acme ltd  ", "BROWN", {{"cu1a0", Value::character("FLEET")}});
    customer("A4", "ACME LTDX", "SMITH");
    customer("A5", "OTHER", "Smith");
    // This record matches both the company and the last name, so it would show up in either walk
    // if deleted records weren't passed over.
    const long long gone = customer("A6", "ACME LTD", "SMITH");
    {
        db::Cursor& c = session_->use("cu001", "fixture");
        c.go(gone);
        c.markDeleted();
        session_->close("fixture");
    }
    InquirySelection s = one("A1");
    EXPECT_EQ((std::vector<std::string>{"A1"}), numbers(s));
    // A group takes the place of the number: A1 is still set in the selection but isn't in FLEET,
    // so it drops out.
    s.group = "FLEET";
    EXPECT_EQ((std::vector<std::string>{"A2", "A3"}), numbers(s));
    // Consolidation in turn takes the place of the group, since A1, A4 and A5 come back although
    // they have no group. The company walk gives A3, A2, A1, then the name walk adds A5 and A4.
    s.consolidated = true;
    s.xcompany = "ACME LTD";
    s.xlast = "smith";
    // Descending walks: equal keys in reverse record order; A1 once.
    EXPECT_EQ((std::vector<std::string>{"A3", "A2", "A1", "A5", "A4"}), numbers(s));
    // An empty company skips its walk instead of matching records with no company, and the last
    // name alone gives A5, A4, A1. With both empty nothing is chosen, not even the customer in
    // number.
    s.xcompany = "";
    EXPECT_EQ((std::vector<std::string>{"A5", "A4", "A1"}), numbers(s));
    s.xlast = "";
    EXPECT_TRUE(numbers(s).empty());
}

// A1 matches by company and by last name, so a record taken twice would give four rows and 8.00.
// Expected are three rows and 1.00 + 2.00 + 4.00 = 7.00, with the other company's 8.00 line on A3
// left out.
TEST_F(Inquiry, ConsolidationListsEachRecordsItemsWithTotalsOverAll) {
    customer("A1", "Acme", "SMITH");
    customer("A2", "ACME", "");
    customer("A3", "acme", "");
    item(false, "A1", "0000001", 0, "INV", today, "1.00");
    item(false, "A2", "0000002", 0, "INV", today, "2.00");
    item(false, "A3", "0000003", 0, "INV", today, "4.00");
    item(false, "A3", "0000004", 0, "INV", today, "8.00", "", "", "", "", kOtherCompany);
    InquirySelection s = one("A1");
    s.consolidated = true;
    s.xcompany = "Acme";
    s.xlast = "SMITH";
    const InquiryLists lists = refresh_list(*session_, s, {}, today);
    ASSERT_EQ(3u, lists.current.size());
    // The items follow the order of the records, here the descending company walk A3, A2, A1, and
    // not the order of the invoice numbers.
    EXPECT_EQ("0000003", lists.current[0].invoice);
    EXPECT_EQ("0000001", lists.current[2].invoice);
    EXPECT_EQ(money("7.00"), lists.figures.openReceivables);
}

// Six lines become three rows. Receipts are folded into the invoice's remarks as their numbers, a
// credit note keeps a row of its own, and the adjustment of -0.01 gets none.
TEST_F(Inquiry, HistoryCondensesAnInvoiceToOneRowWithItsReceiptsAndCreditNotes) {
    customer("C1", "", "DOE");
    item(true, "C1", "0000005", 0, "INV", day(2024, 1, 2), "300.00", "", "WINTER TIRES", "", "B1");
    item(true, "C1", "0000005", 1, "REC", day(2024, 1, 9), "-100.00", "111", "PAYMENT");
    item(true, "C1", "0000005", 2, "C/N", day(2024, 1, 10), "-50.00", "CN1", "RETURN");
    item(true, "C1", "0000005", 3, "REC", day(2024, 1, 19), "-150.00", "222");
    item(true, "C1", "0000005", 4, "ADJ", day(2024, 1, 20), "-0.01");
    item(true, "C1", "0000006", 0, "INV", day(2024, 2, 2), "10.00");
    const InquiryLists lists = refresh_list(*session_, one("C1"), {}, today);
    ASSERT_EQ(3u, lists.history.size());
    const InquiryRow& head = lists.history[0];
    EXPECT_EQ("0000005", head.invoice);
    EXPECT_EQ("INV", head.transtype);
    EXPECT_EQ(day(2024, 1, 2), head.transdate);
    // The condensed row keeps the invoice's original amount; the receipts and credit note folded
    // under it aren't subtracted.
    EXPECT_EQ("    300.00  ", head.amount);
    // Each receipt number is put in front of what is already there, so the latest stands first.
    // The receipt's own remark PAYMENT is dropped.
    EXPECT_EQ("#222 #111 WINTER TIRES", head.remarks);
    EXPECT_EQ("B1", head.glbatch);
    EXPECT_EQ((InquiryRow{"", "C/N", day(2024, 1, 10), "REF0000005", "     50.00CR", "    ",
                          "#CN1 RETURN", ""}),
              lists.history[1]);
    EXPECT_EQ("0000006", lists.history[2].invoice);
    // Lines in ar002 never reach the open items, so a customer with history alone has an empty
    // current list.
    EXPECT_TRUE(lists.current.empty());

    // The detail list undoes the condensing: one row per line, five for 0000005 and one for
    // 0000006. Here the remark stands without the payment number, PAYMENT and not #111 PAYMENT.
    const std::vector<InquiryRow> detail = historyDetail(*session_, one("C1"));
    ASSERT_EQ(6u, detail.size());
    EXPECT_EQ("", detail[1].invoice);
    EXPECT_EQ("PAYMENT", detail[1].remarks);
    EXPECT_EQ("0000006", detail[5].invoice);
}

// Four numbers of nine characters with their blanks take 36 places, so only four characters of the
// fifth fit. The cut falls at the end, which loses the oldest receipts and the invoice's own
// REMARKS.
TEST_F(Inquiry, HistoryRemarksAreCutAtForty) {
    customer("C1", "", "DOE");
    item(true, "C1", "0000005", 0, "INV", day(2024, 1, 2), "300.00", "", "REMARKS");
    for (int i = 1; i <= 6; ++i)
        item(true, "C1", "0000005", i, "REC", day(2024, 1, 2), "-1.00",
             ("CHEQUE" + std::to_string(i)).c_str());
    const InquiryLists lists = refresh_list(*session_, one("C1"), {}, today);
    EXPECT_EQ("#CHEQUE6 #CHEQUE5 #CHEQUE4 #CHEQUE3 #CHE", lists.history[0].remarks);
}

// The lists and figures a window at a time against the rebuild's whole
// lists: a group of three records (one without lines, one account that
// begins another's number), documents of several lines, a credit note that
// begins its document and two that follow, a line removed, another
// company's line between.
class InquiryWindows : public Inquiry {
  protected:
    // Both tables get the same lines, so open items and history can be checked from the same
    // cases. Their rows still differ in number, as history folds the receipts away.
    void SetUp() override {
        Inquiry::SetUp();
        for (const char* n : {"G1", "G10", "G2"})
            customer(n, "", "DOE", {{"cu1a0", Value::character("FLEET")}});
        customer("X1", "", "ROE");
        for (bool history : {false, true}) {
            item(history, "G1", "0000001", 0, "INV", today.addDays(-95), "500.00", "", "TIRES");
            item(history, "G1", "0000001", 1, "REC", today.addDays(-10), "-200.00", "111");
            item(history, "G1", "0000001", 2, "C/N", today.addDays(-9), "-20.00", "CN1");
            item(history, "G1", "0000001", 3, "REC", today, "-30.00", "222");
            item(history, "G1", "0000001", 4, "C/N", today, "-5.00", "CN2");
            item(history, "G1", "0000002", 0, "C/N", today.addDays(-40), "-15.00", "CN3");
            item(history, "G1", "0000002", 1, "REC", today.addDays(-40), "-1.00");
            item(history, "G1", "0000003", 0, "INV", today.addDays(-61), "70.00", "", "", "", "",
                 kOtherCompany);
            item(history, "G1", "0000004", 1, "REC", today.addDays(-3), "-7.00", "333");
            item(history, "G1", "0000004", 0, "INV", today.addDays(-35), "40.00");
            item(history, "G10", "0000005", 0, "INV", today.addDays(-1), "9.00");
            item(history, "G10", "0000006", 0, "INV", today.addDays(-2), "8.00");
            item(history, "X1", "0000007", 0, "INV", today, "1.00");
        }
        for (const char* table : {"ar001", "ar002"}) {
            db::Cursor& c = session_->use(table, "fixture");
            // The record is found by its position from the end: X1's line is written last and
            // G10's 0000006 just before it. A line added after them in the loop above would make
            // this delete another record.
            c.goBottom();
            c.skip(-1);  // G10's 0000006
            c.markDeleted();
            session_->close("fixture");
        }
    }

    // G1 stays in the number field, but the group decides, so G1, G10 and G2 are chosen together.
    InquirySelection group() {
        InquirySelection s = one("G1");
        s.group = "FLEET";
        return s;
    }

    // Drops the places, which the rebuild's rows don't have, so that both sides can be compared as
    // plain rows.
    static std::vector<InquiryRow> rowsOf(const std::vector<PlacedInquiryRow>& placed) {
        std::vector<InquiryRow> out;
        for (const PlacedInquiryRow& p : placed) out.push_back(p.row);
        return out;
    }
};

// refresh_list builds the whole lists at once and serves as the yardstick for InquiryRows, which
// reads them piece by piece. G2 has a customer but no lines and NONE has no customer at all, so
// both check that an empty list ends the loops at once.
TEST_F(InquiryWindows, WindowsReadTheRebuildsListsInOrderFromEitherEnd) {
    for (const InquirySelection& s : {group(), one("G1"), one("G2"), one("NONE")}) {
        const InquiryLists whole = refresh_list(*session_, s, {}, today);
        for (InquiryList list : {InquiryList::OpenItems, InquiryList::History}) {
            SCOPED_TRACE(s.number + (list == InquiryList::History ? " history" : " open"));
            const std::vector<InquiryRow>& expected =
                list == InquiryList::History ? whole.history : whole.current;
            InquiryRows rows(*session_, s, list);
            // In history the count must be that of condensed rows, not of lines: a receipt folded
            // into its invoice isn't counted.
            EXPECT_EQ(static_cast<long long>(expected.size()), rows.count());
            // Forward and back in windows of every size, whole or in steps.
            for (int n : {1, 2, 3, 100}) {
                SCOPED_TRACE(n);
                std::vector<PlacedInquiryRow> forward, back;
                // A null place starts from the top, and each later window starts behind the last
                // row already held. The loop ends on the first empty window, so a place that
                // didn't move on would never let it finish.
                for (std::vector<PlacedInquiryRow> w = rows.after(nullptr, n); !w.empty();
                     w = rows.after(&forward.back().place, n))
                    forward.insert(forward.end(), w.begin(), w.end());
                // Reading backward gives the rows nearest the starting point first, so the
                // collected rows are reversed before they are compared.
                for (std::vector<PlacedInquiryRow> w = rows.before(nullptr, n); !w.empty();
                     w = rows.before(&back.back().place, n))
                    back.insert(back.end(), w.begin(), w.end());
                EXPECT_EQ(expected, rowsOf(forward));
                std::reverse(back.begin(), back.end());
                EXPECT_EQ(expected, rowsOf(back));
            }
            // From every row's place, the rows after and before it.
            const std::vector<PlacedInquiryRow> all = rows.after(nullptr, 100);
            // The row at the place itself belongs to neither side: from row i, after gives i + 1
            // to the end and before gives i - 1 down to 0. The first row has nothing before it and
            // the last nothing after it.
            for (size_t i = 0; i < all.size(); ++i) {
                SCOPED_TRACE(i);
                std::vector<InquiryRow> after = rowsOf(rows.after(&all[i].place, 100));
                EXPECT_EQ(std::vector<InquiryRow>(expected.begin() + long(i) + 1, expected.end()),
                          after);
                std::vector<InquiryRow> before = rowsOf(rows.before(&all[i].place, 100));
                std::reverse(before.begin(), before.end());
                EXPECT_EQ(std::vector<InquiryRow>(expected.begin(), expected.begin() + long(i)),
                          before);
            }
        }
        // The figures come from a calculation of their own, without the lists, and must agree with
        // the rebuild in each bucket and not just in the sum.
        const InquiryFigures f = inquiryFigures(*session_, s, {}, today);
        for (auto [windowed, built] : {std::pair{f.owing, whole.figures.owing},
                                       {f.current, whole.figures.current},
                                       {f.days30, whole.figures.days30},
                                       {f.days60, whole.figures.days60},
                                       {f.days90, whole.figures.days90},
                                       {f.openReceivables, whole.figures.openReceivables}})
            EXPECT_EQ(built, windowed);
    }
}

// 0000011 gives 100.00 - 30.00 = 70.00 in the 60 bucket. The 30 bucket gets 25.00 from 0000012 and
// 7.00 + 3.00 from 0000014, together 35.00. Everything adds up to 160.00; where the rest falls is
// checked only against refresh_list.
TEST_F(InquiryWindows, TheFiguresAgeEachDocumentByItsDocumentLineOrElseEachLineByItsOwnDate) {
    customer("F1", "", "DOE");
    const struct {
        const char* document;
        int line;
        Date date;
        const char* amount;
    } lines[] = {
        {"0000011", 0, today.addDays(-70), "100.00"},  // the document line ages its lines
        {"0000011", 1, today, "-30.00"},
        {"0000012", 1, today.addDays(-40), "25.00"},  // no document line: each its own date
        {"0000012", 2, today, "5.00"},
        {"0000013", 0, Date(), "60.00"},  // an undated document line likewise
        {"0000013", 1, today.addDays(-100), "-10.00"},
        {"0000014", 2, today, "7.00"},  // a later line written first
        {"0000014", 0, today.addDays(-35), "3.00"},
    };
    for (const auto& l : lines) item(false, "F1", l.document, l.line, "INV", l.date, l.amount);
    const InquiryLists whole = refresh_list(*session_, one("F1"), {}, today);
    const InquiryFigures f = inquiryFigures(*session_, one("F1"), {}, today);
    EXPECT_EQ(money("160.00"), f.owing);
    EXPECT_EQ(money("70.00"), f.days60);
    EXPECT_EQ(money("35.00"), f.days30);
    for (auto [windowed, built] : {std::pair{f.owing, whole.figures.owing},
                                   {f.current, whole.figures.current},
                                   {f.days30, whole.figures.days30},
                                   {f.days60, whole.figures.days60},
                                   {f.days90, whole.figures.days90},
                                   {f.openReceivables, whole.figures.openReceivables}})
        EXPECT_EQ(built, windowed);
}

// A place has to stand for a position in the list's order and not for a row count: with a count,
// the removed line would shift the rest up and a row would be left out.
TEST_F(InquiryWindows, AWindowReadsOnPastALineAnotherUserRemovesOrAdds) {
    for (InquiryList list : {InquiryList::OpenItems, InquiryList::History}) {
        const bool history = list == InquiryList::History;
        SCOPED_TRACE(history);
        InquiryRows rows(*session_, one("G1"), list);
        const std::vector<PlacedInquiryRow> first = rows.after(nullptr, 1);
        ASSERT_EQ(1u, first.size());
        // Another session removes the line after the window and adds one to
        // the list's last document.
        db::Session other(*location_);
        db::Cursor& c = other.use(history ? "ar002" : "ar001");
        // The order must be set before the seek, as the key is made of that order's parts. Company
        // and account are padded to their full widths; without that, G1 would run into the
        // document number and the line wouldn't be found.
        c.setOrder(history ? kHistoryOrder : kOpenItemOrder);
        ASSERT_TRUE(c.seek(utf8::padRight(kCompany, kCompanyWidth) +
                           utf8::padRight("G1", kAccountWidth) + "0000001" + lineNumberText(1)));
        c.markDeleted();
        other.close(c.alias());
        item(history, "G1", "0000004", 2, "C/N", today, "-1.00", "CN9");
        // The rebuild has to come after both changes, since it gives the rows expected from then
        // on.
        const InquiryLists whole = refresh_list(*session_, one("G1"), {}, today);
        const std::vector<InquiryRow>& expected = history ? whole.history : whole.current;
        // The rows after the first as they stand now: none twice, none left out.
        ASSERT_FALSE(expected.empty());
        // The comparison starts at the second row because the first was read before the change. In
        // history the removed receipt also changes that first row, whose remarks lose #111.
        EXPECT_EQ(std::vector<InquiryRow>(expected.begin() + 1, expected.end()),
                  rowsOf(rows.after(&first.front().place, 100)));
    }
}

// The final payment falls one month less than the number of payments after the first: 12 payments
// from January 31 end on December 31. The day of the first is kept where the month has it, so
// April 30 leads to March 30, not 31, and January 30 with two payments to February 28 or 29. None
// or one payment ends on the first date.
TEST_F(Inquiry, FinalPaymentKeepsTheFirstPaymentsDayOrTheMonthsLastDay) {
    const struct {
        Date first;
        int payments;
        Date final;
    } cases[] = {
        {day(2024, 1, 31), 12, day(2024, 12, 31)},
        {day(2024, 4, 30), 12, day(2025, 3, 30)},
        {day(2023, 1, 30), 2, day(2023, 2, 28)},
        {day(2024, 1, 30), 2, day(2024, 2, 29)},
        {day(2024, 8, 31), 7, day(2025, 2, 28)},
        {day(2024, 3, 15), 36, day(2027, 2, 15)},
        {day(2024, 1, 2), 13, day(2025, 1, 2)},
        {day(2019, 2, 1), 2, day(2019, 3, 1)},
        {day(2024, 1, 31), 0, day(2024, 1, 31)},
        {day(2024, 1, 31), 1, day(2024, 1, 31)},
        {day(2024, 1, 31), 60, day(2028, 12, 31)},
        // Landing on the 25th or later toward an early day steps into the next month.
        {day(2023, 3, 1), 12, day(2024, 2, 1)},
        {day(2023, 3, 5), 72, day(2029, 2, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toDtos() + " " + std::to_string(c.payments));
        // With 0 days to wait, the first payment falls on the given date itself, so these cases
        // test the final date alone.
        const auto [first, final] = paymentDates(c.first, 0, c.payments);
        EXPECT_EQ(c.first, first);
        EXPECT_EQ(c.final, final);
    }
    // The days are added before any months are counted: January 21 and 10 days give January 31.
    EXPECT_EQ(day(2024, 1, 31), paymentDates(day(2024, 1, 21), 10, 1).first);
    // Without a starting date both results stay empty, whatever the days and payments say.
    EXPECT_EQ((std::pair<Date, Date>{}), paymentDates(Date(), 10, 12));
}

// The payment amount is shown only for more than one payment and an amount other than zero;
// otherwise the panel shows the whole difference of 900.00. A count of 0 is shown as 1.
TEST_F(Inquiry, DealPanelShowsPriceTextsAndThePaymentAmount) {
    const struct {
        int payments;
        const char* payment;
        const char* shown;
        const char* count;
    } cases[] = {{12, "450.00", "450.00", "12"},
                 {12, "0.00", "900.00", "12"},
                 {1, "450.00", "900.00", "1"},
                 {0, "450.00", "900.00", "1"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const long long recno = customer("S-" + std::to_string(n++), "", "DOE",
                                         {{"cu190", Value::numeric(money("1000.00"))},
                                          {"cu192", Value::numeric(money("75.00"))},
                                          {"cu1p5", Value::numeric(money("25.00"))},
                                          {"cu1d8", Value::numeric(money("12.50"))},
                                          {"cu194", Value::numeric(money(c.payment))},
                                          {"cu195", Value::numeric(Decimal::fromInt(c.payments))},
                                          {"cu160", Value::date(day(2024, 1, 21))},
                                          {"cu1g8", Value::numeric(Decimal::fromInt(10))}});
        db::Cursor& cu = session_->use("cu001", "check");
        // dealPanel reads the record the cursor stands on, so the cursor has to be moved there
        // first.
        cu.go(recno);
        const DealPanel d = dealPanel(cu);
        session_->close("check");
        // The price and total are padded to nine places, the other amounts are not.
        EXPECT_EQ("  1000.00", d.price);
        // The down payment is 75.00 + 25.00 = 100.00, which leaves 1000.00 - 100.00 = 900.00. The
        // total adds the finance charge to the full price, 1000.00 + 12.50, and doesn't take off
        // the down payment.
        EXPECT_EQ("100.00", d.downPayment);
        EXPECT_EQ("900.00", d.priceDifference);
        EXPECT_EQ("12.50", d.finance);
        EXPECT_EQ("  1012.50", d.totalPrice);
        EXPECT_EQ(c.count, d.payments);
        EXPECT_EQ(c.shown, d.paymentAmount);
        // cu160 and the days in cu1g8 give the first payment: January 21 plus 10 days.
        EXPECT_EQ(day(2024, 1, 31), d.firstPayment);
    }
}

// The company name stands alone when there is no person and in brackets behind one. Parts are
// trimmed and a missing middle name leaves no double blank.
TEST_F(Inquiry, NameAndVehicleTextsFollowTheRecordAndDealerType) {
    EXPECT_EQ("ACME LTD", customerName("", "", "", "ACME LTD  "));
    EXPECT_EQ("JOHN Q DOE [ACME LTD]", customerName("JOHN", "Q", "DOE", "ACME LTD"));
    EXPECT_EQ("JOHN DOE", customerName("JOHN ", "", "DOE", ""));
    // The values differ in every field, so a line that took one from the wrong place, or in the
    // wrong order, shows at once.
    const VehicleFields full{2020, "FORD", "F150", "XLT", "MFR", "SER", "CL"};
    const struct {
        const char* type;
        VehicleFields fields;
        bool known;
        const char* line;
    } cases[] = {
        {"NV", full, true, "2020 FORD F150 XLT"},
        {"MA", full, true, "2020 FORD F150 CL"},
        {"RV", full, true, "2020 XLT MFR FORD SER F150 CL"},
        {"RV", {}, true, "{N/A}"},
        {"RV", {2020, "", "", "", "", "", ""}, true, "2020      "},
        {"XX", full, false, ""},
    };
    // RV sets all seven fields and keeps the blank before an empty one, so a year alone is
    // followed by six blanks. Only when nothing is filled in does it read {N/A}. An unknown type
    // gives an empty line and says so through known.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const VehicleText v = vehicleText(c.type, c.fields);
        EXPECT_EQ(c.known, v.known);
        EXPECT_EQ(c.line, v.line);
    }
}

// The panel puts the company walk and the name walk behind each other without dropping repeats,
// unlike the record choice: A and C are in both, so A's panel has six lines. The sequence is the
// record's first place, 3 for A, and the neighbours are those around that place.
TEST_F(Inquiry, OtherPanelNumbersTheRecordsAndFindsTheNeighbours) {
    const db::FieldValues car = {{"cu145", Value::numeric(Decimal::fromInt(2020))},
                                 {"cu146", Value::character("FORD")}};
    const long long a = customer("A", "ACME", "SMITH", car);
    const long long b = customer("B", "Acme", "", car);
    const long long c = customer("C", "ACME", "SMITH", car);
    const long long d = customer("D", "", "SMITH", car);
    // With neither company nor last name there is no walk to make, so the sequence, the neighbours
    // and the text all stay empty.
    const long long lone = customer("E", "", "");
    // F and G differ only in case and still share a walk, G then F, so F comes second and has
    // nothing after it.
    const long long last = customer("F", "zed", "", car);
    customer("G", "ZED", "", car);
    const struct {
        long long recno;
        const char* sequence;
        const char* previous;
        const char* next;
    } cases[] = {
        // The company walk C, B, A, then the name walk D, C, A.
        {a, "3", "B", "D"}, {c, "1", "", "B"},    {d, "1", "", "C"},
        {b, "2", "C", "A"}, {last, "2", "G", ""}, {lone, "", "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.recno);
        const CustomerOther o = customerOther(*session_, kCompany, k.recno, "NV");
        EXPECT_EQ(k.sequence, o.sequence);
        EXPECT_EQ(k.previous, o.previous);
        EXPECT_EQ(k.next, o.next);
    }
    // A heading is written when the spelling changes from the record before, so ACME comes back
    // after Acme, while SMITH stands once over three lines. The empty model and trim leave the two
    // blanks at the end of each vehicle line.
    EXPECT_EQ(
        "ACME\n1.  2020 FORD  \nAcme\n2.  2020 FORD  \nACME\n3.  2020 FORD  \n SMITH\n"
        "4.  2020 FORD  \n5.  2020 FORD  \n6.  2020 FORD  \n",
        customerOther(*session_, kCompany, a, "NV").text);
    EXPECT_EQ("", customerOther(*session_, kCompany, lone, "NV").text);
    // An unknown dealer type must give no numbered line. If one appears, the comparison fails with
    // the sentence below instead of the whole text.
    EXPECT_EQ("", customerOther(*session_, kCompany, a, "XX").text.find("1.") == std::string::npos
                      ? ""
                      : "a vehicle line for another dealer type");
}

// The marine and recreational lines show each record's own third part:
// the panel reads them for all its records at once, so a mix-up between
// records, or a record without one taking another's, shows here.
TEST_F(Inquiry, OtherPanelShowsEachRecordsOwnThirdPart) {
    const db::FieldValues car = {{"cu145", Value::numeric(Decimal::fromInt(2020))},
                                 {"cu146", Value::character("FORD")},
                                 {"cu147", Value::character("F150")},
                                 {"cu148", Value::character("XLT")}};
    const long long a = customer("A", "ACME", "SMITH", car);
    customer("B", "ACME", "", car);
    customer("C", "", "SMITH", car);
    {
        db::Cursor& third = session_->use("cu003", "fixture");
        third.append({{"cu300", Value::character(kCompany)},
                      {"cu301", Value::character("A")},
                      {"cu3n4", Value::character("MFA")},
                      {"cu3n5", Value::character("SA")},
                      {"cu3n6", Value::character("CA")}});
        third.append({{"cu300", Value::character(kCompany)},
                      {"cu301", Value::character("C")},
                      {"cu3n4", Value::character("MFC")},
                      {"cu3n5", Value::character("SC")},
                      {"cu3n6", Value::character("CC")}});
        // Another company's record of the same number is not B's.
        third.append({{"cu300", Value::character("OTHER")},
                      {"cu301", Value::character("B")},
                      {"cu3n4", Value::character("MFX")},
                      {"cu3n5", Value::character("SX")},
                      {"cu3n6", Value::character("CX")}});
        session_->close("fixture");
    }
    // The company walk B, A, then the name walk C, A.
    EXPECT_EQ(
        "ACME\n1.  2020 XLT  FORD  F150 \n2.  2020 XLT MFA FORD SA F150 CA\n SMITH\n"
        "3.  2020 XLT MFC FORD SC F150 CC\n4.  2020 XLT MFA FORD SA F150 CA\n",
        customerOther(*session_, kCompany, a, "RV").text);
    // The MA line uses only cu3n6 from the third part, so the other two values must not appear
    // here.
    EXPECT_EQ(
        "ACME\n1.  2020 FORD F150 \n2.  2020 FORD F150 CA\n SMITH\n"
        "3.  2020 FORD F150 CC\n4.  2020 FORD F150 CA\n",
        customerOther(*session_, kCompany, a, "MA").text);
}

// The panel reads its records as its walks pass them and their third parts
// together: on the server, where each statement is a round trip, far fewer
// statements than records (a read per record made two or more each).
TEST_F(Inquiry, OtherPanelReadsManyRecordsInFewerStatementsThanRecords) {
    constexpr int kRecords = 40;
    const db::FieldValues car = {{"cu145", Value::numeric(Decimal::fromInt(2020))},
                                 {"cu146", Value::character("FORD")}};
    // This cursor stays open under its own alias while customer opens and closes "fixture" in the
    // same loop.
    db::Cursor& third = session_->use("cu003", "third");
    for (int i = 0; i < kRecords; ++i) {
        const std::string number = "M" + std::to_string(i);
        customer(number, "MANY", "MORE", car);
        third.append({{"cu300", Value::character(kCompany)},
                      {"cu301", Value::character(number)},
                      {"cu3n4", Value::character("MF" + std::to_string(i))}});
    }
    session_->close("third");
    const long long first = customer("M", "MANY", "MORE", car);
    // A first call opens tables that later calls find open. Made before the count starts, it keeps
    // those statements out of the figure.
    customerOther(*session_, kCompany, first, "RV");  // the tables' first open
    const auto before = db::backend::roundTrips().statements;
    const CustomerOther o = customerOther(*session_, kCompany, first, "RV");
    const auto statements = db::backend::roundTrips().statements - before;
    // Finding the last third part in the text shows that the records really were read, so the low
    // count can't come from a panel that stopped early.
    EXPECT_NE(std::string::npos, o.text.find("MF39"));
    EXPECT_LT(statements, static_cast<unsigned long long>(kRecords));
}

// The years are tried from future over current to previous, and lines from two years are never
// mixed: 000100 gives its two future lines and not the 99.00 in the current year. The second year
// back isn't searched, so 000400 stays empty.
TEST_F(Inquiry, GlBatchTakesTheFirstYearThatHoldsIt) {
    const auto journal = [&](ledger::FiscalYear year, const char* batch, const char* amount,
                             const char* account) {
        const std::string table = ledger::journalTable(year);
        // Tables and field names both depend on the year, so the lambda takes them from the same
        // argument. The period is 1 in the future year and 7 elsewhere, which lets a test see from
        // the period where a batch came from.
        const auto f = [&](int n) { return ledger::journalField(year, n); };
        db::Cursor& c = session_->use(table, "fixture");
        c.append(
            {{f(0), Value::character(kCompany)},
             {f(1), Value::character(account)},
             {f(2), Value::numeric(Decimal::fromInt(year == ledger::FiscalYear::Future ? 1 : 7))},
             {f(7), Value::numeric(money(amount))},
             {f(8), Value::character(batch)},
             {f(9), Value::logical(true)}});
        session_->close("fixture");
    };
    using ledger::FiscalYear;
    journal(FiscalYear::Future, "000100", "25.00", "1200");
    journal(FiscalYear::Future, "000100", "-25.00", "4000");
    journal(FiscalYear::Current, "000100", "99.00", "1200");
    journal(FiscalYear::Current, "000200", "10.00", "1200");
    journal(FiscalYear::Current, "000200", "0.00", "4100");
    journal(FiscalYear::Previous, "000300", "3.00", "1200");
    journal(FiscalYear::SecondBack, "000400", "3.00", "1200");

    GlBatch future = glBatch(*session_, kCompany, "000100");
    ASSERT_EQ(2u, future.lines.size());
    EXPECT_EQ(1, future.period);
    EXPECT_EQ(money("25.00"), future.debits);
    // Credits are added up as a positive sum, so a balanced batch shows the same figure on both
    // sides.
    EXPECT_EQ(money("25.00"), future.credits);
    EXPECT_EQ("1200", future.lines[0].debitAccount);
    EXPECT_EQ("        25.00", future.lines[0].debitText);
    // A line fills one side only, and the other is covered with asterisks, eight for the account
    // and 13 for the amount, the width of the amount text.
    EXPECT_EQ("********", future.lines[0].creditAccount);
    EXPECT_EQ("*************", future.lines[0].creditText);
    EXPECT_EQ("X", future.lines[0].cheque);
    EXPECT_EQ("", future.lines[0].deposit);

    GlBatch current = glBatch(*session_, kCompany, "000200");
    ASSERT_EQ(2u, current.lines.size());
    // A line of zero goes to the credit side, so only amounts above zero count as debits.
    EXPECT_EQ("4100", current.lines[1].creditAccount);
    EXPECT_EQ("         0.00", current.lines[1].creditText);
    EXPECT_EQ(7, current.period);
    EXPECT_EQ(1u, glBatch(*session_, kCompany, "000300").lines.size());
    EXPECT_TRUE(glBatch(*session_, kCompany, "000400").lines.empty());
    EXPECT_TRUE(glBatch(*session_, kOtherCompany, "000100").lines.empty());
    // An empty batch number finds nothing instead of collecting lines that have no batch.
    EXPECT_TRUE(glBatch(*session_, kCompany, "").lines.empty());
}

// The chosen row has no invoice of its own, so its group is found from the nearest numbered row
// above. Applications are then listed for that invoice, 0000001, and for the row's reference,
// 0000002. 0000007 begins the next group and stays out.
TEST_F(Inquiry, ReceiptDetailsListTheGroupInvoicesAndReferencesApplications) {
    const auto application = [&](const char* account, const char* invoice, const char* amount,
                                 const char* user) {
        db::Cursor& c = session_->use("ar005", "fixture");
        c.append({{"ar500", Value::character(kCompany)},
                  {"ar501", Value::character(account)},
                  {"ar502", Value::character(invoice)},
                  {"ar503", Value::date(day(2024, 3, 5))},
                  {"ar504", Value::numeric(money(amount))},
                  {"ar505", Value::character("CAN")},
                  {"ar514", Value::character(user)}});
        session_->close("fixture");
    };
    application("C1", "0000002", "20.00", "ANN");
    application("C1", "0000001", "10.00", "BOB");
    // Same invoice number on another account: EVE would show up in the text if the account weren't
    // part of the search.
    application("C2", "0000001", "99.00", "EVE");
    application("C1", "0000007", "7.00", "SUE");
    const std::vector<InquiryRow> rows = {
        {"0000001", "INV", day(2024, 3, 1), "REF1", "", "", "", ""},
        {"", "REC", day(2024, 3, 5), "0000002", "", "", "", ""},
        {"", "ADJ", day(2024, 3, 5), "", "", "", "", ""},
        {"0000007", "O/A", day(2024, 3, 5), "", "", "", "", ""},
    };
    // The default settings write March 5 as 03/05/2024, and the expected text depends on that.
    ValueSettings dates;
    const std::optional<std::string> text =
        receiptDetails(*session_, kCompany, "C1", rows, 1, dates);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(
        ":TRANSACTION DETAILS:"
        "\r\rTYPE: REC\rINVOICE NO.: 0000002\rDATE: 03/05/2024\rAMOUNT: $20.00 CAN\r\r"
        "USER-ID: ANN\r"
        "\r\rTYPE: REC\rINVOICE NO.: 0000001\rDATE: 03/05/2024\rAMOUNT: $10.00 CAN\r\r"
        "USER-ID: BOB\r",
        *text);
    // Invoice and adjustment rows have no details, so the result is empty even though 0000001 has
    // applications on file.
    EXPECT_FALSE(receiptDetails(*session_, kCompany, "C1", rows, 0, dates));
    EXPECT_FALSE(receiptDetails(*session_, kCompany, "C1", rows, 2, dates));
    // An on-account row has details too, found here through its own number 0000007.
    EXPECT_NE(std::string::npos,
              receiptDetails(*session_, kCompany, "C1", rows, 3, dates)->find("SUE"));
    // A receipt row for which no application is found also gives no value, not a text with only
    // the heading.
    EXPECT_FALSE(receiptDetails(*session_, kCompany, "C9", rows, 1, dates));
}

// Amounts compare as padded text: a blank sorts before a digit, so 20.00 comes before 500.00CR and
// 1000.00. The credit sorts by its digits and not as -500.00, which would put it first.
TEST_F(Inquiry, AmountSortsAsTextAndSortsKeepEqualKeysInOrder) {
    const std::vector<InquiryRow> rows = {
        {"1", "INV", day(2024, 3, 2), "B", "   1000.00  ", "", "Z", ""},
        {"2", "C/N", day(2024, 3, 1), "A", "    500.00CR", "", "Y", ""},
        {"3", "INV", day(2024, 3, 3), "A", "     20.00  ", "", "Y", ""},
    };
    const auto order = [&](InquirySort s) {
        std::string out;
        for (const InquiryRow& r : sortedRows(rows, s)) out += r.invoice;
        return out;
    };
    EXPECT_EQ("321", order(InquirySort::Amount));
    // Rows 2 and 3 share reference A and keep the order they came in, so 231 and not 321 is
    // expected. The sort by remarks has the same tie on Y.
    EXPECT_EQ("231", order(InquirySort::Reference));
    EXPECT_EQ("213", order(InquirySort::ByDate));
    EXPECT_EQ("231", order(InquirySort::ByRefNo));
    EXPECT_EQ("321", order(InquirySort::ByAmount));
    EXPECT_EQ("231", order(InquirySort::ByRemarks));
}

// The differences are 995.00 - 1200.00 = -205.00 and 1500.00 - 600.50 = 899.50, with the minus
// sign behind the dollar sign. A warranty left out shows zero for its price and its difference
// alike, not the bare cost as a loss.
TEST_F(Inquiry, WarrantyFiguresLeaveOutWhatTheDealExcludes) {
    const long long recno = customer("C1", "", "DOE",
                                     {{"cu1k6", Value::numeric(money("995.00"))},
                                      {"cu1g5", Value::numeric(money("1200.00"))},
                                      {"cu1k8", Value::numeric(money("1500.00"))},
                                      {"cu1g6", Value::numeric(money("600.50"))}});
    const struct {
        bool warrantyOut, extendedOut;
        WarrantyFigures expected;
    } cases[] = {
        {false, false, {"$995.00", "$1500.00", "$-205.00", "$899.50", recno}},
        {true, false, {"$0.00", "$1500.00", "$0.00", "$899.50", recno}},
        {false, true, {"$995.00", "$0.00", "$-205.00", "$0.00", recno}},
    };
    db::Cursor& c = session_->use("cu001", "check");
    // One move serves all the cases, as the figures are read from the record the cursor stands on
    // and differ only by the two flags.
    c.go(recno);
    for (const auto& w : cases) {
        // The two flags make one number for the trace: 0 for neither, 2 for the warranty, 1 for
        // the extended one.
        SCOPED_TRACE(w.warrantyOut * 2 + w.extendedOut);
        EXPECT_EQ(w.expected, warrantyFigures(c, w.warrantyOut, w.extendedOut));
    }
    session_->close("check");
}

}  // namespace
}  // namespace torq::receivables
