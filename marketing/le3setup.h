// The journal preview (misc/le3setup): which customers a follow-up letter
// run concerns, without running it. Customers now due for a thank-you,
// appointment, reminder or potential-lost letter, whose vehicle anniversary
// or birthday falls in a month, or (re-print) who received a letter whose
// event lies in a window; as a listing (JR003), a spreadsheet and the
// call centre's CSV file, or the web pages of the kinds.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "marketing/jr_setup.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// The form's controls.
struct JournalPreview {
    std::string company, companyName;
    std::string options;  // gccompaccessoptions: 39 and 40 are read
    bool thankYou = true, appointments = true, reminders = false, potentialLost = false;
    bool special = false;  // birthday & vehicle anniversary
    int month = 0;         // 1 to 12, 0 when none is chosen
    bool active = false, inactive = false;
    Date from[3], to[3];   // the appointment, reminder and potential-lost windows
    bool reprint = false;
    bool webPage = false;
    Date today;            // empty: today
};

// The form as it opens on `today`: thank-you and appointments ticked, the
// windows fmt_date 4 to 9.
JournalPreview openingPreview(Date today);

// False when a window's From is after its To (any window, ticked or not).
bool windowsInOrder(const JournalPreview& preview);

// The kinds: 1 thank-you, 2 appointment, 3 reminder, 4 potential lost,
// 5 vehicle anniversary, 6 birthday. Each selected row with its customer
// record (nullptr: a re-print event whose customer is not on file), valid
// during the call only.
using PreviewRow = std::function<void(int kind, const db::Cursor* customer)>;

// Visits the rows of the preview in order (current mode: the company's
// records in CU001A order, each through the ticked kinds in kind order;
// re-print: the company's history events in HI001A order), telling
// `progress` "Percent complete: n%" of the scanned table. In re-print the
// record is a row of a work cursor holding the cu001 `fields` only (the
// callback reads no other), its customers read together and lined up in
// the order of the events, not sought one by one; its record number is
// not the customer's. False when a Cancel stopped it.
bool forEachPreviewRow(db::Session& session, const JournalPreview& preview,
                       framework::RunProgress& progress, const std::vector<std::string>& fields,
                       const PreviewRow& row);

// The work cursors of the list path: header1 (xline1 to xline4, rpt101 the
// company name), results,
// resultsx and, in the current mode, export_table, each with one row per
// selected row. Returns the rows, or -1 when cancelled (the cursors then
// closed). The caller closes them with closePreviewCursors.
long long buildPreviewCursors(db::Session& session, const JournalPreview& preview,
                              framework::RunProgress& progress);
void closePreviewCursors(db::Session& session);

// The selection lines of header1, filled lines first.
std::vector<std::string> previewHeaderLines(const JournalPreview& preview);

// The CSV file of the current mode: internet/<prefix>-006<stamp>.CSV.
std::filesystem::path previewCsvPath(db::Session& session, const JournalPreview& preview,
                                     const std::filesystem::path& internet);

// Writes export_table to `path` in the written form (text::DelimitedWriter),
// through a temporary file renamed into place; the folder is made when
// missing. An empty last-service date is an empty field.
void writePreviewCsv(db::Session& session, const std::filesystem::path& path);

// The web pages of the preview (codes "013" to "016", "007" to "010"; per
// salesperson for kind 5 with option 39 and kind 6 with option 40). Nothing
// is written until every page is made; a Cancel before writes nothing.
JournalPagesDone writePreviewPages(db::Session& session, const JournalPreview& preview,
                                   const std::filesystem::path& internet,
                                   framework::RunProgress& progress);

}  // namespace torq::marketing
