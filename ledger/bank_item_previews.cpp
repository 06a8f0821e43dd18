// The reconcile screen's item previews: their header and lines.
#include "ledger/bank_item_previews.h"

#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

// Lays out a list of reconcile items as a printable statement: a header, a section of checks, a
// section of deposits and a balance. The lines are appended in print order, so the order of the
// calls is the layout. One choice, reconciled or not, selects the items by their tick for both
// sections. The finished statement is then passed on to fill the print cursors.
constexpr size_t kLineWidth = 58;

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

std::string sixPlaces(std::string_view reference) {
    // Cutting and then padding gives each reference the same width, so the descriptions line up.
    return utf8::padRight(utf8::leftChars(reference, 6), 6);
}

}  // namespace

ReconciliationStatement bankItemPreview(const ItemPreviewHeader& header,
                                        const std::vector<ReconcileItem>& items, ItemPreview which,
                                        const ValueSettings& dates) {
    ReconciliationStatement out;
    out.header.rpt101 = cut(header.dealerName, 45);
    out.header.rpt102 = cut(header.address, 100);
    // The century is switched on in a copy, leaving the caller's date settings as they were.
    ValueSettings century = dates;
    century.century = true;
    out.header.rpt103 = "AsOf Date: " + dtoc(header.asOf, century);
    if (which == ItemPreview::NonReconciled) out.header.rpt103 += "   { NON-RECONCILED ITEMS }";
    out.header.rpt104 = cut(header.bank, 8);

    std::vector<StatementLine>& lines = out.lines;
    // The amount column comes before the middle one in the parameters, because many lines fill
    // only the amount. Only the first column is cut to the line width.
    const auto add = [&](std::string col1, std::string col3 = {}, std::string col2 = {}) {
        lines.push_back({cut(col1, kLineWidth), std::move(col2), std::move(col3), 1});
    };
    const auto blank = [&](int n) {
        for (int i = 0; i < n; ++i) add({});
    };
    const bool ticked = which == ItemPreview::Reconciled;
    const auto section = [&](const char* heading, ReconcileList list) {
        add(heading);
        blank(1);
        Decimal total;
        for (const ReconcileItem& i : items) {
            // An item must belong to this list and have the wanted tick; others neither print nor
            // count in the total.
            if (i.list != list || i.ticked != ticked) continue;
            const Decimal shown = i.shownAmount();
            total += shown;
            add(statementItemDate(i.date) + "  " + sixPlaces(i.reference) + "  " + i.description,
                statementAmount(shown), list == ReconcileList::Debit ? i.cheque : std::string());
        }
        add({}, "-------------");
        add({}, statementAmount(total));
        blank(3);
        return total;
    };
    blank(1);
    const Decimal debits = section("CHECKS FOR RECONCILIATION (DEBITS)", ReconcileList::Debit);
    const Decimal credits = section("DEPOSITS FOR RECONCILIATION (CREDITS)", ReconcileList::Credit);
    add({}, "=============");
    // Debits of 300.00 and credits of 500.00 give a balance of -200.00.
    add("BALANCE", statementAmount(debits - credits));
    add({}, "=============");
    blank(1);
    return out;
}

void fillItemPreviewCursors(db::Session& session, const ReconciliationStatement& preview) {
    fillStatementCursors(session, preview, {100, 100});
}

}  // namespace torq::ledger
