// The one list of every subsystem's tables: the catalogue the program opens
// its companies over, and the whole company a benchmark fills. Without
// Widgets, so that a benchmark links it without the screens.
#pragma once

#include <memory>

namespace torq::db {
class Catalogue;
}

namespace torq::app {

// A catalogue holding every subsystem's tables: the framework's system
// tables, error log, audit and report list, the data dictionary's, the
// shell's with the document counters, the customers', the vehicle stock,
// the marketing's, the ledger's with the chart, the receivables',
// payables', payroll's, statements', service's, parts' and imports'.
std::shared_ptr<db::Catalogue> declareAllTables();

}  // namespace torq::app
