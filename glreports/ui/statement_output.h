// Where a financial statement goes once its lines are composed: an e-mail
// with the statement as a PDF when an address is given, else the PDF file,
// the spreadsheet file (then previewed) or both, else the preview. A
// statement without lines shows, writes and sends nothing. The programs of
// the financial statement setup (misc/gl500) deliver through it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "glreports/statement_lines.h"

namespace torq::db {
class Session;
}
namespace torq::framework::ui {
struct FormContext;
}

namespace torq::glreports::ui {

struct StatementDelivery {
    std::string layout;  // "GL500"
    std::string kind;    // the e-mailed file's kind: "BS", "PL"
    std::string title;   // the subject's and status line's word: "Balance Sheet"
    StatementWidth width = StatementWidth::BalanceSheet;
    // The headings name the budgets in rept105 and rept107 while the lines
    // hold them in rept107 and rept109 (the profit and loss statement with
    // the budget alone): the spreadsheet writes the headings over their
    // figures.
    bool budgetHeadingsShifted = false;
    bool pdf = false;
    bool spreadsheet = false;
    std::string file;   // the PDF's or spreadsheet's name
    std::string email;  // not blank: mail it there
};

// The delivery on `layout` of a statement program's request (its pdf,
// spreadsheet, file and email values).
template <class Request>
StatementDelivery statementDelivery(const Request& request, std::string layout, std::string kind,
                                    std::string title, StatementWidth width) {
    StatementDelivery d;
    d.layout = std::move(layout);
    d.kind = std::move(kind);
    d.title = std::move(title);
    d.width = width;
    d.pdf = request.pdf;
    d.spreadsheet = request.spreadsheet;
    d.file = request.file;
    d.email = request.email;
    return d;
}

// The spreadsheet of the lines: the columns rept101 onward (to rept104 for
// the balance sheet), amounts as numbers, other texts as text; with
// `budgetHeadingsShifted` a heading's rept105 and rept107 go to the columns
// of rept107 and rept109. Throws
// report::OutputError when the file cannot be written.
void writeStatementSheet(const std::vector<StatementLine>& lines, StatementWidth width,
                         const std::string& path, bool budgetHeadingsShifted = false);

// Delivers the statement by the first mode that applies; the status line
// says what was done. A file that cannot be written is said in a box.
// `graphics` holds SIGNATURE.JPG.
void deliverStatement(const framework::ui::FormContext& context, db::Session& session,
                      const StatementHeader& header, const std::vector<StatementLine>& lines,
                      const StatementDelivery& delivery, const std::filesystem::path& graphics);

}  // namespace torq::glreports::ui
