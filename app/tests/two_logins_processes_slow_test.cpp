// Two copies of the program started at the same moment on one company, new
// or in use, both reach the login and both sign in with the right
// password: neither the first start's steps nor a database busy with the
// other copy is ever taken for a wrong password.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "app/all_tables.h"
#include "framework/password_hash.h"
#include "framework/security_qvx.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_prompt.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "shell/company_setup.h"

namespace torq::app {
namespace {

using namespace torq::framework;
using std::chrono::seconds;

const QString kPassword = "Tr0ub4dor&3";

// The first start of a copy on `root`: the installation made when missing,
// the connection to its company with the company's preparation, then the
// login (the SUPERVISOR password set when none is, then SUPERVISOR signing
// in once; a refusal ends it). "signed in" or what the login said.
std::string signIn(const db::Location& location);

std::string startAndSignIn(const std::string& root) {
    std::string step = "installation";
    try {
        const auto installation =
            openInstallation(root, torq::testing::databaseOptions(root, true));
        step = "connection";
        const shell::Connection connection = connectCompany(*installation);
        step = "login";
        return signIn(*connection.location);
    } catch (const std::exception& e) {
        return "error at the " + step + ": " + e.what();
    }
}

// The login on `location`, as startAndSignIn describes.
std::string signIn(const db::Location& location) {
    framework::testing::ScriptedLoginPrompt prompt;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    prompt.logins.push_back(std::nullopt);
    framework::testing::ScriptedMessages messages;
    messages.escapeUnexpected = true;
    const PasswordHasher hasher(PasswordCost::minimum());
    const auto signedIn = QVXSECURITY::login(location, prompt, messages, hasher);
    std::string said;
    for (const auto& m : messages.shown) said += " [" + m.text.toStdString() + "]";
    if (signedIn) {
        signedIn->Logout();
        return "signed in" + said;
    }
    return "refused" + said +
           (prompt.messages.isEmpty() ? "" : " " + prompt.messages.last().toStdString());
}

// The helper: "start <root>" answers "starting", then startAndSignIn's answer.
TORQ_CHILD(TwoLoginsChild) {
    torq::testing::serveCommands([](const std::string& command, std::istringstream& words) {
        if (command != "start") {
            torq::testing::reply("error unknown command " + command);
            return;
        }
        std::string root;
        words >> root;
        torq::testing::reply("starting");
        torq::testing::reply(startAndSignIn(root));
    });
}

class Copy : public torq::testing::ChildProcess {
  public:
    Copy() : ChildProcess(torq::testing::ChildSteps{"TwoLoginsChild"}) {}
};

// Both copies told to start on `root` one right after the other.
void startTogether(const std::string& root) {
    Copy first, second;
    first.post("start " + root);
    second.post("start " + root);
    EXPECT_EQ("starting", first.answer(seconds(60)));
    EXPECT_EQ("starting", second.answer(seconds(60)));
    // Signed in with no box but, on a new company, the one saying that the
    // other copy set the first password meanwhile.
    const std::string meanwhile =
        "signed in [The SUPERVISOR password was set meanwhile by another copy of the program: "
        "sign in with that password.]";
    for (Copy* c : {&first, &second}) {
        const std::string said = c->answer(seconds(240));
        EXPECT_TRUE(said == "signed in" || said == meanwhile) << said;
    }
}

TEST(TwoLogins, TwoCopiesStartingTogetherOnANewCompanyBothSignIn) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QTemporaryDir dir;
        const std::string root = dir.path().toStdString();
        // Named here too, so that the server schemas the copies make are dropped.
        (void)torq::testing::databaseOptions(root, true);
        startTogether(root);
        // The first start's rows were made once, by one of the two.
        db::Installation installation(root, declareAllTables(),
                                      torq::testing::databaseOptions(root, false));
        {
            db::Location home(installation, installation.root());
            db::Session session(home);
            EXPECT_EQ(1, session.use("de_setup").recordCount());
        }
        const shell::Connection connection = shell::connect(installation, nullptr);
        db::Session session(*connection.location);
        for (const char* table : {"de001", "de002", "gl005", "gl008", "cr001", "APPUSERS"})
            EXPECT_EQ(1, session.use(table).recordCount()) << table;
    }
}

TEST(TwoLogins, TwoCopiesStartingTogetherOnACompanyInUseBothSignIn) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    ASSERT_EQ("signed in", startAndSignIn(root));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        startTogether(root);
    }
}

}  // namespace
}  // namespace torq::app
