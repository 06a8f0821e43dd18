// Qt's warnings as test failures: a warning Qt gives while a test runs is a
// fault of the code under test (an editor closed twice, an event posted to no
// object ...), so it fails that test instead of scrolling past in the log.
#pragma once

#include <QString>

namespace torq::testing {

// Installs the message handler that turns every warning and critical message
// Qt gives during a test into a failure of that test, naming the message;
// allowed messages, and debug and info ones, go on to the handler before.
// Called once by the test main, after the application object is made. A
// test that expects a warning collects it (framework/ui/testing/qt_warnings.h)
// and so keeps it from this handler.
void failOnQtWarnings();

// True for the messages the offscreen platform gives of itself, whatever the
// code under test does (a window feature it does not have, and the like).
bool allowedQtWarning(const QString& category, const QString& text);

}  // namespace torq::testing
