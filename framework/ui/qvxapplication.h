// The application object's screen layer: the login through the security
// object QVXSECURITY, the main window's caption and close, the main-menu
// form, the one event loop, the closing of forms at cleanup, and the main
// toolbar's logout rule.
#pragma once

#include <QEventLoop>
#include <memory>

#include "framework/application.h"
#include "framework/password_hash.h"
#include "framework/ui/form_context.h"

namespace torq::framework {
class LoginPrompt;
}

namespace torq::framework::ui {

class MainWindow;
class cmenu;
class frmErrorHandler;

class qvxapplication : public capplication {
    Q_OBJECT

  public:
    // What the screen layer needs besides the environment; pointers are
    // borrowed and must outlive the object.
    struct Screen {
        MainWindow* window = nullptr;
        LoginPrompt* prompt = nullptr;
        const FormRegistry* forms = nullptr;  // null: the program's registry
        PasswordCost passwordCost = PasswordCost::interactive();
    };

    qvxapplication(const ApplicationEnvironment& env, const Screen& screen);
    // Runs cleanup when it has not succeeded yet.
    ~qvxapplication() override;

    // Creates the children; toolbars the toolbar collection creates learn
    // this object as their application (creation property oApplication).
    bool init() override;

    // The context every form opened by the application is handed.
    FormContext formContext();
    MainWindow* mainWindow() const { return screen_.window; }
    // The menu bar's menu (class cmainmenuclass) from showmenu to the
    // cleanup; null while no menu is shown.
    cmenu* oMenu() const { return menu_; }

    // The main toolbar's Logout. Does nothing (false) while a window other
    // than the main-menu forms, the main toolbar, the error handler's form
    // and the users form is open, or when a form refuses to close;
    // otherwise cleans up with glonetimeshot false, which brings the login
    // back, and returns true.
    bool Logout();

    // Releases the program's error handler and, when `enable`, installs a
    // new one; without one, errors take the toolkit's default way.
    void enableerrorhandling(bool enable);
    // The program's error handler, or null while it is released.
    frmErrorHandler* errorHandler() const { return errorHandler_.get(); }

    // Classes of the menu and of the forms the File and Help menus open.
    QString cmainmenuclass = "MainMenu";
    QString cpreferenceform = "PreferenceForm";
    QString cdbutilsclass = "frmQVXDBManage";
    QString caboutform = "frmQVXAppAbout";

  protected:
    std::unique_ptr<csecurity> createSecurity() override;
    void openForm(const QString& className) override;
    void runEventLoop() override;
    void endEventLoop() override;
    bool releaseforms() override;
    bool activeFormIsModal() const override;
    QString mainCaption() const override;
    void setMainCaption(const QString& caption) override;
    void routeShutdown(bool on) override;
    // Builds the menu on the main window's menu bar and makes its Window pad
    // the list of open forms.
    void showmenu() override;
    void releasemenu() override;

  private:
    Screen screen_;
    // The program's error handler while this object lives; it installs
    // itself as goErrorHandler() and puts back the one before it when it goes.
    std::unique_ptr<frmErrorHandler> errorHandler_;
    cmenu* menu_ = nullptr;
    QEventLoop loop_;
    bool quitRequested_ = false;
};

// True when a window of this name may stay open at logout: the main-menu
// forms ("MAIN_FORM", "KOVI_FORM" and "ZULMARIN_FORM" with any number), the
// main toolbar, the error handler's form and the users form.
bool exemptAtLogout(const QString& windowName);

}  // namespace torq::framework::ui
