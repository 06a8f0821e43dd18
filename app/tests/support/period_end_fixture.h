// A whole company folder of two companies for the month-end and year-end
// tests, with the program's passes, a fixed today and a progress that a
// test can cancel at the point it wants.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "shell/period_end.h"

namespace torq::app::testing {

inline constexpr const char* kCompany = "00001";
inline constexpr const char* kOtherCompany = "00002";

// Asks to stop once `stopWhen` says so, looked at after each change.
class StoppingProgress : public framework::RunProgress {
  public:
    std::function<bool(const StoppingProgress&)> stopWhen;
    std::vector<QString> statuses;
    // The bar's share at each of `statuses`, and each step named, in turn.
    std::vector<double> shares;
    std::vector<QString> steps;

  protected:
    void changed() override {
        const QString words = text();
        if (words.startsWith("Percent complete") &&
            (statuses.empty() || statuses.back() != words)) {
            statuses.push_back(words);
            shares.push_back(share());
        }
        if (!step().isEmpty() && (steps.empty() || steps.back() != step())) steps.push_back(step());
        if (stopWhen && stopWhen(*this)) requestStop();
    }
};

class PeriodEndTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Appends a row; returns its record number.
    long long add(const std::string& table, const db::FieldValues& values);
    // The live rows of `table` whose `field` holds `key` (trailing blanks
    // aside), in record order.
    std::vector<std::map<std::string, Value>> rows(const std::string& table,
                                                   const std::string& field,
                                                   const std::string& key);
    // Every row of `table`, deleted ones included.
    long long stored(const std::string& table);
    // The run of the connected company on `today`.
    shell::PeriodEndRun run(Date today, framework::RunProgress& progress);
    // Closes every table of the session and opens the folder again, so
    // that what the tests read comes from the files.
    void reopen();

    QTemporaryDir dir;
    std::filesystem::path root;
    std::shared_ptr<db::Catalogue> catalogue;
    std::unique_ptr<db::Installation> installation;
    std::unique_ptr<db::Location> location;
    std::unique_ptr<db::Session> session;
    shell::PeriodEndPasses passes;
};

Value text(const std::string& s);
Value number(const char* s);
Value whole(long long n);

}  // namespace torq::app::testing
