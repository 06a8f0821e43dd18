// The payroll direct-deposit bank file: the net pay of the ticked payroll
// files summed per employee (`temporary_payroll_table`), one credit per
// employee paid by deposit, drawn in the chosen bank's format with the
// payroll block of `py002` and transaction code "200".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/run_progress.h"
#include "platform/value/value.h"
#include "shell/bank_deposit_file.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// What "Update" writes from.
struct PayrollBankChoice {
    std::string company;           // gcdealercode
    std::vector<long long> files;  // record numbers of the ticked `py003` headers
    // "History Payroll Files": posted lines are taken too.
    bool history = false;
    // The run's progress, when it has one: each payroll line summed is a
    // unit ("Payroll lines"), and a Cancel throws framework::RunStopped
    // before the next.
    framework::RunProgress* progress = nullptr;
};

// A ticked file as the bank file reads it.
struct PayrollBankHeader {
    long long recno = 0;
    std::string number;  // py301
    Date creation;       // py304
    Date deposit;        // py306
};

// The ticked headers of the company that are on file, in payroll-number
// order; the last one is the header file, whose dates the headers carry.
std::vector<PayrollBankHeader> payrollBankHeaders(db::Session& session,
                                                  const PayrollBankChoice& choice);

// One row of `temporary_payroll_table`.
struct PayrollDepositTotal {
    std::string company;   // tmppy400
    std::string payroll;   // tmppy401: the first ticked file the employee was met in
    std::string employee;  // tmppy402
    Decimal net;           // tmppy408: the sum of the employee's net pay py408
    Date payment;          // the deposit date py306 of that first file
};

// Over the ticked files in payroll-number order and each file's lines by
// employee number: every line not deleted, unposted (any mark with
// `history`) and with a net pay other than 0.00 adds its net pay to the
// employee's row, made at the end when the employee has none yet.
std::vector<PayrollDepositTotal> temporaryPayrollTable(db::Session& session,
                                                       const PayrollBankChoice& choice);

// The file's parameters for `originator` (its creation number as drawn):
// one deposit per row, with the employee's name (first, middle when not
// blank and last, trimmed and joined by single blanks, then 30 blanks) and
// `py118`; an employee not on file has a blank name and no account.
shell::BankFileParameters payrollBankParameters(db::Session& session,
                                                const PayrollBankChoice& choice,
                                                shell::BankFormat format,
                                                const shell::BankOriginator& originator);

// What "Update" writes, as a bank file's builder (shell::writeBankFile):
// the file of `choice` for the originator, its creation number kept in
// `number`. Under `choice.progress` the lines are summed as units, and once
// the file is made the run may no longer be cancelled ("The bank file is
// being written."); a Cancel before throws framework::RunStopped, so that
// nothing is written and no number is spent.
shell::BankFileBuilder payrollBankBuilder(db::Session& session, const PayrollBankChoice& choice,
                                          shell::BankFormat format, int& number);

// The direct-deposit file as a run a user waits on (the bank file screen's
// Update, the question before a file is replaced asked by the screen):
// "Bank file <path> written: 3 deposit(s), 1 exception(s), creation number
// 0007.", the refusal ("No bank file was written: <why>") or on Cancel
// "Cancelled: no file was written." with the file there before and the
// creation number as they were. Throws what the commit throws.
framework::RunResult payrollBankFileRun(db::Session& session, PayrollBankChoice choice,
                                        shell::BankFormat format,
                                        const std::filesystem::path& path,
                                        framework::RunProgress& progress);
// The note of a file written.
QString payrollBankFileNote(const std::filesystem::path& path, const shell::BankFileResult& file,
                            int number);

// Why the bank file screen lists no payroll file, for a user who sees
// private files or not (`payrollManager`) and is the SUPERVISOR or not: no
// file of the company has a register yet, or every registered file is
// posted (the newest registers named), whose file was made before the
// posting and is made again only from "History Payroll Files". Empty when
// the screen's list (`history`: posted files too) holds a file.
std::string emptyBankFileListReason(db::Session& session, const std::string& company,
                                    bool payrollManager, bool supervisor, bool history);

// The blank-name message when `name`, trimmed, is empty or holds a blank;
// empty when the name can be used.
std::string bankFileNameFault(std::string_view name);

// The company's export folder: "EXPORT" in the folder of its location (a
// relative one taken from the installation's root), where a bank file named
// without a folder is written.
std::filesystem::path companyExportFolder(const std::filesystem::path& root,
                                          const std::filesystem::path& locationFolder);
// Where the file `name` (trimmed) is written: a name with its own folder
// (an absolute path) as it stands, any other inside `exportFolder`.
std::filesystem::path bankFilePath(const std::filesystem::path& exportFolder,
                                   std::string_view name);
inline constexpr const char* kBlankFileNameMessage =
    "WARNING: EXPORT FILENAME.TXT SHOULD NOT CONTAIN ANY 'BLANK', PLEASE MODIFY AND RE-EXECUTE "
    "UPDATE PROCEDURE. THANK-YOU.";

// The two remembered names of the screen, keys of `de000`.
inline constexpr const char* kFirstBankFileKey = "003";
inline constexpr const char* kSecondBankFileKey = "080";

}  // namespace torq::payroll
