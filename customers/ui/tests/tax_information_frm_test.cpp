// The tax information forms offscreen: a new deal's zero row, each form
// writing its own rates only, six decimals kept, and the save button as
// the only way out.
#include <gtest/gtest.h>

#include "customers/ui/tax_information_frm.h"
#include "framework/ui/ccontrls.h"
#include "platform/value/utf8.h"
#include "support/deal_form_fixture.h"

namespace torq::customers::ui {
namespace {

using namespace testing;

// Drives the tax form under its three registered names against one deal and checks what reaches
// cu003. Each test makes a deal, opens a form by name with the deal's record number, sets boxes by
// index and clicks cmdSave. Columns are read back through stored(), which opens a session of its
// own, so the figures compared are the saved ones and not the form's. Rates are parsed from text
// to Decimal, so the expected values keep their exact decimals.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

class TaxForm : public DealFormTest {
  protected:
    tax_information_frm* openTax(const char* name, long long recno) {
        return open<tax_information_frm>(name, QVariant(recno));
    }
    // Sets the value straight on the box, without key presses or a change of focus. The index is
    // used as given, so assert the size of boxes first.
    static void type(tax_information_frm& f, size_t box, const char* value) {
        f.boxes[box]->setValue(Value::numeric(Decimal::parse(value)));
    }
};

TEST_F(TaxForm, ANewDealGetsAZeroRowAndSavingAtOnceStoresZeros) {
    const long long recno = deal("D-1");
    tax_information_frm* f = openTax("misc/cu620", recno);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Tax Information - JANE Q DOE", f->windowTitle().toStdString());
    // The row exists once the form has started, before any save. The count is still 1 after the
    // save, so saving updates this row instead of adding another.
    ASSERT_EQ(1, rows("cu003"));
    EXPECT_EQ(kCompany, utf8::trim(stored("cu003", "D-1", "cu300").asString()));
    for (const char* field : {"cu356", "cu358", "cu363", "cu369"})
        EXPECT_EQ(d("0"), stored("cu003", "D-1", field).asDecimal()) << field;
    f->cmdSave->click();
    EXPECT_EQ("OK", f->uRetVal().toString().toStdString());
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(1, rows("cu003"));
}

TEST_F(TaxForm, EachFormWritesItsOwnRatesAndLeavesTheOthers) {
    const long long recno = deal("D-1");
    tax_information_frm* items = openTax("misc/cu621", recno);
    ASSERT_NE(nullptr, items);
    ASSERT_EQ(11u, items->boxes.size());
    type(*items, 1, "7.25");         // Finance, cu360
    type(*items, 10, "123.456789");  // Business License, cu369
    items->cmdSave->click();
    EXPECT_EQ(d("7.25"), stored("cu003", "D-1", "cu360").asDecimal());
    EXPECT_EQ(d("123.456789"), stored("cu003", "D-1", "cu369").asDecimal());

    tax_information_frm* gst = openTax("misc/cu615", recno);
    ASSERT_EQ(4u, gst->boxes.size());
    type(*gst, 0, "5.125");
    type(*gst, 1, "9.975");
    type(*gst, 2, "8");
    type(*gst, 3, "13");
    gst->cmdSave->click();
    EXPECT_EQ(d("5.125"), stored("cu003", "D-1", "cu356").asDecimal());
    EXPECT_EQ(d("9.975"), stored("cu003", "D-1", "cu357").asDecimal());
    EXPECT_EQ(d("8"), stored("cu003", "D-1", "cu359").asDecimal());
    EXPECT_EQ(d("13"), stored("cu003", "D-1", "cu363").asDecimal());
    // These two were saved through misc/cu621 and have no box on misc/cu615; a save that wrote the
    // whole row from its own boxes would lose them.
    EXPECT_EQ(d("7.25"), stored("cu003", "D-1", "cu360").asDecimal());
    EXPECT_EQ(d("123.456789"), stored("cu003", "D-1", "cu369").asDecimal());

    // Reopened, the stored rates show, and saving keeps them as they are.
    tax_information_frm* again = openTax("misc/cu621", recno);
    EXPECT_EQ(d("123.456789"), again->boxes[10]->value()->asDecimal());
    // Box 0 shows cu359, typed as 8 in box 2 of misc/cu615: both forms edit that column.
    EXPECT_EQ(d("8"), again->boxes[0]->value()->asDecimal());
    again->cmdSave->click();
    EXPECT_EQ(d("123.456789"), stored("cu003", "D-1", "cu369").asDecimal());
    EXPECT_EQ(d("5.125"), stored("cu003", "D-1", "cu356").asDecimal());
}

TEST_F(TaxForm, TheCloseBoxAndEscapeLeaveTheFormOpen) {
    tax_information_frm* f = openTax("misc/cu615", deal("D-1"));
    ASSERT_NE(nullptr, f);
    f->close();
    EXPECT_FALSE(f->isReleased());
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(f->isVisible());
    f->cmdSave->click();
    EXPECT_TRUE(f->isReleased());
}

}  // namespace
}  // namespace torq::customers::ui
