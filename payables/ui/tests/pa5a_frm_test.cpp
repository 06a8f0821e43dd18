// The automatic payment selection offscreen: opened by the payment entry
// with its due date, the grid and its columns, the bank combo opening at
// the remembered bank and storing a change at once, the two buttons and
// the two cells, and "Execute" with its question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QTest>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/qt_warnings.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "payables/payment_entry.h"
#include "payables/ui/pa5a_frm.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payment_fixture.h"

namespace torq::payables::ui {
namespace {

namespace mb = framework::mb;
using framework::ui::FormContext;

// Builds the payment screen directly over the PaymentTest database and drives it through its own
// handlers or through Qt key events. What the user would see is read back from the form's oGrid
// cursor, what was written from live() on the payment tables. Questions are answered from a script
// in messages, queued before the action that raises them. The context holds addresses of the
// fixture's members, so the form has to be destroyed before them.
class AutoPaymentScreenTest : public testing::PaymentTest {
  protected:
    // The base SetUp comes first because the context below takes the address of what the inherited
    // location_ holds.
    void SetUp() override {
        testing::PaymentTest::SetUp();
        app.appGlobals.gcdealercode = testing::kCompany;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "CLERK";
        registerAutoPayment(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
    }
    // The form goes before the base tears down, since its context still points at the base's
    // location_.
    void TearDown() override {
        form.reset();
        testing::PaymentTest::TearDown();
    }
    // nullopt passes a null argument pointer, while an empty Date() is still passed as an
    // argument; the two cases open differently. The new form is constructed before the assignment
    // destroys an older one, so tests that open more than once reset form first.
    frmPA_AutoPayment& open(std::optional<Date> due = Date::today()) {
        QVariant argument = due ? QVariant::fromValue(*due) : QVariant();
        form = std::make_unique<frmPA_AutoPayment>(context, due ? &argument : nullptr);
        form->setFormClass("misc/pa5a_frm");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    // Counts from 1 in cursor order and leaves the cursor on the row it found. The same number
    // serves grid.go() and the toggle and leave calls of the cells; the Qt model counts from 0 and
    // needs one less. An unknown document fails the test and gives 0.
    int rowOf(const std::string& document) {
        db::Cursor& grid = form->session()->cursor("oGrid");
        int n = 0;
        for (grid.goTop(); !grid.eof(); grid.skip()) {
            ++n;
            if (grid.text("c2") == document) return n;
        }
        ADD_FAILURE() << "no row " << document;
        return 0;
    }
    // Ticked, amount and discount of a row.
    std::string row(const std::string& document) {
        db::Cursor& grid = form->session()->cursor("oGrid");
        // Moves the form's own cursor, so a later call that works on the current row sees this one
        // unless it is positioned again.
        grid.go(rowOf(document));
        return std::string(grid.logical("c1") ? "[x] " : "[ ] ") + grid.decimal("c8").toString(2) +
               " " + grid.decimal("c11").toString(2);
    }
    // Asks the database through the fixture's session_, not the combo, so a match proves that the
    // choice was stored.
    std::string rememberedBank() { return payment_bank(*session_, testing::kCompany); }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    // Declared last, so it would be destroyed ahead of the members its context points to even
    // without the reset in TearDown.
    std::unique_ptr<frmPA_AutoPayment> form;
};

TEST_F(AutoPaymentScreenTest, TheGridListsWhatIsDueWithItsTenColumns) {
    frmPA_AutoPayment& f = open(testing::day(2024, 6, 3));
    EXPECT_EQ("Payment Entry", f.windowTitle());
    EXPECT_EQ("Auto Payment Update Procedure", f.lblHeading->text());
    // The four are 1000001, 1000002, 1000003 and 1000005, the documents the other tests look up by
    // number.
    EXPECT_EQ(4, f.session()->cursor("oGrid").recordCount());
    ASSERT_EQ(10, f.Grid1->columnCount());
    const char* headers[] = {"", "Control No.", "Supplier", "Type",     "Date", "Balance ",
                             "", "Currency",    "Amount ",  "Discount "};
    // column() counts from 1 and the array from 0, hence i + 1. The trailing blanks in "Balance ",
    // "Amount " and "Discount " are part of the expected text.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(headers[i], f.Grid1->column(i + 1).header) << i;
    EXPECT_FALSE(f.Grid1->isGridReadOnly());
    EXPECT_EQ("[x] 100.00 0.00", row("1000001"));
    EXPECT_EQ("Enable ALL", f.Command1->text());
    EXPECT_EQ("Disable ALL", f.Command2->text());
    EXPECT_EQ("Execute", f.cmdSave->text());
    EXPECT_EQ("Cancel", f.cmdExit->text());
    // The ten columns stand side by side in the grid, Discount too.
    int widths = 0;
    for (int i = 0; i < 10; ++i) widths += f.Grid1->columnWidth(i);
    EXPECT_LE(widths, f.Grid1->viewport()->width());
}

TEST_F(AutoPaymentScreenTest, TheTenColumnsStandSideBySideInASmallOrLargeFont) {
    // The application font is shared by the whole process, so a size left behind would change the
    // layout in later tests. The destructor puts it back however the test body is left.
    struct FontKept {
        const QFont font = QApplication::font();
        ~FontKept() { QApplication::setFont(font); }
    } kept;
    for (const int points : {7, 9, 12, 16}) {
        SCOPED_TRACE(points);
        QFont font = kept.font;
        font.setPointSize(points);
        // Set before open(), so that the form is built and laid out with this size.
        QApplication::setFont(font);
        frmPA_AutoPayment& f = open(testing::day(2024, 6, 3));
        int widths = 0;
        for (int i = 0; i < 10; ++i) widths += f.Grid1->columnWidth(i);
        EXPECT_LE(widths, f.Grid1->viewport()->width());
        form.reset();
    }
}

TEST_F(AutoPaymentScreenTest, AnEmptyDateListsNothingAndNoDateMeansToday) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    // Date() fills the optional, so the form receives an argument whose date is empty. That must
    // list nothing, unlike the missing argument at the end of this test, which falls back to
    // today.
    frmPA_AutoPayment& f = open(Date());
    EXPECT_EQ(0, f.session()->cursor("oGrid").recordCount());
    EXPECT_TRUE(f.Grid1->isGridReadOnly());
    // Execute still asks, then closes having written nothing.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f.cmdSaveClick();
    EXPECT_TRUE(live("pa004").empty());
    EXPECT_EQ(QString("Nothing paid."), bar.status);
    // bar ends with this test body but context lives on in the fixture, so the pointer is cleared
    // while bar still exists.
    context.host = nullptr;
    form.reset();
    EXPECT_EQ(Date::today(), open(std::nullopt).lddate);
}

TEST_F(AutoPaymentScreenTest, TheBankOpensAtTheRememberedOneAndAChangeIsStoredAtOnce) {
    frmPA_AutoPayment& f = open(testing::day(2024, 6, 3));
    // gl503 1010, gl524 1020, gl525 1010 again, gl504 1999 not in the chart.
    ASSERT_EQ(2, f.cmbBank->count());
    EXPECT_EQ("1010", f.cmbBank->currentData().toString().toStdString());
    EXPECT_EQ("1020  BANK TWO", f.cmbBank->itemText(1).toStdString());
    // Qt does not emit activated when the index is set from code, so the handler is called by hand
    // afterwards.
    f.cmbBank->setCurrentIndex(1);
    f.bankChosen();
    // Execute has not been pressed here, so the stored 1020 comes from the choice alone.
    EXPECT_EQ("1020", rememberedBank());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AutoPaymentScreenTest, TheTickTheButtonsAndTheAmountCell) {
    frmPA_AutoPayment& f = open(testing::day(2024, 6, 3));
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* document;
        const char* expected;
    };
    // The steps build on one another, so their order matters. For 1000002 with a balance of
    // 200.00, typing 150 leaves 50.00 as discount; 250 and -1 are out of range and both bring back
    // 200.00 with no discount. For 1000003 an amount of 0 is accepted: the row stays ticked and
    // its whole 100.00 becomes discount, until Disable ALL clears both figures and Enable ALL
    // restores the full balance.
    const Step steps[] = {
        {"untick", [&] { f.tickCell->toggle(rowOf("1000001")); }, "1000001", "[ ] 0.00 0.00"},
        {"tick again", [&] { f.tickCell->toggle(rowOf("1000001")); }, "1000001", "[x] 100.00 0.00"},
        {"a smaller amount", [&] { f.amountCell->leave(rowOf("1000002"), "150"); }, "1000002",
         "[x] 150.00 50.00"},
        {"above the balance", [&] { f.amountCell->leave(rowOf("1000002"), "250"); }, "1000002",
         "[x] 200.00 0.00"},
        {"below 0", [&] { f.amountCell->leave(rowOf("1000002"), "-1"); }, "1000002",
         "[x] 200.00 0.00"},
        {"0", [&] { f.amountCell->leave(rowOf("1000003"), "0"); }, "1000003", "[x] 0.00 100.00"},
        {"Disable ALL", [&] { f.disableAll(); }, "1000003", "[ ] 0.00 0.00"},
        {"Enable ALL", [&] { f.enableAll(); }, "1000003", "[x] 100.00 0.00"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(s.expected, row(s.document)) << s.what;
    }
    // The amount and discount cells are editable on a ticked row only.
    f.tickCell->toggle(rowOf("1000001"));
    // cellEntered() is given just a column and takes the row from the cursor, so the cursor is
    // placed first. Columns count from 1 here: 9 is the amount, 10 the discount.
    f.session()->cursor("oGrid").go(rowOf("1000001"));
    f.cellEntered(9);
    EXPECT_FALSE(f.Grid1->iscolumneditable(9));
    f.session()->cursor("oGrid").go(rowOf("1000002"));
    f.cellEntered(10);
    EXPECT_TRUE(f.Grid1->iscolumneditable(10));
}

TEST_F(AutoPaymentScreenTest, TabAfterAnAmountMovesToItsDiscountAndShiftTabBack) {
    frmPA_AutoPayment& f = open(testing::day(2024, 6, 3));
    // QApplication::focusWidget() finds nothing unless a window of the application is active, and
    // the test reaches the cell editors through it.
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    // From 1-based to the model's 0-based row. The model columns are 0-based too: 7 is the
    // currency, 8 the amount, 9 the discount.
    const int at = rowOf("1000002") - 1;
    const QModelIndex amount = f.Grid1->model()->index(at, 8);
    f.Grid1->setFocus();
    f.Grid1->setCurrentIndex(amount);
    f.Grid1->edit(amount);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(nullptr, cell);
    // Without the selection the typed digits would be added to the amount already in the editor
    // instead of replacing it.
    cell->selectAll();
    // Collects Qt's warnings from here to the end of the test. Committing and moving between
    // editors in the wrong order can leave the values right and show up only as a warning.
    framework::testing::QtWarnings warnings;
    QTest::keyClicks(cell, "150");
    QTest::keyClick(cell, Qt::Key_Tab);
    // Lets events queued by the Tab run before the current cell and the new editor are examined.
    QCoreApplication::processEvents();
    EXPECT_EQ("[x] 150.00 50.00", row("1000002"));
    // The next cell of the row, the discount, is open for typing and in view.
    EXPECT_EQ(f.Grid1->model()->index(at, 9), f.Grid1->currentIndex());
    EXPECT_TRUE(f.Grid1->isEditing());
    auto* discount = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(nullptr, discount);
    EXPECT_TRUE(f.Grid1->isAncestorOf(discount));
    // visualRect() is in viewport coordinates, so the viewport's own rect is the one to compare
    // with; a cell scrolled out to the right would fall outside it.
    const QRect shown = f.Grid1->visualRect(f.Grid1->currentIndex());
    EXPECT_TRUE(f.Grid1->viewport()->rect().contains(shown)) << shown.x();
    // Shift+Tab from the amount goes back to the column before it.
    f.Grid1->setCurrentIndex(amount);
    f.Grid1->edit(amount);
    // Fetched again because the editor typed into earlier was closed by the Tab, and the old
    // pointer must not be used.
    cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(nullptr, cell);
    cell->selectAll();
    QTest::keyClicks(cell, "120");
    QTest::keyClick(cell, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    // 120.00 of the 200.00 balance is paid and the remaining 80.00 becomes discount, replacing the
    // earlier 150.00 and 50.00.
    EXPECT_EQ("[x] 120.00 80.00", row("1000002"));
    EXPECT_EQ(f.Grid1->model()->index(at, 7), f.Grid1->currentIndex());
    EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join("\n").toStdString();
}

TEST_F(AutoPaymentScreenTest, ExecuteAsksAndNoWritesNothingYesPaysAndCloses) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    frmPA_AutoPayment& f = open(testing::day(2024, 6, 3));
    f.tickCell->toggle(rowOf("1000005"));  // DECOR's only row: DECOR is not paid
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    f.cmdSaveClick();
    // After No there is no payment row and the form is still open with its ticks, so the same form
    // can be executed again below.
    EXPECT_TRUE(live("pa004").empty());
    EXPECT_FALSE(f.isReleased());
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f.cmdSaveClick();
    EXPECT_TRUE(f.isReleased());
    const auto payments = live("pa004");
    ASSERT_EQ(1u, payments.size());
    EXPECT_EQ(testing::kSupplier, testing::textOf(payments[0].at("pa401")));
    // The three rows left ticked, 100.00, 200.00 and 100.00, go into one payment because they
    // belong to one supplier.
    EXPECT_EQ(testing::money("400.00"), payments[0].at("pa403").asDecimal());
    EXPECT_EQ("CAN", testing::textOf(payments[0].at("pa404")));
    EXPECT_EQ("1010", testing::textOf(payments[0].at("pa407")));
    EXPECT_EQ(1u, live("pa007").size());
    // The two boxes are the No and the Yes question; the result is reported on the status bar and
    // not in a third box.
    EXPECT_EQ(messages.shown.size(), 2u);
    // The status bar says what was paid once the screen has closed.
    EXPECT_EQ(QString("1 payment saved, 400.00 in all; its cheque waits in the print queue."),
              bar.status);
    context.host = nullptr;
}

// What the user changed in the list (a tick, an amount, Enable or Disable
// ALL) is dropped by Cancel, X or Esc only after the question; the list as it
// came, or a bank chosen (remembered at once), closes without one.
TEST_F(AutoPaymentScreenTest, CancelXAndEscAskBeforeDroppingWhatTheUserChangedInTheList) {
    struct Case {
        const char* what;
        std::function<void(frmPA_AutoPayment&)> act;
        bool asks;
    };
    // Focuses the grid and makes a cell current, as a click would, so that the following keys land
    // there. Row and column are 0-based model positions.
    const auto cell = [](frmPA_AutoPayment& f, int row, int column) {
        const QModelIndex at = f.Grid1->model()->index(row, column);
        f.Grid1->setFocus();
        f.Grid1->setCurrentIndex(at);
        return at;
    };
    // Whether a case asks depends on the list differing from how it came, not on a button having
    // been pressed: Enable ALL on rows that are already ticked changes nothing and closes without
    // a question.
    const Case cases[] = {
        {"nothing changed", [](frmPA_AutoPayment&) {}, false},
        {"another bank chosen",
         [](frmPA_AutoPayment& f) { QTest::keyClick(f.cmbBank, Qt::Key_Down); }, false},
        {"a row unticked with Space",
         [&](frmPA_AutoPayment& f) {
             cell(f, 0, 0);
             QTest::keyClick(f.Grid1, Qt::Key_Space);
         },
         true},
        {"an amount typed",
         [&](frmPA_AutoPayment& f) {
             cell(f, 1, 8);
             QTest::keyClick(f.Grid1, Qt::Key_F2);
             QWidget* editor = QApplication::focusWidget();
             // F2 must have moved the focus from the grid into an editor, or the keys below would
             // go to the grid. A failed ASSERT leaves just this lambda; the loop goes on to the
             // checks for the case.
             ASSERT_NE(f.Grid1, editor);
             QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(editor, "150");
             QTest::keyClick(editor, Qt::Key_Tab);
         },
         true},
        {"Disable ALL", [](frmPA_AutoPayment& f) { f.Command2->click(); }, true},
        {"Enable ALL on a list all ticked", [](frmPA_AutoPayment& f) { f.Command1->click(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmPA_AutoPayment& f = open(testing::day(2024, 6, 3));
        QApplication::setActiveWindow(&f);
        c.act(f);
        QCoreApplication::processEvents();
        // Three ways out are tried on one form: Cancel and the window's close are answered No and
        // must leave it open, then Esc is answered Yes and releases it. Each answer is queued
        // before the action that asks.
        if (c.asks) {
            messages.expect("Discard your changes", mb::kAnswerNo);
            f.cmdExit->click();
            EXPECT_FALSE(f.isReleased());
            messages.expect("Discard your changes", mb::kAnswerNo);
            EXPECT_FALSE(f.close());
            messages.expect("Discard your changes", mb::kAnswerYes);
            QTest::keyClick(&f, Qt::Key_Escape);
        } else {
            f.cmdExit->click();
        }
        EXPECT_TRUE(f.isReleased());
        EXPECT_TRUE(messages.allAnswered());
        // Leaving the screen must write no payment, whether or not it asked first.
        EXPECT_TRUE(live("pa004").empty());
        form.reset();
        messages.shown.clear();
    }
}

}  // namespace
}  // namespace torq::payables::ui
