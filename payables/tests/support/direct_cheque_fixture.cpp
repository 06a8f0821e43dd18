// The direct cheque's test company.
#include "direct_cheque_fixture.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables::testing {
namespace {

// Builds a company on which a direct cheque can be saved, and reads back what the save left in the
// tables. SetUp runs the payment set-up first, then adds accounts, fiscal settings and vehicles to
// what that wrote. A test takes directCheque(), changes what it needs and passes it to saveCheque,
// whose questions collect in `asked`. The readers at the end fetch stored rows, and
// expectNothingWritten compares them with the amounts set here, so the two have to change
// together.
Value text(const std::string& t) {
    return Value::character(t);
}
Value num(const char* n) {
    return Value::numeric(Decimal::parse(n));
}

}  // namespace

std::shared_ptr<db::Catalogue> directChequeCatalogue() {
    auto catalogue = paymentCatalogue();
    vehicles::declareTables(*catalogue);
    return catalogue;
}

// The prefix is joined to the table name as given; the empty default opens plain ve001. stockField
// and expectNothingWritten rely on ST100, 10000.00 and 50.00 as written here.
void addStockVehicle(db::Session& session, const std::string& prefix) {
    session.use(prefix + "ve001", "setup")
        .append({{"ve100", text("V-100")},
                 {"ve107", text(kStockVin)},
                 {"ve111", text("ST100")},
                 {"ve115", num("10000.00")},
                 {"ve126", num("50.00")}});
    session.close("setup");
}

// Period 3 fits a March date only with the year-end month 12 that SetUp stores. A test that
// changes the amount has to change the lines too if the spread is to stay equal to it: 60.00 +
// 40.00 = 100.00.
DirectChequeValues directCheque() {
    DirectChequeValues v;
    v.company = kCompany;
    v.userId = "CLERK";
    v.dealerType = "NV";
    v.date = day(2024, 3, 15);
    v.period = 3;
    v.bank = "1010";
    v.currency = "CAN";
    v.cheque = "100";
    v.amount = money("100.00");
    v.payee = {"ACME PARTS LTD", "1 MAIN STREET", "", "OTTAWA", "ON", "CAN", "K1A 0B1"};
    v.memo = "MARCH RENT";
    v.lines = {{kRent, "RENT", "", money("60.00")}, {kRepairs, "REPAIRS", "", money("40.00")}};
    v.supplier = kSupplier;
    // Of these seven accounts, the chart written by SetUp holds kNewStock, kGst and kPst, but not
    // 1301, 1302, 1303 or 2330.
    v.vehicleAccounts = {kNewStock, "1301", "1302", "1303", kGst, kPst, "2330"};
    // Seven default entries, so a test can fill vehicles 0 to 6 by index.
    v.vehicles.resize(7);
    return v;
}

void DirectChequeTest::SetUp() {
    // Has to come first: it appends the gl005 row that is only amended further down.
    PaymentTest::SetUp();
    asked.clear();
    db::Cursor& chart = session_->use("gl001", "setup");
    // The banks 1010 and 1020 are in gl001 already from the payment set-up, so they are not
    // repeated here.
    for (const auto& [account, type] :
         {std::pair{kRent, "EXPENSE"}, std::pair{kRepairs, "EXPENSE"}, std::pair{kAsset, "ASSET"},
          std::pair{kApControl, "LIABILITY"}, std::pair{kRetained, "EQUITY"},
          std::pair{kNewStock, "ASSET"}, std::pair{kGst, "LIABILITY"},
          std::pair{kPst, "LIABILITY"}})
        chart.append({{"gl100", text(kCompany)},
                      {"gl101", text(account)},
                      {"gl102", text(std::string("ACCOUNT ") + account)},
                      {"gl103", text(type)}});
    session_->close("setup");
    db::Cursor& integration = session_->use("gl005", "setup");
    integration.goTop();
    integration.replace({{"gl523", text(kApControl)}, {"gl502", text(kRetained)}});
    session_->close("setup");
    db::Cursor& settings = session_->use("de001", "setup");
    settings.goTop();
    // On an empty settings table a record is appended first, so that replace has one to write to.
    if (settings.eof()) settings.append({});
    settings.replace({{"de1g6", num("12")}, {"de1g7", num("2024")}});
    session_->close("setup");
    addStockVehicle(*session_);
    db::Cursor& customers = session_->use("cu001", "setup");
    // The two deals differ in cu1k3: V-SOLD for ST200, left out for ST300. Neither vehicle is
    // added to ve001.
    customers.append({{"cu100", text(kCompany)},
                      {"cu1d9", text("S-000020")},
                      {"cu101", text("2FTFW1E50MFA00002")},
                      {"cu1a7", text("ST200")},
                      {"cu1k3", text("V-SOLD")},
                      {"cu1a4", num("8000.00")}});
    customers.append({{"cu100", text(kCompany)},
                      {"cu1d9", text("S-000030")},
                      {"cu101", text("3FTFW1E50MFA00003")},
                      {"cu1a7", text("ST300")},
                      {"cu1a4", num("7000.00")}});
    session_->close("setup");
}

DirectChequeResult DirectChequeTest::saveCheque(const DirectChequeValues& v, bool yes) {
    // Each question is recorded before it is answered, so a test can check what was asked even
    // when the answer is no. `asked` keeps growing over several saves in one test.
    return save_direct_cheque(*session_, v, [this, yes](const ledger::LedgerMessage& m) {
        asked.push_back(m);
        return yes;
    });
}

Decimal DirectChequeTest::accountField(const std::string& account, const std::string& field) {
    // rowsWhere matches the account code alone, so the company is checked here.
    for (const auto& r : rowsWhere("gl001", "gl101", account))
        if (textOf(r.at("gl100")) == kCompany) return r.at(field).asDecimal();
    // Records a failure without stopping the test; the caller goes on with a default Decimal.
    ADD_FAILURE() << "no account " << account;
    return Decimal();
}

Value DirectChequeTest::stockField(const std::string& field) {
    // at(0) throws when ST100 is gone, which ends the test instead of returning a blank value.
    return rowsWhere("ve001", "ve111", "ST100").at(0).at(field);
}

Decimal DirectChequeTest::journalSum(const std::string& table) {
    Decimal sum;
    // The amount field is named after the table's last digit: gl003 gives "gl" + "3" + "07" =
    // gl307, and pa007 gives pa707.
    const std::string amount = table.substr(0, 2) + table.substr(4, 1) + "07";
    for (const auto& r : rows(table)) sum += r.at(amount).asDecimal();
    return sum;
}

void DirectChequeTest::expectNothingWritten() {
    // Whole tables are checked, whatever the company, so this fits only a test in which no earlier
    // save succeeded.
    for (const char* table :
         {"gl003", "gl004", "gl007", "pa007", "pa008", "gl006", "ar001", "ve002", "ve003"})
        EXPECT_TRUE(rows(table).empty()) << table;
    // A counter that was never drawn has no value at all, which is stricter than checking for
    // zero.
    for (const char* code : {"002", "009", "014", "022"})
        EXPECT_FALSE(counter(kCompany, code).has_value()) << code;
    EXPECT_EQ(money("0.00"), paidThisYear());
    EXPECT_EQ(money("10000.00"), stockField("ve115").asDecimal());
    EXPECT_EQ(money("50.00"), stockField("ve126").asDecimal());
}

}  // namespace torq::payables::testing
