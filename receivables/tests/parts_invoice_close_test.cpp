// Parts invoices, parts returns and internal sales through the headless
// closing and then the repair-order journal: the cost layers they move,
// the receivable on the account of their type (or none for an internal
// sale), the vehicle an internal sale charges, the batch the journal posts
// for each, both verifications over it, and the checks each type takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ledger/journal_host.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_tables.h"
#include "receivables/ro_close_receivable.h"
#include "service/invoice_verify.h"
#include "service/ro_journal.h"
#include "service/tests/support/journal_company.h"
#include "shell/counters.h"

namespace torq::receivables {
namespace {

using namespace service::journal_testing;
using service::ClosingPayment;
using service::ClosingVerdict;
using service::PaymentBox;

constexpr const char* kPartsCustomer = "P-200";  // a parts customer without a vehicle

std::string trimmed(const std::string& s) {
    return std::string(utf8::trim(s));
}

// A payment with a single box ticked and the kind that belongs to it. PaymentBox::Invoice with a
// zero amount stands for nothing paid, which leaves the document's total open on the receivable.
ClosingPayment paid(PaymentBox box, const char* amount) {
    ClosingPayment p;
    p.ticked.fill(false);
    p.ticked[static_cast<int>(box)] = true;
    p.kind = service::paymentKind(box);
    p.amount = Decimal::parse(amount);
    return p;
}

// A product line: part, quantity, unit price and unit cost.
db::FieldValues product(int line, const char* part, long long quantity, const char* price,
                        const char* cost) {
    // The unit cost given here is what the journal's cost lines use, while stock moves at the cost
    // of its layers. The two can differ: the return test has 10.00 on the line and 11.000 in the
    // layer, and the journal shows 10.00.
    return {{"oe402", whole(line)},
            {"oe404", text(part)},
            {"oe407", whole(quantity)},
            {"oe408", money(price)},
            {"oe415", money(cost)}};
}

// A test writes an open document with document(), takes it through close() and reads the tables
// back with rows() and layers(). Tests that look at the ledger then call post() and
// disagreements(), which need the document in the history and so must come after the closing.
// GoogleTest builds a new fixture for each test, so stock, counters and documents never carry over
// from one to the next.
class PartsInvoiceCloseTest : public ::testing::Test {
  protected:
    // Adds the receivable tables to the company's catalogue, because the closings under test write
    // to them.
    PartsInvoiceCloseTest() : co([](db::Catalogue& c) { declareTables(c); }) {
        co.add("cu001", {{"cu100", text(kCompany)},
                         {"cu1d9", text(kPartsCustomer)},
                         {"cu101", text(kPartsCustomer)},
                         {"cu105", text("CITY GARAGE")}});
        // Internal sales are booked under this customer number, brackets included.
        co.add("cu001", {{"cu100", text(kCompany)},
                         {"cu1d9", text("[INTERNAL]")},
                         {"cu101", text("[INTERNAL]")}});
        // Two layers of different cost, 15 on hand, so a test can see which layer an issue or a
        // return touches.
        stock("A", {{5, "10.000"}, {10, "11.000"}});
        stock("B", {{3, "4.000"}});
        // Documents name this vehicle by its stock number ST1 in oe184, while its cost lines in
        // ve002 carry the key SEQ1.
        co.add("ve001", {{"ve100", text("SEQ1")}, {"ve111", text("ST1")}});
        co.session().setExact(true);
    }

    // Part `part` with these layers, oldest first, its on hand their sum;
    // a part on file already gets them in place of its own.
    void stock(const std::string& part, std::vector<std::pair<long long, const char*>> layers) {
        db::FieldValues row;
        long long total = 0;
        // A part row has five layers as pairs of fields: quantities in pt111, pt113 up to pt119
        // and costs in pt112, pt114 up to pt120. Unused layers are written as zero, so restocking
        // a part also clears the layers it had before. Entries past the fifth are not taken.
        for (size_t k = 0; k < 5; ++k) {
            const bool used = k < layers.size();
            row.push_back({"pt1" + std::to_string(11 + 2 * k), whole(used ? layers[k].first : 0)});
            row.push_back(
                {"pt1" + std::to_string(12 + 2 * k), money(used ? layers[k].second : "0")});
            if (used) total += layers[k].first;
        }
        row.push_back({"pt121", whole(total)});
        row.push_back({"pt124", whole(total)});
        db::Cursor& c = co.session().use("pt001", "t_part");
        // The seek needs this order: its key is the company padded to 5 characters followed by the
        // part padded to 25.
        c.setOrder("PT001A");
        if (c.seek(utf8::padRight(kCompany, 5) + utf8::padRight(part, 25))) {
            for (const auto& [field, value] : row) c.replace(field, value);
        } else {
            // The key fields join the row just for a new part; one already on file was found by
            // them and keeps them.
            row.push_back({"pt100", text(kCompany)});
            row.push_back({"pt101", text(part)});
            c.append(row);
        }
        co.session().close("t_part");
    }
    // The layers of a part as "5@10.000 10@11.000", and its main on hand.
    std::string layers(const std::string& part) {
        // Reads through a session of its own, so the result does not depend on cursors or
        // positions left in the session that did the closing.
        auto s = co.newSession();
        db::Cursor& c = s->use("pt001");
        c.setOrder("PT001A");
        EXPECT_TRUE(c.seek(utf8::padRight(kCompany, 5) + utf8::padRight(part, 25)));
        std::string out;
        for (int k = 0; k < 5; ++k) {
            const long long q = c.integer("pt1" + std::to_string(11 + 2 * k));
            if (q != 0)
                out += std::to_string(q) + "@" +
                       c.decimal("pt1" + std::to_string(12 + 2 * k)).toString(3) + " ";
        }
        return out + "on hand " + std::to_string(c.integer("pt121"));
    }

    // An open document of `type` in the current tables, closed on 14 May
    // 2024 with GST 5 and PST 0, and its product lines.
    void document(const std::string& number, const char* type, const char* customer,
                  std::vector<db::FieldValues> products, db::FieldValues more = {}) {
        JournalCompany::Document d;
        d.number = number;
        // By default oe103 holds the customer number and not a VIN, so the document names no
        // vehicle unless the caller passes oe103 or oe184. The tax defaults to 5 percent GST,
        // which the expected totals are built on.
        d.header = {{"oe146", text(type)},
                    {"oe154", text(customer)},
                    {"oe103", text(customer)},
                    {"oe107", text("CITY GARAGE")},
                    {"oe102", Value::date(day(2024, 5, 10))},
                    {"oe131", Value::date(day(2024, 5, 14))},
                    {"oe132", Value::date(day(2024, 5, 14))},
                    {"oe111", text("ON")},
                    {"oe143", money("5")},
                    {"oe144", money("0")}};
        // A field in `more` replaces the default of the same name instead of being added beside
        // it, so no header field is written twice. Fields without a default, such as oe184, are
        // appended.
        for (auto& [field, value] : more) {
            auto at = std::find_if(d.header.begin(), d.header.end(),
                                   [&](const auto& f) { return f.first == field; });
            if (at != d.header.end())
                at->second = value;
            else
                d.header.push_back({field, value});
        }
        d.products = std::move(products);
        // Written to the current tables, where the closing looks for open documents; the history
        // is filled by the closing itself.
        co.write({d}, service::Generation::current());
    }

    // Loading, checks and closing are all given this same context, so they work for the same
    // company and tax region.
    service::ClosingContext context() const {
        return {kCompany, {"CAN", "ON", ""}, "", "SUNRISE MOTORS"};
    }
    // The checks, then the closing, as the cashier answers Yes.
    service::ClosingOutcome close(const std::string& number, const ClosingPayment& payment) {
        const auto d = service::loadClosingDocument(co.session(), context(), number);
        // EXPECT with an early return, because GoogleTest's ASSERT macros cannot be used in a
        // function that returns a value. The default outcome then makes the caller's own assertion
        // on closed fail.
        EXPECT_TRUE(d) << number;
        if (!d) return {};
        const service::ClosingChecks checks =
            service::checkClosing(co.session(), context(), *d, payment);
        // Ask means the checks found nothing to refuse and the cashier would now be asked to
        // confirm. With another verdict the closing is not attempted, and the message of the
        // checks shows in the failure.
        EXPECT_EQ(ClosingVerdict::Ask, checks.verdict) << checks.message;
        if (checks.verdict != ClosingVerdict::Ask) return {};
        // The closing belongs to the service module; the receivable side comes in through the
        // steps passed here.
        return service::closeRepairOrder(co.session(), context(), *d, payment,
                                         repairOrderClosingSteps());
    }
    // Runs the checks and stops there, so the document stays open. The payment is zero on the
    // invoice box, which leaves the document itself as the thing being judged.
    ClosingVerdict checked(const std::string& number, std::string* message = nullptr) {
        const auto d = service::loadClosingDocument(co.session(), context(), number);
        EXPECT_TRUE(d) << number;
        const service::ClosingChecks c =
            service::checkClosing(co.session(), context(), *d, paid(PaymentBox::Invoice, "0"));
        if (message) *message = c.message;
        return c.verdict;
    }

    // Rows of a table as texts of the named fields, live rows only.
    std::vector<std::string> rows(const char* table, std::vector<std::string> fields) {
        // A new session again, so this reads what the closing stored.
        auto s = co.newSession();
        db::Cursor& c = s->use(table);
        std::vector<std::string> out;
        for (c.goTop(); !c.eof(); c.skip()) {
            std::string line;
            for (const std::string& f : fields) {
                const Value v = c.value(f);
                // Numbers are shown with two decimals, so a quantity of 5 reads "5.00". The blank
                // goes in once the line has text, so an empty first field leaves no leading blank.
                line += (line.empty() ? "" : " ") +
                        (v.isNumber() ? v.asDecimal().toString(2) : trimmed(v.asString()));
            }
            out.push_back(line);
        }
        return out;
    }
    void setCounterTo(const char* code, long long last) {
        // The previous value is ignored, so this works whether or not the counter row exists.
        db::changeCounter(co.session(), shell::counterRow(kCompany, code),
                          [last](std::optional<long long>) { return std::optional<long long>(last); });
    }
    // The account code of integration field `field`.
    static std::string acct(const char* field) { return exampleDefaults().at(field); }

    // Posts May's closed documents; the lines of document `number` as
    // "account amount", and their sum.
    std::vector<std::string> post() {
        // The posting covers the whole of May and the result holds the whole journal, not the
        // lines of a chosen document. The exact lists in the tests work because each closes one
        // document before posting.
        const service::RoPosting done = service::clear_journal(
            co.session(), co.company(), may(),
            posting(ledger::documentBound(co.session(), "oe001h")));
        // The first message, if there is one, explains a refused posting in the test output.
        EXPECT_TRUE(done.result.posted)
            << (done.result.messages.empty() ? "" : done.result.messages[0].text);
        std::vector<std::string> out;
        for (const JournalLine& l : co.journal()) out.push_back(l.account + " " + l.amount);
        return out;
    }
    static Decimal sum(const std::vector<std::string>& lines) {
        Decimal total;
        // Takes what follows the first blank as the amount, so account codes must not contain one.
        for (const std::string& l : lines) total += Decimal::parse(l.substr(l.find(' ') + 1));
        return total;
    }
    // Both verifications over May's closed documents: the rows they list.
    int disagreements(service::Verification kind) {
        service::VerifyRequest r;
        r.selection.company = kCompany;
        r.selection.from = day(2024, 5, 1);
        r.selection.to = day(2024, 5, 31);
        r.heading = {"SUNRISE MOTORS", "1 MAIN STREET"};
        r.tax = {"CAN", "ON", ""};
        r.kind = kind;
        const int n = service::calc_report2(co.session(), r);
        // The verification's cursors are closed once the count is taken, because tests run both
        // kinds one after the other on the same session.
        service::closeVerification(co.session());
        return n;
    }

    JournalCompany co;
};

TEST_F(PartsInvoiceCloseTest, APartsInvoicePaidInCashLeavesTheLayersAndPostsOnThePartsReceivable) {
    // 5 x 15.00 + 1 x 6.00 = 81.00, and 5 percent GST adds 4.05, which makes the 85.05 paid in
    // cash below.
    document("0000501", "PT", kPartsCustomer,
             {product(1, "A", 5, "15.00", "10.00"), product(2, "B", 1, "6.00", "4.00")});
    // Set to the document's own number, so the check after the closing can tell that the counter
    // did not move.
    setCounterTo("007", 501);
    const service::ClosingOutcome out = close("0000501", paid(PaymentBox::Cash, "85.05"));
    ASSERT_TRUE(out.closed) << out.message;

    // A's first layer is emptied, B keeps 2.
    EXPECT_EQ("10@11.000 on hand 10", layers("A"));
    EXPECT_EQ("2@4.000 on hand 2", layers("B"));
    EXPECT_EQ((std::vector<std::string>{"A INV 0.00 5.00 15.00", "B INV 0.00 1.00 6.00"}),
              rows("pt007", {"pt701", "pt703", "pt705", "pt706", "pt710"}));
    // The invoice and receipt lines, paid in full, on the parts receivable;
    // the receipt waits for the deposit on the cash account.
    const std::string r = acct("gl529");
    // Paid in full, the document is found in ar002 and leaves nothing among the open items of
    // ar001.
    EXPECT_TRUE(rows("ar001", {"ar102"}).empty());
    EXPECT_EQ((std::vector<std::string>{"0000501 INV 85.05 " + r, "0000501 REC -85.05 " + r}),
              rows("ar002", {"ar202", "ar204", "ar206", "ar212"}));
    // The deposit is booked against the cash account, while its application in ar005 carries the
    // parts receivable.
    EXPECT_EQ((std::vector<std::string>{"85.05 CASH X " + acct("gl576")}),
              rows("ar004", {"ar403", "ar405", "ar407", "ar408"}));
    EXPECT_EQ((std::vector<std::string>{"0000501 85.05 " + r}),
              rows("ar005", {"ar502", "ar504", "ar510"}));
    // Closed into the history; the closing drew no document number.
    EXPECT_TRUE(rows("oe001", {"oe101"}).empty());
    EXPECT_EQ((std::vector<std::string>{"0000501 PT H CASH"}),
              rows("oe001h", {"oe101", "oe146", "oe147", "oe137"}));
    EXPECT_EQ(501, db::readCounter(co.session(), shell::counterRow(kCompany, "007")).value_or(0));

    const std::vector<std::string> journal = post();
    // Sales of 81.00, cost of 5 x 10.00 + 1 x 4.00 = 54.00 against inventory, the receivable with
    // tax, and the GST of 4.05. The receipt itself is not part of this batch.
    EXPECT_EQ((std::vector<std::string>{acct("gl592") + " -81.00", acct("gl590") + " 54.00",
                                        acct("gl516") + " -54.00", r + " 85.05", "2300 -4.05"}),
              journal);
    // Debits and credits cancel: -81.00 + 54.00 - 54.00 + 85.05 - 4.05 = 0.
    EXPECT_EQ(Decimal(), sum(journal));
    EXPECT_EQ(0, disagreements(service::Verification::Receivables));
    EXPECT_EQ(0, disagreements(service::Verification::Ledger));
}

TEST_F(PartsInvoiceCloseTest, APartsReturnComesBackAtLayerOnesCostAsACreditNote) {
    // A single layer at 11.000, unlike the 10.00 on the returned line, makes it visible which of
    // the two costs the stock takes back.
    stock("A", {{10, "11.000"}});
    document("0000502", "RT", kPartsCustomer, {product(1, "A", 1, "15.00", "10.00")});
    ASSERT_TRUE(close("0000502", paid(PaymentBox::Invoice, "0.00")).closed);

    // Received at 11.000, layer 1's cost, not the line's 10.00: it joins
    // layer 1.
    EXPECT_EQ("11@11.000 on hand 11", layers("A"));
    // A return is counted in pt705 and an issue in pt706, so the two columns are swapped compared
    // with an invoice.
    EXPECT_EQ((std::vector<std::string>{"A C/N 1.00 0.00"}),
              rows("pt007", {"pt701", "pt703", "pt705", "pt706"}));
    EXPECT_EQ((std::vector<std::string>{"-1.00 -15.00"}), rows("pt002", {"pt207", "pt256"}));
    const std::string r = acct("gl529");
    // 15.00 plus 5 percent is 15.75, entered negative. Nothing was paid out, so the credit note
    // stays an open item.
    EXPECT_EQ((std::vector<std::string>{"0000502 C/N -15.75 " + r}),
              rows("ar001", {"ar102", "ar104", "ar106", "ar112"}));

    const std::vector<std::string> journal = post();
    // The signs of an invoice reversed. The cost lines use the product line's 10.00, although the
    // part went back into stock at 11.000.
    EXPECT_EQ((std::vector<std::string>{acct("gl592") + " 15.00", acct("gl590") + " -10.00",
                                        acct("gl516") + " 10.00", r + " -15.75", "2300 0.75"}),
              journal);
    EXPECT_EQ(0, disagreements(service::Verification::Receivables));
    EXPECT_EQ(0, disagreements(service::Verification::Ledger));
}

TEST_F(PartsInvoiceCloseTest, AReturnOnAStockVehicleLowersItsCostAndAClosedOneNeverClosesAgain) {
    document("0000510", "RT", kPartsCustomer, {product(1, "A", 1, "15.00", "10.00")},
             {{"oe184", text("ST1")}, {"oe127", whole(12)}, {"oe128", whole(12)}});
    // Loaded by the short number "510" although the document is stored as "0000510". The copy is
    // kept past the closing on purpose and serves as the stale one below.
    const auto loaded = service::loadClosingDocument(co.session(), context(), "510");
    ASSERT_TRUE(loaded);
    const ClosingPayment none = paid(PaymentBox::Invoice, "0.00");
    ASSERT_TRUE(service::closeRepairOrder(co.session(), context(), *loaded, none,
                                          repairOrderClosingSteps())
                    .closed);
    // The vehicle started without a cost here, so the return takes it to -15.75, tax included.
    EXPECT_EQ((std::vector<std::string>{"-15.75"}), rows("ve001", {"ve126"}));
    EXPECT_EQ((std::vector<std::string>{"SEQ1 0000510 RT -15.75"}),
              rows("ve002", {"ve200", "ve201", "ve203", "ve205"}));

    // The copy loaded before the closing is refused, and nothing moves.
    const std::string stale = "R.O. #0000510 HAS ALREADY BEEN CLOSED BY ANOTHER USER";
    // Both the checks and the closing itself are tried with the stale copy. The second matters by
    // itself, since another user can close the document after the checks have passed.
    const service::ClosingChecks again =
        service::checkClosing(co.session(), context(), *loaded, none);
    EXPECT_EQ(ClosingVerdict::Refused, again.verdict);
    EXPECT_EQ(stale, again.message);
    const service::ClosingOutcome twice = service::closeRepairOrder(
        co.session(), context(), *loaded, none, repairOrderClosingSteps());
    EXPECT_FALSE(twice.closed);
    EXPECT_EQ(stale, twice.message);
    // The document has left the open tables, so it can no longer be loaded for closing.
    EXPECT_FALSE(service::loadClosingDocument(co.session(), context(), "510"));
    // The one returned unit stands as a third layer at layer 1's 10.000, behind the 11.000 layer.
    // A second closing would have raised the on hand to 17.
    EXPECT_EQ("5@10.000 10@11.000 1@10.000 on hand 16", layers("A"));
    EXPECT_EQ(1u, rows("ar001", {"ar102"}).size());
    EXPECT_EQ(1u, rows("ve002", {"ve201"}).size());
}

TEST_F(PartsInvoiceCloseTest, APartNotOnFileIsPassedOverAndTheRestCloses) {
    document("0000511", "PT", kPartsCustomer,
             {product(1, "GONE", 2, "7.00", "3.00"), product(2, "A", 1, "15.00", "10.00")});
    ASSERT_TRUE(close("0000511", paid(PaymentBox::Invoice, "0.00")).closed);
    // One unit of A left the oldest layer; the line for the unknown part moved no stock and, as
    // the next check shows, wrote no pt007 row.
    EXPECT_EQ("4@10.000 10@11.000 on hand 14", layers("A"));
    EXPECT_EQ((std::vector<std::string>{"A INV"}), rows("pt007", {"pt701", "pt703"}));
    // The invoice still charges the whole document.
    EXPECT_EQ((std::vector<std::string>{"0000511 INV 30.45"}),
              rows("ar001", {"ar102", "ar104", "ar106"}));
}

TEST_F(PartsInvoiceCloseTest, AnInternalSaleOnAStockVehicleChargesItAndEntersNoReceivable) {
    // oe127 and oe128 carry the mileage. This document names a vehicle, so without them the checks
    // in close() would refuse it. GST is set to zero, which keeps the charge at the bare 6.00.
    document("0000503", "IN", "[INTERNAL]", {product(1, "B", 1, "6.00", "4.00")},
             {{"oe103", text("1FTFW1E50MFA00009")},
              {"oe184", text("ST1")},
              {"oe143", money("0")},
              {"oe127", whole(12)},
              {"oe128", whole(12)}});
    ASSERT_TRUE(close("0000503", paid(PaymentBox::Invoice, "0.00")).closed);

    EXPECT_EQ("2@4.000 on hand 2", layers("B"));
    // The fifth character of the table name picks the field to read: "ar001" gives "ar100" and
    // "ar005" gives "ar500".
    for (const char* table : {"ar001", "ar002", "ar004", "ar005"})
        EXPECT_TRUE(rows(table, {"ar" + std::string(1, table[4]) + "00"}).empty()) << table;
    EXPECT_EQ((std::vector<std::string>{"6.00"}), rows("ve001", {"ve126"}));
    EXPECT_EQ((std::vector<std::string>{"SEQ1 0000503 IN 6.00"}),
              rows("ve002", {"ve200", "ve201", "ve203", "ve205"}));

    // The ledger still gets a receivable line of 6.00 on the internal sales account, although no
    // ar table has a row. The receivable verification below has to accept that as agreement.
    EXPECT_EQ((std::vector<std::string>{acct("gl5b8") + " -6.00", acct("gl5b9") + " 4.00",
                                        acct("gl516") + " -4.00", acct("gl550") + " 6.00"}),
              post());
    EXPECT_EQ(0, disagreements(service::Verification::Receivables));
    EXPECT_EQ(0, disagreements(service::Verification::Ledger));
}

TEST_F(PartsInvoiceCloseTest, AnInternalSaleTakesNoPaymentAndItsReceivableOnlyWithInternalUpdate) {
    // On a customer of its own too, an internal sale refuses a payment
    // while internal documents do not update like customer ones.
    document("0000504", "IN", kPartsCustomer, {product(1, "B", 1, "6.00", "4.00")});
    const auto d = service::loadClosingDocument(co.session(), context(), "504");
    ASSERT_TRUE(d);
    // 6.30 is the full 6.00 plus 5 percent GST, so the refusal is about paying at all and not
    // about a wrong amount.
    const service::ClosingChecks refused =
        service::checkClosing(co.session(), context(), *d, paid(PaymentBox::Cash, "6.30"));
    EXPECT_EQ(ClosingVerdict::Refused, refused.verdict);
    EXPECT_EQ(service::kInternalPaymentMessage, refused.message);

    // With de1o4 on: the invoice line under "[INTERNAL]" on the internal
    // sales receivable, with the whole total (the internal share untaxed).
    {
        // Changed before the next document is loaded and closed, so its checks and closing run
        // under the new setting.
        db::Cursor& de001 = co.session().use("de001", "t_de001");
        de001.goTop();
        de001.replace("de1o4", true);
        co.session().close("t_de001");
    }
    document("0000505", "IN", "[INTERNAL]", {product(1, "B", 1, "6.00", "4.00")});
    ASSERT_TRUE(close("0000505", paid(PaymentBox::Invoice, "0.00")).closed);
    EXPECT_EQ((std::vector<std::string>{"[INTERNAL] 0000505 INV 6.00 " + acct("gl550")}),
              rows("ar001", {"ar101", "ar102", "ar104", "ar106", "ar112"}));
}

TEST_F(PartsInvoiceCloseTest, TheMileageIsAskedOnlyOfThoseThatNameAVehicle) {
    struct Case {
        const char* type;
        db::FieldValues header;
        // Whether the checks should stop and ask for the mileage. No case supplies one, so a
        // document that needs it is refused.
        bool asked;
    };
    // Parts and internal documents count as naming a vehicle through a stock number or a real VIN;
    // blank, all zeros or the customer number does not count. A repair order is asked even with a
    // blank VIN, except for the travel trailer in oe122.
    const std::vector<Case> cases = {
        {"PT", {}, false},  // the customer number stands in the VIN's place
        {"PT", {{"oe103", text("")}}, false},
        {"RT", {{"oe103", text("00000000000000000")}}, false},
        {"IN", {{"oe154", text("[INTERNAL]")}, {"oe103", text("")}}, false},
        {"PT", {{"oe184", text("ST1")}}, true},
        {"IN", {{"oe103", text("1FTFW1E50MFA00009")}}, true},
        {"RO", {{"oe103", text("")}}, true},
        {"RO", {{"oe122", text("TRAVEL TRAILER")}}, false},
    };
    int n = 600;
    for (const Case& c : cases) {
        // The cases share one company, so each gets a number of its own, from 0000601 to 0000608.
        const std::string number = "0000" + std::to_string(++n);
        document(number, c.type, kPartsCustomer, {product(1, "B", 1, "6.00", "4.00")}, c.header);
        std::string message;
        const ClosingVerdict verdict = checked(number, &message);
        SCOPED_TRACE(number + " " + c.type);
        if (c.asked) {
            EXPECT_EQ(ClosingVerdict::Refused, verdict);
            // The message is compared too, since a refusal for another reason would give the same
            // verdict.
            EXPECT_EQ(service::kMileageMessage, message);
        } else {
            EXPECT_EQ(ClosingVerdict::Ask, verdict) << message;
        }
    }
}

}  // namespace
}  // namespace torq::receivables
