// The amount calculator's arithmetic: left-to-right operations in exact
// decimals, results rounded to cents, editing keys and the error state.
#include "shell/amount_calculator.h"

#include <gtest/gtest.h>

#include "framework/ui/testing/printers.h"

namespace torq::shell {
namespace {

TEST(AmountCalculator, KeysGiveTheDisplayAndTheAmountInCents) {
    struct Case {
        const char* keys;
        const char* display;
        const char* amount;
    } cases[] = {
        {"", "0", "0.00"},
        {"12.5*3=", "37.5", "37.50"},
        {"2+3*4=", "20", "20.00"},  // left to right, as a desk calculator
        {"10/3=", "3.333333333333", "3.33"},
        {"2/3=", "0.666666666667", "0.67"},
        {"1.005=", "1.005", "1.01"},  // half away from zero
        {"0-1.005=", "-1.005", "-1.01"},
        {"-5", "5", "-5.00"},      // a leading minus subtracts from 0; the amount completes it
        {"10/4", "4", "2.50"},     // OK completes the pending division
        {"5+*2=", "10", "10.00"},  // the second operator replaces the first
        {"5+=", "10", "10.00"},    // the result is the right-hand number
        {"5=3", "3", "3.00"},      // a digit after "=" starts over
        {"5=+1=", "6", "6.00"},    // an operator goes on from the result
        {"12\b3", "13", "13.00"},
        {"1.2.3", "1.23", "1.23"},
        {".5", "0.5", "0.50"},
        {"1234567890123456", "123456789012345", "123456789012345.00"},
        {"0.1+0.2=", "0.3", "0.30"},  // exact decimals, no binary rounding
        {"7x%", "7", "7.00"},         // other keys are ignored
    };
    for (const Case& c : cases) {
        AmountCalculator calculator;
        calculator.press(QString::fromUtf8(c.keys));
        EXPECT_EQ(QString(c.display), calculator.display()) << c.keys;
        EXPECT_EQ(std::string(c.amount), calculator.amount().toString()) << c.keys;
    }
}

TEST(AmountCalculator, DivisionByZeroAndOverflowShowErrorUntilCleared) {
    for (const char* keys : {"5/0=", "99999999999999*99999999999999*99999999999999="}) {
        AmountCalculator calculator;
        calculator.press(keys);
        EXPECT_TRUE(calculator.failed()) << keys;
        EXPECT_EQ(QString("Error"), calculator.display()) << keys;
        calculator.press("+1=");
        EXPECT_EQ(QString("Error"), calculator.display()) << keys;
        EXPECT_EQ(std::string("0.00"), calculator.amount().toString()) << keys;
        calculator.press("C7");
        EXPECT_EQ(QString("7"), calculator.display()) << keys;
        EXPECT_FALSE(calculator.failed());
    }
}

}  // namespace
}  // namespace torq::shell
