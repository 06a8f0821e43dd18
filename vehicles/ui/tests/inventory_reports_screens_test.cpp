// The three vehicle inventory report screens driven offscreen: their
// controls and rights, the file boxes with the dialog and the completion
// message, the PDF, CSV and spreadsheet files read back, the bank file, the
// e-mail through the local test server, "Analysis" and the screens this
// system does not have.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>

#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/report/report_output.h"
#include "platform/report/tests/support/report_test_support.h"
#include "vehicles/tests/support/vehicle_company.h"
#include "vehicles/ui/ve100.h"
#include "vehicles/ui/ve101.h"
#include "vehicles/ui/ve102.h"

namespace torq::vehicles::ui {
namespace {

using namespace vehicles::testing;
using framework::ui::cbaseform;
using framework::ui::FormContext;
namespace mb = framework::mb;
namespace rt = report::testing;

// Dates count back from today, so the ages that the reports work out stay the same whenever the
// tests run.
Value ago(int days) {
    return Value::date(Date::today().addDays(-days));
}

using ScriptedPrompts = framework::testing::ScriptedOutputPrompts;

// One message that the report code tried to show, kept by the hook for the tests to check.
struct Shown {
    report::MessageIcon icon;
    std::string title, text;
};

// Fixture shared by the three screens. File dialogs are answered from a script, report messages
// are collected instead of shown, and files go to a temporary folder, so a test can click a box
// and then read back what was written.
class InventoryScreensTest : public ::testing::Test {
  protected:
    InventoryScreensTest() {
        app.appGlobals.gcdealercode = kCompany;
        // The blanks around the name are deliberate: the window title keeps them, while the mail
        // subject is expected without them.
        app.appGlobals.gcdealername = "  Lakeside Motors ";
        app.appGlobals.gcaddress = "1 Shore Road";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        // The mail tests find the attached PDF in this folder, so it has to be the same one that
        // file() looks in.
        app.appGlobals.gcusertempfiles = QString::fromStdString(folder.path().string() + "/");
        registerInventoryReportForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        // The two amounts differ so that a mix-up shows: VE100 must offer 500.00 as its pack
        // price, while the bank file adds 300 to the cost.
        company.add(
            "de001",
            {{"de100", text(kCompany)}, {"de1n9", money("300.00")}, {"de1o0", money("500.00")}});
        prompts = std::make_shared<ScriptedPrompts>();
        report::setOutputPrompts(prompts);
        // The hook captures this fixture, so it must not outlive it; the destructor clears it
        // together with the prompts.
        report::setMessageHook(
            [this](report::MessageIcon icon, const std::string& title, const std::string& text) {
                shown.push_back({icon, title, text});
            });
    }
    ~InventoryScreensTest() override {
        report::setOutputPrompts(nullptr);
        report::setMessageHook(nullptr);
    }

    // Three new vehicles and a used one, stocked in 10 to 40 days ago.
    void stock() {
        // Stock number, make and age each put these vehicles in a different order, so a list
        // sorted by the wrong one fails. By number the new ones run N100, N200, N300; by make
        // N100, N300, N200; by age N300, N100, N200.
        struct V {
            const char *id, *vin, *stock, *type, *make, *price;
            int days;
        } vehicles[] = {{"1", "1VIN0000000000001", "N300", "NEW", "Meridian", "31000.00", 10},
                        {"2", "1VIN0000000000002", "N100", "NEW", "Arrow", "22000.00", 20},
                        {"3", "1VIN0000000000003", "N200", "NEW", "Zephyr", "27000.00", 30},
                        {"4", "1VIN0000000000004", "U100", "USED", "Arrow", "9000.00", 40}};
        // Both date fields get the same day, so the lists come out alike whichever of the two a
        // report goes by.
        for (const V& v : vehicles)
            company.vehicle(v.id, v.vin, v.stock,
                            {{"ve124", text(v.type)},
                             {"ve102", text(v.make)},
                             {"ve103", text("Model")},
                             {"ve101", number(2024)},
                             {"ve116", money(v.price)},
                             {"ve115", money("15000.00")},
                             {"ve119", text("IN INVENTORY")},
                             {"ve121", text("L1")},
                             {"ve114", ago(v.days)},
                             {"ve1i0", ago(v.days)}});
    }

    // Opens a screen into the fixture's pointer for its type. Opening the same type again destroys
    // the earlier screen, and references to it with it. The argument remains the caller's variable
    // and is passed on as a pointer, null when a test gives none.
    template <class Form>
    Form& open(std::unique_ptr<Form>& form, const char* name, QVariant* argument = nullptr) {
        form = std::make_unique<Form>(context, argument);
        form->setFormClass(name);
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    std::string file(const std::string& name) const { return (folder.path() / name).string(); }

    static std::string pdfText(const std::string& path) {
        std::string all;
        // The pages are joined so that an order check can run across a page break.
        for (const std::string& page : rt::pdfPages(path)) all += page;
        return all;
    }

    // Positions of the phrases in the text, in order; fails on a missing one.
    static void expectInOrder(const std::string& text, const std::vector<std::string>& phrases) {
        size_t at = 0;
        for (const std::string& p : phrases) {
            const size_t found = text.find(p, at);
            // The assertion leaves only this helper, not the test that called it, so the
            // statements after the call still run.
            ASSERT_NE(std::string::npos, found) << p << "\n" << text;
            // The next search begins behind this match. A phrase listed twice therefore needs two
            // separate places in the text.
            at = found + p.size();
        }
    }

    // The screens are declared last and so destroyed first, while the company, the folder and the
    // context they work with still exist.
    VehicleCompany company;
    rt::TempFolder folder;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    std::shared_ptr<ScriptedPrompts> prompts;
    std::vector<Shown> shown;
    std::unique_ptr<VE100> ve100;
    std::unique_ptr<VE101> ve101;
    std::unique_ptr<VE102> ve102;
};

TEST_F(InventoryScreensTest, Ve100OpensWithTheTypesLabelAndItsDefaults) {
    // The report type arrives as text here and must still be read as the number 7.
    QVariant type("7");
    VE100& f = open(ve100, "misc/ve100", &type);
    EXPECT_EQ(QString("  Lakeside Motors "), f.windowTitle());
    EXPECT_EQ(QString("Inventory by Lot No."), f.headingText());
    EXPECT_EQ(7, f.reporttype);
    EXPECT_TRUE(f.statusBoxes[0]->isChecked());
    EXPECT_FALSE(f.statusBoxes[4]->isChecked());
    EXPECT_TRUE(f.chkPriceList->isChecked());
    EXPECT_FALSE(f.chkLandscape->isEnabled());
    // Without the right the box is locked but stays ticked, so its default still shows.
    EXPECT_FALSE(f.chkOption3->isEnabled());
    EXPECT_TRUE(f.chkOption3->isChecked());
    // This is the de1o0 amount from the company record that the fixture added.
    EXPECT_EQ(Decimal::parse("500.00"), f.options().packPrice);
    EXPECT_EQ(Date::today(), f.options().asOf);
    EXPECT_EQ(Basis::InStockDate, f.options().basis);
    f.release();

    // Text that is not a number falls back to type 1.
    QVariant none("X");
    VE100& g = open(ve100, "misc/ve100", &none);
    EXPECT_EQ(1, g.reporttype);
    g.release();
    // Type 4 has no label of its own, so the general heading is shown instead.
    QVariant outside(4);
    VE100& h = open(ve100, "misc/ve100", &outside);
    EXPECT_EQ(QString("Inventory Reports"), h.headingText());
}

// The lot and wholesaler lists are the stock's distinct values in table
// order and a blank entry, read when first wanted; a value chosen before
// then is the list's own row, and nothing is chosen at first.
TEST_F(InventoryScreensTest, Ve100LotAndWholesalerListsHoldTheStocksDistinctValuesWhenWanted) {
    // L2 and WEST occur twice and must be listed once. The blank wholesaler is on the second
    // vehicle, yet it is expected last, after EAST from the third.
    const struct {
        const char *id, *lot, *wholesaler;
    } vehicles[] = {{"1", "L2", "WEST"}, {"2", "L1", ""}, {"3", "L2", "EAST"}, {"4", "", "WEST"}};
    for (const auto& v : vehicles)
        company.vehicle(v.id, std::string("1VIN000000000000") + v.id, std::string("S") + v.id,
                        {{"ve121", text(v.lot)}, {"ve142", text(v.wholesaler)}});
    QVariant type(1);
    VE100& f = open(ve100, "misc/ve100", &type);
    using Rows = QList<QStringList>;
    // The blank entry is as wide as its field: 4 characters for the lot and 50 for the wholesaler.
    const struct {
        framework::ui::ccombobox* box;
        Rows whole;
    } lists[] = {{f.cmbLotNo, {{"L2"}, {"L1"}, {"    "}}},
                 {f.cmbWholesaler, {{"WEST"}, {"EAST"}, {QString(50, ' ')}}}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.box->objectName().toStdString());
        EXPECT_EQ(-1, l.box->currentIndex());
        // L3 is in neither list. A value without a row is refused and not added.
        EXPECT_FALSE(l.box->setValue("L3"));
        EXPECT_FALSE(l.box->setValue(""));
        // These values are set before the list has been opened, so each has to be found in the
        // stock itself.
        for (const QStringList& row : l.whole) {
            ASSERT_TRUE(l.box->setValue(row[0]));
            EXPECT_EQ(row[0], l.box->value());
        }
        // Opening the popup is what makes the box read its whole list; it is hidden again at once.
        l.box->showPopup();
        l.box->hidePopup();
        EXPECT_EQ(l.whole, l.box->rows());
        // The last value set in the loop must survive the reading of the full list.
        EXPECT_EQ(l.whole.back()[0], l.box->value());
    }
}

TEST_F(InventoryScreensTest, Ve100BoxesKeepOneTickedAndTheReportKindNeedsItsRight) {
    VE100& f = open(ve100, "misc/ve100");
    // This is the only status ticked, so the click may not untick it. The type boxes below follow
    // the same rule: the first two go off and the third stays.
    f.statusBoxes[0]->click();
    EXPECT_TRUE(f.statusBoxes[0]->isChecked());
    f.typeBoxes[0]->click();
    f.typeBoxes[1]->click();
    f.typeBoxes[2]->click();
    EXPECT_TRUE(f.typeBoxes[2]->isChecked());
    // The two dates exclude each other, so ticking one unticks the other.
    f.chkInServiceDate->click();
    EXPECT_FALSE(f.chkReceiptDate->isChecked());
    f.chkPriceCost->click();  // no right: undone
    EXPECT_TRUE(f.chkPriceList->isChecked());
    EXPECT_FALSE(f.chkPriceCost->isChecked());
    f.release();

    app.appGlobals.gcaccessoptions = "0011";  // positions 3 and 4
    VE100& g = open(ve100, "misc/ve100");
    EXPECT_TRUE(g.chkOption3->isEnabled());
    g.chkPriceCost->click();
    EXPECT_FALSE(g.chkPriceList->isChecked());
    EXPECT_TRUE(g.chkLandscape->isEnabled());
    // Landscape belongs to the cost kind. It is ticked here so that going back to the price list
    // can be seen to untick it as well as lock it.
    g.chkLandscape->click();
    g.chkPriceCost->click();  // unticking one ticks the other
    EXPECT_TRUE(g.chkPriceList->isChecked());
    EXPECT_FALSE(g.chkLandscape->isChecked());
    EXPECT_FALSE(g.chkLandscape->isEnabled());
}

TEST_F(InventoryScreensTest, Ve100PdfOfEveryReportTypeShowsTheSelectionAndTheRowsInOrder) {
    stock();
    app.appGlobals.gcaccessoptions = "1";
    // Expected order for each report type. Types 3 and 6 run by age in opposite directions, 10,
    // 20, 30 days against 30, 20, 10, and the used vehicle comes last in every one of them.
    struct Case {
        int type;
        std::vector<std::string> order;
    } cases[] = {{1, {"N100", "N200", "N300", "U100"}}, {2, {"N100", "N300", "N200", "U100"}},
                 {3, {"N300", "N100", "N200", "U100"}}, {6, {"N200", "N100", "N300", "U100"}},
                 {7, {"N100", "N200", "N300", "U100"}}, {8, {"N100", "N300", "N200", "U100"}}};
    for (const Case& c : cases) {
        QVariant type(c.type);
        VE100& f = open(ve100, "misc/ve100", &type);
        f.chkPriceCost->click();
        // All the stocked vehicles are in lot L1, so the choice removes none of them; it is made
        // to get the lot line into the heading.
        f.cmbLotNo->setValue("L1");
        const std::string good = file("type" + std::to_string(c.type) + ".pdf");
        shown.clear();
        // Ticking one box unticks the others; a cancelled dialog unticks it.
        f.chkPDF->setChecked(true);
        // Starts as true so that the check fails if the dialog never opens. The box above was
        // ticked with setChecked, which sends no click and so opens no dialog of its own.
        bool pdfTickedWhileAsked = true;
        // With no answer left the dialog counts as cancelled.
        prompts->answers = {};
        // The callback runs while the dialog is open, the one moment at which the other box can be
        // seen already unticked. It holds references to locals of this pass, so it is removed
        // right after the click.
        prompts->onAsk = [&] { pdfTickedWhileAsked = f.chkPDF->isChecked(); };
        f.chkXLS->click();
        prompts->onAsk = nullptr;
        EXPECT_FALSE(pdfTickedWhileAsked);
        EXPECT_FALSE(f.chkXLS->isChecked());
        EXPECT_FALSE(f.isReleased());
        // A name with a blank brings the dialog back.
        prompts->answers = {file("with blank/type.pdf"), good};
        f.chkPDF->click();
        // Both answers are used up, which shows that the name with a blank was refused and the
        // question put again.
        EXPECT_TRUE(prompts->answers.empty());
        EXPECT_FALSE(f.chkPDF->isChecked() || f.chkXLS->isChecked() || f.chkCSV->isChecked());
        EXPECT_TRUE(f.isReleased());
        // One message for three dialogs: neither the cancelled one nor the refused name reported
        // anything.
        ASSERT_EQ(1u, shown.size()) << c.type;
        EXPECT_EQ(report::MessageIcon::Information, shown[0].icon);
        EXPECT_EQ("Information", shown[0].title);
        EXPECT_EQ("MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY\n   (FILE: " +
                      good + ") ",
                  shown[0].text);
        const std::string pdf = pdfText(good);
        EXPECT_TRUE(rt::hasPhrase(pdf, ve100Title(c.type))) << pdf;
        EXPECT_TRUE(rt::hasPhrase(pdf, "Vehicles In-Inventory AsOf:")) << pdf;
        EXPECT_TRUE(rt::hasPhrase(pdf, "[Lot No: L1]")) << pdf;
        expectInOrder(pdf, c.order);
        // The screen was given a pointer to this pass's argument, so it is destroyed before that
        // variable goes out of scope.
        ve100.reset();
    }
    // The first question came from the cancelled spreadsheet and the last from a PDF, so each box
    // asks for its own kind of file.
    EXPECT_EQ(std::string("XLS"), prompts->asked.front());
    EXPECT_EQ(std::string("PDF"), prompts->asked.back());
}

TEST_F(InventoryScreensTest, Ve100CsvParsesWithItsHeaderAndTheSpreadsheetReadsBack) {
    stock();
    // A text that a spreadsheet would take for a formula stays text.
    company.vehicle("5", "1VIN0000000000005", "U200",
                    {{"ve124", text("USED")}, {"ve103", text("=1+2")}});
    VE100& f = open(ve100, "misc/ve100");
    const std::string csv = file("list.csv");
    prompts->answers = {csv};
    f.chkCSV->click();
    EXPECT_TRUE(f.isReleased());
    std::ifstream in(csv);
    std::string header, line;
    std::getline(in, header);
    EXPECT_EQ(0u, header.find("t100,t101,t102,t103,t104,t105,t106,t107,t108")) << header;
    EXPECT_EQ(std::string::npos, header.find("t115"));
    EXPECT_NE(std::string::npos, header.find("t133,tbackdated,tcredit"));
    std::vector<std::string> stocks;
    // Every row must have as many fields as expected, counted as commas plus one, which works as
    // long as no value contains a comma. The first field is the stock number, trimmed before it is
    // compared.
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string first;
        std::getline(fields, first, ',');
        stocks.push_back(QString::fromStdString(first).trimmed().toStdString());
        EXPECT_EQ(36, std::count(line.begin(), line.end(), ',') + 1) << line;
    }
    EXPECT_EQ((std::vector<std::string>{"N100", "N200", "N300", "U100", "U200"}), stocks);
    // In the CSV the text gets an apostrophe in front, which keeps a spreadsheet from working it
    // out as a formula.
    EXPECT_NE(std::string::npos, rt::readFile(csv).find(",'=1+2"));

    VE100& g = open(ve100, "misc/ve100");
    const std::string xls = file("list.xlsx");
    prompts->answers = {xls};
    g.chkXLS->click();
    const auto cells = rt::xlsxCells(xls);
    std::string all;
    // A bar after each cell marks where it ends, so the search below can ask for a cell that holds
    // =1+2 and nothing else.
    for (const auto& row : cells)
        for (const std::string& cell : row) all += cell + "|";
    expectInOrder(all, {"INVENTORY BY STOCK NO.", "N100", "N200", "N300", "U100", "U200"});
    EXPECT_NE(std::string::npos, all.find("|=1+2|"));  // a string cell, not a formula
    // One message for the CSV and one for the spreadsheet.
    EXPECT_EQ(2u, shown.size());
}

TEST_F(InventoryScreensTest, Ve100CancelledDialogAndEmptyListWriteNothing) {
    VE100& f = open(ve100, "misc/ve100");
    // No vehicle has been stocked in this test. The cancelled dialog comes first and must leave
    // the screen open without a message, so that the same screen can be used for the second
    // attempt.
    prompts->answers = {};
    f.chkPDF->click();
    EXPECT_FALSE(f.chkPDF->isChecked());
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(shown.empty());
    const std::string pdf = file("empty.pdf");
    prompts->answers = {pdf};
    // The name is given this time, but there are no rows. The screen closes and says so, and no
    // empty file may be left behind.
    f.chkPDF->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(std::string::npos, shown[0].text.find("COMPLETED SUCCESSFULLY"));
    EXPECT_NE(std::string::npos, shown[0].text.find("NO VEHICLE WAS SELECTED"));
}

TEST_F(InventoryScreensTest, PrintAsksForAPrinterOnlyWhenThereIsARow) {
    VE100& f = open(ve100, "misc/ve100");
    // With nothing in stock the screen closes without asking for a printer and, unlike the PDF,
    // without a message.
    f.cmdPrint->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(0, prompts->printerAsks);
    stock();
    VE100& g = open(ve100, "misc/ve100");
    g.cmdPrint->click();
    EXPECT_TRUE(g.isReleased());
    EXPECT_EQ(1, prompts->printerAsks);
    VE100& h = open(ve100, "misc/ve100");
    h.cmdCancel->click();
    EXPECT_TRUE(h.isReleased());
    // The count runs on across the three screens, so it still being 1 means that Cancel did not
    // ask.
    EXPECT_EQ(1, prompts->printerAsks);
    EXPECT_TRUE(shown.empty());
}

// Adds a local mail server to the report fixture. Each test starts its own server and passes it to
// mailSettings() before it opens a screen.
class InventoryMailTest : public InventoryScreensTest {
  protected:
    // Points the program at the server's port and writes the signature picture into the temporary
    // folder, where the mail is expected to pick it up.
    void mailSettings(const mail::testing::TestSmtpServer& server) {
        framework::testing::useTestMailServer(app.appGlobals, server.port(),
                                              "sales@dealer.example");
        framework::testing::writeTestSignature(QString::fromStdString(folder.path().string()));
    }
    // The name is made of today's date, the user id and a fixed ending, for example
    // 20240506-CLERK-IN.PDF. It names both the attachment and the file in the temporary folder.
    std::string attachmentName() const {
        return QDate::currentDate().toString("yyyyMMdd").toStdString() + "-CLERK-IN.PDF";
    }
    // The mail arrived with its subject, the PDF and the picture the HTML names.
    void expectMail(const QJsonObject& m, const std::string& subject) {
        EXPECT_EQ(subject, m["subject"].toString().toStdString());
        EXPECT_EQ("ann@buyer.example", m["to"].toString().toStdString());
        EXPECT_EQ("clerk", m["login"].toString().toStdString());
        // The parts are nested: the body and the PDF at the top, two alternatives within the body,
        // and in the second of them the HTML together with its picture. Each size is asserted
        // before the next level is indexed.
        const QJsonArray top = m["structure"].toObject()["parts"].toArray();
        ASSERT_EQ(2, top.size());
        EXPECT_EQ(QString::fromStdString(attachmentName()),
                  top[1].toObject()["filename"].toString());
        const QJsonArray alt = top[0].toObject()["parts"].toArray();
        ASSERT_EQ(2, alt.size());
        const QJsonArray related = alt[1].toObject()["parts"].toArray();
        ASSERT_EQ(2, related.size());
        QString id = related[1].toObject()["contentId"].toString();
        // The header value stands in angle brackets and the HTML names it without them, so the
        // first and last characters are cut off: <pic1> becomes pic1.
        id = id.mid(1, id.size() - 2);
        EXPECT_TRUE(m["html"].toString().contains("<IMG SRC=\"CID:" + id + "\" />"))
            << m["html"].toString().toStdString();
    }
};

TEST_F(InventoryMailTest, Ve100MailsThePdfOverStartTlsAfterTheQuestion) {
    stock();
    mail::testing::TestSmtpServer server;
    mailSettings(server);
    VE100& f = open(ve100, "misc/ve100");
    f.graphicsFolder = folder.path();
    f.txtEmail1->setText("ann.buyer.example");
    f.cmd_EMail->click();  // no at sign: nothing
    EXPECT_TRUE(messages.shown.empty());
    // The blanks around the address must be gone both from the question and from the mail's
    // recipient.
    f.txtEmail1->setText(" ann@buyer.example ");
    // Answers are queued before the click, because the question is asked while the click is being
    // handled.
    messages.expect("ARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: ann@buyer.example",
                    mb::kAnswerNo);
    f.cmd_EMail->click();
    EXPECT_FALSE(f.isReleased());
    ASSERT_EQ(1u, messages.shown.size());
    // The second button, No, is the default, so pressing Return by accident sends nothing.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    EXPECT_TRUE(server.messages().empty());

    messages.expect("E-MAIL", mb::kAnswerYes);
    f.cmd_EMail->click();
    EXPECT_TRUE(f.isReleased());
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    expectMail(got[0], "Lakeside Motors - Inventory Report");
    // Looks through what the server received unencrypted; the login must not be readable there.
    EXPECT_EQ(std::string::npos, server.cleartext().find("s3cret"));
    // The PDF stays in the temporary folder under the attachment's name, so its contents can be
    // checked without unpacking the mail.
    const std::string pdf = pdfText(file(attachmentName()));
    expectInOrder(pdf, {"INVENTORY BY STOCK NO.", "N100", "N200", "N300", "U100"});
    EXPECT_EQ(2u, messages.shown.size());  // the two questions, no error
}

TEST_F(InventoryMailTest, Ve102MailsWithItsSubjectAndAFailureShowsTheErrorText) {
    stock();
    mail::testing::TestSmtpServer server;
    mailSettings(server);
    VE102& f = open(ve102, "misc/ve102");
    f.graphicsFolder = folder.path();
    f.txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL", mb::kAnswerYes);
    f.cmd_EMail->click();
    EXPECT_TRUE(f.isReleased());
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    expectMail(got[0], "Lakeside Motors - Vehicle Inventory Report");

    // The server refuses this login. Two messages are queued for it, the question and then the
    // error, and the screen closes all the same.
    app.appGlobals.gcsmtppassword = "wrong";
    VE102& g = open(ve102, "misc/ve102");
    g.graphicsFolder = folder.path();
    g.txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL", mb::kAnswerYes);
    messages.expect("", mb::kAnswerOk);
    g.cmd_EMail->click();
    EXPECT_TRUE(g.isReleased());
    // Still the one mail from the first part of the test.
    EXPECT_EQ(1u, server.messages().size());
    EXPECT_EQ(mb::kOk, messages.shown.back().type);
    EXPECT_FALSE(messages.shown.back().text.isEmpty());

    // An empty list sends nothing and shows nothing.
    VE102& h = open(ve102, "misc/ve102");
    h.graphicsFolder = folder.path();
    h.typeBoxes[0]->click();
    h.typeBoxes[2]->click();
    // The second status is ticked before the first is unticked, so that one of them is ticked
    // throughout.
    h.statusBoxes[1]->click();
    h.statusBoxes[0]->click();  // only in transit: none of the stock
    h.txtEmail1->setText("ann@buyer.example");
    // Taken just before the click, so that only the question may be added to it; an error or an
    // empty-list message would make it two.
    const size_t before = messages.shown.size();
    messages.expect("E-MAIL", mb::kAnswerYes);
    h.cmd_EMail->click();
    EXPECT_TRUE(h.isReleased());
    EXPECT_EQ(before + 1, messages.shown.size());
}

TEST_F(InventoryMailTest, TheMailGoesWithoutTheSignatureWhenItsPictureIsMissing) {
    stock();
    mail::testing::TestSmtpServer server;
    mailSettings(server);
    // Has to come after mailSettings(), which writes the picture. The assertion also makes sure
    // that there was a file to remove.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(file("SIGNATURE.JPG"))));
    VE100& f = open(ve100, "misc/ve100");
    f.graphicsFolder = folder.path();
    f.txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL", mb::kAnswerYes);
    f.cmd_EMail->click();
    EXPECT_TRUE(f.isReleased());
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    const QJsonArray top = got[0]["structure"].toObject()["parts"].toArray();
    ASSERT_EQ(2, top.size());
    EXPECT_EQ(QString::fromStdString(attachmentName()), top[1].toObject()["filename"].toString());
    // The HTML must drop the image tag too, or the reader would see a broken picture.
    EXPECT_FALSE(got[0]["html"].toString().contains("IMG"))
        << got[0]["html"].toString().toStdString();
    EXPECT_EQ(1u, messages.shown.size());  // the question, no error
}

TEST_F(InventoryScreensTest, Ve101BankFileIsASpreadsheetOfTheEightColumns) {
    // One vehicle with a known cost and date, so that the exact figures in the row can be checked.
    company.vehicle("1", "1VIN0000000000001", "N100",
                    {{"ve124", text("NEW")},
                     {"ve101", number(2024)},
                     {"ve102", text("Arrow")},
                     {"ve103", text("Van")},
                     {"ve119", text("IN INVENTORY")},
                     {"ve115", money("10000.00")},
                     {"ve120", number(321)},
                     {"ve1i0", ago(12)}});
    VE101& f = open(ve101, "misc/ve101");
    EXPECT_TRUE(f.kindBoxes[0]->isChecked());
    EXPECT_FALSE(f.txtAsOfDate->isEnabled());
    const std::string bank = file("bank.csv");
    prompts->answers = {bank};
    f.chkBank->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_FALSE(f.chkBank->isChecked());
    EXPECT_EQ("CSV", prompts->asked.back());
    // The file is named .csv but is read back as a spreadsheet, which is what the bank file holds
    // whatever its name says.
    const auto cells = rt::xlsxCells(bank);
    ASSERT_EQ(2u, cells.size());
    EXPECT_EQ((std::vector<std::string>{"YEAR", "MAKE", "MODEL", "VIN", "COST", "MILEAGE",
                                        "PURCHASED", "AGE"}),
              cells[0]);
    EXPECT_EQ("2024", cells[1][0]);
    EXPECT_EQ("1VIN0000000000001", cells[1][3]);
    // The cost of 10000 plus the 300 from the company record's de1n9.
    EXPECT_EQ("10300", cells[1][4]);
    EXPECT_EQ("12", cells[1][7]);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(0u, shown[0].text.find("MESSAGE: CREATION OF .CSV FILE"));

    VE101& g = open(ve101, "misc/ve101");
    const std::string site = file("site.csv");
    prompts->answers = {site};
    // The other export carries the program's own column names in its first row, 34 of them from
    // t100 to tcredit, where the bank file has eight readable headings.
    g.chkAutoTrader->click();
    const auto all = rt::xlsxCells(site);
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ("t100", all[0].front());
    EXPECT_EQ("tcredit", all[0].back());
    EXPECT_EQ(34u, all[0].size());
}

TEST_F(InventoryScreensTest, Ve101KindsSwitchTheDateAndThePdfShowsTheAgedList) {
    stock();
    VE101& f = open(ve101, "misc/ve101");
    f.kindBoxes[3]->click();
    EXPECT_TRUE(f.txtAsOfDate->isEnabled() && f.cmbDays->isEnabled());
    f.kindBoxes[3]->click();  // a click on the ticked box leaves it ticked
    EXPECT_TRUE(f.kindBoxes[3]->isChecked());
    // A date other than today is set so that the next click can be seen to put it back. The first
    // kind locks the date and the days, and a leftover value would otherwise stay out of the
    // user's reach.
    f.txtAsOfDate->setValue(Value::date(Date::today().addDays(-5)));
    f.kindBoxes[0]->click();
    EXPECT_EQ(Date::today(), f.txtAsOfDate->value()->asDate());
    EXPECT_FALSE(f.cmbDays->isEnabled());
    f.kindBoxes[4]->click();
    // The heading must name only the types still ticked, and U100, the one used vehicle, must be
    // missing from the list.
    f.typeBoxes[1]->click();  // USED off
    const std::string pdf = file("aged.pdf");
    prompts->answers = {pdf};
    f.chkPDF->click();
    const std::string text = pdfText(pdf);
    EXPECT_TRUE(rt::hasPhrase(text, "INVENTORY STOCK LIST")) << text;
    EXPECT_TRUE(rt::hasPhrase(text, "Vehicles: (NEW) (DEMO)")) << text;
    expectInOrder(text, {"N300", "N100", "N200"});
    EXPECT_EQ(std::string::npos, text.find("U100"));
}

TEST_F(InventoryScreensTest, Ve101PriceListsAndBrochurePdfsListFewestDaysFirst) {
    stock();
    // The first kind is ticked when the screen opens, and clicking it leaves it so, which lets all
    // three kinds go through the same steps.
    for (int kind = 0; kind < 3; ++kind) {
        VE101& f = open(ve101, "misc/ve101");
        f.kindBoxes[size_t(kind)]->click();
        const std::string pdf = file("kind" + std::to_string(kind) + ".pdf");
        prompts->answers = {pdf};
        f.chkPDF->click();
        EXPECT_TRUE(f.isReleased());
        const std::string text = pdfText(pdf);
        EXPECT_TRUE(rt::hasPhrase(text, "INVENTORY STOCK LIST")) << text;
        EXPECT_TRUE(rt::hasPhrase(text, "ALL Vehicles AsOf:")) << text;
        // The third kind is checked by make: 10, 20, 30 and 40 days give Meridian, Arrow, Zephyr,
        // Arrow. The second Arrow is the used vehicle and has to be found behind Zephyr.
        if (kind == 2) {
            expectInOrder(text, {"Meridian", "Arrow", "Zephyr", "Arrow"});
        } else {
            expectInOrder(text, {"N300", "N100", "N200", "U100"});
        }
    }
}

TEST_F(InventoryScreensTest, Ve101HandsOverToTheUserDefinedScreenAndAnalysisNeedsItsRight) {
    QVariantList opened;
    registry.add("misc/ve101a",
                 framework::testing::answering([&](QVariant* argument) -> std::optional<QVariant> {
                     opened << (argument ? *argument : QVariant());
                     return false;
                 }));
    VE101& f = open(ve101, "misc/ve101");
    f.cmdAnalysis->click();  // no right: nothing
    EXPECT_TRUE(messages.shown.empty());
    f.chkUserDefined->click();
    f.chkInactive->click();
    // With the user-defined box ticked, Print opens the other screen instead of printing, and this
    // one closes.
    f.cmdPrint->click();
    EXPECT_TRUE(f.isReleased());
    ASSERT_EQ(1, opened.size());
    // The argument is a list of three values, and the receiving screen gets them by position, so
    // their order is part of the hand-over.
    const QVariantList args = opened[0].toList();
    ASSERT_EQ(3, args.size());
    EXPECT_EQ(QString("A"), args[0].toString());
    EXPECT_EQ(QDate::currentDate(), args[1].toDate());
    EXPECT_EQ(1, args[2].toInt());

    // The user id alone opens the way here; the access options are left as they were.
    app.appGlobals.gcid = "SUPERVISOR";
    VE101& g = open(ve101, "misc/ve101");
    // Having the right leads to the message and no further, and the screen stays open behind it.
    messages.expect("not available", mb::kAnswerOk);
    g.cmdAnalysis->click();
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(g.isReleased());
}

TEST_F(InventoryScreensTest, Ve102PdfListsOptionsAndTheUnavailableScreensSayNotAvailable) {
    // Forty option flags of which three are set. The two number fields below are the other options
    // given to this vehicle, and the PDF is expected to name five.
    std::string flags(40, '0');
    flags[0] = flags[14] = flags[29] = '1';
    company.vehicle("1", "1VIN0000000000001", "D1",
                    {{"ve124", text("DEMO")},
                     {"ve141", text(flags)},
                     {"ve129", number(2)},
                     {"ve132", number(4)},
                     {"ve116", money("20000.00")},
                     {"ve1i0", ago(3)}});
    // D2 has the same type and age as D1 but a higher price. D2 coming first therefore shows that
    // the fourth sort box took effect and not the stock number.
    company.vehicle("2", "1VIN0000000000002", "D2",
                    {{"ve124", text("DEMO")}, {"ve116", money("30000.00")}, {"ve1i0", ago(3)}});
    // Given no DEMO type, so it must not be listed, although its price is the highest of the
    // three.
    company.vehicle("3", "1VIN0000000000003", "B1", {{"ve116", money("90000.00")}});
    VE102& f = open(ve102, "misc/ve102");
    f.chkOptions->click();
    f.sortBoxes[3]->click();
    EXPECT_FALSE(f.sortBoxes[0]->isChecked());
    const std::string pdf = file("ve400.pdf");
    prompts->answers = {pdf};
    f.chkPDF->click();
    EXPECT_TRUE(f.isReleased());
    const std::string text = pdfText(pdf);
    EXPECT_TRUE(rt::hasPhrase(text, "Vehicles In-Inventory [Based On: IN-STOCK DATE]")) << text;
    EXPECT_TRUE(rt::hasPhrase(text, "Cassette, Climate Control, Cruise Control, Diesel, 4WD"))
        << text;
    expectInOrder(text, {"D2", "D1"});
    EXPECT_EQ(std::string::npos, text.find("B1"));

    // Both names must lead to one message and a plain false, so that a caller can carry on as if
    // the screen had been closed.
    for (const char* name : {"misc/ve101a", "misc/gl206in"}) {
        messages.expect("not available", mb::kAnswerOk);
        EXPECT_EQ(QVariant(false), framework::ui::DoForm(context, name));
    }
}

}  // namespace
}  // namespace torq::vehicles::ui
