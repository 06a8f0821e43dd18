// The history cheque take-back's test company.
#include "delete_cheque_fixture.h"

#include <stdexcept>

#include "cheques/cheque_records.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/cursor.h"
#include "shell/counters.h"

namespace torq::payables::testing {

HistoryCheque writeDirectCheque(db::Session& session, const DirectCheque& c) {
    db::Session::Transaction unit(session);
    ledger::PostingContext context;
    context.company = kCompany;
    context.userId = "CLERK";
    context.retainedEarnings = kRetained;
    context.integrationOn = true;
    context.drawer = shell::Drawer::OtherScreen;
    ledger::GlBatch batch;
    batch.year = c.year;
    batch.period = c.period;
    ledger::EntryLine expense;
    expense.date = c.date;
    expense.type = "INV";
    expense.description = c.payee;
    expense.debitAccount = kExpense;
    expense.debitAmount = money(c.amount);
    ledger::EntryLine bank;
    bank.date = c.date;
    bank.type = "CHK";
    bank.description = c.payee;
    bank.creditAccount = kBank;
    bank.creditAmount = money(c.amount);
    bank.chequeNumber = c.number;
    batch.lines = {expense, bank};
    const ledger::PostingResult posted = ledger::post_gl_batch(session, context, batch);
    if (!posted.posted) throw std::runtime_error("the fixture's batch was refused");

    cheques::ChequeRecord r;
    r.company = kCompany;
    r.supplier = c.supplier;
    r.number = c.number;
    r.date = c.date;
    r.payee = c.payee;
    r.address1 = "12 MAIN STREET";
    r.amount = money(c.amount);
    r.currency = "CAN";
    r.stub = c.stub;
    r.syncId = posted.syncId;
    r.bank = kBank;
    r.memo = "MEMO";
    cheques::write_written_cheque(session, r);
    cheques::write_outstanding_cheque_item(session, r);
    long long recno = 0;
    {
        db::Cursor& pa008 = session.use("pa008", "direct");
        recno = pa008.recordCount();
        pa008.go(recno);
        pa008.replace("pa814", Value::character(posted.batchNumber));
        session.close("direct");
    }
    if (!c.supplier.empty()) {
        db::Cursor& su001 = session.use("su001", "direct");
        for (su001.goTop(); !su001.eof(); su001.skip())
            if (su001.text("su100") == kCompany && su001.text("su101") == c.supplier)
                su001.replace("su167", su001.decimal("su167") + money(c.amount));
        session.close("direct");
    }
    unit.commit();
    const auto noted = history_cheque(session, kCompany, recno);
    if (!noted) throw std::runtime_error("the fixture's cheque is not takeable");
    return *noted;
}

DeleteChequeResult DeleteChequeTest::take(const HistoryCheque& c, bool asVoid,
                                          const std::string& user) {
    DeleteChequeRequest request;
    request.company = kCompany;
    request.user = user;
    request.cheque = c;
    request.asVoid = asVoid;
    return deletecheque(*session_, request);
}

Decimal DeleteChequeTest::amountOf(const std::string& account, const std::string& field) {
    return PaJournalTest::account(account).at(field).asDecimal();
}

void DeleteChequeTest::setField(const std::string& table, const std::string& account,
                                const std::string& field, const Value& value) {
    db::Cursor& c = session_->use(table, "edit");
    for (c.goTop(); !c.eof(); c.skip())
        if (table == "gl008" || (c.text("gl100") == kCompany && c.text("gl101") == account)) {
            c.replace(field, value);
            break;
        }
    session_->close("edit");
}

size_t DeleteChequeTest::batchLines(const std::string& table, const std::string& batch) {
    const std::string p = std::string("gl") + table[4];
    return rowsWhere(table, p + "08", batch).size();
}

}  // namespace torq::payables::testing
