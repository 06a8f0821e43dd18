// The pay statements of `misc/py510` without its screen: the payroll lines
// of a register (or of one employee of it) a run takes, the statement row of
// each line as the cursor `EmpList` holds it (the period and year-to-date
// figures, the three balances, the vacation days, the piece work and the
// two summary texts), the report header `header1`, and the layout the
// statements print on. Reads only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/run_progress.h"
#include "payroll/pay_stub.h"
#include "platform/mail/message.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payroll {

inline constexpr const char* kStatementTitle = "PAYROLL INFORMATION SHEET";

// Who runs the statements and of what.
struct StatementRequest {
    std::string company;        // gcdealercode
    std::string payrollNumber;  // the file beside "Payroll No."
    std::string employee;       // blank: every employee of the register
    bool payrollManager = false;  // user option 31: private files and rows
    std::string companyOptions;   // gccompaccessoptions
};

// One vacation ledger row with a day on record (the text `tmemo`).
struct StatementVacationDays {
    std::string py906;  // register number, as stored
    Date py908, py909;  // from, to
    Date py910, py911, py912;
};

// Everything the statement of one line needs beyond the stub's input.
struct StatementInput {
    PayStubInput stub;  // with `statement` set and the user's history rows
    Decimal advanceBalance;  // advance_balance of the employee
    std::vector<StatementVacationDays> vacationDays;  // of the pay ending's year
    long long lineRecno = 0;  // of the line in `py004`
};

// The row of `EmpList`; t-numbers as the cursor names them. Amounts keep
// the precision they were summed with; the cursor stores them at cents.
struct StatementRow {
    // The payroll number of the line: beside the columns of the cursor, the
    // key on which the layouts start each statement on a page of its own.
    std::string tpayroll;
    std::string t1, t2, t3, t4, t5, t6, t7;
    // The numeric columns t8 ... t91 (t16 and t77 are dates) by name.
    std::map<std::string, Decimal, std::less<>> amounts;
    Date t16, t77;
    std::string t92;
    std::string tmemo, tmemox, tsummarymemo, tsummarymemoytd;
};

StatementRow buildStatement(const StatementInput& input);

// The lines a run takes, in payroll-number then employee order: those of
// the files of the chosen file's register (deleted files, and private ones
// for a user who is no payroll manager, left out), not deleted, of the
// chosen employee when there is one. Empty when the chosen file is gone.
// Each line comes with its row's values as the listing read them, so that
// no statement reads its line again.
struct StatementLine {
    PayStubFile file;
    std::string fileMessage;  // py310
    long long lineRecno = 0;
    PayStubLine line;
    bool severance = false;   // py454
    std::string lineMessage;  // py456
};
std::vector<StatementLine> statementLines(db::Session& session, const StatementRequest& request);

// The input of one taken line: readPayStubInput (private history rows for
// a payroll manager only), the advance balance and the vacation days.
// `open`, when given, keeps the tables read open from one line to the next.
StatementInput readStatementInput(db::Session& session, const StatementRequest& request,
                                  const StatementLine& line, OpenTables* open = nullptr);

// Creates (replacing open ones) the one-row `header1` ("PAYROLL INFORMATION
// SHEET", the dealer name and address) and an empty `EmpList`.
void createStatementCursors(db::Session& session, const std::string& dealerName,
                            const std::string& address);
// Appends the row to `EmpList`.
void appendStatement(db::Session& session, const StatementRow& row);
// Fills `EmpList` with the statements of every line the request takes;
// returns how many. Under `progress` each statement is a unit
// ("Statements") and a Cancel throws framework::RunStopped before the next.
long long fillStatements(db::Session& session, const StatementRequest& request,
                         framework::RunProgress* progress = nullptr);
// Closes `header1` and `EmpList`.
void closeStatementCursors(db::Session& session);

// The layout: "PY501" with the register details, else "PY500" under
// company option 130, else "PY500a".
std::string statementLayout(bool registerDetails, std::string_view companyOptions);

// "E-MAIL ADDRESS missing and/or non-recognizable for", a line break,
// "Employee No: (<number>)  <first middle> <last>"; the names blank for a
// missing employee.
std::string statementAddressWarning(std::string_view employee, std::string_view first,
                                    std::string_view middle, std::string_view last);

// The message of one statement by e-mail.
struct StatementMail {
    std::string userId;           // gcid: the sender's display name
    std::string senderAddress;    // gcemailaddress
    std::string dealerName;       // gcdealername
    std::string employeeAddress;  // py1f4, the first recipient
    std::string typedAddress;     // the form's box; left out when blank
    std::string body;             // de2h9 as stored
    std::string picture;          // the statement as one JPEG
    std::string signature;        // SIGNATURE.JPG; left out when missing
    std::string attachment;       // the statement's PDF
};
inline constexpr const char* kStatementSubject = "Employee Information Sheets";

// To the employee, then the typed address, each as it is (the user id
// names the sender only); subject dealer name + " - Employee Information
// Sheets"; the plain text body `body` with CRLF line ends; the HTML body
// that text HTML-escaped and each carriage return as "<br>", the
// statement picture by "CID:CONTENT_IDx1", then
// the signature by "CID:CONTENT_ID" (left out without its file); the PDF
// attached.
mail::Message statementMessage(const StatementMail& mail);

}  // namespace torq::payroll
