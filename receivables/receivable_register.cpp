// The invoice register: stored figures of a document, its row and document
// line in one unit, the masked card number, the look-up by number.
#include "receivables/receivable_register.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;

// For `i` from 0 to 4 this gives "ar312", "ar314" and so on to "ar320"; account and amount fields
// alternate, hence the step of two.
std::string distributionAccountField(int i) {
    return "ar3" + std::to_string(12 + 2 * i);
}
std::string distributionAmountField(int i) {
    return "ar3" + std::to_string(13 + 2 * i);
}

// The counterpart of readRegister: a field added to one has to be added to the other, or it is
// lost on the way in or out. `recno` is left out because it is the row's position, not a field.
db::FieldValues registerValues(const RegisterRow& r) {
    db::FieldValues v = {
        {"ar300", Value::character(r.company)},  {"ar301", Value::character(r.customer)},
        {"ar302", Value::character(r.document)}, {"ar303", Value::date(r.date)},
        {"ar304", Value::numeric(r.amount)},     {"ar305", Value::numeric(r.discount)},
        {"ar306", Value::numeric(r.freight)},    {"ar307", Value::numeric(r.gst)},
        {"ar308", Value::numeric(r.pst)},        {"ar309", Value::numeric(r.total)},
        {"ar310", Value::character(r.currency)}, {"ar311", Value::character(r.province)}};
    for (int i = 0; i < 5; ++i) {
        v.emplace_back(distributionAccountField(i), Value::character(r.distributionAccounts[i]));
        v.emplace_back(distributionAmountField(i), Value::numeric(r.distributionAmounts[i]));
    }
    const db::FieldValues rest = {
        {"ar322", Value::character(r.posted)},      {"ar323", Value::character(r.voidMark)},
        {"ar324", Value::character(r.salesperson)}, {"ar325", Value::numeric(r.commission)},
        {"ar326", Value::character(r.cheque)},      {"ar327", Value::character(r.card)},
        {"ar328", Value::character(r.cardExpiry)},  {"ar329", Value::character(r.control)},
        {"ar330", Value::memo(r.billing)},          {"ar331", Value::character(r.vin)},
        {"ar332", Value::character(r.vehicleLog)},  {"ar333", Value::logical(r.promotion)},
        {"ar334", Value::logical(r.warranty)},      {"ar335", Value::logical(r.exWarranty)}};
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

// Copies the cursor's current row into a value of its own, so the result stays usable after the
// cursor has moved on or closed. The caller must have placed the cursor on a row first.
RegisterRow readRegister(const db::Cursor& c) {
    RegisterRow r;
    r.company = c.text("ar300");
    r.customer = c.text("ar301");
    r.document = c.text("ar302");
    r.date = c.date("ar303");
    r.amount = c.decimal("ar304");
    r.discount = c.decimal("ar305");
    r.freight = c.decimal("ar306");
    r.gst = c.decimal("ar307");
    r.pst = c.decimal("ar308");
    r.total = c.decimal("ar309");
    r.currency = c.text("ar310");
    r.province = c.text("ar311");
    for (int i = 0; i < 5; ++i) {
        r.distributionAccounts[i] = c.text(distributionAccountField(i));
        r.distributionAmounts[i] = c.decimal(distributionAmountField(i));
    }
    r.posted = c.text("ar322");
    r.voidMark = c.text("ar323");
    r.salesperson = c.text("ar324");
    r.commission = c.decimal("ar325");
    r.cheque = c.text("ar326");
    r.card = c.text("ar327");
    r.cardExpiry = c.text("ar328");
    r.control = c.text("ar329");
    // The billing text is a memo field, so it is fetched as a value and turned into a string,
    // unlike the character fields around it.
    r.billing = c.value("ar330").asString();
    r.vin = c.text("ar331");
    r.vehicleLog = c.text("ar332");
    r.promotion = c.logical("ar333");
    r.warranty = c.logical("ar334");
    r.exWarranty = c.logical("ar335");
    r.recno = c.recno();
    return r;
}

// Works on the row as storedRow returns it: the card is measured after masking, and the expiry
// needs no check because it is already empty. The widths repeat those declared in registerTable
// and must change along with them. The memo `billing` has no width to check.
void checkRow(const RegisterRow& r) {
    detail::checkedCompany(r.company);
    detail::checkedAccount(r.customer);
    detail::checkedDocument(r.document);
    // The list holds pointers, so no figure is copied; the first entry spells out the pair type
    // and the others follow it. The words beside each figure name it in the refusal.
    for (const auto& [figure, what] : {std::pair{&r.amount, "The amount"},
                                       {&r.discount, "The discount"},
                                       {&r.freight, "The freight"},
                                       {&r.gst, "The GST"},
                                       {&r.pst, "The PST"},
                                       {&r.total, "The total"},
                                       {&r.commission, "The commission"}})
        detail::checkAmount(*figure, what);
    for (int i = 0; i < 5; ++i) {
        detail::checkAmount(r.distributionAmounts[i], "A distribution amount");
        detail::checkWidth(r.distributionAccounts[i], kGlAccountWidth, "A distribution account");
    }
    detail::checkWidth(r.currency, 3, "The currency");
    detail::checkWidth(r.province, 3, "The province");
    detail::checkWidth(r.salesperson, 5, "The salesperson");
    detail::checkWidth(r.cheque, 10, "The cheque number");
    detail::checkWidth(r.card, 20, "The card number");
    detail::checkWidth(r.control, 15, "The control number");
    detail::checkWidth(r.vin, 17, "The VIN");
    detail::checkWidth(r.vehicleLog, 45, "The vehicle-log description");
    // Each flag counts as 0 or 1, so promotion together with warranty gives 2 and is refused,
    // while a row with none of them gives 0 and passes.
    if (int(r.promotion) + int(r.warranty) + int(r.exWarranty) > 1)
        throw ReceivableError(Refusal::BadRegisterRow,
                              "A document is at most one of promotion, warranty and ex-warranty.");
}

}  // namespace

// Masking a masked number changes nothing, since "*" is not a digit and the four digits kept are
// the last ones again. "1234 5678 9012 3456" becomes "************3456".
std::string maskCardNumber(std::string_view card) {
    std::string kept;
    for (char c : card)
        if (c != ' ' && c != '-') kept += c;
    int digitsSeen = 0;
    // Walks from the end so that the last four digits are met first; from the fifth on, each digit
    // is overwritten. Other characters are neither counted nor replaced.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (*it < '0' || *it > '9') continue;
        if (++digitsSeen > 4) *it = '*';
    }
    // Cuts from the front, so the readable digits at the end survive and the result fits the 20
    // characters of `ar327`.
    if (kept.size() > 20) kept.erase(0, kept.size() - 20);
    return kept;
}

const char* documentType(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Invoice:
            return "INV";
        case DocumentKind::DebitNote:
            return "D/N";
        case DocumentKind::CreditNote:
            return "C/N";
    }
    // Reached only by a value that is none of the enumerators.
    return "INV";
}

// Works on a copy, so the caller's document keeps its figures as typed. Because the sign is turned
// here, a row that has been through this function must not be passed in again as a credit note:
// its figures would become positive.
RegisterRow storedRow(const RegisterDocument& document) {
    RegisterRow r = document.row;
    if (document.kind == DocumentKind::CreditNote) {
        // `total` is among them, and add_register_document takes the line's amount from it, so a
        // credit note typed as 113.00 reaches both the register and the open items as -113.00.
        for (Decimal* figure :
             {&r.amount, &r.discount, &r.freight, &r.gst, &r.pst, &r.total, &r.commission})
            *figure = -*figure;
        for (Decimal& d : r.distributionAmounts) d = -d;
    }
    r.company = detail::trimmedRight(r.company);
    r.customer = detail::trimmedRight(r.customer);
    r.document = detail::trimmedRight(r.document);
    r.card = maskCardNumber(r.card);
    r.cardExpiry.clear();
    // Marks the caller may have set are dropped: a new document starts unposted and not void, and
    // the posted mark is set later by mark_register_posted.
    r.posted.clear();
    r.voidMark.clear();
    r.recno = 0;
    return r;
}

// Everything that can be judged from the document alone is checked before the unit of work starts;
// only the two look-ups for an existing document need the tables and run inside it.
long long add_register_document(db::Session& session, const RegisterDocument& document) {
    const RegisterRow r = storedRow(document);
    checkRow(r);
    ReceivableLine line;
    line.company = r.company;
    line.account = r.customer;
    line.document = r.document;
    line.type = documentType(document.kind);
    line.date = r.date;
    // The stored total, already negated for a credit note, so it must not be negated again here.
    line.amount = r.total;
    line.currency = r.currency;
    line.reference = document.reference;
    // Cut by characters rather than bytes, so a multi-byte character is not split; 20 is the width
    // of the remarks field `ar110`.
    line.remarks = std::string(utf8::leftChars(r.vehicleLog, 20));
    line.receivableAccount = document.receivableAccount;
    detail::checkWidth(line.reference, 15, "The reference");
    detail::checkWidth(line.receivableAccount, kGlAccountWidth, "The receivable account");
    return detail::inUnit(session, [&] {
        // The look-up also finds void placeholders, so a number recorded as void cannot be used
        // for a new document.
        if (find_register_row(session, r.company, r.document))
            throw ReceivableError(Refusal::DocumentExists,
                                  "Document " + r.document + " is in the register already.");
        {
            ScopedTable items(session, "ar001", "AR001B");
            // A tag on company and document without the customer is searched, so a line of another
            // customer with this number also blocks it.
            if (items->seek(padded(r.company, kCompanyWidth) + padded(r.document, kDocumentWidth)))
                throw ReceivableError(Refusal::DocumentExists,
                                      "Document " + r.document + " is open already.");
        }
        ScopedTable ar003(session, "ar003");
        ar003->append(registerValues(r));
        // Read straight after the append, while the cursor stands on the new row; this is the
        // number register_row_at later accepts.
        const long long recno = ar003->recno();
        // If this throws, the exception leaves the unit of work, so the register row does not stay
        // behind without its document line.
        add_document_line(session, line);
        return recno;
    });
}

// A row already marked is marked again and still gives true, so true does not mean that the row
// was unposted before.
bool mark_register_posted(db::Session& session, std::string_view company,
                          std::string_view document) {
    const std::string c = detail::checkedCompany(company);
    const std::string d = detail::checkedDocument(document);
    return detail::inUnit(session, [&] {
        ScopedTable ar003(session, "ar003", "AR003B");
        if (!ar003->seek(padded(c, kCompanyWidth) + padded(d, kDocumentWidth))) return false;
        if (ar003->text("ar323") == "*") return false;
        // Set up before the lock is tried, so that the row is released on every way out, including
        // an exception from the replace.
        db::UnlockOnExit release(*ar003);
        if (!ar003->lock())
            throw ReceivableError(Refusal::InUse, "Document " + d + " is in use by another user.");
        ar003->replace("ar322", "*");
        return true;
    });
}

// A void placeholder is returned like a real document, so a caller that needs to tell them apart
// must look at `voidMark`.
std::optional<RegisterRow> find_register_row(db::Session& session, std::string_view company,
                                             std::string_view document) {
    const std::string c = detail::checkedCompany(company);
    const std::string d = detail::checkedDocument(document);
    ScopedTable ar003(session, "ar003", "AR003B");
    if (!ar003->seek(padded(c, kCompanyWidth) + padded(d, kDocumentWidth))) return std::nullopt;
    return readRegister(*ar003);
}

std::optional<RegisterRow> register_row_at(db::Session& session, long long recno) {
    ScopedTable ar003(session, "ar003");
    // Taken before the setting is changed, so that the session's own handling of deleted rows
    // comes back on every return.
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    // The range is tested before the cursor moves, so a record number of 0, such as storedRow
    // leaves in a row, gives no row instead of a failing move.
    if (recno < 1 || recno > ar003->recordCount()) return std::nullopt;
    ar003->go(recno);
    return readRegister(*ar003);
}

// Repeated record numbers give repeated rows.
std::vector<RegisterRow> register_rows_at(db::Session& session,
                                          const std::vector<long long>& recnos) {
    ScopedTable ar003(session, "ar003");
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    const long long last = ar003->recordCount();
    std::vector<RegisterRow> rows;
    rows.reserve(recnos.size());
    for (long long recno : recnos) {
        // Skipped numbers leave no gap in the result: for 3, 0 and 5 in a table of four records
        // only row 3 comes back. Match rows by their `recno`, not by their place in the list.
        if (recno < 1 || recno > last) continue;
        ar003->go(recno);
        rows.push_back(readRegister(*ar003));
    }
    return rows;
}

}  // namespace torq::receivables
