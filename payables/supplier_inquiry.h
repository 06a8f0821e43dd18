// The supplier inquiry's rules, without a screen: the open items with their
// texts and ageing (read a window at a time, or whole for a sort), the
// paid-off history (read a document at a time) with the payments gathered
// by aggregates and the register cheques no payment accounts for, the
// invoice a row opens, and one payment's detail.
//
// Everything here reads, without locks; nothing writes. Every walk starts
// by a key (company and supplier) and stops at the first key that no
// longer matches.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ageing.h"
#include "payables/payable_lines.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// One row of the inquiry's lists (`CURRENT`, `HistoryPA`, `PaymentsPA`).
struct SupplierInquiryRow {
    std::string
        invoice;  // C7 control number on an invoice's first row; C45 reference text of a payment
    std::string transtype;  // C3
    Date transdate;
    Date paymentdate;          // the payment terms date
    std::string discount;      // C6 discount percent text
    std::string transmemo;     // C15 invoice number column, or a cheque's payee
    std::string amount;        // C13 amount text
    std::string currencycd;    // C4 currency text
    std::string remarks;       // C60 remarks text
    // A payments row: the sync id of the last payment line gathered into
    // it, or the cheque's; 0 for a payment taken at invoice entry.
    long long syncId = 0;

    friend bool operator==(const SupplierInquiryRow&, const SupplierInquiryRow&) = default;
};

// The remarks text of a line: "#" + the trimmed cheque number when there is
// one, then a blank and the remarks, the whole trimmed.
std::string inquiryRemarks(const PayableLine& line);

// A line's row with the texts of format_payable_line (no control number
// yet). The invoice number column: `pa109` on the document line "  0"; on
// other lines the cheque number in the open list, blank in the history.
SupplierInquiryRow inquiryRow(const PayableLine& line, bool history);

// --- the open items ---------------------------------------------------------

// What the open list gives besides its rows: the ageing of every open
// invoice on `today` (all four buckets), and the earliest and latest item
// dates (empty without items).
struct OpenItemSummary {
    ledger::AgedAmounts ageing;
    Date earliest, latest;
    long long rows = 0;
};
OpenItemSummary openItemSummary(db::Session& session, std::string_view company,
                                std::string_view supplier, Date today);

// Every open item of the company and the supplier in control-number and
// line order, the control number on each invoice's first row.
std::vector<SupplierInquiryRow> openItemRows(db::Session& session, std::string_view company,
                                             std::string_view supplier);

// The same rows read a window at a time from the lines' key, each found
// again by the record number of its line. The lines are read as they
// stand at each call. The session must outlive the object.
class OpenItemWindow {
  public:
    OpenItemWindow(db::Session& session, std::string_view company, std::string_view supplier);

    struct Placed {
        SupplierInquiryRow row;
        long long recno = 0;
    };
    // Up to `n` rows after the line `recno`, nearest first; from the first
    // row when `recno` is 0.
    std::vector<Placed> after(long long recno, int n);
    // Up to `n` rows before the line `recno`, nearest first; from the last
    // row when `recno` is 0.
    std::vector<Placed> before(long long recno, int n);
    long long count();

  private:
    db::Session& session_;
    std::string key_;  // company and supplier, padded as PA001A begins
};

// The heading sorts of the open list; equal keys keep their order.
enum class OpenItemSort {
    Amount,   // "Amount": the amount text
    Remarks,  // "Remarks and/or Check No.": the remarks text
    Invoice,  // "Invoice #": the invoice number column
};
std::vector<SupplierInquiryRow> sortedOpenItems(std::vector<SupplierInquiryRow> rows,
                                                OpenItemSort sort);

// --- the history and payments -------------------------------------------------

struct HistoryOptions {
    // "PAYMENT BY INVOICE": the gathered payment lines stay in the history.
    bool paymentByInvoice = false;
    // "EXCLUDE INVOICES w/PAYMENTS IN SAME CALENDAR YEAR": an invoice whose
    // lines in its document line's year sum to zero, none in another year,
    // is left out.
    bool excludeSameYear = false;
};

// Where a history row stands, for reading on from it: the record number of
// its document's first line, and its place among that document's rows.
struct HistoryPlace {
    long long recno = 0;
    int part = 0;

    friend bool operator==(const HistoryPlace&, const HistoryPlace&) = default;
};

// The history list (`HistoryPA`) read a window at a time, a document at a
// time from the end of the lines' key: control numbers from the highest
// down, each document's rows with the control number's row first, then by
// date. The lines are read as they stand at each call. The session must
// outlive the object.
class HistoryWindow {
  public:
    HistoryWindow(db::Session& session, std::string_view company, std::string_view supplier,
                  const HistoryOptions& options);

    struct Placed {
        SupplierInquiryRow row;
        HistoryPlace place;
    };
    // Up to `n` rows after `place`, nearest first; from the first row when
    // `place` is null.
    std::vector<Placed> after(const HistoryPlace* place, int n);
    // Up to `n` rows before `place`, nearest first; from the last row when
    // `place` is null.
    std::vector<Placed> before(const HistoryPlace* place, int n);
    // The number of rows, counted from the lines' index (the same-year
    // exclusion reads the supplier's lines to know what it leaves out).
    long long count();

  private:
    db::Session& session_;
    std::string company_, supplier_;
    std::string key_;  // company and supplier, padded as PA002A begins
    HistoryOptions options_;
};

// What the history shows beside its rows, read by aggregates over the
// lines rather than line by line.
struct HistorySummary {
    // The gathered "PAY" rows (same date and remarks text, from the last
    // line up) and the current-year register cheques no payments row
    // names ("CHK"), by date descending.
    std::vector<SupplierInquiryRow> payments;
    Date earliest, latest;  // of the history lines kept
};
HistorySummary historySummary(db::Session& session, std::string_view company,
                              std::string_view supplier, const HistoryOptions& options);

// Both lists whole, as the window and the summary give them.
struct HistoryLists {
    std::vector<SupplierInquiryRow> history;
    std::vector<SupplierInquiryRow> payments;
    Date earliest, latest;
};
HistoryLists historyLists(db::Session& session, std::string_view company, std::string_view supplier,
                          const HistoryOptions& options);

// --- opening an invoice ---------------------------------------------------------

// The invoice inquiry's item text of a row: the supplier code right-aligned
// in 5, the control number right-aligned in 7, the type in 3 and the
// row's invoice number column.
std::string invoiceItemText(std::string_view supplier, const SupplierInquiryRow& row);
// True when the register `pa003` holds a live row of the company, the
// supplier and the control number.
bool invoiceOnRegister(db::Session& session, std::string_view company, std::string_view supplier,
                       std::string_view control);
// "Search and Display History Invoice:": the last row showing a control
// number whose control number or invoice number column equals the trimmed
// text; none for an empty text or no such row.
std::optional<size_t> historyInvoiceFor(const std::vector<SupplierInquiryRow>& history,
                                        std::string_view text);

// --- one payment --------------------------------------------------------------

struct PaymentDetailLine {
    std::string document;   // the control number
    std::string reference;  // the supplier's invoice number (the document line's pa109)
    std::string type;
    Date date;
    Decimal amount;          // signed, as stored
    std::string amountText;  // the amount text
    bool history = false;    // read from the paid-off items
};
struct PaymentCheque {
    std::string number, payee, currency;
    Date date;
    Decimal amount;
};
struct PaymentDetail {
    std::vector<PaymentDetailLine> lines;  // open, then paid-off, each in key order
    std::optional<PaymentCheque> cheque;   // its current-year register cheque
    Decimal total;                         // of the lines
};
// The payment of the supplier behind a payments row: with a sync id, its
// lines (open and paid-off) and its register cheque carrying that sync id;
// with sync id 0 (taken at invoice entry), its "PAY" lines dated `date`
// whose remarks text is `reference`, and the register cheque of that date
// whose number is the reference without its first character.
PaymentDetail paymentDetail(db::Session& session, std::string_view company,
                            std::string_view supplier, std::string_view reference, Date date,
                            long long syncId);

}  // namespace torq::payables
