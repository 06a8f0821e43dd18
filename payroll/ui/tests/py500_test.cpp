// "Payroll Checks Printing" driven headless: the picker, the fields'
// refusals, the print button's messages, the cheques written as a PDF and
// read back, the update after "OK", the SUPERVISOR's reprint, a
// direct-deposit reference, and the run e-mail over STARTTLS with no
// temporary file left, also after a refused login, and in the update step
// of the cheques printed, numbering nothing; within 1024 x 768.
#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <filesystem>

#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/testing/cancel_after.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/qt_warnings.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "payroll/ui/py500.h"
#include "platform/db/cursor.h"
#include "platform/mail/smtp.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "shell/amount_words.h"
#include "shell/ui/shared_forms.h"
#include "support/cheque_fixture.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;
using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;

class Py500Test : public PayrollScreenTest<ChequeRunTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        ui::registerPy500Form(registry);
        shell::ui::registerSharedForms(registry);
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gccountry = "CA";
        app.appGlobals.gcaccessoptions = QString(40, '0');
        app.appGlobals.gcusertempfiles = dir.path() + "/";
        pdf = dir.filePath("cheques.pdf").toStdString();
        // The preview stands in as a PDF file; its completion notice is not the screen's.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        report::setMessageHook({});
        PayrollScreenTest::TearDown();
    }
    ui::py500frm* shown() {
        auto* f = open<ui::py500frm>("misc/py500");
        if (!f) return nullptr;
        f->preview.destination = report::Destination::Pdf;
        f->preview.fileName = pdf;
        f->graphicsFolder = dir.path();
        f->show();
        return f;
    }
    static ccommandbutton* button(ui::py500frm* f, const char* name) {
        return f->findChild<ccommandbutton*>(name);
    }
    // Picks the first file offered and types the numbers.
    static void choose(ui::py500frm* f, const char* start, const char* end = "") {
        f->cboLookup->setCurrentIndex(f->cboLookup->model()->index(0, 0));
        f->txtChequeNo1->setText(start);
        ASSERT_TRUE(f->leaveStartNumber());
        // Leaving the number keeps the file chosen.
        ASSERT_FALSE(f->picked().empty());
        f->txtChequeNo2->setText(end);
        ASSERT_TRUE(f->leaveEndNumber());
    }
    // Ticks "Update Checks" and presses "OK".
    static void confirm(ui::py500frm* f) {
        f->findChild<ccheckbox*>("Check1")->setChecked(true);
        button(f, "cmdPrint")->click();
    }
    // Files named "<date>-CLERK-PY.*" left in the temporary folder.
    int runFilesLeft() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
            if (e.path().filename().string().find("-CLERK-PY.") != std::string::npos) ++n;
        return n;
    }

    // The PDF attached to a message, written beside the others as `name`.
    std::string attachedPdf(const QJsonObject& message, const QString& name) const {
        const QJsonArray top = message["structure"].toObject()["parts"].toArray();
        const QString back = dir.filePath(name);
        QFile out(back);
        if (!out.open(QIODevice::WriteOnly)) return {};
        out.write(QByteArray::fromBase64(top.last().toObject()["data"].toString().toLatin1()));
        return back.toStdString();
    }

    QTemporaryDir dir;
    std::string pdf;
};

// A cheque on plain paper came out without its payer: each names the
// company that pays it, with its address, from the company's settings.
TEST_F(Py500Test, EachChequeNamesTheCompanyThatPaysIt) {
    {
        db::Cursor& settings = session_->use("de001", "payer");
        settings.goTop();
        ASSERT_FALSE(settings.eof());
        settings.replace({{"de101", Value::character("MAPLE MOTORS LTD")},
                          {"de102", Value::character("100 KING STREET WEST")},
                          {"de104", Value::character("TORONTO")},
                          {"de105", Value::character("ON")},
                          {"de107", Value::character("M5H 1A1")}});
        session_->close("payer");
    }
    postFile(kChequeFile, kChequeRegister, fiveLines());
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "1001", "1002");
    button(f, "cmdPrint")->click();
    const std::vector<std::string> pages = torq::testing::pdfPages(pdf);
    ASSERT_EQ(2u, pages.size());
    for (const std::string& page : pages) {
        EXPECT_TRUE(torq::testing::hasPhrase(page, "MAPLE MOTORS LTD")) << page;
        EXPECT_TRUE(torq::testing::hasPhrase(page, "100 KING STREET WEST")) << page;
    }
}

TEST_F(Py500Test, TheChequesPrintWithTheirAmountAndWordsAndOkEntersTheirNumbers) {
    std::vector<TestLine> lines = fiveLines();
    lines[0].values = {{"py405", amount("1234.56")}, {"py408", amount("1234.56")}};
    postFile(kChequeFile, kChequeRegister, lines);
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle().toStdString());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768))
                      .join("\n")
                      .toStdString());
    ASSERT_TRUE(f->chkType1->isChecked());
    f->chkType1->click();
    EXPECT_TRUE(f->chkType1->isChecked());
    choose(f, "1001", "1003");
    EXPECT_EQ(kChequeFile, f->picked());
    EXPECT_EQ(kChequeRegister, f->findChild<framework::ui::clabel*>("lblRegister")
                                   ->text()
                                   .toStdString());
    button(f, "cmdPrint")->click();
    const std::string text = torq::testing::pdfText(pdf);
    EXPECT_TRUE(torq::testing::hasPhrase(text, "$****1,234.56")) << text;
    const std::string words = utf8::trimmed(shell::amountInWords(money("1234.56"), "ENGLISH").words);
    EXPECT_TRUE(torq::testing::hasPhrase(text, words)) << words << "\n" << text;
    EXPECT_EQ(3u, torq::testing::pdfPages(pdf).size());
    EXPECT_EQ("Payroll cheques 1001 to 1003 written for 3 lines.", host.status.toStdString());
    // Printing stored nothing; the second phase asks for the update.
    EXPECT_EQ((std::vector<std::string>{"000101=", "000102=", "000103=", "000104=", "000105="}),
              lineNumbers());
    EXPECT_EQ("OK", button(f, "cmdPrint")->text().toStdString());
    EXPECT_FALSE(f->cboLookup->isEnabled());
    EXPECT_FALSE(f->txtChequeNo1->isEnabled());
    button(f, "cmdPrint")->click();  // "Update Checks" clear: nothing
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(rows("pa008").empty());
    confirm(f);
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=1002", "000103=1003", "000104=",
                                        "000105="}),
              lineNumbers());
    EXPECT_EQ("Payroll cheques 1001 to 1003 entered for 3 lines.", host.status.toStdString());
}

// The two "E-Mail" buttons send different things: each says which.
TEST_F(Py500Test, TheTwoEmailButtonsSayWhatEachSends) {
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(f->cmd_EMail->text(), f->cmdEmail->text());
    EXPECT_NE(f->cmd_EMail->accessibleName(), f->cmdEmail->accessibleName());
    EXPECT_TRUE(f->cmd_EMail->toolTip().contains("address typed"));
    EXPECT_TRUE(f->cmdEmail->toolTip().contains("each employee"));
}

TEST_F(Py500Test, TheFieldsRefuseWrongFormsAndThePrintButtonSaysWhyItStops) {
    postFiveLines();
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    // Each refusal says why, on the status bar and as the box's notice.
    for (const char* refused : {"PAY1A", "pay12a", "DEFT123", "12A", "00123", "12345678"}) {
        f->txtChequeNo1->setText(refused);
        const qsizetype notices = messages.notices.size();
        EXPECT_FALSE(f->leaveStartNumber()) << refused;
        EXPECT_EQ(startNumberRefusal(refused, ""), host.status.toStdString()) << refused;
        ASSERT_EQ(notices + 1, messages.notices.size()) << refused;
        EXPECT_EQ(host.status, messages.notices.back());
    }
    f->txtChequeNo1->setText("1002");
    f->txtChequeNo2->setText("1001");
    EXPECT_FALSE(f->leaveEndNumber());
    EXPECT_EQ("The last cheque number 1001 is below the first, 1002.", host.status.toStdString());
    f->txtChequeNo2->setText("");
    f->txtChequeNo1->setText("DEFT1234");
    f->txtChequeNo2->setText("1005");
    EXPECT_TRUE(f->leaveStartNumber());
    EXPECT_EQ("", f->txtChequeNo2->text().toStdString());  // a reference has no end
    const struct {
        const char* start;
        const char* end;
        const char* message;
    } cases[] = {{"", "", kChequeNumberMissing},
                 {"0", "", kChequeNumberNotValid},
                 {"DEFT1234", "5", kReferenceOnly},
                 {"1005", "1001", kChequeRangeNotValid}};
    // No file chosen: nothing prints, and the status bar says what is missing.
    f->txtChequeNo1->setText("1001");
    button(f, "cmdPrint")->click();
    EXPECT_EQ("Choose the payroll file whose cheques to print.", host.status.toStdString());
    f->cboLookup->setCurrentIndex(f->cboLookup->model()->index(0, 0));
    for (const auto& c : cases) {
        f->txtChequeNo1->setText(c.start);
        f->txtChequeNo2->setText(c.end);
        messages.expect(c.message, mb::kAnswerOk);
        button(f, "cmdPrint")->click();
        EXPECT_EQ("Print", button(f, "cmdPrint")->text().toStdString()) << c.message;
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Py500Test, OnlyTheSupervisorReprintsAndAReprintClosesWithoutAnUpdate) {
    postFiveLines();
    ASSERT_TRUE(run("1001").updated);
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    // A fully numbered file is offered for no first run.
    EXPECT_EQ(nullptr, f->cboLookup->listRow(0));
    f->chkByPassOption->click();
    EXPECT_FALSE(f->chkByPassOption->isChecked());
    app.appGlobals.gcid = "SUPERVISOR";
    f->txtChequeNo1->setText("1003");
    ASSERT_TRUE(f->leaveStartNumber());
    f->chkByPassOption->click();
    ASSERT_TRUE(f->chkByPassOption->isChecked());
    ASSERT_NE(nullptr, f->cboLookup->listRow(0));
    f->cboLookup->setCurrentIndex(f->cboLookup->model()->index(0, 0));
    button(f, "cmdPrint")->click();
    EXPECT_EQ(1u, torq::testing::pdfPages(pdf).size());
    EXPECT_TRUE(torq::testing::hasPhrase(torq::testing::pdfText(pdf), "1003"));
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(5u, rows("pa008").size());
}

TEST_F(Py500Test, ADepositReferencePrintsNothingAndItsUpdateGivesEveryLineTheReference) {
    postFiveLines();
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "DEFT1234");
    button(f, "cmdPrint")->click();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ("Direct deposit DEFT1234 taken for 5 lines.", host.status.toStdString());
    confirm(f);
    EXPECT_EQ(5u, rowsWhere("py004", "py436", "DEFT1234").size());
    EXPECT_EQ("Direct deposit DEFT1234 entered for 5 lines.", host.status.toStdString());
}

TEST_F(Py500Test, TheRunEmailGoesOverStartTlsWithTheSignatureAndThePdfAndLeavesNoFile) {
    postFiveLines();
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    framework::testing::writeTestSignature(dir.path());
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "1001", "1002");
    f->txtEmail1->setText("ann.example");
    f->cmd_EMail->click();  // no at sign: nothing
    f->txtEmail1->setText("ann@buyer.example");
    messages.expect("ARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: ann@buyer.example",
                    mb::kAnswerYes);
    f->cmd_EMail->click();
    EXPECT_FALSE(std::filesystem::exists(pdf));  // nothing previewed
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("MAPLE MOTORS - Payroll Checks", got[0]["subject"].toString().toStdString());
    EXPECT_EQ(std::string::npos, server.cleartext().find("Payroll Checks"));
    EXPECT_EQ("ann@buyer.example", got[0]["to"].toString().toStdString());
    EXPECT_EQ("clerk", got[0]["login"].toString().toStdString());
    // The signature inline in the HTML part, the PDF beside it.
    const QJsonArray top = got[0]["structure"].toObject()["parts"].toArray();
    ASSERT_EQ(2, top.size());
    const QJsonObject attached = top[1].toObject();
    EXPECT_TRUE(attached["filename"].toString().endsWith("-CLERK-PY.PDF"));
    const QJsonArray related = top[0].toObject()["parts"].toArray()[1].toObject()["parts"].toArray();
    ASSERT_EQ(2, related.size());
    QString id = related[1].toObject()["contentId"].toString();
    id = id.mid(1, id.size() - 2);
    EXPECT_TRUE(got[0]["html"].toString().contains("<IMG SRC=\"CID:" + id + "\" />"));
    EXPECT_TRUE(torq::testing::hasPhrase(
        torq::testing::pdfText(attachedPdf(got[0], "back.pdf")), "$*****101.00"));
    EXPECT_EQ(0, runFilesLeft());
    EXPECT_EQ("OK", button(f, "cmdPrint")->text().toStdString());
    // In the second phase the button mails the same cheques again and
    // enters nothing, "Update Checks" ticked or not; the update is its OK's.
    f->findChild<ccheckbox*>("Check1")->setChecked(true);
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    f->cmd_EMail->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ(2u, server.messages().size());
    EXPECT_TRUE(rows("pa008").empty());
    button(f, "cmdPrint")->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(2u, rows("pa008").size());
}

// The cheques printed, then E-Mail in the journal step, where the print
// button is the update's "OK": the cheques printed are mailed as they
// printed, numbers and all, as often as asked; no line is numbered and
// nothing entered until the update's own OK, which numbers each line once.
TEST_F(Py500Test, EmailAfterThePrintMailsThePrintedChequesAndLeavesTheUpdateToItsOk) {
    postFiveLines();
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "1001", "1003");
    button(f, "cmdPrint")->click();
    ASSERT_EQ(3u, torq::testing::pdfPages(pdf).size());
    ASSERT_EQ("OK", button(f, "cmdPrint")->text().toStdString());
    // Each employee's mail is a run of its own, not a way out of this one.
    EXPECT_FALSE(f->cmdEmail->isEnabled());
    f->findChild<ccheckbox*>("Check1")->setChecked(true);
    f->txtEmail1->setText("boss@example.test");
    for (int mail = 0; mail < 2; ++mail) {
        SCOPED_TRACE(mail);
        messages.expect(
            "ARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: boss@example.test",
            mb::kAnswerYes);
        f->cmd_EMail->click();
        const auto got = server.messages();
        ASSERT_EQ(size_t(mail + 1), got.size());
        EXPECT_EQ("boss@example.test", got[mail]["to"].toString().toStdString());
        const std::string back = attachedPdf(got[mail], QString("mailed%1.pdf").arg(mail));
        const std::vector<std::string> pages = torq::testing::pdfPages(back);
        ASSERT_EQ(3u, pages.size());
        for (size_t n = 0; n < pages.size(); ++n)
            EXPECT_TRUE(torq::testing::hasPhrase(pages[n], std::to_string(1001 + n))) << pages[n];
        EXPECT_FALSE(torq::testing::hasPhrase(torq::testing::pdfText(back), "1004"));
        EXPECT_EQ("Payroll cheques 1001 to 1003 e-mailed for 3 lines.", host.status.toStdString());
        EXPECT_FALSE(f->isReleased());
        EXPECT_EQ("OK", button(f, "cmdPrint")->text().toStdString());
        EXPECT_EQ((std::vector<std::string>{"000101=", "000102=", "000103=", "000104=",
                                            "000105="}),
                  lineNumbers());
        EXPECT_TRUE(rows("pa008").empty());
    }
    EXPECT_EQ(0, runFilesLeft());
    button(f, "cmdPrint")->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=1002", "000103=1003", "000104=",
                                        "000105="}),
              lineNumbers());
    EXPECT_EQ(3u, rows("pa008").size());
    EXPECT_EQ(2u, server.messages().size());
}

// A direct deposit prints no cheque: E-Mail in its journal step says that
// nothing was mailed, asks nothing, and the update still gives the reference.
TEST_F(Py500Test, EmailAfterADirectDepositSaysThereIsNoChequeAndEntersNothing) {
    postFiveLines();
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "DEFT1234");
    button(f, "cmdPrint")->click();
    ASSERT_EQ("OK", button(f, "cmdPrint")->text().toStdString());
    f->findChild<ccheckbox*>("Check1")->setChecked(true);
    f->txtEmail1->setText("boss@example.test");
    const size_t boxes = messages.shown.size();
    f->cmd_EMail->click();
    EXPECT_EQ(boxes, messages.shown.size());
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ("Nothing was e-mailed: a direct deposit prints no cheque.",
              host.status.toStdString());
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(rowsWhere("py004", "py436", "DEFT1234").empty());
    button(f, "cmdPrint")->click();
    EXPECT_EQ(5u, rowsWhere("py004", "py436", "DEFT1234").size());
}

TEST_F(Py500Test, ARefusedLoginShowsTheMailErrorLeavesNoFileAndStillReachesTheUpdate) {
    postFiveLines();
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@dealer.example",
                                          "wrong-password");
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "1001");
    f->txtEmail1->setText("ann@buyer.example");
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    messages.expect("", mb::kAnswerOk);  // the mail layer's error
    f->cmd_EMail->click();
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(0, runFilesLeft());
    EXPECT_EQ("OK", button(f, "cmdPrint")->text().toStdString());
    confirm(f);
    EXPECT_EQ(5u, rows("pa008").size());
}

// The per-employee e-mail: each employee's own cheque, as a PDF named
// after the date, the employee and the payroll number, to the address on
// file; an employee without one (or with one lacking an at sign) uses the
// number in silence.
class Py500EmployeeMailTest : public Py500Test {
  protected:
    void SetUp() override {
        Py500Test::SetUp();
        if (HasFatalFailure()) return;
        postFiveLines();
        setEmployee(kFirst, {{"py1f4", Value::character("anne@staff.example")}});
        setEmployee(kThird, {{"py1f4", Value::character("carl@staff.example")}});
        setEmployee(kFourth, {{"py1f4", Value::character("abc")}});
        setEmployee(kFifth, {{"py1f4", Value::character("eric@staff.example")}});
        framework::testing::useTestMailServer(app.appGlobals, server.port());
        app.appGlobals.gcmailpause = 0;
        framework::testing::writeTestSignature(dir.path());
    }
    // The address and the cheque number in the PDF of each message.
    std::vector<std::string> received() {
        std::vector<std::string> out;
        int n = 0;
        for (const QJsonObject& m : server.messages()) {
            const QJsonArray top = m["structure"].toObject()["parts"].toArray();
            const QJsonObject attached = top.last().toObject();
            const QString back = dir.filePath(QString("back%1.pdf").arg(n++));
            QFile file(back);
            if (!file.open(QIODevice::WriteOnly)) return out;
            file.write(QByteArray::fromBase64(attached["data"].toString().toLatin1()));
            file.close();
            std::string number = "?";
            for (const char* c : {"1001", "1002", "1003", "1004", "1005"})
                if (torq::testing::hasPhrase(torq::testing::pdfText(back.toStdString()), c))
                    number = c;
            out.push_back(m["to"].toString().toStdString() + " " + number + " " +
                          attached["filename"].toString().toStdString());
        }
        return out;
    }
    std::string attachment(const char* employee) const {
        return QDate::currentDate().toString("yyyyMMdd").toStdString() + "-" + employee +
               "-#" + kChequeFile + ".PDF";
    }
    int employeeFilesLeft() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
            if (e.path().filename().string().find("-#") != std::string::npos) ++n;
        return n;
    }

    mail::testing::TestSmtpServer server;
};

TEST_F(Py500EmployeeMailTest, EachEmployeeWithAnAddressGetsTheirOwnChequeAndTheUpdateRecordsAll) {
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "1001", "1004");
    f->txtEmail1->setText("not-an-address");
    f->cmdEmail->click();  // a typed address without an at sign: nothing
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ("E-Mail", f->cmdEmail->text().toStdString());
    f->txtEmail1->setText("");
    // 1002 has no address and 1004 none that holds an at sign, each told
    // when the run ends; the ending number stops the run before the fifth
    // employee.
    messages.expect("2 cheques not sent:\n\nE-MAIL ADDRESS missing and/or non-recognizable for",
                    mb::kAnswerOk);
    f->cmdEmail->click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.contains("(000102)")) << messages.shown.back().text.toStdString();
    EXPECT_TRUE(messages.shown.back().text.contains("(000104)")) << messages.shown.back().text.toStdString();
    EXPECT_EQ((std::vector<std::string>{
                  "\"ANNE B. ROY\" <anne@staff.example> 1001 " + attachment(kFirst),
                  "CARL DION <carl@staff.example> 1003 " + attachment(kThird)}),
              received());
    ASSERT_EQ(2u, server.messages().size());
    EXPECT_EQ("MAPLE MOTORS - Payroll Check",
              server.messages()[0]["subject"].toString().toStdString());
    EXPECT_TRUE(server.messages()[0]["html"].toString().contains("<IMG SRC=\"CID:"));
    EXPECT_EQ(std::string::npos, server.cleartext().find("Payroll Check"));
    EXPECT_EQ(0, employeeFilesLeft());
    EXPECT_FALSE(std::filesystem::exists(pdf));  // nothing previewed
    EXPECT_EQ("Payroll cheques 1001 to 1004 e-mailed for 4 lines, 2 sent, 2 without a message.",
              host.status.toStdString());
    // The second phase: the print button disabled, this button the update's "OK".
    EXPECT_FALSE(button(f, "cmdPrint")->isEnabled());
    EXPECT_EQ("OK", f->cmdEmail->text().toStdString());
    f->findChild<ccheckbox*>("Check1")->setChecked(true);
    f->cmdEmail->click();
    EXPECT_EQ((std::vector<std::string>{"000101=1001", "000102=1002", "000103=1003",
                                        "000104=1004", "000105="}),
              lineNumbers());
}

TEST_F(Py500EmployeeMailTest, TheExclusionSendsNothingToDepositEmployeesAndUsesNoNumberForThem) {
    setEmployee(kFirst, {{"py118", Value::character("123456789")}});
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->chkElectronicBankDeposits->setChecked(true);
    choose(f, "1001");
    messages.expect("2 cheques not sent:", mb::kAnswerOk);
    f->cmdEmail->click();
    EXPECT_EQ((std::vector<std::string>{
                  "CARL DION <carl@staff.example> 1002 " + attachment(kThird),
                  "ERIC FOX <eric@staff.example> 1004 " + attachment(kFifth)}),
              received());
}

TEST_F(Py500EmployeeMailTest, ASupervisorReprintMailsTheOneChequeAgainUnderTheSameNameAndCloses) {
    ASSERT_TRUE(run("1001").updated);
    app.appGlobals.gcid = "SUPERVISOR";
    for (int pass = 0; pass < 2; ++pass) {
        ui::py500frm* f = shown();
        ASSERT_NE(nullptr, f);
        f->txtChequeNo1->setText("1003");
        ASSERT_TRUE(f->leaveStartNumber());
        f->chkByPassOption->click();
        f->cboLookup->setCurrentIndex(f->cboLookup->model()->index(0, 0));
        f->cmdEmail->click();
        EXPECT_TRUE(f->isReleased());
        EXPECT_EQ(0, employeeFilesLeft());
    }
    // Two runs of one day: the same name each time.
    EXPECT_EQ((std::vector<std::string>{
                  "CARL DION <carl@staff.example> 1003 " + attachment(kThird),
                  "CARL DION <carl@staff.example> 1003 " + attachment(kThird)}),
              received());
    EXPECT_EQ(5u, rows("pa008").size());  // no update followed
}

// With no mail server set the run stops at its first message (every other
// would fail alike), which says so and where the server is set, and the
// run says why it stopped; a reprint keeps what the run did on the status
// bar as the screen closes.
TEST_F(Py500EmployeeMailTest, WithoutAMailServerTheRunStopsSayingWhyAndAReprintSaysWhatItDid) {
    app.appGlobals.gchostname = "";
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "1001", "1002");
    messages.expect(
        QString("1 cheque not sent:\n\nThe cheque of employee (000101)  ANNE B. ROY: ") +
            mail::kNoMailServerMessage,
        mb::kAnswerOk);
    f->cmdEmail->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(QString("Stopped: 0 of 2 cheques e-mailed; the rest were not sent because the mail "
                      "server could not be used: ") +
                  mail::kNoMailServerMessage,
              host.status);
    f->findChild<ccheckbox*>("Check1")->setChecked(true);
    f->cmdEmail->click();

    app.appGlobals.gcid = "SUPERVISOR";
    f = shown();
    ASSERT_NE(nullptr, f);
    f->txtChequeNo1->setText("1002");
    ASSERT_TRUE(f->leaveStartNumber());
    f->chkByPassOption->click();
    f->cboLookup->setCurrentIndex(f->cboLookup->model()->index(0, 0));
    messages.expect("1 cheque not sent:\n\nE-MAIL ADDRESS missing", mb::kAnswerOk);
    f->cmdEmail->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Payroll cheques 1002 e-mailed for 1 line, 0 sent, 1 without a message.",
              host.status.toStdString());
}

TEST_F(Py500EmployeeMailTest, ADepositReferenceSendsNothing) {
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "DEFT1234");
    f->cmdEmail->click();
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(Py500EmployeeMailTest, AChequeThatCannotBeWrittenIsNotSentAndKeepsItsNumber) {
    app.appGlobals.gcusertempfiles = dir.filePath("no-such-folder") + "/";
    ui::py500frm* f = shown();
    ASSERT_NE(nullptr, f);
    choose(f, "1001", "1001");
    messages.expect("The cheque of employee (000101)  ANNE B. ROY could not be written",
                    mb::kAnswerOk);
    {
        // The writer's own complaint about the folder that is not there.
        framework::testing::QtWarnings warnings;
        f->cmdEmail->click();
        EXPECT_FALSE(warnings.texts.isEmpty());
    }
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ("OK", f->cmdEmail->text().toStdString());
    f->findChild<ccheckbox*>("Check1")->setChecked(true);
    f->cmdEmail->click();
    EXPECT_EQ("000101=1001", lineNumbers().at(0));
}

TEST_F(Py500EmployeeMailTest, TheMailRunCancelledBetweenMessagesKeepsWhatItSentAndSaysSo) {
    app.appGlobals.gcusertempfiles = dir.path() + "/";
    ChequeRunPlan p = plan(request("1001"));
    const std::vector<cheques::ChequeRow> rows =
        payrollChequeRows(*session_, p, "", session_->valueSettings());
    ASSERT_EQ(5u, rows.size());
    // Anne's message goes and Paul, without an address, is passed over;
    // Carl's and Eric's do not go.
    framework::testing::CancelAfter progress(2, "Messages");
    ChequeMailCounts counts;
    messages.expect("1 cheque not sent:", mb::kAnswerOk);
    messages.expect("2 cheques not sent:", mb::kAnswerOk);
    const framework::RunResult result =
        mailPayrollCheques(*session_, p, rows, app.appGlobals, messages,
                           dir.path().toStdString(), framework::layoutFolders(nullptr), progress,
                           counts);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ("Cancelled: 1 of 5 cheques e-mailed; nothing of the rest was sent.",
              result.note.toStdString());
    EXPECT_EQ(1, counts.mailed);
    EXPECT_EQ(4, counts.notMailed);
    EXPECT_EQ((std::vector<std::string>{"\"ANNE B. ROY\" <anne@staff.example> 1001 " +
                                        attachment(kFirst)}),
              received());
    EXPECT_EQ(0, employeeFilesLeft());

    framework::RunProgress whole;
    EXPECT_EQ("Payroll cheques 1001 to 1005 e-mailed for 5 lines, 3 sent, 2 without a message.",
              mailPayrollCheques(*session_, p, rows, app.appGlobals, messages,
                                 dir.path().toStdString(), framework::layoutFolders(nullptr),
                                 whole, counts)
                  .note.toStdString());
    EXPECT_EQ(4u, server.messages().size());
}

// A mail server that cannot be reached (its port closed) stops the run at
// the first message: nothing is tried once per pause for every employee
// left, the one message tried is listed, and the run says why the rest
// were not sent.
TEST_F(Py500EmployeeMailTest, AMailServerThatCannotBeReachedStopsTheRunAtTheFirstMessage) {
    app.appGlobals.gcusertempfiles = dir.path() + "/";
    app.appGlobals.gcmailpause = 10;
    int closed = 0;
    {
        const mail::testing::TestSmtpServer gone;
        closed = gone.port();
    }
    framework::testing::useTestMailServer(app.appGlobals, closed);
    ChequeRunPlan p = plan(request("1001"));
    const std::vector<cheques::ChequeRow> rows =
        payrollChequeRows(*session_, p, "", session_->valueSettings());
    framework::testing::CancelInPause progress;
    ChequeMailCounts counts;
    const std::string unreachable =
        "The mail server 127.0.0.1:" + std::to_string(closed) + " cannot be reached.";
    messages.expect(QString::fromStdString("1 cheque not sent:\n\nThe cheque of employee (000101)  "
                                           "ANNE B. ROY: " +
                                           unreachable),
                    mb::kAnswerOk);
    const framework::RunResult result =
        mailPayrollCheques(*session_, p, rows, app.appGlobals, messages, dir.path().toStdString(),
                           framework::layoutFolders(nullptr), progress, counts);
    EXPECT_EQ(0, progress.pauses);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(0, result.note.indexOf("Stopped: 0 of 5 cheques e-mailed; the rest were not sent "
                                     "because the mail server could not be used: " +
                                     QString::fromStdString(unreachable)))
        << result.note.toStdString();
    EXPECT_EQ(0, counts.mailed);
    EXPECT_EQ(5, counts.notMailed);
    EXPECT_EQ(0, employeeFilesLeft());
    EXPECT_TRUE(messages.allAnswered());
}

// The run keeps the company's pause after each message, as the pay
// statements' run does, and Cancel pressed in it sends nothing more.
TEST_F(Py500EmployeeMailTest, TheMailRunKeepsThePauseAfterAMessageAndCancelInItSendsNoMore) {
    app.appGlobals.gcusertempfiles = dir.path() + "/";
    app.appGlobals.gcmailpause = 10;
    ChequeRunPlan p = plan(request("1001"));
    const std::vector<cheques::ChequeRow> rows =
        payrollChequeRows(*session_, p, "", session_->valueSettings());
    framework::testing::CancelInPause progress;
    ChequeMailCounts counts;
    const framework::RunResult result =
        mailPayrollCheques(*session_, p, rows, app.appGlobals, messages, dir.path().toStdString(),
                           framework::layoutFolders(nullptr), progress, counts);
    EXPECT_EQ(1, progress.pauses);
    EXPECT_EQ(10000, progress.longest);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ("Cancelled: 1 of 5 cheques e-mailed; nothing of the rest was sent.",
              result.note.toStdString());
    EXPECT_EQ(1, counts.mailed);
    EXPECT_EQ(1u, server.messages().size());
    EXPECT_EQ(0, employeeFilesLeft());
}

}  // namespace
}  // namespace torq::payroll::testing
