// The letter e-mail: one merged letter sent to one customer, with the
// program's signature picture, and logged in the sent e-mail log em002
// once the send succeeded.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/mail/message.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

// The recipient's name: first name, initial and last name, trimmed, the
// non-empty ones joined by one blank, then " [" company "]" when the
// customer has a company name; the company name alone when all three are
// empty.
std::string letterRecipientName(const std::string& first, const std::string& initial,
                                const std::string& last, const std::string& company);

// Who sends: the company's code and name (the subject), the user (the
// sender's name and em205), the sender's address, and the signature
// picture (left out when the file is missing).
struct LetterSender {
    std::string company;
    std::string dealerName;
    std::string user;
    std::string address;
    std::filesystem::path signature;
};

// The message of `letter` to `name` at `address`: the subject the company
// name; the plain body the letter with CRLF line ends; the HTML body "<HTML><BODY><P>" + the letter's text, escaped,
// with its carriage returns as "<br>", trimmed + "</P>" and, when the
// signature exists, the picture as related content in a second paragraph
// "<P><IMG SRC=\"CID:...\" /></P>", then "</BODY></HTML>".
mail::Message letterMessage(const std::string& name, const std::string& address,
                            const std::string& letter, const LetterSender& sender);

// How a message is sent: "" on success, else the error text to show.
using SendLetter = std::function<std::string(const mail::Message&)>;

// What mailLetter did.
struct LetterMailResult {
    bool found = false;  // the company holds the customer number
    bool sent = false;
    std::string error;   // the send's error text when it failed
};

// Sends the letter to the customer of `customerNumber` (cu001 by CU001E,
// company + number; none: nothing is sent) at the address cu117, and after
// a successful send appends the em002 row: company, customer number, today,
// the user, the address, the subject, the letter as merged and the
// recipient's name. Nothing is written when the send fails. Throws
// DbError.
LetterMailResult mailLetter(db::Session& session, const LetterSender& sender,
                            const std::string& customerNumber, const std::string& letter,
                            const SendLetter& send);

}  // namespace torq::marketing
