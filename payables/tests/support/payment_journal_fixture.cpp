// The payment journal's test company.
#include "payment_journal_fixture.h"

#include "cheques/cheque_records.h"
#include "ledger/journal_hosts.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"

namespace torq::payables::testing {

void PaymentJournalTest::SetUp() {
    PaJournalTest::SetUp();
    db::Cursor& gl001 = session_->use("gl001", "setup");
    for (const char* c : {kCompany, kOtherCompany})
        for (const char* code : {kBank, kUsBank, kOtherBank})
            gl001.append({{"gl100", Value::character(c)},
                          {"gl101", Value::character(code)},
                          {"gl102", Value::character(std::string("BANK ") + code)},
                          {"gl103", Value::character("CURRENT ASSETS")}});
    session_->close("setup");
    db::Cursor& gl005 = session_->use("gl005", "setup");
    for (gl005.goTop(); !gl005.eof(); gl005.skip())
        gl005.replace({{"gl503", Value::character(kBank)}, {"gl504", Value::character(kUsBank)}});
    session_->close("setup");
}

long long PaymentJournalTest::payment(const std::string& supplier, Date date, const char* amount,
                                      const std::string& cheque, long long syncId,
                                      const std::string& bank, const std::string& company) {
    PaymentRow row;
    row.company = company;
    row.supplier = supplier;
    row.date = date;
    row.amount = money(amount);
    row.currency = "CAN";
    row.cheque = cheque;
    row.syncId = syncId;
    row.bank = bank;
    write_payment_row(*session_, row);
    db::Session::SettingsGuard guard(*session_);
    db::Cursor& pa004 = session_->use("pa004", "count");
    const long long recno = pa004.recordCount();
    session_->close("count");
    return recno;
}

void PaymentJournalTest::bankItem(long long syncId, const std::string& cheque, const char* amount,
                                  const std::string& company, const std::string& bank) {
    cheques::ChequeRecord c;
    c.company = company;
    c.supplier = kVendor;
    c.number = cheque;
    c.date = day(2024, 3, 12);
    c.payee = "ACME SUPPLY";
    c.amount = money(amount);
    c.currency = "CAN";
    c.syncId = syncId;
    c.bank = bank;
    cheques::write_outstanding_cheque_item(*session_, c);
}

std::unique_ptr<ledger::GlUpdatePanel> PaymentJournalTest::panel(const std::string& user) {
    host_ = std::make_unique<PaymentJournalHost>(company(user), ui.listingPreview());
    return std::make_unique<ledger::GlUpdatePanel>(*session_, ledger::journalHost("misc/pa800"),
                                                   *host_, ui, panelCompany(user),
                                                   day(2024, 3, 20));
}

size_t PaymentJournalTest::waiting() {
    return rows("pa004").size();
}

std::string PaymentJournalTest::linesOf(const std::string& table) {
    const std::string p = table == "gl003" ? "gl3" : (table == "gl007" ? "gl7" : "gl4");
    std::string out;
    for (const auto& row : rows(table)) {
        if (!out.empty()) out += ";";
        out += textOf(row.at(p + "01")) + "=" + row.at(p + "07").asDecimal().toString(2);
    }
    return out;
}

}  // namespace torq::payables::testing
