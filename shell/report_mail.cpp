// The e-mail of a report run: attachment name, question and message.
#include "shell/report_mail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>

#include <filesystem>

#include "framework/app_globals.h"
#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

using utf8::trimmed;

// Makes `path` a new empty file readable and writable by its owner alone.
// Whatever held the name goes first (a link is removed, not followed), and
// the file is created exclusively, never through a link: in a shared
// folder whose sticky bit keeps others from removing it, the name then
// stays this file until its writer opens it. False when it cannot be made.
bool reserve(const std::string& path) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

MailFiles::MailFiles(std::string pdf, bool keepPdf) : pdf_(std::move(pdf)), keepPdf_(keepPdf) {
    jpg_ = pdf_.substr(0, pdf_.size() >= 4 ? pdf_.size() - 4 : 0) + ".JPG";
    reserved_ = reserve(pdf_);
}

MailFiles::~MailFiles() {
    std::error_code ignored;
    if (!keepPdf_) std::filesystem::remove(pdf_, ignored);
    std::filesystem::remove(jpg_, ignored);
}

void MailFiles::reservePicture() const {
    reserve(jpg_);
}

bool MailFiles::written(const std::string& path) {
    std::error_code e;
    return std::filesystem::is_regular_file(path, e) && std::filesystem::file_size(path, e) > 0;
}

std::string reportAttachmentName(const std::string& tempFolder, Date today,
                                 const std::string& userId, std::string_view suffix,
                                 std::string_view extension) {
    std::string id;
    for (char c : trimmed(userId)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            c == '_' || c == '-')
            id += c;
    }
    return trimmed(tempFolder) + today.toDtos() + "-" + id + std::string(suffix) +
           std::string(extension);
}

bool emailAddressUsable(const std::string& address) {
    return !trimmed(address).empty() && address.find('@') != std::string::npos;
}

std::string emailQuestion(const std::string& address) {
    return " [E-MAIL] \nARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: " +
           trimmed(address);
}

std::string mailTimestamp(const QDateTime& now) {
    return now.toString("yyyyMMdd").toStdString() + "\r" + now.toString("HH:mm:ss").toStdString() +
           "\r";
}

std::string plainLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string htmlParagraphText(const std::string& text) {
    const std::string lines = plainLineEnds(mail::htmlEscaped(text));
    std::string out;
    out.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\r') {
            out += "<br>";
            ++i;  // its line feed
        } else {
            out += lines[i];
        }
    }
    return out;
}

ReportMail reportMail(const framework::AppGlobals& g, const std::string& address,
                      const std::string& subjectTail, const QDateTime& now,
                      const std::filesystem::path& graphics, const std::string& attachment) {
    ReportMail mail;
    mail.userId = g.gcid.toStdString();
    mail.senderAddress = g.gcemailaddress.toStdString();
    mail.recipient = address;
    mail.dealerName = g.gcdealername.toStdString();
    mail.subjectTail = subjectTail;
    mail.text = mailTimestamp(now);
    mail.signature = graphics / "SIGNATURE.JPG";
    mail.attachment = attachment;
    return mail;
}

std::string reportAttachmentName(const framework::AppGlobals& g, const QDateTime& now,
                                 std::string_view suffix, const std::string& folder,
                                 const std::string& owner) {
    const QDate today = now.date();
    return reportAttachmentName(folder.empty() ? g.gcusertempfiles.toStdString() : folder,
                                Date::fromYmd(today.year(), today.month(), today.day()),
                                owner.empty() ? g.gcid.toStdString() : owner, suffix);
}

mail::Message reportMessage(const ReportMail& m) {
    mail::Message message;
    message.from = {trimmed(m.userId), trimmed(m.senderAddress)};
    // A typed address is shown as typed: the sender's user name is no name
    // of the recipient's.
    message.to = {{trimmed(m.recipientName), trimmed(m.recipient)}};
    message.subject = trimmed(m.dealerName) + " - " + m.subjectTail;
    message.textBody = plainLineEnds(m.text);
    // The signature picture is optional: without the file the message goes
    // without it and without the HTML that shows it.
    std::error_code missing;
    const bool withSignature =
        !m.signature.empty() && std::filesystem::is_regular_file(m.signature, missing);
    std::string html =
        "<HTML><BODY><P>" + mail::htmlLineBreaks(mail::htmlEscaped(m.text)) + "</P>";
    if (withSignature) {
        message.addInlinePicture(m.signature.string(), "CONTENT_ID");
        html += "<P><IMG SRC=\"CID:CONTENT_ID\" /></P>";
    }
    message.htmlBody = html + "</BODY></HTML>";
    message.addAttachment(m.attachment);
    return message;
}

}  // namespace torq::shell
