// The count under a look-up's list.
#include "framework/ui/lookup_count.h"

namespace torq::framework::ui {

QString lookupCount(std::optional<long long> listed, long long onFile) {
    if (!listed) return QStringLiteral("%1 Records on file").arg(onFile);
    return QStringLiteral("%1 of %2 Records").arg(*listed).arg(onFile);
}

}  // namespace torq::framework::ui
