// The follow-up letter screen offscreen, through the scripted message
// service: what each letter type opens with, the potential-lost line, the
// administrator's band, OK doing nothing for From after To and for "2F",
// the run with its questions, recording and export file (and the question
// before an existing one is replaced), the re-print and the declined run
// recording nothing, another user's run refused, and one customer run
// without the screen showing.
#include "marketing/ui/frm_letter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "framework/message_service.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "marketing/followup_letter_run.h"
#include "marketing/letter_rows.h"
#include "marketing/tests/support/followup_company.h"
#include "marketing/ui/followup_forms.h"
#include "marketing/ui/tests/support/preview_watch.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/value/utf8.h"
#include "shell/fmt_date.h"
#include "shell/screen_registry.h"

namespace torq::marketing::ui {
namespace {

using ui::testing::PreviewWatch;

using namespace marketing::testing;
using le2setup::frmLetter;
namespace mb = framework::mb;

// These texts are matched as part of a box's wording, not as the whole of it: the journal question
// is answered through this text although the box shown also carries the note about letters being
// erased.
const QString kJournal = "DO YOU WISH TO CREATE JOURNALS FOR THE PRINTED LETTERS?";
const QString kLabel = "DO YOU WISH TO CREATE LABELS FOR THE PRINTED LETTERS?";
const QString kExport = "DO YOU WISH TO CREATE EXPORT FILE FOR THE PRINTED LETTERS?";

// The context holds bare pointers to the other members, so they have to stay alive as long as a
// screen opened from it. Screens are created through the registry, as the program does, and the
// constructor seeds one customer inside the window most tests use and one outside it.
class FrmLetterTest : public ::testing::Test {
  protected:
    // Runs before each test body, so a test that needs another user or setting changes it
    // afterwards and before it calls open.
    FrmLetterTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcid = "ANNE";
        app.appGlobals.gccompaccessoptions = QString(60, '0');
        registerFollowUpForms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        // The printer check and the output prompts are set for the whole process, not for this
        // fixture, which is why the destructor has to take both back.
        report::setPrinterCheck([] { return true; });
        report::setOutputPrompts(prompts);
        // "ABC" is the code exportFile passes as the first part of the export name, so the two
        // values must stay equal. The cursor is closed again before a screen opens.
        db::Cursor& de = company.session().use("de001", "settings");
        de.goTop();
        de.replace("de1g2", "ABC");
        company.session().close("settings");
        // Due in 22 days, so inside the window of 20 to 26 days that the run tests type. The
        // quotes within the first name are there for the export test, which expects them doubled.
        due = company.vehicle("V-1", "VINDUE", {{"cu157", Value::date(today.addDays(22))},
                                                {"cu138", number(5)},
                                                {"cu102", text("JOHN \"JACK\"")},
                                                {"cu104", text("SMITH")}});
        // Due in 60 days, outside that window: a mark on this record would mean the run had
        // ignored the To date.
        later = company.vehicle("V-2", "VINLATER", {{"cu157", Value::date(today.addDays(60))}});
    }
    // The body runs while the members still exist, so a screen the test left open is released
    // while its company, messages and registry are alive. The global hooks are cleared first,
    // since they would otherwise reach into the next test.
    ~FrmLetterTest() override {
        report::setPrinterCheck(nullptr);
        report::setOutputPrompts(nullptr);
        if (form && !form->isReleased()) form->release();
        // Qt carries out a deferred delete from an event loop, and no loop runs here, so the
        // pending ones are delivered by hand before the members go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Creates the screen by its registered name, starts it and shows it. Events are processed so
    // that layout and visibility are settled before a test reads them. Returns null after a
    // recorded failure, so a caller should assert on the result. The fixture tracks just the
    // latest screen, so a test opening several releases the earlier ones itself unless OK has done
    // so.
    frmLetter* open(QVariant argument) {
        auto* f = dynamic_cast<frmLetter*>(forms.create("misc/le2setup", context, &argument));
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        form = f;
        EXPECT_TRUE(f->start());
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    // Gives a date as the date boxes show it in this company's format, so the expected texts
    // follow the setting and are not tied to one spelling.
    QString shown(Date d) {
        return framework::ui::dateEntryText(d, company.session().settings().dateFormat, true);
    }
    // Setting the text from code does not count as finishing an edit. A test that depends on what
    // the screen does when a box is left has to emit editingFinished itself.
    void window(frmLetter* f, Date from, Date to) {
        f->txtDate1->setText(shown(from));
        f->txtDate2->setText(shown(to));
    }
    // Trimmed, because a field that was not set reads as blanks: an unmarked record then compares
    // equal to "" and a marked one to "*".
    std::string mark(long long recno, const char* field) {
        return std::string(utf8::trim(company.field(recno, field).asString()));
    }
    // Builds the path with the production helpers for folder and name, so the tests check that the
    // file is there and what it holds, not how its name is put together.
    std::filesystem::path exportFile(const char* code) {
        return letterInternetFolder(company.location()) /
               letterExportName("ABC", code, false, Date::today());
    }

    // Taken once for the test, so that seeded due dates and typed windows count from the same day.
    const Date today = Date::today();
    // Members are destroyed in reverse order, so the company outlives the messages, forms and
    // context declared below it. Keep it above them, as the context points at its location.
    FollowUpCompany company;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    framework::testing::StatusBarHost statusBar;
    // Becomes null by itself when the screen is deleted, which lets the destructor tell a screen
    // that is gone from one still to be released.
    QPointer<frmLetter> form;
    std::shared_ptr<framework::testing::ScriptedOutputPrompts> prompts =
        std::make_shared<framework::testing::ScriptedOutputPrompts>();
    long long due = 0, later = 0;
};

// Opens the screen once for each argument and compares what it starts with; then, on one screen,
// checks the sort choices and the tab order.
TEST_F(FrmLetterTest, EachTypeOpensWithItsHeadingWindowAndControls) {
    // The from and to numbers are codes handed to shell::fmt_date, not days: the appointment
    // letters open with codes 4 and 5 as their window. The numeric argument 5 opens with the same
    // heading and window as "2B" but with the re-print controls off.
    struct Case {
        QVariant type;
        const char* heading;
        int from, to;
        bool datesOn, reprintOn, comment;
    } cases[] = {
        {QString("2 "), "{Options}", 0, 1, true, true, false},
        {QString("2A"), "Thank-You Letters", 0, 1, false, false, false},
        {QString("2B"), "Appointment Letters", 4, 5, true, true, false},
        {QString("2C"), "Reminder Letters", 6, 7, true, true, true},
        {QString("2F"), "Follow-Up Letters", 10, 11, true, true, false},
        {QVariant(5), "Appointment Letters", 4, 5, true, false, false},
    };
    for (const Case& k : cases) {
        frmLetter* f = open(k.type);
        ASSERT_NE(nullptr, f);
        const std::string name = k.type.toString().toStdString();
        EXPECT_EQ("MAPLE MOTORS", f->windowTitle().toStdString());
        EXPECT_EQ(k.heading, f->Label5->text().toStdString()) << name;
        EXPECT_EQ(shown(shell::fmt_date(k.from, today)), f->txtDate1->text()) << name;
        EXPECT_EQ(shown(shell::fmt_date(k.to, today)), f->txtDate2->text()) << name;
        EXPECT_EQ(k.datesOn, f->txtDate1->isEnabled()) << name;
        EXPECT_EQ(k.datesOn, f->txtDate2->isEnabled()) << name;
        EXPECT_EQ(k.reprintOn, f->chkRePrint->isEnabled()) << name;
        EXPECT_EQ(k.reprintOn, f->cmbDays->isEnabled()) << name;
        EXPECT_EQ(k.comment, f->lblComment2->isVisible()) << name;
        EXPECT_TRUE(f->chkJournal->isChecked());
        // Of the option boxes, the journal box alone starts ticked. The run tests rely on this:
        // they answer the journal question without ticking anything for it.
        EXPECT_FALSE(f->chkLabel->isChecked() || f->chkExportFile->isChecked() ||
                     f->chkEmail->isChecked() || f->chkRePrint->isChecked());
        EXPECT_EQ("+0 DAYS", f->cmbDays->currentText().toStdString());
        EXPECT_EQ(1, f->order());
        EXPECT_FALSE(f->administrator->isVisible());
        // Labels with a buddy are the captions of input controls. Hidden ones are passed over, as
        // their width need not have been laid out.
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l->buddy() && l->isVisible()) {
                EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
            }
        // An empty result means no fault. The faults are joined into one text so that a failure
        // prints what is wrong at that screen size.
        for (QSize screen : {QSize(1024, 768), QSize(1920, 1080)})
            EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(QPoint(0, 0), screen))
                              .join("\n")
                              .toStdString())
                << name;
        f->release();
    }
    // V.I.N. is also the starting choice, for which order() was 1 above; the other two show that
    // order() follows the box.
    struct Sort {
        const char* item;
        int order;
    } sorts[] = {{"V.I.N.", 1}, {"Last Name", 2}, {"Postal Code", 3}};
    frmLetter* f = open(QString("2B"));
    for (const Sort& s : sorts) {
        f->cmbSort->setCurrentText(s.item);
        EXPECT_EQ(s.order, f->order()) << s.item;
    }
    // Tab goes from the export box to OK; the e-mail, re-print and days
    // controls come after Cancel.
    EXPECT_EQ(f->cmdOK, f->chkExportFile->nextInFocusChain());
    EXPECT_EQ(f->chkEmail, f->cmdCancel->nextInFocusChain());
}

// The date labels keep their whole caption, with room after it (a glyph's
// smoothed edge passes its advance: "To" was cut to "Tc"), also in a font
// other than the one the screen was built in (a desktop's own).
TEST_F(FrmLetterTest, TheDateLabelsKeepTheirWholeCaptionInTheFontShown) {
    // The second pass enlarges the font by half after the screen is shown, so a width fixed from
    // the font at building time would be too small and fail.
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        frmLetter* f = open(QString("2B"));
        ASSERT_NE(nullptr, f);
        QFont font = f->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        f->setFont(font);
        // The font change needs a new size and the pending layout events delivered before the
        // widths below mean anything.
        f->adjustSize();
        QCoreApplication::processEvents();
        int labels = 0;
        for (QLabel* l : f->findChildren<QLabel*>()) {
            if (!l->buddy() || !l->isVisible()) continue;
            ++labels;
            QString caption = l->text();
            // The ampersand marks the shortcut letter and is not drawn, so counting it would ask
            // for more width than the caption takes.
            caption.remove('&');
            EXPECT_GT(l->width(), l->fontMetrics().horizontalAdvance(caption))
                << caption.toStdString();
        }
        // Without this count the loop would pass with nothing checked if the labels lost their
        // buddies or were hidden.
        EXPECT_GE(labels, 3);
        f->release();
    }
}

// The line shows the typed window moved back 14 days: 15 March becomes 1 March and 21 March
// becomes 7 March. Leaving the To box is enough to refresh both dates.
TEST_F(FrmLetterTest, TheReminderLineFollowsTheDatesWhenOneIsLeft) {
    frmLetter* f = open(QString("2C"));
    ASSERT_NE(nullptr, f);
    window(f, ymd(2025, 3, 15), ymd(2025, 3, 21));
    emit f->txtDate2->editingFinished();
    EXPECT_EQ(("From: " + shown(ymd(2025, 3, 1)) + "  To: " + shown(ymd(2025, 3, 7))).toStdString(),
              f->lblComment2->text().toStdString());
    EXPECT_TRUE(f->lblComment1->isVisible());
}

// Goes through three cases: a user who is not the supervisor is refused, the supervisor answers
// No, and the supervisor answers Yes. The first two leave the screen open with the box cleared;
// the last ends by releasing it.
TEST_F(FrmLetterTest, TheAdministratorsBandIsSupervisorsAndAsksBeforeItRuns) {
    frmLetter* f = open(QString("2B"));
    ASSERT_NE(nullptr, f);
    messages.expect("Only SUPERVISOR", mb::kAnswerOk);
    // The band is hidden for this user, but click() also works on a hidden box, so this reaches
    // the handler's own check of the user and not just the hiding.
    f->chkReCalculate1->click();
    EXPECT_FALSE(f->chkReCalculate1->isChecked());
    EXPECT_FALSE(f->isReleased());
    f->release();
    // Changed while no screen is open, so the next one starts with the supervisor as its user.
    app.appGlobals.gcid = "SUPERVISOR";
    f = open(QString("2B"));
    EXPECT_TRUE(f->administrator->isVisible());
    messages.expect("ARE YOU SURE YOU WANT TO RE-CALCULATE NEXT DUE DATES?", mb::kAnswerNo);
    f->chkReCalculate1X->click();
    EXPECT_FALSE(f->chkReCalculate1X->isChecked());
    // The flag has to be cleared along with the box; one left set after a No would still stand for
    // a confirmed recalculation.
    EXPECT_FALSE(f->llrecalculatex);
    EXPECT_FALSE(f->isReleased());
    messages.expect("ARE YOU SURE YOU WANT TO RE-CALCULATE NEXT DUE DATES?", mb::kAnswerYes);
    messages.expect("RECORDS CHANGED", mb::kAnswerOk);
    f->chkReCalculate1->click();
    EXPECT_TRUE(f->isReleased());
}

TEST_F(FrmLetterTest, OkDoesNothingForFromAfterToOrTheFollowUpTypeAndSaysWhy) {
    // Both refusals are told on the status line, not in a box, so the host has to be in the
    // context before the screen is opened. The empty message list at the end confirms that no box
    // appeared.
    context.host = &statusBar;
    frmLetter* f = open(QString("2B"));
    ASSERT_NE(nullptr, f);
    // The seeded customer, due in 22 days, lies between these two dates. A run that quietly
    // swapped them would pick it up, and the mark checked at the end would show it.
    window(f, today.addDays(26), today.addDays(20));
    f->cmdOK->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ("'From' is after 'To': no letter was made.", statusBar.status);
    f->release();
    f = open(QString("2F"));
    f->cmdOK->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ("Follow-Up Letters: this type has no letter run; nothing was done.",
              statusBar.status);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ("", mark(due, "cu1b7"));
}

// Three runs over one company: the first records and exports, the second is stopped at the
// question about the existing file, and the third goes through. Each builds on the marks, rows and
// file the one before it left behind.
TEST_F(FrmLetterTest, TheRunPreviewsAsksRecordsAndWritesTheExport) {
    frmLetter* f = open(QString("2B"));
    ASSERT_NE(nullptr, f);
    window(f, today.addDays(20), today.addDays(26));
    f->chkExportFile->setChecked(true);
    // No to the journal with Yes to the export still records the letters: the mark and one hi001
    // row appear, but no jr001 row. Recording is given up when neither is accepted, as the
    // declined run further down shows.
    messages.expect(kJournal, mb::kAnswerNo).expect(kExport, mb::kAnswerYes);
    // Set up before OK is clicked, so that the previews opened during the click are caught.
    PreviewWatch watch;
    f->cmdOK->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_GE(int(watch.titles.size()), 1);
    ASSERT_GE(messages.shown.size(), 2u);
    EXPECT_EQ("Warning", messages.shown[0].title.toStdString());
    EXPECT_TRUE(messages.shown[0].text.contains("[ NOTE: LETTERS WILL BE ERASED AND CAN'T BE RE-PRINTED ]"));
    // Recorded without journal rows; the export holds record 1 and the letter.
    EXPECT_EQ("*", mark(due, "cu1b7"));
    EXPECT_EQ("", mark(later, "cu1b7"));
    EXPECT_EQ(0, company.count("jr001", "jr101", "2B"));
    EXPECT_EQ(1, company.count("hi001", "hi106", "APP"));
    const std::filesystem::path file = exportFile("APP");
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    std::string first, second, more;
    // The first line is read just to get past it; the customer's values stand on the second.
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(std::string::npos, second.find("\"VINDUE\""));
    // A quote inside a quoted value is written twice, so JOHN "JACK" must come out with two quotes
    // on each side of JACK.
    EXPECT_NE(std::string::npos, second.find("\"\"JACK\"\""));
    // Nothing may follow the letter's line: the customer due in 60 days must not be in the file.
    EXPECT_FALSE(std::getline(in, more) && !more.empty());

    // A second run of the day asks before the file is replaced.
    {
        // Known content makes a kept file and a rewritten one easy to tell apart. The inner block
        // closes the stream before the next run, and this local name hides the mark() helper
        // within it.
        std::ofstream mark(file, std::ios::binary | std::ios::trunc);
        mark << "KEEP";
    }
    // The first customer is already recorded, so the next run needs a fresh one. Due in 21 days,
    // it falls within the same window.
    const long long another =
        company.vehicle("V-3", "VINNEXT", {{"cu157", Value::date(today.addDays(21))}});
    f = open(QString("2B"));
    window(f, today.addDays(20), today.addDays(26));
    f->chkExportFile->setChecked(true);
    // No keeps the file and records nothing: the letters, which cannot be
    // printed again once recorded, stay due for a run that can export them.
    messages.expect(kJournal, mb::kAnswerYes)
        .expect(kExport, mb::kAnswerYes)
        .expect("REPLACE THE EXISTING FILE?", mb::kAnswerNo);
    // The journal had already been accepted when the replacement was declined, and still nothing
    // may be recorded. The recording therefore has to wait until the question about the file is
    // settled.
    f->cmdOK->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("", mark(another, "cu1b7"));
    EXPECT_EQ(0, company.count("jr001", "jr101", "2B"));
    // Still the one row from the first run.
    EXPECT_EQ(1, company.count("hi001", "hi106", "APP"));
    {
        std::ifstream kept(file, std::ios::binary);
        std::string text;
        std::getline(kept, text);
        EXPECT_EQ("KEEP", text);
    }
    // Yes records them and replaces the file with this run's letters.
    f = open(QString("2B"));
    window(f, today.addDays(20), today.addDays(26));
    f->chkExportFile->setChecked(true);
    messages.expect(kJournal, mb::kAnswerYes)
        .expect(kExport, mb::kAnswerYes)
        .expect("REPLACE THE EXISTING FILE?", mb::kAnswerYes);
    f->cmdOK->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("*", mark(another, "cu1b7"));
    // One row, for the new customer: the first run declined its journal and the second recorded
    // nothing, so a count of 2 would mean that one of them had left a row behind.
    EXPECT_EQ(1, company.count("jr001", "jr101", "2B"));
    std::ifstream replaced(file, std::ios::binary);
    std::string text;
    std::getline(replaced, text);
    // Reads over the first line, leaving the customer's line in the text.
    std::getline(replaced, text);
    EXPECT_NE(std::string::npos, text.find("\"VINNEXT\"")) << text;
}

TEST_F(FrmLetterTest, OkRefusesAFromOrToThatIsNoDateAndRecordsNothing) {
    // A null leaves that box with the date it opened with, so each case has one bad box.
    // "02302027" is typed without separators and means 30 February, which no year has.
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"ab/cd/efgh", nullptr}, {"02302027", nullptr}, {nullptr, "99/99/9999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from ? c.from : c.to);
        frmLetter* f = open(QString("2B"));
        ASSERT_NE(nullptr, f);
        if (c.from) f->txtDate1->setText(c.from);
        if (c.to) f->txtDate2->setText(c.to);
        messages.expect("is not a date", mb::kAnswerOk);
        f->cmdOK->click();
        EXPECT_TRUE(messages.allAnswered());
        // The refusal leaves the screen open, so that the date can be corrected and OK pressed
        // again.
        EXPECT_FALSE(f->isReleased());
        EXPECT_EQ("", mark(due, "cu1b7"));
        EXPECT_EQ(0, company.count("hi001", "hi106", "APP"));
        f->release();
    }
    // The reason is said once.
    frmLetter* bad = open(QString("2B"));
    ASSERT_NE(nullptr, bad);
    bad->txtDate1->setText("02/30/2027");
    messages.expect("\"02/30/2027\" is not a date: February 2027 has 28 days.", mb::kAnswerOk);
    bad->cmdOK->click();
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_FALSE(messages.shown.empty());
    // The expectation above is met by a box that contains the words, however often; this count is
    // what catches a reason given twice in the same text.
    EXPECT_EQ(1, messages.shown.back().text.count(QStringLiteral("is not a date")))
        << messages.shown.back().text.toStdString();
    bad->release();
    // A date typed as digits is shown as a date once the box is left.
    frmLetter* f = open(QString("2B"));
    ASSERT_NE(nullptr, f);
    f->txtDate1->setFocus();
    // Digits alone are read as month, day and year: 01302027 becomes 30 January 2027.
    f->txtDate1->setText("01302027");
    emit f->txtDate1->editingFinished();
    EXPECT_EQ(shown(Date::fromYmd(2027, 1, 30)), f->txtDate1->text());
}

TEST_F(FrmLetterTest, TheExportIsWrittenBeforeTheRunSaysWhatItLeftAndWhere) {
    // A thank-you to a record without a delivery date: its letter is
    // recorded, its due date stays. The closing box comes after the export
    // and names its folder.
    const long long thanked = company.vehicle(
        "CU-9", "VINTHK", {{"cu136", Value::logical(true)}, {"cu160", Value::date(Date())}});
    frmLetter* f = open(QString("2A"));
    ASSERT_NE(nullptr, f);
    f->chkExportFile->setChecked(true);
    // The scripted order is part of the test: the closing box comes after the export answer, so it
    // can name a file that has already been written.
    messages.expect(kJournal, mb::kAnswerNo)
        .expect(kExport, mb::kAnswerYes)
        .expect("without a delivery date", mb::kAnswerOk);
    PreviewWatch watch;
    f->cmdOK->click();
    ASSERT_FALSE(messages.shown.empty());
    const auto& last = messages.shown.back();
    const QString folder = QString::fromStdString(letterInternetFolder(company.location()).string());
    const QString name = QString::fromStdString(exportFile("THK").filename().string());
    EXPECT_TRUE(last.text.contains("Export files in " + folder + ": " + name))
        << last.text.toStdString();
    EXPECT_TRUE(last.text.contains(
        "1 record without a delivery date: its letter was recorded; its next due date was left as "
        "it was."))
        << last.text.toStdString();
    // With one such record the sentence must use the singular, so the plural wording may not
    // appear.
    EXPECT_FALSE(last.text.contains("records without"));
    EXPECT_EQ(mb::kOk + mb::kInformation, last.type);
    EXPECT_TRUE(std::filesystem::exists(exportFile("THK")));
    // Thank-you letters are marked in cu1b6, appointment letters in cu1b7, so a test has to read
    // the field of the type it ran.
    EXPECT_EQ("*", mark(thanked, "cu1b6"));
}

TEST_F(FrmLetterTest, TheStatusCountsWhereEachLetterWent) {
    // Two customers due, one with an e-mail address, under each setting of
    // the company's e-mail letters and of the E-Mail box: a letter is
    // printed, or queued for the mailer in a run over all customers with
    // the e-mail letters on; the box keeps the e-mail letters for the export
    // file, which was not asked for.
    context.host = &statusBar;
    const QString queue = QString::fromStdString(letterQueueFile(company.location(), kCompany).string());
    const struct {
        bool emailLetters;
        bool box;
        QString said;
    } cases[] = {
        {false, false, "Letters printed: 2; recorded: 2."},
        {false, true,
         "Letters printed: 2; recorded: 2. E-mail export: 1 letter not written, as no export "
         "file was asked."},
        {true, false,
         "Letters printed: 1; recorded: 2. E-mail letters: 1, not sent by this run: queued for "
         "the mailer in " + queue + "."},
        {true, true,
         "Letters printed: 1; recorded: 2. E-mail letters: 1, not sent by this run: queued for "
         "the mailer in " + queue + ". E-mail export: 1 letter not written, as no export file "
         "was asked."},
    };
    // Numbers the customers of each pass, so that the keys differ between passes over the same
    // company.
    int n = 0;
    for (const auto& c : cases) {
        {
            // Written and closed before the screen opens, so the whole pass runs under the setting
            // of its case.
            db::Cursor& de = company.session().use("de001", "settings");
            de.goTop();
            de.replace("de150", Value::logical(c.emailLetters));
            company.session().close("settings");
        }
        const std::string mailed = "VINMAIL" + std::to_string(++n);
        const std::string posted = "VINPOST" + std::to_string(n);
        company.vehicle("M-" + std::to_string(n), mailed.c_str(),
                        {{"cu157", Value::date(today.addDays(23))},
                         {"cu117", text("owner" + std::to_string(n) + "@example.test")}});
        company.vehicle("P-" + std::to_string(n), posted.c_str(),
                        {{"cu157", Value::date(today.addDays(23))}});
        frmLetter* f = open(QString("2B"));
        ASSERT_NE(nullptr, f);
        // A window of one day, 23 days ahead, leaves out the fixture's customer at 22. The
        // customers of earlier passes are already recorded, so each pass counts exactly its own
        // two: printed and queued letters add up to the 2 recorded.
        window(f, today.addDays(23), today.addDays(23));
        f->chkEmail->setChecked(c.box);
        messages.expect(kJournal, mb::kAnswerYes);
        PreviewWatch watch;
        f->cmdOK->click();
        EXPECT_TRUE(messages.allAnswered()) << n;
        EXPECT_EQ(c.said, statusBar.status) << n;
    }
}

// Declining the journal with no export asked for still previews the letters and closes the screen,
// but leaves the customer due.
TEST_F(FrmLetterTest, ADeclinedOrReprintedRunRecordsNothing) {
    frmLetter* f = open(QString("2B"));
    ASSERT_NE(nullptr, f);
    window(f, today.addDays(20), today.addDays(26));
    messages.expect(kJournal, mb::kAnswerNo);
    PreviewWatch watch;
    f->cmdOK->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("", mark(due, "cu1b7"));
    EXPECT_EQ(0, company.count("hi001", "hi106", "APP"));
    EXPECT_FALSE(company.session().isOpen("X"));

    f = open(QString("2B"));
    window(f, today.addDays(20), today.addDays(26));
    f->chkRePrint->setChecked(true);
    f->chkExportFile->setChecked(true);
    // A re-print asks nothing, so the number of boxes must not grow. The ticked export box is
    // passed over as well: no question comes and no file is written.
    const size_t before = messages.shown.size();
    f->cmdOK->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(before, messages.shown.size());
    EXPECT_EQ(0, company.count("hi001", "hi106", "APP"));
    EXPECT_FALSE(std::filesystem::exists(exportFile("APP")));
}

TEST_F(FrmLetterTest, AnotherUsersRunOfTheCompanyIsRefused) {
    auto other = company.newSession();
    // Held until the test ends, from a session other than the screen's, so that OK meets a run
    // already in progress for the same company.
    LetterRunLock running(*other, kCompany);
    frmLetter* f = open(QString("2B"));
    ASSERT_NE(nullptr, f);
    window(f, today.addDays(20), today.addDays(26));
    messages.expect(kLetterRunBusy, mb::kAnswerOk);
    f->cmdOK->click();
    // The screen stays open after the refusal, so OK can be tried again later.
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ("", mark(due, "cu1b7"));
}

// The argument is a list of type and customer instead of the type alone, and DoForm returns the
// number of letters recorded. The second customer is equally due for a thank-you, so a result of 1
// shows that the run kept to the one named.
TEST_F(FrmLetterTest, OneCustomerRunsWithoutTheScreenAndReturnsTheLettersRecorded) {
    // The thank-you of one customer: the dates play no part.
    const long long thanked = company.vehicle("CU-7", "VINTHK", {{"cu136", Value::logical(true)}});
    company.vehicle("CU-8", "VINOTHER", {{"cu136", Value::logical(true)}});
    messages.expect(kJournal, mb::kAnswerYes);
    PreviewWatch watch;
    QVariant argument = QVariantList{QString("2A"), QString("CU-7")};
    const QVariant result = framework::ui::DoForm(context, "misc/le2setup", argument);
    EXPECT_EQ(1, result.toLongLong());
    EXPECT_EQ("*", mark(thanked, "cu1b6"));
    EXPECT_EQ(1, company.count("jr001", "jr101", "2A"));
}

// The lists are compared in order, so the position of the entries counts too. The blank in "2 "
// belongs to the argument, the same value the screen is opened with in the first test.
TEST_F(FrmLetterTest, EachTypeHasItsEntryOnTheMarketingPage) {
    shell::ScreenRegistry screens;
    registerFollowUpScreens(screens);
    QStringList types;
    for (const shell::ScreenEntry& e : screens.entries(shell::MenuFamily::Main, "Marketing"))
        if (e.formClass == "misc/le2setup") types << e.argument;
    EXPECT_EQ((QStringList{"2 ", "2A", "2B", "2C", "2F"}), types);
}

}  // namespace
}  // namespace torq::marketing::ui
