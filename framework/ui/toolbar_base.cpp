// Toolbars, their buttons and the navigation toolbar.
#include "framework/ui/toolbar_base.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>

#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/security.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/qvxapplication.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {

const QString kPositions = QStringLiteral("Window Positions");
constexpr int kIconSize = 24;

// The number at the start of a text, as typed: blanks, a sign and digits; a
// text that does not start with a number counts as 0.
int leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

Qt::ToolBarArea areaOf(int position) {
    switch (position) {
        case 1:
            return Qt::LeftToolBarArea;
        case 2:
            return Qt::RightToolBarArea;
        case 3:
            return Qt::BottomToolBarArea;
        default:
            return Qt::TopToolBarArea;
    }
}

template <class T>
T* nearestAncestor(const QObject* object) {
    for (QObject* up = object ? object->parent() : nullptr; up; up = up->parent()) {
        if (auto* found = qobject_cast<T*>(up)) return found;
    }
    return nullptr;
}

// A navigation button: runs its operation on the active form and refreshes
// its group by the result.
class NavButton : public ctoolbarbutton {
  public:
    NavButton(FormOp op, const QString& picture, const QString& tip, const QString& bar,
              cnavbuttons* group)
        : ctoolbarbutton(group), op_(op), group_(group) {
        setPicture(picture);
        setToolTip(tip);
        cmenupad = QStringLiteral("oNavigationPad");
        cmenubar = bar;
    }
    int Click() override {
        const int result = perform(op_);
        group_->aftermove(op_, result);
        return result;
    }

  private:
    FormOp op_;
    cnavbuttons* group_;
};

// The navigation toolbar's Refresh: after a requery the group learns that
// the rows begin again, or that exactly one came back.
class NavRefreshButton : public crefreshbutton {
  public:
    explicit NavRefreshButton(cnavtoolbar* toolbar) : crefreshbutton(toolbar), toolbar_(toolbar) {}
    int Click() override {
        const int result = crefreshbutton::Click();
        if (result == formresult::kFirstRow) toolbar_->cntNavButtons->refresh("BOF");
        if (result == formresult::kOneRow) toolbar_->cntNavButtons->refresh("ONERECORD");
        return result;
    }

  private:
    cnavtoolbar* toolbar_;
};

}  // namespace

// --- ctoolbar -------------------------------------------------------------------

ctoolbar::ctoolbar(QWidget* parent) : QToolBar(parent) {
    setWindowTitle(QStringLiteral("Tools"));
    setIconSize(QSize(kIconSize, kIconSize));
    // No close box: the main window's list of toolbars does not offer it.
    toggleViewAction()->setVisible(false);
}

ctoolbar::~ctoolbar() = default;

QObject* ctoolbar::application() const {
    return app_.data();
}

void ctoolbar::setApplication(QObject* app) {
    app_ = qobject_cast<qvxapplication*>(app);
}

qvxapplication* ctoolbar::app() const {
    return static_cast<qvxapplication*>(app_.data());
}

QMainWindow* ctoolbar::mainWindow() const {
    return app() ? app()->mainWindow() : nullptr;
}

FormContext ctoolbar::formContext() const {
    return app() ? app()->formContext() : FormContext{};
}

cbaseform* ctoolbar::activeForm() const {
    return ui::activeForm(formContext());
}

MessageService& ctoolbar::messages() const {
    return app() ? app()->messages() : defaultMessageService();
}

bool ctoolbar::init() {
    addmembers();
    if (!mainWindow()) return true;
    if (!restoreposition()) dock(0);
    return true;
}

namespace {

// A separator stands only between two groups of shown members: none at
// either end and never two in a row, whatever members are hidden.
void tidySeparators(QToolBar& bar) {
    QAction* pending = nullptr;
    bool memberBefore = false;
    for (QAction* action : bar.actions()) {
        if (action->isSeparator()) {
            action->setVisible(false);
            if (memberBefore && !pending) pending = action;
            continue;
        }
        if (!action->isVisible()) continue;
        if (pending) pending->setVisible(true);
        pending = nullptr;
        memberBefore = true;
    }
}

}  // namespace

void ctoolbar::addmember(QWidget* member, const QString& name) {
    member->setObjectName(name);
    slots_.insert(member, addWidget(member));
    tidySeparators(*this);
}

void ctoolbar::addseparatormember() {
    addSeparator();
    tidySeparators(*this);
}

void ctoolbar::showmember(QWidget* member, bool on) {
    if (QAction* slot = slots_.value(member))
        slot->setVisible(on);
    else
        member->setVisible(on);
    tidySeparators(*this);
}

bool ctoolbar::membershown(const QWidget* member) const {
    if (QAction* slot = slots_.value(member)) return slot->isVisible();
    return !member->isHidden();
}

void ctoolbar::dock(int position) {
    QMainWindow* window = mainWindow();
    if (!window) return;
    const bool shown = isVisible();
    if (isWindow()) setWindowFlags(Qt::Widget);
    window->addToolBar(areaOf(position), this);
    if (shown) show();
}

void ctoolbar::floatAt(int top, int left) {
    QMainWindow* window = mainWindow();
    if (!window) return;
    const bool shown = isVisible();
    // Placed in the window's layout first, so that it can be docked again by
    // dragging.
    if (!isWindow()) window->addToolBar(Qt::TopToolBarArea, this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    move(left, top);
    if (shown) show();
}

int ctoolbar::dockPosition() const {
    if (isFloating()) return -1;
    const QMainWindow* window = mainWindow();
    switch (window ? window->toolBarArea(this) : Qt::TopToolBarArea) {
        case Qt::LeftToolBarArea:
            return 1;
        case Qt::RightToolBarArea:
            return 2;
        case Qt::BottomToolBarArea:
            return 3;
        default:
            return 0;
    }
}

bool ctoolbar::saveposition() {
    if (!lSavePosition || !app_) return false;
    const int position = dockPosition();
    const QString value =
        position >= 0 ? QString::number(position)
                      : QString::number(pos().y()) + QLatin1Char(',') + QString::number(pos().x());
    app()->setsetting(kPositions, windowTitle(), value);
    return true;
}

bool ctoolbar::restoreposition() {
    if (!lSavePosition || !app_) return false;
    const QString value = app()->getsetting(kPositions, windowTitle(), QString());
    if (value.isEmpty()) return false;
    const int comma = value.indexOf(QLatin1Char(','));
    if (comma < 0) {
        dock(leadingNumber(value));
        return true;
    }
    const int top = leadingNumber(value.left(comma));
    const int left = leadingNumber(value.mid(comma + 1));
    const QScreen* screen = mainWindow() ? mainWindow()->screen() : nullptr;
    const QSize display = screen ? screen->size() : QSize(1024, 768);
    const QSize size = isVisible() ? frameGeometry().size() : sizeHint();
    if (top > display.height() - int(size.height() * 0.25) ||
        left > display.width() - int(size.width() * 0.25))
        floatAt(0, 0);
    else
        floatAt(std::max(top, 0), std::max(left, 0));
    return true;
}

void ctoolbar::release() {
    if (!stored_) {
        stored_ = true;
        saveposition();
    }
    hide();
    deleteLater();
}

bool ctoolbar::event(QEvent* event) {
    // The toolbar collection lets a toolbar go through deleteLater: its
    // position is stored while the main window around it still stands.
    if (event->type() == QEvent::DeferredDelete && !stored_) {
        stored_ = true;
        saveposition();
        hide();
    }
    return QToolBar::event(event);
}

void ctoolbar::setenabled(bool on) {
    for (QAction* slot : actions()) {
        if (QWidget* member = widgetForAction(slot)) member->setEnabled(on);
    }
}

void ctoolbar::refresh() {
    for (QAction* slot : actions()) {
        QWidget* member = widgetForAction(slot);
        if (member && member->metaObject()->indexOfMethod("refresh()") >= 0)
            QMetaObject::invokeMethod(member, "refresh");
    }
}

cadmintoolbar::cadmintoolbar(QWidget* parent) : ctoolbar(parent) {
    setWindowTitle(QStringLiteral("Admin Tools"));
}

// --- ctoolbarbutton -------------------------------------------------------------

ctoolbarbutton::ctoolbarbutton(QWidget* parent) : ccommandbutton(QString(), parent) {
    setFlat(true);
    // A click leaves the focus on the form it acts on.
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(kIconSize, kIconSize));
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void ctoolbarbutton::setPicture(const QString& stem) {
    cPicture = QStringLiteral("graphics/") + stem + QStringLiteral(".png");
    const std::filesystem::path folder = programFolder("graphics");
    setIcon(QIcon(QString::fromStdString((folder / (stem.toStdString() + ".png")).string())));
}

ctoolbar* ctoolbarbutton::toolbar() const {
    return nearestAncestor<ctoolbar>(this);
}

cbaseform* ctoolbarbutton::activeForm() const {
    // A button placed on a form (an in-form toolbar) acts on its own form.
    if (const ctoolbar* bar = toolbar()) return bar->activeForm();
    cbaseform* own = nearestAncestor<cbaseform>(this);
    return own && !own->isReleased() ? own : nullptr;
}

bool ctoolbarbutton::oktosend() const {
    const cbaseform* form = activeForm();
    return form && !(form->formWindow()->windowState() & Qt::WindowMinimized);
}

int ctoolbarbutton::perform(FormOp op) const {
    cbaseform* form = activeForm();
    if (!formProvides(form, op)) return formresult::kNothingDone;
    return formOperations(form)->perform(op);
}

int ctoolbarbutton::Click() {
    return formresult::kNothingDone;
}

void ctoolbarbutton::setshown(bool on) {
    if (ctoolbar* bar = toolbar(); bar && parentWidget() == bar)
        bar->showmember(this, on);
    else
        setVisible(on);
}

bool ctoolbarbutton::isshown() const {
    if (const ctoolbar* bar = toolbar(); bar && parentWidget() == bar)
        return bar->membershown(this);
    return !isHidden();
}

void ctoolbarbutton::setenabled(bool on) {
    setEnabled(on);
    if (cmenupad.isEmpty() || cmenubar.isEmpty()) return;
    const ctoolbar* bar = toolbar();
    const cmenu* menu = bar && bar->app() ? bar->app()->oMenu() : nullptr;
    const cpad* pad = menu ? menu->pad(cmenupad) : nullptr;
    if (!pad) return;
    cpopup* popup = pad->oPopup;
    cbar* linked = nullptr;
    const QStringList names = cmenubar.split(QLatin1Char(','));
    for (int i = 0; i < names.size(); ++i) {
        linked = popup ? popup->bar(names[i].trimmed()) : nullptr;
        if (!linked) return;
        popup = linked->oPopup;
    }
    linked->setEnabled(on);
}

void ctoolbarbutton::mousePressEvent(QMouseEvent* event) {
    lcancelclick = false;
    if (!oktosend()) {
        lcancelclick = true;
        if (const ctoolbar* bar = toolbar())
            bar->messages().beep();
        else
            defaultMessageService().beep();
        event->accept();
        return;
    }
    ccommandbutton::mousePressEvent(event);
}

void ctoolbarbutton::mouseReleaseEvent(QMouseEvent* event) {
    if (lcancelclick) {
        lcancelclick = false;
        event->accept();
        return;
    }
    ccommandbutton::mouseReleaseEvent(event);
}

// --- cadmintoolbarbutton ----------------------------------------------------------

cadmintoolbarbutton::cadmintoolbarbutton(QWidget* parent) : ctoolbarbutton(parent) {}

void cadmintoolbarbutton::applysecurity() {
    const ctoolbar* bar = toolbar();
    const capplication* app = bar ? bar->app() : nullptr;
    nSecurity = security::kNoRestriction;
    if (app && app->lsecurity && !cSecurity.isEmpty() && app->oSecurity()) {
        nSecurity = app->oSecurity()->GetPermission(cSecurity);
        if (nSecurity == security::kHidden) {
            setshown(false);
            return;
        }
    }
    setenabled(nSecurity < security::kReadOnly);
}

int cadmintoolbarbutton::Click() {
    const ctoolbar* bar = toolbar();
    if (!cform.isEmpty() && bar && bar->app()) DoForm(bar->formContext(), cform);
    return formresult::kDone;
}

// --- the standard buttons -----------------------------------------------------------

cnewbutton::cnewbutton(QWidget* parent) : ctoolbarbutton(parent) {
    setPicture(QStringLiteral("wznew"));
    setToolTip(QStringLiteral("Add"));
}

int cnewbutton::Click() {
    return perform(FormOp::New);
}

void cnewbutton::refresh() {
    cbaseform* form = activeForm();
    if (!form) return;
    const FormOperations* operations = formOperations(form);
    setenabled(operations && operations->provides(FormOp::New) &&
               operations->lAllowNew().value_or(true));
}

csavebutton::csavebutton(QWidget* parent) : ctoolbarbutton(parent) {
    setPicture(QStringLiteral("save"));
    setToolTip(QStringLiteral("Save"));
}

int csavebutton::Click() {
    return perform(FormOp::Save);
}

void csavebutton::refresh() {
    cbaseform* form = activeForm();
    if (!form) return;
    const FormOperations* operations = formOperations(form);
    setenabled(operations && operations->provides(FormOp::Save) &&
               operations->lAllowSave().value_or(true));
}

ccancelbutton::ccancelbutton(QWidget* parent) : ctoolbarbutton(parent) {
    setPicture(QStringLiteral("cancel"));
    setToolTip(QStringLiteral("Cancel"));
}

int ccancelbutton::Click() {
    return perform(FormOp::Cancel);
}

void ccancelbutton::refresh() {
    if (cbaseform* form = activeForm()) setenabled(formProvides(form, FormOp::Cancel));
}

crefreshbutton::crefreshbutton(QWidget* parent) : ctoolbarbutton(parent) {
    setPicture(QStringLiteral("refresh"));
    setToolTip(QStringLiteral("Refresh"));
    cmenupad = QStringLiteral("oFilePad");
    cmenubar = QStringLiteral("oFileRefreshBar");
}

int crefreshbutton::Click() {
    return perform(FormOp::Requery);
}

void crefreshbutton::refresh() {
    cbaseform* form = activeForm();
    if (!form) return;
    const bool view = formProvides(form, FormOp::Requery);
    setshown(view);
    setenabled(view);
}

cclosebutton::cclosebutton(QWidget* parent) : ctoolbarbutton(parent) {
    setPicture(QStringLiteral("close"));
    setToolTip(QStringLiteral("Exit"));
}

int cclosebutton::Click() {
    cbaseform* form = activeForm();
    if (!form || !form->QueryUnload()) return formresult::kNothingDone;
    if (cbaseform* still = activeForm()) still->release();
    return formresult::kDone;
}

// --- cnavbuttons -----------------------------------------------------------------

cnavbuttons::cnavbuttons(QWidget* parent) : ccontainer(parent) {
    cmdFirst = new NavButton(FormOp::First, "firstrec", "First", "oNavFirstBar", this);
    cmdPrior = new NavButton(FormOp::Prior, "priorrec", "Prior", "oNavPriorBar", this);
    cmdLast = new NavButton(FormOp::Last, "lastrec", "Last", "oNavLastBar", this);
    cmdNext = new NavButton(FormOp::Next, "nextrec", "Next", "oNavNextBar", this);
    cmdFirst->setObjectName(QStringLiteral("cmdFirst"));
    cmdPrior->setObjectName(QStringLiteral("cmdPrior"));
    cmdLast->setObjectName(QStringLiteral("cmdLast"));
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QWidget* button : {cmdFirst, cmdPrior, cmdNext, cmdLast}) row->addWidget(button);
}

cbaseform* cnavbuttons::activeForm() const {
    if (const ctoolbar* bar = nearestAncestor<ctoolbar>(this)) return bar->activeForm();
    cbaseform* own = nearestAncestor<cbaseform>(this);
    return own && !own->isReleased() ? own : nullptr;
}

int cnavbuttons::First() {
    return cmdFirst->Click();
}

int cnavbuttons::Prior() {
    return cmdPrior->Click();
}

int cnavbuttons::Next() {
    return cmdNext->Click();
}

int cnavbuttons::Last() {
    return cmdLast->Click();
}

void cnavbuttons::setenabled(bool on) {
    for (QWidget* button : {cmdFirst, cmdPrior, cmdLast, cmdNext}) button->setEnabled(on);
}

void cnavbuttons::aftermove(FormOp op, int result) {
    const bool backwards = op == FormOp::First || op == FormOp::Prior;
    const bool stepping = op == FormOp::Prior || op == FormOp::Next;
    if (backwards && result == formresult::kFirstRow)
        refresh(QStringLiteral("BOF"));
    else if (!backwards && result == formresult::kLastRow)
        refresh(QStringLiteral("EOF"));
    else if (stepping && result == formresult::kDone)
        refresh();
}

void cnavbuttons::refresh(const QString& condition) {
    cbaseform* form = activeForm();
    if (!form) return;
    const QString said = condition.trimmed().toUpper();
    bool atTop = said == QLatin1String("BOF") || said == QLatin1String("ONERECORD");
    bool atBottom = said == QLatin1String("EOF") || said == QLatin1String("ONERECORD");
    if (const FormOperations* operations = formOperations(form)) {
        atTop = atTop || operations->lBOF();
        atBottom = atBottom || operations->lEOF();
        if (db::Session* session = form->session(); session && session->hasSelected()) {
            atTop = atTop || session->selected().bof();
            atBottom = atBottom || session->selected().eof();
        }
    }
    cmdFirst->setenabled(!atTop && offers(form, FormOp::First));
    cmdPrior->setenabled(!atTop && offers(form, FormOp::Prior));
    cmdNext->setenabled(!atBottom && offers(form, FormOp::Next));
    cmdLast->setenabled(!atBottom && offers(form, FormOp::Last));
}

bool cnavbuttons::offers(cbaseform* form, FormOp op) const {
    // A modal form is a window of its own that holds every other window
    // off: only arrows inside it reach it.
    const bool reachable = form && (!form->isModalForm() || form->isAncestorOf(this));
    return reachable && formProvides(form, op);
}

// --- cnavtoolbar -----------------------------------------------------------------

cnavtoolbar::cnavtoolbar(QWidget* parent) : ctoolbar(parent) {
    setWindowTitle(QStringLiteral("Navigation Tools"));
}

cnavbuttons* cnavtoolbar::makenavbuttons() {
    return new cnavbuttons(this);
}

void cnavtoolbar::addmembers() {
    cntNavButtons = makenavbuttons();
    cmdNew = new cnewbutton(this);
    cmdSave = new csavebutton(this);
    cmdCancel = new ccancelbutton(this);
    cmdRefresh = new NavRefreshButton(this);
    cmdClose = new cclosebutton(this);
    addmember(cntNavButtons, QStringLiteral("cntNavButtons"));
    addseparatormember();
    addmember(cmdNew, QStringLiteral("cmdNew"));
    addmember(cmdSave, QStringLiteral("cmdSave"));
    addmember(cmdCancel, QStringLiteral("cmdCancel"));
    addseparatormember();
    addmember(cmdRefresh, QStringLiteral("cmdRefresh"));
    addseparatormember();
    addmember(cmdClose, QStringLiteral("cmdClose"));
}

}  // namespace torq::framework::ui
