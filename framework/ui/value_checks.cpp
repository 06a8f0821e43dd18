// Range checks of number boxes.
#include "framework/ui/value_checks.h"

#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {

ValueRange percentRange() {
    return {Decimal::fromInt(0), Decimal::fromInt(100)};
}

ValueRange odometerRange() {
    return {Decimal::fromInt(0), std::nullopt};
}

ValueRange fiscalMonthRange() {
    return {Decimal::fromInt(1), Decimal::fromInt(12)};
}

// Both bounds are inclusive. With two bounds set, either breach gives the "between" text; with
// one, the breached side is named. For odometerRange, -5 sets `below` and yields "is less than",
// and `above` can't arise because `highest` is empty.
QString rangeRefusal(const Decimal& value, const ValueRange& range, const QString& typed) {
    const QString shown = typed.trimmed();
    const auto text = [](const Decimal& d) { return QString::fromStdString(d.toString()); };
    const bool below = range.lowest && value < *range.lowest;
    const bool above = range.highest && value > *range.highest;
    if (!below && !above) return QString();
    // One arg() call fills all the places at once, so a "%2" inside the typed text is shown as
    // typed and not replaced.
    if (range.lowest && range.highest)
        return QStringLiteral("\"%1\" is not between %2 and %3.")
            .arg(shown, text(*range.lowest), text(*range.highest));
    if (below) return QStringLiteral("\"%1\" is less than %2.").arg(shown, text(*range.lowest));
    return QStringLiteral("\"%1\" is more than %2.").arg(shown, text(*range.highest));
}

void refuseOutside(ctextbox& box, const ValueRange& range) {
    // The earlier check is copied before `valid` is overwritten, then held by the new one. Calling
    // this twice on a box therefore applies both ranges.
    auto before = box.valid;
    box.valid = [before, range](ctextbox& self) {
        if (before && !before(self)) return false;
        const std::optional<Value> value = self.value();
        // An empty box or a value that isn't a number passes here; only Numeric and Integer values
        // are compared.
        if (!value || (value->type() != Type::Numeric && value->type() != Type::Integer))
            return true;
        const QString reason = rangeRefusal(value->asDecimal(), range, self.text());
        if (reason.isEmpty()) return true;
        self.refuse(reason);
        return false;
    };
}

}  // namespace torq::framework::ui
