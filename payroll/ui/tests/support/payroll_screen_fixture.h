// Test support for the payroll screens: a payroll test company (`Base`, the
// payroll fixture or one built on it) with an application whose company is
// kCompany, scripted message boxes, a status bar to read, a form registry
// and the form a test opens, released at the end; and typing into a box as
// the user does. Header only.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QVariant>
#include <memory>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "support/payroll_fixture.h"

namespace torq::payroll::testing {

// Types `text` over the box's value and leaves it as the user does; false
// when the box kept the focus. A date is put in whole.
inline bool typeInto(framework::ui::ctextbox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (box->valueType() == Type::Date)
        box->setText(text);
    else
        QTest::keyClicks(box, text);
    const bool left = box->validate();
    if (left) emit box->editingFinished();
    QCoreApplication::processEvents();
    return left;
}

template <class Base>
class PayrollScreenTest : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        context.app = &app;
        context.messages = &messages;
        context.location = &*this->location_;
        context.forms = &registry;
        context.host = &host;
    }
    void TearDown() override {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
        Base::TearDown();
    }
    // Opens the form `name` (released first: any form opened before); null
    // when it does not start.
    template <class Form>
    Form* open(const char* name, QVariant* argument = nullptr) {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset(registry.create(name, context, argument));
        if (!form_->start()) form_.reset();
        return static_cast<Form*>(form_.get());
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost host;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<framework::ui::cbaseform> form_;
};

}  // namespace torq::payroll::testing
