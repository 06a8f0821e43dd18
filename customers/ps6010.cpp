// The vehicle identification strip's lines and its print.
#include "customers/ps6010.h"

#include "customers/deal_form_programs.h"
#include "customers/form_lines.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

constexpr const char* kLines = "rept";

std::string leftPadded(const db::Cursor& row, const char* field, size_t width) {
    return utf8::padRight(utf8::leftChars(row.text(field), width), width);
}

}  // namespace

void buildPs6010Lines(db::Session& session, const FormProgramCall& call) {
    const db::Cursor& deal = session.cursor(kReportForms);
    db::Cursor& lines = createLineCursor(session, kLines);
    for (int i = 0; i < call.top; ++i) addLine(lines, " ");
    addLine(lines, formText(call.left, leftPadded(deal, "cu146", 14) + " " +
                                           leftPadded(deal, "cu147", 13) + " " +
                                           formYear(deal.integer("cu145")) + std::string(10, ' ') +
                                           leftPadded(deal, "cu101", 17)));
    addLine(lines, " ");
    addLine(lines, formText(call.left, deal.text("cu1a7")));
    lines.goTop();
}

void ps6010(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call) {
    FormCursorCloser closer{session, kLines};
    buildPs6010Lines(session, call);
    FormProgramCall printed = call;
    printed.output = FormOutput::Print;
    outputForm(session, layouts, "PS1111A", kLines, printed, {});
}

}  // namespace torq::customers
