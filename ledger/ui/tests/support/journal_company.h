// Test support for the general transaction entry: a temporary company with
// its settings (year end in December of this year, so that today lies in
// the current period), a small chart of accounts with the integration
// accounts the entry reads, the vehicle stock, customer, receivable and
// payable tables, and helpers to read back what a save wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ledger/journal_entry.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::ledger::testing {

inline constexpr const char* kCompany = "ABC";
inline constexpr const char* kBank = "1000";        // gl503, a bank account
inline constexpr const char* kReceivable = "1200";  // gl505, a receivable control account
inline constexpr const char* kNewCars = "1400";     // gl530, vehicle inventory
inline constexpr const char* kUsedCars = "1410";    // gl531, vehicle inventory
inline constexpr const char* kPayables = "2000";    // gl523, the payables control account
inline constexpr const char* kRetained = "3900";    // gl502
inline constexpr const char* kSales = "4000";       // INCOME
inline constexpr const char* kExpense = "5000";     // EXPENSE

using Row = std::map<std::string, Value>;

Decimal amount(const char* text);

class JournalCompany : public ::testing::Test {
  protected:
    JournalCompany();
    ~JournalCompany() override;

    db::Session& session() { return *session_; }
    const db::Location& location() const { return *location_; }
    const std::filesystem::path& root() const { return root_; }
    std::shared_ptr<const db::Catalogue> catalogue() const { return catalogue_; }
    // A session of its own: another form, or another workstation.
    std::unique_ptr<db::Session> newSession() const;

    // The fiscal period of today's month (year end December).
    int currentPeriod() const;

    // Appends a row in a session of its own and returns its record number.
    long long add(const std::string& table, const db::FieldValues& values) const;
    // Changes fields of a row addressed by record number.
    void change(const std::string& table, long long recno, const db::FieldValues& values) const;
    // Every row of a table, read in a fresh session (as another user sees
    // it); rows marked deleted when asked.
    std::vector<Row> rows(const std::string& table, bool withDeleted = false) const;
    Row row(const std::string& table, long long recno) const;
    // A field of the company's account.
    Value account(const std::string& code, const std::string& field) const;

    // A vehicle in stock; returns its record number.
    long long addVehicle(const std::string& id, const std::string& stock, const std::string& vin,
                         const db::FieldValues& more = {}) const;

    PostingContext postingContext(const std::string& user = "CLERK") const;
    VehicleCostContext vehicleContext(const std::string& options = {}) const;
    JournalAccounts accounts();

  private:
    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

// A row of the batch list with both sides.
BatchRow batchRow(const std::string& debit, const std::string& credit, const char* value, Date date,
                  const std::string& description = "TEST LINE");

}  // namespace torq::ledger::testing
