// Number boxes refuse, as they are left, a value outside its range, with a
// message that quotes what was typed; the focus stays in the box.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "framework/ui/testing/printers.h"

#include "framework/ui/ccontrls.h"
#include "framework/ui/value_checks.h"

using namespace torq;
using namespace torq::framework::ui;

TEST(ValueChecks, ANumberOutsideItsRangeIsRefusedQuotingWhatWasTyped) {
    const struct {
        const char* what;
        ValueRange range;
        const char* typed;
        QString refusal;
    } cases[] = {
        {"a negative odometer", odometerRange(), "-5", "\"-5\" is less than 0."},
        {"an odometer at zero", odometerRange(), "0", ""},
        {"a large odometer", odometerRange(), "3500000", ""},
        {"a negative tax rate", percentRange(), "-0.5", "\"-0.5\" is not between 0 and 100."},
        {"a rate over 100 %", percentRange(), "100.001", "\"100.001\" is not between 0 and 100."},
        {"a rate of 100 %", percentRange(), "100", ""},
        {"month 0", fiscalMonthRange(), "0", "\"0\" is not between 1 and 12."},
        {"month 13", fiscalMonthRange(), "13", "\"13\" is not between 1 and 12."},
        {"month 12", fiscalMonthRange(), "12", ""},
        {"an upper bound alone", ValueRange{std::nullopt, Decimal::fromInt(9)}, "10",
         "\"10\" is more than 9."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.refusal, rangeRefusal(Decimal::parse(c.typed), c.range, c.typed)) << c.what;
}

TEST(ValueChecks, ABoxKeepsTheFocusUntilItsValueIsInRange) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* rate = new ctextbox(&page);
    auto* other = new ctextbox(&page);
    layout->addWidget(rate);
    layout->addWidget(other);
    rate->setValueType(Type::Numeric, 6, 2);
    rate->setInputMaskText("999.99");
    bool checkedBefore = false;
    rate->valid = [&](ctextbox&) {
        checkedBefore = true;
        return true;
    };
    refuseOutside(*rate, percentRange());
    QStringList reasons;
    QObject::connect(rate, &ctextbox::refused, [&](const QString& r) { reasons << r; });
    page.show();
    QApplication::setActiveWindow(&page);
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, "150");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(rate->hasFocus());
    EXPECT_TRUE(checkedBefore);
    ASSERT_EQ(1, reasons.size());
    EXPECT_EQ(QString("\"150\" is not between 0 and 100."), reasons.front());
    rate->selectAll();
    QTest::keyClicks(rate, "15");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(Decimal::parse("15"), rate->value()->asDecimal());
}
