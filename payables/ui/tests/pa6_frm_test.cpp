// The commission adjustment entry offscreen with scripted message boxes: the
// people lists with their inactive people, the currency list and its
// default, the history box by user, choosing people and the three states
// of Exit, Add with its silent sign refusals, the bell and the Save of a new
// row, a listed row's commission change, Delete and Recall, the question
// before a new row is dropped for a listed one, and the date spinner over
// a year end.
#include "payables/ui/pa6_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include "customers/commission_records.h"
#include "customers/tests/support/customer_company.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables::ui {
namespace {

using namespace customers::testing;
namespace mb = framework::mb;
using customers::CommissionRecord;

// A fixed date for the listed rows, so they do not depend on the day the tests run; a new row in
// the form starts from today instead.
const Date kDay = Date::fromYmd(2026, 3, 31);

// A posted invoice commission of 10.00 on 100.00, where the tests vary the person, the document
// and the cleared mark. With cleared left empty the row belongs to the normal list; "*" moves it
// to the history.
CommissionRecord listed(const std::string& person, const std::string& document,
                        const std::string& cleared = "") {
    CommissionRecord r;
    r.company = kCompany;
    r.salesperson = person;
    r.document = document;
    r.sequence = "  1";
    r.customer = "S-0000001";
    r.type = "INV";
    r.date = kDay;
    r.currency = "CAN";
    r.amount = Decimal::parse("100.00");
    r.total = Decimal::parse("100.00");
    r.commission = Decimal::parse("10.00");
    r.posted = "*";
    r.cleared = cleared;
    return r;
}

// Opens the adjustment form from the registry over a small company with two salespeople, one
// manager and four commission rows. Tests choose people, type into the boxes and press the
// buttons, then compare the form's exit state and list with the rows stored in the database.
// Choosing a person comes before Add or selecting a row, because the list and the Add button
// depend on it. Forms are owned by the tests, and the destructor removes them before the members
// their context points to.
class CommissionAdjustmentScreen : public ::testing::Test {
  protected:
    // The ledger tables are added to the company's catalogue at construction, before any row is
    // written. The form is registered here too, as open() asks the registry for it by name.
    CommissionAdjustmentScreen() : company([](db::Catalogue& c) { ledger::declareTables(c); }) {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "SUPERVISOR";
        app.appGlobals.gccountry = "CAN";
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        context.host = &status;
        registerCommissionAdjustments(forms);
        company.add("sp002",
                    {{"sp200", text(kCompany)}, {"sp201", text("AL")}, {"sp202", text("AL NAME")}});
        // BO carries a flag that AL does not have; he must still be offered in the list, as must
        // MGR below with a flag of his own.
        company.add("sp002", {{"sp200", text(kCompany)},
                              {"sp201", text("BO")},
                              {"sp202", text("BO NAME")},
                              {"sp224", Value::logical(true)}});
        company.add("sp001", {{"sp100", text(kCompany)},
                              {"sp101", text("MGR")},
                              {"sp102", text("MGR NAME")},
                              {"sp113", Value::logical(true)}});
        // EUR has a rate of 0 and is there to be left out: the form is expected to offer CAN, USA
        // and a blank entry.
        for (const auto& [code, rate] : {std::pair{"CAN", "1.00"}, {"USA", "1.35"}, {"EUR", "0"}})
            company.add("cr001", {{"cr100", text(kCompany)},
                                  {"cr101", text(code)},
                                  {"cr102", money(rate)},
                                  {"cr103", text(code + std::string(" $"))}});
        company.customer("S-0000001", "VIN1", {{"cu104", text("BUYER")}, {"cu1a7", text("ST1")}});
        db::Session& s = company.session();
        // The record numbers are kept so tests can compare exact rows and their order. The third
        // row is cleared and shows up just in the history; the last belongs to the manager.
        al1 = customers::append_commission_record(s, listed("AL", "A000001"));
        al2 = customers::append_commission_record(s, listed("AL", "A000002"));
        alCleared = customers::append_commission_record(s, listed("AL", "A000003", "*"));
        mgr = customers::append_commission_record(s, listed("MGR", "M000001"));
    }
    // Forms still open are released first. No event loop is running, so the deferred deletions
    // have to be delivered by hand. A QPointer turns null once its form is gone, and deleting null
    // does nothing, so the last loop affects just the forms that are left.
    ~CommissionAdjustmentScreen() override {
        for (QPointer<framework::ui::cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<framework::ui::cbaseform>& f : opened) delete f.data();
    }
    // Gives null when the form cannot be created or started, so callers assert on the result
    // before using it. The form is recorded in opened before start(), which lets the destructor
    // clean up one that failed to start.
    frmComm_Adj* open() {
        framework::ui::cbaseform* form = forms.create("misc/pa6_frm", context, nullptr);
        EXPECT_NE(nullptr, form);
        if (!form) return nullptr;
        opened << form;
        if (!form->start()) return nullptr;
        form->show();
        return dynamic_cast<frmComm_Adj*>(form);
    }
    // Setting the value from code does not choose the person, so choosePerson() is called as the
    // form would do on Enter or Tab.
    static void choose(frmComm_Adj& f, bool manager, const char* code) {
        (manager ? f.cboManager : f.cboSalesperson)->setValue(code);
        f.choosePerson(manager);
    }
    // The record numbers the list shows, read to its end.
    static std::vector<long long> rows(frmComm_Adj& f) {
        // The list reads its rows in portions; without this, listed() could count just the part
        // fetched so far.
        f.lstResults->fetchAll();
        std::vector<long long> out;
        for (int i = 0; i < f.listed(); ++i) out.push_back(f.lstResults->listRow(i)->id);
        return out;
    }
    // Replaces the content of the box, since the typed keys overwrite the selection. The focus
    // stays in the box, so a test that needs the leaving step calls the form's handler itself.
    static void type(framework::ui::ctextbox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Reads through a new session, so the result is what the form has stored and not what its own
    // session holds. The record must exist, as the result is dereferenced without a check.
    CommissionRecord stored(long long recno) {
        return *customers::read_commission_record(*company.newSession(), recno);
    }

    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost status;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    QList<QPointer<framework::ui::cbaseform>> opened;
    long long al1 = 0, al2 = 0, alCleared = 0, mgr = 0;
};

TEST_F(CommissionAdjustmentScreen, OpensIdleWithEveryPersonAndTheCurrenciesOfARate) {
    frmComm_Adj* f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Commission Adjustment Entry", f->windowTitle().toStdString());
    EXPECT_EQ(frmComm_Adj::ExitState::Idle, f->exitState());
    EXPECT_EQ(0, f->listed());
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    EXPECT_TRUE(f->cboManager->isEnabled());
    EXPECT_TRUE(f->cboSalesperson->isEnabled());
    // Read as each list opens: the inactive people too, then the blank entry.
    EXPECT_EQ(1, f->cboSalesperson->count());
    for (auto* people : {f->cboSalesperson, f->cboManager}) {
        people->showPopup();
        people->hidePopup();
    }
    // AL, BO and the blank entry; the manager list has MGR and the blank one.
    EXPECT_EQ(3, f->cboSalesperson->count());
    EXPECT_EQ(2, f->cboManager->count());
    ASSERT_EQ(3, f->cboCurrency->count());
    EXPECT_EQ("CAN", f->cboCurrency->itemData(0).toString().toStdString());
    EXPECT_EQ("USA", f->cboCurrency->itemData(1).toString().toStdString());
    EXPECT_EQ("", f->cboCurrency->itemData(2).toString().toStdString());
    EXPECT_EQ("CAN", f->cboCurrency->currentData().toString().toStdString());
    f->release();

    // The default currency follows the company's country when a form opens, so the change needs a
    // second form to show.
    app.appGlobals.gccountry = "USA";
    f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("USA", f->cboCurrency->currentData().toString().toStdString());
}

TEST_F(CommissionAdjustmentScreen, TheHistoryBoxIsForTheSupervisorAndPosition48Only) {
    const QString none(50, '0');
    QString right48 = none;
    // Index 47 is position 48 of the option string, counted from 1.
    right48[47] = '1';
    // The supervisor gets the box without the option, and a clerk gets it with nothing but the
    // option set; the third case, with neither, shows that it is otherwise disabled.
    for (const auto& [user, options, enabled] :
         {std::tuple{"SUPERVISOR", none, true}, {"CLERK", right48, true}, {"CLERK", none, false}}) {
        app.appGlobals.gcid = user;
        app.appGlobals.gcaccessoptions = options;
        frmComm_Adj* f = open();
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(enabled, f->chkHistory->isEnabled()) << user;
        f->release();
    }
}

TEST_F(CommissionAdjustmentScreen, ChoosingPeopleFillsTheListAndExitStepsBackThroughItsStates) {
    frmComm_Adj* f = open();
    ASSERT_NE(nullptr, f);
    choose(*f, false, "AL");
    EXPECT_EQ("AL NAME", f->txtSalespersonName->text().toStdString());
    // The cleared row of AL is missing, because the list leaves out cleared rows until the history
    // box is ticked.
    EXPECT_EQ((std::vector<long long>{al1, al2}), rows(*f));
    // A chosen person's list is locked while the other stays open, so a manager can be added to a
    // salesperson but neither can be swapped without going back to Idle.
    EXPECT_FALSE(f->cboSalesperson->isEnabled());
    EXPECT_TRUE(f->cboManager->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_EQ(frmComm_Adj::ExitState::PersonChosen, f->exitState());
    choose(*f, true, "MGR");
    EXPECT_EQ((std::vector<long long>{al1, al2, mgr}), rows(*f));
    f->chkHistory->click();
    // The history replaces the list instead of extending it: of the four rows just the cleared one
    // is shown.
    EXPECT_EQ((std::vector<long long>{alCleared}), rows(*f));
    f->chkHistory->click();

    f->cmdAdd->click();
    EXPECT_EQ(frmComm_Adj::ExitState::Adding, f->exitState());
    // Exit goes back one state at a time: from Adding to PersonChosen, then to Idle with the list
    // emptied and both people free again, and the third press releases the form. Nothing was
    // typed, so no question is asked on the way.
    f->cmdExit->click();
    EXPECT_EQ(frmComm_Adj::ExitState::PersonChosen, f->exitState());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->txtInvoice->isEnabled());
    f->cmdExit->click();
    EXPECT_EQ(frmComm_Adj::ExitState::Idle, f->exitState());
    EXPECT_EQ(0, f->listed());
    EXPECT_TRUE(f->cboManager->isEnabled() && f->cboSalesperson->isEnabled());
    EXPECT_EQ("", f->txtManagerName->text().toStdString());
    EXPECT_FALSE(f->isReleased());
    f->cmdExit->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CommissionAdjustmentScreen, ArrowsMoveThroughAPersonListAndEnterOrTabChooses) {
    frmComm_Adj* f = open();
    ASSERT_NE(nullptr, f);
    f->cboSalesperson->setFocus();
    // From the blank entry at the end, up to BO and AL.
    QTest::keyClick(f->cboSalesperson, Qt::Key_Up);
    EXPECT_EQ("BO", f->cboSalesperson->value().toStdString());
    // Moving with the arrows changes the value shown but chooses nobody: the list stays enabled
    // and the form idle until Enter or Tab.
    EXPECT_TRUE(f->cboSalesperson->isEnabled());
    EXPECT_EQ(frmComm_Adj::ExitState::Idle, f->exitState());
    QTest::keyClick(f->cboSalesperson, Qt::Key_Up);
    QTest::keyClick(f->cboSalesperson, Qt::Key_Return);
    EXPECT_FALSE(f->cboSalesperson->isEnabled());
    EXPECT_EQ("AL NAME", f->txtSalespersonName->text().toStdString());
    EXPECT_EQ(2, f->listed());
    // Tab on the blank entry chooses nobody, and the list is disabled all the same.
    f->cboManager->setFocus();
    f->cboManager->setValue(QString());
    QTest::keyClick(f->cboManager, Qt::Key_Tab);
    EXPECT_FALSE(f->cboManager->isEnabled());
    EXPECT_EQ("", f->txtManagerName->text().toStdString());
    // The rows of AL and the Add button are unaffected, as a salesperson is still chosen.
    EXPECT_EQ(2, f->listed());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
}

TEST_F(CommissionAdjustmentScreen,
       ANewRowOfTheWrongSignIsRefusedSilentlyAndARightOneGoesToTheSalesperson) {
    frmComm_Adj* f = open();
    ASSERT_NE(nullptr, f);
    // Both people are chosen so that the saved row can show whose it becomes; it is looked up
    // under AL below.
    choose(*f, true, "MGR");
    choose(*f, false, "AL");
    f->cmdAdd->click();
    EXPECT_TRUE(f->cboType->isVisible());
    EXPECT_TRUE(f->spnDate->isVisible());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_EQ(Value::date(Date::today()), *f->txtDate->value());
    type(f->txtInvoice, "A123456");
    // A C/N needs a negative amount and commission, so the 50.00 typed next has the wrong sign.
    f->cboType->setValue("C/N");
    type(f->txtAmount, "50.00");
    f->adj_recalc();
    EXPECT_FALSE(f->saveAllowed());
    // New rows are counted by their customer code V-0000000, which the fixture's own rows do not
    // use. The count taken here is the baseline for both refusals and for the final save.
    const long long before = company.count("cm001", "cm104", "V-0000000");
    f->cmdSaveClick();
    EXPECT_EQ(before, company.count("cm001", "cm104", "V-0000000"));
    // A refused save leaves the entry open with its values, so the next steps correct it instead
    // of starting over.
    EXPECT_EQ(frmComm_Adj::ExitState::Adding, f->exitState());

    // A commission of the wrong sign sounds the bell as it is left.
    type(f->txtAmount, "-50.00");
    type(f->txtCommission, "5.00");
    f->leaveCommission();
    // The amount is right by now and the commission is not, which sounds one beep. The save that
    // follows is refused again without a message box.
    EXPECT_EQ(1, messages.beeps);
    f->cmdSaveClick();
    EXPECT_EQ(before, company.count("cm001", "cm104", "V-0000000"));

    // With -50.00 and -5.00 both signs fit the C/N, and the same Save now adds exactly one row.
    type(f->txtCommission, "-5.00");
    f->cmdSaveClick();
    EXPECT_EQ(before + 1, company.count("cm001", "cm104", "V-0000000"));
    const auto saved =
        customers::find_commission_record(*company.newSession(), kCompany, "AL", "A123456");
    ASSERT_TRUE(saved);
    EXPECT_EQ("C/N", saved->type);
    EXPECT_EQ(Decimal::parse("-50.00"), saved->total);
    EXPECT_EQ(Decimal::parse("-5.00"), saved->commission);
    EXPECT_EQ("CAN", saved->currency);
    EXPECT_EQ(frmComm_Adj::ExitState::PersonChosen, f->exitState());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    // The two open rows of AL, the one of MGR and the new one; the list was refreshed by the save.
    EXPECT_EQ(4u, rows(*f).size());
    EXPECT_FALSE(status.status.isEmpty());
    // The type keeps its last choice for the next row.
    f->cmdAdd->click();
    EXPECT_EQ("C/N", f->cboType->value().toStdString());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CommissionAdjustmentScreen, AListedRowTakesOnlyANewCommissionAndIsVoidedAndRecalled) {
    frmComm_Adj* f = open();
    ASSERT_NE(nullptr, f);
    choose(*f, false, "AL");
    // selectRow() counts from 0, while keptRow() gives the record number of the row being edited.
    f->selectRow(0);
    EXPECT_EQ(al1, f->keptRow());
    EXPECT_EQ("A000001", f->txtInvoice->text().trimmed().toStdString());
    EXPECT_EQ("INV", f->txtType->text().toStdString());
    EXPECT_FALSE(f->spnDate->isVisible());
    EXPECT_FALSE(f->txtAmount->isEnabled());
    EXPECT_TRUE(f->txtCommission->isEnabled());
    EXPECT_EQ("Delete", f->cmdDelete->text().toStdString());

    const CommissionRecord before = stored(al1);
    // A negative commission does not fit an INV row of 100.00, so Save must leave the stored
    // record untouched.
    type(f->txtCommission, "-1.00");
    f->cmdSaveClick();
    EXPECT_EQ(before, stored(al1));
    type(f->txtCommission, "12.50");
    f->cmdSaveClick();
    // Starting from the record as it was and changing two fields makes the comparison cover the
    // rest too: a save that touched the amount, date or posted mark would fail here.
    CommissionRecord expected = before;
    expected.commission = Decimal::parse("12.50");
    expected.adjusted = "*";
    EXPECT_EQ(expected, stored(al1));

    f->cmdDelete->click();
    // Delete marks the row as voided and keeps the record, which is why the button can turn into
    // Recall.
    EXPECT_EQ("*", stored(al1).voided);
    EXPECT_EQ("Recall", f->cmdDelete->text().toStdString());
    EXPECT_FALSE(f->txtCommission->isEnabled());
    EXPECT_TRUE(f->cmdSave->isEnabled());
    // The first column of the list shows the void mark at once, without the row being selected
    // again.
    EXPECT_EQ("*", f->lstResults->listRow(0)->values[0].asString());
    f->cmdDelete->click();
    EXPECT_EQ("", stored(al1).voided);
    EXPECT_EQ("Delete", f->cmdDelete->text().toStdString());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CommissionAdjustmentScreen, AnEntryNotSavedIsAskedAboutBeforeAnotherRowOrExitDropsIt) {
    frmComm_Adj* f = open();
    ASSERT_NE(nullptr, f);
    choose(*f, false, "AL");
    f->cmdAdd->click();
    type(f->txtInvoice, "A000009");
    // The answer is queued before selectRow(), which asks the question while it runs.
    messages.expect("Discard the commission entry not yet saved?", mb::kAnswerNo);
    f->selectRow(1);
    EXPECT_EQ(frmComm_Adj::ExitState::Adding, f->exitState());
    // 0 means that no listed row is kept, as is the case while a new one is being added.
    EXPECT_EQ(0, f->keptRow());
    messages.expect("Discard the commission entry not yet saved?", mb::kAnswerYes);
    f->selectRow(1);
    EXPECT_EQ(al2, f->keptRow());
    EXPECT_EQ("A000002", f->txtInvoice->text().trimmed().toStdString());
    // A commission typed and not saved is asked about before Exit drops it.
    type(f->txtCommission, "3.00");
    messages.expect("Discard the commission entry not yet saved?", mb::kAnswerNo);
    f->cmdExit->click();
    // No keeps the row and the state. After Yes the same button goes straight to Idle, so one
    // press drops both the typed commission and the chosen person.
    EXPECT_EQ(al2, f->keptRow());
    EXPECT_EQ(frmComm_Adj::ExitState::PersonChosen, f->exitState());
    messages.expect("Discard the commission entry not yet saved?", mb::kAnswerYes);
    f->cmdExit->click();
    EXPECT_EQ(frmComm_Adj::ExitState::Idle, f->exitState());
    // The 3.00 was typed but never saved, so the stored commission is still the 10.00 it began
    // with.
    EXPECT_EQ(Decimal::parse("10.00"), stored(al2).commission);
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(CommissionAdjustmentScreen, TheSpinnerMovesTheNewRowsDateOneDayOverTheYearEnd) {
    frmComm_Adj* f = open();
    ASSERT_NE(nullptr, f);
    choose(*f, false, "AL");
    f->cmdAdd->click();
    // Set to the last day of a year so that one step up has to change day, month and year
    // together.
    f->txtDate->setValue(Value::date(Date::fromYmd(2026, 12, 31)));
    f->spnDate->stepUp();
    EXPECT_EQ(Value::date(Date::fromYmd(2027, 1, 1)), *f->txtDate->value());
    // Two steps down from 1 January 2027 pass 31 December and end on 30 December 2026, so the year
    // end is crossed in both directions.
    f->spnDate->stepDown();
    f->spnDate->stepDown();
    EXPECT_EQ(Value::date(Date::fromYmd(2026, 12, 30)), *f->txtDate->value());
}

}  // namespace
}  // namespace torq::payables::ui
