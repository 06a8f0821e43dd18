// The inspection master's three reports.
#include "marketing/in_setup.h"

#include <algorithm>
#include <map>

#include "marketing/service_operations.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;
using utf8::trimmed;

constexpr int kSteps = 32;
constexpr int kColumns = 16;
constexpr long long kMaxMonths = 999;
constexpr long long kMaxDistance = 999999;
constexpr const char* kHeader = "header1";

std::string companyKey(const std::string& company) {
    return utf8::padRight(utf8::leftChars(utf8::trim(company), 5), 5);
}

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

Value money(long long cents) {
    return Value::numeric(Decimal::fromScaled(cents, 2));
}

void header(db::Session& session, const InspectionRequest& r) {
    session
        .createCursor(
            kHeader, db::TableDecl(kHeader, {F::character("rpt100", 60), F::character("rpt101", 45),
                                             F::character("rpt102", 100)}))
        .append({{"rpt100", Value::character("INSPECTION MASTER")},
                 {"rpt101", Value::character(cut(trimmed(r.companyName), 45))},
                 {"rpt102", Value::character(cut(trimmed(r.address), 100))}});
}

// The end of a report's cursor: none left open without rows, else results
// at its top, selected, with header1 beside it.
long long finish(db::Session& session, db::Cursor& results, long long rows,
                 const InspectionRequest& request) {
    if (rows == 0) {
        closeInspectionCursors(session);
        return 0;
    }
    results.goTop();
    header(session, request);
    session.select(kInspectionResults);
    return rows;
}

// The company's operations in SR001B order.
struct Op {
    std::string code, sr103, sr104, sr105;
    bool star = false, from = false;
    long long price = 0, labour = 0;  // cents
    RepeatRule rule;
    std::vector<std::string> types;  // the slots, trimmed
};

long long cents(const Decimal& d) {
    return d.scaled(2);
}

std::vector<Op> readOperations(db::Session& session, const std::string& key) {
    std::vector<Op> ops;
    db::ScopedTable sr001(session, "sr001", db::ScopedTable::privateAlias("in_setup_sr001"),
                          "SR001B");
    if (sr001->seek(key))
        for (; !sr001->eof() && sr001->padded("sr100") == key; sr001->skip()) {
            const db::Cursor& c = *sr001;
            Op op;
            op.code = trimmed(c.text("sr102"));
            op.sr103 = c.text("sr103");
            op.sr104 = c.text("sr104");
            op.sr105 = c.text("sr105");
            op.star = c.logical("sr107");
            op.from = trimmed(c.text("sr128")) == "FROM";
            op.price = cents(c.decimal("sr111"));
            op.labour = cents(c.decimal("sr112"));
            long long* pairs[] = {op.rule.start,   op.rule.include, op.rule.end,
                                  op.rule.special, op.rule.exclude, op.rule.other};
            for (int i = 0; i < 6; ++i) {
                pairs[i][0] = c.integer("sr" + std::to_string(116 + 2 * i));
                pairs[i][1] = c.integer("sr" + std::to_string(117 + 2 * i));
            }
            for (const std::string& f : operationTypeFields())
                op.types.push_back(trimmed(c.text(f)));
            ops.push_back(std::move(op));
        }
    return ops;
}

const Op* findOperation(const std::vector<Op>& ops, const std::string& code) {
    for (const Op& op : ops)
        if (op.code == code) return &op;
    return nullptr;
}

// The company's make & model types in MT001A order.
std::vector<std::pair<std::string, std::string>> readTypes(db::Session& session,
                                                           const std::string& key) {
    std::vector<std::pair<std::string, std::string>> types;
    db::ScopedTable mt001(session, "mt001", db::ScopedTable::privateAlias("in_setup_mt001"),
                          "MT001A");
    if (mt001->seek(key))
        for (; !mt001->eof() && mt001->padded("mt100") == key; mt001->skip())
            types.push_back({trimmed(mt001->text("mt101")), trimmed(mt001->text("mt102"))});
    return types;
}

struct ScheduleRow {
    std::string language;
    long long months = 0, distance = 0;
    std::vector<std::string> codes;
};

// A type's schedule rows in IN001A order (language, then months).
std::vector<ScheduleRow> readSchedule(db::Session& session, const std::string& key,
                                      const std::string& type) {
    std::vector<ScheduleRow> rows;
    db::ScopedTable in001(session, "in001", db::ScopedTable::privateAlias("in_setup_in001"),
                          "IN001A");
    const std::string prefix = key + utf8::padRight(utf8::leftChars(type, 5), 5);
    if (in001->seek(prefix))
        for (; !in001->eof() && in001->padded("in100") + in001->padded("in101") == prefix;
             in001->skip()) {
            ScheduleRow r{
                in001->text("in102"), in001->integer("in103"), in001->integer("in104"), {}};
            for (int n = 105; n <= 120; ++n)
                r.codes.push_back(trimmed(in001->text("in" + std::to_string(n))));
            rows.push_back(std::move(r));
        }
    return rows;
}

std::string withThousands(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() >= 4 && digits.size() <= 6) digits.insert(digits.size() - 3, ",");
    return (n < 0 ? "-" : "") + digits;
}

bool excluded(const RepeatRule& r, long long months, long long distance) {
    const long long em = r.exclude[0], ed = r.exclude[1];
    if (em == 0 && ed == 0) return false;
    return (em == 0 || months % em == 0) && (ed == 0 || distance % ed == 0);
}

}  // namespace

std::vector<std::pair<long long, long long>> repeatSteps(const RepeatRule& r) {
    std::vector<std::pair<long long, long long>> steps;
    if (r.start[0] != 0 || r.start[1] != 0) {
        long long months = r.start[0], distance = r.start[1];
        // A repeat moves by its positive intervals only; with neither it ends.
        const long long byMonths = std::max(r.include[0], 0LL);
        const long long byDistance = std::max(r.include[1], 0LL);
        for (;;) {
            if (!excluded(r, months, distance)) steps.push_back({months, distance});
            months += byMonths;
            distance += byDistance;
            if (byMonths == 0 && byDistance == 0) break;
            if (r.end[0] != 0 && months > r.end[0]) break;
            if (r.end[1] != 0 && distance > r.end[1]) break;
            if (months > kMaxMonths || distance > kMaxDistance) break;
        }
    }
    for (const long long* extra : {r.special, r.other})
        if (extra[0] != 0 || extra[1] != 0) steps.push_back({extra[0], extra[1]});
    return steps;
}

std::string inspectionStepHeading(long long months, long long distance, bool usa) {
    return std::to_string(months) + " Mths./" + withThousands(distance) + (usa ? " Mi." : " Kms.");
}

std::string inspectionColumnHeading(long long months, long long distance, bool usa) {
    const long long thousands =
        distance >= 0 ? (distance + 500) / 1000 : -((-distance + 500) / 1000);
    return (thousands != 0 ? std::to_string(thousands) : std::string()) + (usa ? "Mi" : "K") +
           "\ror\r" + (months != 0 ? std::to_string(months) : std::string()) + "\rMths";
}

std::string inspectionLayout(int type) {
    switch (type) {
        case 0:
            return "IN200en";
        case 1:
            return "IN100";
        case 2:
            return "IN300";
        default:
            return {};
    }
}

void closeInspectionCursors(db::Session& session) {
    for (const char* alias : {kInspectionResults, kHeader})
        if (session.isOpen(alias)) session.close(alias);
}

long long printcalculationa(db::Session& session, const InspectionRequest& request) {
    closeInspectionCursors(session);
    const std::string key = companyKey(request.company);
    const std::string chosen = trimmed(utf8::leftChars(request.type, 5));
    std::map<std::pair<long long, long long>, InspectionStep> steps;
    for (const Op& op : readOperations(session, key)) {
        if (std::find(op.types.begin(), op.types.end(), chosen) == op.types.end()) continue;
        for (const auto& [months, distance] : repeatSteps(op.rule)) {
            InspectionStep& s = steps[{months, distance}];
            s.months = months;
            s.distance = distance;
            s.desc += (op.star ? "*" : "") + trimmed(op.sr103) + "\r";
            s.price += op.price;
            s.labour += op.labour;
            s.from = s.from || op.from;
        }
    }
    std::vector<F> columns = {F::character("mt101", 5), F::character("mt102", 100)};
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        for (const F& f : {F::character("in103_" + n, 25), F::memo("sr103_" + n),
                           F::numeric("price_" + n, 9, 2), F::numeric("labor_" + n, 6, 2),
                           F::character("from_" + n, 1), F::character("opcode_" + n, 20)})
            columns.push_back(f);
    }
    db::Cursor& out =
        session.createCursor(kInspectionResults, db::TableDecl(kInspectionResults, columns));
    std::vector<InspectionStep> ordered;
    for (const auto& [at, step] : steps) ordered.push_back(step);  // months, then distance
    if (ordered.size() > kSteps) ordered.resize(kSteps);
    long long rows = 0;
    for (size_t first = 0; first < ordered.size() || rows == 0; first += 4) {
        db::FieldValues v = {{"mt101", Value::character(chosen)},
                             {"mt102", Value::character(cut(trimmed(request.typeName), 100))}};
        for (size_t i = 0; i < 4 && first + i < ordered.size(); ++i) {
            const InspectionStep& s = ordered[first + i];
            const std::string n = std::to_string(i + 1);
            v.insert(v.end(), {{"in103_" + n,
                                Value::character(cut(
                                    inspectionStepHeading(s.months, s.distance, request.usa), 25))},
                               {"sr103_" + n, Value::memo(s.desc)},
                               {"price_" + n, money(s.price)},
                               {"labor_" + n, money(s.labour)},
                               {"from_" + n, Value::character(s.from ? "*" : "")}});
        }
        out.append(v);
        ++rows;
    }
    return finish(session, out, rows, request);
}

long long printcalculationb(db::Session& session, const InspectionRequest& request) {
    closeInspectionCursors(session);
    const std::string key = companyKey(request.company);
    const std::string chosen = trimmed(utf8::leftChars(request.type, 5));
    const std::vector<Op> ops = readOperations(session, key);
    std::vector<F> columns = {F::numeric("recid", 7),     F::character("groupid", 6),
                              F::character("in102", 2),   F::character("mt101", 5),
                              F::character("mt102", 100), F::character("s_code", 8),
                              F::memo("s_desc")};
    for (int i = 1; i <= kColumns; ++i)
        columns.push_back(F::character("check_" + std::to_string(i), 1));
    for (int i = 1; i <= kColumns; ++i) columns.push_back(F::memo("col_" + std::to_string(i)));
    db::Cursor& out =
        session.createCursor(kInspectionResults, db::TableDecl(kInspectionResults, columns));
    long long recid = 0, rows = 0;
    for (const auto& [type, name] : readTypes(session, key)) {
        if (!chosen.empty() && type != chosen) continue;
        std::vector<ScheduleRow> schedule = readSchedule(session, key, type);
        if (schedule.size() > kSteps) schedule.resize(kSteps);
        std::vector<std::string> headings(kSteps);
        for (size_t c = 0; c < schedule.size(); ++c)
            headings[c] =
                inspectionColumnHeading(schedule[c].months, schedule[c].distance, request.usa);
        for (int half = 0; half < 2; ++half) {
            for (const Op& op : ops) {
                ++recid;
                std::vector<bool> marks(kColumns, false);
                bool any = false;
                for (int c = 0; c < kColumns; ++c) {
                    const size_t column = size_t(half * kColumns + c);
                    if (column >= schedule.size()) break;
                    const auto& codes = schedule[column].codes;
                    marks[size_t(c)] = !op.code.empty() && std::find(codes.begin(), codes.end(),
                                                                     op.code) != codes.end();
                    any = any || marks[size_t(c)];
                }
                if (!any) continue;
                const Op* found = findOperation(ops, op.code);
                db::FieldValues v = {{"recid", Value::numeric(Decimal::fromInt(recid))},
                                     {"groupid", Value::character(half == 0 ? "01-ROW" : "02-ROW")},
                                     {"mt101", Value::character(type)},
                                     {"mt102", Value::character(cut(name, 100))},
                                     {"s_code", Value::character(op.code)},
                                     {"s_desc", Value::memo(found ? found->sr103 : "")}};
                for (int c = 0; c < kColumns; ++c) {
                    const std::string n = std::to_string(c + 1);
                    v.push_back({"check_" + n, Value::character(marks[size_t(c)] ? "X" : "")});
                    v.push_back({"col_" + n, Value::memo(headings[size_t(half * kColumns + c)])});
                }
                out.append(v);
                ++rows;
            }
        }
    }
    return finish(session, out, rows, request);
}

long long printcalculationc(db::Session& session, const InspectionRequest& request) {
    closeInspectionCursors(session);
    const std::string key = companyKey(request.company);
    const std::string chosen = trimmed(utf8::leftChars(request.type, 5));
    const std::vector<Op> ops = readOperations(session, key);
    db::Cursor& out = session.createCursor(
        kInspectionResults,
        db::TableDecl(kInspectionResults,
                      {F::numeric("recid", 7), F::character("mt101", 5), F::character("in102", 2),
                       F::numeric("in103", 3), F::numeric("in104", 7), F::character("mt102", 100),
                       F::memo("sr103"), F::memo("sr104"), F::memo("sr105")}));
    long long recid = 0, rows = 0;
    // The types in code order: MT001A is company + code.
    for (const auto& [type, name] : readTypes(session, key)) {
        if (!chosen.empty() && type != chosen) continue;
        int counted = 0;
        for (const ScheduleRow& r : readSchedule(session, key, type)) {
            ++recid;
            if (++counted > kSteps) continue;
            for (const std::string& code : r.codes) {
                if (code.empty()) continue;
                const Op* op = findOperation(ops, cut(code, 8));
                if (!op) continue;
                out.append({{"recid", Value::numeric(Decimal::fromInt(recid))},
                            {"mt101", Value::character(type)},
                            {"in102", Value::character(r.language)},
                            {"in103", Value::numeric(Decimal::fromInt(r.months))},
                            {"in104", Value::numeric(Decimal::fromInt(r.distance))},
                            {"mt102", Value::character(cut(name, 100))},
                            {"sr103", Value::memo(op->sr103)},
                            {"sr104", Value::memo(op->sr104)},
                            {"sr105", Value::memo(op->sr105)}});
                ++rows;
            }
        }
    }
    return finish(session, out, rows, request);
}

}  // namespace torq::marketing
