// The key handler over a parent and a child table: a compound key cut by
// the parts' widths and written, a part written through a function of one
// field, numeric keys taken at their nearest whole number, the soft
// relation, a key of an unsupported type, keys holding quotes, and the key
// following the parent's moves.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/keymgr.h"
#include "framework/message_service.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"
#include "platform/testing/test_database.h"
#include "support/data_fixture.h"

namespace torq::framework {
namespace {

using testing::RecordingMessages;

std::string trim(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class KeyHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        using F = db::FieldDecl;
        auto c = std::make_shared<db::Catalogue>();
        c->declare(db::DatabaseKind::Company,
                   {"kp001", {F::character("kp100", 22), F::numeric("kp101", 6, 1)}});
        c->declare(db::DatabaseKind::Company,
                   {"kc001",
                    {F::character("kc100", 5), F::character("kc101", 17), F::character("kc102", 10),
                     F::numeric("kc103", 5), F::date("kc104")},
                    {{"KC001A", "kc100+kc101"}}});
        root = dir.path().toStdString();
        installation.emplace(root, c, torq::testing::databaseOptions(root, true));
        location.emplace(installation->location(root / "COMPANY", true));
        session = std::make_unique<db::Session>(*location);
        db::Cursor& parent = session->use("kp001");
        parent.append({{"kp100", Value::character("ABCDEFGHIJKLMNOPQRSTUV")},
                       {"kp101", Value::numeric(Decimal::parse("12.7"))}});
        parent.append({{"kp100", Value::character("O'Neil \"x\"")},
                       {"kp101", Value::numeric(Decimal::parse("2"))}});
        db::Cursor& child = session->use("kc001");
        const auto row = [&](const char* a, const char* b, const char* name, int n) {
            child.append({{"kc100", Value::character(a)},
                          {"kc101", Value::character(b)},
                          {"kc102", Value::character(name)},
                          {"kc103", Value::numeric(Decimal::fromInt(n))}});
        };
        row("ABCDE", "FGHIJKLMNOPQRSTUV", "one", 12);
        row("ABCDE", "FGHIJKLMNOPQRSTUV", "O'Neil \"x\"", 13);
        row("ZZZZZ", "other", "O'Neil", 13);
        row("ZZZZZ", "other", "two", 2);
        parent.goTop();
        child.goTop();
    }

    cKeyHandler* handler(const QString& target, const std::optional<Value>& key,
                         const QString& parentExpr = "kp100", bool autoFilter = false) {
        session->select("kc001");
        handler_.reset(cKeyHandler::create(*session, target, "kc001", parentExpr, key, "kp001",
                                           autoFilter, nullptr, &messages));
        return handler_.get();
    }
    db::Cursor& child() { return (*session)["kc001"]; }
    // The child's visible rows, by kc102.
    std::vector<std::string> visible() {
        std::vector<std::string> out;
        child().scan([&](db::Cursor& c) { out.push_back(trim(c.text("kc102"))); });
        return out;
    }

    QTemporaryDir dir;
    std::filesystem::path root;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    std::unique_ptr<db::Session> session;
    RecordingMessages messages;
    std::unique_ptr<cKeyHandler> handler_;
};

TEST_F(KeyHandlerTest, ACompoundKeyIsCutByThePartsWidthsAndWritten) {
    cKeyHandler* h = handler(" kc100 + kc101 ", Value::character("ABCDEFGHIJKLMNOPQRSTUV"));
    ASSERT_NE(nullptr, h);
    ASSERT_EQ(2, h->nExprCount);
    EXPECT_EQ(5, h->aKeys[0].length);
    EXPECT_EQ(17, h->aKeys[1].length);
    EXPECT_EQ("ABCDE", h->aKeys[0].value.asString());
    EXPECT_EQ("FGHIJKLMNOPQRSTUV", h->aKeys[1].value.asString());
    child().appendBlank();
    EXPECT_TRUE(h->WriteKeys());
    EXPECT_EQ("ABCDE", trim(child().text("kc100")));
    EXPECT_EQ("FGHIJKLMNOPQRSTUV", trim(child().text("kc101")));

    // A short key leaves the last piece short; a number leaves the pieces.
    h->UpdateKey(Value::character("XYZ"));
    EXPECT_EQ("XYZ", h->aKeys[0].value.asString());
    EXPECT_EQ("", h->aKeys[1].value.asString());
    h->UpdateKey(Value::numeric(Decimal::fromInt(4)));
    EXPECT_EQ("XYZ", h->aKeys[0].value.asString());
}

TEST_F(KeyHandlerTest, APartWrittenAsAFunctionOfOneFieldIsWrittenIntoThatField) {
    cKeyHandler* h = handler("UPPER(kc102)", Value::character("SMITH"));
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("kc102", h->GetField(1));
    EXPECT_EQ("", h->GetField(2));
    child().appendBlank();
    EXPECT_TRUE(h->WriteKeys());
    EXPECT_EQ("SMITH", trim(child().text("kc102")));
}

TEST_F(KeyHandlerTest, GoToTargetFiltersOnTheKeyAsABoundValue) {
    struct Case {
        const char* what;
        const char* target;
        Value key;
        bool soft;
        std::vector<std::string> rows;  // visible afterwards
        std::string current;
        int messages;
    } cases[] = {
        {"12.7 filters on 13",
         "kc103",
         Value::numeric(Decimal::parse("12.7")),
         false,
         {"O'Neil \"x\"", "O'Neil"},
         "O'Neil \"x\"",
         0},
        {"a key holding quotes",
         "kc102",
         Value::character("O'Neil \"x\""),
         false,
         {"O'Neil \"x\""},
         "O'Neil \"x\"",
         0},
        {"soft relation",
         "kc103",
         Value::numeric(Decimal::fromInt(13)),
         true,
         {"one", "O'Neil \"x\"", "O'Neil", "two"},
         "O'Neil \"x\"",
         0},
        {"a date key",
         "kc104",
         Value::date(Date::fromYmd(2026, 1, 2)),
         false,
         {"one", "O'Neil \"x\"", "O'Neil", "two"},
         "one",
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        messages.shown.clear();
        child().clearFilter();
        child().goTop();
        cKeyHandler* h = handler(k.target, k.key);
        ASSERT_NE(nullptr, h);
        h->lSoftRelation = k.soft;
        h->GoToTarget();
        EXPECT_EQ(k.current, trim(child().text("kc102")));
        EXPECT_EQ(k.rows, visible());
        ASSERT_EQ(size_t(k.messages), messages.shown.size());
        if (k.messages) {
            EXPECT_EQ(
                "The key manager only supports relations based on character or numeric "
                "expressions.",
                messages.shown.front().text.toStdString());
        }
    }
}

// A text key is an equality the child's index answers when its key begins
// with the target's fields; whatever the target, the child shows the rows,
// in its order, that the key tested row by row shows.
TEST_F(KeyHandlerTest, ATextKeyFiltersTheRowsOfTheRowByRowTest) {
    const auto row = [&](const char* a, const char* b, const char* name) {
        child().append({{"kc100", Value::character(a)},
                        {"kc101", Value::character(b)},
                        {"kc102", Value::character(name)}});
    };
    row("ABCDE", "FGHIJKLMNOPQRSTU", "short");
    row("ABCDE", "FGHIJKLMNOPQRSTUV", "deleted");
    child().markDeleted();
    row("abcde", "FGHIJKLMNOPQRSTUV", "lower");
    row("ABCDE", "FGHIJKLMNOPQRSTUV", "last");
    const struct {
        const char* target;
        const char* key;
    } cases[] = {
        {"kc100+kc101", "ABCDEFGHIJKLMNOPQRSTUV"},
        {"kc100+kc101", "ABCDEFGHIJKLMNOPQRSTUV   "},
        {"kc100+kc101", "ABCDEFGHIJKLMNOPQRSTU"},
        {"kc100+kc101", "ABCDE"},
        {"kc100+kc101+kc102", "ABCDEFGHIJKLMNOPQRSTUVone"},
        {"UPPER(kc100)+kc101", "ABCDEFGHIJKLMNOPQRSTUV"},
        {"kc101+kc100", "FGHIJKLMNOPQRSTUVABCDE"},
        {"kc102", "O'Neil"},
        {"kc103", "13"},  // a number against a text: no row
    };
    for (const char* order : {"KC001A", ""}) {
        for (bool deleted : {true, false}) {
            session->setDeleted(deleted);
            for (const auto& k : cases) {
                SCOPED_TRACE(std::string(k.target) + " = " + k.key + " order " + order +
                             (deleted ? "" : " deleted shown"));
                child().clearFilter();
                if (*order)
                    child().setOrder(order);
                else
                    child().clearOrder();
                const Value key = Value::character(k.key);
                const auto tested = std::make_shared<expr::BoundExpression>(
                    expr::Expression::parse(k.target, child().settings()).bind(child()));
                std::vector<std::string> expected;
                child().scan([&](db::Cursor& c) {
                    if (tested->evaluate() == key) expected.push_back(trim(c.text("kc102")));
                });
                cKeyHandler* h = handler(k.target, key);
                ASSERT_NE(nullptr, h);
                h->GoToTarget();
                EXPECT_EQ(expected.empty() ? "" : expected.front(), trim(child().text("kc102")));
                EXPECT_EQ(expected, visible());
                EXPECT_EQ((long long)expected.size(), child().count());
                EXPECT_TRUE(messages.shown.empty());
            }
        }
    }
}

TEST_F(KeyHandlerTest, UpdateKeyFollowsTheParentAfterAMove) {
    cKeyHandler* h = handler("kc103", std::nullopt);
    EXPECT_EQ(nullptr, h);  // no key: no handler
    session->select("kc001");
    handler_.reset(cKeyHandler::create(*session, "kc103", "kc001", "kp101",
                                       Value::numeric(Decimal::parse("12.7")), "kp001", true,
                                       nullptr, &messages));
    h = handler_.get();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(std::vector<std::string>({"O'Neil \"x\"", "O'Neil"}), visible());
    (*session)["kp001"].skip(1);
    const Value key = h->UpdateKey();
    EXPECT_EQ(Decimal::fromInt(2), key.asDecimal());
    h->GoToTarget();
    EXPECT_EQ(std::vector<std::string>({"two"}), visible());
    session->select("kc001");
    child().goTop();
    EXPECT_TRUE(h->IsChild());
    (*session)["kp001"].goTop();
    EXPECT_FALSE(h->IsChild());
}

TEST_F(KeyHandlerTest, ATargetCursorThatIsNotOpenIsReported) {
    cKeyHandler* h = handler("kc100", Value::character("ABCDE"));
    ASSERT_NE(nullptr, h);
    session->close("kc001");
    EXPECT_FALSE(h->WriteKeys());
    h->GoToTarget();
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_EQ(
        "The key handler cannot write default key values. The target cursor kc001 is not "
        "open.",
        messages.shown[0].text.toStdString());
    EXPECT_EQ("kc001 is not included in the data environment. Cannot establish relation.",
              messages.shown[1].text.toStdString());
}

}  // namespace
}  // namespace torq::framework
