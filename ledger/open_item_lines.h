// The line walk both open-item tables share (payables `pa001`/`pa002`,
// receivables `ar001`/`ar002`): lines keyed by company, account (supplier
// or customer) and document, numbered in three places from the document
// line "  0" to "999". Each subsystem describes its table in a small traits
// struct and keeps its own line record and error; the walk, the numbering,
// the locks and the refusals' wording are here once.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/open_item_access.h"
#include "ledger/open_item_line.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/value/utf8.h"

namespace torq::ledger::items {

// A document's key fields: company (5 characters), account (supplier or
// customer, `accountWidth`, checked by the subsystem's `checkedAccount`)
// and document (7). `key()` is the key of its lines: the three each
// blank-padded to its width (a longer text whole).
template <class Error, size_t accountWidth, std::string (*checkedAccount)(std::string_view)>
struct DocumentKey {
    std::string company, account, document;

    static std::string of(std::string_view company, std::string_view account,
                          std::string_view document) {
        return utf8::padRightWhole(company, 5) + utf8::padRightWhole(account, accountWidth) +
               utf8::padRightWhole(document, 7);
    }
    // The fields checked in their order, each trimmed on the right; a
    // refusal is the subsystem's error.
    static DocumentKey checked(std::string_view company, std::string_view account,
                               std::string_view document) {
        return {FieldChecks<Error>::company(company), checkedAccount(account),
                FieldChecks<Error>::document(document)};
    }
    std::string key() const { return of(company, account, document); }
};

// What a subsystem tells the walk of its line table: its line record (with
// a `line` member holding the number text), its error (made of a refusal
// with DocumentNotOpen, InUse and LineLimit, and a message), the width of
// its company code, and its functions giving a field's and the table's
// name and reading and writing one line. A key is the first three fields'
// texts, each padded to its width, as the tables' key orders hold them.
template <class LineT, class ErrorT, size_t companyWidth, std::string (*fieldOf)(int, bool),
          std::string_view (*tableOf)(bool), LineT (*readOf)(const db::Cursor&, bool),
          db::FieldValues (*valuesOf)(const LineT&, bool)>
struct LineTable {
    using Line = LineT;
    using Error = ErrorT;
    static constexpr size_t kCompanyWidth = companyWidth;
    static std::string field(int position, bool history) { return fieldOf(position, history); }
    static std::string_view table(bool history) { return tableOf(history); }
    static Line read(const db::Cursor& c, bool history) { return readOf(c, history); }
    static db::FieldValues values(const Line& l, bool history) { return valuesOf(l, history); }
};

// Reads the fields every line table starts with, by position 0 to 7:
// company, account (supplier or customer, into `account`), document, line,
// type, date, amount and currency; `field` gives a position's name. Notes
// the row's table and record number too.
template <class Field>
void readLineHead(const db::Cursor& c, const Field& field, std::string_view table, OpenItemLine& l,
                  std::string& account) {
    l.company = c.text(field(0));
    account = c.text(field(1));
    l.document = c.text(field(2));
    l.line = c.padded(field(3));
    l.type = c.text(field(4));
    l.date = c.date(field(5));
    l.amount = c.decimal(field(6));
    l.currency = c.text(field(7));
    l.table = std::string(table);
    l.recno = c.recno();
}
// The values that write a line, in the table's order: the same first
// fields, then `rest`.
template <class Field>
db::FieldValues lineValuesWith(const OpenItemLine& l, const Field& field,
                               const std::string& account,
                               std::initializer_list<db::FieldValues::value_type> rest) {
    db::FieldValues values;
    values.reserve(8 + rest.size());
    values.insert(values.end(), {{field(0), Value::character(l.company)},
                                 {field(1), Value::character(account)},
                                 {field(2), Value::character(l.document)},
                                 {field(3), Value::character(l.line)},
                                 {field(4), Value::character(l.type)},
                                 {field(5), Value::date(l.date)},
                                 {field(6), Value::numeric(l.amount)},
                                 {field(7), Value::character(l.currency)}});
    values.insert(values.end(), rest);
    return values;
}

// The listed type of a line to write: refused (the error's UnknownType)
// when `type` (what the subsystem's list found for `code`) is none, or when
// the type may not stand where the writer puts it (`documentLine`: as the
// document line "  0"; else as a later line). `list` names the list in the
// message ("payable line", "receivable transaction").
template <class Error, class Type>
const Type& listedLineType(const Type* type, const std::string& code, bool documentLine,
                           const char* list) {
    using Refusal = decltype(std::declval<const Error&>().refusal());
    if (!type) throw Error(Refusal::UnknownType, "\"" + code + "\" is not a " + list + " type.");
    if (documentLine ? !type->documentLine : !type->laterLine)
        throw Error(Refusal::UnknownType,
                    "A line of type \"" + code + "\" cannot be " +
                        (documentLine ? "a document line." : "a later line."));
    return *type;
}

// The entry of a subsystem's list of line types (each with a `code`)
// whose code is `code`; none when the list has no such code.
template <class Type>
const Type* listedType(const std::vector<Type>& types, const std::string& code) {
    for (const Type& t : types)
        if (code == t.code) return &t;
    return nullptr;
}

template <class Traits>
struct LineWalk {
    using Line = typename Traits::Line;
    using Error = typename Traits::Error;
    using Refusal = decltype(std::declval<const Error&>().refusal());

    // Whether the cursor stands on a line of the document whose key is `key`.
    static bool sameDocument(const db::Cursor& c, bool history, const std::string& key) {
        if (c.eof()) return false;
        return c.padded(Traits::field(0, history)) + c.padded(Traits::field(1, history)) +
                   c.padded(Traits::field(2, history)) ==
               key;
    }

    // The document's lines through `c`, in the order of its key tag.
    static std::vector<Line> linesAt(db::Cursor& c, bool history, const std::string& key) {
        std::vector<Line> lines;
        for (c.seek(key); sameDocument(c, history, key); c.skip())
            lines.push_back(Traits::read(c, history));
        return lines;
    }

    // The sum of the signed amounts of the document's open lines through
    // `items` (a cursor of the open items in key order).
    static Decimal balanceAt(db::Cursor& items, const std::string& key) {
        Decimal total;
        const std::string amountField = Traits::field(6, false);
        for (items.seek(key); sameDocument(items, false, key); items.skip())
            total += items.decimal(amountField);
        return total;
    }

    // The number text after the highest of a document's `lines`; "  0"
    // when it has none.
    static std::string nextLineNumber(const std::vector<Line>& lines) {
        int last = -1;
        for (const Line& l : lines) last = std::max(last, lineNumberOf(l.line));
        return lineNumberText(last + 1);
    }

    // The next line of an open document, written through `items` (a cursor
    // of the open items in key order, inside the caller's unit); `named`
    // names the document in the refusals. Returns the line's number text.
    static std::string addLineAt(db::Cursor& items, Line row, const std::string& key,
                                 const std::string& named) {
        if (!items.seek(key)) throw Error(Refusal::DocumentNotOpen, named + " is not open.");
        // The document line, when there is one, stays locked while the
        // number is taken; its lock goes when the line is written.
        db::UnlockOnExit release(items);
        const std::string lineField = Traits::field(3, false);
        if (lineNumberOf(items.padded(lineField)) == kFirstLineNumber && !items.lock())
            throw Error(Refusal::InUse, named + " is in use by another user.");
        int last = -1;
        for (; sameDocument(items, false, key); items.skip())
            last = std::max(last, lineNumberOf(items.padded(lineField)));
        if (last >= kFinalLineNumber)
            throw Error(Refusal::LineLimit,
                        named + " has its last line \"999\"; no further line can be added.");
        row.line = lineNumberText(last + 1);
        items.append(Traits::values(row, false));
        return row.line;
    }

    // Moves the document's open lines to `history` (or, without one,
    // removes them): each row is copied, given a blank company and deleted.
    // Returns how many lines went.
    static int takeOutAt(db::Cursor& items, db::Cursor* history, const std::string& key) {
        int moved = 0;
        const std::string companyField = Traits::field(0, false);
        while (items.seek(key)) {
            const Line l = Traits::read(items, false);
            if (history) history->append(Traits::values(l, true));
            if (!items.lock())
                throw db::DbError(db::err::kRecordInUse,
                                  std::string(Traits::table(false)) + " " + key + l.line);
            items.replace(companyField, std::string(Traits::kCompanyWidth, ' '));
            items.markDeleted();
            ++moved;
        }
        return moved;
    }
};

}  // namespace torq::ledger::items
