// The readers of the statement statistics and the making of a company's
// records.
#include "statements/statistics_record.h"

#include <cctype>
#include <stdexcept>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::statements {

namespace {

constexpr size_t kCompanyWidth = 5;
constexpr const char* kYearCodes[] = {"TY", "LY"};

std::string periodKey(int period) {
    std::string text = std::to_string(period);
    if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
    return text;
}

void readFigures(const db::Cursor& fs000, StatisticsFigures& into) {
    into.found = true;
    for (int n = kFirstStatistic; n <= kLastStatistic; ++n)
        into.set(n, fs000.decimal(statisticField(n)));
}

}  // namespace

std::string statisticField(int number) {
    return "fs" + std::to_string(number);
}

int statisticNumber(std::string_view field) {
    if (field.size() != 5 || std::tolower(static_cast<unsigned char>(field[0])) != 'f' ||
        std::tolower(static_cast<unsigned char>(field[1])) != 's')
        return 0;
    int number = 0;
    for (char c : field.substr(2)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        number = number * 10 + (c - '0');
    }
    return number >= kFirstStatistic && number <= kLastStatistic ? number : 0;
}

std::string yearCodeOfFlag(int yearFlag) {
    return yearFlag == 0 ? "TY" : "LY";
}

std::string statisticsKey(std::string_view company, std::string_view yearCode, int period) {
    return utf8::padRightWhole(company, kCompanyWidth) + std::string(yearCode) + periodKey(period);
}

bool seekStatistics(db::Cursor& fs000, std::string_view company, std::string_view yearCode,
                    int period) {
    fs000.setOrder("FS000A");
    if (period < 1 || period > kPeriods) {
        fs000.goBottom();
        if (!fs000.eof()) fs000.skip();
        return false;
    }
    return fs000.seek(statisticsKey(company, yearCode, period));
}

const Decimal& StatisticsFigures::value(int number) const {
    if (number < kFirstStatistic || number > kLastStatistic)
        throw std::out_of_range("no statistics field fs" + std::to_string(number));
    return figures_[size_t(number - kFirstStatistic)];
}

const Decimal& StatisticsFigures::value(std::string_view field) const {
    const int number = statisticNumber(field);
    if (number == 0) throw std::out_of_range("no statistics field " + std::string(field));
    return figures_[size_t(number - kFirstStatistic)];
}

void StatisticsFigures::set(int number, const Decimal& figure) {
    if (number < kFirstStatistic || number > kLastStatistic)
        throw std::out_of_range("no statistics field fs" + std::to_string(number));
    figures_[size_t(number - kFirstStatistic)] = figure;
}

StatisticsFigures readStatistics(db::Session& session, std::string_view company,
                                 std::string_view yearCode, int period) {
    StatisticsFigures figures;
    db::ScopedTable fs000(session, "fs000", "fs000_read", "FS000A");
    if (seekStatistics(*fs000, company, yearCode, period)) readFigures(*fs000, figures);
    return figures;
}

PeriodFigures readPeriodFigures(db::Session& session, std::string_view company,
                                std::string_view yearCode, int period) {
    PeriodFigures figures;
    if (period < 1 || period > kPeriods) return figures;
    db::ScopedTable fs000(session, "fs000", "fs000_read", "FS000A");
    for (int p = 1; p <= period; ++p) {
        if (!seekStatistics(*fs000, company, yearCode, p)) continue;
        StatisticsFigures one;
        readFigures(*fs000, one);
        for (int n = kFirstStatistic; n <= kLastStatistic; ++n)
            figures.yearToDate.set(n, figures.yearToDate.value(n) + one.value(n));
        figures.yearToDate.found = true;
        if (p == period) figures.month = one;
    }
    return figures;
}

Decimal pointFigure(db::Session& session, std::string_view company, std::string_view yearCode,
                    int period, int number) {
    return readStatistics(session, company, yearCode, period).value(number);
}

PeriodFigure periodFigure(db::Session& session, std::string_view company, std::string_view yearCode,
                          int period, int number) {
    return readPeriodFigures(session, company, yearCode, period).figure(number);
}

int ensureStatisticsRecords(db::Session& session, std::string_view company) {
    db::Session::SettingsGuard guard(session);
    db::Session::Transaction unit(session);
    // A key a row marked deleted holds is held all the same: the unique
    // tag counts those rows too, until the month-end's pack removes them.
    session.setDeleted(false);
    session.setExact(false);
    const std::string alias = "fs000_make";
    struct Close {
        db::Session& session;
        const std::string& alias;
        ~Close() {
            if (session.isOpen(alias)) session.close(alias);
        }
    } close{session, alias};
    db::Cursor& fs000 = session.use("fs000", alias);
    int made = 0;
    for (const char* code : kYearCodes)
        for (int period = 1; period <= kPeriods; ++period) {
            if (seekStatistics(fs000, company, code, period)) continue;
            try {
                fs000.append({{"fs100", Value::character(std::string(company))},
                              {"fs101", Value::character(code)},
                              {"fs102", Value::numeric(Decimal::fromInt(period))}});
                ++made;
            } catch (const db::DbError& e) {
                // Made by another user since the look: theirs stands.
                if (e.number() != db::err::kUniquenessViolated) throw;
            }
        }
    unit.commit();
    return made;
}

}  // namespace torq::statements
