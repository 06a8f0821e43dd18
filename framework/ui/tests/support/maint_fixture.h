// A small company for the maintenance-form and child-object tests: six heads
// mf001 ("alpha 1" to "alpha 3", "beta 1" to "beta 3"; a name "BAD" is
// refused), their lines mf002 (two for H1, one for H2; a text "BAD" is
// refused), and the view lv_mf over the heads whose names begin with its
// one parameter pname. Cursor and environment classes for each.
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/data_behaviours.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/database.h"

namespace torq::framework::testing {

// A behaviour that counts the requeries of its object.
class RequeryCounting : public cdatabehavior {
    Q_OBJECT
  public:
    using cdatabehavior::cdatabehavior;
    Q_INVOKABLE int requery();
    static inline int requeries = 0;
};

// Cursor classes: mf001 (row buffered, in key order), mf002 (row buffered
// mode 3), mf002p (mode 4), mf002t (mode 5), v_mf (the view, opened without
// rows). Environments: MfHeadEnv (heads and lines, related by key),
// MfHead4Env (heads and mf002p), MfHeadOnlyEnv, MfLineEnv, MfLine4Env,
// MfLineTEnv, MfViewEnv.
void registerMaintClasses();

// A company with the tables above, seeded, on the backend of the run.
class MaintCompany {
  public:
    MaintCompany();
    ~MaintCompany();
    const db::Location& location() const { return *location_; }
    // What another connection reads: the name of head `key` ("<none>"
    // without it) and the number of lines of the head.
    std::string storedName(const std::string& key) const;
    long long storedLines(const std::string& key) const;

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
};

}  // namespace torq::framework::testing
