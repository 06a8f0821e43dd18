// Report outputs that need no dialog: PDF, one picture per page, plain text,
// a printer chosen by name, and the spreadsheet and CSV copies of a report or
// of a cursor. Each file is complete when the call returns; a file that
// cannot be written throws OutputError and is not reported done. The PDF,
// spreadsheet and CSV outputs are written whole or not at all (WholeFile):
// one that fails or is cancelled leaves no file under its name.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/output_failure.h"
#include "platform/report/layout.h"
#include "platform/report/page.h"
#include "platform/report/render.h"
#include "platform/report/report_data.h"

class QPrinter;

namespace torq::db {
class Session;
}

namespace torq::report {

class OutputError : public db::OutputFailure {
  public:
    using db::OutputFailure::OutputFailure;
};

// A file written whole or not at all: the writer writes partial(), a name
// of its own beside `path`, and commit() puts it in the place of `path`.
// Left without commit (a failure, a Cancel), the partial file is removed,
// so nothing is left under the chosen name and a file there before stays
// as it was. The partial file is made new, never through a link, and takes
// the rights of the file it replaces (an attachment reserved owner-only
// stays owner-only); a new name gets the usual rights.
class WholeFile {
  public:
    explicit WholeFile(std::string path);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;
    const std::string& partial() const { return partial_; }
    // Throws OutputError when the file cannot take the chosen name.
    void commit();

  private:
    std::string path_;
    std::string partial_;
    bool committed_ = false;
};

// A PageSink that paints each page into a PDF file as it arrives, with
// real text, through the painter (paint.h): the output for what the
// program's own writer (pdf_file.h) does not draw. A report without pages
// gives one blank page.
class PdfWriterSink : public PageSink {
  public:
    explicit PdfWriterSink(std::string path);
    ~PdfWriterSink() override;
    void begin(const Document& document) override;
    void page(Page&& page, const Document& document) override;
    void end(const Document& document) override;

  private:
    struct Impl;
    std::string path_;
    Impl* impl_ = nullptr;
};

// A PDF file of the pages, written by the program's own writer
// (pdf_file.h), or by the painter's for a report that writer does not draw.
void writePdf(const Document& document, const std::string& path);
// Renders and writes page by page, without keeping the pages, as writePdf.
void renderPdf(const Layout& layout, ReportData& data, const std::string& path,
               const RenderOptions& options = {});
// renderPdf over the detail rows of `alias` in `session`'s data: true when
// the file was written whole, false when options.keepGoing stopped it (and
// no file was left).
bool renderedPdf(const Layout& layout, db::Session& session, const std::string& alias,
                 const std::string& path, const RenderOptions& options);

// One picture per page, "<stem>_<n>.<ext>" beside `path` (n from 1); the
// extension chooses PNG or JPEG (".png", ".jpg", ".jpeg"). Returns the files.
std::vector<std::string> writePictures(const Document& document, const std::string& path,
                                       int dotsPerInch = 150);

// Every page, one under the other, as one picture at `path` (the extension
// chooses PNG or JPEG as for writePictures): a message shows a longer
// report as a single picture.
void writeStackedPicture(const Document& document, const std::string& path, int dotsPerInch = 150);

// The pages as text on the grid of the layout's own font: lines end in CR LF,
// pages are separated by a form feed. Lines, boxes and pictures are left out.
std::string documentText(const Document& document);
void writeText(const Document& document, const std::string& path);

// Prints on a printer that is already set up (by the print dialog, or for a
// file). The paper follows the document's page size.
void printDocument(const Document& document, QPrinter& printer);
// Prints without a dialog on the printer of that name, or on the default
// printer when `printerName` is empty. Throws OutputError when there is no
// such printer.
void printDocument(const Document& document, const std::string& printerName);

// The report as a spreadsheet: every printed line a row, every field in the
// column of its left edge; numbers are numbers with the field's decimals as
// the cell format, dates are dates.
void writeXlsx(const Layout& layout, ReportData& data, const std::string& path,
               const RenderOptions& options = {});

// The detail cursor straight to a spreadsheet or a CSV file: a first row of
// column names, then one row per record from the first. `columns` picks and
// orders columns by name (all when empty; an unknown name throws
// OutputError). The cursor is left at end of file.
void writeXlsx(ReportData& cursor, const std::string& path,
               const std::vector<std::string>& columns = {});
// CSV after RFC 4180: CR LF line ends, a field quoted when it holds a comma,
// a quote or a line break. Numbers are their exact decimal text with the
// column's decimals, dates are written in the session's format with four
// digits for the year, logicals are TRUE and FALSE. A text that starts with
// = + - @, a tab or a carriage return gets a leading apostrophe so that a
// spreadsheet never takes it for a formula; numbers are never changed.
void writeCsv(ReportData& cursor, const std::string& path,
              const std::vector<std::string>& columns = {});

}  // namespace torq::report
