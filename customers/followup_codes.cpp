// The follow-up codes and retirement reasons, as data.
#include "customers/followup_codes.h"

#include "platform/value/utf8.h"

namespace torq::customers {

namespace {
using K = FollowUpCodeKind;
}  // namespace

const std::vector<FollowUpCode>& followUpCodes() {
    static const std::vector<FollowUpCode> codes = {
        {"", "", K::Active},
        {"END", "", K::Ended},
        {"AFT", "AFTER MARKET", K::Hold},
        {"COM", "COMPETITOR", K::Hold},
        {"RET", "RETIRED, DEALER HOLD", K::Hold},
        {"DIS", "DISSATISFIED", K::Hold},
        {"HOL", "HOLD", K::Hold},
        {"NO#", "INCORRECT PHONE#", K::Hold},
        {"ADD", "INVALID ADDRESS", K::Hold},
        {"PRI", "PRICE", K::Hold},
        {"SNW", "SNOWBIRD", K::Hold},
        {"CAN", "CANCELLED", K::Delete},
        {"DEC", "DECEASED", K::Delete},
        {"LEA", "LEASE FINISHED", K::Delete},
        {"LOC", "LOCATION", K::Delete},
        {"MIS", "MISCELLANEOUS", K::Delete},
        {"MOV", "MOVED", K::Delete},
        {"NOC", "NO COMMUNICATION", K::Delete},
        {"SOL", "SOLD", K::Delete},
        {"WRI", "WRITTEN OFF", K::Delete},
        {"TRA", "TRADED VEHICLE", K::Delete},
    };
    return codes;
}

const FollowUpCode* findFollowUpCode(std::string_view code) {
    const std::string_view wanted = utf8::trim(code);
    for (const FollowUpCode& c : followUpCodes())
        if (wanted == c.code) return &c;
    return nullptr;
}

bool isHoldOrDeleteCode(std::string_view code) {
    const FollowUpCode* c = findFollowUpCode(code);
    return c && (c->kind == K::Hold || c->kind == K::Delete);
}

std::string retirementGroup(std::string_view reason) {
    namespace r = retirement_reason;
    const std::string_view text = utf8::trim(reason);
    if (text.empty()) return {};
    if (text.substr(0, std::string_view(r::kNoServices).size()) == r::kNoServices)
        return "RETIRED, 0-SERVICES";
    for (const char* filter :
         {r::kPostalCode, r::kCompany, r::kTelephone, r::kYear, r::kMake, r::kMileage, r::kAddress})
        if (text == filter) return std::string("FILTERED: ") + filter;
    return "FILTERED: OTHER";
}

const std::vector<std::string>& retirementGroups() {
    static const std::vector<std::string> groups = {
        "RETIRED, 0-SERVICES", "FILTERED: POSTAL CODE", "FILTERED: COMPANY",
        "FILTERED: TELEPHONE", "FILTERED: YEAR",        "FILTERED: MAKE",
        "FILTERED: MILEAGE",   "FILTERED: ADDRESS",     "FILTERED: OTHER"};
    return groups;
}

}  // namespace torq::customers
