// The invoice journal, its edit list, the receipt journal and both update
// sheets written to PDF through their layouts and read back: titles, the
// range and period lines, the journal number and the rows.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "ledger/glupdate_journal.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/testing/test_database.h"
#include "receivables/invoice_journal.h"
#include "receivables/receipt_journal.h"
#include "shell/de_tables.h"

namespace torq::receivables {
namespace {

namespace fs = std::filesystem;

using torq::testing::pdfText;

// Each test fills an in-memory journal, lets its builder open cursors in session_, then hands a
// layout and a cursor alias to print(), which renders to PDF and returns the text to search. The
// installation is a temporary directory made anew for each test, with just the settings tables
// declared, so the rows on paper come from the journal objects and not from stored receivables.
class JournalPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        // The empty hook swallows report messages while the test runs. It is process-wide state,
        // so TearDown sets it back to nullptr.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        std::string pattern = (fs::temp_directory_path() / "torq-ar-journal-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters in place, which is why the
        // template sits in a writable string and root_ is taken from it afterwards.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareSettingsTables(*catalogue);
        // Each of the next three objects is built from the one before it: installation, location,
        // session.
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
    }
    void TearDown() override {
        // Released in the reverse order of SetUp, and before the directory that holds the tables
        // is removed.
        session_.reset();
        location_.reset();
        installation_.reset();
        report::setMessageHook(nullptr);
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so cleanup cannot
        // fail a test.
        fs::remove_all(root_, ec);
    }

    // The alias must already be open in session_ when this is called. The layout name also names
    // the PDF, so "ar500" gives ar500.pdf under root_, and printing the same layout twice in one
    // test reuses the path.
    std::string print(const char* layout, const char* alias) {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / (std::string(layout) + ".pdf")).string();
        session_->select(alias);
        {
            // The inner block ends the row source's life before the PDF is read back.
            report::SessionData rows(*session_, alias);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layout), rows, request));
        }
        return pdfText(request.fileName);
    }
    // EXPECT lets the loop go on after a miss, so one run reports each missing phrase together
    // with the full text.
    static void expectPhrases(const std::string& text, std::initializer_list<const char*> phrases) {
        for (const char* phrase : phrases)
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    }

    // Members are destroyed from the bottom up, so the session would still go before the location
    // and the installation if TearDown had not reset them.
    fs::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

// One invoice in CAN and one credit in USD. The journal total covers both currencies: 1234.50 -
// 200.00 = 1034.50, expected on paper as "1,034.50".
InvoiceJournal twoInvoices() {
    InvoiceJournal j;
    j.journalNumber = 10000;
    InvoiceJournalRow a;
    a.row.customer = "S-000010";
    a.row.document = "1000001";
    a.row.date = Date::fromYmd(2024, 3, 12);
    a.row.amount = a.row.total = Decimal::parse("1234.50");
    a.row.currency = "CAN";
    a.row.province = "ON";
    a.row.distributionAccounts[0] = "4010";
    a.row.distributionAmounts[0] = Decimal::parse("1234.50");
    a.vin = "1FTEX1EP5GKF00001";
    a.cname = "JANE Q DOE";
    a.refnodescription = "REF-1 - PAID BY WIRE";
    // The copy keeps the customer, date, VIN and account 4010; the lines below replace what must
    // differ.
    InvoiceJournalRow b = a;
    b.row.document = "1000002";
    b.row.amount = b.row.total = Decimal::parse("-200.00");
    b.row.currency = "USD";
    b.cname = "ACME LTD";
    b.refnodescription = "CREDIT";
    j.rows = {a, b};
    return j;
}

TEST_F(JournalPdf, TheInvoiceJournalAndEditListShowTitleRangeNumberAndRows) {
    const Date start = Date::fromYmd(2024, 3, 1), end = Date::fromYmd(2024, 3, 31);
    buildInvoiceJournalCursors(*session_, twoInvoices(), {"MAPLE MOTORS", "12 KING STREET EAST"},
                               start, end);
    expectPhrases(print("ar500", "Journal"),
                  {"INVOICE JOURNAL", "MAPLE MOTORS", "12 KING STREET EAST",
                   "Between 03/01/2024 AND 03/31/2024", "Journal #", "10000", "1000001",
                   "1FTEX1EP5GKF00001", "JANE Q DOE", "REF-1 - PAID BY WIRE", "1,234.50", "-200.00",
                   "Currency: USD", "Journal Total", "1,034.50"});
    // The cursors are built afresh for the second layout, so the edit list does not depend on the
    // state in which the first print left them.
    buildInvoiceJournalCursors(*session_, twoInvoices(), {"MAPLE MOTORS", "12 KING STREET EAST"},
                               start, end);
    expectPhrases(print("ar510", "Journal"),
                  {"INVOICE JOURNAL", "EDIT LIST", "Between 03/01/2024 AND 03/31/2024", "1000002",
                   "ACME LTD", "4010"});
}

TEST_F(JournalPdf, TheReceiptJournalShowsTitleRangeAndRows) {
    ReceiptJournal j;
    // A receipt and a negative one, so the total has to be signed: 100.00 - 25.00 = 75.00.
    j.rows = {{"1FTEX1EP5GKF00001", "S-000010", Date::fromYmd(2024, 3, 12),
               Decimal::parse("100.00"), "CAN", "4567", "JANE Q DOE"},
              {"S-000020", "S-000020", Date::fromYmd(2024, 3, 13), Decimal::parse("-25.00"), "CAN",
               "CR", "ACME LTD"}};
    buildReceiptJournalCursors(*session_, j, "MAPLE MOTORS", "12 KING STREET EAST",
                               Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31));
    expectPhrases(print("ar300", "Receipts"),
                  {"RECEIPT JOURNAL", "MAPLE MOTORS", "Between 03/01/2024 AND 03/31/2024", "4567",
                   "JANE Q DOE", "100.00", "-25.00", "ACME LTD", "Journal Total", "75.00"});
}

TEST_F(JournalPdf, BothUpdateSheetsShowTitlePeriodLineAndLines) {
    const struct {
        const char* title;
        bool ready;
    } cases[] = {{"Invoice Journal {Receivables}", true}, {"Receipt Journal", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ledger::UpdateSheet sheet;
        sheet.title = c.title;
        sheet.companyName = "MAPLE MOTORS";
        sheet.address = "12 KING STREET EAST";
        sheet.period = 3;
        sheet.integrationReady = c.ready;
        sheet.lines = {{"1010", "JANE Q DOE - 4567", Decimal::parse("100.00")},
                       {"1200", "CASH RECEIPTS AND DEPOSITS", Decimal::parse("-100.00")}};
        // The return value is the number of lines built, here the two above, which cancel out to
        // zero.
        ASSERT_EQ(2, ledger::buildUpdateSheet(*session_, sheet));
        const std::string text = print("gl900", "detail1");
        expectPhrases(text, {c.title, "Period:", "MAPLE MOTORS", "1010", "JANE Q DOE - 4567",
                             "CASH RECEIPTS AND DEPOSITS", "100.00"});
        // The marker must appear exactly when integration is not ready: with ready false it has to
        // be found, with ready true it has to be absent.
        EXPECT_EQ(!c.ready, text.find("{INTEGRATION=OFF}") != std::string::npos) << text;
        // Closed at the end of each pass because the next pass builds the sheet again in the same
        // session.
        ledger::closeUpdateSheet(*session_);
    }
}

}  // namespace
}  // namespace torq::receivables
