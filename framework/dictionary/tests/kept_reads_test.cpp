// What a meta manager keeps of the dictionary's tables between reads: a
// change made through any session of the program shows at the next read,
// an uncommitted one only once committed, an undone one not at all; each
// meta manager keeps its own installation's rows; "=" values are evaluated
// at every read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/dictionary/testing/dictionary_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::dictionary::testing {
namespace {

class KeptReads : public ::testing::Test {
  protected:
    void SetUp() override {
        meta = f.meta();
        id = meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f1"));
        ASSERT_LT(0, id);
        ASSERT_TRUE(meta->MDXSetProp(Var("TACPROMPT"), Var("First"), Var(id)));
    }
    Var prompt(MetaMgr& m) const { return m.MDXGetProp(Var("TACPROMPT"), Var(id)); }
    // The extension row of `id` in `s`, for writes that pass the managers by.
    db::Cursor& row(db::Session& s) const {
        db::Cursor& t = s.use("mdxta");
        EXPECT_TRUE(t.locate(db::Condition("iid == " + std::to_string(id))));
        return t;
    }

    DictionaryFixture f;
    std::unique_ptr<MetaMgr> meta;
    long long id = 0;
};

TEST_F(KeptReads, AChangeThroughAnySessionShowsAtTheNextRead) {
    // The Data Dictionary screen may work through a meta manager of its own.
    std::unique_ptr<MetaMgr> screen = f.meta();
    std::unique_ptr<db::Session> plain = f.newSession();
    struct Case {
        const char* through;
        std::function<void(const QString&)> write;
    };
    const std::vector<Case> cases = {
        {"the same meta manager",
         [&](const QString& v) {
             ASSERT_TRUE(meta->MDXSetProp(Var("TACPROMPT"), Var(v), Var(id)));
         }},
        {"another meta manager",
         [&](const QString& v) {
             ASSERT_TRUE(screen->MDXSetProp(Var("TACPROMPT"), Var(v), Var(id)));
         }},
        {"another meta manager's row write",
         [&](const QString& v) {
             RowArray props;
             ASSERT_TRUE(screen->MDXGetRowProp(&props, Var(id), Var(), Var("oAlpha")));
             for (int r = 0; r < props.rows(); ++r)
                 if (props.at(r, 1).qtext().trimmed() == "TACPROMPT") props.set(r, 2, Var(v));
             ASSERT_TRUE(screen->MDXSetRowProp(&props, Var(id), Var("oAlpha")));
         }},
        {"a plain session",
         [&](const QString& v) { row(*plain).replace("cprompt", v.toStdString()); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.through);
        const QString before = prompt(*meta).qtext();
        EXPECT_EQ(before, prompt(*meta).qtext());
        const QString after = QString("Changed %1").arg(++n);
        c.write(after);
        EXPECT_EQ(Var(after), prompt(*meta));
    }
}

TEST_F(KeptReads, AnotherSessionsUncommittedChangeShowsOnceCommitted) {
    EXPECT_EQ(Var("First"), prompt(*meta));
    std::unique_ptr<db::Session> writer = f.newSession();
    {
        db::Session::Transaction unit(*writer);
        row(*writer).replace("cprompt", "Pending");
        // Read between the write and the commit: the row as it was.
        EXPECT_EQ(Var("First"), prompt(*meta));
        unit.commit();
    }
    EXPECT_EQ(Var("Pending"), prompt(*meta));
}

TEST_F(KeptReads, AChangeRolledBackShowsTheValueBeforeIt) {
    EXPECT_EQ(Var("First"), prompt(*meta));
    meta->session().begin();
    ASSERT_TRUE(meta->MDXSetProp(Var("TACPROMPT"), Var("Undone"), Var(id)));
    EXPECT_EQ(Var("Undone"), prompt(*meta));
    meta->session().rollback();
    EXPECT_EQ(Var("First"), prompt(*meta));
}

TEST_F(KeptReads, AnObjectTaggedElsewhereIsFoundAtTheNextLookUp) {
    const auto lookUp = [&] {
        return meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f2"), Var(true));
    };
    EXPECT_EQ(0, lookUp());
    EXPECT_EQ(0, lookUp());
    const long long tagged = f.meta()->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f2"));
    ASSERT_LT(0, tagged);
    EXPECT_EQ(tagged, lookUp());
    // Asked without noAddRow, a look-up kept as untagged tags it itself.
    EXPECT_EQ(id, meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f1")));
}

TEST_F(KeptReads, AMissingObjectIsReportedAtEveryLookUp) {
    meta->ldebugmode = true;
    f.messages.clear();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(0, meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.nosuch"), Var(true)));
    EXPECT_EQ(QStringList(2, "Unable to locate Field, t1.nosuch in the database container."),
              f.messages.messages());
}

TEST_F(KeptReads, AnExpressionIsEvaluatedOverTheActiveFormAtEveryRead) {
    ASSERT_TRUE(meta->MDXSetProp(Var("TAMNOTE"), Var("=TRIM(customer.f1)"), Var(id)));
    std::unique_ptr<db::Session> form = f.newSession();
    db::Cursor& t1 = form->use("t1", "customer");
    t1.append({{"f1", Value::character("ACME")}});
    t1.append({{"f1", Value::character("ZENITH")}});
    meta->hooks.activeSession = [&] { return form.get(); };
    t1.go(1);
    EXPECT_EQ(Var("ACME"), meta->MDXGetProp(Var("TAMNOTE"), Var(id)));
    t1.go(2);
    EXPECT_EQ(Var("ZENITH"), meta->MDXGetProp(Var("TAMNOTE"), Var(id)));
    meta->hooks.activeSession = nullptr;
}

// Two companies' installations open in one program: the same row id holds
// each one's own value, and a change of one leaves the other's alone.
TEST(KeptReadsOfTwoInstallations, EachMetaManagerKeepsItsOwnRows) {
    DictionaryFixture a, b;
    std::unique_ptr<MetaMgr> ma = a.meta(), mb = b.meta();
    const long long ida = ma->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f1"));
    const long long idb = mb->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f1"));
    ASSERT_EQ(ida, idb);
    ASSERT_TRUE(ma->MDXSetProp(Var("TACPROMPT"), Var("Company A"), Var(ida)));
    ASSERT_TRUE(mb->MDXSetProp(Var("TACPROMPT"), Var("Company B"), Var(idb)));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Var("Company A"), ma->MDXGetProp(Var("TACPROMPT"), Var(ida)));
        EXPECT_EQ(Var("Company B"), mb->MDXGetProp(Var("TACPROMPT"), Var(idb)));
    }
    ASSERT_TRUE(ma->MDXSetProp(Var("TACPROMPT"), Var("Company A again"), Var(ida)));
    EXPECT_EQ(Var("Company A again"), ma->MDXGetProp(Var("TACPROMPT"), Var(ida)));
    EXPECT_EQ(Var("Company B"), mb->MDXGetProp(Var("TACPROMPT"), Var(idb)));
}

}  // namespace
}  // namespace torq::dictionary::testing
