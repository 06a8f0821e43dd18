// The shared procedures that need no screen.
#include "framework/procedures.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "framework/message_service.h"
#include "platform/value/convert.h"
#include "platform/value/value.h"

namespace torq::framework {

namespace {

QString quoted(const QString& text) {
    if (!text.contains(QLatin1Char('\''))) return QLatin1Char('\'') + text + QLatin1Char('\'');
    if (!text.contains(QLatin1Char('"'))) return QLatin1Char('"') + text + QLatin1Char('"');
    if (!text.contains(QLatin1Char('['))) return QLatin1Char('[') + text + QLatin1Char(']');
    return QString();
}

QString wholeNumber(const Decimal& number) {
    return QString::fromStdString(number.rounded(0).toString()).rightJustified(10);
}

}  // namespace

bool IsAbstract(const QString& className, const QString& abstractClass, MessageService& messages) {
    if (className.trimmed().compare(abstractClass.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    messages.beep();
    messages.notice(QStringLiteral("Cannot instantiate class '") + className.trimmed() +
                        QStringLiteral("' directly!"),
                    2000);
    return true;
}

QString ConvertToChar(const Value& value, const ValueSettings& settings) {
    switch (value.type()) {
        case Type::Character:
        case Type::Memo:
            return quoted(QString::fromStdString(value.asString()));
        case Type::Numeric:
        case Type::Integer:
            return wholeNumber(value.asDecimal());
        case Type::Logical:
            return value.asBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
        case Type::Date:
            return QString::fromStdString(value.asDate().toDtos());
        case Type::DateTime:
            return QString::fromStdString(ttoc(value.asDateTime(), settings));
    }
    return QString();
}

QString NoPath(const QString& fileName) {
    QString name = fileName.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString full = QDir::current().absoluteFilePath(name);
    return full.mid(full.lastIndexOf(QLatin1Char('/')) + 1);
}

QString NoExt(const QString& fileName) {
    const QString name = fileName.trimmed();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString CSZ(const QString& city, const QString& state, const QString& zip) {
    const QString town = city.trimmed();
    QString line = town.isEmpty() ? QStringLiteral(" ") : town + QLatin1String(", ");
    line += state + QLatin1Char(' ');
    const QString code = zip.trimmed();
    if (code.isEmpty()) return line + QLatin1Char(' ');
    // Only a nine-digit ZIP+4 is split; a five-digit ZIP, a ZIP already
    // written with its hyphen and a Canadian postal code ("K1A 0B1") are
    // written as typed, so they are never cut apart.
    const bool zipPlusFour =
        code.size() == 9 && std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); });
    if (!zipPlusFour) return line + code;
    return line + code.left(5) + QLatin1Char('-') + code.right(4);
}

QString ARColHead(int days) {
    if (days < 0) return QStringLiteral("Future ");
    if (days <= 30) return QStringLiteral("Current");
    if (days <= 60) return QStringLiteral("Over30 ");
    if (days <= 90) return QStringLiteral("Over60 ");
    return QStringLiteral("Over90 ");
}

qint64 FileSize(const QString& fileName) {
    const QFileInfo info(fileName.trimmed());
    return info.isFile() ? info.size() : -1;
}

QString GetMessageClass(const QString& applicationClass) {
    return applicationClass.trimmed().isEmpty() ? QStringLiteral("CMessage") : applicationClass;
}

}  // namespace torq::framework
