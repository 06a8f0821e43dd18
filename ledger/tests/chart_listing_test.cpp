// The chart listing's cursors: which accounts are listed, in what order,
// and the count line of the page header.
#include <gtest/gtest.h>

#include "ledger/chart_listing.h"
#include "support/chart_company.h"

namespace torq::ledger {
namespace {

using chart_testing::ChartCompany;
using chart_testing::kCompany;
using chart_testing::kLaterCompany;
using chart_testing::kOtherCompany;
using chart_testing::text;

// Fills a chart with accounts of three companies, builds the listing for one of them and reads the
// result back from the session's cursors. buildChartListing leaves its rows in detail1 and its
// page header in header1, so tally() speaks of the latest build and has to be called after
// listed(). SetUp runs afresh for each test, and the expected rows follow from its accounts.
class ChartListing : public ::testing::Test {
  protected:
    void SetUp() override {
        // The accounts go in out of code order, 3000 before 1000, so that a listing in entry order
        // would fail the order test.
        company.account(kCompany, "3000", "CAPITAL", "SHAREHOLDER'S EQUITY", "",
                        {{"gl158", text("A")}});
        company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
        company.account(kCompany, "4000", "SALES", "INCOME", "SALES OF GOODS",
                        {{"gl158", text("B")}});
        // This account shares department A with 3000 but has gl1d8 set, which keeps it out of the
        // listing for A as well as out of the full one.
        company.account(kCompany, "1100", "IDLE", "CURRENT ASSETS", "",
                        {{"gl1d8", Value::logical(true)}, {"gl158", text("A")}});
        company.account(kOtherCompany, "1000", "OTHER CASH", "CURRENT ASSETS");
        company.account(kLaterCompany, "1200", "LATER", "CURRENT ASSETS");
        // The deleted account is marked through a session of its own, so the listing session has
        // to pass over a row that another session deleted.
        const long long gone = company.account(kCompany, "1300", "GONE", "CURRENT ASSETS");
        auto writer = company.newSession();
        db::Cursor& c = writer->use("gl001");
        c.go(gone);
        c.markDeleted();
    }

    // The listed rows as "code|name|type|profit & loss".
    std::vector<std::string> listed(const char* department) {
        buildChartListing(*session, kCompany, department);
        std::vector<std::string> rows;
        db::Cursor& detail = session->cursor("detail1");
        for (detail.goTop(); !detail.eof(); detail.skip())
            rows.push_back(detail.text("gl101") + "|" + detail.text("gl102") + "|" +
                           detail.text("gl103") + "|" + detail.text("gl157"));
        return rows;
    }
    std::string tally() { return session->cursor("header1").text("sql_tallytxt"); }

    // The order of these two members matters: session is made from company, so company has to be
    // constructed first and destroyed last.
    ChartCompany company;
    std::unique_ptr<db::Session> session = company.newSession();
};

TEST_F(ChartListing, ABlankDepartmentListsEveryActiveAccountOfTheCompanyInCodeOrder) {
    EXPECT_EQ(
        (std::vector<std::string>{"1000|CASH|CURRENT ASSETS|", "3000|CAPITAL|SHAREHOLDER'S EQUITY|",
                                  "4000|SALES|INCOME|SALES OF GOODS"}),
        listed(""));
    EXPECT_EQ("3 Records Selected", tally());
    db::Cursor& header = session->cursor("header1");
    EXPECT_EQ(1, header.recordCount());
    EXPECT_EQ("G/L ACCOUNT MASTER LISTING", header.text("rpt_description"));
    EXPECT_EQ("", header.text("rpt_header"));
}

TEST_F(ChartListing, ADepartmentListsItsActiveAccountsOnlyAndOneReadsRecordsSelected) {
    EXPECT_EQ((std::vector<std::string>{"3000|CAPITAL|SHAREHOLDER'S EQUITY|"}), listed("A"));
    EXPECT_EQ("1 Records Selected", tally());
    // No account carries department C, so the build succeeds with an empty detail1 and still
    // writes a header with a count of 0.
    EXPECT_TRUE(listed("C ").empty());
    EXPECT_EQ("0 Records Selected", tally());
}

TEST_F(ChartListing, DetailFieldsKeepTheAccountWidths) {
    buildChartListing(*session, kCompany, "");
    const db::TableDecl& detail = session->cursor("detail1").structure();
    std::vector<std::pair<std::string, int>> fields;
    // Names and widths are compared as one ordered list, so a field that is added, moved or
    // resized in detail1 fails here.
    for (const db::FieldDecl& f : detail.fields) fields.emplace_back(f.name, f.width);
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{
                  {"gl101", 8}, {"gl102", 50}, {"gl103", 30}, {"gl157", 30}}),
              fields);
}

}  // namespace
}  // namespace torq::ledger
