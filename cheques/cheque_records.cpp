// The writers of the queued cheque, the written cheque and its bank item.
#include "cheques/cheque_records.h"

#include "cheques/cheque_access.h"
#include "cheques/cheque_tables.h"
#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::cheques {
namespace {

using detail::ScopedTable;
using detail::trimmed;
using ledger::items::valuesByPosition;

void check(const ChequeRecord& c) {
    detail::Checks::company(c.company);
    detail::Checks::width(c.supplier, kSupplierWidth, "The supplier code");
    detail::Checks::width(c.number, kChequeWidth, "The cheque number");
    detail::Checks::width(c.payee, 50, "The payee");
    detail::Checks::width(c.address1, 50, "Address line 1");
    detail::Checks::width(c.address2, 50, "Address line 2");
    detail::Checks::width(c.address3, 50, "Address line 3");
    detail::Checks::width(c.currency, 3, "The currency");
    detail::Checks::width(c.bank, kGlAccountWidth, "The bank account");
    detail::Checks::width(c.memo, 60, "The memo");
    detail::Checks::amount(c.amount, "The cheque amount");
    detail::Checks::width(c.batch, 6, "The batch number");
    detail::Checks::syncId(c.syncId);
}

// The fields of a cheque but its company, under the table's prefix `p`.
db::FieldValues chequeValues(const std::string& p, const ChequeRecord& c, const std::string& number,
                             const char* printed) {
    return {{p + "01", Value::character(c.supplier)},
            {p + "02", Value::character(number)},
            {p + "03", Value::date(c.date)},
            {p + "04", Value::character(c.payee)},
            {p + "05", Value::character(c.address1)},
            {p + "06", Value::character(c.address2)},
            {p + "07", Value::character(c.address3)},
            {p + "08", Value::numeric(c.amount)},
            {p + "09", Value::character(c.currency)},
            {p + "10", Value::character(printed)},
            {p + "11", Value::memo(c.stub)},
            {p + "12", Value::numeric(Decimal::fromInt(c.syncId))},
            {p + "13", Value::character(c.bank)},
            {p + "16", Value::character(c.memo)}};
}

void writeCheque(db::Session& session, const char* table, const std::string& p,
                 const ChequeRecord& c, const std::string& number, const char* printed) {
    check(c);
    detail::inUnit(session, [&] {
        ScopedTable t(session, table);
        t->append({{p + "00", Value::character(detail::Checks::company(c.company))}});
        framework::marlock(*t);
        db::FieldValues values = chequeValues(p, c, number, printed);
        values.push_back({p + "14", Value::character(c.batch)});
        values.push_back({p + "15", Value::character(c.voided ? "*" : "")});
        t->replace(values);
        t->unlock();
    });
}

}  // namespace

bool isCardWord(const std::string& number) {
    const std::string n = detail::upper(trimmed(number));
    return n == "VISA" || n == "M/C" || n == "AMEX" || n == "DEBIT";
}

void write_queued_cheque(db::Session& session, const ChequeRecord& cheque) {
    writeCheque(session, "pa007", "pa7", cheque, "", " ");
}

void write_queued_cheques(db::Session& session, const std::vector<ChequeRecord>& cheques) {
    if (cheques.empty()) return;
    std::vector<db::FieldValues> checked;
    checked.reserve(cheques.size());
    for (const ChequeRecord& c : cheques) {
        check(c);
        db::FieldValues values = chequeValues("pa7", c, "", " ");
        values.push_back({"pa700", Value::character(detail::Checks::company(c.company))});
        // The batch and the void mark stay blank on a cheque in the queue.
        values.push_back({"pa714", Value::character("")});
        values.push_back({"pa715", Value::character("")});
        checked.push_back(std::move(values));
    }
    detail::inUnit(session, [&] {
        ScopedTable t(session, "pa007");
        std::vector<std::vector<Value>> rows;
        rows.reserve(checked.size());
        for (const db::FieldValues& v : checked) rows.push_back(valuesByPosition(*t, v));
        t->appendRows(rows);
    });
}

void write_written_cheque(db::Session& session, const ChequeRecord& cheque) {
    writeCheque(session, "pa008", "pa8", cheque, cheque.number,
                cheque.printed || isCardWord(cheque.number) ? "Y" : " ");
}

namespace {

// The bank item's fields but its company.
db::FieldValues bankItemValues(const ChequeRecord& c) {
    return {{"gl601", Value::character(kOutstandingCheque)},
            {"gl602", Value::date(c.date)},
            {"gl603", Value::character(c.batch)},
            {"gl604", Value::character(c.payee)},
            {"gl605", Value::numeric(c.amount)},
            {"gl606", Value::character(trimmed(c.number).substr(0, kBankChequeWidth))},
            {"gl607", Value::character(c.bank)},
            {"gl608", Value::character(" ")},
            {"gl609", Value::numeric(Decimal::fromInt(c.syncId))}};
}

}  // namespace

void write_outstanding_cheque_item(db::Session& session, const ChequeRecord& c) {
    check(c);
    detail::inUnit(session, [&] {
        ScopedTable bank(session, "gl006");
        bank->append({{"gl600", Value::character(detail::Checks::company(c.company))}});
        framework::marlock(*bank);
        bank->replace(bankItemValues(c));
        bank->unlock();
    });
}

void write_written_cheques(db::Session& session, const std::vector<ChequeRecord>& cheques,
                           bool withBankItems) {
    if (cheques.empty()) return;
    std::vector<db::FieldValues> written, items;
    written.reserve(cheques.size());
    for (const ChequeRecord& c : cheques) {
        check(c);
        const std::string company = detail::Checks::company(c.company);
        db::FieldValues values = chequeValues("pa8", c, c.number,
                                              c.printed || isCardWord(c.number) ? "Y" : " ");
        values.push_back({"pa800", Value::character(company)});
        // A register row of a run has no batch; the bank item carries it.
        values.push_back({"pa814", Value::character("")});
        values.push_back({"pa815", Value::character(c.voided ? "*" : "")});
        written.push_back(std::move(values));
        if (withBankItems) {
            db::FieldValues item = bankItemValues(c);
            item.push_back({"gl600", Value::character(company)});
            items.push_back(std::move(item));
        }
    }
    detail::inUnit(session, [&] {
        const auto append = [&](const char* table, const std::vector<db::FieldValues>& all) {
            if (all.empty()) return;
            ScopedTable t(session, table);
            std::vector<std::vector<Value>> rows;
            rows.reserve(all.size());
            for (const db::FieldValues& v : all) rows.push_back(valuesByPosition(*t, v));
            t->appendRows(rows);
        };
        append("pa008", written);
        append("gl006", items);
    });
}

std::vector<OutstandingItem> outstanding_cheque_items(db::Session& session,
                                                      const std::string& company,
                                                      const ChequeRecord& c) {
    const auto text = [](std::string_view t) { return Value::character(std::string(t)); };
    db::Query q(session);
    q.from("gl006").selectRecordNumber("rn").select("gl608");
    q.where("gl600", db::CompareOp::Equal, text(detail::padded(trimmed(company), kCompanyWidth)))
        .where("gl601", db::CompareOp::Equal, text(kOutstandingCheque));
    if (c.syncId != 0)
        q.where("gl609", db::CompareOp::Equal, Value::numeric(Decimal::fromInt(c.syncId)));
    else
        q.where("gl602", db::CompareOp::Equal, Value::date(c.date))
            .where("gl605", db::CompareOp::Equal, Value::numeric(c.amount))
            .where("gl606", db::CompareOp::Equal,
                   text(detail::padded(std::string(utf8::leftChars(c.number, kBankChequeWidth)),
                                       kBankChequeWidth)));
    q.orderBy("rn");
    std::vector<OutstandingItem> items;
    detail::eachExactly(session, q, [&](const std::vector<Value>& v) {
        items.push_back({v[0].asDecimal().scaled(0), utf8::padRight(v[1].asString(), 1)});
    });
    return items;
}

void remove_bank_items(db::Session& session, const std::vector<OutstandingItem>& items) {
    if (items.empty()) return;
    ScopedTable bank(session, "gl006");
    for (const OutstandingItem& item : items) {
        bank->go(item.recno);
        framework::marlock(*bank);
        bank->replace("gl600", Value::character({}));
        bank->markDeleted();
        bank->unlock();
    }
}

void void_register_cheque(db::Session& session, const std::string& table, long long recno) {
    const std::string p = table == "pa009" ? "pa9" : "pa8";
    const auto text = [](std::string_view t) { return Value::character(std::string(t)); };
    ScopedTable t(session, table == "pa009" ? "pa009" : "pa008");
    t->go(recno);
    framework::marlock(*t);
    const std::string payee = kVoidPayeePrefix + detail::trimmedRight(t->text(p + "04"));
    t->replace({{p + "04", text(utf8::leftChars(payee, kChequePayeeWidth))},
                {p + "05", text({})},
                {p + "06", text({})},
                {p + "07", text({})},
                {p + "08", Value::numeric(Decimal::fromInt(0))},
                {p + "10", text(" ")},
                {p + "11", text({})},
                {p + "12", Value::numeric(Decimal::fromInt(0))},
                {p + "13", text({})},
                {p + "14", text({})},
                {p + "15", text("*")},
                {p + "16", text({})}});
    t->unlock();
}

}  // namespace torq::cheques
