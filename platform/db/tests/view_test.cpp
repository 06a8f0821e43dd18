// Local views against every backend: parameters select the rows, requery
// replaces them, edits reach the base rows, and parameter values with
// quotes or pattern characters match themselves only.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

class ViewTest : public BackendTest {
  protected:
    void SetUp() override {
        catalogue_ = sampleCatalogue();
        ViewDecl view;
        view.name = "accounts_named";
        view.parameters = {{"name", Type::Character}};
        view.build = [](Session& s, const std::vector<Value>& p) {
            Query q(s);
            q.from("gl001")
                .where("gl102", CompareOp::Equal, p[0])
                .select("gl101")
                .select("gl102")
                .select("gl104")
                .orderBy("gl101");
            return q;
        };
        view.baseTable = "gl001";
        view.keyFields = {"gl101"};
        view.updatable = {{"gl102", "gl102"}, {"gl104", "gl104"}};
        catalogue_->declareView(view);
        installation_.emplace(dir_.path(), catalogue_, options());
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<Session>(*location_);
        Cursor& gl = session_->use("gl001");
        int n = 0;
        for (const char* name : {"Cash", "Cash", "O'Brien", "a_b", "aXb", "100%", "1000", "Bank"}) {
            ++n;
            addAccount(gl, "01", std::to_string(1000 + n), name, std::to_string(n));
        }
    }
    std::vector<std::string> accounts(Cursor& v) {
        std::vector<std::string> out;
        for (v.goTop(); !v.eof(); v.skip()) out.push_back(v.text("gl101"));
        return out;
    }
};

TEST_P(ViewTest, AViewReturnsItsParametersRowsAndRequeryReplacesThem) {
    Cursor& v = session_->useView("accounts_named", {text("Cash")}, "v");
    EXPECT_EQ(1, v.kind());
    EXPECT_EQ(3, session_->cursor("gl001").kind());
    EXPECT_EQ(5, v.buffering());
    EXPECT_EQ("gl101", v.keyFieldList());
    EXPECT_EQ("name,'C'", v.parameterList());
    EXPECT_TRUE(v.sendsUpdates());
    EXPECT_EQ("gl102 gl001.gl102,gl104 gl001.gl104", v.updateNameList());
    EXPECT_EQ(3, v.fieldCount());
    EXPECT_EQ(Type::Numeric, v.structure().fields[2].type);
    EXPECT_EQ((std::vector<std::string>{"1001", "1002"}), accounts(v));
    EXPECT_TRUE(v.requery({text("Bank")}));
    EXPECT_EQ((std::vector<std::string>{"1008"}), accounts(v));
    EXPECT_FALSE(v.requery({Value::integer(3)}));  // a mistyped value changes nothing
    EXPECT_EQ((std::vector<std::string>{"1008"}), accounts(v));
    Cursor& empty = session_->useView("accounts_named", {text("Cash")}, "e", false);
    EXPECT_EQ(0, empty.recordCount());
    EXPECT_TRUE(empty.requery());
    EXPECT_EQ(2, empty.recordCount());
    EXPECT_EQ(err::kInvalidArgument, [&] {
        try {
            v.setBuffering(1);
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    }());
}

TEST_P(ViewTest, ParameterValuesMatchThemselvesOnly) {
    Cursor& v = session_->useView("accounts_named", {text("Cash")}, "v");
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"O'Brien", {"1003"}}, {"a_b", {"1004"}}, {"100%", {"1006"}}, {"%", {}}, {"_", {}}};
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(v.requery({text(name)}));
        EXPECT_EQ(expected, accounts(v));
    }
}

TEST_P(ViewTest, AnEditedViewRowReachesItsBaseRow) {
    Cursor& v = session_->useView("accounts_named", {text("Cash")}, "v");
    v.goTop();
    v.replace("gl104", number("99"));
    auto other = newSession();
    Cursor& base = other->use("gl001");
    base.go(1);
    EXPECT_EQ(Decimal::parse("1"), base.decimal("gl104"));
    v.commitBuffer(BufferedRows::All);
    base.refresh();
    EXPECT_EQ(Decimal::parse("99"), base.decimal("gl104"));
    EXPECT_EQ("Cash", base.text("gl102"));
    // A base row changed since the view read it is a conflict; force writes.
    base.go(2);
    base.replace("gl104", number("7"));
    v.skip();
    v.replace("gl102", "Petty cash");
    EXPECT_EQ(err::kUpdateConflict, [&] {
        try {
            v.commitBuffer();
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    }());
    base.refresh();
    EXPECT_EQ("Cash", base.text("gl102"));
    EXPECT_TRUE(v.hasPendingChanges());
    v.commitBuffer(BufferedRows::Current, true);
    base.refresh();
    EXPECT_EQ("Petty cash", base.text("gl102"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ViewTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
