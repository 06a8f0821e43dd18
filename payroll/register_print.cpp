// The payroll register's line images: the three forms, the page count, the
// year-to-date figures from the counted history rows, the subtotals and
// the G/L update sheet.
#include "payroll/register_print.h"

#include <array>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>

#include "framework/run_progress.h"
#include "ledger/open_item_access.h"
#include "payroll/detail2.h"
#include "payroll/employees.h"
#include "payroll/line_save.h"
#include "payroll/pay_stub.h"
#include "payroll/payroll_gl_distribution.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_register_update.h"
#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

// The page count: a new page opens before a payroll line once it is above
// this, and starts again at kPageStart.
constexpr int kPageFull = 45;
// The heading lines are added on top of this. A standard page begins its lines at 12 and takes 34
// of them before the count reaches 46; an extended page begins at 14 and takes 32, when no
// subtotal or file break falls on it.
constexpr int kPageStart = 10;
// What one employee's block adds to the count. A first block on a page goes 10, 12 after headings,
// 13 after the line, 38 after the block and 42 after the separator, so a second still fits; that
// one ends at 70 and the next line opens a new page.
constexpr int kBlockCount = 25;
// Assigned to the count, not added: it is above kPageFull, so whatever follows a block with a
// stock section starts on a new page.
constexpr int kStockBlockCount = 75;
constexpr int kSeparatorCount = 4;
constexpr int kSubtotalCount = 3;

const Decimal kOneAndHalf = Decimal::parse("1.5");
const Decimal kTwo = Decimal::fromInt(2);
const Decimal kTwoAndHalf = Decimal::parse("2.5");
// The company's employment insurance is 1.4 times the employee's: 10.33 deducted gives 14.462,
// which printLine rounds to 14.46.
const Decimal kOnePointFour = Decimal::parse("1.4");
const Decimal kHundred = Decimal::fromInt(100);

// Trailing blanks are dropped before padding, so a value gives the same key part however it was
// padded by the caller, and the parts can be joined into one key.
std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

// A line built left to right by 1-based columns, counted in characters.
class Text {
  public:
    // Calls must go from left to right. A gap is filled with blanks, but text already at or beyond
    // `column` is cut away: "abcdef" followed by at(4, "X") becomes "abcX". The cut goes through a
    // byte offset because a character may take several bytes. `column` must be at least 1, since
    // one less is converted to an unsigned size.
    Text& at(int column, std::string_view t) {
        const size_t before = size_t(column - 1);
        const size_t have = utf8::charCount(s_);
        if (have < before)
            s_.append(before - have, ' ');
        else if (have > before)
            s_.resize(utf8::byteOffset(s_, before));
        s_ += t;
        return *this;
    }
    // `t` ending at `column`.
    Text& endingAt(int column, std::string_view t) {
        // "HOURS" ending at 37 starts at 33. The text may have at most `column` characters, or the
        // start would fall before column 1.
        return at(column - int(utf8::charCount(t)) + 1, t);
    }
    // `column` is the left edge here, unlike endingAt: an amount at 46 of width 10 ends at 55.
    Text& amount(int column, int width, const Decimal& v) {
        return at(column, registerAmount(v, width));
    }
    Text& rule(int column, int width, char c) { return at(column, std::string(size_t(width), c)); }
    std::string str() const { return std::string(utf8::trimRight(s_)); }

  private:
    std::string s_;
};

// An employee of the register, read once.
struct Employee {
    // False leaves the name blank and the premium zero, and printLine then passes only the net pay
    // to the distribution.
    bool found = false;
    std::string name;
    DistributionEmployee distribution;
    // Whether commission counts in the base of the accrued vacation. It stays true for an employee
    // who is not on file.
    bool commissionEarnsVacation = true;
    Decimal wsibRate;
};

// The workplace-insurance classifications and rates of `py007`.
struct WsibRates {
    std::array<std::pair<std::string, Decimal>, 3> classes;
    bool present = false;
    Decimal rate(const std::string& classification) const {
        Decimal found;
        // A blank classification returns zero before the search, since it would otherwise match a
        // class whose code is blank in the table.
        if (!present || classification.empty()) return found;
        for (const auto& [code, rate] : classes)
            if (code == classification) found = rate;  // a later match wins
        return found;
    }
};

// Without a row for the company `present` stays false and every rate comes out as zero. The codes
// are trimmed here, as the employee's classification is in employee(), so the two compare equal
// whatever their padding.
WsibRates wsibRates(db::Session& session, const std::string& company) {
    WsibRates w;
    ScopedTable settings(session, "py007", "PY007A", "register_print_wsib");
    if (!settings->seek(key(company, kCompanyWidth))) return w;
    w.present = true;
    w.classes = {{{utf8::trimmed(settings->text("py703")), settings->decimal("py704")},
                  {utf8::trimmed(settings->text("py705")), settings->decimal("py706")},
                  {utf8::trimmed(settings->text("py707")), settings->decimal("py708")}}};
    return w;
}

struct File {
    std::string number;
    // Printed as the DATE of each line, and passed to yearToDateRows when a block adds up the
    // year.
    Date deposit;
};

// The standard subtotal's eight sums and the extended one's eighteen.
struct Sums {
    // Index i is the column kStandardSums[i], so printLine must fill its array in the same order:
    // salary with holiday, commission, benefit, bonus, vacation, advance, other, cheque.
    std::array<Decimal, 8> standard{};
    // In the order of kExtendedSums, from salary to WSIB.
    std::array<Decimal, 18> extended{};
    void add(const Sums& o) {
        for (size_t i = 0; i < standard.size(); ++i) standard[i] += o.standard[i];
        for (size_t i = 0; i < extended.size(); ++i) extended[i] += o.extended[i];
    }
};

// The columns of the standard line from SALARY to $CHEQUE: start and width.
constexpr std::array<std::pair<int, int>, 8> kStandardSums = {
    {{46, 10}, {57, 10}, {67, 10}, {77, 10}, {87, 10}, {97, 10}, {107, 10}, {118, 10}}};
// The columns of the extended line from SALARY to WSIB.
constexpr std::array<std::pair<int, int>, 18> kExtendedSums = {
    {{28, 9}, {38, 10}, {48, 9}, {57, 9}, {66, 9}, {75, 9}, {84, 9}, {93, 9}, {102, 9},
     {111, 9}, {121, 10}, {131, 9}, {140, 9}, {149, 9}, {158, 9}, {168, 10}, {178, 9},
     {187, 9}}};

// Blanks, then groups of `c` of the widths, one blank between.
std::string groups(int blanks, std::initializer_list<int> widths, char c) {
    // groups(2, {3, 2}, '-') gives two blanks followed by "--- --".
    std::string s(size_t(blanks), ' ');
    bool first = true;
    for (int w : widths) {
        if (!first) s += ' ';
        s.append(size_t(w), c);
        first = false;
    }
    return s;
}

// After 46 blanks the first group covers columns 47 to 55 and so ends with the SALARY amount,
// which fills 46 to 55. The other groups end with their columns in the same way; a changed width
// shifts all groups to its right.
std::string standardRule(char c) { return groups(46, {9, 10, 9, 9, 9, 9, 9, 10}, c); }

std::string standardSums(const std::array<Decimal, 8>& sums) {
    Text t;
    for (size_t i = 0; i < sums.size(); ++i)
        t.amount(kStandardSums[i].first, kStandardSums[i].second, sums[i]);
    return t.str();
}

// Serves one run(): the lines, page, count and distribution table build up in its members, and
// run() moves the lines out at the end. For each payroll line, pageCheck opens a page if needed,
// then printLine prints it, adds it to the sums and feeds the distribution table, from which
// updateSheet prints the last page.
class Printer {
  public:
    Printer(db::Session& session, const RegisterPrintRequest& request)
        : session_(session), request_(request),
          company_(utf8::trimRight(request.company)),
          register_(utf8::trimRight(request.registerNumber)) {}

    std::vector<RegisterLine> run();

  private:
    // Stamps the line with the current page, so a new page must raise page_ before its first line
    // is put.
    void putLine(const std::string& text) { out_.push_back({std::string(utf8::trimRight(text)), page_}); }
    // Follows the session's date format but forces the century, as the date column is ruled 10
    // wide.
    std::string date(Date d) const {
        ValueSettings settings;
        settings.century = true;
        settings.dateFormat = session_.settings().dateFormat;
        return dtoc(d, settings);
    }
    std::vector<File> files();
    const Employee& employee(const std::string& number);
    void pageCheck();
    void standardHeadings();
    void extendedHeadings();
    void printLine(const db::Cursor& line, const File& file, Sums& sums);
    void block(const db::Cursor& line, const std::string& employee, const File& file);
    void updateSheet(const std::vector<File>& files);
    std::string accountName(const std::string& account);

    db::Session& session_;
    // Held by reference, so the request must outlive the printer.
    const RegisterPrintRequest& request_;
    std::string company_;
    std::string register_;
    std::vector<RegisterLine> out_;
    int page_ = 0;
    // Starts above kPageFull, so the first payroll line opens page 1.
    int count_ = 99;
    // Also remembers employees who were not found. A map does not move its entries on insertion,
    // so a reference handed out by employee() stays valid while others are added.
    std::map<std::string, Employee> employees_;
    WsibRates wsib_;
    DistributionSettings settings_;
    DistributionTable table_;
    // This and the next two point at locals of run(), so the methods that use them can work only
    // while run() is active.
    db::Cursor* master_ = nullptr;  // py001 in PY001A order, open for the print
    db::Cursor* chart_ = nullptr;   // gl001 in GL001A order
    HistoryWalk* history_ = nullptr;  // the company's history, open for the print
};

// Picks the company's payroll files that carry this register number. Files flagged `py309` are
// taken only when the request is a payroll manager's.
std::vector<File> Printer::files() {
    std::vector<File> found;
    ScopedTable headers(session_, "py003", "PY003A", "register_print_files");
    const std::string k = key(company_, kCompanyWidth);
    if (!headers->seek(k)) return found;
    // The seek lands on the company's first header. The first condition chooses headers, while the
    // second ends the scan at the next company.
    headers->scan({db::Condition([&](const db::Cursor& h) {
                       return h.text("py307") == register_ &&
                              (request_.payrollManager || !h.logical("py309"));
                   }),
                   db::Condition([&](const db::Cursor& h) { return h.padded("py300") == k; }), true},
                  [&](db::Cursor& h) { found.push_back({h.text("py301"), h.date("py306")}); });
    return found;
}

const Employee& Printer::employee(const std::string& number) {
    auto it = employees_.find(number);
    if (it != employees_.end()) return it->second;
    Employee e;
    db::Cursor* master = master_;
    if (seekEmployee(*master, company_, number)) {
        e.found = true;
        e.name = printedName(*master);
        e.distribution = distributionEmployee(*master);
        // Commission counts towards accrued vacation only when both py130 and py131 are zero.
        e.commissionEarnsVacation =
            master->decimal("py130").isZero() && master->decimal("py131").isZero();
        // The rate is cached with the employee, so wsib_ must be loaded before the first call.
        e.wsibRate = wsib_.rate(utf8::trimmed(master->text("py1a6")));
    }
    return employees_.emplace(number, std::move(e)).first->second;
}

// Called before a payroll line and nowhere else, so subtotals and blocks may run past kPageFull
// without a break; the next line then opens the page. The standard and extended forms get headings
// once a page, the earnings and deductions form before every line.
void Printer::pageCheck() {
    if (count_ > kPageFull) {
        ++page_;
        putLine("");
        count_ = kPageStart;
        if (request_.form == RegisterForm::Standard) standardHeadings();
        if (request_.form == RegisterForm::Extended) extendedHeadings();
    }
    if (request_.form == RegisterForm::EarningsDeductions) standardHeadings();
}

// Captions over amounts end where the amounts end: HOURS ends at 37, as does the hours figure at
// 32 with width 6.
void Printer::standardHeadings() {
    Text captions;
    captions.at(1, "EMPLOYEE NUMBER & NAME")
        .endingAt(37, "HOURS")
        .endingAt(44, "RATE")
        .endingAt(55, "SALARY")
        .at(57, "COMMISSION")
        .endingAt(76, "BENEFIT")
        .endingAt(86, "BONUS")
        .endingAt(96, "VACATION")
        .endingAt(106, "ADVANCE")
        .endingAt(116, "OTHER")
        .endingAt(127, "$CHEQUE")
        .at(132, "DATE");
    putLine(captions.str());
    Text dashes;
    // The same starts and widths as in printLine and kStandardSums; a column moved in one place
    // has to move in all of them.
    for (auto [from, width] : std::initializer_list<std::pair<int, int>>{
             {1, 6}, {8, 22}, {32, 6}, {39, 6}, {46, 10}, {57, 10}, {67, 10}, {77, 10},
             {87, 10}, {97, 10}, {107, 10}, {118, 10}, {129, 10}})
        dashes.rule(from, width, '-');
    putLine(dashes.str());
    count_ += 2;
}

// The captions read downwards over three lines: EMPLOYMENT above INSURANCE ends at 130 for the
// employee's deduction and again at 177 for the company's share.
void Printer::extendedHeadings() {
    putLine(Text().at(159, "........COMPANY CONTRIBUTIONS........").str());
    putLine(Text()
             .at(76, "....$VACATION....")
             .endingAt(110, "INCOME")
             .endingAt(119, "PENSION")
             .endingAt(130, "EMPLOYMENT")
             .endingAt(139, "HEALTH")
             .endingAt(166, "PENSION")
             .endingAt(177, "EMPLOYMENT")
             .endingAt(186, "HEALTH")
             .str());
    putLine(Text()
             .at(1, "EMPLOYEE NUMBER & NAME")
             .endingAt(36, "SALARY")
             .endingAt(47, "COMMISSION")
             .endingAt(56, "BENEFIT")
             .endingAt(65, "BONUS")
             .endingAt(74, "OTHER")
             .endingAt(83, "ACCRUED")
             .endingAt(92, "PAID")
             .endingAt(101, "$HOLIDAY")
             .endingAt(110, "TAX")
             .endingAt(119, "PLAN")
             .endingAt(130, "INSURANCE")
             .endingAt(139, "PLAN")
             .endingAt(148, "OTHER")
             .endingAt(157, "$CHEQUE")
             .endingAt(166, "PLAN")
             .endingAt(177, "INSURANCE")
             .endingAt(186, "PLAN")
             .endingAt(195, "WSIB")
             .at(200, "DATE")
             .str());
    Text dashes;
    for (auto [from, width] : std::initializer_list<std::pair<int, int>>{
             {1, 6},    {8, 20},   {28, 9},   {38, 10},  {48, 9},   {57, 9},   {66, 9},
             {75, 9},   {84, 9},   {93, 9},   {102, 9},  {111, 9},  {121, 10}, {131, 9},
             {140, 9},  {149, 9},  {158, 9},  {168, 10}, {178, 9},  {187, 9},  {197, 10}})
        dashes.rule(from, width, '-');
    putLine(dashes.str());
    count_ += 4;
}

// Works out both sets of columns whatever the form, adds them to the file's sums, prints the one
// the form shows and passes the line on to the G/L distribution.
void Printer::printLine(const db::Cursor& line, const File& file, Sums& sums) {
    const PayLine p = payLine(line);
    const std::string number = line.text("py402");
    const Employee& e = employee(number);
    const Decimal salaryHoliday = p.py405 + p.py433;
    const std::array<Decimal, 8> standard = {salaryHoliday, p.py406, p.py437, p.py438,
                                             p.py432, p.py457, p.py407, p.py408};
    for (size_t i = 0; i < standard.size(); ++i) sums.standard[i] += standard[i];

    // The base of the workplace-insurance premium. Vacation and holiday pay, taxable benefit,
    // bonus and advance all count in it.
    const Decimal gross = p.py405 + p.py432 + p.py433 + p.py406 + p.py437 + p.py438 + p.py407 +
                          p.py457;
    Decimal accrued;
    const std::string payCode = utf8::trimmed(p.py443);
    // Vacation accrues only when py435 is "A" and the pay code is exactly one of the letters W, B,
    // S, M or H. The length test also keeps payCode[0] from being read on a blank code.
    if (utf8::trimmed(line.text("py435")) == "A" && payCode.size() == 1 &&
        std::string_view("WBSMH").find(payCode[0]) != std::string_view::npos) {
        // Vacation, holiday, benefit and bonus stay out of the base. A base of 1000.00 with py434
        // at 4 accrues 40.00.
        Decimal base = p.py405 + p.py407 + p.py457;
        if (e.commissionEarnsVacation) base += p.py406;
        if (!base.isZero()) accrued = cents(base * line.decimal("py434") / kHundred);
    }
    // Not rounded here, unlike the accrued vacation; the sums add the full fractions and two
    // decimals are cut only on printing.
    const Decimal premium = e.found ? gross * e.wsibRate / kHundred : Decimal();
    // In the order of kExtendedSums. The first figure takes in vacation, holiday and advance,
    // though vacation and holiday also have columns of their own. The last four are the company's
    // contributions; each of the two employment insurance products is rounded to cents before they
    // are added.
    const std::array<Decimal, 18> extended = {
        p.py405 + p.py432 + p.py433 + p.py457,
        p.py406,
        p.py437,
        p.py438,
        p.py407,
        accrued,
        p.py432,
        p.py433,
        p.py415 + p.py424 + p.py416 + p.py425,
        p.py417 + p.py458 + p.py418 + p.py459,
        p.py419,
        p.py420 + (p.py429 - p.py455),
        p.py421 + p.py422 + p.py423 + p.py426 + p.py427 + p.py428 + p.py430 + p.py439 +
            p.py440 + p.py441 + p.py444,
        p.py408,
        cents(p.py417 + p.py458 + p.py418 + p.py459),
        cents(kOnePointFour * p.py419) + cents(kOnePointFour * p.py444),
        p.py455,
        premium};
    // The SALARY sum takes salary and holiday only, while the printed column is wider: with a
    // salary of 1000.00 and vacation of 40.00 the line shows 1040.00 and the sum grows by 1000.00.
    for (size_t i = 0; i < extended.size(); ++i)
        sums.extended[i] += i == 0 ? salaryHoliday : extended[i];

    if (request_.form == RegisterForm::Extended) {
        Text t;
        // 20 characters from column 8 end at 27, just before SALARY at 28.
        t.at(1, line.text("py402")).at(8, utf8::leftChars(e.name, 20));
        for (size_t i = 0; i < extended.size(); ++i)
            t.amount(kExtendedSums[i].first, kExtendedSums[i].second, extended[i]);
        t.at(197, date(file.deposit));
        putLine(t.str());
    } else {
        Text t;
        // Also the line of the earnings and deductions form, whose block follows below it. The
        // hours are the total of the four hour fields.
        t.at(1, line.text("py402"))
            .at(8, utf8::leftChars(e.name, 22))
            .amount(32, 6, p.py403 + line.decimal("py410") + line.decimal("py411") +
                               line.decimal("py412"))
            .amount(39, 6, p.py404);
        for (size_t i = 0; i < standard.size(); ++i)
            t.amount(kStandardSums[i].first, kStandardSums[i].second, standard[i]);
        t.at(129, date(file.deposit));
        putLine(t.str());
    }
    ++count_;
    if (request_.form == RegisterForm::EarningsDeductions) block(line, number, file);

    // Done for every form, since the update sheet closes each of them. Without an employee record
    // there is no distribution data, so only the net pay is counted.
    if (e.found)
        table_.apply(p, e.distribution, settings_);
    else
        table_.addNetPayOnly(p.py408);
}

// Prints hours, earnings and deductions side by side, each for the period and the year to date.
// Both come as slot arrays of the same layout, so one slot index serves the two columns of a row.
void Printer::block(const db::Cursor& line, const std::string& employee, const File& file) {
    const StubSlots period = lineSlots(payStubLine(line));
    // The year starts from this line's own figures; the history rows that yearToDateRows selects
    // for the deposit date and register are then added slot by slot.
    StubSlots ytd = period;
    history_->forEach(employee, yearToDateRows(file.deposit, register_, request_.payrollManager),
                      [&](const db::Cursor& row) {
                          const StubSlots f = historySlots(row);
                          for (size_t i = 0; i < f.size(); ++i) ytd[i] += f[i];
                      });
    // The period's 1.0 x earnings as printed: the salary less the rounded
    // overtime earnings.
    const Decimal salary = line.decimal("py405");
    // Makes the four printed period earnings add up to the salary. With a salary of 1000.00 and
    // 1.5 x earnings of 33.336, the overtime prints as 33.34 and the 1.0 x row as 966.66.
    const Decimal printedE10 = salary - cents(period[kSlotEarnings15]) -
                               cents(period[kSlotEarnings20]) - cents(period[kSlotEarnings25]);

    // Taken from the line's own fields, whereas the year's gross is computed from the slots.
    const Decimal grossPeriod = salary + line.decimal("py432") + line.decimal("py433") +
                                line.decimal("py406") + line.decimal("py437") +
                                line.decimal("py438") + line.decimal("py407") +
                                line.decimal("py457");
    const Decimal grossYtd = slotsGross(ytd);
    const Decimal lessPeriod = slotsDeductions(period), lessYtd = slotsDeductions(ytd);

    // The three helpers write to separate column ranges of one Text. On a shared line they must be
    // called in the order hours, earnings, deductions, because Text::at cuts off what lies to the
    // right.
    auto hours = [](Text& t, const std::string& label, const Decimal& p, const Decimal& y) {
        t.endingAt(12, label).amount(14, 10, p).amount(25, 10, y);
    };
    auto earnings = [](Text& t, const std::string& label, const Decimal& p, const Decimal& y) {
        t.endingAt(47, label).amount(49, 10, p).amount(60, 10, y);
    };
    auto deductions = [](Text& t, const std::string& label, const Decimal& p, const Decimal& y) {
        t.endingAt(95, label).amount(97, 10, p).amount(108, 10, y);
    };
    auto earningsRule = [](Text& t, char c) { t.rule(49, 10, c).rule(60, 10, c); };

    putLine("");
    putLine(Text()
             .endingAt(34, "........HOURS........")
             .endingAt(69, "......EARNINGS......")
             .endingAt(117, ".....DEDUCTIONS.....")
             .str());
    putLine(Text()
             .endingAt(23, "PERIOD").endingAt(34, "Y-T-D")
             .endingAt(58, "PERIOD").endingAt(69, "Y-T-D")
             .endingAt(106, "PERIOD").endingAt(117, "Y-T-D")
             .str());
    const char* factors[] = {"1.0 x", "1.5 x", "2.0 x", "2.5 x"};
    const char* taxes[] = {"FEDERAL INCOME TAX", "PROVINCIAL INCOME TAX", "FEDERAL PENSION PLAN",
                           "PROVINCIAL PENSION PLAN"};
    // Relies on the hours, the earnings and the taxes each taking four consecutive slots, in the
    // order of the labels above.
    for (size_t i = 0; i < 4; ++i) {
        Text t;
        hours(t, factors[i], period[kSlotHours10 + i], ytd[kSlotHours10 + i]);
        // Only the period's 1.0 x figure is replaced by the adjusted one; the year to date prints
        // its slot.
        earnings(t, factors[i], i == 0 ? printedE10 : period[kSlotEarnings10 + i],
                 ytd[kSlotEarnings10 + i]);
        deductions(t, taxes[i], period[kSlotFederalTax + i], ytd[kSlotFederalTax + i]);
        putLine(t.str());
    }
    putLine("");
    struct Row {
        const char* earning;
        size_t earningItem;
        const char* deduction;
        size_t deductionItem;
    };
    const Row rows[] = {
        {"VACATION", kSlotVacation, "EMPLOYMENT INSURANCE", kSlotEmploymentInsurance},
        {"HOLIDAY", kSlotHoliday, "PARENTAL INSURANCE PLAN", kSlotParental},
        {nullptr, 0, "PROVINCIAL HEALTH PLAN", kSlotHealthPlan},
        {"COMMISSION", kSlotCommission, "UNION FEES", kSlotUnionFees},
        {"TAXABLE BENEFIT", kSlotTaxableBenefit, "INSURANCE", kSlotInsurance},
        {"BONUS", kSlotBonus, "RRSP", kSlotRrsp},
        {"OTHER", kSlotOtherEarnings, "GARNISHEED $", kSlotGarnishee}};
    for (const Row& r : rows) {
        Text t;
        // A null earning leaves the left side blank, as beside the provincial health plan.
        if (r.earning) earnings(t, r.earning, period[r.earningItem], ytd[r.earningItem]);
        deductions(t, r.deduction, period[r.deductionItem], ytd[r.deductionItem]);
        putLine(t.str());
    }
    {
        Text t;
        earningsRule(t, '-');
        deductions(t, "DONATIONS", period[kSlotDonations], ytd[kSlotDonations]);
        putLine(t.str());
    }
    {
        Text t;
        earnings(t, "GROSS EARNINGS", grossPeriod, grossYtd);
        deductions(t, "SAVINGS BONDS", period[kSlotSavingsBonds], ytd[kSlotSavingsBonds]);
        putLine(t.str());
    }
    {
        Text t;
        earnings(t, "LESS DEDUCTIONS", lessPeriod, lessYtd);
        deductions(t, "HEALTH FUND", period[kSlotHealthFund], ytd[kSlotHealthFund]);
        putLine(t.str());
    }
    {
        Text t;
        earnings(t, "LESS ADVANCES", period[kSlotAdvancesRepaid], ytd[kSlotAdvancesRepaid]);
        deductions(t, "OTHER", period[kSlotOtherDeductions], ytd[kSlotOtherDeductions]);
        putLine(t.str());
    }
    {
        Text t;
        earningsRule(t, '=');
        deductions(t, "DEDUCTIONS", period[kSlotDeductions], ytd[kSlotDeductions]);
        putLine(t.str());
    }
    {
        Text t;
        // Gross less deductions less advances repaid: 1000.00 - 250.00 - 50.00 gives 700.00.
        earnings(t, "NET PAY", grossPeriod - lessPeriod - period[kSlotAdvancesRepaid],
                 grossYtd - lessYtd - ytd[kSlotAdvancesRepaid]);
        t.rule(97, 10, '-').rule(108, 10, '-');
        putLine(t.str());
    }
    {
        Text t;
        earningsRule(t, '=');
        // Leaves out the stock purchase, which is listed separately below, while NET PAY above is
        // reduced by the full deductions.
        deductions(t, "TOTAL", lessPeriod - period[kSlotStockPurchase],
                   lessYtd - ytd[kSlotStockPurchase]);
        putLine(t.str());
    }
    count_ += kBlockCount;
    // Printed when either figure is not zero, so a purchase earlier in the year still shows in a
    // period without one.
    if (!period[kSlotStockPurchase].isZero() || !ytd[kSlotStockPurchase].isZero()) {
        putLine("");
        putLine("");
        Text t;
        deductions(t, "EMPLOYEE STOCK", period[kSlotStockPurchase], ytd[kSlotStockPurchase]);
        putLine(t.str());
        putLine(Text().endingAt(95, "PURCHASE PLAN").str());
        count_ = kStockBlockCount;
    }
    // The separator is put only when another employee can still follow on this page.
    if (count_ < kPageFull) {
        putLine("");
        putLine(std::string(132, '_'));
        putLine("");
        count_ += kSeparatorCount;
    }
}

std::string Printer::accountName(const std::string& account) {
    db::Cursor* chart = chart_;
    // The five-character payroll code is the chart's eight-character code
    // with three trailing blanks.
    const std::string k = key(company_, 5) + key(account, 8);
    // The fields are compared with the whole key again after the seek, so a row that matches only
    // in part is not taken for the account. A blank account or one not in the chart has an empty
    // name.
    if (account.empty() || !chart->seek(k) || chart->padded("gl100") + chart->padded("gl101") != k)
        return {};
    return std::string(utf8::trimRight(chart->text("gl102")));
}

// Must run after the last payroll line, when table_ holds the whole register. It takes a page of
// its own without going through pageCheck, so no column headings appear on it.
void Printer::updateSheet(const std::vector<File>& files) {
    ++page_;
    putLine("");
    std::string numbers;
    for (const File& f : files) numbers += std::string(utf8::trimRight(f.number)) + " ";
    putLine("PAYROLL REGISTER No.: " + register_ + "   PAYROLL NUMBER(s): " + numbers);
    putLine("");
    putLine("* GENERAL LEDGER UPDATE SHEET *");
    putLine("G/L WILL BE UPDATED AS FOLLOWS:");
    putLine("");
    auto asOf = [&](Date d) {
        // DEBIT ends at column 77 and CREDIT at 90 when the date is 10 wide, where the amounts of
        // `entry` end: 64 characters of text, then one or two fields of 13.
        putLine("AsOf " + date(d) + std::string(57, ' ') + "DEBIT" + std::string(7, ' ') + "CREDIT");
    };
    auto entry = [&](const std::string& account, const std::string& description,
                     const Decimal& amount, bool debit) {
        std::string t = utf8::padRight(account, 8) + "   " + utf8::padRight(description, 50) + "   ";
        if (debit)
            t += registerAmount(amount, 13);
        else
            t += std::string(13, ' ') + registerAmount(amount, 13);
        putLine(t);
    };
    asOf(request_.payEnding);
    for (const DistributionLine& l : table_.lines()) {
        if (l.amount.isZero()) continue;
        const std::string account(utf8::trimRight(l.account));
        std::string description = accountName(account);
        const std::string text = utf8::trimmed(l.text);
        // Name and text are joined as "name - text" and cut to the 50 characters of the column;
        // without a name the text stands alone.
        if (!text.empty())
            description = description.empty()
                              ? text
                              : std::string(utf8::leftChars(description + " - " + text, 50));
        // The sign chooses the side, and the amount prints without it: -25.00 becomes a credit of
        // 25.00.
        entry(account, description, l.amount.abs(), l.amount.sign() > 0);
    }
    putLine("");
    asOf(request_.deposit);
    auto summary = [&](int field, const Decimal& amount, bool debitWhenPositive) {
        const std::string& account = settings_.account(field);
        // A negative amount changes sides: -25.00 on an account normally credited prints as a
        // debit of 25.00. Zero stays on the normal side.
        const bool debit = amount.sign() >= 0 ? debitWhenPositive : !debitWhenPositive;
        entry(account, accountName(account), amount.abs(), debit);
    };
    summary(614, table_.totalNet(), false);
    // What the class sums leave of the net pay, so the debits equal the credit to 614. With a net
    // of 1000.00 and classes of 300.00 and 200.00, account 615 gets 500.00.
    Decimal accrued = table_.totalNet();
    for (const Decimal& s : table_.classSums()) accrued -= s;
    summary(615, accrued, true);
    // Class i belongs to account field 620 + i. Zero classes are skipped, while 614 and 615 print
    // even at zero.
    for (int i = 0; i < 5; ++i)
        if (!table_.classSums()[size_t(i)].isZero()) summary(620 + i, table_.classSums()[size_t(i)], true);
}

// Loads rates and settings first, since employee() caches the rate and table_.apply uses the
// settings. Then it goes file by file through the payroll lines, and ends with the totals and the
// update sheet.
std::vector<RegisterLine> Printer::run() {
    wsib_ = wsibRates(session_, company_);
    const auto [de2c0, de2c1] = companyRates(session_);
    settings_ = distributionSettings(payrollAccounts(session_, company_), de2c0, de2c1,
                                     request_.companyOptions);
    const std::vector<File> printed = files();
    ScopedTable master(session_, "py001", "PY001A", "register_print_employees");
    ScopedTable chart(session_, "gl001", "GL001A", "register_print_chart");
    HistoryWalk history(session_, company_);
    // Set before the first payroll line, as employee(), block() and accountName() use these
    // pointers without testing them.
    master_ = &*master;
    chart_ = &*chart;
    history_ = &history;
    if (request_.progress) request_.progress->begin(QStringLiteral("Payroll lines"), 0);
    Sums total;
    int filesWithLines = 0;
    long long lines = 0;
    const bool withSubtotals = request_.form != RegisterForm::EarningsDeductions;
    for (const File& file : printed) {
        Sums sums;
        int fileLines = 0;
        {
            // Opened in a block of its own, so the table is released before the next file opens it
            // under the same alias.
            ScopedTable rows(session_, "py004", "PY004A", "register_print_lines");
            const std::string k = key(company_, kCompanyWidth) + key(file.number, kPayrollNumberWidth);
            if (rows->seek(k)) {
                rows->scan({{},
                            db::Condition([&](const db::Cursor& r) {
                                return r.padded("py400") + r.padded("py401") == k;
                            }),
                            true},
                           [&](db::Cursor& r) {
                               // The stop is checked between lines, before anything of the next
                               // one is printed or summed.
                               framework::stopIfRequested(request_.progress);
                               pageCheck();
                               printLine(r, file, sums);
                               ++fileLines;
                               if (request_.progress) request_.progress->unitDone();
                           });
            }
        }
        // A single line would only be repeated by its subtotal, so two are needed. The earnings
        // and deductions form has no subtotals.
        if (fileLines >= 2 && withSubtotals) {
            if (request_.form == RegisterForm::Extended) {
                // Each group ends with its column of kExtendedSums: the first covers 29 to 36,
                // under the salary at 28 to 36.
                const std::string rule =
                    groups(28, {8, 10, 8, 8, 8, 8, 8, 8, 8, 8, 10, 8, 8, 8, 8, 10, 8, 8}, '-');
                putLine(rule);
                Text t;
                for (size_t i = 0; i < sums.extended.size(); ++i)
                    t.amount(kExtendedSums[i].first, kExtendedSums[i].second, sums.extended[i]);
                putLine(t.str());
                putLine(rule);
            } else {
                putLine(standardRule('-'));
                putLine(standardSums(sums.standard));
                putLine(standardRule('-'));
            }
            count_ += kSubtotalCount;
        }
        // The blank line follows every file, including one without payroll lines.
        putLine("");
        ++count_;
        if (fileLines > 0) ++filesWithLines;
        lines += fileLines;
        total.add(sums);
    }
    // Without payroll lines there is no update sheet, and the result holds just the blank line of
    // each file. The move is written out because out_ is a member, which a return statement would
    // copy.
    if (lines == 0) return std::move(out_);
    // Counts files that have lines, since with only one the register's total would be the same as
    // that file's own.
    if (filesWithLines >= 2 && withSubtotals) {
        putLine(standardRule('='));
        putLine(standardSums(total.standard));
        putLine(standardRule('='));
    }
    updateSheet(printed);
    return std::move(out_);
}

}  // namespace

// The extended line reaches column 206, where its date ends, and the standard one column 138, so
// both fit their width.
int registerLineWidth(RegisterForm form) {
    return form == RegisterForm::Extended ? 254 : 150;
}

std::string registerAmount(const Decimal& n, int width) {
    return str(n, width, 2);
}

std::vector<RegisterLine> registerPrintLines(db::Session& session,
                                             const RegisterPrintRequest& request) {
    // A new Printer for each call, so pages, counts and distribution start from nothing.
    return Printer(session, request).run();
}

db::Cursor& fillRegisterCursor(db::Session& session, const char* alias, int width,
                               const std::vector<RegisterLine>& lines) {
    // An open cursor of the same alias is closed first, so references to it from an earlier call
    // must no longer be used.
    if (session.isOpen(alias)) session.close(alias);
    using F = db::FieldDecl;
    db::Cursor& c = session.createCursor(
        alias, db::TableDecl(alias, {F::character("col1", width), F::numeric("pg", 6, 0)}));
    // In one stream: a register of thousands of lines is as many rows.
    size_t next = 0;
    // Called once per row until it returns false; `next` is captured by reference and carries the
    // position from one call to the next.
    c.appendRows([&](std::vector<Value>& row) {
        if (next == lines.size()) return false;
        const RegisterLine& l = lines[next++];
        row = {Value::character(l.text), Value::numeric(Decimal::fromInt(l.page))};
        return true;
    });
    // Leaves the cursor on the first row, ready to be read from the start.
    c.goTop();
    return c;
}

// Replaces any open `header1` with a new one of a single row, which holds the title, company,
// address and reference.
db::Cursor& fillListingHeader(db::Session& session, const ListingHeader& header) {
    if (session.isOpen("header1")) session.close("header1");
    using F = db::FieldDecl;
    db::Cursor& h = session.createCursor(
        "header1", db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                             F::character("rpt102", 120), F::character("rpt103", 6)}));
    h.append({{"rpt100", Value::character(header.title)},
              {"rpt101", Value::character(header.company)},
              {"rpt102", Value::character(header.address)},
              {"rpt103", Value::character(header.reference)}});
    return h;
}

std::vector<RegisterLine> fillRegisterPrint(db::Session& session,
                                            const RegisterPrintRequest& request,
                                            const std::string& companyName,
                                            const std::string& address) {
    // The lines are built before either cursor is replaced, so a print that ends in an exception
    // here leaves the cursors of the last one as they were.
    std::vector<RegisterLine> lines = registerPrintLines(session, request);
    fillListingHeader(session, {"Payroll Register", companyName, address,
                                std::string(utf8::trimRight(request.registerNumber))});
    // The width comes from the same form that registerLayout uses to choose the layout, so both
    // must be given the same form.
    fillRegisterCursor(session, "rept", registerLineWidth(request.form), lines);
    return lines;
}

const char* registerLayout(RegisterForm form) {
    return form == RegisterForm::Extended ? "py760x" : "py760w";
}

}  // namespace torq::payroll
