// The headless screen of a test program, of the size its command line names.
#include "headless_screen.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>

namespace torq::app::testing {

QSize useHeadlessScreen(int& argc, char** argv, QSize byDefault, const QString& folder,
                        bool keepPlatform) {
    int width = byDefault.width(), height = byDefault.height();
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screen=", 9) != 0) continue;
        std::sscanf(argv[i] + 9, "%dx%d", &width, &height);
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (keepPlatform || !(platform.isEmpty() || platform == "offscreen"))
        return QSize(width, height);
    const QString path = QDir(folder).filePath("screen.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QString(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1,
                      "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
        file.close();
    }
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" + QDir::toNativeSeparators(path).toLocal8Bit());
    return QSize(width, height);
}

}  // namespace torq::app::testing
