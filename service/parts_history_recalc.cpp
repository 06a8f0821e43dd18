// The recalculation of the parts sales and receipts histories, and the
// service department's passes of the month-end.
#include "service/parts_history_recalc.h"

#include <map>

#include "framework/marlock.h"
#include "parts/parts_tables.h"
#include "parts/stock.h"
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

// The history row of the part in `table` under the prefix, cleared to the
// sums: appended when missing, locked while written.
void writeRow(db::Cursor& history, const char* prefix, const std::string& company,
              const std::string& part, const Sums& sums) {
    const std::string p(prefix);
    if (!history.seek(company + part))
        history.append({{p + "00", Value::character(company)}, {p + "01", Value::character(part)}});
    db::UnlockOnExit release(history);
    framework::marlock(history);
    db::FieldValues values;
    for (int n = 2; n <= 99; ++n) {
        // pt202 and pt251 hold nothing of their own and go to 0 with the
        // months; the receipts history has no such fields.
        if ((n == 2 || n == 51) && p != "pt2") continue;
        const std::string field = p + (n < 10 ? "0" : "") + std::to_string(n);
        const auto found = sums.find(field);
        values.emplace_back(field, Value::numeric(found == sums.end() ? Decimal() : found->second));
    }
    history.replace(values);
}

}  // namespace

shell::PassCount recalculatePartsHistories(shell::PeriodEndRun& run) {
    shell::PassCount result;
    db::Session& session = run.session;
    const std::string company =
        utf8::padRightWhole(utf8::trimRight(run.company), parts::kCompanyWidth);
    const int currentYear = run.today.year();
    const std::vector<GenerationLines> generations =
        readGenerations(session, company, currentYear);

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
            session, g.generation.table(RoTable::Parts), db::ScopedTable::privateAlias("recalc_oe3"),
            db::ScopedTable::Scope{"OE003C", false, false, false}));
        otherLines.push_back(std::make_unique<db::ScopedTable>(
            session, g.generation.table(RoTable::Products),
            db::ScopedTable::privateAlias("recalc_oe4"),
            db::ScopedTable::Scope{"OE004B", false, false, false}));
    }
    shell::PercentShown percent(run.progress, total);
    db::Session::DeferredSync quick(session);

    long long handled = 0;
    // The live parts of the company first, then each rebuilt in its unit.
    std::vector<std::string> partNumbers;
    if (master->seek(company))
        for (; !master->eof() && master->padded("pt100") == company; master->skip()) {
            if (!master->isDeleted()) partNumbers.push_back(master->padded("pt101"));
            else partNumbers.push_back(std::string());
        }
    for (const std::string& part : partNumbers) {
        if (run.progress.stopRequested()) {
            result.stopped = true;
            break;
        }
        percent.handled(++handled);
        if (part.empty()) continue;
        const std::string key = company + part;
        Sums sold, received;
        for (size_t g = 0; g < generations.size(); ++g) {
            const auto& headers = generations[g].headers;
            db::Cursor& lines = **partsLines[g];
            if (lines.seek(key))
                for (; !lines.eof() && lines.padded("oe300") + lines.padded("oe304") == key;
                     lines.skip()) {
                    if (lines.isDeleted() || lines.decimal("oe307").isZero()) continue;
                    const auto header = headers.find(lines.text("oe301"));
                    if (header != headers.end())
                        addLine(sold, header->second, currentYear, lines.decimal("oe307"),
                                lines.decimal("oe308"));
                }
            db::Cursor& others = **otherLines[g];
            if (others.seek(key))
                for (; !others.eof() && others.padded("oe400") + others.padded("oe404") == key;
                     others.skip()) {
                    if (others.isDeleted() || others.decimal("oe407").isZero()) continue;
                    const auto header = headers.find(others.text("oe401"));
                    if (header != headers.end())
                        addLine(sold, header->second, currentYear, others.decimal("oe407"),
                                others.decimal("oe408"));
                }
        }
        if (journal->seek(key))
            for (; !journal->eof() && journal->padded("pt700") + journal->padded("pt701") == key;
                 journal->skip()) {
                if (journal->isDeleted() || journal->text("pt703") != "REC") continue;
                const Decimal quantity = journal->decimal("pt705");
                const Date date = journal->date("pt702");
                if (quantity.isZero() || date.isEmpty()) continue;
                const int k = currentYear - date.year();
                if (k < 0 || k > 3) continue;
                received[parts::receiptsQuantityField(date.month(), k)] += quantity;
                received[parts::receiptsValueField(date.month(), k)] +=
                    quantity * journal->decimal("pt710");
            }
        db::Session::Transaction unit(session);
        writeRow(*sales, "pt2", company, part, sold);
        writeRow(*receipts, "pt3", company, part, received);
        unit.commit();
        ++result.done;
        run.progress.progressed(result.done);
    }
    quick.end();
    return result;
}

void registerPeriodEndPasses(shell::PeriodEndPasses& passes) {
    passes.repairOrders = [](shell::PeriodEndRun& run) {
        CloseOutContext context{run.company, run.today.year()};
        framework::RunProgress& progress = run.progress;
        const RoMonthEndResult r = runRoMonthEnd(
            run.session, context,
            [&progress](const std::string& text) {
                progress.setStatus(QString::fromStdString(text));
            },
            [&progress] { return progress.stopRequested(); });
        return shell::PassCount{r.closedOut + r.archived + r.refiled, r.stopped};
    };
    passes.recalculation = recalculatePartsHistories;
}

}  // namespace torq::service
