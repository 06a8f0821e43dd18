// The invoice transfer between customers: the whole move and the pair of notes.
#include "receivables/invoice_transfer.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::trimmedRight;

// Moves an invoice, or an amount of it, between two customers by comparing the amount with the
// balance summed from the open lines. An amount equal to the balance rekeys the existing rows of
// `ar001`; any other amount leaves them alone and adds two opposite notes. The reads and the
// writes run inside one detail::inUnit call, and a refusal leaves it as an exception that is
// turned into a message outside.
constexpr int kStop = 16;

// Thrown inside the unit of work so that the lambda is left at once, even from within the row
// loop; transfer_invoice catches it after the unit has ended.
struct Refused {
    ledger::LedgerMessage message;
};

ledger::LedgerMessage refusal(const std::string& text) {
    return {text, kStop, "Warning", false};
}

// A customer that isn't found gives an empty name, so the note gets a blank reference and the
// transfer still goes on.
std::string nameOf(db::Session& session, const AdjustmentCompany& company,
                   const std::string& number, bool other) {
    const auto k = adjustment_customer(session, company, number, other);
    return k ? std::string(utf8::leftChars(k->name, 15)) : std::string();
}

}  // namespace

TransferResult transfer_invoice(db::Session& session, const AdjustmentCompany& company,
                                const TransferRequest& r) {
    const std::string c = detail::checkedCompany(company.code);
    const std::string customer = detail::checkedAccount(r.customer);
    const std::string target = detail::checkedAccount(r.target);
    const std::string invoice = detail::checkedDocument(r.invoice);
    detail::checkAmount(r.amount, "The transfer amount");
    TransferResult result;
    // Neither done nor a message is set here. The test also lets the row loop below end: with the
    // same account on both sides a changed row would keep its key and be found again.
    if (customer == target) return result;
    const bool targetOther = transferTargetInOther(r.customerInOther, r.otherTicked);
    try {
        detail::inUnit(session, [&] {
            OpenItems open(session);
            const std::vector<ReceivableLine> lines = open.lines(c, customer, invoice);
            if (lines.empty())
                throw Refused{refusal("INVOICE " + invoice +
                                      " IS NO LONGER OPEN\nNOTHING HAS BEEN TRANSFERRED")};
            // Payments and credits count with their sign: lines of 500.00 and -200.00 give 300.00,
            // so only a request for 300.00 moves the whole invoice.
            Decimal balance;
            for (const ReceivableLine& l : lines) balance = balance + l.amount;
            if (balance == r.amount) {
                if (!open.lines(c, target, invoice).empty())
                    throw Refused{refusal("CUSTOMER " + target + " ALREADY HAS LINES ON INVOICE " +
                                          invoice + "\nNOTHING HAS BEEN TRANSFERRED")};
                detail::ScopedTable items(session, "ar001", kOpenItemOrder);
                const std::string key = padded(c, kCompanyWidth) + padded(customer, kAccountWidth) +
                                        padded(invoice, kDocumentWidth);
                // Each changed line leaves the customer's key: the next one
                // is sought afresh.
                while (items->seek(key)) {
                    db::UnlockOnExit release(*items);
                    // A lock can fail after earlier rows were already changed; the exception then
                    // has to leave the unit, not just the loop.
                    if (!items->lock())
                        throw Refused{refusal("INVOICE " + invoice +
                                              " IS IN USE BY ANOTHER USER\nNOTHING HAS BEEN "
                                              "TRANSFERRED")};
                    items->replace("ar101", Value::character(target));
                    items->replace("ar116", targetOther);
                }
                result.whole = true;
                result.done = true;
                return;
            }
            const std::string firstName = nameOf(session, company, customer, r.customerInOther);
            const std::string targetName = nameOf(session, company, target, targetOther);
            ReceivableLine note;
            note.company = c;
            note.document = invoice;
            note.date = r.today;
            note.currency = lines.back().currency;
            note.remarks = "*TSFR";
            ReceivableLine from = note;
            from.account = customer;
            // With 100.00 the customer gets a "C/N" of -100.00 and the target a "D/N" of 100.00;
            // with -40.00 the customer gets a "D/N" of 40.00 and the target a "C/N" of -40.00.
            // Each note's reference names the other party.
            from.type = r.amount.sign() > 0 ? "C/N" : "D/N";
            from.amount = -r.amount;
            from.reference = targetName;
            add_transfer_note(session, from);
            ReceivableLine to = note;
            to.account = target;
            to.type = r.amount.sign() < 0 ? "C/N" : "D/N";
            to.amount = r.amount;
            to.reference = firstName;
            to.interCompany = targetOther;
            add_transfer_note(session, to);
            result.done = true;
        });
    } catch (const Refused& refused) {
        // A fresh result is returned, so no flag set before the refusal can reach the caller.
        TransferResult none;
        none.messages.push_back(refused.message);
        return none;
    }
    return result;
}

}  // namespace torq::receivables
