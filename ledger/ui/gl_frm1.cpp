// The new-code prompt.
#include "ledger/ui/gl_frm1.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"

namespace torq::ledger::ui {

using namespace framework::ui;

// Runs a one-box modal prompt whose answer travels through the form's return value: Init presets a
// blank, the OK and Cancel handlers overwrite it and close, and ask opens the form by its
// registered name and converts the result to a QString.
gl_frm1::gl_frm1(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("G/L Code RENAME");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lAutoCenter = true;
    txtNewCode = new ctextbox(this);
    txtNewCode->setObjectName("txtNewCode");
    // The width of 8 and the eight-character mask state the same limit, so change them together.
    txtNewCode->setValueType(Type::Character, 8);
    txtNewCode->setInputMaskText("XXXXXXXX");
    auto* ok = new ccommandbutton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancelButton = new ccommandbutton("Cancel", this);
    cancelButton->setObjectName("cmdCancel");
    cancelButton->setAutoDefault(false);

    auto* code = new QHBoxLayout;
    code->addWidget(new clabel("New G/L Code", this));
    code->addWidget(txtNewCode);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(code);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &gl_frm1::choose);
    connect(cancelButton, &QPushButton::clicked, this, &gl_frm1::cancel);
}

// The blank is set before the user can act, so closing by the title bar, which runs neither button
// handler, still yields a blank.
bool gl_frm1::Init() {
    if (!cbaseform::Init()) return false;
    // Closed any way but OK: no code.
    setRetVal(QString());
    txtNewCode->setFocus();
    return true;
}

// An empty box becomes a blank QString, and the text is not checked here. The return value must be
// set before release closes the form.
void gl_frm1::choose() {
    const auto typed = txtNewCode->value();
    setRetVal(typed ? QString::fromStdString(typed->asString()) : QString());
    release();
}

void gl_frm1::cancel() {
    setRetVal(QString());
    release();
}

// A blank result can mean Cancel or OK on an empty box; callers cannot tell which.
QString gl_frm1::ask(const FormContext& context) {
    return DoForm(context, "misc/gl_frm1").toString();
}

}  // namespace torq::ledger::ui
