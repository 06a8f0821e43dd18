// The amount in words that every cheque and receipt prints: the whole
// dollars of an amount as upper-case words ("and" in lower case, English
// only), the cents left to the caller, who prints them as a fraction.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::shell {

struct AmountWords {
    // The words, with one blank before and after and single blanks between:
    // " ONE HUNDRED and ONE ". Below 1.00 they are "ZERO" and two blanks.
    std::string words;
    // The signed amount right-aligned in 11 positions with 2 decimals.
    std::string amount;
    // The two cents digits of the amount.
    std::string cents;
};

// The largest amount written in words: 99,999,999.99.
inline constexpr long long kAmountWordsLimitCents = 9999999999LL;

// The words of `amount` taken to the cent (half away from zero), in the
// language given: "ENGLISH" gives English words with "and", "FRENCH"
// French words, anything else English words without "and"; trailing blanks
// of the language are ignored. A negative amount gives the words of its
// size. An amount of 100,000,000.00 or more throws ValueError: it is never
// cut. The words of any amount below the limit fit in 96 characters.
AmountWords amountInWords(const Decimal& amount, std::string_view language);

}  // namespace torq::shell
