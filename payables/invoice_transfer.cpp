// The transfer of an open invoice to another supplier.
#include "payables/invoice_transfer.h"

#include "payables/payable_access.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

// Moves an open invoice by checking the codes, then, inside one unit of work, testing that the
// source has lines and the target has none, and rewriting the supplier code line by line. A
// refusal found inside the unit is thrown as this type, so that it leaves the unit before the
// outer catch turns it into a result carrying the message.
struct Refused {
    ledger::LedgerMessage message;
};

}  // namespace

InvoiceTransferResult transfer_supplier_invoice(db::Session& session, std::string_view company,
                                                std::string_view supplier, std::string_view invoice,
                                                std::string_view target) {
    const std::string c = detail::checkedCompany(company);
    const std::string from = detail::checkedSupplier(supplier);
    const std::string to = detail::checkedSupplier(target);
    const std::string document = detail::checkedDocument(invoice);
    InvoiceTransferResult result;
    // Without this early return the invoice's own lines would be found under the target and the
    // transfer refused. The result has done false and no message.
    if (from == to) return result;
    try {
        detail::inUnit(session, [&] {
            if (document_lines(session, c, from, document).empty())
                throw Refused{ledger::refusalMessage(
                    "INVOICE " + document + " IS NO LONGER OPEN\nNOTHING HAS BEEN TRANSFERRED")};
            if (!document_lines(session, c, to, document).empty())
                throw Refused{ledger::refusalMessage("SUPPLIER " + to +
                                                     " ALREADY HAS LINES ON INVOICE " + document +
                                                     "\nNOTHING HAS BEEN TRANSFERRED")};
            detail::ScopedTable items(session, "pa001", "PA001A");
            const std::string key = detail::padded(c, kCompanyWidth) +
                                    detail::padded(from, kSupplierWidth) +
                                    detail::padded(document, kDocumentWidth);
            // Each rewritten line leaves the supplier's key: the next one is
            // sought afresh.
            while (items->seek(key)) {
                // Declared before the lock is tried, so each row is released at the end of its
                // pass, also when the refusal below is thrown.
                db::UnlockOnExit release(*items);
                if (!items->lock())
                    throw Refused{
                        ledger::refusalMessage("INVOICE " + document +
                                               " IS IN USE BY ANOTHER USER\nNOTHING HAS BEEN "
                                               "TRANSFERRED")};
                items->replace("pa101", Value::character(to));
                ++result.lines;
            }
            result.done = true;
        });
    } catch (const Refused& refused) {
        InvoiceTransferResult none;
        none.messages.push_back(refused.message);
        return none;
    }
    return result;
}

}  // namespace torq::payables
