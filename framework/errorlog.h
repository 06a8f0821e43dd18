// The error log ERRORLOG: a table of the system database with one row per
// error the error handler received, appended and never changed by it. Also
// the texts of its memory and status sections.
#pragma once

#include <QString>

namespace torq::db {
class Catalogue;
class Location;
class Session;
}  // namespace torq::db

namespace torq::framework {

struct AppGlobals;

inline constexpr const char* kErrorLogTable = "errorlog";

// Declares ERRORLOG in the catalogue's system database with its seventeen
// fields in order: nerror N(5), cmessage C(254), tdatetime T, cuserid C(30),
// cmethod C(254), mprogram M, msource M, nlineno N(6), cparam C(254),
// cobject C(254), mobject M, cbaseclass C(20), cclass C(254), cparentcls
// C(254), mmemory M, mstatus M, mcallstack M; no tag. A system database
// opened after this creates the table when it lacks it. Throws DbError 24
// when it is declared already.
void declareErrorLogTable(db::Catalogue& catalogue);

// One row. The date and time are the moment of writing.
struct ErrorLogRow {
    int nerror = 0;
    QString cmessage;
    QString cuserid;
    QString cmethod;
    QString mprogram;
    QString msource;
    int nlineno = 0;
    QString cparam;
    QString cobject;
    QString mobject;
    QString cbaseclass;
    QString cclass;
    QString cparentcls;
    QString mmemory;
    QString mstatus;
    QString mcallstack;
};

// Appends `row` to ERRORLOG of `location`'s installation, in a data session
// of its own that is closed again at once, so that no form's roll-back can
// take the row away. A text longer than its character field is cut to the
// field's width; the error number and line are kept within their widths.
// Throws DbError when the table cannot be opened or written (1: it is not
// declared; 108 or 2052: the database is busy or failed).
void appendErrorLog(const db::Location& location, const ErrorLogRow& row);

// The memory section: every registered global that is not secret, one per
// line as "name  Pub  C  "value"" in the order of AppGlobals. Secrets are
// left out by name, so no password reaches the log.
QString memorySection(const AppGlobals& globals);

// The status section of a data session: its settings (exact, deleted,
// near, century, date format, several locks), the current folder, then
// each open alias with its table, record number and count, end-of-file
// state, order, exclusive use and lock. "No data session." for null.
QString statusSection(const db::Session* session);

}  // namespace torq::framework
