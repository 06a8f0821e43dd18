// The payroll cheque run of `misc/py500` without its screen: the forms the
// starting and ending numbers take, the checks of the print button, the
// lines a run takes with the number each one gets (the plan the print and
// the update share), the cursor `cheque` built on the cheques' `cheque` row,
// and the layout the company prints its payroll cheques on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <filesystem>

#include "cheques/cheque_print.h"
#include "framework/run_progress.h"
#include "payroll/pay_stub.h"
#include "platform/report/report_data.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::framework {
struct AppGlobals;
class MessageService;
}  // namespace torq::framework

namespace torq::payroll {

// The largest cheque number a run gives.
inline constexpr long long kLargestChequeNumber = 9999999;
// The starting-number field's width.
inline constexpr size_t kStartNumberWidth = 8;

// The print button's four messages, in the order it checks them.
inline constexpr const char* kChequeNumberMissing =
    "Cheque No. MISSING and is required to proceed with printing of the Payroll Cheques";
inline constexpr const char* kChequeNumberNotValid =
    "Cheque No. entered is NOT-VALID and requires a numeric ONLY number to proceed with "
    "printing of the Payroll Cheques";
inline constexpr const char* kReferenceOnly =
    "'ONLY' the DEFT#### under Cheque No. is required for DIRECT DEPOSITS of Payroll Cheques";
inline constexpr const char* kChequeRangeNotValid =
    "STARTING and ENDING Cheque No. are NOT-VALID and are required to proceed with printing of "
    "the Payroll Cheques";

// What a typed starting number is. A cheque number is digits without
// leading zeros ("0" alone included, refused later by the print check); a
// reference is "DEFT" and four digits, or "PAY", two digits and a capital
// or a blank (characters 7 and 8 are not read). Texts over 8 characters
// and anything else are Refused; a blank entry is Empty.
enum class StartNumberForm { Empty, Cheque, Reference, Refused };
StartNumberForm startNumberForm(std::string_view typed);

// The value of a typed number field: its digits' number, 0 for a blank
// field, a reference or anything that is no number.
long long typedNumber(std::string_view typed);

// The field checks on leaving the starting and the ending number. A start
// is refused when it has no accepted form, when it is a cheque number above
// kLargestChequeNumber, or when it is above an ending number given. An end
// is refused when it is not digits, above kLargestChequeNumber, given with
// a reference, or below the start.
bool startNumberAccepted(std::string_view start, std::string_view end);
bool endNumberAccepted(std::string_view start, std::string_view end);
// Why the field refuses the entry, said as it refuses it; nullopt when the
// entry is accepted.
std::optional<std::string> startNumberRefusal(std::string_view start, std::string_view end);
std::optional<std::string> endNumberRefusal(std::string_view start, std::string_view end);

// What the user chose for one run.
struct ChequeRunRequest {
    std::string company;        // gcdealercode
    std::string payrollNumber;  // the picked file; empty when none is
    std::string start, end;     // as typed
    bool excludeDeposits = false;  // "Exclude Electronic Bank Deposits"
    bool reprint = false;          // the SUPERVISOR's reprint option
};

bool isDirectDeposit(const ChequeRunRequest& request);

// The print button's checks: the message of the first one failing, empty
// when the run may go on (a request without a file is stopped by the
// caller without a message). A number above kLargestChequeNumber is not
// valid either.
std::optional<std::string> chequeRunRefusal(const ChequeRunRequest& request);

// One line a run takes and the number its cheque carries.
struct PlannedCheque {
    long long recno = 0;   // of the line in `py004`
    std::string employee;  // py402
    std::string number;    // as stored in py436, trimmed: a reference whole
    Decimal net;           // py408
    // The line's pay stub as it printed (attachStubs); the update builds it
    // when the run printed nothing.
    std::optional<PayStub> stub;
};

// The lines of one run, in employee order, each with its number; made once
// when the run prints, and handed unchanged to its update so that each line
// is given the number printed on its cheque.
struct ChequeRunPlan {
    ChequeRunRequest request;
    bool fileFound = false;
    PayStubFile file;
    bool directDeposit = false;
    std::vector<PlannedCheque> lines;
};

// The plan of `request`: the file's live, posted lines in PY004A order
// taken by chequeLineTaken; with the exclusion, lines of employees with a
// bank account (`py118`) are passed over without using a number (a missing
// or deleted employee has none). A cheque run numbers from the start and
// ends after the ending number when one is given; a direct-deposit run
// gives every line the reference. Reads only.
ChequeRunPlan planChequeRun(db::Session& session, const ChequeRunRequest& request);

// The number texts of a plan for the status bar: "1001 to 1003", "1001",
// or the reference as typed; empty for no line.
std::string plannedNumbersText(const ChequeRunPlan& plan);

// Builds the pay stub of each line of the plan that has none (payStubFor).
// Under `progress` each line is a unit ("Cheques"), and a Cancel throws
// framework::RunStopped before the next (the stubs built are kept).
void attachStubs(db::Session& session, ChequeRunPlan& plan, std::string_view companyOptions,
                 framework::RunProgress* progress = nullptr);

// The rows of the cursor `cheque` for the plan, with its stubs attached:
// each built by the cheques' chequeRow from the line's pay stub (payee
// block, `mmemo`, `mmemox`), the face's amount the net pay `py408`, `smemo`
// one blank and no `samount`.
std::vector<cheques::ChequeRow> payrollChequeRows(db::Session& session, ChequeRunPlan& plan,
                                                  std::string_view companyOptions,
                                                  const ValueSettings& settings,
                                                  framework::RunProgress* progress = nullptr);

// The layout payroll cheques print on: with `de1p0` "*" the company's
// cheque layout (pa910 to pa918 by `de1k2`), otherwise the payroll layout.
inline constexpr const char* kPayrollChequeLayout = "pa980";
std::string payrollChequeLayout(db::Session& session);
// The payer the cheque prints, the table `header1` beside the cursor
// `cheque` (cheques::chequeReportHeader): the company's name and one-line
// address from its settings, as every listing's header gives them.
report::MemoryTable payrollChequePayer(db::Session& session);

// What a run of the plan did: "Payroll cheques 1001 to 1003 printed for 3
// lines." ("Direct deposit DEFT0001 ..." for a deposit run), "No payroll
// cheque to print." for none.
QString chequeRunNote(const ChequeRunPlan& plan, const char* verb);

// The plan's cheques on the company's layout (payrollChequeLayout) to the
// PDF `file`, as a run a user waits on: a line's stub a unit, then the file
// written whole beside its name and only then put in its place. Says
// "Payroll cheques 1001 to 1003 written for 3 lines.", "No payroll cheque
// to print." (no file), or on Cancel "Cancelled: no file was written." (a
// file there before stays as it was). Changes no table. Throws
// report::OutputError when the file cannot be written.
framework::RunResult writePayrollChequesPdf(db::Session& session, ChequeRunPlan& plan,
                                            std::string_view companyOptions,
                                            const std::vector<std::filesystem::path>& layoutFolders,
                                            const std::string& file,
                                            framework::RunProgress& progress);

// Each cheque of the plan mailed to its employee as a PDF of its sheet
// (`rows` as payrollChequeRows made them, in the plan's order), a message a
// unit ("Messages"), for the user of `globals` (its mail settings and
// temporary folder); `graphicsFolder` holds SIGNATURE.JPG. A line whose
// employee has no usable address is passed over (its number used, nothing
// sent); a cheque that cannot be written, or a message the mail server
// refuses, is not sent either; when the run ends each cheque not sent is
// listed with why in one box through `messages` (shell::MailRun). Stops
// before the next message on Cancel, and at a mail server no message can
// reach (none set, none answering, its TLS or certificate failing), saying
// so (shell::mailServerGoneNote). `mailed` and `notMailed` count the messages sent and the lines
// without one (those a Cancel left among them). Says chequeMailNote's
// words, or "Cancelled: 2 of 5 cheques e-mailed; nothing of the rest was
// sent.".
struct ChequeMailCounts {
    long long mailed = 0, notMailed = 0;
};
framework::RunResult mailPayrollCheques(db::Session& session, const ChequeRunPlan& plan,
                                        const std::vector<cheques::ChequeRow>& rows,
                                        const framework::AppGlobals& globals,
                                        framework::MessageService& messages,
                                        const std::filesystem::path& graphicsFolder,
                                        const std::vector<std::filesystem::path>& layoutFolders,
                                        framework::RunProgress& progress, ChequeMailCounts& counts);

// The run e-mailed whole (the "E-Mail" beside the address box of
// misc/py500): every cheque of `rows` in one PDF file, printed through
// `layout` with the payer of `session`'s company, in one message to `address` from the user of `globals` (the
// file in its temporary folder, gone after the message). Nothing is sent
// when the file cannot be written. Empty when sent; otherwise what went
// wrong, which the caller shows.
std::string mailPayrollChequeRun(db::Session& session, const std::vector<cheques::ChequeRow>& rows,
                                 const std::string& layout,
                                 const std::vector<std::filesystem::path>& layoutFolders,
                                 const framework::AppGlobals& globals, const std::string& address,
                                 const std::filesystem::path& graphicsFolder);
// What mailPayrollChequeRun says when the file cannot be written.
inline constexpr const char* kChequeRunPdfNotWritten =
    "The cheques could not be written as a PDF file: nothing was sent.";

// The status bar's word on a per-employee e-mail run: chequeRunNote's
// with "e-mailed" and ", 2 sent, 1 without a message".
QString chequeMailNote(const ChequeRunPlan& plan, long long sent, long long notSent);

}  // namespace torq::payroll
