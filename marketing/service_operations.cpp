// The service operations' declaration and their two printed lists.
#include "marketing/service_operations.h"

#include <unordered_map>

#include "framework/run_progress.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;

constexpr int kCompanyWidth = 5;
constexpr const char* kHeader = "header1";

// The repeat pairs: months field, distance field, the sr200 column.
struct Pair {
    const char* months;
    const char* distance;
    const char* column;
};
constexpr Pair kPairs[] = {{"sr116", "sr117", "mstart"},   {"sr118", "sr119", "minclude"},
                           {"sr120", "sr121", "mend"},     {"sr122", "sr123", "mspecial"},
                           {"sr124", "sr125", "mexclude"}, {"sr126", "sr127", "mother"}};

std::string companyKey(const std::string& company) {
    return utf8::padRight(utf8::leftChars(utf8::trim(company), kCompanyWidth), kCompanyWidth);
}

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

// Tells `progress` of the operations read, every hundred; false when the
// list is to stop.
bool goOn(framework::RunProgress* progress, long long rows) {
    if (!progress) return true;
    if (rows == 0) progress->begin(QStringLiteral("Operations read"), 0);
    return rows % 100 != 0 ? !progress->stopRequested() : progress->progressed(rows);
}

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

void header(db::Session& session, const char* title, const std::string& companyName) {
    closeIfOpen(session, kHeader);
    session
        .createCursor(kHeader, db::TableDecl(kHeader, {F::character("rpt100", 60),
                                                       F::character("rpt101", 45)}))
        .append({{"rpt100", Value::character(title)},
                 {"rpt101", Value::character(cut(utf8::trim(companyName), 45))}});
}

// The company's type descriptions by code, read once (the first row of a
// code twice on file names it).
std::unordered_map<std::string, std::string> typeNames(db::Session& session,
                                                       const std::string& key) {
    std::unordered_map<std::string, std::string> names;
    db::ScopedTable types(session, "mt001", db::ScopedTable::privateAlias("sr200_mt001"), "MT001A");
    if (types->seek(key))
        for (; !types->eof() && types->padded("mt100") == key; types->skip())
            names.emplace(types->text("mt101"), utf8::trimmed(types->text("mt102")));
    return names;
}

}  // namespace

const std::vector<std::string>& operationTypeFields() {
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> f;
        for (int n = 129; n <= 148; ++n) f.push_back("sr" + std::to_string(n));
        return f;
    }();
    return fields;
}

void declareServiceOperations(db::Catalogue& catalogue) {
    const int s = kServiceOperationsStep;
    std::vector<F> fields = {F::character("sr100", 5, "Company"),
                             F::character("sr101", 10, "Group"),
                             F::character("sr102", 3, "Service Code"),
                             F::memo("sr103", "Description"),
                             F::memo("sr104", "Second description").addedIn(s),
                             F::memo("sr105", "Third description").addedIn(s),
                             F::logical("sr107", "Mark"),
                             F::character("sr110", 20, "Text").addedIn(s),
                             F::numeric("sr111", 9, 2, "Price"),
                             F::numeric("sr112", 6, 2, "Labour")};
    const char* roles[] = {"Start", "Include", "End", "Special", "Exclude", "Other"};
    for (int i = 0; i < 6; ++i) {
        fields.push_back(F::numeric(kPairs[i].months, 3, 0, std::string(roles[i]) + " months")
                             .within(Decimal::fromInt(0), {})
                             .addedIn(s));
        fields.push_back(F::numeric(kPairs[i].distance, 7, 0, std::string(roles[i]) + " distance")
                             .notNegative()
                             .addedIn(s));
    }
    fields.push_back(F::character("sr128", 4, "Price kind").addedIn(s));
    int slot = 0;
    for (const std::string& f : operationTypeFields())
        fields.push_back(
            F::character(f, 5, "Make and model type " + std::to_string(++slot)).addedIn(s));
    db::TableDecl services{"sr001",
                           std::move(fields),
                           {{"SR001A", "sr100+sr101+sr102"}, {"SR001B", "sr100+sr102+sr101"}},
                           5};
    services.caption = "Service operations";
    services.companyField = "sr100";
    catalogue.declare(db::DatabaseKind::Company, services);
}

std::string repeatText(long long months, long long distance, bool usa) {
    return std::to_string(months) + " MONTHS/ " + std::to_string(distance) +
           (usa ? " MILES" : " KMS");
}

long long buildSr100(db::Session& session, const std::string& company,
                     const std::string& companyName, framework::RunProgress* progress) {
    closeOperationList(session);
    const std::string key = companyKey(company);
    db::Cursor& out = session.createCursor(
        kOperationList,
        db::TableDecl(kOperationList, {F::character("sr102", 3), F::memo("sr103"), F::memo("sr104"),
                                       F::memo("sr105"), F::character("sr110", 20),
                                       F::numeric("sr111", 9, 2), F::numeric("sr112", 6, 2)}));
    // The list's rows in its fields' order, written together once read.
    std::vector<std::vector<Value>> listed;
    long long rows = 0;
    {
        db::ScopedTable ops(session, "sr001", db::ScopedTable::privateAlias("sr100_sr001"),
                            "SR001B");
        if (ops->seek(key))
            for (; !ops->eof() && ops->padded("sr100") == key; ops->skip()) {
                if (!goOn(progress, rows)) {
                    closeOperationList(session);
                    return -1;
                }
                listed.push_back({ops->value("sr102"), ops->value("sr103"), ops->value("sr104"),
                                  ops->value("sr105"), ops->value("sr110"), ops->value("sr111"),
                                  ops->value("sr112")});
                ++rows;
            }
    }
    if (!listed.empty()) out.appendRows(listed);
    if (rows == 0) {
        closeOperationList(session);
        return 0;
    }
    out.goTop();
    header(session, "SERVICE OPERATIONS", companyName);
    session.select(kOperationList);
    return rows;
}

long long buildSr200(db::Session& session, const std::string& company,
                     const std::string& companyName, bool usa,
                     framework::RunProgress* progress) {
    closeOperationList(session);
    const std::string key = companyKey(company);
    std::vector<F> columns = {
        F::character("sr101", 10), F::character("sr102", 3),  F::memo("sr103"),
        F::memo("sr104"),          F::memo("sr105"),          F::character("sr110", 20),
        F::numeric("sr111", 9, 2), F::numeric("sr112", 6, 2), F::memo("xmodel")};
    for (const Pair& p : kPairs) columns.push_back(F::character(p.column, 30));
    db::Cursor& out = session.createCursor(kOperationList, db::TableDecl(kOperationList, columns));
    const auto names = typeNames(session, key);
    // The list's rows in its fields' order, written together once read.
    std::vector<std::vector<Value>> listed;
    long long rows = 0;
    {
        db::ScopedTable ops(session, "sr001", db::ScopedTable::privateAlias("sr200_sr001"),
                            "SR001B");
        if (ops->seek(key))
            for (; !ops->eof() && ops->padded("sr100") == key; ops->skip()) {
                if (!goOn(progress, rows)) {
                    closeOperationList(session);
                    return -1;
                }
                std::string models;
                for (const std::string& slot : operationTypeFields()) {
                    const std::string code = ops->text(slot);
                    if (utf8::trim(code).empty()) continue;
                    if (const auto named = names.find(code); named != names.end())
                        models += std::string(kOperationMark) + "  " + named->second + "\r";
                }
                std::vector<Value> row = {
                    ops->value("sr101"), ops->value("sr102"), ops->value("sr103"),
                    ops->value("sr104"), ops->value("sr105"), ops->value("sr110"),
                    ops->value("sr111"), ops->value("sr112"), Value::memo(models)};
                for (const Pair& p : kPairs)
                    row.push_back(Value::character(
                        cut(repeatText(ops->integer(p.months), ops->integer(p.distance), usa),
                            30)));
                listed.push_back(std::move(row));
                ++rows;
            }
    }
    if (!listed.empty()) out.appendRows(listed);
    if (rows == 0) {
        closeOperationList(session);
        return 0;
    }
    out.goTop();
    header(session, "SERVICE OPERATIONS BY TYPE", companyName);
    session.select(kOperationList);
    return rows;
}

void closeOperationList(db::Session& session) {
    closeIfOpen(session, kOperationList);
    closeIfOpen(session, kHeader);
}

}  // namespace torq::marketing
