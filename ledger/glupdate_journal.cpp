// The update sheet's cursors.
#include "ledger/glupdate_journal.h"

#include <map>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

using F = db::FieldDecl;

constexpr size_t kAmountText = 13;

Value cut(std::string_view text, size_t width) {
    return Value::character(std::string(utf8::leftChars(text, width)));
}

}  // namespace

std::string sheetPeriodLine(int period, bool integrationReady, bool accountsUnnamed) {
    std::string number = std::to_string(period);
    if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
    std::string line = "Period: " + number;
    if (!integrationReady)
        line += "  {INTEGRATION=OFF}";
    else if (accountsUnnamed)
        line += "  {ACCOUNTS NOT NAMED}";
    return line;
}

std::string sheetAmount(const Decimal& amount) {
    std::string text = amount.toString(2);
    if (text.size() < kAmountText) text.insert(0, kAmountText - text.size(), ' ');
    return text;
}

void closeUpdateSheet(db::Session& session) {
    for (const char* alias : {"header1", "detail1", "detail2"})
        if (session.isOpen(alias)) session.close(alias);
}

long long buildUpdateSheet(db::Session& session, const UpdateSheet& sheet) {
    closeUpdateSheet(session);
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 100),
                                  F::character("rpt104", 100)}));
    header.append({{"rpt100", cut(sheet.title, 60)},
                   {"rpt101", cut(sheet.companyName, 45)},
                   {"rpt102", cut(sheet.address, 120)},
                   {"rpt103", cut(sheetPeriodLine(sheet.period, sheet.integrationReady,
                                                  !unnamedFields(sheet.lines).empty()),
                                  100)},
                   {"rpt104", cut(sheet.secondLine, 100)}});

    db::Cursor& detail = session.createCursor(
        "detail1", db::TableDecl("detail1", {F::character("t101", 8), F::character("t102", 100),
                                             F::character("t103", 13), F::character("t104", 13)}));
    std::vector<std::string> accounts;
    std::map<std::string, std::pair<Decimal, Decimal>, std::less<>> totals;
    // The account column's value of each account met so far: most lines
    // share their account with a line before them.
    std::map<std::string, Value, std::less<>> accountCells;
    const Value none = Value::character(std::string());
    std::vector<std::vector<Value>> rows;
    rows.reserve(sheet.lines.size());
    for (const SheetLine& line : sheet.lines) {
        const Decimal amount = line.amount.rounded(2);
        // The column, and what it shows: the amount without its sign, or
        // for an opposite line the amount negated in the other column.
        const bool debit = (amount.sign() >= 0) != line.opposite;
        const Decimal shown = line.opposite ? -amount.abs() : amount.abs();
        const std::string_view account = utf8::trimRight(line.account);
        auto cell = accountCells.find(account);
        if (cell == accountCells.end())
            cell = accountCells.emplace(std::string(account), cut(account, 8)).first;
        Value text = Value::character(sheetAmount(shown));
        std::vector<Value>& row = rows.emplace_back();
        row.reserve(4);
        row.push_back(cell->second);
        row.push_back(cut(line.description, 100));
        if (debit) {
            row.push_back(std::move(text));
            row.push_back(none);
        } else {
            row.push_back(none);
            row.push_back(std::move(text));
        }
        if (!sheet.summary) continue;
        auto [at, added] = totals.try_emplace(
            cell->first, std::pair{Decimal::fromScaled(0, 2), Decimal::fromScaled(0, 2)});
        if (added) accounts.push_back(cell->first);
        (debit ? at->second.first : at->second.second) += shown;
    }
    detail.appendRows(rows);
    if (sheet.summary) {
        db::Cursor& summary = session.createCursor(
            "detail2", db::TableDecl("detail2", {F::character("t201", 8), F::numeric("t203", 13, 2),
                                                 F::numeric("t204", 13, 2)}));
        for (const std::string& account : accounts) {
            const auto& [debits, credits] = totals.find(account)->second;
            summary.appendValues(
                {cut(account, 8), Value::numeric(debits), Value::numeric(credits)});
        }
        summary.goTop();
    }
    detail.goTop();
    return detail.recordCount();
}

}  // namespace torq::ledger
