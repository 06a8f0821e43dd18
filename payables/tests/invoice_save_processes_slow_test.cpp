// Running copies of the program saving invoices: the helpers are this test
// program again, running only InvoiceSaveChild. Two copies costing one
// vehicle 200 times each raise its R.O. cost by every amount, and a copy
// killed at a random moment of a run of 300 saves leaves each invoice
// whole (register row, open line and cost line) or absent.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "payables/invoice_entry_checks.h"
#include "payables/invoice_save.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The vehicle that every invoice here costs. SetUp stores it as SEQ1, and the helper processes
// name it in their saves, so both sides have to use the same value.
constexpr const char* kVin = "1HGCM82633A004352";

// The fixture and the helpers both build their catalogue here, so the processes agree on the
// tables of the installation they share.
std::shared_ptr<db::Catalogue> saveCatalogue() {
    auto catalogue = payableCatalogue();
    ledger::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    return catalogue;
}

// A fixed mapping from the crash run's index to its control number, which lets the parent turn an
// answer "saved 12" into 2000012 and look it up.
std::string crashControl(int d) {
    return std::to_string(2000000 + d);
}

// An invoice of 1.00 + d cents on the vehicle and 5.00 elsewhere.
InvoiceEntryValues costInvoice(const std::string& control, const Decimal& cost) {
    InvoiceEntryValues v;
    RegisterRow& r = v.document.row;
    r.company = kCompany;
    r.supplier = kSupplier;
    r.control = control;
    r.date = day(2024, 5, 10);
    // The two lines add up to the total: a cost of 1.07 gives 6.07, made of 5.00 and 1.07. No tax
    // is set.
    r.amount = r.total = cost + money("5.00");
    r.currency = "CAN";
    r.line(1) = {"6200", money("5.00"), ""};
    // The one line that names a vehicle, so a complete invoice leaves exactly one ve002 row.
    r.line(2) = {"6500", cost, kVin};
    v.document.reference = "R" + control;
    return v;
}

// Runs from 1.00 to 1.49 and repeats every 50 invoices: d = 57 gives 1.07. Different amounts make
// the sum of the cost lines more telling than a count.
Decimal crashCost(int d) {
    return money("1.00") + Decimal::fromScaled(d % 50, 2);
}

// The helper's side, one command a line, one answer a line:
//   open <root>            the installation, location LOC1
//   cost <count>           count saves of 1.00 on the vehicle; "ok"
//   crash <first> <last>   saves the crash invoices; "saving d" before and
//                          "saved d" after each, "done" at the end
void serve() {
    using torq::testing::reply;
    const InvoiceSaveSettings settings;
    torq::testing::serveCompanyCommands(
        saveCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "cost") {
                int count = 0;
                words >> count;
                // Each save first draws its control number from the shared counter, so two copies
                // compete for the numbers as well as for the vehicle.
                for (int i = 0; i < count; ++i)
                    save_invoice(*session,
                                 costInvoice(get_invoice_number(*session, kCompany), money("1.00")),
                                 settings);
                reply("ok");
            } else if (command == "crash") {
                int first = 0, last = 0;
                words >> first >> last;
                for (int d = first; d <= last; ++d) {
                    // Sent before the save starts, so the parent can aim its kill at the time when
                    // this invoice is being written.
                    reply("saving " + std::to_string(d));
                    save_invoice(*session, costInvoice(crashControl(d), crashCost(d)), settings);
                    // Sent once save_invoice has returned. From then on the invoice counts as
                    // stored, and the parent requires it to survive the kill.
                    reply("saved " + std::to_string(d));
                }
                reply("done");
            } else {
                // Tells the command loop that this handler doesn't know the command.
                return false;
            }
            return true;
        });
}

TORQ_CHILD(InvoiceSaveChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    // The name must be that of the TORQ_CHILD above, as it selects what the started copy runs.
    Child() : ChildProcess(torq::testing::ChildSteps{"InvoiceSaveChild"}) {}
};

class InvoiceSaveProcessesTest : public PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return saveCatalogue(); }
    void SetUp() override {
        PayableTest::SetUp();
        // The vehicle is stored without an R.O. cost, so afterwards ve126 holds just what the
        // saves added.
        session_->use("ve001", "setup")
            .append({{"ve100", Value::character("SEQ1")}, {"ve107", Value::character(kVin)}});
        session_->close("setup");
    }
    Decimal roCost() { return rowsWhere("ve001", "ve100", "SEQ1").at(0).at("ve126").asDecimal(); }
};

TEST_F(InvoiceSaveProcessesTest, TwoCopiesCostingOneVehicleCountEveryAmount) {
    Child a, b;
    ASSERT_EQ("ok", a.send("open " + root_.string()));
    ASSERT_EQ("ok", b.send("open " + root_.string()));
    // Posted without waiting for the answer, so that both runs overlap. Waiting for the first
    // would let the copies save one after the other and prove nothing.
    a.post("cost 200");
    b.post("cost 200");
    EXPECT_EQ("ok", a.answer(seconds(600)));
    EXPECT_EQ("ok", b.answer(seconds(600)));
    // 400 saves of 1.00. If one copy overwrote the other's update, the sum would fall short
    // although all the rows were there.
    EXPECT_EQ(money("400.00"), roCost());
    EXPECT_EQ(400u, rows("pa003").size());
    EXPECT_EQ(400u, rows("ve002").size());
}

TEST_F(InvoiceSaveProcessesTest, ACopyKilledDuring300SavesLeavesEachInvoiceWholeOrAbsent) {
    // A fixed seed gives the same target and delay on each run, but the exact point of the kill
    // still depends on the machine's timing.
    std::mt19937 random(101105);
    constexpr int kSaves = 300;
    std::set<int> reported;
    {
        Child killed;
        ASSERT_EQ("ok", killed.send("open " + root_.string()));
        killed.post("crash 0 " + std::to_string(kSaves - 1));
        // From 1 to 298, so invoice 0 is finished before the kill and the target isn't the last of
        // the run.
        const int target = 1 + int(random() % (kSaves - 2));
        for (std::string a = killed.answer(seconds(300)); a != "saving " + std::to_string(target);
             a = killed.answer(seconds(300))) {
            // A timeout, an ended process or "done" stops the test here instead of looping on.
            ASSERT_TRUE(a.rfind("sav", 0) == 0) << a;
            if (a.rfind("saved ", 0) == 0) reported.insert(std::stoi(a.substr(6)));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        killed.killHard();
        // Reads the answers that were sent before the process died but not yet taken. A "saved"
        // among them is a promise that must hold too.
        for (std::string a = killed.answer(milliseconds(0)); a != "timeout" && a != "gone";
             a = killed.answer(milliseconds(0)))
            if (a.rfind("saved ", 0) == 0) reported.insert(std::stoi(a.substr(6)));
    }
    reopen();
    std::set<std::string> registered, open, costed;
    for (const auto& row : rows("pa003")) registered.insert(textOf(row.at("pa302")));
    for (const auto& row : rows("pa001")) open.insert(textOf(row.at("pa102")));
    Decimal sum;
    for (const auto& row : rows("ve002")) {
        costed.insert(textOf(row.at("ve208")));
        sum += row.at("ve205").asDecimal();
    }
    // Three sets of control numbers, one for each table. An invoice written in part would be
    // missing from at least one of them.
    EXPECT_EQ(registered, open);
    EXPECT_EQ(registered, costed);
    // The vehicle's total must match its cost lines, which shows that the raise and the line were
    // stored together.
    EXPECT_EQ(sum, roCost());
    EXPECT_LT(0u, registered.size());
    EXPECT_GT(size_t(kSaves), registered.size());
    for (int d : reported) EXPECT_EQ(1u, registered.count(crashControl(d))) << d;
    // The sets above hide duplicates, so the open lines are counted for each invoice.
    for (const std::string& control : registered)
        EXPECT_EQ(1u, rowsWhere("pa001", "pa102", control).size()) << control;
    std::printf("saved whole %zu of %d\n", registered.size(), kSaves);
}

}  // namespace
}  // namespace torq::payables
