// Movements of one part from two running copies at once, and from a copy
// killed in the middle: whatever interleaving or crash, the part's layer
// total is the journal's quantity in less its quantity out, each alternate
// warehouse's on hand is its own journal rows' balance, and the part has one
// receipts-history row. The copies are this test program again, running
// only StockChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "support/parts_fixture.h"

namespace torq::parts {
namespace {

using testing::kCompany;

// Books `m` on "P-100"; a row or database the other copy holds past the
// wait is tried again, as a user answers Retry to "in use".
void book(db::Session& session, const Movement& m) {
    for (;;) {
        try {
            update_parts(session, kCompany, "P-100", m);
            return;
        } catch (const db::DbError& e) {
            if (e.number() != db::err::kRecordInUse && e.number() != db::err::kFileInUseByAnother)
                throw;
        }
    }
}

// `count` random receipts, withdrawals and returns of "P-100", in every
// warehouse, from `seed`.
void bookRandomMovements(db::Session& session, int count, unsigned seed,
                         const std::function<void()>& afterFirst = {}) {
    std::mt19937 random(seed);
    const char* types[] = {"REC", "WDL", "RET"};
    const char* warehouses[] = {"Main", "", "ALT-1", "ALT-2", "ALT-3"};
    for (int i = 0; i < count; ++i) {
        Movement m;
        m.type = types[random() % 3];
        m.quantity = 1 + static_cast<long long>(random() % 20);
        if (m.type != "RET" && random() % 5 == 0) m.quantity = -m.quantity;
        m.cost = Decimal::fromScaled(1000 + static_cast<long long>(random() % 4000), 3);
        m.date = Date::fromYmd(2026, 1 + static_cast<int>(random() % 12), 1);
        m.warehouse = warehouses[random() % 5];
        m.description = "RANDOM";
        m.user = "CHILD";
        book(session, m);
        if (i == 0 && afterFirst) afterFirst();
    }
}

using torq::testing::reply;

// The helper's side: "run <count> <seed>" answers "started" after the first
// movement and "done" at the end.
TORQ_CHILD(StockChild) {
    db::Installation installation(folder, testing::partsCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream& words) {
        int count = 0;
        unsigned seed = 0;
        words >> count >> seed;
        if (verb == "take") {
            // A withdrawal of `count` from "Main", limited to its stock.
            Movement m;
            m.type = "WDL";
            m.quantity = count;
            m.cost = Decimal::parse("2.000");
            m.date = Date::fromYmd(2026, 1, 1);
            m.limitToOnHand = true;
            try {
                book(session, m);
                reply("booked");
            } catch (const StockError&) {
                reply("refused");
            }
            return;
        }
        bookRandomMovements(session, count, seed, [] { reply("started"); });
        reply("done");
    });
}

class StockConcurrencyTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        addPart({});
    }

    torq::testing::ChildProcess startChild() const {
        return torq::testing::startChild("StockChild", root_.string());
    }

    // The part's figures against its journal; the number of journal rows.
    size_t expectLayersAgreeWithJournal() {
        auto session = newSession();
        std::swap(session, session_);
        const std::vector<JournalRow> journal = journalOf();
        long long total = 0;
        long long alternates[3] = {};
        for (const JournalRow& row : journal) {
            const long long change = row.quantityIn - row.quantityOut;
            total += change;
            const std::optional<Warehouse> w = warehouseOf(row.warehouse);
            if (w && *w != Warehouse::Main) alternates[static_cast<int>(*w) - 1] += change;
        }
        long long layerTotal = 0;
        for (const Layer& layer : layersOf()) layerTotal += layer.quantity;
        EXPECT_EQ(total, layerTotal);
        const testing::Quantities q = quantitiesOf();
        for (int w = 0; w < 3; ++w) EXPECT_EQ(alternates[w], q.onHand[w + 1]) << "ALT-" << w + 1;
        EXPECT_EQ(total - alternates[0] - alternates[1] - alternates[2], q.onHand[0]);
        EXPECT_EQ(1, receiptsRows());
        std::swap(session, session_);
        return journal.size();
    }
};

TEST_F(StockConcurrencyTest, TwoCopiesBookingOnePartKeepItsLayersTrue) {
    session_.reset();
    torq::testing::ChildProcess first = startChild();
    torq::testing::ChildProcess second = startChild();
    first.post("run 500 11");
    second.post("run 500 22");
    for (auto* child : {&first, &second}) {
        ASSERT_EQ("started", child->answer(std::chrono::seconds(60)));
        ASSERT_EQ("done", child->answer(std::chrono::seconds(600)));
    }
    EXPECT_EQ(1000u, expectLayersAgreeWithJournal());
}

TEST_F(StockConcurrencyTest, TwoCopiesTakingTheLastFiveUnitsBookOneAndRefuseTheOther) {
    Movement stock;
    stock.type = "REC";
    stock.quantity = 5;
    stock.cost = Decimal::parse("2.000");
    stock.date = Date::fromYmd(2026, 1, 1);
    update_parts(*session_, kCompany, "P-100", stock);
    session_.reset();
    torq::testing::ChildProcess first = startChild();
    torq::testing::ChildProcess second = startChild();
    first.post("take 5");
    second.post("take 5");
    const std::string answers[] = {first.answer(std::chrono::seconds(60)),
                                   second.answer(std::chrono::seconds(60))};
    EXPECT_EQ(1, std::count(std::begin(answers), std::end(answers), "booked"));
    EXPECT_EQ(1, std::count(std::begin(answers), std::end(answers), "refused"));
    session_ = newSession();
    const Layers layers = layersOf();
    for (const Layer& layer : layers) EXPECT_LE(0, layer.quantity);
    EXPECT_EQ(0, quantitiesOf().onHand[0]);
    EXPECT_EQ(2u, journalOf().size());  // the receipt and the one withdrawal
}

TEST_F(StockConcurrencyTest, ACopyKilledMidMovementLeavesLayersTrue) {
    session_.reset();
    std::mt19937 random(777);
    size_t rows = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            torq::testing::ChildProcess child = startChild();
            std::string command = "run 100000 ";
            command.append(std::to_string(round + 1));
            child.post(command);
            ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
            std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 700));
            child.killHard();
        }
        const size_t now = expectLayersAgreeWithJournal();
        EXPECT_LT(rows, now);
        rows = now;
    }
}

}  // namespace
}  // namespace torq::parts
