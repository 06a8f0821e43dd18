// The globals registry never hands out a secret, and option strings grant
// only the positions they hold as "1".
#include <gtest/gtest.h>
#include <QSet>

#include "framework/app_globals.h"

namespace torq::framework {
namespace {

TEST(AppGlobals, LoggableGlobalsCarryValuesButNeverASecret) {
    AppGlobals g;
    g.gcdealercode = "01";
    g.gcid = "SUPERVISOR";
    g.gcportnumber = 587;
    g.glhidemenu = true;
    g.gcsmtpusername = "mailer";
    g.gcsmtppassword = "smtp-s3cret";
    g.gcemailpassword = "mail-s3cret";

    QSet<QString> names;
    for (const AppGlobals::Entry& e : g.entries()) {
        names.insert(e.name);
        EXPECT_FALSE(e.value.contains("s3cret")) << e.name.toStdString();
    }
    QHash<QString, QString> logged;
    for (const AppGlobals::Entry& e : g.loggable()) {
        EXPECT_FALSE(e.secret) << e.name.toStdString();
        logged.insert(e.name, e.value);
    }
    EXPECT_EQ("01", logged.value("gcdealercode"));
    EXPECT_EQ("SUPERVISOR", logged.value("gcid"));
    EXPECT_EQ("587", logged.value("gcportnumber"));
    EXPECT_EQ(".T.", logged.value("glhidemenu"));
    EXPECT_EQ("mailer", logged.value("gcsmtpusername"));
    EXPECT_FALSE(logged.contains("gcsmtppassword"));
    EXPECT_FALSE(logged.contains("gcemailpassword"));
    EXPECT_EQ(g.entries().size(), names.size());  // each name registered once
    EXPECT_EQ(g.entries().size() - 2, g.loggable().size());
}

TEST(AppGlobals, SecretFlagsByName) {
    struct Case {
        const char* name;
        bool secret;
    };
    const Case cases[] = {{"gcsmtppassword", true},  {"GCEMAILPASSWORD", true},
                          {"gcsmtpusername", false}, {"gcemailaddress", false},
                          {"gcdealercode", false},   {"gcnosuchglobal", false}};
    for (const Case& c : cases) EXPECT_EQ(c.secret, AppGlobals::isSecret(c.name)) << c.name;
}

TEST(AppGlobals, OptionStringGrantsOnlyPositionsHoldingOne) {
    struct Case {
        const char* options;
        int position;
        bool allowed;
    };
    const Case cases[] = {
        {"101", 1, true},  {"101", 2, false},  {"101", 3, true}, {"101", 4, false},
        {"101", 0, false}, {"101", -1, false}, {"", 1, false},   {"1x1", 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.allowed, optionAllowed(c.options, c.position))
            << c.options << " @" << c.position;

    AppGlobals g;
    g.gcaccessoptions = QString(49, '0') + "1";
    g.gccompaccessoptions = "01";
    EXPECT_TRUE(g.userMay(50));
    EXPECT_FALSE(g.userMay(49));
    EXPECT_FALSE(g.userMay(51));
    EXPECT_TRUE(g.companyHas(2));
    EXPECT_FALSE(g.companyHas(1));
}

TEST(AppGlobals, OnlyTheSupervisorIdInAnyCasePassesAsSupervisor) {
    struct Case {
        const char* userId;
        bool supervisor;
    };
    const Case cases[] = {{"SUPERVISOR", true},
                          {" supervisor  ", true},
                          {"SUPERVISORS", false},
                          {"SUPER VISOR", false},
                          {"", false},
                          {"CLERK", false}};
    for (const Case& c : cases) EXPECT_EQ(c.supervisor, isSupervisor(c.userId)) << c.userId;
}

}  // namespace
}  // namespace torq::framework
