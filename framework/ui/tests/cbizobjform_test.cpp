// The business-object form offscreen, over three rows of a small table (row
// or table buffered) and a view of them: navigation codes and flags, leaving
// a row with an edit pending, new rows untouched or typed into, a refused
// save, delete with its question, requery, child forms on the parent's key,
// two sessions editing one row, and codes nobody recognised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "framework/data_behaviours.h"
#include "framework/data_environment.h"
#include "framework/error_handler.h"
#include "framework/keymgr.h"
#include "framework/object_registry.h"
#include "framework/string_table.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/tests/support/rows_form.h"
#include "framework/vbizness.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::framework::ui {
namespace {

using framework::testing::CountingBehaviour;
using framework::testing::RowsBizForm;
using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;

std::string trim(std::string text) {
    return framework::testing::trimmed(std::move(text));
}

// An error handler that records the errors it receives and the end of the
// program instead of ending it.
class RecordingHandler : public ErrorHandler {
  public:
    explicit RecordingHandler(MessageService* messages) : ErrorHandler(Setup{messages}) {}
    mutable QList<int> received;
    int ended = 0;

  protected:
    ErrorObject focusedObject() const override {
        received << currentError().number;
        return {};
    }
    void quit(int exitCode) override { ended = exitCode; }
};

class BizObjFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        framework::testing::registerRowClasses();
        dir = std::make_unique<QTemporaryDir>();
        root = dir->path().toStdString();
        auto catalogue = std::make_shared<db::Catalogue>();
        framework::testing::declareRowTables(*catalogue);
        installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
        location.emplace(installation->location(root / "COMPANY", true));
        framework::testing::seedRows(*location);
        forms.add("LINES", [this](const FormContext& c, QVariant*) -> cbaseform* {
            auto* form = new RowsBizForm(c, "BfLineEnv", "bf002", {"bf200"});
            lines = form;
            return form;
        });
        context.app = &app;
        context.messages = &messages;
        context.location = &*location;
        context.forms = &forms;
    }
    void TearDown() override {
        // Released as the program releases them: a form takes its child
        // forms along.
        for (QPointer<cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        if (lines && !lines->isReleased()) lines->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<cbaseform>& f : opened) delete f.data();
        delete lines.data();
        opened.clear();
        location.reset();
        installation.reset();
        dir.reset();
    }

    // A started, shown and activated form.
    RowsBizForm* open(const QString& environment, const QString& alias,
                      const std::function<void(RowsBizForm&)>& before = {}) {
        auto* form = new RowsBizForm(context, environment, alias);
        opened << form;
        if (before) before(*form);
        EXPECT_TRUE(form->start());
        form->show();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        QCoreApplication::processEvents();
        return form;
    }
    static db::Cursor& cursorOf(RowsBizForm* form) { return *form->bizCursor(); }
    static std::string key(RowsBizForm* form) { return trim(cursorOf(form).text("bf100")); }
    // Types into a box as the user does: the focus is there, the text changed.
    static void type(ctextbox* box, const QString& text) {
        box->setFocus();
        QCoreApplication::processEvents();
        box->setText(text);
    }
    std::string stored(const char* table, const char* keyValue, const char* field) {
        db::Session other(*location);
        db::Cursor& c = other.use(table);
        if (!c.locate(db::Condition(
                [&](const db::Cursor& row) { return trim(row.text("bf100")) == keyValue; })))
            return "<none>";
        return trim(c.text(field));
    }
    long long storedCount(const char* table) {
        db::Session other(*location);
        return other.use(table).count();
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::filesystem::path root;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    TestApplication app;
    ScriptedMessages messages;
    FormRegistry forms;
    FormContext context;
    QList<QPointer<cbaseform>> opened;
    QPointer<RowsBizForm> lines;
};

TEST_F(BizObjFormTest, NavigationAnswersTheCodesAndSetsTheFlags) {
    struct Step {
        const char* what;
        std::function<int(cbizobjform&)> command;
        int code;
        bool bof, eof;
        const char* row;  // "" past the end
    };
    const Step steps[] = {
        {"first on the first row", [](cbizobjform& f) { return f.first(); }, -3, false, false,
         "P1"},
        {"next inside", [](cbizobjform& f) { return f.next(); }, 0, false, false, "P2"},
        {"next onto the last row", [](cbizobjform& f) { return f.next(); }, -2, false, true, "P3"},
        {"prior inside", [](cbizobjform& f) { return f.prior(); }, 0, false, false, "P2"},
        {"prior onto the first row", [](cbizobjform& f) { return f.prior(); }, -1, true, false,
         "P1"},
        {"prior at the top", [](cbizobjform& f) { return f.prior(); }, -1, true, false, "P1"},
        {"last", [](cbizobjform& f) { return f.last(); }, -2, false, true, "P3"},
        {"first from the last row", [](cbizobjform& f) { return f.first(); }, -1, true, false,
         "P1"},
    };
    RowsBizForm* form = open("BfRowEnv", "bf001");
    EXPECT_TRUE(form->lBOF());
    EXPECT_FALSE(form->lEOF());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.code, s.command(*form));
        EXPECT_EQ(s.bof, form->lBOF());
        EXPECT_EQ(s.eof, form->lEOF());
        EXPECT_EQ(s.row, key(form));
    }
    // Past the end the business object is not asked.
    cursorOf(form).goBottom();
    cursorOf(form).skip(1);
    const int asked = CountingBehaviour::nexts;
    EXPECT_EQ(-2, form->next());
    EXPECT_EQ(asked, CountingBehaviour::nexts);
    EXPECT_TRUE(form->lEOF());
}

TEST_F(BizObjFormTest, AnEditIsSavedOnNextUnderRowBufferingAndStaysPendingUnderTableBuffering) {
    struct Case {
        const char* environment;
        const char* alias;
        const char* storedAfterNext;
        bool pending;
    } cases[] = {{"BfRowEnv", "bf001", "typed", false}, {"BfTableEnv", "bf001t", "name P1", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.alias);
        RowsBizForm* form = open(k.environment, k.alias);
        type(form->boxes[1], "typed");  // still in the box: written by the command
        EXPECT_EQ(0, form->next());
        EXPECT_EQ("P2", key(form));
        EXPECT_EQ(k.storedAfterNext, stored("bf001", "P1", "bf101"));
        EXPECT_EQ(k.pending, form->ischanged());
        EXPECT_TRUE(messages.shown.empty());
        if (k.pending) {
            EXPECT_EQ(0, form->save(true));
            EXPECT_EQ("typed", stored("bf001", "P1", "bf101"));
        }
        form->release();
        TearDown();
        SetUp();
    }
}

TEST_F(BizObjFormTest, AnUntouchedNewRowVanishesWithoutAQuestion) {
    struct Case {
        const char* how;
        const char* environment;
        const char* alias;
        std::function<bool(RowsBizForm&)> leave;
    } cases[] = {
        {"next", "BfRowEnv", "bf001", [](RowsBizForm& f) { return f.next() != -3; }},
        {"requery", "BfViewEnv", "v_bf", [](RowsBizForm& f) { return f.requery() == -1; }},
        {"close", "BfRowEnv", "bf001", [](RowsBizForm& f) { return f.Release(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        RowsBizForm* form = open(k.environment, k.alias);
        ASSERT_EQ(0, form->New());
        EXPECT_TRUE(form->new_record);
        EXPECT_TRUE(k.leave(*form));
        EXPECT_EQ(3, storedCount("bf001"));
        if (!form->isReleased()) {
            EXPECT_EQ(3, cursorOf(form).count());
        }
        EXPECT_FALSE(form->new_record);
        EXPECT_TRUE(messages.shown.empty());
        TearDown();
        SetUp();
    }
}

TEST_F(BizObjFormTest, ANewRowTheUserTypedIntoIsSavedAndOneWithoutSaveRightIsDiscarded) {
    struct Case {
        const char* how;
        bool allowSave;
        long long storedRows;
    } cases[] = {{"saving allowed", true, 4}, {"saving not allowed", false, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        RowsBizForm* form = open("BfRowEnv", "bf001");
        form->setAllowSave(k.allowSave);
        ASSERT_EQ(0, form->New());
        type(form->boxes[0], "P9");
        type(form->boxes[1], "ninth");  // the key box wrote its value on leaving
        EXPECT_TRUE(form->chg_record);
        EXPECT_NE(-3, form->first());
        EXPECT_EQ(k.storedRows, storedCount("bf001"));
        EXPECT_EQ(k.allowSave ? "ninth" : "<none>", stored("bf001", "P9", "bf101"));
        TearDown();
        SetUp();
    }
}

TEST_F(BizObjFormTest, AnEditedRowIsDiscardedWhenSavingIsNotAllowed) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    form->setAllowSave(false);
    type(form->boxes[1], "typed");
    EXPECT_EQ(0, form->next());
    EXPECT_EQ("name P1", stored("bf001", "P1", "bf101"));
    form->first();
    EXPECT_EQ("name P1", trim(cursorOf(form).text("bf101")));
}

TEST_F(BizObjFormTest, ARefusedValueKeepsTheUserOnTheRowWithTheEdit) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    type(form->boxes[1], "BAD");
    messages.expect("Name BAD is refused.", mb::kAnswerOk);
    EXPECT_EQ(-6, form->save());
    messages.expect("Name BAD is refused.", mb::kAnswerOk);
    EXPECT_EQ(-3, form->next());
    EXPECT_EQ("P1", key(form));
    EXPECT_EQ("BAD", trim(cursorOf(form).text("bf101")));
    EXPECT_TRUE(form->ischanged());
    EXPECT_EQ(2u, messages.shown.size());
    EXPECT_EQ("name P1", stored("bf001", "P1", "bf101"));
    EXPECT_EQ(0, form->cancel());
    EXPECT_EQ("name P1", trim(cursorOf(form).text("bf101")));
}

TEST_F(BizObjFormTest, ASecondNewIsRefusedAndDeletingANewRowOnlyDropsIt) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    ASSERT_EQ(0, form->New());
    EXPECT_EQ(-3, form->New());
    EXPECT_FALSE(form->addinprogress());
    messages.expect(getstring("DELETEREC_LOC"), mb::kAnswerYes);
    EXPECT_EQ(0, form->Delete());
    EXPECT_EQ(3, storedCount("bf001"));
    EXPECT_EQ(3, cursorOf(form).count());
    EXPECT_FALSE(form->new_record);
    EXPECT_TRUE(form->addinprogress());
    // No keeps the row.
    messages.expect(getstring("DELETEREC_LOC"), mb::kAnswerNo);
    EXPECT_EQ(-3, form->Delete());
    EXPECT_EQ(3, storedCount("bf001"));
}

TEST_F(BizObjFormTest, DeletingTheLastRowSetsBothFlagsAndClosesTheForm) {
    {
        db::Session other(*location);
        db::Cursor& heads = other.use("bf001");
        heads.goTop();
        heads.markDeleted();
        heads.skip(1);
        heads.markDeleted();
    }
    RowsBizForm* form = open("BfRowEnv", "bf001");
    ASSERT_EQ("P3", key(form));
    messages.expect(getstring("DELETEREC_LOC"), mb::kAnswerYes);
    EXPECT_EQ(-4, form->Delete());
    EXPECT_TRUE(form->lBOF());
    EXPECT_TRUE(form->lEOF());
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(0, storedCount("bf001"));
}

TEST_F(BizObjFormTest, RequeryCountsTheViewsRowsAndLeavesATableAlone) {
    struct Case {
        int keep;  // rows left in the table before the requery
        int code;
        bool bof, eof;
        bool box;
    } cases[] = {
        {3, -1, true, false, false}, {1, -5, true, true, false}, {0, -4, true, true, true}};
    RowsBizForm* table = open("BfRowEnv", "bf001");
    EXPECT_FALSE(table->provides(FormOp::Requery));
    table->next();
    EXPECT_EQ(0, table->requery());
    EXPECT_EQ("P2", key(table));

    RowsBizForm* form = open("BfViewEnv", "v_bf");
    EXPECT_TRUE(form->provides(FormOp::Requery));
    int left = 3;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keep);
        {
            db::Session other(*location);
            db::Cursor& heads = other.use("bf001");
            heads.goTop();
            while (left > k.keep) {
                heads.markDeleted();
                heads.skip(1);
                --left;
            }
        }
        if (k.box) messages.expect(getstring("NORECORDS_LOC"), mb::kAnswerOk);
        EXPECT_EQ(k.code, form->requery());
        EXPECT_EQ(k.bof, form->lBOF());
        EXPECT_EQ(k.eof, form->lEOF());
    }
}

TEST_F(BizObjFormTest, AChildFormFollowsItsParentsKeyAndStopsThemWhenItRefusesToClose) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    form->callchildform("LINES", "bf100", "bf002", "bf100", true);
    ASSERT_FALSE(lines.isNull());
    EXPECT_EQ(form, lines->oParentForm.data());
    EXPECT_EQ(1, cursorOf(lines).count());
    EXPECT_EQ("001", trim(cursorOf(lines).text("bf200")));
    EXPECT_EQ(0, form->next());
    EXPECT_EQ(1, cursorOf(lines).count());
    EXPECT_EQ("002", trim(cursorOf(lines).text("bf200")));

    // Called again: the same child shows; no second row.
    RowsBizForm* child = lines;
    form->callchildform("LINES", "bf100", "bf002", "bf100", true);
    EXPECT_EQ(child, lines.data());
    EXPECT_EQ(1, form->aChildForms.size());

    child->refuseClose = true;
    EXPECT_EQ(-3, form->next());
    EXPECT_EQ("P2", key(form));
    child->refuseClose = false;
    EXPECT_EQ(-2, form->next());
    EXPECT_EQ(0, cursorOf(lines).count());  // P3 has no lines
}

TEST_F(BizObjFormTest, ANewChildRowHoldingOnlyTheParentKeyVanishes) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    form->callchildform("LINES", "bf100", "bf002", "bf100", true);
    ASSERT_FALSE(lines.isNull());
    ASSERT_EQ(0, lines->New());
    EXPECT_EQ("P1", trim(cursorOf(lines).text("bf100")));  // written by the key handler
    EXPECT_FALSE(lines->chg_record);
    EXPECT_TRUE(lines->Release());
    EXPECT_EQ(2, storedCount("bf002"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BizObjFormTest, AChildThatDoesNotFollowNeedsAParentKey) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    form->callchildform("LINES", "bf100", "bf002", "bf100", false);
    ASSERT_FALSE(lines.isNull());
    ASSERT_EQ(0, form->New());
    messages.expect("Unable to access form. Key value must be present.", mb::kAnswerOk);
    form->callchildform("LINES", "bf100", "bf002", "bf100", false);
    EXPECT_EQ("001", trim(cursorOf(lines).text("bf200")));
}

TEST_F(BizObjFormTest, AChildWhoseTargetCursorIsMissingIsClosedAndNotShown) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    messages.expect("nosuch is not included in the data environment. Cannot establish relation.",
                    mb::kAnswerOk);
    form->callchildform("LINES", "bf100", "nosuch", "bf100", true);
    ASSERT_FALSE(lines.isNull());
    EXPECT_TRUE(lines->isReleased());
    EXPECT_FALSE(lines->isVisible());
}

TEST_F(BizObjFormTest, AnInvalidBusinessObjectNumberIsRefused) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    cbizobj* current = form->currentBizObj();
    messages.expect("5 is an invalid business object number!", mb::kAnswerOk);
    form->setbizobj(5);
    EXPECT_EQ(current, form->currentBizObj());
    form->setbizobj(1);
    EXPECT_EQ(current, form->currentBizObj());
}

// Two sessions on one company: the second form's save meets the first's
// commit; No keeps the edit, a forced update overwrites.
TEST_F(BizObjFormTest, TwoFormsEditingOneRowMeetAtTheSave) {
    RowsBizForm* mine = open("BfTableEnv", "bf001t");
    RowsBizForm* theirs = open("BfTableEnv", "bf001t");
    type(theirs->boxes[1], "theirs");
    ASSERT_EQ(0, theirs->save(true));
    type(mine->boxes[1], "mine");
    messages.expect(getstring("UPDATECONFLICTNO_LOC"), mb::kAnswerNo);
    EXPECT_EQ(-6, mine->save(true));
    EXPECT_EQ("theirs", stored("bf001", "P1", "bf101"));
    EXPECT_TRUE(mine->ischanged());
    qobject_cast<framework::vbizobj*>(mine->currentBizObj())->lAllowForcedUpdates = true;
    messages.expect(getstring("UPDATECONFLICTYES_LOC"), mb::kAnswerYes);
    mine->save(true);
    EXPECT_EQ("mine", stored("bf001", "P1", "bf101"));
}

// Yes to the conflict's reload: the boxes show the row as the other user
// saved it, nothing is left to save or discard, and the status bar says so;
// for a table, row or table buffered, and a view.
TEST_F(BizObjFormTest, AConflictAnsweredByReloadingShowsTheStoredRowAndSaysSo) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    for (const auto& [environment, alias] :
         {std::pair{"BfRowEnv", "bf001"}, std::pair{"BfTableEnv", "bf001t"},
          std::pair{"BfViewEnv", "v_bf"}}) {
        SCOPED_TRACE(environment);
        const QString theirText = QStringLiteral("by ") + alias;
        RowsBizForm* mine = open(environment, alias);
        RowsBizForm* theirs = open(environment, alias);
        type(theirs->boxes[1], theirText);
        ASSERT_EQ(0, theirs->save(true));
        type(mine->boxes[1], "mine");
        messages.expect(getstring("UPDATECONFLICTNO_LOC"), mb::kAnswerYes);
        EXPECT_EQ(-6, mine->save(true));
        EXPECT_EQ(theirText.toStdString(), stored("bf001", "P1", "bf101"));
        EXPECT_EQ(theirText, mine->boxes[1]->text().trimmed());
        EXPECT_TRUE(mine->writebuffer());
        EXPECT_FALSE(mine->ischanged());
        EXPECT_EQ(
            "Another user had saved this record: it is shown as they saved it; your changes were "
            "discarded.",
            bar.status);
        EXPECT_TRUE(messages.allAnswered());
        // Gone before the status bar they write to.
        mine->release();
        theirs->release();
    }
    context.host = nullptr;
}

TEST_F(BizObjFormTest, ASaveCodeNobodyRecognisedReachesTheErrorHandler) {
    RecordingHandler handler(&messages);
    RowsBizForm* form = open("BfRowEnv", "bf001");
    type(form->boxes[1], "typed");
    CountingBehaviour::saveAnswer = 9001;
    messages.expect("error log", mb::kAnswerOk);  // no error log in this installation
    messages.expect("An error has forced the application to terminate.", mb::kAnswerOk);
    EXPECT_EQ(9001, form->save());
    EXPECT_EQ(QList<int>{9001}, handler.received);
    EXPECT_NE(0, handler.ended);
    CountingBehaviour::saveAnswer = 0;
    EXPECT_EQ(0, form->cancel());
}

TEST_F(BizObjFormTest, TheFirstActivationStartsARowOnAnEmptyTableOrForAnAddForm) {
    {
        db::Session other(*location);
        other.use("bf001").scan([](db::Cursor& c) { c.markDeleted(); });
    }
    RowsBizForm* empty = open("BfRowEnv", "bf001");
    EXPECT_TRUE(empty->new_record);
    EXPECT_TRUE(empty->lActivated);
    // Cancelling the only, new row of an empty table closes the form.
    EXPECT_EQ(0, empty->cancel());
    EXPECT_TRUE(empty->isReleased());

    RowsBizForm* add = open("BfTableEnv", "bf001t", [](RowsBizForm& f) { f.lAutoAdd = true; });
    EXPECT_TRUE(add->new_record);
    EXPECT_TRUE(add->lActivated);
}

TEST_F(BizObjFormTest, ReleasingAFormWithPendingChangesLetsItsCursorsGoQuietly) {
    struct Case {
        const char* environment;
        const char* alias;
        bool byRelease;  // else the form is simply deleted
    } cases[] = {{"BfTableEnv", "bf001t", true},
                 {"BfTableEnv", "bf001t", false},
                 {"BfRowEnv", "bf001", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.alias) + (k.byRelease ? " released" : " deleted"));
        RowsBizForm* form = open(k.environment, k.alias);
        type(form->boxes[1], "pending");
        ASSERT_TRUE(form->boxes[1]->writebuffer());
        form->boxes[1]->setText("still typing");  // the box keeps the focus
        if (k.byRelease)
            form->release();
        else
            delete form;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ("name P1", stored("bf001", "P1", "bf101"));
        TearDown();
        SetUp();
    }
}

TEST_F(BizObjFormTest, APendingValueThatCannotBeWrittenStopsSaveAndNew) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    using F = db::FieldDecl;
    db::Cursor& work =
        form->session()->createCursor("wk", db::TableDecl{"wk", {F::numeric("wk100", 3)}});
    work.appendBlank();
    auto* amount = new ctextbox(form->container);
    amount->setControlSource(&work, "wk.wk100");
    amount->show();
    form->session()->select("bf001");
    type(form->boxes[1], "typed");
    amount->setFocus();
    amount->setText("12345");  // wider than the field
    EXPECT_EQ(-3, form->save());
    EXPECT_EQ(-3, form->New());
    EXPECT_EQ(-3, form->next());
    EXPECT_FALSE(form->new_record);
    EXPECT_EQ("name P1", stored("bf001", "P1", "bf101"));
    amount->setText("12");
    EXPECT_EQ(0, form->save());
    EXPECT_EQ("typed", stored("bf001", "P1", "bf101"));
    messages.notices.clear();
}

// A box may show a stored value standing in for none as a blank: the blank
// left as it was writes nothing, whether the box is left or a save or a move
// writes it back, and a save keeps the stored value; a blank typed after
// other typing still stands for the value the box was given; what is typed is
// stored as it stands, and a blank over a value of the row's own is a blank.
// Once the form lets go of its cursors the mapping is not asked.
TEST_F(BizObjFormTest, ABoxShowingAStandInBlankWritesNothingForItAndWhatIsTypedAsItStands) {
    RowsBizForm* form = open("BfRowEnv", "bf001");
    ctextbox* name = form->boxes[1];
    ctextbox* keyBox = form->boxes[0];
    db::Cursor& rows = cursorOf(form);
    // A head's name "name <key>" stands in for no name.
    int asked = 0;
    name->setShownValue(blankForStandIn([&rows, &asked](const Value& stored) {
        ++asked;
        return stored.isText() && trim(stored.asString()) == "name " + trim(rows.text("bf100"));
    }));
    EXPECT_EQ("", name->text().toStdString());
    ASSERT_TRUE(name->value().has_value());
    EXPECT_EQ("name P1", trim(name->value()->asString()));

    type(name, "");
    keyBox->setFocus();  // leaving writes the box back
    QCoreApplication::processEvents();
    EXPECT_EQ("name P1", trim(rows.text("bf101")));
    EXPECT_EQ(db::field_state::kUnchanged, rows.fieldState("bf101"));
    EXPECT_FALSE(form->ischanged());
    type(name, "");
    EXPECT_TRUE(name->writebuffer());  // a command's write-back, the focus still there
    EXPECT_FALSE(form->ischanged());
    EXPECT_EQ(0, form->next());
    EXPECT_EQ("name P1", stored("bf001", "P1", "bf101"));
    EXPECT_EQ("", name->text().toStdString());  // P2's stand-in

    // Typed, left, then blanked again: the blank is the value given, P2's.
    type(name, "ABC");
    keyBox->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ("ABC", trim(rows.text("bf101")));
    type(name, "");
    keyBox->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ("name P2", trim(rows.text("bf101")));
    EXPECT_EQ(0, form->save());
    EXPECT_EQ("name P2", stored("bf001", "P2", "bf101"));

    // A name of its own shows as it is; a blank typed over it is stored.
    EXPECT_EQ(-2, form->next());
    type(name, "REAL");
    EXPECT_EQ(0, form->save());
    EXPECT_EQ("REAL", stored("bf001", "P3", "bf101"));
    EXPECT_EQ(0, form->prior());
    EXPECT_EQ(-2, form->next());
    EXPECT_EQ("REAL", name->text().toStdString());
    type(name, "");
    EXPECT_EQ(0, form->save());
    EXPECT_EQ("", stored("bf001", "P3", "bf101"));
    EXPECT_TRUE(messages.shown.empty());

    // Released with the focus in the box: the box, left as the window goes
    // after the cursors closed, no longer asks the mapping, which reads them.
    type(name, "");
    const int before = asked;
    form->release();
    EXPECT_EQ(before, asked);
}

TEST_F(BizObjFormTest, AForcedFilterHoldsFromTheStart) {
    RowsBizForm* form =
        open("BfRowEnv", "bf001", [](RowsBizForm& f) { f.cForceFilter = "bf100 != 'P1'"; });
    EXPECT_EQ("P2", key(form));
    EXPECT_EQ(-2, form->next());
    EXPECT_EQ("P3", key(form));
    EXPECT_EQ(-1, form->first());
    EXPECT_EQ("P2", key(form));
}

}  // namespace
}  // namespace torq::framework::ui
