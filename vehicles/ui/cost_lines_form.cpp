// The list, entry box and buttons of the vehicle cost screens.
#include "vehicles/ui/cost_lines_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/ui/company_forms.h"

namespace torq::vehicles::ui {

using namespace framework::ui;
namespace mb = framework::mb;
using F = db::FieldDecl;

namespace {
// Builds the shared cost-line window and moves data between its boxes, its list and the derived
// screen. The listing goes from refresh() through showListing() into a temporary cursor that feeds
// the grid, while entry() and showEntry() convert between the entry boxes and a CostEntry. state_
// steers the actions: add() and changeRow() leave Idle, accept() hands the entry to save(), and
// idle() closes the box again. The actions rely on context_ and an open session, so readContext()
// has to succeed before they are used.
constexpr const char* kListing = "tmp_listing";
constexpr const char* kSuppliers = "tmp8";

// The mask has seven places before the point and two after it, ten characters with the point,
// which matches the numeric width of 10 with 2 decimals. The box starts at zero, not empty, and
// belongs to its Qt parent.
ctextbox* moneyBox(QWidget* parent, const char* name) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Numeric, 10, 2);
    box->setInputMaskText("9999999.99");
    box->setValue(Value::numeric(Decimal()));
    return box;
}
}  // namespace

// Only creates and connects widgets; no data is read and no virtual of the derived screens is
// called, because they do not exist yet at this stage. The layouts kept in members let a derived
// constructor add its own widgets afterwards.
CostLinesForm::CostLinesForm(const FormContext& context, CostTable table)
    : cbaseform(context), table_(table) {
    setModalForm(true);
    lAutoCenter = true;
    // No close box: "Exit" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* main = mainLayout_ = new QVBoxLayout(this);
    auto* list = new QGroupBox(" RO Costs ", this);
    auto* listLayout = new QVBoxLayout(list);
    grdList = new cgrid(list);
    grdList->setObjectName("grdList");
    listLayout->addWidget(grdList);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(new clabel("Total", list));
    txtTotal = moneyBox(list, "txtTotal");
    txtTotal->setReadOnly(true);
    totalRow->addWidget(txtTotal);
    listLayout->addLayout(totalRow);
    main->addWidget(list, 1);
    // The view's row number is passed on unchanged as an index into listing_.rows, so grid and
    // listing must keep the same order.
    connect(grdList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { changeRow(index.row()); });

    grpEntry = new QGroupBox(" Data Entry Box ", this);
    entryLayout_ = new QGridLayout(grpEntry);
    const auto caption = [&](const char* text, int row, int column) {
        entryLayout_->addWidget(new clabel(text, grpEntry), row, column);
    };
    txtRoNumber = new ctextbox(grpEntry);
    txtRoNumber->setObjectName("txtRoNumber");
    txtRoNumber->setValueType(Type::Character, 7);
    txtRoNumber->setInputMaskText("XXXXXXX");
    txtRoDate = new ctextbox(grpEntry);
    txtRoDate->setObjectName("txtRoDate");
    txtRoDate->setValueType(Type::Date);
    txtRoDate->setCentury(true);
    cboRoType = new ccombobox(grpEntry);
    cboRoType->setObjectName("cboRoType");
    cboRoType->setColumnCount(2);
    QList<QStringList> types;
    // The code goes in the first column and the description in the second; entry() stores the
    // box's value as the line's type.
    for (const RoType& t : roTypes()) types << QStringList{t.code, t.description};
    cboRoType->setRows(types);
    cboSupplier = new ccombobox(grpEntry);
    cboSupplier->setObjectName("cboSupplier");
    cboSupplier->setColumnCount(2);
    txtDescription = new ctextbox(grpEntry);
    txtDescription->setObjectName("txtDescription");
    txtDescription->setValueType(Type::Character, 254);
    txtRoCost = moneyBox(grpEntry, "txtRoCost");
    // A negative cost needs position 61 (credit memos).
    txtRoCost->valid = [this](ctextbox& box) {
        // An empty box passes, and so do 0.00 and 25.00. An amount of -25.00 passes only if the
        // user holds the position. accept() runs this rule again through validate().
        const auto v = box.value();
        return !v || v->asDecimal().sign() >= 0 || context_.userMay(61);
    };
    caption("RO Number", 0, 0);
    entryLayout_->addWidget(txtRoNumber, 0, 1);
    caption("RO Date", 0, 2);
    entryLayout_->addWidget(txtRoDate, 0, 3);
    caption("RO Type", 1, 0);
    entryLayout_->addWidget(cboRoType, 1, 1);
    caption("Supplier", 1, 2);
    entryLayout_->addWidget(cboSupplier, 1, 3);
    caption("Description", 2, 0);
    entryLayout_->addWidget(txtDescription, 2, 1, 1, 3);
    caption("RO Cost", 3, 0);
    entryLayout_->addWidget(txtRoCost, 3, 1);
    main->addWidget(grpEntry);

    grpVehicleCost = new QGroupBox("Vehicle Cost", this);
    auto* units = new QGridLayout(grpVehicleCost);
    for (int i = 0; i < 4; ++i) {
        lblUnits[i] = new clabel(QString(), grpVehicleCost);
        // The name is a temporary that lives until the end of this statement, which is enough
        // because moneyBox() turns it into the object name before returning. Index 0 gives
        // "txtUnit1" and index 3 gives "txtUnit4".
        txtUnits[i] = moneyBox(grpVehicleCost, qPrintable(QString("txtUnit%1").arg(i + 1)));
        txtUnits[i]->setReadOnly(true);
        units->addWidget(lblUnits[i], 0, i);
        units->addWidget(txtUnits[i], 1, i);
    }
    units->addWidget(new clabel("Total", grpVehicleCost), 0, 4);
    txtUnitTotal = moneyBox(grpVehicleCost, "txtUnitTotal");
    txtUnitTotal->setReadOnly(true);
    units->addWidget(txtUnitTotal, 1, 4);
    main->addWidget(grpVehicleCost);

    auto* buttons = buttonRow_ = new QHBoxLayout;
    const auto button = [&](const char* text, const char* name) {
        auto* b = new ccommandbutton(text, this);
        b->setObjectName(name);
        // Qt makes push buttons in a dialog auto-default, so Enter in an entry box could otherwise
        // press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdAdd = button("ADD", "cmdAdd");
    cmdAccept = button("Accept", "cmdAccept");
    cmdCancel = button("Cancel", "cmdCancel");
    cmdDelete = button("Delete", "cmdDelete");
    buttons->addStretch();
    cmdExit = button("Exit", "cmdExit");
    main->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { add(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { accept(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    resize(960, 640);
}

// Returns false before touching context_ when the application or the session is missing. The date
// is taken once here, so add() proposes that same day for as long as the context is not read
// again.
bool CostLinesForm::readContext() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    const framework::AppGlobals& g = application->globals();
    context_.company = g.gcdealercode.toStdString();
    context_.prefix = g.gcvehicleinventory.toStdString();
    context_.country = g.gccountry.toStdString();
    context_.dealerType = g.gcdealertype.toStdString();
    context_.userId = g.gcid.toStdString();
    context_.administrator = shell::ui::administratorSignedIn(context());
    context_.userOptions = g.gcaccessoptions.toStdString();
    context_.companyOptions = g.gccompaccessoptions.toStdString();
    context_.today = Date::today();
    // Must follow the company assignment above, because the supplier reader takes its own copy of
    // the company code.
    buildSuppliers();
    return true;
}

namespace {

// The company's suppliers in code order (deleted rows left out): code and
// name; with `code`, the first whose code is `code` alone.
QList<QStringList> supplierRows(db::Session& data, const std::string& company,
                                const QString* code = nullptr) {
    db::Session::SettingsGuard guard(data);
    data.setDeleted(true);
    // The seek below may use only the company, or the company with a short code, so it depends on
    // a partial key being accepted.
    data.setExact(false);
    QList<QStringList> rows;
    db::Cursor& su001 = data.use("su001", "ve_costs_su001");
    su001.setOrder("SU001A");
    std::string key = company;
    // Pads or cuts the company to the five characters that the loop compares with the padded
    // su100: "12" becomes "12" and three spaces.
    key.resize(5, ' ');
    const std::string from = code ? key + code->toStdString() : key;
    // A failed seek leaves the list empty. After a hit the loop runs in index order and ends at
    // the first row of another company.
    if (su001.seek(from))
        for (; !su001.eof() && su001.padded("su100") == key; su001.skip()) {
            const QString found = toQt(su001.text("su101"));
            // Looking for "A1" with only "A10" and "A2" on file, the partial seek can land on
            // "A10": it starts with "A1" but differs, so it is skipped. "A2" no longer starts with
            // "A1" and ends the search with no row.
            if (code && !found.startsWith(*code)) break;
            if (code && found != *code) continue;
            rows << QStringList{found, toQt(su001.text("su102"))};
            if (code) break;
        }
    data.close("ve_costs_su001");
    return rows;
}

}  // namespace

// Gives the supplier box a reader with two ways in: the whole list, or the single row for one
// code.
void CostLinesForm::buildSuppliers() {
    // The company's suppliers are many: read when the list is first
    // wanted, into the list the screen keeps while it is open; until then
    // the box holds the chosen supplier alone.
    db::Session* data = session();
    // Copied by value into the reader's functions, so a later change to context_ does not reach
    // them until this method runs again.
    const std::string company = context_.company;
    framework::ui::ccombobox::RowReader reader;
    // Closes the old cursor before creating it again, so a repeated read starts from an empty
    // table and does not add the suppliers twice.
    const auto keptList = [data]() -> db::Cursor& {
        if (data->isOpen(kSuppliers)) data->close(kSuppliers);
        return data->createCursor(
            kSuppliers,
            db::TableDecl(kSuppliers, {F::character("su101", 5), F::character("su102", 45)}));
    };
    // Creates the cursor empty right away, so that it is already open before the full list has
    // been read.
    keptList();
    reader.all = [data, company, keptList] {
        QList<QStringList> rows = supplierRows(*data, company);
        db::Cursor& tmp8 = keptList();
        for (const QStringList& r : rows)
            tmp8.append({{"su101", Value::character(r[0].toStdString())},
                         {"su102", Value::character(r[1].toStdString())}});
        // Added after the cursor is filled, so the blank choice appears in the box's list but not
        // in the kept cursor.
        rows.prepend(QStringList{QString(), QString()});
        return rows;
    };
    reader.one = [data, company](const QString& code) -> std::optional<QStringList> {
        // The blank row comes first.
        if (code.isEmpty()) return QStringList{QString(), QString()};
        const QList<QStringList> rows = supplierRows(*data, company, &code);
        // An unknown code gives no row at all, which keeps it distinct from the blank row returned
        // for an empty code.
        if (rows.isEmpty()) return std::nullopt;
        return rows.front();
    };
    cboSupplier->setRowReader(std::move(reader));
}

// Turns the boxes into a CostEntry without checking them. An empty date becomes a default Date and
// an empty cost becomes zero, so the receiver cannot tell an empty cost from a typed 0.00.
CostEntry CostLinesForm::entry() const {
    CostEntry e;
    e.roNumber = txtRoNumber->text().trimmed().toStdString();
    const auto date = txtRoDate->value();
    e.date = date ? date->asDate() : Date();
    e.type = cboRoType->value().toStdString();
    e.supplier = cboSupplier->value().toStdString();
    e.description = txtDescription->text().trimmed().toStdString();
    const auto amount = txtRoCost->value();
    e.amount = amount ? amount->asDecimal() : Decimal();
    // Runs last, so a derived screen sees the common fields filled and can add to them or replace
    // them.
    fillExtra(e);
    return e;
}

void CostLinesForm::showEntry(const CostEntry& e) {
    txtRoNumber->setValue(Value::character(e.roNumber));
    txtRoDate->setValue(Value::date(e.date));
    cboRoType->setValue(toQt(e.type));
    // If the box does not accept the code, for example because the supplier is not on file, the
    // blank row is chosen instead.
    if (!cboSupplier->setValue(toQt(e.supplier))) cboSupplier->setValue(QString());
    txtDescription->setValue(Value::character(e.description));
    txtRoCost->setValue(Value::numeric(e.amount));
    loadExtra(e);
}

// The supplier box opens only when both flags are true, so a line can be editable while its
// supplier stays fixed.
void CostLinesForm::setEntryEnabled(bool on, bool supplier) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtRoNumber, txtRoDate, cboRoType,
                                                      txtDescription, txtRoCost})
        w->setEnabled(on);
    cboSupplier->setEnabled(on && supplier);
    enableExtra(on);
}

// Rebuilds the cursor and the grid from scratch and keeps a copy of the listing. changeRow() and
// deleteSelected() look up record numbers in that copy by grid row, so both must be replaced
// together.
void CostLinesForm::showListing(const CostListing& listing) {
    listing_ = listing;
    db::Session& data = *session();
    // The grid has to let go of the cursor before it is closed below, or it would still refer to
    // rows that are gone.
    grdList->setRecordSource(nullptr, {});
    if (data.isOpen(kListing)) data.close(kListing);
    // The field names follow the table: the RO number is "ve201" for Stock and "ve301" otherwise.
    const std::string p = table_ == CostTable::Stock ? "ve2" : "ve3";
    // Three fields, "13", "00" and recnum, are carried in the cursor without getting a grid column
    // below.
    db::Cursor& grid = data.createCursor(
        kListing, db::TableDecl(kListing, {F::character(p + "01", 7), F::date(p + "02"),
                                           F::character(p + "03", 2), F::character(p + "04", 5),
                                           F::character(p + "06", 60), F::numeric(p + "05", 10, 2),
                                           F::character(p + "13", 1), F::character(p + "00", 15),
                                           F::numeric("recnum", 10, 0)}));
    for (const CostLineRow& r : listing.rows)
        grid.append({{p + "01", Value::character(r.roNumber)},
                     {p + "02", Value::date(r.date)},
                     {p + "03", Value::character(r.type)},
                     {p + "04", Value::character(r.supplier)},
                     {p + "06", Value::character(r.description)},
                     {p + "05", Value::numeric(r.amount)},
                     {p + "13", Value::character(r.madeHere)},
                     {p + "00", Value::character(r.vehicleId)},
                     {"recnum", Value::numeric(Decimal::fromInt(r.recno))}});
    // Appending leaves the cursor at the last row, so it is moved back to the first before the
    // grid takes it.
    grid.goTop();
    QList<cgridcolumn> columns;
    const struct {
        std::string field;
        const char* header;
        int width;
    } shown[] = {{p + "01", "RO No.", 8},       {p + "02", "Date", 10},
                 {p + "03", "Type", 4},         {p + "04", "Supplier", 8},
                 {p + "06", "Description", 34}, {p + "05", "RO Cost", 12}};
    for (const auto& [field, header, width] : shown) {
        cgridcolumn c;
        c.field = toQt(field);
        c.header = header;
        c.width = width;
        c.readOnly = true;
        if (field == p + "05") c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        columns << c;
    }
    grdList->setRecordSource(&grid, columns);
    // Selecting the first row gives deleteSelected() a current row even if the user has not
    // clicked the list.
    if (!listing.rows.empty()) grdList->setCurrentIndex(grdList->model()->index(0, 0));
    txtTotal->setValue(Value::numeric(listing.total));
    const bool rows = !listing.rows.empty();
    // accept() calls this while the state is still NewLine or Changing, so both buttons stay
    // disabled here and idle() enables them afterwards.
    cmdDelete->setEnabled(rows && !readOnly_ && state_ == State::Idle);
    cmdAdd->setEnabled(!readOnly_ && state_ == State::Idle);
}

// The values are written even when the block is hidden. A unit without a cost shows as zero, and
// the total is taken from costs as given, not added up here.
void CostLinesForm::showUnits(const UnitCosts& costs, bool shown) {
    grpVehicleCost->setVisible(shown);
    const auto captions = unitCaptions(context_.dealerType);
    for (int i = 0; i < 4; ++i) {
        lblUnits[i]->setCaption(toQt(captions[i]));
        txtUnits[i]->setValue(Value::numeric(costs.units[i].value_or(Decimal())));
    }
    txtUnitTotal->setValue(Value::numeric(costs.total));
}

// Empties and locks the entry box and forgets the record being changed. It decides on "Delete"
// from listing_, so after a save or a delete showListing() must run first.
void CostLinesForm::idle() {
    state_ = State::Idle;
    changingRecno_ = 0;
    showEntry(CostEntry{});
    txtRoDate->setValue(Value::date(Date()));
    cboRoType->setValue(QString());
    // Comes after showEntry(), which calls loadExtra() and may have put values into the derived
    // screen's own fields.
    clearExtra();
    setEntryEnabled(false, false);
    cmdAccept->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdAdd->setEnabled(!readOnly_);
    cmdDelete->setEnabled(!readOnly_ && !listing_.rows.empty());
    // Comes after the enabling above, since Qt does not give the focus to a disabled widget.
    cmdAdd->setFocus();
}

// Does nothing unless the form is idle, writable and the user holds position 35. Only the date is
// preset; changingRecno_ is still 0 from idle(), so save() receives record 0 together with isNew
// true.
void CostLinesForm::add() {
    if (readOnly_ || state_ != State::Idle || !context_.userMay(35)) return;
    CostEntry defaults;
    defaults.date = context_.today;
    showEntry(defaults);
    state_ = State::NewLine;
    setEntryEnabled(true, true);
    cmdAccept->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    txtRoNumber->setFocus();
}

void CostLinesForm::changeRow(int row) {
    if (readOnly_ || state_ != State::Idle || !context_.userMay(4)) return;
    // A view reports row -1 when there is no valid index, so both ends are checked before the row
    // is used.
    if (row < 0 || row >= int(listing_.rows.size())) return;
    changingRecno_ = listing_.rows[row].recno;
    // Reads the line again from the table by record number, so the box shows what is stored now,
    // not what the list held when it was built.
    showEntry(readCostLine(*session(), context_.prefix, table_, changingRecno_));
    state_ = State::Changing;
    // With payables the supplier keys the document: it stays.
    const bool supplier = table_ == CostTable::Sold || !context_.integratesPayables();
    // Stock with payables is the one case that locks the supplier. The locked code is still
    // returned by entry() and reaches save().
    setEntryEnabled(true, supplier);
    cmdAccept->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    txtRoNumber->setFocus();
}

void CostLinesForm::accept() {
    if (state_ == State::Idle) return;
    // Checks the cost even if the focus never left its box, as can happen when a click is not what
    // triggers the call.
    if (!txtRoCost->validate()) {
        txtRoCost->setFocus();
        return;
    }
    // When save() returns false, the state, the record number and the typed values all stay, so
    // the user can correct the entry and accept again.
    if (!save(entry(), state_ == State::NewLine, changingRecno_)) return;
    showListing(refresh());
    idle();
}

void CostLinesForm::cancel() {
    // The boxes are written to the table only through accept(), so emptying them is enough and the
    // list need not be read again.
    idle();
}

void CostLinesForm::deleteSelected() {
    if (readOnly_ || !context_.userMay(36) || state_ != State::Idle) return;
    // Taken before the question is asked, so the answer applies to the row that was current at the
    // click. With nothing selected it is -1 and the range check below ends the action after the
    // question.
    const int row = grdList->currentIndex().row();
    if (!deleteQuestion()) return;
    if (row < 0 || row >= int(listing_.rows.size())) return;
    const long long recno = listing_.rows[row].recno;
    // Read from the table by record number and not from the listing's madeHere, so the rule works
    // with the mark as it is stored now.
    const std::string madeHere = madeHereMark(*session(), context_.prefix, table_, recno);
    const QString generated =
        "VEHICLE RO COST RECORD WAS GENERATED VIA ACCOUNTS PAYABLES and/or SERVICE DEPARTMENT";
    switch (deleteRule(context_, madeHere)) {
        case DeleteRule::Delete:
            break;
        case DeleteRule::AskSupervisor:
            // "No" is the default button, and an answer other than "Yes" leaves the line in place.
            if (messages().messageBox(
                    generated + "\n\nARE YOU SURE YOU WISH TO PROCEED WITH 'DELETE' FUNCTION?",
                    mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                    "Warning") != mb::kAnswerYes)
                return;
            break;
        case DeleteRule::Refuse:
            messages().messageBox(generated + "\n\n[ USER-ID: {SUPERVISOR} HAS DELETE OPTION ]",
                                  mb::kOk + mb::kStop, "Warning");
            return;
    }
    // The line goes first, then the list is read again, then idle() sets the buttons; after the
    // last line is removed "Delete" ends up disabled.
    removeLine(recno);
    showListing(refresh());
    idle();
}

}  // namespace torq::vehicles::ui
