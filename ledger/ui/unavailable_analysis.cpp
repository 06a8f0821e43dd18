// The stand-in analysis screen.
#include "ledger/ui/unavailable_analysis.h"

#include <QTimer>

#include "framework/error_handler.h"
#include "framework/message_service.h"

namespace torq::ledger::ui {

UnavailableAnalysis::UnavailableAnalysis(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setModalForm(true);
}

bool UnavailableAnalysis::Init() {
    if (!cbaseform::Init()) return false;
    setRetVal(false);
    framework::reportFormNotAvailable(formClass(), messages());
    // The zero timer puts the release off until the event loop runs again, so Init can return to
    // its caller while the object still exists.
    QTimer::singleShot(0, this, [this] { release(); });
    return true;
}

}  // namespace torq::ledger::ui
