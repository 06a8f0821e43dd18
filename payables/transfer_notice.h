// The "E-Transfer Payment" notice the register update mails to a supplier
// paid by transfer: the payee, date, amount, the account by its last four
// digits and the stub, every value HTML-escaped, with the inline signature.
#pragma once

#include <filesystem>
#include <string>

#include "payables/cheque_run.h"
#include "platform/mail/message.h"

namespace torq::payables {

struct NoticeSender {
    std::string userId;               // gcid: the sender's name
    std::string senderAddress;        // gcemailaddress
    std::string dealerName;           // gcdealername
    std::filesystem::path signature;  // SIGNATURE.JPG; left out when missing
    ValueSettings dates;              // the user's date format
};

// "****" and the last four digits of the account; "****" alone without digits.
std::string maskedAccount(const std::string& account);

// The notice of one entered transfer.
mail::Message transferNotice(const EnteredTransfer& transfer, const NoticeSender& sender);

}  // namespace torq::payables
