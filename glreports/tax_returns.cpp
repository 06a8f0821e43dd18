// The tax report setup's shared values and the GST/HST, QST and PST returns.
#include "glreports/tax_returns.h"

#include <stdexcept>

#include "glreports/posting_override.h"
#include "ledger/integration_accounts.h"
#include "ledger/integration_record.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports {

namespace {

using ledger::FiscalYear;

// Company codes are brought to this width before a seek or a comparison. Callers trim first, so a
// code arriving with or without trailing blanks gives the same key.
constexpr size_t kCompanyWidth = 5;
// Three letters a month without separators. Month m starts at offset (m - 1) * 3, so March is the
// three characters from offset 6.
constexpr const char* kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

std::string trimmed(std::string_view s) {
    return utf8::trimmed(s);
}

// Pads only below 10 and cuts nothing, so callers pass 0 to 99: a day of the month, or a year
// already taken modulo 100.
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The text of a field of the company's row of a payroll settings table,
// trailing blanks dropped; empty without a row or without the table.
std::string companySetting(db::Session& session, const char* table, const char* tag,
                           const char* field, const std::string& company) {
    db::ScopedTable t(session, table, std::string(table) + "_tax", tag);
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    // The key is padded to the full company width, as the exact comparison is on. A company
    // without a row ends here with empty text, before any field is read.
    if (!t->seek(utf8::padRight(company, kCompanyWidth))) return {};
    // Only the right side is trimmed. Leading blanks stored in a registration number stay, unlike
    // in company codes, which go through trimmed().
    return std::string(utf8::trimRight(t->text(field)));
}

}  // namespace

// FourthBack leaves the switch and shares the final return, which also gives a text to a value
// outside the named cases.
std::string taxYearText(FiscalYear year) {
    switch (year) {
        case FiscalYear::Current:
            return "Current Year";
        case FiscalYear::Previous:
            return "Previous Year";
        case FiscalYear::Future:
            return "Future Year";
        case FiscalYear::SecondBack:
            return "2xPrevious Year";
        case FiscalYear::ThirdBack:
            return "3xPrevious Year";
        case FiscalYear::FourthBack:
            break;
    }
    return "4xPrevious Year";
}

// The order of the periods is not checked here; a reversed pair is written as given.
// computeTaxReturn is where such a pair is refused.
std::string taxRangeText(FiscalYear year, int from, int to) {
    if (from == to) return taxYearText(year) + " For Period " + std::to_string(from);
    return taxYearText(year) + " From Period " + std::to_string(from) + " To " + std::to_string(to);
}

std::string taxPeriodText(Date date) {
    // The empty date must be answered before the month serves as an index into kMonths.
    if (date.isEmpty()) return {};
    // The length 3 is needed because kMonths has no terminator between months. 31 March 2024 takes
    // offset 6 and gives "31MAR'24"; a year such as 2005 gives "05".
    return twoDigits(date.day()) + std::string(kMonths + (date.month() - 1) * 3, 3) + "'" +
           twoDigits(date.year() % 100);
}

std::pair<Date, Date> taxAsOfDates(const shell::FiscalCalendar& calendar, FiscalYear year, int from,
                                   int to) {
    // Each bound is asked of the calendar separately, the first day for `from` and the last day
    // for `to`, so a range may cross a change of calendar year.
    const std::string_view code = ledger::fiscalYearCode(year);
    return {calendar.firstDay(code, from), calendar.lastDay(code, to)};
}

int taxMonthNumber(const shell::FiscalCalendar& calendar, FiscalYear year, int period) {
    const auto month = calendar.monthOf(ledger::fiscalYearCode(year), period);
    // Counting months this way makes them consecutive across a year end: December 2023 is 12 +
    // 24276 = 24288 and January 2024 is 1 + 24288 = 24289. Month numbers can therefore be compared
    // and subtracted directly.
    return month ? month->month + 12 * month->year : 0;
}

// The year, the periods, both as-of dates and the company must be set beforehand. The period texts
// follow the dates as typed while the month numbers follow the periods, so the two differ when the
// user has typed other dates.
void fillTaxReportValues(db::Session& session, const shell::FiscalCalendar& calendar,
                         TaxReportValues& v) {
    v.yearText = taxYearText(v.year);
    v.range = taxRangeText(v.year, v.from, v.to);
    v.fromPeriod = taxPeriodText(v.asOf1);
    v.toPeriod = taxPeriodText(v.asOf2);
    v.fromMonth = taxMonthNumber(calendar, v.year, v.from);
    v.toMonth = taxMonthNumber(calendar, v.year, v.to);
    {
        // The block ends the table's scope before the payroll tables are opened. Its first row is
        // taken whatever the company, and an empty table leaves both numbers empty.
        db::ScopedTable de001(session, "de001", "de001_tax", "");
        de001->goTop();
        v.gstNumber = de001->eof() ? "" : std::string(utf8::trimRight(de001->text("de1e6")));
        v.pstNumber = de001->eof() ? "" : std::string(utf8::trimRight(de001->text("de1e7")));
    }
    const std::string company = trimmed(v.company);
    v.payrollNumber = companySetting(session, "py002", "PY002A", "py208", company);
    v.wsibNumber = companySetting(session, "py007", "PY007A", "py709", company);
}

Decimal TaxReturnFigures::line(std::string_view column) const {
    // The first match wins. A misspelled column reads as 0 rather than failing, so a caller cannot
    // tell it from a line that is really 0.
    for (const auto& [name, amount] : lines)
        if (name == column) return amount;
    return Decimal();
}

AccountFigures accountFigures(const Decimal& broughtForward, const Decimal* periods, int from,
                              int to) {
    // Both figures start at the value brought forward, and `periods` must hold at least `to`
    // totals. With 100 brought forward, totals 10, 20, 30 and periods 2 to 3, opening is 110 and
    // closing 160; their difference, 50, is the movement of the range.
    AccountFigures f{broughtForward, broughtForward};
    for (int p = 1; p < from; ++p) f.opening += periods[p - 1];
    for (int p = 1; p <= to; ++p) f.closing += periods[p - 1];
    return f;
}

TaxReturnFigures computeTaxReturn(db::Session& session, TaxReturn kind, const TaxReportValues& v,
                                  const PostingOverride* postingOverride,
                                  framework::RunProgress* progress) {
    // Checked before anything is read: accountFigures indexes the twelve totals with these numbers
    // and has no bounds test of its own.
    if (v.from < 1 || v.from > 12 || v.to < 1 || v.to > 12)
        throw std::out_of_range("fiscal period outside 1..12");
    if (v.to < v.from) throw std::out_of_range("ending period before the starting one");
    const auto integration = ledger::readIntegrationRecord(session, trimmed(v.company));
    const auto account = [&](const char* field) {
        // A missing integration record gives empty text for each account instead of an error, so
        // the return can still be printed; unsetTaxAccountsNote supplies the warning for the user.
        return integration ? trimmed(integration->account(field)) : std::string();
    };
    const std::string gl506 = account("gl506"), gl5a5 = account("gl5a5"), gl510 = account("gl510"),
                      gl507 = account("gl507"), gl511 = account("gl511");
    // The receivables' journal posts the QST of Quebec documents to the QST
    // account when one is named (else to the PST account): the QST return
    // reads it beside the PST account, once when the two are one.
    const std::string gl5b7 =
        kind == TaxReturn::Qst && account("gl5b7") != gl507 ? account("gl5b7") : std::string();
    // An override passed for the QST or PST return is ignored rather than refused, and the row
    // loop has one pointer to test.
    const PostingOverride* adjusted = kind == TaxReturn::Gst ? postingOverride : nullptr;

    // The sums of the one pass: line 101 and the closing figures of the tax
    // accounts.
    Decimal sales, c506, c5a5, c510, c507, c511, c5b7;
    // For the future year the sums stay 0, but the lines are still built below, so TAXRPT keeps
    // its full set of columns.
    if (v.year != FiscalYear::Future) {
        db::Session::SettingsGuard guard(session);
        session.setExact(true);
        // This setting is what keeps deleted accounts out of the sums.
        session.setDeleted(true);
        db::Query query(session);
        // The order of the selects fixes the indexes used in the loop: 0 the account, 1 its type,
        // 2 the value brought forward, 3 to 14 the twelve periods. A column put in before these
        // shifts the amounts.
        query.from("gl001")
            .where("gl100", db::CompareOp::Equal,
                   Value::character(utf8::padRight(trimmed(v.company), kCompanyWidth)))
            .select("gl101")
            .select("gl103")
            .select(ledger::broughtForwardField(v.year));
        for (int p = 1; p <= 12; ++p) query.select(ledger::periodTotalField(v.year, p));
        // The record number is not read in the loop; it settles the order of rows that share an
        // account code.
        query.selectRecordNumber("recno").orderBy("gl101").orderBy("recno");
        RunUnits units(progress, "Accounts read", 0);
        units.poll();
        db::inSnapshot(session, [&] {
            query.each([&](const std::vector<Value>& row) {
                units.done();
                const std::string code = trimmed(row[0].asString());
                Decimal periods[12];
                // Period 1 stands in periods[0], the layout accountFigures expects.
                for (int p = 0; p < 12; ++p) periods[p] = row[3 + size_t(p)].asDecimal();
                AccountFigures f = accountFigures(row[2].asDecimal(), periods, v.from, v.to);
                if (adjusted) {
                    // Each figure takes the adjustments of the same periods it sums, so closing
                    // minus opening holds just those of `from` to `to`. Adjusting only one of them
                    // would bring earlier periods into the sales.
                    f.opening += adjusted->adjustmentThrough(code, v.from - 1);
                    f.closing += adjusted->adjustmentThrough(code, v.to);
                }
                // Sales are the movement of the range, whereas the tax accounts below give their
                // whole closing balance, brought forward included. Income is a credit and so
                // negative here: opening 0 and closing -350.00 add 350.00 to the sales.
                if (trimmed(row[1].asString()) == "INCOME") sales -= f.closing - f.opening;
                // These are separate tests, not a chain, because one account may be named in
                // several fields. Each sum then receives the full balance, and the code after the
                // pass removes the double count.
                if (code == gl506) c506 += f.closing;
                if (code == gl5a5) c5a5 += f.closing;
                if (code == gl510) c510 += f.closing;
                if (code == gl507) c507 += f.closing;
                if (code == gl511) c511 += f.closing;
                if (!gl5b7.empty() && code == gl5b7) c5b7 += f.closing;
            });
        });
    }
    // One account for collected tax and credits: its balance stands in
    // both lines, and only the side its sign says is kept.
    const auto oneAccount = [](bool same, Decimal& collected, Decimal& credits) {
        if (!same) return;
        // With a shared balance of -120, collected is 120 and credits -120; dropping the credits
        // leaves a net of 120 instead of 240. With a balance of 30, collected is -30 and is
        // dropped, for a net of -30. A zero balance keeps the collected side.
        if (collected.sign() >= 0)
            credits = Decimal();
        else
            collected = Decimal();
    };
    TaxReturnFigures out;
    auto& l = out.lines;
    const Decimal zero;
    if (kind == TaxReturn::Pst) {
        Decimal t203 = -c507, t206 = c511;
        oneAccount(gl507 == gl511, t203, t206);
        // The net is split by sign: 100 collected against 130 of credits gives -30, so tax215
        // shows 30 and tax216 shows 0. A net of 0 leaves both at 0.
        const Decimal t213 = t203 - t206;
        l = {{"tax101", sales},
             {"tax203", t203},
             {"tax204", zero},
             {"tax205", t203},
             {"tax206", t206},
             {"tax207", zero},
             {"tax208", t206},
             {"tax213", t213},
             {"tax215", t213.sign() < 0 ? -t213 : zero},
             {"tax216", t213.sign() > 0 ? t213 : zero}};
    } else if (kind == TaxReturn::Qst) {
        Decimal t103 = -c506, t106 = c510;
        oneAccount(gl506 == gl510, t103, t106);
        // c5b7 stays 0 unless the QST account is named and differs from gl507, so the subtraction
        // needs no test.
        Decimal t203 = -c507 - c5b7, t206 = c511;
        oneAccount(gl507 == gl511, t203, t206);
        // Two nets are worked out, one per tax. Unlike in the other returns they go into tax116
        // and tax216 with their sign, not split into two lines.
        const Decimal t113 = t103 - t106, t213 = t203 - t206;
        l = {{"tax101", sales}, {"tax103", t103}, {"tax104", zero}, {"tax105", t103},
             {"tax106", t106},  {"tax107", zero}, {"tax108", t106}, {"tax113", t113},
             {"tax114", zero},  {"tax115", zero}, {"tax116", t113}, {"tax203", t203},
             {"tax204", zero},  {"tax205", t203}, {"tax206", t206}, {"tax207", zero},
             {"tax208", t206},  {"tax213", t213}, {"tax214", zero}, {"tax215", zero},
             {"tax216", t213}};
    } else {
        Decimal t103 = -c506, t106 = c510;
        // When both fields name one account, c506 already holds its balance. At -65 in that
        // account, subtracting c5a5 too would report 130 collected.
        if (gl5a5 != gl506) t103 -= c5a5;
        oneAccount(gl506 == gl510, t103, t106);
        const Decimal t109 = t103 - t106;
        const Decimal t113a = t109;   // less line 112, which is 0
        const Decimal t113c = t113a;  // plus line 113B, which is 0
        // A negative net goes to tax114 with its sign turned, a positive one to tax115. The lines
        // set to zero are fixed and enter no sum.
        l = {{"tax101", sales},
             {"tax103", t103},
             {"tax104", zero},
             {"tax105", t103},
             {"tax106", t106},
             {"tax107", zero},
             {"tax108", t106},
             {"tax109", t109},
             {"tax110", zero},
             {"tax111", zero},
             {"tax112", zero},
             {"tax113a", t113a},
             {"tax113b", zero},
             {"tax113c", t113c},
             {"tax114", t113c.sign() < 0 ? -t113c : zero},
             {"tax115", t113c.sign() > 0 ? t113c : zero},
             {"tax205", zero},
             {"tax405", zero}};
    }
    // Rounding comes last, so nets are made from unrounded sums. 10.004 less 5.006 prints 5.00,
    // though the printed parts 10.00 and 5.01 differ by 4.99.
    for (auto& [name, amount] : l) amount = amount.rounded(2);
    return out;
}

std::vector<std::string> unsetTaxAccounts(db::Session& session, TaxReturn kind,
                                          const std::string& company) {
    std::vector<std::string> read;
    // The two conditions overlap for the QST return, which gets all four fields, the gl506 pair
    // first.
    if (kind != TaxReturn::Pst) read = {"gl506", "gl510"};
    if (kind != TaxReturn::Gst) read.insert(read.end(), {"gl507", "gl511"});
    const auto integration = ledger::readIntegrationRecord(session, trimmed(company));
    std::vector<std::string> blank;
    const auto named = [&](const std::string& field) {
        return integration && !trimmed(integration->account(field)).empty();
    };
    for (const std::string& field : read)
        // A Quebec company's QST collected may stand in the QST account alone.
        if (!named(field) && !(kind == TaxReturn::Qst && field == "gl507" && named("gl5b7")))
            blank.push_back(field);
    return blank;
}

std::string unsetTaxAccountsNote(TaxReturn kind, const std::vector<std::string>& fields) {
    if (fields.empty()) return {};
    std::string names;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The last name is joined by " and ", earlier ones by a comma: two give "A and B", three
        // "A, B and C".
        if (i) names += i + 1 == fields.size() ? " and " : ", ";
        names += ledger::integrationCaption(fields[i]);
    }
    // Only the first field's page is named, so the sentence holds as long as the fields share a
    // page. The early return for an empty list is what permits front().
    return taxReturnTitle(kind) + ": no account is set for " + names + " on the page " +
           ledger::integrationPage(fields.front()) + " of the G/L Integration File; " +
           (fields.size() == 1 ? "the lines it feeds print 0.00." : "the lines they feed print 0.00.");
}

std::string taxReturnLayout(TaxReturn kind) {
    switch (kind) {
        case TaxReturn::Gst:
            return "GL310A";
        case TaxReturn::Qst:
            return "GL310B";
        case TaxReturn::Pst:
            break;
    }
    return "GL310C";
}

std::string taxReturnTitle(TaxReturn kind) {
    switch (kind) {
        case TaxReturn::Gst:
            return "GST/HST Return";
        case TaxReturn::Qst:
            return "QST Return";
        case TaxReturn::Pst:
            break;
    }
    return "PST Return";
}

void fillTaxReturnCursors(db::Session& session, TaxReturn kind, const TaxReportValues& v,
                          const TaxReturnFigures& figures) {
    // Closing first removes the cursors of an earlier run, whose columns may differ: each kind of
    // return has its own set.
    closeTaxReturnCursors(session);
    using F = db::FieldDecl;
    db::TableDecl header{
        "header1",
        {F::character("rpt100", 60), F::character("rpt101", 45), F::character("rpt102", 120),
         F::character("rpt103", 60), F::character("rpt104", 25), F::character("rpt105", 8),
         F::character("rpt106", 8)}};
    // The values are matched to the header's fields by position, so the two lists must change
    // together. The QST return shows the GST number in rpt104, like the GST return.
    std::vector<Value> values = {
        Value::character("Tax Report"),
        Value::character(v.dealerName),
        Value::character(v.address),
        Value::character(v.range),
        Value::character(kind == TaxReturn::Pst ? v.pstNumber : v.gstNumber),
        Value::character(v.fromPeriod),
        Value::character(v.toPeriod)};
    // Three fields are added and three empty values with them, keeping both lists at the same
    // length.
    if (kind == TaxReturn::Qst) {
        header.fields.push_back(F::character("rpt107", 25));
        header.fields.push_back(F::character("rpt108", 25));
        header.fields.push_back(F::character("rpt109", 20));
        for (int i = 0; i < 3; ++i) values.push_back(Value::character(""));
    }
    db::Cursor& head = session.createCursor("header1", header);
    head.appendValues(values);
    head.goTop();

    // The ledger's width: a return line holds whatever the accounts sum to.
    db::TableDecl rows{kTaxReturnRows, {}};
    std::vector<Value> row;
    // The columns of TAXRPT are taken from the figures themselves, so a line added in
    // computeTaxReturn appears here without further change, at the place it has there.
    for (const auto& [name, amount] : figures.lines) {
        rows.fields.push_back(F::numeric(name, 14, 2));
        row.push_back(Value::numeric(amount));
    }
    db::Cursor& taxrpt = session.createCursor(kTaxReturnRows, rows);
    taxrpt.appendValues(row);
    taxrpt.goTop();
    // Comes last, so that the return's row and not the header is the selected cursor when the
    // layout is printed.
    session.select(kTaxReturnRows);
}

void closeTaxReturnCursors(db::Session& session) {
    // The open test lets this be called when nothing is open, as the fill does each time. The
    // alias "header1" is shared with the report by province, so a header of that report is closed
    // too.
    for (const char* alias : {"header1", kTaxReturnRows})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
