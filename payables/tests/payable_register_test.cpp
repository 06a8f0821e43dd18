// The register rules: a document's register row and "  0" line written
// together, credit notes negated, the zero and paid-off documents moved to
// history at once, the void placeholder, the finder of a "  0" line, the
// reference check, the line numbers and their limit, the card number kept
// as its last four characters, and the refusals that write nothing.
#include <gtest/gtest.h>

#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_register.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// An invoice of `total` before taxes, distributed over lines of `amounts`.
RegisterDocument document(const char* control, DocumentKind kind, const char* total,
                          const std::vector<const char*>& amounts) {
    // The amount before taxes and the total get the same figure, so a test with taxes, freight or
    // a discount must set the total again itself. The figures stay positive for a credit note as
    // well, because the sign is turned when the document is stored.
    RegisterDocument d;
    d.kind = kind;
    RegisterRow& r = d.row;
    r.company = kCompany;
    r.supplier = kSupplier;
    r.control = control;
    r.date = day(2024, 5, 2);
    r.amount = money(total);
    r.total = money(total);
    r.currency = "CAN";
    r.province = "ON";
    for (size_t i = 0; i < amounts.size(); ++i) {
        r.line(int(i) + 1).account = "510" + std::to_string(i);
        r.line(int(i) + 1).amount = money(amounts[i]);
    }
    d.reference = std::string("REF-") + control;
    return d;
}

// Adds a count of one document's rows to the shared payables fixture, which supplies session_,
// reopen() and the table readers.
class PayableRegisterTest : public PayableTest {
  protected:
    size_t liveLines(const std::string& table, const std::string& document) {
        // The document number has another field name in each table. Any name other than pa001 is
        // taken for pa002, so pass one of these two.
        const std::string field = table == "pa001" ? "pa102" : "pa202";
        return rowsWhere(table, field, document).size();
    }
};

// Fills a whole register row, stores it, and compares it as one value after reopen(), so a field
// that is written but not read back, or the reverse, fails here. A new register field should get a
// value other than its default in this test, or its loss would go unnoticed.
TEST_F(PayableRegisterTest, EveryRegisterFieldAndTheDocumentLineComeBackAfterARestart) {
    RegisterDocument d = document("1000001", DocumentKind::Invoice, "1000.00", {});
    RegisterRow& r = d.row;
    r.discount = money("10.00");
    r.freight = money("25.00");
    r.gst = money("50.00");
    r.pst = money("80.00");
    // The figures agree with each other: 1000.00 less 10.00 discount, plus 25.00 freight, 50.00
    // GST and 80.00 PST, is 1145.00.
    r.total = money("1145.00");
    for (const DistributionLine& l : distributionLines()) {
        r.line(l.number).account = "6" + std::to_string(100 + l.number);
        r.line(l.number).amount = money("10.01") * Decimal::fromInt(l.number);
        // Lines without a vehicle field must keep an empty VIN, because the register refuses one
        // there. The text built here has 13 + 4 = 17 characters, the full width of a VIN field.
        if (l.hasVehicle())
            r.line(l.number).vin = "1FTVIN0000000" + std::to_string(1000 + l.number);
    }
    r.due = day(2024, 6, 1);
    r.discountDate = day(2024, 5, 12);
    r.termsPercent = money("2.00");
    r.termsAmount = money("22.90");
    r.cheque = "CHQ-991";
    r.description = std::string(60, 'D');
    r.bank = "1000";
    r.cardAccount = "****2";
    r.job = "JOB-7";
    r.itcRestricted = money("3.50");
    const long long recno = add_register_document(*session_, d);
    reopen();
    const auto back = register_row_at(*session_, recno);
    ASSERT_TRUE(back);
    // The row is compared with storedRow(d) and not with d.row, since storing may change what was
    // typed, as with the sign of a credit note or a card number. The record number is known only
    // after the write and is filled in by hand.
    RegisterRow expected = storedRow(d);
    expected.recno = recno;
    EXPECT_EQ(expected, *back);
    EXPECT_EQ(r.line(38).amount, back->line(38).amount);
    // The document line was written by the same call as the register row. It carries the total of
    // 1145.00, not the 1000.00 before taxes, and takes its dates, terms and taxes from the row.
    const auto zero = find_document_line(*session_, kCompany, kSupplier, "1000001");
    ASSERT_TRUE(zero);
    EXPECT_EQ("pa001", zero->table);
    EXPECT_EQ("INV", zero->type);
    EXPECT_EQ(money("1145.00"), zero->amount);
    EXPECT_EQ("REF-1000001", zero->reference);
    EXPECT_EQ(money("50.00"), zero->gst);
    EXPECT_EQ(money("80.00"), zero->pst);
    EXPECT_EQ(day(2024, 6, 1), zero->due);
    EXPECT_EQ(day(2024, 5, 12), zero->discountDate);
    EXPECT_EQ(money("2.00"), zero->discountPercent);
    EXPECT_EQ(money("22.90"), zero->discountAmount);
    EXPECT_EQ(0, zero->syncId);
}

// Runs each document through entry and, where one is given, a payment at entry, then checks the
// open items, the history, the balance and the register. A document whose balance reaches zero
// leaves pa001 with all its lines in the same call that brought it to zero.
TEST_F(PayableRegisterTest, DocumentsLandWhereTheirTotalAndPaymentLeaveThem) {
    const struct {
        const char* name;
        DocumentKind kind;
        const char* total;
        std::vector<const char*> lines;
        const char* paid;  // at entry, signed as typed; "" none
        size_t open, history;
        const char* balance;  // of the open lines
        const char* stored;   // the register's and the "  0" line's total
        std::vector<const char*> storedLines;
    } cases[] = {
        {"zero total moves at once",
         DocumentKind::Invoice,
         "0.00",
         {},
         "",
         0,
         1,
         "0.00",
         "0.00",
         {}},
        {"paid in full at entry",
         DocumentKind::Invoice,
         "500.00",
         {"500.00"},
         "500.00",
         0,
         2,
         "0.00",
         "500.00",
         {"500.00"}},
        {"partial payment stays open",
         DocumentKind::Invoice,
         "500.00",
         {"500.00"},
         "200.00",
         2,
         0,
         "300.00",
         "500.00",
         {"500.00"}},
        {"credit note stored negated",
         DocumentKind::CreditNote,
         "100.00",
         {"60.00", "40.00"},
         "",
         1,
         0,
         "-100.00",
         "-100.00",
         {"-60.00", "-40.00"}},
    };
    // All cases share one database, so each takes a control number of its own, from 2000001 up,
    // and the counts by document do not mix.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string control = std::to_string(2000000 + ++n);
        // The document goes in first because the payment is a further line of it. For the 500.00
        // invoice paid with 500.00, the "  0" line is joined by a line of -500.00, the balance is
        // 0.00, and both lines go to history: 0 open, 2 in history.
        add_register_document(*session_, document(control.c_str(), c.kind, c.total, c.lines));
        // An empty text means no payment at all, which differs from a payment of zero. The zero
        // invoice therefore has to reach history through add_register_document alone.
        if (*c.paid) {
            EntryPayment p{kCompany,      kSupplier, control, day(2024, 5, 2),
                           money(c.paid), "CAN",     "1234",  ""};
            add_entry_payment_line(*session_, p);
        }
        EXPECT_EQ(c.open, liveLines("pa001", control));
        EXPECT_EQ(c.history, liveLines("pa002", control));
        // Only open lines count here: 500.00 less 200.00 leaves 300.00, while a document moved to
        // history gives 0.00 because no open line remains.
        EXPECT_EQ(money(c.balance), document_balance(*session_, kCompany, kSupplier, control));
        const auto row = find_register_row(*session_, kCompany, kSupplier, control);
        ASSERT_TRUE(row);
        // Moving a paid document to history does not mark its register row as posted; that is the
        // separate work of mark_register_posted.
        EXPECT_EQ("", row->posted);
        EXPECT_EQ(money(c.stored), row->total);
        EXPECT_EQ(money(c.stored), row->amount);
        for (size_t i = 0; i < c.storedLines.size(); ++i)
            EXPECT_EQ(money(c.storedLines[i]), row->line(int(i) + 1).amount) << i;
        const auto zero = find_document_line(*session_, kCompany, kSupplier, control);
        ASSERT_TRUE(zero);
        EXPECT_EQ(money(c.stored), zero->amount);
        EXPECT_EQ(c.kind == DocumentKind::CreditNote ? "C/N" : "INV", zero->type);
        // The "  0" line can still be found after the move, and its table field tells the caller
        // which of the two tables it came from.
        EXPECT_EQ(c.history > 0 ? "pa002" : "pa001", zero->table);
    }
}

// Closing blanks the company of the lines it removes as well as deleting them. The company leads
// the key, so such a row falls out of reach even for a reader that sees deleted rows.
TEST_F(PayableRegisterTest, AClosedDocumentsBlankedLinesNoLongerAnswerTheOpenItemKey) {
    add_register_document(*session_,
                          document("3000001", DocumentKind::Invoice, "80.00", {"80.00"}));
    add_entry_payment_line(*session_, {kCompany, kSupplier, "3000001", day(2024, 5, 3),
                                       money("80.00"), "CAN", "CASH", ""});
    // The removed lines stay in pa001, deleted and without their company:
    // even with deleted rows in sight the key finds nothing.
    db::Session::SettingsGuard guard(*session_);
    // With the deleted setting off, deleted rows are visible; with exact off, a seek accepts a key
    // that matches from the left. Both make a match easier, so the failed seek below is a strong
    // proof. The guard puts the settings back at the end of the test.
    session_->setDeleted(false);
    session_->setExact(false);
    db::Cursor& items = session_->use("pa001", "probe");
    items.setOrder("PA001A");
    // The key is company and supplier padded to five characters each, then the document number.
    // The line number is left out, so any line of the document would answer.
    EXPECT_FALSE(items.seek(std::string("ABC  ACME 3000001")));
    // Both rows are still physically in the table, so the seek failed because of their blanked key
    // and not because they are gone.
    EXPECT_EQ(2, items.recordCount());
    // The last argument asks for the history lines. The copies there keep their company, and the
    // payment, typed as 80.00, is stored as -80.00 on line "  1".
    const auto history = document_lines(*session_, kCompany, kSupplier, "3000001", true);
    ASSERT_EQ(2u, history.size());
    EXPECT_EQ("  0", history[0].line);
    EXPECT_EQ("INV", history[0].type);
    EXPECT_EQ("  1", history[1].line);
    EXPECT_EQ("PAY", history[1].type);
    EXPECT_EQ(money("-80.00"), history[1].amount);
    EXPECT_EQ("CASH", history[1].cheque);
    EXPECT_EQ(kCompany, history[1].company);
}

// The three writes may open units of their own, but none may end the caller's. Whether their rows
// stay is decided by the outer unit alone.
TEST_F(PayableRegisterTest, WritesJoinTheCallersUnitAndGoWithItsRollBack) {
    // The rolled back pass comes first on purpose. Both passes use the same two numbers, and a
    // number in the register is refused a second time, so the second pass succeeds only if the
    // first left nothing behind.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        {
            db::Session::Transaction unit(*session_);
            add_register_document(*session_,
                                  document("1100001", DocumentKind::Invoice, "40.00", {"40.00"}));
            add_entry_payment_line(*session_, {kCompany, kSupplier, "1100001", day(2024, 5, 2),
                                               money("40.00"), "CAN", "CASH", ""});
            add_void_placeholder(*session_, kCompany, kSupplier, "1100002");
            EXPECT_TRUE(session_->inTransaction());
            // Without commit() the unit rolls back when it goes out of scope at the closing brace,
            // before the counts are taken.
            if (commit) unit.commit();
        }
        // Two register rows are the invoice and the placeholder. Two history rows are the
        // invoice's "  0" line and its payment, since 40.00 paid on 40.00 closes it at once.
        EXPECT_EQ(commit ? 2u : 0u, rows("pa003").size());
        EXPECT_EQ(commit ? 2u : 0u, rows("pa002").size());
        EXPECT_TRUE(rows("pa001").empty());
    }
}

TEST_F(PayableRegisterTest, AVoidPlaceholderHoldsItsFourFieldsOnly) {
    const long long recno = add_void_placeholder(*session_, kCompany, kSupplier, "4000001");
    const auto row = register_row_at(*session_, recno);
    ASSERT_TRUE(row);
    // The expected row starts from the defaults, so any further field that the placeholder filled
    // would make the comparison fail.
    RegisterRow expected;
    expected.company = kCompany;
    expected.supplier = kSupplier;
    expected.control = "4000001";
    expected.voidMark = "*";
    expected.recno = recno;
    EXPECT_EQ(expected, *row);
    EXPECT_TRUE(row->isVoidPlaceholder());
    // A placeholder has no amount to pay, so it gets no open item, yet it can be marked as posted
    // like any other register row.
    EXPECT_TRUE(rows("pa001").empty());
    EXPECT_TRUE(mark_register_posted(*session_, kCompany, kSupplier, "4000001"));
    EXPECT_EQ("*", register_row_at(*session_, recno)->posted);
    // The number is taken: neither a document nor a second placeholder gets it.
    EXPECT_THROW(add_void_placeholder(*session_, kCompany, kSupplier, "4000001"), PayableError);
    EXPECT_THROW(add_register_document(
                     *session_, document("4000001", DocumentKind::Invoice, "1.00", {"1.00"})),
                 PayableError);
}

// Covers matching by whole reference within one company and supplier. One stored reference is in
// upper case and one in lower case, and both are asked for in the other case.
TEST_F(PayableRegisterTest, AReferenceIsFoundInUpperCaseInTheOpenItemsAndThenInHistory) {
    RegisterDocument open = document("5000001", DocumentKind::Invoice, "10.00", {"10.00"});
    open.reference = "ABC123";
    add_register_document(*session_, open);
    // A zero total sends the document to history as it is entered, which puts a reference into
    // pa002 without any payment.
    RegisterDocument paid = document("5000002", DocumentKind::Invoice, "0.00", {});
    paid.reference = "xyz-9";
    add_register_document(*session_, paid);
    // Another company and another supplier with the same reference.
    RegisterDocument other = document("5000003", DocumentKind::Invoice, "10.00", {"10.00"});
    other.row.company = kOtherCompany;
    other.reference = "QQQ";
    add_register_document(*session_, other);
    const struct {
        const char* typed;
        const char* company;
        const char* supplier;
        const char* document;  // "" none
        const char* table;
    } cases[] = {
        {"abc123", kCompany, kSupplier, "5000001", "pa001"},
        {"ABC123  ", kCompany, kSupplier, "5000001", "pa001"},
        {"XYZ-9", kCompany, kSupplier, "5000002", "pa002"},
        {"abc12", kCompany, kSupplier, "", ""},
        {"abc123", kCompany, kOtherSupplier, "", ""},
        {"qqq", kCompany, kSupplier, "", ""},
        {"qqq", kOtherCompany, kSupplier, "5000003", "pa001"},
        {"   ", kCompany, kSupplier, "", ""},
    };
    // "abc12" is the start of a stored reference and must still find nothing, while "ABC123  "
    // matches because trailing spaces do not count. A blank reference finds no document at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.company + " " + c.supplier);
        const auto found = find_by_reference(*session_, c.company, c.supplier, c.typed);
        // An empty document number in the case means that no match is expected. The cases without
        // a match stop at the next line, before the result is read.
        EXPECT_EQ(*c.document != 0, found.has_value());
        if (!found) continue;
        EXPECT_EQ(c.document, found->document);
        EXPECT_EQ(c.table, found->table);
    }
}

// Checks the card number on each way into storage shown here: the register row, the payment line,
// and the supplier's account number through storedAccountNumber.
TEST_F(PayableRegisterTest, ACardNumberIsKeptAsItsLastFourCharactersAndTheExpiryNever) {
    RegisterDocument d = document("6000001", DocumentKind::Invoice, "75.00", {"75.00"});
    d.row.card = "4111111111111111";
    d.row.cardExpiry = "12/29";
    const long long recno = add_register_document(*session_, d);
    // This number is typed with a space and a hyphen, so the shortening has to work on more than
    // plain digits.
    add_entry_payment_line(*session_, {kCompany, kSupplier, "6000001", day(2024, 5, 2),
                                       money("75.00"), "CAN", "VISA", "4111 1111-1111 1111"});
    const auto row = register_row_at(*session_, recno);
    EXPECT_EQ("1111", row->card);
    EXPECT_EQ("", row->cardExpiry);
    // The payment covers the full 75.00, so its line is already in pa002 when it is looked up.
    const auto pay = rowsWhere("pa002", "pa204", "PAY");
    ASSERT_EQ(1u, pay.size());
    EXPECT_EQ("1111", textOf(pay[0].at("pa210")));
    // The second argument brings in deleted rows too. Every text field is searched, so a number
    // copied into a field other than the card's would be found.
    for (const auto& stored : rows("pa003", true))
        for (const auto& [field, value] : stored)
            if (value.isText()) {
                EXPECT_EQ(std::string::npos, value.asString().find("411111")) << field;
            }
    const struct {
        const char* typed;
        const char* kept;
    } masks[] = {{"4111111111111111", "1111"},
                 {"1234", "1234"},
                 {"12", "12"},
                 {"", ""},
                 {"5500-0000-0000-0004", "0004"}};
    // Four characters or fewer come back unchanged: "12" stays "12" and an empty text stays empty.
    for (const auto& m : masks) EXPECT_EQ(m.kept, maskCardNumber(m.typed)) << m.typed;
    // A card account's card number in su169 is kept as its last four
    // characters; any other supplier's account number as typed.
    const struct {
        const char* supplier;
        const char* typed;
        const char* kept;
    } accounts[] = {{"****1", "4111111111111111", "1111"},
                    {"****9", "5500 0000 0000 0004", "0004"},
                    {"****0", "4111111111111111", "4111111111111111"},
                    {"***1", "4111111111111111", "4111111111111111"},
                    {"ACME", "ACCT-4111111111", "ACCT-4111111111"}};
    // What decides is the supplier code, not the look of the number. The same sixteen digits are
    // shortened for "****1" but kept whole for "****0" and for "***1", which has one asterisk
    // fewer.
    for (const auto& a : accounts)
        EXPECT_EQ(a.kept, storedAccountNumber(a.supplier, a.typed)) << a.supplier;
}

TEST_F(PayableRegisterTest, BadInputIsRefusedWithNothingWritten) {
    const struct {
        const char* name;
        std::function<void(RegisterDocument&)> spoil;
        Refusal refusal;
    } cases[] = {
        {"amount too wide", [](RegisterDocument& d) { d.row.amount = money("100000000.00"); },
         Refusal::BadAmount},
        {"GST beyond N(8,2)", [](RegisterDocument& d) { d.row.gst = money("123456.00"); },
         Refusal::BadAmount},
        {"line amount too wide",
         [](RegisterDocument& d) { d.row.line(38).amount = money("-10000000.00"); },
         Refusal::BadAmount},
        {"three decimals", [](RegisterDocument& d) { d.row.total = money("1.005"); },
         Refusal::BadAmount},
        {"empty company", [](RegisterDocument& d) { d.row.company = "  "; }, Refusal::EmptyCompany},
        {"empty supplier", [](RegisterDocument& d) { d.row.supplier = ""; },
         Refusal::EmptySupplier},
        {"empty control number", [](RegisterDocument& d) { d.row.control = ""; },
         Refusal::EmptyDocument},
        {"reference too wide", [](RegisterDocument& d) { d.reference = std::string(16, 'R'); },
         Refusal::TooWide},
        {"a VIN on line 16", [](RegisterDocument& d) { d.row.lines[15].vin = "VIN"; },
         Refusal::BadLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new valid document is built for each case. Control number 7000001 can serve them all
        // because no case writes a row that would take it.
        RegisterDocument d = document("7000001", DocumentKind::Invoice, "10.00", {"10.00"});
        c.spoil(d);
        try {
            add_register_document(*session_, d);
            // Reached only when nothing was thrown; without it an accepted document would pass
            // unseen. The try block is used because the refusal code is checked as well as the
            // exception type.
            ADD_FAILURE() << "accepted";
        } catch (const PayableError& e) {
            EXPECT_EQ(c.refusal, e.refusal());
        }
        // Deleted rows are counted too, so a row that was written and then deleted again would
        // also fail the test.
        EXPECT_TRUE(rows("pa003", true).empty());
        EXPECT_TRUE(rows("pa001", true).empty());
    }
    // A line number outside 1 to 38.
    RegisterRow row;
    // These are the nearest numbers on either side of the range, and line() must refuse them
    // before it reaches for an element.
    for (int outside : {0, 39}) {
        try {
            row.line(outside);
            ADD_FAILURE() << outside;
        } catch (const PayableError& e) {
            EXPECT_EQ(Refusal::BadLine, e.refusal());
        }
    }
    // Lines with an empty company or supplier, or an amount beyond N(10,2).
    const struct {
        const char* company;
        const char* supplier;
        const char* amount;
        Refusal refusal;
    } lines[] = {{"", kSupplier, "1.00", Refusal::EmptyCompany},
                 {kCompany, " ", "1.00", Refusal::EmptySupplier},
                 {kCompany, kSupplier, "12345678.00", Refusal::BadAmount}};
    for (const auto& l : lines) {
        try {
            // The line() called here builds an open item line and is not the register row's
            // line(). The third case, 12345678.00, takes eleven characters where N(10,2) holds
            // ten.
            add_document_line(*session_, line(l.company, l.supplier, "7000002", "INV", l.amount));
            ADD_FAILURE() << l.company << "/" << l.supplier << "/" << l.amount;
        } catch (const PayableError& e) {
            EXPECT_EQ(l.refusal, e.refusal());
        }
    }
    EXPECT_TRUE(rows("pa001", true).empty());
}

// Line numbers are text of three characters, padded on the left so that they sort by value. The
// tests follow the number from the first free one up to the limit of "999".
TEST_F(PayableRegisterTest, LinesAreNumberedAfterTheLastAndADocumentAtLine999TakesNoMore) {
    writeDocument(kCompany, kSupplier, "8000001", {{"INV", "100.00"}, {"PAY", "-10.00"}});
    // The other company's document of the same number is not counted.
    writeDocument(kOtherCompany, kSupplier, "8000001",
                  {{"INV", "9.00"}, {"PAY", "-1.00"}, {"PAY", "-1.00"}, {"PAY", "-1.00"}});
    // The document holds "  0" and "  1", so the next is "  2"; counting the other company's four
    // lines would give "  4" or more. Asking does not reserve the number, as add_line gives out
    // the same "  2" next.
    EXPECT_EQ("  2", next_line_number(*session_, kCompany, kSupplier, "8000001"));
    EXPECT_EQ("  2", add_line(*session_, line(kCompany, kSupplier, "8000001", "ADJ", "-5.00")));
    EXPECT_EQ("  3", add_line(*session_, line(kCompany, kSupplier, "8000001", "PAY", "-5.00")));
    // Both later lines went in with their signs: 100.00 - 10.00 - 5.00 - 5.00 = 80.00.
    EXPECT_EQ(money("80.00"), document_balance(*session_, kCompany, kSupplier, "8000001"));
    // A document without lines gets "  0", the number of the document line itself. That is why
    // add_line refuses such a document instead of writing a payment in that place.
    EXPECT_EQ("  0", next_line_number(*session_, kCompany, kSupplier, "8000009"));
    try {
        add_line(*session_, line(kCompany, kSupplier, "8000009", "PAY", "-5.00"));
        ADD_FAILURE() << "a line for a document that is not open";
    } catch (const PayableError& e) {
        EXPECT_EQ(Refusal::DocumentNotOpen, e.refusal());
    }
    // A document whose last line is "999".
    {
        db::Session::Transaction unit(*session_);
        db::Cursor& items = session_->use("pa001", "fill");
        for (const char* number : {"  0", "999"})
            items.append({{"pa100", Value::character(kCompany)},
                          {"pa101", Value::character(kSupplier)},
                          {"pa102", Value::character("8000002")},
                          {"pa103", Value::character(number)},
                          {"pa104", Value::character(number[2] == '0' ? "INV" : "PAY")},
                          {"pa106", Value::numeric(money(number[2] == '0' ? "50.00" : "-1.00"))}});
        session_->close("fill");
        unit.commit();
    }
    // The count is taken before the attempt, so the comparison after it shows that the refused
    // line left no row.
    const size_t before = rows("pa001").size();
    try {
        add_line(*session_, line(kCompany, kSupplier, "8000002", "PAY", "-1.00"));
        ADD_FAILURE() << "a line after 999";
    } catch (const PayableError& e) {
        EXPECT_EQ(Refusal::LineLimit, e.refusal());
        // The message must name the document, so that the user can tell which one is full.
        EXPECT_NE(std::string::npos, std::string(e.what()).find("8000002"));
    }
    EXPECT_EQ(before, rows("pa001").size());
    // add_document_line is for the types that open a document. Payments and adjustments go through
    // add_line, which requires an open document.
    for (const char* type : {"PAY", "ADJ"}) {
        try {
            add_document_line(*session_, line(kCompany, kSupplier, "8000003", type, "1.00"));
            ADD_FAILURE() << type << " as a document line";
        } catch (const PayableError& e) {
            EXPECT_EQ(Refusal::UnknownType, e.refusal());
        }
    }
}

// The same document number is in use in two companies, so a close or removal that looked at
// supplier and number alone would take too many rows.
TEST_F(PayableRegisterTest, CloseAndRemovalTakeTheCompanysDocumentOnlyAndASecondCloseMovesNothing) {
    writeDocument(kCompany, kSupplier, "9000001", {{"INV", "30.00"}, {"PAY", "-30.00"}});
    writeDocument(kOtherCompany, kSupplier, "9000001", {{"INV", "30.00"}});
    writeDocument(kCompany, kSupplier, "9000002", {{"C/N", "-20.00"}});
    // The lines of 30.00 and -30.00 cancel out, and the result is the count of lines moved. The
    // second close finds no open line and returns 0, so history does not get the lines twice.
    EXPECT_EQ(2, settle_if_paid(*session_, kCompany, kSupplier, "9000001"));
    EXPECT_EQ(0, close_invoice_to_history(*session_, kCompany, kSupplier, "9000001"));
    // A balance of -20.00 is not zero, so an open credit note stays where it is.
    EXPECT_EQ(0, settle_if_paid(*session_, kCompany, kSupplier, "9000002"));
    EXPECT_EQ(1u, rowsWhere("pa001", "pa100", kOtherCompany).size());
    const auto history = rows("pa002");
    ASSERT_EQ(2u, history.size());
    for (const auto& h : history) EXPECT_EQ(kCompany, textOf(h.at("pa200")));
    // Removal deletes the open line without a copy: one row goes, and history still has the two
    // rows from the close.
    EXPECT_EQ(1, remove_document_lines(*session_, kCompany, kSupplier, "9000002"));
    EXPECT_FALSE(find_document_line(*session_, kCompany, kSupplier, "9000002"));
    EXPECT_EQ(2u, rows("pa002").size());
    const auto removed = rows("pa001", true);
    // Rows deleted by the close and by the removal are both in this list, and both must have lost
    // their company, which keeps them out of the company's keys.
    for (const auto& r : removed)
        if (r.at("_deleted").asBool()) {
            EXPECT_EQ("", textOf(r.at("pa100")));
        }
}

}  // namespace
}  // namespace torq::payables
