// The payables invoice journal screen offscreen, opened by name as the
// Accounting menu opens it: Preview shows the journal, OK with "Update
// Journal" shows the update sheet and posts; and its layouts and the update
// sheet written to PDF through their layout files and read back.
#include "payables/ui/pa500frm.h"

#include <gtest/gtest.h>

#include <QTest>
#include <regex>

#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/status_bar.h"
#include "ledger/glupdate_journal.h"
#include "ledger/ui/tests/support/journal_screen.h"
#include "platform/db/cursor.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables::ui {
namespace {

using namespace payables::testing;
using namespace ledger::ui::journal_testing;
using framework::ui::ccheckbox;

class Pa500Screen : public JournalScreenTest<PaJournalTest> {
  protected:
    void SetUp() override {
        PaJournalTest::SetUp();
        openScreen(kCompany, {"gl900.lay", "pa500.lay", "pa510.lay", "pa511.lay"},
                   registerPayableInvoiceJournal);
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
};

TEST_F(Pa500Screen, TheMenuOpensTheJournalWhichPreviewsThenPostsThroughItsModalLoop) {
    EXPECT_TRUE(onAccountingMenu(addPayableInvoiceJournalScreen, "misc/pa500"));

    const long long recno = invoice(acme());
    const PanelRun run = previewThenPost(context, "misc/pa500", [](ledger::ui::gl_update_panel& f) {
        EXPECT_NE(nullptr, f.findChild<ccheckbox*>("chkGLUpdateIntegrationList"));
        EXPECT_NE(nullptr, f.findChild<ccheckbox*>("chkFutureYear"));
    });
    EXPECT_TRUE(run.openAtOk);
    EXPECT_EQ("OK", run.caption.toStdString());
    EXPECT_EQ(2u, run.previews.size());
    EXPECT_EQ("*", register_row_at(*session_, recno)->posted);
    EXPECT_EQ(3u, rows("gl003").size());
}

// The clerk previews the update sheet alone, which posts nothing and says
// so; that note stays to be read as the journal is opened again, and goes
// once its Preview shows the journal: the bar then says what that preview
// did, and Cancel that nothing was posted.
TEST_F(Pa500Screen, ThePreviewAfterTheSheetAloneDoesNotShowUnderTheSheetsNote) {
    using framework::testing::whenShown;
    using framework::ui::ccommandbutton;
    using framework::ui::ctextbox;
    invoice(acme());
    framework::testing::ReadableStatusBarHost bar;
    context.host = &bar;
    // What a report did is said as the note of the screen that ran it, as
    // the main window has it.
    report::setStatusHook([&bar](const std::string& said) {
        framework::ui::cbaseform::noteForActiveForm(&bar, QString::fromStdString(said));
    });
    const std::string sheetNote =
        "G/L Update Sheet shown; nothing was posted. To post, press Preview with \"G/L Update "
        "Sheet\" unticked: the panel then offers Update Journal.";
    std::vector<std::string> atOpen, underPreview;
    QString atPanel;  // the bar with the panel's posting boxes shown
    for (const bool sheet : {true, false}) {
        SCOPED_TRACE(sheet);
        whenShown<ledger::ui::gl_update_panel>([&](ledger::ui::gl_update_panel& f) {
            QPointer<ledger::ui::gl_update_panel> form = &f;
            QApplication::setActiveWindow(&f);  // as the window system makes it
            (void)QTest::qWaitForWindowActive(&f);
            atOpen.push_back(bar.status.toStdString());
            for (const char* name : {"txtStart", "txtEnd"}) {
                auto* date = f.findChild<ctextbox*>(name);
                date->setFocus();
                date->selectAll();
                QTest::keyClicks(date,
                                 std::string(name) == "txtStart" ? "03/01/2024" : "03/31/2024");
                QTest::keyClick(date, Qt::Key_Tab);
            }
            if (sheet) QTest::keyClick(f.findChild<ccheckbox*>("chkUpdateSheet"), Qt::Key_Space);
            whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
                underPreview.push_back(bar.status.toStdString());
                p.close();
            });
            QTest::keyClick(f.findChild<ccommandbutton*>("cmdPrint"), Qt::Key_Space);
            if (sheet) return;
            QTimer::singleShot(0, [&atPanel, &bar, form] {
                atPanel = bar.status;
                if (form)
                    QTest::keyClick(form->findChild<ccommandbutton*>("cmdExit"), Qt::Key_Space);
            });
        });
        framework::ui::DoForm(context, "misc/pa500");
        QCoreApplication::processEvents();
        if (sheet) {
            EXPECT_EQ(sheetNote, bar.status.toStdString());
        }
    }
    report::setStatusHook({});
    ASSERT_EQ(2u, atOpen.size());
    EXPECT_EQ(sheetNote, atOpen[1]);
    ASSERT_EQ(2u, underPreview.size());
    EXPECT_EQ("MAPLE MOTORS", underPreview[1]);
    EXPECT_EQ("Invoice Journal: 1 page shown.", atPanel.toStdString());
    EXPECT_EQ("Nothing posted.", bar.status.toStdString());
    EXPECT_TRUE(rows("gl003").empty());
    context.host = nullptr;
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
