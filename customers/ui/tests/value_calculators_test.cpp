// The future and present value calculators offscreen: the opening state,
// the two formulas behind "Calculate" only, the bounds applied as a box is
// left, asterisks for a value too wide, and the layout at 1024x768.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <utility>

#include "customers/ui/fi400.h"
#include "customers/ui/fi500.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "shell/screen_registry.h"

namespace torq::customers::ui {
namespace {

using framework::ui::ctextbox;

// Runs both calculators through one fixture, since frm_fi400 and frm_fi500 share the
// ValueCalculator base, and compares the text and pixels their boxes show. The usual path is
// open(), then calculate(), which fills the inputs through typeAndLeave() and presses the button.
// The fixture holds one form at a time, so opening another destroys the first and leaves earlier
// references dangling. Bounds are applied when focus leaves a box, which is why open() waits for
// an active window.
class ValueCalculators_fi400_fi500 : public ::testing::Test {
  protected:
    ValueCalculators_fi400_fi500() {
        context.app = &app;
        context.messages = &messages;
        context.forms = &registry;
    }
    template <class Form>
    Form& open(const char* name) {
        auto f = std::make_unique<Form>(context, nullptr);
        f->setFormClass(name);
        EXPECT_TRUE(f->start());
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        // Taken before the move, which leaves f empty. The assignment below also destroys the form
        // of an earlier open(), after the new one is already active.
        Form& out = *f;
        form = std::move(f);
        return out;
    }
    // Types into a box and leaves it for the spinner.
    static void typeAndLeave(ValueCalculator& f, ctextbox* box, const QString& text) {
        // Focus enters the box first so that moving it to the spinner is a real leave; if the
        // spinner already had focus, setting it there again would change nothing.
        box->setFocus();
        box->setText(text);
        f.spnPayments->setFocus();
    }
    static QString calculate(ValueCalculator& f, const char* payment, const char* rate,
                             int payments) {
        typeAndLeave(f, f.txtPayment, payment);
        typeAndLeave(f, f.txtRate, rate);
        f.spnPayments->setValue(payments);
        // click() does not move focus, so both boxes must have been left before this point for
        // their numbers to be settled.
        f.cmdCalculate->click();
        return f.txtResult->text();
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    // Declared last so that it is destroyed first, while the application, messages and registry
    // its context points to still exist.
    std::unique_ptr<ValueCalculator> form;
};

TEST_F(ValueCalculators_fi400_fi500, BothOpenAtTheirStartValuesWithTheirOwnTexts) {
    struct Case {
        const char* name;
        const char* title;
        const char* explanation;
        // Both result boxes are read-only, but the one on misc/fi500 is disabled as well.
        bool resultEnabled;
    } cases[] = {
        {"misc/fi400", "Future Value Calculation",
         "RETURNS THE FUTURE VALUE OF AN INVESTMENT. COMPUTES THE FUTURE VALUE OF A SERIES OF "
         "EQUAL PERIODIC PAYMENTS EARNING FIXED COMPOUNDED INTEREST. THE FUTURE VALUE IS THE "
         "TOTAL OF ALL PAYMENTS AND THE GENERATED INTEREST.",
         true},
        {"misc/fi500", "Present Value Calculation",
         "RETURNS THE PRESENT VALUE OF AN INVESTMENT. PRESENT VALUE IS COMPUTED AS THE VALUE OF "
         "AN INVESTMENT BASED ON A SERIES OF EQUAL PERIODIC PAYMENTS AT A CONSTANT PERIODIC "
         "INTEREST RATE.",
         false},
    };
    for (const Case& c : cases) {
        // The cast gives the two arms a common type: references to two sibling classes would not
        // convert to each other.
        ValueCalculator& f = std::string_view(c.name) == "misc/fi400"
                                 ? static_cast<ValueCalculator&>(open<frm_fi400>(c.name))
                                 : open<frm_fi500>(c.name);
        EXPECT_EQ(c.title, f.windowTitle().toStdString());
        EXPECT_TRUE(f.isModalForm());
        EXPECT_EQ("0", f.txtPayment->text().trimmed().toStdString()) << c.name;
        EXPECT_EQ("0.000", f.txtRate->text().trimmed().toStdString()) << c.name;
        EXPECT_EQ(36, f.spnPayments->value());
        EXPECT_EQ(1, f.spnPayments->minimum());
        EXPECT_EQ(999, f.spnPayments->maximum());
        EXPECT_EQ("0.00", f.txtResult->text().toStdString());
        EXPECT_TRUE(f.txtResult->isReadOnly());
        EXPECT_EQ(c.resultEnabled, f.txtResult->isEnabled()) << c.name;
        EXPECT_EQ(c.explanation, f.edtExplanation->toPlainText().toStdString());
        EXPECT_TRUE(f.edtExplanation->isReadOnly());
        EXPECT_EQ(Qt::ScrollBarAlwaysOff, f.edtExplanation->verticalScrollBarPolicy());
        EXPECT_EQ("EXIT", f.cmdExit->text().toStdString());
        EXPECT_FALSE(f.cmdExit->icon().isNull());
        const QStringList faults = framework::testing::layoutFaults(&f, &f, QRect(0, 0, 1024, 768));
        EXPECT_TRUE(faults.isEmpty()) << c.name << ": " << faults.join("\n").toStdString();
        f.cmdExit->click();
        // The released form can still be asked, because the fixture owns the object until the next
        // open().
        EXPECT_TRUE(f.isReleased());
    }
}

// The rate is a yearly percentage, spread over monthly payments made at the end of each period.
// For 10 at 12 percent over 12 payments, i = 0.12 / 12 = 0.01: the future value is 10 × (1.01^12 −
// 1) / 0.01 = 126.825, shown as 126.83, and the present value is 10 × (1 − 1.01^−12) / 0.01 =
// 112.55.
TEST_F(ValueCalculators_fi400_fi500, CalculateGivesTheFutureAndThePresentValue) {
    struct Case {
        const char* payment;
        const char* rate;
        int payments;
        const char* future;
        const char* present;
    } cases[] = {{"10", "12", 12, "126.83", "112.55"},
                 {"30", "6", 36, "1180.08", "986.13"},
                 {"0", "6", 36, "0.00", "0.00"},
                 {"10", "0", 12, "120.00", "120.00"},
                 // 6.4 × 10^43 is too wide for the box; the present value is not.
                 {"99999999", "100", 999, "********************", "1199999988.00"}};
    frm_fi400& future = open<frm_fi400>("misc/fi400");
    // At a zero rate both formulas would divide by zero, so the expected figure is payment times
    // count, 10 × 12 = 120.00.
    for (const Case& c : cases)
        EXPECT_EQ(c.future, calculate(future, c.payment, c.rate, c.payments).toStdString())
            << c.payment;
    // The future value form is gone after this line, so its reference must not be used below. In
    // the last case the discounted remainder has all but vanished, leaving 99999999 × 12 =
    // 1199999988.00.
    frm_fi500& present = open<frm_fi500>("misc/fi500");
    for (const Case& c : cases)
        EXPECT_EQ(c.present, calculate(present, c.payment, c.rate, c.payments).toStdString())
            << c.payment;
}

TEST_F(ValueCalculators_fi400_fi500, OnlyCalculateChangesTheResult) {
    frm_fi400& f = open<frm_fi400>("misc/fi400");
    EXPECT_EQ("126.83", calculate(f, "10", "12", 12).toStdString());
    typeAndLeave(f, f.txtPayment, "30");
    typeAndLeave(f, f.txtRate, "6");
    f.spnPayments->setValue(36);
    // Both boxes have been left and the spinner changed by now, so a recalculation tied to any of
    // them would already show 1180.08.
    EXPECT_EQ("126.83", f.txtResult->text().toStdString());
    f.cmdCalculate->click();
    EXPECT_EQ("1180.08", f.txtResult->text().toStdString());
}

TEST_F(ValueCalculators_fi400_fi500, LeavingABoxBringsItsNumberWithinBounds) {
    frm_fi500& f = open<frm_fi500>("misc/fi500");
    typeAndLeave(f, f.txtRate, "150");
    EXPECT_EQ("100.000", f.txtRate->text().trimmed().toStdString());
    typeAndLeave(f, f.txtRate, "-5");
    EXPECT_EQ("0.000", f.txtRate->text().trimmed().toStdString());
    // Already between 0 and 100, so only the format changes, to three decimals.
    typeAndLeave(f, f.txtRate, "99.5");
    EXPECT_EQ("99.500", f.txtRate->text().trimmed().toStdString());
    typeAndLeave(f, f.txtPayment, "-5");
    EXPECT_EQ("0", f.txtPayment->text().trimmed().toStdString());
    // The spinner applies its range of 1 to 999 inside setValue(), so it need not be left first.
    f.spnPayments->setValue(5000);
    EXPECT_EQ(999, f.spnPayments->value());
    f.spnPayments->setValue(0);
    EXPECT_EQ(1, f.spnPayments->value());
    // Nothing was calculated on the way.
    EXPECT_EQ("0.00", f.txtResult->text().toStdString());
}

// How the result box draws its figure: the darkest grey of its pixels and
// the leftmost column any text pixel (darker than the box's face) lies in.
struct DrawnFigure {
    int darkest = 255;
    // Stays -1 when no text pixel is found, which the test rules out before it compares columns.
    int leftmost = -1;
    int width = 0;
};
DrawnFigure drawnFigure(QWidget* box) {
    const QImage picture = box->grab().toImage();
    DrawnFigure drawn;
    drawn.width = picture.width();
    // Sampled above the rows scanned below, so the box's own background is the reference whether
    // the box is enabled or not.
    const int face = qGray(picture.pixel(picture.width() / 2, 3));
    // Clear of the frame, which has dark pixels of its own.
    for (int x = 4; x < picture.width() - 4; ++x)
        for (int y = 4; y < picture.height() - 4; ++y) {
            const int grey = qGray(picture.pixel(x, y));
            drawn.darkest = std::min(drawn.darkest, grey);
            // Text must be more than 60 levels darker than the face: with a face of 240, a grey of
            // 179 counts and 180 does not. Columns are scanned from the left, so the first hit is
            // the leftmost.
            if (grey < face - 60 && drawn.leftmost < 0) drawn.leftmost = x;
        }
    return drawn;
}

TEST_F(ValueCalculators_fi400_fi500, BothResultsReadAsClearlyAndStandRightAlignedLikeTheInputs) {
    frm_fi400& future = open<frm_fi400>("misc/fi400");
    ASSERT_EQ("1180.08", calculate(future, "30", "6", 36).toStdString());
    const DrawnFigure futureFigure = drawnFigure(future.txtResult);
    frm_fi500& present = open<frm_fi500>("misc/fi500");
    ASSERT_EQ("986.13", calculate(present, "30", "6", 36).toStdString());
    const DrawnFigure presentFigure = drawnFigure(present.txtResult);
    // (The future value's screen is closed by now: only its picture is kept.)
    for (const auto& [name, figure] :
         {std::pair{"future", futureFigure}, std::pair{"present", presentFigure}}) {
        ASSERT_GE(figure.leftmost, 0) << name << ": no figure drawn";
        // Left-aligned text would start near column 4; in a box 200 pixels wide the figure has to
        // start beyond column 100.
        EXPECT_GT(figure.leftmost, figure.width / 2) << name << ": the figure is not right-aligned";
    }
    // The present value's box is disabled, and disabled text is normally drawn paler, which would
    // raise its darkest grey by more than the 24 levels allowed.
    EXPECT_NEAR(futureFigure.darkest, presentFigure.darkest, 24)
        << "the present value is drawn greyed";
    EXPECT_TRUE(present.txtResult->isReadOnly());
}

TEST_F(ValueCalculators_fi400_fi500, BothAreOnTheSalesMenu) {
    registerValueCalculatorForms(registry);
    EXPECT_TRUE(registry.contains("misc/fi400"));
    EXPECT_TRUE(registry.contains("misc/fi500"));
    shell::ScreenRegistry screens;
    registerValueCalculatorScreens(screens);
    QStringList opened;
    for (const shell::ScreenEntry& e : screens.entries(shell::MenuFamily::Main, "Sales"))
        opened << e.formClass;
    // Comparing the whole list also fixes the menu order and rules out further entries from this
    // registration.
    EXPECT_EQ((QStringList{"misc/fi400", "misc/fi500"}), opened);
}

}  // namespace
}  // namespace torq::customers::ui
