// A mail message and its MIME text: sender, recipients with display names,
// subject, text and HTML bodies, inline pictures the HTML refers to by
// Content-ID, and attachments read from files.
#pragma once

#include <string>
#include <vector>

namespace torq::mail {

// One mailbox. `name` is the display name (UTF-8, may be empty); `address`
// is "local@domain".
struct Address {
    std::string name;
    std::string address;
};

// A picture shown inside the HTML body. Every occurrence of `placeholder`
// in the HTML body is replaced by `contentId` when the message is built.
struct InlinePicture {
    std::string path;
    std::string placeholder;
    std::string contentId;
};

// A file sent along. The name shown to the reader is the file's own name.
struct Attachment {
    std::string path;
};

class Message {
  public:
    Address from;
    std::vector<Address> to;
    std::vector<Address> cc;
    std::vector<Address> bcc;  // in the envelope only, never in the headers
    std::string subject;
    std::string textBody;
    std::string htmlBody;
    std::vector<InlinePicture> pictures;
    std::vector<Attachment> attachments;

    // Adds a picture for the HTML body and returns the Content-ID it was
    // given (unique, "<hex>@<sender's domain>", without angle brackets).
    // The picture file is read when the message is built.
    std::string addInlinePicture(const std::string& path,
                                 const std::string& placeholder = "CONTENT_ID");
    void addAttachment(const std::string& path) { attachments.push_back({path}); }

    // Every envelope recipient: To, Cc and Bcc addresses in that order.
    std::vector<std::string> recipients() const;
};

// Empty when the message may be sent; otherwise the reason, in the words
// the screens show. Refused: a CR, LF or NUL in any display name, address
// or subject (nothing may add a header line); an address without a local
// part and a domain, or with blanks, angle brackets, quotes, commas or
// semicolons; no sender address; no recipient.
std::string validateMessage(const Message& message);

// The message as MIME text with CRLF line ends, ready for SMTP's DATA.
// Structure: the text body, the HTML body (in multipart/related with its
// pictures when it has any) and, when both bodies are set, the two inside
// multipart/alternative; with attachments all of that is the first part of
// multipart/mixed. Text and binary parts are base64; non-ASCII display names
// and subjects are RFC 2047 encoded words. `date` and `messageId` are the
// Date and Message-ID headers; empty ones are made (now, and a random id at
// the sender's domain). Throws std::runtime_error when validation fails or
// a picture or attachment cannot be read.
std::string buildMime(const Message& message, const std::string& date = {},
                      const std::string& messageId = {});

// `text` with &, <, >, " and ' written as entities: every value a caller
// puts into an HTML body goes through it.
std::string htmlEscaped(const std::string& text);

// `text` with each carriage return written as "<br>"; line feeds are left
// as they are.
std::string htmlLineBreaks(const std::string& text);

// RFC 2047 encoded words for a header text ("=?UTF-8?B?...?=", separated by
// CRLF and a blank when more than one is needed); plain ASCII of up to 900
// characters is returned as it is.
std::string encodeHeaderText(const std::string& text);

}  // namespace torq::mail
