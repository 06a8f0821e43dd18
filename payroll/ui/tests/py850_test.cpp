// The provincial slips screen driven headless: its controls at 1024x768,
// the alignment at 0 and the file boxes disabled on opening, and OK without
// a Quebec slip saying so and closing.
#include "payroll/ui/py850.h"

#include <gtest/gtest.h>

#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

using ui::py850frm;

class Py850Test : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ui::registerPy850Form(registry);
        app.appGlobals.gcdealername = "A&B MOTORS";
        addEmployees();
    }
};

TEST_F(Py850Test, OpensAtZeroAlignmentAndSaysWhenNoSlipIsPrinted) {
    auto* f = open<py850frm>("misc/py850");
    ASSERT_NE(nullptr, f);
    f->show();
    EXPECT_EQ("A&B MOTORS", f->windowTitle());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    EXPECT_EQ("0", f->txtPrint1->text());
    EXPECT_EQ("0", f->txtPrint2->text());
    EXPECT_FALSE(f->chkDotMatrix->isChecked());
    EXPECT_FALSE(f->chkXLS->isEnabled());
    EXPECT_FALSE(f->chkPDF->isEnabled());
    f->spnYr->setValue(2024);
    f->cmdOKClick();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("No employee employed in Quebec has a T4 for 2024: nothing was printed.",
              host.status.toStdString());
}

}  // namespace
}  // namespace torq::payroll::testing
