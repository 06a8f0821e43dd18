// Test support for the month-end and the year end: a folder of three
// companies whose codes differ only in their last character, each with the
// same chart, two years of postings, future-year lines, currencies,
// suppliers and statement statistics, so that a run touching another
// company's rows, or missing one of its own, shows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ledger/period_end.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::ledger::year_end_testing {

inline constexpr const char* kCompany = "ABC";  // the connected company
inline constexpr const char* kOtherCompanies[] = {"ABCD", "ABCE"};
inline constexpr const char* kBank = "1000";      // CURRENT ASSETS
inline constexpr const char* kRetained = "3900";  // SHAREHOLDER'S EQUITY
inline constexpr const char* kSales = "4000";     // INCOME
inline constexpr const char* kExpense = "5000";   // EXPENSE
inline constexpr const char* kEven = "5100";      // EXPENSE whose year nets to zero
inline constexpr const char* kUnknown = "7777";   // an account no company has
inline constexpr int kFiscalYear = 2024;

// The catalogue of these tests: the ledger's, the settings, the suppliers
// and the statement statistics.
std::shared_ptr<db::Catalogue> yearEndCatalogue();

// What the fixture holds besides the ledger every company has.
struct FixtureShape {
    // Future-year lines of the company (one on an account it lacks) and
    // current-year postings of the other companies. Without them the
    // reversal is possible after a rollover.
    bool futureAndOtherCurrent = true;
    // More lines in every year, for runs that must take a while.
    int extraLinesPerYear = 0;
};

// Every row of a table, deleted ones marked, as sorted texts: what two
// states of a table are compared by.
using TableDump = std::vector<std::string>;
using DatabaseDump = std::map<std::string, TableDump>;

class YearEndTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the folder (SetUp leaves it empty).
    void build(const FixtureShape& shape = {});
    // The installation on the same folder again, as a restart or another
    // running copy would open it.
    std::unique_ptr<db::Session> newSession() const;

    PeriodEndContext context(const std::string& user = "SUPERVISOR",
                             const std::string& access = {}) const;

    // Every table the month-end and the year end touch.
    DatabaseDump dump();
    // Field values of the company's account.
    Value account(const std::string& company, const std::string& code, const std::string& field);
    // The company's live rows of a table (first field = the company).
    std::vector<std::map<std::string, Value>> companyRows(const std::string& table,
                                                          const std::string& company);
    std::vector<std::map<std::string, Value>> allRows(const std::string& table,
                                                      bool withDeleted = false);
    int fiscalYear();
    int period(const std::string& company = kCompany);
    void append(const std::string& table, const db::FieldValues& values, bool deleted = false);

    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

Decimal amount(const char* text);
std::string padded(const std::string& text, size_t width);

}  // namespace torq::ledger::year_end_testing
