// The letter e-mail and its log row.
#include "marketing/letter_mail.h"

#include <system_error>

#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/opened_table.h"
#include "shell/report_mail.h"

namespace torq::marketing {

using utf8::trimmed;

// Turns one merged letter into an e-mail for one customer, sends it and logs it. mailLetter looks
// the customer up, names the recipient with letterRecipientName, has letterMessage build the
// message and passes that to the caller's send function. The em002 row comes last and needs an
// empty error text from send, so the log holds letters that were sent.
std::string letterRecipientName(const std::string& first, const std::string& initial,
                                const std::string& last, const std::string& company) {
    std::string name;
    // The blank goes before each part except the first one written, so an empty initial leaves no
    // double blank: "Ann", "", "Lee" gives "Ann Lee".
    for (const std::string& part : {trimmed(first), trimmed(initial), trimmed(last)})
        if (!part.empty()) name += (name.empty() ? "" : " ") + part;
    const std::string firm = trimmed(company);
    if (name.empty()) return firm;
    if (!firm.empty()) name += " [" + firm + "]";
    return name;
}

mail::Message letterMessage(const std::string& name, const std::string& address,
                            const std::string& letter, const LetterSender& sender) {
    mail::Message m;
    m.from = {trimmed(sender.user), trimmed(sender.address)};
    m.to.push_back({name, trimmed(address)});
    m.subject = trimmed(sender.dealerName);
    m.textBody = shell::plainLineEnds(letter);
    // Escaping has to run before htmlLineBreaks; the other way round, the "<br>" tags it inserts
    // would be escaped too and show up as text.
    m.htmlBody =
        "<HTML><BODY><P>" + trimmed(mail::htmlLineBreaks(mail::htmlEscaped(letter))) + "</P>";
    // With an error code, a path that cannot be examined counts as no picture instead of throwing,
    // and the letter goes out without one.
    std::error_code ec;
    if (!sender.signature.empty() && std::filesystem::is_regular_file(sender.signature, ec)) {
        m.addInlinePicture(sender.signature.string());
        m.htmlBody += "<P><IMG SRC=\"CID:CONTENT_ID\" /></P>";
    }
    m.htmlBody += "</BODY></HTML>";
    return m;
}

LetterMailResult mailLetter(db::Session& session, const LetterSender& sender,
                            const std::string& customerNumber, const std::string& letter,
                            const SendLetter& send) {
    LetterMailResult result;
    const std::string company = trimmed(sender.company);
    const std::string number = trimmed(customerNumber);
    std::string name, address;
    {
        db::ScopedTable cu001(session, "cu001", "letter_mail_cu001", "CU001E");
        // An empty number is turned away before the seek. The key is padded to the widths 5 and
        // 17, and any return from here leaves `found` false.
        if (number.empty() ||
            !cu001->seek(utf8::padRight(company, 5) + utf8::padRight(number, 17)) ||
            cu001->text("cu1d9") != number)
            return result;
        name = letterRecipientName(cu001->text("cu102"), cu001->text("cu103"),
                                   cu001->text("cu104"), cu001->text("cu105"));
        address = trimmed(cu001->text("cu117"));
    }
    result.found = true;
    const mail::Message message = letterMessage(name, address, letter, sender);
    result.error = send(message);
    // The caller can tell this case from an unknown customer: `found` is true, `sent` false and
    // `error` filled.
    if (!result.error.empty()) return result;
    result.sent = true;
    shell::OpenedTable log(session, "em002", "letter_em002");
    const auto t = [](const std::string& s) { return Value::character(s); };
    // The log keeps the letter as it was passed in, not the plain or HTML body made from it.
    log->append({{"em200", t(company)},
                 {"em201", t(number)},
                 {"em204", Value::date(Date::today())},
                 {"em205", t(trimmed(sender.user))},
                 {"em206", t(address)},
                 {"em209", t(message.subject)},
                 {"em210", Value::memo(letter)},
                 {"em225", t(name)}});
    return result;
}

}  // namespace torq::marketing
