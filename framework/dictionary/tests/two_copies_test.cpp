// Two running copies of the program on one installation: row ids drawn by
// both, one object tagged by both, and the exclusive use that adding,
// dropping and packing need. The other copy is this test program again,
// driven line by line (platform/testing/child_process.h).
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <sstream>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/testing/dictionary_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"

namespace torq::dictionary::testing {
namespace {

// `n` new row ids. NewID gives 0 when the system record's lock stays held
// past the engine's wait (it does not retry on its own); under two copies
// drawing as fast as they can that happens now and then, and the caller
// asks again: no id is lost by it.
std::vector<long long> drawIds(MetaMgr& meta, int n) {
    std::vector<long long> ids;
    while (static_cast<int>(ids.size()) < n)
        if (const long long id = meta.NewID()) ids.push_back(id);
    return ids;
}

// The helper's side. Commands, each answered by one line ("ok ..." or
// "error <text>"):
//   open <root> [plain]         the installation, its company and a meta
//                               manager (none with "plain": a meta manager
//                               holds every extension table open)
//   newids <n>                  n new row ids, answered in order
//   tag <type> <object...>      DBGetDBCKey of the object (the rest of the line)
//   tagall <type>|<object>;...  DBGetDBCKey of each, answered in order
//   use <table> | close <table> a plain shared open of a table
//   fields <table>              the table's field names
void serve() {
    using torq::testing::reply;
    std::optional<db::Location> location;
    std::unique_ptr<MetaMgr> meta;
    std::unique_ptr<db::Session> plain;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command == "open") {
            std::string root, mode;
            words >> root >> mode;
            location.emplace(reopenLocation(root));
            plain = std::make_unique<db::Session>(*location);
            if (mode != "plain") meta = MetaMgr::create(*location);
            reply(meta || mode == "plain" ? "ok" : "error no meta manager");
        } else if (command == "newids") {
            int n = 0;
            words >> n;
            std::string out = "ok";
            for (long long id : drawIds(*meta, n)) out += " " + std::to_string(id);
            reply(out);
        } else if (command == "tag") {
            std::string type, object;
            words >> type;
            std::getline(words >> std::ws, object);
            reply("ok " + std::to_string(meta->DBGetDBCKey(Var("AUTO"), Var(type), Var(object))));
        } else if (command == "tagall") {
            std::string rest;
            std::getline(words >> std::ws, rest);
            std::string out = "ok";
            for (const QString& item : QString::fromStdString(rest).split(';')) {
                const QString type = item.section('|', 0, 0), object = item.section('|', 1);
                out += " " + std::to_string(meta->DBGetDBCKey(Var("AUTO"), Var(type), Var(object)));
            }
            reply(out);
        } else if (command == "use") {
            std::string table;
            words >> table;
            plain->use(table);
            reply("ok");
        } else if (command == "close") {
            std::string table;
            words >> table;
            plain->close(table);
            reply("ok");
        } else if (command == "fields") {
            std::string table;
            words >> table;
            std::string out = "ok";
            for (const db::FieldDecl& f : plain->use(table, "fields_probe").structure().fields)
                out += " " + f.name;
            plain->close("fields_probe");
            reply(out);
        } else {
            reply("error unknown command " + command);
        }
    });
}

TORQ_CHILD(DictionaryChild) {
    serve();
}

class OtherCopy : public torq::testing::ChildProcess {
  public:
    explicit OtherCopy(const std::filesystem::path& root, bool withMeta = true)
        : ChildProcess(torq::testing::ChildSteps{"DictionaryChild"}) {
        EXPECT_EQ("ok", send("open " + root.string() + (withMeta ? "" : " plain")));
    }
};

std::vector<long long> numbers(const std::string& answer) {
    std::istringstream in(answer);
    std::string ok;
    in >> ok;
    EXPECT_EQ("ok", ok) << answer;
    std::vector<long long> out;
    for (long long n; in >> n;) out.push_back(n);
    return out;
}

TEST(TwoCopies, EachDrawsFiveHundredIdsAndAllAreDistinct) {
    DictionaryFixture f;
    auto meta = f.meta();
    OtherCopy other(f.root());
    other.post("newids 500");
    const std::vector<long long> mine = drawIds(*meta, 500);
    const std::vector<long long> theirs = numbers(other.answer(std::chrono::seconds(120)));
    ASSERT_EQ(500u, theirs.size());
    std::set<long long> all(mine.begin(), mine.end());
    all.insert(theirs.begin(), theirs.end());
    EXPECT_EQ(1000u, all.size());
    EXPECT_EQ(0u, all.count(0));
    EXPECT_EQ(1, *all.begin());
    EXPECT_EQ(1000, *all.rbegin());
    EXPECT_EQ(1000, f.lastId());
    // Each copy's ids rise.
    EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    EXPECT_TRUE(std::is_sorted(theirs.begin(), theirs.end()));
}

TEST(TwoCopies, AnObjectTaggedByBothGetsOneId) {
    DictionaryFixture f;
    auto meta = f.meta();
    OtherCopy other(f.root());
    // This copy holds the row's lock: the other waits, then reads the tag
    // this copy wrote instead of drawing an id of its own.
    const QString alias = meta->OpenDBC();
    const Var t1 = meta->MDXFindInDBC(Var(alias), Var(1), Var("Table"), Var("t1"));
    ASSERT_FALSE(meta->MDXFindInDBC(Var(alias), t1, Var("Field"), Var("f1")).isNull());
    ASSERT_TRUE(meta->session().cursor(alias.toStdString()).lock());
    other.post("tag Field t1.f1");
    EXPECT_EQ("timeout", other.answer(std::chrono::milliseconds(300)));
    const long long id = meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f1"));
    EXPECT_EQ(1, id);
    EXPECT_EQ(std::vector<long long>{id}, numbers(other.answer()));
    EXPECT_EQ(1, f.lastId());
    EXPECT_EQ(1, f.extensionRows("mdxta"));

    // Both tagging a list of objects at once: one id per object.
    const QString list =
        "Table|t1;Field|t1.f2;Index|t1.t1a;Table|t2;Field|t2.g1;Field|t2.g2;Index|t2.t2a;"
        "Relation|t1, t2;View|v1;Field|v1.vf1;Field|v1.f2;Database|auto";
    other.post("tagall " + list.toStdString());
    std::vector<long long> mine;
    for (const QString& item : list.split(';'))
        mine.push_back(meta->DBGetDBCKey(Var("AUTO"), Var(item.section('|', 0, 0)),
                                         Var(item.section('|', 1))));
    EXPECT_EQ(mine, numbers(other.answer(std::chrono::seconds(60))));
    EXPECT_EQ(std::set<long long>(mine.begin(), mine.end()).size(), mine.size());
    EXPECT_EQ(13, f.lastId());  // no id was drawn twice
    EXPECT_EQ(13, f.extensionRows("mdxta"));
    EXPECT_EQ(13, f.extensionRows("mdxtb"));
}

TEST(TwoCopies, PropertiesAreAddedAndDroppedOnlyWhileNoOtherCopyHasTheTableOpen) {
    DictionaryFixture f;
    auto meta = f.meta(true);
    {
        // Another copy's meta manager holds the table open all along.
        OtherCopy withMeta(f.root());
        EXPECT_FALSE(meta->MDXCreateProp(Var("TANEWPROP"), Var("oAlpha"), Var("C"), Var(12)));
    }
    f.messages.clear();
    OtherCopy other(f.root(), false);
    ASSERT_EQ("ok", other.send("use mdxta"));
    EXPECT_FALSE(meta->MDXCreateProp(Var("TANEWPROP"), Var("oAlpha"), Var("C"), Var(12)));
    EXPECT_EQ(QStringList{"Unable to add property: TANEWPROP"}, f.messages.messages());
    EXPECT_FALSE(meta->FindProperty(Var("TANEWPROP")));
    ASSERT_NE(nullptr, meta->member("oAlpha")->table());  // open again, shared
    ASSERT_EQ("ok", other.send("close mdxta"));
    EXPECT_TRUE(meta->MDXCreateProp(Var("TANEWPROP"), Var("oAlpha"), Var("C"), Var(12)));
    EXPECT_TRUE(meta->FindProperty(Var("tanewprop")));
    EXPECT_EQ("C", meta->GetDataType(Var("TANEWPROP")).text());
    // The other copy sees the new column the next time it opens the table.
    EXPECT_NE(std::string::npos, other.send("fields mdxta").find(" newprop"));
    ASSERT_EQ("ok", other.send("use mdxta"));
    f.messages.clear();
    EXPECT_FALSE(meta->MDXDeleteProp(Var("TANEWPROP"), Var("oAlpha")));
    EXPECT_EQ(QStringList{"Unable to delete property: TANEWPROP"}, f.messages.messages());
    EXPECT_TRUE(meta->FindProperty(Var("TANEWPROP")));
    ASSERT_EQ("ok", other.send("close mdxta"));
    EXPECT_TRUE(meta->MDXDeleteProp(Var("TANEWPROP"), Var("oAlpha")));
    EXPECT_FALSE(meta->FindProperty(Var("TANEWPROP")));
    EXPECT_EQ(std::string::npos, other.send("fields mdxta").find(" newprop"));
}

TEST(TwoCopies, PackingWhileAnotherCopyHasTheTableOpenRemovesNothing) {
    DictionaryFixture f;
    auto meta = f.meta();
    meta->DBGetDBCKey(Var("AUTO"), Var("Table"), Var("t1"));
    meta->DBGetDBCKey(Var("AUTO"), Var("Table"), Var("t2"));
    ASSERT_TRUE(meta->MDXDeleteRow(Var(1)));
    OtherCopy other(f.root(), false);
    ASSERT_EQ("ok", other.send("use mdxta"));
    meta->member("oAlpha")->MDXPackMeta();
    auto rows = [&] {
        db::Session s(f.location());
        s.setDeleted(false);
        return s.use("mdxta").count();
    };
    EXPECT_EQ(2, rows());
    EXPECT_EQ(1, f.extensionRows("mdxta"));
    EXPECT_EQ("t2", meta->MDXGetProp(Var("TACOBJNAME"), Var(2)).text());  // still usable
    ASSERT_EQ("ok", other.send("close mdxta"));
    meta->member("oAlpha")->MDXPackMeta();
    EXPECT_EQ(1, rows());
    EXPECT_EQ("t2", meta->MDXGetProp(Var("TACOBJNAME"), Var(2)).text());
}

}  // namespace
}  // namespace torq::dictionary::testing
