// A journal screen's two clicks as a registered run (framework/run_registry.h):
// the listing over every date up to today (from a date of the run's own
// for a journal that takes one calendar year at a time), then OK with the journal updated
// into the panel's period, its questions answered Yes, its boxes listed as
// the run's problems and the posting under the run's progress. Also the
// company and user a journal and its panel need, from the globals.
#pragma once

#include <string>

#include "framework/run_registry.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_company.h"
#include "platform/value/value.h"

namespace torq::ledger {

class JournalHost;

JournalCompany journalCompanyOf(const framework::AppGlobals& globals);
PanelCompany panelCompanyOf(const framework::AppGlobals& globals);

// The run of the journal screen `screen` ("misc/ar500") over `host`, its
// range from `from` (empty: the first of January ten years back) to today;
// the note is what the screen says on its status bar after OK.
framework::RunResult runJournal(framework::RunStart& start, const std::string& screen,
                                JournalHost& host, Date from = Date());

}  // namespace torq::ledger
