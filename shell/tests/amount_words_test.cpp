// The amount in words of cheques and receipts.
#include <gtest/gtest.h>

#include "shell/amount_words.h"

using torq::Decimal;
using torq::ValueError;
using torq::shell::amountInWords;

namespace {

Decimal d(const char* text) {
    return Decimal::parse(text);
}

}  // namespace

TEST(AmountWords, EnglishWordsWithAnd) {
    struct Case {
        const char* amount;
        const char* words;
    } cases[] = {
        {"1.00", " ONE "},
        {"21", " TWENTY ONE "},
        {"71", " SEVENTY ONE "},
        {"85", " EIGHTY FIVE "},
        {"10", " TEN "},
        {"100", " ONE HUNDRED "},
        {"101", " ONE HUNDRED and ONE "},
        {"110", " ONE HUNDRED and TEN "},
        {"1000", " ONE THOUSAND "},
        {"1001", " ONE THOUSAND and ONE "},
        {"1100", " ONE THOUSAND ONE HUNDRED "},
        {"1234.05", " ONE THOUSAND TWO HUNDRED and THIRTY FOUR "},
        {"12000", " TWELVE THOUSAND "},
        {"20020", " TWENTY THOUSAND and TWENTY "},
        {"105000", " ONE HUNDRED and FIVE THOUSAND "},
        {"1000000", " ONE MILLION "},
        {"1005000", " ONE MILLION FIVE THOUSAND "},
        {"1000005", " ONE MILLION and FIVE "},
        {"20000000", " TWENTY MILLION "},
        {"45000000", " FORTY FIVE MILLION "},
        {"1234567.89",
         " ONE MILLION TWO HUNDRED and THIRTY FOUR THOUSAND FIVE HUNDRED and SIXTY SEVEN "},
        {"99999999.99",
         " NINETY NINE MILLION NINE HUNDRED and NINETY NINE THOUSAND NINE HUNDRED and NINETY "
         "NINE "},
        {"0.999", " ONE "},  // taken to the cent first
        {"-40.10", " FORTY "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.words, amountInWords(d(c.amount), "ENGLISH").words) << c.amount;
}

TEST(AmountWords, FrenchAndOtherLanguages) {
    struct Case {
        const char* amount;
        const char* language;
        const char* words;
    } cases[] = {
        {"1234567", "FRENCH",
         " UN MILLION DEUX CENT TRENTE QUATRE MILLE CINQ CENT SOIXANTE SEPT "},
        {"21", "FRENCH ", " VINGT UN "},  // trailing blanks ignored
        {"100", "FRENCH", " UN CENT "},
        {"1001", "FRENCH", " UN MILLE UN "},
        {"77", "FRENCH", " SOIXANTE-DIX-SEPT "},
        {"101", "SPANISH", " ONE HUNDRED ONE "},  // English without "and"
        {"1001", "", " ONE THOUSAND ONE "},
        {"101", "ENGLISH   ", " ONE HUNDRED and ONE "},
        {"101", "english", " ONE HUNDRED ONE "},  // compared exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.words, amountInWords(d(c.amount), c.language).words)
            << c.amount << " " << c.language;
}

TEST(AmountWords, ZeroAmountAndCents) {
    struct Case {
        const char* amount;
        const char* words;
        const char* shown;
        const char* cents;
    } cases[] = {
        {"0", "ZERO  ", "       0.00", "00"},
        {"0.99", "ZERO  ", "       0.99", "99"},
        {"0.75", "ZERO  ", "       0.75", "75"},
        {"1234.5", " ONE THOUSAND TWO HUNDRED and THIRTY FOUR ", "    1234.50", "50"},
        {"-40.10", " FORTY ", "     -40.10", "10"},
        {"-0.004", "ZERO  ", "       0.00", "00"},
    };
    for (const Case& c : cases) {
        const auto w = amountInWords(d(c.amount), "ENGLISH");
        EXPECT_EQ(c.words, w.words) << c.amount;
        EXPECT_EQ(c.shown, w.amount) << c.amount;
        EXPECT_EQ(c.cents, w.cents) << c.amount;
    }
}

TEST(AmountWords, NeverCutAndRefusedBeyondTheLimit) {
    // The longest words below ten million, and at the limit.
    EXPECT_EQ(" SEVEN MILLION SEVEN HUNDRED and SEVENTY SEVEN THOUSAND SEVEN HUNDRED and SEVENTY "
              "SEVEN ",
              amountInWords(d("7777777.77"), "ENGLISH").words);
    size_t longest = 0;
    for (const char* a : {"7777777.77", "77777777.77", "99999999.99", "97777777.77"})
        longest = std::max(longest, amountInWords(d(a), "ENGLISH").words.size());
    EXPECT_LE(longest, 96u);
    EXPECT_GT(longest, 80u);
    for (const char* a : {"100000000.00", "-100000000", "99999999.995", "123456789012"})
        EXPECT_THROW(amountInWords(d(a), "ENGLISH"), ValueError) << a;
}
