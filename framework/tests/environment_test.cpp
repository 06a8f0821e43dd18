// The session and global environments set their defaults and put back what
// they found; `cset` changes one setting for its scope.
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "framework/app_globals.h"
#include "framework/environment.h"
#include "framework/object_registry.h"
#include "framework/settings_store.h"
#include "framework/utility.h"
#include "support/core_fixture.h"

namespace torq::framework {
namespace {

// A store answering from a fixed list of "On Off Settings".
class OnOffStore : public csystemsetting {
  public:
    explicit OnOffStore(QHash<QString, QString> values = {}) : values_(std::move(values)) {}
    QString get(const QString& section, const QString& entry,
                const QString& fallback) const override {
        EXPECT_EQ("On Off Settings", section);
        return values_.value(entry, fallback);
    }
    bool set(const QString&, const QString&, const QString&) override { return false; }

  private:
    QHash<QString, QString> values_;
};

class FakeStatus : public StatusText {
  public:
    QString text() const override { return text_; }
    void setText(const QString& text) override {
        text_ = text;
        shown_.append(text);
    }
    QString text_ = "Ready";
    QStringList shown_;
};

class EnvironmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Values a previous screen left behind.
        db::SessionSettings s;
        s.exact = true;
        s.deleted = false;
        s.nearSeek = true;
        s.century = true;
        s.dateFormat = DateFormat::German;
        s.multiLocks = false;
        session().setSettings(s);
        format_.decimals = 4;
        format_.point = ',';
        format_.confirm = false;
        global_.bell = false;
        global_.clock = "OFF";
        global_.hours = 24;
        global_.searchPath = {"/old/progs"};
    }
    db::Session& session() { return fixture_.session(); }
    RuntimeContext context() { return {&session(), &format_, &global_}; }
    EnvironmentSources sources(const csystemsetting* store = nullptr) {
        EnvironmentSources s;
        s.runtime = context();
        s.settings = store;
        return s;
    }

    testing::SessionFixture fixture_;
    FormatSettings format_;
    GlobalSettings global_;
};

TEST_F(EnvironmentTest, SessionEnvironmentAppliesDefaultsAndPutsBackWhatItFound) {
    const db::SessionSettings before = session().settings();
    const FormatSettings formatBefore = format_;
    {
        csessionenvironment env(sources());
        ASSERT_TRUE(env.init());
        const db::SessionSettings& s = session().settings();
        EXPECT_FALSE(s.exact);
        EXPECT_TRUE(s.deleted);
        EXPECT_FALSE(s.nearSeek);
        EXPECT_FALSE(s.century);
        EXPECT_EQ(DateFormat::American, s.dateFormat);
        EXPECT_TRUE(s.multiLocks);
        EXPECT_EQ(FormatSettings(), format_);  // CONFIRM ON with no stored switch
    }
    EXPECT_EQ(before.exact, session().settings().exact);
    EXPECT_EQ(before.dateFormat, session().settings().dateFormat);
    EXPECT_EQ(before.multiLocks, session().settings().multiLocks);
    EXPECT_EQ(formatBefore, format_);
}

// Stands for a form: the framework's forms carry "cformclass".
class FormStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString cformclass READ formClass)
  public:
    QString formClass() const { return "bo_form"; }
};

TEST_F(EnvironmentTest, OnlyInsideAFormMayASessionEnvironmentSaveNothing) {
    FormStandIn form;
    QObject businessObject(&form);
    struct Case {
        const char* where;
        QObject* parent;
        bool restored;
    };
    const Case cases[] = {
        {"inside a form", &businessObject, false},
        {"outside any form", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        {
            csessionenvironment env(sources(), false, c.parent);
            ASSERT_TRUE(env.init());
            EXPECT_FALSE(session().settings().exact);
        }
        EXPECT_EQ(c.restored, session().settings().exact);
        EXPECT_EQ(c.restored ? DateFormat::German : DateFormat::American,
                  session().settings().dateFormat);
        EXPECT_EQ(c.restored ? 4 : 2, format_.decimals);
    }
}

TEST_F(EnvironmentTest, StoredSwitchesSetConfirmBellAndClock) {
    struct Case {
        QHash<QString, QString> stored;
        bool confirm;
        bool bell;
        const char* clock;
    };
    const Case cases[] = {
        {{}, true, true, "STATUS"},
        {{{"SET CLOCK", "ON"}}, true, true, "STATUS"},
        {{{"SET CLOCK", "status"}}, true, true, "STATUS"},
        {{{"SET CLOCK", "OFF"}, {"SET BELL", "OFF"}, {"SET CONFIRM", "off"}}, false, false, "OFF"},
    };
    for (const Case& c : cases) {
        const OnOffStore store(c.stored);
        cglobalenvironment env(sources(&store));
        ASSERT_TRUE(env.init());
        EXPECT_EQ(c.confirm, format_.confirm);
        EXPECT_EQ(c.bell, global_.bell);
        EXPECT_EQ(c.clock, global_.clock);
        EXPECT_EQ(12, global_.hours);
    }
}

TEST_F(EnvironmentTest, GlobalEnvironmentPutsBackFolderPathAndSessionLast) {
    QTemporaryDir startFolder;
    QTemporaryDir elsewhere;
    const QString original = QDir::currentPath();
    AppGlobals globals;
    globals.gcOldDir = startFolder.path();
    globals.gcOldPath = "/opt/torq/misc, /opt/torq/progs";
    FakeStatus status;
    {
        EnvironmentSources s = sources();
        s.globals = &globals;
        s.status = &status;
        cglobalenvironment env(s);
        ASSERT_TRUE(env.init());
        ASSERT_NE(nullptr, env.oSessionEnvironment());
        EXPECT_EQ("oSessionEnvironment", env.oSessionEnvironment()->objectName());
        EXPECT_EQ(&env, env.oSessionEnvironment()->parent());
        EXPECT_FALSE(session().settings().exact);
        // The start-up's search path stays in force while the program runs.
        EXPECT_EQ(QStringList{"/old/progs"}, global_.searchPath);
        QDir::setCurrent(elsewhere.path());
    }
    EXPECT_EQ(QStringList({"Initializing environment...", "Ready"}), status.shown_);
    EXPECT_EQ(QDir(startFolder.path()).canonicalPath(), QDir::current().canonicalPath());
    EXPECT_EQ(QStringList({"/opt/torq/misc", "/opt/torq/progs"}), global_.searchPath);
    EXPECT_FALSE(global_.bell);
    EXPECT_EQ("OFF", global_.clock);
    EXPECT_EQ(24, global_.hours);
    EXPECT_TRUE(session().settings().exact);  // the member's values come back too
    EXPECT_EQ(4, format_.decimals);
    QDir::setCurrent(original);
}

class Host : public QObject, public EnvironmentHost {
  public:
    explicit Host(EnvironmentSources sources) : sources_(std::move(sources)) {}
    EnvironmentSources environmentSources() const override { return sources_; }

  private:
    EnvironmentSources sources_;
};

TEST_F(EnvironmentTest, ApplicationCreatesItsGlobalEnvironmentByClassName) {
    const OnOffStore store({{"SET BELL", "OFF"}});
    Host app(sources(&store));
    QObject* env = objectRegistry().create("CGlobalEnvironment", "oEnvironment", &app);
    ASSERT_NE(nullptr, env);
    EXPECT_FALSE(global_.bell);
    EXPECT_FALSE(session().settings().exact);
    delete env;
    EXPECT_TRUE(session().settings().exact);
}

TEST_F(EnvironmentTest, SetGuardChangesOneSettingForItsScope) {
    const RuntimeContext c = context();
    {
        cset nearOn(c, "Near", "ON");
        ASSERT_TRUE(nearOn);
        EXPECT_EQ("NEAR", nearOn.getsetcommand());
        EXPECT_EQ("ON", nearOn.uoldvalue());  // NEAR was on before
        session().setNear(false);
        cset nearAgain(c, "NEAR", "on");
        EXPECT_TRUE(session().settings().nearSeek);
    }
    EXPECT_TRUE(session().settings().nearSeek);
    session().setNear(false);
    {
        cset nearOn(c, " near ", true);
        EXPECT_TRUE(session().settings().nearSeek);
    }
    EXPECT_FALSE(session().settings().nearSeek);
}

TEST_F(EnvironmentTest, NestedSetGuardsUnwindInReverseOrder) {
    const RuntimeContext c = context();
    {
        cset outer(c, "DECIMALS", 6);
        {
            cset inner(c, "Decimals", "8");
            cset date(c, "DATE", "british");
            EXPECT_EQ(8, format_.decimals);
            EXPECT_EQ(DateFormat::British, session().settings().dateFormat);
        }
        EXPECT_EQ(6, format_.decimals);
        EXPECT_EQ(DateFormat::German, session().settings().dateFormat);
    }
    EXPECT_EQ(4, format_.decimals);
}

TEST_F(EnvironmentTest, SetGuardPutsBackTheCurrencySymbolWithTheSide) {
    const RuntimeContext c = context();
    {
        cset currency(c, "CURRENCY", "RIGHT", "EUR");
        ASSERT_TRUE(currency);
        EXPECT_FALSE(format_.currencyLeft);
        EXPECT_EQ("EUR", format_.currencySymbol);
        EXPECT_EQ("$", currency.uoldvalue1());
    }
    EXPECT_TRUE(format_.currencyLeft);
    EXPECT_EQ("$", format_.currencySymbol);
}

TEST_F(EnvironmentTest, SetGuardThatCannotApplyIsNotCreatedAndChangesNothing) {
    const RuntimeContext c = context();
    struct Case {
        const char* name;
        QVariant argument1;
        QVariant argument2;
    };
    const Case cases[] = {
        {"NOSUCHSETTING", "ON", {}},
        {"", "ON", {}},
        {"NEAR", "MAYBE", {}},
        {"DECIMALS", 19, {}},
        {"DECIMALS", "x", {}},
        {"HOURS", 13, {}},
        {"DATE", "KLINGON", {}},
        {"POINT", "..", {}},
        {"CURRENCY", "LEFT", "TOOLONGSYM"},
        {"NEAR", {}, {}},
        {"NEAR", false, {}},
        {"EXACT", "ON", "extra"},
        {"DEFAULT", "/no/such/folder/anywhere", {}},
    };
    const db::SessionSettings before = session().settings();
    const FormatSettings formatBefore = format_;
    for (const Case& c2 : cases) {
        cset guard(c, c2.name, c2.argument1, c2.argument2);
        EXPECT_FALSE(guard) << c2.name;
    }
    EXPECT_EQ(before.nearSeek, session().settings().nearSeek);
    EXPECT_EQ(before.exact, session().settings().exact);
    EXPECT_EQ(before.dateFormat, session().settings().dateFormat);
    EXPECT_EQ(formatBefore, format_);

    // A setting whose part of the context is missing.
    RuntimeContext noSession = c;
    noSession.session = nullptr;
    EXPECT_FALSE(cset(noSession, "EXACT", "ON"));
    cset remember(c, "EXACT");
    EXPECT_TRUE(remember);
    EXPECT_FALSE(remember.set(QVariant()));
}

TEST_F(EnvironmentTest, SetGuardMayLeaveItsValueInForce) {
    const RuntimeContext c = context();
    {
        cset exact(c, "EXACT", "OFF", QVariant(), true);
        ASSERT_TRUE(exact);
    }
    EXPECT_FALSE(session().settings().exact);
    {
        cset bell(c, "BELL");
        ASSERT_TRUE(bell.set("ON"));
        bell.disablerestore();
    }
    EXPECT_TRUE(global_.bell);
}

TEST_F(EnvironmentTest, SetGuardMovesTheCurrentFolderAndSearchPath) {
    QTemporaryDir work;
    const QString original = QDir::currentPath();
    {
        cset folder(context(), "DEFAULT", work.path());
        cset path(context(), "PATH", "/a; /b,/c");
        ASSERT_TRUE(folder);
        EXPECT_EQ(QDir(work.path()).canonicalPath(), QDir::current().canonicalPath());
        EXPECT_EQ(QStringList({"/a", "/b", "/c"}), global_.searchPath);
    }
    EXPECT_EQ(original, QDir::currentPath());
    EXPECT_EQ(QStringList{"/old/progs"}, global_.searchPath);
}

}  // namespace
}  // namespace torq::framework

#include "environment_test.moc"
