// Where the vehicle inventory report screens send a report built in their
// session: the file boxes' kinds, with the bank and listing-site
// spreadsheets of their own; the previewer, the printer, the PDF,
// spreadsheet and CSV files and the e-mail are the report screens' shared
// outputs (shell/ui/report_file_output.h).
#pragma once

#include <string>

namespace torq::db {
class Session;
}

namespace torq::vehicles::ui {

// The file boxes of the report screens.
enum class ReportFile { None, Pdf, Xls, Csv, Bank, AutoTrader };

// The extension the file dialog of a box is filtered to.
const char* fileBoxExtension(ReportFile kind);

// Writes the report to `file`: the layout as PDF or spreadsheet, the rows
// of Inventory_Report as CSV without the memo t115, the bank projection or
// the whole list (without t115) as a spreadsheet whatever the extension.
// The completion message follows a written file only; an empty list writes
// nothing and says that no vehicle was selected. True when written.
bool writeReportFile(db::Session& session, const std::string& layout, ReportFile kind,
                     const std::string& file);

}  // namespace torq::vehicles::ui
