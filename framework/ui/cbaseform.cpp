// The base form's start, end, position, numbering and toolbar services.
#include "framework/ui/cbaseform.h"

#include "framework/vbizness.h"

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/cgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <map>
#include <set>
#include <vector>

#include "framework/application.h"
#include "framework/data_environment.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/toolbar_base.h"
#include "framework/ui/window_placement.h"
#include "framework/utility.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

MessageService& FormContext::messageService() const {
    if (messages) return *messages;
    if (app) return app->messages();
    return defaultMessageService();
}

const FormRegistry& FormContext::registry() const {
    return forms ? *forms : FormRegistry::global();
}

cbaseform::cbaseform(const FormContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

cbaseform::~cbaseform() {
    // A control that still has the focus loses it as the window goes, after
    // the cursors closed: it must find no cursor then.
    detachControls();
    // The business objects go while the session their cursors live in is
    // still there; each releases its children first.
    for (const QPointer<cbizobj>& object : aBizObjs) {
        if (auto* v = qobject_cast<vbizobj*>(object.data())) v->onformdestroy();
    }
    for (QPointer<cbizobj>& object : aBizObjs) delete object.data();
    // So do data environments loaded straight into the form: their quiet
    // close reaches the form's session, which must still be whole then.
    QList<QPointer<cdataenvironment>> environments;
    for (cdataenvironment* environment : findChildren<cdataenvironment*>())
        environments << environment;
    for (QPointer<cdataenvironment>& environment : environments) delete environment.data();
}

void cbaseform::detachControls() {
    for (ccombobox* box : findChildren<ccombobox*>()) box->dropRowReader();
    if (!session_) return;
    const db::Session* session = session_.get();
    for (cgrid* grid : findChildren<cgrid*>()) {
        if (grid->recordSource() && &grid->recordSource()->session() == session) {
            grid->setRecordSource(nullptr);
            continue;
        }
        // A row source of the form's own over one of the session's cursors.
        auto* rows = dynamic_cast<CursorRowSource*>(grid->rowSource());
        if (rows && &rows->cursor().session() == session) grid->setRowSource(nullptr);
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* control = dynamic_cast<BoundControl*>(w);
        if (control && control->boundCursor() && &control->boundCursor()->session() == session)
            control->unbind();
    }
}

void cbaseform::setRetVal(const QVariant& value) {
    retVal_ = value;
    hasRetVal_ = true;
}

void cbaseform::setFormClass(const QString& className) {
    formClass_ = className.toUpper();
    setObjectName(formClass_);
}

QWidget* cbaseform::formWindow() const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return const_cast<cbaseform*>(this);
}

void cbaseform::bringForward() {
    QWidget* window = formWindow();
    if (window->isMinimized()) window->showNormal();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea()) {
        sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        window->raise();
        window->activateWindow();
    }
}

QPoint cbaseform::formPosition() const {
    const QWidget* w = formWindow();
    return w->isWindow() ? w->frameGeometry().topLeft() : w->pos();
}

namespace {

// A dialog narrower than its caption shows it cut short in its title bar:
// the dialog is made wide enough for the caption in bold beside the title
// bar's icon and buttons. A dialog its controls make wide enough keeps the
// minimum its layout gives it.
// A caption wider than the room there is is left cut short.
void fitCaption(QWidget* window, int room) {
    constexpr int kTitleBarControls = 110;  // pixels: icon, three buttons, margins
    QFont bold = window->font();
    bold.setBold(true);
    const int needed = std::min(
        room, QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + kTitleBarControls);
    if (window->minimumSizeHint().width() < needed && window->minimumWidth() < needed)
        window->setMinimumWidth(needed);
}

// Whether `item` of a form's layout is a row (or, `along` Qt::Vertical, a
// column) of its command buttons: a command button itself, a button box, or
// a row (a layout or a plain widget laid out in a row) holding one among its
// own items.
bool isCommandRow(QLayoutItem* item, Qt::Orientation along = Qt::Horizontal) {
    auto rowHolds = [along](QLayout* row) {
        const auto* line = qobject_cast<QBoxLayout*>(row);
        const bool across = line && (line->direction() == QBoxLayout::LeftToRight ||
                                     line->direction() == QBoxLayout::RightToLeft);
        if (!line || across != (along == Qt::Horizontal)) return false;
        for (int i = 0; i < row->count(); ++i)
            if (isCommandButton(row->itemAt(i)->widget())) return true;
        return false;
    };
    if (QWidget* w = item->widget()) {
        if (isCommandButton(w) || qobject_cast<QDialogButtonBox*>(w)) return true;
        return QByteArray(w->metaObject()->className()) == "QWidget" && w->layout() &&
               rowHolds(w->layout());
    }
    return item->layout() && rowHolds(item->layout());
}

// Takes the command row off the foot of the form's layout `box` (a column,
// or a grid whose last row it has to itself), where it lies last (spacing
// after it aside); null where there is none.
QLayoutItem* takeCommandRow(QLayout* box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box)) {
        int last = -1, lastRow = -1, inLastRow = 0;
        for (int i = 0; i < grid->count(); ++i) {
            if (grid->itemAt(i)->spacerItem()) continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            const int bottom = row + rows - 1;
            if (bottom > lastRow) {
                lastRow = bottom;
                last = i;
                inLastRow = 1;
            } else if (bottom == lastRow) {
                ++inLastRow;
            }
        }
        return last >= 0 && inLastRow == 1 && isCommandRow(grid->itemAt(last)) ? grid->takeAt(last)
                                                                               : nullptr;
    }
    auto* column = qobject_cast<QBoxLayout*>(box);
    if (!column || column->direction() != QBoxLayout::TopToBottom) return nullptr;
    for (int i = column->count() - 1; i >= 0; --i) {
        QLayoutItem* item = column->itemAt(i);
        if (item->spacerItem()) continue;
        return isCommandRow(item) ? column->takeAt(i) : nullptr;
    }
    return nullptr;
}

// Takes the column of command buttons off the right of the form's row
// `box`, where it lies last; null where there is none.
QLayoutItem* takeCommandColumn(QLayout* box) {
    auto* row = qobject_cast<QBoxLayout*>(box);
    if (!row || row->direction() != QBoxLayout::LeftToRight) return nullptr;
    for (int i = row->count() - 1; i >= 0; --i) {
        QLayoutItem* item = row->itemAt(i);
        if (item->spacerItem()) continue;
        return item->layout() && isCommandRow(item, Qt::Vertical) ? row->takeAt(i) : nullptr;
    }
    return nullptr;
}

// The command row `row` folded onto as few lines as make it no wider than
// `width`, its buttons in their order, line by line; `row` itself where it
// fits already (or is no row of buttons).
QLayoutItem* foldedToWidth(QLayoutItem* row, int width) {
    auto* line = qobject_cast<QBoxLayout*>(row->layout());
    if (!line || line->minimumSize().width() <= width) return row;
    QList<QLayoutItem*> items;
    while (QLayoutItem* item = line->takeAt(0)) {
        if (item->spacerItem()) {
            delete item;
            continue;
        }
        if (QLayout* inner = item->layout()) inner->setParent(nullptr);
        items << item;
    }
    const int spacing = std::max(line->spacing(), 0);
    const QMargins margins = line->contentsMargins();
    int lines = 2;
    for (; lines < int(items.size()); ++lines) {
        const int columns = (int(items.size()) + lines - 1) / lines;
        int widest = 0;
        for (int first = 0; first < int(items.size()); first += columns) {
            int used = margins.left() + margins.right();
            for (int i = first; i < std::min(first + columns, int(items.size())); ++i)
                used += items[i]->minimumSize().width() + (i > first ? spacing : 0);
            widest = std::max(widest, used);
        }
        if (widest <= width) break;
    }
    const int columns = (int(items.size()) + lines - 1) / lines;
    auto* grid = new QGridLayout;
    grid->setContentsMargins(margins);
    for (int i = 0; i < int(items.size()); ++i) {
        if (QLayout* inner = items[i]->layout())
            grid->addLayout(inner, i / columns, i % columns);
        else
            grid->addItem(items[i], i / columns, i % columns);
    }
    delete line;
    return grid;
}

}  // namespace

void cbaseform::setFormPosition(int top, int left) {
    QWidget* w = formWindow();
    w->move(left, top);
    placedItself_ = true;
    sizeBeforeShowing_ = w->isWindow() && !w->isVisible();
}

void cbaseform::setVisible(bool visible) {
    // A dialog is made wide enough for its caption as it is first shown.
    // A window placed before it is shown, and sized only as it is shown,
    // is then placed by its client area instead of its frame: it would creep
    // by its title bar at every opening. It is sized as it is about to be
    // shown, when its controls are all there, and placed again.
    // A window given no place of its own opens centred on the window it
    // belongs to (the one active when it opened, else the main window),
    // within the screen.
    // A form opens inside the main window's form area, clear of the menu,
    // the toolbars and the status bar; one larger than the area is fitted
    // into it and scrolls within itself. Without a main window in view the
    // screen's available area is the room.
    if (visible && isWindow() && !testAttribute(Qt::WA_WState_Created)) {
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (!owner && QApplication::activeWindow() != this) owner = QApplication::activeWindow();
        if (!owner) owner = dynamic_cast<QWidget*>(context_.host);
        const QRect available = availableArea(*this, owner);
        const QRect placeIn =
            dialogRoom(context_.host ? context_.host->areaOnScreen() : QRect(), available);
        winId();  // the frame is known once the window exists
        const QSize room = placeIn.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                                             : placeIn.size() - frameAllowance(*this);
        fitCaption(this, room.width());
        if (QLayout* box = layout()) box->activate();
        if (!fitInto(room)) {
            if (!testAttribute(Qt::WA_Resized)) adjustSize();
            // A size given by design is kept within the room too.
            if (width() > room.width() || height() > room.height())
                resize(size().boundedTo(room));
        }
        const QSize frame = size() + frameAllowance(*this);
        if (sizeBeforeShowing_) {
            // A place given before showing (a saved position among them,
            // which another screen of the same caption may have left) still
            // keeps the whole window on the screen.
            const QRect placed = placeIn.isEmpty()
                                     ? QRect(pos(), frame)
                                     : centredWithin(QRect(pos(), frame), frame, placeIn);
            if (placed.size() != frame) resize(placed.size() - frameAllowance(*this));
            move(placed.topLeft());
        } else {
            centreOnOwner(*this, owner, placeIn);
        }
    }
    sizeBeforeShowing_ = false;
    QDialog::setVisible(visible);
}

QSize cbaseform::neededSize() const {
    QSize needed = minimumSize();
    if (const QLayout* box = layout()) {
        needed = needed.expandedTo(box->totalMinimumSize());
    } else {
        const QRect covered = childrenRect();
        if (!covered.isEmpty())
            needed = needed.expandedTo(QSize(covered.right() + 1, covered.bottom() + 1));
    }
    return needed;
}

bool cbaseform::fitInto(QSize room) {
    if (scrollArea_) return false;
    if (QLayout* box = layout()) box->activate();
    const QSize needed = neededSize();
    if (needed.width() <= room.width() && needed.height() <= room.height()) return false;

    // Tab keeps the order the form gave its controls: moved onto the page,
    // they would follow in the order they moved.
    std::vector<QPointer<QWidget>> tabOrder;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && !w->isWindow() && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus))
            tabOrder.emplace_back(w);

    // The controls move, with their layout, onto one page inside the scroll
    // area; each shows again unless it was hidden on purpose.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("formPage"));
    page->setMinimumSize(minimumSize());
    QList<QPair<QWidget*, bool>> children;
    for (QObject* object : QObject::children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow()) continue;
        const bool hidden =
            child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        children << qMakePair(child, !hidden);
    }
    QLayout* box = layout();
    // The command buttons stay in view below the scrolled controls.
    QLayoutItem* commands = takeCommandRow(box);
    QLayoutItem* commandColumn = commands ? nullptr : takeCommandColumn(box);
    if (box) page->setLayout(box);
    for (const auto& [child, shown] : children) {
        if (child->parentWidget() != page) {
            const QPoint at = child->pos();
            child->setParent(page);
            child->move(at);
        }
        if (shown) child->show();
    }
    if (!box) page->setMinimumSize(needed);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("formScrollArea"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(true);
    // The scroll area only holds the page: the form's first field, not the
    // area, takes the focus when the window opens.
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidget(page);
    QBoxLayout* outer =
        commandColumn ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scrollArea_);
    if (commandColumn) {
        const QMargins margins = box->contentsMargins();
        auto* bar = new QVBoxLayout;
        bar->setContentsMargins(0, margins.top(), margins.right(), margins.bottom());
        bar->addLayout(commandColumn->layout());
        outer->addLayout(bar);
        for (const auto& [child, shown] : children)
            if (child->parentWidget() == this && shown) child->show();
    }
    if (commands) {
        const QMargins margins = box->contentsMargins();
        commands = foldedToWidth(commands, room.width() - margins.left() - margins.right());
        auto* bar = new QVBoxLayout;
        bar->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
        if (QLayout* row = commands->layout()) {
            bar->addLayout(row);
        } else {
            QWidget* button = commands->widget();
            delete commands;
            bar->addWidget(button);
        }
        outer->addLayout(bar);
        // The row's controls are the form's again, shown as they were.
        for (const auto& [child, shown] : children)
            if (child->parentWidget() == this && shown) child->show();
    }
    for (size_t i = 1; i < tabOrder.size(); ++i)
        if (tabOrder[i - 1] && tabOrder[i]) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    setMinimumSize(0, 0);

    // As large as its controls would like, with room for the scroll bars
    // where they will show, but no larger than the room there is.
    const QSize wanted = page->sizeHint().expandedTo(needed);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize size = wanted;
    if (wanted.height() > room.height()) size.rwidth() += bar;
    if (wanted.width() > room.width()) size.rheight() += bar;
    resize(size.boundedTo(room));
    if (isVisible()) scrollArea_->show();
    return true;
}

void cbaseform::stepAside(const std::function<void()>& work) {
    const bool shown = isVisible();
    // QWidget's own hide leaves a running modal loop alone; QDialog's ends it.
    if (shown) QWidget::setVisible(false);
    try {
        work();
    } catch (...) {
        if (shown && !released_) show();
        throw;
    }
    if (shown && !released_) show();
}

QSize cbaseform::formSize() const {
    const QWidget* w = formWindow();
    return w->isWindow() && w->isVisible() ? w->frameGeometry().size() : w->size();
}

QSize cbaseform::displaySize() const {
    if (context_.host && !modalForm_) return context_.host->displaySize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

bool cbaseform::start() {
    if (started_) return true;
    started_ = true;
    if (formClass_.isEmpty()) setFormClass(metaObject()->className());
    if (!Init()) return false;
    // Dates and numbers are shown and typed in the formats of the form's
    // session, which the user's preferences set.
    if (session_ || context_.app) {
        const DisplaySettings settings =
            displaySettings(session_ ? &session_->settings() : nullptr,
                            context_.app ? &context_.app->formatSettings() : nullptr);
        for (ctextbox* box : findChildren<ctextbox*>())
            if (box->valueType() == Type::Date || box->valueType() == Type::Numeric ||
                box->valueType() == Type::Integer)
                box->setDisplaySettings(settings);
    }
    // A control without a name of its own is known by its caption.
    nameControlsByCaptions(this);
    return true;
}

bool cbaseform::Init() {
    createtoolbar();
    capplication* app = context_.app;
    if (!app) return true;
    if (lSavePosition) restoreposition();
    formWindow()->setWindowState(Qt::WindowNoState);
    if (!modalForm_) {
        initmultipleinstance();
        if (creferencecollection* forms = app->oForms()) forms->add(this);
        if (WindowList* list = app->windowList()) list->addWindow(windowTitle(), objectName());
    }
    if (!app->lshowtips) {
        for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    }
    return true;
}

db::Session* cbaseform::session() {
    if (!session_ && context_.location && !released_) {
        session_ = std::make_unique<db::Session>(*context_.location);
        if (lRestoreUserPrefs && context_.app)
            context_.app->getuserenvironmentpreferences(*session_);
    }
    return session_.get();
}

bool cbaseform::restoreposition(const QString& caption) {
    if (!lSavePosition || !context_.app) return false;
    const QString entry = caption.isEmpty() ? windowTitle() : caption;
    const QString value = context_.app->getsetting("Window Positions", entry, QString());
    if (value.isEmpty()) return true;
    const int comma = value.indexOf(',');
    if (comma >= 0) {
        bool topOk = false;
        bool leftOk = false;
        const int top = value.left(comma).trimmed().toInt(&topOk);
        const int left = value.mid(comma + 1).trimmed().toInt(&leftOk);
        if (!topOk || !leftOk) return true;
        const QSize display = displaySize();
        const QSize size = formSize();
        if (top > display.height() - size.height() / 4 ||
            left > display.width() - size.width() / 4) {
            // Less than a quarter of the form would be on the display.
            if (!lAutoCenter) setFormPosition(0, 0);
        } else {
            setFormPosition(std::max(top, 0), std::max(left, 0));
        }
        return true;
    }
    if (value.startsWith("MINIMIZED"))
        formWindow()->setWindowState(Qt::WindowMinimized);
    else if (value.startsWith("MAXIMIZED"))
        formWindow()->setWindowState(Qt::WindowMaximized);
    return true;
}

QString cbaseform::positionEntry(const QString& caption) const {
    if (!caption.isEmpty()) return caption;
    const QString title = windowTitle();
    if (!lUseFormNumbers) return title;
    const QString separator = cFormNumberSeparator.isEmpty() ? " " : cFormNumberSeparator;
    const int at = title.lastIndexOf(separator);
    return at < 0 ? title : title.left(at);
}

bool cbaseform::saveposition(const QString& caption) {
    if (!lSavePosition || !context_.app) return false;
    const Qt::WindowStates state = formWindow()->windowState();
    QString value;
    if (state & Qt::WindowMinimized) {
        value = "MINIMIZED";
    } else if (state & Qt::WindowMaximized) {
        value = "MAXIMIZED";
    } else {
        const QPoint p = formPosition();
        value = QString::number(p.y()) + "," + QString::number(p.x());
    }
    context_.app->setsetting("Window Positions", positionEntry(caption), value);
    return true;
}

void cbaseform::initmultipleinstance() {
    capplication* app = context_.app;
    if (!app) return;
    if (cFormNumberSeparator.isEmpty()) cFormNumberSeparator = " ";
    creferencecollection* forms = app->oForms();
    if (!forms) return;
    auto* previous = qobject_cast<cbaseform*>(forms->getfromback(formClass_, "cformclass"));
    if (previous && previous != this) {
        if (lCascadeForms) {
            const QSize display = displaySize();
            const QPoint p = previous->formPosition();
            const QSize s = previous->formSize();
            const int left =
                std::min(display.width() - 50, p.x() + std::min(nCascadeFromLeft, s.width()));
            const int top =
                std::min(display.height() - 150, p.y() + std::min(nCascadeFromTop, s.height()));
            setFormPosition(top, left);
        }
        nFormNumber = previous->getformnumber() + 1;
    }
    if (lUseFormNumbers)
        setWindowTitle(windowTitle() + cFormNumberSeparator + QString::number(nFormNumber));
    setObjectName(objectName() + QString::number(nFormNumber));
}

void cbaseform::createtoolbar() {
    if (cToolbar.isEmpty() || !context_.app) return;
    ctoolbarcollection* toolbars = context_.app->oToolbars();
    if (!toolbars || !toolbars->add(cToolbar)) return;
    oToolbar = toolbars->get(QVariant(cToolbar), "Class");
    if (oToolbar) QMetaObject::invokeMethod(oToolbar, "show");
}

void cbaseform::refreshform() {
    // A hold of this form's own, not one of a window it sits in.
    const bool wasLocked = testAttribute(Qt::WA_ForceUpdatesDisabled);
    setUpdatesEnabled(false);
    update();
    if (oToolbar) QMetaObject::invokeMethod(oToolbar, "refresh");
    if (!wasLocked) setUpdatesEnabled(true);
}

namespace {

// The pointer a widget showed before the busy pointer: its own (a text
// box's I-beam), or none, so that it takes its parent's again.
constexpr const char* kPointerBeforeWait = "pointerBeforeWait";

void showBusy(QWidget* w) {
    if (!w->property(kPointerBeforeWait).isValid())
        w->setProperty(kPointerBeforeWait, w->testAttribute(Qt::WA_SetCursor)
                                               ? QVariant::fromValue(w->cursor())
                                               : QVariant(false));
    w->setCursor(Qt::WaitCursor);
}

void endBusy(QWidget* w) {
    const QVariant before = w->property(kPointerBeforeWait);
    if (before.typeId() == QMetaType::QCursor)
        w->setCursor(before.value<QCursor>());
    else
        w->unsetCursor();
    w->setProperty(kPointerBeforeWait, QVariant());
}

}  // namespace

void cbaseform::waitmode(bool on) {
    const auto apply = on ? showBusy : endBusy;
    apply(this);
    for (QWidget* child : findChildren<QWidget*>()) apply(child);
    // A modeless form's window is the main window; a modal dialog is a window
    // of its own, and the main window behind it is reached through the host.
    QWidget* main = window() != this ? window() : dynamic_cast<QWidget*>(context_.host);
    if (main) apply(main);
}

namespace {

// The hosts whose status bar shows what a form that has closed did: the
// forms still open there keep it when they come forward again, and the
// next form opened there shows its caption in its place.
constexpr const char* kStatusBeforeOpen = "statusBeforeOpen";
// Set on a form that kept the note of the same screen's last run as it opened.
constexpr const char* kKeptNote = "keptNote";

std::set<const FormHost*>& notedHosts() {
    static std::set<const FormHost*> hosts;
    return hosts;
}

// Forms are numbered as they first come forward; each host remembers the
// number of the form whose note it shows, so a form closing with no note
// of its own keeps the note only of a screen opened after it (one it ran).
constexpr const char* kOpenedAs = "openedAs";
long long& lastOpened() {
    static long long number = 0;
    return number;
}
std::map<const FormHost*, long long>& notingForms() {
    static std::map<const FormHost*, long long> forms;
    return forms;
}

// The class of the form whose closing note a host shows: the same screen
// opened afresh for the next item keeps it there, so the clerk reads what
// was done with the last one.
std::map<const FormHost*, QString>& notingClasses() {
    static std::map<const FormHost*, QString> classes;
    return classes;
}

// The note a closed form left on each host, with what the bar said before
// that form (or the panel that ran it) first came forward. A form opening
// over the note and closing with no note of its own gives back that earlier
// text: the note tells what the closed form did, not what this one did.
struct LeftNote {
    QString text;
    QString before;
};
std::map<const FormHost*, LeftNote>& leftNotes() {
    static std::map<const FormHost*, LeftNote> notes;
    return notes;
}

// The form last active on each host: what a report it ran says is its note.
std::map<const FormHost*, QPointer<cbaseform>>& lastActiveForms() {
    static std::map<const FormHost*, QPointer<cbaseform>> forms;
    return forms;
}

}  // namespace

void cbaseform::noteForActiveForm(FormHost* host, const QString& text) {
    if (!host) return;
    const auto found = lastActiveForms().find(host);
    cbaseform* form = found == lastActiveForms().end() ? nullptr : found->second.data();
    if (form && !form->destroyed_)
        form->note(text);
    else
        host->setStatusText(text);
}

namespace {

// The toolbars of the window a form's host is (the main window) refresh
// for the form now active: a modal form holds them off while it is up, so
// that every one of them, not only the form's own, greys what a click could
// not reach, and shows it again once the form has gone.
void refreshHostToolbars(FormHost* host) {
    auto* window = dynamic_cast<QWidget*>(host);
    if (!window) return;
    for (ctoolbar* bar : window->findChildren<ctoolbar*>()) bar->refresh();
}

}  // namespace

void cbaseform::Activate() {
    const bool first = !activatedBefore_;
    activatedBefore_ = true;
    if (context_.host) {
        lastActiveForms()[context_.host] = this;
        // What the status bar said before this form first took it, to say
        // again once the form closes with no note of its own.
        auto& noted = notedHosts();
        if (auto* status = dynamic_cast<const StatusText*>(context_.host); status && first) {
            QString before = status->text();
            const auto left = leftNotes().find(context_.host);
            if (left != leftNotes().end() && noted.count(context_.host) &&
                left->second.text == before)
                before = left->second.before;
            setProperty(kStatusBeforeOpen, before);
        }
        if (first) setProperty(kOpenedAs, ++lastOpened());
        const auto noting = notingClasses().find(context_.host);
        const bool reopened = first && noted.count(context_.host) &&
                              noting != notingClasses().end() && !formClass_.isEmpty() &&
                              noting->second == formClass_;
        if (first) notingClasses().erase(context_.host);
        if (first) setProperty(kKeptNote, reopened);
        // The note stays on the bar only for the same screen opened afresh.
        if (first && !reopened) leftNotes().erase(context_.host);
        if (!reopened && (first || !noted.count(context_.host))) {
            noted.erase(context_.host);
            context_.host->setStatusText(statusHint_.isEmpty() ? windowTitle() : statusHint_);
        }
    }
    if (oToolbar) QMetaObject::invokeMethod(oToolbar, "refresh");
    if (modalForm_) refreshHostToolbars(context_.host);
}

void cbaseform::Deactivate() {}

void cbaseform::dropEarlierNote() {
    if (!property(kKeptNote).toBool() || !context_.host) return;
    setProperty(kKeptNote, false);
    setProperty(kStatusBeforeOpen, QString());
    notedHosts().erase(context_.host);
    leftNotes().erase(context_.host);
    context_.host->setStatusText(statusHint_.isEmpty() ? windowTitle() : statusHint_);
}

void cbaseform::release() {
    if (released_) return;
    released_ = true;
    Destroy();
    if (modalForm_ && isVisible()) {
        QDialog::done(QDialog::Rejected);
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->close();
    } else if (!modalForm_) {
        setAttribute(Qt::WA_DeleteOnClose);
        close();
    }
}

void cbaseform::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // The position is taken before the window is hidden.
    if (lSavePosition) saveposition();
    formWindow()->hide();
    if (context_.host) {
        // With no note of its own, a form leaves the note of a screen it
        // opened that closed before it (a panel closing after the screen
        // it ran); otherwise the bar says again what it said before.
        const auto noting = notingForms().find(context_.host);
        const QVariant openedAs = property(kOpenedAs);
        const bool screenNoted = notedHosts().count(context_.host) && openedAs.isValid() &&
                                 noting != notingForms().end() &&
                                 noting->second > openedAs.toLongLong();
        const QString before = property(kStatusBeforeOpen).toString();
        if (!closingNote_.isEmpty())
            context_.host->setStatusText(closingNote_);
        else if (!screenNoted)
            context_.host->setStatusText(before);
        if (!closingNote_.isEmpty()) {
            notedHosts().insert(context_.host);
            notingClasses()[context_.host] = formClass_;
            notingForms()[context_.host] = openedAs.toLongLong();
            leftNotes()[context_.host] = {closingNote_, before};
        } else if (screenNoted) {
            // The screen's note stays; under it now lies what the bar said
            // before this form, which ran the screen, came forward.
            if (const auto left = leftNotes().find(context_.host); left != leftNotes().end())
                left->second.before = before;
        }
    }
    if (capplication* app = context_.app) {
        if (creferencecollection* forms = app->oForms(); forms && !modalForm_)
            forms->remove(QVariant(objectName()), "Name");
        if (!cToolbar.isEmpty() && oToolbar) {
            if (ctoolbarcollection* toolbars = app->oToolbars())
                toolbars->remove(QVariant(cToolbar), "Class");
        }
        if (WindowList* list = app->windowList(); list && !modalForm_)
            list->removeWindow(windowTitle());
    }
    oToolbar = nullptr;
    if (modalForm_) refreshHostToolbars(context_.host);
    // Grids, bound controls and boxes that read their rows when first
    // opened let go of the form's cursors and session before the session
    // closes, so that a late event (a focus leaving or arriving as the
    // window goes) finds nothing to read rather than a closed session.
    detachControls();
    session_.reset();
}

namespace {
const char* const kNotAnEdit = "torqNotAnEdit";
}

void cbaseform::watchEdits() {
    edited_ = false;
    watchingEdits_ = true;
    // Each control is hooked once; those the form made since are hooked now.
    const auto hooked = [this](QObject* control) {
        if (control->property(kNotAnEdit).toBool()) return true;
        for (const QPointer<QObject>& c : watchedControls_)
            if (c == control) return true;
        watchedControls_ << control;
        return false;
    };
    const auto edit = [this] {
        if (watchingEdits_) edited_ = true;
    };
    // Only the signals a user's own act sends: text typed or pasted, an
    // entry picked, a box ticked; a value the code sets sends none of them.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!hooked(box)) connect(box, &QLineEdit::textEdited, this, edit);
    for (QComboBox* list : findChildren<QComboBox*>())
        if (!hooked(list)) connect(list, &QComboBox::activated, this, edit);
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isCheckable() && !hooked(button))
            connect(button, &QAbstractButton::clicked, this, edit);
    // A grid reports the cells the user typed into or ticked.
    for (cgrid* grid : findChildren<cgrid*>())
        if (!hooked(grid)) connect(grid, &cgrid::cellEdited, this, edit);
    for (QPlainTextEdit* text : findChildren<QPlainTextEdit*>())
        if (!hooked(text))
            connect(text, &QPlainTextEdit::textChanged, this, [this, text, edit] {
                if (text->hasFocus()) edit();
            });
}

void cbaseform::stopWatchingEdits() {
    watchingEdits_ = false;
    edited_ = false;
}

void cbaseform::notAnEdit(QWidget* control) {
    control->setProperty(kNotAnEdit, true);
}

void cbaseform::noteEdit() {
    if (watchingEdits_) edited_ = true;
}

bool cbaseform::mayDropEdits(const QString& question) {
    if (!hasEdits()) return true;
    const QString asked = question.isEmpty() ? getstring("DISCARDCHANGES_LOC") : question;
    return messages().messageBox(asked, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 windowTitle()) == mb::kAnswerYes;
}

void cbaseform::setStatusHint(const QString& text) {
    statusHint_ = text;
    if (context_.host && activatedBefore_ && isActiveWindow())
        context_.host->setStatusText(text.isEmpty() ? windowTitle() : text);
}

void cbaseform::note(const QString& text) {
    closingNote_ = text;
    if (context_.host) {
        // Kept when the window comes forward again, after a message box
        // over it has gone, say: the clerk has still to read it.
        notedHosts().insert(context_.host);
        context_.host->setStatusText(text);
    }
}

bool cbaseform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) return true;
    return QDialog::eventFilter(watched, event);
}

void cbaseform::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (lReleaseOnEsc && QueryUnload()) release();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void cbaseform::reject() {
    if (QueryUnload()) release();
}

void cbaseform::closeEvent(QCloseEvent* event) {
    if (!released_) {
        if (!QueryUnload()) {
            event->ignore();
            return;
        }
        released_ = true;
        Destroy();
    }
    event->accept();
}

void cbaseform::changeEvent(QEvent* event) {
    // A released form is done with its host: a dialog form is only hidden
    // until its caller lets it go, and the window system may still bring
    // it forward (the focus given back after a box over it closed) after
    // the host and its status bar are gone, or say what it said over the
    // note of the form that followed it.
    if (event->type() == QEvent::ActivationChange && isWindow() && !released_) {
        if (isActiveWindow()) {
            formWindowActivated(this);
            Activate();
        } else {
            Deactivate();
        }
    }
    QDialog::changeEvent(event);
}

}  // namespace torq::framework::ui
