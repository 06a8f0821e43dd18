// Every registered screen within a user's reach: the graph of what opens
// what, from the main window's menus, main-menu buttons and toolbar down
// through every screen that opens another by name, must reach each screen
// the registry holds; every name opened must be one the registry holds;
// and no menu the user sees is empty.
//
// The edges between screens come from the program's own sources: each
// registered screen is created once to learn its classes, the files that
// define those classes (and the helper files without a screen of their own
// that they include) are read for the names they open, through DoForm,
// startForm and their wrappers or through the form-name properties of the
// framework's controls. A name built at run time is taken from the
// registry's declarations (FormRegistry::opens).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <map>
#include <set>

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/menu_system.h"
#include "support/screen_graph.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;

namespace {

const QString kPassword = "Tr0ub4dor&3";

// Registered screens whose only callers are not built yet, each with them.
const std::map<std::string, const char*> kCallerNotBuilt = {
    {"MISC/VE410", "the vehicle export setup under its module name (the panel opens it as "
                   "frm_ve_export)"},
};

// Names opened whose screens are not built yet: opening one gives the
// form-not-available message. Each with what it is.
const std::map<std::string, const char*> kNotBuiltYet = {
    {"CU_FRM20", "the customer look-up's right-click customer summary"},
    {"OE800", "the parts order inquiry of the customer look-up's ORDER INQUIRY mode"},
    {"PQ_FRM1", "the appointment book's parts quotation"},
    {"MISC/DP_FRM", "the department master of the G/L sub-accounts"},
    {"MISC/GL500X", "the financial statement setup's \"+SEARCH \" screen"},
};

struct Reach {
    std::set<std::string> unreached;  // registered, upper case
    std::set<std::string> unknown;    // "NAME (opened by X)"
    std::vector<std::string> computed;
};

class ReachTest : public app::testing::StartupFixture {};

TEST_F(ReachTest, EveryRegisteredScreenIsReachedFromTheMainWindowAndEveryNameOpenedIsRegistered) {
    app::Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    Reach reach;
    QStringList emptyMenus;
    prompt.afterLogin = [&](int) {
        QTimer::singleShot(0, [&] {
            const ui::FormContext context = startup.goApp()->formContext();
            ui::MainWindow& window = startup.mainWindow();

            // No menu the user sees is empty.
            for (QAction* pad : window.menuBar()->actions()) {
                QMenu* popup = pad->menu();
                if (!popup || !pad->isVisible()) continue;
                emit popup->aboutToShow();
                bool any = false;
                for (QAction* bar : popup->actions())
                    if (!bar->isSeparator() && bar->isVisible()) any = true;
                if (!any) emptyMenus << pad->text();
            }

            const app::testing::ScreenGraph graph =
                app::testing::readScreenGraph(context, TORQ_SOURCE_DIR);
            reach.computed = graph.computed;
            const std::set<std::string>& registered = graph.registered;
            const auto& edges = graph.edges;
            std::set<std::string> reached;
            std::vector<std::string> todo = {""};
            while (!todo.empty()) {
                const std::string at = todo.back();
                todo.pop_back();
                const auto out = edges.find(at);
                if (out == edges.end()) continue;
                for (const std::string& next : out->second) {
                    if (!registered.count(next)) {
                        if (kNotBuiltYet.count(next)) continue;
                        reach.unknown.insert(next + " (opened from " +
                                             (at.empty() ? "the main window" : at) + ")");
                        continue;
                    }
                    if (reached.insert(next).second) todo.push_back(next);
                }
            }
            for (const std::string& name : registered)
                if (!reached.count(name) && !kCallerNotBuilt.count(name))
                    reach.unreached.insert(name);

            messages.expect("Exit Torq?", mb::kAnswerYes);
            window.close();
        });
    };
    EXPECT_EQ(0, startup.run());

    auto joined = [](const auto& names) {
        std::string out;
        for (const std::string& n : names) out += "\n  " + n;
        return out;
    };
    EXPECT_TRUE(reach.unreached.empty())
        << "registered screens nothing reaches from the main window:" << joined(reach.unreached);
    EXPECT_TRUE(reach.unknown.empty())
        << "names opened that no registry holds:" << joined(reach.unknown);
    EXPECT_TRUE(emptyMenus.isEmpty())
        << "menus shown empty: " << emptyMenus.join(", ").toStdString();
    // What the graph could not follow: names built at run time, in the
    // call sites that open them (their screens' declarations stand in).
    std::set<std::string> sites(reach.computed.begin(), reach.computed.end());
    std::cout << "Names built at run time:" << joined(sites) << "\n";
}

// Screens their callers open with an argument that have no declared opening
// yet (FormRegistry::opening), so that the walk over every screen, and the
// screen bench with it, opens them only bare; each with a file of a caller.
// The list only shrinks: a screen given an opening leaves it.
const std::map<std::string, const char*> kNoOpeningYet = {
    // It finds in the live business-object form that opens it (its third
    // value), whose current object and cursor it reads; without one it does
    // not open, so no opening can be declared outside that form.
    {"FRMQVXQUICKFIND", "framework/ui/mdx_controls.cpp"},
};

// Every screen a caller opens by its name with an argument is opened so by
// the walk over every screen too, through an opening declared where it is
// registered; or it is on the list of those not done yet.
TEST_F(ReachTest, EveryScreenOpenedWithAnArgumentHasADeclaredOpening) {
    app::Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    std::set<std::string> missing, done;
    prompt.afterLogin = [&](int) {
        QTimer::singleShot(0, [&] {
            const ui::FormContext context = startup.goApp()->formContext();
            const app::testing::ScreenGraph graph =
                app::testing::readScreenGraph(context, TORQ_SOURCE_DIR);
            for (const auto& [name, sites] : graph.withArgument) {
                if (!graph.registered.count(name)) continue;
                const bool declared =
                    !context.registry().openingsOf(QString::fromStdString(name)).isEmpty();
                if (declared && kNoOpeningYet.count(name)) done.insert(name);
                if (!declared && !kNoOpeningYet.count(name))
                    missing.insert(name + " (opened at " + *sites.begin() + ")");
            }
            for (const auto& [name, caller] : kNoOpeningYet)
                if (!graph.withArgument.count(name)) done.insert(name + " (no longer opened so)");
            messages.expect("Exit Torq?", mb::kAnswerYes);
            startup.mainWindow().close();
        });
    };
    EXPECT_EQ(0, startup.run());
    auto joined = [](const auto& names) {
        std::string out;
        for (const std::string& n : names) out += "\n  " + n;
        return out;
    };
    EXPECT_TRUE(missing.empty()) << "screens opened with an argument, without a declared opening:"
                                 << joined(missing);
    EXPECT_TRUE(done.empty()) << "off the list of those not done yet:" << joined(done);
}

// The reach a new dealer needs from the main menu itself: a page entry
// for the service customers (their look-up with its Add, which opens the
// service master on a new customer) and one for the journal listings; Esc
// leaves the main menu open, and once it is closed the Window menu, still
// usable, brings it back.
TEST_F(ReachTest,
       TheMainMenuReachesTheServiceCustomersAndTheListingsAndComesBackFromTheWindowMenu) {
    app::Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    QStringList entries;
    bool survivedEsc = false, windowMenuUsable = false, cameBack = false;
    prompt.afterLogin = [&](int) {
        QTimer::singleShot(0, [&] {
            ui::MainWindow& window = startup.mainWindow();
            const auto mainMenu = [&]() -> ui::cbaseform* {
                for (ui::cbaseform* form : window.openForms())
                    if (form->objectName().toUpper().startsWith("KOVI_FORM")) return form;
                return nullptr;
            };
            ui::cbaseform* menu = mainMenu();
            if (menu) {
                for (QPushButton* b : menu->findChildren<QPushButton*>())
                    entries << b->objectName() + " " + b->text().remove('&');
                QTest::keyClick(menu, Qt::Key_Escape);
                QCoreApplication::processEvents();
                survivedEsc = mainMenu() == menu && !menu->isReleased();
                menu->release();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            for (QAction* pad : window.menuBar()->actions()) {
                QMenu* popup = pad->menu();
                if (!popup || pad->text().remove('&') != "Window") continue;
                emit popup->aboutToShow();
                windowMenuUsable = pad->isEnabled();
                for (QAction* bar : popup->actions())
                    if (bar->text().remove('&') == "Open Main Menu" && bar->isEnabled())
                        bar->trigger();
            }
            QCoreApplication::processEvents();
            cameBack = mainMenu() != nullptr;
            messages.expect("Exit Torq?", mb::kAnswerYes);
            window.close();
        });
    };
    EXPECT_EQ(0, startup.run());
    EXPECT_TRUE(entries.contains("cmdmisc/cu_srch2 Service Customers"))
        << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("cmdmisc/gl100 G/L Journal Listings"))
        << entries.join(", ").toStdString();
    EXPECT_TRUE(survivedEsc);
    EXPECT_TRUE(windowMenuUsable);
    EXPECT_TRUE(cameBack);
}

}  // namespace
