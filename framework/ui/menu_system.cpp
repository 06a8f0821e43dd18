// Menus, pads, popups and bars on the main window's menu bar.
#include "framework/ui/menu_system.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QShortcut>
#include <QStatusBar>
#include <cstdlib>

#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/security.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/input_mask.h"
#include "framework/ui/main_window.h"

namespace torq::framework::ui {

namespace {

// System bars carry numbers of their own, apart from the numbers by position.
constexpr int kSystemBarBase = 1000;

// Turns a key label into a Qt sequence. "ctrl+pgdn" becomes "CTRL+PGDOWN", the spelling Qt reads.
// A label Qt can't read comes back as an empty sequence, so callers need only test isEmpty().
QKeySequence keySequence(const QString& label) {
    QString text = label.trimmed().toUpper();
    text.replace(QLatin1String("PGDN"), QLatin1String("PGDOWN"));
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) return QKeySequence();
    return sequence;
}

// The letter after "\<" in a caption, or a null character.
QChar accessKey(const QString& caption) {
    // For "\<File" the marker is at 0 and the letter at index 2, giving F. The size test covers a
    // caption that ends with the marker.
    const int at = caption.indexOf(QLatin1String("\\<"));
    return at >= 0 && at + 2 < caption.size() ? caption[at + 2].toUpper() : QChar();
}

// Qt shows what follows the tab in the shortcut column of the menu. This is display text only; the
// working shortcut is made separately in cbar::define().
QString entryText(const QString& caption, const QString& key) {
    QString text = accessKeyCaption(caption);
    const MenuKey parsed = parseMenuKey(key);
    if (!parsed.text.isEmpty()) text += QLatin1Char('\t') + parsed.text;
    return text;
}

// The search starts at the parent, so the object itself is never the answer, even when it is a T.
template <class T>
T* nearestAncestor(const QObject* object) {
    for (QObject* up = object ? object->parent() : nullptr; up; up = up->parent()) {
        if (auto* found = qobject_cast<T*>(up)) return found;
    }
    return nullptr;
}

// findChildren() goes through all levels, so a name also matches a grandchild or deeper object;
// the first match wins.
QObject* childNamed(QObject* root, const QString& name) {
    for (QObject* child : root->findChildren<QObject*>()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
    }
    return nullptr;
}

}  // namespace

// Splits a key setting into the key to press and the text to show. CTRL+O,"^O" gives the label
// CTRL+O and the text ^O. Without a quoted part preceded by a comma, the whole setting serves as
// both.
MenuKey parseMenuKey(const QString& key) {
    const QString written = key.trimmed();
    if (written.isEmpty()) return {};
    const int quote = written.indexOf(QLatin1Char('"'));
    // The search runs backwards from the quote, so a comma inside the quoted text is not taken for
    // the divider.
    const int comma = written.lastIndexOf(QLatin1Char(','), quote < 0 ? -1 : quote);
    if (quote < 0 || comma < 0) return {written, written};
    QString text = written.mid(quote + 1);
    if (text.endsWith(QLatin1Char('"'))) text.chop(1);
    return {written.left(comma).trimmed(), text};
}

QString messageFromCaption(const QString& caption) {
    return stripAccessKey(caption).remove(QLatin1Char('\\'));
}

void NotYet(MessageService& messages) {
    messages.messageBox(getstring("NOTYET_LOC"), mb::kInformation, applicationName());
}

// Runs a command such as "cntNav.cmdNext.Click()": the parentheses are cut off, cntNav is looked
// up below the toolbar and cmdNext below cntNav, and Click is called on the last one. At least one
// object name is required, so "Click()" alone is refused. False means nothing was run or the call
// failed.
bool runObjectCommand(QObject* toolbar, const QString& command) {
    if (!toolbar) return false;
    QString name = command.trimmed();
    if (name.endsWith(QLatin1Char(')'))) {
        const int open = name.indexOf(QLatin1Char('('));
        // Only commands without arguments are run: nothing typed in a
        // command ever becomes a value passed to code.
        if (open < 0 || !name.mid(open + 1).chopped(1).trimmed().isEmpty()) return false;
        name = name.left(open).trimmed();
    }
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() < 2) return false;
    QObject* target = toolbar;
    for (int i = 0; i + 1 < parts.size() && target; ++i) target = childNamed(target, parts[i]);
    if (!target) return false;
    // The name as written first, then in any case.
    const QMetaObject* meta = target->metaObject();
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        // Qt numbers the methods of base classes first, so counting down reaches the most derived
        // class before its bases. Signals are passed over: calling one would only emit it.
        for (int i = meta->methodCount() - 1; i >= 0; --i) {
            const QMetaMethod method = meta->method(i);
            if (method.parameterCount() == 0 && method.methodType() != QMetaMethod::Signal &&
                QString::fromLatin1(method.name()).compare(parts.last(), cs) == 0)
                return method.invoke(target, Qt::DirectConnection);
        }
    }
    return false;
}

// --- cmenu --------------------------------------------------------------------

cmenu::cmenu(QObject* parent) : cchildcollection(parent) {}

cmenu::~cmenu() {
    Destroy();
}

// Null before Init(), after Destroy() and once the window is gone. Pads, popups and bars take this
// null as the sign that there is no menu to draw in.
QMenuBar* cmenu::menuBar() const {
    return built_ && window_ ? window_->menuBar() : nullptr;
}

// Builds the menu in a fixed order: take over the window's bar, create the children, hide the pads
// left empty, show the bar, then set the enabled states. The bar stays hidden meanwhile so that
// the half-built menu isn't seen.
bool cmenu::Init(const QString& instanceName, const MenuContext& context) {
    context_ = context;
    window_ = context.window;
    if (!window_) return false;
    QMenuBar* bar = context_.window->menuBar();
    bar->setVisible(false);
    bar->clear();
    // Must be set before the children are created. Their init() asks menuBar(), which is null
    // until then, and they would skip their own definition.
    built_ = true;

    QStatusBar* status = context_.window->statusBar();
    const QString previous = status->currentMessage();
    status->showMessage(getstring("BUILDING_MENU_LOC"));
    cInstanceName = instanceName;
    const bool created = cchildcollection::init();
    // This has to wait until the children are created, since only then is it known which popups
    // have no bars.
    for (QObject* child : children())
        if (auto* pad = qobject_cast<cpad*>(child)) pad->hideWhileEmpty();
    if (previous.isEmpty())
        status->clearMessage();
    else
        status->showMessage(previous);

    if (QWidget* splash = context_.window->findChild<QWidget*>(QStringLiteral("oSplash"))) {
        splash->deleteLater();
        context_.window->update();
    }
    bar->setVisible(true);
    // Which bars are enabled depends on the active form, so the states are worked out again
    // whenever another form window is activated.
    if (auto* main = qobject_cast<MainWindow*>(context_.window))
        connect(main->formArea(), &QMdiArea::subWindowActivated, this, &cmenu::Refresh);
    Refresh();
    return created;
}

void cmenu::Refresh() {
    for (QObject* child : children()) {
        if (auto* p = qobject_cast<cpad*>(child)) p->refreshstate();
    }
}

// Can be called more than once: the built_ flag lets only the first call after Init() act, and the
// destructor calls it too. The window is tested apart from the flag because it can be gone before
// the menu.
void cmenu::Destroy() {
    if (!built_) return;
    if (window_) {
        QMenuBar* bar = window_->menuBar();
        bar->clear();
        bar->setVisible(false);
        if (auto* main = qobject_cast<MainWindow*>(window_.data()))
            disconnect(main->formArea(), nullptr, this, nullptr);
    }
    built_ = false;
}

cbaseform* cmenu::activeForm() const {
    return ui::activeForm(context_.forms);
}

cpad* cmenu::pad(const QString& memberName) const {
    return qobject_cast<cpad*>(get(QVariant(memberName), QStringLiteral("Name")));
}

// Adds a bar for an open form to the window pad, and does nothing if the menu has no such pad. The
// first argument is only a stem: cpopup::add() appends a number to it. Caption and form name are
// read in this order by cwindowbar::Init().
void cmenu::addWindow(const QString& caption, const QString& name) {
    cpad* windows = pad(QStringLiteral("oWindowPad"));
    if (windows && windows->oPopup)
        windows->oPopup->add(QStringLiteral("oWindowPad"), QStringLiteral("CWindowBar"),
                             {caption, name});
}

// The bar is found by its caption, not by the form name, so the caption has to be the one handed
// to addWindow().
void cmenu::removeWindow(const QString& caption) {
    cpad* windows = pad(QStringLiteral("oWindowPad"));
    if (windows && windows->oPopup) windows->oPopup->remove(QVariant(caption), "cCaption");
}

// --- cpad ---------------------------------------------------------------------

cpad::cpad(QObject* parent) : framework::ccontainer(parent) {}

// The shortcut's parent is the window, not the pad, so Qt would not delete it along with the pad.
cpad::~cpad() {
    delete shortcut_;
}

cmenu* cpad::menu() const {
    return qobject_cast<cmenu*>(parent());
}

// A pad has no action of its own. It uses the one that stands for its drop-down menu, so there is
// none until the popup is made.
QAction* cpad::action() const {
    return oPopup && oPopup->qmenu() ? oPopup->qmenu()->menuAction() : nullptr;
}

// Without a menu bar the pad counts as created but draws nothing. Otherwise it settles its
// security, makes its popup and then places itself; a popup that can't be made fails the pad.
bool cpad::init() {
    cmenu* m = menu();
    if (!m || !m->menuBar()) return true;
    // The last three letters of the class name give way to "Popup": FilePad leads to FilePopup,
    // created as the member oFilePopup. A pad class whose name doesn't end in a three-letter
    // suffix has to set cPopup itself.
    if (cPopup.isEmpty()) cPopup = className(this).chopped(3) + QLatin1String("Popup");
    if (capplication* app = m->app()) app->setsecurity(this);
    lVisible = nSecurity != security::kHidden;
    oPopup =
        qobject_cast<cpopup*>(objectRegistry().create(cPopup, QLatin1String("o") + cPopup, this));
    if (!oPopup || !oPopup->qmenu()) return false;
    define();
    // define() inserts the entry whether or not the pad may be seen, so a hidden pad is taken out
    // again here.
    if (!lVisible) {
        lVisible = true;
        hide();
    }
    return true;
}

// Runs at creation and again from show(), so it has to cope with an entry, message and shortcut
// that already exist.
void cpad::define() {
    cmenu* m = menu();
    QAction* entry = action();
    if (!m || !m->menuBar() || !entry) return;
    if (cMessage.isEmpty()) cMessage = messageFromCaption(cCaption);
    entry->setText(accessKeyCaption(cCaption));
    entry->setStatusTip(cMessage);

    QMenuBar* bar = m->menuBar();
    // Taking the entry out first keeps it from being counted in the positions below when the pad
    // is placed again.
    bar->removeAction(entry);
    const QList<QAction*> placed = bar->actions();
    // Left null, this makes insertAction() append at the end. That is also what happens when the
    // named neighbour isn't in the bar.
    QAction* before = nullptr;
    if (!cPadBefore.isEmpty()) {
        if (cpad* other = m->pad(cPadBefore); other && placed.contains(other->action()))
            before = other->action();
    } else if (!cPadAfter.isEmpty()) {
        // Qt can only insert before an entry, so "after" means before the next one. With File,
        // Edit, Help placed and Edit named, the index is 1 and the pad goes before Help; after
        // Help it is simply appended.
        if (cpad* other = m->pad(cPadAfter)) {
            const int at = placed.indexOf(other->action());
            if (at >= 0 && at + 1 < placed.size()) before = placed[at + 1];
        }
    }
    bar->insertAction(before, entry);

    // The access key of the caption already chooses the pad; a different
    // shortcut gets a key of its own.
    const QKeySequence sequence = keySequence(parseMenuKey(cKey).label);
    const QChar letter = accessKey(cCaption);
    const bool byAccessKey =
        !letter.isNull() && sequence == QKeySequence(Qt::ALT | letter.unicode());
    // The shortcut is made once; the test on shortcut_ keeps a later show() from adding a second
    // one with the same keys.
    if (!sequence.isEmpty() && !byAccessKey && !shortcut_ && m->context().window) {
        shortcut_ = new QShortcut(sequence, m->context().window);
        connect(shortcut_, &QShortcut::activated, this, [this] {
            // The conditions are tested when the key is pressed, because the shortcut belongs to
            // the window and stays in force while the pad is hidden or disabled.
            cmenu* owner = menu();
            if (owner && owner->menuBar() && lVisible && !skipped())
                owner->menuBar()->setActiveAction(action());
        });
    }
    refreshstate();
}

// Puts a hidden pad back in its place among its siblings. It goes after the nearest visible pad on
// its left or, if there is none, before the nearest visible one on its right; with neither it is
// appended.
void cpad::show() {
    cmenu* m = menu();
    if (!m || !m->menuBar() || lVisible) return;
    QList<cpad*> pads;
    for (QObject* child : m->children()) {
        if (auto* p = qobject_cast<cpad*>(child)) pads << p;
    }
    const int at = int(pads.indexOf(this));
    // Both are cleared because define() looks at cPadBefore first, and an old value there would
    // override the neighbour found here.
    cPadBefore.clear();
    cPadAfter.clear();
    for (int i = at - 1; i >= 0 && cPadAfter.isEmpty(); --i) {
        if (pads[i]->getvisible()) cPadAfter = pads[i]->objectName();
    }
    for (int i = at + 1; i < pads.size() && cPadAfter.isEmpty() && cPadBefore.isEmpty(); ++i) {
        if (pads[i]->getvisible()) cPadBefore = pads[i]->objectName();
    }
    define();
    lVisible = true;
}

// Only the entry in the bar is removed. The drop-down and its bars live on, so show() can insert
// the same action again.
void cpad::hide() {
    cmenu* m = menu();
    if (!m || !m->menuBar()) return;
    lVisible = false;
    if (QAction* entry = action()) m->menuBar()->removeAction(entry);
}

// Hides a pad that has nothing to offer. The window pad is exempt and stays in view without bars.
// hiddenEmpty_ sets this case apart from pads hidden for security or by a direct hide(), which
// must not reappear when a bar is added.
void cpad::hideWhileEmpty() {
    if (!oPopup || !oPopup->bars().isEmpty() || !lVisible) return;
    if (objectName().compare(QLatin1String("oWindowPad"), Qt::CaseInsensitive) == 0) return;
    hide();
    hiddenEmpty_ = true;
}

// Called by cpopup::add() after each bar added. It acts only on the first bar of a pad that
// hideWhileEmpty() had hidden.
void cpad::filled() {
    if (!hiddenEmpty_) return;
    hiddenEmpty_ = false;
    show();
}

void cpad::setEnabled(bool on) {
    enabled_ = on;
    refreshstate();
}

// For a pad, skipFor can only restrict further: a pad that is switched off or barred by security
// is skipped before skipFor is asked.
bool cpad::skipped() const {
    if (!enabled_ || nSecurity > security::kAllowed) return true;
    return skipFor && skipFor(*this);
}

void cpad::refreshstate() {
    if (QAction* entry = action()) entry->setEnabled(!skipped());
    if (oPopup) oPopup->refreshstate();
}

// --- cpopup -------------------------------------------------------------------

cpopup::cpopup(QObject* parent) : cchildcollection(parent) {}

cpopup::~cpopup() {
    // The bars go first, while the drop-down they are defined in still exists.
    for (QObject* child : children()) {
        // Qt deletes the children themselves only after this body has ended. Destroy() just
        // removes their shortcuts and actions ahead of that.
        if (auto* b = qobject_cast<cbar*>(child)) b->Destroy();
    }
    delete menu_;
}

cmenu* cpopup::menu() const {
    return nearestAncestor<cmenu>(this);
}

// The drop-down must exist before the base class creates the bars, as a bar without one leaves its
// definition undone.
bool cpopup::init() {
    cmenu* m = menu();
    if (m && m->menuBar()) {
        menu_ = new QMenu(m->menuBar());
        menu_->setObjectName(objectName());
        // The states are worked out afresh each time the drop-down opens, so they follow changes
        // that no one announced.
        connect(menu_, &QMenu::aboutToShow, this, &cpopup::refreshstate);
    }
    return cchildcollection::init();
}

int cpopup::loadchildren() {
    aChildren = rows_;
    return int(aChildren.size());
}

bool cpopup::add(const QString& memberName, const QString& className) {
    return add(memberName, className, {});
}

// Creates a bar and draws it at once. It is refused with more than five arguments, an empty name,
// a name already in use, a class that is not a cbar, or a failing Init(); an object already
// created is then deleted.
bool cpopup::add(const QString& objectName, const QString& className,
                 const QVariantList& arguments) {
    if (arguments.size() > 5 || objectName.isEmpty()) return false;
    int number = getobjectcount() + 1;
    QString name = objectName;
    const QString kind = className.trimmed().toLower();
    if (kind == QLatin1String("cwindowbar") || kind == QLatin1String("cseparatorbar")) {
        // A window bar is numbered after the last entry in the drop-down, not by count, because
        // windows come and go. With bars 1, 2 and 3 and the second removed, the count would give 3
        // again, while the last entry gives 4.
        if (kind == QLatin1String("cwindowbar") && menu_ && !menu_->actions().isEmpty()) {
            for (cbar* b : bars()) {
                if (b->action() == menu_->actions().last()) number = b->nBarNumber + 1;
            }
        }
        // Window and separator bars are added repeatedly under one stem, so the number makes the
        // name unique: a stem "sep" with number 3 becomes "sep3".
        name += QString::number(std::abs(number));
    }
    if (scan(name, QStringLiteral("Name")) > 0) return false;
    QObject* created = objectRegistry().create(className, name, this);
    auto* b = qobject_cast<cbar*>(created);
    if (!b) {
        delete created;
        return false;
    }
    if (!b->Init(number, this->objectName(), arguments)) {
        delete b;
        return false;
    }
    // Told only after the bar has been accepted, so a failed add doesn't bring an empty pad into
    // view.
    if (auto* pad = qobject_cast<cpad*>(owner())) pad->filled();
    return true;
}

// The bar's action and shortcut are taken away before the collection drops the object.
bool cpopup::remove(int position) {
    if (auto* b = qobject_cast<cbar*>(get(position))) b->Destroy();
    return cchildcollection::remove(position);
}

// A popup that belongs to a pad is opened through the menu bar, so that it appears under its pad.
// One with another owner, or without a menu bar, opens at the mouse pointer.
void cpopup::show() {
    if (!menu_) return;
    if (auto* p = qobject_cast<cpad*>(owner()); p && p->menu() && p->menu()->menuBar()) {
        p->menu()->menuBar()->setActiveAction(p->action());
        return;
    }
    menu_->popup(QCursor::pos());
}

void cpopup::refreshstate() {
    for (cbar* b : bars()) b->refreshstate();
}

QList<cbar*> cpopup::bars() const {
    QList<cbar*> list;
    for (QObject* child : children()) {
        if (auto* b = qobject_cast<cbar*>(child)) list << b;
    }
    return list;
}

cbar* cpopup::bar(const QString& memberName) const {
    return qobject_cast<cbar*>(get(QVariant(memberName), QStringLiteral("Name")));
}

// If two bars carry the same number, the earlier child is returned.
cbar* cpopup::barNumbered(int number) const {
    for (cbar* b : bars()) {
        if (b->nBarNumber == number) return b;
    }
    return nullptr;
}

// --- cbar ---------------------------------------------------------------------

cbar::cbar(QObject* parent) : framework::ccontainer(parent) {}

cbar::~cbar() {
    Destroy();
}

cpopup* cbar::popup() const {
    return qobject_cast<cpopup*>(parent());
}

// Unlike cpad::menu(), this gives null when the menu has no bar to draw in, so the other methods
// of cbar need only test the pointer.
cmenu* cbar::menu() const {
    cmenu* m = nearestAncestor<cmenu>(this);
    return m && m->menuBar() ? m : nullptr;
}

// The extra arguments are ignored here; cwindowbar reads them before calling this. mark() and
// hide() come after define(), since mark() does nothing on an undefined bar and define() inserts
// the entry even when it should be hidden.
bool cbar::Init(int barNumber, const QString& popupName, const QVariantList&) {
    cmenu* m = menu();
    if (!m) return true;
    if (capplication* app = m->app()) app->setsecurity(this);
    lVisible = nSecurity != security::kHidden;
    define(barNumber, popupName);
    if (lMarked) mark(true);
    if (!lVisible) hide();
    return true;
}

void cbar::define(int barNumber, const QString& popupName) {
    cmenu* m = menu();
    cpopup* p = popup();
    if (!m || !p || !p->qmenu()) return;
    cPopupName = popupName;
    // A system bar is numbered from the base upward, so a command with the value 3 gets 1003.
    // Other bars keep a number set beforehand and take the one passed in only if theirs is 0.
    if (cSystemBar != SystemCommand::None)
        nBarNumber = kSystemBarBase + int(cSystemBar);
    else if (nBarNumber == 0)
        nBarNumber = barNumber;
    if (cMessage.isEmpty()) cMessage = messageFromCaption(cCaption);

    // The action is created once and reused when show() defines the bar again; a second connection
    // would run the bar twice for one choice.
    if (!action_) {
        action_ = new QAction(this);
        connect(action_, &QAction::triggered, this, &cbar::choose);
    }
    const bool separator = cCaption == QLatin1String("\\-");
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : entryText(cCaption, cKey));
    action_->setStatusTip(cMessage);

    QMenu* drop = p->qmenu();
    drop->removeAction(action_);
    const QList<QAction*> placed = drop->actions();
    QAction* before = nullptr;
    // A number of 0 means no neighbour is named, and nBarBefore wins if both are set. As with
    // pads, "after" is turned into "before the next entry", and an unknown or hidden neighbour
    // leads to the end of the drop-down.
    if (nBarBefore != 0) {
        if (cbar* other = p->barNumbered(nBarBefore); other && placed.contains(other->action()))
            before = other->action();
    } else if (nBarAfter != 0) {
        if (cbar* other = p->barNumbered(nBarAfter)) {
            const int at = placed.indexOf(other->action());
            if (at >= 0 && at + 1 < placed.size()) before = placed[at + 1];
        }
    }
    drop->insertAction(before, action_);

    // Keys listed in aKeys replace the one in cKey, which counts only when that list is empty. The
    // text shown beside the entry still comes from cKey.
    QList<QKeySequence> keys = aKeys;
    if (const QKeySequence sequence = keySequence(parseMenuKey(cKey).label);
        keys.isEmpty() && !sequence.isEmpty())
        keys << sequence;
    if (!keys.isEmpty() && !shortcut_ && m->context().window) {
        shortcut_ = new QShortcut(m->context().window);
        shortcut_->setKeys(keys);
        connect(shortcut_, &QShortcut::activated, this, &cbar::choose);
    }
    // A bar with a submenu creates its popup at the first definition and keeps it for later ones.
    // Creating it also creates the bars inside, so nested menus are built from here downward.
    if (!cSubPopup.isEmpty()) {
        if (!oPopup)
            oPopup = qobject_cast<cpopup*>(
                objectRegistry().create(cSubPopup, QLatin1String("o") + cSubPopup, this));
        if (oPopup && oPopup->qmenu()) action_->setMenu(oPopup->qmenu());
    }
    defined_ = true;
    refreshstate();
}

// Returns a hidden bar to its place by its siblings' numbers. With bars 1 and 3 visible and 2
// hidden, nBarAfter becomes 1 and the bar lands between them; if 1 were hidden as well, nBarBefore
// would become 3.
void cbar::show() {
    cpopup* p = popup();
    if (!menu() || !p || lVisible) return;
    const QList<cbar*> siblings = p->bars();
    const int at = int(siblings.indexOf(this));
    nBarBefore = 0;
    nBarAfter = 0;
    for (int i = at - 1; i >= 0 && nBarAfter == 0; --i) {
        if (siblings[i]->getvisible()) nBarAfter = siblings[i]->nBarNumber;
    }
    for (int i = at + 1; i < siblings.size() && nBarAfter == 0 && nBarBefore == 0; ++i) {
        if (siblings[i]->getvisible()) nBarBefore = siblings[i]->nBarNumber;
    }
    define(nBarNumber, cPopupName);
    lVisible = true;
}

// The action and shortcut are kept, so the keys still reach choose(), which refuses them while
// lVisible is false.
void cbar::hide() {
    cpopup* p = popup();
    if (!menu() || !p) return;
    lVisible = false;
    if (p->qmenu() && action_) p->qmenu()->removeAction(action_);
}

// Joins the object names from the menu down to this bar and ends with a dot, ready for a member
// name: "oMenu.oFilePad.oFilePopup.oOpen." for a menu whose cInstanceName is oMenu. A bar outside
// any menu gives an empty string.
QString cbar::getobjectpath() const {
    QStringList names;
    const QObject* object = this;
    while (object && !qobject_cast<const cmenu*>(object)) {
        names.prepend(object->objectName());
        object = object->parent();
    }
    const auto* m = qobject_cast<const cmenu*>(object);
    if (!m) return QString();
    return m->cInstanceName + QLatin1Char('.') + names.join(QLatin1Char('.')) + QLatin1Char('.');
}

// The type of the setting chooses what is changed: a boolean sets or clears the check mark, a
// string only stores the mark character, and other types are ignored.
void cbar::mark(const QVariant& setting) {
    if (!defined_ || cPopupName.isEmpty() || !action_) return;
    if (setting.typeId() == QMetaType::Bool) {
        lMarked = setting.toBool();
        action_->setCheckable(true);
        action_->setChecked(lMarked);
    } else if (setting.typeId() == QMetaType::QString) {
        markCharacter_ = setting.toString();
    }
}

// A bar tied to no form method is always allowed. Otherwise the name must be a known operation and
// the active form must provide it, so such a bar is disabled when no form offers it.
bool cbar::allow() const {
    if (cFormMethod.isEmpty()) return true;
    cmenu* m = menu();
    const std::optional<FormOp> op = formOpNamed(cFormMethod);
    return m && op && formProvides(m->activeForm(), *op);
}

// Tries the possible actions in order: the onClick handler, which replaces the rest, then the
// toolbar command, then the form method. A bar with none of them shows the "not yet" message if
// its number is positive.
void cbar::Click() {
    cmenu* m = menu();
    if (!m) return;
    if (onClick) {
        onClick(*this);
        return;
    }
    if (cToolbarCommand.isEmpty() && cFormMethod.isEmpty()) {
        if (nBarNumber > 0) NotYet(m->messages());
        return;
    }
    if (!runToolbarCommand()) runFormMethod();
}

// False sends Click() on to the form method, so a missing toolbar or an unknown command is not the
// end of the attempt.
bool cbar::runToolbarCommand() {
    cmenu* m = menu();
    capplication* app = m ? m->app() : nullptr;
    if (cToolbarCommand.trimmed().isEmpty() || !app || !app->oToolbars()) return false;
    QString toolbarClass;
    QString command;
    // "CNavBar, cmdNext.Click()" names the toolbar class before the comma. Without a comma the
    // whole text is the command, and the class is the one in the active form's cToolbar; with no
    // active form either, nothing is run.
    const int comma = cToolbarCommand.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        toolbarClass = cToolbarCommand.left(comma).trimmed();
        command = cToolbarCommand.mid(comma + 1).trimmed();
    } else if (cbaseform* form = m->activeForm()) {
        toolbarClass = form->cToolbar;
        command = cToolbarCommand.trimmed();
    }
    if (toolbarClass.isEmpty() || command.isEmpty()) return false;
    QObject* toolbar = app->oToolbars()->get(QVariant(toolbarClass), QStringLiteral("Class"));
    return runObjectCommand(toolbar, command);
}

// True means the operation was handed to the form; what perform() made of it is not passed on.
bool cbar::runFormMethod() {
    cmenu* m = menu();
    const std::optional<FormOp> op = formOpNamed(cFormMethod);
    cbaseform* form = m ? m->activeForm() : nullptr;
    if (!op || !formProvides(form, *op)) return false;
    formOperations(form)->perform(*op);
    return true;
}

// The shortcut is a child of the window and would otherwise go on reacting to its keys after the
// bar is gone.
void cbar::Destroy() {
    delete shortcut_;
    delete action_;
    defined_ = false;
}

void cbar::setEnabled(bool on) {
    enabled_ = on;
    refreshstate();
}

bool cbar::skipped() const {
    if (!enabled_) return true;
    // The popup's owner is the pad, or the parent bar in a submenu. If that owner is hidden, its
    // bars are skipped too, which also stops their shortcuts.
    const QObject* owner = popup() ? popup()->owner() : nullptr;
    if (const auto* p = qobject_cast<const cpad*>(owner); p && !p->getvisible()) return true;
    if (const auto* b = qobject_cast<const cbar*>(owner); b && !b->getvisible()) return true;
    if (nSecurity > security::kAllowed) return true;
    // For a bar, skipFor takes the place of the form check: when it is set, allow() isn't
    // consulted. Security and the enabled flag have already been applied above.
    return skipFor ? skipFor(*this) : !allow();
}

void cbar::refreshstate() {
    if (action_ && !action_->isSeparator()) action_->setEnabled(!skipped());
    if (oPopup) oPopup->refreshstate();
}

// Both the menu entry and the shortcut arrive here. Visibility and the skip rules are tested again
// because the shortcut doesn't depend on the state of the entry. A system command comes before a
// submenu, and a submenu before Click().
void cbar::choose() {
    if (!menu() || !lVisible || skipped()) return;
    if (cSystemBar != SystemCommand::None) {
        runSystemCommand();
        return;
    }
    if (oPopup) {
        oPopup->show();
        return;
    }
    Click();
}

// Sends an editing command to the widget that has the focus by looking up a method of that
// signature, so any widget with such a slot, like QLineEdit, can answer. Without a focused widget
// or a matching method nothing happens.
void cbar::runSystemCommand() {
    static const std::pair<SystemCommand, const char*> commandSlots[] = {
        {SystemCommand::Undo, "undo()"},   {SystemCommand::Redo, "redo()"},
        {SystemCommand::Cut, "cut()"},     {SystemCommand::Copy, "copy()"},
        {SystemCommand::Paste, "paste()"}, {SystemCommand::SelectAll, "selectAll()"},
    };
    QWidget* control = QApplication::focusWidget();
    if (!control) return;
    for (const auto& [command, signature] : commandSlots) {
        if (command != cSystemBar) continue;
        const int index = control->metaObject()->indexOfMethod(signature);
        if (index >= 0) control->metaObject()->method(index).invoke(control, Qt::DirectConnection);
    }
}

// --- cseparatorbar, cwindowbar --------------------------------------------------

cseparatorbar::cseparatorbar(QObject* parent) : cbar(parent) {
    // Set in the constructor so that it is there when define() compares the caption with "\-" to
    // make a separator.
    cCaption = QStringLiteral("\\-");
}

cwindowbar::cwindowbar(QObject* parent) : cbar(parent) {}

// The caption has to be set before the base Init(), which draws the entry from it. value() returns
// an empty variant for a missing argument, so a short list gives empty strings.
bool cwindowbar::Init(int barNumber, const QString& popupName, const QVariantList& arguments) {
    cCaption = arguments.value(0).toString();
    cWindowName = arguments.value(1).toString();
    return cbar::Init(barNumber, popupName, arguments);
}

// The form is looked up by name at the time of the click, so no pointer to a closed form is kept.
// If no open form has the name, nothing happens; if several do, the first comes forward.
void cwindowbar::Click() {
    cmenu* m = menu();
    FormHost* host = m ? m->context().forms.host : nullptr;
    if (!host) return;
    for (cbaseform* form : host->openForms()) {
        if (form->objectName().compare(cWindowName, Qt::CaseInsensitive) != 0) continue;
        form->bringForward();
        return;
    }
}

}  // namespace torq::framework::ui
