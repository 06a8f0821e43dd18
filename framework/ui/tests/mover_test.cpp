// The mover: array list boxes with dimming and checked adding, moving
// between the two lists by button, double click and drop, and the dialog
// over the caller's arrays with OK and Cancel.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/when_shown.h"

#include "framework/string_table.h"
#include "framework/ui/mover.h"

using namespace torq;
using namespace torq::framework::ui;
using torq::framework::getstring;
using torq::framework::testing::ScriptedMessages;

namespace {

// Each text becomes a row with a single cell, so an empty list gives an array without rows.
ItemArray oneColumn(const QStringList& items) {
    ItemArray a;
    for (const QString& item : items) a.rows.append({item});
    return a;
}

// A row without cells gives an empty text, since value(0) does not fail on a missing index. The
// texts come from the array, so a dimmed item keeps its leading backslash here.
QStringList firstColumn(const ItemArray& a) {
    QStringList out;
    for (const QStringList& row : a.rows) out << row.value(0);
    return out;
}

// A container bound to two arrays of the test, shown.
class MoverTest : public ::testing::Test {
  protected:
    // The mover gets pointers to the fixture's arrays and changes them in place, which is why the
    // tests can read results from fullArray and chosenArray. The sources are set before create().
    // The window is activated because hasFocus() is true only for a widget in the active window.
    void bind(const QStringList& full, const QStringList& chosen = {}) {
        fullArray = oneColumn(full);
        chosenArray = oneColumn(chosen);
        mover.cfulllistrowsource = &fullArray;
        mover.cselectedlistrowsource = &chosenArray;
        mover.create();
        mover.show();
        QApplication::setActiveWindow(&mover);
        (void)QTest::qWaitForWindowActive(&mover);
    }
    // Selects the full list's row showing `text` and presses Move.
    void move(const QString& text) {
        select(mover.lstFullList, text);
        mover.cmdMove->click();
    }
    // The counterpart of move: it works on the chosen list, where the text carries no backslash.
    void remove(const QString& text) {
        select(mover.lstSelected, text);
        mover.cmdRemove->click();
    }
    // Rows of the tree are counted from 0 but selectRow counts from 1, hence the added one. The
    // comparison uses the displayed text, which has no backslash for a dimmed item. If no row
    // matches, the selection stays empty and a following button press has nothing to move.
    static void select(carraylistbox* list, const QString& text) {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == text) list->selectRow(i + 1);
    }

    // The order of these members matters. They are destroyed from last to first, so the mover goes
    // before the arrays it points to and before the message script.
    ScriptedMessages messages;
    ItemArray fullArray;
    ItemArray chosenArray;
    movercontainer mover;
};

}  // namespace

TEST_F(MoverTest, MovingDimsTheItemInPlaceAndRemovingBringsItBack) {
    bind({"Cherry", "Apple", "Banana"});
    // Binding sorts the caller's array itself, so Cherry, Apple, Banana already reads Apple,
    // Banana, Cherry here.
    EXPECT_EQ((QStringList{"Apple", "Banana", "Cherry"}), firstColumn(fullArray));
    EXPECT_FALSE(mover.cmdRemove->isEnabled());

    move("Banana");
    // A moved item stays in its row and gets a leading backslash in the array. The list box shows
    // the text without it and makes the row unselectable, as checked below.
    EXPECT_EQ((QStringList{"Apple", "\\Banana", "Cherry"}), firstColumn(fullArray));
    EXPECT_EQ((QStringList{"Banana"}), firstColumn(chosenArray));
    EXPECT_EQ("Banana", mover.lstFullList->topLevelItem(1)->text(0));
    EXPECT_FALSE(mover.lstFullList->topLevelItem(1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(mover.cmdRemove->isEnabled());

    remove("Banana");
    EXPECT_EQ((QStringList{"Apple", "Banana", "Cherry"}), firstColumn(fullArray));
    // An emptied chosen list holds one row with a single blank, not zero rows. The Remove buttons
    // must treat that row as nothing to remove.
    EXPECT_EQ((QStringList{" "}), firstColumn(chosenArray));
    EXPECT_FALSE(mover.cmdRemove->isEnabled());
    EXPECT_FALSE(mover.cmdRemoveall->isEnabled());
    EXPECT_TRUE(mover.lstSelected->isEnabled());  // still takes drops
    EXPECT_TRUE(mover.lstFullList->hasFocus());
}

// "Apple" is the beginning of "Apple Pie". A search by the first letters would bring back or dim
// the wrong row, so each of the two is moved and removed while the other is present.
TEST_F(MoverTest, RemovingAnItemBringsBackExactlyThatItem) {
    bind({"Apple", "Apple Pie"});
    move("Apple Pie");
    EXPECT_EQ((QStringList{"Apple", "\\Apple Pie"}), firstColumn(fullArray));
    remove("Apple Pie");
    EXPECT_EQ((QStringList{"Apple", "Apple Pie"}), firstColumn(fullArray));
    // The counter of available items has to go back to 2 after the removal, as the buttons' state
    // goes with it.
    EXPECT_EQ(2, mover.lstFullList->nelementsavailable);
    move("Apple");
    remove("Apple");
    EXPECT_EQ((QStringList{"Apple", "Apple Pie"}), firstColumn(fullArray));
}

TEST_F(MoverTest, MoveAllThenRemoveAll) {
    bind({"Apple", "Banana", "Cherry"}, {"Banana"});
    // Banana is already chosen and must not appear twice after everything has been moved.
    mover.cmdMoveall->click();
    EXPECT_EQ((QStringList{"\\Apple", "\\Banana", "\\Cherry"}), firstColumn(fullArray));
    EXPECT_EQ((QStringList{"Apple", "Banana", "Cherry"}), firstColumn(chosenArray));
    EXPECT_FALSE(mover.cmdMove->isEnabled());
    EXPECT_FALSE(mover.cmdMoveall->isEnabled());
    // Removing all also takes back Banana, which was chosen before the test began, so all three
    // items are available again.
    mover.cmdRemoveall->click();
    EXPECT_EQ((QStringList{"Apple", "Banana", "Cherry"}), firstColumn(fullArray));
    EXPECT_EQ(3, mover.lstFullList->nelementsavailable);
    EXPECT_EQ((QStringList{" "}), firstColumn(chosenArray));
}

TEST_F(MoverTest, MoveAllOverDifferentColumnsChangesNeitherList) {
    // The arrays are bound by hand because bind() makes only lists of one column. The mover is not
    // shown, as nothing here depends on focus.
    fullArray = oneColumn({"Apple", "Banana"});
    chosenArray.columns = 2;
    chosenArray.rows = {{"Cherry", "3"}};
    mover.cfulllistrowsource = &fullArray;
    mover.cselectedlistrowsource = &chosenArray;
    mover.create();
    // The copies are taken after create(), since binding may already change the arrays. What must
    // stay the same is the state just before the button is pressed.
    const ItemArray fullBefore = fullArray;
    const ItemArray chosenBefore = chosenArray;
    messages.expect(getstring("MVR_DIFFERENTSTRUCT_LOC"), framework::mb::kAnswerOk);
    mover.cmdMoveall->click();
    EXPECT_EQ(fullBefore, fullArray);
    EXPECT_EQ(chosenBefore, chosenArray);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(getstring("MVR_ARRAYLISTBOXHDR_LOC"), messages.shown[0].title);
    EXPECT_EQ(framework::mb::kStop, framework::mb::icon(messages.shown[0].type));
}

TEST_F(MoverTest, DoubleClickMovesAndADimmedItemCannotMoveAgain) {
    bind({"Apple", "Banana"});
    // Makes the row current and emits the list's double click signal directly, so no mouse
    // position is needed. Rows are counted from 0 here, unlike in selectRow.
    auto doubleClick = [](carraylistbox* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->setCurrentItem(item);
        emit list->itemDoubleClicked(item, 0);
    };
    doubleClick(mover.lstFullList, 0);
    EXPECT_EQ((QStringList{"\\Apple", "Banana"}), firstColumn(fullArray));
    EXPECT_EQ((QStringList{"Apple"}), firstColumn(chosenArray));
    // Apple is dimmed now. A second double click, and a selection by code followed by Move, must
    // both leave a single Apple in the chosen list.
    doubleClick(mover.lstFullList, 0);
    mover.lstFullList->selectRow(1);
    mover.cmdMove->click();
    EXPECT_EQ((QStringList{"Apple"}), firstColumn(chosenArray));
    EXPECT_TRUE(mover.lstFullList->selectedRows().isEmpty());

    // In the chosen list the same gesture works in the other direction and takes the item back.
    doubleClick(mover.lstSelected, 0);
    EXPECT_EQ((QStringList{"Apple", "Banana"}), firstColumn(fullArray));
    EXPECT_EQ((QStringList{" "}), firstColumn(chosenArray));
}

TEST_F(MoverTest, MovingTheLastAvailableItemDisablesMoveAndFocusesTheChosenList) {
    bind({"Apple", "Banana"}, {"Apple"});
    move("Banana");
    move("Apple");
    EXPECT_FALSE(mover.cmdMove->isEnabled());
    EXPECT_FALSE(mover.cmdMoveall->isEnabled());
    // The list stays enabled with every item dimmed. It gives up the keyboard instead: its focus
    // policy becomes NoFocus and the focus goes to the chosen list.
    EXPECT_TRUE(mover.lstFullList->isEnabled());
    EXPECT_TRUE(mover.lstSelected->hasFocus());
    EXPECT_EQ(Qt::NoFocus, mover.lstFullList->focusPolicy());
}

TEST_F(MoverTest, DropsOnItselfOrFromAnotherClassMoveNothing) {
    bind({"Apple", "Banana"});
    select(mover.lstFullList, "Apple");
    // Dropping a list on itself moves nothing and shows no box. A box would fail the test, since
    // no answer has been scripted yet.
    mover.lstFullList->dropFrom(mover.lstFullList);
    EXPECT_EQ((QStringList{"Apple", "Banana"}), firstColumn(fullArray));

    // A plain array list box, not of the class the mover uses for its own lists. It is declared
    // after the fixture's mover and goes out of scope first, which also detaches it from its
    // parent.
    carraylistbox other(&mover);
    ItemArray otherArray = oneColumn({"Cherry"});
    other.setrowsource(&otherArray);
    other.selectRow(1);
    messages.expect(getstring("MVR_MUSTBESAMECLASS_LOC"), framework::mb::kAnswerOk);
    mover.lstSelected->dropFrom(&other);
    EXPECT_EQ(getstring("MVR_MOVERLISTBOXHDR_LOC"), messages.shown.at(0).title);
    EXPECT_EQ((QStringList{"Cherry"}), firstColumn(otherArray));
    EXPECT_EQ((QStringList{" "}), firstColumn(chosenArray));
}

// With NOCHECK the item is added even if it is there already. With CHECK a match is left alone, or
// loses its backslash if it was dimmed, and only a missing item is added. The setting is read
// without regard to case and outer blanks, as " check " shows.
TEST(ArrayListBox, AddingChecksForTheItemUnlessNoCheck) {
    struct Case {
        const char* addType;
        QStringList before;
        QString item;
        QStringList after;
    } cases[] = {
        {"NOCHECK", {"Apple", "Banana"}, "Apple", {"Apple", "Apple", "Banana"}},
        {" check ", {"Apple", "Banana"}, "Apple", {"Apple", "Banana"}},
        // Binding sorts by character codes: the backslash comes after "B".
        {"CHECK", {"\\Apple", "Banana"}, "Apple", {"Banana", "Apple"}},
        {"CHECK", {"Apple Pie", "Banana"}, "Apple", {"Apple", "Apple Pie", "Banana"}},
        {"CHECK", {"Banana"}, "apple", {"Banana", "apple"}},  // character codes: "a" after "B"
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        carraylistbox list;
        list.caddtype = c.addType;
        ItemArray a = oneColumn(c.before);
        // Binding sorts first, so {"\Apple", "Banana"} becomes Banana, \Apple. Adding Apple then
        // removes the backslash in place without sorting again, and the result is Banana, Apple.
        list.setrowsource(&a);
        list.AddItem(c.item);
        EXPECT_EQ(c.after, firstColumn(a)) << c.addType << " " << c.item.toStdString();
        // The counter kept by the list must agree with a fresh count, whichever way the item came
        // in.
        EXPECT_EQ(list.availableelements(), list.nelementsavailable);
    }
    // A row item of a two-column list: found in its bound column, its dimmed
    // row comes back.
    ScriptedMessages messages;
    carraylistbox list;
    // Columns are counted from 1, so the match is made on "A1" and not on the name with its
    // backslash.
    list.boundColumn = 2;
    ItemArray a;
    a.columns = 2;
    a.rows = {{"\\Apple", "A1"}, {"Banana", "B1"}};
    list.setrowsource(&a);
    list.AddItem(QStringList{"Apple", "A1"});
    // The row is at index 1 because binding sorted it after Banana, the backslash coming after
    // "B".
    EXPECT_EQ((QStringList{"Apple", "A1"}), a.rows[1]);
    EXPECT_EQ(2, list.nelementsavailable);
    messages.expect(getstring("MVR_INVALID_ADDITEM_PARMARRAY_LOC"), framework::mb::kAnswerOk);
    // A row with one cell does not fit an array of two columns and is refused with a message.
    list.AddItem(QStringList{"Cherry"});
    list.caddtype = "SOMETIMES";
    messages.expect(getstring("MVR_INVALID_CADDTYPE_LOC"), framework::mb::kAnswerOk);
    list.AddItem("Cherry");
    list.cdeltype = "HIDE";
    messages.expect(getstring("MVR_INVALID_CDELTYPE_LOC"), framework::mb::kAnswerOk);
    list.RemoveItem(1);
    // None of the three refused calls changed the number of rows.
    EXPECT_EQ(2, a.rows.size());
}

TEST(ArrayListBox, BackupAndRevertRefuseOnTheListsOwnArray) {
    ScriptedMessages messages;
    carraylistbox list;
    // With a null source the list works on an array of its own, and for that neither a backup nor
    // a revert is offered.
    list.setrowsource(nullptr);
    messages.expect(getstring("MVR_CANNOTBACKUP_LOC"), framework::mb::kAnswerOk);
    list.backup();
    messages.expect(getstring("MVR_CANNOTREVERT_LOC"), framework::mb::kAnswerOk);
    list.revert();
    list.backup(false);  // silent
    // Just the first backup and the revert show a box, so the count stays at 2 after the silent
    // call.
    EXPECT_EQ(2u, messages.shown.size());
}

TEST(Mover, OkHandsBackTheChoiceAndCancelTheArraysAsTheyWere) {
    for (bool noSort : {false, true}) {
        ScriptedMessages messages;
        ItemArray full = oneColumn({"Cherry", "Apple", "Banana"});
        ItemArray chosen = oneColumn({});
        // The steps are registered before mover() is called, because that call returns only once
        // the dialog has been closed. The steps close it with OK.
        framework::testing::whenShown<moverform>([](moverform& form) {
            EXPECT_EQ("Mover", form.windowTitle());
            EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
            movercontainer_dialog* c = form.Movercontainer_dialog1;
            // Cherry is moved before Apple, so the chosen list shows whether it is sorted or keeps
            // the order of moving.
            for (const QString& item : {"Cherry", "Apple"}) {
                c->lstFullList->clearSelection();
                for (int i = 0; i < c->lstFullList->topLevelItemCount(); ++i)
                    if (c->lstFullList->topLevelItem(i)->text(0) == item)
                        c->lstFullList->selectRow(i + 1);
                c->cmdMove->click();
            }
            c->cmdOK->click();
        });
        mover({}, full, chosen, noSort);
        // The chosen items come back sorted in both runs. Skipping the sort concerns the full
        // list, which then keeps Cherry, Apple, Banana with the moved items marked in place.
        EXPECT_EQ((QStringList{"Apple", "Cherry"}), firstColumn(chosen));
        EXPECT_EQ(noSort ? QStringList({"\\Cherry", "\\Apple", "Banana"})
                         : QStringList({"\\Apple", "Banana", "\\Cherry"}),
                  firstColumn(full));
    }

    ScriptedMessages messages;
    ItemArray full = oneColumn({"Cherry", "Apple", "Banana"});
    ItemArray chosen = oneColumn({"Banana"});
    // The copies hold the unsorted arrays from before the dialog, so the final comparison also
    // requires that Cancel undoes the sorting.
    const ItemArray fullBefore = full;
    const ItemArray chosenBefore = chosen;
    // Changes both lists before leaving: everything is moved over and the first chosen item is
    // taken back. Escape then has to act as Cancel and discard both steps.
    framework::testing::whenShown<moverform>([](moverform& form) {
        movercontainer_dialog* c = form.Movercontainer_dialog1;
        c->cmdMoveall->click();
        c->cmdRemove->setFocus();
        c->lstSelected->selectRow(1);
        c->cmdRemove->click();
        // The Escape shortcut answers only in the active window.
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    mover({}, full, chosen);
    EXPECT_EQ(fullBefore, full);
    EXPECT_EQ(chosenBefore, chosen);
}
