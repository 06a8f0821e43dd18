// Test support for the journals run on the journal panel: the panel's
// screen side recorded (boxes shown, questions asked and answered, every
// preview with what its cursors held), and the company a panel works for.
// Header only: the journal fixtures of the subsystems share it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "ledger/gl_update_panel.h"
#include "ledger/tests/support/company_test.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger::testing {

// What a preview showed: its layout, header1's fields and the detail
// cursor's rows, each field as text.
struct ShownPrint {
    std::string layout;
    std::map<std::string, std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
};

// Reads `header1` and `detailAlias` of the session as text.
inline ShownPrint readPrint(db::Session& session, const std::string& layout,
                            const std::string& detailAlias) {
    ShownPrint s;
    s.layout = layout;
    const auto read = [](const db::Cursor& c) {
        std::map<std::string, std::string> fields;
        for (const db::FieldDecl& f : c.structure().fields)
            fields[f.name] = textOf(c.value(f.name));
        return fields;
    };
    if (session.isOpen("header1")) {
        db::Cursor& h = session.cursor("header1");
        h.goTop();
        if (!h.eof()) s.header = read(h);
    }
    db::Cursor& d = session.cursor(detailAlias);
    for (d.goTop(); !d.eof(); d.skip()) s.rows.push_back(read(d));
    return s;
}

class RecordingPanelUi : public PanelUi {
  public:
    using Preview = std::function<void(db::Session& session, const std::string& layout,
                                       const std::string& detailAlias)>;

    void show(const LedgerMessage& message) override { messages.push_back(message.text); }
    bool ask(const LedgerMessage& question) override {
        questions.push_back(question.text);
        return answer;
    }
    void preview(db::Session& session, const std::string& layout,
                 const std::string& detailAlias) override {
        previews.push_back(readPrint(session, layout, detailAlias));
    }
    void openIntegration(const std::string& field) override { opened.push_back(field); }
    // A journal's own print side, recording into the same list.
    Preview listingPreview() {
        return [this](db::Session& session, const std::string& layout, const std::string& alias) {
            previews.push_back(readPrint(session, layout, alias));
        };
    }
    // The posting under a progress that tells `watchPosting` of each
    // change (a test presses Cancel there), or, without it, nobody's.
    JournalPostingResult runPosting(
        const std::function<JournalPostingResult(framework::RunProgress&)>& post) override {
        if (!watchPosting) return PanelUi::runPosting(post);
        struct Watched : framework::RunProgress {
            std::function<void(framework::RunProgress&)>* watch = nullptr;
            void changed() override { (*watch)(*this); }
        } progress;
        progress.watch = &watchPosting;
        return post(progress);
    }
    // The last preview of a layout (empty when none).
    ShownPrint last(const std::string& layout) const {
        for (auto it = previews.rbegin(); it != previews.rend(); ++it)
            if (it->layout == layout) return *it;
        return {};
    }

    bool answer = true;
    std::function<void(framework::RunProgress&)> watchPosting;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<ShownPrint> previews;
    std::vector<std::string> opened;  // the integration screen, opened on each field
};

// An OK refused for want of integration accounts before it asked or
// printed anything else: one question naming `named` (the accounts as the
// integration screen shows them, never by field) and the screen that names
// them, offering it; no posting, and the panel still open for another OK.
inline void expectIntegrationRefusal(const GlUpdatePanel& panel, const RecordingPanelUi& ui,
                                     const std::string& named) {
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.previews.empty());
    ASSERT_EQ(1u, ui.questions.size());
    EXPECT_NE(std::string::npos, ui.questions[0].find(named)) << ui.questions[0];
    EXPECT_NE(std::string::npos, ui.questions[0].find("G/L Integration File"));
    EXPECT_EQ(std::string::npos, ui.questions[0].find("gl5")) << ui.questions[0];
    EXPECT_EQ(ui.answer ? 1u : 0u, ui.opened.size());
    EXPECT_FALSE(panel.lastPosting());
    EXPECT_EQ(GlUpdatePanel::Stage::Panel, panel.stage());
}

// The test company MAPLE MOTORS (dealer type NV) as the panel sees it.
inline PanelCompany panelCompanyOf(const std::string& code, const std::string& country,
                                   const std::string& user) {
    PanelCompany c;
    c.code = code;
    c.name = "MAPLE MOTORS";
    c.address = "12 KING STREET EAST";
    c.country = country;
    c.dealerType = "NV";
    c.userId = user;
    return c;
}

}  // namespace torq::ledger::testing
