// The close-out: one document from one generation to the next in one unit
// of work, under the header's row lock.
#include "service/oe100.h"

#include <optional>
#include <vector>

#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "service/repair_orders.h"

namespace torq::service {

namespace {

// For an archive the text stops at "of " and is complete only once placeText has added the year,
// as in "the archive set of 2019".
const char* where(const Generation& g) {
    switch (g.kind) {
        case Generation::Kind::Current:
            return "the current tables";
        case Generation::Kind::History:
            return "the history tables";
        case Generation::Kind::Archive:
            break;
    }
    return "the archive set of ";
}

std::string placeText(const Generation& g) {
    std::string text = where(g);
    if (g.kind == Generation::Kind::Archive) text += std::to_string(g.year);
    return text;
}

}  // namespace

CloseOut::CloseOut(db::Session& session, CloseOutContext context)
    : session_(session), context_(std::move(context)) {}

// Defined here because the header only forward-declares RepairOrderStore: destroying the
// unique_ptrs in `stores_` needs the complete type.
CloseOut::~CloseOut() = default;

// The first call for a generation builds its store, later calls return the same one. Adding to a
// std::map leaves existing entries in place, so move can hold the source's reference while the
// target's is created.
RepairOrderStore& CloseOut::store(const Generation& generation) {
    auto& slot = stores_[generation.describe()];
    if (!slot) slot = std::make_unique<RepairOrderStore>(session_, context_.company, generation);
    return *slot;
}

CloseOutResult CloseOut::run(std::string_view number, int year, Generation source) {
    if (year == 0) return move(number, Generation::current(), Generation::history());
    const auto archive = ArchiveYear::of(year, context_.currentYear);
    if (!archive) {
        CloseOutResult refused;
        refused.outcome = CloseOutOutcome::BadYear;
        refused.from = source;
        refused.message = "The year " + std::to_string(year) +
                          " names no archive set: give 0 or a year from " +
                          std::to_string(kFirstArchiveYear) + " to " +
                          std::to_string(context_.currentYear - 1) + ".";
        return refused;
    }
    return move(number, source, Generation::archive(*archive));
}

CloseOutResult CloseOut::move(std::string_view number, Generation from, Generation to) {
    CloseOutResult result;
    result.from = from;
    result.to = to;
    const std::string document = documentNumber(number);
    const auto notFound = [&] {
        result.outcome = CloseOutOutcome::NotFound;
        result.message = "Document " + document + " is not in " + placeText(from) + ".";
        return result;
    };
    if (from == to || !generationExists(session_, from)) return notFound();
    // A missing archive set is created before the unit below begins, because the creation cannot
    // run inside an open one.
    if (to.kind == Generation::Kind::Archive && !generationExists(session_, to)) {
        const auto year = ArchiveYear::of(to.year, context_.currentYear);
        if (!year) {
            result.outcome = CloseOutOutcome::BadYear;
            result.message = "The year " + std::to_string(to.year) + " names no archive set.";
            return result;
        }
        ensureArchiveSet(session_, *year);
    }
    RepairOrderStore& source = store(from);
    RepairOrderStore& target = store(to);

    std::optional<db::Session::Transaction> unit;
    // With a caller's transaction open, `unit` stays empty and the commit is left to the caller.
    // Otherwise each return before the commit leaves the move uncommitted.
    if (!session_.inTransaction()) unit.emplace(session_);
    db::Session::SettingsGuard guard(session_);
    // Hides deleted rows, so that a document already moved away is not found again; the guard puts
    // the caller's setting back.
    session_.setDeleted(true);
    if (!source.find(document)) return notFound();
    db::Cursor& header = source.header();
    db::UnlockOnExit release(header);
    framework::marlock(header);
    // The lock re-read the row: another caller may have moved it meanwhile.
    if (header.isDeleted() || header.padded("oe100") != source.company()) return notFound();

    target.header().appendFrom(header);
    for (RoTable table : {RoTable::Labour, RoTable::Parts, RoTable::Products}) {
        db::Cursor& lines = source.cursor(table);
        db::Cursor& copies = target.cursor(table);
        // The record numbers are gathered before anything is changed: blanking the company while
        // eachLine still walks could take rows out of the range it is walking.
        std::vector<long long> rows;
        source.eachLine(table, document, [&](db::Cursor& line) { rows.push_back(line.recno()); });
        // Relies on the company code being the first field of each line table.
        const std::string& companyField = lines.structure().fields[0].name;
        for (long long recno : rows) {
            lines.go(recno);
            // The copy must come before the blanking, or the target row would carry an empty
            // company and not belong to the document.
            copies.appendFrom(lines);
            lines.markDeleted();
            lines.replace(companyField, "");
        }
        result.linesMoved += static_cast<int>(rows.size());
    }
    header.markDeleted();
    header.replace("oe100", "");
    // The commit runs before `release` goes out of scope, so on success the header stays locked
    // until the move is final.
    if (unit) unit->commit();
    result.outcome = CloseOutOutcome::Moved;
    return result;
}

CloseOutResult oe100(db::Session& session, const CloseOutContext& context, std::string_view number,
                     int year, Generation source) {
    return CloseOut(session, context).run(number, year, source);
}

}  // namespace torq::service
