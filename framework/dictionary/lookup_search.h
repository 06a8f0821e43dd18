// The look-up search of the data-bound controls (`qvxlookupitem`): whether a
// value is found in a look-up table. Kind 1 compares it with the key of the
// index tag `tagExpr`; kinds 2 and 3 with the expression `tagExpr` over each
// row. Only rows passing `filter` count. Expressions are evaluated by the
// expression language only, in the caller's session.
#pragma once

#include <QString>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::dictionary {

// The table is the alias `table` when the session has it open (its row
// pointer is put back afterwards), else the table of that name, opened for
// the search and closed again. `database` and `useSelect` do not change the
// search (one location holds every table). False for kind below 1, an
// unknown table or tag, a key or filter that does not parse or evaluate,
// and a value of another type than the key.
bool qvxlookupitem(db::Session& session, const Value& value, long long kind,
                   const QString& database, const QString& table, const QString& tagExpr,
                   const QString& filter, bool useSelect = false);

}  // namespace torq::dictionary
