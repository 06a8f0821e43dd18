// The direct cheque's supplier default split and its vehicle lines: the
// cheque amount spread over a supplier's five default accounts by their
// percentages, what the default-distribution dialog gives back, which
// distribution accounts reach a vehicle, the first free vehicle line and the
// ACV question. Plain values in, plain values out; nothing here reads or
// writes a table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "payables/supplier_rules.h"
#include "platform/value/value.h"

namespace torq::payables {

// One default distribution line of the split.
struct SplitLine {
    std::string account;      // the default account, as stored
    std::string description;  // the dialog's description
    std::string control;      // the dialog's control number
    Decimal amount;           // 2 decimals
    int id = 0;               // the line id it was given
};

// Whether the supplier has a default account at all (any of the five set):
// only then is the default-distribution dialog opened.
bool hasDefaultAccounts(const std::array<DefaultLine, 5>& defaults);

// The default lines of a cheque of `chequeAmount`: the set accounts in the
// order of `defaults`, empty ones skipped. Each amount is the cheque amount
// times the percentage divided by 100, rounded to cents; when it would
// bring the lines past the cheque amount it becomes what is left (so a
// total above 100 % is cut at the first line that would pass it and the
// later lines get 0.00). A total below 100 % leaves the difference unsplit.
// Ids run from `firstId` up. A cheque of 0.00 gives lines of 0.00.
std::vector<SplitLine> default_split(const std::array<DefaultLine, 5>& defaults,
                                     const Decimal& chequeAmount, std::string_view description,
                                     std::string_view control, int firstId);

// The default-distribution dialog `GL700x`: opened with the description (100
// blanks) and the control number (15 blanks); it gives back one text whose
// characters 1 to 100 are the description and 101 to 115 the control number.
inline constexpr size_t kSplitDescriptionWidth = 100;
inline constexpr size_t kSplitControlWidth = 15;
struct SplitHeading {
    std::string description;  // without trailing blanks
    std::string control;      // without trailing blanks
};
// The dialog's text from the two values, each cut or padded to its width.
std::string gl700xText(std::string_view description, std::string_view control);
// What the dialog gave back; none when both parts are blank (cancelled).
std::optional<SplitHeading> readGl700xText(std::string_view text);

// The seven vehicle lines of the cheque screen.
inline constexpr int kChequeVehicleLines = 7;
// The index (0 to 6) of the first vehicle line whose number box is blank;
// none when all are taken.
std::optional<int> firstFreeVehicleLine(std::span<const std::string> numbers);

// The two lines of the ACV question, asked after a line is accepted.
std::vector<std::string> acvQuestion();
// The control-number and vehicle-line questions for statuses 'B' and 'X'
// are vinQuestion of payables/vehicle_lines.h.

}  // namespace torq::payables
