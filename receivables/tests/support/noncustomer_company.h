// Test support for the non-customer receipt and the receipt reversal: the
// invoice test company with a bank 1000 (gl503) and a new-vehicle inventory
// account 1400 (gl530) in the chart, the vehicle stock and the payables
// tables, a vehicle in stock, a sold deal and a supplier.
#pragma once

#include <string>

#include "invoice_company.h"
#include "receivables/noncustomer_receipt.h"

namespace torq::receivables::testing {

inline constexpr const char* kReceiptBank = "1000";
inline constexpr const char* kNewStock = "1400";  // gl530
inline constexpr const char* kStockVin = "1HGCM82633A004352";
inline constexpr const char* kStockNumber = "S100";
inline constexpr const char* kSoldVin = "2HGCM82633A004353";
inline constexpr const char* kSoldStock = "S200";
inline constexpr const char* kSoldId = "V200";
inline constexpr const char* kSoldCustomer = "S-000020";
inline constexpr const char* kSupplier = "SUP1";

std::shared_ptr<db::Catalogue> nonCustomerCatalogue();

class NonCustomerTest : public InvoiceTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override;
    void SetUp() override;

    // 60.00 on 4000 and 40.00 on 4010, total 100.00 to bank 1000 in period
    // 3, "JOHN PAYER" paying "CASH" on 2024-03-12, with a bank item.
    NonCustomerReceipt receipt() const;
    // A field of the vehicle in stock, and of the sold deal.
    Value stockField(const std::string& field);
    Value dealField(const std::string& field);
    // The period-p total and the line counter of an account.
    Decimal periodTotal(const std::string& account, int period);
    long long lineCounter(const std::string& account);
};

}  // namespace torq::receivables::testing
