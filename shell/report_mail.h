// The e-mail of a report run to a typed address (the inventory reports,
// the commission report, the payroll cheques): the attachment's name in
// the user's temporary folder, the button's question, and the message with
// its text and HTML bodies, the inline signature picture and the PDF.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/mail/message.h"
#include "platform/value/value.h"

class QDateTime;

namespace torq::framework {
struct AppGlobals;
}

namespace torq::shell {

// <temp folder><yyyymmdd>-<user id><suffix><extension>: the trimmed
// folder, the date as eight digits, the trimmed user id keeping only
// letters, digits, "_" and "-" (so that no id names another folder), the
// screen's suffix ("-IN" for the inventory reports, "-AP" for the
// commission report, "-PY" for the payroll cheques) and ".PDF" unless
// another extension is given.
std::string reportAttachmentName(const std::string& tempFolder, Date today,
                                 const std::string& userId, std::string_view suffix,
                                 std::string_view extension = ".PDF");

// Whether the "E-Mail" button acts on this address: not empty and holding
// an at sign.
bool emailAddressUsable(const std::string& address);

// The question the "E-Mail" button asks before it sends.
std::string emailQuestion(const std::string& address);

struct ReportMail {
    std::string userId;         // gcid: the sender's display name
    std::string senderAddress;  // gcemailaddress
    std::string recipient;      // the typed address
    std::string recipientName;  // the recipient's display name; none when empty
    std::string dealerName;     // gcdealername
    std::string subjectTail;    // "Inventory Report", "Payroll Checks", ...
    std::string text;                 // plain, lines ended by CR: "yyyymmdd\rhh:mm:ss\r"
    std::filesystem::path signature;  // graphics/SIGNATURE.JPG of the program; may be missing
    std::string attachment;           // the report's PDF
};

// The date as eight digits and the time as hh:mm:ss, each followed by a
// carriage return.
std::string mailTimestamp(const QDateTime& now);

// A mail's text as its plain text part: every line break (CR, LF or CRLF)
// written as CRLF, no markup added.
std::string plainLineEnds(const std::string& text);

// `text` for an HTML paragraph: escaped, each line break (CR, LF or CRLF)
// written as "<br>".
std::string htmlParagraphText(const std::string& text);

// The mail of a run by the user of `g` (gcid, gcemailaddress,
// gcdealername) to `address`, sent `now`, with the signature picture of
// the program's `graphics` folder and `attachment`.
ReportMail reportMail(const framework::AppGlobals& g, const std::string& address,
                      const std::string& subjectTail, const QDateTime& now,
                      const std::filesystem::path& graphics, const std::string& attachment);

// The attachment name of a run by the user of `g` made `now`
// (reportAttachmentName in gcusertempfiles, or in `folder` when given),
// named after the user id, or after `owner` when given (the employee
// whose own message it is).
std::string reportAttachmentName(const framework::AppGlobals& g, const QDateTime& now,
                                 std::string_view suffix, const std::string& folder = {},
                                 const std::string& owner = {});

// The temporary files of one mail: the PDF and the picture beside it (the
// same name with ".JPG"). Each is made anew, owner-only (0600), before
// anything is written to it: a file or a link already there under its name
// is removed first, never written through, so that nobody else's file or
// link in a shared temporary folder receives the report. Both are removed
// however the mail ends, unless the PDF is to stay (`keepPdf`: the file the
// next mail of its kind replaces).
class MailFiles {
  public:
    explicit MailFiles(std::string pdf, bool keepPdf = false);
    ~MailFiles();
    MailFiles(const MailFiles&) = delete;
    MailFiles& operator=(const MailFiles&) = delete;

    const std::string& pdf() const { return pdf_; }
    const std::string& jpg() const { return jpg_; }
    // False when the PDF's file could not be made (the folder is not
    // writable, or a file of its name belongs to another user there).
    bool reserved() const { return reserved_; }
    // Makes the picture's file owner-only before it is written.
    void reservePicture() const;
    // Whether the file at `path` holds what a writer wrote (not empty).
    static bool written(const std::string& path);

  private:
    std::string pdf_, jpg_;
    bool keepPdf_ = false;
    bool reserved_ = false;
};

// The message: to the typed address (with the recipient's name when one is
// given, else none), from the user id at the sender address, subject the
// trimmed dealer name + " - " + the tail, the plain text body the text
// with CRLF line ends, the HTML body that text escaped, its carriage
// returns as "<br>", and the inline
// signature picture by its content id, and the PDF attached. Without a signature file the
// picture and the HTML naming it are left out.
mail::Message reportMessage(const ReportMail& mail);

}  // namespace torq::shell
