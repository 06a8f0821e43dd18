// The customer statement and the sales summary written to PDF through their
// layouts and read back: letterhead, name block, the B/F line, "CR" amounts,
// the four ageing totals and the invoice list; the summary's title and rows;
// the transaction print-out's current print and its print by transaction;
// the receivables by invoice number in summary and detail.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "customers/customer_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/testing/test_database.h"
#include "receivables/ar_by_invoice.h"
#include "receivables/ar_printout.h"
#include "receivables/ar_statement.h"
#include "receivables/ar_summary.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "shell/de_tables.h"

namespace torq::receivables {
namespace {

namespace fs = std::filesystem;

using torq::testing::pdfText;

// Gives each test a database of its own in a temporary directory, with one dealer address and one
// customer, S-1 of company ABC. A test adds receivables with item(), builds the report's cursors
// in session_, and has print() run a layout over them and return the PDF's text.
class StatementPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty hook swallows report messages, so a run does not depend on anyone answering
        // them. It outlives the fixture object, which is why TearDown puts it back to null.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        // mkdtemp writes the directory's final name over the X's, so it needs a writable buffer,
        // and root_ is taken from the pattern only afterwards. If it fails, root_ stays empty and
        // the test body is not run.
        std::string pattern = (fs::temp_directory_path() / "torq-ar-stmt-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareSettingsTables(*catalogue);
        customers::declareTables(*catalogue);
        declareTables(*catalogue);
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
        // The dealer's address feeds the letterhead. No telephone is stored, which the test for
        // empty address parts relies on.
        session_->use("de001", "setup")
            .append({{"de102", Value::character("12 KING STREET")},
                     {"de104", Value::character("OTTAWA")},
                     {"de105", Value::character("ON")},
                     {"de107", Value::character("K1A 0B1")}});
        session_->close("setup");
        // The customer has a name, a company and a street but no city. The year, model and price
        // in cu145, cu146 and cu190 are what the sales summary prints as "2022 ROADSTER" and
        // "31,500.00".
        session_->use("cu001", "setup")
            .append({{"cu100", Value::character("ABC")},
                     {"cu1d9", Value::character("S-1")},
                     {"cu102", Value::character("JANE")},
                     {"cu104", Value::character("DOE")},
                     {"cu105", Value::character("DOE HOLDINGS")},
                     {"cu106", Value::character("1 ELM ROAD")},
                     {"cu145", Value::numeric(Decimal::fromInt(2022))},
                     {"cu146", Value::character("ROADSTER")},
                     {"cu190", Value::numeric(Decimal::parse("31500.00"))}});
        session_->close("setup");
    }
    // Takes things down in reverse order of building, because the session was made from the
    // location and the location from the installation. The directory goes last, once the database
    // is closed, and the error code keeps a failed removal from throwing.
    void TearDown() override {
        session_.reset();
        location_.reset();
        installation_.reset();
        report::setMessageHook(nullptr);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void item(const char* document, int line, const char* type, Date date, const char* amount) {
        db::Cursor& c = session_->use("ar001", "setup");
        c.append({{"ar100", Value::character("ABC")},
                  {"ar101", Value::character("S-1")},
                  {"ar102", Value::character(document)},
                  {"ar103", Value::character(lineNumberText(line))},
                  {"ar104", Value::character(type)},
                  {"ar105", Value::date(date)},
                  {"ar106", Value::numeric(Decimal::parse(amount))},
                  {"ar107", Value::character("CAN")}});
        session_->close("setup");
    }

    // Runs a layout over the cursor named by alias, which the caller must have built first. The
    // PDF is named after the layout, so printing the same layout again in one test replaces the
    // file; the text already returned is not affected.
    std::string print(const char* layout, const char* alias) {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / (std::string(layout) + ".pdf")).string();
        session_->select(alias);
        {
            report::SessionData rows(*session_, alias);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layout), rows, request));
        }
        return pdfText(request.fileName);
    }

    fs::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

TEST_F(StatementPdf, TheStatementShowsLetterheadNameBlockBroughtForwardBucketsAndList) {
    const Date today = Date::fromYmd(2024, 6, 30);
    // This credit is dated before the brought-forward date of 1 February, so it shows as the B/F
    // line, 40.00CR, instead of as an item of its own.
    item("0999999", 0, "C/N", Date::fromYmd(2024, 1, 5), "-40.00");
    // The open invoices are 45, 65, 100 and 3 days old, one for each ageing total. Document
    // 1000005 nets to 250.00 - 50.00 = 200.00, and the statement closes at 200.00 + 70.00 + 30.00
    // + 12.00 - 40.00 = 272.00.
    item("1000005", 0, "INV", today.addDays(-45), "250.00");
    item("1000005", 1, "REC", today.addDays(-1), "-50.00");
    item("1000006", 0, "INV", today.addDays(-65), "70.00");
    item("1000007", 0, "INV", today.addDays(-100), "30.00");
    item("1000008", 0, "INV", today.addDays(-3), "12.00");
    StatementRequest r;
    r.company = "ABC";
    r.customer = "S-1";
    r.dealerName = "MAPLE MOTORS";
    r.asOf = today;
    r.today = today;
    r.bfDate = Date::fromYmd(2024, 2, 1);
    buildStatementCursors(*session_, customerStatement(*session_, r));
    const std::string text = print("ar700", "detail_rpt");
    // Each phrase is looked for anywhere in the text, so this checks what is printed and not
    // where. A failure prints the phrase and the whole text.
    for (const char* phrase :
         {"STATEMENT", "MAPLE MOTORS", "12 KING STREET", "OTTAWA, ON", "K1A 0B1",
          "JANE DOE",  "DOE HOLDINGS", "1 ELM ROAD",     "B/F",        "40.00CR",
          "50.00CR",   "Current",      "30 Days",        "60 Days",    "90+ Days",
          "200.00",    "70.00",        "[ ]1000005",     "[ ]1000008", "272.00"})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
}

// A "city, province" line with one part empty prints the other alone, an
// empty telephone prints no "Tel:", and the invoice list says what its boxes
// are for: a new company has no city or telephone yet.
TEST_F(StatementPdf, EmptyPartsOfTheAddressAreLeftOutAndTheInvoiceListSaysWhatItIs) {
    {
        // The dealer keeps a province without a city and the customer gets a city without a
        // province, so both halves of the address rule are tried. Each table holds a single
        // record, and goTop makes it the current one for replace.
        db::Cursor& setup = session_->use("de001", "setup");
        setup.goTop();
        setup.replace({{"de102", Value::character("")}, {"de104", Value::character("")}});
        session_->close("setup");
        db::Cursor& customer = session_->use("cu001", "setup");
        customer.goTop();
        customer.replace({{"cu108", Value::character("TORONTO")}});
        session_->close("setup");
    }
    const Date today = Date::fromYmd(2024, 6, 30);
    item("1000005", 0, "INV", today.addDays(-3), "250.00");
    StatementRequest r;
    r.company = "ABC";
    r.customer = "S-1";
    r.dealerName = "MAPLE MOTORS";
    r.asOf = today;
    r.today = today;
    buildStatementCursors(*session_, customerStatement(*session_, r));
    const std::string text = print("ar700", "detail_rpt");
    for (const char* phrase : {"MAPLE MOTORS", "ON", "K1A 0B1", "TORONTO",
                               "Invoices on this statement: tick each one you pay.", "[ ]1000005"})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    // The absence checks catch a separator or label left behind: ", ON" for the dealer, "TORONTO,"
    // for the customer, "Tel:" for the missing telephone.
    for (const char* phrase : {", ON", "TORONTO,", "Tel:"})
        EXPECT_EQ(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
}

// No receivables are added here; the row comes from the customer record alone. The request carries
// the same company and last name as that record, and the price stored as 31500.00 is expected with
// its thousands comma.
TEST_F(StatementPdf, TheSummaryShowsItsTitleAndRows) {
    SummaryRequest r;
    r.company = "ABC";
    r.xcompany = "DOE HOLDINGS";
    r.xlast = "DOE";
    r.dealerType = "NV";
    r.dealerName = "MAPLE MOTORS";
    buildSummaryCursors(*session_, salesSummary(*session_, r));
    const std::string text = print("AR101", "detail1");
    for (const char* phrase : {"SALES & RECEIVABLE SUMMARY REPORT", "MAPLE MOTORS", "S-1",
                               "JANE DOE [DOE HOLDINGS]", "2022 ROADSTER", "31,500.00"})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
}

TEST_F(StatementPdf, ThePrintOutShowsItsTitlesCustomerRowsAndAgeing) {
    const Date today = Date::fromYmd(2024, 6, 30);
    // At 45 days old the invoice belongs under 30 Days, and the receipt brings what is owed to
    // 200.00. The receipt itself is expected as 50.00CR, not with a minus sign.
    item("1000005", 0, "INV", today.addDays(-45), "250.00");
    item("1000005", 1, "REC", today.addDays(-1), "-50.00");
    PrintoutHeader header;
    header.title = "CUSTOMER RECEIVABLES TRANSACTION PRINT-OUT";
    header.dealerName = "MAPLE MOTORS";
    header.customer = printoutCustomer(*session_, "ABC", "S-1", "");
    const CurrentItems items = currentItems(*session_, "ABC", {"S-1"}, today);
    buildPrintoutCursors(*session_, header, items.ageing, items.rows, "CURRENT_RPT");
    const std::string current = print("ar100", "CURRENT_RPT");
    for (const char* phrase :
         {"CUSTOMER RECEIVABLES TRANSACTION PRINT-OUT", "MAPLE MOTORS", "DOE HOLDINGS",
          "1 ELM ROAD", "1000005", "250.00", "50.00CR", "30 Days", "200.00"})
        EXPECT_NE(std::string::npos, current.find(phrase)) << phrase << "\n" << current;

    header.title = "ACCOUNTS RECEIVABLE BY TRANSACTION";
    // The same header is used again with a new title and a period. The start is an empty date,
    // both here and in the row selection, and the end is 30 June 2024, which is expected in print
    // as 06/30/2024.
    header.period = transactionPeriod(Date(), today, ValueSettings{});
    buildTransactionCursors(*session_, header,
                            transactionRows(*session_, "ABC", "S-1", Date(), today, true));
    const std::string byTransaction = print("ar220", "INVOICE_RPT");
    for (const char* phrase : {"ACCOUNTS RECEIVABLE BY TRANSACTION", "06/30/2024", "S-1",
                               "DOE HOLDINGS", "1000005", "250.00", "50.00CR"})
        EXPECT_NE(std::string::npos, byTransaction.find(phrase)) << phrase << "\n" << byTransaction;
    // The history print has no ageing.
    buildPrintoutCursors(*session_, header, std::nullopt, items.rows, "HISTORY_RPT");
    EXPECT_EQ(std::string::npos, print("ar100", "HISTORY_RPT").find("30 Days"));
}

TEST_F(StatementPdf, TheReportsByInvoiceNumberShowTheirTitleRowsAndTotal) {
    // The ages are counted back from the day of the run, so the invoice is 45 days old whenever
    // the test is run.
    const Date today = Date::today();
    item("1000005", 0, "INV", today.addDays(-45), "250.00");
    item("1000005", 1, "REC", today.addDays(-1), "-50.00");
    // Both passes build the cursor under the same name, INVOICE_RPT, but print through different
    // layouts, ar200 for the summary and ar210 for the detail. The trace tells which pass failed.
    for (bool summary : {true, false}) {
        SCOPED_TRACE(summary);
        buildReceivableReportCursors(*session_, "ACCOUNTS RECEIVABLE BY INVOICE NUMBER",
                                     "MAPLE MOTORS", "", "",
                                     receivablesByInvoice(*session_, {"ABC", "", ""},
                                                          {true, true, true, true}, today, summary),
                                     true);
        const std::string text = print(summary ? "ar200" : "ar210", "INVOICE_RPT");
        std::vector<std::string> phrases = {"ACCOUNTS RECEIVABLE BY INVOICE NUMBER", "MAPLE MOTORS",
                                            "DOE HOLDINGS", "1000005", "200.00"};
        // The total of 200.00 is expected in both forms. Only the detail is checked for the
        // receipt, and there it reads -50.00 where the statement and the print-out write 50.00CR.
        phrases.push_back(summary ? "Total Receivable" : "-50.00");
        for (const std::string& phrase : phrases)
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    }
}

}  // namespace
}  // namespace torq::receivables
