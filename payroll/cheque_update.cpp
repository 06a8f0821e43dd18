// The payroll cheque run's update: the five writes of each line in one unit.
#include "payroll/cheque_update.h"

#include <map>

#include "cheques/cheque_records.h"
#include "framework/marlock.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

constexpr const char* kPlaceholder = ".Payroll";
constexpr int kControlWidth = 15;
constexpr const char* kNoBatch = "PAY";

std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

// A ".Payroll" line of the future year, as read once for the whole update.
struct FutureLine {
    long long recno = 0;
    Date date;
    Decimal amount;
    std::string batch;
    bool numbered = false;
};

// Whether a ".Payroll" line belongs to the payroll line: "CHK", dated the
// file's pay ending or deposit date, for minus the net pay or minus the
// advances repaid.
bool belongs(const std::string& type, Date date, const Decimal& amount, const PayStubFile& file,
             const Decimal& net, const Decimal& advances) {
    if (type != "CHK") return false;
    if (date != file.py305 && date != file.py306) return false;
    return amount == -net || amount == -advances;
}

class LedgerNumbering {
  public:
    LedgerNumbering(db::Session& session, const std::string& company)
        : company_(company),
          current_(session, "gl003", "cheque_update_gl003", "GL003B"),
          previous_(session, "gl004", "cheque_update_gl004", "GL004B"),
          future_(session, "gl007", "cheque_update_gl007", "") {
        readFuture();
    }

    // Numbers the employee's lines of the payroll line; returns the batch
    // of the last one numbered, empty when none was.
    std::string number(const std::string& employee, const PayStubFile& file, const Decimal& net,
                       const Decimal& advances, const std::string& cheque) {
        std::string batch;
        const std::string wanted = company_ + key(employee, kControlWidth) + key(kPlaceholder, 8);
        const std::pair<db::ScopedTable*, const char*> years[] = {{&current_, "gl3"},
                                                                   {&previous_, "gl4"}};
        for (const auto& [lines, p] : years) {
            db::Cursor& c = **lines;
            const std::string f(p);
            std::vector<long long> matching;
            if (c.seek(wanted)) {
                for (; !c.eof(); c.skip()) {
                    if (c.padded(f + "00") + c.padded(f + "11") + c.padded(f + "12") != wanted) break;
                    if (belongs(c.text(f + "05"), c.date(f + "04"), c.decimal(f + "07"), file, net,
                                advances))
                        matching.push_back(c.recno());
                }
            }
            for (long long recno : matching) {
                c.go(recno);
                batch = c.text(f + "08");
                c.replace(f + "12", Value::character(cheque));
            }
        }
        const auto found = futureLines_.find(key(employee, kControlWidth));
        if (found != futureLines_.end()) {
            for (FutureLine& l : found->second) {
                if (l.numbered || !belongs("CHK", l.date, l.amount, file, net, advances)) continue;
                future_->go(l.recno);
                future_->replace("gl712", Value::character(cheque));
                l.numbered = true;
                batch = l.batch;
            }
        }
        return batch;
    }

  private:
    // The future year's ".Payroll" "CHK" lines of the company, by control
    // number: the table has no tag for them, so it is read once.
    void readFuture() {
        future_->scan({db::Condition([&](const db::Cursor& l) {
                           return l.padded("gl700") == company_ &&
                                  l.text("gl712") == kPlaceholder && l.text("gl705") == "CHK";
                       }),
                       {},
                       false},
                      [&](db::Cursor& l) {
                          futureLines_[l.padded("gl711")].push_back(
                              {l.recno(), l.date("gl704"), l.decimal("gl707"), l.text("gl708")});
                      });
    }

    std::string company_;
    db::ScopedTable current_, previous_, future_;
    std::map<std::string, std::vector<FutureLine>> futureLines_;
};

// The first history row of the employee and register with no cheque
// number and the net pay, given the number.
void numberHistory(db::Cursor& history, const std::string& company, const std::string& employee,
                   const std::string& registerNumber, const Decimal& net,
                   const std::string& cheque) {
    const std::string wanted =
        company + key(employee, kEmployeeWidth) + key(registerNumber, kPayrollNumberWidth);
    if (!history.seek(wanted)) return;
    for (; !history.eof(); history.skip()) {
        if (history.padded("py500") + history.padded("py502") + history.padded("py501") !=
            wanted)
            return;
        if (history.text("py503").empty() && history.decimal("py505") == net) {
            history.replace("py503", Value::character(cheque));
            return;
        }
    }
}

std::string payrollBank(db::Session& session, const std::string& company) {
    db::ScopedTable accounts(session, "py006", "cheque_update_accounts", "PY006A");
    return accounts->seek(company) ? accounts->text("py614") : std::string();
}

}  // namespace

std::string alreadyNumberedMessage(const std::vector<std::string>& employees) {
    std::string names;
    for (const std::string& e : employees) names += (names.empty() ? "" : ", ") + e;
    return "The cheques of these employees were already entered by another run: " + names +
           ". Nothing was updated.";
}

ChequeUpdateResult clear_journal(db::Session& session, const ChequeRunPlan& plan,
                                 const ChequeUpdateSettings& settings) {
    const std::string company = key(plan.request.company, kCompanyWidth);
    const std::string file = key(plan.request.payrollNumber, kPayrollNumberWidth);
    return db::inUnit(
        session,
        [&]() -> ChequeUpdateResult {
            ChequeUpdateResult result;
            {
                db::ScopedTable headers(session, "py003", "cheque_update_file", "PY003A");
                session.setExact(true);
                if (!plan.fileFound || !headers->seek(company + file)) return result;
            }
            db::ScopedTable lines(session, "py004", "cheque_update_lines", "PY004A");
            // Each planned line is claimed: locked, and still a posted line
            // of the file without a number.
            std::vector<long long> recnos;
            for (const PlannedCheque& l : plan.lines) recnos.push_back(l.recno);
            for (long long held : lines->lockRows(recnos)) {
                lines->go(held);
                framework::marlock(*lines);
            }
            for (const PlannedCheque& l : plan.lines) {
                lines->go(l.recno);
                const bool still = !lines->eof() && !lines->isDeleted() &&
                                   lines->padded("py400") == company &&
                                   lines->padded("py401") == file &&
                                   lines->text("py402") == l.employee &&
                                   chequeLineTaken(*lines, false, {});
                if (!still) result.alreadyNumbered.push_back(l.employee);
            }
            if (!result.alreadyNumbered.empty()) {
                result.message = alreadyNumberedMessage(result.alreadyNumbered);
                return result;
            }

            const std::string bank = payrollBank(session, company);
            db::ScopedTable history(session, "py005", "cheque_update_history", "PY005B");
            LedgerNumbering ledger(session, company);
            std::string runBatch;
            Decimal depositTotal;
            std::vector<cheques::ChequeRecord> cheques;
            cheques.reserve(plan.lines.size());
            std::vector<std::pair<long long, db::FieldValues>> numbers;
            numbers.reserve(plan.lines.size());
            for (const PlannedCheque& l : plan.lines) {
                lines->go(l.recno);
                const PayStubLine line = payStubLine(*lines);
                const PayStub stub =
                    l.stub ? *l.stub
                           : payStubFor(session, plan.file, line, settings.companyOptions);
                numbers.push_back({l.recno, {{"py436", Value::character(l.number)}}});
                numberHistory(*history, company, l.employee, plan.file.py307, l.net, l.number);
                const std::string batch =
                    ledger.number(l.employee, plan.file, line.py408, line.py445, l.number);
                if (!batch.empty()) runBatch = batch;

                cheques::ChequeRecord cheque;
                cheque.company = plan.request.company;
                cheque.number = l.number;
                cheque.date = plan.file.py306;
                cheque.payee = stub.payeeName;
                cheque.address1 = stub.payeeAddress[0];
                cheque.address2 = stub.payeeAddress[1];
                cheque.address3 = stub.payeeAddress[2];
                cheque.amount = l.net;
                cheque.currency = settings.country;
                cheque.stub = stub.registerMemo;
                cheque.bank = bank;
                cheque.printed = true;
                if (plan.directDeposit) {
                    depositTotal += l.net;
                } else {
                    cheque.batch = batch.empty() ? kNoBatch : batch;
                    ++result.bankItems;
                }
                cheques.push_back(std::move(cheque));
                ++result.lines;
            }
            lines->replaceEach(numbers);
            cheques::write_written_cheques(session, cheques, !plan.directDeposit);
            // A run that took no line has nothing to clear at the bank.
            if (plan.directDeposit && !plan.lines.empty()) {
                cheques::ChequeRecord summary;
                summary.company = plan.request.company;
                summary.number = utf8::trimmed(plan.request.start);
                summary.date = plan.file.py306;
                summary.payee = "PAYROLL REGISTER #" + plan.file.py307;
                summary.amount = depositTotal;
                summary.bank = bank;
                summary.batch = runBatch.empty() ? kNoBatch : runBatch;
                cheques::write_outstanding_cheque_item(session, summary);
                ++result.bankItems;
            }
            result.updated = true;
            return result;
        },
        "py004");
}

}  // namespace torq::payroll
