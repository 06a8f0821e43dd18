// The one window every run a user waits on shows: the run's caption, the
// step it is at when it names one, what it is at ("Statements: 1,204 of
// 50,000"), a bar following its share done, and Cancel (Esc and the
// window's close button too). The run works on the screen's thread and
// lets the screen paint between its units, so the window can be moved and
// Cancel pressed at any time; the run stops at its next unit. Once the
// run's commit has begun Cancel is greyed, the reason in its tip.
//
//     void ar700frm::print() {
//         runWithProgress(*this, "Statements", [&](framework::RunProgress& p) {
//             return printStatements(*session(), request(), p);
//         });
//     }
//
// The caption passed is a literal, and a run of that caption is registered
// (framework/run_registry.h): a test reads the sources for it.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

#include "framework/run_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace torq::framework::ui {

class cbaseform;
struct FormContext;

class RunProgressDialog : public QDialog, public framework::RunProgress {
    Q_OBJECT

  public:
    // The window shows itself once the run has gone on this long.
    static constexpr int kShowAfterMs = 300;
    // The screen paints and takes the user's input at most this often.
    static constexpr int kEventsEveryMs = 30;

    // `parent` is the window the run was started from; the window stands
    // over it, modal, the program's other windows refusing input meanwhile.
    RunProgressDialog(const QString& caption, QWidget* parent);
    ~RunProgressDialog() override;

    // The window of the run under way on this thread, the latest when
    // runs are nested; null when none is.
    static RunProgressDialog* current();

    QLabel* lblStep;
    QLabel* lblStatus;
    QProgressBar* barProgress;
    QPushButton* cmdCancel;

  protected:
    void changed() override;
    void wait(int milliseconds) override;
    // Esc and the close button: Cancel; the window stays until the run ends.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void cancel();
    void refresh();
    // Shows the window when due, and lets the screen paint and the user act.
    void pump(bool force);
    QElapsedTimer started_;
    QElapsedTimer lastEvents_;
    RunProgressDialog* outer_ = nullptr;
};

// Runs `work` under a RunProgressDialog over `form`, with the busy pointer
// on the form and the main window, and returns what it did: its note goes
// on the status bar, and its problems, when it has some, are listed in a
// box titled `caption`. What `work` throws goes on to the caller, the
// window gone and the pointer back.
framework::RunResult runWithProgress(
    cbaseform& form, const QString& caption,
    const std::function<framework::RunResult(framework::RunProgress&)>& work);

// The same for a program a menu starts that opens no form of its own (the
// data backup): the window stands over the form active in `context`'s area
// (that form's run, as above), else over the active window, the note going
// on the area's status bar and the problems through the context's message
// service.
framework::RunResult runWithProgress(
    const FormContext& context, const QString& caption,
    const std::function<framework::RunResult(framework::RunProgress&)>& work);

// Makes every report the program runs (report::runReport) read its rows
// under a progress window, with Cancel: inside a run, that run's window
// shows the report's rows; otherwise a window of its own, captioned with
// the report's name, stands over the active window, with the busy pointer
// on its form. `on` false takes the watcher away again.
void watchReportRuns(bool on);

}  // namespace torq::framework::ui
