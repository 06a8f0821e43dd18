// The account master driven offscreen as a user would: its states, adding
// accounts under the type rules, showing balances and budgets, stepping
// through the chart, deleting, the listing, and its buttons not yet in use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "framework/ui/testing/printers.h"

#include "framework/message_service.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/status_bar.h"
#include "ledger/account_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "shell/screen_registry.h"
#include "support/chart_form_test.h"

#include <deque>

namespace torq::ledger::ui {
namespace {

using namespace chart_testing;
using framework::ui::ccommandbutton;
namespace mb = framework::mb;

// Fixture under its own suite name, so the helper process and test filters can address these tests
// as a group. Its members come from ChartFormTest: the company data, the scripted messages, and
// open, show, choose and box.
class AccountMaster : public ChartFormTest {};

// The question a form with edits puts before it drops them. Tests queue its answer before the
// click or key that raises it; where none is queued, the form is expected to let go without
// asking.
constexpr const char* kDiscard = "Discard your changes and close?";
constexpr const char* kRootVariable = "TORQ_GL_FRM_ROOT";

// Another user's running copy: on "delete <row>" it deletes that account of
// the installation named by kRootVariable, as its account master's Delete
// does, and answers "deleted" (or "history" when it was refused).
TEST(AccountMasterHelper, DISABLED_DeletesAnAccountWhenTold) {
    // The DISABLED_ prefix keeps this out of ordinary runs. Should someone run the disabled tests
    // by hand, the missing variable makes it skip before any database is opened.
    const char* root = std::getenv(kRootVariable);
    if (!root) GTEST_SKIP() << "only runs as a helper of the account master tests";
    // The ledger, chart and shell tables are all declared before the installation receives the
    // catalogue, since deleteAccount works on them through the session opened from it.
    auto catalogue = std::make_shared<db::Catalogue>();
    ledger::declareTables(*catalogue);
    ledger::declareChartTables(*catalogue);
    shell::declareTables(*catalogue);
    db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, false));
    db::Location location(installation, std::filesystem::path(root) / "COMPANY", false);
    db::Session session(location);
    // Serves one command at a time, so the parent decides when the deletion happens. The parent's
    // send gets its answer only after deleteAccount has returned, which fixes the order of the two
    // users' actions.
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        long long recno = 0;
        // Another word, or a delete without a readable number, is dropped without a reply. "delete
        // 1" gives recno 1, a record number and not an account code.
        if (command != "delete" || !(words >> recno)) return;
        torq::testing::reply(deleteAccount(session, recno) == DeleteOutcome::Deleted ? "deleted"
                                                                                     : "history");
    });
}

// The enabled buttons, by caption.
QStringList enabledButtons(const GL_FRM& f) {
    // The result follows the order of the list below, not the layout on the screen, so expected
    // lists must be written in that order. A button with no caption is reported by its object
    // name, which is how cmdRenameCode and cmdMergeCode appear in the expectations.
    QStringList out;
    for (ccommandbutton* b :
         {f.cmdNew, f.cmdModify, f.cmdDelete, f.cmdAccept, f.cmdCancel, f.cmdPrevious, f.cmdNext,
          f.cmdPrint, f.cmdRenameCode, f.cmdMergeCode})
        if (b->isEnabled()) out << (b->text().isEmpty() ? b->objectName() : b->text());
    return out;
}

TEST_F(AccountMaster, EachStateEnablesItsControlsAndClosesAtOnceOnlyInBrowse) {
    // The account exists before the form opens, so Modify has something to offer. The test then
    // walks Browse, Add, Browse, Edit and Browse on one form, and each stage relies on the one
    // before having been left cleanly.
    const long long cash = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    GL_FRM& f = open();
    EXPECT_EQ(QString("G/L Account Master Table"), f.windowTitle());
    EXPECT_EQ(GL_FRM::State::Browse, f.state());
    EXPECT_EQ((QStringList{"Add", "Modify", "Print"}), enabledButtons(f));
    EXPECT_FALSE(f.txtCode->isEnabled());
    EXPECT_FALSE(f.cmbGl001Gl103->isEnabled());
    // No answer is queued here: in Browse there is nothing to lose, so the form must agree to
    // close without a question.
    EXPECT_TRUE(f.QueryUnload());

    f.cmdNew->click();
    EXPECT_EQ(GL_FRM::State::Add, f.state());
    EXPECT_EQ((QStringList{"Accept", "Cancel"}), enabledButtons(f));
    EXPECT_TRUE(f.txtCode->isEnabled());
    EXPECT_TRUE(f.txtCode->hasFocus());
    EXPECT_TRUE(f.txtGl001Gl102->isEnabled());
    EXPECT_TRUE(f.cmbGl001Gl103->isEnabled());
    // A code typed is an edit: Esc asks before dropping it.
    QTest::keyClicks(f.txtCode, "2000");
    // The answer has to be queued before the key is sent, because the question is raised and
    // answered while the key is being handled. No must leave both the form and its Add state as
    // they were.
    messages.expect(kDiscard, mb::kAnswerNo);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(GL_FRM::State::Add, f.state());
    messages.expect(kDiscard, mb::kAnswerYes);
    f.cmdCancel->click();

    show(cash);
    EXPECT_EQ(GL_FRM::State::Edit, f.state());
    // Add, Modify and Print go dark while an account is being edited, and Delete, Previous, Next,
    // Rename and Merge come on. Compare the Add state above, where only Accept and Cancel are live
    // because there is no stored account to act on.
    EXPECT_EQ((QStringList{"Delete", "Accept", "Cancel", "Previous", "Next", "cmdRenameCode",
                           "cmdMergeCode"}),
              enabledButtons(f));
    // The code cannot be typed over in Edit. An existing account gets another code through the
    // rename button, which also changes the records that refer to it.
    EXPECT_FALSE(f.txtCode->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.txtGl001Gl102, f.cmbGl001Gl103, f.cmbGl001Gl157, f.cmbGl001Gl156, f.cmbGl001Gl158,
             f.cmbGl001Gl160, f.cmbGl001Gl1d7, f.chkGl001Gl1d8, f.spnGl001Gl1d9, f.spnGl001Gl1e0,
             f.cmbGl001Gl1e1})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Balances and period amounts are for reading only, even in Edit.
    EXPECT_FALSE(f.txtBalance->isEnabled());
    EXPECT_FALSE(box(1, "txtStartingBalance")->isEnabled());
    EXPECT_FALSE(box(1, "txtPeriod01")->isEnabled());
    // Nothing typed yet: the account may be let go without a question.
    EXPECT_TRUE(messages.allAnswered());
    // Real key presses are sent so that the form sees a user's edit. From here on, letting the
    // account go must raise the question, where a moment earlier it would not have.
    QTest::keyClicks(f.txtGl001Gl102, " ON HAND");
    messages.expect(kDiscard, mb::kAnswerNo);
    EXPECT_FALSE(f.close());
    EXPECT_EQ(GL_FRM::State::Edit, f.state());

    messages.expect(kDiscard, mb::kAnswerYes);
    f.cmdCancel->click();
    EXPECT_EQ(GL_FRM::State::Browse, f.state());
    // Cancel empties the controls, including the list selection, which goes to -1 rather than to a
    // first entry.
    EXPECT_EQ(QString(), f.txtCode->text());
    EXPECT_EQ(QString(), f.txtBalance->text());
    EXPECT_EQ(-1, f.cmbGl001Gl103->currentIndex());
    EXPECT_TRUE(f.cmdModify->hasFocus());
    // The record number outlives the clearing of the screen, so the form still knows which account
    // was last shown although its boxes are empty.
    EXPECT_EQ(cash, f.nrecno);
    EXPECT_TRUE(f.QueryUnload());
}

TEST_F(AccountMaster, TheListsOfferTheirValuesAndThePrintDepartmentOnlyWhenThereAreDepartments) {
    company.add("cr001", {{"cr100", text(kCompany)},
                          {"cr101", text("CAN")},
                          {"cr102", amount("1")},
                          {"cr103", text("CANADIAN DOLLAR")}});
    // EUR differs from CAN in having 0 in cr102. The currency list is expected to hold CAN alone,
    // so a row with 0 there is left out.
    company.add("cr001", {{"cr100", text(kCompany)},
                          {"cr101", text("EUR")},
                          {"cr102", amount("0")},
                          {"cr103", text("EURO")}});
    {
        // The first form belongs to a company with no departments. The second open, after gl002
        // has gained a row, is needed because the print list is judged when a form opens.
        GL_FRM& f = open();
        EXPECT_EQ(qtexts(accountTypes()), items(f.cmbGl001Gl103));
        EXPECT_EQ((QStringList{"CAN"}), items(f.cmbGl001Gl156));
        // The 28 entries include the blank one at row 0, so a count taken from the values alone
        // would be one short.
        EXPECT_EQ(28, f.cmbGl001Gl160->count());
        EXPECT_EQ(QString(), f.cmbGl001Gl160->itemText(0));
        EXPECT_EQ(6, f.cmbGl001Gl1e1->count());
        // These two lists depend on the account's type and profit and loss code, so they are empty
        // while no account is shown.
        EXPECT_EQ(0, f.cmbGl001Gl157->count());
        EXPECT_EQ(0, f.cmbGl001Gl1d7->count());
        // isHidden is asked here, which tells whether the box itself was hidden, whatever the
        // state of the window around it.
        EXPECT_TRUE(f.cmbPrint->isHidden());
    }
    company.add("gl002", {{"gl200", text(kCompany)}, {"gl201", text("A")}, {"gl202", text("NEW")}});
    GL_FRM& f = open();
    EXPECT_FALSE(f.cmbPrint->isHidden());
    // The print list ends with a blank entry after the departments, while the account's own
    // department list holds just the codes. With one department that is two rows against one.
    EXPECT_EQ((QStringList{"A", ""}), items(f.cmbPrint));
    EXPECT_EQ((QStringList{"A"}), items(f.cmbGl001Gl158));
}

TEST_F(AccountMaster, TheListsOfCodesShowEachCodesNameBesideIt) {
    company.add("cr001", {{"cr100", text(kCompany)},
                          {"cr101", text("CAN")},
                          {"cr102", amount("1")},
                          {"cr103", text("CANADIAN DOLLAR")}});
    company.add("gl002", {{"gl200", text(kCompany)}, {"gl201", text("A")}, {"gl202", text("NEW")}});
    GL_FRM& f = open();
    // Reads the drop-down's own model, column 0 for the code and column 1 for the name. The text
    // of the closed box would not show whether the name column is filled.
    const auto shown = [](const framework::ui::ccombobox* box, int row) {
        const QAbstractItemModel* list = box->view()->model();
        return QStringList{list->index(row, 0).data().toString(),
                           list->index(row, 1).data().toString()};
    };
    EXPECT_EQ((QStringList{"CAN", "CANADIAN DOLLAR"}), shown(f.cmbGl001Gl156, 0));
    EXPECT_EQ((QStringList{"A", "NEW"}), shown(f.cmbGl001Gl158, 0));
    EXPECT_EQ((QStringList{"A", "NEW"}), shown(f.cmbPrint, 0));
    // This list has no rows until a type and profit and loss code call for them, so only its two
    // columns can be checked here.
    EXPECT_EQ(2, f.cmbGl001Gl1d7->columnCount());
}

TEST_F(AccountMaster, AddingAnAccountOfEachTypeAndProfitAndLossCodeSavesItsFields) {
    struct Added {
        std::string type;
        std::string profitLoss;
    };
    // A type without profit and loss codes yields one account with an empty code; a type with
    // codes yields one account for each of them. The combinations come from the same rules the
    // form uses, so the list follows those rules.
    std::vector<Added> accounts;
    for (const std::string& type : accountTypes()) {
        const auto& codes = profitLossCodes(type);
        if (codes.empty()) accounts.push_back({type, ""});
        for (const std::string& code : codes) accounts.push_back({type, code});
    }
    // Pins the number of combinations. Without it, an empty or shortened rule table would let both
    // loops below pass while testing little or nothing.
    ASSERT_EQ(22u, accounts.size());
    GL_FRM& f = open();
    // Codes run from 1000 upwards in the order of the list. As the table starts empty, the first
    // account becomes record 1 and the last, 1021, becomes record 22.
    int number = 1000;
    for (const Added& a : accounts) {
        const QString code = QString::number(number++);
        f.cmdNew->click();
        QTest::keyClicks(f.txtCode, code);
        ASSERT_EQ(GL_FRM::State::Add, f.state()) << code.toStdString();
        // The previous round left a type chosen and saved; a new account must start with none, so
        // nothing leaks from one account into the next.
        EXPECT_EQ(-1, f.cmbGl001Gl103->currentIndex());
        EXPECT_FALSE(box(1, "txtBudget01")->isEnabled());  // a new account has no budgets yet
        choose(f.cmbGl001Gl103, QString::fromStdString(a.type));
        // Choosing the type refills the profit and loss list, so the type has to be chosen before
        // the code, or the code would not be there to choose.
        EXPECT_EQ(qtexts(profitLossCodes(a.type)), items(f.cmbGl001Gl157)) << a.type;
        if (!a.profitLoss.empty()) choose(f.cmbGl001Gl157, QString::fromStdString(a.profitLoss));
        f.txtGl001Gl102->setText("ACCOUNT " + code);
        f.cmdAccept->click();
        EXPECT_EQ(GL_FRM::State::Browse, f.state());
    }
    EXPECT_TRUE(messages.shown.empty());
    // A separate session reads the table, so what is counted is what was written to the database
    // and not what the form's own session holds.
    auto reader = company.newSession();
    db::Cursor& gl001 = reader->use("gl001");
    ASSERT_EQ(long(accounts.size()), gl001.recordCount());
    number = 1000;
    for (const Added& a : accounts) {
        // Taken before number is advanced on the next line: 1000 gives record 1, 1001 gives record
        // 2.
        const long long recno = number - 999;
        const std::string code = std::to_string(number++);
        EXPECT_EQ(kCompany, company.textOf(recno, "gl100"));
        // Codes are stored filled with spaces to eight characters, so "1000" is kept as "1000
        // ". paddedOf shows the spaces where the other checks compare trimmed text.
        EXPECT_EQ(code + "    ", company.paddedOf(recno, "gl101"));
        EXPECT_EQ("ACCOUNT " + code, company.textOf(recno, "gl102"));
        EXPECT_EQ(a.type, company.textOf(recno, "gl103"));
        EXPECT_EQ(a.profitLoss, company.textOf(recno, "gl157")) << code;
        // No currency was chosen in the loop above, so CAN here is the value the form supplied by
        // itself for a new account.
        EXPECT_EQ("CAN", company.textOf(recno, "gl156"));
    }
}

TEST_F(AccountMaster, CtrlWIsAcceptAsFileSaveIsElsewhere) {
    GL_FRM& f = open();
    // Qt delivers shortcuts to the active window, so the test waits until the form is active
    // before it relies on Ctrl+W.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.cmdNew->click();
    QTest::keyClicks(f.txtCode, "1010");
    f.txtGl001Gl102->setText("BANK");
    // The key goes to the name box and not to the form, as it would with a user still in the
    // field. The shortcut must work from there and save the text of that same box.
    QTest::keyClick(f.txtGl001Gl102, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(GL_FRM::State::Browse, f.state());
    EXPECT_EQ("BANK", company.textOf(1, "gl102"));
    show(1);
    f.txtGl001Gl102->setText("BANK ACCOUNT");
    QTest::keyClick(f.txtGl001Gl102, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(GL_FRM::State::Browse, f.state());
    EXPECT_EQ("BANK ACCOUNT", company.textOf(1, "gl102"));
}

// A new user types the code, presses Return or Tab and goes on typing the
// name: the name must land on the new account's name, not on the end of its
// code, and nothing is written before Accept, so Cancel leaves no account.
TEST_F(AccountMaster, ReturnOrTabAfterANewCodeMovesToItsNameAndOnlyAcceptWritesIt) {
    company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    framework::testing::StatusBarHost host;
    // The host is put in the context before the form is opened, so that the form's status messages
    // reach the string this test reads.
    context.host = &host;
    // accept tells whether Accept or Cancel ends the round, and created whether a record should
    // result. The two differ for the duplicate code, where Accept is pressed but refused.
    struct Case {
        const char* code;
        Qt::Key key;
        bool accept;
        bool created;
    } cases[] = {{"1010", Qt::Key_Return, true, true},
                 {"1020", Qt::Key_Enter, true, true},
                 {"1030", Qt::Key_Tab, true, true},
                 {"5100", Qt::Key_Tab, false, false},     // cancelled: nothing left behind
                 {"5200", Qt::Key_Return, false, false},  // as with Return
                 {"1000", Qt::Key_Tab, true, false}};     // a duplicate: refused at Accept
    GL_FRM& f = open();
    // Number of records expected, starting with the one added above and raised only after a
    // successful Accept. Three rounds create an account, so it ends at 4.
    long long expected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A message left from the round before would hide both a missing one and one that came too
        // early.
        host.status.clear();
        f.cmdNew->click();
        QTest::keyClicks(f.txtCode, c.code);
        QTest::keyClick(f.txtCode, c.key);
        EXPECT_EQ(GL_FRM::State::Add, f.state());
        EXPECT_TRUE(f.txtGl001Gl102->hasFocus());
        // The keys go to whatever widget holds the focus. Sent to the name box directly, they
        // would land there even if the focus had stayed in the code box, and the error this test
        // guards against would go unseen.
        QTest::keyClicks(QApplication::focusWidget(), "IN BANK");
        EXPECT_EQ(QString(c.code), f.txtCode->text().trimmed());
        EXPECT_EQ(QString("IN BANK"), f.txtGl001Gl102->text());
        choose(f.cmbGl001Gl103, "CURRENT ASSETS");
        // Nothing is written, and nothing said, before Accept.
        EXPECT_EQ(expected, company.newSession()->use("gl001").recordCount());
        EXPECT_EQ(QString(), host.status);
        if (!c.accept) {
            messages.expect(kDiscard, mb::kAnswerYes);
            f.cmdCancel->click();
            EXPECT_EQ(GL_FRM::State::Browse, f.state());
            continue;
        }
        // Code 1000 already belongs to the first account. Leaving the box with Tab raised no
        // objection; the check comes at Accept, which must keep the Add state, put the focus back
        // in the code box and leave the name typed.
        if (!c.created) {
            messages.expect("G/L CODE is a DUPLICATE entry. Please RE-ENTER before proceeding",
                            mb::kAnswerOk);
            f.cmdAccept->click();
            EXPECT_EQ(GL_FRM::State::Add, f.state());
            EXPECT_TRUE(f.txtCode->hasFocus());
            EXPECT_EQ(QString("IN BANK"), f.txtGl001Gl102->text());
            messages.expect(kDiscard, mb::kAnswerYes);
            f.cmdCancel->click();
            continue;
        }
        f.cmdAccept->click();
        ++expected;
        ASSERT_EQ(GL_FRM::State::Browse, f.state());
        EXPECT_EQ(QString("Account %1 saved.").arg(c.code), host.status);
        // After a save nrecno points at the new record although the screen has been cleared, which
        // lets the stored fields be read back without searching for the code.
        EXPECT_EQ(std::string(c.code) + "    ", company.paddedOf(f.nrecno, "gl101"));
        EXPECT_EQ("IN BANK", company.textOf(f.nrecno, "gl102"));
        EXPECT_EQ("CURRENT ASSETS", company.textOf(f.nrecno, "gl103"));
        EXPECT_EQ("CAN", company.textOf(f.nrecno, "gl156"));
    }
    EXPECT_TRUE(messages.allAnswered());
    auto reader = company.newSession();
    db::Cursor& gl001 = reader->use("gl001");
    // One account from the start and three created; the two cancelled and the one refused added
    // none. The loop then reads each record, so a stray one without a type would be caught as
    // well.
    EXPECT_EQ(4, gl001.recordCount());
    for (long long row = 1; row <= gl001.recordCount(); ++row)
        EXPECT_EQ("CURRENT ASSETS", company.textOf(row, "gl103")) << row;
}

// The form clears once an account is saved: the status bar keeps which one,
// after Accept and after the save that Next makes before moving on.
TEST_F(AccountMaster, ASaveSaysOnTheStatusBarWhichAccountItKept) {
    company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    company.account(kCompany, "2000", "PAYABLES", "CURRENT LIABILITIES");
    framework::testing::StatusBarHost host;
    context.host = &host;
    GL_FRM& f = open();
    show(1);
    f.cmdAccept->click();
    EXPECT_EQ(QString("Account 1000 saved."), host.status);
    // The next save reports the same account in the same words, so the old text must go first or
    // the check after Next would pass without a new message.
    host.status.clear();
    show(1);
    f.cmdNext->click();
    EXPECT_EQ(QString("Account 1000 saved."), host.status);
    // Next has saved record 1 and moved to record 2, still in Edit, so the Accept that follows
    // saves 2000 without the account being shown again.
    ASSERT_EQ(2, f.nrecno);
    f.cmdAccept->click();
    EXPECT_EQ(QString("Account 2000 saved."), host.status);
    f.cmdNew->click();
    QTest::keyClicks(f.txtCode, "1010");
    f.cmdAccept->click();
    EXPECT_EQ(QString("Account 1010 saved."), host.status);
    EXPECT_TRUE(messages.shown.empty());
}

// Tab out of an empty code box is plain navigation: no refusal is shown.
TEST_F(AccountMaster, TabOutOfAnEmptyNewCodeAsksNothing) {
    GL_FRM& f = open();
    f.cmdNew->click();
    QTest::keyClick(f.txtCode, Qt::Key_Tab);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(GL_FRM::State::Add, f.state());
}

TEST_F(AccountMaster, ANewCodeIsStoredAsTypedAndMayReuseARemovedAccountsCode) {
    // The account is removed through the form's own Delete, so the test starts from what that
    // button leaves in the table and not from a row removed by other means.
    const long long removed = company.account(kCompany, "7000", "OLD", "EXPENSE");
    GL_FRM& f = open();
    show(removed);
    messages.expect("ARE YOU SURE YOU WANT TO DELETE?", mb::kAnswerYes);
    f.cmdDelete->click();
    ASSERT_TRUE(company.deleted("gl001", removed));

    // The first code is the one just freed. The second starts with a space and has small letters,
    // which shows that the code is neither trimmed on the left nor put in capitals.
    for (const char* typed : {"7000", " ab1"}) {
        f.cmdNew->click();
        QTest::keyClicks(f.txtCode, typed);
        f.cmdAccept->click();
        ASSERT_EQ(GL_FRM::State::Browse, f.state()) << typed;
        // Reusing the code must make a new record. The removed one keeps its place in the table
        // and is not taken up again.
        EXPECT_NE(removed, f.nrecno);
        // Both codes are four characters long, so adding four spaces gives exactly the stored
        // width of eight: " ab1" becomes " ab1    ".
        EXPECT_EQ((std::string(typed) + "    ").substr(0, 8), company.paddedOf(f.nrecno, "gl101"));
    }
    EXPECT_TRUE(messages.allAnswered());
    // The single message is the question asked by Delete. Neither new code raised one, not even
    // the code of the removed account.
    EXPECT_EQ(1u, messages.shown.size());
}

TEST_F(AccountMaster, SavingKeepsAStoredValueItsListNoLongerOffers) {
    company.add("cr001", {{"cr100", text(kCompany)},
                          {"cr101", text("CAN")},
                          {"cr102", amount("1")},
                          {"cr103", text("CANADIAN DOLLAR")}});
    company.add("cr001", {{"cr100", text(kCompany)},
                          {"cr101", text("EUR")},
                          {"cr102", amount("0")},
                          {"cr103", text("EURO")}});
    // Both stored values are outside their lists: EUR has 0 in cr102, and no department Z has been
    // added. The account is still valid and must survive an edit of another field.
    const long long euro = company.account(kCompany, "1010", "EURO BANK", "CURRENT ASSETS", "",
                                           {{"gl156", text("EUR")}, {"gl158", text("Z")}});
    GL_FRM& f = open();
    show(euro);
    // An index of -1 means that the box cannot show the stored currency. Saving the box's empty
    // value would wipe EUR, so the save has to tell "not offered" from "cleared by the user".
    EXPECT_EQ(-1, f.cmbGl001Gl156->currentIndex());
    f.txtGl001Gl102->setText("EURO ACCOUNT");
    f.cmdAccept->click();
    EXPECT_EQ("EURO ACCOUNT", company.textOf(euro, "gl102"));
    EXPECT_EQ("EUR", company.textOf(euro, "gl156"));
    EXPECT_EQ("Z", company.textOf(euro, "gl158"));

    // A choice made by the user replaces it.
    show(euro);
    choose(f.cmbGl001Gl156, "CAN");
    f.cmdAccept->click();
    EXPECT_EQ("CAN", company.textOf(euro, "gl156"));
}

TEST_F(AccountMaster, ARefusedSaveKeepsTheAddStateAndWritesNothing) {
    company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    // Three spaces count as no code at all, the same as an empty box. The duplicate has its own
    // message.
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {{"1000", "G/L CODE is a DUPLICATE entry. Please RE-ENTER before proceeding"},
                 {"   ", "G/L CODE field must be FILLED OUT before proceeding"},
                 {"", "G/L CODE field must be FILLED OUT before proceeding"}};
    GL_FRM& f = open();
    for (const Case& c : cases) {
        messages.expect(c.message, mb::kAnswerOk);
        f.cmdNew->click();
        QTest::keyClicks(f.txtCode, c.code);
        f.cmdAccept->click();
        // Stops the test when no message came, since back() on an empty list is undefined.
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(QString(c.message), messages.shown.back().text);
        EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
        EXPECT_EQ(QString("Warning"), messages.shown.back().title);
        EXPECT_EQ(GL_FRM::State::Add, f.state()) << c.code;
        EXPECT_TRUE(f.txtCode->hasFocus());
        // Spaces count as an edit too, so the second case asks before Cancel although its code was
        // refused as blank. Only the third case, with nothing typed, leaves without a question.
        if (*c.code) messages.expect(kDiscard, mb::kAnswerYes);  // a code was typed
        f.cmdCancel->click();
    }
    auto reader = company.newSession();
    EXPECT_EQ(1, reader->use("gl001").recordCount());
}

TEST_F(AccountMaster, TheProfitAndLossAndCostOfSaleListsFollowTheType) {
    company.account(kCompany, "5100", "VEHICLE COST", "EXPENSE", "COST OF SALES");
    company.account(kCompany, "5200", "LABOUR COST", "EXPENSE", "COST OF LABOR");
    // This account has the right type and code but belongs to another company, so its absence from
    // the lists below shows that they keep to the current company.
    company.account(kOtherCompany, "5050", "NOT OURS", "EXPENSE", "COST OF SALES");
    const long long sales = company.account(kCompany, "4000", "SALES", "INCOME", "SALES OF GOODS",
                                            {{"gl1d7", text("5100")}});
    GL_FRM& f = open();
    show(sales);
    EXPECT_EQ(QString("SALES OF GOODS"), GL_FRM::valueOf(f.cmbGl001Gl157));
    // SALES OF GOODS offers the accounts coded COST OF SALES, here 5100 alone, with a blank entry
    // last so that the choice can be taken back.
    EXPECT_EQ((QStringList{"5100", ""}), items(f.cmbGl001Gl1d7));
    EXPECT_EQ(QString("5100"), GL_FRM::valueOf(f.cmbGl001Gl1d7));

    // The same type chosen again keeps both values.
    choose(f.cmbGl001Gl103, "INCOME");
    EXPECT_EQ(QString("SALES OF GOODS"), GL_FRM::valueOf(f.cmbGl001Gl157));
    EXPECT_EQ(QString("5100"), GL_FRM::valueOf(f.cmbGl001Gl1d7));

    choose(f.cmbGl001Gl157, "SALES OF SERVICES");
    // SALES OF SERVICES offers the COST OF LABOR accounts instead. The former choice, 5100, is not
    // among them, so it is dropped rather than kept out of sight.
    EXPECT_EQ((QStringList{"5200", ""}), items(f.cmbGl001Gl1d7));
    EXPECT_EQ(QString(), GL_FRM::valueOf(f.cmbGl001Gl1d7));
    choose(f.cmbGl001Gl1d7, "5200");
    f.profitLossGotFocus();
    choose(f.cmbGl001Gl157, "OTHER INCOME");
    // OTHER INCOME has no matching cost accounts, so the list is empty, without even the blank
    // entry, and the 5200 just chosen goes with it.
    EXPECT_EQ(0, f.cmbGl001Gl1d7->count());
    EXPECT_EQ(QString(), GL_FRM::valueOf(f.cmbGl001Gl1d7));

    // A change of type cascades: the profit and loss list is refilled for the new type and the
    // former choice is cleared, even though EXPENSE has codes of its own.
    choose(f.cmbGl001Gl103, "EXPENSE");
    EXPECT_EQ(qtexts(profitLossCodes("EXPENSE")), items(f.cmbGl001Gl157));
    EXPECT_EQ(QString(), GL_FRM::valueOf(f.cmbGl001Gl157));
    f.typeGotFocus();
    choose(f.cmbGl001Gl103, "CURRENT ASSETS");
    EXPECT_EQ(0, f.cmbGl001Gl157->count());
    f.cmdAccept->click();
    EXPECT_EQ("CURRENT ASSETS", company.textOf(sales, "gl103"));
    // The record held SALES OF GOODS and 5100. Values lost on the screen through the changes of
    // type must be written as blanks, or the asset account would keep codes that belong to an
    // income account.
    EXPECT_EQ("", company.textOf(sales, "gl157"));
    EXPECT_EQ("", company.textOf(sales, "gl1d7"));
}

TEST_F(AccountMaster, IncomeOrExpenseIsRefusedWhileABalanceIsBroughtForward) {
    const char* refusal =
        "G/L TYPE is NOT permitted to be changed to an INCOME or EXPESE account when the "
        "BALANCE FORWARD is not equal to $0.00 for the current G/L CODE";
    // One cent below zero is enough to refuse the change, so the test is for any amount other than
    // zero and not for a positive or a rounded one.
    const long long bank = company.account(kCompany, "1000", "BANK", "CURRENT ASSETS", "",
                                           {{"gl186", amount("-0.01")}});
    const long long corrected = company.account(kCompany, "4000", "SALES", "INCOME", "OTHER INCOME",
                                                {{"gl104", amount("25.00")}});
    GL_FRM& f = open();
    show(bank);
    messages.expect(refusal, mb::kAnswerOk);
    choose(f.cmbGl001Gl103, "EXPENSE");
    // The refused choice is undone: the box goes back to the type it held before, and not to an
    // empty selection.
    EXPECT_EQ(QString("CURRENT ASSETS"), GL_FRM::valueOf(f.cmbGl001Gl103));
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
    choose(f.cmbGl001Gl103, "FIXED ASSETS");  // a balance-sheet type is accepted at once
    EXPECT_EQ(QString("FIXED ASSETS"), GL_FRM::valueOf(f.cmbGl001Gl103));
    messages.expect(kDiscard, mb::kAnswerYes);  // the type chosen is an edit
    f.cmdCancel->click();

    // An income account carrying a balance cannot leave the box as it is.
    show(corrected);
    f.cmbGl001Gl103->setFocus();
    // Lets the form handle the focus entering the type box before it is moved on, as the refusal
    // depends on the box being left.
    QCoreApplication::processEvents();
    messages.expect(refusal, mb::kAnswerOk);
    f.txtGl001Gl102->setFocus();
    QCoreApplication::processEvents();
    // The focus has been brought back, so the user cannot move on with the type as it stands,
    // although nothing was changed. The profit and loss code is left alone.
    EXPECT_TRUE(f.cmbGl001Gl103->hasFocus());
    EXPECT_EQ(QString("OTHER INCOME"), GL_FRM::valueOf(f.cmbGl001Gl157));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(AccountMaster, ShowingAnAccountComputesTheBalanceUpToTheCurrentPeriod) {
    // The starting balance is gl104 and the periods follow from gl105. Period 3 gives 100.00 +
    // 10.00 - 2.50 + 1.25 = 108.75, and period 12 adds the 1000.00 of gl116. Without a gl005 row
    // the sum stops after period 1, at 110.00. A period outside 1 to 12, such as 13 or -1, gives
    // 0.00.
    struct Case {
        int period;  // 0: gl005 has no row
        const char* balance;
    } cases[] = {{3, "108.75"}, {12, "1108.75"}, {0, "110.00"}, {13, "0.00"}, {-1, "0.00"}};
    for (const Case& c : cases) {
        // Each case has a company of its own, because the current period is stored once per
        // company. The context must point at the new location before the form is opened.
        ChartCompany fresh;
        context.location = &fresh.location();
        if (c.period != 0)
            fresh.add("gl005", {{"gl500", text(kCompany)},
                                {"gl501", Value::numeric(Decimal::fromInt(c.period))}});
        const long long recno = fresh.account(kCompany, "1000", "CASH", "CURRENT ASSETS", "",
                                              {{"gl104", amount("100.00")},
                                               {"gl105", amount("10.00")},
                                               {"gl106", amount("-2.50")},
                                               {"gl107", amount("1.25")},
                                               {"gl116", amount("1000.00")},
                                               {"gl117", amount("7")},
                                               {"gl166", amount("-3.10")},
                                               {"gl1b1", amount("44")},
                                               {"gl1d5", amount("9.99")}});
        GL_FRM& f = open();
        show(recno);
        EXPECT_EQ(QString(c.balance), f.txtBalance->text()) << c.period;
        EXPECT_EQ(QString("100.00"), box(1, "txtStartingBalance")->text());
        // The remaining checks tie fields to pages: gl117 opens the periods of page 2, gl166 is
        // the fifth on page 3, and gl1b1 and gl1d5 belong to page 5. None of them enters the
        // balance above.
        EXPECT_EQ(QString("7.00"), box(2, "txtPeriod01")->text());
        EXPECT_EQ(QString("-3.10"), box(3, "txtPeriod05")->text());
        EXPECT_EQ(QString("44.00"), box(5, "txtStartingBalance")->text());
        EXPECT_EQ(QString("9.99"), box(5, "txtBudget12")->text());
        // The form works on this round's company, so it must be gone before that company is
        // destroyed at the end of the loop body.
        form.reset();
    }
}

TEST_F(AccountMaster, BudgetsOpenForIncomeAndExpenseAccountsOnEveryPage) {
    struct Case {
        const char* type;
        bool open;
    } cases[] = {{"INCOME", true}, {"EXPENSE", true}, {"CURRENT ASSETS", false}, {"", false}};
    GL_FRM& f = open();
    int code = 1000;
    for (const Case& c : cases) {
        // Each case adds an account while the form is already open, so show must find records that
        // came later. Actual 50 against budget 100 makes a percentage of 50 in size, and the type
        // decides its sign.
        const long long recno =
            company.account(kCompany, std::to_string(code++).c_str(), "ACCOUNT", c.type, "",
                            {{"gl129", amount("100")}, {"gl105", amount("50")}});
        show(recno);
        for (int page = 1; page <= 5; ++page)
            for (const char* name : {"txtBudget01", "txtBudget12"})
                EXPECT_EQ(c.open, box(page, name)->isEnabled()) << c.type << " " << page;
        EXPECT_FALSE(box(1, "txt101")->isEnabled());
        // Income is kept as negative amounts, so its percentage is turned round: +50 of actual
        // income shows as -50.0, while an expense shows 50.0. Types without budgets show nothing.
        EXPECT_EQ(QString(c.open ? (c.type[0] == 'I' ? "-50.0" : "50.0") : ""),
                  box(1, "txt101")->text())
            << c.type;
        // They follow a type chosen on the screen at once.
        choose(f.cmbGl001Gl103, c.open ? "FIXED ASSETS" : "EXPENSE");
        // The new type is the opposite kind, so the boxes must swap state. A box on page 4 is
        // checked to show that the change reaches pages other than the first.
        EXPECT_EQ(!c.open, box(4, "txtBudget07")->isEnabled()) << c.type;
        // Closing the budgets does not clear a percentage already shown: income changed to FIXED
        // ASSETS still reads -50.0. Opening them computes one at once, so a blank becomes 50.0
        // under EXPENSE.
        EXPECT_EQ(QString(c.open ? (c.type[0] == 'I' ? "-50.0" : "50.0") : "50.0"),
                  box(1, "txt101")->text())
            << c.type;
        messages.expect(kDiscard, mb::kAnswerYes);
        f.cmdCancel->click();
    }
}

TEST_F(AccountMaster, LeavingABudgetBoxRecomputesEveryPercentageFromTheScreen) {
    // Income turns the sign: -500 against 1000 gives 50.0, and -500 against -1000 gives -50.0. On
    // page 4, -1 against 3 gives 33.3. An actual of 0 against 250 gives 0.0, which is not the
    // blank shown for the 7 that has no budget.
    const long long sales = company.account(kCompany, "4000", "SALES", "INCOME", "OTHER INCOME",
                                            {{"gl105", amount("-500")},
                                             {"gl129", amount("1000")},
                                             {"gl106", amount("-500")},
                                             {"gl130", amount("-1000")},
                                             {"gl190", amount("-1")},
                                             {"gl1a2", amount("3")},
                                             {"gl108", amount("0")},
                                             {"gl132", amount("250")},
                                             {"gl109", amount("7")},
                                             {"gl110", amount("-1000000")},
                                             {"gl134", amount("1")}});
    GL_FRM& f = open();
    show(sales);
    EXPECT_EQ(QString("50.0"), box(1, "txt101")->text());
    EXPECT_EQ(QString("100000000.0"), box(1, "txt106")->text());  // shown whole
    EXPECT_EQ(QString("-50.0"), box(1, "txt102")->text());
    EXPECT_EQ(QString("0.0"), box(1, "txt104")->text());
    EXPECT_EQ(QString(""), box(1, "txt105")->text());  // no budget
    EXPECT_EQ(QString("33.3"), box(4, "txt104")->text());

    // Leaving the box for the next one is what sets off the calculation. With a budget of -250,
    // the actual of -500 gives 500 / -250, shown as -200.0.
    typeInto(box(1, "txtBudget01"), "-250", box(1, "txtBudget02"));
    EXPECT_EQ(QString("-200.0"), box(1, "txt101")->text());
    // A budget of 0 cannot be divided by, so the percentage goes blank.
    typeInto(box(4, "txtBudget04"), "0", box(4, "txtBudget05"));
    EXPECT_EQ(QString(""), box(4, "txt104")->text());
    // The -250 has not been saved, and the record still says 1000. A recalculation from the record
    // would bring back 50.0 here, so this shows that the amounts are taken from the screen.
    EXPECT_EQ(QString("-200.0"), box(1, "txt101")->text());
    EXPECT_EQ("1000.00", company.amountOf(sales, "gl129"));  // not saved yet

    f.cmdAccept->click();
    EXPECT_EQ("-250.00", company.amountOf(sales, "gl129"));
    EXPECT_EQ("0.00", company.amountOf(sales, "gl1a2"));
    // Saving writes the budgets typed and leaves the actual amounts as they were.
    EXPECT_EQ("-500.00", company.amountOf(sales, "gl105"));
}

TEST_F(AccountMaster, ABudgetTooLargeForItsFieldIsRefusedWithTheReason) {
    const long long sales = company.account(kCompany, "4000", "SALES", "INCOME");
    GL_FRM& f = open();
    show(sales);
    // The stored budget is noted first, so that the last check can show it unchanged without
    // assuming how an unset amount is written.
    const std::string before = company.amountOf(sales, "gl129");
    // Fourteen digits are typed for a field that takes ten before the point. The refusal is due
    // when the box is left, which typeInto does by moving to the next box.
    typeInto(box(1, "txtBudget01"), "12345678901234", box(1, "txtBudget02"));
    QCoreApplication::processEvents();
    // The refusal arrives as a notice and not as a message box. The test stops if there is none,
    // since last() needs an entry.
    ASSERT_FALSE(messages.notices.isEmpty());
    EXPECT_TRUE(messages.notices.last().contains("at most 10 digits before the decimal point"))
        << messages.notices.last().toStdString();
    // The ten digits the box was left holding are not the budget typed: the
    // box keeps the focus with the budget it held, and none is saved.
    EXPECT_TRUE(box(1, "txtBudget01")->hasFocus());
    EXPECT_NE(QString("1234567890.00"), box(1, "txtBudget01")->text());
    f.cmdAccept->click();
    EXPECT_EQ(before, company.amountOf(sales, "gl129"));
}

TEST_F(AccountMaster, NextAndPreviousSaveAndMoveInCodeOrderWithinTheCompany) {
    // The accounts are added out of code order, so moving by record number would give another
    // sequence. The other companies hold 9000 and 0100, which a step past either end of this
    // company could wrongly reach.
    company.account(kOtherCompany, "9000", "OTHER LAST", "EXPENSE");
    const long long c3 = company.account(kCompany, "3000", "EQUITY", "SHAREHOLDER'S EQUITY");
    const long long c1 = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    const long long c2 = company.account(kCompany, "2000", "PAYABLES", "CURRENT LIABILITIES");
    company.account(kLaterCompany, "0100", "LATER FIRST", "CURRENT ASSETS");
    GL_FRM& f = open();
    show(c1);
    f.txtGl001Gl102->setText("PETTY CASH");
    f.cmdNext->click();
    // The name was set but Accept was not pressed: Next itself saves the account before it moves
    // from 1000 to 2000.
    EXPECT_EQ("PETTY CASH", company.textOf(c1, "gl102"));
    EXPECT_EQ(c2, f.nrecno);
    EXPECT_EQ(QString("2000"), f.txtCode->text());
    EXPECT_EQ(GL_FRM::State::Edit, f.state());
    f.cmdNext->click();
    EXPECT_EQ(c3, f.nrecno);
    f.spnGl001Gl1d9->setValue(4);
    // The company's last account is saved and stays shown.
    f.cmdNext->click();
    EXPECT_EQ("4", company.field("gl001", c3, "gl1d9").asDecimal().toString());
    EXPECT_EQ(GL_FRM::State::Edit, f.state());
    EXPECT_EQ(c3, f.nrecno);
    EXPECT_EQ(QString("3000"), f.txtCode->text());
    EXPECT_EQ(4, f.spnGl001Gl1d9->value());

    // No answer is queued, because Next has just saved the account and there is nothing left to
    // discard.
    f.cmdCancel->click();
    show(c2);
    f.cmdPrevious->click();
    EXPECT_EQ(c1, f.nrecno);
    f.txtGl001Gl102->setText("CASH ON HAND");
    // 1000 is the company's first account, so Previous saves it and stays, just as Next does at
    // the last one.
    f.cmdPrevious->click();
    EXPECT_EQ("CASH ON HAND", company.textOf(c1, "gl102"));
    EXPECT_EQ(GL_FRM::State::Edit, f.state());
    EXPECT_EQ(c1, f.nrecno);
    EXPECT_EQ(QString("1000"), f.txtCode->text());
    EXPECT_EQ(QString("CASH ON HAND"), f.txtGl001Gl102->text());
}

TEST_F(AccountMaster, EscapeOrTheCloseBoxWhileEditingAskAndYesClosesWithoutSaving) {
    const long long cash = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    // Both ways out must go through the same question. The form is opened anew in the second round
    // because the first one closed it.
    for (bool escape : {true, false}) {
        GL_FRM& f = open();
        show(cash);
        f.txtGl001Gl102->selectAll();
        // With the old name selected, the keys replace it, and they count as the user's own edit,
        // so the question is raised.
        QTest::keyClicks(f.txtGl001Gl102, "NOT SAVED");
        messages.expect(kDiscard, mb::kAnswerYes);
        if (escape)
            QTest::keyClick(&f, Qt::Key_Escape);
        else
            EXPECT_TRUE(f.close());
        EXPECT_TRUE(f.isReleased() || !f.isVisible()) << escape;
        EXPECT_EQ("CASH", company.textOf(cash, "gl102"));
        // The second button, No, is the default, so a hasty Return keeps the edits.
        EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    }
}

TEST_F(AccountMaster, AcceptIntoAnAccountAnotherUserDeletedMeanwhileIsRefusedAndWritesNothing) {
    const long long cash = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    GL_FRM& f = open();
    show(cash);
    f.txtGl001Gl102->setText("PETTY CASH");
    choose(f.cmbGl001Gl103, "FIXED ASSETS");
    {
        // A second process stands for the other user, with a session and locks of its own. It
        // finds the database through the variable, and the filter names the disabled helper test.
        torq::testing::ChildProcess other(
            "AccountMasterHelper.DISABLED_*",
            {std::string(kRootVariable) + "=" + company.root().string()});
        // Waiting for the answer makes sure that the account is gone before Accept is pressed. A
        // reply of "history" would mean that the test had nothing to check.
        ASSERT_EQ("deleted", other.send("delete " + std::to_string(cash)));
    }
    // Counted after the deletion and before Accept, so the later comparison shows whether the save
    // added a record in place of the missing one.
    const long long rows = company.newSession()->use("gl001", "count").recordCount();
    messages.expect(kAccountGoneMessage, mb::kAnswerOk);

    f.cmdAccept->click();

    EXPECT_TRUE(company.deleted("gl001", cash));
    // A deletion blanks the company in gl100 and leaves the other fields. CASH and CURRENT ASSETS
    // therefore prove that the refused save wrote nothing into the dead record.
    EXPECT_EQ("", company.textOf(cash, "gl100"));
    EXPECT_EQ("CASH", company.textOf(cash, "gl102"));
    EXPECT_EQ("CURRENT ASSETS", company.textOf(cash, "gl103"));
    EXPECT_EQ(rows, company.newSession()->use("gl001", "count").recordCount());
    // What the user typed is still on the screen.
    EXPECT_EQ(GL_FRM::State::Edit, f.state());
    EXPECT_EQ(QString("PETTY CASH"), f.txtGl001Gl102->text());
}

TEST_F(AccountMaster, DeleteAsksFirstAndRefusesAnAccountWithHistoryOrAmounts) {
    const char* question = "ARE YOU SURE YOU WANT TO DELETE?";
    const char* refusal = "Unable to DELETE the G/L CODE due to HISTORY TRANSACTIONS";
    const long long quiet = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    // The two refusals have different grounds: this account has an amount in gl155 and no
    // transactions, while 3000 has a transaction line and no amounts given.
    const long long carried = company.account(kCompany, "2000", "LOAN", "LONG TERM LIABILITIES", "",
                                              {{"gl155", amount("-900.00")}});
    const long long posted = company.account(kCompany, "3000", "BANK", "CURRENT ASSETS");
    company.line(FiscalYear::Current, kCompany, "3000", "12.00");
    GL_FRM& f = open();

    show(quiet);
    // No leaves the account in place and the form in Edit, so it has to be cancelled before the
    // next account is shown.
    messages.expect(question, mb::kAnswerNo);
    f.cmdDelete->click();
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    EXPECT_EQ(GL_FRM::State::Edit, f.state());
    EXPECT_FALSE(company.deleted("gl001", quiet));
    f.cmdCancel->click();

    for (long long recno : {carried, posted}) {
        show(recno);
        f.txtGl001Gl102->setText("TYPED, NOT SAVED");
        // Two messages in a row: the question comes first and is answered Yes, and only then is
        // the deletion tried and refused.
        messages.expect(question, mb::kAnswerYes).expect(refusal, mb::kAnswerOk);
        f.cmdDelete->click();
        EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
        EXPECT_EQ(GL_FRM::State::Edit, f.state());
        EXPECT_EQ(recno, f.nrecno);
        // A refused deletion must not reload the record, or the text not yet saved would be lost
        // from the screen.
        EXPECT_EQ(QString("TYPED, NOT SAVED"), f.txtGl001Gl102->text());
        EXPECT_FALSE(company.deleted("gl001", recno));
        f.cmdCancel->click();
    }

    show(quiet);
    messages.expect(question, mb::kAnswerYes);
    f.cmdDelete->click();
    EXPECT_EQ(GL_FRM::State::Browse, f.state());
    EXPECT_TRUE(company.deleted("gl001", quiet));
    // The deleted record also loses its company, so a lookup by company and code cannot meet it
    // again.
    EXPECT_EQ("", company.textOf(quiet, "gl100"));
    EXPECT_TRUE(f.cmdModify->hasFocus());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(AccountMaster, AnAccountRemovedMeanwhileReturnsToTheClearedBrowseState) {
    const long long cash = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    {
        // The inner block ends the other session before the form is opened, so the form starts
        // with the deletion already made.
        auto other = company.newSession();
        db::Cursor& c = other->use("gl001");
        c.go(cash);
        c.markDeleted();
    }
    GL_FRM& f = open();
    show(cash);
    EXPECT_EQ(GL_FRM::State::Browse, f.state());
    // Record number 0 stands for no account at all. It ends in the same quiet Browse state as a
    // deleted one, with no message.
    show(0);
    EXPECT_EQ(GL_FRM::State::Browse, f.state());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AccountMaster, PrintPreviewsTheListingAndLeavesNoCursorsBehind) {
    company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    company.account(kCompany, "1100", "IDLE", "CURRENT ASSETS", "",
                    {{"gl1d8", Value::logical(true)}});
    GL_FRM& f = open();
    int pages = 0;
    // The handler is set up before the click, because the click does not return until the preview
    // has been closed; the page count is read on the very next line.
    whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
        pages = preview.pageCount();
        preview.close();
    });
    f.cmdPrint->click();
    EXPECT_EQ(1, pages);
    // The listing builds its rows in these two cursors in the form's own session. Left open, they
    // would stay there for the next listing.
    EXPECT_FALSE(f.session()->isOpen("header1"));
    EXPECT_FALSE(f.session()->isOpen("detail1"));
    EXPECT_EQ(GL_FRM::State::Browse, f.state());
}

TEST_F(AccountMaster, AnEmptyListingShowsNothing) {
    // Neither account may be listed: this one is marked in gl1d8 and the next belongs to another
    // company.
    company.account(kCompany, "1100", "IDLE", "CURRENT ASSETS", "",
                    {{"gl1d8", Value::logical(true)}});
    company.account(kOtherCompany, "1000", "NOT OURS", "CURRENT ASSETS");
    GL_FRM& f = open();
    bool previewed = false;
    whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
        previewed = true;
        preview.close();
    });
    f.cmdPrint->click();
    // Gives a preview that opens with a delay the time to appear, so that its absence means
    // something.
    QTest::qWait(30);
    EXPECT_FALSE(previewed);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(f.session()->isOpen("detail1"));
    // With an account to list, the same button previews at once.
    company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    // The handler set above has not been used yet and is still waiting, so it catches this preview
    // and sets the flag.
    f.cmdPrint->click();
    EXPECT_TRUE(previewed);
}

TEST_F(AccountMaster, RenameGivesTheAccountANewCodeEverywhereUnlessTheCodeIsTaken) {
    const long long cash = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    company.account(kCompany, "1100", "BANK", "CURRENT ASSETS");
    const long long sales = company.account(kCompany, "4000", "SALES", "INCOME", "SALES OF GOODS",
                                            {{"gl1d7", text("1000")}});
    company.line(FiscalYear::Current, kCompany, "1000", "5.00");
    // Answers for the rename form, used up one for each showing. When none are left, it returns an
    // empty text, which counts as a blank answer.
    std::deque<QString> answers;
    // Registered under the name by which the account master looks up its rename form, so no real
    // dialog has to be driven.
    registry.add("misc/gl_frm1",
                 framework::testing::answering([&](QVariant*) -> std::optional<QVariant> {
                     const QString answer = answers.empty() ? QString() : answers.front();
                     if (!answers.empty()) answers.pop_front();
                     return answer;
                 }));
    GL_FRM& f = open();
    show(cash);
    // A code already taken, then only spaces, then a good code with spaces round it. The last must
    // arrive as 1010, without the leading space.
    answers = {"1100", "   ", " 1010 "};
    messages.expect(
        "You have entered a G/L CODE that already exists.\nPlease VERIFY your MASTER "
        "RECORDS.",
        mb::kAnswerOk);
    f.cmdRenameCode->click();
    activate();
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    EXPECT_EQ("1000", company.textOf(cash, "gl101"));
    f.cmdRenameCode->click();  // a blank answer: nothing happens
    activate();
    f.cmdRenameCode->click();
    activate();
    EXPECT_EQ("1010", company.textOf(cash, "gl101"));
    // The new code reaches the references too: the sales account's cost account in gl1d7, and the
    // transaction line in gl003, stored at the full width of eight.
    EXPECT_EQ("1010", company.textOf(sales, "gl1d7"));
    EXPECT_EQ("1010    ", company.field("gl003", 1, "gl301").asString());
    EXPECT_EQ(QString("1010"), f.txtCode->text().trimmed());
    EXPECT_EQ(GL_FRM::State::Edit, f.state());
    // Of the three attempts only the taken code raised a message; the blank answer and the
    // successful rename said nothing.
    EXPECT_EQ(1u, messages.shown.size());
}

TEST_F(AccountMaster, MergeChecksTheTypeAsksFirstAndClosesTheForm) {
    const long long source =
        company.account(kCompany, "5100", "SUPPLIES", "EXPENSE", "", {{"gl105", amount("5.00")}});
    const long long target = company.account(kCompany, "5000", "EXPENSES", "EXPENSE");
    const long long income = company.account(kCompany, "4000", "SALES", "INCOME");
    company.line(FiscalYear::Current, kCompany, "5100", "5.00");
    GL_FRM& f = open();
    show(source);
    // picks holds the account the user will choose from the list. An income account cannot take
    // over an expense account's records, so the types are compared before any question is asked.
    picks = {income};
    messages.expect(
        "Unable to RENAME the G/L CODE due to difference in GENERAL LEDGER TYPE\n  "
        "(Change GENERAL LEDGER TYPE prior to executing RENAME function)",
        mb::kAnswerOk);
    f.cmdMergeCode->click();
    activate();
    picks = {source};  // itself: nothing happens, no message
    f.cmdMergeCode->click();
    activate();
    const char* question =
        "ALL GENERAL LEDGER TRANSACTIONS and/or RECORDS WILL BE TRANSFERRED TO G/L CODE: "
        "[5000].\nARE YOU SURE YOU WANT TO PROCEED WITH MERGE?";
    picks = {target};
    messages.expect(question, mb::kAnswerNo);
    f.cmdMergeCode->click();
    activate();
    EXPECT_FALSE(company.deleted("gl001", source));
    EXPECT_EQ(GL_FRM::State::Edit, f.state());
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    picks = {target};
    messages.expect(question, mb::kAnswerYes);
    f.cmdMergeCode->click();
    // The account on the screen no longer exists after the merge, so the form closes instead of
    // returning to Edit as it does after a refusal or a No.
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(company.deleted("gl001", source));
    EXPECT_EQ("5000    ", company.field("gl003", 1, "gl301").asString());
    // The target had no amount of its own for this period, so the 5.00 is what came over from 5100
    // together with its transaction line.
    EXPECT_EQ("5.00", company.amountOf(target, "gl105"));
    // The refusal for the type and the question asked twice. Picking the account itself added
    // none.
    EXPECT_EQ(3u, messages.shown.size());
}

TEST_F(AccountMaster, VerifyIsTheSupervisorsAndChecksTheShownAccountOrAllOfThem) {
    const long long cash = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS", "",
                                           {{"gl105", amount("3.00")}});
    company.line(FiscalYear::Current, kCompany, "1000", "5.00");
    GL_FRM& f = open();
    show(cash);
    app.appGlobals.gcid = "CLERK";
    // For a user other than the supervisor the tick is taken back and no check runs, without a
    // message to say so.
    f.pages[0].chkVerify->click();
    EXPECT_FALSE(f.pages[0].chkVerify->isChecked());
    EXPECT_TRUE(messages.shown.empty());

    app.appGlobals.gcid = "SUPERVISOR";
    // The account's stored amount for period 1 is 3.00, while its transaction lines add up to
    // 5.00. With an account on the screen the difference is only reported.
    messages.expect(":FILE ERROR:\nPeriod 01:  CURRENT $      3.00  ACTUAL $      5.00\n",
                    mb::kAnswerOk);
    f.pages[0].chkVerify->click();
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
    EXPECT_EQ("3.00", company.amountOf(cash, "gl105"));  // the check changes nothing

    f.cmdCancel->click();  // the code box is empty: every account
    messages.expect(
        ":FILE ERROR:\n  G/L CODE: 1000\nPeriod 01:  CURRENT $      3.00  ACTUAL $ "
        "     5.00\n\n\nQuestion: UPDATE (Y/N)?",
        mb::kAnswerYes);
    // Over all the accounts the report names each code and offers to correct it. Yes replaces the
    // stored 3.00 by the 5.00 found in the transactions.
    f.verify(1);
    EXPECT_EQ("5.00", company.amountOf(cash, "gl105"));
    EXPECT_EQ(2u, messages.shown.size());
}

TEST_F(AccountMaster, OpensByNameFromTheMainMenuAndClosesWithEscape) {
    shell::ScreenRegistry screens;
    addChartScreens(screens);
    const auto entries = screens.entries(shell::MenuFamily::Kovi, "Accounting");
    ASSERT_EQ(2u, entries.size());
    QString caption;
    // DoForm does not return until the form is closed, so the handler that reads the title and
    // sends Escape has to be in place first. The form is in Browse, so Escape closes it without a
    // question.
    whenShown<GL_FRM>([&](GL_FRM& shown) {
        caption = shown.windowTitle();
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    // The class is taken from the menu entry and not named here, so this also shows that the first
    // Accounting entry leads to the account master.
    EXPECT_TRUE(framework::ui::DoForm(context, entries[0].formClass).toBool());
    EXPECT_EQ(QString("G/L Account Master Table"), caption);
    EXPECT_TRUE(registry.contains("misc/gl800"));
    EXPECT_TRUE(registry.contains("misc/gl_frm1"));
}

}  // namespace
}  // namespace torq::ledger::ui
