// The ERRORLOG declaration, the append of one row, and the memory and
// status sections.
#include "framework/errorlog.h"

#include <QDir>
#include <QList>
#include <QStringList>

#include "framework/app_globals.h"
#include "platform/db/catalogue.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

constexpr int kCharWidth = 254;
constexpr int kUserWidth = 30;
constexpr int kBaseClassWidth = 20;
constexpr int kNumberWidth = 5;
constexpr int kLineWidth = 6;

// At most `width` characters (code points, as the field counts them).
std::string cut(const QString& text, int width) {
    const QList<uint> points = text.toUcs4();
    if (points.size() <= width) return text.toStdString();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), width)
        .toStdString();
}

Value character(const QString& text, int width) {
    return Value::character(cut(text, width));
}

Value memo(const QString& text) {
    return Value::memo(text.toStdString());
}

// Keeps a number within N(width, 0): the widest value of that sign.
long long clampTo(long long n, int width) {
    long long most = 1;
    for (int i = 0; i < width; ++i) most *= 10;
    const long long high = most - 1;
    const long long low = -(most / 10 - 1);
    return n > high ? high : (n < low ? low : n);
}

const char* dateFormatName(DateFormat format) {
    switch (format) {
        case DateFormat::American:
            return "AMERICAN";
        case DateFormat::Ansi:
            return "ANSI";
        case DateFormat::British:
            return "BRITISH";
        case DateFormat::French:
            return "FRENCH";
        case DateFormat::German:
            return "GERMAN";
        case DateFormat::Italian:
            return "ITALIAN";
        case DateFormat::Japan:
            return "JAPAN";
        case DateFormat::Usa:
            return "USA";
        case DateFormat::Mdy:
            return "MDY";
        case DateFormat::Dmy:
            return "DMY";
        case DateFormat::Ymd:
            return "YMD";
    }
    return "AMERICAN";
}

QString onOff(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

}  // namespace

void declareErrorLogTable(db::Catalogue& catalogue) {
    using db::FieldDecl;
    db::TableDecl log;
    log.name = kErrorLogTable;
    log.caption = "Error log";
    log.fields = {
        FieldDecl::numeric("nerror", kNumberWidth, 0, "Error number"),
        FieldDecl::character("cmessage", kCharWidth, "Message"),
        FieldDecl::dateTime("tdatetime", "Date and time"),
        FieldDecl::character("cuserid", kUserWidth, "User ID"),
        FieldDecl::character("cmethod", kCharWidth, "Method"),
        FieldDecl::memo("mprogram", "Program"),
        FieldDecl::memo("msource", "Source"),
        FieldDecl::numeric("nlineno", kLineWidth, 0, "Line number"),
        FieldDecl::character("cparam", kCharWidth, "Parameter"),
        FieldDecl::character("cobject", kCharWidth, "Object"),
        FieldDecl::memo("mobject", "Object path"),
        FieldDecl::character("cbaseclass", kBaseClassWidth, "Base class"),
        FieldDecl::character("cclass", kCharWidth, "Class"),
        FieldDecl::character("cparentcls", kCharWidth, "Parent class"),
        FieldDecl::memo("mmemory", "Memory"),
        FieldDecl::memo("mstatus", "Status"),
        FieldDecl::memo("mcallstack", "Call stack"),
    };
    catalogue.declare(db::DatabaseKind::System, log);
}

void appendErrorLog(const db::Location& location, const ErrorLogRow& row) {
    db::Session session(location);
    db::Cursor& log = session.use(kErrorLogTable, "ErrorLog");
    log.append({
        {"nerror", Value::integer(clampTo(row.nerror, kNumberWidth))},
        {"cmessage", character(row.cmessage, kCharWidth)},
        {"tdatetime", Value::dateTime(DateTime::now())},
        {"cuserid", character(row.cuserid, kUserWidth)},
        {"cmethod", character(row.cmethod, kCharWidth)},
        {"mprogram", memo(row.mprogram)},
        {"msource", memo(row.msource)},
        {"nlineno", Value::integer(clampTo(row.nlineno, kLineWidth))},
        {"cparam", character(row.cparam, kCharWidth)},
        {"cobject", character(row.cobject, kCharWidth)},
        {"mobject", memo(row.mobject)},
        {"cbaseclass", character(row.cbaseclass, kBaseClassWidth)},
        {"cclass", character(row.cclass, kCharWidth)},
        {"cparentcls", character(row.cparentcls, kCharWidth)},
        {"mmemory", memo(row.mmemory)},
        {"mstatus", memo(row.mstatus)},
        {"mcallstack", memo(row.mcallstack)},
    });
}

QString memorySection(const AppGlobals& globals) {
    QStringList lines;
    for (const AppGlobals::Entry& entry : globals.loggable()) {
        const bool logical = entry.name.startsWith(QLatin1String("gl"));
        const QString value =
            logical ? entry.value : QLatin1Char('"') + entry.value + QLatin1Char('"');
        lines.append(QStringLiteral("%1 Pub %2 %3")
                         .arg(entry.name, -24)
                         .arg(logical ? QLatin1Char('L') : QLatin1Char('C'))
                         .arg(value));
    }
    return lines.join(QLatin1Char('\n'));
}

QString statusSection(const db::Session* session) {
    if (!session) return QStringLiteral("No data session.");
    const db::SessionSettings& s = session->settings();
    QStringList lines;
    lines.append(QStringLiteral("Exact: %1  Deleted: %2  Near: %3  Century: %4  Date: %5  "
                                "Multilocks: %6")
                     .arg(onOff(s.exact), onOff(s.deleted), onOff(s.nearSeek), onOff(s.century),
                          QString::fromLatin1(dateFormatName(s.dateFormat)), onOff(s.multiLocks)));
    lines.append(QStringLiteral("Default folder: ") + QDir::currentPath());
    const bool hasSelected = session->hasSelected();
    const std::string selected = hasSelected ? session->selected().alias() : std::string();
    int area = 0;
    for (const std::string& alias : session->aliases()) {
        const db::Cursor& c = session->cursor(alias);
        ++area;
        QString line =
            QStringLiteral("%1 %2 Alias: %3  Table: %4  Record: %5/%6%7  Order: %8%9%10")
                .arg(alias == selected ? QLatin1Char('*') : QLatin1Char(' '))
                .arg(area)
                .arg(QString::fromStdString(alias), QString::fromStdString(c.tableName()))
                .arg(c.recno())
                .arg(c.recordCount())
                .arg(c.eof() ? QStringLiteral(" (end of file)") : QString())
                .arg(c.order().empty() ? QStringLiteral("none") : QString::fromStdString(c.order()))
                .arg(c.isExclusive() ? QStringLiteral("  Exclusive") : QString())
                .arg(c.isLocked() ? QStringLiteral("  Locked") : QString());
        lines.append(line);
    }
    if (area == 0) lines.append(QStringLiteral("No table is open."));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace torq::framework
