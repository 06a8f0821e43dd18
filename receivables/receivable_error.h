// The one error the receivable routines raise for input they refuse: a
// clear message, and what was wrong as a kind the caller can test. Nothing
// is written when it is thrown before the first write, which is where every
// routine checks its input.
#pragma once

#include <stdexcept>
#include <string>

namespace torq::receivables {

enum class Refusal {
    EmptyCompany,     // a blank company code
    EmptyAccount,     // a blank account (customer number or pseudo-account)
    EmptyDocument,    // a blank document number
    TooWide,          // a text wider than its field
    BadAmount,        // an amount that does not fit N(10,2) or has more than two decimals
    UnknownType,      // a transaction type that is none of the eight, or on the wrong line
    DocumentExists,   // a document line "  0" for a document that has one
    DocumentNotOpen,  // a later line for a document with no open line
    LineLimit,        // a line after " 999"
    BadNumber,        // a document number that is not one of the counter's
    NoFreeNumber,     // a counter whose every number is in use
    InUse,            // a document line another user holds locked
    Disagrees,        // receipt rows that would not agree
    BadReceipt,       // a receipt its writer cannot write
    BadRegisterRow,   // two of promotion, warranty and ex-warranty on one document
};

class ReceivableError : public std::runtime_error {
  public:
    ReceivableError(Refusal refusal, const std::string& message)
        : std::runtime_error(message), refusal_(refusal) {}
    Refusal refusal() const { return refusal_; }

  private:
    Refusal refusal_;
};

}  // namespace torq::receivables
