// The payables bank file of the cheque run (`etransfer_report`): one
// credit per pending transfer of the currency (or, in re-creation, per
// transfer sent under the debit text), the supplier's bank account and
// code, and the queue rows it wrote, which the update that follows takes.
#pragma once

#include <vector>

#include "payables/cheque_run.h"
#include "shell/bank_deposit_file.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

struct TransferFile {
    shell::BankFileResult file;
    std::vector<long long> rows;  // the queue rows given a record
    long long bound = 0;          // the queue's rows when the file began
};

// The file's text for `originator` (its creation number as drawn), dated
// `today`. Reads only; the caller writes the file.
TransferFile transferFile(db::Session& session, const ChequeRunChoice& choice,
                          shell::BankFormat format, const shell::BankOriginator& originator,
                          Date today);

}  // namespace torq::payables
