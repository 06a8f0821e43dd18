// The supplier look-up's rules: the starting option, the search as typed,
// the card accounts apart, the sorts, the detail panel and the caller modes.
#include <gtest/gtest.h>

#include "payables/payable_error.h"
#include "payables/supplier_lookup.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// Gives each test three ordinary suppliers, one card account and one supplier of another company.
// The tests count on exactly these five rows, so a row added to SetUp() changes the expected lists
// and counts below.
class SupplierLookupTest : public PayableTest {
  protected:
    void SetUp() override {
        // The base goes first, since add() writes through its session_.
        PayableTest::SetUp();
        add(kCompany, "ACME", "ACME CO", "ACME PAYMENTS", "AC-100", "TORONTO", "416-555-0101");
        // The account numbers of DECOR and ZED hold %, _ and a quote, characters with a meaning of
        // their own in SQL patterns and strings, so that a search can show they are taken
        // literally.
        add(kCompany, "DECOR", "DECOR LTD", "", "D-77%", "BARRIE", "705-555-0199");
        add(kCompany, "ZED", "ZED PARTS", "COPPER ZED", "Z_1'", "AJAX", "905-555-0123");
        add(kCompany, "****1", "BANK VISA", "", "1111", "", "");
        add(kOtherCompany, "OTHER", "OTHER CO", "", "", "", "");
    }
    // The two address lines carry stray blanks at their ends; the tests expect them back trimmed
    // and joined by one blank, as "1 MAIN ST UNIT 2".
    void add(const char* company, const char* code, const char* name, const char* cheque,
             const char* account, const char* city, const char* phone) {
        session_->use("su001", "add")
            .append({{"su100", Value::character(company)},
                     {"su101", Value::character(code)},
                     {"su102", Value::character(name)},
                     {"su103", Value::character("  1 MAIN ST ")},
                     {"su104", Value::character(" UNIT 2")},
                     {"su105", Value::character(city)},
                     {"su109", Value::character(phone)},
                     {"su114", Value::character(cheque)},
                     {"su115", Value::numeric(Decimal::fromInt(30))},
                     {"su116", Value::numeric(money("2.5"))},
                     {"su169", Value::character(account)}});
        session_->close("add");
    }
    // Keeps the order of the search, so a comparison with an expected list checks the sequence as
    // well as the members.
    std::vector<std::string> codes(SupplierSearchBy by, const char* key, bool cards = false) {
        std::vector<std::string> out;
        for (const SupplierHit& h : search_suppliers(*session_, kCompany, by, key, cards))
            out.push_back(h.supplier);
        return out;
    }
};

using Codes = std::vector<std::string>;

TEST_F(SupplierLookupTest, TheKeyIsFoundAnywhereInTheChosenFieldAndCardsStandApart) {
    // Case and outer blanks of the key don't matter: "co" finds ACME CO and the middle of DECOR
    // LTD. As a wildcard "%" would list all three suppliers and "-_" would fit AC-100; taken
    // literally they find DECOR and nothing. With cards on, "co" still returns ****1 although BANK
    // VISA doesn't contain it, so the key does not narrow the card list.
    const struct {
        SupplierSearchBy by;
        const char* key;
        bool cards;
        Codes expected;
    } cases[] = {
        {SupplierSearchBy::Name, "co", false, {"ACME", "DECOR"}},
        {SupplierSearchBy::Name, "  Ltd ", false, {"DECOR"}},
        {SupplierSearchBy::Name, "", false, {"ACME", "DECOR", "ZED"}},
        {SupplierSearchBy::Code, "", false, {"ACME", "DECOR", "ZED"}},
        {SupplierSearchBy::Code, "e", false, {"ACME", "DECOR", "ZED"}},
        {SupplierSearchBy::Code, "*", false, {}},
        {SupplierSearchBy::ChequeName, "zed", false, {"ZED"}},
        {SupplierSearchBy::ChequeName, "pay", false, {"ACME"}},
        {SupplierSearchBy::AccountNumber, "7%", false, {"DECOR"}},
        {SupplierSearchBy::AccountNumber, "' OR 1=1", false, {}},
        {SupplierSearchBy::AccountNumber, "%", false, {"DECOR"}},   // no wildcard
        {SupplierSearchBy::AccountNumber, "-_", false, {}},         // nor this
        {SupplierSearchBy::AccountNumber, "z_1'", false, {"ZED"}},  // the quote too
        {SupplierSearchBy::Name, "visa", false, {}},
        {SupplierSearchBy::Name, "co", true, {"****1"}},
        {SupplierSearchBy::Code, "", true, {"****1"}},
        {SupplierSearchBy::Name, "OTHER", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("key \"") + c.key + "\" option " + std::to_string(int(c.by)) +
                     (c.cards ? " cards" : ""));
        EXPECT_EQ(c.expected, codes(c.by, c.key, c.cards));
    }
    const auto hits = search_suppliers(*session_, kCompany, SupplierSearchBy::Code, "ACME", false);
    ASSERT_EQ(1u, hits.size());
    EXPECT_EQ("1 MAIN ST UNIT 2", hits[0].address);
    // Counts the whole table, the card account and the other company's supplier included, unlike
    // the searches above.
    EXPECT_EQ(5, supplierRecordCount(*session_));
}

TEST_F(SupplierLookupTest, WindowsOfASearchTakeItsRowsInCodeOrder) {
    const auto codesOf = [](const std::vector<SupplierHit>& hits) {
        Codes out;
        for (const SupplierHit& h : hits) out.push_back(h.supplier);
        return out;
    };
    {
        // rows() takes a start counted from 0 and a limit. The name search finds three rows, so a
        // start of 2 gives the last one however large the limit, and a start of 3 gives an empty
        // list, not an error.
        SupplierSearchRows found(*session_, kCompany, SupplierSearchBy::Name, "e", false);
        ASSERT_EQ(3u, found.size());
        EXPECT_EQ((Codes{"ACME", "DECOR"}), codesOf(found.rows(0, 2)));
        EXPECT_EQ((Codes{"ZED"}), codesOf(found.rows(2, 40)));
        EXPECT_EQ(Codes{}, codesOf(found.rows(3, 40)));
        EXPECT_EQ("1 MAIN ST UNIT 2", found.rows(1, 1).at(0).address);
        EXPECT_EQ(codesOf(search_suppliers(*session_, kCompany, SupplierSearchBy::Name, "e", false)),
                  codesOf(found.rows(0, 40)));
    }
    // A blank company is refused as soon as the search is built, before any row is asked for.
    EXPECT_THROW(SupplierSearchRows(*session_, " ", SupplierSearchBy::Name, "e", false),
                 PayableError);
}

TEST_F(SupplierLookupTest, TheCodeOrderWindowWalksEitherWayAndKeepsTheCardsApart) {
    add(kCompany, "****0", "ORDINARY STARS", "", "", "", "");  // not a card account
    add(kCompany, "****2", "BANK MC", "", "", "", "");
    add(kCompany, "BETA", "BETA INC", "", "", "", "");
    const auto codesOf = [](const std::vector<SupplierHit>& hits) {
        Codes out;
        for (const SupplierHit& h : hits) out.push_back(h.supplier);
        return out;
    };
    // Stars sort before letters, so in code order the cards ****1 and ****2 lie between ****0 and
    // ACME. Both lists have to step over the other kind's rows to come out whole.
    const Codes ordinary{"****0", "ACME", "BETA", "DECOR", "ZED"};
    const Codes cards{"****1", "****2"};
    EXPECT_EQ(5, supplierCount(*session_, kCompany, false));
    EXPECT_EQ(2, supplierCount(*session_, kCompany, true));
    EXPECT_EQ(ordinary, codesOf(suppliersAfter(*session_, kCompany, false, nullptr, 10)));
    EXPECT_EQ(cards, codesOf(suppliersAfter(*session_, kCompany, true, nullptr, 10)));
    // Backward the rows come nearest first, so the list starts at its end with ZED. The card walk
    // below asks for five and gets two: it stops rather than run on into ordinary suppliers.
    EXPECT_EQ((Codes{"ZED", "DECOR"}),
              codesOf(suppliersBefore(*session_, kCompany, false, nullptr, 2)));
    EXPECT_EQ((Codes{"****2", "****1"}),
              codesOf(suppliersBefore(*session_, kCompany, true, nullptr, 5)));
    // From a row on, the row itself left out, nearest first.
    const std::vector<SupplierHit> first = suppliersAfter(*session_, kCompany, false, nullptr, 2);
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ((Codes{"BETA", "DECOR"}),
              codesOf(suppliersAfter(*session_, kCompany, false, &first[1], 2)));
    // first[1] is ACME. The walk back has to pass both cards to reach ****0, and from ****0 itself
    // there is nothing further.
    EXPECT_EQ((Codes{"****0"}), codesOf(suppliersBefore(*session_, kCompany, false, &first[1], 5)));
    EXPECT_EQ(Codes{}, codesOf(suppliersBefore(*session_, kCompany, false, &first[0], 5)));
    EXPECT_EQ("1 MAIN ST UNIT 2", first[1].address);
    EXPECT_LT(0, first[1].recno);
    // Another company's rows and deleted rows are never walked.
    EXPECT_EQ(Codes{"OTHER"},
              codesOf(suppliersAfter(*session_, kOtherCompany, false, nullptr, 10)));
    db::Cursor& su = session_->use("su001", "gone");
    su.setOrder("SU001A");
    std::string key = kCompany;
    // The index key is the company filled up to five characters followed by the code; unpadded, a
    // shorter company would put the code in the wrong place and the seek would miss.
    key.resize(5, ' ');
    // The seek must succeed first, because markDeleted() acts on the row the cursor stands on.
    ASSERT_TRUE(su.seek(key + "BETA"));
    su.markDeleted();
    session_->close("gone");
    EXPECT_EQ((Codes{"****0", "ACME", "DECOR", "ZED"}),
              codesOf(suppliersAfter(*session_, kCompany, false, nullptr, 10)));
    EXPECT_EQ(4, supplierCount(*session_, kCompany, false));
    EXPECT_THROW(suppliersAfter(*session_, "", false, nullptr, 1), PayableError);
}

TEST_F(SupplierLookupTest, TheCompanySettingPicksTheStartingOptionAndNameOtherwise) {
    // Only 1 to 4 name an option; 0, a negative and a number past the end fall back to Name
    // instead of failing.
    const struct {
        long long de121;
        SupplierSearchBy by;
    } cases[] = {{1, SupplierSearchBy::Code},       {2, SupplierSearchBy::Name},
                 {3, SupplierSearchBy::ChequeName}, {4, SupplierSearchBy::AccountNumber},
                 {0, SupplierSearchBy::Name},       {7, SupplierSearchBy::Name},
                 {-1, SupplierSearchBy::Name}};
    for (const auto& c : cases) EXPECT_EQ(c.by, searchOptionOf(c.de121)) << c.de121;
    // Asked before this test writes its de001 row, the answer is Name; the row with 3 then turns
    // it to ChequeName.
    EXPECT_EQ(SupplierSearchBy::Name, startingSearchOption(*session_));
    session_->use("de001", "de").append({{"de121", Value::numeric(Decimal::fromInt(3))}});
    session_->close("de");
    EXPECT_EQ(SupplierSearchBy::ChequeName, startingSearchOption(*session_));
}

TEST_F(SupplierLookupTest, SortsOrderByTheirColumnThenByCode) {
    // One list serves all the cases, so each sort starts from the order the last one left. Cities
    // give AJAX, BARRIE, TORONTO and so ZED first. The addresses are alike and no fax is written,
    // so in those two sorts the code alone decides.
    auto hits = search_suppliers(*session_, kCompany, SupplierSearchBy::Name, "", false);
    const struct {
        SupplierSort sort;
        Codes expected;
    } cases[] = {{SupplierSort::Name, {"ACME", "DECOR", "ZED"}},
                 {SupplierSort::City, {"ZED", "DECOR", "ACME"}},
                 {SupplierSort::Telephone, {"ACME", "DECOR", "ZED"}},
                 {SupplierSort::Address, {"ACME", "DECOR", "ZED"}},
                 {SupplierSort::Fax, {"ACME", "DECOR", "ZED"}}};
    for (const auto& c : cases) {
        sortHits(hits, c.sort);
        Codes got;
        for (const auto& h : hits) got.push_back(h.supplier);
        EXPECT_EQ(c.expected, got) << int(c.sort);
    }
}

// The panel is read by position, so moving a caption breaks these checks. Numbers come padded to a
// fixed width, and one that add() never sets shows as "  0.00" rather than the dash.
TEST_F(SupplierLookupTest, TheDetailPanelShowsDashesFirstThenTheChosenSupplier) {
    DetailPanel panel = emptyDetailPanel();
    EXPECT_EQ("COMPANY NAME", panel[0].first);
    EXPECT_EQ("WEB SITE", panel[21].first);
    for (const auto& [caption, text] : panel) EXPECT_EQ("-", text) << caption;
    ASSERT_TRUE(fillDetailPanel(*session_, kCompany, "ACME", panel));
    EXPECT_EQ("ACME CO", panel[0].second);
    EXPECT_EQ("TORONTO", panel[3].second);
    EXPECT_EQ(" 30", panel[11].second);
    EXPECT_EQ("  2.50", panel[13].second);
    EXPECT_EQ("  0.00", panel[16].second);
    // A copy to prove that a failed fill changes nothing: OTHER belongs to the other company, so
    // the call returns false and ACME's texts stay.
    const DetailPanel before = panel;
    EXPECT_FALSE(fillDetailPanel(*session_, kCompany, "OTHER", panel));
    EXPECT_EQ(before, panel);
}

TEST(SupplierLookupModes, ModesAreComparedExactly) {
    // Trailing blanks are ignored, but a leading blank, lower case or blanks around the hyphens
    // make a different mode. What matches no known mode, the empty one included, gets
    // InquiryOverLookup.
    const struct {
        const char* mode;
        LookupChoice choice;
    } cases[] = {{"AP-PAYMENT-ENTRY", LookupChoice::ReturnAtOnce},
                 {"AP-PAYMENT-ENTRY  ", LookupChoice::ReturnAtOnce},
                 {"SUFORM", LookupChoice::ReturnAtOnce},
                 {"AP - INQUIRY", LookupChoice::ReturnAtOnce},
                 {"F&I_WARRANTY", LookupChoice::ReturnAtOnce},
                 {"AP INQUIRE", LookupChoice::InquiryHidingLookup},
                 {"", LookupChoice::InquiryOverLookup},
                 {"AP - PAYMENT - ENTRY", LookupChoice::InquiryOverLookup},
                 {"ap-payment-entry", LookupChoice::InquiryOverLookup},
                 {" AP-PAYMENT-ENTRY", LookupChoice::InquiryOverLookup}};
    for (const auto& c : cases) EXPECT_EQ(c.choice, choiceForMode(c.mode)) << c.mode;
}

}  // namespace
}  // namespace torq::payables
