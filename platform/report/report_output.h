// The output choice that every report screen offers (preview, printer with or
// without the print dialog, PDF, spreadsheet or CSV file), the prompts it
// asks through and the hook it shows its messages with. Prompts and the hook
// are process-wide: the application sets them at start-up, tests set their
// own, so that no dialog blocks a headless run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/report/report_data.h"

class QPrinter;

namespace torq::report {

// Asks the user for a file name or a printer.
class OutputPrompts {
  public:
    virtual ~OutputPrompts() = default;
    // A file name for a file of the kind `extension` ("PDF", "XLSX", "CSV"),
    // empty when the user cancels.
    virtual std::string askFileName(const std::string& extension) = 0;
    // The same, offering `suggested` (a file name without folder or ending,
    // empty for none) as the name; prompts that offer nothing ask as above.
    virtual std::string askFileNameFor(const std::string& extension,
                                       const std::string& /*suggested*/) {
        return askFileName(extension);
    }
    // Sets `printer` up through the print dialog; false when cancelled.
    virtual bool askPrinter(QPrinter& printer) = 0;
    // Opens a file just written in the desktop's viewer for its kind (a
    // spreadsheet a report wrote "then opened for viewing"). Does nothing
    // here: the real dialogs open it, a test records it.
    virtual void viewFile(const std::string& path) {}
};

// The real dialogs: a save-file dialog filtered on the one extension, and
// the print dialog. The save dialog opens in the folder the last file was
// saved to in this run of the program, else in the user's documents folder,
// with the suggested name filled in.
class DialogPrompts : public OutputPrompts {
  public:
    std::string askFileName(const std::string& extension) override;
    std::string askFileNameFor(const std::string& extension,
                               const std::string& suggested) override;
    bool askPrinter(QPrinter& printer) override;
    void viewFile(const std::string& path) override;
};

enum class MessageIcon { Information, Warning, Stop, Question };
using MessageHook =
    std::function<void(MessageIcon icon, const std::string& title, const std::string& text)>;

// Replaces the prompts (nullptr restores the real dialogs).
void setOutputPrompts(std::shared_ptr<OutputPrompts> prompts);
OutputPrompts& outputPrompts();
// Replaces the message hook (an empty hook restores a plain message box).
void setMessageHook(MessageHook hook);
void showMessage(MessageIcon icon, const std::string& title, const std::string& text);

// Where runReport says what it did in a line of its own (the main window's
// status bar); an empty hook says nothing.
using StatusHook = std::function<void(const std::string& text)>;
void setStatusHook(StatusHook hook);
// Says `text` there, for an output runReport does not make (a report sent
// by e-mail: "Trial Balance: e-mailed to ann@example.com.").
void tellStatus(const std::string& text);

// Whether this computer has a printer to print on, and a default one that a
// print without the dialog goes to. Tests set the answer of both
// (setPrinterCheck) so that they run as on a computer with or without one;
// an empty check restores the real ones.
bool printerInstalled();
bool defaultPrinterInstalled();
void setPrinterCheck(std::function<bool()> check);
// Why a print is not offered: said by the preview and by every print screen
// on a computer without a printer.
inline constexpr const char* kNoPrinterReason =
    "No printer is installed on this computer: the report can be previewed and written to a "
    "PDF file.";

// Watches one run of a report while it reads its rows, for the user (the
// program's progress window with Cancel): told the rows read of the rows
// there are (0: not known), and answers false to stop. The watch ends
// when it is destroyed, before the preview shows or the printer prints.
class RenderWatch {
  public:
    virtual ~RenderWatch() = default;
    virtual bool rows(long long done, long long total) = 0;
};
// Makes the watch of a run of the report `name`; null: no watch.
using RenderWatcher = std::function<std::unique_ptr<RenderWatch>(const std::string& name)>;
// Sets the watcher runReport uses for a request without a keepGoing of its
// own (an empty one: none).
void setRenderWatcher(RenderWatcher watcher);

enum class Destination {
    Preview,         // the preview window; returns when it is closed
    Printer,         // the print dialog, then the chosen printer
    DefaultPrinter,  // no dialog: `printerName`, or the default printer when empty;
                     // without a default printer the preview is shown instead,
                     // whose PDF button writes the report to a file
    Pdf,
    Spreadsheet,  // an .xlsx workbook of the report's printed rows
    Csv,          // the detail cursor's records; the layout plays no part
};

struct OutputRequest {
    Destination destination = Destination::Preview;
    // File destinations: the file, used as given; empty asks for one.
    std::string fileName;
    std::string printerName;
    int copies = 1;
    std::vector<std::string> csvColumns;  // empty: every column
    RenderOptions render;
};

enum class OutputResult {
    Done,
    Cancelled,  // the user cancelled the file or print dialog, or the run; nothing was written
    Empty,      // the detail cursor has no row; nothing was shown or written
};

// The ending a report file of the kind `extension` is written with: ".pdf",
// ".csv", and ".xlsx" for a spreadsheet ("XLS" or "XLSX": every spreadsheet
// written is a workbook, whatever its box is called).
std::string reportFileEnding(const std::string& extension);
// `name` as the file of the kind `extension` is written: with its kind's
// ending added unless it ends so already (in any case); a spreadsheet's
// ".xls" becomes ".xlsx". An empty name stays empty.
std::string withReportFileEnding(const std::string& name, const std::string& extension);

// A report's name as the file name its save dialog offers: trimmed, each
// blank and each character other than a letter, digit, "-", "_" or "."
// made an underscore ("Trial Balance" gives "Trial_Balance").
std::string suggestedFileName(const std::string& name);

// Asks for a file name of the kind `extension` as report screens do: again
// while the answer contains a blank; empty when the user cancels. The name
// comes back with its kind's ending (withReportFileEnding), so a name typed
// without one is never written bare.
// `suggested` (a report's name, say) is offered as the name, as
// suggestedFileName makes it. A cancelled dialog is said on the status line
// (fileBoxCancelled), so that a Cancel never leaves an earlier run's word.
std::string askReportFileName(const std::string& extension,
                              const std::string& suggested = std::string());
// What the status line says when the file dialog for a file of the kind
// `extension` was cancelled: "Trial Balance: no .PDF file written: the file
// box was cancelled." for the report `name` ("No .PDF file written: ..."
// without one; ".XLS" for a spreadsheet).
std::string fileBoxCancelled(const std::string& name, const std::string& extension);

// "MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY", a line
// break and "   (FILE: <name>) " (".XLS FILE" for spreadsheets, ".CSV FILE").
std::string completionMessage(Destination destination, const std::string& fileName);
// The title of the box that says so: an information box, as the file was
// written.
inline constexpr const char* kCompletionTitle = "Information";
// Shows completionMessage in an information box (showMessage).
void showCompletion(Destination destination, const std::string& fileName);

// The status line of a run of the report `name` (the layout's name):
// "<name>: 3 pages printed." (", 2 copies" when more than one), "<name>: 1
// page shown." for the preview (a print shown for want of a default
// printer adds " No printer is installed on this computer."), "<name>:
// written to <file>." for a file,
// "<name>: nothing to list." for a report without rows, fileBoxCancelled
// for a file whose dialog was cancelled (no `fileName`), and "<name>: not
// printed." when the user cancelled otherwise.
std::string outputStatus(const std::string& name, Destination destination, OutputResult result,
                         int pages, int copies, const std::string& fileName);

// Runs `layout` over `data` to the destination. A file destination asks
// for its name when the request has none, writes the file, and then shows
// the completion message (showCompletion); only a file that was
// written is announced. The status hook hears what was done (see
// outputStatus). Throws LayoutError for a layout that cannot run and
// OutputError for a file or printer that cannot be written; nothing is
// announced then. The rows are read under the request's keepGoing, else
// under the watcher's watch: stopped there, nothing is shown, printed or
// written (no file under the chosen name) and the result is Cancelled.
OutputResult runReport(const Layout& layout, ReportData& data, const OutputRequest& request);

}  // namespace torq::report
