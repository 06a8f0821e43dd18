// Reading the cheque registers for the screens that list and reprint
// printed cheques: the current year's cheques of the company with their
// sorts, the payroll mask and the text search; one supplier's cheques in
// the queue and both registers; the register of history cheques within a
// date and cheque-number range; and the `cheque` source of a register row
// for a reprint. Everything here reads; nothing is written or locked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cheques/cheque_print.h"
#include "platform/db/session.h"

namespace torq::cheques {

// One row of a cheque list: date, number, amount, currency, the payee text
// and the row's record number in its table (0: a masked row, never chosen).
struct ChequeListRow {
    Date date;
    std::string number;
    Decimal amount;
    std::string currency;
    std::string payee;
    long long recno = 0;
    // Where a window of the list reads on from: the row's record number,
    // kept for a masked row too.
    long long place = 0;
};

// The three sorts of the registers: by company and supplier code
// ascending, by cheque number descending, by cheque date descending.
enum class ChequeOrder { Supplier, Number, Date };

// "(" + the trimmed supplier code + ") " + payee, or the payee alone when
// the code is blank.
std::string payeeText(const std::string& supplier, const std::string& payee);

// A payroll cheque: its stub holds both "SALARY" and "NET PAY", as written.
bool isPayrollCheque(const std::string& stub);

// The search of the history list: the key, trimmed and in upper case,
// found as plain text anywhere in payee|address 1|address 2|address 3 in
// upper case. An empty key matches every row.
bool chequeKeyMatches(const std::string& key, const std::string& payee, const std::string& address1,
                      const std::string& address2, const std::string& address3);

// Who may see payroll cheques: company option 100, user option 121, or
// (in the history list only) the user "SUPERVISOR".
struct PayrollView {
    bool companyOption = false;  // option 100
    bool userOption = false;     // option 121
    bool supervisor = false;
};

// The company's cheques of `pa008` in `order`, those the key matches;
// payroll cheques masked ("* PAYROLL *", 0.00, record 0) unless `view`
// lets the user see them.
std::vector<ChequeListRow> currentYearCheques(db::Session& session, const std::string& company,
                                              ChequeOrder order, const std::string& key,
                                              PayrollView view);

// The same list a window at a time, read over the register's tag for
// `order` (PA008A, PA008B descending, PA008C descending) from the row after
// `after` (from the first when null): up to `n` rows, in the order and with
// the masks of currentYearCheques. A key that few rows match reads on until
// `n` are found or the register ends.
std::vector<ChequeListRow> currentYearChequesAfter(db::Session& session, const std::string& company,
                                                   ChequeOrder order, const std::string& key,
                                                   PayrollView view, const ChequeListRow* after,
                                                   int n);

// A window of the list of misc/gl730: the company's cheques of `pa008` by
// cheque number from the highest (PA008B descending; of equal numbers the
// later row first), up to `n` rows after `after` (from the first when
// null), payroll cheques masked as in currentYearCheques. Each window is
// read over the tag from the row before it, whatever the rows before that.
std::vector<ChequeListRow> chequesByNumberAfter(db::Session& session, const std::string& company,
                                                const ChequeListRow* after, int n,
                                                PayrollView view);

// One supplier's cheques: pending in the queue (not printed, record order),
// printed this year (`pa008`) and in earlier years (`pa009`), both in `order`.
struct SupplierCheques {
    std::vector<ChequeListRow> pending, currentYear, earlierYears;
};
SupplierCheques supplierCheques(db::Session& session, const std::string& company,
                                const std::string& supplier, ChequeOrder order);

// A register row as a reprint prints it; nothing when the row is gone or
// is a void cheque (payee "{VOID} - " and amount 0.00), which is never
// reprinted.
std::optional<ChequeSource> reprintSource(db::Session& session, long long recno);

// --- the register of history cheques --------------------------------------

// Cheque-number bounds and numbers compare as numbers when both are all
// digits, as text otherwise: 100 to 200 does not take 1500.
int compareChequeNumbers(const std::string& a, const std::string& b);

struct RegisterRange {
    Date from, to;                  // empty: open
    std::string numberFrom, numberTo;  // trimmed; empty: open
    bool payroll = false;           // option 100 or 121: payroll cheques listed too
};

// A row of the register: the company's cheques of `pa009`, then of
// `pa008`, each in cheque-number order, within the range.
struct RegisterLine {
    ChequeListRow cheque;
    std::string supplier;
    std::string address1, address2, address3;
};
std::vector<RegisterLine> historyRegisterLines(db::Session& session, const std::string& company,
                                               const RegisterRange& range);

// The range text of the register's header: "From: a  To: b", "To: b",
// "From: a", or empty (dates with four-digit years).
std::string registerRangeText(Date from, Date to, const ValueSettings& settings);

}  // namespace torq::cheques
