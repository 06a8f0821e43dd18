// Who opens the payroll screens of employees' numbers, signed in with the
// least rights the program offers: every screen that shows or changes a
// social insurance number, pay or a bank account refuses the user who is
// neither payroll manager nor administrator, naming the right; position 31
// opens them; the G/L integration accounts are saved by an administrator
// or a group manager only.
#include <gtest/gtest.h>

#include <QPushButton>

#include "framework/ui/form_registry.h"
#include "framework/ui/manager_right.h"
#include "payroll/ui/payroll_file_choice.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/py100.h"
#include "payroll/ui/py210.h"
#include "payroll/ui/py300.h"
#include "payroll/ui/py400.h"
#include "payroll/ui/py500.h"
#include "payroll/ui/py510.h"
#include "payroll/ui/py600.h"
#include "payroll/ui/py700.h"
#include "payroll/ui/py710.h"
#include "payroll/ui/py721.h"
#include "payroll/ui/py750.h"
#include "payroll/ui/py760.h"
#include "payroll/ui/py770.h"
#include "payroll/ui/py780.h"
#include "payroll/ui/py790.h"
#include "payroll/ui/py791.h"
#include "payroll/ui/py795.h"
#include "payroll/ui/py800.h"
#include "payroll/ui/py810.h"
#include "payroll/ui/py820.h"
#include "payroll/ui/py821.h"
#include "payroll/ui/py830.h"
#include "payroll/ui/py840.h"
#include "payroll/ui/py850.h"
#include "payroll/ui/py860.h"
#include "payroll/ui/py900.h"
#include "payroll/ui/py910.h"
#include "payroll/ui/py_frm.h"
#include "support/payroll_fixture.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;

// The screens and the captions their refusals name.
const std::pair<const char*, const char*> kGuarded[] = {
    {"PY_FRM", "Employee Master File"},
    {"misc/py700", "Payroll Entry Setup"},
    {"misc/py710", "Create Payroll File"},
    {"misc/py721", "Modify Payroll File"},
    {"misc/py720", ""},
    {"misc/py730", ""},
    {"misc/py740", ""},
    {"misc/py750", "Create Payroll Register"},
    {"misc/py760", "Payroll Register Print Setup"},
    {"misc/py770", "Create Electronic Bank File"},
    {"misc/py780", "Update Payroll Register"},
    {"misc/py790", "Modify Payroll File {History}"},
    {"misc/py791", "Modify Payroll File {History}"},
    {"misc/py795", "Delete Payroll Cheque {History}"},
    {"misc/py500", "Payroll Checks Printing"},
    {"misc/py510", "Payroll Information Sheets"},
    {"misc/py800", "Employee T4s"},
    {"misc/py810", ""},
    {"misc/py820", ""},
    {"misc/py821", "Modify T4s for Calendar Year"},
    {"misc/py830", ""},
    {"misc/py840", "Print Federal T4s"},
    {"misc/py850", "Print Provincial T4s"},
    {"misc/py860", ""},
    {"misc/py100", "Employee Reports"},
    {"misc/py600", "Payroll Journal"},
    {"misc/py300", "Employee Vacation Pay Report"},
    {"misc/py400", "General Employment Conditions"},
    {"misc/py900", ""},
    {"misc/py910", ""},
};

class PayrollRightsTest : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ui::registerPyFrmForm(registry);
        ui::registerPy700Form(registry);
        ui::registerPy710Form(registry);
        ui::registerPy721Form(registry);
        ui::registerPayrollFileChoiceForms(registry);
        ui::registerPy750Form(registry);
        ui::registerPy760Form(registry);
        ui::registerPy770Form(registry);
        ui::registerPy780Form(registry);
        ui::registerPy790Form(registry);
        ui::registerPy791Form(registry);
        ui::registerPy795Form(registry);
        ui::registerPy500Form(registry);
        ui::registerPy510Form(registry);
        ui::registerPy800Form(registry);
        ui::registerPy810Form(registry);
        ui::registerPy820Form(registry);
        ui::registerPy821Form(registry);
        ui::registerPy830Form(registry);
        ui::registerPy840Form(registry);
        ui::registerPy850Form(registry);
        ui::registerPy860Form(registry);
        ui::registerPy100Form(registry);
        ui::registerPy600Form(registry);
        ui::registerPy300Form(registry);
        ui::registerPy400Form(registry);
        ui::registerPy900Form(registry);
        ui::registerPy910Form(registry);
        ui::registerPy210Form(registry);
        addEmployees();
        // Signed in with the least rights: no administrator, no group
        // manager, every access option off.
        app.lsecurity = true;
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcaccessoptions = QString(50, '0');
    }
};

// A user with the least rights opened the employee master with New, Save
// and Delete, and made an employee with a SIN and a bank account.
TEST_F(PayrollRightsTest, EveryScreenOfEmployeesNumbersRefusesAUserWhoIsNotPayrollManager) {
    for (const auto& [name, caption] : kGuarded) {
        SCOPED_TRACE(name);
        messages.expect(
            "opens only for a payroll manager (position 31 of the access options on "
            "Users and Rights set to 1) or an administrator.",
            mb::kAnswerOk);
        framework::ui::cbaseform* f = registry.create(name, context, nullptr);
        ASSERT_NE(nullptr, f);
        EXPECT_FALSE(f->start());
        delete f;
        ASSERT_FALSE(messages.shown.empty());
        if (*caption) {
            EXPECT_TRUE(
                messages.shown.back().text.startsWith(QString(caption) + " shows employees'"))
                << messages.shown.back().text.toStdString();
        }
    }
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(PayrollRightsTest, APayrollManagerOpensThem) {
    app.appGlobals.gcaccessoptions = QString(30, '0') + "1" + QString(19, '0');
    for (const char* name : {"PY_FRM", "misc/py700", "misc/py840", "misc/py850", "misc/py510",
                             "misc/py100", "misc/py770"}) {
        SCOPED_TRACE(name);
        auto* f = open<framework::ui::cbaseform>(name);
        EXPECT_NE(nullptr, f);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QString("Employee Master File shows employees' social insurance numbers, pay or "
                      "bank accounts: it opens only for a payroll manager (position 31 of the "
                      "access options on Users and Rights set to 1) or an administrator."),
              ui::employeePayRefusal("Employee Master File"));
}

// The G/L integration accounts were saved by a user of the least rights.
TEST_F(PayrollRightsTest, TheGlIntegrationAccountsAreSavedOnlyByAnAdministratorOrGroupManager) {
    auto* f = open<framework::ui::cbaseform>("misc/py210");
    ASSERT_NE(nullptr, f);
    auto* save = f->findChild<QPushButton*>("cmdSave");
    ASSERT_NE(nullptr, save);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(QString(framework::ui::kManagersOnlyReason), save->toolTip());
    EXPECT_FALSE(framework::ui::mayChangeManagedSettings(&app));
    app.appGlobals.gcid = "SUPERVISOR";
    EXPECT_TRUE(framework::ui::mayChangeManagedSettings(&app));
    auto* again = open<framework::ui::cbaseform>("misc/py210");
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(again->findChild<QPushButton*>("cmdSave")->isEnabled());
}

}  // namespace
}  // namespace torq::payroll::testing
