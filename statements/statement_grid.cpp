// The statement work grid: its tables, its exclusive hold and its clearing.
#include "statements/statement_grid.h"

#include <stdexcept>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"

namespace torq::statements {

namespace {

std::vector<std::string> gridTableNames() {
    std::vector<std::string> names;
    for (const GridTable& t : gridTables()) names.emplace_back(t.name);
    return names;
}

}  // namespace

const std::array<GridTable, 5>& gridTables() {
    static const std::array<GridTable, 5> tables = {{{"xx001a", 101, 120},
                                                     {"xx001b", 121, 140},
                                                     {"xx001c", 141, 160},
                                                     {"xx001d", 161, 180},
                                                     {"xx001e", 181, 199}}};
    return tables;
}

std::string gridCell(int line, char column) {
    return "xx" + std::to_string(line) + column;
}

StatementGrid::StatementGrid(db::Session& session)
    : session_(session), hold_(session, gridTableNames()) {}

bool StatementGrid::take() {
    return !hold_.open().has_value();
}

void StatementGrid::release() {
    hold_.release();
}

db::Cursor& StatementGrid::table(int number) const {
    if (number < 1 || number > int(gridTables().size()))
        throw std::invalid_argument("no grid table " + std::to_string(number));
    return hold_[gridTables()[size_t(number - 1)].name];
}

void StatementGrid::clear(const std::string& company) {
    db::Session::SettingsGuard guard(session_);
    session_.setDeleted(true);
    db::inUnit(session_, [&] {
        for (int t = 1; t <= int(gridTables().size()); ++t) {
            const GridTable& grid = gridTables()[size_t(t - 1)];
            db::Cursor& rows = table(t);
            bool page[kGridPages + 1] = {};
            std::vector<long long> live;
            for (rows.goTop(); !rows.eof(); rows.skip()) {
                live.push_back(rows.recno());
                const long long p = rows.integer("xx100pg");
                if (p >= 1 && p <= kGridPages) page[p] = true;
            }
            db::FieldValues zero;
            for (int line = grid.firstLine; line <= grid.lastLine; ++line)
                for (char column = 'a'; column <= kLastGridColumn; ++column)
                    zero.emplace_back(gridCell(line, column), Value::numeric(Decimal()));
            if (!live.empty()) rows.replaceInRows(live, zero);
            for (int p = 1; p <= kGridPages; ++p)
                if (!page[p])
                    rows.append({{"xx100", Value::character(company)},
                                 {"xx100pg", Value::numeric(Decimal::fromInt(p))}});
        }
    });
}

}  // namespace torq::statements
