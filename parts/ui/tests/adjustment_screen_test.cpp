// The inventory adjustment screen driven offscreen: the batch, the counts
// folded into one layer, equal counts, counts of an alternate warehouse,
// transfers, the three warehouse lists, the default cost, a part not on
// file and a movement booked by another user while the count is open.
#include "parts/ui/adjustment_screen.h"

#include <gtest/gtest.h>

#include <QTableWidget>
#include <memory>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "parts/ui/parts_batch_screen.h"
#include "parts/ui/tests/support/screen_fixture.h"
#include "platform/db/cursor.h"

namespace torq::parts::ui {
namespace {

using namespace testing;

class AdjustmentScreenTest : public testing::BatchScreenTest<AdjustmentScreen> {
  protected:
    void SetUp() override {
        BatchScreenTest::SetUp();
        registry.add("misc/part59b",
                     framework::testing::answering([this](QVariant* a) -> std::optional<QVariant> {
                         if (a) *(&printed) = a->toString();
                         return QString();
                     }));
        testing::PartSetup fifteen;  // 10 at 2.000 and 5 at 3.000, all in Main
        fifteen.number = "P-15";
        fifteen.layers = layers({{10, "2.000"}, {5, "3.000"}});
        addPart(fifteen);
        testing::PartSetup ten;  // 10, of which ALT-1 holds 3
        ten.number = "P-10";
        ten.layers = layers({{10, "1.000"}});
        ten.alternateOnHand = {3, 0, 0};
        ten.allocated = {0, 1, 0, 0};
        addPart(ten);
    }

    AdjustmentScreen& open() {
        return start(std::make_unique<AdjustmentScreen>(context), "misc/part59");
    }

    void acceptBatch(const QString& description = "YEAR END COUNT") {
        form->newBatch();
        form->txtReference->setText("REF1");
        form->txtDescription->setText(description);
        ASSERT_TRUE(form->acceptBatch());
    }

    // Enters the part as a user does, leaving the quantity box as it is filled.
    void enter(const QString& part) {
        form->addEntry();
        form->txtPartNumber->setText(part);
        form->partNumberLeft();
    }

    // One entry: the part, the quantity, then the cost when given.
    bool entry(const QString& part, long long quantity, const char* cost = nullptr) {
        enter(part);
        form->txtQuantity->setText(QString::number(quantity));
        form->calculatecost();
        if (cost) form->txtCost->setText(cost);
        return form->saveEntry();
    }

    void choose(framework::ui::ccombobox* list, const QString& item) {
        if (item.isEmpty())
            list->setCurrentIndex(0);
        else
            ASSERT_TRUE(list->setValue(item));
        form->warehouseChosen(list);
    }

    QStringList logRow(int r) const {
        QStringList out;
        for (int c = 0; c < 6; ++c) out << form->lstLog->item(r, c)->text();
        return out;
    }

    QString printed = "(not printed)";
};

TEST_F(AdjustmentScreenTest, ABatchNeedsADescriptionAndTakesANumberOnlyWhenAccepted) {
    AdjustmentScreen& f = open();
    EXPECT_EQ(QString("Inventory Adjustment Entry"), f.windowTitle());
    EXPECT_EQ(QString("Main"), f.cmbWH->currentText());
    EXPECT_FALSE(f.cmdAddEntry->isEnabled());
    EXPECT_FALSE(f.txtPartNumber->isEnabled());
    f.print();  // before any batch the print dialog gets no number
    EXPECT_EQ(QString(), printed);
    f.newBatch();
    EXPECT_EQ(QString("ADJ"), f.cmbType->currentText());
    EXPECT_FALSE(f.cmbType->isEnabled());
    messages.expect("Description must be filled out before proceeding", mb::kAnswerOk);
    EXPECT_FALSE(f.acceptBatch());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    f.cancelBatch();  // a cancelled batch uses no number
    EXPECT_TRUE(f.cmdNewBatch->isEnabled());
    EXPECT_FALSE(f.cmdAccept->isEnabled());
    acceptBatch();
    EXPECT_EQ(1, f.batchNumber());
    EXPECT_FALSE(f.txtDescription->isEnabled());
    EXPECT_TRUE(f.cmdAddEntry->isEnabled());
    acceptBatch();  // the first holds no entry
    EXPECT_EQ(2, f.batchNumber());
    EXPECT_EQ(QString("     2"), f.txtBatch->text());
    f.print();
    EXPECT_EQ(QString("2"), printed);
    // After 999999 comes 100001.
    db::Cursor& counter = session_->use("bc001", "counter");
    counter.setOrder("BC001A");
    ASSERT_TRUE(counter.seek("PRT  004"));
    counter.replace("bc102", Decimal::fromInt(999999));
    session_->close("counter");
    acceptBatch();
    EXPECT_EQ(100001, f.batchNumber());
}

TEST_F(AdjustmentScreenTest, ACountFoldsTheStockIntoOneLayerAtTheCost) {
    AdjustmentScreen& f = open();
    acceptBatch();
    enter("P-15");
    EXPECT_EQ(QString("15"), f.txtQuantity->text());  // the on hand of Main
    EXPECT_EQ(QString("EA"), f.txtUnit->text());
    f.txtQuantity->setText("12");
    f.calculatecost();
    EXPECT_EQ(QString("2.333"), f.txtCost->text());  // (10 x 2 + 5 x 3) / 15
    ASSERT_TRUE(f.saveEntry());
    EXPECT_EQ(layers({{12, "2.333"}}), layersOf("P-15"));
    EXPECT_EQ(12, quantitiesOf("P-15").onHand[0]);
    EXPECT_EQ((QStringList{"P-15", "PART P-15", "        15", "        12", "EA", "     2.333"}),
              logRow(0));
    EXPECT_FALSE(f.txtPartNumber->isEnabled());
    EXPECT_TRUE(f.cmdAddEntry->isEnabled());

    // A count equal to the on hand leaves the part as it is, whatever the cost.
    ASSERT_TRUE(entry("P-15", 12, "9.000"));
    EXPECT_EQ(layers({{12, "2.333"}}), layersOf("P-15"));

    const std::vector<JournalRow> journal = journalOf("P-15");
    ASSERT_EQ(2u, journal.size());
    EXPECT_EQ("ADJ", journal[0].type);
    EXPECT_EQ(3, journal[0].quantityOut);
    EXPECT_EQ(0, journal[0].quantityIn);
    EXPECT_EQ(12, journal[0].quantityEntered);
    EXPECT_EQ(12, journal[0].layerTotal);
    EXPECT_EQ(d("2.333"), journal[0].unitCost);
    EXPECT_EQ("Main", journal[0].warehouse);
    EXPECT_EQ("", journal[0].toWarehouse);
    EXPECT_EQ("YEAR END COUNT", journal[0].description);
    EXPECT_EQ("REF1", journal[0].reference);
    EXPECT_EQ("CLERK", journal[0].user);
    EXPECT_EQ("     1", journal[0].batch);
    EXPECT_EQ(Date::today(), journal[0].date);
    EXPECT_EQ(0, journal[1].quantityOut);
    EXPECT_EQ(0, journal[1].quantityIn);
    EXPECT_EQ(d("9.000"), journal[1].unitCost);
}

TEST_F(AdjustmentScreenTest, ACountOfAnAlternateMovesOnlyThatWarehouse) {
    AdjustmentScreen& f = open();
    acceptBatch();
    choose(f.cmbWH, "ALT-1");
    enter("P-10");
    EXPECT_EQ(QString("3"), f.txtQuantity->text());
    f.txtQuantity->setText("5");
    f.calculatecost();
    f.txtCost->setText("1.250");
    ASSERT_TRUE(f.saveEntry());
    EXPECT_EQ(layers({{12, "1.250"}}), layersOf("P-10"));
    EXPECT_EQ((Quantities{{7, 5, 0, 0}, {7, 4, 0, 0}}), quantitiesOf("P-10"));
    const JournalRow row = journalOf("P-10").at(0);
    EXPECT_EQ(2, row.quantityIn);
    EXPECT_EQ("ALT-1", row.warehouse);
    // Counting ALT-1 at 0 where Main is short takes layer 1 below zero.
    testing::PartSetup shortMain;  // 2 in the layers, 5 of them in ALT-1
    shortMain.number = "P-2";
    shortMain.layers = layers({{2, "1.000"}});
    shortMain.alternateOnHand = {5, 0, 0};
    addPart(shortMain);
    ASSERT_TRUE(entry("P-2", 0, "1.500"));
    EXPECT_EQ(layers({{-3, "1.500"}}), layersOf("P-2"));
    EXPECT_EQ((Quantities{{-3, 0, 0, 0}, {-3, 0, 0, 0}}), quantitiesOf("P-2"));
    EXPECT_EQ(5, journalOf("P-2").at(0).quantityOut);
}

TEST_F(AdjustmentScreenTest, ATransferMovesOnHandAndLeavesTheLayers) {
    AdjustmentScreen& f = open();
    acceptBatch();
    choose(f.cmbWH1, "Main");
    EXPECT_EQ(QString(), f.cmbWH->currentText().trimmed());
    EXPECT_FALSE(f.isTransfer());
    choose(f.cmbWH2, "ALT-2");
    EXPECT_TRUE(f.isTransfer());
    enter("P-15");
    EXPECT_EQ(QString("0"), f.txtQuantity->text());
    f.txtQuantity->setText("4");
    f.calculatecost();
    ASSERT_TRUE(f.saveEntry());
    EXPECT_EQ(layers({{10, "2.000"}, {5, "3.000"}}), layersOf("P-15"));
    EXPECT_EQ((Quantities{{11, 0, 4, 0}, {11, 0, 4, 0}}), quantitiesOf("P-15"));
    EXPECT_EQ((QStringList{"P-15", "PART P-15", "", "         4", "EA", "     2.333"}), logRow(0));
    // The source may go below zero.
    choose(f.cmbWH1, "ALT-3");
    ASSERT_TRUE(entry("P-15", 6));
    EXPECT_EQ((Quantities{{11, 0, 10, -6}, {11, 0, 10, -6}}), quantitiesOf("P-15"));
    const std::vector<JournalRow> journal = journalOf("P-15");
    ASSERT_EQ(2u, journal.size());
    EXPECT_EQ(0, journal[0].quantityIn);
    EXPECT_EQ(0, journal[0].quantityOut);
    EXPECT_EQ("Main", journal[0].warehouse);
    EXPECT_EQ("ALT-2", journal[0].toWarehouse);
    EXPECT_EQ(4, journal[0].quantityEntered);
    EXPECT_EQ(15, journal[0].layerTotal);
    EXPECT_EQ("ALT-3", journal[1].warehouse);
}

TEST_F(AdjustmentScreenTest, TheWarehouseListsBlankEachOther) {
    AdjustmentScreen& f = open();
    const auto lists = [&] {
        return QStringList{f.cmbWH->currentText().trimmed(), f.cmbWH1->currentText().trimmed(),
                           f.cmbWH2->currentText().trimmed()};
    };
    choose(f.cmbWH1, "ALT-1");
    EXPECT_EQ((QStringList{"", "ALT-1", ""}), lists());
    choose(f.cmbWH2, "ALT-2");
    EXPECT_EQ((QStringList{"", "ALT-1", "ALT-2"}), lists());
    choose(f.cmbWH2, "");  // one transfer list still holds a warehouse
    EXPECT_EQ((QStringList{"", "ALT-1", ""}), lists());
    choose(f.cmbWH1, "");
    EXPECT_EQ((QStringList{"Main", "", ""}), lists());
    choose(f.cmbWH2, "ALT-3");
    choose(f.cmbWH, "ALT-2");
    EXPECT_EQ((QStringList{"ALT-2", "", ""}), lists());
    choose(f.cmbWH, "");
    EXPECT_EQ((QStringList{"Main", "", ""}), lists());

    // Only "FROM:" chosen: a count of Main, journalled with a blank warehouse.
    acceptBatch();
    choose(f.cmbWH1, "ALT-1");
    ASSERT_TRUE(entry("P-15", 15, "2.000"));
    const JournalRow row = journalOf("P-15").at(0);
    EXPECT_EQ("", row.warehouse);
    EXPECT_EQ("", row.toWarehouse);
    EXPECT_EQ(15, row.quantityEntered);
    EXPECT_EQ(layers({{10, "2.000"}, {5, "3.000"}}), layersOf("P-15"));
}

TEST_F(AdjustmentScreenTest, TheDefaultCostAveragesTheLayersOrTakesTheNewestCost) {
    const struct {
        const char* part;
        Layers layers;
        const char* cost;
    } cases[] = {
        {"EMPTY", layers({{0, "0.000"}, {0, "1.500"}, {0, "0.000"}}), "1.500"},
        {"SHORT", layers({{-2, "4.000"}}), "4.000"},
        {"NONE", layers({}), "0.000"},
        {"THIRDS", layers({{1, "1.000"}, {2, "1.500"}}), "1.333"},
    };
    for (const auto& c : cases) {
        testing::PartSetup p;
        p.number = c.part;
        p.layers = c.layers;
        addPart(p);
    }
    AdjustmentScreen& f = open();
    acceptBatch();
    for (const auto& c : cases) {
        enter(c.part);
        f.txtQuantity->setText("7");
        f.calculatecost();
        EXPECT_EQ(QString(c.cost), f.txtCost->text()) << c.part;
        f.undoEntry();
    }
}

TEST_F(AdjustmentScreenTest, APartNotOnFileSendsTheCursorBackAndWritesNothing) {
    AdjustmentScreen& f = open();
    acceptBatch();
    enter("NOPE");
    EXPECT_TRUE(f.badpart);
    EXPECT_TRUE(f.txtPartDescription->text().isEmpty());
    f.quantityEntered();
    EXPECT_EQ(1, messages.beeps);
    EXPECT_FALSE(f.saveEntry());
    EXPECT_EQ(0, f.lstLog->rowCount());
    EXPECT_TRUE(messages.shown.empty());
    // The part search fills the part and leaves the count to be typed.
    searchAnswer = "N1";
    f.partSearch();
    EXPECT_EQ(QString("P-15"), f.txtPartNumber->text());
    EXPECT_FALSE(f.badpart);
    EXPECT_EQ(QString("15"), f.txtQuantity->text());
}

TEST_F(AdjustmentScreenTest, AMovementBookedMeanwhileStaysOnTopOfTheCount) {
    AdjustmentScreen& f = open();
    acceptBatch();
    enter("P-15");  // Main holds 15 when the part is entered
    {
        std::unique_ptr<db::Session> other = newSession();
        Movement m;
        m.type = "WDL";
        m.quantity = 5;
        m.date = Date::today();
        update_parts(*other, kCompany, "P-15", m);
    }
    f.txtQuantity->setText("12");
    f.calculatecost();
    ASSERT_TRUE(f.saveEntry());
    // 15 counted as 12 takes 3 off the 10 left after the withdrawal.
    EXPECT_EQ(layers({{7, "2.333"}}), layersOf("P-15"));
    EXPECT_EQ(7, quantitiesOf("P-15").onHand[0]);
    EXPECT_EQ(7, journalOf("P-15").back().layerTotal);
}

}  // namespace
}  // namespace torq::parts::ui
