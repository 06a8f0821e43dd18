// The staging table io002 of every file import: held by one user at a
// time, checked and loaded from a comma-separated, tab-separated or
// fixed-length file through the text layer, then read row by row by the
// importer. The payroll time-clock import stages its lines the same way.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/text/text_file.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::import {

enum class FileForm { Comma, Tab, Fixed };

// A line of an input file that cannot be imported: its line, the column
// (the value's number in a delimited file, the first position in a
// fixed-length one, the character column of a fault in the text), the
// field's caption (empty for a fault in the text) and the problem.
struct BadLine {
    long long line = 0;
    long long column = 0;
    std::string field;
    std::string problem;
};

// How many bad lines a refusal lists; the rest are only counted.
inline constexpr size_t kBadLinesListed = 20;

// Checks one record of the file; adds its problem to `bad` (one entry per
// bad line is enough).
using RecordCheck = std::function<void(const text::Record& record, std::vector<BadLine>& bad)>;

struct StageResult {
    long long rows = 0;               // rows staged
    std::vector<BadLine> badLines;    // the first kBadLinesListed
    long long badLineCount = 0;       // every bad line
    bool ok() const { return badLineCount == 0; }
};

// "line 3, column 4 (Cost): "12,500" is not a number"; without a field,
// "line 3, column 7: a quoted value is not closed".
std::string describe(const BadLine& bad);

// io002 open for this session alone while the object lives.
class StagingTable {
  public:
    // Throws DbError kFileInUse (or kFileInUseByAnother from another
    // running copy) when another user holds the table.
    explicit StagingTable(db::Session& session);
    ~StagingTable();
    StagingTable(const StagingTable&) = delete;
    StagingTable& operator=(const StagingTable&) = delete;

    // Reads the file at `path` in `form` once, checking each record with
    // `check` (when set). A fault in the text ends the reading and is the
    // last bad line. With any bad line nothing is written, io002 included.
    // Otherwise io002 is emptied and the file loaded into it in file order,
    // one row per record: value k of a delimited record in column k (values
    // after the 36th dropped, each cut to 254 characters), a fixed-length
    // line whole in io200 (cut to 254). The load joins the session's unit of
    // work when one is open. Throws text::TextError when the file cannot be
    // read, DbError as the table does.
    StageResult stage(const std::filesystem::path& path, FileForm form,
                      const RecordCheck& check = {});

    // io002, in record order.
    db::Cursor& rows();

  private:
    db::Session& session_;
    db::Cursor* cursor_;
};

}  // namespace torq::import
