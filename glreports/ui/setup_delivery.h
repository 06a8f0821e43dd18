// Where a report setup screen's OK sends the report it built, and the
// sending: the preview, a file of a ticked box, or the e-mail.
#pragma once

#include <filesystem>
#include <string>

#include "platform/report/output.h"
#include "shell/ui/report_file_output.h"

namespace torq::db {
class Session;
}
namespace torq::framework::ui {
class cbaseform;
class ccheckbox;
}  // namespace torq::framework::ui

namespace torq::glreports::ui {

// A PDF to mail when the E-Mail button started the run; else `file` as the
// first ticked box's kind (.PDF, .XLS, then .CSV, which may be null); else
// the preview.
report::OutputRequest setupOutput(bool email, const std::string& file,
                                  const framework::ui::ccheckbox* pdf,
                                  const framework::ui::ccheckbox* xls,
                                  const framework::ui::ccheckbox* csv = nullptr);

// Sends the report whose cursors are filled: mailed to `address` with
// `mail` when `email` (the signature from `graphics`, or the program's own
// folder when empty); else the layout `layout` run over the cursor `rows`
// to `out`, a spreadsheet then opened for the user. A file that cannot be
// written is said in a box on `form`, and "<title>: not written." on the
// status bar.
void sendSetupReport(framework::ui::cbaseform& form, db::Session& data, const std::string& layout,
                     const std::string& rows, const report::OutputRequest& out, bool email,
                     const std::string& address, const shell::ui::ReportMailOptions& mail,
                     const std::filesystem::path& graphics, const std::string& title);

}  // namespace torq::glreports::ui
