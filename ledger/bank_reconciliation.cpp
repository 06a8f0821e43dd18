// The book balance, the figures, the remembered choices and the batch view
// of the bank reconciliation.
#include "ledger/bank_reconciliation.h"

#include <vector>

#include "ledger/bank_items.h"
#include "ledger/batch_lines.h"
#include "ledger/fiscal_year.h"
#include "ledger/integration_record.h"
#include "ledger/table_access.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "shell/de_tables.h"

namespace torq::ledger {

using detail::padded;
using CompareOp = db::CompareOp;

namespace {

std::string companyKey(std::string_view company) {
    return padded(detail::trimmedRight(company), detail::kCompanyWidth);
}

Decimal sumOf(const std::vector<Value>& row) {
    return !row.empty() && row[0].isNumber() ? row[0].asDecimal() : Decimal();
}

// The amounts of the year's lines of `bank` in period `period` dated on or
// before `asOf`, in one aggregate read.
Decimal periodLines(db::Session& session, std::string_view company, FiscalYear year,
                    const std::string& bank, int period, Date asOf) {
    if (asOf.isEmpty()) return {};
    const auto f = [&](int n) { return journalField(year, n); };
    db::Query q(session);
    q.from(journalTable(year))
        .select(db::Aggregate::Sum, f(7), "total")
        .where(f(0), CompareOp::Equal, Value::character(companyKey(company)))
        .where(f(1), CompareOp::Equal, Value::character(padded(bank, detail::kAccountWidth)))
        .where(f(2), CompareOp::Equal, Value::numeric(Decimal::fromInt(period)))
        .where(f(4), CompareOp::LessEqual, Value::date(asOf));
    Decimal total;
    q.each([&](const std::vector<Value>& row) { total += sumOf(row); });
    return total;
}

}  // namespace

Decimal get_balance(db::Session& session, std::string_view company,
                    const ReconciliationChoice& choice) {
    const std::string bank = detail::trimmedRight(choice.bank);
    if (bank.empty() || bank.size() > detail::kAccountWidth) return {};
    const int p = choice.period < 1 ? 1 : (choice.period > 12 ? 12 : choice.period);
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    Decimal balance;
    {
        detail::ScopedCursor chart(session, "gl001");
        chart->setOrder("GL001A");
        if (!chart->seek(companyKey(company) + padded(bank, detail::kAccountWidth))) return {};
        if (choice.futureYear) {
            balance = chart->decimal(broughtForwardField(FiscalYear::Current));
            for (int n = 1; n <= 12; ++n)
                balance += chart->decimal(periodTotalField(FiscalYear::Current, n));
        } else {
            const FiscalYear year =
                choice.previousYear ? FiscalYear::Previous : FiscalYear::Current;
            balance = chart->decimal(broughtForwardField(year));
            for (int n = 1; n < p; ++n) balance += chart->decimal(periodTotalField(year, n));
        }
    }
    const FiscalYear lines = choice.futureYear     ? FiscalYear::Future
                             : choice.previousYear ? FiscalYear::Previous
                                                   : FiscalYear::Current;
    return balance + periodLines(session, company, lines, bank, p, choice.asOf);
}

ReconciliationFigures get_reconciliation(db::Session& session, std::string_view company,
                                         const ReconciliationChoice& choice,
                                         const Decimal& bankBalance) {
    ReconciliationFigures figures;
    figures.bookBalance = get_balance(session, company, choice);
    Decimal added, deducted;
    if (!choice.asOf.isEmpty()) {
        db::Session::SettingsGuard keep(session);
        session.setExact(true);
        session.setDeleted(true);
        db::Query q(session);
        q.from("gl006")
            .select("gl601")
            .select(db::Aggregate::Sum, "gl605", "total")
            .where("gl600", CompareOp::Equal, Value::character(companyKey(company)))
            .where("gl608", CompareOp::Equal, Value::character(" "))
            .where("gl602", CompareOp::LessEqual, Value::date(choice.asOf))
            .groupBy("gl601");
        const std::string bank = detail::trimmedRight(choice.bank);
        if (!bank.empty())
            q.where("gl607", CompareOp::Equal,
                    Value::character(padded(bank, detail::kAccountWidth)));
        q.each([&](const std::vector<Value>& row) {
            const BankItemKind* kind = findBankItemKind(row[0].asString());
            if (!kind) return;
            const Decimal amount = row[1].isNumber() ? row[1].asDecimal() : Decimal();
            switch (kind->total) {
                case BankScreenTotal::Deposits:
                    figures.deposits += amount;
                    break;
                case BankScreenTotal::Cheques:
                    figures.outstandingCheques += amount;
                    break;
                case BankScreenTotal::AddedDeducted:
                    if (kind->direction < 0)
                        deducted += amount;
                    else
                        added += amount;  // transfers with their signs
                    break;
            }
        });
    }
    figures.addedDeducted = added - deducted;
    figures.difference = bankBalance - figures.outstandingCheques + figures.deposits -
                         (figures.bookBalance + figures.addedDeducted);
    return figures;
}

ReconciliationAnalysis analyseReconciliation(const ReconciliationFigures& f,
                                             const Decimal& bankBalance) {
    ReconciliationAnalysis a;
    const Decimal bank = bankBalance - f.outstandingCheques + f.deposits;
    const Decimal book = f.bookBalance + f.addedDeducted;
    a.bankSide = {{"Balance per Bank Statement", bankBalance},
                  {"Less: Outstanding Checks", -f.outstandingCheques},
                  {"Add: Deposits Received by Bank, not yet Cleared", f.deposits},
                  {"Adjusted Bank Balance", bank, true}};
    a.bookSide = {{"Balance per General Ledger", f.bookBalance},
                  {"Added and Deducted by Bank, not yet in the Books", f.addedDeducted},
                  {"Adjusted Book Balance", book, true}};
    a.difference = bank - book;
    const std::string amount = a.difference.abs().rounded(2).toString(2);
    if (a.difference.isZero())
        a.verdict = "Reconciled: the adjusted bank balance equals the adjusted book balance.";
    else
        a.verdict = std::string("Not reconciled: the adjusted ") +
                    (a.difference > Decimal() ? "bank" : "book") + " balance is higher by " +
                    amount + ".";
    return a;
}

// --- the remembered choices ----------------------------------------------

namespace {

std::string rememberedText(db::Session& session, std::string_view company, const char* key,
                           bool& found) {
    const std::optional<std::string> text = shell::keyedSetting(session, company, key);
    found = text.has_value();
    return text.value_or(std::string());
}

bool replaceText(db::Session& session, std::string_view company, const char* key,
                 const std::string& text) {
    return shell::replaceKeyedSetting(session, company, key, text);
}

std::string rightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// "YYYY-MM-DD", or the date an older row wrote in the session's format.
Date storedDate(std::string_view text, const ValueSettings& settings) {
    const std::string t = detail::trimmed(text.substr(0, std::min<size_t>(text.size(), 10)));
    if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
        const auto digits = [&](size_t from, size_t n) {
            int v = 0;
            for (size_t i = from; i < from + n; ++i) {
                if (t[i] < '0' || t[i] > '9') return -1;
                v = v * 10 + (t[i] - '0');
            }
            return v;
        };
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y > 0 && m > 0 && d > 0) return Date::tryYmd(y, m, d);
    }
    return ctod(t, settings);
}

}  // namespace

RememberedChoices readRememberedChoices(db::Session& session, std::string_view company,
                                        int currentPeriod, Date today) {
    RememberedChoices choices;
    choices.asOf = today;
    choices.period = currentPeriod;
    bool found = false;
    std::string text = rememberedText(session, company, kBankKey, found);
    if (found) choices.bank = detail::trimmedRight(detail::leftText(text, detail::kAccountWidth));
    text = rememberedText(session, company, kBankBalanceKey, found);
    if (found) choices.bankBalance = val(detail::trimmed(text));
    text = rememberedText(session, company, kAsOfKey, found);
    if (found) {
        const Date d = storedDate(text, session.valueSettings());
        if (!d.isEmpty()) choices.asOf = d;
    }
    text = rememberedText(session, company, kPeriodKey, found);
    if (found) {
        const long long p = val(detail::trimmed(text)).scaled(0);
        if (p >= 1 && p <= 12) choices.period = int(p);
    }
    return choices;
}

bool rememberBank(db::Session& session, std::string_view company, std::string_view bank) {
    return replaceText(
        session, company, kBankKey,
        padded(detail::leftText(bank, detail::kAccountWidth), detail::kAccountWidth));
}

bool rememberBankBalance(db::Session& session, std::string_view company, const Decimal& balance) {
    return replaceText(session, company, kBankBalanceKey,
                       rightAligned(balance.rounded(2).toString(2), 15));
}

bool rememberAsOf(db::Session& session, std::string_view company, Date asOf) {
    std::string text;
    if (!asOf.isEmpty()) {
        const std::string s = asOf.toDtos();
        text = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
    }
    return replaceText(session, company, kAsOfKey, text);
}

bool rememberPeriod(db::Session& session, std::string_view company, int period) {
    return replaceText(session, company, kPeriodKey, rightAligned(std::to_string(period), 2));
}

std::string noBankChosenText(std::string_view button, bool bankListEmpty) {
    std::string text(button);
    if (bankListEmpty) return text + " needs a bank account. " + kEmptyBankListHint;
    return text + " needs a bank account: choose one in the Bank list.";
}

std::string keptBankBalanceText(const Decimal& balance) {
    return "Balance per Bank Statement " + balance.rounded(2).toString(2) +
           " kept for the next reconciliation.";
}

// --- the batch view --------------------------------------------------------

namespace {

using F = db::FieldDecl;

db::TableDecl batchViewDecl(std::string_view alias) {
    return db::TableDecl(
        std::string(alias),
        {F::date("t100"), F::character("t101", 3), F::character("t102", 100),
         F::character("t103", 8), F::numeric("t104", 13, 2), F::character("t104x", 13),
         F::character("t105", 8), F::numeric("t106", 13, 2), F::character("t106x", 13),
         F::character("t107", 1), F::character("t108", 1), F::character("t109", 8),
         F::character("t110", 15), F::numeric("tid", 5, 0),
         // The journal listing's cost-kind column, which the layout GL100
         // prints; a batch view leaves it empty.
         F::character("t110x", 15)});
}

db::TableDecl batchHeaderDecl() {
    return db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                     F::character("rpt102", 120), F::character("batch100", 6),
                                     F::numeric("period100", 2, 0), F::numeric("amt100", 13, 2),
                                     F::numeric("amt101", 13, 2)});
}

std::string amountText(const Decimal& amount) {
    return rightAligned(amount.rounded(2).toString(2), 13);
}

}  // namespace

int display_glbatch(db::Session& session, std::string_view company, const BatchViewCompany& header,
                    std::string_view reference, std::string_view detailAlias) {
    for (const std::string_view alias : {detailAlias, std::string_view("header1")})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& detail = session.createCursor(detailAlias, batchViewDecl(detailAlias));
    int lines = 0;
    int period = 0;
    Decimal debits, credits;
    for (FiscalYear year : {FiscalYear::Future, FiscalYear::Current, FiscalYear::Previous}) {
        const auto f = [&](int n) { return journalField(year, n); };
        batchLines(session, company, year, reference, [&](db::Cursor& line) {
            ++lines;
            period = int(line.integer(f(2)));
            const Decimal amount = line.decimal(f(7));
            db::FieldValues row = {{"t100", Value::date(line.date(f(4)))},
                                   {"t101", Value::character(line.padded(f(5)))},
                                   {"t102", Value::character(line.padded(f(6)))},
                                   {"t107", Value::character(line.logical(f(9)) ? "X" : "")},
                                   {"t108", Value::character(line.logical(f(10)) ? "X" : "")},
                                   {"t109", Value::character(line.padded(f(12)))},
                                   {"t110", Value::character(line.padded(f(11)))}};
            if (amount.sign() > 0) {
                debits += amount;
                row.push_back({"t103", Value::character(line.padded(f(1)))});
                row.push_back({"t104", Value::numeric(amount)});
                row.push_back({"t104x", Value::character(amountText(amount))});
                row.push_back({"t105", Value::character("********")});
                row.push_back({"t106x", Value::character("*************")});
            } else {
                credits -= amount;
                row.push_back({"t103", Value::character("********")});
                row.push_back({"t104x", Value::character("*************")});
                row.push_back({"t105", Value::character(line.padded(f(1)))});
                row.push_back({"t106", Value::numeric(-amount)});
                row.push_back({"t106x", Value::character(amountText(-amount))});
            }
            detail.append(row);
        });
        if (lines > 0) break;
    }
    db::Cursor& head = session.createCursor("header1", batchHeaderDecl());
    head.append({{"rpt100", Value::character("General Transaction List")},
                 {"rpt101", Value::character(detail::leftText(header.name, 45))},
                 {"rpt102", Value::character(detail::leftText(header.address, 120))},
                 {"batch100", Value::character(std::string(reference))},
                 {"period100", Value::numeric(Decimal::fromInt(period))},
                 {"amt100", Value::numeric(debits)},
                 {"amt101", Value::numeric(credits)}});
    detail.goTop();
    return lines;
}

}  // namespace torq::ledger
