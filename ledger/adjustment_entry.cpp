// The adjustment screens' shared entry rules and lists.
#include "ledger/adjustment_entry.h"

#include "framework/app_globals.h"
#include "ledger/open_item_access.h"
#include "ledger/period_checks.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

using items::trimmedRight;

constexpr int kStop = 16;
constexpr int kQuestion = 48;
constexpr int kDateAhead = 60;
constexpr int kEarliestYear = 1980;
constexpr int kDaysBack = 365;
constexpr size_t kCompanyWidth = 5;

// Supplies the alias prefix shared by these screens, so the routines below name just the table and
// the tag.
class Table : public items::ScopedTable {
  public:
    Table(db::Session& session, std::string_view table, std::string_view tag)
        : items::ScopedTable(session, table, tag, "adjustment_entry_") {}
};

LedgerMessage dateMessage(bool supervisor) {
    std::string text =
        "[ ADJUSTMENT DATE ]\nTHE CALENDAR YEAR OF THE DATE ENTERED IS NOT CONSISTANT AND "
        "REQUIRES TO BE VERIFIED BEFORE PROCEEDING";
    // The supervisor is not told who may override, since this message then reports a date that
    // even the supervisor cannot enter.
    if (!supervisor) text += "\n\nUSER-ID: 'SUPERVISOR'  {ABILITY TO OVERRIDE}";
    return {text, kStop, "Warning", true};
}

// Used by both the list and the single look-up, so a typed code is accepted under the same rule as
// one picked from the list. In-active accounts are left out here, while costOfSaleList keeps them.
bool offeredAccount(const db::Cursor& gl) {
    return utf8::trimmed(gl.text("gl103")) != "SHAREHOLDER'S EQUITY" && !gl.logical("gl1d8");
}

}  // namespace

DateCheck adjustment_date_check(Date date, Date today, std::string_view userId) {
    // An empty date, or one more than 60 days ahead, is refused without a message, for the
    // supervisor too. Day 60 passes and day 61 does not.
    if (date.isEmpty() || date > today.addDays(kDateAhead)) return {false, std::nullopt};
    const bool supervisor = framework::isSupervisor(QString::fromStdString(std::string(userId)));
    // One limit applies per user: for the supervisor the year must be 1980 or later, for others
    // the date may be at most 365 days back. A date 366 days old is refused to a clerk but
    // accepted from the supervisor.
    if (supervisor ? date.year() < kEarliestYear : date < today.addDays(-kDaysBack))
        return {false, dateMessage(supervisor)};
    return {};
}

std::optional<LedgerMessage> adjustment_amount_refusal(const Decimal& amount,
                                                       const Decimal& balance) {
    // Only an amount with the sign of the balance is limited. Against a balance of 100.00, -120.00
    // passes here, and so does any amount when the balance is zero.
    if (amount.sign() == 0 || balance.sign() == 0 || amount.sign() == balance.sign())
        return std::nullopt;
    // Sizes are compared without sign, so credit balances work alike: against -50.00 an amount of
    // -60.00 is refused, while -50.00, which clears the invoice, passes.
    if (amount.abs() <= balance.abs()) return std::nullopt;
    return LedgerMessage{
        "* WARNING *\nTHE AMOUNT CURRENTLY BEING ENTERED IS MORE THAN THE BALANCE ON THIS "
        "INVOICE. PLEASE RE-ENTER AN APPROPRIATE ADJUSTMENT $AMOUNT$",
        kStop, "", false};
}

std::vector<AccountChoice> adjustment_gl_codes(db::Session& session, std::string_view company) {
    std::vector<AccountChoice> out;
    Table gl(session, "gl001", "GL001A");
    const std::string key = utf8::padRightWhole(company, kCompanyWidth);
    // A company without accounts fails the loop's test at once, because the row reached is at eof
    // or belongs to another company.
    for (gl->seek(key); !gl->eof() && gl->padded("gl100") == key; gl->skip())
        if (offeredAccount(*gl))
            out.push_back({trimmedRight(gl->text("gl101")), trimmedRight(gl->text("gl102"))});
    // The blank choice comes last and is added even if no account was offered, so the list is
    // never empty.
    out.push_back({"", ""});
    return out;
}

std::optional<AccountChoice> adjustment_gl_code(db::Session& session, std::string_view company,
                                                std::string_view code) {
    const std::string wanted = trimmedRight(code);
    // No code is a valid answer and gives the blank choice; nullopt is kept for a code that cannot
    // be used.
    if (wanted.empty()) return AccountChoice{"", ""};
    Table gl(session, "gl001", "GL001A");
    const size_t width = size_t(gl->structure().fields[size_t(gl->fieldIndex("gl101"))].width);
    // A code wider than the field cannot be on file, and padding would not shorten it to a proper
    // key.
    if (wanted.size() > width) return std::nullopt;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    const std::string key = utf8::padRightWhole(company, kCompanyWidth);
    // The loop goes on through rows of the same code, because the first may be one that is not
    // offered while a later one is.
    for (gl->seek(key + utf8::padRightWhole(wanted, width));
         !gl->eof() && gl->padded("gl100") == key && trimmedRight(gl->text("gl101")) == wanted;
         gl->skip())
        if (offeredAccount(*gl)) return AccountChoice{wanted, trimmedRight(gl->text("gl102"))};
    return std::nullopt;
}

std::vector<AccountChoice> adjustment_currencies(db::Session& session, std::string_view company) {
    std::vector<AccountChoice> out;
    Table cr(session, "cr001", "CR001A");
    const std::string key = utf8::padRightWhole(company, kCompanyWidth);
    // The list has the rate condition of currencyList, but unlike the account list it ends without
    // a blank choice and can be empty.
    for (cr->seek(key); !cr->eof() && cr->padded("cr100") == key; cr->skip())
        if (cr->decimal("cr102").sign() > 0)
            out.push_back({trimmedRight(cr->text("cr101")), trimmedRight(cr->text("cr103"))});
    return out;
}

LedgerMessage adjustmentsCountQuestion(long long count) {
    return {"(" + std::to_string(count) +
                ") ADJUSTMENTs and/or DISCOUNTs EXIST THAT HAVE YET TO BE POSTED.\nDO YOU WISH TO "
                "PERFORM UPDATE TO THE GENERAL LEDGER?",
            kQuestion, "Warning", false};
}

LedgerMessage adjustmentNotOpenMessage(std::string_view invoice) {
    return {"INVOICE " + std::string(invoice) + " IS NO LONGER OPEN\nNOTHING HAS BEEN UPDATED",
            kStop, "Warning", false};
}

std::vector<LedgerMessage> lockedAccountMessages(db::Session& session, std::string_view company,
                                                 FiscalYear year, int period,
                                                 std::initializer_list<std::string> accounts) {
    std::vector<LedgerMessage> messages;
    for (const std::string& account : accounts) {
        if (account.empty()) continue;
        const AccountLock lock = accountLock(session, company, year, period, account);
        // An account that is not found gives no message, so an empty result does not prove that
        // the accounts exist. Messages follow the order of the accounts, and one given twice is
        // reported twice.
        if (lock.found && lock.locked)
            messages.push_back(accountLockedMessage(account, lock.lockPeriod));
    }
    return messages;
}

PostingContext adjustmentPostingContext(std::string_view company, std::string_view userId,
                                        std::string_view dealerType,
                                        std::string_view retainedEarnings,
                                        std::string_view vehicleInventory) {
    PostingContext context;
    context.company = std::string(company);
    // Only the user id is trimmed; the other texts are copied as received. The copies let the
    // context outlive the strings behind the caller's views.
    context.userId = utf8::trimmed(userId);
    context.dealerType = std::string(dealerType);
    context.retainedEarnings = std::string(retainedEarnings);
    context.integrationOn = true;
    context.vehicleInventory = std::string(vehicleInventory);
    context.drawer = shell::Drawer::OtherScreen;
    return context;
}

}  // namespace torq::ledger
