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
};

}  // namespace torq::framework
