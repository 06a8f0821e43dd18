// The progress window of a run, offscreen: it shows the caption, where the
// run is and a bar; Cancel, Esc and the close button stop the run at its
// next unit while the run works, a pause ends on Cancel, Cancel greys with
// its reason once the commit begins; the form shows the busy pointer
// meanwhile and its controls get their own pointers back; the run's note
// goes on the status bar and its problems in a box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <thread>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;

namespace {

class RunProgressDialogTest : public ::testing::Test {
  protected:
    RunProgressDialogTest() : form(FormContext{nullptr, &messages, &host, nullptr, nullptr}) {
        edit = new QLineEdit(&form);
    }

    // Calls `act` with the run's window at each look (every 20 ms) until
    // it answers true.
    void whileRunning(std::function<bool(RunProgressDialog&)> act) {
        watch_.setInterval(20);
        QObject::connect(&watch_, &QTimer::timeout, [this, act] {
            auto* dialog = form.findChild<RunProgressDialog*>();
            if (dialog && dialog->isVisible() && act(*dialog)) watch_.stop();
        });
        watch_.start();
    }

    // A run over `total` units of about a millisecond each, stopping when
    // told; `unitsAtStop` is what it had finished when it learnt of it.
    RunResult run(long long total, long long* unitsAtStop = nullptr) {
        return runWithProgress(form, "Statements", [&](RunProgress& p) {
            p.begin("Statements", total);
            long long done = 0;
            while (done < total) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++done;
                if (!p.progressed(done)) break;
            }
            if (unitsAtStop) *unitsAtStop = p.completed();
            if (done < total)
                return RunResult{RunProgress::cancelledNote(done, total, "statements printed"),
                                 true,
                                 {}};
            return RunResult{"Statements printed: " + RunProgress::count(done) + ".", false, {}};
        });
    }

    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost host;
    cbaseform form;
    QLineEdit* edit;
    QTimer watch_;
};

}  // namespace

// The run goes on under the window, which paints and takes Cancel; the run
// stops at the unit it was at, and says so.
TEST_F(RunProgressDialogTest, CancelPressedWhileTheRunWorksStopsItAtItsNextUnit) {
    QString title, status;
    int bar = -1;
    long long doneAtCancel = -1;
    whileRunning([&](RunProgressDialog& d) {
        if (d.completed() < 50) return false;
        title = d.windowTitle();
        if (auto* inside = d.findChild<QLabel*>("lblCaption"); inside && inside->isVisible())
            title += " | " + inside->text();
        status = d.lblStatus->text();
        bar = d.barProgress->value();
        EXPECT_EQ(Qt::WaitCursor, form.cursor().shape());
        EXPECT_EQ(Qt::ArrowCursor, d.cursor().shape());
        doneAtCancel = d.completed();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(d.cmdCancel->isEnabled());
        return true;
    });
    long long unitsAtStop = 0;
    const RunResult result = run(100000, &unitsAtStop);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ("Statements | Statements", title);  // the title bar's and the window's own
    EXPECT_TRUE(status.startsWith("Statements: ")) << status.toStdString();
    EXPECT_TRUE(status.endsWith(" of 100,000")) << status.toStdString();
    EXPECT_GE(bar, 0);
    EXPECT_EQ(doneAtCancel, unitsAtStop);
    EXPECT_EQ(RunProgress::cancelledNote(unitsAtStop, 100000, "statements printed"), host.status);
    EXPECT_EQ(nullptr, form.findChild<RunProgressDialog*>());
}

// Esc and the window's close button are Cancel too; the window stays
// until the run has stopped.
TEST_F(RunProgressDialogTest, EscAndTheCloseButtonCancelTheRun) {
    for (const bool esc : {true, false}) {
        bool stayed = false;
        whileRunning([&](RunProgressDialog& d) {
            if (esc) {
                QTest::keyClick(&d, Qt::Key_Escape);
            } else {
                QCloseEvent close;
                QApplication::sendEvent(&d, &close);
            }
            stayed = d.isVisible();
            return true;
        });
        EXPECT_TRUE(run(100000).cancelled) << esc;
        EXPECT_TRUE(stayed) << esc;
    }
}

// A run's pause (between two messages) lets the screen work, and Cancel
// ends it at once.
TEST_F(RunProgressDialogTest, CancelEndsARunsPause) {
    whileRunning([&](RunProgressDialog& d) {
        d.cmdCancel->click();
        return true;
    });
    QElapsedTimer clock;
    clock.start();
    bool paused = true;
    runWithProgress(form, "E-Mail", [&](RunProgress& p) {
        p.begin("Messages", 3);
        p.unitDone();
        paused = p.pause(60000);
        return RunResult{};
    });
    EXPECT_FALSE(paused);
    EXPECT_LT(clock.elapsed(), 30000);
}

// A pointer pressing Cancel during a pause: the press reaches the window
// before the button and the click comes with the release, yet the run
// stops there and goes on to no further unit.
TEST_F(RunProgressDialogTest, CancelPressedByThePointerDuringAPauseStopsBeforeTheNextUnit) {
    whileRunning([&](RunProgressDialog& d) {
        if (!d.isVisible() || !d.windowHandle()) return false;
        const QPoint at = d.cmdCancel->mapTo(d.window(), d.cmdCancel->rect().center());
        QTest::mousePress(d.window()->windowHandle(), Qt::LeftButton, {}, at);
        return true;
    });
    int sent = 0;
    const RunResult result = runWithProgress(form, "E-Mail", [&](RunProgress& p) {
        p.begin("Messages", 3);
        for (int n = 0; n < 3; ++n) {
            if (p.stopRequested()) break;
            ++sent;
            p.progressed(sent);
            if (!p.pause(60000)) break;
        }
        return RunResult{};
    });
    EXPECT_EQ(1, sent);
}

// Once the run commits, Cancel is greyed with the reason in its tip, and
// pressing it changes nothing: the run ends whole.
TEST_F(RunProgressDialogTest, CancelIsGreyedWithItsReasonOnceTheCommitBegins) {
    bool enabled = true;
    QString tip;
    whileRunning([&](RunProgressDialog& d) {
        if (!d.committing()) return false;
        enabled = d.cmdCancel->isEnabled();
        tip = d.cmdCancel->toolTip();
        d.cmdCancel->click();
        QTest::keyClick(&d, Qt::Key_Escape);
        return true;
    });
    long long written = 0;
    const RunResult result = runWithProgress(form, "Journal", [&](RunProgress& p) {
        p.begin("Documents", 200);
        p.commitBegins("The journal is being posted.");
        for (int i = 0; i < 200; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++written;
            p.unitDone();
        }
        return RunResult{"Journal posted.", p.stopRequested(), {}};
    });
    EXPECT_FALSE(enabled);
    EXPECT_EQ("The journal is being posted.", tip);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(200, written);
    EXPECT_EQ("Journal posted.", host.status);
}

// A run of steps names each above what it is at, and the bar follows the
// percent the run gives in its own words, not a busy bar.
TEST_F(RunProgressDialogTest, TheWindowNamesTheStepAndItsBarFollowsTheRunsPercent) {
    struct Look {
        QString step;
        QString status;
        int bar;
        int maximum;
    };
    std::vector<Look> looks;
    const RunResult result = runWithProgress(form, "Month-End", [&](RunProgress& p) {
        auto* d = form.findChild<RunProgressDialog*>();
        const auto look = [&] {
            p.pause(1);
            looks.push_back({d->lblStep->isVisible() ? d->lblStep->text() : QString(),
                             d->lblStatus->text(), d->barProgress->value(),
                             d->barProgress->maximum()});
        };
        p.begin("Customers", 0);
        look();
        p.setStep("Retiring inactive customers");
        p.setStatus("Percent complete: 40%", 40);
        look();
        p.setStep("Packing tables");
        p.begin("Tables", 4);
        p.progressed(1);
        look();
        return RunResult{"Done.", false, {}};
    });
    ASSERT_EQ(3u, looks.size());
    EXPECT_EQ("", looks[0].step);
    EXPECT_EQ(0, looks[0].maximum);  // nothing known yet: busy
    EXPECT_EQ("Retiring inactive customers", looks[1].step);
    EXPECT_EQ("Percent complete: 40%", looks[1].status);
    EXPECT_EQ(400, looks[1].bar * 1000 / looks[1].maximum);
    EXPECT_EQ("Packing tables", looks[2].step);
    EXPECT_EQ("Tables: 1 of 4", looks[2].status);
    EXPECT_EQ(250, looks[2].bar * 1000 / looks[2].maximum);
    EXPECT_EQ("Done.", result.note);
}

// The run's end: the pointers are back (the text box keeps its I-beam),
// the note is on the status bar, and the problems are listed in a box
// titled with the caption.
TEST_F(RunProgressDialogTest, TheEndSaysWhatTheRunDidAndListsItsProblems) {
    messages.expect("Messages sent: 2 of 3.", mb::kAnswerOk);
    const Qt::CursorShape before = edit->cursor().shape();
    Qt::CursorShape during = Qt::ArrowCursor;
    runWithProgress(form, "E-Mail", [&](RunProgress& p) {
        during = edit->cursor().shape();
        p.begin("Messages", 3);
        return RunResult{"Messages sent: 2 of 3.",
                         false,
                         {"Message to R. Stone refused: 550 mailbox unavailable"}};
    });
    EXPECT_EQ(Qt::WaitCursor, during);
    EXPECT_EQ(before, edit->cursor().shape());
    EXPECT_EQ(Qt::IBeamCursor, edit->cursor().shape());
    EXPECT_EQ(Qt::ArrowCursor, form.cursor().shape());
    EXPECT_EQ("Messages sent: 2 of 3.", host.status);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_TRUE(messages.shown[0].text.contains("Message to R. Stone refused: 550 mailbox unavailable"));
    EXPECT_EQ("E-Mail", messages.shown[0].title);
}

// A run that fails leaves no window and no busy pointer behind.
TEST_F(RunProgressDialogTest, ARunThatThrowsLeavesNoWindowOrBusyPointer) {
    EXPECT_THROW(runWithProgress(form, "Journal",
                                 [&](RunProgress& p) -> RunResult {
                                     p.begin("Documents", 10);
                                     throw std::runtime_error("disk full");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(nullptr, form.findChild<RunProgressDialog*>());
    EXPECT_EQ(Qt::ArrowCursor, form.cursor().shape());
    EXPECT_EQ(Qt::IBeamCursor, edit->cursor().shape());
    EXPECT_TRUE(host.status.isEmpty());
}

// A click's work shows the busy pointer over its form while it runs, the
// pointers coming back once the screen takes its events again.
TEST_F(RunProgressDialogTest, AButtonsWorkShowsTheBusyPointerUntilItEnds) {
    auto* button = new ccommandbutton("Print", &form);
    button->resize(80, 24);
    Qt::CursorShape during = Qt::ArrowCursor;
    QObject::connect(button, &QPushButton::clicked, [&] { during = edit->cursor().shape(); });
    form.show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Qt::WaitCursor, during);
    QApplication::processEvents();
    EXPECT_EQ(Qt::IBeamCursor, edit->cursor().shape());
    EXPECT_EQ(Qt::ArrowCursor, form.cursor().shape());
}

// A key press during a run's pause ends the pause early, and the run goes
// on; Cancel then stops it.
TEST_F(RunProgressDialogTest, AKeyPressEndsARunsPauseEarly) {
    whileRunning([&](RunProgressDialog&) {
        QTest::keyClick(edit, Qt::Key_Space);
        return true;
    });
    QElapsedTimer clock;
    clock.start();
    bool paused = false;
    runWithProgress(form, "E-Mail", [&](RunProgress& p) {
        p.begin("Messages", 2);
        paused = p.pause(60000);
        return RunResult{};
    });
    EXPECT_TRUE(paused);
    EXPECT_LT(clock.elapsed(), 30000);
}
