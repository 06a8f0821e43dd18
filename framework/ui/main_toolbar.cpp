// The main toolbar's buttons and the default main-menu procedures.
#include "framework/ui/main_toolbar.h"

#include <QAction>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/qvxapplication.h"

namespace torq::framework::ui {

namespace {

// Connects the toolbar's buttons to the forms they open and supplies the built-in rules for
// finding, opening and minimising the main-menu form. A MainButton keeps a function and passes it
// the toolbar on each click, so the form context is fetched at that moment and not when the button
// is built. Most actions go through openOverMainMenu(), which first minimises the main menu and
// then opens the wanted form. The main menu is reached through the replaceable pair in
// mainMenuProcedures(), while the search for open forms stays fixed here.
constexpr int kMinimised = 1;

// The dealer type is compared trimmed and in upper case, so " ma " counts as "MA". Without an
// application the type is empty and the result is KOVI_FORM. Both names are nine characters long,
// which the left(9) comparison in openMainMenuForms() depends on: a longer or shorter name would
// never match.
QString mainMenuClass(const FormContext& context) {
    const QString type =
        context.app ? context.app->globals().gcdealertype.trimmed().toUpper() : QString();
    return type == QLatin1String("MA") ? QStringLiteral("MAIN_FORM") : QStringLiteral("KOVI_FORM");
}

// Looks only for the class of the current dealer type, so an open KOVI_FORM is not found while the
// type is "MA". Without a host the list is empty, which callers read as no main menu being open.
QList<cbaseform*> openMainMenuForms(const FormContext& context) {
    QList<cbaseform*> found;
    if (!context.host) return found;
    const QString name = mainMenuClass(context);
    for (cbaseform* form : context.host->openForms()) {
        if (form->objectName().toUpper().left(9) == name) found << form;
    }
    return found;
}

void defaultMainMenuOpen(const FormContext& context) {
    if (openMainMenuForms(context).isEmpty()) DoForm(context, mainMenuClass(context));
}

// A window state other than 1 or 2 shows the window in its normal size.
void defaultMainMenu(const FormContext& context, int windowState) {
    for (cbaseform* form : openMainMenuForms(context)) {
        QWidget* window = form->formWindow();
        if (windowState == kMinimised)
            window->showMinimized();
        else if (windowState == 2)
            window->showMaximized();
        else
            window->showNormal();
    }
}

// An admin button whose click runs `action` with the toolbar.
class MainButton : public cadmintoolbarbutton {
  public:
    MainButton(const QString& picture, const QString& tip,
               std::function<void(tbrDefaultAdminToolBar&)> action, tbrDefaultAdminToolBar* toolbar)
        : cadmintoolbarbutton(toolbar), action_(std::move(action)), toolbar_(toolbar) {
        setPicture(picture);
        setToolTip(tip);
    }
    int Click() override {
        if (action_) action_(*toolbar_);
        return 0;
    }

  private:
    std::function<void(tbrDefaultAdminToolBar&)> action_;
    tbrDefaultAdminToolBar* toolbar_;
};

// Minimises the main-menu form, then opens `className`.
void openOverMainMenu(tbrDefaultAdminToolBar& toolbar, const QString& className,
                      QVariant argument = QVariant()) {
    const FormContext context = toolbar.formContext();
    if (mainMenuProcedures().mainmenu) mainMenuProcedures().mainmenu(context, kMinimised);
    // An argument left out is an invalid QVariant and selects the call without one. The reminder's
    // list {0, 0, 0} is a valid value and is passed on as a single argument.
    if (argument.isValid())
        DoForm(context, className, argument);
    else
        DoForm(context, className);
}

// The report layout designer is not part of the report writer yet: a chosen
// layout is answered with the not-yet message.
class ReportDesignerButton : public ctoolbarbutton {
  public:
    explicit ReportDesignerButton(tbrDefaultAdminToolBar* toolbar)
        : ctoolbarbutton(toolbar), toolbar_(toolbar) {
        setPicture(QStringLiteral("new"));
        setToolTip(QStringLiteral("User-Defined {Report Design}"));
    }
    bool oktosend() const override { return true; }
    int Click() override {
        const QString layout =
            chooserDialogs().file(toolbar_->mainWindow(), QString(),
                                  QStringLiteral("Report layouts (*.lay)"), QStringLiteral("Open"));
        // An empty name means that no layout was chosen, and the click then ends without a
        // message.
        if (!layout.isEmpty()) NotYet(toolbar_->messages());
        return 0;
    }

  private:
    tbrDefaultAdminToolBar* toolbar_;
};

}  // namespace

// The pair is created on the first call and returned by reference, so an assignment through it
// replaces the procedure for later callers. Either one may be set empty: the callers here test it
// before calling.
MainMenuProcedures& mainMenuProcedures() {
    static MainMenuProcedures procedures{defaultMainMenuOpen, defaultMainMenu};
    return procedures;
}

// The list of forms is taken after the open procedure has run, so that a form it has just opened
// is brought forward too. Forms are found by the built-in name rule even when the procedure was
// replaced; one opened under another name is not brought forward here.
void bringBackMainMenu(const FormContext& context) {
    if (mainMenuProcedures().mainmenu_open) mainMenuProcedures().mainmenu_open(context);
    for (cbaseform* form : openMainMenuForms(context)) form->bringForward();
}

tbrDefaultAdminToolBar::tbrDefaultAdminToolBar(QWidget* parent) : cadmintoolbar(parent) {
    setWindowTitle(QStringLiteral("Torq Toolbar"));
    // The one toolbar with a close box: the main window's list offers it.
    toggleViewAction()->setVisible(true);
}

// When the base class fails to set up, the toolbar is not docked and the failure is passed on.
bool tbrDefaultAdminToolBar::init() {
    if (!cadmintoolbar::init()) return false;
    dock(0);
    return true;
}

void tbrDefaultAdminToolBar::addmembers() {
    cmdTorqMenu = new MainButton(
        QStringLiteral("menubt"), QStringLiteral("Main Menu"),
        [](tbrDefaultAdminToolBar& t) { bringBackMainMenu(t.formContext()); }, this);
    cmdReminder = new MainButton(
        QStringLiteral("phone"), QStringLiteral("Reminder {Agenda}"),
        [](tbrDefaultAdminToolBar& t) {
            openOverMainMenu(t, QStringLiteral("RE_MAIN"), QVariantList{0, 0, 0});
        },
        this);
    cmdPrintReports = new MainButton(
        QStringLiteral("printer"), QStringLiteral("Master Reports"),
        [](tbrDefaultAdminToolBar& t) { openOverMainMenu(t, QStringLiteral("frmQVXReportForm")); },
        this);
    cmdReportDesigner = new ReportDesignerButton(this);
    cmdHelp = new MainButton(
        QStringLiteral("help"), QStringLiteral("Help"),
        [](tbrDefaultAdminToolBar& t) { openOverMainMenu(t, QStringLiteral("frmQVXAppSplash")); },
        this);
    cmdLogout = new MainButton(
        QStringLiteral("key"), QStringLiteral("Logout"),
        [](tbrDefaultAdminToolBar& t) {
            // Without an application object the click does nothing.
            if (qvxapplication* app = t.app()) app->Logout();
        },
        this);

    addmember(cmdTorqMenu, QStringLiteral("cmdTorqMenu"));
    addmember(cmdReminder, QStringLiteral("cmdReminder"));
    addmember(cmdPrintReports, QStringLiteral("cmdPrintReports"));
    addmember(cmdReportDesigner, QStringLiteral("cmdReportDesigner"));
    addmember(cmdHelp, QStringLiteral("cmdHelp"));
    addmember(cmdLogout, QStringLiteral("cmdLogout"));
    // The list holds admin buttons only. cmdReportDesigner is declared as a plain ctoolbarbutton
    // and so cannot stand in it; a new admin button has to be added here by hand to have its
    // security applied.
    for (cadmintoolbarbutton* button :
         {cmdTorqMenu, cmdReminder, cmdPrintReports, cmdHelp, cmdLogout})
        button->applysecurity();
}

}  // namespace torq::framework::ui
