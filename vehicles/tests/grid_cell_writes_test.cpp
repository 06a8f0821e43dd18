// The shared-row writes of the approval and transport cells: one row each,
// under its lock, and nothing written to a row that went or changed or that
// another running copy holds while the user gives up.
#include "shell/grid_cell_writes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "framework/error_handler.h"
#include "framework/error_handler_errors.h"
#include "framework/message_service.h"
#include "platform/testing/child_process.h"
#include "platform/testing/room_tables.h"
#include "vehicles/tests/support/vehicle_company.h"

namespace torq::shell {
namespace {

using vehicles::testing::money;
using vehicles::testing::text;
using vehicles::testing::VehicleCompany;

// Punches live in `tm001` and vehicles in `ve001`, so the vehicle tables get the service room's
// tables beside them. The helper process opens the company with this same catalogue.
std::shared_ptr<db::Catalogue> cellCatalogue() {
    auto catalogue = vehicles::testing::vehicleCatalogue();
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Service});
    return catalogue;
}

class GridCellWritesTest : public ::testing::Test {
  protected:
    VehicleCompany company{cellCatalogue()};

    // Returns the new punch's record number, by which a test names the row to write; `tm112` holds
    // the approved hours.
    long long punch(const char* employee, const char* clocked, const char* approved) {
        return company.add("tm001", {{"tm100", text("VEH")},
                                     {"tm101", text(employee)},
                                     {"tm105", money(clocked)},
                                     {"tm112", money(approved)}});
    }
    // The row starts with both fields a removal changes: the status `ve119` and the transport
    // number `ve1f5`.
    long long onTransport(const char* id, const char* transport) {
        return company.vehicle(id, std::string("VIN") + id, std::string("S") + id,
                               {{"ve119", text("IN TRANSIT")}, {"ve1f5", text(transport)}});
    }
    // Field `field` of every row of `table` in record order, as text.
    std::vector<std::string> column(const char* table, const char* field) {
        // Deleted rows must show here, because a test also checks that a deleted row kept its
        // values. The guard puts the session's setting back on return, and the alias of its own
        // leaves the cursor under test where it stands.
        db::Session::SettingsGuard guard(company.session());
        company.session().setDeleted(false);
        db::Cursor& c = company.session().use(table, "writes_read");
        std::vector<std::string> values;
        for (long long r = 1; r <= c.recordCount(); ++r) {
            c.go(r);
            values.push_back(c.value(field).isNumber() ? c.value(field).asDecimal().toString(2)
                                                       : c.text(field));
        }
        company.session().close("writes_read");
        return values;
    }
};

TEST_F(GridCellWritesTest, ApprovalWritesTheApprovedHoursOfOnePunch) {
    punch("E1", "8.00", "0");
    const long long second = punch("E2", "7.50", "0");
    punch("E3", "4.00", "0");
    db::Cursor& tm001x = company.session().use("tm001", "tm001x");
    // The row is named by record number, so the cursor need not stand on it beforehand. The zeros
    // of E1 and E3 show that the neighbours stay untouched.
    EXPECT_EQ(SharedRowWrite::Written, writeApprovedHours(tm001x, second, Decimal::parse("7.50")));
    EXPECT_EQ((std::vector<std::string>{"0.00", "7.50", "0.00"}), column("tm001", "tm112"));
    EXPECT_FALSE(tm001x.isLocked());
}

TEST_F(GridCellWritesTest, TransportRemovalWritesOneVehicleAndRefusesAChangedOrDeletedRow) {
    onTransport("1", "T-1");
    const long long second = onTransport("2", "T-1");
    const long long moved = onTransport("3", "T-9");
    const long long gone = onTransport("4", "T-1");
    db::Cursor& ve001 = company.session().use("ve001", "ve001");
    // Marking keeps the row in the table, so its record number still leads to it and the write has
    // to notice the mark itself.
    ve001.go(gone);
    ve001.markDeleted();

    // The trailing blank in "T-1 " does not count as a difference: the row holding "T-1" still
    // matches.
    EXPECT_EQ(SharedRowWrite::Written, takeOffTransport(ve001, second, "T-1 "));
    EXPECT_EQ(SharedRowWrite::Changed, takeOffTransport(ve001, moved, "T-1"));
    EXPECT_EQ(SharedRowWrite::Gone, takeOffTransport(ve001, gone, "T-1"));
    // Record 99 lies past the four rows, and the answer is the same as for a deleted row rather
    // than an error.
    EXPECT_EQ(SharedRowWrite::Gone, takeOffTransport(ve001, 99, "T-1"));
    EXPECT_FALSE(sharedRowMessage(SharedRowWrite::Changed).empty());
    EXPECT_FALSE(sharedRowMessage(SharedRowWrite::Gone).empty());

    // Row 2 alone changes, and in both fields: back to IN INVENTORY with an empty transport
    // number.
    EXPECT_EQ((std::vector<std::string>{"IN TRANSIT", "IN INVENTORY", "IN TRANSIT", "IN TRANSIT"}),
              column("ve001", "ve119"));
    EXPECT_EQ((std::vector<std::string>{"T-1", "", "T-9", "T-1"}), column("ve001", "ve1f5"));
}

// --- another running copy holding the vehicle row ---------------------------

constexpr const char* kRootVariable = "TORQ_CELLS_ROOT";

// The helper's side: "hold N" locks row N of ve001 and answers "held";
// "release" lets it go.
TEST(GridCellWritesHelper, DISABLED_HoldsAVehicleRow) {
    // The parent test starts this one by its name and passes the company's folder in the
    // environment. Without that variable there is no company to open, so the test skips.
    const char* root = std::getenv(kRootVariable);
    if (!root) GTEST_SKIP() << "only runs as a helper of the grid-cell write tests";
    auto session = VehicleCompany::reopen(root, "LOC1", cellCatalogue());
    db::Cursor& ve001 = session->use("ve001", "ve001");
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command == "hold") {
            long long recno = 0;
            words >> recno;
            ve001.go(recno);
            // A lock that fails answers "refused", which stops the parent at its ASSERT before it
            // tests a wait that could not happen.
            reply(ve001.lock() ? "held" : "refused");
        } else if (command == "release") {
            ve001.unlock();
            reply("released");
        }
    });
}

// Answers every box No and keeps its text.
class AnswerNo : public framework::MessageService {
  public:
    int messageBox(const QString& text, int, const QString&) override {
        texts << text;
        // No is the user giving up the wait for the lock.
        return framework::mb::kAnswerNo;
    }
    void notice(const QString&, int) override {}
    void beep() override {}
    QStringList texts;
};

TEST_F(GridCellWritesTest, AVehicleHeldElsewhereIsWaitedForThenLeftAloneWhenTheUserGivesUp) {
    const long long recno = onTransport("1", "T-1");
    torq::testing::ChildProcess other("GridCellWritesHelper.DISABLED_*",
                                      {std::string(kRootVariable) + "=" + company.root().string()});
    // Waiting for "held" fixes the order: the row is locked in the other process before the write
    // below tries for it.
    ASSERT_EQ("held", other.send("hold " + std::to_string(recno)));

    AnswerNo boxes;
    framework::ErrorHandler::Setup setup;
    setup.messages = &boxes;
    // The handler is not passed to `takeOffTransport`, yet the lock question reaches `boxes`;
    // constructing it is enough. `boxes` is declared first so that it outlives the handler using
    // it.
    framework::ErrorHandler handler(setup);
    db::Cursor& ve001 = company.session().use("ve001", "ve001");
    EXPECT_THROW(takeOffTransport(ve001, recno, "T-1"), framework::OperationAbandoned);
    // The handler's question, asked once (its log is not part of this test).
    EXPECT_EQ(1, boxes.texts.filter("in use by another user").size())
        << boxes.texts.join(" | ").toStdString();
    // Giving up must not leave a unit of work open in the session.
    EXPECT_FALSE(company.session().inTransaction());

    EXPECT_EQ("released", other.send("release"));
    EXPECT_EQ((std::vector<std::string>{"IN TRANSIT"}), column("ve001", "ve119"));
    EXPECT_EQ((std::vector<std::string>{"T-1"}), column("ve001", "ve1f5"));
}

}  // namespace
}  // namespace torq::shell
