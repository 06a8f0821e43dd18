// The "E-Transfer Payment" notice the register update mails to a supplier
// paid by transfer: the payee, date, amount, the account by its last four
// digits and the stub, every value HTML-escaped, with the inline signature.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "payables/cheque_run.h"
#include "platform/mail/message.h"

namespace torq::framework {
struct AppGlobals;
class MessageService;
}  // namespace torq::framework

namespace torq::payables {

struct NoticeSender {
    std::string userId;               // gcid: the sender's name
    std::string senderAddress;        // gcemailaddress
    std::string dealerName;           // gcdealername
    std::filesystem::path signature;  // SIGNATURE.JPG; left out when missing
    ValueSettings dates;              // the user's date format
};

// The sender of the user of `globals` (gcid, gcemailaddress,
// gcdealername), the user's date format `dates`, and SIGNATURE.JPG of
// `graphicsFolder` (the program's graphics when empty).
NoticeSender noticeSenderOf(const framework::AppGlobals& globals, const ValueSettings& dates,
                            const std::filesystem::path& graphicsFolder = {});

// "****" and the last four digits of the account; "****" alone without digits.
std::string maskedAccount(const std::string& account);

// The notice of one entered transfer.
mail::Message transferNotice(const EnteredTransfer& transfer, const NoticeSender& sender);

// The notices of `transfers`, one message each, as every mail run sends
// them (shell::MailRun): on the connection of `globals` with its pause
// `gcmailpause` after each notice tried, counted to `progress`
// ("Messages"), stopping before the next notice on Cancel or at a mail
// server no message can reach. Each notice not sent is listed with why in
// one box through `messages` at the end. Says "Transfer notices: 3 sent."
// (with ", 1 refused by the mail server, 1 not sent" when some did not go),
// "Cancelled: 1 of 3 transfer notices sent; nothing of the rest was sent."
// or the mail server's stop (shell::mailServerGoneNote). Changes no table.
framework::RunResult mailTransferNotices(const std::vector<EnteredTransfer>& transfers,
                                         const NoticeSender& sender,
                                         const framework::AppGlobals& globals,
                                         framework::MessageService& messages,
                                         framework::RunProgress& progress);

}  // namespace torq::payables
