// The receivables by customer screen offscreen: its starting state and
// box interlocks, Preview and Print without a column or format, the
// summary, bank list and detail previewed after the back-fill, the PDF,
// spreadsheet and CSV files read back with their message, and Analysis.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <sstream>

#include "customers/customer_tables.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "ledger/ui/tests/support/report_screen_harness.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/tests/support/report_test_support.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar100_frm.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "shell/de_tables.h"

namespace torq::receivables::ui {
namespace {

namespace fs = std::filesystem;
namespace rt = report::testing;
namespace mb = framework::mb;
using framework::ui::cbaseform;
using framework::ui::ccheckbox;
using framework::ui::FormContext;

constexpr const char* kCompany = "ABC";

class ByCustomerScreen : public screen_testing::ScreenCompanyTest,
                         public ledger::testing::OpenItemReportHarness {
  protected:
    ByCustomerScreen()
        : ScreenCompanyTest("torq-ar100", {shell::declareSettingsTables, customers::declareTables,
                                           ledger::declareTables, receivables::declareTables}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "CLERK";
        wireReportScreen(*location_, root_);
        add("gl005", {{"gl505", Value::character("1200")},
                      {"gl528", Value::character("1300")},
                      {"gl529", Value::character("1200")}});
        for (const char* code : {"1200", "1300"})
            add("gl001", {{"gl100", Value::character(kCompany)},
                          {"gl101", Value::character(code)},
                          {"gl102", Value::character(std::string("RECEIVABLE ") + code)}});
        customer("S-1", "ANN", "ALLEN");
        customer("S-2", "BOB", "BROWN");
        // Stored without currency: the back-fill gives it the country's.
        line("S-1", "0000001", 0, "INV", 95, "100.00", "", "1200");
        line("S-1", "0000001", 1, "REC", 10, "-40.00", "CAN", "1200");
        line("S-2", "0000002", 0, "INV", 3, "25.00", "USA", "1300");
        line("S-2", "0000003", 0, "INV", 200, "9.00", "CAN", "1300", "ABCD");
    }
    void TearDown() override {
        form.reset();
        unwireReportScreen();
        ScreenCompanyTest::TearDown();
    }

    void customer(const char* number, const char* first, const char* last) {
        add("cu001", {{"cu100", Value::character(kCompany)},
                      {"cu1d9", Value::character(number)},
                      {"cu102", Value::character(first)},
                      {"cu104", Value::character(last)}});
    }
    void line(const char* customer, const char* document, int n, const char* type, int daysBack,
              const char* amount, const char* currency, const char* account,
              const char* company = kCompany) {
        add("ar001", {{"ar100", Value::character(company)},
                      {"ar101", Value::character(customer)},
                      {"ar102", Value::character(document)},
                      {"ar103", Value::character(lineNumberText(n))},
                      {"ar104", Value::character(type)},
                      {"ar105", Value::date(today.addDays(-daysBack))},
                      {"ar106", Value::numeric(Decimal::parse(amount))},
                      {"ar107", Value::character(currency)},
                      {"ar112", Value::character(account)}});
    }

    ar100frm& open() { return openScreen(form, "misc/ar100"); }

    // Clicks `button`; when a preview opens, its title, its selection line
    // and "customer/currency total" (summary) or "customer invoice/type"
    // (detail) of each row; "-" when none opened.
    std::string preview(QAbstractButton* button) {
        return ledger::testing::clickAndRead(button, [this] {
            return ledger::testing::readOpenItemPreview(
                *form->session(), [](db::Cursor& c, bool detail) {
                    return c.text("customerno") + " " +
                           (detail ? c.text("invoice") + "/" + c.text("transtype")
                                   : c.text("ccurrency") + " " +
                                         c.value("totaldue").asDecimal().toString(2));
                });
        });
    }

    ledger::ui::OpenItemReport& openReport() override { return open(); }
    std::string previewOf(QAbstractButton* button) override { return preview(button); }

    std::unique_ptr<ar100frm> form;
};

TEST_F(ByCustomerScreen, StartsWithItsDefaultsAndTheBoxesClearEachOther) {
    ar100frm& f = open();
    EXPECT_EQ("MAPLE MOTORS", f.windowTitle().toStdString());
    for (ccheckbox* b : {f.Check1, f.Check2, f.Check3, f.Check4, f.Check5})
        EXPECT_TRUE(b->isChecked());
    for (ccheckbox* b : {f.Check6, f.Check7, f.chkGroupName, f.chkFunding, f.chkCheques, f.chkPDF,
                         f.chkXLS, f.chkCSV})
        EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(f.chkGroupName->isEnabled());
    EXPECT_EQ(std::optional<Value>(Value::date(today)), f.txtAsOfDate->value());
    // Each account once, in the integration record's order, no empty entry.
    EXPECT_EQ((QList<QStringList>{{"1200", "RECEIVABLE 1200"}, {"1300", "RECEIVABLE 1300"}}),
              f.cmbAccount->rows());
    EXPECT_EQ("", f.cmbAccount->value().toStdString());

    const struct {
        const char* name;
        std::vector<ccheckbox*> clicks;
        std::vector<ccheckbox*> ticked, clear;
    } cases[] = {
        {"detail clears summary, bank and payments",
         {f.chkCheques, f.Check6},
         {f.Check6},
         {f.Check5, f.Check7, f.chkCheques}},
        {"bank list clears summary and detail", {f.Check7}, {f.Check7}, {f.Check5, f.Check6}},
        {"summary clears the others", {f.Check6, f.Check5}, {f.Check5}, {f.Check6, f.Check7}},
        {"group name clears funding",
         {f.chkFunding, f.chkGroupName},
         {f.chkGroupName},
         {f.chkFunding}},
        {"funding clears group name",
         {f.chkGroupName, f.chkFunding},
         {f.chkFunding},
         {f.chkGroupName}},
        {"payments turn a detail into a summary and clear the group",
         {f.chkGroupName, f.Check6, f.chkCheques},
         {f.chkCheques, f.Check5},
         {f.Check6, f.Check7, f.chkGroupName}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (ccheckbox* b :
             {f.Check5, f.Check6, f.Check7, f.chkGroupName, f.chkFunding, f.chkCheques})
            b->setChecked(false);
        for (ccheckbox* b : c.clicks) b->click();
        for (ccheckbox* b : c.ticked) EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
        for (ccheckbox* b : c.clear) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    }

    // With undeposited payments the date is today and stays today.
    f.chkCheques->setChecked(false);
    f.txtAsOfDate->setValue(Value::date(today.addDays(-30)));
    f.chkCheques->click();
    EXPECT_EQ(std::optional<Value>(Value::date(today)), f.txtAsOfDate->value());
    f.txtAsOfDate->setText(QString::fromStdString("01/01/2020"));
    EXPECT_EQ(std::optional<Value>(Value::date(today)), f.txtAsOfDate->value());

    app.appGlobals.gcintercompanyap = "LOC2/";
    EXPECT_FALSE(open().chkGroupName->isEnabled());
}

TEST_F(ByCustomerScreen, PreviewAndPrintNeedAColumnAndAFormat) {
    ledger::testing::expectPreviewAndPrintNeedABucketAndAFormat(*this);
}

TEST_F(ByCustomerScreen, PreviewShowsTheSummaryBankListOrDetailAfterTheBackfill) {
    const std::string date = "AsOf: " + QDate::currentDate().toString("MM/dd/yyyy").toStdString();
    ar100frm& f = open();
    EXPECT_EQ(
        "ACCOUNTS RECEIVABLE BY CUSTOMER|Summary Listing  " + date + "|S-1 CAN 60.00|S-2 USA 25.00",
        preview(f.cmdPreview));
    EXPECT_TRUE(f.isReleased());
    // The back-fill ran first, with its progress lines.
    ASSERT_FALSE(messages.notices.isEmpty());
    EXPECT_TRUE(messages.notices.front().startsWith("CURRENT FILE : Percent complete: "))
        << messages.notices.front().toStdString();
    EXPECT_EQ("BANK RECEIVABLE LIST|Summary Listing  " + date + "|S-1 CAN 60.00|S-2 USA 25.00",
              [&] {
                  open().Check7->click();
                  return preview(form->cmdPreview);
              }());
    ar100frm& d = open();
    d.Check6->click();
    d.cmbAccount->setValue("1200");
    EXPECT_EQ("ACCOUNTS RECEIVABLE BY CUSTOMER|Detail Listing  " + date +
                  "  for G/L Account: 1200|S-1 0000001/INV|S-1 0000001/REC",
              preview(d.cmdPreview));
    EXPECT_FALSE(session_->isOpen("detail_rpt"));
}

TEST_F(ByCustomerScreen, FileExportsWriteTheRowsThenSayCompleted) {
    // A path with a blank is asked again; one box at a time.
    const std::string pdf = file("customers.pdf");
    prompts->answers = {(root_ / "with blank.pdf").string(), pdf};
    ar100frm& f = open();
    f.chkXLS->setChecked(true);
    f.chkPDF->click();
    EXPECT_EQ((std::vector<std::string>{"PDF", "PDF"}), prompts->asked);
    EXPECT_TRUE(f.isReleased());
    for (ccheckbox* b : {f.chkPDF, f.chkXLS, f.chkCSV}) EXPECT_FALSE(b->isChecked());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(report::MessageIcon::Information, shown[0].icon);
    EXPECT_EQ("Information", shown[0].title);
    EXPECT_EQ(
        "MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY\n   (FILE: " + pdf + ") ",
        shown[0].text);
    EXPECT_TRUE(shown[0].fileComplete);
    const std::string text = rt::pdfPages(pdf).at(0);
    EXPECT_TRUE(rt::hasPhrase(text, "ACCOUNTS RECEIVABLE BY CUSTOMER")) << text;
    EXPECT_TRUE(rt::hasPhrase(text, "S-1 ANN ALLEN CAN 60.00 -40.00 0.00 0.00 100.00")) << text;
    EXPECT_TRUE(rt::hasPhrase(text, "S-2 BOB BROWN USA 25.00 25.00")) << text;
    EXPECT_FALSE(rt::hasPhrase(text, "9.00")) << text;  // the other company's line

    const std::string xls = file("customers.xlsx");
    prompts->answers = {xls};
    open().chkXLS->click();
    const auto cells = rt::xlsxCells(xls);
    std::string sheet;
    for (const auto& row : cells)
        for (const std::string& cell : row) sheet += cell + "|";
    EXPECT_NE(std::string::npos, sheet.find("ANN ALLEN|")) << sheet;
    EXPECT_NE(std::string::npos, sheet.find("BOB BROWN|")) << sheet;
    EXPECT_EQ(2u, shown.size());
    EXPECT_EQ(0u, shown.back().text.find("MESSAGE: CREATION OF .XLS FILE"));

    const std::string csv = file("customers.csv");
    prompts->answers = {csv};
    ar100frm& c = open();
    c.Check6->click();
    c.chkCSV->click();
    std::istringstream in(rt::readFile(csv));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(0u, lines[0].find("customerno,vin,invoice,transtype,transdate,transmemo,amount,"));
    EXPECT_EQ(0u, lines[1].find("S-1,S-1,0000001,INV,"));
    EXPECT_NE(std::string::npos, lines[2].find("40.00CR,CAN$,")) << lines[2];
    EXPECT_EQ(0u, shown.back().text.find("MESSAGE: CREATION OF .CSV FILE"));
    EXPECT_TRUE(shown.back().fileComplete);

    // Cancelling the dialog: nothing written or said, the box clear again,
    // the screen still open.
    ar100frm& g = open();
    g.chkCSV->click();
    EXPECT_FALSE(g.chkCSV->isChecked());
    EXPECT_FALSE(g.isReleased());
    EXPECT_EQ(3u, shown.size());
}

TEST_F(ByCustomerScreen, AnalysisOpensForTheSupervisorOrRight40UntilItAnswersFalse) {
    ledger::testing::expectAnalysisOpensForTheSupervisorOrRight40(*this, "misc/GL206ar");
}

TEST_F(ByCustomerScreen, AnalysisSaysNotAvailableUntilTheLedgerHasIt) {
    registerAr100Form(registry);
    ledger::testing::expectAnalysisSaysNotAvailable(*this);
}

}  // namespace
}  // namespace torq::receivables::ui
