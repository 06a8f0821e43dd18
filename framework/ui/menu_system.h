// The object menu system: a menu owns pads (the titles on the menu bar), each
// pad owns one popup (its drop-down) and each popup its bars (the entries); a
// bar may own a further popup that cascades from it. Every object defines its
// own entry on the main window's menu bar and carries what the entry shows
// (prompt with access key, status-bar message, shortcut, check mark), when it
// is unavailable (its skip rule) and what choosing it does.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>

#include "framework/application.h"
#include "framework/collections.h"
#include "framework/ui/form_context.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QShortcut;

namespace torq::framework::ui {

class cbaseform;
class cbar;
class cpad;
class cpopup;

// What a menu works with: the forms' context (the application object, the
// message service, the form area and the form registry) and the main window
// whose menu bar and status bar it uses. Both are borrowed and must outlive
// the menu.
struct MenuContext {
    FormContext forms;
    QMainWindow* window = nullptr;
};

// The shortcut of an entry, written as the key label, a comma and the key
// text in double quotes: CTRL+R,"Ctrl+R". The label is the key combination
// that chooses the entry, the text what the menu shows beside the prompt.
struct MenuKey {
    QString label;
    QString text;
};
// Splits a shortcut as written; a shortcut without a quoted text shows its
// label. An empty text gives an empty key.
MenuKey parseMenuKey(const QString& key);
// The status-bar message a caption gives when none is set: the caption
// without its "\<" markers and then without any backslash.
QString messageFromCaption(const QString& caption);

// The information box of NOTYET_LOC: the entry's function is not built yet.
void NotYet(MessageService& messages);

// The built-in commands of the forms toolkit that a bar may stand for. The
// toolkit carries them out on the current control of the active form.
enum class SystemCommand {
    None,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    HelpContents,
    HelpSearch
};

// The menu: a child collection of pads. A subclass lists its pads in
// loadchildren() (class and member name, in menu-bar order); the pad classes
// are created by name through objectRegistry().
class cmenu : public cchildcollection, public WindowList {
    Q_OBJECT

  public:
    explicit cmenu(QObject* parent = nullptr);
    // Resets the menu bar when this menu still holds it.
    ~cmenu() override;

    // Creation by class name builds nothing yet; Init does.
    bool init() override { return true; }
    // Builds the menu on the window's menu bar: the bar is switched off and
    // emptied, BUILDING_MENU_LOC stands in the status bar while the pads are
    // created from the children table (stopping at the first that cannot
    // be created), then the bar is switched on. False when a pad failed
    // (the pads before it stay) or the context has no window.
    bool Init(const QString& instanceName, const MenuContext& context);
    // Evaluates the skip rule of every pad and bar now, against the active
    // form. The menu also does so whenever the active form changes, before
    // a drop-down opens and before a shortcut runs.
    Q_INVOKABLE void Refresh();
    // Resets the main window's menu bar to the toolkit's default: empty and
    // hidden.
    void Destroy();

    QString cInstanceName;

    const MenuContext& context() const { return context_; }
    bool isBuilt() const { return built_; }
    QMenuBar* menuBar() const;
    // The active form, or null when no window is on top.
    cbaseform* activeForm() const;
    capplication* app() const { return context_.forms.app; }
    MessageService& messages() const { return context_.forms.messageService(); }
    // A pad by member name (any case), or null.
    cpad* pad(const QString& memberName) const;

    // The Window list: one bar of class cwindowbar per open modeless form
    // in the popup of the pad oWindowPad; nothing without that pad.
    void addWindow(const QString& caption, const QString& name) override;
    void removeWindow(const QString& caption) override;

  private:
    MenuContext context_;
    QPointer<QMainWindow> window_;  // the context's window, while it exists
    bool built_ = false;
};

// One pad. Security levels: 1 full access, 2 shown but never available,
// 3 not shown.
class cpad : public framework::ccontainer {
    Q_OBJECT
    Q_PROPERTY(QString cCaption MEMBER cCaption)
    Q_PROPERTY(QString cSecurity MEMBER cSecurity)
    Q_PROPERTY(int nSecurity MEMBER nSecurity)
    Q_PROPERTY(bool lVisible READ getvisible)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

  public:
    explicit cpad(QObject* parent = nullptr);
    ~cpad() override;

    // Takes the level from the security object, defines the pad and creates
    // its popup as member "o" + cPopup (an empty cPopup: the class name
    // without its last three characters, followed by "Popup"). False when
    // the popup cannot be created. A pad created outside a menu defines
    // nothing, and its define, show and hide do nothing.
    bool init() override;
    void define();
    // Defines the pad again at its place among the visible pads; nothing
    // when it is shown already.
    void show();
    // Releases the pad from the menu bar; its popup stays, ready for show.
    void hide();
    bool getvisible() const { return lVisible; }
    // A pad whose drop-down has no entry stays off the menu bar until its
    // first entry is added (the Window pad, which lists the open windows,
    // always shows); called once the menu has built its pads.
    void hideWhileEmpty();
    // Its drop-down received an entry: a pad hidden for being empty shows.
    void filled();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    // The skip rule: not Enabled, a security level above 1, or the class
    // condition.
    bool skipped() const;
    // Makes the entry available or not by its skip rule, with its popup.
    void refreshstate();

    cmenu* menu() const;
    QAction* action() const;

    QString cCaption;
    QString cMessage;  // empty: filled from the caption when defined
    QString cKey;      // see MenuKey; empty: no shortcut beyond the access key
    QString cPopup;
    QString cPadBefore;
    QString cPadAfter;
    QString cSecurity;
    int nSecurity = 1;
    cpopup* oPopup = nullptr;
    // The class condition under which the pad is unavailable; none when empty.
    std::function<bool(const cpad&)> skipFor;

  private:
    bool lVisible = true;
    bool enabled_ = true;
    bool hiddenEmpty_ = false;
    QPointer<QShortcut> shortcut_;
};

// One drop-down: a child collection of bars, created from its children
// table (class and member name) and numbered by position.
class cpopup : public cchildcollection {
    Q_OBJECT

  public:
    explicit cpopup(QObject* parent = nullptr);
    ~cpopup() override;

    // Defines the drop-down and creates its bars from the children table.
    bool init() override;
    // The children table of a popup that is configured rather than derived.
    void setchildren(const QList<Child>& rows) { rows_ = rows; }
    int loadchildren() override;

    using cchildcollection::add;
    // Adds a bar of `className` under `objectName` numbered by position (the
    // members plus one). A window bar or separator gets its number as a
    // suffix to the name, and a window bar takes the number of the bar in
    // the popup's last place plus one. The bar's Init is given the number,
    // the popup's name and `arguments`. False with more than five
    // arguments, an unknown class or a bar that refuses to be created.
    bool add(const QString& objectName, const QString& className, const QVariantList& arguments);
    bool add(const QString& memberName, const QString& className) override;
    using cchildcollection::remove;
    // Removes the bar from the menu bar at once and destroys it.
    bool remove(int position) override;

    // Opens the drop-down.
    void show();
    void refreshstate();

    QMenu* qmenu() const { return menu_; }
    cmenu* menu() const;
    // The pad or bar it hangs on.
    QObject* owner() const { return parent(); }
    cbar* bar(const QString& memberName) const;
    cbar* barNumbered(int number) const;
    QList<cbar*> bars() const;

  private:
    QList<Child> rows_;
    QPointer<QMenu> menu_;
};

// One bar (entry of a drop-down).
class cbar : public framework::ccontainer {
    Q_OBJECT
    Q_PROPERTY(QString cCaption MEMBER cCaption)
    Q_PROPERTY(QString cSecurity MEMBER cSecurity)
    Q_PROPERTY(int nSecurity MEMBER nSecurity)
    Q_PROPERTY(int nBarNumber MEMBER nBarNumber)
    Q_PROPERTY(bool lVisible READ getvisible)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

  public:
    explicit cbar(QObject* parent = nullptr);
    ~cbar() override;

    // Takes the level from the security object, defines the bar with the
    // number and popup name given and sets its mark; `arguments` are the
    // popup's further arguments. A bar outside a menu defines nothing.
    virtual bool Init(int barNumber, const QString& popupName, const QVariantList& arguments = {});
    void define(int barNumber, const QString& popupName);
    // Defines the bar again at its place among the visible bars of its
    // popup; nothing when it is shown already.
    void show();
    // Releases the bar from its popup.
    void hide();
    bool getvisible() const { return lVisible; }
    // A pad whose drop-down has no entry stays off the menu bar until its
    // first entry is added (the Window pad, which lists the open windows,
    // always shows); called once the menu has built its pads.
    void hideWhileEmpty();
    // Its drop-down received an entry: a pad hidden for being empty shows.
    void filled();
    // The bar's path from the application object: the menu's cInstanceName
    // and the member names down to the bar, each followed by ".".
    QString getobjectpath() const;
    // A logical sets or clears the check mark (kept in lMarked); a text
    // becomes the mark character. Nothing for other values, or before the
    // bar is defined in a popup.
    void mark(const QVariant& setting);

    // The default availability: with a form method, only while the active
    // form provides that operation; otherwise always.
    virtual bool allow() const;
    // The bar's action: its own when it has one; else the command of the
    // active form's toolbar, else the form's operation of cFormMethod, else
    // nothing; a bar with neither shows the not-yet message.
    virtual void Click();
    // Releases the bar from the menu bar.
    void Destroy();

    bool isEnabled() const { return enabled_; }
    // Also re-evaluates the entry's availability at once.
    void setEnabled(bool on);
    // The skip rule, in this order: not Enabled; the owner of its popup
    // hidden; a security level above 1; the class condition (default: not
    // allow()).
    bool skipped() const;
    void refreshstate();
    // Runs the entry as choosing it does: nothing while it is skipped.
    void choose();

    cpopup* popup() const;
    cmenu* menu() const;
    QAction* action() const { return action_; }
    QString markCharacter() const { return markCharacter_; }

    QString cCaption;
    QString cMessage;  // empty: filled from the caption when defined
    QString cKey;
    // The keys that choose the bar when it has more than cKey's, which its
    // entry shows (File > Save's); empty: cKey's alone.
    QList<QKeySequence> aKeys;
    QString cSecurity;
    int nSecurity = 1;
    int nBarNumber = 0;
    QString cPopupName;
    int nBarBefore = 0;
    int nBarAfter = 0;
    // member.method() on the active form's toolbar, or toolbar class, comma,
    // member.method() on the toolbar of that class.
    QString cToolbarCommand;
    QString cFormMethod;  // "Save()": the active form's operation of that name
    SystemCommand cSystemBar = SystemCommand::None;
    QString cSubPopup;  // class of a popup that cascades from the bar
    cpopup* oPopup = nullptr;
    bool lMarked = false;
    // The class condition; when set it replaces the default "not allow()".
    std::function<bool(const cbar&)> skipFor;
    // The bar's own action; when set it replaces the routes of Click.
    std::function<void(cbar&)> onClick;

  protected:
    // True when the command ran on a toolbar.
    bool runToolbarCommand();
    bool runFormMethod();

  private:
    void runSystemCommand();

    bool lVisible = false;
    bool enabled_ = true;
    bool defined_ = false;
    QString markCharacter_;
    QPointer<QAction> action_;
    QPointer<QShortcut> shortcut_;
};

// A separator line ("\-").
class cseparatorbar : public cbar {
    Q_OBJECT

  public:
    explicit cseparatorbar(QObject* parent = nullptr);
};

// One entry of the Window list: it brings the form named cWindowName to the
// front. Init takes the caption and the window name as its two arguments.
class cwindowbar : public cbar {
    Q_OBJECT

  public:
    explicit cwindowbar(QObject* parent = nullptr);
    bool Init(int barNumber, const QString& popupName, const QVariantList& arguments) override;
    void Click() override;

    QString cWindowName;
};

// Runs a toolbar command of the form member.method() on `toolbar`: the
// member (any descendant of that name, any case) must have an invokable
// method of that name without parameters. False when it has not.
bool runObjectCommand(QObject* toolbar, const QString& command);

}  // namespace torq::framework::ui
