// The integration record is read by the connected company's key: in a folder
// shared by two companies each reads its own row, and one without a row has none.
#include "ledger/integration_record.h"

#include <gtest/gtest.h>

#include "ledger/account_rules.h"
#include "ledger/journal_entry.h"
#include "platform/db/cursor.h"
#include "support/ledger_fixture.h"

namespace torq::ledger::testing {
namespace {

class IntegrationRecordTest : public LedgerTest {
  protected:
    // Gives each company's row of the fixture its own period and accounts.
    void SetUp() override {
        LedgerTest::SetUp();
        db::Cursor& gl005 = session_->use("gl005", "edit");
        for (gl005.goTop(); !gl005.eof(); gl005.skip()) {
            const bool own = gl005.text("gl500") == kCompany;
            gl005.replace("gl501", Value::numeric(Decimal::fromInt(own ? 3 : 9)));
            gl005.replace("gl502", Value::character(own ? kRetained : kSales));
            gl005.replace("gl503", Value::character(own ? kBank : kReceivable));
        }
        session_->close("edit");
    }
};

TEST_F(IntegrationRecordTest, EachCompanyReadsItsOwnRowWhicheverComesFirst) {
    struct Case {
        const char* company;
        int period;
        const char* retained;
        const char* bank;
    };
    for (const Case& c :
         {Case{kCompany, 3, kRetained, kBank}, Case{kOtherCompany, 9, kSales, kReceivable}}) {
        SCOPED_TRACE(c.company);
        const auto record = readIntegrationRecord(*session_, c.company);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(c.period, record->currentPeriod);
        EXPECT_EQ(c.retained, record->retainedEarnings);
        EXPECT_EQ(c.bank, record->account("gl503"));
        EXPECT_EQ("", record->account("gl5g1"));
        EXPECT_EQ(c.period, currentPeriod(*session_, c.company));
        const JournalAccounts accounts = get_bankcodes(*session_, c.company);
        EXPECT_TRUE(accounts.found);
        EXPECT_EQ(c.retained, accounts.retainedEarnings);
        EXPECT_TRUE(accounts.isBank(c.bank));
    }
}

TEST_F(IntegrationRecordTest, ACompanyWithoutItsOwnRowHasNone) {
    // "AB" is a prefix of both companies' keys; an exact seek finds neither.
    for (const char* company : {"AB", "ZZZ", "ABCDEF"}) {
        SCOPED_TRACE(company);
        EXPECT_FALSE(readIntegrationRecord(*session_, company).has_value());
        EXPECT_EQ(1, currentPeriod(*session_, company));
        const JournalAccounts accounts = get_bankcodes(*session_, company);
        EXPECT_FALSE(accounts.found);
        EXPECT_EQ("", accounts.retainedEarnings);
        EXPECT_FALSE(accounts.isBank(kBank));
    }
}

TEST_F(IntegrationRecordTest, ADeletedRowIsNoRecord) {
    db::Cursor& gl005 = session_->use("gl005", "edit");
    gl005.goTop();
    gl005.markDeleted();
    session_->close("edit");
    EXPECT_FALSE(readIntegrationRecord(*session_, kCompany).has_value());
    EXPECT_TRUE(readIntegrationRecord(*session_, kOtherCompany).has_value());
}

}  // namespace
}  // namespace torq::ledger::testing
