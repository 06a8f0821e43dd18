// The main toolbar after a sign-in: docked at the top with its six
// buttons, the logout rule, Main Menu, the buttons that minimise the
// main-menu form before they open theirs, and the report designer's prompt.
#include <gtest/gtest.h>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTest>

#include "framework/ui/testing/printers.h"

#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/main_toolbar.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/tests/support/menu_fixture.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

// A modeless form that notes, when it is made, its argument and whether the
// main-menu form was minimised by then.
class NotingForm : public cbaseform {
  public:
    // The state is read during construction, so it shows the main-menu form as it was when this
    // form was being opened. Each form adds one entry: the state, a blank, and the arguments
    // joined by commas. Without an argument the entry ends in the blank, as in "minimised ".
    NotingForm(const FormContext& context, QVariant* argument, QStringList* log)
        : cbaseform(context) {
        setWindowTitle("Noted");
        // Stays as it is when no open form has a name beginning with KOVI_FORM; if several do, the
        // last one decides.
        QString state = "none open";
        for (cbaseform* form : context.host->openForms()) {
            if (form->objectName().startsWith("KOVI_FORM"))
                state = form->formWindow()->isMinimized() ? "minimised" : "normal";
        }
        QStringList arguments;
        if (argument)
            for (const QVariant& value : argument->toList()) arguments << value.toString();
        *log << state + " " + arguments.join(',');
    }
};

class MainToolbarTest : public MenuFixture {
  protected:
    // Null when the window has no such toolbar. It is looked up anew at each call, so a test with
    // several applications does not keep an old pointer.
    tbrDefaultAdminToolBar* mainToolbar() {
        return window.findChild<tbrDefaultAdminToolBar*>("otbrDefaultAdminToolBar");
    }
    QList<cbaseform*> mainMenuForms() {
        QList<cbaseform*> found;
        // The names carry a number, as in KOVI_FORM1, so only the beginning is compared. Which
        // class counts depends on gcdealertype at the time of the call.
        for (cbaseform* form : window.openForms())
            if (form->objectName().toUpper().startsWith(globals.gcdealertype == "MA" ? "MAIN_FORM"
                                                                                     : "KOVI_FORM"))
                found << form;
        return found;
    }
    // Sends a real press and release to the widget, so a disabled button does not react as it
    // would to a direct call of its handler.
    void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

}  // namespace

TEST_F(MainToolbarTest, TheTorqToolbarIsDockedAtTheTopWithItsSixButtons) {
    // A stored position is put in place first, to show that the toolbar is docked at the top
    // regardless of it.
    settings().set("Window Positions", "Torq Toolbar", "12,340");
    auto app = makeApp(true);
    signIn(*app, "SUPERVISOR", [&] {
        tbrDefaultAdminToolBar* toolbar = mainToolbar();
        // A failed ASSERT leaves only this lambda; signIn still does its cleanup and returns.
        ASSERT_NE(nullptr, toolbar);
        EXPECT_EQ(QString("Torq Toolbar"), toolbar->windowTitle());
        EXPECT_TRUE(toolbar->isVisible());
        EXPECT_FALSE(toolbar->isFloating());
        EXPECT_EQ(Qt::TopToolBarArea, window.toolBarArea(toolbar));
        QStringList buttons;
        for (QAction* slot : toolbar->actions()) {
            // Every slot must hold a toolbar button, so a separator among them would fail the
            // test. The list built here also fixes the order of the buttons.
            auto* button = qobject_cast<ctoolbarbutton*>(toolbar->widgetForAction(slot));
            ASSERT_NE(nullptr, button);
            buttons << button->objectName() + " " + button->picture() + " " + button->toolTip();
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        }
        EXPECT_EQ(
            (QStringList{"cmdTorqMenu graphics/menubt.png Main Menu",
                         "cmdReminder graphics/phone.png Reminder {Agenda}",
                         "cmdPrintReports graphics/printer.png Master Reports",
                         "cmdReportDesigner graphics/new.png User-Defined {Report Design}",
                         "cmdHelp graphics/help.png Help", "cmdLogout graphics/key.png Logout"}),
            buttons);
    });
    // Read once the sign-in has ended: the "12,340" from the start has been replaced by "0".
    EXPECT_EQ(QString("0"), settings().get("Window Positions", "Torq Toolbar"));
}

TEST_F(MainToolbarTest, LogoutDoesNothingWhileAnotherFormIsOpenAndBringsTheLoginBackOtherwise) {
    addRowsForm("DEALS", "Deals", "", 1);
    addRowsForm("frmapplicationusers", "Users", "", 1);
    // Starts as true so that the false expected at the end shows that something cleared it.
    globals.glonetimeshot = true;
    auto app = makeApp(true);
    signIn(*app, "SUPERVISOR", [&] {
        cbaseform* deals = open(*app, "DEALS");
        click(mainToolbar()->cmdLogout);
        EXPECT_FALSE(app->lisclean());
        // The main-menu form and DEALS: the refused logout closed neither.
        EXPECT_EQ(2, window.openForms().size());
        deals->release();
        // The users form may stay open: the logout closes it.
        open(*app, "frmapplicationusers")->setObjectName("frmapplicationusers1");
        click(mainToolbar()->cmdLogout);
        // The logout has done the cleanup itself, so signIn does not add its own.
        EXPECT_TRUE(app->lisclean());
    });
    EXPECT_FALSE(globals.glonetimeshot);
    EXPECT_TRUE(window.openForms().isEmpty());
    // The refused logout is silent too: neither a message nor a beep.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(0, messages.beeps);
}

TEST_F(MainToolbarTest, MainMenuReopensAClosedMainMenuFormAndBringsBackAMinimisedOne) {
    struct Case {
        const char* dealerType;
        const char* form;
    } cases[] = {{"NV", "KOVI_FORM1"}, {"MA", "MAIN_FORM1"}};
    for (const Case& c : cases) {
        // Set before the application is made and signed in, as it decides which main-menu form the
        // sign-in opens.
        globals.gcdealertype = c.dealerType;
        auto app = makeApp(false);
        signIn(*app, "", [&] {
            ASSERT_EQ(1, mainMenuForms().size());
            cbaseform* menu = mainMenuForms().first();
            EXPECT_EQ(QString(c.form), menu->objectName());
            menu->formWindow()->showMinimized();
            click(mainToolbar()->cmdTorqMenu);
            // Still one form: the minimised one is restored and no second one is opened beside it.
            ASSERT_EQ(1, mainMenuForms().size());
            EXPECT_FALSE(menu->formWindow()->isMinimized()) << c.dealerType;
            EXPECT_EQ(menu, window.activeForm()) << c.dealerType;
            // From here on the old pointer is not used; the reopened form is looked up afresh.
            menu->release();
            EXPECT_TRUE(mainMenuForms().isEmpty());
            click(mainToolbar()->cmdTorqMenu);
            ASSERT_EQ(1, mainMenuForms().size()) << c.dealerType;
            EXPECT_EQ(QString(c.form), mainMenuForms().first()->objectName());
        });
    }
}

TEST_F(MainToolbarTest, ReminderReportsAndHelpMinimiseTheMainMenuFormBeforeTheyOpenTheirs) {
    QStringList log;
    for (const char* name : {"RE_MAIN", "frmQVXReportForm", "frmQVXAppSplash"}) {
        registry.add(name, [&log, name](const FormContext& c, QVariant* a) -> cbaseform* {
            // The class name is logged before the form is constructed, so the log alternates
            // between a name and the state that the form noted. The log is captured by reference
            // and must outlive the factories' last call.
            log << name;
            return new NotingForm(c, a, &log);
        });
    }
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        tbrDefaultAdminToolBar* toolbar = mainToolbar();
        const QList<ctoolbarbutton*> opening = {toolbar->cmdReminder, toolbar->cmdPrintReports,
                                                toolbar->cmdHelp};
        for (ctoolbarbutton* button : opening) {
            // The previous click left the form minimised. Without restoring it, the second and
            // third buttons would appear to minimise it even if they did nothing.
            mainMenuForms().first()->formWindow()->showNormal();
            click(button);
        }
    });
    // Only the reminder passes arguments, a list of three zeros; the other two entries end in the
    // blank.
    EXPECT_EQ((QStringList{"RE_MAIN", "minimised 0,0,0", "frmQVXReportForm", "minimised ",
                           "frmQVXAppSplash", "minimised "}),
              log);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainToolbarTest, TheMainMenuFormComesBackAfterEachButtonThatMinimisedIt) {
    for (const char* name : {"RE_MAIN", "frmQVXReportForm", "frmQVXAppSplash"})
        registry.add(
            name, [](const FormContext& c, QVariant*) -> cbaseform* { return new cbaseform(c); });
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        tbrDefaultAdminToolBar* toolbar = mainToolbar();
        cbaseform* menu = mainMenuForms().first();
        cpopup* windows = app->oMenu()->pad("oWindowPad")->oPopup;
        for (ctoolbarbutton* button :
             {toolbar->cmdReminder, toolbar->cmdPrintReports, toolbar->cmdHelp}) {
            // Each button gets two rounds, one for each way back: first the Main Menu button, then
            // the form's entry in the Window menu. That makes six rounds on the same main-menu
            // form.
            for (bool fromWindowMenu : {false, true}) {
                click(button);
                ASSERT_TRUE(menu->formWindow()->isMinimized());
                if (fromWindowMenu) {
                    cbar* entry = nullptr;
                    // The entry is searched for in every round, because the forms opened by the
                    // buttons can change the list. It is recognised by its caption, which equals
                    // the form's title.
                    for (cbar* bar : windows->bars())
                        if (bar->cCaption == menu->windowTitle()) entry = bar;
                    ASSERT_NE(nullptr, entry);
                    entry->action()->trigger();
                } else {
                    click(toolbar->cmdTorqMenu);
                }
                EXPECT_FALSE(menu->formWindow()->isMinimized()) << fromWindowMenu;
                EXPECT_EQ(menu, window.activeForm()) << fromWindowMenu;
            }
        }
        // None of the six rounds has opened a second main-menu form.
        ASSERT_EQ(1, mainMenuForms().size());
    });
}

TEST_F(MainToolbarTest, TheReportDesignerAsksForALayoutAndACancelDoesNothing) {
    // The dialogs are shared beyond this test, and the replacement refers to local variables, so
    // the saved set must be put back before the test returns.
    ChooserDialogs saved = chooserDialogs();
    // The empty answer stands for a cancelled chooser, the path for a chosen layout. Each call
    // takes one, so the two clicks use up both.
    QStringList answers = {"", dir.filePath("GL100.lay")};
    QStringList filters;
    chooserDialogs().file = [&](QWidget*, const QString&, const QString& filter, const QString&) {
        filters << filter;
        return answers.takeFirst();
    };
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        click(mainToolbar()->cmdReportDesigner);
        EXPECT_TRUE(messages.shown.empty());
        // The expected message is scripted only after the cancel has been checked, and before the
        // click that brings it up.
        messages.expect("This function is not available yet.", mb::kAnswerOk);
        click(mainToolbar()->cmdReportDesigner);
    });
    chooserDialogs() = saved;
    // Two filters show that the chooser was asked at both clicks, while the single message below
    // belongs to the second.
    EXPECT_EQ((QStringList{"Report layouts (*.lay)", "Report layouts (*.lay)"}), filters);
    EXPECT_EQ(1u, messages.shown.size());
}
