// Test support for the invoice save and posting: the receivable company
// with the ledger tables, a chart of the accounts the invoice lines use, an
// integration record naming them, integration on, and customer "S-000010".
#pragma once

#include <string>
#include <vector>

#include "ledger/integration_record.h"
#include "receivable_fixture.h"
#include "receivables/invoice_posting.h"
#include "receivables/invoice_save.h"

namespace torq::receivables::testing {

inline constexpr const char* kInvoiceCustomer = "S-000010";

// The accounts of the chart, by role.
inline constexpr const char* kSales = "4000";         // gl517, and the distribution account
inline constexpr const char* kOtherSales = "4010";    // a second distribution account
inline constexpr const char* kDiscount = "4900";      // gl518
inline constexpr const char* kFreight = "4100";       // gl519
inline constexpr const char* kGst = "2300";           // gl506
inline constexpr const char* kPst = "2310";           // gl507
inline constexpr const char* kQst = "2320";           // gl5b7
inline constexpr const char* kUsTax = "2330";         // gl509
inline constexpr const char* kCommissionDr = "6400";  // gl515
inline constexpr const char* kCommissionCr = "2400";  // gl514
inline constexpr const char* kWarrantyDr = "6500";    // gl5f9
inline constexpr const char* kWarrantyCr = "4500";    // gl5f7
inline constexpr const char* kRetained = "3900";      // gl502

// One journal line as posted: account and signed amount.
struct PostedLine {
    std::string account;
    std::string amount;
    friend bool operator==(const PostedLine&, const PostedLine&) = default;
};
std::ostream& operator<<(std::ostream& out, const PostedLine& line);

// The catalogue of the receivable tests with the ledger tables.
std::shared_ptr<db::Catalogue> invoiceCatalogue();
// The company as the posting sees it: kCompany, user "CLERK", Canada.
InvoicePostingCompany invoiceCompany();
// The worked example (see InvoiceTest) with a number drawn in `session`.
InvoiceEntry workedExample(db::Session& session, DocumentKind kind = DocumentKind::Invoice);

class InvoiceTest : public ReceivableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override;
    void SetUp() override;

    InvoicePostingCompany company() const;
    // The integration record as SetUp writes it.
    ledger::IntegrationRecord integration();
    void setIntegrationAccount(const std::string& field, const std::string& account);
    void setIntegrationSwitch(bool on);
    void setClosed(int period, bool closed);
    void lockAccount(const std::string& account, int lockPeriod);

    // The worked example: "S-000010", 1000.00, 10 %, freight 50.00, GST 5 %,
    // PST 8 %, SP1 at 2 %, distribution 4000 = 1000.00, dated 2024-03-12.
    InvoiceEntry workedExample(DocumentKind kind = DocumentKind::Invoice);

    // The current year's journal lines, in order.
    std::vector<PostedLine> postedLines();

    // Answers the save's questions, recording them.
    std::function<bool(const ledger::LedgerMessage&)> answer(bool yes);
    std::vector<std::string> asked_;
};

}  // namespace torq::receivables::testing
