// The receivable journals' test company and the panel's recording side.
#include "journal_company.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_register.h"

namespace torq::receivables::testing {

void JournalTest::SetUp() {
    InvoiceTest::SetUp();
    db::Cursor& de001 = session_->use("de001", "setup");
    de001.goTop();
    de001.replace("de1g6", Value::numeric(Decimal::fromInt(12)));
    de001.replace("de1g7", Value::numeric(Decimal::fromInt(2024)));
    session_->close("setup");
    db::Cursor& gl001 = session_->use("gl001", "setup");
    for (const char* company : {kCompany, kOtherCompany})
        for (const char* account : {kChequeBank, kDefaultBank, kUsBank})
            gl001.append({{"gl100", Value::character(company)},
                          {"gl101", Value::character(account)},
                          {"gl102", Value::character(std::string("BANK ") + account)},
                          {"gl103", Value::character("CURRENT ASSETS")}});
    session_->close("setup");
    setIntegrationAccount("gl503", kDefaultBank);
    setIntegrationAccount("gl504", kUsBank);
}

ArJournalCompany JournalTest::journalCompany(const std::string& user) const {
    ArJournalCompany c;
    c.code = kCompany;
    c.name = "MAPLE MOTORS";
    c.address = "12 KING STREET EAST";
    c.country = country_;
    c.userId = user;
    c.dealerType = "NV";
    c.companyOptions = options_;
    return c;
}

ledger::PanelCompany JournalTest::panelCompany(const std::string& user) const {
    return ledger::testing::panelCompanyOf(kCompany, country_, user);
}

long long JournalTest::invoice(const std::string& document, const char* amount, Date date,
                               const std::string& company, const std::string& customer) {
    RegisterDocument d;
    d.row.company = company;
    d.row.customer = customer;
    d.row.document = document;
    d.row.date = date;
    d.row.amount = money(amount);
    d.row.total = money(amount);
    d.row.currency = "CAN";
    d.row.province = "ON";
    d.reference = "REF-" + document;
    d.receivableAccount = kReceivable;
    return add_register_document(*session_, d);
}

long long JournalTest::receipt(const char* amount, const std::string& company,
                               const std::string& flag, Date date, const std::string& bank) {
    const long long sync = ++sync_;
    db::Cursor& ar004 = session_->use("ar004", "setup");
    ar004.append({{"ar400", Value::character(company)},
                  {"ar401", Value::character(kInvoiceCustomer)},
                  {"ar402", Value::date(date)},
                  {"ar403", Value::numeric(money(amount))},
                  {"ar404", Value::character("CAN")},
                  {"ar405", Value::character(std::to_string(sync))},
                  {"ar406", Value::numeric(Decimal::fromInt(sync))},
                  {"ar407", Value::character(flag)},
                  {"ar408", Value::character(bank)}});
    const long long recno = ar004.recno();
    session_->close("setup");
    return recno;
}

std::string JournalTest::registerMark(long long recno) {
    return register_row_at(*session_, recno)->posted;
}

std::vector<long long> JournalTest::liveReceipts() {
    db::Session::SettingsGuard guard(*session_);
    session_->setDeleted(true);
    std::vector<long long> live;
    db::Cursor& ar004 = session_->use("ar004", "live");
    for (ar004.goTop(); !ar004.eof(); ar004.skip()) live.push_back(ar004.recno());
    session_->close("live");
    return live;
}

}  // namespace torq::receivables::testing
