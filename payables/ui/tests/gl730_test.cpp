// misc/gl730 driven offscreen over direct cheques written as the direct
// cheque form leaves them: the list by number from the highest a window at
// a time with payroll masked for every user, the two questions and what
// each answer does, the form closing after a void or delete and staying
// after a refusal, and what the status bar says.
#include "payables/ui/gl730.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "payables/ui/cheque_list.h"
#include "payables/ui/gl720.h"
#include "platform/db/cursor.h"
#include "support/delete_cheque_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::ui::cbaseform;
using testing::DirectCheque;
using testing::kCompany;
using testing::kVendor;
using testing::money;
using testing::textOf;
namespace mb = framework::mb;

const QString kSure = "ARE YOU SURE YOU WANT TO DELETE?";
// Names the number and payee that direct() writes when given no arguments, so the tests that
// expect this question call it bare.
const QString kAsVoid = "DO YOU WISH TO SAVE CHECK #1001 {ACME SUPPLY} AS VOID?";

class HistoryVoidScreen : public testing::DeleteChequeTest {
  protected:
    // The base class goes first because location_ is dereferenced below. The context has to be
    // complete before open(), which passes it to the new form.
    void SetUp() override {
        testing::DeleteChequeTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "CLERK";
        registerChequeHistoryForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
    }
    // The form was made with a context pointing at location_, so it is dropped before the base
    // class takes its own things down.
    void TearDown() override {
        form_.reset();
        testing::DeleteChequeTest::TearDown();
    }
    // form_ owns the form. The new one is created before reset() deletes the old one, and from
    // then on a reference from an earlier open() is dangling.
    gl730& open() {
        form_.reset(static_cast<gl730*>(registry.create("misc/gl730", context, nullptr)));
        EXPECT_TRUE(form_->start());
        form_->show();
        return *form_;
    }
    QTableView* view() { return form_->findChild<QTableView*>("grdChecks"); }
    // The row is scrolled into view first, since a row outside the viewport has no usable
    // rectangle to click. The rectangle is in viewport coordinates, so the events go to the
    // viewport and not to the table.
    void doubleClick(int row) {
        QTableView* v = view();
        v->scrollTo(v->model()->index(row, 1));
        const QRect r = v->visualRect(v->model()->index(row, 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::testing::StatusBarHost host;
    framework::ui::FormContext context;
    // Declared last, so it is destroyed before the messages, registry and host that its context
    // points to.
    std::unique_ptr<gl730> form_;
};

TEST_F(HistoryVoidScreen, TheListRunsByNumberFromTheHighestWithPayrollMaskedEvenForTheSupervisor) {
    // Written as 1001, 1003, 1002, so neither the order of writing nor its reverse gives the
    // expected 1003, 1002, 1001.
    direct({.number = "1001"});
    // The one cheque given a salary stub, and the one expected to be masked, with 0 for its record
    // number.
    direct({.number = "1003", .amount = "25.00", .stub = "SALARY\rNET PAY"});
    direct({.number = "1002", .amount = "40.00"});
    app.appGlobals.gcid = "SUPERVISOR";
    gl730& f = open();
    EXPECT_EQ("History Payable Checks", f.windowTitle());
    const ChequeListModel& m = f.list();
    ASSERT_EQ(3, m.rowCount());
    EXPECT_EQ("1003", m.rows()[0].number);
    EXPECT_EQ("* PAYROLL *", m.rows()[0].payee);
    EXPECT_EQ(0, m.rows()[0].recno);
    EXPECT_EQ("1002", m.rows()[1].number);
    EXPECT_EQ("1001", m.rows()[2].number);
    // Column 3 is left out of the check; its empty string just keeps the later captions at their
    // own index.
    for (int c : {0, 1, 2, 4})
        EXPECT_EQ((QStringList{"Date", "Check No.", "Amount", "", "Payable To"}[c]),
                  m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    // A masked row is no choice.
    doubleClick(0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(f.isReleased());
}

TEST_F(HistoryVoidScreen, TheListReadsAWindowAtATime) {
    // Five rows more than one window, so the first read cannot hold them all. They are written
    // from 5000 upwards and listed from the highest, which puts 5000 in the last row.
    const int n = gl730::kWindowRows + 5;
    for (int i = 0; i < n; ++i) direct({.number = std::to_string(5000 + i), .amount = "1.00"});
    gl730& f = open();
    EXPECT_EQ(gl730::kWindowRows, f.list().rowCount());
    view()->scrollToBottom();
    QCoreApplication::processEvents();
    // list() gives a const model, hence the cast. Scrolling may already have fetched the rest; the
    // exact count below then also shows that a further fetch adds no row twice.
    const_cast<ChequeListModel&>(f.list()).fetchMore({});
    EXPECT_EQ(n, f.list().rowCount());
    EXPECT_EQ(std::to_string(5000), f.list().rows().back().number);
}

TEST_F(HistoryVoidScreen, YesAndYesVoidsTheChequeClosesTheFormAndSaysSo) {
    direct();
    gl730& f = open();
    // The answers are queued before the double-click, because both questions come up while it is
    // being handled.
    messages.expect(kSure, mb::kAnswerYes).expect(kAsVoid, mb::kAnswerYes);
    doubleClick(0);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(f.isReleased());
    EXPECT_NE(std::string::npos, host.status.toStdString().find("Check # 1001 voided"))
        << host.status.toStdString();
    // A void keeps the cheque's row and marks its payee, where a delete removes the row. The
    // supplier's paid total for the year goes back to 0.00.
    EXPECT_EQ("{VOID} - ACME SUPPLY", textOf(rows("pa008").at(0).at("pa804")));
    EXPECT_EQ(money("0.00"), paidThisYear(kVendor));

    // Opened again, the void cheque is listed at 0.00 and is no choice.
    gl730& again = open();
    ASSERT_EQ(1, again.list().rowCount());
    EXPECT_EQ("(ACME1) {VOID} - ACME SUPPLY", again.list().rows()[0].payee);
    // The same message script served the first form, so the count is compared before and after
    // instead of expecting an empty list.
    const size_t shown = messages.shown.size();
    doubleClick(0);
    EXPECT_EQ(shown, messages.shown.size());
    EXPECT_FALSE(again.isReleased());
}

// The list has no buttons: the status bar says how a cheque is taken back
// and what the two questions' answers do, and Enter chooses as a
// double-click does.
TEST_F(HistoryVoidScreen, TheStatusBarSaysHowToChooseAndEnterChoosesTheRow) {
    framework::testing::StatusBarHost bar;
    // Has to be set before open(), since the form is created from this context.
    context.host = &bar;
    direct();
    gl730& f = open();
    // Keyboard focus takes effect in the active window, so the form is activated before setFocus
    // and the Return key below.
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    EXPECT_EQ(QString(gl730::kChooseHint), bar.status);
    messages.expect(kSure, mb::kAnswerYes).expect(kAsVoid, mb::kAnswerYes);
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ("{VOID} - ACME SUPPLY", textOf(rows("pa008").at(0).at("pa804")));
    form_.reset();  // before the status bar it speaks to goes
}

TEST_F(HistoryVoidScreen, EachAnswerDoesWhatItSays) {
    struct Case {
        const char* name;
        int sure, asVoid;  // 0: not asked
        size_t rowsLeft;
        bool released;
    };
    // The order matters: one cheque serves both cases. "No" leaves it in place, with 1 row, for
    // the second case to delete, with 0 rows left.
    const Case cases[] = {
        {"no", mb::kAnswerNo, 0, 1, false},
        {"yes then no deletes", mb::kAnswerYes, mb::kAnswerNo, 0, true},
    };
    direct();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl730& f = open();
        messages.expect(kSure, c.sure);
        // With 0 no second question is queued, so answering No to the first has to end the matter.
        if (c.asVoid) messages.expect(kAsVoid, c.asVoid);
        doubleClick(0);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(c.rowsLeft, rows("pa008").size());
        EXPECT_EQ(c.released, f.isReleased());
    }
    // Read after the loop, so it is the status left by the last case, the delete.
    EXPECT_NE(std::string::npos, host.status.toStdString().find("Check # 1001 deleted"));
}

TEST_F(HistoryVoidScreen, ARefusalIsShownAndTheFormStaysOpen) {
    direct();
    {
        // Marks the cheque's gl006 record so that the void is refused. The "edit" cursor is closed
        // again before the form opens.
        db::Cursor& gl006 = session_->use("gl006", "edit");
        gl006.goTop();
        gl006.replace("gl608", Value::character("*"));
        session_->close("edit");
    }
    gl730& f = open();
    // The refusal comes after both questions have been answered Yes, so three messages are
    // expected in this order.
    messages.expect(kSure, mb::kAnswerYes)
        .expect(kAsVoid, mb::kAnswerYes)
        .expect("TICKED OR CLEARED", mb::kAnswerOk);
    doubleClick(0);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(1, f.list().rowCount());
    // The payee has no {VOID} mark, so the refused void left this record as it was.
    EXPECT_EQ("ACME SUPPLY", textOf(rows("pa008").at(0).at("pa804")));
}

}  // namespace
}  // namespace torq::payables::ui
