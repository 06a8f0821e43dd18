// The metadata registry: creating the meta manager from
// MdxReg, row ids, the tag in the catalogue, finding catalogue objects and
// giving them their ids.
#include <gtest/gtest.h>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/testing/dictionary_fixture.h"
#include "platform/db/cursor.h"

namespace torq::dictionary::testing {
namespace {

// Each case lacks just one of the three things creation needs. Outside debug mode the failure is
// silent and only the null result tells of it. In debug mode the same failure shows exactly one
// box.
TEST(MetaMgrCreation, FailsWithoutRegistrySystemRecordOrProductAndSaysWhyInDebugMode) {
    const struct {
        const char* what;
        // The three flags stand, in order, for the registry table, the products and the system
        // record.
        DictionaryFixture::Options options;
        const char* message;
    } cases[] = {
        {"no registry", {false, true, true}, "Unable to locate database extension registry table!"},
        {"no product",
         {true, false, true},
         "There are no registered extensions.  Cannot create the extension manager object!"},
        {"no system record",
         {true, true, false},
         "The extension registry table is missing the system record.  Cannot create the "
         "extension manager object!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case keeps the boxes of one from being counted in the next.
        DictionaryFixture f(c.options);
        EXPECT_EQ(nullptr, f.meta(false));
        EXPECT_TRUE(f.messages.boxes.empty());
        EXPECT_EQ(nullptr, f.meta(true));
        ASSERT_EQ(1u, f.messages.boxes.size());
        // The box adds the method's name on a second line. The messages() helper returns the text
        // without that line, so the tests below can compare the bare message.
        EXPECT_EQ(QString(c.message) + "\rProgram: MetaMgr.Init", f.messages.boxes[0].text);
        EXPECT_EQ("MDx Manager", f.messages.boxes[0].title);
        EXPECT_EQ(48, f.messages.boxes[0].type);
    }
}

// The registry path must be that of the installation itself. Any other path is treated like a
// missing registry and gives the same message, while passing the installation's own root succeeds.
TEST(MetaMgrCreation, ARegistryPathOtherThanTheInstallationNamesNoRegistry) {
    DictionaryFixture f;
    EXPECT_EQ(nullptr,
              MetaMgr::create(f.location(), &f.messages, Var(true), Var("/tmp/elsewhere")));
    EXPECT_EQ(QStringList{"Unable to locate database extension registry table!"},
              f.messages.messages());
    EXPECT_NE(nullptr, MetaMgr::create(f.location(), &f.messages, Var(false),
                                       Var(QString::fromStdString(f.root().string()))));
}

// Four products that cannot be instantiated are added to the two good ones: an unknown class, the
// base class itself, a table that does not exist and a table of the company database. Creation
// must still succeed with the two that work.
TEST(MetaMgrCreation, MembersFollowTheProductNamesAndAnUnknownClassDropsOnlyItsMember) {
    DictionaryFixture f;
    f.addProduct("Aardvark", "nosuchclass", "oMissing", "mdxta", "mdxta2");
    f.addProduct("Base", "basemgr", "oBase", "mdxta", "mdxta3");
    f.addProduct("Gamma", "testmgrc", "oGamma", "nosuchtable", "mdxgamma");
    f.addProduct("Delta", "testmgrd", "oDelta", "t1", "mdxdelta");  // a company table
    auto meta = f.meta(true);
    ASSERT_NE(nullptr, meta);
    // One entry per product, in the order of the product names, 31 wide.
    QStringList names;
    // The list holds fixed-width entries padded with spaces, so a name has to be trimmed before it
    // is compared. Products whose manager failed are listed as well.
    for (const QString& m : meta->amanagers) {
        EXPECT_EQ(31, m.size());
        names << m.trimmed();
    }
    EXPECT_EQ((QStringList{"oMissing", "oAlpha", "oBase", "otestmgrb", "oDelta", "oGamma"}), names);
    // A name in the list is therefore no proof of a live manager, and member() gives null for the
    // four that failed.
    EXPECT_EQ(nullptr, meta->member("oDelta"));
    EXPECT_EQ(nullptr, meta->member("oMissing"));
    EXPECT_EQ(nullptr, meta->member("oBase"));
    EXPECT_EQ(nullptr, meta->member("oGamma"));
    // Members are found without regard to case.
    ASSERT_NE(nullptr, meta->member("OALPHA"));
    ASSERT_NE(nullptr, meta->member("otestmgrb"));  // no cObjName: "o" + class
    // The messages come in the order of the product names, so Delta's stands before Gamma's
    // although Gamma was added first.
    EXPECT_EQ((QStringList{"Class definition NOSUCHCLASS is not found.",
                           "Cannot instantiate the base manager directly!",
                           "The extension file does not exist!  Cannot instantiate the manager!",
                           "The extension file does not exist!  Cannot instantiate the manager!"}),
              f.messages.messages());
    // The title shows who reported the failure. An unknown class is reported by the meta manager,
    // since no object exists yet to do it. A missing table is reported under the product's name.
    EXPECT_EQ("MDx Manager", f.messages.boxes[0].title);
    EXPECT_EQ("", f.messages.boxes[1].title);  // the base class has no product
    EXPECT_EQ("Delta", f.messages.boxes[2].title);
    EXPECT_EQ("Gamma", f.messages.boxes[3].title);
    // Only the two live members' properties are listed.
    EXPECT_TRUE(meta->FindProperty(Var("TAIID")));
    EXPECT_TRUE(meta->FindProperty(Var("tbcdesc")));
    // A property that no live member lists has null as its data type.
    EXPECT_EQ(Var::null(), meta->GetDataType(Var("TGIID")));
    EXPECT_EQ("AUTO.DBC", meta->ccurrentdbc);
    EXPECT_TRUE(meta->ldebugmode);
}

TEST(MetaMgrCreation, AManagerOutsideAMetaManagerRefuses) {
    RecordingMessages boxes;
    // A manager without a meta manager reports through the default service, so that is replaced
    // for this test. The recorder is a local object and must be taken out again before it is
    // destroyed.
    framework::MessageService* before = framework::setDefaultMessageService(&boxes);
    basemgr loose("testmgra");
    EXPECT_FALSE(loose.Init());
    framework::setDefaultMessageService(before);
    EXPECT_EQ(QStringList{"The extension manager must be instantiated from the meta manager!"},
              boxes.messages());
}

// The registry stores the last id used, not the next free one, so a stored 40 makes the next id
// 41. Each draw updates the registry and imaxid together.
TEST(RowIds, NewIdsAreConsecutiveAndTheCounterHoldsTheLast) {
    DictionaryFixture f;
    f.setLastId(40);
    auto meta = f.meta();
    EXPECT_EQ(40, meta->imaxid);
    EXPECT_EQ(41, meta->NewID());
    EXPECT_EQ(42, meta->NewID());
    EXPECT_EQ(42, f.lastId());
    EXPECT_EQ(42, meta->imaxid);
}

// An id is good if it is a number from 1 to imaxid. Text, logicals, null and empty values fail
// even when they look like a number. A fraction is not refused: 4.5 lies within 1 to 5 and passes.
TEST(RowIds, IsGoodIdTakesNumbersFromOneToImaxid) {
    DictionaryFixture f;
    f.setLastId(5);
    auto meta = f.meta();
    const struct {
        Var id;
        bool good;
    } cases[] = {{Var(0), false},
                 {Var(1), true},
                 {Var(5), true},
                 {Var(6), false},
                 {Var(-1), false},
                 {Var("3"), false},
                 {Var(true), false},
                 {Var::null(), false},
                 {Var(), false},
                 {Var(Value::numeric(Decimal::parse("4.5"))), true},
                 {Var(Value::integer(5)), true}};
    for (const auto& c : cases) EXPECT_EQ(c.good, meta->IsGoodID(c.id)) << c.id;
    // Ids drawn by another copy after creation lie above imaxid.
    f.setLastId(9);
    // The limit is the manager's own copy of the counter, read at creation. Here 7 is below the
    // stored 9 but above the 5 it knows, so it is refused.
    EXPECT_FALSE(meta->IsGoodID(Var(7)));
}

// AddRow with a given id may raise two separate values: the counter stored in the registry and the
// manager's imaxid. Each moves only upwards.
TEST(RowIds, RaisingBelowTheCounterKeepsItButRaisesImaxid) {
    DictionaryFixture f;
    f.setLastId(10);
    auto meta = f.meta();
    f.setLastId(50);  // another copy drew up to 50
    EXPECT_TRUE(meta->AddRow(Var(30), Var("AUTO"), Var("t1"), Var("Table")));
    EXPECT_EQ(30, meta->imaxid);
    // Lowering the counter to 30 would hand out the ids 31 to 50 a second time, though another
    // copy has already drawn them. The next id, 60, lies above both values and raises both.
    EXPECT_EQ(50, f.lastId());
    EXPECT_TRUE(meta->AddRow(Var(60), Var("AUTO"), Var("t2"), Var("Table")));
    EXPECT_EQ(60, meta->imaxid);
    EXPECT_EQ(60, f.lastId());
    // Every member made its row for each id.
    EXPECT_EQ("t2", f.extensionText("mdxta", 60, "cobjname"));
    EXPECT_EQ("Table", f.extensionText("mdxtb", 60, "cobjtype"));
}

TEST(RowIds, WithoutTheSystemRecordNewIdGivesNothing) {
    DictionaryFixture f;
    auto meta = f.meta(true);
    // The record is removed only now, because without it the manager could not have been created.
    f.removeSystemRecord();
    // Ids start at 1, so 0 is free to mean that none could be given.
    EXPECT_EQ(0, meta->NewID());
    EXPECT_EQ(QStringList{"Unable to locate the System Record.  Cannot generate a new row id."},
              f.messages.messages());
    EXPECT_EQ(
        "Unable to locate the System Record.  Cannot generate a new row id.\rProgram: "
        "MetaMgr.NewID",
        f.messages.boxes[0].text);
}

TEST(RowIds, ALockedSystemRecordGivesNoId) {
    DictionaryFixture f;
    auto meta = f.meta(true);
    // The lock has to be held by a second session, as it stands for another user who is working on
    // the same registry.
    auto other = f.newSession();
    db::Cursor& reg = other->use(kRegistryTable);
    reg.setOrder("cProdName");
    ASSERT_TRUE(reg.seek("SYSTEM RECORD"));
    ASSERT_TRUE(reg.lock());
    EXPECT_EQ(0, meta->NewID());
    EXPECT_EQ(QStringList{"Unable to update the last used row id."}, f.messages.messages());
    reg.unlock();
    // The first id is 1 and not 2, so the refused attempt used up nothing.
    EXPECT_EQ(1, meta->NewID());
}

// The tag functions work on the current row of the catalogue cursor they are given. SetUp
// therefore opens the catalogue and leaves it on table t1.
class Tags : public ::testing::Test {
  protected:
    void SetUp() override {
        meta = f.meta(true);
        alias = meta->OpenDBC();
        ASSERT_FALSE(alias.isEmpty());
        // The search is made for its side effect as well: it moves the cursor to the row it finds,
        // and the tests rely on it staying there.
        ASSERT_FALSE(meta->MDXFindInDBC(Var(alias), Var(1), Var("Table"), Var("t1")).isNull());
    }
    // Reads the column directly, so the tests can check what was written without going through
    // GetMDXID.
    long long stored() { return meta->session().cursor(alias.toStdString()).integer("mdxid"); }
    DictionaryFixture f;
    std::unique_ptr<MetaMgr> meta;
    QString alias;
};

TEST_F(Tags, TheTagIsReadWrittenAndStripped) {
    EXPECT_EQ(0, meta->GetMDXID(Var(alias)));
    meta->PutMDXID(Var(12), Var(alias));
    EXPECT_EQ(12, meta->GetMDXID(Var(alias)));
    // The first tag stays the first: a second one does not replace it.
    meta->PutMDXID(Var(13), Var(alias));
    EXPECT_EQ(12, meta->GetMDXID(Var(alias)));
    // Stripping a tag that is not there changes nothing and succeeds.
    EXPECT_TRUE(meta->StripMDXID(Var(99), Var(alias)));
    EXPECT_EQ(12, stored());
    EXPECT_TRUE(meta->StripMDXID(Var(12), Var(alias)));
    EXPECT_EQ(0, meta->GetMDXID(Var(alias)));
    // Bad arguments write nothing.
    meta->PutMDXID(Var("12"), Var(alias));
    // An id given as text and an unknown alias are passed over silently. StripMDXID has a result,
    // and it answers false for an alias that is not text.
    meta->PutMDXID(Var(12), Var("nosuchalias"));
    EXPECT_EQ(0, stored());
    EXPECT_FALSE(meta->StripMDXID(Var(12), Var(7)));
}

TEST_F(Tags, ALockedRowIsNeitherTaggedNorStripped) {
    auto other = f.newSession();
    db::Cursor& c = other->use(kCatalogueTable);
    // The second session has to lock the very record the manager stands on.
    c.go(meta->session().cursor(alias.toStdString()).recno());
    ASSERT_TRUE(c.lock());
    meta->PutMDXID(Var(12), Var(alias));
    EXPECT_EQ(0, stored());
    // The session that holds the lock writes the tag itself, and the manager's cursor then rereads
    // the row. Without this the row would carry no tag, and stripping would succeed simply because
    // nothing had to be done.
    c.replace("mdxid", Value::integer(12));
    meta->session().cursor(alias.toStdString()).refresh();
    EXPECT_FALSE(meta->StripMDXID(Var(12), Var(alias)));
    EXPECT_TRUE(f.messages.boxes.empty());  // nothing is reported
}

// The extension is added only where it is missing, and the name is otherwise left as given,
// including its case and a trailing space. Anything empty or not text falls back on the current
// database.
TEST_F(Tags, GetDbcAddsTheExtensionAndFallsBackOnTheCurrentDatabase) {
    const struct {
        Var dbc;
        const char* file;
    } cases[] = {{Var("AUTO"), "AUTO.DBC"},       {Var("qxsys.dbc"), "qxsys.dbc"},
                 {Var("Auto.Dbc "), "Auto.Dbc "}, {Var(), "AUTO.DBC"},
                 {Var(""), "AUTO.DBC"},           {Var(3), "AUTO.DBC"}};
    for (const auto& c : cases) EXPECT_EQ(c.file, meta->GetDBC(c.dbc)) << c.dbc;
    // Clearing the two fields one after the other shows the order of the fallback: first
    // cdatabase, then ccurrentdbc, and with both empty no name at all.
    meta->cdatabase.clear();
    EXPECT_EQ("AUTO.DBC", meta->GetDBC());  // ccurrentdbc
    meta->ccurrentdbc.clear();
    EXPECT_EQ("", meta->GetDBC());
    EXPECT_EQ("", meta->OpenDBC());
    EXPECT_EQ("Invalid Database Container.", f.messages.messages().last());
    EXPECT_EQ("", meta->OpenDBC(Var("OTHER")));
    EXPECT_EQ("Unable to open Database Container.", f.messages.messages().last());
}

// Each refused case has a single fault and a message of its own. Types and names are compared
// without case or surrounding spaces. An object that does not exist gives null and no message,
// since that is an ordinary answer and not a misuse.
TEST_F(Tags, FindInDbcChecksItsArgumentsInOrder) {
    const struct {
        Var alias, parent, type, name;
        const char* message;
        bool found;
    } cases[] = {
        {Var(1), Var(1), Var("Table"), Var("t1"), "Invalid alias for database container!", false},
        {Var("nowhere"), Var(1), Var("Table"), Var("t1"), "nowhere Alias not found!", false},
        {Var("ALIAS"), Var("1"), Var("Table"), Var("t1"), "Invalid Parent Id!", false},
        {Var("ALIAS"), Var(0), Var("Table"), Var("t1"), "Invalid Parent Id!", false},
        {Var("ALIAS"), Var(1), Var(""), Var("t1"), "Invalid Object Type!", false},
        {Var("ALIAS"), Var(1), Var(5), Var("t1"), "Invalid Object Type!", false},
        {Var("ALIAS"), Var(1), Var("Table"), Var(5), "Invalid Object Name!", false},
        {Var("ALIAS"), Var(1), Var(" TABLE "), Var(" T1 "), "", true},
        {Var("ALIAS"), Var(1), Var("Table"), Var("t9"), "", false},
        {Var("ALIAS"), Var(1), Var("View"), Var("v1"), "", true},
    };
    for (const auto& c : cases) {
        f.messages.clear();
        // The real alias is known only once SetUp has opened the catalogue, so the word ALIAS in
        // the table is replaced by it here.
        const Var alias =
            c.alias.isText() && c.alias.text() == "ALIAS" ? Var(this->alias) : c.alias;
        const Var id = meta->MDXFindInDBC(alias, c.parent, c.type, c.name);
        EXPECT_EQ(c.found, !id.isNull()) << c.name;
        // When no message was given, value(0) returns an empty string, which is what the cases
        // without a fault expect.
        EXPECT_EQ(c.message, f.messages.messages().value(0)) << c.name;
    }
}

TEST_F(Tags, RelationDetailsComeFromThePropertyBlock) {
    const Var t2 = meta->MDXFindInDBC(Var(alias), Var(1), Var("Table"), Var("t2"));
    // A relation is stored under its child table, so t2 is the parent passed here. The search also
    // moves the cursor to the relation, whose property block is read next.
    ASSERT_FALSE(meta->MDXFindInDBC(Var(alias), t2, Var("Relation"), Var("relation 1")).isNull());
    const Var block(Value::character(meta->PropertyBlock(alias)));
    EXPECT_EQ("t2a", meta->GetRelDetail(Var("ChildTag"), block));
    EXPECT_EQ("t1", meta->GetRelDetail(Var("ParentTable"), block));
    EXPECT_EQ("t1a", meta->GetRelDetail(Var("ParentTag"), block));
    EXPECT_EQ("", meta->GetRelDetail(Var("Other"), block));
    // The result names the parent table from the block first and then the child that was passed
    // in. An empty block, or one that is not text, gives an empty result.
    EXPECT_EQ("t1, t2", meta->GetRelation(Var("AUTO.DBC"), Var("t2"), block));
    EXPECT_EQ("", meta->GetRelation(Var("AUTO.DBC"), Var("t2"), Var("")));
    EXPECT_EQ("", meta->GetRelation(Var("AUTO.DBC"), Var("t2"), Var(3)));
    // A block written by hand: 2-byte ids, a value without NUL, an entry of
    // length 0 ending the walk.
    std::string raw;
    // Builds one entry: four bytes of length, two for the size of the id, two for the id, then the
    // value. The length counts the whole entry, so x with its NUL makes 4 + 2 + 2 + 2 = 10.
    auto entry = [&](unsigned id, const std::string& value, bool nul) {
        const std::string v = value + (nul ? std::string(1, '\0') : std::string());
        const unsigned length = 4 + 2 + 2 + v.size();
        // The braces build the string from single characters, so the zero bytes are kept. A plain
        // literal would end at the first one.
        raw += std::string{char(length), 0, 0, 0, 2, 0, char(id), 0} + v;
    };
    entry(7, "x", true);
    // The wanted entry stands second, so the walk must step over the first by its length. Without
    // a NUL the value ends where the entry ends.
    entry(19, "TAGX", false);
    EXPECT_EQ("TAGX", meta->GetRelDetail(Var("ParentTag"), Var(Value::character(raw))));
    raw += std::string{0, 0, 0, 0, 1, 0};
    // A length of 0 would never move the walk forward, so it has to stop there.
    EXPECT_EQ("", meta->GetRelDetail(Var("ChildTag"), Var(Value::character(raw))));
    // Five bytes are fewer than the eight that precede any value. The block must be given up
    // without reading past its end.
    EXPECT_EQ("", meta->GetRelDetail(Var("ChildTag"), Var(Value::character(raw.substr(0, 5)))));
}

TEST_F(Tags, GetObjectNamesAFieldOrARelationByItsOwnerAndKeepsTheRow) {
    db::Cursor& c = meta->session().cursor(alias.toStdString());
    const Var t1 = meta->MDXFindInDBC(Var(alias), Var(1), Var("Table"), Var("t1"));
    ASSERT_FALSE(meta->MDXFindInDBC(Var(alias), t1, Var("Field"), Var("f2")).isNull());
    // GetObject takes no alias and works on the selected cursor, so the catalogue has to be
    // selected first.
    meta->session().select(alias.toStdString());
    const long long at = c.recno();
    EXPECT_EQ("t1.f2", meta->GetObject(Var("f2"), t1, Var("Field")));
    // Finding the owner means moving to another row, and the cursor must be back where it was
    // afterwards, since callers are still working on that row.
    EXPECT_EQ(at, c.recno());
    const Var t2 = meta->MDXFindInDBC(Var(alias), Var(1), Var("Table"), Var("t2"));
    // The names of a relation come from its own property block, so the cursor must stand on
    // relation 2 before GetObject is called.
    meta->MDXFindInDBC(Var(alias), t2, Var("Relation"), Var("relation 2"));
    EXPECT_EQ("t1, t2", meta->GetObject(Var("relation 2"), t2, Var("Relation")));
    const Var v1 = meta->MDXFindInDBC(Var(alias), Var(1), Var("View"), Var("v1"));
    EXPECT_EQ("v1.vf1", meta->GetObject(Var("vf1"), v1, Var("Field")));
    // An owner id that does not occur gives an empty name.
    EXPECT_EQ("", meta->GetObject(Var("x"), Var(999), Var("Field")));
}

class DbcKeys : public ::testing::Test {
  protected:
    void SetUp() override { meta = f.meta(true); }
    DictionaryFixture f;
    std::unique_ptr<MetaMgr> meta;
};

// Every refusal returns 0 with exactly one message. A field or index must be given as owner, dot
// and name, and a relation needs a comma between its tables. The messages for objects not found
// show the name in lower case, so T1 is reported as t1.
TEST_F(DbcKeys, RefusalsGiveZeroWithTheirMessages) {
    const struct {
        std::vector<Var> args;
        const char* message;
    } cases[] = {
        {{}, "Too few arguments."},
        {{Var("AUTO")}, "Too few arguments."},
        {{Var("AUTO"), Var("Table")}, "Too few arguments."},
        {{Var("NOWHERE"), Var("Table"), Var("t1")}, "Unable to open database NOWHERE.DBC."},
        {{Var("AUTO"), Var("Table"), Var("")},
         "The object name must be a character expression and cannot be empty."},
        {{Var("AUTO"), Var("Table"), Var(5)},
         "The object name must be a character expression and cannot be empty."},
        {{Var("AUTO"), Var(5), Var("t1")}, "The type of object must be a character expression."},
        {{Var("AUTO"), Var("Column"), Var("t1")}, "Not a valid object type."},
        {{Var("AUTO"), Var("Field"), Var("t1")}, "Invalid field object."},
        {{Var("AUTO"), Var("Index"), Var("t1 f1")}, "Invalid field object."},
        {{Var("AUTO"), Var("Relation"), Var("t1 t2")}, "Invalid relation object."},
        {{Var("AUTO"), Var("Field"), Var("t1.nosuch")},
         "Unable to locate Field, t1.nosuch in the database container."},
        {{Var("AUTO"), Var("Relation"), Var("t2, t1")},
         "Unable to locate Relation, t2, t1 in the database container."},
        {{Var("QXSYS"), Var("Table"), Var("T1")},
         "Unable to locate Table, t1 in the database container."},
    };
    for (const auto& c : cases) {
        f.messages.clear();
        std::vector<Var> a = c.args;
        // Arguments that were not given are filled up with empty values, which the method counts
        // as missing.
        a.resize(4);
        EXPECT_EQ(0, meta->DBGetDBCKey(a[0], a[1], a[2], a[3])) << c.message;
        EXPECT_EQ(QStringList{c.message}, f.messages.messages());
        EXPECT_EQ(QString(c.message) + "\rProgram: MetaMgr.DBGetDBCKey",
                  f.messages.boxes.at(0).text);
    }
    // None of the refusals may use up an id or leave a row in an extension table.
    EXPECT_EQ(0, f.lastId());
    EXPECT_EQ(0, f.extensionRows("mdxta"));
}

// The ids expected here run from 1 to 5, one for each new object, so any call that drew an id
// needlessly would shift the ones after it.
TEST_F(DbcKeys, ObjectsAreFoundTaggedOnceAndEveryManagerMakesItsRow) {
    // "FIELD" is taken as "Field" and the name in lower case.
    const long long field = meta->DBGetDBCKey(Var("AUTO"), Var("FIELD"), Var("T1.F1"));
    EXPECT_EQ(1, field);
    EXPECT_EQ(1, f.catalogueId("AUTO", "Field", "f1"));
    EXPECT_EQ((QStringList{"oAlpha AddRow 1 t1.f1 Field", "otestmgrb AddRow 1 t1.f1 Field"}),
              TestManagers::state().log);
    EXPECT_EQ("t1.f1", f.extensionText("mdxta", 1, "cobjname"));
    // Asked again: the same id, nothing new.
    EXPECT_EQ(field, meta->DBGetDBCKey(Var("auto.dbc"), Var("field"), Var("t1.f1")));
    // The log still holds the two entries of the first call, so the managers are not asked again
    // for an object that already has its tag.
    EXPECT_EQ(2, TestManagers::state().log.size());
    // A view's field, found through its view.
    EXPECT_EQ(2, meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("v1.vf1")));
    // Both relations between t1 and t2 give the first one's id, whatever
    // the case of the parent's name.
    const long long relation = meta->DBGetDBCKey(Var("AUTO"), Var("Relation"), Var(" T1 ,t2"));
    EXPECT_EQ(3, relation);
    EXPECT_EQ(relation, meta->DBGetDBCKey(Var("AUTO"), Var("RELATION"), Var("t1, t2")));
    db::Session s(f.location());
    db::Cursor& c = s.use(kCatalogueTable);
    std::vector<long long> ids;
    c.scan([&](db::Cursor& r) {
        if (r.text("objecttype") == "Relation") ids.push_back(r.integer("mdxid"));
    });
    // Both relations have the same parent and child, and a lookup by table names always ends at
    // the first. The second keeps the tag 0.
    EXPECT_EQ((std::vector<long long>{3, 0}), ids);
    // The database itself, with or without its name; a table of the system container.
    EXPECT_EQ(4, meta->DBGetDBCKey(Var("AUTO"), Var("Database")));
    EXPECT_EQ(4, meta->DBGetDBCKey(Var("AUTO"), Var("Database"), Var("auto")));
    // Both containers draw on the one counter in the registry, so the system table gets the next
    // number after the company's objects.
    EXPECT_EQ(5, meta->DBGetDBCKey(Var("QXSYS.DBC"), Var("Table"), Var("s1")));
    EXPECT_EQ(5, f.lastId());
    EXPECT_TRUE(f.messages.boxes.empty());
    // The catalogue is opened under an alias that begins with mdxdbc, and it must not remain the
    // selected cursor after the calls.
    EXPECT_FALSE(meta->session().hasSelected() &&
                 meta->session().selected().alias().rfind("mdxdbc", 0) == 0);
}

// With the last argument true, an object without a tag gives 0, and neither the counter, the
// catalogue nor the managers are touched. Once a normal call has tagged the object, the same
// reading call returns its id.
TEST_F(DbcKeys, NoAddRowOnlyReads) {
    EXPECT_EQ(0, meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f2"), Var(true)));
    EXPECT_EQ(0, f.lastId());
    EXPECT_EQ(0, f.catalogueId("AUTO", "Field", "f2"));
    EXPECT_TRUE(TestManagers::state().log.isEmpty());
    const long long id = meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f2"), Var(false));
    EXPECT_EQ(id, meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f2"), Var(true)));
}

TEST_F(DbcKeys, AManagerRefusingItsRowLeavesTheOthersRows) {
    TestManagers::state().refuseAddRow = true;
    // One refusal makes the whole result false, but it does not stop the loop: the log has an
    // entry from each manager.
    EXPECT_FALSE(meta->AddRow(Var(1), Var("AUTO"), Var("t1"), Var("Table")));
    // The switch lies in state reached without any object of this test, so it is set back at once.
    TestManagers::state().refuseAddRow = false;
    EXPECT_EQ(2, TestManagers::state().log.size());  // both were asked
}

// AddRow is stricter than DBGetDBCKey: FIELD in capitals is refused here and accepted there. The
// id must be a number, so "1" as text is refused too.
TEST_F(DbcKeys, AddRowChecksItsArgumentsWithCase) {
    const struct {
        Var id, dbc, object, type;
        const char* message;
    } cases[] = {
        {Var(1), Var("OTHER"), Var("t1"), Var("Table"), "Unable to open database OTHER.DBC."},
        {Var(1), Var("AUTO"), Var(""), Var("Table"),
         "The object name must be a character expression."},
        {Var(1), Var("AUTO"), Var("t1"), Var(3),
         "The type of object must be a character expression."},
        {Var(1), Var("AUTO"), Var("t1.f1"), Var("FIELD"), "Not a valid object type."},
        {Var(1), Var("AUTO"), Var("t1"), Var("Field"), "Invalid field object."},
        {Var(1), Var("AUTO"), Var("t1 t2"), Var("Relation"), "Invalid relation object."},
        {Var("1"), Var("AUTO"), Var("t1"), Var("Table"), "Not a valid Row Id!"},
    };
    for (const auto& c : cases) {
        f.messages.clear();
        EXPECT_FALSE(meta->AddRow(c.id, c.dbc, c.object, c.type)) << c.message;
        EXPECT_EQ(QStringList{c.message}, f.messages.messages());
    }
    // The checks run before any manager is asked, so a refused call leaves no partial rows behind.
    EXPECT_TRUE(TestManagers::state().log.isEmpty());
    // For a database the object name may be empty, and without a container name the current
    // database is taken.
    EXPECT_TRUE(meta->AddRow(Var(1), Var(), Var(""), Var("Database")));
}

}  // namespace
}  // namespace torq::dictionary::testing
