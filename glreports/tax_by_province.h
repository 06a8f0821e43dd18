// The tax report by province or state (the first box of `gl_frm310`): for
// the range of the two as-of dates, per kind of document and province, the
// sales before tax, the PST and the GST or HST of the posted deals
// ("SALES"), the closed repair orders and counter invoices of the history
// and its yearly archives ("SERVICE", taxes worked out again by the repair
// order's own rule) and the receivable register ("OTHER"); one line per
// document (`GL311`) or per kind and province (`GL310`). Reads the
// connected company's rows only, without locks; changes nothing.
#pragma once

#include <string>
#include <vector>

#include "glreports/report_run.h"
#include "platform/value/value.h"
#include "service/ro_taxes.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::glreports {

// The repair order's invoice rule as the ledger reports read it: the
// company's country, province and options, with "QCx" compounding as "PEI".
service::RoTaxCompany reportTaxRule(const std::string& country, const std::string& province,
                                    const std::string& options);

// The GST, PST and invoice total of the closed document the cursor stands on.
struct RoInvoiceTotal {
    Decimal gst, pst, total;
};
RoInvoiceTotal roInvoiceTotal(const db::Cursor& header, const service::RoTaxCompany& rule);

// True for the three-character codes of the HST provinces: "NB ", "NF ",
// "NL ", "NS ", "ON " and "PEI", compared exactly.
bool isHstProvince(const std::string& code);

struct TaxByProvinceRequest {
    std::string company;                     // gcdealercode
    std::string country, province, options;  // gccountry, gcprovince, gccompaccessoptions
    Date asOf1, asOf2;                       // txtASOFdate1, txtASOFdate2
    bool detail = false;                     // chkDetail
    bool pstExempt = false, gstExempt = false, hstExempt = false;
    int currentYear = 0;  // of the system date: the year of the history tables
    // The header's texts: rpt101, rpt102, the range text of the screen
    // (lcrange) and the two period texts (lcfromperiod, lctoperiod).
    std::string dealerName, address, range, fromPeriod, toPeriod;
};

// One line of `detail1`.
struct TaxByProvinceLine {
    std::string kind;      // rpt200: "SALES", "SERVICE" or "OTHER"
    std::string province;  // rpt201, three characters
    std::string name;      // rpt202: the customer's (detail) or the province's (summary)
    Decimal sales, untaxedSales, taxedSales, pst, gst, hst;  // rpt203 to rpt206
    // The vehicle of the first document of the line.
    int modelYear = 0;
    std::string make, model, series, stock;
    Date delivered;
    // The deal lines' sums, never negated.
    Decimal tradeInValues, tradeInAllowances, cu1d4, cu1d5, cu1d6, insurance;
    Decimal products, productsUntaxed, productsTaxed;
};

// The lines kept, in the order they were made: deals, then repair orders
// year by year from the current one back, then the register; and how many
// were made (a deal line at 0 goes again when an exempt box is ticked:
// lines made and all gone still give a report, without lines).
struct TaxByProvinceReport {
    std::vector<TaxByProvinceLine> lines;
    size_t made = 0;
};

// Both as-of dates empty: no line. The units are the documents read, told
// to `progress` (may be null; its Cancel throws RunStopped). Throws DbError.
TaxByProvinceReport calc_taxreport(db::Session& session, const TaxByProvinceRequest& request,
                                   framework::RunProgress* progress = nullptr);

// rpt103: the range text, then "  (PST EXEMPT)", "  (GST EXEMPT)" and
// "  (HST EXEMPT)" for each ticked box, cut at 60 characters.
std::string taxByProvinceHeaderText(const TaxByProvinceRequest& request);

// "GL311" with details by invoice, else "GL310".
std::string taxByProvinceLayout(const TaxByProvinceRequest& request);

// `header1` (rpt100 "Tax Report" to rpt105) and `detail1`, made anew,
// `detail1` selected at its top; and their closing.
void fillTaxByProvinceCursors(db::Session& session, const TaxByProvinceRequest& request,
                              const TaxByProvinceReport& report);
void closeTaxByProvinceCursors(db::Session& session);

inline constexpr const char* kTaxByProvinceRows = "detail1";
inline constexpr const char* kTaxByProvinceTitle = "Tax Report by State and/or Province";

}  // namespace torq::glreports
