// The provincial slips screen driven headless: its controls at 1024x768,
// the alignment at 0 and the file boxes disabled on opening, and OK without
// a Quebec slip saying so and closing.
#include "payroll/ui/py850.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "framework/ui/ccontrls.h"
#include "platform/testing/read_back.h"
#include "framework/ui/testing/layout_check.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

using ui::py850frm;

class Py850Test : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ui::registerPy850Form(registry);
        app.appGlobals.gcdealername = "A&B MOTORS";
        addEmployees();
    }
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
    EXPECT_FALSE(f->chkPDF->isEnabled());
    f->spnYr->setValue(2024);
    f->cmdOKClick();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("No employee employed in Quebec has a T4 for 2024: nothing was printed.",
              host.status.toStdString());
}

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

// Both prints run through the report layer: the page printer on the layout
// PY850 with its margin, the continuous form on 24-line forms; the parental
// insurance earnings stop at 2024's 94,000.
TEST_F(Py850Test, BothPrintsPutTheSlipOnPaper) {
    QTemporaryDir dir;
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    struct Restore {
        ~Restore() { report::setMessageHook({}); }
    } restore;
    auto* f = open<py850frm>("misc/py850");
    ASSERT_NE(nullptr, f);
    f->spnYr->setValue(2024);
    for (report::OutputRequest* r : {&f->destinations.printer, &f->destinations.continuous})
        r->destination = report::Destination::Pdf;
    f->destinations.printer.fileName = dir.filePath("laser.pdf").toStdString();
    f->destinations.continuous.fileName = dir.filePath("dot.pdf").toStdString();
    EXPECT_EQ(1, f->print_laserreport({quebecSlip()}, 3, 5));
    EXPECT_EQ(1, f->print_dotreport({quebecSlip()}));
    for (const std::string& file : {f->destinations.printer.fileName, f->destinations.continuous.fileName}) {
        const std::string text = torq::testing::pdfText(file);
        EXPECT_NE(std::string::npos, text.find("TREMBLAY, MARIE")) << file;
        EXPECT_NE(std::string::npos, text.find("94000.00")) << file;
        EXPECT_NE(std::string::npos, text.find("188.00")) << file;
        EXPECT_NE(std::string::npos, text.find("286")) << file;  // the SIN's last group
    }
}

}  // namespace
}  // namespace torq::payroll::testing
