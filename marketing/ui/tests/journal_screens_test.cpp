// The journal screens offscreen: the service journals previewed one after
// the other or published as pages, then erased for the user after the
// question; the sales journal's erase panel; the journal preview's boxes
// steering each other and its refusals; and the export asking for its file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "marketing/journal_page.h"
#include "marketing/tests/support/followup_company.h"
#include "marketing/ui/clr_jr1.h"
#include "marketing/ui/journal_forms.h"
#include "marketing/ui/jr_export.h"
#include "marketing/ui/jr_setup.h"
#include "marketing/ui/le3setup.h"
#include "platform/db/cursor.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"

namespace torq::marketing::ui {
namespace {

using framework::ui::cbaseform;
using namespace marketing::testing;
namespace mb = framework::mb;
namespace fs = std::filesystem;

// Closes each preview as it shows, keeping its title.
void closePreviews(std::vector<std::string>& titles) {
    // The handler arms itself again after closing a dialog, so one call covers a run of previews.
    // It holds titles by reference and stays armed after the last one, so the vector must live as
    // long as a preview can still appear.
    framework::testing::whenShown<report::PreviewDialog>([&titles](report::PreviewDialog& d) {
        titles.push_back(d.windowTitle().toStdString());
        d.reject();
        closePreviews(titles);
    });
}

class JournalScreensTest : public ::testing::Test {
  protected:
    // Sets up the signed-in user ANNE, the hooks for printing and one customer with journal rows.
    // The forms read this through the context, so it is all in place before a test opens one.
    JournalScreensTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcid = "ANNE";
        app.appGlobals.gccompaccessoptions = QString(60, '0');
        registerJournalForms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        context.host = &host;
        // Reports a printer whatever the machine has, so the outcome does not depend on where the
        // tests run.
        report::setPrinterCheck([] { return true; });
        report::setOutputPrompts(prompts);
        company.customer("N1", "V1", {{"cu102", text("Ann")}, {"cu104", text("Zed")},
                                      {"cu157", Value::date(ymd(2025, 2, 5))}});
        // Five rows on one vehicle. Anne's 2A and 2B are what the service journals erase; Bob's 2B
        // shows that another user's row stays, and types 1 and 3 that other journals' rows stay.
        // The codes are two characters wide, hence the blank in "1 ".
        for (auto [type, user] : {std::pair{"2A", "ANNE"}, {"2B", "ANNE"}, {"2B", "BOB"},
                                  {"1 ", "ANNE"}, {"3 ", "ANNE"}})
            shell::appendJournalRow(company.session(), {kCompany, type, "V1", user, "N1", ""});
    }
    ~JournalScreensTest() override {
        // Both hooks are set outside the fixture and would outlast it, so they are taken back
        // before the next test.
        report::setPrinterCheck(nullptr);
        report::setOutputPrompts(nullptr);
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class Form>
    Form* open(const char* name, QVariant argument = {}) {
        // The cast gives null both when the registry makes no form and when it makes one of
        // another class. A missing argument is passed as a null pointer, not as an empty value.
        auto* f = dynamic_cast<Form*>(
            forms.create(name, context, argument.isValid() ? &argument : nullptr));
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        // Holds the form opened last and no earlier one; the destructor releases this one if the
        // test left it open.
        form = f;
        EXPECT_TRUE(f->start());
        f->show();
        QCoreApplication::processEvents();
        // The faults are joined into one text and compared with an empty one, so a failure prints
        // them all. The form is checked after the events ran, when its layout is done.
        EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768))
                          .join("\n")
                          .toStdString())
            << name;
        return f;
    }
    // Counts the jr001 rows whose named field holds the value, whichever user or type they belong
    // to.
    long long rows(const char* field, const char* value) {
        return company.count("jr001", field, value);
    }

    FollowUpCompany company;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    framework::testing::StatusBarHost host;
    QPointer<cbaseform> form;
    // Shared with the report code, which is given the same object: a test sets answers here and
    // reads back what was asked.
    std::shared_ptr<framework::testing::ScriptedOutputPrompts> prompts =
        std::make_shared<framework::testing::ScriptedOutputPrompts>();
};

TEST_F(JournalScreensTest, ServiceJournalsPreviewTheUsersJournalsThenEraseOnYes) {
    auto* f = open<frmJr_setup>("misc/jr_setup");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle().toStdString());
    for (QCheckBox* b : f->journals) EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(f->chkWEBPAGE->isChecked());
    // Click focus leaves the box out of the Tab order; it can be reached with the mouse alone.
    EXPECT_EQ(Qt::ClickFocus, f->chkWEBPAGE->focusPolicy());
    std::vector<std::string> titles;
    // Armed before the click, since the previews open and must be closed while the click is still
    // being handled.
    closePreviews(titles);
    messages.expect("DO YOU WISH TO UPDATE THE JOURNALS?", mb::kAnswerYes);
    f->cmdOK->click();
    // Anne's 2A row gives the first preview and her 2B row the second.
    EXPECT_EQ((std::vector<std::string>{"Enrolment Journal", "Appointment and Reminder Journal"}),
              titles);
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(0, rows("jr101", "2A"));
    EXPECT_EQ(1, rows("jr103", "BOB"));  // another user's appointment stays
    EXPECT_EQ(2, rows("jr103", "ANNE"));  // the sales and advertising rows
    // Her 2A and 2B rows make the two; Bob's 2B and the rows of types 1 and 3 are not counted.
    EXPECT_EQ(QString("Journal rows erased: 2."), host.status);
}

TEST_F(JournalScreensTest, WebPagesAreWrittenAndNoKeepsEveryRow) {
    auto* f = open<frmJr_setup>("misc/jr_setup");
    ASSERT_NE(nullptr, f);
    f->chkWEBPAGE->setChecked(true);
    // Publishing pages does not skip the question: it comes as it does after previews, and No must
    // leave all five rows.
    messages.expect("DO YOU WISH TO UPDATE THE JOURNALS?", mb::kAnswerNo);
    f->cmdOK->click();
    const fs::path internet = internetFolder(company.session());
    EXPECT_TRUE(internet.is_absolute());
    int pages = 0;
    // Counts the .htm files and passes over anything else in the folder.
    for (const auto& e : fs::directory_iterator(internet)) pages += e.path().extension() == ".htm";
    EXPECT_EQ(2, pages);  // enrolments and appointments, every user's rows
    EXPECT_EQ(5, rows("jr100", kCompany));
}

TEST_F(JournalScreensTest, TheErasePanelErasesOnlyWithYesTicked) {
    // Opens the panel with the given arguments, ticks or clears the box and presses the button.
    // The panel closes either way, so the row counts are what tells an erase from none.
    const auto panel = [&](bool yes, QVariantList args) {
        auto* f = open<frm_clr_jr1>("misc/clr_jr1", args);
        f->Check1->setChecked(yes);
        f->Command1->click();
        EXPECT_TRUE(f->isReleased());
    };
    panel(false, {true, false, QString("SALES")});
    EXPECT_EQ(1, rows("jr101", "1"));
    // The box is ticked here, but the first argument is false and the text "x" does not count as
    // true, so the row stays.
    panel(true, {false, QString("x"), QString("SALES")});  // no flag true
    EXPECT_EQ(1, rows("jr101", "1"));
    panel(true, {true, false, QString("SALES")});
    EXPECT_EQ(0, rows("jr101", "1"));
    EXPECT_EQ(QString("Journal rows erased: 1."), host.status);
    // Erasing for SALES took the type 1 row and left the type 3 row of the same user.
    EXPECT_EQ(1, rows("jr101", "3"));
}

TEST_F(JournalScreensTest, ThePreviewsBoxesSteerEachOther) {
    auto* f = open<frmLetter>("misc/le3setup");
    ASSERT_NE(nullptr, f);
    // Every caption shows its "&" as written, none as a shortcut's underscore.
    for (QCheckBox* b : f->findChildren<QCheckBox*>())
        EXPECT_FALSE(QString(b->text()).remove("&&").contains('&')) << b->text().toStdString();
    EXPECT_TRUE(f->chkTHK->isChecked());
    EXPECT_TRUE(f->chkAPP->isChecked());
    EXPECT_EQ(-1, f->cmbSPECIAL->currentIndex());
    // From here the boxes are clicked, not set, so that the form's own handling of a click runs.
    // Ticking reprint clears the first journal box.
    f->chkRePrint->click();
    EXPECT_FALSE(f->chkTHK->isChecked());
    // Ticking special brings Active with it and drops reprint, so the two modes are never on
    // together here.
    f->chkSPECIAL->click();
    EXPECT_TRUE(f->chkActive->isChecked());
    EXPECT_FALSE(f->chkRePrint->isChecked());
    f->chkInActive->click();
    EXPECT_FALSE(f->chkActive->isChecked());
    f->chkInActive->click();  // a click while ticked leaves it ticked
    EXPECT_TRUE(f->chkInActive->isChecked());
    // Clearing special also clears Active and InActive, which go with it.
    f->chkSPECIAL->click();
    EXPECT_FALSE(f->chkActive->isChecked() || f->chkInActive->isChecked());
    f->chkWEBPAGE->click();
    prompts->answers = {};  // the chooser cancelled
    // Web page and spreadsheet exclude each other, and the web box is cleared even though the
    // chooser is then cancelled. With no file chosen the spreadsheet box goes back to clear and no
    // file name is kept.
    f->chkExcel->click();
    EXPECT_FALSE(f->chkWEBPAGE->isChecked());
    EXPECT_FALSE(f->chkExcel->isChecked());
    EXPECT_EQ("", f->lcprintername);

    // Without a month, birthday and anniversary are refused; a window out of
    // order (its box clear) stops Preview silently.
    f->chkSPECIAL->click();
    messages.expect(kSelectMonthFirst, mb::kAnswerOk);
    f->cmdPreview->click();
    EXPECT_FALSE(f->isReleased());
    f->chkSPECIAL->click();
    // Special is off again, so the month no longer matters and the date order alone can stop
    // Preview.
    f->txtDate[4]->setValue(Value::date(ymd(2030, 1, 2)));
    f->cmdPreview->click();
    EXPECT_FALSE(f->isReleased());
}

TEST_F(JournalScreensTest, TheSpreadsheetBoxWritesTheSheetAndTheCurrentModesCsv) {
    // A vehicle with cu136 set, so that the one box left ticked below has a customer to write.
    company.vehicle("N3", "VTHK", {{"cu136", Value::logical(true)}});
    QTemporaryDir folder;
    const fs::path sheet = fs::path(folder.path().toStdString()) / "x.xlsx";
    auto* f = open<frmLetter>("misc/le3setup");
    ASSERT_NE(nullptr, f);
    // Boxes already clear are passed over, because a click would tick them.
    for (QCheckBox* other : {f->chkAPP, f->chkREM, f->chkPLC})
        if (other->isChecked()) other->click();
    ASSERT_TRUE(f->chkTHK->isChecked());
    // The answer the chooser gives when the spreadsheet box is clicked; the box stays ticked
    // because a file was named.
    prompts->answers = {sheet.string()};
    f->chkExcel->click();
    ASSERT_TRUE(f->chkExcel->isChecked());
    f->cmdPreview->click();
    // Asserted, not expected, because the next step reads the sheet and has nothing to work on
    // without it.
    ASSERT_TRUE(fs::exists(sheet));
    const auto cells = torq::testing::xlsxCells(sheet.string());
    // One press writes two files: the sheet where the user chose, and a CSV in the internet folder
    // with today's date in its name.
    const fs::path csv = internetFolder(company.session()) /
                         ("006" + dateStamp(Date::today()) + ".CSV");
    ASSERT_GE(cells.size(), 2u);  // the column names, then the customer
    EXPECT_TRUE(fs::exists(csv)) << csv;
    // The status bar names both files.
    EXPECT_TRUE(host.status.contains(QString::fromStdString(sheet.string()))) << host.status.toStdString();
    EXPECT_TRUE(host.status.contains(QString::fromStdString(csv.string()))) << host.status.toStdString();
}

TEST_F(JournalScreensTest, TheExportSaysThereIsNothingBeforeAskingAndShowsItsWholeText) {
    auto* f = open<frmJr_export>("misc/jr_export");
    ASSERT_NE(nullptr, f);
    auto* note = f->findChild<framework::ui::ctextbox*>();
    ASSERT_NE(nullptr, note);
    // Measures the text in the box's own font; wider than the box would mean that part of it is
    // cut off.
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width())
        << note->text().toStdString();
    messages.expect("No follow-up journal row to export.", mb::kAnswerOk);
    f->cmdExport->click();
    // The rows are checked before a file is asked for, so the user never picks a name for an
    // export that has nothing in it. The fixture's rows are of types 1, 2A, 2B and 3.
    EXPECT_TRUE(prompts->asked.empty());
    EXPECT_EQ(QString("No follow-up journal row to export."), host.status);
}

// The file is chosen through the program's own chooser, which picks an
// existing file without a question of its own: replacing it is asked once,
// by the screen.
TEST_F(JournalScreensTest, TheExportAsksForItsFileAndOnceBeforeReplacingIt) {
    company.customer("N2", "V2", {{"cu102", text("Bo")}, {"cu104", text("Yu")}});
    // The type 5 row gives the export something to write; the test above, without one, stops at
    // the message.
    shell::appendJournalRow(company.session(), {kCompany, "5 ", "V2", "BOB", "N2", ""});
    QTemporaryDir folder;
    const std::string file = (folder.path() + "/calls.txt").toStdString();
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the export looks.
    std::ofstream(file) << "earlier";
    QStringList chosen = {QString::fromStdString(file), QString::fromStdString(file),
                          folder.path() + "/calls"};
    int asked = 0;
    // The chooser is shared by the whole program, so its function is put back when the test ends,
    // even if an ASSERT leaves early. It is declared after chosen and asked, so it is destroyed
    // first and the replacement never outlives what it refers to.
    struct KeepChooser {
        decltype(framework::ui::chooserDialogs().save) save = framework::ui::chooserDialogs().save;
        ~KeepChooser() { framework::ui::chooserDialogs().save = save; }
    } keep;
    framework::ui::chooserDialogs().save = [&](QWidget*, const QString&, const QString&) {
        ++asked;
        return chosen.isEmpty() ? QString() : chosen.takeFirst();
    };
    auto* f = open<frmJr_export>("misc/jr_export");
    ASSERT_NE(nullptr, f);
    messages.expect("REPLACE THE EXISTING FILE?", mb::kAnswerNo);
    f->cmdExport->click();
    // No leaves the file as it was, and the form stays open for the next press.
    EXPECT_EQ("earlier", torq::testing::readFile(file));
    messages.expect("REPLACE THE EXISTING FILE?", mb::kAnswerYes);
    f->cmdExport->click();
    // A result of 0 means the text begins with the customer's name, so the earlier content was
    // replaced, not added to.
    EXPECT_EQ(0u, torq::testing::readFile(file).find("BO YU"));
    // A name typed without its ending gets the text file's one, and the
    // replace question is asked of that file.
    messages.expect("REPLACE THE EXISTING FILE?", mb::kAnswerYes);
    f->cmdExport->click();
    // One choice for each press. The report prompts stay unused, as this screen asks through the
    // chooser alone.
    EXPECT_EQ(3, asked);
    EXPECT_TRUE(prompts->asked.empty());
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::marketing::ui
