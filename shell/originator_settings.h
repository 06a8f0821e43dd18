// The originator settings of the company's bank files, both blocks of
// `py002` (the payroll direct deposit's and the payables transfers'), and
// the employer's business number `py208` the payroll slips carry, as the
// administrator's settings screen reads and saves them.
#pragma once

#include <string>
#include <string_view>

#include "shell/bank_deposit_file.h"

namespace torq::db {
class Session;
}

namespace torq::shell {

struct OriginatorSettings {
    BankOriginator payroll;      // py201 to py207
    BankOriginator payables;     // py209 to py215
    std::string businessNumber;  // py208, trimmed
};

// A business number as the payroll slips and the T4 return take it: nine
// digits, the letters "RP" of the payroll program and four reference digits
// ("123456789RP0001"), trailing blanks aside.
bool validBusinessNumber(std::string_view py208);

// The company's row; empty blocks when it has none.
OriginatorSettings readOriginatorSettings(db::Session& session, std::string_view company);

// Why `settings` cannot be saved ("" when they can): a text wider than its
// field, a creation number outside 0 to 9999, a business number that is
// neither blank nor valid.
std::string originatorRefusal(const OriginatorSettings& settings);

// Saves both blocks into the company's row (made when missing) under its
// lock in one unit of work. False, nothing written, when refused or when
// another user holds the row (`why` says which).
bool saveOriginatorSettings(db::Session& session, std::string_view company,
                            const OriginatorSettings& settings, std::string* why = nullptr);

}  // namespace torq::shell
