// Payroll numbers and the payroll file pick list.
#include "payroll/payroll_files.h"

#include <limits>
#include <set>

#include "ledger/open_item_access.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"

namespace torq::payroll {

namespace {

constexpr const char* kPayrollFileCounter = "015";
constexpr size_t kCountWidth = 5;

std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

bool listed(const db::Cursor& header, const PayrollFileList& list) {
    if (utf8::trimmed(header.text("py301")).empty()) return false;
    if (!list.payrollManager && header.logical("py309")) return false;
    if (list.selection == FileSelection::All) return true;
    if (list.selection == FileSelection::AnyRegistered) return !header.text("py307").empty();
    if (list.selection == FileSelection::ChequesDue) return true;
    if (header.text("py303") == "*") return false;
    return header.text("py307").empty() == (list.selection == FileSelection::Unregistered);
}

// Whether the list's employee, when it names one, has a line in the file.
bool holdsEmployee(db::Session& session, const db::Cursor& header, const PayrollFileList& list) {
    if (utf8::trimmed(list.employee).empty()) return true;
    ledger::items::ScopedTable lines(session, "py004", "PY004A", "payroll_file_employee");
    return lines->seek(header.padded("py300") + header.padded("py301") +
                       key(list.employee, kEmployeeWidth));
}

// The header's row with its line total and count; `taken` counts the lines
// a cheque run of the list takes.
PayrollFileRow rowOf(db::Session& session, const db::Cursor& header, const PayrollFileList& list,
                     long long* taken = nullptr) {
    PayrollFileRow row;
    row.recno = header.recno();
    row.number = header.text("py301");
    row.payEnding = header.date("py305");
    row.status = header.padded("py303");
    row.internalNumber = header.text("py308");
    row.fileCreation = header.date("py304");
    row.deposit = header.date("py306");
    row.registerNumber = header.text("py307");
    ledger::items::ScopedTable lines(session, "py004", "PY004A", "payroll_file_lines");
    const std::string k = header.padded("py300") + header.padded("py301");
    long long count = 0;
    if (lines->seek(k))
        lines->scan({{},
                     db::Condition([&](const db::Cursor& l) {
                         return l.padded("py400") + l.padded("py401") == k;
                     }),
                     true},
                    [&](db::Cursor& l) {
                        ++count;
                        row.total += l.decimal("py408");
                        if (taken && chequeLineTaken(l, list.reprint, list.reprintNumber)) ++*taken;
                    });
    row.total = row.total.rounded(2);
    row.count = lineCountText(count);
    return row;
}

// The payroll numbers of the company's files holding a posted line without
// a cheque number, so that a list of files with cheques due reads the lines
// of no file that has none. PY004D holds those lines alone: this reads the
// lines still due and no other. Empty for a reprint, which tests each
// file's lines for the number instead.
std::optional<std::set<std::string>> filesWithChequesDue(db::Session& session,
                                                         const PayrollFileList& list) {
    if (list.selection != FileSelection::ChequesDue || list.reprint) return std::nullopt;
    std::set<std::string> files;
    ledger::items::ScopedTable due(session, "py004", "PY004D", "payroll_cheques_due");
    const std::string company = key(list.company, kCompanyWidth);
    if (due->seek(company))
        due->scan({{},
                   db::Condition([&](const db::Cursor& l) { return l.padded("py400") == company; }),
                   true},
                  [&](db::Cursor& l) { files.insert(l.padded("py401")); });
    return files;
}

// Whether the header may be listed by what filesWithChequesDue found.
bool due(const std::optional<std::set<std::string>>& files, const db::Cursor& header) {
    return !files || files->count(header.padded("py301")) > 0;
}

// The rows of the files with cheques due, taken from `files` (their padded
// numbers) rather than from every header of the company, so that a company
// of many paid files lists the few still due at once.
std::vector<PayrollFileRow> readDueFiles(db::Session& session, db::Cursor& headers,
                                         const PayrollFileList& list,
                                         const std::set<std::string>& files,
                                         const std::string& from, int n, bool newestFirst) {
    std::vector<PayrollFileRow> rows;
    const std::string company = key(list.company, kCompanyWidth);
    const auto take = [&](const std::string& number) {
        const std::string k = company + number;
        if (!headers.seek(k)) return;
        for (; !headers.eof() && headers.padded("py300") + headers.padded("py301") == k;
             headers.skip()) {
            if (!listed(headers, list) || !holdsEmployee(session, headers, list)) continue;
            long long taken = 0;
            PayrollFileRow row = rowOf(session, headers, list, &taken);
            if (taken > 0) rows.push_back(std::move(row));
        }
    };
    const std::string start = from.empty() ? std::string() : key(from, kPayrollNumberWidth);
    if (newestFirst) {
        auto it = from.empty() ? files.end() : files.lower_bound(start);
        while (it != files.begin() && int(rows.size()) < n) take(*--it);
    } else {
        auto it = from.empty() ? files.begin() : files.upper_bound(start);
        for (; it != files.end() && int(rows.size()) < n; ++it) take(*it);
    }
    if (int(rows.size()) > n) rows.resize(size_t(n));
    return rows;
}

// Reads the company's headers on from `from` (exclusive; from the end of
// the company's range when empty) in PY003A order, descending when
// `newestFirst`.
std::vector<PayrollFileRow> readFiles(db::Session& session, const PayrollFileList& list,
                                      const std::string& from, int n, bool newestFirst) {
    std::vector<PayrollFileRow> rows;
    if (n <= 0) return rows;
    ledger::items::ScopedTable headers(session, "py003", "PY003A", "payroll_file_list");
    headers->setOrder("PY003A", newestFirst);
    const std::string company = key(list.company, kCompanyWidth);
    bool at = false;
    if (from.empty()) {
        at = headers->seek(company);
    } else {
        session.setNear(true);
        headers->seek(company + key(from, kPayrollNumberWidth));
        session.setNear(false);
        if (!headers->eof() && headers->found()) headers->skip();
        at = !headers->eof();
    }
    if (!at) return rows;
    const auto dueFiles = filesWithChequesDue(session, list);
    if (dueFiles) return readDueFiles(session, *headers, list, *dueFiles, from, n, newestFirst);
    for (; !headers->eof() && int(rows.size()) < n; headers->skip()) {
        if (headers->padded("py300") != company) break;
        if (!listed(*headers, list) || !holdsEmployee(session, *headers, list)) continue;
        if (list.selection == FileSelection::ChequesDue) {  // a reprint
            long long taken = 0;
            PayrollFileRow row = rowOf(session, *headers, list, &taken);
            if (taken > 0) rows.push_back(std::move(row));
        } else {
            rows.push_back(rowOf(session, *headers, list));
        }
    }
    return rows;
}

}  // namespace

std::string drawFreeNumber(db::Session& session, std::string_view company, std::string_view code,
                           const std::function<bool(const std::string&)>& held) {
    const shell::CounterRule rule = shell::counterRule(code);
    const long long numbers = rule.maximum - rule.restart + 1;
    for (long long tries = 0;; ++tries) {
        const std::string number = std::to_string(shell::draw_counter(session, company, code));
        if (tries >= numbers || !held(number)) return number;
    }
}

std::string drawPayrollNumber(db::Session& session, std::string_view company) {
    ledger::items::ScopedTable headers(session, "py003", "PY003A", "payroll_number");
    const std::string c = key(company, kCompanyWidth);
    return drawFreeNumber(session, company, kPayrollFileCounter,
                          [&](const std::string& number) { return headers->seek(c + number); });
}

std::string storedChequeNumber(std::string_view typed) {
    return utf8::padRight(utf8::trimmed(typed), size_t(kChequeNumberWidth));
}

bool chequeLineTaken(const db::Cursor& py004, bool reprint, std::string_view reprintNumber) {
    if (py004.text("py409") != "*") return false;
    if (!reprint) return py004.text("py436").empty();
    const std::string wanted = storedChequeNumber(reprintNumber);
    return !utf8::trimmed(wanted).empty() && py004.padded("py436") == wanted;
}

std::string lineCountText(long long lines) {
    return ("(" + std::to_string(lines) + ")").substr(0, kCountWidth);
}

std::vector<PayrollFileRow> payrollFilesAfter(db::Session& session, const PayrollFileList& list,
                                              const std::string& after, int n) {
    return readFiles(session, list, after, n, true);
}

std::vector<PayrollFileRow> payrollFilesBefore(db::Session& session, const PayrollFileList& list,
                                               const std::string& before, int n) {
    return readFiles(session, list, before, n, false);
}

std::optional<PayrollFileRow> payrollFileRow(db::Session& session, const PayrollFileList& list,
                                             long long recno) {
    ledger::items::ScopedTable headers(session, "py003", "PY003A", "payroll_file_row");
    if (recno <= 0 || recno > headers->recordCount()) return std::nullopt;
    headers->go(recno);
    if (headers->isDeleted() || headers->padded("py300") != key(list.company, kCompanyWidth) ||
        !listed(*headers, list) || !holdsEmployee(session, *headers, list))
        return std::nullopt;
    if (list.selection == FileSelection::ChequesDue) {
        if (!due(filesWithChequesDue(session, list), *headers)) return std::nullopt;
        long long taken = 0;
        PayrollFileRow row = rowOf(session, *headers, list, &taken);
        if (taken == 0) return std::nullopt;
        return row;
    }
    return rowOf(session, *headers, list);
}

std::vector<PayrollFileRow> payrollFiles(db::Session& session, const PayrollFileList& list) {
    return readFiles(session, list, "", std::numeric_limits<int>::max(), true);
}

}  // namespace torq::payroll
