// An application object for tests of forms and screens: settings kept in
// memory, no login, no screen of its own, and an event loop that tests end.
#pragma once

#include <QMap>
#include <QStringList>
#include <memory>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/security.h"
#include "framework/settings_store.h"

namespace torq::framework::testing {

// Settings in memory; names compare without regard to case, and an empty
// value reads as the default, as in the INI store.
class MemorySettings : public csystemsetting {
  public:
    QString get(const QString& section, const QString& entry,
                const QString& defaultValue = QString()) const override;
    using csystemsetting::set;
    bool set(const QString& section, const QString& entry, const QString& value) override;

  private:
    QMap<QString, QString> values_;
};

class TestApplication : public capplication {
    Q_OBJECT

  public:
    // Creates and initialises the object; `env.settings` and `env.globals`
    // default to the object's own.
    explicit TestApplication(ApplicationEnvironment env = {});
    ~TestApplication() override;

    MemorySettings settings;
    AppGlobals appGlobals;
    // With lsecurity on, the login signs this user in without asking (an
    // empty id: the login is cancelled).
    QString signedInUser;
    QStringList openedForms;   // classes openForm was asked for
    bool modalActive = false;  // what activeFormIsModal answers

  protected:
    std::unique_ptr<csecurity> createSecurity() override;
    void openForm(const QString& className) override { openedForms << className; }
    void runEventLoop() override {}
    void endEventLoop() override {}
    bool releaseforms() override { return true; }
    bool activeFormIsModal() const override { return modalActive; }

  private:
    static ApplicationEnvironment withDefaults(ApplicationEnvironment env, TestApplication* self);
};

}  // namespace torq::framework::testing
