// The customer copy's report cursor.
#include "receivables/invoice_copy.h"

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using F = db::FieldDecl;

constexpr const char* kHeader = "header1";

std::string joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) {
        const std::string t = trimmed(p);
        if (t.empty()) continue;
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

Value text(const std::string& s, size_t width) {
    return Value::character(std::string(utf8::leftChars(s, width)));
}

}  // namespace

CopyTaxCaptions copyTaxCaptions(std::string_view country, std::string_view customerProvince,
                                std::string_view gstNumber, std::string_view pstNumber) {
    CopyTaxCaptions c;
    if (country == "USA") {
        c.gst = "TAX";
        return c;
    }
    const std::string p = trimmed(customerProvince);
    const bool quebec = p == "QC" || p == "QCx";
    c.gst = quebec ? "HST" : "GST/HST";
    c.pst = quebec ? "QST" : "PST";
    c.gstNumber = trimmed(gstNumber);
    if (quebec) c.pstNumber = trimmed(pstNumber);
    return c;
}

std::string copyDescription(const RegisterRow& row, std::string_view dealerType) {
    const std::string billing = trimmed(row.billing);
    if (trimmed(row.vehicleLog).empty()) return billing;
    std::string block = trimmed(row.vehicleLog) + "\n";
    block += (dealerType == "MA" ? "S/N: " : "VIN: ") + trimmed(row.vin) + "\n";
    return block + billing;
}

void buildInvoiceCopy(db::Session& session, const InvoiceCopy& copy) {
    const RegisterRow& r = copy.document.row;
    std::string name, address, city, phone, gstNumber, pstNumber;
    {
        ScopedTable settings(session, "de001");
        settings->goTop();
        if (!settings->eof() && !settings->logical("de1g8")) {
            name = trimmed(settings->text("de101"));
            address = trimmed(settings->text("de102") + " " + settings->text("de103"));
            city = trimmed(settings->text("de104")) + ", " + trimmed(settings->text("de105")) +
                   "   " + trimmed(settings->text("de107"));
            phone = "Tel: " + trimmed(settings->text("de108")) +
                    "  Fax: " + trimmed(settings->text("de111"));
        }
        if (!settings->eof()) {
            gstNumber = settings->text("de1e6");
            pstNumber = settings->text("de1e7");
        }
    }
    std::string bill[4], tel[3], province;
    {
        ScopedTable customers(session, "cu001", "CU001E");
        if (customers->seek(padded(r.company, kCompanyWidth) + padded(r.customer, kAccountWidth))) {
            const std::string person = joined(
                {customers->text("cu102"), customers->text("cu103"), customers->text("cu104")});
            bill[0] = trimmed(customers->text("cu105")).empty() ? person
                                                                : trimmed(customers->text("cu105"));
            bill[1] = trimmed(customers->text("cu106") + " " + customers->text("cu107"));
            bill[2] = trimmed(customers->text("cu108")) + ", " + trimmed(customers->text("cu109")) +
                      "   " + trimmed(customers->text("cu111"));
            bill[3] = person.empty() ? "" : "Attn: " + person;
            if (bill[0].empty()) {
                bill[0] = bill[3];
                bill[3].clear();
            }
            tel[0] = customers->text("cu112");
            tel[1] = customers->text("cu113");
            tel[2] = customers->text("cu114");
            province = customers->text("cu109");
        }
    }
    const CopyTaxCaptions captions = copyTaxCaptions(copy.country, province, gstNumber, pstNumber);
    std::string payment = paymentReference(copy.payment, r.cheque);
    if (copy.payment == PaymentKind::Invoice) payment = "INVOICE";
    if (copy.payment == PaymentKind::Check) payment = r.cheque;

    if (session.isOpen(kHeader)) session.close(kHeader);
    std::vector<F> fields = {F::character("rpt100", 60), F::character("rpt101", 45),
                             F::character("rpt102", 60), F::character("rpt103", 60),
                             F::character("rpt104", 60)};
    for (int i = 1; i <= 4; ++i) fields.push_back(F::character("billto" + std::to_string(i), 60));
    for (int i = 1; i <= 4; ++i) fields.push_back(F::character("shipto" + std::to_string(i), 60));
    fields.insert(fields.end(), {F::character("ctype", 3),
                                 F::character("creference", 15),
                                 F::character("ctel1", 17),
                                 F::character("ctel2", 17),
                                 F::character("ctel3", 17),
                                 F::character("ar302", 7),
                                 F::date("ar303"),
                                 F::numeric("ar304", 10, 2),
                                 F::numeric("ar305", 10, 2),
                                 F::numeric("ar306", 10, 2),
                                 F::numeric("ar309", 10, 2),
                                 F::character("ar310", 3),
                                 F::character("ar324", 5),
                                 F::character("ar324x", 45),
                                 F::character("ccustomerno", 17),
                                 F::character("cpayment", 10),
                                 F::numeric("ngst", 10, 2),
                                 F::numeric("npst", 10, 2),
                                 F::memo("mdescription"),
                                 F::logical("lastpg"),
                                 F::character("lblgst", 20),
                                 F::character("lblpst", 20),
                                 F::character("lblgstnum", 20),
                                 F::character("lblpstnum", 20)});
    db::Cursor& header = session.createCursor(kHeader, db::TableDecl(kHeader, fields));
    db::FieldValues v = {{"rpt100", Value::character("CUSTOMER COPY")},
                         {"rpt101", text(name, 45)},
                         {"rpt102", text(address, 60)},
                         {"rpt103", text(city, 60)},
                         {"rpt104", text(phone, 60)}};
    for (int i = 0; i < 4; ++i) v.emplace_back("billto" + std::to_string(i + 1), text(bill[i], 60));
    for (int i = 0; i < 3; ++i) v.emplace_back("ctel" + std::to_string(i + 1), text(tel[i], 17));
    const db::FieldValues rest = {
        {"ctype", Value::character(documentType(copy.document.kind))},
        {"creference", text(copy.document.reference, 15)},
        {"ar302", Value::character(r.document)},
        {"ar303", Value::date(r.date)},
        {"ar304", Value::numeric(r.amount)},
        {"ar305", Value::numeric(r.discount)},
        {"ar306", Value::numeric(r.freight)},
        {"ar309", Value::numeric(r.total)},
        {"ar310", Value::character(r.currency)},
        {"ar324", Value::character(r.salesperson)},
        {"ar324x", text(copy.salespersonName, 45)},
        {"ccustomerno", text(r.customer, 17)},
        {"cpayment", text(payment, 10)},
        {"ngst", Value::numeric(r.gst)},
        {"npst", Value::numeric(r.pst)},
        {"mdescription", Value::memo(copyDescription(r, copy.dealerType))},
        {"lastpg", Value::logical(true)},
        {"lblgst", text(captions.gst, 20)},
        {"lblpst", text(captions.pst, 20)},
        {"lblgstnum", text(captions.gstNumber, 20)},
        {"lblpstnum", text(captions.pstNumber, 20)}};
    v.insert(v.end(), rest.begin(), rest.end());
    header.append(v);
}

}  // namespace torq::receivables
