// The main-menu helpers.
#include "shell/ui/mainmenu.h"

#include <QMdiSubWindow>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_arguments.h"
#include "framework/ui/form_registry.h"

namespace torq::shell::ui {

using framework::ui::cbaseform;
using framework::ui::FormContext;

QString mainMenuFamily(const framework::AppGlobals& globals) {
    return globals.gcdealertype.trimmed().toUpper() == "MA" ? "MAIN_FORM" : "KOVI_FORM";
}

QString mainMenuFamily(const FormContext& context) {
    return context.app ? mainMenuFamily(context.app->globals()) : QString("KOVI_FORM");
}

QList<cbaseform*> mainMenuForms(const FormContext& context) {
    QList<cbaseform*> out;
    if (!context.host) return out;
    const QString family = mainMenuFamily(context);
    for (cbaseform* form : context.host->openForms())
        if (form->objectName().left(9).toUpper() == family) out << form;
    return out;
}

void mainmenu(const FormContext& context, int windowState) {
    if (windowState < 0 || windowState > 2) return;
    for (cbaseform* form : mainMenuForms(context)) {
        QWidget* window = form->formWindow();
        if (windowState == 1)
            window->showMinimized();
        else if (windowState == 2)
            window->showMaximized();
        else
            window->showNormal();
    }
}

void mainmenu_open(const FormContext& context, const QVariant& menu, const QVariant& button) {
    if (!mainMenuForms(context).isEmpty()) return;
    const QString family = mainMenuFamily(context);
    const auto m = framework::ui::wholeNumberArgument(menu);
    const auto b = framework::ui::wholeNumberArgument(button);
    if (m && b) {
        QVariant argument = QString("%1-%2").arg(*m).arg(*b);
        framework::ui::DoForm(context, family, argument);
    } else {
        framework::ui::DoForm(context, family);
    }
}

void mainmenu_close(const FormContext& context) {
    const QList<cbaseform*> forms = mainMenuForms(context);
    for (cbaseform* form : forms) form->release();
}

QString dealer(const framework::AppGlobals& globals) {
    return globals.gcdealercode;
}

}  // namespace torq::shell::ui
