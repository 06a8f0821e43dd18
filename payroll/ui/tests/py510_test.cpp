// "Payroll Information Sheets" driven headless: the register look-up and
// its employee filter, the statements previewed as a PDF and read back, the
// spreadsheet read by another reader, the run e-mail, and each employee's
// statement by e-mail over STARTTLS (recipients, the HTML body with the
// statement before the signature, the escaped text, the warnings, private
// files and no file left, a failed send included); within 1024 x 768.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "payroll/ui/py510.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "support/payroll_screen_fixture.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;

// Scripted answers to the output prompts. Each request for a file name takes the next entry of
// names; once they are used up the answer is an empty string, which the form's file boxes take as
// a cancelled choice. With two names, the first two requests get them and a third gets the empty
// string without moving asked. The printer prompt is declined.
class FileAnswers : public report::OutputPrompts {
  public:
    std::vector<std::string> names;
    // Index of the next answer. Assigning a new names list does not reset it, so a test that
    // scripts a second round of prompts must set it back to 0 or the first new names are passed
    // over.
    int asked = 0;
    std::string askFileName(const std::string&) override {
        return asked < int(names.size()) ? names[size_t(asked++)] : std::string();
    }
    bool askPrinter(QPrinter&) override { return false; }
};

// Each test gets a temporary folder, a small set of register files and a form whose preview goes
// to a PDF. A test sets its globals, mail server and employee records first, then calls shown(),
// makes a choice and presses a button. Expected messages are queued before the press, because the
// run happens inside click().
class Py510Test : public PayrollScreenTest<RegisterTest> {
  protected:
    static constexpr const char* kReg = "100000";

    void SetUp() override {
        PayrollScreenTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // set-up would go on with a fixture that is half built.
        if (HasFatalFailure()) return;
        ui::registerPy510Form(registry);
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "1 MAIN ST";
        // All options off. One test puts a 1 after thirty zeros, at index 30, and that brings the
        // private file into the look-up.
        app.appGlobals.gcaccessoptions = QString(40, '0');
        // The mail runs write their statements into the test's own folder, which is what lets
        // filesLeft() count anything they leave behind.
        app.appGlobals.gcusertempfiles = dir.path() + "/";
        pdf = dir.filePath("preview.pdf").toStdString();
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        report::setOutputPrompts(prompts);
        addRegisterFile("700001", kReg, payEnding(), deposit(),
                        {{kFirst,
                          {{"py405", amount("900.00")},
                           {"py415", amount("87.66")},
                           {"py408", amount("812.34")}}},
                         {kSecond, {{"py405", amount("300.00")}, {"py408", amount("300.00")}}}});
        addRegisterFile("700002", kReg, payEnding(), deposit(),
                        {{kFirst, {{"py405", amount("200.00")}, {"py408", amount("200.00")}}}});
        // The last argument makes this file private. Its 5.00 line must stay out of the runs,
        // which is why the second employee has one statement there and not two.
        addRegisterFile("700003", kReg, payEnding(), deposit(),
                        {{kSecond, {{"py405", amount("5.00")}, {"py408", amount("5.00")}}}}, true);
        // A file with no register number. It has a line for the first employee, yet the look-up
        // must not offer it, even to a payroll manager.
        addRegisterFile("700005", "", payEnding(), deposit(),
                        {{kFirst, {{"py405", amount("1.00")}}}});
        setEmployee(kFirst, {{"py1f4", Value::character("anne@staff.example")}});
        setEmployee(kSecond, {{"py1f4", Value::character("paul@staff.example")}});
    }
    void TearDown() override {
        // The hook and the prompts are set through free functions of the report layer and so
        // outlive the fixture object unless cleared here.
        report::setMessageHook({});
        report::setOutputPrompts(nullptr);
        PayrollScreenTest::TearDown();
    }
    // Opens the form and shows it, or returns null when it cannot be opened, so callers assert on
    // the result before using it. The preview is pointed at the pdf path before anything is
    // pressed, so the existence of that file tells a test whether a preview was made. The optional
    // argument is handed to the form as its employee.
    ui::py510frm* shown(QVariant* argument = nullptr) {
        auto* f = open<ui::py510frm>("misc/py510", argument);
        if (!f) return nullptr;
        f->preview.destination = report::Destination::Pdf;
        f->preview.fileName = pdf;
        f->graphicsFolder = dir.path();
        f->show();
        return f;
    }
    // The look-up's rows as payroll numbers.
    static std::vector<std::string> offered(ui::py510frm* f) {
        std::vector<std::string> out;
        // The loop has no count to go by: it ends at the first index for which listRow gives null.
        // The payroll number sits at index 8 of a row's values.
        for (int i = 0; const framework::ui::ListRow* r = f->cboLookup->listRow(i); ++i)
            out.push_back(r->values[8].asString());
        return out;
    }
    // Counts files whose names hold "-PY.", as in a date, an employee number and "-PY.PDF". Files
    // a test names itself, such as sheets.pdf or got0.pdf, do not match and so do not disturb the
    // count.
    int filesLeft() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString())) {
            const std::string name = e.path().filename().string();
            if (name.find("-PY.") != std::string::npos) ++n;
        }
        return n;
    }
    // Adds the record whose memo becomes the opening text of the HTML body in the employees'
    // e-mails. Call it before the run is started.
    void setMailText(const std::string& text) {
        append("de002", {{"de2h9", Value::memo(text)}});
    }
    // Ends each pause after a message as a key press does.
    void pressKeysWhileRunning() {
        keys.setInterval(20);
        QObject::connect(&keys, &QTimer::timeout, [this] {
            // The timer fires while a run inside click() is processing events. It is not stopped
            // by the tests, so the form is checked before each key. As a member of this class the
            // timer is destroyed before the base's form_, so no key can be sent to a form already
            // gone.
            if (form_) QTest::keyClick(form_.get(), Qt::Key_Space);
        });
        keys.start();
    }

    QTemporaryDir dir;
    std::string pdf;
    std::shared_ptr<FileAnswers> prompts = std::make_shared<FileAnswers>();
    QTimer keys;
};

TEST_F(Py510Test, TheLookUpOffersRegisteredFilesNewestFirstAndOnlyThoseOfTheChosenEmployee) {
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    // 700003 is private and 700005 has no register number, so two of the four files are left, the
    // higher number first. Row 1 is therefore 700001.
    EXPECT_EQ((std::vector<std::string>{"700002", "700001"}), offered(f));
    f->choose(1);
    EXPECT_EQ("700001", f->lblPayroll->text().toStdString());
    EXPECT_EQ("06/05/2024", f->lblDeposit->text().toStdString());
    // A payroll manager sees the private file too.
    app.appGlobals.gcaccessoptions = QString(30, '0') + "1";
    // The access options were changed behind the form's back, so the handler is called directly to
    // have the list rebuilt with them.
    f->employeeChanged();
    EXPECT_EQ((std::vector<std::string>{"700003", "700002", "700001"}), offered(f));
    // The second employee has lines in 700001 and 700003 but none in 700002, so the middle row
    // drops out.
    ASSERT_TRUE(f->cboEmployee->setValue(kSecond));
    EXPECT_EQ((std::vector<std::string>{"700003", "700001"}), offered(f));
    EXPECT_EQ("", f->lblPayroll->text().toStdString());  // rebuilt without a choice
    // The faults are joined into one string and compared with an empty one, so a failure prints
    // what is wrong with the layout.
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768))
                      .join("\n")
                      .toStdString());
}

TEST_F(Py510Test, AnEmployeeGivenToTheFormFixesThePickerAndOkWithoutAChoiceDoesNothing) {
    // This number belongs to neither employee with register lines, so the look-up comes out empty
    // and there is nothing to choose.
    QVariant employee(QString("000999"));
    ui::py510frm* f = shown(&employee);
    ASSERT_NE(nullptr, f);
    EXPECT_FALSE(f->cboEmployee->isEnabled());
    EXPECT_TRUE(offered(f).empty());
    f->cmdPrint->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Py510Test, OkPreviewsOneStatementALineOfTheRegisterAndSaysHowMany) {
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    // Row 0 is 700002, which has a single line, yet three pages are expected and the first shows
    // the 812.34 of 700001. The row chosen stands for its whole register, not for one file, so
    // choosing row 1 gives the same three statements.
    f->choose(0);
    f->cmdPrint->click();
    EXPECT_TRUE(f->isReleased());
    const std::vector<std::string> pages = torq::testing::pdfPages(pdf);
    ASSERT_EQ(3u, pages.size());
    EXPECT_TRUE(torq::testing::hasPhrase(pages[0], "PAYROLL INFORMATION SHEET"));
    EXPECT_TRUE(torq::testing::hasPhrase(pages[0], "ANNE B. ROY"));
    EXPECT_TRUE(torq::testing::hasPhrase(pages[0], "NET PAY: $812.34"));
    EXPECT_TRUE(torq::testing::hasPhrase(pages[1], "PAUL LEE"));
    EXPECT_EQ("Payroll Information Sheets: 3 statements written.", host.status.toStdString());
}

TEST_F(Py510Test, ThePdfFileBoxWritesTheStatementsToTheNamedFile) {
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    const std::string named = dir.filePath("sheets.pdf").toStdString();
    // As a user goes: the register first, then the box and its file.
    f->choose(1);
    // The box asks for its file at the moment it is clicked, so the answer must be in place first.
    // Without one the box would untick itself.
    prompts->names = {named};
    f->chkPDF->click();
    ASSERT_TRUE(f->chkPDF->isChecked());
    f->cmdPrint->click();
    ASSERT_TRUE(std::filesystem::exists(named)) << host.status.toStdString();
    EXPECT_NE(std::string::npos, torq::testing::pdfText(named).find("PAYROLL INFORMATION SHEET"));
    EXPECT_EQ("Payroll Information Sheets: 3 statements written to " + named + ".",
              host.status.toStdString());
}

// With the PDF box ticked and its file chosen, the e-mail runs wrote no
// file, and said "0 statements sent, 2 skipped" with nothing saying why.
TEST_F(Py510Test, APdfFileChosenIsWrittenBeforeTheMailAndEachSkippedStatementIsListed) {
    // With both addresses blank every line is skipped for its address, so this test needs no mail
    // server.
    setEmployee(kFirst, {{"py1f4", Value::character("")}});
    setEmployee(kSecond, {{"py1f4", Value::character("")}});
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    const std::string named = dir.filePath("chosen.pdf").toStdString();
    f->choose(0);
    prompts->names = {named};
    f->chkPDF->click();
    ASSERT_TRUE(f->chkPDF->isChecked());
    // The text given is the opening of the message: its heading counts three statements, but only
    // the first entry is spelt out.
    messages.expect("3 statements not sent:\n\nE-MAIL ADDRESS missing and/or non-recognizable "
                    "for\nEmployee No: (000101)  ANNE B. ROY",
                    mb::kAnswerOk);
    f->cmdEmail->click();
    ASSERT_TRUE(std::filesystem::exists(named));
    EXPECT_NE(std::string::npos, torq::testing::pdfText(named).find("PAYROLL INFORMATION SHEET"));
    EXPECT_EQ("Payroll Information Sheets: 0 statements sent, 3 skipped.", host.status.toStdString());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(Py510Test, TheFileBoxesExcludeEachOtherAskAgainForABlankAndWriteTheirFile) {
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    const std::string xls = dir.filePath("sheets.xlsx").toStdString();
    prompts->names = {""};
    f->chkPDF->click();  // cancelled: unticked
    EXPECT_FALSE(f->chkPDF->isChecked());
    prompts->names = {dir.filePath("a.pdf").toStdString(), xls};
    // The cancelled prompt above moved the index to 1. Left there, the PDF box would be given the
    // spreadsheet's name and the next prompt would find no answer.
    prompts->asked = 0;
    f->chkPDF->click();
    EXPECT_TRUE(f->chkPDF->isChecked());
    f->chkXLS->click();
    EXPECT_FALSE(f->chkPDF->isChecked());
    EXPECT_EQ(xls, f->printerName());
    // The file is written by OK, and the screen says so as the name is chosen.
    EXPECT_EQ("The statements will be written to " + xls + " when OK is pressed.",
              host.status.toStdString());
    f->chkPayrollRegisterDetails->setChecked(true);
    f->choose(1);
    f->cmdPrint->click();
    EXPECT_TRUE(std::filesystem::exists(pdf));  // previewed, then written
    // Another reader finds the amounts as numbers.
    const std::string command =
        "/usr/bin/python3 -c 'import sys, openpyxl; s = openpyxl.load_workbook(sys.argv[1]).active; "
        "print(sorted({c.value for r in s.iter_rows() for c in r "
        "if isinstance(c.value, (int, float))}))' '" + xls + "'";
    // The script prints the set of numeric cell values, so an amount stored as text would not
    // appear and the searches below would fail. If the command cannot be started or prints
    // nothing, out stays empty and they fail as well.
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        pclose(p);
    }
    EXPECT_NE(std::string::npos, out.find("812.34")) << out;
    EXPECT_NE(std::string::npos, out.find("87.66")) << out;
    EXPECT_EQ("Payroll Information Sheets: 3 statements written to " + xls + ".",
              host.status.toStdString());
}

TEST_F(Py510Test, TheRunEmailAsksThenSendsTheWholeRunAsOnePdfAndLeavesNoFile) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    // Written to the same folder that shown() gives the form as its graphics folder, which is
    // where the form finds the signature.
    framework::testing::writeTestSignature(dir.path());
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->choose(0);
    f->txtEmail1->setText("boss.example");
    f->cmd_EMail->click();  // no at sign: nothing
    EXPECT_FALSE(f->isReleased());
    f->txtEmail1->setText("boss@dealer.example");
    messages.expect("ARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: boss@dealer.example",
                    mb::kAnswerYes);
    pressKeysWhileRunning();
    f->cmd_EMail->click();
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("MAPLE MOTORS - Employee Information Sheets",
              got[0]["subject"].toString().toStdString());
    const QJsonArray top = got[0]["structure"].toObject()["parts"].toArray();
    EXPECT_TRUE(top.last().toObject()["filename"].toString().endsWith("-CLERK-PY.PDF"));
    EXPECT_EQ(0, filesLeft());
    // The run e-mail goes straight to its own PDF. Unlike OK, it makes no preview.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(f->isReleased());
}

TEST_F(Py510Test, EachStatementGoesToItsEmployeeAndTheTypedAddressWithThePictureFirst) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    framework::testing::writeTestSignature(dir.path());
    // Chosen to cover markup and both line endings. A lone carriage return comes out as one break,
    // and a carriage return with line feed as one break followed by the line feed, not as two
    // breaks. The typed <b> and ampersand must arrive escaped while the breaks stay real tags.
    setMailText("Your pay <b>&\rstatement\r\nfollows");
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->choose(0);
    f->txtEmail1->setText("boss@dealer.example");
    pressKeysWhileRunning();
    f->cmdEmail->click();
    EXPECT_TRUE(f->isReleased());
    const auto got = server.messages();
    // Anne twice (one message a line), Paul once; the private file is left out.
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ("anne@staff.example, boss@dealer.example",
              got[0]["to"].toString().toStdString());
    EXPECT_EQ("paul@staff.example, boss@dealer.example",
              got[1]["to"].toString().toStdString());
    const QString html = got[0]["html"].toString();
    EXPECT_TRUE(html.startsWith("<HTML><BODY><P>Your pay &lt;b&gt;&amp;<br>statement<br>\nfollows"
                                "</P><P><IMG SRC=\"CID:"))
        << html.toStdString();
    const QJsonArray top = got[0]["structure"].toObject()["parts"].toArray();
    // The message has two outer parts: the body and the attached PDF. Inside the body, the second
    // alternative groups three related parts: the HTML at index 0, the statement picture at 1 and
    // the signature at 2.
    ASSERT_EQ(2, top.size());
    const QString date = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_EQ(date + "-000101-PY.PDF", top[1].toObject()["filename"].toString());
    const QJsonArray related =
        top[0].toObject()["parts"].toArray()[1].toObject()["parts"].toArray();
    ASSERT_EQ(3, related.size());
    // The statement picture is named first in the body, the signature second.
    const auto id = [&](int n) {
        QString c = related[n].toObject()["contentId"].toString();
        return c.mid(1, c.size() - 2);
    };
    const qsizetype statement = html.indexOf("CID:" + id(1) + "\"");
    const qsizetype signature = html.indexOf("CID:" + id(2) + "\"");
    // indexOf gives -1 for text it cannot find, so these two comparisons prove that both pictures
    // are referenced as well as their order.
    EXPECT_LT(0, statement);
    EXPECT_LT(statement, signature);
    EXPECT_EQ(0, filesLeft());
    EXPECT_EQ("Payroll Information Sheets: 3 statements sent.", host.status.toStdString());
}

// The statements are written ahead of the message being sent, and an
// employee's two statements bear one file name: each message must still
// carry the statement of its own line, not the other one written over it.
TEST_F(Py510Test, AnEmployeesTwoStatementsGoEachWithItsOwnPdf) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->choose(0);
    pressKeysWhileRunning();
    f->cmdEmail->click();
    const auto got = server.messages();
    ASSERT_EQ(3u, got.size());
    // Decodes the PDF attached to message n and saves it so that its text can be read back. The
    // number in the file name keeps the three apart. If the file cannot be opened the result is
    // empty, and the searches for an amount then fail.
    const auto attached = [&](size_t n) {
        const QJsonArray top = got[n]["structure"].toObject()["parts"].toArray();
        const QByteArray pdf =
            QByteArray::fromBase64(top[1].toObject()["data"].toString().toLatin1());
        const std::string file = dir.filePath(QString("got%1.pdf").arg(n)).toStdString();
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) return std::string();
        std::fwrite(pdf.constData(), 1, size_t(pdf.size()), out);
        std::fclose(out);
        return torq::testing::pdfText(file);
    };
    // Anne's first line nets 812.34, her second 200.00; Paul's 300.00.
    const std::string first = attached(0), paul = attached(1), second = attached(2);
    EXPECT_EQ("anne@staff.example", got[2]["to"].toString().toStdString());
    EXPECT_NE(std::string::npos, first.find("812.34")) << first;
    EXPECT_EQ(std::string::npos, first.find("200.00")) << first;
    EXPECT_NE(std::string::npos, paul.find("300.00")) << paul;
    EXPECT_NE(std::string::npos, second.find("200.00")) << second;
    EXPECT_EQ(std::string::npos, second.find("812.34")) << second;
    EXPECT_EQ("Payroll Information Sheets: 3 statements sent.", host.status.toStdString());
}

TEST_F(Py510Test, AnAddressMissingOrWithoutAnAtSignWarnsAndSkipsTheLine) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    setEmployee(kFirst, {{"py1f4", Value::character("anne.example")}});
    {
        // Deletes the second employee's record while the register line remains. The run then has
        // no number or name to show, which is why the middle entry of the expected list has empty
        // brackets. The cursor is closed before the form opens.
        db::Cursor& c = session_->use("py001", "drop");
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("py100") == kCompany && c.text("py101") == kSecond) c.markDeleted();
        session_->close("drop");
    }
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->choose(0);
    // One list when the run ends, each statement with its reason.
    messages.expect("3 statements not sent:\n\nE-MAIL ADDRESS missing and/or non-recognizable "
                    "for\nEmployee No: (000101)  ANNE B. ROY\n\nE-MAIL ADDRESS missing and/or "
                    "non-recognizable for\nEmployee No: ()   \n\nE-MAIL ADDRESS missing and/or "
                    "non-recognizable for\nEmployee No: (000101)",
                    mb::kAnswerOk);
    f->cmdEmail->click();
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(0, filesLeft());
    EXPECT_EQ("Payroll Information Sheets: 0 statements sent, 3 skipped.", host.status.toStdString());
}

TEST_F(Py510Test, AFailedSendShowsTheMailErrorAndLeavesNoFile) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@dealer.example",
                                          "wrong-password");
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    // Narrows the run to one statement: the only public line of the second employee is in 700001,
    // which becomes row 0.
    ASSERT_TRUE(f->cboEmployee->setValue(kSecond));
    f->choose(0);
    // The mail layer's error, named with the employee.
    messages.expect("1 statement not sent:\n\nThe statement of employee (000102)  PAUL LEE: ",
                    mb::kAnswerOk);
    pressKeysWhileRunning();
    f->cmdEmail->click();
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(0, filesLeft());
    EXPECT_EQ("Payroll Information Sheets: 0 statements sent, 1 not sent.", host.status.toStdString());
}

// Messages the mail server refused were counted "2 skipped", as if they had
// never been tried; they are told as the server's refusal, in its words.
TEST_F(Py510Test, MessagesTheMailServerRefusesAreCountedAsRefusedAndListedWithItsAnswer) {
    // The server refuses the first two messages and takes the third. A refusal does not end the
    // run, so the last statement still goes out, giving 1 sent and 2 refused.
    mail::testing::TestSmtpServer server({.refuseFirst = 2});
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    // With no pause between messages, this test can do without the key presses that others use to
    // cut the wait short.
    app.appGlobals.gcmailpause = 0;
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->choose(0);
    messages.expect("2 statements not sent:\n\nThe statement of employee (000101)  ANNE B. ROY: "
                    "The mail server refused the message (554 5.6.0 Message refused by the test "
                    "server).",
                    mb::kAnswerOk);
    f->cmdEmail->click();
    EXPECT_EQ(1u, server.messages().size());
    EXPECT_EQ("Payroll Information Sheets: 1 statement sent, 2 refused by the mail server.",
              host.status.toStdString());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(Py510Test, AStatementThatCannotBeWrittenIsNotSentAndItsEmployeeIsNamed) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    // The folder does not exist, so writing the statement fails before any mail is tried. The
    // server is running all the same, so an empty message list shows that nothing was sent. The
    // line is counted as skipped, not as a failed send.
    app.appGlobals.gcusertempfiles = dir.filePath("no-such-folder") + "/";
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->cboEmployee->setValue(kSecond));
    f->choose(0);
    messages.expect("1 statement not sent:\n\nThe statement of employee (000102)  PAUL LEE "
                    "could not be written",
                    mb::kAnswerOk);
    f->cmdEmail->click();
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ("Payroll Information Sheets: 0 statements sent, 1 skipped.", host.status.toStdString());
}

// The run waits the company's pause between two messages under its
// progress window, and Cancel pressed during a pause stops it there: the
// message sent stays sent, nothing more goes, and the run says so.
TEST_F(Py510Test, AMailRunCancelledBetweenMessagesSendsNoMoreAndSaysWhatItSent) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    // A long pause, so that Cancel surely falls between the first and second message. The limit of
    // 30000 ms on the clock then shows that the run leaves the pause at once instead of sitting it
    // out.
    app.appGlobals.gcmailpause = 60;
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->choose(0);
    QString status;
    QTimer cancel;
    cancel.setInterval(20);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* d = f->findChild<framework::ui::RunProgressDialog*>();
        // The progress window exists only once the run is under way, and before the first message
        // is completed Cancel would come too early. Until then each tick simply returns.
        if (!d || !d->isVisible() || d->completed() < 1) return;
        // The label is read before the click, as cancelling may close the window. The timer is
        // then stopped so that Cancel is pressed once.
        status = d->lblStatus->text();
        d->cmdCancel->click();
        cancel.stop();
    });
    cancel.start();
    QElapsedTimer clock;
    clock.start();
    f->cmdEmail->click();
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(1u, server.messages().size());
    EXPECT_EQ("Messages: 1 of 3", status.toStdString());
    EXPECT_EQ(0, filesLeft());
    EXPECT_EQ("Cancelled: 1 of 3 statements sent; nothing of the rest was sent.",
              host.status.toStdString());
}

// The mail server stopped while the run waits after its first message:
// the next message cannot reach it, and the run stops there rather than
// trying each of the rest once per pause. The statement sent stays sent, the
// one that failed is listed, and the status bar says how many went and why
// the rest did not, in the mail layer's words.
TEST_F(Py510Test, AMailServerGoneInMidRunStopsTheRunAndSaysWhy) {
    // Held in an optional so that the timer can destroy the server in the middle of the run. The
    // port is copied out first, because the expected error text needs it after the server has
    // gone.
    std::optional<mail::testing::TestSmtpServer> server;
    server.emplace();
    const int port = server->port();
    framework::testing::useTestMailServer(app.appGlobals, port);
    // The pause gives the timer, which ticks every 20 ms, time to take the server down before the
    // second message is tried.
    app.appGlobals.gcmailpause = 1;
    ui::py510frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->choose(0);
    QTimer stop;
    stop.setInterval(20);
    QObject::connect(&stop, &QTimer::timeout, [&] {
        auto* d = f->findChild<framework::ui::RunProgressDialog*>();
        if (!d || d->completed() < 1) return;
        server.reset();
        stop.stop();
    });
    stop.start();
    const std::string unreachable =
        "The mail server 127.0.0.1:" + std::to_string(port) + " cannot be reached.";
    // One entry only, although two statements stay unsent: the second line was tried and failed,
    // while the third was never tried and so is not listed.
    messages.expect(QString::fromStdString("1 statement not sent:\n\nThe statement of employee "
                                           "(000102)  PAUL LEE: " +
                                           unreachable),
                    mb::kAnswerOk);
    QElapsedTimer clock;
    clock.start();
    f->cmdEmail->click();
    EXPECT_LT(clock.elapsed(), 30000);
    // Confirms that the timer did take the server down, so the stop was caused by that and not by
    // something else.
    EXPECT_FALSE(server.has_value());
    // An index of 0 means that the status begins with this text, whatever may follow it. Text not
    // found would give -1 and fail.
    EXPECT_EQ(0u, host.status.indexOf("Stopped: 1 of 3 statements sent; the rest were not sent "
                                      "because the mail server could not be used: " +
                                      QString::fromStdString(unreachable)))
        << host.status.toStdString();
    EXPECT_EQ(0, filesLeft());
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::payroll::testing
