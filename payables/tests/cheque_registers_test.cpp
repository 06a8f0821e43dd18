// The registers' period-end passes: the month end moves the cheques of
// earlier calendar years of every company, field for field, and keeps this
// year's; the year end moves every cheque, but nothing while the queue
// holds a cheque not printed or held back.
#include <gtest/gtest.h>

#include "cheques/cheque_error.h"
#include "cheques/cheque_registers.h"
#include "platform/db/cursor.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

class ChequeRegistersTest : public PayableTest {
  protected:
    void addCheque(const std::string& company, const char* number, Date date, const char* amount) {
        session_->use("pa008", "add")
            .append({{"pa800", Value::character(company)},
                     {"pa801", Value::character(kSupplier)},
                     {"pa802", Value::character(number)},
                     {"pa803", Value::date(date)},
                     {"pa804", Value::character("NORTHERN PARTS SUPPLY")},
                     {"pa805", Value::character("1200 INDUSTRIAL ROAD")},
                     {"pa808", Value::numeric(money(amount))},
                     {"pa809", Value::character("CAN")},
                     {"pa810", Value::character("Y")},
                     {"pa811", Value::memo("INV 1001\rINV 1002")},
                     {"pa812", Value::numeric(Decimal::fromInt(77))},
                     {"pa813", Value::character("1010")},
                     {"pa814", Value::character("000042")},
                     {"pa815", Value::character("*")},
                     {"pa816", Value::character("DECEMBER")}});
        session_->close("add");
    }
    void queue(const char* printed, bool held) {
        session_->use("pa007", "add")
            .append({{"pa700", Value::character(kOtherCompany)},
                     {"pa704", Value::character("PAYEE")},
                     {"pa708", Value::numeric(money("10.00"))},
                     {"pa710", Value::character(printed)},
                     {"pa7xx", Value::logical(held)}});
        session_->close("add");
    }
    std::vector<std::string> numbers(const char* table, const char* field) {
        std::vector<std::string> out;
        for (const auto& row : rows(table)) out.push_back(textOf(row.at(field)));
        return out;
    }
};

TEST_F(ChequeRegistersTest, TheMonthEndMovesEarlierYearsOfEveryCompanyFieldForField) {
    addCheque(kCompany, "000101", day(2025, 12, 31), "100.00");
    addCheque(kCompany, "000102", day(2026, 1, 1), "200.00");
    addCheque(kOtherCompany, "000103", day(2024, 6, 30), "300.00");
    EXPECT_EQ(2, cheques::moveEarlierYearsCheques(*session_, day(2026, 3, 31)));
    EXPECT_EQ((std::vector<std::string>{"000102"}), numbers("pa008", "pa802"));
    EXPECT_EQ((std::vector<std::string>{"000101", "000103"}), numbers("pa009", "pa902"));
    const auto moved = rowsWhere("pa009", "pa902", "000101");
    ASSERT_EQ(1u, moved.size());
    const auto& r = moved[0];
    EXPECT_EQ(kCompany, textOf(r.at("pa900")));
    EXPECT_EQ(kSupplier, textOf(r.at("pa901")));
    EXPECT_EQ(day(2025, 12, 31), r.at("pa903").asDate());
    EXPECT_EQ("NORTHERN PARTS SUPPLY", textOf(r.at("pa904")));
    EXPECT_EQ("1200 INDUSTRIAL ROAD", textOf(r.at("pa905")));
    EXPECT_EQ(money("100.00"), r.at("pa908").asDecimal());
    EXPECT_EQ("Y", textOf(r.at("pa910")));
    EXPECT_EQ("INV 1001\rINV 1002", textOf(r.at("pa911")));
    EXPECT_EQ(77, r.at("pa912").asDecimal().scaled(0));
    EXPECT_EQ("1010", textOf(r.at("pa913")));
    EXPECT_EQ("000042", textOf(r.at("pa914")));
    EXPECT_EQ("*", textOf(r.at("pa915")));
    EXPECT_EQ("DECEMBER", textOf(r.at("pa916")));
    // A second month end finds nothing more to move.
    EXPECT_EQ(0, cheques::moveEarlierYearsCheques(*session_, day(2026, 4, 30)));
}

TEST_F(ChequeRegistersTest, TheYearEndMovesNothingWhileTheQueueHoldsAChequeNotPrinted) {
    struct Case {
        const char* name;
        const char* printed;
        bool held;
        bool refused;
    };
    const Case cases[] = {
        {"a pending cheque of another company", " ", false, true},
        {"a printed cheque held back", "Y", true, true},
        {"a pending cheque held back", " ", true, true},
        {"every cheque printed", "Y", false, false},
    };
    addCheque(kCompany, "000201", day(2026, 2, 1), "50.00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session_->use("pa007", "wipe");
        for (session_->cursor("wipe").goTop(); !session_->cursor("wipe").eof();
             session_->cursor("wipe").skip())
            session_->cursor("wipe").markDeleted();
        session_->close("wipe");
        queue(c.printed, c.held);
        if (c.refused) {
            try {
                cheques::moveAllChequesAtYearEnd(*session_);
                ADD_FAILURE() << "not refused";
            } catch (const cheques::ChequeError& e) {
                EXPECT_EQ(cheques::Refusal::Pending, e.refusal());
                EXPECT_NE(std::string::npos, std::string(e.what()).find(c.held ? "Release" : "Print"));
            }
            EXPECT_EQ(1u, rows("pa008").size());
            EXPECT_TRUE(rows("pa009").empty());
        } else {
            EXPECT_EQ(1, cheques::moveAllChequesAtYearEnd(*session_));
            EXPECT_TRUE(rows("pa008").empty());
            EXPECT_EQ((std::vector<std::string>{"000201"}), numbers("pa009", "pa902"));
        }
    }
}

TEST_F(ChequeRegistersTest, AMoveThatFailsLeavesBothRegistersAsTheyWere) {
    addCheque(kCompany, "000301", day(2025, 5, 1), "10.00");
    addCheque(kCompany, "000302", day(2025, 5, 2), "20.00");
    {
        // The pass joins the caller's unit, which is then given up.
        db::Session::Transaction unit(*session_);
        EXPECT_EQ(2, cheques::moveEarlierYearsCheques(*session_, day(2026, 1, 1)));
    }
    EXPECT_EQ((std::vector<std::string>{"000301", "000302"}), numbers("pa008", "pa802"));
    EXPECT_TRUE(rows("pa009").empty());
}

}  // namespace
}  // namespace torq::payables
