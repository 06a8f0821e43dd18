// The invoice entry's control numbers and entry checks.
#include "payables/invoice_entry_checks.h"

#include <charconv>

#include "payables/payable_access.h"
#include "payables/payable_lines.h"
#include "payables/payable_register.h"
#include "payables/payable_tables.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/counters.h"

namespace torq::payables {

using detail::trimmed;

// The number is drawn at the call itself, so a caller that gives up the entry afterwards has to
// pass it to voidinvoice.
std::string get_invoice_number(db::Session& session, std::string_view company) {
    return detail::zeroFilled(shell::draw_counter(session, detail::checkedCompany(company), "011"),
                              kDocumentWidth);
}

VoidOutcome voidinvoice(db::Session& session, std::string_view company, std::string_view supplier,
                        std::string_view control) {
    const std::string c = detail::checkedCompany(company);
    const std::string number = trimmed(control);
    if (number.empty()) return VoidOutcome::Nothing;
    long long value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be digits of one number: "0001234" reads as 1234, while "12A" stops at
    // the A and does nothing, where a looser test would go on with number 12.
    if (error != std::errc() || end != number.data() + number.size()) return VoidOutcome::Nothing;
    db::Session::Transaction unit(session);
    // The give-back runs under the counter row's lock and inside the unit,
    // so the placeholder and the give-back are decided under one lock.
    if (!db::readCounter(session, shell::counterRow(c, "011"))) return VoidOutcome::Nothing;
    VoidOutcome outcome = VoidOutcome::GivenBack;
    // The answer picks the branch. With control "1000005" and the counter still at 1000005, the
    // counter steps back and no row is added; with the counter already at 1000007 it stays, and
    // the number gets its placeholder row.
    if (!shell::giveBackCounter(session, c, "011", value)) {
        add_void_placeholder(session, c, supplier, number);
        outcome = VoidOutcome::Placeholder;
    }
    unit.commit();
    return outcome;
}

long long getrec_sync_id(db::Session& session, std::string_view company) {
    return shell::draw_counter(session, detail::checkedCompany(company), "025");
}

bool isDuplicateReference(db::Session& session, std::string_view company, std::string_view supplier,
                          std::string_view reference) {
    return find_by_reference(session, company, supplier, reference).has_value();
}

// An amount of 0.00 passes, since only a sign below zero is refused.
bool amountRefused(const Decimal& amount) {
    return amount.sign() < 0;
}

EntryChecks entryChecksOf(std::string_view box) {
    static const char* const both[] = {"txtPer1", "txtPA305",   "txtPA306", "txtPer2",
                                       "txtPer3", "txtPer2itc", "cmbType"};
    static const char* const duplicateOnly[] = {
        "txtDesc",  "txtPA304", "txtPA307", "txtPA308",   "txtPA3B7",
        "cmbPA310", "cmbPA311", "txtPer4",  "txtDueDate", "txtDiscountDate"};
    for (const char* b : both)
        if (box == b) return {true, true};
    for (const char* b : duplicateOnly)
        if (box == b) return {true, false};
    // The 38 account boxes of the distribution lines.
    if (box.size() > 5 && box.substr(0, 5) == "txtGL") {
        // The length test above leaves at least one character here, so reading digits[0] below is
        // valid.
        const std::string_view digits = box.substr(5);
        int n = 0;
        for (char ch : digits) {
            if (ch < '0' || ch > '9') return {};
            n = n * 10 + (ch - '0');
        }
        // "txtGL7" and "txtGL38" run both checks; "txtGL0", "txtGL07" and "txtGL39" run none, as a
        // leading zero or a number outside 1 to 38 names no line.
        if (digits.size() <= 2 && n >= 1 && n <= 38 && digits[0] != '0') return {true, true};
    }
    return {};
}

Date firstfollowing(const Date& invoiceDate, int days, bool firstFollowing) {
    if (invoiceDate.isEmpty()) return Date();
    // Only the two terms fields are filled, so the due date comes from the same dueDate rule that
    // takes a supplier's terms.
    Supplier terms;
    terms.terms = days;
    terms.termsOnDay = firstFollowing;
    return dueDate(terms, invoiceDate);
}

std::string paymentPositionAfterTerms(const std::vector<std::string>& ticked) {
    static const std::pair<const char*, const char*> order[] = {
        {"Cash", "Invoice"}, {"Check", "Cash"}, {"Debit", "Check"}, {"Visa", "Debit"},
        {"M/C", "Visa"},     {"AMEX", "M/C"},   {"Other", "AMEX"}};
    // The outer loop walks the fixed box order, so the order of `ticked` has no effect: {"Visa",
    // "Cash"} gives "Invoice", because "Cash" is tested first.
    for (const auto& [box, target] : order)
        for (const std::string& t : ticked)
            if (t == box) return target;
    return {};
}

InvoiceDateCheck checkInvoiceDate(const Date& date, const Date& today, bool supervisor) {
    if (date.isEmpty()) return InvoiceDateCheck::Accepted;
    // This limit comes before the supervisor test and so binds both kinds of user. Both day limits
    // are inclusive: today + 365 and, for other users, today - 60 are still accepted.
    if (date > today.addDays(365)) return InvoiceDateCheck::AfterAYear;
    if (supervisor ? date.year() < 1980 : date < today.addDays(-60))
        return InvoiceDateCheck::TooEarly;
    return InvoiceDateCheck::Accepted;
}

}  // namespace torq::payables
