// Both verifications of closed documents over what the repair-order
// journal's own posting wrote: documents with and without a warranty share,
// their invoice lines as the closing writes them and their journal lines
// from `clear_journal`, list nothing; a changed receivable amount, a lost
// journal line and a missing warranty document list exactly those three.
#include "service/invoice_verify.h"

#include <gtest/gtest.h>

#include "ledger/journal_host.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "service/ro_journal.h"
#include "support/journal_company.h"

namespace torq::service {
namespace {

using namespace journal_testing;
using F = db::FieldDecl;

// A receivable line table (`ar001` open, `ar002` paid off) with the fields
// the closing's invoice line fills and the verification reads, keyed as
// the receivables key it.
db::TableDecl receivableLines(const std::string& table, const std::string& p,
                              const std::string& tag) {
    return {table,
            {F::character(p + "00", 5), F::character(p + "01", 17), F::character(p + "02", 7),
             F::character(p + "03", 3), F::character(p + "04", 3), F::date(p + "05"),
             F::numeric(p + "06", 12, 2)},
            {{tag, p + "00+" + p + "01+" + p + "02+" + p + "03"}}};
}
void declareReceivables(db::Catalogue& catalogue) {
    catalogue.declare(db::DatabaseKind::Company, receivableLines("ar001", "ar1", "AR001A"));
    catalogue.declare(db::DatabaseKind::Company, receivableLines("ar002", "ar2", "AR002A"));
}

class InvoiceVerifyPostedTest : public ::testing::Test {
  protected:
    InvoiceVerifyPostedTest() : co(declareReceivables) {}

    // The open invoice line of customer C-100 the closing writes for a
    // document closed on 14 May 2024.
    void invoice(const std::string& document, const char* amount) {
        co.add("ar001", {{"ar100", text(kCompany)},
                         {"ar101", text("C-100")},
                         {"ar102", text(document)},
                         {"ar103", text("  0")},
                         {"ar104", text("INV")},
                         {"ar105", Value::date(day(2024, 5, 14))},
                         {"ar106", money(amount)}});
    }
    // Changes (with no amount, removes) every live row of `table` that `hit`
    // picks.
    void change(const char* table, const std::function<bool(db::Cursor&)>& hit, const char* field,
                const char* amount) {
        db::Cursor& c = co.session().use(table, "t_change");
        c.scan([&](db::Cursor& row) {
            if (!hit(row)) return;
            if (amount)
                row.replace(field, money(amount));
            else
                row.markDeleted();
        });
        co.session().close("t_change");
    }
    // The listing as "number amt1 amt2 amt3".
    std::vector<std::string> verify(Verification kind) {
        VerifyRequest r;
        r.selection.company = kCompany;
        r.selection.from = day(2024, 5, 1);
        r.selection.to = day(2024, 5, 31);
        r.heading = {"SUNRISE MOTORS", "1 MAIN STREET"};
        r.tax = {"CAN", "ON", co.company().options};
        r.kind = kind;
        calc_report2(co.session(), r);
        std::vector<std::string> out;
        db::Cursor& c = co.session().cursor(kVerifyCursor);
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("oe101") + " " + c.decimal("amt1").toString(2) + " " +
                          c.decimal("amt2").toString(2) + " " + c.decimal("amt3").toString(2));
        closeVerification(co.session());
        return out;
    }

    JournalCompany co;
};

TEST_F(InvoiceVerifyPostedTest, TheJournalsOwnPostingPassesAndEachBrokenDocumentIsListed) {
    // "TUNE" of the worked example, whose warranty lines are receivable
    // from the maker on the warranty receivable account.
    const std::string maker = exampleDefaults().at("gl5b0");
    co.add("op001", {{"op100", text(kCompany)},
                     {"op101", text("TUNE")},
                     {"op108", text("4100")},
                     {"op109", text("6100")},
                     {"op110", text("1300")},
                     {"op111", text("4200")},
                     {"op112", text("5200")},
                     {"op113", text("1400")},
                     {"op141", text(maker)}});
    // Three documents of the worked example (370.88 each), and one whose
    // labour is split over a customer line and a warranty line of 100.00
    // each, the warranty taxed at 8% for the maker.
    JournalCompany::Document shared = JournalCompany::example("0000104");
    shared.header.push_back({"oe195", money("100.00")});
    shared.header.push_back({"oe1b5", money("8")});
    shared.labour = {{{"oe202", whole(1)},
                      {"oe203", text("TUNE")},
                      {"oe205", money("100.00")},
                      {"oe214", money("40.00")}},
                     {{"oe202", whole(2)},
                      {"oe203", text("TUNE")},
                      {"oe205", money("100.00")},
                      {"oe214", money("40.00")},
                      {"oe217", text("WR")}}};
    co.write({JournalCompany::example("0000101"), JournalCompany::example("0000102"),
              JournalCompany::example("0000103"), shared});
    for (const char* n : {"0000101", "0000102", "0000103"}) invoice(n, "370.88");
    invoice("0000104", "255.88");  // base 100 + 100 + 12.50 - 10 + 20, GST 11.13, PST 22.25
    invoice("w000104", "113.00");  // 100.00, its GST 5.00 and the 8% 8.00

    const RoPosting done = clear_journal(co.session(), co.company(), may(),
                                         posting(ledger::documentBound(co.session(), "oe001h")));
    ASSERT_TRUE(done.result.posted)
        << (done.result.messages.empty() ? "" : done.result.messages[0].text);
    ASSERT_EQ(4u, done.result.documents.size());
    // The posting's receivable entries of the shared document are its two
    // receivable documents.
    std::vector<std::string> shown, entries;
    for (const JournalLine& l : co.journal()) {
        shown.push_back(l.description + " " + l.account + " " + l.amount);
        if (l.description.ends_with(" - 0000104") && (l.account == "1200" || l.account == maker))
            entries.push_back(l.account + " " + l.amount);
    }
    EXPECT_EQ((std::vector<std::string>{maker + " 113.00", "1200 255.88"}), entries);
    EXPECT_TRUE(verify(Verification::Receivables).empty());
    EXPECT_TRUE(verify(Verification::Ledger).empty()) << ::testing::PrintToString(shown);

    change(
        "ar001", [](db::Cursor& c) { return c.text("ar102") == "0000101"; }, "ar106", "370.00");
    change(
        "gl003",
        [](db::Cursor& c) {
            return c.text("gl306").ends_with(" - 0000102") && c.text("gl301") == "2305";
        },
        "gl307", nullptr);  // the PST line lost
    change(
        "ar001", [](db::Cursor& c) { return c.text("ar102") == "w000104"; }, "ar106", nullptr);

    EXPECT_EQ((std::vector<std::string>{"0000101 370.88 370.00 0.00", "w000104 113.00 0.00 0.00"}),
              verify(Verification::Receivables));
    // G leaves the freight out: 370.88 - 20.00; X = 16.13 + 32.25.
    EXPECT_EQ((std::vector<std::string>{"0000102 350.88 370.88 48.38"}),
              verify(Verification::Ledger));
}

}  // namespace
}  // namespace torq::service
