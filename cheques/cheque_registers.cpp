#include "cheques/cheque_registers.h"

#include <vector>

#include "cheques/cheque_access.h"
#include "platform/db/batch_delete.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/unit_of_work.h"

namespace torq::cheques {

namespace {

using detail::ScopedTable;

// The register field of position `n` (0 to 16) under `prefix`.
std::string registerField(const char* prefix, int n) {
    return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// Moves the rows of pa008 for which `moves` holds, in one unit: the rows
// are read in the register's order (`told` counts them as they are found)
// and then written together, their copies appended to pa009 in that order
// and the rows themselves emptied of their company and marked deleted.
template <typename Test>
int moveRows(db::Session& session, Test moves, const ChequesMoved& told = {}) {
    return detail::inUnit(session, [&] {
        db::holdWriteLock(session, "pa008");
        ScopedTable current(session, "pa008");
        ScopedTable earlier(session, "pa009");
        // Each field of pa009 by position, and the field of pa008 it takes.
        std::vector<std::pair<Value, std::string>> layout;
        for (const db::FieldDecl& field : earlier->structure().fields) {
            std::string from;
            for (int n = 0; n <= 16 && from.empty(); ++n)
                if (field.name == registerField("pa9", n)) from = registerField("pa8", n);
            layout.emplace_back(Value::empty(field.type), from);
        }
        std::vector<long long> recnos;
        std::vector<std::vector<Value>> copies;
        for (current->goTop(); !current->eof(); current->skip()) {
            if (!moves(*current)) continue;
            std::vector<Value> copy;
            copy.reserve(layout.size());
            for (const auto& [empty, from] : layout)
                copy.push_back(from.empty() ? empty : current->value(from));
            copies.push_back(std::move(copy));
            recnos.push_back(current->recno());
            if (told) told(static_cast<int>(recnos.size()));
        }
        if (recnos.empty()) return 0;
        earlier->appendRows(copies);
        current->replaceInRows(recnos, {{"pa800", Value::character("")}});
        db::markDeletedRows(*current, recnos);
        return static_cast<int>(recnos.size());
    });
}

}  // namespace

int moveEarlierYearsCheques(db::Session& session, Date today, const ChequesMoved& moved) {
    const int year = today.year();
    return moveRows(
        session,
        [year](const db::Cursor& row) {
            const Date date = row.value("pa803").asDate();
            return !date.isEmpty() && date.year() < year;
        },
        moved);
}

namespace {

// The first queued cheque that holds the year end back: not printed, or
// held back; none when every one is printed.
std::optional<bool> firstUnprinted(db::Session& session) {
    ScopedTable queue(session, "pa007");
    for (queue->goTop(); !queue->eof(); queue->skip()) {
        const bool held = queue->value("pa7xx").asBool();
        if (detail::trimmed(queue->value("pa710").asString()) == "Y" && !held) continue;
        return held;
    }
    return std::nullopt;
}

}  // namespace

int moveAllChequesAtYearEnd(db::Session& session) {
    if (const std::optional<bool> held = firstUnprinted(session))
        throw ChequeError(
            Refusal::Pending,
            *held ? "THE YEAR END CANNOT RUN: A CHECK IS HELD BACK IN THE CHECK QUEUE. "
                    "Release it in the check run's selection of checks to print, print it, then "
                    "run the year end again."
                  : "THE YEAR END CANNOT RUN: THE CHECK QUEUE HOLDS CHECKS NOT PRINTED YET. "
                    "Print them with the check run, then run the year end again.");
    return moveRows(session, [](const db::Cursor&) { return true; });
}

bool chequeQueuePrinted(db::Session& session) {
    return !firstUnprinted(session);
}

long long resetSuppliersPaidThisYear(db::Session& session) {
    return db::inUnit(
        session,
        [&] {
            ScopedTable suppliers(session, "su001");
            // The rows the walk visits, written together: a statement per
            // row was a round trip each on a server.
            std::vector<long long> recnos;
            for (suppliers->goTop(); !suppliers->eof(); suppliers->skip())
                recnos.push_back(suppliers->recno());
            suppliers->replaceInRows(recnos, {{"su167", Value::numeric(Decimal())}});
            return static_cast<long long>(recnos.size());
        },
        "su001");
}

void registerPeriodEndPasses(shell::PeriodEndPasses& passes) {
    passes.earlierYearsCheques = [](shell::PeriodEndRun& run) -> long long {
        framework::RunProgress& progress = run.progress;
        return moveEarlierYearsCheques(run.session, run.today,
                                       [&progress](int moved) { progress.progressed(moved); });
    };
    passes.chequeQueuePrinted = chequeQueuePrinted;
    passes.allCheques = [](shell::PeriodEndRun& run) -> long long {
        return moveAllChequesAtYearEnd(run.session);
    };
    passes.supplierReset = [](shell::PeriodEndRun& run) {
        return resetSuppliersPaidThisYear(run.session);
    };
}

}  // namespace torq::cheques
