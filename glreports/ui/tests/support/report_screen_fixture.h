// Test support for the ledger report screens: the reports' test company
// (GlReportsTest) with a test application signed in as CLERK of "ABC",
// scripted message boxes and file dialogs (ScriptedOutputPrompts), the
// completion messages and status lines the runs give, and the reading of a
// preview's cursors while it is shown, or of each of several previews.
// Header only; later report screens' tests build on it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"

namespace torq::glreports::testing {

using ScriptedReportPrompts = framework::testing::ScriptedOutputPrompts;

// Runs `act`; each preview that opens meanwhile is read by `read` and
// closed. The previews' titles, in order.
inline std::vector<std::string> previews(const std::function<void()>& act,
                                         const std::function<void(const std::string&)>& read) {
    std::vector<std::string> titles;
    QPointer<QWidget> last;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
        if (!p || p == last) return;
        last = p;
        titles.push_back(p->windowTitle().toStdString());
        read(titles.back());
        p->close();
    });
    watch.start();
    act();
    QApplication::processEvents();
    return titles;
}

class ReportScreenTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        if (HasFatalFailure()) return;
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "LAKESIDE MOTORS";
        app.appGlobals.gcaddress = "1 LAKE ROAD, KINGSTON ON";
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcusertempfiles = QString::fromStdString((root_ / "tmp").string() + "/");
        std::filesystem::create_directories(root_ / "tmp");
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
        prompts = std::make_shared<ScriptedReportPrompts>();
        report::setOutputPrompts(prompts);
        report::setMessageHook(
            [this](report::MessageIcon, const std::string& title, const std::string& text) {
                announced.push_back(title + "|" + text);
            });
        report::setStatusHook([this](const std::string& text) { statuses.push_back(text); });
    }
    void TearDown() override {
        forms_.clear();
        report::setOutputPrompts(nullptr);
        report::setMessageHook(nullptr);
        report::setStatusHook(nullptr);
        GlReportsTest::TearDown();
    }

    // A registered screen, started and shown, kept until the test ends.
    template <class Form>
    Form& open(const char* name, QVariant* argument = nullptr) {
        auto* form = static_cast<Form*>(registry.create(name, context, argument));
        EXPECT_NE(nullptr, form) << name;
        forms_.emplace_back(form);
        EXPECT_TRUE(form->start()) << name;
        form->show();
        return *form;
    }

    // Runs `act`; when a preview opens meanwhile, `read` runs while it is
    // shown (the cursors are open then) and the preview is closed. False
    // when none opened.
    bool whilePreviewed(const std::function<void()>& act, const std::function<void()>& read) {
        const bool opened = framework::testing::whileShown<report::PreviewDialog>(
            act, [&](report::PreviewDialog& p) {
                read();
                p.close();
            });
        QApplication::processEvents();
        return opened;
    }

    std::string file(const std::string& name) const { return (root_ / name).string(); }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost host;  // what a run noted at its end
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::shared_ptr<ScriptedReportPrompts> prompts;
    std::vector<std::string> announced;  // "title|text" of each completion message
    std::vector<std::string> statuses;   // each status line

  private:
    std::vector<std::unique_ptr<framework::ui::cbaseform>> forms_;
};

}  // namespace torq::glreports::testing
