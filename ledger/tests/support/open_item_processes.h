// Test support for running copies of the program on a sub-ledger's open
// items: the helper's command loop with the commands both sub-ledgers
// answer alike (open a company, add lines to a document, close documents
// to history, close a run of documents while the parent may kill it), and
// the parent's side: reading an "ok" answer, two copies adding lines to
// one document or closing the same one, and the documents a killed run of
// closes leaves. Header only: the payables and receivables process tests
// share it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ledger/open_item_line.h"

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

// The line commands of `party`'s documents of `company` in a sub-ledger
// whose functions are `makeLine(company, party, document, type, amount)`
// (a line record), `addLine(session, line)` (its number text) and
// `close(session, company, party, document)` (the lines moved); an
// adjustment is an "ADJ" line of -0.01.
template <class MakeLine, class AddLine, class Close>
LineCommands partyLineCommands(const std::string& company, const std::string& party,
                               MakeLine makeLine, AddLine addLine, Close close,
                               std::function<std::string(int d)> crashDocument) {
    LineCommands l;
    l.addAdjustment = [=](db::Session& session, const std::string& document) {
        return items::lineNumberOf(
            addLine(session, makeLine(company, party, document, "ADJ", "-0.01")));
    };
    l.close = [=](db::Session& session, const std::string& document) {
        return close(session, company, party, document);
    };
    l.crashDocument = std::move(crashDocument);
    return l;
}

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

// The parent's side.

// One party's documents as the parent reads them: the line numbers
// ("  0", "  1" ...) of a document's lines, open or in history, in order.
using DocumentLineNumbers =
    std::function<std::vector<std::string>(const std::string& document, bool history)>;

// The line numbers of `lines` (open-item lines of either sub-ledger), in order.
template <class Lines>
std::vector<std::string> lineNumbersOf(const Lines& lines) {
    std::vector<std::string> out;
    for (const items::OpenItemLine& l : lines) out.push_back(l.line);
    return out;
}

// The line numbers of `party`'s documents of `company`, read by
// `documentLines(session, company, party, document, history)` (the
// sub-ledger's reader) on the session `session()` gives at the time.
template <class DocumentLines>
DocumentLineNumbers partyLineNumbers(std::function<db::Session&()> session,
                                     const std::string& company, const std::string& party,
                                     DocumentLines documentLines) {
    return [=](const std::string& document, bool history) {
        return lineNumbersOf(documentLines(session(), company, party, document, history));
    };
}

// Two opened copies add `perCopy` lines each to `document` at once: every
// number they get is distinct, and the document's open lines are numbered
// "  0" (the document line) up to the last without a gap.
inline void expectLinesAddedTogether(torq::testing::ChildProcess& a, torq::testing::ChildProcess& b,
                                     const DocumentLineNumbers& numbersOf,
                                     const std::string& document, int perCopy) {
    const std::string command = "lines " + document + " " + std::to_string(perCopy);
    a.post(command);
    b.post(command);
    std::vector<int> numbers;
    for (torq::testing::ChildProcess* c : {&a, &b})
        for (const std::string& n : okWords(c->answer(std::chrono::seconds(600))))
            numbers.push_back(std::stoi(n));
    const std::set<int> distinct(numbers.begin(), numbers.end());
    const size_t added = size_t(2 * perCopy);
    EXPECT_EQ(added, numbers.size());
    EXPECT_EQ(added, distinct.size());
    const std::vector<std::string> lines = numbersOf(document, false);
    ASSERT_EQ(added + 1, lines.size());
    for (size_t i = 0; i <= added; ++i) EXPECT_EQ(items::lineNumberText(int(i)), lines[i]);
}

// Two opened copies close `document`, of `lines` lines, at once: one moves
// them all and the other none, and they are all in history.
inline void expectClosedOnce(torq::testing::ChildProcess& a, torq::testing::ChildProcess& b,
                             const DocumentLineNumbers& numbersOf, const std::string& document,
                             int lines) {
    a.post("close " + document);
    b.post("close " + document);
    const auto movedA = okWords(a.answer(std::chrono::seconds(60)));
    const auto movedB = okWords(b.answer(std::chrono::seconds(60)));
    ASSERT_EQ(1u, movedA.size());
    ASSERT_EQ(1u, movedB.size());
    EXPECT_EQ(lines, std::stoi(movedA[0]) + std::stoi(movedB[0]));
    EXPECT_TRUE(std::stoi(movedA[0]) == 0 || std::stoi(movedB[0]) == 0);
    EXPECT_EQ(size_t(lines), numbersOf(document, true).size());
    EXPECT_TRUE(numbersOf(document, false).empty());
}

// Reads what a killed copy answered before it died, adding each "closed d"
// to `reported`; the last answer read, or `last` when none was left.
inline std::string answersLeftByKill(torq::testing::ChildProcess& killed, std::set<int>& reported,
                                     std::string last) {
    for (std::string a = killed.answer(std::chrono::milliseconds(0)); a != "timeout" && a != "gone";
         a = killed.answer(std::chrono::milliseconds(0))) {
        if (a.rfind("closed ", 0) == 0) reported.insert(std::stoi(a.substr(7)));
        last = a;
    }
    return last;
}

// How the documents of a killed run of closes were left.
struct ClosesLeft {
    int inHistory = 0;  // documents whole in history
    int open = 0;       // documents whole and open
};

// After a copy was killed while it closed documents first..last (document
// d of `linesOf(d)` lines, numbered `documentOf(d)`): each is whole in one
// table, open or in history, and one the copy reported closed is in history.
inline ClosesLeft expectEachDocumentWholeInOneTable(
    const DocumentLineNumbers& numbersOf, int first, int last,
    const std::function<std::string(int d)>& documentOf, const std::function<int(int d)>& linesOf,
    const std::set<int>& reported) {
    ClosesLeft left;
    for (int d = first; d <= last; ++d) {
        SCOPED_TRACE(d);
        const size_t openLines = numbersOf(documentOf(d), false).size();
        const size_t historyLines = numbersOf(documentOf(d), true).size();
        const size_t lines = size_t(linesOf(d));
        EXPECT_TRUE((openLines == lines && historyLines == 0) ||
                    (openLines == 0 && historyLines == lines))
            << openLines << " open, " << historyLines << " in history";
        if (historyLines == lines) ++left.inHistory;
        if (openLines == lines) ++left.open;
        if (reported.count(d)) {
            EXPECT_EQ(lines, historyLines) << "reported closed";
        }
    }
    return left;
}

}  // namespace torq::ledger::testing
