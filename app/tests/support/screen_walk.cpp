// The walk over every screen the program offers, shared by the every-screen
// test and the screen bench.
#include "screen_walk.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "framework/ui/cctllib.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_toolbar.h"
#include "framework/ui/main_window.h"
#include "shell/screen_registry.h"
#include "shell/ui/mainmenu.h"

namespace torq::app::testing {

namespace ui = framework::ui;

namespace {

// A menu entry's caption without its access key and shortcut.
QString caption(const QAction* action) {
    QString text = action->text().section('\t', 0, 0);
    return text.remove('&');
}

}  // namespace

void walkEveryScreen(const ui::FormContext& context, ui::MainWindow& window,
                     const std::function<void(const ScreenStep&)>& visit) {
    const auto step = [&](ScreenStep s) {
        visit(s);
        shell::ui::mainmenu(context, 0);
    };

    // The main menu's screens, of both families of main menu: each form
    // once for every argument its entries give it, opened with that
    // argument as the entry's button opens it.
    std::set<QString> seen;
    std::set<std::pair<QString, QString>> entries;
    const shell::ScreenRegistry& registry = shell::ScreenRegistry::global();
    for (shell::MenuFamily family : {shell::MenuFamily::Kovi, shell::MenuFamily::Main}) {
        for (const QString& group : registry.groups(family)) {
            for (const shell::ScreenEntry& entry : registry.entries(family, group)) {
                if (!entries.insert({entry.formClass.toUpper(), entry.argument}).second) continue;
                seen.insert(entry.formClass.toUpper());
                const QString form = entry.formClass;
                const QString argument = entry.argument;
                step({ScreenStep::Kind::MainMenu, form, entry.caption, argument,
                      [&context, form, argument] {
                          if (argument.isEmpty()) {
                              ui::DoForm(context, form);
                          } else {
                              QVariant given(argument);
                              ui::DoForm(context, form, given);
                          }
                      },
                      QString()});
            }
        }
    }

    // The menu bar: every bar available with the main menu on top.
    for (QAction* pad : window.menuBar()->actions()) {
        QMenu* popup = pad->menu();
        if (!popup) continue;
        emit popup->aboutToShow();
        for (QAction* bar : popup->actions()) {
            const QString text = caption(bar);
            if (bar->isSeparator() || !bar->isEnabled() || !bar->isVisible() || text == "Exit" ||
                text == "Close")
                continue;
            step({ScreenStep::Kind::MenuBar, text, QString(), QString(), [bar] { bar->trigger(); },
                  QString()});
        }
    }

    // The main toolbar.
    if (auto* toolbar = window.findChild<ui::tbrDefaultAdminToolBar*>("otbrDefaultAdminToolBar")) {
        const QList<ui::ctoolbarbutton*> buttons = {toolbar->cmdTorqMenu, toolbar->cmdReminder,
                                                    toolbar->cmdPrintReports,
                                                    toolbar->cmdReportDesigner, toolbar->cmdHelp};
        for (ui::ctoolbarbutton* button : buttons)
            step({ScreenStep::Kind::Toolbar, button->toolTip(), QString(), QString(),
                  // Pressed as its shortcut would: a mouse click goes to
                  // whatever lies at the button's place in the window at
                  // that moment, which on a loaded machine can still be
                  // the window the step before closed.
                  [button] { button->click(); }, QString()});
    }

    // Every other registered screen, opened by name as another screen opens
    // it, without the argument a caller would give.
    QStringList others;
    for (const QString& name : context.registry().names())
        if (!seen.count(name.toUpper())) others << name;
    others.sort(Qt::CaseInsensitive);
    for (const QString& name : others)
        step({ScreenStep::Kind::ByName, name, QString(), QString(),
              [&context, name] { ui::DoForm(context, name); }, QString()});

    // Each screen again as its callers open it, with the argument each
    // declared opening builds; one the company has no data for is left out.
    QStringList all = context.registry().names();
    all.sort(Qt::CaseInsensitive);
    for (const QString& name : all) {
        for (const ui::FormOpening& opening : context.registry().openingsOf(name)) {
            // An argument that cannot be built fails the step's opening.
            std::optional<QVariant> argument;
            std::string failed;
            try {
                argument = opening.argument(context);
            } catch (const std::exception& e) {
                failed = std::string("its argument: ") + e.what();
            }
            if (!argument && failed.empty()) continue;
            step({ScreenStep::Kind::Opening, name, QString(), QString(),
                  [&context, name, given = argument.value_or(QVariant()), failed] {
                      if (!failed.empty()) throw std::runtime_error(failed);
                      QVariant passed = given;
                      ui::DoForm(context, name, passed);
                  },
                  opening.name});
        }
    }
}

}  // namespace torq::app::testing
