// Where a report setup screen's OK sends its report, and the sending.
#include "glreports/ui/setup_delivery.h"

#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"

namespace torq::glreports::ui {

// Decides where a report setup screen's report goes and sends it there. setupOutput turns the
// e-mail choice and the ticked boxes into an output request; sendSetupReport then mails the report
// or runs its layout over the rows with that request. Both take the e-mail flag and should get the
// same value, since mailing does not use the request.
report::OutputRequest setupOutput(bool email, const std::string& file,
                                  const framework::ui::ccheckbox* pdf,
                                  const framework::ui::ccheckbox* xls,
                                  const framework::ui::ccheckbox* csv) {
    report::OutputRequest out;
    // E-mail goes before the boxes and leaves the file name unset. After it the first ticked box
    // wins, so pdf and xls together give Pdf. Only csv may be null; pdf and xls are read without a
    // test.
    if (email) {
        out.destination = report::Destination::Pdf;
    } else if (pdf->isChecked()) {
        out.destination = report::Destination::Pdf;
        out.fileName = file;
    } else if (xls->isChecked()) {
        out.destination = report::Destination::Spreadsheet;
        out.fileName = file;
    } else if (csv && csv->isChecked()) {
        out.destination = report::Destination::Csv;
        out.fileName = file;
    }
    // With no box ticked the request keeps its default destination.
    return out;
}

// Catches OutputError alone, whether from mailing or from running the layout; other exceptions
// pass to the caller.
void sendSetupReport(framework::ui::cbaseform& form, db::Session& data, const std::string& layout,
                     const std::string& rows, const report::OutputRequest& out, bool email,
                     const std::string& address, const shell::ui::ReportMailOptions& mail,
                     const std::filesystem::path& graphics, const std::string& title) {
    try {
        if (email) {
            // An empty graphics path falls back to the signature folder.
            shell::ui::emailReport(form.context(), data, layout, address, mail,
                                   graphics.empty() ? shell::ui::signatureFolder() : graphics);
            return;
        }
        const report::Layout loaded =
            report::LayoutStore(framework::layoutFolders(form.context().location)).load(layout);
        report::SessionData shown(data, rows);
        const report::OutputResult result = report::runReport(loaded, shown, out);
        // Only a spreadsheet that was really finished is opened for viewing; a PDF or CSV file is
        // written without being shown here.
        if (result == report::OutputResult::Done &&
            out.destination == report::Destination::Spreadsheet)
            report::outputPrompts().viewFile(out.fileName);
    } catch (const report::OutputError& e) {
        // A file that cannot be written is said so; nothing is announced.
        form.messages().messageBox(QString::fromStdString(e.what()),
                                   framework::mb::kOk + framework::mb::kExclamation,
                                   form.windowTitle());
        report::tellStatus(title + ": not written.");
    }
}

}  // namespace torq::glreports::ui
