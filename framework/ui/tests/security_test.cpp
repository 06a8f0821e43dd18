// The security object: the SUPERVISOR password set on the first start and
// kept only as a salted slow hash, wrong passwords refused, and the levels a
// user has on secured resources.
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "framework/ui/testing/printers.h"
#include "platform/testing/test_database.h"

#include "framework/message_service.h"
#include "framework/password_hash.h"
#include "framework/security_qvx.h"
#include "framework/security_tables.h"
#include "framework/login_journal.h"
#include "framework/sign_in_throttle.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_prompt.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework;
using torq::framework::testing::ScriptedLoginPrompt;
using torq::framework::testing::ScriptedMessages;

namespace {

const QString kPassword = "c0rrect horse";

class SecurityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const std::filesystem::path root = dir.path().toStdString();
        auto catalogue = std::make_shared<db::Catalogue>();
        declareSystemTables(*catalogue);
        installation = std::make_unique<db::Installation>(
            root, catalogue, torq::testing::databaseOptions(root, true));
        location = std::make_unique<db::Location>(*installation, root / "company", true);
    }

    // Signs in on a clock of the test's own, which stands still unless the
    // test moves it: no test waits for a failed sign-in's wait.
    std::unique_ptr<QVXSECURITY> login() {
        return QVXSECURITY::login(*location, prompt, messages, hasher, &throttle);
    }

    DateTime now{Date::fromYmd(2026, 3, 2), 36000};
    SignInThrottle throttle{[this] { return now; }};

    QString storedHash(const char* user) {
        db::Session session(*location);
        db::Cursor& users = session.use("APPUSERS");
        return users.locate(Condition(QString("UPPER(cuserid) = '%1'").arg(user).toStdString()))
                   ? QString::fromStdString(users.text("cpassword"))
                   : QString();
    }

    using Condition = db::Condition;

    QTemporaryDir dir;
    std::unique_ptr<db::Installation> installation;
    std::unique_ptr<db::Location> location;
    ScriptedLoginPrompt prompt;
    ScriptedMessages messages;
    PasswordHasher hasher;
};

}  // namespace

TEST_F(SecurityTest, FirstLoginSetsTheSupervisorPasswordAsASlowSaltedHash) {
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"Supervisor", kPassword});
    const auto security = login();
    ASSERT_NE(nullptr, security);
    EXPECT_EQ(QString("SUPERVISOR"), security->cUserId().trimmed());
    EXPECT_TRUE(security->lAdministrator());

    const QString hash = storedHash("SUPERVISOR");
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_NE(kPassword, hash);
    EXPECT_FALSE(hash.contains(kPassword));
    EXPECT_FALSE(hash.contains("c0rrect"));
    // Verifying costs at least the library's interactive limits.
    const auto cost = storedHashCost(hash);
    ASSERT_TRUE(cost.has_value());
    EXPECT_GE(cost->opsLimit, PasswordCost::interactive().opsLimit);
    EXPECT_GE(cost->memLimit, PasswordCost::interactive().memLimit);
}

TEST_F(SecurityTest, AWrongPasswordOrUnknownUserIsRefusedAndAskedAgain) {
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "SUPERVISOR", kPassword, hasher));
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "ANNE", "anne's", hasher));
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", "C0rrect horse"});
    prompt.logins.push_back(LoginPrompt::Credentials{"NOBODY", kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"ANNE", kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"", ""});
    prompt.logins.push_back(LoginPrompt::Credentials{"anne", "anne's"});
    for (int i = 0; i < 4; ++i) messages.expect("not correct", mb::kAnswerOk);
    // The user waits out every wait before trying again.
    prompt.afterLogin = [this](int) { now = now.addSeconds(60); };
    const auto security = login();
    ASSERT_NE(nullptr, security);
    EXPECT_EQ(QString("ANNE"), security->cUserId().trimmed());
    EXPECT_FALSE(security->lAdministrator());
    EXPECT_EQ(0, prompt.newPasswordsAsked);
}

// Two copies started at once had both said the password was wrong: a user
// table another copy holds is said to be in use and asked again, with no
// failure counted, and the same password then signs in.
TEST_F(SecurityTest, AUserTableHeldByAnotherCopyIsNeverTakenForAWrongPassword) {
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "SUPERVISOR", kPassword, hasher));
    std::unique_ptr<db::Session> other;
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    prompt.afterLogin = [&](int n) {
        if (n == 1) {
            other = std::make_unique<db::Session>(*location);
            other->use("APPUSERS", "held", db::OpenMode::Exclusive);
        } else {
            other.reset();
        }
    };
    const auto security = login();
    ASSERT_NE(nullptr, security);
    EXPECT_EQ(QString("SUPERVISOR"), security->cUserId().trimmed());
    EXPECT_EQ(2, prompt.loginsAsked);
    ASSERT_EQ(2, prompt.messages.size());
    EXPECT_TRUE(prompt.messages[1].contains("in use by another copy of the program"))
        << prompt.messages[1].toStdString();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(0, refusedStreak(*location, "SUPERVISOR").refused);
}

TEST_F(SecurityTest, RepeatedWrongPasswordsWaitLongerEachTimeAndShowTheWait) {
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "SUPERVISOR", kPassword, hasher));
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "ANNE", "anne's", hasher));
    // When each attempt is made, in seconds from the start; what the prompt
    // said before it; whether the password was checked (and refused).
    struct Attempt {
        int at;
        const char* password;
        const char* promptSaid;
        bool checkedAndRefused;
    } attempts[] = {
        {0, "x", "", true},
        {0, "x", "Please try again.", true},
        {0, "x", "Please try again.", true},
        // The third failure: 1 s to wait, and an attempt within it is not checked.
        {0, "anne's", "please wait 1 second, then", false},
        {1, "x", "please wait 1 second, then", true},
        {2, "x", "please wait 2 seconds, then", false},
        {3, "x", "please wait 1 second, then", true},
        {6, "x", "please wait 4 seconds, then", false},
        {7, "x", "please wait 1 second, then", true},
        {10, "x", "please wait 8 seconds, then", false},
        // Waited out: checked, and right.
        {15, "anne's", "please wait 5 seconds, then", false},
    };
    std::vector<int> times;
    for (const Attempt& a : attempts) {
        prompt.logins.push_back(LoginPrompt::Credentials{"ANNE", a.password});
        times.push_back(a.at);
        if (a.checkedAndRefused) messages.expect("not correct", mb::kAnswerOk);
    }
    const DateTime start = now;
    // Each answer is given at its attempt's time.
    prompt.afterLogin = [&](int asked) { now = start.addSeconds(times[size_t(asked - 1)]); };
    const auto security = login();
    ASSERT_NE(nullptr, security);
    EXPECT_EQ(QString("ANNE"), security->cUserId().trimmed());
    ASSERT_EQ(int(std::size(attempts)), prompt.messages.size());
    for (size_t i = 0; i < std::size(attempts); ++i)
        EXPECT_TRUE(prompt.messages[int(i)].contains(attempts[i].promptSaid))
            << i << ": " << prompt.messages[int(i)].toStdString();
    // The success starts the count afresh: three more failures cost nothing.
    EXPECT_EQ(0, refusedStreak(*location, "anne").refused);
    for (int i = 0; i < 3; ++i) {
        prompt.logins.push_back(LoginPrompt::Credentials{"ANNE", "x"});
        messages.expect("not correct", mb::kAnswerOk);
    }
    prompt.logins.push_back(std::nullopt);
    prompt.messages.clear();
    prompt.afterLogin = nullptr;
    EXPECT_EQ(nullptr, login());
    EXPECT_EQ((QStringList{"", "Please try again.", "Please try again.",
                           "Too many failed sign-ins: please wait 1 second, then try again."}),
              prompt.messages);
}

// The wait is kept per user id in the login journal, so Cancel and a new
// start do not end it; another user id is not held up by it; each refused
// sign-in is a row of the journal, and an id not on file counts as any.
TEST_F(SecurityTest, TheWaitOutlivesTheProgramAndEachRefusalIsInTheLoginJournal) {
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "SUPERVISOR", kPassword, hasher));
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "ANNE", "anne's", hasher));
    for (const char* who : {"ANNE", "ANNE", "anne", "NOBODY"}) {
        prompt.logins.push_back(LoginPrompt::Credentials{who, "x"});
        messages.expect("not correct", mb::kAnswerOk);
    }
    prompt.logins.push_back(std::nullopt);
    EXPECT_EQ(nullptr, login());
    // A new start at the same moment: ANNE still waits, unchecked.
    prompt.messages.clear();
    prompt.logins.push_back(LoginPrompt::Credentials{"ANNE", "anne's"});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    const auto security = login();
    ASSERT_NE(nullptr, security);
    EXPECT_EQ(QString("SUPERVISOR"), security->cUserId().trimmed());
    ASSERT_EQ(2, prompt.messages.size());
    EXPECT_TRUE(prompt.messages[1].contains("please wait 1 second")) << prompt.messages[1].toStdString();
    EXPECT_TRUE(messages.allAnswered());
    int refused = 0;
    QStringList who;
    for (const LoginEntry& e : loginEntries(*location))
        if (e.refused) {
            ++refused;
            who << e.userId;
            EXPECT_FALSE(e.active);
            EXPECT_EQ(now, e.login);
        }
    EXPECT_EQ(4, refused);
    EXPECT_EQ((QStringList{"ANNE", "ANNE", "anne", "NOBODY"}), who);
    EXPECT_EQ(3, refusedStreak(*location, "Anne").refused);
    EXPECT_EQ(1, refusedStreak(*location, "nobody").refused);
    EXPECT_EQ(0, refusedStreak(*location, "SUPERVISOR").refused);
}

// An unknown user's password is checked against a hash of the same cost as
// a known user's, so that the time of the answer tells nothing.
TEST_F(SecurityTest, AnUnknownUserCostsTheSamePasswordCheckAsAKnownOne) {
    const QString decoy = decoyHash(hasher);
    ASSERT_FALSE(decoy.isEmpty());
    EXPECT_EQ(hasher.cost(), storedHashCost(decoy));
    EXPECT_EQ(decoy, decoyHash(hasher)) << "made once";
    EXPECT_FALSE(hasher.verify(decoy, ""));
    const PasswordHasher stronger(PasswordCost::interactive());
    if (!(stronger.cost() == hasher.cost())) {
        EXPECT_NE(decoy, decoyHash(stronger));
    }
}

TEST_F(SecurityTest, CancellingTheLoginSignsNobodyIn) {
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "SUPERVISOR", kPassword, hasher));
    prompt.logins.push_back(std::nullopt);
    EXPECT_EQ(nullptr, login());
}

TEST_F(SecurityTest, AnEmptyPasswordIsNeverStored) {
    EXPECT_FALSE(QVXSECURITY::setPassword(*location, "SUPERVISOR", "", hasher));
    EXPECT_TRUE(storedHash("SUPERVISOR").isEmpty());
}

TEST_F(SecurityTest, LevelsComeFromTheRightsTableAndSetTheObjectsProperties) {
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "SUPERVISOR", kPassword, hasher));
    ASSERT_TRUE(QVXSECURITY::setPassword(*location, "ANNE", "anne's", hasher));
    {
        db::Session session(*location);
        db::Cursor& rights = session.use("APPRITES");
        rights.append({{"cuserid", Value::character("ANNE")},
                       {"cresource", Value::character("Payroll")},
                       {"nrights", Value::numeric(Decimal::fromInt(3))}});
        rights.append({{"cuserid", Value::character("ANNE")},
                       {"cresource", Value::character("Price Quotation Form")},
                       {"nrights", Value::numeric(Decimal::fromInt(2))}});
    }
    prompt.logins.push_back(LoginPrompt::Credentials{"ANNE", "anne's"});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    const auto anne = login();
    const auto supervisor = login();
    ASSERT_NE(nullptr, anne);
    ASSERT_NE(nullptr, supervisor);
    struct Case {
        const char* name;
        int anne;
        int supervisor;
    } cases[] = {
        {"", 0, 0},
        {"payroll", 3, 1},
        {"Price Quotation Form", 2, 1},
        {"Reports", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.anne, anne->GetPermission(c.name)) << c.name;
        EXPECT_EQ(c.supervisor, supervisor->GetPermission(c.name)) << c.name;
    }

    QObject secured;
    secured.setProperty("cSecurity", "Payroll");
    secured.setProperty("nSecurity", 0);
    secured.setProperty("cEditSecurity", "Price Quotation Form");
    secured.setProperty("nEditRight", 1);
    secured.setProperty("cDeleteSecurity", "");
    secured.setProperty("nDeleteRight", 1);
    anne->SetSecurity(&secured);
    EXPECT_EQ(3, secured.property("nSecurity").toInt());
    EXPECT_EQ(2, secured.property("nEditRight").toInt());
    EXPECT_EQ(1, secured.property("nDeleteRight").toInt());  // an empty name changes nothing
}
