// The parts analysis, inventory ranking, purchase analysis, re-order and
// trend analysis screens driven offscreen: their own controls at their
// start values, the ranking's sorting boxes and the re-order lists as one
// choice, the lead time the spinner takes, and what OK previews and says.
#include <gtest/gtest.h>

#include <QValidator>
#include <functional>

#include "framework/ui/ccontrls.h"
#include "parts/stock.h"
#include "parts/ui/history_report_screens.h"
#include "parts/ui/reorder_screen.h"
#include "support/report_screen_fixture.h"

namespace torq::parts::ui {
namespace {

using framework::ui::ccheckbox;
using testing::addHistoryRow;
using testing::PartsReportScreenTest;

class HistoryScreensTest : public PartsReportScreenTest {
  protected:
    void SetUp() override {
        PartsReportScreenTest::SetUp();
        // F-100 sold 4 and received 6.50 in the month before today's; G-300
        // sold 2 in that month a year earlier.
        const HistoryMonth last = twelveMonthWindow(Date::today()).back();
        addHistoryRow(*session_, "pt002", "F-100",
                      {{salesQuantityField(last.month, last.yearOffset), "4"},
                       {salesAmountField(last.month, last.yearOffset), "40"},
                       {salesAmountField(last.month, last.yearOffset + 1), "10"}});
        addHistoryRow(*session_, "pt003", "F-100",
                      {{receiptsValueField(last.month, last.yearOffset), "6.50"}});
        addHistoryRow(*session_, "pt002", "G-300",
                      {{salesQuantityField(last.month, last.yearOffset), "2"}});
        lastLabel = last.label;
    }
    std::string lastLabel;
};

TEST_F(HistoryScreensTest, EachScreenOpensWithItsOwnControlsAtTheirStartValues) {
    auto& analysis = openAs<PartsAnalysisScreen>("misc/part60");
    EXPECT_EQ(QString("Parts Analysis"), analysis.Label2->text());
    EXPECT_EQ(QString("PART NUMBER"), analysis.cmbSort->currentText());
    EXPECT_EQ(3, analysis.cmbSort->count());
    EXPECT_FALSE(analysis.chk_Item1);
    EXPECT_FALSE(analysis.chk_Cost1);
    form.reset();
    auto& ranking = openAs<InventoryRankingScreen>("misc/part66");
    EXPECT_TRUE(ranking.chkPartNumber->isChecked());
    for (ccheckbox* b : {ranking.chkSales, ranking.chkPurchases, ranking.chkSummaryPage,
                         ranking.chkBIN, ranking.chkIncludeInActive, ranking.chkExcludeInActive})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    form.reset();
    auto& purchases = openAs<PurchaseAnalysisScreen>("misc/part61");
    EXPECT_EQ(QString("PART NUMBER"), purchases.cmbSort->currentText());
    EXPECT_EQ(2, purchases.cmbSort->count());
    form.reset();
    auto& reorder = openAs<ReorderScreen>("misc/part54");
    EXPECT_EQ(QString("Re-Order Report"), reorder.Label2->text());
    EXPECT_EQ(30, int(reorder.spnLead->value()));
    EXPECT_TRUE(reorder.chkOption1->isChecked());
    EXPECT_FALSE(reorder.chkOption2->isChecked());
    EXPECT_FALSE(reorder.chkOption3->isChecked());
    for (const char* typed : {"400", "-1", "ab"}) {
        QString text = typed;
        int at = 0;
        EXPECT_NE(QValidator::Acceptable, reorder.spnLead->validate(text, at)) << typed;
    }
    QString ok = "365";
    int at = 0;
    EXPECT_EQ(QValidator::Acceptable, reorder.spnLead->validate(ok, at));
    form.reset();
    auto& trend = openAs<TrendAnalysisScreen>("misc/part62");
    EXPECT_EQ(QString("STANDARD"), trend.cmbStatus->currentText());
    EXPECT_EQ(4, trend.cmbStatus->count());
}

TEST_F(HistoryScreensTest, TheRankingsSortingBoxesAndTheReorderListsChooseAsTheySay) {
    auto& ranking = openAs<InventoryRankingScreen>("misc/part66");
    const auto states = [&] {
        return std::vector<bool>{ranking.chkPartNumber->isChecked(), ranking.chkSales->isChecked(),
                                 ranking.chkPurchases->isChecked(),
                                 ranking.chkSummaryPage->isChecked()};
    };
    ranking.chkSales->click();
    EXPECT_EQ((std::vector<bool>{false, true, false, false}), states());
    ranking.chkSummaryPage->click();  // $ Sales keeps its state
    EXPECT_EQ((std::vector<bool>{false, true, false, true}), states());
    ranking.chkPurchases->click();
    EXPECT_EQ((std::vector<bool>{false, false, true, true}), states());
    ranking.chkPurchases->click();  // off again: nothing else changes
    EXPECT_EQ((std::vector<bool>{false, false, false, true}), states());
    ranking.chkPartNumber->click();
    ranking.chkSummaryPage->click();  // off: Part Number stays
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), states());
    ranking.chkSummaryPage->click();
    EXPECT_EQ((std::vector<bool>{false, false, false, true}), states());
    form.reset();

    auto& reorder = openAs<ReorderScreen>("misc/part54");
    reorder.chkOption1->click();
    EXPECT_TRUE(reorder.chkOption1->isChecked());
    reorder.chkOption3->click();
    EXPECT_FALSE(reorder.chkOption1->isChecked());
    EXPECT_EQ(ReorderList::BackOrder, reorder.list());
    reorder.chkOption2->click();
    EXPECT_EQ(ReorderList::AvailableToSell, reorder.list());
    EXPECT_FALSE(reorder.chkOption3->isChecked());
}

TEST_F(HistoryScreensTest, OkPreviewsEachReportAndTheRecountSaysWhatItDid) {
    const struct {
        const char* formClass;
        std::vector<std::string> phrases;
    } cases[] = {
        {"misc/part60", {"PARTS ANALYSIS", "Make: FORD, Sort By: PART NUMBER", "F-100"}},
        {"misc/part66", {"INVENTORY RANKING", "Make: FORD", "4.000"}},
        {"misc/part61", {"PURCHASE ANALYSIS", "Make: FORD, Sort By: PART NUMBER", "6.50"}},
        {"misc/part54", {"RE-ORDER REPORT", "Make: FORD, Lead Time: 30 Days", "F-300"}},
        {"misc/part62", {"TREND ANALYSIS", "Make: FORD, Items: STANDARD", "40.00", "300.0"}},
    };
    for (const auto& c : cases) {
        PartsReportScreen& f = open(c.formClass);
        f.chkAll_Make->click();
        f.cmbMake->setValue("FORD");
        const std::vector<std::string> previews = ok();
        ASSERT_EQ(1u, previews.size()) << c.formClass;
        for (const std::string& phrase : c.phrases)
            EXPECT_TRUE(torq::testing::hasPhrase(previews[0], phrase))
                << c.formClass << ": " << phrase << "\n"
                << previews[0];
        EXPECT_EQ(std::string::npos, previews[0].find("G-300")) << c.formClass;
        EXPECT_TRUE(f.isReleased());
        // The recount of FORD's four active parts (F-400 is in-active).
        if (std::string(c.formClass) == "misc/part54") {
            EXPECT_EQ(QString("Parts recounted: 4."), host.status);
        }
        form.reset();
    }
    // The ranking's month columns carry the window's labels.
    open("misc/part66");
    const std::vector<std::string> previews = ok();
    ASSERT_EQ(1u, previews.size());
    EXPECT_TRUE(torq::testing::hasPhrase(previews[0], lastLabel)) << previews[0];
    EXPECT_TRUE(torq::testing::hasPhrase(previews[0], "Make: GM")) << previews[0];
    EXPECT_TRUE(torq::testing::hasPhrase(previews[0], "Make: FORD")) << previews[0];
}

// The ranking and the purchase analysis share their layouts, as do the
// available-to-sell and back-order lists: each names itself in its
// preview's title and in the status of a run with nothing to list.
TEST_F(HistoryScreensTest, EachReportNamesItselfInItsPreviewAndWhenNothingIsListed) {
    const struct {
        const char* formClass;
        const char* make;  // chosen in the list; null: all makes
        std::function<void(PartsReportScreen&)> choose;
        const char* title;   // of the preview; null: nothing listed
        const char* status;  // the last status, when nothing is listed
    } cases[] = {
        {"misc/part66", "FORD",
         [](PartsReportScreen& f) {
             static_cast<InventoryRankingScreen&>(f).chkIncludeInActive->click();
         },
         nullptr, "Inventory Ranking: nothing to list."},
        {"misc/part66", "FORD", {}, "Inventory Ranking", nullptr},
        {"misc/part61", "GM", {}, nullptr, "Purchase Analysis: nothing to list."},
        {"misc/part61", "FORD", {}, "Purchase Analysis", nullptr},
        {"misc/part54", "FORD",
         [](PartsReportScreen& f) { static_cast<ReorderScreen&>(f).chkOption2->click(); },
         "Available to Sell Report", nullptr},
        {"misc/part54", "FORD",
         [](PartsReportScreen& f) { static_cast<ReorderScreen&>(f).chkOption3->click(); },
         "BackOrder Report", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.formClass) + " " + (c.title ? c.title : c.status));
        PartsReportScreen& f = open(c.formClass);
        f.chkAll_Make->click();
        ASSERT_TRUE(f.cmbMake->setValue(c.make));
        if (c.choose) c.choose(f);
        status.clear();
        std::vector<std::string> titles;
        ok(&titles);
        if (c.title) {
            EXPECT_EQ(std::vector<std::string>{c.title}, titles);
        } else {
            EXPECT_TRUE(titles.empty());
            ASSERT_FALSE(status.empty());
            EXPECT_EQ(c.status, status.back());
        }
        form.reset();
    }
}

// A key the lead time cannot take is refused with a word, not dropped
// silently: the number stays as it was and the reason is shown.
TEST_F(HistoryScreensTest, TheLeadTimeSaysWhyItRefusesAKey) {
    const struct {
        const char* typed;
        int value;
        bool refused;
    } cases[] = {{"400", 40, true}, {"4a", 4, true}, {"365", 365, false}, {"0", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& reorder = openAs<ReorderScreen>("misc/part54");
        reorder.spnLead->setFocus();
        reorder.spnLead->selectAll();
        messages.notices.clear();
        host.status.clear();
        QTest::keyClicks(reorder.spnLead, c.typed);
        EXPECT_EQ(c.value, int(reorder.spnLead->value()));
        const QString reason = "The lead time is a whole number of days from 0 to 365.";
        EXPECT_EQ(c.refused ? QStringList{reason} : QStringList{}, messages.notices);
        EXPECT_EQ(c.refused ? reason : QString(), host.status);
        form.reset();
    }
}

}  // namespace
}  // namespace torq::parts::ui
