// The payroll bank file's sums per employee and its deposits.
#include "payroll/payroll_bank_file.h"

#include <algorithm>
#include <map>

#include "ledger/open_item_access.h"
#include "payroll/payroll_files.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

constexpr size_t kCompanyWidth = 5;
constexpr size_t kNameTail = 30;

std::string companyKey(std::string_view company) {
    return utf8::padRight(utf8::trim(company), kCompanyWidth);
}

struct Employee {
    std::string name;
    std::string bankAccount;
};

// The company's employees on file by number, read in one pass.
std::map<std::string, Employee> employeesOf(db::Session& session, const std::string& company) {
    std::map<std::string, Employee> out;
    ScopedTable employees(session, "py001", "PY001A", "payroll_bank_employees");
    employees->scan({db::Condition([&](const db::Cursor& e) {
                         return !e.isDeleted() && e.padded("py100") == company;
                     }),
                     {},
                     false},
                    [&](db::Cursor& e) {
                        std::string name;
                        for (const char* field : {"py102", "py103", "py104"}) {
                            const std::string part = utf8::trimmed(e.text(field));
                            if (part.empty()) continue;
                            if (!name.empty()) name += ' ';
                            name += part;
                        }
                        out[e.padded("py101")] = {name + std::string(kNameTail, ' '),
                                                  e.padded("py118")};
                    });
    return out;
}

}  // namespace

std::vector<PayrollBankHeader> payrollBankHeaders(db::Session& session,
                                                  const PayrollBankChoice& choice) {
    const std::string company = companyKey(choice.company);
    std::vector<PayrollBankHeader> out;
    ScopedTable headers(session, "py003", "PY003A", "payroll_bank_headers");
    const long long last = headers->recordCount();
    for (long long recno : choice.files) {
        if (recno < 1 || recno > last) continue;
        headers->go(recno);
        if (headers->isDeleted() || headers->padded("py300") != company) continue;
        out.push_back({recno, headers->padded("py301"), headers->date("py304"),
                       headers->date("py306")});
    }
    std::sort(out.begin(), out.end(),
              [](const PayrollBankHeader& a, const PayrollBankHeader& b) {
                  return a.number < b.number;
              });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const PayrollBankHeader& a, const PayrollBankHeader& b) {
                              return a.number == b.number;
                          }),
              out.end());
    return out;
}

std::vector<PayrollDepositTotal> temporaryPayrollTable(db::Session& session,
                                                       const PayrollBankChoice& choice) {
    const std::string company = companyKey(choice.company);
    std::vector<PayrollDepositTotal> rows;
    std::map<std::string, size_t> byEmployee;
    ScopedTable lines(session, "py004", "PY004A", "payroll_bank_lines");
    if (choice.progress) choice.progress->begin(QStringLiteral("Payroll lines"), 0);
    for (const PayrollBankHeader& file : payrollBankHeaders(session, choice)) {
        const std::string key = company + file.number;
        if (!lines->seek(key)) continue;
        lines->scan({db::Condition([&](const db::Cursor& l) {
                         return (choice.history || utf8::trim(l.padded("py409")).empty()) &&
                                !l.decimal("py408").isZero();
                     }),
                     db::Condition([&](const db::Cursor& l) {
                         return l.padded("py400") + l.padded("py401") == key;
                     }),
                     true},
                    [&](db::Cursor& l) {
                        framework::stopIfRequested(choice.progress);
                        if (choice.progress) choice.progress->unitDone();
                        const std::string number = l.padded("py402");
                        const auto found = byEmployee.find(number);
                        if (found != byEmployee.end()) {
                            rows[found->second].net += l.decimal("py408");
                            return;
                        }
                        byEmployee.emplace(number, rows.size());
                        rows.push_back({company, file.number, number, l.decimal("py408"),
                                        file.deposit});
                    });
    }
    return rows;
}

shell::BankFileParameters payrollBankParameters(db::Session& session,
                                                const PayrollBankChoice& choice,
                                                shell::BankFormat format,
                                                const shell::BankOriginator& originator) {
    shell::BankFileParameters p;
    p.format = format;
    p.transactionCode = "200";
    p.originator = originator;
    p.referenceWidth = 6;
    const std::vector<PayrollBankHeader> files = payrollBankHeaders(session, choice);
    if (!files.empty()) {
        p.fileDate = files.back().creation;
        p.otherDate = files.back().deposit;
    }
    const std::string company = companyKey(choice.company);
    const std::map<std::string, Employee> onFile = employeesOf(session, company);
    const Employee missing{std::string(kNameTail, ' '), {}};
    for (const PayrollDepositTotal& row : temporaryPayrollTable(session, choice)) {
        const auto found = onFile.find(row.employee);
        const Employee& e = found == onFile.end() ? missing : found->second;
        shell::BankDeposit d;
        d.amount = row.net.rounded(2);
        d.payee = e.name;
        d.reference = row.employee;
        d.hsbcReference = row.payroll + "-" + utf8::trimmed(row.employee);
        d.bankAccount = e.bankAccount;
        d.paymentDate = row.payment;
        d.creditDate = row.payment;
        p.deposits.push_back(std::move(d));
    }
    return p;
}

shell::BankFileBuilder payrollBankBuilder(db::Session& session, const PayrollBankChoice& choice,
                                          shell::BankFormat format, int& number) {
    return [&session, choice, format, &number](const shell::BankOriginator& originator) {
        number = originator.creationNumber;
        shell::BankFileResult file =
            shell::bankFileText(payrollBankParameters(session, choice, format, originator));
        if (choice.progress &&
            !choice.progress->mayCommit(QStringLiteral("The bank file is being written.")))
            throw framework::RunStopped();
        return file;
    };
}

QString payrollBankFileNote(const std::filesystem::path& path, const shell::BankFileResult& file,
                            int number) {
    return QString("Bank file %1 written: %2 deposit(s), %3 exception(s), creation number %4.")
        .arg(QString::fromStdString(path.string()))
        .arg(file.count)
        .arg(file.exceptions.size())
        .arg(number, 4, 10, QChar('0'));
}

framework::RunResult payrollBankFileRun(db::Session& session, PayrollBankChoice choice,
                                        shell::BankFormat format,
                                        const std::filesystem::path& path,
                                        framework::RunProgress& progress) {
    choice.progress = &progress;
    int number = 0;
    shell::WrittenBankFile written;
    try {
        written = shell::writeBankFile(session, choice.company, shell::OriginatorBlock::Payroll,
                                       path, payrollBankBuilder(session, choice, format, number));
    } catch (const framework::RunStopped&) {
        return {QStringLiteral("Cancelled: no file was written."), true, {}};
    }
    if (!written.file)
        return {"No bank file was written: " + QString::fromStdString(written.refusal), false, {}};
    framework::RunResult result{payrollBankFileNote(path, *written.file, number), false, {}};
    for (const std::string& e : written.file->exceptions)
        result.problems << QString::fromStdString(e);
    return result;
}

std::string bankFileNameFault(std::string_view name) {
    const std::string_view bare = utf8::trim(name);
    if (bare.empty() || bare.find(' ') != std::string_view::npos) return kBlankFileNameMessage;
    return {};
}

std::filesystem::path companyExportFolder(const std::filesystem::path& root,
                                          const std::filesystem::path& locationFolder) {
    const std::filesystem::path folder =
        locationFolder.is_absolute() ? locationFolder : root / locationFolder;
    return (folder / "EXPORT").lexically_normal();
}

std::filesystem::path bankFilePath(const std::filesystem::path& exportFolder, std::string_view name) {
    const std::filesystem::path typed{std::string(utf8::trim(name))};
    if (typed.is_absolute()) return typed.lexically_normal();
    return (exportFolder / typed).lexically_normal();
}

std::string emptyBankFileListReason(db::Session& session, const std::string& company,
                                    bool payrollManager, bool supervisor, bool history) {
    PayrollFileList list{company, payrollManager, FileSelection::Registered};
    if (!history && !payrollFilesAfter(session, list, "", 1).empty()) return {};
    list.selection = FileSelection::AnyRegistered;
    // The newest few are enough to tell which registers they are.
    const std::vector<PayrollFileRow> posted = payrollFilesAfter(session, list, "", 20);
    if (posted.empty())
        return "No payroll file has a register yet: create the payroll register first "
               "(\"Create Payroll Register\"); its files are listed here until it is posted.";
    if (history) return {};
    std::vector<std::string> registers;
    for (const PayrollFileRow& f : posted) {
        const std::string reg = utf8::trimmed(f.registerNumber);
        if (std::find(registers.begin(), registers.end(), reg) == registers.end() &&
            registers.size() < 3)
            registers.push_back(reg);
    }
    std::string named;
    for (size_t i = 0; i < registers.size(); ++i) named += (i == 0 ? "" : ", ") + registers[i];
    return std::string(
               "No payroll file is listed: every registered payroll file is posted "
               "(the newest: ") +
           (registers.size() == 1 ? "register " : "registers ") + named +
           "), and a register's bank file is made before its posting. " +
           (supervisor ? "To make a posted file's bank file again, tick \"History Payroll Files\"."
                       : "Only the user SUPERVISOR lists posted files (\"History Payroll Files\") "
                         "to make their bank file again.");
}

}  // namespace torq::payroll
