// The follow-up's maintenance forms offscreen: the inspection schedule and
// the filter files save their rows and refuse, writing nothing, months
// outside 1 to 999, a distance below 0, a second row for one type, language
// and months, a blank filter word or prefix, a filter entry already on file
// and a second row of vehicle limits; the letter forms refuse a font size
// that is no whole number; the recalculation and the filters as a screen
// starts them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "marketing/tests/support/followup_company.h"
#include "marketing/ui/followup_forms.h"
#include "marketing/ui/followup_runs.h"
#include "marketing/ui/sr1form.h"
#include "marketing/ui/tests/support/preview_watch.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/screen_registry.h"
#include "shell/ui/lookup_form.h"
#include "shell/ui/service_child.h"

namespace torq::marketing::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::ccombobox;
using framework::ui::ctextbox;
using framework::ui::FormOp;
using shell::ui::LookupForm;
using namespace marketing::testing;
namespace mb = framework::mb;
namespace result = framework::result;

class FollowUpFormsTest : public ::testing::Test {
  protected:
    FollowUpFormsTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "ADMIN";
        app.appGlobals.gccountry = "CAN";
        registerFollowUpForms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
    }
    ~FollowUpFormsTest() override {
        for (QPointer<cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    LookupForm* open(const QString& name) {
        cbaseform* form = forms.create(name, context, nullptr);
        EXPECT_NE(nullptr, form) << name.toStdString();
        if (!form) return nullptr;
        opened << form;
        EXPECT_TRUE(form->start()) << name.toStdString();
        form->show();
        QCoreApplication::processEvents();
        return dynamic_cast<LookupForm*>(form);
    }
    // Types into a box (false when the box refuses the value).
    static bool type(LookupForm& form, const QString& field, const QString& value) {
        QWidget* w = form.control(field);
        EXPECT_NE(nullptr, w) << field.toStdString();
        if (!w) return false;
        w->setFocus();
        if (auto* t = qobject_cast<ctextbox*>(w)) {
            t->setText(value);
            return t->validate() && t->writebuffer();
        }
        if (auto* e = qobject_cast<framework::ui::ceditbox*>(w)) {
            e->setPlainText(value);
            return e->writebuffer();
        }
        auto* b = qobject_cast<ccombobox*>(w);
        return b && b->setValue(value) && b->writebuffer();
    }
    // A new row of these values saved: the save's result.
    static int saveNew(LookupForm& form, const std::vector<std::pair<QString, QString>>& values) {
        if (!form.new_record) {
            EXPECT_EQ(result::kDone, form.New());
        }
        for (const auto& [field, value] : values)
            EXPECT_TRUE(type(form, field, value)) << field.toStdString();
        return form.perform(FormOp::Save);
    }
    // The operation form's current type cell, opened for typing (null when
    // no cell opens).
    static ctextbox* openTypeCell(sr1form& form) {
        framework::ui::cgrid* grid = form.cntTypes->grdTypes;
        QApplication::setActiveWindow(&form);
        (void)QTest::qWaitForWindowActive(&form);
        const QModelIndex cell =
            grid->currentIndex().isValid() ? grid->currentIndex() : grid->model()->index(0, 0);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        return grid->getactivecontrol();
    }
    static void newRow(LookupForm& form) {
        if (!form.new_record) {
            ASSERT_EQ(result::kDone, form.New());
        }
    }
    long long rows(const char* table, const char* companyField) {
        db::Session reader(company.location());
        return reader.use(table).count(
            [&](const db::Cursor& c) { return c.text(companyField) == kCompany; });
    }

    FollowUpCompany company;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    QList<QPointer<cbaseform>> opened;
};

TEST_F(FollowUpFormsTest, TheScheduleFormSavesStepsAndRefusesBadOnesWritingNothing) {
    LookupForm* f = open("in1form");
    ASSERT_NE(nullptr, f);
    const long long before = rows("in001", "in100");  // the fixture's four CAR steps
    newRow(*f);
    ASSERT_TRUE(type(*f, "in101", "TRUCK"));
    ASSERT_TRUE(type(*f, "in102", "EN"));
    ASSERT_TRUE(type(*f, "in103", "6"));
    ASSERT_TRUE(type(*f, "in104", "8000"));
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(before + 1, rows("in001", "in100"));

    // A typed distance below 0 and months over 999 are refused at their box.
    newRow(*f);
    ASSERT_TRUE(type(*f, "in101", "TRUCK"));
    messages.escapeUnexpected = true;
    EXPECT_FALSE(type(*f, "in104", "-5"));
    EXPECT_FALSE(type(*f, "in103", "1000"));
    messages.escapeUnexpected = false;
    // Months left at 0 are refused by the save, and nothing is written.
    static_cast<ctextbox*>(f->control("in103"))->setText("0");
    static_cast<ctextbox*>(f->control("in104"))->setText("0");
    messages.expect("Months after delivery must be from 1 to 999.", mb::kAnswerOk);
    EXPECT_NE(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(before + 1, rows("in001", "in100"));
    // A second row for TRUCK, EN and 6 months.
    ASSERT_TRUE(type(*f, "in102", "EN"));
    ASSERT_TRUE(type(*f, "in103", "6"));
    messages.expect(framework::getstring("RECORDALREADYEXISTS_LOC"), mb::kAnswerOk);
    EXPECT_NE(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(before + 1, rows("in001", "in100"));
    // The same months in another language is another step.
    ASSERT_TRUE(type(*f, "in102", "FR"));
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(before + 2, rows("in001", "in100"));
    EXPECT_TRUE(messages.allAnswered());
}

// A step's service codes name the company's operations: one that names
// none is refused with the reason and the focus on its box, nothing written.
TEST_F(FollowUpFormsTest, TheScheduleFormRefusesAServiceCodeThatIsNoOperation) {
    company.add("sr001", {{"sr100", text(kCompany)}, {"sr102", text("OIL")}});
    LookupForm* f = open("in1form");
    ASSERT_NE(nullptr, f);
    QApplication::setActiveWindow(f);
    (void)QTest::qWaitForWindowActive(f);
    const long long before = rows("in001", "in100");
    newRow(*f);
    ASSERT_TRUE(type(*f, "in101", "TRUCK"));
    ASSERT_TRUE(type(*f, "in103", "6"));
    ASSERT_TRUE(type(*f, "in105", "OIL"));
    ASSERT_TRUE(type(*f, "in107", "XXX"));
    messages.expect(
        "Service 3: \"XXX\" is not a service operation of this company. Add it in "
        "the Service Operation File first, or leave the box blank.",
        mb::kAnswerOk);
    EXPECT_NE(result::kDone, f->perform(FormOp::Save));
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(before, rows("in001", "in100"));
    EXPECT_EQ(f->control("in107"), QApplication::focusWidget());
    ASSERT_TRUE(type(*f, "in107", "OIL"));
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(before + 1, rows("in001", "in100"));
}

TEST_F(FollowUpFormsTest, TheFilterFormsRefuseABlankWordOrPrefixAndASecondRowOfLimits) {
    struct Case {
        const char* form;
        const char* table;
        const char* companyField;
        const char* field;    // the field cleared
        const char* refusal;  // its message
        const char* value;    // the value saved first
    } cases[] = {
        {"fi1form", "fi001", "fi100", "fi101", "The postal-code prefix is required.", "L4"},
        {"fi2form", "fi002", "fi200", "fi201", "The word is required.", "LEASING"},
        {"fi3form", "fi003", "fi300", "fi301", "The telephone prefix is required.", "416"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        LookupForm* f = open(c.form);
        ASSERT_NE(nullptr, f);
        newRow(*f);
        ASSERT_TRUE(type(*f, c.field, c.value));
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(1, rows(c.table, c.companyField));
        // Cleared, the row is refused and keeps what it had.
        ASSERT_TRUE(type(*f, c.field, ""));
        messages.expect(c.refusal, mb::kAnswerOk);
        EXPECT_NE(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(1, company.count(c.table, c.field, c.value));
        ASSERT_TRUE(type(*f, c.field, c.value));
        f->release();
    }
    // A new row with a mode but no word is refused; "A" needs no word.
    {
        LookupForm* f = open("fi2form");
        newRow(*f);
        ASSERT_TRUE(type(*f, "fi202", "*"));
        messages.expect("The word is required.", mb::kAnswerOk);
        EXPECT_NE(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(1, rows("fi002", "fi200"));
        f->release();
    }
    // "A" needs no word.
    LookupForm* names = open("fi2form");
    newRow(*names);
    ASSERT_TRUE(type(*names, "fi202", "A"));
    ASSERT_EQ(result::kDone, names->perform(FormOp::Save));
    EXPECT_EQ(2, rows("fi002", "fi200"));
    names->release();

    LookupForm* limits = open("fi4form");
    newRow(*limits);
    ASSERT_TRUE(type(*limits, "fi401", "2010"));
    ASSERT_EQ(result::kDone, limits->perform(FormOp::Save));
    newRow(*limits);
    ASSERT_TRUE(type(*limits, "fi401", "2012"));
    messages.expect("The company's vehicle limits are kept in one row", mb::kAnswerOk);
    EXPECT_NE(result::kDone, limits->perform(FormOp::Save));
    EXPECT_EQ(1, rows("fi004", "fi400"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(FollowUpFormsTest, TheFilterFormsRefuseAnEntryAlreadyOnFileNamingIt) {
    struct Case {
        const char* form;
        const char* table;
        const char* companyField;
        const char* field;
        const char* value;  // saved first
        const char* again;  // the same entry as typed a second time
        const char* refusal;
    } cases[] = {
        {"fi1form", "fi001", "fi100", "fi101", "L4", " L4",
         "The postal-code prefix L4 is already on file."},
        {"fi2form", "fi002", "fi200", "fi201", "LEASING", "leasing",
         "The word LEASING is already on file in this mode."},
        {"fi3form", "fi003", "fi300", "fi301", "416", "416",
         "The telephone prefix 416 is already on file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        LookupForm* f = open(c.form);
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(result::kDone, saveNew(*f, {{c.field, c.value}}));
        messages.expect(c.refusal, mb::kAnswerOk);
        EXPECT_NE(result::kDone, saveNew(*f, {{c.field, c.again}}));
        EXPECT_EQ(1, rows(c.table, c.companyField));
        EXPECT_TRUE(messages.allAnswered());
        f->release();
    }
    // The row on file changed and saved is no second entry of itself;
    // another prefix is another entry, and so is the word in another mode.
    LookupForm* postal = open("fi1form");
    ASSERT_TRUE(type(*postal, "fi102", "Home market"));
    EXPECT_EQ(result::kDone, postal->perform(FormOp::Save));
    EXPECT_EQ(1, company.count("fi001", "fi102", "Home market"));
    EXPECT_EQ(result::kDone, saveNew(*postal, {{"fi101", "L6"}}));
    EXPECT_EQ(2, rows("fi001", "fi100"));
    postal->release();
    LookupForm* names = open("fi2form");
    EXPECT_EQ(result::kDone, saveNew(*names, {{"fi201", "LEASING"}, {"fi202", "*"}}));
    EXPECT_EQ(2, rows("fi002", "fi200"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(FollowUpFormsTest, TheLetterFormsSaveATemplateAndRefuseABlankCodeOrASecondOne) {
    struct Case {
        const char* form;
        const char* table;
        const char* code;
        const char* language;
        const char* text;
    };
    for (const Case& c : {Case{"le1form", "le001", "le101", "le103", "le104"},
                          Case{"le2form", "le002", "le201", "le203", "le204"}}) {
        LookupForm* f = open(c.form);
        ASSERT_NE(nullptr, f) << c.form;
        const std::string company = std::string(c.table).substr(0, 2) + c.table[4] + "00";
        newRow(*f);
        ASSERT_TRUE(type(*f, c.code, "THK")) << c.form;
        ASSERT_TRUE(type(*f, c.language, "EN")) << c.form;
        ASSERT_TRUE(type(*f, c.text, "Dear {Customer Name}")) << c.form;
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save)) << c.form;
        EXPECT_EQ(1, rows(c.table, company.c_str())) << c.form;
        // A blank code, then a second template of THK in English.
        // (A new template starts in English.)
        newRow(*f);
        ASSERT_TRUE(type(*f, c.text, "Dear {Customer Name},"));
        messages.expect("The letter code is required.", mb::kAnswerOk);
        EXPECT_NE(result::kDone, f->perform(FormOp::Save)) << c.form;
        ASSERT_TRUE(type(*f, c.code, "THK"));
        messages.expect(framework::getstring("RECORDALREADYEXISTS_LOC"), mb::kAnswerOk);
        EXPECT_NE(result::kDone, f->perform(FormOp::Save)) << c.form;
        EXPECT_EQ(1, rows(c.table, company.c_str())) << c.form;
        // In French it is another template.
        ASSERT_TRUE(type(*f, c.language, "FR"));
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save)) << c.form;
        EXPECT_EQ(2, rows(c.table, company.c_str())) << c.form;
        EXPECT_TRUE(messages.allAnswered()) << c.form;
    }
}

// A template is named by its code and language (and, for the service
// letters, its make and model type): another language typed on a saved
// template starts that language's template and leaves the first as it was;
// a name on file typed on a new or a saved template opens that template with
// its own text, never a mix.
TEST_F(FollowUpFormsTest, TheLetterFormsKeepATemplatePerLanguageAndOpenTheOneNamed) {
    struct Case {
        const char* form;
        const char* table;
        const char* p;
    };
    for (const Case& c : {Case{"le1form", "le001", "le10"}, Case{"le2form", "le002", "le20"}}) {
        SCOPED_TRACE(c.form);
        const QString p = c.p;
        const std::string owner = std::string(c.table).substr(0, 2) + c.table[4] + "00";
        LookupForm* f = open(c.form);
        ASSERT_NE(nullptr, f);
        db::Cursor* shown = nullptr;
        const auto letter = [&] {
            shown = f->bizCursor();
            return shown && !shown->eof() ? shown->text((p + "4").toStdString()) : std::string();
        };
        const auto language = [&] {
            return f->bizCursor()->text((p + "3").toStdString());
        };
        ASSERT_EQ(result::kDone, saveNew(*f, {{p + "1", "THA"}, {p + "3", "EN"}, {p + "4", "Thank you"}}));
        // On the saved English template: Spanish starts a new one of THA.
        ASSERT_TRUE(type(*f, p + "3", "SP"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->new_record);
        EXPECT_EQ("SP", language());
        EXPECT_EQ("THA", f->bizCursor()->text((p + "1").toStdString()));
        EXPECT_EQ("", letter());
        ASSERT_TRUE(type(*f, p + "4", "Gracias"));
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(2, rows(c.table, owner.c_str()));
        EXPECT_EQ(1, company.count(c.table, (p + "4").toStdString(), "Thank you"));
        EXPECT_EQ(1, company.count(c.table, (p + "4").toStdString(), "Gracias"));
        // Back to English on the saved Spanish one: the English text shows.
        ASSERT_TRUE(type(*f, p + "3", "EN"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->new_record);
        EXPECT_EQ("Thank you", letter());
        // A new template named THA in Spanish opens the Spanish one; once
        // text was typed, only after the user agrees.
        newRow(*f);
        ASSERT_TRUE(type(*f, p + "4", "Draft"));
        ASSERT_TRUE(type(*f, p + "1", "THA"));
        ASSERT_TRUE(type(*f, p + "3", "SP"));
        messages.expect("THIS LETTER CODE AND LANGUAGE ARE ON FILE.", mb::kAnswerYes);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->new_record);
        EXPECT_EQ("Gracias", letter());
        // An edit then another name: the edit is saved on Yes, to the
        // template it was made on.
        ASSERT_TRUE(type(*f, p + "4", "Muchas gracias"));
        ASSERT_TRUE(type(*f, p + "3", "FR"));
        messages.expect("SAVE THE CHANGES MADE TO LETTER THA", mb::kAnswerYes);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->new_record);
        EXPECT_EQ(1, company.count(c.table, (p + "4").toStdString(), "Muchas gracias"));
        EXPECT_EQ(2, rows(c.table, owner.c_str()));
        EXPECT_TRUE(messages.allAnswered());
        f->cancel();
        f->release();
    }
}

// Esc with a letter's text changed asks before the change goes, as the
// window's close does; No keeps the form and the typed text.
TEST_F(FollowUpFormsTest, EscOnAChangedLetterAsksBeforeDroppingIt) {
    for (const char* form : {"le1form", "le2form"}) {
        SCOPED_TRACE(form);
        const QString p = form == std::string_view("le1form") ? "le10" : "le20";
        const char* table = form == std::string_view("le1form") ? "le001" : "le002";
        // A template on file when the form opens, as the form shows it first.
        company.add(table, {{(p + "0").toStdString(), Value::character(kCompany)},
                            {(p + "1").toStdString(), Value::character("APP")},
                            {(p + "3").toStdString(), Value::character("EN")},
                            {(p + "4").toStdString(), Value::memo("Dear customer")}});
        // In the main window's area, as the Maintenance page opens it.
        QMdiArea area;
        area.resize(1000, 740);
        LookupForm* f = open(form);
        ASSERT_NE(nullptr, f);
        area.addSubWindow(f)->show();
        area.show();
        auto* letter = qobject_cast<framework::ui::ceditbox*>(f->control(p + "4"));
        ASSERT_NE(nullptr, letter);
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        letter->setFocus();
        QCoreApplication::processEvents();
        letter->moveCursor(QTextCursor::End);
        QTest::keyClicks(letter, " EXTRA");
        messages.expect("DISCARD THE CHANGES MADE TO THIS RECORD?", mb::kAnswerNo);
        QTest::keyClick(letter, Qt::Key_Escape);
        EXPECT_TRUE(messages.allAnswered());
        ASSERT_FALSE(f->isReleased());
        EXPECT_EQ(QStringLiteral("Dear customer EXTRA"), letter->toPlainText());
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(1, company.count(table, (p + "4").toStdString(), "Dear customer EXTRA"));
        f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// As a clerk works a letter: typed, saved, its Sample looked at, then more
// typed and Esc pressed. The Sample's print must leave the form's row to
// take the typed text, so that Esc asks.
TEST_F(FollowUpFormsTest, EscAfterTheSampleOfASavedLetterAsksBeforeDroppingTheEdit) {
    for (const char* form : {"le1form", "le2form"}) {
        SCOPED_TRACE(form);
        const QString p = form == std::string_view("le1form") ? "le10" : "le20";
        const char* table = form == std::string_view("le1form") ? "le001" : "le002";
        QMdiArea area;
        area.resize(1000, 740);
        LookupForm* f = open(form);
        ASSERT_NE(nullptr, f);
        area.addSubWindow(f)->show();
        area.show();
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        newRow(*f);
        auto* code = qobject_cast<ctextbox*>(f->control(p + "1"));
        auto* letter = qobject_cast<framework::ui::ceditbox*>(f->control(p + "4"));
        ASSERT_NE(nullptr, code);
        ASSERT_NE(nullptr, letter);
        code->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(code, "SPR");
        QTest::keyClick(code, Qt::Key_Tab);
        QCoreApplication::processEvents();
        letter->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(letter, "Dear customer");
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        QCoreApplication::processEvents();
        ASSERT_EQ(1, company.count(table, (p + "4").toStdString(), "Dear customer"));
        {
            ui::testing::PreviewWatch watch;
            f->findChild<QPushButton*>("cmdSample")->click();
            ASSERT_EQ(1u, watch.titles.size());
        }
        letter->setFocus();
        QCoreApplication::processEvents();
        letter->moveCursor(QTextCursor::End);
        QTest::keyClicks(letter, " EXTRA LINE TYPED");
        messages.expect("DISCARD THE CHANGES MADE TO THIS RECORD?", mb::kAnswerNo);
        QTest::keyClick(letter, Qt::Key_Escape);
        EXPECT_TRUE(messages.allAnswered());
        ASSERT_FALSE(f->isReleased());
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(1, company.count(table, (p + "4").toStdString(), "Dear customer EXTRA LINE TYPED"));
        f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FollowUpFormsTest, TheSampleOfALetterWithoutTextSaysSoAndShowsNoPage) {
    framework::testing::StatusBarHost statusBar;
    context.host = &statusBar;
    for (const char* form : {"le1form", "le2form"}) {
        SCOPED_TRACE(form);
        const QString p = form == std::string_view("le1form") ? "le10" : "le20";
        LookupForm* f = open(form);
        ASSERT_NE(nullptr, f);
        newRow(*f);
        ASSERT_TRUE(type(*f, p + "1", "THK"));
        statusBar.status.clear();
        ui::testing::PreviewWatch watch;
        f->findChild<QPushButton*>("cmdSample")->click();
        EXPECT_EQ("The letter has no text yet: there is nothing to preview.", statusBar.status);
        EXPECT_TRUE(watch.titles.empty());
        f->release();
    }
    context.host = nullptr;
}

TEST_F(FollowUpFormsTest, TheLetterFormsTakeOnlyAWholeFontSize) {
    for (const char* form : {"le1form", "le2form"}) {
        SCOPED_TRACE(form);
        const QString p = form == std::string_view("le1form") ? "le10" : "le20";
        const char* table = form == std::string_view("le1form") ? "le001" : "le002";
        LookupForm* f = open(form);
        ASSERT_NE(nullptr, f);
        newRow(*f);
        ASSERT_TRUE(type(*f, p + "1", "THK"));
        ASSERT_TRUE(type(*f, p + "3", "EN"));
        for (const char* bad : {"ab", "1a", "0", "-1"}) {
            SCOPED_TRACE(bad);
            static_cast<ctextbox*>(f->control(p + "6"))->setText(bad);
            static_cast<ctextbox*>(f->control(p + "6"))->writebuffer();
            messages.expect("The font size must be a whole number from 1 to 99.", mb::kAnswerOk);
            EXPECT_NE(result::kDone, f->perform(FormOp::Save));
            EXPECT_EQ(0, company.count(table, (p + "1").toStdString(), "THK"));
        }
        ASSERT_TRUE(type(*f, p + "6", "12"));
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(1, company.count(table, (p + "6").toStdString(), "12"));
        EXPECT_TRUE(messages.allAnswered());
        f->release();
    }
}

TEST_F(FollowUpFormsTest, TheOperationFormSavesItsTypesIntoTheSlotsAndRefusesNegativeIntervals) {
    for (const char* type : {"CAR", "TRK"})
        company.add("mt001", {{"mt100", text(kCompany)}, {"mt101", text(type)}});
    auto* f = dynamic_cast<sr1form*>(open("sr1form"));
    ASSERT_NE(nullptr, f);
    newRow(*f);
    // Types wait for the operation's code.
    messages.expect("Give the operation's code before its types.", mb::kAnswerOk);
    EXPECT_FALSE(f->addType());
    ASSERT_TRUE(type(*f, "sr102", "OIL"));
    ASSERT_TRUE(type(*f, "sr103", "Change the oil"));
    ASSERT_TRUE(type(*f, "sr116", "6"));
    ASSERT_TRUE(type(*f, "sr117", "8000"));
    ASSERT_TRUE(type(*f, "sr118", "6"));
    db::Cursor& grid = f->session()->cursor("sr002");
    for (const char* code : {"TRK", "CAR"}) {
        ASSERT_TRUE(f->addType());
        grid.replace("sr201", text(code));
    }
    // A start, an interval or an end below 0 is refused, and nothing is written.
    for (const char* field : {"sr117", "sr118", "sr121", "sr126"}) {
        SCOPED_TRACE(field);
        const QString before = static_cast<ctextbox*>(f->control(field))->text();
        static_cast<ctextbox*>(f->control(field))->setText("-1");
        ASSERT_TRUE(static_cast<ctextbox*>(f->control(field))->writebuffer());
        messages.expect("the months and the distance cannot be below 0", mb::kAnswerOk);
        EXPECT_NE(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(0, rows("sr001", "sr100"));
        ASSERT_TRUE(type(*f, field, before.isEmpty() ? "0" : before));
    }
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_TRUE(messages.allAnswered());
    {
        db::Session reader(company.location());
        db::Cursor& op = reader.use("sr001");
        ASSERT_TRUE(op.locate("sr102 == \"OIL\""));
        EXPECT_EQ(kCompany, op.text("sr100"));
        EXPECT_EQ("TRK", op.text("sr129"));
        EXPECT_EQ("CAR", op.text("sr130"));
        EXPECT_EQ("", op.text("sr131"));
        EXPECT_EQ(6, op.integer("sr116"));
        EXPECT_EQ(8000, op.integer("sr117"));
        EXPECT_EQ(2, reader.use("sr002").count());
    }
    // A type deleted from the grid leaves its slot, the others move up.
    grid.goTop();
    ASSERT_TRUE(grid.locate("sr201 == \"TRK\""));
    grid.markDeleted();
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    {
        db::Session reader(company.location());
        db::Cursor& op = reader.use("sr001");
        ASSERT_TRUE(op.locate("sr102 == \"OIL\""));
        EXPECT_EQ("CAR", op.text("sr129"));
        EXPECT_EQ("", op.text("sr130"));
    }
    // Deleting the operation deletes its types with it.
    messages.expect("Delete the current record?", mb::kAnswerYes);
    const int deleted = f->perform(FormOp::Delete);
    EXPECT_TRUE(deleted == result::kDone || deleted == result::kNoRow) << deleted;
    EXPECT_EQ(0, rows("sr001", "sr100"));
    db::Session reader(company.location());
    EXPECT_EQ(0, reader.use("sr002").count());
}

// A type typed into an operation's grid through its cell: a company with
// no make and model types is told so by "Add Type", nothing added; a code
// that is no type of the company is refused in its cell with the word of
// why; a listed one is saved with the operation.
TEST_F(FollowUpFormsTest, TheOperationsTypeGridSaysWhyATypeCannotBeAttached) {
    auto* f = dynamic_cast<sr1form*>(open("sr1form"));
    ASSERT_NE(nullptr, f);
    newRow(*f);
    ASSERT_TRUE(type(*f, "sr102", "LOF"));
    ASSERT_TRUE(type(*f, "sr103", "OIL AND FILTER CHANGE"));
    QPushButton* add = nullptr;
    for (QPushButton* b : f->findChildren<QPushButton*>())
        if (b->text() == "Add Type") add = b;
    ASSERT_NE(nullptr, add);
    messages.expect("This company has no make and model types on file, so no type can be "
                    "attached to an operation yet.",
                    mb::kAnswerOk);
    add->click();
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(0, f->session()->cursor("sr002").count());
    f->release();

    company.add("mt001", {{"mt100", text(kCompany)}, {"mt101", text("CAR")},
                          {"mt102", text("Cars")}});
    f = dynamic_cast<sr1form*>(open("sr1form"));
    ASSERT_NE(nullptr, f);
    f->first();
    ASSERT_TRUE(f->addType());
    framework::ui::cgrid* grid = f->cntTypes->grdTypes;
    ctextbox* box = openTypeCell(*f);
    ASSERT_NE(nullptr, box);
    QStringList said;
    QObject::connect(box, &ctextbox::refused, [&said](const QString& reason) { said << reason; });
    box->selectAll();
    QTest::keyClicks(box, "T1");
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(1, said.size());
    EXPECT_EQ("\"T1\" is not a make and model type of this company. The make and model types: "
              "CAR (Cars).",
              said[0].toStdString());
    EXPECT_TRUE(grid->isEditing());
    box->selectAll();
    QTest::keyClicks(box, "CAR");
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(1, said.size());
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    db::Session reader(company.location());
    db::Cursor& op = reader.use("sr001");
    ASSERT_TRUE(op.locate("sr102 == \"LOF\""));
    EXPECT_EQ("CAR", op.text("sr129"));
}

// Types added while the form is open (in Browse Utility, say) are seen at
// once: "Add Type" reads them as it is clicked, and the cell takes a code
// added after the grid's list was read.
TEST_F(FollowUpFormsTest, TheOperationsTypeGridSeesTypesAddedWhileTheFormIsOpen) {
    auto* f = dynamic_cast<sr1form*>(open("sr1form"));
    ASSERT_NE(nullptr, f);
    newRow(*f);
    ASSERT_TRUE(type(*f, "sr102", "LOF"));
    company.add("mt001", {{"mt100", text(kCompany)}, {"mt101", text("CAR")}});
    messages.escapeUnexpected = true;
    ASSERT_TRUE(f->addType());
    messages.escapeUnexpected = false;
    EXPECT_TRUE(messages.shown.empty());
    company.add("mt001", {{"mt100", text(kCompany)}, {"mt101", text("TRK")}});
    ctextbox* box = openTypeCell(*f);
    ASSERT_NE(nullptr, box);
    QStringList said;
    QObject::connect(box, &ctextbox::refused, [&said](const QString& reason) { said << reason; });
    box->selectAll();
    QTest::keyClicks(box, "TRK");
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(said.isEmpty()) << said.join(" ").toStdString();
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    db::Session reader(company.location());
    db::Cursor& op = reader.use("sr001");
    ASSERT_TRUE(op.locate("sr102 == \"LOF\""));
    EXPECT_EQ("TRK", op.text("sr129"));
}

// A new operation's first type, added before the operation was ever saved,
// as a clerk does it: the code typed, "Add Type" clicked; the row shows under
// the code just typed, and saving keeps it.
TEST_F(FollowUpFormsTest, AFirstTypeIsAddedBeforeTheOperationsFirstSave) {
    company.add("mt001", {{"mt100", text(kCompany)}, {"mt101", text("CAR")}});
    auto* f = dynamic_cast<sr1form*>(open("sr1form"));
    ASSERT_NE(nullptr, f);
    QApplication::setActiveWindow(f);
    (void)QTest::qWaitForWindowActive(f);
    ASSERT_TRUE(f->new_record);  // an empty table starts a new row at once
    auto* code = qobject_cast<ctextbox*>(f->control("sr102"));
    ASSERT_NE(nullptr, code);
    code->setFocus();
    QTest::keyClicks(code, "LOF");
    QPushButton* add = nullptr;
    for (QPushButton* b : f->findChildren<QPushButton*>())
        if (b->text() == "Add Type") add = b;
    ASSERT_NE(nullptr, add);
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
    framework::ui::cgrid* grid = f->cntTypes->grdTypes;
    ASSERT_EQ(1, grid->model()->rowCount());
    f->session()->cursor("sr002").replace("sr201", text("CAR"));
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_TRUE(messages.allAnswered());
    db::Session reader(company.location());
    db::Cursor& op = reader.use("sr001");
    ASSERT_TRUE(op.locate("sr102 == \"LOF\""));
    EXPECT_EQ("CAR", op.text("sr129"));
    EXPECT_EQ(1, reader.use("sr002").count());
}

TEST_F(FollowUpFormsTest, TheFormsStandOnTheMaintenancePage) {
    shell::ScreenRegistry screens;
    registerFollowUpScreens(screens);
    QStringList found;
    for (const shell::ScreenEntry& e : screens.entries(shell::MenuFamily::Main, "Maintenance"))
        found << e.formClass;
    EXPECT_EQ((QStringList{"in1form", "fi1form", "fi2form", "fi3form", "fi4form", "le1form", "le2form",
                           "sr1form"}),
              found);
}

TEST_F(FollowUpFormsTest, TheRunsAskFirstAndSayHowManyRecordsTheyChanged) {
    const long long due = company.vehicle("V-0000001", "VIN1", {{"cu106", text("12 MAIN ST")}});
    const long long filtered =
        company.vehicle("V-0000002", "VIN2", {{"cu106", text("RURAL ROUTE")}});
    LookupForm* f = open("fi1form");  // any form of the company
    ASSERT_NE(nullptr, f);
    messages.expect("ARE YOU SURE YOU WANT TO RE-CALCULATE NEXT DUE DATES?", mb::kAnswerNo);
    EXPECT_EQ(std::nullopt, startRecalculation(*f, RecalculationMode::Active));
    EXPECT_TRUE(company.field(due, "cu157").isEmpty());
    messages.expect("(Customers with NULL Next Due Dates will be Re-Calculated)", mb::kAnswerYes);
    messages.expect("2 RECORDS CHANGED.", mb::kAnswerOk);
    const std::optional<FollowUpRunResult> run = startRecalculation(*f, RecalculationMode::Active);
    ASSERT_TRUE(run);
    EXPECT_EQ(2, run->changed);  // due, or ended when today is past its schedule
    EXPECT_TRUE(!company.field(due, "cu157").isEmpty() ||
                company.field(due, "cu1b9") == text("END"));
    ASSERT_EQ(3u, messages.shown.size());
    EXPECT_EQ(mb::kInformation, messages.shown[2].type);
    EXPECT_EQ("Warning", messages.shown[0].title);
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);

    messages.expect("ARE YOU SURE YOU WANT TO RE-CALCULATE AND/OR APPLY COMPANY FILTERS?",
                    mb::kAnswerYes);
    messages.expect("1 RECORDS CHANGED.", mb::kAnswerOk);
    ASSERT_TRUE(startCompanyFilters(*f));
    EXPECT_EQ(text("CAN"), company.field(filtered, "cu1b9"));
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::marketing::ui
