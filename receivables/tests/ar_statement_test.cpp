// The customer statement: letterhead and name-block close-ups, the six
// choices of boxes and as-of date, the balance brought forward, the totals
// and invoice list, receipts merged by sync id and credit notes shown under
// the invoice they were applied to.
#include "receivables/ar_statement.h"

#include "platform/db/cursor.h"
#include "receivables/receivable_tables.h"
#include "receivables/tests/support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// The result has four places whatever the input: blank lines drop out, later ones move up and the
// free places at the end are empty. City and province count as one line joined by a comma, so with
// both empty a "," remains and keeps its place. Trailing blanks are cut.
TEST(StatementLetterhead, EmptyLinesCloseUp) {
    using L = std::array<std::string, 4>;
    const struct {
        const char *a1, *a2, *city, *province, *postal;
        L expected;
    } cases[] = {
        {"1 Main St", "Unit 2", "Town", "ON", "K1A 0B1",
         L{"1 Main St", "Unit 2", "Town, ON", "K1A 0B1"}},
        {"", "Unit 2", "Town", "ON", "K1A 0B1", L{"Unit 2", "Town, ON", "K1A 0B1", ""}},
        {"1 Main St", "", "Town", "ON", "K1A 0B1", L{"1 Main St", "Town, ON", "K1A 0B1", ""}},
        {"", "", "Town", "ON", "", L{"Town, ON", "", "", ""}},
        {"1 Main St  ", "", "", "", "K1A", L{"1 Main St", ",", "K1A", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a1 + std::string("|") + c.a2);
        EXPECT_EQ(c.expected, statementLetterhead(c.a1, c.a2, c.city, c.province, c.postal));
    }
}

// The name's parts are joined without a gap for a missing one: "JOHN", "", "DOE" gives "JOHN DOE".
// As in the letterhead, the block keeps a fixed number of lines and the empty ones gather at the
// end.
TEST(StatementNameBlock, CompanyAndAddressLinesCloseUp) {
    const struct {
        NameFields fields;
        NameBlock expected;
    } cases[] = {
        {{"JOHN", "Q", "DOE", "ACME", "1 Main", "Unit 2", "Town", "ON", "K1A"},
         {"JOHN Q DOE", "ACME", "1 Main", "Unit 2", "Town, ON", "K1A"}},
        // No company: the address moves into the company line.
        {{"JOHN", "", "DOE", "", "1 Main", "", "Town", "ON", "K1A"},
         {"JOHN DOE", "1 Main", "Town, ON", "K1A", "", ""}},
        // No name: the company becomes the name; the company line is not
        // closed up.
        {{"", "", "", "ACME", "", "Unit 2", "Town", "ON", "K1A"},
         {"ACME", "", "Unit 2", "Town, ON", "K1A", ""}},
    };
    for (const auto& c : cases) {
        // Last name and company together differ in each case: DOEACME, DOE and ACME.
        SCOPED_TRACE(c.fields.last + c.fields.company);
        EXPECT_EQ(c.expected, statementNameBlock(c.fields));
    }
}

// One dealer and one customer, with lines added by each test. Unlike the run over many customers,
// the request here names its customer, so item always writes to kCustomer.
class StatementTest : public ReceivableTest {
  protected:
    void SetUp() override {
        ReceivableTest::SetUp();
        db::Cursor& de = session_->use("de001", "fixture");
        // The second address line is blank on purpose, so the header must close up: "Town, ON" is
        // expected as line2.
        de.append({{"de102", Value::character("1 Dealer Rd")},
                   {"de103", Value::character("")},
                   {"de104", Value::character("Town")},
                   {"de105", Value::character("ON")},
                   {"de107", Value::character("K1A 0B1")},
                   {"de110", Value::character("555-1000")}});
        session_->close("fixture");
        db::Cursor& cu = session_->use("cu001", "fixture");
        // No cu101, company, second address line or postal code is set. The statement must
        // therefore fall back to the customer number as vin, and the name block must close up to
        // three lines.
        cu.append({{"cu100", Value::character(kCompany)},
                   {"cu1d9", Value::character(kCustomer)},
                   {"cu102", Value::character("JOHN")},
                   {"cu104", Value::character("DOE")},
                   {"cu106", Value::character("9 Side St")},
                   {"cu108", Value::character("Town")},
                   {"cu109", Value::character("ON")}});
        session_->close("fixture");
    }

    // Adds one line for the customer. Lines with the same sync other than 0 belong to one receipt;
    // payment holds the cheque or, for a credit note, the invoice it was applied to in braces.
    void item(bool history, const char* document, int line, const char* type, Date date,
              const char* amount, long long sync = 0, const char* payment = "",
              const char* company = kCompany) {
        db::Cursor& c = session_->use(history ? "ar002" : "ar001", "fixture");
        const auto f = [&](int n) { return lineField(n, history); };
        c.append({{f(0), Value::character(company)},
                  {f(1), Value::character(kCustomer)},
                  {f(2), Value::character(document)},
                  {f(3), Value::character(lineNumberText(line))},
                  {f(4), Value::character(type)},
                  {f(5), Value::date(date)},
                  {f(6), Value::numeric(money(amount))},
                  {f(7), Value::character("CAN")},
                  {f(8), Value::character(payment)},
                  {f(9), Value::character(std::string("REF") + document)},
                  {f(13), Value::numeric(Decimal::fromInt(sync))}});
        session_->close("fixture");
    }

    // An asOf equal to today gives the statement of open items, an earlier one brings in the
    // history. Leaving out bf means no balance is brought forward.
    StatementRequest request(Date asOf, bool byTransaction = false, bool byDate = false,
                             Date bf = {}) {
        StatementRequest r;
        r.company = kCompany;
        r.customer = kCustomer;
        r.dealerName = "DEALER";
        r.asOf = asOf;
        r.bfDate = bf;
        r.today = today;
        r.byTransaction = byTransaction;
        r.byInvoiceDate = byDate;
        return r;
    }

    // "invoice type amount" per line.
    std::vector<std::string> shown(const Statement& s) {
        std::vector<std::string> out;
        for (const StatementLine& l : s.lines)
            out.push_back(l.invoice + " " + l.transtype + " " + trimmed(l.amount));
        return out;
    }
    static std::string trimmed(const std::string& t) {
        const auto b = t.find_first_not_of(' ');
        // The check for npos covers a text of blanks only, where substr would throw. For "
        // 30.00CR" b is 5 and the last character is at 11, so 7 characters are taken.
        return b == std::string::npos ? "" : t.substr(b, t.find_last_not_of(' ') - b + 1);
    }

    const Date today = day(2024, 6, 30);
};

// The same six lines read under each choice. With neither box only invoices still owing at the
// as-of date show, so I3, 30.00 - 30.00, is left out; either box brings settled invoices in. By
// transaction also reads history when the date is today, while by invoice date alone does not, so
// I1 is missing there.
TEST_F(StatementTest, BoxesAndAsOfDateChooseRowsLinesAndOrder) {
    // I1: invoiced in April, paid in June (history). I2: open, part paid in
    // June. I3: open, settled in the open items. A cheque over I1 and I2.
    item(true, "I1", 0, "INV", day(2024, 4, 1), "100.00");
    // Shares sync 7 with the payment on I2. By transaction the two become one line under the first
    // invoice, 100.00 + 20.00 = 120.00CR; by invoice date I2 keeps its own 20.00CR.
    item(true, "I1", 1, "REC", day(2024, 6, 10), "-100.00", 7, "CHQ9");
    item(false, "I2", 0, "INV", day(2024, 5, 20), "50.00");
    item(false, "I2", 1, "REC", day(2024, 6, 10), "-20.00", 7, "CHQ9");
    item(false, "I3", 0, "INV", day(2024, 3, 1), "30.00");
    item(false, "I3", 1, "REC", day(2024, 3, 5), "-30.00");
    // Another company's row under the same number is never read.
    item(false, "I0", 0, "INV", day(2024, 1, 1), "999.00", 0, "", kOtherCompany);
    // Falls before the cheque of 10 June, so I1 and I2 both show their full amounts and no
    // payment.
    const Date past = day(2024, 6, 1);
    const struct {
        const char* name;
        StatementRequest request;
        std::vector<std::string> lines;
    } cases[] = {
        {"today, open items", request(today), {"I2 INV 50.00", "I2 REC 20.00CR"}},
        {"past date, open items as of then", request(past), {"I1 INV 100.00", "I2 INV 50.00"}},
        {"by transaction, cheque merged",
         request(today, true),
         {"I1 INV 100.00", "I1 REC 120.00CR", "I2 INV 50.00", "I3 INV 30.00", "I3 REC 30.00CR"}},
        {"by invoice date today",
         request(today, false, true),
         {"I3 INV 30.00", "I3 REC 30.00CR", "I2 INV 50.00", "I2 REC 20.00CR"}},
        {"by invoice date, past",
         request(past, false, true),
         {"I3 INV 30.00", "I3 REC 30.00CR", "I1 INV 100.00", "I2 INV 50.00"}},
        {"both, past",
         request(past, true, true),
         {"I3 INV 30.00", "I3 REC 30.00CR", "I1 INV 100.00", "I2 INV 50.00"}},
        {"empty as-of date", request(Date()), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lines, shown(customerStatement(*session_, c.request)));
    }
}

TEST_F(StatementTest, TotalsAgeEachInvoiceByItsEarliestDateAndTheListIsForToday) {
    item(false, "1000005", 0, "INV", today.addDays(-45), "80.00");
    // Paid yesterday, but the 30.00 comes off the bucket of its invoice, 45 days old: over30days
    // is 80.00 - 30.00 = 50.00 and current stays at 0.00.
    item(false, "1000005", 1, "REC", today.addDays(-1), "-30.00", 3);
    item(false, "1000009", 0, "INV", today.addDays(-95), "10.00");
    item(false, "1000010", 0, "INV", today.addDays(-5), "10.00");
    item(false, "1000010", 1, "REC", today.addDays(-4), "-10.00");
    const Statement s = customerStatement(*session_, request(today));
    // The invoice and payment of 1000005 and the invoice of 1000009; 1000010 nets to zero and
    // shows no lines.
    ASSERT_EQ(3u, s.lines.size());
    const StatementLine& l = s.lines.front();
    EXPECT_EQ(money("60.00"), l.owning);
    EXPECT_EQ(money("0.00"), l.current);
    EXPECT_EQ(money("50.00"), l.over30days);
    EXPECT_EQ(money("10.00"), l.over90days);
    // Every invoice once, the settled one too.
    EXPECT_EQ("[ ]1000005  [ ]1000009  [ ]1000010  ", l.invoicelist);
    EXPECT_EQ((NameBlock{"JOHN DOE", "9 Side St", "Town, ON", "", "", ""}), l.name);
    EXPECT_EQ(kCustomer, l.vin);
    EXPECT_EQ("1 Dealer Rd", s.header.line1);
    EXPECT_EQ("Town, ON", s.header.line2);
    EXPECT_EQ("K1A 0B1", s.header.line3);
    EXPECT_EQ("555-1000", s.header.phone);

    // Two days back is a past date, so the list is empty although invoices are still owing.
    const Statement past = customerStatement(*session_, request(today.addDays(-2)));
    ASSERT_FALSE(past.lines.empty());
    EXPECT_EQ("", past.lines.front().invoicelist);
}

// Rows dated before the B/F date are summed into one line at the top. I1 comes to 40.00 - 40.00,
// so at first there is nothing to bring forward.
TEST_F(StatementTest, BalanceBroughtForward) {
    item(true, "I1", 0, "INV", day(2024, 3, 1), "40.00");
    item(true, "I1", 1, "REC", day(2024, 3, 2), "-40.00");
    item(false, "I2", 0, "INV", day(2024, 5, 1), "25.00");
    item(false, "I3", 0, "INV", day(2024, 6, 20), "10.00");
    // All earlier rows summing to zero: no B/F line.
    EXPECT_EQ((std::vector<std::string>{"I2 INV 25.00", "I3 INV 10.00"}),
              shown(customerStatement(*session_, request(today, true, false, day(2024, 4, 1)))));

    // Dated before 1 April, so the sum brought forward becomes 40.00 - 40.00 - 100.00 = -100.00
    // and the line appears.
    item(false, "I0", 0, "C/N", day(2024, 2, 1), "-100.00");
    Statement s = customerStatement(*session_, request(today, true, false, day(2024, 4, 1)));
    ASSERT_EQ(3u, s.lines.size());
    const StatementLine& bf = s.lines.front();
    EXPECT_EQ("B/F", bf.transtype);
    EXPECT_EQ("100.00CR", trimmed(bf.amount));
    EXPECT_EQ(day(2024, 4, 1), bf.transdate);
    // 1 April to 30 June is exactly 90 days, and that already counts as over 90.
    EXPECT_EQ(money("-100.00"), bf.over90days);  // 90 days back from the as-of date
    // The total takes in the balance brought forward: -100.00 + 25.00 + 10.00.
    EXPECT_EQ(money("-65.00"), s.lines[1].owning);
    // The B/F line's buckets hold its own amount only: I3 is 10 days old and owes 10.00, but does
    // not appear here.
    EXPECT_EQ(money("0.00"), bf.current);

    // By date the lines and the B/F line sort by date, the B/F line by the
    // B/F date.
    item(false, "I9", 0, "INV", day(2024, 5, 15), "3.00");
    // The later B/F date takes in I2 as well: -100.00 + 25.00 = -75.00. I9 comes before I3 because
    // 15 May is earlier than 20 June, though its number is higher.
    s = customerStatement(*session_, request(today, true, true, day(2024, 5, 10)));
    EXPECT_EQ((std::vector<std::string>{" B/F 75.00CR", "I9 INV 3.00", "I3 INV 10.00"}), shown(s));
}

// C1 and C2 name the same invoice in braces and merge into one line, 15.00 + 5.00 = 20.00CR, shown
// with I5 as its number. The line keeps the place of C1 in the order, so it comes before C3 and
// before the invoice itself.
TEST_F(StatementTest, CreditNotesShowUnderTheBracedInvoice) {
    item(false, "I5", 0, "INV", day(2024, 6, 1), "90.00");
    item(false, "C1", 0, "C/N", day(2024, 6, 2), "-15.00", 0, "{I5     }");
    item(false, "C2", 0, "C/N", day(2024, 6, 3), "-5.00", 0, "{I5     }");
    // Without braces the payment text names no invoice, so C3 keeps its own number. It has sync 0
    // like the others, and that alone does not join lines.
    item(false, "C3", 0, "C/N", day(2024, 6, 4), "-7.00", 0, "CASH");
    EXPECT_EQ((std::vector<std::string>{"I5 C/N 20.00CR", "C3 C/N 7.00CR", "I5 INV 90.00"}),
              shown(customerStatement(*session_, request(today, true))));
}

}  // namespace
}  // namespace torq::receivables
