// The placement rule, the generations' table names, the readers across
// generations and the making of a year's archive set.
#include "service/ro_generations.h"

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::service {

namespace {

// findTable fills a declaration that is dropped here; only its yes or no answer is used.
bool tableExists(db::Session& session, const std::string& table) {
    db::TableDecl decl;
    return session.location().companyDatabase()->findTable(table, decl);
}

}  // namespace

std::optional<ArchiveYear> ArchiveYear::of(int year, int currentYear) {
    // Both bounds are checked here, so a value of this type is a usable archive year. With
    // currentYear 2024, 1991 to 2023 pass, while 1990 and 2024 give none.
    if (year < kFirstArchiveYear || year >= currentYear) return std::nullopt;
    return ArchiveYear(year);
}

std::string Generation::table(RoTable t) const {
    // The enumerator's position plus one is the digit in the table name, so the order of RoTable
    // decides which table is opened.
    const int n = static_cast<int>(t) + 1;
    switch (kind) {
        case Kind::Current:
            return "oe00" + std::to_string(n);
        case Kind::History:
            return "oe00" + std::to_string(n) + "h";
        case Kind::Archive:
            break;
    }
    // Archive names drop the two zeros of the other generations: table 1 is "oe001", "oe001h" or,
    // for 2019, "oe1h2019".
    return "oe" + std::to_string(n) + "h" + std::to_string(year);
}

std::string Generation::describe() const {
    switch (kind) {
        case Kind::Current:
            return "current";
        case Kind::History:
            return "history";
        case Kind::Archive:
            break;
    }
    return std::to_string(year);
}

Generation placement(const std::string& status, const std::string& posted, Date closingDate,
                     int currentYear) {
    if (utf8::trim(status) != "H") return Generation::current();
    if (utf8::trim(posted) != "*" || closingDate.isEmpty()) return Generation::history();
    // With currentYear 2024, a posted document closed in 2019 goes to the 2019 set, while one
    // closed in 2024 gets no archive year and falls through to history.
    if (const auto year = ArchiveYear::of(closingDate.year(), currentYear))
        return Generation::archive(*year);
    return Generation::history();
}

Generation placementOf(const db::Cursor& header, int currentYear) {
    return placement(header.text("oe147"), header.text("oe185"), header.date("oe132"), currentYear);
}

bool generationExists(db::Session& session, const Generation& generation) {
    // A set with even one table missing counts as absent, so the readers below never pick a
    // half-made set.
    for (RoTable t : kRoTables)
        if (!tableExists(session, generation.table(t))) return false;
    return true;
}

Generation yearGeneration(db::Session& session, int year, int currentYear) {
    if (const auto archive = ArchiveYear::of(year, currentYear)) {
        const Generation set = Generation::archive(*archive);
        if (generationExists(session, set)) return set;
    }
    return Generation::history();
}

std::vector<Generation> allHistoryGenerations(db::Session& session, int currentYear) {
    std::vector<Generation> out = {Generation::history()};
    // The loop has no condition of its own: it ends below 1991 or at the first incomplete set. If
    // 2023 exists and 2022 does not, 2021 is not looked at.
    for (int year = currentYear - 1;; --year) {
        const auto archive = ArchiveYear::of(year, currentYear);
        if (!archive) break;
        const Generation set = Generation::archive(*archive);
        if (!generationExists(session, set)) break;
        out.push_back(set);
    }
    return out;
}

void ensureArchiveSet(db::Session& session, ArchiveYear year) {
    if (session.inTransaction())
        throw db::DbError(db::err::kStorageError, "an archive set is made outside a unit of work");
    const Generation set = Generation::archive(year);
    for (RoTable t : kRoTables) {
        const std::string name = set.table(t);
        // Skipping tables that exist lets a repeated call complete a set that was only partly
        // made.
        if (tableExists(session, name)) continue;
        // The set's tables are the history twins' layout under the set's
        // names: fields, tags and all.
        static long long next = 0;
        // The counter gives every layout cursor a fresh alias, so it does not collide with one
        // opened by an earlier call.
        const std::string alias = "service_layout_" + std::to_string(++next);
        const std::string selected = session.hasSelected() ? session.selected().alias() : "";
        db::Cursor& twin = session.use(Generation::history().table(t), alias);
        try {
            session.createTableLike(name, twin);
        } catch (const db::DbError&) {
            // The layout cursor is closed before the error is judged, so neither outcome leaves it
            // open.
            session.close(alias);
            // Another process made it first.
            if (!tableExists(session, name)) throw;
            continue;
        }
        session.close(alias);
        if (!selected.empty()) session.select(selected);
    }
}

}  // namespace torq::service
