// Helpers of the report tests: fixture files, temporary folders, report
// headers and values, and the read-back of what they print.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/report/layout.h"
#include "platform/report/report_data.h"
#include "platform/testing/read_back.h"

namespace torq::report::testing {

// A layout fixture of platform/report/tests, parsed.
Layout fixtureLayout(const std::string& name);
std::filesystem::path fixtureFolder();

// A fresh empty folder, removed when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// The read-back of PDF, zip and spreadsheet files.
using torq::testing::hasPhrase;
using torq::testing::pdfPages;
using torq::testing::pdfText;
using torq::testing::readFile;
using torq::testing::xlsxCells;
using torq::testing::zipEntry;

// 1234567.5 -> "1,234,567.50": what a "999,999,999.99" field prints, trimmed.
std::string withCommas(const Decimal& amount);

Value text(const std::string& s);
Value number(const std::string& s);

// The one-row report header `header1` with the four standard fields.
MemoryTable header1(const std::string& title, const std::string& dealer = "MAPLE RIDGE MOTORS",
                    const std::string& address = "12 KING STREET EAST, HAMILTON ON",
                    const std::string& selection = "ALL ACCOUNTS");

}  // namespace torq::report::testing
