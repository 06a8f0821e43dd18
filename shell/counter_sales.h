// The rules of the counter sales container over a repair-order header
// (`oe001`): the two payment blocks with their eight exclusive methods, the
// document types of its "RO Type" list, the salutations, and the text shown
// for the default labour rate and price level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::shell {

enum class PaymentMethod { Cash, Check, Debit, Visa, MasterCard, Amex, Other, Invoice };
inline constexpr int kPaymentMethodCount = 8;

struct PaymentMethodInfo {
    const char* caption;                // the tick box's caption
    const char* block1;                 // field of block 1
    const char* block2;                 // field of block 2
    const char* text;                   // the method text written
    bool number, card, expiry, amount;  // detail boxes enabled
};
const PaymentMethodInfo& paymentMethodInfo(PaymentMethod method);

// The detail fields of a block: number, card, expiry, amount, method text.
struct PaymentBlockFields {
    const char* number;
    const char* card;
    const char* expiry;
    const char* amount;
    const char* methodText;
};
// Block 1 or 2.
const PaymentBlockFields& paymentBlockFields(int block);

// One payment block as the container shows it.
struct PaymentBlock {
    std::array<bool, kPaymentMethodCount> methods{};
    std::string number;  // 10
    std::string card;    // 20
    std::string expiry;  // 5
    Decimal amount;
    std::string methodText;
    // Enabled state of the number, card, expiry and amount boxes.
    bool numberEnabled = false, cardEnabled = false, expiryEnabled = false, amountEnabled = false;
};

// The host's totals are recalculated before every method but "Invoice".
bool recalculatesFirst(PaymentMethod method);

// A method box of block `block` (1 or 2) clicked. `block.methods` holds the
// state after the click (the clicked box ticked or cleared), `totalcp` the
// customer-pay total after the recalculation, `otherAmount` block 1's
// amount (read for block 2 only). Gives the block after the rule: a cleared
// box ticked again and nothing else changed; a ticked one with the other
// methods cleared, the details blanked, the boxes enabled by the method, a
// zero amount defaulted and the method text written.
PaymentBlock choosePaymentMethod(PaymentBlock block, int blockNumber, PaymentMethod clicked,
                                 const Decimal& totalcp, const Decimal& otherAmount);

// The boxes enabled for the block's stored method (the first ticked one);
// all disabled when none is ticked.
void enableForStoredMethod(PaymentBlock& block);

// A card number as stored: its last four digits only.
std::string storedCardNumber(const std::string& typed);

// The labour rate as its list shows it: two decimals in 7 positions,
// leading blanks removed ("65.50").
std::string labourRateText(const Decimal& rate);
// The price level code as a whole number, leading blanks removed ("3").
std::string priceLevelText(const Decimal& level);
// The numeric value of a list item ("3" -> 3, "65.50" -> 65.5); 0 when it
// is no number.
Decimal listItemValue(const std::string& text);

struct DocumentType {
    const char* code;
    const char* description;
};
// The six document types of the "RO Type" list, in list order.
const std::vector<DocumentType>& counterSalesDocumentTypes();
// The salutations of its combo, the first ten blanks.
const std::vector<std::string>& counterSalesSalutations();

}  // namespace torq::shell
