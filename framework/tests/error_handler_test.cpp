// The error handler: one ERRORLOG row per error with its place, call stack
// and sections, the rectification of each kind of error, the end of the
// program in order, the limit of errors arriving inside errors, and the
// trap's install.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/error_handler.h"
#include "framework/error_handler_trace.h"
#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/string_table.h"
#include "platform/db/catalogue.h"
#include "platform/db/db_error.h"
#include "platform/db/output_failure.h"
#include "platform/testing/test_database.h"
#include "support/error_fixture.h"

namespace torq::framework {
namespace {

using testing::ErrorFixture;
using testing::RecordingHandler;
using testing::ScriptedBoxes;

const QString kFatal = QStringLiteral("An error has forced the application to terminate.");

ErrorInfo errorOf(int number, const QString& message, const QString& method = QString(),
                  const QString& program = QString()) {
    ErrorInfo info;
    info.number = number;
    info.message = message;
    info.method = method;
    info.program = program;
    return info;
}

class ErrorHandlerTest : public ::testing::Test {
  protected:
    ErrorHandler::Setup setup() { return {&boxes, &fixture.location(), &globals, nullptr}; }

    ErrorFixture fixture;
    ScriptedBoxes boxes;
    AppGlobals globals;
};

TEST(ErrorLogTable, IsCreatedWithItsSeventeenFieldsInASystemDatabaseThatLackedIt) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    {
        auto before = std::make_shared<db::Catalogue>();
        declareSystemTables(*before);
        db::Installation first(root, before, torq::testing::databaseOptions(root, true));
        db::TableDecl none;
        EXPECT_FALSE(first.systemDatabase()->findTable(kErrorLogTable, none));
    }
    auto after = std::make_shared<db::Catalogue>();
    declareSystemTables(*after);
    declareErrorLogTable(*after);
    db::Installation again(root, after, torq::testing::databaseOptions(root, true));
    db::TableDecl log;
    ASSERT_TRUE(again.systemDatabase()->findTable(kErrorLogTable, log));
    QStringList names;
    for (const db::FieldDecl& f : log.fields) names << QString::fromStdString(f.name);
    EXPECT_EQ(QStringLiteral("nerror cmessage tdatetime cuserid cmethod mprogram msource nlineno "
                             "cparam cobject mobject cbaseclass cclass cparentcls mmemory mstatus "
                             "mcallstack"),
              names.join(' '));
    EXPECT_TRUE(log.tags.empty());
}

TEST(ErrorLogTable, CutsLongTextsToTheirFieldsAndKeepsMemosWhole) {
    ErrorFixture fixture;
    ErrorLogRow row;
    row.nerror = 1234567;
    row.cmessage = QString(300, 'm');
    row.cuserid = QString(40, 'u');
    row.cbaseclass = QStringLiteral("QAbstractSpinBoxWithALongName");
    row.cmethod = QString(253, 'x') + QStringLiteral("é!");
    row.mcallstack = QString(5000, 'c');
    row.nlineno = 42;
    appendErrorLog(fixture.location(), row);

    const auto rows = fixture.logRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(QStringLiteral("99999"), rows[0]["nerror"]);
    EXPECT_EQ(QString(254, 'm'), rows[0]["cmessage"]);
    EXPECT_EQ(QString(30, 'u'), rows[0]["cuserid"]);
    EXPECT_EQ(QStringLiteral("QAbstractSpinBoxWith"), rows[0]["cbaseclass"]);
    EXPECT_EQ(QString(253, 'x') + QStringLiteral("é"), rows[0]["cmethod"]);
    EXPECT_EQ(QString(5000, 'c'), rows[0]["mcallstack"]);
    EXPECT_EQ(QStringLiteral("42"), rows[0]["nlineno"]);
    EXPECT_EQ(14, rows[0]["tdatetime"].trimmed().size());
}

TEST_F(ErrorHandlerTest, UnrecognisedErrorIsLoggedRolledBackAndEndsTheProgram) {
    boxes.expect(kFatal, mb::kAnswerOk);
    RecordingHandler handler(setup());
    auto work = fixture.newSession();
    db::Cursor& gl003 = work->use("gl003");
    work->begin();
    gl003.go(2);
    gl003.replace("gl302", 99);

    const bool finished = guardedCall(
        "main",
        [] {
            MethodFrame frame("gl_frm.cmdsave.click");
            throw std::runtime_error("boom");
        },
        work.get());

    EXPECT_FALSE(finished);
    EXPECT_EQ(std::vector<int>{kErrorExitCode}, handler.quits);
    EXPECT_FALSE(work->inTransaction());
    EXPECT_EQ(QStringLiteral("2.00"), fixture.amountOf(2));
    EXPECT_EQ(nullptr, goErrorHandler());
    EXPECT_EQ(mb::kOk + mb::kStop, boxes.shown.at(0).type);

    const auto rows = fixture.logRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(QString::number(errnum::kUnexpected), rows[0]["nerror"]);
    EXPECT_EQ(QStringLiteral("boom"), rows[0]["cmessage"]);
    EXPECT_EQ(QStringLiteral("gl_frm.cmdsave.click"), rows[0]["cmethod"]);
    EXPECT_EQ(QStringLiteral("error_handler_test.cpp"), rows[0]["mprogram"]);
    EXPECT_EQ(QString(), rows[0]["cuserid"]);
    EXPECT_EQ(QStringLiteral("main\rgl_frm.cmdsave.click\rfrmerrorhandler.handleerror\r"
                             "frmerrorhandler.processerror\rfrmerrorhandler.logerror\r"),
              rows[0]["mcallstack"]);
    EXPECT_TRUE(rows[0]["mstatus"].contains(QStringLiteral("Alias: gl003")));
}

int throwLine = 0;

void postBatch() {
    MethodFrame frame("gl_frm.post");
    throwLine = __LINE__ + 1;
    throw AppError(errnum::kRowRuleViolated, "Batch is out of balance", "gl003");
}

TEST_F(ErrorHandlerTest, RaisePlaceAndUnwoundFramesReachTheRowButNotAnErrorDealtWithBefore) {
    boxes.expect("Batch is out of balance", mb::kAnswerOk);
    RecordingHandler handler(setup());
    const bool finished = guardedCall("main", [] {
        MethodFrame frame("gl_frm.cmdsave.click");
        try {
            MethodFrame inner("gl_frm.readdefaults");
            throw db::DbError(db::err::kFieldNotFound, "gl999");
        } catch (const db::DbError&) {
        }
        postBatch();
    });
    EXPECT_FALSE(finished);
    EXPECT_TRUE(handler.quits.empty());

    const auto rows = fixture.logRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(QStringLiteral("1583"), rows[0]["nerror"]);
    EXPECT_EQ(QStringLiteral("gl_frm.post"), rows[0]["cmethod"]);
    EXPECT_EQ(QStringLiteral("error_handler_test.cpp"), rows[0]["mprogram"]);
    EXPECT_EQ(QString::number(throwLine), rows[0]["nlineno"]);
    EXPECT_EQ(QStringLiteral("gl003"), rows[0]["cparam"]);
    EXPECT_TRUE(rows[0]["msource"].contains(QStringLiteral("postBatch")))
        << rows[0]["msource"].toStdString();
    EXPECT_EQ(QStringLiteral("main\rgl_frm.cmdsave.click\rgl_frm.post\r"
                             "frmerrorhandler.handleerror\rfrmerrorhandler.processerror\r"
                             "frmerrorhandler.logerror\r"),
              rows[0]["mcallstack"]);
}

TEST_F(ErrorHandlerTest, NoSecretReachesAnyFieldOfTheRow) {
    globals.gcsmtppassword = QStringLiteral("Smtp-Secret-1");
    globals.gcemailpassword = QStringLiteral("Mail-Secret-2");
    globals.gcsmtpusername = QStringLiteral("mailer");
    globals.gcdealercode = QStringLiteral("00001");
    boxes.expect(kFatal, mb::kAnswerOk);
    RecordingHandler handler(setup());
    guardedCall("main",
                [] { throw std::runtime_error("535 login refused for mailer/Smtp-Secret-1"); });

    const auto rows = fixture.logRows();
    ASSERT_EQ(1u, rows.size());
    for (auto it = rows[0].constBegin(); it != rows[0].constEnd(); ++it) {
        EXPECT_FALSE(it.value().contains(QStringLiteral("Smtp-Secret-1")))
            << it.key().toStdString();
        EXPECT_FALSE(it.value().contains(QStringLiteral("Mail-Secret-2")))
            << it.key().toStdString();
    }
    const QString memory = rows[0]["mmemory"];
    EXPECT_TRUE(memory.contains(QRegularExpression("gcdealercode +Pub C \"00001\"")))
        << memory.toStdString();
    EXPECT_TRUE(memory.contains(QStringLiteral("gcsmtpusername")));
    EXPECT_FALSE(memory.contains(QStringLiteral("gcsmtppassword")));
    EXPECT_FALSE(memory.contains(QStringLiteral("gcemailpassword")));
}

TEST_F(ErrorHandlerTest, RectificationDecidesEachKindOfError) {
    const QString fileInUse = QStringLiteral("A file you are attempting to access is in use");
    const QString printer = QStringLiteral("The printer is not ready");
    struct Case {
        int number;
        const char* method;
        const char* program;
        bool canRetry;
        std::vector<std::pair<QString, int>> answers;
        ErrorOutcome expected;
    };
    const Case cases[] = {
        // A rule without a stored text shows the error's own message.
        {1582, "", "", false, {{"Amount must be positive", mb::kAnswerOk}}, ErrorOutcome::Continue},
        {1583, "", "", false, {{"Amount must be positive", mb::kAnswerOk}}, ErrorOutcome::Continue},
        {1883, "", "", false, {{"Amount must be positive", mb::kAnswerOk}}, ErrorOutcome::Continue},
        {1705, "cDataEnvironment.OpenTables", "", true, {}, ErrorOutcome::Continue},
        {1705, "gl_frm.save", "", true, {{fileInUse, mb::kAnswerYes}}, ErrorOutcome::Retry},
        {108, "gl_frm.save", "", true, {{fileInUse, mb::kAnswerNo}}, ErrorOutcome::Abandon},
        {125, "", "", true, {{printer, mb::kAnswerRetry}}, ErrorOutcome::Retry},
        {1644, "", "", true, {{printer, mb::kAnswerCancel}}, ErrorOutcome::Continue},
        // At the event loop's edge nothing can be retried: the user is told.
        {125, "", "", false, {{"Amount must be positive", mb::kAnswerOk}}, ErrorOutcome::Continue},
        {109, "", "", false, {{"Amount must be positive", mb::kAnswerOk}}, ErrorOutcome::Abandon},
        {1733,
         "DoForm",
         "DOFORM",
         false,
         {{"The form you requested is not available.", mb::kAnswerOk}},
         ErrorOutcome::Continue},
        {1733, "gl_frm.init", "gl_frm.cpp", false, {{kFatal, mb::kAnswerOk}}, ErrorOutcome::End},
        {6,
         "",
         "",
         false,
         {{"Too many files are open.", mb::kAnswerOk}, {kFatal, mb::kAnswerOk}},
         ErrorOutcome::End},
        {db::err::kFieldNotFound, "", "", false, {{kFatal, mb::kAnswerOk}}, ErrorOutcome::End},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        for (const auto& [text, answer] : c.answers) boxes.expect(text, answer);
        boxes.shown.clear();
        RecordingHandler handler(setup());
        const ErrorOutcome outcome = handler.handleerror(
            errorOf(c.number, "Amount must be positive", c.method, c.program), c.canRetry);
        EXPECT_EQ(static_cast<int>(c.expected), static_cast<int>(outcome));
        EXPECT_EQ(c.answers.size(), boxes.shown.size());
        EXPECT_EQ(c.expected == ErrorOutcome::End ? 1u : 0u, handler.quits.size());
        // Every box of the handler, the edge's notice included, carries the
        // main window's caption.
        for (const ScriptedBoxes::Shown& box : boxes.shown) EXPECT_EQ(applicationName(), box.title);
    }
    EXPECT_EQ(std::size(cases), fixture.logRows().size());
}

TEST_F(ErrorHandlerTest, ErrorsTheProgramSurvivesNeverAddUpToTheLimit) {
    RecordingHandler handler(setup());
    for (int i = 1; i <= 150; ++i) {
        boxes.expect("Row refused", mb::kAnswerOk);
        ASSERT_EQ(static_cast<int>(ErrorOutcome::Continue),
                  static_cast<int>(handler.handleerror(errorOf(1583, "Row refused"), false)))
            << i;
    }
    EXPECT_TRUE(handler.quits.empty());
    EXPECT_EQ(0, handler.nerrorcount);
    EXPECT_EQ(150u, fixture.logRows().size());
}

TEST_F(ErrorHandlerTest, NinetyNineErrorsOneInsideTheOtherEndTheProgramUnlogged) {
    RecordingHandler handler(setup());
    // Each error's box raises the next error before it is answered, so none
    // of them completes: the 99th ends the program without being logged.
    std::vector<ErrorOutcome> outcomes;
    std::function<void()> raise = [&] {
        outcomes.push_back(handler.handleerror(errorOf(1583, "Row refused"), false));
    };
    for (int i = 1; i <= 98; ++i) boxes.expect("Row refused", mb::kAnswerOk, raise);
    boxes.expect(kFatal, mb::kAnswerOk);
    raise();
    EXPECT_EQ(std::vector<int>{kErrorExitCode}, handler.quits);
    ASSERT_EQ(99u, outcomes.size());
    EXPECT_EQ(static_cast<int>(ErrorOutcome::End), static_cast<int>(outcomes.front()));
    EXPECT_EQ(98u, fixture.logRows().size());
}

TEST_F(ErrorHandlerTest, AMissingFileOfTheProgramIsAMessageNamingItAndTheProgramGoesOn) {
    const QString text = QStringLiteral("GL01_rpt: no such file in /opt/torq/share/torq/output");
    boxes.expect(text, mb::kAnswerOk);
    RecordingHandler handler(setup());
    auto work = fixture.newSession();
    db::Cursor& gl003 = work->use("gl003");
    work->begin();
    gl003.go(1);
    gl003.replace("gl302", 50);
    const bool finished = guardedCall(
        "main",
        [&text] {
            MethodFrame frame("gl_frm.cmdprint.click");
            throw db::ProgramFileError("GL01_rpt", text.toStdString());
        },
        work.get());
    EXPECT_FALSE(finished);
    // The operation is given up with nothing written; the program goes on.
    EXPECT_TRUE(handler.quits.empty());
    EXPECT_EQ(&handler, goErrorHandler());
    EXPECT_FALSE(work->inTransaction());
    EXPECT_EQ(QStringLiteral("1.00"), fixture.amountOf(1));
    ASSERT_EQ(1u, boxes.shown.size());
    EXPECT_EQ(mb::kOk + mb::kExclamation, boxes.shown[0].type);
    const auto rows = fixture.logRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(QString::number(db::err::kProgramFile), rows[0]["nerror"]);
    EXPECT_EQ(QStringLiteral("GL01_rpt"), rows[0]["cparam"].trimmed());
}

// "There is no default printer." out of a print ended the program.
TEST_F(ErrorHandlerTest, AnOutputThatCannotBeMadeIsAMessageAndTheProgramGoesOn) {
    const QString text = QStringLiteral("There is no default printer.");
    boxes.expect(text, mb::kAnswerOk);
    RecordingHandler handler(setup());
    auto work = fixture.newSession();
    const bool finished = guardedCall(
        "main",
        [&text] {
            MethodFrame frame("py850frm.cmdok.click");
            throw db::OutputFailure(text.toStdString());
        },
        work.get());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(handler.quits.empty());
    EXPECT_EQ(&handler, goErrorHandler());
    ASSERT_EQ(1u, boxes.shown.size());
    EXPECT_EQ(mb::kOk + mb::kExclamation, boxes.shown[0].type);
    const auto rows = fixture.logRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(QString::number(db::err::kOutputFailed), rows[0]["nerror"]);
}

TEST_F(ErrorHandlerTest, AnAbandonedOperationRollsBackItsSessionAndIsNotAnError) {
    RecordingHandler handler(setup());
    auto work = fixture.newSession();
    db::Cursor& gl003 = work->use("gl003");
    work->begin();
    gl003.go(1);
    gl003.replace("gl302", 50);
    db::Session* session = work.get();
    EXPECT_FALSE(guardedCall("main", [session] { throw OperationAbandoned(session); }));
    EXPECT_FALSE(work->inTransaction());
    EXPECT_EQ(QStringLiteral("1.00"), fixture.amountOf(1));
    EXPECT_TRUE(fixture.logRows().empty());
    EXPECT_TRUE(handler.quits.empty());
    EXPECT_EQ(&handler, goErrorHandler());
}

TEST_F(ErrorHandlerTest, RetriedStatementRunsAgainOnYesAndIsAbandonedOnNo) {
    RecordingHandler handler(setup());
    int runs = 0;
    const auto failsOnce = [&runs] {
        if (++runs == 1) throw db::DbError(db::err::kFileInUseByAnother, "gl003");
    };
    boxes.expect("A file you are attempting", mb::kAnswerYes);
    EXPECT_TRUE(retryOnError(failsOnce));
    EXPECT_EQ(2, runs);

    auto work = fixture.newSession();
    boxes.expect("A file you are attempting", mb::kAnswerNo);
    try {
        retryOnError([] { throw db::DbError(db::err::kFileInUseByAnother, "gl003"); }, work.get());
        ADD_FAILURE() << "the statement was not abandoned";
    } catch (const OperationAbandoned& abandoned) {
        EXPECT_EQ(work.get(), abandoned.session());
    }
    EXPECT_EQ(2u, fixture.logRows().size());
}

// A handler whose focused control offers CustomError, which itself fails
// with `failure`.
class FailingHookHandler : public RecordingHandler {
  public:
    FailingHookHandler(const Setup& setup, std::function<void()> failure)
        : RecordingHandler(setup), failure_(std::move(failure)) {}

  protected:
    ErrorObject focusedObject() const override {
        ErrorObject control;
        control.name = "txtAmount";
        control.path = "frmgl.txtAmount";
        return control;
    }
    bool callobjecterror() override {
        failure_();
        return true;
    }

  private:
    std::function<void()> failure_;
};

TEST_F(ErrorHandlerTest, AnErrorWhileAnErrorIsPutRightIsReceivedAndNeverEscapesTheHandler) {
    struct Case {
        const char* what;
        std::function<void()> failure;
        std::vector<std::pair<QString, int>> answers;
        ErrorOutcome expected;
        size_t rows;
        size_t quits;
    };
    const Case cases[] = {
        // The hook's own error is logged and told at the edge; the operation
        // whose error it was putting right is given up and the program goes on.
        {"a file in use",
         [] { throw db::DbError(db::err::kFileInUseByAnother, "gl003"); },
         {{"gl003", mb::kAnswerOk}},
         ErrorOutcome::Abandon,
         2,
         0},
        // An error nothing puts right ends the program, as anywhere else.
        {"an unknown error",
         [] { throw std::runtime_error("hook broke"); },
         {{kFatal, mb::kAnswerOk}},
         ErrorOutcome::End,
         2,
         1},
        {"the user giving up",
         [] { throw OperationAbandoned(nullptr); },
         {},
         ErrorOutcome::Abandon,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = fixture.logRows().size();
        for (const auto& [text, answer] : c.answers) boxes.expect(text, answer);
        boxes.shown.clear();
        FailingHookHandler handler(setup(), c.failure);
        ErrorOutcome outcome = ErrorOutcome::Continue;
        EXPECT_NO_THROW(outcome = handler.handleerror(
                            errorOf(1583, "Row refused", "frmgl.cmdsave.click"), false));
        EXPECT_EQ(static_cast<int>(c.expected), static_cast<int>(outcome));
        EXPECT_EQ(c.answers.size(), boxes.shown.size());
        EXPECT_EQ(c.rows, fixture.logRows().size() - before);
        EXPECT_EQ(c.quits, handler.quits.size());
        // Nothing of the error stays behind in the handler.
        EXPECT_EQ(0, handler.nerror);
        EXPECT_EQ(0, handler.nerrorcount);
    }
}

TEST_F(ErrorHandlerTest, HandlersPutBackTheTrapTheyFound) {
    EXPECT_EQ(nullptr, goErrorHandler());
    {
        RecordingHandler outer(setup());
        {
            RecordingHandler inner(setup());
            EXPECT_EQ(&inner, goErrorHandler());
        }
        EXPECT_EQ(&outer, goErrorHandler());
    }
    EXPECT_EQ(nullptr, goErrorHandler());
}

TEST_F(ErrorHandlerTest, DeveloperModeExistsOnlyInDebugBuilds) {
#ifdef NDEBUG
    const bool debugBuild = false;
#else
    const bool debugBuild = true;
#endif
    QTemporaryDir folder;
    QFile marker(QDir(folder.path()).filePath("DEBUG.TXT"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    RecordingHandler handler(setup());
    QDir::setCurrent(before);
    EXPECT_EQ(debugBuild, handler.ldeveloper());
    EXPECT_EQ(debugBuild, handler.setDeveloper(true));
    EXPECT_FALSE(handler.setDeveloper(false));
}

TEST(ErrorHandlerLog, ALogThatCannotBeWrittenIsReportedAndTheErrorIsStillPutRight) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    auto catalogue = std::make_shared<db::Catalogue>();
    declareSystemTables(*catalogue);
    db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, true));
    const db::Location location = installation.location(root / "COMPANY", true);
    ScriptedBoxes boxes;
    boxes
        .expect(
            "An error occurred opening the error log table. The current error will not be "
            "logged.",
            mb::kAnswerOk)
        .expect("Row refused", mb::kAnswerOk);
    RecordingHandler handler({&boxes, &location, nullptr, nullptr});
    EXPECT_EQ(static_cast<int>(ErrorOutcome::Continue),
              static_cast<int>(handler.handleerror(errorOf(1583, "Row refused"), false)));
}

TEST(ErrorHandlerEnd, TheProgramEndsWithTheErrorExitCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The process that ends runs this test again up to the statement below
    // and leaves without its destructors: it makes its installation in the
    // folder this process made, named in the environment, and this process
    // removes the folder and, on the server, the installation's schemas.
    constexpr const char* kRootVariable = "TORQ_ENDING_PROCESS_ROOT";
    std::unique_ptr<QTemporaryDir> made;
    std::filesystem::path root;
    if (const char* given = std::getenv(kRootVariable)) {
        root = given;
    } else {
        made = std::make_unique<QTemporaryDir>();
        root = made->path().toStdString();
        torq::testing::databaseOptions(root, true);
        setenv(kRootVariable, root.c_str(), 1);
    }
    EXPECT_EXIT(
        {
            ErrorFixture fixture(root);
            ScriptedBoxes boxes;
            boxes.expect(kFatal, mb::kAnswerOk);
            ErrorHandler handler({&boxes, &fixture.location(), nullptr, nullptr});
            guardedCall("main", [] { throw std::logic_error("no way on"); });
        },
        ::testing::ExitedWithCode(kErrorExitCode), "");
    // Without a handler the error is reported on the error stream.
    EXPECT_EXIT(guardedCall("main", [] { throw std::logic_error("no way on"); }),
                ::testing::ExitedWithCode(kErrorExitCode), "no way on");
    unsetenv(kRootVariable);
}

}  // namespace
}  // namespace torq::framework
