// Report data held in memory: tables by alias, one of them walked as the
// detail rows, the others read on their first row.
#include "platform/report/report_data.h"

#include <stdexcept>

#include "platform/value/utf8.h"

namespace torq::report {

namespace {

// A slot packs a table index above the low 16 bits and a column index into them: table 2, column 3
// gives 2 * 65536 + 3 = 131075. slotType() and value() unpack it without range checks, so the -1
// of resolve() must not reach them.
constexpr int kColumnBits = 16;

}  // namespace

MemoryData::MemoryData(std::vector<MemoryTable> tables, std::string detailAlias,
                       ValueSettings settings)
    : tables_(std::move(tables)), detail_(-1), settings_(settings) {
    for (size_t t = 0; t < tables_.size(); ++t) {
        if (utf8::equalsNoCase(tables_[t].alias, detailAlias)) detail_ = static_cast<int>(t);
        // value() indexes a row by its column number unchecked, so each row needs exactly one
        // value per column.
        for (const auto& row : tables_[t].rows)
            if (row.size() != tables_[t].columns.size())
                throw std::invalid_argument("row of " + tables_[t].alias +
                                            " does not match its columns");
    }
    // eof(), rowCount() and columns() index tables_ with detail_ directly, so it may not stay -1.
    if (detail_ < 0) throw std::invalid_argument("no table with alias " + detailAlias);
}

bool MemoryData::eof() const {
    return row_ >= tables_[detail_].rows.size();
}

long long MemoryData::rowCount() const {
    return static_cast<long long>(tables_[detail_].rows.size());
}

std::vector<ColumnInfo> MemoryData::columns() const {
    return tables_[detail_].columns;
}

Value MemoryData::columnValue(int column) const {
    return value(detail_ << kColumnBits | column);
}

const MemoryTable& MemoryData::table(std::string_view alias) const {
    for (const auto& t : tables_)
        if (utf8::equalsNoCase(t.alias, alias)) return t;
    throw std::invalid_argument("no table with alias " + std::string(alias));
}

int MemoryData::resolve(std::string_view alias, std::string_view field) const {
    for (size_t t = 0; t < tables_.size(); ++t) {
        // An empty alias searches the detail table alone. With a named one, a matching table that
        // lacks the field does not end the search.
        if (alias.empty() ? static_cast<int>(t) != detail_
                          : !utf8::equalsNoCase(tables_[t].alias, alias))
            continue;
        const auto& cols = tables_[t].columns;
        for (size_t c = 0; c < cols.size(); ++c)
            if (utf8::equalsNoCase(cols[c].name, field))
                return static_cast<int>(t) << kColumnBits | static_cast<int>(c);
    }
    return -1;
}

Type MemoryData::slotType(int slot) const {
    return tables_[slot >> kColumnBits].columns[slot & ((1 << kColumnBits) - 1)].type;
}

Value MemoryData::value(int slot) const {
    int t = slot >> kColumnBits;
    int c = slot & ((1 << kColumnBits) - 1);
    const MemoryTable& table = tables_[t];
    size_t row = t == detail_ ? row_ : 0;
    const ColumnInfo& col = table.columns[c];
    // Reached past the last detail row, or for another table without rows: the result keeps the
    // column's type, and text is blanks of full width.
    if (row >= table.rows.size()) {
        Value v = Value::empty(col.type);
        return col.type == Type::Character ? Value::character(std::string(col.width, ' ')) : v;
    }
    const Value& v = table.rows[row][c];
    // Short text is filled up to the column width, "ab" in width 5 gaining three blanks; longer
    // text is returned uncut.
    if (col.type == Type::Character && v.type() == Type::Character &&
        v.asString().size() < static_cast<size_t>(col.width)) {
        std::string s = v.asString();
        s.resize(col.width, ' ');
        return Value::character(std::move(s));
    }
    return v;
}

}  // namespace torq::report
