// The registry of the system's globals and the permission-string test.
#include "framework/app_globals.h"

#include <functional>

namespace torq::framework {

namespace {

// Keeps one table of the globals, each with a name, a secret mark and a function that reads its
// text, and answers permission questions from strings of digits. entries() and isSecret() walk the
// table and loggable() filters entries(), so a global added there reaches all three, while an
// unlisted name counts as not secret. userMay() and companyHas() put different strings through the
// same optionAllowed() test.
struct Field {
    QString name;
    bool secret;
    std::function<QString(const AppGlobals&)> text;
};

QString flag(bool on) {
    return on ? QStringLiteral(".T.") : QStringLiteral(".F.");
}

// The entry's name is the member's own spelling, so renaming a member renames its entry. The
// lambda reads from the object passed in, so the shared table holds no values.
#define TORQ_TEXT(member, secret)                                     \
    Field {                                                           \
#member, secret, [](const AppGlobals& g) { return g.member; } \
    }
#define TORQ_FLAG(member)                                                  \
    Field {                                                                \
#member, false, [](const AppGlobals& g) { return flag(g.member); } \
    }

const QList<Field>& fields() {
    static const QList<Field> all = {
        TORQ_TEXT(gcid, false),
        TORQ_TEXT(gcaccessoptions, false),
        TORQ_TEXT(gcwhcode, false),
        TORQ_TEXT(gclotno, false),
        TORQ_FLAG(glonetimeshot),
        TORQ_FLAG(glhidemenu),
        TORQ_TEXT(gcdealercode, false),
        TORQ_TEXT(gcdealername, false),
        TORQ_TEXT(gcaddress, false),
        TORQ_TEXT(gcdealertype, false),
        TORQ_TEXT(gccountry, false),
        TORQ_TEXT(gcprovince, false),
        TORQ_TEXT(gccompaccessoptions, false),
        TORQ_TEXT(gcvehicleinventory, false),
        TORQ_TEXT(gcserviceros, false),
        TORQ_TEXT(gcintercompanyap, false),
        TORQ_TEXT(gcusertempfiles, false),
        TORQ_TEXT(gcdirectorypathdata, false),
        TORQ_TEXT(gchostname, false),
        Field{"gcportnumber", false,
              [](const AppGlobals& g) { return QString::number(g.gcportnumber); }},
        TORQ_TEXT(gcsmtpusername, false),
        TORQ_TEXT(gcsmtppassword, true),
        TORQ_TEXT(gcemailaddress, false),
        TORQ_TEXT(gcemailpassword, true),
        TORQ_TEXT(gcmailcafile, false),
        Field{"gcmailpause", false,
              [](const AppGlobals& g) { return QString::number(g.gcmailpause); }},
        TORQ_TEXT(gcOldTalk, false),
        TORQ_TEXT(gcOldClasslib, false),
        TORQ_TEXT(gcOldDir, false),
        TORQ_TEXT(gcOldPath, false),
        TORQ_TEXT(gcOldProcedure, false),
    };
    // Copies the list above, which must therefore be initialised first, and adds gcChartColor00 to
    // gcChartColor20. Each lambda captures i by value because it outlives the loop.
    static const QList<Field> withColours = [] {
        QList<Field> list = all;
        for (int i = 0; i < 21; ++i)
            list.append(Field{QString::asprintf("gcChartColor%02d", i), false,
                              [i](const AppGlobals& g) { return g.gcChartColor[size_t(i)]; }});
        return list;
    }();
    return withColours;
}

#undef TORQ_TEXT
#undef TORQ_FLAG

}  // namespace

// Positions count from 1: with "101", options 1 and 3 are allowed and 2 is not. Zero, negative
// numbers and positions past the end are refused before at() is reached, so an empty string allows
// nothing.
bool optionAllowed(const QString& options, int n) {
    return n >= 1 && n <= options.size() && options.at(n - 1) == QLatin1Char('1');
}

// Ignores case and outer blanks, but the whole id must match: " supervisor " does, "SUPERVISOR2"
// does not.
bool isSupervisor(const QString& userId) {
    return userId.trimmed().compare(QLatin1String("SUPERVISOR"), Qt::CaseInsensitive) == 0;
}

std::array<QString, 21> AppGlobals::defaultChartColors() {
    // A light blue to end the backgrounds, then twenty colours that stay
    // apart from each other on a white plot.
    return {"#d0e0f4", "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b",
            "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#393b79", "#637939", "#8c6d31",
            "#843c39", "#7b4173", "#3182bd", "#e6550d", "#31a354", "#756bb1", "#636363"};
}

bool AppGlobals::userMay(int n) const {
    return optionAllowed(gcaccessoptions, n);
}

bool AppGlobals::companyHas(int n) const {
    return optionAllowed(gccompaccessoptions, n);
}

// A secret global stays in the list by name with an empty text; its reader is not called, so the
// value never enters the result.
QList<AppGlobals::Entry> AppGlobals::entries() const {
    QList<Entry> list;
    for (const Field& f : fields())
        list.append({f.name, f.secret, f.secret ? QString() : f.text(*this)});
    return list;
}

// Drops secret entries altogether, names included, and keeps the order of the table.
QList<AppGlobals::Entry> AppGlobals::loggable() const {
    QList<Entry> list;
    for (const Entry& e : entries())
        if (!e.secret) list.append(e);
    return list;
}

// Case does not matter in the name, so "GCSMTPPASSWORD" finds gcsmtppassword and gives true.
bool AppGlobals::isSecret(const QString& name) {
    for (const Field& f : fields())
        if (name.compare(f.name, Qt::CaseInsensitive) == 0) return f.secret;
    return false;
}

}  // namespace torq::framework
