// The main window and its form area.
#include "framework/ui/main_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    area_->setObjectName("formArea");
    area_->setFrameShape(QFrame::NoFrame);
    setCentralWidget(area_);
    statusBar();
    connect(area_, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
}

MainWindow::~MainWindow() {
    disconnect(area_, nullptr, this, nullptr);
}

void MainWindow::adoptForm(cbaseform* form) {
    QMdiSubWindow* sub = area_->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(sub->sizeHint().expandedTo(form->size()));
}

QSize MainWindow::displaySize() const {
    return area_->viewport()->size();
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
