// The distribution line table.
#include "payables/distribution_lines.h"

#include <cctype>

#include "payables/payable_error.h"

namespace torq::payables {

namespace {

const std::array<DistributionLine, kDistributionLines> kLines = {{
    {1, "pa312", "pa313", "pa342", LinePanel::Ledger, "1.", "Command1", AccountList::WithoutEquity,
     "su118", "su162"},
    {2, "pa314", "pa315", "pa344", LinePanel::Ledger, "2.", "Command2", AccountList::WithoutEquity,
     "su158", "su163"},
    {3, "pa316", "pa317", "pa346", LinePanel::Ledger, "3.", "Command3", AccountList::WithoutEquity,
     "su159", "su164"},
    {4, "pa318", "pa319", "pa348", LinePanel::Ledger, "4.", "Command4", AccountList::WithoutEquity,
     "su160", "su165"},
    {5, "pa320", "pa321", "pa350", LinePanel::Ledger, "5.", "Command5", AccountList::WithoutEquity,
     "su161", "su166"},
    {6, "pa343", "pa333", "pa332", LinePanel::Ledger, "6.", "Command6", AccountList::WithoutEquity,
     "", ""},
    {7, "pa345", "pa335", "pa334", LinePanel::Ledger, "7.", "Command7", AccountList::WithoutEquity,
     "", ""},
    {8, "pa347", "pa337", "pa336", LinePanel::Ledger, "8.", "Command8", AccountList::WithoutEquity,
     "", ""},
    {9, "pa349", "pa339", "pa338", LinePanel::Ledger, "9.", "Command9", AccountList::WithoutEquity,
     "", ""},
    {10, "pa351", "pa341", "pa340", LinePanel::Ledger, "10.", "Command10",
     AccountList::WithoutEquity, "", ""},
    {11, "pa353", "pa354", "pa355", LinePanel::Ledger, "11.", "Command11",
     AccountList::WithoutEquity, "", ""},
    {12, "pa356", "pa357", "pa358", LinePanel::Ledger, "12.", "Command12",
     AccountList::WithoutEquity, "", ""},
    {13, "pa359", "pa360", "pa361", LinePanel::Ledger, "13.", "Command13",
     AccountList::WithoutEquity, "", ""},
    {14, "pa362", "pa363", "pa364", LinePanel::Ledger, "14.", "Command14",
     AccountList::WithoutEquity, "", ""},
    {15, "pa365", "pa366", "pa367", LinePanel::Ledger, "15.", "Command15", AccountList::WithEquity,
     "", ""},
    {16, "pa369", "pa370", "", LinePanel::LedgerPlus, "1.", "", AccountList::WithoutEquity, "", ""},
    {17, "pa371", "pa372", "", LinePanel::LedgerPlus, "2.", "", AccountList::WithoutEquity, "", ""},
    {18, "pa373", "pa374", "", LinePanel::LedgerPlus, "3.", "", AccountList::WithoutEquity, "", ""},
    {19, "pa375", "pa376", "", LinePanel::LedgerPlus, "4.", "", AccountList::WithoutEquity, "", ""},
    {20, "pa377", "pa378", "", LinePanel::LedgerPlus, "5.", "", AccountList::WithoutEquity, "", ""},
    {21, "pa379", "pa380", "", LinePanel::LedgerPlus, "6.", "", AccountList::WithoutEquity, "", ""},
    {22, "pa381", "pa382", "", LinePanel::LedgerPlus, "7.", "", AccountList::WithoutEquity, "", ""},
    {23, "pa383", "pa384", "", LinePanel::LedgerPlus, "8.", "", AccountList::WithoutEquity, "", ""},
    {24, "pa385", "pa386", "", LinePanel::LedgerPlus, "9.", "", AccountList::WithoutEquity, "", ""},
    {25, "pa387", "pa388", "", LinePanel::LedgerPlus, "10.", "", AccountList::WithoutEquity, "",
     ""},
    {26, "pa389", "pa390", "", LinePanel::LedgerPlus, "11.", "", AccountList::WithoutEquity, "",
     ""},
    {27, "pa391", "pa392", "", LinePanel::LedgerPlus, "12.", "", AccountList::WithoutEquity, "",
     ""},
    {28, "pa393", "pa394", "", LinePanel::LedgerPlus, "13.", "", AccountList::WithoutEquity, "",
     ""},
    {29, "pa395", "pa396", "", LinePanel::LedgerPlus, "14.", "", AccountList::WithoutEquity, "",
     ""},
    {30, "pa397", "pa398", "", LinePanel::LedgerPlus, "15.", "", AccountList::WithoutEquity, "",
     ""},
    {31, "pa399", "pa3a0", "", LinePanel::LedgerPlus, "16.", "", AccountList::WithoutEquity, "",
     ""},
    {32, "pa3a1", "pa3a2", "", LinePanel::LedgerPlus, "17.", "", AccountList::WithoutEquity, "",
     ""},
    {33, "pa3a3", "pa3a4", "", LinePanel::LedgerPlus, "18.", "", AccountList::WithoutEquity, "",
     ""},
    {34, "pa3a5", "pa3a6", "", LinePanel::LedgerPlus, "19.", "", AccountList::WithoutEquity, "",
     ""},
    {35, "pa3a7", "pa3a8", "", LinePanel::LedgerPlus, "20.", "", AccountList::WithoutEquity, "",
     ""},
    {36, "pa3a9", "pa3b0", "", LinePanel::LedgerPlus, "21.", "", AccountList::WithoutEquity, "",
     ""},
    {37, "pa3b1", "pa3b2", "", LinePanel::LedgerPlus, "22.", "", AccountList::WithoutEquity, "",
     ""},
    {38, "pa3b3", "pa3b4", "", LinePanel::LedgerPlus, "23.", "", AccountList::WithoutEquity, "",
     ""},
}};

}  // namespace

// The blanks at both ends belong to the caption. Every panel other than Ledger gets the {PLUS}
// text, so a further panel value would need its own case here.
const char* panelCaption(LinePanel panel) {
    return panel == LinePanel::Ledger ? " Application to G/L " : " Application to G/L {PLUS} ";
}

// Hands out the table itself, not a copy. The entry at index i has number i + 1, and references
// into it stay valid while the program runs.
const std::array<DistributionLine, kDistributionLines>& distributionLines() {
    return kLines;
}

const DistributionLine& distributionLine(int number) {
    if (number < 1 || number > kDistributionLines)
        throw PayableError(Refusal::BadLine, "Distribution line " + std::to_string(number) +
                                                 " is not one of lines 1 to 38.");
    return kLines[size_t(number - 1)];
}

std::string controlName(const char* prefix, const char* field) {
    std::string name = prefix;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (const char* c = field; *c; ++c)
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return name;
}

}  // namespace torq::payables
