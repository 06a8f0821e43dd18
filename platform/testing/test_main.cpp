// The main() of every test program: GoogleTest inside a QApplication, so that
// widget tests and headless rule tests share one runner (a QCoreApplication in
// a build without Widgets). QT_QPA_PLATFORM is set to "offscreen" when the
// environment does not choose a platform, and TORQ_DATA_DIR to the build's
// data folder (its layouts and pictures): test programs run from folders of
// their own, not from the program's.
#ifdef TORQ_HEADLESS_ONLY
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif
#include <gtest/gtest.h>

#include "platform/testing/qt_warning_failures.h"
#include "program_paths.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    TestApplication app(argc, argv);
    torq::testing::failOnQtWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
