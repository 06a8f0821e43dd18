// The fields the condition builder offers, read from the installation's
// dictionary: Corvanth's field rows joined with their QXMeta settings.
#pragma once

#include <QList>
#include <QStringList>

#include "framework/condition_builder.h"

namespace torq::db {
class Session;
}

namespace torq::dictionary {

// Every searchable field of `tables` (names without regard to case): the
// field rows of Corvanth whose type is not "G", whose dialog prompt is not
// empty and whose QXMeta row (same iid) has lsearch set, ordered by the
// table's place in `tables`, then by QXMeta's norder. tablePosition is the
// table's index in `tables` times `padLength` (its offset in the builder's
// padded table list).
QList<framework::SearchField> allSearchFields(db::Session& session, const QStringList& tables,
                                              int padLength = 128);

// The fields named "table.field" in the given order, read the same way
// (the lsearch flag is not asked); names not found are skipped.
QList<framework::SearchField> someSearchFields(db::Session& session, const QStringList& names);

}  // namespace torq::dictionary
