// The provincial slips: the choice, the amounts and the two print images.
#include "payroll/provincial_slips.h"

#include "payroll/employees.h"
#include "payroll/t4_slip.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

std::string trimmed(std::string_view s) { return utf8::trimmed(s); }

T4Employee employeeAt(const db::Cursor& row) {
    T4Employee e;
    e.onFile = true;
    e.py101 = row.text("py101");
    e.py102 = row.text("py102");
    e.py103 = row.text("py103");
    e.py104 = row.text("py104");
    e.py105 = row.text("py105");
    e.py106 = row.text("py106");
    e.py107 = row.text("py107");
    e.py108 = row.text("py108");
    e.py109 = row.text("py109");
    e.py112 = row.text("py112");
    e.py167 = row.text("py167");
    e.py1g0 = row.logical("py1g0");
    return e;
}

// The code is trimmed and raised to upper case before the test, so a stored " qc " counts as
// Quebec; a blank code does not.
bool employedInQuebec(const T4Employee& e) {
    std::string code = trimmed(e.py167);
    utf8::toUpper(code);
    return code == "QC";
}

// The social insurance number in its three groups, joined by two blanks.
std::string sinGroups(std::string_view sin) {
    // Padding to 11 characters keeps the three cuts inside the string when the number is short or
    // blank. Positions 3 and 7 are skipped as separators: "AAA-BBB-CCC" gives "AAA  BBB  CCC", 13
    // characters wide.
    const std::string stored = utf8::padRight(sin, 11);
    return stored.substr(0, 3) + "  " + stored.substr(4, 3) + "  " + stored.substr(8, 3);
}

// A negative count gives an empty string; converted to the string's unsigned size it would ask for
// a huge one.
std::string blanks(int n) { return std::string(n > 0 ? n : 0, ' '); }

std::string fixed(std::string_view s, size_t width) { return utf8::padRight(s, width); }

}  // namespace

ProvincialSlipCompany readProvincialSlipCompany(db::Session& session) {
    ProvincialSlipCompany c;
    db::ScopedTable de001(session, "de001", "py850_de001", "DE001A");
    de001->goTop();
    if (de001->eof()) return c;
    c.de101 = de001->text("de101");
    c.de102 = de001->text("de102");
    c.de103 = de001->text("de103");
    c.de104 = de001->text("de104");
    c.de105 = de001->text("de105");
    c.de107 = de001->text("de107");
    return c;
}

// Filters the year's T4s one by one, with the tests that need no employee record first. The slips
// keep the order in which readT4s returns the T4s.
std::vector<T4Slip> chooseProvincialSlips(db::Session& session, std::string_view company,
                                          int year, std::string_view employee) {
    const std::string chosen = trimmed(employee);
    std::vector<T4Slip> slips;
    db::ScopedTable employees(session, "py001", "py850_py001", "PY001A");
    for (T4Amounts& t4 : readT4s(session, company, year)) {
        // Both sides are trimmed, so padding does not matter; a blank choice lets every employee
        // through.
        if (!chosen.empty() && trimmed(t4.pya02) != chosen) continue;
        if (!hasAmounts(t4)) continue;
        // The seek places the cursor that employeeAt reads on the next line, so nothing may move
        // it in between.
        if (!seekEmployee(*employees, company, t4.pya02)) continue;
        T4Employee e = employeeAt(*employees);
        if (e.py1g0 || !employedInQuebec(e)) continue;
        // Both parts are moved into the slip, so `t4` and `e` must not be read after this line.
        slips.push_back({std::move(t4), std::move(e)});
    }
    return slips;
}

// Leaves out pya31, pya33 and pya39, which qpipInsurableEarnings does count.
Decimal provincialEmploymentIncome(const T4Amounts& t) {
    return t.pya07 + t.pya08 + t.pya09 + t.pya10 + t.pya11 + t.pya12 + t.pya13 + t.pya14 +
           t.pya29 + t.pya30 + t.pya32 + t.pya34 + t.pya35;
}

// With a maximum of 90000.00, a total of 95000.00 gives 90000.00 and one of 60000.00 stays as it
// is.
Decimal qpipInsurableEarnings(const T4Amounts& t, const Decimal& maximum) {
    const Decimal wider = t.pya07 + t.pya08 + t.pya09 + t.pya10 + t.pya11 + t.pya12 + t.pya13 +
                          t.pya14 + t.pya29 + t.pya30 + t.pya31 + t.pya32 + t.pya33 + t.pya34 +
                          t.pya35 + t.pya39;
    return maximum < wider ? maximum : wider;
}

const std::vector<std::string>& provincialSlipColumns() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (char row = '1'; row <= '4'; ++row)
            for (char c = 'a'; c <= 'f'; ++c) n.push_back(std::string("col") + row + c);
        for (const char* c : {"col5a", "col5b", "col5c", "col6a", "col6b", "col7a", "col7b",
                              "col7c", "col7d", "colbb"})
            n.push_back(c);
        return n;
    }();
    return names;
}

std::vector<std::string> provincialSlipRow(const T4Slip& slip, const ProvincialSlipCompany& co,
                                           const Decimal& qpipMaximum, int leftMargin) {
    const T4Amounts& t = slip.t4;
    const T4Employee& e = slip.employee;
    const std::string margin = blanks(leftMargin);
    // Zero becomes an empty string here; box A calls inPlaces directly and so prints 0.00.
    const auto amount = [](const Decimal& v) { return v.isZero() ? std::string() : inPlaces(v, 12); };
    // Matched to provincialSlipColumns() by position alone: 34 values for 34 names. The empty
    // strings hold the places of unused boxes, and dropping one would shift all later values into
    // the wrong column.
    const std::vector<std::string> values = {
        inPlaces(provincialEmploymentIncome(t), 12),  // col1a: box A always prints
        amount(t.pya19), amount(t.pya20), "", amount(t.pya17), amount(t.pya22),
        "", amount(t.pya38), amount(qpipInsurableEarnings(t, qpipMaximum)), "", amount(t.pya32), "",
        amount(t.pya13), amount(t.pya25), "", "", "", "",
        "", "", "", amount(t.pya35), amount(t.pya34), "",
        trimmed(e.py104) + ", " + trimmed(e.py102),
        trimmed(e.py105) + " " + trimmed(e.py106),
        trimmed(e.py107) + ", " + trimmed(e.py108) + "  " + trimmed(e.py109),
        sinGroups(e.py112), e.py101,
        trimmed(co.de101), trimmed(co.de102) + " " + trimmed(co.de103),
        trimmed(co.de104) + ", " + trimmed(co.de105), trimmed(co.de107),
        amount(t.pya52)};
    std::vector<std::string> row;
    row.reserve(values.size());
    // The margin counts towards the 132 characters: a margin of 10 leaves 122 for the value.
    for (const std::string& v : values)
        row.emplace_back(utf8::leftChars(margin + v, kProvincialColumnWidth));
    return row;
}

std::vector<std::string> provincialFormLines(const T4Slip& slip, const ProvincialSlipCompany& co,
                                             const Decimal& qpipMaximum) {
    const T4Amounts& t = slip.t4;
    const T4Employee& e = slip.employee;
    const std::string empty = " ";
    // Indexes count from 0, so lines[3] is the fourth line of the form. Lines not set below keep
    // their single blank.
    std::vector<std::string> lines(kProvincialFormLines, empty);
    lines[3] = inPlaces(provincialEmploymentIncome(t), 10) + inPlaces(t.pya19, 12) +
               inPlaces(t.pya20, 12) + blanks(12) + inPlaces(t.pya17, 12) + inPlaces(t.pya22, 12);
    // Box B.B under box B.A.
    lines[4] = blanks(10) + inPlaces(t.pya52, 12);
    // The widths add up to the columns of lines[3]: 22 blanks, then amounts ending at 34 and 46,
    // 12 blanks, and one ending at 70.
    lines[5] = blanks(22) + inPlaces(t.pya38, 12) +
               inPlaces(qpipInsurableEarnings(t, qpipMaximum), 12) + blanks(12) +
               inPlaces(t.pya32, 12);
    lines[7] = inPlaces(t.pya13, 10) + inPlaces(t.pya25, 12) + blanks(48);
    lines[9] = blanks(46) + inPlaces(t.pya35, 12) + inPlaces(t.pya34, 12) + blanks(4);
    lines[13] = fixed(trimmed(e.py104) + ", " + trimmed(e.py102), 40) + "  " + sinGroups(e.py112) +
                "    " + e.py101;
    lines[14] = trimmed(e.py105) + " " + trimmed(e.py106);
    // 40 characters and one blank put the company's name at column 42, the column where the
    // blanks(41) lines below start the rest of its address.
    lines[15] = fixed(trimmed(e.py107) + ", " + trimmed(e.py108) + "  " + e.py109, 40) + " " +
                trimmed(co.de101);
    lines[16] = blanks(41) + trimmed(co.de102) + " " + trimmed(co.de103);
    lines[17] = blanks(41) + trimmed(co.de104) + ", " + trimmed(co.de105);
    lines[18] = blanks(41) + trimmed(co.de107);
    return lines;
}

}  // namespace torq::payroll
