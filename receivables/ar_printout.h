// The receivables transaction print-out (`ar100`, `AR220`): one customer's
// or group's open items aged as of a day, its paid-off invoices, and every
// line of one customer within a date range. Reads only, without locks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/printout_period.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The customer header of the current and history prints (rpt200 ... rpt206).
struct PrintoutCustomer {
    std::string code;  // txtcode: the VIN, else the customer number; "*MULTIPLE*" for a group
    std::string name;  // txtname
    std::string address1, address2, address3;  // txtaddressi ... iii
    std::string homePhone, businessPhone;      // txttel, txtfax
    friend bool operator==(const PrintoutCustomer&, const PrintoutCustomer&) = default;
};

// The header of the company's customer `number`, all blank when it is not on
// file: the name is the company name when there is one, else "first
// [initial] last"; line 3 is "city, province, postal"; a blank line 1 moves
// lines 2 and 3 up, then a blank line 2 takes line 3.
PrintoutCustomer printoutCustomer(db::Session& session, std::string_view company,
                                  std::string_view number, std::string_view group);

// The customers a current or history print covers: `number` alone without
// a group name, else every customer of the company in that group (CU001D).
std::vector<std::string> printoutCustomers(db::Session& session, std::string_view company,
                                           std::string_view number, std::string_view group);

// One row of `CURRENT` or `HistoryAR`.
struct PrintoutRow {
    std::string invoice;  // blank when the row before has the same number
    std::string transtype;
    Date transdate;
    std::string transmemo;   // ar109
    std::string amount;      // amountText
    std::string currencycd;  // currencyText
    std::string remarks;     // ar110, C40
    std::string cheque;      // ar108
    friend bool operator==(const PrintoutRow&, const PrintoutRow&) = default;
};

struct PrintoutAgeing {
    Decimal owning, current, over30days, over60days, over90days;
    friend bool operator==(const PrintoutAgeing&, const PrintoutAgeing&) = default;
};

struct CurrentItems {
    std::vector<PrintoutRow> rows;
    PrintoutAgeing ageing;
};

// The open items of `customers`, each customer's lines in key order, aged
// by `today`: a document line ("  0") sets the ageing date, which holds for
// the lines after it (across invoices and customers) until the next one; a
// line before any document line ages by its own date. Under 30 days (later
// dates too) current, 30 to 59, 60 to 89, 90 and more; every line adds to
// the amount owing.
CurrentItems currentItems(db::Session& session, std::string_view company,
                          const std::vector<std::string>& customers, Date today);

// The paid-off lines of `customers`: per invoice its first line, then its
// "C/N" lines, or every line with `completeList`; later lines of an
// invoice have a blank invoice number.
std::vector<PrintoutRow> historyItems(db::Session& session, std::string_view company,
                                      const std::vector<std::string>& customers, bool completeList);

// The history print's period, from the range as typed (shared with the
// supplier print-out).
using ledger::HistoryPeriod;
using ledger::historyPeriod;
// The rows dated within the period, both ends included.
std::vector<PrintoutRow> withinPeriod(const std::vector<PrintoutRow>& rows,
                                      const HistoryPeriod& period);

// The page header of the print-out (`header1`).
struct PrintoutHeader {
    std::string title;          // rpt100
    std::string dealerName;     // rpt101, gcdealername
    std::string address;        // rpt102, gcaddress
    std::string period;         // rpt103
    PrintoutCustomer customer;  // rpt200 ... rpt206 (not on the transaction print)
};

// `header1`, `ageing` (one row with `ageing` given, none without) and the
// report cursor `reportAlias` ("CURRENT_RPT" or "HISTORY_RPT") for the
// layout `ar100`; each closed first when open.
void buildPrintoutCursors(db::Session& session, const PrintoutHeader& header,
                          const std::optional<PrintoutAgeing>& ageing,
                          const std::vector<PrintoutRow>& rows, std::string_view reportAlias);

// --- the transaction print -----------------------------------------------

// One row of `DETAIL_RPT`.
struct TransactionRow {
    std::string vin;  // cu101, else cu1d9; blank for a number not on file
    std::string invoice;
    long long seqno = 0;  // ar103 as a number
    std::string transtype;
    Date transdate;
    std::string transmemo;  // memoText
    std::string amount, currencycd;
    std::string remarks;   // ar110
    std::string custname;  // the company name, else first, initial and last
    friend bool operator==(const TransactionRow&, const TransactionRow&) = default;
};

// The open lines, then the paid-off lines, of the company's customer
// `number` dated from `start` to `end` (both included; an empty date is
// earlier than every date), ordered by date, invoice and line with
// `byDate`, else by invoice and line (`INVOICE_RPT`).
std::vector<TransactionRow> transactionRows(db::Session& session, std::string_view company,
                                            std::string_view number, Date start, Date end,
                                            bool byDate);

// rpt103 of the transaction print (shared with the supplier print-out).
using ledger::transactionPeriod;

// `header1` (rpt100 ... rpt103) and `INVOICE_RPT` for the layout `AR220`
// and the spreadsheet, each closed first when open.
void buildTransactionCursors(db::Session& session, const PrintoutHeader& header,
                             const std::vector<TransactionRow>& rows);

}  // namespace torq::receivables
