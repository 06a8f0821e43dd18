// Every screen of the main menu opened on a new, empty company, and each of
// its empty lists and grids used as a user would: clicked, double-clicked
// and walked with the keys. Nothing may end the program, log an error or
// throw: an empty list is a normal state of every list.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "platform/db/session.h"
#include "shell/screen_registry.h"
#include "shell/ui/mainmenu.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;

namespace {

const QString kPassword = "Tr0ub4dor&3";

// Entries that run a program rather than open a screen with lists.
const std::set<QString> kPrograms = {"BACKDATA",     "PROGS/CNT100", "PROGS/CNT200",
                                     "PROGS/CNT300", "PROGS/OE610",  "MISC/OE_SRCH2_COPY"};

// Entries that a new company's empty integration file keeps from opening,
// with what they say instead.
const std::map<QString, QString> kRefusedInNewCompany = {
    {"MISC/GL700", "Banks required to be defined in Integration File"},
};

class EmptyListsTest : public app::testing::StartupFixture {
  protected:
    EmptyListsTest() : StartupFixture(600000) {}

    long long errorRows() const {
        db::Session reader(*running->goApp()->formContext().location);
        return reader.use(kErrorLogTable).recordCount();
    }

    // The empty lists of `form`, each clicked, double-clicked and walked.
    // Returns how many it used.
    static int useEmptyLists(QWidget* form) {
        int used = 0;
        for (QAbstractItemView* view : form->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible() || !view->model() || view->model()->rowCount() > 0) continue;
            const QPointer<QAbstractItemView> alive = view;
            QWidget* area = view->viewport();
            const QPoint inside(5, 5);
            QTest::mouseClick(area, Qt::LeftButton, {}, inside);
            if (alive) QTest::mouseDClick(area, Qt::LeftButton, {}, inside);
            for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Down, Qt::Key_Up,
                                Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Return})
                if (alive) QTest::keyClick(alive.data(), key);
            ++used;
            if (!alive) break;
        }
        return used;
    }
};

}  // namespace

TEST_F(EmptyListsTest, EveryScreensEmptyListsTakeClicksAndKeysWithoutAnError) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    int lists = 0;
    QStringList screens;
    prompt.afterLogin = [&](int) {
        QTimer::singleShot(0, [&] {
            const ui::FormContext context = startup.goApp()->formContext();
            ui::MainWindow& window = startup.mainWindow();
            // A modal screen is used from inside its own loop, then closed;
            // whatever opens from it is closed as it shows.
            bool busy = false;
            QTimer poke;
            poke.setInterval(10);
            QObject::connect(&poke, &QTimer::timeout, [&] {
                auto* form = qobject_cast<ui::cbaseform*>(QApplication::activeModalWidget());
                if (!form) return;
                if (busy) {
                    form->release();
                    return;
                }
                busy = true;
                lists += useEmptyLists(form);
                busy = false;
                if (!form->isReleased()) form->release();
            });
            std::set<QString> seen;
            const shell::ScreenRegistry& registry = shell::ScreenRegistry::global();
            for (shell::MenuFamily family : {shell::MenuFamily::Kovi, shell::MenuFamily::Main}) {
                for (const QString& group : registry.groups(family)) {
                    for (const shell::ScreenEntry& entry : registry.entries(family, group)) {
                        const QString name = entry.formClass.toUpper();
                        if (kPrograms.count(name) || !seen.insert(name).second) continue;
                        screens << name;
                        const QList<ui::cbaseform*> before = window.openForms();
                        const long long logged = errorRows();
                        if (const auto says = kRefusedInNewCompany.find(name);
                            says != kRefusedInNewCompany.end())
                            messages.expect(says->second, mb::kAnswerOk);
                        poke.start();
                        ui::DoForm(context, entry.formClass);
                        QApplication::processEvents();
                        poke.stop();
                        for (ui::cbaseform* form : window.openForms()) {
                            if (before.contains(form)) continue;
                            lists += useEmptyLists(form);
                            if (!form->isReleased()) form->release();
                        }
                        QApplication::processEvents();
                        EXPECT_EQ(logged, errorRows()) << name.toStdString();
                        shell::ui::mainmenu(context, 0);
                    }
                }
            }
            messages.expect("Exit Torq?", mb::kAnswerYes);
            window.close();
        });
    };
    EXPECT_EQ(0, startup.run());
    EXPECT_GT(screens.size(), 20);
    EXPECT_GT(lists, 10) << "the screens' lists were reached";
}
