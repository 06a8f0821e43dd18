// Fixed-length files: the reader of whole lines with their line numbers and
// the writer of values at the full width of their fields.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/text_file.h"
#include "platform/value/value.h"

namespace torq::text {

// Reads a file line by line: each record holds one value, the whole line
// without its line end. The line end after the last line is optional.
// Faults are the control characters TextInput refuses.
class FixedReader {
  public:
    // Throws TextError when the file cannot be opened or read.
    explicit FixedReader(const std::filesystem::path& path);

    bool next(Record& record);
    Encoding encoding() const { return input_.encoding(); }

  private:
    TextInput input_;
};

// One record in the fixed-length form: each value at `widths[i]`
// characters, one after the other. Texts (C and M) padded with blanks or
// cut, a line break in them written as a blank; numbers (N and I) with
// their decimals, right-aligned; dates as yyyymmdd, an empty date as eight
// blanks. A number wider than its width, a count of widths unlike the
// count of values or another type throws std::invalid_argument.
std::string fixedLine(const std::vector<Value>& values, const std::vector<int>& widths);

// Writes records in the fixed-length form, each ended by CR LF, to a file
// made anew. Nothing is sure to be in the file before close().
class FixedWriter {
  public:
    // Throws TextError when the file cannot be created.
    FixedWriter(const std::filesystem::path& path, std::vector<int> widths);

    void write(const std::vector<Value>& values);
    // Flushes and closes; throws TextError when the file could not be
    // written whole.
    void close();

  private:
    TextOutput output_;
    std::vector<int> widths_;
};

}  // namespace torq::text
