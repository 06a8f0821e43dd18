// Spreadsheet and CSV files: a report's printed rows, or a cursor's records.
// Spreadsheets get numbers as numbers (their decimals in the cell format)
// and dates as dates; CSV files get exact decimal text.
#include <strings.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/report/output.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::report {

namespace {

using utf8::trimmed;

// One workbook with one sheet, and the cell formats it has made so far.
class Book {
  public:
    // libxlsxwriter collects the cells and writes the file when the workbook is closed, so most
    // write errors show up in close(), not here. The workbook owns the sheet and the formats; the
    // pointers kept here are valid only until it is closed.
    explicit Book(const std::string& path) : path_(path) {
        book_ = workbook_new(path.c_str());
        if (!book_) throw OutputError("The file " + path + " cannot be written.");
        sheet_ = workbook_add_worksheet(book_, nullptr);
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        date_ = workbook_add_format(book_);
        format_set_num_format(date_, "mm/dd/yyyy");
    }
    // This covers a Book left by an exception before close(). It frees the workbook, and the error
    // code is dropped because a destructor should not throw.
    ~Book() {
        if (book_) workbook_close(book_);
    }

    lxw_worksheet* sheet() { return sheet_; }
    lxw_format* bold() { return bold_; }

    // Each call to workbook_add_format adds a format to the workbook, so one is made per number of
    // decimals and then reused. Two decimals give "#,##0.00"; 0 or less gives "#,##0".
    lxw_format* number(int decimals) {
        auto it = numbers_.find(decimals);
        if (it != numbers_.end()) return it->second;
        std::string code = "#,##0";
        if (decimals > 0) code += "." + std::string(decimals, '0');
        lxw_format* f = workbook_add_format(book_);
        format_set_num_format(f, code.c_str());
        numbers_[decimals] = f;
        return f;
    }

    // A text with line breaks gets the spreadsheet's own in-cell break, a
    // line feed (CR LF and a lone CR become one), in a cell that wraps:
    // a CR written as it is would be stored as the escape "_x000D_", which
    // some readers give back as those seven characters.
    void text(int row, int col, const std::string& s, lxw_format* f = nullptr) {
        // An empty text leaves the cell unwritten.
        if (s.empty()) return;
        if (s.find_first_of("\r\n") == std::string::npos) {
            worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(col), s.c_str(), f);
            return;
        }
        std::string lines;
        lines.reserve(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            // A CR always gives one line feed, and an LF right after it is skipped: "a\r\nb\rc"
            // becomes "a\nb\nc", three lines.
            if (s[i] == '\r') {
                lines += '\n';
                if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            } else {
                lines += s[i];
            }
        }
        worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(col), lines.c_str(),
                               wrapping(f));
    }

    void value(int row, int col, const Value& v, int decimals) {
        const auto c = static_cast<lxw_col_t>(col);
        switch (v.type()) {
            case Type::Numeric: {
                // The rounding is done on the decimal value, and the result goes through its text
                // to the nearest double. Rounding the double instead could go wrong on values that
                // binary cannot hold exactly.
                Decimal d = v.asDecimal().rounded(decimals);
                worksheet_write_number(sheet_, row, c,
                                       std::strtod(d.toString(decimals).c_str(), nullptr),
                                       number(decimals));
                break;
            }
            case Type::Integer:
                worksheet_write_number(sheet_, row, c, static_cast<double>(v.asInteger()),
                                       number(0));
                break;
            case Type::Date: {
                Date d = v.asDate();
                // An empty date has no day to write, so the cell stays blank.
                if (d.isEmpty()) break;
                lxw_datetime t{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(sheet_, row, c, &t, date_);
                break;
            }
            case Type::Logical:
                worksheet_write_boolean(sheet_, row, c, v.asBool(), nullptr);
                break;
            case Type::Character:
            case Type::Memo: {
                std::string s = trimmed(v.asString());
                if (s.size() > 32767) s.resize(32767);
                text(row, col, s);
                break;
            }
            case Type::DateTime: {
                DateTime t = v.asDateTime();
                if (t.isEmpty()) break;
                // A date with a time goes in as text, not as a spreadsheet date, so the sheet does
                // not treat it as a number.
                text(row, col, t.toSortable());
                break;
            }
        }
    }

    // `f` (none, or bold) with text wrap on.
    lxw_format* wrapping(lxw_format* f) {
        // The reference names the slot itself, so the format made below is remembered for the next
        // call. Only bold is told apart; any other format passed in would come back as the plain
        // wrapping one.
        lxw_format*& w = f == bold_ ? boldWrap_ : wrap_;
        if (!w) {
            w = workbook_add_format(book_);
            format_set_text_wrap(w);
            if (f == bold_) format_set_bold(w);
        }
        return w;
    }

    void close() {
        lxw_error e = workbook_close(book_);
        // workbook_close frees the workbook even when it fails, so the pointer is cleared before
        // the throw. Otherwise the destructor would close it a second time.
        book_ = nullptr;
        if (e != LXW_NO_ERROR)
            throw OutputError("The file " + path_ + " cannot be written: " + lxw_strerror(e));
    }

  private:
    std::string path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* wrap_ = nullptr;
    lxw_format* boldWrap_ = nullptr;
    std::map<int, lxw_format*> numbers_;
};

// Receives each printed row from the renderer and writes it to the next sheet row. The printed
// text decides whether a cell appears, and the value behind it decides its type.
class SheetRows : public RowSink {
  public:
    explicit SheetRows(Book& book) : book_(book) {}
    void row(const std::vector<Cell>& cells) override {
        for (const Cell& c : cells) {
            // A cell printed as blanks stays empty even when it has a value, so a zero that the
            // layout suppresses does not come back as 0 in the sheet.
            if (c.text.find_first_not_of(' ') == std::string::npos) continue;
            if (c.value.isNumber() || c.value.type() == Type::Date)
                book_.value(row_, c.column, c.value, c.decimals);
            else
                book_.text(row_, c.column, trimmed(c.text));
        }
        // The row advances even when no cell was written, so a blank printed line stays a blank
        // line in the sheet.
        ++row_;
    }

  private:
    Book& book_;
    int row_ = 0;
};

// The renderer has to be given a page sink, but a spreadsheet takes only the rows, so the pages
// are dropped.
class NoPages : public PageSink {
  public:
    void begin(const Document&) override {}
    void page(Page&&, const Document&) override {}
    void end(const Document&) override {}
};

// Column indexes of the names asked for, all columns when none are.
std::vector<int> pickColumns(const std::vector<ColumnInfo>& all,
                             const std::vector<std::string>& names) {
    std::vector<int> out;
    if (names.empty()) {
        for (size_t i = 0; i < all.size(); ++i) out.push_back(static_cast<int>(i));
        return out;
    }
    // The result follows the order of the names, not of the cursor, and a name given twice gives
    // its column twice. Case does not matter. An unknown name throws, and as both callers pick
    // before they make the file, nothing has been started by then.
    for (const std::string& n : names) {
        auto it = std::find_if(all.begin(), all.end(), [&](const ColumnInfo& c) {
            return strcasecmp(c.name.c_str(), n.c_str()) == 0;
        });
        if (it == all.end()) throw OutputError("The cursor has no column " + n + ".");
        out.push_back(static_cast<int>(it - all.begin()));
    }
    return out;
}

}  // namespace

void writeXlsx(const Layout& layout, ReportData& data, const std::string& path,
               const RenderOptions& options) {
    // The workbook is written under the partial name, and only commit() at the end completes the
    // file. An exception from the render, a cancel among them, skips the commit.
    WholeFile file(path);
    {
        Book book(file.partial());
        SheetRows rows(book);
        NoPages pages;
        render(layout, data, pages, options, &rows);
        // Closed by hand, not left to the destructor, because only close() reports a failed write;
        // the commit below must not follow one.
        book.close();
    }
    file.commit();
}

void writeXlsx(ReportData& cursor, const std::string& path,
               const std::vector<std::string>& columns) {
    const std::vector<ColumnInfo> all = cursor.columns();
    const std::vector<int> picked = pickColumns(all, columns);
    WholeFile file(path);
    Book book(file.partial());
    for (size_t i = 0; i < picked.size(); ++i) {
        const ColumnInfo& c = all[picked[i]];
        book.text(0, static_cast<int>(i), c.name, book.bold());
        // The width fits the wider of the data and the heading, kept within 8 to 60, with 1 added
        // below. A column 3 wide named "CODE" gives 4, then 8, and is set to 9; a date column is
        // set to 12.
        double width = std::clamp(std::max<int>(c.width, static_cast<int>(c.name.size())), 8, 60);
        if (c.type == Type::Date) width = 11;
        worksheet_set_column(book.sheet(), static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i),
                             width + 1, nullptr);
    }
    // Row 0 holds the headings, so the records start at row 1. Reading by picked[i] and writing at
    // i puts the columns in the order asked for.
    int row = 1;
    for (cursor.first(); !cursor.eof(); cursor.next(), ++row)
        for (size_t i = 0; i < picked.size(); ++i)
            book.value(row, static_cast<int>(i), cursor.columnValue(picked[i]),
                       all[picked[i]].decimals);
    book.close();
    file.commit();
}

namespace {

// Quotes a CSV field when it must be, after RFC 4180.
void csvField(std::string& line, const std::string& s) {
    // A field without a comma, quote or line break goes in as it is. Otherwise it is put in quotes
    // and each quote inside is doubled: say "hi" becomes "say ""hi""".
    if (s.find_first_of(",\"\r\n") == std::string::npos) {
        line += s;
        return;
    }
    line += '"';
    for (char c : s) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

std::string csvValue(const Value& v, const ColumnInfo& column, const ValueSettings& settings) {
    switch (v.type()) {
        case Type::Numeric:
            // The exact decimal text is written with the column's decimals and never passes
            // through a double, so no digits are lost.
            return v.asDecimal().toString(column.decimals);
        case Type::Integer:
            return std::to_string(v.asInteger());
        case Type::Date: {
            // The settings are copied so that the four-digit year applies to this value alone and
            // the session's own setting is untouched.
            ValueSettings withCentury = settings;
            withCentury.century = true;
            return trimmed(dtoc(v.asDate(), withCentury));
        }
        case Type::DateTime: {
            // The date, then the time on a 24-hour clock.
            DateTime t = v.asDateTime();
            if (t.isEmpty()) return std::string();
            // 3725 seconds give 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 5 seconds, written
            // as " 01:02:05".
            int s = t.secondsOfDay();
            char clock[40];
            std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
            return dtoc(t.date(), settings) + clock;
        }
        case Type::Logical:
            return v.asBool() ? "TRUE" : "FALSE";
        case Type::Character:
        case Type::Memo: {
            // Trailing blanks are the field's padding and are dropped; leading ones are kept. The
            // apostrophe below is for text only, so a text "-5" becomes "'-5" while a numeric -5,
            // handled above, stays a number. Any quoting comes afterwards, in csvField.
            std::string s = v.asString();
            while (!s.empty() && s.back() == ' ') s.pop_back();
            // A spreadsheet would run a text starting with these as a formula.
            if (!s.empty() && std::string_view("=+-@\t\r").find(s[0]) != std::string_view::npos)
                s.insert(s.begin(), '\'');
            return s;
        }
    }
    return std::string();
}

}  // namespace

void writeCsv(ReportData& cursor, const std::string& path,
              const std::vector<std::string>& columns) {
    const std::vector<ColumnInfo> all = cursor.columns();
    const std::vector<int> picked = pickColumns(all, columns);
    WholeFile whole(path);
    // Opened as binary so that the "\r\n" written below reaches the file unchanged on every
    // platform.
    std::ofstream file(whole.partial(), std::ios::binary | std::ios::trunc);
    if (!file) throw OutputError("The file " + path + " cannot be written.");
    const ValueSettings& settings = cursor.fields().settings();
    std::string line;
    // The heading line is written before any row is read, so a cursor without rows still gives a
    // file with its column names.
    for (size_t i = 0; i < picked.size(); ++i) {
        if (i) line += ',';
        csvField(line, all[picked[i]].name);
    }
    line += "\r\n";
    file << line;
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        line.clear();
        for (size_t i = 0; i < picked.size(); ++i) {
            if (i) line += ',';
            csvField(line, csvValue(cursor.columnValue(picked[i]), all[picked[i]], settings));
        }
        line += "\r\n";
        file << line;
    }
    // Closing flushes what is still buffered, so the test comes after it. A stream that has failed
    // stays failed, so this one test also covers every write in the loop, and the commit is
    // reached only when all of them succeeded.
    file.close();
    if (!file) throw OutputError("The file " + path + " cannot be written.");
    whole.commit();
}

}  // namespace torq::report
