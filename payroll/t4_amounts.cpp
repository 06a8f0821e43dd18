// The T4 amounts `py00a`: the table, the year choice, the reader of a
// year's T4s, the yearly calculation from the payroll history, the choice
// of slips and the federal summary totals.
#include "payroll/t4_amounts.h"

#include <array>
#include <map>

#include "payroll/employees.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// The summed amounts, in the order of the calculation's accumulators, and
// the entered ones.
const std::vector<T4AmountField>& summedFields() {
    // Built once, on first use, by dropping the entered fields from t4AmountFields: pya03 to pya38
    // remain, then pya51 and pya52. The order matters, because addRow and calculateT4s match sums
    // to fields by position alone.
    static const std::vector<T4AmountField> fields = [] {
        std::vector<T4AmountField> out;
        for (const T4AmountField& f : t4AmountFields())
            if (!isEnteredT4Amount(f.name)) out.push_back(f);
        return out;
    }();
    return fields;
}
// Must equal summedFields().size(): 36 fields from pya03 to pya38 plus pya51 and pya52.
// calculateT4s indexes arrays of this size by the list's length, so a summed field added there
// needs this count and addRow changed with it.
constexpr size_t kSummedCount = 38;

// Trailing blanks are trimmed before padding, so a value gives the same key part whether it
// arrives trimmed or already padded.
std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

std::string yearText(int year) { return std::to_string(year); }

// The leading nine characters of a PY00AA key: company "AB" and year 2024 give "AB   2024". The
// year is not padded, so it must have four digits for the parts to line up.
std::string t4Prefix(std::string_view company, int year) {
    return key(company, kCompanyWidth) + yearText(year);
}

// Rounding happens here, on the way to the table, and not while rows are added up, so fractions of
// a cent from single history rows do not build up into an error.
Value cents(const Decimal& d) { return Value::numeric(d.rounded(2)); }

// The history fields the calculation reads, once each per row.
enum Source {
    // Positions in a row's value array. The order must be that of kSourceNames, entry for entry,
    // since the two are tied only by index; kSources comes last and so gives the count, 40.
    s506, s507, s513, s514, s515, s516, s517, s518, s521, s522, s523, s524, s525, s526,
    s527, s528, s529, s530, s531, s532, s533, s534, s535, s536, s537, s538, s539, s540,
    s541, s542, s544, s545, s546, s547, s549, s550, s579, s582, s585, s586, kSources
};
// Each name sits at the position of its Source value. A name out of place would silently feed one
// history field into another's sum.
constexpr std::array<const char*, kSources> kSourceNames = {
    "py506", "py507", "py513", "py514", "py515", "py516", "py517", "py518", "py521", "py522",
    "py523", "py524", "py525", "py526", "py527", "py528", "py529", "py530", "py531", "py532",
    "py533", "py534", "py535", "py536", "py537", "py538", "py539", "py540", "py541", "py542",
    "py544", "py545", "py546", "py547", "py549", "py550", "py579", "py582", "py585", "py586"};

// Adds one history row to the sums, in the order of summedFields.
void addRow(std::array<Decimal, kSummedCount>& a, const std::array<Decimal, kSources>& v) {
    static const Decimal k15 = Decimal::fromScaled(15, 1);
    static const Decimal k20 = Decimal::fromInt(2);
    static const Decimal k25 = Decimal::fromScaled(25, 1);
    // The row's hourly rate, applied to the overtime hours s516, s517 and s518 to work out what
    // each kind earned.
    const Decimal rate = v[s514];
    const Decimal at15 = k15 * v[s516] * rate;
    const Decimal at20 = k20 * v[s517] * rate;
    const Decimal at25 = k25 * v[s518] * rate;
    // One entry for each element of summedFields, so the first is pya03 and the last pya52. The
    // fifth, pya07, is what s515 leaves once overtime pay is taken off: with s515 at 920.00, a
    // rate of 20.00 and 4 hours at 1.5, at15 is 120.00 and pya07 gets 800.00. The four earnings
    // entries thus add up to s515 again.
    const Decimal sums[kSummedCount] = {v[s513],
                              v[s516],
                              v[s517],
                              v[s518],
                              v[s515] - (at15 + at20 + at25),
                              at15,
                              at20,
                              at25,
                              v[s544],
                              v[s545],
                              v[s506],
                              v[s507],
                              v[s542],
                              v[s539] + v[s529],
                              v[s540] + v[s530],
                              v[s536],
                              v[s537],
                              v[s535],
                              v[s538],
                              v[s526],
                              v[s527] + v[s528],
                              v[s531],
                              v[s532],
                              v[s533],
                              v[s534] - v[s582],
                              v[s541],
                              v[s546],
                              v[s547],
                              v[s521],
                              v[s522],
                              v[s523],
                              v[s524],
                              v[s525],
                              v[s549],
                              v[s550],
                              v[s579],
                              v[s585],
                              v[s586]};
    // Adds to what is already there, so the caller must start each employee from zeros and call
    // this once per history row.
    for (size_t i = 0; i < a.size(); ++i) a[i] += sums[i];
}

// The employees of the company in number order (deleted rows skipped).
std::vector<std::string> companyEmployees(db::Session& session, std::string_view company) {
    std::vector<std::string> numbers;
    db::ScopedTable employees(session, "py001", "t4_employees", "PY001A");
    const std::string c = key(company, kCompanyWidth);
    // The key holds just the company, the leading part of PY001A, so this lands on the company's
    // first employee. With none, the list is empty and the calculation writes nothing.
    if (!employees->seek(c)) return numbers;
    for (; !employees->eof() && employees->padded("py100") == c; employees->skip())
        numbers.push_back(employees->padded("py101"));
    return numbers;
}

T4Employee employeeFromRow(const db::Cursor& e) {
    T4Employee out;
    // Only a row that was found sets this. A default T4Employee keeps it false with blank fields,
    // which is how chooseT4Slips recognises an employee no longer on file.
    out.onFile = true;
    out.py101 = e.text("py101");
    out.py102 = e.text("py102");
    out.py103 = e.text("py103");
    out.py104 = e.text("py104");
    out.py105 = e.text("py105");
    out.py106 = e.text("py106");
    out.py107 = e.text("py107");
    out.py108 = e.text("py108");
    out.py109 = e.text("py109");
    out.py154 = e.text("py154");
    out.py112 = e.text("py112");
    out.py123 = e.text("py123");
    out.py124 = e.text("py124");
    out.py137 = e.text("py137");
    out.py138 = e.text("py138");
    out.py158 = e.text("py158");
    out.py1e2 = e.text("py1e2");
    out.py167 = e.text("py167");
    out.py153 = e.text("py153");
    out.py1f4 = e.text("py1f4");
    out.py1g0 = e.logical("py1g0");
    return out;
}

}  // namespace

const std::vector<T4AmountField>& t4AmountFields() {
    // The one list that ties column names to members: reading a row, testing for amounts and
    // choosing the summed fields all loop over it. pya44 and pya50 are absent because they hold
    // text and are handled by name. Changing the order of the summed fields here also shifts the
    // positions addRow fills.
    static const std::vector<T4AmountField> fields = {
        {"pya03", &T4Amounts::pya03}, {"pya04", &T4Amounts::pya04}, {"pya05", &T4Amounts::pya05},
        {"pya06", &T4Amounts::pya06}, {"pya07", &T4Amounts::pya07}, {"pya08", &T4Amounts::pya08},
        {"pya09", &T4Amounts::pya09}, {"pya10", &T4Amounts::pya10}, {"pya11", &T4Amounts::pya11},
        {"pya12", &T4Amounts::pya12}, {"pya13", &T4Amounts::pya13}, {"pya14", &T4Amounts::pya14},
        {"pya15", &T4Amounts::pya15}, {"pya16", &T4Amounts::pya16}, {"pya17", &T4Amounts::pya17},
        {"pya18", &T4Amounts::pya18}, {"pya19", &T4Amounts::pya19}, {"pya20", &T4Amounts::pya20},
        {"pya21", &T4Amounts::pya21}, {"pya22", &T4Amounts::pya22}, {"pya23", &T4Amounts::pya23},
        {"pya24", &T4Amounts::pya24}, {"pya25", &T4Amounts::pya25}, {"pya26", &T4Amounts::pya26},
        {"pya27", &T4Amounts::pya27}, {"pya28", &T4Amounts::pya28}, {"pya29", &T4Amounts::pya29},
        {"pya30", &T4Amounts::pya30}, {"pya31", &T4Amounts::pya31}, {"pya32", &T4Amounts::pya32},
        {"pya33", &T4Amounts::pya33}, {"pya34", &T4Amounts::pya34}, {"pya35", &T4Amounts::pya35},
        {"pya36", &T4Amounts::pya36}, {"pya37", &T4Amounts::pya37}, {"pya38", &T4Amounts::pya38},
        {"pya39", &T4Amounts::pya39}, {"pya40", &T4Amounts::pya40}, {"pya41", &T4Amounts::pya41},
        {"pya42", &T4Amounts::pya42}, {"pya43", &T4Amounts::pya43}, {"pya45", &T4Amounts::pya45},
        {"pya46", &T4Amounts::pya46}, {"pya47", &T4Amounts::pya47}, {"pya48", &T4Amounts::pya48},
        {"pya49", &T4Amounts::pya49}, {"pya51", &T4Amounts::pya51}, {"pya52", &T4Amounts::pya52}};
    return fields;
}

bool isEnteredT4Amount(std::string_view field) {
    // Plain text comparison works because the names share one length and end in two digits. pya51
    // and pya52 fall above the range, which makes them summed fields although they come after the
    // entered ones.
    return field >= "pya39" && field <= "pya49";
}

void declareT4AmountsTable(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    std::vector<F> fields = {F::character("pya00", kCompanyWidth, "Company"),
                             F::character("pya01", 4, "Calendar year"),
                             F::character("pya02", kEmployeeWidth, "Employee number")};
    const auto amount = [&](const char* name, const char* caption) {
        fields.push_back(F::numeric(name, kMoneyWidth, 2, caption));
    };
    // Indexed by field number less 3, so pya39 takes entry 36. The empty entry at 41 stands for
    // pya44, which gets its caption in the loop, and keeps pya45 and later aligned; the last three
    // entries are not read.
    const std::array<const char*, 50> captions = {
        "Hours 1.0 x", "Hours 1.5 x", "Hours 2.0 x", "Hours 2.5 x", "Earnings 1.0 x",
        "Earnings 1.5 x", "Earnings 2.0 x", "Earnings 2.5 x", "Vacation pay", "Holiday pay",
        "Commission", "Other earnings", "Further deduction", "Federal income tax",
        "Provincial income tax", "CPP contributions", "QPP contributions", "EI premiums",
        "Provincial health", "Union fees", "Insurance", "RRSP", "Donations", "Savings bonds",
        "Health fund", "Company-loan repayments", "Taxable benefit paid", "Bonus",
        "Federal taxable benefits", "Provincial taxable benefits", "Automobile taxable benefits",
        "Insurance taxable benefits", "Other taxable benefits", "Garnishee", "Other deductions",
        "QPIP premiums", "Code 40 other taxable allowances", "Code 42 employment commissions",
        "Code 77 workers' compensation repaid", "Code 85 private health premiums",
        "Code 20 RPP contributions", "", "Code 52 pension adjustment",
        "Code 57 employment income", "Code 58 employment income", "Code 59 employment income",
        "Code 60 employment income", "", "", ""};
    // Stops at pya49 because pya50 is a character field; it and the two later amounts are added
    // after the loop to keep the columns in number order.
    for (int n = 3; n <= 49; ++n) {
        const std::string name = (n < 10 ? "pya0" : "pya") + std::to_string(n);
        if (n == 44)
            fields.push_back(F::character("pya44", 10, "Code 50 RPP registration number"));
        else
            amount(name.c_str(), captions[size_t(n - 3)]);
    }
    fields.push_back(F::character("pya50", 1, "Box 45 dental benefits code"));
    amount("pya51", "Second CPP contributions");
    amount("pya52", "Second QPP contributions");
    db::TableDecl table{"py00a",
                        std::move(fields),
                        {{"PY00AA", "pya00+pya01+pya02"},
                         {"PY00AU", "pya00+pya01+pya02", "!EMPTY(pya00)", true}},
                        kT4AmountsStep};
    table.caption = "T4 amounts";
    table.companyField = "pya00";
    catalogue.declare(db::DatabaseKind::Company, std::move(table));
    catalogue.requireVersion(db::DatabaseKind::Company, kT4AmountsStep);
}

// 28 February 2025 gives 2024 and 1 March 2025 gives 2025. The result is not held to the range
// kFirstT4Year to kLastT4Year.
int defaultT4Year(Date today) { return today.month() <= 2 ? today.year() - 1 : today.year(); }

// Parsed from text, so the value is exact. Written out it is ten characters, the full width of an
// N(10,2) column.
Decimal largestT4Amount() { return Decimal::parse("9999999.99"); }

bool isDentalBenefitCode(std::string_view code) {
    // Surrounding blanks do not count: " 3 " is accepted, while "12", "0" and "6" are refused.
    const std::string c = utf8::trimmed(code);
    return c.empty() || (c.size() == 1 && c[0] >= '1' && c[0] <= '5');
}

Decimal federalEmploymentIncome(const T4Amounts& t) {
    // pya07 to pya10 bring back the whole of the history's s515, apart from rounding each to the
    // cent. Of the entered amounts only pya39 is added, so editing it changes the income, while
    // pya40 to pya43 have no effect here.
    return t.pya07 + t.pya08 + t.pya09 + t.pya10 + t.pya11 + t.pya12 + t.pya13 + t.pya14 +
           t.pya29 + t.pya30 + t.pya31 + t.pya33 + t.pya35 + t.pya39;
}

bool hasAmounts(const T4Amounts& t) {
    // pya03 to pya43, pya45, pya51, pya52; not the period amounts.
    for (const T4AmountField& f : t4AmountFields()) {
        const std::string_view n = f.name;
        // These names are still in the list because the table stores them, so they are passed over
        // here. A T4 holding nothing but period amounts counts as having none.
        if (n >= "pya46" && n <= "pya49") continue;
        // Each amount is tested by itself, so a negative one counts, and two that cancel out do
        // not make the T4 look empty.
        if (!(t.*(f.member)).isZero()) return true;
    }
    return false;
}

T4Amounts t4FromRow(const db::Cursor& row) {
    T4Amounts t;
    t.pya00 = row.text("pya00");
    t.pya01 = row.text("pya01");
    t.pya02 = row.text("pya02");
    // The cursor must already stand on a T4 row. An amount added to t4AmountFields is read here
    // without further change; the text fields need their own lines.
    for (const T4AmountField& f : t4AmountFields()) t.*(f.member) = row.decimal(f.name);
    t.pya44 = row.text("pya44");
    t.pya50 = row.text("pya50");
    return t;
}

std::vector<T4Amounts> readT4s(db::Session& session, std::string_view company, int year) {
    std::vector<T4Amounts> out;
    db::ScopedTable t4s(session, "py00a", "t4_read", "PY00AA");
    const std::string prefix = t4Prefix(company, year);
    // Seeks on company and year without an employee, which finds the first T4 of the year in
    // PY00AA order.
    if (!t4s->seek(prefix)) return out;
    // The rows of one company and year lie together in this order, so the first different prefix
    // ends the walk. The padded values are compared because the prefix is padded as well.
    for (; !t4s->eof() && t4s->padded("pya00") + t4s->padded("pya01") == prefix; t4s->skip())
        out.push_back(t4FromRow(*t4s));
    return out;
}

std::optional<T4Amounts> readT4(db::Session& session, std::string_view company, int year,
                                std::string_view employee) {
    db::ScopedTable t4s(session, "py00a", "t4_read_one", "PY00AA");
    session.setExact(true);
    // The full key of company, year and employee, unlike the shorter prefix readT4s uses, so one
    // employee's T4 is found or nothing is returned.
    if (!t4s->seek(t4Prefix(company, year) + key(employee, kEmployeeWidth))) return std::nullopt;
    return t4FromRow(*t4s);
}

std::string t4Key(std::string_view company, int year, std::string_view employee) {
    return t4Prefix(company, year) + key(employee, kEmployeeWidth);
}

T4CalculationResult calculateT4s(db::Session& session, std::string_view company, int year,
                                 bool overwrite, const std::function<void(int)>& progress) {
    // The sums are read before the unit: the history is only read, and other
    // users may post meanwhile.
    const std::vector<std::string> employees = companyEmployees(session, company);
    // Runs parallel to `employees`: sums[i] belongs to employees[i]. An employee without history
    // rows in the year keeps zeros and still gets a T4.
    std::vector<std::array<Decimal, kSummedCount>> sums(employees.size());
    {
        HistoryRows which;
        which.depositYear = year;
        which.withPrivate = true;
        HistoryWalk walk(session, company);
        std::array<int, kSources> slots{};
        // The column positions are looked up on the first row the walk delivers and reused for all
        // later rows and employees, which saves 40 lookups by name per row. With no history at all
        // they are never needed.
        bool resolved = false;
        std::array<Decimal, kSources> values;
        for (size_t i = 0; i < employees.size(); ++i)
            walk.forEach(employees[i], which, [&](const db::Cursor& row) {
                if (!resolved) {
                    for (size_t s = 0; s < kSources; ++s)
                        slots[s] = row.fieldIndex(kSourceNames[s]);
                    resolved = true;
                }
                // All 40 values are overwritten for each row, so nothing carries over from the row
                // before although the array is shared.
                for (size_t s = 0; s < kSources; ++s)
                    values[s] = row.value(slots[s]).asDecimal();
                addRow(sums[i], values);
            });
    }
    // The writes in one unit holding the company database's write lock from
    // the start: what it reads of `py00a` is what it overwrites, and a second
    // calculation of the year waits for this one and then sees its T4s.
    return db::inUnit(
        session,
        [&] {
            T4CalculationResult result;
            db::ScopedTable t4s(session, "py00a", "t4_calculation", "PY00AA");
            // Collected in full before the first write, because the appends and replaces below use
            // the same cursor and would disturb a walk still under way. A T4 whose employee is not
            // in `employees` stays in this map unused and is left untouched.
            std::map<std::string, long long> held;  // employee key -> record
            const std::string prefix = t4Prefix(company, year);
            if (t4s->seek(prefix))
                for (; !t4s->eof() && t4s->padded("pya00") + t4s->padded("pya01") == prefix;
                     t4s->skip())
                    held.emplace(t4s->padded("pya02"), t4s->recno());
            const std::string c = key(company, kCompanyWidth);
            for (size_t i = 0; i < employees.size(); ++i) {
                db::FieldValues values;
                const std::vector<T4AmountField>& summed = summedFields();
                // Room for the summed fields and the three key fields that a new row needs.
                values.reserve(summed.size() + 3);
                for (size_t f = 0; f < summed.size(); ++f)
                    values.emplace_back(summed[f].name, cents(sums[i][f]));
                // Both sides are padded employee numbers, so they compare equal without trimming.
                const auto found = held.find(employees[i]);
                // A new T4 needs its key as well. The entered fields are not named in `values`, so
                // the append leaves them at their blank state.
                if (found == held.end()) {
                    values.emplace_back("pya00", Value::character(c));
                    values.emplace_back("pya01", Value::character(yearText(year)));
                    values.emplace_back("pya02", Value::character(employees[i]));
                    t4s->append(values);
                    ++result.made;
                } else if (overwrite) {
                    // The replace acts on the current record, so the cursor has to be moved there
                    // first. `values` holds no key and no entered field here, which is what
                    // preserves the hand-made entries.
                    t4s->go(found->second);
                    t4s->replace(values);
                } else {
                    // A T4 left alone is neither counted nor reported. With 10 employees and 4
                    // existing T4s, `written` ends at 6 without `overwrite` and at 10 with it;
                    // `made` is 6 both times.
                    continue;
                }
                ++result.written;
                // Called while the write lock is held and before the unit has ended, so a slow
                // callback keeps other writers waiting and the count is not yet final.
                if (progress) progress(result.written);
            }
            return result;
        },
        "py00a");
}

std::vector<T4Slip> chooseT4Slips(db::Session& session, std::string_view company,
                                  const T4SlipChoice& choice) {
    std::vector<T4Slip> slips;
    const std::string chosen = utf8::trimmed(choice.employee);
    const std::string active = utf8::trimmed(choice.active);
    db::ScopedTable employees(session, "py001", "t4_slip_employees", "PY001A");
    for (T4Amounts& t4 : readT4s(session, company, choice.year)) {
        // Both numbers are trimmed, so the form's value matches however it was padded; a blank
        // choice lets every employee through.
        if (!chosen.empty() && utf8::trimmed(t4.pya02) != chosen) continue;
        if (!hasAmounts(t4)) continue;
        T4Slip slip;
        // When the employee is not found the slip keeps its default employee: py1g0 false and the
        // pay code blank. Such a T4 can therefore still be chosen, as kind T4.
        if (seekEmployee(*employees, company, t4.pya02)) slip.employee = employeeFromRow(*employees);
        // Tested before the pay code and whether or not one employee was chosen, so choosing an
        // employee by number does not bring back one marked py1g0.
        if (slip.employee.py1g0) continue;
        if (!active.empty() && (!slip.employee.onFile || slip.employee.py123 != active)) continue;
        const bool payCodeO = utf8::trimmed(slip.employee.py124) == "O";
        const bool kindFits = choice.kind == T4SlipKind::T4 ? !payCodeO : payCodeO;
        // The kind sorts slips only when all employees are taken: an employee with pay code "O" is
        // passed over in a T4 run for everybody but included when chosen alone.
        if (!kindFits && chosen.empty()) continue;
        // Moved only now that the tests on `t4` are done; it must not be read after this line.
        slip.t4 = std::move(t4);
        slips.push_back(std::move(slip));
    }
    return slips;
}

Decimal slipIncomeTax(const T4Amounts& t4, bool quebecCompany) {
    return quebecCompany ? t4.pya16 : t4.pya16 + t4.pya17;
}

Decimal employerEiPremium(const T4Amounts& t4) {
    // Rounding each slip can differ from rounding the total: two slips with 10.04 give 14.06 each,
    // 28.12 together, while 1.4 x 20.08 would round to 28.11.
    return (Decimal::fromScaled(14, 1) * t4.pya20).rounded(2);
}

T4SummaryTotals summarizeT4Slips(const std::vector<T4Slip>& slips, bool quebecCompany) {
    T4SummaryTotals t;
    // Works on the list as given, without filtering, so the totals agree with the printed slips
    // only when both use the same chooseT4Slips result. An empty list gives zero totals.
    for (const T4Slip& s : slips) {
        ++t.slips;
        t.employmentIncome += federalEmploymentIncome(s.t4);
        t.cpp += s.t4.pya18;
        t.cpp2 += s.t4.pya51;
        t.ei += s.t4.pya20;
        t.rpp += s.t4.pya43;
        // Box 22 of the slip: the federal tax alone for a Quebec company or
        // an employee employed in Quebec.
        t.incomeTax +=
            slipIncomeTax(s.t4, quebecCompany || utf8::trimmed(s.employee.py167) == "QC");
        t.pensionAdjustment += s.t4.pya45;
        t.employerEi += employerEiPremium(s.t4);
    }
    // Copied after the loop, once the employees' totals are complete; copied earlier they would
    // miss the remaining slips.
    t.employerCpp = t.cpp;
    t.employerCpp2 = t.cpp2;
    return t;
}

}  // namespace torq::payroll
