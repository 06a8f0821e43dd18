// Where a repair order lives: the current tables while it is open, the
// history tables once closed, and the archive set of its closing year once
// it is also posted and that year has ended. The placement rule, the names
// of each generation's tables, and the readers that find the generations of
// one calendar year or of all history.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/service_tables.h"

namespace torq {
class Date;
}
namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

// The first calendar year an archive set can hold: closing dates in 1990 and
// earlier stay in the history tables.
inline constexpr int kFirstArchiveYear = 1991;

// A year that names an archive set: from 1991 to the year before the current
// one. Archive table names are made from nothing else, never from text
// typed by a user or read from data.
class ArchiveYear {
  public:
    // The archive year `year`, or none outside 1991 .. currentYear - 1.
    static std::optional<ArchiveYear> of(int year, int currentYear);
    int value() const { return year_; }
    friend bool operator==(ArchiveYear, ArchiveYear) = default;

  private:
    explicit ArchiveYear(int year) : year_(year) {}
    int year_;
};

// One generation of the repair-order tables.
struct Generation {
    enum class Kind { Current, History, Archive };
    Kind kind = Kind::Current;
    int year = 0;  // the archive set's year; 0 for the current and history tables

    static Generation current() { return {Kind::Current, 0}; }
    static Generation history() { return {Kind::History, 0}; }
    static Generation archive(ArchiveYear year) { return {Kind::Archive, year.value()}; }

    // The table of this generation: "oe001" ... "oe004", "oe001h" ...
    // "oe004h", or "oe1h" + year ... "oe4h" + year (lower case, as the
    // catalogue keeps names).
    std::string table(RoTable table) const;
    // "current", "history" or the four-digit year, for messages and reports.
    std::string describe() const;

    friend bool operator==(const Generation&, const Generation&) = default;
};

// The placement rule over a header's status `oe147`, posting mark `oe185`
// and closing date `oe132`: open documents belong in the current tables; a
// closed ("H") and posted ("*") document whose closing year is after 1990
// and before `currentYear` in the archive set of that year; every other
// closed document (unposted, no closing date, closed in 1990 or earlier, in
// the current year or later) in the history tables. Marks are compared
// without surrounding blanks.
Generation placement(const std::string& status, const std::string& posted, Date closingDate,
                     int currentYear);
// The same for the current row of a header cursor.
Generation placementOf(const db::Cursor& header, int currentYear);

// True when all four tables of the generation exist in the session's
// company database (the current and history tables always do).
bool generationExists(db::Session& session, const Generation& generation);

// The generation a reader of one calendar year opens: the history tables
// for the current year; for an earlier year its archive set, or the history
// tables when that set is missing or the year names none (1990 and earlier,
// a year after the current one).
Generation yearGeneration(db::Session& session, int year, int currentYear);

// What a reader of all history opens, in order: the history tables, then
// the archive sets of the year before the current one, the year before that
// and so on, stopping at the first year whose set is missing.
std::vector<Generation> allHistoryGenerations(db::Session& session, int currentYear);

// Creates whatever is missing of the archive set of `year` in the session's
// company database, each table with the layout and tags of its history twin
// (repairOrderLayout): nothing is copied from a file. Each table is created
// in a short unit of its own, so the call must come outside the session's
// unit of work (DbError 2052 otherwise). Another process creating the same
// table at the same moment is not an error.
void ensureArchiveSet(db::Session& session, ArchiveYear year);

}  // namespace torq::service
