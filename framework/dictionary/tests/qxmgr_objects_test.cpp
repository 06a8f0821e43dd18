// The framework manager's configuration of controls: default masks and
// formats, the look-up table's name, the write-always mode, the look-up of
// a sensitive control and the data look-up of a field's current value.
#include <gtest/gtest.h>

#include <QObject>

#include "framework/dictionary/lookup_search.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/metadata_fixture.h"

namespace torq::dictionary::testing {
namespace {

// The size counts the decimal point, so N 10,2 gives seven digits, the point and two digits, ten
// characters in all. Currency takes no account of the size. Its decimals agree with the smaller of
// the field's and the currency setting: 4 and 2 give two places, 4 and 6 give four.
TEST(ControlConfiguration, MasksComeFromTypeSizeAndDecimals) {
    const struct {
        const char* type;
        int size, decimals, currencyDecimals;
        const char* mask;
    } cases[] = {{"C", 8, 0, 2, "XXXXXXXX"},
                 {"N", 5, 0, 2, "99999"},
                 {"N", 10, 2, 2, "9999999.99"},
                 {"F", 6, 1, 2, "9999.9"},
                 {"Y", 8, 4, 2, "9,999,999,999,999,999.99"},
                 {"Y", 8, 4, 6, "9,999,999,999,999,999.9999"},
                 {"B", 8, 3, 2, "99999999999999999999.999"},
                 {"B", 8, 0, 2, "own"},
                 {"D", 8, 0, 2, "own"},
                 {"L", 1, 0, 2, "own"}};
    // The last argument is the mask to fall back on. Dates, logicals and a B field without
    // decimals have no computed mask and return it unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(c.mask,
                  qxmgr::defaultInputMask(c.type, c.size, c.decimals, c.currencyDecimals, "own"))
            << c.type << c.size << "," << c.decimals;
}

// An empty format becomes K first, and only then does the currency sign follow, so an empty format
// on a Y field ends as K$. The sign needs both type Y and the currency rule, and a format that is
// already Y stays without it.
TEST(ControlConfiguration, FormatsDefaultToKAndCurrencyShowsItsSymbol) {
    const struct {
        const char* format;
        const char* type;
        bool currencyRule;
        const char* expected;
    } cases[] = {{"", "C", true, "K"},   {"", "Y", true, "K$"}, {"Y", "Y", true, "Y"},
                 {"!", "Y", true, "!$"}, {"", "Y", false, "K"}, {"!", "C", true, "!"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, qxmgr::displayFormat(c.format, c.type, c.currencyRule))
            << c.format << " " << c.type;
}

// Only the first exclamation mark separates the database, so a!b!c yields a and b!c. The rest then
// goes through the cursor naming, which takes the letter off rv_ or lv_. A name with a space comes
// back quoted and in brackets.
TEST(ControlConfiguration, TheLookUpTableSplitsOffItsDatabase) {
    const struct {
        const char* stored;
        const char* database;
        const char* cursor;
    } cases[] = {{"data!rv_parts", "data", "v_parts"},
                 {"lv_customers", "", "v_customers"},
                 {"parts", "", "parts"},
                 {"a!b!c", "a", "b!c"},
                 {"my parts", "", "(\"my parts\")"}};
    for (const auto& c : cases) {
        const qxmgr::LookupTable t = qxmgr::splitLookupTable(c.stored);
        EXPECT_EQ(c.database, t.database) << c.stored;
        EXPECT_EQ(c.cursor, t.cursor) << c.stored;
    }
}

class ControlRows : public ::testing::Test {
  protected:
    // Filling comes before the manager is created because the tests look up catalogue ids and set
    // properties on rows that must already exist. A failed assertion here skips the test body, so
    // the tests may use meta without checking it.
    void SetUp() override {
        f.fill();
        meta = f.meta();
        ASSERT_NE(nullptr, meta);
    }
    long long id(const char* name) { return f.catalogueId("AUTO", "Field", name); }
    qxmgr& framework() { return MetadataFixture::framework(*meta); }
    // Members are destroyed in reverse order, so meta goes before the fixture it was created from.
    // Keep this order.
    MetadataFixture f;
    std::unique_ptr<MetaMgr> meta;
};

TEST_F(ControlRows, WritingOverwritesWhateverTheModeAndKeepsTheCurrencyFormatPlain) {
    const long long amount = id("cu001.amount");
    // Type Y is what makes the currency sign possible. Without it the K expected after the write
    // would prove nothing.
    ASSERT_TRUE(meta->MDXSetProp(Var("KWCTYPE"), Var("Y"), Var(amount)));
    ASSERT_TRUE(meta->MDXSetProp(Var("QXLQUICKFIND"), Var(true), Var(amount)));
    QObject box;
    for (const char* p : {"lActive", "lSensitive", "lQuickFind"}) box.setProperty(p, false);
    box.setProperty("ControlSource", "cu001.amount");
    box.setProperty("Caption", "Mine");
    box.setProperty("Format", "!");
    // With an id of 0 the row has to be found through ControlSource. The write is then expected to
    // store the id it found.
    box.setProperty("iMDXId", 0);
    framework().SetObjectProperties(&box);
    EXPECT_EQ("Mine", box.property("Caption").toString());  // neither mode: untouched
    framework().WriteObjectProperties(&box);
    EXPECT_EQ(amount, box.property("iMDXId").toLongLong());
    EXPECT_EQ("Amount", box.property("Caption").toString());
    // The control's own exclamation mark is overwritten, and the sign is left off although the
    // field is currency. An active fill of the same control, further down, does add it.
    EXPECT_EQ("K", box.property("Format").toString());
    EXPECT_TRUE(box.property("lQuickFind").toBool());
    box.setProperty("lActive", true);
    // The id is cleared again so that the active fill also has to resolve ControlSource and does
    // not lean on the id left by the write.
    box.setProperty("iMDXId", 0);
    framework().SetObjectProperties(&box);
    EXPECT_EQ("K$", box.property("Format").toString());
}

// In sensitive mode a property that already has a value wins over the stored row, and an empty one
// is filled from it. A look-up type of 0 counts as empty here and takes the stored 1.
TEST_F(ControlRows, ASensitiveControlKeepsItsLookUpButDropsTheViewPrefixOfItsUpdate) {
    const long long city = id("cu001.city");
    ASSERT_TRUE(meta->MDXSetProp(Var("QXNLUTYPE"), Var(1), Var(city)));
    ASSERT_TRUE(meta->MDXSetProp(Var("QXCLUTABLE"), Var("data!ve001"), Var(city)));
    ASSERT_TRUE(meta->MDXSetProp(Var("QXCLUTAG"), Var("VE_NO"), Var(city)));
    QObject box;
    box.setProperty("BaseClass", "TextBox");
    box.setProperty("lActive", false);
    box.setProperty("lSensitive", true);
    box.setProperty("ControlSource", "cu001.city");
    box.setProperty("nLookupType", 0);
    for (const char* p : {"cLookupDBC", "cLookupTagExpr", "cLookupFields"}) box.setProperty(p, "");
    box.setProperty("cLookupCursor", "own");
    box.setProperty("cLookupUpdate", "RV_own.city");
    framework().SetObjectProperties(&box);
    EXPECT_EQ("own", box.property("cLookupCursor").toString());
    // The stored table names the database data, yet the property stays empty, because the control
    // kept its own cursor and that database belongs to the stored table.
    EXPECT_EQ("", box.property("cLookupDBC").toString());
    EXPECT_EQ("VE_NO", box.property("cLookupTagExpr").toString());
    // No field list was stored for this row, and the empty property becomes an asterisk.
    EXPECT_EQ("*", box.property("cLookupFields").toString());
    // This value was not empty and is still changed: RV_own.city loses its first letter and keeps
    // the case of the rest.
    EXPECT_EQ("V_own.city", box.property("cLookupUpdate").toString());
    EXPECT_EQ(1, box.property("nLookupType").toInt());
}

TEST_F(ControlRows, ADataLookUpSearchesTheFieldsCurrentValue) {
    const long long owner = id("ve001.cu_no");
    db::Session s(f.location());
    db::Cursor& customers = s.use("cu001");
    // The amount is zero so that the filter further down can exclude the one customer whose key
    // matches.
    customers.append({{"cu_no", Value::character("C1")}, {"amount", Value::numeric(Decimal())}});
    db::Cursor& vehicles = s.use("ve001");
    vehicles.append({{"ve_no", Value::character("V1")}, {"cu_no", Value::character("C1")}});
    // The look-up reads the field's value from the current record of this session, not from the
    // manager's own. The hook holds a reference to a local, and meta outlives that local, so the
    // hook must be cleared before the test ends.
    meta->hooks.activeSession = [&s] { return &s; };
    EXPECT_TRUE(framework().DataLookup(Var("ve001.cu_no")));  // no look-up yet
    ASSERT_TRUE(meta->MDXSetProp(Var("QXNLUTYPE"), Var(1), Var(owner)));
    ASSERT_TRUE(meta->MDXSetProp(Var("QXCLUTABLE"), Var("cu001"), Var(owner)));
    ASSERT_TRUE(meta->MDXSetProp(Var("QXCLUTAG"), Var("CU_NO"), Var(owner)));
    EXPECT_TRUE(framework().DataLookup(Var("ve001.cu_no")));
    // C1 had a matching customer and C9 has none, so only the value of the current record changes
    // the answer.
    vehicles.replace("cu_no", "C9");
    EXPECT_FALSE(framework().DataLookup(Var("ve001.cu_no")));
    // The search keeps the cursor where it was and filters.
    customers.goTop();
    const long long at = customers.recno();
    // The key matches in the first two searches, and only the filter turns the first into a
    // failure. An unknown tag and an incomplete expression also give false and raise no error.
    EXPECT_FALSE(qvxlookupitem(s, Value::character("C1"), 2, "", "cu001", "cu_no", "amount > 0"));
    EXPECT_TRUE(qvxlookupitem(s, Value::character("C1"), 2, "", "cu001", "cu_no", ""));
    EXPECT_FALSE(qvxlookupitem(s, Value::character("C1"), 1, "", "cu001", "NOSUCHTAG", ""));
    EXPECT_FALSE(qvxlookupitem(s, Value::character("C1"), 2, "", "cu001", "cu_no +", ""));
    EXPECT_EQ(at, customers.recno());
    // An empty name or an unknown field leaves nothing to check and counts as success, like a
    // field without a look-up.
    EXPECT_TRUE(framework().DataLookup(Var("")));
    EXPECT_TRUE(framework().DataLookup(Var("nosuch.field")));
    meta->hooks.activeSession = nullptr;
}

}  // namespace
}  // namespace torq::dictionary::testing
