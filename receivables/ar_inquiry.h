// The customer inquiry's rules, without a screen: which customer records
// one inquiry shows, the open-item and condensed history rows with their
// ageing and the four screen totals, the history with every line, the deal
// figures and payment dates, the name and vehicle texts, the "OTHER"
// sequence of records, the ledger batch of a row and the receipt details.
//
// Everything here reads; nothing writes. Every walk starts by a key and
// stops at the first key that no longer matches.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::receivables {

// One row of the inquiry's lists (`CURRENT`, `HistoryAR`), eight columns.
struct InquiryRow {
    std::string invoice;    // C7, only on an invoice's first row
    std::string transtype;  // C3
    Date transdate;
    std::string transmemo;   // C15
    std::string amount;      // C13: amountText
    std::string currencycd;  // C4: currencyText
    std::string remarks;     // C40
    std::string glbatch;     // C6

    friend bool operator==(const InquiryRow&, const InquiryRow&) = default;
};

// What selects the customer records of a rebuild: the screen's state.
struct InquirySelection {
    std::string company;        // the connected company
    std::string number;         // lcfilter, the customer number shown
    std::string group;          // lcfilterx, the loaded customer's group name
    std::string xcompany;       // lcxcompany, its company name
    std::string xlast;          // lcxlast, its last name
    bool consolidated = false;  // chkCONSOLIDATION
};

// The customer records a rebuild takes, by record number of `cu001`, in
// walk order, each once:
// - consolidated: the records whose company name equals `xcompany` (case
//   and trailing blanks ignored) in descending order of CU001L, then those
//   whose last name equals `xlast` in descending order of CU001B; an empty
//   name skips its walk;
// - else the group `group` in CU001D order when it is set, else the records
//   of `number` in CU001E order.
// Deleted records are never taken.
std::vector<long long> inquiryRecords(db::Session& session, const InquirySelection& selection);

// The company settings a rebuild reads.
struct InquiryCompany {
    std::string options;   // gccompaccessoptions (position 9: the deal's cu1d7 left out)
    std::string country;   // gccountry, for the repair-order tax rule
    std::string province;  // gcprovince
};

// The five ageing boxes and the four screen totals, two decimals.
struct InquiryFigures {
    Decimal owing, current, days30, days60, days90;  // txtOwning ... txt90Days
    Decimal openReceivables;                         // txtOPENAR
    Decimal openRepairOrders;                        // txtOPENRO
    Decimal sellingPrice;                            // txtSELLINGPRICE
    Decimal totalDue() const { return openReceivables + openRepairOrders + sellingPrice; }
};

struct InquiryLists {
    std::vector<InquiryRow> current;  // CURRENT
    std::vector<InquiryRow> history;  // HistoryAR, condensed
    InquiryFigures figures;
};

// The rebuild (`refresh_list`) for the selected records, ageing by `today`:
// per record its open items (`ar001`, each line aged by the date of its
// invoice's document line "  0"), its repair orders (`oe001`, customer-pay
// totals of the repair-order tax rule, "CR" and "RT" subtracted), its deal
// price while the deal is not posted, and its condensed history (`ar002`:
// one row per invoice with the receipt references newest first, one row per
// later "C/N").
InquiryLists refresh_list(db::Session& session, const InquirySelection& selection,
                          const InquiryCompany& company, Date today);

// The history with every line (`refresh_list_history_x`) for the same records.
std::vector<InquiryRow> historyDetail(db::Session& session, const InquirySelection& selection);

// --- the lists a window at a time -------------------------------------------

// The figures of a rebuild without its lists: the open items are summed by
// their ageing as they are read, no row is built.
InquiryFigures inquiryFigures(db::Session& session, const InquirySelection& selection,
                              const InquiryCompany& company, Date today);

// Where a row of a windowed list stands, for reading on from it.
struct InquiryPlace {
    size_t record = 0;    // the record's place among inquiryRecords
    long long recno = 0;  // the open item; in the history, the first line of the row's document
    int part = 0;         // in the history: 0 the document's head row, k its k-th later "C/N"

    friend bool operator==(const InquiryPlace&, const InquiryPlace&) = default;
};

struct PlacedInquiryRow {
    InquiryRow row;
    InquiryPlace place;
};

enum class InquiryList {
    OpenItems,  // refresh_list's `current`
    History,    // refresh_list's condensed `history`
};

// One of refresh_list's lists read a window at a time: the same rows in the
// same order, each read from the lines by key when it is asked for, so that
// the first rows or the last ones show without the list being built. The
// records are chosen once, when the object is made; the lines are read as
// they stand at each call (a line another user adds or removes shows in the
// next window). The session must outlive the object. Throws DbError.
class InquiryRows {
  public:
    InquiryRows(db::Session& session, const InquirySelection& selection, InquiryList list);

    // Up to `n` rows after `place`, nearest first; from the first row when
    // `place` is null.
    std::vector<PlacedInquiryRow> after(const InquiryPlace* place, int n);
    // Up to `n` rows before `place`, nearest first; from the last row when
    // `place` is null.
    std::vector<PlacedInquiryRow> before(const InquiryPlace* place, int n);
    // The number of rows, counted from the lines' index (a document and its
    // later credit notes for the history).
    long long count();

  private:
    db::Session& session_;
    std::string company_;
    std::vector<std::string> keys_;  // each record's company and account, as the lines' key begins
    bool history_;
};

// --- the loaded customer ---------------------------------------------------

// The price sum P of the deal on the `cu001` row the cursor stands on.
Decimal dealPriceSum(const db::Cursor& customer);
// The selling price a record adds to VEHICLE SELLING PRICE: 0.00 for a
// posted deal (cu144); else P + cu130, less cu1d7 under company option 9,
// plus cu1h4 when `furtherChargeOwed` (the record's cu002.cu2l2).
Decimal sellingPrice(const db::Cursor& customer, std::string_view options, bool furtherChargeOwed);

// The deal panel's texts.
struct DealPanel {
    std::string price;            // txtPrice: P right-aligned in 9
    std::string downPayment;      // txtDownPayment, trimmed
    std::string priceDifference;  // txtPriceDifference: P - DP, trimmed
    std::string finance;          // txtFinance: cu1d8, trimmed
    std::string totalPrice;       // txtTotalPrice: P + cu1d8 right-aligned in 9
    std::string payments;         // txtNoPayment
    std::string paymentAmount;    // txtPaymentAmount, trimmed
    Date firstPayment, finalPayment;
};
DealPanel dealPanel(const db::Cursor& customer);

// The first and final payment dates: both empty without a delivery date;
// the first is the delivery plus `daysToFirst`; the final is the first plus
// INT(365 x (payments - 1) / 12) days, then moved to the first payment's day
// of the month, or to the last day of a month that has no such day.
std::pair<Date, Date> paymentDates(Date delivery, long long daysToFirst, long long payments);

// txtName: the company name alone when the person's names are empty, else
// "first initial last", with " [company]" when there is a company name.
std::string customerName(std::string_view first, std::string_view initial, std::string_view last,
                         std::string_view company);

// The vehicle texts of the record under `customer` with its third record's
// manufacturer, series and class, by dealer type: `description` the text
// fields joined by single blanks (empty for another dealer type), `line` the
// year in four characters and the same fields ("{N/A}" when the year is 0
// and every field is empty). `known` is false for another dealer type.
struct VehicleText {
    bool known = false;
    std::string description;
    std::string line;
};
struct VehicleFields {
    long long year = 0;
    std::string make, model, type, manufacturer, series, vehicleClass;
};
VehicleText vehicleText(std::string_view dealerType, const VehicleFields& fields);
// The vehicle fields of the `cu001` row under `customer`, with its third
// record's (`cu003`) manufacturer, series and class.
VehicleFields vehicleFields(db::Session& session, const db::Cursor& customer);

// The warranty figures of the loaded record (`lcwarranty` ...): "$" and the
// amount with two decimals, a negative profit keeping its minus sign after
// the "$". The warranty `cu1k6` and its profit over the cost `cu1g5` count
// as 0 when `warrantyOut` (the deal record's `cu2m3`), the extended warranty
// `cu1k8` and its profit over `cu1g6` when `extendedOut` (`cu2m4`).
struct WarrantyFigures {
    std::string warranty, extendedWarranty, warrantyProfit, extendedWarrantyProfit;
    long long recno = 0;  // lnrecno
    friend bool operator==(const WarrantyFigures&, const WarrantyFigures&) = default;
};
WarrantyFigures warrantyFigures(const db::Cursor& customer, bool warrantyOut, bool extendedOut);

// The " Customer Vehicle(s) - OTHER " panel and the neighbours of the
// loaded record in its sequence.
struct CustomerOther {
    std::string text;      // txtCustomerOther
    std::string sequence;  // txtCustomerSeq, empty when not listed
    std::string previous;  // lcprevious
    std::string next;      // lcnext
};
// The company walk (company name, descending CU001L) then the name walk
// (last name, descending CU001B) from the loaded record `loadedRecno`; a
// record both walks reach is listed twice.
CustomerOther customerOther(db::Session& session, std::string_view company, long long loadedRecno,
                            std::string_view dealerType);

// --- drill-down and pop-up -------------------------------------------------

// One journal line of a batch as the batch list shows it (`TMP_GLBATCH`).
struct GlBatchLine {
    Date date;                  // t100
    std::string type;           // t101
    std::string description;    // t102
    std::string debitAccount;   // t103, "********" on a credit line
    std::string debitText;      // t104x
    std::string creditAccount;  // t105
    std::string creditText;     // t106x
    std::string cheque;         // t107: "X" or empty
    std::string deposit;        // t108
    Decimal debit, credit;      // t104, t106 (credit positive)
    std::string chequeNumber;   // t109
    std::string control;        // t110
};
struct GlBatch {
    std::vector<GlBatchLine> lines;
    int period = 0;  // of the last line taken
    Decimal debits, credits;
};
// The batch's lines from the future year's journal when it has any, else
// from the current year's, else from last year's; none for a batch in an
// older year or a blank number.
GlBatch glBatch(db::Session& session, std::string_view company, std::string_view batch);

// The receipt-details text of row `selected` of `rows` (in display order):
// nullopt when that row is no "REC" or "O/A" line or no application
// matches. The applications (`ar005`) of the company and `customer` whose
// invoice is the group invoice (the nearest invoice number at or above the
// row) or the row's reference, in record order.
std::optional<std::string> receiptDetails(db::Session& session, std::string_view company,
                                          std::string_view customer,
                                          const std::vector<InquiryRow>& rows, size_t selected,
                                          const ValueSettings& dates);
// The same for the row `row` whose group invoice is `group`.
std::optional<std::string> receiptDetails(db::Session& session, std::string_view company,
                                          std::string_view customer, const InquiryRow& row,
                                          std::string_view group, const ValueSettings& dates);

// --- sorts ---------------------------------------------------------------

enum class InquirySort {
    Reference,  // heading "Reference": transmemo
    Amount,     // heading "Amount": the amount text
    ByDate,     // transdate, invoice
    ByRefNo,    // transmemo, transdate
    ByAmount,   // amount text, transdate
    ByRemarks,  // remarks, transdate
};
// A sorted copy; equal keys keep their order.
std::vector<InquiryRow> sortedRows(const std::vector<InquiryRow>& rows, InquirySort sort);

}  // namespace torq::receivables
