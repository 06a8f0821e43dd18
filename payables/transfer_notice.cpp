// The transfer notice's texts.
#include "payables/transfer_notice.h"

#include "framework/app_globals.h"
#include "framework/program_folders.h"
#include "payables/payable_access.h"
#include "shell/mail_run.h"
#include "shell/report_mail.h"

namespace torq::payables {

using detail::trimmed;

NoticeSender noticeSenderOf(const framework::AppGlobals& g, const ValueSettings& dates,
                            const std::filesystem::path& graphicsFolder) {
    NoticeSender sender;
    sender.userId = g.gcid.toStdString();
    sender.senderAddress = g.gcemailaddress.toStdString();
    sender.dealerName = g.gcdealername.toStdString();
    sender.dates = dates;
    sender.signature =
        (graphicsFolder.empty() ? framework::programFolder("graphics") : graphicsFolder) /
        "SIGNATURE.JPG";
    return sender;
}

std::string maskedAccount(const std::string& account) {
    std::string digits;
    for (char c : account)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.size() > 4) digits = digits.substr(digits.size() - 4);
    return "****" + digits;
}

namespace {

// Every line break of the stub (CR, LF or CR LF) as one CR.
std::string carriageReturns(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += (text[i] == '\n') ? '\r' : text[i];
    }
    return out;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

mail::Message transferNotice(const EnteredTransfer& transfer, const NoticeSender& sender) {
    const QueueEntry& e = transfer.entry;
    // Each line once for the HTML body (its label in bold, its value
    // escaped) and once for the plain text part (the same words, no markup).
    std::string body, text;
    bool first = true;
    const auto line = [&](const std::string& label, const std::string& value = {}) {
        if (!first) {
            body += '\r';
            text += '\r';
        }
        first = false;
        body += (label.empty() ? std::string() : "<b>" + label + "</b>") + mail::htmlEscaped(value);
        text += label + value;
    };
    line(":PAYABLE TO:");
    line({}, trimmed(e.payee));
    line({}, trimmed(e.address1));
    line({}, trimmed(e.address2));
    line({}, trimmed(e.address3));
    line({});
    line("DATE: ", trimmed(cheques::chequeDate(e.date, sender.dates)));
    line("AMOUNT: ", "$" + trimmed(e.amount.toString(2)) + " " + trimmed(e.currency));
    line({});
    line("DEPOSITED IN BANK ACCOUNT: ", trimmed(maskedAccount(transfer.bankAccount)));
    line({});
    line(":PAYMENT STUB:");
    line({}, carriageReturns(trimmed(e.stub)));
    line({});
    line({}, trimmed(e.memo));
    line({});
    const std::string plain = replaceAll(body, "\r", "<br>");

    mail::Message m;
    m.from = {trimmed(sender.userId), trimmed(sender.senderAddress)};
    m.to.push_back({trimmed(transfer.supplierName), trimmed(transfer.email)});
    m.subject = trimmed(sender.dealerName) + " - E-Transfer Payment";
    m.textBody = shell::plainLineEnds(text);
    std::error_code ec;
    if (!sender.signature.empty() && std::filesystem::exists(sender.signature, ec)) {
        m.htmlBody = "<HTML><BODY><P>" + trimmed(plain) +
                     "</P><P><IMG SRC=\"CID:CONTENT_ID\" /></P></BODY></HTML>";
        m.addInlinePicture(sender.signature.string());
    } else {
        m.htmlBody = "<HTML><BODY><P>" + trimmed(plain) + "</P></BODY></HTML>";
    }
    return m;
}

framework::RunResult mailTransferNotices(const std::vector<EnteredTransfer>& transfers,
                                         const NoticeSender& sender,
                                         const framework::AppGlobals& globals,
                                         framework::MessageService& messages,
                                         framework::RunProgress& progress) {
    shell::MailRun run(globals, progress, static_cast<long long>(transfers.size()));
    for (const EnteredTransfer& t : transfers) {
        if (!run.goOn()) break;
        run.send(transferNotice(t, sender), "The notice to supplier (" + trimmed(t.entry.supplier) +
                                                ")  " + trimmed(t.supplierName));
    }
    run.tellUnsent(messages, "transfer notice");
    if (const std::optional<QString> stopped = run.stoppedNote("transfer notices sent"))
        return {*stopped, true, {}};
    QString note = "Transfer notices: " + framework::RunProgress::count(run.sent()) + " sent";
    if (const QString left = shell::unsentText(run.unsent()); !left.isEmpty()) note += ", " + left;
    return {note + ".", false, {}};
}

}  // namespace torq::payables
