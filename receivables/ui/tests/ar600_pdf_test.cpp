// The adjustments journal written to PDF through its layout and read back:
// the title, the company, the range and the rows with their names.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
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
#include "receivables/adjustments_journal.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::receivables {
namespace {

namespace fs = std::filesystem;

// Runs the journal end to end in a throwaway installation built under its own temporary directory.
// The rows are appended through one session, print_adjustments_journal picks those in the date
// range, and it passes the session, a layout name and a cursor alias to a callback that writes the
// PDF. The checks then search the text extracted from that file. The inner block ends the life of
// the session, location and installation before their directory is deleted.
TEST(AdjustmentsJournalPdf, ShowsTheTitleTheRangeAndTheRows) {
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    std::string pattern = (fs::temp_directory_path() / "torq-ar600-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so the buffer must be writable and root
    // can be taken from it only after this call.
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    const fs::path root = pattern;
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareCounterTables(*catalogue);
        shell::declareSettingsTables(*catalogue);
        customers::declareTables(*catalogue);
        ledger::declareTables(*catalogue);
        declareTables(*catalogue);
        db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        // The adjustments carry just the customer number S-000010, so the name JANE DOE and the
        // cu101 text expected in the PDF have to come from this row.
        session.use("cu001", "setup")
            .append({{"cu100", Value::character("ABC")},
                     {"cu1d9", Value::character("S-000010")},
                     {"cu101", Value::character("2HGFA16598H123456")},
                     {"cu102", Value::character("JANE")},
                     {"cu104", Value::character("DOE")}});
        session.close("setup");
        db::Cursor& ar006 = session.use("ar006", "setup");
        // Days 5 and 20 fall in March; day 2 is turned into 2 April, one row outside the range
        // asked for. The two rows inside add up to -12.50 + 40.00 = 27.50, and letting the third
        // in would make it 26.50.
        for (const auto& [invoice, amount, day] : {std::tuple{"0000101", "-12.50", 5},
                                                   {"0000102", "40.00", 20},
                                                   {"0000103", "-1.00", 2}})
            ar006.append({{"ar600", Value::character("ABC")},
                          {"ar601", Value::character("S-000010")},
                          {"ar602", Value::character(invoice)},
                          {"ar603", Value::date(Date::fromYmd(2024, day == 2 ? 4 : 3, day))},
                          {"ar604", Value::numeric(Decimal::parse(amount))},
                          {"ar605", Value::character("CAN")},
                          {"ar606", Value::character("4567 DISCOUNT")}});
        session.close("setup");
        // The accounts an unposted row is posted to, printed in its blank ones.
        session.use("gl005", "setup")
            .append({{"gl500", Value::character("ABC")},
                     {"gl505", Value::character("1100")},
                     {"gl518", Value::character("4950")}});
        session.close("setup");
        ArJournalCompany company;
        company.code = "ABC";
        company.name = "MAPLE MOTORS";
        company.address = "12 KING STREET EAST";
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        const std::string pdf = (root / "ar600.pdf").string();
        // The callback runs inside this call and reads the rows through the alias it is given,
        // using the same session that selected them.
        const auto bound = print_adjustments_journal(
            session, company, Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31),
            [&](db::Session& s, const std::string& layout, const std::string& alias) {
                report::OutputRequest request;
                request.destination = report::Destination::Pdf;
                request.fileName = pdf;
                report::SessionData rows(s, alias);
                EXPECT_EQ(report::OutputResult::Done,
                          report::runReport(store.load(layout), rows, request));
            });
        // The PDF is written nowhere but in the callback, so there is no point in reading it back
        // when nothing was bound.
        ASSERT_TRUE(bound);
        const std::string text = torq::testing::pdfText(pdf);
        // 27.50 is on no single row: finding it shows that the amounts were totalled. On a failure
        // the whole extracted text is printed beside the missing phrase.
        for (const char* phrase :
             {"RECEIPT ADJUSTMENTS AND DISCOUNTS", "MAPLE MOTORS", "12 KING STREET EAST",
              "Between 03/01/2024 AND 03/31/2024", "0000101", "0000102", "JANE DOE",
              "2HGFA16598H123456", "4567 DISCOUNT", "-12.50", "40.00", "27.50", "1100", "4950"})
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
        // The April adjustment must stay out of a journal that ends on 31 March.
        EXPECT_EQ(std::string::npos, text.find("0000103")) << text;
    }
    // The hook set at the start outlives the test body unless it is taken off here.
    report::setMessageHook(nullptr);
    std::error_code ec;
    // With the error code passed in, a directory that can't be removed does not throw and does not
    // fail the test.
    fs::remove_all(root, ec);
}

}  // namespace
}  // namespace torq::receivables
