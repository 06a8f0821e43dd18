// The condition builder driven offscreen: quotes typed or pasted, the zero
// question, Blank with Not, removal of the only condition, OK and Exit,
// and save, overwrite and restore of condition sets through QXQuery.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <deque>

#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/frm_qvx_dialogs.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "marketing/saved_queries.h"
#include "marketing/testing/query_fixture.h"
#include "marketing/ui/frmsaquery.h"
#include "marketing/ui/mk1form.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::marketing::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::FormContext;
namespace mb = framework::mb;

// The save and restore dialogs: each answers the next value of its list
// and closes at once.
std::deque<QVariant> dialogAnswers;

// Google Test builds a fresh fixture for each test, so no form or expected message carries over.
// The context holds the addresses of app, messages and forms, which is why the forms are destroyed
// in the destructor's body, while those members are still alive.
class BuilderFormTest : public ::testing::Test {
  protected:
    BuilderFormTest() {
        registerMarketingForms(forms);
        // Both dialogs draw on the one queue, so answers go out in the order the dialogs open,
        // whichever of them asks. An empty queue gives an invalid QVariant.
        for (const char* dialog : {"frmQVXSaveQuery", "frmQVXRestoreQuery"})
            forms.add(dialog, framework::testing::answering([](QVariant*) {
                          if (dialogAnswers.empty()) return QVariant();
                          const QVariant answer = dialogAnswers.front();
                          dialogAnswers.pop_front();
                          return answer;
                      }));
        context.app = &app;
        context.messages = &messages;
        context.location = &fixture.location();
        context.forms = &forms;
        // The queue is at namespace scope and outlives the fixture; clearing it keeps an answer
        // one test left unused from reaching the next.
        dialogAnswers.clear();
    }
    ~BuilderFormTest() override {
        // Three steps in order: release what is still open, deliver the deferred deletions, then
        // delete what is left. A QPointer turns null when its form dies, so the last loop cannot
        // delete a form twice.
        for (QPointer<cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<cbaseform>& f : opened) delete f.data();
    }

    // Creates, starts and shows the builder, by default captioned "Search" over the table qt001.
    // It returns nullptr when the form can't be made or start() refuses, so callers check the
    // result first.
    frmsaquery* open(QVariant argument = QVariantList{QString("Search"), QString("qt001")}) {
        cbaseform* form = forms.create("frmsaquery", context, &argument);
        EXPECT_NE(nullptr, form);
        if (!form) return nullptr;
        // Noted before start(), so that a form which refuses to start is still cleaned up by the
        // destructor.
        opened << form;
        if (!form->start()) return nullptr;
        form->show();
        form->activateWindow();
        // Qt gives the keyboard focus to a widget only in the active window, and these tests turn
        // on focus moving between boxes.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        auto* builder = static_cast<frmsaquery*>(form);
        // The name saved sets are looked up by. The tampered rows below carry the same "frmTest"
        // in cname, while a row under "other" is not found.
        builder->cname = "frmTest";
        return builder;
    }

    // Chooses the field with the prompt and the operator.
    static void choose(frmsaquery& form, const QString& prompt, const QString& op) {
        // findText gives -1 for a missing entry. An ASSERT here leaves this helper alone, not the
        // test, so the test runs on after a failed choice.
        const int field = form.cboFields->findText(prompt);
        ASSERT_GE(field, 0) << prompt.toStdString();
        form.cboFields->setCurrentIndex(field);
        // Looked up after the field has been set, so the index fits the operator list as that
        // change left it.
        const int at = form.cboOperator->findText(op);
        ASSERT_GE(at, 0) << op.toStdString();
        form.cboOperator->setCurrentIndex(at);
    }
    // Types into the first value box and leaves it.
    static void typeAndLeave(frmsaquery& form, const QString& keys) {
        // A message or dialog may have taken the activation since the last typing, and without it
        // the focus changes below would not arrive.
        if (!form.isActiveWindow()) {
            form.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        }
        form.txtValue1->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(form.txtValue1, keys);
        // Leaving the box is what adds the condition; typing alone does not. The events are
        // processed afterwards so that work posted by the focus change is done before the test
        // looks.
        form.lstConditions->setFocus();
        QCoreApplication::processEvents();
    }

    marketing::testing::QueryFixture fixture;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    FormContext context;
    QList<QPointer<cbaseform>> opened;
};

// The "first" in the name is about the selection, not the position: entry 0 is V.I.N., yet Last
// Name is the current one. Save is off because no condition exists yet.
TEST_F(BuilderFormTest, OffersTheTablesFieldsWithLastNameFirstAndTheCaption) {
    frmsaquery* form = open(QVariantList{QString("Find"), QString("cu001, qt001")});
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QStringLiteral("Find"), form->windowTitle());
    EXPECT_EQ(10, form->cboFields->count());
    EXPECT_EQ(QStringLiteral("V.I.N."), form->cboFields->itemText(0));
    EXPECT_EQ(QStringLiteral("Code"), form->cboFields->itemText(3));
    EXPECT_EQ(QStringLiteral("Last Name"), form->cboFields->currentText());
    EXPECT_FALSE(form->cmdSave->isEnabled());
}

// A caller that may or may not be left.
class CallerForm : public cbaseform {
  public:
    using cbaseform::cbaseform;
    // Lets the test decide whether the caller agrees to go. With false, the builder's start() is
    // expected to fail.
    bool QueryUnload() override { return mayLeave; }
    bool mayLeave = true;
};

TEST_F(BuilderFormTest, NoneAsTheFieldListOrACallerThatStaysRefusesTheForm) {
    CallerForm caller(context);
    caller.setObjectName("cu_frm1");
    // A QVariant keeps the static type it is given, so the pointer is first turned into a QObject*
    // to be stored as one.
    QObject* callerObject = &caller;
    struct Row {
        QVariantList argument;
        bool mayLeave;
        bool opens;
    };
    // In order: "[none]" with blanks around it refuses the form; a named field opens it; a caller
    // that stays refuses it; a caller alone, with no caption or tables, opens it.
    const Row rows[] = {
        {{QString("Find"), QString("qt001"), QString(" [none] ")}, true, false},
        {{QString("Find"), QString("qt001"), QString("qt001.fc")}, true, true},
        {{QString("Find"), QVariant::fromValue(callerObject)}, false, false},
        {{QVariant::fromValue(callerObject)}, true, true},
    };
    for (const Row& row : rows) {
        caller.mayLeave = row.mayLeave;
        QVariant argument = row.argument;
        cbaseform* form = forms.create("frmsaquery", context, &argument);
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(row.opens, form->start()) << row.argument.size();
        // Just the last row has a single argument. The name then comes from the caller's object
        // name, and the caption falls back to "Search".
        if (row.opens && row.argument.size() == 1) {
            EXPECT_EQ(QStringLiteral("cu_frm1"), static_cast<frmsaquery*>(form)->cname);
            EXPECT_EQ(QStringLiteral("Search"), form->windowTitle());
        }
        // These forms are not in the fixture's list, so each row clears up its own. The guard
        // turns null if the deferred deletion already destroyed the form, and deleting null does
        // nothing.
        QPointer<cbaseform> guard(form);
        if (row.opens) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete guard.data();
    }
}

TEST_F(BuilderFormTest, AQuoteTypedOrPastedAddsNothing) {
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    choose(*form, "Code", "Is Equal To");
    const QString warning = framework::getstring("NOQUOTESALLOWED_LOC");
    // Expected before the key press, because the message is raised and answered while the key is
    // being handled.
    messages.expect(warning, mb::kAnswerOk);
    form->txtValue1->setFocus();
    // Two keys are sent, a and the quote: the a stays, the quote is dropped and one warning
    // appears.
    QTest::keyClicks(form->txtValue1, "a\"");
    EXPECT_EQ(QStringLiteral("a"), form->txtValue1->text());
    ASSERT_EQ(1u, messages.shown.size());
    // The mask keeps the bits that tell the kind of message, so the rest of the type doesn't
    // matter to the comparison.
    EXPECT_EQ(mb::kExclamation, messages.shown[0].type & 0xF0);
    messages.expect(warning, mb::kAnswerOk);
    // setText stands for a paste: it passes no key press, so this quote is caught when the box is
    // left. The second warning comes and the value is not added.
    form->txtValue1->setText("x\"y");
    form->lstConditions->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(2u, messages.shown.size());
    EXPECT_EQ(0, form->lstConditions->topLevelItemCount());
    EXPECT_TRUE(form->builder().conditions().isEmpty());
}

TEST_F(BuilderFormTest, ATypedZeroAsksNothingAndADefaultZeroAsks) {
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    choose(*form, "Amount", "Is Equal To");
    // A zero the user typed is taken as meant: the condition "qt001.fn = 0" is added without a
    // question.
    typeAndLeave(*form, "0");
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(1, form->builder().conditions().size());
    EXPECT_EQ(QStringLiteral("qt001.fn = 0"), form->builder().conditions()[0].code);

    choose(*form, "Amount", "Is Greater Than");
    messages.expect("Include Zero Value?", mb::kAnswerNo);
    // The box is entered and left with no key pressed, so the zero in it is the default one. That
    // raises the question, and No keeps the count at 1.
    form->txtValue1->setFocus();
    form->lstConditions->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(1, form->builder().conditions().size());
    EXPECT_EQ(mb::kQuestion, messages.shown.back().type & 0xF0);
}

TEST_F(BuilderFormTest, BlankWithNotAddsAtOnce) {
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    form->cboFields->setCurrentIndex(form->cboFields->findText("Birth Date"));
    // Not must be ticked before the operator is picked, since picking Is Blank adds the condition
    // at once and a later tick would come too late.
    form->chkNot->setChecked(true);
    form->cboOperator->setCurrentIndex(form->cboOperator->findText("Is Blank"));
    ASSERT_EQ(1, form->lstConditions->topLevelItemCount());
    EXPECT_EQ(QStringLiteral("Birth Date Is Not Blank"),
              form->lstConditions->topLevelItem(0)->text(0));
    EXPECT_EQ(QStringLiteral("N/A"), form->lstConditions->topLevelItem(0)->text(1));
    EXPECT_EQ(QStringLiteral("NOT EMPTY(qt001.fd)"), form->builder().buildReturn());
    // After the add the operator is back at Is Equal To, unlike Is In List, which stays chosen for
    // further values.
    EXPECT_EQ(QStringLiteral("Is Equal To"), form->cboOperator->currentText());
    EXPECT_TRUE(form->cmdSave->isEnabled());
}

TEST_F(BuilderFormTest, RemovingTheOnlyConditionDisablesSaveAndOkReturnsEmptyText) {
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    choose(*form, "Code", "Is Equal To");
    typeAndLeave(*form, "abc");
    ASSERT_EQ(1, form->lstConditions->topLevelItemCount());
    EXPECT_TRUE(form->cmdSave->isEnabled());
    messages.expect("Remove Condition?", mb::kAnswerYes);
    form->lstConditions->setFocus();
    QTest::keyClick(form->lstConditions, Qt::Key_Delete);
    EXPECT_EQ(0, form->lstConditions->topLevelItemCount());
    EXPECT_FALSE(form->cmdSave->isEnabled());
    form->cboFields->setFocus();
    form->OK();
    // OK answers with a text even when no condition is left, where Cancel() answers with null.
    EXPECT_EQ(QVariant(QString()), form->uRetVal());
    EXPECT_TRUE(messages.notices.contains("Search in progress..."));
}

TEST_F(BuilderFormTest, OkJoinsTheConditionsAndExitGivesNull) {
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    choose(*form, "Code", "Is In List");
    typeAndLeave(*form, "a");
    // No new choice is needed, as Is In List stays selected. Both values end up in one INLIST,
    // upper-cased to match the UPPER() around the field.
    typeAndLeave(*form, "b");
    choose(*form, "Active", "Is");
    // Entering and leaving the list of values is enough: what it shows is taken, here giving
    // "qt001.fl = .T.".
    form->cboValues->setFocus();
    form->lstConditions->setFocus();
    QCoreApplication::processEvents();
    form->cboFields->setFocus();
    form->OK();
    EXPECT_EQ(QVariant(QStringLiteral("INLIST(UPPER(qt001.fc),\"A\",\"B\") AND qt001.fl = .T.")),
              form->uRetVal());
    // Cancel after OK replaces the text already returned, so the last of the two decides.
    form->Cancel();
    EXPECT_TRUE(form->uRetVal().isNull());
}

TEST_F(BuilderFormTest, EscAsksBeforeDroppingAConditionAndThenGivesNull) {
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    choose(*form, "Code", "Is Equal To");
    typeAndLeave(*form, "a");
    const QString discard = framework::getstring("DISCARDCHANGES_LOC");
    messages.expect(discard, mb::kAnswerNo);
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ(1, form->lstConditions->topLevelItemCount());
    // Removing it is an edit too.
    messages.expect("Remove Condition?", mb::kAnswerYes).expect(discard, mb::kAnswerYes);
    // The list is empty after this, yet Esc still asks: the question hangs on there having been
    // edits, not on the number of conditions. The two answers are used in order, removal first.
    form->removecondition();
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(form->isReleased());
    EXPECT_TRUE(form->uRetVal().isNull());
}

TEST_F(BuilderFormTest, BetweenMovesToTheSecondBoxAndAddsOnceBothAreFilled) {
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    choose(*form, "Amount", "Is Between");
    EXPECT_TRUE(form->txtValue2->isVisible());
    EXPECT_TRUE(form->lblAnd->isVisible());
    form->txtValue1->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(form->txtValue1, "1");
    // Leaving the first box with the second still empty must not add a condition; the focus goes
    // to the second box and stays there.
    form->txtValue1->clearFocus();
    form->txtValue2->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->builder().conditions().isEmpty());
    EXPECT_TRUE(form->txtValue2->hasFocus());
    QCoreApplication::processEvents();
    QTest::keyClicks(form->txtValue2, "9");
    form->lstConditions->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(1, form->lstConditions->topLevelItemCount());
    // The values 1 and 9 give both forms of the condition: the English text in the list and
    // BETWEEN(qt001.fn, 1, 9) in the code.
    EXPECT_EQ(QStringLiteral("Amount Is Between 1 And 9"),
              form->lstConditions->topLevelItem(0)->text(0));
    EXPECT_EQ(QStringLiteral("BETWEEN(qt001.fn, 1, 9)"), form->builder().buildReturn());
    EXPECT_FALSE(form->txtValue2->isVisible());
}

TEST_F(BuilderFormTest, AfterAListValueTheConditionListSendsTheFocusBack) {
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    choose(*form, "Code", "Is In List");
    typeAndLeave(*form, "a");
    QCoreApplication::processEvents();
    // typeAndLeave put the focus on the condition list, so finding it in the value box shows that
    // the list handed it back.
    EXPECT_TRUE(form->txtValue1->hasFocus());
    EXPECT_EQ(QStringLiteral("Is In List"), form->cboOperator->currentText());
    EXPECT_TRUE(form->txtValue1->text().trimmed().isEmpty());
}

TEST_F(BuilderFormTest, SaveOverwriteAndRestoreRoundTrip) {
    {
        frmsaquery* form = open();
        ASSERT_NE(nullptr, form);
        choose(*form, "Code", "Is Equal To");
        typeAndLeave(*form, "abc");
        dialogAnswers = {QStringLiteral("Mine")};
        messages.expect("Query Saved!", mb::kAnswerOk);
        form->savequery();
        // Code and Is Equal To are still selected after the first add, so a second value can be
        // typed straight away.
        typeAndLeave(*form, "def");
        // The name differs from the saved "Mine" only in case and still counts as the same query,
        // hence the overwrite question.
        dialogAnswers = {QStringLiteral("MINE")};
        messages.expect("This Query already exists. Do you want to overwrite it?", mb::kAnswerYes)
            .expect("Query Saved!", mb::kAnswerOk);
        form->savequery();
        form->Cancel();
    }
    // Reopening makes the restore read what was stored. The context's location pointer was taken
    // before this and has to be taken again.
    fixture.reopen();
    context.location = &fixture.location();
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    dialogAnswers = {true};
    form->restorequery();
    // The overwritten set holds "abc" and "def", in the order they were added. No overwrite
    // question is expected, because the new form has no condition to lose.
    ASSERT_EQ(2, form->lstConditions->topLevelItemCount());
    EXPECT_EQ(QStringLiteral("Code Is Equal To def"),
              form->lstConditions->topLevelItem(1)->text(0));
    EXPECT_EQ(QStringLiteral("UPPER(qt001.fc) = \"ABC\" AND UPPER(qt001.fc) = \"DEF\""),
              form->builder().buildReturn());
    db::Cursor& q = fixture.session().use(kSavedQueryTable, "probe");
    // Two saves leave one row, so the second replaced the first instead of adding to it.
    EXPECT_EQ(1, q.count());
}

TEST_F(BuilderFormTest, RestoreWithNothingSavedForTheKeySaysSo) {
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    // A query does exist, but under "other" and not this form's "frmTest", so it must not be
    // offered.
    fixture.add(kSavedQueryTable,
                {{"cname", Value::character("other")}, {"cdescript", Value::character("Theirs")}});
    messages.expect("There are no saved queries for this report.", mb::kAnswerOk);
    form->restorequery();
    EXPECT_EQ(mb::kInformation, messages.shown.back().type & 0xF0);
}

TEST_F(BuilderFormTest, TamperedRowsAreRefusedAndChangeNothing) {
    // In order: an extra OR after the condition, a field of a table the form wasn't opened with, a
    // function around the field, text that is no array, and two conditions against the single
    // description stored in menglish.
    const char* codes[] = {
        "[[\"qt001.fc = \\\"X\\\" OR .T.\"]]",
        "[[\"cu001.cu104 = \\\"X\\\"\"]]",
        "[[\"LEFT(qt001.fc,1) = \\\"X\\\"\"]]",
        "not an array",
        "[[\"qt001.fc = \\\"X\\\"\"],[\"qt001.fc = \\\"Y\\\"\"]]",
    };
    frmsaquery* form = open();
    ASSERT_NE(nullptr, form);
    choose(*form, "Code", "Is Equal To");
    typeAndLeave(*form, "keep");
    for (const char* code : codes) {
        db::Cursor& old = fixture.session().use(kSavedQueryTable, "tamper");
        // The row of the previous round is marked deleted, so that each round restores its own row
        // and no earlier one.
        for (old.goTop(); !old.eof(); old.skip()) old.markDeleted();
        fixture.session().close("tamper");
        fixture.add(kSavedQueryTable, {{"cname", Value::character("frmTest")},
                                       {"cdescript", Value::character("Bad")},
                                       {"mcode", Value::memo(code)},
                                       {"menglish", Value::memo("[[\"x\",\"No\"]]")}});
        dialogAnswers = {true};
        messages.expect("Overwrite Current Query Condition(s)?", mb::kAnswerYes)
            .expect("The saved query information is invalid. Unable to restore.", mb::kAnswerOk);
        form->restorequery();
        // The user agreed to overwrite, and still the first condition stands: a refused set must
        // leave the current one whole. The code is printed to tell which row failed.
        EXPECT_EQ(QStringLiteral("UPPER(qt001.fc) = \"KEEP\""), form->builder().buildReturn())
            << code;
    }
}

}  // namespace
}  // namespace torq::marketing::ui
