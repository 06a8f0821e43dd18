// The receipt entry's Save: checks, the credit application, the receipt's
// one unit of records, its direct posting; and the zero-balance clearing.
#include "receivables/receipt_save.h"

#include <QString>

#include <map>
#include <optional>

#include "framework/app_globals.h"
#include "ledger/fiscal_year.h"
#include "ledger/period_checks.h"
#include "platform/db/session.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

constexpr int kWarningIcon = 48;
constexpr int kStopIcon = 16;

ledger::LedgerMessage warning(const char* middle) {
    ledger::LedgerMessage m;
    m.text =
        std::string(" [WARNING] \n") + middle + "\nARE YOU SURE YOU WANT TO CONTINUE WITH UPDATE?";
    m.icon = kWarningIcon;
    m.title = "Warning";
    return m;
}

bool isCredit(std::string_view type) {
    const std::string t = detail::trimmed(type);
    return t == "C/N" || t == "O/A";
}

// The message of an item that is no longer among the open items.
ledger::LedgerMessage notOpenMessage(const ReceiptItem& item) {
    ledger::LedgerMessage m;
    m.text = "INVOICE " + detail::trimmed(item.document) + " OF " + detail::trimmed(item.account) +
             " IS NO LONGER OPEN\nNOTHING HAS BEEN UPDATED";
    m.icon = kStopIcon;
    m.title = "Warning";
    return m;
}

struct OpenState {
    Decimal balance;
    std::string lastReceivable;  // ar112 of the last line
};

// The balance of a document's open lines; none when it has left the open
// items.
std::optional<OpenState> stateOf(const std::vector<ReceivableLine>& lines) {
    if (lines.empty()) return std::nullopt;
    OpenState s;
    for (const ReceivableLine& l : lines) s.balance = s.balance + l.amount;
    s.lastReceivable = lines.back().receivableAccount;
    return s;
}

// The item's open lines read now.
std::optional<OpenState> openState(OpenItems& open, const std::string& company,
                                   const ReceiptItem& item) {
    return stateOf(open.lines(company, item.account, item.document));
}

// The first ticked item that is no longer open, if any.
const ReceiptItem* firstNotOpen(OpenItems& open, const std::string& company,
                                const std::vector<ReceiptItem>& items) {
    for (const ReceiptItem& item : items)
        if (item.ticked && !openState(open, company, item)) return &item;
    return nullptr;
}

ReceivableLine laterLine(const ReceiptEntryValues& v, const std::string& company) {
    ReceivableLine l;
    l.company = company;
    l.interCompany = v.interCompany;
    l.receivableAccount = v.receivableAccount;
    return l;
}

// (A): the passes of a credit application, inside the caller's unit.
void applyCredit(OpenItems& open, const ReceiptEntryValues& v, const std::string& company,
                 ReceiptSaveResult& result) {
    std::vector<ReceiptItem> items = v.items;
    const char* wanted = v.credit == CreditApplication::CreditNote ? "C/N" : "O/A";
    for (;;) {
        ReceiptItem* credit = nullptr;
        std::vector<ReceiptItem*> invoices;
        for (ReceiptItem& item : items) {
            if (!item.ticked) continue;
            if (isCredit(item.type)) {
                if (!credit) credit = &item;
            } else {
                invoices.push_back(&item);
            }
        }
        if (!credit || invoices.empty() || detail::trimmed(credit->type) != wanted) return;
        const bool creditNote = detail::trimmed(credit->type) == "C/N";
        // The credit still available: what the user left in the row, no more
        // than the item holds now.
        Decimal available = -credit->applied;
        const OpenState creditNow = *openState(open, company, *credit);
        if (available > -creditNow.balance) available = -creditNow.balance;

        Decimal applied;
        for (ReceiptItem* invoice : invoices) {
            const OpenState now = *openState(open, company, *invoice);
            if (now.balance.sign() <= 0 || available.sign() <= 0) continue;
            const Decimal amount = now.balance > available ? available : now.balance;
            ReceivableLine l = laterLine(v, company);
            l.account = invoice->account;
            l.document = invoice->document;
            l.type = creditNote ? "C/N" : "REC";
            l.date = credit->date;
            l.amount = -amount;
            l.currency = credit->currency.substr(0, 3);
            l.payment =
                creditNote ? "{" + detail::trimmed(credit->document) + "}" : credit->payment;
            l.reference = credit->reference;
            open.add_line(l);
            if ((now.balance - amount).isZero()) {
                open.close_invoice_to_history(company, invoice->account, invoice->document);
                result.closed.push_back(detail::trimmed(invoice->document));
                invoice->ticked = false;
            }
            applied = amount;
            ReceivableLine back = laterLine(v, company);
            back.account = credit->account;
            back.document = credit->document;
            back.type = l.type;
            back.date = credit->date;
            back.amount = amount;
            back.currency = l.currency;
            back.payment = "{" + detail::trimmed(invoice->document) + "}";
            back.reference = credit->reference;
            open.add_line(back);
            break;
        }
        credit->applied = credit->applied + applied;
        if ((creditNow.balance + applied).isZero()) {
            open.close_invoice_to_history(company, credit->account, credit->document);
            result.closed.push_back(detail::trimmed(credit->document));
            credit->ticked = false;
        } else if (credit->applied.sign() >= 0 || applied.isZero()) {
            credit->ticked = false;
        }
    }
}

}  // namespace

bool receiptDateAccepted(Date date, Date today, std::string_view userId) {
    if (date.isEmpty() || date > today.addDays(120)) return false;
    if (framework::isSupervisor(QString::fromUtf8(userId.data(), qsizetype(userId.size()))))
        return date.year() >= 2000;
    return date >= today.addDays(-60);
}

ledger::LedgerMessage currencyDiffersQuestion() {
    return warning("CURRENCY CODE OF CHECK DOES NOT CORRESPOND WITH INVOICE(s)");
}

ledger::LedgerMessage noReceivableAccountQuestion() {
    return warning("RECEIVABLE ACCOUNT FOR DEPOSIT HAS NOT BEEN SELECTED");
}

ledger::LedgerMessage receivableDiffersQuestion() {
    return warning("RECEIVABLE ACCOUNT FOR DEPOSIT DOES NOT CORRESPOND WITH INVOICE(s)");
}

ledger::LedgerMessage paymentMandatoryMessage() {
    ledger::LedgerMessage m;
    m.text = " [WARNING] \nPAYMENT METHOD and/or CHECK NUMBER IS MANDATORY FOR PROCESSING RECEIPTs";
    m.icon = kStopIcon;
    m.title = "Warning";
    return m;
}

ReceiptSaveResult save_receipt(db::Session& session, const ReceiptEntryValues& v,
                               const ReceiptPostingCompany& company,
                               const std::function<bool(const ledger::LedgerMessage&)>& ask) {
    ReceiptSaveResult result;
    const std::string c = detail::checkedCompany(v.company);
    const std::string receivable = detail::trimmed(v.receivableAccount);
    const auto stop = [&](ReceiptSaveOutcome outcome) {
        result.outcome = outcome;
        return result;
    };

    if (v.notesRequired && detail::trimmed(v.notes).empty())
        return stop(ReceiptSaveOutcome::NotesMissing);
    bool currencyDiffers = false;
    bool receivableDiffers = false;
    for (const ReceiptItem& item : v.items) {
        if (!item.ticked) continue;
        currencyDiffers = currencyDiffers || detail::trimmed(item.currency.substr(0, 3)) !=
                                                 detail::trimmed(v.currency);
        receivableDiffers =
            receivableDiffers || detail::trimmed(item.receivableAccount) != receivable;
    }
    if (currencyDiffers && !ask(currencyDiffersQuestion()))
        return stop(ReceiptSaveOutcome::Declined);
    if (receivable.empty() && !ask(noReceivableAccountQuestion()))
        return stop(ReceiptSaveOutcome::Declined);
    if (receivableDiffers && !ask(receivableDiffersQuestion()))
        return stop(ReceiptSaveOutcome::Declined);

    const ledger::FiscalYear lockYear =
        v.previousYear ? ledger::FiscalYear::Previous : ledger::FiscalYear::Current;
    if (v.updateLedger) {
        for (const std::string& account : {receivable, detail::trimmed(v.bankAccount)}) {
            if (account.empty()) continue;
            const ledger::AccountLock lock =
                ledger::accountLock(session, c, lockYear, v.period, account);
            if (lock.found && lock.locked)
                result.messages.push_back(ledger::accountLockedMessage(account, lock.lockPeriod));
        }
        if (!result.messages.empty()) return stop(ReceiptSaveOutcome::LedgerLocked);
    }

    if (v.credit != CreditApplication::None) {
        result.outcome = ReceiptSaveOutcome::CreditApplied;
        detail::inUnit(session, [&] {
            OpenItems open(session);
            if (const ReceiptItem* gone = firstNotOpen(open, c, v.items)) {
                result.outcome = ReceiptSaveOutcome::ItemNotOpen;
                result.messages.push_back(notOpenMessage(*gone));
                return;
            }
            applyCredit(open, v, c, result);
        });
        return result;
    }

    if (v.amount.sign() >= 0 && (v.toApply.sign() < 0 || (v.toApply.sign() > 0 && !v.onAccount)))
        return stop(ReceiptSaveOutcome::NothingToStore);
    if (detail::trimmed(v.payment).empty()) {
        result.messages.push_back(paymentMandatoryMessage());
        return stop(ReceiptSaveOutcome::PaymentMissing);
    }

    NewReceipt r;
    r.writer = ReceiptWriter::ReceiptScreen;
    r.company = c;
    r.account = v.account;
    r.date = v.date;
    r.amount = v.amount;
    r.currency = v.currency;
    r.payment = v.payment;
    r.bankAccount = v.bankAccount;
    r.receivableAccount = receivable;
    r.name = v.multipleName;
    r.userId = v.userId;
    r.authorisation = v.authorisation;
    r.interCompany = v.interCompany;
    r.note = v.notes;
    r.receiptNumber = v.receiptNumber;
    r.funding = v.funding;
    if (!v.toApply.isZero()) r.onAccount = v.toApply;

    result.outcome = ReceiptSaveOutcome::Stored;
    detail::inUnit(session, [&] {
        // Every ticked item is read again under the write lock: its balance
        // now, and the receivable account of its last line.
        OpenItems open(session);
        std::vector<const ReceiptItem*> ticked;
        std::vector<OpenItems::Document> documents;
        for (const ReceiptItem& item : v.items) {
            if (!item.ticked) continue;
            ticked.push_back(&item);
            documents.push_back({item.account, item.document});
        }
        const std::vector<std::vector<ReceivableLine>> found = open.lines(c, documents);
        std::vector<OpenState> states;
        for (size_t i = 0; i < ticked.size(); ++i) {
            const ReceiptItem& item = *ticked[i];
            const std::optional<OpenState> now = stateOf(found[i]);
            if (!now) {
                result.outcome = ReceiptSaveOutcome::ItemNotOpen;
                result.messages.push_back(notOpenMessage(item));
                return;
            }
            states.push_back(*now);
            r.applications.push_back({item.account,
                                      item.document,
                                      item.applied,
                                      {},
                                      receivable.empty() ? now->lastReceivable : receivable});
        }
        const WrittenReceipt written = append_receipt(session, r);
        result.syncId = written.syncId;
        result.depositRecno = written.depositRecno;
        result.onAccountDocument = written.onAccountDocument;

        // The documents paid off move to history together, in their order.
        std::vector<OpenItems::Document> paidOff;
        for (size_t i = 0; i < ticked.size(); ++i) {
            const ReceiptItem& item = *ticked[i];
            const std::string& itemReceivable = r.applications[i].receivableAccount;
            Decimal balance = states[i].balance - item.applied;
            if (item.discount.sign() > 0) {
                // A document ticked twice and paid off already has left the
                // open items before its discount is written.
                for (const OpenItems::Document& d : paidOff)
                    if (d.account == item.account && d.document == item.document) {
                        open.close_invoices_to_history(c, paidOff);
                        paidOff.clear();
                        break;
                    }
                ReceivableLine adj;
                adj.company = c;
                adj.account = item.account;
                adj.document = item.document;
                adj.type = "ADJ";
                adj.date = v.date;
                adj.amount = -item.discount;
                adj.currency = v.currency;
                adj.payment = v.payment;
                adj.receivableAccount = itemReceivable;
                adj.interCompany = v.interCompany;
                open.add_line(adj);
                const std::string remark = detail::trimmed(v.payment) + " DISCOUNT";
                detail::checkWidth(remark, 30, "discount remark");
                detail::ScopedTable ar006(session, "ar006");
                ar006->append({{"ar600", Value::character(c)},
                               {"ar601", Value::character(detail::trimmedRight(item.account))},
                               {"ar602", Value::character(detail::trimmedRight(item.document))},
                               {"ar603", Value::date(v.date)},
                               {"ar604", Value::numeric(-item.discount)},
                               {"ar605", Value::character(v.currency)},
                               {"ar606", Value::character(remark)},
                               {"ar609", Value::logical(v.interCompany)}});
                balance = balance - item.discount;
            }
            if (balance.isZero()) {
                paidOff.push_back({item.account, item.document});
                result.closed.push_back(detail::trimmed(item.document));
            }
        }
        open.close_invoices_to_history(c, paidOff);
    });
    if (result.outcome != ReceiptSaveOutcome::Stored || !v.updateLedger || !v.postAfterStore)
        return result;

    const bool closed = !v.futureYear || v.previousYear
                            ? ledger::isPeriodClosed(session, lockYear, v.period)
                            : false;
    if (closed) {
        ledger::LedgerMessage m = ledger::periodClosedMessage(v.period);
        result.messages.push_back(m);
        return result;
    }
    result.postingRan = true;
    result.posting = oe615(session, company, v.period, v.previousYear ? 1 : 0, v.futureYear ? 1 : 0,
                           result.depositRecno);
    for (const ledger::LedgerMessage& m : result.posting.messages) result.messages.push_back(m);
    return result;
}

std::vector<std::string> clear_zero_balance_customers(db::Session& session,
                                                      std::string_view company,
                                                      std::string_view account) {
    const std::string c = detail::checkedCompany(company);
    const std::string only = detail::trimmedRight(account);
    // The sums per customer and each customer's documents, read once.
    std::map<std::string, Decimal> sums;
    std::map<std::string, std::vector<std::string>> documents;
    {
        detail::ScopedTable t(session, "ar001", "AR001A");
        const std::string key =
            detail::padded(c, kCompanyWidth) +
            (only.empty() ? std::string() : detail::padded(only, kAccountWidth));
        for (t->seek(key); !t->eof(); t->skip()) {
            const ReceivableLine l = detail::readLine(*t, false);
            if (l.company != c || (!only.empty() && l.account != only)) break;
            sums[l.account] = sums[l.account] + l.amount;
            auto& docs = documents[l.account];
            if (docs.empty() || docs.back() != l.document) docs.push_back(l.document);
        }
    }
    std::vector<std::string> moved;
    for (const auto& [customer, sum] : sums) {
        if (!sum.isZero()) continue;
        // One unit per customer, its sum taken again under the write lock.
        const bool done = detail::inUnit(session, [&] {
            Decimal now;
            for (const std::string& doc : documents[customer])
                now = now + document_balance(session, c, customer, doc);
            if (!now.isZero()) return false;
            for (const std::string& doc : documents[customer])
                close_invoice_to_history(session, c, customer, doc);
            return true;
        });
        if (done) moved.push_back(customer);
    }
    return moved;
}

}  // namespace torq::receivables
