// The writers of the queued cheque, the written cheque and its bank item.
#include "payables/cheque_records.h"

#include "framework/marlock.h"
#include "payables/payable_access.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::ScopedTable;
using detail::trimmed;

// The writers run this before they open a unit or a table. The company returned by checkedCompany
// is dropped here; the writers call it again for the value they store.
void check(const ChequeRecord& c) {
    detail::checkedCompany(c.company);
    detail::checkWidth(c.supplier, kSupplierWidth, "The supplier code");
    detail::checkWidth(c.number, kChequeWidth, "The cheque number");
    detail::checkWidth(c.payee, 50, "The payee");
    detail::checkWidth(c.address1, 50, "Address line 1");
    detail::checkWidth(c.address2, 50, "Address line 2");
    detail::checkWidth(c.address3, 50, "Address line 3");
    detail::checkWidth(c.currency, 3, "The currency");
    detail::checkWidth(c.bank, kGlAccountWidth, "The bank account");
    detail::checkWidth(c.memo, 60, "The memo");
    detail::checkAmount(c.amount, "The cheque amount");
    detail::checkWidth(c.batch, 6, "The batch number");
    detail::checkSyncId(c.syncId);
}

// The fields of a cheque but its company, under the table's prefix `p`.
db::FieldValues chequeValues(const std::string& p, const ChequeRecord& c, const std::string& number,
                             const char* printed) {
    // Fields 00, 14 and 15 are absent because the callers fill company, batch and void mark
    // differently. The number is a parameter of its own, since a queued cheque is stored without
    // one whatever c.number holds.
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
        // The row is created with its company alone, then locked, and the remaining fields are
        // written under that lock. The replace must stay between marlock and unlock, and it works
        // on the row just appended because the cursor is not moved in between.
        t->append({{p + "00", Value::character(detail::checkedCompany(c.company))}});
        framework::marlock(*t);
        db::FieldValues values = chequeValues(p, c, number, printed);
        values.push_back({p + "14", Value::character(c.batch)});
        values.push_back({p + "15", Value::character(c.voided ? "*" : "")});
        t->replace(values);
        t->unlock();
    });
}

}  // namespace

// Case and outer blanks do not matter, but the whole text must be the word: " visa " is one, "VISA
// 123" is not.
bool isCardWord(const std::string& number) {
    const std::string n = detail::upper(trimmed(number));
    return n == "VISA" || n == "M/C" || n == "AMEX" || n == "DEBIT";
}

// The number is left empty for fillupChequeNumbers to assign later. The blank printed mark is what
// makes the row pending for the cheque run.
void write_queued_cheque(db::Session& session, const ChequeRecord& cheque) {
    writeCheque(session, "pa007", "pa7", cheque, "", " ");
}

void write_queued_cheques(db::Session& session, const std::vector<ChequeRecord>& cheques) {
    if (cheques.empty()) return;
    std::vector<db::FieldValues> checked;
    checked.reserve(cheques.size());
    // The records are checked and turned into values in a first pass, so no unit is open and no
    // row is added while a later record is still unchecked.
    for (const ChequeRecord& c : cheques) {
        check(c);
        db::FieldValues values = chequeValues("pa7", c, "", " ");
        values.push_back({"pa700", Value::character(detail::checkedCompany(c.company))});
        // The batch and the void mark stay blank on a cheque in the queue.
        values.push_back({"pa714", Value::character("")});
        values.push_back({"pa715", Value::character("")});
        checked.push_back(std::move(values));
    }
    detail::inUnit(session, [&] {
        ScopedTable t(session, "pa007");
        std::vector<std::vector<Value>> rows;
        rows.reserve(checked.size());
        // The values are held by field name until here, because turning them into positions needs
        // the open table.
        for (const db::FieldValues& v : checked) rows.push_back(detail::valuesByPosition(*t, v));
        t->appendRows(rows);
    });
}

void write_written_cheque(db::Session& session, const ChequeRecord& cheque) {
    // A card word counts as printed even when the record's own flag is false: number "amex" is
    // stored with "Y". This keeps the row from looking like one that still waits for a printer.
    writeCheque(session, "pa008", "pa8", cheque, cheque.number,
                cheque.printed || isCardWord(cheque.number) ? "Y" : " ");
}

namespace {

// The bank item's fields but its company.
db::FieldValues bankItemValues(const ChequeRecord& c) {
    // The bank item has a narrower number field than the register, so the trimmed number is cut to
    // its first kBankChequeWidth characters. A shorter number passes unchanged. The sync id goes
    // in as well, so the item carries the same id as the cheque's register row.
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

// Writes the bank side alone, in the same steps as writeCheque: append with the company, lock,
// fill, unlock. The register row is a separate call, so a caller that wants both as one step has
// to provide for that.
void write_outstanding_cheque_item(db::Session& session, const ChequeRecord& c) {
    check(c);
    detail::inUnit(session, [&] {
        ScopedTable bank(session, "gl006");
        bank->append({{"gl600", Value::character(detail::checkedCompany(c.company))}});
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
        const std::string company = detail::checkedCompany(c.company);
        // The same "Y" rule as for a single written cheque; the two must stay in step, or a card
        // payment would be marked differently depending on how it was saved.
        db::FieldValues values = chequeValues("pa8", c, c.number,
                                              c.printed || isCardWord(c.number) ? "Y" : " ");
        values.push_back({"pa800", Value::character(company)});
        // A register row of a run has no batch; the bank item carries it.
        values.push_back({"pa814", Value::character("")});
        values.push_back({"pa815", Value::character(c.voided ? "*" : "")});
        written.push_back(std::move(values));
        if (withBankItems) {
            // The item is built from the record and not from `values`, whose batch was blanked
            // above, so the batch survives on the bank side.
            db::FieldValues item = bankItemValues(c);
            item.push_back({"gl600", Value::character(company)});
            items.push_back(std::move(item));
        }
    }
    // Register rows and bank items are appended in one unit, so both tables belong to the same
    // step.
    detail::inUnit(session, [&] {
        const auto append = [&](const char* table, const std::vector<db::FieldValues>& all) {
            // Without bank items `items` is empty, and gl006 is then not even opened.
            if (all.empty()) return;
            ScopedTable t(session, table);
            std::vector<std::vector<Value>> rows;
            rows.reserve(all.size());
            for (const db::FieldValues& v : all) rows.push_back(detail::valuesByPosition(*t, v));
            t->appendRows(rows);
        };
        append("pa008", written);
        append("gl006", items);
    });
}

}  // namespace torq::payables
