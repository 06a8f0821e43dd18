// The payment entry's save: the checks, the application of credits and
// the payment path, each in one unit of work.
#include "payables/payment_save.h"

#include <map>

#include "cheques/cheque_print.h"
#include "cheques/cheque_records.h"
#include "framework/marlock.h"
#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "payables/payment_records.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

bool isCreditType(const std::string& type) {
    return type == "C/N" || type == "O/A";
}

ledger::LedgerMessage stop(const std::string& text) {
    return {text, 16, "Warning", false};
}

// The open balance of each of the supplier's documents, in one walk of its
// lines; read inside the caller's unit.
std::map<std::string, Decimal> openBalances(db::Session& session, const PaymentEntryValues& v) {
    std::map<std::string, Decimal> out;
    ScopedTable items(session, "pa001", kOpenItemOrder);
    const std::string key = padded(v.company, kCompanyWidth) + padded(v.supplier, kSupplierWidth);
    for (items->seek(key);
         !items->eof() && items->padded("pa100") + items->padded("pa101") == key; items->skip())
        out[items->text("pa102")] += items->decimal("pa106");
    return out;
}

// The selected rows whose open balance is no longer the one shown.
std::vector<ledger::LedgerMessage> staleDocuments(db::Session& session,
                                                  const PaymentEntryValues& v) {
    std::vector<ledger::LedgerMessage> out;
    const std::map<std::string, Decimal> open = openBalances(session, v);
    for (const PaymentItem& i : v.items) {
        if (!i.selected) continue;
        const auto it = open.find(i.document);
        if (it != open.end() && it->second == i.balance) continue;
        const std::string shown = trimmed(i.shown).empty() ? i.document : trimmed(i.shown);
        out.push_back(stop(" [WARNING] \nDOCUMENT " + shown + " (" + i.document +
                           ") HAS BEEN PAID, ADJUSTED OR MOVED BY ANOTHER USER\nLOAD THE "
                           "SUPPLIER AGAIN; NOTHING HAS BEEN SAVED"));
    }
    return out;
}

std::string money2(const Decimal& d) {
    return d.rounded(2).toString(2);
}

// The application path; nothing when the selection does not fit the mode.
PaymentSaveResult applyCredits(db::Session& session, const PaymentEntryValues& v) {
    PaymentSaveResult result;
    const std::string kind = v.apply == PaymentApply::CreditNote ? "C/N" : "O/A";
    const std::string otherKind = v.apply == PaymentApply::CreditNote ? "O/A" : "C/N";
    int ofKind = 0, ofOther = 0, others = 0;
    const PaymentItem* credit = nullptr;
    for (const PaymentItem& i : v.items) {
        if (!i.selected) continue;
        if (i.type == kind)
            ++ofKind;
        else if (i.type == otherKind)
            ++ofOther;
        else
            ++others;
        if (isCreditType(i.type)) credit = &i;
    }
    const Decimal amount = paymentAmount(v.items, Decimal(), Decimal());
    const bool application = ofKind == 1 && ofOther == 0 && others > 0;
    const bool transfer = !application && amount.isZero() && ofKind > 0 && others > 0;
    if (!application && !transfer) {
        const bool notes = v.apply == PaymentApply::CreditNote;
        const std::string one = notes ? "credit note" : "payment on account";
        const std::string many = notes ? "credit notes" : "payments on account";
        result.refusal = "To apply a " + one + ", tick one " + one + " and the invoices it pays, or " +
                         many + " and invoices that net to zero.";
        return result;
    }
    return detail::inUnit(session, [&] {
        result.messages = staleDocuments(session, v);
        if (!result.messages.empty()) {
            result.outcome = PaymentSaveOutcome::Stale;
            return result;
        }
        // The credits and what each has left to give.
        struct Left {
            const PaymentItem* item;
            Decimal left;
        };
        std::vector<Left> credits;
        if (application) {
            credits.push_back({credit, -credit->amount});
        } else {
            for (const PaymentItem& i : v.items)
                if (i.selected && isCreditType(i.type)) credits.push_back({&i, -i.balance});
        }
        // What each document owes as the credits are taken, from the
        // balances read in this unit; the applications are written together.
        std::map<std::string, Decimal> owing = openBalances(session, v);
        std::vector<CreditTaken> taken;
        std::vector<bool> paidOff;
        for (const PaymentItem& d : v.items) {
            if (!d.selected || isCreditType(d.type)) continue;
            const auto at = owing.find(d.document);
            if (at == owing.end()) continue;
            Decimal& owed = at->second;
            for (Left& c : credits) {
                if (owed.sign() <= 0) break;
                if (c.left.sign() <= 0) continue;
                const Decimal part = owed < c.left ? owed : c.left;
                taken.push_back({c.item->document, d.document, part});
                c.left = c.left - part;
                owed = owed - part;
                paidOff.push_back(owed.isZero());
            }
        }
        const std::vector<CreditUse> uses = apply_credits(session, v.company, v.supplier, taken);
        for (size_t k = 0; k < taken.size(); ++k) {
            if (paidOff[k]) result.settled.push_back(taken[k].document);
            if (uses[k].creditUsedUp) result.settled.push_back(taken[k].credit);
        }
        result.outcome = PaymentSaveOutcome::Applied;
        return result;
    });
}

std::string cardName(db::Session& session, const PaymentEntryValues& v) {
    if (trimmed(v.card).empty()) return {};
    const auto card = find_supplier(session, v.company, trimmed(v.card));
    return card ? trimmed(card->name) : std::string();
}

PaymentSaveResult storePayment(db::Session& session, const PaymentEntryValues& v) {
    PaymentSaveResult result;
    const Decimal amount = paymentAmount(v.items, v.onAccount, v.discount);
    const std::string card = trimmed(v.card);
    const bool byCard = !card.empty();
    const bool toCustomer = v.customerBox;
    const std::string cheque = detail::trimmedRight(v.cheque);
    const std::string bank = trimmed(v.bank);
    if (byCard && !isCardAccount(card))
        throw PayableError(Refusal::BadPayment, "The card account must be one of ****1 to ****9.");
    return detail::inUnit(session, [&] {
        result.messages = staleDocuments(session, v);
        if (!trimmed(cheque).empty() && !cheques::isCardWord(cheque) && !byCard && !toCustomer &&
            cheque_number_used(session, v.company, v.supplier, cheque))
            result.messages.push_back(stop(kDuplicateChequeMessage));
        if (!result.messages.empty()) {
            result.outcome = PaymentSaveOutcome::Stale;
            return result;
        }
        if (toCustomer)
            result.customerDocument = add_customer_onaccount_item(
                session, v.company, trimmed(v.customer), v.date, trimmed(v.currency), amount);
        const long long syncId = draw_payment_sync_id(session, v.company);
        result.syncId = syncId;
        PaymentLines lines{v.company, v.supplier,          v.date, trimmed(v.currency), cheque,
                           syncId,    cardName(session, v)};
        if (!toCustomer) {
            if (const auto supplier = find_supplier(session, v.company, v.supplier)) {
                ScopedTable suppliers(session, "su001");
                suppliers->go(supplier->recno);
                framework::marlock(*suppliers);
                suppliers->replace("su167", (suppliers->decimal("su167") + amount).rounded(2));
                suppliers->unlock();
            }
            if (byCard)
                result.cardDocument =
                    add_card_debit_note(session, lines, card, amount, v.payee.name);
            else
                write_payment_row(
                    session, {v.company, v.supplier, v.date, amount, trimmed(v.currency), cheque,
                              amount.sign() > 0 ? syncId : 0, bank});
        }
        // The selected documents' rows, each table's in the grid's order,
        // written a few statements per table.
        std::vector<ApplicationRow> applications;
        std::vector<DocumentPayment> payments;
        std::vector<DiscountRow> discounts;
        for (const PaymentItem& i : v.items) {
            if (!i.selected) continue;
            if (!byCard && !toCustomer)
                applications.push_back({v.company, v.supplier, i.document, v.date, i.amount,
                                        trimmed(v.currency), cheque, syncId, trimmed(i.invoice),
                                        bank});
            const Decimal discount = i.discount.sign() > 0 ? i.discount : Decimal();
            payments.push_back({i.document, i.amount, discount});
            if (discount.sign() > 0)
                discounts.push_back({v.company, v.supplier, i.document, v.date, -discount,
                                     trimmed(v.currency), cheque});
        }
        write_applications(session, applications);
        const std::vector<bool> moved = pay_documents(session, lines, payments);
        for (size_t k = 0; k < payments.size(); ++k)
            if (moved[k]) result.settled.push_back(payments[k].document);
        write_payment_discounts(session, discounts);
        if (!byCard && !toCustomer && amount.sign() > 0) {
            cheques::ChequeRecord c;
            c.company = v.company;
            c.supplier = v.supplier;
            c.number = cheque;
            c.date = v.date;
            c.payee = v.payee.name;
            c.address1 = v.payee.address[0];
            c.address2 = v.payee.address[1];
            c.address3 = v.payee.address[2];
            c.amount = amount;
            c.currency = trimmed(v.currency);
            c.stub = paymentStub(v);
            c.syncId = syncId;
            c.bank = bank;
            c.memo = detail::trimmedRight(v.memo);
            if (trimmed(cheque).empty()) {
                detail::asPayable([&] { cheques::write_queued_cheque(session, c); });
            } else {
                detail::asPayable([&] { cheques::write_written_cheque(session, c); });
                detail::asPayable([&] { cheques::write_outstanding_cheque_item(session, c); });
            }
        }
        if (v.onAccount.sign() > 0) {
            result.onAccountDocument = add_onaccount_item(session, lines, v.onAccount);
            if (!byCard)
                write_application(
                    session, {v.company, v.supplier, result.onAccountDocument, v.date, v.onAccount,
                              trimmed(v.currency), cheque, syncId, "", bank});
        }
        if (v.discount.sign() > 0)
            write_payment_discount(session, {v.company, v.supplier, "", v.date, -v.discount,
                                             trimmed(v.currency), cheque});
        result.outcome = PaymentSaveOutcome::Stored;
        return result;
    });
}

}  // namespace

ledger::LedgerMessage currencyQuestion() {
    return {
        " [WARNING] \nCURRENCY CODE OF CHECK DOES NOT CORRESPOND WITH INVOICE(s)\nARE YOU SURE "
        "YOU WANT TO CONTINUE WITH UPDATE?",
        48, "Warning", false};
}

ledger::LedgerMessage customerWarning() {
    return stop(
        " [WARNING] \nACCOUNTING MANAGER MUST ENTER JOURNAL ENTRY(s) TO COMPLETE THIS "
        "TRANSACTION\nie [DEBIT] ACCOUNTS PAYABLE and [CREDIT] ACCOUNTS RECEIVABLE");
}

std::string paymentStub(const PaymentEntryValues& v) {
    std::string stub;
    const std::string currency = trimmed(v.currency);
    for (const PaymentItem& i : v.items) {
        if (!i.selected) continue;
        if (!stub.empty()) stub += "\r";
        const Decimal unsigned_ = i.amount.sign() < 0 ? -i.amount : i.amount;
        stub += cheques::chequeDate(i.date, v.settings) + "  " + padded(i.invoice, 15) + "   " +
                padded(i.type, 3) + "   $" + detail::rightAligned(money2(unsigned_), 11) + " " +
                currency;
    }
    if (v.discount.sign() > 0) {
        if (!stub.empty()) stub += "\r";
        stub += "  LESS DISCOUNT: $" + money2(v.discount);
    }
    return stub;
}

bool paymentNeedsBank(const PaymentEntryValues& v) {
    return trimmed(v.bank).empty() && trimmed(v.card).empty() && !v.customerBox &&
           paymentAmount(v.items, v.onAccount, v.discount).sign() > 0;
}

std::string paymentRefusal(const PaymentEntryValues& v) {
    const Decimal amount = paymentAmount(v.items, v.onAccount, v.discount);
    if (v.onAccount.sign() < 0) return "The amount on account cannot be below zero.";
    if (v.onAccount.sign() > 0 && !v.onAccountBox)
        return "An amount on account needs its box ticked.";
    if (v.discount.sign() < 0) return "The discount cannot be below zero.";
    const Decimal chosen = paymentAmount(v.items, v.onAccount, Decimal());
    if (v.discount.sign() > 0 && amount.sign() < 0)
        return "The discount of " + money2(v.discount) + " is more than the " + money2(chosen) +
               " chosen to pay.";
    if (amount.sign() <= 0 && !v.onAccountBox)
        return chosen.sign() > 0 ? "The discount leaves nothing to pay."
                                 : "Nothing is chosen to pay: tick a document or enter an "
                                   "amount on account.";
    if (paymentNeedsBank(v)) return "Choose the bank account the payment is drawn on.";
    return {};
}

PaymentSaveResult save_payment(db::Session& session, const PaymentEntryValues& v,
                               const PaymentAsk& ask, const PaymentTell& tell) {
    detail::checkedCompany(v.company);
    detail::checkedSupplier(v.supplier);
    const std::string currency = trimmed(v.currency);
    for (const PaymentItem& i : v.items) {
        if (!i.selected || (!trimmed(i.currency).empty() && trimmed(i.currency) == currency))
            continue;
        PaymentSaveResult declined;
        declined.outcome = PaymentSaveOutcome::Declined;
        if (!ask || !ask(currencyQuestion())) return declined;
        break;
    }
    if (v.customerBox && tell) tell(customerWarning());
    db::Session::SettingsGuard keep(session);
    if (v.apply != PaymentApply::None) return applyCredits(session, v);
    if (std::string why = paymentRefusal(v); !why.empty()) {
        PaymentSaveResult refused;
        refused.refusal = std::move(why);
        return refused;
    }
    return storePayment(session, v);
}

}  // namespace torq::payables
