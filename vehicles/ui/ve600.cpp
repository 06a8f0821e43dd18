// The sold vehicle's cost worksheet.
#include "vehicles/ui/ve600.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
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

namespace torq::vehicles::ui {

using namespace framework::ui;
namespace mb = framework::mb;
using F = db::FieldDecl;

namespace {

// Builds a numeric box with two decimals that starts at zero, so a box that has not been filled
// yet shows a number and not a blank.
ctextbox* numberBox(QWidget* parent, const char* name, int width, bool readOnly = false) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Numeric, width, 2);
    box->setValue(Value::numeric(Decimal()));
    box->setReadOnly(readOnly);
    return box;
}

// Counts characters and not bytes, so a multi-byte UTF-8 letter is never split; the print header
// uses it to fit texts into fixed column widths.
std::string cut(const std::string& text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

}  // namespace

// Only builds the controls and keeps the argument; rights, deal and figures follow in Init(),
// which can still refuse to open the form.
VE600::VE600(const FormContext& context, QVariant* argument)
    : CostLinesForm(context, CostTable::Sold) {
    setObjectName("frmVE600");
    setWindowTitle("Vehicle RO Costs");
    // A lone value is wrapped into a one-element list, so Init() can read its arguments by
    // position in both cases.
    if (argument)
        arguments_ = argument->typeId() == QMetaType::QVariantList ? argument->toList()
                                                                   : QVariantList{*argument};
    // The doubled ampersand shows as one: in a group box title Qt takes a single one as the mark
    // of a shortcut key. The tooltip of "Print" needs no doubling.
    auto* sheet = new QGroupBox("Cost && Gross Profit Analysis Summary", this);
    auto* grid = new QGridLayout(sheet);
    txtCost = numberBox(sheet, "txtCost", 9);
    txtRate = numberBox(sheet, "txtRate", 6);
    txtReceiptDate = new ctextbox(sheet);
    txtReceiptDate->setObjectName("txtReceiptDate");
    txtReceiptDate->setValueType(Type::Date);
    txtReceiptDate->setCentury(true);
    txtDays = numberBox(sheet, "txtDays", 6, true);
    // Replaces the two decimals that numberBox() set, as days are whole numbers.
    txtDays->setValueType(Type::Numeric, 6, 0);
    txtCarrying = numberBox(sheet, "txtCarrying", 10, true);
    txtPackBox = numberBox(sheet, "txtPackBox", 9);
    txtRoCostSum = numberBox(sheet, "txtRoCostSum", 10, true);
    txtTotalCost = numberBox(sheet, "txtTotalCost", 10, true);
    txtProfit = numberBox(sheet, "txtProfit", 10, true);
    txtOwner = new ctextbox(sheet);
    txtOwner->setObjectName("txtOwner");
    txtOwner->setValueType(Type::Character, 50);
    lblPackBox = new clabel("Vehicle Pack", sheet);
    lblPlus = new clabel("+", sheet);
    grid->addWidget(new clabel("Cost", sheet), 0, 0);
    grid->addWidget(txtCost, 0, 1);
    grid->addWidget(new clabel("X", sheet), 0, 2);
    grid->addWidget(txtRate, 0, 3);
    grid->addWidget(new clabel("% =", sheet), 0, 4);
    grid->addWidget(txtCarrying, 0, 5);
    grid->addWidget(new clabel("Receipt Date", sheet), 1, 0);
    grid->addWidget(txtReceiptDate, 1, 1);
    grid->addWidget(new clabel("Days", sheet), 1, 2);
    grid->addWidget(txtDays, 1, 3);
    grid->addWidget(lblPlus, 2, 0);
    grid->addWidget(lblPackBox, 2, 1);
    grid->addWidget(txtPackBox, 2, 3);
    grid->addWidget(new clabel("R.O. Cost", sheet), 3, 1);
    grid->addWidget(txtRoCostSum, 3, 3);
    grid->addWidget(new clabel("Total Cost", sheet), 4, 1);
    grid->addWidget(txtTotalCost, 4, 3);
    grid->addWidget(new clabel("Profit", sheet), 5, 1);
    grid->addWidget(txtProfit, 5, 3);
    grid->addWidget(new clabel("Original Owner of Vehicle (", sheet), 6, 0);
    grid->addWidget(txtOwner, 6, 1, 1, 4);
    grid->addWidget(new clabel(")", sheet), 6, 5);
    mainLayout_->insertWidget(2, sheet);
    cmdPrint = new ccommandbutton("Print", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setToolTip("Cost & Gross Profit Worksheet");
    // Keeps Enter in one of the boxes from pressing the button, which Qt dialogs otherwise do with
    // auto-default buttons.
    cmdPrint->setAutoDefault(false);
    // Goes in before the last entry of the button row, so that entry stays at the end.
    buttonRow_->insertWidget(buttonRow_->count() - 1, cmdPrint);
    // Only the five boxes that can be typed in trigger a recalculation, when the user leaves them
    // or presses Enter. The read-only boxes are outputs of recalc().
    for (ctextbox* box : {txtCost, txtRate, txtReceiptDate, txtPackBox, txtOwner})
        connect(box, &QLineEdit::editingFinished, this, [this] { recalc(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitForm(); });
}

// The order matters: the arguments give the vehicle and VIN, these find the deal, the deal fills
// the boxes, and only then can the lines be listed and the figures worked out.
bool VE600::Init() {
    if (!readContext()) return false;
    if (!cbaseform::Init()) return false;
    // A missing argument, or one that is not a string, gives nullopt and not an empty text, so
    // "not passed" stays distinct from "passed blank".
    const auto text = [&](int i) -> std::optional<std::string> {
        if (i >= arguments_.size() || arguments_[i].typeId() != QMetaType::QString)
            return std::nullopt;
        return arguments_[i].toString().toStdString();
    };
    // Each id takes 15 characters, so a 30-character text holds two, starting at positions 0 and
    // 15. The first slot is the vehicle that the deal and new lines belong to.
    slots_.ids = splitSlots(text(0), 15);
    if (const auto vin = text(1)) {
        vin_ = std::string(utf8::trim(*vin));
        setWindowTitle("Vehicle RO Costs - " + toQt(vin_));
    }
    // Only a real boolean true makes the form read-only; a number or a text in this place counts
    // as false.
    readOnly_ = arguments_.size() > 2 && arguments_[2].typeId() == QMetaType::Bool &&
                arguments_[2].toBool();
    // Without right 26 the pack's label, box and plus sign are hidden. The box is still filled
    // below and still read by boxes(), so the pack stays part of the worksheet's input.
    const bool packRight = context_.userMay(26);
    lblPackBox->setVisible(packRight);
    txtPackBox->setVisible(packRight);
    lblPlus->setVisible(packRight);

    db::Session& data = *session();
    // The deal is looked up by VIN and first vehicle id. It may be absent: deal_.recno is then
    // empty, which the unit costs below and the print both test.
    deal_ = readWorksheetDeal(data, context_,
                              findWorksheetDeal(data, context_.company, vin_, slots_.ids[0]),
                              slots_.ids[0]);
    const WorksheetBoxes opening = openingBoxes(context_, deal_);
    txtCost->setValue(Value::numeric(opening.cost));
    txtRate->setValue(Value::numeric(opening.rate));
    txtReceiptDate->setValue(Value::date(opening.receiptDate));
    txtPackBox->setValue(Value::numeric(opening.pack));
    txtOwner->setValue(Value::character(opening.owner));
    // Rate, receipt date and owner need right 4; cost and pack need right 26 as well. A user with
    // right 4 alone can correct the rate but not the cost.
    const bool mayEdit = context_.userMay(4);
    for (ctextbox* box : {txtRate, txtReceiptDate, txtOwner}) box->setEnabled(mayEdit);
    txtCost->setEnabled(mayEdit && packRight);
    txtPackBox->setEnabled(mayEdit && packRight);

    // Must come after the boxes are filled: refresh() ends in recalc(), which reads them and would
    // otherwise work with the zeros from the constructor.
    showListing(refresh());
    idle();
    // Without a deal the unit costs keep their default values and are passed on all the same, so
    // showUnits() runs in both cases.
    UnitCosts units;
    if (deal_.recno) units = soldUnitCosts(data, context_, deal_.unitIds);
    showUnits(units, context_.userMay(1));
    // Inventory cost that differs from the deal's cost stands out.
    const bool differs = units.total != boxDecimal(txtCost);
    // The colour is set once, on opening; correcting the cost box later does not change it.
    txtUnitTotal->setStyleSheet(differs ? "background-color: rgb(255, 128, 128);" : QString());
    return true;
}

// Collects the five correctable values in one place, so that the calculation, the print and the
// text handed back all start from the same input.
WorksheetBoxes VE600::boxes() const {
    WorksheetBoxes b;
    b.cost = boxDecimal(txtCost);
    b.rate = boxDecimal(txtRate);
    // A date box without a value gives an empty Date, so callers get a value in every case.
    const auto date = txtReceiptDate->value();
    b.receiptDate = date ? date->asDate() : Date();
    b.pack = boxDecimal(txtPackBox);
    b.owner = txtOwner->text().toStdString();
    return b;
}

// Joins the typed boxes with the total of the cost lines and keeps the result in figures_, from
// which preparePrint() later takes profit, carrying cost and total. It reads listing_, so after a
// change to the lines refresh() has to run and not this method alone.
void VE600::recalc() {
    figures_ = recalcWorksheet(context_, deal_, boxes(), listing_.total);
    txtDays->setValue(Value::numeric(Decimal::fromInt(figures_.days)));
    txtCarrying->setValue(Value::numeric(figures_.carryingCost));
    txtRoCostSum->setValue(Value::numeric(listing_.total));
    txtTotalCost->setValue(Value::numeric(figures_.totalCost));
    txtProfit->setValue(Value::numeric(figures_.profit));
}

// Reloads the lines and then the figures, since the R.O. sum is part of the total cost. With lines
// of 100.00 and 50.00, listing_.total of 150.00 goes into txtRoCostSum and into the calculation.
CostListing VE600::refresh() {
    listing_ = listCostLines(*session(), context_.prefix, CostTable::Sold, slots_);
    recalc();
    return listing_;
}

// A new line goes to the first vehicle slot and takes along whether the deal's cost is posted;
// recno is used only for changing an existing line.
bool VE600::save(const CostEntry& e, bool isNew, long long recno) {
    if (isNew)
        addSoldLine(*session(), context_, slots_.ids[0], deal_.costPosted, e);
    else
        changeSoldLine(*session(), context_, recno, e);
    // Runs after the write, for new and changed lines alike; an exception from the write skips it.
    runSoldLineHook(context_, deal_.customerNumber, e);
    return true;
}

void VE600::removeLine(long long recno) {
    deleteSoldLine(*session(), context_, recno);
}

// The second button, No, is the default, so a hasty Enter does not delete. Any answer other than
// Yes counts as no.
bool VE600::deleteQuestion() {
    return messages().messageBox("ARE YOU SURE YOU WANT TO DELETE?",
                                 mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 "Warning") == mb::kAnswerYes;
}

// Builds a one-row header and one row for each cost line. The cursors stay open for the caller:
// print() closes them, and a direct caller has to do so itself.
std::string VE600::preparePrint() {
    db::Session& data = *session();
    // Cursors left from an earlier call are closed first, so both aliases are free to be created
    // again.
    for (const char* alias : {"header1", "Costing_Worksheet"})
        if (data.isOpen(alias)) data.close(alias);
    const framework::AppGlobals& g = app()->globals();
    db::Cursor& header =
        data.createCursor("header1", db::TableDecl("header1", {F::character("rpt100", 60),
                                                               F::character("rpt101", 45),
                                                               F::character("rpt102", 120),
                                                               F::character("rpt103", 120),
                                                               F::character("cu101", 17),
                                                               F::character("cu102", 20),
                                                               F::character("cu103", 5),
                                                               F::character("cu104", 20),
                                                               F::numeric("cu145", 4, 0),
                                                               F::character("cu146", 20),
                                                               F::character("cu147", 20),
                                                               F::date("cu160"),
                                                               F::numeric("cu190", 9, 2),
                                                               F::numeric("cu1a4", 9, 2),
                                                               F::numeric("cu1a6", 9, 2),
                                                               F::character("cu1a7", 15),
                                                               F::numeric("cu1d0", 9, 2),
                                                               F::character("cu1d9", 17),
                                                               F::numeric("cu1m9", 6, 2),
                                                               F::numeric("cu1h5", 9, 2),
                                                               F::date("cu1n0"),
                                                               F::numeric("ro_cost", 10, 2),
                                                               F::numeric("grossprofit", 10, 2),
                                                               F::numeric("carrycost", 10, 2),
                                                               F::numeric("totalcost", 10, 2)}));
    // Cost, rate, pack and date come straight from the boxes, the derived amounts from the last
    // recalc(). The dealer's name and address are cut to the widths of their columns, 45 and 120.
    const WorksheetBoxes b = boxes();
    db::FieldValues row = {{"rpt100", Value::character("COST & GROSS PROFIT ANALYSIS SUMMARY")},
                           {"rpt101", Value::character(cut(g.gcdealername.toStdString(), 45))},
                           {"rpt102", Value::character(cut(g.gcaddress.toStdString(), 120))},
                           {"cu1a4", Value::numeric(b.cost)},
                           {"cu1m9", Value::numeric(b.rate)},
                           {"cu1h5", Value::numeric(b.pack)},
                           {"cu1n0", Value::date(b.receiptDate)},
                           {"ro_cost", Value::numeric(listing_.total)},
                           {"grossprofit", Value::numeric(figures_.profit)},
                           {"carrycost", Value::numeric(figures_.carryingCost)},
                           {"totalcost", Value::numeric(figures_.totalCost)}};
    // The deal's fields are copied from cu001 under an alias of its own, so another open cursor on
    // that table keeps its position. Without a deal these columns are simply not set.
    if (deal_.recno) {
        db::Cursor& cu001 = data.use("cu001", "ve600_print_deal");
        cu001.go(*deal_.recno);
        for (const char* f : {"cu101", "cu102", "cu103", "cu104", "cu145", "cu146", "cu147",
                              "cu160", "cu190", "cu1a6", "cu1a7", "cu1d0", "cu1d9"})
            row.push_back({f, cu001.value(f)});
        data.close("ve600_print_deal");
    }
    header.append(row);
    db::Cursor& lines = data.createCursor(
        "Costing_Worksheet",
        db::TableDecl("Costing_Worksheet", {F::character("ve300", 15), F::character("ve301", 7),
                                            F::date("ve302"), F::character("ve303", 2),
                                            F::character("ve304", 5), F::numeric("ve305", 10, 2),
                                            F::character("ve306", 60), F::numeric("ve307", 7, 0)}));
    // The description is read from the stored line by its record number, one read for each row;
    // the other values come from the listing. ve307 is zero on all rows.
    for (const CostLineRow& r : listing_.rows) {
        const CostEntry stored = readCostLine(data, context_.prefix, CostTable::Sold, r.recno);
        lines.append({{"ve300", Value::character(r.vehicleId)},
                      {"ve301", Value::character(r.roNumber)},
                      {"ve302", Value::date(r.date)},
                      {"ve303", Value::character(r.type)},
                      {"ve304", Value::character(r.supplier)},
                      {"ve305", Value::numeric(r.amount)},
                      {"ve306", Value::character(stored.description)},
                      {"ve307", Value::numeric(Decimal())}});
    }
    header.goTop();
    lines.goTop();
    // With no cost lines the report runs over header1, whose single row still yields a sheet; with
    // lines it runs over Costing_Worksheet. The selected cursor and the returned layout have to
    // match.
    const bool any = !listing_.rows.empty();
    data.select(any ? "Costing_Worksheet" : "header1");
    return any ? "ve800" : "ve810";
}

// Picks the driving cursor from the layout name, by the same pairing that preparePrint() used.
void VE600::print() {
    const std::string layoutName = preparePrint();
    db::Session& data = *session();
    // A layout that cannot be loaded or a report that fails ends in a message box. The handler
    // does not leave the method, so the cursors below are closed after a failure too.
    try {
        const report::Layout layout =
            report::LayoutStore(framework::layoutFolders(context().location)).load(layoutName);
        report::SessionData rows(data, layoutName == "ve800" ? "Costing_Worksheet" : "header1");
        report::runReport(layout, rows, {});
    } catch (const std::exception& error) {
        messages().messageBox(QString::fromUtf8(error.what()), mb::kOk + mb::kStop, "Warning");
    }
    for (const char* alias : {"header1", "Costing_Worksheet"})
        if (data.isOpen(alias)) data.close(alias);
}

// The result is set before release(), because the caller receives it when the form closes. It is
// built from the boxes, so corrections are handed back even if nothing was printed.
void VE600::exitForm() {
    setRetVal(QVariant(toQt(worksheetResult(boxes()))));
    release();
}

void registerVe600Form(FormRegistry& forms) {
    forms.add<VE600>("misc/ve600");
    // As the customer master opens it: the customer's sold vehicle, the
    // customer, not read-only.
    forms.opening(
        "misc/ve600",
        {"cu_auto: a customer's vehicle", [](const FormContext& c) {
             // The list follows the order Init() expects: cu1k3 as the vehicle ids, cu101 as the
             // VIN, then the read-only flag. With no matching row there is no argument to offer.
             const auto row = firstRow(c, "cu001", "CU001R", {"cu1k3", "cu101"}, true);
             if (!row) return std::optional<QVariant>();
             return std::optional<QVariant>(QVariantList{row->texts[0], row->texts[1], false});
         }});
}

}  // namespace torq::vehicles::ui
