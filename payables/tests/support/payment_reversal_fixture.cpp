// The payment take-back's test company.
#include "payment_reversal_fixture.h"

#include "cheques/cheque_records.h"
#include "framework/app_ids.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"

namespace torq::payables::testing {

std::shared_ptr<db::Catalogue> reversalCatalogue() {
    auto catalogue = paJournalCatalogue();
    framework::declareAuditAndIdTables(*catalogue);
    return catalogue;
}

void PaymentReversalTest::SetUp() {
    PaymentJournalTest::SetUp();
    db::Cursor& su001 = session_->use("su001", "setup");
    su001.append({{"su100", Value::character(kCompany)},
                  {"su101", Value::character(kDecor)},
                  {"su102", Value::character("DECOR HOUSE")}});
    su001.append({{"su100", Value::character(kCompany)},
                  {"su101", Value::character(kCardAccount)},
                  {"su102", Value::character("COMPANY VISA")}});
    session_->close("setup");
}

void PaymentReversalTest::invoice(const std::string& supplier, const std::string& document,
                                  const char* amount) {
    writeDocument(kCompany, supplier, document, {{"INV", amount}});
}

long long writePaid(db::Session& session, const Paid& p) {
    db::Session::Transaction unit(session);
    const long long sync = draw_payment_sync_id(session, kCompany);
    PaymentLines lines{
        kCompany, p.supplier, p.date, "CAN", p.cheque, sync, p.card.empty() ? "" : "COMPANY VISA"};
    Decimal total;
    std::vector<DocumentPayment> payments;
    std::vector<ApplicationRow> applications;
    for (size_t i = 0; i < p.documents.size(); ++i) {
        const Decimal applied = money(p.documents[i].second);
        total += applied;
        payments.push_back({p.documents[i].first, applied, i == 0 ? money(p.discount) : Decimal()});
        applications.push_back({kCompany, p.supplier, p.documents[i].first, p.date, applied, "CAN",
                                p.cheque, sync, "", kBank});
    }
    if (!p.card.empty()) {
        add_card_debit_note(session, lines, p.card, total, "ACME PAYMENTS");
    } else {
        if (!p.posted)
            write_payment_row(session,
                              {kCompany, p.supplier, p.date, total, "CAN", p.cheque, sync, kBank});
        write_applications(session, applications);
    }
    pay_documents(session, lines, payments);
    if (money(p.discount).sign() > 0)
        write_payment_discount(session, {kCompany, p.supplier, p.documents.front().first, p.date,
                                         -money(p.discount), "CAN", p.cheque});
    if (p.card.empty()) {
        cheques::ChequeRecord c;
        c.company = kCompany;
        c.supplier = p.supplier;
        c.number = p.cheque;
        c.date = p.date;
        c.payee = "ACME SUPPLY";
        c.amount = total;
        c.currency = "CAN";
        c.syncId = sync;
        c.bank = kBank;
        if (p.cheque.empty()) {
            cheques::write_queued_cheque(session, c);
        } else {
            cheques::write_written_cheque(session, c);
            cheques::write_outstanding_cheque_item(session, c);
        }
    }
    db::Cursor& su001 = session.use("su001", "paid");
    for (su001.goTop(); !su001.eof(); su001.skip())
        if (su001.text("su100") == kCompany && su001.text("su101") == p.supplier)
            su001.replace("su167", su001.decimal("su167") + total);
    session.close("paid");
    unit.commit();
    return sync;
}

std::vector<ListedPayment> PaymentReversalTest::list(ReversalMode mode, bool nonCheques) {
    return reversal_list(*session_, {kCompany, mode, nonCheques, kReversalToday});
}

std::string PaymentReversalTest::cheques(const std::vector<ListedPayment>& listed) {
    std::string out;
    for (const ListedPayment& p : listed) out += (out.empty() ? "" : ",") + p.cheque;
    return out;
}

PaymentToTakeBack PaymentReversalTest::ticked(const ListedPayment& p) {
    return {p.supplier, p.syncId,       p.cheque,
            p.date,     p.amount.abs(), p.paymentTable.empty() ? 0 : p.id};
}

TakeBackResult PaymentReversalTest::takeBack(ReversalMode mode,
                                             const std::vector<std::string>& numbers,
                                             bool voidCheques, bool nonCheques) {
    TakeBackRequest request;
    request.company = kCompany;
    request.user = "CLERK";
    request.mode = mode;
    request.voidCheques = voidCheques;
    for (const ListedPayment& p : list(mode, nonCheques))
        for (const std::string& n : numbers)
            if (p.cheque == n) request.payments.push_back(ticked(p));
    return take_back_payments(*session_, request);
}

std::string PaymentReversalTest::linesOf(const std::string& table, const std::string& supplier) {
    const std::string p = table == "pa001" ? "pa1" : "pa2";
    std::string out;
    for (const auto& row : rowsWhere(table, p + "01", supplier)) {
        if (!out.empty()) out += ";";
        out += textOf(row.at(p + "02")) + ":" + textOf(row.at(p + "04")) + "=" +
               row.at(p + "06").asDecimal().toString(2);
    }
    return out;
}

Decimal PaymentReversalTest::paidThisYear(const std::string& supplier) {
    return rowsWhere("su001", "su101", supplier).at(0).at("su167").asDecimal();
}

void PaymentReversalTest::setBankState(const std::string& cheque, const char* state) {
    db::Cursor& gl006 = session_->use("gl006", "setup");
    for (gl006.goTop(); !gl006.eof(); gl006.skip())
        if (gl006.text("gl606") == cheque) gl006.replace("gl608", Value::character(state));
    session_->close("setup");
}

}  // namespace torq::payables::testing
