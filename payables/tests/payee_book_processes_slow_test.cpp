// Two running copies of the program adding direct cheque payees at once:
// each "+" code is handed out once and each payee name keeps one book row.
// The helpers are this test program again, running only PayeeBookChild.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>

#include "ledger/tests/support/open_item_processes.h"
#include "payables/payee_book.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::seconds;

// The helper's side, one command a line, one answer a line:
//   suppliers <count>   count payees added to the supplier file; "ok" and the codes
//   book <count>        the payees "PAYEE 1" to "PAYEE <count>" added to the
//                       payee book, each under the copy's city; "ok"
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(
        payableCatalogue,
        [](db::Session* session, const std::string& command, std::istringstream& words) {
            int count = 0;
            words >> count;
            if (command == "suppliers") {
                std::string codes;
                for (int i = 0; i < count; ++i)
                    codes += " " + add_to_supplier_file(*session, kCompany,
                                                        {"ONE-TIME PAYEE", "", "", "", "", "", ""})
                                       .code;
                reply("ok" + codes);
            } else if (command == "book") {
                std::string city;
                words >> city;
                for (int i = 1; i <= count; ++i)
                    add_to_payee_book(*session, kCompany,
                                      {"PAYEE " + std::to_string(i), "", "", city, "", "", ""});
                reply("ok");
            } else {
                return false;
            }
            return true;
        });
}

TORQ_CHILD(PayeeBookChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"PayeeBookChild"}) {}
};

using ledger::testing::okWords;

class PayeeBookProcessesTest : public PayableTest {
  protected:
    std::unique_ptr<Child> child() { return torq::testing::openedCopy<Child>(root_); }
};

TEST_F(PayeeBookProcessesTest, TwoCopiesAddingSuppliersAtOnceGetDistinctCodes) {
    auto a = child();
    auto b = child();
    a->post("suppliers 60");
    b->post("suppliers 60");
    std::set<std::string> codes;
    for (Child* c : {a.get(), b.get()})
        for (const std::string& code : okWords(c->answer(seconds(600)))) codes.insert(code);
    EXPECT_EQ(120u, codes.size());
    EXPECT_EQ(1u, codes.count("+0001"));
    EXPECT_EQ(1u, codes.count("+0120"));
    EXPECT_EQ(120u, rowsWhere("su001", "su102", "ONE-TIME PAYEE").size());
}

TEST_F(PayeeBookProcessesTest, TwoCopiesAddingTheSameNamesAtOnceLeaveOneRowEach) {
    auto a = child();
    auto b = child();
    a->post("book 60 OTTAWA");
    b->post("book 60 KINGSTON");
    EXPECT_EQ("ok", a->answer(seconds(600)));
    EXPECT_EQ("ok", b->answer(seconds(600)));
    std::set<std::string> names;
    const auto book = rows("gl00a");
    for (const auto& row : book) {
        names.insert(textOf(row.at("gla01")));
        const std::string city = textOf(row.at("gla04"));
        EXPECT_TRUE(city == "OTTAWA" || city == "KINGSTON") << city;
    }
    EXPECT_EQ(60u, book.size());
    EXPECT_EQ(60u, names.size());
}

}  // namespace
}  // namespace torq::payables
