// The shared procedures over a data session: index-tag and new-row tests,
// moving to the top, the bottom or a record number, and the select saver
// that makes the previously selected alias current again when it goes.
// An empty alias means the session's selected one.
#pragma once

#include <QString>

namespace torq::db {
class Session;
}

namespace torq::framework {

// True when the alias has an index tag of that name; names compare trimmed
// and without regard to case. False when the alias is not open or has no
// tags (and when no alias is selected).
bool IsTag(const db::Session& session, const QString& tagName, const QString& alias = QString());

// True when the alias's current row is a new row not saved yet: a row
// appended in the buffer of a buffered cursor. False for an empty alias,
// one that is not open, an unbuffered one (its appends are written at
// once) and at the end of file.
bool IsAdding(const db::Session& session, const QString& alias);

// The first row of the current order that passes the alias's filter. With
// an alias other than the selected one, that alias is selected for the call
// only. Throws db::DbError 13 for an alias that is not open.
void GoTop(db::Session& session, const QString& alias = QString());
// The last row that passes the filter; end of file when none does.
void GoBottom(db::Session& session, const QString& alias = QString());
// Record number `recno` (deleted and filtered rows included) when it lies
// between 1 and the table's row count; otherwise the first row, as GoTop.
void GoRecno(db::Session& session, long long recno, const QString& alias = QString());

// Remembers the selected alias and selects `alias` (when not empty); when
// it goes, the remembered alias is selected again if it is still open
// (a closed one leaves the selection as it is). Throws db::DbError 13 for an
// alias that is not open, changing nothing.
class cselect {
  public:
    explicit cselect(db::Session& session, const QString& alias = QString());
    ~cselect();
    cselect(const cselect&) = delete;
    cselect& operator=(const cselect&) = delete;

    // The alias selected when the saver was made; empty when none was.
    const QString& oldAlias() const { return noldarea_; }

  private:
    db::Session& session_;
    QString noldarea_;
};

}  // namespace torq::framework
