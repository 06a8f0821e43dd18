// The fields of one deal row (cu001, cu002 or cu003) as the figures of a
// deal read them, from a cursor, from the values of a query, or from no row
// at all; shared by the deal gross and the stock rules that look at sold
// vehicles.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}  // namespace torq::db

namespace torq::vehicles {

// A field the row does not hold, and every field of a missing row, reads 0,
// blank, the empty date or false.
class DealRow {
  public:
    virtual ~DealRow() = default;
    virtual Decimal number(const char* field) const = 0;
    // The text with its trailing blanks removed.
    virtual std::string text(const char* field) const = 0;
    virtual Date date(const char* field) const = 0;
    virtual bool flag(const char* field) const = 0;
};

// A missing companion row.
class MissingRow : public DealRow {
  public:
    Decimal number(const char*) const override { return Decimal::fromScaled(0, 2); }
    std::string text(const char*) const override { return {}; }
    Date date(const char*) const override { return Date(); }
    bool flag(const char*) const override { return false; }
};

// The current row of a cursor (at end of file: every field empty).
class CursorRow : public DealRow {
  public:
    explicit CursorRow(const db::Cursor& cursor) : cursor_(cursor) {}
    Decimal number(const char* field) const override;
    std::string text(const char* field) const override;
    Date date(const char* field) const override;
    bool flag(const char* field) const override;

  private:
    const db::Cursor& cursor_;
};

// The values of one row read by a query, found by name through the column
// positions the query was built with (shared by every row of it).
class ValuesRow : public DealRow {
  public:
    using Columns = std::unordered_map<std::string, int>;
    ValuesRow(const std::vector<Value>& values, const Columns& columns)
        : values_(values), columns_(columns) {}
    Decimal number(const char* field) const override;
    std::string text(const char* field) const override;
    Date date(const char* field) const override;
    bool flag(const char* field) const override;
    // The value as the query gave it (an empty text when not held).
    const Value& raw(const char* field) const;

  private:
    const Value* find(const char* field) const;
    const std::vector<Value>& values_;
    const Columns& columns_;
};

}  // namespace torq::vehicles
