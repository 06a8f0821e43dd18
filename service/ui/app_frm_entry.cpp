// The appointment book's entry: the panel services (makes and models, the
// look-ups of customers, vehicles and history), the Save, the operation
// codes, delete, copy and paste, the repair order made from an appointment
// with its internal copy, and the month calendar and the day's list.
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
using framework::ui::DoForm;

// Fills the appointment panel from look-ups, stores it, and takes it on to operation codes, a move
// to another slot, a repair order, and the calendar and list. The actions share a few fields:
// shownRow_ is the stored row on show (0 for none), lnseqno its number, modify_flg separates an
// update from a new booking, and lnrecno is the row held between copyCut and paste. Order and
// first-time operation codes go through save and stop when it returns false. Actions that change
// the schedule reload the slot grid with clear_schedule and then get_schedule.
Value text(const QString& t) {
    return Value::character(toStd(t));
}

Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

void setBold(QPushButton* b, bool on) {
    QFont f = b->font();
    f.setBold(on);
    b->setFont(f);
}

}  // namespace

// --- the panel services ----------------------------------------------------

void APP_FRM::rebuildMakes() {
    const QString current = cmbMake->currentText();
    cmbMake->clear();
    for (const std::string& m : makeList(*session(), company()))
        cmbMake->addItem(toQt(m).trimmed());
    // The make shown before is chosen again if the new list still has it; findText's -1 otherwise
    // becomes the first entry.
    const int i = cmbMake->findText(current);
    cmbMake->setCurrentIndex(std::max(0, i));
}

void APP_FRM::rebuildModels() {
    const QString current = cmbModel->currentText();
    cmbModel->clear();
    // The list is read for the make now in cmbMake, so a caller that fills both boxes must set the
    // make before it calls this.
    for (const std::string& m : modelList(*session(), company(), toStd(cmbMake->currentText())))
        cmbModel->addItem(toQt(m).trimmed());
    cmbModel->setCurrentIndex(std::max(0, cmbModel->findText(current)));
}

void APP_FRM::makeEntered() {
    // Taken when the focus enters the box, for makeLeft to compare with when it leaves.
    rememberedMake_ = cmbMake->currentText();
}

void APP_FRM::makeLeft() {
    // A changed make puts the model back to the first entry, even if the new list holds a model of
    // the same name. With an unchanged make, rebuildModels keeps the chosen model.
    if (cmbMake->currentText() != rememberedMake_) {
        rebuildModels();
        cmbModel->setCurrentIndex(0);
    } else {
        rebuildModels();
    }
}

bool APP_FRM::eventFilter(QObject* watched, QEvent* event) {
    // The box takes no keys: a V.I.N. typed there would be lost without a word.
    if (watched == txtVIN && event->type() == QEvent::KeyPress && context().host) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only printable characters without Ctrl or Alt count as typing, so Ctrl+C or an arrow key
        // brings up no message.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typed)
            context().host->setStatusText(
                QStringLiteral("The VIN is not typed: it comes from the customer or vehicle look-up."));
    }
    if (watched == cmbMake) {
        if (event->type() == QEvent::FocusIn) makeEntered();
        if (event->type() == QEvent::FocusOut) makeLeft();
    }
    if (watched == edtToDoList && event->type() == QEvent::FocusOut && started_) leaveTodoMemo();
    if (watched == lblBudget && event->type() == QEvent::MouseButtonPress) budgetClicked();
    // The branches above only react to events; none consumes one, so the base class still decides
    // what becomes of each.
    return cbaseform::eventFilter(watched, event);
}

void APP_FRM::setCylinders(long long stored) {
    // A count that is not in the list gives -1 and leaves the box without a choice, which
    // entryFields stores as 0.
    cmbCyl->setCurrentIndex(cmbCyl->findText(QString::number(stored)));
}

void APP_FRM::fillFromVehicle(const std::string& id) {
    db::Cursor& ve001 = session()->cursor("ve001");
    ve001.setOrder("VE001A");
    // The index key is 15 wide, so the id is padded to match. An unknown id leaves the panel
    // untouched.
    if (!ve001.seek(utf8::padRight(id, 15))) return;
    const std::string lot = ve001.text("ve121");
    // The location is tested before any box is written, so a refused vehicle does not leave a
    // half-filled panel.
    if (!locationsFit(toStd(app()->globals().gclotno), lot)) {
        messages().messageBox(toQt(locationMessage(lot)), mb::kStop, QString());
        return;
    }
    newcust = true;
    newcustic = false;
    txtVIN->setText("[INTERNAL]");
    txtStockNo->setText(toQt(ve001.text("ve111")));
    txtFName->setText("Internal");
    txtInitial->clear();
    txtLName->setText("Account");
    spnYear->setValue(int(ve001.integer("ve101")));
    // Makes, chosen make, models, chosen model: the order matters, because rebuildModels reads the
    // make box. Choosing the model first would search the previous make's list.
    rebuildMakes();
    cmbMake->setCurrentIndex(std::max(0, cmbMake->findText(toQt(ve001.text("ve102")))));
    rebuildModels();
    cmbModel->setCurrentIndex(std::max(0, cmbModel->findText(toQt(ve001.text("ve103")))));
    cmbType->setCurrentIndex(std::max(0, cmbType->findText(toQt(ve001.text("ve104")))));
    setCylinders(ve001.integer("ve105"));
    ccustno = toQt(ve001.text("ve100"));
    lblStockNo->clear();
}

void APP_FRM::fillFromCustomer(const QString& alias, const QString& number, bool otherCompany) {
    db::Cursor& cu = session()->cursor(toStd(alias));
    // The key is the company padded to five characters followed by the customer number, so the
    // number must arrive with the width the index holds. A miss changes nothing.
    if (!cu.seek(utf8::padRight(company(), 5) + toStd(number))) return;
    newcust = true;
    // Kept beyond the look-up: save passes it on as otherCompany, and openHistory uses it to pick
    // the customer table.
    newcustic = otherCompany;
    txtVIN->setText(toQt(cu.text("cu101")));
    ccustno = number.trimmed();
    fillCustomerBoxes(cu);
}

void APP_FRM::fillCustomerBoxes(const db::Cursor& cu) {
    txtFName->setText(toQt(cu.text("cu102")));
    txtInitial->setText(toQt(cu.text("cu103")));
    txtLName->setText(toQt(cu.text("cu104")));
    txtCompany->setText(toQt(cu.text("cu105")));
    txtTelRes->setText(toQt(cu.text("cu112")));
    txtTelBus->setText(toQt(cu.text("cu113")));
    txtTelOther->setText(toQt(cu.text("cu114")));
    spnYear->setValue(int(cu.integer("cu145")));
    setCylinders(cu.integer("cu149"));
    lblStockNo->setText(toQt(cu.text("cu1a7")));
    // As for a vehicle, the make has to be chosen before the models are listed.
    rebuildMakes();
    cmbMake->setCurrentIndex(std::max(0, cmbMake->findText(toQt(cu.text("cu146")))));
    rebuildModels();
    cmbModel->setCurrentIndex(std::max(0, cmbModel->findText(toQt(cu.text("cu147")))));
    cmbType->setCurrentIndex(std::max(0, cmbType->findText(toQt(cu.text("cu148")))));
}

void APP_FRM::afterLookUp() {
    setHistoryButtons();
    // After a look-up the panel counts as a new entry: the next save takes the booking branch and
    // passes row 0 instead of shownRow_.
    modify_flg = false;
}

void APP_FRM::runCustomerSearch(const QString& mode) {
    // A look-up starts only while the V.I.N. box is blank, so an entry that already has one is not
    // overwritten.
    if (!txtVIN->text().trimmed().isEmpty()) return;
    newcust = newcustic = false;
    QVariant argument(mode);
    QString result;
    // The search hands everything back in one string, and its first character says what was
    // picked: '+' is followed by a 15-character vehicle id, '!' by a customer number of the
    // company's own table.
    stepAside([&] { result = DoForm(context(), "misc/cu_srch2", argument).toString(); });
    if (result.startsWith('+')) {
        fillFromVehicle(toStd(result.mid(1, 15)));
    } else if (result.trimmed().isEmpty() || result == "EXIT") {
        // Leaving here skips afterLookUp, so a search closed without a choice does not turn a
        // shown appointment into a new entry.
        return;
    } else if (mode == "APPOINTMENTxIC" && !result.startsWith('!')) {
        // In the "APPOINTMENTxIC" mode a plain "00123" is read from cu001x, while "!00123" is read
        // from cu001 as 00123.
        fillFromCustomer("cu001x", result, true);
    } else {
        fillFromCustomer("cu001", result.startsWith('!') ? result.mid(1) : result, false);
    }
    afterLookUp();
}

void APP_FRM::customerSearch() {
    runCustomerSearch("APPOINTMENTx");
}

void APP_FRM::customerSearchIC() {
    runCustomerSearch("APPOINTMENTxIC");
}

void APP_FRM::vehicleSearch() {
    if (!txtVIN->text().trimmed().isEmpty()) return;
    newcust = newcustic = false;
    QString result;
    stepAside([&] { result = DoForm(context(), "misc/ve300").toString(); });
    // An empty result or one starting with 'H' picks no vehicle. In other results the first
    // character is a mark, and the id is the 15 characters after it.
    if (result.isEmpty() || result.startsWith('H')) return;
    fillFromVehicle(toStd(result.mid(1, 15)));
    afterLookUp();
}

void APP_FRM::openHistory(const QString& searchType) {
    db::Session& data = *session();
    QStringList arguments;
    // A stock number takes precedence: the history is then the vehicle's, found by stock number,
    // and the customer is not consulted.
    if (!txtStockNo->text().trimmed().isEmpty()) {
        db::Cursor& ve001 = data.cursor("ve001");
        ve001.setOrder("VE001C");
        const bool found = ve001.seek(utf8::padRight(toStd(txtStockNo->text().trimmed()), 15)) &&
                           !ve001.isDeleted();
        if (found) arguments = {"[INTERNAL]", toQt(ve001.text("ve107")), searchType};
        // The cursor is shared through the session, so it is put back to the VE001A order whether
        // or not the vehicle was found.
        ve001.setOrder("VE001A");
    } else {
        bool other = newcustic;
        // For a stored appointment its own ap224 decides the customer table. newcustic tells only
        // of the latest look-up, so it serves entries not yet stored.
        if (modify_flg && shownRow_ != 0) {
            db::Cursor& ap002 = data.cursor("ap002");
            ap002.go(shownRow_);
            other = !ap002.eof() && ap002.logical("ap224");
        }
        db::Cursor& cu = data.cursor(other ? "cu001x" : "cu001");
        if (cu.seek(utf8::padRight(company(), 5) + toStd(ccustno)))
            arguments = {toQt(cu.text("cu1d9")), toQt(cu.text("cu101")), searchType};
    }
    // Neither a vehicle nor a customer was found, so there is no history to open.
    if (arguments.isEmpty()) return;
    QVariant argument(arguments);
    stepAside([&] { DoForm(context(), "misc/oe700", argument); });
}

void APP_FRM::customerHistory() {
    openHistory("CUSTOMER");
}

void APP_FRM::vinHistory() {
    openHistory("VIN");
}

void APP_FRM::partsRequired() {
    stepAside([&] { DoForm(context(), "PQ_FRM1"); });
}

// --- the entry ---------------------------------------------------------------

AppointmentFields APP_FRM::entryFields() const {
    // These are the panel's values only. Date, bay, start time and number travel separately in the
    // SaveRequest.
    return {{"ap204", text(txtVIN->text())},
            {"ap205", text(txtFName->text())},
            {"ap206", text(txtInitial->text())},
            {"ap207", text(txtLName->text())},
            {"ap208", text(txtCompany->text())},
            {"ap209", text(txtTelRes->text())},
            {"ap210", text(txtTelBus->text())},
            {"ap211", text(txtTelOther->text())},
            {"ap212", whole(spnYear->value())},
            {"ap213", text(cmbMake->currentText())},
            {"ap214", text(cmbModel->currentText())},
            {"ap215", text(cmbType->currentText().trimmed())},
            {"ap216", whole(cmbCyl->currentIndex() < 0 ? 0 : cmbCyl->currentText().toLongLong())},
            {"ap217", text(edtDesc->toPlainText().left(120))},
            {"ap218", whole(panelColour_)},
            {"ap219", whole(duration())},
            {"ap221", text(ccustno)},
            {"ap223", text(txtStockNo->text())}};
}

void APP_FRM::durationLeft() {
    // Rounded once the box is left, not at each keystroke, so a value can be typed in full first.
    txtDuration->setValue(roundDuration(txtDuration->value()));
}

bool APP_FRM::save() {
    const QString time = txtAppTime->text().trimmed();
    // The steps run in a lambda called on the spot; each return inside it is the result of save.
    return [&] {
        if (!modify_flg) {
            // A new booking needs a time and free slots. A stored appointment may be saved without
            // a time, and the conflict check below is then passed over.
            if (time.isEmpty() || conflictcheck(time)) {
                warn(kTakenMessage);
                return false;
            }
            if (auto_on) assigncolor(time);
        } else {
            if (auto_on) assigncolor(time);
            // The time slots are brought up to date before the conflict check. As that has already
            // happened when a conflict is found, the grid is reloaded from the store before
            // returning.
            update_timeslots(shownRow_, "SCR", "A");
            if (!time.isEmpty() && conflictupdatecheck(time)) {
                warn(kTakenMessage);
                clear_schedule();
                get_schedule();
                return false;
            }
        }
        SaveRequest request;
        request.company = company();
        request.date = shownDate;
        request.bay = lncurrentbay;
        request.start = toStd(time);
        // Row 0 marks a new appointment; any other value names the stored row to update.
        request.row = modify_flg ? shownRow_ : 0;
        request.fields = entryFields();
        request.number = lnseqno;
        // A number is drawn only if there is none yet and opCodeEntry has asked for one. An
        // ordinary Save leaves an unnumbered appointment unnumbered.
        request.drawNumber = lnseqno == 0 && drawNumber_;
        request.otherCompany = newcustic;
        StoreResult result;
        try {
            result = saveAppointment(*session(), request);
        } catch (const NumberRangeError& e) {
            // Shown as a warning and nothing more: the entry stays on the panel as typed.
            warn(QString::fromUtf8(e.what()));
            return false;
        }
        if (!result.stored) {
            // The grid was a snapshot: show the day as it now stands.
            warn(toQt(result.message));
            clear_schedule();
            get_schedule();
            return false;
        }
        // Read before modify_flg is set below; afterwards a first booking could not be told from a
        // later save.
        const bool booked = !modify_flg;
        lnseqno = result.number;
        shownRow_ = result.row;
        // From here on the panel shows a stored row, so pressing Save again updates it instead of
        // booking a second time.
        modify_flg = true;
        update_timeslots(result.row, "DB", "A");
        // What was booked stays in the status bar once the entry is cleared.
        if (context().host) {
            // The bay is named once the company names its bays ("BAY 2:").
            const QString bay = lblBay->text().chopped(1).trimmed();
            const QString who = slotNames_[result.row];
            context().host->setStatusText(
                QStringLiteral("Appointment %1: %2 %3%4%5")
                    .arg(booked ? QStringLiteral("booked") : QStringLiteral("saved"),
                         txtDate->text().trimmed(), toQt(twelveHour(slotOf(toStd(time)))),
                         bay.contains(QRegularExpression("\\d")) ? QStringLiteral(", ") + bay
                                                                 : QString(),
                         who.isEmpty() ? QString() : QStringLiteral(", ") + who));
        }
        if (llclearfields) {
            clear_form("T");
            clear_schedule();
            get_schedule();
        } else if (watchingEdits()) {
            // What is shown is stored: only what is typed from now on is new.
            watchEdits();
        }
        refresh_schedule_list();
        return true;
    }();
}

void APP_FRM::opCodeEntry() {
    QString number;
    // Operation lines are stored under the appointment's number, so an appointment without one has
    // to be saved first to get it.
    if (lnseqno == 0) {
        drawNumber_ = true;
        const bool saved = save();
        // Lowered before the result is looked at, so the request for a number ends with this one
        // save even if it failed.
        drawNumber_ = false;
        if (!saved) {
            lnseqno = 0;
            lstOpCodes->setRowCount(0);
            return;
        }
        number = toQt(sevenDigits(lnseqno));
    } else {
        // A number already given is filled with spaces to seven characters: 123 is passed with
        // four spaces before it.
        number = QString::number(lnseqno).rightJustified(7);
    }
    newcust = newcustic = false;
    QVariant argument(number);
    stepAside([&] { DoForm(context(), "APP_FRM2", argument); });
    // The grid form returns nothing, so the lines are read back from the store. After its Cancel
    // these are the lines stored before, and the duration is worked out from them.
    const std::vector<OperationLine> lines = readOperationLines(*session(), company(), lnseqno);
    txtDuration->setValue(durationFromLines(lines));
    showOperationLines();
}

void APP_FRM::deleteAppointment() {
    // The second button, No, is the default, so deleting takes a deliberate Yes.
    const int answer = messages().messageBox(
        kDeleteQuestion, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, kWarningTitle);
    if (answer != mb::kAnswerYes) return;
    if (shownRow_ != 0) update_timeslots(shownRow_, "SCR", "D");
    db::Cursor& ap002 = session()->cursor("ap002");
    // The deletion finds the appointment by company, date, bay and start time. The stored row's
    // ap203 replaces the panel's time where the row exists, so a time changed on the panel but not
    // saved does not mislead it.
    std::string stored = startTime();
    if (shownRow_ != 0) {
        ap002.go(shownRow_);
        if (!ap002.eof()) stored = ap002.text("ap203");
    }
    service::deleteAppointment(*session(), company(), shownDate, lncurrentbay, stored);
    clear_schedule();
    clear_form("T");
    get_schedule();
    refresh_schedule_list();
}

void APP_FRM::copyCut() {
    if (shownRow_ == 0) return;
    update_timeslots(shownRow_, "SCR", "D");
    // Only the row number is held, and it is taken before the panel is cleared. paste moves this
    // row, while cancel lets it go by setting the number to 0.
    lnrecno = shownRow_;
    clear_schedule();
    clear_form("T");
    get_schedule();
    // Copy goes off and Paste on, so a second appointment is not picked up while one is held.
    cmdCopy->setEnabled(false);
    cmdPaste->setEnabled(true);
    refresh_schedule_list();
}

void APP_FRM::paste() {
    // Needs a held row and a chosen time slot.
    if (lnrecno == 0 || txtAppTime->text().trimmed().isEmpty() || lblTime->text().isEmpty()) return;
    const QString time = txtAppTime->text().trimmed();
    // The held appointment's own duration decides the slots it needs.
    db::Cursor& ap002 = session()->cursor("ap002");
    ap002.go(lnrecno);
    // The held row may have gone since it was picked up; nothing is moved then.
    if (ap002.eof()) return;
    txtDuration->setValue(int(ap002.integer("ap219")));
    if (conflictcheck(time)) {
        warn(kTakenMessage);
        return;
    }
    // Stays empty unless auto_on is set; then it carries the colour that assigncolor picked for
    // the new time.
    std::optional<long long> colour;
    if (auto_on) {
        assigncolor(time);
        colour = panelColour_;
    }
    const StoreResult result = moveAppointment(*session(), lnrecno, company(), shownDate,
                                               lncurrentbay, toStd(time), colour);
    if (!result.stored) {
        warn(toQt(result.message));
        // Only a vanished appointment ends the hold. After another refusal lnrecno stays, so the
        // paste can be tried on a different slot.
        if (result.message == kGoneMessage) lnrecno = 0;
        clear_schedule();
        get_schedule();
        return;
    }
    lnrecno = 0;
    clear_schedule();
    clear_form("T");
    get_schedule();
    cmdCopy->setEnabled(false);
    cmdPaste->setEnabled(false);
}

void APP_FRM::cancel() {
    newcust = newcustic = false;
    // Ends a pending cut as well; the appointment itself stays stored where it was.
    lnrecno = 0;
    clear_form("T");
    cmdPaste->setEnabled(false);
    clear_schedule();
    get_schedule();
}

// --- repair order ----------------------------------------------------------

void APP_FRM::order() {
    if (lblOpenClosed->text() == "CLOSED") return;
    const auto technician = [](const framework::ui::ccombobox* box) { return toStd(box->value()); };
    // The bay's default technician is offered only if both boxes are empty; one chosen technician
    // in either box is enough.
    if (technician(cmbTechnician01).empty() && technician(cmbTechnician02).empty()) {
        const QString code = toQt(defaultTechnician(*session(), lncurrentbay));
        cmbTechnician01->setValue(code);
    }
    // The order request names the appointment by date, bay and time, so the entry has to be stored
    // before the order is made from it.
    if (!save()) return;
    const framework::AppGlobals& g = app()->globals();
    OrderContext context;
    context.company = company();
    context.userId = toStd(g.gcid);
    context.administrator = g.gcid.trimmed() == "SUPERVISOR";
    context.country = toStd(g.gccountry);
    context.province = toStd(g.gcprovince);
    context.dealerType = toStd(g.gcdealertype);
    context.interCompanyPrefix = toStd(g.gcintercompanyap);
    context.warehouse = toStd(g.gcwhcode);
    context.location = toStd(g.gclotno);
    context.stockPrefix = stockPrefix_;
    context.options = toStd(g.gccompaccessoptions);
    context.today = Date::today();
    OrderRequest request;
    request.date = shownDate;
    request.bay = lncurrentbay;
    request.time = startTime();
    request.vin = toStd(txtVIN->text());
    request.technician1 = technician(cmbTechnician01);
    // Asked a second time because the first box may still be empty here, for instance if the
    // default code was not in its list.
    if (request.technician1.empty() && technician(cmbTechnician02).empty())
        request.technician1 = defaultTechnician(*session(), lncurrentbay);
    request.technician2 = technician(cmbTechnician02);
    request.stockLabel = toStd(lblStockNo->text());
    // Questions that come up while the order is being made go through the callback; any answer but
    // Yes counts as no.
    const OrderOutcome outcome =
        createRepairOrder(*session(), context, request, [this](const std::string& question) {
            return messages().messageBox(toQt(question),
                                         mb::kYesNo | mb::kExclamation | mb::kDefaultSecond,
                                         kWarningTitle) == mb::kAnswerYes;
        });
    // The status bar says what came of the press, also where no box is shown.
    const auto status = [this](const QString& text) {
        if (this->context().host) this->context().host->setStatusText(text);
    };
    // Only Created goes on to the printing and the reload. The other outcomes return and leave the
    // panel as it is, and an empty V.I.N. moves the focus to its box without a message box.
    switch (outcome.kind) {
        case OrderOutcome::Kind::Created:
            break;
        case OrderOutcome::Kind::Refused:
        case OrderOutcome::Kind::MissingData:
        case OrderOutcome::Kind::AlreadyOrdered:
            status(QStringLiteral("No repair order was made"));
            messages().messageBox(toQt(outcome.message), mb::kStop, kWarningTitle);
            return;
        case OrderOutcome::Kind::EmptyVin:
            status(QStringLiteral("No repair order was made: the appointment has no V.I.N."));
            txtVIN->setFocus();
            return;
        case OrderOutcome::Kind::Declined:
            status(QStringLiteral("No repair order was made"));
            return;
    }
    status(QStringLiteral("Repair order ") + toQt(outcome.number) + QStringLiteral(" made"));
    printInternalCopy(outcome.number);
    messages().messageBox(toQt(orderCreatedMessage(outcome.number)), mb::kInformation, QString());
    clear_schedule();
    clear_form();
    get_schedule();
    refresh_schedule_list();
}

void APP_FRM::printInternalCopy(const std::string& number) {
    db::Session& data = *session();
    bool draftForms = false;
    std::string letter;
    {
        // Each table is opened under an alias of its own and closed once its single value is read,
        // so a cursor the session has under another alias keeps its position. An empty table
        // leaves the defaults: no draft forms and an empty letter.
        db::Cursor& de001 = data.use("de001", "app_de001");
        de001.goTop();
        if (!de001.eof()) draftForms = de001.logical("de1l4");
        data.close("app_de001");
        db::Cursor& de002 = data.use("de002", "app_de002");
        de002.goTop();
        if (!de002.eof()) letter = de002.text("de2c8");
        data.close("app_de002");
    }
    const framework::AppGlobals& g = app()->globals();
    Oe600Request request;
    request.company = company();
    request.number = number;
    request.title = "INTERNAL COPY";
    request.word = "R.O.";
    request.history = "N";
    request.taxCompany = {toStd(g.gccountry), toStd(g.gcprovince), toStd(g.gccompaccessoptions)};
    Oe600Amounts amounts;
    oe600(data, request, amounts);
    // Without detail rows no preview opens. closeOe600 runs in both cases, and only after the rows
    // have been counted and shown.
    if (data.cursor(kPrintDetail).recordCount() > 0)
        previewInternalCopy(internalCopyLayout(draftForms, letter));
    closeOe600(data);
}

// --- calendar and list --------------------------------------------------------

void APP_FRM::calc_calendar() {
    // The service must supply at least as many cells as there are labels, since the loop indexes
    // month.cells by the label count.
    const CalendarMonth month = service::calc_calendar(calendarmonth, calendaryear);
    eMONTH->setText(toQt(month.monthName));
    eYEAR->setText(toQt(month.year));
    for (size_t i = 0; i < calendarCells.size(); ++i)
        calendarCells[i]->setText(toQt(month.cells[i]));
}

void APP_FRM::calendarDayClicked(int cell) {
    const std::string caption = toStd(calendarCells[size_t(cell)]->text());
    // The date is rebuilt from the cell's caption with the month and year on show, so those two
    // must match what calc_calendar last drew.
    printDate_ = calendarCellDate(caption, calendarmonth, calendaryear);
    const DateFormat format = session()->settings().dateFormat;
    txtPrintDate->setText(
        printDate_.isEmpty() ? QString() : framework::ui::dateEntryText(printDate_, format, true));
    setListMode(ListMode::Day);
    // A cell that gives no date clears the print date and selects the day mode, but the day on
    // show stays.
    if (printDate_.isEmpty()) return;
    shownDate = printDate_;
    txtDate->setText(framework::ui::dateEntryText(shownDate, format, true));
    clear_schedule();
    clear_form();
    // get_schedule and the list work on shownDate, which therefore has to be set first.
    get_schedule();
    get_schedule_list("DAY");
}

void APP_FRM::setListMode(ListMode mode) {
    listMode_ = mode;
    const std::pair<QPushButton*, ListMode> buttons[] = {
        {cmdDay, ListMode::Day}, {cmdOpen, ListMode::Open}, {cmdClosed, ListMode::Closed}};
    for (const auto& [b, m] : buttons) {
        QFont f = b->font();
        f.setBold(m == mode);
        b->setFont(f);
    }
}

void APP_FRM::get_schedule_list(const QString& ctypex) {
    ScheduleListContext context;
    context.company = company();
    context.userLocation = toStd(app()->globals().gclotno);
    context.stockPrefix = stockPrefix_;
    context.dateFormat = session()->settings().dateFormat;
    // listLines_ and the table rows share their order, so a clicked row number indexes listLines_
    // directly. Both are refilled here together.
    listLines_ = service::get_schedule_list(*session(), context, bays_, shownDate, toStd(ctypex));
    lstResults->setRowCount(int(listLines_.size()));
    for (int i = 0; i < int(listLines_.size()); ++i) {
        const ScheduleLine& line = listLines_[size_t(i)];
        lstResults->setItem(i, 0, new QTableWidgetItem(toQt(line.time)));
        lstResults->setItem(i, 1, new QTableWidgetItem(toQt(line.text)));
        lstResults->setItem(i, 2, new QTableWidgetItem(QString::number(line.row)));
    }
}

void APP_FRM::refresh_schedule_list() {
    // Repeats the list in the mode chosen last, so an action that changes appointments does not
    // switch the user's list.
    get_schedule_list(listModeWord(listMode_));
}

void APP_FRM::listClicked(int line) {
    if (line < 0 || line >= int(listLines_.size())) return;
    // Copied, so that the time and row stay valid even if listLines_ is refilled before the method
    // ends.
    const ScheduleLine picked = listLines_[size_t(line)];
    // Lines without a time or with row 0 have no appointment behind them, and a click on them does
    // nothing.
    if (picked.time.empty() || picked.row == 0) return;
    db::Cursor& ap002 = session()->cursor("ap002");
    ap002.go(picked.row);
    // The list may be older than the table; a row that is no longer there is ignored.
    if (ap002.eof()) return;
    shownDate = ap002.date("ap201");
    txtDate->setText(
        framework::ui::dateEntryText(shownDate, session()->settings().dateFormat, true));
    const int bay = int(ap002.integer("ap202"));
    // A stored bay outside 1 to kBays leaves the current bay selected.
    if (bay >= 1 && bay <= kBays) switchBay(bay);
    clear_form("T");
    txtAppTime->clear();
    setEntryButtons(true, true, true, true, true, true);
    // Comes after clear_form, which would otherwise wipe the values just loaded.
    get_appointment(picked.row);
    lblTime->setText(toQt(picked.time));
}

void APP_FRM::listDoubleClicked(int line) {
    if (line < 0 || line >= int(listLines_.size())) return;
    const ScheduleLine picked = listLines_[size_t(line)];
    if (picked.time.empty() || picked.row == 0) return;
    db::Cursor& ap002 = session()->cursor("ap002");
    ap002.go(picked.row);
    if (ap002.eof()) return;
    const bool closed = ap002.logical("ap222");
    // The question follows the stored state read just above, not the list line, which may be out
    // of date. No is the default.
    if (messages().messageBox(toQt(toggleQuestion(closed)),
                              mb::kYesNo | mb::kExclamation | mb::kDefaultSecond,
                              kWarningTitle) != mb::kAnswerYes)
        return;
    // Yes flips the flag: a closed appointment is opened and an open one closed.
    setAppointmentClosed(*session(), picked.row, !closed);
    // Empties the panel and reloads the grid, and with that also drops an appointment held for
    // pasting.
    cancel();
    refresh_schedule_list();
}

}  // namespace torq::service::ui
