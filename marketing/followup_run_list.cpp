// The follow-up's registered runs.
#include "marketing/followup_run_list.h"

#include <string>
#include <tuple>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "marketing/bkc100.h"
#include "marketing/bki100.h"
#include "marketing/company_filters.h"
#include "marketing/due_date_runs.h"
#include "marketing/followup_recorder.h"
#include "marketing/service_operations.h"

namespace torq::marketing {

namespace {
// Shared by the due-date settings and the booklet request, so that both ask for the same company
// option.
constexpr int kLastVisitOption = 59;
}  // namespace

// The date is settled once here, so a run that passes midnight keeps working with the day it
// began. The registered runs pass no date and so get the system date.
DueDateSettings dueDateSettings(const framework::AppGlobals& globals, Date today) {
    DueDateSettings settings;
    settings.company = globals.gcdealercode.toStdString();
    settings.usa = globals.gccountry.trimmed() == QStringLiteral("USA");
    settings.lastVisitOption = globals.companyHas(kLastVisitOption);
    settings.today = today.isEmpty() ? Date::today() : today;
    return settings;
}

// The rows must stand in the order of the ServiceList values, because the value is used as the
// index: CustomerPages is 2 and gives the BKC100 row. The table is static, so the returned
// reference stays valid.
const ServiceListInfo& serviceListInfo(ServiceList list) {
    static const ServiceListInfo kInfo[] = {
        {"Service Operations", "SR100", kOperationList, "operation", "operations"},
        {"Service Operations by Type", "SR200", kOperationList, "operation", "operations"},
        {"Booklet Customer Pages", "BKC100", kCustomerPages, "customer page", "customer pages"}};
    return kInfo[static_cast<int>(list)];
}

// Hands the work to the builder of the list and returns its answer unchanged. Only the list by
// type also needs to know whether the country is USA.
long long buildServiceList(db::Session& session, const framework::AppGlobals& g,
                           ServiceList list, framework::RunProgress* progress) {
    const std::string company = g.gcdealercode.trimmed().toStdString();
    switch (list) {
        case ServiceList::ByCode:
            return buildSr100(session, company, g.gcdealername.toStdString(), progress);
        case ServiceList::ByType:
            return buildSr200(session, company, g.gcdealername.toStdString(),
                              g.gccountry.trimmed() == "USA", progress);
        case ServiceList::CustomerPages:
            return buildBkc100(session, company, progress);
    }
    // Reached only for a value outside the enum, which then counts as a list without rows.
    return 0;
}

// Both operation lists use the cursor kOperationList, so one call closes either of them.
void closeServiceList(db::Session& session, ServiceList list) {
    if (list == ServiceList::CustomerPages)
        closeBkc100(session);
    else
        closeOperationList(session);
}

// Only stores the runs. Each lambda reads the globals when its run is started, so the company is
// the one in the RunStart, not one known at registration.
void registerFollowUpRuns(framework::RunRegistry& runs) {
    const struct {
        const char* name;
        RecalculationMode mode;
        const char* box;
    } modes[] = {
        {"followup_recalculate_active", RecalculationMode::Active,
         "Re-Calculate Next Due Date for ACTIVE Customers?"},
        {"followup_recalculate_all", RecalculationMode::All, "Re-Calculate ALL Customers?"},
        {"followup_recalculate_ended", RecalculationMode::Ended,
         "Re-Calculate Next Due Date for NON-ACTIVE Customers: Deletion Code='END'?"},
    };
    for (const auto& m : modes) {
        // Copied because the registered lambda outlives the `modes` array; a reference to the
        // loop's entry would dangle once this function returns.
        const RecalculationMode mode = m.mode;
        runs.add({m.name, kRecalculationRun,
                  QStringLiteral("Follow-up letter form (misc/le2setup), SUPERVISOR's box \"") +
                      QString::fromLatin1(m.box) + QStringLiteral("\""),
                  [mode](framework::RunStart& s) {
                      // Each start builds its own settings, and the three runs differ only in the
                      // captured mode.
                      return recalculateDueDates(s.session, dueDateSettings(s.globals), mode,
                                                 s.progress)
                          .runResult();
                  }});
    }
    runs.add({"followup_company_filters", kCompanyFiltersRun,
              "Follow-up letter form (misc/le2setup), SUPERVISOR's box \"Re-Calculate and/or "
              "Apply Company Filters to 'ACTIVE' Customers?\"",
              [](framework::RunStart& s) {
                  // The filters take the company code alone, without the due-date settings the
                  // recalculations get.
                  return apply_company_filters(s.session, s.globals.gcdealercode.toStdString(),
                                               s.progress)
                      .runResult();
              }});
    runs.add({"booklet_inserts", "Booklet Insert Pages",
              "Marketing > Booklet Insert Pages (misc/bki_frm), Double Sided Insert Pages, Preview",
              [](framework::RunStart& s) {
                  BookletRequest r;
                  r.company = s.globals.gcdealercode.trimmed().toStdString();
                  r.companyName = s.globals.gcdealername.toStdString();
                  r.country = s.globals.gccountry.trimmed().toStdString();
                  r.lastVisitOption = s.globals.companyHas(kLastVisitOption);
                  // Fixed to double sided, as the entry's description says; the other values come
                  // from the globals.
                  r.doubleSided = true;
                  const BookletRun run = buildBooklets(s.session, r, s.progress);
                  // The result needs only the outcome and the page count held in `run`, so the
                  // cursors are closed here whatever the outcome.
                  closeBookletCursors(s.session);
                  framework::RunResult result;
                  // Only a cancel gets the cancelled note. Any other outcome reports its pages, 48
                  // of them as "Booklet pages: 48."
                  result.cancelled = run.outcome == BookletRun::Outcome::Cancelled;
                  result.note = result.cancelled
                                    ? framework::RunProgress::cancelledBeforeCommit()
                                    : QStringLiteral("Booklet pages: %1.")
                                          .arg(framework::RunProgress::count(run.pages));
                  return result;
              }});
    // The recording of a printed appointment and reminder run over the
    // year, journals and labels wanted.
    for (const auto& [name, code, kind] :
         {std::tuple{"followup_record_app", "APP", RecordingKind::Appointment},
          std::tuple{"followup_record_rem", "REM", RecordingKind::Reminder}}) {
        // Plain copies for the lambda to capture: structured bindings cannot be captured before
        // C++20, and the list they refer to is gone when the run starts.
        const RecordingKind k = kind;
        const std::string letter = code;
        runs.add({name, kRecordingRun,
                  QStringLiteral("Marketing > Follow-Up Letters (misc/le2setup), OK: the "
                                 "recording of the printed %1 letters")
                      .arg(QString::fromStdString(letter)),
                  [k, letter](framework::RunStart& s) {
                      FollowUpRecording r;
                      // Set before the dates below, which take their year from settings.today.
                      r.settings = dueDateSettings(s.globals);
                      r.user = s.globals.gcid.trimmed().toStdString();
                      r.journal = r.labels = true;
                      r.letterCode = letter;
                      // The range covers the whole calendar year of today, later months included:
                      // on 14 March 2024 it runs from 1 January to 31 December 2024.
                      r.from = Date::fromYmd(r.settings.today.year(), 1, 1);
                      r.to = Date::fromYmd(r.settings.today.year(), 12, 31);
                      const FollowUpRunResult result =
                          recordFollowUpRun(s.session, kLetterScreenRules, k, r, s.progress);
                      // Uses the recording's own result function instead of runResult(), and reads
                      // the progress total after the run has returned.
                      return recordingRunResult(result, s.progress.total());
                  }});
    }
}

}  // namespace torq::marketing
