// The month end's passes over the repair-order generations.
#include "service/ro_month_end.h"

#include <set>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "service/repair_orders.h"
#include "shell/period_end.h"

namespace torq::service {

namespace {

// Shows "Percent complete: n%" when n changes.
class Percent {
  public:
    explicit Percent(const ProgressText& out) : out_(out) {}
    void show(long long done, long long total) {
        const std::string text = shell::percentComplete(done, total).toStdString();
        if (text == last_ || !out_) return;
        last_ = text;
        out_(text, shell::percentOf(done, total));
    }

  private:
    const ProgressText& out_;
    std::string last_;
};

struct Candidate {
    std::string number;
    Generation target;
    long long rowsReadBefore = 0;  // rows read when it was found
};

// The rows a walk of one generation's headers read, and the rows of the
// table it walked (every company's, deleted ones included): the progress
// shows the one as a percentage of the other.
struct WalkSize {
    long long read = 0;
    long long table = 0;
};

// The company's documents of one generation that the placement rule puts
// elsewhere, as `wanted` tells, with the size of the walk.
std::vector<Candidate> misplaced(db::Session& session, const CloseOutContext& context,
                                 const Generation& generation,
                                 const std::function<bool(const db::Cursor&)>& wanted,
                                 WalkSize& walk) {
    std::vector<Candidate> found;
    RepairOrderStore store(session, context.company, generation);
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    db::Cursor& header = store.header();
    walk = {0, header.recordCount()};
    if (!header.seek(store.company())) return found;
    while (!header.eof() && header.padded("oe100") == store.company()) {
        ++walk.read;
        if (wanted(header)) {
            const Generation target = placementOf(header, context.currentYear);
            if (!(target == generation)) found.push_back({header.text("oe101"), target, walk.read});
        }
        header.skip();
    }
    return found;
}

// Closed, posted and closed after 1990: the documents the archive sets hold.
bool closedAndPosted(const db::Cursor& header) {
    return header.text("oe147") == "H" && header.text("oe185") == "*" &&
           header.date("oe132").year() >= kFirstArchiveYear;
}

int moveAll(CloseOut& closeOut, const Generation& from, const std::vector<Candidate>& candidates,
            const WalkSize& walk, Percent& percent, const StopTest& stop, bool& stopped) {
    int moved = 0;
    percent.show(0, walk.table);
    for (const Candidate& c : candidates) {
        if (stop && stop()) {
            stopped = true;
            return moved;
        }
        if (closeOut.move(c.number, from, c.target).outcome == CloseOutOutcome::Moved) ++moved;
        percent.show(c.rowsReadBefore, walk.table);
    }
    percent.show(walk.read, walk.table);
    return moved;
}

}  // namespace

RoMonthEndResult runRoMonthEnd(db::Session& session, const CloseOutContext& context,
                               const ProgressText& progress, const StopTest& stop) {
    if (session.inTransaction())
        throw db::DbError(db::err::kStorageError, "the month end runs outside a unit of work");
    RoMonthEndResult result;
    // Each document moves in a unit of its own and the ones before it stay
    // moved; they need not each wait for the disk, the end of the run makes
    // them all as lasting (a machine that fails meanwhile loses at most the
    // latest moves, each whole, as a run stopped there would).
    db::Session::DeferredSync deferred(session);
    CloseOut closeOut(session, context);
    const int currentYear = context.currentYear;

    // 1. Closed documents still current go to history, searched from the top
    // after each. One that will not move (another user's meanwhile) is passed.
    {
        RepairOrderStore current(session, context.company, Generation::current());
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        session.setExact(false);
        db::Cursor& header = current.header();
        header.setOrder("OE001H");
        const std::string closedKey = current.company() + "H";
        std::set<std::string> passed;
        for (;;) {
            std::string number;
            if (header.seek(closedKey)) {
                for (; !header.eof() && header.padded("oe100") == current.company() &&
                       header.text("oe147") == "H";
                     header.skip()) {
                    if (!passed.count(header.text("oe101"))) {
                        number = header.text("oe101");
                        break;
                    }
                }
            }
            if (number.empty()) break;
            if (stop && stop()) {
                result.stopped = true;
                return result;
            }
            if (closeOut.run(number, 0).outcome == CloseOutOutcome::Moved)
                ++result.closedOut;
            else
                passed.insert(number);
        }
    }

    // 2. Closed and posted history of the years before this one goes to the
    // archive set of its year.
    {
        Percent percent(progress);
        WalkSize walk;
        const auto candidates =
            misplaced(session, context, Generation::history(), closedAndPosted, walk);
        result.archived = moveAll(closeOut, Generation::history(), candidates, walk, percent, stop,
                                  result.stopped);
        if (result.stopped) return result;
    }

    // 3. From history back through the sets, each document of another year
    // than its tables' to its own, ending at the first missing set.
    for (int year = currentYear;; --year) {
        Generation generation = Generation::history();
        if (year != currentYear) {
            const auto archive = ArchiveYear::of(year, currentYear);
            if (!archive) break;
            generation = Generation::archive(*archive);
            if (!generationExists(session, generation)) break;
        }
        result.generationsRead.push_back(generation);
        Percent percent(progress);
        WalkSize walk;
        const auto candidates = misplaced(
            session, context, generation,
            [&](const db::Cursor& header) {
                return closedAndPosted(header) && header.date("oe132").year() != year;
            },
            walk);
        result.refiled +=
            moveAll(closeOut, generation, candidates, walk, percent, stop, result.stopped);
        if (result.stopped) return result;
    }
    deferred.end();
    return result;
}

}  // namespace torq::service
