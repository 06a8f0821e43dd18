// Speed of filling and validating the field metadata over a company of 100
// tables of 30 fields and 2 tags each (3,000 fields): prints the seconds of
// the first fill of a new installation (`validate_first_s`, target 10) and
// of a whole validation run over the filled dictionary (`validate_again_s`,
// target 2), on SQLite; then, with TORQ_TEST_PG naming a server, the same
// figures with the prefix "pg_".
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/metamgr.h"
#include "framework/message_service.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

constexpr int kTables = 100;
constexpr int kFields = 30;

// Answers every box with OK and shows nothing.
class QuietMessages : public framework::MessageService {
  public:
    int messageBox(const QString&, int, const QString&) override {
        return framework::mb::kAnswerOk;
    }
    void notice(const QString&, int) override {}
    void beep() override {}
};

std::shared_ptr<db::Catalogue> benchCatalogue() {
    auto c = std::make_shared<db::Catalogue>();
    dictionary::declareDictionaryTables(*c);
    for (int t = 0; t < kTables; ++t) {
        std::vector<db::FieldDecl> fields;
        for (int f = 0; f < kFields; ++f) {
            const std::string name = "f" + std::to_string(t) + "_" + std::to_string(f);
            fields.push_back(
                f % 3 == 0 ? db::FieldDecl::numeric(name, 10, 2)
                           : db::FieldDecl::character(name, 20, f % 2 ? "" : "Field " + name));
        }
        const std::string table = "b" + std::to_string(t);
        c->declare(
            db::DatabaseKind::Company,
            db::TableDecl(table, fields,
                          {{"K1", fields[1].name}, {"K2", "UPPER(" + fields[2].name + ")"}}));
    }
    return c;
}

double seconds(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool report(const char* p, const char* backend) {
    bool ok = true;
    {
        QuietMessages messages;
        testing::BenchInstallation bench("torq-bench-mdx", backend, benchCatalogue());
        db::Location& location = bench.location;
        dictionary::syncCatalogue(location);
        dictionary::addMetadataProducts(location);
        auto start = std::chrono::steady_clock::now();
        ok = dictionary::fillMetadata(location, &messages);
        std::printf("%svalidate_first_s: %.2f\n", p, seconds(start));
        auto meta = dictionary::MetaMgr::create(location, &messages);
        if (!meta) return false;
        start = std::chrono::steady_clock::now();
        ok = meta->Validate() && ok;
        std::printf("%svalidate_again_s: %.2f\n", p, seconds(start));
    }
    return ok;
}

}  // namespace

int main() {
    return testing::reportOnEachBackend(report);
}
