// The e-mail purchase agreement's pages and their print or PDF files.
#include "customers/ps6020.h"

#include <string>
#include <vector>

#include "customers/deal_form_programs.h"
#include "customers/form_lines.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

constexpr const char* kLines = "rept";

using utf8::trimmed;
using Lines = std::vector<std::string>;

std::string amount(const db::Cursor& row, const char* field) {
    return trimmed(str(row.decimal(field), 12, 2));
}

// The label padded to 24, ": " and the value.
std::string item(const std::string& label, const std::string& value) {
    return utf8::padRight(label, 24) + (label.empty() ? "  " : ": ") + value;
}

std::string joined(const db::Cursor& row, const char* a, const char* b) {
    return trimmed(trimmed(row.text(a)) + " " + trimmed(row.text(b)));
}

std::string place(const db::Cursor& row, const char* city, const char* province,
                  const char* postal) {
    return trimmed(joined(row, city, province) + "  " + trimmed(row.text(postal)));
}

std::string vehicle(const db::Cursor& row, const char* year, const char* make, const char* model) {
    return trimmed(formYear(row.integer(year)) + " " + joined(row, make, model));
}

std::string dealerName(const db::Cursor& deal) {
    std::string name = deal.text("de101");
    utf8::toUpper(name);
    return name;
}

Lines agreement(const db::Session& session, const db::Cursor& deal) {
    return {
        "PURCHASE AGREEMENT",
        " ",
        dealerName(deal),
        joined(deal, "de102", "de103"),
        place(deal, "de104", "de105", "de107"),
        " ",
        item("Customer No.", deal.text("cu1d9")),
        item("Delivery date", formDate(session, deal.date("cu160"))),
        " ",
        item("Buyer", formBuyerName(deal)),
        item("Address", joined(deal, "cu106", "cu107")),
        item("", place(deal, "cu108", "cu109", "cu111")),
        " ",
        item("Vehicle", vehicle(deal, "cu145", "cu146", "cu147")),
        item("VIN", deal.text("cu101")),
        item("Stock No.", deal.text("cu1a7")),
        item("Odometer", trimmed(formOdometer(deal.integer("cu1c0")))),
        " ",
        // The money lines the printed agreement gives, in its order.
        item("Selling price", amount(deal, "cu190")),
        item("Trade-in allowance", amount(deal, "cu181")),
        item("GST", amount(deal, "cu1d1")),
        item("PST", amount(deal, "cu1d2")),
        item("Interest rate %", amount(deal, "cu193")),
        item("Term (months)", trimmed(str(deal.decimal("cu195"), 3))),
        item("Payment", amount(deal, "cu194")),
    };
}

Lines tradeIns(const db::Cursor& deal) {
    return {
        "Trade-in 1",
        item("Vehicle", vehicle(deal, "cu1b0", "cu1b1", "cu1b2")),
        item("VIN", deal.text("cu1c1")),
        item("Stock No.", deal.text("cu1f3")),
        item("Odometer", trimmed(formOdometer(deal.integer("cu1i6")))),
        item("Actual cash value", amount(deal, "cu181")),
        " ",
        "Trade-in 2",
        item("Vehicle", vehicle(deal, "cu1e5", "cu1e6", "cu1e7")),
        item("VIN", deal.text("cu1e4")),
        item("Stock No.", deal.text("cu1f4")),
        item("Odometer", trimmed(formOdometer(deal.integer("cu1f1")))),
        item("Actual cash value", amount(deal, "cu1f0")),
    };
}

Lines products(const db::Cursor& deal) {
    return {
        item("Package 1", deal.text("cu1l1") + "  " + amount(deal, "cu1m3")),
        item("Package 2", deal.text("cu1l3") + "  " + amount(deal, "cu1m4")),
        item("Package 3", deal.text("cu1l5") + "  " + amount(deal, "cu1m5")),
        item("Warranty 1", deal.text("tb702") + "  " + amount(deal, "cu1k6")),
        item("Warranty 2", deal.text("tb702a") + "  " + amount(deal, "cu1k8")),
        item("Insurance", deal.text("cu1m0") + "  " + amount(deal, "cu1m6")),
    };
}

// The co-buyer's (prefix "cu3a") or co-signer's ("cu3b") block of XTRA1.
Lines person(const db::Cursor& extra, const std::string& title, const std::string& p) {
    const auto f = [&](char c) { return p + c; };
    return {
        title,
        item("Name", formFullName(extra.text(f('0')), extra.text(f('1')), extra.text(f('2')))),
        item("Address", joined(extra, f('3').c_str(), f('4').c_str())),
        item("", place(extra, f('5').c_str(), f('6').c_str(), f('8').c_str())),
    };
}

Lines parties(const db::Session& session) {
    const db::Cursor& extra = session.cursor(kXtra1);
    Lines lines = person(extra, "Co-buyer", "cu3a");
    lines.push_back(" ");
    for (std::string& line : person(extra, "Co-signer", "cu3b")) lines.push_back(std::move(line));
    return lines;
}

Lines signatures(const db::Cursor& deal) {
    const std::string rule(40, '_');
    return {
        "Signed",
        " ",
        item("Buyer", rule),
        " ",
        item("Co-buyer", rule),
        " ",
        item("For " + trimmed(dealerName(deal)).substr(0, 18), rule),
    };
}

constexpr const char* kTitles[] = {"", "TRADE-INS", "PRODUCTS", "CO-BUYER AND CO-SIGNER",
                                   "SIGNATURES"};

void runPage(db::Session& session, const report::LayoutStore& layouts, int page,
             const FormProgramCall& call) {
    FormCursorCloser closer{session, kLines};
    buildPs6020Lines(session, page, call);
    const std::string customer = session.cursor(kReportForms).text("cu1d9");
    outputForm(session, layouts, "FORMS/PS6020", kLines, call, formPdfName(customer, page));
}

}  // namespace

void buildPs6020Lines(db::Session& session, int page, const FormProgramCall& call) {
    const db::Cursor& deal = session.cursor(kReportForms);
    Lines content;
    if (page == 0) {
        content = agreement(session, deal);
    } else {
        content = {"PURCHASE AGREEMENT - " + std::string(kTitles[page]),
                   item("Customer No.", deal.text("cu1d9")), " "};
        Lines more = page == 1   ? tradeIns(deal)
                     : page == 2 ? products(deal)
                     : page == 3 ? parties(session)
                                 : signatures(deal);
        for (std::string& line : more) content.push_back(std::move(line));
    }
    db::Cursor& lines = createLineCursor(session, kLines);
    for (int i = 0; i < call.top; ++i) addLine(lines, " ");
    for (const std::string& line : content)
        addLine(lines, line == " " ? line : formText(call.left, line));
    lines.goTop();
}

void ps6020(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call) {
    runPage(session, layouts, 0, call);
}
void ps6020a(db::Session& session, const report::LayoutStore& layouts,
             const FormProgramCall& call) {
    runPage(session, layouts, 1, call);
}
void ps6020b(db::Session& session, const report::LayoutStore& layouts,
             const FormProgramCall& call) {
    runPage(session, layouts, 2, call);
}
void ps6020c(db::Session& session, const report::LayoutStore& layouts,
             const FormProgramCall& call) {
    runPage(session, layouts, 3, call);
}
void ps6020d(db::Session& session, const report::LayoutStore& layouts,
             const FormProgramCall& call) {
    runPage(session, layouts, 4, call);
}

}  // namespace torq::customers
