// Fields added and dropped at run time (Session::addField, dropField): the
// names they take, exclusive use, what other sessions see, and a field
// that survives reopening and upgrades.
#include <gtest/gtest.h>

#include "platform/db/db_error.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using F = FieldDecl;
using AlterTableTest = BackendTest;

TEST_P(AlterTableTest, NamesTypesAndClashesAreCheckedAndNothingChangesOnARefusal) {
    struct Case {
        // 0 stands for a call that goes through, so those cases leave their field in the table.
        const char* what;
        FieldDecl field;
        int error;
    };
    // The two name lengths fix the limit from both sides: 31 characters are refused, 30 are taken.
    // The cases run in this order against one table, so the accepted fields pile up in it.
    const std::vector<Case> cases = {
        {"a letter first", F::character("9note", 10), err::kSyntaxError},
        {"no blank", F::character("my note", 10), err::kSyntaxError},
        {"no quote", F::character("a\"b", 10), err::kSyntaxError},
        {"no semicolon", F::character("a;drop", 10), err::kSyntaxError},
        {"31 characters", F::character(std::string(31, 'a'), 10), err::kSyntaxError},
        {"empty", F::character("", 10), err::kSyntaxError},
        {"declared name", F::character("CU101", 10), err::kAliasInUse},
        {"width", F::character("wide", 255), err::kNumericOverflow},
        {"decimals", F::numeric("num", 4, 4), err::kNumericOverflow},
        {"30 characters", F::character(std::string(30, 'b'), 3), 0},
        {"underscore", F::numeric("x_1", 8, 2), 0},
    };
    // No cursor may be open on the table during this loop, since addField needs exclusive use;
    // that is why the table is opened only afterwards to be looked at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.error, errorOf([&] { session_->addField("cu001", c.field); }));
    }
    Cursor& cu = session_->use("cu001");
    // Four declared fields plus the two accepted cases make 6; a refused case that still left its
    // field behind would raise the count.
    EXPECT_EQ(6, cu.fieldCount());
    // Added fields follow the declared ones in the order they were added, so the first accepted
    // case is at index 4 and the second at 5.
    EXPECT_EQ(std::string(30, 'b'), cu.structure().fields[4].name);
    EXPECT_EQ("x_1", cu.structure().fields[5].name);
}

TEST_P(AlterTableTest, AFieldIsAddedWithEmptyValuesAndDroppedAgain) {
    Cursor& cu = session_->use("cu001");
    cu.append({{"cu100", text("00001")}, {"cu101", text("ADAMS")}});
    // Closed before the fields are added, because this session's own cursor would make addField
    // fail with kFileInUse.
    session_->close("cu001");
    for (const FieldDecl& f :
         {F::memo("mnote"), F::logical("lflag"), F::date("ddue"), F::numeric("nsize", 5),
          F::integer("iextra"), F::dateTime("tstamp"), F::character("csec", 12)})
        session_->addField("CU001", f);
    Cursor& again = session_->use("cu001");
    // 4 declared fields and the 7 just added.
    EXPECT_EQ(11, again.fieldCount());
    EXPECT_EQ("", again.text("mnote"));
    EXPECT_FALSE(again.logical("lflag"));
    EXPECT_TRUE(again.date("ddue").isEmpty());
    EXPECT_EQ(0, again.integer("iextra"));
    // Values are written to two of the new fields, so that the checks below can tell a stored
    // value from the empty one the row started with.
    again.replace("mnote", Value::memo("a note"));
    again.replace("nsize", Value::numeric(Decimal::fromInt(12)));
    EXPECT_EQ("ADAMS", again.text("cu101"));
    session_->close("cu001");

    // Another session, opened before and after, sees the new fields.
    auto other = newSession();
    EXPECT_EQ("a note", other->use("cu001").text("mnote"));
    // The drop needs exclusive use as well, so the other session has to let go of the table first.
    other->close("cu001");

    session_->dropField("cu001", "MNOTE");
    // The first drop named the field in capitals and this one in small letters: letter case
    // doesn't matter, and the field is already gone.
    EXPECT_EQ(err::kFieldNotFound, errorOf([&] { session_->dropField("cu001", "mnote"); }));
    EXPECT_EQ(err::kInvalidArgument, errorOf([&] { session_->dropField("cu001", "cu101"); }));
    Cursor& dropped = other->use("cu001");
    EXPECT_EQ(10, dropped.fieldCount());
    EXPECT_EQ(-1, dropped.fieldIndex("mnote"));
    // mnote was added before nsize, so dropping it moves nsize one place forward; its stored 12
    // must still be read under its name.
    EXPECT_EQ(Decimal::fromInt(12), dropped.decimal("nsize"));
    EXPECT_EQ("ADAMS", dropped.text("cu101"));
}

TEST_P(AlterTableTest, ExclusiveUseIsNeededAndAnOpenUnitRefuses) {
    auto other = newSession();
    other->use("cu001");
    EXPECT_EQ(err::kFileInUse, errorOf([&] { session_->addField("cu001", F::memo("mnote")); }));
    other->close("cu001");
    session_->use("cu001");  // this session's own open counts too
    EXPECT_EQ(err::kFileInUse, errorOf([&] { session_->addField("cu001", F::memo("mnote")); }));
    session_->close("cu001");
    session_->begin();
    // The table is closed everywhere by now, so the open unit of work alone causes this refusal,
    // and its error differs from the one for a table in use.
    EXPECT_EQ(err::kStorageError, errorOf([&] { session_->addField("cu001", F::memo("mnote")); }));
    session_->rollback();
    EXPECT_EQ(err::kFileNotFound, errorOf([&] { session_->addField("zz999", F::memo("mnote")); }));
    // Still the four declared fields: none of the refused calls left mnote behind.
    EXPECT_EQ(4, other->use("cu001").fieldCount());
}

TEST_P(AlterTableTest, AnAddedFieldSurvivesReopeningAndAnUpgrade) {
    session_->addField("gl001", F::character("cextra", 6));
    Cursor& gl = session_->use("gl001");
    addAccount(gl, "01", "1000", "zulu", "5.00");
    gl.replace("cextra", "KEEP");
    // Session, location and installation go in the reverse of the order they are built on one
    // another; the directory stays, and the table is next read from what was stored there. The
    // cursor gl must not be used past this point.
    session_.reset();
    location_.reset();
    installation_.reset();
    {
        // The same catalogue step as before, so this checks plain reopening. The block ends before
        // the upgrade, which then has the directory to itself.
        Installation reopened(dir_.path(), sampleCatalogue(1), options(false));
        Location loc(reopened, "LOC1");
        Session s(loc);
        EXPECT_EQ("KEEP", s.use("gl001").text("cextra"));
    }
    // Step 2 adds a declared field and changes a tag: the added field stays,
    // after the declared ones.
    Installation upgraded(dir_.path(), sampleCatalogue(2), options(false));
    Location loc(upgraded, "LOC1");
    EXPECT_EQ(2, loc.companyDatabase()->schemaVersion());
    Session s(loc);
    Cursor& up = s.use("gl001");
    EXPECT_EQ("KEEP", up.text("cextra"));
    // The row was written before gl1e1 existed, so the new declared field reads as blanks over its
    // full width of four.
    EXPECT_EQ("    ", up.padded("gl1e1"));
    EXPECT_EQ("cextra", up.structure().fields.back().name);
    // The drop below needs the table closed. Were it left open, the refusal could come from its
    // use and not from the field being declared.
    s.close("gl001");
    // A declared field is never dropped; the added one still is.
    EXPECT_EQ(err::kInvalidArgument, errorOf([&] { s.dropField("gl001", "gl1e1"); }));
    s.dropField("gl001", "cextra");
    EXPECT_EQ(-1, s.use("gl001").fieldIndex("cextra"));
}

// The tests above run once for every backend this list returns; without it they would not be run
// at all.
INSTANTIATE_TEST_SUITE_P(Backends, AlterTableTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
