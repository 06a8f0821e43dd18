// The hold and delete codes of a customer record's follow-up (cu001.cu1b9)
// with their texts and kinds, and the retirement reasons of cu002.cu2g7
// with the groups the retention report counts them under: one table, read
// by the customer masters, the follow-up runs, the filters and the
// retention report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torq::customers {

enum class FollowUpCodeKind {
    Active,  // blank: the record takes part in the follow-up
    Ended,   // "END": the schedule is finished or appointment letters are off
    Hold,    // set by users; the record waits
    Delete,  // set by users, the filters, the month-end or the import
};

struct FollowUpCode {
    const char* code;  // as stored in cu1b9 (up to three characters)
    const char* text;  // what the retention report prints; empty for blank and "END"
    FollowUpCodeKind kind;
};

// The codes in their order: blank, "END", the hold codes "AFT" to "SNW",
// then the delete codes "CAN" to "TRA".
const std::vector<FollowUpCode>& followUpCodes();
// The code's row, trailing and leading blanks ignored (blank is the active
// row); nullptr for a code not in the table.
const FollowUpCode* findFollowUpCode(std::string_view code);
// True for the codes of kind Hold or Delete: setting one of them is what a
// "DEL" history row records.
bool isHoldOrDeleteCode(std::string_view code);

inline constexpr const char* kEndedCode = "END";
inline constexpr const char* kCancelledCode = "CAN";
// The mark of a record whose vehicle went to another owner.
inline constexpr const char* kSoldCode = "SOL";

// The reasons of cu2g7 that the company filters and the import write.
namespace retirement_reason {
inline constexpr const char* kPostalCode = "POSTAL CODE";
inline constexpr const char* kCompany = "COMPANY";
inline constexpr const char* kTelephone = "TELEPHONE";
inline constexpr const char* kYear = "YEAR";
inline constexpr const char* kMake = "MAKE";
inline constexpr const char* kMileage = "MILEAGE";
inline constexpr const char* kAddress = "ADDRESS";
// The month-end's reason begins so (noServiceReason, deal_records.h).
inline constexpr const char* kNoServices = "0-SERVICES";
}  // namespace retirement_reason

// The retention report's group of a reason: "RETIRED, 0-SERVICES" for a
// reason beginning "0-SERVICES", "FILTERED: " and the reason for the seven
// filter reasons, "FILTERED: OTHER" for any other reason that is not
// blank, and empty for a blank one. Compared without leading and trailing
// blanks.
std::string retirementGroup(std::string_view reason);
// Every group in the report's order.
const std::vector<std::string>& retirementGroups();

}  // namespace torq::customers
