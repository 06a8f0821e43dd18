// Receivable lines: the types and their signs, line numbers
// in key order, the line writers' refusals, the guard against a repeated
// line, the credit note's stored signs, the close to history, and the
// company's own rows for every reader.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_register.h"
#include "support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// The tests write through the line functions or OpenItems and then read the tables back, ar001 for
// open lines and ar002 for history, so a refusal is checked both by its code and by what was
// stored.
class LinesTest : public ReceivableTest {
  protected:
    // The refusal a call throws; fails the test when it throws none.
    static std::optional<Refusal> refusalOf(const std::function<void()>& call) {
        // Only ReceivableError is caught. Another exception, such as a database error, passes
        // through and fails the test instead of looking like a refusal.
        try {
            call();
        } catch (const ReceivableError& e) {
            return e.refusal();
        }
        // An empty result equals no Refusal value, so the comparison in the calling test fails.
        return std::nullopt;
    }
    // Counts the live rows of all companies and accounts together, so a line written under the
    // wrong key would change it too.
    long long liveRows(const char* table) { return static_cast<long long>(rows(table).size()); }
};

TEST_F(LinesTest, EachTypeHasItsLinesAndItsSign) {
    // documentLine tells whether the type may open a document, laterLine whether it may follow
    // one; C/N and SRV may do both. The amounts lie on the edge of the sign rule where there is
    // one: INV takes 0.00 but not -0.01, while D/N starts at 0.01. ADJ takes either sign, so it
    // has no amount that does not fit.
    const struct {
        const char* code;
        bool documentLine, laterLine;
        Sign sign;
        const char* fits;
        const char* doesNotFit;
        bool debitOfFits;
    } cases[] = {
        {"INV", true, false, Sign::PositiveOrZero, "0.00", "-0.01", true},
        {"D/N", true, false, Sign::Positive, "0.01", "0.00", true},
        {"C/N", true, true, Sign::Negative, "-0.01", "0.00", false},
        {"O/A", true, false, Sign::Negative, "-5.00", "5.00", false},
        {"REC", false, true, Sign::Negative, "-5.00", "0.00", false},
        {"ADJ", false, true, Sign::Either, "0.00", nullptr, true},
        {"NSF", false, true, Sign::Positive, "5.00", "-5.00", true},
        {"SRV", true, true, Sign::Positive, "5.00", "0.00", true},
    };
    // A type added to the program fails here until it has a case in the table.
    ASSERT_EQ(std::size(cases), transactionTypes().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const TransactionType* t = findType(c.code);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(c.documentLine, t->documentLine);
        EXPECT_EQ(c.laterLine, t->laterLine);
        EXPECT_EQ(c.sign, t->sign);
        EXPECT_TRUE(signFits(*t, money(c.fits)));
        if (c.doesNotFit) {
            EXPECT_FALSE(signFits(*t, money(c.doesNotFit)));
        }
        EXPECT_EQ(c.debitOfFits, isDebitLine(c.code, money(c.fits)));
    }
    EXPECT_EQ(nullptr, findType("XYZ"));
    // The lookup is case-sensitive, which is why a lower-case type is refused by the line writers
    // as unknown.
    EXPECT_EQ(nullptr, findType("inv"));
    // An adjustment's side follows its amount: 0.00 counts as a debit, -0.01 as a credit.
    EXPECT_FALSE(isDebitLine("ADJ", money("-0.01")));
    // NSF is a debit by its type, even with a negative amount. The trailing blank is ignored, as a
    // code read from a padded field may have one.
    EXPECT_TRUE(isDebitLine("NSF ", money("-5.00")));
}

TEST_F(LinesTest, LineNumbersAreRightAlignedAndSortInNumberOrder) {
    // "  0", "  1" ... "  9", " 10": key order is number order.
    std::vector<std::pair<std::string, const char*>> lines = {{"INV", "100.00"}};
    for (int i = 1; i <= 11; ++i) lines.push_back({"ADJ", "-1.00"});
    addDocument(kCompany, kCustomer, "1000000", lines);
    const auto read = document_lines(*session_, kCompany, kCustomer, "1000000");
    ASSERT_EQ(12u, read.size());
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(lineNumberText(i), read[i].line);
        EXPECT_EQ(i, lineNumberOf(read[i].line));
    }
    // The numbers are text in the key. Without the leading blanks "10" would sort before "9", and
    // the lines would be read out of order.
    EXPECT_EQ("  9", read[9].line);
    EXPECT_EQ(" 10", read[10].line);
    EXPECT_EQ(" 12", next_line_number(*session_, kCompany, kCustomer, "1000000"));
    // A document with no lines starts at 0, the number of the document line.
    EXPECT_EQ("  0", next_line_number(*session_, kCompany, kCustomer, "1000001"));
    // 100.00 less eleven adjustments of 1.00.
    EXPECT_EQ(money("89.00"), document_balance(*session_, kCompany, kCustomer, "1000000"));
    const struct {
        int number;
        const char* text;
    } texts[] = {{0, "  0"}, {9, "  9"}, {10, " 10"}, {999, "999"}};
    for (const auto& t : texts) EXPECT_EQ(t.text, lineNumberText(t.number));
    // -1 marks text that is not a line number: a character that is no digit, or more than the
    // three places of the field.
    EXPECT_EQ(-1, lineNumberOf(" x1"));
    EXPECT_EQ(-1, lineNumberOf("1000"));
}

TEST_F(LinesTest, APaymentAtEntryIsLineOneAndTheDocumentLineIsFoundByItsKey) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "100.00"}});
    ReceivableLine pay = line(kCompany, kCustomer, "1000000", "REC", "-40.00");
    pay.remarks = "PAYMENT";
    // The writer chooses the number and returns it; the document line is 0, so the payment becomes
    // 1.
    EXPECT_EQ("  1", add_line(*session_, pay));
    // The payment is in the table by now, yet the INV line is returned, because it is sought by
    // line number 0.
    const auto doc = document_line(*session_, kCompany, kCustomer, "1000000");
    ASSERT_TRUE(doc);
    EXPECT_EQ("INV", doc->type);
    EXPECT_EQ("  0", doc->line);
    EXPECT_EQ(money("60.00"), document_balance(*session_, kCompany, kCustomer, "1000000"));
}

TEST_F(LinesTest, BadInputIsRefusedWithNothingWritten) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "100.00"}});
    const long long before = liveRows("ar001");
    // Takes the line by value, so each case spoils its own copy and the two good lines below stay
    // as they are.
    const auto withAmount = [](ReceivableLine l, const char* a) {
        l.amount = money(a);
        return l;
    };
    // Each case starts from a line that would be accepted and changes one thing, so the refusal
    // can only come from that change. This one adds to the open document 1000000; the next opens
    // 1000001, which does not exist yet.
    const ReceivableLine later = line(kCompany, kCustomer, "1000000", "ADJ", "-1.00");
    const ReceivableLine first = line(kCompany, kCustomer, "1000001", "INV", "1.00");
    const auto with = [](ReceivableLine l, auto change) {
        change(l);
        return l;
    };
    // The two wide amounts are both eleven characters as text, the second because of its minus
    // sign though it has a digit fewer. INV as a later line and REC as a document line get
    // UnknownType although the types exist: a type in the wrong place is refused like an unknown
    // one. A company of blanks counts as empty.
    const struct {
        const char* what;
        ReceivableLine line;
        bool documentLine;
        Refusal refusal;
    } cases[] = {
        {"amount too wide", withAmount(later, "10000000.00"), false, Refusal::BadAmount},
        {"negative amount too wide", withAmount(later, "-1000000.00"), false, Refusal::BadAmount},
        {"three decimals", withAmount(later, "1.005"), false, Refusal::BadAmount},
        {"unknown type", with(later, [](ReceivableLine& l) { l.type = "XYZ"; }), false,
         Refusal::UnknownType},
        {"lower-case type", with(later, [](ReceivableLine& l) { l.type = "adj"; }), false,
         Refusal::UnknownType},
        {"invoice as a later line", with(later, [](ReceivableLine& l) { l.type = "INV"; }), false,
         Refusal::UnknownType},
        {"receipt as a document line", with(first, [](ReceivableLine& l) { l.type = "REC"; }), true,
         Refusal::UnknownType},
        {"empty company", with(later, [](ReceivableLine& l) { l.company = "   "; }), false,
         Refusal::EmptyCompany},
        {"empty account", with(later, [](ReceivableLine& l) { l.account = ""; }), false,
         Refusal::EmptyAccount},
        {"empty document", with(first, [](ReceivableLine& l) { l.document = ""; }), true,
         Refusal::EmptyDocument},
        {"empty company, document line", with(first, [](ReceivableLine& l) { l.company = ""; }),
         true, Refusal::EmptyCompany},
        {"reference too wide",
         with(later, [](ReceivableLine& l) { l.reference = "1234567890123456"; }), false,
         Refusal::TooWide},
        {"document line twice", withAmount(line(kCompany, kCustomer, "1000000", "INV", "1"), "1"),
         true, Refusal::DocumentExists},
        {"document not open", line(kCompany, kCustomer, "1000009", "ADJ", "1.00"), false,
         Refusal::DocumentNotOpen},
        {"another company's document", line(kOtherCompany, kCustomer, "1000000", "ADJ", "1.00"),
         false, Refusal::DocumentNotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.refusal, refusalOf([&] {
                      // The flag picks the writer, since the two accept different types and expect
                      // the opposite of the document: one that it is not there, the other that it
                      // is open.
                      if (c.documentLine)
                          add_document_line(*session_, c.line);
                      else
                          add_line(*session_, c.line);
                  }));
        EXPECT_EQ(before, liveRows("ar001"));
        // Counts deleted rows as well, so a line that was written and then removed again would
        // also show. Nothing has been deleted before this, so both counts start equal.
        EXPECT_EQ(before, static_cast<long long>(rows("ar001", true).size()));
    }
}

TEST_F(LinesTest, ALineAfter999IsRefused) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "100.00"}});
    ReceivableLine last = line(kCompany, kCustomer, "1000000", "ADJ", "-1.00");
    // This value does not decide the number. The line is passed twice with 998 in it, and gets 999
    // the first time and a refusal the second, because the stored lines are what count.
    last.line = "998";
    {
        db::Cursor& items = session_->use("ar001", "direct");
        // Written straight to the table, which saves adding almost a thousand lines. The numbers
        // between 0 and 998 stay unused, and the next one follows the highest, not the count.
        db::FieldValues v = {
            {"ar100", Value::character(kCompany)},  {"ar101", Value::character(kCustomer)},
            {"ar102", Value::character("1000000")}, {"ar103", Value::character("998")},
            {"ar104", Value::character("ADJ")},     {"ar106", Value::numeric(money("-1.00"))}};
        items.append(v);
        session_->close("direct");
    }
    EXPECT_EQ("999", add_line(*session_, last));
    EXPECT_EQ(Refusal::LineLimit, refusalOf([&] { add_line(*session_, last); }));
    EXPECT_EQ(3, liveRows("ar001"));
}

TEST_F(LinesTest, TheUniqueGuardRefusesARepeatedLiveLineOnly) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "100.00"}, {"ADJ", "-1.00"}});
    // The same company, account, document and line number as the adjustment addDocument has just
    // written.
    const db::FieldValues repeated = {{"ar100", Value::character(kCompany)},
                                      {"ar101", Value::character(kCustomer)},
                                      {"ar102", Value::character("1000000")},
                                      {"ar103", Value::character("  1")},
                                      {"ar104", Value::character("ADJ")}};
    // Appends past the line writers, so it is the table's own unique key that has to refuse.
    db::Cursor& items = session_->use("ar001", "direct");
    try {
        items.append(repeated);
        ADD_FAILURE() << "a repeated line was written";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kUniquenessViolated, e.number());
    }
    // The same line of another company is another line.
    db::FieldValues other = repeated;
    // Changes the company by position, so ar100 must stay the first entry of the list.
    other[0].second = Value::character(kOtherCompany);
    // The refused append does not spoil the cursor; the same one writes this row.
    items.append(other);
    session_->close("direct");
    // A removed line (blank company, deleted) leaves the guard: the document
    // can be written again under the same numbers.
    EXPECT_EQ(2, close_invoice_to_history(*session_, kCompany, kCustomer, "1000000"));
    // The closed lines were 0 and 1, and the new ones take the same numbers without meeting the
    // guard.
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "100.00"}, {"ADJ", "-1.00"}});
    EXPECT_EQ(2u, document_lines(*session_, kCompany, kCustomer, "1000000").size());
}

TEST_F(LinesTest, ACreditNoteIsStoredNegated) {
    // A credit note of 100.00 is stored with ar309 -100.00 and its
    // document line with -100.00; invoices and debit notes as typed.
    const struct {
        DocumentKind kind;
        const char* document;
        const char* type;
        const char* total;
        const char* amount;
        const char* commission;
        const char* distribution;
    } cases[] = {
        {DocumentKind::CreditNote, "1000000", "C/N", "-100.00", "-90.00", "-2.00", "-90.00"},
        {DocumentKind::Invoice, "1000001", "INV", "100.00", "90.00", "2.00", "90.00"},
        {DocumentKind::DebitNote, "1000002", "D/N", "100.00", "90.00", "2.00", "90.00"},
    };
    // Each case has its own document number, since a number may be used only once in a company's
    // register.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        RegisterDocument doc;
        doc.kind = c.kind;
        doc.row.company = kCompany;
        doc.row.customer = kCustomer;
        doc.row.document = c.document;
        doc.row.date = day(2024, 5, 1);
        // The amounts are typed positive for all three kinds; the writer turns the signs for the
        // credit note. 90.00 with 4.50 and 5.50 in tax makes the total of 100.00.
        doc.row.amount = money("90.00");
        doc.row.gst = money("4.50");
        doc.row.pst = money("5.50");
        doc.row.total = money("100.00");
        doc.row.commission = money("2.00");
        doc.row.distributionAccounts[0] = "4000";
        doc.row.distributionAmounts[0] = money("90.00");
        doc.row.currency = "CAN";
        doc.receivableAccount = kReceivable;
        add_register_document(*session_, doc);
        const auto stored = find_register_row(*session_, kCompany, c.document);
        ASSERT_TRUE(stored);
        EXPECT_EQ(money(c.total), stored->total);
        EXPECT_EQ(money(c.amount), stored->amount);
        EXPECT_EQ(money(c.commission), stored->commission);
        EXPECT_EQ(money(c.distribution), stored->distributionAmounts[0]);
        // A new register row is neither posted nor void, and both marks are blank.
        EXPECT_EQ("", stored->posted);
        EXPECT_EQ("", stored->voidMark);
        // The one call wrote the open document line as well, with the type that belongs to the
        // kind of document.
        const auto doc0 = document_line(*session_, kCompany, kCustomer, c.document);
        ASSERT_TRUE(doc0);
        EXPECT_EQ(c.type, doc0->type);
        // The line carries the total with the taxes, not the 90.00 before them, and has the same
        // sign as the register row.
        EXPECT_EQ(money(c.total), doc0->amount);
        EXPECT_EQ(kReceivable, doc0->receivableAccount);
        EXPECT_EQ(0, doc0->syncId);
    }
}

TEST_F(LinesTest, ARegisterDocumentIsRefusedWhenItsNumberIsTaken) {
    // The number is taken by another customer. The register refuses it all the same, as a number
    // is unique within the company; the lines alone would allow both, being keyed by account too.
    addDocument(kCompany, kOtherCustomer, "1000000", {{"INV", "5.00"}});
    RegisterDocument doc;
    doc.row.company = kCompany;
    doc.row.customer = kCustomer;
    doc.row.document = "1000000";
    doc.row.total = money("5.00");
    EXPECT_EQ(Refusal::DocumentExists, refusalOf([&] { add_register_document(*session_, doc); }));
    // A free number, so the next refusal comes from the flags and not from the number.
    doc.row.document = "1000001";
    // A row may be a promotion or a warranty, not both.
    doc.row.promotion = doc.row.warranty = true;
    EXPECT_EQ(Refusal::BadRegisterRow, refusalOf([&] { add_register_document(*session_, doc); }));
    // One flag is left set, which is allowed, so that only the amount is wrong in the last case.
    doc.row.warranty = false;
    doc.row.total = money("10000000.00");
    EXPECT_EQ(Refusal::BadAmount, refusalOf([&] { add_register_document(*session_, doc); }));
    // None of the three refusals left a register row or a document line; the one live line is the
    // other customer's.
    EXPECT_TRUE(rows("ar003").empty());
    EXPECT_EQ(1, liveRows("ar001"));
}

TEST_F(LinesTest, CloseMovesEveryLineWithItsCompanyAndLeavesNoneOpen) {
    addDocument(kCompany, kCustomer, "1000000",
                {{"INV", "100.00"}, {"REC", "-60.00"}, {"ADJ", "-40.00"}});
    // The same key in the other company and another document stay open.
    addDocument(kOtherCompany, kCustomer, "1000000", {{"INV", "7.00"}});
    addDocument(kCompany, kCustomer, "1000001", {{"INV", "8.00"}});
    // Read before the close, since afterwards the open rows can no longer be found by their key.
    const auto before = document_lines(*session_, kCompany, kCustomer, "1000000");
    EXPECT_EQ(3, close_invoice_to_history(*session_, kCompany, kCustomer, "1000000"));
    EXPECT_TRUE(document_lines(*session_, kCompany, kCustomer, "1000000").empty());
    const auto moved = document_lines(*session_, kCompany, kCustomer, "1000000", true);
    ASSERT_EQ(3u, moved.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        // The table name and the record number are the only values that may change in the move, so
        // they are set to the new ones before the lines are compared.
        ReceivableLine was = before[i];
        was.table = "ar002";
        was.recno = moved[i].recno;
        EXPECT_EQ(was, moved[i]) << i;
        // The open row loses its company in the move. The history row must have been given it
        // before that, or no reader of the company would find it.
        EXPECT_EQ(kCompany, moved[i].company);
    }
    // The removed rows: blank company, marked deleted.
    int removed = 0;
    for (const auto& row : rows("ar001", true)) {
        // The rows are read with the deleted ones, and the live lines of the other two documents
        // are skipped here.
        if (!row.at("_deleted").asBool()) continue;
        ++removed;
        EXPECT_EQ("", textOf(row.at("ar100")));
        // Only the company is blanked and the document number stays. The blank company is enough
        // to take the row out of the key that readers and the unique guard use.
        EXPECT_EQ("1000000", textOf(row.at("ar102")));
    }
    EXPECT_EQ(3, removed);
    EXPECT_EQ(1u, document_lines(*session_, kOtherCompany, kCustomer, "1000000").size());
    EXPECT_EQ(1u, document_lines(*session_, kCompany, kCustomer, "1000001").size());
    // A second close moves nothing.
    EXPECT_EQ(0, close_invoice_to_history(*session_, kCompany, kCustomer, "1000000"));
    // Still three: the second close found no open lines and did not copy the first ones again.
    EXPECT_EQ(3u, rows("ar002").size());
}

TEST_F(LinesTest, WritesJoinTheCallersUnitOrRunInTheirOwn) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "100.00"}, {"REC", "-100.00"}});
    {
        // The unit ends with the block. Without a commit its destructor undoes all the writes made
        // inside, including those of functions that would otherwise commit their own.
        db::Session::Transaction unit(*session_);
        add_line(*session_, line(kCompany, kCustomer, "1000000", "ADJ", "0.00"));
        // Three, so the close sees the line added just before in the same unit, not yet committed.
        EXPECT_EQ(3, close_invoice_to_history(*session_, kCompany, kCustomer, "1000000"));
        add_document_line(*session_, line(kCompany, kCustomer, "1000001", "INV", "1.00"));
        // rolled back
    }
    EXPECT_EQ(2u, document_lines(*session_, kCompany, kCustomer, "1000000").size());
    EXPECT_TRUE(rows("ar002").empty());
    // The two first lines are live again, and neither the adjustment nor the new document 1000001
    // is left.
    EXPECT_EQ(2u, rows("ar001").size());
    // Committed with the caller's unit.
    {
        db::Session::Transaction unit(*session_);
        // The rolled-back adjustment holds no number, so the same steps run again and move three
        // lines as before.
        add_line(*session_, line(kCompany, kCustomer, "1000000", "ADJ", "0.00"));
        EXPECT_EQ(3, close_invoice_to_history(*session_, kCompany, kCustomer, "1000000"));
        unit.commit();
    }
    EXPECT_TRUE(rows("ar001").empty());
    EXPECT_EQ(3u, rows("ar002").size());
}

TEST_F(LinesTest, TablesHeldOpenSeeWritesMadeBesideThemAndWriteAsTheFunctionsDo) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "100.00"}});
    addDocument(kOtherCompany, kCustomer, "1000000", {{"INV", "7.00"}});
    addDocument(kCompany, kCustomer, "1000001", {{"INV", "8.00"}});
    db::Session::Transaction unit(*session_);
    // The tables stay open for the life of this object, across the writes that the free functions
    // make beside it.
    OpenItems open(*session_);
    ASSERT_EQ(1u, open.lines(kCompany, kCustomer, "1000000").size());
    // A line written through the functions is seen by the open tables, and
    // the next number follows it.
    EXPECT_EQ("  1", add_line(*session_, line(kCompany, kCustomer, "1000000", "REC", "-60.00")));
    EXPECT_EQ(2u, open.lines(kCompany, kCustomer, "1000000").size());
    // The number is worked out from the table as it is now. One remembered from the first read
    // would be 1, which the receipt has just taken.
    EXPECT_EQ("  2", open.add_line(line(kCompany, kCustomer, "1000000", "ADJ", "-40.00")));
    EXPECT_EQ(3u, document_lines(*session_, kCompany, kCustomer, "1000000").size());
    // The open tables refuse as the functions do: first a document that is not open, then a type
    // that cannot follow a document line.
    EXPECT_EQ(Refusal::DocumentNotOpen,
              refusalOf([&] { open.add_line(line(kCompany, kCustomer, "1000009", "REC", "-1.00")); }));
    EXPECT_EQ(Refusal::UnknownType,
              refusalOf([&] { open.add_line(line(kCompany, kCustomer, "1000000", "INV", "1.00")); }));
    EXPECT_EQ(3, open.close_invoice_to_history(kCompany, kCustomer, "1000000"));
    EXPECT_TRUE(open.lines(kCompany, kCustomer, "1000000").empty());
    EXPECT_EQ(0, open.close_invoice_to_history(kCompany, kCustomer, "1000000"));
    // The invoice of 8.00 is unpaid and is moved all the same: the close does not ask for a zero
    // balance.
    EXPECT_EQ(1, open.close_invoice_to_history(kCompany, kCustomer, "1000001"));
    unit.commit();
    // The last argument makes the reader take the history table instead of the open lines.
    const auto moved = document_lines(*session_, kCompany, kCustomer, "1000000", true);
    ASSERT_EQ(3u, moved.size());
    EXPECT_EQ("  2 ADJ", moved[2].line + " " + moved[2].type);
    EXPECT_EQ(kCompany, moved[2].company);
    EXPECT_EQ(1u, document_lines(*session_, kOtherCompany, kCustomer, "1000000").size());
    // Three lines of 1000000 and one of 1000001.
    EXPECT_EQ(4u, rows("ar002").size());
}

TEST_F(LinesTest, ManyDocumentsAtOnceReadWriteAndMoveAsOneByOne) {
    // Enough documents of one customer to be read in one walk, a few of
    // another sought one by one, the same number under another company.
    std::vector<OpenItems::Document> wanted;
    // Forty documents of two lines each, all of one customer.
    for (int i = 0; i < 40; ++i) {
        const std::string doc = std::to_string(1000000 + i);
        addDocument(kCompany, kCustomer, doc, {{"INV", "100.00"}, {"ADJ", "-1.00"}});
        wanted.push_back({kCustomer, doc});
    }
    addDocument(kCompany, kOtherCustomer, "1000000", {{"INV", "5.00"}});
    addDocument(kOtherCompany, kCustomer, "1000001", {{"INV", "7.00"}});
    wanted.push_back({kOtherCustomer, "1000000"});
    wanted.push_back({kCustomer, "1000003"});  // listed twice
    wanted.push_back({kCustomer, "1999999"});  // not open
    db::Session::Transaction unit(*session_);
    OpenItems open(*session_);
    const auto found = open.lines(kCompany, wanted);
    // There is one answer for each document asked for, in the order asked, so a caller can match
    // them by position. The document listed twice is answered twice.
    ASSERT_EQ(wanted.size(), found.size());
    for (size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(open.lines(kCompany, wanted[i].account, wanted[i].document), found[i]) << i;
    // The document that is not open has an empty entry; leaving it out would shift the answers
    // after it.
    EXPECT_TRUE(found.back().empty());

    // Lines to one document twice take consecutive numbers; one refused
    // line refuses the lot.
    const long long before = liveRows("ar001");
    EXPECT_EQ(Refusal::DocumentNotOpen, refusalOf([&] {
                  open.add_lines({line(kCompany, kCustomer, "1000000", "REC", "-1.00"),
                                  line(kCompany, kCustomer, "1999999", "REC", "-1.00")});
              }));
    // The first line of the refused pair was good and still was not written, so the whole list is
    // checked or undone as one.
    EXPECT_EQ(before, liveRows("ar001"));
    const auto numbers = open.add_lines({line(kCompany, kCustomer, "1000002", "REC", "-60.00"),
                                         line(kCompany, kOtherCustomer, "1000000", "REC", "-5.00"),
                                         line(kCompany, kCustomer, "1000002", "REC", "-39.00")});
    EXPECT_EQ((std::vector<std::string>{"  2", "  1", "  3"}), numbers);
    // 100.00 - 1.00 - 60.00 - 39.00.
    EXPECT_TRUE(document_balance(*session_, kCompany, kCustomer, "1000002").isZero());

    // The moves: each document's lines in line order, document after
    // document; a document listed twice or not open moves nothing more.
    EXPECT_EQ(8, open.close_invoices_to_history(kCompany, {{kCustomer, "1000002"},
                                                           {kOtherCustomer, "1000000"},
                                                           {kCustomer, "1000002"},
                                                           {kCustomer, "1000005"},
                                                           {kCustomer, "1999999"}}));
    unit.commit();
    const auto history = rows("ar002");
    // Eight rows: four of 1000002, two of the other customer's 1000000 and two of 1000005. The
    // loop below indexes the expected list by this count, so the test stops here if it differs.
    ASSERT_EQ(8u, history.size());
    const char* order[] = {"1000002  0", "1000002  1", "1000002  2", "1000002  3",
                           "1000000  0", "1000000  1", "1000005  0", "1000005  1"};
    // Cuts the padding at the end of a field. A field of blanks gives an empty string, as the
    // position not found plus one is zero. The line number is read without it, since its leading
    // blanks belong to the expected text.
    const auto text = [&](size_t i, const char* field) {
        std::string t = history[i].at(field).asString();
        return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    for (size_t i = 0; i < history.size(); ++i)
        EXPECT_EQ(order[i], text(i, "ar202") + history[i].at("ar203").asString()) << i;
    // Row 4 is the first of the second document. Both customers have a 1000000, so the number
    // alone would not tell whose was moved.
    EXPECT_EQ(kOtherCustomer, text(4, "ar201"));
    EXPECT_TRUE(document_lines(*session_, kCompany, kCustomer, "1000002").empty());
    // 1000003 was read in the batch but not listed for the move, so its lines are still open.
    EXPECT_EQ(2u, document_lines(*session_, kCompany, kCustomer, "1000003").size());
    EXPECT_EQ(1u, document_lines(*session_, kOtherCompany, kCustomer, "1000001").size());
}

TEST_F(LinesTest, ReadersSeeTheirCompanysLiveRowsOnly) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "100.00"}});
    addDocument(kOtherCompany, kCustomer, "1000000", {{"INV", "70.00"}, {"ADJ", "-5.00"}});
    EXPECT_EQ(money("100.00"), document_balance(*session_, kCompany, kCustomer, "1000000"));
    // 70.00 - 5.00; the 100.00 under the same account and document number belongs to the first
    // company.
    EXPECT_EQ(money("65.00"), document_balance(*session_, kOtherCompany, kCustomer, "1000000"));
    EXPECT_EQ("  1", next_line_number(*session_, kCompany, kCustomer, "1000000"));
    // Each company's lines are counted apart, so the same document number gives 1 for one company
    // and 2 for the other.
    EXPECT_EQ("  2", next_line_number(*session_, kOtherCompany, kCustomer, "1000000"));
    EXPECT_EQ("  1", add_line(*session_, line(kCompany, kCustomer, "1000000", "ADJ", "-1.00")));
    // A company code that only begins like another's is not that company.
    EXPECT_TRUE(document_lines(*session_, "AB", kCustomer, "1000000").empty());
}

}  // namespace
}  // namespace torq::receivables
