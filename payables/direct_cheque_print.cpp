// The direct cheque's address block, memo, stub and date test.
#include "payables/direct_cheque_print.h"

#include "platform/value/utf8.h"

namespace torq::payables {

namespace {

std::string trimmed(std::string_view text) {
    return std::string(utf8::trim(text));
}

}  // namespace

std::array<std::string, 3> directChequeAddressBlock(const DirectChequeAddress& a) {
    std::string city;
    const bool more = !trimmed(a.province).empty() || !trimmed(a.postal).empty();
    if (const std::string t = trimmed(a.city); !t.empty()) city += more ? t + ", " : t;
    if (const std::string t = trimmed(a.province); !t.empty()) city += t + "   ";
    if (const std::string t = trimmed(a.postal); !t.empty()) city += t + "   ";
    const std::string second = trimmed(a.address2);
    if (second.empty()) return {trimmed(a.address1), city, ""};
    return {trimmed(a.address1), second, city};
}

std::string directChequeMemo(std::string_view memo) {
    return std::string(utf8::leftChars(trimmed(memo), 60));
}

std::string directChequeStubLine(const DirectChequeStubLine& line) {
    const std::string description = trimmed(line.description);
    std::string text = "(" + trimmed(line.account) + ") " + description;
    const std::string control = trimmed(line.control);
    if (!control.empty() && description.find(control) == std::string::npos) text += " :" + control;
    return text + "  -  $" + line.amount.abs().rounded(2).toString(2);
}

std::string directChequeStub(const std::vector<DirectChequeStubLine>& lines) {
    std::string stub;
    for (const DirectChequeStubLine& l : lines) stub += directChequeStubLine(l) + "\r";
    return stub;
}

bool directChequeDateConflicts(const std::optional<shell::FiscalCalendar>& calendar,
                               std::string_view yearCode, int period, Date date) {
    if (date.isEmpty() || !calendar) return true;
    const std::optional<shell::FiscalCalendar::Month> month = calendar->monthOf(yearCode, period);
    return !month || month->month != date.month() || month->year != date.year();
}

ledger::LedgerMessage directChequeDateMessage(bool supervisor) {
    std::string text =
        " :GENERAL LEDGER: \nYOU MAY NOT PROCEED DUE TO THE DATE SELECTED CONFLICTS WITH FISCAL "
        "PERIOD\n[UPDATE] MAY CAUSE RE-CONCILIATION DISCREPANCIES";
    if (!supervisor) return {text, 16, "Warning", false};
    text +=
        "\n\n[ USER-ID: {SUPERVISOR} HAS POSTING OPTION ]   DO YOU WANT TO CONTINUE WITH UPDATE?";
    return {text, 48, "Warning", false};
}

}  // namespace torq::payables
