// The window of a report or setup screen.
#include "shell/ui/report_window.h"

#include "framework/ui/cbaseform.h"

namespace torq::shell::ui {

void setUpReportWindow(framework::ui::cbaseform& form, const char* name, const QString& title) {
    form.setModalForm(true);
    form.lAutoCenter = true;
    form.setObjectName(name);
    form.setWindowTitle(title);
    form.setWindowFlags((form.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) &
                        ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

}  // namespace torq::shell::ui
