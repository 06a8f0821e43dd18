// Reading a spreadsheet the program wrote with another program's reader
// (the system Python's openpyxl), so that a test sees what a user's
// spreadsheet program would: numbers as numbers, texts as texts. Part of
// the read-back library linked into every test program.
#pragma once

#include <string>

namespace torq::testing {

// True when the other reader is installed (./torq.sh build installs it).
bool spreadsheetReaderInstalled();

// The value the other reader gets from the cell at `row`, `column`
// (1-based) of the active sheet of `xlsxFile`, as JSON: a number bare
// (1500.25), a text quoted, an empty cell null. Empty when it fails.
std::string spreadsheetReaderValue(const std::string& xlsxFile, int row, int column);

}  // namespace torq::testing
