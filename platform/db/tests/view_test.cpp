// Local views against every backend: parameters select the rows, requery
// replaces them, edits, new rows and deletions reach the base table under
// its checks, and parameter values with quotes or pattern characters match
// themselves only.
#include <gtest/gtest.h>

#include <optional>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

std::string trimmed(const Value& v) {
    std::string s = v.asString();
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Items under checks of their own: a unique code, no code beginning with X,
// no deletion of an item in stock, a name made from the code by default.
TableDecl itemTable() {
    using F = FieldDecl;
    TableDecl t{"vw001",
                {F::character("code", 4), F::character("name", 20), F::numeric("qty", 5)},
                {{"VW001A", "code", "", true}}};
    auto rules = std::make_shared<TableRules>();
    rules->triggers.push_back({TriggerKind::Insert, [](const RowValues& row) {
                                   return row.value("code").asString()[0] != 'X';
                               }});
    rules->triggers.push_back({TriggerKind::Delete, [](const RowValues& row) {
                                   return row.value("qty").asDecimal() == Decimal();
                               }});
    rules->defaults.push_back({"name", {}, "'Item ' + code"});
    t.rules = rules;
    return t;
}

class ViewTest : public BackendTest {
  protected:
    void SetUp() override {
        catalogue_ = sampleCatalogue();
        catalogue_->declare(DatabaseKind::Company, itemTable());
        ViewDecl items;
        items.name = "items";
        items.build = [](Session& s, const std::vector<Value>&) {
            Query q(s);
            q.from("vw001").select("code").select("qty").orderBy("code");
            return q;
        };
        items.baseTable = "vw001";
        items.keyFields = {"code"};
        items.updatable = {{"qty", "qty"}};
        catalogue_->declareView(items);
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

// New view rows become base rows and deleted view rows delete theirs, under
// the base table's checks: a refused commit writes nothing and keeps every
// change pending, inside the session's unit of work too.
TEST_P(ViewTest, AppendedAndDeletedViewRowsReachTheBaseTableUnderItsChecks) {
    Cursor& items = session_->use("vw001");
    items.append({{"code", text("A001")}, {"qty", number("5")}});
    items.append({{"code", text("B001")}});
    session_->close("vw001");
    auto stored = [&] {
        auto other = newSession();
        Cursor& c = other->use("vw001");
        std::string out;
        for (c.goTop(); !c.eof(); c.skip())
            out += trimmed(c.value("code")) + "," + trimmed(c.value("name")) + "," +
                   c.decimal("qty").toString() + ";";
        return out;
    };
    const std::string before = "A001,Item A001,5;B001,Item B001,0;";
    ASSERT_EQ(before, stored());

    enum class Unit { Own, Session };
    const struct {
        const char* what;
        const char* append;  // a new row's code, or none
        const char* remove;  // the code of the row to delete, or none
        const char* edit;    // the code of the row whose quantity becomes 9, or none
        Unit unit;
        int error, kind;
        const char* after;
    } cases[] = {
        {"append", "C001", nullptr, nullptr, Unit::Own, 0, 0,
         "A001,Item A001,5;B001,Item B001,0;C001,Item C001,7;"},
        {"delete", nullptr, "B001", nullptr, Unit::Own, 0, 0, "A001,Item A001,5;"},
        {"append in a unit", "C001", nullptr, nullptr, Unit::Session, 0, 0,
         "A001,Item A001,5;B001,Item B001,0;C001,Item C001,7;"},
        {"insert trigger", "X001", nullptr, nullptr, Unit::Own, err::kTriggerFailed, 1,
         before.c_str()},
        {"unique code", "A001", nullptr, nullptr, Unit::Own, err::kUniquenessViolated, 0,
         before.c_str()},
        {"delete trigger", nullptr, "A001", nullptr, Unit::Own, err::kTriggerFailed, 3,
         before.c_str()},
        {"an edit, then a refused append", "X001", nullptr, "B001", Unit::Own, err::kTriggerFailed,
         1, before.c_str()},
        {"the same in a unit", "X001", nullptr, "B001", Unit::Session, err::kTriggerFailed, 1,
         before.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cursor& v = session_->useView("items", {}, "v");
        if (c.remove) {
            for (v.goTop(); !v.eof() && trimmed(v.value("code")) != c.remove; v.skip()) {
            }
            ASSERT_FALSE(v.eof());
            v.markDeleted();
        }
        if (c.edit) {
            for (v.goTop(); !v.eof() && trimmed(v.value("code")) != c.edit; v.skip()) {
            }
            ASSERT_FALSE(v.eof());
            v.replace("qty", number("9"));
        }
        if (c.append) {
            v.appendBlank();
            v.replace({{"code", text(c.append)}, {"qty", number("7")}});
        }
        int error = 0, kind = 0;
        try {
            std::optional<Session::Transaction> unit;
            if (c.unit == Unit::Session) unit.emplace(*session_);
            try {
                v.commitBuffer(BufferedRows::All);
            } catch (const DbError& e) {
                error = e.number();
                kind = static_cast<int>(e.triggerKind());
            }
            if (unit) unit->commit();
        } catch (const DbError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(c.error, error);
        if (c.error == err::kTriggerFailed) {
            EXPECT_EQ(c.kind, kind);
        }
        EXPECT_EQ(std::string(c.after), stored());
        EXPECT_EQ(c.error != 0, v.hasPendingChanges());
        if (c.error == 0) {
            // The view reads its rows back from the base table as they now are.
            ASSERT_TRUE(v.requery());
            std::string rows;
            for (v.goTop(); !v.eof(); v.skip()) rows += trimmed(v.value("code")) + ";";
            std::string want;
            for (const std::string& row :
                 {std::string("A001"), std::string("B001"), std::string("C001")})
                if (std::string(c.after).find(row) != std::string::npos) want += row + ";";
            EXPECT_EQ(want, rows);
        }
        v.revertBuffer(BufferedRows::All);
        session_->close("v");
        // Each case starts from the same two items.
        Cursor& base = session_->use("vw001", "", OpenMode::Exclusive);
        base.zap();
        base.append({{"code", text("A001")}, {"qty", number("5")}});
        base.append({{"code", text("B001")}});
        session_->close("vw001");
        ASSERT_EQ(before, stored());
    }
}

// A commit writes the fields whose state says changed: a value the program
// set in state 3 or 1 is not sent, one in state 4 is.
TEST_P(ViewTest, ACommitSendsTheFieldsWhoseStateSaysChanged) {
    Cursor& items = session_->use("vw001");
    items.append({{"code", text("A001")}, {"qty", number("5")}});
    auto stored = [&] {
        auto other = newSession();
        Cursor& c = other->use("vw001");
        std::string out;
        for (c.goTop(); !c.eof(); c.skip())
            out += trimmed(c.value("code")) + "," + c.decimal("qty").toString() + ";";
        return out;
    };
    Cursor& v = session_->useView("items", {}, "v");
    v.goTop();
    v.replace("qty", number("9"));
    v.setFieldState("qty", 1);
    EXPECT_EQ(1, v.fieldState("qty"));
    EXPECT_EQ(err::kInvalidArgument, [&] {
        try {
            v.setFieldState("qty", 3);
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    }());
    v.appendBlank();
    v.replace({{"code", text("D001")}, {"qty", number("7")}});
    v.setFieldState("qty", 3);
    EXPECT_EQ(3, v.fieldState("qty"));
    v.appendBlank();
    v.replace("code", text("E001"));
    v.setFieldState("code", 3);
    v.setFieldState("code", 4);
    v.setFieldState("qty", 4);
    v.commitBuffer(BufferedRows::All);
    EXPECT_EQ("A001,5;D001,0;E001,0;", stored());
}

INSTANTIATE_TEST_SUITE_P(Backends, ViewTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
