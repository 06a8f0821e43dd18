// Where a report screen sends a report it built in its session: the
// previewer or the printer, a PDF, spreadsheet or CSV file, or an e-mail
// with the report as a PDF. The inventory reports, the commission report
// and the sales reports send theirs through these.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/report/layout.h"
#include "platform/report/report_output.h"

namespace torq::db {
class Location;
class Session;
}  // namespace torq::db
namespace torq::framework {
struct AppGlobals;
}
namespace torq::framework::ui {
struct FormContext;
}

namespace torq::shell::ui {

// The layout of that name (letter case aside), from the installation's
// layouts of `location` (may be null) or the program's. Throws
// report::LayoutError for a name no folder holds.
report::Layout reportLayout(const db::Location* location, const std::string& name);

// The folder of the inline signature picture: the program's graphics folder.
std::filesystem::path signatureFolder();

// Told of each row a report prints (its number from 1, counted again on a
// second pass over the rows); false stops the report.
using RowProgress = std::function<bool(long long row)>;

// Previews (`preview`) or prints, after the printer dialog, the layout over
// the rows of `alias`; an empty list gives nothing. False when the progress
// stopped it. `outcome`, when given, says what came of it: Done (shown or
// printed), Cancelled (the printer dialog was cancelled or the progress
// stopped it) or Empty (no row: nothing shown).
bool previewOrPrint(db::Session& session, const std::string& layout, bool preview,
                    const std::string& alias, const RowProgress& progress = {},
                    report::OutputResult* outcome = nullptr);

// A report written to a file.
struct ReportFileRequest {
    report::Destination kind = report::Destination::Pdf;  // Pdf, Spreadsheet or Csv
    std::string file;
    std::string alias;                    // the rows the layout prints
    std::vector<std::string> csvColumns;  // the CSV's columns; empty: every column
    // Shown (stop icon, title "Warning") when the list is empty and nothing is
    // written; empty: nothing is shown.
    std::string emptyMessage;
};

// Writes the layout over the rows of `alias` as a PDF or spreadsheet file,
// or those rows as a CSV file. The completion message follows a written
// file only; a file the progress stopped is removed again and announced
// nowhere. True when written.
bool writeReportFile(db::Session& session, const std::string& layout,
                     const ReportFileRequest& request, const RowProgress& progress = {});

// What a report's e-mail run takes beside its layout and address.
struct ReportMailOptions {
    std::string subjectTail;                  // "Inventory Report"
    std::string cursor = "Inventory_Report";  // the rows the layout prints
    std::string attachmentSuffix = "-IN";
    // Each PDF goes to a new folder of its own under the temporary folder,
    // so that a second mail of one run never replaces the first one's file.
    bool freshFolder = false;
    // The PDF is removed once the mail is sent or has failed.
    bool removeFile = false;
};

// The e-mail run of the user and company of `g`: the layout as PDF under
// the attachment name in the user's temporary folder (made anew and
// owner-only, a file or link of that name replaced, never written through;
// a name that cannot be made so is the outcome's error), sent to `address`
// with the subject dealer name + " - " + the subject tail through the
// company's mail settings. An empty list, and a report the progress
// stopped, write and send nothing. `graphics` holds SIGNATURE.JPG.
struct ReportMailOutcome {
    bool sent = false;
    std::string error;  // the mail component's error text when a send failed
};
ReportMailOutcome mailReport(const framework::AppGlobals& g, db::Session& session,
                             const std::string& layout, const std::string& address,
                             const ReportMailOptions& options,
                             const std::filesystem::path& graphics,
                             const RowProgress& progress = {});

// mailReport by the screen of `context`: a failed send shows the mail
// component's error text in a plain box and says on the status line that
// nothing was sent, a sent one says on the status line to whom it went. True when the message was sent.
bool emailReport(const framework::ui::FormContext& context, db::Session& session,
                 const std::string& layout, const std::string& address,
                 const ReportMailOptions& options, const std::filesystem::path& graphics,
                 const RowProgress& progress = {});

}  // namespace torq::shell::ui
