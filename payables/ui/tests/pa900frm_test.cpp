// The cheque print run driven offscreen: the main button's refusals,
// a printed cheque entered by the update, the duplicate-number stop, the
// pending list, the bank file with its replace question, its owner-only
// mode and the transfer notice through the local mail server; the
// selection form's hold tick and the originator settings screen.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QTableWidget>
#include <QTemporaryDir>
#include <fstream>

#include "framework/testing/cancel_after.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "ledger/gl_update_panel.h"
#include "payables/transfer_notice.h"
#include "payables/ui/pa900frm.h"
#include "payables/ui/pa900x.h"
#include "platform/db/cursor.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/report/report_output.h"
#include "shell/mail_settings.h"
#include "shell/ui/py002frm.h"
#include "support/cheque_run_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::ctextbox;
using framework::ui::FormContext;
using testing::kCompany;
using testing::Queued;
using testing::textOf;
namespace mb = framework::mb;

// Fixture for the cheque run and the forms around it. SetUp() stores the company's currency, bank
// file name, two suppliers and the cheque counter; open() hands out a started form whose output
// goes to a temporary folder, and press() and tickUpdate() move it through its steps.
class Pa900Test : public testing::ChequeRunTest {
  protected:
    void SetUp() override {
        testing::ChequeRunTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE LEAF MOTORS";
        app.appGlobals.gcaddress = "12 KING ST, NORTH BAY ON";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "SUPERVISOR";
        registerChequeRunForms(registry);
        registerChequeSelectionForm(registry);
        shell::ui::registerOriginatorForm(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        session_->use("cr001", "c")
            .append({{"cr100", Value::character(kCompany)},
                     {"cr101", Value::character("CAN")},
                     {"cr102", Value::numeric(Decimal::parse("1.0"))},
                     {"cr103", Value::character("CANADIAN DOLLAR")}});
        session_->close("c");
        // The row with key 053 holds the bank file name the form opens with. Writing a bank file
        // later replaces it with the path chosen.
        session_->use("de000", "k")
            .append({{"dedealer", Value::character(kCompany)},
                     {"dekey", Value::character("053")},
                     {"dedata", Value::character("BANK.TXT")}});
        session_->close("k");
        // ACME1 is paid by cheque. ACME2 has a mail address and a bank account, and its queue rows
        // go out as transfers.
        addSupplier("ACME1", "ACME FIRST SUPPLY");
        addSupplier("ACME2", "ACME <SECOND> SUPPLY", "pay@acme2.example", "003-01234-000012345678");
        // The counter holds the next cheque number: the form opens with 1001, and entering one
        // cheque moves it to 1002.
        setCounter(kCompany, "023", 1001);
        // Swallows the report layer's messages during a test. TearDown() puts an empty hook back,
        // because the hook is global and would otherwise carry over into other tests.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        report::setMessageHook({});
        // The forms are deleted before the base teardown, so none of them outlives what the base
        // fixture takes down.
        for (cbaseform* f : forms) delete f;
        forms.clear();
        testing::ChequeRunTest::TearDown();
    }
    // Opens a cheque run form and leaves its deletion to TearDown(). A test may therefore hold
    // several forms at once, and pointers from earlier calls stay valid until the test ends.
    pa900frm* open() {
        cbaseform* f = registry.create("misc/pa900", context, nullptr);
        EXPECT_NE(nullptr, f);
        forms << f;
        EXPECT_TRUE(f->start());
        auto* form = dynamic_cast<pa900frm*>(f);
        // Sends the printed outputs to one PDF in the temporary folder instead of a printer, so
        // the tests can tell whether anything was printed by looking for that file.
        for (auto* r :
             {&form->destinations.continuous, &form->destinations.sheets,
              &form->destinations.envelopes, &form->destinations.duplicate, &form->pendingOutput}) {
            r->destination = report::Destination::Pdf;
            r->fileName = out();
        }
        // The same folder in which mailSettings() writes the test signature.
        form->graphicsFolder = dir.path();
        return form;
    }
    // Finds a control by its object name. The check is an EXPECT because a fatal ASSERT can only
    // be used in a function returning void; a wrong name is reported with the name itself.
    template <class T>
    static T* child(cbaseform* f, const char* name) {
        T* c = f->findChild<T*>(name);
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
    // One button carries the run through its steps, and its caption tells which is next: "Print"
    // at first, "OK" after cheques were printed, "Update" after a bank file was written.
    static void press(cbaseform* f) { child<ccommandbutton>(f, "cmdPrint")->click(); }
    static void tickUpdate(cbaseform* f) { child<ccheckbox>(f, "Check1")->setChecked(true); }
    std::string out() const { return dir.filePath("out.pdf").toStdString(); }
    std::string file(const char* name) const { return dir.filePath(name).toStdString(); }
    // Points the globals at a test server on the given port and sets the pause to zero, so notices
    // go out without waiting. A test that wants a pause must set it after this call.
    void mailSettings(int port) {
        framework::testing::useTestMailServer(app.appGlobals, port);
        framework::testing::writeTestSignature(dir.path());
        app.appGlobals.gcmailpause = 0;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::testing::StatusBarHost bar;  // before the context that may point to it
    FormContext context;
    // Raw pointers to the forms to delete in TearDown(); a form created without open() has to be
    // added by the test.
    QList<cbaseform*> forms;
    QTemporaryDir dir;
};

// Without a start, a stock, or with a start past the end, the main button
// says what is missing and puts the focus there; nothing is numbered.
TEST_F(Pa900Test, TheMainButtonSaysWhatIsMissingWithoutAStartAStockOrWithAStartPastTheEnd) {
    queue(Queued().by("ACME1").sync(1));
    pa900frm* f = open();
    f->show();
    // QApplication::focusWidget() gives null without an active window, so the focus checks below
    // depend on this.
    QApplication::setActiveWindow(f);
    EXPECT_EQ("1001", child<ctextbox>(f, "txtStart")->text().trimmed().toStdString());
    EXPECT_EQ("CAN", child<ccombobox>(f, "cboCurrency")->value().toStdString());
    EXPECT_EQ("BANK.TXT", child<ctextbox>(f, "txtFileName")->text().toStdString());
    // Queues the expected message, presses, then checks that it was shown and where the focus
    // went. The answer must be queued before the press, because the message comes up during it.
    const auto pressed = [&](const char* said, QWidget* focus) {
        messages.expect(said, mb::kAnswerOk);
        press(f);
        EXPECT_TRUE(messages.allAnswered()) << said;
        EXPECT_EQ(focus, QApplication::focusWidget()) << said;
    };
    // With no stock ticked, the focus goes to the continuous stock's tick. Ticking laser
    // afterwards satisfies this check, so the next press reaches the check on the numbers.
    pressed("TICK THE CHECK STOCK", child<ccheckbox>(f, "chkContinuous"));
    child<ccheckbox>(f, "chkLaser")->click();
    // The start is still 1001 from the counter, so an end of 900 lies below it.
    child<ctextbox>(f, "txtEnd")->setText("900");
    pressed("THE STARTING CHECK NUMBER IS ABOVE THE ENDING CHECK NUMBER",
            child<ctextbox>(f, "txtEnd"));
    // An empty end sets no upper limit, so the next refusal concerns the missing start alone.
    child<ctextbox>(f, "txtEnd")->setText("");
    child<ctextbox>(f, "txtStart")->setText("");
    pressed("ENTER THE STARTING CHECK NUMBER", child<ctextbox>(f, "txtStart"));
    EXPECT_EQ(ledger::GlUpdatePanel::Stage::Selection, f->panel().stage());
    // The one queue row still has an empty number, so the refusals came before any numbering.
    EXPECT_EQ((std::vector<std::string>{""}), numbers()) << "nothing numbered";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out())));
}

TEST_F(Pa900Test, APrintedChequeIsEnteredByTheUpdateAndTheCounterMoves) {
    queue(Queued().by("ACME1").of("1130.00").sync(41).payTo("ACME FIRST SUPPLY"));
    payment("ACME1", 41, "1130.00");
    // Set before open(), which passes the context to the form; the posting's result is then read
    // from this status bar.
    context.host = &bar;
    pa900frm* f = open();
    child<ccheckbox>(f, "chkLaser")->click();
    // First of three presses: this one prints, the second does nothing because the tick is
    // missing, and the third posts and releases the form.
    press(f);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(out()))) << "the cheque printed";
    EXPECT_EQ("CHEQUES", f->updateType());
    EXPECT_EQ("OK", child<ccommandbutton>(f, "cmdPrint")->text().toStdString());
    // After cheques were printed the transfer button is off, so one run does not mix cheques with
    // a bank file.
    EXPECT_FALSE(child<ccommandbutton>(f, "cmdETransfer")->isEnabled());
    press(f);  // "Update Journal" not ticked: nothing
    EXPECT_EQ("", textOf(rows("pa007")[0].at("pa710")));
    tickUpdate(f);
    press(f);
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Cheque run posted: 1 cheque entered.", bar.status.toStdString());
    const auto q = rows("pa007");
    EXPECT_EQ("1001", textOf(q[0].at("pa702")));
    EXPECT_EQ("Y", textOf(q[0].at("pa710")));
    ASSERT_EQ(1u, rows("pa008").size());
    // The posting creates a bank item with the cheque's amount, its number 1001 and the 41 that
    // both the queue row and the payment were given.
    const auto item = rows("gl006").at(0);
    EXPECT_EQ("OUTSTANDING CHECK", textOf(item.at("gl601")));
    EXPECT_EQ("1130.00", textOf(item.at("gl605")));
    EXPECT_EQ("1001", textOf(item.at("gl606")));
    EXPECT_EQ("41", textOf(item.at("gl609")));
    // The cheque number is written back to the payment's rows in three tables, not just to the
    // queue.
    EXPECT_EQ("1001", textOf(rows("pa004")[0].at("pa405")));
    EXPECT_EQ("1001", textOf(rows("pa005")[0].at("pa506")));
    EXPECT_EQ("1001", textOf(rows("pa002")[0].at("pa208")));
    EXPECT_EQ(1002, counter(kCompany, "023"));
    // A new form reads the counter again and proposes 1002, so the same number is not offered
    // twice.
    pa900frm* next = open();
    EXPECT_EQ("1002", child<ctextbox>(next, "txtStart")->text().trimmed().toStdString());
}

// Needs no fixture, as the text depends on the kind and the count alone. One takes the singular,
// three the plural, and zero a sentence of its own.
TEST(Pa900Words, TheStatusBarCountsWhatTheRunEntered) {
    EXPECT_EQ("Cheque run posted: 3 cheques entered.",
              chequeRunPostedText(UpdateKind::Cheques, 3).toStdString());
    EXPECT_EQ("Transfer run posted: 1 transfer entered.",
              chequeRunPostedText(UpdateKind::Transfers, 1).toStdString());
    EXPECT_EQ("Nothing to post.", chequeRunPostedText(UpdateKind::Cheques, 0).toStdString());
}

TEST_F(Pa900Test, ADuplicateNumberWarnsAndNothingPrints) {
    queue(Queued().by("ACME1").sync(1).payTo("ACME FIRST SUPPLY"));
    payment("ACME1", 77, "5.00");
    {
        // Gives an older payment of the same supplier the number 1001, the very number the run
        // will start with. The cursor reference must not be used after its alias is closed, hence
        // the block.
        db::Cursor& c = session_->use("pa002", "m");
        c.goTop();
        c.replace("pa208", Value::character("1001"));
        session_->close("m");
    }
    pa900frm* f = open();
    child<ccheckbox>(f, "chkContinuous")->click();
    messages.expect("DUPLICATE CHEQUE# HAS BEEN ENTERED FOR THIS SUPPLIER", mb::kAnswerOk);
    press(f);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("Warning", messages.shown.at(0).title.toStdString());
    EXPECT_EQ(ledger::GlUpdatePanel::Stage::Selection, f->panel().stage());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out())));
    // The same form goes on after the warning. With 2001, which this supplier has not used, the
    // press prints and moves to the panel stage.
    child<ctextbox>(f, "txtStart")->setText("2001");
    press(f);
    EXPECT_EQ(ledger::GlUpdatePanel::Stage::Panel, f->panel().stage());
    EXPECT_EQ((std::vector<std::string>{"2001"}), numbers());
}

TEST_F(Pa900Test, ThePendingListNumbersAndListsAndUnticksItself) {
    queue(Queued().by("ACME1").sync(1));
    queue(Queued().by("ACME2").sync(2));
    pa900frm* f = open();
    child<ctextbox>(f, "txtStart")->setText("5001");
    // click() ticks the box and starts the list. The box then unticks itself, so it works like a
    // button and can be clicked again.
    child<ccheckbox>(f, "chkPending")->click();
    EXPECT_FALSE(child<ccheckbox>(f, "chkPending")->isChecked());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(out())));
    // The cheque row takes the starting number 5001, while the transfer row gets the word
    // "E-TRANSFER" and uses up no number.
    EXPECT_EQ((std::vector<std::string>{"5001", "E-TRANSFER"}), numbers());
    EXPECT_EQ(ledger::GlUpdatePanel::Stage::Selection, f->panel().stage());
}

// With no cheque waiting, the pending list and Print each say so instead of
// showing or printing nothing; the run stays at its first step.
TEST_F(Pa900Test, NothingPendingIsSaidByThePendingListAndByPrint) {
    pa900frm* f = open();
    messages.expect("NO CHECKS ARE PENDING TO BE PRINTED", mb::kAnswerOk);
    child<ccheckbox>(f, "chkPending")->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(child<ccheckbox>(f, "chkPending")->isChecked());
    // Laser is ticked so that Print passes the check on the stock and comes to the empty queue.
    child<ccheckbox>(f, "chkLaser")->click();
    messages.expect("NO CHECKS ARE PENDING TO BE PRINTED", mb::kAnswerOk);
    press(f);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(ledger::GlUpdatePanel::Stage::Selection, f->panel().stage());
    EXPECT_EQ("Print", child<ccommandbutton>(f, "cmdPrint")->text().toStdString());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out())));
}

// Adds one pending transfer of 123.45 to ACME2 and an originator whose file number stands at 7.
// That number rises to 8 when a file is written, so the tests read it to see whether one was.
class Pa900BankFileTest : public Pa900Test {
  protected:
    void SetUp() override {
        Pa900Test::SetUp();
        setOriginator("1234567890", 7);
        queue(Queued()
                  .by("ACME2")
                  .of("123.45")
                  .sync(9)
                  .payTo("ACME <SECOND> SUPPLY")
                  .withStub("INV 77"));
        payment("ACME2", 9, "123.45");
    }
    pa900frm* fileForm(const std::string& path) {
        pa900frm* f = open();
        // Replaces the file dialog with a fixed answer, since nobody is there to close a dialog.
        // The path is captured by value because the form keeps the function after this call
        // returns.
        f->chooseBankFile = [path](const QString&) { return QString::fromStdString(path); };
        child<ccombobox>(f, "cboBankType")->setValue("ROYAL");
        // For transfers this text takes the place of a cheque number: it ends up on the queue row
        // and on the payment.
        child<ctextbox>(f, "txtDebit")->setText("D12345");
        return f;
    }
};

TEST_F(Pa900BankFileTest, ARefusedReplaceKeepsTheOldFileAndRaisesNothing) {
    const std::string path = file("BANK.TXT");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // form looks at the file.
    std::ofstream(path) << "OLD";
    pa900frm* f = fileForm(path);
    messages.expect("EXISTS ALREADY", mb::kAnswerNo);
    child<ccommandbutton>(f, "cmdETransfer")->click();
    EXPECT_EQ("OLD", read(path));
    // Answering No leaves the file number at 7 and the queue row unsent, so the run can be
    // repeated with another file name.
    EXPECT_EQ("7", textOf(rows("py002")[0].at("py210")));
    EXPECT_EQ("", textOf(rows("pa007")[0].at("pa710")));
}

// A file that cannot be written: the stop says why, no number is raised,
// the panel stays at its first phase and no row is marked sent.
TEST_F(Pa900BankFileTest, AFileThatCannotBeWrittenRaisesNothingAndMarksNothing) {
    // An ordinary file stands where the path needs a folder, so opening the bank file fails for
    // any user. Taking away write permission would not stop a test run as root.
    std::ofstream(file("NOT-A-FOLDER")) << "OLD";
    const std::string path = file("NOT-A-FOLDER/BANK.TXT");
    pa900frm* f = fileForm(path);
    messages.expect(QString::fromStdString("THE BANK FILE COULD NOT BE WRITTEN: " + path),
                    mb::kAnswerOk);
    child<ccommandbutton>(f, "cmdETransfer")->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("7", textOf(rows("py002")[0].at("py210")));
    EXPECT_NE("Update", child<ccommandbutton>(f, "cmdPrint")->text().toStdString());
    EXPECT_TRUE(child<ccommandbutton>(f, "cmdETransfer")->isEnabled()) << "it can be tried again";
    EXPECT_EQ("", textOf(rows("pa007")[0].at("pa710")));
    EXPECT_EQ(0u, rows("pa008").size());
    EXPECT_EQ("OLD", read(file("NOT-A-FOLDER")));
}

TEST_F(Pa900BankFileTest, TheFileIsOwnerOnlyAndTheUpdateMailsTheEscapedNotice) {
    mail::testing::TestSmtpServer server;
    mailSettings(server.port());
    const std::string path = file("PAYABLES.TXT");
    context.host = &bar;
    pa900frm* f = fileForm(path);
    child<ccommandbutton>(f, "cmdETransfer")->click();
    struct stat st {};
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    // The mask drops the file type bits that stat() also returns; 0600 leaves reading and writing
    // to the owner and nothing to group or others.
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    EXPECT_NE(std::string::npos, read(path).find("000002C   1234567890 ACME2"));
    EXPECT_EQ("8", textOf(rows("py002")[0].at("py210")));
    EXPECT_EQ("Update", child<ccommandbutton>(f, "cmdPrint")->text().toStdString());
    EXPECT_EQ("E-TRANSFER", f->updateType());
    // The path chosen is stored as the company's bank file name and replaces BANK.TXT from
    // SetUp().
    EXPECT_EQ(path, textOf(rowsWhere("de000", "dekey", "053").at(0).at("dedata")));
    EXPECT_EQ("", textOf(rows("pa007")[0].at("pa710"))) << "the file changes no queue row";
    tickUpdate(f);
    press(f);
    EXPECT_EQ("Transfer run posted: 1 transfer entered. Transfer notices: 1 sent.",
              bar.status.toStdString());
    EXPECT_EQ("D12345", textOf(rows("pa007")[0].at("pa702")));
    EXPECT_EQ("D12345", textOf(rows("pa004")[0].at("pa405")));
    // The cheque counter stays at 1001, because a transfer is numbered with the debit text.
    EXPECT_EQ(1001, counter(kCompany, "023"));
    const auto sent = server.messages();
    ASSERT_EQ(1u, sent.size());
    const QJsonObject& m = sent[0];
    EXPECT_EQ("MAPLE LEAF MOTORS - E-Transfer Payment", m["subject"].toString().toStdString());
    const QString html = m["html"].toString();
    EXPECT_TRUE(html.contains("ACME &lt;SECOND&gt; SUPPLY")) << html.toStdString();
    // The account 000012345678 appears as its last four digits only. The next check makes sure the
    // longer 12345678 is nowhere in the mail.
    EXPECT_TRUE(html.contains("****5678"));
    EXPECT_FALSE(html.contains("12345678"));
    // The picture is referred to by content id, so it travels inside the message.
    EXPECT_TRUE(html.contains("<IMG SRC=\"CID:"));
}

TEST_F(Pa900BankFileTest, ANoticeThatCannotBeSentShowsTheErrorAndTheUpdateStands) {
    mailSettings(1);  // nothing listens there
    context.host = &bar;
    pa900frm* f = fileForm(file("PAYABLES.TXT"));
    child<ccommandbutton>(f, "cmdETransfer")->click();
    tickUpdate(f);
    const std::string gone = "The mail server 127.0.0.1:1 cannot be reached.";
    messages.expect(QString::fromStdString("1 transfer notice not sent:\n\nThe notice to supplier "
                                           "(ACME2)  ACME <SECOND> SUPPLY: " +
                                           gone),
                    mb::kAnswerOk);
    press(f);
    EXPECT_TRUE(messages.allAnswered());
    // The posting does not depend on the mail: the row is marked sent and the entry stands
    // although no notice went out.
    EXPECT_EQ("Y", textOf(rows("pa007")[0].at("pa710")));
    EXPECT_EQ(1u, rows("pa008").size());
    // The posting's word keeps what the notices' run said.
    EXPECT_EQ(0, bar.status.indexOf("Transfer run posted: 1 transfer entered. Transfer notices: 0 "
                                    "sent, 1 not sent."))
        << bar.status.toStdString();
}

// The transfer notices as the cheque run's update sends them: one mail run
// over the notices, with the company's pause, Cancel between messages, a
// refusal listed at the end and a stop at a mail server no notice can reach.
class TransferNoticeRunTest : public Pa900Test {
  protected:
    void SetUp() override {
        Pa900Test::SetUp();
        sender.userId = "SUPERVISOR";
        sender.senderAddress = "office@dealer.example";
        sender.dealerName = "MAPLE LEAF MOTORS";
        // Three transfers that differ only in supplier code, names and mail address, so a message
        // or a count shows which notice it concerns.
        for (const char* code : {"ACME1", "ACME2", "ACME3"}) {
            EnteredTransfer t;
            t.entry.supplier = code;
            t.entry.payee = std::string(code) + " SUPPLY";
            t.entry.amount = Decimal::parse("10.00");
            t.entry.currency = "CAN";
            t.supplierName = std::string(code) + " SUPPLY";
            t.email = "pay@" + std::string(code) + ".example";
            t.bankAccount = "003-01234-000012345678";
            transfers.push_back(t);
        }
    }
    // Calls the mail run directly, without a form, so that each test can pass its own progress
    // object and decide what happens during the pauses or when to cancel.
    framework::RunResult run(framework::RunProgress& progress) {
        return mailTransferNotices(transfers, sender, app.appGlobals, messages, progress);
    }
    static std::string who(const char* code) {
        return "The notice to supplier (" + std::string(code) + ")  " + code + " SUPPLY";
    }
    NoticeSender sender;
    std::vector<EnteredTransfer> transfers;
};

TEST_F(TransferNoticeRunTest, TheNoticesGoOneByOneWithTheCompanysPauseAndARefusalIsListedAtTheEnd) {
    mail::testing::TestSmtpServer server({.refuseFirst = 1});
    mailSettings(server.port());
    // Set after mailSettings(), which puts the pause back to zero.
    app.appGlobals.gcmailpause = 7;
    // Records the pauses asked for and returns at once, so the test does not take 21 seconds.
    struct Pauses : framework::RunProgress {
        std::vector<int> asked;
        void wait(int milliseconds) override { asked.push_back(milliseconds); }
    } progress;
    messages.expect(QString::fromStdString(
                        "1 transfer notice not sent:\n\n" + who("ACME1") +
                        ": The mail server refused the message (554 5.6.0 Message refused by the "
                        "test server)."),
                    mb::kAnswerOk);
    const framework::RunResult result = run(progress);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ("Transfer notices: 2 sent, 1 refused by the mail server.", result.note.toStdString());
    // The setting is in seconds and the wait in milliseconds, so 7 becomes 7000. There is one
    // pause for each of the three notices, the refused one included.
    EXPECT_EQ((std::vector<int>{7000, 7000, 7000}), progress.asked);
    EXPECT_EQ("Messages", progress.units().toStdString());
    // A refused notice counts as completed too, while the server keeps only the two it accepted.
    EXPECT_EQ(3, progress.completed());
    const auto sent = server.messages();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ("MAPLE LEAF MOTORS - E-Transfer Payment",
              sent[0]["subject"].toString().toStdString());
}

TEST_F(TransferNoticeRunTest, ARunCancelledBetweenNoticesKeepsWhatItSentAndSaysSo) {
    mail::testing::TestSmtpServer server;
    mailSettings(server.port());
    {
        // Cancels once one message is completed. The pause is zero here, so this covers a cancel
        // between two notices rather than during a wait.
        framework::testing::CancelAfter progress(1, "Messages");
        const framework::RunResult result = run(progress);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ("Cancelled: 1 of 3 transfer notices sent; nothing of the rest was sent.",
                  result.note.toStdString());
        EXPECT_EQ(1u, server.messages().size());
    }
    {
        // The pause of 10 s after the first notice ends on Cancel.
        app.appGlobals.gcmailpause = 10;
        framework::testing::CancelInPause progress;
        const framework::RunResult result = run(progress);
        EXPECT_EQ(1, progress.pauses);
        EXPECT_EQ(10000, progress.longest);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ("Cancelled: 1 of 3 transfer notices sent; nothing of the rest was sent.",
                  result.note.toStdString());
        // The server still holds the message from the first block, so one more makes two.
        EXPECT_EQ(2u, server.messages().size());
    }
    // Cancelling is the user's own choice, so the run reports it in its note and raises no
    // message.
    EXPECT_TRUE(messages.shown.empty());
}

// A server gone in mid-run, none set, or one whose certificate does not
// verify: each further notice would fail alike, so the run stops at the
// first, keeps what went and says why in the mail layer's words.
TEST_F(TransferNoticeRunTest, AMailServerNoNoticeCanReachStopsTheRunAtTheFirstItCannotTake) {
    struct Case {
        const char* what;
        std::function<void(framework::AppGlobals&)> change;
        bool goneAfterFirst;
        long long sent;
        std::string why;
    };
    // Optional, so that a case can destroy the server in the middle of a run and the loop can
    // start a new one for the next case.
    std::optional<mail::testing::TestSmtpServer> server;
    server.emplace();
    // The first case names the port in its expected text and runs on this same server. A later
    // server may get another port, so the other texts do not mention one.
    const int port = server->port();
    const std::vector<Case> cases = {
        {"gone in mid-run", [](auto&) {}, true, 1,
         "The mail server 127.0.0.1:" + std::to_string(port) + " cannot be reached."},
        {"none set", [](auto& g) { g.gchostname.clear(); }, false, 0, mail::kNoMailServerMessage},
        {"a certificate that does not verify", [](auto& g) { g.gcmailcafile.clear(); }, false, 0,
         "The mail server's certificate could not be verified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!server) server.emplace();
        // Settings are renewed for each case before its change is applied, so a cleared host name
        // does not carry over into the next case.
        mailSettings(server->port());
        c.change(app.appGlobals);
        // Uses the pause after a notice as the moment to act. In the first case the server
        // disappears after ACME1 was sent, so ACME2 is the first to fail.
        struct ServerStopsInPause : framework::RunProgress {
            std::function<void()> stop;
            void wait(int) override { stop(); }
        } progress;
        app.appGlobals.gcmailpause = 1;
        progress.stop = [&] {
            if (c.goneAfterFirst) server.reset();
        };
        // The one notice tried and not sent is listed; the rest were never tried.
        messages.expect(QString::fromStdString("1 transfer notice not sent:\n\n" +
                                               who(c.sent == 0 ? "ACME1" : "ACME2") + ": " + c.why),
                        mb::kAnswerOk);
        const framework::RunResult result = run(progress);
        EXPECT_TRUE(messages.allAnswered());
        // A stop for the server's sake is reported as cancelled as well; the note's first word,
        // "Stopped" instead of "Cancelled", tells them apart.
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(0, result.note.indexOf(QString::fromStdString(
                         "Stopped: " + std::to_string(c.sent) +
                         " of 3 transfer notices sent; the rest were not sent because the mail "
                         "server could not be used: " +
                         c.why)))
            << result.note.toStdString();
        // The notice that failed counts as completed, so one sent gives two and none sent gives
        // one.
        EXPECT_EQ(c.sent + 1, progress.completed());
    }
}

TEST_F(Pa900BankFileTest, NoNoticeGoesWithoutTheSuppliersMailOrAccount) {
    mail::testing::TestSmtpServer server;
    mailSettings(server.port());
    // This supplier has a bank account but no mail address. Its transfer is posted like the other,
    // giving two entries, but only ACME2 receives a notice.
    addSupplier("NOML", "NO MAIL SUPPLY", "", "004-55555-987654321012");
    queue(Queued().by("NOML").of("20.00").sync(10));
    pa900frm* f = fileForm(file("PAYABLES.TXT"));
    child<ccommandbutton>(f, "cmdETransfer")->click();
    tickUpdate(f);
    press(f);
    EXPECT_EQ(2u, rows("pa008").size());
    EXPECT_EQ(1u, server.messages().size());
}

TEST_F(Pa900BankFileTest, ReCreationWritesTheSentTransfersOfTheDebitTextForTheSupervisorOnly) {
    // A transfer sent before under D12345, and the pending one of the fixture.
    queue(Queued().by("ACME2").of("55.00").numbered("D12345").printedAs("Y").sync(3));
    const std::string path = file("AGAIN.TXT");
    // The user is changed before the form is opened, and the tick is disabled for anyone but the
    // supervisor in this test.
    app.appGlobals.gcid = "CLERK";
    pa900frm* clerk = fileForm(path);
    EXPECT_FALSE(child<ccheckbox>(clerk, "chkRecreate")->isEnabled());
    // setChecked() works on a disabled box too, so this gets past the screen's lock and shows that
    // the transfer button refuses the clerk by itself.
    child<ccheckbox>(clerk, "chkRecreate")->setChecked(true);
    child<ccommandbutton>(clerk, "cmdETransfer")->click();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << "refused for the clerk";
    EXPECT_EQ("7", textOf(rows("py002")[0].at("py210")));
    app.appGlobals.gcid = "SUPERVISOR";
    pa900frm* f = fileForm(path);
    child<ccheckbox>(f, "chkRecreate")->setChecked(true);
    child<ccommandbutton>(f, "cmdETransfer")->click();
    const std::string bytes = read(path);
    // Amounts stand in the file as cents filled with zeros to ten digits: 55.00 is 0000005500 and
    // the pending 123.45 would be 0000012345.
    EXPECT_NE(std::string::npos, bytes.find("0000005500")) << "the sent transfer";
    EXPECT_EQ(std::string::npos, bytes.find("0000012345")) << "not the pending one";
    // A file written again takes a new file number as well, so 7 becomes 8.
    EXPECT_EQ("8", textOf(rows("py002")[0].at("py210")));
    // Row 0 is the pending transfer queued by SetUp(); re-creation leaves it without a number and
    // unsent.
    EXPECT_EQ("", textOf(rows("pa007")[0].at("pa702"))) << "no numbering in re-creation";
    // Even with the update ticked, nothing is entered after a re-creation, so a transfer already
    // sent is not posted twice.
    tickUpdate(f);
    press(f);
    EXPECT_EQ("", textOf(rows("pa007")[0].at("pa710"))) << "the file's rows were sent already";
    EXPECT_EQ(0u, rows("pa008").size());
}

TEST_F(Pa900Test, TheSelectionHoldsARowBackFromTheRun) {
    queue(Queued().by("ACME1").sync(1));
    queue(Queued().by("ACME1").sync(2));
    // Handed to the form by address as its opening parameter.
    QVariant currency("CAN");
    cbaseform* s = registry.create("misc/pa900x", context, &currency);
    forms << s;
    ASSERT_TRUE(s->start());
    auto* x = dynamic_cast<pa900x*>(s);
    ASSERT_EQ(2, x->grid()->rowCount());
    // Ticking the first column of the second row stores the hold at once, without a save step, and
    // the next check reads it back from the table.
    x->grid()->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(rows("pa007")[1].at("pa7xx").asBool());
    EXPECT_FALSE(rows("pa007")[0].at("pa7xx").asBool());
    pa900frm* f = open();
    child<ccheckbox>(f, "chkLaser")->click();
    press(f);
    // The held row gets no number and does not use one up: the first row takes 1001 and the second
    // stays empty.
    EXPECT_EQ((std::vector<std::string>{"1001", ""}), numbers());
}

TEST_F(Pa900Test, TheOriginatorSettingsRoundTripForTheSupervisorOnly) {
    cbaseform* s = registry.create("misc/py002", context, nullptr);
    forms << s;
    ASSERT_TRUE(s->start());
    auto* form = dynamic_cast<shell::ui::py002frm*>(s);
    // The first index picks the group and the second the field in it: group 1 is stored from py209
    // on, so field 4 lands in py213, and group 0 starts at py201.
    form->box(1, 0)->setText("1234567890");
    form->box(1, 1)->setText("7");
    form->box(1, 4)->setText("TORQ MOTORS OF NORTH BAY LTD");
    form->box(0, 0)->setText("PAYROLL001");
    ASSERT_TRUE(form->save());
    const auto row = rows("py002").at(0);
    EXPECT_EQ("1234567890", textOf(row.at("py209")));
    EXPECT_EQ("7", textOf(row.at("py210")));
    EXPECT_EQ("TORQ MOTORS OF NORTH BAY LTD", textOf(row.at("py213")));
    EXPECT_EQ("PAYROLL001", textOf(row.at("py201")));
    // The second form is opened as a clerk after the save. It shows the stored values but its
    // boxes are locked, and save() refuses on its own account as well.
    app.appGlobals.gcid = "CLERK";
    cbaseform* t = registry.create("misc/py002", context, nullptr);
    forms << t;
    ASSERT_TRUE(t->start());
    auto* clerk = dynamic_cast<shell::ui::py002frm*>(t);
    EXPECT_EQ("1234567890", clerk->box(1, 0)->text().toStdString());
    EXPECT_TRUE(clerk->box(1, 0)->isReadOnly());
    EXPECT_FALSE(clerk->save());
}

}  // namespace
}  // namespace torq::payables::ui
