// Test support for the payables invoice journal: a company "ABC" (and its
// neighbour "ABCD") with a chart of a few accounts, the journal's default
// accounts in gl005, a fiscal calendar of year-end month 12 of 2024 with
// the ledger switched on, a supplier ACME1 "ACME SUPPLY", a stock vehicle
// and a deal's vehicle; writers of register rows; and the panel's
// recording side.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ledger/gl_update_panel.h"
#include "ledger/tests/support/panel_recording.h"
#include "payable_fixture.h"
#include "payables/pa_journal_host.h"

namespace torq::payables::testing {

inline constexpr const char* kVendor = "ACME1";
inline constexpr const char* kPayable = "2000";    // gl523
inline constexpr const char* kGst = "2310";        // gl510
inline constexpr const char* kPst = "2320";        // gl511
inline constexpr const char* kSalesTax = "2330";   // gl513
inline constexpr const char* kPurchases = "5000";  // gl520
inline constexpr const char* kDiscount = "4900";   // gl521
inline constexpr const char* kFreight = "5100";    // gl522
inline constexpr const char* kInventory = "1400";  // gl530
inline constexpr const char* kRetained = "3900";   // gl502
inline constexpr const char* kExpense = "6200";
inline constexpr const char* kOtherExpense = "6300";
inline constexpr const char* kStockVin = "2HGFC2F59JH000001";
inline constexpr const char* kDealVin = "1FTEW1EP5JFA00002";
inline constexpr const char* kNowhereVin = "3VWFE21C04M000003";

// What the panel and the listing showed.
using Shown = ledger::testing::ShownPrint;

// The fixture's catalogue: the payables with the ledger, customers, vehicles
// and receivables.
std::shared_ptr<db::Catalogue> paJournalCatalogue();

using RecordingUi = ledger::testing::RecordingPanelUi;

class PaJournalTest : public PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override;
    void SetUp() override;

    PaJournalCompany company(const std::string& user = "CLERK") const;
    ledger::PanelCompany panelCompany(const std::string& user = "CLERK") const;
    PaJournalSetup setup();
    // A document of ACME1 (or `supplier`) as the invoice entry stores it:
    // its register row and its line "  0" with `reference`; its record number.
    long long invoice(const RegisterRow& row, const std::string& reference = "INV-778",
                      DocumentKind kind = DocumentKind::Invoice);
    // A row of A 100.00, GST 5.00, PST 7.00, total 112.00, dated 2024-03-12.
    RegisterRow plain(const std::string& control = "1000000") const;
    // ACME1's INV-778: 1000.00, GST 50.00, PST 80.00, line 6200 1080.00.
    RegisterRow acme() const;
    void setIntegration(const std::string& field, const std::string& account);
    void setSwitch(bool on);
    // The journal lines of a table as account=amount, in record order.
    std::vector<std::map<std::string, Value>> journal(const std::string& table = "gl003");
    std::map<std::string, Value> account(const std::string& code);
    // Preview, then OK with "Update Journal" ticked in `period`.
    static void previewAndPost(ledger::GlUpdatePanel& p, Date start, Date end, int period = 3);

    RecordingUi ui;
    std::string country_ = "CAN";
    std::string options_;
};

// "6200=100.00;2000=-112.00" for the lines.
std::string linesText(const std::vector<PaLedgerLine>& lines);

}  // namespace torq::payables::testing
