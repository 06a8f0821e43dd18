// The parts look-up's searches over one small parts file of two companies:
// the available quantity, every option and its orders, the "ALL" matches,
// status, make and inactive filters, alternates, the make lists and the
// restore from the parts history file.
#include "parts/lookup.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/parts_fixture.h"

namespace torq::parts {
namespace {

using testing::kCompany;
using testing::kOtherCompany;

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

struct Part {
    std::string number;
    std::string description;
    std::string status = "STANDARD";
    std::string make = "FORD";
    std::string partClass = "BRAKE";
    long long main = 0;
    long long alt1 = 0;
    bool inactive = false;
    std::string other150, bin1, bin3;
    std::string company = kCompany;
};

class LookupTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        const Part parts[] = {
            {"12-34", "Brake pad front", "STANDARD", "FORD", "BRAKE", 10, 2},
            {"1234", "Brake pad rear"},
            {"AB100XY77", "Oil filter", "STANDARD", "GM", "FILTER", 4},
            {"AB200", "oil pump", "NON-STOCK", "FORD", "ENGINE", 1},
            {"AB300", "Old gasket", "STANDARD", "FORD", "ENGINE", 3, 0, true},
            {"ZZ1", "Wiper", "STANDARD", "FORD", "BODY", 5, 0, false, "AB999", "A-12", "B-7"},
            {"ALT-A", "Alternate pad", "ALTERNATE", "FORD", "BRAKE", 6},
            {"ALT-B", "Inactive alternate", "ALTERNATE", "FORD", "BRAKE", 9, 0, true},
            {"AB100", "Other company's part", "STANDARD", "FORD", "BRAKE", 50, 0, false, "", "", "",
             kOtherCompany},
        };
        db::Cursor& c = session_->use("pt001", "setup");
        for (const Part& p : parts) {
            c.append({{"pt100", text(p.company)},
                      {"pt101", text(p.number)},
                      {"pt102", text(p.description)},
                      {"pt104", text(p.make)},
                      {"pt105", text(p.partClass)},
                      {"pt106", text(p.status)},
                      {"pt111", whole(p.main + p.alt1)},
                      {"pt112", Value::numeric(Decimal::parse("1.000"))},
                      {"pt121", whole(p.main)},
                      {"pt163", whole(p.alt1)},
                      {"pt194", Value::logical(p.inactive)},
                      {"pt150", text(p.other150)},
                      {"pt125", text(p.bin1)},
                      {"pt127", text(p.bin3)}});
        }
        session_->close("setup");
        // Open repair-order lines of 12-34: 3 counted, 4 not, 1 product counted.
        db::Cursor& lines = session_->use("oe003", "setup");
        lines.append({{"oe300", text(kCompany)},
                      {"oe301", text("0000001")},
                      {"oe304", text("12-34")},
                      {"oe307", whole(3)},
                      {"oe321", Value::logical(true)}});
        lines.append({{"oe300", text(kCompany)},
                      {"oe301", text("0000002")},
                      {"oe304", text("12-34")},
                      {"oe307", whole(4)},
                      {"oe321", Value::logical(false)}});
        lines.append({{"oe300", text(kOtherCompany)},
                      {"oe301", text("0000003")},
                      {"oe304", text("12-34")},
                      {"oe307", whole(7)},
                      {"oe321", Value::logical(true)}});
        session_->close("setup");
        db::Cursor& products = session_->use("oe004", "setup");
        products.append({{"oe400", text(kCompany)},
                         {"oe401", text("0000001")},
                         {"oe404", text("12-34")},
                         {"oe407", whole(1)},
                         {"oe423", Value::logical(true)}});
        session_->close("setup");
        db::Cursor& alternates = session_->use("pt005", "setup");
        for (const char* alt : {"ALT-A", "ALT-B", "NOT-ON-FILE"})
            alternates.append(
                {{"pt500", text(kCompany)}, {"pt501", text("12-34")}, {"pt502", text(alt)}});
        session_->close("setup");
    }

    std::vector<std::string> numbers(const PartSearch& search) {
        std::vector<std::string> out;
        for (const PartRow& row : searchParts(*session_, search)) out.push_back(row.part);
        return out;
    }
    PartSearch search(const char* key, SearchOption option, bool any = false) {
        PartSearch s;
        s.company = kCompany;
        s.key = key;
        s.option = option;
        s.anyMatch = any;
        return s;
    }
};

using Numbers = std::vector<std::string>;

TEST_F(LookupTest, OnHandIsTheFourWarehousesLessTheCountedRepairOrderLines) {
    EXPECT_EQ(4, quantityUsed(*session_, kCompany, "12-34"));
    const std::vector<PartRow> rows =
        searchParts(*session_, search("12-34", SearchOption::PartNumber));
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(8, rows[0].onHand);
    EXPECT_EQ("FORD", rows[0].make);
    EXPECT_EQ("BRAKE", rows[0].partClass);
    EXPECT_EQ("Brake pad front", rows[0].description);
    EXPECT_EQ(1, rows[0].recnum);
}

TEST_F(LookupTest, EachOptionWalksItsOrders) {
    const struct {
        const char* what;
        PartSearch search;
        Numbers expected;
    } cases[] = {
        {"part number prefix", search("AB", SearchOption::PartNumber), {"AB100XY77", "ZZ1"}},
        {"part number is case-sensitive", search("ab", SearchOption::PartNumber), {}},
        {"a number and a further number both match",
         search("", SearchOption::PartNumber),
         {"12-34", "1234", "AB100XY77", "ZZ1"}},
        {"description prefix", search("Brake", SearchOption::Description), {"12-34", "1234"}},
        {"description contains, any case",
         search("OIL", SearchOption::Description, true),
         {"AB100XY77"}},
        {"class", search("FIL", SearchOption::Class), {"AB100XY77"}},
        {"bins 1 then 3", search("A-", SearchOption::Bin), {"ZZ1"}},
        {"from the sixth character", search("XY", SearchOption::FromSixthCharacter), {"AB100XY77"}},
        {"from the seventh character",
         search("Y7", SearchOption::FromSeventhCharacter),
         {"AB100XY77"}},
        {"ALL finds 12-34 by 1234",
         search("1234", SearchOption::PartNumber, true),
         {"12-34", "1234"}},
        {"ALL does not find 1234 by 12-34",
         search("12-34", SearchOption::PartNumber, true),
         {"12-34"}},
        {"ALL leaves the further numbers out", search("AB9", SearchOption::PartNumber, true), {}},
        {"apostrophes only: every part",
         search("''", SearchOption::Class),
         {"12-34", "1234", "AB100XY77", "ZZ1"}},
        {"apostrophes are removed", search("A'B1", SearchOption::PartNumber), {"AB100XY77"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, numbers(c.search)) << c.what;

    // A part whose number and further number both begin with the key is
    // listed twice, once from each order.
    db::Cursor& c = session_->use("pt001", "twice");
    c.append({{"pt100", text(kCompany)},
              {"pt101", text("QQ1")},
              {"pt150", text("QQ2")},
              {"pt106", text("STANDARD")}});
    session_->close("twice");
    EXPECT_EQ(Numbers({"QQ1", "QQ1"}), numbers(search("QQ", SearchOption::PartNumber)));
    // "AB9" begins pt150 of ZZ1 only: listed once.
    EXPECT_EQ(Numbers({"ZZ1"}), numbers(search("AB9", SearchOption::PartNumber)));
    PartSearch twice = search("", SearchOption::PartNumber);
    twice.key = "A";
    EXPECT_EQ(Numbers({"AB100XY77", "ZZ1"}), numbers(twice));
}

TEST_F(LookupTest, StatusMakeAndInactiveFilter) {
    PartSearch s = search("AB", SearchOption::PartNumber);
    s.status = PartStatus::NonStock;
    EXPECT_EQ(Numbers({"AB200"}), numbers(s));
    s.status = PartStatus::Standard;
    s.make = "GM";
    EXPECT_EQ(Numbers({"AB100XY77"}), numbers(s));
    s.make = "FORD";
    EXPECT_EQ(Numbers({"ZZ1"}), numbers(s));
    s.includeInactive = true;
    EXPECT_EQ(Numbers({"AB300", "ZZ1"}), numbers(s));

    std::vector<std::string> all;
    for (const PartRow& row : allParts(*session_, kCompany, false)) all.push_back(row.part);
    EXPECT_EQ(Numbers({"12-34", "1234", "AB100XY77", "AB200", "ALT-A", "ZZ1"}), all);
    all.clear();
    for (const PartRow& row : allParts(*session_, kCompany, true)) all.push_back(row.part);
    EXPECT_EQ(Numbers({"12-34", "1234", "AB100XY77", "AB200", "AB300", "ALT-A", "ALT-B", "ZZ1"}),
              all);
}

TEST_F(LookupTest, AlternatesShowTheirOwnStockLessWhatTheSelectedPartHolds) {
    std::vector<PartRow> rows = alternatesOf(*session_, kCompany, "12-34", false);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("ALT-A", rows[0].part);
    EXPECT_EQ(6 - 4, rows[0].onHand);
    rows = alternatesOf(*session_, kCompany, "12-34", true);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("ALT-B", rows[1].part);
    EXPECT_EQ(9 - 4, rows[1].onHand);
    EXPECT_TRUE(alternatesOf(*session_, kCompany, "1234", true).empty());
}

TEST_F(LookupTest, MakeListsFollowTheDealerType) {
    db::Cursor& models = session_->use("mt002", "setup");
    const struct {
        const char *company, *make, *model;
        bool listed;
    } rows[] = {{kCompany, "FORD", "", true},     {kCompany, "GM", "", true},
                {kCompany, "KIA", "", false},     {kCompany, "", "", true},
                {kCompany, "FORD", "F150", true}, {kOtherCompany, "MAZDA", "", true}};
    for (const auto& r : rows)
        models.append({{"mt200", text(r.company)},
                       {"mt201", text(r.make)},
                       {"mt202", text(r.model)},
                       {"mt203", Value::logical(r.listed)}});
    session_->close("setup");
    db::Cursor& boats = session_->use("mt005", "boats");
    boats.append(
        {{"mt500", text(kCompany)}, {"mt501", text("BAYLINER")}, {"mt502", Value::logical(true)}});
    boats.append(
        {{"mt500", text(kCompany)}, {"mt501", text("OLDBOAT")}, {"mt502", Value::logical(false)}});
    session_->close("boats");
    EXPECT_EQ(Numbers({" ", "FORD", "GM"}), makeList(*session_, kCompany, "NV"));
    EXPECT_EQ(Numbers({" ", "FORD", "GM"}), makeList(*session_, kCompany, "CY"));
    EXPECT_EQ(Numbers({" ", "BAYLINER"}), makeList(*session_, kCompany, "MA"));
    // A type without a make table offers the makes of the company's parts.
    EXPECT_EQ(Numbers({" ", "FORD", "GM"}), makeList(*session_, kCompany, "RV"));
}

// No screen keeps the make tables, so a company whose tables offer no make
// (none at all, or none listed) is offered the makes its own parts carry,
// once each, in order; a blank make and another company's makes are not.
TEST_F(LookupTest, WithoutListedMakesTheListOffersTheMakesOfTheCompanysParts) {
    db::Cursor& c = session_->use("pt001", "setup");
    for (const auto& [company, number, make] :
         {std::tuple{kCompany, "C-1", "CHEV"}, std::tuple{kCompany, "C-2", "CHEV"},
          std::tuple{kCompany, "N-1", ""}, std::tuple{kOtherCompany, "M-1", "MAZDA"},
          // A make that begins another, after a number late in the alphabet.
          std::tuple{kCompany, "ZZZZ-9", "GM"}, std::tuple{kCompany, "A-1", "GMC"},
          std::tuple{kCompany, "D-1", "AUDI"}})
        c.append({{"pt100", text(company)}, {"pt101", text(number)}, {"pt104", text(make)}});
    c.markDeleted();  // the AUDI part: a deleted part's make is not offered
    session_->close("setup");
    const Numbers fromParts = {" ", "CHEV", "FORD", "GM", "GMC"};
    for (const char* type : {"NV", "MA", ""})
        EXPECT_EQ(fromParts, makeList(*session_, kCompany, type)) << type;
    db::Cursor& models = session_->use("mt002", "setup");
    models.append(
        {{"mt200", text(kCompany)}, {"mt201", text("KIA")}, {"mt203", Value::logical(false)}});
    session_->close("setup");
    EXPECT_EQ(fromParts, makeList(*session_, kCompany, "NV"));
}

TEST_F(LookupTest, TheCountLabelCountsEveryRowOnFile) {
    db::Cursor& c = session_->use("pt001", "gone");
    c.goBottom();
    c.markDeleted();
    session_->close("gone");
    EXPECT_EQ(9, partsOnFile(*session_));
}

TEST_F(LookupTest, ARestoreFindsOrAppendsThePartAndTakesItsPricesAndCosts) {
    db::Cursor& history = session_->use("pt001h", "setup");
    history.append({{"pt100", text(kCompany)},
                    {"pt101", text("ZZ1")},
                    {"pt102", text("Wiper blade")},
                    {"pt104", text("GM")},
                    {"pt105", text("WIPER")},
                    {"pt106", text("STANDARD")},
                    {"pt107", Value::numeric(Decimal::parse("19.95"))},
                    {"pt112", Value::numeric(Decimal::parse("7.250"))},
                    {"pt136", Value::date(Date::fromYmd(2024, 5, 1))}});
    history.append({{"pt100", text(kCompany)},
                    {"pt101", text("NEW-1")},
                    {"pt102", text("Restored")},
                    {"pt103", text("EA")},
                    {"pt106", text("NON-STOCK")},
                    {"pt112", Value::numeric(Decimal::parse("3.000"))},
                    {"pt133", Value::date(Date::fromYmd(2023, 2, 3))}});
    session_->close("setup");
    // ZZ1 holds 5 in layer 1 and nothing above: layer 1's cost changes, the
    // stock stays.
    db::Cursor& parts = session_->use("pt001", "layers");
    parts.go(6);
    parts.replace("pt114", Decimal::parse("9.000"));
    session_->close("layers");
    ASSERT_TRUE(restoreFromHistory(*session_, kCompany, 1));
    Layers layers = layersOf("ZZ1");
    EXPECT_EQ(5, layers[0].quantity);
    EXPECT_EQ(Decimal::parse("7.250"), layers[0].cost);
    EXPECT_EQ(Decimal::parse("9.000"), layers[1].cost);  // no stock: its cost stays
    const std::vector<PartRow> found =
        searchParts(*session_, search("ZZ1", SearchOption::PartNumber));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("Wiper blade", found[0].description);
    EXPECT_EQ("GM", found[0].make);

    // A part not in the master is appended once, however often it is restored.
    ASSERT_TRUE(restoreFromHistory(*session_, kCompany, 2));
    ASSERT_TRUE(restoreFromHistory(*session_, kCompany, 2));
    PartSearch nonStock = search("NEW", SearchOption::PartNumber);
    nonStock.status = PartStatus::NonStock;
    EXPECT_EQ(Numbers({"NEW-1"}), numbers(nonStock));
    EXPECT_EQ(Decimal::parse("3.000"), layersOf("NEW-1")[0].cost);
    EXPECT_FALSE(restoreFromHistory(*session_, kCompany, 3));
    EXPECT_FALSE(restoreFromHistory(*session_, kCompany, 0));
}

TEST_F(LookupTest, AWindowedSearchReadsTheWholeListsRowsInOrder) {
    PartSearch inactive = search("A", SearchOption::PartNumber);
    inactive.includeInactive = true;
    const PartSearch cases[] = {
        search("", SearchOption::Description),
        search("AB", SearchOption::PartNumber),
        search("PAD", SearchOption::Description, true),
        search("1234", SearchOption::PartNumber, true),
        inactive,
    };
    for (const PartSearch& s : cases) {
        const std::vector<PartRow> whole = searchParts(*session_, s);
        PartSearchRows windowed(*session_, s);
        std::vector<PartRow> read;
        for (size_t first = 0;; first += 2) {
            const std::vector<PartRow> window = windowed.rows(first, 2);
            read.insert(read.end(), window.begin(), window.end());
            if (window.size() < 2) break;
        }
        EXPECT_EQ(whole, read) << s.key;
        EXPECT_EQ(std::optional<size_t>(whole.size()), windowed.knownSize()) << s.key;
        EXPECT_TRUE(windowed.rows(windowed.size(), 2).empty());
    }
    const std::vector<PartRow> all = allParts(*session_, kCompany, true);
    PartSearchRows every(*session_, kCompany, true);
    EXPECT_EQ(all, every.rows(0, all.size() + 5));
}

TEST_F(LookupTest, AContainsSearchTakesTheTypedTextAsItIsAndKeepsTheDescriptionOrder) {
    db::Cursor& c = session_->use("pt001", "more");
    for (const auto& [number, description] : {std::pair{"K1", "Kit 50% off"},
                                              {"K2", "Kit 50 percent"},
                                              {"K3", "rod a_b"},
                                              {"K4", "rod axb"},
                                              {"K5", "Brake pad front"},
                                              {"K6", "\u00C9crou M8"},
                                              {"K7", "Stra\u00DFe kit"}})
        c.append({{"pt100", text(kCompany)},
                  {"pt101", text(number)},
                  {"pt102", text(description)},
                  {"pt106", text("STANDARD")}});
    session_->close("more");
    const struct {
        const char* key;
        Numbers expected;
    } cases[] = {
        {"50%", {"K1"}},
        {"A_B", {"K3"}},
        // Equal descriptions in append order, other companies and statuses left out.
        {"pad", {"12-34", "K5", "1234"}},
        {"nothing like it", {}},
        // The index holds the company and the description side by side.
        {"T  BRAKE", {}},
        {"other", {}},
        // Letters beyond ASCII: case aside, but an E is not an accented one.
        {"\u00E9CROU", {"K6"}},
        {"ECROU", {}},
        // A letter whose capital is two letters: compared as the database puts it.
        {"STRASSE", {"K7"}},
        {"stra\u00DFe", {"K7"}},
    };
    for (const auto& k : cases) {
        const PartSearch s = search(k.key, SearchOption::Description, true);
        EXPECT_EQ(k.expected, numbers(s)) << k.key;
        // The look-up's screen reads the same rows a window at a time.
        Numbers windowed;
        for (const PartRow& row : PartSearchRows(*session_, s).rows(0, 64))
            windowed.push_back(row.part);
        EXPECT_EQ(k.expected, windowed) << k.key;
    }
}

}  // namespace
}  // namespace torq::parts
