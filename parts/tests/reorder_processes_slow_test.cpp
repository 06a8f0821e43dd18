// The re-order recount beside other running copies: one copy recounting
// while another receives stock on the same parts ends with every
// warehouse's available = on hand - allocated and every receipt's stock
// kept; a copy killed while it recounts leaves each part with all its new
// figures or all its old ones. The copies are this test program again,
// running only ReorderChild.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "parts/part54.h"
#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/report_parts.h"

namespace torq::parts {
namespace {

using testing::kCompany;
using torq::testing::reply;

constexpr int kParts = 60;

std::string number(int i) {
    return "R-" + std::to_string(100 + i);
}

// Runs `work`, again while the other copy holds the database or a row
// past the wait, as a user answers Retry to "in use".
template <class Work>
void retrying(Work work) {
    for (;;) {
        try {
            work();
            return;
        } catch (const db::DbError& e) {
            if (e.number() != db::err::kRecordInUse && e.number() != db::err::kFileInUseByAnother)
                throw;
        }
    }
}

// "recount <runs>": "started", then that many whole runs of the re-order
// list, each run again until it reaches its end, then "done"; "receive <count> <seed>":
// that many receipts of 1 to 5 on random parts, "started" after the first
// and "done" at the end.
TORQ_CHILD(ReorderChild) {
    db::Installation installation(folder, testing::partsCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream& words) {
        if (verb == "recount") {
            int runs = 0;
            words >> runs;
            ReorderRequest request;
            request.company = kCompany;
            request.make = "RO";
            request.today = Date::fromYmd(2026, 3, 15);
            reply("started");
            for (int run = 0; run < runs; ++run) {
                bool whole = false;
                while (!whole) retrying([&] { whole = !part54(session, request).stopped; });
            }
            reply("done");
            return;
        }
        int count = 0;
        unsigned seed = 0;
        words >> count >> seed;
        std::mt19937 random(seed);
        for (int i = 0; i < count; ++i) {
            Movement m;
            m.type = "REC";
            m.quantity = 1 + static_cast<long long>(random() % 5);
            m.cost = Decimal::parse("1.000");
            m.date = Date::fromYmd(2026, 3, 1);
            m.warehouse = random() % 2 ? "Main" : "ALT-1";
            const std::string part = number(int(random() % kParts));
            retrying([&] { update_parts(session, kCompany, part, m); });
            if (i == 0) reply("started");
        }
        reply("done");
    });
}

class ReorderProcessesTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        // Each part: 10 in Main, a repair-order line of 2 and an open order
        // line of 5, none of it counted yet.
        session_->use("oe001", "setup")
            .append({{"oe100", Value::character(kCompany)},
                     {"oe101", Value::character("RO1")},
                     {"oe146", Value::character("RO")}});
        session_->use("po001", "setup_po")
            .append({{"po100", Value::character(kCompany)},
                     {"po101", Value::character("P1")},
                     {"po133", Value::character(" ")}});
        for (int i = 0; i < kParts; ++i) {
            testing::ReportPart p;
            p.number = number(i);
            p.make = "RO";
            p.layers = testing::layers({{10, "1.000"}});
            p.onHand = {10, 0, 0, 0};
            testing::addReportPart(*session_, p);
            session_->use("oe003", "line")
                .append({{"oe300", Value::character(kCompany)},
                         {"oe301", Value::character("RO1")},
                         {"oe304", Value::character(p.number)},
                         {"oe307", Value::numeric(Decimal::fromInt(2))}});
            session_->close("line");
            session_->use("po002", "line")
                .append({{"po200", Value::character(kCompany)},
                         {"po201", Value::character("P1")},
                         {"po203", Value::character(p.number)},
                         {"po206", Value::numeric(Decimal::fromInt(5))}});
            session_->close("line");
        }
        session_->close("setup");
        session_->close("setup_po");
        // Make the parts' available figures what the postings keep: on hand.
        db::Cursor& parts = session_->use("pt001", "fix");
        for (parts.goTop(); !parts.eof(); parts.skip())
            parts.replace({{"pt124", Value::numeric(parts.decimal("pt121"))}});
        session_->close("fix");
        session_.reset();
    }

    torq::testing::ChildProcess startChild() const {
        return torq::testing::startChild("ReorderChild", root_.string());
    }

    // Each part's figures, warehouse by warehouse: on hand, on order,
    // allocated, available.
    struct Figures {
        std::array<long long, 4> onHand{}, onOrder{}, allocated{}, available{};
        long long layers = 0;
    };
    std::map<std::string, Figures> figures() {
        auto session = newSession();
        db::Cursor& c = session->use("pt001", "read");
        std::map<std::string, Figures> out;
        const char* fields[4][4] = {{"pt121", "pt122", "pt123", "pt124"},
                                    {"pt163", "pt164", "pt165", "pt166"},
                                    {"pt167", "pt168", "pt169", "pt170"},
                                    {"pt171", "pt172", "pt173", "pt174"}};
        for (c.goTop(); !c.eof(); c.skip()) {
            Figures f;
            for (size_t w = 0; w < 4; ++w) {
                f.onHand[w] = c.decimal(fields[w][0]).scaled(0);
                f.onOrder[w] = c.decimal(fields[w][1]).scaled(0);
                f.allocated[w] = c.decimal(fields[w][2]).scaled(0);
                f.available[w] = c.decimal(fields[w][3]).scaled(0);
            }
            for (const Layer& l : readLayers(c)) f.layers += l.quantity;
            out[c.text("pt101")] = f;
        }
        return out;
    }
};

TEST_F(ReorderProcessesTest, ARecountBesideReceiptsKeepsEveryReceiptAndAvailableTrue) {
    torq::testing::ChildProcess recount = startChild();
    torq::testing::ChildProcess receive = startChild();
    receive.post("receive 300 7");
    recount.post("recount 5");
    for (auto* child : {&receive, &recount}) {
        ASSERT_EQ("started", child->answer(std::chrono::seconds(120)));
        ASSERT_EQ("done", child->answer(std::chrono::seconds(600)));
    }
    long long received = 0;
    for (const auto& [part, f] : figures()) {
        for (size_t w = 0; w < 4; ++w)
            EXPECT_EQ(f.onHand[w] - f.allocated[w], f.available[w]) << part << " warehouse " << w;
        EXPECT_EQ(2, f.allocated[0]) << part;
        EXPECT_EQ(5, f.onOrder[0]) << part;
        EXPECT_EQ(f.layers, f.onHand[0] + f.onHand[1] + f.onHand[2] + f.onHand[3]) << part;
        received += f.layers - 10;
    }
    // Every receipt's stock is there: what the journal took in.
    session_ = newSession();
    long long journal = 0;
    db::Cursor& rows = session_->use("pt007", "read");
    for (rows.goTop(); !rows.eof(); rows.skip()) journal += rows.decimal("pt705").scaled(0);
    EXPECT_EQ(journal, received);
    EXPECT_LT(0, received);
}

TEST_F(ReorderProcessesTest, ACopyKilledWhileItRecountsLeavesEachPartWhole) {
    std::mt19937 random(91);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            torq::testing::ChildProcess child = startChild();
            child.post("recount 1");
            ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
            child.killHard();
        }
        for (const auto& [part, f] : figures()) {
            const bool recounted = f.allocated[0] == 2;
            EXPECT_EQ(recounted ? 5 : 0, f.onOrder[0]) << part;
            EXPECT_EQ(recounted ? 8 : 10, f.available[0]) << part;
            EXPECT_EQ(recounted ? 2 : 0, f.allocated[0]) << part;
        }
    }
}

}  // namespace
}  // namespace torq::parts
