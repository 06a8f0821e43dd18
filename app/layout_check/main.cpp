// The main() of the layout check: GoogleTest inside a QApplication whose
// headless screen is 1024 x 768, the smallest screen the program is made
// for. A platform chosen in the environment is kept, and so is a real
// display when TORQ_LAYOUT_SHOTS names a folder for pictures of the screens.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool onDisplay = platform.isEmpty() &&
                           !qEnvironmentVariableIsEmpty("TORQ_LAYOUT_SHOTS") &&
                           !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!onDisplay && (platform.isEmpty() || platform == "offscreen")) {
        const QString path = dir.filePath("screen.json");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1024,
                          "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
        }
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + QDir::toNativeSeparators(path).toLocal8Bit());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
