// How the sub-ledgers' report screens run a layout over the cursors they
// built: the rows selected, the layout read from the program's layout
// folders, each output in turn, and the report's cursors closed after, on
// an error as well.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report/report_output.h"

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::ledger::ui {

// Runs `layout` of `form`'s location over the cursor `rows` of its session
// to each of `outputs` in turn, stopping at one that finds no row, then
// closes those of `close` that are open. True when the last output run
// listed something.
bool runReportLayout(framework::ui::cbaseform& form, const char* layout, const char* rows,
                     std::initializer_list<report::OutputRequest> outputs,
                     std::initializer_list<std::string_view> close);

// Where a report screen's run goes: to the file `fileName` of kind `file`
// when one is given, else "PRINT" to the printer and any other output to
// the preview.
report::OutputRequest reportOutput(const std::string& output,
                                   std::optional<report::Destination> file,
                                   const std::string& fileName);
// runReportLayout of an open-item report, closing header1, summary_rpt and
// detail_rpt after.
bool runOpenItemReport(framework::ui::cbaseform& form, const char* layout, const char* rows,
                       std::initializer_list<report::OutputRequest> outputs);

// The "Analysis" button: for "SUPERVISOR" or a user with right 40, the
// analysis screen `formClass` opens again for as long as it answers true,
// the report screen stepping aside meanwhile.
void openAnalysis(framework::ui::cbaseform& form, const char* formClass);

}  // namespace torq::ledger::ui
