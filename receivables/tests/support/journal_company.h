// Test support for the receivable journals on the journal panel: the
// invoice test company with a fiscal calendar (year-end month 12 of 2024,
// so period 3 is MAR'24), a bank account 1010 in the chart and gl503 set,
// the panel's recording side, and writers of register rows and receipts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "invoice_company.h"
#include "ledger/gl_update_panel.h"
#include "ledger/tests/support/panel_recording.h"
#include "receivables/ar_journal_hosts.h"

namespace torq::receivables::testing {

inline constexpr const char* kChequeBank = "1010";
inline constexpr const char* kDefaultBank = "1000";  // gl503
inline constexpr const char* kUsBank = "1020";       // gl504

// What the panel and a host showed: messages, questions and previews, each
// preview with its header and the listed rows' fields.
using Shown = ledger::testing::ShownPrint;
using RecordingUi = ledger::testing::RecordingPanelUi;
using ledger::testing::readPrint;

class JournalTest : public InvoiceTest {
  protected:
    void SetUp() override;

    ArJournalCompany journalCompany(const std::string& user = "CLERK") const;
    ledger::PanelCompany panelCompany(const std::string& user = "CLERK") const;

    // A register row of `amount` (no taxes) for the company's customer,
    // written with its document line; its record number.
    long long invoice(const std::string& document, const char* amount, Date date = day(2024, 3, 12),
                      const std::string& company = kCompany,
                      const std::string& customer = kInvoiceCustomer);
    // A receipt written straight into ar004 (and its applications into
    // ar005); its record number.
    long long receipt(const char* amount, const std::string& company = kCompany,
                      const std::string& flag = " ", Date date = day(2024, 3, 12),
                      const std::string& bank = "");
    std::string registerMark(long long recno);
    std::vector<long long> liveReceipts();
    void setCountry(const std::string& country) { country_ = country; }

    RecordingUi ui;
    std::string country_ = "CAN";
    std::string options_;
    long long sync_ = 500;
};

}  // namespace torq::receivables::testing
