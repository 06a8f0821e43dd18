// The table-free rules of the payroll file editor.
#include "payroll/line_entry.h"

#include "payroll/employees.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

Decimal d(const char* text) {
    return Decimal::parse(text);
}

Decimal cents(const Decimal& v) {
    return v.rounded(2);
}

bool hasHoursOrDays(const LineEarnings& line) {
    return !totalHours(line.hours).isZero() || !line.vacationDays.isZero() ||
           !line.holidayDays.isZero();
}

}  // namespace

Decimal totalHours(const LineHours& hours) {
    return hours.at10 + hours.at15 + hours.at20 + hours.at25;
}

Decimal weightedHours(const LineHours& hours) {
    return hours.at10 + d("1.5") * hours.at15 + d("2.0") * hours.at20 + d("2.5") * hours.at25;
}

Decimal hoursSalary(const LineHours& hours, const Decimal& rate) {
    return (weightedHours(hours) * rate).rounded(2);
}

Decimal effectiveRate(const LineEarnings& line) {
    const Decimal weighted = weightedHours(line.hours);
    if (weighted.isZero()) return line.rate;
    return cents(line.salary / weighted);
}

Decimal holidayPay(const LineEarnings& line) {
    return cents(Decimal::fromInt(8) * line.holidayDays * effectiveRate(line));
}

Decimal vacationPay(const LineEarnings& line, const Decimal& holiday) {
    const std::string method = utf8::trimmed(line.method);
    if (method == "A") return cents(Decimal::fromInt(8) * line.vacationDays * effectiveRate(line));
    if (method == "B") {
        const Decimal hundred = Decimal::fromInt(100);
        const Decimal earned = line.salary + line.commission + line.other + line.advancePaid;
        return cents(earned * line.percent / hundred) + cents(holiday * line.percent / hundred);
    }
    return line.vacationHeld;
}

Decimal salaryToStore(const LineEarnings& line) {
    if (hasHoursOrDays(line) && !line.rate.isZero())
        return cents(weightedHours(line.hours) * line.rate);
    return line.salary;
}

LinePreview previewLine(const LineEarnings& line, const std::optional<Decimal>& typedHoliday,
                        const std::optional<Decimal>& typedVacation) {
    LinePreview preview;
    preview.hours = totalHours(line.hours);
    LineEarnings shown = line;
    shown.salary = salaryToStore(line);
    preview.salary = shown.salary;
    preview.holiday = typedHoliday ? *typedHoliday : holidayPay(shown);
    preview.vacation = typedVacation ? *typedVacation : vacationPay(shown, preview.holiday);
    preview.plus = preview.vacation + preview.holiday;
    return preview;
}

NewLine newLineDefaults(const NewLineEmployee& e) {
    NewLine line;
    line.py443 = e.py124;
    line.py403 = e.py126;
    line.py404 = e.py127;
    const std::string code = utf8::trimmed(e.py124);
    const bool periodic = code == "W" || code == "B" || code == "S" || code == "M";
    if (!e.py128.isZero() && !line.py403.isZero() && periodic)
        line.py404 = cents(e.py128 / Decimal::fromInt(periodsPerYear(code)) / line.py403);
    if (!e.py1a9.isZero()) {
        line.py405 = e.py1a9;
        if (line.py403.isZero()) line.py403 = d("40.0");
        line.py404 = cents(line.py405 / line.py403);
        if (line.py403 * line.py404 != line.py405) line.py404 = Decimal();
    }
    if (!line.py404.isZero()) line.py405 = cents(line.py403 * line.py404);
    line.py406 = e.py1b0;
    line.py421 = e.py144;
    line.py422 = e.py145;
    line.py423 = e.py146;
    line.py424 = e.py147;
    line.py425 = e.py148;
    if (utf8::trimmed(e.py1a1) == "Y") line.py426 = e.py149;
    line.py427 = e.py150;
    line.py428 = e.py151;
    line.py429 = e.py152;
    line.py430 = e.py141 >= e.py142 ? e.py142 : e.py141;
    line.py434 = e.py129;
    line.py435 = e.py168;

    LineEarnings earnings;
    earnings.hours.at10 = line.py403;
    earnings.rate = line.py404;
    earnings.salary = line.py405;
    earnings.commission = line.py406;
    earnings.percent = line.py434;
    earnings.method = line.py435;
    line.py433 = holidayPay(earnings);
    line.py432 = vacationPay(earnings, line.py433);
    line.py439 = e.py1a7;
    line.py440 = e.py1a8;
    return line;
}

std::string listingName(std::string_view name, std::string_view payCode) {
    return utf8::padRight(name, 20) + "(" + utf8::padRight(payCode, 1) + ")";
}

std::string dollars(const Decimal& amount) {
    return "$" + amount.toString(2);
}

std::string vacationOwedWarning(const Decimal& owed) {
    return ":WARNING:  (" + dollars(owed) +
           ") = VACATION OWED\n\n"
           "You have entered VACATION $ greater than actual VACATION OWED.\n"
           "Please verify and/or adjust your entry before proceeding.";
}

bool fileDateAllowed(Date date, Date today, std::string_view user) {
    if (date.isEmpty()) return true;
    if (date > today.addDays(30)) return false;
    if (utf8::trimmed(user) == kSupervisorUser) return date.year() >= 1980;
    return date >= today.addDays(-60);
}

std::optional<FileDateBox> emptyDateBox(const FileDates& dates) {
    if (dates.payEnding.isEmpty()) return FileDateBox::payEnding;
    if (dates.deposit.isEmpty()) return FileDateBox::deposit;
    if (dates.creation.isEmpty()) return FileDateBox::creation;
    return std::nullopt;
}

}  // namespace torq::payroll

namespace torq::payroll {

std::string holidayChoiceText(const HolidayChoice& choice) {
    return std::to_string(choice.days) + utf8::padLeft(choice.pay.toString(2), 10);
}

std::optional<HolidayChoice> parseHolidayChoice(std::string_view answer) {
    if (utf8::trimmed(answer).empty()) return std::nullopt;
    HolidayChoice choice;
    const char first = answer.front();
    choice.days = first >= '0' && first <= '9' ? first - '0' : 0;
    const std::string pay = utf8::trimmed(answer.substr(1, 10));
    try {
        if (!pay.empty()) choice.pay = Decimal::parse(pay);
    } catch (const ValueError&) {
        choice.pay = Decimal();
    }
    return choice;
}

}  // namespace torq::payroll

namespace torq::payroll {

bool fitsLineBox(LineBox box, const Decimal& value) {
    switch (box) {
        case LineBox::amount:
        case LineBox::hours:
            return value.fitsIn(10, 2);
        case LineBox::days:
            return value.fitsIn(5, 1);
        case LineBox::percent:
            return value.fitsIn(6, 2);
    }
    return false;
}

}  // namespace torq::payroll
