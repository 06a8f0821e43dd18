// Printing a document rendered already (a form and its extra pages, one
// after the other) as one job, the way the report screens print: the print
// dialog once, or the preview on a computer without a printer.
#pragma once

#include <string>

#include "platform/report/page.h"
#include "platform/report/report_output.h"

namespace torq::report {

// What printRendered did, and the status line that says it.
struct RenderedPrint {
    OutputResult result = OutputResult::Cancelled;
    // "<title>: 3 pages printed.", "<title>: written to <file>." when the
    // print dialog printed to a PDF file or the preview's PDF... wrote one,
    // "<title>: 3 pages shown. No printer is installed on this computer."
    // for a preview that wrote nothing, "<title>: not printed." when the
    // dialog was cancelled, "<title>: nothing to list." for no page.
    std::string said;
};

// Prints `document` through the print dialog, asked once for all its
// pages; on a computer without a printer (printerInstalled) shows it in the
// preview instead, whose PDF... writes it to a file. The title is the
// document's. Says nothing itself: the caller shows `said`. Throws
// OutputError when the printer cannot be written.
RenderedPrint printRendered(const Document& document);

}  // namespace torq::report
