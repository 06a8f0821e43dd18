// The payables invoice journal's test company.
#include "pa_journal_fixture.h"

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "receivables/receivable_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables::testing {
namespace {

// Gives the invoice journal a company whose documents can be previewed and posted to the ledger.
// SetUp writes the chart, default accounts, fiscal settings, supplier and vehicles; plain and acme
// make register rows, and invoice stores them. The company, panelCompany and setup builders read
// country_ and options_ when called, so a test sets those first. previewAndPost then drives the
// panel, and journal and account read back what was posted.
Value text(const std::string& t) {
    return Value::character(t);
}

}  // namespace

std::shared_ptr<db::Catalogue> PaJournalTest::makeCatalogue() const {
    return paJournalCatalogue();
}

// Starts from the payable catalogue and adds the tables of the four other modules, since a posting
// test touches rows from all of them.
std::shared_ptr<db::Catalogue> paJournalCatalogue() {
    auto catalogue = payableCatalogue();
    ledger::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    receivables::declareTables(*catalogue);
    return catalogue;
}

void PaJournalTest::SetUp() {
    // The base set-up comes first because the rows below need its session.
    PayableTest::SetUp();
    db::Cursor& gl001 = session_->use("gl001", "setup");
    const std::vector<std::pair<const char*, const char*>> chart = {
        {kPayable, "CURRENT LIABILITIES"},
        {kGst, "CURRENT LIABILITIES"},
        {kPst, "CURRENT LIABILITIES"},
        {kSalesTax, "CURRENT LIABILITIES"},
        {kPurchases, "EXPENSE"},
        {kDiscount, "INCOME"},
        {kFreight, "EXPENSE"},
        {kInventory, "CURRENT ASSETS"},
        {kRetained, "EQUITY"},
        {kExpense, "EXPENSE"},
        {kOtherExpense, "EXPENSE"}};
    // Both companies get the same account codes, so a reader or posting that overlooks gl100 finds
    // or changes the wrong company's row.
    for (const char* c : {kCompany, kOtherCompany})
        for (const auto& [code, type] : chart)
            gl001.append({{"gl100", text(c)},
                          {"gl101", text(code)},
                          {"gl102", text(std::string("ACCOUNT ") + code)},
                          {"gl103", text(type)}});
    session_->close("setup");
    db::Cursor& gl005 = session_->use("gl005", "setup");
    // The defaults point at accounts of the chart above; a code changed in one place has to be
    // changed in the other.
    for (const char* c : {kCompany, kOtherCompany})
        gl005.append({{"gl500", text(c)},
                      {"gl501", Value::numeric(Decimal::fromInt(3))},
                      {"gl502", text(kRetained)},
                      {"gl510", text(kGst)},
                      {"gl511", text(kPst)},
                      {"gl513", text(kSalesTax)},
                      {"gl520", text(kPurchases)},
                      {"gl521", text(kDiscount)},
                      {"gl522", text(kFreight)},
                      {"gl523", text(kPayable)},
                      {"gl530", text(kInventory)}});
    session_->close("setup");
    // gl008 starts with one blank record instead of being empty.
    session_->use("gl008", "setup").appendBlank();
    session_->close("setup");
    db::Cursor& de001 = session_->use("de001", "setup");
    de001.goTop();
    // Makes sure there is a record for replace to fill; setSwitch later relies on it being there.
    if (de001.eof()) de001.appendBlank();
    de001.replace({{"de100", text(kCompany)},
                   {"de1g6", Value::numeric(Decimal::fromInt(12))},
                   {"de1g7", Value::numeric(Decimal::fromInt(2024))},
                   {"de1g9", Value::logical(true)}});
    session_->close("setup");
    session_->use("su001", "setup")
        .append(
            {{"su100", text(kCompany)}, {"su101", text(kVendor)}, {"su102", text("ACME SUPPLY")}});
    session_->close("setup");
    // Together with the deal below this gives three cases for a VIN: kStockVin is in ve001,
    // kDealVin only in cu001, and kNowhereVin in neither.
    session_->use("ve001", "setup")
        .append({{"ve100", text("SEQ1")}, {"ve107", text(kStockVin)}, {"ve111", text("S1001")}});
    session_->close("setup");
    session_->use("cu001", "setup")
        .append({{"cu100", text(kCompany)}, {"cu101", text(kDealVin)}, {"cu1k3", text("SEQ9")}});
    session_->close("setup");
}

PaJournalCompany PaJournalTest::company(const std::string& user) const {
    PaJournalCompany c;
    c.code = kCompany;
    c.name = "MAPLE MOTORS";
    c.address = "12 KING STREET EAST";
    c.country = country_;
    c.userId = user;
    c.companyOptions = options_;
    return c;
}

ledger::PanelCompany PaJournalTest::panelCompany(const std::string& user) const {
    return ledger::testing::panelCompanyOf(kCompany, country_, user);
}

// Reads the default accounts from gl005 at the time of the call, so setIntegration has to be
// called before it. Without a record for the company the accounts keep their defaults.
PaJournalSetup PaJournalTest::setup() {
    PaJournalSetup s;
    s.company = kCompany;
    s.country = country_;
    s.companyOptions = options_;
    if (const auto record = ledger::readIntegrationRecord(*session_, kCompany))
        s.accounts = *record;
    return s;
}

long long PaJournalTest::invoice(const RegisterRow& row, const std::string& reference,
                                 DocumentKind kind) {
    RegisterDocument d;
    d.kind = kind;
    d.row = row;
    d.reference = reference;
    // The flag follows country_, so a test for a US company changes country_ before storing its
    // documents.
    d.usCompany = country_ == "USA";
    return add_register_document(*session_, d);
}

// The parts add up to the total: 100.00 + 5.00 + 7.00 = 112.00. No account line is set, which
// leaves the row without an expense account of its own.
RegisterRow PaJournalTest::plain(const std::string& control) const {
    RegisterRow r;
    r.company = kCompany;
    r.supplier = kVendor;
    r.control = control;
    r.date = day(2024, 3, 12);
    r.amount = money("100.00");
    r.gst = money("5.00");
    r.pst = money("7.00");
    r.total = money("112.00");
    r.currency = "CAN";
    r.province = "ON";
    return r;
}

// Keeps the supplier, date, province and default control number of plain().
RegisterRow PaJournalTest::acme() const {
    RegisterRow r = plain();
    r.amount = money("1000.00");
    r.gst = money("50.00");
    r.pst = money("80.00");
    r.total = money("1130.00");
    // The line holds the amount with PST but without GST: 1000.00 + 80.00 = 1080.00, and with the
    // 50.00 of GST that makes the total of 1130.00.
    r.line(1) = {kExpense, money("1080.00"), ""};
    return r;
}

// Walks all of gl005 but changes only kCompany's record, so kOtherCompany keeps the defaults from
// SetUp.
void PaJournalTest::setIntegration(const std::string& field, const std::string& account) {
    db::Cursor& gl005 = session_->use("gl005", "setup");
    for (gl005.goTop(); !gl005.eof(); gl005.skip())
        if (textOf(gl005.value("gl500")) == kCompany) gl005.replace(field, account);
    session_->close("setup");
}

// Changes the settings record written by SetUp, where the switch starts as on.
void PaJournalTest::setSwitch(bool on) {
    db::Cursor& de001 = session_->use("de001", "setup");
    de001.goTop();
    de001.replace("de1g9", Value::logical(on));
    session_->close("setup");
}

std::vector<std::map<std::string, Value>> PaJournalTest::journal(const std::string& table) {
    // Returns whole rows of every company, so a line posted to the wrong company shows up as well.
    return rows(table);
}

// Filters by company because the same code exists for both. A missing account gives an empty map,
// on which a later at() throws.
std::map<std::string, Value> PaJournalTest::account(const std::string& code) {
    for (auto& row : rowsWhere("gl001", "gl101", code))
        if (textOf(row.at("gl100")) == kCompany) return row;
    return {};
}

// The dates are set before the first click, which makes the preview; the tick and the period are
// set between the clicks, so they count for the second one only.
void PaJournalTest::previewAndPost(ledger::GlUpdatePanel& p, Date start, Date end, int period) {
    p.setStart(start);
    p.setEnd(end);
    p.firstClick();
    p.setUpdateJournal(true);
    p.setPeriod(period);
    p.secondClick();
}

// Keeps the order of the lines and prints two decimals, so a test can compare a whole posting as
// one string. No lines give an empty string.
std::string linesText(const std::vector<PaLedgerLine>& lines) {
    std::string out;
    for (const PaLedgerLine& l : lines) {
        // The separator goes in front of every line but the first, so none trails at the end.
        if (!out.empty()) out += ";";
        out += l.account + "=" + l.amount.toString(2);
    }
    return out;
}

}  // namespace torq::payables::testing
