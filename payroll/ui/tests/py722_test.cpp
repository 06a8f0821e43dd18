// The payroll factors screen offscreen: the factors of the weekly Ontario
// example as the calculation leaves them, one per box in their order, to at
// most six decimals, read only, and its layout.
#include "payroll/ui/py722.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "payroll/tax_year_table.h"
#include "platform/testing/program_files.h"

namespace torq::payroll::ui {
namespace {

Decimal d(const char* text) {
    return Decimal::parse(text);
}

// Ontario, weekly 1000.00 with CPP and EI, claims 15000 and 12000, on the
// 2024 figures: CPP (1000 - 67.30) x 5.95 % = 55.50, EI 16.60; the enhanced
// share F5 = 55.50 / 5.95 = 9.327731 comes off the income, A = 52 x
// (1000 - 9.327731) = 51514.958; K2 = 0.15 x (2400.958 + 863.20) = 489.624;
// T3 = 0.15 A - 2250 - 489.624 - 214.95 = 4772.670; Ontario 9.15 % less KP
// 2109, K1P 606 and K2P 164.840 gives 1833.778, with V2 600 T2 2433.778.
Detail2Result ontarioWeekly() {
    PayLine line;
    line.py402 = "00042";
    line.py443 = "W";
    line.py405 = d("1000.00");
    PayEmployee employee;
    employee.py167 = "ON ";
    employee.py135 = d("15000");
    employee.py136 = d("12000");
    employee.py158 = employee.py139 = employee.py1e2 = "N";
    employee.py137 = employee.py138 = "Y";
    static const TaxYearTable table =
        TaxYearTable::load(torq::testing::programFiles() / "tax" / "payroll_deductions.txt");
    const PayFileHeader header{Date::fromYmd(2024, 3, 15)};
    return detail2(line, employee, header, {}, {}, {}, table.forDeposit(header.py306));
}

TEST(Py722, TheOntarioExampleShowsItsFactorsInTheirBoxesReadOnlyWithinA1024x768Screen) {
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    registerPy722Form(registry);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.forms = &registry;

    const Detail2Result r = ontarioWeekly();
    ASSERT_FALSE(r.refused.has_value());
    QVariant argument = factorsArgument(r.factors);
    std::unique_ptr<framework::ui::cbaseform> form(
        registry.create("misc/py722", context, &argument));
    ASSERT_TRUE(form && form->start());
    form->show();
    auto* f = static_cast<py722*>(form.get());
    EXPECT_EQ(QString("Payroll Constants and Factors"), f->windowTitle());

    // Each box beside its text, to four decimals where the working stops.
    const struct {
        const char* caption;
        const char* value;
    } boxes[kFactorCount] = {
        {"NUMBER OF PAY PERIODS IN THE YEAR: ", "52"},
        {"ANNUAL TAXABLE INCOME:", "51514.9580"},
        {"PENSION PLAN CONTRIBUTION:", "55.50"},
        {"EMPLOYMENT INSURANCE PREMIUM: ", "16.60"},
        {"FEDERAL CONSTANT:", "0"},
        {"PROVINCIAL CONSTANT:", "2109"},
        {"NON-REFUNDABLE PERSONAL TAX CREDIT: ", "2250"},
        {"PROVINCIAL NON-REFUNDABLE PERSONAL TAX CREDIT: ", "606"},
        {"PENSION PLAN AND EMPLOYMENT INSURANCE FEDERAL TAX CREDIT:", "489.6237"},
        {"PENSION PLAN AND EMPLOYMENT INSURANCE PROVINCIAL TAX CREDIT:", "164.8400"},
        {"OTHER FEDERAL TAX CREDITS:", "0"},
        {"OTHER PROVINCIAL TAX CREDITS:", "0"},
        {"CANADA EMPLOYMENT CREDIT", "214.95"},
        {"PROVINCIAL TAX RATE FOR THE YEAR:", "0.0915"},
        {"PROVINCIAL SURTAX CALCULATED ON BASIC PROVINCIAL TAX:", "0"},
        {"ADDITIONAL PROVINCIAL TAX CALCULATED ON ANNUAL TAXABLE INCOME:", "600"},
        {"PROVINCIAL TAX REDUCTION:", "0"},
        {"ADDITIONAL PROVINCIAL TAX REDUCTION:", "0"},
        {"ANNUAL FEDERAL TAX DEDUCTION:", "4772.6700"},
        {"ANNUAL PROVINCIAL TAX DEDUCTION:", "2433.7787"},
        {"ANNUAL BASIC FEDERAL TAX:", "4772.6700"},
    };
    for (int i = 0; i < kFactorCount; ++i) {
        framework::ui::ctextbox* box = f->boxes[size_t(i)];
        auto* label = f->findChild<framework::ui::clabel*>(QString("lblFactor%1").arg(i + 1));
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(QString(boxes[i].caption), label->text());
        EXPECT_EQ(box, label->buddy());
        const QString shown = box->text().trimmed();
        const int point = shown.indexOf('.');
        EXPECT_TRUE(point < 0 || shown.size() - point - 1 <= 6) << shown.toStdString();
        EXPECT_EQ(d(boxes[i].value), Decimal::parse(shown.toStdString()).rounded(4))
            << boxes[i].caption;
    }
    EXPECT_EQ("52", f->boxes[kP]->text().trimmed().toStdString());
    EXPECT_EQ("0.0915", f->boxes[kV]->text().trimmed().toStdString());

    // Typing changes nothing.
    framework::ui::ctextbox* income = f->boxes[kA];
    const QString before = income->text();
    income->setFocus();
    QTest::keyClicks(income, "9");
    EXPECT_EQ(before, income->text());
    EXPECT_EQ(
        "",
        framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    form->release();
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace torq::payroll::ui
