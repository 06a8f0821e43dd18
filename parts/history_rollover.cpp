// The year-end's roll-over of the parts sales and receipts histories.
#include "parts/history_rollover.h"

#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"

namespace torq::parts {

namespace {

using SlotField = std::string (*)(int month, int yearOffset);

long long rollTable(db::Session& session, const char* table, SlotField quantity, SlotField amount,
                    shell::PercentShown& percent, long long& handled) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    db::Cursor& rows = session.use(table, std::string("rollover_") + table);
    // Each field and the field it takes, oldest first, so that each value
    // moves exactly one year; the current year's months take nothing.
    std::vector<std::pair<std::string, std::string>> moves;
    for (const SlotField field : {quantity, amount}) {
        for (int k = 3; k >= 1; --k)
            for (int m = 1; m <= 12; ++m) moves.emplace_back(field(m, k), field(m, k - 1));
        for (int m = 1; m <= 12; ++m) moves.emplace_back(field(m, 0), std::string());
    }
    // Many rows a statement, their values moved inside the database, all
    // inside the year-end's unit.
    constexpr size_t kBatch = 5000;
    std::vector<long long> batch;
    batch.reserve(kBatch);
    long long shifted = 0;
    for (rows.goTop(); !rows.eof(); rows.skip()) {
        percent.handled(++handled);
        if (rows.isDeleted()) continue;
        batch.push_back(rows.recno());
        ++shifted;
        if (batch.size() == kBatch) {
            rows.replaceFromFields(batch, moves);
            batch.clear();
        }
    }
    rows.replaceFromFields(batch, moves);
    session.close(std::string("rollover_") + table);
    return shifted;
}

}  // namespace

long long rollPartsHistories(shell::PeriodEndRun& run) {
    db::Session& session = run.session;
    return db::inUnit(session, [&] {
        long long total = 0;
        {
            db::Session::SettingsGuard guard(session);
            session.setDeleted(false);
            for (const char* table : {"pt002", "pt003"}) {
                db::Cursor& c = session.use(table, "rollover_count");
                total += c.recordCount();
                session.close("rollover_count");
            }
        }
        run.progress.begin("History rows", total);
        shell::PercentShown percent(run.progress, total);
        long long handled = 0;
        const long long sales =
            rollTable(session, "pt002", salesQuantityField, salesAmountField, percent, handled);
        return sales + rollTable(session, "pt003", receiptsQuantityField, receiptsValueField,
                                 percent, handled);
    });
}

void registerPeriodEndPasses(shell::PeriodEndPasses& passes) {
    passes.rollover = rollPartsHistories;
}

}  // namespace torq::parts
