// The direct cheque's supplier default split, the dialog's text, the vehicle
// accounts, the first free vehicle line and the ACV question.
#include "payables/cheque_split.h"

#include "ledger/receipt_vehicle_cost.h"

#include <gtest/gtest.h>

namespace torq::payables {
namespace {

// Takes at most five pairs, the size of the array. Slots not given keep an empty DefaultLine, as
// for a supplier with fewer default accounts.
std::array<DefaultLine, 5> defaults(std::vector<std::pair<const char*, const char*>> lines) {
    std::array<DefaultLine, 5> out;
    for (size_t i = 0; i < lines.size(); ++i)
        out[i] = {lines[i].first, Decimal::parse(lines[i].second)};
    return out;
}

TEST(ChequeSplitTest, TheChequeAmountIsSpreadByThePercentagesInCentsAndCut) {
    // Each line gets its percentage of the cheque, but no more than is left. For 80, 30 and 10
    // percent of 50.00, the first takes 40.00, the second would be 15.00 but only 10.00 is left,
    // and the third gets 0.00. A remainder is not handed out: three times 33.33 leaves 0.01 of
    // 100.00 unassigned.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> defaults;
        const char* cheque;
        std::vector<std::pair<const char*, const char*>> lines;  // account, amount
    } cases[] = {
        {"above 100 %: the second line is cut",
         {{"5100", "60"}, {"5200", "50"}},
         "100.00",
         {{"5100", "60.00"}, {"5200", "40.00"}}},
        {"three thirds leave a cent",
         {{"5100", "33.33"}, {"5200", "33.33"}, {"5300", "33.33"}},
         "100.00",
         {{"5100", "33.33"}, {"5200", "33.33"}, {"5300", "33.33"}}},
        {"a cheque of 0.00",
         {{"5100", "60"}, {"5200", "40"}},
         "0.00",
         {{"5100", "0.00"}, {"5200", "0.00"}}},
        {"after the cut the later lines get 0.00",
         {{"5100", "80"}, {"5200", "30"}, {"5300", "10"}},
         "50.00",
         {{"5100", "40.00"}, {"5200", "10.00"}, {"5300", "0.00"}}},
        {"empty defaults are skipped, the order kept",
         {{"", "50"}, {"5200", "25"}, {" ", "10"}, {"5400", "75"}, {"", "0"}},
         "10.00",
         {{"5200", "2.50"}, {"5400", "7.50"}}},
        {"rounded half away from zero",
         {{"5100", "12.5"}, {"5200", "12.5"}},
         "0.10",
         {{"5100", "0.01"}, {"5200", "0.01"}}},
        {"a zero percentage gives a line of 0.00",
         {{"5100", "0"}, {"5200", "100"}},
         "19.99",
         {{"5100", "0.00"}, {"5200", "19.99"}}},
        {"no default account: no line", {}, "100.00", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines =
            default_split(defaults(c.defaults), Decimal::parse(c.cheque), "RENT", "ST100", 4);
        // Stops the case when the counts differ, since the loop reads both lists by the same
        // index.
        ASSERT_EQ(c.lines.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(c.lines[i].first, lines[i].account);
            EXPECT_EQ(c.lines[i].second, lines[i].amount.toString(2));
            // Checked beside the text because toString(2) shows two decimals even for an amount
            // that holds more.
            EXPECT_EQ(2, lines[i].amount.scale());
            // The ids run on from the 4 passed in and count only the lines made. Where the first
            // and third defaults are empty, 5200 gets 4 and 5400 gets 5.
            EXPECT_EQ(int(4 + i), lines[i].id);
            EXPECT_EQ("RENT", lines[i].description);
            EXPECT_EQ("ST100", lines[i].control);
        }
    }
}

TEST(ChequeSplitTest, TheDialogIsOpenedOnlyForASupplierWithADefaultAccount) {
    EXPECT_FALSE(hasDefaultAccounts(defaults({})));
    // A percentage without an account does not count, and an account of blanks is the same as
    // none.
    EXPECT_FALSE(hasDefaultAccounts(defaults({{"  ", "100"}})));
    // The account stands in the last of the five slots with a percentage of 0, so all slots are
    // looked at and the percentage plays no part.
    EXPECT_TRUE(
        hasDefaultAccounts(defaults({{"", "0"}, {"", "0"}, {"", "0"}, {"", "0"}, {"9", "0"}})));
}

TEST(ChequeSplitTest, TheDialogsTextHoldsTheDescriptionThenTheControlNumber) {
    const std::string text = gl700xText("RENT FOR MAY", "ST100");
    // The text has fixed columns: 100 for the description and 15 for the control number, which
    // therefore starts at position 100 even when the description is short.
    ASSERT_EQ(115u, text.size());
    EXPECT_EQ("ST100", text.substr(100, 5));
    // Reading trims the padding from both parts. One filled part is enough for a result, with the
    // other read as empty, but a text that is blank throughout gives none. Parts of 101 and 16
    // characters are cut to 100 and 15, so a long description cannot run into the control number.
    const struct {
        std::string text;
        std::optional<std::pair<std::string, std::string>> read;
    } cases[] = {
        {text, {{"RENT FOR MAY", "ST100"}}},
        {gl700xText("", "ST100"), {{"", "ST100"}}},
        {gl700xText("RENT", ""), {{"RENT", ""}}},
        {gl700xText("", ""), std::nullopt},
        {std::string(115, ' '), std::nullopt},
        {"", std::nullopt},
        {gl700xText(std::string(101, 'D'), std::string(16, 'C')),
         {{std::string(100, 'D'), std::string(15, 'C')}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.text + "]");
        const auto read = readGl700xText(c.text);
        ASSERT_EQ(c.read.has_value(), read.has_value());
        // The check above has shown that both sides agree, so a case that expects no result ends
        // here before either value is read.
        if (!read) continue;
        EXPECT_EQ(c.read->first, read->description);
        EXPECT_EQ(c.read->second, read->control);
    }
}

TEST(ChequeSplitTest, TheVehicleAccountsAndTheFirstFreeVehicleLine) {
    // The fourth account is left empty on purpose: an empty account on a cheque line must not
    // match it and count as inventory.
    const ledger::ReceiptVehicleAccounts a{"1400", "1410", "1420", "", "2310", "2320", "2330"};
    // Inventory accounts are vehicle accounts too, while the 23xx ones are vehicle accounts only.
    // Accounts are compared whole, so 141 and 14100 do not match 1410, but trailing blanks are
    // ignored.
    const struct {
        const char* account;
        bool inventory, acv;
    } accounts[] = {
        {"1400", true, true},    {"1410", true, true},   {"1420", true, true},
        {"", false, false},      {"  ", false, false},   {"2310", false, true},
        {"2320", false, true},   {"2330", false, true},  {"141", false, false},
        {"14100", false, false}, {"1410  ", true, true},
    };
    for (const auto& c : accounts) {
        EXPECT_EQ(c.inventory, a.isInventory(c.account)) << "[" << c.account << "]";
        EXPECT_EQ(c.acv, a.isVehicleAccount(c.account)) << "[" << c.account << "]";
    }
    using Lines = std::vector<std::string>;
    // The result is an index from 0. A line of blanks counts as free, the first gap is taken even
    // when later lines are filled, and seven filled lines give no index at all.
    EXPECT_EQ(0, firstFreeVehicleLine(Lines(7)));
    EXPECT_EQ(1, firstFreeVehicleLine(Lines{"ST1", "", "ST3", "", "", "", ""}));
    EXPECT_EQ(3, firstFreeVehicleLine(Lines{"ST1", "ST2", "ST3", "  ", "", "", ""}));
    EXPECT_EQ(std::nullopt, firstFreeVehicleLine(Lines(7, "ST")));
    EXPECT_EQ(2u, acvQuestion().size());
    EXPECT_EQ("APPLICATION TO VEHICLE (ACV) IS CURRENTLY SET TO [OFF]", acvQuestion()[0]);
}

}  // namespace
}  // namespace torq::payables
