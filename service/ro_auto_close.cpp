// The closing of several repair orders with full payment in cash.
#include "service/ro_auto_close.h"

#include <exception>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/repair_orders.h"

namespace torq::service {
namespace {

// Compared exactly, so the caller trims the stored type first. Parts invoices "PT", returns "RT",
// internal sales "IN" and credit memos "CR" fail the test and stay off the list.
bool offered(const std::string& type) {
    return type == "RO" || type == "WR" || type == "WH" || type == "DR";
}

// Turns each line break into a blank, then trims the ends: a refusal stored as " [ A ] \nB" comes
// back as "[ A ]  B".
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return std::string(utf8::trim(text));
}

}  // namespace

std::vector<AutoClosingRow> autoClosingRows(db::Session& session, const ClosingContext& context) {
    // The scan gathers record numbers only. The documents are loaded after the store is closed and
    // the settings are restored, so loading cannot move the header cursor being walked.
    std::vector<long long> recnos;
    {
        db::Session::SettingsGuard keep(session);
        session.setDeleted(true);
        session.setExact(false);  // the company's keys by prefix
        RepairOrderStore store(session, context.company, Generation::current());
        db::Cursor& h = store.header();
        const std::string company = utf8::padRight(context.company, kCompanyWidth);
        for (h.seek(company); !h.eof() && h.padded("oe100") == company; h.skip())
            if (std::string(utf8::trim(h.text("oe147"))) != "H" &&
                offered(std::string(utf8::trim(h.text("oe146")))))
                recnos.push_back(h.recno());
    }
    std::vector<AutoClosingRow> rows;
    for (long long recno : recnos) {
        const auto d = loadClosingDocumentAt(session, context, recno);
        // A document that does not load by the time its turn comes is left out.
        if (!d) continue;
        rows.push_back({d->recno, d->number, d->customerName,
                        d->header.at("oe102").asDate(), d->taxes.customerTotal});
    }
    return rows;
}

std::string autoCloseDocument(db::Session& session, const ClosingContext& context,
                              long long recno, const ClosingSteps& steps) {
    const auto document = loadClosingDocumentAt(session, context, recno);
    if (!document) return "NOT ON FILE";
    const auto customer = document->header.find("oe154");
    const bool internal = customer != document->header.end() &&
                          utf8::trim(customer->second.asString()) == kInternalCustomer;
    ClosingPayment payment;
    payment.ticked.fill(false);
    payment.ticked[static_cast<int>(PaymentBox::Cash)] = true;
    payment.kind = paymentKind(PaymentBox::Cash);
    // Cash stays ticked for an internal customer, so the amount must be zero: checkClosing refuses
    // a ticked kind with an amount when de1o4 is off.
    payment.amount = internal ? Decimal::parse("0.00") : document->taxes.customerTotal;
    try {
        const ClosingChecks checks = checkClosing(session, context, *document, payment);
        if (checks.verdict == ClosingVerdict::Refused) return oneLine(checks.message);
        // Silent carries no message, so the text is chosen here: the document was already "H" when
        // loaded, or its number is blank.
        if (checks.verdict == ClosingVerdict::Silent)
            return document->status == "H" ? closedByAnotherUser(document->number)
                                           : "NO R.O. NUMBER";
        // The question counts as answered Yes and `newCustomer` is not looked at; the closing
        // makes a missing customer itself.
        const ClosingOutcome outcome = closeRepairOrder(session, context, *document, payment, steps);
        return outcome.closed ? std::string() : oneLine(outcome.message);
    } catch (const std::exception& e) {
        return oneLine(e.what());
    }
}

}  // namespace torq::service
