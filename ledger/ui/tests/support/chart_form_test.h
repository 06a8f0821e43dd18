// Test support for the chart of accounts screens: a company of the
// two-company fixture, an application object signed in to it, scripted
// message boxes, the screens registered by name with a scripted account
// picker, and small drivers that act as a user would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "framework/app_globals.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/tests/support/chart_company.h"
#include "ledger/ui/chart_forms.h"
#include "ledger/ui/gl_frm.h"
#include "platform/testing/program_files.h"

namespace torq::ledger::ui::chart_testing {

using framework::testing::whenShown;
using ledger::chart_testing::amount;
using ledger::chart_testing::ChartCompany;
using ledger::chart_testing::kCompany;
using ledger::chart_testing::kLaterCompany;
using ledger::chart_testing::kOtherCompany;
using ledger::chart_testing::text;

// Chooses the item of a drop-down list showing `item`, as a user's click does.
inline void choose(framework::ui::ccombobox* box, const QString& item) {
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The items a drop-down list shows.
inline QStringList items(const framework::ui::ccombobox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

inline QStringList qtexts(const std::vector<std::string>& in) {
    QStringList out;
    for (const std::string& s : in) out << QString::fromStdString(s);
    return out;
}

// Puts the focus in `box`, types `keys` over what it holds and leaves it for
// `next`.
inline void typeInto(QLineEdit* box, const QString& keys, QWidget* next) {
    box->setFocus();
    QCoreApplication::processEvents();
    box->selectAll();
    QTest::keyClicks(box, keys);
    next->setFocus();
    QCoreApplication::processEvents();
}

class ChartFormTest : public ::testing::Test {
  protected:
    ChartFormTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        registerChartForms(registry);
        registry.add("GL_SRCH",
                     framework::testing::answering([this](QVariant*) -> std::optional<QVariant> {
                         long long answer = 0;
                         if (picks.empty()) {
                             ADD_FAILURE() << "account picker opened unexpectedly";
                         } else {
                             answer = picks.front();
                             picks.pop_front();
                         }
                         return QVariant::fromValue(answer);
                     }));
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        // The installation's output folder holds the listing's layout.
        const std::filesystem::path output = company.root() / "output";
        std::filesystem::create_directories(output);
        std::filesystem::copy_file(
            torq::testing::programFiles() / "output/GL01_rpt.lay",
            output / "GL01_rpt.lay");
    }

    // Opens the account master on its own window, active, as DoForm starts it.
    GL_FRM& open() {
        form = std::make_unique<GL_FRM>(context, nullptr);
        form->setFormClass("misc/gl_frm");
        EXPECT_TRUE(form->start());
        form->show();
        activate();
        return *form;
    }

    // Makes the form the active window again, as the window system does when
    // a dialog over it closes.
    void activate() {
        QApplication::setActiveWindow(form.get());
        (void)QTest::qWaitForWindowActive(form.get());
    }

    // Shows account row `recno` as Modify does, the picker choosing it.
    void show(long long recno) {
        picks.push_back(recno);
        form->cmdModify->click();
        activate();
    }

    // A box of a year page (1 to 5) by its name.
    framework::ui::ctextbox* box(int page, const char* name) const {
        return form->pages[size_t(page - 1)].page->findChild<framework::ui::ctextbox*>(name);
    }

    ChartCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::deque<long long> picks;  // what the next account pickers return
    std::unique_ptr<GL_FRM> form;
};

}  // namespace torq::ledger::ui::chart_testing
