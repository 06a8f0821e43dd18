// The INI settings store: reading and rewriting the file, case-insensitive
// sections and entries, atomic replacement.
#include "framework/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <cmath>

namespace torq::framework {

namespace {

constexpr int kMaxValueLength = 255;

bool isWinIni(const QString& name) {
    return name.trimmed().toUpper().startsWith(QLatin1String("WIN.INI"));
}

// The file's lines without their line ends; empty when it cannot be read.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The section named by a "[name]" line, or a null string for other lines.
QString sectionOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) return QString();
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0) return QString();
    return trimmed.mid(1, close - 1).trimmed();
}

// The entry name of an "entry=value" line, or a null string.
QString entryOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
        trimmed.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

}  // namespace

QString settingNumberText(double number) {
    const double whole = std::round(number) + 0.0;  // + 0.0 turns -0 into 0
    return QString::number(whole, 'f', 0).rightJustified(10, QLatin1Char(' '));
}

bool csystemsetting::set(const QString& section, const QString& entry, double number) {
    return set(section, entry, settingNumberText(number));
}

cinifile::cinifile(const QString& fileName, const QString& folder)
    : folder_(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                               : folder),
      file_(resolve(fileName)) {}

QString cinifile::systemProfilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("win.ini"));
}

QString cinifile::resolve(const QString& fileName) const {
    if (isWinIni(fileName)) return systemProfilePath();
    return QDir::cleanPath(QDir(folder_).absoluteFilePath(fileName.trimmed()));
}

QString cinifile::get(const QString& section, const QString& entry,
                      const QString& defaultValue) const {
    return get(section, entry, defaultValue, file_);
}

QString cinifile::get(const QString& section, const QString& entry, const QString& defaultValue,
                      const QString& iniFile) const {
    const QStringList lines = readLines(resolve(iniFile));
    bool inSection = false;
    bool seenSection = false;
    for (const QString& line : lines) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            if (seenSection) break;  // only the first section of that name counts
            inSection = sameName(name, section);
            seenSection = inSection;
            continue;
        }
        if (!inSection) continue;
        const QString key = entryOf(line);
        if (key.isNull() || !sameName(key, entry)) continue;
        const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).left(kMaxValueLength);
        return value.isEmpty() ? defaultValue : value;
    }
    return defaultValue;
}

bool cinifile::set(const QString& section, const QString& entry, const QString& value) {
    return set(section, entry, value, file_);
}

bool cinifile::set(const QString& section, const QString& entry, const QString& value,
                   const QString& iniFile) {
    const QString sectionName = section.trimmed();
    const QString entryName = entry.trimmed();
    if (sectionName.isEmpty() || entryName.isEmpty() || hasLineBreak(section) ||
        hasLineBreak(entry) || hasLineBreak(value) || sectionName.contains(QLatin1Char('[')) ||
        sectionName.contains(QLatin1Char(']')) || entryName.contains(QLatin1Char('=')) ||
        entryName.startsWith(QLatin1Char(';')) || entryName.startsWith(QLatin1Char('[')))
        return false;

    const QString path = resolve(iniFile);
    QStringList lines = readLines(path);

    qsizetype sectionLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull() && sameName(name, sectionName)) {
            sectionLine = i;
            break;
        }
    }
    if (sectionLine < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
        lines.append(QLatin1Char('[') + sectionName + QLatin1Char(']'));
        lines.append(entryName + QLatin1Char('=') + value);
    } else {
        qsizetype insertAt = sectionLine + 1;
        bool replaced = false;
        for (qsizetype i = sectionLine + 1; i < lines.size(); ++i) {
            if (!sectionOf(lines[i]).isNull()) break;
            const QString key = entryOf(lines[i]);
            if (key.isNull()) continue;
            if (sameName(key, entryName)) {
                lines[i] = lines[i].left(lines[i].indexOf(QLatin1Char('=')) + 1) + value;
                replaced = true;
                break;
            }
            insertAt = i + 1;
        }
        if (!replaced) lines.insert(insertAt, entryName + QLatin1Char('=') + value);
    }

    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace torq::framework
