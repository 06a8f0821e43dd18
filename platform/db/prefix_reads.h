// Reading the rows under many key prefixes of one order in a few
// statements, for the routines that need several documents' lines at once,
// or in one where the prefixes lie close together in the order.
#pragma once

#include <string>
#include <vector>

#include "platform/db/cursor.h"

namespace torq::db {

// The rows of the cursor's table whose key in its current order begins
// with one of `prefixes`, as a seek of each prefix with EXACT off and a
// walk while the key begins with it would find them (a key's trailing
// blanks as the tag drops them: the prefix "AB  " finds the key "AB"; an
// empty prefix finds nothing), under the session's deleted setting and
// without the filter, read many prefixes a statement: each row once, in
// key order, equal keys in append order, with its record number and the
// values of `fields`. The order must be a text tag without a FOR
// condition (DbError 9 otherwise, 12 without an order or for an unknown
// field); the cursor must be unbuffered (1545). Takes no lock and does not
// move the pointer.
std::vector<Cursor::KeyedRow> readKeyPrefixes(Cursor& cursor,
                                              const std::vector<std::string>& prefixes,
                                              const std::vector<std::string>& fields);

// For each of `prefixes`, at its place, the rows whose key in the cursor's
// current order begins with it (a key's trailing blanks as the tag drops
// them: the prefix "AB  " finds the key "AB"), in the order's direction,
// equal keys in append order, each with its record number and the values
// of `fields`; a row under two prefixes is in both, an empty prefix finds
// nothing. Read as the one range of keys from the lowest prefix to the end
// of the highest, in one statement however many prefixes: for prefixes
// that lie close together in the order, such as the keys of consecutive
// rows of another table. The rows in the range under none of the prefixes
// are read and left out, so prefixes far apart are cheaper through
// readKeyPrefixes; on the server a statement of many OR'ed ranges costs
// its plan more the more ranges it has, and one range costs one short
// plan. Under the session's deleted setting, without the filter; the tag
// may have a FOR condition (the rows it leaves out are under no prefix),
// else the same refusals as readKeyPrefixes. Takes no lock and does not
// move the pointer.
std::vector<std::vector<Cursor::KeyedRow>> readKeySpan(Cursor& cursor,
                                                       const std::vector<std::string>& prefixes,
                                                       const std::vector<std::string>& fields);

}  // namespace torq::db
