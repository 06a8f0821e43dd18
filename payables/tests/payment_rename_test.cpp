// The payment rename: the new number in every table of the payment on its
// date, the remembered sync id deciding whose rows change, pa004 kept for
// another payment of the same number, the refusals (another user, nothing
// typed or the same number, a number the supplier uses), the audit row,
// the question's texts and the status line.
#include "payables/payment_rename.h"

#include <gtest/gtest.h>

#include "payables/payment_entry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payment_reversal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// The day that rename() asks for by default. A payment meant to stay out of a rename's reach is
// given another day, as the tests with May 4 do.
const Date kMay3 = Date::fromYmd(2024, 5, 3);

// Adds three things to the reversal fixture: a picture of where a number stands, as one string
// that a test can compare whole; a way to put a cheque in the queue or among the earlier cheques;
// and a short call of rename_payment for the one company and supplier.
class PaymentRenameTest : public PaymentReversalTest {
  protected:
    // The number field of each table.
    static const char* numberField(const std::string& table) {
        if (table == "pa001") return "pa108";
        if (table == "pa002") return "pa208";
        if (table == "pa004") return "pa405";
        if (table == "pa005") return "pa506";
        if (table == "pa007") return "pa702";
        if (table == "pa008") return "pa802";
        // Whatever table is not named above falls through to here, so the answer fits pa009 alone.
        // A table added to kRenameTables needs its own line first, or carrying() would look for
        // pa902 in its rows.
        return "pa902";
    }
    // "table=n" for every table holding live rows of ACME1 with `number`.
    std::string carrying(const std::string& number, const std::string& company = kCompany) {
        std::string out;
        // The parts of the result follow the order of kRenameTables, and the expected strings of
        // the tests rely on it: pa001 stands before pa004, and pa007 before pa008.
        for (const char* table : kRenameTables) {
            // Field names repeat the table's last digit: for "pa004" table[4] is '4', p becomes
            // "pa4", and the fields compared are pa400 for the company and pa401 for the supplier.
            // This holds only for names of five characters.
            const std::string p = std::string("pa") + table[4];
            int n = 0;
            // The supplier is fixed to kVendor and the date is not looked at. Two payments of one
            // number on different days are therefore counted together, and rows of kDecor must be
            // checked another way.
            for (const auto& row : rows(table))
                if (textOf(row.at(p.substr(0, 2) + table[4] + "00")) == company &&
                    textOf(row.at(p.substr(0, 2) + table[4] + "01")) == kVendor &&
                    textOf(row.at(numberField(table))) == number)
                    ++n;
            // A table without a matching row is left out, so an empty string means that the number
            // stands nowhere, and a row left in an unexpected table shows up as an extra part.
            if (n) out += (out.empty() ? "" : " ") + std::string(table) + "=" + std::to_string(n);
        }
        return out;
    }
    // Moves the supplier's written cheques of `number` from pa008 to pa009
    // or back to the queue pa007, field for field.
    void moveCheque(const std::string& number, const std::string& to) {
        db::Cursor& from = session_->use("pa008", "from");
        db::Cursor& dest = session_->use(to, "to");
        for (from.goTop(); !from.eof(); from.skip()) {
            // Cheques are chosen by number alone, without date or supplier. A test that wants to
            // move one of two equal numbers must call this before it writes the second.
            if (from.text("pa802") != number) continue;
            db::FieldValues values;
            // Fields 00 to 16 of the three cheque tables correspond by suffix: with i = 5 and the
            // target pa007, pa805 is copied to pa705. The zero in front is needed for i below 10.
            for (int i = 0; i <= 16; ++i) {
                const std::string suffix = (i < 10 ? "0" : "") + std::to_string(i);
                values.push_back({std::string("pa") + to[4] + suffix, from.value("pa8" + suffix)});
            }
            // The copy is appended before the old row's company is blanked. The values were read
            // from the row as it stood, so the new row keeps its company code.
            dest.append(values);
            from.replace("pa800", Value::character(""));
            from.markDeleted();
        }
        session_->close("from");
        session_->close("to");
    }
    PaymentRenameResult rename(const std::string& reference, const std::string& typed,
                               const std::string& user = "SUPERVISOR", Date date = kMay3) {
        // Company and supplier are fixed here; reference and typed text go through untouched, so
        // the tests can hand over numbers with or without "#" and with blanks around them.
        return rename_payment(*session_, {kCompany, user, kVendor, reference, date, typed, {}});
    }
};

TEST_F(PaymentRenameTest, ThePaymentCarriesTheNewNumberInEveryTableOnItsDate) {
    // Each case sends the payment through other tables. In the second the 100.00 applied settles
    // the invoice, so its line stands in pa002 instead of pa001; the third is posted, so it has no
    // pa004 row. The summary's words change with the table: open or settled line, plain, earlier
    // or queued cheque.
    const struct {
        const char* cheque;
        const char* typed;
        const char* applied;  // of the invoice's 100.00: all of it settles it
        bool posted;
        const char* chequeTable;
        const char* carried;  // by the payment renamed
        const char* kept;     // by the payment of the day after
        const char* said;
    } cases[] = {
        {"7001", "8001", "40.00", false, "pa008", "pa001=1 pa004=1 pa005=1 pa008=1",
         "pa001=1 pa004=1 pa005=1 pa008=1",
         "Payment 7001 renamed 8001: 1 open line, 1 payment, 1 application, 1 cheque"},
        {"7002", "#8002", "100.00", false, "pa009", "pa002=1 pa004=1 pa005=1 pa009=1",
         "pa001=1 pa004=1 pa005=1 pa008=1",
         "Payment 7002 renamed 8002: 1 settled line, 1 payment, 1 application, 1 earlier "
         "cheque"},
        {"7003", " #8003 ", "30.00", true, "pa007", "pa001=1 pa005=1 pa007=1",
         "pa001=1 pa005=1 pa008=1",
         "Payment 7003 renamed 8003: 1 open line, 1 application, 1 queued cheque"},
    };
    int document = 1000001;
    size_t audits = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cheque);
        const std::string doc = std::to_string(document);
        // The first case uses invoices 1000001 and 2000001, the second 1000002 and 2000002. The
        // counter goes up only after its value was used here, so doc and nextDay of one case
        // belong together.
        const std::string nextDay = std::to_string(document++ + 1000000);
        invoice(kVendor, doc, "100.00");
        pay({.cheque = c.cheque,
             .date = kMay3,
             .documents = {{doc, c.applied}},
             .posted = c.posted});
        // The cheque has to move before the next day's payment is written: moveCheque goes by
        // number alone and would take that payment's cheque along, while the expected text wants
        // it in pa008.
        if (std::string(c.chequeTable) != "pa008") moveCheque(c.cheque, c.chequeTable);
        // The same number a day later is another payment.
        invoice(kVendor, nextDay, "100.00");
        // Only 10.00 of 100.00 is applied, so this invoice stays open and its line is expected in
        // pa001 in each of the cases, whatever table the renamed payment's line is in.
        pay({.cheque = c.cheque,
             .date = Date::fromYmd(2024, 5, 4),
             .documents = {{nextDay, "10.00"}},
             .posted = c.posted});

        const PaymentRenameResult r = rename("#" + std::string(c.cheque), c.typed);
        EXPECT_EQ(RenameOutcome::Renamed, r.outcome);
        // Cuts the bare number out of the typed text: in " #8003 " the first '8' is at position 2
        // and four characters from there give "8003". This works because the typed numbers here
        // have four digits and begin with 8.
        const std::string renamed = std::string(c.typed).substr(std::string(c.typed).find('8'), 4);
        EXPECT_EQ(c.carried, carrying(renamed));
        EXPECT_EQ(c.kept, carrying(c.cheque));
        EXPECT_EQ(c.said, renameSummary(r));
        // Nothing is cleared between the cases, so the audit table must grow by exactly one row a
        // rename: 1, 2, then 3.
        EXPECT_EQ(++audits, rows("appaudit").size());
    }
}

TEST_F(PaymentRenameTest, ASecondPaymentOfTheSameNumberAndDateKeepsItsNumberEverywhere) {
    invoice(kVendor, "1000001", "100.00");
    invoice(kVendor, "1000002", "100.00");
    // pay() answers the payment's sync id. The two payments agree in supplier, number and date, so
    // the id is what tells their rows apart, and the test means nothing unless the ids differ.
    const long long first =
        pay({.cheque = "7001", .date = kMay3, .documents = {{"1000001", "20.00"}}});
    const long long second =
        pay({.cheque = "7001", .date = kMay3, .documents = {{"1000002", "30.00"}}});
    ASSERT_NE(first, second);
    rename("#7001", "7100");
    EXPECT_EQ("pa001=1 pa004=1 pa005=1 pa008=1", carrying("7100"));
    EXPECT_EQ("pa001=1 pa004=1 pa005=1 pa008=1", carrying("7001"));
    // Counting alone would not show which payment was renamed. The rows still under 7001 must
    // carry the second id, in pa406 for the payment and in pa812 for the cheque; the first payment
    // is the one that changed.
    for (const auto& row : rowsWhere("pa004", "pa405", "7001"))
        EXPECT_EQ(second, row.at("pa406").asDecimal().scaled(0));
    for (const auto& row : rowsWhere("pa008", "pa802", "7001"))
        EXPECT_EQ(second, row.at("pa812").asDecimal().scaled(0));
}

TEST_F(PaymentRenameTest, DiscountLinesAfterTheFirstPaymentLineKeepTheOldNumber) {
    invoice(kVendor, "1000001", "100.00");
    invoice(kVendor, "1000002", "100.00");
    // One cheque pays two invoices and takes a discount of 2.00, so pa001 gets two PAY lines and
    // one ADJ line, all under 7001.
    pay({.cheque = "7001",
         .date = kMay3,
         .documents = {{"1000001", "50.00"}, {"1000002", "25.00"}},
         .discount = "2.00"});
    rename("#7001", "7100");
    // Document and line type are joined in the order of the rows, so a missing line, an additional
    // one or an ADJ line among the renamed would each change the string.
    EXPECT_EQ("1000001:PAY 1000002:PAY", [&] {
        std::string out;
        for (const auto& row : rowsWhere("pa001", "pa108", "7100"))
            out +=
                (out.empty() ? "" : " ") + textOf(row.at("pa102")) + ":" + textOf(row.at("pa104"));
        return out;
    }());
    // The discount's line is the only one left under the old number, and its pa119 is 0. A change
    // that renames by number and date alone would take it along and fail here.
    const auto kept = rowsWhere("pa001", "pa108", "7001");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ("ADJ", textOf(kept[0].at("pa104")));
    EXPECT_EQ(0, kept[0].at("pa119").asDecimal().scaled(0));
    EXPECT_EQ("7001 DISCOUNT", textOf(rows("pa006").at(0).at("pa606"))) << "not a table renamed";
}

TEST_F(PaymentRenameTest, WithoutASyncIdFoundEveryMatchingPaymentRowChanges) {
    // Only pa004 rows are written, without lines or applications. The first three match in
    // company, supplier, date and number and differ in sync id (0, 0 and 44); the three after them
    // differ in date, company and supplier, one thing each.
    payment(kVendor, kMay3, "10.00", "7001", 0);
    payment(kVendor, kMay3, "20.00", "7001", 0);
    payment(kVendor, kMay3, "30.00", "7001", 44);
    payment(kVendor, Date::fromYmd(2024, 5, 4), "40.00", "7001", 0);
    payment(kVendor, kMay3, "50.00", "7001", 0, "", kOtherCompany);
    payment(kDecor, kMay3, "60.00", "7001", 0);
    const PaymentRenameResult r = rename("#7001", "7100");
    // Position 2 of changed counts the pa004 rows. The 3 includes the row with id 44: where no id
    // was found, a row's own id does not hold it back.
    EXPECT_EQ(3, r.changed[2]);
    EXPECT_EQ("pa004=3", carrying("7100"));
    EXPECT_EQ("pa004=1", carrying("7001"));
    EXPECT_EQ("pa004=1", carrying("7001", kOtherCompany));
    // carrying() counts kVendor's rows only, so the row of the other supplier is read directly.
    EXPECT_EQ(1u, rowsWhere("pa004", "pa401", kDecor).size());
    EXPECT_EQ("7001", textOf(rowsWhere("pa004", "pa401", kDecor)[0].at("pa405")));
}

TEST_F(PaymentRenameTest, RefusedRenamesWriteNothing) {
    invoice(kVendor, "1000001", "100.00");
    invoice(kVendor, "1000002", "100.00");
    invoice(kVendor, "1000003", "100.00");
    pay({.cheque = "7001", .date = kMay3, .documents = {{"1000001", "20.00"}}});
    pay({.cheque = "AB12", .date = Date::fromYmd(2024, 1, 9), .documents = {{"1000002", "5.00"}}});
    pay({.cheque = "9900", .date = Date::fromYmd(2023, 7, 1), .documents = {{"1000003", "5.00"}}});
    moveCheque("9900", "pa009");
    // Its lines gone, the earlier year's cheque alone carries 9900.
    {
        db::Cursor& c = session_->use("pa001", "lines");
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("pa108") == "9900") c.replace("pa108", Value::character("X"));
        session_->close("lines");
    }
    {
        db::Cursor& c = session_->use("pa005", "apps");
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("pa506") == "9900") c.replace("pa506", Value::character("X"));
        session_->close("apps");
    }
    // The cases go from the user to the text to the number's use. A lone "#" counts as nothing
    // typed, "7001" and "#7001" are both the number the payment has, and "#ab12" meets AB12, so
    // the "#" and the letters' case make no difference. Only InUse brings a message.
    const struct {
        const char* user;
        const char* typed;
        RenameOutcome outcome;
        const char* message;
    } cases[] = {
        {"CLERK", "7100", RenameOutcome::NotAllowed, ""},
        {"", "7100", RenameOutcome::NotAllowed, ""},
        {"SUPERVISOR", "", RenameOutcome::Unchanged, ""},
        {"SUPERVISOR", "#", RenameOutcome::Unchanged, ""},
        {"SUPERVISOR", "7001", RenameOutcome::Unchanged, ""},
        {"SUPERVISOR", "#7001", RenameOutcome::Unchanged, ""},
        {"SUPERVISOR", "AB12", RenameOutcome::InUse, kDuplicateChequeMessage},
        {"SUPERVISOR", "#ab12", RenameOutcome::InUse, kDuplicateChequeMessage},
        {"SUPERVISOR", "9900", RenameOutcome::InUse, kDuplicateChequeMessage},
    };
    // Taken once before the loop, because no refused case may change it. If one did, the cases
    // after it would fail as well.
    const std::string before = carrying("7001");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.typed);
        const PaymentRenameResult r = rename("#7001", c.typed, c.user);
        EXPECT_EQ(c.outcome, r.outcome);
        EXPECT_EQ(c.message, r.message);
        EXPECT_EQ(0, r.total());
        EXPECT_EQ(before, carrying("7001"));
        EXPECT_TRUE(rows("appaudit").empty());
    }
    // The summary differs by refusal: empty for a user who may not rename, but a full sentence for
    // a number in use, which shows both numbers without the "#".
    EXPECT_EQ("", renameSummary(rename("#7001", "7100", "CLERK")));
    EXPECT_EQ("Payment 7001 not renamed: AB12 is already a cheque number of the supplier",
              renameSummary(rename("#7001", "AB12")));
}

TEST_F(PaymentRenameTest, ANumberOfAnotherSupplierIsFreeAndItsRowsStay) {
    invoice(kVendor, "1000001", "100.00");
    invoice(kDecor, "2000001", "100.00");
    pay({.cheque = "7001", .date = kMay3, .documents = {{"1000001", "20.00"}}});
    // The other supplier gets both numbers, the wanted 7100 and the old 7001. The first must not
    // make the rename a duplicate, and the second must not be renamed along with this supplier's
    // payment.
    pay({.supplier = kDecor, .cheque = "7100", .date = kMay3, .documents = {{"2000001", "5.00"}}});
    pay({.supplier = kDecor, .cheque = "7001", .date = kMay3, .documents = {{"2000001", "5.00"}}});
    // The user is given in small letters with blanks around, and is still accepted as the
    // supervisor.
    const PaymentRenameResult r = rename("#7001", "7100", " supervisor ");
    EXPECT_EQ(RenameOutcome::Renamed, r.outcome) << "the framework's test of the user";
    EXPECT_EQ("pa001=1 pa004=1 pa005=1 pa008=1", carrying("7100"));
    std::string decor;
    for (const auto& row : rowsWhere("pa008", "pa801", kDecor))
        decor += (decor.empty() ? "" : " ") + textOf(row.at("pa802"));
    // The other supplier's cheques keep their numbers and the order in which they were written.
    EXPECT_EQ("7100 7001", decor);
}

TEST_F(PaymentRenameTest, ACompanyWhoseCodeBeginsWithThisOnesKeepsItsNumbers) {
    // Codes compare without exact comparison, as the screens leave it. The
    // neighbour ABCD holds a payment row and a queued cheque of the same
    // supplier, number, date and sync id: none of them is this company's.
    session_->setExact(false);
    invoice(kVendor, "1000001", "100.00");
    // The id is kept to be written into the neighbour's rows. With a different id there, the
    // rename could pass them by for that reason and the test would say nothing about the company
    // code.
    const long long sync =
        pay({.cheque = "7001", .date = kMay3, .documents = {{"1000001", "20.00"}}});
    // The two tables order their fields differently: the date is pa402 and the number pa405 in the
    // one, but pa703 and pa702 in the other. So the names are spelled out instead of built from
    // suffixes.
    const struct {
        const char* table;
        const char* company;
        const char* supplier;
        const char* date;
        const char* number;
        const char* syncId;
    } neighbours[] = {
        {"pa004", "pa400", "pa401", "pa402", "pa405", "pa406"},
        {"pa007", "pa700", "pa701", "pa703", "pa702", "pa712"},
    };
    for (const auto& n : neighbours) {
        db::Cursor& t = session_->use(n.table, "neighbour");
        t.append({{n.company, Value::character(testing::kOtherCompany)},
                  {n.supplier, Value::character(kVendor)},
                  {n.date, Value::date(kMay3)},
                  {n.number, Value::character("7001")},
                  {n.syncId, Value::numeric(Decimal::fromInt(sync))}});
        session_->close("neighbour");
    }
    ASSERT_EQ(RenameOutcome::Renamed, rename("#7001", "7100").outcome);
    // carrying() compares whole strings of its own, so the session's loose comparison does not
    // blur this count.
    EXPECT_EQ("pa001=1 pa004=1 pa005=1 pa008=1", carrying("7100"));
    for (const auto& n : neighbours) {
        SCOPED_TRACE(n.table);
        const auto kept = rowsWhere(n.table, n.company, testing::kOtherCompany);
        ASSERT_EQ(1u, kept.size());
        EXPECT_EQ("7001", textOf(kept[0].at(n.number)));
    }
}

TEST_F(PaymentRenameTest, AFoundNothingRenameSaysSoAndWritesNoAuditRow) {
    const PaymentRenameResult r = rename("#7001", "7100");
    // The outcome is Renamed even though nothing changed. A caller that wants to know whether rows
    // were touched has to look at total().
    EXPECT_EQ(RenameOutcome::Renamed, r.outcome);
    EXPECT_EQ(0, r.total());
    EXPECT_EQ("Payment 7001: nothing found to rename", renameSummary(r));
    EXPECT_TRUE(rows("appaudit").empty());
}

TEST_F(PaymentRenameTest, TheAuditRowNamesTheUserTheOldAndTheNewNumber) {
    invoice(kVendor, "1000001", "100.00");
    pay({.cheque = "7001", .date = kMay3, .documents = {{"1000001", "20.00"}}});
    rename("#7001", "#7100");
    const auto audit = rows("appaudit");
    ASSERT_EQ(1u, audit.size());
    // The fields of the audit row are joined as "name=value;" so that the checks ask what the row
    // says and not which field says it.
    const std::string all = [&] {
        std::string out;
        for (const auto& [name, value] : audit[0]) out += name + "=" + textOf(value) + ";";
        return out;
    }();
    EXPECT_NE(std::string::npos, all.find("SUPERVISOR")) << all;
    EXPECT_NE(std::string::npos, all.find("RENAME")) << all;
    // The new number stands before the old one, and both are written without the "#" that was
    // typed.
    EXPECT_NE(std::string::npos, all.find("\"7100\",\"7001\"")) << all;
}

TEST(PaymentRenameQuestion, AskedOnlyForANewValueInThreeLines) {
    // These texts are compared as typed, apart from blanks at the ends. "7001" against "#7001" is
    // therefore asked about, although rename_payment answers Unchanged for the same pair; the
    // question and the refusal are two separate tests.
    const struct {
        const char* reference;
        const char* typed;
        bool asked;
    } cases[] = {
        {"#7001", "7100", true},     {"#7001", "#7100", true}, {"#7001", "#7001", false},
        {"#7001", " #7001 ", false}, {"#7001", "", false},     {"#7001", "   ", false},
        {"#7001", "7001", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reference) + "/" + c.typed);
        EXPECT_EQ(c.asked, renameAsked(c.reference, c.typed));
    }
    // Blanks around both values are dropped, while the "#" of the reference stays in the question.
    const std::array<std::string, 3> q = renameQuestion("#7001 ", " 7100");
    EXPECT_EQ(" [CONTROL NO.] ", q[0]);
    EXPECT_EQ("ARE YOU SURE YOU WANT TO CHANGE/RENAME?", q[1]);
    EXPECT_EQ("FROM: #7001  TO:7100", q[2]);
    EXPECT_TRUE(mayRenamePayment("SUPERVISOR"));
    EXPECT_TRUE(mayRenamePayment(" supervisor "));
    EXPECT_FALSE(mayRenamePayment("CLERK"));
    // Blanks go first, then a single "#" at the front. "##7100" keeps its second one, so the
    // result is not free of "#" for every input.
    EXPECT_EQ("7100", renameNumber(" #7100 "));
    EXPECT_EQ("7100", renameNumber("7100"));
    EXPECT_EQ("#7100", renameNumber("##7100"));
}

}  // namespace
}  // namespace torq::payables
