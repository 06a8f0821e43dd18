// The appointment book screen: start-up, the board and the entry's buttons.
// services and the entry's buttons.
#include "service/ui/app_frm.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/empty_list_hint.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/oe600.h"
#include "service/order_from_appointment.h"
#include "service/ui/app_frm1.h"
#include "service/ui/app_frm2.h"
#include "service/ui/code_lists.h"
#include "service/ui/cu_frm22.h"
#include "service/ui/sv_setup.h"
#include "shell/screen_registry.h"
#include "vehicles/vehicle_stock.h"

namespace torq::service::ui {

namespace {

namespace mb = framework::mb;

QString colourStyle(long long rgb) {
    // Colours are stored as red + 256 × green + 65536 × blue. The text on
    // it is black or white, whichever reads on it.
    const QColor c(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
    // The weights add up to 1000, so the limit is a brightness of 128 out of 255. Pure red gives
    // 299 × 255 = 76245 and gets white text; pure green gives 149685 and gets black.
    const bool dark = 299 * c.red() + 587 * c.green() + 114 * c.blue() < 128000;
    return QString("background-color: %1; color: %2;")
        .arg(c.name(), dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000"));
}

// The reverse of toQColor for the three colour parts; any transparency is dropped. Red 255 with
// green 128 gives 255 + 32768 = 33023.
long long fromQColor(const QColor& c) {
    return c.red() + 256LL * c.green() + 65536LL * c.blue();
}

// Only the low 24 bits count, so each part stays within 0 to 255 whatever number is stored.
QColor toQColor(long long rgb) {
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// The characters a technician list shows: a code and the start of a name.
constexpr int kTechnicianListChars = 28;

}  // namespace

// Builds the window only. Tables and settings are read in Init, and the two functions set here ask
// for the session or open a dialog only when they are called.
APP_FRM::APP_FRM(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    (void)argument;
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle("Service Appointments");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    shownDate = Date::today();
    // Loads the layout afresh on each call and previews the rows of the kPrintDetail work area, so
    // those rows have to be in place before the call.
    previewInternalCopy = [this](const std::string& layoutName) {
        db::Session& data = *session();
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        const report::Layout layout = layouts.load(layoutName);
        data.select(kPrintDetail);
        report::SessionData rows(data, kPrintDetail);
        report::OutputRequest request;
        request.destination = report::Destination::Preview;
        report::runReport(layout, rows, request);
    };
    // The dialog returns an invalid colour when it is cancelled. That becomes an empty result,
    // which pickColour takes as the sign to stop asking.
    colourPicker = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    buildLayout();
}


// Read from the globals on each call, not kept. The day's appointments, the operation lines and
// the technicians are all selected by it.
std::string APP_FRM::company() const {
    return toStd(app()->globals().gcdealercode);
}

std::string APP_FRM::startTime() const {
    return toStd(txtAppTime->text().trimmed());
}

int APP_FRM::duration() const {
    return txtDuration->value();
}

// The order of the steps matters: the stock prefix comes before the tables, the bays before the
// first clear_form, and both before the day is drawn. Without an application or a session it
// returns false before touching anything.
bool APP_FRM::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    // 1. Environment.
    data.setCentury(true);
    data.setDeleted(true);
    data.setExact(true);
    txtDate->setText(framework::ui::dateEntryText(shownDate, data.settings().dateFormat, true));
    // 2. The calendar's month.
    calendarmonth = shownDate.month();
    // The calendar keeps its own month and year apart from shownDate, so that leafing through
    // months leaves the board's day alone.
    calendaryear = shownDate.year();
    printDate_ = Date::today();
    txtPrintDate->setText(
        framework::ui::dateEntryText(printDate_, data.settings().dateFormat, true));
    setListMode(ListMode::Day);
    // 3. User and advisor.
    lblUser->setText(g.gcid.trimmed());
    lblAdvisor->setText(toQt(advisorCaption(data, company(), toStd(g.gcid))));
    // 4. Work state.
    lblTime->clear();
    // Row 0 means that no appointment is held by Copy or Cut. get_schedule leaves out the row that
    // equals lnrecno, so with 0 every appointment of the day is drawn.
    lnrecno = 0;
    // 5, 11. Tables.
    stockPrefix_ = toStd(g.gcvehicleinventory);
    openTables();
    // 6. Settings.
    {
        // Opened under an alias of its own and closed again at once. If the table is empty the
        // labour rate keeps its earlier value.
        db::Cursor& de001 = data.use("de001", "app_de001");
        de001.goTop();
        if (!de001.eof()) ndealerlaborrate = de001.decimal("de1j7");
        data.close("app_de001");
    }
    const ColourSettings colours = readColourSettings(data);
    auto_on = colours.automatic;
    color1 = colours.c1;
    color2 = colours.c2;
    color3 = colours.c3;
    // With automatic colours the user cannot pick one; pickColour makes the same test for itself.
    cmdColor->setEnabled(!auto_on);
    // 7, 8. Slots and bays.
    bays_ = readBays(data);
    // Has to follow readBays, and to come before clear_form, which takes the default duration from
    // the bay that lncurrentbay points to.
    chooseFirstBay();
    // 9. The second settings record.
    {
        db::Cursor& de002 = data.use("de002", "app_de002");
        de002.goTop();
        // As with de001, an empty table leaves all these figures as they were.
        if (!de002.eof()) {
            ndealernet01 = de002.decimal("de219");
            ndealernet02 = de002.decimal("de220");
            ndealernet03 = de002.decimal("de221");
            ndealernet04 = de002.decimal("de222");
            nbudgetx1 = de002.decimal("de2o5");
            nbudgetx2 = de002.decimal("de2o6");
            nbudgetx3 = de002.decimal("de2o7");
        }
        data.close("app_de002");
    }
    // 10. Lists start empty.
    lstOpCodes->setRowCount(0);
    lblStockNo->clear();
    for (const std::string& t : bodyTypes()) cmbType->addItem(toQt(t));
    // Makes come before models, as everywhere on this screen: wherever the make is set, the model
    // list is rebuilt after it.
    rebuildMakes();
    rebuildModels();
    // The list shows number and description, while the number alone is kept as the item's data.
    for (const auto& [number, description] : bayDescriptionList(bays_))
        cmbBayDescription->addItem(toQt(number + " " + description), toQt(number));
    // Selects the last entry. If the list is empty the index is -1, which means no selection.
    cmbBayDescription->setCurrentIndex(cmbBayDescription->count() - 1);
    // Any mode that is not empty forces the clearing and also resets the two new-customer flags.
    clear_form("T");
    loadTechnicians();
    // 12. Today's grid.
    get_schedule();
    calc_calendar();
    refresh_schedule_list();
    // 14. The month's to-do memo; the work in progress.
    showTodoMonth(toQt(todoMonthKey(Date::today())));
    startWorkArea();
    // 15. Searches of the own stock only.
    if (!stockPrefix_.empty()) {
        cmdSearch->hide();
        cmdVehicleSearch->hide();
    }
    // Nothing has been copied or cut yet, so there is nothing to paste.
    cmdPaste->setEnabled(false);
    // The day, the print date, the bay list, the month's memo (stored on
    // leaving it) and the technician of the work in progress are no part
    // of an appointment's entry.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtPrintDate, edtToDoList,
                                                      cmbBayDescription, cmbTECHNICIAN})
        if (w) notAnEdit(w);
    // Set last, so that an early return above never marks the screen as started.
    started_ = true;
    return true;
}

// A form already released closes without a question; otherwise mayDropEdits decides, and false
// keeps the window open.
bool APP_FRM::QueryUnload() {
    return isReleased() || mayDropEdits();
}

// Each table gets the order its look-ups rely on: get_appointment, for one, seeks company and
// customer number in cu001 and cu001x. The aliases ending in x are the shared folder's tables.
// With an empty prefix they name the same tables as the own aliases.
void APP_FRM::openTables() {
    db::Session& data = *session();
    data.use("ap002", "ap002").setOrder("AP002A");
    vehicles::openStockTable(data, stockPrefix_, "VE001", "ve001").setOrder("VE001A");
    data.use("cu001", "cu001").setOrder("CU001E");
    data.use("cu003", "cu003").setOrder("CU003A");
    data.use("cu004", "cu004").setOrder("CU004B");
    data.use(stockPrefix_ + "cu001", "cu001x").setOrder("CU001E");
    data.use(stockPrefix_ + "cu003", "cu003x").setOrder("CU003A");
    data.use(stockPrefix_ + "cu004", "cu004x").setOrder("CU004B");
}

// Closes only what is open, so it also works after an Init that failed before openTables, or when
// the session is gone. The base class comes last.
void APP_FRM::Destroy() {
    if (db::Session* data = session())
        for (const char* alias :
             {"ap002", "ve001", "cu001", "cu003", "cu004", "cu001x", "cu003x", "cu004x"})
            if (data->isOpen(alias)) data->close(alias);
    cbaseform::Destroy();
}

// Bays are numbered from 1, while bays_ counts from 0: bay 3 is bays_[2]. If no bay is offered for
// the user's lot, lncurrentbay stays 1 and the bay's caption and duration are left alone.
void APP_FRM::chooseFirstBay() {
    lncurrentbay = 1;
    const int first = firstOfferedBay(bays_, toStd(app()->globals().gclotno));
    if (first == 0) return;
    lncurrentbay = first;
    const Bay& bay = bays_[size_t(first - 1)];
    lblBay->setText(QString("BAY %1:").arg(first));
    txtBayDesc->setText(toQt(bay.description));
    txtDuration->setValue(bay.minutes);
}

// --- the board -----------------------------------------------------------

void APP_FRM::setPanelColour(long long colour) {
    panelColour_ = colour;
    txtColor->setStyleSheet(colourStyle(colour));
}

// Slots count from 1, as in the whole grid.
long long APP_FRM::slotColour(int n) const {
    return grid_.slot(n).colour;
}

// Brings one box in line with the grid. Slots count from 1 and slotBoxes from 0, hence the n - 1.
void APP_FRM::paintSlot(int n) {
    const DayGrid::Slot& slot = grid_.slot(n);
    QLineEdit* box = slotBoxes[size_t(n - 1)];
    box->setStyleSheet(colourStyle(slot.colour));
    // An appointment's first slot says who it is for.
    if (slot.row != 0) {
        // An appointment over slots 5 to 7 shows its name in 5 only, since 6 and 7 follow a slot
        // with the same row. Slot 1 has no slot before it and is always a first one.
        const bool first = n == 1 || grid_.slot(n - 1).row != slot.row;
        const auto name = slotNames_.find(slot.row);
        box->setText(first && name != slotNames_.end() ? name->second : QString());
        // Puts the cursor at the start, so that a name too long for the box shows its beginning
        // and not its end.
        box->setCursorPosition(0);
    } else if (!box->text().trimmed().isEmpty()) {
        // The slot is free but still shows a name from an appointment that has gone.
        box->clear();
    }
}

void APP_FRM::repaintGrid() {
    for (int n = 1; n <= kSlots; ++n) paintSlot(n);
}

void APP_FRM::warn(const QString& message) {
    messages().messageBox(message, mb::kOk, kWarningTitle);
}

// The six values go by position: delete, save, cancel, op code, order, copy. A free slot passes
// false, true, true, true, false, false, since there is nothing yet to delete, order from or copy.
void APP_FRM::setEntryButtons(bool del, bool sv, bool cancelOn, bool opCode, bool order,
                              bool copy) {
    cmdDelete->setEnabled(del);
    cmdSave->setEnabled(sv);
    cmdCancel->setEnabled(cancelOn);
    cmdOpCode->setEnabled(opCode);
    cmdOrder->setEnabled(order);
    cmdCopy->setEnabled(copy);
}

// Goes by the VIN box as it is now, so it has to be called again after the box is filled or
// emptied, as clear_form and get_appointment do.
void APP_FRM::setHistoryButtons() {
    const bool vin = !txtVIN->text().trimmed().isEmpty();
    cmdToggleView1->setEnabled(vin);
    cmdToggleView2->setEnabled(vin);
}

// Without a mode this is a soft clear: if a new customer is being entered it returns at once and
// everything typed stays. With a mode it always clears and ends the new-customer state.
void APP_FRM::clear_form(const QString& mode) {
    if (mode.isEmpty()) {
        if (newcust || newcustic) return;
    } else {
        newcust = newcustic = false;
    }
    // Before the first field changes, or the clearing itself would count as the user's edits.
    // Watching starts again when a slot is chosen.
    stopWatchingEdits();
    txtAppTime->clear();
    for (QLineEdit* e : {txtVIN, txtStockNo, txtFName, txtInitial, txtLName, txtCompany})
        e->clear();
    for (framework::ui::ctextbox* t : {txtTelRes, txtTelBus, txtTelOther}) t->clear();
    spnYear->setValue(0);
    cmbMake->setCurrentIndex(0);
    rebuildModels();
    cmbType->setCurrentIndex(0);
    cmbCyl->setCurrentIndex(-1);
    cmbTechnician01->setCurrentIndex(-1);
    cmbTechnician02->setCurrentIndex(-1);
    edtDesc->clear();
    setPanelColour(0);
    // The usual duration of the current bay, or a single slot's length if there are no bays. The
    // test also keeps the index from reaching into an empty list.
    txtDuration->setValue(bays_.empty() ? kSlotMinutes : bays_[size_t(lncurrentbay - 1)].minutes);
    // Sequence number 0, an empty customer number and row 0 together say that no stored
    // appointment is shown.
    lnseqno = 0;
    ccustno.clear();
    shownRow_ = 0;
    lblTime->clear();
    lblOpenClosed->clear();
    lblStockNo->clear();
    setEntryButtons(false, false, false, false, false, false);
    setHistoryButtons();
    lstOpCodes->setRowCount(0);
    // False means the entry is a new one; get_appointment sets it to true once a stored
    // appointment fills the form.
    modify_flg = false;
}

// The names go together with the grid, as they are kept by row and would otherwise outlive the day
// they were read for. The repaint then gives every box the colour of a free slot.
void APP_FRM::clear_schedule() {
    grid_.clear();
    slotNames_.clear();
    for (QLineEdit* box : slotBoxes) box->clear();
    repaintGrid();
}

void APP_FRM::loadTechnicians() {
    // The live, active technicians of the company by code, a blank row last,
    // read when a list is first opened: they grow with the shop.
    const auto row = [](std::string code, std::string name) {
        // Cuts trailing blanks: for "T2   " the last other character is at 1, so everything from 2
        // on goes. If all are blanks the search gives npos, npos + 1 is 0, and the text becomes
        // empty.
        code.erase(code.find_last_not_of(' ') + 1);
        name.erase(name.find_last_not_of(' ') + 1);
        // Without this the blank row would show a lone blank, from the one set between code and
        // name.
        if (code.empty() && name.empty()) return QStringList{QString(), QString()};
        return QStringList{toQt(code + " " + name), toQt(code)};
    };
    const bool none = !hasTechnicians(*session(), company());
    for (framework::ui::ccombobox* box : {cmbTechnician01, cmbTechnician02}) {
        // The value of the box is its second column, the bare code, although the list shows code
        // and name.
        box->boundColumn = 2;
        box->setRowReader(technicianReader(*session(), company(), row));
        if (none)
            framework::ui::hintWhenEmpty(
                *box,
                QStringLiteral(
                    "No technicians on file: they are kept in the Technicians table (sp004)."),
                QStringLiteral("No technicians on file"));
        box->setCurrentIndex(-1);
    }
}

// Sizes the box by a fixed number of characters and not by its items, so its width does not depend
// on the names in the list.
void APP_FRM::sizeTechnicianList(QComboBox& box) {
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.setMinimumContentsLength(kTechnicianListChars);
}

// Only adds to the grid and never clears it, so on a reload clear_schedule has to run first, as
// dayReload does. It reads the day and the bay from shownDate and lncurrentbay, which callers set
// beforehand.
void APP_FRM::get_schedule() {
    const std::vector<DayEntry> day = readDay(*session(), company(), shownDate, lncurrentbay);
    for (const DayEntry& e : day) {
        if (e.row == lnrecno) continue;  // held by Copy / Cut
        slotNames_[e.row] = toQt(e.name);
        // A duration too short to draw gives a message for each such appointment, and the loop
        // goes on with the next.
        if (grid_.draw(e.start, e.minutes, e.colour, e.row) == DayGrid::Paint::ShortDuration)
            warn(kDurationMessage);
    }
    repaintGrid();
    ro_calc_summary();
}

// Updates the grid for one appointment without reading the whole day again. Action "D" takes it
// off and any other action draws it. Source "DB" uses the stored colour, any other source the
// colour now in the panel.
void APP_FRM::update_timeslots(long long row, const QString& source, const QString& action) {
    db::Cursor& ap002 = session()->cursor("ap002");
    ap002.go(row);
    // The row does not exist, so the board is left as it is.
    if (ap002.eof()) return;
    const std::string time = ap002.text("ap203");
    const int minutes = int(ap002.integer("ap219"));
    DayGrid::Paint paint;
    if (action == "D") {
        paint = grid_.erase(time, minutes);
    } else {
        const long long colour = source == "DB" ? ap002.integer("ap218") : panelColour_;
        // Stored before the repaint, because paintSlot takes the name from here.
        slotNames_[row] =
            toQt(appointmentName(ap002.text("ap205"), ap002.text("ap207"), ap002.text("ap208")));
        paint = grid_.draw(time, minutes, colour, row);
    }
    if (paint == DayGrid::Paint::ShortDuration) warn(kDurationMessage);
    if (action == "D" && paint == DayGrid::Paint::Done) {
        const int k = slotOf(time);
        // One box for each kSlotMinutes of the duration: three times that from slot 5 covers boxes
        // 5, 6 and 7. The second condition stops at the last slot of the day.
        for (int j = 0; j < minutes / kSlotMinutes && k + j <= kSlots; ++j)
            slotBoxes[size_t(k + j - 1)]->setText(" ");
    }
    repaintGrid();
}

// Fills the form from one ap002 row. Row 0 or a missing row leaves the form as it is, so
// slotClicked clears it beforehand.
void APP_FRM::get_appointment(long long row) {
    if (row == 0) return;
    db::Session& data = *session();
    db::Cursor& ap002 = data.cursor("ap002");
    ap002.go(row);
    if (ap002.eof()) return;
    // From here on the form stands for this row, until clear_form sets it back to 0.
    shownRow_ = row;
    txtAppTime->setText(toQt(ap002.text("ap203")));
    txtVIN->setText(toQt(ap002.text("ap204")));
    txtStockNo->setText(toQt(ap002.text("ap223")));
    txtFName->setText(toQt(ap002.text("ap205")));
    txtInitial->setText(toQt(ap002.text("ap206")));
    txtLName->setText(toQt(ap002.text("ap207")));
    txtCompany->setText(toQt(ap002.text("ap208")));
    txtTelRes->setText(toQt(ap002.text("ap209")));
    txtTelBus->setText(toQt(ap002.text("ap210")));
    txtTelOther->setText(toQt(ap002.text("ap211")));
    spnYear->setValue(int(ap002.integer("ap212")));
    edtDesc->setPlainText(toQt(ap002.text("ap217")));
    setPanelColour(ap002.integer("ap218"));
    txtDuration->setValue(int(ap002.integer("ap219")));
    // showOperationLines further down reads the lines by this number, so it has to be set first.
    lnseqno = ap002.integer("ap220");
    ccustno = toQt(ap002.text("ap221"));
    const bool closed = ap002.logical("ap222");
    const bool otherCompany = ap002.logical("ap224");
    const std::string make = ap002.text("ap213"), model = ap002.text("ap214"),
                      type = ap002.text("ap215");
    setCylinders(ap002.integer("ap216"));
    // The stock number of the appointment's customer record.
    lblStockNo->clear();
    // Only a customer number whose second character is a hyphen is looked up. The size test comes
    // first, so that a shorter number is not read past its end.
    if (ccustno.size() >= 2 && ccustno[1] == '-') {
        // The company fills five characters in the key: company "AB" with number "1-23" seeks "AB
        // 1-23".
        const std::string key = utf8::padRight(company(), 5) + toStd(ccustno);
        // Both folders are tried, and a hit in cu001x replaces one from cu001. For an appointment
        // of the other company the own table is skipped.
        for (const char* alias : {"cu001", "cu001x"}) {
            if (otherCompany && QString(alias) == "cu001") continue;
            db::Cursor& cu = data.cursor(alias);
            if (cu.seek(key)) lblStockNo->setText(toQt(cu.text("cu1a7")));
        }
    }
    lblOpenClosed->setText(closed ? "CLOSED" : "OPEN");
    // A closed appointment takes no more op codes and no order. slotClicked switches all buttons
    // on before it calls this method; the other way round these two would come on again.
    cmdOpCode->setEnabled(!closed);
    cmdOrder->setEnabled(!closed);
    rebuildMakes();
    // findText gives -1 for a make that is not in the list, which max turns into the first entry.
    cmbMake->setCurrentIndex(std::max(0, cmbMake->findText(toQt(make), Qt::MatchStartsWith)));
    if (make.empty()) cmbMake->setCurrentIndex(0);
    // Only now, with the make chosen, can the list hold the models among which the stored one is
    // looked for.
    rebuildModels();
    if (!model.empty())
        cmbModel->setCurrentIndex(
            std::max(0, cmbModel->findText(toQt(model), Qt::MatchStartsWith)));
    const int t = type.empty() ? 0 : cmbType->findText(toQt(type));
    cmbType->setCurrentIndex(std::max(0, t));
    setHistoryButtons();
    showOperationLines();
    modify_flg = true;
    // Last of all, so that filling the fields does not count as an edit.
    watchEdits();
}

// Shows the lines of the appointment in lnseqno. Figures have two decimals and are right-aligned
// with blanks, so 1.5 hours reads " 1.50".
void APP_FRM::showOperationLines() {
    const std::vector<OperationLine> lines = readOperationLines(*session(), company(), lnseqno);
    lstOpCodes->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const OperationLine& l = lines[size_t(i)];
        const QString cells[] = {toQt(l.code), toQt(l.description),
                                 toQt(l.hours.toString(2)).rightJustified(5),
                                 toQt(l.rate.toString(2)).rightJustified(7),
                                 toQt(l.amount.toString(2)).rightJustified(7)};
        // The table takes ownership of each item and deletes the one it replaces.
        for (int c = 0; c < 5; ++c) lstOpCodes->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

// The test for a new appointment, on the duration now in the form. A duration that is too short
// brings a message of its own, besides the result.
bool APP_FRM::conflictcheck(const QString& time) {
    const DayGrid::Test t = grid_.newConflict(toStd(time), duration());
    if (t.durationMessage) warn(kDurationMessage);
    return t.conflict;
}

// The counterpart for a stored appointment being changed. It also passes the panel's colour and
// can report that there is no slot for the time.
bool APP_FRM::conflictupdatecheck(const QString& time) {
    const DayGrid::Test t = grid_.changedConflict(toStd(time), duration(), panelColour_);
    if (t.noSlotMessage) warn(kNoSlotMessage);
    if (t.durationMessage) warn(kDurationMessage);
    return t.conflict;
}

// The grid chooses among the three configured colours for the time and duration in the form. The
// choice goes to the panel only; the board is not redrawn here.
void APP_FRM::assigncolor(const QString& time) {
    bool message = false;
    setPanelColour(grid_.chooseColour(toStd(time), duration(), color1, color2, color3, &message));
    if (message) warn(kDurationMessage);
}

// White marks a free slot, where a new entry starts; any other colour means an appointment, which
// is loaded.
void APP_FRM::slotClicked(int n) {
    const DayGrid::Slot& slot = grid_.slot(n);
    if (slot.colour == kWhite) {
        // The soft clear: a new customer being entered is carried over to the slot just clicked,
        // and only the time changes.
        clear_form();
        txtAppTime->setText(toQt(slotTime(n)));
        setEntryButtons(false, true, true, true, false, false);
        // A customer kept from the slot before keeps what was typed for it.
        if (!watchingEdits()) watchEdits();
    } else {
        // The forced clear, as a stored appointment must not mix with a half-typed new customer.
        // The slot's row is still valid afterwards, because clear_form does not touch the grid.
        clear_form("T");
        txtAppTime->clear();
        setEntryButtons(true, true, true, true, true, true);
        get_appointment(slot.row);
        cmdCopy->setEnabled(true);
    }
    // Set at the end, since clear_form empties this label.
    lblTime->setText(toQt(twelveHour(n)));
}

// The board is emptied before it is read again, as get_schedule only adds. The soft clear lets a
// new customer being entered survive a change of day or bay.
void APP_FRM::dayReload() {
    clear_schedule();
    clear_form();
    get_schedule();
}

void APP_FRM::switchBay(int n) {
    // Before dayReload, which reads the appointments of the bay in lncurrentbay.
    lncurrentbay = n;
    const Bay& bay = bays_[size_t(n - 1)];
    lblBay->setText(QString("BAY %1:").arg(n));
    txtBayDesc->setText(toQt(bay.description));
    // clear_form sets the bay's duration too, but returns early while a new customer is kept; this
    // line covers that case.
    txtDuration->setValue(bay.minutes);
    dayReload();
}

// Moves the board by a day and leaves the calendar's month as it is, even when the day crosses
// into another month.
void APP_FRM::previousDate() {
    shownDate = shownDate.addDays(-1);
    txtDate->setText(
        framework::ui::dateEntryText(shownDate, session()->settings().dateFormat, true));
    dayReload();
    refresh_schedule_list();
}

void APP_FRM::nextDate() {
    shownDate = shownDate.addDays(1);
    txtDate->setText(
        framework::ui::dateEntryText(shownDate, session()->settings().dateFormat, true));
    // Runs after shownDate has changed, since the reload reads the day from it.
    dayReload();
    refresh_schedule_list();
}

void APP_FRM::previousBay() {
    const int n = nextOfferedBay(bays_, lncurrentbay, -1, toStd(app()->globals().gclotno));
    // 0 means there is no other bay to offer in this direction, and the board stays where it is.
    if (n != 0) switchBay(n);
}

void APP_FRM::nextBay() {
    const int n = nextOfferedBay(bays_, lncurrentbay, +1, toStd(app()->globals().gclotno));
    if (n != 0) switchBay(n);
}

// Turns only the calendar; the board keeps its day.
void APP_FRM::previousMonth() {
    calendarPreviousMonth(calendarmonth, calendaryear);
    calc_calendar();
}

void APP_FRM::nextMonth() {
    calendarNextMonth(calendarmonth, calendaryear);
    calc_calendar();
}

void APP_FRM::pickColour() {
    if (auto_on) return;
    // Asks again until the user picks a usable colour or cancels. On cancel the panel keeps the
    // colour it had.
    for (;;) {
        const std::optional<QColor> picked = colourPicker(toQColor(panelColour_));
        if (!picked) return;
        const long long c = fromQColor(*picked);
        if (c == kWhite) continue;  // white marks a free slot
        setPanelColour(c);
        return;
    }
}

void registerAppointmentForms(framework::ui::FormRegistry& forms) {
    forms.add<APP_FRM>("APP_FRM");
    // The name the repair-order look-up opens it by.
    forms.add<APP_FRM>("misc/app_frm");
    forms.add<APP_FRM2>("APP_FRM2");
    // The appointment's op-code entry, on an appointment's number as the
    // appointment screen passes it (seven characters, right-aligned): the
    // last one's, numbers being drawn upwards from 1.
    forms.opening("APP_FRM2",
                  {"APP_FRM: an appointment's number",
                   [](const framework::ui::FormContext& c) -> std::optional<QVariant> {
                       // Takes ap220 from the last row in AP002C order. With no row, or a number
                       // that is not above 0, there is no argument to open the form with.
                       const auto row = framework::ui::firstRow(c, "ap002", "AP002C", {"ap220"}, true);
                       if (!row || row->texts[0].toLongLong() <= 0) return std::nullopt;
                       // Number 12 becomes five blanks and "12".
                       return QString::number(row->texts[0].toLongLong()).rightJustified(7);
                   }});
    forms.add<APP_FRM1>("APP_FRM1");
    registerRequestForms(forms);
    registerServiceReportForms(forms);
}

void addServiceScreens(shell::ScreenRegistry& screens) {
    // The last value must match the name under which registerAppointmentForms adds the form.
    screens.add({"Service", "Service Appointments", 0, "APP_FRM"});
    addServiceReportScreens(screens);
}

}  // namespace torq::service::ui
