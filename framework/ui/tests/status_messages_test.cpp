// Data environments, behaviours and messages in the running program,
// offscreen: a form's loader opens its environment in the form's session;
// the main window's status bar is the application object's status text, so
// a reindex through a form's table behaviour shows its text there and then
// the earlier one; a wait message shows in the wait window without taking
// the focus and clears when it goes; creating the application shows the
// initialising text, and the event loop runs under "Ready".
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/data_behaviours.h"
#include "framework/data_environment.h"
#include "framework/errorlog.h"
#include "framework/object_registry.h"
#include "framework/security.h"
#include "framework/security_tables.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/qvxapplication.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_prompt.h"
#include "framework/ui/testing/test_application.h"
#include "framework/utility.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using torq::framework::testing::ScriptedLoginPrompt;
using torq::framework::testing::ScriptedMessages;

namespace {

// The smallest form that can hold the focus: one line edit, public so that a test can put the
// cursor in it. The second constructor argument is not used.
class EntryForm : public cbaseform {
  public:
    EntryForm(const FormContext& c, QVariant*) : cbaseform(c), edit(new QLineEdit(this)) {
        setWindowTitle("Entry");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
    }
    QLineEdit* edit;
};

// A fixed user who is neither administrator nor group manager, yet is allowed whatever permission
// is asked for. Opening a form in these tests therefore does not depend on stored rights.
class SignedIn : public csecurity {
  public:
    QString cUserId() const override { return "MARY"; }
    bool lAdministrator() const override { return false; }
    bool lGroupManager() const override { return false; }
    int GetPermission(const QString&) const override { return security::kAllowed; }
    void SetSecurity(QObject*) const override {}
    void Logout() override {}
};

// The screen layer's application object with a login that always succeeds.
class SignedInApplication : public qvxapplication {
  public:
    using qvxapplication::qvxapplication;

  protected:
    std::unique_ptr<csecurity> createSecurity() override { return std::make_unique<SignedIn>(); }
};

// Sets up a company in a temporary folder, a visible main window and the environment that ties
// them together. The application is not built here: a test calls screenApp() and holds the result
// as a local, so it is destroyed before the window, location and messages it points to.
class StatusMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const std::filesystem::path root = dir.path().toStdString();
        auto catalogue = std::make_shared<db::Catalogue>();
        declareSystemTables(*catalogue);
        declareErrorLogTable(*catalogue);
        catalogue->declare(
            db::DatabaseKind::Company,
            db::TableDecl("tp001", {db::FieldDecl::character("tp100", 5)}, {{"TP001A", "tp100"}}));
        installation = std::make_unique<db::Installation>(
            root, catalogue, torq::testing::databaseOptions(root, true));
        location = std::make_unique<db::Location>(*installation, root / "company", true);
        {
            // The seeding session ends with this block and gives up tp001. Left open, it would
            // block the exclusive opens that the tests make later.
            db::Session seed(*location);
            seed.use("tp001").append({{"tp100", Value::character("A")}});
        }
        // The environment holds plain addresses of the fixture's members, and it has to be filled
        // before screenApp() passes it on.
        env.location = location.get();
        env.settings = &settings;
        env.messages = &messages;
        env.globals = &globals;
        registry.add<EntryForm>("ENTRY");
        registry.add<EntryForm>("KOVI_FORM");
        window.resize(800, 600);
        window.show();
        // Records each change of the status text from here on. Clearing the bar also counts as a
        // change and adds an empty string, which matters where a test compares the whole list.
        QObject::connect(window.statusBar(), &QStatusBar::messageChanged,
                         [this](const QString& text) { shown << text; });
    }

    std::unique_ptr<qvxapplication> screenApp() {
        qvxapplication::Screen screen;
        screen.window = &window;
        screen.prompt = &prompt;
        screen.forms = &registry;
        auto app = std::make_unique<SignedInApplication>(env, screen);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        // init() has run by the time a test gets the application, so its start-up texts are
        // already in `shown`.
        EXPECT_TRUE(app->init());
        return app;
    }

    // Members are destroyed in reverse order: the location goes before the installation it was
    // built on, and the folder under both goes last.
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
    QStringList shown;  // every text the status bar showed, in order
};

}  // namespace

TEST_F(StatusMessagesTest, TheMainWindowIsTheApplicationsStatusTextAndWaitWindow) {
    auto app = screenApp();
    // The cast gives both sides the same pointer type, so the check compares the window's
    // StatusText part with what the application holds.
    EXPECT_EQ(static_cast<StatusText*>(&window), app->statusText());
    EXPECT_EQ(window.waitWindow(), app->waitWindow());
    EXPECT_TRUE(shown.contains("Initializing environment..."));
    // The initialising text has gone again once init() is done, and the bar is left empty.
    EXPECT_EQ(QString(), window.statusBar()->currentMessage());
}

TEST_F(StatusMessagesTest, AFormsLoaderOpensItsEnvironmentInTheFormsSession) {
    // Classes are registered before the loader is created, since the loader finds its environment
    // by name and the environment finds its cursor the same way. The 3 is the buffering mode that
    // the test reads back from the open cursor.
    addCursorClass(objectRegistry(), {"tp001", CursorBase::Table, "tp001", 3, {}, {}});
    addEnvironmentClass(objectRegistry(), {"tstEntryEnvironment", "AUTO", {"tp001"}, {}});
    auto app = screenApp();
    DoForm(app->formContext(), "ENTRY");
    cbaseform* form = window.openForms().last();
    // The environment's name is handed over with the creation, and nothing further is called: the
    // loader has opened the environment by the time create() returns.
    auto* loader = qobject_cast<cdeloader*>(objectRegistry().create(
        "cdeloader", "oLoader", form, {{"cdataenvironment", "tstEntryEnvironment"}}));
    ASSERT_NE(nullptr, loader);
    ASSERT_NE(nullptr, loader->oDataEnvironment());
    // Being a child of the form ties the environment's life to the form's.
    EXPECT_EQ(form, loader->oDataEnvironment()->parent());
    ASSERT_TRUE(form->session()->isOpen("tp001"));
    EXPECT_EQ(3, form->session()->cursor("tp001").buffering());
    // Another user cannot have the table exclusively while the form has it.
    db::Session other(*location);
    EXPECT_THROW(other.use("tp001", {}, db::OpenMode::Exclusive), db::DbError);
    form->release();
    // A deletion that release() defers would otherwise wait for an event loop, and this test runs
    // none. Sending the deferred deletes destroys the form now, which closes its session and lets
    // the other one open the table exclusively.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NO_THROW(other.use("tp001", {}, db::OpenMode::Exclusive));
}

TEST_F(StatusMessagesTest, AReindexThroughTheBehaviourShowsItsTextThenTheEarlierOne) {
    auto app = screenApp();
    DoForm(app->formContext(), "ENTRY");
    cbaseform* form = window.openForms().last();
    ASSERT_NE(nullptr, form->dataSession());
    form->dataSession()->use("tp001", {}, db::OpenMode::Exclusive);
    auto* behaviour =
        qobject_cast<ctablebehavior*>(objectRegistry().create("ctablebehavior", "oBehavior", form));
    ASSERT_NE(nullptr, behaviour);
    window.statusBar()->showMessage("Earlier text");
    // Emptied after the earlier text is set, so that the list holds nothing but what reindex()
    // causes.
    shown.clear();
    behaviour->reindex();
    // The list must match exactly. If the bar were cleared before the earlier text returned, an
    // empty string would stand between the two.
    EXPECT_EQ(QStringList({"Reindexing tp001", "Earlier text"}), shown);
    EXPECT_EQ(QString("Earlier text"), window.statusBar()->currentMessage());
    EXPECT_FALSE(window.waitLabel()->isVisible());
}

TEST_F(StatusMessagesTest, AWaitMessageShowsInTheWaitWindowWithoutTheFocusAndClearsWhenItGoes) {
    auto app = screenApp();
    DoForm(app->formContext(), "ENTRY");
    auto* form = static_cast<EntryForm*>(window.openForms().last());
    // QApplication::focusWidget() is null without an active window, so the window is activated
    // before the focused widget is noted for the later comparisons.
    QApplication::setActiveWindow(&window);
    form->edit->setFocus();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    QLabel* label = window.waitLabel();
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(Qt::NoFocus, label->focusPolicy());
    EXPECT_FALSE(label->isVisible());
    {
        // The message lives as long as this block. Its constructor shows the label, show()
        // replaces the text in place, and its destructor hides the label and empties it.
        cwaitmessage wait(*app->waitWindow(), "Index tag not found");
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(QString("Index tag not found"), label->text());
        wait.show("Still working");
        // Gives any change of focus or activation that the label might cause the chance to happen
        // before both are compared.
        QApplication::processEvents();
        EXPECT_EQ(QString("Still working"), label->text());
        EXPECT_EQ(focused, QApplication::focusWidget());
        EXPECT_EQ(&window, QApplication::activeWindow());
        // Over the window's top right corner, inside it.
        EXPECT_TRUE(window.rect().contains(label->geometry()));
        // In a window 800 wide, the label's centre has to lie beyond 400.
        EXPECT_GT(label->geometry().center().x(), window.width() / 2);
    }
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(QString(), label->text());
    EXPECT_EQ(focused, QApplication::focusWidget());
}

TEST_F(StatusMessagesTest, TheEventLoopRunsUnderReady) {
    auto app = screenApp();
    // Starts from an empty bar, so that the text read inside the loop was put there by Do().
    window.statusBar()->clearMessage();
    QString whileRunning;
    // Queued before Do(), which does not return while the loop runs. The timer fires inside the
    // loop, reads the bar and calls cleanup(), which is what lets Do() come back.
    QTimer::singleShot(0, [&] {
        whileRunning = window.statusBar()->currentMessage();
        app->cleanup();
    });
    app->Do();
    EXPECT_EQ(QString("Ready"), whileRunning);
    // `shown` is not cleared in this test, so the toolbar text may come from init() or from Do().
    EXPECT_TRUE(shown.contains("Building main toolbar ..."));
    EXPECT_TRUE(app->lisclean());
    EXPECT_EQ(QString(), window.statusBar()->currentMessage());
}
