// Test support for the direct cheque's save: the payment entry's company
// with the vehicle tables, a fiscal year ending in December 2024, two
// expense accounts, an asset, the A/P control and retained earnings, the
// vehicle inventory and tax accounts, a vehicle in stock (ST100) and two
// sold ones known from deals (ST200 with its stock id, ST300 without), and
// a cheque of 100.00 to ACME in March 2024 spread 60.00 and 40.00.
#pragma once

#include <string>
#include <vector>

#include "payables/direct_cheque_save.h"
#include "payment_fixture.h"

namespace torq::payables::testing {

inline constexpr const char* kRent = "5100";
inline constexpr const char* kRepairs = "5200";
inline constexpr const char* kAsset = "1500";
inline constexpr const char* kApControl = "2100";
inline constexpr const char* kRetained = "3900";
inline constexpr const char* kNewStock = "1300";
inline constexpr const char* kGst = "2310";
inline constexpr const char* kPst = "2320";
inline constexpr const char* kStockVin = "1FTFW1E50MFA00001";

// The catalogue with the vehicle tables as well.
std::shared_ptr<db::Catalogue> directChequeCatalogue();
// The stock vehicle ST100 (VIN kStockVin, cost 10,000.00) in `session`'s
// ve001 under `prefix`.
void addStockVehicle(db::Session& session, const std::string& prefix = "");
// The fixture's cheque.
DirectChequeValues directCheque();

class DirectChequeTest : public PaymentTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        return directChequeCatalogue();
    }
    void SetUp() override;

    // Saves, answering every question `yes`.
    DirectChequeResult saveCheque(const DirectChequeValues& v, bool yes = true);
    // A field of the account's gl001 row.
    Decimal accountField(const std::string& account, const std::string& field);
    // A field of the stock vehicle ST100.
    Value stockField(const std::string& field);
    // The sum of the amounts of a journal table's rows.
    Decimal journalSum(const std::string& table);
    // Nothing of a save is anywhere: no journal line, cheque, bank item,
    // open item, batch or sync number, su167 and the vehicles as set up.
    void expectNothingWritten();
};

}  // namespace torq::payables::testing
