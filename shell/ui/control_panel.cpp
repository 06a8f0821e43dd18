// The head of the control-panel windows.
#include "shell/ui/control_panel.h"

#include <QHBoxLayout>
#include <filesystem>

#include "framework/program_folders.h"
#include "framework/ui/cbaseform.h"

namespace torq::shell::ui {

using framework::ui::cimage;
using framework::ui::clabel;

void makeControlPanelWindow(framework::ui::cbaseform& form, const char* name) {
    form.setObjectName(name);
    form.setModalForm(true);
    form.lAutoCenter = true;
    form.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    form.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
}

cimage* graphicsPicture(const char* file, QWidget* parent) {
    auto* image = new cimage(parent);
    image->setObjectName(QString(file).section('.', 0, 0));
    const std::filesystem::path graphics = framework::programFolder("graphics");
    if (!graphics.empty()) image->setPicture(QString::fromStdString((graphics / file).string()));
    return image;
}

QLayout* controlPanelHead(QWidget* form, const char* leftPicture, const QString& heading) {
    auto* top = new QHBoxLayout;
    top->addWidget(graphicsPicture(leftPicture, form));
    top->addWidget(graphicsPicture("ctrpanel.bmp", form));
    top->addWidget(new clabel("Control Panel", form));
    top->addStretch();
    top->addWidget(new clabel(heading, form));
    return top;
}

}  // namespace torq::shell::ui
