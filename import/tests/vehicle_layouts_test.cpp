// The stored layouts and the vehicle sequence id: ids from the first on and
// after a stored value; layouts saved, found, listed by type in description
// order, replaced under one description, cut to sixty characters, deleted;
// a field at 0 stays 0; a layout survives a reopening.
#include "import/vehicle_layouts.h"

#include <gtest/gtest.h>

#include "import/tests/support/import_company.h"

namespace torq::import {
namespace {

using testing::ImportCompany;

// Each pair is a field number counted from 1 and its column, stored one place lower: {7, 3} puts 3
// in first[6]. A field number below 1 would wrap to a huge index in the size_t cast. Fields left
// out of the list keep the value a new VehicleLayout has.
VehicleLayout layout(const std::string& type, const std::string& description,
                     std::initializer_list<std::pair<int, int>> columns) {
    VehicleLayout l;
    l.type = type;
    l.description = description;
    l.fileName = "/data/" + description + ".TXT";
    for (const auto& [n, c] : columns) l.first[size_t(n - 1)] = c;
    return l;
}

TEST(VehicleSequenceIds, TheFirstIsOneAndEachNextIsFifteenDigits) {
    ImportCompany company;
    EXPECT_EQ("000000000000001", get_seqid(company.session()));
    EXPECT_EQ("000000000000002", get_seqid(company.session()));

    ImportCompany stored;
    // The stored value is the last id given out, so the next is 41 + 1, padded with zeros to
    // fifteen digits.
    stored.lastId(41);
    EXPECT_EQ("000000000000042", get_seqid(stored.session()));
    EXPECT_EQ("000000000000043", get_seqid(stored.session()));
}

TEST(VehicleLayouts, ASavedLayoutIsFoundByTypeAndDescriptionAfterAReopening) {
    ImportCompany company;
    VehicleLayout saved = layout(kCommaImport, "DEALER FEED", {{7, 3}, {1, 1}, {13, 12}});
    saved.last[0] = 9;  // end positions are kept as they come
    EXPECT_TRUE(saveLayout(company.session(), saved));

    // The second session reads what the save left under the company's root, so a layout held only
    // in the first session's memory would not be found.
    auto again = ImportCompany::reopen(company.root());
    const auto found = findLayout(*again, kCommaImport, "DEALER FEED");
    ASSERT_TRUE(found);
    EXPECT_EQ("DEALER FEED", found->description);
    EXPECT_EQ("/data/DEALER FEED.TXT", found->fileName);
    EXPECT_EQ(saved.first, found->first);
    EXPECT_EQ(saved.last, found->last);
    // Field 0 is "not in the file" and reads back as 0.
    EXPECT_EQ(0, found->first[1]);
    // Type and description must both match, and the description as a whole: "DEALER" begins the
    // stored text but does not find it.
    EXPECT_FALSE(findLayout(*again, kTabImport, "DEALER FEED"));
    EXPECT_FALSE(findLayout(*again, kCommaImport, "DEALER"));
}

TEST(VehicleLayouts, OneDescriptionIsOneLayoutPerType) {
    ImportCompany company;
    db::Session& s = company.session();
    EXPECT_TRUE(saveLayout(s, layout(kCommaImport, "FEED", {{7, 1}})));
    // True means a new layout, false that one was replaced. Trailing blanks don't make a new
    // description, so this save overwrites column 1 with 2 in the layout saved just before.
    EXPECT_FALSE(saveLayout(s, layout(kCommaImport, "FEED  ", {{7, 2}})));
    EXPECT_TRUE(saveLayout(s, layout(kTabImport, "FEED", {{7, 3}})));
    EXPECT_TRUE(saveLayout(s, layout(kCommaExport, "FEED", {{7, 4}})));
    EXPECT_TRUE(saveLayout(s, layout(kCommaImport, "ALPHA", {{7, 5}})));

    // ALPHA was saved last and is listed first, so the order comes from the description and not
    // from the order of saving.
    EXPECT_EQ((std::vector<std::string>{"ALPHA", "FEED"}), layoutDescriptions(s, kCommaImport));
    EXPECT_EQ((std::vector<std::string>{"FEED"}), layoutDescriptions(s, kTabImport));
    EXPECT_EQ(2, findLayout(s, kCommaImport, "FEED")->first[6]);
    EXPECT_EQ(3, findLayout(s, kTabImport, "FEED")->first[6]);
    // Five saves, one of them a replacement, leave four rows.
    EXPECT_EQ(4, company.count("io001"));
}

TEST(VehicleLayouts, ADescriptionIsCutToSixtyWhenStoredAndWhenLookedUp) {
    ImportCompany company;
    db::Session& s = company.session();
    const std::string sixty(60, 'D');
    // The description has 64 characters here and 65 in the next save; both are cut to the same
    // sixty, so the second save replaces the first and returns false.
    EXPECT_TRUE(saveLayout(s, layout(kFixedImport, sixty + "MORE", {{7, 1}})));
    EXPECT_FALSE(saveLayout(s, layout(kFixedImport, sixty + "OTHER", {{7, 2}})));
    EXPECT_EQ((std::vector<std::string>{sixty}), layoutDescriptions(s, kFixedImport));
    // Without the same cut in the lookup, this longer text would match no stored description. The
    // 2 is the column from the second save.
    EXPECT_EQ(2, findLayout(s, kFixedImport, sixty + "ANYTHING")->first[6]);
}

TEST(VehicleLayouts, AnEmptyDescriptionStoresNothing) {
    ImportCompany company;
    // A description of blanks alone counts as empty, in line with trailing blanks being ignored
    // elsewhere.
    for (const char* description : {"", "   "})
        EXPECT_THROW(saveLayout(company.session(), layout(kCommaImport, description, {{7, 1}})),
                     std::invalid_argument);
    EXPECT_EQ(0, company.count("io001"));
}

TEST(VehicleLayouts, ADeletedLayoutLeavesTheListAndCanBeSavedAgain) {
    ImportCompany company;
    db::Session& s = company.session();
    saveLayout(s, layout(kCommaImport, "FEED", {{7, 1}}));
    saveLayout(s, layout(kTabImport, "FEED", {{7, 1}}));
    EXPECT_FALSE(deleteLayout(s, kCommaImport, "NONE"));
    EXPECT_TRUE(deleteLayout(s, kCommaImport, "FEED"));
    // The result tells whether there was a layout to delete, so deleting the same one again gives
    // false without an error.
    EXPECT_FALSE(deleteLayout(s, kCommaImport, "FEED"));
    EXPECT_TRUE(layoutDescriptions(s, kCommaImport).empty());
    EXPECT_FALSE(findLayout(s, kCommaImport, "FEED"));
    EXPECT_TRUE(findLayout(s, kTabImport, "FEED"));  // the other type's stays
    // True here shows that the save met no remnant of the deleted layout and added a new one.
    EXPECT_TRUE(saveLayout(s, layout(kCommaImport, "FEED", {{7, 9}})));
    EXPECT_EQ(9, findLayout(s, kCommaImport, "FEED")->first[6]);
}

TEST(VehicleLayouts, TheModeChoosesTheLayoutType) {
    struct Case {
        const char* mode;
        const char* import;
        const char* exporting;
    } cases[] = {
        {"DELIMITED", kCommaImport, kCommaExport}, {"TAB", kTabImport, kTabExport},
        {"FIXED", kCommaImport, kFixedExport},     {"WEB", kCommaImport, kWebExport},
        {"", kCommaImport, kCommaExport},          {"OTHER", kCommaImport, kCommaExport},
        {"tab", kTabImport, kTabExport},
    };
    // An empty or unknown mode falls back to the comma types, and case is ignored. FIXED and WEB
    // differ by direction: both import through the comma layout but export through a type of their
    // own.
    for (const Case& c : cases) {
        EXPECT_EQ(c.import, importLayoutType(c.mode)) << c.mode;
        EXPECT_EQ(c.exporting, exportLayoutType(c.mode)) << c.mode;
    }
}

}  // namespace
}  // namespace torq::import
