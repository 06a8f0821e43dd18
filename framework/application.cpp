// The sign-in of the application object: login, access options, the
// main-menu form, the event loop, and the ways out through cleanup.
#include "framework/application.h"

#include <QFileInfo>
#include <optional>

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/settings_store.h"
#include "framework/string_table.h"
#include "framework/utility.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

// These widths are the two parts of the IDNAME key as findaccess builds it: 30 characters of user
// id, then 40 of resource.
constexpr int kUserIdWidth = 30;
constexpr int kResourceWidth = 40;

std::string padUpper(const QString& text, int width) {
    return text.toUpper().leftJustified(width, ' ', true).toStdString();
}

}  // namespace

// globals_ is never null: it points to the struct handed in by the environment, which stays the
// caller's, or else to one this object owns.
capplication::capplication(const ApplicationEnvironment& env)
    : env_(env),
      ownGlobals_(env.globals ? nullptr : std::make_unique<AppGlobals>()),
      globals_(env.globals ? env.globals : ownGlobals_.get()),
      globalSettings_(std::make_unique<GlobalSettings>()),
      formatSettings_(std::make_unique<FormatSettings>()) {}

namespace {

// A static inside the function is built on first use, so a factory can be registered even during
// static initialisation.
capplication::MetaManagerFactory& metaManagerFactory() {
    static capplication::MetaManagerFactory factory;
    return factory;
}

}  // namespace

// The factory is shared by the whole process and read in init, so it has to be set before init
// runs to take effect.
void capplication::setMetaManagerFactory(MetaManagerFactory factory) {
    metaManagerFactory() = std::move(factory);
}

// After a completed cleanup oMetaMgr is already null, and deleting null does nothing.
capplication::~capplication() {
    delete oMetaMgr;
    oMetaMgr = nullptr;
    // The environment puts back what it found into settings this object
    // holds, so it goes before they do.
    delete environment_.data();
}

// Lists class and name of each child. init looks the children up by these names, so both places
// must change together.
int capplication::loadchildren() {
    aChildren = {{"CGlobalEnvironment", "oEnvironment"},
                 {"CToolbarCollection", "oToolbars"},
                 {"CReferenceCollection", "oForms"},
                 {"cfiletools", "oFileTools"}};
    return int(aChildren.size());
}

bool capplication::init() {
    // The data dictionary's meta manager comes first; a failed creation
    // leaves none.
    if (!oMetaMgr && metaManagerFactory()) oMetaMgr = metaManagerFactory()(*this);
    if (!cchildcollection::init()) return false;
    // The cast gives null for a missing child and for one of another class, so the single test
    // below catches both.
    environment_ = qobject_cast<cglobalenvironment*>(get(QStringLiteral("oEnvironment"), "Name"));
    toolbars_ = qobject_cast<ctoolbarcollection*>(get(QStringLiteral("oToolbars"), "Name"));
    forms_ = qobject_cast<creferencecollection*>(get(QStringLiteral("oForms"), "Name"));
    fileTools_ = qobject_cast<cfiletools*>(get(QStringLiteral("oFileTools"), "Name"));
    if (!environment_ || !toolbars_ || !forms_ || !fileTools_) return false;
    // Runs last, once all four children are known to be there.
    getuserpreferences();
    return true;
}

cglobalenvironment* capplication::oEnvironment() const {
    return environment_.data();
}

cfiletools* capplication::oFileTools() const {
    return fileTools_.data();
}

// Hands out plain pointers to settings this object owns or borrows, so the result must not outlive
// the application object.
EnvironmentSources capplication::environmentSources() const {
    EnvironmentSources sources;
    // The engine's settings belong to each form's own data session; the
    // program has no session of its own for them.
    sources.runtime.format = formatSettings_.get();
    sources.runtime.global = globalSettings_.get();
    sources.settings = env_.settings;
    sources.globals = globals_;
    sources.status = env_.status;
    return sources;
}

void capplication::getuserpreferences() {
    // Each entry goes through the setting's own guard, left in force: a
    // value the setting does not take (a decimals count of 40, a separator
    // of two characters) changes nothing.
    static const struct {
        const char* entry;
        const char* setting;
        // CURRENCY appears twice in the table: the symbol goes in as the second value with an
        // empty first one, the side as the first value.
        bool asSecondValue;  // the currency symbol beside the currency side
    } entries[] = {
        {"Date Separator", "MARK", false},
        {"Currency Symbol", "CURRENCY", true},
        {"Thousands Separator", "SEPARATOR", false},
        {"Decimal Separator", "POINT", false},
        {"Place Currency Symbol", "CURRENCY", false},
        {"Decimals", "DECIMALS", false},
        {"Clock", "CLOCK", false},
        {"Hours", "HOURS", false},
        {"BELL", "BELL", false},
    };
    const RuntimeContext runtime = environmentSources().runtime;
    for (const auto& e : entries) {
        const QString value = getsetting("Preferences", e.entry);
        // A missing or blank entry leaves the setting as it stands.
        if (value.trimmed().isEmpty()) continue;
        const cset apply(runtime, e.setting, e.asSecondValue ? QVariant() : QVariant(value),
                         e.asSecondValue ? QVariant(value) : QVariant(), true);
    }
    const QString sound = getsetting("Preferences", "Sound").trimmed();
    // Only the path of an existing file is kept; anything else clears the sound.
    globalSettings_->sound = !sound.isEmpty() && QFileInfo(sound).isFile() ? sound : QString();
    const QString tips = getsetting("Preferences", "Show Tips");
    // Only the exact word "Yes" turns the tips on. Any other text turns them off, and an absent
    // entry leaves lshowtips alone.
    if (!tips.isEmpty()) lshowtips = tips == "Yes";
}

QString capplication::getsetting(const QString& section, const QString& entry,
                                 const QString& defaultValue) const {
    if (!env_.settings) return defaultValue;
    return env_.settings->get(section, entry, defaultValue);
}

bool capplication::setsetting(const QString& section, const QString& entry, const QString& value) {
    // Without a settings store nothing is written and the result is false, while getsetting
    // answers with the default.
    return env_.settings && env_.settings->set(section, entry, value);
}

MessageService& capplication::messages() const {
    return env_.messages ? *env_.messages : defaultMessageService();
}

void capplication::setsecurity(QObject* object) const {
    // Without a security object, as when lsecurity is off, the object is left unchanged.
    if (security_ && object) security_->SetSecurity(object);
}

// Applies date format and century to the one session passed in, so it has to be called for each
// session that should follow the user's choice.
void capplication::getuserenvironmentpreferences(db::Session& session) const {
    static const std::pair<const char*, DateFormat> formats[] = {
        {"AMERICAN", DateFormat::American}, {"ANSI", DateFormat::Ansi},
        {"BRITISH", DateFormat::British},   {"FRENCH", DateFormat::French},
        {"GERMAN", DateFormat::German},     {"ITALIAN", DateFormat::Italian},
        {"JAPAN", DateFormat::Japan},       {"USA", DateFormat::Usa},
    };
    const QString setDate = getsetting("Preferences", "SetDate").trimmed().toUpper();
    // A word that is not in the table matches nothing, and the session keeps its format.
    for (const auto& [word, format] : formats) {
        if (setDate == word) session.setDateFormat(format);
    }
    const QString century = getsetting("Preferences", "Century").trimmed().toUpper();
    if (century == "ON") session.setCentury(true);
    if (century == "OFF") session.setCentury(false);
}

void capplication::applyCaption() {
    // The caption found is kept for cleanup to put back. A second call would save the
    // application's own name in its place.
    oldCaption_ = mainCaption();
    setMainCaption(applicationName());
}

// With lsecurity off the login succeeds and security_ stays null, which is why the other methods
// test the pointer before using it.
bool capplication::login() {
    if (!lsecurity) return true;
    if (csecurityclass.isEmpty()) {
        messages().messageBox("Invalid security class.", mb::kStop, applicationName());
        return false;
    }
    // No security object from createSecurity means that the sign-in failed, and Do then returns
    // without opening anything.
    security_ = createSecurity();
    return security_ != nullptr;
}

void capplication::showtoolbar() {
    if (cmaintoolbarclass.isEmpty() || !toolbars_) return;
    // The message object lives until the method returns, so its text covers the building of the
    // toolbar.
    std::optional<cmessage> building;
    if (env_.status) building.emplace(*env_.status, QStringLiteral("Building main toolbar ..."));
    if (toolbars_->add(cmaintoolbarclass)) {
        mainToolbar_ = toolbars_->get(QVariant(cmaintoolbarclass), "Class");
        // The toolbar is shown by method name through Qt's meta-object system.
        if (mainToolbar_) QMetaObject::invokeMethod(mainToolbar_, "show");
    }
}

void capplication::releasetoolbar() {
    if (mainToolbar_ && toolbars_) toolbars_->remove(QVariant(cmaintoolbarclass), "Class");
    // The pointer is cleared even when there was nothing to remove, so a repeated call does no
    // harm.
    mainToolbar_ = nullptr;
}

// Runs one sign-in from login to the end of the event loop. The order matters: the access options
// are in the globals before the main form opens, and shutdown is routed before the loop starts.
void capplication::Do() {
    if (!login()) return;
    if (!cstartform.isEmpty()) openForm(cstartform);
    // The id comes straight from the security object, because gcid is filled only by
    // setaccessoptions further down.
    const QString user = security_ ? security_->cUserId() : QString();
    if (!globals_->glhidemenu || isSupervisor(user)) showmenu();
    releasesplash();
    showtoolbar();
    setaccessoptions();
    // The dealer type is compared trimmed and in capitals, so "ma " opens MAIN_FORM too; every
    // other value, an empty one included, opens KOVI_FORM.
    openForm(globals_->gcdealertype.trimmed().toUpper() == "MA" ? "MAIN_FORM" : "KOVI_FORM");
    routeShutdown(true);
    beforereadevents();
    // "Ready" shows for as long as the event loop runs.
    std::optional<cmessage> ready;
    if (env_.status) ready.emplace(*env_.status, QStringLiteral("Ready"));
    // Control stays here until the loop ends; cleanup ends it through endEventLoop.
    runEventLoop();
    // The sign-in is over: no text of it (a released form's caption that
    // "Ready" covered) stays in the status bar.
    ready.reset();
    if (env_.status) env_.status->setText(QString());
}

void capplication::setaccessoptions() {
    // The defaults are written first: no right granted and the warehouse "Main". They stay in
    // force when there is no database location or the user has no row, and they replace what an
    // earlier user left.
    globals_->gcid = security_ ? security_->cUserId() : QString();
    globals_->gcaccessoptions = QString(50, '0');
    globals_->gcwhcode = "Main";
    if (!env_.location) return;
    db::Session session(*env_.location);
    db::Cursor& users = session.use("APPUSERS", "useroptions");
    users.setOrder("CUSERID");
    // The key is padded to the whole width: a prefix match would hand a
    // user without a row the options of another whose id begins the same.
    if (users.seek(padUpper(globals_->gcid, kUserIdWidth))) {
        globals_->gcaccessoptions = QString::fromStdString(users.text("coptions"));
        const QString warehouse = QString::fromStdString(users.text("cwharehouse")).trimmed();
        globals_->gcwhcode = warehouse.isEmpty() ? "Main" : warehouse;
    }
}

// A right must be given explicitly: no location, no matching row or a level other than 1 all
// answer false. SUPERVISOR passes before any table is opened.
bool capplication::findaccess(const QString& resource) const {
    if (isSupervisor(globals_->gcid)) return true;
    if (!env_.location) return false;
    db::Session session(*env_.location);
    db::Cursor& rights = session.use("APPRITES", "security");
    rights.setOrder("IDNAME");
    // The id is filled to 30 characters before the resource is added, so the resource always
    // starts at the same place in the 70-character key.
    const std::string key =
        padUpper(globals_->gcid, kUserIdWidth) + padUpper(resource, kResourceWidth);
    return rights.seek(key) && rights.integer("nrights") == 1;
}

bool capplication::cleanup() {
    // A form may refuse to close. This is tested before anything is taken down, so after a refusal
    // the menu, the toolbar and the event loop are still in place.
    if (!releaseforms()) {
        lisclean_ = false;
        return false;
    }
    setMainCaption(oldCaption_);
    routeShutdown(false);
    endEventLoop();
    releasesplash();
    // Has to run before the collection is removed below, since it takes the toolbar out through
    // toolbars_.
    releasetoolbar();
    releasemenu();
    if (toolbars_) remove(toolbars_);
    toolbars_ = nullptr;
    // The logout comes after the forms are gone, so none is open without a signed-in user.
    if (lsecurity && security_) security_->Logout();
    delete oMetaMgr;
    // Cleared so that the destructor does not delete the manager again.
    oMetaMgr = nullptr;
    lisclean_ = true;
    return true;
}

void capplication::OnShutdown() {
    const QString name = applicationName();
    // An open modal form stops the exit before the question is asked.
    if (activeFormIsModal()) {
        messages().messageBox("Cannot exit. Please close the current form.", mb::kExclamation,
                              name);
        return;
    }
    const int answer =
        messages().messageBox("Exit " + name + "?", mb::kYesNo + mb::kQuestion, name);
    if (answer != mb::kAnswerYes) return;
    // The program is marked as ending only when cleanup went through; if a form refused to close,
    // the user goes on working and the flag keeps its value.
    if (cleanup()) globals_->glonetimeshot = true;
}

}  // namespace torq::framework
