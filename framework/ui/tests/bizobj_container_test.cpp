// Business-object containers on a form, offscreen: registration with the
// form across a page frame, rights swapped on page activation, the edit
// right disabling the data controls but for a new row, read-only controls,
// and the focus moved to the control of a duplicate key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "framework/data_environment.h"
#include "framework/object_registry.h"
#include "framework/string_table.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/mdx_controls.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/vbizness.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::framework::ui {
namespace {

using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;

// Adds nothing to cbaseform but a constructor from the context, so what the tests see comes from
// the base form and the containers put on it.
class BizObjForm : public cbaseform {
  public:
    explicit BizObjForm(const FormContext& c) : cbaseform(c) {}
};

class BizObjContainerTest : public ::testing::Test {
  protected:
    // Builds from the bottom up: tables, one head and one line both keyed H1, the classes the
    // containers ask for by name, and last the form, which needs the finished context. It can run
    // more than once in a process, so the same class names are registered again each time.
    void SetUp() override {
        using F = db::FieldDecl;
        auto c = std::make_shared<db::Catalogue>();
        c->declare(db::DatabaseKind::Company,
                   {"hc001",
                    {F::character("hc100", 5), F::character("hc101", 10)},
                    {{"hc100", "hc100", {}, true}}});  // the tag named as its field
        // The tag HC002K orders the lines by hc100, the key of their head; the relation registered
        // below finds a head's lines through it.
        c->declare(
            db::DatabaseKind::Company,
            {"hc002", {F::character("hc100", 5), F::character("hc200", 3)}, {{"HC002K", "hc100"}}});
        dir = std::make_unique<QTemporaryDir>();
        root = dir->path().toStdString();
        installation.emplace(root, c, torq::testing::databaseOptions(root, true));
        location.emplace(installation->location(root / "COMPANY", true));
        {
            // The scope ends the seeding session before the form starts its own.
            db::Session seed(*location);
            seed.use("hc001").append(
                {{"hc100", Value::character("H1")}, {"hc101", Value::character("first")}});
            seed.use("hc002").append(
                {{"hc100", Value::character("H1")}, {"hc200", Value::character("001")}});
        }
        ObjectRegistry& r = objectRegistry();
        addCursorClass(r, {"hc001", CursorBase::Table, "hc001", 3, {}, {}});
        addCursorClass(r, {"hc002", CursorBase::BufferedTable, "hc002", 5, {}, {}});
        addEnvironmentClass(r, {"HcHeadEnv", "AUTO", {"hc001"}, {}});
        addEnvironmentClass(r, {"HcLineEnv", "AUTO", {"hc002"}, {}});
        // The same table hc002 under a second alias, this time with the tag HC002K. The family
        // environment needs it so; the plain alias hc002 serves the page test.
        addCursorClass(r, {"hc002k", CursorBase::BufferedTable, "hc002", 5, "HC002K", {}});
        // For the head H1 the relation looks up "H1" in the tag HC002K, so the child cursor shows
        // the lines of that head alone.
        addRelationClass(r, {"HcHeadLines", "hc001", "hc002k", "HC002K", "hc100", false});
        addEnvironmentClass(r, {"HcFamilyEnv", "AUTO", {"hc001", "hc002k"}, {"HcHeadLines"}});
        addEnvironmentClass(r, {"HcLineKEnv", "AUTO", {"hc002k"}, {}});
        context.app = &app;
        context.messages = &messages;
        context.location = &*location;
        form = std::make_unique<BizObjForm>(context);
        ASSERT_TRUE(form->start());
    }
    // Takes things down in the reverse of SetUp: the form with its session, then the location and
    // installation, then the directory. The grid test calls this before running SetUp again;
    // without it SetUp would replace the directory first, under tables still in use. Resetting
    // what is already empty does nothing.
    void TearDown() override {
        form.reset();
        location.reset();
        installation.reset();
        dir.reset();
    }

    // A container with one text box bound to alias.field.
    vbizobj* container(QWidget* parent, const QString& name, const QString& environment,
                       const QString& source, const QVariantHash& properties = {}) {
        // The parent widget owns the box and the box owns its key. The box is started before the
        // key is bound, because binding takes the alias's cursor from the form's session, where
        // SetUp has opened none. For the source "hc001.hc100" the alias is the part before the
        // point, "hc001".
        auto* box = new vbizobj(parent);
        box->setObjectName(name);
        auto* key = new ctextbox(box);
        key->setObjectName(name + "Key");
        EXPECT_TRUE(box->start("vbizobj", withEnvironment(properties, environment)));
        const QString alias = source.section('.', 0, 0);
        key->setControlSource(&form->session()->cursor(alias.toStdString()), source);
        key->refresh();
        return box;
    }
    // `properties` is a copy, so the caller's set stays as it was; a cdataenvironment already in
    // it is replaced.
    static QVariantHash withEnvironment(QVariantHash properties, const QString& environment) {
        properties.insert("cdataenvironment", environment);
        return properties;
    }
    // Returns the first text box found. The key is made before any other in container(), so boxes
    // a test adds to the container later do not take its place.
    ctextbox* keyOf(vbizobj* box) { return box->findChild<ctextbox*>(); }

    std::unique_ptr<QTemporaryDir> dir;
    std::filesystem::path root;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    TestApplication app;
    ScriptedMessages messages;
    FormContext context;
    std::unique_ptr<BizObjForm> form;
};

// Right 1 allows and 2 refuses, so the answers of allowsNew() and allowsDelete() tell whose rights
// the form is using. The object registered first is current until a page is changed.
TEST_F(BizObjContainerTest, TwoObjectsOnTwoPagesSwapTheCurrentObjectAndRights) {
    auto* pages = new cpageframe(form.get());
    QWidget* page1 = pages->addPage("Heads");
    QWidget* page2 = pages->addPage("Lines");
    vbizobj* heads = container(page1, "cntHeads", "HcHeadEnv", "hc001.hc100", {{"nAddRight", 1}});
    vbizobj* lines = container(page2, "cntLines", "HcLineEnv", "hc002.hc200",
                               {{"nAddRight", 2}, {"nDeleteRight", 2}});
    ASSERT_NE(nullptr, heads->bizobj());
    ASSERT_NE(nullptr, lines->bizobj());
    EXPECT_EQ(2, form->bizObjs().size());
    EXPECT_EQ(heads->bizobj(), form->currentBizObj());
    // The two containers stand side by side, so neither is led by the other's key; the nested test
    // expects the opposite.
    EXPECT_FALSE(lines->bizobj()->lUseKeyMgr);

    pages->setCurrentIndex(1);
    EXPECT_EQ(lines->bizobj(), form->currentBizObj());
    EXPECT_FALSE(form->allowsNew());
    EXPECT_FALSE(form->allowsDelete());
    pages->setCurrentIndex(0);
    EXPECT_EQ(heads->bizobj(), form->currentBizObj());
    EXPECT_TRUE(form->allowsNew());
}

TEST_F(BizObjContainerTest, TheEditRightDisablesTheDataControlsButForANewRow) {
    vbizobj* heads =
        container(form.get(), "cntHeads", "HcHeadEnv", "hc001.hc100", {{"nEditRight", 2}});
    auto* caption = new clabel("Head", heads);  // no control source: left alone
    // Applies the rights to the controls. New() then lifts the block for the row being added, and
    // cancel() has to bring it back.
    heads->bizobj()->refreshsecurity();
    EXPECT_FALSE(keyOf(heads)->isEnabled());
    EXPECT_TRUE(caption->isEnabled());
    ASSERT_EQ(0, heads->bizobj()->New());
    EXPECT_TRUE(keyOf(heads)->isEnabled());
    EXPECT_EQ(0, heads->bizobj()->cancel());
    EXPECT_FALSE(keyOf(heads)->isEnabled());
}

// The order is the point: once the box is read-only, setenabled(false) leaves it enabled. An
// editable box is disabled by the same call, as the dictionary controls' test shows.
TEST_F(BizObjContainerTest, AReadOnlyObjectsControlsAreReadOnly) {
    vbizobj* heads = container(form.get(), "cntHeads", "HcHeadEnv", "hc001.hc100");
    heads->bizobj()->setreadonly(true);
    EXPECT_TRUE(keyOf(heads)->isReadOnly());
    heads->bizobj()->setenabled(false);  // read-only controls keep their state
    EXPECT_TRUE(keyOf(heads)->isEnabled());
}

TEST_F(BizObjContainerTest, ADuplicateKeyFocusesItsControl) {
    vbizobj* heads = container(form.get(), "cntHeads", "HcHeadEnv", "hc001.hc100");
    auto* other = new ctextbox(heads);
    form->show();
    // A widget has the keyboard focus only in an active window, so the form is shown and activated
    // before focus is tested.
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowActive(form.get());
    ASSERT_EQ(0, heads->bizobj()->New());
    // Moves the focus off the key first, so that finding it there after the save proves that
    // save() moved it.
    other->setFocus();
    db::Cursor& c = form->session()->cursor("hc001");
    // H1 is already in the table from SetUp, so the new row repeats its key. It is written
    // straight to the cursor, not typed into the box.
    c.replace("hc100", "H1");
    messages.expect(getstring("RECORDALREADYEXISTS_LOC"), 1);
    EXPECT_EQ(-6, heads->bizobj()->save());
    QCoreApplication::processEvents();
    EXPECT_TRUE(keyOf(heads)->hasFocus());
    // The box writes its value on leaving: it leaves while its cursor is open.
    form->hide();
    QCoreApplication::processEvents();
    // The refused row is still pending after the failed save; cancel() drops it once the box has
    // nothing left to write.
    EXPECT_EQ(0, heads->bizobj()->cancel());
}

TEST_F(BizObjContainerTest, BoundControlsReadOnRefreshAndWriteByWritebuffer) {
    using F = db::FieldDecl;
    // One field for each kind of control: memo for the edit box, logical for the check box,
    // numbers for the spinner and the option group, characters for the two lists.
    db::TableDecl decl{
        "bound",
        {F::character("bc100", 8), F::memo("bc101"), F::logical("bc102"), F::numeric("bc103", 6, 2),
         F::numeric("bc104", 1), F::character("bc105", 3)}};
    db::Cursor& c = form->session()->createCursor("bound", decl);
    c.append({{"bc100", Value::character("combo")},
              {"bc101", Value::memo("memo text")},
              {"bc102", Value::logical(true)},
              {"bc103", Value::numeric(Decimal::parse("12.50"))},
              {"bc104", Value::numeric(Decimal::fromInt(2))},
              {"bc105", Value::character("B")}});
    auto* edit = new ceditbox(form.get());
    auto* check = new ccheckbox("On", form.get());
    auto* spin = new cspinner(form.get());
    spin->setMaximum(9999);
    auto* options = new coptiongroup(form.get());
    options->addButton("One");
    options->addButton("Two");
    auto* combo = new ccombobox(form.get());
    // The rows are in place before the control is bound, so the value read from the field already
    // has an entry to match.
    combo->setRows({{"combo"}, {"other"}});
    auto* list = new clistbox(form.get());
    list->setRows({{"A"}, {"B"}});
    edit->setControlSource(&c, "bound.bc101");
    check->setControlSource(&c, "bound.bc102");
    spin->setControlSource(&c, "bound.bc103");
    options->setControlSource(&c, "bound.bc104");
    // The source may be a bare field name as well as alias.field; this is the one control bound
    // without the alias.
    combo->setControlSource(&c, "bc100");
    list->setControlSource(&c, "bound.bc105");
    // Nothing has called refresh() yet, so these values were read by setControlSource itself. The
    // option group counts from one: 2 is the button "Two".
    EXPECT_EQ("memo text", edit->toPlainText());
    EXPECT_TRUE(check->isChecked());
    EXPECT_DOUBLE_EQ(12.5, spin->value());
    EXPECT_EQ(2, options->value());
    EXPECT_EQ("combo", combo->value());
    EXPECT_EQ("B", list->value());
    EXPECT_EQ("bound.bc101", controlSourceOf(edit));

    edit->setPlainText("new memo");
    check->setChecked(false);
    spin->setValue(3.25);
    options->setValue(1);
    combo->setValue("other");
    list->setValue("A");
    // The braces call the six writebuffer() functions from left to right, and all of them have run
    // before the first result is checked.
    for (bool written : {edit->writebuffer(), check->writebuffer(), spin->writebuffer(),
                         options->writebuffer(), combo->writebuffer(), list->writebuffer()})
        EXPECT_TRUE(written);
    EXPECT_EQ("new memo", c.text("bc101"));
    EXPECT_FALSE(c.logical("bc102"));
    EXPECT_EQ(Decimal::parse("3.25"), c.decimal("bc103"));
    EXPECT_EQ(Decimal::fromInt(1), c.decimal("bc104"));
    EXPECT_EQ("other", c.text("bc100"));
    EXPECT_EQ("A", c.text("bc105"));

    // Read again from the row.
    c.replace("bc101", Value::memo("from the row"));
    // The row was changed behind the control, which goes on showing "new memo" until it is
    // refreshed.
    edit->refresh();
    EXPECT_EQ("from the row", edit->toPlainText());

    // Leaving the edit box writes it.
    form->show();
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowActive(form.get());
    edit->setFocus();
    edit->setPlainText("typed");
    // Taking the focus to another control is what makes the edit box write "typed"; writebuffer()
    // is not called here.
    combo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ("typed", c.text("bc101"));
    form->hide();
    QCoreApplication::processEvents();
}

TEST_F(BizObjContainerTest, DictionaryControlsChangeTheirStateOnlyWhileVisible) {
    vbizobj* heads = container(form.get(), "cntHeads", "HcHeadEnv", "hc001.hc100");
    auto* text = new txtmdx(heads);
    auto* locked = new txtmdx(heads);
    locked->setReadOnly(true);
    locked->setEnabled(false);
    auto* check = new chkmdx("On", heads);  // no control source: its own rule still applies
    text->start();
    check->start();
    // A child widget counts as not visible until its form is shown, so this call must leave both
    // dictionary controls as they are. The same call after show() disables them.
    heads->bizobj()->setenabled(false);  // not shown yet: nothing changes
    EXPECT_TRUE(text->isEnabled());
    EXPECT_TRUE(check->isEnabled());
    form->show();
    heads->bizobj()->setenabled(false);
    EXPECT_FALSE(text->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(keyOf(heads)->isEnabled());  // the plain bound box follows too
    // Enabling again must bring back `text` without waking `locked`, which was set read-only and
    // disabled before.
    heads->bizobj()->setenabled(true);
    EXPECT_TRUE(text->isEnabled());
    EXPECT_FALSE(locked->isEnabled());  // read-only and disabled: kept
    form->hide();
}

TEST_F(BizObjContainerTest, AListBusinessObjectShowsAnArrayPropertyReadOnEveryRefresh) {
    auto* box = new qvxlistbizobj(form.get());
    box->setObjectName("cntList");
    ASSERT_TRUE(box->start("vbizobj", {{"cdataenvironment", "HcHeadEnv"}}));
    // The property is a list with one string list for each row. The list box knows it only by the
    // name in cArrayProperty, which is set before start() so that the first fill finds it.
    box->bizobj()->setProperty("aChanges", QVariantList{QStringList{"hc101", "old", "new"}});
    box->lstBizObj()->cArrayProperty = "aChanges";
    box->lstBizObj()->start();
    EXPECT_EQ(1, box->lstBizObj()->rows().size());
    box->bizobj()->setProperty(
        "aChanges", QVariantList{QStringList{"a", "b", "c"}, QStringList{"d", "e", "f"}});
    form->show();
    // Setting the property again does not reach the list by itself; the container's refresh reads
    // it anew and the count goes from one row to two.
    box->refresh();
    ASSERT_EQ(2, box->lstBizObj()->rows().size());
    EXPECT_EQ(QStringList({"d", "e", "f"}), box->lstBizObj()->rows()[1]);
    form->hide();
}

TEST_F(BizObjContainerTest, AGridInABusinessObjectTakesItsCursorAndFollowsTheEditRight) {
    struct Case {
        int editRight;
        bool readOnlyAfterMove;
    } cases[] = {{2, true}, {1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.editRight);
        // Each case needs a fresh form and database, but the test framework calls SetUp once for
        // the whole test, so the loop does it by hand.
        TearDown();
        SetUp();
        {
            db::Session seed(*location);
            // Adds a second head, so that the grid has another row to move to.
            seed.use("hc001").append(
                {{"hc100", Value::character("H2")}, {"hc101", Value::character("second")}});
        }
        auto* box = new vbizobj(form.get());
        box->setObjectName("cntGrid");
        ASSERT_TRUE(box->start("vbizobj",
                               {{"cdataenvironment", "HcHeadEnv"}, {"nEditRight", k.editRight}}));
        auto* grid = new cgrid(box);
        // Starts the grid in the opposite of the expected state, so that the move must change it:
        // with edit right 2 it goes from writable to read-only, with 1 from read-only to writable.
        grid->setreadonly(!k.readOnlyAfterMove);
        form->show();
        QCoreApplication::processEvents();
        // The grid was never given a record source; it has taken the cursor of the object around
        // it by the time it is shown.
        ASSERT_EQ(&form->session()->cursor("hc001"), grid->recordSource());
        // Model rows count from zero, so this is the second row, H2. Changing rows is what makes
        // the grid take up the edit right.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        EXPECT_EQ(k.readOnlyAfterMove, grid->isGridReadOnly());
        form->hide();
    }
}

TEST_F(BizObjContainerTest, ANestedContainerFollowsItsParentOnRefresh) {
    {
        db::Session seed(*location);
        seed.use("hc001").append(
            {{"hc100", Value::character("H2")}, {"hc101", Value::character("second")}});
        seed.use("hc002").append(
            {{"hc100", Value::character("H2")}, {"hc200", Value::character("201")}});
    }
    auto* outer = new vbizobj(form.get());
    outer->setObjectName("cntFamily");
    ASSERT_TRUE(outer->start("vbizobj", {{"cdataenvironment", "HcFamilyEnv"}}));
    // Made as a child of the started outer container, so that on its own start it finds the outer
    // object and registers with it instead of standing alone.
    auto* inner = new vbizobj(outer);
    inner->setObjectName("cntLines");
    auto* line = new ctextbox(inner);
    ASSERT_TRUE(inner->start("vbizobj", {{"cdataenvironment", "HcLineKEnv"}}));
    line->setControlSource(&form->session()->cursor("hc002k"), "hc002k.hc200");
    // value(0) gives an empty entry when the list is empty, so a missing registration fails the
    // check instead of reading past the end.
    EXPECT_EQ(inner->bizobj(), outer->bizobj()->bizObjs().value(0).data());
    EXPECT_TRUE(inner->bizobj()->lUseKeyMgr);
    form->show();
    outer->refresh();
    EXPECT_EQ("001", line->text().trimmed().toStdString());
    // The result is -2 and not 0 although the move to H2 took place, as the line read after the
    // refresh shows.
    EXPECT_EQ(-2, outer->bizobj()->next());
    outer->refresh();
    EXPECT_EQ("201", line->text().trimmed().toStdString());
    // The table holds two lines by now; the cursor counts one because it is limited to those of
    // the current head.
    EXPECT_EQ(1, form->session()->cursor("hc002k").count());
    form->hide();
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace torq::framework::ui
