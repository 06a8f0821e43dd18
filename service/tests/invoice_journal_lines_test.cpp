// The journal lines of many documents read in one pass: which lines belong
// to a document (its number after " - " as a literal, its stock number as
// control number, its company only, live rows only), and the test of a
// document's expected lines by account and exact cents.
#include "service/invoice_journal_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCompany;

// Amounts are given as text so that a cent stays exact, with no binary floating point in between.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

class InvoiceJournalLinesTest : public testing::ServiceTest {
  protected:
    // The service installation with the ledger's tables as well.
    void SetUp() override {
        // mkdtemp fills in the six X's in place, so the pattern has to be a writable string;
        // afterwards it names the new folder.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torq-jlines-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        catalogue_ = testing::serviceCatalogue();
        // The ledger tables must be in the catalogue before the installation is built on it, since
        // line() and the journal read both need gl003.
        ledger::declareTables(*catalogue_);
        installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
    }
    // Appends one journal row. The defaults make a live row of the test company on account 1200
    // with no control number, so each call names only what sets its row apart.
    void line(const char* description, const char* amount, const char* account = "1200",
              const char* control = "", const char* company = kCompany, bool deleted = false) {
        db::Cursor& c = session_->use("gl003", "t_gl003");
        c.append({{"gl300", Value::character(company)},
                  {"gl301", Value::character(account)},
                  {"gl306", Value::character(description)},
                  {"gl307", Value::numeric(d(amount))},
                  {"gl311", Value::character(control)}});
        // The mark falls on the row just appended, so the row stays in the table as a deleted one.
        if (deleted) c.markDeleted();
        session_->close("t_gl003");
    }
    // Expects no tax lines, so holds() then answers for this one account and amount alone.
    static JournalExpectation receivable(const char* amount, const char* account = "1200") {
        return {{account, d(amount)}, {}};
    }
};

// Each row has an amount of its own, so asking for an amount asks whether the document picked up
// that very row.
TEST_F(InvoiceJournalLinesTest, ADocumentsLinesAreItsNumberAfterTheDashOrItsStockNumber) {
    line("SMITH AUTO - 0000012", "10.00");
    // 0000012 is also the start of 00000123, so a plain prefix match would wrongly take this row.
    line("SMITH AUTO - 00000123", "20.00");
    line("{S-1} - 0000012 CORRECTED", "30.00");
    // As a pattern, 12%4 would also match 1234 and 1_3 would match 123; the rows of 50.00 and
    // 70.00 show that both characters are taken literally.
    line("A - 12%4", "40.00");
    line("A - 1234", "50.00");
    line("A - 1_3", "60.00");
    line("A - 123", "70.00");
    // Nothing in the description names a document, so only the control number can lead to this
    // row.
    line("NO NUMBER", "80.00", "1200", "STK-9");
    line("SMITH AUTO - 0000012", "90.00", "1200", "", "SRVXX");
    line("SMITH AUTO - 0000012", "99.00", "1200", "", kCompany, true);

    JournalLines journal;
    // Documents are addressed by the order in which they are added, from 0; the doc numbers in the
    // cases below rest on this order.
    journal.addDocument("0000012", "");
    journal.addDocument("12%4", "");
    journal.addDocument("1_3", "");
    journal.addDocument("0000077", "STK-9");
    // Shares its stock number with the document before, and both must hold the 80.00 row: a row is
    // not used up by the first match.
    journal.addDocument("0000078", "STK-9");
    journal.read(*session_, kCompany);

    struct Case {
        size_t doc;
        const char* amount;
        bool held;
    } cases[] = {
        {0, "10.00", true},  {0, "30.00", true}, {0, "20.00", false}, {0, "90.00", false},
        {0, "99.00", false}, {1, "40.00", true}, {1, "50.00", false}, {2, "60.00", true},
        {2, "70.00", false}, {3, "80.00", true}, {4, "80.00", true},  {3, "10.00", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.held, journal.holds(c.doc, receivable(c.amount))) << c.doc << " " << c.amount;
}

TEST_F(InvoiceJournalLinesTest, ExpectedLinesMatchByAccountAndExactCentsEach) {
    // One posting of 100.00 with 5.00 and 8.00 tax: the receivable is positive, the taxes
    // negative.
    line("X - 0000001", "113.00", "1200");
    line("X - 0000001", "-5.00", "2310");
    line("X - 0000001", "-8.00", "2320");
    JournalLines journal;
    journal.addDocument("0000001", "");
    journal.read(*session_, kCompany);

    // Lines are compared singly, not summed: -5.00 on 2310 and -8.00 on 2320 do not meet an
    // expected -13.00 on 2310. An expected 0.00 holds although no such row exists.
    struct Case {
        const char* name;
        JournalExpectation expected;
        bool held;
    } cases[] = {
        {"receivable and both taxes",
         {{"1200", d("113.00")}, {{"2310", d("-5.00")}, {"2320", d("-8.00")}}},
         true},
        {"one cent off", {{"1200", d("113.01")}, {}}, false},
        {"the amount on another account", {{"1300", d("113.00")}, {}}, false},
        {"one line of both taxes is not posted",
         {{"1200", d("113.00")}, {{"2310", d("-13.00")}}},
         false},
        {"a zero needs no line", {{"1200", d("0.00")}, {{"2310", d("0.00")}}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.held, journal.holds(0, c.expected)) << c.name;

    // A document without any journal row is simply not held, though the table has the same amount
    // under another number.
    JournalLines unposted;
    unposted.addDocument("0000002", "");
    unposted.read(*session_, kCompany);
    EXPECT_FALSE(unposted.holds(0, receivable("113.00")));
}

}  // namespace
}  // namespace torq::service
