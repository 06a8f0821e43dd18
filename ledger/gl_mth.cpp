// The month-end and its check list.
#include "ledger/gl_mth.h"

#include "framework/run_progress.h"
#include "ledger/gl_yr.h"
#include "ledger/integration_record.h"
#include "ledger/period_end_tables.h"
#include "ledger/table_access.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::ledger {

namespace {

// Moves a company's ledger on by one period and, once the period number reaches 13, starts the
// year-end rollover; it also builds the printed check list for the period end. The raised period
// is committed in a unit of its own before `gl_yr` is called, so a rollover that is refused or
// stopped leaves 13 in the record. That 13 is what makes the next run go straight to the rollover
// without raising again. The check list reads the same record but changes nothing in it.
constexpr int kYearEndDue = 13;

// gl501 of the company's record, raised inside a unit that holds the
// database's write lock, so two month-ends cannot both raise it; a period
// already due for its year end stays.
std::optional<int> raisePeriod(db::Session& session, std::string_view company) {
    db::Session::Transaction unit(session);
    // Taken before the record is read: otherwise two runs could both read period 5 and both write
    // 6, losing one month-end.
    db::holdWriteLock(session, "gl005");
    const auto record = readIntegrationRecord(session, company);
    // Leaves without a commit, as nothing has been written; the empty result tells `gl_mth` that
    // the company has no record.
    if (!record) return std::nullopt;
    int period = record->currentPeriod;
    // 12 becomes 13 and makes the year end due; 13 or more is returned as it stands, with no
    // write.
    if (period < kYearEndDue) {
        ++period;
        detail::ScopedCursor integration(session, "gl005");
        // The record number was read under the same lock, so it still points at the company's
        // record.
        integration->go(record->recno);
        integration->replace("gl501", static_cast<long long>(period));
    }
    unit.commit();
    return period;
}

}  // namespace

LedgerMessage integrationFileMissingMessage() {
    return {"Unable to OPEN G/L Integration File", 48, "Warning", false};
}

MonthEndResult gl_mth(db::Session& session, const PeriodEndContext& context) {
    MonthEndResult result;
    // The refusal comes before any table is read or written.
    if (!mayRunPeriodEnd(context)) {
        result.messages = {accessDeniedMessage()};
        return result;
    }
    // The last point where Cancel leaves the period as it was; `run` may be null, and then there
    // is nothing to ask. A later Cancel is handled by the rollover and comes back in its result.
    if (context.run && context.run->stopRequested()) {
        result.cancelled = true;
        return result;
    }
    // Read ahead of the raise, so an error thrown here leaves the period unchanged.
    const int fiscalYear = currentFiscalYear(session);
    const auto period = raisePeriod(session, context.company);
    if (!period) {
        result.messages = {integrationFileMissingMessage()};
        return result;
    }
    // Set before the rollover and not taken back by it: `yearEndRan` is what tells whether the
    // year was closed.
    result.done = true;
    result.period = *period;
    // An ordinary month ends here; periods 2 to 12 need no rollover.
    if (*period < kYearEndDue) return result;
    const PeriodEndResult yearEnd = gl_yr(session, context, fiscalYear);
    result.yearEndRan = yearEnd.done;
    result.cancelled = yearEnd.cancelled;
    result.messages = yearEnd.messages;
    // The rollover can change gl501, so the period is read again instead of reporting the 13 from
    // before. If the record can't be read, the earlier value stays.
    if (const auto record = readIntegrationRecord(session, context.company))
        result.period = record->currentPeriod;
    return result;
}

// Depends on its two arguments alone and reads no table. The order of the blocks is the order of
// the work, so a new block belongs after those whose steps it relies on.
std::vector<CheckListBlock> checkListBlocks(int period, Date today) {
    // Shared by the six journal and register blocks, where it is step 1; the contracts block
    // spells out the same step because there it is number 4.
    const std::string update =
        "1. Print G/L Update Sheet and VERIFY {Integration=OFF} does not display";
    const auto nonUpdated = [](const char* what) {
        return std::string("(SYSTEM WILL PRINT ALL NON-UPDATED ") + what +
               " IF STARTING AND ENDING DATEs NOT ENTERED)";
    };
    std::vector<CheckListBlock> blocks = {
        {"SYSTEM",
         {"BACKUP:", "[EXECUTE PRIOR TO RUNNING ANY INVOICE REGISTERS OR UPDATE JOURNALS]",
          "1. VERIFY that ALL users are NOT LOGGED into system",
          "(SYSTEM WILL ERASE PREVIOUSLY SAVED BACKUP)"}},
        {"FINANCE & INSURANCE",
         {"CONTRACTS:", "[EXECUTE FOR EVERY VEHICLE SOLD]",
          "1. Print Sales Summary {Customer Name} Sheet",
          "2. VERIFY that SOLD button has been pressed",
          "3. VERIFY that DELIVERED button has been pressed",
          "4. Print G/L Update Sheet and VERIFY {Integration=OFF} does not display",
          "5. VERIFY that UPDATED button has been pressed"}},
        {"ACCOUNTS PAYABLE",
         {"INVOICE JOURNAL:", update, "2. Print Invoice Journal", nonUpdated("INVOICES")}},
        {"ACCOUNTS PAYABLE",
         {"PAYMENT JOURNAL:", update, "2. Print Payment Journal", nonUpdated("PAYMENTS")}},
        {"REPAIR ORDERS",
         {"INVOICE REGISTER:", update, "2. Print SUMMARY or DETAIL Invoice Register",
          nonUpdated("INVOICES")}},
        {"REPAIR ORDERS",
         {"CASH RECEIPTS JOURNAL:", update, "2. Print Cash Receipts Journal",
          nonUpdated("RECEIPTS")}},
        {"ACCOUNTS RECEIVABLE",
         {"INVOICE JOURNAL:", update, "2. Print Invoice Journal", nonUpdated("INVOICES")}},
        {"ACCOUNTS RECEIVABLE",
         {"BANK DEPOSITS:", update, "2. Print Receipt Journal", nonUpdated("RECEIPTS")}},
        {"GENERAL LEDGER",
         {"MONTH-END PROCEDURE:", "1. VERIFY that all journals have been printed and updated",
          "2. EXECUTE Month-End Procedure"}},
    };
    // Closing period 12 is what brings the year end due. The block follows the ledger's month-end
    // block because its second step requires that procedure to have been executed.
    if (period == 12)
        blocks.push_back({"GENERAL LEDGER",
                          {"YEAR-END PROCEDURE:", "[EXECUTE ON FISCAL YEAR-END ONLY]",
                           "1. VERIFY that all journals have been printed and updated",
                           "2. VERIFY that Month-End Procedure has been executed",
                           "3. EXECUTE Year-End Procedure"}});
    blocks.push_back(
        {"SYSTEM",
         {"MONTH-END PROCEDURE:", "1. VERIFY that ALL users are NOT LOGGED into system",
          "2. EXECUTE Month-End Procedure"}});
    // The window crosses New Year, so it is tested as two halves: 25 December and 25 January are
    // inside, 24 December and 26 January outside.
    const bool calendarYearEnd =
        (today.month() == 12 && today.day() >= 25) || (today.month() == 1 && today.day() <= 25);
    if (calendarYearEnd)
        blocks.push_back({"SYSTEM",
                          {"YEAR-END PROCEDURE:", "[EXECUTE ON CALENDAR YEAR-END ONLY]",
                           "1. VERIFY that ALL users are NOT LOGGED into system",
                           "2. VERIFY that Month-End Procedure has been executed",
                           "3. EXECUTE Year-End Procedure"}});
    return blocks;
}

std::string checkListPeriodText(std::optional<int> period) {
    if (!period) return {};
    std::string number = std::to_string(*period);
    // Pads one-digit periods so that the numbers line up: 7 gives "Period:  7" and 12 gives
    // "Period: 12". The length test also keeps the unsigned subtraction from going below zero.
    if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
    return "Period: " + number;
}

long long doc01(db::Session& session, std::string_view company, const std::string& companyName,
                const std::string& address, Date today) {
    std::optional<int> period;
    // Without a record `period` stays empty and the list is still built, with a blank period text.
    if (const auto record = readIntegrationRecord(session, company)) period = record->currentPeriod;
    // Both names must be free before the cursors are created again below.
    for (const char* alias : {"header1", "tmp_listing"})
        if (session.isOpen(alias)) session.close(alias);
    using F = db::FieldDecl;
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 100), F::character("rpt103", 45)}));
    // The name and the address are cut to the widths of their fields, 45 and 100.
    header.append({{"rpt100", Value::character("MONTH-END PROCEDURE CHECK LIST")},
                   {"rpt101", Value::character(detail::leftText(companyName, 45))},
                   {"rpt102", Value::character(detail::leftText(address, 100))},
                   {"rpt103", Value::character(checkListPeriodText(period))}});
    db::Cursor& listing = session.createCursor(
        "tmp_listing",
        db::TableDecl("tmp_listing", {F::character("tmp100", 80), F::memo("tmp101")}));
    long long rows = 0;
    // 0 stands for no period; it is not 12, so the fiscal year-end block is left out.
    for (const CheckListBlock& block : checkListBlocks(period.value_or(0), today)) {
        std::string text;
        // The carriage return goes before each line but the first, so the memo has none at its
        // end.
        for (const std::string& line : block.lines) text += (text.empty() ? "" : "\r") + line;
        listing.append(
            {{"tmp100", Value::character(block.department)}, {"tmp101", Value::memo(text)}});
        ++rows;
    }
    // Back to the first block after the appends, ready for the report to read from the top.
    listing.goTop();
    return rows;
}

}  // namespace torq::ledger
