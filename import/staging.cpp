// The staging table: its exclusive open, the checking read and the load.
#include "import/staging.h"

#include <memory>
#include <optional>

#include "import/import_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/text/delimited_file.h"
#include "platform/text/fixed_file.h"
#include "platform/value/utf8.h"

namespace torq::import {

namespace {

constexpr const char* kAlias = "io002_staging";

// The records of a file in one of the three forms.
class FileRecords {
  public:
    FileRecords(const std::filesystem::path& path, FileForm form) {
        if (form == FileForm::Fixed)
            fixed_.emplace(path);
        else
            delimited_.emplace(path, form == FileForm::Tab ? '\t' : ',');
    }
    bool next(text::Record& record) {
        return fixed_ ? fixed_->next(record) : delimited_->next(record);
    }

  private:
    std::optional<text::DelimitedReader> delimited_;
    std::optional<text::FixedReader> fixed_;
};

void note(StageResult& result, BadLine bad) {
    ++result.badLineCount;
    if (result.badLines.size() < kBadLinesListed) result.badLines.push_back(std::move(bad));
}

}  // namespace

std::string describe(const BadLine& bad) {
    std::string out = "line " + std::to_string(bad.line) + ", column " + std::to_string(bad.column);
    if (!bad.field.empty()) out += " (" + bad.field + ")";
    return out + ": " + bad.problem;
}

StagingTable::StagingTable(db::Session& session)
    : session_(session), cursor_(&session.use("io002", kAlias, db::OpenMode::Exclusive)) {}

StagingTable::~StagingTable() {
    try {
        session_.close(kAlias);
    } catch (...) {
        // Leaving on an error: the session drops the cursor with itself.
    }
}

db::Cursor& StagingTable::rows() {
    cursor_->clearOrder();
    return *cursor_;
}

StageResult StagingTable::stage(const std::filesystem::path& path, FileForm form,
                                const RecordCheck& check) {
    StageResult result;
    {
        FileRecords records(path, form);
        text::Record record;
        std::vector<BadLine> bad;
        try {
            while (records.next(record)) {
                if (!check) continue;
                bad.clear();
                check(record, bad);
                if (!bad.empty()) note(result, bad.front());
            }
        } catch (const text::TextError& e) {
            if (e.line() == 0) throw;
            note(result, {e.line(), e.column(), {}, e.reason()});
        }
    }
    if (!result.ok()) return result;

    db::Cursor& io002 = *cursor_;
    io002.zap();
    FileRecords records(path, form);
    text::Record record;
    io002.appendRows([&](std::vector<Value>& row) {
        if (!records.next(record)) return false;
        const size_t n = std::min(record.values.size(), size_t(kStagingColumns));
        for (size_t k = 0; k < n; ++k)
            row.push_back(
                Value::character(std::string(utf8::leftChars(record.values[k], kStagingWidth))));
        ++result.rows;
        return true;
    });
    return result;
}

}  // namespace torq::import
