// The invoice test company.
#include "invoice_company.h"

#include <ostream>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "receivables/receivable_numbers.h"

namespace torq::receivables::testing {

// Lets a failed comparison print a posted line as account and amount instead of raw bytes. It has
// to stay in the namespace of PostedLine, where the test library looks for it.
std::ostream& operator<<(std::ostream& out, const PostedLine& line) {
    return out << line.account << " " << line.amount;
}

// The receivable tables alone are not enough for posting, so the ledger's tables are declared on
// top of them in the same catalogue.
std::shared_ptr<db::Catalogue> invoiceCatalogue() {
    auto catalogue = receivableCatalogue();
    ledger::declareTables(*catalogue);
    return catalogue;
}

std::shared_ptr<db::Catalogue> InvoiceTest::makeCatalogue() const {
    return invoiceCatalogue();
}

// Fills in what posting an invoice reads: accounts, integration accounts, period flags, the
// settings switch and a customer. The base set-up comes first because it provides the session.
void InvoiceTest::SetUp() {
    ReceivableTest::SetUp();
    db::Cursor& gl001 = session_->use("gl001", "setup");
    // Both companies get identical accounts, so a lookup by account alone would find two rows; the
    // company code has to be part of it.
    for (const char* company : {kCompany, kOtherCompany})
        for (const auto& [account, type] : std::vector<std::pair<const char*, const char*>>{
                 {kReceivable, "CURRENT ASSETS"},
                 {kSales, "INCOME"},
                 {kOtherSales, "INCOME"},
                 {kDiscount, "INCOME"},
                 {kFreight, "INCOME"},
                 {kGst, "CURRENT LIABILITIES"},
                 {kPst, "CURRENT LIABILITIES"},
                 {kQst, "CURRENT LIABILITIES"},
                 {kUsTax, "CURRENT LIABILITIES"},
                 {kCommissionDr, "EXPENSE"},
                 {kCommissionCr, "CURRENT LIABILITIES"},
                 {kWarrantyDr, "EXPENSE"},
                 {kWarrantyCr, "INCOME"},
                 {kRetained, "SHAREHOLDER'S EQUITY"}})
            gl001.append({{"gl100", Value::character(company)},
                          {"gl101", Value::character(account)},
                          {"gl102", Value::character(std::string("ACCOUNT ") + account)},
                          {"gl103", Value::character(type)}});
    session_->close("setup");
    db::Cursor& gl005 = session_->use("gl005", "setup");
    // Also written for both companies, which is why setIntegrationAccount has to search for its
    // row.
    for (const char* company : {kCompany, kOtherCompany})
        gl005.append({{"gl500", Value::character(company)},
                      {"gl501", Value::numeric(Decimal::fromInt(3))},
                      {"gl502", Value::character(kRetained)},
                      {"gl505", Value::character(kReceivable)},
                      {"gl506", Value::character(kGst)},
                      {"gl507", Value::character(kPst)},
                      {"gl509", Value::character(kUsTax)},
                      {"gl514", Value::character(kCommissionCr)},
                      {"gl515", Value::character(kCommissionDr)},
                      {"gl517", Value::character(kSales)},
                      {"gl518", Value::character(kDiscount)},
                      {"gl519", Value::character(kFreight)}});
    session_->close("setup");
    db::Cursor& gl008 = session_->use("gl008", "setup");
    // One blank row is enough: setClosed goes to the first row and replaces a flag there, so a row
    // must already exist.
    gl008.appendBlank();
    session_->close("setup");
    db::Cursor& de001 = session_->use("de001", "setup");
    // Starts with the switch on. setIntegrationSwitch later changes the same field in the first
    // row of this table.
    de001.append({{"de1g9", Value::logical(true)}});
    session_->close("setup");
    db::Cursor& cu001 = session_->use("cu001", "setup");
    cu001.append({{"cu100", Value::character(kCompany)},
                  {"cu1d9", Value::character(kInvoiceCustomer)},
                  {"cu102", Value::character("JANE")},
                  {"cu103", Value::character("Q")},
                  {"cu104", Value::character("DOE")}});
    session_->close("setup");
}

InvoicePostingCompany InvoiceTest::company() const {
    return invoiceCompany();
}

InvoicePostingCompany invoiceCompany() {
    InvoicePostingCompany c;
    c.company = kCompany;
    c.userId = "CLERK";
    c.dealerType = "NV";
    c.country = "CAN";
    return c;
}

// The result is dereferenced without a check, so the integration row of kCompany must exist; the
// set-up adds it.
ledger::IntegrationRecord InvoiceTest::integration() {
    return *ledger::readIntegrationRecord(*session_, kCompany);
}

void InvoiceTest::setIntegrationAccount(const std::string& field, const std::string& account) {
    db::Cursor& gl005 = session_->use("gl005", "setup");
    // Walks from the top because the table holds a row for each company, and the change must not
    // land on the other one.
    gl005.goTop();
    while (!gl005.eof() && gl005.text("gl500") != kCompany) gl005.skip();
    gl005.replace(field, account);
    session_->close("setup");
}

void InvoiceTest::setIntegrationSwitch(bool on) {
    db::Cursor& de001 = session_->use("de001", "setup");
    de001.goTop();
    de001.replace("de1g9", on);
    session_->close("setup");
}

void InvoiceTest::setClosed(int period, bool closed) {
    db::Cursor& gl008 = session_->use("gl008", "setup");
    gl008.goTop();
    // The field name depends on the year and the period. Only the current year's flags can be
    // changed from here.
    gl008.replace(ledger::closedFlagField(ledger::FiscalYear::Current, period), closed);
    session_->close("setup");
}

void InvoiceTest::lockAccount(const std::string& account, int lockPeriod) {
    db::Cursor& gl001 = session_->use("gl001", "setup");
    // The search below needs this order, as its key is the company followed by the account.
    gl001.setOrder("GL001A");
    std::string key = kCompany;
    // The company part of the key has a fixed width of five, so the code is padded with blanks
    // before the account is appended. Unpadded, a shorter code would shift the account and the
    // search would miss.
    key.resize(5, ' ');
    // A missing account ends this helper before the lock is written to some other row. The calling
    // test itself carries on after the failure.
    ASSERT_TRUE(gl001.seek(key + account));
    gl001.replace("gl1d9", Value::numeric(Decimal::fromInt(lockPeriod)));
    session_->close("setup");
}

InvoiceEntry InvoiceTest::workedExample(DocumentKind kind) {
    return testing::workedExample(*session_, kind);
}

// Builds the entry with session as its only outside need, so it also serves tests that do not
// derive from InvoiceTest.
InvoiceEntry workedExample(db::Session& session, DocumentKind kind) {
    InvoiceEntry e;
    e.document.kind = kind;
    RegisterRow& r = e.document.row;
    r.company = kCompany;
    r.customer = kInvoiceCustomer;
    // The number is obtained from the session and not fixed, so a test should read it from the
    // entry it got back.
    r.document = get_invoice_number(session, kCompany);
    r.date = day(2024, 3, 12);
    r.currency = "CAN";
    r.province = "ON";
    r.salesperson = "SP1";
    r.distributionAccounts[0] = kSales;
    e.document.reference = "REF-1";
    e.document.receivableAccount = kReceivable;
    // Only the inputs are filled in; the discount, tax and total amounts are left for a
    // recalculation. With these rates they come to 100.00, 47.50, 76.00 and a total of 1073.50.
    e.figures.amount = money("1000.00");
    e.figures.discountPercent = money("10.00");
    e.figures.freight = money("50.00");
    e.figures.gstPercent = money("5.00");
    e.figures.pstPercent = money("8.00");
    e.figures.commissionPercent = money("2.00");
    // The distribution covers the full amount of 1000.00 before the discount, not the 900.00 after
    // it.
    e.figures.distribution[0] = money("1000.00");
    e.tax.companyProvince = "ON";
    e.period = 3;
    return e;
}

// Returns the current year's journal rows in the order rows() gives them. Amounts become text with
// two decimals, so a test can compare them with plain strings such as "47.50".
std::vector<PostedLine> InvoiceTest::postedLines() {
    std::vector<PostedLine> lines;
    const auto year = ledger::FiscalYear::Current;
    for (const auto& row : rows(ledger::journalTable(year)))
        lines.push_back({textOf(row.at(ledger::journalField(year, 1))),
                         row.at(ledger::journalField(year, 7)).asDecimal().toString(2)});
    return lines;
}

// Gives the same answer to every question and first notes its text in asked_, so a test can check
// what was asked. The function holds a pointer to the fixture and must not be called after the
// test has ended.
std::function<bool(const ledger::LedgerMessage&)> InvoiceTest::answer(bool yes) {
    return [this, yes](const ledger::LedgerMessage& m) {
        asked_.push_back(m.text);
        return yes;
    };
}

}  // namespace torq::receivables::testing
