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

#include "ledger/tests/support/company_test.h"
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

class PayableTest : public ledger::testing::CompanyTest {
  protected:
    PayableTest() : CompanyTest("torq-payables") {}
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return payableCatalogue(); }
    // A document written straight into pa001 through one cursor in one unit:
    // its lines numbered "  0", "  1" ... with the given types and amounts.
    void writeDocument(const std::string& company, const std::string& supplier,
                       const std::string& document,
                       const std::vector<std::pair<std::string, const char*>>& lines);
};

using ledger::testing::textOf;

}  // namespace torq::payables::testing
