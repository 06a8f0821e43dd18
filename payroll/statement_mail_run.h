// The pay statements' mail run (the "E-Mail" button of `misc/py510`)
// without its screen: one message per line the request takes, each with the
// employee's statement as a PDF and a picture, to the employee's address
// (and the typed one), the company's pause between two messages, and
// Cancel between messages. Changes no table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "payroll/pay_statements.h"
#include "shell/mail_run.h"

namespace torq::db {
class Session;
}

namespace torq::framework {
struct AppGlobals;
class MessageService;
}  // namespace torq::framework

namespace torq::payroll {

struct StatementMailRun {
    StatementRequest request;
    std::string typedAddress;  // the screen's box; left out when blank
    bool registerDetails = false;
    // The folder of SIGNATURE.JPG (the program's graphics when empty).
    std::filesystem::path graphicsFolder;
    // The folders the layout is looked up in.
    std::vector<std::filesystem::path> layoutFolders;
};

// The run, for the user of `globals` (its mail settings, its temporary
// folder and the pause `gcmailpause` between two messages, kept after every
// message tried, sent or not). A line whose employee has no usable address,
// or whose statement cannot be written, is skipped, and a message the mail
// server refuses counted refused; when the run ends (cancelled too) every
// statement not sent is listed with its reason in one box through
// `messages` (shell::MailRun), and a mail server no message can reach
// stops the run (shell::mailServerGoneNote). Counts the messages to
// `progress` ("Messages") and stops before the next one on its Cancel. The
// note: "Payroll Information Sheets: 3 statements sent, 1 skipped." or the
// cancelled note.
framework::RunResult mailStatements(db::Session& session, const StatementMailRun& run,
                                    const framework::AppGlobals& globals,
                                    framework::MessageService& messages,
                                    framework::RunProgress& progress);

// The statements of a mail run that did not go, by why.
using Unsent = shell::MailUnsent;

// The run's status line: "Payroll Information Sheets: 3 statements sent, 1
// skipped." (", 1 skipped" left out for none; " to <file>" after the verb
// when a file is named); the second form with every kind of Unsent.
QString statementRunNote(long long done, const char* verb, long long skipped,
                         const std::string& file = {});
QString statementRunNote(long long done, const char* verb, const Unsent& unsent,
                         const std::string& file = {});

// The box that ends a run that left statements unsent, each with its
// reason: "2 statements not sent:\n\n<reason>\n\n<reason>".
QString statementsNotSent(const std::vector<std::string>& reasons);

}  // namespace torq::payroll
