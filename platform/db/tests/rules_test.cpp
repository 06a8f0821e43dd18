// Rules, triggers and defaults declared with a table, against every
// backend: each check refuses with its number and parameter and writes
// nothing, unbuffered and at a buffered commit; defaults at append; and
// read-only opens refusing every write.
#include <gtest/gtest.h>

#include "platform/db/batch_delete.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/table_move.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

// Character fields come back padded, so "C   " gives "C". For a value of blanks alone
// find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an empty string.
std::string trimmed(const Value& v) {
    std::string s = v.asString();
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Items: a quantity never below zero, a name for every active item, no
// code beginning with X, closed items unchangeable, no deletion of stock.
TableDecl ruledTable() {
    using F = FieldDecl;
    // The last flag makes RL001A unique, which the unique tag case below relies on.
    TableDecl t{"rl001",
                {F::character("code", 4), F::character("name", 20), F::numeric("qty", 5),
                 F::character("status", 1)},
                {{"RL001A", "code", "", true}}};
    auto rules = std::make_shared<TableRules>();
    rules->fieldRules.push_back(
        {"qty", [](const Value& v) { return v.asDecimal() >= Decimal(); }, "Quantity below zero"});
    // A record rule sees the whole row, so it can weigh one field against another: a row passes if
    // its status is not A or its name is not blank.
    rules->recordRules.push_back({[](const RowValues& row) {
                                      return trimmed(row.value("status")) != "A" ||
                                             !trimmed(row.value("name")).empty();
                                  },
                                  "An active item needs a name"});
    rules->triggers.push_back({TriggerKind::Insert, [](const RowValues& row) {
                                   return row.value("code").asString()[0] != 'X';
                               }});
    // The trigger looks at the status before the change, so a row may be changed to C, but once
    // stored as C it refuses every later update, even one that would set another status.
    rules->triggers.push_back({TriggerKind::Update, [](const RowValues& row) {
                                   return trimmed(row.oldValue("status")) != "C";
                               }});
    rules->triggers.push_back({TriggerKind::Delete, [](const RowValues& row) {
                                   return row.value("qty").asDecimal() == Decimal();
                               }});
    // A default is either a fixed value, as here, or an expression worked out from the new row, as
    // for the name: code C001 gives "Item C001". That name also lets an active row appended
    // without one pass the record rule.
    rules->defaults.push_back({"status", Value::character("A"), {}});
    rules->defaults.push_back({"name", {}, "'Item ' + code"});
    t.rules = rules;
    return t;
}

class RulesTest : public BackendTest {
  protected:
    // Builds its own installation instead of calling the base SetUp, because the ruled table must
    // be in the catalogue before the installation is made from it. Each object is then made from
    // the one before.
    void SetUp() override {
        catalogue_ = sampleCatalogue();
        catalogue_->declare(DatabaseKind::Company, ruledTable());
        installation_.emplace(dir_.path(), catalogue_, options());
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<Session>(*location_);
        Cursor& c = session_->use("rl001");
        c.append({{"code", text("A001")}, {"name", text("Widget")}, {"qty", number("5")}});
        // Closed and without stock: the name comes from its default and the quantity reads as 0,
        // so the update trigger refuses its changes while the delete trigger lets it go.
        c.append({{"code", text("C001")}, {"status", text("C")}});
        c.setOrder("RL001A");
    }
    // The rows as another session reads them: code, name, qty and status of each.
    std::string stored() {
        // A separate session sees only what was written, not changes still pending in the buffer
        // of session_. No order is set, so the rows come in record order.
        auto other = newSession();
        Cursor& c = other->use("rl001");
        std::string out;
        for (c.goTop(); !c.eof(); c.skip())
            out += c.text("code") + "," + c.text("name") + "," + c.decimal("qty").toString() + "," +
                   c.text("status") + ";";
        return out;
    }
};

TEST_P(RulesTest, EachCheckRefusesWithItsNumberAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(Cursor&)> change;
        int number;
        std::string parameter;
        // 1 for insert, 2 for update, 3 for delete, and 0 where no trigger refused.
        int triggerKind;
        std::string message;
    };
    // Each change breaks one check and passes the others. The second A001, for example, gets its
    // name and status from the defaults, so only the unique tag is left to refuse it.
    const std::vector<Case> cases = {
        {"field rule",
         [](Cursor& c) {
             c.seek("A001");
             c.replace("qty", 0LL - 1);
         },
         1582, "qty", 0, "Quantity below zero"},
        {"record rule",
         [](Cursor& c) {
             c.seek("A001");
             c.replace("name", "");
         },
         1583, "", 0, "An active item needs a name"},
        {"insert trigger",
         [](Cursor& c) {
             c.append({{"code", text("X001")}});
         },
         1539, "", 1, "Trigger failed"},
        {"update trigger",
         [](Cursor& c) {
             c.seek("C001");
             c.replace("name", "Reopened");
         },
         1539, "", 2, "Trigger failed"},
        {"delete trigger",
         [](Cursor& c) {
             c.seek("A001");
             c.markDeleted();
         },
         1539, "", 3, "Trigger failed"},
        {"unique tag",
         [](Cursor& c) {
             c.append({{"code", text("A001")}});
         },
         1884, "RL001A", 0, "Uniqueness of index is violated: RL001A"},
    };
    const std::string before = stored();
    // Mode 1 writes each change at once; mode 5 holds it until commitBuffer. The try covers both
    // calls, so one set of cases serves for both.
    for (int mode : {1, 5}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + ", mode " + std::to_string(mode));
            Cursor& c = session_->cursor("rl001");
            c.setBuffering(mode);
            try {
                k.change(c);
                c.commitBuffer(BufferedRows::All);
                ADD_FAILURE() << "not refused";
            } catch (const DbError& e) {
                EXPECT_EQ(k.number, e.number());
                EXPECT_EQ(k.parameter, e.parameter());
                EXPECT_EQ(k.triggerKind, e.triggerKind());
                EXPECT_EQ(k.message, e.message());
                EXPECT_EQ("rl001", e.alias());
            }
            EXPECT_EQ(before, stored());
            // Under buffering the refused change stays pending until reverted.
            EXPECT_EQ(mode > 1, c.hasPendingChanges());
            // Without this the refused change would still be in the buffer and would be committed
            // along with that of the next case.
            c.revertBuffer(BufferedRows::All);
        }
    }
}

TEST_P(RulesTest, ABatchDeletePassesEveryRowThroughTheDeleteTriggerFirst) {
    Cursor& c = session_->cursor("rl001");
    c.append({{"code", text("D001")}});  // no stock, as C001
    const std::string before = stored();
    try {
        // A001, record 1, stands between two rows that may be deleted: were rows marked as they
        // were checked, record 2 would already be marked when the refusal came.
        markDeletedRows(c, {2, 1, 3});
        ADD_FAILURE() << "not refused";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kTriggerFailed, e.number());
        EXPECT_EQ(3, e.triggerKind());
    }
    EXPECT_EQ(before, stored()) << "A001 holds stock: nothing is marked";
    // Without A001 both rows pass, and the result is the number of rows marked.
    EXPECT_EQ(2, markDeletedRows(c, {2, 3}));
    EXPECT_EQ("A001,Widget,5,A;", stored());
}

TEST_P(RulesTest, DroppingAKeysRowsPassesThemThroughTheDeleteTrigger) {
    // The shared cursor from SetUp is closed first, so that the table can be opened for exclusive
    // use.
    session_->close("rl001");
    Cursor& c = session_->use("rl001", "", OpenMode::Exclusive);
    // Marked rows are now skipped, so a row that the refused drop had marked would be missing from
    // codes().
    session_->setDeleted(true);
    // Reads through the exclusive cursor itself, as stored() would have to open the table in
    // another session.
    const auto codes = [&] {
        std::string out;
        for (c.goTop(); !c.eof(); c.skip()) out += c.text("code") + ";";
        return out;
    };
    try {
        dropRows(c, text("A001"));
        ADD_FAILURE() << "not refused";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kTriggerFailed, e.number());
    }
    EXPECT_EQ("A001;C001;", codes()) << "A001 holds stock: nothing is dropped";
    EXPECT_EQ(1, dropRows(c, text("C001")));
    // The dropped row is gone from the table, not merely marked and hidden.
    EXPECT_EQ(1, c.recordCount()) << "packed";
    EXPECT_EQ("A001;", codes());
}

TEST_P(RulesTest, DefaultsFillWhatTheAppendLeavesOut) {
    for (int mode : {1, 5}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Cursor& c = session_->cursor("rl001");
        c.setBuffering(mode);
        // Rows of the first mode stay in the table, so the second needs other codes to keep the
        // tag unique.
        std::string code = mode == 1 ? "D001" : "D005";
        c.append({{"code", text(code)}, {"qty", number("2")}});
        // Read before the commit: the defaults are filled in by the append itself, also when the
        // row is only buffered.
        EXPECT_EQ("Item " + code, c.text("name"));
        EXPECT_EQ("A", c.text("status"));
        // A value that is given wins over the default, while the name left out is still filled.
        c.append({{"code", text("E00" + std::to_string(mode))}, {"status", text("B")}});
        EXPECT_EQ("B", c.text("status"));
        // Needed for mode 5, whose two rows stored() would otherwise not see.
        c.commitBuffer(BufferedRows::All);
    }
    EXPECT_EQ(
        "A001,Widget,5,A;C001,Item C001,0,C;D001,Item D001,2,A;E001,Item E001,0,B;"
        "D005,Item D005,2,A;E005,Item E005,0,B;",
        stored());
}

TEST_P(RulesTest, AReadOnlyOpenRefusesEveryWrite) {
    Cursor& ro = session_->use("rl001", "ro", OpenMode::ReadOnly);
    // Puts the cursor on A001, so that the writes have a row to change and the last check has a
    // name to read.
    ro.goTop();
    // The recall is refused although the row is not deleted, and the buffered replace must be
    // refused at once, since no commit follows it.
    const std::vector<std::function<void()>> writes = {
        [&] { ro.replace("name", "x"); },
        [&] {
            ro.append({{"code", text("R001")}});
        },
        [&] { ro.markDeleted(); },
        [&] { ro.recall(); },
        [&] {
            ro.setBuffering(5);
            ro.replace("name", "x");
        },
    };
    const std::string before = stored();
    for (size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            writes[i]();
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kReadOnly, e.number());
        }
    }
    EXPECT_FALSE(ro.hasPendingChanges());
    EXPECT_EQ(before, stored());
    // The cursor's own copy of the row must be unchanged too, not just the stored one.
    EXPECT_EQ("Widget", ro.text("name"));
}

INSTANTIATE_TEST_SUITE_P(Backends, RulesTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
