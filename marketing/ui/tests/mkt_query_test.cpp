// The marketing search builders offscreen: a search built, saved, reloaded
// and applied through the search definition form; the description's quote;
// a stored condition edited by hand; inquire; Exit with and without
// conditions; the saves' look-up; the load dialog; a second search form's
// key; searches saved from the search definition form listed there; the
// fields in prompt order; and the predefined searches with their
// department and date ranges.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "marketing/saved_queries.h"
#include "marketing/testing/query_fixture.h"
#include "marketing/ui/mk1form.h"
#include "marketing/ui/mkt_query.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::marketing::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::FormContext;
namespace mb = framework::mb;

// Runs the real builders, wizard and load dialog against a fixture database. Forms under test get
// a plain form called mk1form1 as their caller, and that object name becomes the key under which
// searches are saved.
class MarketingSearchTest : public ::testing::Test {
  protected:
    MarketingSearchTest() {
        registerMarketingForms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &fixture.location();
        context.forms = &forms;
        context.host = &host;
        // Make and Sex are character fields and Model Year is numeric, so the tests cover both
        // kinds of condition. The fixture offers further fields of its own, such as First Name and
        // V.I.N.
        fixture.offer("cu001", "cu146", "C", 20, 0, "Make", 20);
        fixture.offer("cu001", "cu145", "N", 4, 0, "Model Year", 21);
        fixture.offer("cu001", "cu119", "C", 1, 0, "Sex", 22);
        caller.setObjectName("mk1form1");
    }
    // Forms are released first, then pending deferred deletes run, and whatever is left is
    // deleted. The QPointers turn null for forms already gone, so none is deleted twice.
    ~MarketingSearchTest() override {
        for (QPointer<cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<cbaseform>& f : opened) delete f.data();
    }

    // The cast to Form is unchecked, so className must name a form of that type. The argument is a
    // list of parameter, table and calling form, in that order.
    template <class Form>
    Form* open(const char* className, const QString& parameter, QObject* from = nullptr) {
        QVariant argument =
            QVariantList{parameter, QString("cu001"), QVariant::fromValue(from ? from : &caller)};
        cbaseform* form = forms.create(className, context, &argument);
        EXPECT_NE(nullptr, form);
        if (!form) return nullptr;
        // Recorded before start, so the destructor also cleans up a form that fails to start.
        opened << form;
        if (!form->start()) return nullptr;
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return static_cast<Form*>(form);
    }
    frmMktQuery* builder(const QString& parameter = QString()) {
        return open<frmMktQuery>("frmMktQuery", parameter);
    }

    // Presets lock the field list, and then the prompt is ignored and only the operator is chosen.
    // A failed ASSERT leaves this helper but not the test that called it.
    static void choose(frmsaquery& form, const QString& prompt, const QString& op) {
        if (form.cboFields->isEnabled()) {
            const int field = form.cboFields->findText(prompt);
            ASSERT_GE(field, 0) << prompt.toStdString();
            form.cboFields->setCurrentIndex(field);
        }
        const int at = form.cboOperator->findText(op);
        ASSERT_GE(at, 0) << op.toStdString();
        form.cboOperator->setCurrentIndex(at);
    }
    // Typing alone does not complete a value; in the free builder, moving the focus to the
    // condition list does. Events are processed after both focus changes so the form has reacted
    // before the next step.
    static void typeAndLeave(frmsaquery& form, const QString& keys) {
        form.txtValue1->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(form.txtValue1, keys);
        form.lstConditions->setFocus();
        QCoreApplication::processEvents();
    }
    static QStringList texts(const frmsaquery& form) {
        QStringList out;
        for (int i = 0; i < form.lstConditions->topLevelItemCount(); ++i)
            out << form.lstConditions->topLevelItem(i)->text(0);
        return out;
    }
    // Opens the table under an alias of its own and closes it again, so the count reads the stored
    // rows without moving a cursor that a form may be using.
    long long savedRows(const QString& key) {
        db::Cursor& c = fixture.session().use(kSavedQueryTable, "probe_rows");
        const long long n =
            c.count(db::Condition([&](const db::Cursor& row) { return hasQueryName(row, key); }));
        fixture.session().close("probe_rows");
        return n;
    }
    void addCustomer(const char* make, int year) {
        fixture.add("cu001", {{"cu146", Value::character(make)},
                              {"cu145", Value::numeric(Decimal::fromInt(year))}});
    }

    // "FORD 2016+": Make Is Equal To FORD (case observed) and Model Year
    // Is Greater Than 2015.
    void buildFord(frmMktQuery& form) {
        choose(form, "Make", "Is Equal To");
        // With the box checked the comparison is folded to capitals, as the search by sex shows,
        // and a customer stored as "Ford" would match too.
        form.chkIgnoreCase->setChecked(false);
        typeAndLeave(form, "FORD");
        choose(form, "Model Year", "Is Greater Than");
        typeAndLeave(form, "2015");
        form.txtSrchDesc->setText("FORD 2016+");
    }

    // The order matters: caller is built from context, so it must be declared after it, and both
    // are destroyed before the services declared above them.
    marketing::testing::QueryFixture fixture;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::testing::StatusBarHost host;
    framework::ui::FormRegistry forms;
    FormContext context;
    cbaseform caller{context};
    QList<QPointer<cbaseform>> opened;
};

TEST_F(MarketingSearchTest, ASavedSearchReloadsAndSelectsItsCustomersThroughTheSearchForm) {
    // Three rows fit FORD and later than 2015: 2016, 2018 and 2021. FORD 2015 fails on the strict
    // comparison, "Ford" 2019 on case, and GM and TOYOTA on the make.
    for (const auto& [make, year] : std::vector<std::pair<const char*, int>>{
             {"FORD", 2016}, {"FORD", 2018}, {"FORD", 2021}, {"FORD", 2015},
             {"Ford", 2019}, {"GM", 2019}, {"TOYOTA", 2017}})
        addCustomer(make, year);
    {
        frmMktQuery* form = builder();
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(QStringLiteral("Search Definition"), form->windowTitle());
        buildFord(*form);
        form->cmdSave->click();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(1, savedRows("mk1form1"));
        EXPECT_EQ(QStringLiteral("Search definition \"FORD 2016+\" saved with 2 condition(s)."),
                  host.status);
        // Saved: Exit has nothing to ask.
        form->Cancel();
        // Cancel returns null even after a save, so saving a search does not by itself apply it.
        EXPECT_TRUE(form->uRetVal().isNull());
    }
    // A bare description opens the search for modification, mode "M"; the inquire prefix in front
    // of it gives mode "I" instead.
    frmMktQuery* modify = builder("FORD 2016+");
    ASSERT_NE(nullptr, modify);
    EXPECT_EQ(QStringLiteral("M"), modify->caction);
    EXPECT_EQ(QStringList({"Make Is Equal To FORD", "Model Year Is Greater Than 2015"}),
              texts(*modify));
    // Loading another search is closed off while an existing one is being modified.
    EXPECT_FALSE(modify->cmdRestore->isEnabled());
    EXPECT_EQ(QStringLiteral("FORD 2016+"), modify->txtSrchDesc->text());
    modify->Cancel();
    // Released before the search form opens, so this builder can't be taken for the one that
    // Inquire brings up.
    modify->release();

    // Applied from the search definition form through the real builder.
    cbaseform* created = forms.create("mk1form", context, nullptr);
    ASSERT_NE(nullptr, created);
    opened << created;
    ASSERT_TRUE(created->start());
    created->show();
    created->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(created));
    auto* search = static_cast<mk1form*>(created);
    ASSERT_EQ(1, search->lstResults->count());
    search->lstResults->setCurrentRow(0);
    emit search->lstResults->itemClicked(search->lstResults->item(0));
    // The click on Inquire does not return until the modal builder closes. The timer is therefore
    // armed first and fires inside the builder's own event loop, where it finds the builder as the
    // active modal widget and presses OK.
    QTimer::singleShot(0, [] {
        if (auto* b = qobject_cast<frmMktQuery*>(QApplication::activeModalWidget())) b->OK();
    });
    // Queued before the click for the same reason: the message appears before click() returns.
    messages.expect("3 record(s) match the specified conditions!", mb::kAnswerOk);
    search->cmdInquire->click();
    EXPECT_EQ(3, search->bizCursor()->count());
}

// The search definition form names itself in capitals ("MK1FORM1"): what
// its builder saves is listed at once and after the form is opened again,
// and Modify opens it.
TEST_F(MarketingSearchTest, ASearchSavedFromTheSearchFormIsListedThereAndModifies) {
    // The failure branches return a typed null so that all returns of the lambda agree on
    // mk1form*.
    const auto openSearch = [this] {
        cbaseform* created = forms.create("mk1form", context, nullptr);
        EXPECT_NE(nullptr, created);
        if (!created) return static_cast<mk1form*>(nullptr);
        opened << created;
        if (!created->start()) return static_cast<mk1form*>(nullptr);
        created->show();
        created->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(created));
        return static_cast<mk1form*>(created);
    };
    const auto listed = [](const mk1form& f) {
        QStringList out;
        for (int i = 0; i < f.lstResults->count(); ++i) out << f.lstResults->item(i)->text();
        return out;
    };
    mk1form* search = openSearch();
    ASSERT_NE(nullptr, search);
    EXPECT_TRUE(listed(*search).isEmpty());
    QString key;
    // Runs inside the modal builder opened by the click below. The key is copied out here because
    // the builder may be gone once the click returns. Cancel follows the save, so nothing is asked
    // and no filter is set.
    QTimer::singleShot(0, [this, &key] {
        auto* b = qobject_cast<frmMktQuery*>(QApplication::activeModalWidget());
        if (!b) return;
        key = b->cname;
        buildFord(*b);
        b->cmdSave->click();
        b->Cancel();
    });
    search->cmdSearch->click();
    // If the timer had found no builder, key would still be empty, so this also proves that the
    // lambda did its work.
    EXPECT_EQ(QStringLiteral("MK1FORM1"), key);
    EXPECT_EQ(QStringList({"FORD 2016+"}), listed(*search));
    // The new entry is listed but not picked, so Modify waits for a click on it.
    EXPECT_FALSE(search->cmdModify->isEnabled());
    search->lstResults->setCurrentRow(0);
    emit search->lstResults->itemClicked(search->lstResults->item(0));
    ASSERT_TRUE(search->cmdModify->isEnabled());
    QString mode;
    QStringList loaded;
    // This time the builder is only read: its mode and conditions are copied into locals before
    // Cancel closes it.
    QTimer::singleShot(0, [&mode, &loaded, &key] {
        auto* b = qobject_cast<frmMktQuery*>(QApplication::activeModalWidget());
        if (!b) return;
        mode = b->caction;
        loaded = texts(*b);
        key = b->cname;
        b->Cancel();
    });
    // Clearing the key after arming the timer is in order, because the lambda runs only when the
    // click below starts the builder's event loop.
    key.clear();
    search->cmdModify->click();
    EXPECT_EQ(QStringLiteral("MK1FORM1"), key);
    EXPECT_EQ(QStringLiteral("M"), mode);
    EXPECT_EQ(QStringList({"Make Is Equal To FORD", "Model Year Is Greater Than 2015"}), loaded);
    // A predefined search is saved under the same key while the form
    // stands aside for it.
    key.clear();
    // The wizard saves as part of OK, so unlike the free builder it needs no separate click on
    // Save.
    QTimer::singleShot(0, [&key] {
        auto* b = qobject_cast<frmMktWzdQuery*>(QApplication::activeModalWidget());
        if (!b) return;
        key = b->cname;
        choose(*b, "Sex", "Is Equal To");
        typeAndLeave(*b, "f");
        b->OK();
    });
    // No customers were added in this test, so the search matches nobody. The wizard's definition
    // is saved all the same, as the list shows afterwards.
    messages.expect("No records match the specified conditions! Filter not set.", mb::kAnswerOk);
    search->findChild<QPushButton*>("cmdS03")->click();
    EXPECT_EQ(QStringLiteral("MK1FORM1"), key);
    EXPECT_EQ(QStringList({"FORD 2016+", "Sales Customers by Sex"}), listed(*search));
    // Closed and opened again, as after a restart.
    search->release();
    // Flushes the deferred delete so the first form is really gone and the second one reads its
    // list from the table.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mk1form* again = openSearch();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(QStringList({"FORD 2016+", "Sales Customers by Sex"}), listed(*again));
}

// Every searchable field is offered by its prompt, whatever its display
// order; a named field list keeps the order it names.
TEST_F(MarketingSearchTest, TheFieldsAreOfferedInPromptOrder) {
    // The display orders 1 and 2 would put these two ahead of Make at 20. Sorted by prompt they
    // come second and fifth of the seven.
    fixture.offer("cu001", "cu104", "C", 20, 0, "Last Name", 1);
    fixture.offer("cu001", "cu111", "C", 10, 0, "Postal Code", 2);
    const auto prompts = [](const frmsaquery& form) {
        QStringList out;
        for (int i = 0; i < form.cboFields->count(); ++i) out << form.cboFields->itemText(i);
        return out;
    };
    const QStringList byPrompt{"First Name", "Last Name", "Make",  "Model Year",
                               "Postal Code", "Sex",       "V.I.N."};
    frmMktQuery* form = builder();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(byPrompt, prompts(*form));
    // The initial choice is Last Name although First Name stands above it, so the selection is not
    // simply the first entry of the list.
    EXPECT_EQ(QStringLiteral("Last Name"), form->cboFields->currentText());
    frmMktWzdQuery* predefined = open<frmMktWzdQuery>("frmMktWzdQuery", QString());
    ASSERT_NE(nullptr, predefined);
    EXPECT_EQ(byPrompt, prompts(*predefined));
    // With a field list the argument has four parts, and the list sits between the table and the
    // calling form.
    QVariant named = QVariantList{QString(), QString("cu001"), QString("cu001.cu119,cu001.cu104"),
                                  QVariant::fromValue<QObject*>(&caller)};
    cbaseform* some = forms.create("frmMktQuery", context, &named);
    ASSERT_NE(nullptr, some);
    opened << some;
    ASSERT_TRUE(some->start());
    // Sex before Last Name is the order of the named list, and the reverse of the order by prompt.
    EXPECT_EQ(QStringList({"Sex", "Last Name"}), prompts(*static_cast<frmMktQuery*>(some)));
}

TEST_F(MarketingSearchTest, AQuoteInTheDescriptionIsRefused) {
    frmMktQuery* form = builder();
    ASSERT_NE(nullptr, form);
    // The wording comes from the string table, so the test doesn't depend on the text itself.
    const QString warning = framework::getstring("NOQUOTESALLOWED_LOC");
    messages.expect(warning, mb::kAnswerOk);
    form->txtSrchDesc->setFocus();
    // The quote is dropped as it is typed and the keys after it still arrive, so Fo"rd becomes
    // Ford.
    QTest::keyClicks(form->txtSrchDesc, "Fo\"rd");
    EXPECT_EQ(QStringLiteral("Ford"), form->txtSrchDesc->text());
    EXPECT_EQ(mb::kExclamation, messages.shown.back().type & 0xF0);
    // A pasted quote goes as the box is left.
    messages.expect(warning, mb::kAnswerOk);
    // setText involves no key press, so the check made while typing does not see these quotes.
    // Leaving the box removes both with a single warning.
    form->txtSrchDesc->setText("A \"B\"");
    form->lstConditions->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringLiteral("A B"), form->txtSrchDesc->text());
}

TEST_F(MarketingSearchTest, AStoredConditionEditedByHandIsRefusedAndSelectsNothing) {
    // The English text still reads like an ordinary condition while the code has OR .T. added,
    // which would select every customer if it were applied.
    const QList<framework::BuiltCondition> rows = {
        {"cu001.cu146 = \"FORD\" OR .T.", "Make Is Equal To FORD", "No"}};
    // Written straight to the table in the stored array form, since the row stands for one changed
    // outside the builder.
    fixture.add(kSavedQueryTable, {{"cname", Value::character("mk1form1")},
                                   {"cdescript", Value::character("Bent")},
                                   {"mcode", Value::memo(toStd(codeArray(rows)))},
                                   {"menglish", Value::memo(toStd(englishArray(rows)))}});
    messages.expect("The saved query information is invalid. Unable to restore.", mb::kAnswerOk);
    frmMktQuery* form = builder("*MKT-INQ*Bent");
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(mb::kInformation, messages.shown.back().type & 0xF0);
    EXPECT_TRUE(texts(*form).isEmpty());
    // The form opens despite the refusal, but its list is empty and OK returns no text, so no part
    // of the bent condition reaches the caller.
    form->OK();
    EXPECT_EQ(QString(), form->uRetVal().toString());
}

TEST_F(MarketingSearchTest, InquireShowsTheSearchLockedAndReturnsItUnchanged) {
    const QList<framework::BuiltCondition> rows = {
        {"cu001.cu146 = \"FORD\"", "Make Is Equal To FORD", "No"},
        {"cu001.cu145 > 2015", "Model Year Is Greater Than 2015", "N/A"}};
    saveQuery(fixture.session(), "mk1form1", "FORD 2016+", "", rows, {});
    // The stored name is FORD 2016+. The lower case and the trailing blank show that the look-up
    // ignores both.
    frmMktQuery* form = builder("*MKT-INQ*ford 2016+ ");
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QStringLiteral("I"), form->caction);
    for (QWidget* w :
         std::initializer_list<QWidget*>{form->txtSrchDesc, form->txtValue1, form->chkNot,
                                         form->chkIgnoreCase, form->cmdSave, form->cmdRestore,
                                         form->cboFields, form->cboOperator})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    form->lstConditions->setFocus();
    form->lstConditions->setCurrentItem(form->lstConditions->topLevelItem(0));
    // In an editable search the Delete key would ask before removing the condition. Here it does
    // nothing, and the absence of a message shows that the question was not even put.
    QTest::keyClick(form->lstConditions, Qt::Key_Delete);
    EXPECT_EQ(2, texts(*form).size());
    EXPECT_TRUE(messages.shown.empty());
    form->OK();
    // The stored codes are joined with AND in their saved order.
    EXPECT_EQ(QStringLiteral("cu001.cu146 = \"FORD\" AND cu001.cu145 > 2015"),
              form->uRetVal().toString());
}

TEST_F(MarketingSearchTest, ExitAsksOnlyWhenConditionsWereAddedOrRemoved) {
    frmMktQuery* untouched = builder();
    ASSERT_NE(nullptr, untouched);
    // Choosing a field and an operator adds no condition, so Cancel closes without a question.
    choose(*untouched, "Make", "Is Equal To");
    untouched->Cancel();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(untouched->uRetVal().isNull());
    frmMktQuery* form = builder();
    ASSERT_NE(nullptr, form);
    choose(*form, "Make", "Is Equal To");
    typeAndLeave(*form, "FORD");
    ASSERT_EQ(1, texts(*form).size());
    const QString discard = framework::getstring("DISCARDCHANGES_LOC");
    // No keeps the form open with its condition. Yes closes it and returns null, so the caller
    // gets no search from a discarded form.
    messages.expect(discard, mb::kAnswerNo);
    form->Cancel();
    EXPECT_TRUE(form->isVisible());
    messages.expect(discard, mb::kAnswerYes);
    form->Cancel();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->uRetVal().isNull());
}

TEST_F(MarketingSearchTest, SaveLooksTheDescriptionUpInCapitalsOnItsFirstFiftyCharacters) {
    frmMktQuery* form = builder();
    ASSERT_NE(nullptr, form);
    choose(*form, "Make", "Is Equal To");
    typeAndLeave(*form, "FORD");
    // An empty description saves nothing and says nothing.
    form->txtSrchDesc->setText("   ");
    form->savequery();
    EXPECT_EQ(0, savedRows("mk1form1"));
    EXPECT_TRUE(messages.shown.empty());
    // 55 letters and 5 digits make 60 characters. The cut at 50 leaves d's alone, so the digits
    // are lost and the fifty-character row below is found as the same description.
    const QString sixty = QString(55, QLatin1Char('d')) + QStringLiteral("12345");
    struct Row {
        QString description;
        bool asks;
    };
    // "Fords" is new; the next two differ from it by case and by trailing or leading blanks, so
    // they ask. The long text is new, and its first fifty characters then ask again.
    const Row rows[] = {{"Fords", false},       {"FORDS  ", true}, {" fords", true},
                        {sixty, false},         {sixty.left(50), true}};
    for (const Row& row : rows) {
        form->txtSrchDesc->setText(row.description);
        if (row.asks)
            messages.expect("This Query already exists. Do you want to overwrite it?",
                            mb::kAnswerYes);
        // The shown messages pile up over the loop, so the count before the save tells whether
        // this row asked.
        const size_t before = messages.shown.size();
        form->savequery();
        EXPECT_EQ(row.asks ? before + 1 : before, messages.shown.size())
            << row.description.toStdString();
    }
    // Five saves leave two rows, because the three answered with Yes overwrote an existing one.
    EXPECT_EQ(2, savedRows("mk1form1"));
    const QStringList saved = savedDescriptions(fixture.session(), "mk1form1");
    EXPECT_TRUE(saved.contains(sixty.left(50))) << saved.join('|').toStdString();
    db::Cursor& c = fixture.session().use(kSavedQueryTable, "probe");
    c.goTop();
    // Both saved rows have been overwritten at least once by now, so whichever comes first must
    // carry a modification time as well as a creation time.
    EXPECT_FALSE(c.value("tcreated").asDateTime().isEmpty());
    EXPECT_FALSE(c.value("tmodified").asDateTime().isEmpty());
    fixture.session().close("probe");
}

TEST_F(MarketingSearchTest, LoadWithNothingSavedSaysSoAndOpensNoDialog) {
    // A search under another form's key must not count as one of this form's, so the builder still
    // reports that nothing is saved.
    saveQuery(fixture.session(), "frmOther", "Theirs", "",
              {{"cu001.cu146 = \"GM\"", "Make Is Equal To GM", "No"}}, {});
    // With the dialog unregistered, an attempt to open it could not succeed, and a single message
    // shows that the builder stopped after the look-up.
    forms.remove("frmMktRestoreQuery");
    frmMktQuery* form = builder();
    ASSERT_NE(nullptr, form);
    messages.expect("There are no saved queries for this report.", mb::kAnswerOk);
    form->restorequery();
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kInformation, messages.shown[0].type & 0xF0);
}

TEST_F(MarketingSearchTest, TheLoadDialogListsInStorageOrderAndRemovesRows) {
    // The names are neither in ascending nor descending order, so a sorted list could not pass for
    // storage order.
    for (const char* description : {"Zeta", "Alpha", "Mid"})
        saveQuery(fixture.session(), "mk1form1", description, "ANN",
                  {{"cu001.cu146 = \"GM\"", "Make Is Equal To GM", "No"}}, {});
    saveQuery(fixture.session(), "frmOther", "Theirs", "",
              {{"cu001.cu146 = \"GM\"", "Make Is Equal To GM", "No"}}, {});
    // Opened by a builder, on its saved searches of its key.
    frmMktQuery* form = builder();
    ASSERT_NE(nullptr, form);
    // The dialog is handed just the builder, so the cursor is opened in the builder's own session
    // and filtered to its key first. That filter keeps "Theirs" out of the list.
    db::Cursor& q = form->session()->use(kSavedQueryTable, "QXQuery");
    q.setFilter(db::Condition([](const db::Cursor& row) { return hasQueryName(row, "mk1form1"); }));
    QVariant argument = QVariantList{QVariant::fromValue<QObject*>(form)};
    cbaseform* created = forms.create("frmMktRestoreQuery", context, &argument);
    ASSERT_NE(nullptr, created);
    opened << created;
    ASSERT_TRUE(created->start());
    created->show();
    auto* dialog = static_cast<frmMktRestoreQuery*>(created);
    EXPECT_EQ(QStringLiteral("Load Search Definition"), dialog->windowTitle());
    // "OK" with O as its access key, not the caption's markup.
    EXPECT_EQ(QStringLiteral("&OK"), dialog->cmdOK->text());
    EXPECT_EQ(QStringLiteral("&Cancel"), dialog->cmdCancel->text());
    const auto listed = [dialog] {
        QStringList out;
        for (int i = 0; i < dialog->lstDescription->topLevelItemCount(); ++i)
            out << dialog->lstDescription->topLevelItem(i)->text(0);
        return out;
    };
    EXPECT_EQ(QStringList({"Zeta", "Alpha", "Mid"}), listed());
    EXPECT_EQ(QStringLiteral("Zeta"), dialog->lstDescription->currentItem()->text(0));
    EXPECT_FALSE(dialog->txtCreated->text().isEmpty());
    // The searches were saved once and not changed since, so there is a creation date but no
    // modification date.
    EXPECT_TRUE(dialog->txtLastModDate->text().isEmpty());
    // No login: who saved it is not shown.
    EXPECT_TRUE(dialog->txtLastModBy->isHidden());
    EXPECT_TRUE(dialog->cmdOK->isEnabled());
    // The last entry removed: the new last one is selected.
    dialog->lstDescription->setCurrentItem(dialog->lstDescription->topLevelItem(2));
    messages.expect("Remove Query?", mb::kAnswerYes);
    dialog->lstDescription->setFocus();
    // The first removal goes through the key press; the later ones call removeSelected directly,
    // which asks the same question.
    QTest::keyClick(dialog->lstDescription, Qt::Key_Delete);
    EXPECT_EQ(QStringList({"Zeta", "Alpha"}), listed());
    EXPECT_EQ(QStringLiteral("Alpha"), dialog->lstDescription->currentItem()->text(0));
    // A middle one: the next one.
    dialog->lstDescription->setCurrentItem(dialog->lstDescription->topLevelItem(0));
    // After No, both entries must still be there and the selection must still be usable by the
    // next call.
    messages.expect("Remove Query?", mb::kAnswerNo);
    dialog->removeSelected();
    EXPECT_EQ(2, listed().size());
    messages.expect("Remove Query?", mb::kAnswerYes);
    dialog->removeSelected();
    EXPECT_EQ(QStringList({"Alpha"}), listed());
    messages.expect("Remove Query?", mb::kAnswerYes);
    dialog->removeSelected();
    EXPECT_TRUE(listed().isEmpty());
    // With the last entry gone there is nothing left to load, so OK is disabled.
    EXPECT_FALSE(dialog->cmdOK->isEnabled());
    // The rows are removed from the table and not merely from the list, and the search of the
    // other form stays.
    EXPECT_EQ(0, savedRows("mk1form1"));
    EXPECT_EQ(1, savedRows("frmOther"));
}

TEST_F(MarketingSearchTest, ASecondSearchFormSavesUnderItsOwnKey) {
    cbaseform second(context);
    second.setObjectName("mk1form2");
    frmMktQuery* form = open<frmMktQuery>("frmMktQuery", QString(), &second);
    ASSERT_NE(nullptr, form);
    // The key is the object name of the form that opened the builder, so two search forms with
    // different names keep separate lists.
    EXPECT_EQ(QStringLiteral("mk1form2"), form->cname);
    choose(*form, "Make", "Is Equal To");
    typeAndLeave(*form, "GM");
    form->txtSrchDesc->setText("GM only");
    form->savequery();
    EXPECT_EQ(1, savedRows("mk1form2"));
    EXPECT_TRUE(savedDescriptions(fixture.session(), "mk1form1").isEmpty());
}

TEST_F(MarketingSearchTest, SalesBySexSavesUnderItsTitleAndFoldsTheValue) {
    frmMktWzdQuery* form = open<frmMktWzdQuery>("frmMktWzdQuery", "S03");
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QStringLiteral("Sales Customers by Sex"), form->windowTitle());
    // The preset fixes the field, which is why choose skips its field step for this form.
    EXPECT_EQ(QStringLiteral("Sex"), form->cboFields->currentText());
    EXPECT_FALSE(form->cboFields->isEnabled());
    EXPECT_TRUE(form->lstConditions->isHidden());
    EXPECT_TRUE(form->cmdSave->isHidden());
    EXPECT_TRUE(form->cmdRestore->isHidden());
    choose(*form, "Sex", "Is Equal To");
    typeAndLeave(*form, "f");
    form->OK();
    // The first list entry, the department, stands for two LIKE terms, so two entries give three
    // terms joined by AND. The typed "f" is folded to "F" in the code while the list keeps it as
    // typed.
    const QString expected = QStringLiteral(
        "LIKE(\"S-*\", CU001.CU1D9) AND LIKE(\"S-*\", CU001.CU101) AND UPPER(cu001.cu119) = "
        "\"F\"");
    EXPECT_EQ(expected, form->uRetVal().toString());
    EXPECT_EQ(QStringList({"Sales Customers", "Sex Is Equal To f"}), texts(*form));
    // No description was typed here, so the search is saved under the preset's title.
    EXPECT_EQ(QStringList({"Sales Customers by Sex"}),
              savedDescriptions(fixture.session(), "mk1form1"));
    // Again: the overwrite question, whose answer leaves the filter alone.
    frmMktWzdQuery* again = open<frmMktWzdQuery>("frmMktWzdQuery", "S03");
    ASSERT_NE(nullptr, again);
    // No operator is chosen this time, yet the filter comes out the same, so this preset starts on
    // Is Equal To.
    typeAndLeave(*again, "f");
    // No leaves the stored row alone, but OK still closes with the filter: saving and applying are
    // separate outcomes.
    messages.expect("This Query already exists. Do you want to overwrite it?", mb::kAnswerNo);
    again->OK();
    EXPECT_EQ(expected, again->uRetVal().toString());
    EXPECT_EQ(1, savedRows("mk1form1"));
}

TEST_F(MarketingSearchTest, TheDateRangesOfThePredefinedSearch) {
    frmMktWzdQuery* form = open<frmMktWzdQuery>("frmMktWzdQuery", "V08");
    ASSERT_NE(nullptr, form);
    form->txtSrchDesc->clear();  // nothing saved
    // The first range runs from March 1 back to January 1 and must be refused. Of the second range
    // only the upper end is filled, which is allowed.
    form->txtDate1->setValue(Value::date(Date::fromYmd(2024, 3, 1)));
    form->txtDate2->setValue(Value::date(Date::fromYmd(2024, 1, 1)));
    form->txtDate4->setValue(Value::date(Date::fromYmd(2024, 2, 1)));
    messages.expect("Invalid ASOF date range", mb::kAnswerOk);
    form->OK();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(mb::kOk, messages.shown.back().type);
    EXPECT_EQ(framework::applicationName(), messages.shown.back().title);
    // The ranges are checked before either is added, so just the department condition is listed
    // and the corrected attempt does not pick up leftovers.
    EXPECT_EQ(1, texts(*form).size());
    // With March 1 to March 31 the range is in order, and OK adds two conditions to the
    // department's one.
    form->txtDate2->setValue(Value::date(Date::fromYmd(2024, 3, 31)));
    form->OK();
    const QStringList shown = texts(*form);
    ASSERT_EQ(3, shown.size());
    EXPECT_EQ(QStringLiteral("Service Customers"), shown[0]);
    EXPECT_TRUE(shown[1].startsWith("ASOF Date Is Between ")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].startsWith("Last Update Is Before and Equal to ")) << shown[2].toStdString();
    // A range with just its upper end becomes a <= comparison, while one with both ends becomes
    // BETWEEN.
    EXPECT_TRUE(form->uRetVal().toString().contains("CU001.CU1I7 <= {")) << form->uRetVal().toString().toStdString();
    EXPECT_TRUE(form->uRetVal().toString().contains("BETWEEN(CU001.CU175, {"));
    // The description was cleared at the start, so OK returns the filter without storing the
    // search.
    EXPECT_EQ(0, savedRows("mk1form1"));
}

// Typed and ended with Enter (OK is the default button) or OK clicked: a
// date that is no date is refused in words, the focus on its box, and the
// search is neither saved nor handed back without it.
TEST_F(MarketingSearchTest, ADateThatIsNoDateIsRefusedAndNothingSaved) {
    for (bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "OK clicked");
        frmMktWzdQuery* form = open<frmMktWzdQuery>("frmMktWzdQuery", "V08");
        ASSERT_NE(nullptr, form);
        // A description is set so that a save could go through; zero saved rows then comes from
        // the refused date and not from an empty name.
        form->txtSrchDesc->setText("HONDA OWNERS");
        form->txtDate2->setValue(Value::date(Date::fromYmd(2027, 1, 1)));
        form->txtDate1->setFocus();
        QCoreApplication::processEvents();
        // Neither 13/45 nor 45/13 is a month and a day, so the text is no date in either order.
        QTest::keyClicks(form->txtDate1, "13/45/2026");
        // Emptied so that the text found below belongs to this round and not to the one before.
        host.status.clear();
        if (enter)
            QTest::keyClick(form->txtDate1, Qt::Key_Return);
        else
            form->cmdOK->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(host.status.contains("is not a date")) << host.status.toStdString();
        EXPECT_EQ(form->txtDate1, QApplication::focusWidget());
        // The one entry is the department condition. The valid second date was not added on its
        // own either.
        EXPECT_EQ(1, texts(*form).size());
        EXPECT_EQ(0, savedRows("mk1form1"));
        form->release();
    }
}

TEST_F(MarketingSearchTest, CodesOutsideThePresetsAndPromptsNotOffered) {
    struct Row {
        const char* code;
        const char* caption;
        const char* firstCondition;  // "" none
    };
    // S99 is no preset, but its letter still gives the sales department condition. Q01 gives the
    // default title and no condition. V05 is a preset whose prompt is not in the list. An empty
    // code gives the general title.
    const Row rows[] = {
        {"S99", "Default Query", "Sales Customers"},
        {"Q01", "Default Query", ""},
        {"V05", "Service Customers by Vehicle Mileage", "Service Customers"},
        {"", "PreDefined Search Definition", ""},
    };
    for (const Row& row : rows) {
        frmMktWzdQuery* form = open<frmMktWzdQuery>("frmMktWzdQuery", row.code);
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(QString::fromLatin1(row.caption), form->windowTitle()) << row.code;
        // A prompt the list does not offer leaves the builder's first choice.
        EXPECT_EQ(QStringLiteral("Last Name"), form->cboFields->currentText()) << row.code;
        // value(0) yields an empty string when the list is empty, so rows without a condition need
        // no separate check.
        const QStringList shown = texts(*form);
        EXPECT_EQ(QString::fromLatin1(row.firstCondition), shown.value(0)) << row.code;
        form->txtSrchDesc->clear();
        // The department condition was put there by the preset and not by the user, so Cancel does
        // not ask about discarding it.
        form->Cancel();
        EXPECT_TRUE(messages.shown.empty()) << row.code;
    }
}

TEST_F(MarketingSearchTest, APresetWhosePromptIsWordedOtherwiseSearchesItsOwnField) {
    // The dictionary calls the make "Make" and the model year "Model Year";
    // the presets still search them, not the list's first field.
    struct Row {
        const char* code;
        const char* shown;
        const char* typed;
        const char* field;
    };
    const Row rows[] = {{"V02", "Make", "HONDA", "cu001.cu146"},
                        {"V01", "Model Year", "2019", "cu001.cu145"}};
    for (const Row& row : rows) {
        frmMktWzdQuery* form = open<frmMktWzdQuery>("frmMktWzdQuery", row.code);
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(QString::fromLatin1(row.shown), form->cboFields->currentText()) << row.code;
        // The empty prompt would not be found in the field list, so this call passes only because
        // the preset has locked the field.
        choose(*form, "", "Is Equal To");
        // A number asks about zero as its value is taken and again at OK.
        if (row.code == QLatin1String("V01"))
            for (int i = 0; i < 2; ++i) messages.expect("Include Zero Value?", mb::kAnswerNo);
        typeAndLeave(*form, row.typed);
        form->OK();
        const QString filter = form->uRetVal().toString();
        // Field names are compared without regard to case, since generated conditions write them
        // in capitals in places and in small letters in others.
        EXPECT_TRUE(filter.contains(QString::fromLatin1(row.field), Qt::CaseInsensitive) &&
                    filter.contains(QString::fromLatin1(row.typed)))
            << row.code << " " << filter.toStdString();
        // Shows that both zero questions for V01 were really asked, as an expected message that
        // never appears would remain unanswered.
        EXPECT_TRUE(messages.allAnswered()) << row.code;
    }
}

TEST_F(MarketingSearchTest, ThePredefinedOperatorListsLeadWithBetweenForNumbersAndDates) {
    frmMktWzdQuery* form = open<frmMktWzdQuery>("frmMktWzdQuery", "V03");
    ASSERT_NE(nullptr, form);
    // V01 takes Vehicle Year once the dictionary offers that prompt; without it, the same preset
    // falls back to Model Year.
    fixture.offer("cu001", "cu1zz", "N", 4, 0, "Vehicle Year", 23);
    frmMktWzdQuery* year = open<frmMktWzdQuery>("frmMktWzdQuery", "V01");
    ASSERT_NE(nullptr, year);
    EXPECT_EQ(QStringLiteral("Vehicle Year"), year->cboFields->currentText());
    QStringList ops;
    for (int i = 0; i < year->cboOperator->count(); ++i) ops << year->cboOperator->itemText(i);
    EXPECT_EQ(QStringList({"Is Between", "Is Equal To", "Is Greater Than", "Is Less Than"}), ops);
    // Uses the V03 form opened earlier, since the numeric operator list just checked has no Is In
    // List. A list of values needs more room than the field itself, hence the longer limit.
    choose(*form, "", "Is In List");
    EXPECT_EQ(100, form->txtValue1->characterLimit());
    // The next operator puts the field's own mask back.
    choose(*form, "", "Is Equal To");
    EXPECT_EQ(form->initialinputmaskvalue1.size(), form->txtValue1->characterLimit());
}

TEST_F(MarketingSearchTest, APredefinedSearchOpensForModificationWithAllItsConditions) {
    frmMktWzdQuery* wizard = open<frmMktWzdQuery>("frmMktWzdQuery", "S03");
    ASSERT_NE(nullptr, wizard);
    // One condition from the typed value, one from the lower end of the first range and one from
    // the upper end of the second join the department's, which makes four.
    typeAndLeave(*wizard, "m");
    wizard->txtDate1->setValue(Value::date(Date::fromYmd(2024, 1, 1)));
    wizard->txtDate4->setValue(Value::date(Date::fromYmd(2024, 6, 30)));
    wizard->OK();
    ASSERT_EQ(4, texts(*wizard).size());
    wizard->release();
    frmMktQuery* form = builder("Sales Customers by Sex");
    ASSERT_NE(nullptr, form);
    // No message means that the conditions written by the wizard, LIKE and date terms included,
    // were accepted when the free builder read them back.
    EXPECT_TRUE(messages.shown.empty());
    const QStringList shown = texts(*form);
    ASSERT_EQ(4, shown.size());
    EXPECT_EQ(QStringLiteral("Sales Customers"), shown[0]);
    EXPECT_EQ(QStringLiteral("Sex Is Equal To m"), shown[1]);
    EXPECT_TRUE(shown[2].startsWith("ASOF Date Is After and Equal to ")) << shown[2].toStdString();
    EXPECT_TRUE(shown[3].startsWith("Last Update Is Before and Equal to ")) << shown[3].toStdString();
    // Changed and saved there: the department condition goes.
    form->lstConditions->setCurrentItem(form->lstConditions->topLevelItem(0));
    // Two questions are expected in this order: the first from removecondition, the second from
    // savequery, because the description is already in use.
    messages.expect("Remove Condition?", mb::kAnswerYes)
        .expect("This Query already exists. Do you want to overwrite it?", mb::kAnswerYes);
    form->removecondition();
    form->savequery();
    form->release();
    frmMktQuery* again = builder("Sales Customers by Sex");
    ASSERT_NE(nullptr, again);
    // Opened afresh from the table, so three conditions prove that the removal was stored.
    EXPECT_EQ(3, texts(*again).size());
    // And the search definition form lists it.
    cbaseform* created = forms.create("mk1form", context, nullptr);
    ASSERT_NE(nullptr, created);
    opened << created;
    ASSERT_TRUE(created->start());
    auto* search = static_cast<mk1form*>(created);
    // The overwrite replaced the wizard's row, so the description appears once and not twice.
    ASSERT_EQ(1, search->lstResults->count());
    EXPECT_EQ(QStringLiteral("Sales Customers by Sex"), search->lstResults->item(0)->text());
}

TEST_F(MarketingSearchTest, AHistoryConditionSelectsEachCustomerOnceThroughTheSearchForm) {
    fixture.offer("hi001", "hi106", "C", 3, 0, "Event Type", 30);
    int sequence = 0;
    // The history rows repeat the customer's cu100 and cu101 values in hi100 and hi101. The
    // sequence runs on across customers, so all history rows differ.
    const auto customer = [&](const char* vin, int visits) {
        fixture.add("cu001", {{"cu100", Value::character("C1")},
                              {"cu101", Value::character(vin)},
                              {"cu104", Value::character(vin)}});
        for (int i = 0; i < visits; ++i)
            fixture.add("hi001", {{"hi100", Value::character("C1")},
                                  {"hi101", Value::character(vin)},
                                  {"hi102", Value::numeric(Decimal::fromInt(++sequence))},
                                  {"hi106", Value::character("SRV")}});
    };
    customer("VIN-A", 3);
    customer("VIN-B", 1);
    customer("VIN-C", 0);
    // Takes the place of the real builder, so the click below gets the history condition directly
    // without a modal form to drive.
    forms.add("frmMktQuery", framework::testing::answering(
                                 QVariant(QStringLiteral("hi001.hi106 = \"SRV\""))));
    cbaseform* created = forms.create("mk1form", context, nullptr);
    ASSERT_NE(nullptr, created);
    opened << created;
    ASSERT_TRUE(created->start());
    created->show();
    auto* search = static_cast<mk1form*>(created);
    messages.expect("2 record(s) match the specified conditions!", mb::kAnswerOk);
    search->cmdSearch->click();
    // Four history rows match, three for VIN-A and one for VIN-B, but customers are counted and
    // not visits, so the result is 2. VIN-C has no history and stays out.
    EXPECT_EQ(2, search->bizCursor()->count());
    EXPECT_EQ(QStringLiteral("2 customer(s) match the search."), host.status);
}

}  // namespace
}  // namespace torq::marketing::ui
