// The control makers: each box is typed before its first value is shown.
#include "framework/ui/control_makers.h"

#include <string>

#include "framework/program_folders.h"

namespace torq::framework::ui {

ctextbox* characterBox(QWidget* parent, const char* name, int width) {
    auto* box = named(new ctextbox(parent), name);
    box->setValueType(Type::Character, width);
    return box;
}

ctextbox* amountBox(QWidget* parent, const char* name, int width) {
    auto* box = named(new ctextbox(parent), name);
    box->setValueType(Type::Numeric, width, 2);
    box->setValue(Value::numeric(Decimal()));
    return box;
}

ctextbox* dateBox(QWidget* parent, const char* name) {
    auto* box = named(new ctextbox(parent), name);
    box->setValueType(Type::Date);
    box->setCentury(true);
    return box;
}

QIcon programPicture(const char* stem) {
    const std::filesystem::path graphics = programFolder("graphics");
    if (graphics.empty()) return QIcon();
    return QIcon(QString::fromStdString((graphics / (std::string(stem) + ".png")).string()));
}

ccommandbutton* pictureButton(QWidget* parent, const char* name, const char* stem,
                              const QString& caption) {
    auto* button = named(new ccommandbutton(QString(), parent), name);
    button->setIcon(programPicture(stem));
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    button->setAutoDefault(false);
    return button;
}

}  // namespace torq::framework::ui
