// Test support for the service screens: a company in a scratch folder on
// the run's backend with the system tables, the shell's tables and counters
// and the tables of the subsystems a test names, the location "COMPANY",
// the application globals of the company code and the form context over
// them.
#pragma once

#include <QTemporaryDir>
#include <initializer_list>
#include <optional>
#include <string>

#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"

namespace torq::service::ui::testing {

using DeclareTables = void (*)(db::Catalogue&);

class ServiceCompany {
  protected:
    // `tables`: the declarations of the subsystems the test reaches, in
    // order; `company` becomes gcdealercode.
    ServiceCompany(std::initializer_list<DeclareTables> tables, const char* company);
    ~ServiceCompany();

    QTemporaryDir dir;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
};

}  // namespace torq::service::ui::testing
