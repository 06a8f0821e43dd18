// The label screens offscreen: the service letter labels previewed kind by
// kind and erased for the user after the question; the sales labels and
// their erase panel; the advertising labels recorded, shown and erased in
// one press; the customer list's messages; and the campaign run screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "marketing/tests/support/followup_company.h"
#include "marketing/ui/journal_forms.h"
#include "marketing/ui/la2setup.h"
#include "marketing/ui/la_setup.h"
#include "marketing/ui/le4setup.h"
#include "marketing/ui/mk_run.h"
#include "marketing/ui/mksetup.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/value/utf8.h"
#include <QLabel>

namespace torq::marketing::ui {
namespace {

using framework::ui::cbaseform;
using namespace marketing::testing;
namespace mb = framework::mb;

// Closes each preview as it shows, keeping its title.
void closePreviews(std::vector<std::string>& titles) {
    // Dismisses a preview as soon as it is up, or the click that opened it would wait for a user.
    // Calling itself again readies it for the next one; the number of titles is then the number of
    // previews shown.
    framework::testing::whenShown<report::PreviewDialog>([&titles](report::PreviewDialog& d) {
        titles.push_back(d.windowTitle().toStdString());
        d.reject();
        closePreviews(titles);
    });
}

class LabelScreensTest : public ::testing::Test {
  protected:
    LabelScreensTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcid = "ANNE";
        app.appGlobals.gccompaccessoptions = QString(60, '0');
        registerJournalForms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        report::setPrinterCheck([] { return true; });
        report::setOutputPrompts(prompts);
        // Three customers, one of them the system account "[C.I.A.]". Some of the runs below leave
        // that account out and the campaign run does not, which is where their counts of two and
        // three come from.
        company.customer("V-1", "V1", {{"cu102", text("Ann")}, {"cu104", text("Zed")}});
        company.customer("S-2", "V2", {{"cu102", text("Bo")}, {"cu104", text("Yu")}});
        company.customer("[C.I.A.]", "V3", {{"cu104", text("Cash")}});
        // Five labels: Anne has one each of 2A, 2C and 1, Bob one each of 2C and 3. Each type Anne
        // erases can so be set against a row that must stay.
        for (auto [type, vin, user] :
             {std::tuple{"2A", "V1", "ANNE"}, {"2C", "V1", "ANNE"}, {"2C", "V2", "BOB"},
              {"1 ", "V2", "ANNE"}, {"3 ", "V1", "BOB"}})
            shell::appendLabelRow(company.session(), {kCompany, type, vin, user, "", ""});
    }
    ~LabelScreensTest() override {
        // The hooks belong to the report code, not to this object, so they are reset here and the
        // next test starts without them.
        report::setPrinterCheck(nullptr);
        report::setOutputPrompts(nullptr);
        // Covers the form opened last. A test that opens several has to release the earlier ones
        // itself.
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class Form>
    Form* open(const char* name, QVariant argument = {}) {
        auto* f = dynamic_cast<Form*>(
            forms.create(name, context, argument.isValid() ? &argument : nullptr));
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        form = f;
        EXPECT_TRUE(f->start());
        f->show();
        QCoreApplication::processEvents();
        // The layout is checked against a small and a large screen, as a form may fit one and fail
        // on the other.
        for (QRect screen : {QRect(0, 0, 1024, 768), QRect(0, 0, 1920, 1080)})
            EXPECT_EQ("", framework::testing::layoutFaults(f, f, screen).join("\n").toStdString())
                << name;
        return f;
    }
    // Counts the rows that meet the condition through a cursor of its own, closed again at once,
    // so that the next count opens the table afresh and the screens' cursors are not moved.
    long long count(const char* table, const std::function<bool(const db::Cursor&)>& when) {
        db::Cursor& c = company.session().use(table, "probe_count");
        const long long n = c.count(db::Condition(when));
        company.session().close("probe_count");
        return n;
    }
    // Counts one user's labels of one type. The type is trimmed because the field is read without
    // its trailing blanks: "3 " has to be compared as "3".
    long long labels(const char* type, const char* user) {
        return count("la001", [&](const db::Cursor& c) {
            return c.text("la101") == utf8::trimmed(type) && c.text("la103") == user;
        });
    }

    FollowUpCompany company;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    QPointer<cbaseform> form;
    std::shared_ptr<framework::testing::ScriptedOutputPrompts> prompts =
        std::make_shared<framework::testing::ScriptedOutputPrompts>();
};

TEST_F(LabelScreensTest, ServiceLabelsPreviewEachTickedKindThenEraseOnYes) {
    auto* f = open<frmLa_setup>("misc/la_setup");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle().toStdString());
    ASSERT_EQ(8u, f->kinds.size());
    for (QCheckBox* b : f->kinds) EXPECT_TRUE(b->isChecked());
    EXPECT_EQ("01", f->cmbStart->currentText().toStdString());
    EXPECT_EQ(30, f->cmbStart->count());
    EXPECT_FALSE(f->chkManufacturer->isChecked());
    EXPECT_EQ("A", f->cmbType->currentData().toString().toStdString());
    // Clearing the first kind keeps enrolment out of both the previews and the erase, so Anne's 2A
    // label must survive the Yes below.
    f->kinds[0]->setChecked(false);  // enrolment labels stay
    std::vector<std::string> titles;
    closePreviews(titles);
    messages.expect("DO YOU WISH TO UPDATE THE LABELS?", mb::kAnswerYes);
    f->cmdOK->click();
    // Seven kinds are still ticked, but a kind without rows opens no preview, which leaves the one
    // for Anne's 2C.
    EXPECT_EQ(1u, titles.size());  // the user's reminder labels alone had rows
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(0, labels("2C", "ANNE"));
    EXPECT_EQ(1, labels("2A", "ANNE"));
    // Same type as the erased label, another user: the erase goes by user as well as by kind.
    EXPECT_EQ(1, labels("2C", "BOB"));
}

TEST_F(LabelScreensTest, NoKeepsEveryLabelAndCancelChangesNothing) {
    auto* f = open<frmLa_setup>("misc/la_setup");
    ASSERT_NE(nullptr, f);
    std::vector<std::string> titles;
    closePreviews(titles);
    messages.expect("DO YOU WISH TO UPDATE THE LABELS?", mb::kAnswerNo);
    f->cmdOK->click();
    // With all kinds ticked, Anne's 2A and 2C give a preview each. They are shown before the
    // question, so No saves the rows but does not undo the printing.
    EXPECT_EQ(2u, titles.size());
    EXPECT_EQ(5, count("la001", [](const db::Cursor&) { return true; }));
    auto* g = open<frmLa_setup>("misc/la_setup");
    // Cancel closes the screen with no preview and no question; no message is queued for it.
    g->cmdCancel->click();
    EXPECT_TRUE(g->isReleased());
    EXPECT_EQ(5, count("la001", [](const db::Cursor&) { return true; }));
}

// With nothing queued for the ticked kinds the status bar says so (the
// update question still comes); after an erase it says how many went, and
// both stay there once the screen has closed.
TEST_F(LabelScreensTest, TheServiceLabelsSayOnTheStatusBarWhatWasPrintedAndErased) {
    // The host is local to this test and dies before the fixture, so the screens that write to it
    // must be deleted by the test, and the context's pointer cleared.
    framework::testing::StatusBarHost host;
    context.host = &host;
    QList<QPointer<cbaseform>> screens;
    // Run with both answers, because the text must be the same: after Yes there is nothing to
    // erase, and the note about nothing printed must not give way to a count.
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "Yes" : "No");
        auto* f = open<frmLa_setup>("misc/la_setup");
        ASSERT_NE(nullptr, f);
        screens << f;
        // All boxes are cleared first, since the screen opens with them ticked; then the one kind
        // without labels is ticked alone.
        for (QCheckBox* b : f->kinds) b->setChecked(false);
        f->kinds[6]->setChecked(true);  // birthday labels: none queued
        std::vector<std::string> titles;
        closePreviews(titles);
        messages.expect("DO YOU WISH TO UPDATE THE LABELS?", answer ? mb::kAnswerYes : mb::kAnswerNo);
        f->cmdOK->click();
        EXPECT_TRUE(titles.empty());
        EXPECT_TRUE(f->isReleased());
        EXPECT_EQ(QStringLiteral("No labels are queued for the ticked kinds: nothing to print."),
                  host.status);
    }
    auto* f = open<frmLa_setup>("misc/la_setup");
    ASSERT_NE(nullptr, f);
    screens << f;
    std::vector<std::string> titles;
    closePreviews(titles);
    messages.expect("DO YOU WISH TO UPDATE THE LABELS?", mb::kAnswerYes);
    f->cmdOK->click();
    EXPECT_EQ(2u, titles.size());
    // Anne's 2A and 2C labels make the two. The rounds above erased nothing, so both were still
    // there.
    EXPECT_EQ(QStringLiteral("Labels erased: 2."), host.status);
    EXPECT_TRUE(messages.allAnswered());
    // The closed screens go while the status bar they write to is still here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Screens already destroyed by the deferred deletion are null here, and deleting null does
    // nothing.
    for (QPointer<cbaseform>& shown : screens) delete shown.data();
    context.host = nullptr;
}

TEST_F(LabelScreensTest, SalesLabelsPrintThenTheErasePanelErasesOnYes) {
    auto* f = open<frmLa2setup>("misc/la2setup", QString("SALES"));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", f->cmbQuery->currentText().toStdString());  // nothing chosen
    std::vector<std::string> titles;
    closePreviews(titles);
    // The erase panel opens during the click on Preview, so its handler is armed before it. The
    // panel starts with Yes clear, and the handler has to tick it for the rows to go.
    framework::testing::whenShown<frmClr_la1>([](frmClr_la1& erase) {
        EXPECT_FALSE(erase.Check1->isChecked());
        erase.Check1->setChecked(true);
        erase.Command1->click();
    });
    f->cmdPreview->click();
    EXPECT_EQ(1u, titles.size());
    EXPECT_TRUE(f->isReleased());
    // Anne's sales label is gone while Bob's advertising label stays.
    EXPECT_EQ(0, labels("1 ", "ANNE"));
    EXPECT_EQ(1, labels("3 ", "BOB"));
}

TEST_F(LabelScreensTest, NoTypeTickedDoesNothing) {
    auto* f = open<frmLa2setup>("misc/la2setup", QString("MARKETING"));
    ASSERT_NE(nullptr, f);
    for (QCheckBox* b : {f->chkProspect, f->chkSales, f->chkService, f->chkParts})
        b->setChecked(false);
    // All three buttons are pressed with no customer type ticked. No message is expected, no
    // preview closer is armed, and the screen stays open with its five labels untouched.
    for (QPushButton* b : {f->cmdPreview, f->cmdPrint, f->cmdList}) b->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ(5, count("la001", [](const db::Cursor&) { return true; }));
}

TEST_F(LabelScreensTest, AdvertisingLabelsRecordShowAndEraseTheUsersLabels) {
    auto* f = open<frmLa2setup>("misc/la2setup", QString("MARKETING"));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Advertising Labels",
              f->findChild<QLabel*>("lblTitle")->text().toStdString());
    std::vector<std::string> titles;
    closePreviews(titles);
    // The question is about the customer records, not about the labels: after No the labels are
    // still shown and erased, and jr001 stays empty.
    messages.expect("DO YOU WISH TO UPDATE CUSTOMER MASTER RECORDS", mb::kAnswerNo);
    f->cmdPreview->click();
    EXPECT_EQ(1u, titles.size());
    EXPECT_TRUE(f->isReleased());
    // Anne had no type 3 label to begin with, so the ones shown were made by this press and taken
    // away by it. Bob's, there from the start, stays.
    EXPECT_EQ(0, labels("3 ", "ANNE"));  // shown, then erased
    EXPECT_EQ(1, labels("3 ", "BOB"));
    EXPECT_EQ(0, count("jr001", [](const db::Cursor&) { return true; }));
    // Ann and Bo, not the system account.
    EXPECT_EQ(2, count("hi001", [](const db::Cursor& c) {
                  return c.text("hi106") == "LAB" && c.text("hi118") == "ANNE";
              }));
}

TEST_F(LabelScreensTest, TheListSaysHowManyMatchOrThatNoneDo) {
    auto* f = open<frmLa2setup>("misc/la2setup", QString("MARKETING"));
    ASSERT_NE(nullptr, f);
    std::vector<std::string> titles;
    closePreviews(titles);
    messages.expect("2 record(s) match the specified conditions!", mb::kAnswerOk);
    // The list opens one preview and leaves the screen open, unlike Preview and Print, which close
    // it, so the boxes can be changed for a second try.
    f->cmdList->click();
    EXPECT_EQ(1u, titles.size());
    EXPECT_FALSE(f->isReleased());
    // With sales and service cleared, none of the customers match. The count of previews stays at
    // 1, so the second press gave a message and no list.
    f->chkSales->setChecked(false);
    f->chkService->setChecked(false);
    messages.expect("No records match the specified conditions! Filter not set.", mb::kAnswerOk);
    f->cmdList->click();
    EXPECT_EQ(1u, titles.size());
}

TEST_F(LabelScreensTest, TheCampaignRunRecordsTheCustomersAndSaysHowMany) {
    // One letter for the company, so the combo has a real entry at index 0 and an empty one after
    // it.
    company.add("le002", {{"le200", text(kCompany)},
                          {"le201", text("SPR")},
                          {"le202", text("Spring letter")},
                          {"le203", text("EN")}});
    auto* f = open<frmMk_run>("misc/mk_run");
    ASSERT_NE(nullptr, f);
    f->cmbLetterCode->setCurrentIndex(f->cmbLetterCode->count() - 1);
    messages.expect("CHOOSE THE LETTER OF THE CAMPAIGN.", mb::kAnswerOk);
    // With the empty entry chosen, Run stops at the message and the screen stays open for another
    // choice.
    f->cmdRun->click();
    EXPECT_FALSE(f->isReleased());
    f->cmbLetterCode->setCurrentIndex(0);
    f->chkLabels->setChecked(true);
    f->cmdRun->click();
    EXPECT_TRUE(f->isReleased());
    // One campaign row for each of the three customers, the system account included, and as many
    // labels because that box was ticked.
    EXPECT_EQ(3, count("mk001", [](const db::Cursor&) { return true; }));
    EXPECT_EQ(3, labels("3 ", "ANNE"));
}

// Without a printer, Print on the advertising labels and the campaign
// analysis is greyed with its reason and a note says it, as on the other
// report screens; Preview stays. With one, Print is offered.
TEST_F(LabelScreensTest, WithoutAPrinterTheAdvertisingScreensGreyPrintAndSayWhy) {
    for (bool printer : {false, true}) {
        SCOPED_TRACE(printer);
        // Set before the screens are opened, so they meet this answer from the start. Both answers
        // are tried, and the checks below compare against the flag itself.
        report::setPrinterCheck([printer] { return printer; });
        QList<std::pair<QPushButton*, QPushButton*>> screens;
        // This local hides the fixture's labels() for the rest of the block.
        auto* labels = open<frmLa2setup>("misc/la2setup", QString("MARKETING"));
        ASSERT_NE(nullptr, labels);
        screens << std::pair{labels->cmdPrint, labels->cmdPreview};
        auto* analysis = open<frmMksetup>("misc/mksetup");
        ASSERT_NE(nullptr, analysis);
        screens << std::pair{analysis->cmdPrint, analysis->cmdPreview};
        for (auto [print, preview] : screens) {
            EXPECT_EQ(printer, print->isEnabled());
            // The tooltip carries the reason, so it is empty exactly when Print can be used.
            EXPECT_EQ(printer, print->toolTip().isEmpty());
            EXPECT_TRUE(preview->isEnabled());
            auto* note = print->window()->findChild<QLabel*>("lblNoPrinter");
            ASSERT_NE(nullptr, note);
            EXPECT_EQ(!printer, note->isVisible());
        }
        // Both screens are released here because the fixture remembers just the one opened last,
        // and the second round opens new ones.
        labels->release();
        analysis->release();
    }
}

TEST_F(LabelScreensTest, TheAnalysisTakesTheNewestCampaignAndItsWindow) {
    // Two campaigns of two vehicles each, SPRING on 1 March and WINTER on 10 January. The newer
    // one must come first in the list.
    for (auto [description, run] : {std::pair{"SPRING", ymd(2025, 3, 1)}, {"WINTER", ymd(2025, 1, 10)}})
        for (const char* vin : {"V1", "V2"})
            company.add("mk001", {{"mk100", text(kCompany)}, {"mk101", text(description)},
                                  {"mk102", Value::date(run)}, {"mk103", text(vin)}});
    // A service entry for V1 on 9 March, which lies inside the SPRING window of 1 to 31 March.
    shell::appendHistoryRow(company.session(), {kCompany, "V1", "V-1", "SRV", ymd(2025, 3, 9),
                                                ymd(2025, 3, 9), "TEST", {}});
    auto* f = open<frmMksetup>("misc/mksetup");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(ymd(2025, 3, 1), f->txtRunDate->value()->asDate());
    EXPECT_EQ(ymd(2025, 3, 1), f->txtDate1->value()->asDate());
    EXPECT_EQ(ymd(2025, 3, 31), f->txtDate2->value()->asDate());
    EXPECT_EQ("BY CITY, PROVINCE", f->cmbReportType->currentText().toStdString());
    // Entry 1 is the older campaign; choosing it moves the run date to 10 January, and going back
    // to entry 0 restores SPRING for the rest of the test.
    f->choose(1);
    EXPECT_EQ(ymd(2025, 1, 10), f->txtRunDate->value()->asDate());
    f->choose(0);
    f->txtDate1->setValue(Value::date(ymd(2025, 4, 1)));
    // 1 April lies after the To date of 31 March, so the press is refused without a message and
    // the screen stays open.
    f->cmdPreview->click();  // From after To: nothing
    EXPECT_FALSE(f->isReleased());
    f->txtDate1->setValue(Value::date(ymd(2025, 3, 1)));
    // Set as typed text, so the report type has to be taken from what the box says and not just
    // from a picked entry.
    f->cmbReportType->setEditText("BY POSTAL CODE");
    std::vector<std::string> titles;
    closePreviews(titles);
    f->cmdPreview->click();
    EXPECT_EQ(1u, titles.size());
    EXPECT_TRUE(f->isReleased());
}

TEST_F(LabelScreensTest, AdvertisingLettersPreviewTheCompanysListOnly) {
    company.add("le002", {{"le200", text(kCompany)}, {"le201", text("ADV")},
                          {"le202", text("Spring")}, {"le203", text("FR")},
                          {"le204", Value::memo("{Date} {Customer Name}")},
                          {"le205", text("Arial Narrow")}, {"le206", text("12")}});
    // Two people on the company's marketing list; the query's row count below is expected to
    // match.
    for (const char* first : {"Ann", "Bob"})
        company.add("mk003", {{"mk300", text(kCompany)}, {"mk302", text(first)},
                              {"mk304", text("Lee")}});
    auto* f = open<frmLetter4>("misc/le4setup");
    ASSERT_NE(nullptr, f);
    EXPECT_FALSE(f->cmdExport->isEnabled());
    EXPECT_FALSE(f->cmdList->isEnabled());
    EXPECT_EQ("Postal Code", f->cmbSort->currentText().toStdString());
    // The count may be absent; value_or(0) turns that into a failed comparison with 2 instead of
    // an exception.
    EXPECT_EQ(2, f->cmbQuery->rowSource()->count().value_or(0));
    f->cmbLetterCode->setCurrentIndex(f->cmbLetterCode->count() - 1);  // the blank entry
    // Without a letter Print does nothing and says nothing: no message is queued, and the screen
    // is still open for the second try.
    f->cmdPrint->click();
    EXPECT_FALSE(f->isReleased());
    f->cmbLetterCode->setCurrentIndex(0);
    std::vector<std::string> titles;
    closePreviews(titles);
    f->cmdPrint->click();
    // One preview holds the letters for both people. Its title says Arial although the letter
    // names Arial Narrow.
    EXPECT_EQ(std::vector<std::string>{"Letters (Arial)"}, titles);
    EXPECT_TRUE(f->isReleased());
}

// An empty marketing list prints nothing and the status bar says why; a
// list of two says two letters were made.
TEST_F(LabelScreensTest, AdvertisingLettersSayOnTheStatusBarWhatTheyMade) {
    // As with the service labels, the status bar lives in this test, so the screens it serves have
    // to be gone before the test ends.
    framework::testing::StatusBarHost host;
    context.host = &host;
    QList<QPointer<cbaseform>> screens;
    company.add("le002", {{"le200", text(kCompany)}, {"le201", text("SPR")},
                          {"le202", text("Spring")}, {"le203", text("EN")},
                          {"le204", Value::memo("Dear {Customer Name}")},
                          {"le205", text("ARIAL")}, {"le206", text("12")}});
    // The empty list comes first and the two people are added in the second round, so one letter
    // template serves both cases.
    for (int people : {0, 2}) {
        SCOPED_TRACE(people);
        if (people)
            for (const char* first : {"Ann", "Bob"})
                company.add("mk003", {{"mk300", text(kCompany)}, {"mk302", text(first)},
                                      {"mk304", text("Lee")}});
        auto* f = open<frmLetter4>("misc/le4setup");
        ASSERT_NE(nullptr, f);
        screens << f;
        f->cmbLetterCode->setCurrentIndex(0);
        std::vector<std::string> titles;
        closePreviews(titles);
        f->cmdPrint->click();
        EXPECT_TRUE(f->isReleased());
        // Two people still give one preview, since the letters come as one document; an empty list
        // gives none, but the screen closes all the same.
        EXPECT_EQ(people ? 1u : 0u, titles.size());
        EXPECT_EQ(people ? QStringLiteral("Advertising letters made: 2.")
                         : QStringLiteral("No advertising letter to print: the marketing list is empty."),
                  host.status);
    }
    // The closed screens go while the status bar they write to is still here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPointer<cbaseform>& shown : screens) delete shown.data();
    // The context outlives the local host, so it must not keep its address.
    context.host = nullptr;
}

}  // namespace
}  // namespace torq::marketing::ui
