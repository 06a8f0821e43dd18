// The employee reports screen driven headless: its opening state and the
// layout check, the From and To lists over every employee read only when
// opened, the lists fixed by an opening employee number, the report type
// and file boxes, Tab through every control; a reversed range that does
// nothing, an empty selection said on the status bar, Display, Print and
// File with and without a file box, the bar naming the report being run;
// and its entry on the Payroll page.
#include "payroll/ui/py100.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <QPrinter>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>

#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "shell/screen_registry.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

// The file dialog's answers in turn (none left: cancelled), and the print
// dialog's answer of a user printing to a PDF file.
class Prompts : public report::OutputPrompts {
  public:
    std::deque<std::string> names;
    int asked = 0;
    std::string printed;
    std::string askFileName(const std::string&) override {
        ++asked;
        if (names.empty()) return {};
        std::string n = names.front();
        names.pop_front();
        return n;
    }
    bool askPrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printed));
        return true;
    }
};

class Py100Test : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        ui::registerPy100Form(registry);
        app.appGlobals.gcdealername = "MAPLE MOTORS LTD";
        app.appGlobals.gcaccessoptions = QString(40, '0');
        addEmployees();
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character("000103")},
                         {"py102", Value::character("IRIS")},
                         {"py104", Value::character("IDLE")},
                         {"py123", Value::character("N")}});
        prompts = std::make_shared<Prompts>();
        prompts->printed = folder.filePath("printed.pdf").toStdString();
        report::setOutputPrompts(prompts);
        report::setMessageHook([this](report::MessageIcon, const std::string&,
                                      const std::string& text) { said += text; });
        // A computer with a printer, unless a test says otherwise.
        report::setPrinterCheck([] { return true; });
    }
    void TearDown() override {
        report::setPrinterCheck(nullptr);
        report::setOutputPrompts(nullptr);
        report::setMessageHook({});
        PayrollScreenTest::TearDown();
    }
    ui::py100frm* shown(QVariant* argument = nullptr) {
        auto* f = open<ui::py100frm>("misc/py100", argument);
        if (f) f->show();
        return f;
    }
    // Clicks `button` and returns the pages previewed (0: no preview).
    int clickWatchingPreview(QAbstractButton* button) {
        previewed = 0;
        framework::testing::whenShown<report::PreviewDialog>([this](report::PreviewDialog& d) {
            previewed = d.pageCount();
            d.reject();
        });
        button->click();
        return previewed;
    }
    QTemporaryDir folder;
    std::shared_ptr<Prompts> prompts;
    std::string said;
    int previewed = 0;
};

TEST_F(Py100Test, ItOpensOnTheSalaryRecordWithBothListsOverEveryEmployeeAndFitsTheScreen) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS LTD", f->windowTitle());
    EXPECT_EQ(
        "",
        framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(i == 3, f->chkEmpType[size_t(i)]->isChecked()) << i;
    EXPECT_EQ(Date::today().year(), int(f->spnYr->value()));
    EXPECT_EQ(1980, int(f->spnYr->minimum()));
    EXPECT_EQ(2050, int(f->spnYr->maximum()));
    EXPECT_FALSE(f->chkInactive->isChecked());
    EXPECT_TRUE(f->txtEmpNo1->isEnabled());
    // Nothing is read until a list opens; then every employee of the
    // company, the inactive one too, and the blank row.
    EXPECT_LE(f->txtEmpNo1->count(), 1);
    f->txtEmpNo1->showPopup();
    f->txtEmpNo1->hidePopup();
    std::vector<std::string> numbers;
    for (int i = 0; i < f->txtEmpNo1->count(); ++i)
        numbers.push_back(f->txtEmpNo1->itemText(i).trimmed().toStdString());
    ASSERT_EQ(4u, numbers.size());
    EXPECT_EQ(kFirst, numbers[0].substr(0, 6));
    EXPECT_EQ(kSecond, numbers[1].substr(0, 6));
    EXPECT_EQ("000103", numbers[2].substr(0, 6));
    EXPECT_EQ("", numbers[3]);
}

TEST_F(Py100Test, TheTypeBoxesAreOneOfSixAndTheFileBoxesAskUntilANameWithoutBlanks) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    f->chkEmpType[1]->click();
    EXPECT_EQ(EmployeeReport::ListingWithSalary, f->reportType());
    f->chkEmpType[1]->click();  // clicking the ticked box keeps it ticked
    EXPECT_EQ(EmployeeReport::ListingWithSalary, f->reportType());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(i == 1, f->chkEmpType[size_t(i)]->isChecked());

    const std::string good = folder.filePath("list.pdf").toStdString();
    prompts->names = {folder.filePath("my list.pdf").toStdString(), good};
    f->chkPDF->click();
    EXPECT_EQ(2, prompts->asked);
    EXPECT_TRUE(f->chkPDF->isChecked());
    EXPECT_EQ(good, f->lcprintername);
    // Ticking the other box clears this one; a cancelled dialog clears its box.
    f->chkXLS->click();
    EXPECT_FALSE(f->chkPDF->isChecked());
    EXPECT_FALSE(f->chkXLS->isChecked());
    EXPECT_EQ("", f->lcprintername);

    // Tab reaches every control in turn, the boxes too.
    // (The spinner takes the focus through its text box.)
    std::vector<QWidget*> order{f->chkEmpType[0]};
    for (QWidget* w = f->chkEmpType[0]->nextInFocusChain(); order.size() < 16 && w != order[0];
         w = w->nextInFocusChain()) {
        QWidget* control = f->spnYr->isAncestorOf(w) ? f->spnYr : w;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            !qobject_cast<QAbstractItemView*>(w) && order.back() != control)
            order.push_back(control);
    }
    EXPECT_EQ(
        (std::vector<QWidget*>{f->chkEmpType[0], f->chkEmpType[1], f->chkEmpType[2],
                               f->chkEmpType[3], f->chkEmpType[4], f->chkEmpType[5], f->txtEmpNo1,
                               f->txtEmpNo2, f->spnYr, f->chkInactive, f->chkXLS, f->chkPDF,
                               f->cmdPrint, f->cmdFile, f->cmdDisplay, f->cmdExit}),
        order);
}

TEST_F(Py100Test, AReversedRangeDoesNothingAndAnEmptySelectionSaysSoAndCloses) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    f->txtEmpNo1->setValue(kSecond);
    f->txtEmpNo2->setValue(kFirst);
    for (auto* b : {f->cmdDisplay, f->cmdPrint, f->cmdFile}) {
        EXPECT_EQ(0, clickWatchingPreview(b));
        EXPECT_FALSE(f->isReleased());
    }
    // No pay on file: the salary record lists nothing.
    f->txtEmpNo1->setValue(kFirst);
    EXPECT_EQ(0, clickWatchingPreview(f->cmdDisplay));
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Employee Salary Record: nothing to list.", host.status.toStdString());
    EXPECT_FALSE(session_->isOpen("emplist"));
    EXPECT_FALSE(session_->isOpen("header1"));
}

TEST_F(Py100Test, WithoutAPrinterPrintIsNotOfferedAndTheScreenSaysWhy) {
    report::setPrinterCheck([] { return false; });
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_FALSE(f->cmdPrint->isEnabled());
    EXPECT_EQ(QString(report::kNoPrinterReason), f->cmdPrint->toolTip());
    auto* note = f->findChild<QLabel*>("lblNoPrinter");
    ASSERT_NE(nullptr, note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(f->cmdDisplay->isEnabled());
    EXPECT_TRUE(f->cmdFile->isEnabled());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    f->chkEmpType[0]->click();
    EXPECT_EQ(1, clickWatchingPreview(f->cmdDisplay));
}

TEST_F(Py100Test, DisplayPrintAndFileRunTheListingThenClose) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    f->chkEmpType[0]->click();
    EXPECT_EQ(1, clickWatchingPreview(f->cmdDisplay));
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Employee Listing: 2 rows listed.", host.status.toStdString());

    f = shown();
    f->chkEmpType[0]->click();
    f->chkInactive->click();
    f->cmdPrint->click();
    EXPECT_TRUE(f->isReleased());
    const std::string printed = torq::testing::pdfText(prompts->printed);
    EXPECT_TRUE(torq::testing::hasPhrase(printed, "EMPLOYEE MASTER LISTING"));
    EXPECT_TRUE(torq::testing::hasPhrase(printed, "IRIS IDLE"));

    // File without a ticked box writes nothing; with ".PDF File" the file.
    f = shown();
    f->chkEmpType[0]->click();
    f->cmdFile->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Employee Listing: no file box ticked, nothing written.", host.status.toStdString());
    f = shown();
    f->chkEmpType[0]->click();
    const std::string file = folder.filePath("listing.pdf").toStdString();
    prompts->names = {file};
    f->chkPDF->click();
    f->cmdFile->click();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(torq::testing::hasPhrase(torq::testing::pdfText(file), "PAUL LEE"));
    EXPECT_NE(std::string::npos, said.find("COMPLETED SUCCESSFULLY"));
}

// Opened again after a run, the screen kept the last run's words on the
// bar, and the next report's preview showed under them.
TEST_F(Py100Test, WhileAReportIsPreviewedTheBarNamesItNotTheReportRunBefore) {
    auto* f = shown();
    ASSERT_NE(nullptr, f);
    f->chkEmpType[0]->click();
    EXPECT_EQ(1, clickWatchingPreview(f->cmdDisplay));
    EXPECT_EQ("Employee Listing: 2 rows listed.", host.status.toStdString());

    f = shown();
    ASSERT_NE(nullptr, f);
    f->chkEmpType[1]->click();
    std::string whilePreviewed;
    framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& d) {
        whilePreviewed = host.status.toStdString();
        d.reject();
    });
    f->cmdDisplay->click();
    EXPECT_EQ("Employee Listing w/Salary: 2 rows.", whilePreviewed);
    EXPECT_EQ("Employee Listing w/Salary: 2 rows listed.", host.status.toStdString());
}

TEST_F(Py100Test, OpenedWithAnEmployeeBothListsAreFixedOnIt) {
    QVariant argument = QString(kSecond);
    auto* f = shown(&argument);
    ASSERT_NE(nullptr, f);
    EXPECT_FALSE(f->txtEmpNo1->isEnabled());
    EXPECT_FALSE(f->txtEmpNo2->isEnabled());
    EXPECT_EQ(kSecond, f->txtEmpNo1->value().toStdString());
    EXPECT_EQ(kSecond, f->txtEmpNo2->value().toStdString());
    f->chkEmpType[0]->click();
    const std::string file = folder.filePath("one.pdf").toStdString();
    prompts->names = {file};
    f->chkPDF->click();
    f->cmdFile->click();
    const std::string text = torq::testing::pdfText(file);
    EXPECT_TRUE(torq::testing::hasPhrase(text, "From 000102 To 000102"));
    EXPECT_TRUE(torq::testing::hasPhrase(text, "PAUL LEE"));
    EXPECT_FALSE(torq::testing::hasPhrase(text, "ANNE"));
}

TEST(Py100Menu, EmployeeReportsIsOnThePayrollPage) {
    shell::ScreenRegistry screens;
    ui::addPy100Screen(screens);
    const auto entries = screens.entries(shell::MenuFamily::Kovi, "Payroll");
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("misc/py100", entries[0].formClass);
    EXPECT_EQ("Employee Reports", entries[0].caption);
}

}  // namespace
}  // namespace torq::payroll::testing
