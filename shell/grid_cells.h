// The rules of the grid-cell controls that list screens place in their grid
// columns: each one a plain function on one row of its host's work cursor
// and the host values it reads. The rules change the row they are given and
// return what the host has to do next; they touch no table. The shared-row
// writes of the approval and transport cells are in grid_cell_writes.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::shell {

// --- receipts and payments (`oGrid`) ----------------------------------------

// One open item of a receipt or payment. `c9` is signed: >= 0 an amount owed
// (a debit row), < 0 a credit. Amounts are N(10,2).
struct PaymentRow {
    bool c1 = false;  // selected
    Decimal c8;       // amount applied now
    Decimal c9;       // open balance, signed
    Decimal c11;      // discount taken now
    Decimal c14;      // early-payment discount offered (payment entry only)
    bool dirty = false;
};

// The applied amount kept within the row's balance: 0..c9 on a debit row,
// c9..0 on a credit row; a value outside becomes c9.
Decimal boundedAmount(const Decimal& amount, const Decimal& balance);

// The receipt entry's amount cell left with `edited`. `receiptAmount` is the
// receipt's amount, `otherApplied` the applied total of the other selected
// rows. On a debit row the bounded amount is then cut to what the receipt
// has left (never below 0).
void ar5AmountLeft(PaymentRow& row, const Decimal& edited, const Decimal& receiptAmount,
                   const Decimal& otherApplied);
// The receipt entry's select box: `row.c1` already holds the new tick.
void ar5SelectChanged(PaymentRow& row, const Decimal& receiptAmount, const Decimal& otherApplied);

// What the receipt control rule sets on the receipt entry.
struct ReceiptControls {
    Decimal txtapplied;  // "Amount to be Applied"
    bool saveAndReceipt = false;
    // The four ledger controls ("Update Ledger", the period, the previous
    // and future year boxes); none: left as they are.
    std::optional<bool> ledger;
};
struct ReceiptState {
    Decimal receiptAmount;  // txtamount
    Decimal applied;        // updateamount(true)
    bool applyCreditNote = false;
    bool applyOnAccount = false;
    std::string userId;
    bool position43 = false;  // the user's access option 43
};
ReceiptControls receiptControls(const ReceiptState& state);

// The payment entry's amount cell left with `edited` (also the automatic
// payment's).
void pa5AmountLeft(PaymentRow& row, const Decimal& edited);
// The payment entry's select box; `row.c1` holds the new tick.
void pa5SelectChanged(PaymentRow& row);
// The automatic payment's select box: the tick applies the balance less the
// discount already on the row.
void pa5aSelectChanged(PaymentRow& row);
// Whether the payment entry's "Apply CREDIT NOTE to INVOICE" and "Apply ON
// ACCOUNT to INVOICE" boxes are enabled after a tick.
bool pa5ApplyBoxesEnabled(bool applyCreditNote, bool applyOnAccount, bool applyPaymentCustomer,
                          const Decimal& paymentAmount);

// --- receiving (`po002Grid`) -------------------------------------------------

struct ReceivingRow {
    bool po200 = false;  // selected
    int po202 = 0;       // line number
    Decimal po206;       // ordered
    Decimal po207;       // received now (before selection: received so far)
    Decimal po208;       // back-ordered
    Date po212;          // date received
    bool dirty = false;
    Decimal oldpo207;  // received before this receipt
};
// One line of the order in `po002`, in line order.
struct OrderLine {
    int po202 = 0;
    Decimal po206, po207, po208;
    bool deleted = false;
};
// The select box; `row.po200` holds the new tick; `lines` are the order's
// lines from the first on. The host runs recalculatecost afterwards in every
// case.
void part56SelectChanged(ReceivingRow& row, const std::vector<OrderLine>& lines, bool option2,
                         Date today);
// The "Received" cell left with `edited` on a selected row (other rows keep
// their values); the host runs recalculatecost afterwards.
void part56ReceivedLeft(ReceivingRow& row, const Decimal& edited, bool option3);

// --- repair-order lines (`oe004grid`, `oe002grid`) --------------------------

struct ProductLineRow {
    bool oe400 = false;
    Decimal oe407, oeorder, oebackorder;
    Decimal oldoe407, oldoeorder, oldoebackorder;
    bool dirty = false;
};
void oefrmSelectChanged(ProductLineRow& row, bool option47);
void oefrmOrderLeft(ProductLineRow& row, const Decimal& edited);

struct LabourLineRow {
    bool oe200 = false;
    Decimal oehrs;
    bool dirty = false;
};
void oelaborSelectChanged(LabourLineRow& row);

// --- time-clock approval (`tm001grid`) ---------------------------------------

struct PunchRow {
    bool tm100 = false;
    Decimal tm105;          // clocked hours
    Decimal tmapprovedhrs;  // approved hours
    long long tmrecno = 0;  // row of the punch in tm001
};
// The select box; returns the approved hours to write into tm112 of the
// punch, none when nothing is written.
std::optional<Decimal> tmfrmSelectChanged(PunchRow& row);
// The approved-hours cell left: the hours written into tm112.
Decimal tmfrmApprovedLeft(PunchRow& row, const Decimal& edited);

// --- vehicle transport (`ogrid`) ---------------------------------------------

struct TransportRow {
    bool checked = false;
    std::string ve1f5;  // transport id
    long long recnum_ve1 = 0;
};
inline constexpr const char* kTransportQuestionTitle = "Warning";
// The question asked before a vehicle leaves its transport.
std::string transportQuestion(const std::string& transportId);
// Whether the click asks the question at all (the row has a transport id).
bool transportAsks(const TransportRow& row);
// The click answered (`yes`): the box is unticked; on Yes the row's
// transport id is emptied. Returns true when the vehicle's row is to be
// taken off the transport.
bool ve9Answered(TransportRow& row, bool yes);

}  // namespace torq::shell
