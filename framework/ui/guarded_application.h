// The event loop's edge: the program's QApplication, whose notify() hands
// every error out of an event handler or slot to the error handler, so that
// an error abandons the operation it arose in and the loop goes on (or the
// handler ends the program in order).
#pragma once

#include <QApplication>

namespace torq::framework::ui {

class GuardedApplication : public QApplication {
    Q_OBJECT

  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The guard itself: delivers `event` through QApplication's own notify of
    // `app` and hands an error out of it to handleCaughtError, with the data
    // session of the form that holds `receiver`. A delivery nested inside
    // another event of the same event loop (a synchronous send) is not
    // guarded again: its error unwinds to the outer event, whose operation it
    // belongs to; a modal form's own event loop is guarded anew. Returns what
    // the delivery returned, false after an error.
    static bool deliverGuarded(QApplication& app, QObject* receiver, QEvent* event);
};

}  // namespace torq::framework::ui
