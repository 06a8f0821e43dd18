// The payroll screens driven headless: the employee picker's list and the
// record number it hands back, the payroll file list's windowed rows, and
// the month-end and year-end with what their status bar says.
#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/period_end.h"
#include "payroll/employees.h"
#include "payroll/ui/payroll_file_rows.h"
#include "payroll/ui/payroll_report_preview.h"
#include "payroll/ui/py_mth.h"
#include "payroll/ui/py_srch.h"
#include "payroll/ui/py_yr.h"
#include "platform/db/cursor.h"
#include "shell/screen_registry.h"
#include "support/payroll_fixture.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;
using framework::testing::ScriptedMessages;
using framework::testing::StatusBarHost;
using framework::testing::TestApplication;

class PayrollScreensTest : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        ui::registerEmployeePicker(registry);
        ui::registerPyMthForm(registry);
        ui::registerPyYrForm(registry);
        app.appGlobals.gcid = "SUPERVISOR";
        addEmployees();
    }
};

TEST_F(PayrollScreensTest, TheEmployeePickerListsActiveEmployeesAndReturnsTheRecordNumber) {
    // A third employee, inactive, is not offered.
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character("000100")},
                     {"py102", Value::character("IDA")},
                     {"py123", Value::character("N")}});
    const long long second = employeeRecno(*session_, kCompany, kSecond);
    // An active employee who gets no line in new payroll files is still offered.
    {
        db::Cursor& e = session_->use("py001", "no_line");
        ASSERT_TRUE(seekEmployee(e, kCompany, kSecond));
        e.replace("py1f8", Value::character("Y"));
        session_->close("no_line");
    }
    auto* f = open<ui::frmPy_Srch>("misc/py_srch");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Employee Look-Up", f->windowTitle());
    const framework::ui::ListRow* first = f->lstEmployees->listRow(0);
    const framework::ui::ListRow* next = f->lstEmployees->listRow(1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(nullptr, f->lstEmployees->listRow(2));
    EXPECT_EQ(kFirst, textOf(first->values[0]));
    EXPECT_EQ("ANNE B. ROY", textOf(first->values[1]));
    EXPECT_EQ("PAUL LEE", textOf(next->values[1]));
    f->lstEmployees->selectRow(1);
    f->cmdSelect->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(second, f->uRetVal().toLongLong());

    f = open<ui::frmPy_Srch>("misc/py_srch");
    f->cmdExit->click();
    EXPECT_EQ(0, f->uRetVal().toLongLong());

    // Opened with "ALL", as the employee master finds its employees, the
    // inactive one is listed too, in number order.
    QVariant all("ALL");
    f = open<ui::frmPy_Srch>("misc/py_srch", &all);
    ASSERT_NE(nullptr, f);
    QStringList numbers;
    for (int r = 0; const framework::ui::ListRow* row = f->lstEmployees->listRow(r); ++r)
        numbers << QString::fromStdString(textOf(row->values[0]));
    EXPECT_EQ(3, numbers.size());
    EXPECT_TRUE(numbers.contains("000100"));
    EXPECT_EQ(numbers, [&] {
        QStringList sorted = numbers;
        sorted.sort();
        return sorted;
    }());
}

TEST_F(PayrollScreensTest, ThePayrollFileRowsReadOnFromEitherEndAndFindARowAgain) {
    for (int n = 100001; n <= 100005; ++n) addFile(kCompany, std::to_string(n), n - 100000);
    ui::PayrollFileRows rows(*session_, {kCompany, false});
    const auto first = rows.after(nullptr, 2);
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ("100005", ui::PayrollFileRows::numberOf(first[0]));
    EXPECT_EQ("(5)", textOf(first[0].values[5]));
    const auto rest = rows.after(&first[1], 10);
    ASSERT_EQ(3u, rest.size());
    EXPECT_EQ("100001", ui::PayrollFileRows::numberOf(rest[2]));
    const auto back = rows.before(&rest[0], 10);
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ("100004", ui::PayrollFileRows::numberOf(back[0]));
    ASSERT_TRUE(rows.find(rest[2].id).has_value());
    EXPECT_EQ("100.00", textOf(rows.find(rest[2].id)->values[4]));
    EXPECT_EQ(6, ui::payrollFileColumns().size());
}

TEST_F(PayrollScreensTest, TheMonthEndPacksOrNamesTheBusyTablesAndSaysWhatItDid) {
    addFile(kCompany, "100001", 2);
    {
        db::Cursor& c = session_->use("py004");
        c.goTop();
        removePayrollRecord(c);
        session_->close("py004");
    }
    auto* f = open<ui::frm_PyMthEnd>("misc/py_mth");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Month-End Procedure", f->windowTitle());
    EXPECT_EQ("Monthly Reports should be printed prior to",
              f->findChild<framework::ui::clabel*>("Label1")->text());
    // Another user has the lines open.
    {
        auto other = newSession();
        other->use("py004");
        messages.expect("Unable to open table PY004 exclusively.", mb::kAnswerOk);
        f->clickOk();
        EXPECT_TRUE(f->isReleased());
        EXPECT_EQ("Payroll month-end not done: py004 in use, nothing packed.", host.status);
        EXPECT_EQ(2u, rows("py004", true).size());
    }
    f = open<ui::frm_PyMthEnd>("misc/py_mth");
    f->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_TRUE(host.status.startsWith("Payroll month-end done: 1 deleted record(s) removed"))
        << host.status.toStdString();
    EXPECT_EQ(1u, rows("py004", true).size());

    // Cancel does nothing.
    host.status.clear();
    f = open<ui::frm_PyMthEnd>("misc/py_mth");
    f->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(PayrollScreensTest, TheYearEndInMarchStopsAnotherUserAndRunsForTheSupervisor) {
    db::Cursor& e = session_->use("py001", "totals");
    for (e.goTop(); !e.eof(); e.skip()) e.replace("py163", Value::numeric(money("12.34")));
    session_->close("totals");

    app.appGlobals.gcid = "CLERK";
    auto* f = open<ui::frm_PyYrEnd>("misc/py_yr");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Year-End Procedure", f->windowTitle());
    f->today = Date::fromYmd(2024, 3, 14);
    messages.expect("THE CURRENT SYSTEM DATE DOES NOT MATCH THE CALENDAR YEAR-END DATE.",
                    mb::kAnswerOk);
    f->clickOk();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Warning", messages.shown.back().title);
    EXPECT_EQ(mb::kOk + 16, messages.shown.back().type);
    EXPECT_EQ("Payroll year-end not done: no employee record changed.", host.status);
    EXPECT_EQ("12.34", textOf(rowsWhere("py001", "py101", kSecond)[0].at("py163")));

    app.appGlobals.gcid = "SUPERVISOR";
    f = open<ui::frm_PyYrEnd>("misc/py_yr");
    f->today = Date::fromYmd(2024, 3, 14);
    f->clickOk();
    EXPECT_EQ("Payroll year-end done: the year-to-date totals of 2 employee(s) set for 2024.",
              host.status);
    for (const auto& row : rowsWhere("py001", "py100", kCompany))
        EXPECT_EQ("0.00", textOf(row.at("py163")));
    EXPECT_EQ("12.34", textOf(rowsWhere("py001", "py100", kOtherCompany)[0].at("py163")));
}

TEST(PayrollMenu, ThePeriodEndsAreOnThePayrollPageForPayrollManagers) {
    shell::ScreenRegistry screens;
    ui::registerPyMthScreen(screens);
    ui::registerPyYrScreen(screens);
    const auto entries = screens.entries(shell::MenuFamily::Kovi, "Payroll");
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("misc/py_mth", entries[0].formClass);
    EXPECT_EQ("misc/py_yr", entries[1].formClass);
    for (const auto& e : entries) EXPECT_EQ(kPayrollManagerPosition, e.accessPosition);
}

// A run said "printed" after only a preview: each says what it did.
TEST(PayrollOutputWordTest, ARunSaysWhatItsOutputDidNeverPrintedAfterAPreview) {
    using D = report::Destination;
    using R = report::OutputResult;
    const struct {
        D destination;
        const char* printerName;
        bool printer;  // a default printer is installed
        R result;
        const char* word;
    } cases[] = {
        {D::Preview, "", true, R::Done, "shown"},
        {D::DefaultPrinter, "", false, R::Done, "shown"},  // shown for want of a printer
        {D::DefaultPrinter, "", true, R::Done, "printed"},
        {D::DefaultPrinter, "OFFICE", false, R::Done, "printed"},
        {D::Printer, "", true, R::Done, "printed"},
        {D::Pdf, "", true, R::Done, "written"},
        {D::Spreadsheet, "", true, R::Done, "written"},
        {D::Printer, "", true, R::Cancelled, "not printed"},
        {D::Preview, "", true, R::Empty, "not printed"},
    };
    for (const auto& c : cases) {
        const bool installed = c.printer;
        report::setPrinterCheck([installed] { return installed; });
        report::OutputRequest request;
        request.destination = c.destination;
        request.printerName = c.printerName;
        EXPECT_STREQ(c.word, ui::outputWord(request, c.result))
            << int(c.destination) << " " << c.printerName << " " << c.printer;
    }
    report::setPrinterCheck(nullptr);
}

}  // namespace
}  // namespace torq::payroll::testing
