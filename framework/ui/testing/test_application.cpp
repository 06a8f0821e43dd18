// The test application object and its in-memory settings.
#include "framework/ui/testing/test_application.h"

#include "framework/security.h"
#include "framework/ui/program_style.h"

namespace torq::framework::testing {

namespace {
QString key(const QString& section, const QString& entry) {
    return section.toUpper() + '\n' + entry.toUpper();
}
}  // namespace

QString MemorySettings::get(const QString& section, const QString& entry,
                            const QString& defaultValue) const {
    const QString value = values_.value(key(section, entry));
    return value.isEmpty() ? defaultValue : value;
}

bool MemorySettings::set(const QString& section, const QString& entry, const QString& value) {
    values_.insert(key(section, entry), value);
    return true;
}

ApplicationEnvironment TestApplication::withDefaults(ApplicationEnvironment env,
                                                     TestApplication* self) {
    // Members are not constructed yet here; only their addresses are taken.
    if (!env.settings) env.settings = &self->settings;
    if (!env.globals) env.globals = &self->appGlobals;
    return env;
}

TestApplication::TestApplication(ApplicationEnvironment env)
    : capplication(withDefaults(env, this)) {
    // The screens under test behave as the program's do.
    ui::useProgramStyle();
    lsecurity = false;
    csecurityclass = "TESTSECURITY";
    init();
}

TestApplication::~TestApplication() = default;

namespace {

// A signed-in user allowed everything that has a security name.
class SignedIn : public csecurity {
  public:
    explicit SignedIn(QString user) : user_(std::move(user)) {}
    QString cUserId() const override { return user_; }
    bool lAdministrator() const override { return false; }
    bool lGroupManager() const override { return false; }
    int GetPermission(const QString& name) const override {
        return name.isEmpty() ? security::kNoRestriction : security::kAllowed;
    }
    void SetSecurity(QObject*) const override {}
    void Logout() override {}

  private:
    QString user_;
};

}  // namespace

std::unique_ptr<csecurity> TestApplication::createSecurity() {
    if (signedInUser.isEmpty()) return nullptr;
    return std::make_unique<SignedIn>(signedInUser);
}

}  // namespace torq::framework::testing
