// The payment blocks, lists and display rules of the counter sales container.
#include "shell/counter_sales.h"

#include <cctype>

#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

// Rows stand in the order of PaymentMethod, because paymentMethodInfo indexes the table by the
// enum's value; adding or moving a method means changing both. The four flags are number, card,
// expiry and amount: Check opens number and amount, Visa opens card, expiry and amount, Invoice
// opens none.
const PaymentMethodInfo kMethods[kPaymentMethodCount] = {
    {"Cash", "oe176", "oe1a4", "CASH", false, false, false, true},
    {"Check", "oe177", "oe1a5", "CHEQUE", true, false, false, true},
    {"Debit", "oe178", "oe1a6", "DEBIT", false, true, true, true},
    {"Visa", "oe179", "oe1a7", "VISA", false, true, true, true},
    {"M/C", "oe180", "oe1a8", "M/C", false, true, true, true},
    {"AMEX", "oe181", "oe1a9", "AMEX", false, true, true, true},
    {"Other", "oe182", "oe1b0", "OTHER", false, true, true, true},
    {"Invoice", "oe183", "oe1b1", "INVOICE", false, false, false, false},
};

const PaymentBlockFields kBlocks[2] = {
    {"oe172", "oe173", "oe174", "oe175", "oe137"},
    {"oe1a0", "oe1a1", "oe1a2", "oe1a3", "oe1b2"},
};

void enableFor(PaymentBlock& block, PaymentMethod method) {
    const PaymentMethodInfo& info = paymentMethodInfo(method);
    block.numberEnabled = info.number;
    block.cardEnabled = info.card;
    block.expiryEnabled = info.expiry;
    block.amountEnabled = info.amount;
}

}  // namespace

const PaymentMethodInfo& paymentMethodInfo(PaymentMethod method) {
    return kMethods[static_cast<int>(method)];
}

const PaymentBlockFields& paymentBlockFields(int block) {
    // Any value but 2 selects block 1, so the index stays within the table.
    return kBlocks[block == 2 ? 1 : 0];
}

bool recalculatesFirst(PaymentMethod method) {
    return method != PaymentMethod::Invoice;
}

PaymentBlock choosePaymentMethod(PaymentBlock block, int blockNumber, PaymentMethod clicked,
                                 const Decimal& totalcp, const Decimal& otherAmount) {
    const int index = static_cast<int>(clicked);
    // A method stays chosen until another one of the block is: a click that
    // cleared the box only ticks it again.
    if (!block.methods[index]) {
        block.methods[index] = true;
        // Leaving here keeps the details and amount already entered, which the steps below would
        // blank or replace.
        return block;
    }
    block.methods.fill(false);
    block.methods[index] = true;
    enableFor(block, clicked);
    // Only a zero amount is defaulted, so one already entered survives a change from Cash to Visa.
    // With a total of 100.00 and 40.00 in block 1, an empty block 2 gets 60.00.
    if (clicked != PaymentMethod::Invoice && block.amount.isZero())
        block.amount = blockNumber == 2 ? totalcp - otherAmount : totalcp;
    block.number = std::string(10, ' ');
    block.card = std::string(20, ' ');
    block.expiry = std::string(5, ' ');
    // Invoice drops even an amount entered under an earlier method.
    if (clicked == PaymentMethod::Invoice) block.amount = Decimal();
    block.amount = block.amount.rounded(2);
    block.methodText = paymentMethodInfo(clicked).text;
    return block;
}

void enableForStoredMethod(PaymentBlock& block) {
    // The first ticked method in enum order decides. Only the enabled flags change; stored details
    // and amount stay as they are.
    for (int i = 0; i < kPaymentMethodCount; ++i)
        if (block.methods[i]) return enableFor(block, static_cast<PaymentMethod>(i));
    block.numberEnabled = block.cardEnabled = block.expiryEnabled = block.amountEnabled = false;
}

std::string storedCardNumber(const std::string& typed) {
    std::string digits;
    // The unsigned char keeps isdigit defined for bytes above 127. Blanks and dashes are dropped
    // before counting, so "12-34 56" gives "3456", while "123" is kept whole.
    for (unsigned char c : typed)
        if (std::isdigit(c)) digits += char(c);
    return digits.size() > 4 ? digits.substr(digits.size() - 4) : digits;
}

std::string labourRateText(const Decimal& rate) {
    return std::string(utf8::trimLeft(rate.toString(2)));
}

std::string priceLevelText(const Decimal& level) {
    return std::string(utf8::trimLeft(level.toString(0)));
}

Decimal listItemValue(const std::string& text) {
    // Whatever the parse throws ends as zero, so a caller cannot tell an unreadable item from a
    // real 0.
    try {
        return Decimal::parse(utf8::trim(text));
    } catch (...) {
        return Decimal();
    }
}

const std::vector<DocumentType>& counterSalesDocumentTypes() {
    static const std::vector<DocumentType> types = {
        {"RO", "REPAIR ORDER"}, {"WR", "WARRANTY"},   {"WH", "WHOLESALE ORDER"},
        {"CR", "CREDIT MEMO"},  {"DR", "DEBIT MEMO"}, {"IN", "INTERNAL SALE"}};
    return types;
}

const std::vector<std::string>& counterSalesSalutations() {
    static const std::vector<std::string> items = {
        std::string(10, ' '), "Mr.", "Mrs.", "Miss", "Ms.", "Dr.", "Sir", "Fr.", "Rev."};
    return items;
}

}  // namespace torq::shell
