// Where the vehicle inventory report screens send a report built in their
// session: the previewer or the printer, a PDF, spreadsheet or CSV file,
// the bank and listing-site spreadsheets, or an e-mail with the PDF.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace torq::db {
class Session;
}
namespace torq::framework::ui {
struct FormContext;
}

namespace torq::vehicles::ui {

// The file boxes of the report screens.
enum class ReportFile { None, Pdf, Xls, Csv, Bank, AutoTrader };

// The extension the file dialog of a box is filtered to.
const char* fileBoxExtension(ReportFile kind);

// Previews (`preview`) or prints, after the printer dialog, the layout over
// Inventory_Report (or the rows of `alias`); an empty list gives nothing.
void previewOrPrint(db::Session& session, const std::string& layout, bool preview,
                    const std::string& alias = "Inventory_Report");

// Writes the report to `file`: the layout as PDF or spreadsheet, the rows
// of Inventory_Report as CSV without the memo t115, the bank projection or
// the whole list (without t115) as a spreadsheet whatever the extension.
// The completion message follows a written file only; an empty list writes
// nothing and says that no vehicle was selected. True when written.
bool writeReportFile(db::Session& session, const std::string& layout, ReportFile kind,
                     const std::string& file);

// The e-mail run of an inventory report: the layout over Inventory_Report
// mailed as "-IN" with the subject tail `subject` (shell::ui::sendReportMail).
// `graphics` holds SIGNATURE.JPG. True when the message was sent.
bool mailInventoryReport(const framework::ui::FormContext& context, db::Session& session,
                         const std::string& layout, const std::string& address,
                         const std::string& subject, const std::filesystem::path& graphics);

// The folder of the inline signature picture: the program's graphics folder.
std::filesystem::path signatureFolder();

}  // namespace torq::vehicles::ui
