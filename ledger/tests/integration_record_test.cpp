// The integration record is read by the connected company's key: in a folder
// shared by two companies each reads its own row, and one without a row has
// none until the integration screen saves it.
#include "ledger/integration_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ledger/account_rules.h"
#include "ledger/integration_accounts.h"
#include "ledger/journal_entry.h"
#include "ledger/period_checks.h"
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

TEST_F(IntegrationRecordTest, TwoSavesKeepEachOthersChangesToOtherFields) {
    auto other = newSession();
    IntegrationChanges mine;
    mine.accounts["gl504"] = kReceivable;
    IntegrationChanges theirs;
    theirs.accounts["gl530"] = kExpense;
    theirs.percentage = amount("12.50");
    // Both screens read the record first; each saves only what it changed.
    ASSERT_TRUE(readIntegrationRecord(*session_, kCompany).has_value());
    ASSERT_TRUE(readIntegrationRecord(*other, kCompany).has_value());
    ASSERT_TRUE(saveIntegrationRecord(*other, kCompany, "SUPERVISOR", theirs).saved);
    ASSERT_TRUE(saveIntegrationRecord(*session_, kCompany, "SUPERVISOR", mine).saved);
    const auto record = newSession();
    const auto read = readIntegrationRecord(*record, kCompany);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(kBank, read->account("gl503"));
    EXPECT_EQ(kReceivable, read->account("gl504"));
    EXPECT_EQ(kExpense, read->account("gl530"));
    EXPECT_EQ(kRetained, read->retainedEarnings);
    EXPECT_EQ(3, read->currentPeriod);
    // The other company's row is untouched.
    EXPECT_EQ(kReceivable, readIntegrationRecord(*record, kOtherCompany)->account("gl503"));
}

TEST_F(IntegrationRecordTest, ASaveIsRefusedWholeForAnAccountTheCompanyLacksOrAnotherUser) {
    const auto before = rows("gl005");
    const struct {
        const char* user;
        const char* account;
        const char* message;
    } cases[] = {{"SUPERVISOR", "9999", "9999"},
                 {"SUPERVISOR", "123456789", "123456789"},
                 {"CLERK", kBank, "ONLY THE SUPERVISOR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        IntegrationChanges changes;
        changes.accounts["gl505"] = c.account;
        changes.accounts["gl502"] = kBank;
        const IntegrationSave r = saveIntegrationRecord(*session_, kCompany, c.user, changes);
        EXPECT_FALSE(r.saved);
        ASSERT_EQ(1u, r.messages.size());
        EXPECT_NE(std::string::npos, r.messages[0].text.find(c.message)) << r.messages[0].text;
        EXPECT_EQ(before, rows("gl005"));
    }
}

TEST_F(IntegrationRecordTest, ACompanyWithoutARecordGetsOneFromItsFirstSave) {
    IntegrationChanges changes;
    changes.percentage = amount("5.00");
    ASSERT_TRUE(saveIntegrationRecord(*session_, "ZZZ", "SUPERVISOR", changes).saved);
    const auto record = readIntegrationRecord(*session_, "ZZZ");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ("", record->retainedEarnings);
    EXPECT_EQ(3u, rows("gl005").size());
}

TEST_F(IntegrationRecordTest, APeriodClosedStaysClosed) {
    IntegrationChanges close;
    close.closedPeriods[3] = true;
    close.closedPeriods[15] = true;  // period 3 of the previous year
    ASSERT_TRUE(saveIntegrationRecord(*session_, kCompany, "SUPERVISOR", close).saved);
    EXPECT_TRUE(isPeriodClosed(*session_, FiscalYear::Current, 3));
    EXPECT_TRUE(isPeriodClosed(*session_, FiscalYear::SecondBack, 3));
    EXPECT_FALSE(isPeriodClosed(*session_, FiscalYear::Current, 4));
    IntegrationChanges reopen;
    reopen.closedPeriods[3] = false;
    const IntegrationSave r = saveIntegrationRecord(*session_, kCompany, "SUPERVISOR", reopen);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(std::vector<LedgerMessage>{periodClosedMessage(3)}, r.messages);
    EXPECT_TRUE(isPeriodClosed(*session_, FiscalYear::Current, 3));
}

// The message of missing accounts names each by the caption and the page
// the integration screen shows it under, never by its field; the offer
// asks whether to open that screen.
TEST(IntegrationMessage, TheMissingAccountsAreNamedByTheirCaptionsAndPages) {
    const LedgerMessage m = integrationAccountsMissingMessage({"gl536", "gl521", "gl512"});
    EXPECT_NE(std::string::npos, m.text.find("\nLabour sales, on the page Repair Orders\n"
                                             "Purchase discount, on the page Payables\n"
                                             "Default account 12, on the page Other\n"))
        << m.text;
    EXPECT_EQ(std::string::npos, m.text.find("gl5")) << m.text;
    EXPECT_NE(std::string::npos, m.text.find("Nothing was posted."));
    const LedgerMessage offer = integrationAccountsOffer({"gl536"});
    EXPECT_TRUE(offer.text.starts_with(integrationAccountsMissingMessage({"gl536"}).text));
    EXPECT_TRUE(offer.text.ends_with("Open the G/L Integration File at the first of them now?"));
}

// Every account field of the record has a caption of its own and a page of
// the screen, and the pages are the screen's.
TEST(IntegrationAccounts, EveryFieldHasItsOwnCaptionOnAPageOfTheScreen) {
    std::set<std::string> captions, fields;
    for (const IntegrationAccount& a : integrationAccounts()) {
        EXPECT_TRUE(captions.insert(a.caption).second) << "twice: " << a.caption;
        EXPECT_TRUE(fields.insert(a.field).second) << a.field;
        EXPECT_NE(integrationPages().end(),
                  std::find(integrationPages().begin(), integrationPages().end(), a.page))
            << a.field;
    }
    EXPECT_EQ(159u, fields.size());
    EXPECT_TRUE(fields.count("gl502") && fields.count("gl5g1") && !fields.count("gl5f8"));
    EXPECT_EQ("", integrationCaption("gl5f8"));
    EXPECT_EQ("gl5zz", integrationPlace("gl5zz"));
}

}  // namespace
}  // namespace torq::ledger::testing
