// What a direct cheque shows of itself: the address block, the memo line
// and the stub text that the cheque prints and its register row stores,
// and the test of its date against the chosen fiscal period that its print
// and its save both run first. Nothing here reads or writes a table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"
#include "platform/value/value.h"
#include "shell/fiscal_calendar.h"

namespace torq::payables {

// The payee's address boxes as the screen holds them.
struct DirectChequeAddress {
    std::string address1, address2, city, province, postal;
};

// The three address lines: address 1 trimmed; then address 2 trimmed and
// the city line, or, with address 2 empty, the city line and an empty
// line. The city line is the trimmed city and ", " (the comma only when a
// province or postal code follows), the trimmed province and three blanks,
// the trimmed postal code and three blanks, each part left out when its
// box is empty.
std::array<std::string, 3> directChequeAddressBlock(const DirectChequeAddress& address);

// The memo box trimmed, at most 60 characters.
std::string directChequeMemo(std::string_view memo);

// One distribution line as its stub line shows it.
struct DirectChequeStubLine {
    std::string account, description, control;
    Decimal amount;
};

// "(", the account trimmed, ") ", the description trimmed; " :" and the
// control number trimmed when there is one that the description does not
// already contain; then "  -  $" and the amount's absolute value with two
// decimals: "(4000) RENT :S100  -  $60.00". A negative line shows no sign.
std::string directChequeStubLine(const DirectChequeStubLine& line);
// Every line's stub line in order, each ended by a carriage return.
std::string directChequeStub(const std::vector<DirectChequeStubLine>& lines);

// Whether `date` conflicts with period 1 to 12 of the year code ("CY",
// "LY" or "FY"): it does when it is empty, when it lies outside the
// period's calendar month, and always for a company without a fiscal
// calendar.
bool directChequeDateConflicts(const std::optional<shell::FiscalCalendar>& calendar,
                               std::string_view yearCode, int period, Date date);

// The message of a conflicting date: for an ordinary user a stop, for the
// supervisor a question (Yes goes on) that ends in the posting option.
ledger::LedgerMessage directChequeDateMessage(bool supervisor);

}  // namespace torq::payables
