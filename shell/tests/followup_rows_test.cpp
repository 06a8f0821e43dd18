// The follow-up rows' append rules: a vehicle's history numbered from 1 in
// the order its events are added, per company and vehicle, deleted rows
// counted, a number taken meanwhile by another writer passed over; journal
// and label rows with their company, type, VIN, user and customer; every
// append inside the writer's unit.
#include "shell/followup_rows.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "support/shell_fixture.h"

namespace torq::shell {
namespace {

using namespace testing;

class FollowUpRowsTest : public ShellTest {
  protected:
    long long event(const char* company, const char* vin, const char* code = "APP") {
        return appendHistoryRow(session(), {company,
                                            vin,
                                            "S-1",
                                            code,
                                            Date::fromYmd(2025, 1, 15),
                                            Date::fromYmd(2025, 1, 15),
                                            "CLERK",
                                            {}});
    }
    // The sequence numbers of a vehicle's rows in HI001A order.
    std::vector<long long> sequences(const char* company, const char* vin) {
        auto reader = newSession();
        reader->setDeleted(false);
        db::Cursor& c = reader->use("hi001");
        c.setOrder("HI001A");
        std::vector<long long> out;
        c.scan([&](db::Cursor& row) {
            if (row.text("hi100") == company && row.text("hi101") == vin)
                out.push_back(row.integer("hi102"));
        });
        return out;
    }
};

TEST_F(FollowUpRowsTest, AVehiclesEventsAreNumberedFromOneAndEachVehicleOnItsOwn) {
    EXPECT_EQ(1, event("00001", "VIN-A"));
    for (int n = 2; n <= 7; ++n) EXPECT_EQ(n, event("00001", "VIN-A"));
    EXPECT_EQ(1, event("00001", "VIN-B"));
    EXPECT_EQ(1, event("00002", "VIN-A"));  // another company's vehicle
    EXPECT_EQ(8, event("00001", "VIN-A"));
    EXPECT_EQ((std::vector<long long>{1, 2, 3, 4, 5, 6, 7, 8}), sequences("00001", "VIN-A"));
}

TEST_F(FollowUpRowsTest, ADeletedRowKeepsItsNumberAndTheNextEventTakesTheOneAfter) {
    event("00001", "VIN-A");
    event("00001", "VIN-A");
    {
        db::Cursor& c = session().use("hi001", "deleting");
        c.goBottom();
        c.markDeleted();
        session().close("deleting");
    }
    EXPECT_EQ(3, event("00001", "VIN-A"));
}

TEST_F(FollowUpRowsTest, TheUniqueTagRefusesARepeatedNumberAndTheWriterTakesTheNext) {
    event("00001", "VIN-A");
    // A number written by another writer past what this one would read.
    add("hi001", {{"hi100", text("00001")},
                  {"hi101", text("VIN-A")},
                  {"hi102", Value::numeric(Decimal::fromInt(2))}});
    try {
        add("hi001", {{"hi100", text("00001")},
                      {"hi101", text("VIN-A")},
                      {"hi102", Value::numeric(Decimal::fromInt(2))}});
        ADD_FAILURE() << "a second row numbered 2";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kUniquenessViolated, e.number());
    }
    EXPECT_EQ(3, event("00001", "VIN-A"));
}

TEST_F(FollowUpRowsTest, AnEventCarriesItsFieldsAndJoinsTheWritersUnit) {
    session().begin();
    FollowUpRows rows(session());
    rows.history({"00001",
                  "VIN-A",
                  "V-0000009",
                  history_event::kServiceVisit,
                  Date::fromYmd(2025, 3, 1),
                  Date::fromYmd(2025, 3, 2),
                  "CASHIER",
                  {{"hi110", text("0001234")},
                   {"hi111", Value::numeric(Decimal::fromInt(45100))},
                   {"hi124", text("W")}}});
    rows.journal({"00001", journal_type::kServiceVisit, "VIN-A", "CASHIER", "V-0000009", ""});
    rows.label({"00001", "2B", "VIN-A", "CASHIER", "V-0000009", ""});
    session().rollback();
    for (const char* table : {"hi001", "jr001", "la001"})
        EXPECT_EQ(0, newSession()->use(table).recordCount()) << table;

    FollowUpRows again(session());
    again.history({"00001",
                   "VIN-A",
                   "V-0000009",
                   history_event::kServiceVisit,
                   Date::fromYmd(2025, 3, 1),
                   Date::fromYmd(2025, 3, 2),
                   "CASHIER",
                   {{"hi110", text("0001234")}, {"hi124", text("W")}}});
    again.journal({"00001", journal_type::kServiceVisit, "VIN-A", "CASHIER", "V-0000009", "DOB"});
    again.label({"00001", "2B", "VIN-A", "CASHIER", "V-0000009", ""});
    auto reader = newSession();
    db::Cursor& h = reader->use("hi001");
    h.goTop();
    EXPECT_EQ(1, h.integer("hi102"));
    EXPECT_EQ("SRV", h.text("hi106"));
    EXPECT_EQ(Date::fromYmd(2025, 3, 1), h.date("hi103"));
    EXPECT_EQ(Date::fromYmd(2025, 3, 2), h.date("hi108"));
    EXPECT_EQ("CASHIER", h.text("hi118"));
    EXPECT_EQ("V-0000009", h.text("hi131"));
    EXPECT_EQ("0001234", h.text("hi110"));
    EXPECT_EQ("W", h.text("hi124"));
    db::Cursor& j = reader->use("jr001");
    j.goTop();
    EXPECT_EQ("00001|2E|VIN-A|CASHIER|V-0000009|DOB",
              j.text("jr100") + "|" + j.text("jr101") + "|" + j.text("jr102") + "|" +
                  j.text("jr103") + "|" + j.text("jr109") + "|" + j.text("jr105"));
    db::Cursor& l = reader->use("la001");
    l.goTop();
    EXPECT_EQ("00001|2B|VIN-A|CASHIER|V-0000009", l.text("la100") + "|" + l.text("la101") + "|" +
                                                      l.text("la102") + "|" + l.text("la103") +
                                                      "|" + l.text("la104"));
}

TEST_F(FollowUpRowsTest, ManyEventsInOneAppendTakeTheNumbersTheyWouldOneAfterAnother) {
    event("00001", "VIN-A");
    event("00001", "VIN-A");
    {
        db::Cursor& c = session().use("hi001", "deleting");
        c.goBottom();
        c.markDeleted();  // VIN-A's 2 still counts
        session().close("deleting");
    }
    for (int n = 0; n < 5; ++n) event("00002", "VIN-A");  // another company's vehicle
    // Enough events that their vehicles' numbers are read in one pass.
    std::vector<HistoryEvent> events;
    const auto add = [&](const std::string& vin) {
        events.push_back({"00001",
                          vin,
                          "S-" + vin,
                          history_event::kLabel,
                          Date::fromYmd(2025, 3, 1),
                          Date::fromYmd(2025, 3, 2),
                          "CLERK",
                          {{"hi132", text("{LABEL}")}}});
    };
    add("VIN-A");
    add("VIN-B");
    for (int n = 0; n < 300; ++n) add("VIN-" + std::to_string(1000 + n));
    add("VIN-A");
    add("VIN-B");
    add("VIN-A");
    std::vector<long long> expected = {3, 1};
    expected.resize(302, 1);
    for (long long n : {4, 2, 5}) expected.push_back(n);
    FollowUpRows rows(session());
    EXPECT_EQ(expected, rows.histories(events));
    EXPECT_EQ((std::vector<long long>{1, 2, 3, 4, 5}), sequences("00001", "VIN-A"));
    EXPECT_EQ((std::vector<long long>{1, 2}), sequences("00001", "VIN-B"));
    EXPECT_EQ((std::vector<long long>{1, 2, 3, 4, 5}), sequences("00002", "VIN-A"));
    // Each row as history() writes it, in the events' order.
    auto reader = newSession();
    db::Cursor& h = reader->use("hi001");
    h.goBottom();
    EXPECT_EQ("00001|VIN-A|5|LAB|S-VIN-A|CLERK|{LABEL}",
              h.text("hi100") + "|" + h.text("hi101") + "|" + std::to_string(h.integer("hi102")) +
                  "|" + h.text("hi106") + "|" + h.text("hi131") + "|" + h.text("hi118") + "|" +
                  h.text("hi132"));
    EXPECT_EQ(Date::fromYmd(2025, 3, 1), h.date("hi103"));
    EXPECT_EQ(Date::fromYmd(2025, 3, 2), h.date("hi108"));
}

TEST_F(FollowUpRowsTest, AWriterKeepingItsNumbersCountsTheRowsAnotherUserAddedBetweenBatches) {
    for (int n = 0; n < 3; ++n) event("00001", "VIN-B");
    const auto batch = [](std::initializer_list<const char*> vins) {
        std::vector<HistoryEvent> events;
        for (const char* vin : vins)
            events.push_back({"00001", vin, "S-1", history_event::kReminder,
                              Date::fromYmd(2025, 3, 1), Date::fromYmd(2025, 3, 1), "CLERK", {}});
        return events;
    };
    FollowUpRows rows(session());
    rows.keepSequences();
    EXPECT_EQ((std::vector<long long>{1, 4, 1}), rows.histories(batch({"VIN-A", "VIN-B", "VIN-C"})));
    // Another user's events between the batches: the next batch reads them,
    // and only the rows added since the last.
    auto other = newSession();
    appendHistoryRow(*other, batch({"VIN-B"}).front());
    appendHistoryRow(*other, batch({"VIN-C"}).front());
    EXPECT_EQ((std::vector<long long>{2, 6, 3, 3}),
              rows.histories(batch({"VIN-A", "VIN-B", "VIN-C", "VIN-A"})));
    EXPECT_EQ((std::vector<long long>{1, 2, 3, 4, 5, 6}), sequences("00001", "VIN-B"));
    EXPECT_EQ((std::vector<long long>{1, 2, 3}), sequences("00001", "VIN-C"));
}

TEST_F(FollowUpRowsTest, JournalAndLabelRowsInOneAppendKeepTheirOrder) {
    FollowUpRows rows(session());
    std::vector<QueueEntry> entries;
    for (const char* vin : {"VIN-C", "VIN-A", "VIN-B"})
        entries.push_back({"00001", "3 ", vin, "CLERK", std::string("S-") + vin, ""});
    rows.journals(entries);
    rows.labels(entries);
    auto reader = newSession();
    const auto read = [&](const char* table, const char* vin, const char* customer) {
        std::vector<std::string> out;
        db::Cursor& c = reader->use(table);
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text(vin) + "|" + c.text(customer));
        return out;
    };
    const std::vector<std::string> expected = {"VIN-C|S-VIN-C", "VIN-A|S-VIN-A", "VIN-B|S-VIN-B"};
    EXPECT_EQ(expected, read("jr001", "jr102", "jr109"));
    EXPECT_EQ(expected, read("la001", "la102", "la104"));
}

TEST_F(FollowUpRowsTest, TheWriterClosesItsTablesAndLeavesTheCallersSelection) {
    session().use("cu001");
    session().use("cp001", "other");
    {
        FollowUpRows rows(session());
        rows.history({"00001", "VIN-A", "", "LAB", Date(), Date(), "", {}});
        rows.journal({"00001", "3 ", "VIN-A", "", "", ""});
        EXPECT_EQ("other", session().selected().alias());
    }
    EXPECT_EQ((std::vector<std::string>{"cu001", "other"}), session().aliases());
}

}  // namespace
}  // namespace torq::shell
