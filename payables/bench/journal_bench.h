// What the payables journal benchmarks share: the catalogue of their
// company, zero-filled numbers, a quiet panel side, the seconds a step
// takes, the journal panel's two clicks over March 2024, timed, and a
// run's company, removed with what the run made (its folder and its server
// schemas) when the run is done.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "ledger/gl_update_panel.h"
#include "ledger/journal_company.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::payables::bench {

// The tables a payables journal reads and writes, and those it looks up.
inline std::shared_ptr<db::Catalogue> journalCatalogue() {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    return catalogue;
}

// `n` with leading zeros up to `width` digits.
inline std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

// The panel's screen side: messages to stderr, every question answered
// Yes, no preview.
class QuietPanel : public ledger::PanelUi {
  public:
    void show(const ledger::LedgerMessage& m) override {
        std::fprintf(stderr, "%s\n", m.text.c_str());
    }
    bool ask(const ledger::LedgerMessage&) override { return true; }
    void preview(db::Session&, const std::string&, const std::string&) override {}
};

inline double seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The journal's company BENCH MOTORS of `code`, in Canada, for CLERK.
inline ledger::JournalCompany journalCompany(const char* code) {
    ledger::JournalCompany company;
    company.code = code;
    company.name = "BENCH MOTORS";
    company.country = "CAN";
    company.userId = "CLERK";
    return company;
}

// The company's fiscal settings inside the caller's unit: the ledger's
// control row, and a year of 12 periods, 2024, with its period ends.
inline void addFiscalSettings(db::Session& session, const Value& company) {
    session.use("gl008").appendBlank();
    db::Cursor& de001 = session.use("de001");
    de001.goTop();
    if (de001.eof()) de001.appendBlank();
    de001.replace({{"de100", company},
                   {"de1g6", Value::numeric(Decimal::fromInt(12))},
                   {"de1g7", Value::numeric(Decimal::fromInt(2024))},
                   {"de1g9", Value::logical(true)}});
}

// The panel's company as the journal's: code, name, country and user.
inline ledger::PanelCompany panelCompanyOf(const ledger::JournalCompany& company) {
    ledger::PanelCompany panel;
    panel.code = company.code;
    panel.name = company.name;
    panel.country = company.country;
    panel.userId = company.userId;
    return panel;
}

// The seconds of the first click (the listing) and of the second (OK with
// "Update Journal" ticked, into period 3), the dates March 2024.
struct PanelSeconds {
    double listing = 0;
    double ok = 0;
};
inline PanelSeconds timeListingAndOk(ledger::GlUpdatePanel& panel) {
    PanelSeconds s;
    panel.setStart(Date::fromYmd(2024, 3, 1));
    panel.setEnd(Date::fromYmd(2024, 3, 31));
    s.listing = seconds([&] { panel.firstClick(); });
    panel.setUpdateJournal(true);
    panel.setPeriod(3);
    s.ok = seconds([&] { panel.secondClick(); });
    return s;
}

// One run's company on `backend`: the installation created over the
// journal catalogue, its location LOC1 and a session, removed whole when
// the run is done.
using BenchCompany = torq::testing::BenchInstallation;

// A run's company in a new folder under the temporary folder, named
// `name` and a unique ending; none when no folder can be made.
inline std::unique_ptr<BenchCompany> newBenchCompany(const char* name, const char* backend) {
    try {
        return std::make_unique<BenchCompany>(name, backend, journalCatalogue());
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

}  // namespace torq::payables::bench
