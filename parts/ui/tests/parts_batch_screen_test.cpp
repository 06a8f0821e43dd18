// The receipts-and-withdrawals and returns screens driven offscreen: the
// batch messages and numbers, the line states, the cost preset and prices,
// the landed cost, withdrawals and returns limited to their warehouse, the
// direction of negative lines, the log, the internal batch, the date read at
// each line and the part search.
#include "parts/ui/parts_batch_screen.h"

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>
#include <memory>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "parts/ui/tests/support/screen_fixture.h"
#include "platform/db/cursor.h"

namespace torq::parts::ui {
namespace {

using namespace testing;

class PartsBatchScreenTest : public testing::BatchScreenTest<PartBatchScreen> {
  protected:
    void SetUp() override {
        BatchScreenTest::SetUp();
        testing::PartSetup two;
        two.number = "P-2";
        two.layers = layers({{10, "2.000"}, {5, "3.000"}, {5, "4.000"}});
        two.alternateOnHand = {2, 0, 0};
        addPart(two);
        testing::PartSetup five;
        five.number = "P-5";
        five.layers = layers({{5, "2.000"}, {0, "3.000"}});
        addPart(five);
    }

    PartBatchScreen& open(BatchKind kind) {
        return start(std::make_unique<PartBatchScreen>(context, kind),
                     kind == BatchKind::Returns ? "misc/part58" : "misc/part52");
    }

    void acceptBatch(const QString& type, const QString& description = "COUNTER") {
        form->newBatch();
        form->cmbType->setValue(type);
        form->txtDescription->setText(description);
        ASSERT_TRUE(form->acceptBatch());
    }

    // One line as a user types it: part, quantity, then the cost and factor
    // when given; true when it was booked.
    bool line(const QString& part, long long quantity, const QString& warehouse = "Main",
              const char* cost = nullptr, const char* factor = nullptr) {
        form->addEntry();
        form->cmbWarehouse->setValue(warehouse);
        form->txtPartNumber->setText(part);
        form->partNumberLeft();
        form->txtQuantity->setText(QString::number(quantity));
        form->quantityLeft();
        if (cost) form->txtCost->setText(cost);
        if (factor) form->txtFactor->setText(factor);
        form->landedCostChanged();
        return form->saveLine();
    }

    QStringList logRow(int r) const {
        QStringList out;
        for (int c = 0; c < 6; ++c) out << form->lstLog->item(r, c)->text().trimmed();
        return out;
    }
};

TEST_F(PartsBatchScreenTest, ABatchNeedsTypeAndDescriptionAndTakesConsecutiveNumbers) {
    PartBatchScreen& f = open(BatchKind::ReceiptsAndWithdrawals);
    EXPECT_EQ(QString("Parts Receipts & Withdrawals"), f.windowTitle());
    EXPECT_TRUE(f.cmdNewBatch->isEnabled());
    EXPECT_FALSE(f.cmdAddEntry->isEnabled());
    f.newBatch();
    messages.expect("Description must be filled out", mb::kAnswerOk);
    EXPECT_FALSE(f.acceptBatch());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    EXPECT_EQ(0, f.batchNumber());
    f.cmbType->setCurrentIndex(-1);
    f.txtDescription->setText("X");
    messages.expect("Transaction Type must be filled out before proceeding", mb::kAnswerOk);
    EXPECT_FALSE(f.acceptBatch());
    acceptBatch("REC");
    EXPECT_EQ(1, f.batchNumber());
    EXPECT_EQ(QString("+Quantity"), f.lblQuantity->text());
    EXPECT_FALSE(f.cmbType->isEnabled());
    acceptBatch("WDL");  // the first holds no line
    EXPECT_EQ(2, f.batchNumber());
    EXPECT_EQ(QString("-Quantity"), f.lblQuantity->text());
    // After 999999 comes 100001.
    db::Cursor& counter = session_->use("bc001", "counter");
    counter.setOrder("BC001A");
    ASSERT_TRUE(counter.seek("PRT  004"));
    counter.replace("bc102", Decimal::fromInt(999999));
    session_->close("counter");
    acceptBatch("REC");
    EXPECT_EQ(100001, f.batchNumber());
    EXPECT_EQ(QString("100001"), f.txtBatch->text());
}

TEST_F(PartsBatchScreenTest, LinesBookAtTheirPricesAndTheLogShowsThemAsTyped) {
    PartBatchScreen& f = open(BatchKind::ReceiptsAndWithdrawals);
    acceptBatch("WDL");
    // The cost preset: the newest layer cost that is not 0, whatever it holds.
    f.addEntry();
    f.txtPartNumber->setText("P-5");
    f.partNumberLeft();
    EXPECT_EQ(QString("3.000"), f.txtCost->text());
    EXPECT_FALSE(f.txtCost->isEnabled());  // a withdrawal's cost: the supervisor's
    f.undoLine();
    // 6 against 5 is refused without a message; nothing is booked.
    EXPECT_FALSE(line("P-5", 6));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(0, f.lstLog->rowCount());
    EXPECT_EQ(layers({{5, "2.000"}, {0, "3.000"}}), layersOf("P-5"));
    f.undoLine();
    // -6 in a withdrawal batch is a receipt of 6 at the FIFO price of 6.
    ASSERT_TRUE(line("P-5", -6));
    EXPECT_EQ((QStringList{"P-5", "PART P-5", "-6", "", "EA", "2.000"}), logRow(0));
    EXPECT_EQ(layers({{11, "2.000"}}), layersOf("P-5"));

    acceptBatch("REC");
    EXPECT_EQ(0, f.lstLog->rowCount());  // a new batch empties the log
    ASSERT_TRUE(line("P-2", 4, "Main", "10.000", "1.25"));
    EXPECT_EQ((QStringList{"P-2", "PART P-2", "", "4", "EA", "12.500"}), logRow(0));
    // -6 in a receipt batch is a withdrawal of 6, unchecked, at its FIFO price.
    ASSERT_TRUE(line("P-5", -6));
    EXPECT_EQ((QStringList{"P-5", "PART P-5", "", "-6", "EA", "2.000"}), logRow(1));
    // A date changed between lines dates the rows apart under one batch.
    f.txtDate->setText("03/15/2026");
    ASSERT_TRUE(line("P-5", 1, "Main", "2.000", "0"));
    const std::vector<JournalRow> journal = journalOf("P-5");
    ASSERT_EQ(3u, journal.size());
    EXPECT_EQ("WDL", journal[1].type);
    EXPECT_EQ(6, journal[1].quantityOut);
    EXPECT_EQ(Date::fromYmd(2026, 3, 15), journal[2].date);
    EXPECT_EQ(journal[1].batch, journal[2].batch);
    EXPECT_EQ("CLERK", journal[2].user);
    EXPECT_EQ(d("12.500"), journalOf("P-2")[0].unitCost);
}

TEST_F(PartsBatchScreenTest, TheStatusBarSaysWhatTheBatchPostedAndKeepsItAfterTheScreenCloses) {
    framework::ui::MainWindow window;
    context.host = &window;
    PartBatchScreen& f = open(BatchKind::ReceiptsAndWithdrawals);
    acceptBatch("REC");
    ASSERT_TRUE(line("P-2", 4, "Main", "10.000", "0"));
    EXPECT_EQ(QString("Batch 1 posted: 1 line."), window.text());
    f.undoLine();
    EXPECT_FALSE(line("P-2", 0));  // refused: not counted
    f.undoLine();
    ASSERT_TRUE(line("P-5", 1, "Main", "2.000", "0"));
    EXPECT_EQ(QString("Batch 1 posted: 2 lines."), window.text());
    acceptBatch("WDL");  // a batch left empty says nothing
    f.release();
    EXPECT_EQ(QString("Batch 1 posted: 2 lines."), window.text());
    form.reset();
    context.host = nullptr;
}

TEST_F(PartsBatchScreenTest, ABatchDateThatIsNoDateIsRefusedWithItsReason) {
    PartBatchScreen& f = open(BatchKind::ReceiptsAndWithdrawals);
    f.newBatch();
    f.cmbType->setValue("REC");
    f.txtDescription->setText("COUNTER");
    f.txtDate->setText("02/30/2025");
    messages.expect("is not a date", mb::kAnswerOk);
    EXPECT_FALSE(f.acceptBatch());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(0, f.batchNumber());
    f.txtDate->setText("02/28/2025");
    EXPECT_TRUE(f.acceptBatch());
    EXPECT_NE(0, f.batchNumber());
}

TEST_F(PartsBatchScreenTest, ALineNeedsAPartOnFileAndAQuantity) {
    PartBatchScreen& f = open(BatchKind::ReceiptsAndWithdrawals);
    acceptBatch("REC");
    f.addEntry();
    f.txtPartNumber->setText("NOPE");
    f.partNumberLeft();
    EXPECT_TRUE(f.badpart);
    messages.expect("Part number NOPE is not on file", mb::kAnswerOk);
    f.quantityEntered();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(1, messages.beeps);
    // Saved without passing through the quantity, the part is still refused
    // by name, not without a word.
    for (const char* typed : {"NOPE", "NOPE-2"}) {
        f.txtPartNumber->setText(typed);
        messages.expect(QString("Part number %1 is not on file").arg(typed), mb::kAnswerOk);
        EXPECT_FALSE(f.saveLine()) << typed;
        EXPECT_TRUE(messages.allAnswered()) << typed;
    }
    f.txtPartNumber->setText("P-2");
    f.partNumberLeft();
    EXPECT_FALSE(f.badpart);
    EXPECT_FALSE(f.saveLine());  // quantity 0
    EXPECT_EQ(0, f.lstLog->rowCount());
    EXPECT_TRUE(journalOf("P-2").empty());
}

TEST_F(PartsBatchScreenTest, TheSupervisorMayChangeAWithdrawalsCost) {
    app.appGlobals.gcid = "supervisor";
    PartBatchScreen& f = open(BatchKind::ReceiptsAndWithdrawals);
    acceptBatch("WDL");
    f.addEntry();
    EXPECT_TRUE(f.txtCost->isEnabled());
}

TEST_F(PartsBatchScreenTest, TheInternalBatchIsAReceiptBatchDescribedByTheCompany) {
    PartBatchScreen& f = open(BatchKind::ReceiptsAndWithdrawals);
    f.internalBatch();
    EXPECT_EQ(1, f.batchNumber());
    EXPECT_EQ(QString("REC"), f.cmbType->currentText());
    EXPECT_EQ(QString("TEST DEALER"), f.txtDescription->text());
    EXPECT_TRUE(f.cmdAddEntry->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PartsBatchScreenTest, ReturnsGoNewestFirstFromTheirOwnWarehouse) {
    PartBatchScreen& f = open(BatchKind::Returns);
    EXPECT_EQ(QString("Parts Return Entry"), f.windowTitle());
    EXPECT_EQ(nullptr, f.cmdInternal);
    acceptBatch("RET");
    EXPECT_EQ(QString("-Quantity"), f.lblQuantity->text());
    f.addEntry();
    f.txtPartNumber->setText("P-2");
    f.partNumberLeft();
    f.txtQuantity->setText("7");
    f.quantityLeft();
    EXPECT_EQ(QString("3.714"), f.txtCost->text());
    EXPECT_TRUE(f.txtCost->isEnabled());
    ASSERT_TRUE(f.saveLine());
    EXPECT_EQ(layers({{10, "2.000"}, {3, "3.000"}, {0, "4.000"}}), layersOf("P-2"));
    EXPECT_EQ((QStringList{"P-2", "PART P-2", "7", "", "EA", "3.714"}), logRow(0));
    // A return of 4 from ALT-1, which holds 2, is refused.
    EXPECT_FALSE(line("P-2", 4, "ALT-1"));
    f.undoLine();
    // A negative quantity keeps the cursor on the quantity until corrected.
    f.addEntry();
    f.txtPartNumber->setText("P-2");
    f.partNumberLeft();
    f.txtQuantity->setText("-3");
    f.quantityLeft();
    EXPECT_TRUE(f.lnegative);
    EXPECT_EQ(QString("0.000"), f.txtCost->text());
    EXPECT_FALSE(f.saveLine());
    f.partSearch();
    f.print();
    EXPECT_EQ(1, f.lstLog->rowCount());
    f.txtQuantity->setText("2");
    f.quantityLeft();
    EXPECT_FALSE(f.lnegative);
    EXPECT_TRUE(f.saveLine());
    // Both returns lowered this month's receipts: 7 x 3.714 and 2 x 3.000.
    EXPECT_EQ(d("-31.998"), receiptsValue(receiptsValueField(Date::today().month()), "P-2"));
}

TEST_F(PartsBatchScreenTest, ThePartSearchFillsThePartAndMovesToTheQuantity) {
    PartBatchScreen& f = open(BatchKind::ReceiptsAndWithdrawals);
    acceptBatch("REC");
    f.addEntry();
    searchAnswer = "N2";
    f.partSearch();
    EXPECT_EQ(QString("P-5"), f.txtPartNumber->text());
    EXPECT_EQ(QString("PART P-5"), f.txtPartDescription->text());
    EXPECT_FALSE(f.badpart);
    searchAnswer = "EXIT";
    f.txtPartNumber->setText("KEEP");
    f.partSearch();
    EXPECT_EQ(QString("KEEP"), f.txtPartNumber->text());
}

}  // namespace
}  // namespace torq::parts::ui
