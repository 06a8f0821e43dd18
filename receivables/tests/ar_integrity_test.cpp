// The history integrity check and repair: which history lines fail the
// check, what the repair writes to each line, its audit rows, and that it
// writes nothing for another user.
#include "receivables/ar_integrity.h"

#include "framework/app_ids.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "receivables/receivable_tables.h"
#include "receivables/tests/support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// One history line: invoice, line number, account, currency.
struct Hist {
    const char* invoice;
    int line;
    const char* account;
    const char* currency = "CAN";
};

class Integrity : public ReceivableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = receivableCatalogue();
        framework::declareAuditAndIdTables(*catalogue);
        return catalogue;
    }

    void history(const std::vector<Hist>& lines, const char* customer = kCustomer,
                 const char* company = kCompany) {
        db::Cursor& c = session_->use("ar002", "fixture");
        for (const Hist& h : lines) {
            c.append({{"ar200", Value::character(company)},
                      {"ar201", Value::character(customer)},
                      {"ar202", Value::character(h.invoice)},
                      {"ar203", Value::character(lineNumberText(h.line))},
                      {"ar204", Value::character(h.line == 0 ? "INV" : "REC")},
                      {"ar205", Value::date(day(2024, 5, 1))},
                      {"ar206", Value::numeric(money(h.line == 0 ? "10.00" : "-1.00"))},
                      {"ar207", Value::character(h.currency)},
                      {"ar212", Value::character(h.account)}});
        }
        session_->close("fixture");
    }

    // "account/currency" of every line of the customer, in record order.
    std::vector<std::string> stored(const char* customer = kCustomer) {
        std::vector<std::string> out;
        for (auto& r : rowsWhere("ar002", "ar201", customer))
            out.push_back(textOf(r["ar212"]) + "/" + textOf(r["ar207"]));
        return out;
    }
};

TEST_F(Integrity, CheckAndRepairFollowTheDocumentLinesAccount) {
    const struct {
        const char* name;
        std::vector<Hist> lines;
        bool fails;
        std::vector<std::string> repaired;
        // Only a blank account with no account before it in its invoice is
        // left for the check to find again.
        bool failsAfter = false;
    } cases[] = {
        {"clean", {{"I1", 0, "1200"}, {"I1", 1, "1200"}}, false, {"1200/CAN", "1200/CAN"}},
        {"empty currency", {{"I1", 0, "1200", ""}}, true, {"1200/USA"}},
        {"receipt on another account",
         {{"I1", 0, "1200"}, {"I1", 1, "1300"}},
         true,
         {"1200/CAN", "1200/CAN"}},
        {"document line and first line blank, second C",
         {{"I1", 0, ""}, {"I1", 1, ""}, {"I1", 2, "1400"}},
         true,
         {"1400/CAN", "1400/CAN", "1400/CAN"}},
        {"document line blank alone", {{"I1", 0, ""}}, false, {"/CAN"}},
        {"document line blank, first later line C, second D",
         {{"I1", 0, ""}, {"I1", 1, "1400"}, {"I1", 2, "1500"}},
         true,
         {"1400/CAN", "1400/CAN", "1400/CAN"}},
        // No document line in history: a blank first line keeps its blank
        // rather than the previous invoice's account; a later blank takes
        // the account before it in its own invoice; a filled one stays.
        {"no document line",
         {{"I1", 0, "1200"}, {"I2", 1, ""}, {"I2", 2, "1300"}, {"I2", 3, ""}, {"I2", 4, "1600"}},
         true,
         {"1200/CAN", "/CAN", "1300/CAN", "1300/CAN", "1600/CAN"},
         true},
        {"first line of the customer, no account", {{"I1", 1, ""}}, true, {"/CAN"}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case a customer of its own.
        const std::string customer = "C" + std::to_string(++n);
        history(c.lines, customer.c_str());
        EXPECT_EQ(c.fails, historyIntegrityFails(*session_, kCompany, customer));
        repairHistoryIntegrity(*session_, kCompany, customer, "USA", "SUPERVISOR");
        EXPECT_EQ(c.repaired, stored(customer.c_str()));
        EXPECT_EQ(c.failsAfter, historyIntegrityFails(*session_, kCompany, customer));
    }
}

TEST_F(Integrity, CheckReadsOnlyTheCompanysCustomer) {
    history({{"I1", 0, "1200"}, {"I1", 1, "1300"}}, kCustomer, kOtherCompany);
    history({{"I1", 0, "1200"}, {"I1", 1, ""}}, kOtherCustomer);
    history({{"I1", 0, "1200"}, {"I1", 1, "1200"}});
    EXPECT_FALSE(historyIntegrityFails(*session_, kCompany, kCustomer));
    EXPECT_TRUE(
        repairHistoryIntegrity(*session_, kCompany, kCustomer, "CAN", "SUPERVISOR").empty());
    EXPECT_EQ(std::vector<std::string>({"1200/CAN", "/CAN"}), stored(kOtherCustomer));
    EXPECT_EQ(std::vector<std::string>({"1200/CAN", "1300/CAN", "1200/CAN", "1200/CAN"}), stored());
}

TEST_F(Integrity, RepairWritesOneAuditRowPerChangedField) {
    history({{"I1", 0, "1200", ""}, {"I1", 1, "1300", ""}});
    const auto changes =
        repairHistoryIntegrity(*session_, kCompany, kCustomer, "CAN", " supervisor ");
    ASSERT_EQ(3u, changes.size());
    const auto audit = rows("appaudit");
    ASSERT_EQ(3u, audit.size());
    std::vector<std::string> values;
    for (auto row : audit) {
        EXPECT_EQ("ar002", textOf(row["ccursor"]));
        EXPECT_EQ("supervisor", textOf(row["cuserid"]));
        values.push_back(textOf(row["mvalue"]));
    }
    EXPECT_EQ(std::vector<std::string>({R"([["ar207","CAN",""]])", R"([["ar207","CAN",""]])",
                                        R"([["ar212","1200","1300"]])"}),
              values);
    EXPECT_EQ(std::vector<std::string>({"1200/CAN", "1200/CAN"}), stored());
}

TEST_F(Integrity, AnotherUserRepairsNothing) {
    history({{"I1", 0, "1200", ""}, {"I1", 1, "1300"}});
    for (const char* user : {"", "ADMIN", "SUPERVISORX"}) {
        SCOPED_TRACE(user);
        EXPECT_TRUE(repairHistoryIntegrity(*session_, kCompany, kCustomer, "CAN", user).empty());
        EXPECT_EQ(std::vector<std::string>({"1200/", "1300/CAN"}), stored());
        EXPECT_TRUE(rows("appaudit").empty());
    }
}

TEST_F(Integrity, ARowAnotherUserHoldsRollsTheRepairBack) {
    history({{"I1", 0, "1200", ""}, {"I1", 1, "1300"}});
    auto other = newSession();
    db::Cursor& held = other->use("ar002", "held");
    held.goBottom();
    ASSERT_TRUE(held.lock());
    EXPECT_THROW(repairHistoryIntegrity(*session_, kCompany, kCustomer, "CAN", "SUPERVISOR"),
                 db::DbError);
    held.unlock();
    EXPECT_EQ(std::vector<std::string>({"1200/", "1300/CAN"}), stored());
    EXPECT_TRUE(rows("appaudit").empty());
}

}  // namespace
}  // namespace torq::receivables
