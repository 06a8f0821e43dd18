// The administrator's correction screens driven offscreen as a new user
// would: the vacation file (an opening balance, a vacation period dated on a
// posting's row, the question before a typed change is dropped), the medical
// plan file (a use row), and the payroll cheque void (the file, the line, the
// question and the journal-entry note); each shows its balance or result on
// the status bar and fits 1024 x 768.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/app_ids.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "payroll/cheque_void.h"
#include "payroll/payroll_history.h"
#include "payroll/ui/py795.h"
#include "payroll/ui/py900.h"
#include "payroll/ui/py910.h"
#include "platform/db/cursor.h"
#include "support/cheque_fixture.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::ui {
namespace {

using namespace payroll::testing;
namespace mb = framework::mb;

// The payroll company with the audit trail and five paid cheques.
class ChequeCompany : public ChequeRunTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = payrollCatalogue();
        framework::declareAuditAndIdTables(*catalogue);
        return catalogue;
    }
};

class LedgerScreensTest : public PayrollScreenTest<ChequeCompany> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        if (HasFatalFailure()) return;
        app.appGlobals.gcid = "SUPERVISOR";
        registerPy795Form(registry);
        registerPy900Form(registry);
        registerPy910Form(registry);
    }
    void TearDown() override {
        if (form_ && !form_->isReleased()) form_->stopWatchingEdits();
        PayrollScreenTest::TearDown();
    }
    template <class Form>
    Form* shown(const char* name) {
        Form* f = open<Form>(name);
        if (f) {
            f->show();
            QCoreApplication::processEvents();
        }
        return f;
    }
    static void pick(framework::ui::cgrid* grid, int row) {
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QCoreApplication::processEvents();
    }
    std::string layout(QWidget* f) {
        return framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768))
            .join("\n")
            .toStdString();
    }
};

TEST_F(LedgerScreensTest, AnOpeningVacationBalanceAndAVacationPeriodAreEnteredAndShown) {
    const long long posted = append("py009", {{"py900", Value::character(kCompany)},
                                              {"py901", Value::character(kFirst)},
                                              {"py902", Value::date(Date::fromYmd(2024, 5, 31))},
                                              {"py904", Value::numeric(money("50.00"))},
                                              {"py906", Value::character("200100")}});
    py900frm* f = shown<py900frm>("misc/py900");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", layout(f));
    EXPECT_FALSE(f->cmdSave->isEnabled());
    f->chooseEmployee(kFirst);
    EXPECT_EQ("Vacation Owed $ 50.00", f->lblBalance->text().toStdString());
    ASSERT_NE(nullptr, f->grdRows->listRow(0));
    EXPECT_EQ(nullptr, f->grdRows->listRow(1));

    f->cmdOpening->click();
    EXPECT_EQ(std::to_string(Date::today().year()), f->txtDate->text().right(4).toStdString());
    EXPECT_TRUE(f->chkAccrual->isChecked());
    typeInto(f->txtDaysAccrued, "10.0");
    typeInto(f->txtDollarsAccrued, "800.00");
    // A typed row is asked about before the screen closes.
    messages.expect(kDropLedgerRowQuestion, mb::kAnswerNo);
    f->cmdClose->click();
    ASSERT_FALSE(f->isReleased());
    f->cmdSave->click();
    EXPECT_EQ("Vacation Owed $ 850.00", f->lblBalance->text().toStdString());
    EXPECT_NE(std::string::npos, host.status.toStdString().find("vacation owed $850.00"))
        << host.status.toStdString();
    const auto opening = rowsWhere("py009", "py915", "*");
    ASSERT_EQ(1u, opening.size());
    EXPECT_EQ(Date::fromYmd(Date::today().year(), 1, 1).toDtos(), textOf(opening[0].at("py902")));

    // The posting's row: its amounts read-only, its vacation dates taken.
    const int row = f->grdRows->rowOfId(posted);
    ASSERT_GE(row, 0);
    pick(f->grdRows, row);
    EXPECT_FALSE(f->txtAccrued->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    typeInto(f->txtFirstDay, "07/02/2024");
    typeInto(f->txtLastDay, "07/12/2024");
    f->cmdSave->click();
    const auto dated = rowsWhere("py009", "py906", "200100").at(0);
    EXPECT_EQ("20240702", textOf(dated.at("py908")));
    EXPECT_EQ("20240712", textOf(dated.at("py909")));
    EXPECT_EQ(money("50.00"), dated.at("py904").asDecimal());
    EXPECT_EQ("Vacation Owed $ 850.00", f->lblBalance->text().toStdString());
}

TEST_F(LedgerScreensTest, AMedicalPlanUseIsAddedAndTheBalanceShown) {
    append("py00b", {{"pyb00", Value::character(kCompany)},
                     {"pyb01", Value::character(kFirst)},
                     {"pyb02", Value::date(Date::fromYmd(2024, 5, 31))},
                     {"pyb04", Value::numeric(money("100.00"))},
                     {"pyb07", Value::character("*")}});
    py910frm* f = shown<py910frm>("misc/py910");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", layout(f));
    f->chooseEmployee(kFirst);
    EXPECT_EQ("Medical Plan Balance $ 100.00", f->lblBalance->text().toStdString());
    pick(f->grdRows, 0);
    EXPECT_FALSE(f->cmdSave->isEnabled()) << "an accrual row is kept";
    f->cmdNew->click();
    typeInto(f->txtDate, "06/03/2024");
    typeInto(f->txtUsed, "30.00");
    f->cmdSave->click();
    EXPECT_EQ("Medical Plan Balance $ 70.00", f->lblBalance->text().toStdString());
    EXPECT_NE(std::string::npos, host.status.toStdString().find("balance $70.00"))
        << host.status.toStdString();
    EXPECT_EQ(money("70.00"), medical_plan_balance(*session_, kCompany, kFirst));
    ASSERT_NE(nullptr, f->grdRows->listRow(1));
}

TEST_F(LedgerScreensTest, ThePayrollChequeVoidAsksThenSaysAJournalEntryMustReverseThePay) {
    postFiveLines();
    ASSERT_TRUE(run("1001").updated);
    py795frm* f = shown<py795frm>("misc/py795");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", layout(f));
    pick(f->grdFiles, 0);
    ASSERT_NE(nullptr, f->grdCheques->listRow(4));
    pick(f->grdCheques, 0);
    messages.expect("DO YOU WISH TO VOID CHEQUE #1001 {ANNE B. ROY}", mb::kAnswerNo);
    f->cmdDeleteClick();
    EXPECT_EQ("", textOf(rowsWhere("py005", "py503", "1001").at(0).at("py548")));

    messages.expect("DO YOU WISH TO VOID CHEQUE #1001", mb::kAnswerYes)
        .expect(kJournalEntryNeeded, mb::kAnswerOk);
    f->cmdDeleteClick();
    EXPECT_EQ("*", textOf(rowsWhere("py005", "py503", "1001").at(0).at("py548")));
    EXPECT_NE(std::string::npos, host.status.toStdString().find("journal entry"))
        << host.status.toStdString();
    EXPECT_EQ(nullptr, f->grdCheques->listRow(4)) << "the voided line is offered no more";
}

TEST_F(LedgerScreensTest, AnotherUserCannotVoidAPayrollCheque) {
    postFiveLines();
    ASSERT_TRUE(run("1001").updated);
    app.appGlobals.gcid = "CLERK";
    py795frm* f = shown<py795frm>("misc/py795");
    ASSERT_NE(nullptr, f);
    pick(f->grdFiles, 0);
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    messages.expect(kSupervisorOnly, mb::kAnswerOk);
    f->cmdDeleteClick();
    EXPECT_EQ("", textOf(rowsWhere("py005", "py503", "1001").at(0).at("py548")));
}

}  // namespace
}  // namespace torq::payroll::ui
