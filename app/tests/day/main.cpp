// The main() of the day test: GoogleTest inside a QApplication whose
// headless screen has the size named by "--screen=WIDTHxHEIGHT" (1280x1024
// when none is named), since the screen is fixed when the program starts.
// A platform chosen in the environment is kept (a real display under Xvfb
// to watch the day walked), and the size is then the display's own.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    int width = 1280, height = 1024;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screen=", 9) != 0) continue;
        std::sscanf(argv[i] + 9, "%dx%d", &width, &height);
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    QTemporaryDir dir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool onDisplay = platform.isEmpty() && !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!onDisplay && (platform.isEmpty() || platform == "offscreen")) {
        const QString path = dir.filePath("screen.json");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QString(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1,
                          "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(width)
                           .arg(height)
                           .toUtf8());
            file.close();
        }
        qputenv("TORQ_DAY_SCREEN", QByteArray::number(width) + "x" + QByteArray::number(height));
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + QDir::toNativeSeparators(path).toLocal8Bit());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
