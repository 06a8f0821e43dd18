// Session and global environments and the one-setting guard.
#include "framework/environment.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <optional>

#include "framework/app_globals.h"
#include "framework/settings_store.h"
#include "framework/string_table.h"
#include "framework/utility.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

// The settings-store section that onOff reads every entry from.
constexpr const char* kOnOffSection = "On Off Settings";

// Searched both ways by the DATE setting: reading takes the first row with the session's format,
// writing needs the whole word. "BRITISH" is found, "BRIT" is not. If two words shared one format,
// it would read back as the earlier row.
const struct {
    const char* word;
    DateFormat format;
} kDateWords[] = {
    {"AMERICAN", DateFormat::American}, {"ANSI", DateFormat::Ansi},
    {"BRITISH", DateFormat::British},   {"FRENCH", DateFormat::French},
    {"GERMAN", DateFormat::German},     {"ITALIAN", DateFormat::Italian},
    {"JAPAN", DateFormat::Japan},       {"USA", DateFormat::Usa},
    {"MDY", DateFormat::Mdy},           {"DMY", DateFormat::Dmy},
    {"YMD", DateFormat::Ymd},
};

// True when an ancestor of `object` is a form: the framework's forms carry
// the property "cformclass".
bool insideForm(const QObject* object) {
    // The walk starts at the parent, so the object's own properties don't count. indexOfProperty
    // sees only properties declared in the class; one added at run time with setProperty would not
    // mark a form.
    for (const QObject* o = object->parent(); o; o = o->parent())
        if (o->metaObject()->indexOfProperty("cformclass") >= 0) return true;
    return false;
}

// Splits a search path at semicolons and commas, trims each folder and drops blank entries, so
// "data; ,forms" gives "data" and "forms". Empty text gives an empty list.
QStringList splitPath(const QString& path) {
    QStringList folders;
    for (const QString& f : path.split(QRegularExpression(QStringLiteral("[;,]"))))
        if (!f.trimmed().isEmpty()) folders.append(f.trimmed());
    return folders;
}

}  // namespace

// --- cenvironment -------------------------------------------------------------

cenvironment::cenvironment(EnvironmentSources sources, bool saveOld, QObject* parent)
    : ccontainer(parent), lsaveoldsettings(saveOld), sources_(std::move(sources)) {}

// The constructor's saveOld choice holds only inside a form; anywhere else saving is forced on.
// The test looks at the parents at the time of this call, so the object must already be in its
// container. The old values have to be read before set() overwrites them, and saved_ tells
// finish() that there is something to put back.
bool cenvironment::init() {
    if (!insideForm(this)) lsaveoldsettings = true;
    if (lsaveoldsettings) {
        saveoldsettings();
        saved_ = true;
    }
    set();
    return true;
}

// Each concrete class calls this from its own destructor, because a virtual call made from the
// base destructor would no longer reach the derived reset(). Clearing saved_ makes a second call
// do nothing, so old values are put back once per init().
void cenvironment::finish() {
    if (saved_) reset();
    saved_ = false;
}

// Without a settings store the fallback comes back as written; with one, the text is trimmed and
// upper-cased, so " off " compares equal to "OFF". The callers test for "OFF" alone, which makes
// any other stored text count as on.
QString cenvironment::onOff(const char* entry, const char* fallback) const {
    const QString fallbackText = QString::fromLatin1(fallback);
    if (!sources_.settings) return fallbackText;
    const QString value = sources_.settings->get(QString::fromLatin1(kOnOffSection),
                                                 QString::fromLatin1(entry), fallbackText);
    return value.trimmed().toUpper();
}

// --- csessionenvironment --------------------------------------------------------

csessionenvironment::csessionenvironment(EnvironmentSources sources, bool saveOld, QObject* parent)
    : cenvironment(std::move(sources), saveOld, parent) {}

csessionenvironment::~csessionenvironment() {
    finish();
}

// Without a session oldSession_ stays null, which reset() checks before writing anything back.
void csessionenvironment::saveoldsettings() {
    if (db::Session* session = sources_.runtime.session)
        oldSession_ = std::make_unique<db::SessionSettings>(session->settings());
    if (FormatSettings* format = sources_.runtime.format) oldFormat_ = *format;
}

void csessionenvironment::set() {
    if (db::Session* session = sources_.runtime.session) {
        // Starts from the session's present settings, so whatever is not assigned below keeps its
        // value.
        db::SessionSettings s = session->settings();
        s.exact = false;
        s.deleted = true;
        s.nearSeek = false;
        s.century = false;
        s.dateFormat = DateFormat::American;
        s.multiLocks = true;
        session->setSettings(s);
    }
    if (FormatSettings* format = sources_.runtime.format) {
        // Unlike the session part, this starts from a default-constructed FormatSettings: every
        // format setting returns to its default, and only confirm then follows the settings store.
        FormatSettings f;
        f.confirm = onOff("SET CONFIRM", "ON") != QLatin1String("OFF");
        *format = f;
    }
}

// Writes back whole structures, so changes others made to these settings after init() are lost
// too.
void csessionenvironment::reset() {
    if (db::Session* session = sources_.runtime.session; session && oldSession_)
        session->setSettings(*oldSession_);
    if (FormatSettings* format = sources_.runtime.format) *format = oldFormat_;
}

// --- cglobalenvironment ---------------------------------------------------------

cglobalenvironment::cglobalenvironment(EnvironmentSources sources, QObject* parent)
    : cenvironment(std::move(sources), true, parent) {}

// finish() runs while the session child still exists, since QObject deletes children in its own,
// later destructor. The global settings therefore go back first and the session's afterwards, the
// reverse of init().
cglobalenvironment::~cglobalenvironment() {
    finish();
}

// The session environment is set up first, then the base init() saves and sets the global part.
// The optional keeps the status message alive until the function returns; without a status target
// none is made.
bool cglobalenvironment::init() {
    std::optional<cmessage> status;
    if (sources_.status) status.emplace(*sources_.status, getstring("INIT_ENVIRONMENT_LOC"));
    session_ = new csessionenvironment(sources_, true, this);
    session_->setObjectName(QStringLiteral("oSessionEnvironment"));
    session_->init();
    return cenvironment::init();
}

// The folder and path recorded in the application globals win over the present ones, so reset()
// returns to those even if the current folder was changed before this ran. An empty record falls
// back to the current folder or the current search path.
void cglobalenvironment::saveoldsettings() {
    if (GlobalSettings* global = sources_.runtime.global) oldGlobal_ = *global;
    const AppGlobals* g = sources_.globals;
    oldFolder_ = g && !g->gcOldDir.isEmpty() ? g->gcOldDir : QDir::currentPath();
    if (g && !g->gcOldPath.isEmpty())
        oldPath_ = splitPath(g->gcOldPath);
    else if (sources_.runtime.global)
        oldPath_ = sources_.runtime.global->searchPath;
}

void cglobalenvironment::set() {
    GlobalSettings* global = sources_.runtime.global;
    if (!global) return;
    global->bell = onOff("SET BELL", "ON") != QLatin1String("OFF");
    // Only two results are possible: a stored "OFF" gives OFF, and everything else, "ON" included,
    // gives STATUS.
    global->clock = onOff("SET CLOCK", "STATUS") == QLatin1String("OFF") ? QStringLiteral("OFF")
                                                                         : QStringLiteral("STATUS");
    global->hours = 12;
}

void cglobalenvironment::reset() {
    if (GlobalSettings* global = sources_.runtime.global) {
        *global = oldGlobal_;
        // Must follow the assignment above, which also overwrites searchPath with the value found
        // at init(); oldPath_ may instead hold the path recorded in the application globals.
        global->searchPath = oldPath_;
    }
    // The folder may have been removed in the meantime; the current folder then stays as it is.
    if (QFileInfo(oldFolder_).isDir()) QDir::setCurrent(oldFolder_);
}

// --- cset -----------------------------------------------------------------------

// One setting: how to read it and apply a value, and its further value
// (only CURRENCY has one: the symbol).
struct cset::Def {
    const char* key;  // the first four letters of its name
    // Tells whether the part of the context this setting lives in is present. The functions below
    // use that pointer without testing it, so this has to be asked first.
    std::function<bool(const RuntimeContext&)> available;
    // Must return a form that write accepts, because restoring passes the value read here back
    // through write.
    std::function<QVariant(const RuntimeContext&)> read;
    // Applies a value given as the program passes it; false when the value
    // is not one the setting takes (nothing changed then).
    std::function<bool(const RuntimeContext&, const QVariant&)> write;
    // Both are null for a setting without a further value, so callers test them before calling.
    std::function<QVariant(const RuntimeContext&)> read1;
    std::function<bool(const RuntimeContext&, const QVariant&)> write1;
};

namespace {

bool hasSession(const RuntimeContext& c) {
    return c.session != nullptr;
}
bool hasFormat(const RuntimeContext& c) {
    return c.format != nullptr;
}
bool hasGlobal(const RuntimeContext& c) {
    return c.global != nullptr;
}
// For a setting kept by the process itself, the current folder, which needs nothing from the
// context.
bool always(const RuntimeContext&) {
    return true;
}

QVariant onOffText(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// Takes a logical value or the words ON and OFF in any case. Anything else, such as the number 1
// or empty text, gives nullopt, which the writers turn into a refusal.
std::optional<bool> switchValue(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString word = v.toString().trimmed().toUpper();
    if (word == QLatin1String("ON")) return true;
    if (word == QLatin1String("OFF")) return false;
    return std::nullopt;
}

// Reads the value through its text, so 12 and "12" are alike, and rounds to the nearest whole
// number with halves away from zero: "2.5" gives 3. Logical values and text that is no number give
// nullopt.
std::optional<int> numberValue(const QVariant& v) {
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    if (!ok || v.typeId() == QMetaType::Bool) return std::nullopt;
    return int(std::lround(n));
}

// The text is not trimmed, so a single blank is a valid character, while empty text and two
// characters are refused.
std::optional<QChar> charValue(const QVariant& v) {
    const QString text = v.toString();
    if (text.size() != 1 || v.typeId() == QMetaType::Bool) return std::nullopt;
    return text.at(0);
}

// A switch of the session's engine settings.
template <typename Member>
cset::Def sessionSwitch(const char* key, Member member) {
    return {key,
            hasSession,
            [member](const RuntimeContext& c) { return onOffText(c.session->settings().*member); },
            [member](const RuntimeContext& c, const QVariant& v) {
                const std::optional<bool> on = switchValue(v);
                if (!on) return false;
                // The change is made on a local copy and reaches the session only through
                // setSettings, which gets the complete set with one member altered.
                db::SessionSettings s = c.session->settings();
                s.*member = *on;
                c.session->setSettings(s);
                return true;
            },
            nullptr,
            nullptr};
}

// A switch of the format settings, written straight into the context's structure; a refused value
// leaves the member untouched.
template <typename Member>
cset::Def formatSwitch(const char* key, Member member) {
    return {key,
            hasFormat,
            [member](const RuntimeContext& c) { return onOffText(c.format->*member); },
            [member](const RuntimeContext& c, const QVariant& v) {
                const std::optional<bool> on = switchValue(v);
                if (on) c.format->*member = *on;
                return on.has_value();
            },
            nullptr,
            nullptr};
}

// A one-character format setting, read back as a string of length one so that charValue accepts it
// again on restore.
template <typename Member>
cset::Def formatChar(const char* key, Member member) {
    return {key,
            hasFormat,
            [member](const RuntimeContext& c) { return QString(c.format->*member); },
            [member](const RuntimeContext& c, const QVariant& v) {
                const std::optional<QChar> ch = charValue(v);
                if (ch) c.format->*member = *ch;
                return ch.has_value();
            },
            nullptr,
            nullptr};
}

// Built once, on the first call, and never changed afterwards: each cset keeps a pointer to its
// entry here. Keys must be upper case, four letters long and distinct, since the search stops at
// the first match.
const QList<cset::Def>& definitions() {
    static const QList<cset::Def> defs = {
        sessionSwitch("EXAC", &db::SessionSettings::exact),
        sessionSwitch("NEAR", &db::SessionSettings::nearSeek),
        sessionSwitch("DELE", &db::SessionSettings::deleted),
        sessionSwitch("MULT", &db::SessionSettings::multiLocks),
        sessionSwitch("CENT", &db::SessionSettings::century),
        {"DATE", hasSession,
         [](const RuntimeContext& c) {
             for (const auto& w : kDateWords)
                 if (w.format == c.session->settings().dateFormat)
                     return QVariant(QString::fromLatin1(w.word));
             return QVariant();
         },
         [](const RuntimeContext& c, const QVariant& v) {
             const QString word = v.toString().trimmed().toUpper();
             for (const auto& w : kDateWords) {
                 if (word == QLatin1String(w.word)) {
                     c.session->setDateFormat(w.format);
                     return true;
                 }
             }
             return false;
         },
         nullptr, nullptr},
        formatSwitch("EXCL", &FormatSettings::exclusive),
        formatSwitch("CONF", &FormatSettings::confirm),
        {"CURR", hasFormat,
         [](const RuntimeContext& c) {
             return QVariant(c.format->currencyLeft ? QStringLiteral("LEFT")
                                                    : QStringLiteral("RIGHT"));
         },
         [](const RuntimeContext& c, const QVariant& v) {
             const QString side = v.toString().trimmed().toUpper();
             if (side != QLatin1String("LEFT") && side != QLatin1String("RIGHT")) return false;
             c.format->currencyLeft = side == QLatin1String("LEFT");
             return true;
         },
         [](const RuntimeContext& c) { return QVariant(c.format->currencySymbol); },
         [](const RuntimeContext& c, const QVariant& v) {
             // The length limit applies after trimming. An empty symbol is accepted.
             const QString symbol = v.toString().trimmed();
             if (symbol.size() > 8 || v.typeId() == QMetaType::Bool) return false;
             c.format->currencySymbol = symbol;
             return true;
         }},
        {"DECI", hasFormat, [](const RuntimeContext& c) { return QVariant(c.format->decimals); },
         [](const RuntimeContext& c, const QVariant& v) {
             const std::optional<int> n = numberValue(v);
             // The range is tested after rounding, so "18.4" is taken as 18 and 19 is refused.
             if (!n || *n < 0 || *n > 18) return false;
             c.format->decimals = *n;
             return true;
         },
         nullptr, nullptr},
        {"MARK", hasFormat, [](const RuntimeContext& c) { return QVariant(c.format->mark); },
         [](const RuntimeContext& c, const QVariant& v) {
             // Empty text is allowed here and differs from a blank, so nothing is trimmed.
             const QString mark = v.toString();
             if (mark.size() > 1 || v.typeId() == QMetaType::Bool) return false;
             c.format->mark = mark;
             return true;
         },
         nullptr, nullptr},
        formatChar("POIN", &FormatSettings::point),
        formatChar("SEPA", &FormatSettings::separator),
        {"REPR", hasFormat, [](const RuntimeContext& c) { return QVariant(c.format->reprocess); },
         [](const RuntimeContext& c, const QVariant& v) {
             const std::optional<int> n = numberValue(v);
             if (n) c.format->reprocess = *n;
             return n.has_value();
         },
         nullptr, nullptr},
        {"BELL", hasGlobal, [](const RuntimeContext& c) { return onOffText(c.global->bell); },
         [](const RuntimeContext& c, const QVariant& v) {
             const std::optional<bool> on = switchValue(v);
             if (on) c.global->bell = *on;
             return on.has_value();
         },
         nullptr, nullptr},
        {"CLOC", hasGlobal, [](const RuntimeContext& c) { return QVariant(c.global->clock); },
         [](const RuntimeContext& c, const QVariant& v) {
             const QString word = v.toString().trimmed().toUpper();
             if (word == QLatin1String("OFF")) {
                 c.global->clock = word;
                 return true;
             }
             // ON is only another word for STATUS; reading the setting back never gives "ON".
             if (word == QLatin1String("ON") || word == QLatin1String("STATUS")) {
                 c.global->clock = QStringLiteral("STATUS");
                 return true;
             }
             return false;
         },
         nullptr, nullptr},
        {"HOUR", hasGlobal, [](const RuntimeContext& c) { return QVariant(c.global->hours); },
         [](const RuntimeContext& c, const QVariant& v) {
             const std::optional<int> n = numberValue(v);
             if (!n || (*n != 12 && *n != 24)) return false;
             c.global->hours = *n;
             return true;
         },
         nullptr, nullptr},
        {"DEFA", always, [](const RuntimeContext&) { return QVariant(QDir::currentPath()); },
         [](const RuntimeContext&, const QVariant& v) {
             // A relative name is resolved against the current folder. The change is process-wide,
             // and the order of the tests means it is attempted only for an existing folder.
             const QString folder = v.toString().trimmed();
             return !folder.isEmpty() && QFileInfo(folder).isDir() && QDir::setCurrent(folder);
         },
         nullptr, nullptr},
        {"PATH", hasGlobal,
         [](const RuntimeContext& c) { return QVariant(c.global->searchPath.join(';')); },
         [](const RuntimeContext& c, const QVariant& v) {
             // Without this test a logical true would become a folder named "true". The text
             // replaces the whole path, so empty text clears it; the ";" used by the read function
             // is one of the separators splitPath knows.
             if (v.typeId() == QMetaType::Bool) return false;
             c.global->searchPath = splitPath(v.toString());
             return true;
         },
         nullptr, nullptr},
    };
    return defs;
}

// An argument counts as given when it is valid and not the logical false.
bool given(const QVariant& v) {
    // Because false means "left out", a switch is turned off through set() with the word OFF. The
    // number 0 does count as given, so zero decimals can be set.
    if (!v.isValid() || v.isNull()) return false;
    return v.typeId() != QMetaType::Bool || v.toBool();
}

}  // namespace

// Only the first four letters select the setting: "DECIMALS" finds DECI, while "DEC" finds
// nothing. An empty name leaves the object inert without an error; an unknown or unavailable
// setting raises lerror_. The old values are read here, before any change, and created_ is set
// last because it is what lets the destructor restore.
cset::cset(const RuntimeContext& context, const QString& setCommand) : context_(context) {
    csetcommand_ = setCommand.trimmed().toUpper();
    if (csetcommand_.isEmpty()) return;
    const QString key = csetcommand_.left(4);
    for (const Def& def : definitions()) {
        if (key == QLatin1String(def.key)) {
            def_ = &def;
            break;
        }
    }
    if (!def_ || !def_->available(context_)) {
        lerror_ = true;
        return;
    }
    uoldvalue_ = checkvalue(def_->read(context_));
    if (def_->read1) uoldvalue1_ = def_->read1(context_);
    created_ = true;
}

// If set() refuses, or neither argument is given, created_ is dropped so that the destructor does
// not write the old values back over later changes. The setting itself is unchanged at that point.
cset::cset(const RuntimeContext& context, const QString& setCommand, const QVariant& argument1,
           const QVariant& argument2, bool disableRestore)
    : cset(context, setCommand) {
    if (created_ && !set(argument1, argument2, disableRestore)) created_ = false;
}

cset::~cset() {
    if (created_ && !lnorestore_) restore();
}

bool cset::set(const QVariant& argument1, const QVariant& argument2, bool disableRestore) {
    if (!def_ || (!given(argument1) && !given(argument2))) return false;
    // Check both before changing anything, so a refused value leaves all as it was.
    const QVariant before = def_->read(context_);
    // Taken afresh on each call, unlike uoldvalue_, so a refusal undoes this call alone and an
    // earlier accepted set() stays in force.
    const QVariant before1 = def_->read1 ? def_->read1(context_) : QVariant();
    bool ok = true;
    // The further value is written first. For CURRENCY with "MIDDLE" and "EUR", the symbol becomes
    // EUR, "MIDDLE" is then refused, and the block below puts the old symbol back. A second
    // argument for a setting without write1 is refused at once.
    if (given(argument2)) ok = def_->write1 && def_->write1(context_, argument2);
    if (ok && given(argument1)) ok = def_->write(context_, argument1);
    if (!ok) {
        def_->write(context_, before);
        if (def_->write1) def_->write1(context_, before1);
        lerror_ = true;
        return false;
    }
    // Reached only for an accepted change; a refused one leaves the restore as it was.
    if (disableRestore) disablerestore();
    return true;
}

// The value in force now, not the one found at creation; invalid when the name matched no setting.
QVariant cset::get() const {
    return def_ ? def_->read(context_) : QVariant();
}

// Goes back to the values found at creation, however many set() calls came between. It does not
// look at lnorestore_; only the destructor does, so an explicit call still restores.
void cset::restore() {
    if (!def_) return;
    if (def_->write1) def_->write1(context_, uoldvalue1_);
    def_->write(context_, uoldvalue_);
}

// Turns a logical value into the ON or OFF word that switchValue takes back on restore; other
// values, such as the number of decimals, pass unchanged.
QVariant cset::checkvalue(const QVariant& value) const {
    if (value.typeId() == QMetaType::Bool) return onOffText(value.toBool());
    return value;
}

}  // namespace torq::framework
