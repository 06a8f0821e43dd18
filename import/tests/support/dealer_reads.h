// Test support for the dealer-system imports: what a run left in the
// company read back (a customer's record, a deal row's field, a statistics
// counter, the rows of a history table) and a comma-separated file written
// column by column into a temporary folder. Header only.
#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "import/import_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::import::testing {

// The live cu001 row of customer number `number` (cu1d9), texts without
// their trailing blanks; empty when there is none.
inline std::map<std::string, Value> customerRecord(const db::Location& location,
                                                   const std::string& number) {
    db::Session reader(location);
    db::Cursor& c = reader.use("cu001", "read_cu");
    std::map<std::string, Value> row;
    c.scan([&](db::Cursor& r) {
        if (r.text("cu1d9") != number) return;
        for (const db::FieldDecl& f : r.structure().fields)
            row[f.name] =
                f.type == Type::Character ? Value::character(r.text(f.name)) : r.value(f.name);
    });
    return row;
}

// Every live row of `table` in record order, texts without trailing blanks.
inline std::vector<std::map<std::string, Value>> tableRows(const db::Location& location,
                                                           const std::string& table) {
    db::Session reader(location);
    db::Cursor& c = reader.use(table, "read_rows");
    std::vector<std::map<std::string, Value>> rows;
    c.scan([&](db::Cursor& r) {
        std::map<std::string, Value> row;
        for (const db::FieldDecl& f : r.structure().fields)
            row[f.name] =
                f.type == Type::Character ? Value::character(r.text(f.name)) : r.value(f.name);
        rows.push_back(std::move(row));
    });
    return rows;
}

// A field of the cu002 or cu003 row of customer `number`.
inline Value dealField(const db::Location& location, const std::string& table,
                       const std::string& number, const std::string& field) {
    for (const auto& row : tableRows(location, table))
        if (row.at(table == "cu002" ? "cu201" : "cu301").asString() == number)
            return row.at(field);
    return Value();
}

// Counter `counter` of `company`'s FIXXX row of `day`, 0 without one.
inline long long statisticOf(const db::Location& location, const std::string& company, Date day,
                             const std::string& counter) {
    long long n = 0;
    for (const auto& row : tableRows(location, kStatisticsTable))
        if (row.at("fix00").asString() == company && row.at("fix01").asDate() == day)
            n += row.at(counter).asDecimal().scaled(0);
    return n;
}

// A comma-separated file of `columns` columns in a temporary folder: a
// header line, or `headers` lines, then one line per row of column ->
// value (the others empty), every value quoted.
class DealerFile {
  public:
    explicit DealerFile(int columns, int headers = 1) : columns_(columns) {
        for (int h = 0; h < headers; ++h) {
            std::map<int, std::string> names;
            for (int n = 1; n <= columns; ++n) names[n] = "COLUMN " + std::to_string(n);
            add(names);
        }
    }
    DealerFile& add(const std::map<int, std::string>& values) {
        for (int n = 1; n <= columns_; ++n) {
            if (n > 1) bytes_ += ",";
            const auto it = values.find(n);
            if (it != values.end()) bytes_ += "\"" + it->second + "\"";
        }
        bytes_ += "\r\n";
        return *this;
    }
    DealerFile& addLine(const std::string& line) {
        bytes_ += line + "\r\n";
        return *this;
    }
    // Writes the file as `name`; returns its path.
    std::filesystem::path write(const std::string& name) const {
        const std::filesystem::path path = std::filesystem::path(folder_.path().toStdString()) / name;
        std::ofstream(path, std::ios::binary) << bytes_;
        return path;
    }

  private:
    int columns_;
    std::string bytes_;
    QTemporaryDir folder_;
};

}  // namespace torq::import::testing
