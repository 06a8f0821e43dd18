// The main window and its form area.
#include "framework/ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/ui/window_placement.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {

// The wait window: a label of the main window, over its top right corner
// and over the form area, shown without activating anything.
class MainWindow::Wait : public WaitWindow {
  public:
    explicit Wait(MainWindow* window) : window_(window), label_(new QLabel(window)) {
        label_->setObjectName(QStringLiteral("oWaitWindow"));
        label_->setFocusPolicy(Qt::NoFocus);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setAttribute(Qt::WA_ShowWithoutActivating);
        label_->setFrameShape(QFrame::Box);
        label_->setMargin(6);
        label_->setAutoFillBackground(true);
        label_->setBackgroundRole(QPalette::ToolTipBase);
        label_->setForegroundRole(QPalette::ToolTipText);
        label_->hide();
    }
    void show(const QString& text) override {
        if (!label_) return;
        label_->setText(text);
        label_->adjustSize();
        place();
        label_->show();
        label_->raise();
        label_->repaint();
    }
    void clear() override {
        if (!label_) return;
        label_->clear();
        label_->hide();
    }
    void place() {
        if (!label_) return;
        const int margin = 8;
        label_->move(qMax(0, window_->width() - label_->width() - margin), margin);
    }
    QLabel* label() const { return label_; }

  private:
    MainWindow* window_;
    QPointer<QLabel> label_;
};

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), area_(new QMdiArea(this)), wait_(std::make_unique<Wait>(this)) {
    area_->setObjectName("formArea");
    area_->setFrameShape(QFrame::NoFrame);
    setCentralWidget(area_);
    statusBar();
    connect(area_, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
    area_->viewport()->installEventFilter(this);
    // The toolbars the forms bring never widen the window past the screen:
    // a row of them too long for it is cut short instead.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // What a report printed, or that it had nothing to list, shows here, as
    // the note of the form that ran it.
    report::setStatusHook([this](const std::string& text) {
        cbaseform::noteForActiveForm(this, QString::fromStdString(text));
    });
    // A report reads its rows under the progress window, with Cancel.
    watchReportRuns(true);
    // A report's preview opens in the form area, as the forms do.
    report::setPreviewPlacement([this](QWidget& preview) {
        placeWithin(preview, this, dialogRoom(areaOnScreen(), availableArea(preview, this)));
    });
}

MainWindow::~MainWindow() {
    report::setStatusHook({});
    watchReportRuns(false);
    report::setPreviewPlacement({});
    disconnect(area_, nullptr, this, nullptr);
}

QString MainWindow::text() const {
    return const_cast<MainWindow*>(this)->statusBar()->currentMessage();
}

void MainWindow::setText(const QString& text) {
    setStatusText(text);
    statusBar()->repaint();
}

WaitWindow* MainWindow::waitWindow() const {
    return wait_.get();
}

QLabel* MainWindow::waitLabel() const {
    return wait_->label();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    wait_->place();
    refit();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    refit();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once the window is on the screen its frame is known, or known to be none.
    if (!refitUntil_.hasExpired() && !refitUntil_.isForever())
        QTimer::singleShot(0, this, [this] { refit(); });
}

void MainWindow::fillAvailableScreen() {
    refitUntil_ = QDeadlineTimer(2000);
    refitting_ = true;
    fitToAvailableScreen(*this, availableArea(*this).size());
    refitting_ = false;
}

void MainWindow::refit() {
    if (refitting_ || refitUntil_.isForever() || refitUntil_.hasExpired() || !isVisible()) return;
    // Not on the screen yet: the frame is not known; tried again shortly.
    if (!windowHandle() || !windowHandle()->isExposed()) {
        QTimer::singleShot(50, this, [this] { refit(); });
        return;
    }
    refitting_ = true;
    fitToAvailableScreen(*this, availableArea(*this).size());
    refitting_ = false;
    // The frame drawn (or known to be none): the window is where it belongs,
    // and a move or resize from here on is the user's own.
    if (testAttribute(Qt::WA_Mapped)) refitUntil_ = QDeadlineTimer(QDeadlineTimer::Forever);
}

void MainWindow::adoptForm(cbaseform* form) {
    QMdiSubWindow* sub = area_->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+W is File > Save; the window's own Close keeps only its menu entry
    // and the title bar's button, so that no save key is taken twice.
    if (QMenu* menu = sub->systemMenu()) {
        for (QAction* action : menu->actions())
            for (const QKeySequence& key : saveKeys())
                if (action->shortcuts().contains(key)) action->setShortcuts({});
    }
    sub->resize(sub->sizeHint().expandedTo(form->size()));
    sub->installEventFilter(this);
}

void MainWindow::fitForm(QMdiSubWindow* sub, bool place) {
    auto* form = qobject_cast<cbaseform*>(sub->widget());
    if (!form || !area_->isVisible()) return;
    const QSize area = area_->viewport()->size();
    if (area.isEmpty()) return;
    // The sub-window's title bar and borders.
    const QSize frame = sub->size() - form->size();
    const QSize room = area - frame;
    const bool scrolled = form->fitInto(room);
    if (!place && !scrolled) return;
    if (sub->isMaximized() || sub->isMinimized()) return;
    // A form that fits is never shown smaller than its controls need.
    const QSize size =
        (scrolled ? form->size() + frame : sub->size().expandedTo(form->neededSize() + frame))
            .boundedTo(area);
    if (size != sub->size()) sub->resize(size);
    // A place the form chose (its remembered position, a cascade) is kept
    // while the whole window lies in the area there; one it would leave
    // from starts again at the top left, as a cascade does.
    if (form->placedItself()) {
        if (!QRect(QPoint(), area).contains(QRect(sub->pos(), size))) sub->move(0, 0);
        return;
    }
    const QPoint at(std::clamp(sub->x(), 0, std::max(0, area.width() - size.width())),
                    std::clamp(sub->y(), 0, std::max(0, area.height() - size.height())));
    if (at != sub->pos()) sub->move(at);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) fitForm(sub, true);
    } else if (event->type() == QEvent::Resize && watched == area_->viewport()) {
        for (QMdiSubWindow* sub : area_->subWindowList()) fitForm(sub, false);
    }
    return QMainWindow::eventFilter(watched, event);
}

QSize MainWindow::displaySize() const {
    return area_->viewport()->size();
}

QRect MainWindow::areaOnScreen() const {
    const QWidget* viewport = area_->viewport();
    if (!viewport->isVisible()) return QRect();
    return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
}

QList<cbaseform*> MainWindow::openForms() const {
    QList<cbaseform*> forms;
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* form = qobject_cast<cbaseform*>(sub->widget()); form && !form->isReleased())
            forms << form;
    }
    return forms;
}

cbaseform* MainWindow::activeForm() const {
    QMdiSubWindow* sub = area_->activeSubWindow();
    return sub ? qobject_cast<cbaseform*>(sub->widget()) : nullptr;
}

void MainWindow::setStatusText(const QString& text) {
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

void MainWindow::subWindowActivated(QMdiSubWindow* window) {
    if (window == active_) return;
    QPointer<QMdiSubWindow> previous = active_;
    active_ = window;
    if (previous) {
        if (auto* form = qobject_cast<cbaseform*>(previous->widget()); form && !form->isReleased())
            form->Deactivate();
    }
    if (window) {
        if (auto* form = qobject_cast<cbaseform*>(window->widget()); form && !form->isReleased())
            form->Activate();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (onClose_) {
        event->ignore();
        onClose_();
        return;
    }
    QMainWindow::closeEvent(event);
}

}  // namespace torq::framework::ui
