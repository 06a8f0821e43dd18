// The inventory report's e-mail: attachment name, question and message.
#include "vehicles/inventory_mail.h"

#include <QDateTime>

#include "platform/value/utf8.h"

namespace torq::vehicles {

namespace {

using utf8::trimmed;

}  // namespace

std::string inventoryAttachmentName(const std::string& tempFolder, Date today,
                                    const std::string& userId, std::string_view tail) {
    std::string id;
    // Plain ASCII ranges are compared, so the result does not depend on the locale and the bytes
    // of accented letters are dropped. The id "J. Doe/7" becomes "JDoe7".
    for (char c : trimmed(userId)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            c == '_' || c == '-')
            id += c;
    }
    // Nothing is put between folder and date, so the folder must end with its own separator.
    return trimmed(tempFolder) + today.toDtos() + "-" + id + std::string(tail);
}

bool emailAddressUsable(const std::string& address) {
    return !trimmed(address).empty() && address.find('@') != std::string::npos;
}

std::string emailQuestion(const std::string& address) {
    return " [E-MAIL] \nARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: " +
           trimmed(address);
}

std::string mailTimestamp(const QDateTime& now) {
    // The breaks are part of the string, which serves unchanged as the text body and inside the
    // HTML.
    return now.toString("yyyyMMdd").toStdString() + "<br>" +
           now.toString("HH:mm:ss").toStdString() + "<br>";
}

mail::Message inventoryMessage(const InventoryMail& m) {
    mail::Message message;
    message.from = {trimmed(m.userId), trimmed(m.senderAddress)};
    message.to = {{trimmed(m.userId), trimmed(m.recipient)}};
    message.subject = trimmed(m.dealerName) + " - " + m.subjectTail;
    message.textBody = m.sentAt;
    // The signature picture is optional: without the file the message goes
    // without it and without the HTML that shows it.
    std::error_code missing;
    // The overload with an error code does not throw: a path that cannot be examined counts as no
    // signature, and the message is still built.
    const bool withSignature =
        !m.signature.empty() && std::filesystem::is_regular_file(m.signature, missing);
    std::string html = "<HTML><BODY><P>" + m.sentAt + "</P>";
    if (withSignature) {
        // The content id must be the same as the one after "CID:" in the next line, or the HTML
        // would not find its picture.
        message.addInlinePicture(m.signature.string(), "CONTENT_ID");
        html += "<P><IMG SRC=\"CID:CONTENT_ID\" /></P>";
    }
    message.htmlBody = html + "</BODY></HTML>";
    message.addAttachment(m.attachment);
    return message;
}

}  // namespace torq::vehicles
