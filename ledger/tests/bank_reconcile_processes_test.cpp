// The reconcile screen's writes beside another running copy of the
// program: an Update the other copy makes after this one listed the items
// leaves this one's Close writing nothing, and saying how many items the
// other user changed.
#include <gtest/gtest.h>

#include "ledger/bank_reconcile.h"
#include "ledger/tests/support/bank_rec_company.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"

namespace torq::ledger {
namespace {

using namespace bank_testing;
using testing::textOf;

ReconciliationChoice asOfMarch() {
    ReconciliationChoice c;
    c.bank = kBank;
    c.period = 3;
    c.asOf = Date::fromYmd(2025, 3, 31);
    return c;
}

// The other copy: "update <recno>..." lists the items of bank 1000 as of
// 2025-03-31, ticks those items, saves and answers "saved <items>".
TORQ_CHILD(ReconcileChild) {
    db::Installation installation(folder, bankRecCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command != "update") return;
        Reconciliation state(kCompany, asOfMarch(), Decimal());
        state.load(session);
        for (long long recno = 0; words >> recno;) state.setTick(recno, true);
        const ReconcileWrite w = state.update(session);
        torq::testing::reply(w.written ? "saved " + std::to_string(w.items) : "refused");
    });
}

class BankReconcileProcesses : public BankRecCompany {};

TEST_F(BankReconcileProcesses, AnotherCopysUpdateAfterTheListingMakesCloseWriteNothing) {
    Reconciliation state(kCompany, asOfMarch(), Decimal::parse("9228.15"));
    state.load(*session_);
    for (const ReconcileItem& item : state.rows(ReconcileList::Debit)) state.setTick(item.recno, true);

    torq::testing::ChildProcess other = torq::testing::startChild("ReconcileChild", root_.string());
    other.post("update 1 6");  // the service charge and the cheque of 480.25
    ASSERT_EQ("saved 8", other.answer());

    const ReconcileWrite closed = state.close(*session_);
    EXPECT_FALSE(closed.written);
    EXPECT_EQ(2, closed.changedByOthers);
    EXPECT_TRUE(rows("gl006h").empty());
    std::string states;
    for (const auto& row : rows("gl006"))
        if (textOf(row.at("gl607")) == kBank && textOf(row.at("gl600")) == kCompany)
            states += textOf(row.at("gl608")).empty() ? "_" : textOf(row.at("gl608"));
    EXPECT_EQ("+____+_+*", states) << "the other copy's states stand, no item closed";

    // Read again, the lists show what the other copy saved and Close goes.
    state.load(*session_);
    const ReconcileWrite again = state.close(*session_);
    EXPECT_TRUE(again.written);
    EXPECT_EQ(3, again.closed) << "the two the other copy saved and the saved charge";
    EXPECT_EQ(1u, rows("gl006h").size());
}

}  // namespace
}  // namespace torq::ledger
