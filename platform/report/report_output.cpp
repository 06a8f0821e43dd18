// The report output choice: asking for the file or printer, producing the
// output, and announcing a finished file with the system's message.
#include "platform/report/report_output.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <cctype>

#include "platform/report/output.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/watched_data.h"
#include "platform/value/utf8.h"

namespace torq::report {

namespace {

// The four hooks and the prompts live in function-local statics, so each is made on first use and
// can be set from another file's static initialiser without depending on initialisation order. The
// setters replace the content, while the functions below read it at the moment of use, so a change
// takes effect on the next call. Nothing here locks.
std::shared_ptr<OutputPrompts>& promptsSlot() {
    static std::shared_ptr<OutputPrompts> prompts;
    return prompts;
}

MessageHook& hookSlot() {
    static MessageHook hook;
    return hook;
}

StatusHook& statusSlot() {
    static StatusHook hook;
    return hook;
}

RenderWatcher& watcherSlot() {
    static RenderWatcher watcher;
    return watcher;
}

// One check answers for both printerInstalled() and defaultPrinterInstalled(), so while it is set
// the two cannot disagree.
std::function<bool()>& printerCheckSlot() {
    static std::function<bool()> check;
    return check;
}

using utf8::trimmed;

}  // namespace

// Goes through the one dialog routine with no name to offer, so both ways of asking share the
// remembered folder and the ending.
std::string DialogPrompts::askFileName(const std::string& extension) {
    return askFileNameFor(extension, std::string());
}

std::string DialogPrompts::askFileNameFor(const std::string& extension,
                                          const std::string& suggested) {
    // The folder of the last file saved in this run of the program.
    static QString lastFolder;
    // The ending comes with its dot, and mid(1) drops it: "XLS" gives ".xlsx" and then "xlsx",
    // which is the form the filter and the default suffix take.
    const QString ext = QString::fromStdString(reportFileEnding(extension)).mid(1);
    QString folder = lastFolder;
    // The remembered folder may have been deleted or unmounted since the last save, so it is
    // checked each time. The documents folder gets the same check, and the home folder is the last
    // resort.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    }
    QFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(folder);
    // The suggested name gets its ending before it is shown, so the user sees the name the file
    // will have: "Trial_Balance" is offered as "Trial_Balance.pdf".
    if (!suggested.empty())
        dialog.selectFile(QString::fromStdString(withReportFileEnding(suggested, extension)));
    dialog.setNameFilter(QStringLiteral("%1 (*.%2)").arg(ext.toUpper(), ext));
    // The dialog asks before replacing the file of the name with its ending.
    dialog.setDefaultSuffix(ext);
    // A cancelled dialog returns before lastFolder is touched, so only an accepted choice moves
    // the folder the next dialog opens in. The empty string is what callers read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().first();
    lastFolder = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
}

// The dialog works on the caller's printer object, so the choices made in it are what the caller
// prints with. Settings made beforehand, such as the copy count, are what the dialog starts from.
bool DialogPrompts::askPrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

void DialogPrompts::viewFile(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

// A check that is set answers alone; the system's printers are then not looked at.
bool printerInstalled() {
    if (printerCheckSlot()) return printerCheckSlot()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// This is a different question from printerInstalled(): a computer can have printers and yet no
// default one. runReport asks this one, as a print without the dialog needs the default.
bool defaultPrinterInstalled() {
    if (printerCheckSlot()) return printerCheckSlot()();
    return !QPrinterInfo::defaultPrinter().isNull();
}

void setPrinterCheck(std::function<bool()> check) {
    printerCheckSlot() = std::move(check);
}

void setOutputPrompts(std::shared_ptr<OutputPrompts> prompts) {
    promptsSlot() = std::move(prompts);
}

// The real dialogs are made only when nothing has been set, so a run that sets its own prompts
// first never builds them. After setOutputPrompts(nullptr) the next call makes them anew. The
// reference lasts only until the prompts are replaced, so it should not be kept.
OutputPrompts& outputPrompts() {
    if (!promptsSlot()) promptsSlot() = std::make_shared<DialogPrompts>();
    return *promptsSlot();
}

void setMessageHook(MessageHook hook) {
    hookSlot() = std::move(hook);
}

void setStatusHook(StatusHook hook) {
    statusSlot() = std::move(hook);
}

void setRenderWatcher(RenderWatcher watcher) {
    watcherSlot() = std::move(watcher);
}

void tellStatus(const std::string& text) {
    if (statusSlot()) statusSlot()(text);
}

// With a hook set no window is made, which lets a run without a display report its messages.
// Otherwise this blocks until the user closes the box.
void showMessage(MessageIcon icon, const std::string& title, const std::string& text) {
    if (hookSlot()) {
        hookSlot()(icon, title, text);
        return;
    }
    QMessageBox::Icon qicon = icon == MessageIcon::Stop       ? QMessageBox::Critical
                              : icon == MessageIcon::Warning  ? QMessageBox::Warning
                              : icon == MessageIcon::Question ? QMessageBox::Question
                                                              : QMessageBox::Information;
    // Over the window it is about (the preview, or the screen that printed),
    // not alone in the middle of the screen.
    QWidget* owner = QApplication::activeModalWidget();
    // A modal window is preferred because it lies over the others; with neither window the owner
    // is null and the box stands alone.
    if (!owner) owner = QApplication::activeWindow();
    QMessageBox box(qicon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, owner);
    box.exec();
}

// The kind is matched without regard to case or surrounding blanks: " Pdf " gives ".pdf", and
// "XLS" and "xlsx" both give ".xlsx". Any other kind becomes its own ending, and an empty one
// gives a lone dot.
std::string reportFileEnding(const std::string& extension) {
    const std::string kind = utf8::lowerAscii(trimmed(extension));
    if (kind == "xls" || kind == "xlsx") return ".xlsx";
    return "." + kind;
}

std::string withReportFileEnding(const std::string& name, const std::string& extension) {
    if (name.empty()) return name;
    const std::string ending = reportFileEnding(extension);
    // Only the comparison uses the lowered copy; the name goes back in the case it was typed, so
    // "Ar.PDF" stays "Ar.PDF".
    const std::string lower = utf8::lowerAscii(name);
    const auto endsWith = [&](const std::string& tail) {
        return lower.size() >= tail.size() &&
               lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    };
    // This test must come before the ".xls" one. A name such as "ar.xlsx" is finished here;
    // "ar.xls" fails it and gets just the one letter it lacks, in the case of its last letter.
    if (endsWith(ending)) return name;
    // "AR.XLS" becomes "AR.XLSX", "ar.xls" "ar.xlsx".
    if (ending == ".xlsx" && endsWith(".xls")) return name + (name.back() == 'S' ? "X" : "x");
    return name + ending;
}

std::string suggestedFileName(const std::string& name) {
    std::string out;
    // The loop goes byte by byte, so a letter outside ASCII becomes one underscore for each byte
    // of its UTF-8 form: "Año" gives "A__o".
    for (const char c : utf8::trimmed(name)) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        out.push_back(plain ? c : '_');
    }
    return out;
}

// The kind passes through reportFileEnding first, so "XLS" and "XLSX" end in the same wording:
// both become ".xlsx", then ".xls", then ".XLS".
std::string fileBoxCancelled(const std::string& name, const std::string& extension) {
    std::string kind = reportFileEnding(extension);
    // The kind as its box calls it: ".PDF", ".XLS", ".CSV".
    if (kind == ".xlsx") kind = ".xls";
    for (char& c : kind) c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string report = trimmed(name);
    const std::string said = " file written: the file box was cancelled.";
    return report.empty() ? "No " + kind + said : report + ": no " + kind + said;
}

// The loop ends in two ways only: an empty answer, which is told on the status line and returned,
// or an answer without a blank, which is returned with its ending. The status line uses the
// suggested name as given, not the underscored form offered in the dialog.
std::string askReportFileName(const std::string& extension, const std::string& suggested) {
    const std::string offered = suggestedFileName(suggested);
    for (;;) {
        std::string name = outputPrompts().askFileNameFor(extension, offered);
        if (name.empty()) {
            tellStatus(fileBoxCancelled(suggested, extension));
            return name;
        }
        if (name.find(' ') == std::string::npos) return withReportFileEnding(name, extension);
    }
}

// Any destination other than the spreadsheet and CSV ones reads as ".PDF", so this is meant for
// file destinations. The trailing blank after the bracket is part of the text.
std::string completionMessage(Destination destination, const std::string& fileName) {
    const char* kind = destination == Destination::Spreadsheet ? ".XLS"
                       : destination == Destination::Csv       ? ".CSV"
                                                               : ".PDF";
    std::string text = "MESSAGE: CREATION OF ";
    text.append(kind).append(" FILE HAS BEEN COMPLETED SUCCESSFULLY\n   (FILE: ");
    text.append(trimmed(fileName)).append(") ");
    return text;
}

void showCompletion(Destination destination, const std::string& fileName) {
    showMessage(MessageIcon::Information, kCompletionTitle,
                completionMessage(destination, fileName));
}

// The tests run from the most particular outcome to the plainest. An empty report is said first,
// whatever the destination; then a cancelled file dialog, known by its missing file name; then any
// other cancel. What is left was done. For example, 3 pages in 2 copies for the printer give
// "Trial Balance: 3 pages printed, 2 copies.".
std::string outputStatus(const std::string& name, Destination destination, OutputResult result,
                         int pages, int copies, const std::string& fileName) {
    const std::string report = name.empty() ? std::string("The report") : trimmed(name);
    if (result == OutputResult::Empty) return report + ": nothing to list.";
    const bool toFile = destination == Destination::Pdf ||
                        destination == Destination::Spreadsheet || destination == Destination::Csv;
    // A run stopped while reading its rows already has a file name, so it falls through to the
    // general cancel line below.
    if (result == OutputResult::Cancelled && toFile && trimmed(fileName).empty())
        return fileBoxCancelled(report,
                                destination == Destination::Pdf   ? "PDF"
                                : destination == Destination::Csv ? "CSV"
                                                                  : "XLSX");
    if (result == OutputResult::Cancelled) return report + ": not printed.";
    switch (destination) {
        case Destination::Pdf:
        case Destination::Spreadsheet:
        case Destination::Csv:
            return report + ": written to " + trimmed(fileName) + ".";
        case Destination::Preview:
        case Destination::Printer:
        case Destination::DefaultPrinter:
            break;
    }
    std::string text = report + ": " + std::to_string(pages) + (pages == 1 ? " page" : " pages");
    if (destination == Destination::Preview) return text + " shown.";
    text += " printed";
    if (copies > 1) text += ", " + std::to_string(copies) + " copies";
    return text + ".";
}

namespace {

OutputResult runAndTell(const Layout& layout, ReportData& data, const OutputRequest& request,
                        int& pages, std::string& file);

}  // namespace

// Wraps runAndTell, which does the work, and turns its result into the status line. An exception
// passes straight through, so a failed run leaves the status line as it was.
OutputResult runReport(const Layout& layout, ReportData& data, const OutputRequest& request) {
    int pages = 0;
    std::string file;
    // Without a printer a print is shown instead, where it can be written to
    // a PDF file: never a dead end, never an error that ends the program.
    OutputRequest shown = request;
    // A named printer is taken at its word; only a print that relies on the default one is turned
    // into a preview. The change is made in a copy, so that the original destination can be
    // compared below.
    if (request.destination == Destination::DefaultPrinter && request.printerName.empty() &&
        !defaultPrinterInstalled())
        shown.destination = Destination::Preview;
    const OutputResult result = runAndTell(layout, data, shown, pages, file);
    if (statusSlot()) {
        // The line is built from the destination really used, so a print that became a preview
        // says "shown" and not "printed". The copies are raised to at least 1, as runAndTell does.
        std::string said = outputStatus(layout.name, shown.destination, result, pages,
                                        std::max(request.copies, 1), file);
        if (shown.destination != request.destination && result == OutputResult::Done)
            said += " No printer is installed on this computer.";
        statusSlot()(said);
    }
    return result;
}

namespace {

// The rendering of a run, under the request's keepGoing or the watcher's
// watch; what the render gives once it has read every row.
template <class Render>
auto watched(const Layout& layout, const OutputRequest& request, Render&& render) {
    // The options are copied because keepGoing may be filled in here, and the caller's request
    // must stay as it was. A keepGoing already in the request wins, and the watcher is then not
    // asked at all.
    RenderOptions options = request.render;
    std::unique_ptr<RenderWatch> watch;
    if (!options.keepGoing && watcherSlot()) {
        watch = watcherSlot()(layout.name);
        // The callback holds a reference to the local watch, so it is good only until this
        // function returns. The render must therefore finish inside the call and not keep the
        // callback. The return also destroys the watch, which is why callers preview or print
        // afterwards, outside watched().
        if (watch)
            options.keepGoing = [&watch](long long done, long long total) {
                return watch->rows(done, total);
            };
    }
    return render(options);
}

// The order here is part of the behaviour: the file name is asked first, then the rows are
// checked, then the output is made. A cancelled file dialog so leaves the cursor unmoved, and a
// report without rows opens no print dialog. File destinations leave `pages` at 0, as their status
// line does not use it.
OutputResult runAndTell(const Layout& layout, ReportData& data, const OutputRequest& request,
                        int& pages, std::string& file) {
    const Destination d = request.destination;
    const bool toFile =
        d == Destination::Pdf || d == Destination::Spreadsheet || d == Destination::Csv;
    file = request.fileName;
    if (toFile && file.empty()) {
        file = askReportFileName(d == Destination::Pdf   ? "PDF"
                                 : d == Destination::Csv ? "CSV"
                                                         : "XLSX",
                                 layout.name);
        if (file.empty()) return OutputResult::Cancelled;
    }
    // This only tests for a first row; the renderers start the walk for themselves.
    data.first();
    if (data.eof()) return OutputResult::Empty;
    const auto document = [&](const RenderOptions& options) {
        return renderDocument(layout, data, options);
    };
    try {
        switch (d) {
            case Destination::Preview: {
                Document doc = watched(layout, request, document);
                pages = int(doc.pages.size());
                preview(doc);
                return OutputResult::Done;
            }
            case Destination::Printer: {
                QPrinter printer(QPrinter::HighResolution);
                // The count is set before the dialog so that the dialog starts from it. It is the
                // printer object that carries the copies here, so the document is printed once.
                printer.setCopyCount(std::max(request.copies, 1));
                if (!outputPrompts().askPrinter(printer)) return OutputResult::Cancelled;
                // Rendering waits for the answer, so a cancelled dialog costs no reading of rows.
                const Document doc = watched(layout, request, document);
                pages = int(doc.pages.size());
                printDocument(doc, printer);
                return OutputResult::Done;
            }
            case Destination::DefaultPrinter: {
                Document doc = watched(layout, request, document);
                pages = int(doc.pages.size());
                // Without a dialog there is no printer object to carry a count, so the document is
                // rendered once and sent once per copy. A count of 0 or less prints one.
                for (int i = 0; i < std::max(request.copies, 1); ++i)
                    printDocument(doc, request.printerName);
                return OutputResult::Done;
            }
            case Destination::Pdf:
                watched(layout, request, [&](const RenderOptions& options) {
                    renderPdf(layout, data, file, options);
                    return 0;
                });
                break;
            case Destination::Spreadsheet:
                watched(layout, request, [&](const RenderOptions& options) {
                    writeXlsx(layout, data, file, options);
                    return 0;
                });
                break;
            case Destination::Csv:
                watched(layout, request, [&](const RenderOptions& options) {
                    // writeCsv takes no render options, so the keepGoing is applied by a wrapper
                    // round the rows it reads.
                    WatchedData rows(data, options.keepGoing);
                    writeCsv(rows, file, request.csvColumns);
                    return 0;
                });
                break;
        }
    } catch (const RenderCancelled&) {
        return OutputResult::Cancelled;
    }
    // Only the three file destinations break out of the switch; the others return inside it. So
    // the message appears after the file is written, and a cancel or an exception never reaches
    // it.
    showCompletion(d, file);
    return OutputResult::Done;
}

}  // namespace

}  // namespace torq::report
