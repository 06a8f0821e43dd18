// The launcher's OK producing the statement of a maker whose program is
// built (DAEWOO, KIA and the others): the chosen pages previewed one after the other, or each
// mailed as a PDF of its own to the local test server, a page whose send
// fails showing the mail error and the next page still going.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QTimer>

#include "framework/message_service.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/read_back.h"
#include "statements/ui/gl600.h"
#include "statements/ui/tests/support/statistics_form_fixture.h"

namespace torq::statements::ui {
namespace {

using namespace testing;
namespace mb = framework::mb;

// Registers the launcher but no programs, so OK runs the ones in the registry and the tests follow
// a statement through to its preview or its mail.
class StatementProgramsTest : public StatisticsFormTest {
  protected:
    StatementProgramsTest() {
        registerGl600Form(forms);
        app.appGlobals.gcdealername = "DAY ONE MOTORS";
        app.appGlobals.gcid = "CLERK";
        // The folder for temporary files must exist before a page is mailed. The PDFs are written
        // below it, and mailedPdfs looks for them there.
        QDir().mkpath(QString::fromStdString((root_ / "tmp").string()));
        app.appGlobals.gcusertempfiles = QString::fromStdString((root_ / "tmp").string()) + "/";
        db::Session s(location_);
        db::Cursor& de001 = s.use("de001");
        de001.goTop();
        // DAEWOO is the maker unless a test calls setMaker. The dealer's name is also looked for
        // in the text of the printed pages.
        de001.replace({{"de101", Value::character("DAY ONE MOTORS")},
                       {"de102", Value::character("12 MAIN ST")},
                       {"de1g4", Value::character("DAEWOO")}});
        // Period 2 becomes the launcher's period, which is why the printed pages speak of
        // February.
        s.use("gl005").append(
            {{"gl500", Value::character(kCompany)}, {"gl501", Value::numeric(n(2))}});
        // Each preview is counted and closed as soon as it opens.
        report::setPreviewPlacement([this](QWidget& window) {
            // The hook runs as a preview opens, so the status bar is caught at that moment; by the
            // end of OK it holds the closing summary.
            ++previews;
            statusInPreview.push_back(host.status.toStdString());
            // Closing is put off to the event loop, so the window is closed only after this hook
            // has returned. With the window as the timer's context, nothing fires if the window is
            // gone by then.
            QTimer::singleShot(0, &window, [&window] { window.close(); });
        });
    }
    // The hook is shared by the whole process and points to this fixture, so it must be taken away
    // before the fixture goes.
    ~StatementProgramsTest() override { report::setPreviewPlacement({}); }

    // The launcher with pages 1 and 3 ticked.
    gl_frm600* launcher() {
        // The first four boxes are ticked when the launcher opens, so unticking 2 and 4 leaves 1
        // and 3. The gap shows that pages are picked by their own number and not by a count.
        auto* form = dynamic_cast<gl_frm600*>(startForm("misc/gl600"));
        if (!form) return nullptr;
        form->opt_pg2->setChecked(false);
        form->opt_pg4->setChecked(false);
        return form;
    }
    // The PDFs the mails left, in the order they were written.
    std::vector<std::string> mailedPdfs() {
        std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
        // The search goes into subfolders because each PDF has a folder of its own. The extension
        // is compared exactly, in capitals.
        for (const auto& e : std::filesystem::recursive_directory_iterator(root_ / "tmp"))
            if (e.path().extension() == ".PDF")
                found.emplace_back(e.last_write_time(), e.path().string());
        // Sorted by time of writing, with the path deciding between equal times.
        std::sort(found.begin(), found.end());
        std::vector<std::string> files;
        for (const auto& f : found) files.push_back(f.second);
        return files;
    }

    // Has to be called before the launcher opens, as the fifth box is set by the maker at the
    // start.
    void setMaker(const char* maker) {
        db::Session s(location_);
        db::Cursor& de001 = s.use("de001");
        de001.goTop();
        de001.replace({{"de1g4", Value::character(maker)}});
    }

    int previews = 0;
    std::vector<std::string> statusInPreview;  // the status bar as each preview opened
};

// The click returns only after both previews have been opened and closed, so the count and the
// final status can be read at once.
TEST_F(StatementProgramsTest, OkPreviewsTheChosenPagesOneAfterTheOtherAndSaysSo) {
    gl_frm600* form = launcher();
    ASSERT_NE(nullptr, form);
    form->cmd_OK->click();
    EXPECT_EQ(2, previews);
    // While a page is in the preview the status bar names that page.
    EXPECT_EQ((std::vector<std::string>{"Manufacturer Statement: page 1 in the preview.",
                                        "Manufacturer Statement: page 3 in the preview."}),
              statusInPreview);
    EXPECT_TRUE(form->isReleased());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ("Manufacturer Statement: pages 1 and 3 previewed.", host.status.toStdString());
}

TEST_F(StatementProgramsTest, EmailSendsEachChosenPageAsAMessageWithItsOwnPdf) {
    mail::testing::TestSmtpServer server;
    // The server comes first because its port is known only once it exists; the mail settings are
    // then pointed at it.
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@dealer.example");
    gl_frm600* form = launcher();
    ASSERT_NE(nullptr, form);
    // The launcher hands the address over with its blanks, and the mail has to go out without
    // them, as the "to" below shows.
    form->txtEmail1->setText(" ann@buyer.example ");
    // Part of the question's text is enough to match it.
    messages.expect("E-MAIL", mb::kAnswerYes);
    form->cmd_EMail->click();
    EXPECT_TRUE(messages.allAnswered());
    // With the e-mail flag set, the pages are mailed instead of shown.
    EXPECT_EQ(0, previews);
    const auto got = server.messages();
    ASSERT_EQ(2u, got.size());
    // The name is made of the day, the user and "GL", with no page number. Both attachments are
    // therefore called the same, and only separate folders keep page 3 from overwriting page 1.
    const QString name = QDate::currentDate().toString("yyyyMMdd") + "-CLERK-GL.PDF";
    for (const QJsonObject& m : got) {
        EXPECT_EQ("DAY ONE MOTORS - Manufacturer Statement", m["subject"].toString().toStdString());
        EXPECT_EQ("ann@buyer.example", m["to"].toString().toStdString());
        const QJsonArray parts = m["structure"].toObject()["parts"].toArray();
        // A message has two parts, and the PDF is the second.
        ASSERT_EQ(2, parts.size());
        EXPECT_EQ(name, parts[1].toObject()["filename"].toString());
    }
    // Page 1 went first, page 3 second, each PDF in a folder of its own.
    const std::vector<std::string> pdfs = mailedPdfs();
    ASSERT_EQ(2u, pdfs.size());
    // Runs of blanks in the PDF text are drawn together, so the phrases do not depend on the
    // spacing of the print.
    const std::string first = torq::testing::singleSpaced(torq::testing::pdfText(pdfs[0]));
    const std::string second = torq::testing::singleSpaced(torq::testing::pdfText(pdfs[1]));
    EXPECT_TRUE(torq::testing::hasPhrase(first, "BALANCE SHEET")) << first;
    EXPECT_TRUE(torq::testing::hasPhrase(first, "101 0.00 0.00")) << first;
    EXPECT_TRUE(torq::testing::hasPhrase(second, "DEPARTMENTAL INCOME & EXPENSES")) << second;
    EXPECT_TRUE(torq::testing::hasPhrase(second, "Period: 01FEB'24 to 28FEB'24")) << second;
    EXPECT_EQ("Manufacturer Statement: pages 1 and 3 e-mailed to ann@buyer.example.",
              host.status.toStdString());
}

// One refused message must not end the run: page 1 is lost, page 3 arrives, and the status bar
// names both.
TEST_F(StatementProgramsTest, ASendThatFailsShowsTheMailErrorAndTheNextPageStillGoes) {
    mail::testing::ServerOptions options;
    // The server turns down the first message, which is page 1, and accepts those after it.
    options.refuseFirst = 1;
    mail::testing::TestSmtpServer server(options);
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@dealer.example");
    gl_frm600* form = launcher();
    ASSERT_NE(nullptr, form);
    form->txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL", mb::kAnswerYes);
    // Answers are used in order, the question first and the error second. The empty text fits
    // whatever comes up; the wording is checked on the shown message below.
    messages.expect("", mb::kAnswerOk);
    form->cmd_EMail->click();
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_TRUE(messages.shown[1].text.startsWith("The mail server refused the message (554 "))
        << messages.shown[1].text.toStdString();
    EXPECT_EQ(mb::kOk, messages.shown[1].type);
    EXPECT_EQ(QString(), messages.shown[1].title);
    const auto got = server.messages();
    // The refused message is not among those the server kept, so one is left of the two sent.
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("Manufacturer Statement: page 3 e-mailed to ann@buyer.example; page 1 not sent.",
              host.status.toStdString());
}

// All pages stay ticked as the launcher sets them, four for MAZDA and OTHER and five for SUZUKI.
// The SUZUKI case also runs with blank forms, which must not change the number of pages.
TEST_F(StatementProgramsTest, TheMazdaAndGenericStatementsPreviewTheirFourPagesAndSuzukiFive) {
    const struct {
        const char* maker;
        bool blank;
        int pages;
        const char* note;
    } cases[] = {
        {"MAZDA", false, 4, "Manufacturer Statement: pages 1, 2, 3 and 4 previewed."},
        {"OTHER", false, 4, "Manufacturer Statement: pages 1, 2, 3 and 4 previewed."},
        {"SUZUKI", true, 5, "Manufacturer Statement: pages 1, 2, 3, 4 and 5 previewed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        setMaker(c.maker);
        // The hook goes on counting across cases, so the count starts again for each maker.
        previews = 0;
        // The form is started directly because launcher() would untick pages 2 and 4.
        auto* form = dynamic_cast<gl_frm600*>(startForm("misc/gl600"));
        ASSERT_NE(nullptr, form);
        form->chkBlankForms->setChecked(c.blank);
        form->cmd_OK->click();
        EXPECT_EQ(c.pages, previews);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(c.note, host.status.toStdString());
    }
}

// One message is sent for each page, and the titles are compared in page order, so pages that were
// swapped would fail as well as one missing.
TEST_F(StatementProgramsTest, SuzukiMailsEachOfItsFivePagesTheFifthItsManagementPage) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@dealer.example");
    setMaker("SUZUKI");
    auto* form = dynamic_cast<gl_frm600*>(startForm("misc/gl600"));
    ASSERT_NE(nullptr, form);
    form->txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL", mb::kAnswerYes);
    form->cmd_EMail->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(5u, server.messages().size());
    // The files come in the order they were written, which is what lets pdfs[p] stand for page p +
    // 1.
    const std::vector<std::string> pdfs = mailedPdfs();
    ASSERT_EQ(5u, pdfs.size());
    const char* titles[] = {"BALANCE SHEET", "INCOME & EXPENSE STATEMENT",
                            "DEPARTMENTAL INCOME & EXPENSES", "SALES & GROSS PROFIT ANALYSIS",
                            "MANAGEMENT OPERATING INFORMATION"};
    for (size_t p = 0; p < 5; ++p) {
        const std::string text = torq::testing::singleSpaced(torq::testing::pdfText(pdfs[p]));
        EXPECT_TRUE(torq::testing::hasPhrase(text, titles[p])) << text;
        EXPECT_TRUE(torq::testing::hasPhrase(text, "DAY ONE MOTORS")) << text;
    }
    EXPECT_EQ("Manufacturer Statement: pages 1, 2, 3, 4 and 5 e-mailed to ann@buyer.example.",
              host.status.toStdString());
}

// Two accounts are followed from the table to the printed cells, so the filling of the grid is
// tested together with the printing and the mailing.
TEST_F(StatementProgramsTest, TheKiaStatementMailsItsFourPagesEachWithItsFilledCells) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@dealer.example");
    setMaker("KIA");
    {
        // The accounts must be stored before OK, as the grid is filled from them when the program
        // starts.
        db::Session s(location_);
        db::Cursor& gl001 = s.use("gl001");
        gl001.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character("2000")},
                      {"gl103", Value::character("CURRENT ASSETS")},
                      {"gl104", Value::numeric(Decimal::parse("1234.56"))}});
        // Income is kept as a negative amount and printed with its sign turned: -500.00 becomes
        // 500.00 on pages 2, 3 and 4. The asset of 1234.56 above keeps its sign on page 1.
        gl001.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character("4000")},
                      {"gl103", Value::character("INCOME")},
                      {"gl106", Value::numeric(Decimal::parse("-500.00"))}});
    }
    auto* form = dynamic_cast<gl_frm600*>(startForm("misc/gl600"));
    ASSERT_NE(nullptr, form);
    form->txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL", mb::kAnswerYes);
    form->cmd_EMail->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(4u, server.messages().size());
    const std::vector<std::string> pdfs = mailedPdfs();
    ASSERT_EQ(4u, pdfs.size());
    // Each phrase joins the number of a line to its amounts, so a right figure on the wrong line
    // is not accepted. The same 500.00 has to appear on three pages.
    const char* phrases[][2] = {{"BALANCE SHEET", "102 1234.56"},
                                {"INCOME & EXPENSE STATEMENT", "101 Sales of all departments 500.00"},
                                {"DEPARTMENTAL INCOME & EXPENSES", "172 All departments 500.00"},
                                {"SALES & GROSS PROFIT ANALYSIS", "101 0.00 500.00 500.00"}};
    for (size_t p = 0; p < 4; ++p) {
        const std::string text = torq::testing::singleSpaced(torq::testing::pdfText(pdfs[p]));
        for (const char* phrase : phrases[p])
            EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
        EXPECT_TRUE(torq::testing::hasPhrase(text, "DAY ONE MOTORS")) << text;
    }
    EXPECT_EQ("Manufacturer Statement: pages 1, 2, 3 and 4 e-mailed to ann@buyer.example.",
              host.status.toStdString());
}

}  // namespace
}  // namespace torq::statements::ui
