// The main window: menu bar, toolbars, status bar and the form area where
// modeless forms live as sub-windows. Its close is routed to a handler (the
// application's OnShutdown) instead of closing at once.
#pragma once

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "framework/ui/form_context.h"
#include "framework/utility.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace torq::framework::ui {

// The status bar is the program's StatusText (cmessage shows in it); the
// wait window, a small label over the top right corner of the window that
// never takes the focus, is its WaitWindow (cwaitmessage).
class MainWindow : public QMainWindow, public FormHost, public StatusText {
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // StatusText: the status bar's message; setting it paints it at once,
    // so that it shows while a long run holds the event loop.
    QString text() const override;
    void setText(const QString& text) override;
    WaitWindow* waitWindow() const;
    // The wait window's label ("oWaitWindow"), hidden while it is clear.
    QLabel* waitLabel() const;

    QMdiArea* formArea() const { return area_; }

    // Gives the window the whole available area of its screen, frame and
    // all, and keeps it there while the window system draws its frame
    // (a window manager adds it only once the window is shown; without one
    // there is none): set by the program, not left to a manager's maximise.
    void fillAvailableScreen();

    // Called instead of closing when the window is asked to close; without a
    // handler the window closes.
    void setCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

    // FormHost
    void adoptForm(cbaseform* form) override;
    QSize displaySize() const override;
    QRect areaOnScreen() const override;
    QList<cbaseform*> openForms() const override;
    cbaseform* activeForm() const override;
    void setStatusText(const QString& text) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Wait;
    void subWindowActivated(QMdiSubWindow* window);
    // Keeps a form's window within the form area: a form that needs more
    // room than the area has scrolls instead of being squeezed; `place`
    // also makes its window no larger than the area and moves it inside.
    void fitForm(QMdiSubWindow* sub, bool place);

    QMdiArea* area_;
    QPointer<QMdiSubWindow> active_;
    std::function<void()> onClose_;
    std::unique_ptr<Wait> wait_;
    // While the frame may still be coming: until then a move or a resize by
    // the window system fits the window to the screen again.
    QDeadlineTimer refitUntil_{QDeadlineTimer::Forever};
    bool refitting_ = false;
    void refit();
};

}  // namespace torq::framework::ui
