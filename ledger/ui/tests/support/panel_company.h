// Test support for the sub-ledger journal panel: a company with its
// settings (fiscal year 2024 ending in December, current period 4), a small
// chart with the default accounts the journal screens read, a few documents
// of the stand-in journal host, a recording screen side, and helpers to read
// back what a posting wrote.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ledger/gl_update_panel.h"
#include "ledger/journal_test_host.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::ledger::paneltest {

inline constexpr const char* kCompany = "ABC";
inline constexpr const char* kBank = "1000";
inline constexpr const char* kReceivable = "1200";
inline constexpr const char* kPayables = "2000";
inline constexpr const char* kRetained = "3900";
inline constexpr const char* kSales = "4000";
inline constexpr const char* kExpense = "5000";
inline constexpr int kYear = 2024;
inline constexpr int kPeriod = 4;  // April 2024
// The environment variable naming the company folder for a helper process.
inline constexpr const char* kRootVariable = "TORQ_PANEL_TEST_ROOT";

using Row = std::map<std::string, Value>;

Date day(int month, int dayOfMonth);

// The company and user the panel works for.
PanelCompany panelCompany(const std::string& user = "CLERK");

// The catalogue of the panel tests: settings, counters, ledger, vehicles
// and the stand-in host's documents.
std::shared_ptr<db::Catalogue> panelCatalogue();

// The screen side, recorded: every box shown, every question asked (and
// answered from `answers`, No when it runs out), every preview with what
// its cursors held.
class RecordingUi : public PanelUi {
  public:
    struct Preview {
        std::string layout;
        std::string alias;
        long long rows = 0;
        Row header;
        std::vector<Row> details;
    };

    void show(const LedgerMessage& message) override { shown.push_back(message); }
    bool ask(const LedgerMessage& question) override;
    void preview(db::Session& session, const std::string& layout,
                 const std::string& detailAlias) override;
    void openIntegration(const std::string& field) override { opened.push_back(field); }

    std::vector<LedgerMessage> shown;
    std::vector<std::string> opened;  // the integration screen, opened on each field
    std::vector<LedgerMessage> asked;
    std::deque<bool> answers;
    std::vector<Preview> previews;
};

class PanelCompanyTest : public ::testing::Test {
  protected:
    PanelCompanyTest();
    ~PanelCompanyTest() override;

    db::Session& session() { return *session_; }
    const db::Location& location() const { return *location_; }
    const std::filesystem::path& root() const { return root_; }
    std::unique_ptr<db::Session> newSession() const;

    // The company and user the panel works for.
    PanelCompany company(const std::string& user = "CLERK") const;

    long long add(const std::string& table, const db::FieldValues& values) const;
    void change(const std::string& table, long long recno, const db::FieldValues& values) const;
    std::vector<Row> rows(const std::string& table) const;

    // A document of the stand-in host; returns its record number.
    long long document(const std::string& number, Date date, const char* amount,
                       const std::string& debit = kExpense,
                       const std::string& credit = kPayables) const;
    // Each document's posted mark, by document number.
    std::map<std::string, std::string> marks() const;
    // The company's journal lines of the current year: document number
    // (the control number) -> the number of lines.
    std::map<std::string, int> postedLines(const std::string& table = "gl003") const;

    void lockAccount(const std::string& account, const std::string& field, int period) const;
    void closePeriod(int flag) const;
    void setIntegrationSwitch(bool on) const;
    void setDefault(const std::string& field, const std::string& account) const;
    void setFiscalYear(int yearEndMonth, int fiscalYear) const;

    // Row counts and the contents of every table a step could write.
    std::map<std::string, std::vector<Row>> everyTable() const;

  private:
    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::ledger::paneltest
