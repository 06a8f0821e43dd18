// The receivables by invoice number and by transaction screen offscreen:
// its account list, the tick-box rules, OK without a format, the summary
// previewed, and the report by transaction to the preview and to a
// spreadsheet file read back.
#include <gtest/gtest.h>

#include "framework/ui/testing/status_bar.h"

#include <unistd.h>
#include <QApplication>
#include <QTimer>
#include <deque>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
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
#include "receivables/ui/ar200_frm.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "shell/de_tables.h"

namespace torq::receivables::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompany = "ABC";

class OneName : public report::OutputPrompts {
  public:
    explicit OneName(std::string name) : name_(std::move(name)) {}
    std::string askFileName(const std::string&) override { return name_; }
    bool askPrinter(QPrinter&) override { return false; }

  private:
    std::string name_;
};

class ByInvoiceScreen : public screen_testing::ScreenCompanyTest,
                        public ledger::testing::ReportScreenHarness {
  protected:
    ByInvoiceScreen()
        : ScreenCompanyTest("torq-ar200", {shell::declareSettingsTables, customers::declareTables,
                                           ledger::declareTables, receivables::declareTables}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        wireContext(*location_, kCompany);
        add("gl005", {{"gl505", Value::character("1200")},
                      {"gl528", Value::character("1200")},
                      {"gl529", Value::character("9999")},
                      {"gl549", Value::character("1300")}});
        for (const char* code : {"1300", "1200"})
            add("gl001", {{"gl100", Value::character(kCompany)},
                          {"gl101", Value::character(code)},
                          {"gl102", Value::character(std::string("RECEIVABLE ") + code)}});
        line(false, "0000001", 0, "INV", today.addDays(-40), "100.00");
        line(false, "0000001", 1, "REC", today.addDays(-5), "-30.00");
        line(true, "0000002", 0, "INV", Date::fromYmd(2024, 5, 1), "7.00");
    }
    void TearDown() override {
        form.reset();
        report::setOutputPrompts(nullptr);
        ScreenCompanyTest::TearDown();
    }

    void line(bool history, const char* document, int n, const char* type, Date date,
              const char* amount) {
        const auto f = [&](int i) { return lineField(i, history); };
        add(history ? "ar002" : "ar001", {{f(0), Value::character(kCompany)},
                                          {f(1), Value::character("S-1")},
                                          {f(2), Value::character(document)},
                                          {f(3), Value::character(lineNumberText(n))},
                                          {f(4), Value::character(type)},
                                          {f(5), Value::date(date)},
                                          {f(6), Value::numeric(Decimal::parse(amount))},
                                          {f(12), Value::character("1200")}});
    }

    ar200frm& open() { return openScreen(form, "misc/ar200"); }

    // Clicks OK; "invoice/type" of INVOICE_RPT's rows when a preview opened, else "-".
    std::string ok(std::string* title = nullptr) {
        return ledger::testing::clickAndRead(form->Command1, [&]() -> std::string {
            auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
            if (!p) return "-";
            std::string rows;
            db::Cursor& c = form->session()->cursor("INVOICE_RPT");
            for (c.goTop(); !c.eof(); c.skip())
                rows += (rows.empty() ? "" : " ") + c.text("invoice") + "/" + c.text("transtype");
            if (title) *title = form->session()->cursor("header1").text("rpt100");
            p->close();
            return rows;
        });
    }

    std::unique_ptr<ar200frm> form;
};

TEST_F(ByInvoiceScreen, TheAccountListAndTheTickBoxesFollowTheirRules) {
    ar200frm& f = open();
    EXPECT_EQ((QList<QStringList>{{"1200", "RECEIVABLE 1200"}, {"1300", "RECEIVABLE 1300"}}),
              f.cmbAccount->rows());
    EXPECT_EQ("", f.cmbAccount->value().toStdString());
    EXPECT_FALSE(f.txtAsOfDate->isEnabled());
    EXPECT_FALSE(f.chkGroupName->isEnabled());
    f.Check6->click();
    EXPECT_FALSE(f.Check5->isChecked());
    f.Check6->click();  // the ticked one clears: no format
    EXPECT_FALSE(f.Check6->isChecked());
    EXPECT_EQ("-", ok());
    EXPECT_FALSE(f.isReleased());
    f.chkCustomer->click();
    f.chkCustomer->click();
    EXPECT_TRUE(f.chkCustomer->isChecked());
    EXPECT_FALSE(f.chkDate->isChecked());
    f.txtEnd->setValue(Value::date(today));
    f.checkfield(f.txtEnd);
    EXPECT_FALSE(f.Check5->isEnabled());
    f.txtStart->setValue(Value::date(today.addDays(1)));
    f.checkfield(f.txtStart);
    EXPECT_EQ(std::optional<Value>(Value::date(Date())), f.txtStart->value());
}

TEST_F(ByInvoiceScreen, OkPrintsBySummaryDetailOrTransaction) {
    std::string title;
    open();
    EXPECT_EQ("0000001/INV", ok(&title));
    EXPECT_EQ("ACCOUNTS RECEIVABLE BY INVOICE NUMBER", title);
    EXPECT_TRUE(form->isReleased());
    open().Check6->click();
    EXPECT_EQ("0000001/INV 0000001/REC", ok());
    ar200frm& f = open();
    f.txtEnd->setValue(Value::date(Date::fromYmd(2024, 5, 31)));
    EXPECT_EQ("0000002/INV", ok(&title));
    EXPECT_EQ("ACCOUNTS RECEIVABLE BY TRANSACTION", title);

    const std::string file = (root_ / "ar.xlsx").string();
    report::setOutputPrompts(std::make_shared<OneName>(file));
    ar200frm& sheet = open();
    sheet.chkExcel->click();
    sheet.txtStart->setValue(Value::date(Date::fromYmd(2024, 1, 1)));
    EXPECT_EQ("-", ok());
    const auto cells = report::testing::xlsxCells(file);
    ASSERT_EQ(4u, cells.size());
    EXPECT_EQ("invoice", cells[0][1]);
    EXPECT_EQ("0000002", cells[1][1]);  // by date: the history line is the oldest
    EXPECT_EQ("0000001", cells[2][1]);
    EXPECT_EQ(10u, cells[0].size());
}

// OK that would list nothing says what to tick; the spreadsheet, which is
// the transactions' print, is refused without their dates and writes no file.
TEST_F(ByInvoiceScreen, OkWithNothingToRunSaysWhatItWants) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    ar200frm& f = open();
    QApplication::processEvents();  // its window is up and has shown its caption
    f.Check5->click();              // no format
    EXPECT_EQ("-", ok());
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(bar.status.startsWith("Tick the ages to list and Summary or Detail"))
        << bar.status.toStdString();

    const std::string file = (root_ / "by_invoice.xlsx").string();
    report::setOutputPrompts(std::make_shared<OneName>(file));
    ar200frm& sheet = open();
    QApplication::processEvents();
    sheet.chkExcel->click();
    EXPECT_EQ("-", ok());
    EXPECT_FALSE(sheet.isReleased());
    EXPECT_TRUE(bar.status.startsWith("Microsoft Excel writes the transactions of a date range"))
        << bar.status.toStdString();
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace torq::receivables::ui
