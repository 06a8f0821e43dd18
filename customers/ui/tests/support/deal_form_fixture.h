// Test support for the deal sub-forms: a customer company, the test
// application with the connected company's globals, a form registry with
// the deal forms, and an opener that starts a form by its registered name
// and activates its window. Header only.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "customers/tests/support/customer_company.h"
#include "customers/ui/deal_subform.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "shell/ui/lookup_form.h"

namespace torq::customers::ui::testing {

using namespace customers::testing;

class DealFormTest : public ::testing::Test {
  protected:
    DealFormTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        shell::ui::addLookupObjectClasses();
        registerDealForms(forms);
    }
    ~DealFormTest() override {
        for (QPointer<framework::ui::cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<framework::ui::cbaseform>& f : opened) delete f.data();
    }

    // Starts `className` with `argument`; null when it refused to start.
    template <class Form>
    Form* open(const QString& className, QVariant argument) {
        framework::ui::cbaseform* form = forms.create(className, context, &argument);
        EXPECT_NE(nullptr, form) << className.toStdString();
        if (!form) return nullptr;
        form->setFormClass(className);
        opened << form;
        if (!form->start()) return nullptr;
        form->show();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        QCoreApplication::processEvents();
        return dynamic_cast<Form*>(form);
    }

    // A deal of customer `number` with its cu001 fields.
    long long deal(const std::string& number, db::FieldValues more = {}) {
        db::FieldValues values = {
            {"cu102", text("JANE")}, {"cu103", text("Q")}, {"cu104", text("DOE")}};
        values.insert(values.end(), more.begin(), more.end());
        return company.customer(number, "", values);
    }

    // The value of `field` of the deal's row in `table` as another user
    // reads it now.
    Value stored(const std::string& table, const std::string& customer, const std::string& field) {
        auto reader = company.newSession();
        db::Cursor& c = reader->use(table);
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text(table == "cu002" ? "cu201" : "cu301") == customer) return c.value(field);
        return Value::character("<missing row>");
    }
    long long rows(const std::string& table) {
        auto reader = company.newSession();
        return reader->use(table).recordCount();
    }

    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    QList<QPointer<framework::ui::cbaseform>> opened;
};

}  // namespace torq::customers::ui::testing
