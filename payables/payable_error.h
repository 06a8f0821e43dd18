// The one error the payable routines raise for input they refuse: a clear
// message, and what was wrong as a kind the caller can test. Every routine
// checks its input before its first write, so nothing is written when it
// is thrown.
#pragma once

#include <stdexcept>
#include <string>

namespace torq::payables {

enum class Refusal {
    EmptyCompany,     // a blank company code
    EmptySupplier,    // a blank supplier code
    EmptyDocument,    // a blank document number
    TooWide,          // a text wider than its field
    BadAmount,        // an amount that does not fit its field or has more decimals
    UnknownType,      // a line type that is none of the payables' types
    BadLine,          // a distribution line number outside 1 to 38
    DocumentExists,   // a register row or "  0" line for a document that has one
    DocumentNotOpen,  // a later line for a document with no open line
    LineLimit,        // a line after "999"
    InUse,            // a document line another user holds locked
    BadNumber,        // a sync id or counter number out of its range
    BadCode,          // a supplier code of the wrong form or already taken
    Disagrees,        // payment rows that would not agree
    BadPayment,       // a payment its writer cannot write
    Held,             // a supplier that rows of other tables still hold
    Pending,          // cheques of the queue not printed yet
    // The parts side of an invoice.
    AlreadyMatched,  // a parts journal row another invoice has matched
    BadImport,       // a parts import file that cannot be taken whole
};

class PayableError : public std::runtime_error {
  public:
    PayableError(Refusal refusal, const std::string& message)
        : std::runtime_error(message), refusal_(refusal) {}
    Refusal refusal() const { return refusal_; }

  private:
    Refusal refusal_;
};

}  // namespace torq::payables
