// Work a screen hands to a thread of its own so that it shows at once: the
// thread reads through an installation of its own (databases are not
// shared between threads), made there; what it hands back runs on the
// screen's thread. The screen stops and waits for the work before it goes
// (stop(), also on destruction), so it outlives the thread. The progress
// the work tells is read from the screen's thread by its copies of the
// counts; only Cancel crosses the threads otherwise.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "framework/run_progress.h"
#include "glreports/report_run.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::glreports::ui {

// A run's progress the screen reads from its own thread: the counts the
// run tells, copied where the other thread may read them.
class WatchedProgress : public framework::RunProgress {
  public:
    long long doneSoFar() const { return done_.load(); }
    long long totalSoFar() const { return total_.load(); }

  protected:
    void changed() override {
        done_.store(completed());
        total_.store(total());
    }

  private:
    std::atomic<long long> done_{0}, total_{0};
};

class ApartWork {
  public:
    ApartWork() : progress_(std::make_shared<WatchedProgress>()) {}
    ~ApartWork() { stop(); }
    ApartWork(const ApartWork&) = delete;
    ApartWork& operator=(const ApartWork&) = delete;

    // Starts `work` over databases of `session`'s location of its own;
    // then, on `screen`'s thread, `done` with its result, `stopped` when
    // the user's Cancel stopped it (RunStopped), or `failed` with the text
    // of another error.
    template <class Result>
    void start(QObject* screen, db::Session& session,
               std::function<Result(db::Session&, framework::RunProgress&)> work,
               std::function<void(Result)> done, std::function<void()> stopped,
               std::function<void(QString)> failed) {
        const db::Installation installation = session.location().installation();
        const std::filesystem::path folder = session.location().folder();
        std::shared_ptr<WatchedProgress> progress = progress_;
        worker_ = std::thread([=] {
            try {
                const db::Installation apart = installation.apart();
                db::Location location(apart, folder);
                db::Session data(location);
                auto result = std::make_shared<Result>(work(data, *progress));
                QMetaObject::invokeMethod(
                    screen, [done, result] { done(std::move(*result)); }, Qt::QueuedConnection);
            } catch (const RunStopped&) {
                QMetaObject::invokeMethod(screen, stopped, Qt::QueuedConnection);
            } catch (const std::exception& e) {
                const QString text = QString::fromStdString(e.what());
                QMetaObject::invokeMethod(
                    screen, [failed, text] { failed(text); }, Qt::QueuedConnection);
            }
        });
    }
    // The user's Cancel: the work stops at its next unit.
    void cancel() { progress_->requestStop(); }
    // Stops the work and waits for its thread.
    void stop() {
        progress_->requestStop();
        if (worker_.joinable()) worker_.join();
    }
    const WatchedProgress& progress() const { return *progress_; }

  private:
    std::shared_ptr<WatchedProgress> progress_;
    std::thread worker_;
};

}  // namespace torq::glreports::ui
