// The start-up program: finds the data folder, opens (on the first start
// creates, with its first company) the installation, the settings store and
// the main window, and runs one sign-in after another until one ends the
// program, each in the connected company with its company globals. The
// program takes no parameters; only tests and the run script point it at
// another data folder, through TORQ_HOME.
#pragma once

#include <filesystem>
#include <memory>

#include "framework/app_globals.h"
#include "framework/password_hash.h"
#include "platform/db/database.h"
#include "shell/company_setup.h"

namespace torq::framework {
class LoginPrompt;
class MessageService;
namespace ui {
class MainWindow;
}
}  // namespace torq::framework

namespace torq::app {

class velcaro;

// The first steps of a start, each waited for, up to half a minute, while
// another copy starting at the same moment holds the database (making a
// new installation or company): opening the installation at `root`, and
// connecting to its company with the company's preparation. Throw the
// DbError that stopped them, a database still busy after the wait too.
std::unique_ptr<db::Installation> openInstallation(const std::filesystem::path& root,
                                                   const db::DatabaseOptions& storage);
shell::Connection connectCompany(const db::Installation& installation);

class Startup {
  public:
    struct Options {
        std::filesystem::path dataFolder;  // empty: defaultDataFolder()
        // The folder of the user's settings file (preferences, positions).
        // Empty: the user's configuration folder. Never the data folder,
        // which every user of the installation shares.
        std::filesystem::path settingsFolder;
        framework::LoginPrompt* prompt = nullptr;       // null: the login dialogs
        framework::MessageService* messages = nullptr;  // null: the default service
        framework::PasswordCost passwordCost = framework::PasswordCost::interactive();
    };

    explicit Startup(Options options);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // The loop of sign-ins. Returns the program's exit code: 0 when a way
    // out ended the program or a login was cancelled, 1 when the data
    // folder, its databases or the connected company's database cannot be
    // opened (after a message), framework::kErrorExitCode when an error the
    // error handler reported gave up the sign-in.
    int run();

    // goApp while a sign-in runs, else null.
    velcaro* goApp() const { return current_; }
    framework::ui::MainWindow& mainWindow() const { return *window_; }
    const framework::AppGlobals& globals() const { return globals_; }

    // TORQ_HOME when it is set, else the user's application data folder.
    static std::filesystem::path defaultDataFolder();

  private:
    struct Data;
    Options options_;
    std::unique_ptr<framework::ui::MainWindow> window_;
    std::unique_ptr<Data> data_;
    framework::AppGlobals globals_;
    velcaro* current_ = nullptr;
};

}  // namespace torq::app
