// Test support for taking back direct cheques from history: the take-back
// company with a cheque written as the direct cheque form leaves it (its
// batch posted with a sync id, its register row with the batch number, its
// outstanding bank item and its share of the supplier's paid-this-year).
#pragma once

#include <string>

#include "ledger/fiscal_year.h"
#include "payables/delete_cheque.h"
#include "payment_reversal_fixture.h"

namespace torq::payables::testing {

// One direct cheque: an expense line and the bank line, posted into `year`
// and `period`.
struct DirectCheque {
    std::string number = "1001";
    const char* amount = "500.00";
    std::string supplier = kVendor;  // blank: a payee who is no supplier
    std::string payee = "ACME SUPPLY";
    ledger::FiscalYear year = ledger::FiscalYear::Current;
    int period = 3;
    Date date = Date::fromYmd(2024, 3, 12);
    std::string stub;  // "SALARY ... NET PAY": a payroll cheque
};

// Writes the cheque in one unit and gives it as the screen notes it.
HistoryCheque writeDirectCheque(db::Session& session, const DirectCheque& cheque);

class DeleteChequeTest : public PaymentReversalTest {
  protected:
    HistoryCheque direct(const DirectCheque& c = {}) { return writeDirectCheque(*session_, c); }
    DeleteChequeResult take(const HistoryCheque& c, bool asVoid, const std::string& user = "CLERK");
    // A field of an account of the company.
    Decimal amountOf(const std::string& account, const std::string& field);
    // Sets `field` in the company's account `account` of `gl001`, or with
    // `table` "gl008" in its first row.
    void setField(const std::string& table, const std::string& account, const std::string& field,
                  const Value& value);
    // The live journal lines of the batch in `table`.
    size_t batchLines(const std::string& table, const std::string& batch);
};

}  // namespace torq::payables::testing
