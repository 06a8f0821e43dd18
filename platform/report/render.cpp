// The report engine: compiles a layout's bands against the report data once,
// then walks the rows, breaking groups and pages, accumulating variables and
// placing band after band on pages of the page model.
#include "platform/report/render.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/report/layout_file.h"
#include "platform/report/paint.h"
#include "platform/report/watched_data.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::report {

namespace {

// All slots share one range of int: the report data's own lie low, the fixed names sit just under
// kVariableBase, and report variable i is kVariableBase + i. fieldType and fieldValue pick out the
// fixed names and the variables and hand whatever is left to the data, so a new fixed slot needs a
// branch in both.
constexpr int kVariableBase = 1 << 28;
constexpr int kPageSlot = kVariableBase - 1;
constexpr int kPrintDateSlot = kVariableBase - 2;
constexpr int kPrintTimeSlot = kVariableBase - 3;
constexpr int kPrintedSlot = kVariableBase - 4;
constexpr int kPageTotalSlot = kVariableBase - 5;
// Slack for comparing sums of positions and widths, so that a band or text that fits exactly is
// not broken or cut over a rounding error.
constexpr double kEpsilon = 0.01;

// Drops NUL bytes as well as blanks; a text of nothing else ends empty, which the callers take as
// nothing to draw.
void trimRight(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
}

class Engine;

// The fields a layout's expressions see: the report data's, the report
// variables by name, _PAGENO, _PAGETOTAL and the print moment (_PRINTDATE,
// _PRINTTIME, _PRINTED). A lagged view reads the data slots as they
// were on the previous row: group footers and the summary print after the
// cursor has moved past the rows they close.
class Fields final : public expr::RowSource {
  public:
    Fields(Engine& engine, bool lagged) : engine_(engine), lagged_(lagged) {}
    int resolve(std::string_view alias, std::string_view field) const override;
    Type slotType(int slot) const override;
    Value value(int slot) const override;
    const ValueSettings& settings() const override;

  private:
    Engine& engine_;
    bool lagged_;
};

// An Element made ready to run: its expressions are bound, its font is an index into the
// document's fonts and a picture named by file is already loaded. compileBand fills it once, and
// evaluateElement reads it for each band printed.
struct CElement {
    ElementKind kind = ElementKind::Field;
    double x = 0, y = 0, w = 0, h = 0;
    Align align = Align::Left;
    uint16_t font = 0;
    bool stretch = false;
    double penWidth = 0.5;
    bool hasValue = false, hasWhen = false;
    expr::BoundExpression value, when;
    Picture picture;
    std::string text;
    std::shared_ptr<const QImage> image;
    // The output column for the row sink. It stays -1 on lines, boxes and pictures, on the page
    // footer and in a run without a row sink, and such an element makes no cell.
    int column = -1;
    int line = 0;
};

// A band ready to run. When present is false the rest is left at its defaults and the band is
// skipped; height is the least the band takes, as stretched text can make a printed copy taller.
struct CBand {
    bool present = false;
    double height = 0;
    bool newPage = false;
    bool hasWhen = false;
    expr::BoundExpression when;
    std::vector<CElement> elements;
    bool pageDependent = false;  // reads _PAGENO or a page variable
    int line = 0;
};

// A report variable and its running value. src points into layout_.variables, so that vector must
// not change once compileVariables has run.
struct CVariable {
    const Variable* src = nullptr;
    bool hasValue = false;
    expr::BoundExpression value;
    Type type = Type::Numeric;
    // The index of the group whose break resets the variable, -1 for one that no group resets.
    int group = -1;
    // Kept apart from the rest so that a reset is one assignment and runBanded can save and
    // restore it around a page break.
    struct State {
        Decimal sum;
        long long count = 0;
        Value extreme;
        bool any = false;
    } state;
};

// A group ready to run. last holds the key of the row before, which runBanded compares with the
// current row's key to find a break.
struct CGroup {
    expr::BoundExpression key;
    bool newPage = false;
    bool ownPages = false;
    CBand header, footer;
    Value last;
};

// One evaluated band waiting to be put on a page. Items and cells are placed relative to the
// band's own top left corner until put or putSplitting adds the page position, so a band can be
// evaluated before it is known which page takes it.
struct Placed {
    std::vector<PageItem> items;
    double height = 0;
    std::vector<std::pair<double, Cell>> cells;  // (y, cell)
    // Set when only the band's height was worked out (a counting run): its
    // fixed elements are evaluated only if the band has to split over pages.
    const CBand* heightOnly = nullptr;
};

// A font with its measurements, at the same index in fontInfo_ as its FontSpec has in doc_.fonts.
// The tables save asking Qt for the width of each text.
struct FontInfo {
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
    double lineHeight = 0;
    double ascii[128] = {};  // advance of each printable ASCII character
    // The advance of each other character of the Latin or common script
    // met so far (accented letters, bullets, signs), measured once.
    mutable std::unordered_map<char16_t, double> others;

    // The width of a line of text in points; kerning is off, so a line of
    // Latin letters and common signs adds up from each character's advance
    // without shaping. A line holding any other character (a mark that
    // joins the one before it, another script, a control character) is
    // shaped whole.
    double advance(const std::string& text) const {
        double w = 0;
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            // A byte outside printable ASCII may be part of a longer UTF-8 character, so the count
            // starts again on the decoded text.
            if (u < 32 || u > 126) return advance(QString::fromStdString(text));
            w += ascii[u];
        }
        return w;
    }
    double advance(const QString& text) const {
        double w = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= 32 && u <= 126) {
                w += ascii[u];
                continue;
            }
            const auto known = others.find(u);
            if (known != others.end()) {
                w += known->second;
                continue;
            }
            // One character that does not add up makes the partial sum worthless, so the whole
            // text is measured in one call.
            if (!addsUp(c)) return metrics->horizontalAdvance(text);
            const double a = metrics->horizontalAdvance(c);
            // Remembered for the next text; the map is mutable because measuring is const for the
            // callers.
            others.emplace(u, a);
            w += a;
        }
        return w;
    }
    // Whether `c` is drawn alone, its width the same wherever it stands.
    static bool addsUp(QChar c) {
        // Printable ASCII is answered from the table before this is asked, so the first test turns
        // away the control characters up to 0x9F. A surrogate is half a character and a mark joins
        // its neighbour, so neither has a width of its own.
        if (c.unicode() < 0xA0 || c.isSurrogate() || c.isMark() || c.isNonCharacter()) return false;
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return false;
        const QChar::Script script = c.script();
        return script == QChar::Script_Latin || script == QChar::Script_Common;
    }
};

class Engine {
  public:
    // Keeps references to the layout, the data, the sink and the options, so all of them must
    // outlive the engine. An engine is good for one run, as page numbers, variables and fonts
    // build up in it.
    Engine(const Layout& layout, ReportData& data, PageSink& sink, const RenderOptions& options,
           RowSink* rows)
        : source_(layout),
          data_(data),
          sink_(sink),
          options_(options),
          rows_(rows),
          live_(*this, false),
          lagged_(*this, true) {
        // The moment is taken once here, so every page of the run carries the same date and time.
        const QDateTime at =
            options.printedAt.isValid() ? options.printedAt : QDateTime::currentDateTime();
        const QDate day = at.date();
        printDate_ = Date::fromYmd(day.year(), day.month(), day.day());
        printTime_ = at.time().toString(QStringLiteral("HH:mm")).toStdString();
        // Works on a copy, so the century shows in _PRINTED while the other dates keep the data's
        // own setting.
        ValueSettings withCentury = data.fields().settings();
        withCentury.century = true;
        printed_ = dtoc(printDate_, withCentury) + " " + printTime_;
    }

    void run();
    // The number of pages _PAGETOTAL gives, known from a first run: the
    // report's, and where a group numbers its own pages, each page's
    // group's (by page, from the first run's pageTotals()).
    void setPageTotal(int pages) { pageTotal_ = pages; }
    void setPageTotals(std::vector<int> totals) { pageTotals_ = std::move(totals); }
    // Each page's _PAGETOTAL as this run laid the pages out: the pages of
    // its own-paged group, else of the report.
    std::vector<int> pageTotals() const {
        // Neighbouring pages with the same base belong to one count: bases 0, 0, 2, 2, 2 give
        // totals 2, 2, 3, 3, 3. Labels and forms record no bases, so their result is empty and
        // fieldValue falls back on pageTotal_.
        std::vector<int> totals(pageBases_.size());
        for (size_t p = 0; p < pageBases_.size();) {
            size_t end = p;
            while (end < pageBases_.size() && pageBases_[end] == pageBases_[p]) ++end;
            for (size_t q = p; q < end; ++q) totals[q] = int(end - p);
            p = end;
        }
        return totals;
    }
    // The run only counts pages: a band's elements of fixed size are left
    // out, as they move no band and no page break, unless the band splits.
    void countPagesOnly() { countOnly_ = true; }

    // For Fields.
    int resolveField(std::string_view alias, std::string_view field, bool lagged);
    Type fieldType(int slot) const;
    Value fieldValue(int slot, bool lagged) const;
    const ValueSettings& settings() const { return data_.fields().settings(); }

  private:
    // Names the layout's file, or the layout itself when it came from no file. Never returns, so
    // callers need no path after it.
    [[noreturn]] void fail(int line, const std::string& problem) const {
        throw LayoutError(layout_.file.empty() ? layout_.name : layout_.file, line, problem);
    }

    // Set-up.
    void prepareLayout();
    Layout expandColumnar(const Layout& src);
    Layout expandLineImage(const Layout& src);
    uint16_t fontIndex(const FontSpec& spec);
    expr::BoundExpression bind(const std::string& text, const expr::RowSource& fields, int line);
    void compileVariables();
    CBand compileBand(const Band& band, const expr::RowSource& fields);
    void assignColumns();

    // Rows and pages.
    void runBanded();
    void runLabels();
    void runForm();
    // Fills `out` with the band's items, cells and height; false when the band's condition keeps
    // it from printing, and `out` then holds no items.
    bool evaluate(const CBand& band, Placed& out);
    void evaluateElement(const CElement& e, Placed& out, double& bottom);
    void emitRows(Placed& placed);
    // Moves the items onto the current page without looking at the space left; the caller moves
    // the cursor.
    void put(Placed& placed, double x, double y);
    void putSplitting(Placed& placed);
    // A band's rows emitted and its items put at the cursor, moving it down;
    // split over pages where it does not fit below.
    void putFlowing(Placed& placed);
    void emitBand(const CBand& band, bool body);
    void startPage();
    void endPage();
    void breakPage() {
        endPage();
        startPage();
    }
    void accumulate(bool pageOnly);
    void resetVariables(Reset reset, int fromGroup);
    Value variableValue(const CVariable& v) const;
    void captureLagged();

    const Layout& source_;
    Layout layout_;
    ReportData& data_;
    PageSink& sink_;
    const RenderOptions& options_;
    RowSink* rows_;
    Fields live_, lagged_;

    Document doc_;
    // Grows in step with doc_.fonts. Adding a font can move the elements, so a reference into it
    // holds only until fontIndex next meets a new font.
    std::vector<FontInfo> fontInfo_;
    std::vector<CVariable> vars_;
    std::vector<CGroup> groups_;
    CBand title_, pageHeader_, detail_, pageFooter_, summary_;
    // The band compileBand is working on, which resolveField marks as page dependent; null while
    // variables and group keys are bound.
    CBand* compiling_ = nullptr;
    // The data slots read by the group footers and the summary, with lagValues_ beside them index
    // for index and lagIndex_ leading from a slot to that index. Only these are copied for each
    // row.
    std::vector<int> lagSlots_;
    std::unordered_map<int, size_t> lagIndex_;
    std::vector<Value> lagValues_;
    bool lagFilled_ = false;
    bool hasPageVariables_ = false;
    bool countOnly_ = false;

    Page page_;
    size_t lastPageItems_ = 0;  // on the page finished last
    Date printDate_;
    std::string printTime_;
    std::string printed_;  // the date with its century, then the time
    // Keeps endPage from handing out a page twice, and lets runLabels open a sheet only when a
    // label needs it.
    bool pageOpen_ = false;
    int pageNo_ = 0;
    int pageTotal_ = 0;
    // The pages before the own-paged group printing now began (0: none).
    int pageBase_ = 0;
    // Set at the break into a new own-paged group: the next page is its first.
    bool groupStarts_ = false;
    std::vector<int> pageBases_;   // each page's pageBase_, in page order
    std::vector<int> pageTotals_;  // each page's _PAGETOTAL, from a first run
    double cursorY_ = 0;
    // The lowest point body bands may reach: the page's height less its bottom margin and the page
    // footer.
    double limit_ = 0;
    // Whether a body band stands on this page. A break is made only then, so a band taller than a
    // page is split instead of leaving a page with nothing but its header.
    bool pageHasBody_ = false;
    bool rowsOpen_ = true;  // page headers go to the row sink until the first page ends
    // The layout line being evaluated, named by run() when an expression throws an error that
    // carries no line.
    mutable int workLine_ = 0;
    Placed scratch_;      // the band being placed
    Placed pageScratch_;  // title, page header and footer, placed while a band waits
};

int Fields::resolve(std::string_view alias, std::string_view field) const {
    return engine_.resolveField(alias, field, lagged_);
}
Type Fields::slotType(int slot) const {
    return engine_.fieldType(slot);
}
Value Fields::value(int slot) const {
    return engine_.fieldValue(slot, lagged_);
}
const ValueSettings& Fields::settings() const {
    return engine_.settings();
}

int Engine::resolveField(std::string_view alias, std::string_view field, bool lagged) {
    // The built-in names and the variables answer only to a name without an alias, and they hide a
    // data field of the same name; an alias always leads to the data.
    if (alias.empty()) {
        if (utf8::equalsNoCase(field, "_PAGENO")) {
            // Noted while binding, so that a band moved to the next page is evaluated again only
            // when its text can differ there.
            if (compiling_) compiling_->pageDependent = true;
            return kPageSlot;
        }
        if (utf8::equalsNoCase(field, "_PAGETOTAL")) {
            if (compiling_) compiling_->pageDependent = true;
            return kPageTotalSlot;
        }
        if (utf8::equalsNoCase(field, "_PRINTDATE")) return kPrintDateSlot;
        if (utf8::equalsNoCase(field, "_PRINTTIME")) return kPrintTimeSlot;
        if (utf8::equalsNoCase(field, "_PRINTED")) return kPrintedSlot;
        for (size_t i = 0; i < vars_.size(); ++i)
            if (utf8::equalsNoCase(vars_[i].src->name, field)) {
                if (compiling_ && vars_[i].src->reset == Reset::Page)
                    compiling_->pageDependent = true;
                return kVariableBase + static_cast<int>(i);
            }
    }
    int slot = data_.fields().resolve(alias, field);
    // The first mention of a slot by a lagged expression registers it for captureLagged. Variables
    // need no such copy: a footer prints before the new row is accumulated, so they still hold the
    // closed group's values. The slot starts as an empty value of its type, which is what a
    // summary reads when there were no rows.
    if (slot >= 0 && lagged && !lagIndex_.count(slot)) {
        lagIndex_[slot] = lagSlots_.size();
        lagSlots_.push_back(slot);
        lagValues_.push_back(Value::empty(data_.fields().slotType(slot)));
    }
    return slot;
}

Type Engine::fieldType(int slot) const {
    if (slot == kPageSlot || slot == kPageTotalSlot) return Type::Numeric;
    if (slot == kPrintDateSlot) return Type::Date;
    if (slot == kPrintTimeSlot || slot == kPrintedSlot) return Type::Character;
    if (slot >= kVariableBase) return vars_[slot - kVariableBase].type;
    return data_.fields().slotType(slot);
}

Value Engine::fieldValue(int slot, bool lagged) const {
    // With pageBase_ at 3, the report's page 4 prints as page 1 of its group.
    if (slot == kPageSlot) return Value::numeric(Decimal::fromInt(pageNo_ - pageBase_));
    if (slot == kPageTotalSlot) {
        // Page 1 is index 0, and max keeps the index at 0 while no page has begun. A page without
        // an entry of its own takes the report's total.
        const size_t page = size_t(std::max(pageNo_, 1) - 1);
        return Value::numeric(
            Decimal::fromInt(page < pageTotals_.size() ? pageTotals_[page] : pageTotal_));
    }
    if (slot == kPrintDateSlot) return Value::date(printDate_);
    if (slot == kPrintTimeSlot) return Value::character(printTime_);
    if (slot == kPrintedSlot) return Value::character(printed_);
    if (slot >= kVariableBase) return variableValue(vars_[slot - kVariableBase]);
    if (lagged) {
        auto it = lagIndex_.find(slot);
        if (it != lagIndex_.end()) return lagValues_[it->second];
    }
    return data_.fields().value(slot);
}

Value Engine::variableValue(const CVariable& v) const {
    const CVariable::State& s = v.state;
    switch (v.src->calc) {
        case Calc::Sum:
            return Value::numeric(s.sum);
        case Calc::Count:
            return Value::numeric(Decimal::fromInt(s.count));
        case Calc::Average:
            // No rows give zero, not a division by zero.
            return Value::numeric(s.count ? s.sum / Decimal::fromInt(s.count) : Decimal());
        case Calc::Min:
        case Calc::Max:
            // Before the first value there is no extreme, so an empty value of the expression's
            // type stands in and pictures still format it.
            return s.any ? s.extreme : Value::empty(v.type);
    }
    return Value();
}

// Equal specs share one index, which is what the page items store. The spec and its FontInfo must
// be added together, or later indexes would measure with the wrong font.
uint16_t Engine::fontIndex(const FontSpec& spec) {
    for (size_t i = 0; i < doc_.fonts.size(); ++i)
        if (doc_.fonts[i] == spec) return static_cast<uint16_t>(i);
    doc_.fonts.push_back(spec);
    FontInfo info;
    info.font = qtFont(spec);
    info.metrics = std::make_unique<QFontMetricsF>(info.font, &pointDevice());
    info.lineHeight = info.metrics->lineSpacing();
    for (int c = 32; c < 127; ++c) info.ascii[c] = info.metrics->horizontalAdvance(QLatin1Char(c));
    fontInfo_.push_back(std::move(info));
    return static_cast<uint16_t>(doc_.fonts.size() - 1);
}

expr::BoundExpression Engine::bind(const std::string& text, const expr::RowSource& fields,
                                   int line) {
    // Parsing and binding both report by exception; the error is given the layout's line and the
    // expression's text, the only clue the layout's writer has to the place.
    try {
        return expr::Expression::parse(text, settings()).bind(fields);
    } catch (const std::exception& e) {
        fail(line, "in expression '" + text + "': " + e.what());
    }
}

// Turns a layout that prints one text line per row into a banded one: the detail becomes a single
// field across the print area, and only its condition is kept from the source. The banded run then
// needs no case for this kind.
Layout Engine::expandLineImage(const Layout& src) {
    Layout out = src;
    out.kind = LayoutKind::Banded;
    const FontInfo& f = fontInfo_[fontIndex(src.font)];
    // A line is a line of the grid when the layout has one.
    const double lineHeight = src.grid.set() ? src.grid.row : f.lineHeight;
    Element line;
    line.kind = ElementKind::Field;
    line.expr = src.lineText;
    line.w = src.page.width - src.page.left - src.page.right;
    line.h = lineHeight;
    line.sourceLine = 0;
    out.detail = Band{};
    out.detail.height = lineHeight;
    out.detail.printWhen = src.detail.printWhen;
    out.detail.elements.push_back(line);
    if (!src.linePage.empty()) {
        // A page key becomes an outermost group that breaks the page, so a change in it also
        // closes the layout's own groups before the new page.
        Group g;
        g.name = "_page";
        g.key = src.linePage;
        g.newPage = true;
        out.groups.insert(out.groups.begin(), std::move(g));
    }
    return out;
}

// Turns a list of columns into bands: a page header with headings, a detail of one line and, where
// columns are totalled, footers with generated variables. It must run before compileVariables,
// which reads the variables added here.
Layout Engine::expandColumnar(const Layout& src) {
    Layout out = src;
    out.kind = LayoutKind::Banded;
    out.columns.clear();
    const FontInfo& f = fontInfo_[fontIndex(src.font)];
    // Column widths are given in characters, and the digit 0 sets the width of one.
    const double cw = f.metrics->horizontalAdvance(QLatin1Char('0'));
    const double lh = f.lineHeight;
    const double width = src.page.width - src.page.left - src.page.right;
    FontSpec bold = src.font;
    bold.bold = true;

    // Builds a field one text line high. An optional one whose expression cannot be bound is
    // dropped by compileBand, so a report whose data lacks a header1 field still prints.
    auto field = [&](double x, double y, double w, const std::string& e, Align a,
                     std::optional<FontSpec> font = std::nullopt, bool optional = false) {
        Element el;
        el.kind = ElementKind::Field;
        el.x = x, el.y = y, el.w = w, el.h = lh;
        el.expr = e;
        el.align = a;
        el.font = font;
        el.optional = optional;
        return el;
    };
    Band& head = out.pageHeader;
    head = Band{};
    head.elements.push_back(field(0, 0, width, "header1.rpt101", Align::Center, bold, true));
    // "Page 2 of 7", ending where the print moment below it ends.
    Element page =
        field(width - 24 * cw, 0, 24 * cw,
              "\"Page \" + LTRIM(STR(_PAGENO)) + \" of \" + LTRIM(STR(_PAGETOTAL))", Align::Right);
    head.elements.push_back(field(0, lh, width, "header1.rpt102", Align::Center, {}, true));
    head.elements.push_back(field(0, 2 * lh, width, "header1.rpt100", Align::Center, bold, true));
    head.elements.push_back(field(0, 3 * lh, width, "header1.rpt103", Align::Center, {}, true));
    if (!src.subtitle.empty())
        head.elements.push_back(field(0, 4 * lh, width, src.subtitle, Align::Center, {}, true));
    head.elements.push_back(page);
    Element printed = field(width - 24 * cw, lh, 24 * cw, "_PRINTED", Align::Right);
    head.elements.push_back(printed);

    std::vector<double> xs;
    std::vector<Align> aligns;
    double x = 0;
    for (const Column& c : src.columns) {
        // Bound only to learn the type, which aligns numbers to the right. It is bound to the data
        // alone, as no variable is compiled yet.
        Type t = bind(c.expr, data_.fields(), c.sourceLine).resultType();
        xs.push_back(x);
        aligns.push_back(t == Type::Numeric || t == Type::Integer ? Align::Right : Align::Left);
        // One character of space follows each column: with a character 6 wide, columns of 10 and 5
        // start at 0 and 66, and x ends at 102.
        x += (c.width + 1) * cw;
    }
    const double headingY = 5 * lh;
    for (size_t i = 0; i < src.columns.size(); ++i) {
        Element h;
        h.kind = ElementKind::Text;
        h.text = src.columns[i].heading;
        h.x = xs[i], h.y = headingY, h.w = src.columns[i].width * cw, h.h = lh;
        h.align = aligns[i];
        h.font = bold;
        head.elements.push_back(h);
    }
    Element rule;
    rule.kind = ElementKind::Line;
    rule.y = headingY + lh + 1;
    // x has a space after the last column that the rule must not cover: 102 - 6 = 96 in the
    // example above. It is also kept within the print area.
    rule.w = std::min(width, x - cw);
    head.elements.push_back(rule);
    head.height = headingY + lh + 4;

    out.detail = Band{};
    out.detail.height = lh;
    for (size_t i = 0; i < src.columns.size(); ++i) {
        const Column& c = src.columns[i];
        Element d = field(xs[i], 0, c.width * cw, c.expr, aligns[i]);
        d.picture = c.picture;
        d.sourceLine = c.sourceLine;
        out.detail.elements.push_back(d);
    }

    // Totals: a rule over each totalled column, then the value.
    auto totalsBand = [&](const std::string& prefix, Reset reset, const std::string& group) {
        Band b;
        b.height = 1.5 * lh;
        for (size_t i = 0; i < src.columns.size(); ++i) {
            const Column& c = src.columns[i];
            if (!c.total) continue;
            Variable v;
            v.name = prefix + std::to_string(i);
            v.calc = *c.total;
            v.expr = c.expr;
            v.reset = reset;
            v.group = group;
            v.sourceLine = c.sourceLine;
            out.variables.push_back(v);
            Element r;
            r.kind = ElementKind::Line;
            r.x = xs[i], r.y = 0.2 * lh, r.w = c.width * cw;
            b.elements.push_back(r);
            Element t = field(xs[i], 0.4 * lh, c.width * cw, v.name,
                              *c.total == Calc::Count ? Align::Right : aligns[i]);
            // A count is a number of rows, not a value of the column, so the column's picture is
            // not used for it.
            if (*c.total != Calc::Count) t.picture = c.picture;
            t.sourceLine = c.sourceLine;
            b.elements.push_back(t);
        }
        return b;
    };
    bool anyTotal = std::any_of(src.columns.begin(), src.columns.end(),
                                [](const Column& c) { return c.total.has_value(); });
    // Without a totalled column the groups and the summary keep the bands the layout gave them;
    // with one, the bands made here replace them.
    if (anyTotal) {
        for (size_t g = 0; g < out.groups.size(); ++g)
            out.groups[g].footer =
                totalsBand("_g" + std::to_string(g) + "_", Reset::Group, out.groups[g].name);
        out.summary = totalsBand("_r_", Reset::Report, "");
    }
    return out;
}

void Engine::prepareLayout() {
    switch (source_.kind) {
        case LayoutKind::Columnar:
            layout_ = expandColumnar(source_);
            break;
        case LayoutKind::LineImage:
            layout_ = expandLineImage(source_);
            break;
        default:
            layout_ = source_;
    }
    layout_.file = source_.file;
}

void Engine::compileVariables() {
    vars_.clear();
    // All variables are entered before any is bound, since resolveField looks names up in vars_
    // and the slot is the position there.
    vars_.reserve(layout_.variables.size());
    for (const Variable& v : layout_.variables) {
        CVariable c;
        c.src = &v;
        // The group is found by name, whatever its case. An unknown one is an error here, as the
        // variable would otherwise never be reset.
        if (v.reset == Reset::Group) {
            for (size_t g = 0; g < layout_.groups.size(); ++g)
                if (utf8::equalsNoCase(layout_.groups[g].name, v.group))
                    c.group = static_cast<int>(g);
            if (c.group < 0) fail(v.sourceLine, "no group '" + v.group + "'");
        }
        if (v.reset == Reset::Page) hasPageVariables_ = true;
        vars_.push_back(std::move(c));
    }
    // Bound in declaration order, so a variable may read the ones above it.
    for (CVariable& c : vars_) {
        const Variable& v = *c.src;
        if (!v.expr.empty()) {
            c.value = bind(v.expr, live_, v.sourceLine);
            c.hasValue = true;
            // Sums need a number, so another type is refused before any row is read. A minimum or
            // maximum takes the type of its expression, which a later variable or band asks for
            // when it binds to it. Only a count may have no expression.
            Type t = c.value.resultType();
            if ((v.calc == Calc::Sum || v.calc == Calc::Average) && t != Type::Numeric &&
                t != Type::Integer)
                fail(v.sourceLine, "variable '" + v.name + "' sums a value that is not a number");
            if (v.calc == Calc::Min || v.calc == Calc::Max) c.type = t;
        } else if (v.calc != Calc::Count) {
            fail(v.sourceLine, "variable '" + v.name + "' has no value");
        }
    }
}

// Prepares one band against the given view: live_ for what prints on the current row, lagged_ for
// what prints after the cursor has moved on. An absent band comes back with present false.
CBand Engine::compileBand(const Band& band, const expr::RowSource& fields) {
    CBand out;
    out.present = !band.empty();
    if (!out.present) return out;
    out.height = band.height;
    out.newPage = band.newPage;
    out.line = band.sourceLine;
    compiling_ = &out;
    if (!band.printWhen.empty()) {
        out.when = bind(band.printWhen, fields, band.sourceLine);
        out.hasWhen = true;
    }
    for (const Element& e : band.elements) {
        CElement c;
        c.kind = e.kind;
        c.x = e.x, c.y = e.y, c.w = e.w, c.h = e.h;
        c.align = e.align;
        c.font = fontIndex(e.font ? *e.font : layout_.font);
        c.stretch = e.stretch;
        c.penWidth = e.penWidth;
        c.line = e.sourceLine;
        c.text = e.text;
        if (!e.expr.empty()) {
            // Not done through bind(), because an optional element must be left out quietly where
            // any other fails the layout.
            try {
                c.value = expr::Expression::parse(e.expr, settings()).bind(fields);
            } catch (const std::exception& ex) {
                if (e.optional) continue;
                fail(e.sourceLine, "in expression '" + e.expr + "': " + ex.what());
            }
            c.hasValue = true;
        }
        if (!e.printWhen.empty()) {
            c.when = bind(e.printWhen, fields, e.sourceLine);
            c.hasWhen = true;
        }
        if (!e.picture.empty()) c.picture = Picture(e.picture);
        // A picture named in the layout is read once and shared by every page; one that cannot be
        // read stops the report before its first page.
        if (e.kind == ElementKind::Picture && !e.text.empty() && !c.hasValue) {
            std::filesystem::path file = findInFolders(options_.pictureFolders, e.text, "");
            auto image = std::make_shared<QImage>();
            if (!image->load(QString::fromStdString(file.string())))
                fail(e.sourceLine, "picture '" + e.text + "' cannot be read");
            c.image = std::move(image);
        }
        // A field reaching below the band makes the band taller, so the next band cannot print
        // over it.
        if (c.kind == ElementKind::Field && c.y + c.h > out.height) out.height = c.y + c.h;
        out.elements.push_back(std::move(c));
    }
    compiling_ = nullptr;
    return out;
}

// Gives the row sink its columns: the distinct left edges of all fields and texts, numbered from
// the left. Fields of different bands at the same x share a column, so a total falls under its
// amounts. The page footer is not in the list.
void Engine::assignColumns() {
    std::vector<double> xs;
    std::vector<CBand*> bands = {&title_, &pageHeader_, &detail_, &summary_};
    for (CGroup& g : groups_) {
        bands.push_back(&g.header);
        bands.push_back(&g.footer);
    }
    // Rounds to half a point so that tiny differences do not make new columns: 10.2 becomes 10.0
    // and 10.3 becomes 10.5.
    auto key = [](double x) { return std::round(x * 2) / 2; };
    for (CBand* b : bands)
        for (CElement& e : b->elements)
            if (e.kind == ElementKind::Field || e.kind == ElementKind::Text) xs.push_back(key(e.x));
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    for (CBand* b : bands)
        for (CElement& e : b->elements)
            if (e.kind == ElementKind::Field || e.kind == ElementKind::Text)
                e.column =
                    static_cast<int>(std::lower_bound(xs.begin(), xs.end(), key(e.x)) - xs.begin());
}

// Adds the element's items, and its cell when rows are wanted, to `out`. An element whose
// condition fails or that has nothing to show adds no item. Only stretched text moves `bottom`,
// which evaluate turns into the band's height.
void Engine::evaluateElement(const CElement& e, Placed& out, double& bottom) {
    workLine_ = e.line;
    if (e.hasWhen && !e.when.test()) return;
    PageItem item;
    item.x = e.x, item.y = e.y, item.w = e.w, item.h = e.h;
    item.penWidth = e.penWidth;
    switch (e.kind) {
        case ElementKind::Line:
            item.kind = ItemKind::Line;
            break;
        case ElementKind::Box:
            item.kind = ItemKind::Box;
            break;
        case ElementKind::Picture: {
            item.kind = ItemKind::Picture;
            if (e.hasValue) {
                Value v = e.value.evaluate();
                if (!v.isText() || v.asString().empty()) return;
                const std::string& bytes = v.asString();
                auto image = std::make_shared<QImage>();
                // The bytes are tried as an image first and as base64 second. When neither can be
                // read the element is left out and the report goes on, unlike a picture file named
                // in the layout.
                if (!image->loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                         static_cast<int>(bytes.size()))) {
                    // A memo cannot hold binary bytes: pictures kept in one
                    // are written in base64.
                    const auto decoded = QByteArray::fromBase64Encoding(
                        QByteArray::fromStdString(bytes), QByteArray::AbortOnBase64DecodingErrors);
                    if (!decoded || !image->loadFromData(*decoded)) return;
                }
                item.image = std::move(image);
            } else {
                item.image = e.image;
            }
            break;
        }
        case ElementKind::Field:
        case ElementKind::Text: {
            item.kind = ItemKind::Text;
            item.align = e.align;
            item.font = e.font;
            Value value;
            std::string text;
            if (e.kind == ElementKind::Text) {
                text = e.text;
                if (rows_) value = Value::character(text);
            } else {
                value = e.value.evaluate();
                text = e.picture.format(value, settings());
                // A date prints with its four-digit year where its box has room.
                if (value.type() == Type::Date && !settings().century) {
                    ValueSettings withCentury = settings();
                    withCentury.century = true;
                    std::string wide = e.picture.format(value, withCentury);
                    // The long form is used only if it fits whole, as the cut for wide texts
                    // further down would take off its last digits.
                    if (fontInfo_[e.font].advance(wide) <= e.w + kEpsilon) text = std::move(wide);
                }
            }
            trimRight(text);
            // The cell is taken before the text is wrapped or cut to its box, so the row sink gets
            // the full text and the value itself.
            if (rows_ && e.column >= 0) {
                // A negative count means the picture does not set the decimals; a number then
                // shows as many as its own scale, and the rest none.
                int decimals = e.picture.decimals();
                if (decimals < 0 && value.type() == Type::Numeric)
                    decimals = value.asDecimal().scale();
                out.cells.push_back({e.y, Cell{e.column, value, text, std::max(decimals, 0)}});
            }
            const FontInfo& f = fontInfo_[e.font];
            if (e.stretch) {
                // Wrap each paragraph to the width; one text item per line.
                // Plain ASCII is measured from the table, as every other text
                // is: shaping each line was most of a long memo's time.
                std::vector<QString> lines;
                QString all = QString::fromStdString(text);
                all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                for (const QString& para : all.split(QLatin1Char('\n'))) {
                    QString rest = para;
                    // A single character is left as it is even when too wide, so the loop always
                    // ends.
                    while (f.advance(rest) > e.w + kEpsilon && rest.size() > 1) {
                        // The longest start of the line that fits (at least
                        // one character): a start's width grows with its
                        // length, so it is found by halving, not by trying
                        // every length from the whole line down.
                        int fits = 1, over = int(rest.size());
                        // `fits` is a length taken as fitting and `over` one that does not. For 10
                        // characters the first try is 1 + 9 / 2 = 5, and each try halves the gap
                        // until the two are neighbours.
                        while (over - fits > 1) {
                            const int mid = fits + (over - fits) / 2;
                            if (f.advance(rest.left(mid)) > e.w)
                                over = mid;
                            else
                                fits = mid;
                        }
                        const int cut = fits;
                        // The search starts at the character after the part that fits, so a word
                        // ending right at the edge stays whole: with 5 fitting, "hello world"
                        // breaks at the blank at index 5. A blank at index 0 would give an empty
                        // line and is not used; without any other blank the word is cut.
                        int blank = rest.lastIndexOf(QLatin1Char(' '), cut);
                        int take = blank > 0 ? blank : cut;
                        lines.push_back(rest.left(take));
                        rest = rest.mid(take).trimmed();
                    }
                    lines.push_back(rest);
                }
                while (!lines.empty() && lines.back().trimmed().isEmpty()) lines.pop_back();
                double y = e.y;
                for (const QString& l : lines) {
                    PageItem li = item;
                    li.y = y;
                    li.h = f.lineHeight;
                    li.text = l.toStdString();
                    trimRight(li.text);
                    // An empty line inside the text makes no item but still takes its height,
                    // which keeps the gap between paragraphs.
                    if (!li.text.empty()) out.items.push_back(std::move(li));
                    y += f.lineHeight;
                }
                bottom = std::max(bottom, y);
                return;
            }
            if (text.empty()) return;
            if (layout_.grid.set()) {
                // On a fixed-pitch grid every character takes one column;
                // a text wider than its field is cut at the field's edge.
                const double pitch = layout_.grid.column;
                QString q = QString::fromStdString(text);
                // The slack keeps an exact fit whole: a field of 30 with a pitch of 6 holds 5
                // characters even when the width comes out a hair under 30.
                const auto fits = static_cast<qsizetype>(std::floor((e.w + kEpsilon) / pitch));
                if (q.size() > fits) {
                    text = q.left(fits).toStdString();
                    trimRight(text);
                    q = QString::fromStdString(text);
                }
                if (text.empty()) return;
                item.text = std::move(text);
                // The width is counted from the pitch, not measured, because the grid and not the
                // font sets where each character stands.
                item.textWidth = double(q.size()) * pitch;
                item.pitch = pitch;
                break;
            }
            // A right-aligned text stands at its field's right edge, so its
            // leading blanks (an amount padded to its width) place nothing
            // and must not push its last characters past the edge.
            if (e.align == Align::Right) {
                const auto first = text.find_first_not_of(' ');
                text.erase(0, first == std::string::npos ? text.size() : first);
                if (text.empty()) return;
            }
            // A text wider than its field is cut at the field's edge.
            double width = f.advance(text);
            if (width > e.w + kEpsilon) {
                QString q = QString::fromStdString(text);
                // Shortens one character at a time until the rest fits; the width is then measured
                // again for the text that is really printed. At 0 characters the loop stops with
                // an empty text.
                int keep = q.size();
                while (keep > 0 && f.advance(q.left(keep).toStdString()) > e.w + kEpsilon) --keep;
                text = q.left(keep).toStdString();
                trimRight(text);
                width = f.advance(text);
            }
            item.text = std::move(text);
            item.textWidth = width;
            break;
        }
    }
    out.items.push_back(std::move(item));
}

// Clears what the last band left in `out` before the condition is tested, so a band that does not
// print leaves nothing behind to be put by mistake.
bool Engine::evaluate(const CBand& band, Placed& out) {
    out.items.clear();
    out.cells.clear();
    out.height = band.height;
    out.heightOnly = nullptr;
    workLine_ = band.line;
    if (band.hasWhen && !band.when.test()) return false;
    double bottom = band.height;
    // Stretched text is the one thing that can make a band taller than its layout, so it is all a
    // counting run has to evaluate. heightOnly remembers the band in case putFlowing must split it
    // and needs every item.
    if (countOnly_) {
        out.heightOnly = &band;
        for (const CElement& e : band.elements)
            if (e.stretch && (e.kind == ElementKind::Field || e.kind == ElementKind::Text))
                evaluateElement(e, out, bottom);
        out.height = std::max(out.height, bottom);
        return true;
    }
    for (const CElement& e : band.elements) evaluateElement(e, out, bottom);
    out.height = std::max(out.height, bottom);
    return true;
}

// Hands the band's cells to the row sink, from the top down and from left to right. It runs before
// the items are put, so a band split over two pages still gives its rows once.
void Engine::emitRows(Placed& placed) {
    if (!rows_ || placed.cells.empty()) return;
    std::stable_sort(placed.cells.begin(), placed.cells.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first - b.first) > 0.5) return a.first < b.first;
        return a.second.column < b.second.column;
    });
    std::vector<Cell> row;
    double y = placed.cells.front().first;
    for (auto& [cy, cell] : placed.cells) {
        // Cells within half a point of the first cell of a row belong to that row: heights 0, 0.3
        // and 12 make two rows.
        if (std::abs(cy - y) > 0.5) {
            rows_->row(row);
            row.clear();
            y = cy;
        }
        row.push_back(std::move(cell));
    }
    rows_->row(row);
    placed.cells.clear();
}

void Engine::put(Placed& placed, double x, double y) {
    for (PageItem& item : placed.items) {
        item.x += x;
        item.y += y;
        page_.items.push_back(std::move(item));
    }
    placed.items.clear();
}

void Engine::putSplitting(Placed& placed) {
    std::stable_sort(placed.items.begin(), placed.items.end(),
                     [](const PageItem& a, const PageItem& b) { return a.y < b.y; });
    double origin = cursorY_;
    double shift = 0;
    for (PageItem& item : placed.items) {
        // An item already at the top of its part is never moved on, even if taller than the page,
        // since another page would give it no more room.
        if (origin + item.y - shift + item.h > limit_ + kEpsilon && item.y - shift > kEpsilon) {
            // The break evaluates the page header and footer into pageScratch_, so the items being
            // walked here are not touched.
            breakPage();
            pageHasBody_ = true;
            shift = item.y;
            origin = cursorY_;
        }
        item.x += layout_.page.left;
        item.y += origin - shift;
        page_.items.push_back(std::move(item));
    }
    placed.items.clear();
    cursorY_ = origin + placed.height - shift;
}

void Engine::putFlowing(Placed& placed) {
    emitRows(placed);
    if (cursorY_ + placed.height > limit_ + kEpsilon) {
        // A split breaks between the band's elements: all of them count.
        if (placed.heightOnly) {
            // The counting run left out the fixed elements, but each of them can be the place
            // where the page breaks. The band is evaluated in full this once, or the count could
            // differ from the pages printed.
            countOnly_ = false;
            evaluate(*placed.heightOnly, placed);
            countOnly_ = true;
        }
        putSplitting(placed);
    } else {
        put(placed, layout_.page.left, cursorY_);
        cursorY_ += placed.height;
    }
}

// Puts a group header, group footer or the summary. When the band does not fit below other body
// bands a new page is begun; a band that still does not fit is then split by putFlowing.
void Engine::emitBand(const CBand& band, bool body) {
    if (!band.present) return;
    if (!evaluate(band, scratch_)) return;
    if (cursorY_ + scratch_.height > limit_ + kEpsilon && pageHasBody_) {
        breakPage();
        // Its text was made for the page before, so a band that shows the page number or a page
        // variable is made again.
        if (band.pageDependent) evaluate(band, scratch_);
    }
    putFlowing(scratch_);
    if (body) pageHasBody_ = true;
}

// Opens a page with its title and header. The number, the group's base and the page variables are
// set first, because both bands may print them.
void Engine::startPage() {
    ++pageNo_;
    if (groupStarts_) {
        pageBase_ = pageNo_ - 1;
        groupStarts_ = false;
    }
    // One entry for each page, in step with pageNo_: pageTotals() and the lookup by page rely on
    // this.
    pageBases_.push_back(pageBase_);
    page_ = Page{};
    // Pages of a report hold much the same number of items.
    page_.items.reserve(lastPageItems_);
    pageOpen_ = true;
    resetVariables(Reset::Page, 0);
    cursorY_ = layout_.page.top;
    pageHasBody_ = false;
    if (pageNo_ == 1 && title_.present && evaluate(title_, pageScratch_)) {
        emitRows(pageScratch_);
        put(pageScratch_, layout_.page.left, cursorY_);
        cursorY_ += pageScratch_.height;
        if (title_.newPage) {
            // A title with a page of its own goes out without header or footer, and the header
            // then opens the page after it. The new page is numbered and recorded by hand, as
            // startPage is already running.
            sink_.page(std::move(page_), doc_);
            ++pageNo_;
            pageBases_.push_back(pageBase_);
            page_ = Page{};
            cursorY_ = layout_.page.top;
        }
    }
    if (pageHeader_.present && evaluate(pageHeader_, pageScratch_)) {
        // Only the first page's header reaches the row sink, so the headings do not come back
        // among the rows at each page.
        if (rowsOpen_) emitRows(pageScratch_);
        put(pageScratch_, layout_.page.left, cursorY_);
        cursorY_ += pageScratch_.height;
    }
}

void Engine::endPage() {
    if (!pageOpen_) return;
    // The footer is evaluated before the page is handed over and before startPage resets the page
    // variables, so it shows this page's totals. It stands at a fixed height above the bottom
    // margin, wherever the body ended.
    if (pageFooter_.present && evaluate(pageFooter_, pageScratch_))
        put(pageScratch_, layout_.page.left,
            layout_.page.height - layout_.page.bottom - pageFooter_.height);
    rowsOpen_ = false;
    pageOpen_ = false;
    // Read before the page is moved away, as its items are gone afterwards.
    lastPageItems_ = page_.items.size();
    sink_.page(std::move(page_), doc_);
}

// A group's break also resets the groups inside it: from group 1 of three, the variables of groups
// 1 and 2 start again and those of group 0 go on. fromGroup means nothing for the other kinds of
// reset.
void Engine::resetVariables(Reset reset, int fromGroup) {
    for (CVariable& v : vars_) {
        if (v.src->reset != reset || (reset == Reset::Group && v.group < fromGroup)) continue;
        v.state = CVariable::State{};
    }
}

// Adds the current row to the variables, in declaration order, so one that reads an earlier
// variable sees it with this row included. With pageOnly just the page variables take part.
void Engine::accumulate(bool pageOnly) {
    for (CVariable& v : vars_) {
        if (pageOnly && v.src->reset != Reset::Page) continue;
        workLine_ = v.src->sourceLine;
        CVariable::State& s = v.state;
        // Every row counts, whether or not there is an expression; an average divides by this
        // number.
        ++s.count;
        if (!v.hasValue) continue;
        Value x = v.value.evaluate();
        switch (v.src->calc) {
            case Calc::Sum:
            case Calc::Average:
                s.sum += x.asDecimal();
                break;
            case Calc::Min:
                if (!s.any || compareValues(x, s.extreme) < 0) s.extreme = x;
                break;
            case Calc::Max:
                if (!s.any || compareValues(x, s.extreme) > 0) s.extreme = x;
                break;
            case Calc::Count:
                break;
        }
        s.any = true;
    }
}

// Called at the end of each row, before the cursor moves, so that footers printed during the next
// row still read the last row of the group they close.
void Engine::captureLagged() {
    for (size_t i = 0; i < lagSlots_.size(); ++i)
        lagValues_[i] = data_.fields().value(lagSlots_[i]);
}

// Prints the rows in bands. For each row it finds the outermost group whose key changed, closes
// the groups from the innermost up to that one, opens them again in the other direction and then
// prints the detail. Footers must come before the reset of the group variables, and accumulating
// must come after both.
void Engine::runBanded() {
    limit_ =
        layout_.page.height - layout_.page.bottom - (pageFooter_.present ? pageFooter_.height : 0);
    // The first page's header reads the first row, also in a second run
    // after the count of pages has left the rows at their end.
    data_.first();
    startPage();
    bool firstRow = true;
    std::vector<Value> keys(groups_.size());
    std::vector<CVariable::State> saved(vars_.size());
    const size_t n = groups_.size();
    for (; !data_.eof(); data_.next()) {
        for (size_t g = 0; g < n; ++g) {
            workLine_ = layout_.groups[g].sourceLine;
            keys[g] = groups_[g].key.evaluate();
        }
        // The outermost changed group; n means none. With customer as group 0 and order as 1, a
        // new order gives 1 and reprints only the order's bands, while a new customer gives 0 and
        // reprints both. The first row keeps 0, so all headers print and no footer does.
        size_t level = 0;
        if (!firstRow) {
            level = n;
            for (size_t g = 0; g < n; ++g)
                if (!valuesEqual(keys[g], groups_[g].last, true)) {
                    level = g;
                    break;
                }
            for (size_t g = n; g-- > level;) emitBand(groups_[g].footer, true);
            if (level < n) resetVariables(Reset::Group, static_cast<int>(level));
        }
        // A group that numbers its own pages starts them on the page the
        // first break gives, an outer group's break or its own.
        bool ownPages = false;
        for (size_t g = level; g < n; ++g) ownPages = ownPages || groups_[g].ownPages;
        for (size_t g = level; g < n; ++g) {
            // No break is made on a page without body bands, so the first group does not leave an
            // empty page before it.
            if (groups_[g].newPage && pageHasBody_) {
                groupStarts_ = ownPages;
                breakPage();
            }
            // The key is stored before the next row is compared, for each group opened again; the
            // groups outside them still hold an equal key.
            groups_[g].last = keys[g];
            emitBand(groups_[g].header, true);
        }
        // The detail: page variables count the row on the page it prints on.
        if (hasPageVariables_)
            for (size_t i = 0; i < vars_.size(); ++i) saved[i] = vars_[i].state;
        // The row is added before the detail is evaluated, so a running total on the line includes
        // the line itself.
        accumulate(false);
        if (detail_.present && evaluate(detail_, scratch_)) {
            if (cursorY_ + scratch_.height > limit_ + kEpsilon && pageHasBody_) {
                // The row turned out to belong to the next page. With a page sum at 100 and a row
                // of 20, the sum goes back from 120 to 100 for this page's footer, is reset by the
                // new page and takes the 20 there. Only page variables are added again, or the
                // others would count the row twice.
                if (hasPageVariables_)
                    for (size_t i = 0; i < vars_.size(); ++i)
                        if (vars_[i].src->reset == Reset::Page) vars_[i].state = saved[i];
                breakPage();
                if (hasPageVariables_) accumulate(true);
                if (detail_.pageDependent) evaluate(detail_, scratch_);
            }
            putFlowing(scratch_);
            pageHasBody_ = true;
        }
        captureLagged();
        firstRow = false;
    }
    // The last groups have no following row to close them, so it is done here. Without any rows no
    // header was printed and no footer is either, but the summary still prints.
    if (!firstRow)
        for (size_t g = n; g-- > 0;) emitBand(groups_[g].footer, true);
    if (summary_.present) {
        if (summary_.newPage && pageHasBody_) breakPage();
        emitBand(summary_, true);
    }
    endPage();
}

// Fills sheets with labels, left to right and then down. Labels have a fixed place, so there is no
// page header, footer or splitting here.
void Engine::runLabels() {
    const LabelSheet& s = layout_.sheet;
    const int perSheet = s.across * s.down;
    // A start position in the options goes before the layout's. It counts from 1, so that a partly
    // used sheet can be finished, and must lie on the sheet.
    int start = options_.startLabel > 0 ? options_.startLabel : layout_.startLabel;
    if (start < 1 || start > perSheet)
        fail(0, "label position " + std::to_string(start) + " is not on a sheet of " +
                    std::to_string(perSheet));
    int pos = start - 1;
    for (data_.first(); !data_.eof(); data_.next()) {
        // A row whose label does not print takes no position, so no gap is left on the sheet.
        if (!evaluate(detail_, scratch_)) continue;
        if (!pageOpen_) {
            ++pageNo_;
            page_ = Page{};
            pageOpen_ = true;
        }
        emitRows(scratch_);
        // On a sheet of 3 across, label 5 has pos 4: column 4 % 3 = 1 and row 4 / 3 = 1, the
        // middle of the second row.
        put(scratch_, s.left + (pos % s.across) * s.pitchX, s.top + (pos / s.across) * s.pitchY);
        // A full sheet goes out at once and the next is opened only by another label, so a number
        // of labels that fills the last sheet exactly gives no empty page.
        if (++pos == perSheet) {
            pos = 0;
            pageOpen_ = false;
            sink_.page(std::move(page_), doc_);
        }
    }
    if (pageOpen_) sink_.page(std::move(page_), doc_);
    pageOpen_ = false;
}

// One page for each row that prints. The items are put from the corner of the paper, without the
// margins, so a form's positions are those on the sheet.
void Engine::runForm() {
    for (data_.first(); !data_.eof(); data_.next()) {
        if (!evaluate(detail_, scratch_)) continue;
        ++pageNo_;
        page_ = Page{};
        emitRows(scratch_);
        put(scratch_, 0, 0);
        sink_.page(std::move(page_), doc_);
    }
}

// Prepares everything before the sink hears of the document: the layout becomes banded where
// needed, then variables, groups and bands are compiled. An error in an expression therefore stops
// the report before begin().
void Engine::run() {
    prepareLayout();
    doc_.title = layout_.name;
    doc_.width = layout_.page.width;
    doc_.height = layout_.page.height;
    doc_.left = layout_.page.left;
    doc_.top = layout_.page.top;
    // The reference is used up before the bands are compiled, as a new font met there can move
    // fontInfo_.
    const FontInfo& base = fontInfo_[fontIndex(layout_.font)];
    doc_.charWidth = layout_.grid.set() ? layout_.grid.column
                                        : base.metrics->horizontalAdvance(QLatin1Char('0'));
    doc_.lineHeight = layout_.grid.set() ? layout_.grid.row : base.lineHeight;

    // Must come before the groups and bands, which find the variables by name in vars_.
    compileVariables();
    groups_.resize(layout_.groups.size());
    for (size_t g = 0; g < groups_.size(); ++g) {
        const Group& src = layout_.groups[g];
        groups_[g].key = bind(src.key, live_, src.sourceLine);
        groups_[g].newPage = src.newPage;
        // Own page numbers need a page that begins with the group, so the setting counts only
        // together with newPage.
        groups_[g].ownPages = src.ownPages && src.newPage;
        groups_[g].header = compileBand(src.header, live_);
        // Footers and the summary are bound to the lagged view, because they print when the cursor
        // already stands on the next row or past the end.
        groups_[g].footer = compileBand(src.footer, lagged_);
    }
    title_ = compileBand(layout_.title, live_);
    pageHeader_ = compileBand(layout_.pageHeader, live_);
    detail_ = compileBand(layout_.detail, live_);
    pageFooter_ = compileBand(layout_.pageFooter, live_);
    summary_ = compileBand(layout_.summary, lagged_);
    if (rows_) assignColumns();

    sink_.begin(doc_);
    try {
        switch (layout_.kind) {
            case LayoutKind::Labels:
                runLabels();
                break;
            case LayoutKind::Form:
                runForm();
                break;
            default:
                runBanded();
        }
    } catch (const LayoutError&) {
        throw;
    } catch (const RenderCancelled&) {
        throw;
    } catch (const std::exception& e) {
        fail(workLine_, e.what());
    }
    sink_.end(doc_);
}

}  // namespace

namespace {

// Counts the pages of a first run.
class PageCounter : public PageSink {
  public:
    void begin(const Document&) override {}
    void page(Page&&, const Document&) override { ++pages; }
    void end(const Document&) override {}
    int pages = 0;
};

// Looks for the name in any letter case, anywhere in the text. A mention inside a quoted string
// counts too, which costs an extra run but changes nothing on the pages.
bool mentionsPageTotal(const std::string& text) {
    static const std::string name = "_PAGETOTAL";
    return std::search(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
               // toupper is undefined for a negative char, hence the cast for bytes above 127.
               return std::toupper(static_cast<unsigned char>(a)) == b;
           }) != text.end();
}

bool mentionsPageTotal(const Band& band) {
    if (mentionsPageTotal(band.printWhen)) return true;
    for (const Element& e : band.elements)
        if (mentionsPageTotal(e.expr) || mentionsPageTotal(e.printWhen)) return true;
    return false;
}

// Whether the layout prints the number of pages: every columnar layout
// does in its page header.
bool readsPageTotal(const Layout& layout) {
    if (layout.kind == LayoutKind::Columnar) return true;
    for (const Band* band :
         {&layout.title, &layout.pageHeader, &layout.detail, &layout.pageFooter, &layout.summary})
        if (mentionsPageTotal(*band)) return true;
    for (const Group& g : layout.groups)
        if (mentionsPageTotal(g.header) || mentionsPageTotal(g.footer)) return true;
    for (const Variable& v : layout.variables)
        if (mentionsPageTotal(v.expr)) return true;
    return false;
}

}  // namespace

// Runs the engine once, or twice when the layout shows the number of pages. Both runs must break
// pages alike, so they get the same layout, data and options.
void render(const Layout& layout, ReportData& source, PageSink& pages, const RenderOptions& options,
            RowSink* rows) {
    const bool twice = readsPageTotal(layout);
    std::optional<WatchedData> watched;
    // Built for the number of passes over the rows that will be made, so it has to know `twice`
    // first. It lives to the end of the function because the engine keeps a reference to it.
    if (options.keepGoing) watched.emplace(source, options.keepGoing, twice ? 2 : 1);
    ReportData& data = watched ? static_cast<ReportData&>(*watched) : source;
    if (!twice) {
        Engine(layout, data, pages, options, rows).run();
        return;
    }
    // The number of pages is known only at the end: a first run counts them.
    PageCounter counter;
    std::vector<int> totals;
    {
        // No row sink here, or each row would reach it twice. The counting engine is gone before
        // the real one starts; just its totals are kept.
        Engine counting(layout, data, counter, options, nullptr);
        counting.countPagesOnly();
        counting.run();
        totals = counting.pageTotals();
    }
    Engine engine(layout, data, pages, options, rows);
    engine.setPageTotal(counter.pages);
    engine.setPageTotals(std::move(totals));
    engine.run();
}

Document renderDocument(const Layout& layout, ReportData& data, const RenderOptions& options) {
    DocumentCollector collector;
    render(layout, data, collector, options);
    return collector.take();
}

// Adds the pages of `more` to the document, whose title and page size stay as they are. A document
// without pages and fonts simply becomes `more`.
void appendPages(Document& document, Document&& more) {
    if (document.pages.empty() && document.fonts.empty()) {
        document = std::move(more);
        return;
    }
    // Page items name fonts by index, so each old index is mapped to its place in the joined list:
    // fonts A, B joined by B, C become A, B, C, and the added pages' 0 and 1 turn into 1 and 2.
    std::vector<uint16_t> fontOf(more.fonts.size());
    for (size_t i = 0; i < more.fonts.size(); ++i) {
        auto at = std::find(document.fonts.begin(), document.fonts.end(), more.fonts[i]);
        if (at == document.fonts.end())
            at = document.fonts.insert(document.fonts.end(), more.fonts[i]);
        fontOf[i] = static_cast<uint16_t>(at - document.fonts.begin());
    }
    for (Page& page : more.pages) {
        for (PageItem& item : page.items)
            if (item.font < fontOf.size()) item.font = fontOf[item.font];
        document.pages.push_back(std::move(page));
    }
}

}  // namespace torq::report
