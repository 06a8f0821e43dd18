// The payroll register print: every payroll line of a register's files as
// fixed-pitch line images in one of three forms (the standard register, the
// register with the earnings and deductions block, the extended register),
// numbered into pages, with the file subtotals, the register total and the
// G/L update sheet on a page of its own. Reads only; nothing is stored.
#pragma once

#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::framework {
class RunProgress;
}

namespace torq::payroll {

enum class RegisterForm {
    Standard,            // one 138-character line a payroll line
    EarningsDeductions,  // the headings and the standard line, then the block
    Extended,            // one 206-character line a payroll line
};

// The widths of `col1` for the forms: 150, or 254 for the extended register.
int registerLineWidth(RegisterForm form);

struct RegisterPrintRequest {
    std::string company;         // gcdealercode
    std::string registerNumber;  // py307 of the chosen file
    // Of the chosen file: the dates of the update sheet's two entries.
    Date payEnding;
    Date deposit;
    RegisterForm form = RegisterForm::Standard;
    bool payrollManager = false;  // sees private files and private history rows
    std::string companyOptions;   // gccompaccessoptions, for the distribution
    // The run's progress, when it has one: each payroll line printed is a
    // unit ("Payroll lines"), and a Cancel throws framework::RunStopped
    // before the next, with nothing filled.
    framework::RunProgress* progress = nullptr;
};

// One printed line and its page (0 before the first payroll line).
struct RegisterLine {
    std::string text;
    int page = 0;
    bool operator==(const RegisterLine&) const = default;
};

// The lines of the register, in order. Dates are written in the session's
// date format with a four-digit year. A register without payroll lines
// gives only the blank lines after its files.
std::vector<RegisterLine> registerPrintLines(db::Session& session,
                                             const RegisterPrintRequest& request);

// `n` rounded to cents, right-aligned in `width`: decimals are given up when
// the amount does not fit, asterisks fill the width when its whole part
// does not.
std::string registerAmount(const Decimal& n, int width);

// Creates (replacing an open one) the work cursor `alias` of the lines:
// `col1` C(width) and `pg` N(6) (a register of 2,000 blocks passes 999
// pages), filled with `lines`.
db::Cursor& fillRegisterCursor(db::Session& session, const char* alias, int width,
                               const std::vector<RegisterLine>& lines);

// The one-row page header `header1` of a payroll listing (replacing an open
// one): `rpt100` C(60) the title, `rpt101` C(45) the company name, `rpt102`
// C(120) its address, `rpt103` C(6) the register number or the year.
struct ListingHeader {
    std::string title;
    std::string company;
    std::string address;
    std::string reference;
};
db::Cursor& fillListingHeader(db::Session& session, const ListingHeader& header);

// The register's lines in the cursors its layouts print: `header1` (the
// title "Payroll Register", the company's name and address, the register
// number) and `rept` (fillRegisterCursor), replacing open ones. Returns the
// lines; none: nothing to print.
std::vector<RegisterLine> fillRegisterPrint(db::Session& session,
                                            const RegisterPrintRequest& request,
                                            const std::string& companyName,
                                            const std::string& address);

// The layout a form prints on: "py760x" for the extended register, else "py760w".
const char* registerLayout(RegisterForm form);

}  // namespace torq::payroll
