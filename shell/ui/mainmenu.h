// The main-menu helpers the main toolbar and the screens call: find,
// minimise, open and close the connected company's main-menu form, and the
// company code helper dealer(). The family follows the dealer type: "MA"
// uses MAIN_FORM, every other type KOVI_FORM; a window belongs to a family
// when the first 9 characters of its name, in upper case, are the family's.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace torq::framework {
struct AppGlobals;
}
namespace torq::framework::ui {
class cbaseform;
struct FormContext;
}  // namespace torq::framework::ui

namespace torq::shell::ui {

// "MAIN_FORM" for dealer type "MA" (trimmed, any case), else "KOVI_FORM".
QString mainMenuFamily(const framework::AppGlobals& globals);
// The family of the context's application object; "KOVI_FORM" without one.
QString mainMenuFamily(const framework::ui::FormContext& context);

// The open forms of the context's form area that belong to the family, in
// window order.
QList<framework::ui::cbaseform*> mainMenuForms(const framework::ui::FormContext& context);

// Sets the window state of every open main-menu form of the family: 0
// normal, 1 minimised, 2 maximised; other forms are not touched. Another
// number does nothing.
void mainmenu(const framework::ui::FormContext& context, int windowState);

// Opens the family's main-menu form when none is open; an open one is left
// as it is (neither restored nor brought forward). When `menu` and `button`
// are both numbers the form is given the text "menu-button" (digits without
// blanks); otherwise it is opened without an argument.
void mainmenu_open(const framework::ui::FormContext& context, const QVariant& menu = QVariant(),
                   const QVariant& button = QVariant());

// Closes every open main-menu form of the family; the set is fixed before
// the first is released.
void mainmenu_close(const framework::ui::FormContext& context);

// The connected company's code gcdealercode, as it stands (5 characters).
QString dealer(const framework::AppGlobals& globals);

}  // namespace torq::shell::ui
