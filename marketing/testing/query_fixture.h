// Test support for the saved queries and the searches: a temporary
// installation with the customer table, QXQuery and the dictionary, a
// small table qt001 of one field per type, and a dictionary that offers
// one field per type of qt001 and cu101, cu102 and cu104 of cu001.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "framework/condition_builder.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::marketing::testing {

inline constexpr const char* kProbeTable = "qt001";

class QueryFixture {
  public:
    QueryFixture();
    ~QueryFixture();
    QueryFixture(const QueryFixture&) = delete;
    QueryFixture& operator=(const QueryFixture&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const db::Location& location() const { return *location_; }
    db::Session& session() { return *session_; }
    // A session on the installation opened afresh, as another copy (or a
    // restart) opens it.
    std::unique_ptr<db::Session> reopened() const;
    // Closes the fixture's own session and databases and opens them again.
    void reopen();

    // Dictionary rows of a field (Corvanth and QXMeta under one id).
    void offer(const char* table, const char* field, const char* type, int size, int decimals,
               const char* prompt, int order, bool searchable = true);
    // The fields the dictionary offers for qt001 and for cu001.
    static QList<framework::SearchField> probeFields();
    static QList<framework::SearchField> customerFields();

    // Appends a row; its record number.
    long long add(const char* table, const db::FieldValues& values);

  private:
    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    long long nextId_ = 1;
};

}  // namespace torq::marketing::testing
