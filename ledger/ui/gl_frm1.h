// The new-code prompt misc/gl_frm1: asks for the code an account is to be
// given, up to eight characters.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
}

namespace torq::ledger::ui {

// Opened modally with no argument; returns the code typed, as a QString
// exactly as typed (the caller trims it), or a blank text when the user
// gave none (Cancel, Esc, the close box).
class gl_frm1 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl_frm1(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // DoForm("misc/gl_frm1"); the code typed or a blank text.
    static QString ask(const framework::ui::FormContext& context);

    framework::ui::ctextbox* txtNewCode = nullptr;
    // Hands back the code typed and closes.
    void choose();
    // Hands back a blank text and closes.
    void cancel();
};

}  // namespace torq::ledger::ui
