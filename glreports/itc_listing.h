// The restricted input tax credit listing (`calc_itc`, layout PA500ITC) that
// follows the GST/HST and QST returns of the tax report setup: the
// connected company's payables register rows dated within the as-of dates
// that carry a restricted input tax credit (`pa3b7`), with the supplier's
// name and the document's reference, ordered by currency, supplier and
// date. A listed row without a currency code gets the company's country
// code, stored; nothing else is written.
#pragma once

#include <string>
#include <vector>

#include "glreports/report_run.h"
#include "payables/payable_register.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::glreports {

struct ItcRequest {
    std::string company;     // gcdealercode
    std::string dealerName;  // gcdealername
    std::string address;     // gcaddress
    std::string country;     // gccountry: the code a blank currency gets
    Date asOf1, asOf2;       // either empty: no date test
};

struct ItcRow {
    payables::RegisterRow row;  // the register row, its currency filled
    std::string vin;            // the supplier's code, or pa301 without a supplier
    std::string reference;      // crefno: pa109 of the open document line, else pa209
    std::string name;           // cname: the supplier's name, trimmed, cut at 50
};

struct ItcListing {
    std::vector<ItcRow> rows;  // in listing order: currency, supplier, date
    int currenciesFilled = 0;  // register rows this run gave a currency
};

// "Between 01/01/2024 AND 03/31/2024" in the session's date format with
// four-digit years; empty when either date is empty.
std::string itcRangeText(db::Session& session, Date first, Date last);

// Reads the register once in stored order, up to the rows it held when the
// pass began: a row of the company is listed when its date lies within the
// as-of dates, its void mark `pa323` is blank and `pa3b7` is not 0. Each
// listed row with a blank currency is filled (payables::fill_register_currency,
// one unit per row). The units are the rows listed, told to `progress` (may
// be null), whose Cancel stops the run (RunStopped) between two rows.
// Throws DbError.
ItcListing computeItcListing(db::Session& session, const ItcRequest& request,
                             framework::RunProgress* progress = nullptr);

// The cursors the layout prints, made anew: `header1x` (rpt100 " ITC
// RESTRICTED REPORT ", rpt101 to rpt103) and `detail1` (the 108 columns:
// vin, the register's fields pa301 to pa3b7 the listing carries, crefno,
// cname), detail1 selected at its top.
void fillItcCursors(db::Session& session, const ItcRequest& request, const ItcListing& listing);
void closeItcCursors(db::Session& session);

inline constexpr const char* kItcRows = "detail1";
inline constexpr const char* kItcTitle = "Restricted Input Tax Credits";

// What a run says at its end: "Restricted Input Tax Credits: 2 rows
// listed; 1 register row given the currency CAN."
std::string itcRunNote(const ItcListing& listing, const std::string& country);

}  // namespace torq::glreports
