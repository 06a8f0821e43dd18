// The business-object form on the main window, signed in: a user without
// access gets "Access denied!" and no form, the toolbars follow the active
// form's toolbar class, the navigation toolbar and bars stand still at the
// first row, the File and Navigation pads drive the business object, and
// the screen lock follows the active form.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "framework/ui/cbizobjform.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/main_toolbar.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "framework/ui/tests/support/rows_form.h"
#include "framework/ui/toolbar_base.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

class BizObjFormScreenTest : public MenuFixture {
  protected:
    void declareTables(db::Catalogue& catalogue) override { declareRowTables(catalogue); }
    void SetUp() override {
        MenuFixture::SetUp();
        registerRowClasses();
        seedRows(*location);
        addBizForm("ROWS", "cnavtoolbar");
        addBizForm("LOCALROWS", "tbrlocal");
        registry.add("SECURED", [](const FormContext& c, QVariant*) -> cbaseform* {
            auto* form = new RowsBizForm(c, "BfRowEnv", "bf001", {"bf100"}, "cnavtoolbar");
            form->cSecurity = "Secured Rows";
            return form;
        });
    }
    void addBizForm(const QString& className, const QString& toolbar) {
        registry.add(className, [toolbar](const FormContext& c, QVariant*) -> cbaseform* {
            return new RowsBizForm(c, "BfRowEnv", "bf001", {"bf100", "bf101"}, toolbar);
        });
    }
    RowsBizForm* openRows(qvxapplication& app, const QString& className) {
        return dynamic_cast<RowsBizForm*>(open(app, className));
    }
    static bool shown(QObject* toolbar) {
        auto* bar = qobject_cast<QWidget*>(toolbar);
        return bar && !bar->isHidden();
    }
    std::string stored(const char* key) {
        db::Session other(*location);
        db::Cursor& c = other.use("bf001");
        c.setOrder("BF001A");
        return c.seek(key) ? trimmed(c.text("bf101")) : "<none>";
    }
};

}  // namespace

TEST_F(BizObjFormScreenTest, AUserWithReadOnlyAccessIsDeniedTheFormAndNoFormOpens) {
    addUser("CLERK");
    addRight("CLERK", "Secured Rows", 2);
    auto app = makeApp(true);
    signIn(*app, "CLERK", [&] {
        const int before = int(window.openForms().size());
        messages.expect("Access denied!", mb::kAnswerOk);
        DoForm(app->formContext(), "SECURED");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(before, int(window.openForms().size()));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(mb::kStop, messages.shown.back().type);
    });
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(BizObjFormScreenTest, ActivatingAFormShowsOnlyItsOwnToolbarBesideTheMainToolbar) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        RowsBizForm* rows = openRows(*app, "ROWS");
        RowsBizForm* local = openRows(*app, "LOCALROWS");
        ASSERT_NE(nullptr, rows);
        ASSERT_NE(nullptr, local);
        auto* main = window.findChild<tbrDefaultAdminToolBar*>();
        ASSERT_NE(nullptr, main);
        EXPECT_TRUE(shown(local->oToolbar));
        EXPECT_FALSE(shown(rows->oToolbar));
        EXPECT_TRUE(shown(main));
        activate(rows);
        EXPECT_TRUE(shown(rows->oToolbar));
        EXPECT_FALSE(shown(local->oToolbar));
        EXPECT_TRUE(shown(main));
        // Two forms of one class share one toolbar, which stays shown.
        RowsBizForm* second = openRows(*app, "ROWS");
        EXPECT_EQ(rows->oToolbar, second->oToolbar);
        EXPECT_TRUE(shown(second->oToolbar));
        EXPECT_FALSE(shown(local->oToolbar));
    });
}

TEST_F(BizObjFormScreenTest, TheNavigationButtonsAndBarsStandStillAtTheFirstRow) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        RowsBizForm* form = openRows(*app, "ROWS");
        ASSERT_NE(nullptr, form);
        auto* toolbar = qobject_cast<cnavtoolbar*>(form->oToolbar);
        ASSERT_NE(nullptr, toolbar);
        cmenu& menu = *app->oMenu();
        struct State {
            bool first, prior, next, last;
            bool operator==(const State&) const = default;
        };
        const auto buttons = [&] {
            const cnavbuttons* nav = toolbar->cntNavButtons;
            return State{nav->cmdFirst->isEnabled(), nav->cmdPrior->isEnabled(),
                         nav->cmdNext->isEnabled(), nav->cmdLast->isEnabled()};
        };
        const auto bars = [&] {
            return State{shownEnabled(barOf(menu, "oNavigationPad", "oNavFirstBar")),
                         shownEnabled(barOf(menu, "oNavigationPad", "oNavPriorBar")),
                         shownEnabled(barOf(menu, "oNavigationPad", "oNavNextBar")),
                         shownEnabled(barOf(menu, "oNavigationPad", "oNavLastBar"))};
        };
        EXPECT_TRUE(form->lBOF());
        EXPECT_TRUE((State{false, false, true, true} == buttons()));
        EXPECT_TRUE((State{false, false, true, true} == bars()));
        EXPECT_EQ(-2, toolbar->cntNavButtons->Last());
        EXPECT_TRUE((State{true, true, false, false} == buttons()));
        EXPECT_TRUE((State{true, true, false, false} == bars()));
    });
}

TEST_F(BizObjFormScreenTest, TheFileAndNavigationPadsDriveTheBusinessObject) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        RowsBizForm* form = openRows(*app, "ROWS");
        ASSERT_NE(nullptr, form);
        cmenu& menu = *app->oMenu();
        db::Cursor& heads = *form->bizCursor();
        barOf(menu, "oNavigationPad", "oNavNextBar")->choose();
        EXPECT_EQ("P2", trimmed(heads.text("bf100")));
        form->boxes[1]->setFocus();
        form->boxes[1]->setText("from menu");
        ASSERT_TRUE(available(barOf(menu, "oFilePad", "oFileSaveBar")));
        barOf(menu, "oFilePad", "oFileSaveBar")->choose();
        EXPECT_EQ("from menu", stored("P2"));
        // The status bar says what was done.
        EXPECT_EQ(QString("Saved."), window.text());
        barOf(menu, "oNavigationPad", "oNavLastBar")->choose();
        EXPECT_EQ("P3", trimmed(heads.text("bf100")));
        EXPECT_TRUE(form->lEOF());
        // New, then Cancel: the new row is gone and the form stays.
        barOf(menu, "oFilePad", "oFileNewBar")->choose();
        EXPECT_TRUE(form->new_record);
        EXPECT_FALSE(available(barOf(menu, "oFilePad", "oFileDeleteBar")));
        barOf(menu, "oFilePad", "oFileCancelBar")->choose();
        EXPECT_FALSE(form->new_record);
        EXPECT_EQ(3, heads.count());
        // What the last save did stays in the status bar once the form is gone.
        form->release();
        EXPECT_EQ(QString("Saved."), window.text());
    });
}

TEST_F(BizObjFormScreenTest, AContainersMenuPadIsShownWhileItsFormLives) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        cmenu& menu = *app->oMenu();
        cpad* pad = padOf(menu, "oEditPad");
        ASSERT_NE(nullptr, pad);
        pad->hide();
        registry.add("PADROWS", [](const FormContext& c, QVariant*) -> cbaseform* {
            auto* form = new RowsBizForm(c, "BfRowEnv", "bf001", {"bf100"}, "cnavtoolbar");
            auto* box = new ui::vbizobj(form);
            box->setObjectName("cntPadded");
            box->cmenupad = "oEditPad";
            box->start("vbizobj", {{"cdataenvironment", "BfTableEnv"}});
            return form;
        });
        cbaseform* form = open(*app, "PADROWS");
        ASSERT_NE(nullptr, form);
        EXPECT_TRUE(pad->getvisible());
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(pad->getvisible());
    });
}

TEST_F(BizObjFormScreenTest, TheScreenLockFollowsTheActiveFormAndARefreshLeavesItOff) {
    auto app = makeApp(false);
    const FormContext context = app->formContext();
    EXPECT_FALSE(FormIsObject(context));
    LockScreen(context, true);
    EXPECT_FALSE(window.updatesEnabled());
    LockScreen(context, false);
    EXPECT_TRUE(window.updatesEnabled());

    RowsBizForm* form = openRows(*app, "ROWS");
    ASSERT_NE(nullptr, form);
    EXPECT_TRUE(FormIsObject(context));
    LockScreen(context, true);
    EXPECT_FALSE(form->updatesEnabled());
    EXPECT_TRUE(window.updatesEnabled());
    LockScreen(context, false);
    EXPECT_TRUE(form->updatesEnabled());

    // A child whose parent expression no longer evaluates makes the refresh
    // fail; the drawing comes back all the same.
    form->aChildForms.append(
        ChildFormRow{"ROWS", "ROWS2", "nosuchfield", std::nullopt, true, openRows(*app, "ROWS")});
    activate(form);
    EXPECT_ANY_THROW(form->refreshform());
    EXPECT_TRUE(form->updatesEnabled());
    form->aChildForms.clear();
    form->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(BizObjFormScreenTest, ShowtoolbarShowsAgainOnlyWhatItHid) {
    auto app = makeApp(false);
    RowsBizForm* form = openRows(*app, "ROWS");
    ASSERT_NE(nullptr, form);
    ASSERT_TRUE(shown(form->oToolbar));
    form->showtoolbar(false);
    EXPECT_FALSE(shown(form->oToolbar));
    EXPECT_TRUE(form->lToolbarVisible);
    form->showtoolbar(true);
    EXPECT_TRUE(shown(form->oToolbar));
    EXPECT_FALSE(form->lToolbarVisible);
    qobject_cast<QWidget*>(form->oToolbar)->hide();
    form->showtoolbar(true);  // not hidden by showtoolbar: stays hidden
    EXPECT_FALSE(shown(form->oToolbar));
    form->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(BizObjFormScreenTest, AGridTakesItsLevelFromTheSecurityObject) {
    addUser("CLERK");
    addRight("CLERK", "Rows Grid", 2);
    auto app = makeApp(true);
    signIn(*app, "CLERK", [&] {
        RowsBizForm* form = openRows(*app, "ROWS");
        ASSERT_NE(nullptr, form);
        auto* grid = new cgrid(form->container);
        grid->cSecurity = "Rows Grid";
        grid->show();
        EXPECT_EQ(2, grid->nSecurity);
        auto* plain = new cgrid(form->container);
        plain->show();
        EXPECT_EQ(0, plain->nSecurity);
    });
}
