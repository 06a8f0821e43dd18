// The quick quote's dealership forms and their work cursors.
#include "customers/quote_forms.h"

#include <QByteArray>
#include <array>
#include <vector>

#include "customers/financial_recalc.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/picture_file.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using F = db::FieldDecl;

struct Form {
    const char* caption;
    const char* layout;
};

constexpr std::array<Form, kDealershipForms> kForms = {{
    {"Check List for In-House Deals", "FN400a"},
    {"Employment Verification Authorization", "FN400b"},
    {"Confirmation of Vehicle Insurance", "FN400c"},
    {"Personal References", "FN400d"},
    {"Credit Application", "FN400e"},
    {"Amortization Table {Contract}", "FN400f"},
    {"Contract Payout Quotation", "FN400g"},
}};

// The customer's columns the forms print, with their widths on the forms.
struct CustomerColumn {
    const char* name;
    int width;
};
constexpr CustomerColumn kCustomerTexts[] = {
    {"cu101", 17}, {"cu102", 20}, {"cu103", 5},  {"cu104", 20}, {"cu105", 45}, {"cu106", 45},
    {"cu107", 45}, {"cu108", 20}, {"cu109", 3},  {"cu110", 3},  {"cu111", 11}, {"cu112", 17},
    {"cu113", 17}, {"cu114", 17}, {"cu115", 17}, {"cu116", 17}, {"cu117", 40}, {"cu118", 2},
    {"cu119", 1},  {"cu146", 20}, {"cu147", 20}, {"cu148", 12}};
constexpr CustomerColumn kCustomerNumbers[] = {{"cu145", 4}, {"cu149", 2}};
constexpr const char* kPayoutTexts[] = {"lcdailyinterest", "lcperdaycharge", "lcpayout",
                                        "lcpaymentsdue",   "lcpenaltyfee",   "lctotalpayout"};

std::string cut(std::string_view text, int width) {
    return std::string(utf8::trimRight(utf8::leftChars(text, size_t(width))));
}

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

// A record without a vehicle holds the customer or quotation number in
// cu101: "S-", "V-" or "P-" and digits.
bool withoutVehicle(std::string_view vin) {
    return vin.starts_with("S-") || vin.starts_with("V-") || vin.starts_with("P-");
}

void buildCompany(db::Session& session, const DealershipFormInput& in) {
    std::string telephone;
    std::string picture;
    {
        db::Cursor& de001 = session.use("de001", "quote_forms_de001");
        de001.goTop();
        if (!de001.eof()) {
            telephone = "Tel: " + std::string(utf8::trimRight(de001.text("de108"))) +
                        "   Fax: " + std::string(utf8::trimRight(de001.text("de111")));
            picture = std::string(utf8::trim(de001.text("de1p2")));
        } else {
            telephone = "Tel:    Fax: ";
        }
        session.close("quote_forms_de001");
    }
    // The path is only opened for reading, and only when it names a picture.
    std::string bytes;
    if (!picture.empty()) bytes = report::pictureBytes(picture);
    session.createCursor(kFormPicture, db::TableDecl(kFormPicture, {F::memo("picturefield")}))
        .append({{"picturefield",
                  Value::memo(QByteArray::fromStdString(bytes).toBase64().toStdString())}});
    session
        .createCursor(kFormCompany, db::TableDecl(kFormCompany, {F::character("rpt101", 100),
                                                                 F::character("rpt102", 100),
                                                                 F::character("rpt103", 100)}))
        .append({{"rpt101", Value::character(cut(in.dealerName, 100))},
                 {"rpt102", Value::character(cut(in.dealerAddress, 100))},
                 {"rpt103", Value::character(cut(telephone, 100))}});
}

void buildSchedule(db::Session& session, const DealershipFormInput& in) {
    db::Cursor& rows = session.createCursor(
        kFormSchedule,
        db::TableDecl(kFormSchedule, {F::numeric("rpt201", 3), F::numeric("rpt202", 10, 2),
                                      F::numeric("rpt203", 10, 2), F::numeric("rpt204", 10, 2),
                                      F::numeric("rpt205", 10, 2)}));
    for (const AmortizationRow& r :
         amortizationSchedule(in.financeBalance, in.payment, in.financeRate, in.term))
        rows.append({{"rpt201", Value::numeric(Decimal::fromInt(r.number))},
                     {"rpt202", Value::numeric(r.payment)},
                     {"rpt203", Value::numeric(r.interest)},
                     {"rpt204", Value::numeric(r.principal)},
                     {"rpt205", Value::numeric(r.balance)}});
    rows.goTop();
}

void buildCustomer(db::Session& session, const DealershipFormInput& in) {
    std::vector<F> fields;
    for (const CustomerColumn& c : kCustomerTexts) fields.push_back(F::character(c.name, c.width));
    for (const CustomerColumn& c : kCustomerNumbers) fields.push_back(F::numeric(c.name, c.width));
    for (const char* name : kPayoutTexts) fields.push_back(F::character(name, 15));
    db::Cursor& out = session.createCursor(kFormCustomer, db::TableDecl(kFormCustomer, fields));

    db::FieldValues row;
    const std::string number(utf8::trim(in.customer));
    if (!number.empty()) {
        db::Cursor& cu001 = session.use("cu001", "quote_forms_cu001");
        cu001.setOrder("CU001E");
        if (cu001.seek(utf8::padRight(in.dealerCode, 5) + utf8::padRight(number, 17))) {
            for (const CustomerColumn& c : kCustomerTexts)
                row.push_back({c.name, Value::character(cut(cu001.text(c.name), c.width))});
            for (const CustomerColumn& c : kCustomerNumbers)
                row.push_back({c.name, Value::numeric(cu001.decimal(c.name))});
            if (withoutVehicle(cu001.text("cu101")))
                row.front() = {"cu101", Value::character(cut(cu001.text("cu1i5"), 17))};
        }
        session.close("quote_forms_cu001");
    }
    const PayoutQuotation payout =
        payoutQuotation(in.financeBalance, in.financeRate, in.financeDue, in.buyout, in.penaltyFee);
    const std::array<std::string, 6> texts = payout.texts();
    for (size_t k = 0; k < texts.size(); ++k)
        row.push_back({kPayoutTexts[k], Value::character(cut(texts[k], 15))});
    out.append(row);
}

}  // namespace

std::string dealershipFormCaption(int option) {
    return option >= 1 && option <= kDealershipForms ? kForms[size_t(option - 1)].caption : "";
}

std::string dealershipFormLayout(int option) {
    return option >= 1 && option <= kDealershipForms ? kForms[size_t(option - 1)].layout : "";
}

void buildDealershipFormCursors(db::Session& session, const DealershipFormInput& input) {
    closeDealershipFormCursors(session);
    buildCompany(session, input);
    buildSchedule(session, input);
    buildCustomer(session, input);
    session.cursor(kFormCompany).goTop();
    session.select(kFormCompany);
}

void closeDealershipFormCursors(db::Session& session) {
    for (const char* alias : {kFormPicture, kFormCompany, kFormSchedule, kFormCustomer})
        closeIfOpen(session, alias);
}

}  // namespace torq::customers
