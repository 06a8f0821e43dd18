// The fields of the whole program's catalogue that hold an account code,
// table by table, as renaming an account reaches them, and a rename over
// one row in every such table of two companies.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/all_tables.h"
#include "ledger/account_code_rewrite.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::app {
namespace {

// Joins the prefix and each number without padding and keeps the order given: "ar" with 312 and
// 314 gives ar312, ar314.
std::vector<std::string> names(const char* prefix, std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back(prefix + std::to_string(n));
    return out;
}

// The end is included when the steps land on it: cu from 370 to 398 by 2 gives 15 names, cu370 to
// cu398. The step must be positive, or the loop would not come to its end.
std::vector<std::string> range(const char* prefix, int from, int to, int step = 1) {
    std::vector<std::string> out;
    for (int n = from; n <= to; n += step) out.push_back(prefix + std::to_string(n));
    return out;
}

// Written out by hand and not taken from the catalogue, so that a mark added or lost there shows
// up. The lists are compared as vectors, so the order within a table counts too and has to be the
// one accountCodeFields returns.
std::map<std::string, std::vector<std::string>> expectedMarks() {
    std::map<std::string, std::vector<std::string>> m;
    m["ar001"] = {"ar112"};
    m["ar002"] = {"ar212"};
    m["ar003"] = names("ar", {312, 314, 316, 318, 320});
    m["ar004"] = {"ar408", "ar409"};
    m["ar005"] = {"ar509", "ar510", "ar513"};
    m["ar006"] = {"ar607", "ar608"};
    m["cu003"] = range("cu", 370, 398, 2);
    m["gl001"] = {"gl1d7"};
    m["gl003"] = {"gl301"};
    for (const char* t : {"gl004", "gl004x2", "gl004x3", "gl004x4", "gl004x5", "gl004x6",
                          "gl004x7", "gl004x8", "gl004x9"})
        m[t] = {"gl401"};
    // Starts with gl502; the loop adds 3 to 161 without 158, which is 158 more names and 159 in
    // all.
    std::vector<std::string> integration = {"gl502"};
    for (int n = 3; n <= 161; ++n) {
        if (n == 158) continue;
        // Two places follow gl5, so numbers from 100 on turn their tens into a letter: 3 gives
        // gl503, 45 gives gl545, 100 gives gl5a0, 123 gives gl5c3 and 161 gives gl5g1. The skipped
        // 158 would be gl5f8.
        std::string name = n < 100 ? "gl5" + std::string(n < 10 ? "0" : "") + std::to_string(n)
                                   : "gl5" + std::string(1, char('a' + (n - 100) / 10)) +
                                         std::to_string(n % 10);
        integration.push_back(name);
    }
    m["gl005"] = integration;
    m["gl006"] = {"gl607"};
    m["gl006h"] = {"gl601"};
    m["gl007"] = {"gl701"};
    std::vector<std::string> models = range("mt", 115, 129);
    for (const std::string& f : names("mt", {145, 146})) models.push_back(f);
    // The gap is meant to be checked too: mt147 is not in the list, so marking it would fail the
    // comparison.
    for (const std::string& f : range("mt", 148, 154)) models.push_back(f);
    m["mt001"] = models;
    std::vector<std::string> roles = range("op", 108, 117);
    for (const std::string& f : range("op", 121, 158)) roles.push_back(f);
    m["op001"] = roles;
    // The invoice register: the 38 distribution accounts and the bank of a
    // payment taken at entry, in field-name order.
    m["pa003"] = names("pa", {312, 314, 316, 318, 320, 343, 345, 347, 349, 351, 352, 353, 356,
                              359, 362, 365, 369, 371, 373, 375, 377, 379, 381, 383, 385, 387,
                              389, 391, 393, 395, 397, 399});
    // These seven bring the 32 names above to 39, the 38 accounts and the bank. They come last
    // because a letter sorts after the digits, pa3a1 after pa399.
    for (const char* f : {"pa3a1", "pa3a3", "pa3a5", "pa3a7", "pa3a9", "pa3b1", "pa3b3"})
        m["pa003"].push_back(f);
    m["pa004"] = {"pa407"};
    m["pa005"] = {"pa509"};
    m["pa006"] = {"pa607", "pa608"};
    m["pa007"] = {"pa713"};
    m["pa008"] = {"pa813"};
    m["pa009"] = {"pa913"};
    m["py001"] = {"py125", "py1b5", "py1b7", "py1b9", "py1c1", "py1c3", "py1b1",
                  "py1c5", "py1c7", "py1b2", "py1b3", "py1c9", "py1d1", "py1d3",
                  "py1d5", "py1b4", "py1g2", "py1g3", "py159", "py160", "py161",
                  "py162", "py1e3", "py143", "py1d8", "py1e0", "py1e1", "py1f2"};
    m["py005"] = names("py", {512, 551, 552, 553, 554, 555, 557, 559, 561, 563, 565, 567, 569,
                              571, 573, 575});
    m["py006"] = range("py", 601, 624);
    m["su001"] = names("su", {118, 158, 159, 160, 161});
    return m;
}

TEST(AccountMarks, EveryTableThatHoldsAccountCodesIsMarkedFieldByField) {
    const auto catalogue = declareAllTables();
    std::map<std::string, std::vector<std::string>> marked;
    for (const ledger::AccountCodeField& f : ledger::accountCodeFields(*catalogue))
        marked[f.table].push_back(f.field);
    const auto expected = expectedMarks();
    // Looking up marked[table] adds an empty list for an expected table without marks, which then
    // fails the comparison. The loop after this one catches the opposite case, a marked table
    // nobody expected.
    for (const auto& [table, fields] : expected) EXPECT_EQ(fields, marked[table]) << table;
    for (const auto& [table, fields] : marked)
        EXPECT_TRUE(expected.count(table)) << table << " is marked but not expected";
    // A plain count beside the generated list, so a slip in the loop that builds the gl005 names
    // does not go unnoticed.
    EXPECT_EQ(159u, marked["gl005"].size());
    // A marked field without a company field would be skipped: none is.
    for (const db::TableDecl& t : catalogue->tables(db::DatabaseKind::Company))
        for (const db::FieldDecl& f : t.fields)
            if (f.accountCode) {
                EXPECT_FALSE(t.companyField.empty()) << t.name;
            }
}

// Puts one row for each of two companies in every marked table, with 4010 in each marked field,
// renames 4010 in company 00001 and checks both rows. The fields come from the catalogue, so a
// newly marked one is covered without a change here.
TEST(AccountMarks, ARenameReachesOneRowOfEveryMarkedTableOfTheCompanyOnly) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    const auto catalogue = declareAllTables();
    db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, true));
    db::Location location(installation, "LOC1", true);
    db::Session session(location);
    const auto fields = ledger::accountCodeFields(*catalogue);
    // The field list names a table once for each of its fields, gl005 159 times; the set brings
    // that down to one visit per table.
    std::set<std::string> tables;
    for (const auto& f : fields) tables.insert(f.table);
    std::map<std::string, long long> ours, theirs;
    for (const std::string& t : tables) {
        const db::TableDecl* decl = catalogue->find(db::DatabaseKind::Company, t);
        for (const char* company : {"00001", "00002"}) {
            db::FieldValues values = {{decl->companyField, Value::character(company)}};
            for (const auto& f : fields)
                if (f.table == t) values.emplace_back(f.field, Value::character("4010"));
            db::Cursor& c = session.use(t, "fill");
            // After the append the cursor stands on the new row, and its record number is kept for
            // finding the same row again after the rename.
            c.append(values);
            (std::string(company) == "00001" ? ours : theirs)[t] = c.recno();
            session.close("fill");
        }
    }
    // The account to be renamed, a row apart from the gl001 rows of the loop, which hold 4010 only
    // in their marked field. It begins as 9999 and gets its real code below.
    session.use("gl001", "fill").append({{"gl100", Value::character("00001")},
                                         {"gl101", Value::character("9999")}});
    session.close("fill");
    const long long account = [&] {
        db::Cursor& c = session.use("gl001", "find");
        // The row wanted was the last one appended, so the bottom of the table is the way to it;
        // appending another gl001 row in between would pick the wrong account.
        c.goBottom();
        const long long r = c.recno();
        session.close("find");
        return r;
    }();
    // The marked gl001 row of the company holds 4010 as its cost-of-sale
    // link; the account renamed is another one whose code is 4010.
    db::Cursor& gl001 = session.use("gl001", "edit");
    gl001.go(account);
    gl001.replace("gl101", Value::character("4010"));
    session.close("edit");

    // The account is given by record number, and its old code, 4010, is read from that row; this
    // is why the code had to be set first.
    const ledger::AccountChange change = ledger::renameAccount(session, "00001", account, "4010A");
    // Stops the test at once, as the checks below would only repeat the failure for each field.
    ASSERT_EQ(ledger::AccountChangeOutcome::Done, change.outcome);
    for (const auto& f : fields) {
        db::Cursor& c = session.use(f.table, "check");
        c.go(ours[f.table]);
        EXPECT_EQ("4010A", c.text(f.field)) << f.table << "." << f.field;
        // The same cursor moves to the other company's row, which held the same code and must
        // still hold it; this is what shows that the rename keeps to one company.
        c.go(theirs[f.table]);
        EXPECT_EQ("4010", c.text(f.field)) << f.table << "." << f.field;
        session.close("check");
    }
}

}  // namespace
}  // namespace torq::app
