// The salespeople's commission records `cm001`: one row per commission a
// document earns, keyed by company, salesperson, document and sequence
// (`CM001A`), or by deal, person and role (`CM001B`). The receivable invoice
// save appends one and the invoice delete list removes it; the deal save
// keeps one row per filled slot of the deal; the adjustment entry appends
// rows, changes commissions and voids; the commission journal marks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::customers {

// Declares `cm001` (step 3; the marks, role, deal values, payroll fields
// and CM001B from the commission step).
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
    std::string voided;    // cm117: "*" voided, " " valid
    std::string payroll;   // cm118: " ", "+" ready, "*" imported
    std::string cleared;   // cm119: "*" cleared by the commission journal
    std::string adjusted;  // cm120: "*" entered or changed by hand
    std::string role;      // cm121: "SMAN1", "SMAN2", "-MGR-" on deal rows
    std::string dealText;  // cm122
    Date dealDate;         // cm123
    Decimal dealAmount;    // cm124
    std::string payRun;    // cm125
    std::string employee;  // cm126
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

// The record at a record number, deleted or not; nullopt past the table.
std::optional<CommissionRecord> read_commission_record(db::Session& session, long long recno);

// An adjustment row as the adjustment entry adds it: company, person,
// control number, type ("INV" or "C/N"), date, currency, commission and
// the figures as typed; the total is amount - discount + freight + GST +
// PST, the sequence "  1", the customer "V-0000000", the province "ON",
// the posted, void, payroll and cleared marks " " and the adjusted mark "*".
CommissionRecord adjustment_record(std::string_view company, std::string_view person,
                                   std::string_view control, std::string_view type, Date date,
                                   std::string_view currency, const Decimal& commission,
                                   const Decimal& amount, const Decimal& discount,
                                   const Decimal& freight, const Decimal& gst, const Decimal& pst);

// Rewrites the commission of a row with the adjusted mark "*"; sets or
// clears its void mark. Each under the row's lock (DbError record-in-use
// when another holds it), joining the caller's unit of work; false when
// the row is gone.
bool change_commission(db::Session& session, long long recno, const Decimal& commission);
bool set_commission_void(db::Session& session, long long recno, bool voided);

// Sets the cleared mark, and with `posted` the posted mark too, on each
// row, under their locks; joins the caller's unit of work. Throws
// record-in-use when a row is held by another.
void mark_commissions_cleared(db::Session& session, const std::vector<long long>& recnos,
                              bool posted);

// Gives back the records a payroll line imported (payroll state "*", with
// its payroll number `cm125` and employee `cm126`) when the line is
// removed before posting: each becomes ready again ("+", both numbers
// blank), so that a later payroll file can still pay it. Each under its
// lock, joining the caller's unit of work (record-in-use when another
// holds one); the number given back.
int give_back_payroll_commissions(db::Session& session, std::string_view company,
                                  std::string_view payRun, std::string_view employee);

// The records a payroll import of `salesperson` takes over `first` to
// `last` (both ends count): the company's live records of that code whose
// void mark is blank, whose payroll state is "+" and whose date lies in
// the range, in CM001A order. Reads only.
std::vector<CommissionRecord> ready_payroll_commissions(db::Session& session,
                                                        std::string_view company,
                                                        std::string_view salesperson, Date first,
                                                        Date last);

// What a payroll import marked: the records and the sum of their `cm110`.
struct PayrollCommissionMarks {
    std::vector<long long> recnos;
    Decimal total;
};
// Marks the ready records of ready_payroll_commissions paid through the
// payroll file `payRun` to `employee`: "*" in `cm118`, the two numbers in
// `cm125` and `cm126`. Each record is read again under its lock and left
// when it is no longer ready, so two imports of one salesperson mark each
// record once and the sum is of what this one marked. Joins the caller's
// unit of work; record-in-use when another holds a record.
PayrollCommissionMarks mark_payroll_commissions(db::Session& session, std::string_view company,
                                                std::string_view salesperson, Date first,
                                                Date last, std::string_view payRun,
                                                std::string_view employee);

// The commission slots of one deal as its save leaves them.
struct DealCommissionSlots {
    std::string company;       // cu100
    std::string customer;      // cu1d9
    std::string salesperson1;  // cu171, role "SMAN1"
    std::string salesperson2;  // cu172, role "SMAN2"
    std::string manager;       // cu169, role "-MGR-"
    Date delivered;            // cu160: cm106 and cm123
    std::string stockNumber;   // cu1a7: cm102 and cm122 (first 7 characters)
    Decimal sellingPrice;      // cu190: cm124
};

// How a deal's commission `cu1a6` is shared among its slots: without the
// split all of it goes to the first salesperson; with `cu2p3` on (cu002) by
// the percentages `cu2o6`, `cu2o7`, `cu2o8`, or by head count of the filled
// slots when company option 140 is on.
struct DealCommissionShare {
    Decimal commission;        // cu1a6
    bool split = false;        // cu2p3
    Decimal percents[3];       // cu2o6, cu2o7, cu2o8, in slot order
    bool byHeadCount = false;  // company option 140
};

// The share of a saved deal: `cu1a6` of the positioned cu001 row, the
// split of its cu002 row (none without one), option 140 of `companyOptions`.
DealCommissionShare deal_commission_share(db::Session& session, const db::Cursor& deal,
                                          std::string_view companyOptions);

// The commission of each slot (SMAN1, SMAN2, -MGR-) in cents: all to a
// filled first salesperson without the split, else by the percentages or
// by head count; the last filled slot takes what rounding leaves, so the
// filled slots' shares add up to the commission exactly. Empty slots get
// 0.00.
std::vector<Decimal> slot_commissions(const DealCommissionSlots& deal,
                                      const DealCommissionShare& share);

// Keeps one deal commission row per filled slot, found by CM001B: a slot
// that has its row keeps it (while uncleared, its document and deal values
// refreshed and, unless the adjustment entry changed it by hand (`cm120`
// "*"), its commission set to the slot's share of `share`); a cleared row
// is never rewritten; a slot whose person changed or was emptied loses its
// uncleared row of the role, a cleared one stays; a filled slot without a
// row gets one with the slot's share as commission, type "INV", sequence
// "  1", "  2" or "  3" by slot, posted mark "*" and blank void, payroll
// and cleared marks. Does nothing without a company or customer number.
// Joins the caller's unit of work; returns the rows appended.
int write_deal_commission_rows(db::Session& session, const DealCommissionSlots& deal,
                               const DealCommissionShare& share = {});

}  // namespace torq::customers
