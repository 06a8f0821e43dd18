// A small installation for the report-writer dictionary: the metadata
// fixture's company (cu001, ve001 related to it) plus a customer table cust
// whose tags show when a tag serves a filter, a second request table
// rpt_rqst2 and a second preference set naming it, the report-writer
// products, and a batch editor on a session of its own whose keys and
// notices are scripted.
#pragma once

#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "framework/dictionary/testing/dictionary_fixture.h"
#include "framework/dictionary/zrddedit.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::dictionary::testing {

// Records the notices too.
class ScriptedMessages : public RecordingMessages {
  public:
    void notice(const QString& text, int) override { notices << text; }
    QStringList notices;
};

class ZrFixture {
  public:
    ZrFixture();
    ~ZrFixture();

    const db::Location& location() const { return *location_; }
    const std::filesystem::path& root() const { return root_; }
    db::Session& session() { return *session_; }
    ZrddEdit& editor() { return *editor_; }
    // A meta manager on the location (its own session).
    std::unique_ptr<MetaMgr> meta(bool debug = false);

    // An empty request cursor ZRDDEDIT in the editor's session.
    db::Cursor& requests();
    // Appends a request row.
    void request(const db::FieldValues& values);
    // Opens ZRPREFER and Rpt_Ditem in the editor's session (as a batch would).
    void openTables();
    // Adds a data item for a field of a table of the company (cu001.cu_name),
    // with the row id; true when the batch raised no error.
    bool addItem(const QString& table, const QString& field, long long id);
    // The lines of ZRDDEDIT.LOG, empty when there is none.
    QStringList logLines() const;

    ScriptedMessages messages;
    std::deque<int> keys;  // the keys pressed, in order; none: 0
    int keyWaits = 0;

  private:
    QTemporaryDir dir_;
    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<ZrddEdit> editor_;
};

}  // namespace torq::dictionary::testing
