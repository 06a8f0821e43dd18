// An inquiry list's rows a window at a time, from the rule's reads by place.
#include "ledger/ui/windowed_rows.h"

#include "platform/value/utf8.h"

namespace torq::ledger::ui {

using framework::ui::ListRow;

WindowedRowSource::WindowedRowSource(std::vector<db::FieldDecl> fields, Read after, Read before,
                                     std::function<long long()> count)
    : fields_(std::move(fields)),
      after_(std::move(after)),
      before_(std::move(before)),
      count_(std::move(count)) {}

// An empty result stands for "no row": after and before pass it on as a null place, which has the
// read start at the first or the last row.
std::optional<std::vector<long long>> WindowedRowSource::placeOf(const ListRow* row) {
    if (!row) return std::nullopt;
    std::vector<long long> place;
    place.reserve(row->key.size());
    for (const Value& v : row->key) place.push_back(v.asInteger());
    return place;
}

std::vector<ListRow> WindowedRowSource::listRows(std::vector<Placed> rows) {
    std::vector<ListRow> out;
    out.reserve(rows.size());
    for (Placed& r : rows) {
        ListRow l;
        l.id = r.id;
        l.values = std::move(r.values);
        // The key is the place, number for number, so placeOf can turn a row the grid hands back
        // into the place the read goes on from.
        for (long long p : r.place) l.key.push_back(Value::integer(p));
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<ListRow> WindowedRowSource::after(const ListRow* row, int n) {
    const std::optional<std::vector<long long>> at = placeOf(row);
    return listRows(after_(at ? &*at : nullptr, n));
}

std::vector<ListRow> WindowedRowSource::before(const ListRow* row, int n) {
    const std::optional<std::vector<long long>> at = placeOf(row);
    return listRows(before_(at ? &*at : nullptr, n));
}

std::vector<ListRow> WindowedRowSource::all() {
    constexpr int kWindow = 1024;
    std::vector<ListRow> out;
    const ListRow* last = nullptr;
    while (true) {
        std::vector<ListRow> rows = after(last, kWindow);
        const size_t got = rows.size();
        for (ListRow& r : rows) out.push_back(std::move(r));
        // A window shorter than asked for is the last one. With 2048 rows the first two windows
        // are full, so a third, empty read ends the loop.
        if (got < size_t(kWindow)) return out;
        // This is taken after the window's rows are pushed and used before the next are, because a
        // push may move the rows and leave the pointer dangling.
        last = &out.back();
    }
}

std::string rowText(const ListRow& row, size_t i, bool exact) {
    const std::string text = row.values[i].asString();
    return exact ? text : std::string(utf8::trimRight(text));
}

}  // namespace torq::ledger::ui
