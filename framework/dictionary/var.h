// The values the data dictionary's operations take and give. Its callers
// pass loosely typed arguments, may leave trailing ones out, and get null
// from some reads, so each argument is a Var: left out, null, or a Value of
// any type. Row arrays carry the properties of one object.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::dictionary {

class Var {
  public:
    // An argument left out.
    Var() = default;
    static Var null();
    Var(Value value) : kind_(Kind::Value), value_(std::move(value)) {}
    Var(const char* text) : Var(Value::character(text ? text : "")) {}
    Var(const std::string& text) : Var(Value::character(text)) {}
    Var(const QString& text) : Var(Value::character(text.toStdString())) {}
    Var(int number) : Var(Value::numeric(Decimal::fromInt(number))) {}
    Var(long long number) : Var(Value::numeric(Decimal::fromInt(number))) {}
    Var(bool logical) : Var(Value::logical(logical)) {}
    Var(const Decimal& number) : Var(Value::numeric(number)) {}
    Var(Date date) : Var(Value::date(date)) {}
    Var(DateTime dateTime) : Var(Value::dateTime(dateTime)) {}

    bool passed() const { return kind_ != Kind::Missing; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool hasValue() const { return kind_ == Kind::Value; }
    bool isText() const { return hasValue() && value_.isText(); }
    bool isNumber() const { return hasValue() && value_.isNumber(); }
    bool isLogical() const { return hasValue() && value_.type() == Type::Logical; }
    // A logical true (anything else counts as false).
    bool isTrue() const { return isLogical() && value_.asBool(); }
    // Non-empty text, blanks aside.
    bool isFilledText() const;
    // The value; an empty logical for null and left out.
    const Value& value() const { return value_; }
    // The text of a text value, as it is; empty for anything else.
    std::string text() const;
    QString qtext() const { return QString::fromStdString(text()); }
    // A number as a whole number (rounded half away from zero); 0 otherwise.
    long long integer() const;
    // The type letter as the data dictionary names it: "C" text, "N" every
    // number, "D", "T", "L"; "X" for null and "U" for an argument left out.
    char typeLetter() const;

    friend bool operator==(const Var& a, const Var& b);

  private:
    enum class Kind { Missing, Null, Value };
    Kind kind_ = Kind::Missing;
    Value value_;
};

std::ostream& operator<<(std::ostream& out, const Var& v);

// An array of rows with a number of columns (three for a row array: the
// owning manager's member name, the property name, the value). A new
// array has one row whose cells are empty, as a declared array does.
class RowArray {
  public:
    RowArray() : RowArray(1, 3) {}
    RowArray(int rows, int columns);

    int rows() const { return static_cast<int>(cells_.size()); }
    int columns() const { return columns_; }
    // 0-based row and column; out of range reads an argument left out.
    const Var& at(int row, int column) const;
    void set(int row, int column, Var value);
    // Widens to `columns` (never narrows); the rows stay.
    void widen(int columns);
    // Appends a row and returns its index.
    int addRow();
    // Makes room for `rows` rows without adding any.
    void reserve(int rows);
    void removeRow(int row);
    // True for one row whose first cell holds nothing (the state of a new array).
    bool isBlank() const;

  private:
    int columns_;
    std::vector<std::vector<Var>> cells_;
};

}  // namespace torq::dictionary
