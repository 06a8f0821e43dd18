// The count entry driven offscreen: counts by tag moving to the next tag and
// back to idle after the last, the duplicate question answered both ways,
// the focus sent back for a missing tag, part or quantity, bins written as
// typed, parts brought into the count by "Parts" and "History", the
// question asked again when another user counted meanwhile, and a count
// refused while a pass runs.
#include "parts/ui/count_entry_screen.h"

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "parts/physical_count.h"
#include "parts/physical_inventory.h"
#include "parts/ui/tests/support/screen_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::parts::ui {
namespace {

using framework::ui::FormContext;
using testing::kCompany;
namespace mb = framework::mb;

// Scripted answers, with something done by another user while the next
// box is open.
class Messages : public framework::testing::ScriptedMessages {
  public:
    std::function<void()> whileAsking;
    int messageBox(const QString& text, int type, const QString& title) override {
        if (whileAsking) std::exchange(whileAsking, {})();
        return ScriptedMessages::messageBox(text, type, title);
    }
};

class CountEntryScreenTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "TEST DEALER";
        registry.add("misc/partsrch",
                     framework::testing::answering([this](QVariant* a) -> std::optional<QVariant> {
                         if (a) *(&pickerMode) = a->toString();
                         return pickAnswer;
                     }));
        registry.add("misc/pt_hist",
                     framework::testing::answering([this](QVariant* a) -> std::optional<QVariant> {
                         if (a) *(&pickerMode) = a->toString();
                         return pickAnswer;
                     }));
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        for (const char* n : {"P-1", "P-2", "P-3"}) addPart({.number = n});
        set("P-1", {{"pt102", Value::character("Oil filter")},
                    {"pt103", Value::character("EA")},
                    {"pt125", Value::character("A1")},
                    {"pt126", Value::character("B2")}});
        ASSERT_EQ(3, initialisePhysical(*session_, kCompany, ""));
        addPart({.number = "P-4"});  // outside the count
    }
    void TearDown() override {
        form.reset();
        testing::PartsTest::TearDown();
    }

    db::Cursor& row(const std::string& number) {
        if (session_->isOpen("row")) session_->close("row");
        db::Cursor& part = session_->use("pt001", "row");
        part.setOrder("PT001A");
        std::string key = kCompany;
        key.resize(5, ' ');
        key += number;
        key.resize(30, ' ');
        EXPECT_TRUE(part.seek(key)) << number;
        return part;
    }
    void set(const std::string& number, const db::FieldValues& values) {
        row(number).replace(values);
    }
    CountRing ring(const std::string& number, int warehouse = 0) {
        return ringOf(*session_, row(number).recno(), warehouse);
    }

    CountEntryScreen& open() {
        form = std::make_unique<CountEntryScreen>(context);
        form->setFormClass("misc/part72");
        EXPECT_TRUE(form->start());
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    // "ADD", the tag typed and Enter pressed.
    void enterTag(const QString& tag) {
        form->add();
        form->txtRecord->setText(tag);
        form->recordLeft();
    }
    bool count(const QString& tag, const QString& quantity) {
        enterTag(tag);
        form->txtQuantity->setText(quantity);
        return form->acceptCount();
    }
    QStringList logRow(int r) const {
        QStringList out;
        for (int c = 0; c < 4; ++c) out << form->lstLog->item(r, c)->text();
        return out;
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    framework::testing::TestApplication app;
    Messages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QString pickAnswer = "EXIT";
    QString pickerMode;
    std::unique_ptr<CountEntryScreen> form;
};

TEST_F(CountEntryScreenTest, AnAcceptedCountMovesToTheNextTagUntilTheLast) {
    CountEntryScreen& f = open();
    EXPECT_EQ(QString("Inventory Entry"), f.windowTitle());
    EXPECT_FALSE(f.entering());
    EXPECT_FALSE(f.txtRecord->isEnabled());
    EXPECT_FALSE(f.cmdAccept->isEnabled());
    EXPECT_TRUE(f.cmdAdd->isEnabled());

    f.add();
    EXPECT_TRUE(f.entering());
    EXPECT_FALSE(f.cmdParts->isEnabled());
    EXPECT_EQ(f.txtRecord, focused());
    f.txtRecord->setText("1");
    f.recordLeft();
    EXPECT_EQ(QString("P-1"), f.txtPartNumber->text());
    EXPECT_EQ(QString("Oil filter"), f.txtDescription->text());
    EXPECT_EQ(QString("EA"), f.txtUnit->text());
    EXPECT_EQ(QString("A1"), f.txtBin[0]->text());
    f.txtQuantity->setText("7");
    ASSERT_TRUE(f.acceptCount());
    EXPECT_EQ((CountRing{"1", {7, 0, 0, 0, 0}}), ring("P-1"));
    // The next tag stands ready, its quantity empty.
    EXPECT_TRUE(f.entering());
    EXPECT_EQ(QString("2"), f.txtRecord->text());
    EXPECT_EQ(QString("P-2"), f.txtPartNumber->text());
    EXPECT_TRUE(f.txtQuantity->text().isEmpty());
    EXPECT_EQ(f.txtRecord, focused());

    // The highest tag's count ends in the idle state, the log by tag.
    ASSERT_TRUE(count("3", "0"));
    EXPECT_EQ((CountRing{"1", {0, 0, 0, 0, 0}}), ring("P-3"));
    EXPECT_FALSE(f.entering());
    EXPECT_TRUE(f.txtRecord->text().isEmpty());
    EXPECT_TRUE(f.txtPartNumber->text().isEmpty());
    EXPECT_EQ(f.cmdAdd, focused());
    ASSERT_TRUE(count("2", "5"));
    ASSERT_EQ(3, f.lstLog->rowCount());
    EXPECT_EQ((QStringList{"1", "P-1", "Oil filter", "7"}), logRow(0));
    EXPECT_EQ(QString("2"), logRow(1)[0]);
    EXPECT_EQ(QString("3"), logRow(2)[0]);
}

TEST_F(CountEntryScreenTest, ASecondCountAsksWhetherToAddToThePreviousOne) {
    CountEntryScreen& f = open();
    ASSERT_TRUE(count("1", "7"));
    messages.expect("[YES]: QTY: 7+3 = 10", mb::kAnswerYes);
    ASSERT_TRUE(count("1", "3"));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(QString("  [ DUPLICATE ENTRY ]\n"
                      "ON HAND QUANTITY FOR PART HAS ALREADY BEEN ENTERED\n"
                      "DO YOU WISH TO [ADD] QUANTITYs TO PREVIOUS COUNT?\n"
                      "\n"
                      "  [YES]: QTY: 7+3 = 10\n"
                      "   [NO]: QTY: 3"),
              messages.shown.back().text);
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    EXPECT_EQ((CountRing{"1", {10, 0, 0, 0, 0}}), ring("P-1"));
    EXPECT_EQ(QString("3"), logRow(1)[3]);  // as typed, not the sum

    messages.expect("[NO]: QTY: 3", mb::kAnswerNo);
    ASSERT_TRUE(count("1", "3"));
    EXPECT_EQ((CountRing{"2", {10, 3, 0, 0, 0}}), ring("P-1"));

    // Another warehouse of the part asks nothing.
    f.cmbWarehouse->setCurrentIndex(2);
    const size_t asked = messages.shown.size();
    ASSERT_TRUE(count("1", "4"));
    EXPECT_EQ(asked, messages.shown.size());
    EXPECT_EQ((CountRing{"1", {4, 0, 0, 0, 0}}), ring("P-1", 2));
}

TEST_F(CountEntryScreenTest, AMissingTagPartOrQuantityOnlyMovesTheFocus) {
    CountEntryScreen& f = open();
    f.add();
    f.txtQuantity->setText("5");
    EXPECT_FALSE(f.acceptCount());
    EXPECT_EQ(f.txtRecord, focused());

    // No part of the count carries these tags: nothing is chosen, no message.
    set("P-2", {{"pt139", Value::character("*")}});  // updated
    for (const char* tag : {"99", "2"}) {
        SCOPED_TRACE(tag);
        enterTag(tag);
        EXPECT_FALSE(f.chosen());
        EXPECT_TRUE(f.txtPartNumber->text().isEmpty());
        f.txtQuantity->setFocus();
        EXPECT_EQ(f.txtRecord, focused());
        f.txtQuantity->setText("5");
        EXPECT_FALSE(f.acceptCount());
        EXPECT_EQ(f.txtRecord, focused());
    }

    enterTag("1");
    EXPECT_FALSE(f.acceptCount());
    EXPECT_EQ(f.txtQuantity, focused());

    // Updated by another user after it was chosen.
    set("P-1", {{"pt139", Value::character("*")}});
    f.txtQuantity->setText("5");
    EXPECT_FALSE(f.acceptCount());
    EXPECT_EQ(f.txtRecord, focused());
    EXPECT_EQ(0, f.lstLog->rowCount());
    EXPECT_EQ((CountRing{"*", {}}), ring("P-1"));
    EXPECT_EQ("", ring("P-3").state);
    EXPECT_TRUE(messages.shown.empty());

    // A tag of 0 acts as "Cancel".
    enterTag("0");
    EXPECT_FALSE(f.entering());
}

TEST_F(CountEntryScreenTest, BinsAreWrittenAsTyped) {
    CountEntryScreen& f = open();
    enterTag("1");
    f.txtBin[0]->clear();
    f.txtBin[2]->setText("C9");
    f.txtQuantity->setText("1");
    ASSERT_TRUE(f.acceptCount());
    db::Cursor& part = row("P-1");
    EXPECT_EQ("", part.text("pt125"));
    EXPECT_EQ("B2", part.text("pt126"));
    EXPECT_EQ("C9", part.text("pt127"));
}

TEST_F(CountEntryScreenTest, PartsBringsThePickedPartInWithTheNextTag) {
    set("P-3", {{"pt145", Value::numeric(Decimal::fromInt(57))}});
    CountEntryScreen& f = open();
    f.parts();  // closed without a pick
    EXPECT_EQ(QString("PARTSx"), pickerMode);
    EXPECT_FALSE(f.entering());
    EXPECT_EQ(0, row("P-4").decimal("pt145").scaled(0));

    pickAnswer = "N" + QString::number(row("P-4").recno()).rightJustified(10);
    f.parts();
    EXPECT_EQ(58, row("P-4").decimal("pt145").scaled(0));
    EXPECT_TRUE(f.entering());
    EXPECT_EQ(QString("58"), f.txtRecord->text());
    EXPECT_EQ(QString("P-4"), f.txtPartNumber->text());
    f.txtQuantity->setText("2");
    ASSERT_TRUE(f.acceptCount());
    EXPECT_EQ((CountRing{"1", {2, 0, 0, 0, 0}}), ring("P-4"));
}

TEST_F(CountEntryScreenTest, HistoryRestoresThePickedPartIntoTheCount) {
    db::Cursor& history = session_->use("pt001h", "setup");
    history.append({{"pt100", Value::character(kCompany)},
                    {"pt101", Value::character("H-1")},
                    {"pt102", Value::character("From history")}});
    pickAnswer = "N" + QString::number(history.recno());
    session_->close("setup");
    CountEntryScreen& f = open();
    f.history();
    EXPECT_EQ(QString("PARTSx"), pickerMode);
    EXPECT_TRUE(f.entering());
    EXPECT_EQ(QString("4"), f.txtRecord->text());
    EXPECT_EQ(QString("From history"), f.txtDescription->text());
}

TEST_F(CountEntryScreenTest, AnotherUsersCountMeanwhileIsAskedAboutAgain) {
    CountEntryScreen& f = open();
    ASSERT_TRUE(count("1", "7"));
    // While the question is open, another user counts 2 as a new count.
    auto other = newSession();
    messages.whileAsking = [&] {
        CountEntry theirs;
        theirs.company = kCompany;
        theirs.recno = row("P-1").recno();
        theirs.quantity = 2;
        theirs.seen = ringOf(*other, theirs.recno, 0);
        ASSERT_EQ(CountOutcome::Recorded, recordCount(*other, theirs).outcome);
    };
    messages.expect("7+3 = 10", mb::kAnswerYes);
    messages.expect("2+3 = 5", mb::kAnswerYes);
    ASSERT_TRUE(count("1", "3"));
    EXPECT_EQ((CountRing{"2", {7, 5, 0, 0, 0}}), ring("P-1"));
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(2, f.lstLog->rowCount());
}

TEST_F(CountEntryScreenTest, ACountWhileAPassRunsIsRefusedWithAMessage) {
    CountEntryScreen& f = open();
    auto other = newSession();
    CycleLock running(*other, kCompany);
    messages.expect(kCycleLocked, mb::kAnswerOk);
    EXPECT_FALSE(count("1", "7"));
    EXPECT_EQ("", ring("P-1").state);
    EXPECT_EQ(0, f.lstLog->rowCount());
    EXPECT_TRUE(f.entering());
}

}  // namespace
}  // namespace torq::parts::ui
