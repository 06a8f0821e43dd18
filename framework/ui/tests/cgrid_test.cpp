// The base grid over a 1,000-row work cursor: scrolling, editing a cell,
// refusing a value on leaving, writing back, read-only switching, search.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "framework/ui/testing/printers.h"
#include "platform/testing/test_database.h"

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework::ui;

namespace {

// Shared fixture: a thousand known rows in a work cursor and a grid in a window of its own. The
// grid starts without a record source, so that a test can set columns or the read-only state
// before it attaches the cursor.
class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const std::filesystem::path root = dir.path().toStdString();
        installation = std::make_unique<db::Installation>(
            root, std::make_shared<db::Catalogue>(), torq::testing::databaseOptions(root, true));
        location = std::make_unique<db::Location>(*installation, root / "company", true);
        session = std::make_unique<db::Session>(*location);
        db::TableDecl decl;
        decl.name = "parts";
        decl.fields = {db::FieldDecl::character("pt101", 10, "Part"),
                       db::FieldDecl::character("pt102", 20, "Description"),
                       db::FieldDecl::numeric("pt103", 10, 2, "Price")};
        cursor = &session->createCursor("parts", decl);
        // Record i has a part code padded to four digits and a price of i and a half: i = 10 gives
        // P0010 and 1050 at scale 2, which is 10.50. The tests work out their expected values from
        // this rule. Model rows count from 0 and records from 1, so model row 9 is record 10.
        for (int i = 1; i <= 1000; ++i) {
            cursor->append({{"pt101", Value::character(
                                          QString("P%1").arg(i, 4, 10, QChar('0')).toStdString())},
                            {"pt102", Value::character("Part " + std::to_string(i))},
                            {"pt103", Value::numeric(Decimal::fromScaled(i * 100 + 50, 2))}});
        }
        cursor->goTop();
        // The window owns the grid, so the fixture deletes nothing itself.
        grid = new cgrid(&window);
        window.resize(600, 400);
        grid->resize(600, 400);
    }

    // Keyboard focus is only real in an active window, so a test that types or checks hasFocus()
    // has to come through here first.
    void showGrid() {
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
        grid->setFocus();
    }

    // Starts editing the cell, replaces its text with `text` and leaves the
    // cell with `key`.
    ctextbox* typeIntoCell(int row, int column, const QString& text, Qt::Key key = Qt::Key_Tab) {
        // Returns null when no box opened for the cell. The tests that go on using the returned
        // box are those whose value was refused, where the cell is still being edited; after an
        // accepted value the box may already be closing.
        const QModelIndex index = grid->model()->index(row, column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        ctextbox* box = grid->getactivecontrol();
        if (!box) return nullptr;
        // With the old text selected, the first key replaces it instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, key);
        // Lets queued focus changes and the closing of the box happen before the caller looks at
        // the result.
        QCoreApplication::processEvents();
        return box;
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // window goes with its grid before the session that owns the cursor, then the location, the
    // installation and lastly the directory they were opened in.
    QTemporaryDir dir;
    std::unique_ptr<db::Installation> installation;
    std::unique_ptr<db::Location> location;
    std::unique_ptr<db::Session> session;
    db::Cursor* cursor = nullptr;
    QWidget window;
    cgrid* grid = nullptr;
};

}  // namespace

// The grid counts columns from 1 and the model from 0, so column(3) and model column 2 are both
// the price. Its header comes from the field's declaration, as no columns were given.
TEST_F(GridTest, ShowsEveryRowAndTheCursorFollowsTheCurrentRow) {
    grid->setRecordSource(cursor);
    showGrid();
    EXPECT_EQ(1000, grid->model()->rowCount());
    EXPECT_EQ(3, grid->columnCount());
    EXPECT_EQ(QString("Price"), grid->column(3).header);
    grid->scrollToBottom();
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    // The last row is record 1000, whose price is 1000 * 100 + 50 = 100050 at scale 2, shown as
    // 1000.50.
    const QModelIndex last = grid->model()->index(999, 2);
    EXPECT_EQ(QString("1000.50"), grid->model()->data(last).toString());
    grid->setCurrentIndex(grid->model()->index(899, 0));
    EXPECT_EQ(900, cursor->recno());
    EXPECT_EQ(900, grid->nCurrentRecord());
    EXPECT_EQ(900, grid->nLastRow());
}

TEST_F(GridTest, AGridLetGoOfItsCursorIgnoresACellLeftAfterTheSessionWent) {
    grid->setRecordSource(cursor);
    showGrid();
    const QModelIndex index = grid->model()->index(2, 1);
    grid->setCurrentIndex(index);
    grid->edit(index);
    ctextbox* box = grid->getactivecontrol();
    ASSERT_NE(nullptr, box);
    QTest::keyClicks(box, "late");
    // Letting go of the cursor may destroy the open box, so it is watched through a QPointer and
    // gets the Tab only if it is still there.
    const QPointer<ctextbox> cell(box);
    // The grid lets go first and the session ends second. In the other order the grid would for a
    // moment hold a pointer to a destroyed cursor.
    grid->setRecordSource(nullptr);
    session.reset();  // the cursor is gone
    if (cell) QTest::keyClick(cell.data(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(0, grid->model()->rowCount());
    EXPECT_EQ(nullptr, grid->recordSource());
}

TEST_F(GridTest, AnEditedCellIsWrittenBackToTheCursor) {
    grid->setRecordSource(cursor);
    showGrid();
    ASSERT_NE(nullptr, typeIntoCell(499, 1, "Brake pad", Qt::Key_Return));
    EXPECT_FALSE(grid->isEditing());
    // Model row 499 is record 500. The value is read both from the cursor and through the model,
    // so neither a write that stops in the model nor a stale display would pass.
    cursor->go(500);
    EXPECT_EQ(std::string("Brake pad"), cursor->text("pt102"));
    EXPECT_EQ(QString("Brake pad"), grid->model()->data(grid->model()->index(499, 1)).toString());
}

// A key typed on a cell opens its box with that key in it; the keys after
// it, a turn of the event loop later as a user's come, add to it.
TEST_F(GridTest, KeysTypedOnACellOpenItsBoxAndEveryKeyIsKept) {
    grid->setRecordSource(cursor);
    showGrid();
    struct Case {
        int column;
        QString keys, stored;
    };
    // The numeric column shows the typed 23 with the field's two decimals, as 23.00; the text
    // column keeps AB as typed. A box that lost its first key would leave 3.00 or B.
    for (const Case& c : {Case{2, "23", "23.00"}, Case{1, "AB", "AB"}}) {
        grid->setCurrentIndex(grid->model()->index(4, c.column));
        grid->setFocus();
        for (QChar key : c.keys) {
            // The receiver is looked up again for each key: the first goes to the grid, and the
            // ones after it to the box which that key opened.
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(nullptr, to);
            QTest::keyClicks(to, QString(key));
            QCoreApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(grid->isEditing()) << c.keys.toStdString();
        EXPECT_EQ(c.stored, grid->model()->data(grid->model()->index(4, c.column)).toString())
            << c.keys.toStdString();
    }
}

TEST_F(GridTest, ARefusedValueKeepsTheFocusInTheCell) {
    QList<cgridcolumn> columns(2);
    columns[0].field = "pt101";
    columns[0].header = "Part";
    columns[1].field = "pt103";
    columns[1].header = "Price";
    columns[1].inputMask = "9999999.99";
    // A plain yes or no check, without a reason to show; zero is accepted, anything below it is
    // not.
    columns[1].valid = [](const Value& v) { return v.asDecimal().sign() >= 0; };
    grid->setRecordSource(cursor, columns);
    showGrid();
    ctextbox* box = typeIntoCell(9, 1, "-5");
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_TRUE(box->hasFocus());
    // Record 10 still has its first price, 10 * 100 + 50 at scale 2 = 10.50, so the refused -5
    // never reached the cursor.
    cursor->go(10);
    EXPECT_EQ(Decimal::parse("10.50"), cursor->decimal("pt103"));
    // Leaving by the mouse is refused as well.
    grid->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    // The same box is used again, since the refusal left it open; a good value then leaves by the
    // same Tab that was refused before.
    box->selectAll();
    QTest::keyClicks(box, "12.75");
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    cursor->go(10);
    EXPECT_EQ(Decimal::parse("12.75"), cursor->decimal("pt103"));
}

// A value the column refuses is never written, however the cell is left:
// by Tab, or by a click on another row, which makes the view commit the
// cell it leaves; the reason is said at each try, not again by the commit.
TEST_F(GridTest, ARefusedValueIsNotWrittenWhenAnotherRowIsClicked) {
    QList<cgridcolumn> columns(2);
    columns[0].field = "pt101";
    columns[0].header = "Part";
    columns[1].field = "pt103";
    columns[1].header = "Price";
    // Unlike a yes or no check, this one gives the reason as text, and an empty string means that
    // the value is accepted.
    columns[1].refusal = [](const Value& v) {
        return v.asDecimal().sign() < 0 ? QString("Price: below 0") : QString();
    };
    grid->setRecordSource(cursor, columns);
    showGrid();
    int said = 0;
    const QModelIndex cell = grid->model()->index(1, 1);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    ctextbox* box = grid->getactivecontrol();
    ASSERT_NE(nullptr, box);
    // Counts the refusals announced by this one box, so that one said twice for a single try shows
    // up as a wrong total.
    QObject::connect(box, &ctextbox::refused, [&said](const QString& reason) {
        EXPECT_EQ(QString("Price: below 0"), reason);
        ++said;
    });
    box->selectAll();
    QTest::keyClicks(box, "-5");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(1, said);
    EXPECT_TRUE(grid->isEditing());
    const QModelIndex other = grid->model()->index(4, 0);
    // The click goes to the viewport because visualRect() answers in its coordinates. Row 4 is
    // near the top and needs no scrolling to be hit.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
    QCoreApplication::processEvents();
    // One refusal for the Tab and one for the click make 2. A commit that announced the refusal
    // again would make it 3.
    EXPECT_EQ(2, said);
    // The cell at model row 1 is record 2, which still has 2 * 100 + 50 at scale 2 = 2.50.
    cursor->go(2);
    EXPECT_EQ(Decimal::parse("2.50"), cursor->decimal("pt103"));
}

TEST_F(GridTest, TextCellsAreLimitedToTheFieldsWidth) {
    grid->setRecordSource(cursor);
    showGrid();
    // Fourteen characters are typed for a field ten wide.
    ctextbox* box = typeIntoCell(0, 0, "ABCDEFGHIJKLMN");
    ASSERT_NE(nullptr, box);
    // Typed past the width, the code is refused whole as Tab leaves the
    // cell: the cell keeps the focus with the stored code.
    EXPECT_EQ(0, grid->currentIndex().column());
    EXPECT_TRUE(grid->isEditing());
    cursor->go(1);
    EXPECT_EQ(std::string("P0001"), cursor->text("pt101"));
    // Ten characters fit, and Tab goes on to edit the next cell of the row.
    box->selectAll();
    QTest::keyClicks(box, "ABCDEFGHIJ");
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(1, grid->currentIndex().column());
    cursor->go(1);
    EXPECT_EQ(std::string("ABCDEFGHIJ"), cursor->text("pt101"));
}

// No key leaves the cell here, so the new text exists only in the open box until writebuffer()
// stores it; this is how a command can save while the user is still in a cell.
TEST_F(GridTest, WritebufferStoresThePendingValue) {
    grid->setRecordSource(cursor);
    showGrid();
    const QModelIndex index = grid->model()->index(2, 1);
    grid->setCurrentIndex(index);
    grid->edit(index);
    ctextbox* box = grid->getactivecontrol();
    ASSERT_NE(nullptr, box);
    box->selectAll();
    QTest::keyClicks(box, "Rotor");
    EXPECT_TRUE(grid->writebuffer());
    cursor->go(3);
    EXPECT_EQ(std::string("Rotor"), cursor->text("pt102"));
}

// A column's own readOnly outlasts the grid's switch: turning the grid read-only and back frees
// the description but not the part code.
TEST_F(GridTest, ReadOnlyGridEditsNothingButColumnsReadOnlyInThemselvesStaySo) {
    QList<cgridcolumn> columns(2);
    columns[0].field = "pt101";
    columns[0].header = "Part";
    columns[0].readOnly = true;
    columns[1].field = "pt102";
    columns[1].header = "Description";
    grid->setRecordSource(cursor, columns);
    auto* model = grid->model();
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    grid->setreadonly(true);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    grid->setreadonly(false);
    EXPECT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, OneColumnIsSwitchedOnItsOwnAndTheGridsSwitchResetsIt) {
    QList<cgridcolumn> columns(3);
    const char* fields[] = {"pt101", "pt102", "pt103"};
    for (int i = 0; i < 3; ++i) columns[i].field = fields[i];
    columns[0].readOnly = true;
    grid->setRecordSource(cursor, columns);
    auto* model = grid->model();
    // Takes the model's column, counted from 0, while setcolumnreadonly() and iscolumneditable()
    // count from 1: column 3 there is editable(2) here.
    const auto editable = [&](int column) {
        return bool(model->flags(model->index(0, column)) & Qt::ItemIsEditable);
    };
    grid->setcolumnreadonly(3, true);
    EXPECT_FALSE(editable(2));
    EXPECT_FALSE(grid->iscolumneditable(3));
    EXPECT_TRUE(editable(1));  // the others keep their state
    grid->setcolumnreadonly(1, false);  // read-only by design stays so
    EXPECT_FALSE(editable(0));
    grid->setcolumnreadonly(3, false);
    EXPECT_TRUE(editable(2));
    grid->setcolumnreadonly(3, true);
    // The grid was not read-only before this call, yet the call still has to reset column 3. A
    // setreadonly() that returned early on an unchanged value would fail here.
    grid->setreadonly(false);  // the grid's switch sets every column again
    EXPECT_TRUE(editable(2));
    grid->setreadonly(true);
    grid->setcolumnreadonly(2, false);  // a read-only grid edits nothing
    EXPECT_FALSE(editable(1));
    // Columns run from 1 to 3, so 0 and 4 are the nearest numbers outside. No check follows; the
    // calls must merely do no harm.
    grid->setcolumnreadonly(0, true);  // out of range: nothing happens
    grid->setcolumnreadonly(4, true);
}

TEST_F(GridTest, AGridReadOnlyAtCreationMakesEveryColumnReadOnly) {
    // The order is the point: columns built while the grid is read-only take that state as their
    // own, and switching the grid back later does not free them. Attaching the cursor first and
    // then switching gives columns that can be freed again.
    grid->setreadonly(true);
    grid->setRecordSource(cursor);
    grid->setreadonly(false);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, ColumnsAreFoundByTheirHeaderAsWritten) {
    QList<cgridcolumn> columns(3);
    const char* fields[] = {"pt101", "pt102", "pt103"};
    // The first header differs from the others by its marker, which counts in the comparison,
    // while upper and lower case do not. So "part" passes over column 1 and finds column 2, the
    // first of two equal headers.
    const char* headers[] = {"\\<Part", "Part", "Part"};
    for (int i = 0; i < 3; ++i) {
        columns[i].field = fields[i];
        columns[i].header = headers[i];
    }
    grid->setRecordSource(cursor, columns);
    EXPECT_EQ(2, grid->getcolumnnumber("part"));
    EXPECT_EQ(1, grid->getcolumnnumber("\\<PART"));
    // 0 means not found, as columns count from 1. An empty name matches nothing, and neither does
    // "Price", because the header given here replaces the field's declared one.
    EXPECT_EQ(0, grid->getcolumnnumber(""));
    EXPECT_EQ(0, grid->getcolumnnumber("Price"));
}

// Names on an upper-cased key, numbers on a numeric key and dates on a
// date key; rows appended out of every order.
class GridSearchTest : public GridTest {
  protected:
    void SetUp() override {
        GridTest::SetUp();
        db::TableDecl decl;
        decl.name = "people";
        decl.fields = {db::FieldDecl::character("name", 12, "Name"),
                       db::FieldDecl::numeric("num", 5, 0, "Number"),
                       db::FieldDecl::date("born", "Born")};
        // By name the keys run ADAMS, IVES, JONES, SMITH, SMYTHE, and by number 5, 7, 12, 30, 120.
        // The searches below rely on these neighbours.
        decl.tags = {{"NAME", "UPPER(name)"}, {"NUM", "num"}, {"BORN", "born"}};
        people = &session->createCursor("people", decl);
        const struct {
            const char* name;
            int num;
            int day;
        } rows[] = {{"Smythe", 120, 3},
                    {"adams", 7, 1},
                    {"Smith", 12, 5},
                    {"Jones", 5, 2},
                    {"Ives", 30, 4}};
        for (const auto& r : rows)
            people->append({{"name", Value::character(r.name)},
                            {"num", Value::numeric(Decimal::fromInt(r.num))},
                            {"born", Value::date(Date::fromYmd(2020, 1, r.day))}});
        people->goTop();
        // The grid reads the time from the test, so a pause in typing is made by changing a number
        // instead of waiting.
        grid->clock = [this] { return now; };
        grid->setRecordSource(people);
        // Searching needs cells that cannot be edited. The switch comes after the cursor is
        // attached, so a test can still make the columns editable again.
        grid->setreadonly(true);
        showGrid();
    }

    // Types `keys` one by one, each a second after the one before.
    void type(const QString& keys) {
        for (const QChar k : keys) {
            now += 1;
            QTest::keyClick(grid, k.toLatin1());
        }
    }
    QString currentName() const { return QString::fromStdString(people->text("name")); }
    void goToColumn(int column) {
        // Keeps the row and changes only the column, as moving sideways in the grid would.
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), column));
    }

    db::Cursor* people = nullptr;
    double now = 1000;
};

TEST_F(GridSearchTest, TypedTextSeeksTheUpperCasedKeyAndAPauseStartsAfresh) {
    ASSERT_EQ(1, grid->searchColumn());
    EXPECT_EQ("NAME", people->order());
    type("sm");
    // SM fits both SMITH and SMYTHE, and the seek stops at the first in key order; the added Y
    // then tells them apart.
    EXPECT_EQ("Smith", currentName());
    type("y");
    EXPECT_EQ("SMY", grid->searchText());
    EXPECT_EQ("Smythe", currentName());
    now += 6;  // longer than five seconds
    // Sent directly, not through type(), which would move the clock by another second.
    QTest::keyClick(grid, 'i');
    EXPECT_EQ("I", grid->searchText());
    EXPECT_EQ("Ives", currentName());
    // The clock going back past midnight counts as a pause too.
    now = 2;
    QTest::keyClick(grid, 'j');
    EXPECT_EQ("J", grid->searchText());
    EXPECT_EQ("Jones", currentName());
}

TEST_F(GridSearchTest, AMissLandsOnTheNextKeyAndBackspaceGivesBackItsKey) {
    type("k");  // between JONES and SMITH
    // No key begins with K, so the seek stops at the next greater one: after JONES comes SMITH.
    EXPECT_EQ("Smith", currentName());
    type("n");
    // Backspace takes off one character, KN to K, and returns true. The one that empties the text
    // returns false.
    EXPECT_TRUE(grid->search(Qt::Key_Backspace, QString()));
    EXPECT_EQ("K", grid->searchText());
    EXPECT_FALSE(grid->search(Qt::Key_Backspace, QString()));
    EXPECT_EQ("", grid->searchText());
    type("s");
    EXPECT_FALSE(grid->search(Qt::Key_Down, QString()));  // the key keeps its meaning
    EXPECT_EQ("", grid->searchText());
    type("s");
    // Moving to another column also drops the text typed so far, so letters meant for one key are
    // not carried into a search on another.
    goToColumn(2);
    EXPECT_EQ("", grid->searchText());
}

TEST_F(GridSearchTest, ANumericKeySeeksTheNumberADateKeyIsNotSought) {
    goToColumn(1);
    ASSERT_EQ(2, grid->searchColumn());
    EXPECT_EQ("NUM", people->order());
    // The typed digits are sought as a number: 12 finds the row numbered 12, and a further 0 makes
    // it 120, a different row.
    type("12");
    EXPECT_EQ("Smith", currentName());
    type("0");
    EXPECT_EQ("Smythe", currentName());
    // A date cell never searches, and its header is given its colour back;
    // the order the last search set stays.
    const QVariant searchColour = grid->model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole);
    EXPECT_EQ(QColor(0, 255, 128), searchColour.value<QColor>());
    goToColumn(2);
    EXPECT_EQ(0, grid->searchColumn());
    EXPECT_FALSE(grid->model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());
    EXPECT_EQ("NUM", people->order());
    // Even put in a date order, typing only fills the search text.
    people->setOrder("BORN");
    const long long before = people->recno();
    // The key is taken and added to the text even though no seek follows, so the record must stay
    // where it was.
    EXPECT_TRUE(grid->search('1', "1"));
    EXPECT_EQ("1", grid->searchText());
    EXPECT_EQ(before, people->recno());
}

TEST_F(GridSearchTest, AnEditableCellDoesNotSearch) {
    grid->setreadonly(false);
    goToColumn(1);
    EXPECT_EQ(0, grid->searchColumn());
}

TEST_F(GridTest, ATextBoxBoundToACharacterFieldAcceptsItsWidthAndWritesBack) {
    // The boxes are made before the window is shown because a child added to a visible window
    // stays hidden, and a hidden box cannot take the focus.
    auto* bound = new ctextbox(&window);
    auto* ownMask = new ctextbox(&window);
    auto* price = new ctextbox(&window);
    showGrid();
    // Set before the field is bound, to show that binding does not replace a mask the box already
    // has.
    ownMask->setInputMaskText("!!!");
    cursor->go(7);
    // The field may be named with its alias in front or without it; both forms are used here.
    bound->setControlSource(cursor, "parts.pt101");
    ownMask->setControlSource(cursor, "pt102");
    price->setControlSource(cursor, "parts.pt103");
    EXPECT_EQ(QString("P0007"), bound->text());
    EXPECT_EQ(10, bound->characterLimit());
    EXPECT_EQ(QString("!!!"), ownMask->picture().mask());
    EXPECT_TRUE(price->picture().mask().isEmpty());
    bound->setFocus();
    bound->selectAll();
    // Twelve characters for a field of ten. The first attempt to leave is held back with P0007
    // still stored; the second goes through and stores the first ten.
    QTest::keyClicks(bound, "ABCDEFGHIJKL");
    // The cut is said again as the box is left, once: the focus stays.
    price->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bound->hasFocus());
    EXPECT_EQ(std::string("P0007"), cursor->text("pt101"));
    price->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::string("ABCDEFGHIJ"), cursor->text("pt101"));
}

TEST_F(GridTest, SwitchingReadOnlyKeepsDesignAndSecurityLimitedCells) {
    cgridcolumn design{"pt101", "Part"};
    design.readOnly = true;
    cgridcolumn secured{"pt102", "Description"};
    secured.nSecurity = 2;  // read-only by the security layer
    // Shows the same field as the secured column, so the result also proves that the limit belongs
    // to the column and not to the field.
    cgridcolumn allowed{"pt102", "Again"};
    allowed.nSecurity = 1;
    grid->setRecordSource(cursor, {design, secured, allowed, {"pt103", "Price"}});
    auto editable = [this](int column) {
        return bool(grid->model()->flags(grid->model()->index(0, column)) & Qt::ItemIsEditable);
    };
    const struct {
        bool readOnly;
        bool expected[4];
    } steps[] = {{false, {false, false, true, true}},
                 {true, {false, false, false, false}},
                 {false, {false, false, true, true}}};
    for (const auto& step : steps) {
        grid->setreadonly(step.readOnly);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(step.expected[column], editable(column))
                << "read-only " << step.readOnly << ", column " << column;
    }
}

TEST_F(GridTest, WritebufferOnAReadOnlyColumnWritesNothing) {
    cgridcolumn fixed{"pt102", "Description"};
    fixed.readOnly = true;
    grid->setRecordSource(cursor, {{"pt101", "Part"}, fixed});
    showGrid();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // Nothing is pending in a column that cannot be edited, and that counts as success, so a save
    // that asks the grid first is not stopped by it.
    EXPECT_TRUE(grid->writebuffer());
    cursor->go(1);
    EXPECT_EQ("Part 1", cursor->text("pt102"));
}

// Width and height are worked out separately: 400 - 2 * 10 = 380 and 300 - 2 * 5 = 290. Where the
// result would be negative, as in 15 - 20, that side keeps its old 100 or 50 and the other is
// still fitted.
TEST(GridAutoSize, FillsAFormLessTwiceItsPlaceAndKeepsASizeThatWouldVanish) {
    const struct {
        int formWidth, formHeight, left, top;
        QSize expected;
    } cases[] = {{400, 300, 10, 5, {380, 290}},
                 {15, 300, 10, 5, {100, 290}},  // narrower than twice the left
                 {400, 8, 10, 5, {380, 50}}};
    for (const auto& c : cases) {
        QWidget form;
        form.resize(c.formWidth, c.formHeight);
        auto* grid = new cgrid(&form);
        grid->setGeometry(c.left, c.top, 100, 50);
        grid->autosize();
        EXPECT_EQ(c.expected, grid->size()) << c.formWidth << "x" << c.formHeight;
    }
}

// The width loses two borders for each page and twice the left: with three pages and a border of
// 1, 500 - 6 - 20 = 474. The height loses twice the top and the tabs' share, which is 300 - 250 =
// 50 when a page height is given.
TEST(GridAutoSize, OnAPageLeavesRoomForTheTabsAndEveryPagesBorders) {
    const struct {
        bool tabs;
        QVariant pageHeight;
        int pages;
        QSize expected;
    } cases[] = {
        {true, 0, 1, {500 - 2 - 20, 300 - 10 - 26}},    // no page height: 26 for the tabs
        {true, 250, 3, {500 - 6 - 20, 300 - 10 - 50}},  // tabs take what the page leaves
        {false, 250, 2, {500 - 4 - 20, 300 - 10}},      // no tabs
    };
    for (const auto& c : cases) {
        cpageframe frame;
        frame.resize(500, 300);
        frame.setProperty("PageHeight", c.pageHeight);
        frame.setProperty("BorderWidth", 1);
        QWidget* page = frame.addPage("One");
        for (int i = 1; i < c.pages; ++i) frame.addPage(QString("P%1").arg(i));
        // The frame is never shown, so its tab bar is not visible in any case; only this explicit
        // hidden state tells the cases apart.
        frame.tabBar()->setHidden(!c.tabs);
        auto* grid = new cgrid(page);
        grid->setGeometry(10, 5, 100, 50);
        grid->autosize();
        EXPECT_EQ(c.expected, grid->size()) << c.pages;
    }
}

// A pick list chooses by keyboard too: Enter on a read-only grid acts on the
// current row as a double click does; on an editable grid Enter stays the
// cell's own key.
TEST_F(GridTest, EnterOnAReadOnlyListChoosesTheCurrentRowAsADoubleClickDoes) {
    for (const bool readOnly : {true, false}) {
        grid->setRecordSource(cursor);
        grid->setreadonly(readOnly);
        showGrid();
        QList<int> chosen;
        const auto link = QObject::connect(grid, &QAbstractItemView::doubleClicked, grid,
                                           [&](const QModelIndex& i) { chosen << i.row(); });
        grid->setCurrentIndex(grid->model()->index(41, 1));
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
        // The link must end with each round, since its function refers to a list that lives for
        // that round only.
        QObject::disconnect(link);
        // Return and the keypad's Enter each choose row 41 once, hence two entries for the
        // read-only list and none for the editable grid.
        EXPECT_EQ(readOnly ? QList<int>({41, 41}) : QList<int>(), chosen) << readOnly;
    }
}

// Tab leaves a read-only list, or a grid without rows, for the next control;
// in an editable grid with rows it moves to the next cell.
TEST_F(GridTest, TabLeavesAReadOnlyOrEmptyGridAndMovesWithinAnEditableOne) {
    // Made after the grid and therefore next in Qt's default tab order, which makes it the control
    // that Tab should reach.
    auto* after = new QLineEdit(&window);
    after->move(0, 410);
    db::TableDecl decl;
    decl.name = "empty";
    decl.fields = {db::FieldDecl::character("pt101", 10, "Part")};
    db::Cursor& empty = session->createCursor("empty", decl);
    struct Case {
        bool readOnly;
        bool rows;
        bool leaves;
    } cases[] = {{true, true, true}, {false, false, true}, {true, false, true}, {false, true, false}};
    for (const Case& c : cases) {
        grid->setRecordSource(c.rows ? cursor : &empty);
        grid->setreadonly(c.readOnly);
        showGrid();
        if (c.rows) grid->setCurrentIndex(grid->model()->index(0, 0));
        // Earlier rounds leave the focus in the line edit, so it has to be back in the grid before
        // Tab is pressed.
        grid->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(c.leaves, QApplication::focusWidget() == after)
            << c.readOnly << c.rows << " focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
    }
}
