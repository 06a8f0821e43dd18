// The payroll tax settings: the table's declaration, the company's row and
// the claims Update gives the active employees.
#include "payroll/tax_settings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/marlock.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

void declareTaxSettings(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl py007{
        "py007",
        {F::character("py700", 5, "Company"), F::numeric("py701", 7, 3, "Health insurance rate"),
         F::numeric("py702", 7, 3, "Health insurance rate, Quebec"),
         F::character("py703", 8, "WSIB code 1"), F::numeric("py704", 7, 3, "WSIB rate 1"),
         F::character("py705", 8, "WSIB code 2"), F::numeric("py706", 7, 3, "WSIB rate 2"),
         F::character("py707", 8, "WSIB code 3"), F::numeric("py708", 7, 3, "WSIB rate 3"),
         F::character("py709", 15, "WSIB account number"),
         F::numeric("py710", 7, 3, "Federal fixed tax percent"),
         F::numeric("py711", 7, 3, "Provincial fixed tax percent"),
         F::numeric("py712", 6, 0, "Federal personal exemption"),
         F::numeric("py713", 6, 0, "Provincial personal exemption")},
        {{"PY007A", "py700"}},
        kTaxSettingsStep};
    py007.caption = "Payroll tax settings";
    py007.companyField = "py700";
    // The declaration is moved into the catalogue, so the caption and company field have to be set
    // before this call.
    catalogue.declare(db::DatabaseKind::Company, std::move(py007));
}

const std::array<WsibClass, 7>& wsibClasses() {
    // Built once and kept for the life of the program, so the pointers findWsibClass returns stay
    // valid.
    static const std::array<WsibClass, 7> classes = {{
        {"        ", "DEFAULT", ""},
        {"6311-000", "AUTO/TRUCK (NEW), SALES", "657"},
        {"6312-000", "AUTO/TRUCK (USED), SALES", "657"},
        {"6321-000", "MOTOR HOME AND TRAVEL TRAILERS", "670"},
        {"6322-099", "MARINE EQUIPMENT, SALES", "670"},
        {"6351-000", "GARAGES (GENERAL REPAIRS)", "630"},
        {"6352-000", "PAINT AND BODY REPAIR SHOPS", "630"},
    }};
    return classes;
}

const WsibClass* findWsibClass(std::string_view code) {
    const std::string wanted = utf8::trimmed(code);
    // Without this test a blank code would match the default entry, whose eight blanks also trim
    // to nothing.
    if (wanted.empty()) return nullptr;
    for (const WsibClass& c : wsibClasses())
        if (utf8::trimmed(c.code) == wanted) return &c;
    return nullptr;
}

namespace {

std::string companyKey(std::string_view company) {
    // Trailing blanks are dropped and the code padded again, so a company typed with or without
    // them gives the same key. Looking up, adding and comparing rows all rely on this one form.
    return utf8::padRightWhole(utf8::trimRight(company), size_t(kCompanyWidth));
}

bool seekRow(db::Cursor& settings, const std::string& key) {
    // Exact matching keeps a shorter key from finding a longer one, and deleted rows are passed
    // over. The guard puts the session's own settings back on return.
    db::Session::SettingsGuard guard(settings.session());
    settings.session().setExact(true);
    settings.session().setDeleted(true);
    return settings.seek(key);
}

}  // namespace

namespace {

// The cursor must already stand on the company's row. Codes keep their full width while the
// account number loses its trailing blanks, and since TaxSettings compares field by field, a value
// built elsewhere must follow the same forms to count as equal.
TaxSettings settingsAt(const db::Cursor& row) {
    TaxSettings s;
    s.py701 = row.decimal("py701");
    s.py702 = row.decimal("py702");
    s.py703 = row.padded("py703");
    s.py704 = row.decimal("py704");
    s.py705 = row.padded("py705");
    s.py706 = row.decimal("py706");
    s.py707 = row.padded("py707");
    s.py708 = row.decimal("py708");
    s.py709 = utf8::trimRight(row.text("py709"));
    s.py710 = row.decimal("py710");
    s.py711 = row.decimal("py711");
    s.py712 = row.decimal("py712");
    s.py713 = row.decimal("py713");
    return s;
}

}  // namespace

TaxSettings openTaxSettings(db::Session& session, std::string_view company) {
    const std::string key = companyKey(company);
    ledger::items::ScopedTable row(session, "py007", "PY007A", "payroll_tax_settings");
    if (!seekRow(*row, key)) {
        try {
            std::optional<db::Session::Transaction> unit;
            // Inside a caller's transaction no unit is opened, and the new row then stands or
            // falls with the caller's commit. The unit is declared within the try block so that it
            // has ended before the handler runs.
            if (!session.inTransaction()) unit.emplace(session);
            // Only the key is given; the settings start at the table's blank values.
            row->append({{"py700", Value::character(key)}});
            if (unit) unit->commit();
        } catch (const db::DbError& e) {
            // Another workstation's first opening made the row meanwhile.
            if (e.number() != db::err::kUniquenessViolated) throw;
        }
        // Looks again in either case, whether the row was added here or by another workstation. If
        // it still cannot be found, the caller gets zeros and empty strings instead of an error.
        if (!seekRow(*row, key)) return {};
    }
    return settingsAt(*row);
}

std::optional<TaxSettings> readTaxSettings(db::Session& session, std::string_view company) {
    ledger::items::ScopedTable row(session, "py007", "PY007A", "payroll_tax_settings_read");
    if (!seekRow(*row, companyKey(company))) return std::nullopt;
    return settingsAt(*row);
}

Decimal wsibRate(const TaxSettings& settings, std::string_view code) {
    const std::string wanted = utf8::trimmed(code);
    Decimal rate;
    const std::pair<const std::string*, const Decimal*> pairs[] = {
        {&settings.py703, &settings.py704},
        {&settings.py705, &settings.py706},
        {&settings.py707, &settings.py708}};
    // The loop runs on after a match so that the last pair wins: with "6311-000" in the first and
    // third pairs, the rate is `py708`. A blank code matches pairs left blank, and so takes the
    // rate of the last of them.
    for (const auto& [c, r] : pairs)
        if (utf8::trimmed(*c) == wanted) rate = *r;
    return rate;
}

void saveTaxSettings(db::Session& session, std::string_view company, const TaxSettings& s) {
    const std::string key = companyKey(company);
    std::optional<db::Session::Transaction> unit;
    // Opened before the row is added, so that a new row and its settings are committed together.
    // When the caller has a transaction open, the commit is left to the caller.
    if (!session.inTransaction()) unit.emplace(session);
    ledger::items::ScopedTable row(session, "py007", "PY007A", "payroll_tax_settings");
    if (!seekRow(*row, key)) row->append({{"py700", Value::character(key)}});
    // The row is locked before it is written. The lock and the replace act on the current row,
    // which is the one just found or added.
    framework::marlock(*row);
    row->replace({{"py701", Value::numeric(s.py701)},
                  {"py702", Value::numeric(s.py702)},
                  {"py703", Value::character(s.py703)},
                  {"py704", Value::numeric(s.py704)},
                  {"py705", Value::character(s.py705)},
                  {"py706", Value::numeric(s.py706)},
                  {"py707", Value::character(s.py707)},
                  {"py708", Value::numeric(s.py708)},
                  {"py709", Value::character(s.py709)},
                  {"py710", Value::numeric(s.py710)},
                  {"py711", Value::numeric(s.py711)},
                  {"py712", Value::numeric(s.py712)},
                  {"py713", Value::numeric(s.py713)}});
    if (unit) unit->commit();
}

ClaimsUpdate updateActiveClaims(db::Session& session, std::string_view company,
                                const Decimal& federal, const Decimal& provincial,
                                const std::function<void(const std::string&)>& shown) {
    const std::string key = companyKey(company);
    ClaimsUpdate result;
    // Opens its own transaction without asking whether one is already open, unlike
    // saveTaxSettings. Leaving by the early return or an exception skips the commit.
    db::Session::Transaction unit(session);
    ledger::items::ScopedTable employees(session, "py001", "PY001A", "payroll_claims_update");
    // What is remembered of each employee while scanning, so that the rows can be locked together,
    // found again by record number and named to the user.
    struct Active {
        long long recno;
        std::string number, name;
    };
    std::vector<Active> active;
    // The seek lands on the company's first employee, and the scan goes on from there only while
    // the company matches, which relies on the order keeping a company's rows together.
    if (employees->seek(key))
        employees->scan(
            {{},
             db::Condition([&](const db::Cursor& e) { return e.padded("py100") == key; }),
             true},
            [&](db::Cursor& e) {
                if (utf8::trimmed(e.text("py123")) == "Y")
                    active.push_back(Active{
                        e.recno(), std::string(utf8::trimRight(e.text("py101"))), printedName(e)});
            });
    std::vector<long long> recnos;
    for (const Active& a : active) recnos.push_back(a.recno);
    // Locks every row before the first write and returns the record numbers it could not get; an
    // empty result means that all are held.
    const std::vector<long long> held = employees->lockRows(recnos);
    if (!held.empty()) {
        // Turns the record numbers into employee numbers the user can recognize, in the order of
        // the scan. The count of employees stays at zero.
        for (const Active& a : active)
            if (std::find(held.begin(), held.end(), a.recno) != held.end())
                result.busy.push_back(a.number);
        return result;
    }
    for (const Active& a : active) {
        // The callback may be empty. It is told of an employee just before the row is written, so
        // what it has shown is not yet committed.
        if (shown) shown(a.number + " : " + a.name);
        employees->go(a.recno);
        employees->replace(
            {{"py135", Value::numeric(federal)}, {"py136", Value::numeric(provincial)}});
        ++result.employees;
    }
    // A single commit after the last employee, so the new claims take effect for all of them or
    // for none.
    unit.commit();
    return result;
}

}  // namespace torq::payroll
