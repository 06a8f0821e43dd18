// The parts report screens driven offscreen: the frame's shared controls
// and their start values on each screen, the make list by dealer type and
// the make box, the cost basis as one choice, OK's guards, and what OK
// previews (read back from the previewed pages printed to PDF), says and
// leaves open.
#include "parts/ui/parts_report_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "parts/ui/inventory_value_screens.h"
#include "parts/ui/on_hand_exception_screens.h"
#include "platform/db/cursor.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "support/report_screen_fixture.h"

namespace torq::parts::ui {
namespace {

using framework::ui::ccheckbox;
using testing::kCompany;
using testing::kOtherCompany;
using testing::PartsReportScreenTest;

// Runs one set of checks over a table of screens. A control that a screen does not have is a null
// pointer, so presence is compared with the row's flag first and the control is read only inside
// the if that follows.
TEST_F(PartsReportScreenTest, EachScreenShowsItsSharedControlsAtTheirStartValues) {
    const struct {
        const char* formClass;
        const char* heading;
        // Which optional controls the screen has: the stock boxes, the cost boxes, the inactive
        // boxes and the bin sort. For example misc/part21 has the last two but neither of the
        // first two.
        bool items, cost, inactive, bin;
    } screens[] = {{"misc/part65", "Extended Inventory Value", true, true, true, true},
                   {"misc/part64", "Aged Inventory Value", true, true, false, false},
                   {"misc/part21", "Negative Inventory on Hand", false, false, true, true},
                   {"misc/part68", "Unpriced Inventory on Hand", true, false, false, false},
                   {"misc/part69", "No Bin Inventory on Hand", true, true, false, false}};
    for (const auto& s : screens) {
        PartsReportScreen& f = open(s.formClass);
        EXPECT_EQ(QString("TEST DEALER"), f.windowTitle()) << s.formClass;
        EXPECT_EQ(QString(s.heading), f.Label2->text());
        EXPECT_FALSE(f.Text1->isEnabled());
        EXPECT_EQ(QString("Check off the appropriate boxes for the items you wish to clear and/or "
                          "update"),
                  f.Text1->text());
        EXPECT_EQ(QString("OK"), f.Command1->text());
        EXPECT_EQ(QString("Cancel"), f.cmdExit->text());
        // Stops the test here if there is no make list, because the next lines go through the
        // pointer on each screen.
        ASSERT_TRUE(f.cmbMake) << s.formClass;
        EXPECT_FALSE(f.cmbMake->isEnabled());
        EXPECT_FALSE(f.chkAll_Make->isChecked());
        // The start value is one blank, not an empty text. It is also what the request carries as
        // its make while no make is chosen.
        EXPECT_EQ(QString(" "), f.cmbMake->currentText());
        EXPECT_EQ(s.items, f.chk_Item1 != nullptr) << s.formClass;
        if (f.chk_Item1) {
            EXPECT_EQ(QString("Items with Inventory"), f.chk_Item1->text());
            EXPECT_TRUE(f.chk_Item1->isChecked());
            EXPECT_EQ(QString("Items with NO Inventory"), f.chk_Item2->text());
            EXPECT_FALSE(f.chk_Item2->isChecked());
        }
        EXPECT_EQ(s.cost, f.chk_Cost1 != nullptr) << s.formClass;
        if (f.chk_Cost1) {
            EXPECT_TRUE(f.chk_Cost1->isChecked());
            EXPECT_FALSE(f.chk_Cost2->isChecked());
            EXPECT_FALSE(f.chk_Cost3->isChecked());
            EXPECT_EQ(QString("Last Received Cost"), f.chk_Cost2->text());
        }
        EXPECT_EQ(s.inactive, f.chkIncludeInActive != nullptr) << s.formClass;
        if (f.chkIncludeInActive) {
            EXPECT_FALSE(f.chkIncludeInActive->isChecked());
            EXPECT_FALSE(f.chkExcludeInActive->isChecked());
        }
        EXPECT_EQ(s.bin, f.chkBIN != nullptr) << s.formClass;
        if (f.chkBIN) {
            EXPECT_EQ(QString("Primary Sort by BIN Location"), f.chkBIN->text());
        }
        // Destroys the screen before the next row opens its own, so f must not be used past this
        // point.
        form.reset();
    }
    // From here the screens are opened as their own types, to reach the controls that the shared
    // base class does not have.
    auto& extended = openAs<ExtendedValueScreen>("misc/part65");
    EXPECT_EQ(QString("{DEFAULT}"), extended.cmbFormat->currentText());
    EXPECT_EQ(6, extended.cmbFormat->count());
    EXPECT_EQ(QString("Main"), extended.cmbWH->currentText());
    form.reset();
    auto& negative = openAs<NegativeOnHandScreen>("misc/part21");
    EXPECT_EQ(QString("STANDARD"), negative.cmbStatus->currentText());
    EXPECT_EQ(4, negative.cmbStatus->count());
    EXPECT_FALSE(negative.chkDisplay->isChecked());
    form.reset();
    auto& unpriced = openAs<UnpricedScreen>("misc/part68");
    // Of the five column boxes the first and the last start ticked. The guard test and the empty
    // report test below start from this state.
    const bool on[] = {true, false, false, false, true};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(on[i], unpriced.chk_col[i]->isChecked()) << i;
}

// First the list for each dealer type, then how the tick box enables the list, resets it and shows
// in the request.
TEST_F(PartsReportScreenTest, TheMakeListFollowsTheDealerTypeAndTheMakeBoxOpensIt) {
    const struct {
        const char* type;
        // The blank entry comes first in each list, so a list with one make has two entries.
        QStringList makes;
    } cases[] = {{"NV", {" ", "FORD", "GM"}},
                 {"UV", {" ", "FORD", "GM"}},
                 {"CY", {" ", "FORD", "GM"}},
                 // No make table for the type: the makes the company's parts carry.
                 {"RV", {" ", "FORD", "GM"}},
                 {"MA", {" ", "BAYLINER"}}};
    for (const auto& c : cases) {
        // The type is set before the screen opens, and a new screen is opened for each type, so
        // that no list is carried over from the case before.
        app.appGlobals.gcdealertype = c.type;
        open("misc/part64");
        EXPECT_EQ(c.makes, makes()) << c.type;
        form.reset();
    }
    // The loop ends on "MA", whose list has no FORD, so the type goes back to one that offers it.
    app.appGlobals.gcdealertype = "NV";
    PartsReportScreen& f = open("misc/part64");
    f.chkAll_Make->click();
    EXPECT_TRUE(f.cmbMake->isEnabled());
    f.cmbMake->setValue("FORD");
    EXPECT_EQ(std::string("FORD"), f.request().make);
    // Unticking does two things: it disables the list and puts the blank back. Without the second,
    // the request would go on asking for FORD behind a disabled list.
    f.chkAll_Make->click();
    EXPECT_FALSE(f.cmbMake->isEnabled());
    EXPECT_EQ(QString(" "), f.cmbMake->currentText());
    EXPECT_EQ(std::string(" "), f.request().make);
    // On again, the list keeps its value.
    f.chkAll_Make->click();
    f.cmbMake->setValue("FORD");
    f.chkAll_Make->click();
    f.chkAll_Make->click();
    // The box was ticked, FORD chosen, then unticked and ticked once more. The untick replaced
    // FORD with the blank, and ticking again leaves the blank as it is and does not bring FORD
    // back.
    EXPECT_EQ(QString(" "), f.cmbMake->currentText());
}

// The three cost boxes are tick boxes that behave like radio buttons, while the two inactive boxes
// are left independent. Both rules are checked on the boxes and on the request built from them.
TEST_F(PartsReportScreenTest, TheCostBasisIsOneChoiceAndTheInActiveBoxesAreEachTheirOwn) {
    PartsReportScreen& f = open("misc/part65");
    // A plain tick box would go off when clicked. This one stays on, so there is still a cost
    // basis to hand to the report.
    f.chk_Cost1->click();  // on already: stays on
    EXPECT_TRUE(f.chk_Cost1->isChecked());
    EXPECT_FALSE(f.chk_Cost2->isChecked());
    EXPECT_EQ(CostBasis::Average, f.request().costBasis);
    f.chk_Cost3->click();
    EXPECT_FALSE(f.chk_Cost1->isChecked());
    EXPECT_TRUE(f.chk_Cost3->isChecked());
    EXPECT_EQ(CostBasis::Fifo, f.request().costBasis);
    f.chk_Cost2->click();
    EXPECT_EQ(CostBasis::LastReceived, f.request().costBasis);
    EXPECT_FALSE(f.chk_Cost3->isChecked());
    // Ticking the second box does not clear the first, so the request can carry both flags at
    // once.
    f.chkIncludeInActive->click();
    f.chkExcludeInActive->click();
    EXPECT_TRUE(f.request().inactive.onlyInactive);
    EXPECT_TRUE(f.request().inactive.excludeInactive);
}

// Two guards are tried: no stock box ticked, and no cost column ticked. In both cases OK gives no
// preview, writes nothing to the status bar and leaves the screen open for the user to correct the
// choice. That differs from an empty report, which closes the screen.
TEST_F(PartsReportScreenTest, OkDoesNothingWhileAGuardHoldsAndTheScreenStaysOpen) {
    PartsReportScreen& f = open("misc/part69");
    // "Items with Inventory" starts ticked and its partner does not, so this one click leaves
    // neither ticked.
    f.chk_Item1->click();
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(f.isReleased());
    // No cursor of this name is open in the session after the refused OK.
    EXPECT_FALSE(session_->isOpen("header1"));
    EXPECT_TRUE(status.empty());
    form.reset();
    auto& unpriced = openAs<UnpricedScreen>("misc/part68");
    // Only the ticked boxes are clicked, since a click on the others would tick them. With the
    // start values that means the first and the fifth.
    for (ccheckbox* b : unpriced.chk_col)
        if (b->isChecked()) b->click();
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(unpriced.isReleased());
    EXPECT_TRUE(status.empty());
}

// Three screens in turn: a detail listing narrowed by make, warehouse and cost basis, then the
// summary format, then a listing sorted by bin.
TEST_F(PartsReportScreenTest, OkPreviewsTheChosenReportAndCloses) {
    auto& extended = openAs<ExtendedValueScreen>("misc/part65");
    extended.chkAll_Make->click();
    extended.cmbMake->setValue("FORD");
    extended.cmbWH->setCurrentIndex(2);  // ALT-2
    // Picks the FIFO basis, which the price in the expected row depends on: 3 EA at $4.000 gives
    // $12.000.
    extended.chk_Cost3->click();
    std::vector<std::string> previews = ok();
    ASSERT_EQ(1u, previews.size());
    for (const char* phrase :
         {"TEST DEALER", "1 MAIN ST", "EXTENDED INVENTORY VALUE", "Make: FORD, Items: w/Inventory",
          "Warehouse: ALT-2", "F-200 PART F-200 3 EA", "$4.000 $12.000"})
        EXPECT_TRUE(torq::testing::hasPhrase(previews[0], phrase)) << phrase << previews[0];
    // Finding F-200 does not show that the choices narrowed the listing, so a part that must be
    // left out is looked for as well.
    EXPECT_FALSE(torq::testing::hasPhrase(previews[0], "F-100")) << previews[0];
    EXPECT_TRUE(extended.isReleased());
    // Checked with ASSERT because back() on an empty list is undefined.
    ASSERT_FALSE(status.empty());
    EXPECT_EQ("Extended Inventory Value: 1 page shown.", status.back());
    form.reset();

    auto& summary = openAs<ExtendedValueScreen>("misc/part65");
    summary.cmbFormat->setCurrentIndex(5);  // the summary, items with inventory
    previews = ok();
    ASSERT_EQ(1u, previews.size());
    // The last figure is the sum of the four before it: 66.00 + 0.00 + 12.00 + 0.00 = 78.00. The
    // make and warehouse chosen above went with the earlier screen, so this one runs on its start
    // values.
    EXPECT_TRUE(torq::testing::hasPhrase(previews[0], "FORD 66.00 0.00 12.00 0.00 78.00"))
        << previews[0];
    form.reset();

    auto& negative = openAs<NegativeOnHandScreen>("misc/part21");
    negative.cmbStatus->setCurrentIndex(3);  // every status
    negative.chkBIN->click();
    previews = ok();
    ASSERT_EQ(1u, previews.size());
    EXPECT_TRUE(torq::testing::hasPhrase(previews[0], "NEGATIVE INVENTORY ON HAND"));
    // Compares positions in the page text, so this checks the order of the two parts with the bin
    // sort ticked.
    EXPECT_LT(previews[0].find("F-300"), previews[0].find("G-200")) << previews[0];
    EXPECT_EQ(std::string::npos, previews[0].find("X-900")) << previews[0];
}

// OK is the screens' default button: Enter in a box runs the report, and
// on Cancel it cancels.
TEST_F(PartsReportScreenTest, EnterInABoxRunsTheReportAndOnCancelCancels) {
    struct Case {
        const char* what;
        // A function and not a pointer, because the widget does not exist until the loop has
        // opened a screen for the case.
        std::function<QWidget*(ExtendedValueScreen&)> box;
    } cases[] = {{"a tick box", [](ExtendedValueScreen& f) { return f.chk_Cost1; }},
                 {"the format list", [](ExtendedValueScreen& f) { return f.cmbFormat; }},
                 {"the OK button", [](ExtendedValueScreen& f) { return f.Command1; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& screen = openAs<ExtendedValueScreen>("misc/part65");
        // The screen is shown first so that the box can take the key as it would from a user.
        screen.show();
        const std::vector<std::string> previews = keyIn(c.box(screen), Qt::Key_Return);
        // Exactly one preview. On the OK button Enter could count both as a press of the focused
        // button and as the default action, and the report must still run once.
        ASSERT_EQ(1u, previews.size());
        EXPECT_TRUE(torq::testing::hasPhrase(previews[0], "EXTENDED INVENTORY VALUE"));
        EXPECT_TRUE(screen.isReleased());
        form.reset();
    }
    auto& screen = openAs<ExtendedValueScreen>("misc/part65");
    screen.show();
    // With the focus on Cancel, Enter must not reach the default button: nothing is previewed, yet
    // the screen closes.
    EXPECT_TRUE(keyIn(screen.cmdExit, Qt::Key_Return).empty());
    EXPECT_TRUE(screen.isReleased());
}

// The guards are satisfied here but no part matches. OK then closes the screen and reports on the
// status bar, with no preview and no message box.
TEST_F(PartsReportScreenTest, AnEmptyReportPreviewsNothingSaysSoAndCloses) {
    PartsReportScreen& f = open("misc/part69");
    f.chkAll_Make->click();
    f.cmbMake->setValue("GM");  // its part without a bin has stock
    // These two clicks swap the stock boxes, from only items with inventory to only items without.
    // For a moment neither is ticked, which does no harm as the guard is met only at OK.
    f.chk_Item1->click();
    f.chk_Item2->click();
    EXPECT_TRUE(ok().empty());
    EXPECT_TRUE(f.isReleased());
    ASSERT_FALSE(status.empty());
    EXPECT_EQ("No Bin Inventory on Hand: nothing to list.", status.back());
    form.reset();
    auto& unpriced = openAs<UnpricedScreen>("misc/part68");
    // The first and fifth columns start ticked. This click turns the first off, so the fifth, the
    // average cost, is the one left.
    unpriced.chk_col[0]->click();  // only the average cost: none of FORD's is 0
    unpriced.chkAll_Make->click();
    unpriced.cmbMake->setValue("FORD");
    // Items with inventory stay ticked, so parts with and without stock are both searched and
    // still none is found.
    unpriced.chk_Item2->click();
    EXPECT_TRUE(ok().empty());
    EXPECT_TRUE(unpriced.isReleased());
    // The status list collects messages from both screens, so the latest one is the one to read.
    EXPECT_EQ("Unpriced Inventory on Hand: nothing to list.", status.back());
    EXPECT_TRUE(messages.shown.empty());
}

// The no-bin screen whose run the user cancels as it starts.
class CancelledNoBin : public NoBinScreen {
  public:
    using NoBinScreen::NoBinScreen;

  protected:
    // The stop is requested before the real procedure is called, not in place of it. The screen's
    // own code then has to notice the stop, which is why the message below counts 0 of 10 parts.
    ReportRun runProcedure(framework::RunProgress& progress) override {
        progress.requestStop();
        return NoBinScreen::runProcedure(progress);
    }
};

TEST_F(PartsReportScreenTest, ACancelledRunPrintsNothingAndKeepsTheScreenWithItsChoices) {
    // Built directly because the test needs its own subclass. The form class is therefore set by
    // hand before start().
    form = std::make_unique<CancelledNoBin>(context);
    form->setFormClass("misc/part69");
    ASSERT_TRUE(form->start());
    form->show();
    form->chk_Cost3->click();
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(form->isReleased());
    EXPECT_TRUE(form->chk_Cost3->isChecked());
    // The cancel message is read from the host's status, while the status list that receives the
    // "page shown" and "nothing to list" texts stays empty.
    EXPECT_EQ(QString("Cancelled: 0 of 10 parts read; nothing was printed."), host.status);
    EXPECT_TRUE(status.empty());
    // The run must close its result cursor even when it ends early, so that OK can be pressed
    // again from the screen left open.
    EXPECT_FALSE(form->session()->isOpen("no_bin_inventory_on_hand"));
}

// Runs the reports without a screen: each is found by name in the registry, started with a session
// and a folder, and judged by its progress text and the PDF it leaves there.
TEST_F(PartsReportScreenTest, EachRegisteredRunWritesItsListingOfTheWholeCompanyToAFile) {
    framework::RunRegistry runs;
    registerPartsReportRuns(runs);
    const struct {
        const char* name;
        const char* file;
        // Text that must be in the file. Null means the file is not read, and only the result and
        // progress are checked.
        const char* phrase;
    } expected[] = {{"parts_extended_value", "PART65.pdf", "G-400"},
                    {"parts_extended_summary", "PART65a.pdf", "GM"},
                    {"parts_aged_value", "PART64.pdf", "F-050"},
                    {"parts_negative_on_hand", "PART21.pdf", "G-200"},
                    {"parts_unpriced", "PART68.pdf", "G-050"},
                    {"parts_no_bin", "PART69.pdf", "F-300"},
                    {"parts_analysis", "PART60.pdf", "G-400"},
                    {"parts_inventory_ranking", "PART66.pdf", nullptr},
                    {"parts_purchase_analysis", "PART66b.pdf", nullptr},
                    {"parts_reorder", "PART54a.pdf", "F-300"},
                    {"parts_trend_analysis", "PART62.pdf", nullptr},
                    {"parts_bin_labels", "PART63.pdf", "F-050"},
                    // The fixture has no purchase orders.
                    {"parts_po_register", "PART57.pdf", nullptr},
                    {"parts_exception_report", "PART83.pdf", nullptr}};
    // Together with the look-up by name below, this makes the table cover the whole registry: a
    // newly registered run fails here until it has a row.
    ASSERT_EQ(std::size(expected), runs.entries().size());
    for (const auto& e : expected) {
        const framework::RunEntry* run = runs.find(e.name);
        ASSERT_TRUE(run) << e.name;
        EXPECT_EQ(QString("Parts Report"), run->caption);
        // A new progress for each run, so the text checked below cannot be left from the run
        // before.
        framework::RunProgress progress;
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        const framework::RunResult result = run->start(start);
        EXPECT_FALSE(result.cancelled) << e.name;
        // The two reports that work on orders finish with "Orders", the others with the count of
        // the ten parts. The names are turned into std::string because == on two char pointers
        // would compare addresses.
        EXPECT_EQ(std::string(e.name) == "parts_po_register" ||
                          std::string(e.name) == "parts_exception_report"
                      ? "Orders"
                      : "Parts: 10 of 10",
                  progress.text().toStdString())
            << e.name;
        // The fixture's parts have no sales or receipts history.
        if (!e.phrase) continue;
        const std::string text = torq::testing::pdfText((root_ / e.file).string());
        EXPECT_TRUE(torq::testing::hasPhrase(text, e.phrase)) << e.name << "\n" << text;
        EXPECT_EQ(std::string::npos, text.find("X-900")) << e.name;
    }
}

}  // namespace
}  // namespace torq::parts::ui
