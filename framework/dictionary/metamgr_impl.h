// The inside of the meta manager, shared by its source files.
#pragma once

#include <QHash>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/dictionary/basemgr.h"
#include "framework/dictionary/metamgr.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::dictionary {

struct MetaMgr::Impl {
    explicit Impl(const db::Location& l) : location(l), session(std::make_unique<db::Session>(l)) {}

    db::Location location;
    std::unique_ptr<db::Session> session;
    framework::MessageService* messages = nullptr;
    // The members in the order they were created (the order of amanagers).
    std::vector<std::pair<QString, std::unique_ptr<basemgr>>> members;
    // Catalogue aliases opened by OpenDBC: upper-case alias to container.
    QHash<QString, QString> catalogues;
    bool destroyed = false;
    // The tables readsStamp counts the writes of, with their databases.
    std::vector<std::pair<std::shared_ptr<db::Database>, std::string>> stampTables;

    // What was read of the dictionary's tables, kept while readsStamp stays
    // where it was when they were read: the owner of each property name
    // (upper case, trimmed) and DBGetDBCKey's answers that wrote nothing.
    struct DbcKey {
        long long id = 0;
        bool missing = false;  // no such object: the debug message again
    };
    struct Reads {
        std::uint64_t stamp = 0;
        bool filled = false;
        QHash<QString, basemgr*> owners;
        QHash<QString, DbcKey> dbcKeys;
    } reads;
    // Empties `reads` when a dictionary table was written since, and on
    // every call when nothing is to be kept.
    Reads& currentReads(std::uint64_t stamp, bool keep) {
        if (!keep || !reads.filled || reads.stamp != stamp) {
            reads.owners.clear();
            reads.dbcKeys.clear();
            reads.stamp = stamp;
            reads.filled = true;
        }
        return reads;
    }
};

namespace detail {

// Selects again, when it goes, the cursor that was selected when it was
// made (when it is still open).
class SelectGuard {
  public:
    explicit SelectGuard(db::Session& session);
    ~SelectGuard();
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

  private:
    db::Session& session_;
    std::string alias_;
};

// A unit of work of the meta manager's session: its own when none is open,
// else the one in force (committed by its owner).
class Unit {
  public:
    explicit Unit(db::Session& session);
    ~Unit();
    void commit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

  private:
    db::Session& session_;
    bool own_;
};

// Trimmed text of a Var's text; empty otherwise.
QString trimmedText(const Var& v);
// "FIELD" and "field" both become "Field".
QString normalType(const QString& type);
bool isObjectType(const QString& type);
// Text of a character field, trailing blanks removed.
QString fieldText(const db::Cursor& cursor, const char* field);

}  // namespace detail
}  // namespace torq::dictionary
