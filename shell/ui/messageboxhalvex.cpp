// The message form: one box through the message service.
#include "shell/ui/messageboxhalvex.h"

#include <QTimer>

#include "framework/message_service.h"
#include "framework/ui/form_registry.h"

namespace torq::shell::ui {

MESSAGEBOXHALVEX::MESSAGEBOXHALVEX(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lSavePosition = false;
    // The box is the form's face; its own dialog stays off the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    if (!argument) return;
    const QVariantList parts = argument->typeId() == QMetaType::QVariantList
                                   ? argument->toList()
                                   : QVariantList{*argument};
    if (parts.size() > 0) text_ = parts.at(0).toString();
    if (parts.size() > 1) icon_ = parts.at(1).toInt();
    if (parts.size() > 2 && !parts.at(2).toString().isEmpty()) title_ = parts.at(2).toString();
}

bool MESSAGEBOXHALVEX::Init() {
    if (!cbaseform::Init()) return false;
    setRetVal(QVariant());
    setWindowTitle(title_);
    // Shown once the form's modal loop runs, so the box is owned by it.
    QTimer::singleShot(0, this, [this] {
        messages().messageBox(text_, framework::mb::kOk + framework::mb::icon(icon_), title_);
        release();
    });
    return true;
}

void MESSAGEBOXHALVEX::show(const framework::ui::FormContext& context, const QString& text,
                            int icon, const QString& title) {
    QVariant arguments = QVariantList{text, icon, title};
    framework::ui::DoForm(context, "MESSAGEBOXHALVEX", arguments);
}

}  // namespace torq::shell::ui
