// The recalculation of the parts sales and receipts histories, and the
// service department's passes of the month-end.
#include "service/parts_history_recalc.h"

#include <algorithm>
#include <map>

#include "framework/marlock.h"
#include "parts/parts_tables.h"
#include "parts/stock.h"
#include "platform/db/prefix_reads.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/ro_generations.h"
#include "service/ro_month_end.h"

namespace torq::service {

namespace {

// What the sums need of a document header.
struct HeaderFacts {
    Date closed;
    bool reversed = false;  // "CR" and "RT" count with the sign reversed
};

// Each generation the recalculation reads, with its documents' headers.
struct GenerationLines {
    Generation generation;
    std::map<std::string, HeaderFacts> headers;  // by document number
};

std::vector<GenerationLines> readGenerations(db::Session& session, const std::string& company,
                                             int currentYear) {
    std::vector<GenerationLines> out;
    std::vector<Generation> generations = {Generation::history()};
    for (int k = 1; k <= 3; ++k)
        if (const auto year = ArchiveYear::of(currentYear - k, currentYear)) {
            const Generation archive = Generation::archive(*year);
            if (generationExists(session, archive)) generations.push_back(archive);
        }
    for (const Generation& g : generations) {
        GenerationLines lines{g, {}};
        db::ScopedTable header(session, g.table(RoTable::Header), "recalc_header", "OE001A");
        if (header->seek(company))
            for (; !header->eof() && header->padded("oe100") == company; header->skip()) {
                const std::string type = header->text("oe146");
                lines.headers[header->text("oe101")] = {header->date("oe132"),
                                                        type == "CR" || type == "RT"};
            }
        out.push_back(std::move(lines));
    }
    return out;
}

// The months of one part's row, as sums by field.
using Sums = std::map<std::string, Decimal>;

void addLine(Sums& sums, const HeaderFacts& header, int currentYear, const Decimal& quantity,
             const Decimal& price) {
    if (header.closed.isEmpty()) return;
    const int k = currentYear - header.closed.year();
    if (k < 0 || k > 3) return;
    const Decimal signedQuantity = header.reversed ? -quantity : quantity;
    const int m = header.closed.month();
    sums[parts::salesQuantityField(m, k)] += signedQuantity;
    sums[parts::salesAmountField(m, k)] += signedQuantity * price;
}

// The names of a history row's figures under the prefix, in their order
// (which is the order of the sums' names).
std::vector<std::string> figureFields(const std::string& p) {
    std::vector<std::string> fields;
    for (int n = 2; n <= 99; ++n) {
        // pt202 and pt251 hold nothing of their own and go to 0 with the
        // months; the receipts history has no such fields.
        if ((n == 2 || n == 51) && p != "pt2") continue;
        fields.push_back(p + (n < 10 ? "0" : "") + std::to_string(n));
    }
    return fields;
}

// The fields of a history row under the prefix, cleared to the sums: one
// walk of the field names beside the sums, both in the same order.
db::FieldValues rowValues(const std::vector<std::string>& fields, const Sums& sums) {
    db::FieldValues values;
    values.reserve(fields.size());
    auto sum = sums.begin();
    for (const std::string& field : fields) {
        while (sum != sums.end() && sum->first < field) ++sum;
        const bool found = sum != sums.end() && sum->first == field;
        values.emplace_back(field, Value::numeric(found ? sum->second : Decimal()));
    }
    return values;
}

// The history rows of a unit's parts under the prefix written: each found
// row (deleted ones too, which a unique tag keeps) cleared to its sums, a
// missing one appended. A part's row is the first under its key, as an
// exact seek finds it (the key is the company and the part, whole), the
// unit's rows read as one range. The rows are locked together; one
// another user holds is waited for alone.
void writeRows(db::Cursor& history, const char* prefix, const std::vector<std::string>& keys,
               const std::string& company, const std::vector<std::string>& parts,
               const std::vector<Sums>& sums) {
    const std::string p(prefix);
    const std::vector<std::string> fields = figureFields(p);
    const std::vector<std::vector<db::Cursor::KeyedRow>> found = db::readKeySpan(history, keys, {});
    std::vector<long long> recnos;
    for (const std::vector<db::Cursor::KeyedRow>& rows : found)
        if (!rows.empty()) recnos.push_back(rows.front().recno);
    const std::vector<long long> held = history.lockRows(recnos);
    std::vector<std::pair<long long, db::FieldValues>> rows;
    for (size_t i = 0; i < parts.size(); ++i) {
        const long long recno = found[i].empty() ? 0 : found[i].front().recno;
        if (recno == 0) {
            db::FieldValues values = rowValues(fields, sums[i]);
            values.emplace_back(p + "00", Value::character(company));
            values.emplace_back(p + "01", Value::character(parts[i]));
            history.append(values);
        } else if (std::find(held.begin(), held.end(), recno) != held.end()) {
            history.go(recno);
            db::UnlockOnExit release(history);
            framework::marlock(history);
            history.replace(rowValues(fields, sums[i]));
        } else {
            rows.emplace_back(recno, rowValues(fields, sums[i]));
        }
    }
    history.replaceEach(rows);
}

}  // namespace

shell::PassCount recalculatePartsHistories(shell::PeriodEndRun& run) {
    shell::PassCount result;
    db::Session& session = run.session;
    const std::string company =
        utf8::padRightWhole(utf8::trimRight(run.company), parts::kCompanyWidth);
    const int currentYear = run.today.year();
    const std::vector<GenerationLines> generations = readGenerations(session, company, currentYear);

    db::ScopedTable master(session, "pt001", "recalc_pt001",
                           db::ScopedTable::Scope{"PT001A", false, false, false});
    const long long total = master->recordCount();
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    session.setExact(false);
    db::ScopedTable sales(session, "pt002", "recalc_pt002",
                          db::ScopedTable::Scope{"PT002A", false, false, false});
    db::ScopedTable receipts(session, "pt003", "recalc_pt003",
                             db::ScopedTable::Scope{"PT003A", false, false, false});
    db::ScopedTable journal(session, "pt007", "recalc_pt007",
                            db::ScopedTable::Scope{"PT007A", false, false, false});
    std::vector<std::unique_ptr<db::ScopedTable>> partsLines, otherLines;
    for (const GenerationLines& g : generations) {
        partsLines.push_back(std::make_unique<db::ScopedTable>(
            session, g.generation.table(RoTable::Parts),
            db::ScopedTable::privateAlias("recalc_oe3"),
            db::ScopedTable::Scope{"OE003C", false, false, false}));
        otherLines.push_back(std::make_unique<db::ScopedTable>(
            session, g.generation.table(RoTable::Products),
            db::ScopedTable::privateAlias("recalc_oe4"),
            db::ScopedTable::Scope{"OE004B", false, false, false}));
    }
    shell::PercentShown percent(run.progress, total);
    db::Session::DeferredSync quick(session);

    long long handled = 0;
    // The live parts of the company first, then rebuilt some at a time:
    // their lines read together, their rows written in one unit (each part
    // whole in one).
    std::vector<std::string> partNumbers;
    if (master->seek(company))
        for (; !master->eof() && master->padded("pt100") == company; master->skip()) {
            if (!master->isDeleted())
                partNumbers.push_back(master->padded("pt101"));
            else
                partNumbers.push_back(std::string());
        }
    const auto rebuild = [&](const std::vector<std::string>& parts) {
        std::vector<std::string> keys;
        for (const std::string& part : parts) keys.push_back(company + part);
        // The unit's parts are consecutive in the master's order, which
        // every table read here keys by company and part first: each
        // table's rows of the unit are one range of its keys.
        std::vector<Sums> sold(parts.size()), received(parts.size());
        {
            db::Session::SettingsGuard live(session);
            session.setDeleted(true);
            for (size_t g = 0; g < generations.size(); ++g) {
                const auto& headers = generations[g].headers;
                for (const auto& [cursor, fields] :
                     {std::pair{partsLines[g].get(),
                                std::vector<std::string>{"oe301", "oe307", "oe308"}},
                      std::pair{otherLines[g].get(),
                                std::vector<std::string>{"oe401", "oe407", "oe408"}}}) {
                    const auto lines = db::readKeySpan(**cursor, keys, fields);
                    for (size_t i = 0; i < parts.size(); ++i)
                        for (const db::Cursor::KeyedRow& line : lines[i]) {
                            const Decimal quantity = line.values[1].asDecimal();
                            if (quantity.isZero()) continue;
                            const auto header = headers.find(
                                std::string(utf8::trimRight(line.values[0].asString())));
                            if (header != headers.end())
                                addLine(sold[i], header->second, currentYear, quantity,
                                        line.values[2].asDecimal());
                        }
                }
            }
            const auto moves =
                db::readKeySpan(*journal, keys, {"pt703", "pt705", "pt702", "pt710"});
            for (size_t i = 0; i < parts.size(); ++i)
                for (const db::Cursor::KeyedRow& move : moves[i]) {
                    if (utf8::trimRight(move.values[0].asString()) != "REC") continue;
                    const Decimal quantity = move.values[1].asDecimal();
                    const Date date = move.values[2].asDate();
                    if (quantity.isZero() || date.isEmpty()) continue;
                    const int k = currentYear - date.year();
                    if (k < 0 || k > 3) continue;
                    Sums& sums = received[i];
                    sums[parts::receiptsQuantityField(date.month(), k)] += quantity;
                    sums[parts::receiptsValueField(date.month(), k)] +=
                        quantity * move.values[3].asDecimal();
                }
        }
        db::Session::Transaction unit(session);
        writeRows(*sales, "pt2", keys, company, parts, sold);
        writeRows(*receipts, "pt3", keys, company, parts, received);
        unit.commit();
        result.done += static_cast<long long>(parts.size());
        run.progress.progressed(result.done);
    };
    shell::GrowingUnits units;
    size_t size = units.next();
    std::vector<std::string> batch;
    for (const std::string& part : partNumbers) {
        if (run.progress.stopRequested()) {
            result.stopped = true;
            break;
        }
        percent.handled(++handled);
        if (part.empty()) continue;
        batch.push_back(part);
        if (batch.size() < size) continue;
        rebuild(batch);
        batch.clear();
        size = units.next();
    }
    if (!result.stopped && !batch.empty()) rebuild(batch);
    quick.end();
    return result;
}

void registerPeriodEndPasses(shell::PeriodEndPasses& passes) {
    passes.repairOrders = [](shell::PeriodEndRun& run) {
        CloseOutContext context{run.company, run.today.year()};
        framework::RunProgress& progress = run.progress;
        const RoMonthEndResult r = runRoMonthEnd(
            run.session, context,
            [&progress](const std::string& text, int percent) {
                progress.setStatus(QString::fromStdString(text), percent);
            },
            [&progress] { return progress.stopRequested(); });
        return shell::PassCount{r.closedOut + r.archived + r.refiled, r.stopped};
    };
    passes.recalculation = recalculatePartsHistories;
}

}  // namespace torq::service
