// The screen layer of the application object.
#include "framework/ui/qvxapplication.h"

#include <QApplication>
#include <QStatusBar>
#include <QToolBar>

#include "framework/app_globals.h"
#include "framework/container.h"
#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/security_qvx.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/frm_error_handler.h"
#include "framework/ui/main_window.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/menu_toolbar_classes.h"
#include "framework/ui/program_style.h"

namespace torq::framework::ui {

// The three main-menu prefixes match in any letter case, so "Main_Form2" is exempt. The other
// names are compared as spelled, the last by its beginning only, so "frmapplicationusers1" is
// exempt too.
bool exemptAtLogout(const QString& name) {
    const QString upper = name.toUpper();
    return upper.startsWith("MAIN_FORM") || upper.startsWith("KOVI_FORM") ||
           upper.startsWith("ZULMARIN_FORM") || name == "otbrDefaultAdminToolBar" ||
           name == "frmerrorhandler" || name.startsWith("frmapplicationusers");
}

namespace {

// The main window's status bar and wait window, unless the environment
// hands others in.
ApplicationEnvironment withScreenMessages(ApplicationEnvironment env,
                                          const qvxapplication::Screen& screen) {
    // Works on its own copy of the environment and fills only the empty places, each by itself: a
    // caller may supply a status bar and still get the main window's wait window.
    if (screen.window) {
        if (!env.status) env.status = screen.window;
        if (!env.wait) env.wait = screen.window->waitWindow();
    }
    return env;
}

}  // namespace

// The base class is built before screen_, so the helper must be given the parameter `screen`; the
// member is not yet initialised at that point.
qvxapplication::qvxapplication(const ApplicationEnvironment& env, const Screen& screen)
    : capplication(withScreenMessages(env, screen)), screen_(screen) {
    useProgramStyle();
    csecurityclass = "QVXSECURITY";
    cmaintoolbarclass = "tbrDefaultAdminToolBar";
    registerMenuAndToolbarClasses(objectRegistry());
    applyCaption();
}

qvxapplication::~qvxapplication() {
    // Cleanup runs here because, once this destructor has finished, virtual calls from the base
    // class no longer reach the overrides that close forms and release the menu. The menu is then
    // deleted only if it is still held, since releasemenu sets the pointer to null.
    if (!lisclean()) cleanup();
    delete menu_;
}

bool qvxapplication::init() {
    if (!capplication::init()) return false;
    errorHandler_ = std::make_unique<frmErrorHandler>(formContext(), &globals());
    oToolbars()->setcreationproperties(
        {{QStringLiteral("oApplication"), QVariant::fromValue<QObject*>(this)}});
    return true;
}

void qvxapplication::enableerrorhandling(bool enable) {
    // The old handler must go before the new one is made. Its destruction puts back the handler
    // that was there before it; done afterwards, that would displace the one just installed.
    errorHandler_.reset();
    if (enable) errorHandler_ = std::make_unique<frmErrorHandler>(formContext(), &globals());
}

void qvxapplication::showmenu() {
    // A second call while a menu is shown changes nothing, and without a main window there is no
    // place for one.
    if (!screen_.window || menu_) return;
    menu_ = qobject_cast<cmenu*>(objectRegistry().create(cmainmenuclass, "oMenu", nullptr));
    if (!menu_) return;
    MenuContext context;
    context.forms = formContext();
    context.window = screen_.window;
    menu_->Init("goApp.oMenu", context);
    setWindowList(menu_);
}

void qvxapplication::releasemenu() {
    if (!menu_) return;
    // The menu is taken off as the window list before it is destroyed, so nothing keeps a pointer
    // to it. Clearing menu_ at the end lets showmenu build a new menu while the old one still
    // waits for its deletion.
    setWindowList(nullptr);
    // The menu may be releasing itself from one of its own bars (File Exit):
    // the bar goes once its choice has returned.
    menu_->Destroy();
    menu_->deleteLater();
    menu_ = nullptr;
}

FormContext qvxapplication::formContext() {
    FormContext context;
    context.app = this;
    context.messages = &messages();
    context.host = screen_.window;
    context.location = environment().location;
    context.forms = screen_.forms;
    return context;
}

std::unique_ptr<csecurity> qvxapplication::createSecurity() {
    // A missing prompt or location gives the same message as an unknown class name. This test also
    // guards the two pointers dereferenced below.
    if (csecurityclass.compare("QVXSECURITY", Qt::CaseInsensitive) != 0 || !screen_.prompt ||
        !environment().location) {
        messages().messageBox("Invalid security class.", mb::kStop, applicationName());
        return nullptr;
    }
    const PasswordHasher hasher(screen_.passwordCost);
    return QVXSECURITY::login(*environment().location, *screen_.prompt, messages(), hasher);
}

void qvxapplication::openForm(const QString& className) {
    DoForm(formContext(), className);
}

void qvxapplication::runEventLoop() {
    // A quit asked for before the loop started is honoured here once, without entering the loop;
    // the flag is cleared so that the next run waits normally.
    if (quitRequested_) {
        quitRequested_ = false;
        return;
    }
    // The sign-in's dialogs have closed: the keyboard goes to the main
    // window, so its menus' access keys and the main-menu form answer
    // without a click first.
    if (screen_.window) {
        screen_.window->raise();
        screen_.window->activateWindow();
    }
    loop_.exec();
    // What the way out let go (toolbars, the menu) goes now, while this
    // object still exists: toolbars store their positions through it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void qvxapplication::endEventLoop() {
    // QEventLoop::quit has no effect on a loop that is not running, so such a request is
    // remembered for runEventLoop instead.
    if (loop_.isRunning())
        loop_.quit();
    else
        quitRequested_ = true;
}

// Closes from the end of the list and stops at the first refusal, leaving earlier closures done:
// of three forms, if the second refuses, the third is gone and the first two stay open.
bool qvxapplication::releaseforms() {
    if (!screen_.window) return true;
    const QList<cbaseform*> forms = screen_.window->openForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        cbaseform* form = *it;
        if (IsA(form, "frmErrorHandler")) continue;
        if (!form->QueryUnload()) return false;
        form->release();
    }
    return true;
}

bool qvxapplication::activeFormIsModal() const {
    return QApplication::activeModalWidget() != nullptr;
}

QString qvxapplication::mainCaption() const {
    return screen_.window ? screen_.window->windowTitle() : QString();
}

void qvxapplication::setMainCaption(const QString& caption) {
    if (screen_.window) screen_.window->setWindowTitle(caption);
}

// The handler captures this object, so it must be taken off again with `on` false before the
// object goes, as the window outlives it.
void qvxapplication::routeShutdown(bool on) {
    if (!screen_.window) return;
    if (on)
        screen_.window->setCloseHandler([this] { OnShutdown(); });
    else
        screen_.window->setCloseHandler(nullptr);
}

bool qvxapplication::Logout() {
    if (screen_.window) {
        // All windows are checked before anything is closed, so a refusal here leaves the program
        // as it was. Forms count even when hidden, toolbars only while visible.
        for (cbaseform* form : screen_.window->openForms()) {
            if (!exemptAtLogout(form->objectName())) return false;
        }
        for (QToolBar* toolbar : screen_.window->findChildren<QToolBar*>()) {
            if (toolbar->isVisible() && !exemptAtLogout(toolbar->objectName())) return false;
        }
    }
    if (!cleanup()) return false;
    globals().glonetimeshot = false;
    return true;
}

}  // namespace torq::framework::ui
