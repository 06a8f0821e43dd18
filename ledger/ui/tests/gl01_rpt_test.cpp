// The chart listing's layout over its cursors, written to a PDF and read
// back: every listed account with its code and type, the title and the
// count, over several pages.
#include <gtest/gtest.h>

#include "ledger/account_rules.h"
#include "ledger/chart_listing.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/read_back.h"
#include "support/chart_form_test.h"

namespace torq::ledger::ui {
namespace {

using namespace chart_testing;

using torq::testing::pdfPages;

// Builds the chart listing for one company, prints it to a PDF and checks the text read back from
// the pages. The listing fills cursors in a session and the report reads them from that same
// session, so building must come before printing. The fixture collects the messages that the
// report raises, and the test expects exactly one.
class ChartListingPdf : public ChartFormTest {
  protected:
    void SetUp() override {
        report::setMessageHook([this](report::MessageIcon, const std::string&,
                                      const std::string& text) { announced.push_back(text); });
    }
    // The hook holds a pointer to this fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { report::setMessageHook(nullptr); }
    std::vector<std::string> announced;
};

TEST_F(ChartListingPdf, APdfListsEveryActiveAccountWithItsCodeAndType) {
    const std::vector<std::string>& types = accountTypes();
    std::vector<std::pair<std::string, std::string>> listed;  // code, type
    // Codes go from 10000 to 11043 in steps of 7. Accounts with i ending in 3 are idle, 15 of the
    // 150, which leaves the 135 that the last page must report.
    for (int i = 0; i < 150; ++i) {
        const std::string code = std::to_string(10000 + i * 7);
        const std::string& type = types[size_t(i) % types.size()];
        const bool idle = i % 10 == 3;
        company.account(kCompany, code.c_str(), ("ACCOUNT " + code).c_str(), type.c_str(),
                        type == "INCOME" ? "SALES OF SERVICES" : "",
                        {{"gl1d8", Value::logical(idle)}});
        if (!idle) listed.emplace_back(code, type);
    }
    // 77777 lies outside the range of codes above, so finding it anywhere in the text can only
    // mean that the other company's account was listed.
    company.account(kOtherCompany, "77777", "NOT OURS", "INCOME");

    auto session = company.newSession();
    ASSERT_EQ(long(listed.size()), buildChartListing(*session, kCompany, ""));
    const report::Layout layout = report::LayoutStore({company.root() / "output"}).load("GL01_rpt");
    const std::string file = (company.root() / "chart.pdf").string();
    report::SessionData rows(*session, "detail1");
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = file;
    EXPECT_EQ(report::OutputResult::Done, report::runReport(layout, rows, request));
    ASSERT_EQ(1u, announced.size());

    const std::vector<std::string> pages = pdfPages(file);
    // More than one page is required, and the check also guards pages.back() below against an
    // empty result.
    ASSERT_LT(1u, pages.size());
    std::string all;
    for (const std::string& page : pages) {
        EXPECT_NE(std::string::npos, page.find("G/L ACCOUNT MASTER LISTING"));
        all += page;
    }
    EXPECT_NE(std::string::npos, pages.back().find("135 Records Selected"));
    EXPECT_EQ(std::string::npos, all.find("77777"));
    std::vector<std::string> lines;
    size_t start = 0;
    // Cuts the text at each line feed; whatever follows the last one is not kept.
    for (size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(all.substr(start, end - start));
    size_t next = 0;  // accounts follow in code order
    for (const std::string& line : lines) {
        // A line counts when its first non-blank text is the next expected code. The second test
        // is needed for blank lines, where both searches give npos and would compare equal.
        if (next < listed.size() && line.find(listed[next].first) == line.find_first_not_of(' ') &&
            line.find(listed[next].first) != std::string::npos) {
            EXPECT_NE(std::string::npos, line.find(listed[next].second)) << line;
            ++next;
        }
    }
    // `next` moves on only when the expected code turns up, so a missing or misplaced account
    // holds it back and the totals differ. After 10014, for example, it waits for 10028, since
    // 10021 is idle.
    EXPECT_EQ(listed.size(), next);
}

}  // namespace
}  // namespace torq::ledger::ui
