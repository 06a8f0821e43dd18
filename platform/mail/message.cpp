// MIME text of a message: headers with encoded words, nested multipart
// bodies, base64 parts, and the refusal of anything that could add a header.
#include "platform/mail/message.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <stdexcept>

namespace torq::mail {
namespace {

// Builds the MIME text from the inside out: each helper returns a complete part, its own
// Content-Type header first, so a part can be nested in a multipart or stand as the whole body.
// Validation runs before anything is assembled, because subjects and addresses are later joined
// into header lines as plain strings. Pictures get their Content-ID when they are added, and the
// build puts that id both into the HTML and into the picture's part. Files are read only during
// the build, and a failure there leaves as an exception.
constexpr const char* kCrlf = "\r\n";

// Gives two digits per byte, so 12 bytes make 24 characters. The bytes come from the system's
// random source, not from a seeded sequence.
std::string randomHex(int bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        quint32 b = QRandomGenerator::system()->bounded(256u);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// An address without an "@", the empty one included, gives "localhost", so an id can be made
// before a sender is set.
std::string domainOf(const std::string& address) {
    auto at = address.rfind('@');
    return at == std::string::npos ? std::string("localhost") : address.substr(at + 1);
}

bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

bool hasLineBreak(const std::string& s) {
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the
    // string would end before it.
    return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Returns the reason as text, or an empty string when the mailbox passes. `role` is only the word
// the reason uses.
std::string checkAddress(const Address& a, const char* role) {
    if (hasLineBreak(a.name))
        return std::string("A line break is not allowed in the ") + role + " name.";
    if (hasLineBreak(a.address))
        return std::string("A line break is not allowed in the ") + role + " address.";
    const std::string& s = a.address;
    auto at = s.rfind('@');
    // Refuses a missing "@", one at the very start (no local part) and one at the very end (no
    // domain).
    if (at == std::string::npos || at == 0 || at + 1 == s.size())
        return std::string("The ") + role + " address \"" + s + "\" is not a valid e-mail address.";
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values and caught by
    // the control character test.
    for (unsigned char c : s) {
        if (c <= 0x20 || c == 0x7f ||
            std::string("<>()[],;:\"\\").find(char(c)) != std::string::npos)
            return std::string("The ") + role + " address \"" + s +
                   "\" is not a valid e-mail address.";
    }
    // `at` is the last "@"; a different first one means there are two. In "a@b@c" the last is at 3
    // and the first at 1.
    if (s.find('@') != at)
        return std::string("The ") + role + " address \"" + s + "\" is not a valid e-mail address.";
    return {};
}

// Splits UTF-8 text into pieces of at most `maxBytes` bytes without cutting
// a character.
std::vector<std::string> utf8Pieces(const std::string& s, size_t maxBytes) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t end = std::min(s.size(), i + maxBytes);
        // A byte of the form 10xxxxxx continues a character, so the cut moves back to that
        // character's first byte. With 45 bytes allowed and a two-byte character at 44 and 45, the
        // piece ends after 44 bytes.
        while (end < s.size() && end > i && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
            --end;
        // Continuation bytes all the way back to the start are not valid UTF-8; taking the full
        // length keeps the loop moving forward.
        if (end == i) end = std::min(s.size(), i + maxBytes);
        out.push_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}

// A display name and address as a header mailbox.
std::string mailbox(const Address& a) {
    if (a.name.empty()) return "<" + a.address + ">";
    std::string name;
    if (!isAscii(a.name)) {
        // Left without quotes, since RFC 2047 does not allow an encoded word inside a quoted
        // string.
        name = encodeHeaderText(a.name);
    } else {
        name = "\"";
        for (char c : a.name) {
            // Within quotes these two characters need a backslash, or a quote in the name would
            // end the string early.
            if (c == '"' || c == '\\') name += '\\';
            name += c;
        }
        name += "\"";
    }
    return name + " <" + a.address + ">";
}

std::string mailboxList(const std::vector<Address>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        // A line that begins with a blank continues the header above it, so each further mailbox
        // gets its own line within one header.
        if (i) out += std::string(",") + kCrlf + " ";
        out += mailbox(list[i]);
    }
    return out;
}

// MIME limits base64 lines to 76 characters: 60 bytes encode to 80, written as lines of 76 and 4.
// Each line ends in CRLF, the last too, which the multipart delimiters depend on. Empty data gives
// no line at all.
std::string base64Lines(const QByteArray& data) {
    QByteArray b = data.toBase64();
    std::string out;
    for (qsizetype i = 0; i < b.size(); i += 76) {
        out.append(b.constData() + i, size_t(std::min<qsizetype>(76, b.size() - i)));
        out += kCrlf;
    }
    return out;
}

QByteArray readFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("The file \"" + path + "\" cannot be read.");
    return f.readAll();
}

std::string fileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

// Goes by the last suffix alone, in any case: "SCAN.PDF" is application/pdf, and "a.tar.gz" falls
// through to the general binary type.
std::string mimeTypeOf(const std::string& name) {
    QString suffix = QFileInfo(QString::fromStdString(name)).suffix().toLower();
    if (suffix == "jpg" || suffix == "jpeg") return "image/jpeg";
    if (suffix == "png") return "image/png";
    if (suffix == "gif") return "image/gif";
    if (suffix == "pdf") return "application/pdf";
    if (suffix == "csv") return "text/csv";
    if (suffix == "txt") return "text/plain";
    if (suffix == "xlsx")
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    return "application/octet-stream";
}

// A file name as a header parameter: quoted when it is plain printable
// ASCII, RFC 2231 percent-encoded UTF-8 otherwise.
std::string nameParameter(const char* key, const std::string& name) {
    bool plain = true;
    for (unsigned char c : name)
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') plain = false;
    if (plain) return std::string(key) + "=\"" + name + "\"";
    std::string out = std::string(key) + "*=UTF-8''";
    static const char* digits = "0123456789ABCDEF";
    // Works on bytes, not characters: "Ä.pdf" in UTF-8 becomes %C3%84.pdf. The byte must be
    // unsigned, or the shift below would give a negative index.
    for (unsigned char c : name) {
        if (isalnum(c) || std::string("!#$&+-.^_`|~").find(char(c)) != std::string::npos) {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// The underscore does not occur in base64, so no encoded line can look like a delimiter; the
// random digits keep nested multiparts apart.
std::string boundary() {
    return "=_part_" + randomHex(12);
}

std::string textPart(const char* type, const std::string& body) {
    return std::string("Content-Type: ") + type + "; charset=UTF-8" + kCrlf +
           "Content-Transfer-Encoding: base64" + kCrlf + kCrlf +
           base64Lines(QByteArray::fromStdString(body));
}

// Every part must end in CRLF, because the "--" of the next delimiter has to begin a line. The
// result ends that way too and starts with its own header, so it can be a part of another
// multipart.
std::string multipart(const char* subtype, const std::vector<std::string>& parts) {
    std::string b = boundary();
    std::string out = std::string("Content-Type: multipart/") + subtype + "; boundary=\"" + b +
                      "\"" + kCrlf + kCrlf;
    for (const auto& p : parts) out += "--" + b + kCrlf + p;
    out += "--" + b + "--" + kCrlf;
    return out;
}

}  // namespace

// The id takes its domain from the sender at the time of the call, so `from` should be set first;
// a later change does not alter ids already given.
std::string Message::addInlinePicture(const std::string& path, const std::string& placeholder) {
    std::string id = randomHex(16) + "@" + domainOf(from.address);
    pictures.push_back({path, placeholder, id});
    return id;
}

// Bcc addresses appear here although no header names them, since this list is what the envelope is
// made from. An address listed twice is returned twice.
std::vector<std::string> Message::recipients() const {
    std::vector<std::string> out;
    for (const auto* list : {&to, &cc, &bcc})
        for (const auto& a : *list) out.push_back(a.address);
    return out;
}

// Stops at the first problem found, so the order of the checks decides which reason is shown.
std::string validateMessage(const Message& m) {
    if (hasLineBreak(m.subject)) return "A line break is not allowed in the subject.";
    // Tested ahead of the address check so that a missing sender gets its own wording rather than
    // "not a valid e-mail address".
    if (m.from.address.empty()) return "The message has no sender address.";
    if (auto e = checkAddress(m.from, "sender"); !e.empty()) return e;
    if (m.to.empty() && m.cc.empty() && m.bcc.empty()) return "The message has no recipient.";
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const auto& a : *list)
            if (auto e = checkAddress(a, "recipient"); !e.empty()) return e;
    // `pictures` is open to callers, so an id need not come from addInlinePicture, and it is
    // written into a header line of its part.
    for (const auto& p : m.pictures)
        if (hasLineBreak(p.contentId)) return "A line break is not allowed in a content id.";
    return {};
}

std::string encodeHeaderText(const std::string& text) {
    // Plain ASCII stays readable; only a text too long for one header line
    // (998 characters) is cut into words like any other.
    if (isAscii(text) && text.size() <= 900) return text;
    // 45 bytes of UTF-8 make 60 base64 characters: each word stays under
    // the 75 characters RFC 2047 allows.
    std::string out;
    // Decoders drop the line break and blank between neighbouring encoded words, so the pieces
    // join without a gap. Fifty two-byte characters give pieces of 44, 44 and 12 bytes.
    for (const auto& piece : utf8Pieces(text, 45)) {
        if (!out.empty()) out += std::string(kCrlf) + " ";
        out += "=?UTF-8?B?" + QByteArray::fromStdString(piece).toBase64().toStdString() + "?=";
    }
    return out;
}

std::string buildMime(const Message& m, const std::string& date, const std::string& messageId) {
    if (auto e = validateMessage(m); !e.empty()) throw std::runtime_error(e);

    std::string html = m.htmlBody;
    for (const auto& p : m.pictures) {
        // An empty search text matches at every position, so such a picture is attached without
        // touching the HTML.
        if (p.placeholder.empty()) continue;
        // The search resumes behind the inserted id, so an id that contains the placeholder is not
        // replaced again. Pictures are handled in order: of two with the same placeholder, the
        // first takes the occurrences.
        for (size_t at = html.find(p.placeholder); at != std::string::npos;
             at = html.find(p.placeholder, at + p.contentId.size()))
            html.replace(at, p.placeholder.size(), p.contentId);
    }

    std::string htmlPart;
    // Pictures without any HTML still get an HTML part, though an empty one, because they are
    // placed in a multipart/related behind it.
    if (!m.htmlBody.empty() || !m.pictures.empty()) {
        htmlPart = textPart("text/html", html);
        if (!m.pictures.empty()) {
            // The HTML goes first: multipart/related takes its first part as the root that refers
            // to the others.
            std::vector<std::string> related{htmlPart};
            for (const auto& p : m.pictures) {
                std::string name = fileName(p.path);
                related.push_back("Content-Type: " + mimeTypeOf(name) + kCrlf +
                                  "Content-Transfer-Encoding: base64" + kCrlf + "Content-ID: <" +
                                  p.contentId + ">" + kCrlf + "Content-Disposition: inline; " +
                                  nameParameter("filename", name) + kCrlf + kCrlf +
                                  base64Lines(readFile(p.path)));
            }
            htmlPart = multipart("related", related);
        }
    }
    std::string body;
    if (!htmlPart.empty() && !m.textBody.empty())
        body = multipart("alternative", {textPart("text/plain", m.textBody), htmlPart});
    else if (!htmlPart.empty())
        body = htmlPart;
    else
        body = textPart("text/plain", m.textBody);

    if (!m.attachments.empty()) {
        std::vector<std::string> mixed{body};
        for (const auto& a : m.attachments) {
            std::string name = fileName(a.path);
            mixed.push_back(
                "Content-Type: " + mimeTypeOf(name) + "; " + nameParameter("name", name) + kCrlf +
                "Content-Transfer-Encoding: base64" + kCrlf + "Content-Disposition: attachment; " +
                nameParameter("filename", name) + kCrlf + kCrlf + base64Lines(readFile(a.path)));
        }
        body = multipart("mixed", mixed);
    }

    std::string out;
    std::string when = date;
    if (when.empty())
        when = QLocale::c()
                   .toString(QDateTime::currentDateTime(), "ddd, dd MMM yyyy HH:mm:ss ")
                   .toStdString() +
               [] {
                   // In minutes, with the sign taken from the whole offset: -210 gives "-0330",
                   // and -30 gives "-0030", where the hours alone would lose the sign.
                   int offset = QDateTime::currentDateTime().offsetFromUtc() / 60;
                   char buf[16];
                   snprintf(buf, sizeof buf, "%c%02d%02d", offset < 0 ? '-' : '+',
                            std::abs(offset) / 60, std::abs(offset) % 60);
                   return std::string(buf);
               }();
    std::string id = messageId.empty() ? randomHex(16) + "@" + domainOf(m.from.address) : messageId;
    out += "Date: " + when + kCrlf;
    out += "From: " + mailbox(m.from) + kCrlf;
    if (!m.to.empty()) out += "To: " + mailboxList(m.to) + kCrlf;
    if (!m.cc.empty()) out += "Cc: " + mailboxList(m.cc) + kCrlf;
    out += "Subject: " + encodeHeaderText(m.subject) + kCrlf;
    out += "Message-ID: <" + id + ">" + kCrlf;
    out += std::string("MIME-Version: 1.0") + kCrlf;
    // No blank line goes before the body: it opens with its own Content-Type header, which belongs
    // to the message's header block, and brings the blank line itself.
    out += body;
    return out;
}

// Each character is looked at once, so the "&" of an entity just written is not escaped again:
// "a<b" becomes "a&lt;b".
std::string htmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Must run after htmlEscaped, which would turn the "<br>" into visible text. "a\r\nb" gives one
// break followed by the line feed; a line feed alone gives no break.
std::string htmlLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            out += "<br>";
        else
            out += c;
    }
    return out;
}

}  // namespace torq::mail
