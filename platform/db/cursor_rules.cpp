// The rules, triggers and defaults a table is declared with, applied to the
// rows a cursor writes (unbuffered at each write, buffered at the commit),
// and the refusal of writes through a read-only open.
#include "platform/db/cursor.h"
#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"

namespace torq::db {

namespace {

// A row of cells as rules and triggers read it.
class CellRow : public RowValues {
  public:
    // Holds references and a pointer, no copies: the declaration and both cell lists must outlive
    // the object. The checks below make one on the stack for a single pass.
    CellRow(const TableDecl& decl, const std::vector<storage::Cell>& cells,
            const std::vector<storage::Cell>* old)
        : decl_(decl), cells_(cells), old_(old) {}
    Value value(std::string_view field) const override { return at(cells_, field); }
    // Without an old row, as on an insert, the answer is the field's value made from 0 and empty
    // text. The name is still looked up first, so an unknown field throws here as it does in
    // value().
    Value oldValue(std::string_view field) const override {
        if (old_) return at(*old_, field);
        int f = index(field);
        return storage::toValue(decl_.fields[f], 0, {});
    }

  private:
    int index(std::string_view field) const {
        int f = decl_.fieldIndex(field);
        if (f < 0) throw DbError(err::kFieldNotFound, std::string(field));
        return f;
    }
    // A cell carries its content in `s` or in `i`, and the field's declaration decides which one
    // is read.
    Value at(const std::vector<storage::Cell>& cells, std::string_view field) const {
        int f = index(field);
        const FieldDecl& d = decl_.fields[f];
        return storage::storedAsText(d) ? storage::toValue(d, 0, cells[f].s)
                                        : storage::toValue(d, cells[f].i, {});
    }
    const TableDecl& decl_;
    const std::vector<storage::Cell>& cells_;
    const std::vector<storage::Cell>* old_;
};

}  // namespace

void Cursor::Impl::requireWritable() const {
    if (readOnly) throw DbError(err::kReadOnly, alias);
}

// `written` is indexed by field position; null tests the rules of every field. The row is given no
// old values, since a field rule is handed one value only.
void Cursor::Impl::checkFieldRules(const std::vector<storage::Cell>& cells,
                                   const std::vector<uint8_t>* written) const {
    const TableRules* rules = decl().rules.get();
    if (!rules) return;
    CellRow row(decl(), cells, nullptr);
    for (const FieldRule& rule : rules->fieldRules) {
        int f = decl().fieldIndex(rule.field);
        // The test for -1 has to come first, because `f` indexes `written` next. A rule on a field
        // the table lacks is passed over.
        if (f < 0 || (written && !(*written)[f])) continue;
        if (!rule.holds(row.value(rule.field)))
            throw DbError(err::kFieldRule, rule.message, decl().fields[f].name, alias);
    }
}

// Runs whatever fields were written, as a record rule may read any of them: `cells` must therefore
// be the whole row.
void Cursor::Impl::checkRecordRules(const std::vector<storage::Cell>& cells,
                                    const std::vector<storage::Cell>* old) const {
    const TableRules* rules = decl().rules.get();
    if (!rules) return;
    CellRow row(decl(), cells, old);
    for (const RecordRule& rule : rules->recordRules)
        if (!rule.holds(row)) throw DbError(err::kRecordRule, rule.message, {}, alias);
}

void Cursor::Impl::checkTriggers(TriggerKind kind, const std::vector<storage::Cell>& cells,
                                 const std::vector<storage::Cell>* old) const {
    const TableRules* rules = decl().rules.get();
    if (!rules) return;
    CellRow row(decl(), cells, old);
    for (const Trigger& trigger : rules->triggers)
        if (trigger.kind == kind && !trigger.allows(row))
            throw DbError(err::kTriggerFailed, {}, {}, alias, static_cast<int>(kind));
}

// The first check that fails throws, so a trigger is asked only about a row that passed the rules.
// A delete changes no values and goes straight to its triggers.
void Cursor::Impl::checkRow(TriggerKind kind, const std::vector<storage::Cell>& cells,
                            const std::vector<storage::Cell>* old,
                            const std::vector<uint8_t>* written) const {
    if (!decl().rules) return;
    if (kind != TriggerKind::Delete) {
        checkFieldRules(cells, written);
        checkRecordRules(cells, old);
    }
    checkTriggers(kind, cells, old);
}

// The keys come from the table's image, which must still hold the refused row. `recno` leaves out
// the row being updated; an insert passes 0, which is no record's number.
void Cursor::Impl::refuseUnique(int64_t recno) {
    const auto& tags = table->tags();
    for (size_t t = 0; t < tags.size(); ++t) {
        if (!decl().tags[t].unique) continue;
        storage::Key key;
        computeKey(*tags[t], table->image(), key);
        // Null keys do not clash, so a row without a key under this tag is not looked for.
        if (key.kind == storage::Key::Null) continue;
        backend::Statement& stmt =
            conn->statement("SELECT count(*) FROM " + table->sqlName() + " WHERE " +
                            table->tagColumnSql(static_cast<int>(t)) + " = ?1 AND _recno <> ?2");
        bindKey(stmt, 1, key);
        stmt.bindInt(2, recno);
        stmt.step();
        bool taken = stmt.columnInt(0) > 0;
        // Reset before the throw, so that the refusal leaves no open read behind.
        stmt.reset();
        if (taken) throw DbError(err::kUniquenessViolated, {}, decl().tags[t].name, alias);
    }
}

// Defaults are placed in the order of their list and expressions are evaluated over the image
// itself, so one can read the given fields and the defaults placed before it.
void Cursor::Impl::applyDefaults(storage::RowImage& image, const std::vector<uint8_t>& given) {
    const TableRules* rules = decl().rules.get();
    if (!rules) return;
    for (const FieldDefault& d : rules->defaults) {
        int f = decl().fieldIndex(d.field);
        if (f < 0 || given[f]) continue;
        Value value = d.constant;
        if (!d.expression.empty()) {
            try {
                value = expr::Expression::parse(d.expression, session->valueSettings)
                            .bind(image)
                            .evaluate();
            } catch (const expr::ExprError& ex) {
                // Errors of parsing, binding and evaluating all arrive here and leave as one
                // database error with the expression's text.
                throw DbError(err::kSyntaxError, d.expression + ": " + ex.what());
            }
        }
        storage::toCell(decl().fields[f], value, image.cells()[f]);
    }
}

}  // namespace torq::db
