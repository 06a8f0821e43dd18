// The shared vocabulary of the data layer: the result codes that data
// behaviours, business objects, forms and toolbars pass back and test, and
// the numbers of the cursor properties the data layer decides on. Callers
// test the codes by value.
#pragma once

namespace torq::framework {

// Result of every navigation, save, cancel, delete and new operation of the
// data behaviours, the business objects and the business-object forms.
namespace result {
inline constexpr int kDone = 0;
inline constexpr int kFirstRow = -1;     // now at the first row (or before it)
inline constexpr int kLastRow = -2;      // now at the last row (or past it)
inline constexpr int kNothingDone = -3;  // the row did not change; new appended nothing
inline constexpr int kNoRow = -4;        // delete removed the last visible row
inline constexpr int kOneRow = -5;       // a form's requery found exactly one row
inline constexpr int kEngineError = -6;  // an engine error already reported; do nothing more
// Above 1: the table engine's error number of a failed commit nobody recognised.

// Requery has a scale of its own.
inline constexpr int kRequeryDone = 1;    // re-run, or a table with nothing to re-run
inline constexpr int kRequeryFailed = 0;  // the view was not re-run
}  // namespace result

// The source kind of a cursor.
namespace cursor_kind {
inline constexpr int kLocalView = 1;   // a view over tables of the application database
inline constexpr int kRemoteView = 2;  // a view over a server connection (none in this system)
inline constexpr int kTable = 3;
}  // namespace cursor_kind

}  // namespace torq::framework
