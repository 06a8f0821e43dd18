// The application object's core layer: its four children, the program's
// settings they set from the store, the preferences applied at creation,
// and the settings put back when the object goes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/security.h"
#include "framework/settings_store.h"
#include "framework/utility.h"

namespace torq::framework {
namespace {

// A signed-in user with nothing but an id.
class SignedInUser : public csecurity {
  public:
    explicit SignedInUser(QString id) : id_(std::move(id)) {}
    QString cUserId() const override { return id_; }
    bool lAdministrator() const override { return false; }
    bool lGroupManager() const override { return false; }
    // Any permission asked for is granted, while both role questions answer false, so results that
    // differ between test cases cannot come from the rights of the user.
    int GetPermission(const QString&) const override { return security::kAllowed; }
    void SetSecurity(QObject*) const override {}
    void Logout() override {}

  private:
    QString id_;
};

// An application object without screens: the login signs `user` in (none
// when it is empty), and the steps of the sign-in are recorded instead of
// shown.
class CoreApplication : public capplication {
  public:
    explicit CoreApplication(const ApplicationEnvironment& env) : capplication(env) {
        csecurityclass = "TESTSECURITY";
    }

    QString user;
    QStringList steps;

  protected:
    // Reads user at the moment of the call, so a test can set it after init() and before Do(). The
    // caller owns the result.
    std::unique_ptr<csecurity> createSecurity() override {
        if (user.isEmpty()) return nullptr;
        return std::make_unique<SignedInUser>(user);
    }
    void openForm(const QString& className) override { steps << "form " + className; }
    // Records and returns at once, so Do() comes back to the test instead of waiting for events.
    void runEventLoop() override { steps << "loop"; }
    void endEventLoop() override {}
    bool releaseforms() override { return true; }
    bool activeFormIsModal() const override { return false; }
    void showmenu() override { steps << "menu"; }
};

class ApplicationCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The environment gets the addresses of the fixture's own store and globals, so a test
        // fills those two first and creates the application afterwards.
        env.settings = &store;
        env.globals = &globals;
    }
    void prefer(const char* entry, const QString& value) {
        ASSERT_TRUE(store.set("preferences", entry, value));
    }

    // Declared before the store because members are built in order and the store takes its folder
    // from dir.path().
    QTemporaryDir dir;
    cinifile store{"torq.ini", dir.path()};
    AppGlobals globals;
    ApplicationEnvironment env;
};

TEST_F(ApplicationCoreTest, ItsChildrenAreTheEnvironmentToolbarsFormsAndFileToolsInThatOrder) {
    CoreApplication app(env);
    ASSERT_TRUE(app.init());
    ASSERT_EQ(4, app.getobjectcount());
    const char* names[] = {"oEnvironment", "oToolbars", "oForms", "oFileTools"};
    // The child list counts from 1 and the array from 0: i = 0 compares "oEnvironment" with
    // get(1), i = 3 compares "oFileTools" with get(4).
    for (int i = 0; i < 4; ++i) EXPECT_EQ(QString(names[i]), app.get(i + 1)->objectName()) << i;
    EXPECT_EQ(app.get(1), app.oEnvironment());
    EXPECT_EQ(app.get(4), app.oFileTools());
    EXPECT_TRUE(IsA(app.oEnvironment(), "cglobalenvironment"));

    // With nothing stored, the program starts with the bell on, the clock in
    // the status bar and CONFIRM on.
    EXPECT_TRUE(app.globalSettings().bell);
    EXPECT_EQ(QString("STATUS"), app.globalSettings().clock);
    EXPECT_TRUE(app.formatSettings().confirm);
}

TEST_F(ApplicationCoreTest, OnOffSettingsOfTheStoreSetTheProgramsSwitches) {
    ASSERT_TRUE(store.set("On Off Settings", "SET BELL", "OFF"));
    // The clock setting holds a place and not a switch, so a stored ON is expected back as STATUS.
    ASSERT_TRUE(store.set("On Off Settings", "SET CLOCK", "ON"));
    ASSERT_TRUE(store.set("On Off Settings", "SET CONFIRM", "OFF"));
    CoreApplication app(env);
    ASSERT_TRUE(app.init());
    EXPECT_FALSE(app.globalSettings().bell);
    EXPECT_EQ(QString("STATUS"), app.globalSettings().clock);
    EXPECT_FALSE(app.formatSettings().confirm);
}

TEST_F(ApplicationCoreTest, StoredPreferencesAreAppliedAndOnesTheSettingRefusesChangeNothing) {
    // The Sound preference is expected to take a file that exists, even an empty one; the name
    // missing.wav is never created and leaves the setting empty.
    QFile sound(dir.filePath("ding.wav"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
    // The read function turns a number, a flag or a character into text, so one table can hold all
    // the settings. A refused value shows as the default: Hours 13 gives 12, Decimals 40 gives 2,
    // and the two-character separator ".." gives ",".
    struct Case {
        const char* entry;
        QString stored;
        std::function<QString(const capplication&)> read;
        QString expected;
    };
    const auto format = [](const capplication& a) { return a.formatSettings(); };
    const auto global = [](const capplication& a) { return a.globalSettings(); };
    const Case cases[] = {
        {"Clock", "OFF", [&](auto& a) { return global(a).clock; }, "OFF"},
        {"Hours", "24", [&](auto& a) { return QString::number(global(a).hours); }, "24"},
        {"Hours", "13", [&](auto& a) { return QString::number(global(a).hours); }, "12"},
        {"BELL", "OFF", [&](auto& a) { return QString(global(a).bell ? "ON" : "OFF"); }, "OFF"},
        {"Sound", sound.fileName(), [&](auto& a) { return global(a).sound; }, sound.fileName()},
        {"Sound", dir.filePath("missing.wav"), [&](auto& a) { return global(a).sound; }, ""},
        {"Decimals", "         4", [&](auto& a) { return QString::number(format(a).decimals); },
         "4"},
        {"Decimals", "40", [&](auto& a) { return QString::number(format(a).decimals); }, "2"},
        {"Currency Symbol", " EUR ", [&](auto& a) { return format(a).currencySymbol; }, "EUR"},
        {"Place Currency Symbol", "RIGHT",
         [&](auto& a) { return QString(format(a).currencyLeft ? "LEFT" : "RIGHT"); }, "RIGHT"},
        {"Thousands Separator", ".", [&](auto& a) { return QString(format(a).separator); }, "."},
        {"Thousands Separator", "..", [&](auto& a) { return QString(format(a).separator); }, ","},
        {"Decimal Separator", ",", [&](auto& a) { return QString(format(a).point); }, ","},
        {"Date Separator", "-", [&](auto& a) { return format(a).mark; }, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry + (" " + c.stored).toStdString());
        // The file goes before each case so that one preference is tested alone and the entries of
        // earlier cases do not pile up.
        QFile::remove(dir.filePath("torq.ini"));
        prefer(c.entry, c.stored);
        CoreApplication app(env);
        ASSERT_TRUE(app.init());
        EXPECT_EQ(c.expected, c.read(app));
    }
}

TEST_F(ApplicationCoreTest, TheSignInShowsTheMenuByTheHideSwitchAndOpensTheDealersMainMenu) {
    // The steps list is compared whole, so it fixes the order too: menu, form, loop. In these
    // cases only dealer type MA leads to MAIN_FORM; an empty or unknown type falls to KOVI_FORM
    // like the others.
    struct Case {
        const char* user;
        bool hideMenu;
        const char* dealerType;
        QStringList steps;
    };
    const Case cases[] = {
        {"BOB", false, "MA", {"menu", "form MAIN_FORM", "loop"}},
        {"BOB", true, "MA", {"form MAIN_FORM", "loop"}},
        // The supervisor always gets the menu bar; trailing blanks do not count.
        {"SUPERVISOR", true, "NV", {"menu", "form KOVI_FORM", "loop"}},
        {"SUPERVISOR   ", true, "UV", {"menu", "form KOVI_FORM", "loop"}},
        {"SUPERVISORS", true, "CY", {"form KOVI_FORM", "loop"}},
        {"BOB", false, "RV", {"menu", "form KOVI_FORM", "loop"}},
        {"BOB", false, "", {"menu", "form KOVI_FORM", "loop"}},
        {"BOB", false, "XX", {"menu", "form KOVI_FORM", "loop"}},
        // A cancelled login: nothing of the running program is set up.
        {"", false, "MA", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.dealerType);
        globals.glhidemenu = c.hideMenu;
        globals.gcdealertype = c.dealerType;
        // A marker that a completed sign-in overwrites with the user's id; if it is still there
        // after Do(), the login left the globals alone.
        globals.gcid = "before";
        CoreApplication app(env);
        ASSERT_TRUE(app.init());
        app.user = c.user;
        app.Do();
        EXPECT_EQ(c.steps, app.steps);
        // An empty name has the terminating zero as its first character and so picks "before". The
        // blanks of "SUPERVISOR   " must stay in gcid, although the menu rule ignores them.
        EXPECT_EQ(QString(*c.user ? c.user : "before"), globals.gcid);
    }
}

TEST_F(ApplicationCoreTest, TheCurrentFolderFoundAtCreationComesBackWhenTheObjectGoes) {
    QTemporaryDir elsewhere;
    const QString start = QDir::currentPath();
    {
        // The inner block ends the application's life before the folder is checked, since its
        // destructor does the restoring.
        CoreApplication app(env);
        ASSERT_TRUE(app.init());
        ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    }
    // Both sides are made canonical because a path may run through a symbolic link and then differ
    // in text for the same folder.
    EXPECT_EQ(QDir(start).canonicalPath(), QDir::current().canonicalPath());
    // Should the expectation above fail, the process still leaves the temporary folder, which is
    // deleted at the end of the test.
    QDir::setCurrent(start);
}

}  // namespace
}  // namespace torq::framework
