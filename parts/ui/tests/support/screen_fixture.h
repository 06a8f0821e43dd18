// Test support for the parts screens: a form that answers at once as a
// picker would, and the fixture of the batch screens (receipts and
// withdrawals, returns, the adjustment screen): the parts installation, the
// test application with the company's globals, the batch forms registered
// with a part search that answers at once, and the screen started as DoForm
// starts it. Header only.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <memory>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "parts/tests/support/parts_fixture.h"
#include "parts/ui/parts_batch_screen.h"

namespace torq::parts::ui::testing {

using namespace parts::testing;
using framework::ui::FormContext;
namespace mb = framework::mb;

// A decimal as a test writes it: d("2.000").
inline Decimal d(const char* text) {
    return Decimal::parse(text);
}

// `Form` is the batch screen under test. The part search misc/partsrch
// answers `searchAnswer` ("EXIT" unless a test says otherwise).
template <class Form>
class BatchScreenTest : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "TEST DEALER";
        app.appGlobals.gcid = "CLERK";
        registerPartBatchForms(registry);
        registry.add("misc/partsrch",
                     framework::testing::answering(
                         [this](QVariant*) -> std::optional<QVariant> { return searchAnswer; }));
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
    }
    void TearDown() override {
        form.reset();
        PartsTest::TearDown();
    }

    // `screen` started as the form `formClass`.
    Form& start(std::unique_ptr<Form> screen, const char* formClass) {
        form = std::move(screen);
        form->setFormClass(formClass);
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    QString searchAnswer = "EXIT";
    std::unique_ptr<Form> form;
};

}  // namespace torq::parts::ui::testing
