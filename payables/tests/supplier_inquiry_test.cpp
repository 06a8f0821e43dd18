// The supplier inquiry's lists: the ageing of partly paid invoices and
// credits by their age, the column texts, the open list read a window at a
// time as it is built whole, the history's order and invoice column, the
// payments gathered from their lines with the register cheques no payment
// names, the same-year exclusion, the invoice a row opens and one payment's
// detail; never another company's or supplier's rows.
#include "payables/supplier_inquiry.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// One row of pa001 or pa002 as write() lays it down. Tests fill it by position and stop where the
// defaults will do, so a new field belongs at the end; in the middle it would shift the lists that
// go on to name a sync id or a company.
struct Line {
    const char* invoice;
    int line;
    const char* type;
    Date date;
    const char* amount;
    const char* cheque = "";
    const char* reference = "";
    const char* remark = "";
    long long sync = 0;
    const char* company = kCompany;
    const char* supplier = kSupplier;
};

class SupplierInquiry : public PayableTest {
  protected:
    // Read once for the test object, so the dates written and the date the ageing starts from
    // agree even if midnight passes during the test.
    const Date today = Date::today();

    void add(const char* table, const db::FieldValues& fields) {
        session_->use(table, "fixture").append(fields);
        session_->close("fixture");
    }
    // For these fields the two tables share their numbering and differ in the prefix, so the
    // table's name and p must switch together: the amount goes to pa206 in pa002 or to pa106 in
    // pa001. Amounts are stored as given, so tests pass payments as negative.
    void write(bool history, const std::vector<Line>& lines) {
        const std::string p = history ? "pa2" : "pa1";
        for (const Line& l : lines)
            add(history ? "pa002" : "pa001", {{p + "00", Value::character(l.company)},
                                              {p + "01", Value::character(l.supplier)},
                                              {p + "02", Value::character(l.invoice)},
                                              {p + "03", Value::character(lineNumberText(l.line))},
                                              {p + "04", Value::character(l.type)},
                                              {p + "05", Value::date(l.date)},
                                              {p + "06", Value::numeric(money(l.amount))},
                                              {p + "07", Value::character("CAN")},
                                              {p + "08", Value::character(l.cheque)},
                                              {p + "09", Value::character(l.reference)},
                                              {p + "10", Value::character(l.remark)},
                                              {p + "19", Value::integer(l.sync)}});
    }
    void cheque(const char* number, Date date, const char* amount, long long sync = 0,
                const char* company = kCompany) {
        add("pa008", {{"pa800", Value::character(company)},
                      {"pa801", Value::character(kSupplier)},
                      {"pa802", Value::character(number)},
                      {"pa803", Value::date(date)},
                      {"pa804", Value::character("ACME PARTS AND SUPPLY LIMITED")},
                      {"pa808", Value::numeric(money(amount))},
                      {"pa809", Value::character("CAN")},
                      {"pa812", Value::integer(sync)}});
    }
    HistoryLists history(bool byInvoice = false, bool exclude = false) {
        return historyLists(*session_, kCompany, kSupplier, {byInvoice, exclude});
    }
};

// "invoice|type|amount|remarks" of each row.
std::vector<std::string> shown(const std::vector<SupplierInquiryRow>& rows) {
    // The amount goes in with its padding and its CR or two blanks, so comparing these strings
    // checks the column's layout too. A row that shows no control number begins with the bar.
    std::vector<std::string> out;
    for (const SupplierInquiryRow& r : rows)
        out.push_back(r.invoice + "|" + r.transtype + "|" + r.amount + "|" + r.remarks);
    return out;
}

// The payment is 10 days old but counts at the 45 days of invoice 1001: 1000.00 - 400.00 leaves
// 600.00 over 30 days and nothing of it in current. Today's credit stays current at -50.00, which
// makes the total 550.00. The other company's 5.00 is in neither the sums nor the three rows.
TEST_F(SupplierInquiry, PaymentsAndCreditsLowerTheBucketOfTheirInvoice) {
    write(false, {{"1001", 0, "INV", today.addDays(-45), "1000.00"},
                  {"1001", 1, "PAY", today.addDays(-10), "-400.00", "77"},
                  {"*000001", 0, "O/A", today, "-50.00"},
                  {"1002", 0, "INV", today.addDays(-45), "5.00", "", "", "", 0, kOtherCompany}});
    const OpenItemSummary s = openItemSummary(*session_, kCompany, kSupplier, today);
    EXPECT_EQ(money("600.00"), s.ageing.over30days);
    EXPECT_EQ(money("-50.00"), s.ageing.current);
    EXPECT_EQ(money("550.00"), s.ageing.totaldue);
    EXPECT_EQ(today.addDays(-45), s.earliest);
    EXPECT_EQ(today, s.latest);
    EXPECT_EQ(3, s.rows);
}

// Days 30, 60 and 90 already belong to the older bucket, so each limit is tried on both sides. The
// member pointer names the bucket that must hold the whole balance.
TEST_F(SupplierInquiry, AnInvoiceAgesByItsEarliestDate) {
    const struct {
        int days;
        Decimal ledger::AgedAmounts::*bucket;
    } cases[] = {{29, &ledger::AgedAmounts::current},    {30, &ledger::AgedAmounts::over30days},
                 {59, &ledger::AgedAmounts::over30days}, {60, &ledger::AgedAmounts::over60days},
                 {89, &ledger::AgedAmounts::over60days}, {90, &ledger::AgedAmounts::over90days}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // A supplier of its own for each case, S1 to S6, because the rows of earlier cases stay in
        // the table and would add to the sums.
        const std::string supplier = "S" + std::to_string(++n);
        // Aged by its own date, today's payment would put -1.00 into current; aged with its
        // invoice it leaves 99.00 in the expected bucket.
        write(false, {{"1", 0, "INV", today.addDays(-c.days), "100.00", "", "", "", 0, kCompany,
                       supplier.c_str()},
                      {"1", 1, "PAY", today, "-1.00", "", "", "", 0, kCompany, supplier.c_str()}});
        const ledger::AgedAmounts a = openItemSummary(*session_, kCompany, supplier, today).ageing;
        EXPECT_EQ(money("99.00"), a.*c.bucket);
        EXPECT_EQ(money("99.00"), a.totaldue);
    }
}

// The figure is ten wide with its sign moved behind it: CR for a negative amount, two blanks
// otherwise, zero included. The remarks are the cheque after a # and then the remark, parted by a
// blank; without a cheque the # goes too.
TEST_F(SupplierInquiry, TheColumnTextsFollowTheTypeAndSign) {
    const struct {
        const char *type, *amount, *cheque, *remark, *amountText, *remarks;
    } cases[] = {
        {"PAY", "-250.00", "100", "", "    250.00CR", "#100"},
        {"ADJ", "-10.00", "", "WRITE OFF", "     10.00CR", "WRITE OFF"},
        {"ADJ", "0.00", "", "", "      0.00  ", ""},
        {"PAY", "-5.00", "VISA", "1111", "      5.00CR", "#VISA 1111"},
        {"D/N", "12.00", "", "", "     12.00  ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.amount);
        PayableLine l;
        l.line = "  1";
        l.type = c.type;
        l.amount = money(c.amount);
        l.cheque = c.cheque;
        l.remark = c.remark;
        const SupplierInquiryRow r = inquiryRow(l, false);
        EXPECT_EQ(c.amountText, r.amount);
        EXPECT_EQ(c.remarks, r.remarks);
        EXPECT_EQ(c.cheque, r.transmemo) << "the open list shows the cheque on later lines";
        EXPECT_EQ("", inquiryRow(l, true).transmemo) << "the history leaves it blank";
    }
}

// The percent is taken on the amount less gst: 20.00 over 1130.00 - 130.00 = 1000.00 is 2.00. On
// the full 1130.00 it would come to 1.77.
TEST_F(SupplierInquiry, TheDiscountPercentComesFromTheAmountWhenNoPercentIsSet) {
    PayableLine l;
    l.line = "  0";
    l.type = "INV";
    l.amount = money("1130.00");
    l.gst = money("130.00");
    l.discountAmount = money("20.00");
    l.reference = "SUP-77";
    const SupplierInquiryRow r = inquiryRow(l, true);
    EXPECT_EQ("  2.00", r.discount);
    EXPECT_EQ("SUP-77", r.transmemo);
}

// Seven invoices, four of them with a payment, make 11 rows. The other company's invoice is
// numbered 1001 as well, so a window that went by document alone would let it in. Neither window
// size divides 11, so both walks end on a short window: 3, 3, 3, 2 forward and 4, 4, 3 backward.
TEST_F(SupplierInquiry, TheOpenListReadAWindowAtATimeIsTheWholeList) {
    std::vector<Line> lines;
    const char* const documents[] = {"1001", "1002", "1003", "1004", "1005", "1006", "1007"};
    for (int d = 0; d < 7; ++d) {
        lines.push_back({documents[d], 0, "INV", today, "10.00"});
        if (d % 2 == 0) lines.push_back({documents[d], 1, "PAY", today, "-1.00", "5"});
    }
    lines.push_back({"1001", 0, "INV", today, "9.00", "", "", "", 0, kOtherCompany});
    write(false, lines);
    const std::vector<SupplierInquiryRow> whole = openItemRows(*session_, kCompany, kSupplier);
    ASSERT_EQ(11u, whole.size());
    EXPECT_EQ("1001", whole[0].invoice);
    EXPECT_EQ("", whole[1].invoice) << "a control number only on its first row";

    OpenItemWindow window(*session_, kCompany, kSupplier);
    EXPECT_EQ(11, window.count());
    std::vector<SupplierInquiryRow> forward;
    // Record number 0 stands for no row yet: after() then starts at the top of the list and
    // before() at its end.
    long long at = 0;
    for (;;) {
        const auto rows = window.after(at, 3);
        for (const auto& r : rows) forward.push_back(r.row);
        if (rows.size() < 3) break;
        at = rows.back().recno;
    }
    EXPECT_EQ(shown(whole), shown(forward));
    std::vector<SupplierInquiryRow> backward;
    at = 0;
    for (;;) {
        const auto rows = window.before(at, 4);
        // Rows come nearest first, so putting each at the front restores the list's order. The
        // first window back ends on the payment of 1005 with its invoice still unread; the control
        // number must be blank even there, so blanking can't rest on the row above within the
        // window.
        for (const auto& r : rows) backward.insert(backward.begin(), r.row);
        if (rows.size() < 4) break;
        at = rows.back().recno;
    }
    EXPECT_EQ(shown(whole), shown(backward));
}

// Documents run from the highest down, the lines within one upward. The exclusion takes out 1001,
// invoiced and paid in 2024; 1003 crosses from 2023 into 2024 and stays, and so does 1002, whose
// lines still sum to 10.00. 1004 is another supplier's and shows up nowhere.
TEST_F(SupplierInquiry, TheHistoryReadAWindowAtATimeGoesByDocumentFromTheHighest) {
    write(true, {{"1001", 0, "INV", day(2024, 1, 5), "100.00"},
                 {"1001", 1, "PAY", day(2024, 2, 1), "-100.00", "5"},
                 {"1002", 0, "INV", day(2024, 3, 1), "50.00"},
                 {"1002", 1, "ADJ", day(2024, 2, 15), "-10.00"},
                 {"1002", 2, "PAY", day(2024, 4, 1), "-30.00", "6"},
                 {"1003", 0, "INV", day(2023, 12, 20), "30.00"},
                 {"1003", 1, "PAY", day(2024, 1, 10), "-30.00", "7"},
                 {"1004", 0, "INV", day(2024, 1, 5), "9.00", "", "", "", 0, kCompany,
                  kOtherSupplier}});
    using S = std::vector<std::string>;
    const struct {
        HistoryOptions options;
        S rows;  // invoice|type, as shown
    } cases[] = {
        {{false, false}, {"1003|INV", "1002|INV", "|ADJ", "1001|INV"}},
        {{true, false}, {"1003|INV", "|PAY", "1002|INV", "|ADJ", "|PAY", "1001|INV", "|PAY"}},
        {{true, true}, {"1003|INV", "|PAY", "1002|INV", "|ADJ", "|PAY"}},
        {{false, true}, {"1003|INV", "1002|INV", "|ADJ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.options.paymentByInvoice) +
                     std::to_string(c.options.excludeSameYear));
        HistoryWindow window(*session_, kCompany, kSupplier, c.options);
        EXPECT_EQ(static_cast<long long>(c.rows.size()), window.count());
        S forward;
        std::optional<HistoryPlace> at;
        for (;;) {
            // A null place starts at the end the walk comes from. Where the count is a multiple of
            // the window, as with 4 rows by 2, one more call returns nothing, so the break has to
            // come before back(), which an empty vector does not allow.
            const auto rows = window.after(at ? &*at : nullptr, 2);
            for (const auto& r : rows) forward.push_back(r.row.invoice + "|" + r.row.transtype);
            if (rows.size() < 2) break;
            at = rows.back().place;
        }
        EXPECT_EQ(c.rows, forward);
        S backward;
        at.reset();
        for (;;) {
            const auto rows = window.before(at ? &*at : nullptr, 3);
            for (const auto& r : rows)
                backward.insert(backward.begin(), r.row.invoice + "|" + r.row.transtype);
            if (rows.size() < 3) break;
            at = rows.back().place;
        }
        EXPECT_EQ(c.rows, backward);
    }
    // Payments come newest first by date, not by number: 6 of April, 5 of February, 7 of January.
    // The latest date is that of payment 6, so the range takes in lines that this option moves out
    // of the history.
    const HistorySummary all = historySummary(*session_, kCompany, kSupplier, {false, false});
    EXPECT_EQ(day(2023, 12, 20), all.earliest);
    EXPECT_EQ(day(2024, 4, 1), all.latest);
    EXPECT_EQ((S{"#6|PAY|     30.00CR|#6", "#5|PAY|    100.00CR|#5", "#7|PAY|     30.00CR|#7"}),
              shown(all.payments));
    const HistorySummary kept = historySummary(*session_, kCompany, kSupplier, {false, true});
    EXPECT_EQ(day(2023, 12, 20), kept.earliest);
    EXPECT_EQ(day(2024, 4, 1), kept.latest);
    EXPECT_EQ((S{"#6|PAY|     30.00CR|#6", "#7|PAY|     30.00CR|#7"}), shown(kept.payments))
        << "the left-out invoice's payment goes with it";
}

// One date and one cheque make a single payment of 60.00 + 20.00 + 5.00 = 85.00. With the ids 7, 9
// and 8, the answer 8 tells the last line from the first, which has 7, and from the highest, 9.
TEST_F(SupplierInquiry, APaymentTakesTheSyncIdAndCurrencyOfItsLastLine) {
    const Date paid = day(2024, 5, 3);
    write(true, {{"1001", 0, "INV", day(2024, 4, 1), "100.00"},
                 {"1001", 1, "PAY", paid, "-60.00", "100", "", "", 7},
                 {"1002", 0, "INV", day(2024, 4, 2), "200.00"},
                 {"1002", 1, "PAY", paid, "-20.00", "100", "", "", 9},
                 {"1002", 2, "PAY", paid, "-5.00", "100", "", "", 8}});
    const std::vector<SupplierInquiryRow> payments = history().payments;
    ASSERT_EQ(1u, payments.size());
    EXPECT_EQ("     85.00CR", payments[0].amount);
    EXPECT_EQ(8, payments[0].syncId) << "the gathering starts at the last line";
    EXPECT_EQ("CAN$", payments[0].currencycd);
}

// The remarks of the three payment lines name cheque 100, so the register adds no row for it;
// otherwise its 600.00 would show twice. No payment names cheque 200, which comes in as a CHK row
// with blank remarks.
TEST_F(SupplierInquiry, OneChequeOverThreeInvoicesIsOnePaymentAndNoChequeRow) {
    const Date paid = day(2024, 5, 3);
    write(true, {{"1001", 0, "INV", day(2024, 4, 1), "100.00", "", "A1"},
                 {"1001", 1, "PAY", paid, "-100.00", "100", "", "", 7},
                 {"1002", 0, "INV", day(2024, 4, 2), "200.00", "", "A2"},
                 {"1002", 1, "PAY", paid, "-200.00", "100", "", "", 7},
                 {"1003", 0, "INV", day(2024, 4, 3), "300.00", "", "A3"},
                 {"1003", 1, "PAY", paid, "-300.00", "100", "", "", 7},
                 {"1004", 0, "INV", day(2024, 4, 3), "5.00", "", "", "", 0, kOtherCompany}});
    cheque("100", paid, "600.00", 7);
    cheque("200", day(2024, 5, 9), "45.00", 8);
    cheque("300", day(2024, 5, 9), "45.00", 9, kOtherCompany);

    const HistoryLists lists = history();
    EXPECT_EQ((std::vector<std::string>{"#200|CHK|     45.00CR|", "#100|PAY|    600.00CR|#100"}),
              shown(lists.payments));
    EXPECT_EQ("ACME PARTS AND", lists.payments[0].transmemo.substr(0, 14));
    EXPECT_EQ(7, lists.payments[1].syncId);
    EXPECT_EQ((std::vector<std::string>{"1003|INV|    300.00  |", "1002|INV|    200.00  |",
                                        "1001|INV|    100.00  |"}),
              shown(lists.history))
        << "the gathered lines leave the history";

    // By invoice, the payment lines stay under their invoices and are gathered as well: the
    // history grows from three rows to six while the payments remain two.
    const HistoryLists byInvoice = history(true);
    EXPECT_EQ((std::vector<std::string>{"1003|INV|    300.00  |", "|PAY|    300.00CR|#100",
                                        "1002|INV|    200.00  |", "|PAY|    200.00CR|#100",
                                        "1001|INV|    100.00  |", "|PAY|    100.00CR|#100"}),
              shown(byInvoice.history));
    EXPECT_EQ(2u, byInvoice.payments.size());
    EXPECT_EQ(day(2024, 4, 1), byInvoice.earliest);
    // Cheque 200 is dated the 9th of May, yet the latest date is the 3rd: the range follows the
    // history's lines, not the register.
    EXPECT_EQ(paid, byInvoice.latest);
}

// The two lines of 30.00 on the 4th name different cheques and stay apart instead of making 60.00,
// and cheque 100 appears twice because its lines differ in date.
TEST_F(SupplierInquiry, PaymentsGatherOnlyOnTheSameDateAndRemarks) {
    write(true, {{"1001", 0, "INV", day(2024, 4, 1), "100.00"},
                 {"1001", 1, "PAY", day(2024, 5, 3), "-40.00", "100"},
                 {"1001", 2, "PAY", day(2024, 5, 4), "-30.00", "100"},
                 {"1001", 3, "PAY", day(2024, 5, 4), "-30.00", "101"}});
    // Gathered from the last line up; one date keeps that order.
    EXPECT_EQ((std::vector<std::string>{"#101|PAY|     30.00CR|#101", "#100|PAY|     30.00CR|#100",
                                        "#100|PAY|     40.00CR|#100"}),
              shown(history().payments));
}

// The calendar year counts, not the time between: 1002 is paid after 40 days but across the new
// year and stays, while 1001 takes three months within 2024 and goes, its payment with it.
TEST_F(SupplierInquiry, TheSameYearExclusionLeavesOutInvoicesPaidWithinTheirYear) {
    write(true, {{"1001", 0, "INV", day(2024, 3, 1), "100.00"},
                 {"1001", 1, "PAY", day(2024, 6, 1), "-100.00", "10"},
                 {"1002", 0, "INV", day(2024, 12, 1), "50.00"},
                 {"1002", 1, "PAY", day(2025, 1, 10), "-50.00", "11"}});
    const auto invoices = [](const HistoryLists& l) {
        std::vector<std::string> out;
        for (const auto& r : l.history)
            if (!r.invoice.empty()) out.push_back(r.invoice);
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"1002", "1001"}), invoices(history(true, false)));
    const HistoryLists excluded = history(true, true);
    EXPECT_EQ((std::vector<std::string>{"1002"}), invoices(excluded));
    EXPECT_EQ((std::vector<std::string>{"#11|PAY|     50.00CR|#11"}), shown(excluded.payments));
}

// Each remark letter names its row, so the string reads as the order: 10.00, 20.00, 30.00 gives C,
// A, B. The Invoice sort follows transmemo, X, Y, Z, not the control number, which these rows
// leave blank.
TEST_F(SupplierInquiry, TheSortsOrderTheOpenListByTheirColumn) {
    std::vector<SupplierInquiryRow> rows(3);
    rows[0].amount = "     30.00  ", rows[0].remarks = "B", rows[0].transmemo = "Z";
    rows[1].amount = "     10.00  ", rows[1].remarks = "C", rows[1].transmemo = "X";
    rows[2].amount = "     20.00  ", rows[2].remarks = "A", rows[2].transmemo = "Y";
    const auto order = [&](OpenItemSort s) {
        std::string out;
        for (const auto& r : sortedOpenItems(rows, s)) out += r.remarks;
        return out;
    };
    EXPECT_EQ("CAB", order(OpenItemSort::Amount));
    EXPECT_EQ("ABC", order(OpenItemSort::Remarks));
    EXPECT_EQ("CAB", order(OpenItemSort::Invoice));
}

// Each refusal differs from a row on file in one part of the key, the company or the supplier, so
// the number alone never opens an invoice.
TEST_F(SupplierInquiry, AnInvoiceOpensOnlyWhenTheRegisterHoldsIt) {
    add("pa003", {{"pa300", Value::character(kCompany)},
                  {"pa301", Value::character(kSupplier)},
                  {"pa302", Value::character("1001")}});
    add("pa003", {{"pa300", Value::character(kOtherCompany)},
                  {"pa301", Value::character(kSupplier)},
                  {"pa302", Value::character("1002")}});
    EXPECT_TRUE(invoiceOnRegister(*session_, kCompany, kSupplier, "1001"));
    EXPECT_FALSE(invoiceOnRegister(*session_, kCompany, kSupplier, "1002"));
    EXPECT_FALSE(invoiceOnRegister(*session_, kCompany, kOtherSupplier, "1001"));
    SupplierInquiryRow r;
    r.invoice = "1001";
    r.transtype = "INV";
    r.transmemo = "SUP-77";
    EXPECT_EQ(" ACME   1001INVSUP-77", invoiceItemText(kSupplier, r));

    // The search " 1003 " is trimmed, then fits row 2 by control number and row 3 by transmemo;
    // the later one wins. An empty search finds nothing, although row 1 has an empty control
    // number.
    std::vector<SupplierInquiryRow> rows(4);
    rows[0].invoice = "1001", rows[0].transmemo = "SUP-1";
    rows[1].transmemo = "SUP-2";
    rows[2].invoice = "1003", rows[2].transmemo = "SUP-2";
    rows[3].invoice = "1004", rows[3].transmemo = "1003";
    EXPECT_EQ(3u, historyInvoiceFor(rows, " 1003 ")) << "the last row matching either column";
    EXPECT_EQ(2u, historyInvoiceFor(rows, "SUP-2")) << "a row without control number is skipped";
    EXPECT_FALSE(historyInvoiceFor(rows, ""));
}

// Id 7 draws on both tables, the open line of 1005 before the history line of 1001: -50.00 and
// -100.00 make -150.00 against a cheque of 150.00. The payment on 1003 has the same date and
// cheque number but id 8, so matching by date and remarks here would wrongly add it.
TEST_F(SupplierInquiry, APaymentsDetailIsFoundByItsSyncIdOrElseByDateAndRemarks) {
    const Date paid = day(2024, 5, 3);
    write(false, {{"1005", 0, "INV", day(2024, 4, 1), "90.00", "", "OPEN-5"},
                  {"1005", 1, "PAY", paid, "-50.00", "100", "", "", 7}});
    write(true, {{"1001", 0, "INV", day(2024, 4, 1), "100.00", "", "SUP-1"},
                 {"1001", 1, "PAY", paid, "-100.00", "100", "", "", 7},
                 {"1002", 0, "INV", day(2024, 4, 1), "20.00", "", "SUP-2"},
                 {"1002", 1, "PAY", paid, "-20.00", "CASH"},
                 {"1003", 0, "INV", day(2024, 4, 1), "30.00"},
                 {"1003", 1, "PAY", paid, "-30.00", "100", "", "", 8}});
    cheque("100", paid, "150.00", 7);

    const PaymentDetail byId = paymentDetail(*session_, kCompany, kSupplier, "#100", paid, 7);
    ASSERT_EQ(2u, byId.lines.size());
    EXPECT_EQ("1005", byId.lines[0].document);
    EXPECT_EQ("OPEN-5", byId.lines[0].reference);
    EXPECT_FALSE(byId.lines[0].history);
    EXPECT_EQ("SUP-1", byId.lines[1].reference);
    EXPECT_EQ(money("-150.00"), byId.total);
    ASSERT_TRUE(byId.cheque);
    EXPECT_EQ("100", byId.cheque->number);

    // With id 0 the date and the remarks "#CASH" decide, and only 1002 has both. The register
    // holds no cheque of that name, so the detail comes without one.
    const PaymentDetail atEntry = paymentDetail(*session_, kCompany, kSupplier, "#CASH", paid, 0);
    ASSERT_EQ(1u, atEntry.lines.size());
    EXPECT_EQ("1002", atEntry.lines[0].document);
    EXPECT_FALSE(atEntry.cheque);
}

}  // namespace
}  // namespace torq::payables
