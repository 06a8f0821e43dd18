// The federal T4 slip: spacing, boxes, the laser slip's cursors, the
// continuous forms and the CSV of a run.
#include "payroll/t4_slip.h"

#include <algorithm>

#include "payroll/tax_year_table.h"
#include "shell/originator_settings.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using utf8::padRight;
using utf8::trimmed;

const Decimal kLargeBox = Decimal::fromInt(100000);
const Decimal kFirstRowAmount = Decimal::fromInt(10000);

// The characters of `text` one by one (a character may be several bytes).
template <typename Each>
void forEachChar(std::string_view text, Each each) {
    for (size_t i = 0; i < text.size();) {
        const size_t next = utf8::byteOffset(text.substr(i), 1) + i;
        each(text.substr(i, next - i));
        i = next;
    }
}

std::string spread(std::string_view text, bool dropPoints) {
    std::string out;
    forEachChar(text, [&](std::string_view c) {
        if (dropPoints && c == ".") return;
        out += c;
        out += ' ';
    });
    if (!out.empty()) out.pop_back();
    return out;
}

Decimal numericValue(std::string_view text) {
    try {
        return Decimal::parse(utf8::trim(text));
    } catch (const std::exception&) {
        return {};
    }
}

bool isQuebec(const std::string& province) { return utf8::trim(province) == "QC"; }
bool isNo(const std::string& flag) { return utf8::trim(flag) == "N"; }

// The characters `from` (1-based) to `to` of `text`, blanks past its end.
std::string chars(std::string_view text, size_t from, size_t to) {
    return padRight(utf8::midChars(text, from - 1, to - from + 1), to - from + 1);
}

std::string sinGroups(const std::string& sin) {
    const std::string s = padRight(sin, 11);
    return chars(s, 1, 3) + " " + chars(s, 5, 7) + " " + chars(s, 9, 11);
}

std::string sinDigits(const std::string& sin) {
    const std::string s = padRight(sin, 11);
    return chars(s, 1, 3) + chars(s, 5, 7) + chars(s, 9, 11);
}

std::string code(int box) { return update1(std::to_string(box)); }

// An other-information row as text, entries placed by the laser rule or
// the continuous form's: `entry` writes one entry of a row (first = true
// for the first row).
struct OtherRows {
    std::string first, second;
    std::vector<T4OtherAmount> firstEntries, secondEntries;
};

template <typename Entry>
OtherRows placeOther(const std::vector<T4OtherAmount>& amounts, Entry entry) {
    OtherRows rows;
    for (const T4OtherAmount& a : amounts) {
        if (a.amount.isZero()) continue;
        const bool period = a.code >= 57 && a.code <= 60;
        bool toFirst = false;
        if (!period) {
            toFirst = a.amount >= kFirstRowAmount;
        } else if (utf8::charCount(rows.second) < 75) {
            toFirst = false;
        } else if (utf8::charCount(rows.first) < 25) {
            toFirst = true;
        } else {
            continue;
        }
        if (toFirst) {
            rows.first += entry(a, true);
            rows.firstEntries.push_back(a);
        } else {
            rows.second += entry(a, false);
            rows.secondEntries.push_back(a);
        }
    }
    return rows;
}

std::string laserEntry(const T4OtherAmount& a, bool) {
    return code(a.code) + update2(inPlaces(a.amount, 10)) + "   ";
}

std::string continuousEntry(const T4OtherAmount& a, bool firstRow) {
    const bool period = a.code >= 57 && a.code <= 60;
    if (firstRow) return code(a.code) + update2(inPlaces(a.amount, 10)) + "   ";
    if (period) return code(a.code) + update2(inPlaces(a.amount, 10)) + "  ";
    return code(a.code) + update2(inPlaces(a.amount, 8)) + "  ";
}

std::string businessNumberSpaced(const std::string& bn, const std::string& between) {
    const std::string b = padRight(bn, 15);
    return update1(chars(b, 1, 9)) + between + update1(chars(b, 12, 15));
}

}  // namespace

std::string businessNumberRefusal(std::string_view py208) {
    if (utf8::trim(py208).empty())
        return std::string("The employer's business number is not set: enter it as nine digits, "
                           "RP and four digits (123456789RP0001) in ") +
               kBusinessNumberPlace + ".";
    if (shell::validBusinessNumber(py208)) return std::string();
    return "The employer's business number \"" + trimmed(py208) +
           "\" is not nine digits, RP and four digits (123456789RP0001): correct it in " +
           kBusinessNumberPlace + ".";
}

std::array<std::string, 3> employerAddressLines(const T4EmployerAddress& a) {
    return {trimmed(trimmed(a.line1) + " " + trimmed(a.line2)),
            trimmed(trimmed(a.city) + ", " + trimmed(a.province)), trimmed(a.postalCode)};
}

std::string employerAddressRefusal(const T4EmployerAddress& a) {
    std::vector<std::string> missing;
    if (utf8::trim(a.line1).empty()) missing.push_back("its first address line");
    if (utf8::trim(a.city).empty()) missing.push_back("its city");
    if (utf8::trim(a.province).empty()) missing.push_back("its province");
    if (utf8::trim(a.postalCode).empty()) missing.push_back("its postal code");
    if (missing.empty()) return std::string();
    std::string list;
    for (size_t i = 0; i < missing.size(); ++i)
        list += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return "The employer's address lacks " + list + ": enter it on " + kEmployerAddressPlace + ".";
}

std::string update1(std::string_view text) { return spread(text, false); }

std::string update2(std::string_view text) { return spread(text, true); }

std::string update3(std::string_view text) {
    bool spacing = numericValue(text) < kLargeBox;
    std::string out;
    forEachChar(text, [&](std::string_view c) {
        if (c == ".") {
            if (!spacing) out += ' ';
            spacing = true;
            return;
        }
        out += c;
        if (spacing) out += ' ';
    });
    if (!out.empty()) out.pop_back();
    return out;
}

std::string inPlaces(const Decimal& amount, int places) {
    return utf8::padLeft(amount.toString(2), std::max<size_t>(places, amount.toString(2).size()));
}

T4SlipYearMaxima t4SlipYearMaxima(const TaxYearTable& table, int year) {
    const SlipMaxima m = table.forSlipYear(year);
    T4SlipYearMaxima out{m.eiInsurableMaximum, m.ympe, m.qpipInsurableMaximum};
    if (year >= 2024) {
        // Box 26 takes the second ceiling once CPP2 applies.
        const TaxYearSection* last = nullptr;
        for (const TaxYearSection& s : table.sections())
            if (s.effective.year() == year) last = &s;
        if (!last) throw NoPayrollTaxTable(year);
        out.pensionable = last->yampe;
    }
    return out;
}

T4SlipBoxes t4SlipBoxes(const T4Amounts& t4, const T4Employee& employee,
                        const T4SlipCompany& company, const T4SlipYearMaxima& maxima) {
    T4SlipBoxes b;
    b.year = t4.pya01;
    b.box10 = padRight(employee.py167, 3);
    b.box12 = employee.py112;
    b.box54 = company.businessNumber;
    const Decimal e = federalEmploymentIncome(t4);
    b.box14 = e;
    b.box16 = t4.pya18;
    b.box16a = t4.pya51;
    b.box17 = t4.pya19;
    b.box17a = t4.pya52;
    b.box18 = t4.pya20;
    b.box20 = t4.pya43;
    b.quebecEmployee = isQuebec(employee.py167);
    b.box22 = slipIncomeTax(t4, company.quebec || b.quebecEmployee);
    b.box24 = std::min(e, maxima.eiInsurable);
    b.box26 = std::min(e, maxima.pensionable);
    // A Quebec employee pays the QPP: his CPP switch is off, and his
    // exemption is the QPP's.
    b.cppExempt = b.quebecEmployee ? isNo(employee.py158) : isNo(employee.py137);
    b.eiExempt = isNo(employee.py138);
    b.box44 = t4.pya22;
    b.box46 = t4.pya25;
    b.box45 = trimmed(t4.pya50);
    b.box50 = t4.pya44;
    b.box52 = t4.pya45;
    if (b.quebecEmployee) {
        b.box55 = t4.pya38;
        b.box56 = std::min(e, maxima.qpipInsurable);
    }
    const std::vector<T4OtherAmount> candidates = {
        {42, t4.pya40.isZero() ? t4.pya13 : t4.pya40},
        {40, t4.pya39.isZero() ? t4.pya31 : t4.pya39},
        {34, t4.pya33},
        {32, t4.pya35},
        {77, t4.pya41},
        {85, t4.pya42},
        {57, t4.pya46},
        {58, t4.pya47},
        {59, t4.pya48},
        {60, t4.pya49}};
    for (const T4OtherAmount& a : candidates)
        if (!a.amount.isZero()) b.other.push_back(a);
    OtherRows rows = placeOther(b.other, laserEntry);
    b.firstRow = std::move(rows.firstEntries);
    b.secondRow = std::move(rows.secondEntries);
    return b;
}

std::string t4RefusalName(const T4Employee& e) {
    const std::string number = trimmed(e.py101);
    const std::string name = trimmed(trimmed(e.py102) + " " + trimmed(e.py104));
    return "EMPLOYEE " + number + (name.empty() ? "" : " " + name);
}

const std::string kBox45Where =
    std::string(
        "BOX 45 IS SET ON EACH EMPLOYEE'S T4: PAYROLL > EMPLOYEE T4S > MODIFY T4S FOR "
        "CALENDAR YEAR, \"BOX 45 EMPLOYER-OFFERED DENTAL BENEFITS\". ITS CODES: ") +
    kDentalBenefitCodes + ".";

std::string Box45Check::check(const T4Employee& employee, const T4SlipBoxes& boxes) {
    if (!utf8::trim(boxes.box45).empty()) return std::string();
    missing_ = true;
    return t4RefusalName(employee) + ": BOX 45 (DENTAL BENEFITS) IS NOT SET";
}

void Box45Check::addWhere(std::vector<std::string>& refusals) const {
    if (missing_) refusals.push_back(kBox45Where);
}

std::string t4RefusalMessage(std::string_view heading, const std::vector<std::string>& refusals) {
    std::string out(heading);
    for (const std::string& r : refusals) out += "\n" + r;
    return out;
}

std::string t4MailName(const T4Employee& employee) {
    return trimmed(trimmed(employee.py102) + " " + trimmed(employee.py103)) + " " +
           trimmed(employee.py104);
}

const std::vector<std::string>& t4SlipColumnNames() {
    static const std::vector<std::string> names = {
        "col1a",  "col1b",  "col1c",  "col1d",  "col2",   "col3a",  "col3b",   "col4a",
        "col4b",  "col4c",  "col4cx", "col4d",  "col5a",  "col5b",  "col5c",   "col5cx",
        "col5d",  "col5e",  "col5f",  "col6a",  "col6b",  "col7a",  "col7b",   "col8a",
        "col8b",  "col9",   "col10",  "col11",  "col12",  "col13a", "col13b",  "col14a",
        "col14ax", "col14b", "col14bx", "col15a", "col15ax", "col15b", "col15bx", "col15c",
        "col15cx", "col15d", "col15dx", "pg",    "col16a", "col17a", "col45",   "col55",
        "col56"};
    return names;
}

T4SlipRow t4SlipRow(const T4SlipBoxes& b, const T4Employee& employee,
                    const std::string& companyName, int leftMargin, T4RowKind kind) {
    const std::string margin(static_cast<size_t>(std::max(0, leftMargin)), ' ');
    auto m = [&](const std::string& text) {
        if (text.empty()) return text;
        const std::string withMargin = margin + text;
        return std::string(utf8::leftChars(withMargin, kT4SlipColumnWidth));
    };
    const bool plain = kind == T4RowKind::Plain;
    // Each box's digits one to a character box of the form, or on plain
    // paper the amount itself, ending where the spaced digits end.
    auto spacedAmount = [plain](const Decimal& amount, int places) {
        const std::string spaced = update2(inPlaces(amount, places));
        return plain ? utf8::padLeft(inPlaces(amount, places), utf8::charCount(spaced)) : spaced;
    };
    auto largeAmount = [plain](const Decimal& amount, int places) {
        const std::string spaced = update3(inPlaces(amount, places));
        return plain ? utf8::padLeft(inPlaces(amount, places), utf8::charCount(spaced)) : spaced;
    };
    auto entry = [plain](const T4OtherAmount& a, bool first) {
        if (!plain) return laserEntry(a, first);
        const std::string spaced = laserEntry(a, first);
        return code(a.code) +
               utf8::padLeft(inPlaces(a.amount, 10), utf8::charCount(spaced) - 6) + "   ";
    };

    // The row texts as the laser slip prints them, padded with 80 blanks.
    std::string firstRow, secondRow;
    for (const T4OtherAmount& a : b.firstRow) firstRow += entry(a, true);
    for (const T4OtherAmount& a : b.secondRow) secondRow += entry(a, false);
    firstRow += std::string(80, ' ');
    secondRow += std::string(80, ' ');

    T4SlipRow row;
    std::vector<std::string>& t = row.texts;
    t.push_back(m(" "));
    t.push_back(m(trimmed(companyName)));
    t.push_back(m(" "));
    t.push_back(m(" "));
    t.push_back(m(update1(b.year)));
    t.push_back(m(largeAmount(b.box14, 10)));
    t.push_back(m(largeAmount(b.box22, 9)));
    t.push_back(m(plain ? trimmed(b.box54) : businessNumberSpaced(b.box54, "  ")));
    t.push_back(m(update1(padRight(b.box10, 3))));
    t.push_back(m(spacedAmount(b.box16, 7)));
    t.push_back(m(" "));
    t.push_back(m(b.eiExempt ? " " : spacedAmount(b.box24, 8)));
    t.push_back(m(sinGroups(b.box12)));
    t.push_back(m(" "));
    t.push_back(m(spacedAmount(b.box17, 7)));
    t.push_back(m(" "));
    t.push_back(m(b.cppExempt ? " " : spacedAmount(b.box26, 8)));
    t.push_back(m(b.cppExempt ? "X" : " "));
    t.push_back(m(b.eiExempt ? "X" : " "));
    t.push_back(m(spacedAmount(b.box18, 7)));
    t.push_back(m(spacedAmount(b.box44, 8)));
    t.push_back(m(spacedAmount(b.box20, 8)));
    t.push_back(m(spacedAmount(b.box46, 8)));
    t.push_back(m(spacedAmount(b.box52, 8)));
    t.push_back(m(b.box50));
    t.push_back(m(trimmed(employee.py104) + ", " + trimmed(employee.py102) + " " +
                  trimmed(employee.py103)));
    t.push_back(m(trimmed(trimmed(employee.py105) + " " + trimmed(employee.py106))));
    t.push_back(m(trimmed(employee.py107) + ", " + trimmed(employee.py108)));
    t.push_back(m(employee.py109));
    t.push_back(m(" "));
    t.push_back(m(" "));
    // Places: first row 1-20 and 24-43, second row also 47-66 and 70-89.
    auto place = [&](const std::string& text, size_t from) {
        if (kind == T4RowKind::Slip) {
            t.push_back(m(chars(text, from, from + 19)));
            t.push_back("");
        } else {
            t.push_back(m(chars(text, from + 3, from + 19)));
            t.push_back(m(chars(text, from, from + 2)));
        }
    };
    place(firstRow, 1);
    place(firstRow, 24);
    place(secondRow, 1);
    place(secondRow, 24);
    place(secondRow, 47);
    place(secondRow, 70);
    // After pg: boxes 16A, 17A, 45, 55 and 56.
    t.push_back(m(spacedAmount(b.box16a, 7)));
    t.push_back(m(spacedAmount(b.box17a, 7)));
    t.push_back(m(update1(b.box45)));
    t.push_back(b.quebecEmployee ? m(spacedAmount(b.box55, 7)) : "");
    t.push_back(b.quebecEmployee ? m(spacedAmount(b.box56, 8)) : "");
    return row;
}

std::vector<std::string> topOfFormRows(int lines) {
    if (lines <= 0) return {"{EOF}"};
    return std::vector<std::string>(static_cast<size_t>(lines), " ");
}

std::vector<std::string> continuousT4Lines(const T4SlipBoxes& b, const T4Slip& slip,
                                           const std::string& companyName,
                                           const T4EmployerAddress& address) {
    const T4Amounts& t4 = slip.t4;
    const T4Employee& e = slip.employee;
    auto sp = [](const Decimal& amount, int places) { return update2(inPlaces(amount, places)); };
    auto blanks = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
    std::vector<std::string> lines(kContinuousT4Lines, " ");
    auto line = [&](int n) -> std::string& { return lines[static_cast<size_t>(n - 1)]; };

    line(1) = blanks(4) + trimmed(companyName);
    const std::array<std::string, 3> employer = employerAddressLines(address);
    line(2) = blanks(4) + padRight(employer[0], 60) + " " + update1(b.year);
    line(3) = blanks(4) + employer[1];
    line(4) = blanks(4) + employer[2];
    line(5) = blanks(44) + sp(b.box14, 10) + blanks(3) + sp(b.box22, 9);
    line(8) = blanks(6) + businessNumberSpaced(b.box54, blanks(5)) + blanks(5) +
              update1(padRight(b.box10, 3)) + blanks(5) + sp(b.box16, 7) + blanks(5) +
              sp(b.box24, 8);
    line(11) = blanks(6) + update1(sinDigits(b.box12)) + blanks(27) + sp(b.box17, 7) + blanks(5) +
               sp(b.box26, 8);
    line(14) = blanks(50) + sp(b.box18, 7) + blanks(5) + sp(b.box44, 8);
    line(15) = blanks(6) + update1(chars(e.py104, 1, 18));
    line(17) = blanks(6) + update1(chars(e.py102, 1, 15)) + blanks(2) + chars(e.py103, 1, 1) +
               blanks(28) + sp(b.box46, 8);
    line(19) = blanks(6) + padRight(e.py105, 30);
    line(21) = blanks(6) + padRight(e.py106, 30);
    line(23) = blanks(6) + padRight(e.py107, 20) + blanks(2) + update1(padRight(e.py109, 15));
    // The continuous form's own codes: no alternatives for 42 and 40, no 77 or 85.
    const std::vector<T4OtherAmount> amounts = {{42, t4.pya13}, {40, t4.pya31}, {34, t4.pya33},
                                                {32, t4.pya35}, {57, t4.pya46}, {58, t4.pya47},
                                                {59, t4.pya48}, {60, t4.pya49}};
    const OtherRows rows = placeOther(amounts, continuousEntry);
    line(26) = blanks(9) + rows.first;
    line(29) = blanks(9) + rows.second;
    return lines;
}

std::vector<std::string> continuousT4ALines(const T4SlipBoxes& b, const T4Slip& slip,
                                            const std::string& companyName) {
    const T4Amounts& t4 = slip.t4;
    const T4Employee& e = slip.employee;
    auto blanks = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
    std::vector<std::string> lines(kContinuousT4ALines, " ");
    auto line = [&](int n) -> std::string& { return lines[static_cast<size_t>(n - 1)]; };
    line(1) = blanks(27) + t4.pya01;
    line(4) = blanks(20) + inPlaces(t4.pya13, 10) + inPlaces(b.box22, 10);
    line(7) = inPlaces(b.box14 - t4.pya13, 10);
    line(10) = inPlaces(t4.pya25, 10) + sinGroups(e.py112) + blanks(25) + padRight(e.py101, 6) +
               blanks(6) + b.box54;
    line(12) = blanks(44) + trimmed(companyName);
    line(13) = blanks(2) + padRight(trimmed(trimmed(e.py104) + ", " + trimmed(e.py102)), 40);
    line(14) = blanks(2) + trimmed(trimmed(e.py105) + " " + trimmed(e.py106));
    line(15) = blanks(2) +
               padRight(trimmed(e.py107) + ", " + trimmed(e.py108) + "  " + e.py109, 60);
    return lines;
}

std::string t4SlipsCsv(const std::vector<T4SlipRow>& rows) {
    auto quoted = [](std::string_view text) {
        std::string out = "\"";
        text = utf8::trimRight(text);
        // A spreadsheet would run a text starting with these as a formula.
        if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos)
            out += '\'';
        for (char c : text) {
            if (c == '"') out += '"';
            out += c;
        }
        return out + "\"";
    };
    const std::vector<std::string>& names = t4SlipColumnNames();
    std::string csv;
    for (size_t i = 0; i < names.size(); ++i) csv += (i ? "," : "") + names[i];
    csv += "\r\n";
    const size_t pgAt = 43;
    for (const T4SlipRow& r : rows) {
        for (size_t i = 0, text = 0; i < names.size(); ++i) {
            if (i) csv += ',';
            if (i == pgAt)
                csv += std::to_string(r.pg);
            else
                csv += quoted(text < r.texts.size() ? r.texts[text++] : std::string());
        }
        csv += "\r\n";
    }
    return csv;
}

std::string t4SlipLayout(T4Paper paper, const std::string& year) {
    switch (paper) {
        case T4Paper::PrePrinted:
            return "PY840";
        case T4Paper::Internet:
            return "PY841";
        case T4Paper::Plain:
            break;
    }
    return padRight(year, 4) >= "2023" ? "PY842x23" : "PY842x";
}

}  // namespace torq::payroll
