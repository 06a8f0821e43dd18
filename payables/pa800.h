// The payment journal's waiting payments and its edit list `progs/pa800`:
// the connected company's rows of the payment table `pa004` that a run
// takes (within a bound, of a date range when both dates are given), and
// the list of them by cheque number on the layout `PA800`. Writes nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {
struct DocumentScope;
}

namespace torq::payables {

// One waiting payment as the journal reads it.
struct WaitingPayment {
    long long recno = 0;
    std::string supplier;  // pa401 as stored, C(5) blank-padded
    Date date;             // pa402
    Decimal amount;        // pa403: positive a payment, negative a reversal
    std::string currency;  // pa404
    std::string cheque;    // pa405 as stored, C(10) blank-padded; blank while queued
    long long syncId = 0;  // pa406; 0 for a reversing row
    std::string bank;      // pa407 without trailing blanks; blank: the default bank
};

// The company's live rows of pa004 with a record number within the scope's
// bounds (bound 0: the table's size now) and, when both of its dates are
// given, dated between them; in record order.
std::vector<WaitingPayment> waitingPayments(db::Session& session, const std::string& company,
                                            const ledger::DocumentScope& scope);

// The suppliers' names `su102`, trimmed, by supplier code as stored in
// pa401; a supplier not on file is left out.
struct SupplierOnFile {
    std::string code;  // su101
    std::string name;  // su102 trimmed
};
std::map<std::string, SupplierOnFile> suppliersOf(db::Session& session, const std::string& company,
                                                  const std::vector<WaitingPayment>& payments);

// The line description of a payment: the supplier's name, " - " and the
// cheque number as stored; "{" + the code as stored + "} - " + the cheque
// number for a supplier not on file.
std::string paymentDescription(const WaitingPayment& payment, const SupplierOnFile* supplier);

struct Pa800Request {
    std::string company;  // gcdealercode
    std::string name;     // gcdealername
    std::string address;  // gcaddress
    Date start;           // a range only when both dates are given
    Date end;
};

// The program: the table's record count (taken before reading), the rows,
// `header1` (rpt100 "PAYMENT JOURNAL", rpt101 the name, rpt102 the address,
// rpt103 "Between ... AND ..." with four-digit years when both dates are
// given) and `Receipts` (pa401, vin, pa402, pa403, pa404, pa405, cname) by
// cheque number, previewed on "PA800" through `preview` (layout, detail
// alias); the cursors are closed after. Returns the count, or none when no
// row was selected (then nothing is previewed).
using Pa800Preview =
    std::function<void(db::Session&, const std::string& layout, const std::string& detailAlias)>;
std::optional<long long> pa800(db::Session& session, const Pa800Request& request,
                               const Pa800Preview& preview);

}  // namespace torq::payables
