// The customer master forms: buyer, vehicle, trade-in and deal pages over
// one cu001 row, saved through the customer business object.
#include "customers/ui/cu_auto.h"

#include "customers/deal_finance.h"
#include "customers/deal_results.h"

#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <tuple>

#include "customers/commission_report.h"
#include "customers/customer_master.h"
#include "customers/customer_tables.h"
#include "customers/deal_vehicle.h"
#include "customers/followup_codes.h"
#include "customers/stock_quote.h"
#include "customers/ui/psreport.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/mdx_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/oktodel.h"
#include "shell/zipcode.h"
#include "vehicles/vehicle_type.h"

namespace torq::customers::ui {

using framework::ui::ccombobox;
using framework::ui::FormContext;
using framework::ui::txtmdx;

namespace {

// The second company's cu001 is opened beside the form's own cu001 in the same session, so it
// needs a name of its own.
constexpr const char* kOtherCompanyAlias = "cu001ic";

// The constructor uses this text twice, as the window's caption and as cSecurity, so a change of
// wording here changes both. For the parts master the body makes no difference.
QString captionOf(CU_AUTO::Kind kind, CU_AUTO::Body body) {
    if (kind == CU_AUTO::Kind::Parts) return QStringLiteral("Parts Customer Master File");
    const QString what = body == CU_AUTO::Body::Boat ? QStringLiteral("Boat")
                         : body == CU_AUTO::Body::Rv ? QStringLiteral("R.V.")
                                                     : QStringLiteral("Vehicle");
    if (kind == CU_AUTO::Kind::Service)
        return QStringLiteral("Service Customer and ") + what + QStringLiteral(" Master File");
    return QStringLiteral("Customer and ") + what + QStringLiteral(" Deal Master File");
}

// The sub-forms of the deal page, by caption.
const std::pair<const char*, const char*> kSubForms[] = {
    {"misc/cu100", "Insurance..."},         {"misc/cu200", "Finance..."},
    {"misc/cu600", "Co-Buyer..."},          {"misc/cu601", "Co-Signer..."},
    {"misc/cu615", "GST and PST Rates..."}, {"misc/cu620", "Tax Rate..."},
    {"misc/cu621", "Tax Rates..."}};

}  // namespace

// Builds the pages and binds the table, but opens no record; that waits for Init. The kind decides
// the pages: a sales master has buyer, vehicle, trade-in, deal and follow-up, a service master
// buyer, vehicle and follow-up, and the parts master only buyer and vehicle.
CU_AUTO::CU_AUTO(const FormContext& context, QVariant* argument, Kind kind, Body body)
    : MasterForm(context, captionOf(kind, body)), kind_(kind), body_(body) {
    addCustomerObjectClasses();
    cSecurity = captionOf(kind, body);
    // Expects a list of record number and mode. The number may be padded with blanks, as
    // firstCustomer passes it, hence the trim. Text that is not a number gives 0, so "00000" and a
    // malformed number look alike to Init. Any other type of argument leaves both members at their
    // defaults.
    if (argument && argument->typeId() == QMetaType::QStringList) {
        const QStringList parts = argument->toStringList();
        if (!parts.isEmpty()) recno_ = parts[0].trimmed().toLongLong();
        if (parts.size() > 1) mode_ = parts[1];
    }
    buildBuyer();
    buildVehicle();
    if (kind_ == Kind::Sales) {
        buildTradeIn();
        buildDeal();
    }
    if (kind_ != Kind::Parts) buildFollowUp();
    setRecordName(QStringLiteral("customer"), QStringLiteral("cu1d9"));
    setAlwaysReadOnly("cu1d9", QStringLiteral("The customer number is given by the system "
                                              "when a new customer is saved."));
    setRequired("cu104", QStringLiteral("Last name"));
    const MasterMode m = masterMode(mode_);
    // A constructor cannot report failure, so the outcome is kept for Init, which refuses to open
    // the form when the binding did not succeed.
    bound_ = bindTable("Customer", "cu001",
                       {{"cDefaultTag", "CU001E"}, {"lQuotation", m.quotation}}, "customerbizobj");
}

// Each box is known by its field name, and lookUpPostalCode finds its boxes by those names. The
// postal code stands ahead of city, province and country, so its look-up fills the boxes the user
// comes to next.
void CU_AUTO::buildBuyer() {
    QWidget* p = addPage(QStringLiteral("Buyer"));
    addText(p, "cu1d9", "Customer number");
    addText(p, "cu102", "First name");
    addText(p, "cu103", "Initial");
    addText(p, "cu104", "Last name");
    addText(p, "cu105", "Company name");
    addText(p, "cu106", "Address");
    addText(p, "cu107", "");
    txtmdx* postal = addText(p, "cu111", "Postal code");
    addText(p, "cu108", "City");
    addText(p, "cu109", "Province");
    addText(p, "cu110", "Country");
    addText(p, "cu112", "Home telephone");
    addText(p, "cu113", "Business telephone");
    addText(p, "cu114", "Other telephone");
    addText(p, "cu116", "Fax");
    addText(p, "cu117", "E-mail");
    // Looks the code up only when the user has changed it in a box open to editing, so tabbing
    // through does not overwrite an address. An unknown code is accepted as typed.
    postal->valid = [this](framework::ui::ctextbox& box) {
        if (!box.isReadOnly() && box.isModified()) lookUpPostalCode();
        return true;
    };
}

// The body changes only captions. The fields are the same for a car, an R.V. and a boat, so for
// example cu1c0 is the odometer on one form and the engine hours on another.
void CU_AUTO::buildVehicle() {
    QWidget* p = addPage(body_ == Body::Boat ? QStringLiteral("Boat") : QStringLiteral("Vehicle"));
    auto* vin = addText(p, "cu101",
                        body_ == Body::Boat ? "Hull serial number"
                        : body_ == Body::Rv ? "Serial number"
                                            : "V.I.N.");
    // A customer without a vehicle carries its own number in the VIN's
    // place: the box shows no VIN for it, and its blank left as it was keeps
    // the number (no edit); a VIN typed there is saved.
    vin->setShownValue(framework::ui::blankForStandIn([this](const Value& stored) {
        // Without a current row, or for a value that is not text, the test fails and the stored
        // value is shown as it is.
        const db::Cursor* c = cursor();
        return c && !c->eof() && stored.isText() &&
               vinIsOwnNumber(stored.asString(), c->text("cu1d9"));
    }));
    addText(p, "cu1a7", "Stock number");
    addText(p, "cu145", "Year");
    addText(p, "cu146", "Make");
    addText(p, "cu147", "Model");
    addText(p, "cu148", body_ == Body::Boat ? "Hull type" : "Type or series");
    addText(p, "cu151", "Colour");
    addText(p, "cu1i9", body_ == Body::Boat ? "Trim colour" : "Interior colour");
    addText(p, "cu152", body_ == Body::Auto ? "Licence plate" : "Registration");
    addText(p, "cu179", "New or used");
    addText(p, "cu1c0", body_ == Body::Boat ? "Engine hours" : "Odometer");
    addDate(p, "cu159", "In-service date");
    // A deal sells a vehicle of the stock: taken from there with its cost
    // and commission rather than typed again.
    if (kind_ == Kind::Sales) {
        fromStock_ = addButton(p, QStringLiteral("Vehicle from Stock..."));
        fromStock_->setObjectName(QStringLiteral("cmdVehicleFromStock"));
        connect(fromStock_, &QPushButton::clicked, this, [this] { takeStockVehicle(); });
    }
}

// Opens the stock picker, reads the chosen vehicle's values and puts them into the current deal
// row. They are not on file until the record is saved. Every way out before the replace leaves the
// row as it was.
void CU_AUTO::takeStockVehicle() {
    db::Cursor* c = cursor();
    if (readOnlyMode() || !c || c->eof()) return;
    // The picker depends on the dealer type. For a type without one the button does nothing.
    const std::string picker = stockQuotePicker(toStd(app()->globals().gcdealertype));
    if (picker.empty()) return;
    QVariant argument(QStringLiteral("SEARCH"));
    const QString answer =
        framework::ui::DoForm(context(), QString::fromStdString(picker), argument).toString();
    const std::optional<PickedVehicle> picked = readVehiclePick(answer.toStdString());
    // An answer that names no vehicle ends the matter without a message.
    if (!picked) return;
    const std::string stock = toStd(app()->globals().gcvehicleinventory) + "ve001";
    // A vehicle picked from history is not looked up in stock at all. It ends in the same message
    // as one that the stock table does not yield.
    const std::optional<db::FieldValues> fields =
        picked->history ? std::nullopt : stockVehicleForDeal(*session(), stock, picked->id);
    if (!fields) {
        messages().messageBox(QStringLiteral("That vehicle is sold and no longer in stock: a deal "
                                             "takes a vehicle in stock."),
                              framework::mb::kExclamation, windowTitle());
        return;
    }
    c->replace(*fields);
    // The boxes are refreshed from the row first, then the two totals, which are worked out from
    // the row and belong to no box.
    showRow();
    showDealFigures();
    // The number, cost and commission are read back from the row after the replace, so the note
    // tells what the deal now holds.
    note(QStringLiteral("Vehicle %1 from stock: cost %2, commission %3.")
             .arg(QString::fromStdString(c->text("cu1a7")),
                  QString::fromStdString(c->decimal("cu1a4").toString(2)),
                  QString::fromStdString(c->decimal("cu1a6").toString(2))));
}

// Two trade-ins, each with its own V.I.N., stock number and value, and a single allowance. The
// constructor builds this page for the sales masters only.
void CU_AUTO::buildTradeIn() {
    QWidget* p = addPage(QStringLiteral("Trade-In"));
    addText(p, "cu1c1", "First trade-in V.I.N.");
    addText(p, "cu1f3", "Stock number");
    addText(p, "cu181", "Value");
    addText(p, "cu1e4", "Second trade-in V.I.N.");
    addText(p, "cu1f4", "Stock number");
    addText(p, "cu1f0", "Value");
    addText(p, "cu1d0", "Trade-in allowance");
}

// Besides the bound boxes this page holds two labels worked out by showDealFigures and the buttons
// that lead to the other deal forms. On masters without this page the label and button pointers
// stay unset, which is why other methods test them before use.
void CU_AUTO::buildDeal() {
    QWidget* p = addPage(QStringLiteral("Deal"));
    // Each code is one of the company's people, or blank.
    const struct {
        const char* field;
        const char* caption;
        bool managers;
    } people[] = {{"cu171", "Salesperson", false},
                  {"cu172", "Second salesperson", false},
                  {"cu169", "Sales manager", true}};
    for (const auto& person : people) {
        txtmdx* box = addText(p, person.field, person.caption);
        // Copied out of the table because the box keeps the lambda long after the local array is
        // gone. A captured reference to the entry would then point to nothing.
        const bool managers = person.managers;
        const QString caption = QString::fromLatin1(person.caption);
        box->valid = [this, managers, caption](framework::ui::ctextbox& b) {
            return personOnFile(b, managers, caption);
        };
    }
    addDate(p, "cu175", "As-of date");
    addDate(p, "cu160", "Delivery date");
    addCheck(p, "cu188", "Delivered");
    addCheck(p, "cu1k4", "Sold");
    addText(p, "cu189", "List price");
    addText(p, "cu190", "Selling price");
    addText(p, "cu1d1", "GST");
    addText(p, "cu1d2", "PST");
    addText(p, "cu192", "Down payment");
    addText(p, "cu191", "Payment method");
    addText(p, "cu1l8", "Lender");
    addText(p, "cu193", "Rate");
    addText(p, "cu195", "Term in months");
    addText(p, "cu194", "Payment");
    addText(p, "cu1d8", "Finance charge");
    addText(p, "cu1m0", "Insurer");
    addText(p, "cu1m6", "Insurance premium");
    dealTotal_ = new QLabel(p);
    dealTotal_->setObjectName(QStringLiteral("lblDealTotal"));
    amountFinanced_ = new QLabel(p);
    amountFinanced_->setObjectName(QStringLiteral("lblAmountFinanced"));
    // The labels are set up whether or not the page has a form layout; only their captioned rows
    // depend on it.
    if (QFormLayout* rows = layoutOf(p)) {
        rows->addRow(QStringLiteral("Deal total"), dealTotal_);
        rows->addRow(QStringLiteral("Amount financed"), amountFinanced_);
    }
    figure_ = addButton(p, QStringLiteral("Figure Payment"));
    figure_->setObjectName(QStringLiteral("cmdFigurePayment"));
    connect(figure_, &QPushButton::clicked, this, [this] { figurePayment(); });
    worksheet_ = addButton(p, QStringLiteral("Cost Worksheet..."));
    worksheet_->setObjectName(QStringLiteral("cmdCostWorksheet"));
    connect(worksheet_, &QPushButton::clicked, this, [this] { openCostWorksheet(); });
    forms_ = addButton(p, QStringLiteral("Forms..."));
    forms_->setObjectName(QStringLiteral("cmdForms"));
    connect(forms_, &QPushButton::clicked, this, [this] { printDealForms(); });
    // Each button gets its object name from the part after the slash, so misc/cu600 becomes
    // cmdcu600. The pairs kept in subForms_ let Init disable the buttons together and
    // subFormButton find one by its form.
    for (const auto& [form, caption] : kSubForms) {
        QPushButton* button = addButton(p, QString::fromLatin1(caption));
        const QString name = QString::fromLatin1(form);
        button->setObjectName(QStringLiteral("cmd") + name.mid(name.indexOf('/') + 1));
        connect(button, &QPushButton::clicked, this, [this, name] { openSubForm(name); });
        subForms_.push_back({name, button});
    }
}

// Shared by the sales and service masters. The hold or delete code is chosen from the fixed list
// of followUpCodes, shown as code and text.
void CU_AUTO::buildFollowUp() {
    QWidget* p = addPage(QStringLiteral("Follow-Up"));
    QList<QStringList> codes;
    for (const FollowUpCode& c : followUpCodes())
        codes << QStringList{QString::fromLatin1(c.code), QString::fromLatin1(c.text)};
    ccombobox* code = addCombo(p, "cu1b9", "Hold or delete code", codes);
    code->setColumnCount(2);
    addText(p, "cu150", "Make and model type");
    addText(p, "cu118", "Language");
    addText(p, "cu133", "Driving-habit code");
    addText(p, "cu158", body_ == Body::Boat ? "Hours per year" : "Distance per year");
    addCheck(p, "cu134", "Service booklet");
    addText(p, "cu135", "Most operations in the booklet");
    // The schedule counts from the delivery date, which the sales masters
    // keep on their deal page.
    if (kind_ != Kind::Sales) addDate(p, "cu160", "Delivery date");
    addCheck(p, "cu136", "Thank-you letter");
    addCheck(p, "cu137", "Appointment letters");
    addCheck(p, "cu139", "Reminder letters");
    addCheck(p, "cu141", "Potential-lost letters");
    addDate(p, "cu157", "Next service due");
    setAlwaysReadOnly("cu157",
                      QStringLiteral("Worked out from the in-service date and the service "
                                     "schedule by the follow-up: the thank-you letters, or "
                                     "Re-Calculate on a follow-up letter screen (Marketing)."));
}

// There are two kinds of failure. Without a binding, application or session, or when the base
// refuses, it answers false. A problem the user has to be told about shows a message, schedules
// the release and still answers true.
bool CU_AUTO::Init() {
    if (!bound_ || !app() || !session()) return false;
    if (!MasterForm::Init()) return false;
    const MasterMode m = masterMode(mode_);
    // In this mode the form works on the second company's customers: the table name is that
    // company's prefix followed by cu001, and its cursor is bound before any record is opened.
    if (m.otherCompany) {
        const std::string prefix = app()->globals().gcintercompanyap.toStdString();
        try {
            bindForeign(&session()->use(prefix + "cu001", kOtherCompanyAlias));
        } catch (const db::DbError&) {
            messages().messageBox(QStringLiteral("The customer files of the second company "
                                                 "cannot be opened."),
                                  framework::mb::kExclamation, windowTitle());
            // The release is posted to the event loop, so it runs after Init has returned and not
            // while the form is still being opened.
            QTimer::singleShot(0, this, [this] { release(); });
            return true;
        }
    }
    setReadOnlyMode(m.readOnly);
    // The cost worksheet and the printing of forms stay available in read-only mode, since both
    // handlers provide for it. The stock button is not switched off here, but its handler returns
    // at once.
    for (const auto& [name, button] : subForms_) button->setEnabled(!m.readOnly);
    if (figure_) figure_->setEnabled(!m.readOnly);
    // A new record needs both an adding mode and a record number of 0. The argument "00000" with
    // an adding mode therefore starts a new customer, while an adding mode with a real number
    // opens that record.
    const bool opened = m.adding && recno_ == 0 ? openNew() : openRecord(recno_);
    if (!opened) {
        messages().messageBox(QStringLiteral("The customer record was not found."),
                              framework::mb::kExclamation, windowTitle());
        QTimer::singleShot(0, this, [this] { release(); });
        return true;
    }
    showDealFigures();
    return true;
}

// Fills city, province and country from the postal code typed. For an unknown code the three boxes
// keep their contents.
void CU_AUTO::lookUpPostalCode() {
    auto* postal = qobject_cast<txtmdx*>(control("cu111"));
    if (!postal || !cursor() || cursor()->eof()) return;
    QString city, province, country;
    bool found = false;
    shell::zipcode(*session(), QString(), postal->text(), city, province, country, found);
    if (!found) return;
    const std::pair<const char*, QString> fill[] = {
        {"cu108", city}, {"cu109", province}, {"cu110", country}};
    for (const auto& [field, value] : fill) {
        auto* box = qobject_cast<txtmdx*>(control(field));
        box->setText(value);
        // Setting the text changes only what the box shows; this call passes it on to the row, as
        // if the user had typed it and gone on. The box is used untested because buildBuyer makes
        // all three for every kind.
        box->writebuffer();
    }
}

// Checks the three people codes, saves through the base class, then hands back the record number
// of a new customer and refreshes the totals. The callers in this class go on only when the answer
// is 0.
int CU_AUTO::saveRecord() {
    // A code typed and saved without leaving its box is held to the same
    // test as one left.
    if (kind_ == Kind::Sales && !readOnlyMode())
        for (const auto& [field, managers, caption] :
             {std::tuple{"cu171", false, "Salesperson"},
              std::tuple{"cu172", false, "Second salesperson"},
              std::tuple{"cu169", true, "Sales manager"}})
            if (auto* box = qobject_cast<framework::ui::ctextbox*>(control(field));
                box && !personOnFile(*box, managers, QString::fromLatin1(caption))) {
                // The first code that fails stops the save before anything is written, and the
                // focus goes to its box.
                box->setFocus();
                return framework::result::kNothingDone;
            }
    // Noted before the save because a saved row no longer counts as being added, and only a new
    // customer's number is to be handed back.
    const bool adding = cursor() && !cursor()->eof() && cursor()->isAdding();
    const int r = MasterForm::saveRecord();
    // The return value is set only when the save is reported done and the row has really left the
    // adding state. Saving an existing customer leaves the return value alone.
    if (adding && r == framework::result::kDone && cursor() && !cursor()->eof() &&
        !cursor()->isAdding())
        setRetVal(QVariant::fromValue(qlonglong(cursor()->recno())));
    // The figures shown are the saved deal's.
    if (r == framework::result::kDone) showDealFigures();
    return r;
}

// The base class's checks come first. Only a record that passes them has the word in cu179, the
// new or used box, taken over.
bool CU_AUTO::checkRecord() {
    if (!MasterForm::checkRecord()) return false;
    vehicles::takeVehicleTypeWord(*cursor(), "cu179");
    return true;
}

// Leaves the decision, and any message about it, to the shared check, which receives the vehicle
// and customer numbers of the current row. It needs such a row, since the cursor is read without a
// test.
bool CU_AUTO::mayDelete() {
    db::Cursor* c = cursor();
    return shell::oktodel(*session(), c->value("cu101"), c->value("cu1d9"), app()->globals().gcid,
                          messages());
}

// Gives null for a form without a button here, and so for any form on the masters that have no
// deal page.
QPushButton* CU_AUTO::subFormButton(const QString& formName) const {
    for (const auto& [name, button] : subForms_)
        if (name == formName) return button;
    return nullptr;
}

// The path of every sub-form: make sure the deal is on file, open the form on its record number,
// take over a text result, then show the row and the totals again.
void CU_AUTO::openSubForm(const QString& formName) {
    if (readOnlyMode() || !cursor()) return;
    // The sub-form finds the deal by its record number, so a new deal is saved first, and a save
    // that does not succeed cancels the opening. An existing deal with unsaved changes opens
    // without being saved.
    if (cursor()->isAdding() && saveRecord() != 0) return;
    // Tested again because the save above may have left the cursor without a row.
    if (cursor()->eof()) return;
    QVariant argument = QVariant::fromValue(qlonglong(cursor()->recno()));
    const QVariant result = framework::ui::DoForm(context(), formName, argument);
    if (result.typeId() == QMetaType::QString) applySubFormResult(formName, result.toString());
    // Refreshed even when no text came back, since a sub-form can change the deal without
    // returning anything, as the tax forms do.
    showRow();
    showDealFigures();
}

// Unlike the other sub-forms, the worksheet also opens in read-only mode. It then gets the mode as
// its third argument, nothing is saved beforehand and its result is ignored.
void CU_AUTO::openCostWorksheet() {
    db::Cursor* c = cursor();
    if (!c || c->eof()) return;
    if (!readOnlyMode() && c->isAdding() && saveRecord() != 0) return;
    if (c->eof()) return;
    QVariant argument = QVariantList{QString::fromStdString(c->text("cu1k3")),
                                     QString::fromStdString(c->text("cu101")), readOnlyMode()};
    const QVariant result = framework::ui::DoForm(context(), "misc/ve600", argument);
    if (readOnlyMode() || result.typeId() != QMetaType::QString) return;
    // The corrected figures go into this form's row, saved with it.
    const DealResultFields fields = applyWorksheetResult(result.toString().toStdString());
    // A result without figures for cu001 leaves the row untouched.
    if (!fields.cu001.empty() && !cursor()->eof()) cursor()->replace(fields.cu001);
    showRow();
    showDealFigures();
}

// Outside read-only mode the deal is saved first whether it is new or not, so that changes still
// on the screen are on file before printing starts. A refused save, for example over an unknown
// salesperson code, means no printing.
void CU_AUTO::printDealForms() {
    db::Cursor* c = cursor();
    if (!c || c->eof()) return;
    if (!readOnlyMode() && saveRecord() != 0) return;
    if (c->eof()) return;
    runDealFormPrint(*this, QStringLiteral("Purchase Agreement"), 1, QString());
    showRow();
}

// Decides whether a code in one of the three people boxes stands. It is used both when a box is
// left and again by saveRecord. A false answer means the code was not accepted; a true one may
// come with a different code in the box, chosen from the list.
bool CU_AUTO::personOnFile(framework::ui::ctextbox& box, bool managers, const QString& caption) {
    if (box.isReadOnly() || !app()) return true;
    // Blanks around the code and the case of its letters do not count, so " jd " matches a person
    // filed as "JD".
    const QString typed = box.text().trimmed().toUpper();
    // An empty box passes, since each of the three people is optional.
    if (typed.isEmpty()) return true;
    // The list is limited to the form's own company, and the flag chooses between its sales
    // managers and its salespeople.
    const std::vector<CommissionPerson> people =
        active_commission_people(*session(), toStd(app()->globals().gcdealercode), managers);
    for (const CommissionPerson& p : people)
        if (QString::fromStdString(p.code).trimmed().toUpper() == typed) return true;
    const QString where =
        managers ? QStringLiteral("Sales Managers") : QStringLiteral("Salespeople");
    // With nobody on file there is nothing to choose from, so the user is told where to add people
    // and the question below is skipped.
    if (people.empty()) {
        messages().messageBox(QStringLiteral("%1 %2 is not on file, and no one is: add them under "
                                             "Maintenance > %3 first.")
                                  .arg(caption, typed, where),
                              framework::mb::kExclamation, windowTitle());
        return false;
    }
    const QString question = QStringLiteral("%1 %2 is not on file.\nChoose one of the %3 on file?")
                                 .arg(caption, typed, where.toLower());
    // Any answer but yes leaves the typed code in the box, not accepted.
    if (messages().messageBox(question, framework::mb::kYesNo + framework::mb::kQuestion,
                              windowTitle()) != framework::mb::kAnswerYes)
        return false;
    QStringList rows;
    // A row is the code, two blanks and the name. The line that reads the choice back depends on
    // this form.
    for (const CommissionPerson& p : people)
        rows << QString::fromStdString(p.code).trimmed() + QStringLiteral("  ") +
                    QString::fromStdString(p.name).trimmed();
    // When pickPerson is set it makes the choice in place of the dialog, with the same caption and
    // rows.
    const QString chosen = pickPerson ? pickPerson(caption, rows)
                                      : QInputDialog::getItem(this, caption, where, rows, 0, false);
    if (chosen.isEmpty()) return false;
    // Keeps the part before the first blank, so "JD  Smith" gives "JD". This works as long as a
    // code has no blank inside it.
    box.setText(chosen.section(QLatin1Char(' '), 0, 0));
    return true;
}

// Works out the payment from the figures in the row and writes it to cu194. It is on file only
// after the next save. In read-only mode, or without a row, it does nothing.
void CU_AUTO::figurePayment() {
    db::Cursor* c = cursor();
    if (readOnlyMode() || !c || c->eof()) return;
    // A figure still being typed counts.
    if (auto* typing = qobject_cast<txtmdx*>(focusWidget())) typing->writebuffer();
    // A payment is figured over a term of one month or more: 0 months
    // leave nothing to divide by.
    const AmountFinanced financed =
        calc_amount_financed(DealFigures::fromCursor(*c), c->decimal("cu193"));
    // The term matters only when there is a principal to spread. A deal with nothing to finance
    // passes with an empty term; otherwise a term of 0 is stopped here and the focus goes to its
    // box.
    if (!financed.principal.isZero() && c->decimal("cu195") < Decimal::fromInt(1)) {
        messages().messageBox(QStringLiteral("Term in months must be at least 1 to figure the "
                                             "payment."),
                              framework::mb::kExclamation, windowTitle());
        if (QWidget* term = control("cu195")) term->setFocus();
        return;
    }
    const AmountFinanced a = calc_amount_financed(DealFigures::fromCursor(*c), c->decimal("cu193"));
    c->replace("cu194", Value::numeric(a.payment));
    showRow();
    showDealFigures();
}

// Recalculates both totals from the current row. They are not read from fields of their own, so
// each method that changes the row's figures calls this afterwards. On the service and parts
// masters the labels do not exist and the call does nothing, so callers need not ask for the kind.
void CU_AUTO::showDealFigures() {
    db::Cursor* c = cursor();
    if (!dealTotal_ || !amountFinanced_) return;
    // Without a row the labels are emptied, so they do not go on showing the previous deal's
    // totals.
    if (!c || c->eof()) {
        dealTotal_->clear();
        amountFinanced_->clear();
        return;
    }
    const AmountFinanced a = calc_amount_financed(DealFigures::fromCursor(*c), c->decimal("cu193"));
    dealTotal_->setText(QString::fromStdString(a.total.toString(2)));
    amountFinanced_->setText(QString::fromStdString(a.financed.toString(2)));
}

// Empty on a master without a deal page, and likewise when there is no current row.
QString CU_AUTO::dealTotalText() const {
    return dealTotal_ ? dealTotal_->text() : QString();
}

QString CU_AUTO::amountFinancedText() const {
    return amountFinanced_ ? amountFinanced_->text() : QString();
}

// Picks the reader that fits the sub-form and splits what it gives: values for cu001 go into the
// open row, the rest to the other deal records. The co-buyer and co-signer texts have the same
// layout, so the form's name alone tells which party they belong to.
void CU_AUTO::applySubFormResult(const QString& formName, const QString& text) {
    const std::string result = text.toStdString();
    DealResultFields fields;
    if (formName == "misc/cu200")
        fields = applyFinanceResult(result);
    else if (formName == "misc/cu100")
        fields = applyInsuranceResult(result);
    else if (formName == "misc/cu600")
        fields = applyPartyResult(result, DealParty::CoBuyer);
    else if (formName == "misc/cu601")
        fields = applyPartyResult(result, DealParty::CoSigner);
    // The tax forms keep their rates themselves and hand nothing back.
    if (fields.empty() || !cursor() || cursor()->eof()) return;
    // The customer record's fields go into this form's row, saved with it;
    // the other deal records are written at once, as the sub-form's save is.
    if (!fields.cu001.empty()) cursor()->replace(fields.cu001);
    // Taken out after being put into the row, so that the call below writes only the other records
    // and does not store customer values ahead of the form's own save.
    fields.cu001.clear();
    if (!fields.empty()) writeDealResult(*session(), cursor()->recno(), fields);
}

namespace {

// The record number of the company's first customer whose number begins
// with `prefix`, as the look-ups pass it (ten characters, right-aligned);
// nothing in a company without one.
std::optional<QString> firstCustomer(const FormContext& c, const std::string& prefix) {
    // Without a location or an application there is no company to search, so there is no customer
    // either.
    if (!c.location || !c.app) return std::nullopt;
    db::Session data(*c.location);
    // Puts the session's settings back on leaving, including the one changed on the next line.
    db::Session::SettingsGuard keep(data);
    // The key sought is only the beginning of a full one, so the seek has to be allowed to stop at
    // the next row in order instead of at the end of the table.
    data.setNear(true);
    db::Cursor& customers = data.use("cu001");
    customers.setOrder("CU001E");
    const std::string company = utf8::padRight(toStd(c.app->globals().gcdealercode.trimmed()), 5);
    customers.seek(company + prefix);
    // A near seek can stop at a row of another company or at a number that does not begin with the
    // prefix. Both count as no customer, as does running off the end.
    if (customers.eof() || customers.text("cu100") != utf8::trimmed(company) ||
        !customers.text("cu1d9").starts_with(prefix))
        return std::nullopt;
    // Record 42 becomes eight blanks and "42". The form's constructor trims the blanks before
    // converting.
    return toQt(utf8::padLeft(std::to_string(customers.recno()), 10));
}

// An opening of a master on the first such customer in `mode`.
framework::ui::FormOpening onCustomer(const QString& name, const std::string& prefix,
                                      const QString& mode) {
    // The search runs when the opening is asked for, not when it is registered, so registering
    // touches no data. Prefix and mode are captured by value because the parameters are gone by
    // then.
    return {name, [prefix, mode](const FormContext& c) -> std::optional<QVariant> {
                const std::optional<QString> recno = firstCustomer(c, prefix);
                if (!recno) return std::nullopt;
                // The same list of record number and mode that the constructor of CU_AUTO takes
                // apart.
                return QStringList{*recno, mode};
            }};
}

}  // namespace

// Registers the six master names, all served by the one class, and then the ways in which CU_AUTO
// and CU_PART are opened. Only the sales kind exists for all three bodies: there is no service
// master for boats.
void registerCustomerMasterForms(framework::ui::FormRegistry& forms) {
    using K = CU_AUTO::Kind;
    using B = CU_AUTO::Body;
    const struct {
        const char* name;
        K kind;
        B body;
    } masters[] = {{"CU_AUTO", K::Sales, B::Auto}, {"CU_RV", K::Sales, B::Rv},
                   {"CU_BOAT", K::Sales, B::Boat}, {"CU_AUTOX", K::Service, B::Auto},
                   {"CU_RVX", K::Service, B::Rv},  {"CU_PART", K::Parts, B::Auto}};
    for (const auto& m : masters) {
        // Copied for the factory lambda, which the registry keeps after this table has gone out of
        // scope.
        const K kind = m.kind;
        const B body = m.body;
        forms.add(m.name, [kind, body](const FormContext& c, QVariant* argument) {
            return new CU_AUTO(c, argument, kind, body);
        });
    }
    // The car dealer's sales master as the look-ups open it: on a customer
    // in the mode the look-up's caller gives, or on a new one from Add.
    for (const char* mode : {"SALESEDIT", "SHOWROOMQUOTE", "SHOWROOMEDIT", "SALESINQUIRY"})
        forms.opening("CU_AUTO",
                      onCustomer(QStringLiteral("cu_srch: ") + mode + " on a customer", "", mode));
    // Registered apart from the loop above because this mode comes from a different look-up and
    // carries its own description.
    forms.opening("CU_AUTO", onCustomer("misc/cu_srch2 MAIN_MENU: SALESINQUIRYx on a customer", "",
                                        "SALESINQUIRYx"));
    // The number "00000" converts to record 0, which together with an adding mode makes Init start
    // a new customer. No search is needed, so these openings hold a fixed argument and are
    // available even in a company without customers.
    for (const char* mode : {"SALESADD", "QUOTEADD"})
        forms.opening("CU_AUTO", QStringLiteral("cu_srch: Add, ") + mode,
                      QVariant(QStringList{"00000", mode}));
    // The parts customers' master from the service look-up: on the customer
    // chosen in its list, or on a new one from its Add and the parts
    // document's.
    forms.opening("CU_PART",
                  onCustomer("misc/cu_srch2: PARTS_EDIT on a customer", "", "PARTS_EDIT"));
    forms.opening("CU_PART", "misc/cu_srch2, OEFORM: Add, SALESADD",
                  QVariant(QStringList{"00000", "SALESADD"}));
}

}  // namespace torq::customers::ui
