// The progress window of a run, and the run under it.
#include "framework/ui/run_progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_context.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {

namespace {

// The bar's range: a thousandth of the run at a step, whatever the total.
constexpr int kBarSteps = 1000;

RunProgressDialog*& currentSlot() {
    static RunProgressDialog* current = nullptr;
    return current;
}

// The busy pointer over a form for as long as it lives.
class BusyForm {
  public:
    explicit BusyForm(cbaseform* form) : form_(form) {
        if (form_) form_->waitmode(true);
    }
    ~BusyForm() {
        if (form_) form_->waitmode(false);
    }
    BusyForm(const BusyForm&) = delete;
    BusyForm& operator=(const BusyForm&) = delete;

  private:
    QPointer<cbaseform> form_;
};

// The form the user works in: the one holding the focus, else the active
// window when it is a form.
cbaseform* activeForm() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<cbaseform*>(w)) return form;
    return qobject_cast<cbaseform*>(QApplication::activeWindow());
}

// A report's rows read under the run's window, or under one of its own.
class ReportWatch : public report::RenderWatch {
  public:
    explicit ReportWatch(const std::string& name) {
        progress_ = RunProgressDialog::current();
        if (!progress_) {
            cbaseform* form = activeForm();
            busy_.emplace(form);
            QWidget* parent = form ? form->formWindow() : QApplication::activeWindow();
            own_ = std::make_unique<RunProgressDialog>(QString::fromStdString(name), parent);
            progress_ = own_.get();
        }
    }
    bool rows(long long done, long long total) override {
        if (!begun_) {
            progress_->begin(QStringLiteral("Rows"), total);
            begun_ = true;
        }
        return progress_->progressed(done);
    }

  private:
    std::optional<BusyForm> busy_;
    std::unique_ptr<RunProgressDialog> own_;
    RunProgressDialog* progress_ = nullptr;
    bool begun_ = false;
};

}  // namespace

RunProgressDialog::RunProgressDialog(const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    setCursor(Qt::ArrowCursor);
    // The caption is shown inside as well: the window's title bar is the
    // window manager's, and not every desktop shows one.
    auto* lblCaption = new QLabel(caption, this);
    lblCaption->setObjectName("lblCaption");
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    lblStep = new QLabel(this);
    lblStep->setObjectName("lblStep");
    lblStep->hide();
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    lblStatus->setMinimumWidth(320);
    barProgress = new QProgressBar(this);
    barProgress->setObjectName("barProgress");
    barProgress->setRange(0, 0);
    barProgress->setTextVisible(false);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &RunProgressDialog::cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(lblStep);
    layout->addWidget(lblStatus);
    layout->addWidget(barProgress);
    layout->addLayout(buttons);
    started_.start();
    lastEvents_.start();
    outer_ = currentSlot();
    currentSlot() = this;
}

RunProgressDialog::~RunProgressDialog() {
    if (currentSlot() == this) currentSlot() = outer_;
}

RunProgressDialog* RunProgressDialog::current() {
    return currentSlot();
}

void RunProgressDialog::changed() {
    pump(false);
}

void RunProgressDialog::refresh() {
    const QString text = this->text();
    if (lblStatus->text() != text) lblStatus->setText(text);
    if (lblStep->text() != step()) lblStep->setText(step());
    lblStep->setVisible(!step().isEmpty());
    const double share = this->share();
    if (share >= 0) {
        if (barProgress->maximum() != kBarSteps) barProgress->setRange(0, kBarSteps);
        barProgress->setValue(int(share * kBarSteps));
    } else if (barProgress->maximum() != 0) {
        barProgress->setRange(0, 0);
    }
    if (committing()) {
        cmdCancel->setEnabled(false);
        cmdCancel->setToolTip(commitReason());
    } else if (stopRequested()) {
        cmdCancel->setEnabled(false);
    }
}

void RunProgressDialog::pump(bool force) {
    if (!force && lastEvents_.elapsed() < kEventsEveryMs) return;
    refresh();
    if (!isVisible() && (force || started_.elapsed() >= kShowAfterMs)) show();
    // Before the window shows, nothing of the user's reaches the screens
    // behind it; once it is up, it is modal and takes the input itself.
    QCoreApplication::processEvents(isVisible() ? QEventLoop::AllEvents
                                                : QEventLoop::ExcludeUserInputEvents);
    lastEvents_.restart();
}

namespace {

// Ends a run's pause at the first key press or mouse click the program
// receives, but for a press of Cancel, which stops the run instead. A
// pointer's press reaches the window before the button under it, and the
// button's click comes only with the release: the press on Cancel stops
// the run itself, or the run would go on to its next unit first.
class EndPauseOnInput : public QObject {
  public:
    EndPauseOnInput(QEventLoop& loop, QPushButton* cancel, std::function<void()> stop)
        : loop_(loop), cancel_(cancel), stop_(std::move(stop)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            QWidget* under = QApplication::widgetAt(press->globalPosition().toPoint());
            if (under && (under == cancel_ || cancel_->isAncestorOf(under))) {
                if (cancel_->isEnabled()) stop_();
                loop_.quit();
                return false;
            }
        }
        if ((t == QEvent::KeyPress || t == QEvent::MouseButtonPress) && watched != cancel_)
            loop_.quit();
        return false;
    }

  private:
    QEventLoop& loop_;
    QPushButton* cancel_;
    std::function<void()> stop_;
};

}  // namespace

void RunProgressDialog::wait(int milliseconds) {
    pump(true);
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    const QMetaObject::Connection stop =
        connect(cmdCancel, &QPushButton::clicked, &loop, &QEventLoop::quit);
    QTimer check;
    check.setInterval(kEventsEveryMs);
    connect(&check, &QTimer::timeout, &loop, [&] {
        if (stopRequested()) loop.quit();
    });
    check.start();
    EndPauseOnInput input(loop, cmdCancel, [this] { cancel(); });
    QCoreApplication::instance()->installEventFilter(&input);
    if (!stopRequested()) loop.exec();
    QCoreApplication::instance()->removeEventFilter(&input);
    disconnect(stop);
    lastEvents_.restart();
}

void RunProgressDialog::cancel() {
    if (requestStop()) refresh();
}

void RunProgressDialog::reject() {
    cancel();
}

void RunProgressDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    cancel();
}

namespace {

// The run under its window over `parent`, the busy pointer on `busy`; its
// note goes to `note` and its problems are listed through `messages`.
framework::RunResult runUnder(QWidget* parent, cbaseform* busyOn, const QString& caption,
                              const std::function<framework::RunResult(framework::RunProgress&)>& work,
                              const std::function<void(const QString&)>& note,
                              MessageService& messages) {
    const BusyForm busy(busyOn);
    framework::RunResult result;
    {
        RunProgressDialog dialog(caption, parent);
        result = work(dialog);
    }
    if (!result.note.isEmpty()) note(result.note);
    if (!result.problems.isEmpty())
        messages.messageBox(result.note + "\n\n" + result.problems.join('\n'),
                            mb::kOk + mb::kExclamation, caption);
    return result;
}

}  // namespace

framework::RunResult runWithProgress(
    cbaseform& form, const QString& caption,
    const std::function<framework::RunResult(framework::RunProgress&)>& work) {
    return runUnder(
        form.formWindow(), &form, caption, work, [&](const QString& text) { form.note(text); },
        form.messages());
}

framework::RunResult runWithProgress(
    const FormContext& context, const QString& caption,
    const std::function<framework::RunResult(framework::RunProgress&)>& work) {
    if (cbaseform* form = context.host ? context.host->activeForm() : nullptr)
        return runWithProgress(*form, caption, work);
    return runUnder(
        QApplication::activeWindow(), nullptr, caption, work,
        [&](const QString& text) {
            if (context.host) context.host->setStatusText(text);
        },
        context.messageService());
}

void watchReportRuns(bool on) {
    if (!on) {
        report::setRenderWatcher({});
        return;
    }
    report::setRenderWatcher([](const std::string& name) -> std::unique_ptr<report::RenderWatch> {
        return std::make_unique<ReportWatch>(name);
    });
}

}  // namespace torq::framework::ui
