// Placeholder of the line-to-history pairing (see the header); removed when
// the history edit's branch lands.
#include "payroll/paired_history_placeholder.h"

#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

// Finds the `py005` history row that belongs to a payroll line by walking the rows of one company,
// employee and register in `PY005B` order. The first row that fits by cheque number, or by net pay
// when the line has no cheque, gives its record number; otherwise the result is empty.
std::optional<long long> pairedHistoryRow(db::Session& session, std::string_view company,
                                          std::string_view employee,
                                          std::string_view registerNumber,
                                          std::string_view cheque, const Decimal& netPay) {
    const auto pad = [](std::string_view t, int w) {
        return utf8::padRightWhole(utf8::trimRight(t), size_t(w));
    };
    const std::string wanted = pad(company, kCompanyWidth) + pad(employee, kEmployeeWidth) +
                               pad(registerNumber, kPayrollNumberWidth);
    const std::string number(utf8::trimmed(cheque));
    db::ScopedTable history(session, "py005", "paired_history_py005", "PY005B");
    if (!history->seek(wanted)) return std::nullopt;
    for (; !history->eof(); history->skip()) {
        // The order groups equal keys together, so the first different key ends the search.
        if (history->padded("py500") + history->padded("py502") + history->padded("py501") !=
            wanted)
            break;
        if (!history->text("py548").empty()) continue;
        const std::string own = history->text("py503");
        // With cheque "1043" only `py503` counts and net pay is ignored. With a blank cheque and
        // net pay 812.40, the row must have no cheque either and hold 812.40 in `py505`.
        if (number.empty() ? own.empty() && history->decimal("py505") == netPay : own == number)
            return history->recno();
    }
    return std::nullopt;
}

}  // namespace torq::payroll
