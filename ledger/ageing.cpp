// The shared ageing of open items.
#include "ledger/ageing.h"

namespace torq::ledger {

// Sorts open-item amounts into four age columns and supplies those columns to a report cursor. An
// amount passes from its dates to whole days, then to a bucket number, and that one number picks
// both the switch and the column, so all three must keep the same order. For example, 59 days
// gives bucket 1 and 60 days gives bucket 2.
size_t ageBucket(long long days) {
    if (days < 30) return 0;
    if (days < 60) return 1;
    if (days < 90) return 2;
    return 3;
}

long long ageInDays(Date reference, Date itemDate) {
    // A missing date gives age 0, which puts the amount in the current column.
    if (itemDate.isEmpty() || reference.isEmpty()) return 0;
    return static_cast<long long>(reference.dayNumber()) - itemDate.dayNumber();
}

void AgedAmounts::add(const Decimal& amount, Date asOf, Date date, const BucketSwitches& buckets) {
    const size_t bucket = ageBucket(ageInDays(asOf, date));
    // Leaving before both additions keeps `totaldue` equal to the sum of the columns.
    if (!buckets[bucket]) return;
    Decimal* columns[] = {&current, &over30days, &over60days, &over90days};
    *columns[bucket] += amount;
    totaldue += amount;
}

AgedAmounts& AgedAmounts::operator+=(const AgedAmounts& other) {
    totaldue += other.totaldue;
    current += other.current;
    over30days += other.over30days;
    over60days += other.over60days;
    over90days += other.over90days;
    return *this;
}

std::vector<db::FieldDecl> agedAmountFields(std::string_view prefix) {
    std::vector<db::FieldDecl> fields;
    // The names and their order match those addAgedAmounts fills.
    for (const char* name : {"totaldue", "current", "over30days", "over60days", "over90days"})
        fields.push_back(db::FieldDecl::numeric(std::string(prefix) + name, 12, 2));
    return fields;
}

void addAgedAmounts(db::FieldValues& values, std::string_view prefix, const AgedAmounts& a) {
    const std::string p(prefix);
    values.push_back({p + "totaldue", Value::numeric(a.totaldue)});
    values.push_back({p + "current", Value::numeric(a.current)});
    values.push_back({p + "over30days", Value::numeric(a.over30days)});
    values.push_back({p + "over60days", Value::numeric(a.over60days)});
    values.push_back({p + "over90days", Value::numeric(a.over90days)});
}

}  // namespace torq::ledger
