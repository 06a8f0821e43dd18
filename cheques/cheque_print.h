// What every cheque printer prints: the one `cheque` row a layout runs
// over, filled from a queue row, a register row or an entry screen's
// values; the choice of layout by cheque stock; and the 36-line image of a
// cheque on continuous dot-matrix forms. Nothing here reads or writes a
// table.
#pragma once

#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::cheques {

// What a cheque prints, whatever it was read from.
struct ChequeSource {
    Date date;
    std::string number;  // as stored: up to 10 characters
    Decimal amount;
    std::string payee;
    std::string address1, address2, address3;
    std::string memo;   // printed on the face
    std::string stub;   // one line per paid document, lines parted by CR (or LF)
    std::string batch;  // the G/L batch of a register row; empty otherwise
};

// The report cursor `cheque`, one row per cheque.
struct ChequeRow {
    Date ddate;
    std::string scheque;
    std::string stxtamt;
    std::string samount;
    std::string spayableto;
    std::string saddress1, saddress2, saddress3;
    std::string smemo;
    Decimal namount;
    std::string namountx;
    std::string mmemo;
    // The stub table of a payroll cheque (its year-to-date columns); empty
    // for every other cheque.
    std::string mmemox;
    // The stub as the continuous form prints it: never with the batch line.
    std::string lineImageStub;
};

// The amount right-aligned in 9 positions with 2 decimals, every blank of
// them a "*": 123.45 gives "***123.45". An amount of 1,000,000.00 or more
// does not fit in 9 and is written whole ("1000000.00"), never cut.
std::string starredAmount(const Decimal& amount);

// "$" and the amount in 11 positions with its thousands commas, blanks as
// "*": "$*****123.45", "$****1,000.00", "$*1,234,567.89". Amounts of
// 10,000,000.00 and more are written whole with their commas.
std::string starredAmountWithCommas(const Decimal& amount);

// "**" + the amount in words + "**" + two blanks + the cents + "/100 DOLLARS":
// "** ONE THOUSAND ONE HUNDRED and THIRTY **  00/100 DOLLARS".
std::string amountLine(const Decimal& amount);

// The date as a cheque writes it: the user's date format with a four-digit year.
std::string chequeDate(Date date, ValueSettings settings);

// The `cheque` row of `source`. A register reprint (`withBatch`) adds a
// line "#" + the batch to the stub when the row has a batch; the page
// layouts print it, the continuous form never does.
ChequeRow chequeRow(const ChequeSource& source, const ValueSettings& settings,
                    bool withBatch = false);

// The stock a single cheque is printed on, as the stock-type chooser gives it.
enum class ChequeStock { None = 0, Continuous = 1, SingleSheet = 2, Envelope = 3 };

// The page layout for single sheets or envelopes: "A" to "H" of the
// company's cheque layout letter `de1k2` choose pa911 to pa918, any other
// value (a lower-case letter too) pa910; envelopes take pa905. Empty for
// continuous forms and for no stock: they print no layout.
std::string chequeLayout(ChequeStock stock, const std::string& layoutLetter);

// The layouts of the duplicate copy, the pending list and the register of
// history cheques.
inline constexpr const char* kDuplicateLayout = "pa902";
inline constexpr const char* kPendingListLayout = "pa900";
inline constexpr const char* kHistoryRegisterLayout = "pa901";
inline constexpr const char* kDuplicateTitle = "DUPLICATE | COPY OF PRINTED CHECKS FOR INTERNAL USE";
inline constexpr const char* kPendingTitle = "PENDING CHECKS TO BE PRINTED";
inline constexpr const char* kDuplicateQuestion =
    "DO YOU WISH TO PRINT DUPLICATE | COPY OF PRINTED CHECKS ON PLAIN PAPER FOR INTERNAL USE?";

// How stub lines longer than the stub's 50 characters are printed on
// continuous forms: cut (the print run and the entry screens) or wrapped
// onto the next line (the reprint from the registers).
enum class LongStubLines { Cut, Wrap };

inline constexpr int kContinuousLines = 36;
inline constexpr int kStubLines = 13;
inline constexpr int kStubWidth = 50;

// The 36 lines of one cheque on continuous forms; a blank line is one
// blank. `date` is the cheque's date text.
std::vector<std::string> continuousLines(const ChequeRow& cheque, const std::string& date,
                                         LongStubLines longLines);

// The stub lines as printed on continuous forms: split at CR, LF or CR LF,
// long lines cut or wrapped at 50, at most 13.
std::vector<std::string> stubLines(const std::string& stub, LongStubLines longLines);

// The text sent to the printer for cheques on continuous forms: each line
// begun by a line break, the cheques one after the other without a form feed.
std::string continuousText(const std::vector<std::vector<std::string>>& cheques);

}  // namespace torq::cheques
