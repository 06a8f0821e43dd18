// APPAUDIT and APPIDS, and the draw of the next id.
#include "framework/app_ids.h"

#include <optional>
#include <string>

#include "framework/cursor_procedures.h"
#include "framework/marlock.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

constexpr int kStep = 3;
constexpr const char* kTable = "appids";

// VAL() of the stored text: its leading digits, 0 without any.
long long storedNumber(const std::string& text) {
    long long n = 0;
    // An empty or blank text gives npos here, which the loop tests before it touches text[i], so n
    // stays 0. "000000000000041" gives 41.
    size_t i = text.find_first_not_of(' ');
    for (; i != std::string::npos && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

// 42 becomes "000000000000042". Only padding is done: a number with more digits than the width
// comes out in full, not cut.
QString padded(long long n) {
    return QString::number(n).rightJustified(kAppIdValueWidth, QLatin1Char('0'));
}

// APPIDS under an alias of its own for one draw; closed when it goes.
class DrawCursor {
  public:
    explicit DrawCursor(db::Session& session) : session_(session) {
        // The count runs for the whole process, so two cursors alive at once get different
        // aliases, such as appids_draw_1 and appids_draw_2.
        static long long next = 0;
        alias_ = "appids_draw_" + std::to_string(++next);
        cursor_ = &session.use(kTable, alias_);
        // Order 1 is the table's first tag, CKEY; the seek in drawOn depends on it.
        cursor_->setOrder(1);
    }
    ~DrawCursor() {
        // The destructor also runs while an exception unwinds, and a second one leaving it would
        // end the program, so a failing close is swallowed.
        try {
            session_.close(alias_);
        } catch (...) {
        }
    }
    // A copy would close the same alias a second time.
    DrawCursor(const DrawCursor&) = delete;
    DrawCursor& operator=(const DrawCursor&) = delete;
    db::Cursor& operator*() const { return *cursor_; }

  private:
    db::Session& session_;
    std::string alias_;
    db::Cursor* cursor_ = nullptr;
};

// Builds the key in the form of the tag UPPER(ckey), filled with blanks or cut to 30 characters.
// The full width keeps "VE001" from matching the row of "VE001.VE100".
std::string soughtKey(const QString& key) {
    return key.trimmed().toUpper().leftJustified(kAppIdKeyWidth, QLatin1Char(' '), true).toStdString();
}

// `count` draws on `ids`, APPIDS open in `session` under the write lock;
// returns the last id drawn.
long long drawOn(db::Session& session, db::Cursor& ids, const QString& key,
                 const std::string& sought, int count = 1) {
    // Runs at most twice: the second pass happens only after the insert met a row with the same
    // key, and then normally finds that row. A second failure is thrown on.
    for (int attempt = 0;; ++attempt) {
        bool found = false;
        {
            // The whole key, deleted rows included: a deleted row still
            // holds the last id handed out.
            db::Session::SettingsGuard guard(session);
            session.setExact(true);
            session.setDeleted(false);
            found = ids.seek(sought);
        }
        if (found) {
            // The row is locked before cvalue is read, so the number raised is the one still
            // stored when it is written back.
            marlock(ids);
            if (ids.isDeleted()) ids.recall();
            // With 7 stored and a count of 3, the row moves to 10 and 10 is returned; the ids
            // drawn are 8, 9 and 10.
            const long long last = storedNumber(ids.padded("cvalue")) + count;
            ids.replace("cvalue", padded(last).toStdString());
            return last;
        }
        try {
            // Inserting `count` equals raising a counter that stood at 0. The key is stored in the
            // caller's spelling, since the tag compares in capitals.
            ids.append({{"ckey", Value::character(key.trimmed().toStdString())},
                        {"cvalue", Value::character(padded(count).toStdString())}});
            return count;
        } catch (const db::DbError& e) {
            // Another copy inserted the row first: raise its row instead.
            if (e.number() != db::err::kUniquenessViolated || attempt > 0) throw;
        }
    }
}

QString draw(db::Session& session, const QString& key) {
    DrawCursor draw(session);
    return padded(drawOn(session, *draw, key, soughtKey(key)));
}

}  // namespace

void declareAuditAndIdTables(db::Catalogue& catalogue) {
    using db::FieldDecl;
    db::TableDecl audit;
    audit.name = "appaudit";
    audit.caption = "Audit trail";
    audit.since = kStep;
    audit.fields = {
        FieldDecl::character("ccursor", 30, "Table"),
        FieldDecl::memo("malias", "Alias"),
        FieldDecl::character("cuserid", 30, "Changed By"),
        FieldDecl::dateTime("tchanged", "Date/Time"),
        FieldDecl::character("caction", 10, "Action"),
        FieldDecl::character("ckeyvalue", 60, "Key Value"),
        FieldDecl::memo("mvalue", "Changed fields"),
    };
    catalogue.declare(db::DatabaseKind::System, audit);

    db::TableDecl ids;
    ids.name = kTable;
    ids.caption = "Key counters";
    ids.since = kStep;
    ids.fields = {
        FieldDecl::character("ckey", kAppIdKeyWidth, "Key"),
        FieldDecl::character("cvalue", kAppIdValueWidth, "Last value"),
    };
    // The retry in drawOn relies on this tag being unique, and soughtKey on its expression: change
    // them together.
    ids.tags = {{"CKEY", "UPPER(ckey)", "", true}};
    catalogue.declare(db::DatabaseKind::System, ids);
}

QString nextAppId(db::Session& session, const QString& key) {
    const cselect keep(session);
    if (session.inTransaction()) {
        db::holdWriteLock(session, kTable);
        return draw(session, key);
    }
    // A unit of its own: the row lock goes only after the commit.
    db::Session::Transaction unit(session);
    // The lock comes before draw opens and reads the table. If the draw throws, the commit below
    // is never reached.
    db::holdWriteLock(session, kTable);
    const QString id = draw(session, key);
    unit.commit();
    return id;
}

struct AppIdDraws::Open {
    explicit Open(db::Session& session) : cursor(session) {}
    DrawCursor cursor;
};

AppIdDraws::AppIdDraws(db::Session& session, const QString& key)
    : session_(session), key_(key), sought_(soughtKey(key)) {
    const cselect keep(session);
    // Locking comes first, so a refused lock throws before the table is opened.
    db::holdWriteLock(session, kTable);
    open_ = std::make_unique<Open>(session);
}

// Defined here because unique_ptr needs the complete type Open to delete it, and the header only
// declares it.
AppIdDraws::~AppIdDraws() = default;

QString AppIdDraws::next() {
    const cselect keep(session_);
    return padded(drawOn(session_, *open_->cursor, key_, sought_));
}

std::vector<QString> AppIdDraws::next(int count) {
    std::vector<QString> ids;
    // Returns before the row is touched, so the counter does not move.
    if (count < 1) return ids;
    const cselect keep(session_);
    const long long last = drawOn(session_, *open_->cursor, key_, sought_, count);
    for (long long n = last - count + 1; n <= last; ++n) ids.push_back(padded(n));
    return ids;
}

}  // namespace torq::framework
