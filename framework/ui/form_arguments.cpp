// The numbers a form's argument gives.
#include "framework/ui/form_arguments.h"

namespace torq::framework::ui {

std::optional<long long> wholeNumberArgument(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return value.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float:
            return static_cast<long long>(value.toDouble());
        default:
            return std::nullopt;
    }
}

}  // namespace torq::framework::ui
