// Repair-order closings in several running copies of the program: the
// helpers are this test program again, running only RoCloseChild. Two
// copies that loaded the same document close it once; a copy killed at
// random moments while it closes 200 documents leaves each one either open
// with none of its rows or closed with all of them, and its counters agree.
// Parts invoices, whose lines are product lines, are held to the same.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "receivables/ro_close_receivable.h"
#include "service/ro_auto_close.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/lookup_tables.h"
#include "support/receivable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::receivables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* kVin = "1FTFW1E50MFA00001";
constexpr int kCrashDocuments = 200;
constexpr long long kStartingStock = 1000;  // P1's one layer, at 5.000

std::shared_ptr<db::Catalogue> closingCatalogue() {
    auto catalogue = receivableCatalogue();
    ledger::declareTables(*catalogue);
    service::declareTables(*catalogue);
    shell::declareLookupTables(*catalogue);
    parts::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    return catalogue;
}

service::ClosingContext closingContext() {
    return {kCompany, {"CAN", "ON ", std::string(120, '0')}};
}

// Runs `work` again while a row or database it needs stays held by the
// other copy past the wait, as a user answers Retry to "in use".
template <class Work>
auto retryingWhileHeld(Work work) {
    for (;;) {
        try {
            return work();
        } catch (const db::DbError& e) {
            if (e.number() != db::err::kRecordInUse && e.number() != db::err::kFileInUseByAnother)
                throw;
        }
    }
}

std::string documentOf(int n) {
    return utf8::padLeft(std::to_string(n), 7, "0");
}
// Every third document's VIN is not the customer's: it gets a new customer.
bool newCustomerOf(int n) {
    return n % 3 == 0;
}
// Every even document was done on the stock vehicle ST1.
bool onStockVehicle(int n) {
    return n % 2 == 0;
}
// Each document sells one P1 at 10.00 and n cents.
Decimal priceOf(int n) {
    return Decimal::parse("10.00") + Decimal::fromInt(n) * Decimal::parse("0.01");
}

// The helper's side, one command a line, one answer a line:
//   load <number>   the document as the screen loads it: "loaded"
//   close           closes the loaded one paid in cash in full: "closed" or
//                   the message
//   all             "started", closes every open document one by one, "done"
//   range <a> <b>   "started", closes documents a to b one by one, "done"
TORQ_CHILD(RoCloseChild) {
    db::Installation installation(folder, closingCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    using torq::testing::reply;
    std::optional<service::ClosingDocument> loaded;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command == "load") {
            std::string document;
            std::getline(words >> std::ws, document);
            loaded = service::loadClosingDocument(session, closingContext(), document);
            reply(loaded ? "loaded" : "missing");
        } else if (command == "close" && loaded) {
            service::ClosingPayment cash;
            cash.ticked.fill(false);
            cash.ticked[0] = true;
            cash.kind = "CASH";
            cash.amount = loaded->taxes.customerTotal;
            const service::ClosingOutcome out = retryingWhileHeld([&] {
                return service::closeRepairOrder(session, closingContext(), *loaded, cash,
                                                 repairOrderClosingSteps());
            });
            reply(out.closed ? "closed" : out.message);
        } else if (command == "range") {
            int from = 0, to = 0;
            words >> from >> to;
            reply("started");
            for (int n = from; n <= to; ++n) {
                retryingWhileHeld([&] {
                    const auto d =
                        service::loadClosingDocument(session, closingContext(), documentOf(n));
                    if (!d) return;
                    service::ClosingPayment cash;
                    cash.ticked.fill(false);
                    cash.ticked[0] = true;
                    cash.kind = "CASH";
                    cash.amount = d->taxes.customerTotal;
                    service::closeRepairOrder(session, closingContext(), *d, cash,
                                              repairOrderClosingSteps());
                });
            }
            reply("done");
        } else if (command == "all") {
            // "started" once the documents are listed, so that a kill
            // soon after it falls among the closings.
            const auto rows = service::autoClosingRows(session, closingContext());
            reply("started");
            for (const service::AutoClosingRow& row : rows)
                service::autoCloseDocument(session, closingContext(), row.recno,
                                           repairOrderClosingSteps());
            reply("done");
        } else {
            reply("unknown");
        }
    });
}

class RoCloseProcessesTest : public ReceivableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return closingCatalogue(); }

    void SetUp() override {
        ReceivableTest::SetUp();
        db::Session::Transaction unit(*session_);
        session_->use("gl005").append({{"gl500", Value::character(kCompany)},
                                       {"gl528", Value::character("1200")},
                                       {"gl576", Value::character("1001")}});
        session_->use("de001").append({{"de1o4", Value::logical(false)}});
        session_->use("cu001").append({{"cu100", Value::character(kCompany)},
                                       {"cu1d9", Value::character(kCustomer)},
                                       {"cu101", Value::character(kVin)}});
        session_->use("pt001").append(
            {{"pt100", Value::character(kCompany)},
             {"pt101", Value::character("P1")},
             {"pt111", Value::numeric(Decimal::fromInt(kStartingStock))},
             {"pt112", Value::numeric(Decimal::parse("5.000"))},
             {"pt121", Value::numeric(Decimal::fromInt(kStartingStock))},
             {"pt124", Value::numeric(Decimal::fromInt(kStartingStock))}});
        session_->use("ve001").append(
            {{"ve100", Value::character("SEQ1")}, {"ve111", Value::character("ST1")}});
        unit.commit();
        session_->closeAll();
    }

    // Open orders 1..count selling one P1 at 10.00 + n cents, no tax; with
    // `partsInvoices` parts invoices "PT" selling it on a product line.
    void orders(int count, bool partsInvoices = false) {
        partsInvoices_ = partsInvoices;
        db::Session::Transaction unit(*session_);
        db::Cursor& c = session_->use("oe001", "t_orders");
        for (int n = 1; n <= count; ++n)
            c.append({{"oe100", Value::character(kCompany)},
                      {"oe101", Value::character(documentOf(n))},
                      {"oe146", Value::character(partsInvoices ? "PT" : "RO")},
                      {"oe154", Value::character(kCustomer)},
                      {"oe103", Value::character(newCustomerOf(n) ? "NOT-ON-FILE" : kVin)},
                      {"oe127", Value::numeric(Decimal::fromInt(10))},
                      {"oe128", Value::numeric(Decimal::fromInt(20))},
                      {"oe131", Value::date(Date::fromYmd(2024, 5, 2))},
                      {"oe184", Value::character(onStockVehicle(n) ? "ST1" : "")}});
        db::Cursor& lines = session_->use(partsInvoices ? "oe004" : "oe003", "t_parts");
        for (int n = 1; n <= count; ++n) {
            if (partsInvoices) {
                lines.append({{"oe400", Value::character(kCompany)},
                              {"oe401", Value::character(documentOf(n))},
                              {"oe402", Value::numeric(Decimal::fromInt(1))},
                              {"oe404", Value::character("P1")},
                              {"oe407", Value::numeric(Decimal::fromInt(1))},
                              {"oe408", Value::numeric(priceOf(n))}});
                continue;
            }
            lines.append({{"oe300", Value::character(kCompany)},
                          {"oe301", Value::character(documentOf(n))},
                          {"oe302", Value::numeric(Decimal::fromInt(1))},
                          {"oe303", Value::numeric(Decimal::fromInt(1))},
                          {"oe304", Value::character("P1")},
                          {"oe307", Value::numeric(Decimal::fromInt(1))},
                          {"oe308", Value::numeric(priceOf(n))}});
        }
        unit.commit();
        session_->close("t_orders");
        session_->close("t_parts");
    }

    torq::testing::ChildProcess startChild() const {
        return torq::testing::startChild("RoCloseChild", root_.string());
    }

    // Each document open with none of its rows or closed with all of them;
    // the sync and customer counters give exactly the closed ones' numbers.
    int expectEachDocumentWholeOrUntouched(int count) {
        auto s = newSession();
        s->setDeleted(true);
        // The live header of each document: open in oe001 or closed out
        // to oe001h, never in both.
        std::map<std::string, std::map<std::string, Value>> headers;
        std::map<std::string, int> places;
        for (const char* table : {"oe001", "oe001h"}) {
            db::Cursor& c = s->use(table);
            for (c.goTop(); !c.eof(); c.skip()) {
                ++places[c.text("oe101")];
                headers[c.text("oe101")] = {{"oe147", c.value("oe147")},
                                            {"oe154", c.value("oe154")},
                                            {"oe137", c.value("oe137")},
                                            {"where", Value::character(table)}};
            }
            s->close(table);
        }
        const auto countBy = [&](const char* table, const char* field) {
            std::map<std::string, int> n;
            db::Cursor& c = s->use(table);
            for (c.goTop(); !c.eof(); c.skip()) ++n[c.text(field)];
            s->close(table);
            return n;
        };
        auto open = countBy("ar001", "ar102");
        auto history = countBy("ar002", "ar202");
        auto applied = countBy("ar005", "ar502");
        auto customers = countBy("cu001", "cu1d9");
        auto deposits = countBy("ar004", "ar401");
        auto currentLines = partsInvoices_ ? countBy("oe004", "oe401") : countBy("oe003", "oe301");
        auto historyLines =
            partsInvoices_ ? countBy("oe004h", "oe401") : countBy("oe003h", "oe301");
        // The parts journal by document, and the stock it leaves.
        std::map<std::string, int> sold;
        long long soldTotal = 0;
        {
            db::Cursor& c = s->use("pt007");
            for (c.goTop(); !c.eof(); c.skip()) {
                EXPECT_EQ("INV", std::string(utf8::trim(c.text("pt703"))));
                ++sold[utf8::padLeft(std::to_string(c.integer("pt707")), 7, "0")];
                soldTotal += c.integer("pt706");
            }
            s->close("pt007");
        }
        std::map<std::string, int> charged;
        Decimal chargedTotal;
        {
            db::Cursor& c = s->use("ve002");
            for (c.goTop(); !c.eof(); c.skip()) {
                ++charged[c.text("ve201")];
                chargedTotal = chargedTotal + c.decimal("ve205");
            }
            s->close("ve002");
        }
        int closed = 0, made = 0, depositCount = 0;
        for (const auto& [k, v] : deposits) depositCount += v;
        for (int n = 1; n <= count; ++n) {
            const std::string doc = documentOf(n);
            SCOPED_TRACE(doc);
            EXPECT_EQ(1, places[doc]);
            if (places[doc] != 1) continue;
            auto& h = headers[doc];
            const std::string customer(utf8::trimRight(h["oe154"].asString()));
            if (utf8::trim(h["oe147"].asString()) == "H") {
                ++closed;
                EXPECT_EQ("oe001h", h["where"].asString());
                EXPECT_EQ(0, currentLines[doc]);
                EXPECT_EQ(1, historyLines[doc]);
                EXPECT_EQ(1, sold[doc]);
                EXPECT_EQ(onStockVehicle(n) ? 1 : 0, charged[doc]);
                EXPECT_EQ(0, open[doc]);
                EXPECT_EQ(2, history[doc]);
                EXPECT_EQ(1, applied[doc]);
                EXPECT_EQ("CASH", std::string(utf8::trim(h["oe137"].asString())));
                if (newCustomerOf(n)) {
                    ++made;
                    EXPECT_EQ(0u, customer.rfind("V-", 0)) << customer;
                    EXPECT_EQ(1, customers[customer]);
                } else {
                    EXPECT_EQ(kCustomer, customer);
                }
            } else {
                EXPECT_EQ("oe001", h["where"].asString());
                EXPECT_EQ(1, currentLines[doc]);
                EXPECT_EQ(0, historyLines[doc] + sold[doc] + charged[doc]);
                EXPECT_EQ(0, open[doc] + history[doc] + applied[doc]);
                EXPECT_EQ(kCustomer, customer);
                EXPECT_EQ("", std::string(utf8::trim(h["oe137"].asString())));
            }
        }
        EXPECT_EQ(closed, depositCount);
        // P1's layers, on hand and sales figure agree with its journal; the
        // stock vehicle carries exactly its cost lines.
        {
            db::Cursor& p = s->use("pt001");
            p.goTop();
            EXPECT_EQ(kStartingStock - soldTotal, p.integer("pt111"));
            EXPECT_EQ(0, p.integer("pt113"));
            EXPECT_EQ(kStartingStock - soldTotal, p.integer("pt121"));
            EXPECT_EQ(kStartingStock - soldTotal, p.integer("pt124"));
            s->close("pt001");
            db::Cursor& f = s->use("pt002");
            f.goTop();
            EXPECT_EQ(soldTotal, f.eof() ? 0 : f.integer("pt207"));
            s->close("pt002");
            db::Cursor& v = s->use("ve001");
            v.goTop();
            EXPECT_EQ(chargedTotal, v.decimal("ve126"));
            s->close("ve001");
        }
        EXPECT_EQ(closed, soldTotal);
        EXPECT_EQ(size_t(1 + made), customers.size());
        const auto sync = db::readCounter(*s, shell::counterRow(kCompany, "025"));
        EXPECT_EQ(closed, sync.value_or(0));
        const auto numbers = db::readCounter(*s, shell::counterRow(kCompany, "001"));
        EXPECT_EQ(made, numbers ? *numbers - 999999 : 0);
        return closed;
    }

    // Two copies load each document and close it at once: one closes it,
    // the other is told another user did.
    void closeEachFromTwoCopies(int count) {
        session_.reset();
        torq::testing::ChildProcess first = startChild();
        torq::testing::ChildProcess second = startChild();
        for (int n = 1; n <= count; ++n) {
            SCOPED_TRACE(documentOf(n));
            ASSERT_EQ("loaded", first.send("load " + documentOf(n)));
            ASSERT_EQ("loaded", second.send("load " + documentOf(n)));
            first.post("close");
            second.post("close");
            const std::string a = first.answer(seconds(60)), b = second.answer(seconds(60));
            const std::string refused =
                "R.O. #" + documentOf(n) + " HAS ALREADY BEEN CLOSED BY ANOTHER USER";
            EXPECT_TRUE((a == "closed" && b == refused) || (a == refused && b == "closed"))
                << a << " / " << b;
        }
        session_ = newSession();
        EXPECT_EQ(count, expectEachDocumentWholeOrUntouched(count));
    }

    // A copy running `command` over the documents is killed at random
    // moments, round after round; after each kill every document is whole
    // or untouched, and a last run closes the rest.
    void killWhileClosing(const std::string& command, int count) {
        session_.reset();
        std::mt19937 random(6502);
        int killedMidway = 0, killedAfterACommit = 0, closed = 0;
        // The window grows while a round closes nothing, so that on a slow
        // machine the kills still fall between the closings, not before them.
        int window = 120;
        for (int round = 0; round < 30 && closed < count; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            bool done = false;
            {
                torq::testing::ChildProcess child = startChild();
                child.post(command);
                ASSERT_EQ("started", child.answer(seconds(60)));
                std::this_thread::sleep_for(milliseconds(5 + random() % window));
                done = child.answer(milliseconds(0)) == "done";
                child.killHard();
            }
            const int before = closed;
            closed = expectEachDocumentWholeOrUntouched(count);
            EXPECT_LE(before, closed);
            if (done) {
                EXPECT_EQ(count, closed);
            }
            killedMidway += !done;
            killedAfterACommit += !done && closed > before;
            if (closed == before) window = std::min(window * 2, 4000);
        }
        // A last run to the end closes the rest.
        {
            torq::testing::ChildProcess child = startChild();
            ASSERT_EQ("started", child.send(command));
            ASSERT_EQ("done", child.answer(seconds(600)));
        }
        EXPECT_EQ(count, expectEachDocumentWholeOrUntouched(count));
        EXPECT_LT(0, killedMidway);
        EXPECT_LT(0, killedAfterACommit);
        std::printf("kills midway %d, of them after a closing %d, closed before the last run %d\n",
                    killedMidway, killedAfterACommit, closed);
    }

    bool partsInvoices_ = false;
};

TEST_F(RoCloseProcessesTest, TwoCopiesClosingOneDocumentCloseItOnce) {
    constexpr int kDocuments = 20;
    orders(kDocuments);
    closeEachFromTwoCopies(kDocuments);
}

TEST_F(RoCloseProcessesTest, TwoCopiesClosingOnePartsInvoiceCloseItOnce) {
    constexpr int kDocuments = 20;
    orders(kDocuments, true);
    closeEachFromTwoCopies(kDocuments);
}

TEST_F(RoCloseProcessesTest, TwoCopiesClosingADocumentEachOfOnePartKeepItsLayersWithItsJournal) {
    constexpr int kDocuments = 200;
    orders(kDocuments);
    session_.reset();
    torq::testing::ChildProcess first = startChild();
    torq::testing::ChildProcess second = startChild();
    first.post("range 1 100");
    second.post("range 101 200");
    ASSERT_EQ("started", first.answer(seconds(60)));
    ASSERT_EQ("started", second.answer(seconds(60)));
    ASSERT_EQ("done", first.answer(seconds(600)));
    ASSERT_EQ("done", second.answer(seconds(600)));
    session_ = newSession();
    EXPECT_EQ(kDocuments, expectEachDocumentWholeOrUntouched(kDocuments));
}

TEST_F(RoCloseProcessesTest, AKilledCopyLeavesEachDocumentOpenAndUntouchedOrClosedWhole) {
    orders(kCrashDocuments);
    killWhileClosing("all", kCrashDocuments);
}

TEST_F(RoCloseProcessesTest, AKilledCopyLeavesEachPartsInvoiceOpenAndUntouchedOrClosedWhole) {
    orders(kCrashDocuments, true);
    killWhileClosing("range 1 " + std::to_string(kCrashDocuments), kCrashDocuments);
}

}  // namespace
}  // namespace torq::receivables
