// The start-up program and the loop of sign-ins.
#include "app/startup.h"

#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include "app/all_tables.h"
#include "app/subsystems.h"
#include "app/velcaro.h"
#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/private_files.h"
#include "framework/run_registry.h"
#include "framework/secret_box.h"
#include "framework/settings_store.h"
#include "framework/storage_file.h"
#include "framework/string_table.h"
#include "framework/ui/dictionary_viewer.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/login_dialog.h"
#include "framework/ui/main_window.h"
#include "framework/ui/window_placement.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "shell/company_setup.h"
#include "shell/de_tables.h"
#include "shell/screen_registry.h"

namespace torq::app {

struct Startup::Data {
    std::unique_ptr<db::Installation> installation;
    shell::Connection connection;
    std::unique_ptr<framework::cinifile> settings;
    std::unique_ptr<framework::ui::DialogLoginPrompt> dialogs;
    // The folder of the files a run writes for mail or preview: the user's
    // own (0700), under a name no one can foresee, removed with the run.
    std::unique_ptr<QTemporaryDir> tempFiles;
};

namespace {

void cannotOpen(framework::MessageService& messages, const std::filesystem::path& folder,
                const db::DbError& e) {
    messages.messageBox(QString("The data folder %1 cannot be opened: %2")
                            .arg(QString::fromStdString(folder.string()), e.what()),
                        framework::mb::kStop, framework::applicationName());
}

// Runs `step` again, a fifth of a second later, while the database it
// works on is held by another copy, for half a minute at most.
template <class Step>
auto waitingWhileBusy(Step&& step) -> decltype(step()) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        try {
            return step();
        } catch (const db::DbError& e) {
            if (e.number() != db::err::kFileInUseByAnother ||
                std::chrono::steady_clock::now() >= until)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

}  // namespace

std::unique_ptr<db::Installation> openInstallation(const std::filesystem::path& root,
                                                   const db::DatabaseOptions& storage) {
    return waitingWhileBusy(
        [&] { return std::make_unique<db::Installation>(root, declareAllTables(), storage); });
}

shell::Connection connectCompany(const db::Installation& installation) {
    return waitingWhileBusy([&] { return shell::connect(installation, prepareCompany); });
}

std::filesystem::path Startup::defaultDataFolder() {
    const QString home = qEnvironmentVariable("TORQ_HOME");
    if (!home.isEmpty()) return home.toStdString();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

Startup::Startup(Options options)
    : options_(std::move(options)),
      window_(std::make_unique<framework::ui::MainWindow>()),
      data_(std::make_unique<Data>()) {
    if (options_.dataFolder.empty()) options_.dataFolder = defaultDataFolder();
    window_->setWindowTitle(framework::applicationName());
}

Startup::~Startup() = default;

int Startup::run() {
    framework::MessageService& messages =
        options_.messages ? *options_.messages : framework::defaultMessageService();
    const std::filesystem::path root = options_.dataFolder;
    try {
        if (!QDir().mkpath(QString::fromStdString(root.string())))
            throw db::DbError(db::err::kFileAccessDenied, root.string());
        // The databases hold employees' social insurance numbers and bank
        // accounts: the folder and all it holds are the user's alone, made
        // so from now on and set so for what an earlier start left.
        framework::keepDataFolderPrivate(root);
        // The data folder names where the installation lives; the first
        // start creates it there, in the folder or on the server.
        db::DatabaseOptions storage = framework::storageOf(root);
        storage.create = true;
        data_->installation = openInstallation(root, storage);
    } catch (const db::DbError& e) {
        cannotOpen(messages, root, e);
        return 1;
    }
    // The key that seals the mail passwords lives beside the installation,
    // in no database: made with it, readable by its owner only.
    try {
        framework::SecretBox(framework::SecretBox::keyFileOf(root), true);
    } catch (const std::runtime_error& e) {
        messages.messageBox(QString::fromStdString(e.what()), framework::mb::kExclamation,
                            "Warning");
    }
    // Each user keeps their own preferences and positions: the settings
    // file is the user's, never one in the data folder that every user of
    // the installation shares.
    data_->settings = std::make_unique<framework::cinifile>(
        framework::getstring("INIFILE", framework::kAppInclTable),
        QString::fromStdString(options_.settingsFolder.string()));

    registerAllForms(framework::ui::FormRegistry::global(), shell::ScreenRegistry::global());
    registerAllRuns(framework::RunRegistry::global());
    // Every application object gets the data dictionary's meta manager.
    framework::ui::installDataDictionary();

    framework::LoginPrompt* prompt = options_.prompt;
    if (!prompt) {
        data_->dialogs = std::make_unique<framework::ui::DialogLoginPrompt>(window_.get());
        prompt = data_->dialogs.get();
    }

    framework::ApplicationEnvironment env;
    env.settings = data_->settings.get();
    env.messages = &messages;
    env.globals = &globals_;
    velcaro::Screen screen;
    screen.window = window_.get();
    screen.prompt = prompt;
    screen.passwordCost = options_.passwordCost;

    // The main window's place is the user's: put back as it opens, kept as
    // the program ends, however it ends.
    const QString placeSection = QStringLiteral("Window Positions");
    const QString placeEntry = QStringLiteral("Main Window");
    // The first start, and a user who left it filling the screen, open it
    // filling the available area of the screen it opens on.
    const QString kept = data_->settings->get(placeSection, placeEntry);
    if (framework::ui::fillsScreen(kept) || !framework::ui::restoreWindowPlace(*window_, kept))
        window_->fillAvailableScreen();
    const auto keepsPlace = qScopeGuard([&] {
        data_->settings->set(placeSection, placeEntry, framework::ui::windowPlaceText(*window_));
    });
    window_->show();
    for (;;) {
        // Every sign-in works in the company the connection names now, with
        // the company globals read from it: after Connect saved another
        // company, the next sign-in is in that one.
        try {
            data_->connection = connectCompany(*data_->installation);
            db::Session session(*data_->connection.location);
            shell::readCompanyGlobals(session, globals_);
        } catch (const db::DbError& e) {
            cannotOpen(messages, root, e);
            return 1;
        }
        globals_.gcdirectorypathdata = data_->connection.searchPath;
        data_->tempFiles = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/torq-XXXXXX");
        if (!data_->tempFiles->isValid()) {
            messages.messageBox(
                QString("The program's own temporary folder cannot be made under %1: %2")
                    .arg(QDir::tempPath(), data_->tempFiles->errorString()),
                framework::mb::kStop, framework::applicationName());
            return 1;
        }
        globals_.gcusertempfiles = data_->tempFiles->path() + "/";
        env.location = data_->connection.location.get();
        auto goApp = std::make_unique<velcaro>(env, screen);
        if (!goApp->init()) return 1;
        current_ = goApp.get();
        const bool ran = framework::guardedCall("startup", [&] { goApp->Do(); });
        const bool signedOut = goApp->lisclean();
        current_ = nullptr;
        goApp.reset();
        data_->tempFiles.reset();
        // A sign-in given up by an error ends the program with the error's
        // code, a failed or cancelled login with 0; otherwise the way out
        // decides between the end and a new login.
        if (!signedOut) return ran ? 0 : framework::kErrorExitCode;
        if (globals_.glonetimeshot) return 0;
    }
}

}  // namespace torq::app
