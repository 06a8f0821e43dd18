// The hint of an empty pick list.
#include "framework/ui/empty_list_hint.h"

#include <QComboBox>
#include <QVariant>

namespace torq::framework::ui {

namespace {
constexpr const char* kToolTipBefore = "torqToolTipBeforeHint";
}  // namespace

void hintWhenEmpty(QComboBox& box, const QString& hint, const QString& brief) {
    bool offered = false;
    for (int i = 0; i < box.count() && !offered; ++i)
        offered = !box.itemText(i).trimmed().isEmpty();
    const QVariant before = box.property(kToolTipBefore);
    if (offered) {
        box.setPlaceholderText(QString());
        if (before.isValid()) {
            box.setToolTip(before.toString());
            box.setProperty(kToolTipBefore, QVariant());
        }
        return;
    }
    if (!before.isValid()) box.setProperty(kToolTipBefore, box.toolTip());
    box.setPlaceholderText(brief.isEmpty() ? hint : brief);
    box.setToolTip(hint);
    box.setCurrentIndex(-1);
}

}  // namespace torq::framework::ui
