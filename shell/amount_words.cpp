// The amount in words of cheques and receipts.
#include "shell/amount_words.h"

#include <array>
#include <string>

#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

// One spoken number. The key is its digits as text, so that it can be compared directly with
// characters cut from the amount.
struct Word {
    const char* key;
    const char* english;
    const char* french;
};

// Each word is followed by one blank, as the words are joined.
constexpr std::array<Word, 46> kWords{{
    {"0", "ZERO ", "ZERO "},
    {"1", "ONE ", "UN "},
    {"2", "TWO ", "DEUX "},
    {"3", "THREE ", "TROIS "},
    {"4", "FOUR ", "QUATRE "},
    {"5", "FIVE ", "CINQ "},
    {"6", "SIX ", "SIX "},
    {"7", "SEVEN ", "SEPT "},
    {"8", "EIGHT ", "HUIT "},
    {"9", "NINE ", "NEUF "},
    {"10", "TEN ", "DIX "},
    {"11", "ELEVEN ", "ONZE "},
    {"12", "TWELVE ", "DOUZE "},
    {"13", "THIRTEEN ", "TREIZE "},
    {"14", "FOURTEEN ", "QUATORZE "},
    {"15", "FIFTEEN ", "QUINZE "},
    {"16", "SIXTEEN ", "SEIZE "},
    {"17", "SEVENTEEN ", "DIX-SEPT "},
    {"18", "EIGHTEEN ", "DIX-HUIT "},
    {"19", "NINETEEN ", "DIX-NEUF "},
    {"20", "TWENTY ", "VINGT "},
    {"30", "THIRTY ", "TRENTE "},
    {"40", "FORTY ", "QUARANTE "},
    {"50", "FIFTY ", "CINQUANTE "},
    {"60", "SIXTY ", "SOIXANTE "},
    {"70", "SEVENTY ", "SOIXANTE-DIX "},
    {"71", "SEVENTY ONE ", "SOIXANTE-ONZE "},
    {"72", "SEVENTY TWO ", "SOIXANTE-DOUZE "},
    {"73", "SEVENTY THREE ", "SOIXANTE-TREIZE "},
    {"74", "SEVENTY FOUR ", "SOIXANTE-QUATORZE "},
    {"75", "SEVENTY FIVE ", "SOIXANTE-QUINZE "},
    {"76", "SEVENTY SIX ", "SOIXANTE-SEIZE "},
    {"77", "SEVENTY SEVEN ", "SOIXANTE-DIX-SEPT "},
    {"78", "SEVENTY EIGHT ", "SOIXANTE-DIX-HUIT "},
    {"79", "SEVENTY NINE ", "SOIXANTE-DIX-NEUF "},
    {"80", "EIGHTY ", "QUATRE-VINGT "},
    {"90", "NINETY ", "QUATRE-VINGT-DIX "},
    {"91", "NINETY ONE ", "QUATRE-VINGT-ONZE "},
    {"92", "NINETY TWO ", "QUATRE-VINGT-DOUZE "},
    {"93", "NINETY THREE ", "QUATRE-VINGT-TREIZE "},
    {"94", "NINETY FOUR ", "QUATRE-VINGT-QUATORZE "},
    {"95", "NINETY FIVE ", "QUATRE-VINGT-QUINZE "},
    {"96", "NINETY SIX ", "QUATRE-VINGT-SEIZE "},
    {"97", "NINETY SEVEN ", "QUATRE-VINGT-DIX-SEPT "},
    {"98", "NINETY EIGHT ", "QUATRE-VINGT-DIX-HUIT "},
    {"99", "NINETY NINE ", "QUATRE-VINGT-DIX-NEUF "},
}};

// The two English forms share the same words and differ only in whether "and" is written.
enum class Language { EnglishWithAnd, French, EnglishPlain };

// Collects the words from left to right. The caller feeds the millions, thousands and units in
// that order and adds the scale words itself.
class Writer {
  public:
    explicit Writer(Language language) : language_(language) {}

    // A key's word; one blank for a key without an entry.
    std::string word(const std::string& key) const {
        // French needs entries of their own for 71 to 79 and 91 to 99, because they build on ten
        // to nineteen. The keys are the same for both languages, so only the column differs.
        for (const Word& w : kWords)
            if (key == w.key) return language_ == Language::French ? w.french : w.english;
        return " ";
    }

    // The tens and units digits T and U. Outside the millions a tens digit
    // of "0" has no tens word.
    void tensAndUnits(char t, char u, bool millions) {
        // These pairs are looked up whole: 17, 75, 92 and round tens such as 40. Other pairs are
        // joined from two entries, so 85 becomes "80" and then "5", giving "EIGHTY FIVE ".
        if (t == '1' || t == '7' || t == '9' || u == '0') {
            text_ += word(t == ' ' ? std::string(1, u) : std::string{t, u});
            return;
        }
        // A blank tens digit means that the number is shorter than the field, so only the units
        // word follows.
        const bool tens = millions ? t != ' ' : (t != ' ' && t != '0');
        if (tens) text_ += word(std::string{t, '0'});
        text_ += word(std::string(1, u));
    }

    // A group of hundreds, tens and units. In English "and" comes before
    // the tens after a hundreds digit other than "0", or, with
    // `andOnAnyHundredsDigit` (the units group), after any hundreds digit.
    void group(char h, char t, char u, bool andOnAnyHundredsDigit) {
        // The digit is a blank when the number starts further right, and "0" inside a longer
        // number; neither gets a hundreds word.
        const bool hundreds = h >= '1' && h <= '9';
        if (hundreds) text_ += word(std::string(1, h)) + (french() ? "CENT " : "HUNDRED ");
        // Stops after a round hundred, so 300 gives "THREE HUNDRED " without a trailing "and".
        if (t == '0' && u == '0') return;
        // For the units group a "0" shows that thousands or millions stand before it: 1,005 gives
        // "ONE THOUSAND and FIVE ", while a plain 5 has a blank there and gets no "and". In the
        // thousands group 1,005,000 gives "ONE MILLION FIVE THOUSAND ".
        const bool sayAnd = andOnAnyHundredsDigit ? h != ' ' : hundreds;
        if (language_ == Language::EnglishWithAnd && sayAnd) text_ += "and ";
        tensAndUnits(t, u, false);
    }

    void add(const char* text) { text_ += text; }
    bool french() const { return language_ == Language::French; }
    // Moves the text out, so the writer is finished after this call.
    std::string take() { return std::move(text_); }

  private:
    Language language_;
    // Starts with the leading blank that the result needs; the blank after each word supplies the
    // closing one.
    std::string text_ = " ";
};

// True for a group that adds no words, be it left of the number or made up of zeros. Without this
// test 1,000,000 would still get its "THOUSAND ".
bool blankOrZeros(std::string_view digits) {
    return digits.find_first_not_of(' ') == std::string_view::npos || digits == "000";
}

}  // namespace

AmountWords amountInWords(const Decimal& amount, std::string_view language) {
    // Rounded before the limit is tested, so 99,999,999.995 becomes 100,000,000.00 and is refused.
    const Decimal cents = amount.rounded(2);
    if (cents.abs() > Decimal::fromScaled(kAmountWordsLimitCents, 2))
        throw ValueError("The amount " + cents.toString(2) +
                         " is too large to write in words (at most 99,999,999.99).");
    AmountWords result;
    result.amount = utf8::padLeft(cents.toString(2), 11);
    // Positions 1 to 8 the whole dollars, 9 the point, 10 and 11 the cents.
    const std::string digits = utf8::padLeft(cents.abs().toString(2), 11);
    // Taken from the unsigned text, so a minus sign cannot shift the positions.
    result.cents = digits.substr(9, 2);

    const std::string_view lang = utf8::trimRight(language);
    const Language chosen = lang == "ENGLISH"  ? Language::EnglishWithAnd
                            : lang == "FRENCH" ? Language::French
                                               : Language::EnglishPlain;
    // Below one dollar the padded text has seven blanks and a "0" before the point, as in "
    // 0.50". This form is the same in each language and skips the writer.
    if (digits.compare(0, 8, "       0") == 0) {
        result.words = "ZERO  ";
        return result;
    }
    Writer w(chosen);
    // The first two positions are filled only from 1,000,000 up; 2,500,000 has a blank and then
    // "2" here.
    if (digits[0] != ' ' || digits[1] != ' ') {
        w.tensAndUnits(digits[0], digits[1], true);
        w.add("MILLION ");
    }
    if (!blankOrZeros(std::string_view(digits).substr(2, 3))) {
        w.group(digits[2], digits[3], digits[4], false);
        w.add(w.french() ? "MILLE " : "THOUSAND ");
    }
    if (!blankOrZeros(std::string_view(digits).substr(5, 3)))
        w.group(digits[5], digits[6], digits[7], true);
    result.words = w.take();
    return result;
}

}  // namespace torq::shell
