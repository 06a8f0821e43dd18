// The window of a report or setup screen, as every such screen opens.
#pragma once

#include <QString>

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::shell::ui {

// Makes `form` a report window: modal, centred, named `name` and captioned
// `title` (until its start gives it the company's name), its title bar with
// a close button only.
void setUpReportWindow(framework::ui::cbaseform& form, const char* name, const QString& title);

}  // namespace torq::shell::ui
