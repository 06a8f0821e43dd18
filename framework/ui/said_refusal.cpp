// The refusal of a box's value last said on the status bar.
#include "framework/ui/said_refusal.h"

#include <QPointer>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/utility.h"

namespace torq::framework::ui {
namespace {

struct SaidRefusal {
    QPointer<ctextbox> box;
    QString text;
};

SaidRefusal& saidRefusal() {
    static SaidRefusal said;
    return said;
}

FormHost* hostOf(const QWidget* box) {
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<cbaseform*>(w)) return form->context().host;
    return nullptr;
}

}  // namespace

void rememberSaidRefusal(ctextbox* box, const QString& text) {
    saidRefusal() = {box, text};
}

void forgetSaidRefusal(const ctextbox* box) {
    SaidRefusal& said = saidRefusal();
    if (said.box != box) return;
    const QString text = said.text;
    said = {};
    FormHost* host = hostOf(box);
    // Only a status bar that can be read back is cleared.
    const auto* shown = dynamic_cast<const StatusText*>(host);
    if (shown && shown->text() == text) host->setStatusText(QString());
}

}  // namespace torq::framework::ui
