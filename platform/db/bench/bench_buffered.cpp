// Buffered cursors against unbuffered writes on SQLite: one row edited and
// committed against a plain replace (ratio_row_commit), 1,000 rows in one
// table-buffered commit against 1,000 replaces in one unit
// (ratio_table_commit), and a view's requery of 1,000 of 1,000,000 rows
// through an index (view_requery_ms).
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

using namespace torq;
using namespace torq::db;

namespace {

// Rows filled in before the edit passes, which reach them by record numbers 1 to kRows, and edits
// in each table pass.
constexpr int kRows = 1000;
const int kRowEdits = torq::testing::benchSize(100000, 1000);
const int kViewRows = torq::testing::benchSize(1000000, 10000);
// At most 1000, since group() pads to three digits. Both view sizes are multiples of it, so every
// group has the same number of rows: 1,000 of 1,000,000, or 10 of 10,000.
constexpr int kGroups = 1000;  // rows per view parameter value: kViewRows / kGroups
constexpr int kRequeries = 20;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::shared_ptr<Catalogue> catalogue() {
    auto c = std::make_shared<Catalogue>();
    c->declare(DatabaseKind::Company,
               TableDecl{"bb001",
                         {FieldDecl::character("code", 8), FieldDecl::character("grp", 6),
                          FieldDecl::numeric("amount", 13, 2)},
                         {{"BB001A", "code"}, {"BB001G", "grp"}}});
    ViewDecl view;
    view.name = "bb_group";
    view.parameters = {{"grp", Type::Character}};
    // The parameter value is bound afresh for each requery. The equality on grp is what the BB001G
    // tag can serve.
    view.build = [](Session& s, const std::vector<Value>& p) {
        Query q(s);
        q.from("bb001").where("grp", CompareOp::Equal, p[0]);
        return q;
    };
    view.baseTable = "bb001";
    view.keyFields = {"code"};
    view.updatable = {{"amount", "amount"}};
    c->declareView(view);
    return c;
}

// Group texts of one width, so that none is a prefix of another.
std::string group(int i) {
    // Record 7 and record 1007 both give "G007". A number of four digits would make 3 - n.size()
    // wrap round.
    std::string n = std::to_string(i % kGroups);
    return "G" + std::string(3 - n.size(), '0') + n;
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torq-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the directory name is taken from the pattern only
    // afterwards.
    if (!mkdtemp(pattern.data())) return 1;
    std::filesystem::path dir = pattern;
    DatabaseOptions options;
    options.create = true;
    {
        // The inner block closes session, location and installation before their directory is
        // removed below.
        Installation installation(dir, catalogue(), options);
        Location location(installation, "LOC", true);
        Session session(location);
        Cursor& t = session.use("bb001");
        {
            Session::Transaction unit(session);
            for (int i = 0; i < kRows; ++i)
                t.append({{"code", Value::character(std::to_string(i))},
                          {"grp", Value::character(group(i))}});
            unit.commit();
        }

        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRowEdits; ++i) {
            // Record numbers start at 1, so i = 999 goes to record 1000 and i = 1000 is back at
            // record 1.
            t.go(i % kRows + 1);
            // No unit is open here, so each replace is a write of its own, the counterpart of one
            // commitBuffer per row below.
            t.replace("amount", Value::integer(i));
        }
        double plain = seconds(start);
        t.setBuffering(buffering::kRowOptimistic);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRowEdits; ++i) {
            t.go(i % kRows + 1);
            // Each later pass adds one more to i, so a row is never given the value it already
            // holds: with 1,000 edits, record 1 goes from 0 to 1, then 2, then 3.
            t.replace("amount", Value::integer(i + 1));
            t.commitBuffer();
        }
        double buffered = seconds(start);
        std::printf("row_commit_us: %.2f (unbuffered %.2f)\n", buffered / kRowEdits * 1e6,
                    plain / kRowEdits * 1e6);
        // Above 1 the buffered way is the slower one.
        std::printf("ratio_row_commit: %.2f\n", buffered / plain);

        t.setBuffering(buffering::kNone);
        start = std::chrono::steady_clock::now();
        {
            Session::Transaction unit(session);
            for (int i = 0; i < kRows; ++i) {
                t.go(i + 1);
                t.replace("amount", Value::integer(i + 2));
            }
            // The commit lies inside the timed span, as commitBuffer does in the buffered pass.
            unit.commit();
        }
        plain = seconds(start);
        t.setBuffering(buffering::kTableOptimistic);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRows; ++i) {
            t.go(i + 1);
            t.replace("amount", Value::integer(i + 3));
        }
        // All takes every edited row of the table buffer, not just the current one.
        t.commitBuffer(BufferedRows::All);
        buffered = seconds(start);
        std::printf("table_commit_ms: %.2f (unbuffered %.2f)\n", buffered * 1e3, plain * 1e3);
        std::printf("ratio_table_commit: %.2f\n", buffered / plain);
        t.setBuffering(buffering::kNone);

        {
            Session::Transaction unit(session);
            // Carries on from kRows, so codes stay distinct and the table ends with kViewRows
            // rows.
            for (int i = kRows; i < kViewRows; ++i)
                t.append({{"code", Value::character(std::to_string(i))},
                          {"grp", Value::character(group(i))}});
            unit.commit();
        }
        // Opened on group 0 while the timed requeries ask for groups 1 to 20, so each one changes
        // the parameter.
        Cursor& v = session.useView("bb_group", {Value::character(group(0))}, "v");
        start = std::chrono::steady_clock::now();
        long long rows = 0;
        for (int i = 0; i < kRequeries; ++i) {
            if (!v.requery({Value::character(group(i + 1))})) return 1;
            rows += v.recordCount();
        }
        // The mean rows per requery, which shows that the timing covered full groups.
        std::printf("view_requery_rows: %lld\n", rows / kRequeries);
        std::printf("view_requery_ms: %.2f\n", seconds(start) / kRequeries * 1e3);
    }
    std::error_code ec;
    // With an error code passed, a failed removal does not throw after the figures are printed.
    std::filesystem::remove_all(dir, ec);
    std::printf("pg: left out, the server figures are not measured here\n");
    return 0;
}
