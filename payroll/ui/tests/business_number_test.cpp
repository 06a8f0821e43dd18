// The employer's business number, which no screen asked for: it is kept on
// Bank File Originators with the payroll's bank settings, refused there
// unless nine digits, RP and four digits, and then carried by the slips.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/t4_slip.h"
#include "shell/originator_settings.h"
#include "shell/ui/py002frm.h"
#include "support/payroll_fixture.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;

class BusinessNumberTest : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        if (HasFatalFailure()) return;
        shell::ui::registerOriginatorForm(registry);
        app.appGlobals.gcid = "SUPERVISOR";
    }
    shell::ui::py002frm* shown() {
        return open<shell::ui::py002frm>("misc/py002");
    }
};

TEST_F(BusinessNumberTest, TheNumberIsSavedOnBankFileOriginatorsAndAMalformedOneRefused) {
    shell::ui::py002frm* f = shown();
    ASSERT_NE(nullptr, f);
    ASSERT_NE(nullptr, f->businessNumberBox());
    EXPECT_EQ("Employer Business Number", f->businessNumberBox()->accessibleName().toStdString());
    for (const char* bad : {"123456789RC0001", "12345678RP0001", "123456789RP00A1"}) {
        SCOPED_TRACE(bad);
        f->businessNumberBox()->setText(bad);
        messages.expect("The employer business number is nine digits, RP and four digits",
                        mb::kAnswerOk);
        EXPECT_FALSE(f->save());
        EXPECT_TRUE(rows("py002").empty());
    }
    f->businessNumberBox()->setText(" 123456789rp0001 ");
    ASSERT_TRUE(f->save());
    EXPECT_EQ("123456789RP0001", textOf(rows("py002").at(0).at("py208")));
    // Shown again as saved, and what the slips read.
    shell::ui::py002frm* again = shown();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ("123456789RP0001", again->businessNumberBox()->text().toStdString());
    EXPECT_EQ("123456789RP0001",
              shell::readOriginatorSettings(*session_, kCompany).businessNumber);
    EXPECT_EQ("", businessNumberRefusal(textOf(rows("py002").at(0).at("py208"))));
    EXPECT_TRUE(messages.allAnswered());
}

// The transit of the company's own account is five digits in every format
// (the TD header's institution field, positions 37-45, is "0004" and the
// five-digit transit): typed longer, the keys past the fifth are refused
// at the box with its width said, never dropped without a word.
TEST_F(BusinessNumberTest, AReturnTransitTypedLongerThanFiveDigitsIsRefusedAtItsBox) {
    shell::ui::py002frm* f = shown();
    ASSERT_NE(nullptr, f);
    auto* transit = f->findChild<framework::ui::ctextbox*>("txtpy206");
    ASSERT_NE(nullptr, transit);
    transit->setFocus();
    QTest::keyClicks(transit, "000412345");
    EXPECT_EQ("00041", transit->text().toStdString());
    EXPECT_EQ("The text is longer than the 5 characters the field holds.",
              host.status.toStdString());
    EXPECT_NE(-1, transit->toolTip().indexOf("five digits")) << transit->toolTip().toStdString();
}

}  // namespace
}  // namespace torq::payroll::testing
