// The invoice and receipt journal screens offscreen, opened by name as the
// menu opens them: their controls, Preview showing the journal, OK showing
// the update sheet and posting, each through the modal previewer while the
// screen's own modal loop runs.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/app_globals.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "ledger/ui/tests/support/journal_screen.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_register.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar_journal_screens.h"
#include "receivables/ui/receivable_forms.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::receivables::ui {
namespace {

namespace fs = std::filesystem;
using namespace ledger::ui::journal_testing;
using framework::testing::whenShown;
using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::ctextbox;

// Seeds one company's accounts and settings, adds an invoice or a receipt where a test needs one,
// and runs the journal screens against those tables. The fixture's session is used both to write
// the rows beforehand and to read back what posting left behind. Screens run a modal loop, so
// whatever must act on them is arranged before they are opened. Tests that add no document rely on
// the tables being empty.
constexpr const char* kCompany = "ABC";

class JournalScreens : public JournalScreenTest<screen_testing::ScreenCompanyTest> {
  protected:
    JournalScreens()
        : JournalScreenTest("torq-arj", {shell::declareCounterTables, shell::declareSettingsTables,
                                         customers::declareTables, ledger::declareTables,
                                         receivables::declareTables}) {}
    void SetUp() override {
        // A fatal failure inside the called SetUp returns from that function alone. The wrapper
        // stops this one as well, before session_ is used.
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        const auto text = [](const char* t) { return Value::character(t); };
        // These eight accounts are exactly the ones the gl005 row below refers to, so a number
        // changed in one place has to change in the other.
        db::Cursor& gl001 = session_->use("gl001", "setup");
        for (const char* account : {"1000", "1200", "3900", "4000", "4100", "4900", "2300", "2310"})
            gl001.append({{"gl100", text(kCompany)},
                          {"gl101", text(account)},
                          {"gl102", Value::character(std::string("ACCOUNT ") + account)},
                          {"gl103", text("CURRENT ASSETS")}});
        // The alias is closed after each table, which leaves the name "setup" free for the next
        // one.
        session_->close("setup");
        session_->use("gl005", "setup")
            .append({{"gl500", text(kCompany)},
                     {"gl501", Value::numeric(Decimal::fromInt(3))},
                     {"gl502", text("3900")},
                     {"gl503", text("1000")},
                     {"gl505", text("1200")},
                     {"gl506", text("2300")},
                     {"gl507", text("2310")},
                     {"gl517", text("4000")},
                     {"gl518", text("4900")},
                     {"gl519", text("4100")}});
        session_->close("setup");
        session_->use("gl008", "setup").appendBlank();
        session_->close("setup");
        session_->use("de001", "setup")
            .append({{"de100", text(kCompany)},
                     {"de1g6", Value::numeric(Decimal::fromInt(12))},
                     {"de1g7", Value::numeric(Decimal::fromInt(2024))},
                     {"de1g9", Value::logical(true)}});
        session_->close("setup");

        // Comes last, once the company's rows are in place. The function passed in supplies the
        // receivables forms that the tests open by name.
        openScreen(kCompany, {"gl900.lay", "ar500.lay", "ar510.lay", "ar300.lay"},
                   registerReceivableForms);
    }

    // Adds a register document of 100.00 whose amount and total are equal, and returns its record
    // number so a test can look at the same row after posting. The receivable account 1200 is the
    // one set in gl505.
    long long invoice(const char* document) {
        RegisterDocument d;
        d.row.company = kCompany;
        d.row.customer = "S-000010";
        d.row.document = document;
        d.row.date = Date::fromYmd(2024, 3, 12);
        d.row.amount = d.row.total = Decimal::parse("100.00");
        d.row.currency = "CAN";
        d.receivableAccount = "1200";
        return add_register_document(*session_, d);
    }
    // Writes the receipt straight into ar004 with the same customer, date and amount as the
    // invoice; the cheque number is the one thing a test chooses.
    void receipt(const char* cheque) {
        session_->use("ar004", "setup")
            .append({{"ar400", Value::character(kCompany)},
                     {"ar401", Value::character("S-000010")},
                     {"ar402", Value::date(Date::fromYmd(2024, 3, 12))},
                     {"ar403", Value::numeric(Decimal::parse("100.00"))},
                     {"ar405", Value::character(cheque)},
                     {"ar406", Value::numeric(Decimal::fromInt(7))}});
        session_->close("setup");
    }
    // Counts the rows by walking the current year's journal table from the top, giving 0 when it
    // is empty. No company is filtered out, and SetUp puts nothing in that table, so the count is
    // what the test's own posting wrote.
    long long journalLines() {
        db::Cursor& c = session_->use(ledger::journalTable(ledger::FiscalYear::Current), "count");
        long long n = 0;
        for (c.goTop(); !c.eof(); c.skip()) ++n;
        session_->close("count");
        return n;
    }

    // The screen opened by name and driven from Preview to the posting OK.
    using Run = PanelRun;
    Run previewAndPost(const char* screen) {
        return ledger::ui::journal_testing::previewThenPost(context, screen);
    }
};

TEST_F(JournalScreens, TheInvoiceJournalPreviewsThenPostsThroughItsModalLoop) {
    const long long recno = invoice("1000001");
    const Run run = previewAndPost("misc/ar500");
    EXPECT_EQ("MAPLE MOTORS", run.title.toStdString());
    EXPECT_TRUE(run.openAtOk);
    EXPECT_EQ("OK", run.caption.toStdString());
    // One preview for the journal and one for the update sheet.
    EXPECT_EQ(2u, run.previews.size());
    // The row is read again by its record number, so the mark seen is the one posting stored in
    // the register.
    EXPECT_EQ("*", register_row_at(*session_, recno)->posted);
    // The single 100.00 document becomes two journal lines.
    EXPECT_EQ(2, journalLines());
    EXPECT_EQ(10001, shell::nextCounterNumber(*session_, kCompany, "017"));
}

TEST_F(JournalScreens, TheReceiptJournalPreviewsThenPostsThroughItsModalLoop) {
    receipt("4567");
    const Run run = previewAndPost("misc/ar300");
    EXPECT_TRUE(run.openAtOk);
    EXPECT_EQ(2u, run.previews.size());
    EXPECT_EQ(2, journalLines());
    // Declared before the setting is changed, so that the session's own settings come back when
    // the test ends.
    db::Session::SettingsGuard guard(*session_);
    // With deleted rows hidden, a table whose rows are all marked deleted reads as empty. Being at
    // the end right after goTop therefore means that no live receipt is left once it has been
    // posted.
    session_->setDeleted(true);
    db::Cursor& ar004 = session_->use("ar004", "left");
    ar004.goTop();
    EXPECT_TRUE(ar004.eof());
    session_->close("left");
}

// The main window's status bar, as far as the screens reach it.
struct StatusOnly : framework::ui::FormHost {
    // The host keeps no forms: adopting one does nothing, and the other queries give fixed or
    // empty answers.
    void adoptForm(framework::ui::cbaseform*) override {}
    QSize displaySize() const override { return {1280, 1024}; }
    QList<framework::ui::cbaseform*> openForms() const override { return {}; }
    framework::ui::cbaseform* activeForm() const override { return nullptr; }
    // Keeps the latest text only, which is why the test clears it before each screen.
    void setStatusText(const QString& text) override { status = text; }
    QString status;
};

// Neither invoice() nor receipt() is called here, so both journals have no rows to show.
TEST_F(JournalScreens, WithNothingToListAJournalClosesWithoutABoxAndTheStatusBarSaysSo) {
    StatusOnly host;
    context.host = &host;
    for (const char* screen : {"misc/ar500", "misc/ar300"}) {
        SCOPED_TRACE(screen);
        host.status.clear();
        bool previewed = false;
        // No preview is expected. Should one open, it is noted and closed, so the test fails on
        // the flag instead of waiting in the dialog's modal loop.
        whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
            previewed = true;
            p.close();
        });
        // Both watchers are set before DoForm, because the screen's modal loop holds that call
        // until the screen is let go.
        whenShown<ledger::ui::gl_update_panel>([](ledger::ui::gl_update_panel& f) {
            // Setting the text from code does not move the focus, so the handlers for leaving each
            // box are called by hand.
            f.findChild<ctextbox*>("txtStart")->setText("03/01/2024");
            f.leaveStart();
            f.findChild<ctextbox*>("txtEnd")->setText("03/31/2024");
            f.leaveEnd();
            // The click is delayed until after this handler returns. The QPointer turns null if
            // the form is destroyed first, and it is tested again after the click because the
            // click itself may close the screen.
            QPointer<ledger::ui::gl_update_panel> form = &f;
            // Pressed once the screen is up and active, as a user presses it.
            QTimer::singleShot(0, [form] {
                if (!form) return;
                form->findChild<ccommandbutton*>("cmdPrint")->click();
                // A screen still open here would hang the run: it is let go.
                if (form && !form->isReleased()) form->release();
            });
        });
        framework::ui::DoForm(context, screen);
        // Lets events still queued by the closing screen run before the results are checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(previewed);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ("Nothing to list", host.status.toStdString());
    }
}

// Creates the forms directly from the registry and starts them without a modal loop, so the
// controls can be examined in a straight line.
TEST_F(JournalScreens, EachScreenHasItsOwnBoxes) {
    const struct {
        const char* screen;
        const char* journal;
        const char* dateLabel;
        bool editList;
    } cases[] = {{"misc/ar500", "Invoice Journal", "Invoice Date", true},
                 {"misc/ar300", "Receipt Journal", "Receipt Date", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        std::unique_ptr<framework::ui::cbaseform> form(registry.create(c.screen, context, nullptr));
        ASSERT_NE(nullptr, form);
        ASSERT_TRUE(form->start());
        EXPECT_EQ(c.journal,
                  form->findChild<framework::ui::clabel*>("lblJournal")->text().toStdString());
        EXPECT_EQ(c.dateLabel,
                  form->findChild<framework::ui::clabel*>("lblDate")->text().toStdString());
        // findChild gives null for a control that isn't there, so this one line checks that the
        // box is present on the invoice screen and absent from the receipt screen.
        EXPECT_EQ(c.editList, form->findChild<ccheckbox*>("chkEditList") != nullptr);
        EXPECT_NE(nullptr, form->findChild<ccheckbox*>("chkUpdateSheet"));
        EXPECT_NE(nullptr, form->findChild<ccheckbox*>("chkHistory"));
        EXPECT_EQ(nullptr, form->findChild<ccheckbox*>("chkFutureYear"));
        EXPECT_EQ("Preview", form->findChild<ccommandbutton*>("cmdPrint")->text().toStdString());
        // Nothing to list: Preview closes the screen without a print.
        form->findChild<ccommandbutton*>("cmdPrint")->click();
        EXPECT_TRUE(form->isReleased());
    }
}

}  // namespace
}  // namespace torq::receivables::ui
