// A walk through the program as a user makes it: a list of steps, each
// waiting until what it needs shows (a screen by its caption, a control by
// its label) and then acting on it with key and mouse events. The steps run
// from a timer of the event loop, so a modal screen's own loop runs them
// as the main window's does; an act that may open a modal screen is sent
// from a later turn of the loop, so that the walk goes on inside it.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QMenu;
class QWidget;

namespace torq::framework::ui {
class MainWindow;
}

namespace torq::app::testing {

class Walk {
  public:
    explicit Walk(framework::ui::MainWindow& window);

    // Adds a step: once `ready` holds, `act` runs. A step that waits longer
    // than the walk's patience fails the walk there.
    // `whyNot`, when given, tells what was seen instead.
    Walk& step(const QString& name, std::function<bool()> ready, std::function<void()> act,
               std::function<QString()> whyNot = {});
    // A step that needs nothing but the steps before it.
    Walk& step(const QString& name, std::function<void()> act);
    // Starts the walk; `done` runs when it ends, finished or failed.
    void start(std::function<void()> done);

    // Stops the walk at the running step with `why` as a test failure.
    void fail(const QString& why);
    bool failed() const { return failed_; }
    QString current() const { return current_; }
    // The steps walked, in order.
    QStringList walked;
    // Every text the status bar showed, in order.
    QStringList said;

    framework::ui::MainWindow& window() { return window_; }

  private:
    struct Step {
        QString name;
        std::function<bool()> ready;
        std::function<void()> act;
        std::function<QString()> whyNot;
    };
    void tick();

    framework::ui::MainWindow& window_;
    std::deque<Step> steps_;
    QTimer timer_;
    qint64 waitingSince_ = 0;
    QString current_;
    bool failed_ = false;
    bool acting_ = false;
    std::function<void()> done_;
};

// What a user sees and uses. Texts are compared without access-key markers,
// a closing colon or case.
QString plainText(QString text);

// The menu-bar entry `path` ("Service", "Repair Orders"...), opened with
// the mouse: the pad is clicked, then each entry of the path in its popup.
// Returns false (and leaves every menu closed) when the path is not shown.
bool chooseMenu(framework::ui::MainWindow& window, const QStringList& path);
// The menu entry along `path`, or null.
QAction* menuEntry(framework::ui::MainWindow& window, const QStringList& path);

// Clicks the tab captioned `page` of the first tab widget of `screen` that
// has one; false when none has.
bool choosePage(QWidget* screen, const QString& page);

// The screen in front whose caption starts with `caption`: the modal one,
// else the main window's active sub-window's form. Null when none.
QWidget* screenCaptioned(const QString& caption);
// The caption of the screen in front ("" when none).
QString frontCaption();
// The visible, enabled control of `screen` named `label` (its caption or
// accessible name, as the layout check reads it); the `index`th of those
// named so. Null when none.
QWidget* control(QWidget* screen, const QString& label, int index = 0);
template <class T>
T* control(QWidget* screen, const QString& label, int index = 0) {
    return qobject_cast<T*>(control(screen, label, index));
}
// The visible box of `screen` named `label`, read-only ones too (a total):
// what a user reads there.
QWidget* shownBox(QWidget* screen, const QString& label);
// The visible button of `screen` captioned `text`.
QAbstractButton* button(QWidget* screen, const QString& text);
// The labels of the controls of `screen`, for a failure's message.
QString describeControls(QWidget* screen);

// Enters the box `target` as a user does: a click on it unless it has the
// focus already (as the screen opened), a turn of the event loop for what
// the box does on entry, then what it still shows unselected erased by
// End and Backspace (blanks show nothing and stay). Returns the widget
// that has the focus, for the keys that follow.
QWidget* enterBox(QWidget* target);
// Enters `target` (enterBox), then types `text` into it as keys; Tab
// after when `leave`, from a later turn of the event loop (leaving may
// open a modal screen).
void typeInto(QWidget* target, const QString& text, bool leave = true);
// Chooses the entry of the list `box` that starts with `text`: the list
// opened by a click, Home, Down until the entry is current, Return. False
// when the list has none.
bool chooseIn(QWidget* box, const QString& text);
// Clicks `target` from a later turn of the event loop (it may open a modal
// screen).
void clickLater(QWidget* target);
// A key to the focus widget of the screen in front, from a later turn.
void keyLater(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key to `target`, from a later turn (it may open a modal screen).
void keyLaterTo(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Double-clicks the row `row` of `view` (column `column`) from a later turn.
void doubleClickRowLater(QAbstractItemView* view, int row, int column = 0);
// The column of `view` headed `header`; -1 when none.
int columnHeaded(QAbstractItemView* view, const QString& header);
// Edits the cell of `view` at `row` under `header` as a user does: a click
// on it, F2, the cell entered as a box (enterBox), the text, Tab to leave
// it. False when the grid has no such cell or it takes no edit.
bool editCell(QAbstractItemView* view, int row, const QString& header, const QString& text);
// The texts of `view`'s row `row`, column by column.
QStringList rowTexts(QAbstractItemView* view, int row);
// The row of `view` one of whose texts (trimmed) is `text`; -1 when none.
int rowWith(QAbstractItemView* view, const QString& text);

}  // namespace torq::app::testing
