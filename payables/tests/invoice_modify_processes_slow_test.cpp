// Running copies of the program changing one invoice at once: the helper is
// this test program again, running only InvoiceModifyChild. A posting's
// claim and Modify's Accept of the same invoices never leave an invoice's
// lines changed after it was posted; a delete and a payment of the same
// invoices never both land.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "ledger/journal_host.h"
#include "payables/invoice_modify.h"
#include "payables/invoice_pick_lists.h"
#include "payables/payable_lines.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "support/invoice_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::seconds;

constexpr int kInvoices = 12;

// The helper's side, one command a line, one answer a line:
//   open <root>          the installation, location LOC1; "ok"
//   post <wait> <hold>   "started", then after <wait> ms claims every
//                        unposted invoice as the journal does, reads each
//                        claimed row's first line amount, holds the unit
//                        <hold> ms, commits; "posted c=a c=a ..."
//   pay <c> <c> ...      "started", then a payment line of 1.00 on each
//                        document in turn, 5 ms apart; "paid c c ..." for
//                        those that landed
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(
        invoiceCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "post") {
                int wait = 0, hold = 0;
                words >> wait >> hold;
                reply("started");
                std::this_thread::sleep_for(std::chrono::milliseconds(wait));
                ledger::ClaimRule rule;
                rule.table = "pa003";
                rule.companyField = "pa300";
                rule.company = kCompany;
                rule.markField = "pa322";
                rule.dateField = "pa303";
                rule.voidField = "pa323";
                std::string out = "posted";
                db::Session::Transaction unit(*session);
                const std::vector<long long> claimed =
                    ledger::claimDocuments(*session, rule, ledger::DocumentScope());
                db::Cursor& reg = session->use("pa003", "claimed");
                for (long long recno : claimed) {
                    reg.go(recno);
                    out += " " + reg.text("pa302") + "=" + reg.decimal("pa313").toString(2);
                }
                session->close("claimed");
                std::this_thread::sleep_for(std::chrono::milliseconds(hold));
                unit.commit();
                reply(out);
            } else if (command == "pay") {
                std::string out = "paid", control;
                reply("started");
                while (words >> control) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    try {
                        add_entry_payment_line(*session,
                                               {kCompany, kSupplier, control, day(2024, 5, 11),
                                                money("1.00"), "CAN", "CASH", ""});
                        out += " " + control;
                    } catch (const std::exception&) {
                    }
                }
                reply(out);
            } else {
                return false;
            }
            return true;
        });
}

TORQ_CHILD(InvoiceModifyChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"InvoiceModifyChild"}) {}
};

class InvoiceModifyProcessesTest : public InvoiceTest {
  protected:
    std::vector<std::string> saveMany() {
        std::vector<std::string> controls;
        for (int i = 0; i < kInvoices; ++i)
            controls.push_back(save({.lines = {{"6200", "100.00", ""}}}));
        return controls;
    }
};

TEST_F(InvoiceModifyProcessesTest, APostingAndAModifyNeverLeaveAPostedInvoicesLinesChanged) {
    const std::vector<std::string> controls = saveMany();
    std::vector<ModifyValues> loaded;
    for (const InvoicePickRow& r :
         invoicePickRows(*session_, kCompany, InvoicePickList::Selector)) {
        ModifyValues v;
        v.company = kCompany;
        v.registerRecno = r.registerRecno;
        v.supplier = r.registerSupplier;
        v.control = r.control;
        v.date = r.date;
        v.currency = "CAN";
        v.reference = r.reference;
        v.lines[0] = {"6200", money("60.00"), ""};
        v.lines[1] = {"6300", money("40.00"), ""};
        loaded.push_back(v);
    }
    Child poster;
    ASSERT_EQ("ok", poster.send("open " + root_.string()));
    poster.post("post 60 300");
    ASSERT_EQ("started", poster.answer(seconds(30)));
    std::map<std::string, ModifyOutcome> outcomes;
    for (const ModifyValues& v : loaded) {
        outcomes[v.control] = accept_modify(*session_, v);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    const std::string posted = poster.answer(seconds(60));
    ASSERT_EQ(0u, posted.rfind("posted", 0)) << posted;
    std::map<std::string, std::string> atPosting;
    std::istringstream words(posted.substr(6));
    for (std::string pair; words >> pair;)
        atPosting[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
    EXPECT_EQ(size_t(kInvoices), atPosting.size());
    int before = 0, after = 0;
    for (const std::string& control : controls) {
        const auto row = registerRow(control);
        EXPECT_EQ("*", textOf(row.at("pa322"))) << control;
        // What the posting read is what the register holds now.
        EXPECT_EQ(atPosting[control], row.at("pa313").asDecimal().toString(2)) << control;
        (outcomes[control] == ModifyOutcome::HeaderOnly ? after : before)++;
    }
    std::printf("accepted before the posting %d, after it %d\n", before, after);
}

TEST_F(InvoiceModifyProcessesTest, ADeleteAndAPaymentOfOneInvoiceNeverBothLand) {
    const std::vector<std::string> controls = saveMany();
    std::vector<InvoicePickRow> list =
        invoicePickRows(*session_, kCompany, InvoicePickList::Delete);
    ASSERT_EQ(size_t(kInvoices), list.size());
    for (InvoicePickRow& r : list) r.ticked = true;
    Child payer;
    ASSERT_EQ("ok", payer.send("open " + root_.string()));
    std::string command = "pay";
    for (const std::string& c : controls) command += " " + c;
    payer.post(command);
    ASSERT_EQ("started", payer.answer(seconds(30)));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const InvoiceDeleteResult result = deletePickedPayables(*session_, kCompany, "", list);
    const std::string paid = payer.answer(seconds(60));
    ASSERT_EQ(0u, paid.rfind("paid", 0)) << paid;
    for (const std::string& control : controls) {
        const bool landed = paid.find(" " + control) != std::string::npos;
        const bool deleted = std::find(result.deleted.begin(), result.deleted.end(), control) !=
                             result.deleted.end();
        EXPECT_NE(landed, deleted) << control;
        const auto lines = rowsWhere("pa001", "pa102", control);
        const auto reg = rowsWhere("pa003", "pa302", control);
        if (deleted) {
            EXPECT_TRUE(lines.empty()) << control;
            EXPECT_TRUE(reg.empty()) << control;
        } else {
            EXPECT_EQ(2u, lines.size()) << control;  // its line and the payment
            EXPECT_EQ(1u, reg.size()) << control;
        }
    }
    EXPECT_EQ(result.kept.size() + result.deleted.size(), size_t(kInvoices));
    std::printf("deleted %zu, paid and kept %zu\n", result.deleted.size(), result.kept.size());
}

}  // namespace
}  // namespace torq::payables
