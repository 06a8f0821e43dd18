// The invoice copies: selection into tmp_invoices, then one copy per row.
#include "service/invoice_copies.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/repair_orders.h"

namespace torq::service {

namespace {

// `value` begins with the trimmed `typed` text (an empty text always).
bool beginsWith(std::string_view value, std::string_view typed) {
    // Trims the typed text alone; the value is compared as it stands, so capitals and leading
    // blanks count. "1HG" finds "1HGCM82", and a value shorter than the typed text never matches,
    // because substr then returns all of it and the lengths differ.
    const std::string_view t = utf8::trim(typed);
    return value.substr(0, t.size()) == t;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& copyDocumentTypes() {
    // Built on the first call and kept, so the returned reference stays good for later callers.
    static const std::vector<std::pair<std::string, std::string>> types = {
        {"RO", "REPAIR ORDER"},    {"WR", "WARRANTY"},
        {"WH", "WHOLESALE ORDER"}, {"CR", "CREDIT MEMO"},
        {"DR", "DEBIT MEMO"},      {"IN", "INTERNAL SALE"},
        {"PT", "PARTS INVOICE"},   {"RT", "PARTS INVOICE {RETURN}"}};
    return types;
}

int selectInvoiceCopies(db::Session& session, const CopiesRequest& request) {
    // Comes before the date test, so that a reversed range does not leave the rows of an earlier
    // selection for printInvoiceCopies to reprint.
    if (session.isOpen(kCopiesCursor)) session.close(kCopiesCursor);
    if (request.to < request.from) return 0;
    const std::string alias = "copies_oe001h";
    {
        // The block confines the two settings to the query; the loop below runs after the guard
        // has ended.
        db::Session::SettingsGuard keep(session);
        session.setExact(true);
        session.setDeleted(true);
        // The query narrows by company and closing date and sets the order. The VIN, name and type
        // are tested row by row afterwards, where typed characters are plain text.
        db::Query(session)
            .from("oe001h", "h")
            .where("h.oe100", db::CompareOp::Equal,
                   Value::character(keyPart(utf8::trim(request.company), kCompanyWidth)))
            .whereBetween("h.oe132", Value::date(request.from), Value::date(request.to))
            .orderBy("h.oe102")
            .orderBy("h.oe101")
            .into(alias);
    }
    db::Cursor& found = session.cursor(alias);
    // Takes its columns from the query's result, which must therefore still be open here. Rows are
    // appended in the order they are read, so the query's order carries over.
    db::Cursor& out = session.createCursorLike(kCopiesCursor, found);
    const std::string type(utf8::trim(request.type));
    for (found.goTop(); !found.eof(); found.skip()) {
        if (!beginsWith(found.padded("oe103"), request.vin)) continue;
        if (!beginsWith(found.padded("oe107"), request.companyName)) continue;
        if (!type.empty() && utf8::trim(found.text("oe146")) != type) continue;
        out.appendFrom(found);
    }
    // `found` refers to this cursor and must not be used from here on.
    session.close(alias);
    out.goTop();
    return int(out.recordCount());
}

std::vector<std::string> printInvoiceCopies(db::Session& session, const ReprintSettings& settings,
                                            const ReprintPreview& preview) {
    std::vector<std::string> shown;
    if (!session.isOpen(kCopiesCursor)) return shown;
    // The numbers and types first: the copies open and close cursors of
    // their own between two rows.
    std::vector<std::pair<std::string, std::string>> documents;
    // This reference is used for the gathering loop alone; the loop over the copies works from the
    // strings in `documents`.
    db::Cursor& rows = session.cursor(kCopiesCursor);
    for (rows.goTop(); !rows.eof(); rows.skip())
        documents.emplace_back(rows.text("oe101"), std::string(utf8::trim(rows.text("oe146"))));
    try {
        for (const auto& [number, type] : documents) {
            const std::string layout =
                type == "PT" || type == "RT"
                    ? parts_invoice_reprint(session, settings, number, {}, preview)
                    : invoice_reprint(session, settings, number, {}, preview);
            // An empty layout means that nothing was previewed for this document; the loop goes on
            // with the next one.
            if (!layout.empty()) shown.push_back(layout);
        }
    } catch (...) {
        // A copy that throws ends the run: the documents after it are not printed, and the work
        // cursor is closed before the error goes on to the caller.
        session.close(kCopiesCursor);
        throw;
    }
    session.close(kCopiesCursor);
    return shown;
}

}  // namespace torq::service
