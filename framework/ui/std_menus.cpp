// The standard pads, popups and bars, declared as tables, and their rules.
#include "framework/ui/std_menus.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QPrinter>
#include <QStatusBar>

#include "framework/app_globals.h"
#include "framework/object_registry.h"
#include "framework/security.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_toolbar.h"
#include "framework/ui/qvxapplication.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {

namespace {

using BarRule = bool (*)(const cbar&);
using BarAction = void (*)(cbar&);
using PadRule = bool (*)(const cpad&);

// One row of a popup's table. registerBars() turns it into a factory and configure() copies it
// onto each new bar. Rows are filled by position, so a field added anywhere but at the end shifts
// the values of the existing rows; the defaults let a row stop early. The texts are read as
// Latin-1.
struct BarDecl {
    const char* member;
    const char* className;
    const char* caption = "";
    const char* key = "";
    const char* message = "";
    const char* toolbarCommand = "";
    const char* formMethod = "";
    SystemCommand system = SystemCommand::None;
    BarRule skip = nullptr;  // the class condition; null: the bar's default
    // Null leaves the bar's own onClick as it is, so that the system command or form method named
    // in the row can serve.
    BarAction action = nullptr;
    BarAction prepare = nullptr;  // runs when the bar is made, before its Init
};

// One pad of the main menu, the counterpart of BarDecl. There are no defaults here, so each row
// states its rule, null meaning that the pad keeps its own.
struct PadDecl {
    const char* member;
    const char* className;
    const char* caption;
    const char* key;
    const char* message;
    // The class name under which registerStandardMenus() registers the popup; the two spellings
    // have to agree.
    const char* popup;
    PadRule skip;
};

// Copied into the tables wherever a line is wanted. Its class is registered once, apart from the
// tables, and registerBars() passes over the copies.
const BarDecl kSeparator{"oSeparatorBar", "cseparatorbar"};

// --- what the rules read ---------------------------------------------------------

cbaseform* formOf(const cbar& bar) {
    // A bar outside a menu and a menu without an active form give the same null, so the rules
    // treat both as "no form".
    cmenu* m = bar.menu();
    return m ? m->activeForm() : nullptr;
}

capplication* appOf(const cbar& bar) {
    cmenu* m = bar.menu();
    return m ? m->app() : nullptr;
}

// Null too when the application is of another kind, as qobject_cast passes a null through. The
// actions that need its settings then do nothing or use a default name.
qvxapplication* screenAppOf(const cbar& bar) {
    return qobject_cast<qvxapplication*>(appOf(bar));
}

// A skip rule: true makes the pad unavailable. A pad that is in no menu counts as having no
// window.
bool noWindowOnTop(const cpad& pad) {
    cmenu* m = pad.menu();
    return !m || !m->activeForm();
}

bool noForm(const cbar& bar) {
    return formOf(bar) == nullptr;
}

// The reverse of noForm. As a skip rule it holds User Preferences back while a form is open.
bool windowOnTop(const cbar& bar) {
    return formOf(bar) != nullptr;
}

// The business object neither read only nor barred from both adding and
// editing; a form without one passes.
bool rightsAllowEditing(const FormOperations& operations) {
    const std::optional<EditRights> rights = operations.oBizObj();
    if (!rights) return true;
    if (rights->lReadOnly) return false;
    // Both rights must be beyond kAllowed to refuse. A user who may add but not edit, or edit but
    // not add, still passes.
    return !(rights->nAddRight > security::kAllowed && rights->nEditRight > security::kAllowed);
}

// A form has to offer New and also say that it allows it: an lAllowNew left unset counts as false.
// A form without operations is refused.
bool allownew(cbaseform* form) {
    const FormOperations* operations = formOperations(form);
    return operations && operations->provides(FormOp::New) &&
           operations->lAllowNew().value_or(false);
}

// Here an unset lAllowSave counts as true, the opposite of lAllowNew, so a form that offers Save
// need not say more. The editing rights can still refuse it.
bool allowsave(cbaseform* form) {
    const FormOperations* operations = formOperations(form);
    return operations && operations->provides(FormOp::Save) &&
           operations->lAllowSave().value_or(true) && rightsAllowEditing(*operations);
}

bool allowcancel(cbaseform* form) {
    const FormOperations* operations = formOperations(form);
    return operations && operations->provides(FormOp::Cancel) && rightsAllowEditing(*operations);
}

bool allowdelete(cbaseform* form) {
    const FormOperations* operations = formOperations(form);
    return operations && operations->provides(FormOp::Delete) && operations->addinprogress();
}

// Unlike the rules above, this one lets a form without operations pass, so a plain window can
// still be closed from the menu.
bool closable(cbaseform* form) {
    const FormOperations* operations = formOperations(form);
    return !operations || operations->Closable();
}

// Database Utilities: administrators only, or everyone without security, and
// never while a window is on top.
bool dbUtilsAllowed(const cbar& bar) {
    // The order matters: an open window refuses even an administrator, and a bar without an
    // application is refused before its security is read. With lsecurity on but no security
    // object, nobody gets in.
    if (windowOnTop(bar)) return false;
    const capplication* app = appOf(bar);
    if (!app) return false;
    if (!app->lsecurity) return true;
    return app->oSecurity() && app->oSecurity()->lAdministrator();
}

// The application names no help file, so help is never available.
bool helpUnavailable(const cbar&) {
    return true;
}

// --- own actions ------------------------------------------------------------------

void openForm(cbar& bar, const QString& className) {
    cmenu* m = bar.menu();
    // An empty class name opens nothing, so the actions below can pass on an application setting
    // that was left blank.
    if (m && !className.isEmpty()) DoForm(m->context().forms, className);
}

// QueryUnload() may refuse, and the form then stays. After it agrees, the active form is looked up
// again, because `form` may be gone by then; with none active there is nothing left to release.
void closeForm(cbar& bar) {
    cbaseform* form = formOf(bar);
    if (!form || !form->QueryUnload()) return;
    if (cbaseform* still = formOf(bar)) still->release();
}

void printReports(cbar& bar) {
    openForm(bar, QStringLiteral("creportform"));
}

void printSetup(cbar& bar) {
    cmenu* m = bar.menu();
    QMainWindow* window = m ? m->context().window : nullptr;
    if (!window) return;
    QStatusBar* status = window->statusBar();
    // Kept so that the message in place before the prompt can be put back. showMessage() without a
    // time stays until it is replaced or cleared, so "Printer Setup" would otherwise remain after
    // the prompt.
    const QString previous = status->currentMessage();
    status->showMessage(QStringLiteral("Printer Setup"));
    QPrinter printer;
    report::outputPrompts().askPrinter(printer);
    // An empty text means no message was showing, so the bar is cleared.
    if (previous.isEmpty())
        status->clearMessage();
    else
        status->showMessage(previous);
}

// The application's own preference form wins. The standard "preferenceform" opens when none is
// named, and also when the application is not a qvxapplication.
void userPreferences(cbar& bar) {
    const qvxapplication* app = screenAppOf(bar);
    openForm(bar, app && !app->cpreferenceform.isEmpty() ? app->cpreferenceform
                                                         : QStringLiteral("preferenceform"));
}

// There is no standard form to fall back on: with cdbutilsclass empty, the bar opens nothing.
void databaseUtilities(cbar& bar) {
    if (const qvxapplication* app = screenAppOf(bar)) openForm(bar, app->cdbutilsclass);
}

// Ends the program without asking: the clean-up may still be refused by a
// form, and then the program goes on.
void exitApplication(cbar& bar) {
    capplication* app = appOf(bar);
    // The flag is set only after cleanup() has returned true, so a refused clean-up leaves it
    // untouched.
    if (app && app->cleanup()) app->globals().glonetimeshot = true;
}

void about(cbar& bar) {
    if (const qvxapplication* app = screenAppOf(bar)) openForm(bar, app->caboutform);
}

// The About caption names the application, read when the bar is made.
void aboutCaption(cbar& bar) {
    // "\<" marks the access key, here the first letter of the ABOUT_LOC text. With "About" and
    // "Ledger" the caption reads "\<About Ledger...". It replaces the empty caption of the table
    // row, so it has to run after configure() has copied the texts.
    bar.cCaption = QLatin1String("\\<") + getstring("ABOUT_LOC") + QLatin1Char(' ') +
                   getstring("APPNAME_LOC", kAppInclTable) + QLatin1String("...");
}

void mainMenu(cbar& bar) {
    if (cmenu* m = bar.menu()) bringBackMainMenu(m->context().forms);
}

#ifndef NDEBUG
// Outside the development environment there is no class browser.
void withoutClassBrowser(cbar& bar) {
    bar.setEnabled(false);
}
#endif

// --- the tables -------------------------------------------------------------------

const BarDecl kFileBars[] = {
    {"oFileNewBar", "cfilenewbar", "\\<New", "CTRL+N,\"Ctrl+N\"",
     "Creates a new record in The active form", "cmdNew.Click()", "new()", SystemCommand::None,
     [](const cbar& b) { return noForm(b) || !allownew(formOf(b)); }},
    {"oFileCloseBar", "cfileclosebar", "C\\<lose", "", "Closes The active form", "", "",
     SystemCommand::None, [](const cbar& b) { return noForm(b) || !closable(formOf(b)); },
     closeForm},
    kSeparator,
    {"oFileSaveBar", "cfilesavebar", "\\<Save", "CTRL+W,\"Ctrl+W\"",
     "Saves The current record in The active form", "cmdSave.Click()", "Save()",
     SystemCommand::None, [](const cbar& b) { return noForm(b) || !allowsave(formOf(b)); }, nullptr,
     [](cbar& b) { b.aKeys = saveKeys(); }},
    {"oFileCancelBar", "cfilecancelbar", "\\<Cancel", "CTRL+E,\"Ctrl+E\"",
     "Cancels any Changes made to The current record", "cmdCancel.Click()", "Cancel()",
     SystemCommand::None, [](const cbar& b) { return noForm(b) || !allowcancel(formOf(b)); }},
    {"oFileDeleteBar", "cfiledeletebar", "\\<Delete", "",
     "Deletes The current record in The active form", "", "Delete()", SystemCommand::None,
     [](const cbar& b) { return noForm(b) || !allowdelete(formOf(b)); }},
    kSeparator,
    {"oFileRefreshBar", "cfilerefreshbar", "\\<Refresh", "CTRL+R,\"Ctrl+R\"",
     "Refreshes The current view", "cmdRefresh.Click()", "Requery()", SystemCommand::None, noForm},
    kSeparator,
    {"oFilePrintReportsBar", "cfileprintreportsbar", "\\<Print reports...", "CTRL+P,\"Ctrl+P\"",
     "Runs The report and list selection form", "", "", SystemCommand::None, nullptr, printReports},
    {"oFilePrintSetupBar", "cfileprintsetupbar", "Print Set\\<up...", "",
     "Changes The page layout and printer settings", "", "", SystemCommand::None, nullptr,
     printSetup},
    kSeparator,
    {"oFileUserPrefBar", "cfileuserprefbar", "User Pre\\<ferences", "", "Change user preferences",
     "", "", SystemCommand::None, windowOnTop, userPreferences},
    {"oFileDBUtilsBar", "cfiledbutilsbar", "Data\\<base Utilities", "",
     "Pack, pack memo, and reindex Utilities", "", "", SystemCommand::None,
     [](const cbar& b) { return !dbUtilsAllowed(b); }, databaseUtilities},
    kSeparator,
    {"oFileExitBar", "cfileexitbar", "E\\<xit", "ALT+F4,\"Alt+F4\"", "Exit The application", "", "",
     SystemCommand::None, nullptr, exitApplication},
};

// The empty strings before each system command hold the places of the toolbar command and form
// method. The rows end at the command, so rule and action stay null and the bars keep their
// defaults.
const BarDecl kEditBars[] = {
    {"oEditUndoBar", "ceditundobar", "\\<Undo", "CTRL+Z,\"Ctrl+Z\"",
     "Undoes The last change made to The current control of The active form", "", "",
     SystemCommand::Undo},
    {"oEditRedoBar", "ceditredobar", "\\<Redo", "",
     "Repeats The last change made to The current control of The active form", "", "",
     SystemCommand::Redo},
    kSeparator,
    {"oEditCutBar", "ceditcutbar", "Cu\\<t", "CTRL+X,\"Ctrl+X\"",
     "Removes The selection and places it onto The clipboard", "", "", SystemCommand::Cut},
    {"oEditCopyBar", "ceditcopybar", "\\<Copy", "CTRL+C,\"Ctrl+C\"",
     "Copies The selection onto The clipboard", "", "", SystemCommand::Copy},
    {"oEditPasteBar", "ceditpastebar", "\\<Paste", "CTRL+V,\"Ctrl+V\"",
     "Pastes The contents of The clipboard", "", "", SystemCommand::Paste},
    kSeparator,
    {"oEditSelectAllBar", "ceditselectallbar", "Select \\<All", "CTRL+A,\"Ctrl+A\"",
     "Selects all text in The current control of The active form", "", "",
     SystemCommand::SelectAll},
};

// Each is available only while the active form provides its operation, and
// the navigation toolbar switches it together with its button.
const BarDecl kNavigationBars[] = {
    {"oNavFirstBar", "cnavfirstbar", "\\<First", "CTRL+HOME,\"Ctrl+Home\"",
     "Moves The record pointer of The current alias to The first record", "cntNavButtons.First()",
     "First()"},
    {"oNavPriorBar", "cnavpriorbar", "\\<prior", "CTRL+PGUP,\"Ctrl+PgUp\"",
     "Moves The record pointer of The current alias to The previous record",
     "cntNavButtons.prior()", "prior()"},
    {"oNavNextBar", "cnavnextbar", "Ne\\<xt", "CTRL+PGDN,\"Ctrl+PgDn\"",
     "Moves The record pointer of The current alias to The next record", "cntNavButtons.Next()",
     "Next()"},
    {"oNavLastBar", "cnavlastbar", "\\<Last", "CTRL+END,\"Ctrl+End\"",
     "Moves The record pointer of The current alias to The last record", "cntNavButtons.Last()",
     "Last()"},
};

#ifndef NDEBUG
// Developer tools exist in developer builds only. The running program has
// none of the development windows, so each of these tells that it is not
// available yet.
const BarDecl kUtilityBars[] = {
    {"oUtilTraceBar", "cutiltracebar", "\\<Trace", "", "Displays The Trace window"},
    {"oUtilDebugBar", "cutildebugbar", "De\\<bug", "", "Displays The debug window"},
    {"oUtilViewBar", "cutilviewbar", "\\<View", "", "Displays The view window"},
    {"oUtilCommandBar", "cutilcommandbar", "\\<Command", "CTRL+F2,\"Ctrl+F2\"",
     "Displays The command window"},
    kSeparator,
    {"oUtilSuspendBar", "cutilsuspendbar", "\\<Suspend", "",
     "Suspends The currently running program"},
    {"oUtilResumeBar", "cutilresumebar", "\\<Resume", "",
     "Resumes running The current suspended program"},
    {"oUtilCancelBar", "cutilcancelbar", "C\\<ancel", "", "Stops running The current program"},
    kSeparator,
    {"oUtilBrowserBar", "cutilbrowserbar", "Class \\<Browser", "", "Runs The class browser", "", "",
     SystemCommand::None, nullptr, nullptr, withoutClassBrowser},
};
#endif

// The two help bars carry a system command, but helpUnavailable skips them whatever is open. The
// About row leaves its caption empty because aboutCaption builds it.
const BarDecl kHelpBars[] = {
    {"oHelpContentsBar", "chelpcontentsbar", "\\<contents", "F1,\"F1\"",
     "Displays Help table of contents", "", "", SystemCommand::HelpContents, helpUnavailable},
    {"oHelpSearchBar", "chelpsearchbar", "\\<search for Help on...", "",
     "Searches for Help topics by keyword", "", "", SystemCommand::HelpSearch, helpUnavailable},
    kSeparator,
    {"oHelpAboutBar", "chelpaboutbar", "", "",
     "Displays information about this application and The system configuration", "", "",
     SystemCommand::None, nullptr, about, aboutCaption},
};

// The main-menu form comes back from here whatever is open, or closed;
// the open forms' entries follow it.
const BarDecl kWindowBars[] = {
    {"oWindowMainMenuBar", "cwindowmainmenubar", "Open \\<Main Menu", "",
     "Opens the main menu, or brings it forward", "", "", SystemCommand::None, nullptr, mainMenu},
    kSeparator,
};

// The order here is the order in which loadchildren() and standardPads() list the pads. Edit and
// Navigation act on the active form and are skipped without one. The member name "oUtilitiesPad"
// is also compared in registerStandardMenus() to choose the pad's class, so rename it in both
// places.
const PadDecl kPads[] = {
    {"oFilePad", "cfilepad", "\\<File", "ALT+F,\"ALT+F\"",
     "Create, save, delete, and restore records, close forms, print reports, or quit "
     "application",
     "cfilePopup", nullptr},
    {"oEditPad", "ceditpad", "\\<Edit", "ALT+E,\"ALT+E\"", "Edits text or current selection",
     "ceditPopup", noWindowOnTop},
    {"oAdministrationPad", "cadministrationpad", "\\<Administration", "ALT+A,\"ALT+A\"",
     "Access to all maintenance forms", "cadministrationPopup", nullptr},
    {"oNavigationPad", "cnavigationpad", "\\<Navigation", "ALT+N,\"ALT+N\"",
     "Commands to navigate through records on The active form", "cnavigationPopup", noWindowOnTop},
#ifndef NDEBUG
    {"oUtilitiesPad", "cutilitiespad", "\\<Utilities", "ALT+U,\"ALT+U\"",
     "Trace, debug, and view windows, suspend, resume, and cancel programs", "cutilitiesPopup",
     nullptr},
#endif
    {"oWindowPad", "cwindowpad", "\\<Window", "ALT+W,\"ALT+W\"", "Window selection", "cwindowPopup",
     nullptr},
    {"oHelpPad", "chelppad", "\\<Help", "ALT+H,\"ALT+H\"", "Displays help on this application",
     "chelpPopup", nullptr},
};

// Keeps the table's order, separators included. Child takes the class first and the member second,
// the reverse of BarDecl, so the two must not be swapped when rows are written by hand.
template <std::size_t N>
QList<cchildcollection::Child> childrenOf(const BarDecl (&bars)[N]) {
    QList<cchildcollection::Child> rows;
    for (const BarDecl& decl : bars)
        rows.append(cchildcollection::Child{decl.className, decl.member});
    return rows;
}

// The texts are copied even when empty and overwrite what the bar had, whereas a null rule or
// action leaves the bar's own in place. `prepare` comes last so that it can correct the copied
// values: the About caption and the Save bar's keys depend on that.
void configure(cbar& bar, const BarDecl& decl) {
    bar.cCaption = QString::fromLatin1(decl.caption);
    bar.cKey = QString::fromLatin1(decl.key);
    bar.cMessage = QString::fromLatin1(decl.message);
    bar.cToolbarCommand = QString::fromLatin1(decl.toolbarCommand);
    bar.cFormMethod = QString::fromLatin1(decl.formMethod);
    bar.cSystemBar = decl.system;
    if (decl.skip) bar.skipFor = decl.skip;
    if (decl.action) bar.onClick = decl.action;
    if (decl.prepare) decl.prepare(bar);
}

// Each factory keeps a reference to its table row, not a copy. That holds for the tables above,
// which last as long as the program; a table local to a function would leave the factories with
// dead references.
template <std::size_t N>
void registerBars(ObjectRegistry& registry, const BarDecl (&bars)[N]) {
    for (const BarDecl& decl : bars) {
        // Compared by text, since each separator in a table is a copy. kFileBars has 16 rows, 5 of
        // them separators, and so registers 11 bar classes.
        if (QLatin1String(decl.className) == QLatin1String(kSeparator.className)) continue;
        registry.add(QString::fromLatin1(decl.className), [&decl](QObject* parent) {
            auto* bar = new cbar(parent);
            configure(*bar, decl);
            return bar;
        });
    }
}

// Registers a popup together with the bars its rows name, as the rows hold class names and not
// bars.
template <std::size_t N>
void registerPopup(ObjectRegistry& registry, const char* className, const BarDecl (&bars)[N]) {
    const QList<cchildcollection::Child> rows = childrenOf(bars);
    // The list is local to this function, so the factory takes its own copy; each popup made later
    // starts from the same rows.
    registry.add(QString::fromLatin1(className), [rows](QObject* parent) {
        auto* popup = new cpopup(parent);
        popup->setchildren(rows);
        return popup;
    });
    registerBars(registry, bars);
}

// For a popup that has no table: it is made without rows.
void registerEmptyPopup(ObjectRegistry& registry, const char* className) {
    registry.add(QString::fromLatin1(className),
                 [](QObject* parent) { return new cpopup(parent); });
}

// The pads' counterpart of configure() for bars, with no action or preparing step. The popup is
// set by name, not made here.
void configure(cpad& pad, const PadDecl& decl) {
    pad.cCaption = QString::fromLatin1(decl.caption);
    pad.cKey = QString::fromLatin1(decl.key);
    pad.cMessage = QString::fromLatin1(decl.message);
    pad.cPopup = QString::fromLatin1(decl.popup);
    if (decl.skip) pad.skipFor = decl.skip;
}

#ifndef NDEBUG
// The Utilities pad is shown only where the marker file DEBUG.TXT exists.
class UtilitiesPad : public cpad {
  public:
    using cpad::cpad;
    bool init() override {
        if (!cpad::init()) return false;
        // Looked for in the current folder, each time the pad is initialised. A missing file only
        // hides the pad: init() still reports success, as a false would mean that the pad had
        // failed.
        if (!QFileInfo::exists(QStringLiteral("DEBUG.TXT"))) hide();
        return true;
    }
};
#endif

// A File bar for administrators: without a caption or action of its own, and
// hidden from everyone else (and from all when security is off).
class SystemBar : public cbar {
  public:
    using cbar::cbar;
    bool Init(int barNumber, const QString& popupName, const QVariantList& arguments) override {
        if (!cbar::Init(barNumber, popupName, arguments)) return false;
        const cmenu* m = menu();
        // Any missing link, be it menu, application or security object, ends as null and hides the
        // bar. Database Utilities differs here: it is open to everyone when security is off.
        const csecurity* security = m && m->app() ? m->app()->oSecurity() : nullptr;
        if (!security || !security->lAdministrator()) hide();
        // A hidden bar still counts as initialised; false is kept for a failure in the base class.
        return true;
    }
};

}  // namespace

cmainmenu::cmainmenu(QObject* parent) : cmenu(parent) {}

int cmainmenu::loadchildren() {
    // Emptied first, so that a second call does not list the pads twice. The count returned is 7
    // in a developer build and 6 with NDEBUG, where the Utilities pad is left out.
    aChildren.clear();
    for (const PadDecl& decl : kPads) aChildren.append(Child{decl.className, decl.member});
    return int(aChildren.size());
}

// The pads loadchildren() gives the main menu, as a separate list the caller may change without
// affecting the table.
QList<cchildcollection::Child> standardPads() {
    QList<cchildcollection::Child> rows;
    for (const PadDecl& decl : kPads)
        rows.append(cchildcollection::Child{decl.className, decl.member});
    return rows;
}

// Separators are among the rows, so a position in this list is not a count of the commands before
// it.
QList<cchildcollection::Child> standardFileBars() {
    return childrenOf(kFileBars);
}

// Fills the registry with factories; no menu, pad or bar is made until one of them is called. The
// tables refer to pads, popups and bars by class name, so a name used there needs its entry here.
void registerStandardMenus(ObjectRegistry& registry) {
    registry.add(QStringLiteral("cseparatorbar"),
                 [](QObject* parent) { return new cseparatorbar(parent); });
    registry.add(QStringLiteral("cwindowbar"),
                 [](QObject* parent) { return new cwindowbar(parent); });
    registry.add(QStringLiteral("cmainmenu"),
                 [](QObject* parent) { return new cmainmenu(parent); });
    // A second name for the same class: either one makes a cmainmenu.
    registry.add(QStringLiteral("MainMenu"), [](QObject* parent) { return new cmainmenu(parent); });

    for (const PadDecl& decl : kPads) {
        // The reference to the row is good for as long as the program runs, as kPads is a table at
        // namespace level.
        registry.add(QString::fromLatin1(decl.className), [&decl](QObject* parent) -> QObject* {
#ifndef NDEBUG
            // The one pad with a class of its own, as it has to look for its marker file.
            // configure() then fills it like the others.
            cpad* pad = QLatin1String(decl.member) == QLatin1String("oUtilitiesPad")
                            ? new UtilitiesPad(parent)
                            : new cpad(parent);
#else
            cpad* pad = new cpad(parent);
#endif
            configure(*pad, decl);
            return pad;
        });
    }

    // The popup names repeat those in the last text column of kPads: "cfilePopup" here is what the
    // File pad asks for.
    registerPopup(registry, "cfilePopup", kFileBars);
    registerPopup(registry, "ceditPopup", kEditBars);
    registerPopup(registry, "cnavigationPopup", kNavigationBars);
    registerPopup(registry, "chelpPopup", kHelpBars);
    // The Administration pad names this popup but has no table of bars here, so it is registered
    // empty.
    registerEmptyPopup(registry, "cadministrationPopup");
    registerPopup(registry, "cwindowPopup", kWindowBars);
#ifndef NDEBUG
    // Under the same condition as its table and its pad; the three have to be kept or dropped
    // together.
    registerPopup(registry, "cutilitiesPopup", kUtilityBars);
#endif
    // Stands in none of the tables, so configure() does not run for it: whoever adds this bar has
    // to give it a caption and an action.
    registry.add(QStringLiteral("cfilesystembar"),
                 [](QObject* parent) { return new SystemBar(parent); });
}

}  // namespace torq::framework::ui
