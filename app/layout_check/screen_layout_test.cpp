// The main-menu forms and every screen of the main menu opened on a 1024 x
// 768 screen: its window lies within the screen's available area, and every
// control a user acts on can be reached there, is named by a caption or an
// accessible name, is reached by Tab and, for a button, is wide enough for
// its caption. A fault names the screen and the control.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <set>

#include "framework/ui/testing/printers.h"

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/toolbar_base.h"
#include "framework/ui/testing/layout_check.h"
#include "shell/screen_registry.h"
#include "shell/ui/mainmenu.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;

namespace {

const QString kPassword = "Tr0ub4dor&3";

class ScreenLayoutTest : public app::testing::StartupFixture {
  protected:
    ScreenLayoutTest() : StartupFixture(600000) {}

    void SetUp() override {
        StartupFixture::SetUp();
        saved = ui::chooserDialogs();
        ui::chooserDialogs().file = [](QWidget*, const QString&, const QString&, const QString&) {
            return QString();
        };
        // A screen that opens as a dialog is checked and closed from the
        // event loop; any other dialog it shows on the way is closed as
        // with Esc.
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* form = qobject_cast<ui::cbaseform*>(modal)) {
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
        for (const QString& fault : framework::testing::layoutFaults(form, window, available()))
            faults << screen + " (" + form->windowTitle() + "): " + fault;
    }

    QTimer closer;
    QString current;
    QStringList checked;
    QStringList faults;
    ui::ChooserDialogs saved;
};

TEST_F(ScreenLayoutTest, EveryScreenFitsTheScreenWithEveryControlNamedAndReachedByTab) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    prompt.afterLogin = [&](int) {
        QTimer::singleShot(0, [&] {
            const ui::FormContext context = startup.goApp()->formContext();
            ui::MainWindow& window = startup.mainWindow();
            // The main window itself first.
            EXPECT_TRUE(available().contains(window.frameGeometry()))
                << "the main window lies outside the available area";
            // The main-menu forms of both families, every page of each: the
            // one open since the login, then one more of each family.
            for (ui::cbaseform* form : window.openForms())
                check(form->objectName().toUpper(), form, form->formWindow());
            for (const QString& menu : {QString("KOVI_FORM"), QString("MAIN_FORM")}) {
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
            const shell::ScreenRegistry& registry = shell::ScreenRegistry::global();
            std::set<QString> seen;
            for (shell::MenuFamily family : {shell::MenuFamily::Kovi, shell::MenuFamily::Main}) {
                for (const QString& group : registry.groups(family)) {
                    for (const shell::ScreenEntry& entry : registry.entries(family, group)) {
                        if (!seen.insert(entry.formClass.toUpper()).second) continue;
                        current = entry.formClass.toUpper();
                        const QList<ui::cbaseform*> before = window.openForms();
                        closer.start();
                        ui::DoForm(context, entry.formClass);
                        QApplication::processEvents();
                        closer.stop();
                        for (ui::cbaseform* form : window.openForms()) {
                            if (before.contains(form)) continue;
                            QApplication::processEvents();
                            check(current, form, form->formWindow());
                            form->release();
                        }
                        QApplication::processEvents();
                        shell::ui::mainmenu(context, 0);
                    }
                }
            }
            // The toolbars the closed screens brought are given back: once
            // their deletion has run, only the main toolbar is left.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QStringList left;
            for (QToolBar* bar : window.findChildren<QToolBar*>())
                if (bar->isVisible() && qobject_cast<ui::cnavtoolbar*>(bar))
                    left << bar->objectName() + " (" + bar->windowTitle() + ")";
            EXPECT_TRUE(left.isEmpty()) << "toolbars of closed screens: "
                                        << left.join(", ").toStdString();
            messages.expect("Exit Torq?", mb::kAnswerYes);
            window.close();
        });
    };
    EXPECT_EQ(0, startup.run());
    EXPECT_GT(checked.size(), 50) << "screens checked: " << checked.join(", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join("\n").toStdString();
}

}  // namespace
