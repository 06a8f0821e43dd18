// The letter generators as a screen runs them, offscreen: the letters of
// each font previewed one layout after the other, one customer's letter
// e-mailed through the local test mail server (a refused login shown in an
// OK box, nothing logged), "E-MAIL" without a customer sending nothing, and
// the sample letter showing its placeholders as written.
#include "marketing/ui/letters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "marketing/tests/support/followup_company.h"
#include "marketing/letter_rows.h"
#include "marketing/letter_tables.h"
#include "marketing/ui/followup_forms.h"
#include "marketing/ui/le1form.h"
#include "marketing/ui/le_setup.h"
#include "marketing/ui/tests/support/preview_watch.h"
#include "marketing/ui/upd_frm.h"
#include "platform/db/cursor.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"

namespace torq::marketing::ui {
namespace {

using ui::testing::PreviewWatch;

using framework::ui::cbaseform;
using namespace marketing::testing;
namespace mb = framework::mb;

class LettersTest : public ::testing::Test {
  protected:
    // The globals and the context pointers are filled in before forms.create, since the host is
    // built from that context. The templates are added after the host has started, which is soon
    // enough because the letter runs come later, inside the tests.
    LettersTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcid = "ANNE";
        app.appGlobals.gccompaccessoptions = QString(60, '0');
        registerFollowUpForms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        // The printer check and the prompts are set through free functions and not through the
        // context, so they outlast a single test unless they are reset. The destructor sets both
        // back to null.
        report::setPrinterCheck([] { return true; });
        report::setOutputPrompts(prompts);
        host = forms.create("le1form", context, nullptr);
        EXPECT_TRUE(host && host->start());
        for (const auto& [code, font, body] :
             {std::tuple{"THK", "ARIAL", "Dear {Customer Name},\r\nthank you."},
              std::tuple{"APP", "IMPACT", "Time for the service of your {Make}."}})
            company.add("le001", {{"le100", text(kCompany)}, {"le101", text(code)},
                                  {"le103", text("EN")}, {"le104", Value::memo(body)},
                                  {"le105", text(font)}, {"le106", text("12")}});
    }
    // The body runs while the members still exist, so the host is released before the company,
    // messages and registry it points to are destroyed. No event loop runs between tests, so the
    // deferred deletes are sent by hand.
    ~LettersTest() override {
        report::setPrinterCheck(nullptr);
        report::setOutputPrompts(nullptr);
        if (host && !host->isReleased()) host->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Leaves the letter code for the test to fill in. An empty customer makes the run go by the
    // February 2025 dates, while a number such as V-1 narrows it to that customer.
    LetterArguments arguments(const char* output, const char* customer = "") const {
        LetterArguments a;
        a.output = output;
        a.customer = customer;
        a.from = ymd(2025, 2, 1);
        a.to = ymd(2025, 2, 28);
        a.today = kToday;
        return a;
    }
    // Opens em002 under its own alias and closes it again, so that the helper can be called
    // several times in one test and leaves no cursor behind.
    long long logRows() {
        db::Cursor& log = company.session().use("em002", "log");
        const long long n = log.recordCount();
        company.session().close("log");
        return n;
    }

    // Members are destroyed in reverse order, so the company goes last, after the context and the
    // forms that refer to it. Keep new members that point into others below the ones they point
    // to.
    FollowUpCompany company;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    // Becomes null by itself if the form is deleted early, which is why the destructor tests it
    // before asking isReleased.
    QPointer<cbaseform> host;
    // Shared with the report code through setOutputPrompts. The fixture keeps its own handle so
    // that a test can read counters such as printerAsks afterwards. The initializer runs before
    // the constructor body, which hands the pointer on.
    std::shared_ptr<framework::testing::ScriptedOutputPrompts> prompts =
        std::make_shared<framework::testing::ScriptedOutputPrompts>();
};

TEST_F(LettersTest, EachFontsLettersArePreviewedInTheLayoutsOrderAndOneCustomerIsMailed) {
    company.vehicle("V-1", "VIN1", {{"cu102", text("JOHN")}, {"cu104", text("SMITH")},
                                    {"cu105", text("ACME LTD")}, {"cu103", text("Q")},
                                    {"cu117", text("john@acme.example")}});
    company.vehicle("V-2", "VIN2", {{"cu146", text("HONDA")}});
    // One customer's two codes' letters: THK (Arial) and APP (Impact).
    LetterArguments a = arguments("PREVIEW", "V-1");
    {
        // Each block has a watch of its own, so its titles start empty and hold the previews of
        // that block alone, in the order they were shown.
        PreviewWatch watch;
        a.code = "THK";
        EXPECT_EQ("", le100(*host, a));
        a.code = "APP";
        a.customer = "V-2";
        le100(*host, a);
        EXPECT_EQ((std::vector<std::string>{"Letters (Arial)", "Letters (Impact)"}), watch.titles);
    }
    // Two fonts in one run: two previews, LE100 first.
    company.add("le001", {{"le100", text(kCompany)}, {"le101", text("THK")},
                          {"le102", text("CAR")}, {"le103", text("EN")},
                          {"le104", Value::memo("Impact thanks")}, {"le105", text("IMPACT")}});
    // The first THK template is in Arial and has no le102; the one just added is in Impact with
    // le102 set to CAR. V-3 and V-4 differ in cu150, and the run is expected to put one of them in
    // each layout.
    company.vehicle("V-3", "VIN3", {{"cu136", Value::logical(true)}, {"cu150", text("VAN")}});
    company.vehicle("V-4", "VIN4", {{"cu136", Value::logical(true)}});
    {
        PreviewWatch watch;
        // Starts again from fresh arguments, because the V-2 number left from the block above
        // would hold the run to that customer.
        a = arguments("PREVIEW");
        a.code = "THK";
        EXPECT_EQ("", le100(*host, a));
        EXPECT_EQ((std::vector<std::string>{"Letters (Arial)", "Letters (Impact)"}), watch.titles);
        // One page in each preview: the two customers are split between the fonts, and neither is
        // printed twice.
        EXPECT_EQ((std::vector<int>{1, 1}), watch.pages);
    }

    // Declared outside the blocks because the same server must take the good login, the run
    // without a customer and the refused login. Its port is known once it exists, so the mail
    // settings follow.
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    a = arguments("E-MAIL", "V-1");
    a.code = "THK";
    {
        PreviewWatch watch;
        le100(*host, a);
        EXPECT_TRUE(watch.titles.empty());
    }
    // An assert and not an expect, because the next check indexes the first message and must not
    // run on an empty list.
    ASSERT_EQ(1u, server.messages().size());
    // The display name is first name, middle initial, last name and then the company in brackets:
    // JOHN, Q, SMITH and ACME LTD give JOHN Q SMITH [ACME LTD]. It has to be quoted, since
    // brackets are special characters in a mail address.
    EXPECT_EQ("\"JOHN Q SMITH [ACME LTD]\" <john@acme.example>",
              server.messages()[0]["to"].toString().toStdString());
    // One sent letter leaves one row in em002. This is the baseline for the refused login below,
    // which must leave the count at 1.
    EXPECT_EQ(1, logRows());
    // Without a customer number nothing is sent.
    a.customer.clear();
    le100(*host, a);
    EXPECT_EQ(1u, server.messages().size());

    // A refused login: the error in a box with OK alone and no icon, no row.
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@dealer.example",
                                          "wrong");
    a.customer = "V-1";
    // The answer is queued before the call because the box opens inside le100. The error's wording
    // is left open here; the checks below ask for some text and the OK type.
    messages.expect("", mb::kAnswerOk);
    le100(*host, a);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(mb::kOk, messages.shown.back().type);
    EXPECT_FALSE(messages.shown.back().text.isEmpty());
    EXPECT_EQ(1, logRows());
    EXPECT_EQ(1u, server.messages().size());
}

// Three fonts are tried: IMPACT has a layout of its own, while WINGDINGS, which has none, and an
// empty font both fall back to the Arial layout.
TEST_F(LettersTest, TheSampleShowsTheTemplateAsWrittenInItsFontsLayoutOrArial) {
    struct Case {
        const char* font;
        const char* title;
    };
    for (const Case& c : {Case{"IMPACT", "Letters (Impact)"}, Case{"WINGDINGS", "Letters (Arial)"},
                          Case{"", "Letters (Arial)"}}) {
        PreviewWatch watch;
        le400(*host, "Dear {Customer Name}", "12", c.font, "", "THK");
        EXPECT_EQ((std::vector<std::string>{c.title}), watch.titles) << c.font;
    }
    // The text as printed keeps its placeholders.
    std::string printed;
    // The callback gets the layout's name while the result cursors are open, so the letter is
    // copied out there and compared afterwards. If the callback were not called, printed would
    // stay empty and the last check would fail.
    forSampleLetter(company.session(), kCompany, std::string(60, '0'), "Dear {Customer Name}", "12",
                    "ARIAL", "", "THK", [&](const std::string& layout) {
                        EXPECT_EQ("LE100", layout);
                        printed = company.session().cursor(kResults).text("letter");
                        EXPECT_EQ("Sample", company.session().cursor(kResults).text("vin"));
                        EXPECT_FALSE(company.session().cursor(kSignatureLogo).logical("okprint1"));
                    });
    EXPECT_EQ("Dear {Customer Name}", printed);
}

// The sales follow-up letters form, its questions and its recording.
class LeSetupTest : public LettersTest {
  protected:
    // Adds what the form's lists and runs need. NEW exists in two languages, so the code alone
    // does not name a template row. S-2 has an e-mail address and S-1 has none, which lets one run
    // produce both a printed and an e-mailed letter.
    LeSetupTest() {
        for (const auto& [code, language, description] :
             {std::tuple{"NEW", "EN", "NEW CAR THANKS"}, std::tuple{"NEW", "FR", "MERCI"},
              std::tuple{"USD", "EN", "USED CAR OFFER"}})
            company.add("le002", {{"le200", text(kCompany)}, {"le201", text(code)},
                                  {"le202", text(description)}, {"le203", text(language)},
                                  {"le204", Value::memo("Offer for {Customer Name}")},
                                  {"le205", text("ARIAL")}, {"le206", text("12")}});
        company.add("ct001", {{"ct100", text(kCompany)}, {"ct101", text("RT")},
                              {"ct102", text("RETAIL")}});
        company.add("sp002", {{"sp200", text(kCompany)}, {"sp201", text("S1")},
                              {"sp202", text("ANNE BELL")}});
        // Counted back from today because the form fills in its own dates. Three days ago falls
        // inside that default range; S-3, at forty days, falls outside, so a default run makes two
        // letters and not three.
        const Date in = Date::today().addDays(-3);
        company.customer("S-1", "S-1", {{"cu175", Value::date(in)}, {"cu102", text("JOHN")},
                                        {"cu104", text("SMITH")}, {"cu171", text("S1")}});
        company.customer("S-2", "S-2", {{"cu175", Value::date(in)}, {"cu102", text("MARY")},
                                        {"cu104", text("JONES")},
                                        {"cu117", text("mary@example.com")}});
        company.customer("S-3", "S-3", {{"cu175", Value::date(Date::today().addDays(-40))}});
        // Stands in for the question form. It notes the kind it was asked with, or -1 when there
        // is no argument, and returns the answer member as it is at that moment, so a test can
        // change it after the constructor has run.
        forms.add("misc/upd_frm", framework::testing::answering(
                                      [this](QVariant* a) -> std::optional<QVariant> {
                                          asked.push_back(a ? a->toInt() : -1);
                                          return QVariant(answer);
                                      }));
    }
    // Passes a null argument unless the caller gives one. The form is stored in setup before it is
    // started, so the destructor releases it even if the start or a later check fails. The
    // returned pointer is a plain one, and a finished run releases the form.
    frmle_setup* open(QVariant argument = {}) {
        auto* f = dynamic_cast<frmle_setup*>(
            forms.create("misc/le_setup", context, argument.isValid() ? &argument : nullptr));
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        setup = f;
        EXPECT_TRUE(f->start());
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    // Runs before the base destructor, so this form is released ahead of the host and its deferred
    // delete is sent by the same flush there.
    ~LeSetupTest() override {
        if (setup && !setup->isReleased()) setup->release();
    }
    // Chooses by code, not by the text shown. The assert leaves this helper alone, so the calling
    // test goes on after a failure.
    void choose(framework::ui::ccombobox* box, const char* code) {
        ASSERT_TRUE(box->setValue(QString(code))) << code;
    }
    long long rows(const char* table, const char* field, const char* value) {
        return company.count(table, field, value);
    }

    std::vector<int> asked;
    bool answer = true;
    QPointer<frmle_setup> setup;
};

TEST_F(LeSetupTest, ItOpensWithItsListsAndDefaultsAndFitsTheScreen) {
    frmle_setup* f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle().toStdString());
    // The lists are read as they are first opened: until then each holds
    // its choice alone, the first letter and no type or salesperson.
    EXPECT_EQ(1, f->cmbLetterCode->count());
    // The text shown is the code, two spaces and the description, while value() gives the bare
    // code.
    EXPECT_EQ("NEW  NEW CAR THANKS", f->cmbLetterCode->currentText().toStdString());
    EXPECT_EQ("NEW", f->cmbLetterCode->value().toStdString());
    EXPECT_EQ("", f->cmbCustomerType->value().toStdString());
    EXPECT_EQ("", f->cmbSalesperson->value().toStdString());
    // One entry per template row, then a blank one; the value is the code.
    for (framework::ui::ccombobox* box :
         {f->cmbLetterCode, f->cmbCustomerType, f->cmbSalesperson}) {
        // Opening the popup is what makes the list read its table, so each box is opened and
        // closed once before its entries are counted.
        box->showPopup();
        box->hidePopup();
    }
    // Three template rows and the blank entry make 4. NEW is listed twice, once for each language.
    // The other two lists have one row each and a blank, hence 2.
    ASSERT_EQ(4, f->cmbLetterCode->count());
    EXPECT_EQ("NEW  NEW CAR THANKS", f->cmbLetterCode->itemText(0).toStdString());
    EXPECT_EQ("NEW", f->cmbLetterCode->value().toStdString());
    EXPECT_EQ("", f->cmbLetterCode->itemText(3).toStdString());
    EXPECT_EQ(2, f->cmbCustomerType->count());
    EXPECT_EQ(2, f->cmbSalesperson->count());
    EXPECT_EQ("", f->cmbSalesperson->value().toStdString());
    EXPECT_TRUE(f->lblSalesperson->isVisible());
    EXPECT_TRUE(f->optVin->isChecked());
    EXPECT_TRUE(f->chkJournal->isChecked());
    EXPECT_FALSE(f->chkLabels->isChecked());
    EXPECT_FALSE(f->txtFrom->text().isEmpty());
    // The faults are joined one to a line and compared with an empty text, so a failure prints
    // each fault found for a 1024 by 768 screen.
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768))
                      .join("\n")
                      .toStdString());
    f->optLastName->setChecked(true);
    EXPECT_EQ(2, f->order());
    f->optPostalCode->setChecked(true);
    EXPECT_EQ(3, f->order());

    // Opened for one VIN: dates, type, order and salesperson empty and off.
    f->release();
    // The earlier form has to be released first, because setup tracks one form at a time and would
    // lose hold of it.
    frmle_setup* one = open(QVariantList{QString("SALES"), QString("1 "), QString("S-1")});
    ASSERT_NE(nullptr, one);
    EXPECT_EQ("", one->txtFrom->text().toStdString());
    EXPECT_FALSE(one->txtFrom->isEnabled());
    EXPECT_FALSE(one->cmbCustomerType->isEnabled());
    EXPECT_FALSE(one->cmbSalesperson->isEnabled());
    EXPECT_FALSE(one->optVin->isChecked());
    // Another section: no salesperson.
    one->release();
    // A plain string gives the section alone, where the list above also carries the customer
    // number.
    frmle_setup* other = open(QString("SERVICE"));
    ASSERT_NE(nullptr, other);
    EXPECT_FALSE(other->lblSalesperson->isVisible());
}

TEST_F(LeSetupTest, JournalAloneAsksOnlyItsQuestionAndRecordsTheRunWithTheEmailLetters) {
    db::Cursor& de = company.session().use("de001", "settings");
    de.goTop();
    // Switched on and closed before the form opens, so the run finds the setting in place.
    de.replace("de150", true);
    company.session().close("settings");
    frmle_setup* f = open();
    ASSERT_NE(nullptr, f);
    choose(f->cmbLetterCode, "NEW");
    // Made before the click, because the whole run, with its preview and its question, takes place
    // inside click().
    PreviewWatch watch;
    f->cmdPreview->click();
    EXPECT_EQ((std::vector<std::string>{"Letters (Arial)"}), watch.titles);
    EXPECT_EQ((std::vector<int>{1}), watch.pages);  // S-2 is e-mailed
    // Kind 0 is the journal question. Kind 1, for labels, is not asked because the labels box is
    // off by default.
    EXPECT_EQ((std::vector<int>{0}), asked);
    EXPECT_TRUE(f->isReleased());
    // The journal and history rows of both letters; no label row.
    EXPECT_EQ(2, rows("jr001", "jr105", "NEW"));
    EXPECT_EQ(0, rows("la001", "la103", "ANNE"));
    EXPECT_EQ(2, rows("hi001", "hi106", "LET"));
    EXPECT_EQ(2, rows("hi001", "hi132", "NEW CAR THANKS"));
    EXPECT_EQ(2, rows("jr001", "jr103", "ANNE"));
    // The run's e-mail letter queued, and the outside reader's file written.
    EXPECT_EQ(1, rows("emq001", "email", "mary@example.com"));
    // The work table must be closed at the end, whether the run is recorded or, as in the next
    // test, declined.
    EXPECT_FALSE(company.session().isOpen(kWorkTable));
    EXPECT_TRUE(std::filesystem::exists(letterQueueFile(company.location(), kCompany)));
}

TEST_F(LeSetupTest, DecliningBothRecordsNothingAndDropsTheEmailLetters) {
    db::Cursor& de = company.session().use("de001", "settings");
    de.goTop();
    de.replace("de150", true);
    company.session().close("settings");
    // Both questions read this one flag, so the journal and the labels are declined together.
    answer = false;
    frmle_setup* f = open();
    ASSERT_NE(nullptr, f);
    choose(f->cmbLetterCode, "NEW");
    f->chkLabels->setChecked(true);
    PreviewWatch watch;
    f->cmdPrint->click();
    EXPECT_EQ(1, prompts->printerAsks);
    // With the labels box checked both kinds are asked, the journal first. Declining the first
    // does not skip the second.
    EXPECT_EQ((std::vector<int>{0, 1}), asked);
    EXPECT_EQ(0, rows("jr001", "jr105", "NEW"));
    EXPECT_EQ(0, rows("hi001", "hi106", "LET"));
    // Counted by company and not by address, so a queued letter to anyone would show.
    EXPECT_EQ(0, rows("emq001", "emq100", kCompany));
    EXPECT_FALSE(company.session().isOpen(kWorkTable));

}

// Preview refuses what it cannot run with a word and stays open: no letter
// code chosen, a From or To that is no date (refused at its box), or
// choices no customer matches (then no journal question is asked).
TEST_F(LeSetupTest, PreviewSaysWhatStopsItAndAsksNothingWhenNoLetterIsMade) {
    // A null date leaves the form's own default in the box. In the bad To row, for example, From
    // keeps its default and To becomes 02/30/2026, so the refusal can come from To alone.
    const struct {
        const char* what;
        const char* code;  // null: the blank entry
        const char* from;
        const char* to;
        const char* said;  // the box's text part; null: a refusal at a date box
    } cases[] = {
        {"no code", nullptr, nullptr, nullptr, "Choose a letter code"},
        {"impossible date", "NEW", "13/45/2026", nullptr, nullptr},
        {"letters", "NEW", "ab", nullptr, nullptr},
        {"bad To", "NEW", nullptr, "02/30/2026", nullptr},
        {"nobody in the dates", "NEW", "01/01/2001", "01/31/2001", "No letter matched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The five cases share one fixture, so questions and notices from the case before would
        // otherwise be counted again.
        asked.clear();
        messages.notices.clear();
        frmle_setup* f = open();
        ASSERT_NE(nullptr, f);
        if (c.code)
            choose(f->cmbLetterCode, c.code);
        else
            f->cmbLetterCode->setValue(QString());
        if (c.from) f->txtFrom->setText(c.from);
        if (c.to) f->txtTo->setText(c.to);
        if (c.said) messages.expect(c.said, mb::kAnswerOk);
        PreviewWatch watch;
        f->cmdPreview->click();
        EXPECT_TRUE(watch.titles.empty());
        EXPECT_TRUE(asked.empty());
        EXPECT_FALSE(f->isReleased());
        // Catches a box that was expected but did not appear, which the other checks would let
        // through.
        EXPECT_TRUE(messages.allAnswered());
        if (!c.said) {
            EXPECT_EQ(1, messages.notices.size());
            // A refused date gives one notice in place of a box and leaves the focus in the field
            // at fault: From for 13/45/2026 and ab, To for 02/30/2026.
            EXPECT_EQ(c.from ? f->txtFrom : f->txtTo, f->focusWidget());
        }
        EXPECT_EQ(0, rows("jr001", "jr105", "NEW"));
        f->release();
    }
}

TEST_F(LeSetupTest, TheQuestionFormAnswersYesOrNoForEachKind) {
    framework::ui::FormRegistry real;
    registerUpdFrm(real);
    framework::ui::FormContext c = context;
    c.forms = &real;
    for (int kind : {0, 1, 2}) {
        for (bool yes : {true, false}) {
            QVariant argument(kind);
            auto* f = dynamic_cast<upd_frm*>(real.create("misc/upd_frm", c, &argument));
            ASSERT_NE(nullptr, f);
            ASSERT_TRUE(f->start());
            EXPECT_EQ(upd_frm::question(kind), f->lblQuestion->text());
            // Queued beforehand because runModal does not return until the form is answered. The
            // zero timer fires inside its event loop and clicks the button there.
            QTimer::singleShot(0, [f, yes] { (yes ? f->cmdYes : f->cmdNo)->click(); });
            EXPECT_EQ(yes, framework::ui::runModal(f).toBool()) << kind;
        }
    }
    EXPECT_NE(upd_frm::question(0), upd_frm::question(1));
    EXPECT_NE(upd_frm::question(1), upd_frm::question(2));
}

// The sales letter form: after New the boxes show what a save stores, the
// font list names each font once, the size takes digits only, and Esc asks
// before it drops edits while the close box keeps them.
TEST_F(LeSetupTest, TheSalesLetterFormShowsWhatItSavesAndAsksBeforeDroppingEdits) {
    const auto openForm = [&] {
        auto* f = dynamic_cast<le2form*>(forms.create("le2form", context, nullptr));
        EXPECT_TRUE(f && f->start());
        if (f) f->show();
        QCoreApplication::processEvents();
        return f;
    };
    QPointer<le2form> form = openForm();
    ASSERT_NE(nullptr, form);
    auto* language = qobject_cast<QComboBox*>(form->control("le203"));
    auto* font = qobject_cast<QComboBox*>(form->control("le205"));
    auto* size = qobject_cast<QLineEdit*>(form->control("le206"));
    ASSERT_TRUE(language && font && size);
    // One column: each font is named once in the open list.
    EXPECT_EQ(1, font->model()->columnCount());
    // Asserted because the loop uses the box's index on kLetterFonts, and a longer list would read
    // past its end.
    ASSERT_EQ(std::size(kLetterFonts), std::size_t(font->count()));
    for (int i = 0; i < font->count(); ++i)
        EXPECT_EQ(QString(kLetterFonts[i]), font->itemText(i).trimmed());
    // Move to a French template in another font, then add a new one.
    db::Cursor& row = *form->bizCursor();
    while (!row.eof() && row.text("le203") != "FR") row.skip(1);
    // The loop above also stops at the end of the table, so this makes sure that a French row was
    // really found.
    ASSERT_FALSE(row.eof());
    // The seeded templates are all in Arial, the same font a new record gets. With FR and IMPACT
    // showing first, a box that New failed to refresh would differ from the row's EN and ARIAL and
    // be noticed.
    row.replace("le205", text("IMPACT"));
    form->refreshform();
    EXPECT_EQ("FR", language->currentText().trimmed());
    EXPECT_EQ("IMPACT", font->currentText().trimmed());
    ASSERT_EQ(framework::result::kDone, form->New());
    QCoreApplication::processEvents();
    const struct {
        QComboBox* box;
        const char* field;
    } shown[] = {{language, "le203"}, {font, "le205"}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(QString::fromStdString(row.text(c.field)).trimmed(),
                  c.box->currentText().trimmed());
    }
    EXPECT_EQ("EN", row.text("le203"));
    EXPECT_EQ("ARIAL", row.text("le205"));
    EXPECT_EQ(QString::fromStdString(row.text("le206")).trimmed(), size->text().trimmed());
    // The size box takes no letter.
    size->setFocus();
    // The old size is selected so that typing replaces it: 1 is taken, x is refused, and 1
    // remains.
    size->selectAll();
    QTest::keyClicks(size, "1x");
    EXPECT_EQ("1", size->text().trimmed());

    // Esc with edits asks; No keeps the form and the edits, Yes drops them.
    auto* code = qobject_cast<QLineEdit*>(form->control("le201"));
    ASSERT_NE(nullptr, code);
    code->setFocus();
    QTest::keyClicks(code, "XMS");
    // Compared again after the Yes, so that a blank new row left behind would show even if its
    // code had not been stored.
    const long long before = company.count("le002", "le200", kCompany);
    messages.expect("DISCARD", mb::kAnswerNo);
    QTest::keyClick(code, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form && !form->isReleased());
    EXPECT_EQ("XMS", code->text().trimmed());
    messages.expect("DISCARD", mb::kAnswerYes);
    QTest::keyClick(code, Qt::Key_Escape);
    // The released form is deleted by a posted event, so that event is sent here. The guarded
    // pointer may then be null, and the next check accepts either state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!form || form->isReleased());
    EXPECT_EQ(before, company.count("le002", "le200", kCompany));
    EXPECT_EQ(0, company.count("le002", "le201", "XMS"));
    EXPECT_TRUE(messages.allAnswered());

    // The close box asks too, and saves the edit on Yes.
    form = openForm();
    ASSERT_NE(nullptr, form);
    ASSERT_EQ(framework::result::kDone, form->New());
    // Looked up again, because the earlier box belonged to the form that was dropped.
    code = qobject_cast<QLineEdit*>(form->control("le201"));
    code->setFocus();
    QTest::keyClicks(code, "XMS");
    messages.expect("SAVE THE CHANGES MADE TO THIS RECORD?", mb::kAnswerYes);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same code that Esc threw away is now stored exactly once.
    EXPECT_EQ(1, company.count("le002", "le201", "XMS"));
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::marketing::ui
