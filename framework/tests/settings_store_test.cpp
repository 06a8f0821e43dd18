// The INI settings store: case-insensitive sections and entries, defaults,
// value limits, numbers, the user's own folders, and rewriting the file
// without harming what else it holds.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/settings_store.h"

namespace torq::framework {
namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class IniStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(IniStoreTest, SectionsAndEntriesIgnoreCase) {
    cinifile store("torq.ini", dir_.path());
    EXPECT_EQ("", store.get("Preferences", "Clock", ""));
    ASSERT_TRUE(store.set("preferences", "Clock", "OFF"));
    EXPECT_EQ("OFF", store.get("Preferences", "CLOCK", ""));
    ASSERT_TRUE(store.set("PREFERENCES", "clock", "STATUS"));
    EXPECT_EQ("STATUS", store.get("Preferences", "Clock"));
    EXPECT_EQ("[preferences]\nClock=STATUS\n", contentsOf(path("torq.ini")));
}

TEST_F(IniStoreTest, MissingOrEmptyValuesReadAsTheDefault) {
    cinifile store("torq.ini", dir_.path());
    EXPECT_EQ("ON", store.get("On Off Settings", "SET BELL", "ON"));  // no file yet
    ASSERT_TRUE(store.set("Preferences", "Sound", ""));
    EXPECT_EQ("none", store.get("Preferences", "Sound", "none"));
    EXPECT_EQ("", store.get("Preferences", "Sound"));
    EXPECT_EQ("dflt", store.get("Other Section", "Sound", "dflt"));
}

TEST_F(IniStoreTest, ValuesReadBackCutTo255Characters) {
    cinifile store("torq.ini", dir_.path());
    const QString folder = QString(300, 'x');
    ASSERT_TRUE(store.set("Preferences", "Sound", folder));
    EXPECT_EQ(folder.left(255), store.get("Preferences", "Sound"));
}

TEST_F(IniStoreTest, NumbersAreStoredRightAlignedInTenCharacters) {
    cinifile store("torq.ini", dir_.path());
    struct Case {
        double number;
        const char* expected;
    };
    const Case cases[] = {
        {7, "         7"},    {2.5, "         3"}, {-2.5, "        -3"},
        {-0.4, "         0"}, {18, "        18"},  {12345678901.0, "12345678901"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store.set("Preferences", "Decimals", c.number));
        EXPECT_EQ(c.expected, store.get("Preferences", "Decimals")) << c.number;
    }
}

TEST_F(IniStoreTest, RewritingKeepsOtherSectionsEntriesAndComments) {
    QFile file(path("torq.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "; written by hand\r\n[Window Positions]\r\nCustomers=10,20\r\n\r\n"
        "[Preferences]\r\nSetDate=BRITISH\r\n");
    file.close();

    cinifile store("torq.ini", dir_.path());
    EXPECT_EQ("10,20", store.get("window positions", "customers"));
    ASSERT_TRUE(store.set("Window Positions", "Vehicles", "MAXIMIZED"));
    ASSERT_TRUE(store.set("Preferences", "SetDate", "GERMAN"));
    ASSERT_TRUE(store.set("On Off Settings", "SET BELL", "OFF"));

    cinifile reopened("torq.ini", dir_.path());
    EXPECT_EQ("10,20", reopened.get("Window Positions", "Customers"));
    EXPECT_EQ("MAXIMIZED", reopened.get("Window Positions", "Vehicles"));
    EXPECT_EQ("GERMAN", reopened.get("Preferences", "SetDate"));
    EXPECT_EQ("OFF", reopened.get("On Off Settings", "SET BELL"));
    EXPECT_EQ(
        "; written by hand\n[Window Positions]\nCustomers=10,20\nVehicles=MAXIMIZED\n\n"
        "[Preferences]\nSetDate=GERMAN\n\n[On Off Settings]\nSET BELL=OFF\n",
        contentsOf(path("torq.ini")));
    // Only the settings file is left in the folder: no temporary file.
    EXPECT_EQ(QStringList{"torq.ini"}, QDir(dir_.path()).entryList(QDir::Files));
}

TEST_F(IniStoreTest, NamesAndValuesThatWouldChangeOtherEntriesAreRefused) {
    cinifile store("torq.ini", dir_.path());
    ASSERT_TRUE(store.set("Preferences", "Clock", "OFF"));
    const QByteArray before = contentsOf(path("torq.ini"));
    struct Case {
        const char* section;
        const char* entry;
        const char* value;
    };
    const Case cases[] = {
        {"Preferences", "Sound", "a\n[Preferences]\nClock=ON"},
        {"Preferences", "Sound", "a\rb"},
        {"Prefer]ences", "Sound", "x"},
        {"[Preferences", "Sound", "x"},
        {"Preferences", "Clock=ON", "x"},
        {"Preferences", "Clock\nBell", "x"},
        {"", "Clock", "x"},
        {"Preferences", " ", "x"},
    };
    for (const Case& c : cases) EXPECT_FALSE(store.set(c.section, c.entry, c.value)) << c.entry;
    EXPECT_EQ(before, contentsOf(path("torq.ini")));
    EXPECT_EQ("OFF", store.get("Preferences", "Clock"));
}

TEST_F(IniStoreTest, AFileThatCannotBeWrittenReportsFailure) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("torq.ini"));  // a folder where the file should be
    cinifile store("torq.ini", dir_.path());
    EXPECT_FALSE(store.set("Preferences", "Clock", "OFF"));
    EXPECT_EQ("dflt", store.get("Preferences", "Clock", "dflt"));
}

TEST_F(IniStoreTest, ACallMayNameAnotherFile) {
    cinifile store("torq.ini", dir_.path());
    ASSERT_TRUE(store.set("Preferences", "Clock", "OFF", "other.ini"));
    EXPECT_EQ("", store.get("Preferences", "Clock"));
    EXPECT_EQ("OFF", store.get("Preferences", "Clock", "", "other.ini"));
    EXPECT_TRUE(QFile::exists(path("other.ini")));
}

TEST(IniStoreFolders, StoreFilesLiveInTheUsersConfigurationFolders) {
    // A home of the test's own, so that the configuration folders are this
    // process's alone: the server copy of the test runs beside it.
    QTemporaryDir home;
    struct Home {
        QByteArray old = qgetenv("HOME");
        explicit Home(const QString& path) { qputenv("HOME", path.toLocal8Bit()); }
        ~Home() {
            QStandardPaths::setTestModeEnabled(false);
            qputenv("HOME", old);
        }
    } own(home.path());
    QStandardPaths::setTestModeEnabled(true);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    cinifile store("torq.ini");
    EXPECT_EQ(QDir(config).filePath("torq.ini"), store.fileName());

    // "WIN.INI" in any case is the user's general profile, not a file of
    // that name in the store's folder.
    QTemporaryDir dir;
    cinifile profile("Win.Ini", dir.path());
    EXPECT_EQ(cinifile::systemProfilePath(), profile.fileName());
    ASSERT_TRUE(profile.set("Desktop", "Wallpaper", "none"));
    EXPECT_FALSE(QFile::exists(dir.filePath("Win.Ini")));
    EXPECT_EQ("none", cinifile("WIN.INI", dir.path()).get("desktop", "wallpaper"));
    EXPECT_EQ(cinifile::systemProfilePath(), store.resolve("win.ini"));
    QFile::remove(cinifile::systemProfilePath());
}

}  // namespace
}  // namespace torq::framework
