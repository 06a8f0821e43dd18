// The company's fiscal calendar: twelve periods counted from the month after
// the year-end month (de001.de1g6), period 12 falling in the current fiscal
// year (de001.de1g7), and the year codes by which screens address the years
// around it. Every ledger screen takes its period labels and period months
// from here.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::shell {

class FiscalCalendar {
  public:
    // A calendar month.
    struct Month {
        int month = 0;  // 1 to 12
        int year = 0;   // calendar year
        friend bool operator==(const Month&, const Month&) = default;
    };
    // A fiscal period: its year code and number 1 to 12.
    struct Period {
        QString yearCode;
        int period = 0;
        friend bool operator==(const Period&, const Period&) = default;
    };

    // `yearEndMonth` is the month of period 12 (1 to 12), `fiscalYear` the
    // calendar year in which the current year's period 12 falls. Throws
    // std::invalid_argument for a month outside 1..12, or a year outside
    // 6..9998 (the six coded years must lie within the calendar).
    FiscalCalendar(int yearEndMonth, int fiscalYear);
    // The calendar of the company: de1g6 and de1g7 of de001's first row.
    // Nullopt when the table is empty or holds no valid month and year.
    // Throws DbError when de001 cannot be opened.
    static std::optional<FiscalCalendar> ofCompany(db::Session& session);

    int yearEndMonth() const { return yearEndMonth_; }
    int fiscalYear() const { return fiscalYear_; }

    // The calendar years a year code stands for, counted from the current
    // fiscal year: "CY" 0, "LY" -1, "2X" -2, "3X" -3, "4X" -4, "FY" +1.
    // Codes compare exactly (upper case, no blanks); nullopt for others.
    static std::optional<int> yearOffset(std::string_view code);
    // The calendar year in which period 12 of the coded year falls.
    std::optional<int> yearOf(std::string_view code) const;

    // The calendar month of period 1 to 12 of a year code; nullopt for a
    // period outside 1..12 or an unknown code.
    std::optional<Month> monthOf(std::string_view code, int period) const;
    // The period's label: the month's three capital letters, an apostrophe
    // and the year's last two digits ("APR'24"); empty when refused as above.
    QString label(std::string_view code, int period) const;
    // The first and last day of a period; the empty date when refused.
    Date firstDay(std::string_view code, int period) const;
    Date lastDay(std::string_view code, int period) const;
    // The same days as the ledger reports print them: the day as two
    // digits, then the label ("01MAR'24", "31MAR'24", "29FEB'24" in a leap
    // year); empty when refused as above.
    QString firstDayText(std::string_view code, int period) const;
    QString lastDayText(std::string_view code, int period) const;

    // The year code and period a calendar month belongs to; nullopt for a
    // month outside the six years from 4X to FY, or an invalid month.
    std::optional<Period> periodOf(int month, int year) const;
    std::optional<Period> periodOf(Date date) const;

    // "JAN'24" for a month 1..12 and any year; empty for another month.
    static QString monthLabel(int month, int year);

  private:
    int yearEndMonth_;
    int fiscalYear_;
};

}  // namespace torq::shell
