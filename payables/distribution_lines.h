// The 38 G/L distribution lines of a payable invoice, as data: each line's
// number, its account, amount and VIN fields in the register `pa003`, the
// panel and row label it stands under on the invoice screens, its vehicle
// search button, its account list and, for lines 1 to 5, the supplier's
// default account and percentage. The invoice entry, its save, Modify, the
// journal and its sheet, the edit list, the analysis and the inquiry walk
// the lines through this table only; no other file names the line fields.
#pragma once

#include <array>
#include <string>

namespace torq::payables {

inline constexpr int kDistributionLines = 38;
// Lines 1 to 15 carry a vehicle; lines 16 to 38 stand on the {PLUS} panel.
inline constexpr int kVehicleLines = 15;

enum class LinePanel {
    Ledger,      // " Application to G/L ", rows "1." to "15."
    LedgerPlus,  // " Application to G/L {PLUS} ", rows "1." to "23."
};
// The panels' captions as the screens show them; the vehicle boxes of lines
// 1 to 15 stand beside the first under kVehiclePanelCaption.
const char* panelCaption(LinePanel panel);
inline constexpr const char* kVehiclePanelCaption = " Application to Vehicle (ACV) ";

// Which account list a line's box offers: every active account of the
// company but the equity accounts, or (line 15 only) with them.
enum class AccountList { WithoutEquity, WithEquity };

struct DistributionLine {
    int number;           // 1 to 38
    const char* account;  // the account field, C(8): "pa312"
    const char* amount;   // the amount field, N(10,2): "pa313"
    const char* vin;      // the VIN or stock number field, C(17); "" on lines 16 to 38
    LinePanel panel;
    const char* rowLabel;      // "1." ... "15." on the G/L panel, "1." ... "23." on {PLUS}
    const char* searchButton;  // "Command1" ... "Command15"; "" on lines 16 to 38
    AccountList list;
    const char* defaultAccount;  // the supplier's field (su118, su158 ...); "" after line 5
    const char* defaultPercent;  // its percentage (su162 ... su166); "" after line 5

    bool hasVehicle() const { return *vin != '\0'; }
};

// The 38 lines in line order.
const std::array<DistributionLine, kDistributionLines>& distributionLines();
// Line `number`; throws PayableError (Refusal::BadLine) outside 1 to 38.
const DistributionLine& distributionLine(int number);

// A screen control's name for a line field: "txt" or "cmb" and the field in
// upper case ("cmbPA3A1" for pa3a1).
std::string controlName(const char* prefix, const char* field);

}  // namespace torq::payables
