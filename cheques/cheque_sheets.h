// Cheques on single sheets without a screen: the report cursor `cheque`
// the cheque layouts read, and the sheets written to one PDF (the
// attachment of a cheque run's e-mail, a run to file).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cheques/cheque_print.h"
#include "platform/report/render.h"
#include "platform/report/report_data.h"

namespace torq::cheques {

// The `cheque` cursor over `rows`, as the layouts read them.
report::MemoryTable chequeTable(const std::vector<ChequeRow>& rows);

// The `cheque` cursor over `rows` and the one-row tables a layout reads
// beside it.
std::vector<report::MemoryTable> chequeTables(const std::vector<ChequeRow>& rows,
                                              const std::vector<report::MemoryTable>& beside);

// The one-row report header `header1` of the cheque listings and of a
// cheque on plain paper: `rpt100` the title, `rpt101` the company name,
// `rpt102` its address, `rpt103` the selection.
report::MemoryTable chequeReportHeader(const std::string& title, const std::string& company,
                                       const std::string& address, const std::string& selection);

// The title of every cheque sheet printed.
inline constexpr const char* kChequesTitle = "Checks";

// The page layout `layoutName` of `folders`, titled kChequesTitle. Throws
// as the layout store does.
report::Layout chequeSheetsLayout(const std::vector<std::filesystem::path>& folders,
                                  const std::string& layoutName);

// The sheets of `rows` written to the PDF `file` whole or not at all;
// false for no rows (no file). Throws report::OutputError when the file
// cannot be written, and report::RenderCancelled when options.keepGoing
// stopped it (no file left under the name). `beside` as chequeTables.
bool writeChequeSheetsPdf(const std::vector<std::filesystem::path>& folders,
                          const std::vector<ChequeRow>& rows, const std::string& layoutName,
                          const std::string& file, const report::RenderOptions& options = {},
                          const std::vector<report::MemoryTable>& beside = {});

}  // namespace torq::cheques
