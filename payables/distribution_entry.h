// The 38 distribution lines while an invoice is entered: the account, the
// vehicle box and the enabling of each line, the defaults of lines 1 to 5
// at Add, the account box's change, the amount box's entry (the first
// entry arming the percentage fill, line 1 taking the whole base, the rest
// fill) and the figures the save checks. The amounts themselves live in
// InvoiceFigures::lines and the fill's percents in PercentFill, where
// recalc_amounts reads them. Nothing here writes a table.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "payables/invoice_amounts.h"

namespace torq::payables {

struct Supplier;

struct EntryLine {
    std::string account;  // blank: the line carries nothing
    std::string vin;      // lines 1 to 15: the entry as typed
    char code = ' ';      // lines 1 to 15: the code the entry was accepted with
    bool amountEnabled = false;
    bool vehicleEnabled = false;  // the VIN box and the search button
};

struct EntryLines {
    std::array<EntryLine, kDistributionLines> lines;
    bool runOnce = false;  // lrunonce: the next amount entry arms the fill
};

// The idle state: accounts and VINs blank, amounts and percents 0.00,
// every box disabled, every code none, the distribution total 0.00.
void clearLines(EntryLines& entry, InvoiceFigures& figures, PercentFill& fill);

// Add's step for the supplier: the lines cleared, lines 1 to 5 given the
// supplier's default accounts and percents and enabled where an account is
// set, every other line disabled, and the fill to be armed by the first
// amount entry.
void linesAtAdd(EntryLines& entry, InvoiceFigures& figures, PercentFill& fill,
                const Supplier& supplier);

// The user chose `account` on line `number` (1 to 38). The blank row
// zeroes the amount, blanks the VIN, resets the code and disables the
// line's boxes: returns true, the caller then runs recalc_amounts. An
// account enables them and leaves the amount: returns false.
bool accountChosen(EntryLines& entry, InvoiceFigures& figures, int number,
                   std::string_view account);

// The amount box of line `number` is entered. `recalc` runs the screen's
// recalc_amounts on the figures and fill given. In order: the first entry
// since Add arms the fill and recalculates; line 1 takes the whole base
// when all 38 amounts are 0.00; the rest fill.
void amountEntered(EntryLines& entry, InvoiceFigures& figures, PercentFill& fill,
                   const InvoiceTaxContext& context, int number,
                   const std::function<void()>& recalc);

// The sum of the 38 amounts.
Decimal distributionTotal(const InvoiceFigures& figures);
// Whether one of lines 1 to 15 holds an account (the save's question about
// a distribution total of 0.00).
bool vehiclePanelHasAccount(const EntryLines& entry);

}  // namespace torq::payables
