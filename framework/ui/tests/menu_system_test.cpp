// The object menu system: entries and their texts, hiding and showing in
// place, skip rules (security levels, hidden pads, shortcuts), the routes of
// a choice, the Window list and objects made outside a menu.
#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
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

// A menu of three pads, One, Two and Three; pad One has the bars A to D.
class TestMenu : public cmenu {
  public:
    // Each pair gives the class name under which SetUp registers a factory and then the object
    // name the tests look up, as in pad("oOnePad"). The pairs are listed in the order the pads
    // appear on the bar.
    int loadchildren() override {
        aChildren = {
            {"tstonepad", "oOnePad"}, {"tsttwopad", "oTwoPad"}, {"tstthreepad", "oThreePad"}};
        return int(aChildren.size());
    }
};

// The same with an empty pad Empty between One and Two.
class MenuWithEmptyPad : public cmenu {
  public:
    // The empty pad stands second rather than last, so a pad that came back at the end of the bar
    // instead of in its own place would show up in padTexts.
    int loadchildren() override {
        aChildren = {{"tstonepad", "oOnePad"},
                     {"tstemptypad", "oEmptyPad"},
                     {"tsttwopad", "oTwoPad"},
                     {"tstthreepad", "oThreePad"}};
        return int(aChildren.size());
    }
};

// Registers two factories, one for the pad and one for its popup. The pad knows its popup only by
// the name in cPopup, so that name has to be the one the second factory is registered under.
void registerPad(const QString& className, const QString& caption, const QString& popup,
                 const QList<cchildcollection::Child>& bars) {
    // The captures are by value because the registry keeps the factory after this function has
    // returned. Captured by reference, the caption and popup texts would be dangling when a menu
    // is built.
    objectRegistry().add(className, [=](QObject* parent) {
        auto* pad = new cpad(parent);
        pad->cCaption = caption;
        pad->cPopup = popup;
        return pad;
    });
    objectRegistry().add(popup, [=](QObject* parent) {
        auto* p = new cpopup(parent);
        // The bars are handed over as names only. Their classes may therefore be registered after
        // this popup, as long as that happens before a menu is built.
        p->setchildren(bars);
        return p;
    });
}

// The configure function runs on each new bar inside the factory, so caption, key, security and
// actions are already set when the caller receives the bar. It is copied into the factory and may
// run many times, once for each menu built.
void registerBar(const QString& className, std::function<void(cbar&)> configure) {
    objectRegistry().add(className, [=](QObject* parent) {
        auto* bar = new cbar(parent);
        configure(*bar);
        return bar;
    });
}

// Reads the actions of the QMenu and not the popup's own list of bars, so a hidden bar is missing
// from the result although its object still exists. The popup must belong to a menu: one made
// outside a menu has a null qmenu().
QStringList barTexts(const cpopup* popup) {
    QStringList texts;
    for (QAction* action : popup->qmenu()->actions())
        texts << (action->isSeparator() ? QString("-") : action->text());
    return texts;
}

// Registers the classes behind TestMenu and MenuWithEmptyPad. One bar of each kind is enough:
// plain, with a shortcut, separator, without an action, with a toolbar command, secured, and
// opening a further popup.
class MenuSystemTest : public MenuFixture {
  protected:
    // The order of the registrations does not matter among themselves, since pads, popups and bars
    // refer to each other by name and the names are resolved only when a test builds its menu. The
    // base fixture is set up first.
    void SetUp() override {
        MenuFixture::SetUp();
        // The marker \< stands before the access key. It turns into Qt's ampersand on screen:
        // "\<One" is shown as "&One" and "T\<hree" as "T&hree".
        registerPad("tstonepad", "\\<One", "tstonepopup",
                    {{"tstabar", "oABar"},
                     {"tstbbar", "oBBar"},
                     {"cseparatorbar", "oSeparatorBar"},
                     {"tstcbar", "oCBar"},
                     {"tstdbar", "oDBar"}});
        registerPad("tsttwopad", "\\<Two", "tsttwopopup", {{"tstsecretbar", "oSecretBar"}});
        registerPad("tstthreepad", "T\\<hree", "tstthreepopup", {{"tstcascadebar", "oCascadeBar"}});
        // This popup is registered by hand because it hangs from a bar through cSubPopup and has
        // no pad, which registerPad would add.
        objectRegistry().add("tstinnerpopup", [](QObject* parent) {
            auto* p = new cpopup(parent);
            p->setchildren({{"tstinnerbar", "oInnerBar"}});
            return p;
        });
        registerBar("tstabar", [](cbar& b) { b.cCaption = "C\\<lose"; });
        // The clicks are counted in a dynamic property of the bar itself. An unset property reads
        // as 0, so the first click stores 1 and tests need no counter of their own.
        registerBar("tstbbar", [](cbar& b) {
            b.cCaption = "\\<Refresh";
            b.cKey = "CTRL+R,\"Ctrl+R\"";
            b.cMessage = "Refreshes The current view";
            b.onClick = [](cbar& self) {
                self.setProperty("clicks", self.property("clicks").toInt() + 1);
            };
        });
        // This bar has neither onClick, command, method nor submenu. The test of the "not
        // available yet" message depends on that, so give it no action.
        registerBar("tstcbar", [](cbar& b) { b.cCaption = "Third"; });
        // Carries both a toolbar command and a form method, so that the order in which the two are
        // tried can be tested with one bar.
        registerBar("tstdbar", [](cbar& b) {
            b.cCaption = "Fourth";
            b.cToolbarCommand = "cmdNew.Click()";
            b.cFormMethod = "Save()";
        });
        // The text in cSecurity must equal the name passed to addRight, "Secret Bar", or the
        // user's level would not reach this bar.
        registerBar("tstsecretbar", [](cbar& b) {
            b.cCaption = "\\<Secret";
            b.cSecurity = "Secret Bar";
            b.cKey = "CTRL+K,\"Ctrl+K\"";
            b.onClick = [](cbar& self) {
                self.setProperty("clicks", self.property("clicks").toInt() + 1);
            };
        });
        registerBar("tstcascadebar", [](cbar& b) {
            b.cCaption = "More";
            b.cSubPopup = "tstinnerpopup";
        });
        registerBar("tstinnerbar", [](cbar& b) { b.cCaption = "Inner"; });
        registerPad("tstemptypad", "\\<Empty", "tstemptypopup", {});
    }

    // Builds a menu in the fixture's window with the application's form context. A failing Init is
    // reported but the menu is returned all the same, so later checks in the test may fail as a
    // consequence. Tests declare the menu after the application, so it is destroyed first.
    std::unique_ptr<TestMenu> build(qvxapplication& app) {
        auto menu = std::make_unique<TestMenu>();
        MenuContext context;
        context.forms = app.formContext();
        context.window = &window;
        // The name given here is the root of every object path in the menu, such as
        // goApp.oMenu.oThreePad.
        EXPECT_TRUE(menu->Init("goApp.oMenu", context));
        return menu;
    }
};

}  // namespace

// The written form is the key, a comma and the shown text in quotes. Without a comma the one text
// serves as both, so "F1" gives label F1 and text F1, and an empty string gives two empty parts.
TEST(MenuTexts, ShortcutsSplitIntoTheKeyAndTheTextShown) {
    struct Case {
        const char* written;
        const char* label;
        const char* text;
    } cases[] = {
        {"CTRL+R,\"Ctrl+R\"", "CTRL+R", "Ctrl+R"},
        {"ALT+F,\"ALT+F\"", "ALT+F", "ALT+F"},
        {"F1", "F1", "F1"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const MenuKey key = parseMenuKey(c.written);
        EXPECT_EQ(QString(c.label), key.label) << c.written;
        EXPECT_EQ(QString(c.text), key.text) << c.written;
    }
    // Both the access key marker \< and a single backslash are dropped from the caption, and the
    // letters around them close up: "C\<lose" becomes "Close".
    EXPECT_EQ(QString("Close"), messageFromCaption("C\\<lose"));
    EXPECT_EQ(QString("Save as"), messageFromCaption("Save \\as"));
}

TEST_F(MenuSystemTest, EntriesShowTheirAccessKeyShortcutMessageAndSeparators) {
    auto app = makeApp(false);
    auto menu = build(*app);
    EXPECT_EQ((QStringList{"&One", "&Two", "T&hree"}), padTexts(window));
    cpopup* one = menu->pad("oOnePad")->oPopup;
    // The tab separates the caption from the shortcut text. A QMenu draws what follows it in the
    // shortcut column.
    EXPECT_EQ((QStringList{"C&lose", "&Refresh\tCtrl+R", "-", "Third", "Fourth"}), barTexts(one));
    // This bar sets no message of its own, so it takes its caption without the access key marker.
    // The next bar sets one, and that text reaches the action's status tip unchanged.
    EXPECT_EQ(QString("Close"), one->bar("oABar")->cMessage);
    EXPECT_EQ(QString("Refreshes The current view"), one->bar("oBBar")->action()->statusTip());
    // Separators are numbered by position and named by their number.
    ASSERT_NE(nullptr, one->bar("oSeparatorBar3"));
    // The separator counts as an entry: A is 1, B is 2, the separator 3 and C therefore 4.
    EXPECT_EQ(4, one->bar("oCBar")->nBarNumber);
    // The path names each level in turn, and a popup appears as "o" followed by its class name. It
    // ends with a dot, so a member name can be appended directly.
    EXPECT_EQ(QString("goApp.oMenu.oThreePad.otstthreepopup.oCascadeBar.otstinnerpopup.oInnerBar."),
              menu->pad("oThreePad")
                  ->oPopup->bar("oCascadeBar")
                  ->oPopup->bar("oInnerBar")
                  ->getobjectpath());
}

TEST_F(MenuSystemTest, AHiddenEntryComesBackBetweenItsVisibleNeighbours) {
    auto app = makeApp(false);
    auto menu = build(*app);
    cpopup* one = menu->pad("oOnePad")->oPopup;
    // Two entries on either side of the separator are hidden, then shown in the opposite order.
    // Third has to find its place between the separator and Fourth while Refresh is still missing,
    // and Refresh then goes between Close and the separator.
    one->bar("oBBar")->hide();
    one->bar("oCBar")->hide();
    EXPECT_EQ((QStringList{"C&lose", "-", "Fourth"}), barTexts(one));
    one->bar("oCBar")->show();
    one->bar("oBBar")->show();
    EXPECT_EQ((QStringList{"C&lose", "&Refresh\tCtrl+R", "-", "Third", "Fourth"}), barTexts(one));
    one->bar("oBBar")->show();  // shown already: nothing changes
    // The count would be 6 if showing a visible bar inserted its action a second time.
    EXPECT_EQ(5, one->qmenu()->actions().size());

    // A pad whose neighbours are all hidden comes back at the end.
    menu->pad("oTwoPad")->hide();
    menu->pad("oThreePad")->hide();
    // With all three pads hidden the bar is empty, so Two simply goes to the end. One then finds
    // Two visible and is placed before it, which gives One, Two although Two was shown first.
    menu->pad("oOnePad")->hide();
    menu->pad("oTwoPad")->show();
    menu->pad("oOnePad")->show();
    EXPECT_EQ((QStringList{"&One", "&Two"}), padTexts(window));
}

TEST_F(MenuSystemTest, APadWithoutEntriesStaysOffTheBarUntilItsFirstEntryComes) {
    auto app = makeApp(false);
    // The menu is made here by hand because build() makes a TestMenu, which lacks the empty pad.
    auto menu = std::make_unique<MenuWithEmptyPad>();
    MenuContext context;
    context.forms = app->formContext();
    context.window = &window;
    ASSERT_TRUE(menu->Init("goApp.oMenu", context));
    // The pad object exists and can be found although nothing is shown on the bar. Only its
    // visibility depends on having entries.
    cpad* empty = menu->pad("oEmptyPad");
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(empty->getvisible());
    EXPECT_EQ((QStringList{"&One", "&Two", "T&hree"}), padTexts(window));
    // Its first entry brings it back in its place.
    ASSERT_TRUE(empty->oPopup->add("oCBar", "tstcbar"));
    EXPECT_TRUE(empty->getvisible());
    EXPECT_EQ((QStringList{"&One", "&Empty", "&Two", "T&hree"}), padTexts(window));
    EXPECT_EQ(QStringList{"Third"}, barTexts(empty->oPopup));
}

// Level 1 gives full use, level 2 leaves the bar visible but unavailable, and level 3 takes it out
// of the menu. The test goes through the same user steps for each level and compares the number of
// clicks that arrived.
TEST_F(MenuSystemTest, SecurityLevelTwoDisablesABarAndThreeHidesIt) {
    struct Case {
        const char* user;
        int level;
        bool shown;
    } cases[] = {{"ANN", 1, true}, {"BOB", 2, true}, {"CAL", 3, false}};
    for (const Case& c : cases) {
        // The user and the right are stored before the application is made and the user signs in,
        // so they are in place when the menu reads the levels.
        addUser(c.user);
        addRight(c.user, "Secret Bar", c.level);
        auto app = makeApp(true);
        // The menu is built inside the sign-in callback because the bar's level depends on the
        // user signed in at that time. It is also destroyed there, before the application.
        signIn(*app, c.user, [&] {
            auto menu = build(*app);
            cbar* secret = barOf(*menu, "oTwoPad", "oSecretBar");
            ASSERT_NE(nullptr, secret);
            EXPECT_EQ(c.level, secret->nSecurity);
            EXPECT_EQ(c.shown, secret->getvisible()) << c.user;
            // At level 3 the bar still has its action, which is merely absent from the popup's
            // QMenu. That is why action() can be triggered below for every level.
            EXPECT_EQ(c.shown, secret->popup()->qmenu()->actions().contains(secret->action()));
            EXPECT_EQ(c.level == 1, available(secret)) << c.user;
            // Neither the mouse nor the shortcut chooses an entry it may not use.
            secret->action()->trigger();
            QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
            // Level 1 counts two clicks, one from trigger() and one from Ctrl+K. At levels 2 and 3
            // both attempts must leave the count at 0.
            EXPECT_EQ(c.level == 1 ? 2 : 0, secret->property("clicks").toInt()) << c.user;
        });
    }
}

TEST_F(MenuSystemTest, ABarOfAHiddenPadCannotBeChosenNotEvenByItsShortcut) {
    auto app = makeApp(false);
    auto menu = build(*app);
    cbar* refresh = barOf(*menu, "oOnePad", "oBBar");
    // The first key press proves that the shortcut reaches the bar at all. Without it, an
    // unchanged count after hiding the pad would prove nothing.
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(1, refresh->property("clicks").toInt());
    menu->pad("oOnePad")->hide();
    // Only the pad was hidden, not the bar. The bar counts as skipped because of the pad above it,
    // and that also stops a direct call of choose().
    EXPECT_TRUE(refresh->skipped());
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    refresh->choose();
    EXPECT_EQ(1, refresh->property("clicks").toInt());
}

TEST_F(MenuSystemTest, ABarWithoutAnyActionShowsTheNotYetMessage) {
    auto app = makeApp(false);
    auto menu = build(*app);
    // The answer is scripted before the bar is triggered, since the box asks for it during
    // trigger() and a box without an answer fails the test.
    messages.expect("This function is not available yet.", mb::kAnswerOk);
    barOf(*menu, "oOnePad", "oCBar")->action()->trigger();
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kInformation, messages.shown[0].type);
}

TEST_F(MenuSystemTest, AToolbarCommandTheToolbarLacksRunsTheFormMethodInstead) {
    // "Fourth" runs cmdNew.Click() on the form's toolbar, else the form's Save.
    addRowsForm("ROWS", "Rows", "ctoolbar", 3);
    addRowsForm("NAVROWS", "Nav rows", "cnavtoolbar", 3);
    auto app = makeApp(false);
    auto menu = build(*app);
    // The bar is fetched once and used with both forms. Its command is looked up at each choice,
    // against the form that is active then.
    cbar* fourth = barOf(*menu, "oOnePad", "oDBar");

    auto* plain = static_cast<RowsForm*>(open(*app, "ROWS"));  // a toolbar without cmdNew
    fourth->action()->trigger();
    EXPECT_EQ((QList<FormOp>{FormOp::Save}), plain->ran);
    // The first form is released before the second opens, so the bar cannot act on the form of the
    // earlier step.
    plain->release();

    auto* nav = static_cast<RowsForm*>(open(*app, "NAVROWS"));
    fourth->action()->trigger();
    EXPECT_EQ((QList<FormOp>{FormOp::New}), nav->ran);
    // Both operations must go: New is what the toolbar button runs, and Save is what the bar falls
    // back to. Leaving either would keep the bar available.
    nav->operations.removeAll(FormOp::Save);
    nav->operations.removeAll(FormOp::New);
    // The form provides neither: the bar is unavailable and does nothing.
    EXPECT_FALSE(available(fourth));
    fourth->choose();
    // The list still holds the single New from the earlier trigger, so choosing the unavailable
    // bar added nothing.
    EXPECT_EQ((QList<FormOp>{FormOp::New}), nav->ran);
    nav->release();
}

TEST_F(MenuSystemTest, WindowEntriesAreNumberedAfterTheLastAndBringTheirFormForward) {
    addRowsForm("DEALS", "Deals", "", 1);
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        cpopup* windows = app->oMenu()->pad("oWindowPad")->oPopup;
        // The Main Menu bar and a separator come first; the main-menu form
        // opened at sign-in holds entry 3.
        ASSERT_NE(nullptr, windows->bar("oWindowMainMenuBar"));
        ASSERT_NE(nullptr, windows->bar("oWindowPad3"));
        // The command and the main-menu form's own entry read apart.
        QStringList captions;
        // The ampersand is removed because the test compares the wording and not the access keys.
        for (QAction* bar : windows->qmenu()->actions())
            if (!bar->isSeparator()) captions << bar->text().remove('&');
        EXPECT_EQ((QStringList{"Open Main Menu", "Main Menu"}), captions);
        // The entries run on from 3: the three forms get 4, 5 and 6. The caption counts forms of
        // the same kind instead, so the third Deals form is "Deals:3" in entry 6.
        cbaseform* first = open(*app, "DEALS");
        cbaseform* second = open(*app, "DEALS");
        cbaseform* third = open(*app, "DEALS");
        EXPECT_EQ(QString("Deals:3"), windows->bar("oWindowPad6")->cCaption);
        second->release();
        third->release();
        // The four left are the Main Menu bar, the separator, entry 3 and the first Deals form in
        // entry 4.
        EXPECT_EQ(4, windows->bars().size());
        // The last entry is now 4, so this form takes entry 5. Its own number is 2 again, in the
        // object name as well as in the caption, because forms 2 and 3 are gone.
        cbaseform* fourth = open(*app, "DEALS");
        EXPECT_EQ(QString("DEALS2"), fourth->objectName());
        ASSERT_NE(nullptr, windows->bar("oWindowPad5"));
        EXPECT_EQ(QString("Deals:2"), windows->bar("oWindowPad5")->cCaption);

        // Choosing the entry activates the form opened first, although another was opened after
        // it.
        windows->bar("oWindowPad4")->action()->trigger();
        EXPECT_EQ(first, window.activeForm());
        first->release();
        EXPECT_EQ(nullptr, windows->bar("oWindowPad4"));
        // Four actions remain: the Main Menu bar, the separator and entries 3 and 5. Counting them
        // and adding one would give 5, which is taken.
        EXPECT_EQ(4, windows->qmenu()->actions().size());
        // Entries 3 and 5 are left: the next is 6, not the count plus one.
        open(*app, "DEALS");
        ASSERT_NE(nullptr, windows->bar("oWindowPad6"));
        EXPECT_EQ(5, windows->qmenu()->actions().size());
    });
}

TEST_F(MenuSystemTest, MarksTakeALogicalOrAMarkCharacterAndNothingElse) {
    auto app = makeApp(false);
    auto menu = build(*app);
    cbar* third = barOf(*menu, "oOnePad", "oCBar");
    third->mark(true);
    EXPECT_TRUE(third->lMarked);
    EXPECT_TRUE(third->action()->isChecked());
    // A string marks the bar and also sets the mark character, while a logical value just switches
    // the mark.
    third->mark(QString("*"));
    EXPECT_TRUE(third->lMarked);
    EXPECT_EQ(QString("*"), third->markCharacter());
    // A number is neither a logical nor a character. It is ignored, so the mark set before stays.
    third->mark(7);
    EXPECT_TRUE(third->lMarked);
    third->mark(false);
    EXPECT_FALSE(third->action()->isChecked());

    // Without a popup the bar has no action to check, and its mark stays off as well.
    cbar loose;  // never defined in a popup
    loose.mark(true);
    EXPECT_FALSE(loose.lMarked);
}

TEST_F(MenuSystemTest, ObjectsMadeOutsideAMenuDefineNothing) {
    cpad pad;
    pad.cCaption = "\\<Loose";
    // Initialising succeeds without a menu. The calls that follow find nothing to define, hide or
    // show, and must not fail on the missing action.
    EXPECT_TRUE(pad.init());
    pad.define();
    pad.hide();
    pad.show();
    EXPECT_EQ(nullptr, pad.oPopup);
    EXPECT_EQ(nullptr, pad.action());

    cpopup popup;
    EXPECT_TRUE(popup.init());
    EXPECT_EQ(nullptr, popup.qmenu());
    // The popup makes the bar from its registered class even without a QMenu, so the object can be
    // found by name although nothing is displayed.
    EXPECT_TRUE(popup.add("oLooseBar", "tstcbar", QVariantList{}));
    cbar* bar = popup.bar("oLooseBar");
    ASSERT_NE(nullptr, bar);
    // In a menu this class would show the "not available yet" message. Outside one the click does
    // nothing, which the empty list of messages confirms at the end.
    bar->Click();
    bar->show();
    EXPECT_EQ(nullptr, bar->action());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MenuSystemTest, AddRefusesMoreThanFiveFurtherArguments) {
    auto app = makeApp(false);
    auto menu = build(*app);
    cpopup* one = menu->pad("oOnePad")->oPopup;
    // Six arguments are one too many. The call is refused before a bar is kept under that name, so
    // the same name can be used for the valid call below.
    EXPECT_FALSE(one->add("oMoreBar", "tstcbar", QVariantList{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(nullptr, one->bar("oMoreBar"));
    EXPECT_TRUE(one->add("oMoreBar", "tstcbar", QVariantList{1, 2, 3, 4, 5}));
    // The popup already has five entries including the separator, so the new bar gets number 6.
    EXPECT_EQ(6, one->bar("oMoreBar")->nBarNumber);
    // A class name that is not registered makes add() return false.
    EXPECT_FALSE(one->add("oOtherBar", "nosuchbarclass", QVariantList{}));
}
