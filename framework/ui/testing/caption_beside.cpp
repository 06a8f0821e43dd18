// The caption beside a box, as the screens' tests read it.
#include "framework/ui/testing/caption_beside.h"

#include <QLabel>
#include <QRect>
#include <QWidget>

namespace torq::framework::testing {

QString captionBeside(QWidget& form, QWidget* box, bool before) {
    const QRect at(box->mapTo(&form, QPoint()), box->size());
    QString nearest;
    int gap = 1 << 20;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QRect l(label->mapTo(&form, QPoint()), label->size());
        // Sharing part of the height is enough, tops need not align: a label spanning y 110 to 129
        // matches a box spanning 100 to 119.
        if (!(l.top() < at.bottom() && at.top() < l.bottom())) continue;
        const int d = before ? at.left() - l.right() : l.left() - at.right();
        // A label overlapping the box or on its other side gives d <= 0; on a tie the first found
        // stays.
        if (d > 0 && d < gap) {
            gap = d;
            nearest = label->text();
        }
    }
    // With no match, gap is still 1 << 20 and fails here too.
    return gap < 60 ? nearest : QString();
}

}  // namespace torq::framework::testing
