// A signed-in screen for the tests of menus and toolbars: an installation
// with its system tables, an INI settings store in a temporary folder, the
// main window, a form registry, and sign-ins through the scripted login that
// run a test's steps inside the application's event loop.
#pragma once

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/settings_store.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/qvxapplication.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"

namespace torq::framework::ui {
class cbar;
class cmenu;
class cpad;
class ctoolbar;
}  // namespace torq::framework::ui

namespace torq::framework::testing {

// A form over a few rows held in memory: it provides the operations it is
// given, answers the navigation codes of a real form and logs what it ran.
class RowsForm : public ui::cbaseform, public ui::FormOperations {
  public:
    RowsForm(const ui::FormContext& context, QString caption, QString toolbar, int rows);

    bool provides(ui::FormOp op) const override { return operations.contains(op); }
    int perform(ui::FormOp op) override;
    std::optional<bool> lAllowNew() const override { return allowNew; }
    std::optional<bool> lAllowSave() const override { return allowSave; }
    bool lBOF() const override { return row <= 1; }
    bool lEOF() const override { return row >= rows; }
    bool addinprogress() const override { return !adding; }
    bool Closable() const override { return closable; }
    std::optional<ui::EditRights> oBizObj() const override { return rights; }
    bool QueryUnload() override { return !refuseClose; }

    QList<ui::FormOp> operations;
    int rows;
    int row = 1;
    std::optional<bool> allowNew;
    std::optional<bool> allowSave;
    std::optional<ui::EditRights> rights;
    bool adding = false;
    bool closable = true;
    bool refuseClose = false;
    int requeryResult = 0;
    QList<ui::FormOp> ran;
};

// Every operation a business-object form provides.
QList<ui::FormOp> allOperations();

class MenuFixture : public ::testing::Test {
  protected:
    static const QString kPassword;

    void SetUp() override;
    void TearDown() override;
    // Declares a test's own tables beside the system tables, before the
    // installation is made.
    virtual void declareTables(db::Catalogue& catalogue) { (void)catalogue; }

    // A new application object on the main window, created but not signed in.
    std::unique_ptr<ui::qvxapplication> makeApp(bool security = true);
    // Signs `user` in (without security: no login) and runs `steps` once the
    // event loop runs; the sign-in then ends with a cleanup unless a step
    // ended it. Returns when the application's Do returns.
    void signIn(ui::qvxapplication& app, const QString& user, const std::function<void()>& steps);
    // A user with the test password; SUPERVISOR has one from the start.
    void addUser(const QString& id, bool administrator = false);
    void addRight(const QString& id, const QString& resource, int level);
    // The settings store as a new application object reads it.
    csystemsetting& settings() { return *settings_; }

    // Registers a RowsForm class.
    void addRowsForm(const QString& className, const QString& caption, const QString& toolbar,
                     int rows, QList<ui::FormOp> operations = allOperations());
    // Opens a form by class through DoForm and returns it.
    ui::cbaseform* open(ui::qvxapplication& app, const QString& className);
    // Makes a form the active one.
    void activate(ui::cbaseform* form);

    QTemporaryDir dir;
    std::unique_ptr<db::Installation> installation;
    std::unique_ptr<db::Location> location;
    std::unique_ptr<cinifile> settings_;
    AppGlobals globals;
    ScriptedMessages messages;
    ScriptedLoginPrompt prompt;
    ui::MainWindow window;
    ui::FormRegistry registry;
    QTimer watchdog;
    ui::qvxapplication* running = nullptr;
};

// The menu bar's entry texts, in order, with their access-key markers.
QStringList padTexts(const ui::MainWindow& window);
// The pad or bar at a path below the menu: "oFilePad" or "oFilePad.oFileNewBar".
ui::cpad* padOf(const ui::cmenu& menu, const QString& pad);
ui::cbar* barOf(const ui::cmenu& menu, const QString& pad, const QString& bar);
// True while the entry can be chosen, as the drop-down shows it when it opens.
bool available(const ui::cbar* bar);
// The entry's state as it stands, without opening its drop-down.
bool shownEnabled(const ui::cbar* bar);

}  // namespace torq::framework::testing
