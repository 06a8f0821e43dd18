// The progress window of a run, and the run under it.
#include "framework/ui/run_progress_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {

namespace {

// The bar's range: a thousandth of the run at a step, whatever the total.
constexpr int kBarSteps = 1000;

}  // namespace

RunProgressDialog::RunProgressDialog(const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    setCursor(Qt::ArrowCursor);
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
    layout->addWidget(lblStatus);
    layout->addWidget(barProgress);
    layout->addLayout(buttons);
    started_.start();
    lastEvents_.start();
}

void RunProgressDialog::changed() {
    pump(false);
}

void RunProgressDialog::refresh() {
    const QString text = this->text();
    if (lblStatus->text() != text) lblStatus->setText(text);
    if (total() > 0) {
        if (barProgress->maximum() != kBarSteps) barProgress->setRange(0, kBarSteps);
        barProgress->setValue(int(std::min(completed(), total()) * kBarSteps / total()));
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
    if (!stopRequested()) loop.exec();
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

framework::RunResult runWithProgress(
    cbaseform& form, const QString& caption,
    const std::function<framework::RunResult(framework::RunProgress&)>& work) {
    struct Busy {
        QPointer<cbaseform> form;
        explicit Busy(cbaseform& f) : form(&f) { form->waitmode(true); }
        ~Busy() {
            if (form) form->waitmode(false);
        }
    } busy(form);
    framework::RunResult result;
    {
        RunProgressDialog dialog(caption, form.formWindow());
        result = work(dialog);
    }
    if (!result.note.isEmpty()) cbaseform::noteForActiveForm(form.context().host, result.note);
    if (!result.problems.isEmpty())
        form.messages().messageBox(result.note + "\n\n" + result.problems.join('\n'),
                                   mb::kOk + mb::kExclamation, caption);
    return result;
}

}  // namespace torq::framework::ui
