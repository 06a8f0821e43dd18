// The amount calculator's arithmetic.
#include "shell/amount_calculator.h"

namespace torq::shell {

namespace {

// Digits a typed number may hold: an amount with cents fits well within it,
// and products of two such numbers stay far from the decimal range.
constexpr int kMaxDigits = 15;

// Counts digits only, so the decimal point uses up none of the allowed places, while the zero put
// before a leading point does.
int digitCount(const QString& entry) {
    int n = 0;
    for (QChar c : entry) n += c.isDigit() ? 1 : 0;
    return n;
}

}  // namespace

void AmountCalculator::press(const QString& keys) {
    for (QChar key : keys) press(key);
}

void AmountCalculator::press(QChar key) {
    // Tested before the error state, because this key is the only way out of it; assigning a fresh
    // object resets the total, the operator, the entry and the error together.
    if (key == 'C' || key == 'c') {
        *this = AmountCalculator();
        return;
    }
    if (failed_) return;
    if (key.isDigit()) {
        if (digitCount(entry_) >= kMaxDigits) return;
        // A digit after "=" starts over.
        if (entry_.isEmpty() && pending_.isNull()) accumulator_ = Decimal();
        entry_ += key;
    } else if (key == '.') {
        if (entry_.contains('.')) return;
        if (entry_.isEmpty() && pending_.isNull()) accumulator_ = Decimal();
        entry_ += entry_.isEmpty() ? QStringLiteral("0.") : QStringLiteral(".");
    } else if (key == '\b') {
        // With nothing being typed this does nothing, so a result cannot be shortened digit by
        // digit.
        entry_.chop(1);
    } else if (key == '+' || key == '-' || key == '*' || key == '/') {
        // The waiting operator is applied only when a number was typed after it: 2 + * 3 = gives
        // 6, as "*" merely takes the place of "+".
        if (!entry_.isEmpty()) applyPending();
        if (!failed_) pending_ = key;
    } else if (key == '=') {
        // An operator without a right-hand number uses the running value for both sides, so 5 + =
        // gives 10. With neither, the result stays as it is.
        if (!entry_.isEmpty() || !pending_.isNull()) applyPending();
        pending_ = QChar();
    }
}

void AmountCalculator::applyPending() {
    const Decimal typed = entry_.isEmpty() ? accumulator_ : Decimal::parse(entry_.toStdString());
    entry_.clear();
    try {
        if (pending_.isNull())
            accumulator_ = typed;
        else if (pending_ == '+')
            accumulator_ = accumulator_ + typed;
        else if (pending_ == '-')
            accumulator_ = accumulator_ - typed;
        else if (pending_ == '*')
            accumulator_ = accumulator_ * typed;
        else
            accumulator_ = accumulator_ / typed;
    } catch (const ValueError&) {
        // The total is zeroed too, but the error flag decides what is shown.
        failed_ = true;
        accumulator_ = Decimal();
    }
    pending_ = QChar();
}

QString AmountCalculator::display() const {
    if (failed_) return QStringLiteral("Error");
    if (!entry_.isEmpty()) return entry_;
    return QString::fromStdString(accumulator_.normalized().toString());
}

Decimal AmountCalculator::amount() {
    // Changes the calculator like the key itself, so a digit pressed afterwards starts a new
    // calculation.
    press('=');
    if (failed_) return Decimal::fromScaled(0, 2);
    return accumulator_.rounded(2);
}

}  // namespace torq::shell
