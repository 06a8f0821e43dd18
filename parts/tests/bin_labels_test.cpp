// The bin labels: the range of part numbers compared as blank-padded
// texts, the make and items filters, the scan order, and the label sheet
// read back from PDF, thirty labels a page.
#include <gtest/gtest.h>

#include <filesystem>

#include "parts/part63.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/report_parts.h"

namespace torq::parts {
namespace {

using testing::addReportPart;
using testing::kOtherCompany;
using testing::PartsReportTest;
using testing::ReportPart;
using Names = std::vector<std::string>;

TEST(BinLabelRange, BoundsCompareAsBlankPaddedTextsInCharacterOrder) {
    const struct {
        const char *start, *end, *number;
        bool passes;
    } cases[] = {
        {"", "", "ANY", true},
        {"   ", " ", "ANY", true},         // only blanks: no bound
        {"", "ABC", "ABC-1", false},       // a hyphen sorts after a blank
        {"", "ABC", "ABB9", true},
        {"", "ABC", "ABC", true},
        {"ABC", "", "ABC", true},
        {"ABC", "", "ABC-1", true},
        {"ABC", "", "ABB9", false},
        {"ABC", "ABC", "ABC", true},       // start and end equal: that part alone
        {"ABC", "ABC", "ABC-1", false},
        {"ABC   ", "ABC  ", "ABC", true},  // trailing blanks typed
        {"", "ABC", "abc", false},         // small letters sort after capitals
        {"abc", "", "ABC", false},
        {"B", "A", "AZZ", false},          // start above end: nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.passes, labelRangePasses({c.start, c.end}, c.number))
            << "'" << c.start << "' '" << c.end << "' " << c.number;
}

class BinLabelsTest : public PartsReportTest {
  protected:
    BinLabelRequest labels(const char* start, const char* end, ItemsChoice items = {true, true},
                           std::string make = " ") const {
        BinLabelRequest r;
        static_cast<PartsReportRequest&>(r) = request(items, make);
        r.range = {start, end};
        return r;
    }
    Names labelled(const BinLabelRequest& r) {
        const ReportRun run = part63(*session_, r);
        EXPECT_EQ("bin_label", run.detail);
        EXPECT_EQ("PART63", run.layout);
        return column("bin_label", "pt101");
    }
};

TEST_F(BinLabelsTest, TheLabelsTakeTheMakeItemsAndRangeInScanOrder) {
    const Names fords = {"F-050", "F-100", "F-200", "F-300", "F-400"};
    const struct {
        const char *start, *end, *make;
        ItemsChoice items;
        Names parts;
    } cases[] = {
        {"", "", " ", {true, true},
         {"F-050", "F-100", "F-200", "F-300", "F-400", "G-050", "G-100", "G-200", "G-300",
          "G-400"}},
        {"", "", "FORD", {true, true}, fords},
        {"F-100", "G-050", " ", {true, true}, {"F-100", "F-200", "F-300", "F-400", "G-050"}},
        {"F-300", "F-300", " ", {true, true}, {"F-300"}},
        {"F-300", "F-300", " ", {true, false}, {}},  // -3 on hand is not "w/Inventory"
        // "w/No Inventory" in a range: on hand 0 or less, within it.
        {"F-050", "G-100", " ", {false, true}, {"F-050", "F-300", "G-050", "G-100"}},
        {"G-300", "F-100", " ", {true, true}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.parts, labelled(labels(c.start, c.end, c.items, c.make)))
            << c.start << " " << c.end << " " << c.make;
}

TEST_F(BinLabelsTest, ALabelHoldsTheMakeNumberDescriptionAndBinsWithNoHeaderRow) {
    labelled(labels("F-050", "F-100"));
    EXPECT_EQ((std::map<std::string, std::string>{{"pt104", "FORD"},
                                                  {"pt101", "F-050"},
                                                  {"pt102", "PART F-050"},
                                                  {"pt125", ""},
                                                  {"pt126", ""},
                                                  {"pt127", "C3"}}),
              rowOf("bin_label", "pt101", "F-050"));
    EXPECT_FALSE(session_->isOpen("header1"));
    // Another company's parts of the same numbers never appear.
    EXPECT_EQ(Names({"F-100"}), labelled(labels("F-100", "F-100")));
    EXPECT_EQ(Names({}), labelled(labels("X-900", "X-900")));
}

TEST_F(BinLabelsTest, TheLabelSheetPrintsThePartsInOrderThirtyToAPage) {
    // 35 parts of make "ACME" after the fixture's, 10 on the second page.
    Names numbers;
    for (int i = 1; i <= 35; ++i) {
        ReportPart p;
        p.number = "L-" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        p.make = "ACME";
        p.bins = {"R" + std::to_string(i), "", "S" + std::to_string(i)};
        addReportPart(*session_, p);
        numbers.push_back(p.number);
    }
    const ReportRun run = part63(*session_, labels("", "", {true, true}, "ACME"));
    ASSERT_EQ(35, run.rows);
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    report::OutputRequest out;
    out.destination = report::Destination::Pdf;
    out.fileName = (root_ / "PART63.pdf").string();
    {
        report::SessionData rows(*session_, run.detail);
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        EXPECT_EQ(report::OutputResult::Done, report::runReport(store.load("PART63"), rows, out));
        report::setMessageHook({});
    }
    const std::vector<std::string> pages = torq::testing::pdfPages(out.fileName);
    ASSERT_EQ(2u, pages.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        const std::string& page = pages[i < 30 ? 0 : 1];
        EXPECT_NE(std::string::npos, page.find(numbers[i])) << numbers[i];
        EXPECT_EQ(std::string::npos, pages[i < 30 ? 1 : 0].find(numbers[i]))
            << numbers[i];
    }
    EXPECT_TRUE(torq::testing::hasPhrase(pages[0], "Bin: R7 S7")) << pages[0];
    EXPECT_TRUE(torq::testing::hasPhrase(pages[0], "PART L-01")) << pages[0];
    // Across then down: L-01, L-02, L-03 on the first line of labels.
    const std::string first = torq::testing::singleSpaced(pages[0]);
    EXPECT_LT(first.find("L-01"), first.find("L-02"));
    EXPECT_LT(first.find("L-02"), first.find("L-03"));
    EXPECT_LT(first.find("L-03"), first.find("L-04"));
}

}  // namespace
}  // namespace torq::parts
