// The employment conditions declaration: answers, period and prints.
#include "payroll/employment_conditions.h"

#include "payroll/employees.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// Carries an employee's conditions answers between the py001 row and the program, and lays them
// out as numbered text lines for printing. The field lists decide which columns the read fills;
// the store instead writes whatever keys the answer maps hold. The print picks the Quebec or the
// federal layout from the employee's province, and each layout fills a fixed-size Page by line
// number. The current date is always handed in, and the previous year is worked out from it.
constexpr size_t kAnswerTextWidth = 40;
constexpr size_t kNameWidth = 20;

std::string trimmed(std::string_view s) { return utf8::trimmed(s); }
std::string rtrim(std::string_view s) { return std::string(utf8::trimRight(s)); }
std::string fixed(std::string_view s, size_t width) { return utf8::padRight(s, width); }
std::string spaces(size_t n) { return std::string(n, ' '); }

// The remainder drops the century, so 2024 gives "24" and 2005 gives "05"; a day such as 7 gives
// "07".
std::string twoDigits(int n) {
    const std::string s = std::to_string(n % 100);
    return s.size() < 2 ? "0" + s : s;
}

const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The printed start and end of the period of employment.
struct PrintedPeriod {
    Date start, end;
};
// With `today` in 2025, a start in 2019 or an empty one becomes 1 January 2024, while a start in
// 2024 or later is kept. An empty end becomes 31 December 2024 and a filled one is kept whatever
// its year. conditionsPeriodText applies the same rule for the screen, so the two must change
// together.
PrintedPeriod printedPeriod(Date start, Date end, Date today) {
    const int previous = today.year() - 1;
    PrintedPeriod p{start, end};
    if (start.isEmpty() || start.year() < previous) p.start = Date::fromYmd(previous, 1, 1);
    if (end.isEmpty()) p.end = Date::fromYmd(previous, 12, 31);
    return p;
}

// Line numbers count from 1 and must lie within the count given to the constructor, since `at`
// does not check them. A line never set stays an empty string and so keeps its place on the paper.
// `take` moves the lines out, so it comes last.
class Page {
  public:
    explicit Page(int lines) : lines_(lines) {}
    void at(int line, const std::string& text) { lines_[line - 1] = text; }
    std::vector<std::string> take() { return std::move(lines_); }

  private:
    std::vector<std::string> lines_;
};

// The X falls in column 72 for Yes and column 79 for No. Only "Y" counts as Yes; a blank, missing
// or other answer is marked in the No column.
std::string mark(const ConditionsAnswers& a, const char* field) {
    const auto found = a.texts.find(field);
    const bool yes = found != a.texts.end() && trimmed(found->second) == "Y";
    return spaces(yes ? 71 : 78) + "X";
}

Decimal amountOf(const ConditionsAnswers& a, const char* field) {
    const auto found = a.amounts.find(field);
    return found == a.amounts.end() ? Decimal() : found->second;
}

// An amount right-aligned in `width` with two decimals; blanks when zero.
std::string amount(const ConditionsAnswers& a, const char* field, size_t width = 10) {
    const Decimal v = amountOf(a, field);
    // Blanks of the full width hold the column, so that on the line shared by py193 and py195 the
    // second amount stays in place when the first is zero.
    if (v.isZero()) return spaces(width);
    return utf8::padLeft(v.rounded(2).toString(2), width);
}

std::string text(const ConditionsAnswers& a, const char* field) {
    const auto found = a.texts.find(field);
    return found == a.texts.end() ? std::string() : found->second;
}
// A text answer as stored: the field's width, trailing blanks included.
std::string storedText(const ConditionsAnswers& a, const char* field) {
    return fixed(text(a, field), kAnswerTextWidth);
}

// Takes positions 0-2, 4-6 and 8-10 and skips the separators, so "AAA-BBB-CCC" gives "AAABBBCCC".
// Padding to 11 first keeps `substr` from throwing on a short or empty number, which then yields
// blanks.
std::string sinDigits(std::string_view sin) {
    const std::string s = utf8::padRight(sin, 11);
    return s.substr(0, 3) + s.substr(4, 3) + s.substr(8, 3);
}

std::string employeeAddress(const ConditionsEmployee& e, size_t width) {
    return fixed(trimmed(e.py105) + ", " + trimmed(e.py107) + " " + trimmed(e.py108), width);
}

// Fills only the lines that identify the year, the employee and the employer; none of the answers
// are printed here. The year shown is the one before `today`.
std::vector<std::string> quebecLines(const ConditionsEmployee& e, const ConditionsCompany& c,
                                     Date today) {
    Page p(kQuebecConditionsLines);
    p.at(11, spaces(67) + std::to_string(today.year() - 1));
    const std::string sin = sinDigits(e.py112);
    p.at(13, spaces(5) + fixed(e.py104, kNameWidth) + spaces(15) + fixed(e.py102, kNameWidth) + " " +
                 sin.substr(0, 3) + "  " + sin.substr(3, 3) + "  " + sin.substr(6, 3));
    p.at(15, spaces(5) + c.de101);
    std::string postal;
    // Blanks are dropped so that a code stored with or without its middle space splits into the
    // same two halves. The padding to 6 below keeps the second `substr` valid when the code is
    // short or empty.
    for (char ch : e.py109)
        if (ch != ' ') postal += ch;
    postal = utf8::padRight(postal, 6);
    p.at(17, spaces(5) + employeeAddress(e, 60) + " " + postal.substr(0, 3) + "  " + postal.substr(3, 3));
    return p.take();
}

std::vector<std::string> federalLines(const ConditionsEmployee& e, const ConditionsCompany& c,
                                      bool english, Date today, const std::string& todayText) {
    const ConditionsAnswers& a = e.answers;
    // Picks the English or the French line number or column, so one body serves both forms. A
    // plain number in a call means that both forms use the same place.
    const auto E = [english](int en, int fr) { return english ? en : fr; };
    Page p(english ? kEnglishConditionsLines : kFrenchConditionsLines);
    std::string sin;
    // Puts one blank between the nine characters, "123456789" becoming "1 2 3 4 5 6 7 8 9"; blanks
    // from a short number still take their places.
    for (char d : sinDigits(e.py112)) {
        if (!sin.empty()) sin += ' ';
        sin += d;
    }
    p.at(E(11, 12), spaces(4) + fixed(e.py104, kNameWidth) + spaces(E(7, 10)) +
                        fixed(e.py102, kNameWidth) + spaces(E(15, 12)) + sin);
    const std::string company =
        fixed(trimmed(c.de102) + ", " + rtrim(c.de104) + ", " + rtrim(c.de105), 42);
    p.at(E(13, 14), spaces(4) + employeeAddress(e, 36) + " " + company);
    p.at(18, mark(a, "py174"));
    p.at(22, mark(a, "py175"));
    p.at(23, spaces(E(39, 45)) + storedText(a, "py176"));
    const PrintedPeriod period = printedPeriod(e.py114, e.py115, today);
    // The month can index kMonths directly because printedPeriod has replaced empty dates by real
    // ones.
    const std::string sy = twoDigits(period.start.year()), sm = kMonths[period.start.month() - 1],
                      sd = twoDigits(period.start.day()), ey = twoDigits(period.end.year()),
                      em = kMonths[period.end.month() - 1], ed = twoDigits(period.end.day());
    if (english)
        p.at(25, spaces(39) + sy + spaces(5) + sm + spaces(5) + sd + spaces(8) + ey + spaces(5) + em +
                     spaces(5) + ed);
    else
        p.at(25, spaces(36) + sy + spaces(6) + sm + spaces(6) + sd + spaces(7) + ey + spaces(6) + em +
                     spaces(6) + ed);
    p.at(E(29, 30), mark(a, "py177"));
    p.at(E(31, 32), spaces(E(50, 51)) + amount(a, "py194"));
    p.at(E(32, 33), spaces(E(16, 18)) + amount(a, "py193", 6) + spaces(E(28, 27)) + amount(a, "py195"));
    p.at(E(33, 34), spaces(E(50, 51)) + amount(a, "py196"));
    p.at(E(34, 35), mark(a, "py1e5"));
    p.at(E(36, 37), mark(a, "py180"));
    // The three amounts take consecutive lines: 38 to 40 in English, 40 to 42 in French.
    int line = E(38, 40);
    for (const char* f : {"py197", "py198", "py199"}) p.at(line++, spaces(E(44, 47)) + amount(a, f));
    p.at(E(42, 44), mark(a, "py183"));
    p.at(E(43, 45), spaces(E(29, 26)) + storedText(a, "py184"));
    p.at(E(45, 47), mark(a, "py185"));
    // English fits the amount and the text on one line, French needs two. The text goes last and
    // unpadded, as nothing follows it.
    if (english) {
        p.at(47, spaces(25) + amount(a, "py1a0") + spaces(30) + trimmed(text(a, "py186")));
    } else {
        p.at(48, spaces(31) + amount(a, "py1a0"));
        p.at(49, spaces(13) + trimmed(text(a, "py186")));
    }
    p.at(E(49, 51), mark(a, "py1e6"));
    p.at(E(50, 53), mark(a, "py1e7"));
    p.at(E(53, 56), mark(a, "py187"));
    p.at(E(54, 57), spaces(E(21, 23)) + storedText(a, "py1e8"));
    p.at(70, mark(a, "py188"));
    p.at(71, mark(a, "py189"));
    p.at(72, mark(a, "py190"));
    p.at(74, mark(a, "py191"));
    p.at(76, spaces(E(31, 44)) + amount(a, "py192"));
    p.at(E(77, 78), mark(a, "py1a2"));
    p.at(E(79, 81), mark(a, "py1a3"));
    p.at(E(81, 83), mark(a, "py1a4"));
    p.at(E(83, 85), mark(a, "py1a5"));
    p.at(E(86, 87), mark(a, "py1e9"));
    p.at(E(88, 89), mark(a, "py1f0"));
    p.at(E(92, 94), spaces(4) + fixed(c.de101, 40) + spaces(3) + fixed(c.de142, 30));
    const std::string phone = fixed(c.de108, 12);
    // This is the last line of either form, so it must not pass kEnglishConditionsLines or
    // kFrenchConditionsLines. The phone is split around its fourth character, "AAA-BBB-CCCC"
    // giving "AAA" and "BBB-CCCC". `todayText` is not padded, so its length sets the phone's
    // column.
    p.at(E(94, 96), spaces(6) + todayText + spaces(4) + phone.substr(0, 3) + spaces(2) + phone.substr(4, 8));
    return p.take();
}

}  // namespace

// A Yes/No field printed by federalLines must be listed here too, or it is not read and its line
// shows No.
const std::vector<std::string>& conditionsYesNoFields() {
    static const std::vector<std::string> f = {
        "py174", "py175", "py177", "py1e5", "py180", "py183", "py185", "py1e6", "py1e7", "py187",
        "py188", "py189", "py190", "py191", "py1a2", "py1a3", "py1a4", "py1a5", "py1e9", "py1f0"};
    return f;
}

const std::vector<std::string>& conditionsAmountFields() {
    static const std::vector<std::string> f = {"py194", "py193", "py195", "py196", "py197",
                                               "py198", "py199", "py1a0", "py192"};
    return f;
}

const std::vector<std::string>& conditionsTextFields() {
    static const std::vector<std::string> f = {"py176", "py184", "py186", "py1e8"};
    return f;
}

std::optional<ConditionsEmployee> readConditionsEmployee(db::Session& session,
                                                         std::string_view company,
                                                         std::string_view number) {
    db::ScopedTable row(session, "py001", "py400_employee", "PY001A");
    if (!seekEmployee(*row, company, number)) return std::nullopt;
    ConditionsEmployee e;
    e.py101 = row->text("py101");
    e.py102 = row->text("py102");
    e.py103 = row->text("py103");
    e.py104 = row->text("py104");
    e.py105 = row->text("py105");
    e.py106 = row->text("py106");
    e.py107 = row->text("py107");
    e.py108 = row->text("py108");
    e.py109 = row->text("py109");
    e.py154 = row->text("py154");
    e.py119 = row->text("py119");
    e.py120 = row->text("py120");
    e.py112 = row->text("py112");
    e.py167 = row->text("py167");
    e.py114 = row->date("py114");
    e.py115 = row->date("py115");
    // Every listed field gets an entry, blank or zero ones included. Map equality also compares
    // keys, so a set of answers that lacks a key differs from one that holds it blank.
    for (const std::string& f : conditionsYesNoFields()) e.answers.texts[f] = row->text(f);
    for (const std::string& f : conditionsTextFields()) e.answers.texts[f] = row->text(f);
    for (const std::string& f : conditionsAmountFields()) e.answers.amounts[f] = row->decimal(f);
    e.answers.language = row->text("py153");
    return e;
}

// The map keys are used as column names, so the caller's keys decide what is written: a field left
// out of the maps keeps its stored value, while py153 is written every time. When the employee is
// not found, the return comes before any write or commit.
bool storeConditionsAnswers(db::Session& session, std::string_view company,
                            std::string_view number, const ConditionsAnswers& answers) {
    db::Session::Transaction unit(session);
    db::ScopedTable row(session, "py001", "py400_store", "PY001A");
    if (!seekEmployee(*row, company, number)) return false;
    db::FieldValues values;
    for (const auto& [field, value] : answers.texts) values.push_back({field, Value::character(value)});
    for (const auto& [field, value] : answers.amounts) values.push_back({field, Value::numeric(value)});
    values.push_back({"py153", Value::character(answers.language)});
    row->replace(values);
    unit.commit();
    return true;
}

// With `today` in 2025, a start in 2021 gives "01JAN'24" and an empty end gives "31DEC'24". The
// short texts are passed through unchecked, so they must be made from the same two dates.
ConditionsPeriod conditionsPeriodText(Date start, Date end, Date today,
                                      const std::string& shortStart, const std::string& shortEnd) {
    const int previous = today.year() - 1;
    ConditionsPeriod p;
    p.start = start.isEmpty() || start.year() < previous ? "01JAN'" + twoDigits(previous) : shortStart;
    p.end = end.isEmpty() ? "31DEC'" + twoDigits(previous) : shortEnd;
    return p;
}

ConditionsCompany readConditionsCompany(db::Session& session) {
    ConditionsCompany c;
    db::ScopedTable de001(session, "de001", "py400_de001", "DE001A");
    de001->goTop();
    // With no company row the fields stay empty, and the print still works because it pads them
    // before cutting.
    if (de001->eof()) return c;
    c.de101 = de001->text("de101");
    c.de102 = de001->text("de102");
    c.de104 = de001->text("de104");
    c.de105 = de001->text("de105");
    c.de108 = de001->text("de108");
    c.de142 = de001->text("de142");
    return c;
}

// The province is compared without regard to case or outer blanks, and "QC" wins over the
// language. The language comes from the argument, not from the employee's stored answers, and is
// trimmed but matched in capitals.
std::vector<std::string> conditionsPrintLines(const ConditionsEmployee& employee,
                                              const ConditionsCompany& company,
                                              const std::string& language, Date today,
                                              const std::string& todayText) {
    std::string province = trimmed(employee.py167);
    utf8::toUpper(province);
    if (province == "QC") return quebecLines(employee, company, today);
    const std::string lang = trimmed(language);
    return federalLines(employee, company, lang.empty() || lang == "ENGLISH", today, todayText);
}

}  // namespace torq::payroll
