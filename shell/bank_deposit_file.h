// The electronic bank payment file: one credit record per deposit between
// the header and trailer records of one of five banks' formats, written
// from a parameter block that the payables transfers and the payroll
// direct deposit each fill with their own values; the originator blocks of
// `py002` with their file creation numbers; and the safe write of the file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::shell {

enum class BankFormat { Royal, Bmo, Scotia, Td, Hsbc };

// The list "Bank File Type": code and name shown, in the order offered.
struct BankFormatEntry {
    const char* code;  // "ROYAL"
    const char* name;  // "ROYAL BANK"
    BankFormat format;
};
const std::vector<BankFormatEntry>& bankFormats();
// The format of a code, its trailing blanks ignored; none for another code.
std::optional<BankFormat> bankFormat(std::string_view code);

// The originator's settings, one block of `py002`.
struct BankOriginator {
    std::string id;             // client number, 10
    int creationNumber = 0;     // file creation number, 0 to 9999
    std::string dataCentre;     // 5
    std::string shortName;      // 15
    std::string longName;       // 30
    std::string returnTransit;  // 5
    std::string returnAccount;  // 12
};

// One credit.
struct BankDeposit {
    Decimal amount;             // positive, at most 99,999,999.99
    std::string payee;          // as stored; cut to each format's width
    std::string reference;      // supplier code or employee number
    std::string hsbcReference;  // the HSBC detail's reference (batch + "-" + code)
    std::string bankAccount;    // institution 1-3, transit 5-9, account 11-22
    Date paymentDate;           // the ROYAL and SCOTIA details' date
    Date creditDate;            // the TD and HSBC details' date
};

struct BankFileParameters {
    BankFormat format = BankFormat::Royal;
    std::string transactionCode = "460";  // "200" for payroll
    BankOriginator originator;
    Date fileDate;           // the ROYAL, BMO A and SCOTIA A headers
    Date otherDate;          // BMO X, TD and HSBC
    int referenceWidth = 5;  // 5 for a supplier code, 6 for an employee number
    std::vector<BankDeposit> deposits;
};

struct BankFileResult {
    // Why no file can be written ("" when it can): a count or total wider
    // than its format's field. The bytes are then empty.
    std::string refusal;
    std::string bytes;                    // every record followed by CR LF
    std::vector<size_t> written;          // the deposits given a record, by index
    std::vector<std::string> exceptions;  // one line per deposit left out
    int count = 0;
    long long totalCents = 0;
};

// The three fields of a bank account: the institution at positions 1-3
// and the transit at 5-9, digits each, and the account at 11-22 without the
// blanks around it, 7 to 12 digits (it may be typed short or blank-filled).
// When the text cannot be used the fields are empty and `fault` names the
// field: "INSTITUTION NOT 3 DIGITS", "TRANSIT NOT 5 DIGITS" or "ACCOUNT NOT
// 7 TO 12 DIGITS".
struct BankAccountParts {
    std::string institution, transit, account;
    std::string fault;
};
BankAccountParts splitBankAccount(std::string_view text);

// The text as the records hold it, one byte for each character typed:
// accented letters as their base letters, every other character outside
// printable ASCII (a ligature, a fraction, a symbol) as one blank.
std::string bankText(std::string_view text);

// The file of `parameters`. A deposit that cannot be paid gets an
// exception line instead of a record: the payee in 50 positions, two
// blanks, "$" and the amount in 10, then a reason for each fault found:
// none for 0.00 cents or less, "  > MISSING BANK NUMBER" for an empty
// account, "  > " + the account's fault, "  > AMOUNT OVER 99,999,999.99"
// for an amount wider than the records' 10 digits of cents. A file whose
// record count or total would not fit its format's fields is refused
// whole (`refusal`), never cut to the field.
BankFileResult bankFileText(const BankFileParameters& parameters);

// The text of the exception message: two blanks + ":BANK FILE EXCEPTIONS:"
// and a line per exception.
std::string bankExceptionMessage(const std::vector<std::string>& exceptions);

// Which block of `py002` a file uses.
enum class OriginatorBlock { Payroll, Payables };

// A bank file written, or why not.
struct WrittenBankFile {
    std::optional<BankFileResult> file;  // as written, when it was
    std::string refusal;                 // the message shown otherwise
};
// Writes the file of the company's `py002` block at `path` in one unit of
// work (the session has none open): under the row's lock (waited for while
// another writer holds it), `build` makes the file from the block with the
// creation number the file carries (the stored one, 0001 for a stored 0), the file is written whole beside
// `path` under a temporary name, the number raised by one and committed,
// and only then the file renamed into place: two files never share a
// number, and no file under `path` is ever part-written.
// Refused with nothing written and nothing raised: no row, a blank
// originator id, the number already at 9999, the row still locked by
// another user, the file refused by `build`'s result, the temporary file
// not written (its reason). Should the commit fail, the error is thrown
// with nothing in place and the number as it was. Should the rename fail
// after the commit, the refusal gives its reason and that number is spent
// without a file.
using BankFileBuilder = std::function<BankFileResult(const BankOriginator&)>;
WrittenBankFile writeBankFile(db::Session& session, std::string_view company, OriginatorBlock block,
                              const std::filesystem::path& path, const BankFileBuilder& build);

// Writes `bytes` to `path` through a temporary file beside it, renamed over
// the old one only when complete, owner-only (mode 0600). False with the
// reason in `error` when it could not; the old file is then untouched.
bool writeFileSafely(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error = nullptr);

// A remembered bank-file name: `dedata` of the company's `de000` row under
// `key` ("053" for the payables file, "003" and "080" for the payroll's),
// trimmed; empty without the row. Remembering stores the trimmed name in
// that row only when it exists (the row is never created) and refuses a
// name longer than the field; true when stored.
std::string rememberedBankFile(db::Session& session, std::string_view company,
                               std::string_view key);
bool rememberBankFile(db::Session& session, std::string_view company, std::string_view key,
                      std::string_view name);

}  // namespace torq::shell
