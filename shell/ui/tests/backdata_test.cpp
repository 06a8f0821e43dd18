// The data backup: who may run it, what it asks and when it changes
// nothing, what the copy holds while another process commits, that a
// failure keeps the last backup, and the return to the login.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <map>
#include <sstream>

#include "framework/ui/testing/printers.h"

#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "platform/db/backend.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "platform/value/convert.h"
#include "shell/ui/backdata.h"
#include "support/company_screens.h"
#include "support/other_copy.h"

namespace torq::shell::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;

constexpr const char* kQuestionStart =
    "NOTE: The application will shutdown to perform the backup and\n"
    "        will restart with the login screen after it is completed\n\n";

class BackupTest : public testing::CompanyScreensTest {
  protected:
    BackupTest() {
        db::Session writer(*context.location);
        db::Cursor& users = writer.use("appusers");
        users.append({{"cuserid", Value::character("SUPERVISOR")},
                      {"ladministrator", Value::logical(true)}});
        users.append({{"cuserid", Value::character("CLERK")}});
        source = context.location->companyDatabase()->path().parent_path();
        fs::create_directories(source);
        // No letter rule: the e-mail log and the statistics are copied alike.
        for (const char* name : {"EM002.DBF", "FS000.DBF", "1NOTES.TXT"})
            write(source / name, name);
        backup = installation().root() / "backup";
    }

    static void write(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A prepared backup folder holding an old backup.
    void prepare(const std::string& stamp) {
        fs::create_directories(backup / "keep");
        write(backup / "Backup.txt", stamp);
        write(backup / "OLD.DBF", "old backup");
        write(backup / "keep" / "inside.txt", "stays");
    }
    std::map<std::string, std::string> backupFiles() const {
        std::map<std::string, std::string> files;
        if (!fs::exists(backup)) return files;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(backup))
            if (e.is_regular_file())
                files[fs::relative(e.path(), backup).string()] = read(e.path());
        return files;
    }
    bool temporaryLeft() const {
        for (const fs::directory_entry& e : fs::directory_iterator(backup.parent_path()))
            if (e.path().filename().string().find(".new") != std::string::npos) return true;
        return false;
    }

    // The rows of cp001 in the backup whose city is "UNIT", by postal code.
    std::map<std::string, int> unitsInBackup() const {
        std::map<std::string, int> units;
        if (torq::testing::testBackend() == "sqlite") {
            auto c = db::backend::backendFor(db::DatabaseOptions{})
                         ->open((backup / "AUTO.db").string(), false);
            auto s = c->prepare("SELECT cp103 FROM cp001 WHERE cp100 LIKE 'UNIT%'");
            while (s->step())
                ++units[QString::fromUtf8(s->columnText(0).data(),
                                          qsizetype(s->columnText(0).size()))
                            .trimmed()
                            .toStdString()];
            return units;
        }
        // The server's dump: the data lines of cp001's COPY block, whose
        // header names the columns.
        std::istringstream dump(read(backup / "AUTO.sql"));
        std::string line;
        bool inBlock = false;
        qsizetype city = -1, code = -1;
        while (std::getline(dump, line)) {
            const QString text = QString::fromStdString(line);
            if (text.startsWith("COPY ")) {
                inBlock = text.contains(".cp001 ");
                const QStringList columns =
                    text.section('(', 1).section(')', 0, 0).remove('"').split(", ");
                city = columns.indexOf("cp100");
                code = columns.indexOf("cp103");
            } else if (text == "\\.") {
                inBlock = false;
            } else if (inBlock && city >= 0 && code >= 0) {
                const QStringList cells = text.split('\t');
                if (cells.value(city).trimmed() == "UNIT")
                    ++units[cells.value(code).trimmed().toStdString()];
            }
        }
        return units;
    }

    fs::path source;
    fs::path backup;
};

TEST_F(BackupTest, AUserWithoutTheAdministratorRightIsRefusedAndNothingChanges) {
    prepare("2025-01-02,03:04:05\r\n");
    const auto before = backupFiles();
    for (const char* user : {"CLERK", "NOBODY", ""}) {
        app.appGlobals.gcid = user;
        messages.expect(kBackupRefused, mb::kAnswerOk);
        backdata(context);
        EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type) << user;
    }
    EXPECT_EQ(before, backupFiles());
}

TEST_F(BackupTest, WithoutABackupFolderItEndsSilentlyAndANoChangesNothing) {
    backdata(context);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(backup));
    // A folder without Backup.txt does not count.
    fs::create_directories(backup);
    backdata(context);
    EXPECT_TRUE(messages.shown.empty());

    prepare("2025-01-02,03:04:05\r\n");
    const auto before = backupFiles();
    messages.expect("LAST BACKUP", mb::kAnswerNo);
    backdata(context);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(QString(kQuestionStart) +
                  "LAST BACKUP:     Date: 01/02/2025     Time: 03:04:05\n\n"
                  "Do you wish to DELETE the LAST BACKUP and PROCEED?",
              messages.shown[0].text);
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ(QString("Backup Utility"), messages.shown[0].title);
    EXPECT_EQ(before, backupFiles());
    EXPECT_FALSE(app.lisclean());
}

TEST_F(BackupTest, TheBackupSettingNamesTheFolderWhenTheInstallationHasNone) {
    const fs::path other = installation().root() / "elsewhere";
    fs::create_directories(other);
    write(other / "Backup.txt", "");
    app.settings.set("Installation", "BackupFolder", QString::fromStdString(other.string()));
    messages.expect("Do you wish to BEGIN the BACKUP PROCEDURE?", mb::kAnswerYes);
    backdata(context);
    EXPECT_TRUE(fs::exists(other / "FS000.DBF"));
}

TEST_F(BackupTest, AnOpenReportFormOnlyBeeps) {
    prepare("");
    const auto before = backupFiles();
    framework::ui::DoForm(context, "misc/usr110");
    ASSERT_FALSE(window.openForms().isEmpty());
    messages.expect("BEGIN", mb::kAnswerYes);
    backdata(context);
    EXPECT_EQ(1, messages.beeps);
    EXPECT_EQ(before, backupFiles());
    EXPECT_TRUE(app.appGlobals.glonetimeshot || !app.lisclean());
    EXPECT_TRUE(backupMayRunBeside("KOVI_FORM"));
    EXPECT_TRUE(backupMayRunBeside("MAIN_FORM2"));
    EXPECT_TRUE(backupMayRunBeside("frmapplicationusers1"));
    EXPECT_FALSE(backupMayRunBeside("MISC/USR110"));
}

TEST_F(BackupTest, TheCopyReplacesTheLastBackupAndTheNextQuestionShowsItsDateAndTime) {
    prepare("");
    app.appGlobals.glonetimeshot = true;
    messages.expect(QString(kQuestionStart) + "Do you wish to BEGIN the BACKUP PROCEDURE?",
                    mb::kAnswerYes);
    backdata(context);
    EXPECT_TRUE(messages.notices.contains(kBackupInProgress));
    // What was made, and where, stays over the login that comes back.
    const QString made =
        "Backup made in " + QString::fromStdString(backup.string()) + ": 4 files, ";
    EXPECT_TRUE(messages.notices.last().startsWith(made)) << messages.notices.last().toStdString();
    EXPECT_FALSE(app.appGlobals.glonetimeshot);
    EXPECT_TRUE(app.lisclean());  // the sign-in ended: the login comes back
    const auto files = backupFiles();
    EXPECT_EQ(0u, files.count("OLD.DBF"));
    EXPECT_EQ("stays", files.at("keep/inside.txt"));
    for (const char* name : {"EM002.DBF", "FS000.DBF", "1NOTES.TXT"})
        EXPECT_EQ(name, files.at(name)) << name;
    EXPECT_EQ(1u, files.count(torq::testing::testBackend() == "sqlite" ? "AUTO.db" : "AUTO.sql"));
    for (const auto& [name, text] : files) {
        EXPECT_EQ(std::string::npos, name.find("-wal")) << name;
        EXPECT_EQ(std::string::npos, name.find("-shm")) << name;
    }
    EXPECT_FALSE(temporaryLeft());

    const BackupStamp stamp = readBackupStamp(backup);
    EXPECT_EQ(Date::today(), stamp.date);
    EXPECT_EQ(8, stamp.time.size());
    messages.expect("LAST BACKUP:     Date: " +
                        QString::fromStdString(dtoc(stamp.date,
                                                    [] {
                                                        ValueSettings s;
                                                        s.century = true;
                                                        return s;
                                                    }())) +
                        "     Time: " + stamp.time,
                    mb::kAnswerNo);
    backdata(context);
}

TEST_F(BackupTest, WhileAnotherProcessCommitsTheCopyChecksOutAndHoldsWholeUnitsOnly) {
    prepare("");
    testing::OtherCopy other(installation().root(), context.location->folder());
    ASSERT_EQ("ok", other.send("units 20"));
    other.post("units 400");
    framework::RunProgress progress;
    EXPECT_EQ("", runBackup(*context.location, backup, DateTime::now(), progress).failure);
    EXPECT_EQ("ok", other.answer(std::chrono::seconds(120)));
    const std::map<std::string, int> units = unitsInBackup();
    EXPECT_GE(units.size(), 20u);
    for (const auto& [unit, rows] : units) EXPECT_EQ(2, rows) << "unit " << unit;
}

TEST_F(BackupTest, AFailureKeepsTheLastBackupAndSaysWhatFailed) {
    prepare("2025-01-02,03:04:05\r\n");
    const auto before = backupFiles();
    BackupHooks hooks;
    hooks.afterCopy = [](const fs::path&) { throw std::runtime_error("the disk is full"); };
    messages.expect("LAST BACKUP", mb::kAnswerYes);
    messages.expect("the disk is full", mb::kAnswerOk);
    backdata(context, hooks);
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
    EXPECT_EQ(before, backupFiles());
    EXPECT_FALSE(temporaryLeft());
    EXPECT_FALSE(app.lisclean());
}

// A progress whose user presses Cancel once the run is at `step`, or, when
// `refused` is given, tries to and keeps whether Cancel was refused.
class CancelAtStep : public framework::RunProgress {
  public:
    explicit CancelAtStep(QString step) : step_(std::move(step)) {}
    bool refused = false;

  protected:
    void changed() override {
        if (step() == step_ && !stopRequested()) refused = !requestStop();
    }

  private:
    QString step_;
};

TEST_F(BackupTest, ACancelBeforeTheReplaceRemovesTheNewCopyAndKeepsTheLastBackup) {
    prepare("2025-01-02,03:04:05\r\n");
    const auto before = backupFiles();
    for (const char* step : {"Copying the database", "Copying the other files", "Checking the copy"}) {
        CancelAtStep progress(step);
        const BackupOutcome outcome = runBackup(*context.location, backup, DateTime::now(), progress);
        EXPECT_TRUE(outcome.cancelled) << step;
        EXPECT_EQ("", outcome.failure) << step;
        EXPECT_FALSE(progress.refused) << step;
        EXPECT_EQ(before, backupFiles()) << step;
        EXPECT_FALSE(temporaryLeft()) << step;
        EXPECT_EQ(QString("Cancelled: no backup was made; the last backup is kept."),
                  backupResult(outcome, backup).note);
    }
}

TEST_F(BackupTest, OnceTheLastBackupIsBeingReplacedCancelIsRefusedAndTheBackupIsMade) {
    prepare("2025-01-02,03:04:05\r\n");
    CancelAtStep progress("Replacing the last backup");
    const BackupOutcome outcome = runBackup(*context.location, backup, DateTime::now(), progress);
    EXPECT_TRUE(progress.refused);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ("", outcome.failure);
    EXPECT_EQ(Date::today(), readBackupStamp(backup).date);
    EXPECT_EQ(0u, backupFiles().count("OLD.DBF"));
    EXPECT_EQ(4, outcome.files);  // the database and the three other files
    EXPECT_FALSE(temporaryLeft());
}

// The copy held the program for as long as it took (8 s on a 600 MB
// company): no progress, no Cancel, nothing painted. While the database is
// copied now the screen takes events, the progress window stands with its
// step, and its Cancel stops the run before the replace.
TEST_F(BackupTest, TheScreenGoesOnWhileTheDatabaseIsCopiedAndItsCancelKeepsTheLastBackup) {
    prepare("2025-01-02,03:04:05\r\n");
    const auto before = backupFiles();
    std::atomic<bool> seen{false};
    QString step;
    bool shown = false;
    // After the window's first showing.
    QTimer::singleShot(framework::ui::RunProgressDialog::kShowAfterMs + 100, [&] {
        if (auto* window = framework::ui::RunProgressDialog::current()) {
            shown = window->isVisible();
            step = window->lblStep->text();
            window->cmdCancel->click();
        }
        seen = true;
    });
    BackupHooks hooks;
    hooks.whileCopying = [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!seen && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    messages.expect("LAST BACKUP", mb::kAnswerYes);
    backdata(context, hooks);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(shown);
    EXPECT_EQ(QString("Copying the database"), step);
    EXPECT_EQ(QString("Cancelled: no backup was made; the last backup is kept."), window.text());
    EXPECT_EQ(before, backupFiles());
    EXPECT_FALSE(temporaryLeft());
    EXPECT_FALSE(app.lisclean());
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::shell::ui
