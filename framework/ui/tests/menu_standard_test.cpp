// The standard menu after a sign-in: its pads, which File bars the active
// form allows, the administrator's bars, help, Exit and Close, the Edit
// bars on the current control and Print Setup.
#include <gtest/gtest.h>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "framework/ui/testing/printers.h"

#include "framework/ui/cbaseform.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "platform/report/report_output.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

// The order here is the order of the names availableFileBars returns, so expected lists must
// follow it. Change Password is not in the list, and its availability is not covered by tests that
// use it.
const QStringList kFileBars = {"oFileNewBar",          "oFileCloseBar",      "oFileSaveBar",
                               "oFileCancelBar",       "oFileDeleteBar",     "oFileRefreshBar",
                               "oFilePrintReportsBar", "oFilePrintSetupBar", "oFileUserPrefBar",
                               "oFileDBUtilsBar",      "oFileExitBar"};

class StandardMenuTest : public MenuFixture {
  protected:
    // The File bars that can be chosen, in menu order.
    QStringList availableFileBars(const cmenu& menu) {
        // Asks the bars by object name, so the result does not depend on their captions or
        // shortcuts.
        QStringList names;
        for (const QString& name : kFileBars) {
            if (available(barOf(menu, "oFilePad", name))) names << name;
        }
        return names;
    }

    // Leaves the menu with no form on top. Sign-in opens the main-menu form, so tests of that
    // state call this first, inside the signIn callback. Pending events are run before the menu is
    // examined.
    void closeAllForms() {
        for (cbaseform* form : window.openForms()) form->release();
        QCoreApplication::processEvents();
    }
};

// A form with one text box, for the Edit bars.
class TextForm : public cbaseform {
  public:
    TextForm(const FormContext& context, QVariant*) : cbaseform(context) {
        setWindowTitle("Notes");
        // The form is the box's Qt parent and deletes it, so box must not be used once the form is
        // gone.
        box = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(box);
    }
    QLineEdit* box;
};

// Printer prompts that note the status bar's text while they are asked.
class NotingPrompts : public report::OutputPrompts {
  public:
    // Keeps a plain pointer to the status bar without owning it, so the window must outlive this
    // object or the prompts must be taken out of use first.
    explicit NotingPrompts(QStatusBar* status) : status_(status) {}
    std::string askFileName(const std::string&) override { return {}; }
    // Copies the message at the moment of the question, which could not be seen afterwards because
    // the menu puts the earlier text back. Returning false declines the printer, so no dialog
    // opens.
    bool askPrinter(QPrinter&) override {
        seen << status_->currentMessage();
        return false;
    }
    // One entry for each time a printer was asked for, so its length also shows how often that
    // happened.
    QStringList seen;

  private:
    QStatusBar* status_;
};

}  // namespace

TEST_F(StandardMenuTest, TheMenuBarShowsItsPadsAfterTheLogin) {
    auto app = makeApp(true);
    signIn(*app, "SUPERVISOR", [&] {
        ASSERT_NE(nullptr, app->oMenu());
        // The developer pad is never shown without its marker file, and
        // Administration, which has no entries here, stays off the bar.
        EXPECT_EQ((QStringList{"&File", "&Edit", "&Navigation", "&System", "&Options", "&Window",
                               "&Help"}),
                  padTexts(window));
        EXPECT_FALSE(app->oMenu()->pad("oAdministrationPad")->getvisible());
        EXPECT_TRUE(window.menuBar()->isVisible());
        QStringList file;
        // Reads the real QMenu, with separators shown as "-", so the expected list pins down the
        // order, the grouping and the shortcut text after each tab.
        for (QAction* action : app->oMenu()->pad("oFilePad")->oPopup->qmenu()->actions())
            file << (action->isSeparator() ? QString("-") : action->text());
        EXPECT_EQ((QStringList{"&New\tCtrl+N", "C&lose", "-", "&Save\tCtrl+W", "&Cancel\tCtrl+E",
                               "&Delete", "-", "&Refresh\tCtrl+R", "-", "&Print reports...\tCtrl+P",
                               "Print Set&up...", "-", "User Pre&ferences", "Data&base Utilities",
                               "-", "Chan&ge Password...", "-", "E&xit\tAlt+F4"}),
                  file);
        EXPECT_EQ(QString("&About Torq..."),
                  barOf(*app->oMenu(), "oHelpPad", "oHelpAboutBar")->action()->text());
    });
    // The way out resets the menu bar.
    EXPECT_TRUE(padTexts(window).isEmpty());
    // Checked after signIn has returned, when the app has already taken its menu down.
    EXPECT_FALSE(window.menuBar()->isVisible());
}

TEST_F(StandardMenuTest, WithNoWindowOnTopOnlyTheBarsWithoutAFormAreAvailable) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        // The main-menu form is open after the sign-in, and while it is there the User Preferences
        // and Database Utilities bars would be unavailable.
        closeAllForms();
        const cmenu& menu = *app->oMenu();
        EXPECT_EQ((QStringList{"oFilePrintReportsBar", "oFilePrintSetupBar", "oFileUserPrefBar",
                               "oFileDBUtilsBar", "oFileExitBar"}),
                  availableFileBars(menu));
        // The pad itself is disabled here, not merely the bars inside it.
        for (const char* pad : {"oEditPad", "oNavigationPad"})
            EXPECT_FALSE(menu.pad(pad)->action()->isEnabled()) << pad;
        // The Window menu stays usable: its Main Menu bar brings the main
        // menu back.
        for (const char* pad : {"oFilePad", "oAdministrationPad", "oWindowPad", "oHelpPad"})
            EXPECT_TRUE(menu.pad(pad)->action()->isEnabled()) << pad;
        // A usable pad can still hold unavailable bars, as the Help pad shows below with Contents
        // and Search off and About on.
        EXPECT_TRUE(available(barOf(menu, "oWindowPad", "oWindowMainMenuBar")));
        EXPECT_FALSE(available(barOf(menu, "oHelpPad", "oHelpContentsBar")));
        EXPECT_FALSE(available(barOf(menu, "oHelpPad", "oHelpSearchBar")));
        EXPECT_TRUE(available(barOf(menu, "oHelpPad", "oHelpAboutBar")));
    });
}

TEST_F(StandardMenuTest, TheFileBarsFollowWhatTheActiveFormAllows) {
    // Each case changes a freshly opened RowsForm and lists which of the four bars remain. A form
    // left as it opens allows Save, Cancel and Delete, as the "no lAllowNew" case shows, so the
    // other cases are read as differences from that.
    struct Case {
        const char* name;
        std::function<void(RowsForm&)> set;
        QStringList bars;  // available among New, Save, Cancel, Delete
    } cases[] = {
        {"everything allowed",
         [](RowsForm& f) { f.allowNew = true; },
         {"oFileNewBar", "oFileSaveBar", "oFileCancelBar", "oFileDeleteBar"}},
        {"no lAllowNew", [](RowsForm&) {}, {"oFileSaveBar", "oFileCancelBar", "oFileDeleteBar"}},
        {"lAllowSave false",
         [](RowsForm& f) { f.allowSave = false; },
         {"oFileCancelBar", "oFileDeleteBar"}},
        {"read only",
         [](RowsForm& f) {
             // These rights take away Save and Cancel but not Delete, which does not follow the
             // rights in this or the next case.
             f.rights = EditRights{true, 1, 1};
         },
         {"oFileDeleteBar"}},
        {"neither add nor edit",
         [](RowsForm& f) {
             f.rights = EditRights{false, 2, 3};
         },
         {"oFileDeleteBar"}},
        {"edit only",
         [](RowsForm& f) {
             // Differs from the case before only in its last field, 1 in place of 3, and that is
             // enough to bring Save and Cancel back.
             f.rights = EditRights{false, 2, 1};
         },
         {"oFileSaveBar", "oFileCancelBar", "oFileDeleteBar"}},
        {"adding a row", [](RowsForm& f) { f.adding = true; }, {"oFileSaveBar", "oFileCancelBar"}},
        {"no operations", [](RowsForm& f) { f.operations.clear(); }, {}},
    };
    // The class has to be registered before the loop can open it, and the cast below relies on
    // ROWS being a RowsForm.
    addRowsForm("ROWS", "Rows", "", 3);
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        const cmenu& menu = *app->oMenu();
        for (const Case& c : cases) {
            auto* form = static_cast<RowsForm*>(open(*app, "ROWS"));
            // The form is changed after it has opened and no Refresh follows, so the answers have
            // to come from the form's state at the time of asking.
            c.set(*form);
            QStringList bars;
            // Names are gathered in the same order as the expected lists, since the comparison is
            // sensitive to order.
            for (const char* name :
                 {"oFileNewBar", "oFileSaveBar", "oFileCancelBar", "oFileDeleteBar"}) {
                if (available(barOf(menu, "oFilePad", name))) bars << name;
            }
            EXPECT_EQ(c.bars, bars) << c.name;
            // Close and Refresh need only a form; the forms that open with
            // nothing on top are unavailable while one is.
            EXPECT_TRUE(available(barOf(menu, "oFilePad", "oFileCloseBar"))) << c.name;
            EXPECT_TRUE(available(barOf(menu, "oFilePad", "oFileRefreshBar"))) << c.name;
            EXPECT_FALSE(available(barOf(menu, "oFilePad", "oFileUserPrefBar"))) << c.name;
            EXPECT_FALSE(available(barOf(menu, "oFilePad", "oFileDBUtilsBar"))) << c.name;
            // Navigation follows the operations as well: clearing them in the last case turns this
            // bar off along with the four File bars, while Close and Refresh stay on.
            EXPECT_EQ(!form->operations.isEmpty(),
                      available(barOf(menu, "oNavigationPad", "oNavFirstBar")))
                << c.name;
            // Released so that the next case starts from a new form with its default settings and
            // no trace of this one.
            form->release();
        }
    });
}

TEST_F(StandardMenuTest, DatabaseUtilitiesAndTheSystemBarAreForAdministrators) {
    addUser("BOB");
    // The second argument makes ADA an administrator. BOB, added without it, is the ordinary user.
    addUser("ADA", true);
    struct Case {
        const char* user;
        bool administrator;
    } cases[] = {{"BOB", false}, {"ADA", true}};
    for (const Case& c : cases) {
        auto app = makeApp(true);
        signIn(*app, c.user, [&] {
            // Needed for ADA: with a form on top, Database Utilities is unavailable to
            // administrators too, and the check would say nothing about the user.
            closeAllForms();
            const cmenu& menu = *app->oMenu();
            EXPECT_EQ(c.administrator, available(barOf(menu, "oFilePad", "oFileDBUtilsBar")))
                << c.user;
            cpopup* file = menu.pad("oFilePad")->oPopup;
            // The system bar is not among the standard File bars, so the test adds it by its class
            // name. Visibility is checked for this one, whereas Database Utilities is checked for
            // availability.
            ASSERT_TRUE(file->add("oFileSystemBar", "cfilesystembar", QVariantList{}));
            EXPECT_EQ(c.administrator, file->bar("oFileSystemBar")->getvisible()) << c.user;
        });
    }
}

TEST_F(StandardMenuTest, ExitEndsTheProgramWithoutAQuestion) {
    auto app = makeApp(true);
    // Cleared first, so that finding it true at the end shows Exit set it.
    globals.glonetimeshot = false;
    signIn(*app, "SUPERVISOR", [&] {
        // Triggers the Qt action, the same path a click or a shortcut takes, rather than calling
        // the bar directly.
        barOf(*app->oMenu(), "oFilePad", "oFileExitBar")->action()->trigger();
        EXPECT_TRUE(app->lisclean());
    });
    EXPECT_TRUE(globals.glonetimeshot);
    // An empty list means no message box was asked for on the way out.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(window.openForms().isEmpty());
    EXPECT_EQ(nullptr, app->oMenu());
}

TEST_F(StandardMenuTest, ExitWithAFormThatRefusesToCloseLeavesTheProgramRunning) {
    addRowsForm("ROWS", "Rows", "", 3);
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        auto* form = static_cast<RowsForm*>(open(*app, "ROWS"));
        // Makes the form turn down the close that Exit asks of it, which has to stop the whole
        // exit.
        form->refuseClose = true;
        barOf(*app->oMenu(), "oFilePad", "oFileExitBar")->action()->trigger();
        EXPECT_FALSE(app->lisclean());
        EXPECT_FALSE(globals.glonetimeshot);
        EXPECT_NE(nullptr, app->oMenu());
        // The two are the main-menu form and ROWS: a refused Exit must not leave the program
        // running with the other form already closed.
        EXPECT_EQ(2, window.openForms().size());

        // Close asks the form too: refused, then agreed.
        cbar* close = barOf(*app->oMenu(), "oFilePad", "oFileCloseBar");
        // Close acts on the form on top, ROWS, and the refusal keeps both forms open. Once the
        // form agrees, the same bar closes it and the main-menu form is left.
        close->action()->trigger();
        EXPECT_EQ(2, window.openForms().size());
        form->refuseClose = false;
        close->action()->trigger();
        EXPECT_EQ(1, window.openForms().size());
    });
    // Leaving the sign-in after a refused Exit must not mark the program as ending either.
    EXPECT_FALSE(globals.glonetimeshot);
}

TEST_F(StandardMenuTest, TheEditBarsActOnTheCurrentControl) {
    registry.add("NOTES", [](const FormContext& c, QVariant* a) -> cbaseform* {
        return new TextForm(c, a);
    });
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        auto* form = static_cast<TextForm*>(open(*app, "NOTES"));
        // The Edit bars work on the control that has the focus, so the box must have it before the
        // first bar is triggered.
        form->box->setFocus();
        // QLineEdit::setText clears the undo history, so the single Undo below can only reverse
        // the cut and brings back "Trade-in", not an empty box.
        form->box->setText("Trade-in");
        const cmenu& menu = *app->oMenu();
        // The order matters: Cut on a QLineEdit removes only the selected text, so everything has
        // to be selected first.
        barOf(menu, "oEditPad", "oEditSelectAllBar")->action()->trigger();
        EXPECT_EQ(QString("Trade-in"), form->box->selectedText());
        barOf(menu, "oEditPad", "oEditCutBar")->action()->trigger();
        EXPECT_EQ(QString(), form->box->text());
        barOf(menu, "oEditPad", "oEditUndoBar")->action()->trigger();
        EXPECT_EQ(QString("Trade-in"), form->box->text());
    });
}

TEST_F(StandardMenuTest, PrintSetupAsksForThePrinterUnderItsStatusMessage) {
    auto prompts = std::make_shared<NotingPrompts>(window.statusBar());
    // The prompts are set for the whole process, so they are installed before the bar is triggered
    // and removed at the end, or later tests would ask an object tied to this test's status bar.
    // The local shared pointer keeps seen readable after the removal.
    report::setOutputPrompts(prompts);
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        // Taken before the bar runs, because the text that has to come back is whatever the
        // sign-in left there.
        const QString before = window.statusBar()->currentMessage();
        barOf(*app->oMenu(), "oFilePad", "oFilePrintSetupBar")->action()->trigger();
        EXPECT_EQ(before, window.statusBar()->currentMessage());
    });
    report::setOutputPrompts(nullptr);
    // A single entry shows that the printer was asked for once, and that the message was already
    // up at that moment.
    EXPECT_EQ((QStringList{"Printer Setup"}), prompts->seen);
}
