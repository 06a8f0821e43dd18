// The staging table: its exclusive open, the checking read and the load.
#include "import/staging.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "import/import_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/text/delimited_file.h"
#include "platform/text/fixed_file.h"
#include "platform/value/utf8.h"

namespace torq::import {

namespace {

// An empty text is refused, so an empty part of a date such as "3//2024" never reaches digits().
// Only the ASCII digits pass: a sign, a blank or an accented letter fails.
bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Checks nothing itself, so call it only on text that allDigits accepted; another character would
// enter the sum as its distance from '0'. "314" builds up as 3, 31, 314.
int digits(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

// A value of a number field: nullopt when it is not one that fits.
std::optional<Decimal> stagedNumber(std::string_view text, const db::FieldDecl& field) {
    // Blanks around the value are dropped before both tests, so " NULL " counts as zero. The
    // comparison is exact: "null" in lower case goes on to the parser.
    const std::string_view t = utf8::trim(text);
    if (t.empty() || t == kNullWord) return Decimal();
    try {
        const Decimal number = Decimal::parse(t);
        // A well-formed number that is too large or too fine for the field is refused here, so the
        // check reports it before the load empties the table.
        if (!number.fitsIn(field.width, field.decimals)) return std::nullopt;
        return number;
    } catch (const std::exception&) {
        // A failed parse becomes a plain "not a number" answer, so one bad value marks its line
        // and the reading goes on.
        return std::nullopt;
    }
}

// The records of a file in one of the three forms.
class FileRecords {
  public:
    // The form settles which of the two readers exists, and exactly one is made; next() relies on
    // that when it falls through to delimited_ without testing it.
    FileRecords(const std::filesystem::path& path, FileForm form) {
        if (form == FileForm::Fixed)
            fixed_.emplace(path);
        else
            delimited_.emplace(path, form == FileForm::Tab ? '\t' : ',');
    }
    bool next(text::Record& record) {
        return fixed_ ? fixed_->next(record) : delimited_->next(record);
    }

  private:
    std::optional<text::DelimitedReader> delimited_;
    std::optional<text::FixedReader> fixed_;
};

// The count goes on after the list is full: 25 bad lines give a badLineCount of 25 and 20 entries.
// StageResult::ok() goes by the count, not the list.
void note(StageResult& result, BadLine bad) {
    ++result.badLineCount;
    if (result.badLines.size() < kBadLinesListed) result.badLines.push_back(std::move(bad));
}

}  // namespace

std::string describe(const BadLine& bad) {
    const std::string column = std::to_string(bad.column);
    std::vector<std::string> where;
    if (!bad.file.empty()) where.push_back(bad.file);
    if (bad.line > 0) where.push_back("line " + std::to_string(bad.line));
    if (bad.column > 0) where.push_back("column " + column);
    std::string out;
    // The separator goes in front of every part but the first, so any of the three may be missing:
    // a file and a column without a line give "ro.csv, column 4".
    for (const std::string& part : where) out += (out.empty() ? "" : ", ") + part;
    // A work table's field named only by its number says nothing more.
    if (bad.column > 0 && !bad.field.empty() && bad.field != "Column " + column)
        out += " (" + bad.field + ")";
    return out + ": " + bad.problem;
}

void nameColumns(StageResult& result, const std::function<std::string(long long)>& nameOf) {
    for (BadLine& bad : result.badLines) {
        // A caption of the form "Column 7" carries no more than the number, so it is treated like
        // a missing one; a real caption is kept.
        const bool unnamed =
            bad.field.empty() || bad.field == "Column " + std::to_string(bad.column);
        // Column 0 stands for a fault of the whole line, which has no column to look up.
        if (bad.column <= 0 || !unnamed) continue;
        if (std::string name = nameOf(bad.column); !name.empty()) bad.field = std::move(name);
    }
}

std::optional<text::Record> firstRecord(const std::filesystem::path& path, FileForm form,
                                        long long headerRows) {
    FileRecords records(path, form);
    text::Record record;
    try {
        // With one header row the first record brings the count to 1, which is not past the
        // header, and the second is returned.
        for (long long read = 0; records.next(record);)
            if (++read > headerRows) return record;
    } catch (const text::TextError& e) {
        // An error without a line is no fault at a place in the text, so it goes to the caller.
        // One with a line ends in the nullopt below.
        if (e.line() == 0) throw;
    }
    return std::nullopt;
}

// Puts the two digits in the century of latestYear, then steps back a century if that lies beyond
// it. With 2025, 25 gives 2025, while 26 gives 2026 and so 1926.
int yearInWindow(int yy, int latestYear) {
    int year = yy + latestYear - latestYear % 100;
    if (year > latestYear) year -= 100;
    return year;
}

std::optional<Date> monthDayYear(std::string_view text, int latestYear) {
    const std::string_view t = utf8::trim(text);
    const size_t a = t.find_first_of("/-");
    if (a == std::string_view::npos) return std::nullopt;
    // The second separator must equal the first, so "3/14-2024" is refused. A third one stays in
    // the year part and fails the digit test.
    const size_t b = t.find(t[a], a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    const std::string_view m = t.substr(0, a), d = t.substr(a + 1, b - a - 1), y = t.substr(b + 1);
    if (!allDigits(m) || !allDigits(d) || !allDigits(y) || m.size() > 2 || d.size() > 2)
        return std::nullopt;
    int year = digits(y);
    // Without a latestYear a two-digit year has no century, so it falls to the length test below
    // and is refused.
    if (y.size() == 2 && latestYear > 0) {
        year = yearInWindow(year, latestYear);
    } else if (y.size() != 4) {
        return std::nullopt;
    }
    // tryYmd answers an impossible day such as 2/30/2024 with the empty date; that becomes
    // nullopt, so callers can tell it from a blank value.
    const Date date = Date::tryYmd(year, digits(m), digits(d));
    if (date.isEmpty()) return std::nullopt;
    return date;
}

std::optional<Date> fileDate(std::string_view text) {
    const std::string_view t = utf8::trim(text);
    if (t.empty()) return Date();
    if (t.size() == 8 && allDigits(t)) {
        const Date date = Date::tryYmd(digits(t.substr(0, 4)), digits(t.substr(4, 2)),
                                       digits(t.substr(6, 2)));
        if (date.isEmpty()) return std::nullopt;
        return date;
    }
    // monthDayYear would accept dashes, but this format does not, so they are turned away before
    // the call.
    if (t.find('-') != std::string_view::npos) return std::nullopt;
    return monthDayYear(t);
}

StagingTable::StagingTable(db::Session& session) : StagingTable(session, "io002") {}

StagingTable::StagingTable(db::Session& session, const std::string& table)
    : session_(session),
      alias_(table + "_staging"),
      cursor_(&session.use(table, alias_, db::OpenMode::Exclusive)) {}

// A destructor must let no exception out, or the program would end while another error is already
// unwinding.
StagingTable::~StagingTable() {
    try {
        session_.close(alias_);
    } catch (...) {
        // Leaving on an error: the session drops the cursor with itself.
    }
}

// Drops any index order set on the shared cursor by an earlier reader, so the rows come in the
// order they were loaded.
db::Cursor& StagingTable::rows() {
    cursor_->clearOrder();
    return *cursor_;
}

StageResult StagingTable::check(const std::filesystem::path& path, FileForm form,
                                const RecordCheck& check, const StageOptions& options) const {
    StageResult result;
    const std::vector<db::FieldDecl>& fields = cursor_->structure().fields;
    FileRecords records(path, form);
    text::Record record;
    std::vector<BadLine> bad;
    long long read = 0;
    try {
        while (records.next(record)) {
            bad.clear();
            if (check) check(record, bad);
            if (bad.empty() && ++read > options.headerRows && form != FileForm::Fixed) {
                // Only values that have a field are checked; surplus ones are never stored, and
                // missing ones need no check.
                const size_t n = std::min(record.values.size(), fields.size());
                for (size_t k = 0; k < n && bad.empty(); ++k)
                    if (fields[k].type == Type::Numeric &&
                        !stagedNumber(record.values[k], fields[k]))
                        bad.push_back({record.line, (long long)k + 1, fields[k].caption,
                                       "\"" + std::string(utf8::trim(record.values[k])) +
                                           "\" is not a number"});
            }
            // One entry for each record, however many problems the caller's check added, so
            // badLineCount counts lines and not faults.
            if (!bad.empty()) note(result, bad.front());
        }
    } catch (const text::TextError& e) {
        if (e.line() == 0) throw;
        // The reader cannot go on past a fault in the text, so later lines stay unchecked and this
        // entry is the last.
        note(result, {e.line(), e.column(), {}, e.reason()});
    }
    return result;
}

StageResult StagingTable::stage(const std::filesystem::path& path, FileForm form,
                                const RecordCheck& check, const StageOptions& options) {
    // The parameter `check` hides the method of that name, hence `this->`. Returning on a bad line
    // before zap() keeps the rows of the previous load.
    StageResult result = this->check(path, form, check, options);
    if (!result.ok()) return result;
    const std::vector<db::FieldDecl>& fields = cursor_->structure().fields;
    // With a day in 2024 the window ends in 2025, so "25" is read as 2025 and "26" as 1926.
    const int latestYear = (options.today.isEmpty() ? Date::today() : options.today).year() + 1;

    db::Cursor& table = *cursor_;
    table.zap();
    // The check has read its own copy of the file to the end, so the load opens the file afresh.
    FileRecords records(path, form);
    text::Record record;
    table.appendRows([&](std::vector<Value>& row) {
        if (!records.next(record)) return false;
        // result.rows is still the number of rows before this one, since it is raised only at the
        // end of the callback. With one header row only row 0 is a header.
        const bool header = result.rows < options.headerRows;
        const size_t n = std::min(record.values.size(), fields.size());
        for (size_t k = 0; k < n; ++k) {
            const db::FieldDecl& f = fields[k];
            const std::string& v = record.values[k];
            switch (f.type) {
                case Type::Numeric: {
                    // A heading such as "Cost" would not parse; it is given no number and so
                    // stores 0.
                    const std::optional<Decimal> number =
                        header ? std::optional<Decimal>() : stagedNumber(v, f);
                    row.push_back(Value::numeric(number.value_or(Decimal())));
                    break;
                }
                case Type::Date:
                    // Unlike a bad number, a bad date does not stop the load: the check never
                    // tests dates, and the row gets the empty date.
                    row.push_back(Value::date(monthDayYear(v, latestYear).value_or(Date())));
                    break;
                case Type::Character:
                    row.push_back(
                        Value::character(std::string(utf8::leftChars(v, size_t(f.width)))));
                    break;
                default:
                    throw std::logic_error("a staged field is text, a number or a date");
            }
        }
        // Raised once the whole row is built, and returned to the caller as the number of rows
        // staged.
        ++result.rows;
        return true;
    });
    return result;
}

}  // namespace torq::import
