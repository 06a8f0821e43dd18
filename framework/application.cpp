// The sign-in of the application object: login, access options, the
// main-menu form, the event loop, and the ways out through cleanup.
#include "framework/application.h"

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/settings_store.h"
#include "framework/string_table.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

constexpr int kUserIdWidth = 30;
constexpr int kResourceWidth = 40;

std::string padUpper(const QString& text, int width) {
    return text.toUpper().leftJustified(width, ' ', true).toStdString();
}

}  // namespace

capplication::capplication(const ApplicationEnvironment& env)
    : env_(env),
      ownGlobals_(env.globals ? nullptr : std::make_unique<AppGlobals>()),
      globals_(env.globals ? env.globals : ownGlobals_.get()) {}

capplication::~capplication() = default;

int capplication::loadchildren() {
    aChildren = {{"CToolbarCollection", "oToolbars"}, {"CReferenceCollection", "oForms"}};
    return int(aChildren.size());
}

bool capplication::init() {
    if (!cchildcollection::init()) return false;
    toolbars_ = qobject_cast<ctoolbarcollection*>(get(QStringLiteral("oToolbars"), "Name"));
    forms_ = qobject_cast<creferencecollection*>(get(QStringLiteral("oForms"), "Name"));
    if (!toolbars_ || !forms_) return false;
    // An empty or missing preference leaves the setting as it is.
    const QString tips = getsetting("Preferences", "Show Tips");
    if (!tips.isEmpty()) lshowtips = tips == "Yes";
    return true;
}

QString capplication::getsetting(const QString& section, const QString& entry,
                                 const QString& defaultValue) const {
    if (!env_.settings) return defaultValue;
    return env_.settings->get(section, entry, defaultValue);
}

bool capplication::setsetting(const QString& section, const QString& entry, const QString& value) {
    return env_.settings && env_.settings->set(section, entry, value);
}

MessageService& capplication::messages() const {
    return env_.messages ? *env_.messages : defaultMessageService();
}

void capplication::setsecurity(QObject* object) const {
    if (security_ && object) security_->SetSecurity(object);
}

void capplication::getuserenvironmentpreferences(db::Session& session) const {
    static const std::pair<const char*, DateFormat> formats[] = {
        {"AMERICAN", DateFormat::American}, {"ANSI", DateFormat::Ansi},
        {"BRITISH", DateFormat::British},   {"FRENCH", DateFormat::French},
        {"GERMAN", DateFormat::German},     {"ITALIAN", DateFormat::Italian},
        {"JAPAN", DateFormat::Japan},       {"USA", DateFormat::Usa},
    };
    const QString setDate = getsetting("Preferences", "SetDate").trimmed().toUpper();
    for (const auto& [word, format] : formats) {
        if (setDate == word) session.setDateFormat(format);
    }
    const QString century = getsetting("Preferences", "Century").trimmed().toUpper();
    if (century == "ON") session.setCentury(true);
    if (century == "OFF") session.setCentury(false);
}

void capplication::applyCaption() {
    oldCaption_ = mainCaption();
    setMainCaption(applicationName());
}

bool capplication::login() {
    if (!lsecurity) return true;
    if (csecurityclass.isEmpty()) {
        messages().messageBox("Invalid security class.", mb::kStop, applicationName());
        return false;
    }
    security_ = createSecurity();
    return security_ != nullptr;
}

void capplication::showtoolbar() {
    if (cmaintoolbarclass.isEmpty() || !toolbars_) return;
    setStatus("Building main toolbar ...");
    if (toolbars_->add(cmaintoolbarclass)) {
        mainToolbar_ = toolbars_->get(QVariant(cmaintoolbarclass), "Class");
        if (mainToolbar_) QMetaObject::invokeMethod(mainToolbar_, "show");
    }
    setStatus(QString());
}

void capplication::releasetoolbar() {
    if (mainToolbar_ && toolbars_) toolbars_->remove(QVariant(cmaintoolbarclass), "Class");
    mainToolbar_ = nullptr;
}

void capplication::Do() {
    if (!login()) return;
    if (!cstartform.isEmpty()) openForm(cstartform);
    const QString user = security_ ? security_->cUserId() : QString();
    if (!globals_->glhidemenu || isSupervisor(user)) showmenu();
    releasesplash();
    showtoolbar();
    setaccessoptions();
    openForm(globals_->gcdealertype.trimmed().toUpper() == "MA" ? "MAIN_FORM" : "KOVI_FORM");
    routeShutdown(true);
    beforereadevents();
    setStatus("Ready");
    runEventLoop();
    setStatus(QString());
}

void capplication::setaccessoptions() {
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

bool capplication::findaccess(const QString& resource) const {
    if (isSupervisor(globals_->gcid)) return true;
    if (!env_.location) return false;
    db::Session session(*env_.location);
    db::Cursor& rights = session.use("APPRITES", "security");
    rights.setOrder("IDNAME");
    const std::string key =
        padUpper(globals_->gcid, kUserIdWidth) + padUpper(resource, kResourceWidth);
    return rights.seek(key) && rights.integer("nrights") == 1;
}

bool capplication::cleanup() {
    if (!releaseforms()) {
        lisclean_ = false;
        return false;
    }
    setMainCaption(oldCaption_);
    routeShutdown(false);
    endEventLoop();
    releasesplash();
    releasetoolbar();
    releasemenu();
    if (toolbars_) remove(toolbars_);
    toolbars_ = nullptr;
    if (lsecurity && security_) security_->Logout();
    oMetaMgr = nullptr;
    lisclean_ = true;
    return true;
}

void capplication::OnShutdown() {
    const QString name = applicationName();
    if (activeFormIsModal()) {
        messages().messageBox("Cannot exit. Please close the current form.", mb::kExclamation,
                              name);
        return;
    }
    const int answer =
        messages().messageBox("Exit " + name + "?", mb::kYesNo + mb::kQuestion, name);
    if (answer != mb::kAnswerYes) return;
    if (cleanup()) globals_->glonetimeshot = true;
}

}  // namespace torq::framework
