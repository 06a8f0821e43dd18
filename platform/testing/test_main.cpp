// The main() of every test program: GoogleTest inside a QApplication, so that
// widget tests and headless rule tests share one runner (a QCoreApplication in
// a build without Widgets). QT_QPA_PLATFORM is set to "offscreen" when the
// environment does not choose a platform, and TORQ_DATA_DIR to the build's
// data folder (its layouts and pictures): test programs run from folders of
// their own, not from the program's. When the tests are done, the schemas of
// every installation the program named on the test server are dropped; a
// program that cannot drop them all fails.
#ifdef TORQ_HEADLESS_ONLY
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/testing/qt_warning_failures.h"
#include "platform/testing/server_installations.h"
#include "platform/testing/server_schemas.h"
#include "program_paths.h"

namespace {

// A helper process (another copy of a test program, started to run one of
// its disabled tests) opens its parent's installations: only the parent,
// which outlives it, drops them.
bool isHelperProcess() {
    return GTEST_FLAG_GET(filter).find("DISABLED_") != std::string::npos;
}

// Drops the schemas of every installation this program named on the test
// server. False, after saying which are left, when some could not be.
bool dropNamedInstallations() {
    const char* server = std::getenv("TORQ_TEST_PG");
    if (!server || !*server || isHelperProcess()) return true;
    bool clean = true;
    for (const std::string& installation : torq::testing::namedServerInstallations()) {
        std::string error;
        if (torq::testing::dropServerSchemas(server, installation, &error)) continue;
        std::fprintf(stderr, "test server: the schemas of installation %s are left: %s\n",
                     installation.c_str(), error.c_str());
        clean = false;
    }
    return clean;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    TestApplication app(argc, argv);
    torq::testing::failOnQtWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    return dropNamedInstallations() ? result : 1;
}
