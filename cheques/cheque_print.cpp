#include "cheques/cheque_print.h"

#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "shell/amount_words.h"

namespace torq::cheques {

namespace {

// The amount written with 2 decimals, at least `width` wide and never cut.
std::string wholeAmount(const Decimal& amount, int width) {
    std::string text = amount.abs().rounded(2).toString();
    if (text.find('.') == std::string::npos) text += ".00";
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string blanksAsStars(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '*';
    return text;
}

std::string blanks(size_t n) { return std::string(n, ' '); }

}  // namespace

std::string starredAmount(const Decimal& amount) { return blanksAsStars(wholeAmount(amount, 9)); }

std::string starredAmountWithCommas(const Decimal& amount) {
    std::string text = wholeAmount(amount, 11);
    // A comma before every third digit left of the point; the commas widen
    // the text (12 wide from 1,000.00, 13 from 1,000,000.00).
    const size_t point = text.find('.');
    size_t firstDigit = text.find_first_not_of(' ');
    for (size_t at = point; at > firstDigit + 3;) {
        at -= 3;
        text.insert(at, 1, ',');
        firstDigit = text.find_first_not_of(' ');
    }
    return "$" + blanksAsStars(text);
}

std::string amountLine(const Decimal& amount) {
    const shell::AmountWords words = shell::amountInWords(amount, "ENGLISH");
    return "**" + words.words + "**  " + words.cents + "/100 DOLLARS";
}

std::string chequeDate(Date date, ValueSettings settings) {
    settings.century = true;
    return dtoc(date, settings);
}

ChequeRow chequeRow(const ChequeSource& source, const ValueSettings& settings, bool withBatch) {
    ChequeRow row;
    row.ddate = source.date;
    row.scheque = source.number;
    row.stxtamt = amountLine(source.amount);
    row.samount = chequeDate(source.date, settings) + "  $" + starredAmount(source.amount);
    row.spayableto = source.payee;
    row.saddress1 = source.address1;
    row.saddress2 = source.address2;
    row.saddress3 = source.address3;
    row.smemo = source.memo;
    row.namount = source.amount;
    row.namountx = starredAmountWithCommas(source.amount);
    row.mmemo = source.stub;
    row.lineImageStub = source.stub;
    const std::string batch(utf8::trim(source.batch));
    if (withBatch && !batch.empty()) row.mmemo += "\r#" + batch;
    return row;
}

std::string chequeLayout(ChequeStock stock, const std::string& layoutLetter) {
    switch (stock) {
        case ChequeStock::SingleSheet: {
            const std::string letter(utf8::trimRight(layoutLetter));
            if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'H')
                return "pa91" + std::to_string(letter[0] - 'A' + 1);
            return "pa910";
        }
        case ChequeStock::Envelope:
            return "pa905";
        case ChequeStock::Continuous:
        case ChequeStock::None:
            break;
    }
    return {};
}

std::vector<std::string> stubLines(const std::string& stub, LongStubLines longLines) {
    std::vector<std::string> stored;
    std::string line;
    for (size_t i = 0; i < stub.size(); ++i) {
        const char c = stub[i];
        if (c == '\r' || c == '\n') {
            stored.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < stub.size() && stub[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) stored.push_back(line);
    std::vector<std::string> printed;
    for (const std::string& s : stored) {
        if (longLines == LongStubLines::Cut || utf8::charCount(s) <= kStubWidth) {
            printed.emplace_back(utf8::leftChars(s, kStubWidth));
        } else {
            for (size_t at = 0; at < utf8::charCount(s); at += kStubWidth)
                printed.emplace_back(utf8::midChars(s, at, kStubWidth));
        }
        if (printed.size() >= kStubLines) break;
    }
    if (printed.size() > kStubLines) printed.resize(kStubLines);
    return printed;
}

std::vector<std::string> continuousLines(const ChequeRow& cheque, const std::string& date,
                                         LongStubLines longLines) {
    const std::string starred = "$" + starredAmount(cheque.namount);
    const std::vector<std::string> stub = stubLines(cheque.lineImageStub, longLines);
    std::vector<std::string> lines(kContinuousLines, " ");
    lines[0] = blanks(6) + cheque.stxtamt;
    lines[2] = blanks(50) + date + blanks(3) + utf8::padRight(cheque.scheque, 8) + starred;
    lines[3] = blanks(9) + cheque.spayableto;
    lines[4] = blanks(9) + cheque.saddress1;
    lines[5] = blanks(9) + cheque.saddress2;
    lines[6] = blanks(9) + cheque.saddress3;
    lines[9] = blanks(6) + cheque.smemo;
    lines[15] = blanks(3) + date + blanks(5) + utf8::padRight(stub.empty() ? "" : stub[0], kStubWidth) +
                blanks(3) + starred;
    for (size_t i = 1; i < stub.size(); ++i)
        lines[15 + i] = blanks(18) + utf8::padRight(stub[i], kStubWidth);
    return lines;
}

std::string continuousText(const std::vector<std::vector<std::string>>& cheques) {
    std::string text;
    for (const auto& lines : cheques)
        for (const std::string& line : lines) text += "\n" + line;
    return text;
}

}  // namespace torq::cheques
