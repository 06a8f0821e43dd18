// Reports over a data session's work cursors: header1 and the selected
// cursor, which the report leaves on the record it was on.
#include <gtest/gtest.h>

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "platform/report/session_data.h"
#include "platform/testing/test_database.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

// One SessionData serves both the printed listing and the CSV file, so the second pass has to
// start again at the first record after the first has read to the end.
TEST(SessionData, RendersTheSelectedCursorAndLeavesItWhereItWas) {
    TempFolder folder;
    db::Installation installation(folder.path(), std::make_shared<db::Catalogue>(),
                                  torq::testing::databaseOptions(folder.path(), true));
    db::Location location(installation, "LOC1", true);
    db::Session session(location);
    db::Cursor& header =
        session.createCursor("header1", db::TableDecl{"header1",
                                                      {db::FieldDecl::character("rpt100", 60),
                                                       db::FieldDecl::character("rpt101", 45)}});
    header.append(
        {{"rpt100", text("G/L ACCOUNT MASTER LISTING")}, {"rpt101", text("MAPLE RIDGE MOTORS")}});
    db::Cursor& detail = session.createCursor(
        "detail1",
        db::TableDecl{
            "detail1",
            {db::FieldDecl::character("gl101", 8), db::FieldDecl::character("gl102", 50),
             db::FieldDecl::character("gl103", 30), db::FieldDecl::numeric("amount", 13, 2)}});
    detail.append({{"gl101", text("1000")},
                   {"gl102", text("CASH")},
                   {"gl103", text("ASSET")},
                   {"amount", number("1234.56")}});
    detail.append({{"gl101", text("2000")},
                   {"gl102", text("PAYABLES")},
                   {"gl103", text("LIABILITY")},
                   {"amount", number("-0.01")}});
    // SessionData is given no cursor name, so this selection is what makes detail1 the source of
    // the rows.
    session.select("detail1");
    // Record 2 is the last one: a report that began at the current record would lose 1000 CASH
    // from the listing and the CSV.
    detail.go(2);

    // Both texts are declared outside the block because they are checked after it. SessionData is
    // destroyed at the closing brace, so the record number is compared once nothing of the report
    // remains.
    std::string listing, csv;
    {
        SessionData data(session);
        listing = documentText(renderDocument(fixtureLayout("chart_listing"), data));
        writeCsv(data, folder.file("accounts.csv"));
        csv = readFile(folder.file("accounts.csv"));
    }
    EXPECT_EQ(2, detail.recno());
    EXPECT_TRUE(hasPhrase(listing, "MAPLE RIDGE MOTORS"));
    EXPECT_TRUE(hasPhrase(listing, "G/L ACCOUNT MASTER LISTING"));
    // The listing groups thousands, while the CSV below writes the same amount as plain 1234.56.
    EXPECT_TRUE(hasPhrase(listing, "1000 CASH ASSET 1,234.56"));
    EXPECT_TRUE(hasPhrase(listing, "2000 PAYABLES LIABILITY -0.01"));
    // The total: 1234.56 + (-0.01) = 1234.55. Neither record holds this amount, so it can't be
    // matched by a detail line.
    EXPECT_TRUE(hasPhrase(listing, "1,234.55"));
    EXPECT_EQ(
        "gl101,gl102,gl103,amount\r\n1000,CASH,ASSET,1234.56\r\n2000,PAYABLES,LIABILITY,-0.01\r\n",
        csv);
}

}  // namespace
}  // namespace torq::report
