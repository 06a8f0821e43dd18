// Comma- and tab-separated files after RFC 4180: the reader, record by
// record with the line each begins on, and the writer of the system's
// written form (texts in double quotes, numbers plain, dates yyyymmdd).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/text_file.h"
#include "platform/value/value.h"

namespace torq::text {

// Reads the records of a comma- or tab-separated file one at a time. A
// value may stand in double quotes: it then holds separators, line breaks
// and doubled quotes (each one quote), and the quotes are removed. An empty
// line is a record of one empty value; the line end after the last record
// is optional. Faults raise TextError naming their line and column, the
// number of the value they stand in (from 1): a quote inside an unquoted
// value, text after a closing quote, a quoted value that is never closed
// (named at its opening quote's line and value) and the control characters
// TextInput refuses.
class DelimitedReader {
  public:
    // Throws TextError when the file cannot be opened or read.
    DelimitedReader(const std::filesystem::path& path, char separator);

    // The next record; false at the end of the file.
    bool next(Record& record);
    Encoding encoding() const { return input_.encoding(); }

  private:
    // The values of the record whose first character is next.
    bool readValues(Record& record);

    TextInput input_;
    char separator_;
};

// One record in the written form, without its line end: the values
// separated by `separator`; texts (C and M) without trailing blanks in
// double quotes, a quote inside doubled; numbers (N and I) plain with
// their decimals; dates as yyyymmdd, an empty date as an empty value.
// Another type throws std::invalid_argument.
std::string delimitedLine(const std::vector<Value>& values, char separator);

// Writes records in the written form, each ended by CR LF, to a file made
// anew. Nothing is sure to be in the file before close().
class DelimitedWriter {
  public:
    // Throws TextError when the file cannot be created.
    DelimitedWriter(const std::filesystem::path& path, char separator);

    void write(const std::vector<Value>& values);
    // Flushes and closes; throws TextError when the file could not be
    // written whole.
    void close();

  private:
    TextOutput output_;
    char separator_;
    std::string line_;
};

}  // namespace torq::text
