// The Header row every page of a manufacturer statement prints: the page
// numbers, the company lines as the maker's pages want them, the dealer
// number and the first and last day of the period's calendar month.
#pragma once

#include <string>

namespace torq::db {
class Session;
}

namespace torq::statements {

// The texts, each padded with blanks to its width: the page numbers C(3)
// "1" to "4", `rpt100` to `rpt103` C(60), `rpt104` and `rpt105` C(8).
struct StatementHeader {
    std::string pg1, pg2, pg3, pg4;
    std::string rpt100;  // the company name de101 as stored
    std::string rpt101;  // KIA and DAEWOO: the two street lines; others: the city
    std::string rpt102;  // KIA and DAEWOO: "city, province"; others: the province
    std::string rpt103;  // the dealer number de1b6
    std::string rpt104;  // "01" + month + "'" + year, "01FEB'12"
    std::string rpt105;  // the month's last day, February always "28": "28FEB'12"
    int yearEndMonth = 12;  // de1g6, the fiscal year's last calendar month
};

// The period's first and last day texts of `period` (1 to 12) of this
// fiscal year (`year` 0) or the last (1), for the year-end month and the
// fiscal year given (the calendar year of this year's period 12). Empty
// texts for a month, period or year outside the calendar.
std::string statementFirstDay(int yearEndMonth, int fiscalYear, int period, int year);
std::string statementLastDay(int yearEndMonth, int fiscalYear, int period, int year);

// The Header of the statement program `program` ("progs/fs010" and
// "progs/fs012" take the street lines) from the first row of de001 (read
// without a key, the folder holding one company). Throws DbError when
// de001 cannot be opened; a missing row gives blank company lines.
StatementHeader statementHeader(db::Session& session, const std::string& program, int period,
                                int year);

}  // namespace torq::statements
