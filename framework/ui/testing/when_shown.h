// Test support for modal dialogs: acts on a dialog of a given class as soon
// as its modal loop shows it, so a test can open it and drive it like a user.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>
#include <functional>

namespace torq::framework::testing {

// Calls `act` once with the first modal dialog of class Form that becomes
// active, polling every few milliseconds from the event loop. A wait the test
// that set it ended without is dropped unanswered: `act` may hold the ended
// test's locals, and another test's dialog is not its to answer.
template <class Form>
void whenShown(std::function<void(Form&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    const ::testing::TestInfo* owner = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(timer, &QTimer::timeout, [timer, act, owner] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != owner) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (auto* form = qobject_cast<Form*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*form);
        }
    });
    timer->start();
}

// Runs `act` and calls `onShown` with the first modal dialog of class Form
// that becomes active while it runs (a report's preview a button opens);
// the watch ends with `act`, so a dialog that never shows leaves nothing
// waiting. True when one showed.
template <class Form>
bool whileShown(const std::function<void()>& act, const std::function<void(Form&)>& onShown) {
    bool shown = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<Form*>(QApplication::activeModalWidget())) {
            watch.stop();
            shown = true;
            onShown(*form);
        }
    });
    watch.start();
    act();
    return shown;
}

}  // namespace torq::framework::testing
