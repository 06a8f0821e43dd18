// The main() of the layout check: GoogleTest inside a QApplication whose
// headless screen has the size named by "--screen=WIDTHxHEIGHT" (1024x768,
// the smallest screen the program is made for, when none is named). A
// platform chosen in the environment is kept, and so is a real display when
// TORQ_LAYOUT_SHOTS names a folder for pictures of the screens.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include "support/headless_screen.h"

int main(int argc, char** argv) {
    QTemporaryDir dir;
    const bool onDisplay = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
                           !qEnvironmentVariableIsEmpty("TORQ_LAYOUT_SHOTS") &&
                           !qEnvironmentVariableIsEmpty("DISPLAY");
    torq::app::testing::useHeadlessScreen(argc, argv, QSize(1024, 768), dir.path(), onDisplay);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
