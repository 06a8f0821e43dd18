// The walk's steps and the ways a user finds and uses the program's controls.
#include "walk.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "framework/ui/control_names.h"
#include "framework/ui/main_window.h"

namespace torq::app::testing {

namespace {

// An unset, non-numeric, zero or negative value falls back to 60000 ms; a value of 5000 gives each
// step five seconds.
int patienceMs() {
    const int given = qEnvironmentVariableIntValue("TORQ_DAY_PATIENCE");
    return given > 0 ? given : 60000;
}

// Keys reach the window in front, as the user's do.
void activate(QWidget* target) {
    if (target->window()->isActiveWindow()) return;
    target->window()->activateWindow();
    // The wait's result is not looked at: after at most two seconds the caller goes on, whether or
    // not the window came to the front.
    QTest::qWaitForWindowActive(target->window(), 2000);
}

// Gives the part of `target` that its window holds as focused, such as the line edit inside a box,
// or `target` itself when the focus lies elsewhere. The window remembers this widget even while it
// is not active, so the result need not have the keyboard; enterBox checks that separately.
QWidget* focusIn(QWidget* target) {
    QWidget* focus = target->window()->focusWidget();
    if (!focus || (focus != target && !target->isAncestorOf(focus))) return target;
    return focus;
}

// Finds disabled entries too, so a caller about to click one has to check isEnabled() itself.
QAction* entryIn(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator() &&
            plainText(a->text()).compare(plainText(text), Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

}  // namespace

QString plainText(QString text) {
    // A doubled ampersand stands for a real one, so it is parked as character 1 while the single
    // access-key markers are removed. "Save && E&xit...\tCtrl+S" becomes "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    // The shortcut after the tab must be cut before simplified(), which would turn the tab into a
    // plain space and leave the shortcut in the text.
    const int tab = text.indexOf('\t');
    if (tab >= 0) text.truncate(tab);
    text = text.simplified();
    while (text.endsWith(':') || text.endsWith('.')) text.chop(1);
    // Chopping the end can bare a blank again: "Total :" is "Total " at this point.
    return text.trimmed();
}

Walk::Walk(framework::ui::MainWindow& window) : window_(window) {
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    // Clearing the status bar also emits the signal, with an empty text, which is left out of
    // `said`. The lambda holds a bare pointer to the walk, so the walk must live as long as the
    // bar reports messages.
    QObject::connect(window.statusBar(), &QStatusBar::messageChanged, [this](const QString& text) {
        if (!text.isEmpty()) said << text;
    });
}

Walk& Walk::step(const QString& name, std::function<bool()> ready, std::function<void()> act,
                 std::function<QString()> whyNot) {
    steps_.push_back(Step{name, std::move(ready), std::move(act), std::move(whyNot)});
    return *this;
}

Walk& Walk::step(const QString& name, std::function<void()> act) {
    return step(
        name, [] { return true; }, std::move(act));
}

void Walk::start(std::function<void()> done) {
    done_ = std::move(done);
    // The first step's patience counts from here, not from when the step was added.
    waitingSince_ = QDateTime::currentMSecsSinceEpoch();
    timer_.start();
}

void Walk::tick() {
    // An act that turns the event loop, as the waits and enterBox do, lets the timer fire again
    // inside it. This guard keeps the next step from starting before the act returns. It also
    // means that a modal loop entered directly by an act would hold the walk up until it closed,
    // which is why such clicks and keys are posted for a later turn.
    if (acting_) return;
    if (steps_.empty()) {
        timer_.stop();
        // `done_` is posted, not called, so it runs after this tick has returned.
        if (done_) QTimer::singleShot(0, done_);
        return;
    }
    Step& next = steps_.front();
    if (!next.ready()) {
        // The time is measured from the end of the previous act, so a slow act takes nothing from
        // the next step's patience.
        if (QDateTime::currentMSecsSinceEpoch() - waitingSince_ > patienceMs()) {
            // `current_` still names the last step taken; it is set to the waiting one so that the
            // failure names the step that could not begin.
            current_ = next.name;
            fail(next.whyNot ? next.whyNot() : "it waited in vain for what the step needs");
        }
        return;
    }
    // The step is moved out and removed before it runs, because its act may call fail(), which
    // clears `steps_` and would otherwise destroy the function being executed.
    Step now = std::move(next);
    steps_.pop_front();
    current_ = now.name;
    walked << now.name;
    if (qEnvironmentVariableIsSet("TORQ_DAY_TRACE"))
        std::fprintf(stderr, "day: %s\n", qPrintable(now.name));
    acting_ = true;
    now.act();
    acting_ = false;
    waitingSince_ = QDateTime::currentMSecsSinceEpoch();
}

void Walk::fail(const QString& why) {
    // Only the first failure is reported, and `done_` is posted for it once.
    if (failed_) return;
    failed_ = true;
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        if (QMdiSubWindow* sub = window_.formArea()->activeSubWindow()) front = sub->widget();
    ADD_FAILURE() << "the day stopped at \"" << current_.toStdString()
                  << "\": " << why.toStdString() << "\n  screen in front: \""
                  << frontCaption().toStdString() << "\""
                  << "\n  its controls: "
                  << (front ? describeControls(front) : QString()).toStdString()
                  << "\n  status bar: \"" << window_.text().toStdString() << "\"";
    // With no steps left and the timer stopped, no later tick can act or post `done_` again, even
    // when fail() was called from within an act.
    steps_.clear();
    timer_.stop();
    if (done_) QTimer::singleShot(0, done_);
}

// Looks the path up without opening a menu, so it can serve in a step's `ready`. Each name is
// sought in the menu of the entry before it; an entry without a menu that still has names to
// follow gives null. The entry found may be disabled.
QAction* menuEntry(framework::ui::MainWindow& window, const QStringList& path) {
    QAction* at = entryIn(window.menuBar()->actions(), path.value(0));
    for (int i = 1; at && i < path.size(); ++i)
        at = at->menu() ? entryIn(at->menu()->actions(), path[i]) : nullptr;
    return at;
}

bool chooseMenu(framework::ui::MainWindow& window, const QStringList& path) {
    QMenuBar* bar = window.menuBar();
    QAction* pad = entryIn(bar->actions(), path.value(0));
    if (!pad || !pad->menu() || !pad->isEnabled()) return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(pad).center());
    QMenu* menu = pad->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) return false;
    for (int i = 1; i < path.size(); ++i) {
        QAction* entry = entryIn(menu->actions(), path[i]);
        if (!entry || !entry->isEnabled()) {
            // Closes from the innermost popup outwards, following parent widgets for as long as
            // they are menus.
            for (QMenu* open = menu; open; open = qobject_cast<QMenu*>(open->parentWidget()))
                open->close();
            bar->setActiveAction(nullptr);
            return false;
        }
        const QPoint at = menu->actionGeometry(entry).center();
        QTest::mouseMove(menu, at);
        if (entry->menu()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            QMenu* inner = entry->menu();
            if (!QTest::qWaitFor([inner] { return inner->isVisible(); }, 2000)) return false;
            menu = inner;
            continue;
        }
        // The chosen entry may open a modal screen: its loop runs the walk on.
        QPointer<QMenu> target = menu;
        // The click is only queued here, so true means that the entry was shown and enabled, not
        // that its action has run.
        QTimer::singleShot(0, [target, at] {
            if (target) QTest::mouseClick(target.data(), Qt::LeftButton, {}, at);
        });
        return true;
    }
    return false;
}

bool choosePage(QWidget* screen, const QString& page) {
    if (!screen) return false;
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
        // A tab widget on a page that is not selected is hidden, and its tabs cannot be clicked.
        if (!tabs->isVisible()) continue;
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (plainText(bar->tabText(i)).compare(plainText(page), Qt::CaseInsensitive) != 0)
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            // The click may not take effect, as on a disabled tab, so the result is read back from
            // the tab widget.
            return tabs->currentIndex() == i;
        }
    }
    return false;
}

QString frontCaption() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal->windowTitle();
    if (QWidget* active = QApplication::activeWindow()) {
        if (auto* main = qobject_cast<framework::ui::MainWindow*>(active)) {
            // The form's own title goes before that of the sub-window around it. With no
            // sub-window the result is empty, not the main window's title.
            if (QMdiSubWindow* sub = main->formArea()->activeSubWindow())
                return sub->widget() && !sub->widget()->windowTitle().isEmpty()
                           ? sub->widget()->windowTitle()
                           : sub->windowTitle();
            return QString();
        }
        return active->windowTitle();
    }
    return QString();
}

QWidget* screenCaptioned(const QString& caption) {
    auto titled = [&](const QString& title) {
        return plainText(title).startsWith(plainText(caption), Qt::CaseInsensitive);
    };
    auto matches = [&](QWidget* w) { return w && w->isVisible() && titled(w->windowTitle()); };
    // While a modal screen is up nothing behind it is returned, even if its caption fits, since
    // the user could not reach it.
    if (QWidget* modal = QApplication::activeModalWidget()) return matches(modal) ? modal : nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<framework::ui::MainWindow*>(top);
        if (!main) continue;
        if (QMdiSubWindow* sub = main->formArea()->activeSubWindow())
            if (matches(sub->widget()) || (sub->widget() && titled(sub->windowTitle())))
                return sub->widget();
    }
    return nullptr;
}

QWidget* control(QWidget* screen, const QString& label, int index) {
    if (!screen) return nullptr;
    const QString wanted = plainText(label);
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible() || !framework::ui::isActionableControl(w)) continue;
        if (plainText(framework::ui::controlCaption(w)).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // The index counts down on matches only: with index 1 the first match lowers it to 0 and
        // the second is returned.
        if (index-- == 0) return w;
    }
    return nullptr;
}

QWidget* shownBox(QWidget* screen, const QString& label) {
    if (QWidget* box = control(screen, label)) return box;
    if (!screen) return nullptr;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // Reached when control() finds nothing; the actionable test is dropped here, so that boxes
        // which only show a value are found.
        if (!w->isVisible() || (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)))
            continue;
        if (plainText(framework::ui::controlCaption(w))
                .compare(plainText(label), Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

QAbstractButton* button(QWidget* screen, const QString& text) {
    if (!screen) return nullptr;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() &&
            plainText(b->text()).compare(plainText(text), Qt::CaseInsensitive) == 0)
            return b;
    // No button's own text matched, so the caption that controlCaption() gives is tried. The
    // result is null if the first control so named is not a button.
    return control<QAbstractButton>(screen, text);
}

QString describeControls(QWidget* screen) {
    QStringList names;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->isVisible() && framework::ui::isActionableControl(w))
            names << QString("%1 \"%2\"")
                         .arg(w->metaObject()->className(), framework::ui::controlCaption(w));
    return names.join(", ");
}

QWidget* enterBox(QWidget* target) {
    activate(target);
    QWidget* focus = focusIn(target);
    // The application's focus widget differs when the focus is elsewhere or the window is not
    // active, and then the box is clicked near its left edge.
    if (focus != QApplication::focusWidget()) {
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
        focus = focusIn(target);
    }
    // The box does what it does on entry (selects its text) as the loop
    // turns, before the user's first key.
    QCoreApplication::processEvents();
    auto* line = qobject_cast<QLineEdit*>(focus);
    if (!line) line = focus->findChild<QLineEdit*>();
    // Text that is wholly selected needs no erasing, as the first key typed replaces it.
    if (!line || line->text().trimmed().isEmpty() || line->selectedText() == line->text())
        return focus;
    // What the box shows and keeps unselected is erased as a user erases it.
    QTest::keyClick(line, Qt::Key_End);
    // Under an input mask text() leaves out blanks that displayText() shows: an empty date mask
    // may give "//" against ten places shown. The longer count reaches the start, where further
    // Backspaces do nothing.
    for (qsizetype n = std::max(line->text().size(), line->displayText().size()); n > 0; --n)
        QTest::keyClick(line, Qt::Key_Backspace);
    return focus;
}

void typeInto(QWidget* target, const QString& text, bool leave) {
    QWidget* focus = enterBox(target);
    QTest::keyClicks(focus, text);
    // Leaving the box may open a modal screen (a look-up, a master).
    if (!leave) return;
    QPointer<QWidget> alive = target;
    QTimer::singleShot(0, [alive] {
        // The focus is looked up again when the Tab is sent, as it may have moved within the box
        // since the typing.
        if (alive) QTest::keyClick(focusIn(alive.data()), Qt::Key_Tab);
    });
}

bool chooseIn(QWidget* box, const QString& text) {
    auto* list = qobject_cast<QComboBox*>(box);
    if (!list) return false;
    // The list is opened by a click (an editable one by Alt+Down once it
    // has the focus), looked over, walked by keys and chosen by Return; a
    // list over a large table reads its rows only as it opens.
    activate(list);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() / 2, list->height() / 2));
    QAbstractItemView* items = list->view();
    if (!items->isVisible()) QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    if (!QTest::qWaitFor([items] { return items->isVisible(); }, 2000)) return false;
    int wanted = -1;
    for (int i = 0; i < list->count() && wanted < 0; ++i)
        if (list->itemText(i).trimmed().startsWith(text, Qt::CaseInsensitive)) wanted = i;
    if (wanted < 0) {
        QTest::keyClick(items, Qt::Key_Escape);
        QTest::qWaitFor([items] { return !items->isVisible(); }, 2000);
        return false;
    }
    QTest::keyClick(items, Qt::Key_Home);
    // For entry 3, Home goes to row 0 and three Downs follow. The bound on `i` ends the loop if
    // the keys do not move the list.
    for (int i = 0; i < list->count() && items->currentIndex().row() < wanted; ++i)
        QTest::keyClick(items, Qt::Key_Down);
    QTest::keyClick(items, Qt::Key_Return);
    QTest::qWaitFor([items] { return !items->isVisible(); }, 2000);
    // Down can skip an entry that cannot be selected, so the choice is confirmed against the box
    // itself.
    return list->currentIndex() == wanted;
}

void clickLater(QWidget* target) {
    QPointer<QWidget> alive = target;
    QTimer::singleShot(0, [alive] {
        if (!alive) return;
        // A check box or option takes the click on its box and caption, at
        // its left; a wide one's middle may be empty space.
        const bool boxed =
            qobject_cast<QCheckBox*>(alive.data()) || qobject_cast<QRadioButton*>(alive.data());
        // An option 400 wide and 20 high is clicked at (8, 10), not at its middle.
        const QPoint at = boxed ? QPoint(8, alive->height() / 2) : alive->rect().center();
        QTest::mouseClick(alive.data(), Qt::LeftButton, {}, at);
    });
}

void keyLater(int key, Qt::KeyboardModifiers modifiers) {
    QTimer::singleShot(0, [key, modifiers] {
        // The receiver is picked when the timer fires, so the key goes to whatever screen is in
        // front by then; with none, it is dropped.
        QWidget* to = QApplication::focusWidget();
        if (!to) to = QApplication::activeModalWidget();
        if (!to) to = QApplication::activeWindow();
        if (to) QTest::keyClick(to, Qt::Key(key), modifiers);
    });
}

void keyLaterTo(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    QPointer<QWidget> alive = target;
    QTimer::singleShot(0, [alive, key, modifiers] {
        // Sent straight to `target`, wherever the focus is; nothing is sent if it was deleted in
        // the meantime.
        if (alive) QTest::keyClick(alive.data(), Qt::Key(key), modifiers);
    });
}

void doubleClickRowLater(QAbstractItemView* view, int row, int column) {
    QPointer<QAbstractItemView> alive = view;
    QTimer::singleShot(0, [alive, row, column] {
        if (!alive || !alive->model()) return;
        const QModelIndex at = alive->model()->index(row, column);
        alive->scrollTo(at);
        const QPoint point = alive->visualRect(at).center();
        QTest::mouseClick(alive->viewport(), Qt::LeftButton, {}, point);
        // The first click may have closed the screen and deleted the view, so the pointer is
        // tested again.
        if (alive) QTest::mouseDClick(alive->viewport(), Qt::LeftButton, {}, point);
    });
}

int columnHeaded(QAbstractItemView* view, const QString& header) {
    if (!view || !view->model()) return -1;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (plainText(view->model()->headerData(c, Qt::Horizontal).toString())
                .compare(plainText(header), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool editCell(QAbstractItemView* view, int row, const QString& header, const QString& text) {
    const int column = columnHeaded(view, header);
    // A null view or model gives column -1, which ends the test before view->model() is used.
    if (column < 0 || row < 0 || row >= view->model()->rowCount()) return false;
    const QModelIndex at = view->model()->index(row, column);
    activate(view);
    // visualRect() is relative to the viewport, so the cell has to be scrolled into view before
    // its place is read.
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // An opened editor takes the focus inside the view; if the focus stayed on the view or lies
    // outside it, the cell took no edit.
    if (!editor || editor == view || !view->isAncestorOf(editor)) return false;
    QTest::keyClicks(enterBox(editor), text);
    QTest::keyClick(editor, Qt::Key_Tab);
    return true;
}

QStringList rowTexts(QAbstractItemView* view, int row) {
    QStringList texts;
    if (!view || !view->model()) return texts;
    // Empty cells stay in the list as empty texts, so a position in it is the column number.
    for (int c = 0; c < view->model()->columnCount(); ++c)
        texts << view->model()->index(row, c).data(Qt::DisplayRole).toString().trimmed();
    return texts;
}

int rowWith(QAbstractItemView* view, const QString& text) {
    if (!view || !view->model()) return -1;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (rowTexts(view, r).contains(text.trimmed(), Qt::CaseInsensitive)) return r;
    return -1;
}

}  // namespace torq::app::testing
