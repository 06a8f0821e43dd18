// Test support for the bank reconciliation's sub-ledger screens: the rows
// their list shows, each as "entry document amount". Header only, so the
// receivable and payable screens' tests share it.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/cgrid.h"
#include "ledger/ui/sub_ledger_delete.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui::testing {

inline std::vector<std::string> subLedgerRows(const SubLedgerDeleteForm& form) {
    std::vector<std::string> out;
    for (int r = 0; r < form.listed(); ++r) {
        const framework::ui::ListRow* row = form.grdEntries->listRow(r);
        if (!row) break;
        out.push_back(std::string(utf8::trimRight(row->values[0].asString())) + " " +
                      std::string(utf8::trimRight(row->values[2].asString())) + " " +
                      row->values[5].asDecimal().toString(2));
    }
    return out;
}

}  // namespace torq::ledger::ui::testing
