// zrddedit, the report writer's batch editor, compiled in: the main entry
// ZRDDEDIT applies every row of the request cursor ZRDDEDIT (data-item adds
// and property edits, join adds, deletes) to the report writer's tables in
// the given data session, with the report writer's own rules, the row-lock
// wait, the error log ZRDDEDIT.LOG and the data-item loader.
//
// Tables are found only among the installation's declared tables: a
// preference set's file name, folder and extension aside, must name one
// (nothing is searched for on disk and no file dialog appears). Every
// refusal is written to ZRDDEDIT.LOG in the installation folder and makes
// the batch answer false; only the alert that offers to suppress further
// alerts waits for the debug mode. Wait windows are notices of the message
// service; the keys they wait for come from `inkey`.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::framework {
class MessageService;
}

namespace torq::dictionary {

// The font of the rename progress window: fixed pitch, as the report
// writer's own fixed font would be when it is loaded.
struct ZrFont {
    const char* family;
    int size;
    const char* style;
};
inline constexpr ZrFont kRenameWindowFont{"Monospace", 9, "N"};

inline constexpr const char* kZrLogFile = "ZRDDEDIT.LOG";
inline constexpr const char* kZrSuppressToken = "#User notification surpressed#";
inline constexpr int kKeyEsc = 27;

// A key expression with every field name of `fieldNames` qualified by
// `alias` ("UPPER(CU_NAME)" on cu001: "UPPER(Cu001.Cu_name)"): the alias's
// own qualifications are dropped first and longer names go first, each
// written in proper case so that a shorter name never matches inside one.
QString zrQualifyKey(const QString& key, const QString& alias, const QStringList& fieldNames);

class ZrddEdit {
  public:
    // `logFolder` holds ZRDDEDIT.LOG.
    ZrddEdit(db::Session& session, framework::MessageService& messages,
             std::filesystem::path logFolder);

    // The key pressed within `milliseconds` (0: wait for one), 0 for none.
    // Without it nobody presses a key: a wait of n ms sleeps n ms.
    std::function<int(int milliseconds)> inkey;
    // The debug mode of the meta manager: only then does an error alert.
    std::function<bool()> debugMode;
    // The rename progress window's lines, each time they change.
    std::function<void(const QStringList& lines)> renameProgress;
    // The source of the made-up numeric samples.
    std::mt19937_64 random{20260101};

    // --- the batch ------------------------------------------------------------
    // Applies every request row; true when no error was recorded.
    bool ZRDDEDIT();
    bool fnValBatch();
    bool fnOpenPref();
    bool fnOpenDataItems();
    // Empty when the table is open under the alias with the order, else the
    // message.
    QString fnOpenFile(const QString& name, const QString& alias, const QString& path,
                       const QString& order, const QString& firstField, const QString& newerField,
                       bool exclusive = false);
    // The declared installation table a file name names (folder and
    // extension dropped), empty when none.
    QString fnLocFile(const QString& file, const QString& extension, const QString& prompt);
    bool fnNetUse(const QString& file, const QString& alias, bool exclusive, const QString& order);
    // Locks the current row of `cursor`, waiting up to `seconds` and then
    // asking "Try Again?".
    bool fnRecLock(db::Cursor& cursor, int seconds = 30);
    void fnClearCache();
    // Records an error: written to the log (boilerplate first in a new one)
    // with "Called from: " and `caller`; sets the error flag.
    void LogError(const QString& text, const QString& caller);
    // The report writer's message service is never loaded here: empty text.
    QString MsgSvc(const QString& key, const QString& values = {}, const QString& howFar = {},
                   const QString& scheme = {});
    bool errorFlag() const { return error_; }
    std::filesystem::path logFile() const { return logFolder_ / kZrLogFile; }

    // --- small routines --------------------------------------------------------
    static void ZRGORECN(db::Cursor& cursor, long long recno, const QString& noEof = {});
    static QString strippath(const QString& name);
    static QString stripext(const QString& name);
    // True when the file (or any of the list) names a declared table that opens.
    bool ZRNEWTBL(const QStringList& names);

    // --- row operations ----------------------------------------------------------
    bool FnFindDataItem();
    bool FnFindJoin();
    void ZRDDADD();
    bool ZRDDPROP();
    void ZRDDJOIN();
    void fnDELETE();
    QString FnUpdName(const QString& newName);
    // Locks every request table the rename reaches, then rewrites their
    // requests and the data item's name in one unit of work; empty when
    // done, else the message (nothing changed).
    QString fnScanRqst(const QString& oldName, const QString& newName);
    // Renames in every request of `requests`; true when one changed.
    bool RqstRename(db::Cursor& requests, const QString& oldName, const QString& newName,
                    const QString& file);
    void fnUpdType(const QString& oldType);
    static QString FnValAli(const QString& alias);
    static bool fnLogicalValid(const QString& text);
    static bool fnLogicalValue(const QString& text);
    static bool fnNumericValid(const QString& text);
    static QString ZRDDXLAT(const QString& property);
    static QString fnPlural(const QString& name);
    static void fnSplitJoin(const QString& condition, const QString& alias1, const QString& alias2,
                            QString& key1, QString& key2, QString& where);

    // --- the loader ------------------------------------------------------------------
    struct FieldInfo {
        QString name;
        QChar type;  // C N F I B Y D T L M G
        int width = 0;
        int decimals = 0;
        bool nullOk = false;
    };
    // The field list of an open alias.
    static std::vector<FieldInfo> fieldsOf(const db::Cursor& cursor);
    // Appends the data item of fields[position] of `alias`, with the row id
    // `id` when given; `database` is the container's name ("AUTO"), empty
    // for a free table or cursor. False when there is no such field. While
    // a batch runs (ZRDDEDIT) the items it adds are written together at
    // its end, or before a request of another kind.
    bool ZRLODITM(const QString& alias, const std::vector<FieldInfo>& fields, int position,
                  bool external, const QString& fileVariable, bool allFields,
                  const QString& database, bool wizard, std::optional<long long> id = {});
    bool fnUniqueFld(const QString& name);
    // The work-field name suffix of try n (0: none).
    static QString suffix(int n);
    // The key with every field name of `alias` qualified by it.
    static QString ZRADDALI(const QString& key, const db::Cursor& alias);
    static QString ExpandType(const QString& letter);
    QString ZRSAMPLE(const QString& alias, bool dataOnly, int longest = 9999);
    static QString Drop_agop(const QString& expression, const QString& op);
    // Cuts `text` at the first `delimiter` outside quotes: returns the part
    // before, leaves the part after in `text`.
    static QString ZRPARSER(QString& text, const QString& delimiter = ",");
    static int Embedded(const QString& text, const QString& delimiter);

  private:
    // What a sample is made from: the item's type, widths, report
    // expression and output picture.
    struct SampleItem {
        QString type;
        int report = 0;
        int data = 0;
        int decimals = 0;
        QString expression;
        bool aggregate = false;
        QString picture;
    };
    QString sampleText(const SampleItem& item, const QString& alias, bool dataOnly, int longest);
    // Writes the items the batch added so far.
    void flushItems();
    bool collecting_ = false;
    std::vector<std::vector<Value>> pendingItems_;
    // Their work-field names, padded to the field's width.
    std::set<std::string> pendingWork_;
    // While a batch adds items: every work-field name in use, read once,
    // and the aliases found empty when a sample was looked for.
    std::optional<std::set<std::string>> workNames_;
    std::set<std::string> emptySources_;
    // While a batch adds items: each source's field list, its fields'
    // positions by name and its container's name, read at its first item.
    struct SourceFields {
        std::vector<FieldInfo> fields;
        std::map<QString, int> positions;
        QString database;
    };
    std::map<const db::Cursor*, SourceFields> sourceFields_;
    // While a batch adds items: the items table's position of each field
    // name the loader writes (by the name's text in the loader).
    std::unordered_map<const char*, int> itemPositions_;
    db::Cursor& request() const;
    db::Cursor& items() const;
    QString requestText(const char* field) const;
    int waitKey(int milliseconds);
    void wait(const QString& text);
    void setProperty(const QString& property, const QString& value, bool rowWrite, QString& error);

    db::Session& session_;
    framework::MessageService& messages_;
    std::filesystem::path logFolder_;
    bool error_ = false;
    // The current request row's record type ("D" or "J").
    QString recType_;
};

}  // namespace torq::dictionary
