// Test support for the receivables: a temporary installation whose company
// database holds the receivable, counter, settings, province and customer
// tables, for two companies whose codes differ only in their last
// character, so that a reader or writer that misses the company key shows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ledger/tests/support/company_test.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "receivables/receivable_lines.h"

namespace torq::receivables::testing {

inline constexpr const char* kCompany = "ABC";
inline constexpr const char* kOtherCompany = "ABCD";
inline constexpr const char* kCustomer = "S-1001";
inline constexpr const char* kOtherCustomer = "S-1002";
inline constexpr const char* kReceivable = "1200";
inline constexpr const char* kBank = "1000";

std::shared_ptr<db::Catalogue> receivableCatalogue();

Decimal money(const char* text);
Date day(int year, int month, int day);

// A line of `company`'s document with its type and amount, dated in May 2024.
ReceivableLine line(const std::string& company, const std::string& account,
                    const std::string& document, const std::string& type, const char* amount);

class ReceivableTest : public ledger::testing::CompanyTest {
  protected:
    ReceivableTest() : CompanyTest("torq-receivables") {}
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return receivableCatalogue(); }
    // A document with a line "  0" and later lines of the given types and
    // amounts, written as one unit.
    void addDocument(const std::string& company, const std::string& account,
                     const std::string& document,
                     const std::vector<std::pair<std::string, const char*>>& lines);

    // The same written straight into ar001 through one cursor in one unit,
    // for fixtures of many lines (line numbers "  0", "  1" ...).
    void writeDocument(const std::string& company, const std::string& account,
                       const std::string& document,
                       const std::vector<std::pair<std::string, const char*>>& lines);
};

using ledger::testing::textOf;

}  // namespace torq::receivables::testing
