// The declaration each database records of its tables: read back, it is the
// declaration that was written, flags included.
#include <gtest/gtest.h>

#include "platform/db/schema.h"

using namespace torq;
using db::FieldDecl;

// Goes through the serialized text and back, with awkward values on purpose: a tab inside a
// caption, an empty caption, and a field added later than its table.
TEST(SchemaRecord, RecordedDeclarationReadsBackWholeWithItsSecretFields) {
    db::TableDecl t;
    t.name = "de_mail";
    t.caption = "Mail\tsettings";
    t.since = 2;
    t.fields = {
        FieldDecl::character("mailhost", 80, "SMTP host"),
        FieldDecl::character("smtppass", 254, "SMTP password").asSecret(),
        FieldDecl::numeric("mailport", 5, 0, "").addedIn(3),
        FieldDecl::character("mailpass", 254).asSecret(),
    };
    t.tags = {{"HOST", "UPPER(mailhost)", "!EMPTY(mailhost)", true},
              db::TagDecl{"PORT", "mailhost"}.asSearched()};
    const db::TableDecl back = db::schema::deserialize(db::schema::serialize(t));
    EXPECT_EQ(t, back);
    // The flags are also checked one by one, on and off in turn, so the test does not rest on the
    // comparison above taking them into account.
    EXPECT_FALSE(back.tags[0].searched);
    EXPECT_TRUE(back.tags[1].searched);
    EXPECT_TRUE(back.fields[1].secret);
    EXPECT_FALSE(back.fields[2].secret);
    EXPECT_TRUE(back.fields[3].secret);
}
