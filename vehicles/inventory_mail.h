// The e-mail of an inventory report: the attachment's name in the user's
// temporary folder, and the message with its text and HTML bodies, the
// inline signature picture and the PDF attachment.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/mail/message.h"
#include "platform/value/value.h"

class QDateTime;

namespace torq::vehicles {

// <temp folder><yyyymmdd>-<user id><tail>: the trimmed folder, the date
// as eight digits, the trimmed user id keeping only letters, digits, "_"
// and "-" (so that no id names another folder), and the tail ("-IN.PDF"
// for the inventory reports, "-AP.PDF" for the commission report).
std::string inventoryAttachmentName(const std::string& tempFolder, Date today,
                                    const std::string& userId,
                                    std::string_view tail = "-IN.PDF");

// Whether the "E-Mail" button acts on this address: not empty and holding
// an at sign.
bool emailAddressUsable(const std::string& address);

// The question the "E-Mail" button asks before it sends.
std::string emailQuestion(const std::string& address);

struct InventoryMail {
    std::string userId;         // gcid: the recipient's display name and the sender name
    std::string senderAddress;  // gcemailaddress
    std::string recipient;      // the typed address
    std::string dealerName;     // gcdealername
    std::string subjectTail = "Inventory Report";
    std::string sentAt;               // "yyyymmdd<br>hh:mm:ss<br>"
    std::filesystem::path signature;  // graphics/SIGNATURE.JPG of the program; may be missing
    std::string attachment;           // the report's PDF
};

// The date as eight digits and the time as hh:mm:ss, each followed by "<br>".
std::string mailTimestamp(const QDateTime& now);

// The message: to the typed address with the user id as display name,
// subject the trimmed dealer name + " - " + the tail, the text body the
// timestamp, the HTML body the timestamp and the inline signature picture
// by its content id, and the PDF attached. Without a signature file the
// picture and the HTML naming it are left out.
mail::Message inventoryMessage(const InventoryMail& mail);

}  // namespace torq::vehicles
