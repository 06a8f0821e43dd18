// The keys that save, on every screen the program offers: Ctrl+S does what
// File > Save's own Ctrl+W does wherever the form stands (in the form area
// or in a window of its own), and on a form whose File > Save is available
// that is to save it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <set>

#include "framework/ui/testing/printers.h"

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/main_window.h"
#include "framework/ui/menu_system.h"
#include "platform/report/report_output.h"
#include "support/screen_walk.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;

namespace {

const QString kPassword = "Tr0ub4dor&3";

class SaveKeysTest : public app::testing::StartupFixture {
  protected:
    SaveKeysTest() : StartupFixture(600000) {}

    void SetUp() override {
        StartupFixture::SetUp();
        // What the screens say opened without their callers' values, and
        // what a save of an untouched screen says, is not what is tested.
        messages.escapeUnexpected = true;
        saved = ui::chooserDialogs();
        ui::chooserDialogs().file = [](QWidget*, const QString&, const QString&, const QString&) {
            return QString();
        };
        // A modal form on top is checked, then closed; a dialog a key
        // opens, or one the screen opens first, is closed as with Esc.
        checker.setInterval(10);
        QObject::connect(&checker, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* form = qobject_cast<ui::cbaseform*>(modal)) {
                check(form);
                form->release();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
        // The checker's own timer does not fire inside its check: what the
        // keys open meanwhile is closed by this one.
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!checking || !modal || modal == checking) return;
            if (auto* form = qobject_cast<ui::cbaseform*>(modal))
                form->release();
            else if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
    }
    void TearDown() override { ui::chooserDialogs() = saved; }

    // The shortcuts of the program's windows a key press chooses.
    QList<QShortcut*> chosenBy(QWidget* target, Qt::Key key) {
        QList<QShortcut*> chosen;
        QList<QMetaObject::Connection> watching;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QShortcut* shortcut : top->findChildren<QShortcut*>()) {
                QPointer<QShortcut> s(shortcut);
                watching << QObject::connect(shortcut, &QShortcut::activated,
                                             [&chosen, s] { chosen << s.data(); });
                watching << QObject::connect(shortcut, &QShortcut::activatedAmbiguously, [&, s] {
                    ADD_FAILURE() << "a key two shortcuts take at once";
                    chosen << s.data();
                });
            }
        QTest::keyClick(target, key, Qt::ControlModifier);
        QApplication::processEvents();
        for (const QMetaObject::Connection& c : watching) QObject::disconnect(c);
        return chosen;
    }

    // Ctrl+S on `form`, the form in front, chooses what Ctrl+W chooses, and
    // something when File > Save is available to it. Each form class once.
    void check(ui::cbaseform* form) {
        const QString name = form->formClass().toUpper();
        if (!checked.insert(name).second) return;
        checking = form;
        // The keys reach the window the user works in.
        form->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->window())) << name.toStdString();
        QWidget* target = form->focusWidget() ? form->focusWidget() : form;
        const bool saveAvailable = !fileSave->skipped();
        const QList<QShortcut*> byW = chosenBy(target, Qt::Key_W);
        if (saveAvailable) {
            withSave << name;
            EXPECT_FALSE(byW.isEmpty()) << name.toStdString() << ": Ctrl+W does not save";
        }
        // The key may have closed the form.
        if (!checking) return;
        target = form->focusWidget() ? form->focusWidget() : form;
        EXPECT_EQ(byW, chosenBy(target, Qt::Key_S))
            << name.toStdString() << ": Ctrl+S does not do what Ctrl+W does";
        checking = nullptr;
    }

    QTimer checker, closer;
    ui::cmenu* menu = nullptr;
    ui::cbar* fileSave = nullptr;
    QPointer<ui::cbaseform> checking;
    std::set<QString> checked;  // the form classes looked at
    QStringList withSave;       // those File > Save was available to
    ui::ChooserDialogs saved;
};

}  // namespace

TEST_F(SaveKeysTest, CtrlSSavesOnEveryScreenWhoseSaveIsAvailable) {
    report::setPrinterCheck([] { return false; });
    struct Restore {
        ~Restore() { report::setPrinterCheck(nullptr); }
    } restore;
    app::Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    prompt.afterLogin = [&](int) {
        QTimer::singleShot(0, [&] {
            const ui::FormContext context = startup.goApp()->formContext();
            ui::MainWindow& window = startup.mainWindow();
            menu = startup.goApp()->oMenu();
            ASSERT_NE(nullptr, menu);
            ui::cpad* file = menu->pad("oFilePad");
            ASSERT_TRUE(file && file->oPopup);
            fileSave = file->oPopup->bar("oFileSaveBar");
            ASSERT_NE(nullptr, fileSave);
            app::testing::walkEveryScreen(context, window, [&](const app::testing::ScreenStep& s) {
                SCOPED_TRACE(s.name.toStdString());
                const QList<ui::cbaseform*> before = window.openForms();
                checker.start();
                closer.start();
                s.open();
                QApplication::processEvents();
                // The forms it opened in the form area, each in front in turn.
                for (ui::cbaseform* form : window.openForms()) {
                    if (before.contains(form)) continue;
                    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
                        sub->mdiArea()->setActiveSubWindow(sub);
                    QApplication::processEvents();
                    check(form);
                }
                checker.stop();
                closer.stop();
                for (ui::cbaseform* form : window.openForms())
                    if (!before.contains(form)) form->release();
                QApplication::processEvents();
            });
            messages.expect("Exit Torq?", mb::kAnswerYes);
            window.close();
        });
    };
    EXPECT_EQ(0, startup.run());
    // The walk reached the screens with a Save of both kinds: in the form
    // area (the salespeople's) and in a window of their own (the masters').
    for (const char* screen : {"SP2FORM", "SUFORM"})
        EXPECT_TRUE(withSave.contains(screen))
            << screen << " in " << withSave.join(", ").toStdString();
}
