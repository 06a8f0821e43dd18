// The letter generators' screens side: progress, output and e-mail.
#include "marketing/ui/letters.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/letter_mail.h"
#include "platform/report/session_data.h"
#include "platform/value/utf8.h"
#include "shell/mail_settings.h"
#include "shell/ui/report_file_output.h"
#include "shell/ui/send_mail.h"

namespace torq::marketing::ui {

namespace {

// Runs the letter generators for a form and delivers what they made. le100 and le200 take the same
// path: get the form's session, call the generator under the progress window, keep its LetterRun
// and hand that to output, which shows the layouts, mails one letter or does neither. sendLetter
// is that mail step and can also be called alone, while le400 goes straight to the preview.
// Without a session these four return before generating, showing or sending anything.
const framework::AppGlobals& globalsOf(const framework::ui::cbaseform& form) {
    // Static because a reference is returned: the empty globals used for a form without an
    // application must outlive the call.
    static const framework::AppGlobals none;
    return form.app() ? form.app()->globals() : none;
}

// Previews or prints the run's letters, one layout after the other.
void showLetters(db::Session& session, const LetterRun& run, bool preview) {
    forEachLetterLayout(session, run.printRows, run.sortedOutput, run.picture,
                        [&](const std::string& layout) {
                            shell::ui::previewOrPrint(session, layout, preview, kResults);
                        });
}

// What a run shows or sends once its letters are made.
std::string output(framework::ui::cbaseform& form, const LetterRun& run,
                   const LetterArguments& arguments, bool mailsOne) {
    // Tested before the output kind, so a cancelled run shows nothing, mails nothing and gives the
    // caller an empty work table name.
    if (run.cancelled) return {};
    // The mail branch needs a customer that is not blank and at least one letter made, since
    // lastLetter means something only then. Whichever branch runs, or none, the work table name is
    // still returned.
    if (arguments.output == "PREVIEW" || arguments.output == "PRINT")
        showLetters(*form.session(), run, arguments.output == "PREVIEW");
    else if (arguments.output == "E-MAIL" && mailsOne &&
             !utf8::trimmed(arguments.customer).empty() && run.letters > 0)
        sendLetter(form, arguments.customer, run.lastLetter);
    return run.workTable;
}

}  // namespace

std::string le100(framework::ui::cbaseform& form, const LetterArguments& arguments,
                  bool* cancelled) {
    db::Session* session = form.session();
    if (!session) return {};
    LetterRun run;
    // Starts as cancelled, so that a run the callback never fills in is not taken for a finished
    // one.
    run.cancelled = true;
    framework::ui::runWithProgress(form, "Service Letters", [&](framework::RunProgress& p) {
        run = marketing::le100(*session, globalsOf(form), arguments, p);
        return run.runResult(p.completed(), p.total());
    });
    // An empty return can mean a cancelled run or one without a work table; this flag is what
    // tells the two apart.
    if (cancelled) *cancelled = run.cancelled;
    return output(form, run, arguments, true);
}

std::string le200(framework::ui::cbaseform& form, const LetterArguments& arguments,
                  long long* made) {
    db::Session* session = form.session();
    // Set ahead of the session check, so a caller without a session reads -1 and not a stale
    // number.
    if (made) *made = -1;
    if (!session) return {};
    LetterRun run;
    framework::ui::runWithProgress(form, "Sales Letters", [&](framework::RunProgress& p) {
        run = marketing::le200(*session, globalsOf(form), arguments, p);
        return run.runResult(p.completed(), p.total());
    });
    // Zero means the run finished without making a letter, while -1 means it did not finish.
    if (made) *made = run.cancelled ? -1 : run.letters;
    // With letterType 2 and output "E-MAIL", mailsOne is false and output neither shows nor sends.
    return output(form, run, arguments, arguments.letterType == 1);
}

bool sendLetter(framework::ui::cbaseform& form, const std::string& customerNumber,
                const std::string& letter) {
    db::Session* session = form.session();
    if (!session) return false;
    const framework::AppGlobals& g = globalsOf(form);
    LetterSender sender;
    sender.company = g.gcdealercode.toStdString();
    sender.dealerName = g.gcdealername.toStdString();
    sender.user = g.gcid.toStdString();
    sender.address = g.gcemailaddress.toStdString();
    sender.signature = shell::ui::signatureFolder() / "SIGNATURE.JPG";
    const mail::Connection connection = shell::mailConnection(g);
    const LetterMailResult result =
        mailLetter(*session, sender, customerNumber, letter, [&](const mail::Message& m) {
            // The text sendMail returns goes back to mailLetter, which builds the result examined
            // below.
            return shell::ui::sendMail(connection, m).toStdString();
        });
    if (!result.error.empty())
        form.messages().messageBox(QString::fromStdString(result.error), framework::mb::kOk,
                                   g.gcdealername.trimmed());
    return result.sent;
}

void le400(framework::ui::cbaseform& form, const std::string& templateText,
           const std::string& size, const std::string& font, const std::string& note,
           const std::string& code) {
    db::Session* session = form.session();
    if (!session) return;
    const framework::AppGlobals& g = globalsOf(form);
    forSampleLetter(*session, g.gcdealercode.trimmed().toStdString(),
                    g.gccompaccessoptions.toStdString(), templateText, size, font, note, code,
                    [&](const std::string& layout) {
                        shell::ui::previewOrPrint(*session, layout, true, kResults);
                    });
}

}  // namespace torq::marketing::ui
