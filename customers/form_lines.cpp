// The deal-form programs' shared line images, texts, cursors and output.
#include "customers/form_lines.h"

#include "customers/deal_form_programs.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/print_rendered.h"
#include "platform/report/render.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::customers {

using utf8::trimmed;

// Turns deal values into fixed-width text lines and puts them out through a report layout. A
// caller opens a work cursor with createLineCursor, fills it with addLine and passes its alias to
// outputForm, which renders the layout over the rows. The session finds the cursor by that alias,
// so it has to stay open until the output is done; FormCursorCloser then closes it on any way out
// of the scope.
std::string formText(int left, std::string_view content) {
    const std::string line = std::string(size_t(std::max(left, 0)), ' ') + std::string(content);
    return std::string(utf8::leftChars(line, kFormLineWidth));
}

std::string formYear(long long year) {
    return year == 0 ? std::string(4, ' ') : str(Decimal::fromInt(year), 4);
}

// Unlike formYear, zero gives no blanks here, so text joined directly behind it moves seven
// columns to the left.
std::string formOdometer(long long odometer) {
    return odometer == 0 ? std::string() : str(Decimal::fromInt(odometer), 7);
}

// The inner trim removes the joining blank when the initial is empty: "ANN", "", "LEE" gives "ANN
// LEE".
std::string formFullName(std::string_view first, std::string_view initial, std::string_view last) {
    return trimmed(trimmed(first) + " " + trimmed(initial)) + " " + trimmed(last);
}

std::string formBuyerName(const db::Cursor& row) {
    const std::string company = trimmed(row.text("cu105"));
    if (!company.empty()) return company;
    return formFullName(row.text("cu102"), row.text("cu103"), row.text("cu104"));
}

std::string formDate(const db::Session& session, Date date) {
    ValueSettings settings;
    settings.century = true;
    settings.dateFormat = session.settings().dateFormat;
    return dtoc(date, settings);
}

db::Cursor& createLineCursor(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
    using F = db::FieldDecl;
    // `col1` is as wide as formText's cut, so a line built there fits whole.
    return session.createCursor(
        alias,
        db::TableDecl(alias, {F::character("col1", int(kFormLineWidth)), F::numeric("pg", 3, 0)}));
}

void addLine(db::Cursor& lines, const std::string& text) {
    lines.append({{"col1", Value::character(text)}, {"pg", Value::numeric(Decimal::fromInt(1))}});
}

void outputForm(db::Session& session, const report::LayoutStore& layouts, const char* layout,
                const char* alias, const FormProgramCall& call, const std::string& file) {
    const report::Layout loaded = layouts.load(layout);
    session.select(alias);
    session.cursor(alias).goTop();
    report::SessionData rows(session, alias);
    // Email is decided first: the PDF goes to the folder, and neither `call.pages` nor the printer
    // is used.
    if (call.output == FormOutput::Email) {
        report::renderPdf(loaded, rows, (call.folder / file).string());
        return;
    }
    report::Document pages = report::renderDocument(loaded, rows);
    if (call.pages) {
        report::appendPages(*call.pages, std::move(pages));
        return;
    }
    // The flag is set to true on a cancel but not reset otherwise, so the caller must start it at
    // false.
    if (report::printRendered(pages).result == report::OutputResult::Cancelled && call.cancelled)
        *call.cancelled = true;
}

FormCursorCloser::~FormCursorCloser() {
    if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::customers
