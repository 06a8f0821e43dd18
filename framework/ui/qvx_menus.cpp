// The application menu's pads and bars and their rules.
#include "framework/ui/qvx_menus.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QUrl>

#include "framework/error_handler.h"
#include "framework/errorlog.h"
#include "framework/object_registry.h"
#include "framework/security.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/frm_error_handler.h"
#include "framework/ui/main_window.h"
#include "framework/ui/qvxapplication.h"
#include "framework/ui/std_menus.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"

namespace torq::framework::ui {

namespace {

// Null when the bar belongs to no menu as well as when the menu has no active form, so callers
// test just this one result.
cbaseform* formOf(const cbar& bar) {
    cmenu* m = bar.menu();
    return m ? m->activeForm() : nullptr;
}

// Null has three sources: no menu, a menu without an application, or an application without a
// security object. The visibility rules below treat all three as "no security".
const csecurity* securityOf(const cmenu* m) {
    return m && m->app() ? m->app()->oSecurity() : nullptr;
}

// The menu's application is cast, so an application object that is not a qvxapplication gives
// null, like a missing menu.
qvxapplication* screenAppOf(const cbar& bar) {
    cmenu* m = bar.menu();
    return m ? qobject_cast<qvxapplication*>(m->app()) : nullptr;
}

// Dereferences `security` untested: callers check for null first, since what a missing security
// object means differs from rule to rule.
bool managesUsers(const csecurity* security) {
    return security->lAdministrator() || security->lGroupManager();
}

// Opens the form with the menu's own form context, so it gets the same application, host window
// and registry as the other forms opened from this menu. A bar outside a menu does nothing.
void openForm(cbar& bar, const QString& className) {
    if (cmenu* m = bar.menu()) DoForm(m->context().forms, className);
}

// A filter of blanks alone counts as none: "  " is trimmed to an empty string, which leaves the
// Filter bar unmarked and Clear Filter unavailable. A form without operations gives the same empty
// answer.
QString filterOf(cbaseform* form) {
    const FormOperations* operations = formOperations(form);
    return operations ? operations->getfilter().trimmed() : QString();
}

// A bar whose creation decides whether it is shown.
class VisibleBar : public cbar {
  public:
    using Rule = std::function<bool(const cbar&)>;
    // The rule must not be empty: Init calls it without testing it, and calling an empty
    // std::function throws.
    VisibleBar(QObject* parent, Rule shown) : cbar(parent), shown_(std::move(shown)) {}
    bool Init(int barNumber, const QString& popupName, const QVariantList& arguments) override {
        if (!cbar::Init(barNumber, popupName, arguments)) return false;
        // The rule is asked once, after the base Init has accepted the bar, and can only hide it.
        // A later change of the user's rights does not bring a hidden bar back; the bar has to be
        // created again.
        if (!shown_(*this)) hide();
        return true;
    }

  private:
    Rule shown_;
};

// Shown to administrators and group managers, and to all without security.
bool shownToManagers(const cbar& bar) {
    // Without a security object the answer is true, the opposite of shownToManagers' stricter twin
    // below. Keep the null test in front, because managesUsers dereferences its argument.
    const csecurity* security = securityOf(bar.menu());
    return !security || managesUsers(security);
}

// Shown only to administrators and group managers of a signed-in program.
bool shownOnlyToManagers(const cbar& bar) {
    const csecurity* security = securityOf(bar.menu());
    return security && managesUsers(security);
}

// The error log is a table of the system database: the bar is available
// while the installation has it.
bool errorLogExists(const cbar& bar) {
    // The location comes from the menu's form context; a menu without one counts as an
    // installation without the log. `declared` only receives the table's declaration, and just the
    // success of the lookup is used.
    cmenu* m = bar.menu();
    const db::Location* location = m ? m->context().forms.location : nullptr;
    db::TableDecl declared;
    return location &&
           location->installation().systemDatabase()->findTable(kErrorLogTable, declared);
}

bool noSecurity(const cbar& bar) {
    return securityOf(bar.menu()) == nullptr;
}

// The Filter bar follows the active form's filter with its mark each time
// its availability is asked.
class FilterBar : public cbar {
  public:
    using cbar::cbar;
    bool allow() const override {
        // filterOf is reached only when the form provides the Filter operation, so a missing form
        // never gets that far. The const_cast is needed because the mark is refreshed inside a
        // const query; the mark is therefore as current as the last call of allow.
        cbaseform* form = formOf(*this);
        const bool available = formProvides(form, FormOp::Filter);
        const_cast<FilterBar*>(this)->mark(available && !filterOf(form).isEmpty());
        return available;
    }
};

#ifndef NDEBUG
// Either error-handling switch: marked while the program's handler runs in
// its mode; choosing it installs the handler afresh in that mode or
// releases it, and clears the other switch.
class ErrorSwitchBar : public cbar {
  public:
    // `developer` says which of the two modes this switch stands for: false for user handling,
    // true for developer handling.
    ErrorSwitchBar(QObject* parent, bool developer) : cbar(parent), developer_(developer) {}
    bool Init(int barNumber, const QString& popupName, const QVariantList& arguments) override {
        if (!cbar::Init(barNumber, popupName, arguments)) return false;
        const qvxapplication* app = screenAppOf(*this);
        const frmErrorHandler* handler = app ? app->errorHandler() : nullptr;
        // With no handler running both switches start unmarked; with one running exactly the
        // switch whose mode equals ldeveloper() is marked.
        mark(handler != nullptr && handler->ldeveloper() == developer_);
        return true;
    }
    void Click() override {
        qvxapplication* app = screenAppOf(*this);
        if (!app) return;
        // The mark is turned first because the lines below read lMarked as the state wanted.
        // Example: user handling runs and the developer switch is chosen; its mark becomes true, a
        // new handler is installed and set to developer mode, and oDevUserErrorBar loses its mark.
        // Choosing the marked switch again only releases the handler.
        mark(!lMarked);
        app->enableerrorhandling(lMarked);
        // enableerrorhandling has just replaced the handler object, so the mode must be set on the
        // new one, fetched again here; a pointer taken before that call would dangle.
        if (lMarked && app->errorHandler()) app->errorHandler()->setDeveloper(developer_);
        if (!lMarked || !popup()) return;
        // The other switch is found by its member name, so these two names must stay equal to
        // those in kDeveloperBars.
        if (cbar* other = popup()->bar(developer_ ? QStringLiteral("oDevUserErrorBar")
                                                  : QStringLiteral("oDevDevErrorBar")))
            other->mark(false);
    }

  private:
    bool developer_;
};
#endif

// --- own actions ------------------------------------------------------------------

// The form opens its display-order chooser, which puts the order chosen in
// effect itself.
void order(cbar& bar) {
    // The form is fetched once, so the refresh goes to the form whose order was chosen even if
    // another became active in the meantime. The refresh is what makes its display follow the new
    // order.
    cbaseform* form = formOf(bar);
    if (!formProvides(form, FormOp::Order)) return;
    formOperations(form)->perform(FormOp::Order);
    form->refreshform();
}

// Walks the open forms from the end of the list and moves each visible one 23 down and 23 right of
// the one before. In an area 100 high the tops are 1, 24, 47, 70 and 93; the next would be 116,
// past 99, so the sixth form starts again at top 1 with left 24.
void cascade(cbar& bar) {
    cmenu* m = bar.menu();
    auto* window = m ? qobject_cast<MainWindow*>(m->context().window) : nullptr;
    if (!window) return;
    constexpr int kFromTop = 23;
    constexpr int kFromLeft = 23;
    const int height = window->formArea()->height();
    const QList<cbaseform*> forms = window->openForms();
    int top = 1;
    int left = 1;
    int column = 1;
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        cbaseform* form = *it;
        // A hidden form is passed over before the offsets move on, so it leaves no gap in the
        // cascade.
        if (!form->formWindow()->isVisible()) continue;
        form->setFormPosition(top, left);
        top += kFromTop;
        left += kFromLeft;
        if (top >= height - 1) {
            ++column;
            top = 1;
            // Each new column starts only one step further right, so its first form does not land
            // exactly on the first form of the column before: column 2 begins at left 24, column 3
            // at 47.
            left = (column - 1) * kFromLeft + 1;
        }
    }
}

// Refuses when there is no active form, when it is modal, when it shares the default data session,
// or when it was opened by a parent form.
bool newWindowAllowed(const cbar& bar) {
    cbaseform* form = formOf(bar);
    if (!form || form->isModalForm()) return false;
    // A form may say it works in the default data session.
    if (form->property("DataSession").toInt() == 1) return false;
    // Only forms derived from cbizobjform can have a parent form; for others the cast gives null
    // and this test is passed over. A missing DataSession property above likewise reads as 0 and
    // refuses nothing.
    if (auto* bizForm = qobject_cast<cbizobjform*>(form); bizForm && bizForm->oParentForm)
        return false;
    return true;
}

// Opens a further form of the active form's class; nothing of the active form but its class name
// is handed on.
void newWindow(cbar& bar) {
    if (cbaseform* form = formOf(bar)) openForm(bar, form->formClass());
}

#ifndef NDEBUG
void releaseDeveloperMenu(cbar& bar) {
    cpopup* popup = bar.popup();
    // The popup's owner is the pad it hangs from. The pad is hidden, not destroyed, so the bar
    // whose choice is still running here stays alive.
    if (auto* pad = popup ? qobject_cast<cpad*>(popup->owner()) : nullptr) pad->hide();
}

// The relative name is resolved against the current directory, as it is in the rule that shows the
// developer pad; both must use the same name to mean the same file.
void debugNotes(cbar&) {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFileInfo(QStringLiteral("DEBUG.TXT")).absoluteFilePath()));
}
#endif

// --- the tables -------------------------------------------------------------------

struct BarDecl {
    // The text fields are bare pointers kept as long as the table, so they must point to string
    // literals or other static text.
    const char* member;
    const char* className;
    const char* caption;
    const char* key;
    const char* message;
    // True means the bar is unavailable, the reverse of a "provides" test. An empty `skip` or
    // `action` leaves the bar's own behaviour in place.
    std::function<bool(const cbar&)> skip;
    std::function<void(cbar&)> action;
};

// The returned action keeps the pointer, not a copy of the text, and builds the QString at each
// choice; pass string literals only.
std::function<void(cbar&)> opens(const char* className) {
    return [className](cbar& bar) { openForm(bar, QString::fromLatin1(className)); };
}

// A bar that runs one of the active form's operations, available while the
// active form provides it.
BarDecl formBar(const char* member, const char* className, const char* caption, const char* key,
                const char* message, FormOp op) {
    // Both functions look up the active form when they run, not when the bar is declared, because
    // the bar outlives changes of the active form.
    return {member,
            className,
            caption,
            key,
            message,
            [op](const cbar& b) { return !formProvides(formOf(b), op); },
            [op](cbar& b) {
                // Availability is tested again at the moment of choice: the active form may have
                // changed since the bar was last asked, and formOperations is dereferenced without
                // a test.
                if (formProvides(formOf(b), op)) formOperations(formOf(b))->perform(op);
            }};
}

const QList<BarDecl>& barDecls() {
    // Static, so the entries keep their addresses until the program ends. registerQvxMenus relies
    // on this: its creation functions hold references to the entries.
    static const QList<BarDecl> decls = {
        {"oUserRightsBar", "cqvxuserrightsbar", "\\<Users and Rights...", "",
         "maintain use privileges", noSecurity, opens("frmApplicationUsers")},
        {"oActivityBar", "cqvxactivitybar", "login Journal", "",
         "View and maintain active login information", noSecurity, opens("frmLoginJournal")},
        {"oErrorLogBar", "cqvxerrorlogbar", "\\<Error Log...", "", "View The application error log",
         [](const cbar& b) { return !errorLogExists(b); }, opens("frmErrorLog")},
        {"oAuditBar", "cqvxauditbar", "\\<Audit Trail...", "", "View audit trail information",
         nullptr, opens("frmAuditTrail")},
        formBar("oFindBar", "cqvxfindbar", "\\<Find...", "CTRL+F,\"Ctrl+F\"",
                "Specify criteria to locate information", FormOp::Search),
        formBar("oListBar", "cqvxlistbar", "\\<List", "CTRL+L,\"Ctrl+L\"",
                "List all available records in The current form", FormOp::List),
        {"oOrderBar", "cqvxorderbar", "\\<Order...", "CTRL+O,\"Ctrl+O\"",
         "Change The viewing order in The active form",
         [](const cbar& b) { return !formProvides(formOf(b), FormOp::Order); }, order},
        formBar("oFilterBar", "cqvxfilterbar", "Filter...", "",
                "Display only records that match specified conditions.", FormOp::Filter),
        {"oClearFilterBar", "cqvxclearfilterbar", "Clear Filte\\<r", "", "Clear The current filter",
         [](const cbar& b) {
             // Two conditions hide this choice: a form that cannot filter, and one that can but
             // has no filter set. The first is tested first, so filterOf sees only forms that
             // provide filtering.
             cbaseform* form = formOf(b);
             return !formProvides(form, FormOp::Filter) || filterOf(form).isEmpty();
         },
         [](cbar& b) {
             if (formProvides(formOf(b), FormOp::Filter))
                 formOperations(formOf(b))->perform(FormOp::Filter);
         }},
        {"oCascadeBar", "cqvxcascadebar", "\\<Cascade", "", "", nullptr, cascade},
        {"oNewWindowBar", "cqvxnewwindowbar", "\\<New Window", "", "",
         [](const cbar& b) { return !newWindowAllowed(b); }, newWindow},
        {"oChangePasswordBar", "cqvxchangepasswordbar", "Chan\\<ge Password...", "",
         "Change your application password",
         [](const cbar& b) { return formOf(b) != nullptr || noSecurity(b); },
         opens("frmChangePassword")},
        {"oFilePrintReportsBar", "cqvxfileprintreportsbar", "\\<Print reports...",
         "CTRL+P,\"Ctrl+P\"", "Runs The report and output selection form", nullptr,
         opens("frmQVXReportForm")},
        {"oFileOpenBar", "cqvxfileopenbar", "", "", "Open a maintenance form", nullptr, nullptr},
#ifndef NDEBUG
        {"oReleaseDevBar", "cqvxreleasedevbar", "\\<Remove Developer Menu", "",
         "Remove The developer menu", nullptr, releaseDeveloperMenu},
        {"oDebugNotesBar", "cqvxdebugnotesbar", "Debug \\<Notes...", "",
         "Enter notes into The debugging file", nullptr, debugNotes},
        {"oDevUserErrorBar", "cqvxusererrorbar", "\\<User Error Handling", "",
         "Enable user error handling", nullptr, nullptr},
        {"oDevDevErrorBar", "cqvxdeverrorbar", "\\<Developer Error Handling", "",
         "Enable developer error handling", nullptr, nullptr},
#endif
    };
    return decls;
}

// Empty functions are not assigned, so a bar class that brings its own rule or its own Click keeps
// it. The error switches depend on this: their entries carry no action because Click is
// overridden.
void configure(cbar& bar, const BarDecl& decl) {
    bar.cCaption = QString::fromLatin1(decl.caption);
    bar.cKey = QString::fromLatin1(decl.key);
    bar.cMessage = QString::fromLatin1(decl.message);
    if (decl.skip) bar.skipFor = decl.skip;
    if (decl.action) bar.onClick = decl.action;
}

// Chooses the C++ class by the registered class name and then applies the same declaration to
// whichever was made. The comparison is exact, so a renamed entry falls through to a plain cbar
// and silently loses its visibility rule or its mark.
cbar* makeBar(const BarDecl& decl, QObject* parent) {
    const QString name = QString::fromLatin1(decl.className);
    cbar* bar = nullptr;
    if (name == "cqvxuserrightsbar" || name == "cqvxactivitybar")
        bar = new VisibleBar(parent, shownOnlyToManagers);
    else if (name == "cqvxerrorlogbar" || name == "cqvxauditbar")
        bar = new VisibleBar(parent, shownToManagers);
    else if (name == "cqvxfilterbar")
        bar = new FilterBar(parent);
#ifndef NDEBUG
    else if (name == "cqvxusererrorbar")
        bar = new ErrorSwitchBar(parent, false);
    else if (name == "cqvxdeverrorbar")
        bar = new ErrorSwitchBar(parent, true);
#endif
    else
        bar = new cbar(parent);
    configure(*bar, decl);
    // Must follow configure, which has just set the rule formBar declares for this entry.
    if (name == "cqvxfilterbar") bar->skipFor = nullptr;  // its allow decides
    return bar;
}

using Children = QList<cchildcollection::Child>;

// Defined before the bar lists below that copy it: namespace-scope objects of one source file are
// initialised in the order they are written.
const cchildcollection::Child kSeparator{"cseparatorbar", "oSeparatorBar"};

// The standard File bars with the framework's report list, and Change
// Password before Exit.
Children fileBars() {
    Children rows = standardFileBars();
    for (cchildcollection::Child& row : rows)
        if (row.className.compare("cfileprintreportsbar", Qt::CaseInsensitive) == 0)
            row.className = "cqvxfileprintreportsbar";
    // Starts at the end of the list, so without an Exit bar the two new rows are appended rather
    // than lost.
    int exit = int(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].className.compare("cfileexitbar", Qt::CaseInsensitive) == 0) exit = i;
    // The insertions push Exit down by two. With Exit at index 6, Change Password takes 6, the
    // separator 7 and Exit moves to 8.
    rows.insert(exit, {"cqvxchangepasswordbar", "oChangePasswordBar"});
    rows.insert(exit + 1, kSeparator);
    return rows;
}

// The first two bars hide without a security object while the last two stay, so a program without
// security still shows the error log and audit trail here.
const Children kSystemBars = {{"cqvxuserrightsbar", "oUserRightsBar"},
                              {"cqvxactivitybar", "oActivityBar"},
                              kSeparator,
                              {"cqvxerrorlogbar", "oErrorLogBar"},
                              {"cqvxauditbar", "oAuditBar"}};
// The separator appears twice under the same member name, so a lookup by that name cannot tell the
// two apart.
const Children kOptionsBars = {{"cqvxfindbar", "oFindBar"},
                               {"cqvxlistbar", "oListBar"},
                               {"cqvxorderbar", "oOrderBar"},
                               kSeparator,
                               {"cqvxfilterbar", "oFilterBar"},
                               {"cqvxclearfilterbar", "oClearFilterBar"},
                               kSeparator,
                               {"cqvxcascadebar", "oCascadeBar"},
                               {"cqvxnewwindowbar", "oNewWindowBar"}};
#ifndef NDEBUG
// ErrorSwitchBar::Click looks up its counterpart by the last two member names; change them in both
// places together.
const Children kDeveloperBars = {{"cqvxreleasedevbar", "oReleaseDevBar"},
                                 {"cqvxdebugnotesbar", "oDebugNotesBar"},
                                 kSeparator,
                                 {"cqvxusererrorbar", "oDevUserErrorBar"},
                                 {"cqvxdeverrorbar", "oDevDevErrorBar"}};
#endif

// The creation function holds its own copy of `rows`, so a temporary list such as fileBars() may
// be passed, and each popup created starts from the same rows.
void registerPopup(ObjectRegistry& registry, const char* className, const Children& rows) {
    registry.add(QString::fromLatin1(className), [rows](QObject* parent) {
        auto* popup = new cpopup(parent);
        popup->setchildren(rows);
        return popup;
    });
}

// A pad with its own visibility rule, decided once at creation.
class QvxPad : public cpad {
  public:
    using Rule = std::function<bool(const cpad&)>;
    QvxPad(QObject* parent, Rule shown) : cpad(parent), shown_(std::move(shown)) {}
    bool init() override {
        if (!cpad::init()) return false;
        // Unlike VisibleBar, a pad may have no rule, given as nullptr, and then stays shown; the
        // test in front avoids calling an empty function.
        if (shown_ && !shown_(*this)) hide();
        return true;
    }

  private:
    Rule shown_;
};

// `shown` is asked once when the pad is initialised and hides it for good; `skip` is handed to the
// pad as skipFor. The texts are captured as pointers and must be literals. The pad names its popup
// by class only, so the two can be registered in either order.
void registerPad(ObjectRegistry& registry, const char* className, const char* caption,
                 const char* key, const char* message, const char* popup, QvxPad::Rule shown,
                 std::function<bool(const cpad&)> skip = nullptr) {
    registry.add(QString::fromLatin1(className), [=](QObject* parent) -> QObject* {
        auto* pad = new QvxPad(parent, shown);
        pad->cCaption = QString::fromLatin1(caption);
        pad->cKey = QString::fromLatin1(key);
        pad->cMessage = QString::fromLatin1(message);
        pad->cPopup = QString::fromLatin1(popup);
        if (skip) pad->skipFor = skip;
        return pad;
    });
}

}  // namespace

qvxmainmenu::qvxmainmenu(QObject* parent) : cmenu(parent) {}

// Rebuilds the pad list from the standard one. Standard pads oFilePad and oWindowPad alone would
// give File, System, Options and Window, returning 4; a debug build puts the developer pad before
// System and returns 5.
int qvxmainmenu::loadchildren() {
    // Clearing first keeps a second call from doubling the pads.
    aChildren.clear();
    for (const Child& pad : standardPads()) {
        const QString member = pad.memberName;
        // The replacement keeps the member name, so lookups by oFilePad still find the File pad;
        // only its class differs. The `continue` keeps the standard pad from being added beside
        // it.
        if (member == "oFilePad") {
            aChildren.append(Child{"cqvxfilepad", "oFilePad"});
            continue;
        }
        // The extra pads are placed in front of the Window pad, which is then appended itself
        // below. They hang on this name: a standard list without oWindowPad would get none of
        // them.
        if (member == "oWindowPad") {
#ifndef NDEBUG
            aChildren.append(Child{"qvxdeveloperpad", "oDeveloperPad"});
#endif
            aChildren.append(Child{"qvxsystempad", "oSystemPad"});
            aChildren.append(Child{"qvxoptionspad", "oOptionsPad"});
        }
        aChildren.append(pad);
    }
    return int(aChildren.size());
}

void registerQvxMenus(ObjectRegistry& registry) {
    registry.add(QStringLiteral("MainMenu"),
                 [](QObject* parent) { return new qvxmainmenu(parent); });
    // The lambda's reference leads to the table entry itself, not to the loop variable, so it
    // stays valid after the loop.
    for (const BarDecl& decl : barDecls())
        registry.add(QString::fromLatin1(decl.className),
                     [&decl](QObject* parent) -> QObject* { return makeBar(decl, parent); });
    registerPopup(registry, "cqvxfilePopup", fileBars());
    registerPad(registry, "cqvxfilepad", "\\<File", "ALT+F,\"ALT+F\"",
                "Create, save, delete, and restore records, close forms, print reports, or quit "
                "application",
                "cqvxfilePopup", nullptr);
    registerPopup(registry, "qvxsystempopup", kSystemBars);
    registerPad(registry, "qvxsystempad", "\\<System", "ALT+S,\"ALT+S\"", "System options",
                "qvxsystempopup", [](const cpad& pad) {
                    // The same rule as shownToManagers, written for a pad instead of a bar.
                    const csecurity* security = securityOf(pad.menu());
                    return !security || managesUsers(security);
                });
    registerPopup(registry, "qvxoptionspopup", kOptionsBars);
    registerPad(registry, "qvxoptionspad", "\\<Options", "ALT+O,\"ALT+O\"",
                "Miscellaneous form options", "qvxoptionspopup", nullptr,
                [](const cpad& pad) { return !pad.menu() || !pad.menu()->activeForm(); });
#ifndef NDEBUG
    registerPopup(registry, "qvxdeveloperpopup", kDeveloperBars);
    registerPad(registry, "qvxdeveloperpad", "De\\<veloper", "ALT+V,\"ALT+V\"", "",
                "qvxdeveloperpopup",
                [](const cpad&) { return QFileInfo::exists(QStringLiteral("DEBUG.TXT")); });
#endif
    // This popup and those of the Data and Input pads are created without rows; the popup's user
    // supplies them.
    registry.add(QStringLiteral("qvxfileopenpopup"),
                 [](QObject* parent) { return new cpopup(parent); });
    registerPad(registry, "cdatapad", "\\<Data", "ALT+D,\"ALT+D\"",
                "Access to all maintenance forms", "cdatapopup", nullptr);
    registry.add(QStringLiteral("cdatapopup"), [](QObject* parent) { return new cpopup(parent); });
    registerPad(registry, "cinputpad", "\\<Input", "ALT+I,\"ALT+I\"",
                "Access to all maintenance forms", "cinputpopup", nullptr);
    registry.add(QStringLiteral("cinputpopup"), [](QObject* parent) { return new cpopup(parent); });
}

}  // namespace torq::framework::ui
