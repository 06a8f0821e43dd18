// The commission report screen driven offscreen: Print previews its parts
// and offers the journal, OK posts and says so; E-Mail mails each part as
// a file of its own through the local test server, also after the first
// printing, where OK is left to the journal; a ticked part without rows
// closes the screen; the closed period, the integration message and
// Re-Print.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <filesystem>

#include "customers/commission_records.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/gl_update_panel.h"
#include "payables/ui/pa300frm.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::testing::whenShown;
using framework::ui::cbaseform;
using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::FormContext;
using testing::kCompany;
namespace mb = framework::mb;

Value text(const std::string& t) {
    return Value::character(t);
}

// Seeds one row for each part of the report, a vehicle sale and an adjustment, both for
// salesperson AL. Tests may open several screens; all of them live until TearDown, while form and
// main() follow the newest.
class Pa300Test : public testing::PaJournalTest {
  protected:
    void SetUp() override {
        testing::PaJournalTest::SetUp();
        setIntegration("gl514", "2000");
        setIntegration("gl515", "6200");
        // sp218 is the address the screen puts in the E-Mail box once AL is chosen. The alias
        // "setup" is used for both tables, so it is closed before it is opened again.
        session_->use("sp002", "setup")
            .append({{"sp200", text(kCompany)},
                     {"sp201", text("AL")},
                     {"sp202", text("ALICE ADAMS")},
                     {"sp218", text("alice@dealer.example")}});
        session_->close("setup");
        // Five days back lies inside the range the screen opens with, today less 29 days up to
        // today, so a plain Print finds the sale without any date being set.
        const Date delivered = Date::today().addDays(-5);
        session_->use("cu001", "setup")
            .append({{"cu100", text(kCompany)},
                     {"cu101", text("VINDEAL0000000001")},
                     {"cu1d9", text("C-1")},
                     {"cu104", text("DRIVER")},
                     {"cu171", text("AL")},
                     {"cu160", Value::date(delivered)},
                     {"cu188", Value::logical(true)}});
        session_->close("setup");
        // This row belongs to the vehicle sales part and shares deal C-1 with the customer record
        // above. The adjustment after it belongs to the part behind chkOther, and its record
        // number is kept to read the cleared mark later.
        customers::write_deal_commission_rows(
            *session_, {kCompany, "C-1", "AL", "", "", delivered, "ST1", testing::money("1.00")});
        other = customers::append_commission_record(
            *session_, customers::adjustment_record(kCompany, "AL", "0000001", "INV", Date::today(),
                                                    "CAN", testing::money("75.00"),
                                                    testing::money("100.00"), {}, {}, {}, {}));
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET EAST";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "CLERK";
        // The mailed PDF files are written below this temporary folder, where a test can count
        // them, and they go when the folder does.
        app.appGlobals.gcusertempfiles = dir.path() + "/";
        registerCommissionReportForm(registry);
        // The context holds plain pointers to members of this fixture, so every screen made from
        // it must be gone before the fixture is.
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &bar;
        report::setStatusHook([this](const std::string& text) { statuses.push_back(text); });
    }
    void TearDown() override {
        // The hook is set outside the fixture and its function holds this, so it is taken off
        // before anything it would write to goes away.
        report::setStatusHook({});
        // The registry hands out plain pointers and this list owns them. A released screen is
        // deleted here too, which is why tests may still ask isReleased() after it closed.
        for (cbaseform* f : forms) delete f;
        forms.clear();
        testing::PaJournalTest::TearDown();
    }
    pa300frm& open() {
        form = dynamic_cast<pa300frm*>(registry.create("misc/pa300", context, nullptr));
        EXPECT_NE(nullptr, form);
        forms.push_back(form);
        EXPECT_TRUE(form->start());
        // The same folder mailSettings() writes the test signature into.
        form->graphicsFolder = dir.path();
        return *form;
    }
    // One button does both steps: it reads Print until the report has run and OK afterwards, when
    // it takes the journal step. Its object name stays cmdPrint throughout.
    ccommandbutton* main() const { return form->findChild<ccommandbutton*>("cmdPrint"); }
    // Closes each preview as it opens, counting them.
    void countPreviews() {
        // The watch is set again before the preview is closed, because closing it lets the next
        // part's preview open. Call this before the click that prints, or the first preview finds
        // nobody to close it.
        whenShown<report::PreviewDialog>([this](report::PreviewDialog& p) {
            ++previews;
            countPreviews();
            p.close();
        });
    }
    // Call this before anything is mailed. The port is that of a server the test itself holds, so
    // the server has to outlive the mailing.
    void mailSettings(int port) {
        framework::testing::useTestMailServer(app.appGlobals, port);
        framework::testing::writeTestSignature(dir.path());
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::testing::StatusBarHost bar;
    FormContext context;
    QTemporaryDir dir;
    pa300frm* form = nullptr;  // the last one opened
    std::vector<cbaseform*> forms;
    long long other = 0;
    int previews = 0;
    std::vector<std::string> statuses;  // each line a report run said
};

TEST_F(Pa300Test, PrintPreviewsBothPartsThenOkPostsTheJournalAndSaysSo) {
    pa300frm& f = open();
    EXPECT_EQ("MAPLE MOTORS", f.windowTitle().toStdString());
    // Thirty days counting both ends: today less 29 up to today.
    EXPECT_EQ(Date::today().addDays(-29), f.txtFrom->value()->asDate());
    EXPECT_EQ(Date::today(), f.txtTo->value()->asDate());
    EXPECT_EQ("Print", main()->text().toStdString());
    // The vehicle sales part is ticked from the start, so this makes two parts and therefore two
    // previews.
    f.chkOther->setChecked(true);
    countPreviews();
    main()->click();
    EXPECT_EQ(2, previews);
    EXPECT_EQ("OK", main()->text().toStdString());
    // Once printed, the selection can no longer be changed, so OK works on the rows that were
    // listed.
    EXPECT_FALSE(f.cboSalesperson->isEnabled());
    EXPECT_FALSE(f.chkOther->isVisibleTo(&f));
    EXPECT_FALSE(f.txtFrom->isVisibleTo(&f));
    // A fixed text although the report's dates move with today: the period comes from the seeded
    // ledger and not from the clock.
    EXPECT_EQ("MAR'24", f.findChild<clabel*>("lbl_period")->text().toStdString());
    // Another sale's row added since the printing waits for the next report.
    const long long late = customers::append_commission_record(
        *session_, customers::adjustment_record(kCompany, "AL", "0000002", "INV", Date::today(),
                                                "CAN", testing::money("5.00"), {}, {}, {}, {}, {}));
    // Check1 asks for the posting; OK alone does not post.
    f.findChild<ccheckbox*>("Check1")->setChecked(true);
    main()->click();
    EXPECT_TRUE(f.isReleased());
    // Two rows are cleared, the sale and the adjustment. The two journal lines come from the
    // adjustment: a later test takes the sale alone and posts nothing.
    EXPECT_EQ("Batch 010000 posted: 2 journal lines, 2 commission rows cleared.",
              bar.status.toStdString());
    EXPECT_EQ("*", customers::read_commission_record(*session_, other)->cleared);
    EXPECT_EQ("", customers::read_commission_record(*session_, late)->cleared);
    EXPECT_EQ(2u, journal().size());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Pa300Test, EMailSendsEachPartAsAFileOfItsOwnAndAgainAfterThePrinting) {
    mail::testing::TestSmtpServer server;
    mailSettings(server.port());
    pa300frm& f = open();
    f.chkOther->setChecked(true);
    f.txtEmail->setText("ann.buyer.example");
    f.cmdEMail->click();  // no at sign: nothing
    EXPECT_TRUE(messages.shown.empty());
    // Choosing the salesperson puts the salesperson's address in the box;
    // the people are read as the list opens.
    f.cboSalesperson->showPopup();
    f.cboSalesperson->hidePopup();
    // Index 1 is Alice, the one salesperson seeded. Qt does not send activated() for an index set
    // from code, so the screen's handler is called directly below.
    f.cboSalesperson->setCurrentIndex(1);
    f.chooseSalesperson();
    EXPECT_EQ("alice@dealer.example", f.txtEmail->text().toStdString());
    // The question is answered from the script while the click is still running, so the answer has
    // to be queued first.
    messages.expect(
        "ARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: alice@dealer.example",
        mb::kAnswerYes);
    countPreviews();
    f.cmdEMail->click();
    // The watch was armed, so a zero here means that mailing opens no preview. It still counts as
    // the first printing: the button moves on to OK.
    EXPECT_EQ(0, previews);
    EXPECT_EQ("OK", main()->text().toStdString());
    const auto got = server.messages();
    ASSERT_EQ(2u, got.size());
    // Both parts get the same file name, the day followed by -CLERK-AP.PDF, so the name alone
    // cannot tell them apart.
    const std::string name =
        QDate::currentDate().toString("yyyyMMdd").toStdString() + "-CLERK-AP.PDF";
    // One heading peculiar to each part, in the order the messages arrive. Message 0 must hold
    // "Comm. Gross" and not "Inv. Total", message 1 the reverse, which shows that neither file
    // holds both parts.
    const char* says[] = {"Comm. Gross", "Inv. Total"};
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ("MAPLE MOTORS - Commission Report", got[n]["subject"].toString().toStdString());
        // To the address as typed, under no one's name (the user's is the
        // sender's); the plain text is the date and time on lines of their
        // own, the HTML part the same with line breaks.
        EXPECT_EQ("alice@dealer.example", got[n]["to"].toString().toStdString());
        EXPECT_TRUE(got[n]["from"].toString().startsWith("CLERK <"));
        const QString plain = got[n]["text"].toString();
        EXPECT_FALSE(plain.contains('<')) << plain.toStdString();
        // Either line ending is accepted, since mail text travels with CRLF.
        EXPECT_TRUE(plain.startsWith(QDate::currentDate().toString("yyyyMMdd") + "\n") ||
                    plain.startsWith(QDate::currentDate().toString("yyyyMMdd") + "\r\n"))
            << plain.toStdString();
        EXPECT_TRUE(got[n]["html"].toString().startsWith(
            "<HTML><BODY><P>" + QDate::currentDate().toString("yyyyMMdd") + "<br>"));
        // Part 0 of the message is its text, part 1 the attached file.
        const QJsonObject attached =
            got[n]["structure"].toObject()["parts"].toArray()[1].toObject();
        EXPECT_EQ(QString::fromStdString(name), attached["filename"].toString());
        // The decoded copy is written out because pdfText() reads from a path. Its name differs
        // from the mailed one, so the count of files below does not take it in.
        const QString pdf = dir.filePath(QString("got%1.pdf").arg(n));
        QFile out(pdf);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromBase64(attached["data"].toString().toLatin1()));
        out.close();
        const std::string shown = torq::testing::pdfText(pdf.toStdString());
        EXPECT_NE(std::string::npos, shown.find("COMMISSION REPORT")) << n;
        EXPECT_NE(std::string::npos, shown.find(says[n])) << n;
        EXPECT_EQ(std::string::npos, shown.find(says[1 - n])) << n;
    }
    // Each part's file stays where it was written: two files, not one rewritten.
    int files = 0;
    // The search goes into subfolders because two files of the same name can only lie in different
    // folders.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(dir.path().toStdString()))
        if (entry.path().filename() == name) ++files;
    EXPECT_EQ(2, files);
    // After the printing E-Mail asks again and mails the parts again; the
    // journal waits for its own OK.
    messages.expect("E-MAIL REPORT", mb::kAnswerYes);
    f.cmdEMail->click();
    EXPECT_FALSE(f.isReleased());
    // Two messages from the first mailing and two from this one.
    EXPECT_EQ(4u, server.messages().size());
    EXPECT_TRUE(journal().empty());
}

// The walk's steps: Print, the preview closed, an address typed, E-Mail,
// Yes. The report arrives once, the status bar says so, the journal step
// stays as it was and its OK then clears what the printing listed.
TEST_F(Pa300Test, EMailAfterAPrintMailsTheReportAndLeavesTheJournalToItsOk) {
    mail::testing::TestSmtpServer server;
    mailSettings(server.port());
    pa300frm& f = open();
    countPreviews();
    main()->click();
    // Only the vehicle sales part is ticked here, so there is one preview and later one message.
    EXPECT_EQ(1, previews);
    ASSERT_EQ("OK", main()->text().toStdString());
    f.txtEmail->setText("boss@example.test");
    messages.expect(
        "ARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: boss@example.test",
        mb::kAnswerYes);
    f.cmdEMail->click();
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("boss@example.test", got[0]["to"].toString().toStdString());
    EXPECT_EQ("MAPLE MOTORS - Commission Report", got[0]["subject"].toString().toStdString());
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("Commission Report: e-mailed to boss@example.test.", statuses.back());
    // Still the one from Print: mailing after a printing does not show the report again.
    EXPECT_EQ(1, previews);
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ("OK", main()->text().toStdString());
    EXPECT_TRUE(journal().empty());
    f.findChild<ccheckbox*>("Check1")->setChecked(true);
    main()->click();
    EXPECT_TRUE(f.isReleased());
    // Posting was asked for, but the sale's row gives no ledger lines. The batch number is used
    // and the row is cleared all the same.
    EXPECT_EQ("Batch 010000 taken: 1 commission row cleared, nothing posted to the ledger.",
              bar.status.toStdString());
    // The journal's OK mails nothing.
    EXPECT_EQ(1u, server.messages().size());
}

// Rows cleared by another user since the printing: the mail has nothing
// to send, and says so.
TEST_F(Pa300Test, EMailAfterAPrintWithNothingListedNowSaysNothingWasMailed) {
    mail::testing::TestSmtpServer server;
    mailSettings(server.port());
    pa300frm& f = open();
    // Leaves the adjustment as the only row listed, so clearing that single record below empties
    // the selection.
    f.chkVehicleSales->setChecked(false);
    f.chkOther->setChecked(true);
    countPreviews();
    main()->click();
    ASSERT_EQ("OK", main()->text().toStdString());
    customers::mark_commissions_cleared(*session_, {other}, true);
    f.txtEmail->setText("boss@example.test");
    messages.expect("E-MAIL REPORT", mb::kAnswerYes);
    // The rows are read again for the mail, not taken from the printing. With none left the screen
    // stays open and reports it, whereas Print with an empty part closes the screen.
    f.cmdEMail->click();
    EXPECT_TRUE(server.messages().empty());
    EXPECT_FALSE(f.isReleased());
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("Commission Report: nothing was e-mailed: no commission row is listed for this "
              "selection now.",
              statuses.back());
}

TEST_F(Pa300Test, ATickedPartWithoutRowsClosesTheScreenAndNoPartOffersTheJournal) {
    pa300frm& f = open();
    // January 2020 lies before every seeded row, and the vehicle sales part is still ticked, so a
    // ticked part comes up empty.
    f.txtFrom->setValue(Value::date(Date::fromYmd(2020, 1, 1)));
    f.txtTo->setValue(Value::date(Date::fromYmd(2020, 1, 31)));
    countPreviews();
    main()->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(0, previews);

    pa300frm& g = open();
    // With no part ticked nothing can come up empty, so the screen stays and goes straight to the
    // journal step. The preview watch set for the first screen has not fired and still covers this
    // one.
    g.chkVehicleSales->setChecked(false);
    main()->click();
    EXPECT_FALSE(g.isReleased());
    EXPECT_EQ("OK", main()->text().toStdString());
    EXPECT_EQ(0, previews);
    // A start after the end: Print does nothing.
    pa300frm& h = open();
    h.txtFrom->setValue(Value::date(Date::today()));
    h.txtTo->setValue(Value::date(Date::today().addDays(-1)));
    main()->click();
    // The button still reads Print, so the wrong range did not count as a printing.
    EXPECT_EQ("Print", main()->text().toStdString());
    EXPECT_FALSE(h.isReleased());
}

TEST_F(Pa300Test, AClosedPeriodKeepsTheScreenOpenAndTheIntegrationMessageClosesIt) {
    db::Cursor& gl008 = session_->use("gl008", "close");
    // The first gl008 record is the period the screen will offer, number 3 in the message below.
    // It is closed before the screen opens.
    gl008.goTop();
    gl008.replace("gl803", Value::logical(true));
    session_->close("close");
    pa300frm& f = open();
    countPreviews();
    // The first click prints; from the second on the same button is OK.
    main()->click();
    // Unticked, a closed period does nothing.
    main()->click();
    EXPECT_FALSE(f.isReleased());
    auto* post = f.findChild<ccheckbox*>("Check1");
    post->setChecked(true);
    // A closed period can be put right by choosing another, so the message leaves the screen open.
    messages.expect("FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED", mb::kAnswerOk);
    main()->click();
    EXPECT_FALSE(f.isReleased());
    // Period 4 is not closed, so OK gets past that message and meets the integration switch, which
    // is now off. This time the screen closes.
    f.findChild<framework::ui::cspinner*>("spn_period")->setValue(4);
    setSwitch(false);
    messages.expect("{INTEGRATION=OFF}", mb::kAnswerOk);
    main()->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ("Nothing posted.", bar.status.toStdString());
    EXPECT_TRUE(journal().empty());
    // The adjustment was not even ticked for this report, and its mark stays empty.
    EXPECT_EQ("", customers::read_commission_record(*session_, other)->cleared);
}

TEST_F(Pa300Test, RePrintListsClearedRowsAgainAndClosesTheScreen) {
    // The row already carries the cleared mark before the screen opens, so the one preview can
    // only come from Re-Print taking in cleared rows. No journal step follows; the screen closes
    // at once.
    customers::mark_commissions_cleared(*session_, {other}, true);
    pa300frm& f = open();
    f.chkVehicleSales->setChecked(false);
    f.chkOther->setChecked(true);
    countPreviews();
    f.cmdRePrint->click();
    EXPECT_EQ(1, previews);
    EXPECT_TRUE(f.isReleased());
}

}  // namespace
}  // namespace torq::payables::ui
