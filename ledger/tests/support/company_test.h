// Test support for the subsystems that keep open items (receivables,
// payables): a temporary installation with one company location LOC1 on the
// test backend, opened again as a restart or another running copy would,
// and readers of its tables and counters. Header only: each subsystem's
// fixture builds on it with its own catalogue.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"

namespace torq::ledger::testing {

// The text of a field value as a test compares it (texts trimmed on the right).
inline std::string textOf(const Value& value) {
    if (value.isText()) return std::string(utf8::trimRight(value.asString()));
    if (value.isNumber()) return value.asDecimal().toString();
    if (value.type() == Type::Date) return value.asDate().toDtos();
    if (value.type() == Type::Logical) return value.asBool() ? ".T." : ".F.";
    return "?";
}

class CompanyTest : public ::testing::Test {
  protected:
    // `folder`: the temporary folder's name before its random part.
    explicit CompanyTest(std::string folder) : folder_(std::move(folder)) {}

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (folder_ + "-XXXXXX")).string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        catalogue_ = makeCatalogue();
        installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
    }
    void TearDown() override {
        session_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // The catalogue of the installation SetUp makes; a test may add tables.
    virtual std::shared_ptr<db::Catalogue> makeCatalogue() const = 0;

    // A session of another running copy of the program on the same location.
    std::unique_ptr<db::Session> newSession() const {
        return std::make_unique<db::Session>(*location_);
    }
    // Closes the installation and opens it again, as a restart does.
    void reopen() {
        session_.reset();
        location_.reset();
        installation_.reset();
        installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, false));
        location_.emplace(*installation_, "LOC1");
        session_ = std::make_unique<db::Session>(*location_);
    }

    void setCounter(const std::string& company, const std::string& code, long long number) {
        db::changeCounter(
            *session_, shell::counterRow(company, code),
            [&](std::optional<long long>) -> std::optional<long long> { return number; });
    }
    std::optional<long long> counter(const std::string& company, const std::string& code) {
        return db::readCounter(*session_, shell::counterRow(company, code));
    }
    // Every row of a table with every field, deleted rows included when asked.
    std::vector<std::map<std::string, Value>> rows(const std::string& table,
                                                   bool withDeleted = false) {
        db::Session::SettingsGuard guard(*session_);
        session_->setDeleted(!withDeleted);
        db::Cursor& c = session_->use(table, "dump");
        std::vector<std::map<std::string, Value>> out;
        for (c.goTop(); !c.eof(); c.skip()) {
            std::map<std::string, Value> row;
            for (const db::FieldDecl& f : c.structure().fields) row[f.name] = c.value(f.name);
            row["_deleted"] = Value::logical(c.isDeleted());
            out.push_back(std::move(row));
        }
        session_->close("dump");
        return out;
    }
    // The live rows of a table whose `field` (trimmed) equals `value`.
    std::vector<std::map<std::string, Value>> rowsWhere(const std::string& table,
                                                        const std::string& field,
                                                        const std::string& value) {
        std::vector<std::map<std::string, Value>> out;
        for (auto& row : rows(table))
            if (textOf(row.at(field)) == value) out.push_back(std::move(row));
        return out;
    }

    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;

  private:
    std::string folder_;
};

}  // namespace torq::ledger::testing
