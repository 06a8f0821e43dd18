// The writes and reads of the payroll file editor that touch the tables:
// the file's lines as its list shows them with their eight totals, the
// removal of a line with its time and piece-work entries, the change of the
// file's three dates, and the salary advances of an employee with the
// company's outstanding advances. Every write re-reads the file's header
// under its lock first, so a file registered or posted since the editor
// last looked refuses the change.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/line_entry.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// What a write answers when the file has been registered or posted.
inline constexpr const char* kFileLockedMessage =
    "This payroll file has been registered or posted; it can no longer be changed.";

// A file is locked once it has a register number (`py307`) or is posted
// (`py303` "*"), whether or not it has lines.
bool payrollFileLocked(const db::Cursor& header);

// What the editor shows of the file it edits, read afresh.
struct PayrollFileHeading {
    FileDates dates;
    bool locked = false;
    std::string registerNumber;  // py307, trimmed; empty when in no register
    bool posted = false;         // py303 "*"
};
// Why the file of `heading` can no longer be changed, for the status bar
// ("Payroll file 100000 is in payroll register 100001: ..."); empty when
// it is open.
std::string lockedFileReason(const PayrollFileHeading& heading, std::string_view number);
// None when the company has no such file (the editor then says "Please
// select Payroll No. before proceeding" and edits nothing).
std::optional<PayrollFileHeading> payrollFileHeading(db::Session& session, std::string_view company,
                                                     std::string_view number);
inline constexpr const char* kNoPayrollNumber = "NO-PAYROLL";
inline constexpr const char* kSelectPayrollMessage = "Please select Payroll No. before proceeding";

// One row of the line list `tmp_listing`.
struct PayrollListingRow {
    long long recno = 0;    // of the line in `py004`
    std::string employee;   // t100 py402
    std::string name;       // t101, listingName()
    Decimal hours;          // t102 the four hours, unweighted
    Decimal salary;         // t103 py405
    Decimal commission;     // t104 py406
    Decimal benefit;        // t105 py437
    Decimal bonus;          // t106 py438
    Decimal vacation;       // t112 py432
    Decimal advancePaid;    // t113 py457
    Decimal other;          // t107 py407
    Decimal net;            // ttotal py408
    Decimal rate;           // t108 py404
    std::string payCode;    // t109 py443
    Decimal advanceRepaid;  // t110 py445
    std::string severance;  // tseverancepay: "*" when py454 is true
};

// Up to `n` lines of the file after the employee `after` in employee
// order, from the first when `after` is empty. A line whose employee is
// missing gets a blank name before its pay code.
std::vector<PayrollListingRow> payrollLinesAfter(db::Session& session, std::string_view company,
                                                 std::string_view number, const std::string& after,
                                                 int n);
// Up to `n` lines before the employee `before`, nearest first; from the
// last when `before` is empty.
std::vector<PayrollListingRow> payrollLinesBefore(db::Session& session, std::string_view company,
                                                  std::string_view number,
                                                  const std::string& before, int n);

// The row of the line at `recno` when it is a live line of the file.
std::optional<PayrollListingRow> payrollLineRow(db::Session& session, std::string_view company,
                                                std::string_view number, long long recno);

// The eight totals of the list, in one aggregate read; none when the file
// has no line.
struct PayrollFileTotals {
    Decimal salary, commission, benefit, bonus, vacation, advancePaid, other, net;
};
std::optional<PayrollFileTotals> payrollFileTotals(db::Session& session, std::string_view company,
                                                   std::string_view number);

enum class LineRemoval {
    removed,     // the line and its entries are gone
    posted,      // a posted line, left alone
    missing,     // no such line (removed by another user)
    fileLocked,  // the file was registered or posted meanwhile
    noFile,      // no such file
};
// Removes the line of `employee` with every time and piece-work entry
// `py008` of the file and employee, and gives the commission records the
// line imported back to the payroll ("*" to "+"), in one unit of work.
LineRemoval removePayrollLine(db::Session& session, std::string_view company,
                              std::string_view number, std::string_view employee);

// Writes the three dates into the file's header at once. Nothing is
// written when one of them is empty (false) or the file is locked
// (kFileLockedMessage); the refusal's message, else nullopt.
std::optional<std::string> writePayrollFileDates(db::Session& session, std::string_view company,
                                                 std::string_view number, const FileDates& dates);

// What the line details panel shows of a stored line: the entry box's
// fields, the panel's hours, days and amounts (the taxes with their
// additional amounts, the insurance as its two parts together) and the ten
// override marks.
enum class Override {
    federalTax,
    provincialTax,
    cpp,
    cpp2,
    qpp,
    qpp2,
    ei,
    health,
    vacation,
    holiday
};
inline constexpr size_t kOverrideCount = 10;
struct PayrollLineDetails {
    LineHours hours;
    Decimal salary, commission, benefit, bonus, other, rate;
    std::string payCode;
    Decimal advanceRepaid, advancePaid;
    bool severance = false;
    Decimal vacationDays, holidayDays, vacation, holiday;
    Decimal federalTax, provincialTax, cpp, cpp2, qpp, qpp2, ei, health;
    Decimal parental;  // py444, Quebec's parental insurance, kept with the insurance
    Decimal unionFees, insurance, rrsp, donations, savingsBonds, healthFund, garnisheed,
        otherDeduction;
    Decimal loan, net;
    Decimal percent;     // py434
    std::string method;  // py435
    // By Override: py446, py447, py448, py460, py449, py461, py450, py451,
    // py452, py453.
    std::array<bool, kOverrideCount> marks{};
};
// None when the file has no live line of the employee.
std::optional<PayrollLineDetails> payrollLineDetails(db::Session& session, std::string_view company,
                                                     std::string_view number,
                                                     std::string_view employee);

// The employee of a line as the editor shows it: the printed name and the
// notes `py1g1`; none when the employee is missing or deleted.
struct LineEmployeeView {
    std::string name;
    std::string notes;
};
std::optional<LineEmployeeView> lineEmployee(db::Session& session, std::string_view company,
                                             std::string_view employee);

// One row of an employee's advance history.
struct AdvanceRow {
    Date date;                   // pyc02
    Decimal amount;              // pyc03: paid positive, repaid negative
    std::string registerNumber;  // pyc04
    long long recno = 0;
};
struct AdvanceHistory {
    std::vector<AdvanceRow> rows;
    Decimal balance;
};
// The employee's posted advances, in ledger order, and their sum.
AdvanceHistory advanceHistory(db::Session& session, std::string_view company,
                              std::string_view employee);

// One row of the outstanding advances report.
struct OutstandingAdvance {
    std::string employee;  // py101
    std::string name;      // the printed name
    Decimal balance;       // ctotal
    std::string py110;
    Date py114, py115;  // employment start and end
    std::string py119;  // department
    std::string py120;  // punch number
    std::string py123;  // active flag
};
// Every employee of the company, active or not, whose advances do not sum
// to 0, in employee-number order.
std::vector<OutstandingAdvance> outstandingAdvances(db::Session& session, std::string_view company);

// The outstanding advances report's cursors in the session: `header1`
// (rpt100 the title, rpt101 the company name, rpt102 its address, rpt103
// empty) and `detail1`, one row per employee of outstandingAdvances with
// the employee's number, name, balance and record fields. False when
// `detail1` has no row (nothing is then shown).
bool fillOutstandingAdvanceCursors(db::Session& session, std::string_view company,
                                   const std::string& dealerName, const std::string& address);

// The company's piece-work switch `de1b5` of the first company row.
bool pieceWorkOffered(db::Session& session);

// The stop message to show when the clerk leaves the vacation days or the
// vacation pay of a line paid by days (method "A") with more vacation pay
// than the employee's ledger owes; none otherwise.
std::optional<std::string> vacationOwedStop(db::Session& session, std::string_view company,
                                            std::string_view employee, std::string_view method,
                                            const Decimal& vacationOnScreen);

// The company's payroll manager notes `de2i4` of the first settings row.
std::string payrollManagerNotes(db::Session& session);
void writePayrollManagerNotes(db::Session& session, const std::string& notes);

// The memo form's two texts: the file's statement message `py310` and the
// line's message `py456`. Reading a missing file or line gives none;
// writing one does nothing and answers false.
std::optional<std::string> payrollFileMessage(db::Session& session, std::string_view company,
                                              std::string_view number);
bool writePayrollFileMessage(db::Session& session, std::string_view company,
                             std::string_view number, const std::string& text);
std::optional<std::string> payrollLineMessage(db::Session& session, std::string_view company,
                                              std::string_view number, std::string_view employee);
bool writePayrollLineMessage(db::Session& session, std::string_view company,
                             std::string_view number, std::string_view employee,
                             const std::string& text);

}  // namespace torq::payroll
