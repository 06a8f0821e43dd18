// What a report reads: the detail rows it walks and the fields its
// expressions see (every open alias, the one-row `header1` among them).
// db_report_data.h adapts a data session to it; MemoryData holds rows in
// memory for reports built in code and for tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/value/value.h"

namespace torq::report {

// One column of the detail cursor, as the catalogue declares it.
struct ColumnInfo {
    std::string name;
    Type type = Type::Character;
    int width = 10;
    int decimals = 0;
};

// The rows of a report. A renderer calls first(), then next() until eof();
// while it is on a row, fields() gives that row's values (and the current
// rows of every other open alias). The spreadsheet and CSV copies read the
// detail cursor's own columns through columns() and columnValue().
class ReportData {
  public:
    virtual ~ReportData() = default;
    virtual const expr::RowSource& fields() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual std::vector<ColumnInfo> columns() const = 0;
    // The value of column `column` (0-based, in columns() order) of the current row.
    virtual Value columnValue(int column) const = 0;
    // How many rows a walk from first() to end of file reads; 0 when not
    // known without reading them.
    virtual long long rowCount() const { return 0; }
};

// A small table held in memory: its columns and rows.
struct MemoryTable {
    std::string alias;
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<Value>> rows;  // each row has one value per column
};

// Report data over tables held in memory. The detail alias is walked; every
// other table stays on its first row (a one-row header such as `header1`).
// A field reference without alias reads the detail table. Reading past the
// last row gives empty values, as a cursor at end of file does.
class MemoryData : public ReportData, private expr::RowSource {
  public:
    // Throws std::invalid_argument when `detailAlias` is not among `tables`
    // or a row does not have one value per column.
    MemoryData(std::vector<MemoryTable> tables, std::string detailAlias,
               ValueSettings settings = {});

    const expr::RowSource& fields() const override { return *this; }
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    bool eof() const override;
    long long rowCount() const override;
    std::vector<ColumnInfo> columns() const override;
    Value columnValue(int column) const override;

    const MemoryTable& table(std::string_view alias) const;

  private:
    int resolve(std::string_view alias, std::string_view field) const override;
    Type slotType(int slot) const override;
    Value value(int slot) const override;
    const ValueSettings& settings() const override { return settings_; }

    std::vector<MemoryTable> tables_;
    int detail_ = 0;
    size_t row_ = 0;
    ValueSettings settings_;
};

}  // namespace torq::report
