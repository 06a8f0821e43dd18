// The error handler's form at the event loop's edge: an error out of a
// form's slot is logged with the user, the focused control, its place and
// call stack; a control's CustomError may deal with it; an abandoned
// operation rolls back that form's session; DoForm's unknown classes; the
// developer dialog's text and layout.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "framework/ui/testing/printers.h"
#include "platform/testing/test_database.h"

#include "framework/app_globals.h"
#include "framework/error_handler_trace.h"
#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/frm_error_handler.h"
#include "framework/ui/guarded_application.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_manager.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using torq::framework::testing::ScriptedMessages;
using torq::framework::testing::TestApplication;

namespace {

// A handler form that records the end of the program instead of ending it.
class RecordingErrorForm : public frmErrorHandler {
  public:
    using frmErrorHandler::frmErrorHandler;
    // The exit codes asked for, in order. Empty means that the program was to go on.
    std::vector<int> quits;

  protected:
    // Returns to the caller, unlike a real end of the program, so a test can look at the log and
    // the session afterwards.
    void quit(int exitCode) override { quits.push_back(exitCode); }
};

// A container with its own error hook, as a screen may give one.
class DealPanel : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    // QWidget knows no such method, so it can only be reached by name through the meta object,
    // which is what Q_INVOKABLE allows. Returning true says the error is dealt with; offered keeps
    // the arguments as one text of number, method and line.
    Q_INVOKABLE bool CustomError(int number, const QString& method, int line) {
        offered.append(QStringLiteral("%1 %2 %3").arg(number).arg(method).arg(line));
        return true;
    }
    QStringList offered;
};

// frmtest: a button whose slot runs `onClick` inside its own frame, a deal
// panel with a text box, and a plain container with another.
class TestForm : public cbaseform {
  public:
    // The object names matter: the handler builds its paths from them, such as
    // frmtest.cntTotals.txtTotal for the second text box.
    explicit TestForm(const FormContext& context) : cbaseform(context) {
        setObjectName("frmtest");
        setWindowTitle("Test");
        button = new QPushButton("Throw", this);
        button->setObjectName("cmdThrow");
        button->setGeometry(10, 10, 80, 24);
        panel = new DealPanel(this);
        panel->setObjectName("cntDeal");
        panel->setGeometry(10, 40, 200, 40);
        edit = new QLineEdit(panel);
        edit->setObjectName("txtAmount");
        // A plain QWidget without CustomError, so an error raised while txtTotal has the focus
        // takes the handler's ordinary way.
        auto* totals = new QWidget(this);
        totals->setObjectName("cntTotals");
        totals->setGeometry(10, 80, 200, 30);
        total = new QLineEdit(totals);
        total->setObjectName("txtTotal");
        resize(300, 120);
        connect(button, &QPushButton::clicked, this, [this] {
            // Names the running method for the error log: a throw from onClick is recorded at
            // frmtest.cmdThrow.click.
            MethodFrame frame(button, "click");
            onClick();
        });
    }
    QPushButton* button;
    DealPanel* panel;
    QLineEdit* edit;
    QLineEdit* total;
    // Must be set before a click, as calling an empty std::function throws std::bad_function_call,
    // and the handler would then report that error instead.
    std::function<void()> onClick;
};

// Sets up a whole small program: a company database with one row, a signed-in user, the main
// window, the error handler and a test form inside the window. Tests set onClick, click, and then
// look at the messages, the log table and the row.
class ErrorFormTest : public ::testing::Test {
  protected:
    ErrorFormTest() {
        root_ = dir_.path().toStdString();
        auto catalogue = std::make_shared<db::Catalogue>();
        declareSystemTables(*catalogue);
        declareErrorLogTable(*catalogue);
        // The fields are narrow on purpose: "TOO LONG" has 8 characters for the 5 of gl303, and
        // 1234.5 doesn't fit gl304. Their captions, Reference and Rate, are what the user's
        // message must name, not the field names.
        catalogue->declare(
            db::DatabaseKind::Company,
            db::TableDecl("gl003", {db::FieldDecl::numeric("gl302", 12, 2),
                                    db::FieldDecl::character("gl303", 5, "Reference"),
                                    db::FieldDecl::numeric("gl304", 5, 2, "Rate")}));
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(installation_->location(root_ / "COMPANY", true));
        db::Session seed(*location_);
        // The one row every rollback is measured by: amount() must still give 5.00 after a test
        // has put 9 into it and failed.
        seed.use("gl003").append({{"gl302", Value::integer(5)}});

        ApplicationEnvironment env;
        env.messages = &messages;
        env.location = &*location_;
        app = std::make_unique<TestApplication>(env);
        app->lsecurity = true;
        // The name that each logged error must carry in cuserid.
        app->signedInUser = "MARY";
        app->Do();

        window.setWindowTitle("Torq");
        window.resize(800, 600);
        window.show();
        context.app = app.get();
        context.messages = &messages;
        context.host = &window;
        context.location = &*location_;
        // Creating it makes it the program's current handler, the one goErrorHandler() returns.
        handler = std::make_unique<RecordingErrorForm>(context, nullptr);

        form = new TestForm(context);
        window.adoptForm(form);
        form->formWindow()->show();
        window.formArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->formWindow()));
        // Focus needs an active window, and the handler looks at the focused control both for the
        // log and to find a CustomError.
        QApplication::setActiveWindow(&window);
    }

    // This body runs before any member is destroyed, so the sub-windows close while the
    // application, the location and the main window still exist. The handler goes first and takes
    // no part in the closing.
    ~ErrorFormTest() override {
        handler.reset();
        window.formArea()->closeAllSubWindows();
    }

    // A click on the form's button delivered through the event loop's guard.
    void click() {
        // A button reports a click only when press and release both fall inside it; 5,5 lies well
        // within its 80 by 24 pixels. The slot therefore runs during the release, which is why the
        // logged call stack begins with MouseButtonRelease.
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, form->button->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, form->button->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // Sent through the guard because a plain sendEvent would not test it: the guard is where
        // an exception out of a slot has to be caught.
        GuardedApplication::deliverGuarded(*qApp, form->button, &press);
        GuardedApplication::deliverGuarded(*qApp, form->button, &release);
    }

    // Reads the log through a session of its own and turns each row into texts by field name.
    // Fields that hold no text are left out, except the two numbers added below. Asking a row for
    // a missing field gives an empty string.
    std::vector<QMap<QString, QString>> logRows() {
        std::vector<QMap<QString, QString>> rows;
        db::Session session(*location_);
        db::Cursor& log = session.use(kErrorLogTable);
        for (log.goTop(); !log.eof(); log.skip()) {
            QMap<QString, QString> row;
            for (const db::FieldDecl& f : log.structure().fields)
                if (log.value(f.name).isText())
                    row.insert(QString::fromStdString(f.name),
                               QString::fromStdString(log.text(f.name)));
            row.insert("nerror", QString::number(log.decimal("nerror").scaled(0)));
            row.insert("nlineno", QString::number(log.decimal("nlineno").scaled(0)));
            rows.push_back(row);
        }
        return rows;
    }

    // Opens a new session instead of using the form's cursor, so it reports the table's content
    // and not what the form's work area holds.
    QString amount() {
        db::Session session(*location_);
        db::Cursor& gl003 = session.use("gl003");
        gl003.goTop();
        return QString::fromStdString(gl003.decimal("gl302").toString(2));
    }

    // The order of these members is the order of dependence, and they are destroyed in reverse:
    // the handler before the window, the application before the location and the installation, and
    // the directory with the database files last.
    QTemporaryDir dir_;
    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    ScriptedMessages messages;
    std::unique_ptr<TestApplication> app;
    MainWindow window;
    FormContext context;
    std::unique_ptr<RecordingErrorForm> handler;
    TestForm* form = nullptr;
};

TEST_F(ErrorFormTest, ThrowFromASlotAppendsOneRowWithUserControlPlaceAndCallStack) {
    // Both are put where the memory listing of the log could pick them up; the second is also part
    // of the error's own message.
    app->globals().gcsmtppassword = "Smtp-Secret-1";
    app->globals().gcemailpassword = "Mail-Secret-2";
    form->total->setFocus();
    int line = 0;
    form->onClick = [&line] {
        // The throw must stay on the very next line, since that is the line the log is expected to
        // name.
        line = __LINE__ + 1;
        throw AppError(errnum::kRowRuleViolated, "Deal refused for Mail-Secret-2", "cu001");
    };
    // The mask has a fixed length: 13 characters of password become 8 asterisks, so the message
    // doesn't give away its length either.
    messages.expect("Deal refused for ********", mb::kAnswerOk);

    click();

    EXPECT_TRUE(handler->quits.empty());
    const auto rows = logRows();
    ASSERT_EQ(1u, rows.size());
    const auto& row = rows[0];
    EXPECT_EQ("1583", row["nerror"]);
    EXPECT_EQ("MARY", row["cuserid"]);
    EXPECT_EQ("frmtest.cmdThrow.click", row["cmethod"]);
    EXPECT_EQ("error_form_test.cpp", row["mprogram"]);
    EXPECT_EQ(QString::number(line), row["nlineno"]);
    // Outermost call first, each ended by a carriage return: the event, the slot's frame, then the
    // handler's own steps down to the one writing this row.
    EXPECT_EQ(
        "frmtest.cmdThrow.MouseButtonRelease\rfrmtest.cmdThrow.click\r"
        "frmerrorhandler.handleerror\rfrmerrorhandler.processerror\r"
        "frmerrorhandler.logerror\r",
        row["mcallstack"]);
    // These fields describe the control with the focus, not the one that failed: the click on
    // cmdThrow left the focus in txtTotal.
    EXPECT_EQ("txtTotal", row["cobject"]);
    EXPECT_EQ("frmtest.cntTotals.txtTotal", row["mobject"]);
    EXPECT_EQ("QLineEdit", row["cbaseclass"]);
    EXPECT_EQ("QLineEdit", row["cclass"]);
    EXPECT_EQ("QWidget", row["cparentcls"]);
    EXPECT_TRUE(row["mmemory"].contains("gcid")) << row["mmemory"].toStdString();
    // Goes through every text field of the row, so a password that slips into the memory listing,
    // the message or any other column is found.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        EXPECT_FALSE(it.value().contains("Smtp-Secret-1")) << it.key().toStdString();
        EXPECT_FALSE(it.value().contains("Mail-Secret-2")) << it.key().toStdString();
    }
    EXPECT_EQ("Torq", messages.shown.at(0).title);
}

TEST_F(ErrorFormTest, TheFocusedControlsContainerMayDealWithTheErrorItself) {
    // txtAmount has no CustomError itself; its parent cntDeal does, and the search has to climb to
    // it from the focused control.
    form->edit->setFocus();
    form->onClick = [] { throw std::runtime_error("no way on"); };

    click();

    EXPECT_TRUE(handler->quits.empty());
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(1, form->panel->offered.size());
    // Only the number and the method are compared. The line at the end is left open.
    EXPECT_TRUE(form->panel->offered.at(0).startsWith(
        QString("%1 frmtest.cmdThrow.click ").arg(errnum::kUnexpected)))
        << form->panel->offered.at(0).toStdString();
    // Dealing with the error spares the user the message and the program its end, but the error is
    // still logged.
    EXPECT_EQ(1u, logRows().size());
}

TEST_F(ErrorFormTest, AnUnrecognisedErrorRollsBackTheFormsWorkAndEndsTheProgram) {
    form->button->setFocus();
    // The form's own session, the one the handler has to roll back. A transaction in some other
    // session would prove nothing about it.
    db::Session* session = form->session();
    db::Cursor& gl003 = session->use("gl003");
    form->onClick = [&] {
        session->begin();
        gl003.goTop();
        gl003.replace("gl302", 9);
        // Thrown after the replace and with no commit, so the 9 is pending when the error reaches
        // the handler. Had it been kept, amount() would give 9.00.
        throw db::DbError(db::err::kFieldNotFound, "gl999");
    };
    messages.expect("An error has forced the application to terminate.", mb::kAnswerOk);

    click();

    EXPECT_EQ(std::vector<int>{kErrorExitCode}, handler->quits);
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ("5.00", amount());
}

TEST_F(ErrorFormTest, ARowInUseAtTheEdgeAbandonsTheFormsOperationAndTheProgramGoesOn) {
    form->button->setFocus();
    db::Session* session = form->session();
    db::Cursor& gl003 = session->use("gl003");
    form->onClick = [&] {
        session->begin();
        gl003.goTop();
        gl003.replace("gl302", 9);
        // The same pending 9 as in the test before, but with a lock conflict: the work is undone
        // just the same, while the program goes on.
        throw db::LockError(db::err::kRecordInUse, "gl003", 1);
    };
    messages.expect("Record is in use by another user", mb::kAnswerOk);

    click();

    EXPECT_TRUE(handler->quits.empty());
    EXPECT_EQ("Torq", messages.shown.at(0).title);  // the main window's caption
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ("5.00", amount());
    // The handler must still be in place for the next error, since the program was not ended.
    EXPECT_EQ(handler.get(), goErrorHandler());
}

TEST_F(ErrorFormTest, AValueTooBigForItsFieldAbandonsTheOperationNamingTheFieldsCaption) {
    struct Case {
        const char* field;
        Value value;
        const char* message;
    } cases[] = {
        {"gl303", Value::character("TOO LONG"),
         "The text of \"Reference\" is longer than the 5 characters it holds. Nothing was saved."},
        {"gl304", Value::numeric(Decimal::parse("1234.5")),
         "The number of \"Rate\" is too large for the field. Nothing was saved."},
    };
    db::Session* session = form->session();
    db::Cursor& gl003 = session->use("gl003");
    for (const Case& c : cases) {
        form->total->setText("what the user typed");
        form->total->setFocus();
        form->onClick = [&] {
            // The second case can only begin its transaction if the first one was fully undone.
            session->begin();
            gl003.goTop();
            // A valid value goes in ahead of the bad one, so amount() shows that the whole
            // transaction was given up and not just the field that didn't fit.
            gl003.replace("gl302", 9);
            gl003.replace(c.field, c.value);
            session->commit();
        };
        messages.expect(c.message, mb::kAnswerOk);

        click();

        EXPECT_TRUE(handler->quits.empty()) << c.field;
        EXPECT_FALSE(session->inTransaction()) << c.field;
        EXPECT_EQ("5.00", amount()) << c.field;
        EXPECT_FALSE(form->isReleased());
        // Abandoning the operation must not cost the user the entries on the screen: the form
        // stays open with its text as typed.
        EXPECT_EQ(QString("what the user typed"), form->total->text());
    }
    EXPECT_EQ(2u, logRows().size());
}

TEST_F(ErrorFormTest, AnErrorOfANestedSendUnwindsToTheOuterEvent) {
    QObject inner;
    inner.setObjectName("inner");
    struct Thrower : QObject {
        // Fails on whatever event it gets, standing for a control whose handling breaks while
        // another event is still being handled.
        bool event(QEvent*) override { throw std::runtime_error("inner failed"); }
    } thrower;
    bool after = false;
    form->onClick = [&] {
        QEvent ping(QEvent::User);
        // Runs inside the slot of the outer click. The inner guard has to let the exception pass,
        // or the slot would go on as if the send had worked and set after.
        GuardedApplication::deliverGuarded(*qApp, &thrower, &ping);
        after = true;
    };
    messages.expect("An error has forced the application to terminate.", mb::kAnswerOk);

    click();

    EXPECT_FALSE(after);
    // One row and one message for the two guards the error passed through, placed at the outer
    // click.
    ASSERT_EQ(1u, logRows().size());
    EXPECT_EQ("frmtest.cmdThrow.click", logRows()[0]["cmethod"]);
}

TEST_F(ErrorFormTest, DoFormOfAnUnknownClassShowsTheFormNotAvailableMessageAndReturns) {
    messages.expect("The form you requested is not available.", mb::kAnswerOk);
    // Called directly and not by a click: DoForm reports the unknown class itself and returns
    // true, with nothing thrown at the caller.
    EXPECT_EQ(QVariant(true), DoForm(context, "NOSUCHFORM"));
    EXPECT_TRUE(handler->quits.empty());
    const auto rows = logRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("1733", rows[0]["nerror"]);
    // The requested class name is kept as the parameter, so the log tells which form was missing.
    EXPECT_EQ("NOSUCHFORM", rows[0]["cparam"]);
    EXPECT_EQ("DOFORM", rows[0]["mprogram"]);
}

TEST_F(ErrorFormTest, DeveloperDialogFillsItsBoxAndKeepsItsButtonsAtTheBottom) {
    EXPECT_EQ("An error has occured!", handler->windowTitle());
    EXPECT_EQ("frmerrorhandler", handler->objectName());
    EXPECT_FALSE(handler->isVisible());
    EXPECT_EQ(QSize(324, 100), handler->minimumSize());
    EXPECT_FALSE(handler->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ("&Cancel &Ignore &Suspend &Debug",
              QStringList({handler->cmdCancel()->text(), handler->cmdIgnore()->text(),
                           handler->cmdSuspend()->text(), handler->cmdDebug()->text()})
                  .join(' '));

    handler->resize(500, 300);
    // Qt holds back the resize event of a widget that isn't visible until it is shown. The dialog
    // stays hidden here, so the event is sent by hand to make the layout run.
    QResizeEvent resized(QSize(500, 300), QSize(420, 240));
    QApplication::sendEvent(handler.get(), &resized);
    // From 500 by 300 the box keeps 2 pixels at the left, top and right, so 500 - 4 = 496 wide,
    // and leaves 36 of the height: 300 - 36 = 264. It ends at 266, and the buttons start at 272,
    // 28 above the bottom edge.
    EXPECT_EQ(QRect(2, 2, 496, 264), handler->edtErrorMessage()->geometry());
    for (QPushButton* b :
         {handler->cmdCancel(), handler->cmdIgnore(), handler->cmdSuspend(), handler->cmdDebug()})
        EXPECT_EQ(272, b->y()) << b->objectName().toStdString();

    EXPECT_EQ(
        "Variable is not found\r\n\r\nError #: 12\r\n\r\nProgram: frmtest.cmdsave.click"
        "\r\n\r\nLine #: 40\r\n\r\nSource: save()",
        frmErrorHandler::composeErrorText(12, "Variable is not found", "frmtest.cmdsave.click", 40,
                                          "save()"));

    // Given a number first, so that the 0 after Ignore shows the error was cleared and wasn't
    // simply never set.
    handler->nerror = 12;
    handler->choose(frmErrorHandler::Choice::Ignore);
    EXPECT_TRUE(handler->lcontinue);
    EXPECT_EQ(0, handler->nerror);
    handler->choose(frmErrorHandler::Choice::Cancel);
    EXPECT_FALSE(handler->lcontinue);
}

}  // namespace

#include "error_form_test.moc"
