// The invoice pick list screens offscreen, opened by name as the invoice
// entry opens them, with scripted message boxes: the selector's caption and
// result, the delete list's question and delete, the sort boxes.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/app_globals.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "receivables/invoice_save.h"
#include "receivables/receivable_numbers.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar3a_frm.h"
#include "receivables/ui/ar3b_frm.h"
#include "receivables/ui/receivable_forms.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/postal_tables.h"

namespace torq::receivables::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using framework::testing::whenShown;
using framework::ui::DoForm;

constexpr const char* kCompany = "ABC";
// It begins with kCompany's code, so a filter that compared only the leading characters would let
// this company's invoices into the list.
constexpr const char* kOther = "ABCD";

// Tests store invoices with saved(), register a callback with whenShown, then call DoForm. The
// callback has to be registered first, because it drives the screen while DoForm is running, and
// DoForm gives its result after the callback has closed the screen. Values to check are therefore
// captured in locals that outlive the callback.
class PickForms : public screen_testing::ScreenCompanyTest {
  protected:
    // The base class receives the functions that declare the tables. Saving an invoice goes
    // through the real save_invoice, so counters, postal codes, customers and ledger tables are
    // declared along with the receivables.
    PickForms()
        : ScreenCompanyTest("torq-ar-ui",
                            {shell::declareCounterTables, shell::declareSettingsTables,
                             shell::declarePostalCodeTables, customers::declareTables,
                             ledger::declareTables, receivables::declareTables}) {}
    void SetUp() override {
        // A fatal failure in the base SetUp returns from that function alone; this wrapper stops
        // here too, before session_ is used.
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        db::Cursor& cu = session_->use("cu001", "setup");
        cu.append({{"cu100", Value::character(kCompany)},
                   {"cu1d9", Value::character("S-000010")},
                   {"cu102", Value::character("JANE")},
                   {"cu104", Value::character("DOE")}});
        session_->close("setup");
        // The screens take their company from this global, which is why invoices saved for kOther
        // must stay out of the lists.
        app.appGlobals.gcdealercode = kCompany;
        registerReceivableForms(registry);
        context.app = &app;
        context.messages = &messages;
        // The context holds plain addresses of the location and of this fixture's members, so it
        // is usable only while they exist.
        context.location = &*location_;
        context.forms = &registry;
    }
    void TearDown() override { ScreenCompanyTest::TearDown(); }

    // Saves an invoice of `amount` for "S-000010" in `company`, salesperson SP1.
    std::string saved(const char* amount, const char* company = kCompany) {
        InvoiceEntry e;
        e.document.row.company = company;
        e.document.row.customer = "S-000010";
        // The number is drawn from the given company's counter, so later invoices of one company
        // get higher numbers. The sort by invoice number relies on that.
        e.document.row.document = get_invoice_number(*session_, company);
        e.document.row.date = Date::fromYmd(2024, 3, 12);
        e.document.row.salesperson = "SP1";
        e.document.reference = std::string("REF") + amount;
        e.figures.amount = Decimal::parse(amount);
        InvoicePostingCompany c;
        c.company = company;
        // The callback returns true each time, so nothing it is asked can stop the save. EXPECT is
        // used because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(SaveOutcome::Saved,
                  save_invoice(*session_, e, c, [](const auto&) { return true; }).outcome);
        return e.document.row.document;
    }

    // Declared first, so the application object is built before the other members here and
    // destroyed after them.
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
};

TEST_F(PickForms, TheSelectorReturnsThePickedRowOr107BlanksAndZeros) {
    // The three saves become register rows 1, 2 and 3. Row 2 is the other company's, so the list
    // has two entries, newest first: register row 3, then 1.
    saved("100.00");
    saved("5.00", kOther);
    const std::string second = saved("200.00");
    const struct {
        QVariant mode;
        // A mode that is not given must behave as "Inquire"; the second case has an empty QVariant
        // and expects the same caption as the third.
        const char* caption;
        bool pick;
        int row;  // 0-based row made current before Select
    } cases[] = {
        {QVariant(QString("Modify")), "Invoice Entry -  Modify", true, 0},
        {QVariant(), "Invoice Entry -  Inquire", true, 1},
        {QVariant(QString("Inquire")), "Invoice Entry -  Inquire", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        QString caption;
        int rows = 0;
        whenShown<frm_ar3b>([&](frm_ar3b& f) {
            caption = f.windowTitle();
            rows = f.grdList->model()->rowCount();
            // The row is made current in the third case as well, which shows that leaving without
            // Select returns none of it.
            f.grdList->setCurrentIndex(f.grdList->model()->index(c.row, 0));
            if (c.pick)
                f.cmdPick->click();
            else
                f.release();
        });
        QVariant mode = c.mode;
        const std::string result = DoForm(context, "misc/ar3b_frm", mode).toString().toStdString();
        EXPECT_EQ(c.caption, caption.toStdString());
        EXPECT_EQ(2, rows);
        // The result is one fixed-width string. Characters 0-9 hold the register row, 10-19 a
        // number that is zero here, 20-29 one that is not, 30-46 the customer padded to 17, and
        // the name starts at 47. The length is checked first because the substr calls depend on
        // it.
        ASSERT_EQ(107u, result.size());
        if (!c.pick) {
            // stoll skips leading blanks but throws when it finds no digit, so the field has to
            // hold a written zero.
            EXPECT_EQ(0, std::stoll(result.substr(0, 10)));
            continue;
        }
        // Newest first: row 0 is the second invoice (register row 3).
        EXPECT_EQ(c.row == 0 ? 3 : 1, std::stoll(result.substr(0, 10)));
        EXPECT_EQ(0, std::stoll(result.substr(10, 10)));
        EXPECT_NE(0, std::stoll(result.substr(20, 10)));
        EXPECT_EQ("S-000010         ", result.substr(30, 17));
        EXPECT_EQ("JANE DOE", result.substr(47, 8));
    }
    (void)second;
}

TEST_F(PickForms, TheDeleteListAsksAndDeletesTheTickedInvoices) {
    const std::string first = saved("100.00");
    const std::string second = saved("200.00");
    // No: nothing happens and the list stays; Yes: the ticked one goes.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    // Scripted answers are used up in order: the first click on Delete gets No, the second gets
    // Yes.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    bool stillOpen = false;
    whenShown<frm_ar3a>([&](frm_ar3a& f) {
        EXPECT_EQ("Invoice Entry - Delete", f.windowTitle().toStdString());
        QAbstractItemModel& grid = *f.grdList->model();
        grid.setData(grid.index(0, 0), Qt::Checked, Qt::CheckStateRole);  // the newest: second
        f.cmdDelete->click();
        // Read between the two clicks, to prove that No left the screen open with its tick still
        // set for the second try.
        stillOpen = f.isVisible();
        f.cmdDelete->click();
    });
    // The callback never calls release(), so the delete itself has to close the screen and return
    // true.
    EXPECT_TRUE(DoForm(context, "misc/ar3a_frm").toBool());
    EXPECT_TRUE(stillOpen);
    db::Cursor& ar003 = session_->use("ar003", "look");
    std::vector<std::string> left;
    // The register is read back directly, so the check rests on the stored rows and not on what
    // the grid showed.
    ar003.scan([&](db::Cursor& r) { left.push_back(r.text("ar302")); });
    session_->close("look");
    EXPECT_EQ(std::vector<std::string>{first}, left);
    // Confirms that both scripted questions were really asked.
    EXPECT_TRUE(messages.allAnswered());
}

// The list reads its rows as the user scrolls; a tick stays with its
// invoice through a sort, and the delete takes that invoice only.
TEST_F(PickForms, ATickStaysWithItsInvoiceThroughASort) {
    saved("300.00");
    const std::string ticked = saved("100.00");
    saved("200.00");
    std::vector<std::string> order;
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    whenShown<frm_ar3a>([&](frm_ar3a& f) {
        QAbstractItemModel& grid = *f.grdList->model();
        // Newest first the list is 200.00, 100.00, 300.00, so row 1 is the 100.00 invoice. Sorting
        // by amount moves it to row 0 and puts 200.00 in row 1; a tick kept by position would then
        // delete the wrong invoice.
        grid.setData(grid.index(1, 0), Qt::Checked, Qt::CheckStateRole);  // 100.00
        // The spy is connected before the click so that the signal cannot be missed, however soon
        // the sort ends.
        QSignalSpy sorted(&f, &InvoicePickForm::sorted);
        f.sortBoxes[0]->click();  // by amount
        // The sort by amount finishes later, from the event loop. wait() runs that loop for up to
        // ten seconds, and the rows are read after it.
        ASSERT_TRUE(sorted.wait(10000));
        for (const PickRow& r : f.rows())
            order.push_back(r.total.toString(2) + (r.ticked ? " ticked" : ""));
        f.cmdDelete->click();
    });
    EXPECT_TRUE(DoForm(context, "misc/ar3a_frm").toBool());
    EXPECT_EQ((std::vector<std::string>{"100.00 ticked", "200.00", "300.00"}), order);
    db::Cursor& ar003 = session_->use("ar003", "look");
    std::vector<std::string> left;
    ar003.scan([&](db::Cursor& r) { left.push_back(r.text("ar302")); });
    session_->close("look");
    EXPECT_EQ(2u, left.size());
    // The count alone would also pass if another invoice had been deleted, so the ticked number is
    // looked for as well.
    EXPECT_EQ(left.end(), std::find(left.begin(), left.end(), ticked));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(PickForms, ASortBoxOrdersTheListAndUnticksTheOthers) {
    saved("300.00");
    saved("100.00");
    saved("200.00");
    std::vector<std::string> amounts;
    bool otherTicked = true;
    whenShown<frm_ar3b>([&](frm_ar3b& f) {
        QSignalSpy sorted(&f, &InvoicePickForm::sorted);
        f.sortBoxes[3]->click();
        // The second click comes while the sort by name may still be running. It must replace that
        // sort, so one `sorted` signal arrives in all, and the final order is by amount.
        f.sortBoxes[0]->click();  // ends the sort by name
        otherTicked = f.sortBoxes[3]->isChecked();
        ASSERT_TRUE(sorted.wait(10000));
        EXPECT_EQ(1, sorted.count());
        for (const PickRow& r : f.rows()) amounts.push_back(r.total.toString(2));
        f.release();
    });
    DoForm(context, "misc/ar3b_frm");
    EXPECT_FALSE(otherTicked);
    EXPECT_EQ((std::vector<std::string>{"100.00", "200.00", "300.00"}), amounts);
}

// By date and by invoice number the register's index gives the order: the
// sorted list shows at once, with no progress, read a window at a time, and
// a tick goes with its invoice.
TEST_F(PickForms, ASortAnIndexGivesShowsAtOnceWithItsTicks) {
    const std::string a = saved("300.00");
    const std::string b = saved("100.00");
    const std::string c = saved("200.00");
    std::vector<std::string> byNumber, ticked;
    bool wasSorting = true;
    int shown = 0;
    whenShown<frm_ar3a>([&](frm_ar3a& f) {
        QAbstractItemModel& grid = *f.grdList->model();
        // Newest first the list is c, b, a, so row 1 is b.
        grid.setData(grid.index(1, 0), Qt::Checked, Qt::CheckStateRole);  // b
        QSignalSpy sorted(&f, &InvoicePickForm::sorted);
        f.sortBoxes[1]->click();  // by invoice number
        // Checked straight after the click without running the event loop: no sort may be pending
        // and no progress window may exist.
        wasSorting = f.sorting() || f.findChild<QProgressDialog*>() != nullptr;
        // There is no wait() here on purpose. The signal must have been sent inside click(), and a
        // sort that finished later would leave the count at zero.
        shown = int(sorted.count());
        for (const PickRow& r : f.rows()) {
            byNumber.push_back(r.document);
            if (r.ticked) ticked.push_back(r.document);
        }
        // Closes without deleting, so no answer is scripted for this test.
        f.release();
    });
    DoForm(context, "misc/ar3a_frm");
    EXPECT_FALSE(wasSorting);
    EXPECT_EQ(1, shown);
    EXPECT_EQ((std::vector<std::string>{a, b, c}), byNumber);
    EXPECT_EQ(std::vector<std::string>{b}, ticked);
}

// A sort the user cancels leaves the list in its order and its box unticked.
TEST_F(PickForms, ACancelledSortLeavesTheListAsItWas) {
    saved("300.00");
    saved("100.00");
    saved("200.00");
    std::vector<std::string> before, after;
    bool ticked = true;
    bool wasSorting = false;
    whenShown<frm_ar3b>([&](frm_ar3b& f) {
        // The order before the sort is newest first: 200.00, 100.00, 300.00. It differs from the
        // order by amount, so a sort that took effect would be noticed.
        for (const PickRow& r : f.rows()) before.push_back(r.total.toString(2));
        QSignalSpy sorted(&f, &InvoicePickForm::sorted);
        f.sortBoxes[0]->click();
        // Read right after the click: this sort must still be running, or there would be nothing
        // to cancel.
        wasSorting = f.sorting();
        auto* progress = f.findChild<QProgressDialog*>();
        ASSERT_NE(nullptr, progress);
        // Sending the dialog's own signal has the effect of its Cancel button without having to
        // find and press it.
        emit progress->canceled();  // the user's Cancel
        // Gives queued work a chance to run before the state is read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.sorting());
        // Waits a further 200 ms to make sure that the cancelled sort does not report itself
        // finished after all.
        EXPECT_FALSE(sorted.wait(200));
        ticked = f.sortBoxes[0]->isChecked();
        for (const PickRow& r : f.rows()) after.push_back(r.total.toString(2));
        f.release();
    });
    DoForm(context, "misc/ar3b_frm");
    EXPECT_TRUE(wasSorting);
    EXPECT_FALSE(ticked);
    EXPECT_EQ(before, after);
    // Two empty lists would also be equal, so the size shows that the rows were really there.
    EXPECT_EQ(3u, after.size());
}

}  // namespace
}  // namespace torq::receivables::ui
