// The adjustments journals' print cursors.
#include "ledger/adjustments_print.h"

#include <optional>

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

using F = db::FieldDecl;

// Turns prepared rows and header texts into two cursors, lets the caller's preview show them, and
// closes them again. The rows first go into a work cursor with a running number, and one ordered
// query then copies them from there into the detail cursor. The cursors live in the session under
// fixed aliases, so those names are freed before building as well as after the preview.
constexpr const char* kDetail = "Receipts";
constexpr const char* kWork = "tmpReceipts";
constexpr const char* kHeader = "header1";

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

}  // namespace

void printAdjustmentsJournal(db::Session& session, const AdjustmentsPrint& print,
                             const AdjustmentsPreview& preview) {
    for (const char* alias : {kHeader, kDetail, kWork}) closeIfOpen(session, alias);
    db::TableDecl work{kWork, print.fields};
    // The number exists only to sort the copy; seven digits leave room for 9,999,999 rows.
    work.fields.push_back(F::numeric("seq", 7, 0));
    db::Cursor& numbered = session.createCursor(kWork, work);
    long long seq = 0;
    // The work rows are written as one unit: one commit, not one per row.
    std::optional<db::Session::Transaction> unit;
    // Inside a caller's transaction `unit` stays empty, the commit below is skipped, and the
    // caller decides when the rows are committed.
    if (!session.inTransaction()) unit.emplace(session);
    for (const db::FieldValues& row : print.rows) {
        db::FieldValues values = row;
        values.emplace_back("seq", Value::numeric(Decimal::fromInt(++seq)));
        numbered.append(values);
    }
    if (unit) unit->commit();
    // The copy the layout prints, in one statement.
    db::Query copy(session);
    copy.from(kWork, "w");
    // Only the caller's fields are selected, so `seq` orders the copy without becoming a column of
    // it.
    for (const db::FieldDecl& f : print.fields) copy.select("w." + f.name, f.name);
    db::Cursor& receipts = copy.orderBy("w.seq").into(kDetail);
    db::Cursor& header = session.createCursor(
        kHeader, db::TableDecl{kHeader,
                               {F::character("rpt100", 60), F::character("rpt101", 45),
                                F::character("rpt102", 100), F::character("rpt103", 100),
                                F::character("rpt104", 8), F::character("rpt105", 8)}});
    header.append({{"rpt100", Value::character(print.title)},
                   {"rpt101", Value::character(cut(utf8::trim(print.companyName), 45))},
                   {"rpt102", Value::character(cut(utf8::trim(print.address), 100))},
                   {"rpt103", Value::character(cut(print.range, 100))},
                   {"rpt104", Value::character(cut(print.controlDefault, 8))},
                   {"rpt105", Value::character(cut(print.offsetDefault, 8))}});
    // The preview starts with the detail cursor selected and on its first row.
    receipts.goTop();
    session.select(kDetail);
    if (preview) preview(session, print.layout, kDetail);
    // The cursors go as soon as the preview returns, so a callback must not keep them for later
    // use.
    for (const char* alias : {kHeader, kDetail, kWork}) closeIfOpen(session, alias);
}

}  // namespace torq::ledger
