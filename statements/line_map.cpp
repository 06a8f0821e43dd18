// The line-map interpreter of the manufacturer statements: the rows'
// checks, the formulas of cells and the rows worked onto the grid.
#include "statements/line_map.h"

#include "statements/statement_grid.h"

#include <cctype>
#include <cstdio>

namespace torq::statements {

namespace {

// By line_map.h the columns end at "j", so the "x" of a formula never passes as a column of its
// own.
bool isColumn(char c) {
    return c >= 'a' && c <= kLastGridColumn;
}

// `index` counts from 0 and the message from 1: index 0 is reported as "line map row 1".
std::string where(const MapRow& row, size_t index) {
    return "line map row " + std::to_string(index + 1) + " (page " + std::to_string(row.page) +
           ", line " + std::to_string(row.line) + ")";
}

// A formula read from left to right: sums of products of factors, a factor
// being a number, a cell ("102a", "p4.117b", "147x") or a formula in
// parentheses, with a leading minus. Division by zero makes the whole
// formula give no value.
class FormulaReader {
  public:
    // A null `grid` makes the reader check the text only. `text` is kept as a view, so the formula
    // must outlive the reader.
    FormulaReader(std::string_view text, const GridFigures* grid, int page, char column,
                  int lastLine, bool sumOnly)
        : text_(text),
          grid_(grid),
          page_(page),
          column_(column),
          lastLine_(lastLine),
          sumOnly_(sumOnly) {}

    // sum() stops at the first character it cannot use, so anything left over, as in "102a 103a",
    // is an error here. The division flag is looked at last: a formula that does not read throws
    // even if it also divides by zero.
    std::optional<Decimal> read() {
        std::optional<Decimal> v = sum();
        blanks();
        if (at_ != text_.size()) fail("unexpected \"" + std::string(text_.substr(at_)) + "\"");
        if (divisionByZero_) return std::nullopt;
        return v;
    }

  private:
    [[noreturn]] void fail(const std::string& why) const {
        throw LineMapError("formula \"" + std::string(text_) + "\": " + why);
    }
    void blanks() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    // Blanks before the character are skipped even when it does not match, so callers may try one
    // operator after another.
    bool take(char c) {
        blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Terms are worked as they are read, so 10 - 3 - 2 is 5, not 9.
    Decimal sum() {
        Decimal v = product();
        for (;;) {
            if (take('+'))
                v += product();
            else if (take('-'))
                v -= product();
            else
                return v;
        }
    }
    // Binds tighter than sum(), which calls it for each term: 2 + 3 * 4 is 14.
    Decimal product() {
        Decimal v = factor();
        for (;;) {
            blanks();
            if (at_ >= text_.size() || (text_[at_] != '*' && text_[at_] != '/')) return v;
            if (sumOnly_) fail("a sum only adds and subtracts");
            const char op = text_[at_++];
            const Decimal right = factor();
            if (op == '*') {
                v = v * right;
            } else if (right.isZero()) {
                // Only the flag is set and reading goes on, so the rest of the formula is still
                // checked; read() then drops the value. A check without a grid comes here for
                // every division by a lone cell, as cells then count as 0, and must not fail for
                // it.
                divisionByZero_ = true;
            } else {
                v = v / right;
            }
        }
    }
    Decimal factor() {
        // The minus takes one factor only: "-102a + 103a" is (-102a) + 103a. It is accepted in a
        // Sum as well.
        if (take('-')) return -factor();
        if (take('(')) {
            if (sumOnly_) fail("a sum has no parentheses");
            const Decimal v = sum();
            if (!take(')')) fail("a \")\" is missing");
            return v;
        }
        blanks();
        if (at_ >= text_.size()) fail("a value is missing at the end");
        int page = page_;
        // A page is "p", one digit and a point. The prefix changes the page of this one factor;
        // the next starts from the row's page again.
        if (text_[at_] == 'p' && at_ + 2 < text_.size() &&
            std::isdigit((unsigned char)text_[at_ + 1]) && text_[at_ + 2] == '.') {
            page = text_[at_ + 1] - '0';
            at_ += 3;
        }
        const size_t start = at_;
        // Cells and numbers start alike, so digits and points are collected first and the
        // character after them decides which it is.
        while (at_ < text_.size() && (std::isdigit((unsigned char)text_[at_]) || text_[at_] == '.'))
            ++at_;
        if (at_ == start)
            fail("a cell or number is missing at \"" + std::string(text_.substr(start)) + "\"");
        const std::string_view digits = text_.substr(start, at_ - start);
        const char next = at_ < text_.size() ? text_[at_] : ' ';
        if (isColumn(next) || next == 'x') {
            ++at_;
            const char column = next == 'x' ? column_ : next;
            // Exactly three digits and no point, so stoi below can neither throw nor overflow.
            if (digits.size() != 3 || digits.find('.') != std::string_view::npos)
                fail("no cell \"" + std::string(digits) + next + "\"");
            const int line = std::stoi(std::string(digits));
            // The column is checked after "x" has been replaced, so an impossible `column` from
            // the caller is caught too. These bounds must hold before grid->cell is called.
            if (page < 1 || page > kGridPages || line < GridFigures::kFirstLine ||
                line > lastLine_ || !isColumn(column))
                fail("no cell \"" + std::string(digits) + next + "\" on page " +
                     std::to_string(page));
            return grid_ ? grid_->cell(page, line, column) : Decimal();
        }
        if (page != page_) fail("a number has no page");
        // A letter that is no column, as in "102z", is reported as a bad cell instead of being
        // left over as unexpected text.
        if (std::isalpha((unsigned char)next))
            fail("no cell \"" + std::string(digits) + next + "\"");
        return Decimal::parse(digits);
    }

    std::string_view text_;
    const GridFigures* grid_;
    int page_;
    char column_;
    int lastLine_;
    bool sumOnly_;
    size_t at_ = 0;
    // Once set it stays set, and `at_` only moves forward: a reader serves one read() of one
    // formula.
    bool divisionByZero_ = false;
};

// The kinds that give sr1 and sr2. Only these may have "-" among their cells.
bool takesTwoResults(LineKind kind) {
    return kind == LineKind::Balance || kind == LineKind::Amount || kind == LineKind::Statistic ||
           kind == LineKind::DepartmentTotal;
}

// Stops at the first fault by throwing. runLineMap relies on what is checked here when it indexes
// `cells` and `codes`, converts line codes and calls procedures.
void checkRow(const MapRow& row, size_t index, int lastLine) {
    const auto wrong = [&](const std::string& why) {
        throw LineMapError(where(row, index) + ": " + why);
    };
    if (row.page < 1 || row.page > kGridPages) wrong("no such page");
    if (row.line < GridFigures::kFirstLine || row.line > lastLine) wrong("no such line");
    // A `toLine` of 0 passes for every kind; any other value needs a Procedure row and must lie
    // between its own line and `lastLine`.
    if (row.toLine && (row.kind != LineKind::Procedure || row.toLine < row.line ||
                       row.toLine > lastLine))
        wrong("no such last line");
    for (char c : row.cells)
        if (!isColumn(c) && !(c == '-' && takesTwoResults(row.kind)))
            wrong(std::string("no column \"") + c + "\"");
    if (takesTwoResults(row.kind)) {
        // "-" and "--" are refused because they would keep neither result; "a", "ac" and "-c"
        // pass.
        if (row.cells.empty() || row.cells.size() > 2 ||
            row.cells.find_first_not_of('-') == std::string::npos)
            wrong("one or two cells are needed");
        if (row.codes.empty()) wrong("no code");
        if (row.kind == LineKind::DepartmentTotal) {
            if (row.codes.size() != 1) wrong("one line is totalled");
            const std::string& l = row.codes.front();
            // Only three plain digits are converted; anything else becomes 0, which lies below the
            // first line and is refused next. runLineMap can then use stoi on the same code.
            const int line = l.size() == 3 && std::isdigit((unsigned char)l[0]) &&
                                     std::isdigit((unsigned char)l[1]) &&
                                     std::isdigit((unsigned char)l[2])
                                 ? std::stoi(l)
                                 : 0;
            if (line < GridFigures::kFirstLine || line > lastLine) wrong("no line \"" + l + "\"");
        }
        return;
    }
    switch (row.kind) {
        case LineKind::Field:
            // Cells and fields are paired by position when the row is worked, so their numbers
            // must agree.
            if (row.cells.empty() || row.cells.size() != row.codes.size())
                wrong("one field a cell is needed");
            for (const std::string& f : row.codes)
                if (statisticNumber(f) == 0) wrong("no statistics field \"" + f + "\"");
            return;
        case LineKind::Sum:
        case LineKind::Formula:
            if (row.cells.empty() || row.codes.size() != 1)
                wrong("one formula and its cells are needed");
            if (row.decimals < 0 || row.decimals > 6) wrong("no such number of decimals");
            // A trial reading without a grid, once for each cell because "x" stands for a
            // different column each time. The error is thrown again with the row's place in front.
            try {
                for (char c : row.cells)
                    FormulaReader(row.codes.front(), nullptr, row.page, c, lastLine,
                                  row.kind == LineKind::Sum)
                        .read();
            } catch (const LineMapError& e) {
                wrong(e.what());
            }
            return;
        case LineKind::Percent:
            // Falls through on purpose: a Percent row must also come without cells and codes.
            if (row.page != 2) wrong("a percentage of line 102 is on page 2");
            [[fallthrough]];
        case LineKind::PerUnit:
        case LineKind::Ratio:
            if (!row.cells.empty() || !row.codes.empty()) wrong("it writes its own cells");
            return;
        case LineKind::Procedure:
            // runLineMap calls the pointer without testing it.
            if (!row.procedure) wrong("no step is named");
            if (row.cells.empty()) wrong("the cells it writes are needed");
            return;
        default:
            return;
    }
}

// The sign is turned before adding: with 100 in the cell and a value of 30, `negate` and `add`
// give 70, `negate` alone gives -30.
void write(GridFigures& grid, const MapRow& row, char column, Decimal value) {
    if (row.negate) value = -value;
    Decimal& cell = grid.cell(row.page, row.line, column);
    cell = row.add ? cell + value : value;
}

}  // namespace

// Numbers are padded to four digits, 50 becoming "0050" before the suffix. The list is empty when
// `first` is above `last`.
std::vector<std::string> codeRange(int first, int last, std::string_view suffix) {
    std::vector<std::string> codes;
    for (int n = first; n <= last; ++n) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04d", n);
        codes.push_back(digits + std::string(suffix));
    }
    return codes;
}

// Reads with the full formula syntax and up to the grid's own last line, not the last line of a
// particular program.
std::optional<Decimal> evaluateFormula(std::string_view formula, const GridFigures& grid, int page,
                                       char column) {
    return FormulaReader(formula, &grid, page, column, GridFigures::kLastLine, false).read();
}

void checkLineMap(const std::vector<MapRow>& map, int lastLine) {
    for (size_t i = 0; i < map.size(); ++i) checkRow(map[i], i, lastLine);
}

// The whole map is checked first, so a row that is refused leaves the grid untouched. Order
// matters: a formula reads what earlier rows wrote, so a total must follow its parts.
void runLineMap(const std::vector<MapRow>& map, const ValueSources& sources, GridFigures& grid) {
    checkLineMap(map, sources.lastLine());
    for (const MapRow& row : map) {
        switch (row.kind) {
            case LineKind::Balance:
            case LineKind::Amount:
            case LineKind::Statistic:
            case LineKind::DepartmentTotal: {
                // All codes are added up before anything is written, so `negate` turns the total:
                // 10 and 5 give -15.
                SourceResult total;
                for (const std::string& code : row.codes) {
                    const SourceResult r = row.kind == LineKind::Balance  ? sources.update1(code)
                                           : row.kind == LineKind::Amount ? sources.update2(code)
                                           : row.kind == LineKind::Statistic
                                               ? sources.update3(code)
                                               : sources.update4(grid, std::stoi(code));
                    total.sr1 += r.sr1;
                    total.sr2 += r.sr2;
                }
                if (row.cells[0] != '-') write(grid, row, row.cells[0], total.sr1);
                if (row.cells.size() > 1 && row.cells[1] != '-')
                    write(grid, row, row.cells[1], total.sr2);
                break;
            }
            case LineKind::Field:
                for (size_t i = 0; i < row.cells.size(); ++i)
                    write(grid, row, row.cells[i], sources.statistics().month.value(row.codes[i]));
                break;
            case LineKind::Sum:
            case LineKind::Formula: {
                // Every cell from the grid as it stood before the row, so
                // that "x" over several cells reads none the row wrote.
                std::vector<std::optional<Decimal>> values;
                for (char c : row.cells)
                    values.push_back(FormulaReader(row.codes.front(), &grid, row.page, c,
                                                   sources.lastLine(), row.kind == LineKind::Sum)
                                         .read());
                // A cell without a value is skipped, even in an `add` row, while the row's other
                // cells are still written. Rounding comes before the sign and the adding, so one
                // third at two decimals adds 0.33.
                for (size_t i = 0; i < row.cells.size(); ++i)
                    if (values[i]) write(grid, row, row.cells[i], values[i]->rounded(row.decimals));
                break;
            }
            // This kind and the two below do not go through write(), so `negate`, `add` and
            // `decimals` have no effect on them. No page is passed here, as checkRow holds the row
            // to page 2.
            case LineKind::Percent:
                sources.update5(grid, row.line);
                break;
            case LineKind::PerUnit:
                sources.update6a(grid, row.page, row.line);
                break;
            case LineKind::Ratio:
                sources.update6b(grid, row.page, row.line);
                break;
            case LineKind::Procedure:
                // The step gets the row itself and must apply its cells, codes, sign and last line
                // on its own.
                row.procedure(row, sources, grid);
                break;
        }
    }
}

}  // namespace torq::statements
