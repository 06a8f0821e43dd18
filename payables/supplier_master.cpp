// The supplier master's code check, deletion and account number writer.
#include "payables/supplier_master.h"

#include <vector>

#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

// Guards the supplier table su001 when a code is added, a supplier is deleted or its account
// number is changed. New codes are only checked here, not stored. Deletion first asks
// supplierHolds whether any of seven payables tables still has rows for the supplier, and goes on
// only when none does. Both writers find the row by the padded company and code, lock it, and
// change it inside detail::inUnit. Refusals are thrown as PayableError, except that setting an
// account number reports a missing supplier by returning false.
std::string supplierKey(const std::string& company, const std::string& code) {
    return detail::padded(company, kCompanyWidth) + detail::padded(code, kSupplierWidth);
}

// True when `table` has a live row whose company and supplier fields hold
// exactly these codes (bound values, exact comparison).
bool hasRows(db::Session& session, const char* table, const char* companyField,
             const char* supplierField, const std::string& company, const std::string& code) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    // A fresh number for each call keeps the work cursor's alias from meeting one that is still
    // open.
    static int next = 0;
    const std::string alias = "supplier_holds_" + std::to_string(++next);
    db::Cursor& found = db::Query(session)
                            .from(table)
                            .where(companyField, db::CompareOp::Equal, Value::character(company))
                            .where(supplierField, db::CompareOp::Equal, Value::character(code))
                            .select(companyField)
                            .into(alias);
    // The answer is taken before the close, because `found` refers to the cursor that the close
    // removes.
    const bool any = found.recordCount() > 0;
    session.close(alias);
    return any;
}

}  // namespace

std::string checkNewSupplierCode(db::Session& session, std::string_view company,
                                 std::string_view code) {
    const std::string c = detail::checkedCompany(company);
    // Only trailing blanks go. A leading blank stays part of the code and counts towards its
    // width, and the emptiness test below therefore trims both ends.
    const std::string s = detail::trimmedRight(code);
    if (detail::trimmed(s).empty()) throw PayableError(Refusal::BadCode, "Enter a supplier code.");
    if (s.size() > kSupplierWidth)
        throw PayableError(Refusal::BadCode, "A supplier code has at most five characters.");
    if (isPayeeCode(s))
        throw PayableError(Refusal::BadCode,
                           "Codes of a plus sign and four digits are given by the direct cheques.");
    // The look-up on file comes last, so a malformed code is refused without reading the supplier
    // table.
    if (find_supplier(session, c, s))
        throw PayableError(Refusal::BadCode, "Supplier code " + s + " is already on file.");
    return s;
}

std::string supplierHolds(db::Session& session, std::string_view company, std::string_view code) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(code);
    // The order of this table is the order of the words in the message. A new table that refers to
    // suppliers needs a row here, or deletion will not notice what it holds.
    const struct {
        const char* table;
        const char* companyField;
        const char* supplierField;
        const char* what;
    } holders[] = {{"pa001", "pa100", "pa101", "open items"},
                   {"pa002", "pa200", "pa201", "settled items"},
                   {"pa004", "pa400", "pa401", "payments"},
                   {"pa005", "pa500", "pa501", "payment applications"},
                   {"pa007", "pa700", "pa701", "queued cheques"},
                   {"pa008", "pa800", "pa801", "cheques of this year"},
                   {"pa009", "pa900", "pa901", "cheques of earlier years"}};
    std::vector<std::string> held;
    for (const auto& h : holders)
        if (hasRows(session, h.table, h.companyField, h.supplierField, c, s))
            held.push_back(h.what);
    // An empty text means nothing stands in the way; delete_supplier takes any other text as a
    // refusal.
    if (held.empty()) return {};
    std::string list;
    for (size_t i = 0; i < held.size(); ++i)
        list += (i == 0 ? "" : i + 1 == held.size() ? " and " : ", ") + held[i];
    return "Supplier " + s + " cannot be deleted: it has " + list + ".";
}

void delete_supplier(db::Session& session, std::string_view company, std::string_view code) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(code);
    // The check for held rows runs in the same unit as the deletion, so the two are not separate
    // steps for a caller to combine.
    detail::inUnit(session, [&] {
        const std::string held = supplierHolds(session, c, s);
        if (!held.empty()) throw PayableError(Refusal::Held, held);
        detail::ScopedTable suppliers(session, "su001", "SU001A");
        if (!suppliers->seek(supplierKey(c, s)))
            throw PayableError(Refusal::BadCode, "Supplier " + s + " is not on file.");
        // Declared before the lock is tried, so the row is released on every way out, a thrown
        // refusal included.
        db::UnlockOnExit release(*suppliers);
        if (!suppliers->lock())
            throw PayableError(Refusal::InUse, "Supplier " + s + " is in use by another user.");
        // Blanking the company first takes the row out of the company's part of the code order, so
        // a seek by company and code no longer meets it even as a deleted row.
        suppliers->replace("su100", std::string(kCompanyWidth, ' '));
        suppliers->markDeleted();
    });
}

bool set_supplier_account_number(db::Session& session, std::string_view company,
                                 std::string_view code, std::string_view number) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(code);
    const std::string stored = storedAccountNumber(s, detail::trimmedRight(number));
    // The width applies to the text as it will be stored, which storedAccountNumber derives from
    // the code and the number, and not to what was typed. It is checked before the unit begins, so
    // a refusal touches no row.
    detail::checkWidthUnquoted(stored, 20, "The account number");
    return detail::inUnit(session, [&] {
        detail::ScopedTable suppliers(session, "su001", "SU001A");
        // A missing supplier ends the unit with false and nothing written; a row locked by someone
        // else throws instead, so callers can tell the two apart.
        if (!suppliers->seek(supplierKey(c, s))) return false;
        db::UnlockOnExit release(*suppliers);
        if (!suppliers->lock())
            throw PayableError(Refusal::InUse, "Supplier " + s + " is in use by another user.");
        suppliers->replace("su169", Value::character(stored));
        return true;
    });
}

}  // namespace torq::payables
