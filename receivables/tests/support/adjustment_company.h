// Test support for the adjustments, transfers and the adjustments journal:
// the journal company (gl505 1200, gl518 4900, gl502 3900, period 3 is
// MAR'24) with two customers, "S-000010" JANE Q DOE at home and "S-000020"
// of ACME LTD in the other company's customer table (folder "LOC2/"), three
// invoices, a credit note, and readers of what the ledger received.
#pragma once

#include <string>
#include <vector>

#include "journal_company.h"
#include "receivables/adjustments.h"

namespace torq::receivables::testing {

inline constexpr const char* kOtherPrefix = "LOC2/";
inline constexpr const char* kAwayCustomer = "S-000020";
// S-000010: 0000101 INV 100.00, 0000102 INV 50.00, 0000103 C/N -30.00.
// S-000020 (inter-company): 0000201 INV 80.00.
inline constexpr const char* kInvoice = "0000101";
inline constexpr const char* kSecondInvoice = "0000102";
inline constexpr const char* kCreditNote = "0000103";
inline constexpr const char* kAwayInvoice = "0000201";

class AdjustmentTest : public JournalTest {
  protected:
    void SetUp() override;

    AdjustmentCompany adjustmentCompany(const std::string& user = "CLERK") const;
    ArJournalCompany journalCompany(const std::string& user = "CLERK") const;
    // An entry of `amount` on S-000010's invoice 0000101, dated 2024-05-20,
    // into period 3 of the current year, receivable account 1200.
    AdjustmentEntry entry(const char* amount, const std::string& invoice = kInvoice) const;
    // The day the tests run on.
    static Date today() { return day(2024, 5, 20); }
    // A discount as receipt entry writes it: both accounts blank.
    void discount(const std::string& customer, const std::string& invoice, const char* amount,
                  Date date, bool interCompany = false, const std::string& company = kCompany);
    // The journal lines of a year's table ("gl003", "gl004", "gl007") as
    // "account amount" in order.
    std::vector<std::string> ledgerLines(const std::string& table = "gl003");
    // Nothing of an adjustment anywhere: no ar006 row, no ADJ line, no journal line.
    void expectNothingWritten(size_t openLines);
    size_t openLineCount();
};

}  // namespace torq::receivables::testing
