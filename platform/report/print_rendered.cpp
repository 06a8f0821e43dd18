// One rendered document to the print dialog, or to the preview without a printer.
#include "platform/report/print_rendered.h"

#include <QPrinter>

#include "platform/report/output.h"
#include "platform/report/preview_dialog.h"

namespace torq::report {

RenderedPrint printRendered(const Document& document) {
    RenderedPrint out;
    const int pages = int(document.pages.size());
    // Sets the result and its status line together, so the two cannot disagree; the 1 is the
    // number of copies.
    const auto say = [&](Destination destination, OutputResult result, const std::string& file) {
        out.result = result;
        out.said = outputStatus(document.title, destination, result, pages, 1, file);
    };
    // Tested before the printer, so an empty document opens neither the dialog nor the preview.
    if (pages == 0) {
        say(Destination::Printer, OutputResult::Empty, {});
        return out;
    }
    if (!printerInstalled()) {
        // The preview is modal, so the file name is final here; it is empty when no PDF was
        // written, and the status then counts pages shown.
        const std::string file = preview(document);
        if (!file.empty()) {
            say(Destination::Pdf, OutputResult::Done, file);
            return out;
        }
        say(Destination::Preview, OutputResult::Done, {});
        out.said += " No printer is installed on this computer.";
        return out;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!outputPrompts().askPrinter(printer)) {
        say(Destination::Printer, OutputResult::Cancelled, {});
        return out;
    }
    printDocument(document, printer);
    const std::string file = printer.outputFileName().toStdString();
    // The print dialog can itself send the job to a PDF file; both the format and a file name are
    // needed before the status says so.
    if (printer.outputFormat() == QPrinter::PdfFormat && !file.empty())
        say(Destination::Pdf, OutputResult::Done, file);
    else
        say(Destination::Printer, OutputResult::Done, {});
    return out;
}

}  // namespace torq::report
