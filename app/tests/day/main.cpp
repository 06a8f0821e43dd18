// The main() of the day test: GoogleTest inside a QApplication whose
// headless screen has the size named by "--screen=WIDTHxHEIGHT" (1920x1080
// when none is named), since the screen is fixed when the program starts.
// A platform chosen in the environment is kept (a real display under Xvfb
// to watch the day walked), and the size is then the display's own.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include "support/headless_screen.h"

int main(int argc, char** argv) {
    QTemporaryDir dir;
    const bool onDisplay =
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY");
    const QSize size =
        torq::app::testing::useHeadlessScreen(argc, argv, QSize(1920, 1080), dir.path(), onDisplay);
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen:"))
        qputenv("TORQ_DAY_SCREEN",
                QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
