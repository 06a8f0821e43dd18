// The business object protocol over a parent and two children: the save of
// the three as one unit of work (a child's failure rolls back everything
// and keeps the edits), the update-conflict question with another user
// writing while it is up, the error handlers' messages and focus, new with
// its refusal and its key default, and the one-to-many moves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/cbizness.h"
#include "framework/data_behaviours.h"
#include "framework/data_environment.h"
#include "framework/keymgr.h"
#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/vbizness.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "platform/value/qt_text.h"
#include "support/data_fixture.h"

namespace torq::framework {
namespace {

using testing::CoreApplication;
using testing::DataOwner;

// Removes trailing blanks and leaves leading ones. For "ab  " the last other character is at 1, so
// erasing starts at 2. For an empty or all-blank text the search gives npos, and npos + 1 wraps to
// 0, which empties the string.
std::string trim(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// bz001 the parent (key bz100, unique tag BZ001A; bz101 must not be blank),
// bz002 its lines (bz201 refuses "BAD" with a message, bz202 refuses "NO"
// with none; a line "XXX" breaks the record rule), bz003 its notes (an
// update to "STOP" is refused by a trigger), and the view lv_bz over bz001.
std::shared_ptr<db::Catalogue> bizCatalogue() {
    using F = db::FieldDecl;
    auto c = std::make_shared<db::Catalogue>();
    const auto company = [&](db::TableDecl t) { c->declare(db::DatabaseKind::Company, t); };
    // The rules compare values without their trailing blanks, so a "BAD" filled up to the width of
    // its field is still refused.
    const auto text = [](const Value& v) { return trim(v.asString()); };
    {
        db::TableDecl t{"bz001",
                        {F::character("bz100", 5), F::character("bz101", 10)},
                        {{"BZ001A", "bz100", {}, true}}};
        auto rules = std::make_shared<db::TableRules>();
        rules->fieldRules.push_back(
            {"bz101", [text](const Value& v) { return !text(v).empty(); }, "A name is required."});
        // NEW01 fills the five characters of the key exactly. The view declares no default of its
        // own, yet a new row in it is expected to show this one.
        rules->defaults.push_back({"bz100", Value::character("NEW01"), {}});
        t.rules = rules;
        company(t);
    }
    {
        db::TableDecl t{"bz002",
                        {F::character("bz100", 5), F::character("bz200", 3),
                         F::character("bz201", 10), F::character("bz202", 5)},
                        {{"BZ002K", "bz100"}}};
        auto rules = std::make_shared<db::TableRules>();
        rules->fieldRules.push_back({"bz201", [text](const Value& v) { return text(v) != "BAD"; },
                                     "Line text BAD is refused."});
        rules->fieldRules.push_back(
            {"bz202", [text](const Value& v) { return text(v) != "NO"; }, ""});
        rules->recordRules.push_back(
            {[text](const db::RowValues& row) { return text(row.value("bz200")) != "XXX"; },
             "A line needs a number."});
        t.rules = rules;
        company(t);
    }
    {
        db::TableDecl t{"bz003", {F::character("bz100", 5), F::character("bz300", 10)}};
        auto rules = std::make_shared<db::TableRules>();
        // A trigger answers with a plain false and has no text to give, so the message the tests
        // expect is the handler's own sentence for the kind of trigger.
        rules->triggers.push_back({db::TriggerKind::Update, [text](const db::RowValues& row) {
                                       return text(row.value("bz300")) != "STOP";
                                   }});
        t.rules = rules;
        company(t);
    }
    db::ViewDecl view;
    view.name = "lv_bz";
    view.baseTable = "bz001";
    view.keyFields = {"bz100"};
    // Only the name is declared updatable; bz100 serves as the key that identifies the base row.
    view.updatable = {{"bz101", "bz101"}};
    view.build = [](db::Session& session, const std::vector<Value>&) {
        db::Query q(session);
        // The order by bz100 puts P1 on top, and the tests rely on that: they call goTop() on the
        // view and then check the stored row of P1.
        q.from("bz001").select("bz100").select("bz101").orderBy("bz100");
        return q;
    };
    c->declareView(view);
    return c;
}

// Boxes answered by script; `during` runs while a box is up.
class ScriptedMessages : public MessageService {
  public:
    // The text is recorded before the callback runs and the answer is read after it, so a callback
    // may inspect shown or change answer. Only a yes/no box gets the scripted answer; other boxes
    // are closed with OK.
    int messageBox(const QString& text, int type, const QString&) override {
        shown << text;
        types << type;
        if (during) during();
        return (mb::buttons(type) == mb::kYesNo) ? answer : mb::kAnswerOk;
    }
    void notice(const QString&, int) override {}
    void beep() override {}
    QStringList shown;
    QList<int> types;
    // No is the default, so a test that scripts nothing does not agree to a question by accident.
    int answer = mb::kAnswerNo;
    std::function<void()> during;
};

// The controls of a business object: records where focus went.
class RecordingControls : public BizObjControls {
  public:
    bool focusFirst() override {
        ++firstFocus;
        return true;
    }
    // Answers true as if a control had taken the focus, and keeps the field name without the
    // second argument. A test can therefore check which field was meant, but not which cursor it
    // belonged to.
    bool focusField(const QString& field, const QString&) override {
        focused << field;
        return true;
    }
    void setControlsEnabled(bool enabled) override { this->enabled = enabled; }
    void setControlsReadOnly(bool readOnly) override { this->readOnly = readOnly; }
    void refreshControls() override { ++refreshes; }
    QStringList focused;
    int firstFocus = 0;
    // The starting values are the opposite of what the rights tests look for first, so a disabled
    // or read-only state must have been set by the business object.
    bool enabled = true;
    bool readOnly = false;
    int refreshes = 0;
};

// A behaviour whose save fails with a scripted error record.
class ScriptedBehaviour : public cdatabehavior {
    Q_OBJECT
  public:
    using cdatabehavior::cdatabehavior;
    // Stores the scripted record as the last error and returns its number, which is what the error
    // handlers start from. Q_INVOKABLE enters the method in the meta-object, where it can be found
    // by name.
    Q_INVOKABLE int save(bool, bool) {
        behavior::setLastError(next);
        return next.number;
    }
    // Static because the registry creates the behaviour from its class name and the test holds no
    // pointer to it. The record stays in force until the next case replaces it.
    static inline EngineError next;
};

// Runs in each SetUp(), so the same names reach the registry many times within one process. The
// cursor class names double as the aliases by which the tests look cursors up in the session.
void registerClasses() {
    ObjectRegistry& r = objectRegistry();
    addCursorClass(r, {"bz001", CursorBase::Table, "bz001", 3, "BZ001A", {}});
    addCursorClass(r, {"bz002", CursorBase::BufferedTable, "bz002", 5, {}, {}});
    addCursorClass(r, {"bz003", CursorBase::BufferedTable, "bz003", 5, {}, {}});
    addCursorClass(r, {"v_bz", CursorBase::StaticView, "v_bz", 5, {}, {}});
    addEnvironmentClass(r, {"BzParentEnv", "AUTO", {"bz001"}, {}});
    // A second cursor class over the same table bz002, this time ordered by BZ002K. The relation
    // below needs that tag to find the lines of a head by bz100; the plain bz002 class names no
    // tag, and the last test depends on that.
    addCursorClass(r, {"bz002k", CursorBase::BufferedTable, "bz002", 5, "BZ002K", {}});
    addRelationClass(r, {"BzHeadLines", "bz001", "bz002k", "BZ002K", "bz100", false});
    // The relation belongs to the environment of the parent, which also lists the child cursor.
    // BzLineKEnv lists the child cursor alone, so a nested object using it has to look for the
    // relation in its parent.
    addEnvironmentClass(r, {"BzFamilyEnv", "AUTO", {"bz001", "bz002k"}, {"BzHeadLines"}});
    addEnvironmentClass(r, {"BzLineKEnv", "AUTO", {"bz002k"}, {}});
    addEnvironmentClass(r, {"BzViewEnv", "AUTO", {"v_bz"}, {}});
    addEnvironmentClass(r, {"BzLineEnv", "AUTO", {"bz002"}, {}});
    addEnvironmentClass(r, {"BzNoteEnv", "AUTO", {"bz003"}, {}});
    r.add("ScriptedBehaviour", [](QObject* parent) { return new ScriptedBehaviour(parent); });
}

class BizObjTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerClasses();
        dir = std::make_unique<QTemporaryDir>();
        root = dir->path().toStdString();
        // Each of these is built on the one before: the installation on the folder, the location
        // on the installation, the session on the location.
        installation.emplace(root, bizCatalogue(), torq::testing::databaseOptions(root, true));
        location.emplace(installation->location(root / "COMPANY", true));
        session = std::make_unique<db::Session>(*location);
        {
            // The rows are written through a session of their own that closes with the block, so
            // the session under test starts with no cursor open. There are two heads, P1 and P2,
            // with one line and one note for P1; later counts start from these numbers.
            db::Session seed(*location);
            db::Cursor& heads = seed.use("bz001");
            heads.append({{"bz100", Value::character("P1")}, {"bz101", Value::character("first")}});
            heads.append(
                {{"bz100", Value::character("P2")}, {"bz101", Value::character("second")}});
            seed.use("bz002").append({{"bz100", Value::character("P1")},
                                      {"bz200", Value::character("001")},
                                      {"bz201", Value::character("line")}});
            seed.use("bz003").append(
                {{"bz100", Value::character("P1")}, {"bz300", Value::character("note")}});
        }
        ApplicationEnvironment env;
        env.messages = &messages;
        app = std::make_unique<CoreApplication>(env);
        owner = std::make_unique<DataOwner>(session.get(), app.get());
    }
    // Takes things down in the reverse order of SetUp(), so nothing outlives what it was built on.
    // Tests that loop over cases call TearDown() and SetUp() themselves to get a fresh database.
    // The messages and controls are plain members and survive that, which is why such loops clear
    // messages.shown.
    void TearDown() override {
        owner.reset();
        app.reset();
        session.reset();
        location.reset();
        installation.reset();
        dir.reset();
    }

    // A parent of `environment` with a child of bz002 and a grandchild of bz003.
    conetomanybizobj* family(const QString& environment = "BzParentEnv") {
        // Each object is created as the QObject child of the one above, so the notes hang on the
        // lines and not on the head. The owner holds the whole chain, and the tests delete none of
        // it.
        auto* parent = qobject_cast<conetomanybizobj*>(objectRegistry().create(
            "conetomanybizobj", "oParent", owner.get(), {{"cdataenvironment", environment}}));
        EXPECT_NE(nullptr, parent);
        auto* child = qobject_cast<conetomanybizobj*>(objectRegistry().create(
            "conetomanybizobj", "oLines", parent, {{"cdataenvironment", "BzLineEnv"}}));
        EXPECT_NE(nullptr, child);
        auto* grandchild = qobject_cast<cbizobj*>(objectRegistry().create(
            "cbizobj", "oNotes", child, {{"cdataenvironment", "BzNoteEnv"}}));
        EXPECT_NE(nullptr, grandchild);
        // All three share one recorder, so focus moves and refreshes of the whole family end up in
        // the same lists and counters.
        parent->setControls(&controls);
        child->setControls(&controls);
        grandchild->setControls(&controls);
        return parent;
    }
    std::string stored(const char* table, const char* field, const char* key,
                       const char* keyField = "bz100") {
        db::Session other(*location);
        db::Cursor& c = other.use(table);
        if (!c.locate(db::Condition(
                [&](const db::Cursor& row) { return trim(row.text(keyField)) == key; })))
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
    std::unique_ptr<db::Session> session;
    ScriptedMessages messages;
    RecordingControls controls;
    std::unique_ptr<CoreApplication> app;
    std::unique_ptr<DataOwner> owner;
};

TEST_F(BizObjTest, AParentAndTwoChildrenSaveInOneUnit) {
    conetomanybizobj* parent = family();
    (*session)["bz001"].replace("bz101", "renamed");
    db::Cursor& lines = (*session)["bz002"];
    lines.append({{"bz100", Value::character("P1")}, {"bz200", Value::character("002")}});
    (*session)["bz003"].replace("bz300", "new note");
    EXPECT_TRUE(parent->ischanged());
    // One call on the head is enough: save() is not called on the lines or the notes, yet their
    // pending edits must land too. Zero is the result for success.
    EXPECT_EQ(0, parent->save());
    EXPECT_EQ("renamed", stored("bz001", "bz101", "P1"));
    EXPECT_EQ(2, storedCount("bz002"));
    EXPECT_EQ("new note", stored("bz003", "bz300", "P1"));
    EXPECT_FALSE(parent->ischanged());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A failure anywhere rolls the whole unit back, shows one message, keeps
// every edit pending, and a corrected second save lands everything; with a
// view parent too.
TEST_F(BizObjTest, AChildsFailureRollsBackTheWholeUnitAndKeepsTheEdits) {
    // The failure sits once in the lines (BAD) and once a level deeper in the notes (STOP, with a
    // valid line), each time under a table parent and under a view parent.
    struct Case {
        const char* environment;
        const char* parentAlias;
        const char* lineText;  // into the new line's bz201
        const char* note;      // into the note
        int result;
        const char* message;
    } cases[] = {
        {"BzParentEnv", "bz001", "BAD", "n", -6, "Line text BAD is refused."},
        {"BzViewEnv", "v_bz", "BAD", "n", -6, "Line text BAD is refused."},
        {"BzParentEnv", "bz001", "ok", "STOP", -6, "Cannot save record. Update trigger failed!"},
        {"BzViewEnv", "v_bz", "ok", "STOP", -6, "Cannot save record. Update trigger failed!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.environment) + " " + k.lineText + " " + k.note);
        // The second save of a case succeeds and leaves a renamed head and two lines, while the
        // next case expects "first" and one line. Hence the new database each time round.
        TearDown();
        SetUp();
        messages.shown.clear();
        conetomanybizobj* parent = family(k.environment);
        db::Cursor& head = (*session)[k.parentAlias];
        head.goTop();
        head.replace("bz101", "renamed");
        (*session)["bz002"].append({{"bz100", Value::character("P1")},
                                    {"bz200", Value::character("002")},
                                    {"bz201", Value::character(k.lineText)}});
        (*session)["bz003"].replace("bz300", k.note);

        EXPECT_EQ(k.result, parent->save());
        ASSERT_EQ(1, messages.shown.size());
        EXPECT_EQ(k.message, messages.shown.front().toStdString());
        EXPECT_EQ("first", stored("bz001", "bz101", "P1"));
        EXPECT_EQ(1, storedCount("bz002"));
        EXPECT_EQ("note", stored("bz003", "bz300", "P1"));
        // The test's own cursor still shows the edit while the check through another session just
        // above found "first": the rollback reached the tables but not the buffer.
        EXPECT_EQ("renamed", trim(head.text("bz101")));
        EXPECT_TRUE(parent->ischanged());

        (*session)["bz002"].replace("bz201", "fixed");
        (*session)["bz003"].replace("bz300", "fine");
        // Only the line text and the note were entered again. The head's new name and the appended
        // line come from the first attempt, so their arrival shows that those edits were kept.
        EXPECT_EQ(0, parent->save());
        EXPECT_EQ("renamed", stored("bz001", "bz101", "P1"));
        EXPECT_EQ(2, storedCount("bz002"));
        EXPECT_EQ("fine", stored("bz003", "bz300", "P1"));
    }
}

// The other user's change is found at commit; the question comes after the
// unit was rolled back, so the other user can write while it is up.
TEST_F(BizObjTest, AnUpdateConflictAsksAfterTheUnitAndFollowsTheAnswer) {
    // Without forced updates, yes takes the other user's row and no keeps the own edit on screen,
    // unsaved. With forced updates, yes writes the own edit over the other user's and no again
    // keeps it unsaved. So "mine" is stored only for forced with yes.
    struct Case {
        const char* environment;
        const char* alias;
        bool forced;
        int answer;
        const char* shown;   // the row as the screen shows it afterwards
        const char* stored;  // as stored afterwards
    } cases[] = {
        {"BzParentEnv", "bz001", false, mb::kAnswerNo, "mine", "theirs"},
        {"BzParentEnv", "bz001", false, mb::kAnswerYes, "theirs", "theirs"},
        {"BzViewEnv", "v_bz", false, mb::kAnswerNo, "mine", "theirs"},
        {"BzViewEnv", "v_bz", false, mb::kAnswerYes, "theirs", "theirs"},
        {"BzParentEnv", "bz001", true, mb::kAnswerNo, "mine", "theirs"},
        {"BzParentEnv", "bz001", true, mb::kAnswerYes, "mine", "mine"},
        {"BzViewEnv", "v_bz", true, mb::kAnswerYes, "mine", "mine"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.environment) + (k.forced ? " forced" : "") + " answer " +
                     std::to_string(k.answer));
        TearDown();
        SetUp();
        messages.shown.clear();
        conetomanybizobj* parent = family(k.environment);
        parent->lAllowForcedUpdates = k.forced;
        db::Cursor& head = (*session)[k.alias];
        head.goTop();
        head.replace("bz101", "mine");
        (*session)["bz003"].replace("bz300", "with it");
        {
            // The other session changes the same row after the head was edited and before it is
            // saved, so the row no longer holds the value the edit started from.
            db::Session other(*location);
            db::Cursor& c = other.use("bz001");
            c.goTop();
            c.replace("bz101", "theirs");
        }
        bool otherWrote = false;
        messages.answer = k.answer;
        // The append is made from inside the question box. The flag is set after it, so it turns
        // true only when the write got through, and it keeps a second box of the same save from
        // adding another line.
        messages.during = [&] {
            if (otherWrote) return;
            db::Session other(*location);
            other.use("bz002").append({{"bz100", Value::character("P2")}});
            otherWrote = true;
        };
        // The result is -6 in all these cases, even where a forced save answered with yes lands
        // the rows. The number tells that a conflict arose and not what is stored now.
        EXPECT_EQ(-6, parent->save());
        // The callback refers to otherWrote, which ends with this round of the loop, so it must
        // not stay behind for a later box.
        messages.during = nullptr;
        EXPECT_TRUE(otherWrote);
        ASSERT_FALSE(messages.shown.isEmpty());
        EXPECT_EQ(
            getstring(k.forced ? "UPDATECONFLICTYES_LOC" : "UPDATECONFLICTNO_LOC").toStdString(),
            messages.shown.front().toStdString());
        EXPECT_EQ(k.shown, trim(head.text("bz101")));
        EXPECT_EQ(k.stored, stored("bz001", "bz101", "P1"));
        // A forced save takes the whole family again; otherwise nothing landed.
        EXPECT_EQ(k.forced && k.answer == mb::kAnswerYes ? "with it" : "note",
                  stored("bz003", "bz300", "P1"));
    }
}

// Every handled number with its message and focus; an unknown number comes
// back unchanged without a message.
TEST_F(BizObjTest, EachEngineErrorIsReportedByItsHandler) {
    // When the engine gives just its general sentence, the handler is expected to build its own:
    // the text from the string table, a blank and the alias of the cursor.
    const QString fieldFail = getstring("FIELDRULEFAIL_LOC") + " bz002";
    const QString recordFail = getstring("RECORDRULEFAIL_LOC") + " bz002";
    // An error record holds the number, the text, a parameter, the alias and a trigger number,
    // here 1 for insert, 2 for update and 3 for delete. The parameter may be a field name or a
    // position: "3" is the third field of bz002 (bz100, bz200, bz201), so focus goes to bz201. If
    // it repeats the message, apart from case and outer blanks, it names no field and focus stays.
    struct Case {
        const char* what;
        EngineError error;
        bool ignoreRecordRules;
        int result;
        QString message;  // empty: none shown
        QString focus;    // empty: focus does not move
    } cases[] = {
        {"field rule, field known",
         {1582, "Line text BAD is refused.", "bz201", "bz002", 0},
         false,
         -6,
         "Line text BAD is refused.",
         "bz201"},
        {"field rule, field by position",
         {1582, "Line text BAD is refused.", "3", "bz002", 0},
         false,
         -6,
         "Line text BAD is refused.",
         "bz201"},
        {"field rule without rule text",
         {1582, "Field rule is violated", "bz202", "bz002", 0},
         false,
         -6,
         fieldFail,
         "bz202"},
        {"field rule, parameter is the message",
         {1582, "Totals must balance.", " totals must balance. ", "bz002", 0},
         false,
         -6,
         "Totals must balance.",
         ""},
        {"field rule, unknown field",
         {1582, "Field rule is violated", "zz999", "bz002", 0},
         false,
         -6,
         fieldFail,
         ""},
        {"record rule",
         {1583, "A line needs a number.", "", "bz002", 0},
         false,
         -6,
         "A line needs a number.",
         ""},
        {"record rule without rule text",
         {1583, "Record rule is violated", "", "bz003", 0},
         false,
         -6,
         getstring("RECORDRULEFAIL_LOC") + " bz003",
         ""},
        {"record rule ignored", {1583, "A line needs a number.", "", "bz002", 0}, true, -6, "", ""},
        {"insert trigger",
         {1539, "Trigger failed", "", "bz002", 1},
         false,
         -6,
         "Cannot add record. Insert trigger failed!",
         ""},
        {"update trigger",
         {1539, "Trigger failed", "", "bz002", 2},
         false,
         -6,
         "Cannot save record. Update trigger failed!",
         ""},
        {"delete trigger",
         {1539, "Trigger failed", "", "bz002", 3},
         false,
         -6,
         "Cannot delete record. Delete trigger failed!",
         ""},
        {"unique key",
         {1884, "Uniqueness of index is violated", "bz200", "bz002", 0},
         false,
         -6,
         getstring("RECORDALREADYEXISTS_LOC"),
         "bz200"},
        {"unknown number", {1705, "File access is denied", "", "bz002", 0}, false, 1705, "", ""},
    };
    (void)recordFail;
    // The behaviour is chosen by its class name, so save() gets the scripted error and no row has
    // to be edited to provoke it. One object serves all cases, which is why the lists are cleared
    // in each round.
    auto* lines = qobject_cast<cbizobj*>(objectRegistry().create(
        "cbizobj", "oLines", owner.get(),
        {{"cdataenvironment", "BzLineEnv"}, {"cBehavior", "ScriptedBehaviour"}}));
    ASSERT_NE(nullptr, lines);
    lines->setControls(&controls);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        messages.shown.clear();
        controls.focused.clear();
        lines->lIgnoreRecordRuleViolations = k.ignoreRecordRules;
        ScriptedBehaviour::next = k.error;
        EXPECT_EQ(k.result, lines->save());
        // Whole lists are compared, so a second message fails the case just as a wrong or missing
        // one does; the focus check below works the same way.
        EXPECT_EQ(k.message.isEmpty() ? QStringList() : QStringList{k.message}, messages.shown);
        EXPECT_EQ(k.focus.isEmpty() ? QStringList() : QStringList{k.focus}, controls.focused);
    }
}

TEST_F(BizObjTest, ARealUniqueKeyViolationFocusesTheKeyControl) {
    conetomanybizobj* parent = family();
    parent->lNewChildOnNew = false;
    ASSERT_EQ(0, parent->New());
    (*session)["bz001"].replace("bz100", "P2");
    (*session)["bz001"].replace("bz101", "dup");
    // P2 is already stored and BZ001A is unique, so the new row must be refused. Its name is
    // filled in, which keeps the field rule on bz101 from being the one that refuses.
    EXPECT_EQ(-6, parent->save());
    EXPECT_EQ(QStringList{getstring("RECORDALREADYEXISTS_LOC")}, messages.shown);
    ASSERT_FALSE(controls.focused.isEmpty());
    EXPECT_EQ(2, storedCount("bz001"));
}

class RefusingBizObj : public cbizobj {
  public:
    using cbizobj::cbizobj;
    bool allownew() override { return false; }
};

TEST_F(BizObjTest, NewIsRefusedByAllownewAndDefaultsAViewsKey) {
    // The class is not in the registry, so the test does by hand what creation by name would do:
    // it sets the environment class first and then calls init(), which needs it.
    auto* refusing = new RefusingBizObj(owner.get());
    refusing->cdataenvironmentclass = "BzParentEnv";
    ASSERT_TRUE(refusing->init());
    db::Cursor& head = (*session)["bz001"];
    const long long before = head.recno();
    // A refusal gives -3 and must come before anything is touched: the cursor stays on its record
    // and is not adding a row.
    EXPECT_EQ(-3, refusing->New());
    EXPECT_EQ(before, head.recno());
    EXPECT_FALSE(head.isAdding());
    delete refusing;

    auto* view = qobject_cast<cbizobj*>(objectRegistry().create(
        "cbizobj", "oView", owner.get(), {{"cdataenvironment", "BzViewEnv"}}));
    ASSERT_NE(nullptr, view);
    view->setControls(&controls);
    EXPECT_EQ(0, view->New());
    // The key comes from the default declared for the base table bz001, although the new row
    // belongs to the view.
    EXPECT_EQ("NEW01", trim((*session)["v_bz"].text("bz100")));
    // A row counts as empty while it holds nothing but its defaulted key; the name entered below
    // ends that.
    EXPECT_TRUE(view->isnewandempty());
    EXPECT_EQ(1, controls.firstFocus);
    (*session)["v_bz"].replace("bz101", "typed");
    EXPECT_FALSE(view->isnewandempty());
}

class CountingChild : public cbizobj {
  public:
    using cbizobj::cbizobj;
    // Counts the call and then does the real work, so the child behaves as usual while it is being
    // watched.
    int requery() override {
        ++requeries;
        return cbizobj::requery();
    }
    int requeries = 0;
};

TEST_F(BizObjTest, TheChildIsRequeriedOnlyWhenTheParentMoved) {
    auto* parent = qobject_cast<conetomanybizobj*>(objectRegistry().create(
        "conetomanybizobj", "oParent", owner.get(), {{"cdataenvironment", "BzParentEnv"}}));
    ASSERT_NE(nullptr, parent);
    auto* child = new CountingChild(parent);
    child->cdataenvironmentclass = "BzLineEnv";
    ASSERT_TRUE(child->init());
    // The child is not handed to the parent by the test: init() must have registered it there
    // through its QObject parent.
    ASSERT_EQ(child, parent->oChildBizObj());
    // There are two heads and the walk starts on P1. The result is -1 at the first row, -2 at the
    // last and -3 when first or last finds itself there already. A second next on P2 can go no
    // further but still gives -2 and requeries; the last after it gives -3 and does not.
    struct Case {
        const char* op;
        int result;
        bool requeried;
    } cases[] = {
        {"first", -3, false}, {"next", -2, true},  {"next", -2, true}, {"last", -3, false},
        {"prior", -1, true},  {"prior", -1, true}, {"last", -2, true}, {"first", -1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.op);
        const int before = child->requeries;
        const std::string op = k.op;
        int r = 0;
        if (op == "first") r = parent->first();
        if (op == "next") r = parent->next();
        if (op == "last") r = parent->last();
        if (op == "prior") r = parent->prior();
        EXPECT_EQ(k.result, r);
        EXPECT_EQ(k.requeried, child->requeries > before);
    }
}

// --- the framework business object ---------------------------------------------

// A form's stand-in: the data session's owner and the host of business
// objects, with the permissions the rights set.
class TestForm : public QObject, public DataSessionOwner, public BizObjHost {
  public:
    TestForm(db::Session* session, capplication* app) : session_(session), app_(app) {
        setObjectName("frmTest");
    }
    db::Session* dataSession() override { return session_; }
    capplication* application() const override { return app_; }
    bool isForm() const override { return true; }
    // Returned by reference because the business objects enter themselves in the list. The
    // QPointer entries turn null when an object is deleted, so the form holds no dangling
    // pointers.
    QList<QPointer<cbizobj>>& bizObjs() override { return list; }
    cbizobj* currentBizObj() const override { return current; }
    void setCurrentBizObj(cbizobj* object) override { current = object; }
    void setAllowNew(bool on) override { lAllowNew = on; }
    void setAllowDelete(bool on) override { lAllowDelete = on; }
    void refreshToolbar() override { ++toolbarRefreshes; }

    QList<QPointer<cbizobj>> list;
    cbizobj* current = nullptr;
    bool lAllowNew = true;
    bool lAllowDelete = true;
    int toolbarRefreshes = 0;

  private:
    // Session and application are borrowed from the fixture, so the form has to be destroyed
    // before they are.
    db::Session* session_;
    capplication* app_;
};

class VBizObjTest : public BizObjTest {
  protected:
    void SetUp() override {
        // The base goes first because the form is built from its session and application.
        BizObjTest::SetUp();
        form = std::make_unique<TestForm>(session.get(), app.get());
    }
    void TearDown() override {
        // The form owns the business objects made on it, and these work on cursors of the session,
        // so it goes before the base takes the session down.
        form.reset();
        BizObjTest::TearDown();
    }
    // The parent given here decides the role of the object: made on the form it registers there,
    // made on another business object it becomes nested. The environment argument replaces any
    // cdataenvironment entry in the extra properties.
    vbizobj* make(QObject* parent, const QString& name, const QString& environment,
                  const QVariantHash& more = {}) {
        QVariantHash properties = more;
        properties["cdataenvironment"] = environment;
        auto* object =
            qobject_cast<vbizobj*>(objectRegistry().create("vbizobj", name, parent, properties));
        EXPECT_NE(nullptr, object);
        return object;
    }
    std::unique_ptr<TestForm> form;
};

TEST_F(VBizObjTest, AParentWithTwoRegisteredChildrenSavesInOneUnit) {
    struct Case {
        const char* environment;
        const char* alias;
    } cases[] = {{"BzParentEnv", "bz001"}, {"BzViewEnv", "v_bz"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.environment);
        TearDown();
        SetUp();
        messages.shown.clear();
        vbizobj* parent = make(form.get(), "oHead", k.environment);
        vbizobj* lines = make(parent, "oLines", "BzLineEnv");
        vbizobj* notes = make(parent, "oNotes", "BzNoteEnv");
        // Both children are made directly under the head, so they are siblings and not a chain.
        // They register with the head, which leaves the head alone in the form's list.
        ASSERT_EQ(2, parent->bizObjs().size());
        EXPECT_EQ(parent, form->currentBizObj());
        EXPECT_EQ(1, form->bizObjs().size());
        EXPECT_TRUE(lines->lUseKeyMgr);
        EXPECT_FALSE(parent->lUseKeyMgr);
        (void)notes;
        db::Cursor& head = (*session)[k.alias];
        head.goTop();
        head.replace("bz101", "renamed");
        (*session)["bz002"].append(
            {{"bz100", Value::character("P1")}, {"bz200", Value::character("XXX")}});
        (*session)["bz003"].replace("bz300", "STOP");
        // Both children carry a mistake, but the first refusal ends the save: the message is that
        // of the line XXX, and the STOP in the notes is not reported yet.
        EXPECT_EQ(-6, parent->save());
        EXPECT_EQ(QStringList{"A line needs a number."}, messages.shown);
        EXPECT_EQ("first", stored("bz001", "bz101", "P1"));
        EXPECT_EQ(1, storedCount("bz002"));
        EXPECT_TRUE(parent->ischanged());

        // The second child's trigger refuses next: still nothing lands.
        messages.shown.clear();
        (*session)["bz002"].replace("bz200", "002");
        EXPECT_EQ(-6, parent->save());
        EXPECT_EQ(QStringList{"Cannot save record. Update trigger failed!"}, messages.shown);
        EXPECT_EQ("first", stored("bz001", "bz101", "P1"));
        EXPECT_EQ(1, storedCount("bz002"));

        (*session)["bz003"].replace("bz300", "go");
        // With both children corrected the head's edit from the start of the case lands as well,
        // after outliving two failed saves.
        EXPECT_EQ(0, parent->save());
        EXPECT_EQ("renamed", stored("bz001", "bz101", "P1"));
        EXPECT_EQ(2, storedCount("bz002"));
        EXPECT_EQ("go", stored("bz003", "bz300", "P1"));
        EXPECT_FALSE(parent->ischanged());
    }
}

TEST_F(VBizObjTest, TheAddAndDeleteRightsSetTheFormsPermissions) {
    // At add level 2 the form's permission and New() part ways: the form forbids adding in both
    // rows, but New() gives -3 only where an add key is set and 0 where there is none. Read-only
    // wins over the levels: level 1 for add and delete still ends in two refusals.
    struct Case {
        const char* what;
        QVariantHash properties;
        bool allowNew;
        bool allowDelete;
        int newResult;
    } cases[] = {
        {"add level 2 with an add key",
         {{"nAddRight", 2}, {"cAddSecurity", "ADDHEAD"}},
         false,
         true,
         -3},
        {"add level 2 without an add key", {{"nAddRight", 2}}, false, true, 0},
        {"add level 1", {{"nAddRight", 1}, {"cAddSecurity", "ADDHEAD"}}, true, true, 0},
        {"delete level 3", {{"nDeleteRight", 3}}, true, false, 0},
        {"read-only",
         {{"lReadOnly", true}, {"nAddRight", 1}, {"nDeleteRight", 1}},
         false,
         false,
         -3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        // Both switches are on before the object is made, so a false found below was set by the
        // object.
        form->lAllowNew = true;
        form->lAllowDelete = true;
        vbizobj* head = make(form.get(), "oHead", "BzParentEnv", k.properties);
        head->setControls(&controls);
        head->refreshsecurity();
        EXPECT_EQ(k.allowNew, form->lAllowNew);
        EXPECT_EQ(k.allowDelete, form->lAllowDelete);
        // The form is new in each case, so the count of one covers creation as well: it is
        // refreshsecurity() that updates the toolbar.
        EXPECT_EQ(1, form->toolbarRefreshes);
        EXPECT_EQ(k.newResult, head->New());
        // Drops the row that New() may have added before the next case takes the database down.
        head->cancel();
    }
}

TEST_F(VBizObjTest, TheEditRightDisablesTheControlsButForANewRow) {
    vbizobj* head = make(form.get(), "oHead", "BzParentEnv", {{"nEditRight", 2}});
    head->setControls(&controls);
    head->refreshsecurity();
    EXPECT_FALSE(controls.enabled);
    ASSERT_EQ(0, head->New());
    EXPECT_TRUE(controls.enabled);
    (*session)["bz001"].replace("bz100", "P9");
    (*session)["bz001"].replace("bz101", "ninth");
    EXPECT_EQ(0, head->save());
    // The edit right applies again as soon as the new row is saved, since it is then an existing
    // row; cancelling a new row has the same effect further down.
    EXPECT_FALSE(controls.enabled);
    ASSERT_EQ(0, head->New());
    EXPECT_TRUE(controls.enabled);
    EXPECT_EQ(0, head->cancel());
    EXPECT_FALSE(controls.enabled);
}

TEST_F(VBizObjTest, ReadOnlyAndInertObjects) {
    // Made by hand and not through make(), because the controls must be attached before init(),
    // which passes the read-only state on to them.
    vbizobj* readOnly = new vbizobj(form.get());
    readOnly->cdataenvironmentclass = "BzParentEnv";
    readOnly->lReadOnly = true;
    readOnly->setControls(&controls);
    ASSERT_TRUE(readOnly->init());
    EXPECT_TRUE(controls.readOnly);
    EXPECT_FALSE(readOnly->allownew());

    // At security level 3 the object is still created and returned, but it does nothing: it has no
    // alias and no behaviour, opens no table, and neither registers with the form nor replaces the
    // current object.
    vbizobj* inert = make(form.get(), "oHidden", "BzLineEnv", {{"nSecurity", 3}});
    ASSERT_NE(nullptr, inert);
    EXPECT_TRUE(inert->getalias().isEmpty());
    EXPECT_EQ(nullptr, inert->oBehavior());
    EXPECT_EQ(1, form->bizObjs().size());
    EXPECT_EQ(readOnly, form->currentBizObj());
    EXPECT_FALSE(session->isOpen("bz002"));
}

TEST_F(VBizObjTest, TwoObjectsOnTwoPagesSwapTheCurrentObjectAndItsRights) {
    // The pages are plain objects between the form and the business objects; oParent() must look
    // past them and find the form. As locals they go at the end of the test, with the objects on
    // them and before the form.
    QObject page1(form.get());
    QObject page2(form.get());
    vbizobj* heads = make(&page1, "oHeads", "BzParentEnv", {{"nAddRight", 1}});
    vbizobj* lines = make(&page2, "oLines", "BzLineEnv", {{"nAddRight", 2}, {"nDeleteRight", 2}});
    EXPECT_EQ(form.get(), heads->oParent());
    EXPECT_EQ(form.get(), lines->oParent());
    EXPECT_FALSE(lines->lUseKeyMgr);  // on a form, not nested
    // The object made first stays current when a second one is added; it takes a call of
    // refreshsecurity() to swap them.
    EXPECT_EQ(heads, form->currentBizObj());
    lines->refreshsecurity();  // its page became active
    EXPECT_EQ(lines, form->currentBizObj());
    EXPECT_FALSE(form->lAllowNew);
    EXPECT_FALSE(form->lAllowDelete);
    // Add level 1 switches adding back on after the other object had turned it off.
    heads->refreshsecurity();
    EXPECT_EQ(heads, form->currentBizObj());
    EXPECT_TRUE(form->lAllowNew);
    EXPECT_FALSE(form->lAllowDelete);  // level 0 leaves it as it was
}

TEST_F(VBizObjTest, OrderNoneGivesPhysicalOrder) {
    vbizobj* head = make(form.get(), "oHead", "BzParentEnv", {{"cDefaultTag", "BZ001A"}});
    db::Cursor& c = (*session)["bz001"];
    EXPECT_EQ("BZ001A", c.order());
    // The tag is found although it is written in small letters. The true asks for descending
    // order, which brings P2 to the top.
    head->order("bz001a", true);
    EXPECT_TRUE(c.isDescending());
    c.goTop();
    EXPECT_EQ("P2", trim(c.text("bz100")));
    head->order("<none>");
    EXPECT_EQ("", c.order());
}

TEST_F(VBizObjTest, ANestedChildTableFollowsItsParentOnRefresh) {
    {
        db::Session seed(*location);
        db::Cursor& lines = seed.use("bz002");
        lines.append({{"bz100", Value::character("P1")}, {"bz200", Value::character("002")}});
        lines.append({{"bz100", Value::character("P2")}, {"bz200", Value::character("001")}});
    }
    vbizobj* head = make(form.get(), "oHead", "BzFamilyEnv");
    vbizobj* lines = make(head, "oLines", "BzLineKEnv");
    lines->setControls(&controls);
    ASSERT_TRUE(lines->lUseKeyMgr);
    db::Cursor& child = (*session)["bz002k"];
    // Lists the rows the filter lets through and then returns to the top. The cursor thus stands
    // on the first visible line after each call, and the skip below starts from there.
    const auto keysShown = [&] {
        std::vector<std::string> out;
        child.scan([&](db::Cursor& c) { out.push_back(trim(c.text("bz200"))); });
        child.goTop();
        return out;
    };
    // The relation is looked up on refresh; from then on the child shows the lines of the head's
    // current row, which is P1 with its two lines.
    lines->refresh();
    ASSERT_NE(nullptr, lines->oRelation());
    EXPECT_EQ(std::vector<std::string>({"001", "002"}), keysShown());
    EXPECT_TRUE(lines->ischild());

    // No move: the filter is not set again, the child row stays.
    child.skip(1);
    lines->refresh();
    EXPECT_EQ("002", trim(child.text("bz200")));

    EXPECT_EQ(-2, head->next());
    // The head has moved to P2, and the next refresh of the lines must notice the new key and set
    // the filter again: one line is left.
    lines->refresh();
    EXPECT_EQ(std::vector<std::string>({"001"}), keysShown());
    EXPECT_LT(0, controls.refreshes);

    // A new line takes the parent's key.
    ASSERT_EQ(0, lines->New());
    EXPECT_EQ("P2", trim(child.text("bz100")));
    lines->cancel();

    // A parent row with an empty key: the relation is built anew each time.
    (*session)["bz001"].appendBlank();
    (*session)["bz001"].replace("bz100", "");  // over the declared default
    (*session)["bz001"].replace("bz101", "blank key");
    lines->refresh();
    // A QPointer turns null when its object is deleted, so the check after the second refresh
    // proves that the old handler was destroyed and not merely replaced.
    QPointer<cKeyHandler> before = lines->oRelation();
    lines->refresh();
    EXPECT_TRUE(before.isNull());
    EXPECT_NE(nullptr, lines->oRelation());
}

TEST_F(VBizObjTest, AChildWithoutAParentCursorReports) {
    QObject container;
    auto* host = new TestForm(session.get(), app.get());
    // Gives the form an owner inside the test, so it and its business objects are destroyed with
    // the container, before TearDown() closes the session.
    host->setParent(&container);
    vbizobj* head = make(host, "oHead", "BzParentEnv");
    vbizobj* lines = make(head, "oLines", "BzLineEnv");
    // The lines' order names no tag: no relational expression is known.
    EXPECT_FALSE(lines->getrelation());
    EXPECT_EQ(QStringList{"Unable to determine relation."}, messages.shown);
    messages.shown.clear();
    // New() looks for the relation once more, so the first message appears again, followed by its
    // own. It still returns 0 although both were shown.
    ASSERT_EQ(0, lines->New());
    EXPECT_EQ(QStringList({"Unable to determine relation.",
                           "Unable to determine relationship to parent. Cannot add!"}),
              messages.shown);
}

}  // namespace
}  // namespace torq::framework

#include "bizobj_test.moc"
