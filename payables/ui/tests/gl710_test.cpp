// The cheque stock chooser opened as its callers open it: what OK, Cancel
// and closing give after the user's clicks and keys, and the caption.
#include "payables/ui/gl710.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"

namespace torq::payables::ui {
namespace {

using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;

// One scripted action. The cases fill it by position, so a Key step has to pass a 0 for box before
// its key, as in {Step::Key, 0, Qt::Key_Down}.
struct Step {
    enum Kind { Click, Key, Ok, Cancel, Close } kind;
    int box = 0;         // Click: 1 to 3
    Qt::Key key = Qt::Key_unknown;
};

class ChequeStockChooser : public ::testing::Test {
  protected:
    // The context keeps the addresses of app and registry, both members of the same fixture, so it
    // has to be filled in before choose() hands it to DoForm.
    ChequeStockChooser() {
        app.appGlobals.gcdealername = "MAPLE LEAF MOTORS";
        registerChequeStockChooser(registry);
        context.app = &app;
        context.forms = &registry;
    }

    // Opens misc/gl710 as a caller does and plays `steps` on it; the
    // chooser's answer, and what it showed when it opened.
    int choose(const std::vector<Step>& steps) {
        // The script is set up before DoForm is called, because DoForm comes back with the answer
        // and by then there is no open form left to click.
        framework::testing::whenShown<gl710>([this, steps](gl710& form) {
            caption = form.windowTitle();
            tickedAtOpening = form.ticked();
            for (const Step& s : steps) {
                switch (s.kind) {
                    case Step::Click:
                        QTest::mouseClick(
                            form.findChild<ccheckbox*>(QString("chkStock%1").arg(s.box)),
                            Qt::LeftButton);
                        break;
                    case Step::Key:
                        // The key goes to whatever holds the focus at that moment, so a second
                        // arrow key starts from where the first one left it. With no focus at all
                        // the form itself gets it.
                        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                                    : &form,
                                        s.key);
                        break;
                    case Step::Ok:
                        // The three closing steps return instead of breaking, so a form that has
                        // ended is not asked for its tick. Clicking box 1 twice and then OK
                        // therefore leaves two entries in ticksSeen.
                        form.findChild<ccommandbutton*>("cmdOK")->click();
                        return;
                    case Step::Cancel:
                        form.findChild<ccommandbutton*>("cmdCancel")->click();
                        return;
                    case Step::Close:
                        form.close();
                        return;
                }
                ticksSeen.push_back(form.ticked());
            }
        });
        return framework::ui::DoForm(context, "misc/gl710").toInt();
    }

    framework::testing::TestApplication app;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    QString caption;
    // Starts at -1, which is no box number, so a script that did not run cannot pass for one that
    // found box 2 ticked.
    int tickedAtOpening = -1;
    std::vector<int> ticksSeen;
};

TEST_F(ChequeStockChooser, OkGivesTheTickedBoxAndCancelOrClosingGivesNothing) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int answer;
    };
    // Each case starts from box 2. Down moves to 3; Up moves to 1 and a second Up wraps to 3. A
    // second click on box 1 leaves it ticked, so OK still gives 1.
    const Case cases[] = {
        {"OK untouched", {{Step::Ok}}, 2},
        {"box 1 twice", {{Step::Click, 1}, {Step::Click, 1}, {Step::Ok}}, 1},
        {"box 3, then Cancel", {{Step::Click, 3}, {Step::Cancel}}, 0},
        {"box 1, then the window closed", {{Step::Click, 1}, {Step::Close}}, 0},
        {"Down from the second", {{Step::Key, 0, Qt::Key_Down}, {Step::Ok}}, 3},
        {"Up twice wraps to the third",
         {{Step::Key, 0, Qt::Key_Up}, {Step::Key, 0, Qt::Key_Up}, {Step::Ok}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the cases share one fixture, so ticks left from an earlier case would be reported
        // under this case's name.
        ticksSeen.clear();
        EXPECT_EQ(c.answer, choose(c.steps));
        // Holds for every opening, so an earlier answer of 1 does not carry over to the next one.
        EXPECT_EQ(2, tickedAtOpening);
        EXPECT_EQ(QString("MAPLE LEAF MOTORS"), caption);
        for (int t : ticksSeen) EXPECT_NE(0, t) << "one box is always ticked";
    }
}

// The instruction is wider than its box: it shows from its first word.
TEST_F(ChequeStockChooser, TheInstructionReadsFromItsStart) {
    framework::testing::whenShown<gl710>([](gl710& form) {
        auto* note = form.findChild<QLineEdit*>("txtNote");
        ASSERT_NE(nullptr, note);
        // QLineEdit leaves the cursor at the end after setText, which scrolls a long text to its
        // tail; position 0 keeps the start in view.
        EXPECT_EQ(0, note->cursorPosition());
        form.close();
    });
    framework::ui::DoForm(context, "misc/gl710");
}

TEST_F(ChequeStockChooser, TheTabKeyPassesOverTheBoxes) {
    framework::testing::whenShown<gl710>([](gl710& form) {
        // This tests the TabFocus bit and not the whole policy: Qt::StrongFocus contains that bit
        // and would fail, while Qt::ClickFocus passes.
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(form.findChild<ccheckbox*>(QString("chkStock%1").arg(i))->focusPolicy() &
                         Qt::TabFocus);
        form.close();
    });
    EXPECT_EQ(0, framework::ui::DoForm(context, "misc/gl710").toInt());
}

}  // namespace
}  // namespace torq::payables::ui
