// The retention web page: the run's summary (tmpResults) as one HTML page
// in the company location's internet folder, on the journal pages' frame.
#pragma once

#include <filesystem>
#include <string>

#include "marketing/retention.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// The page's bytes from the current row of `results` (tmpResults): the
// title band, the figures with their show rules, the breakdown of rows 1
// to 19 with its totals, the customer counts and the link back. Every
// value is escaped; `companyName` is gcdealername as held.
std::string retentionPageBytes(const db::Cursor& results, const std::string& companyName,
                               bool spanish);

// The page's file: <prefix><001|002|003><stamp>.htm, the prefix made safe
// as a file-name part.
std::filesystem::path retentionPagePath(const std::filesystem::path& internet,
                                        const std::string& prefix, RetentionGroup group,
                                        Date today);

// Reads the company's language and file-name prefix (de001), writes the
// page of the open tmpResults through a temporary file renamed over the
// day's page (the folder made when missing) and returns its path. Throws
// std::runtime_error when it cannot be written.
std::filesystem::path writeRetentionPage(db::Session& session, const RetentionChoices& choices,
                                         const std::filesystem::path& internet, Date today);

}  // namespace torq::marketing
