// The invoice register panel offscreen over the worked example: its boxes
// and their freezing, the register and the posting of the two steps, the
// calendar-year and closed-period messages, the listings that close the
// panel, the summary sheet after the register, and the operation codes
// screen.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/mdx_controls.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/gl_update_panel.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/program_files.h"
#include "service/tests/support/journal_company.h"
#include "service/ui/oe100frm.h"
#include "service/ui/op_frm.h"
#include "shell/ui/shared_forms.h"

namespace torq::service::ui {
namespace {

namespace fs = std::filesystem;
using namespace journal_testing;
using framework::testing::whenShown;
using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::ctextbox;
namespace mb = framework::mb;

class Oe100FrmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        co.tuneCode();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "SUNRISE MOTORS";
        app.appGlobals.gcaddress = "1 MAIN STREET";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        shell::ui::registerSharedForms(registry);
        registerRoJournalForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &co.location();
        context.forms = &registry;
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        fs::create_directories(co.root() / "output");
        const fs::path programFiles = torq::testing::programFiles();
        for (const char* name : {"gl900.lay", "gl901.lay", "OE300.lay", "OE300a.lay"})
            fs::copy_file(programFiles / "output" / name, co.root() / "output" / name,
                          fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
        report::setMessageHook(nullptr);
    }

    frm_oe100* open() {
        form_ = std::make_unique<frm_oe100>(context);
        if (!form_->start()) form_.reset();
        return form_.get();
    }
    template <class W>
    W* child(const char* name) const {
        W* w = form_->findChild<W*>(name);
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
    ccheckbox* box(const char* name) const { return child<ccheckbox>(name); }
    void dates(const char* from, const char* to) {
        child<ctextbox>("txtStart")->setText(from);
        form_->leaveStart();
        child<ctextbox>("txtEnd")->setText(to);
        form_->leaveEnd();
    }
    // Presses a button; each preview it shows is recorded and closed.
    void press(const char* button, int previews = 0) {
        for (int i = 0; i < previews; ++i)
            whenShown<report::PreviewDialog>([this](report::PreviewDialog& p) {
                shown.push_back(p.pageCount());
                p.close();
            });
        child<ccommandbutton>(button)->click();
        for (int i = 0; i < 50 && static_cast<int>(shown.size()) < previews; ++i) QTest::qWait(20);
    }
    bool released() const { return form_->isReleased(); }
    // The register of May listed, with "Update Journal" ticked and the
    // status bar on `host`; false when the screen did not open.
    bool listMayToUpdate(framework::testing::StatusBarHost& host) {
        context.host = &host;
        if (!open()) return false;
        dates("05/01/2024", "05/31/2024");
        press("cmdPrint", 1);
        box("Check8")->setChecked(true);
        return true;
    }

    JournalCompany co;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<frm_oe100> form_;
    std::vector<int> shown;
};

TEST_F(Oe100FrmTest, TheRegisterFreezesTheSelectionAndOkPostsIt) {
    const long long recno = co.write({JournalCompany::example()}).front();
    ASSERT_NE(nullptr, open());
    EXPECT_EQ("SUNRISE MOTORS", form_->windowTitle());
    for (const char* name :
         {"Check2", "Check2x", "Check3", "Check4", "Check5", "Check6", "Check7", "Check1"})
        EXPECT_TRUE(box(name)->isChecked()) << name;
    EXPECT_FALSE(box("Check8")->isVisibleTo(form_.get()));
    EXPECT_EQ(QString("Summary"), child<ccommandbutton>("cmdPrint")->text());
    EXPECT_EQ(QString("Detail"), child<ccommandbutton>("cmdPrint2")->text());

    dates("05/01/2024", "05/31/2024");
    press("cmdPrint2", 1);  // the detail register
    ASSERT_EQ(1u, shown.size());
    EXPECT_FALSE(released());
    EXPECT_TRUE(box("Check2")->isHidden());
    EXPECT_TRUE(box("Check8")->isVisibleTo(form_.get()));
    EXPECT_TRUE(child<ccommandbutton>("cmdPrint")->isHidden());
    EXPECT_EQ(QString("OK"), child<ccommandbutton>("cmdPrint2")->text());
    EXPECT_TRUE(child<ctextbox>("txtStart")->isReadOnly());
    EXPECT_TRUE(box("chkSummary")->isEnabled());  // "[Summary]" is not frozen
    EXPECT_EQ(5, form_->panel().period());

    box("Check8")->setChecked(true);
    press("cmdPrint2", 1);  // the update sheet, then the posting
    EXPECT_EQ(2u, shown.size());
    EXPECT_TRUE(released());
    EXPECT_EQ(12u, co.journal().size());
    EXPECT_EQ("*", co.field("oe001h", recno, "oe185"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Oe100FrmTest, ARegisterWithNothingToListSaysSoAndGoesOnToItsUpdateStage) {
    co.write({JournalCompany::example()});
    framework::testing::StatusBarHost host;
    context.host = &host;
    ASSERT_NE(nullptr, open());
    dates("01/01/2023", "01/31/2023");
    press("cmdPrint");
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(released());
    EXPECT_TRUE(box("Check8")->isVisibleTo(form_.get()));
    EXPECT_EQ("Nothing to list", host.status.toStdString());
    form_->release();
    context.host = nullptr;
}

TEST_F(Oe100FrmTest, DatesOfTwoCalendarYearsAreRefusedUnlessNonUpdatedIsTicked) {
    co.write({JournalCompany::example()});
    ASSERT_NE(nullptr, open());
    dates("12/15/2024", "01/10/2025");
    messages.expect("HISTORY RECORDS ARE STORED BY CALENDAR YEAR", mb::kAnswerOk);
    press("cmdPrint");
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kOk + 64, messages.shown.back().type);
    EXPECT_EQ(0, messages.shown.back().text.indexOf(
                     "   :SYSTEM MESSAGE:\nHISTORY RECORDS ARE STORED BY CALENDAR YEAR"));
    EXPECT_FALSE(released());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ledger::GlUpdatePanel::Stage::Selection, form_->panel().stage());

    box("chkNonUpdated")->setChecked(true);
    press("cmdPrint");  // nothing unposted in the current tables: no preview
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_TRUE(released());  // a non-updated listing has no update step
}

TEST_F(Oe100FrmTest, AClosedPeriodStopsTheUpdateAndTheSummarySheetPostsNothing) {
    co.write({JournalCompany::example()});
    {
        db::Cursor& gl008 = co.session().use("gl008", "edit");
        gl008.goTop();
        gl008.replace("gl805", true);
        co.session().close("edit");
    }
    ASSERT_NE(nullptr, open());
    dates("05/01/2024", "05/31/2024");
    press("cmdPrint", 1);
    box("Check8")->setChecked(true);
    messages.expect("FISCAL PERIOD #5", mb::kAnswerOk);
    press("cmdPrint");
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
    EXPECT_EQ(QString("   :SYSTEM MESSAGE:\nFISCAL PERIOD #5 HAS BEEN PERMANENTLY CLOSED AND "
                      "CAN'T BE MODIFIED"),
              messages.shown.back().text);
    EXPECT_FALSE(released());
    box("Check8")->setChecked(false);
    press("cmdPrint");  // without the box a closed period does nothing
    EXPECT_FALSE(released());

    box("chkSummary")->setChecked(true);
    EXPECT_TRUE(box("chkUpdateSheet")->isChecked());
    press("cmdPrint", 1);
    EXPECT_EQ(2u, shown.size());
    EXPECT_TRUE(released());
    EXPECT_TRUE(co.journal().empty());
}

TEST_F(Oe100FrmTest, AMissingIntegrationAccountStopsTheUpdateBeforeTheSheetAndSaysWhereToNameIt) {
    const long long recno = co.write({JournalCompany::example()}).front();
    co.setDefault("gl528", "");
    framework::testing::StatusBarHost host;
    ASSERT_TRUE(listMayToUpdate(host));
    // The refusal offers the screen that names the account, opened on it.
    QStringList opened;
    registry.add("misc/gl_int", framework::testing::answering([&](QVariant* argument) {
                     opened << framework::testing::argumentText(argument);
                     return std::optional<QVariant>();
                 }));
    messages.expect("Receivable control: repair-order invoices, on the page Repair Orders",
                    mb::kAnswerYes);
    press("cmdPrint");
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    EXPECT_TRUE(messages.shown.back().text.contains("G/L Integration File"));
    EXPECT_EQ(QStringList{"gl528"}, opened);
    EXPECT_EQ(1u, shown.size());  // the register only: no sheet
    EXPECT_FALSE(released());
    EXPECT_EQ("", co.field("oe001h", recno, "oe185"));
    EXPECT_TRUE(co.journal().empty());

    co.setDefault("gl528", "1200");
    press("cmdPrint", 1);
    EXPECT_EQ(2u, shown.size());
    EXPECT_TRUE(released());
    EXPECT_EQ(12u, co.journal().size());
    EXPECT_EQ("*", co.field("oe001h", recno, "oe185"));
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_TRUE(host.status.startsWith("Batch ")) << host.status.toStdString();
    context.host = nullptr;
}

TEST_F(Oe100FrmTest, WithTheIntegrationSwitchOffTheStatusBarSaysNoLedgerLineWasWritten) {
    const long long recno = co.write({JournalCompany::example()}).front();
    co.setIntegration(false);
    framework::testing::StatusBarHost host;
    ASSERT_TRUE(listMayToUpdate(host));
    press("cmdPrint", 1);
    EXPECT_TRUE(released());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ("*", co.field("oe001h", recno, "oe185"));
    EXPECT_TRUE(co.journal().empty());
    EXPECT_EQ("1 document posted without ledger lines: general-ledger integration is off.",
              host.status.toStdString());
    context.host = nullptr;
}

TEST_F(Oe100FrmTest, WithoutATypeBoxOrWithTheHistoryBoxAndNoDatesThePressDoesNothing) {
    co.write({JournalCompany::example()});
    ASSERT_NE(nullptr, open());
    dates("05/01/2024", "05/31/2024");
    for (const char* name :
         {"Check2", "Check2x", "Check3", "Check4", "Check5", "Check6", "Check7", "Check1"})
        box(name)->setChecked(false);
    press("cmdPrint");
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(released());
    EXPECT_FALSE(box("Check2")->isHidden());

    box("Check2")->setChecked(true);
    box("chkHistory")->setChecked(true);
    box("chkUpdateSheet")->setChecked(true);
    press("cmdPrint");  // the sheet prints nothing with the history box
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(released());
    box("chkUpdateSheet")->setChecked(false);
    dates("", "");
    press("cmdPrint");
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(released());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Oe100FrmTest, TheOperationCodesScreenSavesEveryRoleSet) {
    op_frm form(context);
    ASSERT_TRUE(form.start());
    for (int set = 0; set < 4; ++set)
        for (const std::string& field : operationRoleFields(set))
            EXPECT_NE(nullptr, form.control(QString::fromStdString(field))) << field;
    auto* warranty = qobject_cast<ctextbox*>(form.control("op135"));
    ASSERT_NE(nullptr, warranty);
    warranty->setFocus();
    warranty->setText("4300");
    ASSERT_TRUE(warranty->writebuffer());
    ASSERT_EQ(framework::result::kDone, form.saveRecord());
    form.release();
    auto s = co.newSession();
    db::Cursor& op = s->use("op001");
    op.goTop();
    EXPECT_EQ("TUNE", op.text("op101"));
    EXPECT_EQ("4300", op.text("op135"));
}

}  // namespace
}  // namespace torq::service::ui
