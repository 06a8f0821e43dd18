// Reading layout files (format in LAYOUTS.md) and finding them in the
// installation's output folders.
#include "platform/report/layout_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/expr/expr.h"
#include "platform/value/utf8.h"

namespace torq::report {

namespace fs = std::filesystem;

// Reads the text of a layout file into a Layout, and finds such files by name in a list of
// folders. LayoutStore turns a name into a path with findInFolders, reads the file and hands its
// text to parseLayout, which runs one Parser over it. The Parser goes line by line: a section
// header picks the handler for the lines after it, and pointers to the current variable, group,
// band and element carry the state between lines. Checks that need the whole file wait for finish.
// Problems are thrown as LayoutError, with a line number when it is above 0.
LayoutError::LayoutError(const std::string& file, int line, const std::string& problem)
    : db::ProgramFileError(file, line > 0 ? file + " line " + std::to_string(line) + ": " + problem
                                          : file + ": " + problem),
      line_(line) {}

namespace {

// The casts matter because std::isspace is undefined for negative values, which the bytes of
// non-ASCII text can have as plain char. The carriage return counts as space, so files with CR LF
// line ends read like those with LF.
std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Splits at runs of whitespace, so no word is ever empty; a blank text gives an empty list, which
// callers test before they look at the first word.
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Splits a column line on '|' outside string literals ("..", '..', [..]).
std::vector<std::string> splitColumns(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    // The character that ends the open literal, or 0 outside one. While it is set, other quotes
    // and '|' are plain text: the line "a|b" | Name | 12, with its quotes, gives three parts and
    // not four. The quotes are kept, since the expression parser needs them.
    char close = 0;
    for (char c : s) {
        if (close) {
            if (c == close) close = 0;
        } else if (c == '"' || c == '\'') {
            close = c;
        } else if (c == '[') {
            close = ']';
        } else if (c == '|') {
            out.push_back(trim(cur));
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last part is added even when it is empty, so the result has at least one entry and
    // columnLine may read the first without a test.
    out.push_back(trim(cur));
    return out;
}

// The state of one pass over one text. run moves the finished layout out of the object, so a
// Parser is good for a single call.
class Parser {
  public:
    Parser(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

    Layout run();

  private:
    enum class Section { None, Report, Variable, Group, Band, Columns };
    // The direction of a length, for counts of grid cells: columns across,
    // lines down.
    enum class Axis { None, X, Y };

    // Reports line_ as the place of the problem, so code that checks something after its line was
    // read must set line_ first. Being noreturn, it can stand at the end of functions that return
    // a value.
    [[noreturn]] void fail(const std::string& problem) const {
        throw LayoutError(file_, line_, problem);
    }

    void startSection(const std::string& header);
    void reportKey(const std::string& key, const std::string& value);
    void variableKey(const std::string& key, const std::string& value);
    void groupKey(const std::string& key, const std::string& value);
    void bandKey(const std::string& key, const std::string& value);
    void elementKey(const std::string& key, const std::string& value);
    void columnLine(const std::string& line);
    void finish();

    double length(const std::string& text, Axis axis = Axis::None) const;
    std::vector<double> lengths(const std::string& value, size_t count,
                                const std::vector<Axis>& axes = {}) const;
    bool yesNo(const std::string& value) const;
    FontSpec font(const std::string& value) const;
    std::string expression(const std::string& value) const;
    Group& groupNamed(const std::string& name);

    // A view, not a copy: the caller's text must live until run has returned.
    std::string_view text_;
    std::string file_;
    // The line that fail names. run counts it up from 1; finish sets it back to the line of the
    // declaration it is checking, or to 0 for a problem of the whole file.
    int line_ = 0;
    Layout layout_;
    Section section_ = Section::None;
    // These four point into layout_. Its lists of variables and groups grow only in startSection,
    // which clears all four pointers first, and element_ is taken again after each element is
    // added, so none is left pointing into a vector that has moved its contents.
    Variable* variable_ = nullptr;
    Group* group_ = nullptr;
    Band* band_ = nullptr;
    Element* element_ = nullptr;
    // The unit of numbers written without one. Lengths are converted as soon as they are read, so
    // a later unit key changes only the lengths below it.
    std::string unit_ = "mm";
    bool sawReport_ = false;
    bool sawBands_ = false;
    // The page size as written, in lower case. The three named sizes become points in finish; a
    // size given as two lengths is converted when it is read.
    std::string pageSize_ = "letter";
    bool landscape_ = false;
    // Each group name used in a reset, with its line. The check waits for finish because the group
    // may be declared below the variable.
    std::vector<std::pair<std::string, int>> groupRefs_;  // variable resets to check
};

// Converts one length to points: with the unit in force at mm, both "25.4" and "1in" give 72. A
// minus sign is taken only as the first character, and space between number and unit is allowed
// here.
double Parser::length(const std::string& text, Axis axis) const {
    std::string t = utf8::lowerAscii(trim(text));
    size_t end = 0;
    while (end < t.size() && (std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == '.' ||
                              (end == 0 && t[end] == '-')))
        ++end;
    double v = 0;
    // from_chars does not depend on the locale, so the decimal point is '.' everywhere. It must
    // use up the whole run of digits and dots: for "1.2.3" it stops after "1.2", and the text is
    // refused.
    auto [p, ec] = std::from_chars(t.data(), t.data() + end, v);
    if (end == 0 || ec != std::errc() || p != t.data() + end) fail("not a length: '" + text + "'");
    std::string unit = trim(t.substr(end));
    if (unit.empty()) unit = unit_;
    if (unit == "mm") return v * 72.0 / 25.4;
    if (unit == "cm") return v * 72.0 / 2.54;
    if (unit == "in") return v * 72.0;
    if (unit == "pt") return v;
    // Cells have different sizes across and down, so the caller must say which direction a length
    // has. With a grid of 6 by 12 points, "at = 10 3 20 1" under unit = grid gives x 60, y 36,
    // width 120 and height 12. A length with no direction, such as a margin, is refused.
    if (unit == "grid") {
        if (!layout_.grid.set()) fail("unit = grid needs 'grid = column row' above it in [report]");
        if (axis == Axis::X) return v * layout_.grid.column;
        if (axis == Axis::Y) return v * layout_.grid.row;
        fail("'" + text + "' needs a unit: grid cells count only positions and sizes");
    }
    fail("unknown unit '" + unit + "' (mm, cm, in or pt)");
}

std::vector<double> Parser::lengths(const std::string& value, size_t count,
                                    const std::vector<Axis>& axes) const {
    // Commas and spaces both separate lengths, so "1in,2in" is two. A unit must touch its number
    // here: "2 in" would count as two words and upset the count.
    std::string v = value;
    for (char& c : v)
        if (c == ',') c = ' ';
    std::vector<std::string> w = words(v);
    // "2.625in x 1in" reads as two lengths
    std::erase_if(w, [](const std::string& s) { return s == "x" || s == "X"; });
    if (w.size() != count)
        fail("expected " + std::to_string(count) + " lengths, found '" + value + "'");
    std::vector<double> out;
    // Places past the end of axes have no direction, so callers that pass no axes refuse grid
    // cells altogether.
    for (size_t i = 0; i < w.size(); ++i)
        out.push_back(length(w[i], i < axes.size() ? axes[i] : Axis::None));
    return out;
}

bool Parser::yesNo(const std::string& value) const {
    std::string v = utf8::lowerAscii(value);
    if (v == "yes" || v == "true" || v == "on" || v == "1") return true;
    if (v == "no" || v == "false" || v == "off" || v == "0") return false;
    fail("expected yes or no, found '" + value + "'");
}

FontSpec Parser::font(const std::string& value) const {
    std::vector<std::string> w = words(value);
    FontSpec f;
    // Reads from the end, since a family name may have several words. "Courier New 9 bold italic"
    // loses italic, then bold, in whatever order they stand; 9 is then the size and "Courier New"
    // the family.
    while (!w.empty()) {
        std::string last = utf8::lowerAscii(w.back());
        if (last == "bold")
            f.bold = true;
        else if (last == "italic")
            f.italic = true;
        else if (last == "underline")
            f.underline = true;
        else
            break;
        w.pop_back();
    }
    // After the style words at least a size and one word of the family must be left, so "9 bold"
    // fails here.
    if (w.size() < 2) fail("a font is a family and a size, e.g. 'Courier New 9 bold'");
    double size = 0;
    const std::string& s = w.back();
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), size);
    if (ec != std::errc() || p != s.data() + s.size() || size <= 0 || size > 200)
        fail("not a font size: '" + s + "'");
    f.size = size;
    w.pop_back();
    f.family.clear();
    for (const auto& part : w) f.family += (f.family.empty() ? "" : " ") + part;
    return f;
}

std::string Parser::expression(const std::string& value) const {
    if (value.empty()) fail("an expression is missing");
    try {
        // The parsed expression is dropped and the text is returned; this is only a check. It lets
        // a syntax error be reported with the line of the layout file.
        expr::Expression::parse(value);
    } catch (const expr::ExprError& e) {
        fail(std::string("in expression '") + value + "': " + e.what());
    }
    return value;
}

// Looks only at the groups read so far. For a band this means that its [group] section must come
// first; finish calls it when all groups are known. The reference holds until another group is
// added.
Group& Parser::groupNamed(const std::string& name) {
    for (auto& g : layout_.groups)
        if (utf8::equalsNoCase(g.name, name)) return g;
    fail("no group '" + name + "' is declared above");
}

void Parser::startSection(const std::string& header) {
    std::vector<std::string> w = words(header);
    if (w.empty()) fail("empty section name");
    std::string kind = utf8::lowerAscii(w[0]);
    // Cleared before anything else, so that keys of the new section cannot reach an item of the
    // last one. band_ must be null for the unknown-band test below, and element_ must be null for
    // band keys to be accepted.
    element_ = nullptr;
    variable_ = nullptr;
    group_ = nullptr;
    band_ = nullptr;
    // Exactly one name must follow the kind, so both [group] and [group a b] are refused.
    auto needName = [&](const char* what) {
        if (w.size() != 2) fail(std::string(what) + " needs one name, e.g. [" + kind + " total]");
        return w[1];
    };
    if (kind == "report" && w.size() == 1) {
        if (sawReport_) fail("a second [report] section");
        sawReport_ = true;
        section_ = Section::Report;
    } else if (kind == "variable") {
        std::string name = needName("a variable");
        // Names are compared without regard to case, so Total and total are the same variable and
        // the second one fails.
        for (const auto& v : layout_.variables)
            if (utf8::equalsNoCase(v.name, name)) fail("variable '" + name + "' declared twice");
        layout_.variables.emplace_back();
        layout_.variables.back().name = name;
        variable_ = &layout_.variables.back();
        variable_->sourceLine = line_;
        section_ = Section::Variable;
    } else if (kind == "group") {
        std::string name = needName("a group");
        for (const auto& g : layout_.groups)
            if (utf8::equalsNoCase(g.name, name)) fail("group '" + name + "' declared twice");
        layout_.groups.emplace_back();
        layout_.groups.back().name = name;
        group_ = &layout_.groups.back();
        group_->sourceLine = line_;
        section_ = Section::Group;
    } else if (kind == "columns" && w.size() == 1) {
        section_ = Section::Columns;
    } else if (kind == "band" && w.size() >= 2) {
        std::string which = utf8::lowerAscii(w[1]);
        // Remembered for finish, which refuses bands in a columnar layout; the kind may not have
        // been read yet.
        sawBands_ = true;
        if ((which == "groupheader" || which == "groupfooter") && w.size() == 3) {
            Group& g = groupNamed(w[2]);
            band_ = which == "groupheader" ? &g.header : &g.footer;
        } else if (w.size() == 2) {
            if (which == "title")
                band_ = &layout_.title;
            else if (which == "pageheader")
                band_ = &layout_.pageHeader;
            else if (which == "detail" || which == "label" || which == "form")
                band_ = &layout_.detail;
            else if (which == "pagefooter")
                band_ = &layout_.pageFooter;
            else if (which == "summary")
                band_ = &layout_.summary;
        }
        // Still null when the name is unknown or the number of words is wrong, for example [band
        // groupheader] without a group name.
        if (!band_) fail("unknown band [" + header + "]");
        // Line numbers start at 1, so a value other than 0 means the band was already opened. As
        // detail, label and form are names for the same band, giving two of them fails as well.
        if (band_->sourceLine) fail("band [" + header + "] given twice");
        band_->sourceLine = line_;
        section_ = Section::Band;
    } else {
        fail("unknown section [" + header + "]");
    }
}

void Parser::reportKey(const std::string& key, const std::string& value) {
    if (key == "name") {
        layout_.name = value;
    } else if (key == "kind") {
        std::string v = utf8::lowerAscii(value);
        if (v == "banded")
            layout_.kind = LayoutKind::Banded;
        else if (v == "columnar")
            layout_.kind = LayoutKind::Columnar;
        else if (v == "lineimage")
            layout_.kind = LayoutKind::LineImage;
        else if (v == "labels")
            layout_.kind = LayoutKind::Labels;
        else if (v == "form")
            layout_.kind = LayoutKind::Form;
        else
            fail("unknown kind '" + value + "' (banded, columnar, lineimage, labels, form)");
    } else if (key == "unit") {
        std::string v = utf8::lowerAscii(value);
        if (v != "mm" && v != "cm" && v != "in" && v != "pt" && v != "grid")
            fail("unknown unit '" + value + "'");
        unit_ = v;
    } else if (key == "grid") {
        // Read without a direction, so the grid cannot be measured in its own cells: after unit =
        // grid, its two numbers need a unit of their own, such as "6pt 12pt".
        std::vector<double> v = lengths(value, 2);
        if (v[0] <= 0 || v[1] <= 0) fail("a grid is a column width and a line height above 0");
        layout_.grid.column = v[0];
        layout_.grid.row = v[1];
    } else if (key == "page") {
        std::vector<std::string> w = words(utf8::lowerAscii(value));
        // The orientation is the last word and is taken off, so that what is left is either a
        // named size or two lengths.
        if (!w.empty() && (w.back() == "landscape" || w.back() == "portrait")) {
            landscape_ = w.back() == "landscape";
            w.pop_back();
        }
        std::string size;
        for (const auto& s : w) size += (size.empty() ? "" : " ") + s;
        pageSize_ = size;
        // A named size needs nothing more here, since finish fills in its points. Other text must
        // be two lengths, in the unit in force at this line.
        if (size == "letter" || size == "legal" || size == "a4") return;
        std::vector<double> wh = lengths(size, 2);
        layout_.page.width = wh[0];
        layout_.page.height = wh[1];
    } else if (key == "margins") {
        std::vector<std::string> w = words(value);
        std::vector<double> m;
        if (w.size() == 1 || w.size() == 2 || w.size() == 4)
            m = lengths(value, w.size());
        else
            fail(
                "margins are one, two (top/bottom, left/right) or four lengths (top right bottom "
                "left)");
        // Filled up in the order top, right, bottom, left. Two lengths of 36 and 18 points become
        // 36, 18, 36, 18: top and bottom get the first, the sides the second.
        if (m.size() == 1) m = {m[0], m[0], m[0], m[0]};
        if (m.size() == 2) m = {m[0], m[1], m[0], m[1]};
        layout_.page.top = m[0];
        layout_.page.right = m[1];
        layout_.page.bottom = m[2];
        layout_.page.left = m[3];
    } else if (key == "font") {
        layout_.font = font(value);
    } else if (key == "subtitle") {
        layout_.subtitle = expression(value);
    } else if (key == "line") {
        layout_.lineText = expression(value);
    } else if (key == "newpage") {
        layout_.linePage = expression(value);
    } else if (key == "sheet") {
        const LabelSheet* s = findLabelSheet(value);
        if (!s) fail("unknown label sheet '" + value + "'");
        // Copies the whole sheet over whatever was set before. Keys such as across, label or pitch
        // therefore adjust a named sheet only when they come after it.
        layout_.sheet = *s;
    } else if (key == "across" || key == "down") {
        int n = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || p != value.data() + value.size() || n < 1 || n > 100)
            fail("expected a count from 1 to 100, found '" + value + "'");
        (key == "across" ? layout_.sheet.across : layout_.sheet.down) = n;
    } else if (key == "label") {
        std::vector<double> v = lengths(value, 2);
        layout_.sheet.labelWidth = v[0];
        layout_.sheet.labelHeight = v[1];
    } else if (key == "origin") {
        std::vector<double> v = lengths(value, 2);
        layout_.sheet.left = v[0];
        layout_.sheet.top = v[1];
    } else if (key == "pitch") {
        std::vector<double> v = lengths(value, 2);
        layout_.sheet.pitchX = v[0];
        layout_.sheet.pitchY = v[1];
    } else if (key == "start") {
        int n = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || p != value.data() + value.size() || n < 1)
            fail("expected a label position from 1, found '" + value + "'");
        layout_.startLabel = n;
    } else {
        fail("unknown key '" + key + "' in [report]");
    }
}

void Parser::variableKey(const std::string& key, const std::string& value) {
    if (key == "calc") {
        std::string v = utf8::lowerAscii(value);
        if (v == "sum")
            variable_->calc = Calc::Sum;
        else if (v == "count")
            variable_->calc = Calc::Count;
        else if (v == "average" || v == "avg")
            variable_->calc = Calc::Average;
        else if (v == "min")
            variable_->calc = Calc::Min;
        else if (v == "max")
            variable_->calc = Calc::Max;
        else
            fail("unknown calc '" + value + "' (sum, count, average, min, max)");
    } else if (key == "value") {
        variable_->expr = expression(value);
    } else if (key == "reset") {
        std::vector<std::string> w = words(value);
        std::string v = w.empty() ? "" : utf8::lowerAscii(w[0]);
        if (v == "report" && w.size() == 1)
            variable_->reset = Reset::Report;
        else if (v == "page" && w.size() == 1)
            variable_->reset = Reset::Page;
        else if (v == "group" && w.size() == 2) {
            variable_->reset = Reset::Group;
            variable_->group = w[1];
            // The name is taken unchecked here; the line is kept so that finish can report an
            // unknown group at this key.
            groupRefs_.emplace_back(w[1], line_);
        } else
            fail("reset is 'report', 'page' or 'group NAME'");
    } else {
        fail("unknown key '" + key + "' in [variable]");
    }
}

void Parser::groupKey(const std::string& key, const std::string& value) {
    if (key == "key")
        group_->key = expression(value);
    else if (key == "newpage")
        group_->newPage = yesNo(value);
    else if (key == "ownpages")
        group_->ownPages = yesNo(value);
    else
        fail("unknown key '" + key + "' in [group]");
}

void Parser::bandKey(const std::string& key, const std::string& value) {
    if (key == "height")
        band_->height = length(value, Axis::Y);
    else if (key == "when")
        band_->printWhen = expression(value);
    else if (key == "newpage")
        band_->newPage = yesNo(value);
    else
        fail("unknown key '" + key + "' in a band (band keys come before its elements)");
}

void Parser::elementKey(const std::string& key, const std::string& value) {
    Element& e = *element_;
    if (key == "at") {
        std::vector<double> v = lengths(value, 4, {Axis::X, Axis::Y, Axis::X, Axis::Y});
        e.x = v[0];
        e.y = v[1];
        e.w = v[2];
        e.h = v[3];
    } else if (key == "from" && e.kind == ElementKind::Line) {
        std::vector<double> v = lengths(value, 2, {Axis::X, Axis::Y});
        // A line is stored as a start and an extent, so moving the start must recompute the extent
        // to keep the end in place. With "to" at 50, 20 read first and "from" at 10, 10 second,
        // the extent goes from 50, 20 to 40, 10, the same as in the other order.
        double toX = e.x + e.w, toY = e.y + e.h;
        e.x = v[0];
        e.y = v[1];
        e.w = toX - e.x;
        e.h = toY - e.y;
    } else if (key == "to" && e.kind == ElementKind::Line) {
        std::vector<double> v = lengths(value, 2, {Axis::X, Axis::Y});
        // The extent may be negative, for a line that runs left or up from its start.
        e.w = v[0] - e.x;
        e.h = v[1] - e.y;
    } else if (key == "value" && (e.kind == ElementKind::Field || e.kind == ElementKind::Picture)) {
        e.expr = expression(value);
    } else if (key == "text" && e.kind == ElementKind::Text) {
        e.text = value;
    } else if (key == "file" && e.kind == ElementKind::Picture) {
        e.text = value;
    } else if (key == "format" && e.kind == ElementKind::Field) {
        e.picture = value;
    } else if (key == "align" && (e.kind == ElementKind::Field || e.kind == ElementKind::Text)) {
        std::string v = utf8::lowerAscii(value);
        if (v == "left")
            e.align = Align::Left;
        else if (v == "center" || v == "centre")
            e.align = Align::Center;
        else if (v == "right")
            e.align = Align::Right;
        else
            fail("align is left, center or right");
    } else if (key == "font" && (e.kind == ElementKind::Field || e.kind == ElementKind::Text)) {
        e.font = font(value);
    } else if (key == "when") {
        e.printWhen = expression(value);
    } else if (key == "stretch" && e.kind == ElementKind::Field) {
        e.stretch = yesNo(value);
    } else if (key == "optional" && e.kind == ElementKind::Field) {
        e.optional = yesNo(value);
    } else if (key == "width" && (e.kind == ElementKind::Line || e.kind == ElementKind::Box)) {
        // A bare pen width is in points whatever the unit key says: "0.5" becomes "0.5pt", while
        // "0.2mm" is read as it stands. No direction is passed, so grid cells are refused.
        e.penWidth = length(
            value.find_first_not_of("0123456789. ") == std::string::npos ? value + "pt" : value);
    } else {
        fail("unknown key '" + key + "' for this element");
    }
}

void Parser::columnLine(const std::string& line) {
    std::vector<std::string> parts = splitColumns(line);
    if (parts.size() > 5) fail("a column is: value | heading | width | format | total");
    Column c;
    c.sourceLine = line_;
    c.expr = expression(parts[0]);
    if (parts.size() > 1) c.heading = parts[1];
    // An empty cell counts as not given, so a column can name a format or a total and still keep
    // the default width of 10.
    if (parts.size() > 2 && !parts[2].empty()) {
        // Bounds are tested after the number is read, and the whole cell must be the number: "12"
        // passes, "12mm" and "0" fail.
        auto [p, ec] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), c.width);
        if (ec != std::errc() || p != parts[2].data() + parts[2].size() || c.width < 1 ||
            c.width > 500)
            fail("column width is a number of characters, found '" + parts[2] + "'");
    }
    if (parts.size() > 3) c.picture = parts[3];
    // Without a total, or with an empty cell, the optional stays unset and the column has none.
    if (parts.size() > 4 && !parts[4].empty()) {
        std::string t = utf8::lowerAscii(parts[4]);
        if (t == "sum")
            c.total = Calc::Sum;
        else if (t == "count")
            c.total = Calc::Count;
        else if (t == "average" || t == "avg")
            c.total = Calc::Average;
        else if (t == "min")
            c.total = Calc::Min;
        else if (t == "max")
            c.total = Calc::Max;
        else
            fail("unknown total '" + parts[4] + "' (sum, count, average, min, max)");
    }
    layout_.columns.push_back(std::move(c));
}

void Parser::finish() {
    // Done at the end, so when the page key is given more than once the last one counts. A size
    // given as two lengths matches none of the names and keeps the points it already has.
    if (pageSize_ == "letter")
        layout_.page.width = 612, layout_.page.height = 792;
    else if (pageSize_ == "legal")
        layout_.page.width = 612, layout_.page.height = 1008;
    else if (pageSize_ == "a4")
        layout_.page.width = 595.28, layout_.page.height = 841.89;
    // Swaps only an upright page: letter becomes 792 by 612, while a size already given wider than
    // high stays as written.
    if (landscape_ && layout_.page.width < layout_.page.height)
        std::swap(layout_.page.width, layout_.page.height);
    // All groups are known by now, so a variable may reset on a group declared below it. The
    // lookup is made only for its failure, and line_ makes the message name the reset key.
    for (const auto& [name, line] : groupRefs_) {
        line_ = line;
        groupNamed(name);
    }
    line_ = 0;
    for (const auto& v : layout_.variables) {
        line_ = v.sourceLine;
        // A count counts rows and so can do without an expression; the other calculations need
        // one.
        if (v.expr.empty() && v.calc != Calc::Count) fail("variable '" + v.name + "' has no value");
    }
    for (const auto& g : layout_.groups) {
        line_ = g.sourceLine;
        if (g.key.empty()) fail("group '" + g.name + "' has no key");
    }
    // The checks that follow concern the layout as a whole, so their messages name the file
    // without a line.
    line_ = 0;
    if (layout_.kind != LayoutKind::Columnar && !layout_.subtitle.empty())
        fail("'subtitle' belongs to a columnar layout");
    switch (layout_.kind) {
        case LayoutKind::Columnar:
            // The kind decides which parts are required. This can be tested only now, because the
            // kind key may stand below the sections it affects, and is banded when not given at
            // all.
            if (layout_.columns.empty()) fail("a columnar layout needs a [columns] section");
            if (sawBands_) fail("a columnar layout has no bands; use kind = banded");
            break;
        case LayoutKind::LineImage:
            if (layout_.lineText.empty())
                fail("a line-image layout needs 'line = ...' in [report]");
            break;
        default:
            if (!layout_.columns.empty()) fail("[columns] belongs to a columnar layout");
            // Labels and forms print nothing without a detail band, but a banded layout may leave
            // it out, for example to print only a summary.
            if (layout_.detail.empty() && layout_.kind != LayoutKind::Banded)
                fail("the layout has no " + std::string(layout_.kind == LayoutKind::Labels
                                                            ? "[band label]"
                                                            : "[band form]"));
    }
    for (const Band* b : {&layout_.title, &layout_.pageHeader, &layout_.detail, &layout_.pageFooter,
                          &layout_.summary}) {
        for (const auto& e : b->elements) {
            line_ = e.sourceLine;
            if (e.kind == ElementKind::Field && e.expr.empty()) fail("a field needs 'value = ...'");
            // Either source will do: a file name, which is kept in text, or an expression for a
            // field with the picture's bytes.
            if (e.kind == ElementKind::Picture && e.expr.empty() && e.text.empty())
                fail("a picture needs 'file = ...' or 'value = ...'");
        }
    }
}

Layout Parser::run() {
    size_t pos = 0;
    // The test includes the end of the text, so a last line without a line break is still read.
    // After a final line break this gives one more, empty line, which is skipped.
    while (pos <= text_.size()) {
        size_t end = text_.find('\n', pos);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view raw = text_.substr(pos, end - pos);
        pos = end + 1;
        ++line_;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            // A lone '[' fails here too, since it is both first and last character; so the line
            // has at least two characters when 2 is subtracted below.
            if (line.back() != ']') fail("a section header ends with ']'");
            startSection(trim(std::string_view(line).substr(1, line.size() - 2)));
            continue;
        }
        if (section_ == Section::None) fail("text before the first [section]");
        // Column lines go on whole, before the search for '=', because their expressions may
        // contain one. The tests above come first, so a line that starts with '[', '#' or ';' is
        // not read as a column.
        if (section_ == Section::Columns) {
            columnLine(line);
            continue;
        }
        // The split is at the first '=', so a value may contain more of them: "when = a = b" has
        // the key "when" and the value "a = b".
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            std::string word = utf8::lowerAscii(line);
            // Only bands have lines without '='; there such a line is the one word that starts a
            // new element.
            if (section_ != Section::Band) fail("expected 'key = value', found '" + line + "'");
            Element e;
            if (word == "field")
                e.kind = ElementKind::Field;
            else if (word == "text")
                e.kind = ElementKind::Text;
            else if (word == "line")
                e.kind = ElementKind::Line;
            else if (word == "box")
                e.kind = ElementKind::Box;
            else if (word == "picture")
                e.kind = ElementKind::Picture;
            else
                fail("unknown element '" + line + "' (field, text, line, box, picture)");
            e.sourceLine = line_;
            band_->elements.push_back(std::move(e));
            // Taken after the push because growing the vector can move its elements. From here
            // until the next element or section, keys belong to this element.
            element_ = &band_->elements.back();
            continue;
        }
        std::string key = utf8::lowerAscii(trim(std::string_view(line).substr(0, eq)));
        std::string value = trim(std::string_view(line).substr(eq + 1));
        // The value was trimmed before, so quotes are the way to keep spaces at the ends of a
        // text. Only one pair is removed, and the length test keeps a single quote mark from
        // counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"' && key == "text")
            value = value.substr(1, value.size() - 2);
        switch (section_) {
            case Section::Report:
                reportKey(key, value);
                break;
            case Section::Variable:
                variableKey(key, value);
                break;
            case Section::Group:
                groupKey(key, value);
                break;
            case Section::Band:
                // Keys go to the band until its first element starts. After that there is no way
                // back to the band in the same section, so its own keys must come first.
                if (element_)
                    elementKey(key, value);
                else
                    bandKey(key, value);
                break;
            default:
                break;
        }
    }
    finish();
    // A member is not moved by itself on return, so the move is written out. It leaves layout_
    // emptied of its contents.
    return std::move(layout_);
}

}  // namespace

Layout parseLayout(std::string_view text, const std::string& file) {
    Parser parser(text, file);
    Layout layout = parser.run();
    layout.file = file;
    // Without a name key the file's name serves, with folder and extension taken off:
    // "forms/invoice.lay" gives "invoice".
    if (layout.name.empty()) layout.name = fs::path(file).stem().string();
    return layout;
}

LayoutStore::LayoutStore(std::vector<fs::path> folders) : folders_(std::move(folders)) {}

namespace {

// The entry of `folder` whose name equals `part` ignoring case, exact first.
std::optional<fs::path> findEntry(const fs::path& folder, const std::string& part) {
    std::error_code ec;
    // The exact spelling is tried first, so where two entries differ only in case, the one written
    // as asked for wins. Without an exact match, the first one the directory listing yields is
    // taken.
    if (fs::exists(folder / part, ec)) return folder / part;
    // With the error code given, a folder that cannot be opened yields no entries instead of
    // throwing, and the part counts as not found.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (utf8::equalsNoCase(entry.path().filename().string(), part)) return entry.path();
    return std::nullopt;
}

bool inside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    // Both paths are resolved first, so symbolic links and ".." are followed before the
    // comparison.
    fs::path f = fs::weakly_canonical(file, ec);
    fs::path d = fs::weakly_canonical(folder, ec);
    // Compares path component by component, not as text, so "/srv/out2/a.lay" is not inside
    // "/srv/out". The file is inside when the folder's components run out first, or when just an
    // empty one is left, as after a trailing slash.
    auto [fi, di] = std::mismatch(f.begin(), f.end(), d.begin(), d.end());
    return di == d.end() || (std::next(di) == d.end() && di->empty());
}

}  // namespace

fs::path findInFolders(const std::vector<fs::path>& folders, std::string_view name,
                       std::string_view defaultExtension) {
    std::string n(trim(name));
    for (char& c : n)
        if (c == '\\') c = '/';
    // Kept as the caller wrote it, for the messages; n is trimmed and has its backslashes turned
    // into slashes.
    const std::string shown(name);
    if (n.empty()) throw LayoutError(shown, 0, "no name given");
    if (n.front() == '/' || (n.size() > 1 && n[1] == ':')) {
        // An absolute name is taken only when it lies in one of the folders.
        fs::path p(n);
        std::error_code ec;
        // An absolute name with ".." anywhere in it is not even looked up and ends at the refusal
        // below, as does one that matches no file.
        if (n.find("..") == std::string::npos)
            for (const fs::path& folder : folders) {
                // The name is tried as written and then with the extension added. Unlike for
                // relative names, there is no search that ignores case.
                for (const fs::path& candidate : {p, fs::path(n + std::string(defaultExtension))})
                    if (fs::is_regular_file(candidate, ec) && inside(candidate, folder))
                        return candidate;
            }
        throw LayoutError(shown, 0, "an absolute path outside the folders is refused");
    }
    std::vector<std::string> parts;
    std::istringstream in(n);
    std::string part;
    while (std::getline(in, part, '/')) {
        // Empty parts and "." are dropped, so "a//./b" reads as "a/b".
        if (part.empty() || part == ".") continue;
        if (part == "..") throw LayoutError(shown, 0, "a name may not contain '..'");
        parts.push_back(part);
    }
    // Names may be given with the output folder in front: "Output\invoice" looks for "invoice". A
    // name that is just "output" is kept, since nothing would be left without it.
    if (parts.size() > 1 && utf8::equalsNoCase(parts.front(), "output")) parts.erase(parts.begin());
    // Reached with no parts for a name such as "./", which is not empty but names nothing.
    if (parts.empty()) throw LayoutError(shown, 0, "no name given");
    // Folders are tried in the order given and the first with a matching regular file wins, so an
    // earlier folder hides files of the same name in later ones.
    for (const fs::path& folder : folders) {
        fs::path at = folder;
        bool found = true;
        for (size_t i = 0; i < parts.size() && found; ++i) {
            bool last = i + 1 == parts.size();
            std::optional<fs::path> next = findEntry(at, parts[i]);
            // The extension is tried only on the last part, and only when the plain name is
            // missing or is a folder. With ".lay", "invoice" can thus find "invoice.lay" even
            // beside a folder called "invoice".
            if (last && (!next || fs::is_directory(*next))) {
                std::string withExt = parts[i];
                // An extension already there, in any case, is not added again; a different one is
                // kept, so "invoice.v2" is tried as "invoice.v2.lay".
                if (!defaultExtension.empty() &&
                    !utf8::equalsNoCase(fs::path(withExt).extension().string(), defaultExtension)) {
                    withExt += defaultExtension;
                    next = findEntry(at, withExt);
                }
            }
            if (next)
                at = *next;
            else
                found = false;
        }
        std::error_code ec;
        if (!found || !fs::is_regular_file(at, ec)) continue;
        // A match can still lead out of its folder through a symbolic link. That ends the search
        // with an error instead of going on to the next folder.
        if (!inside(at, folder)) throw LayoutError(shown, 0, "the file lies outside its folders");
        return at;
    }
    // Lists the folders in the message, so the reader can see where the search was made.
    std::string looked;
    for (const fs::path& folder : folders) looked += (looked.empty() ? "" : ", ") + folder.string();
    throw LayoutError(shown, 0, "no such file in " + (looked.empty() ? "any folder" : looked));
}

fs::path LayoutStore::resolve(std::string_view name) const {
    return findInFolders(folders_, name, ".lay");
}

Layout LayoutStore::load(std::string_view name) const {
    fs::path file = resolve(name);
    // Binary mode passes the bytes on unchanged; the parser trims carriage returns itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LayoutError(file.string(), 0, "cannot be read");
    std::ostringstream text;
    // The file is read again on each call, with nothing kept between calls. An empty file gives an
    // empty text, which parses as a banded layout with default settings.
    text << in.rdbuf();
    Layout layout = parseLayout(text.str(), file.string());
    return layout;
}

}  // namespace torq::report
