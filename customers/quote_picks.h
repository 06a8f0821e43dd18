// The quick quote's pick lists: one company table of the vehicle options and
// the warranties the quote's two pickers offer, and the result texts those
// pickers hand back to the quote.
#pragma once

#include <optional>
#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
}

namespace torq::customers {

// The schema step that added tb009.
inline constexpr int kQuotePicksStep = 14;

// The two kinds of row, as stored in tb901.
inline constexpr const char* kOptionPick = "OPTIONS";
inline constexpr const char* kWarrantyPick = "WARRANTY";

// Declares tb009 in the company database: tb900 company C(5), tb901 kind
// C(10) (kOptionPick or kWarrantyPick), tb902 description C(30), tb903
// amount N(9,2) (up to 999999.99). Order TB009A = tb900 + tb901 + tb902.
void declareQuotePicks(db::Catalogue& catalogue);

// A pick as the quote reads it back.
struct QuotePick {
    std::string description;
    Decimal amount;
};

// The option picker's result: the description in characters 1 to 12 (cut
// or padded with blanks) and the amount in characters 13 to 22, right
// aligned with two decimals (as STR() gives it: ten asterisks for an amount
// too wide, which the table's N(9,2) never holds).
std::string optionPickText(const std::string& description, const Decimal& amount);
// The warranty picker's result: the description in characters 1 to 30 and
// the amount in characters 31 to 40, as above.
std::string warrantyPickText(const std::string& description, const Decimal& amount);

// The quote's reading of the results: nullopt for an empty text (nothing
// chosen); otherwise the description (option: characters 1 to 12, without
// trailing blanks; warranty: empty) and the number in characters 13 to 22
// (warranty: 31 to 40), 0 where those characters hold no number.
std::optional<QuotePick> readOptionPick(const std::string& result);
std::optional<QuotePick> readWarrantyPick(const std::string& result);

}  // namespace torq::customers
