// The batch editor's main flow, the opening of its tables, the row-lock
// wait, the error log and its small routines.
#include "framework/dictionary/zrddedit.h"

#include <QDateTime>
#include <QFile>
#include <QThread>

#include "framework/dictionary/metamgr_impl.h"
#include "framework/message_service.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"

namespace torq::dictionary {

using detail::SelectGuard;

namespace {

// Applies each row of the request cursor ZRDDEDIT to the report writer's tables. ZRDDEDIT checks
// the cursor's structure, opens the preference and data-item tables if needed, then walks the rows
// and hands each one to an operation chosen by record type and action. A failure on a row goes
// through LogError, which raises the flag the batch answers with, and the walk goes on. Added
// items are collected and must be flushed before a row of another kind reads them. The helpers
// below resolve table names against the installation's catalogue, wait for row locks and keep
// record positions.
struct Template {
    const char* name;
    char type;
};

// The request cursor's fields the batch needs, in the order they are checked.
constexpr Template kFieldTest[] = {{"crectype", 'C'},   {"caction", 'C'},   {"csrcalias", 'C'},
                                   {"csrcfldnam", 'C'}, {"nmdxid", 'N'},    {"crdi_name", 'C'},
                                   {"cfproperty", 'C'}, {"cproperty", 'C'}, {"cvalue", 'M'},
                                   {"calias1", 'C'},    {"cfile1", 'M'},    {"cfile1desc", 'M'},
                                   {"calias2", 'C'},    {"cfile2", 'M'},    {"cfile2desc", 'M'},
                                   {"cjoin_cond", 'M'}, {"cjoinnotes", 'M'}};

// Character and memo count as one kind.
char kindOf(Type t) {
    switch (t) {
        case Type::Character:
        case Type::Memo:
            return 'C';
        case Type::Numeric:
        case Type::Integer:
            return 'N';
        case Type::Date:
            return 'D';
        case Type::DateTime:
            return 'T';
        case Type::Logical:
            return 'L';
    }
    // No entry of the field list asks for 'U', so a request field of another type is refused as
    // the wrong type.
    return 'U';
}

}  // namespace

// The session and the message service are held by reference and must outlive the editor.
ZrddEdit::ZrddEdit(db::Session& session, framework::MessageService& messages,
                   std::filesystem::path logFolder)
    : session_(session), messages_(messages), logFolder_(std::move(logFolder)) {}

db::Cursor& ZrddEdit::request() const {
    return session_.cursor("ZRDDEDIT");
}

db::Cursor& ZrddEdit::items() const {
    return session_.cursor("Rpt_Ditem");
}

// A missing field, an end-of-file position and a value that is not text all give an empty string,
// so callers cannot tell them from a blank field.
QString ZrddEdit::requestText(const char* field) const {
    const db::Cursor& r = request();
    if (r.fieldIndex(field) < 0 || r.eof()) return QString();
    const Value v = r.value(field);
    return v.isText() ? QString::fromStdString(v.asString()) : QString();
}

// Without inkey a timed wait sleeps its full time and an untimed one returns 0 at once, so an
// unattended batch never stands still at a question. The answer 0 counts as "no" in fnRecLock and
// as "continue" in LogError.
int ZrddEdit::waitKey(int milliseconds) {
    if (inkey) return inkey(milliseconds);
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
    return 0;
}

void ZrddEdit::wait(const QString& text) {
    messages_.notice(text, 0);
}

QString ZrddEdit::MsgSvc(const QString&, const QString&, const QString&, const QString&) {
    return QString();
}

// --- the main flow ---------------------------------------------------------------

bool ZrddEdit::ZRDDEDIT() {
    // The flag is cleared here, so the answer reflects this run and not an earlier one.
    error_ = false;
    SelectGuard keep(session_);
    if (!session_.isOpen("ZRDDEDIT")) {
        wait("A table/cursor with the alias ZRDDEDIT must be open do use ZRDDEDIT");
        return false;
    }
    if (!fnValBatch()) return false;
    if (!session_.isOpen("ZRPREFER") && !fnOpenPref()) return false;
    if (!session_.isOpen("Rpt_Ditem") && !fnOpenDataItems()) return false;
    db::Cursor& it = items();
    // The loader and the finders expect their own orders, so the caller's order and direction are
    // kept here and put back after the last row.
    const std::string order = it.order();
    const bool descending = it.isDescending();
    it.setOrder("RDI_NAME");
    db::Cursor& req = request();
    // The items the batch adds are written together, before any request of
    // another kind reads the items and at the end.
    collecting_ = true;
    // The field lists are keyed by cursor address. Entries from an earlier batch could belong to a
    // cursor since closed, so each batch starts with none.
    sourceFields_.clear();
    itemPositions_.clear();
    // A failed write of the collected items is logged like a row error, so the remaining requests
    // still run.
    auto landItems = [&] {
        try {
            flushItems();
        } catch (const std::exception& e) {
            LogError(QString::fromUtf8(e.what()), "ZRDDEDIT");
        }
    };
    req.goTop();
    while (!req.eof()) {
        // The row number is kept because the operations may select other tables or move this
        // cursor; the loop returns to it before stepping on.
        const long long at = req.recno();
        // Kept in a member because fnDELETE picks its table by it. Only the first letter counts,
        // so "data" is read as "D".
        recType_ = requestText("crectype").trimmed().left(1).toUpper();
        const QString actionText = requestText("caction").trimmed();
        const QString action = actionText.left(1).toUpper();
        // Two adds followed by an edit: the adds are only collected, and both are written here
        // before the edit looks for its item. Without this the edit could not find an item added
        // just above it.
        if (recType_ != "D" || action != "A") landItems();
        try {
            if (recType_ == "D") {
                if (action == "A") {
                    ZRDDADD();
                } else if (action == "E") {
                    if (FnFindDataItem()) ZRDDPROP();
                } else if (action == "D") {
                    if (FnFindDataItem()) fnDELETE();
                } else {
                    LogError("Invalid cAction value of " + actionText, "ZRDDEDIT");
                }
            } else if (recType_ == "J") {
                if (action == "A") {
                    ZRDDJOIN();
                } else if (action == "D") {
                    if (FnFindJoin()) fnDELETE();
                } else if (action == "E") {
                    LogError(QString("Join records may not be edited with ZRDDEDIT or MDX.") +
                                 "\r" +
                                 "      Delete the record and add a new one or use Zephrin! to "
                                 "edit it.",
                             "ZRDDEDIT");
                } else {
                    LogError("Invalid cAction value of " + actionText, "ZRDDEDIT");
                }
            } else {
                LogError("Invalid cRecType value of " + requestText("crectype").trimmed(),
                         "ZRDDEDIT");
            }
        } catch (const std::exception& e) {
            // A table error ends the row, never the batch.
            LogError(QString::fromUtf8(e.what()), "ZRDDEDIT");
        }
        session_.select("ZRDDEDIT");
        // Stepping on from another position would skip or repeat requests.
        if (req.eof() || req.recno() != at) req.go(at);
        req.skip();
    }
    // Adds at the end of the cursor have no later row to trigger their write. This must come
    // before collecting ends and before the caller's order is restored.
    landItems();
    collecting_ = false;
    fnClearCache();
    if (session_.isOpen("Rpt_Ditem")) {
        if (order.empty())
            items().clearOrder();
        else
            items().setOrder(order, descending);
    }
    return !error_;
}

// Stops at the first missing or mistyped field, before any request has been applied. Extra fields
// are ignored, which lets setProperty's caller look for an optional one.
bool ZrddEdit::fnValBatch() {
    const db::Cursor& req = request();
    for (const Template& t : kFieldTest) {
        const int f = req.fieldIndex(t.name);
        if (f < 0) {
            LogError(QString("ZRDDEdit field ") + t.name + " does not exist." + "\r" +
                         "Invalid Batch Structure",
                     "fnValBatch");
            return false;
        }
        const char kind = kindOf(req.structure().fields[f].type);
        // kindOf reports memo fields as 'C', so a wanted 'M' is compared as 'C'; either text type
        // then passes for a character or memo entry.
        const char want = t.type == 'M' ? 'C' : t.type;
        if (kind != want) {
            LogError(QString("ZRDDEdit field ") + t.name + " is the wrong type (should be " +
                         QChar(t.type) + ")" + "\r" + "Invalid Batch Structure",
                     "fnValBatch");
            return false;
        }
    }
    return true;
}

// --- opening the tables --------------------------------------------------------------

bool ZrddEdit::fnOpenPref() {
    const QString file = fnLocFile("ZRPREFER.DBF", "DBF", "Where is ZRPREFER.DBF:");
    if (file.isEmpty()) {
        LogError("Can't find Preference Set file", "fnOpenPref");
        return false;
    }
    const QString message =
        fnOpenFile("Preference Set", "ZRPREFER", file, "PF_NAME", "PF_NAME", "PF_COLSPC");
    if (!message.isEmpty()) {
        LogError(message, "fnOpenPref");
        return false;
    }
    return true;
}

bool ZrddEdit::fnOpenDataItems() {
    db::Cursor& prefer = session_.cursor("ZRPREFER");
    // An empty preference table gives an empty path, which fnLocFile turns into "not found" and so
    // into a logged refusal.
    const QString path =
        prefer.eof() ? QString() : QString::fromStdString(prefer.text("pf_ditemfl")).trimmed();
    const QString file = fnLocFile(path, "DBF", "ZRRDITMF.DBF");
    if (file.isEmpty()) {
        LogError("Can't find Data Item file", "fnOpenDataItems");
        return false;
    }
    const QString message =
        fnOpenFile("Data Item", "Rpt_Ditem", file, "RDI_NAME", "RDI_NAME", "IID");
    if (!message.isEmpty()) {
        LogError(message, "fnOpenDataItems");
        return false;
    }
    return true;
}

// Opens the table, then judges it by two fields: firstField must be the very first one, which
// tells the kind of file, and newerField must exist somewhere, which tells that the layout is
// recent enough. An empty name skips its test.
QString ZrddEdit::fnOpenFile(const QString& name, const QString& alias, const QString& path,
                             const QString& order, const QString& firstField,
                             const QString& newerField, bool exclusive) {
    const std::string a = alias.toStdString();
    const std::string before = session_.hasSelected() ? session_.selected().alias() : "";
    // The alias is freed first, so a table already open under it is replaced, even when the new
    // one then fails to open.
    if (session_.isOpen(a)) session_.close(a);
    const QString file = fnLocFile(path, "DBF", "Where is " + name + ":");
    if (file.isEmpty() || !fnNetUse(file, alias, exclusive, order)) return "Can't Open " + path;
    db::Cursor& c = session_.cursor(a);
    QString message;
    if (!firstField.isEmpty() &&
        QString::fromStdString(c.structure().fields[0].name).toUpper() != firstField.toUpper()) {
        message =
            "The file " + path + "does not have the structure expected for a" + name + " file.";
    } else if (!newerField.isEmpty() && c.fieldIndex(newerField.toStdString()) < 0) {
        message = "The " + name + " file (" + path + ") is from an older version. " +
                  "You MUST update it. To update DO Zephrin with 'UPDATE' " +
                  "or call your developer.";
    }
    // A table of the wrong layout is not left open under the alias, since later code takes an open
    // alias as ready for use. The earlier selection is restored if it still exists.
    if (!message.isEmpty()) {
        session_.close(a);
        if (!before.empty() && session_.isOpen(before)) session_.select(before);
    }
    return message;
}

// Returns a bare lower-case table name, not a path: "C:\data\ZRPREFER.DBF" becomes "zrprefer" if
// the catalogue declares it. The extension and the prompt have no effect on the result.
QString ZrddEdit::fnLocFile(const QString& file, const QString& extension, const QString&) {
    // strippath knows only backslash and colon, so forward slashes are turned first.
    QString name = stripext(strippath(QString(file).replace('/', '\\'))).trimmed().toLower();
    Q_UNUSED(extension);
    if (name.isEmpty()) return QString();
    const db::Catalogue& catalogue =
        session_.location().installation().installationDatabase()->catalogue();
    return catalogue.find(db::DatabaseKind::Installation, name.toStdString()) ? name : QString();
}

bool ZrddEdit::fnNetUse(const QString& file, const QString& alias, bool exclusive,
                        const QString& order) {
    const QString name = file.trimmed().toUpper();
    if (name.isEmpty()) return false;
    if (name.contains('[') || name.contains(']')) {
        wait("Can't have Brackets in filenames.");
        return false;
    }
    try {
        db::Cursor& c = session_.use(name.toLower().toStdString(), alias.toStdString(),
                                     exclusive ? db::OpenMode::Exclusive : db::OpenMode::Shared);
        if (!order.isEmpty()) c.setOrder(order.toStdString());
        c.goTop();
    } catch (const db::DbError&) {
        // The open may have succeeded and the order failed; closing here keeps a half-prepared
        // table from staying under the alias.
        if (session_.isOpen(alias.toStdString())) session_.close(alias.toStdString());
        return false;
    }
    return true;
}

// --- the row-lock wait ------------------------------------------------------------------

bool ZrddEdit::fnRecLock(db::Cursor& cursor, int seconds) {
    if (seconds <= 0) seconds = 30;
    if (cursor.eof()) {
        wait("Can't lock Record due to EOF.");
        return false;
    }
    if (cursor.lock()) return true;
    for (;;) {
        for (int left = seconds; left > 0; --left) {
            messages_.notice("Waiting for another user to release this record!" +
                                 QString(" Time: ") + QString::number(left),
                             1000);
            const int key = waitKey(1000);
            // The lock is tried before the key is looked at, so a row released during the last
            // wait is taken even when Esc was pressed.
            if (cursor.lock()) {
                wait(QString());
                return true;
            }
            // Esc only cuts the countdown short; the question still follows. Y starts a full new
            // countdown, any other answer gives up.
            if (key == kKeyEsc) break;
        }
        wait("Unable to get access to the record. Try Again?");
        const int answer = waitKey(0);
        if (answer != 'Y' && answer != 'y') {
            wait(QString());
            return false;
        }
    }
}

// --- the error log ------------------------------------------------------------------------

void ZrddEdit::LogError(const QString& text, const QString& caller) {
    // Set before the file is touched, so the batch answers false even when the log cannot be
    // written.
    error_ = true;
    QString message = text;
    if (!caller.isEmpty()) message += "\rCalled from: " + caller;
    const QString path = QString::fromStdString(logFile().string());
    QFile file(path);
    // Asked before opening, because opening for reading and writing creates a missing file.
    const bool fresh = !file.exists();
    if (!file.open(QIODevice::ReadWrite)) {
        wait(QString(fresh ? "Could not create error file: " : "Could not open error file: ") +
             path + " (Error #" +
             QString::number(static_cast<int>(file.error())).rightJustified(2) + ")");
        return;
    }
    bool suppressed = false;
    if (fresh) {
        file.write("Standard boilerplate text line 1\r\nStandard boilerplate text line 2\r\n");
    } else {
        // Reading to the end does two jobs: it finds an earlier suppress line, and it leaves the
        // position at the end so that the writes below append.
        while (!file.atEnd()) {
            const QByteArray line = file.readLine(1024);
            if (line.contains(kZrSuppressToken)) suppressed = true;
        }
    }
    const ValueSettings& settings = session_.valueSettings();
    const QDateTime now = QDateTime::currentDateTime();
    const Date today = Date::fromYmd(now.date().year(), now.date().month(), now.date().day());
    const QString prefix =
        QString::fromStdString(dtoc(today, settings)) + " " + now.time().toString("hh:mm:ss") + " ";
    const bool alert = !suppressed && debugMode && debugMode();
    if (alert) {
        messages_.notice("Error encountered. See " + path + "." + "\r" +
                             "Press \"S\" to suppress further warnings, any other key to "
                             "continue",
                         0);
        const int key = waitKey(0);
        // The token goes into the log itself, so later errors, in this batch or another, find it
        // and stay quiet until the file is removed or replaced. The error is still recorded below.
        if (key == 'S' || key == 's') file.write((prefix + kZrSuppressToken + "\r\n").toUtf8());
    }
    if (file.write((prefix + message + "\r\n").toUtf8()) < 0) {
        wait("Could not write error file: " + path);
        waitKey(0);
    }
    file.close();
}

// --- the preference caches ------------------------------------------------------------------

void ZrddEdit::fnClearCache() {
    if (!session_.isOpen("ZRPREFER")) return;
    SelectGuard keep(session_);
    db::Cursor& prefer = session_.cursor("ZRPREFER");
    // An end-of-file position is kept as one past the last row, which ZRGORECN turns back into end
    // of file.
    const long long at = prefer.eof() ? prefer.recordCount() + 1 : prefer.recno();
    prefer.scan([](db::Cursor& row) {
        // Only rows that hold a cache are written.
        if (!row.text("pf_cache").empty()) row.replace("pf_cache", Value::memo(""));
    });
    ZRGORECN(prefer, at);
}

// --- small routines ----------------------------------------------------------------------------

void ZrddEdit::ZRGORECN(db::Cursor& cursor, long long recno, const QString& noEof) {
    const long long count = cursor.recordCount();
    if (count == 0) return;
    if (recno >= 1 && recno <= count) {
        cursor.go(recno);
        return;
    }
    cursor.go(count);
    if (noEof.trimmed().toUpper() != "NO EOF") cursor.skip();
}

QString ZrddEdit::strippath(const QString& name) {
    int at = name.lastIndexOf('\\');
    // The colon counts only when there is no backslash, as in "C:cust.dbf", which gives
    // "cust.dbf".
    if (at < 0) at = name.lastIndexOf(':');
    return at < 0 ? name : name.mid(at + 1);
}

QString ZrddEdit::stripext(const QString& name) {
    const int dot = name.lastIndexOf('.');
    const int folder = std::max(name.lastIndexOf('\\'), name.lastIndexOf(':'));
    // A dot inside a folder name is no extension: in "C:\my.dir\cust" the dot comes before the
    // last backslash, so the name is returned whole.
    return dot > folder ? name.left(dot) : name;
}

// Answers true at the first name that opens. Undeclared names and tables that fail to open are
// passed over, and an empty list gives false.
bool ZrddEdit::ZRNEWTBL(const QStringList& names) {
    for (QString name : names) {
        if (!name.contains('.')) name += ".DBF";
        const QString table = fnLocFile(name, "DBF", QString());
        if (table.isEmpty()) continue;
        const QString probe = "zr_newtbl_probe";
        SelectGuard keep(session_);
        try {
            session_.use(table.toStdString(), probe.toStdString());
            // The table is opened under a private alias only to prove that it opens, and is closed
            // again at once.
            session_.close(probe.toStdString());
            return true;
        } catch (const db::DbError&) {
        }
    }
    return false;
}

}  // namespace torq::dictionary
