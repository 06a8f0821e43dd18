// The control panels' heading.
#include "parts/ui/control_panel.h"

#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"

namespace torq::parts::ui {

using framework::ui::clabel;
using framework::ui::ctextbox;

ctextbox* addControlPanelHeading(QVBoxLayout* layout, QWidget* parent,
                                 const QStringList& headings) {
    layout->addWidget(new clabel("Control Panel", parent));
    auto* note = new ctextbox(parent);
    note->setText("Check off the appropriate boxes for the items you wish to clear and/or update");
    note->setCursorPosition(0);
    note->setEnabled(false);
    layout->addWidget(note);
    for (const QString& heading : headings) layout->addWidget(new clabel(heading, parent));
    return note;
}

}  // namespace torq::parts::ui
