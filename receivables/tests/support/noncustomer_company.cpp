// The non-customer receipt's test company.
#include "noncustomer_company.h"

#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::receivables::testing {

std::shared_ptr<db::Catalogue> nonCustomerCatalogue() {
    auto catalogue = invoiceCatalogue();
    vehicles::declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
    return catalogue;
}

std::shared_ptr<db::Catalogue> NonCustomerTest::makeCatalogue() const {
    return nonCustomerCatalogue();
}

void NonCustomerTest::SetUp() {
    InvoiceTest::SetUp();
    const auto text = [](const char* t) { return Value::character(t); };
    const auto amount = [](const char* a) { return Value::numeric(money(a)); };
    db::Cursor& gl001 = session_->use("gl001", "setup");
    for (const char* account : {kReceiptBank, kNewStock})
        gl001.append({{"gl100", text(kCompany)},
                      {"gl101", text(account)},
                      {"gl102", Value::character(std::string("ACCOUNT ") + account)},
                      {"gl103", text("CURRENT ASSETS")}});
    session_->close("setup");
    setIntegrationAccount("gl503", kReceiptBank);
    setIntegrationAccount("gl530", kNewStock);
    session_->use("ve001", "setup")
        .append({{"ve100", text("V100")},
                 {"ve107", text(kStockVin)},
                 {"ve111", text(kStockNumber)},
                 {"ve115", amount("20000.00")},
                 {"ve181", amount("20000.00")},
                 {"ve182", amount("1000.00")},
                 {"ve126", amount("300.00")}});
    session_->close("setup");
    session_->use("cu001", "setup")
        .append({{"cu100", text(kCompany)},
                 {"cu1d9", text(kSoldCustomer)},
                 {"cu104", text("BUYER")},
                 {"cu101", text(kSoldVin)},
                 {"cu1a7", text(kSoldStock)},
                 {"cu1k3", text(kSoldId)},
                 {"cu1a4", amount("15000.00")}});
    session_->close("setup");
    session_->use("su001", "setup")
        .append({{"su100", text(kCompany)},
                 {"su101", text(kSupplier)},
                 {"su102", text("ACME WHOLESALE")}});
    session_->close("setup");
}

NonCustomerReceipt NonCustomerTest::receipt() const {
    NonCustomerReceipt r;
    r.company = kCompany;
    r.userId = "CLERK";
    r.dealerType = "NV";
    r.vehicleAccounts.newStock = kNewStock;
    r.vehicleAccounts.gst = kGst;
    r.vehicleAccounts.pst = kPst;
    r.vehicleAccounts.usTax = kUsTax;
    r.date = day(2024, 3, 12);
    r.payer = "JOHN PAYER";
    r.bank = kReceiptBank;
    r.payment = "CASH";
    r.total = money("100.00");
    r.currency = "CAN";
    r.period = 3;
    r.lines = {{kSales, "RENT", "", money("60.00")}, {kOtherSales, "FEES", "", money("40.00")}};
    return r;
}

Value NonCustomerTest::stockField(const std::string& field) {
    return rows("ve001").at(0).at(field);
}

Value NonCustomerTest::dealField(const std::string& field) {
    for (const auto& row : rowsWhere("cu001", "cu1d9", kSoldCustomer)) return row.at(field);
    return Value::character({});
}

Decimal NonCustomerTest::periodTotal(const std::string& account, int period) {
    for (const auto& row : rowsWhere("gl001", "gl101", account))
        if (textOf(row.at("gl100")) == kCompany)
            return row.at(ledger::periodTotalField(ledger::FiscalYear::Current, period)).asDecimal();
    return Decimal();
}

long long NonCustomerTest::lineCounter(const std::string& account) {
    for (const auto& row : rowsWhere("gl001", "gl101", account))
        if (textOf(row.at("gl100")) == kCompany) return row.at("gl153").asDecimal().scaled(0);
    return -1;
}

}  // namespace torq::receivables::testing
