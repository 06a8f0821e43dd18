// Loosely typed arguments and row arrays of the data dictionary.
#include "framework/dictionary/var.h"

#include <ostream>

namespace torq::dictionary {

// The value stays at its default; only the kind tells null from an argument left out.
Var Var::null() {
    Var v;
    v.kind_ = Kind::Null;
    return v;
}

bool Var::isFilledText() const {
    // Only the space counts as blank, so a text holding a single tab is filled.
    return isText() && value_.asString().find_first_not_of(' ') != std::string::npos;
}

std::string Var::text() const {
    return isText() ? value_.asString() : std::string();
}

long long Var::integer() const {
    if (!isNumber()) return 0;
    if (value_.type() == Type::Integer) return value_.asInteger();
    try {
        // A decimal that cannot be scaled to a whole number gives 0, so a result of 0 does not
        // prove that the number was zero.
        return value_.asDecimal().scaled(0);
    } catch (const ValueError&) {
        return 0;
    }
}

char Var::typeLetter() const {
    switch (kind_) {
        case Kind::Missing:
            return 'U';
        case Kind::Null:
            return 'X';
        case Kind::Value:
            break;
    }
    switch (value_.type()) {
        case Type::Character:
        case Type::Memo:
            return 'C';
        case Type::Numeric:
        case Type::Integer:
            return 'N';
        case Type::Date:
            return 'D';
        case Type::DateTime:
            return 'T';
        case Type::Logical:
            return 'L';
    }
    return 'U';
}

// Numbers compare by amount and texts by content, whatever their storage type: an Integer 10
// equals a Numeric 10, and a memo equals a character value of the same text. Two nulls are equal,
// but null differs from an argument left out.
bool operator==(const Var& a, const Var& b) {
    if (a.kind_ != b.kind_) return false;
    if (a.kind_ != Var::Kind::Value) return true;
    if (a.isNumber() && b.isNumber()) return a.value_.asDecimal() == b.value_.asDecimal();
    if (a.isText() && b.isText()) return a.value_.asString() == b.value_.asString();
    return a.value_ == b.value_;
}

std::ostream& operator<<(std::ostream& out, const Var& v) {
    if (!v.passed()) return out << "(left out)";
    if (v.isNull()) return out << ".NULL.";
    return out << v.value();
}

// At least one column is kept, which isBlank relies on when it reads the first cell. A row count
// of zero or less gives an array without rows.
RowArray::RowArray(int rows, int columns) : columns_(std::max(1, columns)) {
    for (int r = 0; r < rows; ++r) addRow();
}

const Var& RowArray::at(int row, int column) const {
    // One shared object, so that a reference can be returned for a cell that does not exist.
    static const Var missing;
    if (row < 0 || row >= rows() || column < 0 || column >= columns_) return missing;
    return cells_[row][column];
}

void RowArray::set(int row, int column, Var value) {
    // A write outside the array is dropped silently; call addRow or widen first.
    if (row < 0 || row >= rows() || column < 0 || column >= columns_) return;
    cells_[row][column] = std::move(value);
}

void RowArray::widen(int columns) {
    if (columns <= columns_) return;
    columns_ = columns;
    // New cells hold logical false, the same filling as addRow uses.
    for (auto& row : cells_) row.resize(columns_, Var(false));
}

void RowArray::reserve(int rows) {
    if (rows > 0) cells_.reserve(static_cast<size_t>(rows));
}

int RowArray::addRow() {
    cells_.emplace_back(columns_, Var(false));
    return rows() - 1;
}

void RowArray::removeRow(int row) {
    if (row >= 0 && row < rows()) cells_.erase(cells_.begin() + row);
}

bool RowArray::isBlank() const {
    if (rows() != 1) return false;
    const Var& first = cells_[0][0];
    // Logical false counts as empty, which is why a freshly made array is blank.
    return !first.hasValue() || first.value().isEmpty();
}

}  // namespace torq::dictionary
