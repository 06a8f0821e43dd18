// Test support for the payment journal: the payables journal's company
// with three bank accounts in its chart (the default bank in gl503, the
// U.S. default in gl504, a third for payments that name their own), writers
// of waiting payments and of their cheques' bank items, and the journal's
// panel over its host.
#pragma once

#include <memory>
#include <string>

#include "pa_journal_fixture.h"
#include "payables/payment_journal_host.h"

namespace torq::payables::testing {

inline constexpr const char* kBank = "1000";       // gl503
inline constexpr const char* kUsBank = "1010";     // gl504
inline constexpr const char* kOtherBank = "1020";  // a payment's own pa407

class PaymentJournalTest : public PaJournalTest {
  protected:
    void SetUp() override;

    // A waiting payment as the payment save writes it; its record number.
    long long payment(const std::string& supplier, Date date, const char* amount,
                      const std::string& cheque, long long syncId, const std::string& bank = "",
                      const std::string& company = kCompany);
    // The "OUTSTANDING CHECK" item of a cheque written at payment time.
    void bankItem(long long syncId, const std::string& cheque, const char* amount,
                  const std::string& company = kCompany, const std::string& bank = kBank);
    // The panel of misc/pa800 over a fresh host, opened on 20 March 2024.
    std::unique_ptr<ledger::GlUpdatePanel> panel(const std::string& user = "CLERK");
    // The live rows of pa004.
    size_t waiting();
    // account=amount of a journal table's lines, in record order.
    std::string linesOf(const std::string& table = "gl003");

    std::unique_ptr<PaymentJournalHost> host_;
};

}  // namespace torq::payables::testing
