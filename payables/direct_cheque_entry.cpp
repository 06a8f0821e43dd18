// The direct cheque screen's reads and remembered choices.
#include "payables/direct_cheque_entry.h"

#include "ledger/integration_record.h"
#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr const char* kBankFields[] = {"gl503", "gl524", "gl525", "gl504", "gl526", "gl527",
                                       "gl544", "gl545", "gl546", "gl5e4", "gl5e5", "gl5e6",
                                       "gl5e7", "gl5e8", "gl5e9", "gl5f0"};

std::string settingKey(std::string_view company, std::string_view key) {
    return padded(detail::checkedCompany(company), kCompanyWidth) + std::string(key);
}

// The date text of the remembered date: the session's date format with the century.
ValueSettings centuryOf(const db::Session& session) {
    ValueSettings settings = session.valueSettings();
    settings.century = true;
    return settings;
}

// A field of the row as text; blank when the table has no such field.
std::string fieldText(const db::Cursor& c, const char* field) {
    return c.fieldIndex(field) < 0 ? std::string() : trimmed(c.text(field));
}

}  // namespace

bool cheque_banks_named(db::Session& session, std::string_view company) {
    const auto record = ledger::readIntegrationRecord(session, detail::checkedCompany(company));
    if (!record) return false;
    for (const char* field : kBankFields)
        if (!trimmed(record->account(field)).empty()) return true;
    return false;
}

std::optional<Date> remembered_cheque_date(db::Session& session, std::string_view company) {
    const std::string key = settingKey(company, kChequeDateKey);
    ScopedTable keyed(session, "de000", "DEINDEX");
    session.setExact(true);
    if (!keyed->seek(key)) return std::nullopt;
    const std::string text = trimmed(keyed->text("dedata"));
    if (text.empty()) return Date();
    const Date date = ctod(text, centuryOf(session));
    if (date.isEmpty()) return std::nullopt;
    return date;
}

bool remember_cheque_date(db::Session& session, std::string_view company, Date date) {
    const std::string key = settingKey(company, kChequeDateKey);
    const std::string text = date.isEmpty() ? std::string() : dtoc(date, centuryOf(session));
    return detail::inUnit(session, [&] {
        ScopedTable keyed(session, "de000", "DEINDEX");
        session.setExact(true);
        if (!keyed->seek(key)) return false;
        keyed->replace("dedata", Value::character(text));
        return true;
    });
}

std::optional<PayeeAddress> payee_of_supplier(db::Session& session, std::string_view company,
                                              std::string_view code) {
    const std::optional<Supplier> s = find_supplier(session, company, code);
    if (!s) return std::nullopt;
    return PayeeAddress{trimmed(s->name), s->address1, s->address2, s->city,
                        s->province,      s->currency, s->postal};
}

std::optional<PayeeAddress> payee_of_book(db::Session& session, std::string_view company,
                                          long long recno) {
    if (recno <= 0) return std::nullopt;
    ScopedTable book(session, "gl00a");
    if (recno > book->recordCount()) return std::nullopt;
    book->go(recno);
    if (book->isDeleted() || trimmed(book->text("gla00")) != detail::checkedCompany(company))
        return std::nullopt;
    return PayeeAddress{trimmed(book->text("gla01")), trimmed(book->text("gla02")),
                        trimmed(book->text("gla03")), trimmed(book->text("gla04")),
                        trimmed(book->text("gla05")), trimmed(book->text("gla06")),
                        trimmed(book->text("gla07"))};
}

std::optional<PayeeAddress> payee_of_employee(db::Session& session, long long recno) {
    if (recno <= 0) return std::nullopt;
    ScopedTable employees(session, "py001");
    if (recno > employees->recordCount()) return std::nullopt;
    employees->go(recno);
    if (employees->isDeleted()) return std::nullopt;
    std::string name = fieldText(*employees, "py102");
    for (const char* part : {"py103", "py104"}) {
        const std::string t = fieldText(*employees, part);
        if (t.empty()) continue;
        if (!name.empty()) name += ' ';
        name += t;
    }
    return PayeeAddress{name,
                        fieldText(*employees, "py105"),
                        fieldText(*employees, "py106"),
                        fieldText(*employees, "py107"),
                        fieldText(*employees, "py108"),
                        {},
                        fieldText(*employees, "py109")};
}

}  // namespace torq::payables
