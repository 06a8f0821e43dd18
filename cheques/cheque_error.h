// The one error the cheque routines raise for input they refuse: a clear
// message, and what was wrong as a kind the caller can test. Every routine
// checks its input before its first write, so nothing is written when it
// is thrown. The payables' writers hand it on as their own refusal.
#pragma once

#include <stdexcept>
#include <string>

namespace torq::cheques {

enum class Refusal {
    EmptyCompany,   // a blank company code
    TooWide,        // a text wider than its field
    BadAmount,      // an amount that does not fit its field or has more decimals
    BadNumber,      // a sync id out of its range
    Pending,        // cheques of the queue not printed yet
};

class ChequeError : public std::runtime_error {
  public:
    ChequeError(Refusal refusal, const std::string& message)
        : std::runtime_error(message), refusal_(refusal) {}
    Refusal refusal() const { return refusal_; }

  private:
    Refusal refusal_;
};

}  // namespace torq::cheques
