// The repair-order journal's posting in two running copies of the program
// (this test program again, running only JournalChild): two copies pressing
// OK over the same documents post each document once, and a copy killed
// while it posts leaves every document posted with its lines, or none.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "ledger/journal_host.h"
#include "ledger/tests/support/journal_processes.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "service/ro_journal.h"
#include "support/journal_company.h"

namespace torq::service {
namespace {

using namespace journal_testing;

RoJournalCompany company() {
    RoJournalCompany c;
    c.code = kCompany;
    c.country = "CAN";
    c.province = "ON";
    c.userId = "CLERK";
    c.currentYear = kYear;
    return c;
}

// The helper's side: for each "post" it answers "posting", posts and answers
// "posted <documents>".
TORQ_CHILD(JournalChild) {
    db::Installation installation(folder, journalCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, std::filesystem::path(folder) / "COMPANY");
    db::Session session(location);
    session.setDeleted(true);
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string&, std::istringstream&) {
        reply("posting");
        const long long bound = ledger::documentBound(session, "oe001h");
        const RoPosting done = clear_journal(session, company(), may(), posting(bound));
        reply("posted " + std::to_string(done.result.documents.size()));
    });
}

class RoJournalProcesses : public ::testing::Test {
  protected:
    void fill(int documents) {
        co.tuneCode();
        std::vector<JournalCompany::Document> docs;
        for (int n = 1; n <= documents; ++n)
            docs.push_back(JournalCompany::example(std::to_string(n)));
        co.write(docs);
    }
    int marked() {
        auto s = co.newSession();
        db::Cursor& h = s->use("oe001h");
        int n = 0;
        for (h.goTop(); !h.eof(); h.skip()) n += h.text("oe185") == "*";
        return n;
    }
    std::string helperFolder() const { return co.root().string(); }
    JournalCompany co;
};

TEST_F(RoJournalProcesses, TwoCopiesPressingOkPostEachDocumentOnce) {
    constexpr int kDocuments = 200;
    fill(kDocuments);
    torq::testing::ChildProcess first = torq::testing::startChild("JournalChild", helperFolder());
    torq::testing::ChildProcess second = torq::testing::startChild("JournalChild", helperFolder());
    first.post("post");
    second.post("post");
    const long long a = ledger::testing::postedTogether({&first});
    const long long b = ledger::testing::postedTogether({&second});
    EXPECT_EQ(kDocuments, a + b);
    EXPECT_TRUE(a == 0 || b == 0);  // one run claims them all, the other passes them over
    EXPECT_EQ(kDocuments, marked());
    EXPECT_EQ(size_t(12 * kDocuments), co.journal().size());
}

TEST_F(RoJournalProcesses, AKilledPostingLeavesAllPostedOrNone) {
    constexpr int kDocuments = 6000;
    fill(kDocuments);
    const auto allOrNone = [&] {
        const int posted = marked();
        const size_t lines = co.journal().size();
        EXPECT_TRUE((posted == 0 && lines == 0) ||
                    (posted == kDocuments && lines == 12u * kDocuments))
            << posted << " posted, " << lines << " lines";
        return posted == kDocuments;
    };
    std::mt19937 random(6801);
    int killedMidway = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            torq::testing::ChildProcess child =
                torq::testing::startChild("JournalChild", helperFolder());
            ASSERT_NO_FATAL_FAILURE(ledger::testing::killWhilePosting(
                child, "post", random, std::chrono::milliseconds(300), 100));
        }
        // All or none: a kill that left nothing posted came midway.
        if (allOrNone()) break;
        ++killedMidway;
    }
    EXPECT_LT(0, killedMidway);
    // A run to its end posts whatever the killed ones left.
    {
        torq::testing::ChildProcess child =
            torq::testing::startChild("JournalChild", helperFolder());
        ledger::testing::postWhatWasLeft(child, "post", kDocuments - marked());
    }
    EXPECT_TRUE(allOrNone());
    std::printf("kills midway %d\n", killedMidway);
}

}  // namespace
}  // namespace torq::service
