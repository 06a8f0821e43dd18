// The start-up tests' common ground: options, watchdog and sign-in hook.
#include "startup_fixture.h"

#include "app/velcaro.h"
#include "framework/storage_file.h"
#include "platform/testing/test_database.h"

namespace torq::app::testing {

StartupFixture::StartupFixture(int deadlineMs, framework::PasswordCost cost)
    : deadlineMs_(deadlineMs), cost_(cost) {}

void StartupFixture::SetUp() {
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        ADD_FAILURE() << "the program did not end";
        if (running && running->goApp()) running->goApp()->cleanup();
    });
    watchdog.start(deadlineMs_);
}

Startup::Options StartupFixture::options() {
    Startup::Options o;
    o.dataFolder = dir.path().toStdString();
    // On the test server the data folder names it, as a workstation's does.
    if (torq::testing::testBackend() != "sqlite")
        framework::writeStorage(o.dataFolder,
                                torq::testing::databaseOptions(o.dataFolder, true).server);
    o.settingsFolder = dir.filePath("user").toStdString();
    o.prompt = &prompt;
    o.messages = &messages;
    o.passwordCost = cost_;
    return o;
}

void StartupFixture::whenSignedIn(std::function<void(int)> step) {
    prompt.afterLogin = [step](int n) { QTimer::singleShot(0, [step, n] { step(n); }); };
}

}  // namespace torq::app::testing
