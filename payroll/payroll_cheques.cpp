// The payroll cheque run's rules: number forms, print checks, the plan of
// a run and its cheque rows.
#include "payroll/payroll_cheques.h"

#include <QDateTime>
#include <algorithm>

#include "cheques/cheque_sheets.h"
#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/pay_statements.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_tables.h"
#include "payroll/statement_mail_run.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/mail/smtp.h"
#include "platform/report/output.h"
#include "platform/value/utf8.h"
#include "shell/de_tables.h"
#include "shell/mail_run.h"
#include "shell/mail_settings.h"
#include "shell/report_mail.h"

namespace torq::payroll {

namespace {

// An empty text is not a number here, and neither is one with a sign, a blank or a decimal point.
// `typedNumber` depends on this before it calls std::stoll, which would throw on text without
// digits.
bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The key of a C field: the trimmed text padded to the field's width.
std::string key(std::string_view text, int width) {
    // Trailing blanks in the request make no difference, and the fixed width lets a company key
    // and a payroll number be joined and compared with the `padded` fields of a row.
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

// The stored number of a line of a run, trimmed.
std::string storedTrimmed(std::string_view typed) {
    // Both kinds of number a plan can carry, counted cheque numbers and the deposit reference,
    // pass through here, so they end up in the same form.
    return utf8::trimmed(storedChequeNumber(typed));
}

// A cheque number runs to seven digits (kLargestChequeNumber).
bool fitsLine(std::string_view digits) {
    // The length is tested, not the value, so leading zeros count: "0000012" fits and "00000012"
    // does not. Callers check that the text is digits.
    return digits.size() <= 7;
}

}  // namespace

// Sorts the trimmed text by its shape alone; neither the end number nor the seven-digit limit is
// looked at here. The letters of a reference must be capitals, since the comparison is exact.
StartNumberForm startNumberForm(std::string_view typed) {
    const std::string t = utf8::trimmed(typed);
    if (t.empty()) return StartNumberForm::Empty;
    if (t.size() > kStartNumberWidth) return StartNumberForm::Refused;
    // A leading zero is refused except in a lone "0", which counts as a cheque number here and is
    // turned down by `chequeRunRefusal` for its value. So "120" is Cheque and "0120" is Refused.
    if (allDigits(t)) return t.size() == 1 || t[0] != '0' ? StartNumberForm::Cheque
                                                          : StartNumberForm::Refused;
    if (t.size() == 8 && t.compare(0, 4, "DEFT") == 0 && allDigits(std::string_view(t).substr(4)))
        return StartNumberForm::Reference;
    // "PAY", two digits and a capital or a blank; the blank of "PAY12"
    // is the field's own padding.
    const std::string padded = utf8::padRight(t, kStartNumberWidth);
    // The padding also gives positions 3 to 5 something to read when the text is as short as
    // "PAY".
    if (padded.compare(0, 3, "PAY") == 0 && isDigit(padded[3]) && isDigit(padded[4]) &&
        (padded[5] == ' ' || (padded[5] >= 'A' && padded[5] <= 'Z')))
        return StartNumberForm::Reference;
    return StartNumberForm::Refused;
}

// Returns 0 for whatever is not a plain number: blank, a reference, or more than 18 digits.
// Eighteen digits always fit a long long, so std::stoll cannot overflow. `planChequeRun` reads the
// 0 of a blank end as "no upper limit".
long long typedNumber(std::string_view typed) {
    const std::string t = utf8::trimmed(typed);
    if (!allDigits(t) || t.size() > 18) return 0;
    return std::stoll(t);
}

// Asks the function that words the refusal, so the answer and the message cannot disagree.
bool startNumberAccepted(std::string_view start, std::string_view end) {
    return !startNumberRefusal(start, end);
}

bool endNumberAccepted(std::string_view start, std::string_view end) {
    return !endNumberRefusal(start, end);
}

// Gives the message for a start number that cannot stand, or nothing when it can. A blank start
// passes here; it is `chequeRunRefusal` that insists on one before a run.
std::optional<std::string> startNumberRefusal(std::string_view start, std::string_view end) {
    const std::string t = utf8::trimmed(start);
    const std::string quoted = "\"" + t + "\"";
    switch (startNumberForm(start)) {
        case StartNumberForm::Empty:
        case StartNumberForm::Reference:
            return std::nullopt;
        case StartNumberForm::Refused:
            // Digits are refused by `startNumberForm` for two reasons, and the first character
            // tells which: "0123" has a leading zero, while any other was longer than the field. A
            // text that is both gets the message about zeros.
            if (allDigits(t))
                return t[0] == '0'
                           ? quoted + " is not a cheque number: a cheque number has no leading zeros."
                           : quoted + " is too large: a cheque number has at most 7 digits.";
            return quoted +
                   " is neither a cheque number nor a deposit reference: type the first cheque "
                   "number (digits, no leading zeros), or DEFT and four digits, or PAY, two "
                   "digits and a capital letter.";
        case StartNumberForm::Cheque:
            break;
    }
    // `startNumberForm` measures against the field's width, not against seven digits, so the limit
    // of a cheque number is applied separately.
    if (!fitsLine(t)) return quoted + " is too large: a cheque number has at most 7 digits.";
    const std::string e = utf8::trimmed(end);
    // An end that is not digits is left to `endNumberRefusal`, so a fault there is not blamed on
    // the start. Equal numbers pass and make a run of one cheque.
    if (!e.empty() && allDigits(e) && typedNumber(start) > typedNumber(e))
        return "The first cheque number " + t + " is above the last, " + e + ".";
    return std::nullopt;
}

// A blank end is accepted and leaves the run without an upper limit. The checks go from the text
// itself to its relation with the start, so the first message met is about the end's own form.
std::optional<std::string> endNumberRefusal(std::string_view start, std::string_view end) {
    const std::string e = utf8::trimmed(end);
    if (e.empty()) return std::nullopt;
    const std::string quoted = "\"" + e + "\"";
    if (!allDigits(e)) return quoted + " is not a cheque number: the last cheque number is digits only.";
    if (!fitsLine(e)) return quoted + " is too large: a cheque number has at most 7 digits.";
    // Must come before the comparison below: a reference has the value 0 in `typedNumber`, so no
    // end number would ever be found below it.
    if (startNumberForm(start) == StartNumberForm::Reference) return std::string(kReferenceOnly);
    if (typedNumber(e) < typedNumber(start))
        return "The last cheque number " + e + " is below the first, " +
               utf8::trimmed(start) + ".";
    return std::nullopt;
}

// The form of the start number alone decides between deposit and cheques; the request has no
// separate mark read here.
bool isDirectDeposit(const ChequeRunRequest& request) {
    return startNumberForm(request.start) == StartNumberForm::Reference;
}

// The last check of the whole request before a run, with nothing returned when it may go on.
// `planChequeRun` does not repeat these checks, so a request refused here must not be planned.
std::optional<std::string> chequeRunRefusal(const ChequeRunRequest& request) {
    const std::string start = utf8::trimmed(request.start);
    const std::string end = utf8::trimmed(request.end);
    if (start.empty()) return std::string(kChequeNumberMissing);
    const bool reference = isDirectDeposit(request);
    if (!reference) {
        // A number the field would refuse never gets here by typing; it is
        // checked again, as the run's own, whatever set the field.
        if (startNumberForm(start) != StartNumberForm::Cheque || !fitsLine(start) ||
            typedNumber(start) == 0)
            return std::string(kChequeNumberNotValid);
        // An end of "0" has to be refused, not merely ignored: `planChequeRun` takes the value 0
        // as no limit and would number every line taken.
        if (!end.empty() && (!allDigits(end) || !fitsLine(end) || typedNumber(end) == 0))
            return std::string(kChequeNumberNotValid);
    }
    if (reference && !end.empty()) return std::string(kReferenceOnly);
    // Both texts are known to be digits within seven places by now, so the two values can be
    // compared directly.
    if (!reference && !end.empty() && typedNumber(start) > typedNumber(end))
        return std::string(kChequeRangeNotValid);
    return std::nullopt;
}

// Pairs the lines to be paid with their numbers, in the order of the index. A file that is not
// there returns with `fileFound` false, and one without lines returns with it true and `lines`
// empty. The request must have passed `chequeRunRefusal`: a start that is neither a number nor a
// reference would count from 0.
ChequeRunPlan planChequeRun(db::Session& session, const ChequeRunRequest& request) {
    ChequeRunPlan plan;
    plan.request = request;
    plan.directDeposit = isDirectDeposit(request);
    const std::string company = key(request.company, kCompanyWidth);
    const std::string file = key(request.payrollNumber, kPayrollNumberWidth);
    {
        db::ScopedTable headers(session, "py003", "cheque_run_file", "PY003A");
        session.setExact(true);
        if (!headers->seek(company + file)) return plan;
        plan.fileFound = true;
        plan.file = payStubFile(*headers);
    }
    db::ScopedTable employees(session, "py001", "cheque_run_employee", "PY001A");
    db::ScopedTable lines(session, "py004", "cheque_run_lines", "PY004A");
    long long next = typedNumber(request.start);
    const long long last = typedNumber(request.end);
    const std::string reference = storedTrimmed(request.start);
    if (!lines->seek(company + file)) return plan;
    for (; !lines->eof(); lines->skip()) {
        // The walk starts at the file's first line and ends at the first row of another file,
        // which relies on the index keeping the lines of one file together.
        if (lines->padded("py400") + lines->padded("py401") != company + file) break;
        // Lines are passed over before a number is given out, so a skipped line leaves no gap in
        // the cheque numbers.
        if (!chequeLineTaken(*lines, request.reprint, request.start)) continue;
        if (request.excludeDeposits) {
            // With deposits excluded, an employee with anything in `py118` is left out. One who is
            // not on file has no account to go by and still gets a cheque.
            const bool onFile = employees->seek(company + lines->padded("py402"));
            if (onFile && !utf8::trimmed(employees->text("py118")).empty()) continue;
        }
        PlannedCheque cheque;
        // The record number is kept so that `attachStubs` can return to this line later.
        cheque.recno = lines->recno();
        cheque.employee = lines->text("py402");
        cheque.net = lines->decimal("py408");
        // A deposit run puts the one reference on every line. A cheque run started at 1001 with
        // three lines taken gives 1001, 1002 and 1003.
        cheque.number = plan.directDeposit ? reference : storedTrimmed(std::to_string(next));
        plan.lines.push_back(std::move(cheque));
        if (!plan.directDeposit) {
            ++next;
            // Tested after the line is added, so the end number itself is used: for 100 to 102 the
            // third cheque raises `next` to 103 and the walk stops. Lines beyond that are not in
            // the plan.
            if (last != 0 && next > last) break;
        }
    }
    return plan;
}

// Needs the lines in the order they were numbered, since only the first and last are read. One
// cheque shows a single number, several show "1001 to 1003", and an empty plan gives an empty
// text.
std::string plannedNumbersText(const ChequeRunPlan& plan) {
    if (plan.lines.empty()) return {};
    if (plan.directDeposit) return utf8::trimmed(plan.request.start);
    const std::string& first = plan.lines.front().number;
    const std::string& last = plan.lines.back().number;
    return first == last ? first : first + " to " + last;
}

// Fills in only the stubs that are missing, so a second call on the same plan does not build them
// again. A Cancel leaves by exception between two lines, and the stubs made until then stay in the
// plan.
void attachStubs(db::Session& session, ChequeRunPlan& plan, std::string_view companyOptions,
                 framework::RunProgress* progress) {
    db::ScopedTable lines(session, "py004", "cheque_rows_lines", "PY004A");
    if (progress) progress->begin(QStringLiteral("Cheques"), static_cast<long long>(plan.lines.size()));
    for (PlannedCheque& planned : plan.lines) {
        framework::stopIfRequested(progress);
        if (!planned.stub) {
            lines->go(planned.recno);
            planned.stub = payStubFor(session, plan.file, payStubLine(*lines), companyOptions);
        }
        // Counted for a line that already had its stub too, otherwise the progress would end short
        // of the total announced.
        if (progress) progress->unitDone();
    }
}

// Makes one row per planned line in the same order; `mailPayrollCheques` depends on that when it
// matches rows to employees by position. The stubs are attached first because the loop reads each
// one without testing for it.
std::vector<cheques::ChequeRow> payrollChequeRows(db::Session& session, ChequeRunPlan& plan,
                                                  std::string_view companyOptions,
                                                  const ValueSettings& settings,
                                                  framework::RunProgress* progress) {
    attachStubs(session, plan, companyOptions, progress);
    std::vector<cheques::ChequeRow> rows;
    rows.reserve(plan.lines.size());
    for (const PlannedCheque& planned : plan.lines) {
        const PayStub& stub = *planned.stub;
        cheques::ChequeSource source;
        // Each cheque bears the deposit date of the payroll file, not the day of the run.
        source.date = plan.file.py306;
        source.number = planned.number;
        source.amount = planned.net;
        source.payee = stub.payeeName;
        source.address1 = stub.payeeAddress[0];
        source.address2 = stub.payeeAddress[1];
        source.address3 = stub.payeeAddress[2];
        source.memo = " ";
        source.stub = stub.mmemo;
        cheques::ChequeRow row = cheques::chequeRow(source, settings);
        // These two fields are set after `chequeRow` because it returns a whole new row; set any
        // earlier, they would be lost.
        row.samount.clear();
        row.mmemox = stub.mmemox;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The payroll layout is used unless the first row of `de001` has "*" in `de1p0`; then `de1k2`
// picks among the single-sheet layouts. The end-of-table test comes first so that no field is read
// from an empty table.
std::string payrollChequeLayout(db::Session& session) {
    db::ScopedTable settings(session, "de001", "payroll_cheque_layout", "");
    settings->goTop();
    if (settings->eof() || settings->text("de1p0") != "*") return kPayrollChequeLayout;
    return cheques::chequeLayout(cheques::ChequeStock::SingleSheet, settings->text("de1k2"));
}

report::MemoryTable payrollChequePayer(db::Session& session) {
    const shell::CompanyNameAddress company = shell::readCompanyNameAddress(session);
    return cheques::chequeReportHeader(cheques::kChequesTitle, company.name.toStdString(),
                                       company.address.toStdString(), "");
}

// `verb` is the past participle of what was done, as in "Payroll cheques 1001 to 1003 written for
// 3 lines." The sentence must end in a single full stop, which `chequeMailNote` cuts off to go on.
QString chequeRunNote(const ChequeRunPlan& plan, const char* verb) {
    const size_t n = plan.lines.size();
    if (n == 0) return QStringLiteral("No payroll cheque to print.");
    const QString lines = n == 1 ? QStringLiteral("1 line") : QString("%1 lines").arg(n);
    return QString("%1 %2 %3 for %4.")
        .arg(plan.directDeposit ? "Direct deposit" : "Payroll cheques")
        .arg(QString::fromStdString(plannedNumbersText(plan)))
        .arg(verb)
        .arg(lines);
}

// Cancel can arrive at two stages, as RunStopped while the rows are made and as RenderCancelled
// while the pages are drawn, and both give the same result. Other exceptions pass to the caller.
framework::RunResult writePayrollChequesPdf(db::Session& session, ChequeRunPlan& plan,
                                            std::string_view companyOptions,
                                            const std::vector<std::filesystem::path>& layoutFolders,
                                            const std::string& file,
                                            framework::RunProgress& progress) {
    const framework::RunResult cancelled{QStringLiteral("Cancelled: no file was written."), true,
                                         {}};
    // A file that was not found has no lines either, so both cases read "No payroll cheque to
    // print."
    if (!plan.fileFound || plan.lines.empty()) return {chequeRunNote(plan, "written"), false, {}};
    std::vector<cheques::ChequeRow> rows;
    try {
        rows = payrollChequeRows(session, plan, companyOptions, session.valueSettings(), &progress);
    } catch (const framework::RunStopped&) {
        return cancelled;
    }
    report::RenderOptions options;
    options.keepGoing = framework::rowsCountedTo(progress, QStringLiteral("Cheques written"));
    try {
        cheques::writeChequeSheetsPdf(layoutFolders, rows, payrollChequeLayout(session), file,
                                      options, {payrollChequePayer(session)});
    } catch (const report::RenderCancelled&) {
        return cancelled;
    }
    return {chequeRunNote(plan, "written"), false, {}};
}

// Adds the counts to the run's sentence: "Payroll cheques 1001 to 1003 e-mailed for 3 lines, 2
// sent, 1 without a message." An empty plan keeps its own sentence without counts.
QString chequeMailNote(const ChequeRunPlan& plan, long long sent, long long notSent) {
    QString text = chequeRunNote(plan, "e-mailed");
    if (plan.lines.empty()) return text;
    text.chop(1);
    return text + QString(", %1 sent, %2 without a message.").arg(sent).arg(notSent);
}

namespace {
constexpr const char* kEmployeeMailSubject = "Payroll Check";
constexpr const char* kRunMailSubject = "Payroll Checks";
}  // namespace

// Sends each employee a PDF holding that employee's cheque alone. `rows` must come from
// `payrollChequeRows` on this same plan, since row i goes to the employee of line i; a different
// order would send cheques to the wrong people.
framework::RunResult mailPayrollCheques(
    db::Session& data, const ChequeRunPlan& plan, const std::vector<cheques::ChequeRow>& rows,
    const framework::AppGlobals& g, framework::MessageService& messages,
    const std::filesystem::path& graphics, const std::vector<std::filesystem::path>& layoutFolders,
    framework::RunProgress& progress, ChequeMailCounts& counts) {
    counts = {};
    const std::string layout = payrollChequeLayout(data);
    const report::MemoryTable payer = payrollChequePayer(data);
    const std::string payroll = utf8::trimmed(plan.file.py301);
    const std::string company = utf8::trimmed(g.gcdealercode.toStdString());
    // The shorter of the two lists sets the count, so neither index can run past its end.
    const size_t total = std::min(rows.size(), plan.lines.size());
    // Every cheque not sent, with why, told in one box when the run ends.
    shell::MailRun run(g, progress, static_cast<long long>(total));
    for (size_t i = 0; i < total && run.goOn(); ++i) {
        const std::string employee = utf8::trimmed(plan.lines[i].employee);
        std::string address, name, first, middle, last;
        {
            // An employee who is not found leaves the address empty, so the cheque is skipped
            // below with a warning.
            ledger::items::ScopedTable master(data, "py001", "PY001A", "cheque_mail_employee");
            if (seekEmployee(*master, company, employee)) {
                address = master->text("py1f4");
                first = master->text("py102");
                middle = master->text("py103");
                last = master->text("py104");
                // The inner trim removes the blank left by an empty middle name, so "Ann", "" and
                // "Lee" give "Ann Lee" with one blank.
                name = utf8::trimmed(utf8::trimmed(first) + " " + utf8::trimmed(middle)) + " " +
                       utf8::trimmed(last);
            }
        }
        // No address, or one without an at sign: the number is used, nothing is sent.
        if (!shell::emailAddressUsable(address)) {
            run.skip(statementAddressWarning(employee, first, middle, last));
            continue;
        }
        const QDateTime now = QDateTime::currentDateTime();
        const shell::MailFiles files(
            shell::reportAttachmentName(g, now, "-#" + payroll, {}, employee));
        bool written = false;
        try {
            // The writer's own answer and the check of the file must both hold. An exception
            // counts as not written, so one failing cheque is reported and the run goes on to the
            // next.
            written = cheques::writeChequeSheetsPdf(layoutFolders, {rows[i]}, layout, files.pdf(),
                                                    {}, {payer}) &&
                      shell::MailFiles::written(files.pdf());
        } catch (const std::exception&) {
            written = false;
        }
        const std::string who = "The cheque of employee (" + employee + ")  " + name;
        if (!written) {
            // No message goes without its cheque.
            run.skip(who + " could not be written as a PDF file: nothing was sent.");
            continue;
        }
        shell::ReportMail mail =
            shell::reportMail(g, address, kEmployeeMailSubject, now, graphics, files.pdf());
        mail.recipientName = name;
        // The files go after the pause that follows the message.
        run.send(shell::reportMessage(mail), who);
    }
    run.tellUnsent(messages, "cheque");
    counts.mailed = run.sent();
    // Everything not sent is counted, whatever the reason, including cheques never reached after a
    // stop: 5 cheques with 3 sent give 2. The counts are set before the stopped result is
    // returned, so the caller has them in both cases.
    counts.notMailed = static_cast<long long>(total) - run.sent();
    if (const std::optional<QString> stopped = run.stoppedNote("cheques e-mailed"))
        return {*stopped, true, {}};
    return {chequeMailNote(plan, counts.mailed, counts.notMailed), false, {}};
}

// Mails the whole run as one PDF to a single address. The returned text is
// `kChequeRunPdfNotWritten` when there is no PDF, in which case nothing is sent, and otherwise
// whatever mail::send answers. `files` is declared at function level so that it outlives the
// sending.
std::string mailPayrollChequeRun(db::Session& data, const std::vector<cheques::ChequeRow>& rows,
                                 const std::string& layout,
                                 const std::vector<std::filesystem::path>& layoutFolders,
                                 const framework::AppGlobals& g, const std::string& address,
                                 const std::filesystem::path& graphics) {
    const QDateTime now = QDateTime::currentDateTime();
    const shell::MailFiles files(shell::reportAttachmentName(g, now, "-PY"));
    bool written = false;
    try {
        written = cheques::writeChequeSheetsPdf(layoutFolders, rows, layout, files.pdf(), {},
                                                {payrollChequePayer(data)}) &&
                  shell::MailFiles::written(files.pdf());
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) return kChequeRunPdfNotWritten;
    return mail::send(shell::mailConnection(g),
                      shell::reportMessage(
                          shell::reportMail(g, address, kRunMailSubject, now, graphics, files.pdf())));
}

}  // namespace torq::payroll
