// The distribution lines' screen rules.
#include "payables/distribution_entry.h"

#include "payables/payable_access.h"
#include "payables/supplier_rules.h"

namespace torq::payables {
namespace {

using detail::trimmed;

// Keeps each line's boxes in step with its account, and hands the amounts to the shared figures.
// Adding a supplier clears everything and sets runOnce; the first amount entry spends that flag to
// arm the percentage fill, and recalc then carries the fill out. The later steps of an entry
// therefore see amounts already filled. Blanking an account changes an amount without refreshing
// the stored total, which is why the caller must recalculate.
const Decimal kZero = Decimal::fromScaled(0, 2);

bool blank(std::string_view account) {
    return trimmed(account).empty();
}

EntryLine& lineAt(EntryLines& entry, int number) {
    distributionLine(number);  // refuses a number outside 1 to 38
    return entry.lines[size_t(number - 1)];
}

}  // namespace

void clearLines(EntryLines& entry, InvoiceFigures& figures, PercentFill& fill) {
    entry = EntryLines{};
    for (Decimal& amount : figures.lines) amount = kZero;
    figures.distributionTotal = kZero;
    fill = PercentFill{};
    for (Decimal& percent : fill.percents) percent = kZero;
}

void linesAtAdd(EntryLines& entry, InvoiceFigures& figures, PercentFill& fill,
                const Supplier& supplier) {
    clearLines(entry, figures, fill);
    for (size_t i = 0; i < supplier.defaultAccounts.size(); ++i) {
        EntryLine& line = entry.lines[i];
        line.account = trimmed(supplier.defaultAccounts[i]);
        line.amountEnabled = line.vehicleEnabled = !line.account.empty();
        fill.percents[i] = supplier.defaultPercents[i].rounded(2);
    }
    // Set after clearLines, which resets the flag along with the lines.
    entry.runOnce = true;
}

bool accountChosen(EntryLines& entry, InvoiceFigures& figures, int number,
                   std::string_view account) {
    EntryLine& line = lineAt(entry, number);
    const bool vehicle = distributionLine(number).hasVehicle();
    if (blank(account)) {
        line.account.clear();
        figures.lines[size_t(number - 1)] = kZero;
        line.amountEnabled = false;
        if (vehicle) {
            line.vin.clear();
            line.code = ' ';
            line.vehicleEnabled = false;
        }
        return true;
    }
    line.account = trimmed(account);
    line.amountEnabled = true;
    line.vehicleEnabled = vehicle;
    return false;
}

void amountEntered(EntryLines& entry, InvoiceFigures& figures, PercentFill& fill,
                   const InvoiceTaxContext& context, int number,
                   const std::function<void()>& recalc) {
    // Called only for its range check: a bad number throws before any flag or amount changes.
    lineAt(entry, number);
    if (entry.runOnce) {
        entry.runOnce = false;
        fill.armed = true;
        if (recalc) recalc();
    }
    Decimal& amount = figures.lines[size_t(number - 1)];
    // A zero sum is not enough: 50.00 and -50.00 add to zero, yet the lines are in use, so each is
    // tested.
    if (number == 1 && distributionTotal(figures).isZero()) {
        bool allZero = true;
        for (const Decimal& l : figures.lines) allZero = allZero && l.isZero();
        if (allZero) amount = distributionBase(figures, context).rounded(2);
    }
    gl_recalc(figures, context, amount);
}

Decimal distributionTotal(const InvoiceFigures& figures) {
    // Summed afresh, since the stored distributionTotal is only as recent as the last
    // recalculation.
    Decimal sum = kZero;
    for (const Decimal& l : figures.lines) sum += l;
    return sum;
}

bool vehiclePanelHasAccount(const EntryLines& entry) {
    for (int i = 0; i < kVehicleLines; ++i)
        if (!blank(entry.lines[size_t(i)].account)) return true;
    return false;
}

}  // namespace torq::payables
