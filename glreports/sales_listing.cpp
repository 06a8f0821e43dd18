// The sales and other revenue listing's lines and cursors.
#include "glreports/sales_listing.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "glreports/itc_listing.h"
#include "glreports/posting_override.h"
#include "ledger/batch_lines.h"
#include "ledger/integration_record.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::glreports {

namespace {

using ledger::FiscalYear;

// The company is padded to this width before it is compared with the key fields of the chart and
// the journal.
constexpr size_t kCompanyWidth = 5;
// How many journal lines pass between two looks at a stop request.
constexpr long long kRowsBetweenPolls = 4096;
// The accounts the query's condition names at most: a condition over
// thousands of values is refused by SQLite and tested against every line.
constexpr size_t kAccountsNamed = 500;

std::string trimmed(std::string_view s) {
    return utf8::trimmed(s);
}

// An account the listing walks: listed (an income account with a class),
// a tax-collected account, or both.
struct Walked {
    std::string code, name, taxClass;
    bool listed = false;
    bool taxCollected = false;
};

}  // namespace

SalesListing computeSalesListing(db::Session& session, const SalesRequest& request,
                                 framework::RunProgress* progress) {
    // Both ends must be fiscal periods, but their order is not checked. With 5 to 3 no period lies
    // in the range, so only lines of batches on the override's add list can appear.
    if (request.from < 1 || request.from > 12 || request.to < 1 || request.to > 12)
        throw std::out_of_range("fiscal period outside 1..12");
    SalesListing listing;
    // The request's amounts are set before the early return, so a future-year listing carries them
    // with no lines.
    listing.xline101 = request.nline101;
    listing.xline103 = request.nline103;
    if (request.year == FiscalYear::Future) return listing;
    // The number of lines is not known beforehand, so the total is 0 and no unit is reported done;
    // the object serves to notice a stop, here before the first read and later between lines.
    RunUnits units(progress, "Journal lines read", 0);
    units.poll();
    const std::string company = trimmed(request.company);
    const auto integration = ledger::readIntegrationRecord(session, company);
    const std::string gl506 = integration ? trimmed(integration->account("gl506")) : "";
    const std::string gl5a5 = integration ? trimmed(integration->account("gl5a5")) : "";

    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    // The chart and the journal are read in one snapshot, so the lines are matched against the
    // accounts as they stood at the same moment.
    db::inSnapshot(session, [&] {
        // The accounts, in account order.
        std::vector<Walked> accounts;
        // Maps a trimmed code to its index in `accounts`. An index stays right while the vector
        // grows, where a pointer would not.
        std::unordered_map<std::string, size_t> byCode;
        {
            db::Query query(session);
            query.from("gl001")
                .where("gl100", db::CompareOp::Equal,
                       Value::character(utf8::padRight(company, kCompanyWidth)))
                .select("gl101")
                .select("gl102")
                .select("gl103")
                .select("gl1e1")
                .selectRecordNumber("recno")
                .orderBy("gl101")
                .orderBy("recno");
            query.each([&](const std::vector<Value>& v) {
                Walked a;
                a.code = trimmed(v[0].asString());
                a.name = v[1].asString();
                a.taxClass = trimmed(v[3].asString());
                a.listed = trimmed(v[2].asString()) == "INCOME" && !a.taxClass.empty();
                // Without an integration record both account names are empty. The test for a
                // non-empty code keeps a blank chart code from matching them.
                a.taxCollected = !a.code.empty() && (a.code == gl506 || a.code == gl5a5);
                // This test comes before the one for duplicates, so the row kept for a code is its
                // first row that qualifies, not simply its first row.
                if (!a.listed && !a.taxCollected) return;
                if (byCode.count(a.code)) return;  // a code's first row
                byCode.emplace(a.code, accounts.size());
                accounts.push_back(std::move(a));
            });
        }
        // This leaves only the snapshot's function; the tax amount after it is still computed.
        if (accounts.empty()) return;
        // An empty override takes the place of a null one, so the tests below need no null check.
        const PostingOverride none;
        const PostingOverride& moved = request.postingOverride ? *request.postingOverride : none;
        // Both dates are needed; a single one limits nothing.
        const bool dated = !request.asOf1.isEmpty() && !request.asOf2.isEmpty();
        const FiscalYear year = request.year;
        const auto field = [&](int n) { return ledger::journalField(year, n); };
        // The accounts' lines in account order: of the accounts named, or,
        // for a chart of more accounts than a condition can name, every
        // line of the company, those of other accounts passed over below.
        db::Query query(session);
        query.from(ledger::journalTable(year))
            .where(field(0), db::CompareOp::Equal,
                   Value::character(utf8::padRight(company, kCompanyWidth)));
        // With 500 accounts the query names them; with 501 it reads the company's lines of all
        // accounts and the lookup in `byCode` drops the rest.
        if (accounts.size() <= kAccountsNamed) {
            std::vector<Value> codes;
            for (const Walked& a : accounts) codes.push_back(Value::character(a.code));
            query.whereIn(field(1), codes);
        }
        // A line of a batch the override adds is taken whatever its period.
        if (moved.addList == "|")
            query.whereBetween(field(2), Value::numeric(Decimal::fromInt(request.from)),
                               Value::numeric(Decimal::fromInt(request.to)));
        // The values are read below by position, not by field number: 1 to 8 arrive as v[0] to
        // v[7], 11 as v[8] and 12 as v[9]. A field added in the middle shifts those after it.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) query.select(field(n));
        // The record number comes last to break ties, which gives lines equal in account, period
        // and line number a repeatable order.
        query.selectRecordNumber("recno")
            .orderBy(field(1))
            .orderBy(field(2))
            .orderBy(field(3))
            .orderBy("recno");
        const Decimal large = Decimal::parse(kLargeTaxLine);
        long long read = 0;
        std::vector<SalesLine> lines;
        query.each([&](const std::vector<Value>& v) {
            // Lines are counted before any test, so a stop is also noticed during a long stretch
            // of lines that are passed over.
            if (++read % kRowsBetweenPolls == 0) units.poll();
            // The account as the condition names it: trailing blanks aside.
            const auto at = byCode.find(std::string(utf8::trimRight(v[0].asString())));
            if (at == byCode.end()) return;
            const Walked& account = accounts[at->second];
            const std::string batch = v[7].asString();
            const int period = int(v[1].asDecimal().scaled(0));
            // The deduct list is tested first, so a batch on both lists is left out.
            if (moved.onDeductList(batch)) return;
            // Needed here even though the query may limit the periods: with batches to add, it
            // reads them all. For 3 to 5, a line of period 7 stays only if its batch is on the add
            // list.
            if ((period < request.from || period > request.to) && !moved.onAddList(batch)) return;
            if (ledger::isYearEndLine(period, v[4].asString(), v[5].asString(), batch)) return;
            const Date date = v[3].asDate();
            // The line's own journal date is tested, both ends included, not the date the override
            // shows for it further down.
            if (dated && (date < request.asOf1 || date > request.asOf2)) return;
            const Decimal amount = v[6].asDecimal();
            // Summed before the test for listed accounts, since an account that only collects tax
            // has no lines of its own. The size is compared without sign, but the amount is added
            // with it; one exactly at the limit is not counted.
            if (account.taxCollected && amount.abs() > large) listing.taxPaid += amount;
            if (!account.listed) return;
            // Asked for only after the tests, which therefore work on the period and date the
            // journal holds.
            const OverriddenLine shown = moved.line(batch, period, date);
            SalesLine line;
            line.code = account.code;
            line.name = account.name;
            line.period = shown.period;
            line.line = int(v[2].asDecimal().scaled(0));
            line.date = shown.date;
            line.type = v[4].asString();
            line.description = v[5].asString();
            line.amount = amount;
            line.batch = batch;
            line.control = v[8].asString();
            line.cheque = v[9].asString();
            line.taxClass = account.taxClass;
            lines.push_back(std::move(line));
        });
        // Class, then account, then the shown date. The sort must be stable so that lines of one
        // account and date keep the query's order of period, line number and record.
        std::stable_sort(lines.begin(), lines.end(), [](const SalesLine& a, const SalesLine& b) {
            if (a.taxClass != b.taxClass) return a.taxClass < b.taxClass;
            if (a.code != b.code) return a.code < b.code;
            return a.date < b.date;
        });
        listing.lines = std::move(lines);
    });
    // Stands outside the snapshot so that it also covers a chart with no matching account.
    listing.xline103 = request.nline103 + listing.taxPaid;
    return listing;
}

void fillSalesCursors(db::Session& session, const SalesRequest& request,
                      const SalesListing& listing) {
    // The same two aliases are created again below, so those of an earlier listing are closed
    // first.
    closeSalesCursors(session);
    using F = db::FieldDecl;
    db::TableDecl header{"header1x",
                         {F::character("rpt100", 60), F::character("rpt101", 45),
                          F::character("rpt102", 120), F::character("rpt103", 120),
                          F::numeric("xline101", 14, 2), F::numeric("xline103", 14, 2)}};
    db::Cursor& head = session.createCursor("header1x", header);
    // The values are matched to the fields by position and must follow the order declared above.
    head.appendValues({Value::character(" SALES AND OTHER REVENUE "),
                       Value::character(request.dealerName), Value::character(request.address),
                       Value::character(itcRangeText(session, request.asOf1, request.asOf2)),
                       Value::numeric(listing.xline101), Value::numeric(listing.xline103)});
    head.goTop();

    // The field names are the same for each fiscal year, unlike the journal's own, which depend on
    // the year's table.
    db::TableDecl detail{
        kSalesRows,
        {F::character("gl101", 8), F::character("gl102", 50), F::numeric("gl302", 2),
         F::numeric("gl303", 5), F::date("gl304"), F::character("gl305", 3),
         F::character("gl306", 100), F::numeric("gl307", 14, 2), F::character("gl308", 6),
         F::character("gl311", 15), F::character("gl312", 8), F::character("xclass", 34)}};
    // The twelve values of each row follow the order of `detail`. An empty listing still leaves an
    // open cursor, with no rows.
    std::vector<std::vector<Value>> rows;
    rows.reserve(listing.lines.size());
    for (const SalesLine& l : listing.lines)
        rows.push_back(
            {Value::character(l.code), Value::character(l.name),
             Value::numeric(Decimal::fromInt(l.period)), Value::numeric(Decimal::fromInt(l.line)),
             Value::date(l.date), Value::character(l.type), Value::character(l.description),
             Value::numeric(l.amount), Value::character(l.batch), Value::character(l.control),
             Value::character(l.cheque), Value::character(l.taxClass)});
    db::Cursor& lines = session.createCursor(kSalesRows, detail);
    lines.appendRows(rows);
    lines.goTop();
    // Leaves the detail lines, not the header, as the selected cursor.
    session.select(kSalesRows);
}

void closeSalesCursors(db::Session& session) {
    // Testing first lets this be called before any listing was filled, or twice in a row.
    for (const char* alias : {"header1x", kSalesRows})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
