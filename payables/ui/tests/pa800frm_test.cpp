// The payment journal screen offscreen, opened by name as the Accounting
// menu opens it: Preview shows the edit list, OK with "Update Journal"
// shows the update sheet and posts; and the edit list and the update sheet
// written to PDF through their layout files and read back.
#include "payables/ui/pa800frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <regex>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/glupdate_journal.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "shell/screen_registry.h"
#include "shell/ui/shared_forms.h"
#include "support/payment_journal_fixture.h"

namespace torq::payables::ui {
namespace {

namespace fs = std::filesystem;
using namespace payables::testing;
using framework::testing::whenShown;
using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::ctextbox;

std::string pdfText(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.readAllStandardOutput().toStdString();
}

class Pa800Screen : public PaymentJournalTest {
  protected:
    void SetUp() override {
        PaymentJournalTest::SetUp();
        fs::create_directories(root_ / "output");
        for (const char* name : {"gl900.lay", "PA800.lay"})
            fs::copy_file(torq::testing::programFiles() / "output" / name, root_ / "output" / name,
                          fs::copy_options::overwrite_existing);
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        registerPaymentJournal(registry);
        shell::ui::registerSharedForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        report::setMessageHook(nullptr);
        PaymentJournalTest::TearDown();
    }
    std::string print(const char* layout, const char* alias) {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / (std::string(layout) + ".pdf")).string();
        session_->select(alias);
        {
            report::SessionData rows(*session_, alias);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layout), rows, request));
        }
        return pdfText(request.fileName);
    }
    static void expectPhrases(const std::string& text, std::initializer_list<const char*> phrases) {
        for (const char* phrase : phrases)
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
};

TEST_F(Pa800Screen, TheMenuOpensTheJournalWhichPreviewsThenPostsThroughItsModalLoop) {
    shell::ScreenRegistry screens;
    addPaymentJournalScreen(screens);
    bool onMenu = false;
    for (const auto& entry : screens.entries(shell::MenuFamily::Main, "Accounting"))
        onMenu = onMenu || (entry.formClass == "misc/pa800" && entry.caption == "Payment Journal");
    EXPECT_TRUE(onMenu);

    payment(kVendor, day(2024, 3, 12), "1130.00", "1001", 1);
    bankItem(1, "1001", "1130.00");
    std::vector<std::string> previews;
    bool openAtOk = false;
    QString caption;
    const auto closePreview = [&previews] {
        whenShown<report::PreviewDialog>([&previews](report::PreviewDialog& p) {
            previews.push_back(p.windowTitle().toStdString());
            p.close();
        });
    };
    whenShown<ledger::ui::gl_update_panel>([&](ledger::ui::gl_update_panel& f) {
        QPointer<ledger::ui::gl_update_panel> form = &f;
        EXPECT_EQ("MAPLE MOTORS", f.windowTitle().toStdString());
        EXPECT_NE(nullptr, f.findChild<ccheckbox*>("chkUpdateSheet"));
        EXPECT_NE(nullptr, f.findChild<ccheckbox*>("chkFutureYear"));
        EXPECT_EQ(nullptr, f.findChild<ccheckbox*>("chkEditList"));
        f.findChild<ctextbox*>("txtStart")->setText("03/01/2024");
        f.leaveStart();
        f.findChild<ctextbox*>("txtEnd")->setText("03/31/2024");
        f.leaveEnd();
        closePreview();
        f.findChild<ccommandbutton*>("cmdPrint")->click();
        QTimer::singleShot(0, [&, form] {
            openAtOk = form && QApplication::activeModalWidget() == form.data();
            if (!form) return;
            auto* ok = form->findChild<ccommandbutton*>("cmdPrint");
            caption = ok->text();
            form->findChild<ccheckbox*>("Check1")->setChecked(true);
            closePreview();
            ok->click();
        });
    });
    framework::ui::DoForm(context, "misc/pa800");
    QCoreApplication::processEvents();
    EXPECT_TRUE(openAtOk);
    EXPECT_EQ("OK", caption.toStdString());
    EXPECT_EQ(2u, previews.size());
    EXPECT_EQ(0u, waiting());
    EXPECT_EQ("1000=-1130.00;2000=1130.00", linesOf());
}

TEST_F(Pa800Screen, TheEditListAndTheUpdateSheetPrintTheirTitlesAndRows) {
    payment(kVendor, day(2024, 3, 12), "1130.00", "1001", 1);
    payment("ZED", day(2024, 3, 14), "-25.50", "", 0);
    // The edit list, as the program hands it to the preview.
    std::string list;
    Pa800Request request;
    request.company = kCompany;
    request.name = "MAPLE MOTORS";
    request.address = "12 KING STREET";
    request.start = day(2024, 3, 1);
    request.end = day(2024, 3, 31);
    ASSERT_EQ(2, pa800(*session_, request,
                       [&](db::Session&, const std::string& layout, const std::string& alias) {
                           list = print(layout.c_str(), alias.c_str());
                       }));
    expectPhrases(list, {"PAYMENT JOURNAL", "MAPLE MOTORS", "Between 03/01/2024 AND 03/31/2024",
                         "ACME1", "ACME SUPPLY", "1001", "03/12/2024", "1,130.00", "ZED", "-25.50",
                         "Payments: 2", "1,104.50"});

    PaymentJournalHost host(company(), {});
    ledger::UpdateSheet sheet;
    sheet.title = "Payment Journal";
    sheet.companyName = "MAPLE MOTORS";
    sheet.period = 3;
    sheet.lines = host.sheetLines(*session_, {});
    ASSERT_EQ(4u, sheet.lines.size());
    ledger::buildUpdateSheet(*session_, sheet);
    const std::string text = print("gl900", "detail1");
    EXPECT_TRUE(std::regex_search(text, std::regex("Period: +3\n"))) << text;
    expectPhrases(text, {"Payment Journal", "MAPLE MOTORS", "1000", "2000",
                         "ACME SUPPLY - 1001", "1130.00", "{ZED", "-25.50"});
    ledger::closeUpdateSheet(*session_);
}

}  // namespace
}  // namespace torq::payables::ui
