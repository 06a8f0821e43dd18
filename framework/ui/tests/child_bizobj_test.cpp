// The grid and child business objects offscreen, over six heads and their
// lines: a child grid follows its parent's row, holds its rows until the
// parent's save commits them with the parent in one unit (or the parent's
// cancel reverts them), and applies its rights to its buttons and grid; the
// grid business object applies the add and edit levels; the framed child's
// navigation buttons follow its row but for a pending change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "framework/cursor_procedures.h"
#include "framework/string_table.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/cchildbizobj.h"
#include "framework/ui/cgridbizobj.h"
#include "framework/ui/tests/support/maint_fixture.h"
#include "framework/vbizness.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework::ui {
namespace {

using framework::testing::MaintCompany;
using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;

// Strips trailing blanks only, since character fields come back padded: "H1  " has its last other
// character at 1, so everything from 2 on is erased. For text that is empty or all blanks the
// search gives npos, and npos + 1 wraps to 0, which leaves an empty string.
std::string trim(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A form with the heads in a container (a text box for the name) and their
// lines in a child grid inside it.
class HeadLinesForm : public cbizobjform {
  public:
    // The head must start before the name box is bound, because the binding asks the session for
    // the mf001 cursor, and before the child grid starts, because its rows depend on the head's.
    // If the head fails to start, the constructor returns early with the name unbound and the
    // lines never started.
    HeadLinesForm(const FormContext& c, const QString& headEnv, const QString& lineEnv,
                  const QVariantHash& lineProperties)
        : cbizobjform(c) {
        cToolbar.clear();
        lSavePosition = false;
        setWindowTitle("Heads");
        auto* layout = new QVBoxLayout(this);
        head = new vbizobj(this);
        head->setObjectName("cntHead");
        layout->addWidget(head);
        auto* inner = new QVBoxLayout(head);
        name = new ctextbox(head);
        inner->addWidget(name);
        lines = new cchildgridbizobj(head);
        lines->setObjectName("cntLines");
        inner->addWidget(lines);
        if (!head->start("vbizobj", {{"cdataenvironment", headEnv}})) return;
        name->setControlSource(&session()->cursor("mf001"), "mf001.mf101");
        QVariantHash properties = lineProperties;
        // insert replaces an existing key, so the lineEnv argument wins over any cdataenvironment
        // the test passed in lineProperties.
        properties.insert("cdataenvironment", lineEnv);
        lines->start("cchildgridbizobj", properties, {{"mf200", "Line"}, {"mf201", "Text"}});
    }
    vbizobj* head = nullptr;
    ctextbox* name = nullptr;
    cchildgridbizobj* lines = nullptr;
};

// Shared by the head and line tests, and the base of the grid tests. The context holds bare
// pointers to the application, the messages and the company's location, so a form built from it
// must be gone before the company is reset.
class ChildGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        framework::testing::registerMaintClasses();
        company.emplace();
        context.app = &app;
        context.messages = &messages;
        context.location = &company->location();
    }
    // A test may leave its form open, released or already deleted. The deferred deletes are run
    // here because no event loop is left to do it; if that destroys the form, the QPointer turns
    // null and the delete does nothing. The company goes last, as the form still refers to its
    // location.
    void TearDown() override {
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
        company.reset();
    }
    // Overwrites the fixture's form pointer without disposing of the old form, so a test that
    // opens twice must release and delete the first one itself. The result of the window wait is
    // dropped, so a window that never becomes active does not fail the test here.
    HeadLinesForm* open(const QVariantHash& lineProperties = {},
                        const QString& headEnv = "MfHeadEnv",
                        const QString& lineEnv = "MfLineEnv") {
        form = new HeadLinesForm(context, headEnv, lineEnv, lineProperties);
        EXPECT_TRUE(form->start());
        form->show();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        form->refreshform();
        return form;
    }
    // Usable only after open(), and tied to the form of that moment: fetch it again after
    // reopening rather than keeping the reference.
    db::Cursor& lineCursor() { return *form->lines->grdBizObj()->recordSource(); }
    // Reads column 0, the mf200 value, through the grid's model, so it gives the rows as
    // displayed, pending adds and deletes included. Use company->storedLines() for what has
    // reached the table.
    QStringList shownLines() {
        QStringList out;
        cgrid* grid = form->lines->grdBizObj();
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            out << grid->model()->index(row, 0).data().toString().trimmed();
        return out;
    }

    // Declared first so that it is built before the other members and destroyed after them.
    TestApplication app;
    ScriptedMessages messages;
    std::optional<MaintCompany> company;
    FormContext context;
    QPointer<HeadLinesForm> form;
};

// The first head has two lines, the second one and the third none, so the walk covers a shrinking
// grid, an empty one and a refill on the way back.
TEST_F(ChildGridTest, ShowsOnlyTheParentsRowsAndFollowsItsMoves) {
    open();
    EXPECT_EQ(QStringList({"001", "002"}), shownLines());
    EXPECT_EQ(0, form->next());
    EXPECT_EQ(QStringList({"003"}), shownLines());
    EXPECT_EQ(0, form->next());
    EXPECT_EQ(QStringList(), shownLines());
    EXPECT_EQ(-1, form->first());
    EXPECT_EQ(QStringList({"001", "002"}), shownLines());
}

// The new row lives only in the line cursor's buffer: the stored count stays at 2 until the
// parent's save makes it 3. Only the child is edited, so the form's ischanged() must take the
// child's pending rows into account.
TEST_F(ChildGridTest, AddedRowsWaitForTheParentsSaveAndLandWithIt) {
    open();
    form->lines->clickAdd();
    ASSERT_TRUE(IsAdding(*form->session(), "mf002"));
    lineCursor().replace("mf200", Value::character("009"));
    lineCursor().replace("mf201", Value::character("nine"));
    EXPECT_EQ("H1", trim(lineCursor().text("mf100")));  // the parent's key, written for it
    EXPECT_EQ(2, company->storedLines("H1"));
    EXPECT_TRUE(form->ischanged());

    EXPECT_EQ(0, form->save());
    EXPECT_EQ(3, company->storedLines("H1"));
    EXPECT_FALSE(lineCursor().hasPendingChanges());
}

// Both sides carry an edit, a valid one in the head and a refused one in the line. The head's
// valid change must not be stored alone, and neither edit may be lost from its buffer, so that the
// user can correct the line and save again.
TEST_F(ChildGridTest, AFailingChildRowLeavesTheParentUnsavedAndEveryEditPending) {
    open();
    form->name->setFocus();
    QCoreApplication::processEvents();
    form->name->setText("renamed");
    // Moves the typed text from the control into the cursor. It is asserted because the later
    // check for "renamed" in the buffer means nothing without it.
    ASSERT_TRUE(form->writebuffer());
    form->lines->clickAdd();
    lineCursor().replace("mf200", Value::character("009"));
    lineCursor().replace("mf201", Value::character("BAD"));
    // The answer is queued before save(), which raises the message while it runs.
    messages.expect("Text BAD is refused.", mb::kAnswerOk);

    EXPECT_EQ(-6, form->save());
    EXPECT_EQ("alpha 1", company->storedName("H1"));
    EXPECT_EQ(2, company->storedLines("H1"));
    EXPECT_TRUE(form->ischanged());
    EXPECT_TRUE(lineCursor().hasPendingChanges());
    EXPECT_EQ("renamed", trim(form->session()->cursor("mf001").text("mf101")));

    // Put right, the same edits land together.
    lineCursor().replace("mf201", Value::character("nine"));
    EXPECT_EQ(0, form->save());
    EXPECT_EQ("renamed", company->storedName("H1"));
    EXPECT_EQ(3, company->storedLines("H1"));
}

TEST_F(ChildGridTest, TheParentsCancelRevertsTheChildRows) {
    open();
    form->lines->clickAdd();
    lineCursor().replace("mf200", Value::character("009"));
    EXPECT_EQ(0, form->cancel());
    EXPECT_FALSE(lineCursor().hasPendingChanges());
    EXPECT_EQ(QStringList({"001", "002"}), shownLines());
    EXPECT_EQ(2, company->storedLines("H1"));
}

// Each case moves one right away from 1 and leaves the other two at 1, so a wrong result points to
// that right. Level 2 keeps a button visible but disabled, level 3 hides it, and a hidden button
// is also expected to report itself disabled.
TEST_F(ChildGridTest, TheRightsShowHideAndLockTheButtonsAndTheGrid) {
    const struct {
        const char* name;
        int add, del, edit;
        bool addVisible, addEnabled, deleteVisible, deleteEnabled, gridReadOnly;
    } cases[] = {
        {"add 3 hides Add", 3, 1, 1, false, false, true, true, false},
        {"add 2 disables Add", 2, 1, 1, true, false, true, true, false},
        {"delete 2 disables Delete", 1, 2, 1, true, true, true, false, false},
        {"delete 3 hides Delete", 1, 3, 1, true, true, false, false, false},
        {"edit 2 makes the grid read-only", 1, 1, 2, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open({{"nAddRight", c.add}, {"nDeleteRight", c.del}, {"nEditRight", c.edit}});
        form->lines->bizobj()->refreshsecurity();
        form->lines->refreshDeleteButton();
        EXPECT_EQ(c.addVisible, form->lines->cmdAdd->isVisible());
        EXPECT_EQ(c.addEnabled, form->lines->cmdAdd->isEnabled());
        EXPECT_EQ(c.deleteVisible, form->lines->cmdDelete->isVisible());
        EXPECT_EQ(c.deleteEnabled, form->lines->cmdDelete->isEnabled());
        EXPECT_EQ(c.gridReadOnly, form->lines->grdBizObj()->isGridReadOnly());
        // The form's own permissions are the parent's business.
        EXPECT_TRUE(form->allowsNew());
        EXPECT_TRUE(form->allowsDelete());
        // Each case needs a form with its own rights, and open() would overwrite the pointer to
        // this one, so it is disposed of before the next round.
        form->release();
        delete form.data();
    }
}

// The edit right locks the existing rows, yet a new row must be open for typing, so clickAdd()
// lifts the lock. The grid goes from 2 rows to 3, and nLastRow() is 3 as well; in the grid
// business object's test it is 1, because there the new row sorts first.
TEST_F(ChildGridTest, AddMakesAReadOnlyGridEditableForTheNewRow) {
    open({{"nEditRight", 2}});
    form->lines->bizobj()->refreshsecurity();
    ASSERT_TRUE(form->lines->grdBizObj()->isGridReadOnly());
    form->lines->clickAdd();
    EXPECT_FALSE(form->lines->grdBizObj()->isGridReadOnly());
    EXPECT_EQ(3, form->lines->grdBizObj()->model()->rowCount());
    EXPECT_EQ(3, form->lines->grdBizObj()->nLastRow());
    EXPECT_EQ(0, form->cancel());
}

TEST_F(ChildGridTest, DeleteIsDisabledOnAnEmptyChild) {
    open();
    // Checked before the move, so that the disabled state below is known to come from the empty
    // child and not from the start.
    EXPECT_TRUE(form->lines->cmdDelete->isEnabled());
    form->last();
    EXPECT_EQ(QStringList(), shownLines());
    EXPECT_FALSE(form->lines->cmdDelete->isEnabled());
}

TEST_F(ChildGridTest, DeleteAskedAndAnsweredNoChangesNothing) {
    open();
    messages.expect(getstring("ASKDELETE_LOC"), mb::kAnswerNo);
    form->lines->clickDelete();
    EXPECT_EQ(QStringList({"001", "002"}), shownLines());
    EXPECT_FALSE(form->ischanged());

    // Yes marks the row deleted, pending until the parent's save.
    messages.expect(getstring("ASKDELETE_LOC"), mb::kAnswerYes);
    form->lines->clickDelete();
    EXPECT_EQ(QStringList({"002"}), shownLines());
    EXPECT_EQ(2, company->storedLines("H1"));
    EXPECT_EQ(0, form->save());
    EXPECT_EQ(1, company->storedLines("H1"));
}

// The child must hold several changed rows until the parent saves, which needs a buffer that
// survives moving between rows. The first environment therefore ends in mode 5, while a cursor
// that comes with mode 4 keeps it.
TEST_F(ChildGridTest, RowBufferingBecomesTableBufferingAndModeFourStays) {
    open();
    EXPECT_EQ(5, lineCursor().buffering());
    form->release();
    delete form.data();
    open({}, "MfHead4Env", "MfLine4Env");
    EXPECT_EQ(4, lineCursor().buffering());
}

// --- the grid business object -------------------------------------------------------

class GridForm : public cbizobjform {
  public:
    // The grid business object stands alone on this form, with no parent container, so it shows
    // all 3 lines whatever head they belong to.
    GridForm(const FormContext& c, const QVariantHash& properties) : cbizobjform(c) {
        cToolbar.clear();
        lSavePosition = false;
        auto* layout = new QVBoxLayout(this);
        grid = new cgridbizobj(this);
        grid->setObjectName("cntGrid");
        layout->addWidget(grid);
        QVariantHash p = properties;
        p.insert("cdataenvironment", "MfLineTEnv");
        grid->start("cgridbizobj", p, {{"mf200", "Line"}, {"mf201", "Text"}});
    }
    cgridbizobj* grid;
};

// Derives from the child fixture for its application, messages, company and context. The inherited
// form stays null in these tests, and deriving does not run the base fixture's tests again.
class GridBizObjTest : public ChildGridTest {
  protected:
    GridForm* openGrid(const QVariantHash& properties) {
        auto* f = new GridForm(context, properties);
        grid = f;
        EXPECT_TRUE(f->start());
        f->show();
        QApplication::setActiveWindow(f);
        (void)QTest::qWaitForWindowActive(f);
        // Applies the rights given in the properties to the grid, so the tests can check its
        // read-only state straight after this call.
        f->grid->bizobj()->refreshsecurity();
        return f;
    }
    // The grid form has to go before the base TearDown resets the company its context points into.
    // Deleting a QObject also drops the events still posted to it, so a pending deferred delete
    // cannot hit it twice.
    void TearDown() override {
        if (grid && !grid->isReleased()) grid->release();
        delete grid.data();
        ChildGridTest::TearDown();
    }
    QPointer<GridForm> grid;
};

// A refused add must have no side effects: New() reports -3, the row count stays at 3, and the
// grid is not unlocked as it would be for a real new row.
TEST_F(GridBizObjTest, AddLevelTwoAppendsNothingAndKeepsTheGridReadOnly) {
    GridForm* f = openGrid({{"nAddRight", 2}, {"nEditRight", 2}});
    EXPECT_TRUE(f->grid->grdBizObj()->isGridReadOnly());
    EXPECT_EQ(-3, f->grid->bizobj()->New());
    EXPECT_TRUE(f->grid->grdBizObj()->isGridReadOnly());
    EXPECT_EQ(3, f->grid->grdBizObj()->model()->rowCount());
}

// The lock follows the current row. New() makes 3 rows into 4 and opens the grid while the new row
// is current; stepping onto an existing row locks it again, and the cancel takes the count back to
// 3.
TEST_F(GridBizObjTest, AddWithoutEditIsEditableOnlyOnTheNewRow) {
    GridForm* f = openGrid({{"nAddRight", 1}, {"nEditRight", 2}});
    cgrid* g = f->grid->grdBizObj();
    ASSERT_TRUE(g->isGridReadOnly());
    ASSERT_EQ(0, f->grid->bizobj()->New());
    EXPECT_EQ(4, g->model()->rowCount());
    // The new row, with its blank key, comes first in key order.
    EXPECT_EQ(g->recordSource()->recno(), g->nCurrentRecord());
    EXPECT_EQ(1, g->nLastRow());
    EXPECT_FALSE(g->isGridReadOnly());
    // Model rows count from 0, so this is the third row, an existing line, as the new one sits at
    // row 0.
    g->setCurrentIndex(g->model()->index(2, 0));
    EXPECT_TRUE(g->isGridReadOnly());
    EXPECT_EQ(0, f->grid->bizobj()->cancel(true));
    EXPECT_EQ(3, g->model()->rowCount());
}

TEST_F(GridBizObjTest, TheEditLevelSwitchesTheGrid) {
    const struct {
        int edit;
        bool readOnly;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        GridForm* f = openGrid({{"nEditRight", c.edit}});
        EXPECT_EQ(c.readOnly, f->grid->grdBizObj()->isGridReadOnly());
        f->release();
        // This also clears the fixture's QPointer, so after the last case TearDown finds no form
        // to release.
        delete f;
    }
}

// --- the framed child -------------------------------------------------------------------

class ChildForm : public cbizobjform {
  public:
    // The child runs here without a parent. Its buttons are its own members, but this form places
    // them in the layout. The text box is bound after start(), since it needs the mf002 cursor in
    // the session.
    explicit ChildForm(const FormContext& c) : cbizobjform(c) {
        cToolbar.clear();
        lSavePosition = false;
        auto* layout = new QVBoxLayout(this);
        child = new cchildbizobj(this);
        child->setObjectName("cntChild");
        layout->addWidget(child);
        auto* inner = new QVBoxLayout(child);
        text = new ctextbox(child);
        inner->addWidget(text);
        inner->addWidget(child->cmdNew);
        inner->addWidget(child->cntNavigate);
        inner->addWidget(child->cmdDelete);
        child->start("cchildbizobj", {{"cdataenvironment", "MfLineEnv"}});
        text->setControlSource(&session()->cursor("mf002"), "mf002.mf201");
    }
    cchildbizobj* child;
    ctextbox* text;
};

// Uses its own guard instead of the fixture's form, so it must dispose of the form itself. On the
// first row only Next and Last are enabled; on the last row the directions swap.
TEST_F(ChildGridTest, TheFramedChildsButtonsFollowItsRowButForAPendingChange) {
    auto* f = new ChildForm(context);
    QPointer<ChildForm> guard = f;
    ASSERT_TRUE(f->start());
    f->show();
    cchildbizobj* child = f->child;
    db::Cursor& c = f->session()->cursor("mf002");
    c.setBuffering(5);  // a change stays pending as the pointer moves
    child->clickFirst();
    EXPECT_FALSE(child->cmdFirst->isEnabled());
    EXPECT_FALSE(child->cmdPrior->isEnabled());
    EXPECT_TRUE(child->cmdNext->isEnabled());
    EXPECT_TRUE(child->cmdLast->isEnabled());
    EXPECT_EQ("one", f->text->text().trimmed().toStdString());

    child->clickLast();
    EXPECT_TRUE(child->cmdFirst->isEnabled());
    EXPECT_FALSE(child->cmdNext->isEnabled());
    EXPECT_EQ("three", f->text->text().trimmed().toStdString());

    // A pending change: the buttons keep the state of the last row.
    c.replace("mf201", Value::character("changed"));
    // The pointer is now on the first row, where First would normally go off and Next on. The
    // checks below expect the opposite, the last row's state, because the change to the third line
    // is still pending.
    c.goTop();
    child->refreshButtons();
    EXPECT_TRUE(child->cmdFirst->isEnabled());
    EXPECT_FALSE(child->cmdNext->isEnabled());
    // Reverts all rows, not just the current one, because the changed row is no longer the current
    // one.
    c.revertBuffer(db::BufferedRows::All);
    f->release();
    delete guard.data();
}

}  // namespace
}  // namespace torq::framework::ui
