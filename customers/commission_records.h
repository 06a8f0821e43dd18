// The salespeople's commission records `cm001`: one row per commission a
// document earns, keyed by company, salesperson, document and sequence
// (`CM001A`). The receivable invoice save appends one and the invoice delete
// list removes it; the deals subsystem's commission side completes the table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::customers {

// Declares `cm001` (step 3).
void declareCommissionTables(db::Catalogue& catalogue);

// Every field the invoice save writes; texts without trailing blanks,
// amounts signed as stored (negative for a credit note).
struct CommissionRecord {
    std::string company;      // cm100
    std::string salesperson;  // cm101
    std::string document;     // cm102
    std::string sequence;     // cm103, "  1"
    std::string customer;     // cm104
    std::string type;         // cm105
    Date date;                // cm106
    Decimal total;            // cm107
    std::string currency;     // cm108
    std::string province;     // cm109
    Decimal commission;       // cm110
    Decimal amount;           // cm111
    Decimal discount;         // cm112
    Decimal freight;          // cm113
    Decimal gst;              // cm114
    Decimal pst;              // cm115
    // cm116: "*" when the commission is already posted to the ledger, so
    // that the commission journal leaves it.
    std::string posted;
    long long recno = 0;

    friend bool operator==(const CommissionRecord&, const CommissionRecord&) = default;
};

// Appends the record, locked while its fields are set; joins the session's
// unit of work (the caller's save). Returns its record number.
long long append_commission_record(db::Session& session, const CommissionRecord& record);

// The company's live record of a salesperson, document and sequence.
std::optional<CommissionRecord> find_commission_record(db::Session& session,
                                                       std::string_view company,
                                                       std::string_view salesperson,
                                                       std::string_view document,
                                                       std::string_view sequence = "  1");

// Removes the record by its key as shared rows leave a company table: a
// blank company code, then deleted. False when there is none. Joins the
// session's unit of work.
bool remove_commission_record(db::Session& session, std::string_view company,
                              std::string_view salesperson, std::string_view document,
                              std::string_view sequence = "  1");

}  // namespace torq::customers
