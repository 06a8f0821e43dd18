// The application object's base layer: the one object that lives for a
// sign-in. It reaches the settings store, holds the program's runtime
// settings (oEnvironment), the shared toolbars (oToolbars), the open forms
// (oForms) and the file-name tools (oFileTools) as its children, the security
// object and the signed-in user's access options, runs the sign-in (Do) and
// ends it (cleanup). What needs the screen — the login dialog, menu,
// toolbar, forms and the event loop — is left to the layer above.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "framework/collections.h"
#include "framework/environment.h"

namespace torq::db {
class Location;
class Session;
}  // namespace torq::db

namespace torq::framework {

struct AppGlobals;
class cfiletools;
class csecurity;
class csystemsetting;
class MessageService;
class StatusText;
class WaitWindow;

// The Window menu's list of open forms; the menu system provides it.
class WindowList {
  public:
    virtual ~WindowList() = default;
    // Adds an entry showing `caption` that activates the form named `name`.
    virtual void addWindow(const QString& caption, const QString& name) = 0;
    // Removes the entry whose caption is `caption`.
    virtual void removeWindow(const QString& caption) = 0;
};

// What the start-up program hands to each application object it creates.
// Pointers are borrowed and must outlive the object.
struct ApplicationEnvironment {
    csystemsetting* settings = nullptr;      // the settings store (oSystemSetting)
    MessageService* messages = nullptr;      // null: the default message service
    const db::Location* location = nullptr;  // where APPUSERS and APPRITES are found
    AppGlobals* globals = nullptr;           // gcid, gcaccessoptions, glonetimeshot ...
    // The main window's status bar and the wait window (cmessage and
    // cwaitmessage show in them); null: no screen, messages show nowhere.
    StatusText* status = nullptr;
    WaitWindow* wait = nullptr;
};

class capplication : public cchildcollection, public EnvironmentHost {
    Q_OBJECT

  public:
    // Puts back, through oEnvironment, the settings found at creation.
    ~capplication() override;

    // The children, in this order: the global environment "oEnvironment",
    // the toolbar collection "oToolbars", the form references "oForms" and
    // the file-name tools "oFileTools".
    int loadchildren() override;
    // Creates the children, then applies the stored preferences
    // (getuserpreferences); false when a child cannot be created (the
    // object must then not be used).
    bool init() override;

    // --- settings (section names compare without regard to case) --------
    QString getsetting(const QString& section, const QString& entry,
                       const QString& defaultValue = QString()) const;
    bool setsetting(const QString& section, const QString& entry, const QString& value);
    csystemsetting* oSystemSetting() const { return env_.settings; }

    // --- collections and hooks other parts reach -------------------------
    // Null before init and after cleanup removed them.
    creferencecollection* oForms() const { return forms_; }
    ctoolbarcollection* oToolbars() const { return toolbars_; }
    // Null before init; they live as long as the object.
    cglobalenvironment* oEnvironment() const;
    cfiletools* oFileTools() const;
    // The program-wide settings and those of the default data session that
    // the table engine does not hold, as oEnvironment and the preferences
    // set them.
    const GlobalSettings& globalSettings() const { return *globalSettings_; }
    const FormatSettings& formatSettings() const { return *formatSettings_; }
    // What oEnvironment acts on: the settings above, the "On Off Settings"
    // of the store and the start-up's saved folder and search path.
    EnvironmentSources environmentSources() const override;
    // The Window menu's list; null until a menu provides one.
    WindowList* windowList() const { return windowList_; }
    void setWindowList(WindowList* list) { windowList_ = list; }
    // Null until the login succeeded, and always when lsecurity is false.
    csecurity* oSecurity() const { return security_.get(); }
    // Passes the object to the security object's SetSecurity, when one exists.
    void setsecurity(QObject* object) const;
    MessageService& messages() const;
    // Where cmessage and cwaitmessage show (the environment's); null without a screen.
    StatusText* statusText() const { return env_.status; }
    WaitWindow* waitWindow() const { return env_.wait; }
    AppGlobals& globals() const { return *globals_; }
    const ApplicationEnvironment& environment() const { return env_; }

    // Applies the stored preferences of the section "Preferences" at
    // creation: the date, number and currency entries to the default
    // session's settings, "Clock", "Hours", "BELL" and "Sound" to the
    // program's, and "Show Tips". An empty entry, or one the setting does not
    // take, leaves the setting as it is; a "Sound" that names no existing
    // file brings back the default sound.
    void getuserpreferences();
    // Applies the user's date preferences ("SetDate", "Century" of the
    // section "Preferences") to a data session.
    void getuserenvironmentpreferences(db::Session& session) const;

    // --- the sign-in ------------------------------------------------------
    // Logs in, shows the menu and the main toolbar, sets the access options,
    // opens the main-menu form (MAIN_FORM for dealer type "MA", KOVI_FORM
    // otherwise) and runs the event loop until cleanup ends it. Returns at
    // once when the login fails.
    void Do();
    // Closes the forms from the last to the first (each may refuse; a
    // refusal stops it and returns false with the program unchanged apart
    // from the forms already closed), then ends the sign-in: toolbars,
    // menu, event loop, logout. True when everything was released.
    bool cleanup();
    // The main window's close: refused while a modal form is active,
    // otherwise asks "Exit <name>?"; on Yes a successful cleanup sets
    // glonetimeshot true.
    void OnShutdown();
    // gcid, gcaccessoptions and gcwhcode from APPUSERS: fifty "0" and "Main"
    // for a user without a row.
    void setaccessoptions();
    // True when the signed-in user has the right `resource` (an APPRITES row
    // with nrights 1); "SUPERVISOR" always has it.
    bool findaccess(const QString& resource) const;
    bool lisclean() const { return lisclean_; }

    // The metadata manager of the data dictionary (oMetaMgr): made by the
    // factory below at the start of init, before every other child, unless
    // one is there already; null when there is no factory or the creation
    // failed, and everything runs on without it. Owned by this object;
    // released at cleanup, after the forms, menu, toolbars and the login.
    QObject* oMetaMgr = nullptr;
    // What makes the meta manager for an application object (the data
    // dictionary sets it at start-up); it answers null when creation fails.
    using MetaManagerFactory = std::function<QObject*(capplication& app)>;
    static void setMetaManagerFactory(MetaManagerFactory factory);

    // --- properties -------------------------------------------------------
    bool lsecurity = true;
    QString csecurityclass;
    QString cmaintoolbarclass = "MainToolbar";
    QString cstartform;
    bool lshowtips = true;
    // Data environments use the databases' local views rather than remote ones.
    bool luselocaldata = true;
    // The class of status-bar message objects (GetMessageClass); empty: "CMessage".
    QString cmessageclass;

  protected:
    // Abstract: only the layers above create application objects. The
    // environment's globals must be set; without them a private set is used.
    explicit capplication(const ApplicationEnvironment& env);

    // Creates the security object of `csecurityclass`; its creation is the
    // login dialog. Null when the user cancelled or could not sign in.
    virtual std::unique_ptr<csecurity> createSecurity() = 0;
    // DoForm(className) without an argument.
    virtual void openForm(const QString& className) = 0;
    // Runs the event loop until endEventLoop.
    virtual void runEventLoop() = 0;
    virtual void endEventLoop() = 0;
    // Asks every form of the main window, last to first, passing over
    // toolbars and the error handler's form; false at the first refusal.
    virtual bool releaseforms() = 0;
    virtual bool activeFormIsModal() const = 0;
    virtual void showmenu() {}
    virtual void releasemenu() {}
    virtual void releasesplash() {}
    virtual void beforereadevents() {}
    virtual QString mainCaption() const { return QString(); }
    virtual void setMainCaption(const QString&) {}
    // Routes (true) or unroutes (false) the main window's close to OnShutdown.
    virtual void routeShutdown(bool on) { (void)on; }

    // Saves the main window's caption and replaces it with the trimmed
    // application name; the derived layer calls it once it is constructed.
    void applyCaption();
    bool login();
    void showtoolbar();
    void releasetoolbar();

  private:
    ApplicationEnvironment env_;
    std::unique_ptr<AppGlobals> ownGlobals_;
    AppGlobals* globals_;
    const std::unique_ptr<GlobalSettings> globalSettings_;
    const std::unique_ptr<FormatSettings> formatSettings_;
    QPointer<cglobalenvironment> environment_;
    QPointer<cfiletools> fileTools_;
    creferencecollection* forms_ = nullptr;
    ctoolbarcollection* toolbars_ = nullptr;
    WindowList* windowList_ = nullptr;
    std::unique_ptr<csecurity> security_;
    QObject* mainToolbar_ = nullptr;
    QString oldCaption_;
    bool lisclean_ = false;
};

}  // namespace torq::framework
