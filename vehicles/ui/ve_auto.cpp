// The vehicle master forms over ve001, saved through the business object;
// a new vehicle through the stock's append service.
#include "vehicles/ui/ve_auto.h"

#include <QPushButton>
#include <QTimer>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/mdx_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "shell/oktodel.h"
#include "vehicles/vehicle_stock.h"
#include "vehicles/vehicle_type.h"

namespace torq::vehicles::ui {

using framework::ui::FormContext;
namespace result = framework::result;

namespace {

// Serves as window title and also as the form's cSecurity name, so rewording a caption changes
// that name too.
QString captionOf(VE_AUTO::Body body) {
    return body == VE_AUTO::Body::Boat ? QStringLiteral("Boat Inventory Master File")
           : body == VE_AUTO::Body::Rv ? QStringLiteral("R.V. Inventory Master File")
                                       : QStringLiteral("Vehicle Inventory Master File");
}

// The fields a new vehicle is appended with: every field on the form.
const char* const kFields[] = {"ve107", "ve111", "ve101", "ve102", "ve103", "ve104",
                               "ve106", "ve125", "ve124", "ve119", "ve121", "ve120",
                               "ve114", "ve1i0", "ve115", "ve116", "ve123"};

}  // namespace

// One class serves all three masters: body changes captions and labels, while the fields stay the
// same. The argument is "A" for a new vehicle or "C" and a record number; blanks in between are
// trimmed, so "C       123" gives 123.
VE_AUTO::VE_AUTO(const FormContext& context, QVariant* argument, Body body)
    : MasterForm(context, captionOf(body)), body_(body) {
    cSecurity = captionOf(body);
    if (argument && argument->typeId() == QMetaType::QString) {
        const QString text = argument->toString();
        adding_ = text.startsWith('A');
        if (text.startsWith('C')) recno_ = text.mid(1).trimmed().toLongLong();
    }
    QWidget* id = addPage(QStringLiteral("Identification"));
    addText(id, "ve100", "Sequence id");
    addText(id, "ve107",
            body_ == Body::Boat ? "Hull serial number"
            : body_ == Body::Rv ? "Serial number"
                                : "V.I.N.");
    cmdChangeVin = addButton(id, QStringLiteral("Change V.I.N..."));
    cmdChangeVin->setObjectName(QStringLiteral("cmdChangeVin"));
    connect(cmdChangeVin, &QPushButton::clicked, this, [this] { changeVin(); });
    addText(id, "ve111", "Stock number");
    addText(id, "ve101", "Year");
    addText(id, "ve102", "Make");
    addText(id, "ve103", "Model");
    addText(id, "ve104", body_ == Body::Boat ? "Hull type" : "Type");
    addText(id, "ve106", "Exterior colour");
    addText(id, "ve125", body_ == Body::Boat ? "Trim colour" : "Interior colour");
    QWidget* status = addPage(QStringLiteral("Status"));
    addText(status, "ve124", "New, used or demo");
    addText(status, "ve119", "Stock status");
    addText(status, "ve121", "Lot number");
    addText(status, "ve120", body_ == Body::Boat ? "Engine hours" : "Odometer");
    addDate(status, "ve114", "Purchase date");
    addDate(status, "ve1i0", "In-stock date");
    QWidget* money = addPage(QStringLiteral("Cost and Price"));
    addText(money, "ve115", "Vehicle cost");
    addText(money, "ve126", "R.O. and other cost");
    addText(money, "ve116", "List price");
    addText(money, "ve123", "Commission");
    cmdRoCosts = addButton(money, QStringLiteral("R.O. Costs..."));
    cmdRoCosts->setObjectName(QStringLiteral("cmdRoCosts"));
    connect(cmdRoCosts, &QPushButton::clicked, this, [this] { openRoCosts(); });
    // The sequence id is not typed: appendNewVehicle() returns it when a new vehicle is stored.
    setAlwaysReadOnly("ve100");
    // The cost lines raise this total; it is not typed.
    setAlwaysReadOnly("ve126");
    setRequired("ve111", QStringLiteral("Stock number"));
    setRecordName(QStringLiteral("vehicle"), QStringLiteral("ve111"));
    // Without a session or the application, or when the stock cannot be opened, the constructor
    // ends without binding the table. Init() tests bound_ and refuses to open the form.
    if (!session() || !app()) return;
    prefix_ = app()->globals().gcvehicleinventory.toStdString();
    try {
        // The stock of the company's setting, opened before the business
        // object so that its environment takes this cursor.
        db::Cursor& stock = openStockTable(*session(), prefix_, "VE001", "ve001");
        stock.setBuffering(3);
    } catch (const db::DbError&) {
        return;
    }
    bound_ = bindTable("Vehicle_Inventory", "ve001", {{"cDefaultTag", "VE001A"}});
}

bool VE_AUTO::Init() {
    if (!bound_) return false;
    if (!MasterForm::Init()) return false;
    const bool opened = adding_ ? openNew() : openRecord(recno_);
    // Init() still returns true here and the form is released by a zero timer, so closing waits
    // until control is back in the event loop and does not happen in the middle of opening.
    if (!opened) {
        messages().messageBox(QStringLiteral("The vehicle record was not found."),
                              framework::mb::kExclamation, windowTitle());
        QTimer::singleShot(0, this, [this] { release(); });
        return true;
    }
    // The VIN of a vehicle on file changes only through the dialog.
    if (!adding_) setAlwaysReadOnly("ve107");
    // Both buttons work on a vehicle that is already on file, so they stay hidden until
    // commitRecord() has stored a new one.
    cmdChangeVin->setVisible(!adding_);
    cmdRoCosts->setVisible(!adding_);
    return true;
}

// Tells whether the VIN can be used for the current row. An empty VIN passes, and so does a hit on
// the row itself: with row 12 open, a match at 12 is free and one at 15 is not. While adding,
// every hit is another vehicle. A refusal shows the stock number of the other vehicle and moves
// the focus to the VIN box.
bool VE_AUTO::vinIsFree(const std::string& vin) {
    if (vin.empty()) return true;
    const std::optional<long long> other = inStockVehicleWithVin(*session(), prefix_, vin);
    db::Cursor* c = cursor();
    if (!other || (!c->isAdding() && *other == c->recno())) return true;
    // The other vehicle is read under a second alias, so the form's own cursor stays on its row;
    // afterwards ve001 is selected again for the code that follows.
    db::Cursor& stock = openStockTable(*session(), prefix_, "VE001", "ve001_other");
    stock.go(*other);
    const QString number = QString::fromStdString(stock.text("ve111"));
    session()->close("ve001_other");
    session()->select("ve001");
    framework::ErrorMsg(messages(), QStringLiteral("V.I.N. ") + QString::fromStdString(vin) +
                                        QStringLiteral(" is already on stock number ") + number +
                                        QStringLiteral("."));
    if (QWidget* box = control("ve107")) box->setFocus();
    return false;
}

// The one way to change the VIN of a vehicle on file, as its box is read-only. The dialog gets the
// current VIN, and its answer is checked before it goes into the row.
void VE_AUTO::changeVin() {
    db::Cursor* c = cursor();
    if (readOnlyMode() || !c || c->eof()) return;
    QVariant argument = QString::fromStdString(c->text("ve107"));
    const QVariant answer = framework::ui::DoForm(context(), "misc/vin_frm", argument);
    const std::string vin = answer.toString().trimmed().toStdString();
    // Cancel hands back blanks, a closed window nothing.
    if (vin.empty() || vin == c->text("ve107")) return;
    if (!vinIsFree(vin)) return;
    // Writes to the cursor, past the locked box, so showRow() is needed to bring the new VIN onto
    // the form.
    c->replace("ve107", Value::character(vin));
    showRow();
}

// Hands the vehicle to the cost lines form. A row that is still being added is refused, as its id
// is assigned only on saving.
void VE_AUTO::openRoCosts() {
    db::Cursor* c = cursor();
    if (!c || c->eof() || c->isAdding()) return;
    // The cost lines write the vehicle's totals: a change typed here is
    // saved first, and the row is read again afterwards.
    if (!readOnlyMode() && chg_record && saveRecord() != result::kDone) return;
    // Remembered before the form opens, so that the same row can be read again whatever happens to
    // the cursor meanwhile.
    const long long recno = c->recno();
    // The five values are in the order misc/ve500 expects: id, VIN, read-only flag, pack and
    // customer number. The pack goes through a text with two decimals to become a double, so
    // 125.50 arrives as 125.5.
    QVariant argument =
        QVariantList{QString::fromStdString(c->text("ve100")),
                     QString::fromStdString(c->text("ve107")), readOnlyMode(),
                     QString::fromStdString(c->decimal("ve144").toString(2)).toDouble(), QString()};
    framework::ui::DoForm(context(), "misc/ve500", argument);
    openRecord(recno);
}

// The type word is handled before the VIN test, so that step is done even when the VIN turns out
// to be taken and the check fails.
bool VE_AUTO::checkRecord() {
    takeVehicleTypeWord(*cursor(), "ve124");
    return vinIsFree(cursor()->text("ve107"));
}

// Asks by VIN and company id, not by the sequence id of the row.
bool VE_AUTO::mayDelete() {
    db::Cursor* c = cursor();
    return shell::oktodel(*session(), c->value("ve107"), Value::character(""),
                          app()->globals().gcid, messages());
}

// An existing row is saved as usual. A new one is not saved from the buffer: its values are
// collected first, stored through appendNewVehicle(), and the typed row is then cancelled, which
// is why the copy has to come before the cancel.
int VE_AUTO::commitRecord() {
    db::Cursor* c = cursor();
    if (!c->isAdding()) return save();
    db::FieldValues values;
    for (const char* field : kFields) values.emplace_back(field, c->value(field));
    QString id;
    try {
        id = appendNewVehicle(*session(), prefix_, values);
    } catch (const db::DbError& e) {
        // The typed row has not been cancelled at this point, so the entries stay on the form and
        // the user can correct them and save again.
        framework::ErrorMsg(messages(), QString::fromStdString(e.what()));
        return result::kEngineError;
    }
    // The typed row gives way to the one appended with its id.
    container()->bizobj()->cancel();
    // The vehicle is stored by now; without this reset the form would go on treating the row as
    // new and changed.
    new_record = false;
    chg_record = false;
    session()->select("ve001");
    // The seek below uses the sequence id, so the order has to be VE001A; it moves the cursor from
    // the cancelled row to the appended one.
    c->setOrder("VE001A");
    if (c->seek(id.toStdString())) showRow();
    // From here the form is in the state Init() gives a vehicle on file: VIN locked and both
    // buttons visible.
    adding_ = false;
    setAlwaysReadOnly("ve107");
    cmdChangeVin->setVisible(true);
    cmdRoCosts->setVisible(true);
    return result::kDone;
}

// Blanks around the type are ignored but case counts: " RV " gives VE_RV, while "rv" gives
// nullptr. Callers have to handle nullptr.
const char* vehicleMasterFor(const QString& dealerType) {
    const QString type = dealerType.trimmed();
    return type == "MA"                                     ? "VE_BOAT"
           : type == "RV"                                   ? "VE_RV"
           : (type == "NV" || type == "UV" || type == "CY") ? "VE_AUTO"
                                                            : nullptr;
}

namespace {

// The master of the company's dealer type, or a message when the type has none.
const char* masterOrSay(const FormContext& context) {
    // Returns nullptr after showing the message, so callers just stop without a second one.
    const QString type = context.app->globals().gcdealertype.trimmed();
    const char* form = vehicleMasterFor(type);
    if (!form)
        context.messageService().messageBox(
            QStringLiteral("There is no vehicle master for the dealer type \"%1\" of this company. "
                           "Set the dealer type in the company settings.")
                .arg(type),
            framework::mb::kExclamation, QStringLiteral("Vehicle Inventory Master File"));
    return form;
}

}  // namespace

// Runs the picker first, then finds the master for the dealer type, turns the chosen id into a
// record number and opens the form with it. Cancelling the picker ends it without a message.
void openVehicleMaster(const FormContext& context) {
    if (!context.app || !context.location) return;
    QVariant mode = QStringLiteral("INVENTORY MASTER");
    const QString chosen = framework::ui::DoForm(context, "misc/ve300", mode).toString();
    // A vehicle of the current stock comes back as a blank and its id; a
    // sold one ("H") is not in the stock the master shows.
    if (!chosen.startsWith(QLatin1Char(' ')) || chosen.trimmed().isEmpty()) return;
    const char* form = masterOrSay(context);
    if (!form) return;
    long long recno = 0;
    {
        // The lookup has a session of its own, which ends with this block before the form opens.
        // Only the record number is carried out; an id that is not in the stock ends the call.
        db::Session lookUp(*context.location);
        db::Cursor& stock = openStockTable(
            lookUp, context.app->globals().gcvehicleinventory.toStdString(), "VE001", "ve001");
        stock.setOrder("VE001A");
        if (!stock.seek(chosen.mid(1).toStdString())) return;
        recno = stock.recno();
    }
    // Record 123 becomes "C", seven blanks and "123"; the constructor trims the blanks away again.
    QVariant argument =
        QStringLiteral("C") + QString::number(recno).rightJustified(10, QLatin1Char(' '));
    framework::ui::DoForm(context, QString::fromLatin1(form), argument);
}

// Needs no picker or lookup: "A" alone makes the form start with a new row.
void openNewVehicle(const FormContext& context) {
    if (!context.app || !context.location) return;
    const char* form = masterOrSay(context);
    if (!form) return;
    QVariant argument = QStringLiteral("A");
    framework::ui::DoForm(context, QString::fromLatin1(form), argument);
}

void registerVehicleMasterForms(framework::ui::FormRegistry& forms) {
    const std::pair<const char*, VE_AUTO::Body> masters[] = {{"VE_AUTO", VE_AUTO::Body::Auto},
                                                             {"VE_RV", VE_AUTO::Body::Rv},
                                                             {"VE_BOAT", VE_AUTO::Body::Boat}};
    for (const auto& [name, body] : masters) {
        // A plain copy, as before C++20 a lambda cannot capture a structured binding. It is
        // captured by value because the registered function outlives the loop.
        const VE_AUTO::Body b = body;
        forms.add(name, [b](const FormContext& c, QVariant* argument) {
            return new VE_AUTO(c, argument, b);
        });
    }
    // Each program picks its form only when it runs, from the dealer type, so all three masters
    // are listed as forms it can open.
    forms.addProgram(kVehicleMasterProgram, openVehicleMaster);
    forms.opens(kVehicleMasterProgram, {"VE_AUTO", "VE_RV", "VE_BOAT"});
    forms.addProgram(kNewVehicleProgram, openNewVehicle);
    forms.opens(kNewVehicleProgram, {"VE_AUTO", "VE_RV", "VE_BOAT"});
}

}  // namespace torq::vehicles::ui
