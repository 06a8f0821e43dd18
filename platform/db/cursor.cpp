// Cursor navigation and reading over the storage mapping: the row blocks
// read ahead, ordered walks and seeks, filters, counts, scans and locates,
// table maintenance and locks. The writes are in cursor_write.cpp.
#include "platform/db/cursor.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/sql_compiler.h"
#include "platform/value/utf8.h"

namespace torq::db {

namespace {

constexpr int kForeignSlot = 1 << 24;
constexpr int kFirstBatch = 16;
constexpr int kLargestBatch = 2048;

int keyCompare(const storage::Key& a, const storage::Key& b) {
    switch (a.kind) {
        case storage::Key::Int:
            return a.i < b.i ? -1 : a.i > b.i;
        case storage::Key::Number:
        case storage::Key::Text:
            return a.s.compare(b.s) < 0 ? -1 : a.s.compare(b.s) > 0;
        case storage::Key::Null:
            return 0;
    }
    return 0;
}

}  // namespace

// --- RowBlock ----------------------------------------------------------------

void RowBlock::clear(const TableDecl& decl, const std::vector<int>* fields, bool withKey,
                     storage::Key::Kind kind) {
    int n = static_cast<int>(decl.fields.size());
    fields_.clear();
    if (fields) {
        fields_ = *fields;
    } else {
        for (int f = 0; f < n; ++f) fields_.push_back(f);
    }
    cols_ = static_cast<int>(fields_.size());
    complete_ = cols_ == n;
    slot_.assign(n, -1);
    isText_.resize(cols_);
    for (int c = 0; c < cols_; ++c) {
        slot_[fields_[c]] = c;
        isText_[c] = storage::storedAsText(decl.fields[fields_[c]]);
    }
    withKey_ = withKey;
    kind_ = kind;
    recnos_.clear();
    deleted_.clear();
    nums_.clear();
    lens_.clear();
    keyNums_.clear();
    keyLens_.clear();
    keyNull_.clear();
    arena_.clear();
}

void RowBlock::load(const backend::Statement& stmt) {
    recnos_.push_back(stmt.columnInt(0));
    deleted_.push_back(stmt.columnInt(1) != 0);
    for (int c = 0; c < cols_; ++c) {
        if (isText_[c]) {
            std::string_view s = stmt.columnText(c + 2);
            nums_.push_back(static_cast<int64_t>(arena_.size()));
            lens_.push_back(static_cast<uint32_t>(s.size()));
            arena_.append(s);
        } else {
            nums_.push_back(stmt.columnInt(c + 2));
            lens_.push_back(0);
        }
    }
    if (!withKey_) return;
    int column = cols_ + 2;
    bool null = stmt.columnIsNull(column);
    keyNull_.push_back(null);
    if (null) {
        keyNums_.push_back(0);
        keyLens_.push_back(0);
    } else if (kind_ == storage::Key::Text || kind_ == storage::Key::Number) {
        std::string_view s = stmt.columnText(column);
        keyNums_.push_back(static_cast<int64_t>(arena_.size()));
        keyLens_.push_back(static_cast<uint32_t>(s.size()));
        arena_.append(s);
    } else {
        keyNums_.push_back(stmt.columnInt(column));
        keyLens_.push_back(0);
    }
}

void RowBlock::key(int r, storage::Key& out) const {
    if (!withKey_ || keyNull_[r]) {
        out.kind = storage::Key::Null;
        return;
    }
    out.kind = kind_;
    if (kind_ == storage::Key::Text || kind_ == storage::Key::Number)
        out.s.assign(arena_, static_cast<size_t>(keyNums_[r]), keyLens_[r]);
    else
        out.i = keyNums_[r];
}

// --- Impl: navigation ----------------------------------------------------------

bool Cursor::Impl::deletedHidden() const {
    return session->settings.deleted;
}

bool Cursor::Impl::aheadValid(int dir) const {
    return aheadDir == dir && aheadVersion == table->version &&
           aheadDeletedSetting == deletedHidden();
}

bool Cursor::Impl::hasResidual() const {
    for (const FilterPart& f : filters)
        if (!f.source.empty() && !f.compiled) return true;
    return false;
}

int Cursor::Impl::bindFilters(backend::Statement& stmt) {
    int index = 1;
    for (FilterPart& f : filters)
        if (f.compiled)
            for (const storage::Key& k : f.params) bindKey(stmt, index++, k);
    return index;
}

Cursor::Impl::Where Cursor::Impl::filterWhere() const {
    Where where;
    for (const FilterPart& f : filters)
        if (f.compiled) {
            where.add(f.sql);
            where.params += static_cast<int>(f.params.size());
        }
    return where;
}

std::vector<std::string> Cursor::Impl::Where::addPrefix(const std::string& column,
                                                        std::string_view prefix) {
    if (prefix.empty()) {
        add(column + " IS NOT NULL");
        return {};
    }
    std::vector<std::string> bounds{std::string(prefix)};
    add(column + " >= " + param());
    if (std::optional<std::string> high = utf8::nextPrefix(bounds[0])) {
        add(column + " < " + param());
        bounds.push_back(std::move(*high));
    }
    return bounds;
}

void Cursor::Impl::refreshFilters() {
    // Compiled text comparisons depend on EXACT: compile again when it changed.
    for (int slot = 0; slot < 2; ++slot)
        if (filters[slot].compiled && filters[slot].compiledExact != session->settings.exact)
            installFilter(slot, filters[slot].source);
}

backend::Statement& Cursor::Impl::navStatement(StartKind kind, bool asc, bool partial) {
    refreshFilters();
    uint64_t signature = (static_cast<uint64_t>(kind) << 3) | (asc ? 4 : 0) |
                         (deletedHidden() ? 2 : 0) | (partial ? 1 : 0) |
                         (static_cast<uint64_t>(filterGeneration) << 8) |
                         (static_cast<uint64_t>(projection) << 36);
    auto it = navStatements.find(signature);
    if (it != navStatements.end()) return *it->second;

    std::string where;
    int params = 0;
    auto add = [&](const std::string& condition) {
        where += where.empty() ? " WHERE " : " AND ";
        where += condition;
    };
    for (const FilterPart& f : filters)
        if (f.compiled) {
            add(f.sql);
            params += static_cast<int>(f.params.size());
        }
    bool ordered = order >= 0;
    std::string key = ordered ? table->tagColumnSql(order) : std::string();
    auto next = [&] { return "?" + std::to_string(++params); };
    const char* lt = asc ? ">" : "<";
    switch (kind) {
        case StartKind::Top:
            break;
        case StartKind::After:
            if (ordered) {
                std::string a = next(), b = next();
                add("(" + key + ", _recno) " + lt + " (" + a + ", " + b + ")");
            } else {
                add(std::string("_recno ") + lt + " " + next());
            }
            break;
        case StartKind::KeyGE:
            add(key + " >= " + next());
            break;
        case StartKind::KeyLE:
            add(key + " <= " + next());
            break;
        case StartKind::KeyLT:
            add(key + " < " + next());
            break;
    }
    if (ordered) add(key + " IS NOT NULL");
    if (deletedHidden()) add("_deleted = 0");
    const char* dir = asc ? "" : " DESC";
    std::string columns = "_recno, _deleted";
    if (partial) {
        for (int f : usedFields) columns += ", " + table->column(f);
    } else {
        columns = table->selectList();
    }
    std::string sql = "SELECT " + columns + (ordered ? ", " + key : std::string()) + " FROM " +
                      readSource() + where + " ORDER BY " +
                      (ordered ? key + dir + ", " : std::string()) + "_recno" + dir + " LIMIT " +
                      next();
    backend::Statement& stmt = conn->statement(sql);
    navStatements.emplace(signature, &stmt);
    return stmt;
}

void Cursor::Impl::detachCurrent() {
    if (!hasRow || !curInAhead) return;
    currentKey();
    if (!ahead.complete()) {
        // The block holds some fields only: read the whole row.
        if (!loadRecno(curRecno)) setEof();
        return;
    }
    own.resize(decl().fields.size());
    for (size_t f = 0; f < own.size(); ++f) {
        if (storage::storedAsText(decl().fields[f]))
            own[f].s.assign(ahead.text(aheadRow, static_cast<int>(f)));
        else
            own[f].i = ahead.num(aheadRow, static_cast<int>(f));
    }
    curInAhead = false;
}

void Cursor::Impl::fetch(StartKind kind, const storage::Key* key, int64_t recno, int dir,
                         int limit) {
    detachCurrent();
    bool asc = (dir > 0) != descending;
    bool partial = limit > 1 && !hasResidual();
    syncMirror();
    backend::Statement& stmt = navStatement(kind, asc, partial);
    int index = bindFilters(stmt);
    if (kind == StartKind::After) {
        if (order >= 0) bindKey(stmt, index++, *key);
        stmt.bindInt(index++, recno);
    } else if (kind != StartKind::Top) {
        bindKey(stmt, index++, *key);
    }
    stmt.bindInt(index, limit);
    bool ordered = order >= 0;
    ahead.clear(decl(), partial ? &usedFields : nullptr, ordered,
                ordered ? table->tags()[order]->kind : storage::Key::Int);
    try {
        while (stmt.step()) ahead.load(stmt);
    } catch (...) {
        stmt.reset();
        invalidateAhead();
        throw;
    }
    stmt.reset();
    aheadDir = dir;
    aheadVersion = table->version;
    aheadDeletedSetting = deletedHidden();
    aheadExhausted = ahead.size() < limit;
    aheadPos = 0;
    batch = limit;
    aheadPassing.clear();
    if (ahead.size() > 0) {
        aheadLastRecno = ahead.recno(ahead.size() - 1);
        ahead.key(ahead.size() - 1, aheadLastKey);
    }
    if (!hasResidual()) {
        for (int r = 0; r < ahead.size(); ++r) aheadPassing.push_back(r);
        return;
    }
    // Residual conditions see each fetched row as the current one.
    bool had = hasRow, inAhead = curInAhead, wasEof = eofFlag;
    int64_t recnoWas = curRecno;
    bool deletedWas = curDeleted;
    storage::Key keyWas = curKey;
    for (int r = 0; r < ahead.size(); ++r) {
        hasRow = true;
        curInAhead = true;
        aheadRow = r;
        curRecno = ahead.recno(r);
        curDeleted = ahead.deleted(r);
        curVersion = table->version;
        eofFlag = false;
        bool pass;
        try {
            pass = passesResidual();
        } catch (...) {
            hasRow = had;
            curInAhead = inAhead;
            eofFlag = wasEof;
            curRecno = recnoWas;
            curDeleted = deletedWas;
            curKey = keyWas;
            throw;
        }
        if (pass) aheadPassing.push_back(r);
    }
    hasRow = had;
    curInAhead = inAhead;
    eofFlag = wasEof;
    curRecno = recnoWas;
    curDeleted = deletedWas;
    curKey = keyWas;
}

bool Cursor::Impl::passesResidual() {
    for (FilterPart& f : filters) {
        if (f.source.empty() || f.compiled) continue;
        if (f.source.predicate()) {
            if (!f.source.predicate()(*self)) return false;
        } else if (!f.bound->test()) {
            return false;
        }
    }
    return true;
}

void Cursor::Impl::setCurrentFromAhead(int row) {
    hasRow = true;
    eofFlag = false;
    bofFlag = false;
    curInAhead = true;
    aheadRow = row;
    curRecno = ahead.recno(row);
    curDeleted = ahead.deleted(row);
    keyPending = true;
    curVersion = table->version;
}

const storage::Key& Cursor::Impl::currentKey() {
    if (keyPending && curInAhead) ahead.key(aheadRow, curKey);
    keyPending = false;
    return curKey;
}

void Cursor::Impl::markUsed(int f) {
    if (used[f]) return;
    used[f] = 1;
    usedFields.push_back(f);
    ++projection;
    navStatements.clear();
}

bool Cursor::Impl::advance(StartKind kind, const storage::Key* key, int64_t recno, int dir,
                           int limit) {
    storage::Key from;
    while (true) {
        fetch(kind, key, recno, dir, limit);
        if (!aheadPassing.empty()) {
            setCurrentFromAhead(aheadPassing[0]);
            aheadPos = 1;
            return true;
        }
        if (aheadExhausted) return false;
        from = aheadLastKey;
        key = &from;
        recno = aheadLastRecno;
        kind = StartKind::After;
        limit = std::min(limit * 4, kLargestBatch);
    }
}

bool Cursor::Impl::nextRow(int dir) {
    if (aheadValid(dir)) {
        if (aheadPos < aheadPassing.size()) {
            setCurrentFromAhead(aheadPassing[aheadPos++]);
            return true;
        }
        if (aheadExhausted) return false;
        storage::Key from = aheadLastKey;
        return advance(StartKind::After, &from, aheadLastRecno, dir,
                       std::min(std::max(batch, kFirstBatch) * 4, kLargestBatch));
    }
    if (order >= 0 && currentKey().kind == storage::Key::Null) {
        // A row outside its tag (its FOR condition is false): walk from the end.
        return advance(StartKind::Top, nullptr, 0, dir, kFirstBatch);
    }
    storage::Key from = currentKey();
    return advance(StartKind::After, &from, curRecno, dir, kFirstBatch);
}

void Cursor::Impl::setEof() {
    hasRow = false;
    eofFlag = true;
    bofFlag = false;
    curInAhead = false;
    invalidateAhead();
}

bool Cursor::Impl::loadRecno(int64_t recno) {
    // A pending row is at hand; any other row reads as stored.
    if (!pending.empty() && pending.count(recno)) {
        loadPending(recno);
        return true;
    }
    bool ordered = order >= 0;
    if (loadSql.empty())
        loadSql = "SELECT " + table->selectList() +
                  (ordered ? ", " + table->tagColumnSql(order) : std::string()) + " FROM " +
                  table->sqlName() + " WHERE _recno = ?1";
    backend::Statement& stmt = conn->statement(loadSql);
    stmt.bindInt(1, recno);
    RowBlock& one = single;
    one.clear(decl(), nullptr, ordered, ordered ? table->tags()[order]->kind : storage::Key::Int);
    bool found = false;
    try {
        found = stmt.step();
        if (found) one.load(stmt);
    } catch (...) {
        stmt.reset();
        throw;
    }
    stmt.reset();
    if (!found) return false;
    own.resize(decl().fields.size());
    for (size_t f = 0; f < own.size(); ++f) {
        if (storage::storedAsText(decl().fields[f]))
            own[f].s.assign(one.text(0, static_cast<int>(f)));
        else
            own[f].i = one.num(0, static_cast<int>(f));
    }
    hasRow = true;
    eofFlag = false;
    curInAhead = false;
    curRecno = recno;
    curDeleted = one.deleted(0);
    one.key(0, curKey);
    keyPending = false;
    curVersion = table->version;
    return true;
}

bool Cursor::Impl::loadRecnoAhead(int64_t recno) {
    constexpr int kRowsAhead = 256;
    if (!pending.empty() && pending.count(recno)) return loadRecno(recno);
    const bool ordered = order >= 0;
    const bool inBlock = byRecnoOrder == order && byRecnoVersion == table->version &&
                         byRecno.size() > 0 && recno >= byRecno.recno(0) &&
                         recno <= byRecno.recno(byRecno.size() - 1);
    if (!inBlock) {
        backend::Statement& stmt = conn->statement(
            "SELECT " + table->selectList() +
            (ordered ? ", " + table->tagColumnSql(order) : std::string()) + " FROM " +
            table->sqlName() + " WHERE _recno >= ?1 ORDER BY _recno LIMIT " +
            std::to_string(kRowsAhead));
        stmt.bindInt(1, recno);
        byRecno.clear(decl(), nullptr, ordered,
                      ordered ? table->tags()[order]->kind : storage::Key::Int);
        dropRecnoBlock();
        try {
            while (stmt.step()) byRecno.load(stmt);
        } catch (...) {
            stmt.reset();
            throw;
        }
        stmt.reset();
        byRecnoOrder = order;
        byRecnoVersion = table->version;
    }
    int lo = 0, hi = byRecno.size() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (byRecno.recno(mid) < recno)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    if (lo >= byRecno.size() || byRecno.recno(lo) != recno) return loadRecno(recno);
    own.resize(decl().fields.size());
    for (size_t f = 0; f < own.size(); ++f) {
        if (storage::storedAsText(decl().fields[f]))
            own[f].s.assign(byRecno.text(lo, static_cast<int>(f)));
        else
            own[f].i = byRecno.num(lo, static_cast<int>(f));
    }
    hasRow = true;
    eofFlag = false;
    curInAhead = false;
    curRecno = recno;
    curDeleted = byRecno.deleted(lo);
    byRecno.key(lo, curKey);
    keyPending = false;
    curVersion = table->version;
    return true;
}

void Cursor::Impl::ensureFresh() const {
    if (!hasRow || curVersion == table->version) return;
    auto* self_ = const_cast<Impl*>(this);
    bool bof = bofFlag;
    if (!self_->loadRecno(curRecno)) self_->setEof();
    self_->bofFlag = bof && self_->hasRow;
}

int64_t Cursor::Impl::numCell(int f) const {
    return curInAhead ? ahead.num(aheadRow, f) : own[f].i;
}

std::string_view Cursor::Impl::textCell(int f) const {
    return curInAhead ? ahead.text(aheadRow, f) : std::string_view(own[f].s);
}

void Cursor::Impl::present(int f) const {
    ensureFresh();
    if (!hasRow) return;
    auto* self_ = const_cast<Impl*>(this);
    if (!curInAhead) {
        // A field read from a row held whole joins the next blocks too, so
        // a reader of many fields makes one block holding them all rather
        // than one for each field it goes on to read.
        if (!used[size_t(f)]) self_->markUsed(f);
        return;
    }
    if (ahead.has(f)) return;
    self_->markUsed(f);
    bool bof = bofFlag;
    if (!self_->loadRecno(curRecno)) self_->setEof();
    self_->bofFlag = bof && hasRow;
    // The rest of the block lacks the field too: the next move fetches a
    // block that holds it, instead of reading its rows one by one.
    self_->invalidateAhead();
}

Value Cursor::Impl::fieldValue(int f) const {
    present(f);
    const FieldDecl& field = decl().fields[f];
    if (!hasRow) return storage::toValue(field, 0, {});
    if (storage::storedAsText(field)) return storage::toValue(field, 0, textCell(f));
    return storage::toValue(field, numCell(f), {});
}

int Cursor::Impl::fieldOrThrow(std::string_view field) const {
    int f = table->fieldIndex(field);
    if (f < 0) throw DbError(err::kFieldNotFound, std::string(field));
    return f;
}

// --- Impl: conditions ----------------------------------------------------------

void Cursor::Impl::installFilter(int slot, const Condition& condition) {
    FilterPart part;
    part.source = condition;
    if (!condition.text().empty()) {
        expr::Expression e;
        try {
            e = condition.parsed()
                    ? *condition.parsed()
                    : expr::Expression::parse(condition.text(), session->valueSettings);
        } catch (const expr::ExprError& ex) {
            throw DbError(err::kSyntaxError, condition.text() + ": " + ex.what());
        }
        try {
            part.bound = std::make_unique<expr::BoundExpression>(e.bind(*self));
        } catch (const expr::ExprError& ex) {
            std::string what = ex.what();
            bool unknown = what.find("nknown field") != std::string::npos ||
                           what.find("not found") != std::string::npos;
            throw DbError(unknown ? err::kFieldNotFound : err::kSyntaxError,
                          condition.text() + ": " + what);
        }
        if (part.bound->resultType() != Type::Logical)
            throw DbError(err::kDataTypeMismatch, condition.text() + ": not a condition");
        sql::Context context;
        const TableState* t = table.get();
        const std::string* own = &alias;
        context.field = [t, own](const std::string& a, const std::string& name, std::string& sql,
                                 FieldDecl& field) {
            if (!a.empty() && !utf8::equalsNoCase(a, *own)) return false;
            int f = t->decl().fieldIndex(name);
            if (f < 0) return false;
            sql = t->column(f);
            field = t->decl().fields[f];
            return true;
        };
        context.keyColumn = [t, own](const std::string& a, const std::vector<std::string>& names) {
            if (!a.empty() && !utf8::equalsNoCase(a, *own)) return std::string();
            std::vector<int> fields;
            for (const std::string& name : names) {
                const int f = t->decl().fieldIndex(name);
                if (f < 0) return std::string();
                fields.push_back(f);
            }
            for (size_t i = 0; !fields.empty() && i < t->tags().size(); ++i) {
                const TagPlan& plan = *t->tags()[i];
                if (plan.plain && plan.kind == storage::Key::Text && !plan.filter &&
                    plan.decl.forCondition.empty() && plan.parts.size() >= fields.size() &&
                    std::equal(fields.begin(), fields.end(), plan.parts.begin()))
                    return t->tagColumnSql(static_cast<int>(i));
            }
            return std::string();
        };
        context.exact = session->settings.exact;
        // Parameters of the filters are numbered together: the scan's follow the filter's.
        std::vector<storage::Key> params;
        int before = 0;
        for (int s = 0; s < slot; ++s)
            if (filters[s].compiled) before += static_cast<int>(filters[s].params.size());
        params.resize(before);
        std::string text;
        if (sql::compileCondition(e.root(), context, text, params)) {
            part.compiled = true;
            part.compiledExact = context.exact;
            part.sql = text;
            part.params.assign(params.begin() + before, params.end());
        }
    }
    filters[slot] = std::move(part);
    // A compiled filter's parameter numbers depend on the filters before it.
    if (slot == 0 && filters[1].compiled) installFilter(1, filters[1].source);
    ++filterGeneration;
    navStatements.clear();
    invalidateAhead();
}

bool Cursor::Impl::holds(const Condition& condition, std::unique_ptr<expr::BoundExpression>& cache,
                         std::string& cacheText) {
    if (condition.empty()) return true;
    if (condition.predicate()) return condition.predicate()(*self);
    if (!cache || cacheText != condition.text()) {
        try {
            cache = std::make_unique<expr::BoundExpression>(
                (condition.parsed()
                     ? *condition.parsed()
                     : expr::Expression::parse(condition.text(), session->valueSettings))
                    .bind(*self));
        } catch (const expr::ExprError& ex) {
            throw DbError(err::kSyntaxError, condition.text() + ": " + ex.what());
        }
        cacheText = condition.text();
    }
    return cache->test();
}

// --- Cursor ----------------------------------------------------------------------

Cursor::Cursor(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->self = this;
}
Cursor::~Cursor() = default;

const std::string& Cursor::alias() const {
    return impl_->alias;
}
const std::string& Cursor::tableName() const {
    return impl_->name;
}
bool Cursor::isWorkCursor() const {
    return impl_->work;
}
bool Cursor::isExclusive() const {
    return impl_->exclusive || impl_->work;
}
const TableDecl& Cursor::structure() const {
    return impl_->decl();
}
Session& Cursor::session() const {
    return *impl_->sessionHandle;
}

void Cursor::setOrder(std::string_view tag, bool descending) {
    if (tag.empty()) {
        clearOrder();
        return;
    }
    int t = structure().tagIndex(tag);
    if (t < 0) throw DbError(err::kFieldNotFound, "tag " + std::string(tag));
    setOrder(t + 1, descending);
}

void Cursor::setOrder(int position, bool descending) {
    if (position < 0 || position > static_cast<int>(structure().tags.size()))
        throw DbError(err::kFieldNotFound, "tag " + std::to_string(position));
    Impl& m = *impl_;
    bool had = m.hasRow;
    int64_t recno = m.curRecno;
    bool bof = m.bofFlag;
    m.order = position - 1;
    m.descending = position > 0 && descending;
    m.navStatements.clear();
    m.loadSql.clear();
    m.invalidateAhead();
    // The current row stays current; its key in the new order is read again.
    if (had && m.loadRecno(recno)) {
        m.bofFlag = bof;
    } else if (had) {
        m.setEof();
    }
}

void Cursor::clearOrder() {
    setOrder(0, false);
}

std::string Cursor::order() const {
    return impl_->order < 0 ? std::string() : structure().tags[impl_->order].name;
}
bool Cursor::isDescending() const {
    return impl_->descending;
}

void Cursor::setFilter(const Condition& condition) {
    impl_->installFilter(0, condition);
}
void Cursor::clearFilter() {
    impl_->installFilter(0, Condition());
}
const Condition& Cursor::filter() const {
    return impl_->filters[0].source;
}

void Cursor::goTop() {
    Impl& m = *impl_;
    m.leaveRow();
    if (!m.advance(StartKind::Top, nullptr, 0, +1, 1)) m.setEof();
    m.followRelations();
}

void Cursor::goBottom() {
    Impl& m = *impl_;
    m.leaveRow();
    if (!m.advance(StartKind::Top, nullptr, 0, -1, 1)) m.setEof();
    m.followRelations();
}

void Cursor::go(long long recno) {
    Impl& m = *impl_;
    if (recno < 1) throw DbError(err::kRecordOutOfRange, m.alias + " " + std::to_string(recno));
    if (recno != m.curRecno || !m.hasRow) m.leaveRow();
    bool had = m.hasRow;
    int64_t was = m.curRecno;
    const bool run = m.bufferMode == buffering::kTableOptimistic && recno == m.lastGo + 1;
    m.lastGo = recno;
    if (!(run ? m.loadRecnoAhead(recno) : m.loadRecno(recno))) {
        if (had) m.loadRecno(was);
        throw DbError(err::kRecordOutOfRange, m.alias + " " + std::to_string(recno));
    }
    m.bofFlag = false;
    m.invalidateAhead();
    m.followRelations();
}

void Cursor::skip(long long n) {
    Impl& m = *impl_;
    if (n == 0) {
        refresh();
        return;
    }
    skipRows(n);
    m.followRelations();
}

void Cursor::skipRows(long long n) {
    Impl& m = *impl_;
    m.leaveRow();
    m.ensureFresh();
    if (n > 0) {
        if (m.eofFlag) throw DbError(err::kEndOfFile, m.alias);
        for (long long i = 0; i < n; ++i)
            if (!m.nextRow(+1)) {
                m.setEof();
                return;
            }
        return;
    }
    if (m.bofFlag) throw DbError(err::kBeginningOfFile, m.alias);
    long long left = -n;
    if (m.eofFlag) {
        goBottom();
        if (!m.hasRow) {
            m.bofFlag = true;
            return;
        }
        --left;
    }
    for (long long i = 0; i < left; ++i)
        if (!m.nextRow(-1)) {
            m.bofFlag = true;
            m.invalidateAhead();
            return;
        }
}

bool Cursor::eof() const {
    return impl_->eofFlag;
}
bool Cursor::bof() const {
    return impl_->bofFlag;
}

long long Cursor::recno() const {
    if (impl_->hasRow) return impl_->curRecno;
    return recordCount() + 1;
}

void Cursor::refresh() {
    Impl& m = *impl_;
    if (!m.hasRow) return;
    if (m.refreshPending()) return;
    bool bof = m.bofFlag;
    if (!m.loadRecno(m.curRecno)) {
        m.setEof();
        return;
    }
    m.bofFlag = bof;
}

bool Cursor::seek(const Value& key) {
    Impl& m = *impl_;
    if (m.order < 0) throw DbError(err::kFieldNotFound, m.alias + ": no order is set");
    m.leaveRow();
    const TagPlan& plan = *m.table->tags()[m.order];
    bool representable = true;
    storage::Key k = seekKey(plan, key, representable);
    bool asc = !m.descending;
    StartKind start;
    storage::Key bound = k;
    std::string full;
    if (k.kind == storage::Key::Text) {
        full = k.s;
        bound.s.assign(storage::rtrim(full));
        if (m.session->settings.exact) {
            start = asc ? StartKind::KeyGE : StartKind::KeyLE;
        } else if (asc) {
            start = StartKind::KeyGE;
        } else {
            start = StartKind::KeyLT;
            // Above every text with the prefix: the highest code point.
            bound.s = full + "\xF4\x8F\xBF\xBF";
        }
    } else if (representable) {
        start = asc ? StartKind::KeyGE : StartKind::KeyLE;
    } else {
        start = asc ? StartKind::KeyGE : StartKind::KeyLT;
    }
    // The fetch runs in SQL order; "forward" in a descending order is DESC.
    bool positioned = m.advance(start, &bound, 0, +1, 1);
    bool match = false;
    if (positioned && representable) {
        const storage::Key& found = m.currentKey();
        if (k.kind == storage::Key::Text) {
            match = m.session->settings.exact ? found.s == storage::rtrim(full)
                                              : keyUnderPrefix(found.s, full);
        } else {
            match = keyCompare(found, k) == 0;
        }
    }
    m.foundFlag = match;
    if (!match && !(positioned && m.session->settings.nearSeek)) m.setEof();
    m.followRelations();
    return match;
}

bool Cursor::seek(std::string_view key) {
    return seek(Value::character(std::string(key)));
}
bool Cursor::seek(const Decimal& key) {
    return seek(Value::numeric(key));
}
bool Cursor::seek(Date key) {
    return seek(Value::date(key));
}
bool Cursor::found() const {
    return impl_->foundFlag;
}

int Cursor::fieldCount() const {
    return static_cast<int>(structure().fields.size());
}
int Cursor::fieldIndex(std::string_view field) const {
    return impl_->table->fieldIndex(field);
}

Value Cursor::value(std::string_view field) const {
    return impl_->fieldValue(impl_->fieldOrThrow(field));
}

Value Cursor::value(int fieldIndex) const {
    if (fieldIndex >= kForeignSlot) return impl_->session->rows.value(fieldIndex - kForeignSlot);
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        throw DbError(err::kFieldNotFound, "field " + std::to_string(fieldIndex));
    return impl_->fieldValue(fieldIndex);
}

std::string Cursor::text(std::string_view field) const {
    int f = impl_->fieldOrThrow(field);
    Value v = impl_->fieldValue(f);
    if (!v.isText()) throw DbError(err::kDataTypeMismatch, std::string(field));
    return std::string(storage::rtrim(v.asString()));
}

std::string Cursor::padded(std::string_view field) const {
    int f = impl_->fieldOrThrow(field);
    Value v = impl_->fieldValue(f);
    if (!v.isText()) throw DbError(err::kDataTypeMismatch, std::string(field));
    return v.asString();
}

Decimal Cursor::decimal(std::string_view field) const {
    Impl& m = *impl_;
    int f = m.fieldOrThrow(field);
    const FieldDecl& decl = structure().fields[f];
    if (decl.type != Type::Numeric && decl.type != Type::Integer)
        throw DbError(err::kDataTypeMismatch, std::string(field));
    m.present(f);
    if (!m.hasRow) return Decimal();
    if (storage::isWide(decl)) return m.fieldValue(f).asDecimal();
    return Decimal::fromScaled(m.numCell(f), decl.type == Type::Numeric ? decl.decimals : 0);
}

long long Cursor::integer(std::string_view field) const {
    Value v = value(field);
    if (!v.isNumber()) throw DbError(err::kDataTypeMismatch, std::string(field));
    Decimal d = v.asDecimal();
    if (d.rounded(0) != d) throw DbError(err::kDataTypeMismatch, std::string(field));
    return d.scaled(0);
}

Date Cursor::date(std::string_view field) const {
    Value v = value(field);
    if (v.type() != Type::Date) throw DbError(err::kDataTypeMismatch, std::string(field));
    return v.asDate();
}

DateTime Cursor::dateTime(std::string_view field) const {
    Value v = value(field);
    if (v.type() != Type::DateTime) throw DbError(err::kDataTypeMismatch, std::string(field));
    return v.asDateTime();
}

bool Cursor::logical(std::string_view field) const {
    Value v = value(field);
    if (v.type() != Type::Logical) throw DbError(err::kDataTypeMismatch, std::string(field));
    return v.asBool();
}

std::vector<Value> Cursor::rowValues() const {
    std::vector<Value> values;
    for (int f = 0; f < fieldCount(); ++f) values.push_back(impl_->fieldValue(f));
    return values;
}

bool Cursor::isDeleted() const {
    impl_->ensureFresh();
    return impl_->hasRow && impl_->curDeleted;
}

long long Cursor::recordCount() const {
    return impl_->highestRecno();
}

long long Cursor::count() const {
    return count(Condition());
}

namespace {

// Puts a condition over the filter for the length of a count, scan or
// locate, and then puts back the one it covered (a count inside a scan).
class Overlay {
  public:
    Overlay(Cursor::Impl& m, const Condition& condition) : m_(m), saved_(m.filters[1].source) {
        m.installFilter(1, condition);
    }
    ~Overlay() {
        try {
            m_.installFilter(1, saved_);
        } catch (...) {
            m_.installFilter(1, Condition());
        }
    }
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

  private:
    Cursor::Impl& m_;
    Condition saved_;
};

}  // namespace

long long Cursor::count(const Condition& forCondition) const {
    Impl& m = *impl_;
    bool had = m.hasRow, eof = m.eofFlag, bof = m.bofFlag;
    int64_t recno = m.curRecno;
    long long n = 0;
    {
        Overlay overlay(m, forCondition);
        m.refreshFilters();
        if (!m.hasResidual()) {
            Impl::Where where = m.filterWhere();
            // Only a tag with a FOR condition leaves rows out (their key is
            // null); naming the key of any other tag would have the count
            // walk its index and look up each row's deleted mark.
            if (m.order >= 0 && !m.table->tags()[m.order]->decl.forCondition.empty())
                where.add(m.table->tagColumnSql(m.order) + " IS NOT NULL");
            if (m.deletedHidden()) where.add("_deleted = 0");
            m.syncMirror();
            backend::Statement& stmt =
                m.conn->statement("SELECT count(*) FROM " + m.readSource() + where.sql);
            m.bindFilters(stmt);
            stmt.step();
            n = stmt.columnInt(0);
            stmt.reset();
        } else {
            if (!m.advance(StartKind::Top, nullptr, 0, +1, 1)) m.setEof();
            while (!m.eofFlag) {
                ++n;
                if (!m.nextRow(+1)) break;
            }
        }
    }
    if (had && m.loadRecno(recno)) {
        m.bofFlag = bof;
    } else {
        m.setEof();
        m.eofFlag = eof || !had;
    }
    return n;
}

long long Cursor::position() const {
    Impl& m = *impl_;
    m.ensureFresh();
    if (!m.hasRow) return count();
    const bool ordered = m.order >= 0;
    const int64_t recno = m.curRecno;
    const storage::Key key = ordered ? m.currentKey() : storage::Key{};
    const bool bof = m.bofFlag;
    m.refreshFilters();
    long long n = 0;
    if (!m.hasResidual() && (!ordered || key.kind != storage::Key::Null)) {
        Impl::Where where = m.filterWhere();
        const char* before = m.descending ? ">" : "<";
        if (ordered) {
            const std::string column = m.table->tagColumnSql(m.order);
            where.add(column + " IS NOT NULL");
            const std::string k = where.param();
            where.add("(" + column + ", _recno) " + before + " (" + k + ", " + where.param() + ")");
        } else {
            where.add(std::string("_recno ") + before + " " + where.param());
        }
        if (m.deletedHidden()) where.add("_deleted = 0");
        m.syncMirror();
        backend::Statement& stmt =
            m.conn->statement("SELECT count(*) FROM " + m.readSource() + where.sql);
        int index = m.bindFilters(stmt);
        if (ordered) bindKey(stmt, index++, key);
        stmt.bindInt(index, recno);
        try {
            stmt.step();
            n = stmt.columnInt(0);
        } catch (...) {
            stmt.reset();
            throw;
        }
        stmt.reset();
        return n;
    }
    // Rows tested one by one: walk from the top to the current row.
    const auto comesBefore = [&](const storage::Key& k, int64_t r) {
        if (ordered && key.kind != storage::Key::Null) {
            const int c = keyCompare(k, key);
            if (c != 0) return m.descending ? c > 0 : c < 0;
        }
        return m.descending && ordered ? r > recno : r < recno;
    };
    if (m.advance(StartKind::Top, nullptr, 0, +1, 1)) {
        while (true) {
            if (m.curRecno == recno) break;
            if (ordered && key.kind == storage::Key::Null) {
                ++n;
            } else {
                storage::Key k = m.currentKey();
                if (!comesBefore(k, m.curRecno)) break;
                ++n;
            }
            if (!m.nextRow(+1)) break;
        }
    }
    if (m.loadRecno(recno)) {
        m.bofFlag = bof;
    } else {
        m.setEof();
    }
    m.invalidateAhead();
    return n;
}

std::optional<std::vector<long long>> Cursor::keysHolding(std::string_view prefix,
                                                          std::string_view text,
                                                          long long afterRecno, int limit) const {
    Impl& m = *impl_;
    m.ensureFresh();
    if (m.order < 0 || m.descending) return std::nullopt;
    const TagPlan& plan = *m.table->tags()[size_t(m.order)];
    if (!plan.plain || plan.filter || plan.kind != storage::Key::Text) return std::nullopt;
    m.refreshFilters();
    if (m.hasResidual()) return std::nullopt;
    std::vector<long long> out;
    const std::string_view needle = utf8::trimRight(text);
    if (limit <= 0 || needle.find('\0') != std::string_view::npos) return out;
    // A text of plain ASCII is put in capitals here, once, rather than by
    // the database on every key.
    bool ascii = true;
    for (char c : needle) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    const std::string holds = m.table->backend().holdsFunction();
    std::string sought = holds.empty() ? "%" : "";
    for (char c : needle) {
        if (holds.empty() && (c == '%' || c == '_' || c == '\\')) sought += '\\';
        sought += ascii && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    if (holds.empty()) sought += "%";
    const std::string column = m.table->tagColumnSql(m.order);
    Impl::Where where = m.filterWhere();
    const std::string source = m.readSource();
    const std::vector<std::string> bounds = where.addPrefix(column, prefix);
    if (afterRecno > 0) {
        const std::string at = where.param();
        where.add("(" + column + ", _recno) > ((SELECT " + column + " FROM " + source +
                  " WHERE _recno = " + at + "), " + where.param() + ")");
    }
    // An empty text holds in every key: no key is put in capitals for it.
    if (!needle.empty()) {
        const std::string p = where.param();
        const std::string n = ascii ? p : "torq_upper(" + p + ")";
        where.add(holds.empty() ? "torq_upper(" + column + ") LIKE " + n + " ESCAPE '\\'"
                                : holds + "(" + column + ", " + n + ")");
    }
    m.syncMirror();
    backend::Statement& stmt =
        m.conn->statement("SELECT _recno FROM " + source + where.sql + " ORDER BY " + column +
                          ", _recno LIMIT " + std::to_string(limit));
    int index = m.bindFilters(stmt);
    for (const std::string& bound : bounds) stmt.bindText(index++, bound);
    if (afterRecno > 0) {
        stmt.bindInt(index++, afterRecno);
        stmt.bindInt(index++, afterRecno);
    }
    if (!needle.empty()) stmt.bindText(index, sought);
    try {
        while (stmt.step()) out.push_back(stmt.columnInt(0));
    } catch (...) {
        stmt.reset();
        throw;
    }
    stmt.reset();
    return out;
}

long long Cursor::scan(const ScanOptions& options, const std::function<void(Cursor&)>& body) {
    Impl& m = *impl_;
    Overlay overlay(m, options.forCondition);
    if (!options.rest) {
        goTop();
    } else if (m.hasRow) {
        std::unique_ptr<expr::BoundExpression> forBound;
        std::string forText;
        if (!m.holds(options.forCondition, forBound, forText) ||
            (m.deletedHidden() && m.curDeleted))
            skip(1);
    }
    long long visited = 0;
    std::unique_ptr<expr::BoundExpression> whileBound;
    std::string whileText;
    while (!m.eofFlag) {
        if (!m.holds(options.whileCondition, whileBound, whileText)) break;
        body(*this);
        ++visited;
        if (m.eofFlag) break;
        skip(1);
    }
    return visited;
}

bool Cursor::locate(const Condition& forCondition, const Condition& whileCondition) {
    Impl& m = *impl_;
    m.leaveRow();
    m.locateFor = forCondition;
    m.locateWhile = whileCondition;
    {
        Overlay overlay(m, forCondition);
        goTop();
    }
    if (m.hasRow && !m.holds(whileCondition, m.whileBound, m.whileText)) m.setEof();
    m.foundFlag = m.hasRow;
    m.followRelations();
    return m.foundFlag;
}

bool Cursor::continueLocate() {
    Impl& m = *impl_;
    if (m.eofFlag) {
        m.foundFlag = false;
        return false;
    }
    {
        Overlay overlay(m, m.locateFor);
        skip(1);
    }
    if (m.hasRow && !m.holds(m.locateWhile, m.whileBound, m.whileText)) m.setEof();
    m.foundFlag = m.hasRow;
    m.followRelations();
    return m.foundFlag;
}

void Cursor::Impl::followRelations() {
    if (session->relations.empty()) return;
    for (size_t i = 0; i < session->relations.size(); ++i) {
        Session::Impl::Relation& r = session->relations[i];
        if (r.parent != self) continue;
        Cursor& child = *r.child;
        if (!hasRow) {
            child.impl().setEof();
            child.impl().followRelations();
            continue;
        }
        if (child.order() != r.order) child.setOrder(r.order);
        Value key = r.key->evaluate();
        // The child's key begins with the parent's value, whatever EXACT and NEAR say.
        SessionSettings saved = session->settings;
        session->settings.exact = false;
        session->settings.nearSeek = false;
        try {
            child.seek(key);
        } catch (...) {
            session->settings = saved;
            throw;
        }
        session->settings = saved;
    }
}

UnlockOnExit::~UnlockOnExit() {
    if (keep_) return;
    try {
        cursor_.unlock();
    } catch (...) {
    }
}

void Cursor::zap() {
    Impl& m = *impl_;
    m.requireWritable();
    m.requireExclusive();
    if (hasPendingChanges()) throw DbError(err::kPendingChanges, alias());
    WriteUnit unit(*m.session, *m.conn);
    schema::zap(*m.conn->connection, *m.table);
    unit.commit();
    m.afterRebuild();
}

void Cursor::pack() {
    Impl& m = *impl_;
    m.requireWritable();
    m.requireExclusive();
    if (hasPendingChanges()) throw DbError(err::kPendingChanges, alias());
    WriteUnit unit(*m.session, *m.conn);
    schema::pack(*m.conn->connection, *m.table);
    unit.commit();
    m.afterRebuild();
    goTop();
}

void Cursor::packMemo() {
    Impl& m = *impl_;
    m.requireWritable();
    m.requireExclusive();
}

void Cursor::reindex() {
    Impl& m = *impl_;
    m.requireExclusive();
    bool had = m.hasRow;
    int64_t recno = m.curRecno;
    WriteUnit unit(*m.session, *m.conn);
    schema::reindex(*m.conn->connection, *m.table);
    unit.commit();
    m.afterRebuild();
    if (had) m.loadRecno(recno);
}

void Cursor::addTag(const TagDecl& tag) {
    Impl& m = *impl_;
    m.requireExclusive();
    if (!m.work) throw DbError(err::kExclusiveRequired, m.alias + ": tags of a table are declared");
    WriteUnit unit(*m.session, *m.conn);
    schema::addTag(*m.conn->connection, *m.table, tag);
    unit.commit();
    TableDecl decl = m.table->decl();
    decl.tags.push_back(tag);
    bool had = m.hasRow;
    int64_t recno = m.curRecno;
    auto state = std::make_shared<TableState>(decl, m.table->schema(), m.table->physical(),
                                              m.table->backend());
    state->version = m.table->version + 1;
    state->writes = m.table->writes;
    m.table = state;
    m.afterRebuild();
    if (had) m.loadRecno(recno);
}

bool Cursor::lock() {
    Impl& m = *impl_;
    m.ensureFresh();
    if (!m.hasRow) return false;
    // With MULTILOCKS off a new row lock gives up the others in the table.
    if (m.lockKey && !m.session->settings.multiLocks &&
        !m.session->locks.holdsRecord(*m.lockKey, static_cast<uint64_t>(m.curRecno)))
        m.session->releaseLocks(*m.lockKey);
    if (m.lockKey && !m.session->locks.tryLockRecord(*m.lockKey, static_cast<uint64_t>(m.curRecno)))
        return false;
    refresh();
    return true;
}

bool Cursor::lockTable() {
    Impl& m = *impl_;
    if (!m.lockKey) return true;
    if (!m.session->locks.tryLockTable(*m.lockKey)) return false;
    if (m.hasRow) refresh();
    return true;
}

void Cursor::unlock() {
    Impl& m = *impl_;
    if (m.lockKey) m.session->releaseLocks(*m.lockKey);
}

bool Cursor::isLocked() const {
    Impl& m = *impl_;
    if (!m.lockKey) return m.work;
    if (m.session->locks.holdsTable(*m.lockKey)) return true;
    return m.hasRow && m.session->locks.holdsRecord(*m.lockKey, static_cast<uint64_t>(m.curRecno));
}

int Cursor::resolve(std::string_view alias, std::string_view field) const {
    if (alias.empty() || utf8::equalsNoCase(alias, impl_->alias)) return fieldIndex(field);
    int s = impl_->session->rows.resolve(alias, field);
    return s < 0 ? -1 : kForeignSlot + s;
}

Type Cursor::slotType(int slot) const {
    if (slot >= kForeignSlot) return impl_->session->rows.slotType(slot - kForeignSlot);
    return structure().fields[slot].type;
}

const ValueSettings& Cursor::settings() const {
    return impl_->session->valueSettings;
}

std::unique_ptr<Cursor> makeCursor(Session& session, Session::Impl& impl, ConnState& conn,
                                   std::shared_ptr<TableState> table, std::string alias,
                                   bool work) {
    auto m = std::make_unique<Cursor::Impl>();
    m->sessionHandle = &session;
    m->session = &impl;
    m->conn = &conn;
    m->name = work ? utf8::lowerAscii(alias) : table->physical();
    m->table = std::move(table);
    m->alias = std::move(alias);
    m->work = work;
    m->exclusive = work;
    m->used.assign(m->table->decl().fields.size(), 0);
    return CursorAccess::make(std::move(m));
}

}  // namespace torq::db
