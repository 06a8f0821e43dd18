// The application menu's administration pads after a sign-in: who sees the
// system pad and its bars, the options bars on a stand-in business-object
// form (find, list, filter with its mark, clear filter) and on a real one
// with its own query and display-order dialogs, new window where it is allowed, cascading into a
// new column, and Change Password.
#include <gtest/gtest.h>

#include <QMdiArea>

#include "framework/query_conditions.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/frm_qvx_dialogs.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/testing/when_shown.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "framework/ui/tests/support/rows_form.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

// Stands in for a business-object form: the operations the options bars
// run, logged, and a filter the test sets.
class StandInForm : public cbaseform, public FormOperations {
    Q_OBJECT

  public:
    StandInForm(const FormContext& context, QVariant*) : cbaseform(context) {
        setWindowTitle("Stand-in");
        lSavePosition = false;
        resize(300, 200);
    }
    // The five operations listed here are the same five that perform has names for, so a bar
    // enabled by this answer logs a readable entry.
    bool provides(FormOp op) const override {
        return op == FormOp::Search || op == FormOp::List || op == FormOp::Filter ||
               op == FormOp::ClearFilter || op == FormOp::Order;
    }
    // Logs the operation and does nothing else, which lets a test read from ran which operation a
    // bar really asked for, and in what order. The strings are log entries only. An operation
    // missing from the table would log an empty string, because QHash::value returns a default for
    // an unknown key.
    int perform(FormOp op) override {
        static const QHash<FormOp, QString> names = {{FormOp::Search, "search"},
                                                     {FormOp::List, "List"},
                                                     {FormOp::Filter, "Filter"},
                                                     {FormOp::ClearFilter, "clearfilter"},
                                                     {FormOp::Order, "order"}};
        ran << names.value(op);
        return 0;
    }
    // Hands back whatever the test last put in the filter field. The menu learns of a new value
    // when it next asks, so the tests call Refresh after changing it.
    QString getfilter() const override { return filter; }

    QString filter;
    QStringList ran;
};

// A modal dialog standing in for the display-order chooser.
class OrderDialog : public cbaseform {
    Q_OBJECT

  public:
    OrderDialog(const FormContext& context, QVariant*) : cbaseform(context) {
        setModalForm(true);
        lSavePosition = false;
    }
};

// Registers the form classes and seeds the rows the tests below rely on. Each test then makes its
// own app and does its checks inside the callback given to signIn.
class FrameworkMenuTest : public MenuFixture {
  protected:
    void declareTables(db::Catalogue& catalogue) override { declareRowTables(catalogue); }
    void SetUp() override {
        MenuFixture::SetUp();
        registerRowClasses();
        seedRows(*location);
        registry.add("STANDIN", [](const FormContext& c, QVariant* a) -> cbaseform* {
            return new StandInForm(c, a);
        });
        // Takes the name of the real chooser, so the New Window test can open a plain modal form
        // by that name. The real-form test calls registerUtilityForms afterwards and waits for the
        // real frmQVXDisplayOrder, so the later registration has to win.
        registry.add("frmQVXDisplayOrder", [](const FormContext& c, QVariant* a) -> cbaseform* {
            return new OrderDialog(c, a);
        });
        registry.add("ROWS", [](const FormContext& c, QVariant*) -> cbaseform* {
            return new RowsBizForm(c, "BfRowEnv", "bf001");
        });
    }
    // Sets the group manager flag straight in the user table. The user must exist already, so call
    // addUser first. A failed assertion here leaves only this helper, and the calling test goes
    // on.
    void setGroupManager(const QString& id) {
        db::Session session(*location);
        db::Cursor& users = session.use("APPUSERS");
        users.setOrder("CUSERID");
        // The key is matched in upper case and padded with blanks to 30 characters: "BOSS" is
        // sought as BOSS and 26 blanks. The order has to be set before the seek, which looks the
        // key up in it.
        ASSERT_TRUE(users.seek(id.toUpper().leftJustified(30).toStdString()));
        users.replace("lGroupManager", Value::logical(true));
    }
    // Gives null when the form opened is not a StandInForm, so callers assert on the result before
    // using it.
    StandInForm* openStandIn(qvxapplication& app) {
        return dynamic_cast<StandInForm*>(open(app, "STANDIN"));
    }
    cbar* options(qvxapplication& app, const char* bar) {
        return barOf(*app.oMenu(), "oOptionsPad", bar);
    }
};

}  // namespace

TEST_F(FrameworkMenuTest, OnlyAdministratorsAndGroupManagersSeeTheSystemPadAndItsBars) {
    addUser("CLERK");
    addUser("BOSS");
    setGroupManager("BOSS");
    struct Case {
        const char* user;
        bool security;
        bool pad, rights, journal, errorLog, audit;
    };
    // The columns after the user follow the fields of Case. CLERK, with security on, sees nothing.
    // The last row signs in with no user and security off: the pad, the error log and the audit
    // bar show, while user rights and the activity journal stay hidden.
    const Case cases[] = {
        {"CLERK", true, false, false, false, false, false},
        {"BOSS", true, true, true, true, true, true},
        {"SUPERVISOR", true, true, true, true, true, true},
        // Without security there are no users to manage, and the logs are
        // everyone's.
        {"", false, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own app, because security is fixed when the app is made and
        // visibility depends on the user who signs in.
        auto app = makeApp(c.security);
        signIn(*app, c.user, [&] {
            const cmenu& menu = *app->oMenu();
            EXPECT_EQ(c.pad, padOf(menu, "oSystemPad")->getvisible()) << c.user;
            // The pad's own flag and the texts really on the window's menu bar are checked
            // separately, so a pad that is flagged hidden but still drawn would fail.
            EXPECT_EQ(c.pad, padTexts(window).contains("&System")) << c.user;
            EXPECT_EQ(c.rights, barOf(menu, "oSystemPad", "oUserRightsBar")->getvisible())
                << c.user;
            EXPECT_EQ(c.journal, barOf(menu, "oSystemPad", "oActivityBar")->getvisible()) << c.user;
            EXPECT_EQ(c.errorLog, barOf(menu, "oSystemPad", "oErrorLogBar")->getvisible())
                << c.user;
            EXPECT_EQ(c.audit, barOf(menu, "oSystemPad", "oAuditBar")->getvisible()) << c.user;
            // Change Password needs a sign-in and no window on top.
            cbar* password = barOf(menu, "oFilePad", "oChangePasswordBar");
            // Sign-in leaves a form open, so the bar is unavailable here for every user, whatever
            // the security setting.
            EXPECT_FALSE(available(password)) << c.user;
            // Once the forms are released and pending events have run, nothing is on top and
            // security alone decides: available for the three signed-in users, still unavailable
            // in the case without security.
            for (cbaseform* form : window.openForms()) form->release();
            QCoreApplication::processEvents();
            EXPECT_EQ(c.security, available(password)) << c.user;
        });
    }
}

TEST_F(FrameworkMenuTest, TheFilterBarIsMarkedWhileTheFormIsFilteredAndBothBarsRunItsFilter) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        StandInForm* form = openStandIn(*app);
        ASSERT_NE(nullptr, form);
        cbar* filter = options(*app, "oFilterBar");
        cbar* clear = options(*app, "oClearFilterBar");
        // Filter needs only a form that provides the operation, while Clear Filter also needs a
        // filter in force.
        EXPECT_TRUE(available(filter));
        EXPECT_FALSE(filter->lMarked);
        EXPECT_FALSE(available(clear));
        // The field is set behind the menu's back, so Refresh must follow before the mark is read.
        form->filter = "bf101 = 'A'";
        app->oMenu()->Refresh();
        EXPECT_TRUE(available(filter));
        EXPECT_TRUE(filter->lMarked);
        EXPECT_TRUE(available(clear));
        // Clear Filter is chosen first, yet the log below starts with "Filter" twice and never
        // holds "clearfilter": both bars ask the form for FormOp::Filter.
        clear->choose();
        filter->choose();
        options(*app, "oFindBar")->choose();
        options(*app, "oListBar")->choose();
        EXPECT_EQ((QStringList{"Filter", "Filter", "search", "List"}), form->ran);
        form->filter.clear();
        app->oMenu()->Refresh();
        EXPECT_FALSE(filter->lMarked);
        EXPECT_FALSE(available(clear));
    });
}

TEST_F(FrameworkMenuTest, TheFormBarsAreUnavailableWithoutAFormThatHasTheirOperation) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        // The main-menu form has none of the operations.
        for (const char* bar : {"oFindBar", "oListBar", "oFilterBar", "oClearFilterBar"})
            EXPECT_FALSE(available(options(*app, bar))) << bar;
        // With no filter to read from the form on top, the mark must be off as well, not just the
        // bar unavailable.
        EXPECT_FALSE(options(*app, "oFilterBar")->lMarked);
    });
}

TEST_F(FrameworkMenuTest, TheOptionsBarsRunARealBusinessFormsFilterOrderAndClearFilter) {
    registerUtilityForms(registry);
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        auto* form = dynamic_cast<RowsBizForm*>(open(*app, "ROWS"));
        ASSERT_NE(nullptr, form);
        cbar* filter = options(*app, "oFilterBar");
        cbar* clear = options(*app, "oClearFilterBar");
        for (const char* bar : {"oFindBar", "oListBar", "oOrderBar", "oFilterBar"})
            EXPECT_TRUE(available(options(*app, bar))) << bar;
        EXPECT_FALSE(available(clear));

        // The form's own query dialog gives the condition.
        whenShown<frmQVXQuery>([](frmQVXQuery& query) {
            // The dialog is filled in and confirmed from this callback, which has to be set up
            // before the bar is chosen: the lines after choose already expect the filter to be in
            // force. Only the first condition row, index 0, is used.
            query.cboField[0]->setValue("bf100");
            // The enum value serves as the list index, so this works only while the operator box
            // lists its entries in the order of ConditionOp.
            query.cboOperator[0]->setCurrentIndex(int(ConditionOp::Equal));
            query.txtValue[0]->setText("P2");
            query.OK();
        });
        // The expected message is queued before the bar is chosen. Its count of 1 depends on the
        // seeded rows, so adding another row with "P2" in bf100 would change the text.
        messages.expect("1 record(s) match the specified conditions!", mb::kAnswerOk);
        filter->choose();
        EXPECT_FALSE(form->getfilter().isEmpty());
        // Looks for the value alone, leaving the exact wording of the condition free to change.
        EXPECT_TRUE(form->getfilter().contains("P2")) << form->getfilter().toStdString();
        app->oMenu()->Refresh();
        EXPECT_TRUE(filter->lMarked);
        EXPECT_TRUE(available(clear));

        // The display-order chooser puts the order in effect itself.
        whenShown<frmQVXDisplayOrder>([](frmQVXDisplayOrder& chooser) {
            // findText gives -1 when the tag is not listed, which would leave the box with no
            // selection, so the tag name must match the list.
            chooser.cboTags->setCurrentIndex(chooser.cboTags->findText("BF001A"));
            chooser.optDescending->setChecked(true);
            chooser.OK();
        });
        options(*app, "oOrderBar")->choose();
        // The order is read from the form's own cursor, so the check covers the data the form
        // shows and not just the dialog's choice.
        EXPECT_EQ("BF001A", QString::fromStdString(std::string(form->bizCursor()->order())));
        EXPECT_TRUE(form->bizCursor()->isDescending());

        // Clear Filter runs the form's filter, which offers to clear it.
        messages.expect("Clear Filter?", mb::kAnswerYes);
        // No query dialog is prepared this time: with a filter in force, the form asks its
        // question, and Yes empties the filter.
        clear->choose();
        EXPECT_TRUE(form->getfilter().isEmpty());
        app->oMenu()->Refresh();
        EXPECT_FALSE(filter->lMarked);
        EXPECT_FALSE(available(clear));
    });
}

TEST_F(FrameworkMenuTest, NewWindowIsUnavailableOnModalChildAndDefaultSessionForms) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        StandInForm* form = openStandIn(*app);
        ASSERT_NE(nullptr, form);
        cbar* newWindow = options(*app, "oNewWindowBar");
        EXPECT_TRUE(available(newWindow));
        // The count is compared with an earlier one because the main-menu form is open too.
        const int before = int(window.openForms().size());
        newWindow->choose();
        EXPECT_EQ(before + 1, int(window.openForms().size()));
        EXPECT_EQ(QString("STANDIN"), window.openForms().last()->formClass());

        form->setProperty("DataSession", 1);
        activate(form);
        EXPECT_FALSE(available(newWindow));

        // Two forms of the same class show that the class does not matter: the second, on top,
        // allows a new window until it is given a parent form.
        auto* parent = dynamic_cast<RowsBizForm*>(open(*app, "ROWS"));
        auto* child = dynamic_cast<RowsBizForm*>(open(*app, "ROWS"));
        ASSERT_TRUE(parent && child);
        EXPECT_TRUE(available(newWindow));
        child->oParentForm = parent;
        app->oMenu()->Refresh();
        EXPECT_FALSE(available(newWindow));

        // A modal form on top.
        bool modalAllowed = true;
        // The bar must be read while the dialog is on top, hence inside this callback.
        // modalAllowed starts as true so that the test fails if the callback never runs. Releasing
        // the dialog lets the DoForm call below return.
        whenShown<OrderDialog>([&](OrderDialog& dialog) {
            app->oMenu()->Refresh();
            modalAllowed = !newWindow->skipped();
            dialog.release();
        });
        DoForm(app->formContext(), "frmQVXDisplayOrder");
        EXPECT_FALSE(modalAllowed);
    });
}

TEST_F(FrameworkMenuTest, CascadeStartsANewColumnAtTheWindowsFoot) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        const int height = window.formArea()->height();
        // Enough forms to overflow one column. Tops stand at 1, 24, 47 and so on and must stay
        // below height - 1, so a column holds at most height / 23 + 1 forms. With a height of 500
        // that is 22, the last at 484, and 24 forms are opened.
        const int count = height / 23 + 3;
        for (int i = 0; i < count; ++i) ASSERT_NE(nullptr, openStandIn(*app));
        options(*app, "oCascadeBar")->choose();
        const QList<cbaseform*> forms = window.openForms();
        // From the last form to the first.
        const cbaseform* first = forms.last();
        EXPECT_EQ(QPoint(1, 1), first->formPosition());
        int column = 0;
        int inColumn = 0;
        // Walks the list backwards, in the order the cascade places the forms, and rebuilds column
        // and row from the positions found.
        for (int i = int(forms.size()) - 1; i >= 0; --i) {
            // A hidden form takes no place in the cascade, so it is passed over without moving the
            // row count on.
            if (!forms[i]->formWindow()->isVisible()) continue;
            const QPoint at = forms[i]->formPosition();  // x left, y top
            // A top of 1 after at least one form in the column means a new column has begun. The
            // very first form also stands at 1, and the inColumn test keeps it from being counted
            // as a second column.
            if (inColumn > 0 && at.y() == 1) {
                ++column;
                inColumn = 0;
            }
            // Each column's first form stands 23 pixels right of the one
            // before's, and each form 23 below and right of the one above.
            EXPECT_EQ(1 + inColumn * 23, at.y()) << i;
            // For the third form of the second column, column is 1 and inColumn is 2, which gives
            // y = 47 and x = 1 + 23 + 46 = 70.
            EXPECT_EQ(1 + column * 23 + inColumn * 23, at.x()) << i;
            EXPECT_LT(at.y(), height - 1) << i;
            ++inColumn;
        }
        // Without this the loop would also pass if all the forms stood in a single column.
        EXPECT_GE(column, 1);
    });
}

#include "menu_framework_test.moc"
