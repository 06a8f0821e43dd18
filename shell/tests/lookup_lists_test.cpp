// The lookup tables' rules: the rate bracket of a term, the plan name the
// deal screens look up, the unique text of a deleted row, the lists of the
// screens and the eight look-up combos over two companies, and the upgrade
// of the postal-code directory.
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <optional>

#include "framework/ui/testing/printers.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "shell/lookup_lists.h"
#include "shell/lookup_tables.h"
#include "shell/postal_tables.h"
#include "shell/shell_tables.h"

using namespace torq;
using namespace torq::shell;

namespace {

// Fills a throwaway company database with rows and compares what the lookup functions return with
// lists written out by hand, or with the first match in the whole list. The fixture opens
// installation, location and session in that order. Its tests append rows through the short-lived
// cursor "w" before they call a lookup. Three of them also switch the session's exact and deleted
// settings off first and check afterwards that the lookups left them off. The bracket and
// plan-name tests need no database, and the postal-code test opens one directory twice, with an
// older and then a newer catalogue.
Value text(const char* s) {
    return Value::character(s);
}

// Gives a test its own temporary directory with an empty company in it. The members are declared
// in the order they depend on each other, the directory first, so it exists before the
// installation is opened there and is removed after everything else.
class LookupListsTest : public ::testing::Test {
  protected:
    // The tables must be declared before the installation is built from the catalogue.
    // Installation and location are optionals because they can only be made here in the body, once
    // the catalogue and the root path are known.
    LookupListsTest() {
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareTables(*catalogue);
        torq::testing::declareRoomTables(
            *catalogue, {torq::testing::RoomTables::FollowUps, torq::testing::RoomTables::Ledger});
        const std::string root = dir.path().toStdString();
        installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
        location.emplace(*installation, "COMPANY", true);
        session = std::make_unique<db::Session>(*location);
    }
    // Closes in the reverse order of opening: the session was built on the location and the
    // location on the installation, so neither may go before its user.
    ~LookupListsTest() override {
        session.reset();
        location.reset();
        installation.reset();
    }
    // Appends one row and closes the cursor at once, so the alias "w" is free for the next call
    // and no test cursor stays open while a lookup runs.
    void add(const char* table, const db::FieldValues& values) {
        session->use(table, "w").append(values);
        session->close("w");
    }

    QTemporaryDir dir;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    std::unique_ptr<db::Session> session;
};

}  // namespace

// Brackets are six months wide and the field's number is 110 plus the first month of the bracket:
// a term of 12 falls in 7 to 12 and gives tb117, a term of 79 starts the last bracket and gives
// tb189.
TEST(RateBracketField, GivesTheSixMonthBracketOfATermAndNoneOutsideOneToEightyFour) {
    const struct {
        int months;
        // The cases sit on the edges of the first, second and last brackets. 0, 85 and a negative
        // term must give no field at all, not the nearest one.
        std::optional<std::string> field;
    } cases[] = {{0, std::nullopt}, {1, "tb111"},       {6, "tb111"},
                 {7, "tb117"},      {12, "tb117"},      {79, "tb189"},
                 {84, "tb189"},     {85, std::nullopt}, {-6, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(c.field, rateBracketField(c.months)) << c.months;
}

// The coverage text brings its own blanks on both sides, so the parts are joined without adding
// any. A joint plan gets "JOINT " between coverage and table, and an empty table simply leaves the
// name ending after the coverage.
TEST(InsurancePlanName, JoinsInsurerCoverageJointAndRateTablePaddedToFifty) {
    const struct {
        const char* insurer;
        const char* coverage;
        bool joint;
        const char* table;
        std::string expected;
    } cases[] = {
        {"MF001", " LIFE ", false, "STANDARD", "MF001 LIFE STANDARD"},
        {"MF001", " 30 DAYS ELIMINATION ", true, "T2", "MF001 30 DAYS ELIMINATION JOINT T2"},
        {"MF001", " RESIDUAL LIFE ", false, "", "MF001 RESIDUAL LIFE "},
    };
    for (const auto& c : cases) {
        const std::string name = insurancePlanName(c.insurer, c.coverage, c.joint, c.table);
        // Lays the expected text over the start of fifty blanks, so the padding is compared too:
        // "MF001 LIFE STANDARD" has 19 characters and must be followed by 31 blanks.
        EXPECT_EQ(std::string(50, ' ').replace(0, c.expected.size(), c.expected), name);
    }
}

TEST_F(LookupListsTest, TheComboListsGiveTheirEntriesInOrderAndLeaveTheSessionsSettings) {
    // Added out of alphabetical order, so that AB, ON, QC in the result shows sorting and not the
    // order of entry.
    for (const char* code : {"ON", "AB", "QC"})
        add("cp002",
            {{"cp200", text(code)}, {"cp201", text((std::string("Name ") + code).c_str())}});
    // Company AAAAA: two offered makes, one not offered, a model row, and a
    // make of the other company.
    add("mt002",
        {{"mt200", text("AAAAA")}, {"mt201", text("HONDA")}, {"mt203", Value::logical(true)}});
    add("mt002",
        {{"mt200", text("AAAAA")}, {"mt201", text("FORD")}, {"mt203", Value::logical(true)}});
    // Not offered (mt203 is false), so LADA must be missing from the make list.
    add("mt002",
        {{"mt200", text("AAAAA")}, {"mt201", text("LADA")}, {"mt203", Value::logical(false)}});
    // The model row repeats the make FORD, which must still come out only once.
    add("mt002", {{"mt200", text("AAAAA")},
                  {"mt201", text("FORD")},
                  {"mt202", text("FOCUS")},
                  {"mt203", Value::logical(true)}});
    add("mt002",
        {{"mt200", text("BBBBB")}, {"mt201", text("AUDI")}, {"mt203", Value::logical(true)}});
    // Exterior colours only, one longer than eleven characters.
    add("cl001", {{"color", text("RED")}, {"exterior", Value::logical(true)}});
    // This name has 19 characters and the list's column holds 11, so the entry is expected as
    // "MIDNIGHT BL".
    add("cl001", {{"color", text("MIDNIGHT BLUE PEARL")}, {"exterior", Value::logical(true)}});
    // Currencies of two companies, one deleted.
    add("cr001", {{"cr100", text("AAAAA")}, {"cr101", text("USA")}, {"cr103", text("US dollar")}});
    add("cr001", {{"cr100", text("AAAAA")}, {"cr101", text("CAN")}, {"cr103", text("Canadian")}});
    // CAN now exists for both companies with the same name, yet the country list must show it
    // once.
    add("cr001", {{"cr100", text("BBBBB")}, {"cr101", text("CAN")}, {"cr103", text("Canadian")}});
    {
        db::Cursor& c = session->use("cr001", "w");
        // The mark applies to the cursor's current row, which is the one just appended, so it has
        // to be set before the cursor is closed.
        c.append({{"cr100", text("BBBBB")}, {"cr101", text("EUR")}, {"cr103", text("Euro")}});
        c.markDeleted();
        session->close("w");
    }
    // Both settings are put to a known state so that a lookup which changes one and does not put
    // it back is caught below. EUR must stay out of the country list even with the deleted setting
    // off.
    session->setExact(false);
    session->setDeleted(false);

    using Rows = ListRows;
    // The place of the blank entry differs by list: last for provinces and makes, first for
    // colours and honorifics, and absent for country, language and sex. No colour row here is
    // marked interior, so that list is the blank entry alone.
    const struct {
        LookupList list;
        const char* cursor;
        Rows rows;
    } cases[] = {
        {LookupList::Province,
         "PROV",
         {{"AB", "Name AB"}, {"ON", "Name ON"}, {"QC", "Name QC"}, {"", ""}}},
        {LookupList::Make, "make", {{"FORD"}, {"HONDA"}, {""}}},
        {LookupList::InteriorColour, "interior_color", {{""}}},
        {LookupList::ExteriorColour, "exterior_color", {{""}, {"MIDNIGHT BL"}, {"RED"}}},
        {LookupList::Country, "country1", {{"CAN", "Canadian"}, {"USA", "US dollar"}}},
        {LookupList::Honorific,
         "honorific1",
         {{""}, {"Mr."}, {"Miss"}, {"Ms."}, {"Dr."}, {"Sir"}, {"Fr."}, {"Rev."}}},
        {LookupList::Language,
         "lang1",
         {{"EN", "ENGLISH"},
          {"FR", "FRENCH"},
          {"SP", "SPANISH"},
          {"IT", "ITALIAN"},
          {"PT", "PORTUGUESE"}}},
        {LookupList::Sex, "gender1", {{"M", "MALE"}, {"F", "FEMALE"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rows, fillLookupList(*session, c.list, "AAAAA")) << c.cursor;
        // The filled cursor has to stay open under the list's own alias. The assertion ends the
        // test before the next line asks for a cursor that is not there.
        ASSERT_TRUE(session->isOpen(c.cursor));
        EXPECT_EQ(c.rows.size(), session->cursor(c.cursor).recordCount()) << c.cursor;
        EXPECT_FALSE(session->settings().exact) << c.cursor;
        EXPECT_FALSE(session->settings().deleted) << c.cursor;
    }
    // The column widths are part of the result: 11 is what cuts the long colour name above, while
    // makes keep 20.
    EXPECT_EQ(11, session->cursor("exterior_color").structure().fields[0].width);
    EXPECT_EQ(20, session->cursor("make").structure().fields[0].width);
}

TEST_F(LookupListsTest, AnEntryReadAloneIsTheFirstEntryOfTheWholeListWithItsCode) {
    for (const char* code : {"ON", "AB", "QC"})
        add("cp002",
            {{"cp200", text(code)}, {"cp201", text((std::string("Name ") + code).c_str())}});
    // Colours sharing their first eleven characters, a colour that begins
    // with another, and an interior colour only.
    for (const char* colour : {"REDWOOD", "RED", "MIDNIGHT BLUE PEARL", "MIDNIGHT BLUE"})
        add("cl001", {{"color", text(colour)}, {"exterior", Value::logical(true)}});
    // Gives the interior list a colour of its own, which the exterior list must not have.
    add("cl001", {{"color", text("BEIGE")}, {"interior", Value::logical(true)}});
    // A currency of two companies, and a deleted one.
    add("cr001", {{"cr100", text("BBBBB")}, {"cr101", text("CAN")}, {"cr103", text("Loonie")}});
    // Entered after the other company's "Loonie". The single read takes no company, yet it must
    // give "Canadian" for CAN, just as the whole list does for AAAAA.
    add("cr001", {{"cr100", text("AAAAA")}, {"cr101", text("CAN")}, {"cr103", text("Canadian")}});
    add("cr001", {{"cr100", text("AAAAA")}, {"cr101", text("USA")}, {"cr103", text("US dollar")}});
    {
        db::Cursor& c = session->use("cr001", "w");
        c.append({{"cr100", text("BBBBB")}, {"cr101", text("EUR")}, {"cr103", text("Euro")}});
        c.markDeleted();
        session->close("w");
    }
    session->setExact(false);
    session->setDeleted(false);
    const LookupList lists[] = {LookupList::Province, LookupList::Country,
                                LookupList::InteriorColour, LookupList::ExteriorColour};
    for (LookupList list : lists) {
        ASSERT_TRUE(readsLookupListAlone(list));
        // The whole list is the yardstick: each code in it is read again alone and must give the
        // same entry. An empty list would make the loop below pass without testing anything, hence
        // the assertion that follows.
        const ListRows whole = fillLookupList(*session, list, "AAAAA");
        ASSERT_FALSE(whole.isEmpty());
        for (const QStringList& entry : whole) {
            const QString code = entry.value(0);
            // Finds the first entry with this code. Should a code stand in the list more than
            // once, the single read is held to the first of them, not to the entry the outer loop
            // has reached.
            QStringList first;
            for (const QStringList& e : whole)
                if (e.value(0) == code) {
                    first = e;
                    break;
                }
            EXPECT_EQ(std::optional<QStringList>(first), lookupListRow(*session, list, code))
                << lookupListShape(list).cursor << " " << code.toStdString();
        }
        // Near misses that must find nothing: "red" differs in case, EUR is deleted, and
        // "MIDNIGHT" and "REDW" are only beginnings of stored colours, which a comparison by
        // prefix would accept while exact is off.
        for (const char* absent : {"ZZ", "red", "EUR", "MIDNIGHT", "REDW"})
            EXPECT_EQ(std::nullopt, lookupListRow(*session, list, absent))
                << lookupListShape(list).cursor << " " << absent;
        EXPECT_FALSE(session->settings().exact);
        EXPECT_FALSE(session->settings().deleted);
    }
    EXPECT_EQ(std::optional<QStringList>(QStringList{"CAN", "Canadian"}),
              lookupListRow(*session, LookupList::Country, "CAN"));
    // REDWOOD begins with RED and was added before it, so this shows that the code is compared
    // whole.
    EXPECT_EQ(std::optional<QStringList>(QStringList{"RED"}),
              lookupListRow(*session, LookupList::ExteriorColour, "RED"));
    // The other four lists must answer that they cannot be read entry by entry.
    for (LookupList list : {LookupList::Make, LookupList::Honorific, LookupList::Language,
                            LookupList::Sex})
        EXPECT_FALSE(readsLookupListAlone(list));
}

TEST_F(LookupListsTest, ServiceDetailsAreFoundByCompanyAndCode) {
    // The description has two lines, of which both the details and the list show only the first,
    // "Oil change".
    add("sr001", {{"sr100", text("AAAAA")},
                  {"sr101", text("MAINT")},
                  {"sr102", text("OIL")},
                  {"sr103", text("Oil change\nwith filter")},
                  {"sr111", Value::numeric(Decimal::parse("29.95"))},
                  {"sr112", Value::numeric(Decimal::parse("0.50"))}});
    // A code of the other company only. Asking for it as AAAAA must find nothing.
    add("sr001", {{"sr100", text("BBBBB")},
                  {"sr101", text("MAINT")},
                  {"sr102", text("TIR")},
                  {"sr103", text("Tires")},
                  {"sr111", Value::numeric(Decimal::parse("80"))}});
    const ServiceDetails oil = serviceDetails(*session, "AAAAA", "OIL");
    EXPECT_TRUE(oil.found);
    EXPECT_EQ("Oil change", oil.description);
    EXPECT_EQ(Decimal::parse("29.95"), oil.price);
    // Stored as 0.50 and compared with 0.5: decimals are equal by value, whatever their trailing
    // zeros.
    EXPECT_EQ(Decimal::parse("0.5"), oil.labour);
    EXPECT_FALSE(serviceDetails(*session, "AAAAA", "TIR").found);
    EXPECT_FALSE(serviceDetails(*session, "AAAAA", "").found);
    EXPECT_EQ((ListRows{{"OIL", "Oil change"}}), serviceCodeRows(*session, "AAAAA"));
}

// A code's entry and details are read alone by company and code: the first
// of the company's operations with the code in group order, as the whole
// list has it, deleted ones passed over, the company and the code compared
// whole.
TEST_F(LookupListsTest, AServiceCodeReadAloneIsTheCompanysFirstOperationWithTheCode) {
    // Appends one operation and, if asked, marks it deleted while it is still the cursor's current
    // row. Unlike the fixture's add, it can therefore make deleted rows.
    const auto op = [&](const char* company, const char* group, const char* code,
                        const char* description, const char* price, bool deleted = false) {
        db::Cursor& c = session->use("sr001", "w");
        c.append({{"sr100", text(company)},
                  {"sr101", text(group)},
                  {"sr102", text(code)},
                  {"sr103", text(description)},
                  {"sr111", Value::numeric(Decimal::parse(price))}});
        if (deleted) c.markDeleted();
        session->close("w");
    };
    op("AAAAA", "MAINT", "OIL", "Oil change", "29.95");
    // Entered after the MAINT row, but ENGINE sorts before MAINT, so "Engine oil" at 35 is the
    // answer for OIL.
    op("AAAAA", "ENGINE", "OIL", "Engine oil", "35");
    // AAA would come first of the three groups with this code, so a read that ignored the deletion
    // mark would return "Gone".
    op("AAAAA", "AAA", "OIL", "Gone", "1", true);
    // Company AAA is a prefix of AAAAA, and AAAAA has no TIR itself. A loose comparison of
    // companies would mix the two up.
    op("AAA", "MAINT", "TIR", "Tires of a shorter company", "80");
    // TI is the beginning of TIR and must be found only under its own two letters.
    op("AAAAA", "MAINT", "TI", "Short code", "5");
    op("AAAAA", "", "BLK", "Blank group", "6");
    op("AAAAA", "MAINT", "", "No code", "7");
    op("AAAAA", "MAINT", "OIL", "Second oil change", "30");
    op("BBBBB", "MAINT", "TIR", "Tires", "90");
    session->setExact(false);
    session->setDeleted(false);
    // Codes that are too long or too short (OILE, OI) and companies that are too long or too short
    // (AAAAAA, AAAA) find nothing, while blanks after a company are ignored. "AAAAAM" with "AINT"
    // guards the border between key parts: run together they spell the same text as company AAAAA
    // followed by group MAINT.
    const struct {
        const char* company;
        const char* code;
        const char* description;  // null: none has the code
        const char* price;
    } cases[] = {
        {"AAAAA", "OIL", "Engine oil", "35"},
        {"AAAAA", "TI", "Short code", "5"},
        {"AAAAA", "BLK", "Blank group", "6"},
        {"AAAAA", "TIR", nullptr, nullptr},
        {"AAAAA", "OILE", nullptr, nullptr},
        {"AAAAA", "OI", nullptr, nullptr},
        {"AAA", "TIR", "Tires of a shorter company", "80"},
        {"AAA  ", "TIR", "Tires of a shorter company", "80"},
        {"AAAA", "TIR", nullptr, nullptr},
        {"AAAAAA", "OIL", nullptr, nullptr},
        {"AAAAAM", "AINT", nullptr, nullptr},
        {"BBBBB", "TIR", "Tires", "90"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.company) + "/" + k.code);
        const ServiceDetails d = serviceDetails(*session, k.company, k.code);
        const std::optional<QStringList> entry =
            serviceCodeRow(*session, k.company, QString::fromLatin1(k.code));
        // For a code that must not be found, both ways of reading have to agree. The continue also
        // keeps the null description and price from being used below.
        if (!k.description) {
            EXPECT_FALSE(d.found);
            EXPECT_EQ(std::nullopt, entry);
            continue;
        }
        EXPECT_TRUE(d.found);
        EXPECT_EQ(QString::fromLatin1(k.description), d.description);
        EXPECT_EQ(Decimal::parse(k.price), d.price);
        EXPECT_EQ(std::optional<QStringList>(QStringList{k.code, k.description}), entry);
    }
    // Every code of the whole list reads alone as its first entry there; the
    // blank code too, whose details are never looked up.
    for (const char* company : {"AAAAA", "AAA", "BBBBB"}) {
        const ListRows whole = serviceCodeRows(*session, company);
        ASSERT_FALSE(whole.isEmpty());
        for (const QStringList& e : whole) {
            // OIL has several operations in AAAAA, so the expected entry is the first one in the
            // list with the code, here "Engine oil".
            QStringList first;
            for (const QStringList& f : whole)
                if (f.value(0) == e.value(0)) {
                    first = f;
                    break;
                }
            EXPECT_EQ(std::optional<QStringList>(first), serviceCodeRow(*session, company, e[0]))
                << company << " " << e[0].toStdString();
        }
    }
    // The two reads differ on purpose for a blank code: the details report nothing found, while
    // the list entry of the row without a code can still be read.
    EXPECT_FALSE(serviceDetails(*session, "AAAAA", "").found);
    EXPECT_EQ(std::optional<QStringList>(QStringList{"", "No code"}),
              serviceCodeRow(*session, "AAAAA", ""));
    // A blank after the code is not ignored, unlike the blanks after the company "AAA  " above.
    EXPECT_EQ(std::nullopt, serviceCodeRow(*session, "AAAAA", "OIL "));
    EXPECT_FALSE(session->settings().exact);
    EXPECT_FALSE(session->settings().deleted);
}

TEST(PostalCodeDirectory, AnOlderDirectoryGainsTheAreaCodeTheCityOrderAndTheWiderProvince) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    {
        // The directory as schema step 4 left it.
        auto old = std::make_shared<db::Catalogue>();
        using F = db::FieldDecl;
        // The older layout has a province of two characters, no cp104, and one index only, on
        // cp103.
        old->declare(db::DatabaseKind::Company,
                     {"cp001",
                      {F::character("cp100", 30), F::character("cp101", 2),
                       F::character("cp102", 3), F::character("cp103", 10)},
                      {{"CP001D", "cp103"}}});
        old->requireVersion(db::DatabaseKind::Company, 4);
        // Installation, location and session live in this block only, so the old directory is
        // closed before the newer catalogue opens it.
        db::Installation installation(root, old, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "COMPANY", true);
        db::Session s(location);
        // This row has to survive the upgrade. The checks below are made on it, not on a freshly
        // added one.
        s.use("cp001").append({{"cp100", text("Toronto")},
                               {"cp101", text("ON")},
                               {"cp102", text("CAN")},
                               {"cp103", text("M5V 1A1")}});
    }
    auto now = std::make_shared<db::Catalogue>();
    shell::declarePostalCodeTables(*now);
    // One step above the version the directory was left at, which is what makes opening it an
    // upgrade.
    now->requireVersion(db::DatabaseKind::Company, 5);
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "COMPANY", false);
    db::Session s(location);
    db::Cursor& c = s.use("cp001");
    EXPECT_EQ(3, c.structure().fields[size_t(c.fieldIndex("cp101"))].width);
    // The old layout had no CP001A. Finding Toronto through it shows that the new index also
    // covers the row that was there before.
    c.setOrder("CP001A");
    ASSERT_TRUE(c.seek("Toronto"));
    // A field added by the upgrade is blank in rows that are older than it.
    EXPECT_EQ("", c.text("cp104"));
    // Three characters would not fit the old province field, so reading "ONT" back proves that the
    // stored column grew, and not just its declaration.
    c.replace({{"cp101", text("ONT")}, {"cp104", text("416")}});
    EXPECT_EQ("ONT", c.text("cp101"));
}
