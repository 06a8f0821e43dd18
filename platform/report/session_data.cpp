// Report data over a data session's cursors.
#include "platform/report/session_data.h"

#include "platform/db/session.h"

namespace torq::report {

// The position is taken before any row is walked, for the destructor to restore. recno_ and atEnd_
// read cursor_, so the members must stay declared in this order.
SessionData::SessionData(db::Session& session, std::string_view detailAlias)
    : session_(session),
      cursor_(detailAlias.empty() ? session.selected() : session.cursor(detailAlias)),
      recno_(cursor_.recno()),
      atEnd_(cursor_.eof()) {}

SessionData::~SessionData() {
    try {
        // End of file is no record to go to, so it is reached by stepping one past the last row.
        // An empty cursor is at end of file after goBottom() already and is not stepped.
        if (atEnd_) {
            cursor_.goBottom();
            if (!cursor_.eof()) cursor_.skip(1);
        } else {
            cursor_.go(recno_);
        }
    } catch (...) {
        // The record may have gone meanwhile; the cursor then stays at end of file.
    }
}

const expr::RowSource& SessionData::fields() const {
    return session_.rowSource();
}

void SessionData::first() {
    cursor_.goTop();
}

void SessionData::next() {
    cursor_.skip(1);
}

bool SessionData::eof() const {
    return cursor_.eof();
}

long long SessionData::rowCount() const {
    return cursor_.count();
}

std::vector<ColumnInfo> SessionData::columns() const {
    std::vector<ColumnInfo> out;
    for (const db::FieldDecl& f : cursor_.structure().fields)
        out.push_back(ColumnInfo{f.name, f.type, f.width, f.decimals});
    return out;
}

Value SessionData::columnValue(int column) const {
    // The index is passed on unchanged, so it must follow the order of structure().fields, which
    // columns() keeps.
    return cursor_.value(column);
}

}  // namespace torq::report
