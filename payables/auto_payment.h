// The automatic payment selection (misc/pa5a_frm): the list of every
// supplier document due by a date with its balance, and "Execute", which
// pays the ticked rows with one payment and one queued cheque per supplier
// through the payment-record writers. Each supplier's payment lands whole
// or not at all (a few suppliers share a commit, under the company
// database's write lock): inside it each ticked document is read again,
// and one whose balance is no longer the listed one refuses that
// supplier's payment with nothing of it written; the other suppliers are
// paid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"
#include "payables/supplier_rules.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// One row of the grid `oGrid`.
struct AutoPaymentRow {
    bool ticked = true;        // c1
    std::string document;      // c2: pa102
    std::string type;          // c3: pa104 of the "  0" line
    Date date;                 // c4: pa105
    std::string invoice;       // c5 and invoice: pa109
    Decimal balance;           // c6 and c9: the sum of the document's lines
    std::string currencyText;  // c7
    Decimal amount;            // c8: the balance when listed
    std::string creditMark;    // c10: blank or "CR"
    Decimal discount;          // c11: 0 when listed
    bool applied = true;       // dirty
    std::string supplierName;  // c12: su102
    std::string supplier;      // c13: su101
};

// Whether a document is due by `by`: its due date when filled, else the
// supplier's terms (dueDate of supplier_rules.h) from the document date; or
// its discount date when filled and on or before `by`. An empty `by` is due
// for nothing.
bool autoPaymentDue(const Supplier& supplier, Date documentDate, Date dueDate, Date discountDate,
                    Date by);
// `c7`: the currency right-aligned in three characters and "$"; four blanks
// for none.
std::string autoCurrencyText(std::string_view currency);
// `c10`: blank for "INV", "D/N", "SRV", "NSF" and for "ADJ" of 0 or more on
// its own line; "CR" otherwise.
std::string autoCreditMark(std::string_view type, const Decimal& ownLine);

// The company's documents due by `by` whose balance is above 0, by supplier
// then control number, ticked and applied for their balance. A document
// whose supplier is not on file is left out (its cheque would have no
// payee).
std::vector<AutoPaymentRow> auto_payment_list(db::Session& session, std::string_view company,
                                              Date by);

// What "Execute" hands over.
struct AutoPaymentRun {
    std::string company;               // gcdealercode
    std::string country;               // gccountry: the currency of every row written
    std::string bank;                  // cmbBank
    Date today;                        // the payment date
    ValueSettings settings;            // the user's date format, for the stub
    std::vector<AutoPaymentRow> rows;  // in grid order
};

struct AutoPaidSupplier {
    std::string supplier;
    Decimal amount;
    long long syncId = 0;
    std::vector<std::string> settled;  // documents moved to history
};

struct AutoPaymentResult {
    std::vector<AutoPaidSupplier> paid;  // in supplier-code order
    std::vector<std::string> refused;    // suppliers changed since the list
    // One message naming every refused supplier; empty when none was.
    std::vector<ledger::LedgerMessage> messages;
};

// The question "Execute" asks first.
ledger::LedgerMessage autoPaymentQuestion();

// What "Execute" did, for the status bar once the screen has closed:
// "2 payments saved, 2517.65 in all; their cheques wait in the print
// queue.", with "; 1 supplier refused" when some were (named in their own
// box), or "Nothing paid.".
std::string autoPaymentNote(const AutoPaymentResult& result);

// The cheque stub of one supplier's ticked rows: per row the date text, two
// blanks, the supplier's invoice number in 15, three blanks, the type, three
// blanks, "$" and the amount in 11, a blank and the row's currency text;
// lines parted by CR.
std::string autoPaymentStub(const std::vector<const AutoPaymentRow*>& rows,
                            const ValueSettings& settings);

// Pays the ticked rows, supplier by supplier in code order; a supplier whose
// ticked amounts do not sum above 0 is skipped whole. Throws PayableError
// for a value the records refuse and db::DbError for table errors; the
// suppliers paid before then stay paid.
AutoPaymentResult execute_auto_payment(db::Session& session, const AutoPaymentRun& run);

}  // namespace torq::payables
