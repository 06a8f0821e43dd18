// Test support for the service tables: a temporary installation with the
// service and counter tables, and small writers of repair orders with their
// lines into any generation.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "service/oe100.h"
#include "service/ro_generations.h"

namespace torq::service {
// Generations as test failures show them: "current", "history" or the year.
inline void PrintTo(const Generation& generation, std::ostream* os) {
    *os << generation.describe();
}
}  // namespace torq::service

namespace torq::service::testing {

inline constexpr const char* kCompany = "SRV";
inline constexpr const char* kOtherCompany = "SRVX";
inline constexpr int kCurrentYear = 2024;

std::shared_ptr<db::Catalogue> serviceCatalogue();

// A document to write: its header fields beyond company and number, and
// its lines. Each line gives its fields beyond company and number.
struct TestDocument {
    std::string number;
    db::FieldValues header;
    std::vector<db::FieldValues> labour;
    std::vector<db::FieldValues> parts;
    std::vector<db::FieldValues> products;
};

// A closed document with `lines` lines of each kind, closed on `closed`
// and posted when asked.
TestDocument closedDocument(const std::string& number, Date closed, bool posted, int lines = 2);

// Writes the document into `generation` of `session` under `company`, in one
// unit of work.
void writeDocument(db::Session& session, const TestDocument& doc,
                   Generation generation = Generation::current(),
                   const std::string& company = kCompany);
// Writes many documents in one unit of work.
void writeDocuments(db::Session& session, const std::vector<TestDocument>& docs,
                    Generation generation = Generation::current(),
                    const std::string& company = kCompany);

// Where a document shows: for every generation holding its header or a line
// (live rows of the company), the header count and the line counts of the
// three line tables.
struct Presence {
    int headers = 0;
    int labour = 0;
    int parts = 0;
    int products = 0;
    friend bool operator==(const Presence&, const Presence&) = default;
};
std::map<std::string, Presence> whereIs(db::Session& session, const std::string& number,
                                        int currentYear = kCurrentYear,
                                        const std::string& company = kCompany);
// The same for every document at once: document number -> generation
// ("current", "history" or the year) -> what it has there.
using Census = std::map<std::string, std::map<std::string, Presence>>;
Census census(db::Session& session, int currentYear = kCurrentYear,
              const std::string& company = kCompany);

class ServiceTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A session on an installation opened afresh on the same folder, as a
    // restart or another running copy would.
    std::unique_ptr<db::Session> newSession() const;
    // Closes every session and database and opens them again.
    void reopen();

    // The close-out context of kCompany in kCurrentYear.
    CloseOutContext context() const;

    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::service::testing
