// The command loop of a helper copy that works on one company: the
// "open <root>" every such helper starts with, and the rest handed on; and
// the parent's side of that "open".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"

namespace torq::testing {

// A helper's command other than "open", with the opened session (none
// before "open"); false for a command it does not know.
using CompanyCommand = std::function<bool(db::Session* session, const std::string& command,
                                          std::istringstream& words)>;

// "open <root>" opens the company of `root` over `catalogue` (location
// LOC1) and answers "ok"; any other command goes to `handle`, and one it
// does not know is answered "error unknown command <command>".
inline void serveCompanyCommands(const std::function<std::shared_ptr<db::Catalogue>()>& catalogue,
                                 const CompanyCommand& handle) {
    std::optional<OpenedCompany> opened;
    db::Session* session = nullptr;
    serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command == "open") {
            std::string root;
            words >> root;
            session = &opened.emplace(root, catalogue()).session;
            reply("ok");
        } else if (!handle(session, command, words)) {
            reply("error unknown command " + command);
        }
    });
}

// The parent's side: a helper copy of type `Copy` (a ChildProcess that
// serves company commands) that has opened the company of `root`; a failed
// "open" fails the test.
template <class Copy>
std::unique_ptr<Copy> openedCopy(const std::filesystem::path& root) {
    auto c = std::make_unique<Copy>();
    EXPECT_EQ("ok", c->send("open " + root.string()));
    return c;
}

}  // namespace torq::testing
