// The reconcile screen's item previews and the closed reconciliation's
// screen, over the reconciliation fixture's company: each preview prints
// the ticked or the unticked rows of the debit and credit lists in their
// sections with their totals and BALANCE, never the history list; the
// history screen shows the balances its gl006h row kept and only the items
// that reconciliation closed, and previews them.
#include "ledger/ui/gl210hist.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/bank_item_previews.h"
#include "ledger/tests/support/bank_rec_company.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {
namespace {

using namespace bank_testing;
using framework::ui::FormContext;

// Tests the previews without a form: rows come straight from reconcileItems, get their ticks here,
// and are checked first as statement lines and then as text read back from a PDF.
class ItemPreviews : public BankRecCompany {
  protected:
    void SetUp() override {
        BankRecCompany::SetUp();
        // Report messages are swallowed so that none can hold up a run without a user. The hook is
        // not part of the fixture and would outlast it, so TearDown clears it.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        report::setMessageHook(nullptr);
        BankRecCompany::TearDown();
    }
    // The fixture's bank 1000 as of 2025-03-31, as the reconcile screen
    // lists it, with the cheque 102 and the deposit 000012 ticked as well.
    std::vector<ReconcileItem> listed() {
        // 7.00 arrives ticked through its saved + and 500.00 as a closed item of the history list.
        // With the two ticked below, the debit and credit lists hold three ticked rows: 119.75,
        // 7.00 and 1250.00.
        std::vector<ReconcileItem> items =
            reconcileItems(*session_, kCompany, kBank, day("2025-03-31"));
        for (ReconcileItem& i : items)
            if (i.cheque == "102" || utf8::trim(i.reference) == "000012") i.ticked = true;
        return items;
    }
    ItemPreviewHeader header() const {
        return {"MAPLE MOTORS", "12 KING STREET, PETERBOROUGH, ON", kBank, day("2025-03-31")};
    }
    ReconciliationStatement preview(ItemPreview which) {
        // Set before valueSettings() is read for the preview, as the heading is expected with a
        // four-digit year, 03/31/2025.
        session_->setCentury(true);
        return bankItemPreview(header(), listed(), which, session_->valueSettings());
    }
    // The lines as "col1|col2|col3", blanks on the right of col1 dropped.
    static std::vector<std::string> texts(const ReconciliationStatement& p) {
        std::vector<std::string> out;
        for (const StatementLine& l : p.lines) {
            EXPECT_EQ(1, l.pg);
            // Only the first column is trimmed. The amounts keep their leading blanks, so the
            // comparisons also check that they line up on the right.
            out.push_back(std::string(utf8::trimRight(l.col1)) + "|" + l.col2 + "|" + l.col3);
        }
        return out;
    }
    std::string pdfOf(ItemPreview which, const char* name) {
        // Fills the aliases header1 and rept, which the report then reads. Both are closed again
        // below, so that a test can print a second preview in the same session.
        fillItemPreviewCursors(*session_, preview(which));
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / name).string();
        {
            // Reads from the alias rept, so the inner block ends its life before that alias is
            // closed.
            report::SessionData rows(*session_, "rept");
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load("GL200"), rows, request));
        }
        for (const char* alias : {"header1", "rept"}) session_->close(alias);
        const std::vector<std::string> pages = torq::testing::pdfPages(request.fileName);
        EXPECT_EQ(1u, pages.size());
        return torq::testing::pdfText(request.fileName);
    }
};

TEST_F(ItemPreviews, TheUntickedRowsPrintInTheirSectionsWithTotalsAndBalance) {
    // Debits add up to 480.25 + 25.00 + 100.00 = 605.25, with the transfer out counted as
    // positive, and BALANCE is debits less credits: 605.25 - 3.15 = 602.10. The long payee is cut
    // after PARTNER, and days below ten are padded with a blank to keep the columns in line.
    EXPECT_EQ((std::vector<std::string>{
                  "||",
                  "CHECKS FOR RECONCILIATION (DEBITS)||",
                  "||",
                  " 5 Mar 2025  000003  NORTHERN PARTS SUPPLY LIMITED PARTNER|101|       480.25",
                  "15 Mar 2025||        25.00",
                  "20 Mar 2025          TO SAVINGS||       100.00",
                  "||-------------",
                  "||       605.25",
                  "||",
                  "||",
                  "||",
                  "DEPOSITS FOR RECONCILIATION (CREDITS)||",
                  "||",
                  "31 Mar 2025||         3.15",
                  "||-------------",
                  "||         3.15",
                  "||",
                  "||",
                  "||",
                  "||=============",
                  "BALANCE||       602.10",
                  "||=============",
                  "||",
              }),
              texts(preview(ItemPreview::NonReconciled)));
}

TEST_F(ItemPreviews, TheTickedRowsPrintSavedOrNotAndNeverTheHistoryList) {
    const ReconciliationStatement p = preview(ItemPreview::Reconciled);
    const std::vector<std::string> lines = texts(p);
    // Skips the blank line, the debit heading and the blank after it, so rows[0] is the first
    // item.
    const std::vector<std::string> rows(lines.begin() + 3, lines.end());
    EXPECT_EQ((std::vector<std::string>{
                  "12 Mar 2025  000007|102|       119.75",
                  "10 Mar 2025||         7.00",
                  "||-------------",
                  "||       126.75",
              }),
              std::vector<std::string>(rows.begin(), rows.begin() + 4));
    // Rows 0 to 3 are two items, the rule and the total 126.75; three blanks, the credit heading
    // and another blank follow, which puts the first credit at 9. BALANCE is third from the end,
    // before its closing rule and a blank: 126.75 - 1250.00 = -1123.25.
    EXPECT_EQ("28 Mar 2025  000012  CASH RECEIPTS AND DEPOSITS||      1250.00", rows[9]);
    EXPECT_EQ("BALANCE||     -1123.25", lines[lines.size() - 3]);
    for (const std::string& l : lines) EXPECT_EQ(std::string::npos, l.find("500.00")) << l;
    EXPECT_EQ("AsOf Date: 03/31/2025", p.header.rpt103);
    // "AsOf Date: 03/31/2025" is 21 characters long, so this compares just what the unticked
    // preview adds to the same heading.
    EXPECT_EQ("   { NON-RECONCILED ITEMS }",
              preview(ItemPreview::NonReconciled).header.rpt103.substr(21));
}

TEST_F(ItemPreviews, BothPreviewsReachTheirPdfWithSectionsTotalsAndBalance) {
    const struct {
        ItemPreview which;
        const char* file;
        std::vector<std::string> shown, absent;
    } cases[] = {
        {ItemPreview::NonReconciled,
         "unticked.pdf",
         {"BANK RECONCILIATION", "MAPLE MOTORS", "12 KING STREET, PETERBOROUGH, ON",
          "AsOf Date: 03/31/2025", "{ NON-RECONCILED ITEMS }", "1000",
          "CHECKS FOR RECONCILIATION (DEBITS)", "NORTHERN PARTS SUPPLY LIMITED PARTNER", "480.25",
          "605.25", "DEPOSITS FOR RECONCILIATION (CREDITS)", "3.15", "BALANCE", "602.10"},
         {"PARTNERSHIP", "119.75", "1250.00", "500.00"}},
        {ItemPreview::Reconciled,
         "ticked.pdf",
         {"AsOf Date: 03/31/2025", "119.75", "7.00", "126.75", "CASH RECEIPTS AND DEPOSITS",
          "1250.00", "BALANCE", "-1123.25"},
         {"NON-RECONCILED", "480.25", "500.00"}},
    };
    // The absent texts matter as much as the shown ones: amounts from the other preview prove the
    // split by tick, 500.00 proves the history list is left out, and PARTNERSHIP proves the payee
    // is cut in print too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = pdfOf(c.which, c.file);
        for (const std::string& p : c.shown)
            EXPECT_NE(std::string::npos, text.find(p)) << p << "\n" << text;
        for (const std::string& p : c.absent) EXPECT_EQ(std::string::npos, text.find(p)) << p;
    }
}

// Each test first closes one or more reconciliations through close_reconciliation and then opens
// the screen on a date, so what is shown comes from stored rows and not from a reconcile form.
class Gl210HistScreen : public BankRecCompany {
  protected:
    void SetUp() override {
        // Has to run first: location_ is dereferenced below. The dealer code set next is the
        // company that closeWith() uses for its items.
        BankRecCompany::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
        registerGl210HistForm(registry);
    }
    // Closes bank 1000 as of `asOf` with the items whose cheque or Ref #
    // is in `ticked` ticked, keeping `bankBalance` and `ledgerBalance`.
    void closeWith(const char* asOf, std::initializer_list<const char*> ticked,
                   const char* bankBalance, const char* ledgerBalance, const char* bank = kBank) {
        auto s = newSession();
        // Items already ticked when listed stay ticked, so a saved item such as 7.00 is closed as
        // well without being named in `ticked`.
        std::vector<ReconcileItem> items = reconcileItems(*s, kCompany, bank, day(asOf));
        for (ReconcileItem& i : items)
            for (const char* t : ticked)
                if (i.cheque == t || std::string(utf8::trim(i.reference)) == t ||
                    i.description == t)
                    i.ticked = true;
        ReconcileClosing closing;
        closing.bank = bank;
        closing.asOf = day(asOf);
        closing.period = 3;
        closing.bankBalance = Decimal::parse(bankBalance);
        closing.ledgerBalance = Decimal::parse(ledgerBalance);
        // A failed ASSERT leaves only this helper; the calling test carries on and fails again at
        // its own checks.
        ASSERT_TRUE(close_reconciliation(*s, kCompany, items, closing).written);
    }
    std::unique_ptr<frm_gl210hist> open(const char* asOf, const char* bank = kBank) {
        // The same six values in the same order as the reconcile screen passes them. The balance
        // is given as 0.00 on purpose of contrast: a test that then reads 9230.00 knows it came
        // from the kept row.
        QVariant values =
            QVariantList{3, QVariant::fromValue(day(asOf)), 0, 0, QString(bank), QString("0.00")};
        auto form = std::make_unique<frm_gl210hist>(context, &values);
        form->setFormClass("misc/gl210hist");
        EXPECT_TRUE(form->start());
        form->show();
        return form;
    }
    static std::string shown(const framework::ui::ctextbox* box) {
        const auto v = box->value();
        return v && v->isNumber() ? v->asDecimal().rounded(2).toString(2) : "?";
    }
    // The list's rows as "description amount", in the order shown.
    static std::vector<std::string> rows(const frm_gl210hist& f) {
        std::vector<std::string> out;
        for (int r = 0; r < f.listed(); ++r) {
            const framework::ui::ListRow* row = f.grdItems->listRow(r);
            if (!row) break;
            // This list has no tick column, so description and amount are values 2 and 4, not the
            // positions used in the reconcile lists. An item without a description leaves just the
            // blank before its amount, as in " 119.75".
            out.push_back(std::string(utf8::trimRight(row->values[2].asString())) + " " +
                          row->values[4].asDecimal().toString(2));
        }
        return out;
    }

    // The context holds the addresses of these members, so they must outlive every form. They do,
    // since a test's forms are locals of its body and are gone before the fixture is destroyed.
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::testing::StatusBarHost host;
    FormContext context;
};

TEST_F(Gl210HistScreen, ShowsTheLastCloseOfTheDayAndOnlyTheItemsThatReconciliationClosed) {
    // Carries a saved + from the start, so the February close takes it and it is no longer open
    // when March is closed.
    item(kCompany, "TRANSFERS", "2025-02-20", "-40.00", kBank, "", "EARLIER", "", "+");
    closeWith("2025-02-28", {"EARLIER"}, "100.00", "90.00");
    closeWith("2025-03-31", {"102", "000012", "TO SAVINGS"}, "9228.15", "10000.00");
    // A second close the same day closes nothing more and keeps new balances.
    closeWith("2025-03-31", {}, "9230.00", "10001.00");
    // Same date but another bank: neither its balances, 50.00 and 60.00, nor its item may appear
    // for bank 1000, although this close was written last.
    closeWith("2025-03-31", {"RENT"}, "50.00", "60.00", kSecondBank);
    const auto f = open("2025-03-31");
    ASSERT_TRUE(f->closing.has_value());
    EXPECT_EQ("9230.00", shown(f->txtBankBalance));
    EXPECT_EQ("10001.00", shown(f->txtBookBalance));
    // In the order written, signed, the saved item the close took among
    // them; neither the earlier close's item, nor the one closed with an
    // empty date, nor the other bank's.
    EXPECT_EQ((std::vector<std::string>{" 119.75", "TO SAVINGS -100.00",
                                        "CASH RECEIPTS AND DEPOSITS 1250.00", " 7.00"}),
              rows(*f));
    // Reopening the earlier date shows that the second March close did not take over the items of
    // February.
    EXPECT_EQ((std::vector<std::string>{"EARLIER -40.00"}), rows(*open("2025-02-28")));
}

TEST_F(Gl210HistScreen, ADateWithoutAClosedReconciliationShowsNothingToPreview) {
    closeWith("2025-03-31", {"102"}, "9228.15", "10000.00");
    // One day before the close: the date has to match exactly, and the nearest reconciliation is
    // not offered instead. Without one, `closing` stays empty and the preview button is disabled.
    const auto f = open("2025-03-30");
    EXPECT_FALSE(f->closing.has_value());
    EXPECT_EQ(0, f->listed());
    EXPECT_FALSE(f->cmdPreview->isEnabled());
}

TEST_F(Gl210HistScreen, PreviewShowsTheClosedItemsOnOnePageAndSaysSo) {
    closeWith("2025-03-31", {"102", "000012"}, "9228.15", "10000.00");
    const auto f = open("2025-03-31");
    int pages = 0;
    framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
        pages = preview.pageCount();
        preview.reject();
    });
    f->cmdPreview->click();
    EXPECT_EQ(1, pages);
    // Three, not two: the close also took the saved 7.00 along with cheque 102 and deposit 000012.
    EXPECT_EQ(QString("3 items closed on 03/31/2025 shown."), host.status);
    EXPECT_FALSE(f->session()->isOpen("rept"));
}

}  // namespace
}  // namespace torq::ledger::ui
