// The arithmetic of the amount calculator screen: a pocket calculator that
// works left to right in exact decimals, fed one key at a time, so that the
// screen only passes keys on and shows the display.
#pragma once

#include <QString>

#include "platform/value/value.h"

namespace torq::shell {

class AmountCalculator {
  public:
    // Keys: "0" to "9", "." the decimal point, "+", "-", "*", "/" the
    // operators, "=" the result, "C" clears everything, "\b" takes back the
    // last digit typed. Any other key is ignored. An operator applies the
    // pending one to what was typed (left to right: 2 + 3 * 4 = 20); a
    // second operator in a row replaces the first. After "=" a digit starts
    // a new calculation and an operator goes on from the result. Dividing by
    // zero, or a result beyond the decimal range, shows "Error" until "C".
    void press(QChar key);
    void press(const QString& keys);

    // What the display shows: the number being typed, else the last result
    // without trailing zero decimals ("0" at the start), or "Error".
    QString display() const;
    bool failed() const { return failed_; }

    // The pending operation completed, as "=" would do it, and the result
    // rounded half away from zero to cents; 0.00 after an error.
    Decimal amount();

  private:
    void applyPending();

    Decimal accumulator_;
    QChar pending_;  // the operator waiting for its right-hand number; null: none
    QString entry_;  // the number being typed; empty: none
    bool failed_ = false;
};

}  // namespace torq::shell
