// The employment conditions screen driven headless: its pages at 1024x768
// and the answers disabled until an employee is chosen, the inactive box,
// changed answers asked about before another employee or the print drops
// them, Close storing the loaded employee's answers, and Print printing the
// stored ones.
#include "payroll/ui/py400.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
#include "platform/testing/read_back.h"
#include "support/payroll_screen_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;
using ui::employment::py300frm;

// Fixture for the conditions form, with helpers that read either what the screen offers or what
// the table holds, so a test can tell an answer typed from an answer stored.
class Py400Test : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        ui::registerPy400Form(registry);
        addEmployees();
        // A third employee whose py123 is "N": the form's list leaves this one out until the
        // inactive box is ticked.
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character("000103")},
                         {"py102", Value::character("IDA")},
                         {"py104", Value::character("GONE")},
                         {"py123", Value::character("N")}});
        append("de001", {{"de101", Value::character("A&B MOTORS")}});
    }
    py300frm* shown() {
        auto* f = open<py300frm>("misc/py400");
        if (f) f->show();
        return f;
    }
    // Opens and closes the popup before reading the rows, then takes the first column of each.
    // value(0) gives an empty string for a row without columns instead of failing.
    static QStringList numbers(framework::ui::ccombobox* box) {
        box->showPopup();
        box->hidePopup();
        QStringList out;
        for (const QStringList& row : box->rows()) out << row.value(0);
        return out;
    }
    // Reads the table and not the form. The row must match both the number and the company, and
    // "?" stands for no such row, which keeps a missing employee distinct from an empty answer.
    std::string stored(const char* number, const char* field) {
        for (const auto& row : rows("py001"))
            if (textOf(row.at("py101")) == number && textOf(row.at("py100")) == kCompany)
                return textOf(row.at(field));
        return "?";
    }
};

TEST_F(Py400Test, OpensWithTheAnswersDisabledAndListsActiveEmployees) {
    py300frm* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("General Employment Conditions", f->windowTitle());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    EXPECT_EQ(5, f->pages->count());
    EXPECT_EQ("Questions 10-12", f->pages->tabText(4));
    EXPECT_FALSE(f->employeeLoaded());
    EXPECT_FALSE(f->choices.at("py174")->isEnabled());
    EXPECT_FALSE(f->boxes.at("py193")->isEnabled());
    EXPECT_EQ((QStringList{kFirst, kSecond, ""}), numbers(f->cboEmpNo));
    f->chkInactive->click();
    // Ticking the box puts 000103 before the blank row, and the second click must take it out
    // again, so the list follows the box both ways.
    EXPECT_EQ((QStringList{kFirst, kSecond, "000103", ""}), numbers(f->cboEmpNo));
    f->chkInactive->click();
    EXPECT_EQ((QStringList{kFirst, kSecond, ""}), numbers(f->cboEmpNo));
}

TEST_F(Py400Test, AnotherEmployeeAsksAndCloseStoresTheOneShown) {
    py300frm* f = shown();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->chooseEmployee(kFirst));
    EXPECT_TRUE(f->choices.at("py174")->isEnabled());
    EXPECT_FALSE(f->txtFrom->isEnabled());
    // The expected date is the end of last year with a two-digit year: run in 2025, 2025 - 1 =
    // 2024 gives "31DEC'24".
    EXPECT_EQ("31DEC'" + QString::number(Date::today().year() - 1).right(2), f->txtTo->text());
    ASSERT_TRUE(typeInto(f->boxes.at("py176"), "EVERYWHERE"));
    // The answer is queued before the call that raises the question. No makes chooseEmployee
    // return false and leaves both the employee and the typed text as they were; Yes, further
    // down, drops the text and loads the other employee.
    messages.expect("", mb::kAnswerNo);
    EXPECT_FALSE(f->chooseEmployee(kSecond));
    EXPECT_EQ(QString(kFirst), f->cboEmpNo->value());
    EXPECT_EQ("EVERYWHERE", f->boxes.at("py176")->text());
    messages.expect("", mb::kAnswerYes);
    EXPECT_TRUE(f->chooseEmployee(kSecond));
    EXPECT_EQ("", f->boxes.at("py176")->text());
    ASSERT_TRUE(typeInto(f->boxes.at("py184"), "GLOVES"));
    f->cmdCloseClick();
    // The first employee's text was dropped on the Yes, so it never reached the table; Close
    // stored only the answers of the employee loaded at that moment.
    EXPECT_EQ("", stored(kFirst, "py176"));
    EXPECT_EQ("GLOVES", stored(kSecond, "py184"));
    EXPECT_EQ("Employment conditions of employee 000102 stored.", host.status.toStdString());
}

TEST_F(Py400Test, PrintAsksThenPrintsTheStoredAnswers) {
    QTemporaryDir dir;
    // The hook is set for the whole process, not for this form. The local Restore object clears it
    // when the test ends, even when an ASSERT returns early, so later tests do not inherit it.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    struct Restore {
        ~Restore() { report::setMessageHook({}); }
    } restore;
    py300frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->cmdPrintClick();  // nobody loaded: only the focus moves
    EXPECT_FALSE(f->isReleased());
    // Output goes to a PDF in the temporary folder so that the text can be read back; the
    // destination has to be set before the print is pressed.
    f->printer.destination = report::Destination::Pdf;
    f->printer.fileName = dir.filePath("py400.pdf").toStdString();
    ASSERT_TRUE(f->chooseEmployee(kFirst));
    ASSERT_TRUE(typeInto(f->boxes.at("py176"), "NOT STORED"));
    // No abandons the print and keeps the form open with the typed text still in it, so the second
    // press asks again.
    messages.expect("", mb::kAnswerNo);
    f->cmdPrintClick();
    EXPECT_FALSE(f->isReleased());
    messages.expect("", mb::kAnswerYes);
    f->cmdPrintClick();
    EXPECT_TRUE(f->isReleased());
    const std::string text = torq::testing::pdfText(f->printer.fileName);
    // Finding the name first shows that the PDF held readable text; without that, the missing "NOT
    // STORED" on the next line would prove nothing.
    EXPECT_NE(std::string::npos, text.find("ROY"));
    EXPECT_EQ(std::string::npos, text.find("NOT STORED"));
    EXPECT_EQ("", stored(kFirst, "py176"));
    EXPECT_EQ("Employment conditions of employee 000101 written.", host.status.toStdString());
}

}  // namespace
}  // namespace torq::payroll::testing
