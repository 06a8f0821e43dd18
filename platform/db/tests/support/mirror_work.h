// The pending work the table engine's tests give other files: one row
// appended to the target table with one text field set.
#pragma once

#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/pending_work.h"

namespace torq::db::testing {

// Declares the kind "test.mirror" in `catalogue`.
void declareMirrorWork(Catalogue& catalogue);

// The work of appending a row to `target` (a table name as Location::resolve
// takes it) whose `field` holds `value`.
PendingWork mirrorWork(const std::string& target, const std::string& field,
                       const std::string& value);

}  // namespace torq::db::testing
