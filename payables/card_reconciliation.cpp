// The card accounts and the marks of their reconciliation.
#include "payables/card_reconciliation.h"

#include "framework/marlock.h"
#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines_io.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmedRight;

constexpr size_t kCompanyWidth = 5;
constexpr size_t kSupplierWidth = 5;

std::string checkedCard(std::string_view card) {
    const std::string code = trimmedRight(card);
    if (!isCardAccount(code))
        throw PayableError(Refusal::BadCode, "The card account must be one of ****1 to ****9.");
    return code;
}

// The card account's lines from `from` on in key order, ascending or not.
std::vector<PayableLine> cardLinesFrom(db::Session& session, std::string_view company,
                                       std::string_view card, long long from, int n,
                                       bool descending) {
    const std::string c = detail::checkedCompany(company);
    const std::string code = checkedCard(card);
    std::vector<PayableLine> lines;
    if (n <= 0) return lines;
    ScopedTable items(session, "pa001", "PA001A");
    items->setOrder("PA001A", descending);
    const std::string key = padded(c, kCompanyWidth) + padded(code, kSupplierWidth);
    try {
        if (from <= 0) {
            items->seek(key);
        } else {
            items->go(from);
            if (items->padded("pa100") + items->padded("pa101") != key) return lines;
            items->skip();
        }
        for (; !items->eof() && !items->bof() && int(lines.size()) < n &&
               items->padded("pa100") + items->padded("pa101") == key;
             items->skip())
            lines.push_back(detail::readLine(*items, false));
    } catch (const db::DbError&) {
        // A line gone meanwhile (a pack) ends the window here.
    }
    return lines;
}

}  // namespace

std::vector<PayableLine> card_open_lines_after(db::Session& session, std::string_view company,
                                               std::string_view card, long long from, int n) {
    return cardLinesFrom(session, company, card, from, n, false);
}

std::vector<PayableLine> card_open_lines_before(db::Session& session, std::string_view company,
                                                std::string_view card, long long from, int n) {
    return cardLinesFrom(session, company, card, from, n, true);
}

std::vector<CardAccount> card_accounts(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    // The nine codes sought on the supplier key together: the company's
    // other suppliers are never read.
    std::vector<std::string> codes;
    std::vector<Value> keys;
    for (char digit = '1'; digit <= '9'; ++digit) {
        codes.push_back(std::string("****") + digit);
        keys.push_back(Value::character(padded(c, kCompanyWidth) + codes.back()));
    }
    ScopedTable suppliers(session, "su001", "SU001A");
    const std::vector<db::Cursor::KeyedRow> found = suppliers->seekEach(keys, {"su102"});
    std::vector<CardAccount> accounts;
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i].recno > 0)
            accounts.push_back({codes[i], trimmedRight(found[i].values[0].asString())});
    return accounts;
}

std::vector<PayableLine> card_open_lines(db::Session& session, std::string_view company,
                                         std::string_view card) {
    const std::string c = detail::checkedCompany(company);
    const std::string code = checkedCard(card);
    std::vector<PayableLine> lines;
    ScopedTable items(session, "pa001", "PA001A");
    const std::string key = padded(c, kCompanyWidth) + padded(code, kSupplierWidth);
    for (items->seek(key); !items->eof() && items->padded("pa100") + items->padded("pa101") == key;
         items->skip())
        lines.push_back(detail::readLine(*items, false));
    return lines;
}

bool tick_card_line(db::Session& session, std::string_view company, std::string_view card,
                    long long recno, bool on) {
    const std::string c = detail::checkedCompany(company);
    const std::string code = checkedCard(card);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001");
        if (recno <= 0 || recno > items->recordCount()) return false;
        items->go(recno);
        if (items->isDeleted() || trimmedRight(items->text("pa100")) != c ||
            trimmedRight(items->text("pa101")) != code || items->padded("pa120") == "*")
            return false;
        framework::marlock(*items);
        items->replace("pa120", Value::character(on ? "+" : ""));
        items->unlock();
        return true;
    });
}

int clear_card_lines(db::Session& session, std::string_view company, std::string_view card) {
    const std::string c = detail::checkedCompany(company);
    const std::string code = checkedCard(card);
    return detail::inUnit(session, [&] {
        int cleared = 0;
        for (const PayableLine& l : card_open_lines(session, c, code)) {
            if (l.mark != "+") continue;
            ScopedTable items(session, "pa001");
            items->go(l.recno);
            framework::marlock(*items);
            items->replace("pa120", Value::character("*"));
            items->unlock();
            ++cleared;
        }
        return cleared;
    });
}

}  // namespace torq::payables
