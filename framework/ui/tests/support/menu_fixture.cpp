// The signed-in screen of the menu and toolbar tests.
#include "framework/ui/tests/support/menu_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

#include "framework/password_hash.h"
#include "framework/security_qvx.h"
#include "framework/security_tables.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/menu_system.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::framework::testing {

using namespace torq::framework::ui;

// Builds an installation on disk and a shown main window, then runs a test's steps inside the
// application's own event loop. SetUp prepares the stores, the SUPERVISOR password and the
// main-menu forms; makeApp hands pointers to these members to a new application, which must
// therefore not be used after the fixture is gone. signIn then queues the steps and blocks in Do
// until a cleanup. RowsForm stands in for a data form and logs what menus and toolbars ask of it,
// while the free functions at the end read the state of pads and bars.
const QString MenuFixture::kPassword = "Tr0ub4dor&3";

namespace {

// A plain modeless form: the main-menu forms of the tests.
class PlainForm : public cbaseform {
  public:
    PlainForm(const FormContext& context, QVariant*) : cbaseform(context) {
        setWindowTitle("Main Menu");
        lUseFormNumbers = false;
        resize(300, 200);
    }
};

}  // namespace

RowsForm::RowsForm(const FormContext& context, QString caption, QString toolbar, int count)
    : cbaseform(context), rows(count) {
    setWindowTitle(caption);
    cToolbar = toolbar;
    resize(400, 300);
}

// The operation is logged before it is tried, so a move that gets nowhere still appears in ran.
// Rows count from 1, and arriving at an end is reported at once: with 3 rows, Next from row 2
// moves to 3 and answers kLastRow, and a further Next stays on 3 with the same answer.
int RowsForm::perform(FormOp op) {
    ran << op;
    switch (op) {
        case FormOp::First:
            row = 1;
            return formresult::kFirstRow;
        case FormOp::Prior:
            if (row <= 1) return formresult::kFirstRow;
            --row;
            return row == 1 ? formresult::kFirstRow : formresult::kDone;
        case FormOp::Next:
            if (row >= rows) return formresult::kLastRow;
            ++row;
            return row == rows ? formresult::kLastRow : formresult::kDone;
        case FormOp::Last:
            row = rows;
            return formresult::kLastRow;
        case FormOp::Requery:
            return requeryResult;
        default:
            return formresult::kDone;
    }
}

QList<FormOp> allOperations() {
    return {FormOp::New,   FormOp::Save,  FormOp::Cancel, FormOp::Delete, FormOp::Requery,
            FormOp::First, FormOp::Prior, FormOp::Next,   FormOp::Last,   FormOp::List};
}

void MenuFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    auto catalogue = std::make_shared<db::Catalogue>();
    declareSystemTables(*catalogue);
    declareTables(*catalogue);
    installation = std::make_unique<db::Installation>(root, catalogue,
                                                      torq::testing::databaseOptions(root, true));
    location = std::make_unique<db::Location>(*installation, root / "company", true);
    settings_ = std::make_unique<cinifile>("torq.ini", dir.path());
    // signIn offers this same password for whatever user it is given, so SUPERVISOR can sign in
    // without addUser.
    QVXSECURITY::setPassword(*location, "SUPERVISOR", kPassword, PasswordHasher());
    registry.add("KOVI_FORM", [](const FormContext& c, QVariant* a) -> cbaseform* {
        return new PlainForm(c, a);
    });
    registry.add("MAIN_FORM", [](const FormContext& c, QVariant* a) -> cbaseform* {
        return new PlainForm(c, a);
    });
    window.resize(1024, 768);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // A sign-in that does not end fails the test instead of waiting.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        ADD_FAILURE() << "the sign-in did not end";
        // The cleanup makes Do return, so signIn gets control back once the failure is recorded.
        // Outside signIn the pointer is null and nothing is cleaned up.
        if (running) running->cleanup();
    });
}

void MenuFixture::TearDown() {
    // Objects waiting on deleteLater go now, while the window, registry and location still exist;
    // the fixture's members are destroyed only after TearDown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<qvxapplication> MenuFixture::makeApp(bool security) {
    ApplicationEnvironment env;
    env.settings = settings_.get();
    env.messages = &messages;
    env.location = location.get();
    env.globals = &globals;
    qvxapplication::Screen screen;
    screen.window = &window;
    screen.prompt = &prompt;
    screen.forms = &registry;
    auto app = std::make_unique<qvxapplication>(env, screen);
    // Set before init; signIn reads it again to choose between the scripted login and going
    // straight to the steps.
    app->lsecurity = security;
    EXPECT_TRUE(app->init());
    return app;
}

void MenuFixture::signIn(qvxapplication& app, const QString& user,
                         const std::function<void()>& steps) {
    auto run = [this, &app, steps] {
        // The zero timer holds the steps back until an event loop turns. Without security they are
        // queued before Do is called; after a login they run outside the prompt's callback, not
        // within it.
        QTimer::singleShot(0, [this, &app, steps] {
            steps();
            QCoreApplication::processEvents();
            // A step may have logged out already, and then no second cleanup follows.
            if (!app.lisclean()) app.cleanup();
        });
    };
    if (app.lsecurity) {
        prompt.logins.push_back(LoginPrompt::Credentials{user, kPassword});
        prompt.afterLogin = [run](int) { run(); };
    } else {
        run();
    }
    // The watchdog needs the application and must be started before Do, which blocks. Both are
    // undone afterwards, as is afterLogin, whose function refers to this application.
    running = &app;
    watchdog.start(60000);
    app.Do();
    watchdog.stop();
    running = nullptr;
    prompt.afterLogin = nullptr;
}

void MenuFixture::addUser(const QString& id, bool administrator) {
    QVXSECURITY::setPassword(*location, id, kPassword, PasswordHasher());
    db::Session session(*location);
    db::Cursor& users = session.use("APPUSERS");
    users.setOrder("CUSERID");
    // The key is upper-cased and padded to 30 characters: "joe" is sought as "JOE" and 27 blanks.
    // setPassword has to come first, as it is expected to leave the row; if the seek fails, the
    // function returns before any flag is written.
    ASSERT_TRUE(users.seek(id.toUpper().leftJustified(30).toStdString()));
    users.replace("lAdministrator", Value::logical(administrator));
}

void MenuFixture::addRight(const QString& id, const QString& resource, int level) {
    db::Session session(*location);
    session.use("APPRITES")
        .append({{"cuserid", Value::character(id.toStdString())},
                 {"cresource", Value::character(resource.toStdString())},
                 {"nrights", Value::numeric(Decimal::fromInt(level))}});
}

void MenuFixture::addRowsForm(const QString& className, const QString& caption,
                              const QString& toolbar, int rows, QList<FormOp> operations) {
    // The captures are copies because the factory runs later, when a form is opened and the
    // arguments of this call are gone.
    registry.add(className, [=](const FormContext& c, QVariant*) -> cbaseform* {
        auto* form = new RowsForm(c, caption, toolbar, rows);
        form->operations = operations;
        return form;
    });
}

cbaseform* MenuFixture::open(qvxapplication& app, const QString& className) {
    DoForm(app.formContext(), className);
    // The last open form is taken to be the new one; the answer is null only when no form is open
    // at all.
    cbaseform* form = window.openForms().isEmpty() ? nullptr : window.openForms().last();
    activate(form);
    return form;
}

void MenuFixture::activate(cbaseform* form) {
    if (!form) return;
    // A form that is not in an MDI subwindow is not activated here; only the pending events are
    // handled.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->formWindow()))
        window.formArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
}

QStringList padTexts(const MainWindow& window) {
    QStringList texts;
    for (QAction* action : window.menuBar()->actions()) texts << action->text();
    return texts;
}

cpad* padOf(const cmenu& menu, const QString& pad) {
    return menu.pad(pad);
}

cbar* barOf(const cmenu& menu, const QString& pad, const QString& bar) {
    cpad* p = menu.pad(pad);
    return p && p->oPopup ? p->oPopup->bar(bar) : nullptr;
}

bool available(const cbar* bar) {
    if (!bar || !bar->popup() || !bar->popup()->qmenu()) return false;
    // Emitting the signal by hand runs whatever updates the entries when the drop-down opens,
    // without showing it, so the state read next is current.
    emit bar->popup()->qmenu()->aboutToShow();
    return shownEnabled(bar);
}

bool shownEnabled(const cbar* bar) {
    return bar && bar->action() && bar->action()->isEnabled();
}

}  // namespace torq::framework::testing
