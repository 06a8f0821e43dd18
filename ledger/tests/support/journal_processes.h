// Test support for running copies of the program pressing OK on a journal
// panel: the helper's posting of March 2024, and the parent's side of two
// copies posting at once and of a copy killed while it posts. Header only:
// the journal process tests of the subsystems share it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <random>
#include <string>
#include <thread>

#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "platform/testing/child_process.h"

namespace torq::ledger::testing {

// The helper's side: previews the journal of `screen` for March 2024 and
// presses OK with "Update Journal" in period 3, answering "posting" before
// OK; gives "posted <documents>" for the answer after it.
inline std::string postMarch(db::Session& session, const std::string& screen, JournalHost& host,
                             PanelUi& ui, const PanelCompany& company) {
    GlUpdatePanel panel(session, journalHost(screen), host, ui, company,
                        Date::fromYmd(2024, 3, 20));
    panel.setStart(Date::fromYmd(2024, 3, 1));
    panel.setEnd(Date::fromYmd(2024, 3, 31));
    panel.firstClick();
    panel.setUpdateJournal(true);
    panel.setPeriod(3);
    torq::testing::reply("posting");
    panel.secondClick();
    return "posted " +
           std::to_string(panel.lastPosting() ? panel.lastPosting()->documents.size() : 0);
}

// The rows the copies, each already told to post, posted between them.
inline long long postedTogether(std::initializer_list<torq::testing::ChildProcess*> copies) {
    long long posted = 0;
    for (torq::testing::ChildProcess* c : copies) {
        EXPECT_EQ("posting", c->answer(std::chrono::seconds(120)));
        const std::string done = c->answer(std::chrono::seconds(120));
        if (done.rfind("posted ", 0) != 0) {
            ADD_FAILURE() << done;
            continue;
        }
        posted += std::stoll(done.substr(7));
    }
    return posted;
}

// Tells `killed` (opened) to `post` and kills it at a random moment of a
// posting as long as `span`, or a little longer, so that some kills come
// too late.
inline void killWhilePosting(torq::testing::ChildProcess& killed, const std::string& post,
                             std::mt19937& random, std::chrono::milliseconds span) {
    killed.post(post);
    ASSERT_EQ("posting", killed.answer(std::chrono::seconds(120)));
    std::this_thread::sleep_for(std::chrono::milliseconds(
        std::uniform_int_distribution<long long>(1, span.count() * 5 / 4 + 1)(random)));
    killed.killHard();
}

// What a killed copy left, `next` (opened) posts: all `rows` of it. Gives
// how long its posting took.
inline std::chrono::milliseconds postWhatWasLeft(torq::testing::ChildProcess& next,
                                                 const std::string& post, long long rows) {
    EXPECT_EQ("posting", next.send(post, std::chrono::seconds(120)));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ("posted " + std::to_string(rows), next.answer(std::chrono::seconds(120)));
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 started);
}

}  // namespace torq::ledger::testing
