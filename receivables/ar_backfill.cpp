// The receivable line back-fill over the open items and history.
#include "receivables/ar_backfill.h"

#include <optional>
#include <vector>

#include "platform/db/cursor.h"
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

constexpr const char* kDocumentLine = "  0";
constexpr size_t kAccountCodeWidth = 8;

std::string defaultAccount(db::Session& session, std::string_view company) {
    ScopedTable settings(session, "de000", "DEINDEX");
    if (!settings->seek(padded(company, kCompanyWidth) + "089")) return {};
    return trimmed(utf8::leftChars(settings->text("dedata"), kAccountCodeWidth));
}

struct Filled {
    ReceivableLine before;
    ReceivableLine after;
};

// The invoice's lines [begin, end) with their missing values filled.
void fillInvoice(std::vector<Filled>& lines, size_t begin, size_t end, std::string_view country,
                 const std::optional<std::string>& loneDefault) {
    for (size_t i = begin; i < end; ++i)
        if (trimmed(lines[i].after.currency).empty()) lines[i].after.currency = country;
    ReceivableLine& first = lines[begin].after;
    const bool documented = first.line == kDocumentLine;
    if (documented && trimmed(first.receivableAccount).empty()) {
        if (end - begin == 1) {
            if (loneDefault) first.receivableAccount = *loneDefault;
        } else {
            for (size_t i = begin + 1; i < end; ++i) {
                if (trimmed(lines[i].after.receivableAccount).empty()) continue;
                first.receivableAccount = lines[i].after.receivableAccount;
                break;
            }
        }
    }
    for (size_t i = begin + 1; i < end; ++i) {
        ReceivableLine& l = lines[i].after;
        const ReceivableLine& previous = lines[i - 1].after;
        if (trimmed(l.receivableAccount).empty()) l.receivableAccount = previous.receivableAccount;
        if (documented) l.interCompany = previous.interCompany;
    }
}

int backfillTable(db::Session& session, std::string_view company, std::string_view country,
                  bool history, const std::string& defaultAccountCode,
                  const BackfillProgress& progress) {
    std::vector<Filled> lines;
    long long total = 0;
    {
        ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
        total = table->recordCount();
        const std::string key = padded(company, kCompanyWidth);
        const std::string companyField = lineField(0, history);
        if (table->seek(key)) {
            const db::Condition same(
                [&](const db::Cursor& c) { return c.padded(companyField) == key; });
            table->scan({{}, same, true}, [&](db::Cursor& c) {
                ReceivableLine l = detail::readLine(c, history);
                lines.push_back({l, l});
            });
        }
    }
    const std::optional<std::string> loneDefault =
        history ? std::nullopt : std::optional<std::string>(defaultAccountCode);
    const char* file = history ? "HISTORY FILE : " : "CURRENT FILE : ";
    int written = 0;
    size_t visited = 0;
    for (size_t begin = 0; begin < lines.size();) {
        size_t end = begin + 1;
        while (end < lines.size() && lines[end].before.account == lines[begin].before.account &&
               lines[end].before.document == lines[begin].before.document)
            ++end;
        fillInvoice(lines, begin, end, country, loneDefault);
        std::vector<const Filled*> changed;
        for (size_t i = begin; i < end; ++i) {
            const Filled& f = lines[i];
            if (f.before.currency != f.after.currency ||
                f.before.receivableAccount != f.after.receivableAccount ||
                f.before.interCompany != f.after.interCompany)
                changed.push_back(&f);
        }
        if (!changed.empty()) {
            db::Session::Transaction unit(session);
            ScopedTable table(session, lineTable(history));
            for (const Filled* f : changed) {
                table->go(f->before.recno);
                if (f->before.currency != f->after.currency)
                    table->replace(lineField(7, history), Value::character(f->after.currency));
                if (f->before.receivableAccount != f->after.receivableAccount)
                    table->replace(lineField(12, history),
                                   Value::character(f->after.receivableAccount));
                if (f->before.interCompany != f->after.interCompany)
                    table->replace(lineField(16, history), f->after.interCompany);
            }
            unit.commit();
            written += int(changed.size());
        }
        if (progress) {
            for (size_t i = begin; i < end; ++i) {
                ++visited;
                const long long percent =
                    total > 0 ? (static_cast<long long>(visited) * 200 + total) / (2 * total) : 100;
                progress(std::string(file) + "Percent complete: " + std::to_string(percent) + "%");
            }
        }
        begin = end;
    }
    return written;
}

}  // namespace

int backfillReceivableLines(db::Session& session, std::string_view company,
                            std::string_view country, const BackfillProgress& progress) {
    const std::string fallback = defaultAccount(session, company);
    return backfillTable(session, company, country, false, fallback, progress) +
           backfillTable(session, company, country, true, fallback, progress);
}

}  // namespace torq::receivables
