// Test support for the ledger: a temporary installation with the ledger,
// counter and vehicle tables, and a chart of accounts for two companies whose
// codes differ only in their last character and whose accounts share codes,
// so that a posting under the wrong company key shows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ledger/post_gl_batch.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::ledger::testing {

inline constexpr const char* kCompany = "ABC";
inline constexpr const char* kOtherCompany = "ABCD";
// The accounts of both companies, with their types.
inline constexpr const char* kBank = "1000";        // CURRENT ASSETS
inline constexpr const char* kReceivable = "1200";  // CURRENT ASSETS
inline constexpr const char* kRetained = "3900";    // SHAREHOLDER'S EQUITY
inline constexpr const char* kSales = "4000";       // INCOME
inline constexpr const char* kExpense = "5000";     // EXPENSE

// The catalogue of the ledger tests: ledger, counters and vehicle stock.
std::shared_ptr<db::Catalogue> ledgerCatalogue();

Decimal amount(const char* text);

// Every field of every account row, by company + account and field name.
using AccountSnapshot = std::map<std::string, std::map<std::string, Value>>;
// Field changes between two snapshots: company + account -> field -> new minus
// old (numbers) for each numeric field that changed.
using AccountChanges = std::map<std::string, std::map<std::string, Decimal>>;

class LedgerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The catalogue of the installation SetUp makes; a test may add tables.
    virtual std::shared_ptr<db::Catalogue> makeCatalogue() const { return ledgerCatalogue(); }

    // Opens an installation on the same folder in a new session, as another
    // running copy of the program or a restart would.
    std::unique_ptr<db::Session> newSession() const;

    // The context of a poster in `company` with retained earnings kRetained.
    PostingContext context(const std::string& company = kCompany) const;

    // One entry line with both sides.
    static EntryLine line(const std::string& debit, const std::string& credit, const char* amount,
                          const std::string& description = "TEST LINE");

    void addAccount(const std::string& company, const std::string& account,
                    const std::string& type);
    void setAccountField(const std::string& company, const std::string& account,
                         const std::string& field, const Value& value);
    Value accountField(const std::string& company, const std::string& account,
                       const std::string& field);
    void setClosed(const std::string& flag, bool closed);
    void addVehicle(const std::string& table, const std::string& vin, const std::string& stock,
                    bool deleted = false);
    void setCounter(const std::string& company, const std::string& code, long long number);
    std::optional<long long> counter(const std::string& company, const std::string& code);

    AccountSnapshot snapshot();
    static AccountChanges changes(const AccountSnapshot& before, const AccountSnapshot& after);

    // Rows of a table with every field, deleted rows included when asked.
    std::vector<std::map<std::string, Value>> rows(const std::string& table,
                                                   bool withDeleted = false);
    // Row counts of every table the posting writes, by table name.
    std::map<std::string, long long> rowCounts();

    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::ledger::testing
