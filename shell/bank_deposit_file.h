// The electronic bank payment file: one credit record per deposit between
// the header and trailer records of one of five banks' formats, written
// from a parameter block that the payables transfers and the payroll
// direct deposit each fill with their own values; the originator blocks of
// `py002` with their file creation numbers; and the safe write of the file.
#pragma once

#include <filesystem>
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
    Decimal amount;             // positive
    std::string payee;          // as stored; cut to each format's width
    std::string reference;      // supplier code or employee number
    std::string hsbcReference;  // the HSBC detail's reference (batch + "-" + code)
    std::string bankAccount;    // institution 1-3, transit 5-9, account 11-22
    Date paymentDate;           // the ROYAL and SCOTIA details' date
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
    std::string bytes;                    // CR LF before every record, none after the last
    std::vector<size_t> written;          // the deposits given a record, by index
    std::vector<std::string> exceptions;  // one line per deposit left out
    int count = 0;
    long long totalCents = 0;
};

// The three fields of a bank account, digits only; none when the text is
// shorter than 22 characters or a field holds anything but digits.
struct BankAccountParts {
    std::string institution, transit, account;
};
std::optional<BankAccountParts> splitBankAccount(std::string_view text);

// The text as the records hold it: accented letters as their base letters,
// every other character outside printable ASCII as a blank, one byte each.
std::string bankText(std::string_view text);

// The file of `parameters`. A deposit of 0.00 cents or less, or with an
// empty or unusable bank account, gets an exception line instead of a
// record: the payee in 50 positions, two blanks, "$" and the amount in 10,
// then "  > MISSING BANK NUMBER" or "  > INVALID BANK NUMBER".
BankFileResult bankFileText(const BankFileParameters& parameters);

// The text of the exception message: two blanks + ":BANK FILE EXCEPTIONS:"
// and a line per exception.
std::string bankExceptionMessage(const std::vector<std::string>& exceptions);

// Which block of `py002` a file uses.
enum class OriginatorBlock { Payroll, Payables };

// Why a file number could not be drawn; empty when it was.
struct DrawnOriginator {
    std::optional<BankOriginator> originator;  // with the number the file carries
    std::string refusal;                       // the message shown otherwise
};
// Reads the company's `py002` block, whose creation number the file
// carries, and raises that number by one under the row's lock, in a unit
// of its own (the session has none open) committed before the file is
// written, so that two files never share a number (a file that then fails
// leaves a gap). Refused, nothing raised: no row, a blank originator id,
// the number already at 9999, the row locked by another user.
DrawnOriginator drawOriginator(db::Session& session, std::string_view company,
                               OriginatorBlock block);

// Writes `bytes` to `path` through a temporary file beside it, renamed over
// the old one only when complete, owner-only (mode 0600). False with the
// reason in `error` when it could not; the old file is then untouched.
bool writeFileSafely(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error = nullptr);

}  // namespace torq::shell
