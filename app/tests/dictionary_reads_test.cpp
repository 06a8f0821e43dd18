// The data dictionary's reads in the running program: every screen's
// controls are configured alike whether the meta manager keeps what it read
// or reads the tables for each control, and a change made on the Data
// Dictionary screen's meta manager shows on the next form opened.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "framework/ui/testing/printers.h"

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/dictionary/control_properties.h"
#include "framework/dictionary/meta_factory.h"
#include "framework/dictionary/metamgr.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "support/screen_walk.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;

namespace {

const QString kPassword = "Tr0ub4dor&3";

// What the dictionary sets on a control.
const char* const kConfigured[] = {
    "iMDXId",        "Caption",       "ToolTipText",   "InputMask",     "Format",
    "StatusBarText", "cSearchTag",    "ReadOnly",      "lQuickFind",    "lAllowEmpty",
    "cSecurity",     "nLookupType",   "cLookupCursor", "cLookupDBC",    "cLookupTagExpr",
    "cLookupFields", "cLookupUpdate", "cLookupPost",   "cLookupFilter", "lLUUseSelect"};

// The configured properties of every control of a form that has a row id,
// by the names of the control and its parents (and which of that name it
// is: a list may show more rows on the second opening).
using Controls = std::map<QString, QStringList>;

Controls configuredControls(const ui::cbaseform* form) {
    Controls out;
    std::map<QString, int> named;
    for (const QObject* o : form->findChildren<QObject*>()) {
        if (!dictionary::hasControlProperty(o, "iMDXId")) continue;
        QString path = o->objectName();
        for (const QObject* p = o->parent(); p && p != form; p = p->parent())
            path = p->objectName() + '/' + path;
        QStringList values;
        for (const char* name : kConfigured)
            if (dictionary::hasControlProperty(o, name))
                values << QString("%1=%2").arg(name,
                                               dictionary::controlProperty(o, name).toString());
        out[QString("%1 #%2").arg(path).arg(++named[path])] = values;
    }
    return out;
}

class DictionaryReadsTest : public app::testing::StartupFixture {
  protected:
    DictionaryReadsTest() : StartupFixture(900000) {}

    dictionary::MetaMgr& meta() {
        dictionary::MetaMgr* m = dictionary::metaManagerOf(running->goApp());
        EXPECT_NE(nullptr, m);
        return *m;
    }

    // Opens the screens of the main menu and every other registered one in
    // turn, noting the configured controls of each form that opens, then
    // closes them.
    std::map<QString, Controls> walk(const ui::FormContext& context, ui::MainWindow& window) {
        std::map<QString, Controls> seen;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* form = qobject_cast<ui::cbaseform*>(modal)) {
                seen[form->formClass()] = configuredControls(form);
                form->release();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
        app::testing::walkEveryScreen(context, window, [&](const app::testing::ScreenStep& s) {
            using Kind = app::testing::ScreenStep::Kind;
            if (s.kind != Kind::MainMenu && s.kind != Kind::ByName) return;
            const QList<ui::cbaseform*> before = window.openForms();
            closer.start();
            s.open();
            QApplication::processEvents();
            closer.stop();
            for (ui::cbaseform* form : window.openForms()) {
                if (before.contains(form)) continue;
                seen[form->formClass()] = configuredControls(form);
                form->release();
            }
            QApplication::processEvents();
        });
        return seen;
    }
};

}  // namespace

TEST_F(DictionaryReadsTest, EveryScreenIsConfiguredAlikeWithAndWithoutKeptReads) {
    Startup startup(options());
    running = &startup;
    // The screens open without their callers' values: what they say then is
    // not what is looked at here.
    messages.escapeUnexpected = true;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    whenSignedIn([&](int) {
        const ui::FormContext context = startup.goApp()->formContext();
        ui::MainWindow& window = startup.mainWindow();
        meta().lkeepreads = false;
        const std::map<QString, Controls> read = walk(context, window);
        meta().lkeepreads = true;
        const std::map<QString, Controls> kept = walk(context, window);
        EXPECT_LT(100u, read.size());
        int configured = 0;
        for (const auto& [form, controls] : read) {
            const auto other = kept.find(form);
            ASSERT_NE(kept.end(), other) << form.toStdString();
            EXPECT_EQ(controls, other->second) << form.toStdString();
            if (!controls.empty()) ++configured;
        }
        EXPECT_LT(20, configured);
        messages.expect("Exit Torq?", mb::kAnswerYes);
        window.close();
    });
    EXPECT_EQ(0, startup.run());
}

TEST_F(DictionaryReadsTest, AFormOpenedAfterADataDictionaryChangeShowsIt) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    whenSignedIn([&](int) {
        const ui::FormContext context = startup.goApp()->formContext();
        ui::MainWindow& window = startup.mainWindow();
        // Opens the repair order, modal or not, hands it to `look` and
        // closes it again.
        const auto inspect = [&](const std::function<void(ui::cbaseform*)>& look) {
            const QList<ui::cbaseform*> before = window.openForms();
            bool looked = false;
            QTimer closer;
            closer.setInterval(10);
            QObject::connect(&closer, &QTimer::timeout, [&] {
                if (auto* form = qobject_cast<ui::cbaseform*>(QApplication::activeModalWidget())) {
                    look(form);
                    looked = true;
                    form->release();
                }
            });
            closer.start();
            ui::DoForm(context, "OEFORM");
            QApplication::processEvents();
            closer.stop();
            for (ui::cbaseform* form : window.openForms()) {
                if (before.contains(form)) continue;
                look(form);
                looked = true;
                form->release();
            }
            QApplication::processEvents();
            EXPECT_TRUE(looked);
        };
        const QString tip = "A tip from the dictionary";
        // The first control with a row id and a tool tip.
        QString name;
        long long id = 0;
        inspect([&](ui::cbaseform* form) {
            for (QObject* o : form->findChildren<QObject*>())
                if (dictionary::controlProperty(o, "iMDXId").toLongLong() > 0 &&
                    dictionary::hasControlProperty(o, "ToolTipText") &&
                    !o->objectName().isEmpty()) {
                    name = o->objectName();
                    id = dictionary::controlProperty(o, "iMDXId").toLongLong();
                    EXPECT_NE(tip, dictionary::controlProperty(o, "ToolTipText").toString());
                    return;
                }
        });
        ASSERT_LT(0, id);

        // The Data Dictionary screen works through a meta manager of its own.
        std::unique_ptr<dictionary::MetaMgr> screen =
            dictionary::MetaMgr::create(*context.location, &messages);
        ASSERT_NE(nullptr, screen);
        ASSERT_TRUE(screen->MDXSetProp(dictionary::Var("KWMTOOLTIP"), dictionary::Var(tip),
                                       dictionary::Var(id)));

        inspect([&](ui::cbaseform* form) {
            QObject* again = form->findChild<QObject*>(name);
            ASSERT_NE(nullptr, again);
            EXPECT_EQ(tip, dictionary::controlProperty(again, "ToolTipText").toString());
        });
        messages.expect("Exit Torq?", mb::kAnswerYes);
        window.close();
    });
    EXPECT_EQ(0, startup.run());
}
