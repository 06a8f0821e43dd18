// The program's every screen in the order the every-screen test opens them:
// the main menu's entries of both families, the menu bar's entries, the main
// toolbar's buttons, then every other registered screen by its name, then
// each screen a second time for each opening declared for it (the argument
// a caller gives, from the company's data: FormRegistry::opening). The
// test checks each opening; the screen bench times it.
#pragma once

#include <QString>
#include <functional>

namespace torq::framework::ui {
struct FormContext;
class MainWindow;
}  // namespace torq::framework::ui

namespace torq::app::testing {

struct ScreenStep {
    enum class Kind { MainMenu, MenuBar, Toolbar, ByName, Opening };
    Kind kind;
    // The form class (main menu, by name: as registered), the menu entry's
    // caption without access key and shortcut, or the button's tool tip.
    QString name;
    QString caption;   // the main-menu entry's caption; empty otherwise
    QString argument;  // the main-menu entry's argument; empty otherwise
    // Opens the screen as a user or a caller would.
    std::function<void()> open;
    QString opening;  // the declared opening's name; empty otherwise
};

// Calls `visit` for each screen in turn, the main menu signed in and on top;
// after each the main menu is put back in its normal state. Exit, Close and
// Logout, which end the program, the main menu or the sign-in, are left out.
void walkEveryScreen(const framework::ui::FormContext& context, framework::ui::MainWindow& window,
                     const std::function<void(const ScreenStep&)>& visit);

}  // namespace torq::app::testing
