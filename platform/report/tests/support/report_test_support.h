// Helpers of the report tests: fixture files, temporary folders, PDF text
// through pdftotext, and a small zip reader for spreadsheet files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/report/layout.h"
#include "platform/report/report_data.h"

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

// The text of a PDF file as pdftotext gives it (layout mode), one string per page.
std::vector<std::string> pdfPages(const std::string& pdf);

// True when `phrase` is in `text`, any run of blanks in the phrase matching
// any run of white space (pdftotext widens and narrows gaps).
bool hasPhrase(const std::string& text, const std::string& phrase);

// The uncompressed contents of `entry` in the zip file; throws when missing.
std::string zipEntry(const std::string& zipFile, const std::string& entry);

// The cells of the first sheet of an .xlsx file, by row and column (0-based),
// as their stored text: numbers as written, strings resolved, booleans 0/1.
std::vector<std::vector<std::string>> xlsxCells(const std::string& xlsxFile);

// The whole-file text.
std::string readFile(const std::string& path);

// 1234567.5 -> "1,234,567.50": what a "999,999,999.99" field prints, trimmed.
std::string withCommas(const Decimal& amount);

Value text(const std::string& s);
Value number(const std::string& s);

// The one-row report header `header1` with the four standard fields.
MemoryTable header1(const std::string& title, const std::string& dealer = "MAPLE RIDGE MOTORS",
                    const std::string& address = "12 KING STREET EAST, HAMILTON ON",
                    const std::string& selection = "ALL ACCOUNTS");

}  // namespace torq::report::testing
