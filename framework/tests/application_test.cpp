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

// An application object without screens: no login, no forms, no loop.
class CoreApplication : public capplication {
  public:
    explicit CoreApplication(const ApplicationEnvironment& env) : capplication(env) {}

  protected:
    std::unique_ptr<csecurity> createSecurity() override { return nullptr; }
    void openForm(const QString&) override {}
    void runEventLoop() override {}
    void endEventLoop() override {}
    bool releaseforms() override { return true; }
    bool activeFormIsModal() const override { return false; }
};

class ApplicationCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env.settings = &store;
        env.globals = &globals;
    }
    void prefer(const char* entry, const QString& value) {
        ASSERT_TRUE(store.set("preferences", entry, value));
    }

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
    ASSERT_TRUE(store.set("On Off Settings", "SET CLOCK", "ON"));
    ASSERT_TRUE(store.set("On Off Settings", "SET CONFIRM", "OFF"));
    CoreApplication app(env);
    ASSERT_TRUE(app.init());
    EXPECT_FALSE(app.globalSettings().bell);
    EXPECT_EQ(QString("STATUS"), app.globalSettings().clock);
    EXPECT_FALSE(app.formatSettings().confirm);
}

TEST_F(ApplicationCoreTest, StoredPreferencesAreAppliedAndOnesTheSettingRefusesChangeNothing) {
    QFile sound(dir.filePath("ding.wav"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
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
        QFile::remove(dir.filePath("torq.ini"));
        prefer(c.entry, c.stored);
        CoreApplication app(env);
        ASSERT_TRUE(app.init());
        EXPECT_EQ(c.expected, c.read(app));
    }
}

TEST_F(ApplicationCoreTest, TheCurrentFolderFoundAtCreationComesBackWhenTheObjectGoes) {
    QTemporaryDir elsewhere;
    const QString start = QDir::currentPath();
    {
        CoreApplication app(env);
        ASSERT_TRUE(app.init());
        ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    }
    EXPECT_EQ(QDir(start).canonicalPath(), QDir::current().canonicalPath());
    QDir::setCurrent(start);
}

}  // namespace
}  // namespace torq::framework
