// The bank file screen driven headless: its list for a clerk and for the
// supervisor's history, the remembered names and their boxes, the refusals
// of Update, the question, the file under the chosen name with the status
// bar's account of it, and the question before an existing file is replaced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "payroll/payroll_bank_file.h"
#include "payroll/ui/py770.h"
#include "payroll/ui/register_file_rows.h"
#include "platform/testing/read_back.h"
#include "support/payroll_screen_fixture.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace fs = std::filesystem;
using torq::testing::readFile;
namespace mb = framework::mb;

// SetUp lays down payroll files, their lines, the bank settings and an employee's account; a test
// then changes what it needs before it opens the screen. Boxes are answered from `messages` in the
// order they were expected, and host.status holds the status bar's text. Whether a run went
// through shows in the creation number: 7 at the start, 8 after a file is written.
class Py770Test : public PayrollScreenTest<RegisterTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before anything the base made is used.
        if (HasFatalFailure()) return;
        ui::registerPy770Form(registry);
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcaccessoptions = QString(40, '0');
        // mkdtemp writes the folder's name over the X's, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/torq-py770-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir_ = pattern;
        setEmployee(kFirst, {{"py118", Value::character("003-12345-000001234567")}});
        // The one settings row. py202 is the creation number that the tests watch, and the ID in
        // py201 is what the refusal test blanks.
        append("py002", {{"py200", Value::character(kCompany)},
                         {"py201", Value::character("1234567890")},
                         {"py202", Value::numeric(Decimal::fromInt(7))},
                         {"py204", Value::character("MAPLE MOTORS")},
                         {"py205", Value::character("MAPLE MOTORS LTD")}});
        // The four files cover the cases of the list: open with a register, posted, without a
        // register, and private. A clerk is shown the first; the history shows the first, second
        // and fourth.
        file("000010", " ", "100000");
        file("000011", "*", "100000");
        file("000012", " ", "");
        file("000013", " ", "100001", true);
        // The file without a register gets no line. The posted file's line carries the same "*" as
        // the file itself, so the history test can check that such a line is paid again.
        for (const char* n : {"000010", "000011", "000013"})
            append("py004", {{"py400", Value::character(kCompany)},
                             {"py401", Value::character(n)},
                             {"py402", Value::character(kFirst)},
                             {"py408", amount("1234.56")},
                             {"py409", Value::character(std::string(n) == "000011" ? "*" : " ")}});
    }
    void TearDown() override {
        PayrollScreenTest::TearDown();
        fs::remove_all(dir_);
    }
    // The dates are the same for all files; number, posting mark, register and privacy are what
    // the list is tested on. A status of "*" means posted.
    void file(const std::string& number, const std::string& status, const std::string& reg,
              bool isPrivate = false) {
        append("py003", {{"py300", Value::character(kCompany)},
                         {"py301", Value::character(number)},
                         {"py303", Value::character(status)},
                         {"py304", Value::date(Date::fromYmd(2025, 3, 3))},
                         {"py305", Value::date(Date::fromYmd(2025, 2, 28))},
                         {"py306", Value::date(Date::fromYmd(2025, 3, 5))},
                         {"py307", Value::character(reg)},
                         {"py309", Value::logical(isPrivate)}});
    }
    // Puts in a remembered file name before the screen opens: "003" belongs to the first name box
    // and "080" to the second.
    void remembered(const char* key, const std::string& name) {
        append("de000", {{"dedealer", Value::character(kCompany)},
                         {"dekey", Value::character(key)},
                         {"dedata", Value::character(name)}});
    }
    std::string setting(const char* key) {
        const auto found = rowsWhere("de000", "dekey", key);
        return found.empty() ? "<none>" : textOf(found.at(0).at("dedata"));
    }
    // May return null, so callers assert first. Data and user must be set before the call, since
    // the tests read the list and the status bar straight after it.
    ui::py770frm* shown() {
        auto* f = open<ui::py770frm>("misc/py770");
        if (f) f->show();
        return f;
    }
    // Gives the file numbers in the order of the list, so that a comparison checks the order as
    // well as the contents. An empty list gives an empty result.
    static QStringList numbers(framework::ui::cgrid* grid) {
        QStringList out;
        for (int r = 0; const framework::ui::ListRow* row = grid->listRow(r); ++r)
            out << QString::fromStdString(
                       textOf(row->values[size_t(ui::RegisterFileRows::kNumber)]));
        return out;
    }
    // Reads the table at each call, so calls before and after a run show whether the run used up a
    // number.
    int creationNumber() {
        return static_cast<int>(rows("py002").at(0).at("py202").asDecimal().scaled(0));
    }
    fs::path dir_;
};

TEST_F(Py770Test, WritesTheTickedFilesUnderTheChosenNameAfterTheQuestion) {
    const fs::path path = dir_ / "PAYROLL.TXT";
    // The blanks around the name are there on purpose: the box must show the name without them.
    remembered("003", "  " + path.string() + " ");
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Create Electronic Bank File", f->windowTitle());
    EXPECT_EQ("",
              framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    // Registered open files only; the private one is a payroll manager's.
    EXPECT_EQ(QStringList{"000010"}, numbers(f->oGrid));
    EXPECT_FALSE(f->chkHistoryFile->isEnabled());
    EXPECT_EQ(QString::fromStdString(path.string()), f->txtExportFileName1->text());
    EXPECT_EQ("", f->txtExportFileName2->text().toStdString());
    EXPECT_TRUE(f->chkFileName1->isChecked());
    EXPECT_FALSE(f->chkFileName2->isChecked());
    // No bank is chosen at the start, so the first Update has to be refused for the missing type.
    EXPECT_EQ(-1, f->cmbBankFileType->currentIndex());

    // No type, then no tick: nothing, and no box; the status bar says which is missing.
    f->cmdUpdate->click();
    EXPECT_EQ("Choose a bank file type: nothing was written.", host.status.toStdString());
    f->cmbBankFileType->setCurrentIndex(0);
    // The value keeps its trailing blanks, so a comparison with the trimmed name would fail.
    EXPECT_EQ("ROYAL  ", f->cmbBankFileType->value().toStdString());
    f->cmdUpdate->click();
    EXPECT_EQ("Tick the payroll files to put in the bank file: nothing was written.",
              host.status.toStdString());
    // Both refusals so far went to the status bar alone.
    EXPECT_TRUE(messages.shown.empty());

    f->tick(0, true);
    // Answering No must leave the form open, write no file and keep the number at 7, so the same
    // form can be used again below.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    f->cmdUpdate->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(7, creationNumber());

    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f->cmdUpdate->click();
    EXPECT_TRUE(f->isReleased());
    const std::string bytes = readFile(path.string());
    EXPECT_NE(std::string::npos, bytes.find("000001AHDR1234567890MAPLE MOTORS LTD"));
    // The employee's account without its dashes: 003, 12345 and 000001234567 run together, with
    // zeros before them.
    EXPECT_NE(std::string::npos, bytes.find("00000312345000001234567"));
    // The file carries 0007 and the table then holds 8: the number is used first and raised
    // afterwards.
    EXPECT_EQ(8, creationNumber());
    EXPECT_EQ("Bank file " + path.string() +
                  " written: 1 deposit(s), 0 exception(s), creation number 0007.",
              host.status.toStdString());
    EXPECT_EQ("Warning", messages.shown.back().title.toStdString());
}

// The file went to the folder the program was started from, under the
// name as typed, and the screen never said where.
TEST_F(Py770Test, ANameWithoutAFolderGoesToTheCompanysExportFolderAndTheScreenSaysWhere) {
    remembered("003", "PAYROLL.TXT");
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    // The path is put together from the installation's root, the company's folder and EXPORT.
    // lexically_normal tidies it as text without looking at the disk, so that it can equal the
    // path the form gives.
    const fs::path folder =
        (location_->installation().root() / location_->folder() / "EXPORT").lexically_normal();
    ASSERT_TRUE(folder.is_absolute());
    const fs::path path = folder / "PAYROLL.TXT";
    EXPECT_EQ(path, f->chosenPath());
    EXPECT_EQ("The file will be written to " + path.string(), f->lblWhere->text().toStdString());
    f->cmbBankFileType->setCurrentIndex(0);
    f->tick(0, true);
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f->cmdUpdate->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ("Bank file " + path.string() +
                  " written: 1 deposit(s), 0 exception(s), creation number 0007.",
              host.status.toStdString());

    // "Choose File..." opens on that place and takes what the user picks.
    auto* again = shown();
    ASSERT_NE(nullptr, again);
    QString offered;
    // The test does not make the "elsewhere" folder; this part checks the choice of a name and
    // writes no bank file.
    const fs::path picked = dir_ / "elsewhere" / "DEPOSIT.TXT";
    const auto saved = framework::ui::chooserDialogs().save;
    framework::ui::chooserDialogs().save = [&](QWidget*, const QString& suggested, const QString&) {
        offered = suggested;
        return QString::fromStdString(picked.string());
    };
    again->cmdChooseFile->click();
    framework::ui::chooserDialogs().save = saved;
    EXPECT_EQ(QString::fromStdString(path.string()), offered);
    EXPECT_EQ(QString::fromStdString(picked.string()), again->txtExportFileName1->text());
    // The picked name is stored at once, without the box having to be left first.
    EXPECT_EQ(picked.string(), setting("003"));
    EXPECT_EQ("The file will be written to " + picked.string(),
              again->lblWhere->text().toStdString());
}

// A run the settings refuse writes nothing, and neither the box under the
// name nor the status bar says a file was written.
TEST_F(Py770Test, ARefusedRunSaysNothingWasWritten) {
    remembered("003", "PAYROLL.TXT");
    {
        // The row is changed under an alias of its own, which is closed before the form opens and
        // reads the settings.
        db::Cursor& settings = session_->use("py002", "blank_id");
        settings.goTop();
        settings.replace("py201", Value::character(""));
        session_->close("blank_id");
    }
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    f->cmbBankFileType->setCurrentIndex(0);
    f->tick(0, true);
    // The order matters: the question comes first, and the settings are refused after Yes.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    messages.expect("THE ORIGINATOR ID IS BLANK", mb::kAnswerOk);
    f->cmdUpdate->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_FALSE(fs::exists(f->chosenPath()));
    EXPECT_EQ("No bank file was written to " + f->chosenPath().string() + ".",
              host.status.toStdString());
    EXPECT_FALSE(f->lblWhere->text().startsWith("Written")) << f->lblWhere->text().toStdString();
    // A refused run does not use up a creation number.
    EXPECT_EQ(7, creationNumber());
}

TEST_F(Py770Test, WithNoRegisteredFileUpdateSaysThereIsNoRegisterToWrite) {
    remembered("003", "PAYROLL.TXT");
    {
        // Every file still waits for its register.
        db::Cursor& files = session_->use("py003", "unregistered");
        // With the register blanked in each file, the list has nothing to offer and the other
        // causes of refusal must give way to this one.
        for (files.goTop(); !files.eof(); files.skip())
            files.replace("py307", Value::character(""));
        session_->close("unregistered");
    }
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(QStringList{}, numbers(f->oGrid));
    const std::string noRegister =
        "No payroll file has a register yet: create the payroll register first "
        "(\"Create Payroll Register\"); its files are listed here until it is posted. Nothing "
        "was written.";
    // With a type chosen or not, the cause said is the missing register.
    for (int type : {-1, 0}) {
        // Index -1 leaves the combo without a choice, which would otherwise bring up the message
        // about the missing type.
        f->cmbBankFileType->setCurrentIndex(type);
        f->cmdUpdate->click();
        EXPECT_EQ(noRegister, host.status.toStdString()) << type;
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(f->chosenPath()));
    EXPECT_EQ(7, creationNumber());
}

// Once the registers were posted the list was empty and nothing said why:
// the screen says its files are posted, which registers, and who makes
// their file again and how.
TEST_F(Py770Test, AfterThePostingTheEmptyListSaysItsFilesArePostedAndHowToMakeTheFileAgain) {
    remembered("003", "PAYROLL.TXT");
    {
        db::Cursor& files = session_->use("py003", "posted");
        // This marks the file without a register as posted too. It must still be left out of the
        // message and of the history list, for want of a register.
        for (files.goTop(); !files.eof(); files.skip())
            files.replace("py303", Value::character("*"));
        session_->close("posted");
    }
    // The beginning both users read; the registers named and the advice after it depend on the
    // user.
    const std::string posted =
        "No payroll file is listed: every registered payroll file is posted (the newest: ";
    {
        auto* f = shown();
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(QStringList{}, numbers(f->oGrid));
        // The clerk sees neither the private register 100001 nor the box.
        EXPECT_EQ(posted +
                      "register 100000), and a register's bank file is made before its posting. "
                      "Only the user SUPERVISOR lists posted files (\"History Payroll Files\") "
                      "to make their bank file again.",
                  host.status.toStdString());
        // With a type chosen, Update still has no file to take, and the status bar adds that
        // nothing was written.
        f->cmbBankFileType->setCurrentIndex(0);
        f->cmdUpdate->click();
        EXPECT_TRUE(host.status.endsWith(" Nothing was written.")) << host.status.toStdString();
        // The clerk's form is released before the user changes, so the supervisor's form starts
        // from the new rights.
        f->release();
    }
    app.appGlobals.gcid = "SUPERVISOR";
    // The '1' stands at index 30, the option for private files. The supervisor is therefore told
    // of 100001 as well, the higher number first.
    app.appGlobals.gcaccessoptions = QString(30, '0') + "1";
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(posted +
                  "registers 100001, 100000), and a register's bank file is made before its "
                  "posting. To make a posted file's bank file again, tick \"History Payroll "
                  "Files\".",
              host.status.toStdString());
    f->chkHistoryFile->click();
    // Ticking the box fills the list at once, in order of file number.
    EXPECT_EQ((QStringList{"000010", "000011", "000013"}), numbers(f->oGrid));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(7, creationNumber());
}

TEST_F(Py770Test, RefusesABlankNameAndRemembersTrimmedNamesInExistingRowsOnly) {
    // The blank inside the name is what gets refused. Blanks at the ends do no harm, as they are
    // trimmed.
    remembered("003", "MY FILE.TXT");
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    f->cmbBankFileType->setCurrentIndex(1);
    f->tick(0, true);
    messages.expect(kBlankFileNameMessage, mb::kAnswerOk);
    f->cmdUpdate->click();
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(kBlankFileNameMessage, messages.shown[0].text.toStdString());
    // The type is a set of flags, so the stop sign is tested as a bit and not by equality.
    EXPECT_TRUE(messages.shown[0].type & mb::kStop);
    EXPECT_FALSE(f->isReleased());

    // The boxes: a click on either ticks it and clears the other, a second
    // click leaves it ticked.
    f->chkFileName2->click();
    EXPECT_TRUE(f->chkFileName2->isChecked());
    EXPECT_FALSE(f->chkFileName1->isChecked());
    f->chkFileName2->click();
    EXPECT_TRUE(f->chkFileName2->isChecked());
    // The second name is empty: refused the same way.
    messages.expect(kBlankFileNameMessage, mb::kAnswerOk);
    f->cmdUpdate->click();
    EXPECT_EQ(7, creationNumber());

    // Leaving a box stores the trimmed text where its row exists ("003"),
    // and never makes the row ("080").
    f->txtExportFileName1->setText("  /tmp/PAY1.TXT  ");
    // setText does not make Qt emit editingFinished, so the test emits it to stand for leaving the
    // box.
    emit f->txtExportFileName1->editingFinished();
    f->txtExportFileName2->setText("/tmp/PAY2.TXT");
    emit f->txtExportFileName2->editingFinished();
    EXPECT_EQ("/tmp/PAY1.TXT", setting("003"));
    EXPECT_EQ("<none>", setting("080"));
}

TEST_F(Py770Test, TheSupervisorsHistoryListsPostedFilesAndAnExistingFileIsReplacedOnlyOnYes) {
    app.appGlobals.gcid = "SUPERVISOR";
    app.appGlobals.gcaccessoptions = QString(30, '0') + "1";
    const fs::path path = dir_ / "AGAIN.TXT";
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // anything reads it.
    std::ofstream(path) << "OLD";
    remembered("080", path.string());
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    // The right to private files adds 000013 without the history; the posted 000011 is still
    // hidden.
    EXPECT_EQ((QStringList{"000010", "000013"}), numbers(f->oGrid));
    ASSERT_TRUE(f->chkHistoryFile->isEnabled());
    f->chkHistoryFile->click();
    EXPECT_EQ((QStringList{"000010", "000011", "000013"}), numbers(f->oGrid));
    f->chkFileName2->click();
    f->cmbBankFileType->setCurrentIndex(3);  // TD
    // In the longer list row 1 is the posted file 000011. Before the history was ticked the same
    // row was 000013, so the order of these steps matters.
    f->tick(1, true);
    // Two boxes in a row: Yes to the update, then No to replacing. The old contents and the number
    // 7 must both survive.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes)
        .expect("EXISTS ALREADY. DO YOU WANT TO REPLACE IT?", mb::kAnswerNo);
    f->cmdUpdate->click();
    EXPECT_EQ("OLD", readFile(path.string()));
    EXPECT_EQ(7, creationNumber());
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes)
        .expect("EXISTS ALREADY. DO YOU WANT TO REPLACE IT?", mb::kAnswerYes);
    // The form stayed open after No, so the bank, the tick and the name still stand for the second
    // try.
    f->cmdUpdate->click();
    EXPECT_TRUE(f->isReleased());
    // The posted file's line is paid again.
    EXPECT_NE(std::string::npos, readFile(path.string()).find("0000123456"));
    EXPECT_EQ(8, creationNumber());
}

}  // namespace
}  // namespace torq::payroll::testing
