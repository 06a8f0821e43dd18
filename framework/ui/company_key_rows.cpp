// A company's rows of a table read a window at a time under its code.
#include "framework/ui/company_key_rows.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::framework::ui {

namespace {

// Above every character a stored key holds.
constexpr const char* kAboveEveryKey = "\xF4\x8F\xBF\xBF";

}  // namespace

CompanyKeyRows::CompanyKeyRows(db::Session& session, CompanyKeyOrder order, std::string company,
                               const std::vector<std::string>& fields)
    : session_(session),
      order_(std::move(order)),
      company_(std::move(company)),
      rows_(session.use(order_.table, order_.alias)) {
    for (const std::string& name : fields)
        for (const db::FieldDecl& f : rows_.structure().fields)
            if (f.name == name) fields_.push_back(f);
}

std::optional<long long> CompanyKeyRows::count() {
    db::Session::SettingsGuard keep(session_);
    session_.setExact(false);
    session_.setNear(true);
    rows_.setOrder(order_.tag);
    rows_.seek(company_);
    if (rows_.eof() || rows_.padded(order_.companyField) != company_) return 0;
    const long long first = rows_.position();
    rows_.seek(company_ + kAboveEveryKey);
    return (rows_.eof() ? rows_.count() : rows_.position()) - first;
}

std::optional<ListRow> CompanyKeyRows::find(long long id) {
    if (id < 1 || id > rows_.recordCount()) return std::nullopt;
    rows_.go(id);
    if (rows_.isDeleted() || rows_.padded(order_.companyField) != company_) return std::nullopt;
    return current();
}

ListRow CompanyKeyRows::current() const {
    ListRow r;
    r.id = rows_.recno();
    for (const db::FieldDecl& f : fields_) r.values.push_back(rows_.value(f.name));
    r.key = {rows_.value(order_.keyField)};
    return r;
}

std::vector<ListRow> CompanyKeyRows::walk(const ListRow* row, int n, bool backwards) {
    std::vector<ListRow> out;
    if (n <= 0) return out;
    db::Session::SettingsGuard keep(session_);
    session_.setExact(false);
    session_.setNear(true);
    rows_.setOrder(order_.tag, backwards);
    const std::string key = row ? row->key.front().asString() : std::string();
    std::string seek = company_;
    if (row)
        seek += utf8::padRight(key, size_t(order_.keyWidth));
    else if (backwards)
        seek += kAboveEveryKey;
    rows_.seek(seek);
    for (; !rows_.eof() && int(out.size()) < n; rows_.skip()) {
        if (rows_.padded(order_.companyField) != company_) break;
        if (row && rows_.value(order_.keyField).asString() == key &&
            (backwards ? rows_.recno() >= row->id : rows_.recno() <= row->id))
            continue;
        out.push_back(current());
    }
    return out;
}

}  // namespace torq::framework::ui
