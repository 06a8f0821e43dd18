// A headless screen of a chosen size for a test program that opens windows:
// the offscreen platform reads its screens from a file, and a program's
// screen is fixed when it starts, so a test wanting another size starts a
// program (or a helper copy of itself) with the platform this gives.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>

namespace torq::testing {

// The QT_QPA_PLATFORM value of one headless screen of `size`, described in
// a file written to `folder` (which must outlive the program it is for).
inline QByteArray headlessScreenPlatform(QSize size, const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QString(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1,
                      "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(size.width())
                       .arg(size.height())
                       .toUtf8());
        file.close();
    }
    return "offscreen:configfile=" + QDir::toNativeSeparators(path).toLocal8Bit();
}

}  // namespace torq::testing
