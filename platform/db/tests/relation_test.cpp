// Relations between cursors of a session, against every backend: the child
// follows each move of its parent, past its end under a parent without
// children, and the relation goes with either cursor.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

// Two accounts' worth of lines for three accounts: 2000 has none, so a relation from accounts to
// lines can be seen both to hit and to miss. The lines are records 1 (1000/2), 2 (3000/1) and 3
// (1000/1).
class RelationTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        Cursor& gl = session_->use("gl001");
        for (const char* a : {"1000", "2000", "3000"}) addAccount(gl, "01", a, a);
        Cursor& lines = session_->use("gl003");
        // Two lines of 1000 (entered out of order), none of 2000, one of 3000.
        for (auto [account, line] : {std::pair{"1000", 2}, {"3000", 1}, {"1000", 1}})
            lines.append({{"gl300", text("01")},
                          {"gl301", text(account)},
                          {"gl303", Value::integer(line)},
                          {"gl306", text(std::string(account) + "/" + std::to_string(line))}});
        // Set after the appends, so that the skips below go by account; the lines get no order
        // here, which leaves it to the relation to set one.
        gl.setOrder("GL001A");
    }
};

TEST_P(RelationTest, TheChildFollowsEachMoveOfItsParent) {
    Cursor& gl = session_->cursor("gl001");
    Cursor& lines = session_->cursor("gl003");
    session_->setExact(true);  // the relation's test is a prefix all the same
    session_->setRelation("gl001", "gl003", "gl100+gl101", "GL003A");
    // Nothing else in the test orders the child: setRelation puts it in the named order itself.
    EXPECT_EQ("GL003A", lines.order());
    struct Step {
        std::function<void()> move;
        std::string child;  // gl306 of the child's row; empty: past the end
    };
    // The steps build on one another, as each skip goes on from the row before. The child lands on
    // 1000/1, record 3, and not on 1000/2, record 1, because it is sought through GL003A. Going to
    // record 2 reaches account 2000, which has no lines.
    const std::vector<Step> steps = {
        {[&] { gl.goTop(); }, "1000/1"},
        {[&] { gl.skip(); }, ""},
        {[&] { gl.skip(); }, "3000/1"},
        {[&] { gl.skip(); }, ""},  // the parent past its end
        {[&] { gl.goBottom(); }, "3000/1"},
        {[&] { gl.seek("01   1000"); }, "1000/1"},
        {[&] { gl.go(2); }, ""},
        {[&] { gl.locate("gl101 = '3000'"); }, "3000/1"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].move();
        // Both are checked: past its end the child must say so and also read as blank, not keep
        // the text of the row it left.
        EXPECT_EQ(steps[i].child.empty(), lines.eof());
        EXPECT_EQ(steps[i].child, lines.text("gl306"));
    }
    // The prefix search made for the child must not leave the session's own setting changed.
    EXPECT_TRUE(session_->settings().exact);
}

TEST_P(RelationTest, RelationsAreListedPerParentAndGoWithEitherCursor) {
    // A second cursor on the same table, under its own alias, lets one parent have two children.
    session_->use("gl003", "again");
    session_->setRelation("gl001", "gl003", "gl100+gl101", "GL003A");
    session_->setRelation("gl001", "again", "gl100", "GL003D");
    auto listed = session_->relations("gl001");
    ASSERT_EQ(2u, listed.size());
    EXPECT_EQ("again", listed[1].child);
    EXPECT_EQ("gl100", listed[1].keyExpression);
    EXPECT_EQ("GL003D", listed[1].childOrder);
    // A relation is listed under its parent alone; being a child adds nothing to gl003's list.
    EXPECT_TRUE(session_->relations("gl003").empty());
    session_->close("again");
    EXPECT_EQ(1u, session_->relations("gl001").size());
    session_->use("gl003", "again");
    // Now gl001 is the child of again while still the parent of gl003, so closing it must also
    // take the relation out of the list of a cursor that stays open.
    session_->setRelation("again", "gl001", "gl300+gl301", "GL001A");
    session_->close("gl001");
    EXPECT_TRUE(session_->relations("again").empty());
}

TEST_P(RelationTest, ABadRelationIsRefusedAndRelatesNothing) {
    struct Case {
        const char* parent;
        const char* child;
        const char* expression;
        const char* order;
        int error;
    };
    // In turn: an unknown alias, an unknown field, an expression cut short, an unknown tag
    // (reported with the number of an unknown field) and a cursor related to itself.
    const std::vector<Case> cases = {
        {"gl001", "nosuch", "gl101", "GL003A", err::kAliasNotFound},
        {"gl001", "gl003", "gl999", "GL003A", err::kFieldNotFound},
        {"gl001", "gl003", "gl101 +", "GL003A", err::kSyntaxError},
        {"gl001", "gl003", "gl101", "NOSUCH", err::kFieldNotFound},
        {"gl001", "gl001", "gl101", "GL001A", err::kInvalidArgument},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expression);
        try {
            session_->setRelation(k.parent, k.child, k.expression, k.order);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(k.error, e.number());
        }
        // Checked after each case, so a relation half made before its refusal would show here.
        EXPECT_TRUE(session_->relations("gl001").empty());
    }
    session_->setRelation("gl001", "gl003", "gl100+gl101", "GL003A");
    // With gl001 already leading gl003, the reverse relation would close a circle in which each
    // moves the other. A result of 0 means that nothing was thrown.
    EXPECT_EQ(err::kInvalidArgument, [&] {
        try {
            session_->setRelation("gl003", "gl001", "gl300", "GL001A");
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    }());
}

INSTANTIATE_TEST_SUITE_P(Backends, RelationTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
