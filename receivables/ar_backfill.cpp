// The receivable line back-fill over the open items and history.
#include "receivables/ar_backfill.h"

#include <atomic>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

namespace {

// The number is right-aligned in three characters, so two blanks precede the zero. It is compared
// as exact text, both here and inside the query condition built below.
constexpr const char* kDocumentLine = "  0";
constexpr size_t kAccountCodeWidth = 8;

// Returns an empty string when the company has no "089" row. Only the first eight characters of
// the setting are taken, and blanks are trimmed after the cut.
std::string defaultAccount(db::Session& session, std::string_view company) {
    ScopedTable settings(session, "de000", "DEINDEX");
    if (!settings->seek(padded(company, kCompanyWidth) + "089")) return {};
    return trimmed(utf8::leftChars(settings->text("dedata"), kAccountCodeWidth));
}

// `before` stays as the row was read and `after` takes the fills. Comparing the two decides which
// fields are written, and `before.recno` says to which row.
struct Filled {
    ReceivableLine before;
    ReceivableLine after;
};

// The invoice's lines [begin, end) with their missing values filled.
void fillInvoice(std::vector<Filled>& lines, size_t begin, size_t end, std::string_view country,
                 const std::optional<std::string>& loneDefault) {
    // Currency is filled on every line, whether or not the invoice has its document line.
    for (size_t i = begin; i < end; ++i)
        if (trimmed(lines[i].after.currency).empty()) lines[i].after.currency = country;
    // Needs a range that is not empty; the caller skips invoices for which no line was read.
    ReceivableLine& first = lines[begin].after;
    // The index order brings the document line to the front, so testing the first line is enough
    // to know whether the invoice has one.
    const bool documented = first.line == kDocumentLine;
    if (documented && trimmed(first.receivableAccount).empty()) {
        if (end - begin == 1) {
            // An absent default leaves the account as it is; this is how a lone history line keeps
            // its blank.
            if (loneDefault) first.receivableAccount = *loneDefault;
        } else {
            // This search must come before the forward pass below. With accounts blank, blank,
            // "1200" the document line takes "1200" here, and the second line then takes it from
            // the document line.
            for (size_t i = begin + 1; i < end; ++i) {
                if (trimmed(lines[i].after.receivableAccount).empty()) continue;
                first.receivableAccount = lines[i].after.receivableAccount;
                break;
            }
        }
    }
    // Each line reads its predecessor after that one was filled, so a value runs down through
    // several blanks. Without a document line, blank, "1200", blank becomes blank, "1200", "1200".
    for (size_t i = begin + 1; i < end; ++i) {
        ReceivableLine& l = lines[i].after;
        const ReceivableLine& previous = lines[i - 1].after;
        if (trimmed(l.receivableAccount).empty()) l.receivableAccount = previous.receivableAccount;
        // Copying from the line before carries the document line's flag to the last line, because
        // every line in between has already been overwritten with it.
        if (documented) l.interCompany = previous.interCompany;
    }
}

// The invoices (customer + document) of the company that may need a fill:
// those with a line whose currency or account is blank, and those with a
// line whose inter-company flag differs from its document line's. The
// database picks them; every other invoice is already complete.
std::set<std::pair<std::string, std::string>> invoicesToFill(db::Session& session,
                                                             std::string_view companyKey,
                                                             bool history) {
    const auto f = [&](const char* alias, int position) {
        return std::string(alias) + "." + lineField(position, history);
    };
    const std::string table(lineTable(history));
    std::set<std::pair<std::string, std::string>> invoices;
    const auto collect = [&](db::Query& q) {
        // The counter is shared by all calls in the process, so two runs at the same time do not
        // choose the same scratch name.
        static std::atomic<long long> next{0};
        const std::string scratch = "receivables_fill_" + std::to_string(++next);
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        // Running the query can change the selected work area, so its alias is kept and selected
        // again once the scratch cursor is closed.
        const std::string selected = session.hasSelected() ? session.selected().alias() : "";
        db::Cursor& c = q.into(scratch);
        // Both values keep their full field width because the caller joins them into a seek key.
        // The set holds an invoice once even if both queries find it.
        for (c.goTop(); !c.eof(); c.skip())
            invoices.emplace(c.padded(lineField(1, history)), c.padded(lineField(2, history)));
        session.close(scratch);
        if (!selected.empty() && session.isOpen(selected)) session.select(selected);
    };
    const Value company = Value::character(std::string(companyKey));
    {
        db::Query q(session);
        // This may pick invoices that cannot be completed, such as one whose first line is blank
        // and is not a document line. The caller finds no change in them and writes nothing.
        q.from(table, "l")
            .select(f("l", 1))
            .select(f("l", 2))
            .where(f("l", 0), db::CompareOp::Equal, company)
            .where("EMPTY(" + f("l", 7) + ") .OR. EMPTY(" + f("l", 12) + ")")
            .distinct();
        collect(q);
    }
    {
        db::Query q(session);
        // The table is joined to itself to put each line beside its invoice's document line. The
        // inner join leaves out invoices without one, whose flags must stay. The last condition is
        // an exclusive or: exactly one of the two flags is set.
        q.from(table, "l")
            .join(db::JoinKind::Inner, table, "d",
                  f("d", 0) + " == " + f("l", 0) + " .AND. " + f("d", 1) + " == " + f("l", 1) +
                      " .AND. " + f("d", 2) + " == " + f("l", 2) + " .AND. " + f("d", 3) +
                      " == \"" + kDocumentLine + "\"")
            .select(f("l", 1))
            .select(f("l", 2))
            .where(f("l", 0), db::CompareOp::Equal, company)
            .where("(" + f("l", 16) + " .AND. !" + f("d", 16) + ") .OR. (!" + f("l", 16) +
                   " .AND. " + f("d", 16) + ")")
            .distinct();
        collect(q);
    }
    return invoices;
}

int backfillTable(db::Session& session, std::string_view company, std::string_view country,
                  bool history, const std::string& defaultAccountCode,
                  const BackfillProgress& progress) {
    const std::string key = padded(company, kCompanyWidth);
    const std::string companyField = lineField(0, history);
    // No value and an empty value differ here: history passes none, while open items pass the
    // setting even when it is empty.
    const std::optional<std::string> loneDefault =
        history ? std::nullopt : std::optional<std::string>(defaultAccountCode);
    int written = 0;
    long long total = 0;
    long long live = 0;
    {
        ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
        total = table->recordCount();
        // The company's rows are counted only when someone listens, as the figure serves the
        // messages alone.
        if (progress) live = table->count(companyField + " == \"" + key + "\"");
        // The set is complete before the first invoice is changed, so the writes in the loop
        // cannot alter which invoices are visited.
        for (const auto& [account, document] : invoicesToFill(session, key, history)) {
            std::vector<Filled> lines;
            const std::string invoiceKey = key + account + document;
            if (table->seek(invoiceKey)) {
                const std::string accountField = lineField(1, history);
                const std::string documentField = lineField(2, history);
                // Holds the scan to one invoice: it starts at the row the seek found and ends at
                // the first row with another company, customer or document.
                const db::Condition same([&](const db::Cursor& c) {
                    return c.padded(companyField) == key && c.padded(accountField) == account &&
                           c.padded(documentField) == document;
                });
                table->scan({{}, same, true}, [&](db::Cursor& c) {
                    ReceivableLine l = detail::readLine(c, history);
                    lines.push_back({l, l});
                });
            }
            if (lines.empty()) continue;
            fillInvoice(lines, 0, lines.size(), country, loneDefault);
            // The pointers stay valid because `lines` no longer grows after this point.
            std::vector<const Filled*> changed;
            for (const Filled& f : lines) {
                if (f.before.currency != f.after.currency ||
                    f.before.receivableAccount != f.after.receivableAccount ||
                    f.before.interCompany != f.after.interCompany)
                    changed.push_back(&f);
            }
            if (changed.empty()) continue;
            // One transaction per invoice: a failure part way leaves no half-filled invoice and
            // keeps those already committed.
            db::Session::Transaction unit(session);
            ScopedTable writer(session, lineTable(history));
            for (const Filled* f : changed) {
                // Rows are reached by record number, so the writer needs no index order and the
                // reading cursor keeps its place.
                writer->go(f->before.recno);
                if (f->before.currency != f->after.currency)
                    writer->replace(lineField(7, history), Value::character(f->after.currency));
                if (f->before.receivableAccount != f->after.receivableAccount)
                    writer->replace(lineField(12, history),
                                    Value::character(f->after.receivableAccount));
                if (f->before.interCompany != f->after.interCompany)
                    writer->replace(lineField(16, history), f->after.interCompany);
            }
            unit.commit();
            // Counts rows, not fields: a row that gets both a currency and an account adds one.
            written += int(changed.size());
        }
    }
    // One line per live row of the company, as a walk over them shows it.
    if (progress) {
        const char* file = history ? "HISTORY FILE : " : "CURRENT FILE : ";
        for (long long visited = 1; visited <= live; ++visited) {
            // Adding half the divisor rounds to the nearest whole number in integer arithmetic.
            // Row 1 of 8 gives (200 + 8) / 16 = 13 for 12.5 percent. The test on `total` avoids a
            // division by zero.
            const long long percent = total > 0 ? (visited * 200 + total) / (2 * total) : 100;
            progress(std::string(file) + "Percent complete: " + std::to_string(percent) + "%");
        }
    }
    return written;
}

}  // namespace

int backfillReceivableLines(db::Session& session, std::string_view company,
                            std::string_view country, const BackfillProgress& progress) {
    // Read once and handed to both passes, though only the open-item pass uses it.
    const std::string fallback = defaultAccount(session, company);
    return backfillTable(session, company, country, false, fallback, progress) +
           backfillTable(session, company, country, true, fallback, progress);
}

}  // namespace torq::receivables
