// What the deal-form programs share: their line images (a text shifted by
// the left offset and cut at the form's width), the way they show years,
// odometers, names and dates, their work cursors, and printing or writing
// a layout from one of them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db
namespace torq::report {
class LayoutStore;
}

namespace torq::customers {

struct FormProgramCall;

// `left` blanks and `content`, cut at kFormLineWidth characters.
std::string formText(int left, std::string_view content);
// A year as four digits, four blanks for 0.
std::string formYear(long long year);
// An odometer as seven right-aligned digits, empty for 0.
std::string formOdometer(long long odometer);
// The first name and initial joined by a blank and trimmed, a blank and the
// last name, each trimmed.
std::string formFullName(std::string_view first, std::string_view initial, std::string_view last);
// The trimmed company name `cu105` of `row`, else the full name of `cu102`
// to `cu104`.
std::string formBuyerName(const db::Cursor& row);
// A date as text with its four-digit year, in the session's date format.
std::string formDate(const db::Session& session, Date date);

// Creates (replacing an open one) the work cursor `alias` of line images:
// `col1` C(132) and `pg` N(3).
db::Cursor& createLineCursor(db::Session& session, const char* alias);
// Adds a line on page 1.
void addLine(db::Cursor& lines, const std::string& text);

// Runs layout `layout` from `alias` (from its first row): for Print into
// the call's pages, or without them to the printer dialog (the preview
// without a printer); to `file` in the call's folder for Email.
void outputForm(db::Session& session, const report::LayoutStore& layouts, const char* layout,
                const char* alias, const FormProgramCall& call, const std::string& file);

// Closes `alias` when it goes.
struct FormCursorCloser {
    db::Session& session;
    const char* alias;
    ~FormCursorCloser();
};

}  // namespace torq::customers
