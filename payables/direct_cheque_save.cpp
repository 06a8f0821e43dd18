// The direct cheque's save: its checks, the void row, the posting and its
// records, the vehicle costs (the stock's share as pending work), the next
// cheque number and the master-file additions.
#include "payables/direct_cheque_save.h"

#include "cheques/cheque_records.h"
#include "framework/marlock.h"
#include "ledger/integration_record.h"
#include "ledger/period_checks.h"
#include "ledger/post_gl_batch.h"
#include "payables/direct_cheque_print.h"
#include "payables/payable_access.h"
#include "payables/payment_records.h"
#include "payables/supplier_rules.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/pending_work.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_lines.h"
#include "shell/counters.h"
#include "shell/fiscal_calendar.h"

namespace torq::payables {
namespace {

using detail::ScopedTable;
using detail::trimmed;
using ledger::LedgerMessage;

constexpr const char* kVehicleWork = "payables.cheque_vehicle_cost";
constexpr int kStop = 16;
constexpr int kQuestion = 48;
constexpr size_t kDescriptionWidth = 100;

std::string money2(const Decimal& d) {
    return d.rounded(2).toString(2);
}

bool isSupervisor(const std::string& user) {
    return detail::upper(trimmed(user)) == "SUPERVISOR";
}

ledger::FiscalYear yearOf(const DirectChequeValues& v) {
    if (v.previousYear) return ledger::FiscalYear::Previous;
    if (v.futureYear) return ledger::FiscalYear::Future;
    return ledger::FiscalYear::Current;
}

// Whether the date lies in the calendar month of the chosen period.
bool dateInPeriod(db::Session& session, const DirectChequeValues& v) {
    return !directChequeDateConflicts(shell::FiscalCalendar::ofCompany(session),
                                      v.previousYear ? "LY"
                                      : v.futureYear ? "FY"
                                                     : "CY",
                                      v.period, v.date);
}

LedgerMessage customerQuestion() {
    return {
        " [WARNING] \nPLEASE VERIFY THAT YOU HAVE POSTED THE TOTAL $AMOUNT$ TO ACCOUNTS "
        "RECEIVABLE\nOTHERWISE, ACCOUNTING MANAGER MUST ENTER JOURNAL ENTRY(s) TO COMPLETE "
        "THIS TRANSACTION\nie [DEBIT] BANK and [CREDIT] ACCOUNTS RECEIVABLE\n\nARE YOU SURE "
        "YOU WANT TO UPDATE?",
        kQuestion, "Warning", false};
}

// Steps 1 to 3; an empty list and true when the save may go on.
bool checksPass(db::Session& session, const DirectChequeValues& v, const DirectChequeAsk& ask,
                DirectChequeResult& result) {
    const auto refuse = [&](LedgerMessage m) {
        result.outcome = DirectChequeOutcome::Refused;
        result.messages.push_back(std::move(m));
        return false;
    };
    if (v.period < 1 || v.period > 12)
        return refuse({"THE FISCAL PERIOD MUST LIE BETWEEN 1 AND 12", kStop, "Warning", false});
    if (!v.voided) {
        Decimal lines;
        for (const DirectChequeLine& l : v.lines) lines += l.amount.rounded(2);
        if (lines != v.amount.rounded(2)) return refuse(ledger::batchNotInBalanceMessage());
    }
    if (!dateInPeriod(session, v)) {
        // The supervisor may post outside the period, never without a date.
        if (!isSupervisor(v.userId) || v.date.isEmpty())
            return refuse(directChequeDateMessage(false));
        if (!ask || !ask(directChequeDateMessage(true))) {
            result.outcome = DirectChequeOutcome::Stopped;
            return false;
        }
    }
    if (!v.voided) {
        const ledger::FiscalYear year = yearOf(v);
        if (ledger::isPeriodClosed(session, year, v.period))
            return refuse(ledger::periodClosedMessage(v.period));
    }
    // Every line and the bank are tested and reported; a future year has no
    // locks of its own, the current year's hold. A void posts nothing: only
    // the locks stop it.
    const ledger::FiscalYear year = yearOf(v);
    const ledger::FiscalYear lockYear =
        year == ledger::FiscalYear::Future ? ledger::FiscalYear::Current : year;
    std::vector<std::string> accounts;
    for (const DirectChequeLine& l : v.lines) accounts.push_back(trimmed(l.account));
    accounts.push_back(trimmed(v.bank));
    for (const std::string& account : accounts) {
        const ledger::AccountLock lock =
            ledger::accountLock(session, trimmed(v.company), lockYear, v.period, account);
        if (!lock.found && !v.voided)
            result.messages.push_back(ledger::accountNotFoundMessage(account));
        else if (lock.found && lock.locked)
            result.messages.push_back(ledger::accountLockedMessage(account, lock.lockPeriod));
    }
    if (!result.messages.empty()) {
        result.outcome = DirectChequeOutcome::Refused;
        return false;
    }
    if (v.toCustomer && (!ask || !ask(customerQuestion()))) {
        result.outcome = DirectChequeOutcome::Stopped;
        return false;
    }
    return true;
}

// --- the vehicles ---------------------------------------------------------------------------

ledger::ReceiptVehicleContext vehicleContext(const DirectChequeValues& v,
                                             ledger::VehicleSide side) {
    ledger::ReceiptVehicleContext c{trimmed(v.company), v.vehicleInventory, v.vehicleAccounts};
    c.sign = 1;
    c.side = side;
    return c;
}

bool perLineMode(const DirectChequeValues& v) {
    return v.costOption && v.applyLines;
}

// The applications of a save as pending work for the stock's file.
db::PendingWork vehicleWork(const DirectChequeValues& v) {
    db::PendingWork work;
    work.kind = kVehicleWork;
    work.target = v.vehicleInventory + "ve001";
    const ledger::ReceiptVehicleAccounts& a = v.vehicleAccounts;
    work.set("company", trimmed(v.company))
        .set("prefix", v.vehicleInventory)
        .set("gl530", a.newStock)
        .set("gl531", a.usedStock)
        .set("gl532", a.demo)
        .set("gl570", a.wholesale)
        .set("gl510", a.gst)
        .set("gl511", a.pst)
        .set("gl513", a.usTax)
        .set("mode", perLineMode(v) ? "L" : "P")
        .set("period", std::to_string(v.period))
        .set("cheque", trimmed(v.cheque))
        .set("date", std::to_string(v.date.dayNumber()))
        .set("supplier", trimmed(v.supplier))
        .set("payee", v.payee.name);
    size_t n = 0;
    const auto add = [&](const std::string& account, const std::string& text,
                         const Decimal& amount) {
        const std::string i = std::to_string(n++);
        work.set("a" + i, account).set("t" + i, text).set("m" + i, amount.toString());
    };
    if (perLineMode(v)) {
        for (const DirectChequeLine& l : v.lines) add(trimmed(l.account), l.control, l.amount);
    } else {
        for (const DirectChequeVehicle& x : v.vehicles) add({}, x.vinOrStock, x.amount);
    }
    work.set("n", std::to_string(n));
    return work;
}

// Applies the lines or the vehicle lines of `work` on one side.
void applyVehicleWork(db::Session& session, const ledger::ReceiptVehicleContext& context,
                      const db::PendingWork& work) {
    const int period = std::stoi(work.value("period"));
    const ledger::PairLine line{work.value("cheque"),
                                Date::fromDayNumber(std::stoi(work.value("date"))),
                                work.value("payee"), work.value("supplier")};
    const bool perLine = work.value("mode") == "L";
    const long long n = std::stoll(work.value("n"));
    for (long long k = 0; k < n; ++k) {
        const std::string i = std::to_string(k);
        const Decimal amount = Decimal::parse(work.value("m" + i));
        if (perLine)
            ledger::apply_receipt_line_cost(session, context, work.value("a" + i),
                                            work.value("t" + i), amount, period);
        else
            ledger::apply_receipt_pair_cost(session, context, work.value("t" + i), amount, line);
    }
}

ledger::ReceiptVehicleContext contextOfWork(const db::PendingWork& work, ledger::VehicleSide side) {
    ledger::ReceiptVehicleContext c;
    c.company = work.value("company");
    c.vehicleInventory = work.value("prefix");
    c.accounts = {work.value("gl530"), work.value("gl531"), work.value("gl532"),
                  work.value("gl570"), work.value("gl510"), work.value("gl511"),
                  work.value("gl513")};
    c.sign = 1;
    c.side = side;
    return c;
}

// The deal side now, in the company's unit; the stock side as pending work
// (done at once when the stock shares the unit's transaction).
void applyVehicles(db::Session& session, const DirectChequeValues& v) {
    const db::PendingWork work = vehicleWork(v);
    if (work.value("n") == "0") return;
    applyVehicleWork(session, vehicleContext(v, ledger::VehicleSide::Deals), work);
    session.addPending(work);
}

// --- the records ----------------------------------------------------------------------------

cheques::ChequeRecord recordOf(const DirectChequeValues& v) {
    cheques::ChequeRecord c;
    c.company = trimmed(v.company);
    c.supplier = trimmed(v.supplier);
    c.number = trimmed(v.cheque);
    c.date = v.date;
    c.currency = trimmed(v.currency);
    c.bank = trimmed(v.bank);
    return c;
}

void raiseNextCheque(db::Session& session, const DirectChequeValues& v) {
    const long long number = chequeNumberValue(trimmed(v.cheque));
    if (number != 0) shell::raiseChequeCounter(session, trimmed(v.company), number);
}

void addToMasterFile(db::Session& session, const DirectChequeValues& v,
                     DirectChequeResult& result) {
    if (!v.addToMasterFile) return;
    if (v.book == PayeeBook::Other) {
        add_to_payee_book(session, trimmed(v.company), v.payee);
    } else if (v.book == PayeeBook::Supplier) {
        const SupplierAddition added = add_to_supplier_file(session, trimmed(v.company), v.payee);
        result.supplierAdded = added.code;
        if (!added.message.empty())
            result.messages.push_back({added.message, kQuestion, "Warning", false});
    }
}

void writeVoid(db::Session& session, const DirectChequeValues& v) {
    cheques::ChequeRecord c = recordOf(v);
    c.payee = std::string(
        utf8::leftChars(cheques::kVoidPayeePrefix + v.payee.name, cheques::kChequePayeeWidth));
    c.voided = true;
    detail::asPayable([&] { cheques::write_written_cheque(session, c); });
}

void raiseSupplierPaid(db::Session& session, long long recno, const Decimal& amount) {
    ScopedTable suppliers(session, "su001");
    suppliers->go(recno);
    framework::marlock(*suppliers);
    suppliers->replace("su167", (suppliers->decimal("su167") + amount).rounded(2));
    suppliers->unlock();
}

// Steps 5 to 15 inside the unit; false with the posting's refusals.
bool post(db::Session& session, const DirectChequeValues& v, DirectChequeResult& result) {
    const std::string company = trimmed(v.company);
    const std::string cheque = trimmed(v.cheque);
    const Decimal amount = v.amount.rounded(2);
    const std::string batch =
        ledger::get_batch_number(session, company, shell::Drawer::OtherScreen);
    if (v.toCustomer) {
        receivables::ReceivableLine d;
        d.company = company;
        d.account = trimmed(v.customer);
        d.document = detail::zeroFilled(shell::draw_counter(session, company, "009"), 7);
        d.type = "D/N";
        d.date = v.date;
        d.amount = amount;
        d.currency = trimmed(v.currency);
        d.payment = cheque;
        d.remarks = "*TSFR";
        d.batch = batch;
        receivables::add_document_line(session, d);
        result.receivable = d.document;
    }
    const long long syncId = shell::draw_counter(session, company, "022");

    const std::optional<ledger::IntegrationRecord> integration =
        ledger::readIntegrationRecord(session, company);
    const std::string apControl = integration ? trimmed(integration->account("gl523")) : "";
    ledger::PostingContext context;
    context.company = company;
    context.userId = trimmed(v.userId);
    context.dealerType = v.dealerType;
    context.retainedEarnings = integration ? integration->retainedEarnings : "";
    context.vehicleInventory = v.vehicleInventory;
    context.drawer = shell::Drawer::OtherScreen;
    ledger::GlBatch gl;
    gl.year = yearOf(v);
    gl.period = v.period;
    gl.batchNumber = batch;
    Decimal apTotal;
    for (const DirectChequeLine& l : v.lines) {
        ledger::EntryLine e;
        e.date = v.date;
        e.type = "INV";
        e.description = l.description;
        e.debitAccount = trimmed(l.account);
        e.debitAmount = l.amount;
        e.controlNumber = l.control;
        e.controlAsGiven = true;
        e.syncId = syncId;
        gl.lines.push_back(std::move(e));
        if (!apControl.empty() && trimmed(l.account) == apControl) apTotal += l.amount.rounded(2);
    }
    ledger::EntryLine bank;
    bank.date = v.date;
    bank.type = "CHK";
    bank.description = std::string(utf8::leftChars(v.payee.name, kDescriptionWidth));
    bank.creditAccount = trimmed(v.bank);
    bank.creditAmount = amount;
    bank.chequeNumber = cheque;
    bank.syncId = syncId;
    gl.lines.push_back(std::move(bank));
    ledger::PostingChecks checks;
    checks.closedPeriod = true;
    checks.accountLocks = true;
    const ledger::PostingResult posted = ledger::post_gl_batch(session, context, gl, checks);
    if (!posted.posted) {
        result.messages = posted.messages;
        return false;
    }

    bool supplierPayee = false;
    if (!trimmed(v.supplier).empty())
        if (const auto supplier = find_supplier(session, company, trimmed(v.supplier))) {
            raiseSupplierPaid(session, supplier->recno, amount);
            supplierPayee = true;
        }

    cheques::ChequeRecord c = recordOf(v);
    c.payee = v.payee.name;
    const std::array<std::string, 3> address = directChequeAddressBlock(
        {v.payee.address1, v.payee.address2, v.payee.city, v.payee.province, v.payee.postal});
    c.address1 = address[0];
    c.address2 = address[1];
    c.address3 = address[2];
    c.amount = amount;
    std::vector<DirectChequeStubLine> stubLines;
    for (const DirectChequeLine& l : v.lines)
        stubLines.push_back({l.account, l.description, l.control, l.amount});
    c.stub = directChequeStub(stubLines);
    c.syncId = syncId;
    c.memo = directChequeMemo(v.memo);
    c.batch = batch;
    result.queued = cheque.empty();
    if (result.queued) {
        detail::asPayable([&] { cheques::write_queued_cheque(session, c); });
    } else {
        detail::asPayable([&] { cheques::write_written_cheque(session, c); });
        detail::asPayable([&] { cheques::write_outstanding_cheque_item(session, c); });
    }

    if (supplierPayee && !apControl.empty() && !apTotal.isZero()) {
        const PaymentLines lines{company, trimmed(v.supplier),        v.date, trimmed(v.currency),
                                 cheque,  result.queued ? syncId : 0, {}};
        result.onAccount = add_onaccount_item(session, lines, apTotal);
    }

    applyVehicles(session, v);
    result.batchNumber = batch;
    result.syncId = syncId;
    return true;
}

bool saveInUnit(db::Session& session, const DirectChequeValues& v, DirectChequeResult& result) {
    db::holdWriteLock(session, "gl001");
    if (v.voided) {
        writeVoid(session, v);
    } else if (!post(session, v, result)) {
        result.outcome = DirectChequeOutcome::Refused;
        return false;
    }
    raiseNextCheque(session, v);
    addToMasterFile(session, v, result);
    result.outcome = v.voided ? DirectChequeOutcome::Voided : DirectChequeOutcome::Saved;
    return true;
}

}  // namespace

long long chequeNumberValue(const std::string& cheque) {
    long long n = 0;
    for (const char ch : std::string(utf8::trim(cheque))) {
        if (ch < '0' || ch > '9') break;
        if (n > 99999999) break;
        n = n * 10 + (ch - '0');
    }
    return n;
}

DirectChequeResult save_direct_cheque(db::Session& session, const DirectChequeValues& v,
                                      const DirectChequeAsk& ask) {
    detail::checkedCompany(v.company);
    DirectChequeResult result;
    db::Session::SettingsGuard keep(session);
    if (!checksPass(session, v, ask, result)) return result;
    if (session.inTransaction()) {
        saveInUnit(session, v, result);
        return result;
    }
    try {
        db::Session::Transaction unit(session);
        if (saveInUnit(session, v, result)) unit.commit();
    } catch (const db::PendingLeft& e) {
        result.messages.push_back(
            {"The check is saved; its share in the vehicle stock (" + e.file() +
                 ") will be completed when that file is reachable: " + e.what(),
             kQuestion, "Warning", false});
    }
    return result;
}

void declareDirectChequeWork(db::Catalogue& catalogue) {
    catalogue.declarePendingWork(kVehicleWork, [](db::Session& session, const db::PendingWork& w) {
        // The stock's file is held before its costs are read, so that what
        // is read is what the share raises.
        db::holdWriteLock(session, w.value("prefix") + "ve001");
        applyVehicleWork(session, contextOfWork(w, ledger::VehicleSide::Stock), w);
    });
}

}  // namespace torq::payables
