// The texts and keys the invoice pick lists hand on.
#include "ledger/invoice_picks.h"

#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

std::string rightAligned(long long n) {
    return utf8::padLeft(std::to_string(n), 10);
}

}  // namespace

std::string keptInvoicesNotice(const std::vector<std::string>& kept) {
    std::string text = "THESE INVOICES CHANGED SINCE THE LIST WAS BUILT AND WERE NOT DELETED:";
    for (const std::string& k : kept) text += "\n" + k;
    return text;
}

std::string pickRecordNumbers(long long registerRecno, long long historyRecno,
                              long long openRecno) {
    return rightAligned(registerRecno) + rightAligned(historyRecno) + rightAligned(openRecno);
}

}  // namespace torq::ledger
