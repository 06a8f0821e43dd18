// The one way a screen sends mail: the busy pointer while the message goes
// out, and the error text to show when it did not; and the e-mail of a
// report run (the PDF of its layout to a typed address), which every report
// screen with an "E-Mail" button sends through.
#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/mail/smtp.h"

namespace torq::framework {
class MessageService;
}
namespace torq::framework::ui {
struct FormContext;
}
namespace torq::report {
struct Layout;
class ReportData;
}  // namespace torq::report

namespace torq::shell::ui {

// Sends with the busy pointer shown (and taken away again, whatever
// happens). Empty on success; otherwise the mail component's error text,
// which the caller shows. Blocks for at most the connection's transfer
// timeout.
QString sendMail(const mail::Connection& connection, const mail::Message& message);

// The "E-Mail" button of a report run: true when `address` is usable (not
// empty, holding an at sign) and the user answers Yes to the question of
// sending the report to it (warning icon, No the default, title "Warning").
bool emailConfirmed(framework::MessageService& messages, const std::string& address);

// What a report's e-mail takes beside its layout, rows and address.
struct ReportMailOptions {
    // The folder of SIGNATURE.JPG; the program's graphics folder when empty.
    std::filesystem::path graphics;
    // Each PDF goes to a new folder of its own under the temporary folder,
    // so that a second mail of one run never replaces the first one's file.
    bool freshFolder = false;
};

// The e-mail run of a report: `layout` over `data` written as the PDF
// <gcusertempfiles><yyyymmdd>-<gcid>-<kind>.PDF (kind "IN", "GL", "TB",
// "BS", "PL", "AP" ...), made anew and owner-only (MailFiles: a file or a
// link of that name is replaced, never written through) and left there
// for the next mail of its kind to replace; then sent to `address` with
// the subject dealer name + " - " + `subject` through the company's mail
// settings (login pair rule of mailConnection), the timestamp and the
// inline signature in its HTML. A failed send shows the mail component's
// error text in a plain box; a sent one says on the status line to whom
// it went. Rows that are none write and send nothing and show nothing.
// True when the message was sent. Throws report::LayoutError and
// OutputError as renderPdf.
bool sendReportMail(const framework::ui::FormContext& context, const report::Layout& layout,
                    report::ReportData& data, std::string_view kind, const std::string& subject,
                    const std::string& address, const ReportMailOptions& options = {});

// The pause after a message: up to `seconds`, ended early by a key press or
// a mouse click anywhere in the program.
void pauseAfterMail(int seconds);

}  // namespace torq::shell::ui
