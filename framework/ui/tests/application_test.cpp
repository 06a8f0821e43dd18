// The application object: access options and named rights from the system
// tables, cleanup of forms that may refuse, the exit question and the
// logout rule.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include "framework/ui/testing/printers.h"
#include "platform/testing/test_database.h"

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/security_tables.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/program_style.h"
#include "framework/ui/qvxapplication.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_prompt.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using torq::framework::testing::ScriptedLoginPrompt;
using torq::framework::testing::ScriptedMessages;
using torq::framework::testing::TestApplication;

namespace {

// A form whose answer to being closed is the plain flag `refuse`, which a test can flip while the
// form is open. The constructor's second argument is accepted and ignored.
class ClosingForm : public cbaseform {
  public:
    ClosingForm(const FormContext& c, QVariant*) : cbaseform(c) { setWindowTitle("Deals"); }
    bool QueryUnload() override { return !refuse; }
    bool refuse = false;
};

class ApplicationTest : public ::testing::Test {
  protected:
    // The order counts: the system tables are declared before the installation takes the
    // catalogue, and the location is built on the installation. `env` then holds plain addresses
    // of the fixture's members, so an application made from it must not outlive the fixture; the
    // tests keep theirs in local variables.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const std::filesystem::path root = dir.path().toStdString();
        auto catalogue = std::make_shared<db::Catalogue>();
        declareSystemTables(*catalogue);
        installation = std::make_unique<db::Installation>(
            root, catalogue, torq::testing::databaseOptions(root, true));
        location = std::make_unique<db::Location>(*installation, root / "company", true);
        env.location = location.get();
        env.settings = &settings;
        env.messages = &messages;
        env.globals = &globals;
        // Both names make the same class, so in the logout test the two forms differ in nothing
        // but the name they were opened under.
        registry.add<ClosingForm>("DEALS");
        registry.add<ClosingForm>("KOVI_FORM");
    }

    // The session is local to the call, so it has ended before the application looks for the row.
    void addUser(const char* id, const char* options, const char* warehouse) {
        db::Session session(*location);
        session.use("APPUSERS")
            .append({{"cuserid", Value::character(id)},
                     {"coptions", Value::character(options)},
                     {"cwharehouse", Value::character(warehouse)}});
    }

    // Needs no matching row from addUser: rights are looked up by user id alone, and the rights
    // test adds no users.
    void addRight(const char* id, const char* resource, int level) {
        db::Session session(*location);
        session.use("APPRITES")
            .append({{"cuserid", Value::character(id)},
                     {"cresource", Value::character(resource)},
                     {"nrights", Value::numeric(Decimal::fromInt(level))}});
    }

    // The application gets the addresses of the fixture's window, prompt and registry. The result
    // of init() is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value; a failed init is therefore recorded and the test runs on.
    std::unique_ptr<qvxapplication> screenApp() {
        qvxapplication::Screen screen;
        screen.window = &window;
        screen.prompt = &prompt;
        screen.forms = &registry;
        auto app = std::make_unique<qvxapplication>(env, screen);
        EXPECT_TRUE(app->init());
        return app;
    }

    // Members are destroyed in reverse order, so the location goes before the installation and
    // both go before the directory that holds their files. Keep `dir` first.
    QTemporaryDir dir;
    std::unique_ptr<db::Installation> installation;
    std::unique_ptr<db::Location> location;
    AppGlobals globals;
    torq::framework::testing::MemorySettings settings;
    ScriptedMessages messages;
    ScriptedLoginPrompt prompt;
    ApplicationEnvironment env;
    MainWindow window;
    FormRegistry registry;
};

}  // namespace

// The program's screens take its style (drop-down lists open below their
// boxes) from its application object.
TEST_F(ApplicationTest, TheProgramsScreensTakeItsStyle) {
    auto app = screenApp();
    // qobject_cast gives null for a style of another class, so this checks which style is
    // installed and not merely that there is one.
    EXPECT_NE(nullptr, qobject_cast<ProgramStyle*>(QApplication::style()));
}

// One application object serves all four users, so each Do() must also replace what the user
// before left: carol must not keep BOBBY's "ALT-1", and BOB must get fifty zeros, not carol's
// "0011". The row is found whatever the case of the id, while gcid keeps it as it was entered
// ("carol" finds CAROL).
TEST_F(ApplicationTest, AccessOptionsComeFromTheUsersRow) {
    addUser("BOBBY", "1101", "ALT-1");
    addUser("CAROL", "0011", "");
    TestApplication app(env);
    app.lsecurity = true;
    struct Case {
        const char* user;
        QString options;
        const char* warehouse;
    } cases[] = {
        {"BOBBY", "1101", "ALT-1"},
        {"carol", "0011", "Main"},          // a blank warehouse is "Main"
        {"BOB", QString(50, '0'), "Main"},  // no row: not BOBBY's, whose id begins the same
        {"DAVE", QString(50, '0'), "Main"},
    };
    for (const Case& c : cases) {
        app.signedInUser = c.user;
        app.Do();
        EXPECT_EQ(QString(c.user), globals.gcid);
        EXPECT_EQ(c.options, globals.gcaccessoptions) << c.user;
        EXPECT_EQ(QString(c.warehouse), globals.gcwhcode) << c.user;
    }
}

// The application is made once and only globals.gcid changes, so the user must be read at each
// call. User and resource match in any letter case but over their whole length: "Price Quotation"
// does not reach the row for "Price Quotation Form". Trailing blanks after SUPERVISOR do not
// matter.
TEST_F(ApplicationTest, FindaccessGrantsOnlyLevelOneAndAlwaysTheSupervisor) {
    addRight("BOB", "Price Quotation Form", 1);
    addRight("BOB", "Payroll", 2);
    addRight("BOB", "Bank Files", 3);
    TestApplication app(env);
    struct Case {
        const char* user;
        const char* resource;
        bool allowed;
    } cases[] = {
        {"BOB", "Price Quotation Form", true},
        {"bob", "PRICE QUOTATION FORM", true},
        {"BOB", "Payroll", false},
        {"BOB", "Bank Files", false},
        {"BOB", "Price Quotation", false},  // no prefix match
        {"BOBBY", "Price Quotation Form", false},
        {"SUPERVISOR", "Payroll", true},  // no row needed
        {"SUPERVISOR  ", "Anything", true},
    };
    for (const Case& c : cases) {
        globals.gcid = c.user;
        EXPECT_EQ(c.allowed, app.findaccess(c.resource)) << c.user << " " << c.resource;
    }
}

// Forms are closed from the newest to the oldest. With the middle one of three refusing, the third
// is gone, the second stays and the first is still open, which leaves forms[0] and forms[1].
TEST_F(ApplicationTest, CleanupStopsAtAFormThatRefusesAndTheProgramGoesOn) {
    auto app = screenApp();
    const FormContext context = app->formContext();
    for (int i = 0; i < 3; ++i) DoForm(context, "DEALS");
    QList<cbaseform*> forms = window.openForms();
    ASSERT_EQ(3, forms.size());
    static_cast<ClosingForm*>(forms[1])->refuse = true;
    EXPECT_FALSE(app->cleanup());
    // The test body runs no event loop, so deletions queued with deleteLater are delivered by hand
    // before the open forms are counted. From here on forms[2] may point to a deleted form and
    // must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<cbaseform*> left = window.openForms();
    ASSERT_EQ(2, left.size());
    EXPECT_EQ(forms[0], left[0]);
    EXPECT_EQ(forms[1], left[1]);
    EXPECT_FALSE(app->lisclean());
    // The toolbars last until a cleanup has run to its end, so a refused one leaves the program
    // usable.
    EXPECT_NE(nullptr, app->oToolbars());
    static_cast<ClosingForm*>(forms[1])->refuse = false;
    EXPECT_TRUE(app->cleanup());
    EXPECT_EQ(nullptr, app->oToolbars());
}

// modalActive gives the state without a real modal dialog. Only the refusal is scripted, not the
// exit question.
TEST_F(ApplicationTest, TheWindowCannotBeClosedWhileAModalFormIsActive) {
    TestApplication app(env);
    app.modalActive = true;
    messages.expect("Cannot exit. Please close the current form.", mb::kAnswerOk);
    app.OnShutdown();
    EXPECT_EQ(48, messages.shown.at(0).type);
    EXPECT_EQ(QString("Torq"), messages.shown.at(0).title);
    EXPECT_FALSE(app.lisclean());
}

// Both answers go to the same object: after No the question can be asked again, and only Yes sets
// lisclean and glonetimeshot.
TEST_F(ApplicationTest, TheExitQuestionIsAYesNoQuestionAndNoChangesNothing) {
    TestApplication app(env);
    messages.expect("Exit Torq?", mb::kAnswerNo);
    app.OnShutdown();
    EXPECT_EQ(36, messages.shown.at(0).type);
    EXPECT_FALSE(app.lisclean());
    EXPECT_FALSE(globals.glonetimeshot);
    messages.expect("Exit Torq?", mb::kAnswerYes);
    app.OnShutdown();
    EXPECT_TRUE(app.lisclean());
    EXPECT_TRUE(globals.glonetimeshot);
}

TEST_F(ApplicationTest, LogoutIsRefusedSilentlyWhileAnotherFormIsOpen) {
    auto app = screenApp();
    const FormContext context = app->formContext();
    DoForm(context, "KOVI_FORM");
    DoForm(context, "DEALS");
    // Set beforehand so that the false expected at the end shows that the successful logout
    // cleared it.
    globals.glonetimeshot = true;
    EXPECT_FALSE(app->Logout());
    EXPECT_EQ(2, window.openForms().size());
    EXPECT_TRUE(messages.shown.empty());
    // The last form is DEALS, opened second. KOVI_FORM is still open at the next call and does not
    // hold up the logout.
    window.openForms().last()->release();
    EXPECT_TRUE(app->Logout());
    EXPECT_FALSE(globals.glonetimeshot);
    EXPECT_TRUE(app->lisclean());
}

// Names are compared by their beginning, so a number after the name does no harm: KOVI_FORM1 is
// exempt, but KOVI_FOR, one letter short, is not. For the toolbar and the users form the letter
// case counts as well.
TEST(LogoutRule, MainMenuFormsToolbarErrorHandlerAndUsersFormAreExempt) {
    struct Case {
        const char* name;
        bool exempt;
    } cases[] = {
        {"KOVI_FORM1", true},
        {"main_form2", true},
        {"ZULMARIN_FORM1", true},
        {"otbrDefaultAdminToolBar", true},
        {"OTBRDEFAULTADMINTOOLBAR", false},
        {"frmerrorhandler", true},
        {"frmapplicationusers3", true},
        {"FRMAPPLICATIONUSERS", false},
        {"KOVI_FOR", false},
        {"DEALS1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.exempt, exemptAtLogout(c.name)) << c.name;
}

TEST_F(ApplicationTest, WithoutASecurityClassTheLoginFailsWithAMessage) {
    auto app = screenApp();
    // Cleared after init() and before Do(), so it is the login that meets the missing class. No
    // security object and no form may be left behind.
    app->csecurityclass.clear();
    messages.expect("Invalid security class.", mb::kAnswerOk);
    app->Do();
    EXPECT_EQ(16, messages.shown.at(0).type);
    EXPECT_EQ(nullptr, app->oSecurity());
    EXPECT_TRUE(window.openForms().isEmpty());
}

TEST_F(ApplicationTest, AFormsTablesAreClosedWhenItIsReleased) {
    auto app = screenApp();
    // Both preferences are stored before the form is opened, because the form's session is
    // expected to have them from the start.
    app->setsetting("Preferences", "SetDate", "BRITISH");
    app->setsetting("Preferences", "Century", "ON");
    DoForm(app->formContext(), "DEALS");
    cbaseform* form = window.openForms().last();
    ASSERT_NE(nullptr, form->session());
    form->session()->use("APPUSERS");
    EXPECT_EQ(DateFormat::British, form->session()->settings().dateFormat);
    EXPECT_TRUE(form->session()->settings().century);

    // A second session on the same location acts as another user: its exclusive open must fail
    // while the form has APPUSERS open. No queued events are delivered between release() and the
    // second try, so the table has to be closed by the time release() returns.
    db::Session other(*location);
    EXPECT_THROW(other.use("APPUSERS", "mine", db::OpenMode::Exclusive), db::DbError);
    form->release();
    EXPECT_NO_THROW(other.use("APPUSERS", "mine", db::OpenMode::Exclusive));
}

// Each case makes a new application, since the preference is read at creation. The comparison is
// exact: "yes" in small letters turns the tips off, while a blank value leaves them on.
TEST_F(ApplicationTest, TheShowTipsPreferenceIsAppliedAtCreation) {
    struct Case {
        const char* stored;
        bool tips;
    } cases[] = {{"Yes", true}, {"No", false}, {"yes", false}, {"", true}};
    for (const Case& c : cases) {
        settings.set("Preferences", "Show Tips", c.stored);
        TestApplication app(env);
        EXPECT_EQ(c.tips, app.lshowtips) << c.stored;
    }
}
