// The rights, messages and shared table work of the period-end routines.
#include "ledger/period_end.h"

#include <stdexcept>

#include "framework/app_globals.h"
#include "ledger/batch_lines.h"
#include "ledger/period_end_tables.h"
#include "ledger/table_access.h"
#include "platform/db/batch_delete.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/table_move.h"

namespace torq::ledger {

// Decides who may run the period-end routines, words their refusals and does the table work they
// have in common. The helpers work on one company at a time, through its code padded to the key
// width, and reach most fields by position or by a computed name. Where rows are to be changed,
// their record numbers are mostly gathered first and the writing follows, so that a walk is not
// disturbed by its own changes. Session options are set under a guard, since the seeks depend on
// them.
bool mayRunPeriodEnd(const PeriodEndContext& context) {
    return detail::isSupervisor(context.userId) ||
           framework::optionAllowed(QString::fromStdString(context.accessOptions), kPeriodEndRight);
}

LedgerMessage accessDeniedMessage() {
    return {"Access denied!", 16, "Warning", false};
}

LedgerMessage tableInUseMessage(const std::string& table) {
    std::string upper = table;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {"Unable to open table " + upper + " exclusively.\r\nProcessing will be aborted.", 16,
            "Warning", false};
}

LedgerMessage yearAlreadyClosedMessage(int fiscalYear) {
    return {
        "THE YEAR-END OF FISCAL YEAR " + std::to_string(fiscalYear) + " HAS ALREADY BEEN EXECUTED",
        16, "Warning", false};
}

int currentFiscalYear(db::Session& session) {
    detail::ScopedCursor settings(session, "de001");
    settings->goTop();
    return settings->eof() ? 0 : static_cast<int>(settings->integer("de1g7"));
}

namespace detail {

const std::vector<std::string>& periodEndJournals() {
    // Built once, at the first call, and shared after that; gl007 goes last, which makes it the
    // last table opened.
    static const std::vector<std::string> tables = [] {
        std::vector<std::string> all = keptJournalTables();
        all.push_back("gl007");
        return all;
    }();
    return tables;
}

JournalHold::JournalHold(db::Session& session) : tables_(session, periodEndJournals()) {}

std::optional<LedgerMessage> JournalHold::open() {
    if (const std::optional<std::string> inUse = tables_.open()) return tableInUseMessage(*inUse);
    return std::nullopt;
}

bool isYearEndLine(const db::Cursor& row) {
    const auto& fields = row.structure().fields;
    // Taking the fields by position lets one test serve each table of this layout, whatever its
    // fields are called.
    return ledger::isYearEndLine(int(row.integer(fields[2].name)), row.text(fields[5].name),
                                 row.text(fields[6].name), row.text(fields[8].name));
}

void moveCompanyLines(db::Session& session, db::Cursor& from, db::Cursor& to,
                      std::string_view company, bool dropYearEndLines) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const std::string key = padded(company, kCompanyWidth);
    const auto& fields = from.structure().fields;
    if (dropYearEndLines) {
        // One closing line an account: the candidates are found by the
        // database, the rest tested here, and all are marked together. A
        // mark in the walk would have the walk ask for each next row on
        // its own, a query a line, each as slow as its plan: at times a
        // pass over the table.
        const std::string candidates = fields[5].name + " = \"***\" AND " + fields[8].name +
                                       " = \"AUTO\" AND " + fields[2].name + " = 12";
        std::vector<long long> yearEndLines;
        db::Cursor::ScanOptions scan;
        scan.forCondition = db::Condition(candidates);
        from.clearOrder();
        from.scan(scan, [&](db::Cursor& row) {
            // The candidate condition names neither the company nor the line's text, so both are
            // tested here.
            if (row.padded(fields[0].name) == key && isYearEndLine(row))
                yearEndLines.push_back(row.recno());
        });
        // This has to come before the move: once marked, the closing lines no longer count among
        // the live lines to be moved.
        db::markDeletedRows(from, std::move(yearEndLines));
    }
    const long long moved = db::moveRows(from, to, Value::character(key), true);
    // With no line moved, the marked closing lines may be all there was of the company, and they
    // still have to be packed away.
    if (moved == 0 && dropYearEndLines) from.pack();
}

void dropCompanyLines(db::Session&, db::Cursor& table, std::string_view company) {
    db::dropRows(table, Value::character(padded(company, kCompanyWidth)));
}

void forCompanyRows(db::Session& session, const std::string& table, const std::string& tag,
                    std::string_view company, const std::function<void(db::Cursor&)>& body) {
    db::Session::SettingsGuard guard(session);
    // The company code is only the front part of the tag's key, so the seek must accept a partial
    // match.
    session.setExact(false);
    session.setDeleted(true);
    ScopedCursor rows(session, table);
    const std::string key = padded(company, kCompanyWidth);
    const std::string companyField = rows->structure().fields[0].name;
    if (tag.empty()) {
        rows->setFilter(
            db::Condition([&](const db::Cursor& row) { return row.padded(companyField) == key; }));
        for (rows->goTop(); !rows->eof(); rows->skip()) body(*rows);
        return;
    }
    rows->setOrder(tag);
    if (!rows->seek(key)) return;
    // The tag keeps the company's rows together, so the first row of another company ends the
    // walk.
    for (; !rows->eof() && rows->padded(companyField) == key; rows->skip()) body(*rows);
}

void replaceInCompanyRows(db::Session& session, const std::string& table, const std::string& tag,
                          std::string_view company, const db::FieldValues& values) {
    // A row that holds the values already is left as it is: the system's
    // year end and the ledger's both empty the suppliers' amounts paid, and
    // the second found every row written already.
    std::vector<long long> recnos;
    // One differing field is enough to take the row, and the return leaves its visit at once, so a
    // row is listed only once.
    forCompanyRows(session, table, tag, company, [&](db::Cursor& row) {
        for (const auto& [field, value] : values)
            if (!(row.value(field) == value)) {
                recnos.push_back(row.recno());
                return;
            }
    });
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    ScopedCursor(session, table)->replaceInRows(recnos, values);
}

void setCurrentFiscalYear(db::Session& session, int year) {
    ScopedCursor settings(session, "de001");
    settings->goTop();
    if (!settings->eof()) settings->replace("de1g7", static_cast<long long>(year));
}

void moveStatistics(db::Session& session, std::string_view company, const std::string& from,
                    const std::string& to) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    // Two cursors on the same table: seeking the target row must not move the source off the row
    // being copied.
    ScopedCursor source(session, "fs000");
    ScopedCursor target(session, "fs000");
    source->setOrder("FS000A");
    target->setOrder("FS000A");
    const std::string key = padded(company, kCompanyWidth);
    std::vector<long long> rows;
    // The key here is company and year without the period, a partial key that finds the first
    // period's row; the full-key seeks further down need exact matching again.
    session.setExact(false);
    if (source->seek(key + from))
        for (; !source->eof() && source->padded("fs100") == key && source->text("fs101") == from;
             source->skip())
            rows.push_back(source->recno());
    session.setExact(true);
    // The rows are listed beforehand because this loop appends to and rewrites the very table they
    // come from.
    for (long long recno : rows) {
        source->go(recno);
        const long long period = source->integer("fs102");
        std::string periodKey = std::to_string(period);
        // The period is right-aligned in two characters to match the key: 7 becomes " 7", while 12
        // stays as it is.
        if (periodKey.size() < 2) periodKey.insert(0, 2 - periodKey.size(), ' ');
        db::FieldValues figures;
        db::FieldValues zeros;
        for (int n = 103; n <= 299; ++n) {
            const std::string field = "fs" + std::to_string(n);
            figures.emplace_back(field, source->value(field));
            zeros.emplace_back(field, Value::numeric(Decimal()));
        }
        // The figures replace those of the target row and are not added to them. A shift over
        // several years must therefore begin with the oldest, or a year is overwritten before it
        // has moved on.
        if (target->seek(key + to + periodKey)) {
            target->replace(figures);
        } else {
            figures.emplace_back("fs100", Value::character(std::string(company)));
            figures.emplace_back("fs101", Value::character(to));
            figures.emplace_back("fs102", Value::numeric(Decimal::fromInt(period)));
            target->append(figures);
        }
        // Zeroed only after the copy is written; `from` and `to` must differ, or the row just
        // written would be emptied.
        source->replace(zeros);
    }
}

std::string rateField(int group, int period) {
    // Twelve fields a group, starting at cr104: group 0 period 1 gives cr104, group 1 period 1
    // gives cr116, and group 4 period 12 gives cr163.
    return "cr" + std::to_string(104 + group * 12 + period - 1);
}

}  // namespace detail
}  // namespace torq::ledger
