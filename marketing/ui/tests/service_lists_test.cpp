// The service operation lists and the booklet customer pages from their
// menu entries: with nothing to list each says so on the status bar and
// previews nothing; with an operation on file the list is previewed.
#include "marketing/ui/service_lists.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "marketing/tests/support/followup_company.h"
#include "marketing/ui/tests/support/preview_watch.h"
#include "platform/report/report_output.h"

namespace torq::marketing::ui {
namespace {

using namespace marketing::testing;

// Runs the list programs by name through DoForm, as a menu entry would, against a company that
// starts with no service operations. What a program did is read from the host's status text and
// from the previews a PreviewWatch closes; tests that need rows add them first.
class ServiceListsTest : public ::testing::Test {
  protected:
    ServiceListsTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gccountry = "CAN";
        registerServiceListPrograms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        context.host = &host;
        report::setPrinterCheck([] { return true; });
    }
    ~ServiceListsTest() override { report::setPrinterCheck(nullptr); }

    // Clears the status first, so a text left by an earlier program cannot pass for this one's,
    // then handles pending events before the caller looks at the result.
    void run(const char* program) {
        host.status.clear();
        framework::ui::DoForm(context, program);
        QCoreApplication::processEvents();
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost host;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    FollowUpCompany company;
};

TEST_F(ServiceListsTest, EachListSaysWhenItHasNothingToPrint) {
    const struct {
        const char* program;
        const char* said;
    } cases[] = {
        {"progs/sr100", "No service operations to list: add them under Maintenance > Service Operations."},
        {"progs/sr200", "No service operations to list: add them under Maintenance > Service Operations."},
        {"progs/bkc100",
         "Booklet Customer Pages: no customer vehicle is due for a service booklet; nothing to "
         "print."},
    };
    // One watch spans all three programs, so the single check after the loop covers each of them.
    testing::PreviewWatch previews;
    for (const auto& c : cases) {
        run(c.program);
        EXPECT_EQ(QString(c.said), host.status) << c.program;
    }
    EXPECT_TRUE(previews.titles.empty());
}

TEST_F(ServiceListsTest, AnOperationOnFileIsPreviewed) {
    // A single operation is enough for a list, and it fits on one page.
    company.add("sr001", {{"sr100", text(kCompany)},
                          {"sr102", text("A1")},
                          {"sr103", Value::memo("Change oil")}});
    testing::PreviewWatch previews;
    run("progs/sr100");
    // Fatal, since pages.front() on an empty vector would be undefined.
    ASSERT_EQ(1u, previews.titles.size());
    EXPECT_EQ(1, previews.pages.front());
}

// A host whose active screen is a bare form, as the Marketing page is when
// its entry is pressed.
class ScreenHost : public framework::testing::StatusBarHost {
  public:
    // Not owned. While it is null the host reports no active form; the test sets it once its form
    // exists.
    framework::ui::cbaseform* screen = nullptr;
    framework::ui::cbaseform* activeForm() const override { return screen; }
};

// Unlike the tests above, the host has an active form here. Each list must then run with a
// progress dialog up, preview once and end with a count on the status bar.
TEST_F(ServiceListsTest, FromAScreenTheListRunsUnderTheRunProgressAndSaysWhatItShowed) {
    company.add("sr001", {{"sr100", text(kCompany)},
                          {"sr102", text("A1")},
                          {"sr103", Value::memo("Change oil")}});
    ScreenHost screenHost;
    // Set before the form is built from the context, so that the form and the programs started
    // later share this host. Being declared after the host, the form is also destroyed before it.
    context.host = &screenHost;
    framework::ui::cbaseform screen(context);
    screenHost.screen = &screen;
    const struct {
        const char* program;
        const char* said;
    } cases[] = {{"progs/sr100", "Service Operations: 1 operation shown."},
                 {"progs/sr200", "Service Operations by Type: 1 operation shown."}};
    for (const auto& c : cases) {
        bool underProgress = false;
        // A new watch each round starts with empty titles, so the count of 1 is this program's
        // own.
        testing::PreviewWatch previews;
        // The progress dialog has to be looked for while the preview is open; after DoForm
        // returns, the run is over and the question could no longer be answered.
        previews.onShown = [&] {
            underProgress = framework::ui::RunProgressDialog::current() != nullptr;
        };
        // run() is not used here because it clears the fixture's own host, while these texts
        // arrive at screenHost.
        screenHost.status.clear();
        framework::ui::DoForm(context, c.program);
        QCoreApplication::processEvents();
        ASSERT_EQ(1u, previews.titles.size()) << c.program;
        EXPECT_TRUE(underProgress) << c.program;
        EXPECT_EQ(QString(c.said), screenHost.status) << c.program;
    }
}

}  // namespace
}  // namespace torq::marketing::ui
