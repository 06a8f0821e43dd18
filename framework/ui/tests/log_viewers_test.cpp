// The error log and audit trail viewers, signed in: a logged error on its
// five pages, clearing refused while the log is open elsewhere, the changed
// fields of one- and two-field audit rows and of empty or malformed ones,
// the administrator's purge, and the refusal of a plain user.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTableWidget>

#include "framework/app_ids.h"
#include "framework/audit_values.h"
#include "framework/errorlog.h"
#include "framework/string_table.h"
#include "framework/ui/framework_forms.h"
#include "framework/ui/frm_audittrail.h"
#include "framework/ui/frm_errorlog.h"
#include "framework/ui/mdx_controls.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "framework/ui/toolbar_qvx.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

class LogViewersTest : public MenuFixture {
  protected:
    void declareTables(db::Catalogue& catalogue) override {
        declareErrorLogTable(catalogue);
        declareAuditAndIdTables(catalogue);
    }
    void SetUp() override {
        MenuFixture::SetUp();
        registerFrameworkForms(registry);
        // The query form as the purge uses it: it answers a fixed condition.
        registry.add("frmQVXQuery", answering([this](QVariant* a) -> std::optional<QVariant> {
                         conditionTitle = argumentText(a);
                         return QString("caction = 'DELETE'");
                     }));
    }
    // The title the purge opened its condition form with.
    QString conditionTitle;
    void logError(int number, const QString& message) {
        ErrorLogRow row;
        row.nerror = number;
        row.cmessage = message;
        row.cuserid = "SUPERVISOR";
        row.mcallstack = "frmx.click\nfrmx.save";
        row.cobject = "cmdSave";
        appendErrorLog(*location, row);
    }
    long long errorRows() {
        db::Session session(*location);
        return session.use("errorlog").recordCount();
    }
    void audit(const char* action, const char* key, const QString& values) {
        db::Session session(*location);
        session.use("appaudit")
            .append({{"ccursor", Value::character("cu001")},
                     {"caction", Value::character(action)},
                     {"ckeyvalue", Value::character(key)},
                     {"mvalue", Value::memo(values.toStdString())}});
    }
    static QList<QStringList> shownValues(const frmAuditTrail& form) {
        QList<QStringList> rows;
        const QTableWidget* list = form.lstAppauditmValues;
        for (int r = 0; r < list->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < 3; ++c) row << (list->item(r, c) ? list->item(r, c)->text() : "");
            rows << row;
        }
        return rows;
    }
};

const QStringList kEmptyRow = {"", "", ""};

}  // namespace

TEST_F(LogViewersTest, ALoggedErrorShowsOnFivePagesReadOnly) {
    logError(1705, "File access is denied.");
    auto app = makeApp(true);
    signIn(*app, "SUPERVISOR", [&] {
        auto* form = dynamic_cast<frmErrorLog*>(open(*app, "frmErrorLog"));
        ASSERT_NE(nullptr, form);
        QStringList pages;
        for (int i = 0; i < form->pgfErrogLogObject->count(); ++i)
            pages << form->pgfErrogLogObject->tabText(i);
        EXPECT_EQ((QStringList{"General Info", "Object Information", "Memory", "Status",
                               "Calling Stack"}),
                  pages);
        auto* number = form->findChild<txtmdx*>("txtnerror");
        auto* message = form->findChild<txtmdx*>("txtcmessage");
        auto* object = form->findChild<txtmdx*>("txtcobject");
        auto* stack = form->findChild<edtmdx*>("edtmcallstack");
        ASSERT_TRUE(number && message && object && stack);
        EXPECT_EQ(QString("1705"), number->text().trimmed());
        EXPECT_EQ(QString("File access is denied."), message->text().trimmed());
        EXPECT_EQ(QString("cmdSave"), object->text().trimmed());
        EXPECT_EQ(QString("frmx.click\nfrmx.save"), stack->toPlainText().trimmed());
        EXPECT_TRUE(message->isReadOnly());
        EXPECT_TRUE(stack->isReadOnly());
        EXPECT_EQ(QString("Error Parameter"), form->findChild<lblmdx*>("lblcparam")->text());
        // The read-only toolbar and the Options pad offer no search, list
        // or filter on the log.
        auto* toolbar = qobject_cast<tbrreadonly*>(form->oToolbar);
        ASSERT_NE(nullptr, toolbar);
        QMetaObject::invokeMethod(toolbar, "refresh");
        EXPECT_FALSE(toolbar->cmdSearch->isEnabled());
        EXPECT_TRUE(toolbar->cmdClose->isEnabled());
        for (const char* bar : {"oFindBar", "oListBar", "oFilterBar", "oClearFilterBar"})
            EXPECT_FALSE(available(barOf(*app->oMenu(), "oOptionsPad", bar))) << bar;
        form->release();
    });
}

TEST_F(LogViewersTest, ClearingNeedsTheLogForItselfAndThenEmptiesItAndClosesTheViewer) {
    logError(12, "Variable is not found.");
    logError(13, "Alias is not found.");
    auto app = makeApp(true);
    signIn(*app, "SUPERVISOR", [&] {
        auto* form = dynamic_cast<frmErrorLog*>(open(*app, "frmErrorLog"));
        ASSERT_NE(nullptr, form);
        messages.expect(getstring("CLEARERRORLOG_LOC"), mb::kAnswerNo);
        form->cmdClearErrorLog->click();
        EXPECT_EQ(2, errorRows());
        {
            db::Session elsewhere(*location);
            elsewhere.use("errorlog");
            messages.expect(getstring("CLEARERRORLOG_LOC"), mb::kAnswerYes);
            messages.expect(getstring("ERRORLOGNOTCLEARED_LOC"), mb::kAnswerOk);
            form->cmdClearErrorLog->click();
            EXPECT_FALSE(form->isReleased());
            EXPECT_EQ(2, errorRows());
            EXPECT_EQ(QString("12"), form->findChild<txtmdx*>("txtnerror")->text().trimmed());
        }
        messages.expect(getstring("CLEARERRORLOG_LOC"), mb::kAnswerYes);
        form->cmdClearErrorLog->click();
        EXPECT_TRUE(form->isReleased());
    });
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(0, errorRows());
    // The next error is the first row of the empty table.
    logError(5, "Record is out of range.");
    EXPECT_EQ(1, errorRows());
}

TEST_F(LogViewersTest, APlainUserIsDeniedBothViewersEvenByName) {
    addUser("CLERK");
    auto app = makeApp(true);
    signIn(*app, "CLERK", [&] {
        for (const char* form : {"frmErrorLog", "frmAuditTrail"}) {
            const int before = int(window.openForms().size());
            messages.expect("Access denied!", mb::kAnswerOk);
            DoForm(app->formContext(), form);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(before, int(window.openForms().size())) << form;
        }
    });
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(LogViewersTest, TheChangedFieldsAreReadAsJsonAndAnythingElseShowsOneEmptyRow) {
    struct Case {
        QString stored;
        QList<QStringList> rows;
    };
    const Case cases[] = {
        {R"([["cu101","SMITH","SMYTH"]])", {{"cu101", "SMITH", "SMYTH"}}},
        {R"([["cu101","A","B"],["cu105",12.5,true]])",
         {{"cu101", "A", "B"}, {"cu105", "12.5", "true"}}},
        {R"([["cu101","A"]])", {{"cu101", "A", ""}}},
        {"", {kEmptyRow}},
        {"[]", {kEmptyRow}},
        {"cu101\tA\tB", {kEmptyRow}},
        {R"({"cu101":"A"})", {kEmptyRow}},
        {R"([["cu101","A","B","C"]])", {kEmptyRow}},
        {R"([[1,"A","B"]])", {kEmptyRow}},
        {R"([["cu101","A","B"])", {kEmptyRow}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rows, auditValues(c.stored)) << c.stored.toStdString();
}

TEST_F(LogViewersTest, EachAuditRowShowsItsOwnChangedFields) {
    audit("CHANGE", "C1", R"([["cu101","SMITH","SMYTH"]])");
    audit("CHANGE", "C2", R"([["cu101","A","B"],["cu102","X","Y"]])");
    audit("DELETE", "C3", "");
    audit("DELETE", "C4", "not a list");
    auto app = makeApp(true);
    signIn(*app, "SUPERVISOR", [&] {
        auto* form = dynamic_cast<frmAuditTrail*>(open(*app, "frmAuditTrail"));
        ASSERT_NE(nullptr, form);
        EXPECT_FALSE(form->allowsNew());
        EXPECT_EQ((QList<QStringList>{{"cu101", "SMITH", "SMYTH"}}), shownValues(*form));
        form->next();
        EXPECT_EQ((QList<QStringList>{{"cu101", "A", "B"}, {"cu102", "X", "Y"}}),
                  shownValues(*form));
        EXPECT_EQ(QString("C2"), form->findChild<txtmdx*>("txtckeyvalue")->text().trimmed());
        form->next();
        EXPECT_EQ((QList<QStringList>{kEmptyRow}), shownValues(*form));
        form->next();
        EXPECT_EQ((QList<QStringList>{kEmptyRow}), shownValues(*form));
        form->release();
    });
}

TEST_F(LogViewersTest, OnlyAnAdministratorPurgesAndThePurgeRemovesTheMatchingRows) {
    audit("CHANGE", "C1", "");
    audit("DELETE", "C2", "");
    audit("DELETE", "C3", "");
    addUser("BOSS");
    {
        db::Session session(*location);
        db::Cursor& users = session.use("APPUSERS");
        users.setOrder("CUSERID");
        ASSERT_TRUE(users.seek(QString("BOSS").leftJustified(30).toStdString()));
        users.replace("lGroupManager", Value::logical(true));
    }
    auto rows = [&] {
        db::Session session(*location);
        return session.use("appaudit").count();
    };
    {
        auto app = makeApp(true);
        signIn(*app, "BOSS", [&] {
            auto* form = dynamic_cast<frmAuditTrail*>(open(*app, "frmAuditTrail"));
            ASSERT_NE(nullptr, form);
            messages.expect("Access denied!", mb::kAnswerOk);
            form->cmdPurge->click();
            form->release();
        });
    }
    EXPECT_EQ(3, rows());
    auto app = makeApp(true);
    signIn(*app, "SUPERVISOR", [&] {
        auto* form = dynamic_cast<frmAuditTrail*>(open(*app, "frmAuditTrail"));
        ASSERT_NE(nullptr, form);
        messages.expect("2" + getstring("PURGERECORDS_LOC"), mb::kAnswerYes);
        form->cmdPurge->click();
        EXPECT_EQ(QString("Audit Trail Information - Purge Conditions"), conditionTitle);
        form->release();
    });
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(1, rows());
}
