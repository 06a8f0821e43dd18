// Running a layout over report data: the rows are walked once, every field
// expression is parsed and bound once, and finished pages go to a PageSink
// (and, for spreadsheets, the printed values to a RowSink). Needs a running
// QGuiApplication for font metrics.
#pragma once

#include <QDateTime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/report/layout.h"
#include "platform/report/page.h"
#include "platform/report/report_data.h"

namespace torq::report {

struct RenderOptions {
    // Position (1-based) of the first label on the first sheet; 0 keeps the
    // layout's own `start`.
    int startLabel = 0;
    // Folders that picture files of a layout are looked up in (the
    // installation's graphics folder); names leaving them are refused.
    std::vector<std::filesystem::path> pictureFolders;
    // The moment the report is printed at, which every page shows: the
    // names _PRINTDATE (the date), _PRINTTIME (the time, "HH:MM") and
    // _PRINTED (both, the date with its four-digit year). Invalid: the
    // moment the render starts.
    QDateTime printedAt;
    // Told after each detail row read, with the rows read so far and the
    // rows there are to read (the detail rows times the runs a report that
    // prints its number of pages makes; 0 when the data does not know its
    // count); false stops the render there (RenderCancelled).
    std::function<bool(long long done, long long total)> keepGoing;
};

// Thrown out of a render that keepGoing stopped: nothing of the report is
// to be shown, printed or kept, and a file output leaves no file.
class RenderCancelled : public std::runtime_error {
  public:
    RenderCancelled() : std::runtime_error("The report was cancelled.") {}
};

// One printed value, for a spreadsheet: its column (the rank of its left
// edge among every field and text of the layout), the value as computed,
// and the text as printed. `decimals` is the format's for numbers, or the
// value's own when the format does not say.
struct Cell {
    int column = 0;
    Value value;
    std::string text;
    int decimals = 0;
};

// Receives the report as rows of cells: each band printed (the page header
// of the first page only, no page footers) gives one row per line of
// elements, top to bottom.
class RowSink {
  public:
    virtual ~RowSink() = default;
    virtual void row(const std::vector<Cell>& cells) = 0;
};

// Renders `layout` over `data` from its first row to end of file. Throws
// LayoutError (layout_file.h) when an expression names an unknown field,
// clashes in type or fails on a row; the message names the layout file and
// line. `data` is left at end of file.
void render(const Layout& layout, ReportData& data, PageSink& pages,
            const RenderOptions& options = {}, RowSink* rows = nullptr);

// render() into a Document held in memory (for the preview and printing).
Document renderDocument(const Layout& layout, ReportData& data, const RenderOptions& options = {});

// Adds the pages of `more` after those of `document`, their fonts taken into
// its font list: a run of forms rendered one at a time (one slip a print
// job) shown or written as one document. An empty `document` takes the
// page size and title of `more`.
void appendPages(Document& document, Document&& more);

}  // namespace torq::report
