// The payee book and the "+" suppliers of direct cheques: the two additions
// and the picker's window of names.
#include "payables/payee_book.h"

#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;

// Widths of the key parts. Index keys are built by joining padded parts, so company and name make
// a key of 5 + 45 = 50 characters, and a part of another length would shift everything after it.
constexpr size_t kCompanyWidth = 5;
constexpr size_t kNameWidth = 45;
constexpr size_t kSupplierWidth = 5;

// The value cut to `width` characters.
Value cut(std::string_view text, size_t width) {
    return Value::character(std::string(utf8::leftChars(text, width)));
}

// The six address values under the field names given, each cut to its width.
db::FieldValues addressValues(const PayeeAddress& p, const char* const (&fields)[6]) {
    // Names and values are paired by position: address lines, city, province, country, postal
    // code. The array type fixes the count at six, but an exchanged pair of names would still
    // compile and store a value in the wrong field.
    return {{fields[0], cut(p.address1, 45)}, {fields[1], cut(p.address2, 45)},
            {fields[2], cut(p.city, 20)},     {fields[3], cut(p.province, 3)},
            {fields[4], cut(p.country, 3)},   {fields[5], cut(p.postal, 11)}};
}

// Locks the current row, writes `values` into it and unlocks it.
void fillRow(db::Cursor& rows, const db::FieldValues& values, const std::string& what) {
    // The guard is made before the lock is tried, so the row is released on every way out,
    // including an exception from `replace`.
    db::UnlockOnExit release(rows);
    if (!rows.lock()) throw PayableError(Refusal::InUse, what + " is in use by another user.");
    rows.replace(values);
}

// Cutting and padding together give exactly 45 characters: "ACME" gains 41 blanks, and a name of
// 50 loses its last five. Two names that differ only after the 45th character therefore share one
// row of the book.
std::string nameKey(std::string_view name) {
    return utf8::padRight(utf8::leftChars(name, kNameWidth), kNameWidth);
}

PayeeRow rowOf(const db::Cursor& c) {
    return {c.recno(), detail::trimmedRight(c.text("gla01")),
            detail::trimmedRight(c.text("gla04"))};
}

// Collects up to `n` names in one direction. The index order is turned round for the backward
// walk, so one loop with a plain `skip` serves both directions and the rows come out nearest
// first. `from` should be a row of an earlier window of the same search, since the walk starts at
// its name and stops where the prefix no longer fits.
std::vector<PayeeRow> walkNames(db::Session& session, std::string_view company,
                                std::string_view search, const PayeeRow* from, size_t n,
                                bool backwards) {
    const std::string c = padded(detail::checkedCompany(company), kCompanyWidth);
    const std::string prefix = detail::trimmedRight(search);
    std::vector<PayeeRow> out;
    if (n == 0) return out;
    ScopedTable payees(session, "gl00a");
    payees->setOrder("GL00AX1", backwards);
    // Lets a seek without an exact match stop at the next row in order instead of at the end. The
    // start key is often no stored name, such as a bare prefix, so the walk depends on it.
    session.setNear(true);
    // Above every character a stored name holds.
    const std::string top = backwards ? "\xF4\x8F\xBF\xBF" : "";
    // With "AC" typed and no `from`, the forward walk starts at the first name not below "AC", and
    // the backward walk starts from a key above every "AC..." name. With `from`, its trimmed name
    // is padded again to match the index key.
    payees->seek(c + (from ? nameKey(from->name) : prefix + top));
    for (; !payees->eof() && out.size() < n; payees->skip()) {
        if (payees->padded("gla00") != c) break;
        const std::string name = payees->text("gla01");
        // For the prefix "AC" going backwards, a name such as "AD" lies before the block and is
        // passed over, while "AB" lies behind it and ends the walk. Going forwards, the first name
        // that does not fit ends it.
        if (name.compare(0, prefix.size(), prefix) != 0) {
            // Names of the prefix sort together: past them the window ends.
            if (backwards && name > prefix) continue;
            break;
        }
        // The seek finds a name, not a row, so rows of that name already shown are dropped by
        // record number. With "ACME" in records 4, 7 and 9 and `from` at 7, the forward walk keeps
        // 9 and the backward walk keeps 4. The row itself need not exist any more for this to
        // work.
        if (from && detail::trimmedRight(name) == from->name &&
            (backwards ? payees->recno() >= from->recno : payees->recno() <= from->recno))
            continue;
        out.push_back(rowOf(*payees));
    }
    return out;
}

}  // namespace

long long add_to_payee_book(db::Session& session, std::string_view company,
                            const PayeeAddress& payee) {
    const std::string c = detail::checkedCompany(company);
    const std::string name = nameKey(payee.name);
    return db::inUnit(
        session,
        [&] {
            ScopedTable payees(session, "gl00a", "GL00AX1");
            session.setExact(true);
            // Only the two key fields are written on append. Found or new, the row is then the
            // current one, and the same `fillRow` below gives it the address.
            if (!payees->seek(padded(c, kCompanyWidth) + name))
                payees->append({{"gla00", Value::character(c)}, {"gla01", Value::character(name)}});
            static const char* const kFields[6] = {"gla02", "gla03", "gla04",
                                                   "gla05", "gla06", "gla07"};
            fillRow(*payees, addressValues(payee, kFields),
                    "The payee " + detail::trimmedRight(name));
            return payees->recno();
        },
        "gl00a");
}

SupplierAddition add_to_supplier_file(db::Session& session, std::string_view company,
                                      const PayeeAddress& payee) {
    const std::string c = detail::checkedCompany(company);
    return db::inUnit(
        session,
        [&] {
            SupplierAddition added;
            try {
                // The code is chosen inside the unit that appends its row, so that another user's
                // addition cannot take the same code in between.
                added.code = next_payee_code(session, c);
            } catch (const PayableError& e) {
                // A `BadCode` refusal becomes the message of the result, with `code` still empty
                // and no row appended. Every other refusal goes on to the caller as an exception.
                if (e.refusal() != Refusal::BadCode) throw;
                added.message = e.what();
                return added;
            }
            ScopedTable suppliers(session, "su001", "SU001A");
            session.setExact(true);
            if (!suppliers->seek(padded(c, kCompanyWidth) + padded(added.code, kSupplierWidth)))
                suppliers->append(
                    {{"su100", Value::character(c)}, {"su101", Value::character(added.code)}});
            static const char* const kFields[6] = {"su103", "su104", "su105",
                                                   "su106", "su107", "su108"};
            db::FieldValues values = addressValues(payee, kFields);
            // `addressValues` knows the six address fields only, so the name is added here. The
            // payee book has no such step because its name is part of the key.
            values.insert(values.begin(), {"su102", cut(payee.name, kNameWidth)});
            fillRow(*suppliers, values, "Supplier " + added.code);
            return added;
        },
        "su001");
}

std::vector<PayeeRow> payeesAfter(db::Session& session, std::string_view company,
                                  std::string_view search, const PayeeRow* from, size_t n) {
    return walkNames(session, company, search, from, n, false);
}

std::vector<PayeeRow> payeesBefore(db::Session& session, std::string_view company,
                                   std::string_view search, const PayeeRow* from, size_t n) {
    return walkNames(session, company, search, from, n, true);
}

}  // namespace torq::payables
