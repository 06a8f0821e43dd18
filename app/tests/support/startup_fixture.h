// The start-up tests' common ground: a headless run of the program in a data
// folder of its own, with scripted login and messages, and a watchdog that
// fails a run which does not end instead of waiting for the test runner.
#pragma once

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/startup.h"
#include "framework/password_hash.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_prompt.h"

namespace torq::app::testing {

class StartupFixture : public ::testing::Test {
  protected:
    // `deadlineMs`: how long a run may take before the watchdog fails the
    // test and cleans the running program up. It guards against a run that
    // hangs, not against a slow one: a first start on the test server fills
    // the data dictionary of every company it creates, which takes most of
    // a minute on a loaded machine. `cost`: the password hashing
    // cost of the runs (the cheapest unless a test wants the program's own).
    explicit StartupFixture(int deadlineMs = 180000,
                            framework::PasswordCost cost = framework::PasswordCost::minimum());

    void SetUp() override;

    // The options of a run in `dir`, the user's settings in its "user" folder.
    Startup::Options options();
    // Runs `step` (given the sign-in's number, from 1) once the sign-in's
    // event loop runs.
    void whenSignedIn(std::function<void(int)> step);

    QTemporaryDir dir;
    framework::testing::ScriptedLoginPrompt prompt;
    framework::testing::ScriptedMessages messages;
    QTimer watchdog;
    Startup* running = nullptr;  // the run the watchdog cleans up

  private:
    int deadlineMs_;
    framework::PasswordCost cost_;
};

}  // namespace torq::app::testing
