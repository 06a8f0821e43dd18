// The T4 return as an XML file for electronic filing: the transmitter
// record, one slip per chosen T4 and the summary, built from the slips'
// boxes and the company's settings, or refused with the employees named.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "payroll/t4_amounts.h"
#include "payroll/t4_slip.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// What the return reads of the company: `de001` (first row in DE001A
// order), `de002` (first row) and `py002` of the company code. Fields as
// stored; blank when the row is missing.
struct T4XmlEmployer {
    std::string legalName;  // txtCompanyName of the slip form, as typed
    std::string de1b6;      // transmitter account number
    std::string de102, de103, de104, de105, de106, de107;  // address
    std::string de108;      // telephone "416-555-1234"
    std::string de114;      // e-mail address
    std::string de142;      // contact name
    std::string de2p0;      // transmitter's representative identifier
    std::string py208;      // employer payroll account number
};
// Reads the settings above; `legalName` is left to the caller.
T4XmlEmployer readT4XmlEmployer(db::Session& session, std::string_view company);

// One slip of the return: the employee's master fields and the boxes the
// laser slip decides for it (t4SlipBoxes).
struct T4XmlSlip {
    T4Employee employee;
    T4SlipBoxes boxes;
};

// The file, or why there is none. `refusals` holds one line per fault,
// naming the employee (never a social insurance number); the file is made
// only when there is none.
struct T4XmlFile {
    std::string text;  // UTF-8, CR LF after every line, the last included
    int slips = 0;
    std::vector<std::string> refusals;
    bool refused() const { return !refusals.empty(); }
};

// The largest amount the return takes: 9,999,999.99. An amount of ten
// million or more, either sign, refuses the run.
Decimal largestT4XmlAmount();

// Why the person the agency calls about the return cannot be named as
// `employer` gives them, one line per fault, each naming where it is set
// (empty when they can): a blank contact name, or a contact telephone
// without its three-digit area code and seven-digit number.
std::vector<std::string> t4ContactRefusals(const T4XmlEmployer& employer);
// Why the transmitter record cannot be filed as `employer` gives it, one
// line per fault, each naming where it is set (empty when it can): a blank
// transmitter account number or legal name, then t4ContactRefusals.
std::vector<std::string> transmitterRefusals(const T4XmlEmployer& employer);

// The return of `year` over `slips` (none for the T4A kind: the file then
// holds the transmitter record and a summary of zeros). Refused when the
// employer's business number is blank or malformed or its address lacks a
// line (businessNumberRefusal, employerAddressRefusal), when the
// transmitter record lacks what the agency needs (transmitterRefusals),
// when a slip's SIN is not nine digits with a valid check digit, its box 45 code
// is blank, or one of its amounts is too large.
// Every text is XML-escaped; names and address lines are cut to their
// published lengths; province codes are the two-letter codes ("PEI" gives
// "PE"). The summary's totals are the sums of what the slips hold; the
// employer's EI is 1.4 x each slip's premium, rounded per slip.
T4XmlFile t4XmlFile(const T4XmlEmployer& employer, int year, const std::vector<T4XmlSlip>& slips);

// The two-letter code of a stored province ("ON ", "PEI", "NF ", "YUK",
// "NWT" ...): trimmed, in upper case, the three-letter codes turned into
// the agency's own.
std::string t4ProvinceCode(std::string_view stored);

// The refusal message (t4RefusalMessage): "THE .XML FILE WAS NOT CREATED:"
// and one line per fault; the box 45 lines are Box45Check's.
std::string t4XmlRefusalMessage(const std::vector<std::string>& refusals);

}  // namespace torq::payroll
