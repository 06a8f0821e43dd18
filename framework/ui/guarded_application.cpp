// The guarded event delivery.
#include "framework/ui/guarded_application.h"

#include <QEvent>
#include <QMetaEnum>
#include <QThread>
#include <vector>

#include "framework/error_handler.h"
#include "framework/error_handler_trace.h"
#include "framework/ui/frm_error_handler.h"

namespace torq::framework::ui {

namespace {

// The event loop levels at which a guarded delivery is running, outer first.
thread_local std::vector<int> guardedLevels;

// valueToKey gives null for a type without an enum name, such as one registered at run time; the
// general word stands in.
const char* eventName(QEvent::Type type) {
    const char* name = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    return name ? name : "event";
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return deliverGuarded(*this, receiver, event);
}

bool GuardedApplication::deliverGuarded(QApplication& app, QObject* receiver, QEvent* event) {
    const int level = QThread::currentThread()->loopLevel();
    // With an outer event at level 1, a send inside it is also at level 1 and goes straight
    // through; a modal loop runs at level 2 and gets its own guard.
    if (!guardedLevels.empty() && guardedLevels.back() == level)
        return app.QApplication::notify(receiver, event);
    guardedLevels.push_back(level);
    // Removes the level on both the normal and the error path, but only after the error handler
    // has returned.
    struct Pop {
        ~Pop() { guardedLevels.pop_back(); }
    } pop;
    MethodFrame frame(receiver, eventName(event->type()));
    try {
        // The qualified call bypasses the virtual notify(), which would lead back here without
        // end.
        return app.QApplication::notify(receiver, event);
    } catch (...) {
        handleCaughtError(std::current_exception(), formSessionOf(receiver));
        return false;
    }
}

}  // namespace torq::framework::ui
