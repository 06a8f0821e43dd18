// A run's progress as the run tells it and its watcher reads it: the text
// of where it is, Cancel obeyed between units and refused once the commit
// began, the pause that Cancel ends, the notes a cancelled run gives, and
// the registry of runs.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <thread>

#include "framework/run_progress.h"
#include "framework/run_registry.h"

using torq::framework::RunEntry;
using torq::framework::RunProgress;
using torq::framework::RunRegistry;
using torq::framework::RunResult;

TEST(RunProgressTest, SaysWhereTheRunIsInGroupedDigits) {
    struct Case {
        const char* units;
        long long total;
        long long done;
        const char* expected;
    };
    const Case cases[] = {
        {"Statements", 50000, 1204, "Statements: 1,204 of 50,000"},
        {"Statements", 0, 1204, "Statements: 1,204"},
        {"Statements", 0, 0, "Statements"},
        {"Lines", 1000000, 0, "Lines: 0 of 1,000,000"},
        {"Pages", 999, 999, "Pages: 999 of 999"},
        {"", 10, 3, ""},
    };
    for (const Case& c : cases) {
        RunProgress progress;
        progress.begin(c.units, c.total);
        progress.progressed(c.done);
        EXPECT_EQ(QString(c.expected), progress.text()) << c.expected;
    }
    EXPECT_EQ("1,234,567,890", RunProgress::count(1234567890));
    EXPECT_EQ("-12,345", RunProgress::count(-12345));
}

TEST(RunProgressTest, ACancelledRunSaysWhatItFinishedAndThatNothingElseWasWritten) {
    EXPECT_EQ("Cancelled: 1,204 of 50,000 statements printed; nothing of the rest was written.",
              RunProgress::cancelledNote(1204, 50000, "statements printed"));
    EXPECT_EQ("Cancelled: 12 messages sent; nothing of the rest was sent.",
              RunProgress::cancelledNote(12, 0, "messages sent", "sent"));
    EXPECT_EQ("Cancelled: nothing was written.", RunProgress::cancelledBeforeCommit());
}

// The run learns of Cancel from the unit it finishes; a new stretch begun
// keeps the stop.
TEST(RunProgressTest, CancelStopsTheRunAtItsNextUnit) {
    RunProgress progress;
    progress.begin("Statements", 10);
    EXPECT_TRUE(progress.unitDone());
    EXPECT_TRUE(progress.requestStop());
    EXPECT_TRUE(progress.stopRequested());
    EXPECT_FALSE(progress.unitDone());
    EXPECT_EQ(2, progress.completed());
    progress.begin("Pages", 3);
    EXPECT_TRUE(progress.stopRequested());
    EXPECT_FALSE(progress.pause(1000));
}

TEST(RunProgressTest, CancelIsRefusedOnceTheCommitHasBegun) {
    RunProgress progress;
    progress.begin("Documents", 5);
    progress.commitBegins("The journal is being posted.");
    EXPECT_TRUE(progress.committing());
    EXPECT_EQ("The journal is being posted.", progress.commitReason());
    EXPECT_FALSE(progress.requestStop());
    EXPECT_FALSE(progress.stopRequested());
    EXPECT_TRUE(progress.unitDone());
}

// The pause between two messages ends early when Cancel comes from the
// watcher's thread.
TEST(RunProgressTest, APauseEndsEarlyOnCancel) {
    RunProgress progress;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(progress.pause(0));
    EXPECT_TRUE(progress.pause(30));
    EXPECT_GE(clock.elapsed(), 30);
    std::thread watcher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        progress.requestStop();
    });
    clock.restart();
    EXPECT_FALSE(progress.pause(60000));
    watcher.join();
    EXPECT_LT(clock.elapsed(), 10000);
}

// A watcher sees each change the run makes.
TEST(RunProgressTest, AWatcherIsToldOfEachChange) {
    struct Watcher : RunProgress {
        QStringList seen;
        void changed() override { seen << text() + (committing() ? " (committing)" : ""); }
    } watcher;
    watcher.begin("Lines", 2);
    watcher.unitDone();
    watcher.commitBegins("Posting.");
    watcher.unitDone();
    EXPECT_EQ(QStringList({"Lines: 0 of 2", "Lines: 1 of 2", "Lines: 1 of 2 (committing)",
                           "Lines: 2 of 2 (committing)"}),
              watcher.seen);
}

TEST(RunRegistryTest, RunsAreFoundByNameAndAddingOneAgainReplacesIt) {
    RunRegistry runs;
    const auto result = [](const char* note) {
        return [note](torq::framework::RunStart&) { return RunResult{note, false, {}}; };
    };
    runs.add({"ar_statements", "Statements", "Receivables", result("first")});
    runs.add({"gl_year_end", "Year End", "Ledger", result("year")});
    runs.add({"ar_statements", "Statements", "Receivables", result("second")});
    ASSERT_EQ(2u, runs.entries().size());
    EXPECT_EQ("ar_statements", runs.entries()[0].name);
    EXPECT_EQ("gl_year_end", runs.entries()[1].name);
    ASSERT_NE(nullptr, runs.find("gl_year_end"));
    EXPECT_EQ("Year End", runs.find("gl_year_end")->caption);
    EXPECT_EQ(nullptr, runs.find("nothing"));
}
