// Reading the rows under many key prefixes of one order in a few
// statements, for the routines that need several documents' lines at once.
#pragma once

#include <string>
#include <vector>

#include "platform/db/cursor.h"

namespace torq::db {

// The rows of the cursor's table whose key in its current order begins
// with one of `prefixes`, as a seek of each prefix with EXACT off and a
// walk while the key begins with it would find them (under the session's
// deleted setting, without the filter), read many prefixes a statement:
// each row once, in key order, equal keys in append order, with its record
// number and the values of `fields`. The order must be a text tag without
// a FOR condition (DbError 9 otherwise, 12 without an order or for an
// unknown field); the cursor must be unbuffered (1545). Takes no lock and
// does not move the pointer.
std::vector<Cursor::KeyedRow> readKeyPrefixes(Cursor& cursor,
                                              const std::vector<std::string>& prefixes,
                                              const std::vector<std::string>& fields);

}  // namespace torq::db
