// The main() of every test program: GoogleTest inside a QApplication, so that
// widget tests and headless rule tests share one runner (a QCoreApplication in
// a build without Widgets). QT_QPA_PLATFORM is set to "offscreen" when the
// environment does not choose a platform.
#ifdef TORQ_HEADLESS_ONLY
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
