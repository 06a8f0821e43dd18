// The main-menu helpers: which family they pick, opening with and without
// the menu-and-button text, leaving an open form alone, window states, and
// closing; and the main-menu forms built from the screen registry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>

#include "framework/ui/testing/printers.h"

#include "framework/app_globals.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "shell/screen_registry.h"
#include "shell/ui/kovi_form.h"
#include "shell/ui/mainmenu.h"

namespace torq::shell::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::FormContext;

// A main-menu stand-in that records the argument it was given.
class RecordingMenu : public cbaseform {
  public:
    RecordingMenu(const FormContext& c, QVariant* argument)
        : cbaseform(c), argument(argument ? argument->toString() : QString("<none>")) {
        lUseFormNumbers = false;
    }
    QString argument;
};

// Supplies the application, window, registry and context that each test passes to the helpers.
// Members are destroyed in reverse order, so app, declared first, is built before the window and
// outlives it.
class MainMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry.add<RecordingMenu>("KOVI_FORM");
        registry.add<RecordingMenu>("MAIN_FORM");
        registry.add<RecordingMenu>("KOVI_FORM2");
        registry.add<RecordingMenu>("DEALS");
        window.show();
        context.app = &app;
        context.messages = &messages;
        context.host = &window;
        context.forms = &registry;
    }
    void TearDown() override {
        // The forms are released here, while the window, registry and application they were opened
        // with still exist; the fixture's members are destroyed only after TearDown.
        for (cbaseform* form : window.openForms()) form->release();
    }
    // Gives each open form as class:argument in the order of openForms(), for example
    // KOVI_FORM:2-5. The cast is unchecked, so this may be called only while every open form is a
    // RecordingMenu; tests that register the real menus must look at openForms() instead.
    QStringList open() const {
        QStringList out;
        for (cbaseform* form : window.openForms())
            out << form->formClass() + ":" + static_cast<RecordingMenu*>(form)->argument;
        return out;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::MainWindow window;
    framework::ui::FormRegistry registry;
    FormContext context;
};

TEST_F(MainMenuTest, TheDealerTypeChoosesTheFamily) {
    // Only MA picks MAIN_FORM, whatever its case and with trailing blanks ignored, as "ma " shows.
    // The whole code must match: MAR begins with MA and still gives KOVI_FORM, as does an empty
    // type.
    const std::pair<const char*, const char*> cases[] = {
        {"MA", "MAIN_FORM"}, {"ma ", "MAIN_FORM"}, {"RV", "KOVI_FORM"},
        {"NV", "KOVI_FORM"}, {"", "KOVI_FORM"},    {"MAR", "KOVI_FORM"},
    };
    for (const auto& [type, family] : cases) {
        app.appGlobals.gcdealertype = type;
        EXPECT_EQ(QString(family), mainMenuFamily(context)) << type;
    }
    // A context without an application has no dealer type to read and falls back to KOVI_FORM.
    EXPECT_EQ(QString("KOVI_FORM"), mainMenuFamily(FormContext{}));
}

TEST_F(MainMenuTest, OpeningPassesTheMenuAndButtonOnlyWhenBothAreNumbers) {
    app.appGlobals.gcdealertype = "RV";
    // The two numbers are joined with a hyphen and a whole double loses its decimals, so 3 and
    // 12.0 give 3-12. The text "2" does not count as a number, and one unusable value drops both,
    // so the form then gets no argument at all.
    const std::pair<std::pair<QVariant, QVariant>, const char*> cases[] = {
        {{2, 5}, "2-5"},
        {{3, 12.0}, "3-12"},
        {{2, QVariant()}, "<none>"},
        {{QString("2"), 5}, "<none>"},
        {{QVariant(), QVariant()}, "<none>"},
    };
    for (const auto& [arguments, expected] : cases) {
        mainmenu_open(context, arguments.first, arguments.second);
        EXPECT_EQ(QStringList{QString("KOVI_FORM:") + expected}, open());
        mainmenu_close(context);
        // Events are run so that the closing is finished before the next case. A menu still open
        // would be left as it is, and the next case would see the previous argument.
        QApplication::processEvents();
    }
    app.appGlobals.gcdealertype = "MA";
    mainmenu_open(context, 1, 1);
    EXPECT_EQ(QStringList{"MAIN_FORM:1-1"}, open());
}

TEST_F(MainMenuTest, AnOpenMainMenuIsLeftAsItIs) {
    framework::ui::DoForm(context, "KOVI_FORM");
    // State 1 minimizes the menu. Neither of the two opens that follow may restore it, and the
    // second may not replace its argument with 4-4.
    mainmenu(context, 1);
    mainmenu_open(context);
    mainmenu_open(context, 4, 4);
    ASSERT_EQ(QStringList{"KOVI_FORM:<none>"}, open());
    EXPECT_TRUE(window.openForms().first()->formWindow()->isMinimized());
}

TEST_F(MainMenuTest, TheHelpersTouchOnlyTheConnectedCompanysFamily) {
    framework::ui::DoForm(context, "KOVI_FORM");
    framework::ui::DoForm(context, "DEALS");
    // The type changes while a KOVI_FORM is open, so from here the helpers look for MAIN_FORM,
    // find none, and must neither minimize nor close the other two forms.
    app.appGlobals.gcdealertype = "MA";
    mainmenu(context, 1);
    mainmenu_close(context);
    QApplication::processEvents();
    EXPECT_EQ((QStringList{"KOVI_FORM:<none>", "DEALS:<none>"}), open());
    EXPECT_FALSE(window.openForms().first()->formWindow()->isMinimized());
    // The open KOVI_FORM does not count as this family's menu, so a MAIN_FORM is opened beside it.
    mainmenu_open(context);
    EXPECT_EQ((QStringList{"KOVI_FORM:<none>", "DEALS:<none>", "MAIN_FORM:<none>"}), open());
}

TEST_F(MainMenuTest, EveryFormWhoseNameBeginsWithTheFamilyBelongsToIt) {
    framework::ui::DoForm(context, "KOVI_FORM");
    framework::ui::DoForm(context, "kovi_form2");
    framework::ui::DoForm(context, "DEALS");
    // KOVI_FORM and KOVI_FORM2 make the two; the second was asked for in lower case and still
    // belongs. DEALS does not begin with the family name.
    EXPECT_EQ(2, mainMenuForms(context).size());
    mainmenu(context, 1);
    for (cbaseform* form : mainMenuForms(context))
        EXPECT_TRUE(form->formWindow()->isMinimized()) << form->objectName().toStdString();
    // 5 is not a window state the helper acts on, so the forms stay minimized as state 1 left
    // them.
    mainmenu(context, 5);
    for (cbaseform* form : mainMenuForms(context))
        EXPECT_TRUE(form->formWindow()->isMinimized()) << form->objectName().toStdString();
    // State 0 brings the forms back to normal size, neither minimized nor maximized.
    mainmenu(context, 0);
    for (cbaseform* form : mainMenuForms(context))
        EXPECT_FALSE(form->formWindow()->isMaximized() || form->formWindow()->isMinimized());
    EXPECT_FALSE(window.openForms().last()->formWindow()->isMinimized());
    mainmenu_close(context);
    QApplication::processEvents();
    EXPECT_EQ(QStringList{"DEALS:<none>"}, open());
}

TEST(DealerTest, DealerGivesTheCompanyCodeAsItStands) {
    framework::AppGlobals globals;
    globals.gcdealercode = "A1   ";
    EXPECT_EQ(QString("A1   "), dealer(globals));
}

// Puts the real menu forms in place of the recording ones and feeds them a small screen list of
// two groups, Accounting and Service.
class MainMenuFormTest : public MainMenuTest {
  protected:
    void SetUp() override {
        // The base set-up must come first: it registers recording menus under the same two names,
        // which the later add calls replace.
        MainMenuTest::SetUp();
        screens.add({"Accounting", "Journal Entry", 0, "DEALS"});
        // The 7 names the access option the screen needs, counted from one: with "0000001" the
        // seventh character is 1 and the button is enabled. Journal Entry has 0 and is enabled
        // whatever the options say.
        screens.add({"Accounting", "Chart of Accounts", 7, "GL_FRM"});
        screens.add({"Service", "Repair Orders", 0, "OE_AUTO", MenuFamily::Kovi});
        screens.add({"Service", "Boat Repair Orders", 0, "OE_BOAT", MenuFamily::Main});
        // The form is given the address of this fixture's screens, so it must not be used after
        // the fixture is gone; the inherited TearDown releases the open forms before that.
        registry.add("KOVI_FORM", [this](const FormContext& c, QVariant* a) -> cbaseform* {
            return new kovi_form(c, a, &screens);
        });
        registry.add("MAIN_FORM", [this](const FormContext& c, QVariant* a) -> cbaseform* {
            return new main_form(c, a, &screens);
        });
    }
    // Gives null when no menu is open, since value(0) of an empty list is a null pointer. A
    // main_form passes the cast too, so the same helper serves both families.
    kovi_form* menu() const { return qobject_cast<kovi_form*>(mainMenuForms(context).value(0)); }
    QStringList buttons(int page) const {
        QStringList out;
        // Buttons count from 1 and the first null one ends the page. Without an open menu the loop
        // does not start and the list is empty.
        for (int b = 1; kovi_form* m = menu(); ++b) {
            framework::ui::ccommandbutton* button = m->button(page, b);
            if (!button) break;
            out << button->text() + (button->isEnabled() ? "" : " (off)");
        }
        return out;
    }

    ScreenRegistry screens;
};

TEST_F(MainMenuFormTest, EachGroupIsAPageOfButtonsTheUserMayOrMayNotUse) {
    app.appGlobals.gcid = "CLERK";
    app.appGlobals.gcaccessoptions = "0000001";
    mainmenu_open(context);
    ASSERT_NE(nullptr, menu());
    EXPECT_EQ(2, menu()->pages()->count());
    EXPECT_EQ((QStringList{"Journal Entry", "Chart of Accounts"}), buttons(1));
    EXPECT_EQ(QStringList{"Repair Orders"}, buttons(2));
    // The menu is closed and opened again because an open one would be left as it is, with its
    // buttons as they were first built.
    mainmenu_close(context);
    QApplication::processEvents();
    app.appGlobals.gcaccessoptions = "0000000";
    mainmenu_open(context);
    EXPECT_EQ((QStringList{"Journal Entry", "Chart of Accounts (off)"}), buttons(1));
}

TEST_F(MainMenuFormTest, AButtonOpensItsScreen) {
    mainmenu_open(context);
    ASSERT_NE(nullptr, menu());
    menu()->button(1, 1)->click();
    // The two forms are the menu, which stays open, and the screen its first button opened.
    EXPECT_EQ(2, window.openForms().size());
    EXPECT_EQ(QString("DEALS"), window.openForms().last()->formClass());
}

TEST_F(MainMenuFormTest, TheMarineMenuListsItsOwnVariants) {
    app.appGlobals.gcdealertype = "MA";
    mainmenu_open(context, 2, 1);
    ASSERT_NE(nullptr, menu());
    EXPECT_EQ(QString("MAIN_FORM"), menu()->formClass());
    EXPECT_EQ(QStringList{"Boat Repair Orders"}, buttons(2));
    // Pages count from 1 in the argument and from 0 in the tab widget, so the 2 passed to
    // mainmenu_open is index 1 here.
    EXPECT_EQ(1, menu()->pages()->currentIndex());
}

}  // namespace
}  // namespace torq::shell::ui
