// The trial balance setup offscreen: its opening state and the rules of its
// boxes, the run to the preview, a PDF and a spreadsheet read back, the
// e-mail through the local test server, the consolidation through the
// chooser, "+SEARCH " and its place on the Accounting page.
#include "glreports/ui/gl400.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDate>
#include <QJsonArray>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::glreports::testing {
namespace {

namespace mb = framework::mb;
using framework::testing::answering;
using framework::testing::argumentText;
using framework::ui::ccheckbox;
using torq::testing::hasPhrase;
using torq::testing::pdfText;
using torq::testing::xlsxCells;
using ui::gl_frm400;

// The fixture takes the sample company as it is, with period 3 as the current one. Its balances
// add up to zero, with credits negative, and the expected amounts in the tests below come from
// them.
class Gl400Test : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        setCurrentPeriod(kCompany, 3);
        ui::registerGl400Forms(registry);
    }
    gl_frm400& setup() { return open<gl_frm400>("misc/gl400"); }
    // The rows the preview printed ("code amt/amt1/amt2") and rpt103|rpt104.
    std::vector<std::string> previewed(gl_frm400& f, const std::function<void()>& act) {
        std::vector<std::string> out;
        // The rows are copied while the preview is open, since the cursors belong to the screen's
        // session and the screen may be released once act returns.
        const bool shown = whilePreviewed(act, [&] {
            db::Session& s = *f.session();
            db::Cursor& h = s.cursor("header1");
            out.push_back(h.text("rpt103") + "|" + h.text("rpt104"));
            db::Cursor& c = s.cursor("GL_RESULTS");
            for (c.goTop(); !c.eof(); c.skip()) {
                std::string line = c.text("gl101");
                // The forms differ in how many amount columns GL_RESULTS has. fieldIndex() is
                // below 0 for a column the form lacks, and such a column is left out, so one
                // helper reads three amounts for one form and four for another.
                for (const char* a : {"amt", "amt1", "amt2", "amt3", "amt4"})
                    if (c.fieldIndex(a) >= 0) line += " " + c.decimal(a).toString(2);
                out.push_back(line);
            }
        });
        if (!shown) out.push_back("no preview");
        return out;
    }
};

TEST_F(Gl400Test, OpensWithItsDefaultsAndIsOnTheAccountingPage) {
    gl_frm400& f = setup();
    EXPECT_EQ(QString("LAKESIDE MOTORS"), f.windowTitle());
    EXPECT_TRUE(f.opt_cyr->isChecked());
    EXPECT_EQ(3, int(f.spn_period->value()));
    EXPECT_TRUE(f.chkYTD->isChecked());
    for (ccheckbox* b : {f.chkBalance, f.chkMultipleMonths, f.chkZEROaccounts, f.chkConsolidate,
                         f.chkPDF, f.chkXLS})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_TRUE(f.lcconsolidate.empty());
    // A current period outside 1 to 12 starts the spinner at 1; typing is
    // held to 1 to 12.
    setCurrentPeriod(kCompany, 13);
    gl_frm400& g = setup();
    EXPECT_EQ(1, int(g.spn_period->value()));
    g.spn_period->selectAll();
    QTest::keyClicks(g.spn_period, "13");
    // interpretText() makes the spinner take the typed text at once, as leaving the field would.
    // Which period the text "13" ends up as is left open, so the two checks state the limits and
    // not a value.
    g.spn_period->interpretText();
    EXPECT_GE(12, int(g.spn_period->value()));
    EXPECT_LE(1, int(g.spn_period->value()));

    shell::ScreenRegistry screens;
    ui::addGl400Screen(screens);
    const auto entries = screens.entries(shell::MenuFamily::Kovi, "Accounting");
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(QString("Trial Balance"), entries[0].caption);
    EXPECT_EQ(QString("misc/gl400"), entries[0].formClass);
}

TEST_F(Gl400Test, AtMostOneOfTheThreeFormsIsTicked) {
    gl_frm400& f = setup();
    struct Case {
        const char* name;
        std::vector<ccheckbox*> clicks;
        bool balance, ytd, multiple;
    };
    // In the third row the click unticks year-to-date and no other form takes its place, so "none
    // of the three" is a valid choice. In the last row multiple months first clears year-to-date,
    // and the second click reverses that.
    const Case cases[] = {
        {"balance clears year-to-date", {f.chkBalance}, true, false, false},
        {"multiple clears balance", {f.chkBalance, f.chkMultipleMonths}, false, false, true},
        {"year-to-date off leaves all three off", {f.chkYTD}, false, false, false},
        {"year-to-date clears multiple", {f.chkMultipleMonths, f.chkYTD}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same screen serves every case, so the opening state, year-to-date alone, is put back
        // first. setChecked() sets the boxes directly and click() below acts as the user does.
        f.chkBalance->setChecked(false);
        f.chkYTD->setChecked(true);
        f.chkMultipleMonths->setChecked(false);
        for (ccheckbox* b : c.clicks) b->click();
        EXPECT_EQ(c.balance, f.chkBalance->isChecked());
        EXPECT_EQ(c.ytd, f.chkYTD->isChecked());
        EXPECT_EQ(c.multiple, f.chkMultipleMonths->isChecked());
    }
}

// The forms chosen by keys alone, each previewed and then closing the
// screen; the status line says what was shown.
TEST_F(Gl400Test, OkPreviewsTheChosenFormAndClosesTheScreen) {
    gl_frm400& f = setup();
    f.chkBalance->setFocus();
    QTest::keyClick(f.chkBalance, Qt::Key_Space);
    // The three amounts are period 3, everything before it, and their sum: for account 1000,
    // 220.00 + 1350.00 = 1570.00. Account 3000 had no movement in the period but is listed because
    // it has a balance.
    EXPECT_EQ((std::vector<std::string>{"Current Year For Period 03 [AsOf 31MAR'24]|",
                                        "1000 220.00 1350.00 1570.00",
                                        "2000 -100.00 -600.00 -700.00", "3000 0.00 -600.00 -600.00",
                                        "4000 -200.00 -150.00 -350.00", "5000 80.00 0.00 80.00"}),
              previewed(f, [&] {
                  f.cmd_OK->setFocus();
                  QTest::keyClick(f.cmd_OK, Qt::Key_Space);
              }));
    EXPECT_TRUE(f.isReleased());
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("Trial Balance: 1 page shown.", statuses.back());

    // The period alone, with the $0.00 accounts.
    gl_frm400& g = setup();
    g.chkYTD->click();
    g.chkZEROaccounts->click();
    const auto rows = previewed(g, [&] { g.cmd_OK->click(); });
    // The heading line comes first, so six entries mean five accounts and rows[3] is the third of
    // them. Account 3000 has 0.00 for the period and is kept because the box for such accounts is
    // ticked.
    ASSERT_EQ(6u, rows.size());
    EXPECT_EQ("3000 0.00 -600.00 -600.00", rows[3]);

    // Four periods, reaching into the previous year.
    gl_frm400& h = setup();
    // Four periods ending with period 2 are the last two of the previous year and the first two of
    // this one, which gives the two leading 0.00 columns. Accounts 3000 and 5000 moved in none of
    // the four and are left out.
    h.spn_period->setValue(2);
    h.chkMultipleMonths->click();
    const auto four = previewed(h, [&] { h.cmd_OK->click(); });
    ASSERT_FALSE(four.empty());
    EXPECT_EQ((std::vector<std::string>{
                  "This Year For Period 02 [AsOf 29FEB'24]|", "1000 0.00 0.00 200.00 150.00",
                  "2000 0.00 0.00 -200.00 0.00", "4000 0.00 0.00 0.00 -150.00"}),
              four);
    EXPECT_TRUE(messages.shown.empty());

    // Nothing to list: no preview and no message, and the screen closes.
    gl_frm400& e = setup();
    // The sample company has no amounts for the year this button chooses, so the run ends with no
    // rows.
    e.option2->click();
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(e, [&] { e.cmd_OK->click(); }));
    EXPECT_TRUE(e.isReleased());
    EXPECT_EQ("Trial Balance: nothing to list.", statuses.back());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Gl400Test, AFileBoxWritesThePdfOrTheSpreadsheetAndAnnouncesIt) {
    // A name with a blank is asked again; the PDF is written and announced.
    const std::string pdf = file("trial.pdf");
    // Two answers are queued because the first is rejected for the blank in its name. If the
    // screen accepted it, the dialog would be recorded once, not twice, and the file would have
    // the wrong name.
    prompts->answers = {file("my trial.pdf"), pdf};
    gl_frm400& f = setup();
    f.chkBalance->click();
    // Ticking a file box runs the report at once, without OK. The box is a trigger more than a
    // setting, so it has to be clear again when the run is over.
    f.chkPDF->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_FALSE(f.chkPDF->isChecked());
    EXPECT_EQ((std::vector<std::string>{"PDF", "PDF"}), prompts->asked);
    ASSERT_EQ(1u, announced.size());
    EXPECT_EQ("Information|MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY\n   (FILE: " +
                  pdf + ") ",
              announced[0]);
    const std::string text = pdfText(pdf);
    // The totals can be traced from the previewed rows. The final debits are 1570.00 + 80.00 =
    // 1,650.00 and the credits 700.00 + 600.00 + 350.00 = 1,650.00. The earlier balances total
    // 1,350.00 a side, and the period's movements 300.00.
    for (const char* phrase :
         {"LAKESIDE MOTORS", "Trial Balance", "Current Year For Period 03 [AsOf 31MAR'24]",
          "Page 1 of 1", "1000", "PAYABLES", "1,570.00", "-700.00", "1,650.00", "-1,650.00",
          "1,350.00", "-1,350.00", "300.00", "-300.00"})
        EXPECT_TRUE(hasPhrase(text, phrase)) << phrase << "\n" << text;
    EXPECT_FALSE(hasPhrase(text, "ABCD")) << text;
    EXPECT_TRUE(prompts->viewed.empty());

    // The spreadsheet is written, announced and opened for viewing.
    const std::string xls = file("trial.xlsx");
    prompts->answers = {xls};
    gl_frm400& g = setup();
    g.chkXLS->click();
    EXPECT_TRUE(g.isReleased());
    EXPECT_EQ((std::vector<std::string>{xls}), prompts->viewed);
    ASSERT_EQ(2u, announced.size());
    EXPECT_NE(std::string::npos, announced[1].find(".XLS FILE"));
    // The account and its name are looked for in the same row, not in fixed cells, so the test
    // holds when columns are moved. The number is trimmed before it is compared, the name has to
    // match as it stands.
    bool found = false;
    for (const auto& row : xlsxCells(xls))
        for (size_t c = 0; c + 1 < row.size(); ++c)
            found = found || (utf8::trimmed(row[c]) == "2000" &&
                              std::find(row.begin(), row.end(), "PAYABLES") != row.end());
    EXPECT_TRUE(found);

    // Each dialog offered the report's name as the file's.
    EXPECT_EQ((std::vector<std::string>{"Trial_Balance", "Trial_Balance", "Trial_Balance"}),
              prompts->offered);

    // A cancelled dialog writes nothing and leaves the screen open with the
    // box cleared, the status bar saying so; a plain OK afterwards previews.
    gl_frm400& h = setup();
    // The one queued answer was used by the spreadsheet, so this dialog has no file name to return
    // and counts as cancelled.
    h.chkPDF->click();
    EXPECT_FALSE(h.isReleased());
    EXPECT_FALSE(h.chkPDF->isChecked());
    EXPECT_EQ(2u, announced.size());
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("Trial Balance: no .PDF file written: the file box was cancelled.",
              statuses.back());
    // previewed() returns at least one entry, either the heading or "no preview", so front() has
    // something to read in both outcomes.
    EXPECT_NE("no preview", previewed(h, [&] { h.cmd_OK->click(); }).front());
}

// The two forms with a Debit and a Credit column print each credit, and
// the credits' total, as the positive amount it is under its heading; the
// minus the balances carry only tells a credit from a debit.
TEST_F(Gl400Test, CreditsPrintWithoutTheirMinusUnderTheCreditHeading) {
    const struct {
        const char* form;
        bool yearToDate;
        const char* credit;  // account 2000's
        const char* total;   // each side's
    } forms[] = {{"GL400A", true, "700.00", "1,650.00"}, {"GL400", false, "100.00", "300.00"}};
    // With year-to-date the debits are 1570.00 + 80.00 and the credits 700.00 + 600.00 + 350.00,
    // both 1,650.00. For the period alone they are 220.00 + 80.00 and 100.00 + 200.00, both
    // 300.00.
    for (const auto& c : forms) {
        SCOPED_TRACE(c.form);
        const std::string pdf = file(std::string(c.form) + ".pdf");
        prompts->answers = {pdf};
        gl_frm400& f = setup();
        if (!c.yearToDate) f.chkYTD->click();
        ASSERT_EQ(c.yearToDate, f.chkYTD->isChecked());
        f.chkPDF->click();
        ASSERT_TRUE(f.isReleased());
        const QStringList lines = QString::fromStdString(pdfText(pdf)).split('\n');
        QString heading, payables, totals;
        // The PDF's text keeps its layout, so a position in a line stands for a column on the
        // page. The blank after "2000" keeps a longer number from being taken for the account.
        for (const QString& l : lines) {
            if (l.contains("Credit")) heading = l;
            if (l.trimmed().startsWith("2000 ")) payables = l;
            if (l.contains("TOTALS")) totals = l;
        }
        ASSERT_FALSE(heading.isEmpty());
        // The credit ends under its heading, beyond the Debit column's end.
        const QString credit = QString::fromLatin1(c.credit);
        EXPECT_FALSE(payables.contains("-")) << payables.toStdString();
        ASSERT_TRUE(payables.contains(credit)) << payables.toStdString();
        // The columns are aligned at the right, so the end of the amount is compared, not its
        // start. The 5 is the length of "Debit": a credit printed in the Debit column would end at
        // or before that position.
        const auto end = payables.indexOf(credit) + credit.size();
        EXPECT_GT(end, heading.indexOf("Debit") + 5) << heading.toStdString() << "\n"
                                                      << payables.toStdString();
        EXPECT_FALSE(totals.contains("-")) << totals.toStdString();
        // Splitting at blanks and comparing the whole list also proves that nothing else stands on
        // the line: one label, then the two sides with the same total.
        EXPECT_EQ(QStringList({"TOTALS", c.total, c.total}),
                  totals.split(' ', Qt::SkipEmptyParts))
            << totals.toStdString();
    }
}

// The setup whose run the user cancels as it starts.
class CancelledGl400 : public gl_frm400 {
  public:
    using gl_frm400::gl_frm400;

  protected:
    TrialBalance readBalance(db::Session& data, const shell::FiscalCalendar& calendar,
                             const TrialBalanceRequest& request,
                             framework::RunProgress& progress) override {
        // The stop is requested before the inherited read starts, and the inherited read is still
        // called. The result therefore comes from the real handling of a cancelled run and not
        // from one made up here.
        progress.requestStop();
        return gl_frm400::readBalance(data, calendar, request, progress);
    }
};

TEST_F(Gl400Test, ACancelledRunOutputsNothingAndKeepsTheScreenWithItsChoices) {
    // The class is registered under the name setup() opens, so it takes the place of the real
    // screen for this test.
    registry.add<CancelledGl400>("misc/gl400");
    gl_frm400& f = setup();
    QApplication::processEvents();  // the screen is active, as a user's is
    f.chkBalance->click();
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(f, [&] { f.cmd_OK->click(); }));
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(f.chkBalance->isChecked());
    // The stop came before the first location was read, hence 0 of 1. The screen, its ticked box
    // and a session without header1 together show that a new attempt can start from the same
    // choices.
    EXPECT_EQ(QString("Cancelled: 0 of 1 company locations read; nothing was printed."),
              host.status);
    EXPECT_FALSE(f.session()->isOpen("header1"));

    // A file box's run writes no file and announces nothing; the box is
    // cleared, so a later OK is a plain one.
    const std::string pdf = file("cancelled.pdf");
    prompts->answers = {pdf};
    f.chkPDF->click();
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(f.chkPDF->isChecked());
    // The file name chosen for the cancelled run has to be dropped along with the tick, or the
    // next OK could still be taken for a run to that file.
    EXPECT_TRUE(f.lcprintername.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(announced.empty());

    // So does the e-mail's: nothing is sent, and llemail is down again.
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@lakeside.example");
    f.txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL", mb::kAnswerYes);
    f.cmd_EMail->click();
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(f.llemail);
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(Gl400Test, TheRegisteredRunWritesTheWholeYearsBalancesToAFile) {
    framework::RunRegistry runs;
    ui::registerGlReportRuns(runs);
    const framework::RunEntry* run = runs.find("trial_balance");
    ASSERT_TRUE(run);
    EXPECT_EQ(QString("Trial Balance"), run->caption);
    {
        framework::RunProgress progress;
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        const framework::RunResult result = run->start(start);
        EXPECT_FALSE(result.cancelled);
        // The progress object belongs to the test and outlives the run, so its last text can be
        // read after start() returns.
        EXPECT_EQ("Company locations read: 1 of 1", progress.text().toStdString());
        const std::string text = pdfText((root_ / "GL400B.pdf").string());
        // The run covers the whole year, so the heading says period 12 although the current period
        // is 3. Nothing is posted after period 3, so account 1000 still ends at 1,570.00.
        for (const char* phrase : {"Current Year For Period 12", "1000", "3000", "1,570.00"})
            EXPECT_TRUE(hasPhrase(text, phrase)) << phrase << "\n" << text;
        // The run borrows the test's session and must close the cursors it opened there, as a
        // later report uses the same names.
        EXPECT_FALSE(session_->isOpen("header1"));
    }
    // Cancelled before its first location: no file.
    std::filesystem::remove(root_ / "GL400B.pdf");
    framework::RunProgress progress;
    // The file of the first run was removed above, and the stop is requested before start(), so
    // any file found afterwards could only come from the cancelled run.
    progress.requestStop();
    framework::RunStart start{*session_, app.appGlobals, progress, root_};
    EXPECT_TRUE(run->start(start).cancelled);
    EXPECT_FALSE(std::filesystem::exists(root_ / "GL400B.pdf"));
}

TEST_F(Gl400Test, EMailSendsThePdfOverStartTlsToTheTypedAddress) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@lakeside.example");
    framework::testing::writeTestSignature(QString::fromStdString(root_.string()));
    gl_frm400& f = setup();
    // No at sign: nothing at all.
    f.txtEmail1->setText("ann.example");
    f.cmd_EMail->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(f.isReleased());
    // No: the question only.
    f.txtEmail1->setText(" ann@buyer.example ");
    messages.expect("ARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: ann@buyer.example",
                    mb::kAnswerNo);
    f.cmd_EMail->click();
    EXPECT_FALSE(f.isReleased());
    // The type is a sum of flags: a Yes/No question with the exclamation sign and the second
    // button as the default. Pressing Enter without reading therefore answers No and sends
    // nothing.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    EXPECT_TRUE(server.messages().empty());

    // The folder is set before the second attempt so that the signature written above is found.
    // The image reference in the HTML, checked further down, depends on it.
    f.graphicsFolder = root_;
    messages.expect("E-MAIL", mb::kAnswerYes);
    f.cmd_EMail->click();
    EXPECT_TRUE(f.isReleased());
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("LAKESIDE MOTORS - Trial Balance", got[0]["subject"].toString().toStdString());
    EXPECT_EQ("ann@buyer.example", got[0]["to"].toString().toStdString());
    // The server keeps what it received before encryption began. The password must not be in it,
    // which shows that the login waits until the connection is encrypted.
    EXPECT_EQ(std::string::npos, server.cleartext().find("s3cret"));
    // The attachment is named after the day, the user and the report, so a second mail by the same
    // user on the same day uses the same file name.
    const std::string name =
        QDate::currentDate().toString("yyyyMMdd").toStdString() + "-CLERK-TB.PDF";
    const QJsonArray top = got[0]["structure"].toObject()["parts"].toArray();
    // The mail has two top-level parts, the text first and the PDF second. The assertion comes
    // before top[1] is read.
    ASSERT_EQ(2, top.size());
    EXPECT_EQ(QString::fromStdString(name), top[1].toObject()["filename"].toString());
    EXPECT_TRUE(got[0]["html"].toString().contains("<IMG SRC=\"CID:"))
        << got[0]["html"].toString().toStdString();
    // The PDF stays, owner-only, for the next mail of the day to replace.
    const std::filesystem::path kept = root_ / "tmp" / name;
    struct stat st {};
    // lstat() describes the path itself and does not follow a symbolic link, so the permissions
    // checked are those of the entry under tmp.
    ASSERT_EQ(0, ::lstat(kept.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    EXPECT_TRUE(hasPhrase(pdfText(kept.string()), "1,570.00"));
    EXPECT_EQ("Trial Balance: e-mailed to ann@buyer.example.", statuses.back());
    EXPECT_EQ(2u, messages.shown.size());  // the two questions, no error
}

TEST_F(Gl400Test, AFailedSendShowsTheMailErrorText) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@lakeside.example",
                                          "wrong");
    gl_frm400& f = setup();
    f.txtEmail1->setText("ann@buyer.example");
    // The two expected messages come in this order: the question before sending, then the error
    // once the server has refused the login.
    messages.expect("E-MAIL", mb::kAnswerYes);
    messages.expect("", mb::kAnswerOk);
    f.cmd_EMail->click();
    // The screen closes after a failed send too, unlike after a cancelled run. The message and the
    // status text are what tells the user that no mail went out.
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(mb::kOk, messages.shown.back().type);
    EXPECT_FALSE(messages.shown.back().text.isEmpty());
    EXPECT_EQ("Trial Balance: nothing was sent.", statuses.back());
}

TEST_F(Gl400Test, ConsolidateTakesTheChoosersListAndTheReportMergesIt) {
    addLocation(3, "LOC2", "XYZ", "Harbour Motors");
    addAccountAt("LOC2", "XYZ", "1000", "CURRENT ASSETS", "XYZ CASH");
    // The second location adds 5.00 to account 1000 in period 3, small enough to be recognized in
    // the merged row.
    setAmounts("XYZ", "1000", FiscalYear::Current, "0.00", {"0", "0", "5.00"}, "LOC2");
    std::vector<QString> given;
    // The list marks locations by position: "  *" is the third alone, "* *" the first and the
    // third. An empty list means no consolidation.
    std::deque<QString> answers = {"  *", "", "* *"};
    registry.add("misc/cons_frm", answering([&](QVariant* a) -> std::optional<QVariant> {
                     given.push_back(argumentText(a));
                     const QString answer = answers.front();
                     answers.pop_front();
                     return answer;
                 }));
    gl_frm400& f = setup();
    f.chkConsolidate->click();
    EXPECT_TRUE(f.chkConsolidate->isChecked());
    EXPECT_EQ("  *", f.lcconsolidate);
    // A click never simply clears the box: the chooser decides.
    f.chkConsolidate->click();
    EXPECT_FALSE(f.chkConsolidate->isChecked());
    f.chkConsolidate->click();
    EXPECT_TRUE(f.chkConsolidate->isChecked());
    // The chooser is handed the list as it stood before each click. The third entry is empty again
    // because the second answer cleared the list.
    EXPECT_EQ((std::vector<QString>{"", "  *", ""}), given);
    f.chkYTD->click();
    const auto rows = previewed(f, [&] { f.cmd_OK->click(); });
    ASSERT_LE(2u, rows.size());
    EXPECT_EQ("Current Year For Period 03 [AsOf 31MAR'24]|[ CONSOLIDATED ]", rows[0]);
    // Both chosen locations are added for account 1000: 220.00 + 5.00 = 225.00 for the period,
    // 1350.00 before it from the first alone, 1575.00 together.
    EXPECT_EQ("1000 225.00 1350.00 1575.00", rows[1]);

    // An unusable chosen location refuses the report, naming it.
    setLocationPath(2, "NOWHERE/");
    registry.add("misc/cons_frm", answering(QString(" *")));
    gl_frm400& g = setup();
    g.chkConsolidate->click();
    messages.expect("COMPANY LOCATION II CANNOT BE READ", mb::kAnswerOk);
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(g, [&] { g.cmd_OK->click(); }));
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(g.isReleased());
}

TEST_F(Gl400Test, SearchOpensTheScreenWithTheSevenValuesWhileTheSetupWaitsHidden) {
    std::vector<QString> opened;
    // It starts as true so that a false afterwards can only have been set inside the handler,
    // while the search screen was open.
    bool setupVisible = true;
    // The handler is registered before the setup exists, so it reaches the screen through this
    // pointer, which is filled in right after setup().
    gl_frm400* current = nullptr;
    registry.add("misc/gl400x", answering([&](QVariant* a) -> std::optional<QVariant> {
                     opened.push_back(argumentText(a));
                     setupVisible = current->isVisible();
                     return std::nullopt;
                 }));
    registry.add("misc/cons_frm", answering(QString("*")));
    gl_frm400& f = setup();
    current = &f;
    f.opt_lyr->click();
    f.spn_period->setValue(7);
    f.chkBalance->click();
    f.chkZEROaccounts->click();
    f.cmd_Preview->click();
    ASSERT_EQ(1u, opened.size());
    EXPECT_FALSE(setupVisible);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.isReleased());
    const QVariant values = ui::searchArguments(f.request());
    EXPECT_EQ(argumentText(&values), opened[0]);
    // The values are fixed here as well as compared with what the search screen received, so a
    // change in their order or meaning fails even if both sides change together. The 7 is the
    // chosen period.
    EXPECT_EQ((QVariantList{1, 0, 1, 7, 0, 0, 1}), values.toList());
    // Nothing with consolidation on, or a year before the previous one.
    f.chkConsolidate->click();
    f.cmd_Preview->click();
    // A click would ask the chooser again, and its answer "*" would keep consolidation on.
    // setChecked() clears the box directly, so the next two attempts test the year alone.
    f.chkConsolidate->setChecked(false);
    f.option1->click();
    f.cmd_Preview->click();
    f.option2->click();
    f.cmd_Preview->click();
    // Three more clicks on the preview button followed the first, and none of them may have opened
    // the search screen.
    EXPECT_EQ(1u, opened.size());
}

}  // namespace
}  // namespace torq::glreports::testing
