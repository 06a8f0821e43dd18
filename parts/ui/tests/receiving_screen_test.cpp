// The receiving confirmation screen driven offscreen: header and grid of a
// purchase order, cells editable only on selected rows, the totals, the
// update with its questions, the repair-order offer, a refused negative
// quantity, and the screen opened without an order.
#include "parts/ui/receiving_screen.h"
#include "parts/ui/receiving_orders.h"

#include <gtest/gtest.h>

#include <QTableWidget>
#include <memory>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "support/parts_fixture.h"

namespace torq::parts::ui {
namespace {

using framework::ui::FormContext;
using testing::kCompany;
namespace mb = framework::mb;

Decimal d(const char* s) {
    return Decimal::parse(s);
}

// Each test starts with one order, 4711, holding a single line of 10 at 5.000 that names repair
// order R500. No screen exists until a test calls open(), so a test can still add rows or set
// context.host first.
class ReceivingScreenTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "CLERK";
        registerReceivingForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        addPart({});
        db::Cursor& header = session_->use("po001", "setup");
        header.append({{"po100", Value::character(kCompany)},
                       {"po101", Value::character("4711")},
                       {"po103", Value::character("SUP1")},
                       {"po104", Value::character("ACME SUPPLY")},
                       {"po132", Value::character("SO")}});
        // The record number is what the screen is opened with, so it is read while the cursor
        // still stands on the new row and before the table is closed.
        recno = header.recno();
        session_->close("setup");
        db::Cursor& lines = session_->use("po002", "setup");
        lines.append({{"po200", Value::character(kCompany)},
                      {"po201", Value::character("4711")},
                      {"po202", Value::numeric(Decimal::fromInt(1))},
                      {"po203", Value::character("P-100")},
                      {"po204", Value::character("WIDGET")},
                      {"po205", Value::character("EA")},
                      {"po206", Value::numeric(Decimal::fromInt(10))},
                      {"po209", Value::numeric(d("5.000"))},
                      {"po210", Value::character("R500")}});
        session_->close("setup");
    }
    void TearDown() override {
        // The screen works through context, whose location comes from the base fixture, so it is
        // destroyed before the base tears that down.
        form.reset();
        testing::PartsTest::TearDown();
    }

    // The record number reaches the screen through a QVariant pointer, and 0 stands for no order.
    // The start is checked with EXPECT because ASSERT needs a function returning void, and this
    // one returns the screen.
    ReceivingScreen& open(long long number) {
        QVariant argument(number);
        form = std::make_unique<ReceivingScreen>(context, &argument);
        form->setFormClass("misc/part56");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    void tick(int row) {
        // Setting the check state from code makes the table emit itemChanged just as a click on
        // the box would, so the screen reacts without a mouse event.
        form->grdLines->item(row, ReceivingScreen::ColSelected)->setCheckState(Qt::Checked);
    }
    // Reads the first po002 row, which is the right one only while the fixture's line is the sole
    // row in the table. The alias is closed again so that a test can call this repeatedly and see
    // what is stored at that moment.
    long long stored(const char* field) {
        db::Cursor& lines = session_->use("po002", "read");
        lines.goTop();
        const long long v = lines.decimal(field).scaled(0);
        session_->close("read");
        return v;
    }
    int journalRows() { return static_cast<int>(journalOf().size()); }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    long long recno = 0;
    // Declared last, so that it would also be destroyed before the application, messages, registry
    // and context it was built on.
    std::unique_ptr<ReceivingScreen> form;
};

TEST_F(ReceivingScreenTest, ASelectedLineReceivedWithFreightIsStoredByUpdate) {
    // The window is local to the test while context belongs to the fixture. The screen must
    // therefore be reset and context.host cleared before the test ends, or both would be left
    // pointing at a destroyed window.
    framework::ui::MainWindow window;
    context.host = &window;
    ReceivingScreen& f = open(recno);
    EXPECT_EQ(QString("Receiving Confirmation"), f.windowTitle());
    EXPECT_EQ(QString("4711"), f.cpurchaseorderno);
    EXPECT_EQ(1, f.pocount);
    EXPECT_EQ(QString("SUP1  ACME SUPPLY"), f.lblSupplier->text());
    EXPECT_EQ(QString("CAN$"), f.lblCurrency->text());
    ASSERT_EQ(1, f.grdLines->rowCount());
    EXPECT_EQ(15, f.grdLines->columnCount());
    EXPECT_EQ(QString("Vendor Product"), f.grdLines->horizontalHeaderItem(14)->text());
    auto editable = [&](int column) {
        return bool(f.grdLines->item(0, column)->flags() & Qt::ItemIsEditable);
    };
    EXPECT_FALSE(editable(ReceivingScreen::ColReceived));
    tick(0);
    EXPECT_TRUE(editable(ReceivingScreen::ColReceived));
    EXPECT_TRUE(editable(ReceivingScreen::ColCost));
    EXPECT_FALSE(editable(ReceivingScreen::ColPart));
    // Ticking the line fills in the full ordered quantity and a date, so a complete delivery needs
    // no typing.
    EXPECT_EQ(QString("10"), f.grdLines->item(0, ReceivingScreen::ColReceived)->text());
    EXPECT_FALSE(f.grdLines->item(0, ReceivingScreen::ColDate)->text().isEmpty());
    f.txtFreight->setText("10.00");
    f.recalculatecost();
    // 10 received at 5.000 is 50.00, and the freight of 10.00 brings it to 60.00.
    EXPECT_EQ(QString("60.00"), f.txtReceivedCost->text());
    EXPECT_EQ(QString("60.00"), f.txtTotal->text());
    // Typing 6 of 10 leaves 4 on back-order.
    f.grdLines->item(0, ReceivingScreen::ColReceived)->setText("6");
    EXPECT_EQ(QString("4"), f.grdLines->item(0, ReceivingScreen::ColBackOrder)->text());
    // The cell change alone refreshes the totals: 6 at 5.000 is 30.00, plus 10.00 freight.
    // recalculatecost() is not called again here.
    EXPECT_EQ(QString("40.00"), f.txtTotal->text());

    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    // Answering No must leave both the table and the screen as they were, since the same screen is
    // updated again below.
    EXPECT_FALSE(f.update());
    EXPECT_EQ(0, stored("po207"));
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    EXPECT_EQ(mb::kYesNo | mb::kExclamation | mb::kDefaultSecond, messages.shown[0].type);

    // The answers are scripted in the order the questions come up: the confirmation first, the
    // print question last.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    messages.expect("DO YOU WISH TO PRINT RECEIVING RECORD?", mb::kAnswerNo);
    EXPECT_TRUE(f.update());  // R500 is not on file: no offer
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(QString("Batch 1 posted: 1 line received."), window.text());
    EXPECT_EQ(6, stored("po207"));
    EXPECT_EQ(4, stored("po208"));
    // The freight is spread over the units received, not those ordered: 40.00 / 6 = 6.667 a unit.
    EXPECT_EQ(testing::layers({{6, "6.667"}}), layersOf());
    EXPECT_EQ(1, journalRows());
    form.reset();
    context.host = nullptr;
}

TEST_F(ReceivingScreenTest, TheOfferIsAskedBeforeTheUpdateAndANegativeQuantityIsRefused) {
    db::Cursor& ro = session_->use("oe001", "setup");
    // The number equals po210 of the order line, which is what makes the update offer the repair
    // order in this test.
    ro.append({{"oe100", Value::character(kCompany)},
               {"oe101", Value::character("R500")},
               {"oe107", Value::character("FLEET CO")}});
    session_->close("setup");
    framework::ui::MainWindow window;
    context.host = &window;
    ReceivingScreen& f = open(recno);
    f.receiveAll();
    // The grid takes the negative text without complaint. The refusal comes only from update(),
    // after the user has confirmed.
    f.grdLines->item(0, ReceivingScreen::ColReceived)->setText("-1");
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    messages.expect("cannot be negative", mb::kAnswerOk);
    EXPECT_FALSE(f.update());
    // A refused update keeps the screen open and posts nothing, so the quantity can be corrected
    // and the same screen updated again.
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(0, journalRows());

    f.grdLines->item(0, ReceivingScreen::ColReceived)->setText("10");
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    messages.expect("  CUSTOMER NAME: FLEET CO\n", mb::kAnswerNo);
    messages.expect("DO YOU WISH TO PRINT RECEIVING RECORD?", mb::kAnswerNo);
    EXPECT_TRUE(f.update());
    // The batch is still number 1, so the refused attempt used none up. All 10 ordered units are
    // now in, which closes the order.
    EXPECT_EQ(QString("Batch 1 posted: 1 line received, order closed."), window.text());
    form.reset();
    context.host = nullptr;
    EXPECT_EQ(10, stored("po207"));
    db::Cursor& lines = session_->use("oe004", "read");
    lines.goTop();
    // Declining the offer still lets the receipt post, but adds no line to oe004.
    EXPECT_TRUE(lines.eof());
    session_->close("read");
}

TEST_F(ReceivingScreenTest, OpenedWithoutAnOrderItShowsNothingAndUpdateStoresNothing) {
    ReceivingScreen& f = open(0);
    EXPECT_EQ(0, f.grdLines->rowCount());
    EXPECT_TRUE(f.cpurchaseorderno.isEmpty());
    // The confirmation is asked even with an empty grid. No print question is scripted, because
    // nothing is received that could be printed.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    EXPECT_TRUE(f.update());
    EXPECT_EQ(0, stored("po207"));
    EXPECT_EQ(0, journalRows());
    db::Cursor& counter = session_->use("bc001", "counter");
    counter.goTop();
    EXPECT_TRUE(counter.eof());  // no batch number was taken
    session_->close("counter");
}

TEST_F(ReceivingScreenTest, ThePickerListsTheOpenOrdersAndOpensTheChosenOne) {
    db::Cursor& header = session_->use("po001", "setup");
    // Of the three orders added, 4712 is kept off the list by its H in po133 and 4713 by its
    // company, which leaves 4714 beside the fixture's 4711.
    header.append({{"po100", Value::character(kCompany)},
                   {"po101", Value::character("4712")},
                   {"po133", Value::character("H")}});
    header.append(
        {{"po100", Value::character(testing::kOtherCompany)}, {"po101", Value::character("4713")}});
    header.append({{"po100", Value::character(kCompany)},
                   {"po101", Value::character("4714")},
                   {"po103", Value::character("SUP2")}});
    const long long last = header.recno();
    session_->close("setup");
    QVariant seen;
    registry.add("misc/part56",
                 framework::testing::answering([&](QVariant* argument) -> std::optional<QVariant> {
                     if (argument) *(&seen) = *argument;
                     return std::optional<QVariant>();
                 }));
    OpenOrdersPicker picker(context, nullptr);
    picker.setFormClass("misc/part56po");
    ASSERT_TRUE(picker.start());
    // ASSERT stops the test here on a wrong count, because item() returns null for a missing row
    // and the next lines dereference it.
    ASSERT_EQ(2, picker.lstOrders->rowCount());
    EXPECT_EQ(QString("4711"), picker.lstOrders->item(0, 0)->text());
    EXPECT_EQ(QString("4714"), picker.lstOrders->item(1, 0)->text());
    // The code and the name are joined by two blanks, which remain when the order has no name.
    EXPECT_EQ(QString("SUP2  "), picker.lstOrders->item(1, 2)->text());
    picker.lstOrders->selectRow(1);
    picker.receive();
    // The picker hands over the header's record number, not the order number, matching what open()
    // passes.
    EXPECT_EQ(last, seen.toLongLong());
}

}  // namespace
}  // namespace torq::parts::ui
