// The payment journal screen offscreen, opened by name as the Accounting
// menu opens it: Preview shows the edit list, OK with "Update Journal"
// shows the update sheet and posts; and the edit list and the update sheet
// written to PDF through their layout files and read back.
#include "payables/ui/pa800frm.h"

#include <gtest/gtest.h>

#include <regex>

#include "framework/ui/ccontrls.h"
#include "ledger/glupdate_journal.h"
#include "ledger/ui/tests/support/journal_screen.h"
#include "platform/db/cursor.h"
#include "support/payment_journal_fixture.h"

namespace torq::payables::ui {
namespace {

using namespace payables::testing;
using namespace ledger::ui::journal_testing;
using framework::ui::ccheckbox;

// Joins the payment journal's data fixture with the journal screen helpers. The data is set up
// first, then the screen is opened with the two layouts used below: PA800 for the edit list and
// gl900 for the update sheet.
class Pa800Screen : public JournalScreenTest<PaymentJournalTest> {
  protected:
    void SetUp() override {
        PaymentJournalTest::SetUp();
        openScreen(kCompany, {"gl900.lay", "PA800.lay"}, registerPaymentJournal);
    }
};

TEST_F(Pa800Screen, TheMenuOpensTheJournalWhichPreviewsThenPostsThroughItsModalLoop) {
    EXPECT_TRUE(onAccountingMenu(addPaymentJournalScreen, "misc/pa800", "Payment Journal"));

    payment(kVendor, day(2024, 3, 12), "1130.00", "1001", 1);
    // The bank item repeats the payment's number, cheque 1001 and amount, so the two belong
    // together.
    bankItem(1, "1001", "1130.00");
    // The callback inspects the panel while it is open, since the helper runs the whole modal loop
    // before it returns. This journal offers the update sheet and future year ticks but no edit
    // list tick.
    const PanelRun run = previewThenPost(context, "misc/pa800", [](ledger::ui::gl_update_panel& f) {
        EXPECT_NE(nullptr, f.findChild<ccheckbox*>("chkUpdateSheet"));
        EXPECT_NE(nullptr, f.findChild<ccheckbox*>("chkFutureYear"));
        EXPECT_EQ(nullptr, f.findChild<ccheckbox*>("chkEditList"));
    });
    EXPECT_EQ("MAPLE MOTORS", run.title.toStdString());
    EXPECT_TRUE(run.openAtOk);
    EXPECT_EQ("OK", run.caption.toStdString());
    // Two previews: the edit list from Preview, then the update sheet from OK.
    EXPECT_EQ(2u, run.previews.size());
    EXPECT_EQ(0u, waiting());
    // The posted lines balance: -1130.00 on account 1000 and 1130.00 on 2000 add up to zero.
    EXPECT_EQ("1000=-1130.00;2000=1130.00", linesOf());
}

TEST_F(Pa800Screen, TheEditListAndTheUpdateSheetPrintTheirTitlesAndRows) {
    payment(kVendor, day(2024, 3, 12), "1130.00", "1001", 1);
    // A negative payment without a cheque number, so the total has to subtract: 1130.00 - 25.50 =
    // 1104.50.
    payment("ZED", day(2024, 3, 14), "-25.50", "", 0);
    // The edit list, as the program hands it to the preview.
    std::string list;
    Pa800Request request;
    request.company = kCompany;
    request.name = "MAPLE MOTORS";
    request.address = "12 KING STREET";
    request.start = day(2024, 3, 1);
    request.end = day(2024, 3, 31);
    // The callback stands in for the preview and prints the rows to text during the call. The
    // return value is the number of payments listed.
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
    // Two payments with two ledger lines each make four.
    ASSERT_EQ(4u, sheet.lines.size());
    // Builds the rows under the alias "detail1" that print() reads next, so the sheet may be
    // closed only after printing.
    ledger::buildUpdateSheet(*session_, sheet);
    const std::string text = print("gl900", "detail1");
    // The spaces between label and number depend on the layout's columns, so the pattern accepts
    // one or more.
    EXPECT_TRUE(std::regex_search(text, std::regex("Period: +3\n"))) << text;
    expectPhrases(text, {"Payment Journal", "MAPLE MOTORS", "1000", "2000", "ACME SUPPLY - 1001",
                         "1130.00", "{ZED", "-25.50"});
    ledger::closeUpdateSheet(*session_);
}

}  // namespace
}  // namespace torq::payables::ui
