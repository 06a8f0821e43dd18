// Receivable line texts and ageing.
#include "receivables/receivable_texts.h"

#include <map>

#include "platform/value/convert.h"
#include "receivables/receivable_access.h"

namespace torq::receivables {

// Turns receivable lines into the texts a listing shows and finds the date each line ages by. The
// text functions and ageing_bucket work on one value or line at a time, while ageingDates needs
// the whole listing, because a line's date can come from another line of its document. A date it
// returns can go to ageing_bucket as the item date. No state is kept between calls.
std::string amountText(std::string_view type, const Decimal& amount) {
    if (isDebitLine(type, amount)) return str(amount, 10, 2) + "  ";
    return str(-amount, 10, 2) + "CR";
}

std::string currencyText(std::string_view currency) {
    const std::string code = detail::trimmed(currency);
    if (code.empty()) return "    ";
    return detail::rightAligned(code, 3) + "$";
}

std::string memoText(const ReceivableLine& line) {
    return lineNumberOf(line.line) == kDocumentLineNumber ? line.reference : line.payment;
}

std::string ageing_bucket(Date reference, Date itemDate, const AgeingBuckets& buckets) {
    switch (ledger::ageBucket(ageInDays(reference, itemDate))) {
        case 0:
            return buckets.current ? "Current" : "";
        case 1:
            return buckets.days30 ? "30 Days" : "";
        case 2:
            return buckets.days60 ? "60 Days" : "";
        default:
            return buckets.days90 ? "90+ Days" : "";
    }
}

std::vector<Date> ageingDates(const std::vector<ReceivableLine>& lines, AgeingBasis basis) {
    std::vector<Date> dates;
    dates.reserve(lines.size());
    const auto documentOf = [](const ReceivableLine& l) {
        // The separator keeps the three parts apart, so account "AB" with document "C" and account
        // "A" with document "BC" give different keys.
        return l.company + '\x1f' + l.account + '\x1f' + l.document;
    };
    if (basis == AgeingBasis::OwnDate) {
        for (const ReceivableLine& l : lines) dates.push_back(l.date);
        return dates;
    }
    if (basis == AgeingBasis::EarliestLine) {
        std::map<std::string, Date> earliest;
        for (const ReceivableLine& l : lines) {
            // An empty date must not win as the earliest. A document with no dated line gets no
            // entry, and its lines fall back to their own empty dates below.
            if (l.date.isEmpty()) continue;
            auto [it, added] = earliest.emplace(documentOf(l), l.date);
            if (!added && l.date < it->second) it->second = l.date;
        }
        for (const ReceivableLine& l : lines) {
            auto it = earliest.find(documentOf(l));
            dates.push_back(it == earliest.end() ? l.date : it->second);
        }
        return dates;
    }
    std::map<std::string, Date> documentDate;
    for (const ReceivableLine& l : lines) {
        const std::string key = documentOf(l);
        // Recording and looking up share one pass, so a document line counts for itself and the
        // lines after it, not for those before it.
        if (lineNumberOf(l.line) == kDocumentLineNumber && !l.date.isEmpty())
            documentDate[key] = l.date;
        auto it = documentDate.find(key);
        dates.push_back(it == documentDate.end() ? l.date : it->second);
    }
    return dates;
}

}  // namespace torq::receivables
