// Receivable document numbers ("009"), give-back and void placeholders
// receipt sync ids ("025") and on-account numbers ("013"): first numbers, wraps, numbers in use
// passed over, the company's own counters, and the unit of work a draw belongs to.
#include <gtest/gtest.h>

#include "platform/db/session.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_numbers.h"
#include "receivables/receivable_register.h"
#include "support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// Adds nothing to ReceivableTest but a suite name. Googletest builds a new fixture object for each
// TEST_F, so the draws within one test build on each other and their order matters.
class NumbersTest : public ReceivableTest {};

TEST_F(NumbersTest, DocumentNumbersStartAt1000000AndWrapTo1000001) {
    // An empty counter table gives 1000000 and creates the row
    // holding it; 9999999 is followed by 1000001; numbers are seven digits.
    // Each case draws for a company of its own.
    const struct {
        const char* company;
        // With std::nullopt no counter row is set up before the draw. Otherwise this is the last
        // number handed out, not the next one: 1000041 stored gives "1000042" and leaves 1000042
        // stored.
        std::optional<long long> stored;
        const char* expected;
        long long storedAfter;
    } cases[] = {
        {"E1", std::nullopt, "1000000", 1000000},
        {"E2", 1000041, "1000042", 1000042},
        {"E3", 9999999, "1000001", 1000001},
        {"E4", 9999998, "9999999", 9999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        if (c.stored) setCounter(c.company, "009", *c.stored);
        EXPECT_EQ(c.expected, get_invoice_number(*session_, c.company));
        EXPECT_EQ(c.storedAfter, counter(c.company, "009"));
    }
    // The draws for E1 to E4 moved only those companies' own counters; kCompany still has no row.
    EXPECT_EQ(std::nullopt, counter(kCompany, "009"));
}

TEST_F(NumbersTest, TheFirstDrawOfAnEmptyTableCreatesTheRow) {
    EXPECT_EQ(std::nullopt, counter(kCompany, "009"));
    EXPECT_EQ("1000000", get_invoice_number(*session_, kCompany));
    EXPECT_EQ(1000000, counter(kCompany, "009"));
    EXPECT_EQ("1000001", get_invoice_number(*session_, kCompany));
    // The other company begins its own series at the first number, although kCompany has already
    // reached 1000001.
    EXPECT_EQ("1000000", get_invoice_number(*session_, kOtherCompany));
}

TEST_F(NumbersTest, AbandonedNumbersAreGivenBackOrRecordedAsVoid) {
    // The last number drawn goes back; an older one becomes a placeholder.
    const std::string first = get_invoice_number(*session_, kCompany);
    EXPECT_EQ(VoidOutcome::GivenBack, voidinvoice(*session_, kCompany, kCustomer, first));
    // Giving back steps the counter down by one and keeps the row, even when that takes it below
    // the first number. The next draw is then a plain step up, 999999 to 1000000, and not a fresh
    // start.
    EXPECT_EQ(999999, counter(kCompany, "009"));
    EXPECT_EQ(first, get_invoice_number(*session_, kCompany));
    EXPECT_TRUE(rows("ar003").empty());

    // The counter stands at 1000000 again after the redraw above, so this draw gives 1000001.
    const std::string older = get_invoice_number(*session_, kCompany);
    EXPECT_EQ("1000001", older);
    EXPECT_EQ("1000002", get_invoice_number(*session_, kCompany));
    // 1000002 has been drawn since, so the counter can't step back: lowering it would hand out
    // 1000002 a second time. The number is recorded in ar003 instead and the counter stays where
    // it is.
    EXPECT_EQ(VoidOutcome::Placeholder, voidinvoice(*session_, kCompany, kCustomer, older));
    EXPECT_EQ(1000002, counter(kCompany, "009"));
    const auto placeholders = rows("ar003");
    ASSERT_EQ(1u, placeholders.size());
    const auto& p = placeholders[0];
    EXPECT_EQ(kCompany, textOf(p.at("ar300")));
    EXPECT_EQ(kCustomer, textOf(p.at("ar301")));
    EXPECT_EQ(older, textOf(p.at("ar302")));
    EXPECT_EQ("*", textOf(p.at("ar323")));
    // A placeholder carries only company, customer, number and the "*" mark. Any other field with
    // a value fails here, and the message names it; _deleted is the row's removal flag and is left
    // out.
    for (const auto& [field, value] : p) {
        if (field == "ar300" || field == "ar301" || field == "ar302" || field == "ar323" ||
            field == "_deleted")
            continue;
        EXPECT_TRUE(value.isEmpty()) << field << " is " << value;
    }
    // The register finds the placeholder by company and number together, so the same number looked
    // up for the other company finds nothing.
    EXPECT_EQ(older, find_register_row(*session_, kCompany, older)->document);
    EXPECT_EQ(std::nullopt, find_register_row(*session_, kOtherCompany, older));
    EXPECT_EQ("1000003", get_invoice_number(*session_, kCompany));
    // A company without a counter row: nothing is done.
    EXPECT_EQ(VoidOutcome::NoCounter, voidinvoice(*session_, "XYZ", kCustomer, "1000000"));
    EXPECT_EQ(std::nullopt, counter("XYZ", "009"));
    // Still the one placeholder written for 1000001 above.
    EXPECT_EQ(1u, rows("ar003").size());
}

TEST_F(NumbersTest, AVoidIsRefusedForBadInputWithNothingWritten) {
    // Gives the company a counter row at 1000000. That is also the number in the first two cases,
    // so there only the blank company or customer can cause the refusal.
    get_invoice_number(*session_, kCompany);
    const struct {
        const char* what;
        const char* company;
        const char* customer;
        const char* number;
        Refusal refusal;
    } cases[] = {
        {"empty company", "", kCustomer, "1000000", Refusal::EmptyCompany},
        {"empty customer", kCompany, "  ", "1000000", Refusal::EmptyAccount},
        {"six digits", kCompany, kCustomer, "100000", Refusal::BadNumber},
        {"not digits", kCompany, kCustomer, "10000A0", Refusal::BadNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            voidinvoice(*session_, c.company, c.customer, c.number);
            // Reached only when voidinvoice returns without throwing. ADD_FAILURE records the
            // failure and lets the loop go on to the remaining cases.
            ADD_FAILURE() << "not refused";
        } catch (const ReceivableError& e) {
            EXPECT_EQ(c.refusal, e.refusal()) << e.what();
        }
        // Checked after each case and not once at the end, so a stray write is reported under the
        // case that caused it.
        EXPECT_EQ(1000000, counter(kCompany, "009"));
        EXPECT_TRUE(rows("ar003").empty());
    }
}

TEST_F(NumbersTest, DocumentNumbersInUseArePassedOver) {
    // After the wrap the draw passes over numbers the company's register,
    // open items or history carry; another company's numbers, and rows
    // removed by the removal convention, do not count. Each case draws for
    // a company of its own ("N1" ...) whose neighbour is "M1" ...
    enum class Where { Placeholder, Open, History, Neighbour, Removed };
    const struct {
        const char* what;
        Where where;
        // The draw tries 1000001 first after the wrap: "1000002" means that number was found in
        // use, "1000001" that it was free.
        const char* expected;
    } cases[] = {
        {"a void placeholder", Where::Placeholder, "1000002"},
        {"an open item", Where::Open, "1000002"},
        {"a history line", Where::History, "1000002"},
        {"another company's open item", Where::Neighbour, "1000001"},
        {"a removed open item", Where::Removed, "1000001"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string company = "N" + std::to_string(++n);
        const std::string neighbour = "M" + std::to_string(n);
        switch (c.where) {
            case Where::Placeholder:
                // The counter must be past 1000001 when it is voided. Were 1000001 the last number
                // drawn, it would be given back and no placeholder would be left to pass over.
                setCounter(company, "009", 1000002);
                voidinvoice(*session_, company, kCustomer, "1000001");
                break;
            case Where::Open:
                addDocument(company, kCustomer, "1000001", {{"INV", "10.00"}});
                break;
            case Where::History:
                // The invoice and the receipt cancel out, 10.00 - 10.00 = 0, and the settled
                // document is then moved to history.
                addDocument(company, kCustomer, "1000001", {{"INV", "10.00"}, {"REC", "-10.00"}});
                close_invoice_to_history(*session_, company, kCustomer, "1000001");
                break;
            case Where::Neighbour:
                addDocument(neighbour, kCustomer, "1000001", {{"INV", "10.00"}});
                break;
            case Where::Removed: {
                addDocument(company, kCustomer, "1000001", {{"INV", "10.00"}});
                db::Cursor& items = session_->use("ar001", "remove");
                for (items.goTop(); !items.eof(); items.skip())
                    if (items.text("ar100") == company) {
                        // Removal takes both steps: the company field is blanked, so the row no
                        // longer matches its company, and the row is marked deleted.
                        items.replace("ar100", "     ");
                        items.markDeleted();
                    }
                session_->close("remove");
                break;
            }
        }
        // Set only after the switch, because the placeholder case uses the same counter for its
        // own setup. From 9999999 the next draw has to wrap.
        setCounter(company, "009", 9999999);
        EXPECT_EQ(c.expected, get_invoice_number(*session_, company));
    }
}

TEST_F(NumbersTest, SyncIdsAndOnAccountNumbersRiseAndWrap) {
    // A new company's first sync id is 1 and its first on-account
    // number "*100000", then 2 and "*100001"; 9999999 is followed by 2 and
    // 999999 by 100001.
    EXPECT_EQ(1, getchq_sync_id(*session_, kCompany));
    // The on-account number is text with a leading "*", while its counter holds only the digits:
    // "*100001" goes with 100001 under "013". Alternating the two draws shows that neither moves
    // the other's counter.
    EXPECT_EQ("*100000", get_onaccount_number(*session_, kCompany));
    EXPECT_EQ(2, getchq_sync_id(*session_, kCompany));
    EXPECT_EQ("*100001", get_onaccount_number(*session_, kCompany));
    EXPECT_EQ(2, counter(kCompany, "025"));
    EXPECT_EQ(100001, counter(kCompany, "013"));
    setCounter(kCompany, "025", 9999999);
    setCounter(kCompany, "013", 999999);
    EXPECT_EQ(2, getchq_sync_id(*session_, kCompany));
    EXPECT_EQ("*100001", get_onaccount_number(*session_, kCompany));
    EXPECT_EQ(1, getchq_sync_id(*session_, kOtherCompany));
    EXPECT_EQ("*100000", get_onaccount_number(*session_, kOtherCompany));
}

TEST_F(NumbersTest, OnAccountNumbersInUseArePassedOver) {
    // After the wrap "013" passes over a "*" document of the company that is
    // open or in history; another company's does not count.
    const struct {
        const char* company;
        // The company that carries "*100001". In the last case it differs from the drawing
        // company, so the number stays free for the draw.
        const char* holder;
        bool history;
        const char* expected;
    } cases[] = {
        {"O1", "O1", false, "*100002"},
        {"O2", "O2", true, "*100002"},
        {"O3", "P3", false, "*100001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        if (c.history) {
            // -20.00 and 20.00 bring the on-account document to zero before it is closed to
            // history.
            addDocument(c.holder, kCustomer, "*100001", {{"O/A", "-20.00"}, {"ADJ", "20.00"}});
            close_invoice_to_history(*session_, c.holder, kCustomer, "*100001");
        } else {
            addDocument(c.holder, kCustomer, "*100001", {{"O/A", "-20.00"}});
        }
        setCounter(c.company, "013", 999999);
        EXPECT_EQ(c.expected, get_onaccount_number(*session_, c.company));
    }
}

TEST_F(NumbersTest, ADrawBelongsToTheCallersUnitOfWork) {
    // Drawn outside the unit below, so this 1000000 survives the rollback.
    get_invoice_number(*session_, kCompany);
    {
        // The unit is never committed, so leaving the block undoes both draws and the void
        // together.
        db::Session::Transaction unit(*session_);
        EXPECT_EQ("1000001", get_invoice_number(*session_, kCompany));
        EXPECT_EQ(1, getchq_sync_id(*session_, kCompany));
        // 1000001 was drawn just before, inside the same unit, so 1000000 is no longer the last
        // number and becomes a placeholder.
        EXPECT_EQ(VoidOutcome::Placeholder, voidinvoice(*session_, kCompany, kCustomer, "1000000"));
        // rolled back
    }
    EXPECT_EQ(1000000, counter(kCompany, "009"));
    // The first sync id created this row inside the unit, so the rollback removes the row itself
    // and not just its new value.
    EXPECT_EQ(std::nullopt, counter(kCompany, "025"));
    EXPECT_TRUE(rows("ar003").empty());
    // A number drawn in a unit that is rolled back is not used up; the next draw hands it out
    // again.
    EXPECT_EQ("1000001", get_invoice_number(*session_, kCompany));
}

TEST_F(NumbersTest, AnEmptyCompanyDrawsNothing) {
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and the braced list could not be deduced.
    for (auto draw : {+[](db::Session& s) { get_invoice_number(s, " "); },
                      +[](db::Session& s) { getchq_sync_id(s, ""); },
                      +[](db::Session& s) { get_onaccount_number(s, ""); }}) {
        try {
            draw(*session_);
            ADD_FAILURE() << "not refused";
        } catch (const ReceivableError& e) {
            EXPECT_EQ(Refusal::EmptyCompany, e.refusal());
        }
    }
    // The refusal comes before anything is stored, so not even a first counter row is created for
    // the blank company.
    EXPECT_TRUE(rows("bc001").empty());
}

}  // namespace
}  // namespace torq::receivables
