// What the sub-ledger journal benchmarks share: the ledger rows of their
// company, the panel's side that answers Yes, a listing written to PDF, and
// the run of a journal's listing and posting with its figures.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ledger/adjustment_rows.h"
#include "ledger/bench/sub_ledger_bench.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_company.h"
#include "ledger/journal_host.h"
#include "ledger/journal_hosts.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"

namespace torq::ledger::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The panel's side: every question answered Yes, what it says on stderr.
class YesPanelUi : public PanelUi {
  public:
    void show(const LedgerMessage& m) override { std::fprintf(stderr, "%s\n", m.text.c_str()); }
    bool ask(const LedgerMessage&) override { return true; }
    void preview(db::Session&, const std::string&, const std::string&) override {}
};

// The ledger of a journal bench's company, inside the caller's unit: the
// `accounts` (account and type), the integration row holding `integration`
// (the retained-earnings account and the journal's accounts) in a year of
// 12 periods, and the company row with fiscal year 2024 and the
// integration on.
inline void appendJournalLedger(db::Session& session, const char* company,
                                const std::vector<std::pair<const char*, const char*>>& accounts,
                                db::FieldValues integration) {
    db::Cursor& gl001 = session.use("gl001");
    for (const auto& [account, type] : accounts)
        gl001.append({{"gl100", Value::character(company)},
                      {"gl101", Value::character(account)},
                      {"gl103", Value::character(type)}});
    integration.insert(integration.begin(), {{"gl500", Value::character(company)},
                                             {"gl501", Value::numeric(Decimal::fromInt(3))}});
    session.use("gl005").append(integration);
    session.use("gl008").appendBlank();
    session.use("de001").append({{"de1g6", Value::numeric(Decimal::fromInt(12))},
                                 {"de1g7", Value::numeric(Decimal::fromInt(2024))},
                                 {"de1g9", Value::logical(true)}});
}

// The company of an adjustments journal bench, inside the caller's unit:
// appendJournalLedger with the control account `control` of `controlType`,
// the discount account 4900 and the retained earnings 3900 named in the
// integration as the table's defaults, and `count` discounts as the
// payment or receipt entry writes them (both accounts blank): the i-th for
// `party(i)` on `invoice(i)`, dated 1 January 2024 + i % 90, of -(1 + i %
// 20) CAN, with the remark `remark(i)`.
inline void appendAdjustmentsBench(db::Session& session, const char* company,
                                   const AdjustmentTable& table, const char* control,
                                   const char* controlType, int count,
                                   const std::function<std::string(int)>& party,
                                   const std::function<std::string(int)>& invoice,
                                   const std::function<std::string(int)>& remark) {
    appendJournalLedger(
        session, company,
        {{control, controlType}, {"4900", "INCOME"}, {"3900", "SHAREHOLDER'S EQUITY"}},
        {{"gl502", Value::character("3900")},
         {table.controlDefault, Value::character(control)},
         {table.offsetDefault, Value::character("4900")}});
    db::Cursor& rows = session.use(table.name);
    const Date first = Date::fromYmd(2024, 1, 1);
    for (int i = 0; i < count; ++i) {
        AdjustmentRow r;
        r.company = company;
        r.party = party(i);
        r.invoice = invoice(i);
        r.date = first.addDays(i % 90);
        r.amount = -Decimal::fromInt(1 + i % 20);
        r.currency = "CAN";
        r.remark = remark(i);
        rows.append(adjustmentRowValues(table, r));
    }
}

// The journal company of a bench: "BENCH MOTORS" run by CLERK.
inline JournalCompany benchJournalCompany(const char* company) {
    JournalCompany c;
    c.code = company;
    c.name = "BENCH MOTORS";
    c.address = "1 MAIN ST";
    c.userId = "CLERK";
    return c;
}

// A listing's preview that writes it to `pdf` through its layout, read
// from `layouts`, and counts its rows into `printed`.
inline std::function<void(db::Session&, const std::string&, const std::string&)> pdfListing(
    const std::filesystem::path& layouts, std::filesystem::path pdf, size_t& printed) {
    auto store = std::make_shared<report::LayoutStore>(std::vector<std::filesystem::path>{layouts});
    return [store, pdf, &printed](db::Session& s, const std::string& layout,
                                  const std::string& alias) {
        printed = size_t(s.cursor(alias).recordCount());
        report::SessionData rows(s, alias);
        report::renderPdf(store->load(layout), rows, pdf.string());
    };
}

// The journal `host` on the panel of `program`, in period 3: its listing,
// then the posting of every row it listed with the update journal. Prints
// `<p><name>_printed`, `_posted`, `_print_s`, `_posting_s` and their sum
// `_post_s`; returns the documents posted.
inline size_t runJournalBench(const char* p, const std::string& name, db::Session& session,
                              const std::string& program, const char* company,
                              CountingJournalHost& host, const size_t& printed) {
    YesPanelUi ui;
    host.setAsk([](const LedgerMessage&) { return true; });
    PanelCompany panelCompany;
    panelCompany.code = company;
    panelCompany.userId = "CLERK";
    panelCompany.country = "CAN";
    GlUpdatePanel panel(session, journalHost(program), host, ui, panelCompany);
    panel.setPeriod(3);
    const Clock::time_point startPrint = Clock::now();
    panel.firstClick();
    const double print = secondsSince(startPrint);
    const Clock::time_point startPost = Clock::now();
    panel.setUpdateJournal(true);
    panel.secondClick();
    const double post = secondsSince(startPost);
    const size_t posted = panel.lastPosting() ? panel.lastPosting()->documents.size() : size_t(0);
    const char* n = name.c_str();
    std::printf("%s%s_printed: %zu\n", p, n, printed);
    std::printf("%s%s_posted: %zu\n", p, n, posted);
    std::printf("%s%s_print_s: %.2f\n", p, n, print);
    std::printf("%s%s_posting_s: %.2f\n", p, n, post);
    std::printf("%s%s_post_s: %.2f\n", p, n, print + post);
    std::fflush(stdout);
    return posted;
}

}  // namespace torq::ledger::bench
