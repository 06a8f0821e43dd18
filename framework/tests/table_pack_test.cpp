// One table packed alone under exclusive use: the rows marked deleted go,
// the rest stay in their order, and a table another open holds is left as
// it was.
#include <gtest/gtest.h>

#include "framework/table_pack.h"
#include "platform/db/cursor.h"
#include "support/error_fixture.h"

namespace torq::framework {
namespace {

using testing::ErrorFixture;

long long storedRows(const ErrorFixture& fixture) {
    auto reader = fixture.newSession();
    reader->setDeleted(false);
    return reader->use("gl003").recordCount();
}

TEST(TablePack, RemovesTheDeletedRowsAloneAndLeavesATableAnotherOpenHolds) {
    ErrorFixture fixture;
    auto session = fixture.newSession();
    {
        db::Cursor& gl003 = session->use("gl003");
        gl003.go(2);
        gl003.markDeleted();
        session->close("gl003");
    }
    {
        auto other = fixture.newSession();
        other->use("gl003");
        EXPECT_EQ(std::nullopt, packTable(*session, "gl003"));
        EXPECT_EQ(3, storedRows(fixture));
    }
    // DELETED on in the session changes nothing of what the pack sees.
    session->setDeleted(true);
    EXPECT_EQ(std::optional<long long>(1), packTable(*session, "gl003", {true, true, false, true}));
    EXPECT_FALSE(session->isOpen("pack_gl003"));
    EXPECT_EQ(2, storedRows(fixture));
    EXPECT_EQ("1.00", fixture.amountOf(1).toStdString());
    EXPECT_EQ("3.00", fixture.amountOf(2).toStdString());
    // Nothing left to remove: packed again, none removed.
    EXPECT_EQ(std::optional<long long>(0), packTable(*session, "gl003"));
}

}  // namespace
}  // namespace torq::framework
