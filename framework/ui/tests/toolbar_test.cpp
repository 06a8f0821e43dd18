// The toolbar base and the navigation toolbar: positions by caption kept
// over a restart, one toolbar shared by the forms naming it, buttons and
// Navigation bars following the active form's row, the Refresh button on
// views and tables, the guard against clicks and the admin buttons' ratings.
#include <gtest/gtest.h>
#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "framework/ui/testing/printers.h"

#include "framework/object_registry.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "framework/ui/toolbar_base.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

// An admin toolbar of three buttons rated under the security name "Rated".
class RatedToolbar : public cadmintoolbar {
  public:
    // The security name goes in before applysecurity() is called, so the rating is taken for
    // "Rated". The name passed to addmember() is what the rating test later looks the button up
    // by, with findChild("cmdTwo").
    void addmembers() override {
        for (const char* name : {"cmdOne", "cmdTwo", "cmdThree"}) {
            auto* button = new cadmintoolbarbutton(this);
            button->cSecurity = "Rated";
            addmember(button, name);
            button->applysecurity();
        }
    }
};

class ToolbarTest : public MenuFixture {
  protected:
    // The base set-up comes first because addRowsForm() adds to what it prepared. Three rows are
    // the fewest that give a first, a middle and a last row, which the navigation tests tell
    // apart.
    void SetUp() override {
        MenuFixture::SetUp();
        addRowsForm("VEHICLES", "Vehicles", "cnavtoolbar", 3);
    }

    // Null when the form has no toolbar or one of another class, since qobject_cast passes a null
    // pointer through and refuses a foreign type.
    cnavtoolbar* toolbarOf(cbaseform* form) { return qobject_cast<cnavtoolbar*>(form->oToolbar); }

    // Lets go of what was released (toolbars store their positions then).
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Sends a real press and release through Qt's event handling, so a disabled or hidden button
    // behaves as it would for a user. Calling the button's own Click() would bypass that.
    void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The fields stand in the order first, prior, next, last, and both readers below fill them in
    // that order. The defaulted comparison therefore lets one expected value check the buttons and
    // the menu bars alike.
    struct NavState {
        bool first, prior, next, last;
        bool operator==(const NavState&) const = default;
    };
    static NavState buttons(const cnavtoolbar* toolbar) {
        const cnavbuttons* nav = toolbar->cntNavButtons;
        return {nav->cmdFirst->isEnabled(), nav->cmdPrior->isEnabled(), nav->cmdNext->isEnabled(),
                nav->cmdLast->isEnabled()};
    }
    // Goes by the bars' names on the Navigation pad, so a renamed bar has to be changed here too.
    static NavState bars(const cmenu& menu) {
        return {shownEnabled(barOf(menu, "oNavigationPad", "oNavFirstBar")),
                shownEnabled(barOf(menu, "oNavigationPad", "oNavPriorBar")),
                shownEnabled(barOf(menu, "oNavigationPad", "oNavNextBar")),
                shownEnabled(barOf(menu, "oNavigationPad", "oNavLastBar"))};
    }
};

}  // namespace

// A stored pair is top, then left: "12,340" floats the toolbar at y 12, x 340. A pair with one
// coordinate off the display loses both, so "3000,20" ends at 0,0 and not at 0,20. A single number
// is a dock position, and an empty entry means dock 0.
TEST_F(ToolbarTest, AStoredPositionIsAppliedOrPulledBackOntoTheDisplay) {
    struct Case {
        const char* stored;
        int dock;  // -1: floating at top, left
        int top;
        int left;
    } cases[] = {
        {"12,340", -1, 12, 340}, {"3000,20", -1, 0, 0}, {"20,3000", -1, 0, 0},
        {"-15,-40", -1, 0, 0},   {"2", 2, 0, 0},        {"3", 3, 0, 0},
        {"", 0, 0, 0},
    };
    auto app = makeApp(false);
    for (const Case& c : cases) {
        // Has to be stored before the form opens, because opening the form creates the toolbar,
        // which takes its position from this entry.
        settings().set("Window Positions", "Navigation Tools", QString(c.stored));
        cbaseform* form = open(*app, "VEHICLES");
        cnavtoolbar* toolbar = toolbarOf(form);
        ASSERT_NE(nullptr, toolbar);
        EXPECT_EQ(c.dock, toolbar->dockPosition()) << c.stored;
        // For a docked toolbar the row's top and left are fillers and are not compared.
        if (c.dock < 0) {
            EXPECT_EQ(c.top, toolbar->pos().y()) << c.stored;
            EXPECT_EQ(c.left, toolbar->pos().x()) << c.stored;
        }
        // The toolbar goes with its last form, so releasing and settling here makes the next case
        // build a new one. Otherwise the next stored value would not be read.
        form->release();
        settle();
    }
}

TEST_F(ToolbarTest, ToolbarPositionsSurviveARestart) {
    auto first = makeApp(false);
    signIn(*first, "", [&] {
        cbaseform* form = open(*first, "VEHICLES");
        toolbarOf(form)->floatAt(12, 340);
        form->release();
        QCoreApplication::processEvents();
        ctoolbar* main =
            qobject_cast<ctoolbar*>(window.findChild<QToolBar*>("otbrDefaultAdminToolBar"));
        ASSERT_NE(nullptr, main);
        // This toolbar is left open, unlike the form's, so its position is expected in the
        // settings once signIn() has returned.
        main->dock(3);
    });
    EXPECT_EQ(QString("12,340"), settings().get("Window Positions", "Navigation Tools"));
    EXPECT_EQ(QString("3"), settings().get("Window Positions", "Torq Toolbar"));

    // A new store reads the file afresh, as the next start of the program does.
    settings_ = std::make_unique<cinifile>("torq.ini", dir.path());
    auto second = makeApp(false);
    signIn(*second, "", [&] {
        cnavtoolbar* toolbar = toolbarOf(open(*second, "VEHICLES"));
        EXPECT_TRUE(toolbar->isFloating());
        // QPoint takes x first, so the stored "12,340" comes back as (340, 12).
        EXPECT_EQ(QPoint(340, 12), toolbar->pos());
    });
}

TEST_F(ToolbarTest, FormsNamingOneClassShareOneToolbarThatGoesWithTheLast) {
    auto app = makeApp(false);
    cbaseform* first = open(*app, "VEHICLES");
    cbaseform* second = open(*app, "VEHICLES");
    ASSERT_NE(nullptr, toolbarOf(first));
    EXPECT_EQ(first->oToolbar, second->oToolbar);
    // A QPointer turns null when its object is destroyed, which lets the test ask after the
    // toolbar's life without touching freed memory.
    QPointer<cnavtoolbar> toolbar = toolbarOf(first);
    toolbar->dock(1);
    first->release();
    settle();
    EXPECT_FALSE(toolbar.isNull());
    // Docking alone writes nothing. The entry is still empty while the second form keeps the
    // toolbar alive, and "1" appears after the last release has destroyed it.
    EXPECT_EQ(QString(), settings().get("Window Positions", "Navigation Tools"));
    second->release();
    settle();
    EXPECT_TRUE(toolbar.isNull());
    EXPECT_EQ(QString("1"), settings().get("Window Positions", "Navigation Tools"));
}

TEST_F(ToolbarTest, NavigationButtonsAndBarsFollowTheActiveFormsRow) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        const cmenu& menu = *app->oMenu();
        auto* form = static_cast<RowsForm*>(open(*app, "VEHICLES"));
        cnavtoolbar* toolbar = toolbarOf(form);
        // The three states match rows 1, 2 and 3 of the form's three rows: backward moves are off
        // at the first row, forward moves off at the last.
        const NavState atFirst{false, false, true, true};
        const NavState between{true, true, true, true};
        const NavState atLast{true, true, false, false};
        EXPECT_TRUE(buttons(toolbar) == atFirst);
        EXPECT_TRUE(bars(menu) == atFirst);

        click(toolbar->cntNavButtons->cmdNext);
        EXPECT_EQ(2, form->row);
        EXPECT_TRUE(buttons(toolbar) == between);
        EXPECT_TRUE(bars(menu) == between);

        // The bar runs the toolbar's button, and the button's refresh follows.
        barOf(menu, "oNavigationPad", "oNavLastBar")->action()->trigger();
        EXPECT_EQ(3, form->row);
        EXPECT_TRUE(buttons(toolbar) == atLast);
        EXPECT_TRUE(bars(menu) == atLast);
        // The bar is disabled at the last row, so choosing it must run nothing. The list still
        // holds just the Next from the click and the Last from the trigger.
        barOf(menu, "oNavigationPad", "oNavLastBar")->choose();
        EXPECT_EQ((QList<FormOp>{FormOp::Next, FormOp::Last}), form->ran);

        // Another form at its first row takes the toolbar over when it is
        // activated, and gives it back.
        auto* other = static_cast<RowsForm*>(open(*app, "VEHICLES"));
        // The toolbar pointer taken from the first form is still the right one, since both forms
        // share the toolbar. It now shows row 1 of the new form, although the first form stands at
        // row 3.
        EXPECT_TRUE(buttons(toolbar) == atFirst);
        activate(form);
        EXPECT_TRUE(buttons(toolbar) == atLast);
        other->release();
    });
}

TEST_F(ToolbarTest, TheRefreshButtonServesViewsAndItsResultReachesTheNavigation) {
    addRowsForm("TABLE", "Table", "cnavtoolbar", 3,
                {FormOp::First, FormOp::Prior, FormOp::Next, FormOp::Last});
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        const cmenu& menu = *app->oMenu();
        auto* view = static_cast<RowsForm*>(open(*app, "VEHICLES"));
        cnavtoolbar* toolbar = toolbarOf(view);
        EXPECT_TRUE(toolbar->cmdRefresh->isshown());
        EXPECT_TRUE(shownEnabled(barOf(menu, "oFilePad", "oFileRefreshBar")));
        // Moving to the middle row first enables all four buttons, so that finding them disabled
        // after the click can come from nothing but the requery's result. With a single row there
        // is nowhere to move.
        view->row = 2;
        toolbar->refresh();
        view->requeryResult = formresult::kOneRow;
        click(toolbar->cmdRefresh);
        EXPECT_TRUE(buttons(toolbar) == (NavState{false, false, false, false}));

        // A form over a table: no Refresh button, and the File bar follows it.
        open(*app, "TABLE");
        EXPECT_FALSE(toolbar->cmdRefresh->isshown());
        EXPECT_FALSE(toolbar->cmdRefresh->isEnabled());
        EXPECT_FALSE(shownEnabled(barOf(menu, "oFilePad", "oFileRefreshBar")));
        // Nor can it add or save: it provides neither.
        EXPECT_FALSE(toolbar->cmdNew->isEnabled());
        EXPECT_FALSE(toolbar->cmdSave->isEnabled());
    });
}

TEST_F(ToolbarTest, AFormThatProvidesNoNavigationShowsItDisabled) {
    // The form has three rows, so the navigation is disabled for want of the operations and not
    // for want of rows.
    addRowsForm("NOTES", "Notes", "cnavtoolbar", 3, {FormOp::Save});
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        cnavtoolbar* toolbar = toolbarOf(open(*app, "NOTES"));
        EXPECT_TRUE(buttons(toolbar) == (NavState{false, false, false, false}));
        EXPECT_TRUE(bars(*app->oMenu()) == (NavState{false, false, false, false}));
        EXPECT_TRUE(toolbar->cmdSave->isEnabled());
        // Called anyway (through the group, as the menu does), nothing runs.
        EXPECT_EQ(formresult::kNothingDone, toolbar->cntNavButtons->Next());
    });
}

TEST_F(ToolbarTest, AClickWithoutAnActiveFormOrOnAMinimisedOneOnlyRings) {
    auto app = makeApp(false);
    auto* form = static_cast<RowsForm*>(open(*app, "VEHICLES"));
    cnavtoolbar* toolbar = toolbarOf(form);
    // Two ways of having no usable form, with one click each: first the form is minimised, then
    // the form area has no active window. Each click rings once and reaches no operation, which
    // gives two beeps and an empty list.
    form->formWindow()->showMinimized();
    click(toolbar->cmdSave);
    window.formArea()->setActiveSubWindow(nullptr);
    click(toolbar->cntNavButtons->cmdNext);
    EXPECT_EQ(2, messages.beeps);
    EXPECT_TRUE(form->ran.isEmpty());
    // The form must be both restored and activated before the click counts again. The beep count
    // staying at 2 shows that this click passed the guard.
    form->formWindow()->showNormal();
    activate(form);
    click(toolbar->cmdSave);
    EXPECT_EQ((QList<FormOp>{FormOp::Save}), form->ran);
    EXPECT_EQ(2, messages.beeps);
}

TEST_F(ToolbarTest, AdminButtonsAreHiddenAtThreeAndDisabledAtTwo) {
    objectRegistry().add("tstratedtoolbar", [](QObject*) -> QObject* { return new RatedToolbar; });
    struct Case {
        const char* user;  // empty: security off
        int level;
        bool shown;
        bool enabled;
    } cases[] = {{"ANN", 1, true, true},
                 {"BOB", 2, true, false},
                 {"CAL", 3, false, false},
                 {"", 3, true, true}};
    for (const Case& c : cases) {
        // An empty name has the terminating zero as its first character, so the last case runs
        // with security off.
        const bool security = *c.user != 0;
        if (security) {
            addUser(c.user);
            addRight(c.user, "Rated", c.level);
        }
        auto app = makeApp(security);
        signIn(*app, c.user, [&] {
            ctoolbarcollection* toolbars = app->oToolbars();
            // A failed ASSERT inside this lambda leaves the lambda alone; the loop still goes on
            // to the next user.
            ASSERT_TRUE(toolbars->add("tstratedtoolbar"));
            auto* toolbar =
                qobject_cast<ctoolbar*>(toolbars->get(QVariant("tstratedtoolbar"), "Class"));
            ASSERT_NE(nullptr, toolbar);
            auto* button = toolbar->findChild<cadmintoolbarbutton*>("cmdTwo");
            EXPECT_EQ(c.shown, button->isshown()) << c.user;
            EXPECT_EQ(c.enabled, button->isEnabled()) << c.user;
            // With security off no rating is taken over: the last case lists level 3, yet the
            // button keeps 0 and stays shown and enabled.
            EXPECT_EQ(security ? c.level : 0, button->nSecurity) << c.user;
            toolbars->remove(QVariant("tstratedtoolbar"), "Class");
        });
    }
}
