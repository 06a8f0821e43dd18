// Test support for the two customer look-ups (cu_srch and misc/cu_srch2): a
// customer company, the test application with the connected company's
// globals, a form registry in which the screens a look-up opens are
// recorders, the look-up started as DoForm starts it, the search typed and
// rows chosen, and what the lists show and the look-up hands back. Header
// only.
#pragma once

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "customers/tests/support/customer_company.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"

namespace torq::customers::ui::testing {

using namespace customers::testing;

// The size a screen is designed at: its own, or, where the test screen is too
// small for it and its controls scroll, the size of the page they are on.
inline QSize designedSize(const framework::ui::cbaseform& form) {
    if (const QScrollArea* scroll = form.scrollArea())
        return scroll->widget()->minimumSize().expandedTo(form.size());
    return form.size();
}

// `Form` is the look-up, registered as `formClass`. The company's own rows
// (de001 and the others) are each test's to add.
template <class Form>
class LookupScreenTest : public ::testing::Test {
  protected:
    explicit LookupScreenTest(const char* formClass) : formClass_(formClass) {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
    }

    // `name` opens a recorder that notes it in `opened`.
    void registerRecorder(const QString& name) {
        registry.add(
            name, framework::testing::answering(
                      [this, name](QVariant* argument) -> std::optional<QVariant> {
                          opened << name + (argument && argument->isValid()
                                                ? " " + framework::testing::argumentText(argument)
                                                : QString());
                          return std::optional<QVariant>();
                      }));
    }

    // Opens the look-up as DoForm starts it, without waiting on its loop.
    Form& start(QVariant* argument) {
        form = std::make_unique<Form>(context, argument);
        form->setFormClass(formClass_);
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    // The search text typed and Enter pressed.
    void type(const QString& text) {
        form->txtSearch->setFocus();
        form->txtSearch->setText(text);
        QTest::keyClick(form->txtSearch, Qt::Key_Return);
    }

    static void selectRow(framework::ui::cgrid* list, int row) {
        list->clearSelection();
        list->selectRow(row);
    }

    // The customer numbers of `rows`, trimmed.
    template <class Row>
    static QStringList numbers(const std::vector<Row>& rows) {
        QStringList out;
        for (const Row& r : rows) out << QString::fromStdString(r.cu1d9).trimmed();
        return out;
    }
    // Those of the main list as it is shown.
    QStringList listed() const { return numbers(form->shownRows()); }

    // The result handed back when the form closed.
    QVariant result() const {
        EXPECT_TRUE(form->isReleased());
        return form->uRetVal();
    }

    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    QStringList opened;
    std::unique_ptr<Form> form;

  private:
    QString formClass_;
};

}  // namespace torq::customers::ui::testing
