// Test support for running copies of the program on a sub-ledger's open
// items: the helper's command loop with the commands both sub-ledgers
// answer alike (open a company, add lines to a document, close documents
// to history, close a run of documents while the parent may kill it), and
// the parent's reading of an "ok" answer. Header only: the payables and
// receivables process tests share it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"

namespace torq::ledger::testing {

// The words after "ok" of an answer; fails the test when the answer is not "ok".
inline std::vector<std::string> okWords(const std::string& answer) {
    std::istringstream words(answer);
    std::string first;
    words >> first;
    EXPECT_EQ("ok", first) << answer;
    std::vector<std::string> out;
    for (std::string w; words >> w;) out.push_back(w);
    return out;
}

// What a helper does to one document's lines on the opened session.
struct LineCommands {
    // Adds an "ADJ" line of -0.01 to the document; its line number.
    std::function<int(db::Session&, const std::string& document)> addAdjustment;
    // Closes the document to history; how many lines moved.
    std::function<int(db::Session&, const std::string& document)> close;
    // The number of crash document d.
    std::function<std::string(int d)> crashDocument;
    // What follows each close of a crash run (may be empty).
    std::function<void(db::Session&)> afterCrashClose;
};

// The helper's side, one command a line, one answer a line:
//   open <root>              the installation over `catalogue`, location LOC1; "ok"
//   lines <document> <count> count "ADJ" lines of -0.01 added; "ok" and their numbers
//   close <document>         "ok" and the number of lines moved
//   crash <first> <last>     closes the crash documents first..last; "closing d"
//                            before and "closed d" after each, "done" at the end
// Any other command goes to `other` with the opened session (none before
// "open"); one it does not know (false) is answered "error unknown command
// <command>".
inline void serveOpenItemCommands(
    const std::function<std::shared_ptr<db::Catalogue>()>& catalogue, const LineCommands& lines,
    const std::function<bool(db::Session*, const std::string&, std::istringstream&)>& other) {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(
        catalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "lines") {
                std::string document;
                int count = 0;
                words >> document >> count;
                std::string numbers;
                for (int i = 0; i < count; ++i)
                    numbers += " " + std::to_string(lines.addAdjustment(*session, document));
                reply("ok" + numbers);
            } else if (command == "close") {
                std::string document;
                words >> document;
                reply("ok " + std::to_string(lines.close(*session, document)));
            } else if (command == "crash") {
                int first = 0, last = 0;
                words >> first >> last;
                for (int d = first; d <= last; ++d) {
                    reply("closing " + std::to_string(d));
                    lines.close(*session, lines.crashDocument(d));
                    reply("closed " + std::to_string(d));
                    if (lines.afterCrashClose) lines.afterCrashClose(*session);
                }
                reply("done");
            } else {
                return other(session, command, words);
            }
            return true;
        });
}

}  // namespace torq::ledger::testing
