// The form toolbars of the viewers and local screens: each utility button
// runs its operation on the active form and is disabled on a form that does
// not provide it, the print button follows the form's print layout, and the
// text toolbar's Find follows the caption at every refresh.
#include <gtest/gtest.h>

#include "framework/ui/cbaseform.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "framework/ui/toolbar_qvx.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

class QvxToolbarTest : public MenuFixture {};

QList<FormOp> withUtilities() {
    QList<FormOp> ops = allOperations();
    ops << FormOp::Search << FormOp::Filter << FormOp::Order << FormOp::PrintReport;
    return ops;
}

}  // namespace

TEST_F(QvxToolbarTest, UtilityButtonsRunOnTheActiveFormOnlyWhatItProvides) {
    addRowsForm("FULL", "Full", "tbrqvxlocal", 3, withUtilities());
    addRowsForm("BARE", "Bare", "tbrqvxlocal", 3, {FormOp::Save});
    auto app = makeApp(false);
    auto* full = static_cast<RowsForm*>(open(*app, "FULL"));
    auto* toolbar = qobject_cast<tbrqvxlocal*>(full->oToolbar);
    ASSERT_NE(nullptr, toolbar);
    toolbar->refresh();
    EXPECT_TRUE(toolbar->cmdSearch->isEnabled());
    EXPECT_TRUE(toolbar->Cmdprintformreport1->isshown());
    toolbar->cmdSearch->Click();
    toolbar->Cmdprintformreport1->Click();
    EXPECT_EQ((QList<FormOp>{FormOp::Search, FormOp::PrintReport}), full->ran);

    auto* bare = static_cast<RowsForm*>(open(*app, "BARE"));
    activate(bare);
    toolbar->refresh();
    EXPECT_FALSE(toolbar->cmdSearch->isEnabled());
    EXPECT_FALSE(toolbar->Cmdprintformreport1->isshown());
    EXPECT_EQ(formresult::kNothingDone, toolbar->cmdSearch->Click());
    EXPECT_TRUE(bare->ran.isEmpty());
    // The print button shows again for the next form that prints.
    activate(full);
    toolbar->refresh();
    EXPECT_TRUE(toolbar->Cmdprintformreport1->isshown());
    bare->release();
    full->release();
}

TEST_F(QvxToolbarTest, TheTextToolbarsFindFollowsTheCaptionAtEveryRefresh) {
    addRowsForm("CODES", "Price Level Codes", "tbrqvxlocaltext", 3);
    addRowsForm("CUSTOMER", "  Customer File Form", "tbrqvxlocaltext", 3);
    auto app = makeApp(false);
    cbaseform* codes = open(*app, "CODES");
    auto* toolbar = qobject_cast<tbrqvxlocaltext*>(codes->oToolbar);
    ASSERT_NE(nullptr, toolbar);
    toolbar->refresh();
    EXPECT_FALSE(toolbar->cmdFind->isshown());
    cbaseform* customer = open(*app, "CUSTOMER");
    activate(customer);
    toolbar->refresh();
    EXPECT_TRUE(toolbar->cmdFind->isshown());
    activate(codes);
    toolbar->refresh();
    EXPECT_FALSE(toolbar->cmdFind->isshown());
    customer->release();
    codes->release();
}
