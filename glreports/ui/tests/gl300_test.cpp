// The general ledger report setup offscreen: its opening state, the rules
// of its boxes, the override strip and its refusals, the run to the preview,
// each layout as a PDF read back, the CSV read by Python's csv reader, the
// e-mail through the local test server, a cancelled run and the registered
// run.
#include "glreports/ui/gl300.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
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
using torq::testing::hasPhrase;
using torq::testing::pdfText;
using torq::testing::singleSpaced;
using ui::gl_frm300;

// The tests rest on the sample lines of the base fixture. Account 1000 enters period 2 with
// 1,200.00, gains 150.00 to reach 1,350.00 and in period 3 gains 220.00 to reach 1,570.00. Account
// 2000 goes from -600.00 to -700.00 in period 3. These balances come back in the preview, the
// PDFs, the CSV and the registered run.
class Gl300Test : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        sampleLines();
        // The screen takes its TO period and its schedule period from the company's current
        // period, so both open at 7.
        setCurrentPeriod(kCompany, 7);
        ui::registerGl300Forms(registry);
    }
    // Each call opens another screen, so a test can hold several at once, each with the state it
    // was opened in.
    gl_frm300& setup() { return open<gl_frm300>("misc/gl300"); }
    // Periods 2 to 3 of account 1000.
    gl_frm300& twoToThree() {
        gl_frm300& f = setup();
        // FROM is set before TO because it moves the lowest value TO accepts.
        f.spn_period->setValue(2);
        f.spn_period2->setValue(3);
        f.cmbAccount->setText("1000");
        return f;
    }
    // The rows the preview printed ("code period amount starting running")
    // after rpt103.
    std::vector<std::string> previewed(gl_frm300& f, const std::function<void()>& act) {
        std::vector<std::string> out;
        // The action is passed in, so a test decides which click starts the run. The rows are read
        // while the preview is up, through the screen's own session; each should satisfy starting
        // balance + amount = running balance, as in 1200.00 + 150.00 = 1350.00.
        const bool shown = whilePreviewed(act, [&] {
            db::Session& s = *f.session();
            // The heading comes first, so n printed lines give n + 1 entries.
            out.push_back(s.cursor("header1").text("rpt103"));
            db::Cursor& c = s.cursor(kGlReportRows);
            for (c.goTop(); !c.eof(); c.skip())
                out.push_back(utf8::trimmed(c.text("gl101")) + " " +
                              std::to_string(c.integer("gl302")) + " " +
                              c.decimal("gl307").toString(2) + " " +
                              c.decimal("starting_bal").toString(2) + " " +
                              c.decimal("running_bal").toString(2));
        });
        if (!shown) out.push_back("no preview");
        return out;
    }
};

TEST_F(Gl300Test, OpensWithItsDefaultsAndIsOnTheAccountingPage) {
    gl_frm300& f = setup();
    EXPECT_EQ(QString("LAKESIDE MOTORS"), f.windowTitle());
    // Choice 1 is the general ledger report, 2 the schedules and 3 the daily operating control
    // sheet. The boxes disabled further down belong to choices 2 and 3.
    EXPECT_EQ(1, f.Optiongroup2->value());
    EXPECT_TRUE(f.opt_cyr->isChecked());
    EXPECT_EQ(1, int(f.spn_period->value()));
    // Both values follow the current period 7 set by the fixture, while FROM starts at 1.
    EXPECT_EQ(7, int(f.spn_period2->value()));
    EXPECT_EQ(7, int(f.spn_period3->value()));
    EXPECT_TRUE(f.cmbAccount->text().isEmpty());
    EXPECT_TRUE(f.chkDate->isChecked());
    EXPECT_FALSE(f.chkAmount->isChecked());
    for (auto* box : {f.chkBalanceSheetAccts, f.chkAssets, f.chkLiabilities,
                      f.chkShareholderEquity, f.chkIncomeAccts})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_FALSE(f.lblMultiple1->isVisible());
    ASSERT_EQ(28, f.cmbSchedule->count());  // a blank row, then the 27 kinds
    EXPECT_EQ(QString("PARTS & SERVICE RECEIVABLES"), f.cmbSchedule->itemText(1));
    EXPECT_EQ(QString("PREPAIDS"), f.cmbSchedule->itemText(27));
    EXPECT_TRUE(f.cmbSchedule->currentText().isEmpty());
    EXPECT_FALSE(f.cmbSchedule->isEnabled());
    EXPECT_FALSE(f.txtDOCdate->isEnabled());
    // A clerk without right 74 never sees the override strip.
    EXPECT_FALSE(f.fraOverride->isVisible());

    // A current period outside 1 to 12 leaves TO at 1.
    setCurrentPeriod(kCompany, 13);
    EXPECT_EQ(1, int(setup().spn_period2->value()));

    // The menu entry has to name the same form class that registerGl300Forms registers and setup()
    // opens; with another name the menu item would lead nowhere.
    shell::ScreenRegistry screens;
    ui::addGl300Screen(screens);
    const auto entries = screens.entries(shell::MenuFamily::Kovi, "Accounting");
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(QString("General Ledger Reports"), entries[0].caption);
    EXPECT_EQ(QString("misc/gl300"), entries[0].formClass);
}

TEST_F(Gl300Test, FitsTheScreenWithAndWithoutTheOverrideStrip) {
    for (const char* user : {"CLERK", "SUPERVISOR"}) {
        app.appGlobals.gcid = user;
        gl_frm300& f = setup();
        // The user is compared as a std::string, since == on two char pointers would compare
        // addresses instead of the text.
        EXPECT_EQ(std::string(user) == "SUPERVISOR", f.fraOverride->isVisible()) << user;
        f.chkMultipleGL->click();  // the list labels shown too
        EXPECT_EQ(QStringList(), framework::testing::layoutFaultsOnScreen(&f)) << user;
    }
}

TEST_F(Gl300Test, TheBoxesFollowTheirRules) {
    gl_frm300& f = setup();
    // The period rule.
    f.spn_period->setValue(9);
    EXPECT_EQ(9, int(f.spn_period2->value()));
    EXPECT_EQ(9, int(f.spn_period2->minimum()));
    // A value under the minimum is brought back up to it, so 4 turns into 9 and the range can
    // never run backwards.
    f.spn_period2->setValue(4);
    EXPECT_EQ(9, int(f.spn_period2->value()));
    // Lowering FROM must lower the minimum too, or TO could not be set to 3 any more.
    f.spn_period->setValue(3);
    f.spn_period2->setValue(3);
    EXPECT_EQ(3, int(f.spn_period2->value()));

    // The class interlocks.
    f.chkBalanceSheetAccts->click();
    for (auto* box : {f.chkAssets, f.chkLiabilities, f.chkShareholderEquity})
        EXPECT_FALSE(box->isChecked());
    // Ticking one class ticks the box above it but leaves the other two classes alone. The rule
    // runs both ways without the boxes setting each other off in a circle.
    f.chkLiabilities->click();
    EXPECT_TRUE(f.chkBalanceSheetAccts->isChecked());
    EXPECT_FALSE(f.chkAssets->isChecked());
    EXPECT_FALSE(f.chkShareholderEquity->isChecked());
    // The box is ticked at this point, so the first click clears it and the second ticks it again
    // together with its classes.
    f.chkBalanceSheetAccts->click();
    f.chkBalanceSheetAccts->click();
    EXPECT_TRUE(f.chkAssets->isChecked());

    // At most one layout and one sort.
    const struct {
        framework::ui::ccheckbox *click, *other;
    } pairs[] = {{f.chkLandscape, f.chkExtended}, {f.chkExtended, f.chkLandscape},
                 {f.chkAmount, f.chkDate},        {f.chkDate, f.chkAmount}};
    for (const auto& p : pairs) {
        p.other->setChecked(true);
        p.click->click();
        EXPECT_TRUE(p.click->isChecked()) << p.click->text().toStdString();
        EXPECT_FALSE(p.other->isChecked()) << p.click->text().toStdString();
    }
    // The last pair leaves chkDate ticked, so this click removes it. The two sorts exclude each
    // other, but neither is required.
    f.chkDate->click();
    EXPECT_FALSE(f.chkDate->isChecked());
    EXPECT_FALSE(f.chkAmount->isChecked());

    // The kind rule: a clerk's "Delete $0.00?" stays disabled.
    f.Optiongroup2->button(2)->click();
    EXPECT_TRUE(f.cmbSchedule->isEnabled());
    EXPECT_TRUE(f.spn_period3->isEnabled());
    EXPECT_FALSE(f.chkScheduleClear->isEnabled());
    EXPECT_FALSE(f.spn_period->isEnabled());
    EXPECT_FALSE(f.cmbAccount->isEnabled());
    f.Optiongroup2->button(3)->click();
    EXPECT_TRUE(f.txtDOCdate->isEnabled());
    EXPECT_FALSE(f.cmbSchedule->isEnabled());
    EXPECT_FALSE(f.spn_period2->isEnabled());

    // The lower case and the trailing blank are deliberate: the supervisor is recognised whatever
    // the case and padding of the user id.
    app.appGlobals.gcid = "supervisor ";
    gl_frm300& g = setup();
    g.Optiongroup2->button(2)->click();
    EXPECT_TRUE(g.chkScheduleClear->isEnabled());
}

TEST_F(Gl300Test, MultipleListsEachEnteredAccountOnce) {
    gl_frm300& f = setup();
    // Without MULTIPLE, Enter does nothing special.
    f.cmbAccount->setFocus();
    QTest::keyClicks(f.cmbAccount, "1000");
    QTest::keyClick(f.cmbAccount, Qt::Key_Return);
    EXPECT_EQ(QString("1000"), f.cmbAccount->text());
    EXPECT_TRUE(f.lcmultiplegl.empty());

    f.chkMultipleGL->click();
    EXPECT_TRUE(f.chkMultipleGL->isChecked());
    EXPECT_TRUE(f.lblMultiple1->isVisible());
    // The account typed before MULTIPLE was ticked is still in the box, so this Enter puts it on
    // the list and empties the box.
    QTest::keyClick(f.cmbAccount, Qt::Key_Return);
    EXPECT_TRUE(f.cmbAccount->text().isEmpty());
    // The same account again, this time with the Enter key of the number pad. The box is emptied
    // as before, but the list must not grow.
    QTest::keyClicks(f.cmbAccount, "1000");
    QTest::keyClick(f.cmbAccount, Qt::Key_Enter);
    EXPECT_TRUE(f.cmbAccount->text().isEmpty());
    f.cmbAccount->setFocus();
    QTest::keyClicks(f.cmbAccount, "2000");
    // Leaving the box with Tab enters the account just as Enter does.
    QTest::keyClick(f.cmbAccount, Qt::Key_Tab);
    // The list keeps each code padded to eight characters, "1000" plus four blanks, with a comma
    // between them. The label shows the same codes without the padding.
    EXPECT_EQ("1000    ,2000    ", f.lcmultiplegl);
    EXPECT_EQ(QString("} 1000,2000"), f.lblMultiple2->text());

    // A click on the ticked box keeps it and shows the list.
    messages.expect("THE FOLLOWING LIST OF ACCOUNTS WILL PRINT:\n> 1000    ,2000    ", mb::kAnswerOk);
    f.chkMultipleGL->click();
    EXPECT_TRUE(f.chkMultipleGL->isChecked());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown[0].type);
    EXPECT_EQ(QString("Multiple Accounts"), messages.shown[0].title);

    // The report lists the two accounts.
    const auto rows = previewed(f, [&] { f.cmd_OK->click(); });
    // The heading and four lines. The account box itself is empty, so the accounts can only come
    // from the list.
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ("2000 3 -100.00 -600.00 -700.00", rows.back());
    EXPECT_NE(std::string::npos, rows.front().find("From Period 1"));

    // MULTIPLE with an empty list shows nothing.
    gl_frm300& g = setup();
    g.chkMultipleGL->click();
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(g, [&] { g.cmd_OK->click(); }));
    EXPECT_EQ("General Ledger Report: nothing to list.", statuses.back());
}

TEST_F(Gl300Test, TheOverrideStripAndItsRefusals) {
    // Rights are read by position in a string: 73 zeros and then "1" grant right 74 and nothing
    // else. The 80 zeros below contain position 74 but leave it off.
    app.appGlobals.gcaccessoptions = QString(73, '0') + "1";
    gl_frm300& f = setup();
    EXPECT_TRUE(f.fraOverride->isVisible());
    const int withStrip = f.sizeHint().height();
    app.appGlobals.gcaccessoptions = QString(80, '0');
    // The hidden strip must give its space back, so the screen without the right has to be lower,
    // not just blank in that place.
    const int without = setup().sizeHint().height();
    EXPECT_GT(withStrip, without);

    // This screen was opened with the right and keeps its strip, although the right has been
    // withdrawn from the globals since.
    f.chkOVERRIDE->click();
    // The kind is a button of Optiongroup2 and the year one of Optiongroup1. The first three rows
    // use equal periods, so that the differing periods of the last row are the reason for that
    // refusal alone.
    const struct {
        const char* name;
        int kind, year, from, to;
        const char* says;
    } refusals[] = {
        {"schedules", 2, 1, 3, 3, "Schedules may not be produced in conjunction"},
        {"control sheet", 3, 1, 3, 3, "Daily Operating Control Sheet may not be produced"},
        {"future year", 1, 3, 3, 3, "Future Year {ie Fiscal Year} may not be produced"},
        {"two periods", 1, 1, 2, 3,
         "'FROM: Period' and 'TO: Period' must be the same in conjunction with Accounting "
         "'OVERRIDE' Posting Date, Reports ONLY option, for General Ledger Report to be produced"},
    };
    for (const auto& c : refusals) {
        f.Optiongroup2->button(c.kind)->click();
        f.Optiongroup1->button(c.year)->click();
        // FROM goes first here as well: it sets the minimum that TO has to meet in the next line.
        f.spn_period->setValue(c.from);
        f.spn_period2->setValue(c.to);
        messages.expect(c.says, mb::kAnswerOk);
        f.cmd_OK->click();
        // A refusal changes nothing: the screen stays open and the override stays ticked, which
        // lets the loop go on with the same screen.
        EXPECT_FALSE(f.isReleased()) << c.name;
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type) << c.name;
        EXPECT_TRUE(f.chkOVERRIDE->isChecked()) << c.name;
    }

    // Period 5 with the deal of batch "   103" overridden from March to 5.
    addDeal(kCompany, "C1", Date::fromYmd(2024, 3, 5), "   103", Date(), 5);
    f.Optiongroup2->button(1)->click();
    f.Optiongroup1->button(1)->click();
    f.spn_period->setValue(5);
    f.spn_period2->setValue(5);
    f.cmbAccount->setText("1000");
    const auto rows = previewed(f, [&] { f.cmd_OK->click(); });
    EXPECT_EQ((std::vector<std::string>{
                  "Current Year For Period 05 [AsOf 31MAY'24]  G/L Code: 1000",
                  "1000 5 220.00 1350.00 1570.00"}),
              rows);
    EXPECT_TRUE(f.isReleased());
}

TEST_F(Gl300Test, OkPreviewsThePeriodsOfTheAccountAndEachLayoutPrintsItsBalances) {
    gl_frm300& f = twoToThree();
    // The 1200.00 in front of the first line is brought forward from before period 2. Each later
    // line starts where the one before it ended.
    EXPECT_EQ((std::vector<std::string>{
                  "Current Year From Period 2 [01FEB'24]  To Period3 [31MAR'24]",
                  "1000 2 150.00 1200.00 1350.00", "1000 3 220.00 1350.00 1570.00"}),
              previewed(f, [&] { f.cmd_OK->click(); }));
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ("General Ledger Report: 1 page shown.", statuses.back());

    // Each layout as a PDF: the opening 1200.00 and the closing 1570.00.
    const struct {
        const char* name;
        bool landscape, extended;
        std::vector<const char*> phrases;
    } layouts[] = {
        {"GL300", false, false, {"DEPOSIT", "RO 123"}},
        {"GL300XLS", true, false, {"CLERK", "User"}},
        {"GL300XEX", false, true, {"2000, 4000, 5000", "Offsetting"}},
    };
    for (const auto& l : layouts) {
        const std::string pdf = file(std::string(l.name) + ".pdf");
        // The file name has to be waiting before the click, because the save prompt is answered
        // during it.
        prompts->answers = {pdf};
        gl_frm300& g = twoToThree();
        g.chkLandscape->setChecked(l.landscape);
        g.chkExtended->setChecked(l.extended);
        // The box works as a button: one click runs the report, writes the file and closes the
        // screen, without OK.
        g.chkPDF->click();
        EXPECT_TRUE(g.isReleased()) << l.name;
        const std::string text = singleSpaced(pdfText(pdf));
        std::vector<const char*> phrases = {
            "LAKESIDE MOTORS", "General Ledger Report", "Page 1 of 1",
            "Current Year From Period 2 [01FEB'24] To Period3 [31MAR'24]", "1000 ACCOUNT 1000",
            "Opening Balance 1,200.00", "1,350.00", "1,570.00"};
        phrases.insert(phrases.end(), l.phrases.begin(), l.phrases.end());
        for (const char* phrase : phrases)
            EXPECT_TRUE(hasPhrase(text, phrase)) << l.name << ": " << phrase << "\n" << text;
        EXPECT_FALSE(hasPhrase(text, "ABCD")) << text;
        EXPECT_FALSE(hasPhrase(text, "999.00")) << text;
    }
    // One message for each PDF. The ASSERT guards the access to the first entry, which must name
    // the file as it was chosen.
    ASSERT_EQ(3u, announced.size());
    EXPECT_EQ("Information|MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY\n   (FILE: " +
                  file("GL300.pdf") + ") ",
              announced[0]);

    // Period 1 alone shows the description without its control number.
    const std::string pdf = file("one.pdf");
    prompts->answers = {pdf};
    gl_frm300& h = setup();
    // FROM already opens at 1, so lowering TO to 1 leaves a single period. The heading then takes
    // its short form, "For Period 01 [AsOf 31JAN'24]", in place of the From and To pair.
    h.spn_period2->setValue(1);
    h.chkPDF->click();
    const std::string text = singleSpaced(pdfText(pdf));
    EXPECT_TRUE(hasPhrase(text, "CASH SALE")) << text;
    EXPECT_FALSE(hasPhrase(text, "CASH SALE - C100")) << text;
    EXPECT_TRUE(hasPhrase(text, "For Period 01 [AsOf 31JAN'24]")) << text;
}

TEST_F(Gl300Test, TheCsvFileReadsWithACsvReaderAndTheSpreadsheetIsShown) {
    const std::string csv = file("ledger.csv");
    // The first name, with a blank in it, is not accepted: the prompt comes up a second time and
    // the report goes to the second name. That is why two questions but one announcement are
    // expected.
    prompts->answers = {file("my ledger.csv"), csv};
    gl_frm300& f = twoToThree();
    f.chkExtended->click();
    f.chkCSV->click();
    EXPECT_TRUE(f.isReleased());
    // The tick is taken back after the run, since the box stands for an action and not for a
    // setting.
    EXPECT_FALSE(f.chkCSV->isChecked());
    EXPECT_EQ((std::vector<std::string>{"CSV", "CSV"}), prompts->asked);
    ASSERT_EQ(1u, announced.size());
    EXPECT_NE(std::string::npos, announced[0].find(".CSV FILE"));
    // A reader other than the program's own checks the quoting. The offsetting accounts "2000,
    // 4000, 5000" contain commas and must still arrive as one field, number 12 counted from 0;
    // fields 5, 6 and 10 are the description, the amount and the running balance.
    QProcess python;
    python.start("python3",
                 {"-c",
                  "import csv,sys\n"
                  "rows=list(csv.reader(open(sys.argv[1],newline='')))\n"
                  "print(','.join(rows[0]))\n"
                  "for r in rows[1:]: print(r[0].strip(), r[2], r[5].strip(), r[6], r[10], "
                  "r[12].strip(), sep='|')",
                  QString::fromStdString(csv)});
    // Waits up to 30 seconds for the interpreter. The ASSERT stops the test here if it could not
    // be started or did not end.
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(0, python.exitCode()) << python.readAllStandardError().toStdString();
    // Trimming removes the last line break, which would otherwise add an empty line to the split
    // list.
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split('\n');
    // In the file the opening balance is a row of its own with amount 0.00, so the running balance
    // can be followed from 1200.00 through 1350.00 to 1570.00.
    EXPECT_EQ((QStringList{"gl_acct,gl_name,gl_period,trans_date,trans_type,trans_desc,trans_amt,"
                           "batch_no,control_no,cheque_no,running_bal,user_id,offsetting_accts",
                           "1000|2|OPENING BALANCE|0.00|1200.00|", "1000|2|DEPOSIT|150.00|1350.00|",
                           "1000|3|RO 123|220.00|1570.00|2000, 4000, 5000"}),
              out);

    // The spreadsheet is written and opened for viewing.
    const std::string xls = file("ledger.xlsx");
    prompts->answers = {xls};
    gl_frm300& g = twoToThree();
    g.chkXLS->click();
    // The finished spreadsheet is handed over for viewing under the very name that was typed.
    EXPECT_EQ((std::vector<std::string>{xls}), prompts->viewed);
    bool found = false;
    // The cells are trimmed before comparing because text fields can carry their padding into the
    // sheet.
    for (const auto& row : torq::testing::xlsxCells(xls))
        for (const std::string& cell : row) found = found || utf8::trimmed(cell) == "DEPOSIT";
    EXPECT_TRUE(found);
}

TEST_F(Gl300Test, EMailSendsTheReportAsAPdfToTheTypedAddress) {
    mail::testing::TestSmtpServer server;
    // The globals point at the port of the local server, so the message sent by the screen can be
    // read back below.
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@lakeside.example");
    framework::testing::writeTestSignature(QString::fromStdString(root_.string()));
    // Another kind than the general ledger report: nothing to mail.
    gl_frm300& k = setup();
    k.Optiongroup2->button(2)->click();
    EXPECT_FALSE(k.cmd_EMail->isEnabled());

    gl_frm300& f = twoToThree();
    // The same folder that received the test signature above.
    f.graphicsFolder = root_;
    // The blanks around the address are deliberate: the question and the message that arrives must
    // both show it without them.
    f.txtEmail1->setText(" ann@buyer.example ");
    messages.expect("ARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: ann@buyer.example",
                    mb::kAnswerYes);
    f.cmd_EMail->click();
    EXPECT_TRUE(f.isReleased());
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("LAKESIDE MOTORS - General Ledger Report", got[0]["subject"].toString().toStdString());
    EXPECT_EQ("ann@buyer.example", got[0]["to"].toString().toStdString());
    // The attachment is named after the day, the user and the report, for example
    // 20240731-CLERK-GL.PDF.
    const std::string name =
        QDate::currentDate().toString("yyyyMMdd").toStdString() + "-CLERK-GL.PDF";
    const QJsonArray top = got[0]["structure"].toObject()["parts"].toArray();
    // Two parts are expected, the text and then the PDF, so the attachment is looked up at
    // position 1.
    ASSERT_EQ(2, top.size());
    EXPECT_EQ(QString::fromStdString(name), top[1].toObject()["filename"].toString());
}

// A company without a mail server: the box says why, and once it and the
// screen are gone the status line still says that nothing went.
TEST_F(Gl300Test, EMailWithoutAMailServerSaysOnTheStatusLineThatNothingWasSent) {
    gl_frm300& f = twoToThree();
    f.graphicsFolder = root_;
    f.txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL", mb::kAnswerYes);
    messages.expect("", mb::kAnswerOk);
    f.cmd_EMail->click();
    EXPECT_TRUE(f.isReleased());
    // The question comes first and the reason second. The screen closes all the same, as it does
    // after a successful sending.
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_FALSE(messages.shown.back().text.isEmpty());
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("General Ledger Report: nothing was sent.", statuses.back());
}

// The setup whose run the user cancels as it starts.
class CancelledGl300 : public gl_frm300 {
  public:
    using gl_frm300::gl_frm300;

  protected:
    // Asks the run to stop and then calls the real reader, so the cancelling goes through the
    // normal code at a fixed point, with no timing involved.
    GlReport readReport(db::Session& data, const shell::FiscalCalendar& calendar,
                        const GlReportRequest& request, framework::RunProgress& progress) override {
        progress.requestStop();
        return gl_frm300::readReport(data, calendar, request, progress);
    }
};

TEST_F(Gl300Test, ACancelledRunOutputsNothingAndKeepsTheScreenWithItsChoices) {
    // Registered under the same name, this class takes the place of the normal screen, and
    // twoToThree() opens it without knowing.
    registry.add<CancelledGl300>("misc/gl300");
    gl_frm300& f = twoToThree();
    QApplication::processEvents();
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(f, [&] { f.cmd_OK->click(); }));
    EXPECT_FALSE(f.isReleased());
    // One account was chosen and the stop came before it was read, hence 0 of 1.
    EXPECT_EQ(QString("Cancelled: 0 of 1 accounts read; nothing was printed."), host.status);
    // The screen lives on after a cancelled run, so no report cursor may stay open in its session.
    // The second attempt below starts from the same screen.
    EXPECT_FALSE(f.session()->isOpen("header1"));

    const std::string csv = file("cancelled.csv");
    prompts->answers = {csv};
    f.chkCSV->click();
    // A completed CSV run closes the screen and a cancelled one keeps it. The tick is taken back
    // in both cases.
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(f.chkCSV->isChecked());
    // Neither a file nor a message that one was completed may come out of a cancelled run.
    EXPECT_FALSE(std::filesystem::exists(csv));
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(QString("1000"), f.cmbAccount->text());
}

TEST_F(Gl300Test, TheRegisteredRunWritesEveryAccountsYearToAFile) {
    framework::RunRegistry runs;
    ui::registerGl300Run(runs);
    const framework::RunEntry* run = runs.find("gl_report");
    // The entry is used through this pointer from here on, so the test has to end if it is
    // missing.
    ASSERT_TRUE(run);
    EXPECT_EQ(QString("General Ledger Report"), run->caption);
    // The run asks for no name: it writes GL300.csv into the folder given in the RunStart.
    const std::filesystem::path csv = root_ / "GL300.csv";
    {
        framework::RunProgress progress;
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        const framework::RunResult result = run->start(start);
        EXPECT_FALSE(result.cancelled);
        const std::string text = torq::testing::readFile(csv.string());
        for (const char* phrase : {"OPENING BALANCE", "CASH SALE", "2000, 4000, 5000", "1570.00"})
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
        EXPECT_EQ(std::string::npos, text.find("ABCD LINE")) << text;
        // The session belongs to the caller, so the run must close its report rows there before it
        // returns.
        EXPECT_FALSE(session_->isOpen(kGlReportRows));
    }
    // The file of the first run has to go, or the last check would find it and take it for output
    // of the cancelled one.
    std::filesystem::remove(csv);
    framework::RunProgress progress;
    // With the stop requested before the start, the run must report itself as cancelled and leave
    // no file behind, not even an empty one.
    progress.requestStop();
    framework::RunStart start{*session_, app.appGlobals, progress, root_};
    EXPECT_TRUE(run->start(start).cancelled);
    EXPECT_FALSE(std::filesystem::exists(csv));
}

}  // namespace
}  // namespace torq::glreports::testing
