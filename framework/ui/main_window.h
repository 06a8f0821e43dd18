// The main window: menu bar, toolbars, status bar and the form area where
// modeless forms live as sub-windows. Its close is routed to a handler (the
// application's OnShutdown) instead of closing at once.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "framework/ui/form_context.h"

class QMdiArea;
class QMdiSubWindow;

namespace torq::framework::ui {

class MainWindow : public QMainWindow, public FormHost {
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* formArea() const { return area_; }

    // Called instead of closing when the window is asked to close; without a
    // handler the window closes.
    void setCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

    // FormHost
    void adoptForm(cbaseform* form) override;
    QSize displaySize() const override;
    QList<cbaseform*> openForms() const override;
    cbaseform* activeForm() const override;
    void setStatusText(const QString& text) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void subWindowActivated(QMdiSubWindow* window);

    QMdiArea* area_;
    QPointer<QMdiSubWindow> active_;
    std::function<void()> onClose_;
};

}  // namespace torq::framework::ui
