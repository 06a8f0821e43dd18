// The business-object form's filter, search, list, order, print and purge
// offscreen, over ten rows of a small table: counts and messages, the forced
// filter, typed values holding quotes and wildcards, refused conditions,
// the picker and the order chooser, and a purge with rows another user holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "framework/data_environment.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/object_registry.h"
#include "framework/query_conditions.h"
#include "framework/run_progress.h"
#include "framework/ui/cbasemodalform.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/frm_qvx_dialogs.h"
#include "framework/ui/pgfqvx.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "framework/ui/tests/support/rows_form.h"
#include "framework/ui/vfrmctrl.h"
#include "framework/vbizness.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/read_back.h"
#include "platform/testing/test_database.h"

namespace torq::framework::ui {
namespace {

using framework::testing::RowsBizForm;
using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;
using framework::testing::whenShown;

// A condition dialog that answers at once with the text it was given.
class ScriptedQuery : public cbasemodalform {
  public:
    // The return value is set already at construction, so the dialog has its answer before it is
    // shown. The caption is taken from the first element when the argument is a list; a null or
    // other argument records no title.
    ScriptedQuery(const FormContext& c, QVariant* argument) : cbasemodalform(c) {
        if (argument && argument->typeId() == QMetaType::QVariantList)
            titles << argument->toList().value(0).toString();
        setRetVal(answer);
    }
    // Static because the form registry creates the dialog and a test has no instance to set up.
    // The answer carries over from one test to the next, so a test sets it before opening the
    // dialog, while SetUp() clears the titles.
    static inline QVariant answer;
    static inline QStringList titles;

  protected:
    // The hide is queued and not called here, so it runs from the event loop after the show event
    // has been dealt with. With this as the timer's context, the call is dropped if the dialog is
    // destroyed first.
    void showEvent(QShowEvent* event) override {
        cbasemodalform::showEvent(event);
        QTimer::singleShot(0, this, [this] { hide(); });
    }
};

// The position gives the key: "Alpha" is K0 and "Epsilon" K9. The pairs "100%" and "100 units",
// and "a_b" and "axb", tell a literal percent sign or underscore from a wildcard.
const char* kNames[] = {"Alpha",     "Beta", "Gamma", "O'Brien \"Jr\"", "100%",
                        "100 units", "a_b",  "axb",   "Delta",          "Epsilon"};

class UtilityCommandsTest : public ::testing::Test {
  protected:
    // The order matters: tables are declared in the catalogue before the installation is built
    // from it, rows are seeded before any form opens, and the context is filled last, when what it
    // points to exists.
    void SetUp() override {
        ObjectRegistry& r = objectRegistry();
        addCursorClass(r, {"uq001", CursorBase::Table, "uq001", 3, "UQ100", {}});
        addEnvironmentClass(r, {"UqEnv", "AUTO", {"uq001"}, {}});
        dir = std::make_unique<QTemporaryDir>();
        root = dir->path().toStdString();
        auto catalogue = std::make_shared<db::Catalogue>();
        using F = db::FieldDecl;
        catalogue->declare(
            db::DatabaseKind::Company,
            {"uq001",
             {F::character("uq100", 5), F::character("uq101", 20), F::character("uq102", 1)},
             {{"UQ100", "uq100"}, {"UQ101", "uq101"}}});
        catalogue->declare(db::DatabaseKind::Company, {"uq002", {F::character("uq100", 5)}, {}});
        catalogue->declare(db::DatabaseKind::Company,
                           {"uqsaved", {F::character("ckey", 5), F::character("cdesc", 50)}, {}});
        dictionary::declareMetadataTables(*catalogue);
        installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
        location.emplace(installation->location(root / "COMPANY", true));
        {
            // The block closes the seeding session, so the forms under test start with no other
            // session on the tables.
            db::Session seed(*location);
            db::Cursor& rows = seed.use("uq001");
            // K0 to K2 get "A" and K3 to K9 get "B". The counts of 3 and 7 in the tests below come
            // from this split.
            for (int i = 0; i < 10; ++i)
                rows.append({{"uq100", Value::character("K" + std::to_string(i))},
                             {"uq101", Value::character(kNames[i])},
                             {"uq102", Value::character(i < 3 ? "A" : "B")}});
            seed.use("uq002").append({{"uq100", Value::character("K1")}});
            db::Cursor& saved = seed.use("uqsaved");
            // The first character is the key and the text starts after the colon: "A:second" gives
            // ckey "A" and cdesc "second".
            for (const char* row : {"A:first", "B:other", "A:second"})
                saved.append({{"ckey", Value::character(std::string(row, 1))},
                              {"cdesc", Value::character(row + 2)}});
            // Index tags of uq001 and uq002 with their descriptions; the
            // second uq001 tag is descending, the field row is no tag.
            db::Cursor& core = seed.use(dictionary::kCoreMetaTable);
            db::Cursor& qx = seed.use(dictionary::kFrameworkMetaTable);
            // Every entry is written to two tables under the same iid, which is what ties a tag's
            // table and direction to its description.
            const struct {
                int id;
                const char* type;
                const char* table;
                const char* tag;
                bool ascending;
                const char* description;
            } meta[] = {{1, "I", "uq001", "UQ100", true, "By key"},
                        {2, "F", "uq001", "", true, "A field"},
                        {3, "I", "uq002", "UQ200", true, "Elsewhere"},
                        {4, "I", "uq001", "UQ101", false, "By name, last first"}};
            for (const auto& m : meta) {
                core.append({{"iid", Value::integer(m.id)},
                             {"crectype", Value::character(m.type)},
                             {"ccursor", Value::character(m.table)},
                             {"ctagname", Value::character(m.tag)},
                             {"lascending", Value::logical(m.ascending)}});
                qx.append({{"iid", Value::integer(m.id)},
                           {"cdescript", Value::character(m.description)},
                           {"ldisplay", Value::logical(true)}});
            }
        }
        // open() gives this name to the form as its filter and search dialog, so both commands
        // reach the scripted answer.
        forms.add("SCRIPTEDQUERY", [](const FormContext& c, QVariant* a) -> cbaseform* {
            return new ScriptedQuery(c, a);
        });
        registerUtilityForms(forms);
        ScriptedQuery::titles.clear();
        // The context keeps bare pointers to members of the fixture. The one to the location is
        // good until TearDown() resets it, so no form may outlive that.
        context.app = &app;
        context.messages = &messages;
        context.location = &*location;
        context.forms = &forms;
    }
    // Forms go first because they work on the location, then the location, the installation and
    // last the directory holding the files, the reverse of the order in which SetUp() made them.
    void TearDown() override {
        for (QPointer<cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Catches forms that the deferred deletes did not destroy. Those already gone have left a
        // null QPointer, and deleting null does nothing.
        for (QPointer<cbaseform>& f : opened) delete f.data();
        opened.clear();
        location.reset();
        installation.reset();
        dir.reset();
    }

    // The callback runs after the defaults are set and before start(). A test can thus replace a
    // default, such as the filter dialog, and have a forced filter in place when the form first
    // opens its rows.
    RowsBizForm* open(const std::function<void(RowsBizForm&)>& before = {}) {
        auto* form = new RowsBizForm(context, "UqEnv", "uq001", {"uq100", "uq101"});
        opened << form;
        // The ":2" stands for a second copy of the form. The dialog captions expected below, such
        // as "Rows - Filter", are without it.
        form->setWindowTitle("Rows:2");
        form->lUseFormNumbers = false;
        form->cFilterForm = "SCRIPTEDQUERY";
        form->cSearchForm = "SCRIPTEDQUERY";
        if (before) before(*form);
        EXPECT_TRUE(form->start());
        form->show();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        QCoreApplication::processEvents();
        return form;
    }
    // Dereferences without a check, so the form must have been started and have its business
    // object's cursor.
    static db::Cursor& cursorOf(RowsBizForm* form) { return *form->bizCursor(); }
    // The field is five characters wide and the keys have two, so the padding is cut off before
    // comparing.
    static std::string key(RowsBizForm* form) {
        return framework::testing::trimmed(cursorOf(form).text("uq100"));
    }
    // locate() moves the cursor alone; refreshform() then brings the form into line with it. If
    // the key is not found, the ASSERT ends this helper and the calling test carries on.
    void moveTo(RowsBizForm* form, const char* k) {
        ASSERT_TRUE(cursorOf(form).locate(db::Condition(std::string("uq100 == \"") + k + "\"")));
        form->refreshform();
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::filesystem::path root;
    // Optional, so that they can be built in SetUp() once the directory is known and destroyed in
    // a chosen order in TearDown().
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    TestApplication app;
    ScriptedMessages messages;
    FormRegistry forms;
    FormContext context;
    QList<QPointer<cbaseform>> opened;
};

TEST_F(UtilityCommandsTest, FilterMetByThreeRowsCountsShowsTheFirstAndIsClearedByYes) {
    // The forced filter hides K9, so nine of the ten rows are the most this form can show.
    RowsBizForm* form = open([](RowsBizForm& f) { f.cForceFilter = "uq100 <> \"K9\""; });
    moveTo(form, "K5");
    ScriptedQuery::answer = QString("uq102 == \"A\"");
    // Expected messages are queued with their answers before the command that raises them, since
    // the command does not return until the message is answered.
    messages.expect("3 record(s) match the specified conditions!", mb::kAnswerOk);
    form->filter();
    EXPECT_EQ("K0", key(form));
    EXPECT_EQ(QStringList{"Rows - Filter"}, ScriptedQuery::titles);
    EXPECT_EQ(3, cursorOf(form).count());
    // The user's condition is put in parentheses after the forced one, so an OR inside it cannot
    // bring back rows that the forced filter hides.
    EXPECT_TRUE(form->getfilter().startsWith("uq100 <> \"K9\" AND ( "));

    // No keeps the filter and opens no dialog.
    messages.expect("Clear Filter?", mb::kAnswerNo);
    form->filter();
    EXPECT_EQ(3, cursorOf(form).count());
    EXPECT_EQ(1, ScriptedQuery::titles.size());
    // Yes keeps only the forced filter.
    messages.expect("Clear Filter?", mb::kAnswerYes);
    form->filter();
    EXPECT_EQ(9, cursorOf(form).count());
    EXPECT_EQ("uq100 <> \"K9\"", form->getfilter());
    messages.expect("A filter is not in effect.", mb::kAnswerOk);
    // The forced filter is not counted as a filter the user could clear: the form says none is in
    // effect and still shows nine rows.
    form->clearfilter();
    EXPECT_EQ(9, cursorOf(form).count());
}

TEST_F(UtilityCommandsTest, SearchMetByNoRowKeepsTheFilterAndTheRow) {
    RowsBizForm* form = open();
    ScriptedQuery::answer = QString("uq102 == \"B\"");
    form->search();
    EXPECT_EQ(QStringList{"7 Records Found"}, messages.notices);
    // Moves off the first match, so that a search which wrongly went to the top would show.
    moveTo(form, "K6");
    ScriptedQuery::answer = QString("uq101 == \"Nobody\"");
    messages.expect("No records match the specified criteria.", mb::kAnswerOk);
    form->search();
    EXPECT_EQ("K6", key(form));
    EXPECT_EQ(7, cursorOf(form).count());
    ScriptedQuery::answer = QString("uq101 == \"Delta\" OR uq101 == \"Epsilon\"");
    form->search();
    // The failed search raised a message box and no notice, so this second success is at index 1.
    EXPECT_EQ("2 Records Found", messages.notices.value(1));
}

TEST_F(UtilityCommandsTest, ACancelledDialogChangesNeitherFilterNorRow) {
    RowsBizForm* form = open();
    moveTo(form, "K4");
    // Three values that count as no condition: an empty string, an invalid variant and false. No
    // message is queued, as none of them should raise one.
    for (const QVariant& answer : {QVariant(QString()), QVariant(), QVariant(false)}) {
        ScriptedQuery::answer = answer;
        form->filter();
        form->search();
        EXPECT_EQ("K4", key(form));
        EXPECT_EQ("", form->getfilter());
    }
}

TEST_F(UtilityCommandsTest, ConditionsBeyondTheCursorAreRefused) {
    RowsBizForm* form = open();
    // In order: a field of another table, an unknown function, an unknown field, an expression
    // that gives text, and arithmetic. The message is matched in part, which is why "nknown field"
    // can leave out its first letter and fit either case.
    const struct {
        const char* condition;
        const char* message;
    } cases[] = {
        {"uq002.uq100 == \"K1\"", "not a field of this list"},
        {"NOSUCH(uq101) == \"A\"", "Unknown function"},
        {"nofield == \"A\"", "nknown field"},
        {"uq101", "true or false"},
        {"LEN(uq101) + 1 > 2", "not allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        ScriptedQuery::answer = QString(c.condition);
        messages.expect(c.message, mb::kAnswerOk);
        form->filter();
        EXPECT_EQ("", form->getfilter());
    }
}

TEST_F(UtilityCommandsTest, TypedValuesSelectOnlyTheirRows) {
    RowsBizForm* form = open([](RowsBizForm& f) { f.cFilterForm = "frmQVXQuery"; });
    // Values are taken literally. Beginning with "100%" finds K4 and not "100 units", containing
    // "_" finds "a_b" and not "axb", and quotes inside a name do not end the value. Not equal to
    // "Alpha" leaves nine rows starting at K1.
    const struct {
        ConditionOp op;
        const char* typed;
        long long rows;
        const char* first;
    } cases[] = {
        {ConditionOp::Equal, "O'Brien \"Jr\"", 1, "K3"}, {ConditionOp::BeginsWith, "100%", 1, "K4"},
        {ConditionOp::Contains, "_", 1, "K6"},           {ConditionOp::BeginsWith, "O'B", 1, "K3"},
        {ConditionOp::NotEqual, "Alpha", 9, "K1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Arranged before filter() is called, because filter() waits until the dialog is closed
        // and nothing after it could fill the dialog in.
        whenShown<frmQVXQuery>([&c](frmQVXQuery& q) {
            q.cboField[0]->setCurrentIndex(q.cboField[0]->findText("uq101"));
            // Uses the enumerator's number as the list index, so the operators in the combo box
            // must stand in the order of ConditionOp.
            q.cboOperator[0]->setCurrentIndex(int(c.op));
            q.txtValue[0]->setText(c.typed);
            q.OK();
        });
        messages.expect(QString::number(c.rows) + " record(s) match", mb::kAnswerOk);
        form->filter();
        EXPECT_EQ(c.rows, cursorOf(form).count());
        EXPECT_EQ(c.first, key(form));
        // Cleared on the cursor directly. With a filter still in effect, the next filter() would
        // ask whether to clear it instead of opening the dialog.
        cursorOf(form).clearFilter();
    }
    // The text holds a double quote, a single quote and a closing bracket at once, and quoteText()
    // returns no value for such a text.
    EXPECT_FALSE(quoteText("a\"b'c]d").has_value());
}

TEST_F(UtilityCommandsTest, ACancelledPickerReturnsToTheEarlierRow) {
    RowsBizForm* form = open();
    moveTo(form, "K2");
    whenShown<frmLUPicker>([](frmLUPicker& picker) {
        EXPECT_EQ(QSize(576, 290), picker.size());
        EXPECT_EQ("Rows - Listing", picker.windowTitle());
        // Items count from 0, so item 7 is K7. Choosing the same item in both halves leaves Cancel
        // or OK as the one difference between ending at K2 and at K7.
        picker.lstRows->setCurrentItem(picker.lstRows->topLevelItem(7));
        picker.Cancel();
    });
    form->list();
    EXPECT_EQ("K2", key(form));
    whenShown<frmLUPicker>([](frmLUPicker& picker) {
        picker.lstRows->setCurrentItem(picker.lstRows->topLevelItem(7));
        picker.OK();
    });
    form->list();
    EXPECT_EQ("K7", key(form));
}

// A control that looks values up in uq001, in name order, among the B rows.
class TestLookup : public QObject, public LookupSource {
  public:
    QString lookupTable() const override { return "uq001"; }
    QString lookupOrder() const override { return "UQ101"; }
    QString lookupFilter() const override { return "uq102 == \"B\""; }
    QString lookupField() const override { return "uq100"; }
};

TEST_F(UtilityCommandsTest, APickerGivenAControlReturnsItsFieldOrNull) {
    TestLookup control;
    for (bool pick : {true, false}) {
        whenShown<frmLUPicker>([pick](frmLUPicker& picker) {
            // Seven of the ten rows have "B", so the count shows that the control's filter was
            // applied.
            ASSERT_EQ(7, picker.lstRows->topLevelItemCount());
            // In name order the first B row is "100 units".
            picker.lstRows->setCurrentItem(picker.lstRows->topLevelItem(0));
            pick ? picker.OK() : picker.Cancel();
        });
        // The control travels as a plain QObject pointer inside the variant. It must stay alive
        // until DoForm() returns, which the local object above does.
        QVariant argument = QVariant::fromValue<QObject*>(&control);
        const QVariant value = DoForm(context, "frmLUPicker", argument);
        // K5 comes first because "100 units" and "100%" differ at the fourth character, where the
        // space sorts before the percent sign. Cancel gives an invalid variant and not an empty
        // string.
        if (pick)
            EXPECT_EQ("K5", value.toString());
        else
            EXPECT_FALSE(value.isValid());
    }
}

TEST_F(UtilityCommandsTest, OrderWithATagAndFalseSortsAscendingAndClearsBothFlags) {
    RowsBizForm* form = open();
    // Both flags are set by hand beforehand, so finding them false afterwards proves that order()
    // cleared them.
    form->setBOF(true);
    form->setEOF(true);
    form->order("UQ101", false);
    EXPECT_EQ("UQ101", cursorOf(form).order());
    EXPECT_FALSE(cursorOf(form).isDescending());
    EXPECT_FALSE(form->lBOF());
    EXPECT_FALSE(form->lEOF());
    // The check is on the top row under the new order, so the cursor is sent there first.
    cursorOf(form).goTop();
    EXPECT_EQ("K5", key(form));  // "100 units" sorts first
    // The chooser applies the order itself and reports it.
    whenShown<frmQVXDisplayOrder>([](frmQVXDisplayOrder& chooser) {
        chooser.cboTags->setCurrentIndex(chooser.cboTags->findText("UQ100"));
        chooser.optDescending->setChecked(true);
        chooser.OK();
        EXPECT_EQ("UQ100", chooser.corder);
        EXPECT_EQ("D", chooser.cascordesc);
    });
    // Without arguments order() opens the chooser. The descending UQ100 that follows differs from
    // the ascending UQ101 set before in both tag and direction, so neither can be left over.
    form->order();
    EXPECT_EQ("UQ100", cursorOf(form).order());
    EXPECT_TRUE(cursorOf(form).isDescending());
}

TEST_F(UtilityCommandsTest, EveryAddedOperationIsProvidedOnlyWithABusinessObject) {
    RowsBizForm* form = open();
    for (FormOp op : {FormOp::Search, FormOp::Filter, FormOp::ClearFilter, FormOp::Order,
                      FormOp::Purge, FormOp::List})
        EXPECT_TRUE(form->provides(op));
    // Printing needs a print form as well as a business object, so it is provided from the moment
    // cPrintForm has a name.
    EXPECT_FALSE(form->provides(FormOp::PrintReport));
    form->cPrintForm = "UQPRINT";
    EXPECT_TRUE(form->provides(FormOp::PrintReport));
    // Operation names are given with their parentheses and in mixed case, and both "search()" and
    // "Filter()" must be recognised.
    for (const char* name : {"search()", "Filter()", "clearfilter()", "order()", "Purge()"})
        EXPECT_TRUE(formOpNamed(name).has_value()) << name;
    // A form without a business object, to show the other side of the rule.
    cbasemodalform plain(context);
    EXPECT_FALSE(formProvides(&plain, FormOp::Search));
}

TEST_F(UtilityCommandsTest, PrintOnAnEmptyCursorHasNothingToPrint) {
    RowsBizForm* form = open([](RowsBizForm& f) { f.cPrintForm = "UQPRINT"; });
    // No key is "NONE", so this empties the cursor while the table keeps its ten rows. No layout
    // is written in this test, so the empty cursor has to be noticed before one is needed.
    cursorOf(form).setFilter(db::Condition("uq100 == \"NONE\""));
    cursorOf(form).goTop();
    messages.expect("Nothing to print!", mb::kAnswerOk);
    form->printreport();
}

TEST_F(UtilityCommandsTest, PrintWritesTheCurrentRowAlone) {
    const QString output = QString::fromStdString((root / "output").string());
    ASSERT_TRUE(QDir().mkpath(output));
    // The layout's file name is the form's cPrintForm with the extension .lay, in the output
    // folder under the installation's root.
    QFile layout(output + "/UQPRINT.lay");
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write(
        "[report]\nkind = columnar\nfont = Courier New 10\n\n[columns]\n"
        "uq100 | Key | 8\nuq101 | Name | 20\n");
    layout.close();
    const QString pdf = QString::fromStdString((root / "printed.pdf").string());
    RowsBizForm* form = open([&pdf](RowsBizForm& f) {
        f.cPrintForm = "UQPRINT";
        f.cPrintToFile = pdf;
    });
    // K8 is "Delta". Its neighbours K7 and K9 are among the texts that must be missing from the
    // PDF, along with the first and last names.
    moveTo(form, "K8");
    form->printreport();
    EXPECT_EQ("K8", key(form));
    const QString printed = QString::fromStdString(torq::testing::pdfText(pdf.toStdString()));
    EXPECT_TRUE(printed.contains("Delta")) << printed.toStdString();
    for (const char* other : {"Alpha", "Epsilon", "K7", "K9"})
        EXPECT_FALSE(printed.contains(other)) << other;
}

TEST_F(UtilityCommandsTest, PurgeSkipsRowsAnotherUserHoldsAndReleasesItsLocks) {
    RowsBizForm* form = open([](RowsBizForm& f) { f.lAddWhenEmptyTable = false; });
    db::Session other(*location);
    db::Cursor& theirs = other.use("uq001");
    // A second session stands in for the other user. Its two locks are held throughout the purge,
    // so two of the ten rows cannot be deleted.
    for (long long recno : {3, 7}) {
        theirs.go(recno);
        ASSERT_TRUE(theirs.lock());
    }
    // True for all ten rows, so the count in the question includes the two locked ones. Eight are
    // then deleted and two reported.
    ScriptedQuery::answer = QString("uq100 <> \"NONE\"");
    QList<double> shown;
    // The purge dialog is always the condition dialog.
    forms.add("frmQVXQuery", [](const FormContext& c, QVariant* a) -> cbaseform* {
        return new ScriptedQuery(c, a);
    });
    messages.expect("10 record(s) meet the purge conditions", mb::kAnswerYes);
    messages.expect("2 record(s) were locked by other users", mb::kAnswerOk);
    form->purge();
    EXPECT_EQ(QStringList{"Rows - Purge Conditions"}, ScriptedQuery::titles);
    {
        // Counts in a session of its own, which sees what the purge committed and not the form's
        // view of it.
        db::Session check(*location);
        EXPECT_EQ(2, check.use("uq001").count());
    }
    // Once its own locks are gone, the other session must be able to lock every row left. A lock
    // that the purge had failed to release would make this fail.
    theirs.unlock();
    theirs.scan([](db::Cursor& row) { EXPECT_TRUE(row.lock()) << row.recno(); });
}

TEST_F(UtilityCommandsTest, PurgeAnsweredNoOrWithoutTheRightDeletesNothing) {
    RowsBizForm* form = open();
    forms.add("frmQVXQuery", [](const FormContext& c, QVariant* a) -> cbaseform* {
        return new ScriptedQuery(c, a);
    });
    ScriptedQuery::answer = QString("uq102 == \"A\"");
    moveTo(form, "K5");
    messages.expect("3 record(s) meet", mb::kAnswerNo);
    form->purge();
    // Answering No deletes nothing, but the form does not return to K5: it stands on K0, the first
    // row that meets the condition.
    EXPECT_EQ("K0", key(form));
    // Without the right to delete, the refusal is the one message expected; no count is asked
    // about.
    form->setAllowDelete(false);
    messages.expect("Access denied!", mb::kAnswerOk);
    form->purge();
    db::Session check(*location);
    EXPECT_EQ(10, check.use("uq001").count());
}

TEST_F(UtilityCommandsTest, TheOrderChooserListsTheDescribedTagsAndOrdersByTheChoice) {
    RowsBizForm* form = open();
    db::Session meta(*location);
    auto* chooser = new cntsetorder(form);
    // The chooser reads its descriptions through this function. The lambda refers to the local
    // session, so the chooser must not read them after the test has ended.
    chooser->cboSetOrder->metadataSession = [&meta] { return &meta; };
    chooser->refresh();
    auto entries = [chooser] {
        QStringList texts;
        for (int i = 0; i < chooser->cboSetOrder->count(); ++i)
            texts << chooser->cboSetOrder->itemText(i);
        return texts;
    };
    // Of the four metadata entries two remain after "<None>": the field row is no tag, and UQ200
    // belongs to uq002.
    EXPECT_EQ((QStringList{"<None>", "By key", "By name, last first"}), entries());
    // Choosing an entry orders the cursor at once. Index 2 is UQ101, whose lascending is false,
    // hence the descending order; index 0 takes the order away.
    chooser->cboSetOrder->setCurrentIndex(2);
    EXPECT_EQ("UQ101", cursorOf(form).order());
    EXPECT_TRUE(cursorOf(form).isDescending());
    chooser->cboSetOrder->setCurrentIndex(0);
    EXPECT_EQ("", cursorOf(form).order());
    // Ordering the business object shows its entry in the form's toolbar.
    form->oToolbar = chooser;
    // The tag is given in lower case here and still finds the entry for UQ100, at index 1. The
    // order comes from the business object, so the chooser has to follow a change it did not make.
    qobject_cast<framework::vbizobj*>(form->currentBizObj())->order("uq100", false);
    EXPECT_EQ(1, chooser->cboSetOrder->currentIndex());
    // Activating the same form again does not read the metadata again.
    {
        // Renames the first description behind the chooser's back. If activating or refreshing
        // read the metadata again, the list would show "Changed" instead of "By key".
        db::Cursor& qx = meta.use(dictionary::kFrameworkMetaTable);
        qx.goTop();
        qx.replace("cdescript", Value::character("Changed"));
    }
    form->Activate();
    chooser->refresh();
    EXPECT_EQ("By key", entries().value(1));
}

TEST_F(UtilityCommandsTest, TheFilterCheckBoxIsTickedOnlyByAUserFilter) {
    RowsBizForm* form = open([](RowsBizForm& f) { f.cForceFilter = "uq102 == \"B\""; });
    auto* box = new chksetfilter(form);
    // The second case is the forced filter written in another case, which must still count as the
    // forced one. The third adds a user's part in the form that filter() builds, and this alone
    // ticks the box.
    const struct {
        const char* filter;
        bool ticked;
    } cases[] = {
        {"", false}, {"UQ102 == \"B\"", false}, {"uq102 == \"B\" AND ( uq100 <> \"K9\" )", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        if (*c.filter)
            cursorOf(form).setFilter(db::Condition(c.filter));
        else
            cursorOf(form).clearFilter();
        // Starts from the opposite state, so refresh() has to set the box and cannot pass by
        // leaving it alone.
        box->setChecked(!c.ticked);
        box->refresh();
        EXPECT_EQ(c.ticked, box->isChecked());
    }
}

TEST_F(UtilityCommandsTest, SavedQueriesAreNamedAndPickedAmongTheCallersRows) {
    // Ten characters more than the 50 that cdesc holds. The dialog returns the text cut to 50, so
    // a description always fits its field.
    const QString longText(60, 'x');
    for (bool ok : {true, false}) {
        whenShown<frmQVXSaveQuery>([&](frmQVXSaveQuery& d) {
            d.txtDescription->setText(longText);
            ok ? d.OK() : d.Cancel();
        });
        EXPECT_EQ(ok ? QString(50, 'x') : QString(), DoForm(context, "frmQVXSaveQuery").toString());
    }
    RowsBizForm* form = open();
    db::Cursor& saved = form->session()->use("uqsaved", "QXQuery");
    // Leaves "first" and "second" and hides the query under "B". The picker must list these two
    // alone, so it works on the caller's cursor with its filter.
    saved.setFilter(db::Condition("ckey == \"A\""));
    saved.goTop();
    // Cancel is tried first because OK moves the cursor to "second". The other way round, the row
    // after Cancel could not be expected to be "first".
    for (bool ok : {false, true}) {
        whenShown<frmQVXRestoreQuery>([ok](frmQVXRestoreQuery& d) {
            ASSERT_EQ(2, d.lstQueries->topLevelItemCount());
            d.lstQueries->setCurrentItem(d.lstQueries->topLevelItem(1));
            ok ? d.OK() : d.Cancel();
        });
        QVariant argument = QVariant::fromValue<QObject*>(form);
        EXPECT_EQ(ok, DoForm(context, "frmQVXRestoreQuery", argument).toBool());
        EXPECT_EQ(ok ? "second" : "first", framework::testing::trimmed(saved.text("cdesc")));
    }
}

TEST_F(UtilityCommandsTest, AGridColumnIsUnchangedWhileItsFieldHasItsOldValue) {
    db::Session session(*location);
    db::Cursor& rows = session.use("uq001");
    // Buffering keeps the old value beside the changed one until the row is written, which gives
    // columnchanged() something to compare with.
    rows.setBuffering(db::buffering::kRowOptimistic);
    rows.goTop();
    QWidget page;
    grddataentry grid(&page);
    grid.setRecordSource(&rows, {cgridcolumn{"uq100", "Key"}, cgridcolumn{"uq101", "Name"}});
    // Columns count from 1, and true means unchanged. After the name is replaced, column 2 gives
    // false and column 1 stays true; a column that does not exist gives false as well.
    EXPECT_TRUE(grid.columnchanged(1));
    EXPECT_TRUE(grid.columnchanged(2));
    rows.replace("uq101", "Renamed");
    EXPECT_TRUE(grid.columnchanged(1));
    EXPECT_FALSE(grid.columnchanged(2));
    EXPECT_FALSE(grid.columnchanged(3));  // no such column
    // Drops the pending change, so the session does not close with an edited row in its buffer.
    rows.revertBuffer();
}

// The purge counts each row to its progress, and commits only at the end:
// a Cancel before then leaves every row.
TEST(PurgeRows, TheProgressCountsEachRowAndCancelBeforeTheCommitDeletesNothing) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    auto catalogue = std::make_shared<db::Catalogue>();
    catalogue->declare(db::DatabaseKind::Company,
                       {"uq003", {db::FieldDecl::character("c", 2)}, {}});
    db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, true));
    db::Location location = installation.location(root / "COMPANY", true);
    db::Session session(location);
    db::Cursor& c = session.use("uq003");
    for (int i = 0; i < 4; ++i) c.append({{"c", Value::character("X")}});
    const expr::Expression condition = expr::Expression::parse("c == \"X\"");
    // Records the text at every progress change and can ask for a stop at a given count. A stopAt
    // of 0 means no stop, which also keeps the first change, at 0 rows, from triggering one.
    struct Watch : RunProgress {
        long long stopAt = 0;
        QStringList seen;
        void changed() override {
            seen << text() + (committing() ? " committing" : "");
            if (stopAt && completed() == stopAt) requestStop();
        }
    };
    Watch cancelled;
    // The stop is asked for after two of four rows. Even so deleted is 0, and a new session still
    // finds four rows, since nothing had been committed.
    cancelled.stopAt = 2;
    const PurgeOutcome none = purgeRows(c, condition, 4, &cancelled);
    EXPECT_TRUE(none.cancelled);
    EXPECT_EQ(0, none.deleted);
    EXPECT_EQ(4, db::Session(location).use("uq003").count());
    Watch whole;
    // Runs on the same cursor as the cancelled purge, so that one must have left the cursor and
    // its rows ready for another.
    const PurgeOutcome outcome = purgeRows(c, condition, 4, &whole);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(4, outcome.deleted);
    EXPECT_EQ(0, outcome.failed);
    // Six changes for four rows: one at the start, one after each row, and one more when the
    // commit begins, with the count still at 4.
    EXPECT_EQ((QStringList{"Rows: 0 of 4", "Rows: 1 of 4", "Rows: 2 of 4", "Rows: 3 of 4",
                           "Rows: 4 of 4", "Rows: 4 of 4 committing"}),
              whole.seen);
    EXPECT_EQ(0, c.count());
}

}  // namespace
}  // namespace torq::framework::ui
