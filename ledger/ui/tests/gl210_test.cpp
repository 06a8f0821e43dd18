// The reconcile screen headless, over the reconciliation fixture's company:
// it opens on the six values with the lists and the opening figures, ticks
// move the figures, a sort keeps each tick with its item, Update and Close
// write the states (Close after its question) and return lrefresh, items
// other users changed stop both, the resets ask, closing asks only for
// changed ticks, History finds a closed date, and the timer shows another
// user's posting; both item previews show.
#include "ledger/ui/gl210.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ui/tests/support/bank_screen.h"
#include "ledger/ui/bank_screen_parts.h"
#include "platform/report/preview_dialog.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {
namespace {

using namespace bank_testing;
using framework::ui::FormContext;
namespace mb = framework::mb;
using L = ReconcileList;

// The inherited session, scripted messages and status host let a test compare three things after
// an action: the figures on the form, the rows in its lists and the states stored in gl006. The
// first two can move while the third stays put, which is how the tests tell a tick from a write.
class Gl210Screen : public testing::BankScreenTest {
  protected:
    void SetUp() override {
        BankScreenTest::SetUp();
        registerGl210Form(registry);
        // An answer registered under the history screen's name takes its place. It keeps the text
        // of the arguments it was opened with and returns no value, so a test can tell whether
        // History opened anything and with what.
        registry.add("misc/gl210hist",
                     framework::testing::answering([this](QVariant* a) -> std::optional<QVariant> {
                         historyOpened << framework::testing::argumentText(a);
                         return std::nullopt;
                     }));
    }
    // The default balance makes the difference zero: book 10000.00 plus cheques 600.00, less
    // deposits 1250.00, less 121.85 gives 9228.15. Another balance shifts the difference by the
    // same amount, so 9215.65 starts at -12.50. A start that fails is reported but does not end
    // the test.
    std::unique_ptr<frm_gl210> open(const char* bankBalance = "9228.15") {
        ReconciliationChoice c;
        c.bank = kBank;
        c.period = 3;
        c.asOf = day("2025-03-31");
        QVariant values = reconcileValues(c, Decimal::parse(bankBalance));
        auto form = std::make_unique<frm_gl210>(context, &values);
        form->setFormClass("misc/gl210");
        EXPECT_TRUE(form->start());
        form->show();
        return form;
    }
    // An empty or non-numeric box gives "?", so it can't be mistaken for a figure of 0.00.
    static std::string shown(const framework::ui::ctextbox* box) {
        const auto v = box->value();
        return v && v->isNumber() ? v->asDecimal().rounded(2).toString(2) : "?";
    }
    // Book, cheques, deposits, added and deducted, difference.
    static std::string figures(const frm_gl210& f) {
        return shown(f.txtBookBalance) + " " + shown(f.txtOutstandingChecks) + " " +
               shown(f.txtDepositsInTransit) + " " + shown(f.txtAddedDeducted) + " " +
               shown(f.txtDifference);
    }
    // A list's rows as "x amount" (ticked) or "  amount", in the order shown.
    static std::vector<std::string> listRows(const frm_gl210& f, L list) {
        std::vector<std::string> out;
        for (int r = 0; r < f.listed(list); ++r) {
            // Value 0 of a row is the tick and value 5 the amount as the list shows it: a transfer
            // out stored as -100.00 in gl006 reads 100.00 in the debit list.
            const framework::ui::ListRow* row = f.grid(list)->listRow(r);
            if (!row) break;
            out.push_back(std::string(row->values[0].asBool() ? "x " : "  ") +
                          row->values[5].asDecimal().toString(2));
        }
        return out;
    }
    // Finds a row by its amount as listed, because row numbers change with sorting and rereading.
    // The first match wins, so an amount must occur once in its list. A missing amount records a
    // failure and returns -1; it does not stop the test.
    static int rowOf(const frm_gl210& f, L list, const char* amount) {
        for (int r = 0; r < f.listed(list); ++r)
            if (f.grid(list)->listRow(r)->values[5].asDecimal().toString(2) == amount) return r;
        ADD_FAILURE() << amount;
        return -1;
    }
    // The live items of gl006 as "amount:state", in record order.
    std::string states() {
        std::string out;
        db::Cursor& c = session_->use("gl006", "look");
        // Reads the table itself, not the form, and skips deleted records and other companies. The
        // state is taken padded, so an unmarked item prints a blank after the colon and then the
        // separator: "25.00:  " against "7.00:+ ".
        for (c.goTop(); !c.eof(); c.skip())
            if (!c.isDeleted() && std::string(utf8::trim(c.padded("gl600"))) == kCompany)
                out += c.value("gl605").asDecimal().toString(2) + ":" + c.padded("gl608") + " ";
        session_->close("look");
        return out;
    }

    QStringList historyOpened;
};

// The stored states before a test writes anything: blank for outstanding, + for a tick that was
// saved, * for an item a reconciliation closed. 300.00, 50.00 and 75.00 appear in none of the
// three lists of bank 1000, so they must keep their blank state through every write.
constexpr const char* kOpening =
    "25.00:  119.75:  3.15:  -100.00:  1250.00:  480.25:  300.00:  7.00:+ 500.00:* 50.00:  "
    "75.00:  ";

TEST_F(Gl210Screen, OpensWithTheThreeListsAndTheFiguresOfTheUntickedRows) {
    auto f = open();
    EXPECT_EQ((std::vector<std::string>{"  480.25", "  119.75", "  25.00", "  100.00", "x 7.00"}),
              listRows(*f, L::Debit))
        << "outstanding first, then saved; the transfer shown positive";
    EXPECT_EQ((std::vector<std::string>{"  1250.00", "  3.15"}), listRows(*f, L::Credit));
    EXPECT_EQ((std::vector<std::string>{"x 500.00"}), listRows(*f, L::History));
    EXPECT_EQ("9228.15", shown(f->txtBankBalance));
    // The misc/gl200 figures for the same choice, and the same again when
    // recomputed from the unticked rows.
    EXPECT_EQ("10000.00 600.00 1250.00 -121.85 0.00", figures(*f));
    f->cmdReCalculateClick();
    EXPECT_EQ("10000.00 600.00 1250.00 -121.85 0.00", figures(*f));
    EXPECT_EQ(1000, f->Timer1->interval());
    EXPECT_TRUE(f->Timer1->isActive());
}

TEST_F(Gl210Screen, EachTickMovesTheFigureOfItsKind) {
    // Both items have to exist before open() reads the lists. They are appended after the
    // fixture's records, which is why their states come last in the final check.
    item(kCompany, "UNKNOWN KIND", "2025-03-23", "1.00", kBank);
    item(kCompany, "TRANSFERS", "2025-03-21", "-150.00", kBank, "", "", "", "*");
    auto f = open();
    const struct {
        const char* what;
        L list;
        const char* amount;
        bool on;
        const char* figures;
    } steps[] = {
        {"a service charge ticked", L::Debit, "25.00", true, "10000.00 600.00 1250.00 -96.85 -25.00"},
        {"a cheque ticked", L::Debit, "480.25", true, "10000.00 119.75 1250.00 -96.85 455.25"},
        {"a saved charge unticked", L::Debit, "7.00", false,
         "10000.00 119.75 1250.00 -103.85 462.25"},
        {"a transfer out ticked", L::Debit, "100.00", true,
         "10000.00 119.75 1250.00 -3.85 362.25"},
        {"a kind outside the ten counts nowhere", L::Debit, "1.00", true,
         "10000.00 119.75 1250.00 -3.85 362.25"},
        {"a closed deposit unticked", L::History, "500.00", false,
         "10000.00 119.75 1750.00 -3.85 862.25"},
        {"a closed transfer unticked is deducted", L::History, "-150.00", false,
         "10000.00 119.75 1750.00 -153.85 1012.25"},
        {"a deposit ticked", L::Credit, "1250.00", true, "10000.00 119.75 500.00 -153.85 -237.75"},
        {"the cheque unticked again", L::Debit, "480.25", false,
         "10000.00 600.00 500.00 -153.85 -718.00"},
    };
    // The steps build on each other, so their order matters. Each difference is the bank balance
    // less (book + cheques - deposits + added and deducted): after the first step 9228.15 -
    // (10000.00 + 600.00 - 1250.00 - 96.85) = -25.00. The 1.00 of unknown kind is missing from
    // that -96.85 even while it is still unticked.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        f->tick(s.list, rowOf(*f, s.list, s.amount), s.on);
        f->cmdReCalculateClick();
        EXPECT_EQ(s.figures, figures(*f));
    }
    EXPECT_EQ(kOpening + std::string("1.00:  -150.00:* "), states()) << "nothing is written";
}

TEST_F(Gl210Screen, UpdateAfterASortWritesEachItemsOwnTickAndCloses) {
    auto f = open();
    QSignalSpy sorted(f.get(), &frm_gl210::sorted);
    f->sortDebits[0]->setChecked(true);
    f->clickSort(L::Debit, 0);
    // The signal may come during clickSort or later from the event loop. Counting first covers the
    // early case, in which wait() would look for a second signal and time out.
    ASSERT_TRUE(sorted.count() > 0 || sorted.wait(5000));
    EXPECT_EQ((std::vector<std::string>{"x 7.00", "  25.00", "  100.00", "  119.75", "  480.25"}),
              listRows(*f, L::Debit));
    // The box of another field clears this one and leaves the order.
    f->sortDebits[2]->setChecked(false);
    f->clickSort(L::Debit, 2);
    EXPECT_FALSE(f->sortDebits[0]->isChecked());
    EXPECT_EQ("  25.00", listRows(*f, L::Debit)[1]);
    // These row numbers hold only for the sorted order, where 7.00 is row 0 and 25.00 row 1.
    // Before the sort the same rows were 480.25 and 119.75, so a tick written by its old position
    // would show up in the states below.
    f->tick(L::Debit, 1, true);   // 25.00
    f->tick(L::Debit, 0, false);  // 7.00
    f->tick(L::History, 0, false);
    f->cmdUpdateClick();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QVariant(true), f->uRetVal());
    // Update can move a state either way: 25.00 goes from blank to +, 7.00 from + to blank, and
    // the closed 500.00, now unticked, from * to +.
    EXPECT_EQ(
        "25.00:+ 119.75:  3.15:  -100.00:  1250.00:  480.25:  300.00:  7.00:  500.00:+ 50.00:  "
        "75.00:  ",
        states());
    // The count takes in every listed item, changed or not: five debits, two credits and one from
    // the history list.
    EXPECT_EQ("Bank 1000: the states of 8 items saved.", host.status.toStdString());
}

TEST_F(Gl210Screen, CloseAsksWithTheDifferenceAndKeepsTheReconciliation) {
    // This balance is 12.50 below the one that agrees, so the question must show $-12.50.
    // Answering No has to leave the form open, gl006h empty and the states as they were.
    auto f = open("9215.65");
    messages.expect("RECORDs?\n   (+/- Difference: $-12.50)", mb::kAnswerNo);
    f->cmdCloseClick();
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(rows("gl006h").empty());
    EXPECT_EQ(kOpening, states());

    // Ticking the cheque takes 480.25 out of the outstanding cheques and raises the difference by
    // as much: -12.50 + 480.25 = 467.75. A difference other than zero is put in the question but
    // does not prevent the close.
    f->tick(L::Debit, rowOf(*f, L::Debit, "480.25"), true);
    f->cmdReCalculateClick();
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE (CLOSE) BANK RECONCILIATION RECORDs?\n   "
                    "(+/- Difference: $467.75)",
                    mb::kAnswerYes);
    f->cmdCloseClick();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(QVariant(true), f->uRetVal());
    // Closing marks the ticked items *, both the cheque ticked just now and 7.00, whose + was
    // saved earlier. Those are the two items closed in the status text; the eight states written
    // include the unticked rows and 500.00, which was * already.
    EXPECT_EQ(
        "25.00:  119.75:  3.15:  -100.00:  1250.00:  480.25:* 300.00:  7.00:* 500.00:* 50.00:  "
        "75.00:  ",
        states());
    const auto history = rows("gl006h");
    ASSERT_EQ(1u, history.size());
    EXPECT_EQ("9215.65", ledger::testing::textOf(history[0].at("gl604")));
    EXPECT_EQ("10000.00", ledger::testing::textOf(history[0].at("gl605")));
    EXPECT_EQ("3", ledger::testing::textOf(history[0].at("gl603")));
    EXPECT_EQ("Bank 1000 reconciled as of 03/31/2025: 2 items closed, 8 states written.",
              host.status.toStdString());
}

TEST_F(Gl210Screen, AnItemAnotherUserChangedStopsTheWriteAndTheListsAreReadAgain) {
    auto f = open();
    f->tick(L::Debit, rowOf(*f, L::Debit, "480.25"), true);
    {
        // A second session makes the change, so the form's lists still hold the old blank state of
        // this record when Update runs.
        auto other = newSession();
        db::Cursor& row = other->use("gl006", "look");
        row.go(1);  // the service charge of 25.00, saved by another user
        row.replace("gl608", Value::character("+"));
        other->close("look");
    }
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "update");
        if (closing) {
            // The refused Update reread the lists and dropped this tick, so it is made again
            // before Close. This time the other user deletes record 2, the cheque of 119.75, so
            // the round covers a vanished item as well as a changed one.
            f->tick(L::Debit, rowOf(*f, L::Debit, "480.25"), true);
            {
                auto other = newSession();
                db::Cursor& row = other->use("gl006", "look");
                row.go(2);
                row.markDeleted();
                other->close("look");
            }
            messages.expect("ARE YOU SURE", mb::kAnswerYes);
        }
        // Close asks its question first and finds the conflict only after the Yes, hence two
        // expected messages in that round and one for Update.
        messages.expect("1 ITEMS WERE CHANGED BY OTHER USERS.", mb::kAnswerOk);
        if (closing)
            f->cmdCloseClick();
        else
            f->cmdUpdateClick();
        EXPECT_FALSE(f->isReleased());
        EXPECT_TRUE(rows("gl006h").empty());
        EXPECT_FALSE(f->reconciliation().ticksChanged()) << "the ticks are read again";
    }
    // 119.75 is gone, and 25.00 has moved from the outstanding rows to the saved ones with the
    // other user's +. The tick on 480.25 was not kept.
    EXPECT_EQ((std::vector<std::string>{"  480.25", "  100.00", "x 7.00", "x 25.00"}),
              listRows(*f, L::Debit))
        << "the lists as they are now";
    EXPECT_EQ(QVariant(false), f->uRetVal());
}

TEST_F(Gl210Screen, AResetAsksThenUnticksTheWholeList) {
    auto f = open();
    f->tick(L::Debit, 0, true);
    messages.expect("ARE YOU SURE YOU WANT TO RE-SET ALL (DEBIT) BANK RECONCILIATION RECORDs?",
                    mb::kAnswerNo);
    // After a No the box must clear itself, or it would look as if the reset had been done; the
    // tick on 480.25 stays.
    f->chkReSetDebits->click();
    EXPECT_FALSE(f->chkReSetDebits->isChecked());
    EXPECT_EQ("x 480.25", listRows(*f, L::Debit)[0]);
    messages.expect("(DEBIT)", mb::kAnswerYes);
    f->chkReSetDebits->click();
    EXPECT_EQ((std::vector<std::string>{"  480.25", "  119.75", "  25.00", "  100.00", "  7.00"}),
              listRows(*f, L::Debit));
    EXPECT_EQ("x 500.00", listRows(*f, L::History)[0]) << "the history list is left as it is";
    f->cmdReCalculateClick();
    // Only 7.00 differs from the opening figures, since 480.25 was outstanding then too: -121.85 -
    // 7.00 = -128.85, and the difference rises to 7.00. The stored states do not change until
    // Update or Close.
    EXPECT_EQ("10000.00 600.00 1250.00 -128.85 7.00", figures(*f));
    EXPECT_EQ(kOpening, states());
    messages.expect("(CREDIT)", mb::kAnswerYes);
    f->chkReSetCredits->click();
}

TEST_F(Gl210Screen, ClosingAsksOnlyWhenTicksChangedAndWritesNothing) {
    {
        auto f = open();
        f->tick(L::Debit, 0, true);
        // No message is scripted here: what counts is whether the ticks differ from those listed,
        // not whether a row was touched.
        f->tick(L::Debit, 0, false);  // back as listed
        EXPECT_TRUE(f->close());
        EXPECT_EQ(QVariant(false), f->uRetVal());
    }
    auto f = open();
    f->tick(L::Credit, 0, true);
    messages.expect("", mb::kAnswerNo);
    EXPECT_FALSE(f->close());
    messages.expect("", mb::kAnswerYes);
    EXPECT_TRUE(f->close());
    // The return value stays false when the form is closed without a write, even after a Yes, so
    // the caller can tell it from Update and Close.
    EXPECT_EQ(QVariant(false), f->uRetVal());
    EXPECT_EQ(kOpening, states());
    EXPECT_TRUE(rows("gl006h").empty());
}

TEST_F(Gl210Screen, HistoryOpensOnlyAClosedReconciliationOfTheBank) {
    auto f = open();
    f->cmdPrint1Click();  // no date: nothing
    EXPECT_TRUE(messages.shown.empty());
    f->txtASOFdate->setValue(Value::date(day("2025-02-28")));
    messages.expect("02/28/2025 IS NOT RECORDED AS A HISTORY SAVED BANK RECONCILIATION ON FILE - "
                    "PLEASE VERIFY DATE BEFORE PROCEEDING",
                    mb::kAnswerOk);
    f->cmdPrint1Click();
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown[0].type);
    EXPECT_TRUE(historyOpened.isEmpty());
    // The other bank's row for the same date goes in first, so a search by date alone would meet
    // it before the one of bank 1000.
    for (const char* bank : {kSecondBank, kBank}) {
        db::Cursor& h = session_->use("gl006h", "setup");
        h.append({{"gl600", Value::character(kCompany)},
                  {"gl601", Value::character(bank)},
                  {"gl602", Value::date(day("2025-02-28"))},
                  {"gl603", num("2")}});
        session_->close("setup");
    }
    f->cmdPrint1Click();
    ASSERT_EQ(1, historyOpened.size());
    EXPECT_TRUE(historyOpened[0].contains("1000")) << historyOpened[0].toStdString();
    EXPECT_TRUE(historyOpened[0].contains("0.00")) << historyOpened[0].toStdString();
    EXPECT_TRUE(f->isVisible()) << "shown again after the history screen";
}

TEST_F(Gl210Screen, TheTimerShowsAnotherUsersPostingAndWaitsWhileADateIsTyped) {
    auto f = open();
    journal(FiscalYear::Current, kCompany, kBank, 3, "2025-03-30", "12.50");
    // Nothing is clicked here; the running timer alone has to bring in the posting. Book rises by
    // 12.50 to 10012.50, and the difference falls from 0.00 to -12.50.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(shown(f->txtBookBalance)),
                              QString("10012.50"), 3000);
    EXPECT_EQ("-12.50", shown(f->txtDifference));
    // A field can only take the keyboard focus in an active window, and both changes arrive
    // through the event loop, hence the waiting checks.
    f->activateWindow();
    f->txtASOFdate->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(f->txtASOFdate->hasFocus(), 1000);
    // While the date field has the focus the interval is 100 seconds instead of one, so a refresh
    // does not interrupt typing. Leaving the field restores 1000.
    EXPECT_EQ(100000, f->Timer1->interval());
    f->Grid1->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(f->Timer1->interval(), 1000, 1000);
}

TEST_F(Gl210Screen, BothPreviewButtonsShowTheirItemsAndLeaveNoWorkTableOpen) {
    auto f = open();
    f->tick(L::Debit, rowOf(*f, L::Debit, "25.00"), true);
    for (framework::ui::ccommandbutton* button : {f->cmdPrint1A, f->cmdPrint1B}) {
        SCOPED_TRACE(button->accessibleName().toStdString());
        ASSERT_TRUE(button->isEnabled());
        int pages = 0;
        // The handler is set before the click because the preview opens and closes within it.
        // pages starts at 0, so a preview that never appears fails the check for 1.
        framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
            pages = preview.pageCount();
            preview.reject();
        });
        button->click();
        EXPECT_EQ(1, pages);
        // The work table must be closed after each preview; the second button runs on the same
        // form and session.
        EXPECT_FALSE(f->session()->isOpen("rept"));
    }
}

TEST_F(Gl210Screen, EachListShowsItsColumnsInItsWidthWithTheNumbersAndAmountsWhole) {
    auto f = open();
    f->resize(1000, 620);
    f->show();
    for (L which : {L::Debit, L::Credit, L::History}) {
        SCOPED_TRACE(int(which));
        framework::ui::cgrid* g = f->grid(which);
        // Lets the resize reach the grid before its widths are measured.
        QCoreApplication::processEvents();
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width())
            << "no sideways scrolling for the columns shown";
        // Dates, references, cheque numbers and amounts must fit whole in the grid's own font.
        // Column 3 is left out of the check, so it is the one that may be cut short.
        const QFontMetrics metrics(g->font());
        for (const auto& [column, widest] :
             {std::pair{1, "03/31/2025"}, {2, "000012"}, {4, "0000000102"}, {5, "-1250.00"}})
            EXPECT_GE(g->columnWidth(column), metrics.horizontalAdvance(widest)) << widest;
    }
}

}  // namespace
}  // namespace torq::ledger::ui
