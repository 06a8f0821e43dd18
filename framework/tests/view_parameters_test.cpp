// View parameters bound by name for a requery: the behaviour's requery of a
// view takes the bound value of each parameter it declares and keeps the
// last value of the others; inner bindings hide outer ones, names the view
// does not declare bind nothing, and a value of the wrong type re-runs
// nothing.
#include <gtest/gtest.h>

#include <memory>

#include "framework/data_behaviours.h"
#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "framework/view_parameters.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/data_fixture.h"

namespace torq::framework {
namespace {

using testing::DataFixture;
using testing::DataOwner;

Value text(const char* t) {
    return Value::character(t);
}

class ViewParametersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            auto seed = fixture.newSession();
            db::Cursor& t = seed->use("tp001");
            const char* rows[][2] = {{"A1", "apple"}, {"A2", "apricot"}, {"B1", "banana"}};
            for (const auto& r : rows) t.append({{"tp100", text(r[0])}, {"tp101", text(r[1])}});
        }
        owner = std::make_unique<DataOwner>(&fixture.session());
        behaviour = qobject_cast<cdatabehavior*>(
            objectRegistry().create("cdatabehavior", "oBehavior", owner.get()));
        ASSERT_NE(nullptr, behaviour);
        view = &fixture.session().useView("lv_tp", {text("A"), text("")}, "v_tp");
    }
    long long requeried() {
        fixture.session().select("v_tp");
        return behaviour->requery() == result::kRequeryDone ? view->count() : -1;
    }

    DataFixture fixture;
    std::unique_ptr<DataOwner> owner;
    cdatabehavior* behaviour = nullptr;
    db::Cursor* view = nullptr;
};

TEST_F(ViewParametersTest, BoundNamesReplaceTheLastValuesOfTheirParameters) {
    const struct {
        const char* name;
        ViewParameterValues bound;
        long long rows;  // -1: not re-run
    } cases[] = {
        {"nothing bound: the last values", {}, 2},
        {"one bound, the other kept", {{"pname", text("apr")}}, 1},
        {"both, names in any case", {{"PKEY", text("B")}, {"Pname", text("")}}, 1},
        {"an empty text reads every row", {{"pkey", text("")}}, 3},
        {"a name the view does not declare", {{"other", text("B")}}, 2},
        {"a value of the wrong type", {{"pkey", Value::logical(true)}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(view->requery({text("A"), text("")}));
        const ViewParameterScope scope(fixture.session(), c.bound);
        EXPECT_EQ(c.rows, requeried());
    }
}

TEST_F(ViewParametersTest, AnInnerBindingHidesAnOuterOneUntilItEnds) {
    const ViewParameterScope outer(fixture.session(), {{"pkey", text("B")}});
    {
        const ViewParameterScope inner(fixture.session(), {{"pkey", text("")}});
        EXPECT_EQ(3, requeried());
    }
    EXPECT_EQ(1, requeried());
}

TEST_F(ViewParametersTest, ABindingLastsOnlyForItsScopeAndItsSession) {
    {
        const ViewParameterScope scope(fixture.session(), {{"pkey", text("B")}});
        EXPECT_EQ(1, requeried());
        auto other = fixture.newSession();
        db::Cursor& v = other->useView("lv_tp", {text("A"), text("")});
        EXPECT_FALSE(boundViewParameters(*other, v).has_value());
    }
    // Afterwards the view runs with the values it last ran with.
    EXPECT_EQ(1, requeried());
    EXPECT_EQ("B", view->parameterValues().at(0).asString());
}

}  // namespace
}  // namespace torq::framework
