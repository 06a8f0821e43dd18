// Two running copies of the program printing the input tax credit listing
// at once over a register row without a currency: the row is given the
// country's currency once, by one of them, and both list it with it. The
// helper is this test program again, running only ItcListingChild.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "glreports/itc_listing.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "payables/payable_register.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"

namespace torq::glreports::testing {
namespace {

ItcRequest march() {
    ItcRequest r;
    r.company = kCompany;
    r.dealerName = "LAKESIDE MOTORS";
    r.country = "CAN";
    r.asOf1 = Date::fromYmd(2024, 3, 1);
    r.asOf2 = Date::fromYmd(2024, 3, 31);
    return r;
}

// "list" answers "started" once the company is open, then "filled <n>
// <currency of the listed row>".
TORQ_CHILD(ItcListingChild) {
    torq::testing::OpenedCompany company(folder, reportCatalogue());
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream&) {
        if (verb != "list") return;
        torq::testing::reply("started");
        try {
            const ItcListing listing = computeItcListing(company.session, march());
            torq::testing::reply("filled " + std::to_string(listing.currenciesFilled) + " " +
                                 (listing.rows.empty() ? "-" : listing.rows.front().row.currency));
        } catch (const std::exception& e) {
            torq::testing::reply(std::string("failed ") + e.what());
        }
    });
}

class ItcCurrencyProcessesTest : public GlReportsTest {
  protected:
    std::unique_ptr<torq::testing::ChildProcess> child() {
        return std::make_unique<torq::testing::ChildProcess>(
            torq::testing::ChildSteps("ItcListingChild", root_.string()));
    }
    long long blankCurrencyRow() {
        payables::RegisterDocument d;
        d.kind = payables::DocumentKind::Invoice;
        d.row.company = kCompany;
        d.row.supplier = "S1";
        d.row.control = "0000001";
        d.row.date = Date::fromYmd(2024, 3, 5);
        d.row.amount = Decimal::parse("500.00");
        d.row.gst = Decimal::parse("65.00");
        d.row.total = Decimal::parse("565.00");
        d.row.province = "ON";
        d.row.itcRestricted = Decimal::parse("32.50");
        d.row.line(1) = {"5000", Decimal::parse("500.00"), ""};
        d.reference = "INV-1";
        return payables::add_register_document(*session_, d);
    }
};

// The row is held while both copies start, so that both reach it before
// either has written; let go, one gives it the currency and the other,
// reading it afresh under its lock, finds it given and writes nothing.
TEST_F(ItcCurrencyProcessesTest, TwoCopiesListingAtOnceGiveABlankCurrencyOnce) {
    const long long recno = blankCurrencyRow();
    auto first = child();
    auto second = child();
    db::Cursor& held = session_->use("pa003", "held_row");
    held.go(recno);
    ASSERT_TRUE(held.lock());
    first->post("list");
    second->post("list");
    ASSERT_EQ("started", first->answer(std::chrono::seconds(60)));
    ASSERT_EQ("started", second->answer(std::chrono::seconds(60)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.unlock();
    session_->close("held_row");
    const std::string a = first->answer(std::chrono::seconds(60));
    const std::string b = second->answer(std::chrono::seconds(60));
    EXPECT_TRUE((a == "filled 1 CAN" && b == "filled 0 CAN") ||
                (a == "filled 0 CAN" && b == "filled 1 CAN"))
        << a << " / " << b;
    const auto row = payables::register_row_at(*session_, recno);
    ASSERT_TRUE(row);
    EXPECT_EQ("CAN", row->currency);
}

}  // namespace
}  // namespace torq::glreports::testing
