// Printing cheques: the rows of the `cheque` cursor on the stock the user
// chose, continuous forms as the 36-line image sent to the current
// printer, single sheets previewed on the company's layout, envelopes to
// the printer chosen in the print dialog; then, for sheets and envelopes
// when the company asks for it, the duplicate copy on plain paper.
#pragma once

#include <string>
#include <vector>

#include "cheques/cheque_history.h"
#include "cheques/cheque_print.h"
#include "cheques/cheque_sheets.h"
#include "platform/report/report_data.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {
struct FormContext;
}

namespace torq::cheques::ui {

// A request for `destination` with every other setting at its default.
inline report::OutputRequest outputTo(report::Destination destination) {
    report::OutputRequest request;
    request.destination = destination;
    return request;
}

// Where each kind of output goes; the defaults are the program's own.
struct ChequeDestinations {
    report::OutputRequest continuous = outputTo(report::Destination::DefaultPrinter);
    report::OutputRequest sheets = outputTo(report::Destination::Preview);
    report::OutputRequest envelopes = outputTo(report::Destination::Printer);
    report::OutputRequest duplicate = outputTo(report::Destination::Preview);
};

// The company option that offers the duplicate copy.
inline constexpr int kDuplicateCopyOption = 171;

// The register of history cheques' cursor `ChkList` over `lines`.
report::MemoryTable historyRegisterTable(const std::vector<RegisterLine>& lines);

// The layout of continuous forms: the line image in the fixed-pitch
// 11-point font, 14 points a line, `lines` lines to a form 8 1/2"
// wide (36 to a cheque of 7", the slips' own counts for theirs), one form
// after the other with nothing between them.
report::Layout continuousLayout(int lines = 36);

// The page layout `layoutName` of the output folder over `rows`, to
// `output` (Empty for no rows); the one step of every sheet and envelope
// print, the payroll cheques' included. `beside` are the one-row tables
// the layout reads beside `cheque` (the payer's `header1` of a cheque on
// plain paper).
report::OutputResult printChequeSheets(const framework::ui::FormContext& context,
                                       const std::vector<ChequeRow>& rows,
                                       const std::string& layoutName,
                                       const report::OutputRequest& output,
                                       const std::vector<report::MemoryTable>& beside = {});

// The same sheets written to the PDF `file` without a word to the user (the
// attachment of a run's e-mail); false for no rows. Throws as the PDF
// writer when the file cannot be written.
bool writeChequeSheetsPdf(const framework::ui::FormContext& context,
                          const std::vector<ChequeRow>& rows, const std::string& layoutName,
                          const std::string& file,
                          const std::vector<report::MemoryTable>& beside = {});

// Prints `rows` on `stock` (nothing for ChequeStock::None or no rows).
// `layoutLetter` is the company's `de1k2`; `longLines` how the line image
// prints stub lines over 50 characters; `settings` the user's date format.
// Asks the duplicate-copy question
// after sheets and envelopes when the company has option 171. Returns
// Cancelled when the user cancelled the print dialog.
report::OutputResult printCheques(const framework::ui::FormContext& context,
                                  const std::vector<ChequeRow>& rows, ChequeStock stock,
                                  const std::string& layoutLetter, LongStubLines longLines,
                                  const ValueSettings& settings,
                                  const ChequeDestinations& destinations = {});

}  // namespace torq::cheques::ui
