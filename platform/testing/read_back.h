// Reading back what a test made the program write: the text of a PDF file
// (through pdftotext, layout kept), the entries of a zip file and the cells of
// a spreadsheet's sheet. Linked into every test program.
#pragma once

#include <string>
#include <vector>

namespace torq::testing {

// The text of the whole PDF file as pdftotext gives it in layout mode, pages
// separated by form feeds. Throws std::runtime_error naming the file when the
// reader is not installed, or when it cannot read the file.
std::string pdfText(const std::string& pdf);

// The same text one string per page; a blank last page is dropped.
std::vector<std::string> pdfPages(const std::string& pdf);

// True when `phrase` is in `text`, any run of blanks in the phrase matching
// any run of white space (pdftotext widens and narrows gaps).
bool hasPhrase(const std::string& text, const std::string& phrase);

// The text with every run of blanks made one.
std::string singleSpaced(const std::string& text);

// The whole contents of a file; throws std::runtime_error when unreadable.
std::string readFile(const std::string& path);

// The names of a zip file's entries, in their stored order.
std::vector<std::string> zipEntryNames(const std::string& zipFile);

// The uncompressed contents of `entry` in the zip file; throws
// std::runtime_error when the file is no zip file or has no such entry.
std::string zipEntry(const std::string& zipFile, const std::string& entry);

// The cells of sheet `sheet` (1-based) of an .xlsx file, by row and column
// (0-based), as their stored text: numbers as written, shared and inline
// strings resolved, booleans 0/1. Rows and columns with no cell are empty.
std::vector<std::vector<std::string>> xlsxCells(const std::string& xlsxFile, int sheet = 1);

// The records Python's csv module reads from a UTF-8 file with that
// separator, each a list of its values. Throws std::runtime_error when
// Python fails on the file.
std::vector<std::vector<std::string>> csvRows(const std::string& file, char separator = ',');

}  // namespace torq::testing
