// The queue's transfers as bank-file credits.
#include "payables/etransfer_file.h"

#include <map>

#include "payables/payable_access.h"
#include "platform/db/cursor.h"

namespace torq::payables {

// Turns the queue's transfer rows into one deposit each, formats them as bank file text and
// reports which rows were written. The queue's bound is taken first and limits the rows read, so
// both results describe the same stretch of the queue. Supplier accounts are looked up along the
// way.
TransferFile transferFile(db::Session& session, const ChequeRunChoice& choice,
                          shell::BankFormat format, const shell::BankOriginator& originator,
                          Date today) {
    TransferFile out;
    out.bound = queueBound(session);
    const std::vector<QueueEntry> rows =
        queueRows(session, choice, QueueStep::Transfers, out.bound);
    shell::BankFileParameters p;
    p.format = format;
    p.transactionCode = "460";
    p.originator = originator;
    p.fileDate = today;
    p.otherDate = today;
    p.referenceWidth = 5;
    detail::ScopedTable suppliers(session, "su001", "SU001A");
    const std::string company = detail::padded(detail::trimmed(choice.company), 5);
    std::map<std::string, std::string> accounts;  // by supplier code
    for (const QueueEntry& e : rows) {
        shell::BankDeposit d;
        d.amount = e.amount;
        d.payee = e.payee;
        d.reference = e.supplier;
        d.hsbcReference = detail::padded(e.batch, 6) + "-" + detail::trimmed(e.supplier);
        d.paymentDate = e.date;
        d.creditDate = today;
        auto known = accounts.find(e.supplier);
        if (known == accounts.end()) {
            std::string account;
            if (!detail::trimmed(e.supplier).empty() &&
                suppliers->seek(company + detail::padded(e.supplier, 5)))
                account = suppliers->value("su181").asString();
            // An account not found is remembered as empty too, so each supplier is sought at most
            // once.
            known = accounts.emplace(e.supplier, account).first;
        }
        d.bankAccount = known->second;
        p.deposits.push_back(d);
    }
    out.file = shell::bankFileText(p);
    // The written indexes count deposits. They fit rows only because the loop adds exactly one
    // deposit per row; skipping a row there would report the wrong record numbers.
    for (size_t i : out.file.written) out.rows.push_back(rows[i].recno);
    return out;
}

}  // namespace torq::payables
