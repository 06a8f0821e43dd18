// The federal T4 slip as the slip form prints it: the spacing routines of
// boxed forms, the boxes of one slip decided from its T4 amounts, the
// employee and the slip year's maxima, the laser slip's cursors, the
// continuous T4 and T4A forms as lines, and the CSV of a run.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/t4_amounts.h"
#include "platform/value/value.h"

namespace torq::payroll {

class TaxYearTable;

// One blank after every character of `text` but the last ("2024" gives
// "2 0 2 4"; leading and trailing blanks are spread too). Empty gives empty.
std::string update1(std::string_view text);
// As update1, every "." dropped with its blank ("   1234.56" gives six
// blanks and "1 2 3 4 5 6").
std::string update2(std::string_view text);
// For an amount text holding a point: below 100000 as update2; from
// 100000 up the characters before the point unspaced, one blank for the
// point, the decimals spaced (" 123456.78" gives " 123456 7 8").
std::string update3(std::string_view text);
// `amount` right-aligned in `places` characters with a point and two
// decimals (1234.56 in 10 places: "   1234.56"); wider amounts as they are.
std::string inPlaces(const Decimal& amount, int places);

// The yearly maxima of boxes 24, 26 and 56 of one slip year: the EI
// maximum insurable earnings, the pensionable maximum (YMPE before 2024,
// YAMPE from 2024 on) and the QPIP maximum insurable earnings.
struct T4SlipYearMaxima {
    Decimal eiInsurable;
    Decimal pensionable;
    Decimal qpipInsurable;
};
// From the tax-year table; throws NoPayrollTaxTable for a year it has no
// maxima for (the run is refused with its message).
T4SlipYearMaxima t4SlipYearMaxima(const TaxYearTable& table, int year);

// What the slips read of the company: `py208` of `py002` (blank without
// the row) and whether the company's province `gcprovince` is "QC".
struct T4SlipCompany {
    std::string businessNumber;
    bool quebec = false;
};

// Where the employer's identity on the slips and the return is set, as
// their refusals name it.
inline constexpr const char* kBusinessNumberPlace =
    "the \"Employer Business Number\" box of Bank File Originators (System menu)";
inline constexpr const char* kEmployerAddressPlace =
    "the \"Company\" page of Company Settings (System menu)";
// Why no slip or return can carry `py208` (empty when it can): blank or not
// nine digits, "RP" and four digits (shell::validBusinessNumber); the
// message names where it is set.
std::string businessNumberRefusal(std::string_view py208);

// The employer's address (de102, de103, de104, de105 and de107 of the
// company's settings).
struct T4EmployerAddress {
    std::string line1, line2, city, province, postalCode;
};
// Why no slip or return can carry `address` (empty when it can): its first
// line, city, province or postal code is blank; the message names where it
// is set.
std::string employerAddressRefusal(const T4EmployerAddress& address);
// The employer's address as the slips print it under the name: the two
// address lines joined by a blank, the city and province, the postal code
// (each trimmed).
std::array<std::string, 3> employerAddressLines(const T4EmployerAddress& address);

// One other-information entry: the box code (42, 40, 34, 32, 77, 85, 57
// to 60) and its amount.
struct T4OtherAmount {
    int code = 0;
    Decimal amount;
};

// The boxes of one T4 slip as the laser slip and the T4 return decide them.
struct T4SlipBoxes {
    std::string year;            // pya01
    std::string box10;           // py167, province of employment, as stored
    std::string box12;           // py112, the SIN as stored (secret: never logged)
    std::string box54;           // py208 as stored
    Decimal box14;               // employment income E
    Decimal box16, box16a;       // CPP contributions pya18, second CPP pya51
    Decimal box17, box17a;       // QPP contributions pya19, second QPP pya52
    Decimal box18;               // EI premiums pya20
    Decimal box20;               // RPP contributions pya43
    Decimal box22;               // income tax: pya16 + pya17, pya16 alone for
                                 // a Quebec company or a py167 "QC " employee
    Decimal box24;               // the smaller of E and the EI maximum
    Decimal box26;               // the smaller of E and the pensionable maximum
    bool cppExempt = false;      // the plan of box 10's province not taken: py158
                                 // "N" for "QC ", py137 "N" elsewhere; box 26
                                 // blank, "X" in box 28 (laser)
    bool eiExempt = false;       // py138 "N": box 24 blank, "X" in box 28 (laser)
    Decimal box44;               // union dues pya22
    Decimal box46;               // charitable donations pya25
    std::string box45;           // dental benefits code pya50, blank or "1" to "5"
    std::string box50;           // RPP registration number pya44 as stored
    Decimal box52;               // pension adjustment pya45
    bool quebecEmployee = false; // py167 "QC ": boxes 55 and 56 apply
    Decimal box55;               // QPIP premiums pya38 (zero outside Quebec)
    Decimal box56;               // the smaller of E and the QPIP maximum (zero outside Quebec)
    // The non-zero other-information amounts in the laser slip's order: 42
    // (pya40, else pya13), 40 (pya39, else pya31), 34, 32, 77, 85, 57 to 60.
    std::vector<T4OtherAmount> other;
    // The same placed on the laser slip's two rows: `firstRow` the amounts of
    // 10,000.00 and more, `secondRow` the smaller ones, codes 57 to 60 where
    // there is room. Only places 1-2 of the first row and 1-4 of the second
    // are printed; the rest are listed here but not on the slip.
    std::vector<T4OtherAmount> firstRow;
    std::vector<T4OtherAmount> secondRow;
};

T4SlipBoxes t4SlipBoxes(const T4Amounts& t4, const T4Employee& employee,
                        const T4SlipCompany& company, const T4SlipYearMaxima& maxima);

// The employee as the refusals of the slips and the return name him:
// "EMPLOYEE 000101 Anne Roy" (the trimmed number, first name and surname;
// never the SIN).
std::string t4RefusalName(const T4Employee& employee);
// Said once after the slips without a box 45 code: where the code is set
// and the codes it takes.
extern const std::string kBox45Where;
// The box 45 check of a run, the slips and the return alike, one slip at a
// time: `check` gives the line of a slip whose code is blank
// ("EMPLOYEE 000102 Paul Lee: BOX 45 (DENTAL BENEFITS) IS NOT SET"), empty
// when it has one; `addWhere` then appends kBox45Where once when any slip
// lacked it.
class Box45Check {
  public:
    std::string check(const T4Employee& employee, const T4SlipBoxes& boxes);
    void addWhere(std::vector<std::string>& refusals) const;

  private:
    bool missing_ = false;
};
// A refusal as its message box shows it: `heading` ("THE .XML FILE WAS NOT
// CREATED:"), then each line after a line break.
std::string t4RefusalMessage(std::string_view heading, const std::vector<std::string>& refusals);

// The employee's name as the e-mail and its messages give it: first name
// and initial trimmed and joined by one blank, trimmed again, one blank,
// the trimmed surname.
std::string t4MailName(const T4Employee& employee);

// The slip cursor `rept`: 43 text columns of 132 characters, `pg`, then
// `col16a`, `col17a`, `col45`, `col55` and `col56` (boxes 16A, 17A, 45, 55
// and 56; 55 and 56 empty outside Quebec).
inline constexpr int kT4SlipColumnWidth = 132;
// Every column name in order, `pg` included (49 names).
const std::vector<std::string>& t4SlipColumnNames();

// One row of `rept` (Slip) or of the list cursor `reptFILE` (List: code
// and amount of each other-information place in their own columns). Every
// value but the empty ones starts with `leftMargin` blanks; `pg` is 1. A
// Plain row, for the slip on plain paper and its PDF file, is laid out as
// a List row with every amount as an amount, dollars and cents with their
// point ("   2496.00"), right-aligned where the spaced digits would end, and
// box 54 the business number whole, as the box holds it (the forms print
// its program letters "RP" themselves).
enum class T4RowKind { Slip, List, Plain };
struct T4SlipRow {
    std::vector<std::string> texts;  // every column but pg, in order (48)
    int pg = 1;
};
T4SlipRow t4SlipRow(const T4SlipBoxes& boxes, const T4Employee& employee,
                    const std::string& companyName, int leftMargin, T4RowKind kind);

// The cursor `topofform`: one blank row per line of `lines`, or one
// "{EOF}" row for 0.
std::vector<std::string> topOfFormRows(int lines);

// The continuous forms, line by line (33 lines of a T4, 24 of a T4A, each
// without its line end). `employerAddress` is de102, de103, de104, de105
// and de107 of the company's settings.
std::vector<std::string> continuousT4Lines(const T4SlipBoxes& boxes, const T4Slip& slip,
                                           const std::string& companyName,
                                           const T4EmployerAddress& address);
std::vector<std::string> continuousT4ALines(const T4SlipBoxes& boxes, const T4Slip& slip,
                                            const std::string& companyName);
inline constexpr int kContinuousT4Lines = 33;
inline constexpr int kContinuousT4ALines = 24;

// The CSV of a file run: the column names, then one line per row; text
// values in double quotes without trailing blanks (a quote in a value
// doubled), `pg` a plain number; lines end in CR LF.
std::string t4SlipsCsv(const std::vector<T4SlipRow>& rows);

// The layout of a laser slip: "PY840" pre-printed, "PY841" internet forms,
// "PY842x" plain paper before 2023, "PY842x23" from 2023 on.
enum class T4Paper { PrePrinted, Internet, Plain };
std::string t4SlipLayout(T4Paper paper, const std::string& year);

}  // namespace torq::payroll
