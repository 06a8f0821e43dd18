// The fixture companies of the maker statements' golden tests: the chart
// and statistics files the golden scripts of tests/golden write, loaded
// into a company, the grid's non-zero cells as the run stored them, and
// their comparison with a golden file.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "statements/statement_grid.h"

namespace torq::statements::testing {

inline std::string golden(const std::string& name) {
    return std::string(TORQ_STATEMENTS_GOLDEN) + "/" + name;
}

inline std::vector<std::string> fileLines(const std::string& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

inline std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    if (!text.empty() && text.back() == by) parts.push_back("");
    return parts;
}

// The chart of golden file `file` (code|maker code|type|gl104|gl155|
// gl105..gl116|gl117..gl128) as the accounts of `company`.
inline void loadChart(db::Session& session, const std::string& company, const std::string& file) {
    db::Cursor& gl = session.use("gl001", "golden_chart");
    for (const std::string& line : fileLines(golden(file))) {
        const std::vector<std::string> f = split(line, '|');
        EXPECT_EQ(29u, f.size()) << line;
        if (f.size() != 29) continue;
        db::FieldValues values = {{"gl100", Value::character(company)},
                                  {"gl101", Value::character(f[0])},
                                  {"gl1d6", Value::character(f[1])},
                                  {"gl103", Value::character(f[2])},
                                  {"gl104", Value::numeric(Decimal::parse(f[3]))},
                                  {"gl155", Value::numeric(Decimal::parse(f[4]))}};
        for (int p = 0; p < 24; ++p)
            values.emplace_back("gl" + std::to_string(105 + p),
                                Value::numeric(Decimal::parse(f[size_t(5 + p)])));
        gl.append(values);
    }
    session.close("golden_chart");
}

// The statistics of golden file `file` (a record a line: year code,
// period, fs103 .. fs299) as the records of `company`.
inline void loadStatistics(db::Session& session, const std::string& company,
                           const std::string& file) {
    db::Cursor& fs = session.use("fs000", "golden_statistics");
    for (const std::string& line : fileLines(golden(file))) {
        const std::vector<std::string> f = split(line, ' ');
        EXPECT_EQ(199u, f.size());
        if (f.size() != 199) continue;
        db::FieldValues values = {{"fs100", Value::character(company)},
                                  {"fs101", Value::character(f[0])},
                                  {"fs102", Value::numeric(Decimal::parse(f[1]))}};
        for (int n = 103; n <= 299; ++n)
            values.emplace_back("fs" + std::to_string(n),
                                Value::numeric(Decimal::parse(f[size_t(n - 101)])));
        fs.append(values);
    }
    session.close("golden_statistics");
}

// Every non-zero cell the first `tables` grid tables hold, "p2.104a=123.45".
inline std::set<std::string> gridDump(db::Session& session, int tables) {
    std::set<std::string> cells;
    for (int t = 1; t <= tables; ++t) {
        const GridTable& table = gridTables()[size_t(t - 1)];
        db::Cursor& rows = session.use(table.name, "golden_dump");
        for (rows.goTop(); !rows.eof(); rows.skip()) {
            const long long page = rows.integer("xx100pg");
            for (int line = table.firstLine; line <= table.lastLine; ++line)
                for (char c = 'a'; c <= 'j'; ++c) {
                    const Decimal v = rows.decimal(gridCell(line, c));
                    if (!v.isZero())
                        cells.insert("p" + std::to_string(page) + "." + std::to_string(line) + c +
                                     "=" + v.toString(2));
                }
        }
        session.close("golden_dump");
    }
    return cells;
}

// The cells against golden file `file`, naming the first that differ.
inline void expectGolden(const std::set<std::string>& cells, const std::string& file) {
    const std::vector<std::string> lines = fileLines(golden(file));
    const std::set<std::string> expected(lines.begin(), lines.end());
    std::ostringstream missing, extra;
    int faults = 0;
    for (const std::string& e : expected)
        if (!cells.count(e) && ++faults <= 40) missing << "  " << e << "\n";
    for (const std::string& c : cells)
        if (!expected.count(c) && ++faults <= 80) extra << "  " << c << "\n";
    EXPECT_EQ(0, faults) << file << ": cells expected and not stored:\n"
                         << missing.str() << "cells stored and not expected:\n"
                         << extra.str();
    EXPECT_EQ(expected.size(), cells.size());
}

}  // namespace torq::statements::testing
