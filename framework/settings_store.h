// The settings store: small text values by section and entry (preferences,
// window and toolbar positions, runtime switches). The application object
// owns one store; every other part of the system reads and writes settings
// through it. Section and entry names compare without regard to case.
#pragma once

#include <QString>

namespace torq::framework {

// Abstract store: `get` returns the entry's text or `defaultValue` when the
// entry is missing; `set` returns true when the value was written.
class csystemsetting {
  public:
    virtual ~csystemsetting() = default;
    virtual QString get(const QString& section, const QString& entry,
                        const QString& defaultValue = QString()) const = 0;
    virtual bool set(const QString& section, const QString& entry, const QString& value) = 0;
    // Writes a number as its text: rounded half away from zero to a whole
    // number and right-aligned in ten characters (7 is nine blanks and "7");
    // a number wider than ten characters is written whole.
    virtual bool set(const QString& section, const QString& entry, double number);
};

// The text a number is stored as (see csystemsetting::set).
QString settingNumberText(double number);

// The INI store: one text file of "[section]" lines, each followed by
// "entry=value" lines. Nothing is cached: every get reads the file anew and
// every set rewrites it at once, through a temporary file renamed over the
// old one, so a crash never leaves a half-written file. Values read back cut
// to their first 255 characters; an empty value reads as the default, and
// so does a missing file, section or entry.
//
// There is no registry store on this platform: settings always live in an
// INI file, in the user's own configuration folder.
class cinifile : public csystemsetting {
  public:
    // `fileName` is the file used when a call names none. A relative name is
    // taken from `folder`, or when that is empty from the user's configuration
    // folder (QStandardPaths::AppConfigLocation), never from the current
    // folder. A name beginning "WIN.INI" (any case) means the user's general
    // profile file, systemProfilePath(), wherever it is asked for.
    explicit cinifile(const QString& fileName = QStringLiteral("WIN.INI"),
                      const QString& folder = QString());

    // The full path of the store's file.
    const QString& fileName() const { return file_; }
    // The full path a file name stands for under this store's rules.
    QString resolve(const QString& fileName) const;
    // The user's general profile: "win.ini" in the user's generic
    // configuration folder (QStandardPaths::GenericConfigLocation).
    static QString systemProfilePath();

    QString get(const QString& section, const QString& entry,
                const QString& defaultValue = QString()) const override;
    // The same, from another file (resolved as above).
    QString get(const QString& section, const QString& entry, const QString& defaultValue,
                const QString& iniFile) const;

    using csystemsetting::set;
    // Creates the file, the section and the entry as needed. Refuses (false,
    // nothing written) an empty section or entry, a section holding "[" or
    // "]", an entry holding "=", and any name or value holding a line break,
    // since they would change other entries when the file is read back.
    // False as well when the file cannot be written; the old file then stays.
    bool set(const QString& section, const QString& entry, const QString& value) override;
    bool set(const QString& section, const QString& entry, const QString& value,
             const QString& iniFile);

  private:
    QString folder_;
    QString file_;
};

}  // namespace torq::framework
