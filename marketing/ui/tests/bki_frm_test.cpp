// The booklet insert screen offscreen: its opening state, Preview for one
// customer recording at once, Preview for all asking misc/upd_frm first (and
// recording only on Yes), and a type without schedule stopping with its
// message, nothing previewed or recorded.
#include "marketing/ui/bki_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "marketing/tests/support/followup_company.h"
#include "marketing/ui/followup_forms.h"
#include "marketing/ui/tests/support/preview_watch.h"
#include "platform/db/cursor.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"

namespace torq::marketing::ui {
namespace {

using ui::testing::PreviewWatch;

using namespace marketing::testing;
namespace mb = framework::mb;

class BkiFrmTest : public ::testing::Test {
  protected:
    BkiFrmTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcid = "ANNE";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gccompaccessoptions = QString(60, '0');
        registerFollowUpForms(forms);
        // The lambda logs the argument it was opened with, or -1 for none, and reads answer when
        // it is called, so a test can switch between Yes and No from one preview to the next.
        forms.add("misc/upd_frm",
                  framework::testing::answering([this](QVariant* a) -> std::optional<QVariant> {
                      asked.push_back(a ? a->toInt() : -1);
                      return QVariant(answer);
                  }));
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        context.host = &statusBar;
        // This check is set through a free function and so outlives the fixture; the destructor
        // puts it back to null so that it does not carry over into other tests.
        report::setPrinterCheck([] { return true; });
        // Every schedule step gets operation A1 in in105, and the sr001 row added below defines A1
        // for this company, which gives the steps an operation to list on an insert page.
        db::Cursor& in = company.session().use("in001", "fixture_in");
        for (in.goTop(); !in.eof(); in.skip()) in.replace({{"in105", text("A1")}});
        company.session().close("fixture_in");
        company.add("sr001", {{"sr100", text(kCompany)},
                              {"sr102", text("A1")},
                              {"sr103", Value::memo("Change oil")}});
    }
    ~BkiFrmTest() override {
        report::setPrinterCheck(nullptr);
        if (form && !form->isReleased()) form->release();
        // Flushes the deletions that release may have posted, since no event loop runs between
        // tests to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The values in more go after the defaults, so a field given in both appears twice; the last
    // test counts on its cu135 of 0 taking effect over the 20 set here.
    void due(const std::string& customer, const std::string& vin, db::FieldValues more = {}) {
        // Delivered ten days ago: every step of the schedule is to come.
        db::FieldValues v = {{"cu134", Value::logical(true)},
                             {"cu135", number(20)},
                             {"cu160", Value::date(Date::today().addDays(-10))}};
        v.insert(v.end(), more.begin(), more.end());
        company.vehicle(customer, vin, v);
    }
    // Without an argument the form gets a null pointer and works on all customers; with one, such
    // as V-1, it works on that customer. The pointer refers to this call's own copy, so it is
    // valid only until open returns.
    bki_frm* open(QVariant argument = {}) {
        form = dynamic_cast<bki_frm*>(
            forms.create("misc/bki_frm", context, argument.isValid() ? &argument : nullptr));
        EXPECT_NE(nullptr, form.data());
        if (!form) return nullptr;
        EXPECT_TRUE(form->start());
        form->show();
        QCoreApplication::processEvents();
        return form;
    }

    FollowUpCompany company;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    framework::testing::StatusBarHost statusBar;
    // Becomes null by itself once Qt deletes the form, so the tests and the destructor can check
    // it after an exit.
    QPointer<bki_frm> form;
    std::vector<int> asked;
    bool answer = true;
};

TEST_F(BkiFrmTest, TheScreenOpensOnSingleSidedPagesWithNothingTicked) {
    bki_frm* f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle());
    EXPECT_EQ(1, f->OptPrint->value());
    EXPECT_EQ("Single Sided Insert Pages", f->OptPrint->button(1)->text());
    EXPECT_EQ("Double Sided Insert Pages", f->OptPrint->button(2)->text());
    EXPECT_FALSE(f->chkOption1->isChecked());
    EXPECT_FALSE(f->chkOption2->isChecked());
    f->cmdExit->click();
    // Exit may have deleted the form already or only released it for a later deletion; both count
    // as closed.
    EXPECT_TRUE(!form || form->isReleased());
}

TEST_F(BkiFrmTest, PreviewForOneCustomerRecordsAtOnce) {
    due("V-1", "VIN1");
    due("V-2", "VIN2");
    PreviewWatch watch;
    open(QVariant(QString("V-1")))->cmdPreview->click();
    EXPECT_EQ(1u, watch.titles.size());
    EXPECT_TRUE(asked.empty());
    // V-2 is due as well, so a count of 1 shows that only the customer passed to the form was
    // marked.
    EXPECT_EQ(1, company.count("cu001", "cu1b5", "*"));
    EXPECT_EQ(1, company.count("hi001", "hi106", "BOK"));
}

TEST_F(BkiFrmTest, PreviewForAllAsksBeforeRecording) {
    due("V-1", "VIN1");
    due("V-2", "VIN2");
    {
        // On No the page is still previewed but neither customer is marked. Both therefore remain
        // to be done, which is why the second pass, answered Yes, can reach a count of 2.
        answer = false;
        PreviewWatch watch;
        open()->cmdPreview->click();
        EXPECT_EQ(1u, watch.titles.size());
        EXPECT_EQ(std::vector<int>{2}, asked);
        EXPECT_EQ(0, company.count("cu001", "cu1b5", "*"));
    }
    answer = true;
    PreviewWatch watch;
    open()->cmdPreview->click();
    EXPECT_EQ(2, company.count("cu001", "cu1b5", "*"));
}

TEST_F(BkiFrmTest, ATypeWithoutScheduleStopsWithItsMessage) {
    // The name in the expected message comes from cu102 and cu104. V-2 keeps the default type, yet
    // it gets no page either: one customer without a schedule stops the whole run before the
    // question is asked.
    due("V-1", "VIN1", {{"cu150", text("BOAT")}, {"cu102", text("Ann")}, {"cu104", text("Lee")}});
    due("V-2", "VIN2");
    messages.expect("Unable to create booklet for Ann Lee", mb::kAnswerOk);
    PreviewWatch watch;
    open()->cmdPreview->click();
    EXPECT_TRUE(watch.titles.empty());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(0, company.count("cu001", "cu1b5", "*"));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
}

// Waiting customers whose steps list no operation (a limit of 0) give no
// page: the reason is shown whole in a box, and the status bar keeps a short
// line that a 1024-wide screen shows whole; nothing is previewed or recorded.
TEST_F(BkiFrmTest, NoPageToPrintSaysWhyInABoxAndBrieflyOnTheStatusBar) {
    due("V-1", "VIN1", {{"cu135", number(0)}});
    messages.expect(
        "No insert page to print: no service step of the 1 waiting customers lists "
        "an operation",
        mb::kAnswerOk);
    PreviewWatch watch;
    open()->cmdPreview->click();
    // Scripting an answer does not prove that the box came up; this check does.
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(watch.titles.empty());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(0, company.count("cu001", "cu1b5", "*"));
    EXPECT_EQ("Booklet Insert Pages: no insert page to print; nothing was recorded.",
              statusBar.status.toStdString());
}

}  // namespace
}  // namespace torq::marketing::ui
