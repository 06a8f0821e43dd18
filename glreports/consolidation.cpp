// The chosen locations of a consolidated report, the reading of their
// account masters and the two merges.
#include "glreports/consolidation.h"

#include <algorithm>

#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "shell/company_setup.h"

namespace torq::glreports {

namespace {

constexpr int kCompanyWidth = 5;

std::string padded(const std::string& text, size_t width) {
    return utf8::padRight(utf8::trimmed(text), width);
}

// The company code of a location's settings record (de100 of de001's
// first row), trimmed.
std::string companyOf(db::Session& session) {
    db::Cursor& de001 = session.use("de001", "location_de001");
    de001.goTop();
    std::string code = utf8::trimmed(de001.text("de100"));
    session.close("location_de001");
    return code;
}

}  // namespace

// --- the list ------------------------------------------------------------------

bool locationChosen(std::string_view list, int n) {
    return n >= 1 && n <= kLocations && size_t(n) <= list.size() && list[size_t(n - 1)] == '*';
}

bool anyLocationChosen(std::string_view list) {
    for (int n = 1; n <= kLocations; ++n)
        if (locationChosen(list, n)) return true;
    return false;
}

std::string paddedLocationList(std::string_view list) {
    std::string text(list.substr(0, std::min<size_t>(list.size(), kLocations)));
    text.resize(kLocations, ' ');
    return text;
}

std::string locationListOf(const std::array<bool, kLocations>& ticked) {
    std::string list;
    for (bool t : ticked) list += t ? '*' : ' ';
    return std::string(utf8::trimRight(list));
}

std::string locationNumeral(int n) {
    static const char* const numerals[] = {"I", "II", "III", "IV", "V"};
    return n >= 1 && n <= kLocations ? numerals[n - 1] : std::to_string(n);
}

std::string unreadableLocationMessage(int n) {
    return "COMPANY LOCATION " + locationNumeral(n) + " CANNOT BE READ";
}

LocationUnreadable::LocationUnreadable(int location)
    : std::runtime_error(unreadableLocationMessage(location)), location_(location) {}

// --- the locations ---------------------------------------------------------------

ChosenLocations::ChosenLocations(db::Session& connected, std::string_view list,
                                 const std::string& connectedCompany, bool firstAlways) {
    const shell::LocationList setup = shell::readLocationList(connected);
    const db::Installation& installation = connected.location().installation();
    for (int n = 1; n <= kLocations; ++n) {
        if (!locationChosen(list, n)) {
            if (n == 1 && firstAlways)
                reads_.push_back({1, true, &connected, utf8::trimmed(connectedCompany)});
            continue;
        }
        const QString path = setup.paths[size_t(n - 1)].trimmed();
        if (path.isEmpty() || !shell::holdsCompany(installation, path)) throw LocationUnreadable(n);
        try {
            locations_.push_back(std::make_unique<db::Location>(
                installation, shell::locationFolder(installation, path) / "TEMPLATE"));
            sessions_.push_back(std::make_unique<db::Session>(*locations_.back()));
            db::Session& session = *sessions_.back();
            reads_.push_back({n, false, &session, companyOf(session)});
        } catch (const db::DbError&) {
            throw LocationUnreadable(n);
        }
    }
}

ChosenLocations::~ChosenLocations() {
    // Sessions before the locations they are on.
    sessions_.clear();
    locations_.clear();
}

// --- reading ---------------------------------------------------------------------

void readAccountAmounts(db::Session& session, const std::string& company,
                        const std::vector<std::string>& fields,
                        const std::function<void(const AccountAmounts&)>& row) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Query query(session);
    query.from("gl001")
        .where("gl100", db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
        .select("gl101")
        .select("gl102");
    for (const std::string& f : fields) query.select(f);
    query.selectRecordNumber("recno").orderBy("gl101").orderBy("recno");
    AccountAmounts amounts;
    amounts.amounts.resize(fields.size());
    query.each([&](const std::vector<Value>& values) {
        amounts.code = values[0].asString();
        amounts.name = values[1].asString();
        for (size_t i = 0; i < fields.size(); ++i) amounts.amounts[i] = values[2 + i].asDecimal();
        row(amounts);
    });
}

// --- the trial balance merge -------------------------------------------------------

AccountMerge::Row& AccountMerge::rowOf(const std::string& code, const std::string& name) {
    const std::string key(utf8::trimRight(code));
    if (merge_) {
        const auto at = byCode_.find(key);
        if (at != byCode_.end()) return rows_[at->second];
        byCode_.emplace(key, rows_.size());
    }
    rows_.push_back({code, name, std::vector<Decimal>(size_t(columns_))});
    return rows_.back();
}

void AccountMerge::add(const std::string& code, const std::string& name, int column,
                       const Decimal& amount) {
    Row& row = rowOf(code, name);
    row.amounts.at(size_t(column)) += amount;
}

void AccountMerge::add(const std::string& code, const std::string& name,
                       const std::vector<Decimal>& amounts) {
    Row& row = rowOf(code, name);
    for (size_t i = 0; i < row.amounts.size() && i < amounts.size(); ++i)
        row.amounts[i] += amounts[i];
}

std::vector<AccountMerge::Row> AccountMerge::rowsInCodeOrder() const {
    std::vector<Row> rows = rows_;
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return utf8::trimRight(a.code) < utf8::trimRight(b.code);
    });
    return rows;
}

// --- the statement merge ---------------------------------------------------------

int StatementRows::field(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (utf8::equalsNoCase(fields[i].name, name)) return int(i);
    return -1;
}

bool isStatementAmount(std::string_view field) {
    static const std::vector<std::string> amounts = [] {
        std::vector<std::string> names;
        for (int n = 4; n <= 52; ++n) names.push_back(ledger::accountField(n));
        names.push_back(ledger::accountField(55));
        for (int n = 61; n <= 135; ++n) names.push_back(ledger::accountField(n));
        return names;
    }();
    for (const std::string& name : amounts)
        if (utf8::equalsNoCase(name, field)) return true;
    return false;
}

StatementRows statementMerge(db::Session& connected, std::string_view list,
                             const std::string& connectedCompany, const std::string& department,
                             const StatementMergeSteps& steps,
                             framework::RunProgress* progress) {
    const std::string chosen = paddedLocationList(list);
    ChosenLocations locations(connected, chosen, connectedCompany, true);
    StatementRows result;
    {
        db::TableDecl decl;
        if (!connected.location().companyDatabase()->findTable("gl001", decl))
            throw db::DbError(db::err::kFileNotFound, "gl001");
        result.fields = decl.fields;
    }
    std::vector<int> key, amounts;
    for (const char* k : kStatementKey) key.push_back(result.field(k));
    for (size_t i = 0; i < result.fields.size(); ++i)
        if (isStatementAmount(result.fields[i].name)) amounts.push_back(int(i));
    const auto keyOf = [&](const std::vector<Value>& row) {
        std::string text;
        for (int k : key) {
            text += utf8::trimRight(row[size_t(k)].asString());
            text += '\x1f';
        }
        return text;
    };
    std::unordered_map<std::string, size_t> byKey;
    RunUnits units(progress, "Company locations read",
                   static_cast<long long>(locations.reads().size()));
    const std::string wanted = utf8::trimmed(department);
    for (const LocationRead& location : locations.reads()) {
        db::Session& session = *location.session;
        units.poll();  // nothing of a location begun after a Cancel
        db::inSnapshot(session, [&] {
            db::Session::SettingsGuard guard(session);
            session.setExact(true);
            session.setDeleted(true);
            db::Query query(session);
            query.from("gl001").where("gl100", db::CompareOp::Equal,
                                      Value::character(padded(location.company, kCompanyWidth)));
            if (!wanted.empty())
                query.where("gl158", db::CompareOp::Equal, Value::character(wanted));
            for (const db::FieldDecl& f : result.fields) query.select(f.name);
            query.selectRecordNumber("recno_").orderBy("gl101").orderBy("recno_");
            query.each([&](const std::vector<Value>& read) {
                std::vector<Value> row(read.begin(), read.begin() + long(result.fields.size()));
                const auto [at, fresh] = byKey.emplace(keyOf(row), result.rows.size());
                if (fresh) {
                    result.rows.push_back(row);
                } else {
                    std::vector<Value>& merged = result.rows[at->second];
                    for (int a : amounts)
                        merged[size_t(a)] = Value::numeric(merged[size_t(a)].asDecimal() +
                                                           row[size_t(a)].asDecimal());
                }
                if (steps.perRow) steps.perRow(location, row, result.rows[at->second]);
            });
            if (steps.perLocation) steps.perLocation(location);
        });
        units.done();
    }
    return result;
}

db::Cursor& writeStatementResults(db::Session& session, const StatementRows& rows,
                                  std::string_view alias) {
    db::TableDecl decl;
    decl.name = std::string(alias);
    decl.fields = rows.fields;
    db::Cursor& cursor = session.createCursor(alias, decl);
    cursor.appendRows(rows.rows);
    cursor.goTop();
    return cursor;
}

std::string statementMark(std::string_view list) {
    return utf8::trim(paddedLocationList(list)).empty() ? " " : "[CONSOLIDATED]";
}

}  // namespace torq::glreports
