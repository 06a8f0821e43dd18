// Test support for running copies of the program pressing OK on a journal
// panel: the helper's posting of March 2024, and the parent's side of two
// copies posting at once and of a copy killed while it posts. Header only:
// the journal process tests of the subsystems share it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "ledger/gl_update_panel.h"
#include "ledger/journal_company.h"
#include "ledger/journal_hosts.h"
#include "ledger/tests/support/panel_recording.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"

namespace torq::ledger::testing {

// The company a helper posts for: MAPLE MOTORS of `code` in Canada, signed
// in as CLERK, of `dealerType`.
inline JournalCompany helperCompany(const std::string& code, const std::string& dealerType = {}) {
    JournalCompany c;
    c.code = code;
    c.name = "MAPLE MOTORS";
    c.country = "CAN";
    c.userId = "CLERK";
    c.dealerType = dealerType;
    return c;
}

// The panel's view of a journal company: its code, name, country, dealer
// type and user.
inline PanelCompany panelOf(const JournalCompany& company) {
    PanelCompany c;
    c.code = company.code;
    c.name = company.name;
    c.country = company.country;
    c.dealerType = company.dealerType;
    c.userId = company.userId;
    return c;
}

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

// The helper's command loop: "open <root>" opens the company of `root` over
// `catalogue` and answers "ok"; "post <words>" answers what `post` gives
// for the opened session and the command's other words.
inline void serveJournal(
    const std::function<std::shared_ptr<db::Catalogue>()>& catalogue,
    const std::function<std::string(db::Session&, std::istringstream&)>& post) {
    torq::testing::serveCompanyCommands(
        catalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command != "post") return false;
            torq::testing::reply(post(*session, words));
            return true;
        });
}

// The helper of one journal: each "post" posts `screen` for March 2024
// through a `Host` (made of the company and a recorded preview) of `company`.
template <class Host>
void serveJournalOf(const std::function<std::shared_ptr<db::Catalogue>()>& catalogue,
                    const std::string& screen, const JournalCompany& company) {
    serveJournal(catalogue, [&](db::Session& session, std::istringstream&) {
        RecordingPanelUi ui;
        Host host(company, ui.listingPreview());
        return postMarch(session, screen, host, ui, panelOf(company));
    });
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
// posting as long as `span`, or a little longer (up to `latestPercent` of
// it), so that some kills come too late.
inline void killWhilePosting(torq::testing::ChildProcess& killed, const std::string& post,
                             std::mt19937& random, std::chrono::milliseconds span,
                             int latestPercent = 125) {
    killed.post(post);
    ASSERT_EQ("posting", killed.answer(std::chrono::seconds(120)));
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<long long>(
        1, span.count() * latestPercent / 100 + 1)(random)));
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
