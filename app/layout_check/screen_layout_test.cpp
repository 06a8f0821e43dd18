// The main-menu forms, and every screen opened from each of its callers (the
// main window, or a screen that opens it, as the program's sources tell),
// on the screen the run was started with: its window lies within the
// screen's available area, every control a user acts on can be reached
// there, is named by a caption or an accessible name and is reached by Tab,
// and every control shows whole at its readable size over no other, the
// command buttons in view, a refusal's notice beside its box, and no arrow
// of the main window's toolbars live while a screen that is a dialog holds
// it off. A fault names the screen, its caller and the control.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <map>
#include <set>

#include "framework/ui/testing/printers.h"

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/notice_check.h"
#include "framework/ui/toolbar_base.h"
#include "shell/screen_registry.h"
#include "shell/ui/mainmenu.h"
#include "support/screen_graph.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;

namespace {

const QString kPassword = "Tr0ub4dor&3";

// The screens are checked in shards, each a run of the program of its own,
// so that the shards run side by side and each ends in good time: each
// screen's opening from each of its callers falls in the shard of its place
// in the list.
constexpr int kShards = 24;

class ScreenLayoutTest : public app::testing::StartupFixture,
                         public ::testing::WithParamInterface<int> {
  protected:
    ScreenLayoutTest() : StartupFixture(840000) {}

    void SetUp() override {
        StartupFixture::SetUp();
        saved = ui::chooserDialogs();
        ui::chooserDialogs().file = [](QWidget*, const QString&, const QString&, const QString&) {
            return QString();
        };
        // A screen that opens as a dialog is checked and closed from the
        // event loop; any other dialog it shows on the way is closed as
        // with Esc. A caller that is a dialog has the screen opened from
        // within it, once its own loop runs.
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* form = qobject_cast<ui::cbaseform*>(modal)) {
                if (form == caller) return;
                if (!pending.isEmpty()) {
                    caller = form;
                    QTimer::singleShot(0, [this, form, screen = pending] {
                        openAndCheck(screen);
                        caller = nullptr;
                        form->release();
                    });
                    pending.clear();
                    return;
                }
                check(current, form, form);
                form->release();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
    }
    void TearDown() override { ui::chooserDialogs() = saved; }

    QRect available() const {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }

    void check(const QString& screen, ui::cbaseform* form, QWidget* window) {
        checked << screen;
        // Pictures of the screens as they open, when a folder is named.
        if (const QString shots = qEnvironmentVariable("TORQ_LAYOUT_SHOTS"); !shots.isEmpty()) {
            QApplication::processEvents();
            QScreen* screenOf = window->screen();
            QPixmap picture = screenOf ? screenOf->grabWindow(0) : QPixmap();
            if (picture.isNull()) picture = window->window()->grab();
            QString name = screen;
            name.replace('/', '_');
            picture.save(QDir(shots).filePath(name + ".png"));
            // And one of each further page of its page frames.
            for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
                if (!tabs->isVisible()) continue;
                const int front = tabs->currentIndex();
                for (int i = 0; i < tabs->count(); ++i) {
                    if (i == front) continue;
                    tabs->setCurrentIndex(i);
                    QApplication::processEvents();
                    QPixmap page = screenOf ? screenOf->grabWindow(0) : window->window()->grab();
                    page.save(QDir(shots).filePath(
                        name + "_" + tabs->tabText(i).remove('&').replace('/', '_') + ".png"));
                }
                tabs->setCurrentIndex(front);
            }
        }
        for (const QString& fault : framework::testing::layoutFaults(
                 form, window, available(), running->mainWindow().areaOnScreen()))
            faults << screen + " (" + form->windowTitle() + "): " + fault;
        // A refusal's notice comes up beside the box it is about.
        for (const QString& fault : framework::testing::fieldNoticeFaults(form, available()))
            faults << screen + " (" + form->windowTitle() + "): " + fault;
        // No arrow looks live that a click cannot reach: a screen that is a
        // dialog of its own holds the main window's toolbars off.
        if (form->isModalForm()) {
            QApplication::processEvents();
            for (const ui::cnavbuttons* arrows :
                 running->mainWindow().findChildren<ui::cnavbuttons*>()) {
                if (form->isAncestorOf(arrows) || !arrows->isVisible()) continue;
                for (const ui::ctoolbarbutton* arrow :
                     {arrows->cmdFirst, arrows->cmdPrior, arrows->cmdNext, arrows->cmdLast})
                    if (arrow->isEnabled())
                        faults << screen + " (" + form->windowTitle() + "): the main window's " +
                                      arrow->toolTip() +
                                      " arrow looks live while the screen holds it off";
            }
        }
    }

    // Opens `screen` as its caller would, with the caller's window (if any)
    // up, and checks the forms it opens; each is closed afterwards.
    void openAndCheck(const QString& screen) {
        const ui::FormContext context = running->goApp()->formContext();
        ui::MainWindow& window = running->mainWindow();
        const QList<ui::cbaseform*> before = window.openForms();
        ui::DoForm(context, screen);
        QApplication::processEvents();
        QList<ui::cbaseform*> opened;
        for (ui::cbaseform* form : window.openForms()) {
            if (before.contains(form) || form->isReleased()) continue;
            QApplication::processEvents();
            check(current, form, form->formWindow());
            opened << form;
        }
        // From the first of its callers, a screen that opens in the form
        // area opens a second window too, over the first, where its
        // cascade puts it.
        if (!opened.isEmpty() && twice) {
            twice = false;
            const QList<ui::cbaseform*> first = window.openForms();
            ui::DoForm(context, screen);
            QApplication::processEvents();
            for (ui::cbaseform* form : window.openForms()) {
                if (first.contains(form) || form->isReleased()) continue;
                QApplication::processEvents();
                check(current + ", a second window over the first", form, form->formWindow());
                opened << form;
            }
        }
        for (ui::cbaseform* form : opened)
            if (!form->isReleased()) form->release();
        QApplication::processEvents();
    }

    // Opens `screen` from `from` (empty: the main window), as "SCREEN from
    // CALLER" in the faults.
    void openFrom(const QString& from, const QString& screen) {
        const ui::FormContext context = running->goApp()->formContext();
        current = from.isEmpty() ? screen : screen + " from " + from;
        closer.start();
        if (from.isEmpty()) {
            openAndCheck(screen);
        } else if (ui::cbaseform* form = ui::startForm(context, from, nullptr)) {
            if (form->isModalForm()) {
                pending = screen;
                ui::runModal(form);
                pending.clear();
            } else {
                QPointer<ui::cbaseform> opened(form);
                form->formWindow()->show();
                QApplication::processEvents();
                if (opened && !opened->isReleased()) openAndCheck(screen);
                if (opened && !opened->isReleased()) opened->release();
            }
        }
        closer.stop();
        QApplication::processEvents();
        shell::ui::mainmenu(context, 0);
    }

    QTimer closer;
    QString pending;                 // the screen a dialog caller is to open
    QPointer<ui::cbaseform> caller;  // that caller, once its loop runs
    QString current;
    QStringList checked;
    bool twice = false;  // the screen to open is opened a second time
    QStringList faults;
    ui::ChooserDialogs saved;
};

TEST_P(ScreenLayoutTest, EveryScreenFitsTheScreenWithEveryControlNamedAndReachedByTab) {
    const int shard = GetParam();
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    prompt.afterLogin = [&](int) {
        QTimer::singleShot(0, [&] {
            const ui::FormContext context = startup.goApp()->formContext();
            ui::MainWindow& window = startup.mainWindow();
            // The first shard: the main window itself, filling the screen
            // on the first start, and the main-menu forms of both families,
            // every page of each: the one open since the login, then one
            // more of each family.
            if (shard == 0) {
                EXPECT_EQ(available(), window.frameGeometry())
                    << "the main window does not fill the available area";
                for (ui::cbaseform* form : window.openForms())
                    check(form->objectName().toUpper(), form, form->formWindow());
            }
            for (const QString& menu : {QString("KOVI_FORM"), QString("MAIN_FORM")}) {
                if (shard != 0) break;
                const QList<ui::cbaseform*> before = window.openForms();
                ui::DoForm(context, menu);
                QApplication::processEvents();
                for (ui::cbaseform* form : window.openForms()) {
                    if (before.contains(form)) continue;
                    check(menu, form, form->formWindow());
                    form->release();
                }
                QApplication::processEvents();
            }
            // Every screen from every caller the program's sources tell of;
            // a program that runs rather than shows is no caller.
            const app::testing::ScreenGraph graph =
                app::testing::readScreenGraph(context, TORQ_SOURCE_DIR);
            const ui::FormRegistry& forms = context.registry();
            auto isScreen = [&](const std::string& name) {
                return graph.registered.count(name) &&
                       !forms.isProgram(QString::fromStdString(name));
            };
            std::map<std::string, std::set<std::string>> callers;
            for (const auto& [from, opened] : graph.edges) {
                if (!from.empty() && !isScreen(from)) continue;
                for (const std::string& name : opened)
                    if (isScreen(name) && name != from) callers[name].insert(from);
            }
            // Opened without what their callers give them, screens may say
            // so (a part not found, a form not built yet): closed as with Esc.
            // Each opening from one caller is the shard's of its place in
            // the list, so that the screens opened from every screen spread
            // over all the shards.
            messages.escapeUnexpected = true;
            int place = 0;
            for (const auto& [name, from] : callers) {
                for (const std::string& by : from) {
                    const bool first = by == *from.begin();
                    if (place++ % kShards != shard) continue;
                    twice = first;
                    openFrom(QString::fromStdString(by), QString::fromStdString(name));
                    twice = false;
                }
            }
            messages.escapeUnexpected = false;
            // The toolbars the closed screens brought are given back: once
            // their deletion has run, only the main toolbar is left.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QStringList left;
            for (QToolBar* bar : window.findChildren<QToolBar*>())
                if (bar->isVisible() && qobject_cast<ui::cnavtoolbar*>(bar))
                    left << bar->objectName() + " (" + bar->windowTitle() + ")";
            EXPECT_TRUE(left.isEmpty())
                << "toolbars of closed screens: " << left.join(", ").toStdString();
            messages.expect("Exit Torq?", mb::kAnswerYes);
            window.close();
        });
    };
    EXPECT_EQ(0, startup.run());
    EXPECT_FALSE(checked.isEmpty()) << "no screen checked in this shard";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shards, ScreenLayoutTest, ::testing::Range(0, kShards));

}  // namespace
