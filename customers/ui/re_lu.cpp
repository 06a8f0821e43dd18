// The reminder form: its modes and captions, the customer part and the
// non-customer look, the look-up for a new note, SAVE and CANCEL.
#include "customers/ui/re_lu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include "customers/reminder_notes.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

constexpr const char* kNotes = "re001";
constexpr const char* kCustomers = "cu001";

using utf8::trimmed;
std::string rightTrimmed(const std::string& text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

CU_FRM3::CU_FRM3(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setObjectName("CU_FRM3");
    setWindowTitle("Reminder:");
    lAutoCenter = true;
    lSavePosition = false;
    // Open(record number, mode)
    bool hasMode = false;
    if (argument) {
        const QVariantList list = argument->typeId() == QMetaType::QVariantList
                                      ? argument->toList()
                                      : QVariantList{*argument};
        if (!list.isEmpty()) nrecno = list[0].toLongLong();
        if (list.size() > 1 && list[1].typeId() == QMetaType::QString) {
            coption = list[1].toString();
            hasMode = true;
        }
    }
    if (!hasMode) {
        coption = "CREATE";
    } else if (coption != "CREATE" && coption != "CREATExNONCUSTOMER" && nrecno == 0) {
        coption = "CREATE";
        setWindowTitle("Reminder: Create");
    } else if (coption == "CREATE" || coption == "CREATExNONCUSTOMER") {
        setWindowTitle("Reminder: Create");
    } else if (coption == "MODIFY") {
        setWindowTitle("Reminder: Modify");
    } else if (coption == "DELETE") {
        setWindowTitle("Reminder: Delete");
    } else if (coption == "INQUIRY") {
        setWindowTitle("Reminder: Inquiry");
    }

    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    const auto box = [&](const char* name) {
        auto* b = named(new ctextbox(this), name);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    lblHeader = named(new clabel("", this), "lblHeader");
    QFont big = lblHeader->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    lblHeader->setFont(big);
    txtVIN = box("txtVIN");
    txtVehicle = box("txtVehicle");
    txtFirst = box("txtFirst");
    txtInitial = box("txtInitial");
    txtLast = box("txtLast");
    txtCompany = box("txtCompany");
    txtAddress1 = box("txtAddress1");
    txtAddress2 = box("txtAddress2");
    txtCity = box("txtCity");
    txtProvince = box("txtProvince");
    txtCountry = box("txtCountry");
    txtPostal = box("txtPostal");
    lblProvince = named(new clabel("Province", this), "lblProvince");
    lblPostal = named(new clabel("Postal Code", this), "lblPostal");
    txtDate = named(new ctextbox(this), "txtDate");
    txtDate->setValueType(Type::Date);
    txtDate->setCentury(true);
    edtNote = named(new ceditbox(this), "edtNote");
    edtNote->setVisibleRows(8);
    chkPersonal = named(new ccheckbox("Personal Reminder?", this), "chkPersonal");
    cmdSave = named(new ccommandbutton("SAVE", this), "cmdSave");
    cmdSave->setIcon(programPicture("save"));
    cmdCancel = named(new ccommandbutton("CANCEL", this), "cmdCancel");
    cmdCancel->setIcon(programPicture("delete"));
    for (ccommandbutton* b : {cmdSave, cmdCancel}) b->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });

    auto* grid = new QGridLayout;
    const auto row = [&](int r, int c, const char* caption, QWidget* w, int span = 1) {
        grid->addWidget(new clabel(caption, this), r, c * 2);
        grid->addWidget(w, r, c * 2 + 1, 1, span);
    };
    row(0, 0, "V.I.N.", txtVIN);
    row(0, 1, "Vehicle", txtVehicle, 3);
    row(1, 0, "First Name", txtFirst);
    row(1, 1, "Initials", txtInitial);
    row(1, 2, "Last Name", txtLast);
    row(2, 0, "Company Name", txtCompany, 5);
    row(3, 0, "Address I", txtAddress1, 5);
    row(4, 0, "Address II", txtAddress2, 5);
    row(5, 0, "City", txtCity);
    grid->addWidget(lblProvince, 5, 2);
    grid->addWidget(txtProvince, 5, 3);
    row(5, 2, "Country", txtCountry);
    grid->addWidget(lblPostal, 6, 0);
    grid->addWidget(txtPostal, 6, 1);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new clabel("Date", this));
    dateRow->addWidget(txtDate);
    dateRow->addStretch();
    dateRow->addWidget(chkPersonal);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addLayout(grid);
    layout->addLayout(dateRow);
    layout->addWidget(new clabel("Reminder Notes and/or Comments", this));
    layout->addWidget(edtNote);
    layout->addLayout(buttons);
}

bool CU_FRM3::createMode() const {
    return coption == "CREATE" || coption == "CREATExNONCUSTOMER";
}

bool CU_FRM3::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    company_ = utf8::padRight(application->globals().gcdealercode.toStdString(), 5);
    data->setDeleted(true);
    localize();
    // the tables, shared, in the form's own work areas
    data->use(kNotes).setOrder("RE001A");
    data->use(kCustomers).setOrder("CU001E");
    if (!createMode()) {
        if (const auto note = find_reminder(*data, nrecno)) {
            customer_ = note->customer;
            if (!trimmed(customer_).empty()) customerRecno_ = findCustomer(customer_);
        }
    }
    chkPersonal->setEnabled(createMode());
    chkPersonal->setChecked(createMode());
    txtDate->setValue(Value::date(Date::today()));
    load_data();
    sresults.clear();
    setRetVal(sresults);
    return true;
}

void CU_FRM3::localize() {
    const bool usa = app()->globals().gccountry == "USA";
    lblProvince->setText(usa ? "State" : "Province");
    lblPostal->setText(usa ? "Zip Code" : "Postal Code");
}

void CU_FRM3::clearCustomer() {
    for (ctextbox* b : {txtVIN, txtVehicle, txtFirst, txtInitial, txtLast, txtCompany, txtAddress1,
                        txtAddress2, txtCity, txtProvince, txtCountry, txtPostal})
        b->setText("");
    lblHeader->setText("");
}

void CU_FRM3::showNonCustomer() {
    nonCustomer_ = true;
    lblHeader->setText("Non-Customer Reminder Note");
    for (ctextbox* b : {txtVIN, txtVehicle, txtFirst, txtInitial, txtLast, txtCompany, txtAddress1,
                        txtAddress2, txtCity, txtProvince, txtCountry, txtPostal})
        b->setStyleSheet("background: transparent;");
}

long long CU_FRM3::findCustomer(const std::string& number) {
    db::Cursor& cu001 = session()->cursor(kCustomers);
    cu001.setOrder("CU001E");
    const std::string key = trimmed(number);
    if (key.empty() || !cu001.seek(company_ + utf8::padRight(key, 17))) return 0;
    return cu001.recno();
}

void CU_FRM3::fillCustomer(long long recno) {
    db::Cursor& c = session()->cursor(kCustomers);
    c.go(recno);
    const auto t = [&](const char* field) { return toQt(c.text(field)); };
    lblHeader->setText(toQt(
        reminderHeaderName(c.text("cu105"), c.text("cu102"), c.text("cu103"), c.text("cu104"))));
    txtVehicle->setText(
        toQt(reminderVehicleText(c.integer("cu145"), c.text("cu146"), c.text("cu147"))));
    txtVIN->setText(t("cu101"));
    txtFirst->setText(t("cu102"));
    txtInitial->setText(t("cu103"));
    txtLast->setText(t("cu104"));
    txtCompany->setText(t("cu105"));
    txtAddress1->setText(t("cu106"));
    txtAddress2->setText(toQt(rightTrimmed(c.padded("cu107"))));
    txtPostal->setText(t("cu111"));
    txtCity->setText(t("cu108"));
    txtProvince->setText(t("cu109"));
    txtCountry->setText(t("cu110"));
}

void CU_FRM3::load_data() {
    clearCustomer();
    txtDate->setValue(Value::date(Date::today()));
    edtNote->setPlainText("");
    if (coption == "CREATExNONCUSTOMER") {
        customer_.clear();
        showNonCustomer();
        return;
    }
    if (coption == "CREATE") {
        // The form stands aside while the look-up runs.
        const bool shown = isVisible();
        if (shown) hide();
        QVariant mode = QString("MAIN-REMINDERS");
        const QVariant chosen = DoForm(context(), "cu_srch", mode);
        if (shown) show();
        const std::string number =
            chosen.typeId() == QMetaType::QString ? chosen.toString().toStdString() : std::string();
        customerRecno_ = number.empty() ? 0 : findCustomer(number);
        if (customerRecno_ == 0) {
            coption = "CREATExNONCUSTOMER";
            customer_.clear();
            showNonCustomer();
            return;
        }
        customer_ = session()->cursor(kCustomers).padded("cu1d9");
        fillCustomer(customerRecno_);
        return;
    }
    // the modify, delete and inquiry modes
    if (trimmed(customer_).empty())
        showNonCustomer();
    else if (customerRecno_ != 0)
        fillCustomer(customerRecno_);
    if (const auto note = find_reminder(*session(), nrecno)) {
        txtDate->setValue(Value::date(note->date));
        edtNote->setPlainText(toQt(note->note));
    }
}

void CU_FRM3::save() {
    const std::string note = edtNote->toPlainText().toStdString();
    if (!isEmptyNote(note)) {
        const std::optional<Value> date = txtDate->value();
        const Date day = date ? date->asDate() : Date();
        if (createMode()) {
            NewReminder r;
            r.company = company_;
            r.userId = chkPersonal->isChecked() ? app()->globals().gcid.toStdString() : "";
            r.date = day;
            r.vin = txtVIN->text().toStdString();
            r.note = note;
            if (coption != "CREATExNONCUSTOMER") r.customer = customer_;
            create_reminder(*session(), r);
        } else if (coption == "MODIFY") {
            modify_reminder(*session(), nrecno, day, note);
        }
    }
    release();
}

void CU_FRM3::cancel() {
    release();
}

void registerReLuForm(FormRegistry& forms) {
    forms.add<CU_FRM3>("misc/re_lu");
    // As the reminder list opens it: a new reminder, and one of its
    // reminders to modify, look at or delete.
    forms.opening("misc/re_lu", "RE_MAIN: CREATE", QVariant(QVariantList{0LL, QString("CREATE")}));
    for (const char* mode : {"MODIFY", "INQUIRY", "DELETE"})
        forms.opening("misc/re_lu",
                      {QString("RE_MAIN: ") + mode, [mode](const FormContext& c) {
                           const auto row = firstRow(c, "re001", "RE001A", {"re100"});
                           if (!row) return std::optional<QVariant>();
                           return std::optional<QVariant>(
                               QVariantList{row->recno, QString(mode)});
                       }});
}

}  // namespace torq::customers::ui
