// The follow-up journal export.
#include "marketing/torq13.h"

#include <cmath>
#include <functional>
#include <vector>

#include "marketing/journal_tables.h"
#include "platform/db/batch_delete.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/text/text_file.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"
#include "shell/bulk_rows.h"

namespace torq::marketing {

namespace {

constexpr const char* kFollowUpType = "5 ";
constexpr size_t kNameWidth = 45;
constexpr size_t kVinChars = 17;
// The customer fields a line takes: the VIN and the name's three parts.
const std::vector<std::string> kLineFields = {"cu101", "cu102", "cu103", "cu104"};
// The follow-up rows whose customer records are looked up together: a seek
// each was a statement each on a server, most of a long export's time.
constexpr size_t kLookedUpTogether = 2000;

// Visits the company's follow-up rows that export a line, in JR001A order,
// with the values of kLineFields of the row's customer record: `visit`
// returns false to stop. `each` is called for every row of the company
// visited, and stops the walk when it returns false; the rows met before
// are then not visited either.
void eachExportedRow(db::Session& session, const std::string& company,
                     const std::function<bool()>& each,
                     const std::function<bool(const std::vector<Value>&)>& visit) {
    db::ScopedTable journal(session, "jr001", "torq13_jr001", "JR001A");
    db::ScopedTable customers(session, "cu001", "torq13_cu001", "CU001A");
    std::vector<Value> keys;
    // The rows gathered, each with its live record (company + VIN), as a
    // seek of CU001A finds it one by one.
    const auto lookUp = [&] {
        const std::vector<db::Cursor::KeyedRow> found = customers->seekEach(keys, kLineFields);
        keys.clear();
        for (const db::Cursor::KeyedRow& row : found)
            if (row.recno > 0 && !visit(row.values)) return false;
        return true;
    };
    if (!journal->seek(company)) return;
    for (; !journal->eof() && journal->padded("jr100") == company; journal->skip()) {
        if (!each()) return;
        if (journal->isDeleted() || journal->padded("jr101") != kFollowUpType) continue;
        keys.push_back(Value::character(company + journal->padded("jr102")));
        if (keys.size() == kLookedUpTogether && !lookUp()) return;
    }
    if (!keys.empty()) lookUp();
}

}  // namespace

bool hasJournalExportLines(db::Session& session, const std::string& companyCode) {
    bool found = false;
    eachExportedRow(session, utf8::padRight(utf8::trim(companyCode), 5), [] { return true; },
                    [&](const std::vector<Value>&) { return !(found = true); });
    return found;
}

std::string vinDigits(std::string_view vin) {
    static const std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string out;
    out.reserve(2 * kVinChars);
    for (size_t i = 0; i < kVinChars; ++i) {
        const char c = i < vin.size() ? vin[i] : ' ';
        const size_t at = digits.find(c);
        if (at == std::string_view::npos) {
            out += "00";
        } else {
            out += static_cast<char>('0' + (at + 10) / 10);
            out += static_cast<char>('0' + (at + 10) % 10);
        }
    }
    return out;
}

std::string journalExportLine(std::string_view first, std::string_view initial,
                              std::string_view last, std::string_view vin) {
    std::string name = utf8::trimmed(first) + " ";
    if (!utf8::trim(initial).empty()) name += utf8::trimmed(initial) + " ";
    name += utf8::trimmed(last);
    name = utf8::padRight(name, kNameWidth);
    utf8::toUpper(name);
    return name + utf8::padRight(vin, kVinChars) + vinDigits(vin);
}

JournalExport torq13(db::Session& session, const std::string& companyCode,
                     const std::filesystem::path& file, framework::RunProgress& progress) {
    const std::string company = utf8::padRight(utf8::trim(companyCode), 5);
    const long long all = [&] {
        db::ScopedTable journal(session, "jr001", "torq13_jr001", "JR001A");
        return journal->recordCount();
    }();
    progress.begin(QStringLiteral("Journal rows"), all);

    std::vector<std::string> lines;
    long long visited = 0;
    eachExportedRow(
        session, company,
        [&] {
            if (progress.stopRequested()) return false;
            ++visited;
            const long long percent = std::llround(100.0 * double(visited) / double(all));
            progress.setStatus(QStringLiteral("Percent complete: %1%").arg(percent));
            progress.unitDone();
            return true;
        },
        [&](const std::vector<Value>& customer) {
            lines.push_back(journalExportLine(customer[1].asString(), customer[2].asString(),
                                              customer[3].asString(),
                                              utf8::padRight(customer[0].asString(), kVinChars)));
            return true;
        });
    JournalExport out;
    if (progress.stopRequested()) {
        out.result = {framework::RunProgress::cancelledBeforeCommit(), true, {}};
        return out;
    }
    if (lines.empty()) {
        out.result.note = QStringLiteral("No follow-up journal row to export.");
        return out;
    }

    db::ScopedTable exports(session, "jr002", "torq13_jr002", "JR002A");
    db::Session::Transaction unit(session);
    std::vector<long long> earlier;
    if (exports->seek(company))
        for (; !exports->eof() && exports->padded("jr200") == company; exports->skip())
            earlier.push_back(exports->recno());
    // Removed and added in a few statements, not one a row.
    db::markDeletedRows(*exports, std::move(earlier));
    std::vector<std::vector<Value>> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines)
        rows.push_back(shell::rowByPosition(
            *exports, {{"jr200", Value::character(company)}, {"jr201", Value::character(line)}}));
    exports->appendRows(rows);
    shell::writeReplacing(file, [&](const std::filesystem::path& temporary) {
        text::TextOutput output(temporary);
        for (const std::string& line : lines) output.writeLine(line);
        output.close();
    });
    unit.commit();
    out.lines = static_cast<long long>(lines.size());
    out.result.note = QStringLiteral("Follow-up journal exported: %1 to %2.")
                          .arg(framework::RunProgress::count(out.lines) +
                                   (out.lines == 1 ? QStringLiteral(" line") : QStringLiteral(" lines")),
                               QString::fromStdString(file.string()));
    return out;
}

}  // namespace torq::marketing
