// The payables invoice journal screen offscreen, opened by name as the
// Accounting menu opens it: Preview shows the journal, OK with "Update
// Journal" shows the update sheet and posts; and its layouts and the update
// sheet written to PDF through their layout files and read back.
#include "payables/ui/pa500frm.h"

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
#include "support/pa_journal_fixture.h"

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

class Pa500Screen : public PaJournalTest {
  protected:
    void SetUp() override {
        PaJournalTest::SetUp();
        fs::create_directories(root_ / "output");
        for (const char* name : {"gl900.lay", "pa500.lay", "pa510.lay", "pa511.lay"})
            fs::copy_file(torq::testing::programFiles() / "output" / name, root_ / "output" / name,
                          fs::copy_options::overwrite_existing);
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        registerPayableInvoiceJournal(registry);
        shell::ui::registerSharedForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        report::setMessageHook(nullptr);
        PaJournalTest::TearDown();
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
    // The sheet of the two invoices of 100.00 (GST 5.00, PST 7.00): one on
    // lines of 60.00 and 40.00, one on 64.20 and 42.80.
    void twoInvoiceSheet(int period) {
        RegisterRow a = plain();
        a.line(1) = {kExpense, money("60.00"), ""};
        a.line(2) = {kOtherExpense, money("40.00"), ""};
        RegisterRow b = plain("1000001");
        b.line(1) = {kExpense, money("64.20"), ""};
        b.line(2) = {kOtherExpense, money("42.80"), ""};
        const long long first = invoice(a), second = invoice(b, "INV-779");
        PaInvoiceJournalHost host(company(), {});
        ledger::UpdateSheet sheet;
        sheet.title = "Invoice Journal {Payables}";
        sheet.companyName = "MAPLE MOTORS";
        sheet.period = period;
        sheet.integrationReady = host.sheetIntegration(*session_).value();
        sheet.lines = paSheetLines(*session_, setup(), {first, second});
        ledger::buildUpdateSheet(*session_, sheet);
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
};

TEST_F(Pa500Screen, TheMenuOpensTheJournalWhichPreviewsThenPostsThroughItsModalLoop) {
    shell::ScreenRegistry screens;
    addPayableInvoiceJournalScreen(screens);
    bool onMenu = false;
    for (const auto& entry : screens.entries(shell::MenuFamily::Main, "Accounting"))
        onMenu = onMenu || entry.formClass == "misc/pa500";
    EXPECT_TRUE(onMenu);

    const long long recno = invoice(acme());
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
        EXPECT_NE(nullptr, f.findChild<ccheckbox*>("chkGLUpdateIntegrationList"));
        EXPECT_NE(nullptr, f.findChild<ccheckbox*>("chkFutureYear"));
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
    framework::ui::DoForm(context, "misc/pa500");
    QCoreApplication::processEvents();
    EXPECT_TRUE(openAtOk);
    EXPECT_EQ("OK", caption.toStdString());
    EXPECT_EQ(2u, previews.size());
    EXPECT_EQ("*", register_row_at(*session_, recno)->posted);
    EXPECT_EQ(3u, rows("gl003").size());
}

TEST_F(Pa500Screen, TheUpdateSheetPrintsTheSplitOfEachInvoice) {
    twoInvoiceSheet(5);
    const std::string text = print("gl900", "detail1");
    EXPECT_TRUE(std::regex_search(text, std::regex("Period: +5\n"))) << text;
    expectPhrases(text, {"Invoice Journal {Payables}", "60.00", "40.00", "112.00", "5.00", "7.00",
                         "64.20", "42.80", "ACME SUPPLY - INV-778"});
    EXPECT_EQ(std::string::npos, text.find("{INTEGRATION=OFF}"));
    // The PST row is the first invoice's only: 7.00 once.
    size_t sevens = 0;
    for (size_t at = text.find(" 7.00"); at != std::string::npos; at = text.find(" 7.00", at + 1))
        ++sevens;
    EXPECT_EQ(1u, sevens);
    ledger::closeUpdateSheet(*session_);
}

TEST_F(Pa500Screen, ACompanyInNeitherCountryHasItsSheetMarkedIntegrationOff) {
    country_ = "MEX";
    twoInvoiceSheet(5);
    const std::string text = print("gl900", "detail1");
    EXPECT_TRUE(std::regex_search(text, std::regex("Period: +5 +\\{INTEGRATION=OFF\\}"))) << text;
    ledger::closeUpdateSheet(*session_);
}

TEST_F(Pa500Screen, TheJournalEditListAndConfirmationPrintTheirRows) {
    invoice(acme());
    Pa500Request request;
    request.company = kCompany;
    request.name = "MAPLE MOTORS";
    request.country = "CAN";
    request.start = day(2024, 3, 1);
    request.end = day(2024, 3, 31);
    const auto listing = pa500Rows(*session_, request);
    ASSERT_TRUE(listing);
    const struct {
        const char* layout;
        std::initializer_list<const char*> phrases;
    } cases[] = {
        {"pa500",
         {"INVOICE JOURNAL", "Between 03/01/2024 AND 03/31/2024", "1000000", "ACME SUPPLY",
          "INV-778", "1,000.00", "1,130.00", "Journal Total"}},
        {"pa510", {"EDIT LIST", "6200", "1,080.00"}},
        {"pa511", {"G/L UPDATE INTEGRATION CONFIRMATION", "1,130.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        buildPa500Cursors(*session_, *listing, request);
        expectPhrases(print(c.layout, "detail1"), c.phrases);
    }
}

}  // namespace
}  // namespace torq::payables::ui
