// The bin label screen driven offscreen: its range boxes and the sheet
// stock it names, the items guard, and the labels OK previews for the
// range typed.
#include <gtest/gtest.h>

#include "framework/ui/ccontrls.h"
#include "parts/ui/bin_label_screen.h"
#include "platform/testing/read_back.h"
#include "support/report_screen_fixture.h"

namespace torq::parts::ui {
namespace {

using testing::PartsReportScreenTest;

TEST_F(PartsReportScreenTest, TheBinLabelScreenPreviewsTheLabelsOfTheRangeTyped) {
    auto& labels = openAs<BinLabelScreen>("misc/part63");
    EXPECT_EQ(QString("Bin Labels"), labels.Label2->text());
    EXPECT_TRUE(labels.txtStart->text().isEmpty());
    EXPECT_TRUE(labels.txtEnd->text().isEmpty());
    EXPECT_TRUE(labels.findChild<QLabel*>("Label5"));
    EXPECT_EQ(QString("Avery #5260/5160"), labels.findChild<QLabel*>("Label5")->text());
    EXPECT_TRUE(labels.chk_Item1->isChecked());
    EXPECT_FALSE(labels.chk_Cost1);

    // Both item boxes off: OK does nothing and the screen stays open.
    labels.chk_Item1->setChecked(false);
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(labels.isReleased());

    labels.chk_Item1->setChecked(true);
    labels.chk_Item2->setChecked(true);
    labels.txtStart->setText("F-100");
    labels.txtEnd->setText("F-300");
    const std::vector<std::string> previews = ok();
    ASSERT_EQ(1u, previews.size());
    const std::string& text = previews[0];
    size_t at = 0;
    for (const char* number : {"F-100", "F-200", "F-300"}) {
        const size_t found = text.find(number, at);
        EXPECT_NE(std::string::npos, found) << number << "\n" << text;
        if (found != std::string::npos) at = found;
    }
    for (const char* number : {"F-050", "F-400", "G-050", "X-900"})
        EXPECT_EQ(std::string::npos, text.find(number)) << number;
    EXPECT_TRUE(torq::testing::hasPhrase(text, "Bin: A1")) << text;
    EXPECT_TRUE(labels.isReleased());
}

TEST_F(PartsReportScreenTest, ABinLabelRangeThatHoldsNoPartShowsNothingAndCloses) {
    auto& labels = openAs<BinLabelScreen>("misc/part63");
    labels.txtStart->setText("G-300");
    labels.txtEnd->setText("F-100");
    EXPECT_TRUE(ok().empty());
    EXPECT_TRUE(labels.isReleased());
    ASSERT_FALSE(status.empty());
    EXPECT_NE(std::string::npos, status.back().find("nothing to list")) << status.back();
}

}  // namespace
}  // namespace torq::parts::ui
