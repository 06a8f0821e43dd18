// The statement statistics record `fs000` as its users read it: finding a
// company's record of a year code and period, its point figures, its period
// figures (the month and the year to date), and the making of the 24
// records each company has ("TY" and "LY", periods 1 to 12).
//
// The readers are the whole of what the manufacturer statements and the
// automatic calculation need of the table:
//   statisticsKey      the nine characters FS000A finds a record by
//   seekStatistics     a cursor of the table on the record
//   readStatistics     every figure of one record (point figures)
//   readPeriodFigures  every figure of a period, month and year to date
//   pointFigure, periodFigure   one field of those
// A missing record reads as all zeros and adds nothing to a year to date.
// The year-end roll of the records and its reversal are the ledger's.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::statements {

// The statistics fields are fs103 to fs299.
inline constexpr int kFirstStatistic = 103;
inline constexpr int kLastStatistic = 299;
inline constexpr int kStatisticCount = kLastStatistic - kFirstStatistic + 1;  // 197
// The periods of a fiscal year.
inline constexpr int kPeriods = 12;

// "fs250" for 250.
std::string statisticField(int number);
// 250 for "fs250" (any case); 0 for a name that is no statistics field.
int statisticNumber(std::string_view field);

// The year code of a year flag: "TY" for 0, "LY" for any other.
std::string yearCodeOfFlag(int yearFlag);

// The key of FS000A: the company code blank-padded to five characters, the
// year code ("TY", "LY") and the period right-aligned in two characters
// ("00001TY 3", "00001TY12"). A longer company code is kept whole, so that
// it finds no record.
std::string statisticsKey(std::string_view company, std::string_view yearCode, int period);

// Puts `fs000`, a cursor of the table, on the company's record of the year
// code and period, in order FS000A, with the session's settings as they
// stand (rows marked deleted are seen unless the session hides them).
// False, the cursor at end of file, when there is none.
bool seekStatistics(db::Cursor& fs000, std::string_view company, std::string_view yearCode,
                    int period);

// Every statistic of one record, by field number.
class StatisticsFigures {
  public:
    // Whether the record was there; the figures of a missing one are 0.
    bool found = false;
    // The figure of a field by number (103 to 299) or name ("fs250");
    // another number or name throws std::out_of_range.
    const Decimal& value(int number) const;
    const Decimal& value(std::string_view field) const;
    void set(int number, const Decimal& figure);

  private:
    std::array<Decimal, kStatisticCount> figures_{};
};

// The company's record of the year code and period, read on a private
// alias (rows marked deleted unseen): its point figures.
StatisticsFigures readStatistics(db::Session& session, std::string_view company,
                                 std::string_view yearCode, int period);

// A period figure: the month is the period's record, the year to date the
// sum of the records of periods 1 to the period of the same year code.
struct PeriodFigure {
    Decimal month;
    Decimal yearToDate;
    friend bool operator==(const PeriodFigure&, const PeriodFigure&) = default;
};

// Every field of a period as month and year to date. `monthFound` says
// whether the period's own record was there.
struct PeriodFigures {
    StatisticsFigures month;
    StatisticsFigures yearToDate;
    PeriodFigure figure(int number) const {
        return {month.value(number), yearToDate.value(number)};
    }
    PeriodFigure figure(std::string_view field) const {
        return {month.value(field), yearToDate.value(field)};
    }
};

// The period figures of the company for a period 1 to 12 of a year code; a
// period outside 1 to 12 reads as zeros.
PeriodFigures readPeriodFigures(db::Session& session, std::string_view company,
                                std::string_view yearCode, int period);

// One field (103 to 299) of the readings above.
Decimal pointFigure(db::Session& session, std::string_view company, std::string_view yearCode,
                    int period, int number);
PeriodFigure periodFigure(db::Session& session, std::string_view company, std::string_view yearCode,
                          int period, int number);

// Makes those of the company's 24 records ("TY" and "LY", periods 1 to 12,
// every statistic 0) that are missing, in one unit of work, and returns how
// many it made. A key held already, by a row marked deleted too, or made
// by another user at the same moment (the unique FS000A refuses the second
// row) is left as it is: the company keeps one record a key. Throws
// DbError when the table cannot be written (the unit then leaves nothing);
// inside a unit of work of the caller's it is refused (DbError 2052).
int ensureStatisticsRecords(db::Session& session, std::string_view company);

}  // namespace torq::statements
