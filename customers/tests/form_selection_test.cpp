// Choosing a deal form and what follows: the marked forms listed by type,
// the selection text built and taken apart by position, the mail's body and
// attachments, the print run by page code with its offsets question, and a
// deal form e-mailed through the local test mail server with its log row.
#include "customers/form_selection.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QJsonArray>
#include <QJsonObject>
#include <QPrinter>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/smtp.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/testing/room_tables.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

namespace fs = std::filesystem;
using namespace customers::testing;

constexpr const char* kDeal = "S-1234567";

FormChoice choice(const char* program, const char* page, const char* flags = "") {
    FormChoice c;
    c.name = "Purchase Agreement";
    c.program = program;
    c.page = page;
    c.flags = flags;
    c.dealerNumber1 = "DLR-1";
    c.dealerNumber2 = "DLR-2";
    return c;
}

TEST(FormSelectionText, TheTextIsLaidOutByPositionAndTakenApartTheSameWay) {
    FormChoice c = choice("ps6020.prg", "d", "PLUS, E-MAIL OPTION");
    const std::string text = selectionText(c, {4, 2}, FormOutput::Print);
    ASSERT_EQ(kSelectionWidth, text.size());
    EXPECT_EQ("ps6020.prg               d", text.substr(0, 26));
    EXPECT_EQ(" 4 2", text.substr(26, 4));
    EXPECT_EQ("PLUS, E-MAIL OPTION", utf8::trimmed(text.substr(30, 120)));
    EXPECT_EQ("DLR-1          DLR-2          PRINT", text.substr(150));
    EXPECT_EQ(" 412", selectionText(c, {4, 12}, FormOutput::Email).substr(26, 4));
    EXPECT_EQ("EMAIL", selectionText(c, {0, 0}, FormOutput::Email).substr(180));

    const std::optional<FormSelection> s = parseSelection(text);
    ASSERT_TRUE(s);
    EXPECT_EQ("PS6020.PRG", s->program);
    EXPECT_EQ("D", s->page);
    EXPECT_EQ((FormOffsets{4, 2}), s->offsets);
    EXPECT_EQ("PLUS, E-MAIL OPTION", s->flags);
    EXPECT_EQ("DLR-1          ", s->dealerNumber1);
    EXPECT_EQ("DLR-2          ", s->dealerNumber2);
    EXPECT_EQ(FormOutput::Print, s->output);

    // Parts too long are cut, so the flags cannot push the dealer numbers on.
    c.flags = std::string(130, 'F');
    c.program = std::string(30, 'P');
    const std::optional<FormSelection> cut =
        parseSelection(selectionText(c, {99, 0}, FormOutput::Email));
    ASSERT_TRUE(cut);
    EXPECT_EQ(std::string(25, 'P'), cut->program);
    EXPECT_EQ(std::string(120, 'F'), cut->flags);
    EXPECT_EQ("DLR-1          ", cut->dealerNumber1);
    EXPECT_EQ((FormOffsets{99, 0}), cut->offsets);
    EXPECT_EQ(FormOutput::Email, cut->output);
    // No flags become "?".
    EXPECT_EQ("?",
              parseSelection(selectionText(choice("PS1000", ""), {}, FormOutput::Print))->flags);
}

TEST(FormSelectionText, AMalformedTextIsRefused) {
    const std::string good = selectionText(choice("PS6020.PRG", "B"), {3, 0}, FormOutput::Print);
    const auto with = [&](size_t at, const std::string& part) {
        std::string s = good;
        s.replace(at, part.size(), part);
        return s;
    };
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"short", good.substr(0, 184)},
        {"long", good + " "},
        {"empty", ""},
        {"letters for the top", with(26, "x3")},
        {"a blank top", with(26, "  ")},
        {"a negative left", with(28, "-1")},
        {"a digit then a blank", with(26, "3 ")},
        {"another output", with(180, "FAXIT")},
        {"a lower-case output", with(180, "print")},
    };
    for (const auto& c : cases) EXPECT_FALSE(parseSelection(c.text)) << c.why;
}

TEST(FormSelectionMail, TheBodyIsEscapedWithOneBreakPerLineAndTheAttachmentsFollowTheCode) {
    const struct {
        const char* typed;
        const char* body;
    } bodies[] = {
        {"Hello\r\nyour forms\r\nThanks", "Hello<br>your forms<br>Thanks"},
        {"one\ntwo\rthree", "one<br>two<br>three"},
        {"  <b>bold</b> & \"so\"  ", "&lt;b&gt;bold&lt;/b&gt; &amp; &quot;so&quot;"},
        {"", ""},
    };
    for (const auto& b : bodies) {
        EXPECT_EQ(std::string("<HTML><BODY><P>") + b.body +
                      "</P><P><IMG SRC=\"CID:CONTENT_ID\" /></P></BODY></HTML>",
                  formMailHtml(b.typed, true))
            << b.typed;
        // No signature file: no image without a picture to show.
        EXPECT_EQ(std::string("<HTML><BODY><P>") + b.body + "</P></BODY></HTML>",
                  formMailHtml(b.typed, false))
            << b.typed;
    }
    EXPECT_EQ("one\r\ntwo\r\nthree\r\nfour", formMailText("one\ntwo\rthree\r\nfour"));

    const fs::path folder = "/tmp/send";
    const struct {
        const char* page;
        std::vector<const char*> files;
    } codes[] = {
        {"+", {"S-1234567-IN.PDF"}},
        {"A", {"S-1234567-IN.PDF", "S-1234567-INx1.PDF"}},
        {"c",
         {"S-1234567-IN.PDF", "S-1234567-INx1.PDF", "S-1234567-INx2.PDF", "S-1234567-INx3.PDF"}},
        {"D",
         {"S-1234567-IN.PDF", "S-1234567-INx1.PDF", "S-1234567-INx2.PDF", "S-1234567-INx3.PDF",
          "S-1234567-INx4.PDF"}},
    };
    for (const auto& c : codes) {
        std::vector<fs::path> expected;
        for (const char* f : c.files) expected.push_back(folder / f);
        EXPECT_EQ(expected, formAttachments(folder, " S-1234567 ", c.page)) << c.page;
    }
    for (const char* page : {"+", "A", "b", "C", "D"}) EXPECT_TRUE(pageCodeMails(page)) << page;
    for (const char* page : {"", " ", "*", "E", "?"}) EXPECT_FALSE(pageCodeMails(page)) << page;
    EXPECT_TRUE(canBeMailed("LEFT, PLUS, E-MAIL OPTION"));
    EXPECT_FALSE(canBeMailed("PLUS, E-MAIL"));
    EXPECT_EQ("North Star Motors: #1234567", dealFormSubject(" North Star Motors  ", kDeal));
    EXPECT_EQ("North Star Motors: #", dealFormSubject("North Star Motors", "S"));
}

TEST(FormSelectionList, TypesMatchAsFarAsTheShorterReaches) {
    const struct {
        const char* stored;
        const char* requested;
        bool match;
    } cases[] = {
        {"Purchase Agreement", "Purchase Agreement", true},
        {"Purchase Agreement - Lease", "Purchase Agreement", true},
        {"Purchase", "Purchase Agreement", true},
        {"", "Purchase Agreement", true},
        {"Purchase Agreement   ", "Purchase Agreement", true},
        {"Bill of Sale", "Purchase Agreement", false},
        {"purchase agreement", "Purchase Agreement", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.match, formTypeMatches(c.stored, c.requested))
            << c.stored << "/" << c.requested;
}

class FormSelectionListTest : public ::testing::Test {
  protected:
    void form(const char* name, const char* type, bool marked = true, bool deleted = false) {
        const long long recno = company.add("ps001", {{"ps101", text(name)},
                                                      {"ps102", Value::logical(marked)},
                                                      {"ps103", text(type)},
                                                      {"ps104", text("PS6020.PRG")},
                                                      {"ps106", text("D")},
                                                      {"ps108", text("PLUS, E-MAIL OPTION")},
                                                      {"ps109", number(2)},
                                                      {"ps110", number(3)},
                                                      {"ps111", text("N1")},
                                                      {"ps112", text("N2")}});
        if (deleted) {
            db::Cursor& c = company.session().use("ps001", "drop");
            c.go(recno);
            c.markDeleted();
            company.session().close("drop");
        }
    }
    std::vector<std::string> listed(const char* type) {
        std::vector<std::string> names;
        for (const FormChoice& c : formChoices(company.session(), type)) names.push_back(c.name);
        return names;
    }
    CustomerCompany company;
};

TEST_F(FormSelectionListTest, TheMarkedLiveFormsOfTheTypeAreListedByName) {
    form("Purchase Agreement Z", "Purchase Agreement");
    form("Lease Agreement", "Purchase Agreement - Lease");
    form("Any Type Form", "");
    form("Unmarked Agreement", "Purchase Agreement", false);
    form("Deleted Agreement", "Purchase Agreement", true, true);
    form("Transfer Form", "Other");
    form("Buyers Guide", "<Buyers Guide> Used");
    form("Other Strip", "Other Strip");
    form("Bill of Sale", "Bill of Sale");
    const struct {
        const char* type;
        std::vector<std::string> names;
    } cases[] = {
        // Either type may be the shorter one.
        {"Purchase Agreement", {"Any Type Form", "Lease Agreement", "Purchase Agreement Z"}},
        {"Purchase Agreement - Lease",
         {"Any Type Form", "Lease Agreement", "Purchase Agreement Z"}},
        {"Purchase Agreement - Trade", {"Any Type Form", "Purchase Agreement Z"}},
        {"Purchase", {"Any Type Form", "Lease Agreement", "Purchase Agreement Z"}},
        {"Other", {"Buyers Guide", "Other Strip", "Transfer Form"}},
        {"Other  ", {"Buyers Guide", "Other Strip", "Transfer Form"}},
        {"Other Strip", {"Any Type Form", "Other Strip", "Transfer Form"}},
        {"<Buyers Guide>", {"Any Type Form", "Buyers Guide"}},
        {"*Agreement", {"Lease Agreement", "Purchase Agreement Z"}},
        {"*agreement", {}},
        {"*", {}},
        {"Trade", {"Any Type Form"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.names, listed(c.type)) << c.type;

    const std::vector<FormChoice> one = formChoices(company.session(), "Bill of Sale");
    ASSERT_EQ(2u, one.size());
    EXPECT_EQ("Bill of Sale", one[1].name);
    EXPECT_EQ("PS6020.PRG", one[1].program);
    EXPECT_EQ("D", one[1].page);
    EXPECT_EQ((FormOffsets{2, 3}), one[1].offsets);
    EXPECT_EQ("PLUS, E-MAIL OPTION", one[1].flags);
    EXPECT_EQ("N1             ", one[1].dealerNumber1);
    EXPECT_EQ("N2             ", one[1].dealerNumber2);
}

// Printer prompts that print every job to a PDF file of its own and keep
// the files in order.
struct PdfPrinter : report::OutputPrompts {
    fs::path folder;
    std::vector<std::string> jobs;
    std::string askFileName(const std::string&) override { return {}; }
    bool askPrinter(QPrinter& printer) override {
        jobs.push_back((folder / ("job-" + std::to_string(jobs.size() + 1) + ".pdf")).string());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(jobs.back()));
        return true;
    }
};

// The fixture deal: a cash sale with one companion row each.
class DealFormRunTest : public ::testing::Test {
  protected:
    DealFormRunTest()
        : company([](db::Catalogue& c) {
              torq::testing::declareRoomTables(c, {torq::testing::RoomTables::SentMail});
          }) {
        printer = std::make_shared<PdfPrinter>();
        printer->folder = company.root();
        report::setOutputPrompts(printer);
        report::setPrinterCheck([] { return true; });
        company.add("de001", {{"de100", text(kCompany)},
                              {"de101", text("NORTH STAR MOTORS")},
                              {"de106", text("CAN")}});
        company.customer(kDeal, "2HGFA16598H500001",
                         {{"cu102", text("JOHN")},
                          {"cu104", text("PUBLIC")},
                          {"cu190", money("10000.00")},
                          {"cu191", text("CASH")}});
        for (const char* table : {"cu002", "cu003", "cu004"}) {
            const std::string p = std::string("cu") + table[4];
            company.add(table, {{p + "00", text(kCompany)}, {p + "01", text(kDeal)}});
        }
    }
    ~DealFormRunTest() override {
        report::setOutputPrompts(nullptr);
        report::setPrinterCheck(nullptr);
    }

    db::Session& session() { return company.session(); }
    void positionDeal() {
        db::Cursor& cu001 =
            session().isOpen("cu001") ? session().cursor("cu001") : session().use("cu001");
        cu001.setOrder("CU001E");
        ASSERT_TRUE(cu001.seek(std::string("CUS  ") + kDeal));
    }
    static DealFormRun fill() {
        DealFormRun run;
        run.dealerCode = kCompany;
        return run;
    }
    // The first non-empty line of each page printed, job after job, and the
    // blank lines above it.
    std::vector<std::pair<std::string, int>> printedTitles() {
        std::vector<std::pair<std::string, int>> out;
        for (const std::string& job : printer->jobs)
            for (const std::string& page : torq::testing::pdfPages(job)) {
                int above = 0;
                size_t at = 0;
                std::string first;
                while (at <= page.size()) {
                    const size_t end = page.find('\n', at);
                    const std::string line =
                        utf8::trimmed(page.substr(at, end == std::string::npos ? end : end - at));
                    if (!line.empty()) {
                        first = line;
                        break;
                    }
                    ++above;
                    if (end == std::string::npos) break;
                    at = end + 1;
                }
                out.emplace_back(first, above);
            }
        return out;
    }

    CustomerCompany company;
    const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
    std::shared_ptr<PdfPrinter> printer;
    PreprintedPaper paper;
};

TEST_F(DealFormRunTest, ThePrintRunPrintsByPageCodeAndAsksOnlyForAStarFormWithoutOffsets) {
    using Titles = std::vector<std::string>;
    const Titles agreementB = {"PURCHASE AGREEMENT", "PURCHASE AGREEMENT - TRADE-INS",
                               "PURCHASE AGREEMENT - PRODUCTS"};
    const struct {
        const char* why;
        FormChoice form;
        FormOffsets offsets;
        FormOutput output;
        std::optional<bool> answer;  // nullopt: no question may be asked
        size_t jobs;
        Titles titles;
    } cases[] = {
        {"B: the program, then A, then B, in one job",
         choice("PS6020.PRG", "B"),
         {2, 0},
         FormOutput::Print,
         std::nullopt,
         1,
         agreementB},
        {"+ at 0/0",
         choice("ps6020.prg", "+"),
         {0, 0},
         FormOutput::Print,
         std::nullopt,
         1,
         {"PURCHASE AGREEMENT"}},
        {"* at 0/0, No", choice("PS6010.PRG", "*"), {0, 0}, FormOutput::Print, false, 0, {}},
        {"* at 0/0, Yes", choice("PS6010.PRG", "*"), {0, 0}, FormOutput::Print, true, 1, {}},
        {"* at 3/0", choice("PS6010.PRG", "*"), {3, 0}, FormOutput::Print, std::nullopt, 1, {}},
        {"an e-mail", choice("PS6020.PRG", "B"), {0, 0}, FormOutput::Email, std::nullopt, 0, {}},
        {"no name", choice("", "+"), {0, 0}, FormOutput::Print, std::nullopt, 0, {}},
        {"a layout", choice("PS1000", " "), {5, 5}, FormOutput::Print, std::nullopt, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        printer->jobs.clear();
        positionDeal();
        int asked = 0;
        const DealFormPrint run = printDealForm(
            session(), store, selectionText(c.form, c.offsets, c.output), fill(), paper, [&] {
                ++asked;
                return c.answer.value_or(false);
            });
        EXPECT_EQ(c.answer ? 1 : 0, asked);
        EXPECT_EQ("", run.refusal);
        EXPECT_EQ(c.jobs > 0, run.printed);
        ASSERT_EQ(c.jobs, printer->jobs.size());
        const auto titles = printedTitles();
        if (!c.titles.empty()) {
            ASSERT_EQ(c.titles.size(), titles.size());
        }
        for (size_t i = 0; i < c.titles.size(); ++i) EXPECT_EQ(c.titles[i], titles[i].first) << i;
        for (const char* alias : {kReportForms, kExtra1, kExtra2})
            EXPECT_FALSE(session().isOpen(alias));
        EXPECT_EQ("cu001", std::string(session().selected().alias()));
    }
}

TEST_F(DealFormRunTest, AnUnknownOrUnsafeFormIsRefusedByNameAndNothingPrints) {
    for (const char* name : {"NOSUCH.PRG", "../PS6020.PRG", "OUTPUT/PS1000"}) {
        SCOPED_TRACE(name);
        positionDeal();
        const DealFormPrint run = printDealForm(
            session(), store, selectionText(choice(name, "+"), {1, 1}, FormOutput::Print), fill(),
            paper, [] { return true; });
        EXPECT_FALSE(run.printed);
        EXPECT_NE(std::string::npos, run.refusal.find(utf8::trimmed(name).substr(0, 6)))
            << run.refusal;
        EXPECT_TRUE(printer->jobs.empty());
    }
    // Nothing at all for a selection that cannot be taken apart.
    positionDeal();
    const DealFormPrint bad =
        printDealForm(session(), store, "PS6020.PRG +", fill(), paper, [] { return true; });
    EXPECT_FALSE(bad.printed);
    EXPECT_EQ("", bad.refusal);
    EXPECT_TRUE(printer->jobs.empty());
}

// Every attachment's file name in a parsed message's structure.
void fileNames(const QJsonObject& part, std::vector<std::string>& out) {
    if (part.contains("filename") && part["disposition"].toString() == "attachment")
        out.push_back(part["filename"].toString().toStdString());
    for (const QJsonValue& p : part["parts"].toArray()) fileNames(p.toObject(), out);
}

class DealFormMailTest : public DealFormRunTest {
  protected:
    FormMailRun mailRun(mail::testing::TestSmtpServer& server,
                        const std::string& password = "s3cret-Pa55") {
        FormMailRun run;
        run.fill = fill();
        run.user = "CLERK";
        run.tempFiles = company.root() / "temp";
        run.sender = {"CLERK", "office@dealer.example", company.root() / "SIGNATURE.JPG"};
        mail::Connection connection;
        connection.host = "127.0.0.1";
        connection.port = server.port();
        connection.login = "clerk";
        connection.password = password;
        connection.caFile = mail::testing::testCertificates().certFile;
        run.send = [connection](const mail::Message& m) { return mail::send(connection, m); };
        return run;
    }
    static FormMail typed() {
        FormMail m;
        m.reference = kDeal;
        m.company = "Public Holdings";
        m.to = "john@example.com";
        m.subject = "NORTH STAR MOTORS: #1234567";
        m.message = "Dear John,\r\nyour <b>forms</b>\r\nThanks";
        return m;
    }
    FormSelection selected(const char* program, const char* page) {
        return *parseSelection(
            selectionText(choice(program, page, kEmailMarker), {0, 0}, FormOutput::Email));
    }
    // The texts of every em002 row by field, its date as "today" when it is.
    std::vector<std::map<std::string, std::string>> logRows() {
        std::vector<std::map<std::string, std::string>> rows;
        auto other = company.newSession();
        db::Cursor& c = other->use("em002");
        c.scan([&](db::Cursor& row) {
            std::map<std::string, std::string> r;
            for (const char* f : {"em200", "em201", "em205", "em206", "em207", "em208", "em209",
                                  "em210", "em211", "em212", "em213"})
                r[f] = row.text(f);
            r["em204"] = row.value("em204").asDate() == Date::today() ? "today" : "another day";
            rows.push_back(r);
        });
        return rows;
    }
};

TEST_F(DealFormMailTest, PageCodeCSendsFourFilesWithTheEscapedMessageAndLogsTheSend) {
    mail::testing::TestSmtpServer server;
    const FormMailOutcome out =
        mailDealForm(session(), store, selected("PS6020.PRG", "C"), typed(), mailRun(server));
    ASSERT_EQ("", out.error);
    EXPECT_TRUE(out.sent);
    const auto sent = server.messages();
    ASSERT_EQ(1u, sent.size());
    const QJsonObject& m = sent[0];
    std::vector<std::string> files;
    fileNames(m["structure"].toObject(), files);
    EXPECT_EQ((std::vector<std::string>{"S-1234567-IN.PDF", "S-1234567-INx1.PDF",
                                        "S-1234567-INx2.PDF", "S-1234567-INx3.PDF"}),
              files);
    EXPECT_EQ("Public Holdings <john@example.com>", m["to"].toString().toStdString());
    EXPECT_EQ("", m["cc"].toString().toStdString());
    EXPECT_EQ(1, m["rcptTos"].toArray().size()) << "no Cc or Bcc recipients";
    EXPECT_EQ("CLERK <office@dealer.example>", m["from"].toString().toStdString());
    const std::string html = m["html"].toString().toStdString();
    EXPECT_NE(std::string::npos, html.find("Dear John,<br>your &lt;b&gt;forms&lt;/b&gt;<br>Thanks"))
        << html;
    EXPECT_EQ(std::string::npos, html.find("<b>"));
    // The company has no signature picture: no image refers to one.
    EXPECT_EQ(std::string::npos, html.find("<IMG")) << html;
    EXPECT_EQ("Dear John,\r\nyour <b>forms</b>\r\nThanks", m["text"].toString().toStdString());
    EXPECT_EQ("clerk", m["login"].toString().toStdString());

    const auto rows = logRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(kCompany, rows[0].at("em200"));
    EXPECT_EQ(kDeal, rows[0].at("em201"));
    EXPECT_EQ("today", rows[0].at("em204"));
    EXPECT_EQ("CLERK", rows[0].at("em205"));
    EXPECT_EQ("john@example.com", rows[0].at("em206"));
    EXPECT_EQ("", rows[0].at("em207"));
    EXPECT_EQ("", rows[0].at("em208"));
    EXPECT_EQ(typed().subject, rows[0].at("em209"));
    EXPECT_EQ(typed().message, rows[0].at("em210"));
    EXPECT_EQ(out.mainFile.string(), rows[0].at("em213"));
    EXPECT_EQ("S-1234567-IN.PDF", out.mainFile.filename().string());
    EXPECT_EQ(company.root() / "temp", out.mainFile.parent_path().parent_path());
    for (const char* alias : {"cu001", "cu002", "cu003", "cu004", kReportForms})
        EXPECT_FALSE(session().isOpen(alias)) << alias;
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(DealFormMailTest, ARefusedLoginOrAnUnknownFormLogsNothing) {
    mail::testing::TestSmtpServer server;
    const FormMailOutcome refused = mailDealForm(session(), store, selected("PS6020.PRG", "+"),
                                                 typed(), mailRun(server, "wrong"));
    EXPECT_FALSE(refused.sent);
    EXPECT_NE("", refused.error);
    EXPECT_EQ(std::string::npos, refused.error.find("wrong")) << "no password in the message";
    const FormMailOutcome unknown =
        mailDealForm(session(), store, selected("NOSUCH.PRG", "+"), typed(), mailRun(server));
    EXPECT_FALSE(unknown.sent);
    EXPECT_NE(std::string::npos, unknown.error.find("NOSUCH")) << unknown.error;
    EXPECT_TRUE(server.messages().empty());
    EXPECT_TRUE(logRows().empty());
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(DealFormMailTest, ABlankOrStarPageCodeSendsNothingAndSaysNothing) {
    mail::testing::TestSmtpServer server;
    for (const char* page : {" ", "*"}) {
        const FormMailOutcome out =
            mailDealForm(session(), store, selected("PS6020.PRG", page), typed(), mailRun(server));
        EXPECT_FALSE(out.sent) << page;
        EXPECT_EQ("", out.error) << page;
    }
    EXPECT_TRUE(server.messages().empty());
    EXPECT_TRUE(logRows().empty());
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_FALSE(fs::exists(company.root() / "temp")) << "no folder for nothing";
}

TEST_F(DealFormMailTest, TheSignaturePictureGoesInlineWhenItsFileIsThere) {
    {
        std::ofstream picture(company.root() / "SIGNATURE.JPG", std::ios::binary);
        picture << "\xFF\xD8\xFF\xD9";
    }
    mail::testing::TestSmtpServer server;
    const FormMailOutcome out =
        mailDealForm(session(), store, selected("PS6020.PRG", "+"), typed(), mailRun(server));
    ASSERT_EQ("", out.error);
    const auto sent = server.messages();
    ASSERT_EQ(1u, sent.size());
    const std::string html = sent[0]["html"].toString().toStdString();
    EXPECT_NE(std::string::npos, html.find("<IMG SRC=\"CID:")) << html;
    EXPECT_EQ(std::string::npos, html.find("CONTENT_ID")) << "the picture's own id: " << html;
}

TEST_F(DealFormMailTest, SeveralRowsOfOneNumberMailTheFirstInCustomerNumberOrder) {
    // A second record of the same number, written first: the tag keeps the
    // record order for equal keys, so the earlier row is the one mailed.
    company.customer(kDeal, "2HGFA16598H500002",
                     {{"cu102", text("LATER")}, {"cu104", text("ROW")}});
    mail::testing::TestSmtpServer server;
    const FormMailOutcome out =
        mailDealForm(session(), store, selected("PS6020.PRG", "+"), typed(), mailRun(server));
    ASSERT_EQ("", out.error);
    const std::string pdf = torq::testing::pdfText(out.mainFile.string());
    EXPECT_TRUE(torq::testing::hasPhrase(pdf, "JOHN PUBLIC")) << pdf;
    EXPECT_FALSE(torq::testing::hasPhrase(pdf, "LATER ROW")) << pdf;
}

}  // namespace
}  // namespace torq::customers
