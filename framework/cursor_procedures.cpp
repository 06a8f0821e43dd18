// Tag tests and moves over a session's cursors, and the select saver.
#include "framework/cursor_procedures.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

// Trimming here means that an alias of blanks counts as empty, and so as the selected one.
std::string aliasText(const QString& alias) {
    return alias.trimmed().toStdString();
}

// The cursor an alias names, the selected one for an empty alias; null when
// it is not open.
const db::Cursor* findCursor(const db::Session& session, const QString& alias) {
    const std::string name = aliasText(alias);
    if (name.empty()) return session.hasSelected() ? &session.selected() : nullptr;
    return session.isOpen(name) ? &session.cursor(name) : nullptr;
}

// Runs `move` on the alias, selected for the duration when it is another.
template <typename Move>
void onAlias(db::Session& session, const QString& alias, Move move) {
    // An empty alias needs no saver, because the selection does not change.
    if (aliasText(alias).empty()) {
        move(session.selected());
        return;
    }
    // The saver must outlive the move: its destructor restores the selection when this function
    // ends, also when the move throws.
    const cselect saver(session, alias);
    move(session.selected());
}

}  // namespace

bool IsTag(const db::Session& session, const QString& tagName, const QString& alias) {
    const db::Cursor* cursor = findCursor(session, alias);
    if (!cursor) return false;
    const QString wanted = tagName.trimmed().toUpper();
    for (const db::TagDecl& tag : cursor->structure().tags) {
        if (QString::fromStdString(tag.name).trimmed().toUpper() == wanted) return true;
    }
    return false;
}

bool IsAdding(const db::Session& session, const QString& alias) {
    // Stops before findCursor(), which would turn an empty alias into the selected cursor.
    if (alias.trimmed().isEmpty()) return false;
    const db::Cursor* cursor = findCursor(session, alias);
    if (!cursor || cursor->buffering() == db::buffering::kNone || cursor->eof()) return false;
    return cursor->isAdding();
}

void GoTop(db::Session& session, const QString& alias) {
    onAlias(session, alias, [](db::Cursor& c) { c.goTop(); });
}

void GoBottom(db::Session& session, const QString& alias) {
    onAlias(session, alias, [](db::Cursor& c) { c.goBottom(); });
}

void GoRecno(db::Session& session, long long recno, const QString& alias) {
    onAlias(session, alias, [recno](db::Cursor& c) {
        // The range is checked before go(), so 0, a negative number or one beyond the count leads
        // to the first row. In an empty table every number does.
        if (recno >= 1 && recno <= c.recordCount())
            c.go(recno);
        else
            c.goTop();
    });
}

cselect::cselect(db::Session& session, const QString& alias) : session_(session) {
    // Recorded before the select below, which would otherwise overwrite the very alias to be
    // restored.
    if (session_.hasSelected()) noldarea_ = QString::fromStdString(session_.selected().alias());
    if (!aliasText(alias).empty()) session_.select(aliasText(alias));
}

cselect::~cselect() {
    const std::string old = noldarea_.toStdString();
    // The test for an open alias matters in a destructor: an exception from select() leaving it
    // would end the program.
    if (!old.empty() && session_.isOpen(old)) session_.select(old);
}

}  // namespace torq::framework
