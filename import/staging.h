// The staging of every file import: a table held by one user at a time
// (io002, or a dealer-system file's work table), checked and loaded from a
// comma-separated, tab-separated or fixed-length file through the text
// layer, then read row by row by the importer. The payroll time-clock
// import stages its lines the same way.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/text_file.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::import {

enum class FileForm { Comma, Tab, Fixed };

// A line of an input file that cannot be imported: its line, the column
// (the value's number in a delimited file, also for a fault in the text;
// the first position in a fixed-length one, the character column of a
// fault in its text), the
// field's caption (empty for a fault in the text) and the problem.
struct BadLine {
    long long line = 0;
    long long column = 0;
    std::string field;
    std::string problem;
    std::string file = {};  // the file's name where a run reads two; else empty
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
// "line 3, column 7: a quoted value is not closed"; with a file, its name
// and ", " in front. Line or column 0 is left out: a fault of a whole line
// ("line 2: ...") or of a whole file ("ro.csv: ...").
std::string describe(const BadLine& bad);

// A date as month, day and year ("3/14/2024", "03-14-24"): one or two
// digits for month and day, "/" or "-" between them, a four-digit year, or
// a two-digit one taken in the hundred years ending with `latestYear`
// (none when `latestYear` is 0). nullopt for any other text and for an
// impossible date.
std::optional<Date> monthDayYear(std::string_view text, int latestYear = 0);

// The year of the two digits `yy` in the hundred years ending with
// `latestYear`.
int yearInWindow(int yy, int latestYear);

// A date as a vehicle file may hold it: mm/dd/yyyy (one or two digits for
// month and day) or yyyymmdd; blanks around it are ignored and an all-blank
// text is the empty date. nullopt for any other text and for an impossible
// date.
std::optional<Date> fileDate(std::string_view text);

// Gives each bad line that names its column by number alone the name
// `nameOf` returns for that column (none when it returns an empty text).
void nameColumns(StageResult& result, const std::function<std::string(long long)>& nameOf);

// The name `name` gives the first input that `columns` (each input's
// column, from 1) puts at `column`; empty when none stands there.
template <class Input, size_t N>
std::string inputAtColumn(const std::array<int, N>& columns, long long column,
                          const char* (*name)(Input)) {
    for (size_t i = 0; i < N; ++i)
        if (columns[i] == column) return name(Input(i));
    return {};
}

// The first record of the file at `path` past its `headerRows` leading
// lines, read as the staging reads it; nullopt when there is none or a
// fault in the text comes first (the staging's check reports that).
std::optional<text::Record> firstRecord(const std::filesystem::path& path, FileForm form,
                                        long long headerRows);

// How a typed table is staged.
struct StageOptions {
    // The file's leading lines that are headings: staged like the others,
    // but their numbers are not checked.
    long long headerRows = 0;
    // Two-digit years of dates lie in the hundred years ending the year after
    // this day's.
    Date today;
};

// The text of a number column that stages as 0 besides the empty one.
inline constexpr const char* kNullWord = "NULL";

// A staging table open for this session alone while the object lives.
class StagingTable {
  public:
    // io002. Throws DbError kFileInUse (or kFileInUseByAnother from another
    // running copy) when another user holds the table.
    explicit StagingTable(db::Session& session);
    // Another table of the company database staged the same way (a
    // dealer-system work table); throws as above.
    StagingTable(db::Session& session, const std::string& table);
    ~StagingTable();
    StagingTable(const StagingTable&) = delete;
    StagingTable& operator=(const StagingTable&) = delete;

    // Reads the file at `path` in `form` once, checking each record with
    // `check` (when set) and, past the header rows, each value for a number
    // field: empty, kNullWord or wholly a number that fits the field. A
    // fault in the text ends the reading and is the last bad line. With any
    // bad line nothing is written, the table included. Otherwise the table
    // is emptied and the file loaded into it in file order, one row per
    // record: value k of a delimited record in field k (values after the
    // last field dropped, missing ones empty), a fixed-length line whole in
    // the first field; a text cut to its field's width, a number as read
    // (0 when empty, NULL or in a header row), a date by monthDayYear (empty
    // when it is none). The load joins the session's unit of work when one
    // is open. Throws text::TextError when the file cannot be read, DbError
    // as the table does.
    StageResult stage(const std::filesystem::path& path, FileForm form,
                      const RecordCheck& check = {}, const StageOptions& options = {});
    // The reading of stage() alone: the file's bad lines, nothing written
    // (rows is 0). A run that loads two files checks both before it stages
    // either.
    StageResult check(const std::filesystem::path& path, FileForm form,
                      const RecordCheck& check = {}, const StageOptions& options = {}) const;

    // The table, in record order.
    db::Cursor& rows();

  private:
    db::Session& session_;
    std::string alias_;
    db::Cursor* cursor_;
};

}  // namespace torq::import
