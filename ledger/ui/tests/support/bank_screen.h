// Test support for the bank reconciliation's screens: the reconciliation
// fixture's company with the application, the scripted message boxes, a
// form registry and a status bar the screens are opened with. Header only.
#pragma once

#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/tests/support/bank_rec_company.h"

namespace torq::ledger::ui::testing {

class BankScreenTest : public bank_testing::BankRecCompany {
  protected:
    void SetUp() override {
        BankRecCompany::SetUp();
        app.appGlobals.gcdealercode = bank_testing::kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::testing::StatusBarHost host;
    framework::ui::FormContext context;
};

}  // namespace torq::ledger::ui::testing
