// Test support for the payables: a temporary installation whose company
// database holds the payable, payroll, counter and settings tables, for two
// companies whose codes differ only in their last character, so that a
// reader or writer that misses the company key shows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payables/payable_lines.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::payables::testing {

inline constexpr const char* kCompany = "ABC";
inline constexpr const char* kOtherCompany = "ABCD";
inline constexpr const char* kSupplier = "ACME";
inline constexpr const char* kOtherSupplier = "DECOR";

// The catalogue of the fixture: counters, settings, the error log, the
// payables and payroll.
std::shared_ptr<db::Catalogue> payableCatalogue();

Decimal money(const char* text);
Date day(int year, int month, int day);

// A line of `company`'s document with its type and amount, dated in May 2024.
PayableLine line(const std::string& company, const std::string& supplier,
                 const std::string& document, const std::string& type, const char* amount);

class PayableTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    virtual std::shared_ptr<db::Catalogue> makeCatalogue() const { return payableCatalogue(); }

    // A session of another running copy of the program on the same location.
    std::unique_ptr<db::Session> newSession() const;
    // Closes the installation and opens it again, as a restart does.
    void reopen();

    void setCounter(const std::string& company, const std::string& code, long long number);
    std::optional<long long> counter(const std::string& company, const std::string& code);
    // Every row of a table with every field, deleted rows included when asked.
    std::vector<std::map<std::string, Value>> rows(const std::string& table,
                                                   bool withDeleted = false);
    // The live rows of a table whose `field` (trimmed) equals `value`.
    std::vector<std::map<std::string, Value>> rowsWhere(const std::string& table,
                                                        const std::string& field,
                                                        const std::string& value);
    // A document written straight into pa001 through one cursor in one unit:
    // its lines numbered "  0", "  1" ... with the given types and amounts.
    void writeDocument(const std::string& company, const std::string& supplier,
                       const std::string& document,
                       const std::vector<std::pair<std::string, const char*>>& lines);

    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

// The text of a field value as a test compares it (texts trimmed on the right).
std::string textOf(const Value& value);

}  // namespace torq::payables::testing
