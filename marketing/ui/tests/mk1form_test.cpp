// The search definition form offscreen, with condition forms registered by
// the test: Delete of a description, the buttons' enabling, Inquire, a
// search that matches nobody, the presets that only arm the wizard, a
// condition form that is not there, and conditions outside the dialect.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <deque>

#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "marketing/saved_queries.h"
#include "marketing/testing/query_fixture.h"
#include "marketing/ui/mk1form.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::marketing::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::FormContext;
namespace mb = framework::mb;

// What the condition forms were opened with, whether the search form was
// visible meanwhile, and what they answer (nothing when the list is empty).
struct Opened {
    QString form;
    QString argument;
    // Taken while the condition form is running, since the search form's visibility at that moment
    // can't be read afterwards.
    bool callerVisible;
};
// These globals outlive a single test, so the fixture's constructor empties both lists. The
// QPointer needs no reset, because it turns null when the form it watches is deleted.
std::vector<Opened> openedWith;
std::deque<QString> answers;
QPointer<QWidget> searchForm;

// A condition form named `name`: records what it was opened with and hands
// back the next answer.
framework::ui::FormFactory conditionForm(const QString& name) {
    // The name is captured by value because the factory outlives this call and its reference
    // parameter.
    return framework::testing::answering([name](QVariant* argument) -> std::optional<QVariant> {
        openedWith.push_back({name, framework::testing::argumentText(argument),
                              searchForm && searchForm->isVisible()});
        // An empty queue answers with a null QVariant inside a filled optional, so a test that
        // queues nothing gets a condition form that returns no condition.
        if (answers.empty()) return QVariant();
        QVariant answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

class SearchDefinitionTest : public ::testing::Test {
  protected:
    SearchDefinitionTest() {
        // The stubs are added after the real registrations and under the same names, so the search
        // form opens the stubs in place of the real builders.
        registerMarketingForms(forms);
        for (const char* name : {"frmMktQuery", "frmMktWzdQuery"}) {
            const QString className = QString::fromLatin1(name);
            forms.add(className, conditionForm(className));
        }
        context.app = &app;
        context.messages = &messages;
        context.location = &fixture.location();
        context.forms = &forms;
        openedWith.clear();
        answers.clear();
        // Two customers named Smith and one named Jones, so a search for SMITH has to report 2 and
        // a name outside the list reports nobody.
        for (const char* last : {"Smith", "Smith", "Jones"})
            fixture.add("cu001", {{"cu101", Value::character(std::string("V-") + last)},
                                  {"cu104", Value::character(last)}});
    }
    // The form goes while the registry, messages and context it was created with still exist.
    // Releasing may leave a deferred delete, which is flushed first; the QPointer is then null and
    // the final delete does nothing, or it removes a form that survived.
    ~SearchDefinitionTest() override {
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
    }

    void save(const char* description) {
        fixture.add(kSavedQueryTable, {{"cname", Value::character(kSearchFormKey)},
                                       {"cdescript", Value::character(description)}});
    }

    // EXPECT is used because a function that returns a value can't hold an ASSERT; callers check
    // for null. The window must be active before the test goes on, and searchForm is set last, so
    // the stubs see a form that is already shown.
    mk1form* open() {
        cbaseform* created = forms.create("mk1form", context, nullptr);
        EXPECT_NE(nullptr, created);
        if (!created || !created->start()) return nullptr;
        form = created;
        created->show();
        created->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(created));
        searchForm = created;
        return static_cast<mk1form*>(created);
    }

    static QStringList listed(const mk1form& f) {
        QStringList out;
        for (int i = 0; i < f.lstResults->count(); ++i) out << f.lstResults->item(i)->text();
        return out;
    }
    // Setting the current row from code does not emit itemClicked, which Qt sends for mouse
    // clicks, so the signal is emitted by hand after the row is current.
    static void pick(mk1form& f, int row) {
        f.lstResults->setCurrentRow(row);
        emit f.lstResults->itemClicked(f.lstResults->item(row));
    }
    // Returns -1 when no filter is set, which keeps that case apart from a filter that selects 0
    // rows.
    static long long filtered(mk1form& f) {
        return f.bizCursor()->filter().empty() ? -1 : f.bizCursor()->count();
    }

    // Members are destroyed in reverse order, so the fixture, messages, app and registry outlast
    // the context that points to them.
    marketing::testing::QueryFixture fixture;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    FormContext context;
    QPointer<cbaseform> form;
};

TEST_F(SearchDefinitionTest, DeleteRemovesBothRowsOfADescriptionAndTheButtonsWaitForAPick) {
    save("Dupes");
    save("Keep");
    save("Dupes");
    fixture.add(kSavedQueryTable, {{"cname", Value::character("MK1FORM1")},
                                   {"cdescript", Value::character("Other key")}});
    mk1form* f = open();
    ASSERT_NE(nullptr, f);
    // The rows went in as Dupes, Keep, Dupes but are listed with the equal descriptions together,
    // so the list does not follow storage order.
    EXPECT_EQ(QStringList({"Dupes", "Dupes", "Keep"}), listed(*f));
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    pick(*f, 0);
    EXPECT_TRUE(f->cmdModify->isEnabled());
    // One click takes both rows called Dupes, and the selection goes with them, which is why the
    // three buttons are disabled again.
    f->cmdDelete->click();
    EXPECT_EQ(QStringList({"Keep"}), listed(*f));
    for (auto* b : {f->cmdModify, f->cmdInquire, f->cmdDelete}) EXPECT_FALSE(b->isEnabled());
    pick(*f, 0);
    for (auto* b : {f->cmdModify, f->cmdInquire, f->cmdDelete}) EXPECT_TRUE(b->isEnabled());
}

TEST_F(SearchDefinitionTest, InquireOpensTheSearchReadOnlyAndStillAppliesIt) {
    save("Smiths");
    mk1form* f = open();
    ASSERT_NE(nullptr, f);
    pick(*f, 0);
    // UPPER folds the stored name, so "Smith" equals "SMITH" and both Smith rows match while Jones
    // does not.
    answers = {"UPPER(cu001.cu104) = \"SMITH\""};
    messages.expect("2 record(s) match the specified conditions!", mb::kAnswerOk);
    f->cmdInquire->click();
    ASSERT_EQ(1u, openedWith.size());
    EXPECT_EQ(QStringLiteral("frmMktQuery"), openedWith[0].form);
    EXPECT_EQ(QStringLiteral("*MKT-INQ*Smiths"), openedWith[0].argument);
    // The mask keeps bits 4 to 7 of the type, so the low four bits don't affect the comparison.
    EXPECT_EQ(mb::kInformation, messages.shown.back().type & 0xF0);
    EXPECT_EQ(2, filtered(*f));
}

TEST_F(SearchDefinitionTest, ASearchMatchingNobodyLeavesNoFilter) {
    mk1form* f = open();
    ASSERT_NE(nullptr, f);
    // The first answer sets a filter of 2 rows. The second matches nobody, and the result must be
    // no filter at all, not the earlier one kept.
    answers = {"UPPER(cu001.cu104) = \"SMITH\"", "cu001.cu104 = \"Nobody\""};
    messages.expect("2 record(s) match", mb::kAnswerOk)
        .expect("No records match the specified conditions! Filter not set.", mb::kAnswerOk);
    f->cmdSearch->click();
    EXPECT_EQ(2, filtered(*f));
    f->cmdSearch->click();
    EXPECT_EQ(-1, filtered(*f));
    EXPECT_EQ(mb::kExclamation, messages.shown.back().type & 0xF0);
    // Search passes an empty argument, where Inquire passes a prefix and a description; the second
    // opening doesn't carry anything over from the first.
    EXPECT_EQ(QStringLiteral(""), openedWith[1].argument);
}

TEST_F(SearchDefinitionTest, ThePresetsOfTheWizard) {
    mk1form* f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(19, f->presetButtons.size());
    // Preset buttons are found by object name, "cmd" followed by the code, so V07 is looked up as
    // cmdV07.
    auto button = [f](const char* code) {
        return f->findChild<framework::ui::ccommandbutton*>(QStringLiteral("cmd") + code);
    };
    // R.O. DATE only arms the wizard; the menu's filter request opens it.
    button("V07")->click();
    EXPECT_TRUE(openedWith.empty());
    EXPECT_EQ(QStringLiteral("frmMktWzdQuery"), f->cfilterform);
    // The armed code travels as the wizard's argument. The search form hides while the wizard is
    // open and is visible again once it closes.
    f->perform(framework::ui::FormOp::Filter);
    ASSERT_EQ(1u, openedWith.size());
    EXPECT_EQ(QStringLiteral("frmMktWzdQuery"), openedWith[0].form);
    EXPECT_EQ(QStringLiteral("V07"), openedWith[0].argument);
    EXPECT_FALSE(openedWith[0].callerVisible);
    EXPECT_TRUE(f->isVisible());
    // A preset that runs opens the wizard at once; Add goes back to the free form.
    button("S01")->click();
    ASSERT_EQ(2u, openedWith.size());
    EXPECT_EQ(QStringLiteral("S01"), openedWith[1].argument);
    f->cmdSearch->click();
    EXPECT_EQ(QStringLiteral("frmMktQuery"), openedWith[2].form);
    EXPECT_TRUE(f->cprequery.isEmpty());
    // No answers were queued, so all three condition forms returned null and no search ran; a
    // search that ran would have reported its result.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SearchDefinitionTest, AConditionFormNotRegisteredChangesNothing) {
    forms.remove("frmMktQuery");
    mk1form* f = open();
    ASSERT_NE(nullptr, f);
    // An empty text expects a message without fixing its wording.
    messages.expect("", mb::kAnswerOk);
    f->cmdSearch->click();
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_EQ(-1, filtered(*f));
}

TEST_F(SearchDefinitionTest, AConditionOutsideTheDialectIsRefused) {
    mk1form* f = open();
    ASSERT_NE(nullptr, f);
    // The first condition shows why refusal matters: OR .T. is true for any row, so applying it
    // would select all customers.
    for (const char* condition :
         {"cu001.cu104 = \"X\" OR .T.", "cu001.cu117 = \"S-\"", "LEN(cu001.cu104) > 0"}) {
        answers = {QString::fromLatin1(condition)};
        messages.expect("", mb::kAnswerOk);
        f->cmdSearch->click();
        EXPECT_EQ(-1, filtered(*f)) << condition;
        EXPECT_EQ(mb::kExclamation, messages.shown.back().type & 0xF0) << condition;
        // Both outcomes of a search that ran, "record(s) match" and "No records match", contain
        // this word. Its absence shows that the condition was refused and not evaluated.
        EXPECT_EQ(std::string::npos, messages.shown.back().text.toStdString().find("match"));
    }
}

// The framework's own search, with the builder as its condition form,
// reads the builder's text strictly: another dialect is refused.
TEST_F(SearchDefinitionTest, TheFrameworksSearchReadsTheBuildersTextStrictly) {
    forms.add("frmsaquery", conditionForm("frmsaquery"));
    mk1form* f = open();
    ASSERT_NE(nullptr, f);
    // cSearchForm names the form that search() opens, so the stub registered above supplies the
    // condition text.
    f->cSearchForm = "frmsaquery";
    answers = {"UPPER(cu001.cu104) = \"SMITH\"", "cu104 = \"Smith\" OR .T."};
    f->search();
    EXPECT_EQ(2, filtered(*f));
    // The framework's search reports its count as a notice, not a message box, which is why just
    // one message has been shown after the second search.
    EXPECT_TRUE(messages.notices.contains("2 Records Found"));
    messages.expect("", mb::kAnswerOk);
    f->search();
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kExclamation, messages.shown.back().type & 0xF0);
    // A refused condition leaves the earlier filter of 2 rows in place, unlike a search from
    // cmdSearch that matches nobody, which clears it.
    EXPECT_EQ(2, filtered(*f));
}

}  // namespace
}  // namespace torq::marketing::ui
