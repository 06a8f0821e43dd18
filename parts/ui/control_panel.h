// The heading the parts department's small control panels open with (the
// journal print dialogs and the physical inventory panels): "Control Panel",
// the disabled instruction line, then the panel's own headings.
#pragma once

#include <QStringList>

class QVBoxLayout;
class QWidget;

namespace torq::framework::ui {
class ctextbox;
}

namespace torq::parts::ui {

// Adds the heading to `layout`, its controls owned by `parent`; one label
// for each of `headings`, in order. Returns the instruction line.
framework::ui::ctextbox* addControlPanelHeading(QVBoxLayout* layout, QWidget* parent,
                                                const QStringList& headings);

}  // namespace torq::parts::ui
