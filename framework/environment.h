// The runtime environment: the settings every data session and the whole
// program run with (exact or prefix comparison, deleted rows hidden, near
// seek, century, date format, separators, decimals, currency, bell, the
// current folder and search path), given defined values at start and put
// back as they were at the end; and `cset`, a scope guard that changes one
// setting for as long as it lives.
//
// Settings the original platform had and nothing here reads stay inert and
// are not modelled: TALK, ANSI, BLOCKSIZE, CARRY, COLLATE, DATABASE,
// DELIMITERS, FIELDS, FIXED, LOCK, MEMOWIDTH, NULL, SAFETY, SYSFORMATS and
// UNIQUE of a session; ALTERNATE, APLABOUT, BLINK, BRSTATUS, CLEAR,
// COMPATIBLE, CONSOLE, CPCOMPILE, CPDIALOG, CURSOR, DEBUG, DEVELOPMENT,
// DEVICE, DOHISTORY, ECHO, ESCAPE, FDOW, FORMAT, FULLPATH, FWEEK, HEADINGS,
// HELP, HELPFILTER, INTENSITY, KEYCOMP, LIBRARY, LOGERRORS, MACDESKTOP,
// MACHELP, MACKEY, MARGIN, NOTIFY, ODOMETER, OLEOBJECT, OPTIMIZE, PALETTE,
// PRINTER, READBORDER, REFRESH, RESOURCE, SCOREBOARD, SECONDS, SHADOWS,
// SPACE, STATUS, STATUS BAR, STICKY, TEXTMERGE, TOPIC, TOPIC ID, TYPEAHEAD
// and UDFPARMS of the program, and class libraries and procedure files.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "framework/container.h"

namespace torq::db {
class Session;
struct SessionSettings;
}  // namespace torq::db

namespace torq::framework {

class csystemsetting;
class StatusText;
struct AppGlobals;

// The settings of a data session that the table engine does not hold but
// the screens and the display of values read. The engine's own ones
// (EXACT, DELETED, NEAR, CENTURY, DATE, MULTILOCKS) live in db::Session.
struct FormatSettings {
    bool confirm = true;                 // CONFIRM: a full field is left only by an explicit key
    bool currencyLeft = true;            // CURRENCY LEFT / RIGHT of the amount
    QString currencySymbol = "$";        // CURRENCY TO
    int decimals = 2;                    // DECIMALS: least decimals shown for computed numbers
    bool exclusive = false;              // EXCLUSIVE: tables open exclusively unless told otherwise
    QString mark;                        // MARK: date separator; empty: the date format's own
    QChar point = QLatin1Char('.');      // POINT: decimal point
    QChar separator = QLatin1Char(',');  // SEPARATOR: thousands separator
    int reprocess = 1;                   // REPROCESS: further lock attempts before the error

    friend bool operator==(const FormatSettings&, const FormatSettings&) = default;
};

// The settings of the whole program. The current folder is the process's
// own (QDir::current()).
struct GlobalSettings {
    bool bell = true;          // BELL: warning sound
    QString clock = "STATUS";  // CLOCK: "STATUS" (in the status bar) or "OFF"
    int hours = 12;            // HOURS: 12- or 24-hour times
    QString sound;             // BELL TO: the warning sound's file; empty: the default sound
    QStringList searchPath;    // PATH: folders searched for bare file names

    friend bool operator==(const GlobalSettings&, const GlobalSettings&) = default;
};

// What the environments and `cset` act on. Any part may be null; a setting
// whose part is missing cannot be read or changed.
struct RuntimeContext {
    db::Session* session = nullptr;
    FormatSettings* format = nullptr;
    GlobalSettings* global = nullptr;
};

// Where the environments read their switches and the start-up's saved values.
struct EnvironmentSources {
    RuntimeContext runtime;
    // Read for "On Off Settings" ("SET CONFIRM", "SET BELL", "SET CLOCK");
    // null: every switch takes its default.
    const csystemsetting* settings = nullptr;
    // gcOldDir and gcOldPath: the folder and search path from before the
    // start-up changed them; null or empty: the ones in force at creation.
    const AppGlobals* globals = nullptr;
    // Shows the initialising text while the global environment is set.
    StatusText* status = nullptr;
};

// The application object implements this so that the environment it
// creates by class name ("CGlobalEnvironment") finds its sources.
class EnvironmentHost {
  public:
    virtual ~EnvironmentHost() = default;
    virtual EnvironmentSources environmentSources() const = 0;
};

// Base of the environments: creation (init) saves the values found and then
// applies its own; destruction puts the saved values back. Only inside a
// form (an ancestor carrying the forms' "cformclass" property) may an
// environment with `lsaveoldsettings` false (a business object's) apply its
// values and restore nothing; outside any form the values are always saved,
// so nothing outside a form can leave settings changed behind it.
class cenvironment : public ccontainer {
    Q_OBJECT
  public:
    bool init() override;
    bool lsaveoldsettings = true;

    virtual void saveoldsettings() = 0;
    virtual void set() = 0;
    virtual void reset() = 0;

  protected:
    cenvironment(EnvironmentSources sources, bool saveOld, QObject* parent);
    // Called by the destructors of subclasses: reset() when values were saved.
    void finish();

    // The text of an "On Off Settings" entry, upper-cased, or `fallback`.
    QString onOff(const char* entry, const char* fallback) const;

    EnvironmentSources sources_;
    bool saved_ = false;
};

// The settings of one data session: the engine's settings of
// `sources.runtime.session` and the `format` settings beside it. Defaults:
// EXACT off, DELETED on, NEAR off, CENTURY off, DATE AMERICAN, MULTILOCKS on,
// EXCLUSIVE off, CONFIRM from "SET CONFIRM" (ON when missing), CURRENCY "$"
// on the left, DECIMALS 2, MARK the date format's own, POINT ".", SEPARATOR
// ",", REPROCESS 1.
class csessionenvironment : public cenvironment {
    Q_OBJECT
  public:
    explicit csessionenvironment(EnvironmentSources sources, bool saveOld = true,
                                 QObject* parent = nullptr);
    ~csessionenvironment() override;

    void saveoldsettings() override;
    void set() override;
    void reset() override;

  private:
    std::unique_ptr<db::SessionSettings> oldSession_;
    FormatSettings oldFormat_;
};

// The settings of the whole program, with the default session's
// environment as its member `oSessionEnvironment` (created and applied
// first, put back last). Defaults: BELL from "SET BELL" (ON when missing),
// CLOCK from "SET CLOCK" ("STATUS" when missing; "ON" counts as "STATUS"),
// HOURS 12. The current folder and search path are not changed, only put
// back at the end (from gcOldDir and gcOldPath when the start-up set them;
// a folder that no longer exists is not put back).
class cglobalenvironment : public cenvironment {
    Q_OBJECT
  public:
    explicit cglobalenvironment(EnvironmentSources sources, QObject* parent = nullptr);
    ~cglobalenvironment() override;

    bool init() override;
    void saveoldsettings() override;
    void set() override;
    void reset() override;

    csessionenvironment* oSessionEnvironment() const { return session_; }

  private:
    csessionenvironment* session_ = nullptr;
    GlobalSettings oldGlobal_;
    QString oldFolder_;
    QStringList oldPath_;
};

// Changes one setting for as long as it lives. The setting is named as the
// program asks for it ("Near", "EXACT", "Decimals"; only its first four
// letters count) and is one of EXACT, NEAR, DELETED, MULTILOCKS, CENTURY,
// DATE, EXCLUSIVE, CONFIRM, CURRENCY, DECIMALS, MARK, POINT, SEPARATOR,
// REPROCESS, BELL, CLOCK, HOURS, DEFAULT (the current folder) and PATH.
//
// Values: switches take "ON" / "OFF" (any case) or true; DATE a format word
// ("AMERICAN", "BRITISH", "GERMAN" ...); CURRENCY "LEFT" / "RIGHT", its
// symbol as the second argument; CLOCK "STATUS", "ON" (as STATUS) or "OFF";
// DECIMALS (0..18), REPROCESS and HOURS (12, 24) numbers; MARK, POINT and
// SEPARATOR one character (MARK also empty); DEFAULT an existing folder;
// PATH folders joined by ";" or ",". An argument that is invalid, null or
// false counts as not given.
//
// A guard is not created (it converts to false and does nothing) when the
// name is empty or no setting, when the part of the context the setting
// lives in is missing, or when a given value cannot be applied. When it
// goes it puts back the value (and the currency symbol) found at creation,
// unless restoring was disabled. Nested guards unwind in reverse order.
class cset {
  public:
    cset(const RuntimeContext& context, const QString& setCommand);
    cset(const RuntimeContext& context, const QString& setCommand, const QVariant& argument1,
         const QVariant& argument2 = QVariant(), bool disableRestore = false);
    ~cset();
    cset(const cset&) = delete;
    cset& operator=(const cset&) = delete;

    explicit operator bool() const { return created_; }

    // Applies the arguments (the second one first); false, with lerror()
    // set and nothing changed, when one cannot be applied or none is given.
    bool set(const QVariant& argument1, const QVariant& argument2 = QVariant(),
             bool disableRestore = false);
    // The setting's value now.
    QVariant get() const;
    // Puts back the values found at creation.
    void restore();
    void disablerestore() { lnorestore_ = true; }
    // The value in the form restore() applies ("ON"/"OFF", a number, a word).
    QVariant checkvalue(const QVariant& value) const;
    const QString& getsetcommand() const { return csetcommand_; }
    bool lerror() const { return lerror_; }
    const QVariant& uoldvalue() const { return uoldvalue_; }
    const QVariant& uoldvalue1() const { return uoldvalue1_; }

    // One setting's reader and writer (defined with the setting table).
    struct Def;

  private:
    RuntimeContext context_;
    const Def* def_ = nullptr;
    QString csetcommand_;
    QVariant uoldvalue_;
    QVariant uoldvalue1_;
    bool created_ = false;
    bool lerror_ = false;
    bool lnorestore_ = false;
};

}  // namespace torq::framework
