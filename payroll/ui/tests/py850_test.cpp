// The provincial slips screen driven headless: its controls at 1024x768,
// the alignment at 0 and the file boxes disabled on opening, and OK without
// a Quebec slip saying so and closing.
#include "payroll/ui/py850.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <filesystem>

#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "framework/ui/testing/layout_check.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

using ui::py850frm;

// Each test opens the screen through the application's own form registry, over a company record
// and employees added in SetUp. No slip data exists until a test calls putQuebecT4, so a test that
// skips it sees the screen with nothing to print.
class Py850Test : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        ui::registerPy850Form(registry);
        app.appGlobals.gcdealername = "A&B MOTORS";
        addEmployees();
        // The employer's name, street, city, province and postal code. The plain slip test looks
        // for this street in the PDF text, and the missing address test blanks de104, the city, so
        // changing a value here affects both.
        append("de001", {{"de101", Value::character("A&B MOTORS")},
                         {"de102", Value::character("1 RUE PRINCIPALE")},
                         {"de104", Value::character("MONTREAL")},
                         {"de105", Value::character("QC")},
                         {"de107", Value::character("H2X 1Y4")}});
    }
    // kFirst employed in Quebec, with a T4 of 2024.
    void putQuebecT4() {
        // The table is opened under its own alias, "quebec", and closed by that alias below. The
        // reference e is not used after the close.
        db::Cursor& e = session_->use("py001", "quebec");
        // The whole table is walked and the employee matched by number, so the helper does not
        // depend on where kFirst stands in it.
        for (e.goTop(); !e.eof(); e.skip())
            if (e.text("py101") == kFirst) e.replace("py167", Value::character("QC "));
        session_->close("quebec");
        // The two amounts are chosen to be found again: tests search the PDF text for 52000.00 and
        // 3080.00 exactly as written here.
        append("py00a", {{"pya00", Value::character(kCompany)},
                         {"pya01", Value::character("2024")},
                         {"pya02", Value::character(kFirst)},
                         {"pya07", Value::numeric(money("52000.00"))},
                         {"pya19", Value::numeric(money("3080.00"))}});
    }
    // The printer check, prompts and message hook are set through free functions, not on the form,
    // so they would outlast the test that set them. Clearing them here keeps a pretended missing
    // printer out of the next test, even when an assertion ended this one early.
    void TearDown() override {
        report::setPrinterCheck(nullptr);
        report::setOutputPrompts(nullptr);
        report::setMessageHook({});
        PayrollScreenTest::TearDown();
    }
};

// Answers the file name question without a dialog, returning whatever the test has put in name,
// and declines any printer choice.
class FileAnswer : public report::OutputPrompts {
  public:
    std::string name;
    std::string askFileName(const std::string&) override { return name; }
    bool askPrinter(QPrinter&) override { return false; }
};

TEST_F(Py850Test, OpensAtZeroAlignmentAndSaysWhenNoSlipIsPrinted) {
    auto* f = open<py850frm>("misc/py850");
    ASSERT_NE(nullptr, f);
    f->show();
    EXPECT_EQ("A&B MOTORS", f->windowTitle());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    EXPECT_EQ("0", f->txtPrint1->text());
    EXPECT_EQ("0", f->txtPrint2->text());
    EXPECT_FALSE(f->chkDotMatrix->isChecked());
    EXPECT_FALSE(f->chkXLS->isEnabled());
    EXPECT_TRUE(f->chkPDF->isEnabled());
    f->spnYr->setValue(2024);
    // The handler is called directly. No T4 was added, so the year 2024 yields no slip, yet the
    // screen must still close and leave its reason in the host's status line.
    f->cmdOKClick();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("No employee employed in Quebec has a T4 for 2024: nothing was printed.",
              host.status.toStdString());
}

// A slip built in memory, with no table behind it, for the tests that call the print methods
// directly. The income of 120000.00 is deliberately above the 94000.00 ceiling so that the capped
// figure differs from the one entered.
T4Slip quebecSlip() {
    T4Slip s;
    s.t4.pya01 = "2024";
    s.t4.pya02 = kFirst;
    s.t4.pya07 = money("120000.00");
    s.t4.pya19 = money("4160.00");
    s.t4.pya52 = money("188.00");
    s.employee.py101 = kFirst;
    s.employee.py102 = "MARIE";
    s.employee.py104 = "TREMBLAY";
    s.employee.py112 = "046-454-286";
    s.employee.py167 = "QC ";
    return s;
}

// Print Provincial T4s ended the program on a computer without a printer
// ("There is no default printer."), and had no preview and a disabled PDF
// box: the Quebec slips could not be made at all there.
TEST_F(Py850Test, WithoutAPrinterTheSlipsAreShownOrWrittenAndTheScreenSaysWhy) {
    // Set before the form is opened, so the result does not depend on the printers of the computer
    // running the test.
    report::setPrinterCheck([] { return false; });
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    putQuebecT4();
    QTemporaryDir dir;
    auto* f = open<py850frm>("misc/py850");
    ASSERT_NE(nullptr, f);
    f->show();
    f->spnYr->setValue(2024);
    EXPECT_FALSE(f->cmdOK->isEnabled());
    EXPECT_EQ(QString(report::kNoPrinterReason), f->cmdOK->toolTip());
    auto* note = f->findChild<QLabel*>("lblNoPrinter");
    ASSERT_NE(nullptr, note);
    // Qt reports a child as visible only once its window is shown, so this relies on the show()
    // above.
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(QString(report::kNoPrinterReason), note->text());
    EXPECT_TRUE(f->cmdDisplay->isEnabled());
    EXPECT_TRUE(f->chkPDF->isEnabled());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());

    // The test keeps its own share of the answer because it reads name again after the form has
    // closed.
    auto answer = std::make_shared<FileAnswer>();
    answer->name = dir.filePath("rl1.pdf").toStdString();
    report::setOutputPrompts(answer);
    // The click on the box itself starts the writing and closes the screen. Qt ignores click() on
    // a disabled control, so the box must be enabled for anything to happen.
    f->chkPDF->click();
    EXPECT_TRUE(f->isReleased());
    ASSERT_TRUE(std::filesystem::exists(answer->name));
    EXPECT_NE(std::string::npos, torq::testing::pdfText(answer->name).find("52000.00"));
    EXPECT_EQ("Provincial T4s written: 1 slip to " + answer->name + ".", host.status.toStdString());

    // The first form was released by its own output, so the preview is tried on a newly opened
    // one.
    auto* shown = open<py850frm>("misc/py850");
    ASSERT_NE(nullptr, shown);
    shown->spnYr->setValue(2024);
    // Sending the preview to a PDF file lets its text be read back without a window. The status
    // must still say "shown" and not "written", since the button decides the wording.
    shown->destinations.preview.destination = report::Destination::Pdf;
    shown->destinations.preview.fileName = dir.filePath("shown.pdf").toStdString();
    shown->cmdDisplay->click();
    EXPECT_TRUE(shown->isReleased());
    EXPECT_NE(std::string::npos,
              torq::testing::pdfText(shown->destinations.preview.fileName).find("52000.00"));
    EXPECT_EQ("Provincial T4s shown: 1 slip.", host.status.toStdString());
}

// The preview and the PDF are on plain paper: a figure without its box
// letter and caption could not be told from the others.
TEST_F(Py850Test, ThePlainSlipNamesTheBoxOfEveryFigure) {
    report::setPrinterCheck([] { return false; });
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    putQuebecT4();
    QTemporaryDir dir;
    auto* f = open<py850frm>("misc/py850");
    ASSERT_NE(nullptr, f);
    f->spnYr->setValue(2024);
    f->txtPrint2->setText("9");  // the form's offsets do not move a plain slip
    f->destinations.preview.destination = report::Destination::Pdf;
    f->destinations.preview.fileName = dir.filePath("shown.pdf").toStdString();
    f->cmdDisplay->click();
    const std::string text = torq::testing::pdfText(f->destinations.preview.fileName);
    // EXPECT lets the loop go on after a miss, and the streamed caption tells which one was
    // absent.
    for (const char* caption :
         {"A Employment income", "B.A QPP contributions", "C EI premiums", "E Provincial income tax",
          "F Union dues", "H QPIP premiums", "I QPIP insurable earnings", "M Commissions",
          "N Charitable donations", "Employee's name and address", "Social insurance number",
          "Employer's name and address"})
        EXPECT_NE(std::string::npos, text.find(caption)) << caption;
    // Each figure stands under its own box's caption.
    const size_t boxA = text.find("A Employment income");
    const size_t boxBA = text.find("B.A QPP contributions");
    ASSERT_NE(std::string::npos, boxA);
    EXPECT_LT(boxA, text.find("52000.00"));
    // A caption that is not found gives npos, the largest size_t, which is less than nothing, so a
    // missing B.A caption fails here without an assertion of its own.
    EXPECT_LT(boxBA, text.find("3080.00"));
    EXPECT_NE(std::string::npos, text.find("1 RUE PRINCIPALE"));
}

// A slip names its employer: without the company's address nothing is made.
TEST_F(Py850Test, AnEmployerWithoutItsAddressMakesNoSlipAndSaysWhereToSetIt) {
    {
        // The city is blanked before the form is opened, and the cursor closed under its alias, so
        // the screen meets a company record that is already incomplete.
        db::Cursor& c = session_->use("de001", "no_address");
        c.goTop();
        c.replace("de104", Value::character(""));
        session_->close("no_address");
    }
    putQuebecT4();
    QTemporaryDir dir;
    auto* f = open<py850frm>("misc/py850");
    ASSERT_NE(nullptr, f);
    f->spnYr->setValue(2024);
    f->destinations.preview.destination = report::Destination::Pdf;
    f->destinations.preview.fileName = dir.filePath("shown.pdf").toStdString();
    // The expected message and its answer are queued before the click, because the message comes
    // up while the click is being handled. The allAnswered check at the end proves that it really
    // appeared.
    messages.expect("Company Settings", framework::mb::kAnswerOk);
    f->cmdDisplay->click();
    EXPECT_FALSE(std::filesystem::exists(f->destinations.preview.fileName));
    EXPECT_NE(std::string::npos, host.status.toStdString().find("lacks its city"));
    EXPECT_TRUE(messages.allAnswered());
}

// Both prints run through the report layer: the page printer on the layout
// PY850 with its margin, the continuous form on 24-line forms; the parental
// insurance earnings stop at 2024's 94,000.
TEST_F(Py850Test, BothPrintsPutTheSlipOnPaper) {
    QTemporaryDir dir;
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    // The destructor also runs when ASSERT_NE returns early from the test body.
    struct Restore {
        ~Restore() { report::setMessageHook({}); }
    } restore;
    auto* f = open<py850frm>("misc/py850");
    ASSERT_NE(nullptr, f);
    f->spnYr->setValue(2024);
    // The pointers reach the form's own two requests, so both prints go to files instead of a
    // printer.
    for (report::OutputRequest* r : {&f->destinations.printer, &f->destinations.continuous})
        r->destination = report::Destination::Pdf;
    f->destinations.printer.fileName = dir.filePath("laser.pdf").toStdString();
    f->destinations.continuous.fileName = dir.filePath("dot.pdf").toStdString();
    // One slip is passed in and one is expected back as the count. No T4 rows are needed, as the
    // slip is handed over directly.
    EXPECT_EQ(1, f->print_laserreport({quebecSlip()}, 3, 5));
    EXPECT_EQ(1, f->print_dotreport({quebecSlip()}));
    for (const std::string& file : {f->destinations.printer.fileName, f->destinations.continuous.fileName}) {
        const std::string text = torq::testing::pdfText(file);
        EXPECT_NE(std::string::npos, text.find("TREMBLAY, MARIE")) << file;
        // 120000.00 was entered as income, so 94000.00 can only come from the ceiling being
        // applied, and it must show on both layouts.
        EXPECT_NE(std::string::npos, text.find("94000.00")) << file;
        EXPECT_NE(std::string::npos, text.find("188.00")) << file;
        EXPECT_NE(std::string::npos, text.find("286")) << file;  // the SIN's last group
    }
}

}  // namespace
}  // namespace torq::payroll::testing
