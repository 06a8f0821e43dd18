// The customer copy written to a PDF through its layout and read back: the
// caption, the number, the bill-to block, the totals and the tax captions,
// "HST" and "QST" for a customer in Quebec.
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "receivables/invoice_copy.h"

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
#include "platform/testing/test_database.h"
#include "receivables/receivable_tables.h"
#include "receivables/vehicle_log.h"
#include "shell/de_tables.h"

namespace torq::receivables {
namespace {

namespace fs = std::filesystem;

using torq::testing::pdfText;

// One invoice is printed for an Ontario and a Quebec customer, and the two PDFs must differ in
// their tax captions. The invoice lives in memory in an InvoiceCopy; the tables supply the
// company's settings and the customer's name, address and province.
TEST(InvoiceCopyPdf, TheCopyShowsItsCaptionNumberBillToTotalsAndTaxCaptions) {
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    std::string pattern = (fs::temp_directory_path() / "torq-ar-copy-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    const fs::path root = pattern;
    {
        // The objects below live in their own block so that the session, location and installation
        // are gone, in that order, before the directory is removed at the end.
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareSettingsTables(*catalogue);
        customers::declareTables(*catalogue);
        // The unqualified call is this namespace's own, declaring the receivable tables beside the
        // settings and customer tables.
        declareTables(*catalogue);
        db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        // The company name on the copy comes from this row, since the InvoiceCopy filled in below
        // carries only the code ABC.
        session.use("de001", "setup")
            .append({{"de101", Value::character("MAPLE MOTORS")},
                     {"de102", Value::character("12 KING STREET")},
                     {"de1e6", Value::character("R123456789")}});
        session.close("setup");
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        const struct {
            const char* province;
            std::vector<std::string> shown;
        } cases[] = {{"ON", {"GST/HST", "PST"}}, {"QC", {"HST", "QST"}}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.province);
            // The province makes the customer number distinct, S-ON and S-QC, so each pass finds
            // its own customer row although both rows stay in the table.
            const std::string customer = std::string("S-") + c.province;
            db::Cursor& cu = session.use("cu001", "setup");
            cu.append({{"cu100", Value::character("ABC")},
                       {"cu1d9", Value::character(customer)},
                       {"cu102", Value::character("JANE")},
                       {"cu104", Value::character("DOE")},
                       {"cu106", Value::character("1 ELM ROAD")},
                       {"cu108", Value::character("OTTAWA")},
                       {"cu109", Value::character(c.province)}});
            session.close("setup");
            InvoiceCopy copy;
            RegisterRow& r = copy.document.row;
            r.company = "ABC";
            r.customer = customer;
            r.document = "1000000";
            r.date = Date::fromYmd(2024, 3, 12);
            // The figures agree with each other: 1000.00 - 100.00 + 50.00 = 950.00, and 950.00 +
            // 47.50 + 76.00 = 1073.50. They are the same in both passes, so the captions are what
            // varies.
            r.amount = Decimal::parse("1000.00");
            r.discount = Decimal::parse("100.00");
            r.freight = Decimal::parse("50.00");
            r.gst = Decimal::parse("47.50");
            r.pst = Decimal::parse("76.00");
            r.total = Decimal::parse("1073.50");
            // The text has blanks at both ends but is looked for without them, so the check holds
            // whether or not they are printed.
            r.billing = "  FOUR WINTER TIRES  ";
            copy.country = "CAN";
            buildInvoiceCopy(session, copy);
            // buildInvoiceCopy leaves its result open under the alias header1. It is selected
            // before the report reads it and closed at the end of the pass, so that the next
            // customer's copy can be built.
            session.select("header1");
            report::OutputRequest request;
            request.destination = report::Destination::Pdf;
            request.fileName = (root / (std::string(c.province) + ".pdf")).string();
            {
                // The row source is destroyed at the end of this block, before the PDF is read and
                // header1 is closed.
                report::SessionData rows(session, "header1");
                ASSERT_EQ(report::OutputResult::Done,
                          report::runReport(store.load("oe600"), rows, request));
            }
            const std::string text = pdfText(request.fileName);
            std::vector<std::string> shown = {
                "CUSTOMER COPY", "1000000", "MAPLE MOTORS", "JANE DOE",          "1 ELM ROAD",
                "1,073.50",      "47.50",   "76.00",        "FOUR WINTER TIRES", "INVOICE"};
            // The phrases common to both passes are joined with the captions of this province.
            shown.insert(shown.end(), c.shown.begin(), c.shown.end());
            for (const std::string& phrase : shown)
                EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
            // "GST/HST" contains "HST", so finding "HST" alone would not show that the Quebec
            // caption was used. The longer caption must also be absent.
            if (std::string(c.province) == "QC") {
                EXPECT_EQ(std::string::npos, text.find("GST/HST")) << text;
            }
            session.close("header1");
        }
    }
    // Both the hook and the directory are put back outside the block, when nothing holds the
    // tables open.
    report::setMessageHook(nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
}

// The log is built from a stored register row rather than from an object in memory. The company's
// name and address are passed as arguments, so the settings tables are not declared here.
TEST(VehicleLogPdf, TheLogShowsItsTitleAndTheLoggedInvoices) {
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    std::string pattern = (fs::temp_directory_path() / "torq-ar-log-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    const fs::path root = pattern;
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        customers::declareTables(*catalogue);
        declareTables(*catalogue);
        db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        // Customer S-1 has no row in the customer table, and the invoice must still be logged.
        session.use("ar003", "setup")
            .append({{"ar300", Value::character("ABC")},
                     {"ar301", Value::character("S-1")},
                     {"ar302", Value::character("1000042")},
                     {"ar309", Value::numeric(Decimal::parse("115.00"))},
                     {"ar331", Value::character("1FTVIN0000000001")},
                     {"ar334", Value::logical(true)}});
        session.close("setup");
        // The result is the number of invoices logged. With none there would be nothing to print,
        // so the test stops here on any other count.
        ASSERT_EQ(1, buildVehicleLog(session, "ABC", "MAPLE MOTORS", "12 KING STREET"));
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root / "ar800.pdf").string();
        // The builder's rows are under detail1, which must be the selected alias when the report
        // starts.
        session.select("detail1");
        {
            report::SessionData rows(session, "detail1");
            ASSERT_EQ(report::OutputResult::Done,
                      report::runReport(store.load("ar800"), rows, request));
        }
        const std::string text = pdfText(request.fileName);
        for (const char* phrase : {"VEHICLE IDENTIFICATION LOG", "MAPLE MOTORS", "1000042",
                                   "1FTVIN0000000001", "115.00"})
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    }
    report::setMessageHook(nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
}

// copyTaxCaptions is called directly with both tax numbers, R1 and Q2, so the table shows which of
// them each place lets through. Country is decided first: for USA, even with province QC, there is
// one plain caption and no numbers. Within CAN, Ontario drops Q2 and Quebec keeps it.
TEST(InvoiceCopyText, TaxCaptionsFollowTheCountryAndTheCustomersProvince) {
    const struct {
        const char* country;
        const char* province;
        // The "QCx" case below requires Quebec to be recognised by how the province begins, not by
        // equality with the whole text.
        CopyTaxCaptions expected;
    } cases[] = {
        {"CAN", "ON", {"GST/HST", "PST", "R1", ""}},
        {"CAN", "QC", {"HST", "QST", "R1", "Q2"}},
        {"CAN", "QCx", {"HST", "QST", "R1", "Q2"}},
        {"USA", "QC", {"TAX", "", "", ""}},
    };
    for (const auto& c : cases) {
        const CopyTaxCaptions got = copyTaxCaptions(c.country, c.province, "R1", "Q2");
        // Country and province are added to the message because there is no trace scope to tell
        // the cases apart.
        EXPECT_EQ(c.expected.gst, got.gst) << c.country << c.province;
        EXPECT_EQ(c.expected.pst, got.pst) << c.country << c.province;
        EXPECT_EQ(c.expected.gstNumber, got.gstNumber) << c.country << c.province;
        EXPECT_EQ(c.expected.pstNumber, got.pstNumber) << c.country << c.province;
    }
}

}  // namespace
}  // namespace torq::receivables
