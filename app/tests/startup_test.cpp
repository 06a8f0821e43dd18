// The whole road headless: the first start creates the installation, has
// the SUPERVISOR password set, logs in, shows the main window and the
// main-menu form, logs out, logs in again and exits with code 0.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "framework/ui/testing/printers.h"
#include "platform/testing/test_database.h"

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/password_hash.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_prompt.h"
#include "platform/db/db_error.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;

namespace {

// Drives a Startup from its first start to its exit code with nobody at the keyboard. The tests
// queue scripted answers in `prompt` and `messages` before run(), since run() returns only when
// the program has ended. What must be seen of the live program is read in the whenSignedIn
// handler, which also closes the main window so that run() can return. Tests that never sign in
// end by a nullopt answer or by an error instead. Starts within one test share the fixture's data
// folder, so a second start finds the installation the first one made.
const QString kPassword = "Tr0ub4dor&3";

// Runs at the program's own password cost, as a user's start does.
class StartupTest : public app::testing::StartupFixture {
  protected:
    StartupTest() : StartupFixture(180000, PasswordCost::interactive()) {}
};

}  // namespace

// The handler runs once for each sign-in: the first time it logs out, which leads to the second
// queued login, and the second time it closes the window, which ends run().
TEST_F(StartupTest, FirstStartRunsTheWholeRoadAndExitsWithZero) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    // The same user in small letters: the second sign-in must succeed whatever the case of the
    // user name.
    prompt.logins.push_back(LoginPrompt::Credentials{"supervisor", kPassword});
    QStringList seen;
    whenSignedIn([&](int n) {
        ui::MainWindow& window = startup.mainWindow();
        seen << window.windowTitle();
        const auto forms = window.openForms();
        seen << (forms.isEmpty() ? QString() : forms.first()->objectName());
        seen << QString::number(window.isVisible());
        if (n == 1) {
            EXPECT_TRUE(startup.goApp()->Logout());
            return;
        }
        // The answer is queued before close(), because closing the window is what raises the
        // question.
        messages.expect("Exit Torq?", mb::kAnswerYes);
        window.close();
    });
    EXPECT_EQ(0, startup.run());
    EXPECT_EQ(1, prompt.newPasswordsAsked);
    EXPECT_EQ(2, prompt.loginsAsked);
    // Three entries for each of the two sign-ins: window title, name of the first open form, and
    // "1" for a visible window. A logout that left something behind would show in the second
    // three.
    EXPECT_EQ((QStringList{"Torq", "KOVI_FORM1", "1", "Torq", "KOVI_FORM1", "1"}), seen);
    EXPECT_EQ(QString("SUPERVISOR"), startup.globals().gcid.trimmed());
    if (torq::testing::testBackend() == "sqlite") {
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("QVXDATA/system.db")));
    }
    // The application object lives only as long as the sign-in, so nothing may use goApp() once
    // run() has returned.
    EXPECT_EQ(nullptr, startup.goApp());
}

// The files a sign-in writes for mail or preview go in a folder of the
// user's own, under a name no one foresees, removed when the sign-in ends.
TEST_F(StartupTest, TheTemporaryFilesGoInAFolderOfTheUsersOwnRemovedAfter) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    QString folder;
    QFileDevice::Permissions permissions;
    whenSignedIn([&](int) {
        // Folder name and permissions are taken while the user is signed in, as the folder is gone
        // by the time run() returns.
        folder = startup.globals().gcusertempfiles;
        permissions = QFileInfo(folder).permissions();
        messages.expect("Exit Torq?", mb::kAnswerYes);
        startup.mainWindow().close();
    });
    EXPECT_EQ(0, startup.run());
    ASSERT_TRUE(folder.endsWith('/')) << folder.toStdString();
    EXPECT_NE(QDir(QDir::tempPath()).canonicalPath() + "/",
              QDir(folder).canonicalPath() + "/");
    // Qt reports the owner's rights twice for a file of the current user, as Owner and as User
    // flags. Equality with these six therefore means mode 0700, with no right for group or others.
    EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                  QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser,
              permissions);
    EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
}

// The database files were made readable by every local user (0644), with
// employees' social insurance numbers and bank accounts in them.
TEST_F(StartupTest, TheDataFolderAndWhatItHoldsAreTheUsersAloneNewAndUpgraded) {
    namespace fs = std::filesystem;
    const fs::path root = dir.path().toStdString();
    // What an earlier version left, readable by all.
    fs::create_directories(root / "TEMPLATE" / "GRAPHICS");
    { std::ofstream(root / "TEMPLATE" / "GRAPHICS" / "LOGO.JPG") << "x"; }
    // The modes are set explicitly, because those of newly created files depend on the umask of
    // whoever runs the test.
    fs::permissions(root, fs::perms(0755), fs::perm_options::replace);
    fs::permissions(root / "TEMPLATE", fs::perms(0755), fs::perm_options::replace);
    fs::permissions(root / "TEMPLATE" / "GRAPHICS" / "LOGO.JPG", fs::perms(0644),
                    fs::perm_options::replace);
    Startup startup(options());
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    // No login is given, so the program ends with code 0 after the installation is made and before
    // a main window is needed.
    prompt.logins.push_back(std::nullopt);
    EXPECT_EQ(0, startup.run());
    // Keeps the nine read, write and execute bits only; a set-group-ID or sticky bit on a folder
    // does not disturb the comparison.
    const auto mode = [](const fs::path& p) {
        return static_cast<unsigned>(fs::status(p).permissions() & fs::perms::all);
    };
    EXPECT_EQ(0700u, mode(root));
    EXPECT_EQ(0700u, mode(root / "TEMPLATE"));
    EXPECT_EQ(0600u, mode(root / "TEMPLATE" / "GRAPHICS" / "LOGO.JPG"));
    // Everything the first start made, the databases and the key among it.
    int files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        // The text is looked for in the whole path, the temporary folder's own part included. Were
        // that part to contain "/user", every entry would be skipped and the count below would
        // fail.
        if (e.is_symlink() || e.path().string().find("/user") != std::string::npos) continue;
        EXPECT_EQ(e.is_directory() ? 0700u : 0600u, mode(e.path())) << e.path();
        ++files;
    }
    // Needs at least three entries looked at, so that the loop cannot pass by having checked
    // nothing.
    EXPECT_LT(2, files);
    if (torq::testing::testBackend() == "sqlite") {
        EXPECT_EQ(0600u, mode(root / "QVXDATA" / "system.db"));
    }
}

// The first start only sets the password and gives up at the login. The second must go straight to
// the login, refuse one password and accept the next.
TEST_F(StartupTest, ASecondStartAsksNoNewPasswordAndRefusesAWrongOne) {
    {
        Startup first(options());
        prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
        prompt.logins.push_back(std::nullopt);
        EXPECT_EQ(0, first.run());
    }
    Startup second(options());
    running = &second;
    // Differs from kPassword only in the case of its first letter, so this also shows that
    // passwords, unlike user names, are compared with case.
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", "tr0ub4dor&3"});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    messages.expect("not correct", mb::kAnswerOk);
    whenSignedIn([&](int n) {
        // Logins are counted over both starts: the one given up is 1, the refused one 2 and the
        // accepted one 3, the same three that loginsAsked shows at the end.
        if (n < 3) return;
        messages.expect("Exit Torq?", mb::kAnswerYes);
        second.mainWindow().close();
    });
    EXPECT_EQ(0, second.run());
    EXPECT_EQ(1, prompt.newPasswordsAsked);
    EXPECT_EQ(3, prompt.loginsAsked);
}

TEST_F(StartupTest, AnsweringNoToTheExitQuestionChangesNothing) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    // Starts as false, so the test also fails when the handler never runs.
    bool stillRunning = false;
    whenSignedIn([&](int) {
        app::velcaro* goApp = startup.goApp();
        messages.expect("Exit Torq?", mb::kAnswerNo);
        startup.mainWindow().close();
        // Lets events that the refused close may have queued take effect before the state is
        // looked at; a late shutdown would otherwise go unnoticed.
        QApplication::processEvents();
        // The same application object, not merely a non-null one: a silent logout and new login
        // would give another.
        stillRunning = startup.goApp() == goApp && !goApp->lisclean() &&
                       startup.mainWindow().openForms().size() == 1 &&
                       startup.mainWindow().isVisible();
        messages.expect("Exit Torq?", mb::kAnswerYes);
        startup.mainWindow().close();
    });
    EXPECT_EQ(0, startup.run());
    EXPECT_TRUE(stillRunning);
}

TEST_F(StartupTest, EachUserKeepsTheirOwnSettingsOutsideTheSharedDataFolder) {
    // Two users of one installation, each with their own settings folder.
    QTemporaryDir mary;
    QTemporaryDir john;
    // One whole start, sign-in and exit on the shared data folder with the given user's settings
    // folder; `step` runs while the user is signed in.
    const auto signInAs = [&](const QTemporaryDir& user, const std::function<void()>& step) {
        Startup::Options o = options();
        o.settingsFolder = user.path().toStdString();
        Startup startup(o);
        running = &startup;
        prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
        whenSignedIn([&](int) {
            step();
            messages.expect("Exit Torq?", mb::kAnswerYes);
            startup.mainWindow().close();
        });
        EXPECT_EQ(0, startup.run());
        // `startup` is destroyed when this lambda returns, so the pointer must not outlive it.
        running = nullptr;
    };
    // Queued once for both users: the password belongs to the shared installation, and the second
    // start does not ask for a new one.
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    signInAs(mary,
             [&] { EXPECT_TRUE(running->goApp()->setsetting("Preferences", "Clock", "OFF")); });
    // A value that no setting has, so that the empty text expected below proves the setting was
    // read and found unset.
    QString johnsClock = "unread";
    signInAs(john, [&] { johnsClock = running->goApp()->getsetting("Preferences", "Clock"); });

    EXPECT_EQ(QString(), johnsClock);
    EXPECT_TRUE(QFileInfo::exists(mary.filePath("torq.ini")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("torq.ini")));
}

// Each refusal asks again and hands the reason to the next question. The first question thus
// carries no message, the second the empty-password one and the third the mismatch; giving up
// there ends the program with code 0 before any login.
TEST_F(StartupTest, TheFirstPasswordMustBeTypedTheSameTwiceAndNotEmpty) {
    Startup startup(options());
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{"", ""});
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, "other"});
    prompt.newPasswords.push_back(std::nullopt);
    EXPECT_EQ(0, startup.run());
    EXPECT_EQ(3, prompt.newPasswordsAsked);
    EXPECT_EQ(
        (QStringList{"", "The password cannot be empty.", "The two passwords are not the same."}),
        prompt.messages);
    EXPECT_EQ(0, prompt.loginsAsked);
}

TEST_F(StartupTest, ASignInGivenUpByAnErrorEndsWithTheErrorCode) {
    // The user table is held by another user while the login reads it: the
    // error handler tells the user, the sign-in is given up, and the
    // program's exit code says it did not end by a way out.
    struct HeldTable : LoginPrompt {
        std::optional<Credentials> askLogin(const QString&, const QString&) override {
            throw db::DbError(db::err::kFileInUseByAnother, "appusers");
        }
        std::optional<NewPassword> askNewPassword(const QString&, const QString&) override {
            throw db::DbError(db::err::kFileInUseByAnother, "appusers");
        }
    } held;
    // A copy of the fixture's options with only the prompt replaced, so the first question the
    // program asks throws.
    Startup::Options o = options();
    o.prompt = &held;
    Startup startup(o);
    messages.expect("appusers", mb::kAnswerOk);
    EXPECT_EQ(framework::kErrorExitCode, startup.run());
}

TEST_F(StartupTest, AFolderThatCannotBeCreatedEndsWithAMessage) {
    Startup::Options o = options();
    // The kernel's /proc file system lets nobody create folders in it, not even root, so this
    // fails under any account.
    o.dataFolder = "/proc/torq-cannot-be-here";
    Startup startup(o);
    messages.expect("cannot be opened", mb::kAnswerOk);
    EXPECT_EQ(1, startup.run());
}

// The first start records the untouched geometry, then moves and resizes the window before closing
// it. The second start must open with that position and size.
TEST_F(StartupTest, TheMainWindowFirstFillsTheScreenAndThenOpensWhereTheUserLeftIt) {
    QRect first;
    QRect available;
    {
        Startup startup(options());
        running = &startup;
        prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
        prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
        whenSignedIn([&](int) {
            ui::MainWindow& window = startup.mainWindow();
            first = window.frameGeometry();
            available = window.screen()->availableGeometry();
            // The user makes it smaller and moves it aside.
            window.resize(700, 500);
            window.move(60, 40);
            messages.expect("Exit Torq?", mb::kAnswerYes);
            window.close();
        });
        EXPECT_EQ(0, startup.run());
        running = nullptr;
    }
    // Compared with the available area, which leaves out panels and docks, and with the window's
    // frame counted in.
    EXPECT_EQ(available, first);
    Startup second(options());
    running = &second;
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    QRect again;
    whenSignedIn([&](int) {
        // pos() includes the frame and size() leaves it out, just as move() and resize() take
        // them, so the rectangle can be compared with the numbers set above.
        again = QRect(second.mainWindow().pos(), second.mainWindow().size());
        messages.expect("Exit Torq?", mb::kAnswerYes);
        second.mainWindow().close();
    });
    EXPECT_EQ(0, second.run());
    EXPECT_EQ(QRect(60, 40, 700, 500), again);
}
