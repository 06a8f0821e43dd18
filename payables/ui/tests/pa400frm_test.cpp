// The payments-by-date screen offscreen: Preview prints the range, OK with
// "Delete Journal from System" and "Update Journal" removes what was
// printed, and the status bar says how many applications went.
#include "payables/ui/pa400frm.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/program_files.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables::ui {
namespace {

namespace fs = std::filesystem;
using namespace payables::testing;
using framework::testing::whenShown;
using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::ctextbox;

// Runs the payments screen over journal rows made by application(), with a status bar the test can
// read in place of the program's own.
class Pa400Screen : public PaJournalTest {
  protected:
    void SetUp() override {
        PaJournalTest::SetUp();
        // The preview needs its layout file, so it is copied into the test's own output folder
        // under root_, where the folder may not exist yet.
        fs::create_directories(root_ / "output");
        fs::copy_file(torq::testing::programFiles() / "output" / "PA400.lay",
                      root_ / "output" / "PA400.lay", fs::copy_options::overwrite_existing);
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "CLERK";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.host = &bar;
    }
    // Appends one payment application of 10.00 to the journal. The document number and the date
    // are what the tests vary.
    void application(const char* document, Date date) {
        db::Cursor& a = session_->use("pa005", "setup");
        a.append({{"pa500", Value::character(kCompany)},
                  {"pa501", Value::character(kVendor)},
                  {"pa502", Value::character(document)},
                  {"pa503", Value::date(date)},
                  {"pa504", Value::numeric(money("10.00"))},
                  {"pa505", Value::character("CAN")},
                  {"pa509", Value::character("1010")}});
        session_->close("setup");
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost bar;
    framework::ui::FormContext context;
};

TEST_F(Pa400Screen, TheRemovalSaysInTheStatusBarHowManyApplicationsWent) {
    const struct {
        bool update;
        const char* said;
        size_t left;
    } cases[] = {{true, "2 payment applications removed from the journal.", 0},
                 {false, "", 2}};
    // Both cases share the tables and the status bar, so each starts by clearing the text and ends
    // by deleting its rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.update);
        application("1000001", day(2024, 6, 4));
        application("1000002", day(2024, 6, 5));
        bar.status.clear();
        pa400frm form(context);
        ASSERT_TRUE(form.start());
        form.findChild<ctextbox*>("txtStart")->setText("06/01/2024");
        // Setting the text from code does not leave the box, so the leaving step is called by
        // hand. Both rows, of June 4 and 5, fall within June 1 to 30.
        form.leaveStart();
        form.findChild<ctextbox*>("txtEnd")->setText("06/30/2024");
        form.leaveEnd();
        form.findChild<ccheckbox*>("chkDeleteJournal")->setChecked(true);
        // Registered before the print, which does not return until the preview has been closed.
        whenShown<report::PreviewDialog>([](report::PreviewDialog& p) { p.close(); });
        // The first click prints the preview and turns the button into OK; the second one, further
        // down, carries out the removal.
        form.clickPrint();
        ASSERT_EQ(QString("OK"), form.findChild<ccommandbutton*>("cmdPrint")->text());
        // Removal needs this box as well as the delete box. Without it the second click closes the
        // screen, says nothing and leaves both rows.
        form.findChild<ccheckbox*>("Check1")->setChecked(c.update);
        form.clickPrint();
        EXPECT_TRUE(form.isReleased());
        EXPECT_EQ(QString(c.said), bar.status);
        size_t live = 0;
        for (const auto& r : rows("pa005"))
            if (textOf(r.at("pa500")) == kCompany) ++live;
        EXPECT_EQ(c.left, live);
        // Deletes what is left, so that the next case again counts just its own two rows.
        db::Cursor& a = session_->use("pa005", "wipe");
        for (a.goTop(); !a.eof(); a.skip()) a.markDeleted();
        session_->close("wipe");
    }
}

}  // namespace
}  // namespace torq::payables::ui
