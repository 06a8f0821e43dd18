// The transfer form's cursors and its print, for the deal vehicle and the
// two trade-ins.
#include "customers/ps6011.h"

#include <utility>
#include <vector>

#include "customers/deal_form_programs.h"
#include "customers/form_lines.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

constexpr const char* kTop = "topofform";
constexpr const char* kRept = "rept";

using utf8::trimmed;

// The fields that describe one vehicle.
struct VehicleFields {
    const char* odometer;
    const char* make;
    const char* series;
    const char* model;
    const char* vin;
    const char* stock;
    const char* year;
};

constexpr VehicleFields kVehicles[] = {
    {"cu1c0", "cu146", "cu148", "cu147", "cu101", "cu1a7", "cu145"},
    {"cu1i6", "cu1b1", "cu1b3", "cu1b2", "cu1c1", "cu1f3", "cu1b0"},
    {"cu1f1", "cu1e6", "cu1e8", "cu1e7", "cu1e4", "cu1f4", "cu1e5"},
};

// A name, an address line and a place line.
struct Party {
    std::string name, address, place;
};

std::string place(const db::Cursor& row, const char* city, const char* province,
                  const char* postal) {
    return utf8::padRight(row.text(city), 20) + "   " + row.text(province) + std::string(10, ' ') +
           row.text(postal);
}

}  // namespace

void buildTransferForm(db::Session& session, TransferVehicle vehicle, const FormProgramCall& call) {
    const db::Cursor& deal = session.cursor(kReportForms);
    const VehicleFields& v = kVehicles[int(vehicle)];

    std::string dealerName = deal.text("de101");
    utf8::toUpper(dealerName);
    const Party dealer{dealerName, trimmed(deal.text("de102")) + " " + trimmed(deal.text("de103")),
                       place(deal, "de104", "de105", "de107")};
    const Party buyer{formBuyerName(deal),
                      trimmed(deal.text("cu106")) + " " + trimmed(deal.text("cu107")),
                      place(deal, "cu108", "cu109", "cu111")};
    const bool dealVehicle = vehicle == TransferVehicle::Deal;
    const Party& from = dealVehicle ? dealer : buyer;
    const Party& to = dealVehicle ? buyer : dealer;
    const std::string date = formDate(session, deal.date("cu160"));

    const std::vector<std::pair<const char*, std::string>> texts = {
        {"col1", from.name},
        {"col2", formOdometer(deal.integer(v.odometer))},
        {"col3a", deal.text(v.make)},
        {"col3b", deal.text(v.series)},
        {"col3c", deal.text(v.model)},
        {"col4a", deal.text(v.vin)},
        {"col4b", deal.text(v.stock)},
        {"col5a", dealVehicle ? deal.text("cu151") : " "},
        {"col5b", dealVehicle ? deal.text("cu1i9") : " "},
        {"col5c", formYear(deal.integer(v.year))},
        {"col6", from.name},
        {"col7", from.address},
        {"col8", from.place},
        {"col9", date},
        {"col10", to.name},
        {"col11", to.address},
        {"col12", to.place},
        {"col13", date},
        {"col14", date},
    };

    using F = db::FieldDecl;
    if (session.isOpen(kRept)) session.close(kRept);
    std::vector<F> fields;
    db::FieldValues values;
    for (const auto& [name, content] : texts) {
        fields.push_back(F::character(name, int(kFormLineWidth)));
        values.emplace_back(name, Value::character(formText(call.left, content)));
    }
    fields.push_back(F::numeric("pg", 3, 0));
    values.emplace_back("pg", Value::numeric(Decimal::fromInt(1)));
    session.createCursor(kRept, db::TableDecl(kRept, fields)).append(values);

    db::Cursor& top = createLineCursor(session, kTop);
    if (call.top == 0) addLine(top, "{EOF}");
    for (int i = 0; i < call.top; ++i) addLine(top, " ");
    top.goTop();
}

namespace {

void printTransfer(db::Session& session, const report::LayoutStore& layouts,
                   TransferVehicle vehicle, const FormProgramCall& call) {
    FormCursorCloser rept{session, kRept};
    FormCursorCloser top{session, kTop};
    buildTransferForm(session, vehicle, call);
    FormProgramCall printed = call;
    printed.output = FormOutput::Print;
    outputForm(session, layouts, "FORMS/PS6011", kTop, printed, {});
}

}  // namespace

void ps6011(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call) {
    printTransfer(session, layouts, TransferVehicle::Deal, call);
}

void ps6012(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call) {
    printTransfer(session, layouts, TransferVehicle::TradeIn1, call);
}

void ps6013(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call) {
    printTransfer(session, layouts, TransferVehicle::TradeIn2, call);
}

}  // namespace torq::customers
