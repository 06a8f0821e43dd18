// The journal list's cursors.
#include "ledger/reprint_journal.h"

#include <algorithm>
#include <map>
#include <vector>

#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {

namespace {

// Selects one company's journal lines by period, by batch range or by both, and leaves them in a
// detail cursor with a one-row header cursor. `reprint_journal` first loads the account names into
// a map, then gathers the chosen lines in memory, sorts them by batch and only then appends them.
// `amountText` formats the amount columns, and `compareFilled` decides whether a batch lies within
// the bounds.
std::string amountText(const Decimal& value) {
    const std::string text = value.toString(2);
    return text.size() >= 13 ? text : std::string(13 - text.size(), ' ') + text;
}

// The two texts filled with blanks to the longer one's length, as the
// language's string comparison treats them.
int compareFilled(std::string a, std::string b) {
    // "12" and "12    " compare as equal once both are 6 long. The parameters are copies, so
    // filling them leaves the caller's texts alone.
    const size_t width = std::max(a.size(), b.size());
    a.resize(width, ' ');
    b.resize(width, ' ');
    return a.compare(b);
}

}  // namespace

long long reprint_journal(db::Session& session, const ListingCompany& company, FiscalYear year,
                          const JournalSelection& selection) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    for (const char* alias : {"header1", "detail1"})
        if (session.isOpen(alias)) session.close(alias);

    // Loaded once, so naming a line's account takes a map lookup and not a seek for each line. The
    // keys hold the padded company and account, and lookups must pad them the same way.
    std::map<std::pair<std::string, std::string>, std::string> names;  // company, account
    {
        detail::ScopedCursor chart(session, "gl001");
        chart->scan([&](db::Cursor& row) {
            // `emplace` keeps the first row when a company and account occur twice.
            names.emplace(std::pair(row.padded("gl100"), row.padded("gl101")), row.text("gl102"));
        });
    }

    const std::string first = detail::trimmed(selection.firstBatch);
    const std::string last = detail::trimmed(selection.lastBatch);
    // Only the choice by period looks at this. Without a period, two empty bounds remain ordinary
    // bounds, which only a blank batch can meet.
    const bool noBounds = first.empty() && last.empty();
    const std::string companyKey = detail::padded(company.code, detail::kCompanyWidth);
    const auto field = [&](int n) { return journalField(year, n); };
    struct Line {
        std::string batch;
        db::FieldValues values;
    };
    std::vector<Line> lines;
    {
        detail::ScopedCursor journal(session, journalTable(year));
        journal->scan([&](db::Cursor& row) {
            if (row.padded(field(0)) != companyKey) return;
            const std::string batch = row.padded(field(8));
            // Text order, not number order: a bound of "9" sorts after batch "10", because "9" is
            // greater than "1" in the first place. An empty bound counts as all blanks, so an
            // empty last bound shuts out batches with digits in them.
            const bool inRange =
                compareFilled(batch, first) >= 0 && compareFilled(batch, last) <= 0;
            // The condition names the lines to leave out. By period, a line goes when its period
            // differs, or when bounds were given and its batch is outside them; otherwise the
            // batch range alone decides.
            if (selection.byPeriod
                    ? row.integer(field(2)) != selection.period || (!noBounds && !inRange)
                    : !inRange)
                return;
            const Decimal value = row.decimal(field(7));
            const bool debit = value.sign() > 0;
            const std::string account = row.text(field(1));
            // An account that the chart lacks does not drop the line; it is listed with an empty
            // name.
            auto name = names.find(std::pair(row.padded(field(0)), row.padded(field(1))));
            const std::string accountName = name == names.end() ? "" : name->second;
            // The padded batch is kept beside the values because the sort needs it. A line of
            // -20.00 fills the `t105` and `t106` columns with 20.00 and leaves the debit texts
            // empty.
            lines.push_back({batch,
                             {{"t100", Value::date(row.date(field(4)))},
                              {"t101", Value::character(row.text(field(5)))},
                              {"t102", Value::character(row.text(field(6)))},
                              {"t103", Value::character(debit ? account : "")},
                              {"t103x", Value::character(debit ? accountName : "")},
                              {"t104x", Value::character(debit ? amountText(value) : "")},
                              {"t105", Value::character(debit ? "" : account)},
                              {"t105x", Value::character(debit ? "" : accountName)},
                              {"t106x", Value::character(debit ? "" : amountText(-value))},
                              {"t107", Value::character(row.logical(field(9)) ? "X" : "")},
                              {"t108", Value::character(row.logical(field(10)) ? "X" : "")},
                              {"t109", Value::character(row.text(field(8)))},
                              {"t110", Value::character(row.text(field(11)))},
                             {"t104", Value::numeric(debit ? value : Decimal())},
                             {"t106", Value::numeric(debit ? Decimal() : -value)}}});
        });
    }
    // The sort must be stable: lines of one batch compare as equal and have to keep the order in
    // which the table gave them.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.batch < b.batch; });

    using F = db::FieldDecl;
    std::string periodText = std::to_string(selection.period);
    // Period 3 is written " 3", so one-digit and two-digit periods take the same room.
    if (periodText.size() < 2) periodText.insert(0, 2 - periodText.size(), ' ');
    // By period, the header names the period only, even when batch bounds narrowed the lines
    // further.
    const std::string selectionText =
        selection.byPeriod ? "For PERIOD " + periodText : "From BATCH No. " + first + " To " + last;
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 50)}));
    header.append({{"rpt100", Value::character("Journal Entry List")},
                   {"rpt101", Value::character(std::string(utf8::leftChars(company.name, 45)))},
                   {"rpt102", Value::character(std::string(utf8::leftChars(company.address, 120)))},
                   {"rpt103", Value::character(std::string(utf8::leftChars(selectionText, 50)))}});
    db::Cursor& detail = session.createCursor(
        "detail1", db::TableDecl("detail1", {F::date("t100"), F::character("t101", 3),
                                             F::character("t102", 100), F::character("t103", 8),
                                             F::character("t103x", 50), F::character("t104x", 13),
                                             F::character("t105", 8), F::character("t105x", 50),
                                             F::character("t106x", 13), F::character("t107", 1),
                                             F::character("t108", 1), F::character("t109", 6),
                                             F::character("t110", 15), F::numeric("t104", 13, 2),
                                             F::numeric("t106", 13, 2)}));
    // Appended after the sort, since the cursor has no order of its own set here and lists its
    // rows as they were added.
    for (const Line& line : lines) detail.append(line.values);
    detail.goTop();
    return static_cast<long long>(lines.size());
}

}  // namespace torq::ledger
