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

class BizObjForm : public cbaseform {
  public:
    explicit BizObjForm(const FormContext& c) : cbaseform(c) {}
};

class BizObjContainerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        using F = db::FieldDecl;
        auto c = std::make_shared<db::Catalogue>();
        c->declare(db::DatabaseKind::Company,
                   {"hc001",
                    {F::character("hc100", 5), F::character("hc101", 10)},
                    {{"hc100", "hc100", {}, true}}});  // the tag named as its field
        c->declare(db::DatabaseKind::Company,
                   {"hc002", {F::character("hc100", 5), F::character("hc200", 3)}});
        root = dir.path().toStdString();
        installation.emplace(root, c, torq::testing::databaseOptions(root, true));
        location.emplace(installation->location(root / "COMPANY", true));
        {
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
        context.app = &app;
        context.messages = &messages;
        context.location = &*location;
        form = std::make_unique<BizObjForm>(context);
        ASSERT_TRUE(form->start());
    }
    void TearDown() override { form.reset(); }

    // A container with one text box bound to alias.field.
    vbizobj* container(QWidget* parent, const QString& name, const QString& environment,
                       const QString& source, const QVariantHash& properties = {}) {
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
    static QVariantHash withEnvironment(QVariantHash properties, const QString& environment) {
        properties.insert("cdataenvironment", environment);
        return properties;
    }
    ctextbox* keyOf(vbizobj* box) { return box->findChild<ctextbox*>(); }

    QTemporaryDir dir;
    std::filesystem::path root;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    TestApplication app;
    ScriptedMessages messages;
    FormContext context;
    std::unique_ptr<BizObjForm> form;
};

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
    heads->bizobj()->refreshsecurity();
    EXPECT_FALSE(keyOf(heads)->isEnabled());
    EXPECT_TRUE(caption->isEnabled());
    ASSERT_EQ(0, heads->bizobj()->New());
    EXPECT_TRUE(keyOf(heads)->isEnabled());
    EXPECT_EQ(0, heads->bizobj()->cancel());
    EXPECT_FALSE(keyOf(heads)->isEnabled());
}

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
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowActive(form.get());
    ASSERT_EQ(0, heads->bizobj()->New());
    other->setFocus();
    db::Cursor& c = form->session()->cursor("hc001");
    c.replace("hc100", "H1");
    messages.expect(getstring("RECORDALREADYEXISTS_LOC"), 1);
    EXPECT_EQ(-6, heads->bizobj()->save());
    QCoreApplication::processEvents();
    EXPECT_TRUE(keyOf(heads)->hasFocus());
    // The box writes its value on leaving: it leaves while its cursor is open.
    form->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(0, heads->bizobj()->cancel());
}

}  // namespace
}  // namespace torq::framework::ui
