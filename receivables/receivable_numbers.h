// The receivable document numbers and the two numbers that tie a receipt
// together, each drawn from the company's counter row in `bc001` under its
// row lock through the shell's counter rule:
// "009" documents, seven digits from 1000000, 9999999 followed by 1000001;
// "025" receipt sync ids from 1, 9999999 followed by 2; "013" on-account
// numbers from 100000, 999999 followed by 100001, written "*" + six digits.
//
// A counter never hands out a number in use: after a wrap (and at any
// other time) "009" passes over a number that a register row (`ar003`,
// void placeholders included) or an open item (`ar001`) of the company
// carries as its document number (or a history line, `ar002`, so that no
// closed document's key is used twice), and "013" one whose "*" document is in
// `ar001` or `ar002` of the company. Inside the session's open unit of work
// a draw belongs to it (rolled back with it); outside one it commits at once.
#pragma once

#include <string>
#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The next document number, C(7) with leading zeros, raising "009".
// Throws ReceivableError for an empty company or when every number is in
// use, db::DbError as the counter draw does (108 busy, 109 row held).
std::string get_invoice_number(db::Session& session, std::string_view company);

// What voidinvoice did with an abandoned number.
enum class VoidOutcome {
    GivenBack,    // it was the last number drawn: the counter went down by one
    Placeholder,  // a later number was drawn: an `ar003` row records it as void
    NoCounter,    // the company has no "009" row: nothing was done
};

// Gives an abandoned document number back or records it as void, as one
// unit of work under the counter row's lock: when "009" holds `number` it
// goes down by one so that the number is handed out again; otherwise an
// `ar003` row is appended with the company, `customer`, the number and the
// void mark `ar323` "*", every other field empty. Throws ReceivableError for
// an empty company or customer, or a number that is not seven digits.
VoidOutcome voidinvoice(db::Session& session, std::string_view company, std::string_view customer,
                        std::string_view number);

// The next receipt sync id, raising "025".
long long getchq_sync_id(db::Session& session, std::string_view company);

// The next on-account number as the document number "*" + six digits,
// raising "013".
std::string get_onaccount_number(db::Session& session, std::string_view company);

// The document number of an on-account number: "*" + six digits.
std::string onAccountDocument(long long number);

}  // namespace torq::receivables
