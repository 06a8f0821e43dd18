// Form Selection and the print run from the deal page: the list and fields
// as opened, the user's offsets in the selection handed back, the messages
// of a missing row or e-mail option, the mail fields' checks and question,
// a send through the local test mail server with its log row and status
// text, a refused login shown and not logged, and the "Forms..." button of
// the sales masters with the values it gives Form Selection.
#include "customers/ui/ps110.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "customers/form_selection.h"
#include "customers/tests/support/customer_company.h"
#include "customers/ui/cu_auto.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "platform/testing/room_tables.h"
#include "shell/counters.h"
#include "shell/ui/lookup_form.h"

namespace torq::customers::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using namespace customers::testing;
using framework::ui::cbaseform;
using framework::ui::ccommandbutton;
using framework::ui::ctextbox;

// The number of the fixture's one customer deal. The mail subject expected below carries its
// digits without the "S-", as in "NORTH STAR MOTORS: #7654321".
constexpr const char* kDeal = "S-7654321";

// Held in a base class listed ahead of the others, so the status bar is built before the fixture's
// members and destroyed after them; the form context keeps its address.
struct StatusBar {
    framework::testing::StatusBarHost status;
};

// Gives each test a company of its own with one deal, three catalogue forms and scripted message
// boxes. Form Selection is either opened directly with values() or reached through the sales
// master's button with dealMaster(); both go through the same registry and context, so a test can
// replace "misc/ps110" and the master picks up the replacement.
class FormSelectionTest : protected StatusBar, public ::testing::Test {
  protected:
    // The tables must be declared while the company is being built; the body then sets the globals
    // and fills the context before any form is created from it.
    FormSelectionTest()
        : company([](db::Catalogue& c) {
              torq::testing::declareRoomTables(c, {torq::testing::RoomTables::FollowUps});
              shell::declareCounterTables(c);
          }) {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcdealername = "NORTH STAR MOTORS";
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcusertempfiles =
            QString::fromStdString((company.root() / "temp").string() + "/");
        registerFormSelection(forms);
        registerCustomerMasterForms(forms);
        shell::ui::addLookupObjectClasses();
        // The context holds plain addresses of fixture members, so no form may outlive the
        // fixture. The destructor deletes the forms before the members go.
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        context.host = &status;
        company.add("de001", {{"de100", text(kCompany)}, {"de101", text("NORTH STAR MOTORS")}});
        company.add("de002", {});
        // The name parts come back joined as "JOHN Q PUBLIC" when the deal's button calls Form
        // Selection, and cu105 and cu117 as the company and the e-mail address.
        company.customer(kDeal, "VIN7",
                         {{"cu102", text("JOHN")},
                          {"cu103", text("Q")},
                          {"cu104", text("PUBLIC")},
                          {"cu105", text("PUBLIC HOLDINGS")},
                          {"cu117", text("john@example.com")},
                          {"cu191", text("CASH")}});
        // Record order and list order differ: this agreement is record 1 of ps001, but "Bill of
        // Sale" sorts before it. In a Purchase Agreement list row 0 is therefore the bill of sale,
        // which cannot be mailed, and row 1 is this form, which can.
        form("Purchase Agreement by E-Mail", "Purchase Agreement", "C", kEmailMarker);
        form("Bill of Sale", "Purchase Agreement", "*", "");
        form("Transfer Form", "Other", "*", "");
    }
    // Releases what a test left open, then deletes it in two steps: first the deletions Qt has
    // queued, then whatever is still alive.
    ~FormSelectionTest() override {
        for (QPointer<cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        // No event loop runs here, so queued deletions would wait; they are delivered by hand. A
        // QPointer turns null when its form goes, so the loop after this cannot delete a form
        // twice.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<cbaseform>& f : opened) delete f.data();
        // The report hooks are global to the process. Left set, they would reach into the next
        // test, and the message hook could write to a local variable of a test that has ended.
        report::setOutputPrompts(nullptr);
        report::setPrinterCheck(nullptr);
        report::setMessageHook({});
    }
    // Adds one catalogue row with both print offsets at zero. With `offered` false the row exists
    // in ps001 but Form Selection does not list it.
    void form(const char* name, const char* type, const char* page, const char* flags,
              bool offered = true) {
        company.add("ps001", {{"ps101", text(name)},
                              {"ps102", Value::logical(offered)},
                              {"ps103", text(type)},
                              {"ps104", text("PS6020.PRG")},
                              {"ps106", text(page)},
                              {"ps108", text(flags)},
                              {"ps109", number(0)},
                              {"ps110", number(0)}});
    }
    // The eleven values in the order the deal's button passes them: 0 the form type, 3 the deal, 4
    // the name, 5 the company, 6 the address, 9 the subject, 10 the message. The type is a variant
    // so that a test can pass something that is not text; the message has line breaks and angle
    // brackets to test how the mail body is built.
    QVariantList values(const QVariant& type = QString("Purchase Agreement")) {
        return {type,
                1,
                QString(),
                QString(kDeal),
                "JOHN Q PUBLIC",
                "PUBLIC HOLDINGS",
                "john@example.com",
                "",
                "",
                "NORTH STAR MOTORS: #7654321",
                "Hello\nyour <b>forms</b>\nBye"};
    }
    // Returns null when the form cannot be created or refuses to start, so callers should check
    // before using it.
    frm_ps110* open(QVariant argument) {
        cbaseform* f = forms.create("misc/ps110", context, &argument);
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        // Recorded before start(), so that a form that fails to start is still deleted by the
        // destructor.
        opened << f;
        if (!f->start()) return nullptr;
        f->show();
        // Focus checks and typed keys need an active window, which an offscreen run does not
        // supply by itself.
        QApplication::setActiveWindow(f);
        (void)QTest::qWaitForWindowActive(f);
        return dynamic_cast<frm_ps110*>(f);
    }
    // Reads the names from the list's model in the order shown, trimmed so that they compare with
    // plain literals.
    static std::vector<std::string> listed(frm_ps110* f) {
        std::vector<std::string> out;
        auto* model = f->lstForms->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out.push_back(model->index(r, 0).data().toString().trimmed().toStdString());
        return out;
    }
    // Makes the row current through the model index, without a click. Rows count from 0 in the
    // order listed() gives.
    static void choose(frm_ps110* f, int row) {
        f->lstForms->setCurrentIndex(f->lstForms->model()->index(row, 0));
    }
    // The default password is the one the test server accepts; a test passes another to have the
    // login refused.
    void mailSettings(int port, const char* password = "s3cret-Pa55") {
        framework::testing::useTestMailServer(app.appGlobals, port, "office@dealer.example",
                                              password);
    }
    // The sales master open on the fixture's deal, as the deal screens open it.
    CU_AUTO* dealMaster() {
        // The number 1 travels as text padded on the left to ten characters, nine blanks and the
        // digit, followed by the mode.
        QVariant argument = QStringList{QString::number(1).rightJustified(10), "SALESEDIT"};
        cbaseform* base = forms.create("CU_AUTO", context, &argument);
        if (!base) return nullptr;
        opened << base;
        return base->start() ? dynamic_cast<CU_AUTO*>(base) : nullptr;
    }
    // Counts through a new session, so the result is what was stored and does not depend on
    // cursors the fixture's session has open.
    long long logRows() {
        auto reader = company.newSession();
        return reader->use("em002").recordCount();
    }

    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    // Guarded pointers, because a released form may delete itself before the fixture is torn down.
    QList<QPointer<cbaseform>> opened;
};

TEST_F(FormSelectionTest, TheFormsOfTheTypeAreListedAndTheValuesFilled) {
    // A type gives its own forms sorted by name. The number 7 is no text and falls back to the
    // purchase agreements, while "*E-Mail" picks the form with the e-mail marker.
    const struct {
        QVariant type;
        std::vector<std::string> names;
    } cases[] = {
        {QString("Purchase Agreement"), {"Bill of Sale", "Purchase Agreement by E-Mail"}},
        {QVariant(7), {"Bill of Sale", "Purchase Agreement by E-Mail"}},  // not a text
        {QString("Other"), {"Transfer Form"}},
        {QString("*E-Mail"), {"Purchase Agreement by E-Mail"}},
    };
    for (const auto& c : cases) {
        frm_ps110* f = open(values(c.type));
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(c.names, listed(f));
        f->release();
    }
    frm_ps110* f = open(values());
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(kDeal, f->txtReference->text().toStdString());
    EXPECT_FALSE(f->txtReference->isEnabled());
    EXPECT_FALSE(f->txtName->isEnabled());
    EXPECT_EQ("PUBLIC HOLDINGS", f->txtCompany->text().toStdString());
    EXPECT_EQ("john@example.com", f->txtTo->text().toStdString());
    EXPECT_EQ("NORTH STAR MOTORS: #7654321", f->txtSubject->text().toStdString());
    // The list has its full height of 460 while the mail fields are hidden. E-Mail Form shortens
    // it to 160, which frees 300 for them.
    EXPECT_EQ(460, f->lstForms->height());
    EXPECT_FALSE(f->mailFields->isVisible());
    // The faults are joined into one text and compared with an empty one, so a failure prints what
    // is wrong with the layout instead of a mere count.
    EXPECT_EQ(
        "",
        framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
}

// The selection comes back as one fixed-width text, so the checks read it by position: 0 to 24 the
// program, 25 the page, 26 to 29 two offsets of two characters each, from 30 the option and from
// 180 the output.
TEST_F(FormSelectionTest, PrintFormHandsBackTheSelectionWithTheUsersOffsets) {
    // A user's offsets are found by company, user and form name, so "CLERK" must equal the gcid
    // the fixture sets.
    company.add("ps001x", {{"ps100", text(kCompany)},
                           {"ps1a0", text("CLERK")},
                           {"ps101", text("Bill of Sale")},
                           {"ps109", number(4)},
                           {"ps110", number(2)}});
    frm_ps110* f = open(values());
    ASSERT_NE(nullptr, f);
    choose(f, 0);
    f->cmdPrint->click();
    ASSERT_TRUE(f->isReleased());
    const std::string result = f->uRetVal().toString().toStdString();
    ASSERT_EQ(kSelectionWidth, result.size());
    // Offsets 4 and 2 are each right-aligned in two characters, giving " 4 2". They come from the
    // user's row, since the catalogue row has zeros.
    EXPECT_EQ(" 4 2", result.substr(26, 4));
    EXPECT_EQ("PRINT", result.substr(180));
    EXPECT_EQ("*", result.substr(25, 1));

    // A double click is Print Form; a user row of 0 and 0 leaves the catalogue's.
    company.add("ps001x", {{"ps100", text(kCompany)},
                           {"ps1a0", text("CLERK")},
                           {"ps101", text("Purchase Agreement by E-Mail")},
                           {"ps109", number(0)},
                           {"ps110", number(0)}});
    {
        // Opened under an alias of its own and closed again, so the edit leaves no work area
        // behind. Record 1 is the by-E-Mail agreement, the first form the constructor adds.
        db::Cursor& c = company.session().use("ps001", "offsets");
        c.go(1);
        c.replace({{"ps109", number(12)}, {"ps110", number(3)}});
        company.session().close("offsets");
    }
    frm_ps110* d = open(values());
    const QModelIndex second = d->lstForms->model()->index(1, 0);
    d->lstForms->setCurrentIndex(second);
    // Emits the view's signal directly, so no pointer position has to be worked out for the row.
    emit d->lstForms->doubleClicked(second);
    ASSERT_TRUE(d->isReleased());
    const std::string clicked = d->uRetVal().toString().toStdString();
    // "PS6020.PRG" is 10 characters and is filled with 15 blanks to 25; then come the page "C",
    // "12" and " 3", 30 in all. The user's zeros did not replace the catalogue's 12 and 3.
    EXPECT_EQ("PS6020.PRG               C12 3", clicked.substr(0, 30));
    EXPECT_EQ("PLUS, E-MAIL OPTION", clicked.substr(30, 19));

    frm_ps110* g = open(values());
    g->cmdExit->click();
    EXPECT_TRUE(g->isReleased());
    EXPECT_EQ("", g->uRetVal().toString().toStdString());
}

TEST_F(FormSelectionTest, EMailFormNeedsARowAndTheOptionAndUncoversTheMailFields) {
    // No catalogue row has this type, so the list is empty and there is no row to act on.
    frm_ps110* f = open(values(QString("Nothing Listed")));
    ASSERT_NE(nullptr, f);
    messages.expect("Please select a PRE-PRINTED FORM before proceeding", mb::kAnswerOk);
    f->cmdEmailForm->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f->isReleased());

    frm_ps110* g = open(values());
    choose(g, 0);  // Bill of Sale: no e-mail option
    messages.expect("E-Mail option for this PRE-PRINTED FORM is NOT available.", mb::kAnswerOk);
    QTest::mouseClick(g->cmdEmailForm, Qt::LeftButton);
    ASSERT_TRUE(messages.allAnswered());
    // The mask drops the low four bits, which hold the buttons, and leaves the icon: 0x10 stays
    // 0x10 whichever buttons are asked for.
    EXPECT_EQ(mb::kStop, messages.shown.back().type & 0xf0);
    EXPECT_EQ(460, g->lstForms->height());
    // The status bar says where a form of its kind is mailed.
    EXPECT_EQ("To e-mail this form, choose \"Purchase Agreement by E-Mail\" in the list and "
              "press E-Mail Form.",
              status.status.toStdString());
    choose(g, 1);
    g->cmdEmailForm->click();
    // Lets the pending layout work run before the heights and the visibility are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(160, g->lstForms->height());
    EXPECT_TRUE(g->mailFields->isVisible());
    EXPECT_FALSE(g->isReleased());
    EXPECT_EQ(
        "",
        framework::testing::layoutFaults(g, g, QRect(0, 0, 1024, 768)).join("\n").toStdString());
}

// Refused, a form whose kind the catalogue can mail says on the status bar
// where that form is offered; one whose kind it cannot mail says no more.
TEST_F(FormSelectionTest, AFormThatCannotBeMailedSaysWhereOneOfItsKindIsOffered) {
    // Not offered, so the Lease list holds only "Lease Contract" and row 0 is that form. The hint
    // must then send the user to the catalogue instead of to the list.
    form("Lease by E-Mail", "Lease", "C", kEmailMarker, false);
    form("Lease Contract", "Lease", "*", "");
    const struct {
        const char* type;
        const char* says;
    } cases[] = {
        {"Lease",
         "To e-mail this form, tick \"Offered for printing\" on \"Lease by E-Mail\" in the Deal "
         "Form Catalogue (Sales), then choose it here."},
        {"Other", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The text of the previous case would otherwise remain, and the "Other" case, which
        // expects none, would fail.
        status.status.clear();
        frm_ps110* f = open(values(QString(c.type)));
        ASSERT_NE(nullptr, f);
        choose(f, 0);
        messages.expect("E-Mail option for this PRE-PRINTED FORM is NOT available.", mb::kAnswerOk);
        QTest::mouseClick(f->cmdEmailForm, Qt::LeftButton);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(c.says, status.status.toStdString());
        // Asks whether the fields would show inside the form, so the answer does not depend on the
        // form's own window being visible.
        EXPECT_FALSE(f->mailFields->isVisibleTo(f));
        f->release();
    }
}

TEST_F(FormSelectionTest, LeavingAfterTypingIntoTheMailFieldsAsksFirst) {
    frm_ps110* f = open(values());
    ASSERT_NE(nullptr, f);
    f->cmdExit->click();
    EXPECT_TRUE(f->isReleased()) << "nothing typed: no question";
    frm_ps110* g = open(values());
    choose(g, 1);
    g->cmdEmailForm->click();
    g->txtCc->setFocus();
    // The address is typed key by key, as a user would enter it, since it is the typing that makes
    // Exit ask.
    QTest::keyClicks(g->txtCc, "boss@example.com");
    // No keeps the form open with its text; the same click answered Yes below leaves it with an
    // empty selection.
    messages.expect("", mb::kAnswerNo);
    g->cmdExit->click();
    EXPECT_FALSE(g->isReleased());
    messages.expect("", mb::kAnswerYes);
    g->cmdExit->click();
    ASSERT_TRUE(messages.allAnswered());
    EXPECT_TRUE(g->isReleased());
    EXPECT_EQ("", g->uRetVal().toString().toStdString());
}

// Walks the button through its stages in order: an empty field stops it without a message, No
// stops it at the question, and only Yes reaches the server and the log.
TEST_F(FormSelectionTest, EMailChecksItsFieldsAsksAndSendsLoggingTheSend) {
    mail::testing::TestSmtpServer server;
    mailSettings(server.port());
    frm_ps110* f = open(values());
    ASSERT_NE(nullptr, f);
    choose(f, 1);
    f->cmdEmailForm->click();
    const QString subject = f->txtSubject->text();
    f->txtSubject->setText("");
    f->cmdEmail->click();
    EXPECT_TRUE(f->txtSubject->hasFocus()) << "silently back to the empty field";
    EXPECT_TRUE(messages.shown.empty());
    f->txtSubject->setText(subject);
    messages.expect("FORM: Purchase Agreement by E-Mail", mb::kAnswerNo);
    f->cmdEmail->click();
    EXPECT_FALSE(f->isReleased()) << "a No sends nothing";
    EXPECT_TRUE(server.messages().empty());
    messages.expect("ARE YOU SURE YOU WANT TO [SEND] E-MAIL?", mb::kAnswerYes);
    f->cmdEmail->click();
    ASSERT_TRUE(messages.allAnswered());
    EXPECT_TRUE(f->isReleased());
    // A form that was mailed hands back an empty selection, which the deal page takes as nothing
    // to print.
    EXPECT_EQ("", f->uRetVal().toString().toStdString());
    const auto sent = server.messages();
    ASSERT_EQ(1u, sent.size());
    const std::string html = sent[0]["html"].toString().toStdString();
    // The typed message is text, not markup: its two line ends become breaks and the angle
    // brackets around "b" are escaped, so the reader sees them as typed.
    EXPECT_NE(std::string::npos, html.find("Hello<br>your &lt;b&gt;forms&lt;/b&gt;<br>Bye"))
        << html;
    // values() fills in a single address, and the empty address fields must not add recipients.
    EXPECT_EQ(1, sent[0]["rcptTos"].toArray().size());
    EXPECT_EQ(1, logRows());
    EXPECT_EQ("Purchase Agreement by E-Mail e-mailed to john@example.com.",
              status.status.toStdString());
}

TEST_F(FormSelectionTest, ARefusedLoginIsShownAndNothingLogged) {
    mail::testing::TestSmtpServer server;
    mailSettings(server.port(), "wrong-password");
    frm_ps110* f = open(values());
    choose(f, 1);
    f->cmdEmailForm->click();
    // Two boxes are expected in this order: the question before the send, then the report of the
    // refusal.
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    messages.expect("", mb::kAnswerOk);
    f->cmdEmail->click();
    ASSERT_TRUE(messages.allAnswered());
    // The failure text must not repeat the password that was tried.
    EXPECT_FALSE(messages.shown.back().text.contains("wrong-password"));
    EXPECT_FALSE(f->isReleased()) << "open, with what was typed";
    EXPECT_EQ("Purchase Agreement by E-Mail was not e-mailed.", status.status.toStdString());
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(0, logRows());
}

// Printer prompts that print every job to a PDF file of its own, and
// answer a file name with `file`.
struct PdfPrinter : report::OutputPrompts {
    fs::path folder;
    // Counted up before it is used, so the first job is 1 and is written to "job-1.pdf". It also
    // tells a test how often the printer was asked for.
    int jobs = 0;
    std::string file;
    std::string askFileName(const std::string&) override { return file; }
    // Builds the path of job `n`; the tests call it as well, to find the file a job was written
    // to.
    std::string job(int n) const {
        return (folder / ("job-" + std::to_string(n) + ".pdf")).string();
    }
    // Turns the printer into a PDF writer before any page is drawn and accepts, as if the user had
    // pressed OK.
    bool askPrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(job(++jobs)));
        return true;
    }
};

TEST_F(FormSelectionTest, TheDealPagesFormsButtonRunsThePrintRunForTheDeal) {
    auto printer = std::make_shared<PdfPrinter>();
    printer->folder = company.root();
    report::setOutputPrompts(printer);
    report::setPrinterCheck([] { return true; });
    QVariantList given;
    FormChoice chosen;
    chosen.program = "PS6020.PRG";
    chosen.page = "+";
    // Built with the same function that lays out a real selection. The lambda below refers to this
    // variable, so changing it later changes the next answer.
    QString answer = QString::fromStdString(selectionText(chosen, {0, 0}, FormOutput::Print));
    // Takes the place of the form the constructor registered, so the button gets a scripted answer
    // and no window has to be driven.
    forms.add("misc/ps110",
              framework::testing::answering(framework::testing::ScriptedAnswer::Answer(
                  [&](QVariant* argument) -> std::optional<QVariant> {
                      // A missing argument becomes an empty list, so the size check reports it
                      // instead of a null pointer being read.
                      given = argument ? argument->toList() : QVariantList();
                      return answer;
                  })));
    CU_AUTO* master = dealMaster();
    ASSERT_NE(nullptr, master);
    ASSERT_NE(nullptr, master->formsButton());
    master->formsButton()->click();
    ASSERT_EQ(11, given.size());
    EXPECT_EQ("Purchase Agreement", given[0].toString());
    EXPECT_EQ(1, given[1].toInt());
    EXPECT_EQ("", given[2].toString());
    EXPECT_EQ(kDeal, given[3].toString().toStdString());
    EXPECT_EQ("JOHN Q PUBLIC", given[4].toString().toStdString());
    EXPECT_EQ("PUBLIC HOLDINGS", given[5].toString().toStdString());
    EXPECT_EQ("john@example.com", given[6].toString().toStdString());
    EXPECT_EQ("NORTH STAR MOTORS: #7654321", given[9].toString().toStdString());
    // The deal page passes no message text; the user writes it in Form Selection.
    EXPECT_EQ("", given[10].toString().toStdString());
    EXPECT_EQ(1, printer->jobs);
    EXPECT_EQ("Purchase Agreement: written to " + printer->job(1) + ".",
              status.status.toStdString());
    // The print run must give the master its work areas back: the deal's table selected again and
    // the run's own alias closed.
    EXPECT_EQ("cu001", std::string(master->session()->selected().alias()));
    EXPECT_FALSE(master->session()->isOpen("REPORT_FORMS"));

    answer = "";  // E-mailed or left: nothing printed
    master->formsButton()->click();
    EXPECT_EQ(1, printer->jobs);
    EXPECT_TRUE(messages.shown.empty());
}

// The plain purchase agreement prints the deal's vehicle type as its word:
// a deal typed "N" (as the stock's type box once kept it) reads "NEW", under
// a label that says which type it is.
TEST_F(FormSelectionTest, ThePurchaseAgreementPrintsTheVehicleTypeAsItsWord) {
    {
        // Written in a session of its own that closes with the block, before the sales master
        // opens the deal.
        auto writer = company.newSession();
        db::Cursor& deal = writer->use("cu001");
        deal.goTop();
        deal.replace({{"cu179", text("N")}, {"cu151", text("RED")}});
    }
    auto printer = std::make_shared<PdfPrinter>();
    printer->folder = company.root();
    report::setOutputPrompts(printer);
    report::setPrinterCheck([] { return true; });
    FormChoice chosen;
    chosen.program = "PS1000";
    const QString answer =
        QString::fromStdString(selectionText(chosen, {0, 0}, FormOutput::Print));
    forms.add("misc/ps110", framework::testing::answering(QVariant(answer)));
    CU_AUTO* master = dealMaster();
    ASSERT_NE(nullptr, master);
    master->formsButton()->click();
    ASSERT_EQ(1, printer->jobs);
    const std::string paper = torq::testing::pdfText(printer->job(1));
    // The color and the vehicle type print next to each other, so the phrase checks the label and
    // the word in one go: "RED", then "New/Used", then "NEW" for the stored "N".
    EXPECT_TRUE(torq::testing::hasPhrase(paper, "RED New/Used NEW")) << paper;
    EXPECT_FALSE(torq::testing::hasPhrase(paper, "Type N")) << paper;
}

// "Print Form" on the by-E-Mail agreement (the form and three extra pages)
// from the deal's Forms... button, chosen by keys: with a printer the print
// dialog is asked once for all four pages; without one the preview shows
// them, its PDF... writes them, and the status bar names the file, where
// before the print dialog was the only way, asked again for each page.
TEST_F(FormSelectionTest, PrintFormAsksForThePrinterOnceOrPreviewsWithoutOne) {
    auto printer = std::make_shared<PdfPrinter>();
    printer->folder = company.root();
    // The name the preview's PDF button receives when it asks where to write; the run with a
    // printer does not use it.
    printer->file = (company.root() / "agreement.pdf").string();
    report::setOutputPrompts(printer);
    std::vector<std::string> boxes;
    report::setMessageHook([&](report::MessageIcon, const std::string&, const std::string& text) {
        boxes.push_back(text);
    });
    CU_AUTO* master = dealMaster();
    ASSERT_NE(nullptr, master);
    // Both runs use the same open master, so the second also shows that the button works again
    // after a finished print run.
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "a printer" : "no printer");
        report::setPrinterCheck([installed] { return installed; });
        printer->jobs = 0;
        boxes.clear();
        std::string chosen;
        // Must be set up before the button is clicked: the click comes back only when Form
        // Selection has closed, so its keys have to be sent from this callback.
        framework::testing::whenShown<frm_ps110>([&](frm_ps110& f) {
            QApplication::setActiveWindow(&f);
            (void)QTest::qWaitForWindowActive(&f);
            f.lstForms->setFocus();
            QTest::keyClick(f.lstForms, Qt::Key_Home);
            const std::vector<std::string> rows = listed(&f);
            const auto at = std::find(rows.begin(), rows.end(), "Purchase Agreement by E-Mail");
            // One Down for each row above the wanted one: with "Bill of Sale" first, that is a
            // single key. The second condition ends the walk if the name is not listed.
            for (auto r = rows.begin(); r != at && r != rows.end(); ++r)
                QTest::keyClick(f.lstForms, Qt::Key_Down);
            chosen = f.lstForms->currentIndex().data().toString().trimmed().toStdString();
            QTest::keyClick(f.lstForms, Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            EXPECT_EQ(f.cmdPrint, focused);
            // Falls back to the button when nothing has the focus, so the form still closes and
            // the click that opened it can return.
            QTest::keyClick(focused ? focused : f.cmdPrint, Qt::Key_Space);
        });
        int previewed = 0;
        // Set up only for the run without a printer, since the other run opens no preview.
        if (!installed)
            framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
                previewed = p.pageCount();
                EXPECT_FALSE(p.findChild<QPushButton*>("print")->isEnabled());
                QTest::mouseClick(p.findChild<QPushButton*>("pdf"), Qt::LeftButton);
                // Closes the preview after its file is written; until then the click on the deal's
                // button does not return.
                QTest::keyClick(&p, Qt::Key_Escape);
            });
        master->formsButton()->click();
        EXPECT_EQ("Purchase Agreement by E-Mail", chosen);
        const std::string file = installed ? printer->job(1) : printer->file;
        // One job for four pages shows that the printer was asked for once and not for each page.
        EXPECT_EQ(installed ? 1 : 0, printer->jobs);
        EXPECT_EQ(installed ? 0 : 4, previewed);
        EXPECT_EQ(size_t(installed ? 0 : 1), boxes.size());
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(4u, torq::testing::pdfPages(file).size());
        EXPECT_EQ("Purchase Agreement: written to " + file + ".", status.status.toStdString());
        EXPECT_TRUE(messages.shown.empty());
    }
}

// A failed e-mail (no mail server set) leaves Form Selection open with what
// was typed, and its Print Form then previews the form; before, the screen
// closed on the failure and the click meant for Print Form fell on the deal.
TEST_F(FormSelectionTest, AfterAFailedEMailPrintFormPreviews) {
    auto printer = std::make_shared<PdfPrinter>();
    printer->folder = company.root();
    report::setOutputPrompts(printer);
    // Set to false for the whole test, so Print Form has to end in the preview.
    report::setPrinterCheck([] { return false; });
    CU_AUTO* master = dealMaster();
    ASSERT_NE(nullptr, master);
    bool openAfterFailure = false;
    int previewed = 0;
    framework::testing::whenShown<frm_ps110>([&](frm_ps110& f) {
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f);
        choose(&f, 1);
        QTest::mouseClick(f.cmdEmailForm, Qt::LeftButton);
        QCoreApplication::processEvents();
        f.edtMessage->setFocus();
        QTest::keyClicks(f.edtMessage, "Your purchase agreement.");
        messages.expect("ARE YOU SURE YOU WANT TO [SEND] E-MAIL?", mb::kAnswerYes);
        messages.expect("No mail server is set.", mb::kAnswerOk);
        QTest::mouseClick(f.cmdEmail, Qt::LeftButton);
        openAfterFailure = !f.isReleased() && f.isVisible();
        // If the failure closed the form there is nothing left to click; the flag makes the test
        // fail after the button's click has returned.
        if (!openAfterFailure) return;
        EXPECT_EQ("Your purchase agreement.", f.edtMessage->toPlainText().toStdString());
        // Prepared inside the first callback, because the preview opens from within the Print Form
        // click that follows.
        framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
            previewed = p.pageCount();
            QTest::keyClick(&p, Qt::Key_Escape);
        });
        QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    });
    master->formsButton()->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(4, previewed);
    // A send that failed leaves no row in the log.
    EXPECT_EQ(0, logRows());
    EXPECT_EQ("Purchase Agreement: 4 pages shown. No printer is installed on this computer.",
              status.status.toStdString());
}

}  // namespace
}  // namespace torq::customers::ui
