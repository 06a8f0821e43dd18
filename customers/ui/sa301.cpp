// The quick quote from a vehicle in stock.
#include "customers/ui/sa301.h"

#include <QByteArray>
#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "customers/stock_quote.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "vehicles/company_texts.h"
#include "vehicles/vehicle_stock.h"

namespace torq::customers::ui {

using namespace framework::ui;
namespace mb = framework::mb;
using F = db::FieldDecl;

namespace {

// Both the pick and the print open the stock table under this alias and close it again before they
// return, since the next opening may be for the other of VE001 and VE001H.
constexpr const char* kVehicleAlias = "sa301_vehicle";

// The terms the full view shows in bold: 12, 24 and 84 months.
bool inBold(int k) {
    // k is a 0-based place in lblFinance and txtFinance, not a number of months, so it is
    // translated before the comparison.
    const int months = quoteTermMonths(k);
    return months == 12 || months == 24 || months == 84;
}

std::string prefixOf(const framework::AppGlobals& g) {
    return toStd(g.gcvehicleinventory);
}

}  // namespace

// The second argument is ignored. Passing false leaves out the documentation fee line, so txtCAL10
// stays null on this screen.
sa301form::sa301form(const FormContext& context, QVariant*) : QuickQuoteForm(context, false) {
    setObjectName("sa301form");
    auto* buttons = new QHBoxLayout;
    column_->addLayout(buttons);
    buttons->addWidget(cmdType);
    buttons->addStretch();
    connect(cmdPrint, &QPushButton::clicked, this, &sa301form::print);
}

bool sa301form::Init() {
    if (!cbaseform::Init() || !session()) return false;
    // The settings come before the pick, because a vehicle found there recalculates with them at
    // once.
    readSettings();
    chkToggleOnOff->setChecked(false);
    toggleTerms();
    pickVehicle();
    txtCAL1->setFocus();
    return true;
}

void sa301form::pickVehicle() {
    const framework::AppGlobals& g = app()->globals();
    const std::string picker = stockQuotePicker(toStd(g.gcdealertype));
    if (picker.empty()) return;
    QVariant result;
    stepAside([&] {
        QVariant mode(QString("SEARCH"));
        result = DoForm(context(), toQt(picker), mode);
    });
    // A result that is not a string counts as empty text. When no pick can be read from it, the
    // screen still opens, with vehicle_id empty and the price left to the user.
    const std::string text = result.typeId() == QMetaType::QString ? toStd(result.toString()) : "";
    const std::optional<PickedVehicle> picked = readVehiclePick(text);
    if (!picked) return;
    db::Session& data = *session();
    db::Cursor& stock = vehicles::openStockTable(
        data, prefixOf(g), picked->history ? "VE001H" : "VE001", kVehicleAlias);
    stock.setOrder("VE001A");
    // A picked id without a row leaves vehicle_id empty, so there is no recalculation and the
    // print takes the layout without a vehicle.
    if (stock.seek(picked->id)) {
        vehicle_id = toQt(stock.text("ve100"));
        vehicleInHistory = picked->history;
        showAmount(txtCAL1, stock.decimal("ve116"));
    }
    data.close(kVehicleAlias);
    if (!vehicle_id.isEmpty()) financial_recalc();
}

void sa301form::financial_recalc() {
    showPanelResults(customers::financial_recalc(panelValues(), settings, QuoteMode::Stock));
}

void sa301form::toggleTerms() {
    QuickQuoteForm::toggleTerms();
    const bool full = chkToggleOnOff->isChecked();
    for (int k = 0; k < kQuoteTerms; ++k) {
        if (!inBold(k)) continue;
        for (QWidget* w :
             {static_cast<QWidget*>(lblFinance[k]), static_cast<QWidget*>(txtFinance[k])}) {
            QFont font = w->font();
            // Set in both directions, so going back to the compact view takes the bold off again.
            font.setBold(full);
            w->setFont(font);
        }
    }
}

void sa301form::fillResults() {
    db::Session& data = *session();
    StockQuoteCompany company;
    {
        db::Cursor& de001 = data.use("de001", "sa301_de001");
        de001.setOrder("DE001A");
        de001.goTop();
        company = stockQuoteCompany(de001);
        data.close("sa301_de001");
    }
    // Cursors left from an earlier print go first; otherwise a quote without a vehicle could still
    // find the previous vehicle's row in options.
    for (const char* alias : {"header1", "options"})
        if (data.isOpen(alias)) data.close(alias);
    // The one blank row is added even without a vehicle; loadpicture only replaces its fields and
    // appends nothing.
    data.createCursor("header1", db::TableDecl("header1", {F::memo("option1"), F::memo("option2")}))
        .append({{"option1", Value::memo({})}, {"option2", Value::memo({})}});
    if (!vehicle_id.isEmpty()) {
        db::Cursor& stock = vehicles::openStockTable(
            data, prefixOf(app()->globals()), vehicleInHistory ? "VE001H" : "VE001", kVehicleAlias);
        stock.setOrder("VE001A");
        // The key is padded to 15 characters: a 6-character vehicle_id gets 9 more.
        if (stock.seek(utf8::padRight(toStd(vehicle_id), 15))) {
            db::Cursor& options =
                data.createCursor("options", db::TableDecl("options", stock.structure().fields));
            const std::vector<Value> values = stock.rowValues();
            db::FieldValues row;
            // Values and structure run in the same field order, so index i pairs each value with
            // its name.
            for (size_t i = 0; i < values.size(); ++i)
                row.push_back({stock.structure().fields[i].name, values[i]});
            options.append(row);
            // Needs header1 with its row and the stock table still open on the vehicle.
            loadpicture(stock);
        }
        data.close(kVehicleAlias);
    }
    // Comes last so that tmpResults is the cursor left selected.
    fillResultsWith({company.rpt101, company.rpt102, company.rpt103, 45, 45, 60});
}

void sa301form::loadpicture(const db::Cursor& vehicle) {
    db::Session& data = *session();
    const EquipmentText equipment = getoptions(vehicle);
    db::Cursor& header = data.cursor("header1");
    header.goTop();
    header.replace("option1", Value::memo(equipment.option1));
    header.replace("option2", Value::memo(equipment.option2));
    if (data.isOpen("VehiclePicture")) data.close("VehiclePicture");
    std::string picture;
    const std::string path = utf8::trimmed(vehicle.text("ve108"));
    if (!path.empty()) {
        const std::string bytes = vehicles::pictureBytes(path);
        // The memo holds text, so the picture bytes are stored as base64, 4 characters for every 3
        // bytes. Without a path or bytes the row is still added, with an empty picturefield.
        if (!bytes.empty()) picture = QByteArray::fromStdString(bytes).toBase64().toStdString();
    }
    data.createCursor("VehiclePicture", db::TableDecl("VehiclePicture", {F::memo("picturefield")}))
        .append({{"picturefield", Value::memo(picture)}});
}

QString sa301form::printLayout() const {
    return vehicle_id.isEmpty() ? "FN300" : "FN300B";
}

void sa301form::print() {
    fillResults();
    db::Session& data = *session();
    // A layout that fails to load or a report that fails to run ends in a message, and control
    // still reaches the closing below. The report's view of the cursors is gone by then, as it
    // lives inside this block.
    try {
        const report::Layout layout =
            report::LayoutStore(framework::layoutFolders(context().location))
                .load(toStd(printLayout()));
        report::SessionData rows(data, "tmpResults");
        report::runReport(layout, rows, {});
    } catch (const std::exception& error) {
        messages().messageBox(QString::fromUtf8(error.what()), mb::kOk + mb::kStop, "Warning");
    }
    // Tested one by one, because options exists only when the vehicle's row was found.
    for (const char* alias : {"tmpResults", "options", "header1"})
        if (data.isOpen(alias)) data.close(alias);
}

}  // namespace torq::customers::ui
