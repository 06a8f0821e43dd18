// The company a benchmark fills: every table of every subsystem, declared
// as the program declares them, so that a benchmark of any folder fills the
// tables of the folders beside and above its own without including them.
// Declared here, below every folder; defined over the program's one list of
// tables (app/all_tables.h) by the library torq_bench_company, which a
// benchmark links.
#pragma once

#include <memory>

namespace torq::db {
class Catalogue;
}

namespace torq::testing {

// A new catalogue of every table the program declares (each call its own).
std::shared_ptr<db::Catalogue> benchCompanyCatalogue();

}  // namespace torq::testing
