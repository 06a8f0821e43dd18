// The payment adjustments' test company.
#include "adjustment_fixture.h"

#include "ledger/fiscal_year.h"
#include "ledger/period_checks.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables::testing {

namespace {
Value text(const std::string& t) {
    return Value::character(t);
}
}  // namespace

void AdjustmentTest::SetUp() {
    PaJournalTest::SetUp();
    db::Cursor& su = session_->use("su001", "setup");
    for (su.goTop(); !su.eof() && textOf(su.value("su101")) != kVendor;) su.skip();
    su.replace({{"su103", text("1 MAIN STREET")},
                {"su104", text("UNIT 4")},
                {"su105", text("OTTAWA")},
                {"su106", text("ON")},
                {"su108", text("K1A 0B1")},
                {"su109", text("613-555-0101")},
                {"su110", text("613-555-0102")},
                {"su112", text("AP@ACME.EXAMPLE")}});
    su.append({{"su100", text(kCompany)},
               {"su101", text(kSecondVendor)},
               {"su102", text("DECOR SUPPLY")}});
    su.append({{"su100", text(kCompany)},
               {"su101", text(kCardAccount)},
               {"su102", text("VISA CORPORATE")}});
    session_->close("setup");
    session_->use("cr001", "setup")
        .append({{"cr100", text(kCompany)},
                 {"cr101", text("CAN")},
                 {"cr102", Value::numeric(money("1.0000"))},
                 {"cr103", text("CANADIAN DOLLAR")}});
    session_->close("setup");

    PayableLine first = line(kCompany, kVendor, kInvoice, "INV", "500.00");
    first.date = day(2024, 3, 10);
    first.currency = "CAN";
    first.reference = "A-500";
    first.discountPercent = money("2.00");
    first.discountDate = day(2024, 3, 25);
    first.due = day(2024, 4, 9);
    add_document_line(*session_, first);
    writeDocument(kCompany, kVendor, kThreeLines,
                  {{"INV", "300.00"}, {"PAY", "-100.00"}, {"ADJ", "-10.00"}});
    writeDocument(kCompany, kSecondVendor, kDecorInvoice, {{"INV", "80.00"}});
    // The invoice paid with a discount: in history, its discount unposted.
    PayableLine paid = line(kCompany, kVendor, kPaidInvoice, "INV", "250.00");
    paid.date = day(2024, 3, 1);
    add_document_line(*session_, paid);
    PaymentLines payment;
    payment.company = kCompany;
    payment.supplier = kVendor;
    payment.date = day(2024, 3, 15);
    payment.cheque = "000451";
    payment.syncId = 7;
    pay_document(*session_, payment, kPaidInvoice, money("237.50"), money("12.50"));
    discount(kVendor, kPaidInvoice, "-12.50", day(2024, 3, 15));
}

AdjustmentCompany AdjustmentTest::adjustmentCompany(const std::string& user) const {
    AdjustmentCompany c;
    c.code = kCompany;
    c.userId = user;
    return c;
}

AdjustmentEntry AdjustmentTest::entry(const char* amount, const std::string& invoice) const {
    AdjustmentEntry e;
    e.supplier = invoice == kDecorInvoice ? kSecondVendor : kVendor;
    e.invoice = invoice;
    e.date = today();
    e.amount = money(amount);
    e.currency = "CAN";
    e.remark = "PRICE CORRECTION";
    e.period = 3;
    return e;
}

AdjustmentSaveResult AdjustmentTest::save(const AdjustmentEntry& e, const std::string& user) {
    return save_adjustment(*session_, adjustmentCompany(user), e, today());
}

void AdjustmentTest::discount(const std::string& supplier, const std::string& document,
                              const char* amount, Date date, const std::string& company) {
    DiscountRow r;
    r.company = company;
    r.supplier = supplier;
    r.document = document;
    r.date = date;
    r.amount = money(amount);
    r.currency = "CAN";
    r.cheque = "000451";
    write_payment_discount(*session_, r);
}

std::vector<std::string> AdjustmentTest::ledgerLines(const std::string& table) {
    const std::string p = table.substr(0, 2) + table.substr(4, 1);
    std::vector<std::string> out;
    for (const auto& r : rows(table))
        if (textOf(r.at(p + "00")) == kCompany)
            out.push_back(textOf(r.at(p + "01")) + " " + r.at(p + "07").asDecimal().toString(2));
    return out;
}

std::vector<std::string> AdjustmentTest::rowAccounts() {
    std::vector<std::string> out;
    for (const auto& r : rows("pa006"))
        out.push_back(textOf(r.at("pa607")) + "/" + textOf(r.at("pa608")));
    return out;
}

void AdjustmentTest::setAccountField(const std::string& account, const std::string& field,
                                     const Value& v) {
    db::Cursor& gl001 = session_->use("gl001", "setup");
    for (gl001.goTop(); !gl001.eof(); gl001.skip())
        if (textOf(gl001.value("gl100")) == kCompany && textOf(gl001.value("gl101")) == account)
            gl001.replace(field, v);
    session_->close("setup");
}

void AdjustmentTest::closePeriod(bool previousYear, int period) {
    db::Cursor& gl008 = session_->use("gl008", "setup");
    gl008.goTop();
    gl008.replace(
        ledger::closedFlagField(
            previousYear ? ledger::FiscalYear::Previous : ledger::FiscalYear::Current, period),
        true);
    session_->close("setup");
}

}  // namespace torq::payables::testing
