// The invoice void: its list, the receivable count and the void itself.
#include "service/invoice_void.h"

#include <optional>
#include <stdexcept>

#include "framework/audit_values.h"
#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"
#include "service/repair_orders.h"

namespace torq::service {

namespace {

std::string company5(std::string_view company) {
    return keyPart(utf8::trim(company), kCompanyWidth);
}

// The receivable key of a document: company + customer + invoice.
std::string receivableKey(std::string_view company, std::string_view customer,
                          std::string_view invoice) {
    // Only trailing blanks are dropped from customer and invoice, while the company is trimmed on
    // both sides. The key stops at the invoice, without a line part, so it covers all lines of the
    // document.
    return company5(company) + keyPart(utf8::trimRight(customer), 17) +
           keyPart(utf8::trimRight(invoice), kDocumentWidth);
}

std::vector<long long> receivableRecnos(db::Cursor& ar001, const std::string& key) {
    std::vector<long long> out;
    ar001.setOrder("AR001A");
    if (!ar001.seek(key)) return out;
    // Equal keys are adjacent in this order, so the walk ends at the first row that differs. The
    // padded fields are compared because the key is built at full widths.
    for (; !ar001.eof() &&
           ar001.padded("ar100") + ar001.padded("ar101") + ar001.padded("ar102") == key;
         ar001.skip())
        out.push_back(ar001.recno());
    return out;
}

bool seekHeader(db::Cursor& header, std::string_view company, std::string_view number) {
    header.setOrder("OE001A");
    const std::string n = keyPart(utf8::trimRight(number), kDocumentWidth);
    // A number that does not fill its width exactly is refused before the seek, since a shorter
    // key could match another document by its beginning.
    return n.size() == kDocumentWidth && header.seek(company5(company) + n);
}

}  // namespace

std::vector<ReprintListRow> voidList(db::Session& session, std::string_view company,
                                     ReprintListKey key) {
    std::vector<ReprintListRow> rows = reprintList(session, company, key, "");
    // Posted documents cannot be voided, so they are dropped; the order of the list stays.
    std::erase_if(rows, [](const ReprintListRow& r) { return r.posted; });
    return rows;
}

int receivableRows(db::Session& session, std::string_view company, std::string_view customer,
                   std::string_view invoice) {
    OpenedTable ar001(session, "ar001", "void_ar001_count");
    // Keeps receivables already marked deleted, such as those of an earlier void, out of the
    // count.
    session.setDeleted(true);
    return int(receivableRecnos(*ar001, receivableKey(company, customer, invoice)).size());
}

std::string voidCustomer(db::Session& session, std::string_view company, std::string_view number) {
    OpenedTable header(session, "oe001h", "void_oe001_customer");
    session.setDeleted(true);
    // An empty answer means no such header, or a header whose customer is empty.
    return seekHeader(*header, company, number) ? header->text("oe154") : std::string();
}

InvoiceVoidOutcome voidInvoice(db::Session& session, const InvoiceVoidRequest& request) {
    std::optional<db::Session::Transaction> unit;
    // Inside a caller's transaction no unit is opened, and the commit is left to the caller.
    if (!session.inTransaction()) unit.emplace(session);
    OpenedTable header(session, "oe001h", "void_oe001");
    OpenedTable ar001(session, "ar001", "void_ar001");
    session.setDeleted(true);
    // The receivable key is shorter than the index key, which goes on with the line, so the seek
    // must accept a match on the beginning.
    session.setExact(false);
    const std::string company = company5(request.company);
    if (!seekHeader(*header, company, request.number)) return InvoiceVoidOutcome::NoLongerOpen;
    // The lock is held to the end of the unit, so the invoice journal
    // cannot post the document while it is being voided.
    db::UnlockOnExit releaseHeader(*header);
    framework::marlock(*header);
    // Another user may have changed the row before the lock was granted; the checks below need its
    // present state, not the one the seek saw.
    header->refresh();
    if (header->isDeleted() || header->padded("oe100") != company ||
        utf8::trim(header->text("oe147")) != "H" || utf8::trim(header->text("oe185")) == "*")
        return InvoiceVoidOutcome::NoLongerOpen;
    // Taken from the locked row, so the receivable key and the audit row use the stored values and
    // not the request's.
    const std::string number = header->text("oe101");
    const std::string customer = header->text("oe154");

    const std::vector<long long> rows =
        receivableRecnos(*ar001, receivableKey(company, customer, number));
    // Exactly one receivable row may exist. Several, or none at all, end here with nothing
    // changed.
    if (rows.size() != 1) return InvoiceVoidOutcome::PaymentExists;
    ar001->go(rows.front());
    db::UnlockOnExit releaseReceivable(*ar001);
    framework::marlock(*ar001);
    // Read before the row is deleted, for the audit row below.
    const Decimal amount = ar001->decimal("ar106");
    ar001->markDeleted();
    // Blanking the company also takes the deleted row out of the document's key.
    ar001->replace("ar100", "");
    // Runs, when set, with both rows locked and the receivable already deleted, but the document
    // not yet voided.
    if (request.midway) request.midway();

    // The header is held and was checked above, so the document's own void
    // cannot refuse; should it, nothing of the unit may stay.
    if (voidDocument(session, company, number) != VoidOutcome::Voided)
        throw std::logic_error("the void of " + number + " was refused under its lock");
    // Written before the commit, so the audit row and the void stand or fall together.
    framework::writeAuditRow(
        session,
        {"oe001h",
         request.user,
         "VOID",
         company + number,
         {{"oe101", "", number}, {"oe154", "", customer}, {"ar106", "", amount.toString(2)}}});
    if (unit) unit->commit();
    return InvoiceVoidOutcome::Voided;
}

}  // namespace torq::service
